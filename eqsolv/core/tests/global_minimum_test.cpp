// Liquids whose G has several minima over the compositions the reactions reach: the solution is
// the lowest of them, whichever the iteration meets first. Each lowest minimum is found here
// without the solver, by a scan of the stationary condition and bisection from the activity
// model written out (NRTL: nrtl_formula.hpp; UNIFAC: the textbook form of the test support).

#include "liquid_minima.hpp"
#include "peng_robinson_formula.hpp"
#include "vapour_liquid_minimum.hpp"

#include <thermo/unifac_data.hpp>

#include <test_paths.hpp>

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

namespace vestral::eqsolv {
namespace {

using testing::NrtlFormula;
using testing::Species;
using testing::lowestTernaryMinimum;
using testing::nrtlRun;
using testing::solveNrtl;
using testing::stationaryPoints;

// The lowest of the binary liquid's stationary points: g(x) = x gA + (1 - x) gB + mixing terms,
// mu(x) giving ln(x_A gamma_A) and ln(x_B gamma_B).
struct BinaryMinimum {
    double x;     // x_A there
    int minima;   // minima of g on (0, 1)
};
BinaryMinimum lowestBinaryMinimum(double gA, double gB, const std::function<std::vector<double>(double)>& mu) {
    auto g = [&](double x) {
        const std::vector<double> m = mu(x);
        return x * (gA + m[0]) + (1.0 - x) * (gB + m[1]);
    };
    auto dg = [&](double x) {
        const std::vector<double> m = mu(x);
        return gA + m[0] - gB - m[1];
    };
    BinaryMinimum best{-1.0, 0};
    for (double x : stationaryPoints(dg)) {
        if (!(dg(x + 1e-9) > dg(x - 1e-9))) continue; // a maximum
        ++best.minima;
        if (best.x < 0.0 || g(x) < g(best.x)) best.x = x;
    }
    return best;
}

// A run of the isomers A and B (g/RT g[0], g[1]) fed `total` kmol, and where g has a third
// entry D formed from both (A + B = D) at that g/RT: its result lies at x_A = x, the isomers'
// amounts balanced, and D meets its own law there.
void expectTwoIsomersAt(const GLGEWBER_STATE& s, const NrtlFormula& f, double x, const std::vector<double>& g,
                        double total, const std::string& where) {
    const double nA = s.sol.RN.asDouble(1), nB = s.sol.RN.asDouble(2), n = nA + nB;
    EXPECT_NEAR(n, total, 1e-9) << where;
    EXPECT_NEAR(nA / n, x, 1e-8) << where;
    if (g.size() < 3) return;
    // x_D gamma_D = x_A gamma_A x_B gamma_B exp(g_A + g_B - g_D).
    const std::vector<long double> lnG = f.lnGamma({x, 1.0L - x, 0.0L});
    const double nDLaw = double(n * x * (1.0L - x) * std::exp(lnG[0] + lnG[1] - lnG[2] + g[0] + g[1] - g[2]));
    EXPECT_NEAR(s.sol.RN.asDouble(3) / nDLaw, 1.0, 1e-6) << where;
}

// Two isomers A = B in an NRTL liquid (tau 10,800.89 kJ/kmol over RT both ways, alpha 0.2119) at
// 418.4419 K, and D formed from both (A + B = D), far above them: g0(A) = -64,830.26,
// g0(B) = -63,884.97, g0(D) = +64,357.62 kJ/kmol. G has a minimum rich in A and one rich in B;
// the one rich in A is lower by about 0.96 RT per 3.6 kmol. Fed A 1.963459, B 1.652331 (from
// where the iteration meets the minimum rich in B first), rich in B, and rich in A, by either
// method: every run ends in the minimum rich in A, D at its own law.
TEST(LowestMinimum, TwoIsomersWithATraceEndAtTheLowerMinimumFromEitherSide) {
    constexpr double T = 418.4419;
    const double RT = kGasConstant * T;
    const double gA = -64830.26 / RT, gB = -63884.97 / RT, gD = 64357.62 / RT;
    NrtlFormula f = NrtlFormula::pairs(3, 2, 10800.89 / RT, 0.2119);
    const BinaryMinimum m = lowestBinaryMinimum(gA, gB, [&](double x) {
        const std::vector<long double> mu = f.mu({x, 1.0L - x});
        return std::vector<double>{double(mu[0]), double(mu[1])};
    });
    ASSERT_EQ(m.minima, 2);
    ASSERT_NEAR(m.x * 3.61579, 3.588589, 5e-6); // n_A of the lowest G, to seven digits
    struct Feed {
        const char* name;
        double nA, nB;
    };
    for (const Feed& feed : {Feed{"meeting B first", 1.963459, 1.652331}, Feed{"rich in B", 0.2, 3.41579},
                             Feed{"rich in A", 3.41579, 0.2}})
        for (int method : {1, 2}) {
            const std::string where = std::string(feed.name) + ", method " + std::to_string(method);
            GLGEWBER_STATE s = nrtlRun({{gA, feed.nA}, {gB, feed.nB}, {gD, 0.0}}, {{-1, 1, 0}, {-1, -1, 1}}, T, f,
                                       method);
            ASSERT_EQ(solveNrtl(s), 0) << where;
            expectTwoIsomersAt(s, f, m.x, {gA, gB, gD}, 3.61579, where);
        }
}

// The NRTL liquid of the two isomers, whose extent derivatives are not finite where x_A is above
// 0.7: the iteration cannot reach the minimum rich in A, though G there can be evaluated.
class NrtlWithoutDerivativesRichInA : public ThermoModels {
public:
    using ThermoModels::ThermoModels;
    int activityDerivXi(int N, int NRR, const CompMatrix& RNY, double T, const CompArray& x, double n,
                        CompMatrix& D) const override {
        const int irc = ThermoModels::activityDerivXi(N, NRR, RNY, T, x, n, D);
        if (x(1) > 0.7)
            for (int i = 1; i <= N; ++i)
                for (int j = 1; j <= NRR; ++j) D(i, j) = std::nan("");
        return irc;
    }
};

// Fed rich in B, the run meets the minimum rich in B; G lies lower rich in A, where no minimum is
// reached. That is no result: status 1, told as such, with the solution the run had.
TEST(LowestMinimum, ALowerGWithoutAMinimumReachedIsNoResult) {
    constexpr double T = 418.4419;
    const double RT = kGasConstant * T;
    const NrtlFormula f = NrtlFormula::pairs(3, 2, 10800.89 / RT, 0.2119);
    GLGEWBER_STATE s = nrtlRun({{-64830.26 / RT, 0.2}, {-63884.97 / RT, 3.41579}, {64357.62 / RT, 0.0}},
                               {{-1, 1, 0}, {-1, -1, 1}}, T, f, 1);
    EXPECT_EQ(solveNrtl<NrtlWithoutDerivativesRichInA>(s), 1);
    EXPECT_TRUE(s.sol.LOWER_G_UNREACHED);
    EXPECT_FALSE(s.sol.SADDLE);
    EXPECT_LT(s.sol.RN.asDouble(1), 0.1);
    EXPECT_NEAR(s.sol.RN.asDouble(1) + s.sol.RN.asDouble(2), 3.61579, 1e-9);
}

// Three isomers A, B, C pairwise at tau 3, alpha 0.25, g/RT 0, 0.4, 0.8, and D formed from A and B
// at g/RT 40. G has a minimum near each pure isomer; the lowest lies near A. Fed almost pure C
// (where the iteration meets the minimum rich in C) or almost pure B, either method ends there.
TEST(LowestMinimum, ThreeIsomersWithATraceEndNearTheMostStableOne) {
    const NrtlFormula f = NrtlFormula::pairs(4, 3, 3.0L, 0.25L);
    const std::vector<long double> g = {0.0L, 0.4L, 0.8L};
    const std::vector<long double> x = lowestTernaryMinimum(f, g);
    ASSERT_GT(x[0], 0.9L);
    const std::vector<std::vector<double>> nu = {{-1, 1, 0, 0}, {-1, 0, 1, 0}, {-1, -1, 0, 1}};
    for (const std::vector<double>& feed : {std::vector<double>{0.05, 0.05, 2.9}, std::vector<double>{0.05, 2.9, 0.05}})
        for (int method : {1, 2}) {
            const std::string where = "fed " + std::to_string(feed[1]) + " of B, method " + std::to_string(method);
            GLGEWBER_STATE s = nrtlRun({{0.0, feed[0]}, {0.4, feed[1]}, {0.8, feed[2]}, {40.0, 0.0}}, nu, 330.0, f,
                                       method);
            ASSERT_EQ(solveNrtl(s), 0) << where;
            const double n = s.sol.RN.asDouble(1) + s.sol.RN.asDouble(2) + s.sol.RN.asDouble(3);
            EXPECT_NEAR(n, 3.0, 1e-9) << where;
            for (int i = 1; i <= 3; ++i)
                EXPECT_NEAR(s.sol.RN.asDouble(i) / n, double(x[std::size_t(i - 1)]), 1e-8) << where << i;
            // x_D gamma_D = x_A gamma_A x_B gamma_B exp(g_A + g_B - g_D).
            const std::vector<long double> lnG = f.lnGamma({x[0], x[1], x[2], 0.0L});
            const double nDLaw = double(n * x[0] * x[1] * std::exp(lnG[0] + lnG[1] - lnG[3] + g[0] + g[1] - 40.0L));
            EXPECT_NEAR(s.sol.RN.asDouble(4) / nDLaw, 1.0, 1e-6) << where;
        }
}

// Water and 1-butanol by the original UNIFAC at 298.15 K, the property library's parameter file
// beside the programs; the groups as (subgroup, count): H2O; CH3, 3 CH2, OH.
const thermo::test::Comp kButanol = {{1, 1}, {2, 3}, {14, 1}};

int solveUnifac(GLGEWBER_STATE& s) {
    thermo::UNIF_PAR unif;
    std::string msg(80, ' ');
    if (thermo::MATRIX(vestral::test::binPath("OUNIF1.PAR"), msg, unif) != 0) return -1;
    return testing::solveUnifac(s, {thermo::test::kWater, kButanol}, unif);
}

// The pair splits; a reaction that turns one into the other (water = 1-butanol, g/RT 0 and dg)
// meets G along the whole binary, with a minimum on each side of the gap. At dg 0.3 the lower one
// is rich in butanol, at 0.55 rich in water; fed on the other side, the run ends there all the same.
TEST(LowestMinimum, WaterAndButanolThatSplitEndAtTheLowerMinimumOfTheLiquid) {
    constexpr double T = 298.15;
    auto mu = [&](double x) {
        const std::vector<double> gam =
            thermo::test::textbookGamma(thermo::test::original(), false, {thermo::test::kWater, kButanol},
                                        {x, 1.0 - x}, T);
        return std::vector<double>{std::log(x * gam[0]), std::log((1.0 - x) * gam[1])};
    };
    struct Case {
        double dg, nWater, xLow, xHigh; // x_water of the lowest minimum lies in (xLow, xHigh)
    };
    for (const Case& c : {Case{0.3, 1.9, 0.0, 0.5}, Case{0.55, 0.1, 0.9, 1.0}}) {
        const BinaryMinimum m = lowestBinaryMinimum(0.0, c.dg, mu);
        ASSERT_EQ(m.minima, 2) << c.dg;
        ASSERT_TRUE(m.x > c.xLow && m.x < c.xHigh) << c.dg;
        for (int method : {1, 2}) {
            const std::string where = "dg " + std::to_string(c.dg) + ", method " + std::to_string(method);
            GLGEWBER_STATE s = testing::makeRun(2, {{0.0, c.nWater}, {c.dg, 2.0 - c.nWater}}, {{-1, 1}}, T,
                                                kStandardPressure, method);
            s.inp.IGL = 5;
            ASSERT_EQ(solveUnifac(s), 0) << where;
            EXPECT_NEAR(s.sol.RN.asDouble(1) + s.sol.RN.asDouble(2), 2.0, 1e-9) << where;
            EXPECT_NEAR(s.sol.RN.asDouble(1) / 2.0, m.x, 1e-6) << where;
        }
    }
}

// Water = 1-butanol (g/RT 0 and dg) from 1 kmol each, by the original UNIFAC, whose composition
// derivatives the solver forms by differences: the law leaves water at a mole fraction of 4.4e-6
// (dg -11) or 1.6e-6 (dg -12), the second too close to 0 for a central difference along the
// reaction, which water enters as reactant or as product. The curvature over the reaction is
//   J = 1 / n_w + 1 / n_b + (1 / n) d/dx_b [ln gamma_b - ln gamma_w],
// the derivative a central difference of the textbook UNIFAC; its last term is 4e-6 to 1.1e-5 of J.
TEST(UnifacCurvature, NextToAVanishingAmountTheCompositionDerivativesKeepTheirSign) {
    constexpr double T = 298.15;
    auto lnRatio = [&](double xb) {
        const std::vector<double> g = thermo::test::textbookGamma(thermo::test::original(), false,
                                                                  {thermo::test::kWater, kButanol}, {1.0 - xb, xb}, T);
        return std::log(g[1]) - std::log(g[0]);
    };
    for (double dg : {-11.0, -12.0})
        for (double waterSide : {-1.0, 1.0})
            for (int method : {1, 2}) {
                const std::string where = "dg " + std::to_string(dg) + ", water " + std::to_string(waterSide) +
                                          ", method " + std::to_string(method);
                GLGEWBER_STATE s = testing::makeRun(2, {{0.0, 1.0}, {dg, 1.0}}, {{waterSide, -waterSide}}, T,
                                                    kStandardPressure, method);
                s.inp.IGL = 5;
                ASSERT_EQ(solveUnifac(s), 0) << where;
                const double nw = s.sol.RN.asDouble(1), nb = s.sol.RN.asDouble(2), n = nw + nb;
                ASSERT_LT(nw / n, dg < -11.5 ? 2e-6 : 5e-6) << where;
                constexpr double h = 1e-9;
                const double J = 1.0 / nw + 1.0 / nb + (lnRatio(nb / n + h) - lnRatio(nb / n - h)) / (2.0 * h) / n;
                EXPECT_NEAR(s.sol.DET_G_HOM_L.toDouble() / J, 1.0, 1e-9) << where;
            }
}

// NRTL of three isomers A, B, C and a fourth component ideal with them, tau[i][j] (0-based) and
// alpha of the pairs A-B, A-C, B-C.
NrtlFormula threeIsomers(const std::array<std::array<long double, 3>, 3>& tau, const std::array<long double, 3>& alpha) {
    NrtlFormula f = NrtlFormula::pairs(4, 3, 0.0L, 0.0L);
    for (std::size_t i = 0; i < 3; ++i)
        for (std::size_t j = 0; j < 3; ++j) f.tau[i][j] = tau[i][j];
    f.alpha[0][1] = f.alpha[1][0] = alpha[0];
    f.alpha[0][2] = f.alpha[2][0] = alpha[1];
    f.alpha[1][2] = f.alpha[2][1] = alpha[2];
    return f;
}

// Three isomers with pair parameters of their own (tau A-B 2.24877 / 3.58413, A-C 3.81557 /
// 2.25694, B-C 3.74525 / 2.67696; alpha 0.23924, 0.28600, 0.23025) and D from A and B, at
// 410.66 K, g/RT 0, -0.47185, -0.44356, 43.35297, fed 2.68515, 0.08885, 1.31138 kmol. The
// iteration meets the minimum rich in C; no point scanned from there lies lower, but G dips
// towards pure B into a basin whose bottom lies lower off that line (by 0.012 RT kmol).
TEST(LowestMinimum, ALowerBasinOffTheScannedLinesIsFoundFromItsDip) {
    const NrtlFormula f = threeIsomers({{{0, 2.24877L, 3.81557L}, {3.58413L, 0, 3.74525L}, {2.25694L, 2.67696L, 0}}},
                                       {0.23924L, 0.28600L, 0.23025L});
    const std::vector<long double> g = {0.0L, -0.47185L, -0.44356L};
    const std::vector<long double> x = lowestTernaryMinimum(f, g);
    ASSERT_GT(x[1], 0.9L);
    GLGEWBER_STATE s = nrtlRun({{0.0, 2.68515}, {-0.47185, 0.08885}, {-0.44356, 1.31138}, {43.35297, 0.0}},
                               {{-1, 1, 0, 0}, {-1, 0, 1, 0}, {-1, -1, 0, 1}}, 410.66, f, 1);
    ASSERT_EQ(solveNrtl(s), 0);
    const double n = s.sol.RN.asDouble(1) + s.sol.RN.asDouble(2) + s.sol.RN.asDouble(3);
    for (int i = 1; i <= 3; ++i) EXPECT_NEAR(s.sol.RN.asDouble(i) / n, double(x[std::size_t(i - 1)]), 1e-8) << i;
}

// Isomers of a random family in NRTL liquids fed where G is not convex along A = B: pair
// parameters of their own, A at g/RT 0, and D formed from A and B far above them where g names
// it. The iteration that carries D as a trace took Newton steps towards where the curvature along
// A = B turns zero, with the conditions off zero there, and stopped; so did one without D after
// the steps in the extents failed. Each run ends at the lowest minimum, D at its own law.
TEST(LowestMinimum, IsomersFedWhereGIsNotConvexEndAtTheLowestMinimum) {
    struct Case {
        double tauAB, tauBA, alpha, T;
        std::vector<double> g; // A, B and D where given
        double nA, nB;
        int method;
    };
    for (const Case& c : {Case{2.03794, 2.55748, 0.22894, 306.168, {0.0, -0.968541, 37.7718}, 1.46431, 2.03999, 2},
                          Case{2.05714, 2.38349, 0.27357, 338.965, {0.0, 0.587768, 47.6463}, 0.585176, 2.62159, 1},
                          Case{3.32924, 2.11615, 0.268168, 429.364, {0.0, -0.868005}, 1.73394, 0.47201, 1}}) {
        const std::string where = "tau " + std::to_string(c.tauAB) + ", " + std::to_string(c.g.size()) + " species";
        NrtlFormula f = NrtlFormula::pairs(c.g.size(), 2, 0.0L, c.alpha);
        f.tau[0][1] = c.tauAB;
        f.tau[1][0] = c.tauBA;
        const BinaryMinimum m = lowestBinaryMinimum(c.g[0], c.g[1], [&](double x) {
            const std::vector<long double> mu = f.mu({x, 1.0L - x});
            return std::vector<double>{double(mu[0]), double(mu[1])};
        });
        ASSERT_GE(m.minima, 1) << where;
        std::vector<Species> sp = {{c.g[0], c.nA}, {c.g[1], c.nB}};
        std::vector<std::vector<double>> nu = {{-1, 1}};
        if (c.g.size() == 3) {
            sp.push_back({c.g[2], 0.0});
            nu = {{-1, 1, 0}, {-1, -1, 1}};
        }
        GLGEWBER_STATE s = nrtlRun(sp, nu, c.T, f, c.method);
        const int status = solveNrtl(s);
        EXPECT_EQ(status, 0) << where;
        if (status == 0) expectTwoIsomersAt(s, f, m.x, c.g, c.nA + c.nB, where);
    }
}

// Three isomers of that family with D from A and B, fed where G is not convex, by either method:
// each ends at the lowest minimum.
TEST(LowestMinimum, ThreeIsomersFedWhereGIsNotConvexEndAtTheLowestMinimum) {
    struct Case {
        std::array<std::array<long double, 3>, 3> tau;
        std::array<long double, 3> alpha; // A-B, A-C, B-C
        double T, gB, gC, gD;
        std::array<double, 3> n;
        int method;
    };
    for (const Case& c :
         {Case{{{{0, 3.53253L, 2.92808L}, {3.19622L, 0, 3.56783L}, {2.85993L, 2.71572L, 0}}},
               {0.21375L, 0.26740L, 0.27997L}, 403.656, -0.299919, 0.483660, 40.6983, {1.35803, 1.95377, 1.48119}, 1},
          Case{{{{0, 2.52502L, 3.97210L}, {2.87310L, 0, 2.60950L}, {3.28372L, 3.70645L, 0}}},
               {0.275556L, 0.212526L, 0.297416L}, 324.993, -0.199930, -0.281635, 35.6426, {1.20304, 0.819972, 0.864108},
               2}}) {
        const std::string where = "T " + std::to_string(c.T);
        const NrtlFormula f = threeIsomers(c.tau, c.alpha);
        const std::vector<long double> x = lowestTernaryMinimum(f, {0.0L, c.gB, c.gC});
        GLGEWBER_STATE s = nrtlRun({{0.0, c.n[0]}, {c.gB, c.n[1]}, {c.gC, c.n[2]}, {c.gD, 0.0}},
                                   {{-1, 1, 0, 0}, {-1, 0, 1, 0}, {-1, -1, 0, 1}}, c.T, f, c.method);
        const int status = solveNrtl(s);
        EXPECT_EQ(status, 0) << where;
        if (status != 0) continue;
        const double n = s.sol.RN.asDouble(1) + s.sol.RN.asDouble(2) + s.sol.RN.asDouble(3);
        EXPECT_NEAR(n, c.n[0] + c.n[1] + c.n[2], 1e-9) << where;
        for (int i = 1; i <= 3; ++i) EXPECT_NEAR(s.sol.RN.asDouble(i) / n, double(x[std::size_t(i - 1)]), 1e-8) << where << i;
    }
}

// Two gases A and B that one reaction turns into each other, in a Peng-Robinson gas with the
// critical data of n-pentane and carbon dioxide (the project's substances.csv: 469.7 K, 3367.5 kPa,
// 0.251; 304.1282 K, 7377.3 kPa, 0.22394), 1 kmol in all. Below the critical temperature of A the
// cubic has three roots over part of the compositions; the gas takes the largest, whose branch
// changes there, and G has a minimum on either side.
constexpr testing::GasData kPentane{72.151, 469.7, 3367.5, 231.605, 0.251};
constexpr testing::GasData kCarbonDioxide{44.009, 304.1282, 7377.3, 467.592, 0.22394};

GLGEWBER_STATE gasPairRun(double T, double P, double gB, double nA, int method) {
    return testing::gasPairRun(kPentane, kCarbonDioxide, T, P, gB, nA, method);
}
using testing::solveGasPair;

testing::PengRobinsonFormula gasPairFormula(double T, double P) {
    return {{{kPentane.Tc, kPentane.pc, kPentane.omega}, {kCarbonDioxide.Tc, kCarbonDioxide.pc, kCarbonDioxide.omega}},
            T,
            P};
}

// Each run met the other minimum first (by both methods); each ends at the lowest, found by the
// equation of state written out.
TEST(LowestMinimum, GasesOfACubicWithThreeRootsEndAtTheLowestMinimum) {
    struct Case {
        double T, P, gB, nA; // K, kPa, g/RT of B (A at 0), kmol of A fed
    };
    for (const Case& c : {Case{380.0, 3000.0, -1.5, 0.98}, Case{420.0, 3000.0, 0.0, 0.02}, Case{380.0, 1500.0, 0.8, 0.5}}) {
        const testing::GasPairMinimum m = testing::lowestGasPairMinimum(gasPairFormula(c.T, c.P), 0.0, c.gB);
        ASSERT_GT(m.x, 0.0) << c.T;
        ASSERT_LE(m.g, m.lowestScanned + 1e-12) << c.T;
        for (int method : {1, 2}) {
            const std::string where = "T " + std::to_string(c.T) + ", method " + std::to_string(method);
            GLGEWBER_STATE s = gasPairRun(c.T, c.P, c.gB, c.nA, method);
            ASSERT_EQ(solveGasPair(s), 0) << where;
            EXPECT_NEAR(s.sol.RN.asDouble(1) + s.sol.RN.asDouble(2), 1.0, 1e-9) << where;
            EXPECT_NEAR(s.sol.RN.asDouble(1), m.x, 1e-7) << where;
        }
    }
}

// At 380 K and 1500 kPa with g/RT equal, G is lowest rich in A where the largest root has just
// left the vapour branch, and falls towards that edge: no minimum there. The run meets the
// minimum on the vapour branch, G lies lower: no result.
TEST(LowestMinimum, GasWhoseLowestGLiesWhereTheRootChangesBranchIsNoResult) {
    const testing::GasPairMinimum m = testing::lowestGasPairMinimum(gasPairFormula(380.0, 1500.0), 0.0, 0.0);
    ASSERT_LT(m.lowestScanned, m.g - 0.09);
    for (int method : {1, 2}) {
        GLGEWBER_STATE s = gasPairRun(380.0, 1500.0, 0.0, 0.5, method);
        EXPECT_EQ(solveGasPair(s), 1) << method;
        EXPECT_TRUE(s.sol.LOWER_G_UNREACHED) << method;
    }
}

// The gate of the search: a one-fluid cubic may take one of three roots only below the critical
// temperature of its most attracting component (there a/(b R T) reaches omegaA/omegaB), the Lewis
// rule never does. Above it G can still have two minima where a pair attracts less than the
// geometric mean of its components (k_ij > 0) or takes more than the arithmetic mean of their
// co-volumes (l_ij < 0).
TEST(LowestMinimum, ACubicGasIsSearchedWhereItsRootOrItsPairParametersMaySplitIt) {
    struct Case {
        int igas, ruleA;
        double T;
        bool pentaneInGas;
        testing::PairParameters pair;
        bool searched;
    };
    const double below = 0.999 * kPentane.Tc, above = 1.001 * kPentane.Tc;
    // Carbon dioxide alone in the gas stays above its own critical temperature.
    for (const Case& c : {Case{5, 2, below, true, {}, true}, Case{5, 2, above, true, {}, false},
                          Case{4, 2, below, true, {}, true}, Case{4, 2, above, true, {}, false},
                          Case{5, 1, 0.8 * kPentane.Tc, true, {}, false}, Case{5, 2, below, false, {}, false},
                          Case{5, 3, above, true, {0.01, 0.0}, true}, Case{5, 3, above, true, {-0.01, 0.0}, false},
                          Case{5, 2, above, true, {0.0, -0.01}, true}, Case{5, 2, above, true, {0.0, 0.01}, false}}) {
        thermo::CompVector<bool> inGas{};
        inGas(1) = c.pentaneInGas;
        inGas(2) = true;
        GLGEWBER_STATE s = testing::gasPairRun(kPentane, kCarbonDioxide, c.T, 1000.0, 0.0, 0.5, 1, c.pair);
        s.inp.Mi_Regel[0] = c.ruleA;
        ThermoModels m({c.igas, s.inp.Mi_Regel, 0});
        ASSERT_EQ(m.setGasTemperature(2, s.bank.KOEF, s.ww, c.T), 0);
        EXPECT_EQ(m.gasMayHaveSeveralMinima(2, inGas), c.searched)
            << c.igas << " " << c.ruleA << " " << c.T << " " << c.pair.k << " " << c.pair.l;
    }
}

// Above every critical temperature, at high pressures: carbon dioxide and ethane with k_ij 0.399,
// n-hexane and methane with l_ij -0.269 (critical data of substances.csv). G has two minima; the
// runs fed on the side of the higher one ended there. Each ends at the lowest, found by the
// equation of state written out.
TEST(LowestMinimum, ASupercriticalGasWhosePairParametersSplitItEndsAtTheLowestMinimum) {
    constexpr testing::GasData ethane{30.07, 305.322, 4872.2, 206.187, 0.0995};
    constexpr testing::GasData hexane{86.178, 507.82, 3044.1, 233.198, 0.3};
    constexpr testing::GasData methane{16.043, 190.564, 4599.2, 162.662, 0.01142};
    struct Case {
        testing::GasData A, B;
        double T, P, gB; // K, kPa, g/RT of B (A at 0)
        testing::PairParameters pair;
    };
    for (const Case& c : {Case{kCarbonDioxide, ethane, 306.2, 115523.0, -0.25, {0.399, 0.0}},
                          Case{hexane, methane, 512.6, 163610.0, 0.5, {0.0, -0.269}}}) {
        testing::PengRobinsonFormula f{{{c.A.Tc, c.A.pc, c.A.omega}, {c.B.Tc, c.B.pc, c.B.omega}}, c.T, c.P};
        f.k = c.pair.k;
        f.l = c.pair.l;
        const testing::GasPairMinimum m = testing::lowestGasPairMinimum(f, 0.0, c.gB);
        ASSERT_GT(m.x, 0.0) << c.T;
        ASSERT_LE(m.g, m.lowestScanned + 1e-12) << c.T;
        for (int method : {1, 2})
            for (double nA : {0.03, 0.5}) {
                const std::string where = "T " + std::to_string(c.T) + ", method " + std::to_string(method) +
                                          ", fed " + std::to_string(nA);
                GLGEWBER_STATE s = testing::gasPairRun(c.A, c.B, c.T, c.P, c.gB, nA, method, c.pair);
                ASSERT_EQ(solveGasPair(s), 0) << where;
                EXPECT_NEAR(s.sol.RN.asDouble(1) + s.sol.RN.asDouble(2), 1.0, 1e-9) << where;
                EXPECT_NEAR(s.sol.RN.asDouble(1), m.x, 1e-7) << where;
            }
    }
}

// Runs of a gas pair by a cubic equation, with the critical data of their project banks (float
// values) and their run files' conditions: species g/RT at T and p, feed, reaction, pair
// parameters. The lowest G along the reaction is found by the equation written out.
struct CubicGasRun {
    const char* name;
    testing::CubicGasFormula::Equation equation;
    testing::GasData A, B;
    double T, P;                // K, kPa
    testing::PairParameters pair;
    bool geometricCoVolume;
    std::vector<double> g, n0, nu; // g/RT at T and p; kmol
    int method;

    testing::ReactionLine line() const {
        testing::CubicGasFormula f{{{A.Tc, A.pc, A.omega}, {B.Tc, B.pc, B.omega}}, T, P, pair.k, pair.l, equation,
                                   geometricCoVolume};
        return {f, {g.begin(), g.end()}, {n0.begin(), n0.end()}, {nu.begin(), nu.end()}};
    }
    GLGEWBER_STATE run() const {
        const double lnP = std::log(P / kStandardPressure);
        GLGEWBER_STATE s = testing::makeRun(1, {{g[0] - lnP, n0[0], 1, A.M}, {g[1] - lnP, n0[1], 1, B.M}}, {nu}, T, P,
                                            method);
        s.inp.IGAS = equation == testing::CubicGasFormula::Equation::PengRobinson ? 5 : 4;
        s.inp.Mi_Regel = {3, geometricCoVolume ? 3 : 0, 0, 0};
        s.ww.AL(7, 1, 2) = pair.k;
        s.ww.AL(10, 1, 2) = pair.l;
        testing::setCriticalData(s, 1, A);
        testing::setCriticalData(s, 2, B);
        return s;
    }
};

// A result at the lowest minimum m of the line: its extent in that minimum's basin (minima lie
// 1e-2 of the range apart), the law there written out met to 1e-6, the amounts those of the extent.
void expectAtTheMinimum(const GLGEWBER_STATE& s, const testing::ReactionLine& line, const testing::LineMinima& m,
                        const std::string& where) {
    const double xi = s.sol.XI(1);
    EXPECT_NEAR(xi, double(m.xi), 1e-4) << where;
    EXPECT_LT(std::fabs(double(line.dG(xi))), 1e-6) << where;
    const std::vector<long double> n = line.amounts(xi);
    for (int i = 1; i <= 2; ++i) EXPECT_NEAR(s.sol.RN.asDouble(i), double(n[std::size_t(i - 1)]), 1e-9) << where;
}

// The run c solved by either method ends 0 at the lowest minimum m of its line.
void expectEachMethodEndsAtTheMinimum(const CubicGasRun& c, const testing::LineMinima& m) {
    for (int method : {1, 2}) {
        const std::string where = std::string(c.name) + ", method " + std::to_string(method);
        CubicGasRun byMethod = c;
        byMethod.method = method;
        GLGEWBER_STATE s = byMethod.run();
        const int status = solveGasPair(s);
        EXPECT_EQ(status, 0) << where;
        if (status == 0) expectAtTheMinimum(s, c.line(), m, where);
    }
}

constexpr auto kPR = testing::CubicGasFormula::Equation::PengRobinson;
constexpr auto kSRK = testing::CubicGasFormula::Equation::SoaveRedlichKwong;
constexpr testing::GasData kBankMethane{16.040000915527344, 190.55999755859375, 4599.0, 300.0, 0.010999999940395355};
constexpr testing::GasData kBankEthane{30.06999969482422, 305.32000732421875, 4872.0, 300.0, 0.0989999994635582};
constexpr testing::GasData kBankH2S{34.08000183105469, 373.20001220703125, 8940.0, 300.0, 0.10000000149011612};
constexpr testing::GasData kBankHexane{86.18000030517578, 507.6000061035156, 3025.0, 300.0, 0.3009999990463257};
constexpr testing::GasData kBankCO2{44.0099983215332, 304.1199951171875, 7374.0, 300.0, 0.22499999403953552};

// A = B with the standard Gibbs energy of reaction drg (kJ/kmol) at T: g/RT 0 and drg / RT.
std::vector<double> isomerisation(double drg, double T) { return {0.0, drg / (kGasConstant * T)}; }

// Near their critical region G has two minima 1-2 % of the reaction's range apart, on either side
// of where the largest root falls steeply (methane = ethane by SRK: Z 0.39 to 0.31 over 0.8 %),
// or changes branch between them (H2S = methane, ethane = H2S by PR). The runs met the higher one
// and ended there; even points along the reaction lie too far apart to see the other. Each ends
// at the lowest, by either method.
TEST(LowestMinimum, CubicGasesWithTwoMinimaBesideTheFallOfTheVolumeRootEndAtTheLowest) {
    const CubicGasRun runs[] = {
        {"methane = ethane, SRK", kSRK, kBankMethane, kBankEthane, 301.9475, 5042.484, {0.04149796, 0.0}, false,
         isomerisation(-5261.4086658848, 301.9475), {1.257836, 0.6472329}, {-1, 1}, 1},
        {"H2S = methane, PR", kPR, kBankH2S, kBankMethane, 366.2651, 8396.015, {0.04962121, 0.0}, false,
         isomerisation(8623.9125770507, 366.2651), {0.6206593, 1.699743}, {-1, 1}, 1},
        {"ethane = H2S, PR", kPR, kBankEthane, kBankH2S, 366.6958, 8526.594, {0.1351638, 0.0}, false,
         isomerisation(-8621.9960112954, 366.6958), {0.2925912, 1.049295}, {-1, 1}, 1},
    };
    for (const CubicGasRun& c : runs) {
        const testing::LineMinima m = testing::minimaAlong(c.line());
        const auto [lo, hi] = c.line().range();
        ASSERT_EQ(m.minima.size(), 2u) << c.name;
        ASSERT_LT(std::fabs(m.minima[1] - m.minima[0]), 0.02L * (hi - lo)) << c.name;
        ASSERT_LE(m.G, m.lowestScanned + 1e-12L) << c.name;
        expectEachMethodEndsAtTheMinimum(c, m);
    }
}

// The lowest G lies where the largest root changes branch, G falling towards it: no minimum there.
// n-butane = isobutane by PR met a minimum 1.8e-4 RT above it, two SRK gases below both critical
// temperatures (2 A = B, geometric co-volume with l_ij, the gradient method) the minimum at the
// pure-A end, about 0.01 RT above it, and both ended 0 there. Each is no result.
TEST(LowestMinimum, CubicGasWhoseLowestGLiesWhereItsRootChangesBranchIsNoResult) {
    const CubicGasRun runs[] = {
        {"n-butane = isobutane, PR", kPR, {58.119998931884766, 425.1199951171875, 3796.0, 300.0, 0.2000000029802322},
         {58.119998931884766, 407.79998779296875, 3640.0, 300.0, 0.18400000035762787}, 420.9577, 3697.989,
         {0.03315367, 0.0}, false, isomerisation(7579.16898542, 420.9577), {1.501674, 1.754284}, {-1, 1}, 1},
        {"2 A = B, SRK", kSRK, {20.0, 493.4259948730469, 6015.08984375, 300.0, 0.005082170944660902},
         {20.0, 456.2439880371094, 2800.52099609375, 300.0, 0.03481496870517731}, 348.98, 1824.608,
         {-0.055875, -0.0638882}, true, {-14.096134, -11.965557}, {1e-10, 1.962815}, {-2, 1}, 2},
    };
    for (const CubicGasRun& c : runs) {
        const testing::LineMinima m = testing::minimaAlong(c.line());
        ASSERT_FALSE(m.minima.empty()) << c.name;
        ASSERT_LT(m.lowestScanned, m.G - 1e-4L) << c.name;
        GLGEWBER_STATE s = c.run();
        EXPECT_EQ(solveGasPair(s), 1) << c.name;
        EXPECT_TRUE(s.sol.LOWER_G_UNREACHED) << c.name;
    }
}

// CO2 = n-hexane by SRK and n-hexane = methane by PR, each with k_ij near 0.47: G has one minimum,
// with one volume root, beyond a shoulder where it is nearly flat. The Newton iteration stopped on
// the shoulder and the runs failed. Each ends at the minimum, by either method.
TEST(LowestMinimum, CubicGasWithOneMinimumBeyondAShoulderEndsThere) {
    const CubicGasRun runs[] = {
        {"CO2 = n-hexane, SRK", kSRK, kBankCO2, kBankHexane, 483.9735, 7299.465, {0.4638844, 0.0}, false,
         isomerisation(3787.2154798294, 483.9735), {1.9138, 0.9902782}, {-1, 1}, 1},
        {"n-hexane = methane, PR", kPR, kBankHexane, kBankMethane, 482.7756, 13001.01, {0.4703403, 0.0}, false,
         isomerisation(-6496.3623053384, 482.7756), {1.537665, 1.217915}, {-1, 1}, 1},
    };
    for (const CubicGasRun& c : runs) {
        const testing::LineMinima m = testing::minimaAlong(c.line());
        ASSERT_EQ(m.minima.size(), 1u) << c.name;
        const std::vector<long double> n = c.line().amounts(m.xi);
        ASSERT_EQ(c.line().f.at({n[0] / (n[0] + n[1]), n[1] / (n[0] + n[1])}).roots, 1) << c.name;
        expectEachMethodEndsAtTheMinimum(c, m);
    }
}

// Generated runs of CO2 = n-hexane and n-hexane = methane by PR, k_ij 0.43-0.49, 478-491 K and
// 7-14 MPa (critical data of the project bank): G has one minimum beyond a shoulder. The gradient
// method's descent stops short of it (its pass limit), and the Newton method fails from where it
// stopped and from the start; the scan of the gas goes on to the minimum. Each run ends there by
// either method, the minimum found by the equation of state written out.
TEST(LowestMinimum, CubicGasWhoseDescentStopsOnAShoulderEndsAtTheMinimumBeyondIt) {
    struct Case {
        testing::GasData A, B;
        double T, P, k, gB, nA; // K, kPa, k_ij, g/RT of B (A at 0), kmol of A fed
    };
    const Case cases[] = {
        {kBankCO2, kBankHexane, 490.9886858, 7006.189694, 0.459468867, 0.7959172947, 0.5932471696},
        {kBankHexane, kBankMethane, 478.2379901, 13820.49768, 0.4269878521, -1.737917665, 0.9954556388},
        {kBankHexane, kBankMethane, 485.6634588, 12613.05442, 0.4607643904, -1.555893305, 0.7086002238},
        {kBankHexane, kBankMethane, 478.1509382, 13935.50377, 0.4579851323, -1.738644719, 0.4856148547},
        {kBankHexane, kBankMethane, 484.8331501, 12773.09288, 0.493825325, -1.57411137, 0.5791600763},
    };
    for (const Case& c : cases) {
        testing::PengRobinsonFormula f{{{c.A.Tc, c.A.pc, c.A.omega}, {c.B.Tc, c.B.pc, c.B.omega}}, c.T, c.P};
        f.k = c.k;
        const testing::GasPairMinimum m = testing::lowestGasPairMinimum(f, 0.0, c.gB);
        ASSERT_GT(m.x, 0.0) << c.T;
        ASSERT_LE(m.g, m.lowestScanned + 1e-12) << c.T;
        for (int method : {1, 2}) {
            const std::string where = "T " + std::to_string(c.T) + ", method " + std::to_string(method);
            GLGEWBER_STATE s = testing::gasPairRun(c.A, c.B, c.T, c.P, c.gB, c.nA, method, {c.k, 0.0});
            const int status = solveGasPair(s);
            EXPECT_EQ(status, 0) << where;
            if (status != 0) continue;
            EXPECT_NEAR(s.sol.RN.asDouble(1) + s.sol.RN.asDouble(2), 1.0, 1e-9) << where;
            EXPECT_NEAR(s.sol.RN.asDouble(1), m.x, 1e-6) << where;
        }
    }
}

// Two isomers A = B in an NRTL liquid beside a volatile component C, ideal with both, over an
// ideal vapour (a vapour-liquid run at 330 K, Raoult's law, 2 kmol of isomers). The liquid's G
// has a minimum on either side of the isomers' gap; each run met the higher one first, by its
// liquid pass, and ended there: two phases in the first two cases, the liquid alone in the third.
// In the fourth the phase test's flash of the gas pass's vapour settled too slowly (next to where
// the liquid splits) and the run ended 2, all vapour. In the fifth and sixth the two-phase pass,
// started from the lowest liquid, ended at a higher two-phase state. In the seventh the dew
// pressure of the liquid pass's mixture settled too slowly and the run ended 2 where the liquid
// alone is lowest. In the eighth the two-phase pass's steps converged too slowly for its 200
// (its Jacobian holds the liquid's activity coefficients at fixed composition) and the run ended
// 1. In the ninth the phase test's flash of the gas pass's vapour split it at the vapour fraction
// 1 by another liquid than the dew point's, found no vapour fraction, and the run ended 2. Now each
// ends at the lowest state of the two-phase model, found without the solver.
TEST(LowestMinimum, IsomersBesideAVolatileEndAtTheLowestStateOfBothPhases) {
    struct Case {
        double tauAB, tauBA, alpha, gB, pA, pB, pC, P, nC, shareA;
        int status;
    };
    for (const Case& c : {Case{3.9468, 2.7881, 0.2021, 0.4489, 33.876, 22.499, 4777.6, 418.28, 0.7926, 0.7603, 0},
                          Case{2.5066, 3.4641, 0.2041, -0.3090, 75.619, 95.246, 2629.3, 345.16, 0.8935, 0.9561, 0},
                          Case{3.6369, 2.7023, 0.2568, -0.0879, 77.288, 92.635, 711.13, 727.54, 0.8987, 0.7813, 3},
                          Case{2.7674, 3.0800, 0.2243, -0.6308, 31.478, 99.719, 4289.7, 332.63, 0.9322, 0.9693, 0},
                          Case{3.2055, 2.5145, 0.2134, -0.3825, 64.522, 99.882, 2382.0, 576.57, 2.4864, 0.9048, 0},
                          Case{3.9560, 2.8342, 0.2214, 0.6657, 69.154, 35.654, 3812.3, 430.69, 1.8335, 0.1609, 0},
                          Case{3.3296, 2.6631, 0.2546, -0.3494, 59.552, 77.782, 519.92, 525.11, 2.8084, 0.2155, 3},
                          Case{2.7249, 2.9406, 0.2850, -0.1501, 23.476, 26.395, 3589.2, 798.23, 1.4436, 0.4356, 0},
                          Case{3.3827, 2.8198, 0.2098, -0.4531, 54.559, 95.994, 4821.0, 365.67, 2.9963, 0.5197, 0}}) {
        testing::IsomersBesideAVolatile m{NrtlFormula::pairs(3, 2, 0.0L, 0.0L), c.gB, c.pA, c.pB, c.pC, c.P, 2.0, c.nC};
        m.f.tau[0][1] = c.tauAB;
        m.f.tau[1][0] = c.tauBA;
        m.f.alpha[0][1] = m.f.alpha[1][0] = c.alpha;
        const testing::IsomersBesideAVolatile::Lowest lowest = m.lowest();
        const testing::IsomersBesideAVolatile::Amounts n = m.totals(lowest.liquid);
        for (int method : {1, 2}) {
            const std::string where = "tau " + std::to_string(c.tauAB) + ", method " + std::to_string(method);
            GLGEWBER_STATE s = m.run(c.shareA, method);
            EXPECT_EQ(solveNrtl(s), c.status) << where;
            EXPECT_NEAR(s.sol.RN.asDouble(1), double(n[0]), 1e-7) << where;
            EXPECT_NEAR(s.sol.RN.asDouble(1) + s.sol.RN.asDouble(2), 2.0, 1e-9) << where;
        }
    }
}

// Two isomers A = B beside a volatile component C that mixes with neither in the liquid (NRTL,
// every pair given), over an ideal vapour (330 K, Raoult's law, 2 kmol of isomers). The lowest
// state of the two-phase model is a liquid rich in one isomer beside a vapour rich in C; its
// mixture, taken as one liquid, lies inside the liquid's gap and no longer boils at p. Each run
// met a higher two-phase state first; from it the search's restart reached the lowest state, and
// a bubble and dew pressure test of that state's mixture turned it away: the run ended at the
// higher state (first two rows, 0.004 and 0.011 RT above) or with no result (last two).
TEST(LowestMinimum, IsomersBesideAVolatileTheLiquidCannotHoldEndAtTheLowestTwoPhaseState) {
    struct Case {
        std::array<double, 6> tau;   // AB, BA, AC, CA, BC, CB
        std::array<double, 3> alpha; // AB, AC, BC
        double gB, pA, pB, pC, P, nC, shareA;
    };
    for (const Case& c :
         {Case{{2.6411, 0.2864, 3.9926, 1.9477, 1.9099, 3.2551}, {0.2741, 0.2311, 0.2065},
               0.2071, 66.793, 73.789, 1068.3, 1393.20, 1.5959, 0.8295},
          Case{{3.5737, 1.1881, 3.5924, 3.5108, 2.0125, 2.7547}, {0.2012, 0.3773, 0.3458},
               -0.6733, 43.023, 95.411, 1687.3, 1962.77, 0.6659, 0.5503},
          Case{{3.1228, 3.3751, 3.2661, 2.5785, 3.0059, 2.5035}, {0.4619, 0.3331, 0.3106},
               0.4938, 83.048, 43.290, 3072.2, 3114.23, 2.7518, 0.2527},
          Case{{3.0110, 0.8988, 3.3061, 2.0965, 1.9667, 3.2921}, {0.2546, 0.2540, 0.3442},
               0.1079, 71.145, 94.674, 1524.9, 1706.26, 2.6130, 0.5514}}) {
        const testing::IsomersBesideAVolatile m{NrtlFormula::ternary(c.tau, c.alpha), c.gB, c.pA, c.pB, c.pC, c.P, 2.0, c.nC};
        const testing::IsomersBesideAVolatile::Lowest lowest = m.lowest();
        const testing::IsomersBesideAVolatile::Amounts n = m.totals(lowest.liquid);
        ASSERT_LT(m.bubblePressure(n), c.P) << "tau " << c.tau[0];
        const double liquid = double(lowest.liquid[0] + lowest.liquid[1] + lowest.liquid[2]);
        for (int method : {1, 2}) {
            const std::string where = "tau " + std::to_string(c.tau[0]) + ", method " + std::to_string(method);
            GLGEWBER_STATE s = m.run(c.shareA, method);
            EXPECT_EQ(solveNrtl(s), 0) << where;
            EXPECT_NEAR(s.sol.RN.asDouble(1), double(n[0]), 1e-6) << where;
            EXPECT_NEAR(s.sol.XI(2), 1.0 - liquid / (2.0 + c.nC), 1e-6) << where;
        }
    }
}

} // namespace
} // namespace vestral::eqsolv
