// Vapour over an NRTL liquid of A and B that can split into two liquids, no data bank, 350 K, with
// a third species C formed from A (A = C) so far uphill that it stays a trace: fed 0, 2e-25 or
// 2e-27 kmol. The liquid's standard values in the run file lie off the vapour's by ln(p0 / p) (the
// liquid pass alone meets other laws than the split). EQSOLV runs as a process and ends at the
// lowest G of the vapour + one-liquid model, which the test support finds apart from the solver
// (FlashOverNrtl: the vapour alone, the liquid alone, and Newton's method from the lowest points of
// a grid over the liquid amounts), Raoult's law with the Poynting factor taken into the vapour
// pressure, p0 e^(v (p - p0) / RT); C, below 1e-20 kmol, moves G by less than 1e-19 RT kmol.
// Plain result layout with three components and one reaction: record 1 the status, 11-13 the
// amounts, 17-19 the liquid's.

#include "harness.hpp"
#include "nrtl_formula.hpp"
#include "program_run.hpp"
#include "test_paths.hpp"
#include "vapour_liquid_minimum.hpp"

#include <common/constants.hpp>
#include <thermo/kij.hpp>

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <memory>
#include <string>

namespace vestral::eqsolv::test {
namespace trace_beside_split {
namespace {

constexpr double kT = 350.0;

struct TraceRun {
    const char* name;
    double P;                     // kPa
    std::array<double, 3> p0, n0; // kPa, kmol (A, B; C's feed is the trace's)
    std::array<double, 3> vol;    // m3/kmol
    std::array<double, 3> offL;   // the liquid's standard value less the vapour's and RT ln(p0 / p), kJ/kmol
    double gC;                    // g/RT of C in the vapour (A and B at 0)
    std::array<double, 6> tau;    // AB, BA, AC, CA, BC, CB
    std::array<double, 3> alpha;  // AB, AC, BC
};

// Each ended above the bubble pressure of its liquid taken as one phase, liquid only (104), G
// 0.377 and 0.0119 RT kmol above a two-phase state whose liquid would split further.
const TraceRun kRuns[] = {
    {"liquid only above a two-phase state", 329.1297, {140.5995, 33.50355, 207.3193}, {1.208141, 2.308905, 0.0},
     {0.1150741, 0.07970502, 0.05921724}, {137.9165, -1021.278, -1720.353}, 63.62736,
     {2.979096, 3.320311, 1.829628, 0.7836921, 0.2256109, 0.08069645}, {0.205656, 0.3084949, 0.3189878}},
    {"liquid only just above a two-phase state", 175.6439, {10.46351, 99.52098, 18.18509}, {1.347520, 2.374780, 0.0},
     {0.1157135, 0.06239126, 0.1169310}, {-195.2100, -1343.426, 1759.536}, 61.99112,
     {3.369760, 3.168004, 0.7643217, 0.2131502, 1.963859, 1.252788}, {0.2287417, 0.2427880, 0.3641407}},
};

RunFile runFileOf(const TraceRun& c, double traceFed) {
    const double RT = kGasConstant * kT;
    RunFile r;
    r.IDAT = 0;
    r.T = kT;
    r.P = c.P;
    r.IVLE = 3;
    r.IGL = 2;
    r.parameterUnit = 2;
    for (std::size_t i = 0; i < 3; ++i) {
        Component k;
        k.nameD = std::string(1, static_cast<char>('A' + i));
        k.molarMass = 10.0;
        k.vol = c.vol[i];
        k.n0 = i == 2 ? traceFed : c.n0[i];
        k.g0 = i == 2 ? c.gC * RT : 0.0;
        k.po = c.p0[i];
        k.g0L = k.g0 + RT * std::log(c.p0[i] / c.P) + c.offL[i];
        r.comps.push_back(k);
    }
    r.nu = {{-1.0, 0.0, 1.0}};
    auto ww = std::make_shared<thermo::WW_PARAM>();
    const int pairs[3][2] = {{1, 2}, {1, 3}, {2, 3}};
    for (std::size_t k = 0; k < 3; ++k) {
        thermo::pairValue(*ww, 1, pairs[k][0], pairs[k][1]) = c.tau[2 * k];
        thermo::pairValue(*ww, 4, pairs[k][0], pairs[k][1]) = c.tau[2 * k + 1];
        thermo::pairValue(*ww, 7, pairs[k][0], pairs[k][1]) = c.alpha[k];
    }
    r.pairValue = [ww](int k, int i, int j) { return ww->AL(k, i, j); };
    return r;
}

// The model of the split of A and B beside C's trace.
eqsolv::testing::FlashOverNrtl modelOf(const TraceRun& c) {
    std::array<double, 3> p0{};
    for (std::size_t i = 0; i < 3; ++i) p0[i] = c.p0[i] * std::exp(c.vol[i] * (c.P - c.p0[i]) / (kGasConstant * kT));
    return {eqsolv::testing::NrtlFormula::ternary(c.tau, c.alpha), p0, {c.n0[0], c.n0[1], 1e-30}, c.P};
}

TEST(TraceBesideSplit, EndsAtTheLowestStateOfTheModel) {
    for (const TraceRun& c : kRuns) {
        const eqsolv::testing::FlashOverNrtl m = modelOf(c);
        const auto lowest = m.lowest();
        ASSERT_TRUE(m.inside(lowest.liquid)) << c.name;
        for (const char* fedText : {"0", "2e-25", "2e-27"}) {
            const double fed = std::stod(fedText);
            const std::string where = std::string(c.name) + ", C fed " + fedText;
            const RunFile r = runFileOf(c, fed);
            TempDir dir;
            dir.write("TO_DAL2.DAT", r.text());
            dir.write("VESTDA00.Z06", bank(r.comps));
            const vestral::test::ProgramRun run =
                vestral::test::runProgram(vestral::test::binDir() / "EQSOLV", dir.path());
            ASSERT_TRUE(run.ended) << where;
            const auto lines = splitLines(dir.read("FROM_DL2.DAT"));
            ASSERT_GE(lines.size(), 19u) << where;
            EXPECT_EQ(std::stoi(lines[0]), 0) << where << ": " << run.errors;
            EXPECT_LT(num(lines[12]), 1e-20) << where;
            const eqsolv::testing::FlashOverNrtl::Amounts liquid{num(lines[16]), num(lines[17]), 0.0L};
            for (std::size_t i = 0; i < 2; ++i) {
                EXPECT_NEAR(num(lines[10 + i]), c.n0[i], 1e-6) << where << ", amount " << i + 1;
                EXPECT_NEAR(liquid[i], double(lowest.liquid[i]), 1e-4) << where << ", liquid " << i + 1;
            }
        }
    }
}

} // namespace
} // namespace trace_beside_split
} // namespace vestral::eqsolv::test
