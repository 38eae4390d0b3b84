// 24 curves of 10,000 points and a set of 10,000 symbols drawn into 800 x 600; nearest point
// among all of them.

#include "platform/ChartZeichner.hpp"
#include "platform/Chartmodell.hpp"

#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include <benchmark/benchmark.h>

#include <cmath>

using namespace vestral::platform;

namespace {

// Creates one QGuiApplication per process and reuses it on later calls. argc and argv are static
// because Qt keeps references to them for the application's lifetime. The platform variable is set
// before construction, because the platform plugin is chosen then; "offscreen" lets the drawing
// run without a display.
void anwendungSicherstellen() {
    static int argc = 1;
    static char name[] = "chart_bench";
    static char* argv[] = {name, nullptr};
    if (!QGuiApplication::instance()) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        static QGuiApplication app(argc, argv);
    }
}

// Builds a chart with 24 curves in group 1 and one symbol series in group 2. Each curve has 10,000
// points with x from 0 to 9.999.
Chartmodell grosserChart() {
    Chartmodell m;
    m.bezugsBreite = 800;
    m.bezugsHoehe = 600;
    m.achse(AchsenId::X).grenzenSetzen(0, 10);
    m.achse(AchsenId::Y).grenzenSetzen(-2, 26);
    m.achse(AchsenId::Y2).grenzenSetzen(-2, 26);
    m.achse(AchsenId::X).gitterMuster = 4;
    m.achse(AchsenId::Y).gitterMuster = 4;
    m.kopf.text = QStringLiteral("24 Kurven");
    m.gruppe(1).reihenAnzahlSetzen(24);
    std::vector<double> xs(10000), ys(10000);
    for (int k = 1; k <= 24; ++k) {
        for (int i = 0; i < 10000; ++i) {
            xs[std::size_t(i)] = i * 0.001;
            // Curve k oscillates within k ± 0.8, so curve 1 spans 0.2 to 1.8 and curve 24 spans
            // 23.2 to 24.8, both inside the Y bounds of -2 to 26.
            ys[std::size_t(i)] = k + 0.8 * std::sin(i * 0.003 * k);
        }
        Datenreihe& r = m.gruppe(1).reihe(k);
        r.punkteSetzen(xs, ys);
        // The colour runs from (10, 0, 245) at k = 1 to (240, 0, 15) at k = 24, staying within
        // 0..255.
        r.stil.linienFarbe = rgb(10 * k, 0, 255 - 10 * k);
        r.legendenText = QString::number(k);
    }
    m.gruppe(2).reihenAnzahlSetzen(1);
    for (int i = 0; i < 10000; ++i) {
        // fmod keeps the scattered points inside the chart: x falls in [0, 10) and y in [0, 26).
        xs[std::size_t(i)] = std::fmod(i * 0.6180339887, 10.0);
        ys[std::size_t(i)] = std::fmod(i * 0.4142135623, 1.0) * 26;
    }
    Datenreihe& p = m.gruppe(2).reihe(1);
    p.punkteSetzen(xs, ys);
    p.stil.linienMuster = 1;
    p.stil.symbolForm = 2;
    p.stil.symbolGroesse = 5;
    return m;
}

// Each iteration opens a fresh painter on the same image and ends it, so the painting is complete
// before bits() is taken. The image is not cleared between iterations.
void BM_Zeichnen800x600(benchmark::State& state) {
    anwendungSicherstellen();
    const Chartmodell m = grosserChart();
    QImage img(800, 600, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        QPainter p(&img);
        chartZeichnen(m, p, QRectF(0, 0, 800, 600));
        p.end();
        benchmark::DoNotOptimize(img.bits());
    }
}
BENCHMARK(BM_Zeichnen800x600)->Unit(benchmark::kMillisecond);

void BM_NaechsterPunkt(benchmark::State& state) {
    anwendungSicherstellen();
    const Chartmodell m = grosserChart();
    QImage img(800, 600, QImage::Format_ARGB32_Premultiplied);
    // The layout is computed once, outside the timed loop, so only the nearest-point searches are
    // measured.
    const Chartlayout l = layoutBerechnen(m, QRectF(0, 0, 800, 600), &img);
    int i = 0;
    for (auto _ : state) {
        // The probe point moves each iteration: x stays in 100..699 and y in 50..549. For example,
        // i = 1 gives (137, 103).
        const QPointF px(100 + (i * 37) % 600, 50 + (i * 53) % 500);
        ++i;
        // Group 1 is searched across its 24 curves, and group 2 across its 10,000 symbols.
        benchmark::DoNotOptimize(naechsterPunkt(m, l, 1, px));
        benchmark::DoNotOptimize(naechsterPunkt(m, l, 2, px));
    }
}
BENCHMARK(BM_NaechsterPunkt)->Unit(benchmark::kMillisecond);

}  // namespace
