// Liquids whose lowest G the solver must reach where the scans from the first minimum and the
// Newton iteration's plain Jacobian miss it, and the tangent-plane test of a liquid that may
// split. Each value is formed here without the solver: the NRTL of nrtl_formula.hpp, the UNIFAC
// of the test support written out from the published tables, scans and bisection or Newton's
// method in long double.

#include "liquid_minima.hpp"
#include "water_butanol_ethanol.hpp"

#include "eqsolv/core/liquid_split.hpp"

#include <thermo/unifac_data.hpp>

#include <test_paths.hpp>

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace vestral::eqsolv {
namespace {

using testing::NrtlFormula;
using testing::WaterButanolEthanol;
using testing::kButanol;
using testing::kWaterButanolEthanol;
using testing::lowestExtent;
using testing::nrtlRun;
using testing::solveNrtl;

// Three isomers A = B, B = C in an NRTL liquid at 346.7752 K fed 1.104953 kmol of B (the pair
// parameters in J/mol over RT, g/RT of the liquids from the run's G0_L in kJ/kmol). G has a
// minimum next to the feed, at n = (0.19097, 0.65853, 0.25546), and one 0.0146 RT kmol lower rich
// in A and C, which lies between the lines from the first one along each reaction and towards
// each vertex: G rises along every one of them. The edge from A to C has a dip next to the lower
// one. Either method ends there.
TEST(LowestMinimumOfALiquid, ThreeIsomersFedTheMiddleOneEndAtTheLowestG) {
    constexpr double T = 346.7752, total = 1.104953;
    const long double RT = kGasConstant * T;
    NrtlFormula f = NrtlFormula::pairs(3, 3, 0.0L, 0.0L);
    const long double tau[3][3] = {{0.0L, 5421.874L, -1097.205L}, {4849.264L, 0.0L, 2449.532L},
                                   {3957.548L, 6071.585L, 0.0L}};
    const long double alpha[3][3] = {{0.0L, 0.3539974L, 0.2601558L}, {0.3539974L, 0.0L, 0.3279533L},
                                     {0.2601558L, 0.3279533L, 0.0L}};
    for (std::size_t i = 0; i < 3; ++i)
        for (std::size_t j = 0; j < 3; ++j) {
            f.tau[i][j] = tau[i][j] / RT;
            f.alpha[i][j] = alpha[i][j];
        }
    const std::vector<long double> g = {45990.139114282L / RT, 44921.764904778L / RT, 45954.056079192L / RT};
    const std::vector<long double> x = testing::lowestTernaryMinimum(f, g);
    // The case's own check, by other ways: n = (0.4935840, 0.1510592, 0.4603098).
    ASSERT_NEAR(double(x[1]) * total, 0.1510592, 1e-6);
    for (int method : {1, 2}) {
        GLGEWBER_STATE s = nrtlRun({{double(g[0]), 0.0}, {double(g[1]), total}, {double(g[2]), 0.0}},
                                   {{-1, 1, 0}, {0, -1, 1}}, T, f, method);
        ASSERT_EQ(solveNrtl(s), 0) << "method " << method;
        for (int i = 1; i <= 3; ++i)
            EXPECT_NEAR(s.sol.RN.asDouble(i) / total, double(x[std::size_t(i - 1)]), 1e-7)
                << "method " << method << ", component " << i;
    }
}

// The liquid of water = butanol beside ethanol (water_butanol_ethanol.hpp): G along the extent
// has a minimum where G curves far less than the ideal solution's; the Newton iteration on the
// ideal solution's curvature crept towards it and ran out of steps. Every run ends at the lowest
// minimum, by either method.
TEST(LowestMinimumOfALiquid, WaterButanolBesideEthanolByUnifacEndsAtTheLowestMinimum) {
    // The case's own checks, by other ways.
    ASSERT_NEAR(lowestExtent(kWaterButanolEthanol[0]), -2.155506, 2e-6);
    ASSERT_NEAR(lowestExtent(kWaterButanolEthanol[1]), -1.919074, 2e-6);
    for (const WaterButanolEthanol& c : kWaterButanolEthanol) {
        thermo::UNIF_PAR unif;
        std::string msg(80, ' ');
        ASSERT_EQ(thermo::MATRIX(vestral::test::binPath(c.igl == 6 ? "MODUNIF4B.PAR" : "OUNIF1.PAR"), msg, unif), 0);
        const double xi = lowestExtent(c);
        for (int method : {1, 2}) {
            const std::string where = std::string(c.name) + ", method " + std::to_string(method);
            GLGEWBER_STATE s = testing::makeRun(2, {{0.0, c.nW}, {c.gB / (kGasConstant * c.T), c.nB}, {0.0, c.nE}},
                                                {{-1, 1, 0}}, c.T, kStandardPressure, method);
            s.inp.IGL = c.igl;
            ASSERT_EQ(testing::solveUnifac(s, {thermo::test::kWater, kButanol, thermo::test::kEthanol}, unif, c.igl), 0)
                << where;
            EXPECT_NEAR(s.sol.XI(1), xi, 1e-6) << where;
        }
    }
}

// The extent derivatives of ln gamma that the Newton iteration takes for a UNIFAC liquid, which
// gives none of its own, against the textbook UNIFAC's along the same reaction (central
// differences of step 1e-5 in the extents): water = butanol, and butanol = ethanol, in the
// liquid of the first case at a composition where G curves little.
TEST(LowestMinimumOfALiquid, UnifacLiquidTakesTheExtentDerivativesOfItsActivityCoefficients) {
    const WaterButanolEthanol& c = kWaterButanolEthanol[0];
    thermo::UNIF_PAR unif;
    std::string msg(80, ' ');
    ASSERT_EQ(thermo::MATRIX(vestral::test::binPath("MODUNIF4B.PAR"), msg, unif), 0);
    const std::vector<thermo::test::Comp> comps = {thermo::test::kWater, kButanol, thermo::test::kEthanol};
    thermo::ModelAreas areas = testing::unifacAreas(comps, unif);
    ThermoModels models(areas, {0, {}, 6});
    thermo::KOEF koef{};
    ASSERT_EQ(models.setTemperature(3, koef, c.T), 0);
    const double n[3] = {3.452172, 1.300761, 0.4914802}, total = n[0] + n[1] + n[2];
    CompArray x;
    for (int i = 1; i <= 3; ++i) x(i) = n[i - 1] / total;
    CompMatrix RNY, D;
    RNY(1, 1) = -1.0, RNY(2, 1) = 1.0;
    RNY(2, 2) = -1.0, RNY(3, 2) = 1.0;
    ASSERT_EQ(models.activityDerivXi(3, 2, RNY, c.T, x, total, D), 0);
    for (int j = 1; j <= 2; ++j) {
        auto lnGamma = [&](double xi) {
            std::vector<double> m(n, n + 3);
            for (std::size_t i = 0; i < 3; ++i) m[i] += RNY(int(i) + 1, j) * xi;
            const double sum = m[0] + m[1] + m[2];
            std::vector<double> y;
            for (double v : m) y.push_back(v / sum);
            std::vector<double> g = thermo::test::textbookGamma(true, comps, y, c.T);
            for (double& v : g) v = std::log(v);
            return g;
        };
        const double h = 1e-5;
        const std::vector<double> up = lnGamma(h), down = lnGamma(-h);
        for (int i = 1; i <= 3; ++i) {
            const double expected = (up[std::size_t(i - 1)] - down[std::size_t(i - 1)]) / (2.0 * h);
            EXPECT_NEAR(D(i, j), expected, 1e-6 * (1.0 + std::fabs(expected))) << "reaction " << j << ", " << i;
        }
    }
}

// The tangent-plane distance of the NRTL liquid x, tpd(w) = sum w_i (ln w_i gamma_i(w) - ln x_i
// gamma_i(x)), lowest over a grid of 400 steps each way of the triangle, then Newton's method
// on the two exchange conditions from there; in long double.
struct Tangent {
    long double tpd;
    std::vector<long double> w;
};
Tangent lowestTangentDistance(const NrtlFormula& f, const std::vector<long double>& x) {
    const std::vector<long double> mu = f.mu(x);
    auto tpd = [&](long double b, long double c) {
        const std::vector<long double> w = {1.0L - b - c, b, c}, m = f.mu(w);
        long double d = 0.0L;
        for (std::size_t i = 0; i < 3; ++i) d += w[i] * (m[i] - mu[i]);
        return d;
    };
    long double b = 0.0L, c = 0.0L, lowest = HUGE_VALL;
    constexpr int M = 400;
    for (int i = 1; i < M; ++i)
        for (int j = 1; i + j < M; ++j)
            if (const long double d = tpd(i / (long double)M, j / (long double)M); d < lowest) {
                lowest = d;
                b = i / (long double)M;
                c = j / (long double)M;
            }
    // Stationary: mu_B(w) - mu_B(x) = mu_A(w) - mu_A(x), the same for C.
    auto F = [&](long double u, long double v) {
        const std::vector<long double> m = f.mu({1.0L - u - v, u, v});
        return std::vector<long double>{m[1] - mu[1] - m[0] + mu[0], m[2] - mu[2] - m[0] + mu[0]};
    };
    testing::newtonInTriangle(F, b, c, 40);
    return {tpd(b, c), {1.0L - b - c, b, c}};
}

// The liquid of the vapour-liquid case vle-unstable-liquid: A = B in an NRTL liquid beside C,
// which mixes with neither (336.8808 K, the pair parameters in J/mol over RT, alpha 0.2172211),
// at x = (0.0043, 0.0015, 0.9942): a liquid rich in A and B lies below its tangent plane by
// 0.089, and the test finds it. With C's pairs at a hundredth (C mixes with both) no liquid does.
TEST(LiquidSplit, TheTangentPlaneTestFindsTheLiquidBelowIt) {
    constexpr double T = 336.8808;
    const long double RT = kGasConstant * T;
    auto nrtl = [&](long double share) {
        NrtlFormula f = NrtlFormula::pairs(3, 3, 0.0L, 0.2172211L);
        const long double tau[3][3] = {{0.0L, -609.3672L, share * 10565.69L},
                                       {417.1935L, 0.0L, share * 9945.442L},
                                       {share * 10016.24L, share * 10880.31L, 0.0L}};
        for (std::size_t i = 0; i < 3; ++i)
            for (std::size_t j = 0; j < 3; ++j) f.tau[i][j] = tau[i][j] / RT;
        return f;
    };
    const std::vector<long double> x = {0.0043L, 0.0015L, 0.9942L};
    for (long double share : {1.0L, 0.01L}) {
        const NrtlFormula f = nrtl(share);
        const Tangent expected = lowestTangentDistance(f, x);
        GLGEWBER_STATE s = nrtlRun({{0.0, 1.0}, {0.0, 1.0}, {0.0, 1.0}}, {{-1, 1, 0}}, T, f, 1);
        thermo::ModelAreas areas;
        areas.ww = s.ww;
        ThermoModels models(areas, {0, {}, 2});
        ASSERT_EQ(models.setTemperature(3, s.bank.KOEF, T), 0);
        CompArray xs;
        for (int i = 1; i <= 3; ++i) xs(i) = double(x[std::size_t(i - 1)]);
        LiquidSplitTrial found;
        const bool splits = liquidMaySplit(models, 3, T, xs, found);
        if (share == 1.0L) {
            ASSERT_LT(expected.tpd, -0.08L);
            ASSERT_TRUE(splits);
            EXPECT_NEAR(found.tpd, double(expected.tpd), 1e-8);
            for (int i = 1; i <= 3; ++i) EXPECT_NEAR(found.w(i), double(expected.w[std::size_t(i - 1)]), 1e-6) << i;
        } else {
            ASSERT_GT(expected.tpd, -1e-9L);
            EXPECT_FALSE(splits);
        }
    }
}

} // namespace
} // namespace vestral::eqsolv
