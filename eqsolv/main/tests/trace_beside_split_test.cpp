// Vapour over an NRTL liquid of A and B that can split into two liquids (and a fourth component D
// where a run has one), no data bank, 350 K, with a species C formed from A (A = C) so far uphill
// that it stays a trace: fed 0, 2e-25 or 2e-27 kmol. The liquid's standard values in the run file
// are the vapour's plus RT ln(p0 / p) and an offset of their own, so that the liquid pass alone
// meets other laws than the split. EQSOLV runs as a process and ends at the lowest G of the
// vapour + one-liquid model of A, B and D, which the test support finds apart from the solver
// (FlashOverNrtl: the vapour alone, the liquid alone, and Newton's method from the lowest points
// of a grid over the liquid amounts), Raoult's law with the Poynting factor taken into the vapour
// pressure, p0 e^(v (p - p0) / RT); C, below 1e-20 kmol, moves G by less than 1e-17 RT kmol.
// Plain result layout with K components and one reaction: record 1 the status, 11.. the amounts,
// 11 + 2K.. the liquid's.

#include "harness.hpp"
#include "lettered_components.hpp"
#include "nrtl_formula.hpp"
#include "program_run.hpp"
#include "test_paths.hpp"
#include "vapour_liquid_minimum.hpp"

#include <common/constants.hpp>

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <string>
#include <vector>

namespace vestral::eqsolv::test {
namespace trace_beside_split {
namespace {

constexpr double kT = 350.0;

struct TraceRun {
    const char* name;
    double P;                         // kPa
    std::array<double, 4> p0, n0;     // kPa, kmol of A, B, C, D (C's feed is the trace's; no D: 0)
    std::array<double, 4> vol;        // m3/kmol
    std::array<double, 4> offL;       // the liquid's standard value less the vapour's and RT ln(p0 / p), kJ/kmol
    double gC;                        // g/RT of C in the vapour (A, B and D at 0)
    std::array<std::array<double, 4>, 4> tau;   // tau_ij
    std::array<std::array<double, 4>, 4> alpha; // alpha_ij = alpha_ji

    std::size_t components() const { return n0[3] > 0.0 ? 4 : 3; }
};

const TraceRun kRuns[] = {
    // Liquid only (104) above the bubble pressure of its liquid taken as one phase, 0.377 and 0.0119
    // RT kmol above a two-phase state whose liquid would split further.
    {"liquid only above a two-phase state", 329.1297, {140.5995, 33.50355, 207.3193, 0.0},
     {1.208141, 2.308905, 0.0, 0.0}, {0.1150741, 0.07970502, 0.05921724, 0.0}, {137.9165, -1021.278, -1720.353, 0.0},
     63.62736,
     {{{0, 2.979096, 1.829628, 0}, {3.320311, 0, 0.2256109, 0}, {0.7836921, 0.08069645, 0, 0}, {0, 0, 0, 0}}},
     {{{0, 0.205656, 0.3084949, 0}, {0.205656, 0, 0.3189878, 0}, {0.3084949, 0.3189878, 0, 0}, {0, 0, 0, 0}}}},
    {"liquid only just above a two-phase state", 175.6439, {10.46351, 99.52098, 18.18509, 0.0},
     {1.347520, 2.374780, 0.0, 0.0}, {0.1157135, 0.06239126, 0.1169310, 0.0}, {-195.2100, -1343.426, 1759.536, 0.0},
     61.99112,
     {{{0, 3.369760, 0.7643217, 0}, {3.168004, 0, 1.963859, 0}, {0.2131502, 1.252788, 0, 0}, {0, 0, 0, 0}}},
     {{{0, 0.2287417, 0.2427880, 0}, {0.2287417, 0, 0.3641407, 0}, {0.2427880, 0.3641407, 0, 0}, {0, 0, 0, 0}}}},
    // No result (status 1, written as 101: the reaction's extent estimated at its limit): the
    // two-phase pass failed from every start, where the split's liquid is rich in A, the
    // mixture's and the passes' liquids are not.
    {"two-phase pass failing from every start", 182.5003, {30.12240, 168.1777, 13.10042, 144.4062},
     {0.7221334, 0.6252763, 0.0, 2.710248}, {0.1158293, 0.06710963, 0.03825466, 0.06552882},
     {-1387.877, 557.5172, 736.5232, -1782.919}, 56.92395,
     {{{0, 3.102500, 1.225100, 1.655486},
       {2.356741, 0, 0.9023327, 1.973781},
       {1.757966, -0.2410749, 0, 1.779075},
       {1.724574, 0.2384884, 1.839053, 0}}},
     {{{0, 0.3646920, 0.2742789, 0.2347926},
       {0.3646920, 0, 0.3360802, 0.2815138},
       {0.2742789, 0.3360802, 0, 0.4377542},
       {0.2347926, 0.2815138, 0.4377542, 0}}}},
};

RunFile runFileOf(const TraceRun& c, double traceFed) {
    const double RT = kGasConstant * kT;
    const std::size_t K = c.components();
    std::vector<LetteredNrtlComponent> comps;
    for (std::size_t i = 0; i < K; ++i) {
        const double g0 = i == 2 ? c.gC * RT : 0.0;
        comps.push_back({i == 2 ? traceFed : c.n0[i], c.p0[i], c.vol[i], g0,
                         g0 + RT * std::log(c.p0[i] / c.P) + c.offL[i]});
    }
    auto at = [](const std::array<std::array<double, 4>, 4>& m, int i, int j) {
        return m[static_cast<std::size_t>(i - 1)][static_cast<std::size_t>(j - 1)];
    };
    RunFile r = nrtlVapourLiquidRun(
        kT, c.P, comps, [&](int i, int j) { return at(c.tau, i, j); }, [&](int i, int j) { return at(c.alpha, i, j); });
    std::vector<double> nu(K, 0.0);
    nu[0] = -1.0;
    nu[2] = 1.0;
    r.nu = {nu};
    return r;
}

// The three components of the model: A, B and D, or without D A, B and C at 1e-30 kmol.
std::array<std::size_t, 3> modelComponents(const TraceRun& c) {
    return {0, 1, c.components() == 4 ? std::size_t{3} : std::size_t{2}};
}

eqsolv::testing::FlashOverNrtl modelOf(const TraceRun& c) {
    const std::array<std::size_t, 3> at = modelComponents(c);
    eqsolv::testing::NrtlFormula f = eqsolv::testing::NrtlFormula::pairs(3, 0, 0.0L, 0.0L);
    std::array<double, 3> p0{}, n{};
    for (std::size_t a = 0; a < 3; ++a) {
        const std::size_t i = at[a];
        p0[a] = c.p0[i] * std::exp(c.vol[i] * (c.P - c.p0[i]) / (kGasConstant * kT));
        n[a] = i == 2 ? 1e-30 : c.n0[i];
        for (std::size_t b = 0; b < 3; ++b) {
            f.tau[a][b] = c.tau[i][at[b]];
            f.alpha[a][b] = c.alpha[i][at[b]];
        }
    }
    return {f, p0, n, c.P};
}

// The lowest state of the model: the test support's, or a lower minimum that Newton's method reaches
// from the lowest points of a grid of liquid shares spaced evenly in their logarithms from 1e-5 to 1
// (a liquid that holds little of two of the three lies between the points of an even grid).
eqsolv::testing::FlashOverNrtl::Lowest lowestOf(const eqsolv::testing::FlashOverNrtl& m) {
    eqsolv::testing::FlashOverNrtl::Lowest best = m.lowest();
    const int U = 30;
    auto at = [&](int a, int b, int c) {
        auto share = [&](int k) { return std::pow(10.0L, -5.0L + 5.0L * k / U); };
        return eqsolv::testing::FlashOverNrtl::Amounts{m.n[0] * share(a), m.n[1] * share(b), m.n[2] * share(c)};
    };
    eqsolv::testing::lowestFromGrid(m, U, U, U, at, best);
    return best;
}

TEST(TraceBesideSplit, EndsAtTheLowestStateOfTheModel) {
    for (const TraceRun& c : kRuns) {
        const eqsolv::testing::FlashOverNrtl m = modelOf(c);
        const auto lowest = lowestOf(m);
        ASSERT_TRUE(m.inside(lowest.liquid)) << c.name;
        const std::size_t K = c.components();
        const std::array<std::size_t, 3> at = modelComponents(c);
        for (const char* fedText : {"0", "2e-25", "2e-27"}) {
            const std::string where = std::string(c.name) + ", C fed " + fedText;
            const RunFile r = runFileOf(c, std::stod(fedText));
            TempDir dir;
            dir.write("TO_DAL2.DAT", r.text());
            dir.write("VESTDA00.Z06", bank(r.comps));
            const vestral::test::ProgramRun run =
                vestral::test::runProgram(vestral::test::binDir() / "EQSOLV", dir.path());
            ASSERT_TRUE(run.ended) << where;
            const auto lines = splitLines(dir.read("FROM_DL2.DAT"));
            ASSERT_GE(lines.size(), 10 + 3 * K) << where;
            EXPECT_EQ(std::stoi(lines[0]), 0) << where << ": " << run.errors;
            EXPECT_LT(num(lines[12]), 1e-20) << where;
            for (std::size_t a = 0; a < 3; ++a) {
                const std::size_t i = at[a];
                if (i == 2) continue;
                EXPECT_NEAR(num(lines[10 + i]), c.n0[i], 1e-6) << where << ", amount " << i + 1;
                EXPECT_NEAR(num(lines[10 + 2 * K + i]), double(lowest.liquid[a]), 1e-4)
                    << where << ", liquid " << i + 1;
            }
        }
    }
}

} // namespace
} // namespace trace_beside_split
} // namespace vestral::eqsolv::test
