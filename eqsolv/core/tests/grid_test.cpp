// Steam reforming of methane over a grid of temperature, pressure and feed:
//   CH4 + H2O = CO + 3 H2,   CO + H2O = CO2 + H2   (ideal gas).
// Standard data at 298.15 K (NIST-JANAF / CODATA key values), used as constant dfH and S:
//   dfH / (kJ/mol): CH4 -74.87, H2O -241.83, CO -110.53, CO2 -393.51, H2 0
//   S / (J/(mol K)): CH4 186.25, H2O 188.84, CO 197.66, CO2 213.79, H2 130.68
// g_i/RT = (dfH_i - T S_i)/RT; the element entropies cancel in every reaction.
// Converged solutions are checked against the mass-action law evaluated here from the amounts.

#include "fixtures.hpp"

#include <gtest/gtest.h>

#include <iostream>
#include <sstream>
#include <vector>

namespace vestral::eqsolv {
namespace {

using testing::Species;

constexpr double kDfH[5] = {-74.87, -241.83, -110.53, -393.51, 0.0};
constexpr double kS[5] = {186.25, 188.84, 197.66, 213.79, 130.68};
constexpr double kNu[2][5] = {{-1, -1, 1, 0, 3}, {0, -1, -1, 1, 1}};
constexpr double kElem[3][5] = {{1, 0, 1, 1, 0}, {4, 2, 0, 0, 2}, {0, 1, 1, 2, 0}}; // C, H, O

GLGEWBER_STATE reforming(double T, double P, double steam, int method) {
    std::vector<Species> sp;
    const double feed[5] = {1.0, steam, 0.0, 0.0, 0.0};
    for (int i = 0; i < 5; ++i)
        sp.push_back({(kDfH[i] * 1000.0 - T * kS[i]) / (kGasConstant * T), feed[i] < 1e-11 ? 1e-10 : feed[i], 1});
    return testing::makeRun(1, sp, {{kNu[0], kNu[0] + 5}, {kNu[1], kNu[1] + 5}}, T, P, method);
}

// Largest violation of the mass-action law, from the amounts alone.
double massActionError(const GLGEWBER_STATE& s) {
    double n = 0.0;
    for (int i = 1; i <= 5; ++i) n += s.sol.RN.asDouble(i);
    double worst = 0.0;
    for (int j = 0; j < 2; ++j) {
        double f = 0.0, dnu = 0.0;
        for (int i = 0; i < 5; ++i) {
            const double g = (kDfH[i] * 1000.0 - s.inp.T * kS[i]) / (kGasConstant * s.inp.T);
            f += kNu[j][i] * (g + std::log(s.sol.RN.asDouble(i + 1) / n));
            dnu += kNu[j][i];
        }
        f += dnu * std::log(s.inp.P / kStandardPressure);
        worst = std::max(worst, std::fabs(f));
    }
    return worst;
}

// A reported success must be an equilibrium with closed element balances.
void expectEquilibrium(const GLGEWBER_STATE& s, double lawTol) {
    EXPECT_LT(massActionError(s), lawTol) << s.inp.T << " " << s.inp.P << " " << s.inp.RN0(2);
    for (const auto& e : kElem) {
        double e0 = 0.0, e1 = 0.0;
        for (int i = 0; i < 5; ++i) {
            e0 += e[i] * s.inp.RN0(i + 1);
            e1 += e[i] * s.sol.RN.asDouble(i + 1);
        }
        EXPECT_NEAR(e1, e0, 1e-10 * e0);
    }
    EXPECT_GT(s.sol.DET_G, 0.0);
}

double smallestMoleFraction(const GLGEWBER_STATE& s) {
    double n = 0.0, least = 1.0;
    for (int i = 1; i <= 5; ++i) n += s.sol.RN.asDouble(i);
    for (int i = 1; i <= 5; ++i) least = std::min(least, s.sol.RN.asDouble(i) / n);
    return least;
}

struct GridCase {
    double T, P, steam;
};

std::vector<GridCase> grid() {
    std::vector<GridCase> g;
    for (double T = 600.0; T <= 1200.0; T += 100.0)
        for (double P : {50.0, 101.325, 500.0, 2000.0, 5000.0})
            for (double steam : {0.5, 1.0, 2.0, 3.0, 5.0, 8.0}) g.push_back({T, P, steam});
    return g;
}

// Newton converges on the whole grid.
TEST(ReformingGrid, NewtonConvergesEverywhere) {
    const auto cases = grid();
    ASSERT_EQ(cases.size(), 210u);
    int converged = 0;
    for (const GridCase& c : cases) {
        GLGEWBER_STATE s = reforming(c.T, c.P, c.steam, 1);
        const int irc = testing::solveLikeMain(s);
        EXPECT_EQ(irc, 0) << "T=" << c.T << " p=" << c.P << " H2O/CH4=" << c.steam;
        if (irc != 0) continue;
        ++converged;
        expectEquilibrium(s, 1e-8);
    }
    EXPECT_EQ(converged, 210);
}

// Naphtali moves the amounts down the projected gradient of G, each step bounded so that no
// amount falls by more than its size allows; a trace amount makes the steps tiny, and where one
// equilibrium mole fraction lies near 2e-5 or below (CO and H2 at 600 K from 500 kPa on, CH4 at
// 1200 K with much steam at low pressure) the 9999 passes of the method run out first: status 1,
// never a success. Every case without such a trace converges to Newton's equilibrium.
TEST(ReformingGrid, NaphtaliConvergesWhereNoTraceAmountSlowsIt) {
    int converged = 0, slow = 0;
    std::ostringstream unconverged;
    for (const GridCase& c : grid()) {
        GLGEWBER_STATE newton = reforming(c.T, c.P, c.steam, 1);
        ASSERT_EQ(testing::solveLikeMain(newton), 0);
        const double trace = smallestMoleFraction(newton);
        GLGEWBER_STATE s = reforming(c.T, c.P, c.steam, 2);
        const int irc = testing::solveLikeMain(s);
        if (irc != 0) {
            ++slow;
            unconverged << "  T=" << c.T << " p=" << c.P << " H2O/CH4=" << c.steam << " status " << irc
                        << " smallest y " << trace << "\n";
            EXPECT_EQ(irc, 1);
            EXPECT_LT(trace, 3e-5) << "T=" << c.T << " p=" << c.P << " H2O/CH4=" << c.steam;
            continue;
        }
        ++converged;
        expectEquilibrium(s, 2 * 3.2e-5);
        for (int i = 1; i <= 5; ++i)
            EXPECT_NEAR(s.sol.RN.asDouble(i), newton.sol.RN.asDouble(i), 1e-4 * std::max(newton.sol.RN.asDouble(i), 1e-3))
                << "T=" << c.T << " p=" << c.P << " H2O/CH4=" << c.steam << " n" << i;
    }
    EXPECT_GE(converged, 194);
    std::cout << "Naphtali: " << converged << " of 210 converged\n" << unconverged.str();
    ::testing::Test::RecordProperty("converged", converged);
}

} // namespace
} // namespace vestral::eqsolv
