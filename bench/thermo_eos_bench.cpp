// Time of one vapour-mixture fugacity evaluation (phi with its T and p derivatives, partial molar
// volumes, molar volume and its derivatives) by SRK and PR for 2, 6 and 12 components.

#include <benchmark/benchmark.h>

#include <vector>

#include "eos_fixture.hpp"
#include "thermo/eos_mix.hpp"

namespace {

using namespace vestral::thermo;
using namespace vestral::thermo::test;

// A run with n components uses the first n entries of this list.
const Gas kGases[12] = {kCH4, kC2H6, kN2, kCO2, kC3H8, kH2, kCO, kO2, kAr, kH2S, kNH3, kH2O};

struct Setup {
    int n;
    // The mixing rule is fixed for all runs and is passed to both the setup and FUGKI.
    MiRegel rule{3, 0, 0, 0};
    EOS_MIX eos;
    EOS_WORK work;
    CompArray y{};
};

void prepare(Setup& s, int IGAS, int n, double T)
{
    s.n = n;
    EosSetup e(IGAS, s.rule, std::vector<Gas>(kGases, kGases + n));
    // Equal mole fractions: with n = 6, each y is about 0.1667.
    for (int i = 1; i <= n; ++i) s.y[static_cast<std::size_t>(i - 1)] = 1.0 / n;
    int st = 0;
    e.crit(st);
    for (int i = 1; i < n; ++i)
        for (int j = i + 1; j <= n; ++j) e.ww.AL(7, i, j) = 0.01 * ((i + j) % 5);
    e.params(T, st);
    s.eos = e.eos;
}

void fugacity(benchmark::State& state, int IGAS)
{
    const int n = static_cast<int>(state.range(0));
    const double T = 400.0;
    Setup s;
    prepare(s, IGAS, n, T);
    MixFugacities f;
    for (auto _ : state) {
        double p = 5000.0;
        // p and the volume fields are reset every iteration, so each FUGKI call starts from the
        // same input; its status is not checked.
        f.V = 0.0, f.dV_dT = 0.0, f.dV_dp = 0.0;
        int st = 0;
        FUGKI(IGAS, s.rule, 0, n, T, p, s.y, f, st, s.eos, s.work);
        benchmark::DoNotOptimize(f.phi);
        benchmark::DoNotOptimize(f.V);
    }
}

void BM_FugkiSrk(benchmark::State& state) { fugacity(state, kIgasSrk); }
void BM_FugkiPr(benchmark::State& state) { fugacity(state, kIgasPr); }

} // namespace

BENCHMARK(BM_FugkiSrk)->Arg(2)->Arg(6)->Arg(12);
BENCHMARK(BM_FugkiPr)->Arg(2)->Arg(6)->Arg(12);
