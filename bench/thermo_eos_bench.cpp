// Time of one vapour-mixture fugacity evaluation (phi with its T and p derivatives, partial molar
// volumes, molar volume and its derivatives) by SRK and PR for 2, 6 and 12 components.

#include <benchmark/benchmark.h>

#include "thermo/eos_mix.hpp"

namespace {

using namespace thermo;

// M (kg/kmol), Tc (K), pc (kPa), rho_c (kg/m3), omega of twelve gases (public reference data set).
struct Gas {
    double M, Tc, pc, rhoc, w;
};
constexpr Gas kGases[12] = {
    {16.043, 190.564, 4599.2, 162.662, 0.01142}, // methane
    {30.07, 305.322, 4872.2, 206.187, 0.0995},   // ethane
    {28.014, 126.192, 3395.8, 313.306, 0.0372},  // nitrogen
    {44.009, 304.1282, 7377.3, 467.592, 0.22394}, // carbon dioxide
    {44.097, 369.89, 4251.2, 220.485, 0.1521},   // propane
    {2.016, 33.145, 1296.4, 31.264, -0.219},     // hydrogen
    {28.01, 132.86, 3494.0, 303.909, 0.0497},    // carbon monoxide
    {31.998, 154.581, 5043.0, 436.133, 0.0222},  // oxygen
    {39.95, 150.687, 4863.0, 535.627, -0.00219}, // argon
    {34.076, 373.1, 9000.0, 347.234, 0.1005},    // hydrogen sulfide
    {17.031, 405.56, 11363.4, 233.257, 0.256},   // ammonia
    {18.015, 647.096, 22064.0, 321.995, 0.3443}, // water
};

struct Setup {
    int n;
    MiRegel rule{3, 0, 0, 0};
    EOS_MIX eos;
    EOS_WORK work;
    CompArray y{};
};

void prepare(Setup& s, int IGAS, int n, double T)
{
    s.n = n;
    KOEF koef;
    for (int i = 1; i <= n; ++i) {
        const Gas& g = kGases[i - 1];
        koef(KOEF::M, i) = g.M;
        koef(KOEF::TC, i) = g.Tc;
        koef(KOEF::PC, i) = g.pc;
        koef(KOEF::RHOC, i) = g.rhoc;
        koef(KOEF::OMEGA, i) = g.w;
        s.y[static_cast<std::size_t>(i - 1)] = 1.0 / n;
    }
    PairArray TC{}, PC{}, OM{}, AC{}, BC{};
    CompArray MK{}, MO{}, VC{}, ZC{};
    int st = 0;
    KRITIJ(n, IGAS, s.rule, koef, TC, PC, OM, MK, MO, VC, ZC, AC, BC, st);
    WW_PARAM ww;
    for (int i = 1; i < n; ++i)
        for (int j = i + 1; j <= n; ++j) ww.AL(7, i, j) = 0.01 * ((i + j) % 5);
    B_PR0 bpr0;
    ZUSTPAR(IGAS, s.rule, n, MO, TC, PC, OM, AC, BC, T, st, s.eos, ww, bpr0);
}

void fugacity(benchmark::State& state, int IGAS)
{
    const int n = static_cast<int>(state.range(0));
    const double T = 400.0;
    Setup s;
    prepare(s, IGAS, n, T);
    CompArray phi{}, dT{}, dP{}, vpv{}, zero{};
    for (auto _ : state) {
        double p = 5000.0, V = 0.0, dVT = 0.0, dVp = 0.0;
        int st = 0;
        FUGKI(IGAS, s.rule, 0, n, T, p, s.y, phi, dT, dP, vpv, V, dVT, dVp, zero, st, s.eos, s.work);
        benchmark::DoNotOptimize(phi);
        benchmark::DoNotOptimize(V);
    }
}

void BM_FugkiSrk(benchmark::State& state) { fugacity(state, kIgasSrk); }
void BM_FugkiPr(benchmark::State& state) { fugacity(state, kIgasPr); }

} // namespace

BENCHMARK(BM_FugkiSrk)->Arg(2)->Arg(6)->Arg(12);
BENCHMARK(BM_FugkiPr)->Arg(2)->Arg(6)->Arg(12);
