// Combustion equilibria whose fuel and oxygen lie tens to hundreds of decades below the rest:
// each species meets its own mass-action law, and the stability determinant over the run's
// reactions agrees with an independent evaluation.
//
// Data: standard enthalpies of formation and entropies at 298.15 K (NIST-JANAF / CODATA key
// values), g/RT = (dfH - T S)/RT, held constant with T (the test checks the solver against the
// same data, not against tables at T).
//
// Independent determinant: the Cauchy-Binet sum of ideal_gas_determinant.hpp.

#include "fixtures.hpp"
#include "ideal_gas_determinant.hpp"

#include <common/constants.hpp>
#include <common/wide_real.hpp>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace vestral::eqsolv {
namespace {

using testing::Species;

struct Data {
    const char* name;
    double dfH; // kJ/mol
    double S;   // J/(mol K)
    double n0;  // kmol
};

struct Combustion {
    std::vector<Data> sp;
    std::vector<std::vector<double>> nu; // nu[j][i]
    double T;
};

GLGEWBER_STATE makeCombustion(const Combustion& c) {
    std::vector<Species> species;
    for (const Data& d : c.sp)
        species.push_back({(d.dfH * 1000.0 - c.T * d.S) / (kGasConstant * c.T), d.n0 < 1e-11 ? 1e-10 : d.n0});
    return testing::makeRun(1, species, c.nu, c.T, kStandardPressure, 1);
}

// Methane in air, CH4 + 2 O2 = CO2 + 2 H2O, CO2 = CO + 1/2 O2, H2O = H2 + 1/2 O2, at 298.15 K:
// methane near 1e-22 and oxygen near 1e-59 kmol.
Combustion methaneInAir() {
    return {{{"CH4", -74.87, 186.25, 1.0},
             {"O2", 0.0, 205.15, 2.0},
             {"N2", 0.0, 191.61, 7.52},
             {"CO2", -393.51, 213.79, 0.0},
             {"H2O", -241.83, 188.84, 0.0},
             {"CO", -110.53, 197.66, 0.0},
             {"H2", 0.0, 130.68, 0.0}},
            {{-1, -2, 0, 1, 2, 0, 0}, {0, 0.5, 0, -1, 0, 1, 0}, {0, 0.5, 0, 0, -1, 0, 1}},
            298.15};
}

// Propane in twice the air it burns in, C3H8 + 5 O2 = 3 CO2 + 4 H2O, CO2 = CO + 1/2 O2: at 400 K
// propane near 1e-276 kmol (the determinant beyond the range of a double), at 298.15 K near
// 1e-370, below the range of a double.
Combustion propaneInAir(double T) {
    return {{{"C3H8", -104.7, 270.3, 1.0},
             {"O2", 0.0, 205.15, 10.0},
             {"N2", 0.0, 191.61, 37.6},
             {"CO2", -393.51, 213.79, 0.0},
             {"H2O", -241.83, 188.84, 0.0},
             {"CO", -110.53, 197.66, 0.0}},
            {{-1, -5, 0, 3, 4, 0}, {0, 0.5, 0, -1, 0, 1}},
            T};
}

// log10 of det H by the Cauchy-Binet formula for the reactions nu[j][i] at the amounts n.
long double log10CauchyBinet(const std::vector<std::vector<double>>& nu, const std::vector<long double>& n) {
    std::vector<long double> log10n;
    for (long double v : n) log10n.push_back(std::log10(v));
    const testing::GasDeterminant d = testing::cauchyBinet(nu, log10n);
    EXPECT_TRUE(d.positive);
    return d.log10;
}

// Largest |sum_i nu_ij (g_i + ln(n_i / nF))| over the reactions, at 101.325 kPa.
double largestCondition(const GLGEWBER_STATE& s, const std::vector<long double>& lnN) {
    const RunInput& p = s.inp;
    long double nF = 0.0L;
    for (int i = 1; i <= p.KOMP_ZAHL; ++i) nF += std::exp(lnN[static_cast<std::size_t>(i - 1)]);
    double worst = 0.0;
    for (int j = 1; j <= p.NRR; ++j) {
        long double f = 0.0L;
        for (int i = 1; i <= p.KOMP_ZAHL; ++i)
            f += p.RNY(i, j) * (p.G0_iG(i) + lnN[static_cast<std::size_t>(i - 1)] - std::log(nF));
        worst = std::max(worst, static_cast<double>(std::fabs(f)));
    }
    return worst;
}

TEST(TraceBasis, EachSpeciesMeetsItsOwnLawAndTheDeterminantIsTheIndependentOne) {
    const std::vector<Combustion> cases = {methaneInAir(), propaneInAir(400.0)};
    for (const Combustion& c : cases) {
        const std::string where = std::string(c.sp[0].name) + " at " + std::to_string(c.T) + " K";
        GLGEWBER_STATE s = makeCombustion(c);
        ASSERT_EQ(testing::solveLikeMain(s), 0) << where;
        std::vector<long double> n, lnN;
        for (int i = 1; i <= s.inp.KOMP_ZAHL; ++i) {
            ASSERT_GT(s.sol.RN.asDouble(i), 0.0) << where << " species " << i;
            n.push_back(s.sol.RN.asDouble(i));
            lnN.push_back(std::log(static_cast<long double>(s.sol.RN.asDouble(i))));
        }
        EXPECT_LT(n[0], 1e-20L) << where << ": the fuel is a trace";
        EXPECT_LE(largestCondition(s, lnN), 1e-6) << where;
        const long double expected = log10CauchyBinet(c.nu, n);
        const WideReal det = s.sol.DET_G_HOM_V;
        ASSERT_TRUE(det.isFinite()) << where;
        ASSERT_GT(det.significand(), 0.0) << where;
        EXPECT_NEAR(det.log10Magnitude(), static_cast<double>(expected), 1e-6) << where;
        if (std::fabs(expected) < 300.0L) {
            EXPECT_NEAR(s.sol.DET_G, std::pow(10.0, static_cast<double>(expected)), 1e-6 * s.sol.DET_G) << where;
        }
    }
}

// Below the range of a double: propane at 298.15 K. The equilibrium is found, with propane held at
// an amount that changes no other amount by more than 1e-10 kmol: every other law is met and the
// amounts balance.
TEST(TraceBasis, SpeciesBelowTheRangeOfADoubleIsHeldWithoutChangingTheOthers) {
    const Combustion c = propaneInAir(298.15);
    GLGEWBER_STATE s = makeCombustion(c);
    ASSERT_EQ(testing::solveLikeMain(s), 0);
    const double propane = s.sol.RN.evaluated(1);
    EXPECT_GT(propane, 0.0);
    EXPECT_LT(propane, 1e-250);
    // Carbon, hydrogen, oxygen and nitrogen as fed (C3H8 1, O2 10, N2 37.6 kmol; products at the
    // floor of 1e-10 kmol).
    const double C = 3 * s.sol.RN.asDouble(1) + s.sol.RN.asDouble(4) + s.sol.RN.asDouble(6);
    const double H = 8 * s.sol.RN.asDouble(1) + 2 * s.sol.RN.asDouble(5);
    const double O = 2 * s.sol.RN.asDouble(2) + 2 * s.sol.RN.asDouble(4) + s.sol.RN.asDouble(5) + s.sol.RN.asDouble(6);
    EXPECT_NEAR(C, 3.0 + 2e-10, 1e-10);
    EXPECT_NEAR(H, 8.0 + 2e-10, 1e-10);
    EXPECT_NEAR(O, 20.0 + 4e-10, 1e-10);
    // CO2 = CO + 1/2 O2 holds on its own.
    long double nF = 0.0L;
    for (int i = 1; i <= 6; ++i) nF += s.sol.RN.asDouble(i);
    const long double f2 = s.inp.G0_iG(6) + 0.5L * s.inp.G0_iG(2) - s.inp.G0_iG(4) + std::log((long double)s.sol.RN.asDouble(6)) +
                           0.5L * std::log((long double)s.sol.RN.asDouble(2)) - std::log((long double)s.sol.RN.asDouble(4)) -
                           0.5L * std::log(nF);
    EXPECT_LE(std::fabs(static_cast<double>(f2)), 1e-6);
    // Propane's law puts it lower still than it is held.
    const long double f1 = 3 * s.inp.G0_iG(4) + 4 * s.inp.G0_iG(5) - s.inp.G0_iG(1) - 5 * s.inp.G0_iG(2) +
                           3 * std::log((long double)s.sol.RN.asDouble(4)) + 4 * std::log((long double)s.sol.RN.asDouble(5)) -
                           std::log((long double)propane) - 5 * std::log((long double)s.sol.RN.asDouble(2)) -
                           std::log(nF);
    EXPECT_LT(f1, 0.0L);
}

// Three reactions 2 A = B_j in an ideal gas at 298.15 K, 3 kmol of A fed: each B_j at g/RT -1
// (about 0.4 kmol) or, as a trace, at 50, 100 or 150 (near 1e-22, 1e-44, 1e-65 kmol); with 0 to
// 3 traces the determinant over the reactions is the Cauchy-Binet sum at the amounts reached.
// One reaction A = B with g_B/RT = 715 puts B at exp(-715), about 3e-311 kmol, below the range of
// a normal double: the determinant 1 + exp(715) (Sum nu = 0) from that law, beyond the range too.
TEST(TraceBasis, DeterminantAtZeroToThreeTracesAndBeyondTheRangeOfADouble) {
    const std::vector<std::vector<double>> nu3 = {{-2, 1, 0, 0}, {-2, 0, 1, 0}, {-2, 0, 0, 1}};
    const std::vector<double> traceG = {50.0, 100.0, 150.0};
    for (std::size_t traces = 0; traces <= 3; ++traces) {
        std::vector<testing::Species> species = {{0.0, 3.0}};
        for (std::size_t j = 0; j < 3; ++j) species.push_back({j < traces ? traceG[j] : -1.0, 0.0});
        GLGEWBER_STATE s = testing::makeRun(1, species, nu3, 298.15, kStandardPressure, 1);
        const std::string where = std::to_string(traces) + " traces";
        ASSERT_EQ(testing::solveLikeMain(s), 0) << where;
        std::vector<long double> n;
        for (int i = 1; i <= 4; ++i) n.push_back(s.sol.RN.asDouble(i));
        for (std::size_t j = 0; j < 3; ++j) {
            if (j < traces) EXPECT_LT(n[j + 1], 1e-20L) << where;
            else EXPECT_GT(n[j + 1], 0.1L) << where;
        }
        const WideReal det = s.sol.DET_G_HOM_V;
        ASSERT_GT(det.significand(), 0.0) << where;
        EXPECT_NEAR(det.log10Magnitude(), static_cast<double>(log10CauchyBinet(nu3, n)), 1e-9) << where;
    }
    GLGEWBER_STATE s = testing::makeRun(1, {{0.0, 1.0}, {715.0, 0.0}}, {{-1, 1}}, 298.15, kStandardPressure, 1);
    ASSERT_EQ(testing::solveLikeMain(s), 0);
    const WideReal det = s.sol.DET_G_HOM_V;
    ASSERT_GT(det.significand(), 0.0);
    EXPECT_NEAR(det.log10Magnitude(), static_cast<double>(std::log10(1.0L + std::exp(715.0L))), 1e-9);
}

// A + B = C and A + B + D = E in the ideal gas at p0, each reactant fed 1 kmol and K = a^-m (m
// reactants): the product takes up 1 kmol and every reactant ends as a trace of a, one reaction
// carrying two or three traces. By hand the curvature is m / a + 1 - (1 - m)^2 / (1 + m a), m / a
// to the last places; Cauchy-Binet at the amounts reached (each at its true size, also below the
// range of a double) gives the same.
TEST(TraceBasis, DeterminantWithSeveralTracesInOneReaction) {
    for (int m : {2, 3}) {
        for (double log10a : {-120.0, -250.0, -350.0}) {
            const std::string where = std::to_string(m) + " traces of 1e" + std::to_string(static_cast<int>(log10a));
            std::vector<testing::Species> species;
            std::vector<double> nu;
            for (int k = 0; k < m; ++k) {
                species.push_back({0.0, 1.0});
                nu.push_back(-1.0);
            }
            species.push_back({m * log10a * std::log(10.0), 0.0});
            nu.push_back(1.0);
            GLGEWBER_STATE s = testing::makeRun(1, species, {nu}, 1000.0, kStandardPressure, 1);
            ASSERT_EQ(testing::solveLikeMain(s), 0) << where;
            std::vector<long double> n;
            for (int i = 1; i <= m + 1; ++i) {
                const WideReal v = s.sol.RN.amount(i);
                n.push_back(std::pow(10.0L, static_cast<long double>(v.log10Magnitude())));
            }
            EXPECT_NEAR(static_cast<double>(std::log10(n[0])), log10a, 1e-9) << where;
            const WideReal det = s.sol.DET_G_HOM_V;
            ASSERT_GT(det.significand(), 0.0) << where;
            EXPECT_NEAR(det.log10Magnitude(), std::log10(static_cast<double>(m)) - log10a, 1e-9) << where;
            EXPECT_NEAR(det.log10Magnitude(), static_cast<double>(log10CauchyBinet({nu}, n)), 1e-9) << where;
        }
    }
}

// Small species in both of two reactions, whose terms 1 / n in both rows of the Jacobian cancel
// in the determinant: A = S + B and C = S + D at p0, A, B, C, D fed 0.7, 1.3, 2.9, 0.45 kmol, S at
// about a share r of the gas (g_S / RT = -ln r), by either method; and a gas whose step method
// ends on its own with C = 2 D + S + 2 T and 2 C = 2 A + 2 S + T (S near 7.5e-6 of 14.5 kmol).
// By hand, Cauchy-Binet over two reactions (s_j the sums of their coefficients):
// det = sum_(i<k) (nu_1i nu_2k - nu_1k nu_2i)^2 / (n_i n_k) - sum_i (nu_1i s_2 - s_1 nu_2i)^2 / (n_i nF),
// at the amounts reached.
TEST(TraceBasis, DeterminantWithASmallSpeciesInTwoReactions) {
    struct Gas {
        std::string name;
        std::vector<testing::Species> sp;
        std::vector<std::vector<double>> nu;
        double T, P;
        int method;
    };
    std::vector<Gas> gases;
    for (double log10r : {-9.0, -12.0, -13.0})
        for (int method : {1, 2})
            gases.push_back({"share 1e" + std::to_string(static_cast<int>(log10r)) + ", method " + std::to_string(method),
                             {{0.0, 0.7}, {-log10r * std::log(10.0), 0.0}, {0.0, 2.9}, {0.0, 0.45}, {0.0, 1.3}},
                             {{-1, 1, 0, 0, 1}, {0, 1, -1, 1, 0}},
                             1000.0,
                             kStandardPressure,
                             method});
    gases.push_back({"step method on its own",
                     {{-0.888730064, 0.0822837944},
                      {1.38683249, 1.20214665},
                      {1.52633553, 10.4499452},
                      {-0.271347228, 2.78790700},
                      {22.5072350, 0.0},
                      {12.0044157, 0.0}},
                     {{0, 0, -1, 2, 1, 2}, {2, 0, -2, 0, 2, 1}},
                     1981.21,
                     97.2461,
                     2});
    for (const Gas& g : gases) {
        GLGEWBER_STATE s = testing::makeRun(1, g.sp, g.nu, g.T, g.P, g.method);
        ASSERT_EQ(testing::solveLikeMain(s), 0) << g.name;
        const std::size_t K = g.sp.size();
        std::vector<long double> n(K);
        long double nF = 0.0L, s1 = 0.0L, s2 = 0.0L;
        for (std::size_t i = 0; i < K; ++i) {
            nF += n[i] = s.sol.RN.asDouble(static_cast<int>(i) + 1);
            s1 += g.nu[0][i];
            s2 += g.nu[1][i];
        }
        long double det = 0.0L;
        for (std::size_t i = 0; i < K; ++i) {
            for (std::size_t k = i + 1; k < K; ++k) {
                const long double minor = g.nu[0][i] * g.nu[1][k] - g.nu[0][k] * g.nu[1][i];
                det += minor * minor / (n[i] * n[k]);
            }
            const long double minor = g.nu[0][i] * s2 - s1 * g.nu[1][i];
            det -= minor * minor / (n[i] * nF);
        }
        const WideReal solved = s.sol.DET_G_HOM_V;
        ASSERT_GT(solved.significand(), 0.0) << g.name;
        EXPECT_NEAR(solved.log10Magnitude(), static_cast<double>(std::log10(det)), 1e-9) << g.name;
    }
}

// Two reactions that leave three traces, each in both: -3 B - C + D and -2 A - B - 3 C + E, and
// two others of the same form, in ideal gases at 1600-2100 K and 0.1-50 kPa with the reaction
// data of generated runs (g of D and E their Gibbs energies of reaction over R T). One trace falls
// far below the range of a double (1e-615 to 1e-932) and enters one recombined reaction alone, the
// other two (1e-271 to 1e-291) cannot all have one of their own: the determinant is the
// Cauchy-Binet sum at the amounts reached, positive.
TEST(TraceBasis, DeterminantWithMoreTracesThanReactions) {
    struct Gas {
        std::vector<std::vector<double>> nu;
        std::vector<double> n0, drg0;
        double T, P;
    };
    const Gas gases[] = {
        {{{0, -3, -1, 1, 0}, {-2, -1, -3, 0, 1}},
         {44.95594, 24.89936, 68.24104, 0.0, 0.0},
         {-36052932.115465, -74190567.381901},
         1614.771,
         0.6485338},
        {{{-1, -3, -2, 1, 0}, {-1, -1, 0, 0, 1}},
         {41.17899, 80.13522, 38.95623, 2.314997, 2.579174},
         {-94566384.183142, -49021820.296006},
         2107.546,
         0.1010799},
        {{{-1, -2, -3, 1, 0}, {0, -2, -2, 0, 1}},
         {2.56685, 6.832208, 9.399058, 0.0, 0.0},
         {-85458803.98847, -43083269.731306},
         2077.304,
         49.90932},
    };
    for (const Gas& g : gases) {
        const std::string where = "T " + std::to_string(g.T);
        const double RT = kGasConstant * g.T;
        std::vector<testing::Species> species;
        for (std::size_t i = 0; i < 5; ++i) species.push_back({i < 3 ? 0.0 : g.drg0[i - 3] / RT, g.n0[i]});
        GLGEWBER_STATE s = testing::makeRun(1, species, g.nu, g.T, g.P, 1);
        ASSERT_EQ(testing::solveLikeMain(s), 0) << where;
        std::vector<long double> log10n;
        int traces = 0;
        for (int i = 1; i <= 5; ++i) {
            log10n.push_back(static_cast<long double>(s.sol.RN.amount(i).log10Magnitude()));
            traces += log10n.back() < -250.0L;
        }
        EXPECT_LT(log10n[0], -600.0L) << where;
        EXPECT_EQ(traces, 3) << where;
        const testing::GasDeterminant expected = testing::cauchyBinet(g.nu, log10n);
        ASSERT_TRUE(expected.positive) << where;
        const WideReal det = s.sol.DET_G_HOM_V;
        EXPECT_GT(det.significand(), 0.0) << where;
        EXPECT_NEAR(det.log10Magnitude(), static_cast<double>(expected.log10), 1e-9) << where;
    }
}

} // namespace
} // namespace vestral::eqsolv
