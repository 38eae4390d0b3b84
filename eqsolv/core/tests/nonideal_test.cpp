// Equilibria in a Peng-Robinson gas through the property library's fugacity coefficients.
// Ammonia synthesis with steam reforming at 700 K and 20 MPa:
//   N2 + 3 H2 = 2 NH3,   CH4 + H2O = CO + 3 H2.
// Constants (substances.csv of the project's public data: Tc, pc, omega from the reference
// equations of state; dfH, S from NASA/CODATA): see kData below. g_i/RT = (dfH - T S)/RT.
// The solution is checked against the mass-action law with fugacity coefficients evaluated here.

#include "fixtures.hpp"
#include "peng_robinson_formula.hpp"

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

// Generated Peng-Robinson gases, every component above its critical temperature and k_ij = 0, so
// that the cubic has one root at every composition and the least G over the reachable amounts is
// an equilibrium inside them. In each, species react away to traces (111 kmol of the first one to
// 3e-14 in the first run) or below the range of a double (to 1e-4407 in the second); the last is
// at 8.2 MPa, 1.008 times its highest critical temperature. The Newton steps stalled among the
// traces and every run ended without a result. Each species: feed (a zero feed stands in as 1e-10
// kmol), g0 at the run's p (kJ/kmol), Tc (K), pc (kPa), omega and its formula; each reaction's
// coefficients. The result is held to every law with the fugacity coefficients of the equation
// written out, and to every element balance.
struct GeneratedSpecies {
    double n0, g0, Tc, pc, omega;
    std::vector<int> atoms;
};
struct GeneratedGas {
    double T, P;
    int method;
    std::vector<GeneratedSpecies> species;
    std::vector<std::vector<double>> nu;
};

TEST(PengRobinsonGas, AMajorThatReactsAwayReachesTheEquilibriumOfItsElements) {
    const std::vector<GeneratedGas> runs = {
        {851.0, 1763.522, 1,
         {{111.2202, 37539.555, 609.700806, 5610.83203, 0.205575868, {2, 0}},
          {0.0004903165, -101637.786, 239.623779, 4375.99414, 0.452215761, {3, 1}},
          {0.01290446, 146924.039, 276.11908, 3491.58398, 0.0793810114, {1, 2}},
          {3.467304e-06, 164523.062, 509.05954, 7831.96045, 0.323018849, {2, 3}},
          {0.001331893, 34386.962, 607.083618, 7889.24902, 0.099217236, {1, 1}},
          {2.482223e-05, -110358.044, 598.209229, 3710.58423, 0.114267893, {1, 0}},
          {0.0, 111409.498, 296.618134, 6039.0249, 0.143979654, {3, 2}}},
         {{5, -4, 2, 0, 0, 0, 0}, {7, -6, 0, 2, 0, 0, 0}, {1, -1, 0, 0, 1, 0, 0}, {-1, 0, 0, 0, 0, 2, 0},
          {3, -4, 0, 0, 0, 0, 2}}},
        {1028.0, 4.319853, 1,
         {{0.03235427, 349028.398, 332.827148, 5309.44922, 0.3394669, {0, 2, 3, 0}},
          {0.0, -101196.162, 572.981934, 6137.08252, 0.0576072186, {2, 3, 0, 2}},
          {0.0, -201504.738, 358.364227, 2211.8562, 0.222128391, {2, 3, 1, 0}},
          {5.118133, -800123.778, 491.962372, 3369.74121, 0.36638096, {1, 3, 2, 3}},
          {106.4411, 458663.558, 433.042114, 7024.83154, 0.0367679559, {3, 2, 2, 2}},
          {1.336905e-06, -579092.303, 637.488708, 6848.12842, 0.222193271, {3, 0, 1, 0}},
          {1.140276e-05, 384200.918, 645.816406, 4527.71289, 0.366754204, {2, 2, 0, 1}}},
         {{13, 19, -15, -14, 2, 0, 0}, {51, 75, -59, -50, 0, 6, 0}, {9, 9, -11, -8, 0, 0, 6}}},
        {706.0, 187.6447, 2,
         {{0.0, 38363.802, 178.472183, 6214.54346, 0.365150809, {1, 0, 0, 2}},
          {0.1351315, -133928.578, 213.893539, 5563.32666, 0.127874121, {1, 3, 3, 2}},
          {0.0, -60649.646, 603.405579, 2228.19434, 0.0720790401, {2, 2, 0, 1}},
          {0.8677514, 1467.774, 546.561279, 2815.54077, 0.0809504837, {0, 3, 1, 0}},
          {0.002246516, 71742.424, 244.920975, 3272.74414, 0.131102115, {1, 0, 3, 3}},
          {7.145811e-05, -129833.937, 639.674255, 6662.03418, 0.0271895025, {0, 1, 1, 0}}},
         {{-5, -25, 6, 21, 18, 0}, {1, -1, 0, 0, 0, 3}}},
        {648.0, 8172.369, 2,
         {{5107.557, -129438.675, 525.396484, 6509.21338, 0.125026673, {0, 1, 1, 0}},
          {0.0, 66134.206, 594.500061, 7808.58691, 0.372341782, {0, 0, 1, 3}},
          {0.0, -119366.372, 642.750793, 5086.25049, 0.27948302, {1, 0, 1, 1}},
          {0.5213631, 161054.575, 637.269897, 6779.1665, 0.469205976, {3, 2, 3, 2}},
          {0.2187994, -92040.170, 528.58374, 5393.65771, 0.33483842, {3, 0, 3, 2}},
          {76.02249, 148481.591, 152.775848, 4719.21729, 0.487004787, {3, 3, 3, 2}},
          {0.0, -12031.487, 336.624115, 3079.8938, 0.155388325, {1, 0, 3, 1}},
          {0.0, -29336.938, 485.577911, 2832.7793, 0.380949259, {2, 0, 0, 1}}},
         {{-2, 2, -18, 1, 5, 0, 0, 0}, {1, -1, 9, -8, 0, 5, 0, 0}, {-12, 2, -23, 6, 0, 0, 5, 0},
          {2, 0, 1, -1, 0, 0, 0, 1}}},
    };
    for (std::size_t row = 0; row < runs.size(); ++row) {
        const GeneratedGas& run = runs[row];
        const double RT = kGasConstant * run.T;
        const int K = static_cast<int>(run.species.size());
        std::vector<testing::Species> sp;
        testing::PengRobinsonFormula f;
        f.T = run.T;
        f.p = run.P;
        for (const GeneratedSpecies& g : run.species) {
            sp.push_back({g.g0 / RT - std::log(run.P / kStandardPressure), g.n0 > 0.0 ? g.n0 : 1e-10, 1, 10.0});
            f.c.push_back({g.Tc, g.pc, g.omega});
        }
        GLGEWBER_STATE s = testing::makeRun(1, sp, run.nu, run.T, run.P, run.method);
        s.inp.IGAS = 5;
        s.inp.Mi_Regel = {2, 1, 0, 0};
        for (int i = 1; i <= K; ++i) {
            const GeneratedSpecies& g = run.species[static_cast<std::size_t>(i - 1)];
            testing::setCriticalData(s, i, testing::GasData{10.0, g.Tc, g.pc, 300.0, g.omega});
        }
        ThermoModels m({5, s.inp.Mi_Regel, 0});
        ASSERT_EQ(m.setGasTemperature(K, s.bank.KOEF, s.ww, run.T), 0);
        const int status = testing::solveLikeMain(s, m);
        EXPECT_EQ(status, 0) << row;
        if (status != 0) continue;
        // ln y_i from the amounts in their logarithms, which reach below the range of a double.
        std::vector<long double> lnN, y;
        long double top = -HUGE_VALL, sum = 0.0L;
        for (int i = 1; i <= K; ++i) {
            lnN.push_back(s.sol.RN.lnAmount(i));
            top = std::max(top, lnN.back());
        }
        for (long double v : lnN) sum += std::exp(v - top);
        const long double lnTotal = top + std::log(sum);
        for (long double v : lnN) y.push_back(std::exp(v - lnTotal));
        const testing::PengRobinsonFormula::Gas gas = f.at(y);
        ASSERT_EQ(gas.roots, 1) << row;
        for (const std::vector<double>& nu : run.nu) {
            long double law = 0.0L;
            for (std::size_t i = 0; i < nu.size(); ++i)
                law += nu[i] * (run.species[i].g0 / RT + lnN[i] - lnTotal + gas.lnPhi[i]);
            EXPECT_LT(std::fabs(static_cast<double>(law)), 1e-6) << row;
        }
        for (std::size_t e = 0; e < run.species[0].atoms.size(); ++e) {
            double change = 0.0, size = 0.0;
            for (int i = 1; i <= K; ++i) {
                const double a = run.species[static_cast<std::size_t>(i - 1)].atoms[e];
                change += a * (s.sol.RN.asDouble(i) - sp[static_cast<std::size_t>(i - 1)].n0);
                size += a * (s.sol.RN.asDouble(i) + sp[static_cast<std::size_t>(i - 1)].n0);
            }
            EXPECT_LT(std::fabs(change), 1e-9 * size) << row << " element " << e;
        }
    }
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
