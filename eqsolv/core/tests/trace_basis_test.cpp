// Combustion equilibria whose fuel and oxygen lie tens to hundreds of decades below the rest:
// each species meets its own mass-action law, and the stability determinant over the run's
// reactions agrees with an independent evaluation.
//
// Data: standard enthalpies of formation and entropies at 298.15 K (NIST-JANAF / CODATA key
// values), g/RT = (dfH - T S)/RT, held constant with T (the test checks the solver against the
// same data, not against tables at T).
//
// Independent determinant: for an ideal gas the Jacobian over the extents is
// H = sum_i nu_i nu_i^T / n_i - s s^T / nF (s the sums of the coefficients), that is M^T W M with
// the rows nu_i (weights 1/n_i) and s (weight -1/nF). By the Cauchy-Binet formula
// det H = sum over sets S of R rows of det(M_S)^2 prod_(k in S) w_k: a sum of products with no
// cancellation between nearly parallel rows, taken here in long double with the decimal
// exponents apart, so that it holds values beyond the range of a double too.

#include "fixtures.hpp"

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

// det of the R x R matrix of the rows `rows` of M, by Gaussian elimination with partial pivoting.
long double smallDet(const std::vector<std::vector<long double>>& M, const std::vector<int>& rows) {
    const std::size_t R = rows.size();
    std::vector<std::vector<long double>> a;
    for (int r : rows) a.push_back(M[static_cast<std::size_t>(r)]);
    long double det = 1.0L;
    for (std::size_t c = 0; c < R; ++c) {
        std::size_t piv = c;
        for (std::size_t r = c + 1; r < R; ++r)
            if (std::fabs(a[r][c]) > std::fabs(a[piv][c])) piv = r;
        if (a[piv][c] == 0.0L) return 0.0L;
        if (piv != c) {
            std::swap(a[piv], a[c]);
            det = -det;
        }
        det *= a[c][c];
        for (std::size_t r = c + 1; r < R; ++r) {
            const long double f = a[r][c] / a[c][c];
            for (std::size_t k = c; k < R; ++k) a[r][k] -= f * a[c][k];
        }
    }
    return det;
}

// log10 of det H by the Cauchy-Binet formula for the reactions nu[j][i] at the amounts n
// (positive terms and negative terms summed apart, each relative to the largest term).
long double log10CauchyBinet(const std::vector<std::vector<double>>& nu, const std::vector<long double>& n) {
    const std::size_t K = n.size(), R = nu.size();
    std::vector<std::vector<long double>> M(K + 1, std::vector<long double>(R));
    std::vector<long double> log10w(K + 1);
    std::vector<bool> negative(K + 1, false);
    long double nF = 0.0L;
    for (std::size_t i = 0; i < K; ++i) nF += n[i];
    for (std::size_t j = 0; j < R; ++j) {
        long double sum = 0.0L;
        for (std::size_t i = 0; i < K; ++i) {
            M[i][j] = nu[j][i];
            sum += nu[j][i];
        }
        M[K][j] = sum;
    }
    for (std::size_t i = 0; i < K; ++i) log10w[i] = -std::log10(n[i]);
    log10w[K] = -std::log10(nF);
    negative[K] = true;
    struct Term {
        long double log10, sign;
    };
    std::vector<Term> terms;
    std::vector<int> rows(R);
    for (std::size_t u = 0; u < R; ++u) rows[u] = static_cast<int>(u);
    for (;;) {
        const long double d = smallDet(M, rows);
        if (d != 0.0L) {
            long double l = 2.0L * std::log10(std::fabs(d));
            long double sign = 1.0L;
            for (int r : rows) {
                l += log10w[static_cast<std::size_t>(r)];
                if (negative[static_cast<std::size_t>(r)]) sign = -sign;
            }
            terms.push_back({l, sign});
        }
        int u = static_cast<int>(R) - 1;
        while (u >= 0 && rows[static_cast<std::size_t>(u)] == static_cast<int>(K + 1 - R) + u) --u;
        if (u < 0) break;
        ++rows[static_cast<std::size_t>(u)];
        for (std::size_t v = static_cast<std::size_t>(u) + 1; v < R; ++v) rows[v] = rows[v - 1] + 1;
    }
    long double top = -1e30L;
    for (const Term& t : terms) top = std::max(top, t.log10);
    long double sum = 0.0L;
    for (const Term& t : terms) sum += t.sign * std::pow(10.0L, t.log10 - top);
    EXPECT_GT(sum, 0.0L);
    return top + std::log10(sum);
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

} // namespace
} // namespace vestral::eqsolv
