// What the handler guard adds to a handler: saving the project before it (and putting it back
// after a failure), on a project of 12 substances with a filled function table and protocol.

#include "platform/Handlerschutz.hpp"
#include "platform/ScriptedUi.hpp"
#include "shell/Declare.hpp"
#include "shell/Sitzung.hpp"

#include <benchmark/benchmark.h>

#include <stdexcept>

namespace {

using namespace vestral;

void grossesProjekt() {
    auto& p = shell::projekt();
    p.AnzahlStoffe = 12;
    p.AnzahlReaktionen = p.AnzahlReaktionenAktiv = 12;
    shell::KomponentenFelderDimensionieren(p, 12);
    p.WWParameter.dimensionieren(12);
    // a long diagram run and a long protocol
    shell::sitzung().grafik.GrafikXi.assign(2001, 0.5);
    shell::sitzung().grafik.GrafikFunktion.assign(2001, {});
    shell::sitzung().laeufe.Aufzeichnung.Protokoll.assign(40, std::vector<double>(500, 1.0));
}

void ohneSchutz(benchmark::State& state) {
    grossesProjekt();
    int n = 0;
    for (auto _ : state) {
        ++shell::projekt().AnzahlStoffe;
        --shell::projekt().AnzahlStoffe;
        benchmark::DoNotOptimize(++n);
    }
}
BENCHMARK(ohneSchutz);

void mitSchutz(benchmark::State& state) {
    grossesProjekt();
    int n = 0;
    for (auto _ : state) {
        platform::geschuetzt(QStringLiteral("Probe"), [&] {
            ++shell::projekt().AnzahlStoffe;
            --shell::projekt().AnzahlStoffe;
            benchmark::DoNotOptimize(++n);
        });
    }
}
BENCHMARK(mitSchutz)->Unit(benchmark::kMicrosecond);

// A failure: saved, put back, the message to a scripted ui.
void gescheitert(benchmark::State& state) {
    grossesProjekt();
    platform::ScriptedUi ui;
    platform::UiTausch tausch(ui);
    for (auto _ : state) {
        platform::geschuetzt(QStringLiteral("Probe"), [] {
            shell::projekt().AnzahlStoffe = 3;
            throw std::runtime_error("Probe");
        });
        ui.leeren();
    }
    if (shell::projekt().AnzahlStoffe != 12) state.SkipWithError("not put back");
}
BENCHMARK(gescheitert)->Unit(benchmark::kMicrosecond);

}  // namespace
