// The XY editor window with the largest list (32,767 points), offscreen: a file loaded with the
// grid shown, and the list sorted by x with the grid rebuilt.

#include "diagrams/XYPunktdatei.hpp"
#include "diagrams/frmManuInput.hpp"
#include "shell/Sitzung.hpp"
#include "platform/ScriptedUi.hpp"

#include <QApplication>
#include <QPushButton>

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <random>
#include <unistd.h>

namespace {

using namespace vestral;

QApplication& anwendung() {
    static int argc = 1;
    static char name[] = "xyeditor_bench";
    static char* argv[] = {name, nullptr};
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static QApplication app(argc, argv);
    return app;
}

std::filesystem::path grosseDatei() {
    std::mt19937 gen(11);
    std::uniform_real_distribution<float> v(-1e6f, 1e6f);
    diagrams::XYPunkte points(diagrams::kMaxXYPunkte);
    for (auto& p : points) p = {v(gen), v(gen), 0};
    auto path = std::filesystem::temp_directory_path() / ("xyeditor_bench_" + std::to_string(getpid()) + ".XY");
    diagrams::writeXYFile(path, "Kommentar", points, ";");
    return path;
}

void BM_LadenMitGitter(benchmark::State& state) {
    anwendung();
    platform::ScriptedUi ui;
    platform::UiTausch tausch(ui);
    const auto path = grosseDatei();
    shell::Sitzung sitzung;
    for (auto _ : state) {
        // a fresh editor, shown, then the file loaded into it
        state.PauseTiming();
        shell::Dienste d;
        auto f = std::make_unique<diagrams::frmManuInput>(sitzung.projekt.optionen, sitzung.projekt.umgebung,
                                                          sitzung.grafik, d);
        f->Form_Load();
        f->show();
        QApplication::processEvents();
        ui.dateien = {QString::fromStdString(path.string())};
        state.ResumeTiming();
        f->cmdLoad->click();
        QApplication::processEvents();
        benchmark::DoNotOptimize(f->zustand().points().size());
    }
    std::filesystem::remove(path);
}
BENCHMARK(BM_LadenMitGitter)->Unit(benchmark::kMillisecond);

void BM_SortierenMitGitter(benchmark::State& state) {
    anwendung();
    platform::ScriptedUi ui;
    platform::UiTausch tausch(ui);
    const auto path = grosseDatei();
    shell::Sitzung sitzung;
    shell::Dienste d;
    auto* f = new diagrams::frmManuInput(sitzung.projekt.optionen, sitzung.projekt.umgebung, sitzung.grafik, d);
    f->Form_Load();
    f->show();
    for (auto _ : state) {
        state.PauseTiming();
        ui.dateien = {QString::fromStdString(path.string())};
        f->cmdLoad->click();  // unsorted again
        state.ResumeTiming();
        f->XSort->click();
        QApplication::processEvents();
    }
    delete f;
    std::filesystem::remove(path);
}
BENCHMARK(BM_SortierenMitGitter)->Unit(benchmark::kMillisecond);

}  // namespace
