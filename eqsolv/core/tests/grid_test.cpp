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
    for (int i = 1; i <= 5; ++i) n += s.sol.RN(i);
    double worst = 0.0;
    for (int j = 0; j < 2; ++j) {
        double f = 0.0, dnu = 0.0;
        for (int i = 0; i < 5; ++i) {
            const double g = (kDfH[i] * 1000.0 - s.inp.T * kS[i]) / (kGasConstant * s.inp.T);
            f += kNu[j][i] * (g + std::log(s.sol.RN(i + 1) / n));
            dnu += kNu[j][i];
        }
        f += dnu * std::log(s.inp.P / kStandardPressure);
        worst = std::max(worst, std::fabs(f));
    }
    return worst;
}

void runGrid(int method, double lawTol) {
    int cases = 0, converged = 0;
    std::ostringstream unconverged;
    for (double T = 600.0; T <= 1200.0; T += 100.0)
        for (double P : {50.0, 101.325, 500.0, 2000.0, 5000.0})
            for (double steam : {0.5, 1.0, 2.0, 3.0, 5.0, 8.0}) {
                ++cases;
                GLGEWBER_STATE s = reforming(T, P, steam, method);
                const int irc = testing::solveLikeMain(s);
                if (irc != 0) {
                    unconverged << "  T=" << T << " p=" << P << " H2O/CH4=" << steam << " status " << irc << "\n";
                    continue;
                }
                ++converged;
                // A reported success must be an equilibrium with closed balances.
                EXPECT_LT(massActionError(s), lawTol) << T << " " << P << " " << steam;
                for (const auto& e : kElem) {
                    double e0 = 0.0, e1 = 0.0;
                    for (int i = 0; i < 5; ++i) {
                        e0 += e[i] * s.inp.RN0(i + 1);
                        e1 += e[i] * s.sol.RN(i + 1);
                    }
                    EXPECT_NEAR(e1, e0, 1e-10 * e0);
                }
                EXPECT_GT(s.sol.DET_G, 0.0);
            }
    EXPECT_GE(cases, 200);
    std::cout << "method " << method << ": " << converged << " of " << cases << " converged\n";
    if (converged < cases) std::cout << "not converged:\n" << unconverged.str();
    ::testing::Test::RecordProperty("converged", converged);
}

TEST(ReformingGrid, Newton) { runGrid(1, 1e-8); }

TEST(ReformingGrid, Naphtali) { runGrid(2, 2 * 3.2e-5); }

} // namespace
} // namespace vestral::eqsolv
