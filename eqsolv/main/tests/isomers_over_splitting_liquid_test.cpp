// Vapour over an NRTL liquid of two isomers A and B (A = B) that can split into two liquids, no
// data bank, 350 K. The liquid's standard values in the run file are given apart from the
// vapour's, so that the liquid pass alone meets another law than the split, and its own liquid
// boils at p. With one reaction between the only two components, G of the vapour + one-liquid
// model, G/RT = m gAB + sum_L l_i (gL_i + ln(x_i gamma_i)) (m the vapour's amount, its isomers at
// their law), is linear in the liquid's share at each liquid composition: the lowest state lies
// all vapour or all liquid, at the lowest G of the liquid alone. The test support finds it apart
// from the solver (IsomersBesideAVolatile, C a component of 1e-30 kmol ideal with both), Raoult's
// law with the Poynting factor taken into the vapour pressure, p0 e^(v (p - p0) / RT). In every run
// that lowest state is the liquid alone and its liquid passes its tangent-plane test: EQSOLV runs
// as a process and ends liquid only (104) with that liquid, below its bubble pressure.
// Plain result layout with two components and one reaction: record 1 the status, 9 the bubble
// pressure, 11.. the amounts, 15.. the liquid's.

#include "harness.hpp"
#include "lettered_components.hpp"
#include "nrtl_formula.hpp"
#include "program_run.hpp"
#include "tangent_plane.hpp"
#include "test_paths.hpp"
#include "vapour_liquid_minimum.hpp"

#include <common/constants.hpp>

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <string>
#include <vector>

namespace vestral::eqsolv::test {
namespace isomers_over_splitting_liquid {
namespace {

constexpr double kT = 350.0;

struct IsomerRun {
    const char* name;
    double P;                     // kPa
    std::array<double, 2> p0, n0; // kPa, kmol of A and B
    std::array<double, 2> vol;    // m3/kmol
    double g0B;                   // B's standard value in the vapour, kJ/kmol (A at 0)
    std::array<double, 2> g0L;    // the liquid's standard values, kJ/kmol
    double tauAB, tauBA, alpha;
};

// The liquid pass's own liquid boils at p (its bubble pressure in brackets, kPa); the two-phase
// pass ends on the liquid bound.
const IsomerRun kRuns[] = {
    {"B-rich liquid (own liquid's bubble pressure 75.2)", 70.6983, {124.9795, 32.07914}, {1.175032, 1.377688},
     {0.09270934, 0.08956628}, -871.77447078063, {261.92200796969, -2807.7415463146}, 3.782201, 3.364767, 0.3433441},
    {"A-rich liquid (239.6)", 203.3251, {35.20274, 308.2878}, {1.108719, 2.871503}, {0.05616002, 0.04341608},
     -3325.7202946627, {-3458.8340949085, -2288.5681036474}, 3.60239, 3.08844, 0.3598409},
    {"A-rich liquid, B below 1e-3 (40.9)", 40.39883, {25.05837, 83.66849}, {2.425062, 2.884515},
     {0.06385075, 0.03775143}, 2758.5640488178, {-568.44014322663, 4262.8835462144}, 3.75662, 3.050642, 0.2643088},
    {"A-rich liquid, weakly split (371.9)", 354.9098, {286.8986, 170.791}, {1.157296, 0.3437116},
     {0.04931966, 0.1057407}, 4335.3448983827, {-734.13777123246, 1085.7703275586}, 2.01523, 2.076754, 0.2087034},
    {"B-rich liquid where the own liquid is A-rich (114.6)", 106.9108, {106.9932, 23.59216}, {1.208126, 2.090271},
     {0.101784, 0.08116665}, 3355.9147996898, {-1008.4351224828, 149.18080376279}, 1.571168, 2.137711, 0.4040834},
};

RunFile runFileOf(const IsomerRun& c) {
    std::vector<LetteredNrtlComponent> comps;
    for (std::size_t i = 0; i < 2; ++i) comps.push_back({c.n0[i], c.p0[i], c.vol[i], i == 1 ? c.g0B : 0.0, c.g0L[i]});
    RunFile r = nrtlVapourLiquidRun(
        kT, c.P, comps, [&](int i, int) { return i == 1 ? c.tauAB : c.tauBA; }, [&](int, int) { return c.alpha; });
    r.nu = {{-1.0, 1.0}};
    return r;
}

// The isomers of a run beside C of 1e-30 kmol, ideal with both and at p0 = p.
eqsolv::testing::IsomersBesideAVolatile modelOf(const IsomerRun& c) {
    const double RT = kGasConstant * kT;
    eqsolv::testing::NrtlFormula f = eqsolv::testing::NrtlFormula::pairs(3, 0, 0.0L, 0.0L);
    f.tau[0][1] = c.tauAB;
    f.tau[1][0] = c.tauBA;
    f.alpha[0][1] = f.alpha[1][0] = c.alpha;
    auto poynting = [&](std::size_t i) { return c.p0[i] * std::exp(c.vol[i] * (c.P - c.p0[i]) / RT); };
    return {f, c.g0B / RT, poynting(0), poynting(1), c.P, c.P, c.n0[0] + c.n0[1], 1e-30};
}

// The lowest tangent-plane distance of the binary liquid of the amounts a, b.
long double liquidTpd(const IsomerRun& c, long double a, long double b) {
    eqsolv::testing::NrtlFormula f = eqsolv::testing::NrtlFormula::pairs(2, 0, 0.0L, 0.0L);
    f.tau[0][1] = c.tauAB;
    f.tau[1][0] = c.tauBA;
    f.alpha[0][1] = f.alpha[1][0] = c.alpha;
    const std::vector<long double> mu = f.mu({a, b});
    return eqsolv::testing::lowestTpd([&](const std::vector<long double>& w) { return f.lnGamma(w); }, mu, 20);
}

TEST(IsomersOverSplittingLiquid, EndLiquidOnlyAtTheLowestStateOfTheModel) {
    for (const IsomerRun& c : kRuns) {
        const eqsolv::testing::IsomersBesideAVolatile m = modelOf(c);
        const auto lowest = m.lowest();
        const long double a = lowest.liquid[0], b = lowest.liquid[1];
        // The model's lowest state is the liquid alone, and no second liquid lowers G there.
        ASSERT_NEAR(double(a + b), m.nAB, 1e-12 * m.nAB) << c.name;
        ASSERT_GT(double(liquidTpd(c, a, b)), -1e-12) << c.name;

        const RunFile r = runFileOf(c);
        TempDir dir;
        dir.write("TO_DAL2.DAT", r.text());
        dir.write("VESTDA00.Z06", bank(r.comps));
        const vestral::test::ProgramRun run = vestral::test::runProgram(vestral::test::binDir() / "EQSOLV", dir.path());
        ASSERT_TRUE(run.ended) << c.name;
        const auto lines = splitLines(dir.read("FROM_DL2.DAT"));
        ASSERT_GE(lines.size(), 16u) << c.name;
        EXPECT_EQ(std::stoi(lines[0]), 104) << c.name << ": " << run.errors;
        EXPECT_LT(num(lines[8]), c.P) << c.name << ": bubble pressure";
        const long double liquid[2] = {a, b};
        for (std::size_t i = 0; i < 2; ++i) {
            EXPECT_NEAR(num(lines[10 + i]), double(liquid[i]), 1e-6) << c.name << ", amount " << i + 1;
            EXPECT_NEAR(num(lines[14 + i]), double(liquid[i]), 1e-6) << c.name << ", liquid " << i + 1;
        }
    }
}

} // namespace
} // namespace isomers_over_splitting_liquid
} // namespace vestral::eqsolv::test
