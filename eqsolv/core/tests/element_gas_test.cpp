// Ideal gases built from elements with feeds of up to 3e7 kmol of an element, whose equilibrium
// leaves the fed element species as traces far below the total (1e-14 kmol beside 3e4 kmol and
// more). Each species is formed from the first E species (one per element, `base` atoms of it);
// the reactions are those formations. The expected amounts come from the element potentials of
// the minimum (Gordon and McBride, NASA RP-1311, ch. 2: ln n_i = ln n - g_i - ln(p/p0) +
// sum_e a_ie lambda_e with the balances held), solved in long double apart from the solver; the
// test checks besides them the element balances and every reaction's law in logarithms.

#include "fixtures.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace vestral::eqsolv {
namespace {

struct ElementGas {
    const char* name;
    double T, P;
    std::vector<std::vector<int>> atoms; // atoms[i][e]
    std::vector<double> g;               // g_i/RT at p0
    std::vector<double> n0;              // feed, kmol
    std::vector<double> n;               // independent equilibrium amounts, kmol
};

const std::vector<ElementGas> kElementGases = {
    {"one element, 2.8e7 kmol fed as its own species",
     3286.5307742050536,
     10090.98530073296,
     {{1}, {3}, {2}, {1}, {3}, {1}, {3}},
     {-21.305363036212754, -10.698364214983883, 14.144010541872319, -102.04251070992453, -17.599086580786704,
      -99.786375529045685, -102.83059243029274},
     {27994642.204555418, 1e-10, 1e-10, 1e-10, 1e-10, 1e-10, 0.09135626749879272},
     {2.18832288932989e-28, 1.02436332126943e-117, 3.82909294438867e-86, 25340146.5546441, 1.01718433714338e-114,
      2654495.92398014, 1.05431974254488e-77}},
    {"one element, 3e4 kmol fed, its own species at 1.7e-14 kmol",
     1765.0814904876399,
     31699.988151787267,
     {{1}, {1}, {2}, {1}, {2}, {1}},
     {-14.477672253578115, -56.47837119194741, -61.746129852202223, -52.017511168922468, -67.607642614689567,
      7.5660595686515961},
     {30453.907585658879, 1e-10, 1e-10, 24.144999492358664, 1e-10, 1e-10},
     {1.73111944246486e-14, 30129.9783107317, 5.35631949660548e-16, 348.074274420167, 1.88143458250326e-13,
      4.6222767351603e-24}},
    {"two elements, 3.9e6 kmol fed as a diatomic species",
     1786.5265482242023,
     653.01653740391657,
     {{2, 0}, {0, 1}, {2, 3}, {4, 2}, {2, 2}, {4, 0}, {4, 0}, {2, 3}},
     {-3.8645661477684428, -26.684059434370834, 11.370735787759486, -83.927087778995201, 29.092806738324271,
      -91.261323799731898, -97.552337464599361, -49.377142989056026},
     {3916346.0451180441, 2.4190963266231869, 1e-10, 0.014906118627557707, 2453.770863942816, 1e-10, 1e-10, 1e-10},
     {2.41434657446955e-14, 4909.99063645011, 4.18029969654312e-61, 4.079672430346e-27, 2.02428352804993e-55,
      3623.81997931346, 1955776.1029178, 1.00850013036703e-34}},
};

// Formation of species s from the base species: -atoms[s][e] / atoms[e][e] of base species e.
std::vector<std::vector<double>> formations(const ElementGas& c) {
    const std::size_t E = c.atoms[0].size(), N = c.g.size();
    std::vector<std::vector<double>> nu;
    for (std::size_t s = E; s < N; ++s) {
        std::vector<double> row(N, 0.0);
        row[s] = 1.0;
        for (std::size_t e = 0; e < E; ++e) row[e] = -static_cast<double>(c.atoms[s][e] / c.atoms[e][e]);
        nu.push_back(row);
    }
    return nu;
}

TEST(ElementBuiltGases, LargeElementFeedsReachTheMinimumWhereTheFedSpeciesEndAsTraces) {
    for (const ElementGas& c : kElementGases) {
        SCOPED_TRACE(c.name);
        const std::size_t N = c.g.size(), E = c.atoms[0].size();
        const auto nu = formations(c);
        std::vector<testing::Species> sp;
        for (std::size_t i = 0; i < N; ++i) sp.push_back({c.g[i], c.n0[i], 1});
        GLGEWBER_STATE s = testing::makeRun(1, sp, nu, c.T, c.P, 1);
        const int status = testing::solveLikeMain(s);
        EXPECT_EQ(status, 0);
        if (status != 0) continue;
        std::vector<double> n(N), lnN(N);
        double total = 0.0;
        for (std::size_t i = 0; i < N; ++i) {
            const int k = static_cast<int>(i) + 1;
            n[i] = s.sol.RN.asDouble(k);
            lnN[i] = s.sol.RN.lnAmount(k);
            total += n[i];
            EXPECT_NEAR(n[i] / c.n[i], 1.0, 1e-9) << "species " << k;
        }
        for (std::size_t e = 0; e < E; ++e) {
            double fed = 0.0, held = 0.0;
            for (std::size_t i = 0; i < N; ++i) {
                fed += c.atoms[i][e] * c.n0[i];
                held += c.atoms[i][e] * n[i];
            }
            EXPECT_NEAR(held / fed, 1.0, 1e-13) << "element " << e + 1;
        }
        const double lnP = std::log(c.P / kStandardPressure) - std::log(total);
        for (std::size_t j = 0; j < nu.size(); ++j) {
            double law = 0.0;
            for (std::size_t i = 0; i < N; ++i) law += nu[j][i] * (c.g[i] + lnN[i] + lnP);
            EXPECT_NEAR(law, 0.0, 1e-6) << "reaction " << j + 1;
        }
    }
}

// Two molecules A and B as the basis, C = A/3 + B (coefficient 0.333333) and D = A/2 + 3B/2, at
// 384.06 K and 8703.3 kPa from A 0.114, B 0.0501, D 425.4 kmol (C's zero feed the stand-in of 1e-10
// kmol). C lies 700 RT below the rest, so A and B go into C until B is a trace, and D falls apart
// to a trace beside them. The conserved quantity of A and B with D's coefficient
// 0.5 - 1.5 x 0.333333 = 5e-7, formed from terms of about 1, holds only to their rounding (1e-16
// of D's 425 kmol, 1e-13 of that quantity's carriers): a balance test held to the quantity's own
// carriers rejected every result and the run ended 1 by both methods. By hand: the basis atoms
// a = n_A + 0.333333 n_C + 0.5 n_D and b = n_B + n_C + 1.5 n_D are conserved; with B and D traces
// n_C = b and n_A = a - 0.333333 n_C, and each trace follows from its reaction's law.
TEST(MoleculeBasisGases, AQuantityWhoseCoefficientIsADifferenceOfLargerTermsHoldsToTheirRounding) {
    const double third = 0.333333, T = 384.0594779000819, P = 8703.3266456835372;
    const std::vector<double> g{-4.711233265886813, -2.2082834579748312, -702.6355271136199, 0.92686795554494061};
    const std::vector<double> n0{0.11427204370593583, 0.050112117021029433, 0.0, 425.35432275634332};
    const std::vector<std::vector<double>> nu{{-third, -1.0, 1.0, 0.0}, {-0.5, -1.5, 0.0, 1.0}};
    const double nC0 = 1e-10;
    const double a = n0[0] + third * nC0 + 0.5 * n0[3], b = n0[1] + nC0 + 1.5 * n0[3];
    const double nC = b, nA = a - third * nC;
    // mu_i / RT = g_i + ln n_i + ln(P / (p0 N)) of the majors; ln n of the traces from the laws.
    const double lnP = std::log(P / kStandardPressure) - std::log(nA + nC);
    const double muA = g[0] + std::log(nA) + lnP, muC = g[2] + std::log(nC) + lnP;
    const double lnB = muC - third * muA - g[1] - lnP;
    const double muB = g[1] + lnB + lnP;
    const double lnD = 0.5 * muA + 1.5 * muB - g[3] - lnP;
    for (int method : {1, 2}) {
        SCOPED_TRACE(method);
        std::vector<testing::Species> sp;
        for (std::size_t i = 0; i < 4; ++i) sp.push_back({g[i], n0[i], 1});
        GLGEWBER_STATE s = testing::makeRun(1, sp, nu, T, P, method);
        ASSERT_EQ(testing::solveLikeMain(s), 0);
        EXPECT_NEAR(s.sol.RN.asDouble(1) / nA, 1.0, 1e-11);
        EXPECT_NEAR(s.sol.RN.asDouble(3) / nC, 1.0, 1e-12);
        EXPECT_NEAR(s.sol.RN.lnAmount(2), lnB, 1e-9); // about -691
        EXPECT_NEAR(s.sol.RN.lnAmount(4), lnD, 1e-9); // about -1046
    }
}

} // namespace
} // namespace vestral::eqsolv
