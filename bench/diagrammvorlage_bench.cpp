// A diagram template of 24 curves of 10,000 points each (irregular doubles, a hole in every
// curve), 100 measured points and a mark: saved atomically, and loaded back with the window's
// state read from it.

#include "diagrams/Diagrammvorlage.hpp"

#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdlib>

using namespace vestral;

namespace {

// Group 1 gets kReihenGruppe1 series with one label each. Curves 1..kMaxKurven get 10,000 points,
// and series 26 gets the mark. This requires kReihenGruppe1 to be at least 26.
platform::Chartmodell volleVorlage() {
    platform::Chartmodell m;
    m.gruppe(1).reihenAnzahlSetzen(diagrams::kReihenGruppe1);
    m.gruppe(2).reihenAnzahlSetzen(1);
    for (int k = 1; k <= diagrams::kReihenGruppe1; ++k) m.etikettHinzufuegen();
    std::vector<double> xs(10000), ys(10000);
    for (int k = 1; k <= diagrams::kMaxKurven; ++k) {
        for (int i = 0; i < 10000; ++i) {
            xs[std::size_t(i)] = i / 9999.0;
            // Dividing 273.15 times the sine by 3 yields non-round doubles, so the saved text
            // cannot shorten them.
            ys[std::size_t(i)] = 100.0 * k + 273.15 * std::sin(i * 0.0031 * k) / 3.0;
        }
        // One point per curve becomes a gap: index 17 for k = 1 and index 408 for k = 24.
        ys[std::size_t(17 * k)] = platform::kLuecke;
        platform::Datenreihe& r = m.gruppe(1).reihe(k);
        r.punkteSetzen(xs, ys);
        r.legendenText = QString::number(k);
    }
    // The mark is a vertical line at x = 0.5 spanning ±1e12.
    m.gruppe(1).reihe(26).punkteSetzen({0.5, 0.5}, {-1e12, 1e12});
    std::vector<double> px(100), py(100);
    for (int i = 0; i < 100; ++i) {
        px[std::size_t(i)] = i / 99.0;
        py[std::size_t(i)] = std::sqrt(double(i)) * 123.456;
    }
    m.gruppe(2).reihe(1).punkteSetzen(px, py);
    m.achse(platform::AchsenId::X).grenzenSetzen(0, 1);
    m.achse(platform::AchsenId::Y).grenzenSetzen(-200, 2600);
    return m;
}

// The same file is overwritten on every iteration. A nonzero result counts as failure and stops
// the whole run. QTemporaryDir deletes the folder when it goes out of scope.
void VorlageSpeichern(benchmark::State& state) {
    const platform::Chartmodell m = volleVorlage();
    QTemporaryDir dir;
    const QString datei = dir.filePath(QStringLiteral("vorlage.oc2"));
    for (auto _ : state)
        if (diagrams::VorlageSpeichern(m, datei)) std::abort();
}
BENCHMARK(VorlageSpeichern)->Unit(benchmark::kMillisecond);

void VorlageLaden(benchmark::State& state) {
    QTemporaryDir dir;
    const QString datei = dir.filePath(QStringLiteral("vorlage.oc2"));
    const platform::Chartmodell m = volleVorlage();
    // The file is written once before the loop, so only loading is timed.
    if (diagrams::VorlageSpeichern(m, datei)) std::abort();
    for (auto _ : state) {
        diagrams::VorlageGeladen g = diagrams::VorlageLaden(datei);
        // The loaded model must equal the saved one exactly; any round-trip difference aborts the
        // run.
        if (!g.modell || !(*g.modell == m)) std::abort();
        benchmark::DoNotOptimize(diagrams::VorlagenstandLesen(*g.modell));
    }
}
BENCHMARK(VorlageLaden)->Unit(benchmark::kMillisecond);

}  // namespace
