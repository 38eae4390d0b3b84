// Where the Newton method stops: a condition that double precision cannot meet to 1e-8, and
// small total amounts.
// Standard data at 298.15 K (NIST-JANAF / CODATA key values), used as constant dfH and S:
//   dfH / (kJ/mol): CH4 -74.87, H2O -241.83, CO -110.53, CO2 -393.51, H2 0, CH3OH -201.0
//   S / (J/(mol K)): CH4 186.25, H2O 188.84, CO 197.66, CO2 213.79, H2 130.68, CH3OH 239.9

#include "fixtures.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace vestral::eqsolv {
namespace {

using testing::Species;

double gRT(double dfH, double S, double T) { return (dfH * 1000.0 - T * S) / (kGasConstant * T); }

// CO + 2 H2 = CH3OH from methanol in nitrogen (1 : 9): at 757 K and 8 kPa the methanol is
// decomposed to about 1e-9 of its feed, formed as n0 - xi, so its logarithm is known to 2e-7 at
// best and sum |F| stays above 1e-8 at every extent. The run converges at the extent that
// bisection finds for the mass-action law K = y_M / (y_CO y_H2^2) (p0/p)^2.
TEST(NewtonStop, MethanolDecomposedToTracesConverges) {
    const double T = 757.0, P = 8.0;
    const double gCO = gRT(-110.53, 197.66, T), gH2 = gRT(0.0, 130.68, T), gM = gRT(-201.0, 239.9, T);
    const double gN2 = gRT(0.0, 191.61, T);
    for (double feed : {1.0, 3.0, 10.0, 40.0}) {
        GLGEWBER_STATE s = testing::makeRun(
            1, {{gCO, 1e-10, 1}, {gH2, 1e-10, 1}, {gM, feed, 1}, {gN2, 9.0 * feed, 1}}, {{-1, -2, 1, 0}}, T, P, 1);
        ASSERT_EQ(testing::solveLikeMain(s), 0) << feed << " kmol, " << s.sol.IT_GGW << " iterations";
        // Independent root: ln K - ln(y_M / (y_CO y_H2^2)) + 2 ln(p/p0) over the decomposed extent.
        const double lnK = gCO + 2.0 * gH2 - gM;
        auto f = [&](double x) {
            const double nCO = 1e-10 + x, nH2 = 1e-10 + 2.0 * x, nM = feed - x, n = nCO + nH2 + nM + 9.0 * feed;
            return lnK - std::log(nM * n * n / (nCO * nH2 * nH2)) + 2.0 * std::log(P / kStandardPressure);
        };
        const double x = testing::bisect(f, 0.5 * feed, feed);
        const double nM = feed - x;
        EXPECT_LT(nM, 2e-9 * feed);
        EXPECT_NEAR(s.sol.RN.asDouble(3), nM, 1e-6 * nM) << feed;
        EXPECT_NEAR(s.sol.RN.asDouble(1), 1e-10 + x, 1e-12 * feed);
        // The residual that no extent brings below 1e-8: the root's neighbours differ by more.
        EXPECT_GT(std::fabs(f(std::nextafter(x, 0.0)) - f(x)), 4e-8);
    }
}

// Steam reforming, CH4 + H2O = CO + 3 H2 and CO + H2O = CO2 + H2, at 591 K and 1.83 MPa: the same
// feed mixture at 3e-3 kmol and at 1 kmol in total converges to the same mole fractions.
TEST(NewtonStop, SmallTotalFeedConvergesAsALargeOne) {
    const double T = 591.0, P = 1830.0;
    const double g[5] = {gRT(-74.87, 186.25, T), gRT(-241.83, 188.84, T), gRT(-110.53, 197.66, T),
                         gRT(-393.51, 213.79, T), gRT(0.0, 130.68, T)};
    const std::vector<std::vector<double>> nu = {{-1, -1, 1, 0, 3}, {0, -1, -1, 1, 1}};
    const std::vector<std::vector<double>> mixtures = {
        {1, 1, 0, 0, 0}, {1, 3, 0, 0, 0}, {1, 2, 0.1, 0.1, 0.5}, {0.2, 1, 0.3, 0.05, 0}, {0.5, 2, 0.01, 0.2, 1}};
    for (const auto& mix : mixtures) {
        double sum = 0.0;
        for (double m : mix) sum += m;
        std::vector<double> y[2];
        int k = 0;
        for (double total : {3e-3, 1.0}) {
            std::vector<Species> sp;
            for (int i = 0; i < 5; ++i) sp.push_back({g[i], mix[i] > 0.0 ? mix[i] * total / sum : 1e-10, 1});
            GLGEWBER_STATE s = testing::makeRun(1, sp, nu, T, P, 1);
            ASSERT_EQ(testing::solveLikeMain(s), 0) << "total " << total;
            double n = 0.0;
            for (int i = 1; i <= 5; ++i) n += s.sol.RN.asDouble(i);
            for (int i = 1; i <= 5; ++i) y[k].push_back(s.sol.RN.asDouble(i) / n);
            ++k;
        }
        // The absent components' floor of 1e-10 kmol weighs 333 times more in the small feed.
        for (int i = 0; i < 5; ++i) EXPECT_NEAR(y[0][i], y[1][i], 1e-7 * y[1][i] + 1e-7) << i;
    }
}

// The same reactions from methane, steam and hydrogen (3.8e-4, 3.7e-4, 2.2e-3 kmol; CO and CO2 at the
// run file's 1e-10 kmol) at 591 K and 1.83 MPa: methanation takes CO down to about 3e-14 kmol, below
// the 1e-11 kmol that counts in a 1 kmol feed, as it would reach about 1e-11 kmol in a feed 340 times
// larger. The small feed converges as that one: element balances closed and both mass-action laws
// K1 = y_CO y_H2^3 / (y_CH4 y_H2O) (p/p0)^2 and K2 = y_CO2 y_H2 / (y_CO y_H2O) met.
TEST(NewtonStop, SmallFeedReachesATraceBelowTheAbsoluteFloor) {
    const double T = 591.0, P = 1830.0;
    const double g[5] = {gRT(-74.87, 186.25, T), gRT(-241.83, 188.84, T), gRT(-110.53, 197.66, T),
                         gRT(-393.51, 213.79, T), gRT(0.0, 130.68, T)};
    const double n0[5] = {3.8e-4, 3.7e-4, 1e-10, 1e-10, 2.2e-3};
    std::vector<Species> sp;
    for (int i = 0; i < 5; ++i) sp.push_back({g[i], n0[i], 1});
    GLGEWBER_STATE s = testing::makeRun(1, sp, {{-1, -1, 1, 0, 3}, {0, -1, -1, 1, 1}}, T, P, 1);
    ASSERT_EQ(testing::solveLikeMain(s), 0);
    double n[5], total = 0.0;
    for (int i = 0; i < 5; ++i) total += n[i] = s.sol.RN.asDouble(i + 1);
    // C, H and O: CH4, H2O, CO, CO2, H2.
    const int atoms[3][5] = {{1, 0, 1, 1, 0}, {4, 2, 0, 0, 2}, {0, 1, 1, 2, 0}};
    for (const auto& a : atoms) {
        double b0 = 0.0, b = 0.0;
        for (int i = 0; i < 5; ++i) {
            b0 += a[i] * n0[i];
            b += a[i] * n[i];
        }
        EXPECT_NEAR(b, b0, 1e-12 * b0);
    }
    auto y = [&](int i) { return n[i] / total; };
    const double lnP = std::log(P / kStandardPressure);
    const double lnK1 = g[0] + g[1] - g[2] - 3.0 * g[4], lnK2 = g[2] + g[1] - g[3] - g[4];
    EXPECT_NEAR(std::log(y(2) * std::pow(y(4), 3) / (y(0) * y(1))) + 2.0 * lnP, lnK1, 1e-8);
    EXPECT_NEAR(std::log(y(3) * y(4) / (y(2) * y(1))), lnK2, 1e-8);
    EXPECT_LT(n[2], 1e-13);
    EXPECT_GT(n[2], 1e-15);
}

} // namespace
} // namespace vestral::eqsolv
