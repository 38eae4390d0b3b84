// One equilibrium solution at fixed T and p: a single reaction in three species, twelve species
// with eight reactions (ideal gas) and six species in a Peng-Robinson gas, by the Newton method; the single reaction also by the
// Naphtali method (from the zero start of several reactions its first step is too short);
// seven species with trace species far below the smallest amount that counts; three pure
// solids of which one is used up beside a trace species; and two isomers with a trace in an NRTL
// liquid whose G has two minima, fed next to the higher one.

#include "fixtures.hpp"

#include "eqsolv/core/solver.hpp"
#include "eqsolv/core/thermo_models.hpp"

#include <common/constants.hpp>
#include <thermo/kij.hpp>

#include <benchmark/benchmark.h>

#include <vector>

namespace {

using namespace vestral;
using namespace vestral::eqsolv;

struct Sp {
    double dfH; // kJ/mol at 298.15 K
    double S;   // J/(mol K)
    double n0;  // kmol
};

// Ideal-gas run with g_i/RT = (dfH - T S)/RT; nu[j][i].
GLGEWBER_STATE idealRun(const std::vector<Sp>& sp, const std::vector<std::vector<double>>& nu, double T, double P,
                        int method) {
    std::vector<testing::Species> species;
    for (const Sp& c : sp)
        species.push_back({(c.dfH * 1000.0 - T * c.S) / (kGasConstant * T), c.n0 < 1e-11 ? 1e-10 : c.n0});
    return testing::makeRun(1, species, nu, T, P, method);
}

// N2 + 3 H2 = 2 NH3.
GLGEWBER_STATE ammonia(int method) {
    return idealRun({{0.0, 191.61, 1.0}, {0.0, 130.68, 3.0}, {-45.94, 192.77, 0.0}}, {{-1, -3, 2}}, 700.0, 10000.0,
                    method);
}

// CH4 H2O CO CO2 H2 C2H6 C2H4 C3H8 C3H6 CH3OH N2 NH3 (standard data: NIST-JANAF / CODATA key values).
GLGEWBER_STATE twelveEight(int method) {
    const std::vector<Sp> sp = {{-74.87, 186.25, 1.0}, {-241.83, 188.84, 2.0}, {-110.53, 197.66, 0.0},
                                {-393.51, 213.79, 0.0}, {0.0, 130.68, 0.0},     {-84.0, 229.2, 0.0},
                                {52.4, 219.3, 0.0},     {-104.7, 270.3, 0.0},   {20.0, 267.0, 0.0},
                                {-201.0, 239.9, 0.0},   {0.0, 191.61, 0.5},     {-45.94, 192.77, 0.0}};
    const std::vector<std::vector<double>> nu = {
        {-1, -1, 1, 0, 3, 0, 0, 0, 0, 0, 0, 0},  // CH4 + H2O = CO + 3 H2
        {0, -1, -1, 1, 1, 0, 0, 0, 0, 0, 0, 0},  // CO + H2O = CO2 + H2
        {-2, 0, 0, 0, 1, 1, 0, 0, 0, 0, 0, 0},   // 2 CH4 = C2H6 + H2
        {0, 0, 0, 0, 1, -1, 1, 0, 0, 0, 0, 0},   // C2H6 = C2H4 + H2
        {-1, 0, 0, 0, 1, -1, 0, 1, 0, 0, 0, 0},  // CH4 + C2H6 = C3H8 + H2
        {0, 0, 0, 0, 1, 0, 0, -1, 1, 0, 0, 0},   // C3H8 = C3H6 + H2
        {0, 0, -1, 0, -2, 0, 0, 0, 0, 1, 0, 0},  // CO + 2 H2 = CH3OH
        {0, 0, 0, 0, -3, 0, 0, 0, 0, 0, -1, 2},  // N2 + 3 H2 = 2 NH3
    };
    return idealRun(sp, nu, 900.0, 1000.0, method);
}

// N2 H2 NH3 CH4 H2O CO in a Peng-Robinson gas at 700 K, 20 MPa: N2 + 3 H2 = 2 NH3,
// CH4 + H2O = CO + 3 H2 (constants: the project's public substance data).
GLGEWBER_STATE pengRobinson() {
    struct Crit {
        double Tc, pc, omega;
    };
    const Crit crit[6] = {{126.192, 3395.8, 0.0372},  {33.145, 1296.4, -0.219}, {405.56, 11363.4, 0.256},
                          {190.564, 4599.2, 0.01142}, {647.096, 22064.0, 0.3443}, {132.86, 3494.0, 0.0497}};
    GLGEWBER_STATE s = idealRun({{0.0, 191.609, 1.0}, {0.0, 130.68, 3.0}, {-45.94, 192.769, 0.0},
                                 {-74.6, 186.37, 0.2}, {-241.826, 188.828, 0.5}, {-110.5352, 197.659, 0.0}},
                                {{-1, -3, 2, 0, 0, 0}, {0, 3, 0, -1, -1, 1}}, 700.0, 20000.0, 1);
    s.inp.IGAS = 5;
    s.inp.Mi_Regel = {2, 1, 0, 0};
    for (int i = 1; i <= 6; ++i) {
        s.bank.KOEF(vestral::thermo::KOEF::TC, i) = crit[i - 1].Tc;
        s.bank.KOEF(vestral::thermo::KOEF::PC, i) = crit[i - 1].pc;
        s.bank.KOEF(vestral::thermo::KOEF::OMEGA, i) = crit[i - 1].omega;
    }
    return s;
}

// Methane in air at 298.15 K and 101.325 kPa: CH4 + 2 O2 = CO2 + 2 H2O, CO2 = CO + 1/2 O2,
// H2O = H2 + 1/2 O2; methane ends near 1e-22 and oxygen near 1e-59 kmol (trace species).
GLGEWBER_STATE methaneInAir(int method) {
    const std::vector<Sp> sp = {{-74.87, 186.25, 1.0}, {0.0, 205.15, 2.0},   {0.0, 191.61, 7.52},
                                {-393.51, 213.79, 0.0}, {-241.83, 188.84, 0.0}, {-110.53, 197.66, 0.0},
                                {0.0, 130.68, 0.0}};
    return idealRun(sp, {{-1, -2, 0, 1, 2, 0, 0}, {0, 0.5, 0, -1, 0, 1, 0}, {0, 0.5, 0, 0, -1, 0, 1}}, 298.15,
                    101.325, method);
}

// CaCO3, CaO, C (pure solids), CO, CO2, O2, N2 at 865.5943 K and 109.7218 kPa: CaCO3 = CaO + CO2,
// C + CO2 = 2 CO, 2 CO + O2 = 2 CO2 (Gibbs energies of reaction 44.656, 19.585, -415.220 kJ/mol);
// carbon is used up and oxygen ends near 1e-19 kmol (a trace species).
GLGEWBER_STATE carbonUsedUp() {
    const double T = 865.5943, RT = kGasConstant * T;
    const double gCO2 = 44656.478144667 / RT, gCO = 0.5 * (19584.756741783 / RT + gCO2);
    const double gO2 = 2.0 * gCO2 - 2.0 * gCO + 415220.28788520 / RT;
    const std::vector<testing::Species> sp = {{0.0, 0.9255836, 3}, {0.0, 1.490001, 3}, {0.0, 6.629227e-7, 3},
                                              {gCO, 1e-10},        {gCO2, 1e-10},       {gO2, 1e-10},
                                              {0.0, 0.7475715}};
    return testing::makeRun(1, sp, {{-1, 1, 0, 0, 1, 0, 0}, {0, 0, -1, 2, -1, 0, 0}, {0, 0, 0, -2, 2, -1, 0}}, T,
                            109.7218, 1);
}

// A = B, A + B = D in an NRTL liquid at 418.4419 K (tau 10,800.89 kJ/kmol over RT both ways, alpha
// 0.2119; g0 of A, B, D -64,830.26, -63,884.97, +64,357.62 kJ/kmol), fed rich in B: the iteration
// meets the minimum rich in B, the lowest G lies rich in A.
GLGEWBER_STATE splittingLiquid() {
    const double T = 418.4419, RT = kGasConstant * T;
    GLGEWBER_STATE s = testing::makeRun(2, {{-64830.26 / RT, 0.2}, {-63884.97 / RT, 3.41579}, {64357.62 / RT, 0.0}},
                                        {{-1, 1, 0}, {-1, -1, 1}}, T, kStandardPressure, 1);
    s.inp.IGL = 2;
    s.ww.I_WW_EINH = 2;
    vestral::thermo::pairValue(s.ww, 1, 1, 2) = vestral::thermo::pairValue(s.ww, 4, 1, 2) = 10800.89 / RT;
    vestral::thermo::pairValue(s.ww, 7, 1, 2) = 0.2119;
    return s;
}

void solve(benchmark::State& bs, GLGEWBER_STATE s, const PropertyModels& models = idealModels()) {
    BERECHN(s, models);
    if (s.sol.IRC_BERECHN != 0) {
        bs.SkipWithError("no equilibrium");
        return;
    }
    for (auto _ : bs) {
        BERECHN(s, models);
        benchmark::DoNotOptimize(s.sol.XI);
    }
    bs.counters["iterations"] = s.sol.IT_GGW;
}

void BM_Newton_3species_1reaction(benchmark::State& bs) { solve(bs, ammonia(1)); }
void BM_Newton_12species_8reactions(benchmark::State& bs) { solve(bs, twelveEight(1)); }
void BM_Newton_6species_PengRobinson(benchmark::State& bs) {
    const GLGEWBER_STATE s = pengRobinson();
    ThermoModels models({5, s.inp.Mi_Regel, 0});
    models.setGasTemperature(6, s.bank.KOEF, s.ww, s.inp.T);
    solve(bs, s, models);
}
void BM_Naphtali_3species_1reaction(benchmark::State& bs) { solve(bs, ammonia(2)); }
void BM_Newton_7species_traces(benchmark::State& bs) { solve(bs, methaneInAir(1)); }
void BM_Newton_3solids_usedUpBesideATrace(benchmark::State& bs) { solve(bs, carbonUsedUp()); }
void BM_Newton_nrtlLiquidWithTwoMinima(benchmark::State& bs) {
    GLGEWBER_STATE s = splittingLiquid();
    vestral::thermo::ModelAreas areas;
    areas.ww = s.ww;
    ThermoModels models(areas, {0, s.inp.Mi_Regel, 2});
    if (models.setTemperature(3, s.bank.KOEF, s.inp.T) != 0) {
        bs.SkipWithError("no NRTL parameters");
        return;
    }
    solve(bs, s, models);
}

BENCHMARK(BM_Newton_3species_1reaction)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Newton_12species_8reactions)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Newton_6species_PengRobinson)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Naphtali_3species_1reaction)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Newton_7species_traces)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Newton_3solids_usedUpBesideATrace)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Newton_nrtlLiquidWithTwoMinima)->Unit(benchmark::kMicrosecond);

} // namespace
