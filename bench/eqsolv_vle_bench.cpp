// One vapour-liquid run at fixed T and p as the main program makes it (start mixture, then the
// reacting system): a binary flash without reaction (ideal), an isomerisation with an inert
// (ideal), and an esterification with a Wilson liquid and a Peng-Robinson gas. Antoine sets,
// molar volumes and critical data as in the project's public substance table.

#include "fixtures.hpp"

#include "eqsolv/core/thermo_models.hpp"
#include "eqsolv/core/vle.hpp"

#include <thermo/kij.hpp>

#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

namespace {

using namespace vestral;
using namespace vestral::eqsolv;

struct Substance {
    double A, B, C, gf, vl, Tc, pc, omega, M;
};
constexpr Substance kNC5{5.97786, 1064.84, 232.014, -8650.4, 116.045, 469.7, 3367.5, 0.251, 72.151};
constexpr Substance kIC5{5.92023, 1022.88, 233.46, -13855.1, 117.065, 460.35, 3378.0, 0.2274, 72.151};
constexpr Substance kNC6{6.00139, 1170.875, 224.317, 149.0, 131.362, 507.82, 3044.1, 0.3, 86.178};
constexpr Substance kAcOH{6.54456, 1555.12, 224.65, -374252.7, 57.631, 590.7, 5780.0, 0.4218, 60.052};
constexpr Substance kEtOH{7.33675, 1648.22, 230.918, -167715.7, 58.62, 514.71, 6268.0, 0.646, 46.069};
constexpr Substance kEtOAc{6.13361, 1195.13, 212.47, -328000.0, 98.594, 523.3, 3870.0, 0.363, 88.106};
constexpr Substance kH2O{7.11564, 1687.537, 230.17, -228579.8, 17.999, 647.096, 22064.0, 0.3443, 18.015};

GLGEWBER_STATE run(const std::vector<Substance>& c, const std::vector<double>& n0,
                   const std::vector<std::vector<double>>& nu, double T, double P) {
    std::vector<testing::Species> sp;
    for (std::size_t i = 0; i < c.size(); ++i) sp.push_back({c[i].gf / (kGasConstant * T), n0[i], 1, c[i].M});
    GLGEWBER_STATE s = testing::makeRun(3, sp, nu, T, P, 1);
    for (int i = 1; i <= s.inp.KOMP_ZAHL; ++i) {
        const Substance& d = c[static_cast<std::size_t>(i - 1)];
        s.inp.PO_LV(i) = std::pow(10.0, d.A - d.B / (T - kZeroCelsius + d.C));
        s.inp.VO_L(i) = d.vl / 1000.0;
        s.inp.G0_L(i) = s.inp.G0_iG(i) + std::log(s.inp.PO_LV(i) / P) +
                        (P - s.inp.PO_LV(i)) * s.inp.VO_L(i) / (kGasConstant * T);
        s.bank.KOEF(vestral::thermo::KOEF::M, i) = d.M;
        s.bank.KOEF(vestral::thermo::KOEF::TC, i) = d.Tc;
        s.bank.KOEF(vestral::thermo::KOEF::PC, i) = d.pc;
        s.bank.KOEF(vestral::thermo::KOEF::OMEGA, i) = d.omega;
    }
    return s;
}

// One solution as the main program forms it and the phase evaluation at the vapour fraction
// XI(eta) of the solution, from s0 assigned afresh per iteration (the state keeps its work storage).
void solveAndFlash(benchmark::State& st, const GLGEWBER_STATE& s0, int eta, const PropertyModels& models = idealModels()) {
    GLGEWBER_STATE s;
    for (auto _ : st) {
        s = s0;
        benchmark::DoNotOptimize(testing::solveLikeMain(s, models));
        s.vle.ETAV = s.sol.XI(eta);
        benchmark::DoNotOptimize(VLEDAT(s, models));
    }
}

void BM_BinaryFlash(benchmark::State& st) {
    const GLGEWBER_STATE s0 = run({kNC5, kNC6}, {0.4, 0.6}, {}, 300.0, 36.0);
    solveAndFlash(st, s0, 1);
}
BENCHMARK(BM_BinaryFlash);

void BM_IsomerisationWithInert(benchmark::State& st) {
    const GLGEWBER_STATE s0 = run({kNC5, kIC5, kNC6}, {1.0, 1e-6, 1.0}, {{-1.0, 1.0, 0.0}}, 300.0, 45.0);
    solveAndFlash(st, s0, 2);
}
BENCHMARK(BM_IsomerisationWithInert);

void BM_EsterificationWilsonPengRobinson(benchmark::State& st) {
    constexpr double a[4][4] = {
        {0.0, -200.0, 400.0, -300.0}, {300.0, 0.0, 900.0, 300.0}, {300.0, 300.0, 0.0, 1000.0}, {800.0, 900.0, 1800.0, 0.0}};
    const std::vector<Substance> c = {kAcOH, kEtOH, kEtOAc, kH2O};
    GLGEWBER_STATE s0 = run(c, {1.0, 1.2, 1e-4, 1e-4}, {{-1.0, -1.0, 1.0, 1.0}}, 350.0, 65.0);
    s0.inp.IGL = 1;
    s0.inp.IGAS = 5;
    s0.inp.Mi_Regel = {2, 1, 0, 0};
    for (int i = 1; i <= 4; ++i) {
        s0.ww.PAR_R[static_cast<std::size_t>(i - 1)] = c[static_cast<std::size_t>(i - 1)].vl;
        for (int j = i + 1; j <= 4; ++j) {
            vestral::thermo::pairValue(s0.ww, 1, i, j) = a[i - 1][j - 1];
            vestral::thermo::pairValue(s0.ww, 4, i, j) = a[j - 1][i - 1];
        }
    }
    vestral::thermo::ModelAreas areas;
    areas.ww = s0.ww;
    ThermoModels m(areas, {5, s0.inp.Mi_Regel, 1});
    m.setTemperature(4, s0.bank.KOEF, 350.0);
    solveAndFlash(st, s0, 2, m);
}
BENCHMARK(BM_EsterificationWilsonPengRobinson);

} // namespace
