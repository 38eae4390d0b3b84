// Variation loops of the solver core for held (H, p) and (U, V), and one course of 1000 points
// along the extent without tables.

#include "variation_fixture.hpp"

#include "eqsolv/core/xi_mima.hpp"

#include <benchmark/benchmark.h>

namespace {

using namespace vestral::eqsolv;
using namespace vestral::eqsolv::testing;

const std::vector<IdealGas> kSynthesis = {nitrogen(1.0), hydrogen(3.0), ammonia(0.0)};
const std::vector<double> kSynthesisNu = {-1.0, -3.0, 2.0};

void AdiabaticSynthesis(benchmark::State& state) {
    for (auto _ : state) {
        auto r = makeHeldRun(kSynthesis, kSynthesisNu, 600.0, 5000.0, 5);
        r->s.inp.SHU_INP = (enthalpy(kSynthesis[0], 600.0) + 3 * enthalpy(kSynthesis[1], 600.0)) / kR;
        int rounds = 0;
        benchmark::DoNotOptimize(runHeldLoop(*r, &rounds));
        state.counters["rounds"] = rounds;
    }
}
BENCHMARK(AdiabaticSynthesis)->Unit(benchmark::kMillisecond);

void EnergyAndVolumeOfADimerisation(benchmark::State& state) {
    const std::vector<IdealGas> g = {nitrogenDioxide(1.0), dinitrogenTetroxide(0.0)};
    for (auto _ : state) {
        auto r = makeHeldRun(g, {-2.0, 1.0}, 300.0, kR * 300.0 / 30.0, 6);
        r->s.inp.V_INP = 30.0;
        r->s.inp.SHU_INP = (enthalpy(g[0], 300.0) - kR * 300.0) / kR;
        int rounds = 0;
        benchmark::DoNotOptimize(runHeldLoop(*r, &rounds));
        state.counters["rounds"] = rounds;
    }
}
BENCHMARK(EnergyAndVolumeOfADimerisation)->Unit(benchmark::kMillisecond);

void CourseAtHeldEnthalpy(benchmark::State& state) {
    auto base = makeHeldRun(kSynthesis, kSynthesisNu, 600.0, 5000.0, 5);
    base->s.inp.SHU_INP = (enthalpy(kSynthesis[0], 600.0) + 3 * enthalpy(kSynthesis[1], 600.0)) / kR;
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
