// Variation loops of the solver core for held (H, p) and (U, V), the set-up of such a run, and one
// course of 1000 points along the extent without tables.

#include "held_synthesis.hpp"

#include "eqsolv/core/xi_mima.hpp"

#include <benchmark/benchmark.h>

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

} // namespace
