// Whole-process time of one EQSOLV run (start, run file, bank, solution, result file, end
// marker) in a temporary folder: three species with one reaction and twelve species with eight.

#include "harness.hpp"

#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

namespace {

using namespace vestral::eqsolv::test;

void runBench(benchmark::State& bs, const RunFile& runFile) {
    TempDir dir;
    dir.write("TO_DAL2.DAT", runFile.text());
    dir.write("VESTDA00.Z06", bank(runFile.comps));
    for (auto _ : bs) {
        if (!runEqsolv(dir.path())) bs.SkipWithError("EQSOLV did not end normally");
    }
    if (dir.read("FROM_DL2.DAT").substr(0, 4) != "   0") bs.SkipWithError("status not 0");
}

// Steam reforming with side reactions at 900 K and 1000 kPa, ideal gas. Species data
// (formation enthalpy kJ/mol, absolute entropy J/(mol K) at 298.15 K) are NIST-JANAF / CODATA
// key values taken as constant.
RunFile twelveEight() {
    struct Sp {
        const char* name;
        double M, dfH, S, n0;
    };
    const std::vector<Sp> sp = {{"CH4", 16.043, -74.87, 186.25, 1.0},  {"H2O", 18.015, -241.83, 188.84, 2.0},
                                {"CO", 28.010, -110.53, 197.66, 0.0},  {"CO2", 44.010, -393.51, 213.79, 0.0},
                                {"H2", 2.016, 0.0, 130.68, 0.0},       {"C2H6", 30.069, -84.0, 229.2, 0.0},
                                {"C2H4", 28.053, 52.4, 219.3, 0.0},    {"C3H8", 44.096, -104.7, 270.3, 0.0},
                                {"C3H6", 42.080, 20.0, 267.0, 0.0},    {"CH3OH", 32.042, -201.0, 239.9, 0.0},
                                {"N2", 28.013, 0.0, 191.61, 0.5},      {"NH3", 17.031, -45.94, 192.77, 0.0}};
    RunFile s;
    s.T = 900.0;
    s.P = 1000.0;
    const double RT = vestral::kGasConstant * s.T;
    const double lnP = std::log(s.P / vestral::kStandardPressure);
    for (const Sp& c : sp) {
        const double h = c.dfH * 1000.0;
        s.comps.push_back({c.name, c.M, h - 298.15 * c.S, h, 1, h - s.T * c.S + RT * lnP, h, c.n0});
    }
    s.nu = {
        {-1, -1, 1, 0, 3, 0, 0, 0, 0, 0, 0, 0},  {0, -1, -1, 1, 1, 0, 0, 0, 0, 0, 0, 0},
        {-2, 0, 0, 0, 1, 1, 0, 0, 0, 0, 0, 0},   {0, 0, 0, 0, 1, -1, 1, 0, 0, 0, 0, 0},
        {-1, 0, 0, 0, 1, -1, 0, 1, 0, 0, 0, 0},  {0, 0, 0, 0, 1, 0, 0, -1, 1, 0, 0, 0},
        {0, 0, -1, 0, -2, 0, 0, 0, 0, 1, 0, 0},  {0, 0, 0, 0, -3, 0, 0, 0, 0, 0, -1, 2},
    };
    return s;
}

void BM_Eqsolv_3species_1reaction(benchmark::State& bs) { runBench(bs, ammonia(700.0, 10000.0)); }
void BM_Eqsolv_12species_8reactions(benchmark::State& bs) { runBench(bs, twelveEight()); }

BENCHMARK(BM_Eqsolv_3species_1reaction)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Eqsolv_12species_8reactions)->Unit(benchmark::kMillisecond);

} // namespace
