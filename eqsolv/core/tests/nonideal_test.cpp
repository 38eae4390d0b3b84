// Equilibria in a Peng-Robinson gas through the property library's fugacity coefficients.
// Ammonia synthesis with steam reforming at 700 K and 20 MPa:
//   N2 + 3 H2 = 2 NH3,   CH4 + H2O = CO + 3 H2.
// Constants (substances.csv of the project's public data: Tc, pc, omega from the reference
// equations of state; dfH, S from NASA/CODATA): see kData below. g_i/RT = (dfH - T S)/RT.
// The solution is checked against the mass-action law with fugacity coefficients evaluated here.

#include "fixtures.hpp"

#include "eqsolv/core/thermo_models.hpp"

#include <thermo/kij.hpp>

#include <gtest/gtest.h>

#include <array>

namespace vestral::eqsolv {
namespace {

struct Data {
    double M, Tc, pc, rhoc, omega, dfH, S, n0;
};
// N2, H2, NH3, CH4, H2O, CO
constexpr Data kData[6] = {
    {28.014, 126.192, 3395.8, 313.306, 0.0372, 0.0, 191.609, 1.0},
    {2.016, 33.145, 1296.4, 31.264, -0.219, 0.0, 130.68, 3.0},
    {17.031, 405.56, 11363.4, 225.0, 0.256, -45940.0, 192.769, 0.0},
    {16.043, 190.564, 4599.2, 162.66, 0.01142, -74600.0, 186.37, 0.2},
    {18.015, 647.096, 22064.0, 322.0, 0.3443, -241826.0, 188.828, 0.5},
    {28.01, 132.86, 3494.0, 303.9, 0.0497, -110535.2, 197.659, 0.0},
};
constexpr double kNu[2][6] = {{-1, -3, 2, 0, 0, 0}, {0, 3, 0, -1, -1, 1}};
constexpr double kT = 700.0;
constexpr double kP = 20000.0;

GLGEWBER_STATE prRun(int method, int reactions = 2) {
    std::vector<testing::Species> sp;
    for (const Data& d : kData)
        sp.push_back({(d.dfH - kT * d.S) / (kGasConstant * kT), d.n0 < 1e-11 ? 1e-10 : d.n0, 1, d.M});
    std::vector<std::vector<double>> nu = {{kNu[0], kNu[0] + 6}, {kNu[1], kNu[1] + 6}};
    nu.resize(static_cast<std::size_t>(reactions));
    GLGEWBER_STATE s = testing::makeRun(1, sp, nu, kT, kP, method);
    s.inp.IGAS = 5;
    s.inp.Mi_Regel = {2, 1, 0, 0};
    for (int i = 1; i <= 6; ++i) testing::setCriticalData(s, i, kData[i - 1]);
    return s;
}

double massActionError(const GLGEWBER_STATE& s, const ThermoModels& m) {
    CompArray y;
    double n = 0.0;
    for (int i = 1; i <= 6; ++i) n += s.sol.RN.asDouble(i);
    for (int i = 1; i <= 6; ++i) y(i) = s.sol.RN.asDouble(i) / n;
    GasMixture gm;
    EXPECT_EQ(m.gasFugacity(6, kT, kP, y, gm), 0);
    double worst = 0.0;
    for (int j = 0; j < s.inp.NRR; ++j) {
        const double* nu = kNu[j];
        double f = 0.0, dnu = 0.0;
        for (int i = 0; i < 6; ++i) {
            const Data& d = kData[i];
            f += nu[i] * ((d.dfH - kT * d.S) / (kGasConstant * kT) + std::log(y(i + 1) * gm.PHI(i + 1)));
            dnu += nu[i];
        }
        worst = std::max(worst, std::fabs(f + dnu * std::log(kP / kStandardPressure)));
    }
    return worst;
}

TEST(PengRobinsonGas, BothMethodsMeetTheMassActionLawWithFugacityCoefficients) {
    // Both reactions by the Newton method; the gradient method gets the ammonia reaction alone,
    // since the reforming equilibrium lies at amounts of CO far below its step bounds.
    for (auto [method, reactions] : {std::pair{1, 2}, {1, 1}, {2, 1}}) {
        GLGEWBER_STATE ideal = prRun(1, reactions);
        ideal.inp.IGAS = 0;
        ASSERT_EQ(testing::solveLikeMain(ideal), 0);
        GLGEWBER_STATE s = prRun(method, reactions);
        ThermoModels m({5, s.inp.Mi_Regel, 0});
        ASSERT_EQ(m.setGasTemperature(6, s.bank.KOEF, s.ww, kT), 0);
        ASSERT_EQ(testing::solveLikeMain(s, m), 0) << method;
        EXPECT_EQ(s.sol.IRC_MODELL, 0);
        EXPECT_LT(massActionError(s, m), method == 1 ? 1e-8 : 2 * 3.2e-5) << method;
        EXPECT_LT(s.sol.PHIS_V(2), 1.1); // hydrogen
        EXPECT_GT(s.sol.PHIS_V(2), 1.0);
        EXPECT_LT(s.sol.PHIS_V(3), 1.0); // ammonia
        EXPECT_GT(s.sol.RN.asDouble(3), ideal.sol.RN.asDouble(3) + 1e-3); // more ammonia than in the ideal gas
        EXPECT_GT(s.sol.DET_G, 0.0);
    }
}

// The solver takes the composition derivatives as 0 where a model says it has none: those codes
// must give 0 (the model codes are left to their routines).
TEST(PengRobinsonGas, CompositionDerivativesAreZeroWhereTheModelSaysSo) {
    GLGEWBER_STATE s = prRun(1);
    CompArray z, w;
    for (int i = 1; i <= 6; ++i) z(i) = 1.0 / 6.0;
    w.fill(1.0);
    for (int igas : {-1, 0, 6}) {
        ThermoModels m({igas, s.inp.Mi_Regel, 0});
        ASSERT_EQ(m.setGasTemperature(6, s.bank.KOEF, s.ww, kT), 0);
        ASSERT_TRUE(m.gasDerivXiZero()) << igas;
        CompMatrix D1, D2;
        CompArray D3;
        D1.fill(7.0);
        double V = kGasConstant * kT / kP;
        m.gasFugacityDerivXi({2, s.inp.RNY, s.der.SUM_NY, s.der.SUM_NY_GES}, {6, kT, kP, 6.0, z, w, V},
                             {D1, D2, D3});
        for (int i = 1; i <= 6; ++i)
            for (int j = 1; j <= 2; ++j) EXPECT_EQ(D1(i, j), 0.0) << igas;
    }
    for (int igas = 1; igas <= 5; ++igas)
        EXPECT_FALSE(ThermoModels({igas, s.inp.Mi_Regel, 0}).gasDerivXiZero()) << igas;
    EXPECT_FALSE(ThermoModels({5, s.inp.Mi_Regel, 1}).activityDerivXiZero()); // Wilson
    EXPECT_TRUE(ThermoModels({5, s.inp.Mi_Regel, 0}).activityDerivXiZero());
    EXPECT_TRUE(idealModels().gasDerivXiZero());
    EXPECT_TRUE(idealModels().activityDerivXiZero());
}

// A = B in a Wilson liquid (two isomers with different molar volumes), parameters a12 = 1500 and
// a21 = 400 J/mol: the first and fourth values of the pair's parameter record.
constexpr double kWilsonV[2] = {90.0, 60.0}; // cm3/mol
constexpr double kWilsonA12 = 1500.0, kWilsonA21 = 400.0;

GLGEWBER_STATE wilsonRun(int method) {
    GLGEWBER_STATE s = testing::makeRun(2, {{0.0, 1.0}, {-0.4, 0.0}}, {{-1.0, 1.0}}, 330.0, 101.325, method);
    s.inp.IGL = 1;
    s.ww.PAR_R[0] = kWilsonV[0];
    s.ww.PAR_R[1] = kWilsonV[1];
    thermo::pairValue(s.ww, 1, 1, 2) = kWilsonA12;
    thermo::pairValue(s.ww, 4, 1, 2) = kWilsonA21;
    return s;
}

// ln gamma of the binary Wilson equation, Lambda12 = (v2/v1) exp(-a12/RT), Lambda21 = (v1/v2)
// exp(-a21/RT) (Wilson 1964).
std::array<double, 2> wilsonLnGamma(double x1, double T) {
    const double RT = 8.31451 * T, x2 = 1.0 - x1;
    const double L12 = kWilsonV[1] / kWilsonV[0] * std::exp(-kWilsonA12 / RT);
    const double L21 = kWilsonV[0] / kWilsonV[1] * std::exp(-kWilsonA21 / RT);
    const double d = L12 / (x1 + L12 * x2) - L21 / (x2 + L21 * x1);
    return {-std::log(x1 + L12 * x2) + x2 * d, -std::log(x2 + L21 * x1) - x1 * d};
}

// x_B gamma_B/(x_A gamma_A) = K, with the coefficients of the Wilson equation written out above.
TEST(WilsonLiquid, BothMethodsMeetTheMassActionLawWithActivityCoefficients) {
    for (int method : {1, 2}) {
        GLGEWBER_STATE s = wilsonRun(method);
        thermo::ModelAreas areas;
        areas.ww = s.ww;
        ThermoModels m(areas, {0, s.inp.Mi_Regel, 1});
        ASSERT_EQ(m.setTemperature(2, s.bank.KOEF, 330.0), 0);
        ASSERT_EQ(testing::solveLikeMain(s, m), 0) << method;
        EXPECT_EQ(s.sol.IRC_MODELL, 0);
        CompArray x, gamma;
        x(1) = s.sol.RN.asDouble(1) / (s.sol.RN.asDouble(1) + s.sol.RN.asDouble(2));
        x(2) = 1.0 - x(1);
        ASSERT_EQ(m.activity(2, 330.0, x, gamma), 0);
        const std::array<double, 2> lng = wilsonLnGamma(x(1), 330.0);
        EXPECT_NEAR(std::log(gamma(1)), lng[0], 1e-12);
        EXPECT_NEAR(std::log(gamma(2)), lng[1], 1e-12);
        EXPECT_GT(std::fabs(gamma(1) - 1.0), 1e-3); // a non-ideal liquid
        const double f = -0.4 + std::log(x(2)) + lng[1] - std::log(x(1)) - lng[0];
        EXPECT_LT(std::fabs(f), method == 1 ? 1e-8 : 3.2e-5) << method;
        EXPECT_GT(s.sol.DET_G, 0.0);
        EXPECT_FALSE(s.sol.TRACE_DIAG.has_value()); // no trace: the run's own reactions
    }
}

// Enthalpy of the homogeneous Wilson liquid: h_i/RT = h0_i/RT - T d ln gamma_i/dT, by either
// method (the excess enthalpy of the solution), with the derivative of the equation written out
// above by central differences.
TEST(WilsonLiquid, BothMethodsGiveTheEnthalpyWithTheExcessTerm) {
    const double T = 330.0, H0[2] = {-3.0, -3.5};
    for (int method : {1, 2}) {
        GLGEWBER_STATE s = wilsonRun(method);
        s.inp.H0_L(1) = H0[0];
        s.inp.H0_L(2) = H0[1];
        thermo::ModelAreas areas;
        areas.ww = s.ww;
        ThermoModels m(areas, {0, s.inp.Mi_Regel, 1});
        ASSERT_EQ(m.setTemperature(2, s.bank.KOEF, T), 0);
        ASSERT_EQ(testing::solveLikeMain(s, m), 0) << method;
        const double x1 = s.sol.RN.asDouble(1) / (s.sol.RN.asDouble(1) + s.sol.RN.asDouble(2)), dT = 1e-3;
        const std::array<double, 2> up = wilsonLnGamma(x1, T + dT), down = wilsonLnGamma(x1, T - dT);
        double h[2], H = 0.0;
        for (int i = 0; i < 2; ++i) {
            h[i] = H0[i] - T * (up[static_cast<std::size_t>(i)] - down[static_cast<std::size_t>(i)]) / (2.0 * dT);
            H += s.sol.RN.asDouble(i + 1) * h[i];
        }
        EXPECT_GT(std::fabs(H - s.sol.RN.asDouble(1) * H0[0] - s.sol.RN.asDouble(2) * H0[1]), 1e-3); // an excess enthalpy
        EXPECT_NEAR(s.sol.H_HOM_L, H, 1e-7) << method;
        EXPECT_NEAR(s.sol.DRH(1), h[1] - h[0], 1e-7) << method;
    }
}

} // namespace
} // namespace vestral::eqsolv
