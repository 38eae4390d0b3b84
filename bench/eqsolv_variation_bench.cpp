// Variation loops of the solver core for held (H, p) and (U, V), the set-up of such a run, one
// course of 1000 points along the extent without tables, and the adiabatic methane flame as the
// front end writes it, a whole run in this process.

#include "held_synthesis.hpp"
#include "harness.hpp"
#include "test_paths.hpp"

#include "eqsolv/core/xi_mima.hpp"
#include "eqsolv/main/glgewber.hpp"

#include <benchmark/benchmark.h>

#include <filesystem>

namespace {

using namespace vestral::eqsolv;
using namespace vestral::eqsolv::testing;

std::unique_ptr<HeldRun> adiabaticSynthesis() {
    auto r = makeHeldRun(kSynthesis, kSynthesisNu, 600.0, 5000.0, 5);
    r->s.inp.SHU_INP = (enthalpy(kSynthesis[0], 600.0) + 3 * enthalpy(kSynthesis[1], 600.0)) / kR;
    return r;
}

std::unique_ptr<HeldRun> dimerisationAtHeldEnergyAndVolume() {
    const std::vector<IdealGas> g = {nitrogenDioxide(1.0), dinitrogenTetroxide(0.0)};
    auto r = makeHeldRun(g, {-2.0, 1.0}, 300.0, kR * 300.0 / 30.0, 6);
    r->s.inp.V_INP = 30.0;
    r->s.inp.SHU_INP = (enthalpy(g[0], 300.0) - kR * 300.0) / kR;
    return r;
}

// The demo's ammonia synthesis at 700 K and 101.325 kPa at held pair |iso|.
std::unique_ptr<HeldRun> demoAtHeldPair(int iso) { return synthesisAtHeldPair(iso, 700.0, 101.325); }

// The loop of a run, from the state a run sets up once: each iteration starts from a copy of
// the parts of the run state that the loop changes.
void heldLoop(benchmark::State& state, const HeldRun& start) {
    auto r = std::make_unique<HeldRun>(start);
    r->ctx.areas = &r->areas;
    r->ctx.pureWork = &r->work;
    int rounds = 0, status = 0;
    for (auto _ : state) {
        r->s.inp = start.s.inp;
        r->s.der = start.s.der;
        r->s.pure = start.s.pure;
        r->s.sol = start.s.sol;
        r->s.var = start.s.var;
        status = runHeldLoop(*r, &rounds);
        benchmark::DoNotOptimize(status);
    }
    state.counters["rounds"] = rounds;
    state.counters["status"] = status;
}

void AdiabaticSynthesis(benchmark::State& state) { heldLoop(state, *adiabaticSynthesis()); }
BENCHMARK(AdiabaticSynthesis)->Unit(benchmark::kMicrosecond);

void EnergyAndVolumeOfADimerisation(benchmark::State& state) { heldLoop(state, *dimerisationAtHeldEnergyAndVolume()); }
BENCHMARK(EnergyAndVolumeOfADimerisation)->Unit(benchmark::kMicrosecond);

void DemoAtHeldTemperatureAndVolume(benchmark::State& state) { heldLoop(state, *demoAtHeldPair(2)); }
BENCHMARK(DemoAtHeldTemperatureAndVolume)->Unit(benchmark::kMicrosecond);

void DemoAtHeldEntropyAndPressure(benchmark::State& state) { heldLoop(state, *demoAtHeldPair(3)); }
BENCHMARK(DemoAtHeldEntropyAndPressure)->Unit(benchmark::kMicrosecond);

void DemoAtHeldEntropyAndVolume(benchmark::State& state) { heldLoop(state, *demoAtHeldPair(4)); }
BENCHMARK(DemoAtHeldEntropyAndVolume)->Unit(benchmark::kMicrosecond);

void DemoAtHeldEnergyAndVolume(benchmark::State& state) { heldLoop(state, *demoAtHeldPair(6)); }
BENCHMARK(DemoAtHeldEnergyAndVolume)->Unit(benchmark::kMicrosecond);

// The set-up of the held run (state, standard values), which a run does once.
void AdiabaticSynthesisSetUp(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(adiabaticSynthesis());
}
BENCHMARK(AdiabaticSynthesisSetUp)->Unit(benchmark::kMicrosecond);

void CourseAtHeldEnthalpy(benchmark::State& state) {
    auto base = adiabaticSynthesis();
    runHeldLoop(*base);
    base->s.zfk.XI_GGW = base->s.sol.XI(1);
    base->s.tot.T_BEG = base->s.inp.T;
    base->s.tot.P_BEG = base->s.inp.P;
    base->s.inp.Zahl_d_Pktt = 1000;
    for (auto _ : state) {
        auto r = std::make_unique<HeldRun>(*base);
        r->ctx.areas = &r->areas;
        r->ctx.pureWork = &r->work;
        benchmark::DoNotOptimize(Z_FU_KSI(r->s, r->ctx, 0));
    }
}
BENCHMARK(CourseAtHeldEnthalpy)->Unit(benchmark::kMillisecond);

vestral::ClockTime fixedClock() { return {2026, 1, 1, 0, 0, 0}; }

// Methane burnt in air (1 : 2 : 7.52 kmol) with CO and H2 from dissociation, H and p held from
// 298.15 K: the run file and project bank the front end writes, from the set-up to the result
// file. Counters: the rounds of the T variation and the status.
void MethaneFlame(benchmark::State& state) {
    namespace fs = std::filesystem;
    const vestral::eqsolv::test::TempDir dir;
    const fs::path from = vestral::test::sourcePath("eqsolv/main/tests/data/flames/methane");
    for (const char* name : {"TO_DAL2.DAT", "VESTDA00.Z06"}) fs::copy_file(from / name, dir.path() / name);
    int rounds = 0, status = 0;
    for (auto _ : state) {
        auto ctx = std::make_unique<RunContext>();
        LibraryCore core;
        status = GLGEWBER(*ctx, dir.path(), core, fixedClock);
        rounds = ctx->s.var.IT_VAR;
        benchmark::DoNotOptimize(status);
    }
    state.counters["rounds"] = rounds;
    state.counters["status"] = status;
}
BENCHMARK(MethaneFlame)->Unit(benchmark::kMillisecond);

} // namespace
