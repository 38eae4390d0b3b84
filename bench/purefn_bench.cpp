// Whole-process time of one PUREFN run: start, run file and bank of 12 substances and 12
// reactions, result file, end marker. The run folder is prepared once; every iteration starts
// the program and waits for it.

#include <benchmark/benchmark.h>

#include <array>
#include <fstream>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "fixture.hpp"

namespace {

using namespace vestral::purefn::test;

// Ideal-gas data of the PUREFN test fixture (constants, formation data, cp polynomial).
const std::array<const GasData*, 12> kGases = {&kN2, &kH2,  &kNH3, &kNO2, &kN2O4, &kCO,
                                               &kH2O, &kCO2, &kO2,  &kCH4, &kNO,   &kC2H6};

// Components N2 H2 NH3 NO2 N2O4 CO H2O CO2 O2 CH4 NO C2H6.
const std::array<std::array<double, 12>, 12> kReactions = {{
    {-1, -3, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0},      // N2 + 3 H2 = 2 NH3
    {0, 0, 0, 2, -1, 0, 0, 0, 0, 0, 0, 0},       // N2O4 = 2 NO2
    {0, 1, 0, 0, 0, -1, -1, 1, 0, 0, 0, 0},      // CO + H2O = CO2 + H2
    {0, 3, 0, 0, 0, 1, -1, 0, 0, -1, 0, 0},      // CH4 + H2O = CO + 3 H2
    {0, 0, 0, 0, 0, -2, 0, 2, -1, 0, 0, 0},      // 2 CO + O2 = 2 CO2
    {0, -2, 0, 0, 0, 0, 2, 0, -1, 0, 0, 0},      // 2 H2 + O2 = 2 H2O
    {-1, 0, 0, 0, 0, 0, 0, 0, -1, 0, 2, 0},      // N2 + O2 = 2 NO
    {0, 0, 0, 2, 0, 0, 0, 0, -1, 0, -2, 0},      // 2 NO + O2 = 2 NO2
    {0, 0, 0, 0, 0, 0, 2, 1, -2, -1, 0, 0},      // CH4 + 2 O2 = CO2 + 2 H2O
    {0, -1, 0, 0, 0, 0, 0, 0, 0, 2, 0, -1},      // C2H6 + H2 = 2 CH4
    {0, 0, -4, 0, 0, 0, 6, 0, -5, 0, 4, 0},      // 4 NH3 + 5 O2 = 4 NO + 6 H2O
    {0, 0, 0, 0, 0, 0, 3, 2, -3.5, 0, 0, -1},    // C2H6 + 3.5 O2 = 2 CO2 + 3 H2O
}};

void prepare(const fs::path& dir, int igas) {
    std::vector<Substance> bank;
    for (const GasData* g : kGases) bank.push_back(gasWithPolynomial(*g));
    writeBank(dir, bank);
    RunFile rf(12);
    rf.igas = igas;
    for (const auto& r : kReactions) rf.rny.emplace_back(r.begin(), r.end());
    rf.T = 800.0;
    rf.P = 2000.0;
    rf.write(dir);
}

void BM_PurefnProcess(benchmark::State& state) {
    const int igas = static_cast<int>(state.range(0));
    std::unique_ptr<TempDir> tmp;
    try {
        tmp = std::make_unique<TempDir>();
    } catch (const std::runtime_error&) {
        state.SkipWithError("no temporary folder");
        return;
    }
    const fs::path& dir = tmp->path;
    prepare(dir, igas);
    for (auto _ : state) runPurefn(dir);
    std::ifstream in(dir / "FROM_DL1.DAT");
    std::string status;
    std::getline(in, status);
    state.SetLabel("status" + status);
}

} // namespace

// Argument: vapour model (0 ideal gas, 5 Peng-Robinson).
BENCHMARK(BM_PurefnProcess)->Arg(0)->Arg(5)->Unit(benchmark::kMillisecond);
