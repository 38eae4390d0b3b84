// The drawing command of the diagram window on a course table of 10,000 rows: the curve taken
// into the chart model and the chart repainted, as plain steps and through the window itself.

#include "diagrams/Diagrammeinrichtung.hpp"
#include "diagrams/Kurvenzeichnen.hpp"
#include "diagrams/frmGraph2D.hpp"
#include "platform/ChartZeichner.hpp"
#include "platform/ScriptedUi.hpp"
#include "shell/Declare.hpp"
#include "shell/Sitzung.hpp"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>
#include <QPainter>

#include <cmath>

namespace {

using namespace vestral;

// This is the number of table rows. The tables below are sized kZeilen + 1 because index 0 holds
// the row count.
constexpr int kZeilen = 10000;

// This uses QApplication rather than QGuiApplication because the window benchmark creates widgets.
// As before, the offscreen platform is set before the single static application is built.
void anwendungSicherstellen() {
    static int argc = 1;
    static char name[] = "diagramm_kurve_bench";
    static char* argv[] = {name, nullptr};
    if (!QApplication::instance()) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        static QApplication app(argc, argv);
    }
}

// G over Xi from 0 to 1 with its minimum inside, the bounds around it.
void projektMitTabelle(shell::Sitzung& s) {
    // Xi runs from 1/10001 to 10000/10001. G is a parabola with its minimum 90000 at xi = 0.45,
    // plus a ripple of ±50. At xi ≈ 1 the value is about 96050 + 50, which stays inside the
    // diagram's 85000..100000 range.
    stand::Grafikstand& g = s.grafik;
    g.GrafikXi.assign(kZeilen + 1, 0.0);
    g.GrafikFunktion.assign(kZeilen + 1, {});
    g.GrafikXi[0] = kZeilen;
    for (int i = 1; i <= kZeilen; ++i) {
        const double xi = double(i) / (kZeilen + 1);
        g.GrafikXi[std::size_t(i)] = xi;
        g.GrafikFunktion[std::size_t(i)][8] = 90000 + 20000 * (xi - 0.45) * (xi - 0.45) + 50 * std::sin(300 * xi);
    }
    g.GrafikArt = 8;
    s.projekt.bedingungen.AnfangsEndDefinition = 1;
    g.Diagramm = {-0.05f, 85000.0f, 1.05f, 100000.0f, "Xi / kmol", "G / kJ", "Freie Enthalpie G"};
}

// The chart is set up once into leer. Each iteration copies it and uses a new Kurvenspeicher, so
// every pass draws the curve into an empty model and then repaints it. Messages go to the
// ScriptedUi, and any message raised causes the run to be reported as an error.
void KurveInsModellUndNeuZeichnen(benchmark::State& st) {
    anwendungSicherstellen();
    platform::ScriptedUi ui;
    platform::UiTausch tausch(ui);
    shell::Sitzung s;
    projektMitTabelle(s);
    platform::Chartmodell leer;
    diagrams::ChartEinrichten(leer, s.grafik.Diagramm, 1280, {13500, 9000});
    QImage bild(900, 600, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : st) {
        platform::Chartmodell m = leer;
        diagrams::Kurvenspeicher speicher;
        diagrams::KurveZeichnen({s.projekt.komponenten, s.projekt.modelle, s.projekt.bedingungen, s.grafik, s.editor}, s.projekt.umgebung, speicher, m,
                                s.grafik.Diagramm.YMin, s.grafik.Diagramm.YMax);
        QPainter maler(&bild);
        platform::chartZeichnen(m, maler, QRectF(0, 0, 900, 600));
        maler.end();
        benchmark::DoNotOptimize(bild.bits());
    }
    if (!ui.meldungen().empty()) st.SkipWithError("message shown");
}
BENCHMARK(KurveInsModellUndNeuZeichnen)->Unit(benchmark::kMillisecond);

// The screen size is set before the window is constructed. Form_Load must run before the first
// cmdDraw_Click. The window has no parent, so it is deleted by hand at the end.
void ZeichneKurveImFenster(benchmark::State& st) {
    anwendungSicherstellen();
    platform::ScriptedUi ui;
    platform::UiTausch tausch(ui);
    shell::Sitzung s;
    projektMitTabelle(s);
    diagrams::frmGraph2D::bildschirmVorgeben(QSize(1280, 1024));
    shell::Dienste d;
    auto* f = new diagrams::frmGraph2D(s.projekt, s.grafik, s.editor, s.laeufe, d);
    f->Form_Load();
    f->resize(900, 650);
    for (auto _ : st) {
        st.PauseTiming();
        // The curves stored by the previous draw are released, untimed, so that each click starts
        // with no curves in the chart.
        f->speicher().alleFreigeben(f->Chart2D1->aendern());
        st.ResumeTiming();
        f->cmdDraw_Click();
        // grab() forces the chart widget to render, so the painting is included in the timed step.
        benchmark::DoNotOptimize(f->Chart2D1->grab());
    }
    // After all iterations, exactly one curve with all kZeilen points must remain; otherwise the
    // drawing is reported as failed.
    if (f->KurvenAnzahl() != 1 || f->Chart2D1->modell().gruppe(1).reihe(1).anzahl() != kZeilen)
        st.SkipWithError("curve not drawn");
    if (!ui.meldungen().empty()) st.SkipWithError("message shown");
    delete f;
}
BENCHMARK(ZeichneKurveImFenster)->Unit(benchmark::kMillisecond);

}  // namespace
