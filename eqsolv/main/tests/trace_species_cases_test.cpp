// Run files whose equilibrium puts a fluid species below the smallest amount that counts
// (1e-11 kmol), one per kind of run: EQSOLV runs on each as a process and reports the
// equilibrium. The expected amounts come from an own solve of each run file at 80 digits: element
// potentials over the balances of the start amounts (the files feed 1e-10 kmol where the solve
// took a zero feed at the floor), the
// file's reaction data and, where the file sets them, Peng-Robinson with the bank's critical data
// and NRTL with the file's pair values. Every amount, those far below the floor included, is met
// to one part in a million: E13.7 keeps seven digits.

#include "harness.hpp"

#include <common/constants.hpp>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <numeric>
#include <set>
#include <string>
#include <vector>

namespace vestral::eqsolv::test {
namespace {

struct TraceCase {
    const char* folder;
    std::size_t reactions;
    std::set<int> status;        // 0, or the note of a run that ends with a note
    std::vector<double> amounts; // kmol, in the order of the run file
    double T = 0.0, p = 0.0;     // end state of a held pair, K and kPa (0: not held)
    double relative = 1e-6;      // relative tolerance of every amount
};

// Results of the run in `folder` (its files copied to a fresh folder).
std::vector<std::string> runCase(const TempDir& dir, const std::string& folder) {
    const std::filesystem::path from = vestral::test::sourcePath("eqsolv/main/tests/data/trace-species/") + folder;
    for (const auto& f : std::filesystem::directory_iterator(from))
        std::filesystem::copy_file(f.path(), dir.path() / f.path().filename());
    if (!runEqsolv(dir.path())) return {};
    return splitLines(dir.read("FROM_DL2.DAT"));
}

const TraceCase kTraceCases[] = {
    // Ideal gas, reaction data given; the fourth species, fed at 0, follows its own law as the
    // second does (see TraceAmountsMeetTheirOwnLaw).
    {"ideal-gas", 2, {0}, {2623.225499, 3.997604784e-7, 2528.256100, 2.173011460e-13}},
    // Project bank, Newton method: two species far below the floor.
    {"bank-newton", 2, {0}, {3.0e-10, 4.0e-10, 5.852827728e-24, 2.492855999, 2.054595452e-32}},
    // Project bank, gradient method.
    {"bank-gradient", 2, {0}, {7.032864991e-25, 3.0e-10, 5.999645090, 1.0e-10, 8.769878269, 0.2050038204}},
    // Pure solids (iron oxides) with a gas far below the floor.
    {"iron-oxides", 2, {0}, {0.04753299351, 1.193137118e-13, 4.839668013, 1.998806863e-10, 1.025993610e-3}},
    // Carbon, steam and methane with iron oxides, three reactions.
    {"carbon-steam-methane", 3, {0},
     {0.1618091562, 3.873456691e-10, 1.265433068e-11, 0.07616431171, 1.272025116e-19, 0.4814963441}},
    // Solids fed 1e-10 kmol, the floor of the amounts: the first solid is used up (note 215), written
    // 0 (forming it would raise G by 29.57 RT per kmol at the amounts written; see
    // TraceAmountsMeetTheirOwnLaw). The own solve holds it at the floor,
    // 1e-11 kmol, with the rest from the balances with it and reaction 2 (A 7.575849999547, B
    // 2.663765482e-11, C 1.383439000653, D 3.633611775e-10, E 1.167678004e-15); the reactions take
    // that 1e-11 up: reaction 1 (S + A = B + C) into B and C, reaction 2 (A + B = C + D) shares the
    // new B + D in its ratio D/B, and E follows B (reaction 3 - reaction 1, B + 3 C = A + E, keeps
    // its product): B and D times (B + D + 1e-11)/(B + D), E times that too, A and C the rest.
    {"solids-from-the-floor", 3, {215},
     {0.0, 7.575849999528, 2.732067366e-11, 1.383439000672, 3.726781587e-10, 1.197618555e-15}},
    // Solids at 6.7 kPa.
    {"solids-low-pressure", 3, {0},
     {3.816153917, 5.160267998e-11, 3.483973200e-10, 10.68941083, 2.090027006e-21, 0.6179190828}},
    // Peng-Robinson gas.
    {"cubic-gas", 1, {0}, {2.783697451e-12, 134.6742000, 1.972163025e-10, 8.118402000}},
    // Liquid with an activity model: one liquid phase always has an equilibrium.
    {"liquid-activity", 1, {0}, {6.130941124e-21, 2.084628000, 1.999999999939e-10, 1.999999999939e-10}},
    // Reacting vapour-liquid run whose equilibrium lies in the vapour (note 103).
    {"vapour-liquid", 1, {103}, {5.073564932e-11, 2.372728000, 1.492643507e-10, 2.852189000}},
    // U and V held: the own solve meets them at 399.2247491 K and 1765.432786 kPa; the variation
    // loop stops within its tolerance near there, which moves the amounts by a few parts in a
    // million (TraceAmountsMeetTheirOwnLaw holds the trace to its law at the T reached).
    {"held-u-v", 2, {0}, {0.008387300534, 1.999207145e-10, 0.005259011467, 0.04314726437, 7.928554915e-14},
     399.2247491, 1765.432786, 1e-5},
    // Four reactions over bank substances; the second species is used up by a reaction with
    // the stoichiometric number -15 (see ProductBeyondTheDoubleRangeIsWritten).
    {"substance-bank", 4, {0}, {133.0083393, 3.658874892e-19, 1283.652134, 519.6802112, 19.34531385, 1.790398095e-4}},
};

TEST(TraceSpeciesCases, EquilibriumWithASpeciesBelowTheFloorIsReported) {
    for (const TraceCase& c : kTraceCases) {
        TempDir dir;
        const auto lines = runCase(dir, c.folder);
        ASSERT_GE(lines.size(), 9 + c.reactions + c.amounts.size()) << c.folder;
        EXPECT_TRUE(c.status.count(std::stoi(lines[0])) == 1) << c.folder << ": status " << lines[0];
        if (c.T > 0.0) {
            EXPECT_NEAR(num(lines[3]), c.T, 1e-3) << c.folder << " T";
            EXPECT_NEAR(num(lines[4]), c.p, 1e-2) << c.folder << " p";
        }
        for (std::size_t i = 0; i < c.amounts.size(); ++i) {
            const double e = c.amounts[i];
            EXPECT_NEAR(num(lines[9 + c.reactions + i]), e, c.relative * e) << c.folder << " amount " << i + 1;
        }
    }
}

// A mass-action product beyond the range of a double is written in full (E13.7E3 has room up to
// 10^999) and leaves the run a success. Reaction 2 of the bank case is A - 15 B + 5 D with the
// mole fractions of the expected amounts (total 1955.686177 kmol):
// log10 Prod_x = log10 x(A) - 15 log10 x(B) + 5 log10 x(D) = -1.167420 + 325.919274 - 2.877815
// = 321.874039. Reaction 1, -6 A + 5 B + 5 C with DRG0 = 736255.79313824 kJ/kmol at 375.01 K,
// stays within range: Prod_x = K1 = exp(-736255.79313824 / (R 375.01)) = 2.821660e-103.
TEST(TraceSpeciesCases, ProductBeyondTheDoubleRangeIsWritten) {
    TempDir dir;
    const auto lines = runCase(dir, "substance-bank");
    ASSERT_GE(lines.size(), 101u);
    EXPECT_EQ(std::stoi(lines[0]), 0);
    // Records 86 to 93 are the products of reaction 1, 94 to 101 those of reaction 2.
    const double n[] = {133.0083393, 3.658874892e-19, 1283.652134, 519.6802112, 19.34531385, 1.790398095e-4};
    double total = 0.0;
    for (double a : n) total += a;
    const double lgProdX = std::log10(n[0] / total) - 15.0 * std::log10(n[1] / total) + 5.0 * std::log10(n[3] / total);
    const std::string& record94 = lines[93];
    ASSERT_EQ(record94.size(), 13u) << record94;
    const std::size_t e = record94.find('E');
    ASSERT_NE(e, std::string::npos) << record94;
    const double lgWritten = std::log10(std::stod(record94.substr(0, e))) + std::stoi(record94.substr(e + 1));
    EXPECT_NEAR(lgWritten, lgProdX, 1e-6) << record94;
    EXPECT_NEAR(lgWritten, 321.874039, 1e-6) << record94;
    EXPECT_EQ(lines[95], record94);  // ideal gas: Prod_xph = Prod_x
    const double K1 = std::exp(-736255.79313824 / (kGasConstant * 375.01));
    EXPECT_NEAR(num(lines[85]), K1, 1e-6 * K1);
}

// Amounts far below the floor come from their own reaction conditions, worked out by hand from
// the run files' reaction Gibbs energies (kJ/kmol, given at the run's T and p) and the amounts
// of the species present.
TEST(TraceSpeciesCases, TraceAmountsMeetTheirOwnLaw) {
    const double R = kGasConstant;
    {
        // 2 A = B + C backwards at 702.84 K: -2 A + B - C, DRG0 = 123992.68348017 kJ/kmol, so
        // K = exp(-123992.68348017 / (R 702.84)) = 6.097781e-10 and
        // n(B) = K x(A)^2 x(C) n = 6.097781e-10 * 0.5092178^2 * 0.4907822 * 5151.481 = 3.997604e-07.
        TempDir dir;
        const auto lines = runCase(dir, "ideal-gas");
        ASSERT_GE(lines.size(), 15u);
        const double K = std::exp(-123992.68348017 / (R * 702.84));
        const double A = 2623.225, C = 2528.256, n = A + C;
        EXPECT_NEAR(num(lines[12]), K * (A / n) * (A / n) * (C / n) * n, 1e-6 * 3.997604e-07);
    }
    {
        // At 620.47 K, D at 2.492856 kmol, A and B at 3e-10 and 4e-10 (fed 1e-10 each):
        // -A - B + C + 3 D with DRG0 = 46506.968068825 gives x(C) = K1 x(A) x(B) / x(D)^3,
        // n(C) = 5.852828e-24; -B - C + D + E with DRG0 = -15917.586411524 gives
        // x(E) = K2 x(B) x(C) / x(D), n(E) = 2.054595e-32.
        TempDir dir;
        const auto lines = runCase(dir, "bank-newton");
        ASSERT_GE(lines.size(), 16u);
        const double RT = R * 620.47;
        const double K1 = std::exp(-46506.968068825 / RT), K2 = std::exp(15917.586411524 / RT);
        const double A = 3e-10, B = 4e-10, D = 2.492856, n = A + B + D;
        const double xC = K1 * (A / n) * (B / n) / std::pow(D / n, 3);
        const double xE = K2 * (B / n) * xC / (D / n);
        EXPECT_NEAR(num(lines[13]), xC * n, 1e-6 * xC * n);
        EXPECT_NEAR(num(lines[15]), xE * n, 1e-6 * xE * n);
    }
    {
        // U and V held over the bank: CO + 2 H2 = CH3OH (-A - 2 C + D) and CO2 + H2 = CO + H2O
        // (A - B - C + E). At the held end state of an own solve, T* = 399.2247491 K and
        // p* = 1765.432786 kPa, the bank's formation values and heat capacities give
        // ln Kx1 = ln x(D)/(x(A) x(C)^2) = 6.39686060792 (Kx1 grows with p^2) and
        // ln K2 = ln x(A) x(E)/(x(B) x(C)) = -7.36584461179, changing by DRH/(R T^2) = -0.07126897695
        // and 0.03065617605 per K. T is written to seven digits (5e-5 K moves K2 by 1.5e-6): the
        // T reached is taken from reaction 1, whose species are all major, and the trace E from
        // K2 there.
        TempDir dir;
        const auto lines = runCase(dir, "held-u-v");
        ASSERT_GE(lines.size(), 16u);
        double n[5], total = 0.0;
        for (int i = 0; i < 5; ++i) total += n[i] = num(lines[11 + i]);
        const double xA = n[0] / total, xC = n[2] / total, xD = n[3] / total;
        const double lnKx1 = std::log(xD / (xA * xC * xC)) - 2.0 * std::log(num(lines[4]) / 1765.432786);
        const double dT = (lnKx1 - 6.39686060792) / -0.07126897695;
        EXPECT_NEAR(num(lines[3]), 399.2247491 + dT, 1e-4);
        const double nE = std::exp(-7.36584461179 + 0.03065617605 * dT) * n[1] * n[2] / n[0];
        EXPECT_NEAR(n[4], nE, 1e-6 * nE);
    }
    {
        // Solids from the floor at 824.19 K (DRG0 given at the run's T and p: the laws are in mole
        // fractions), RT = 6852.736 kJ/kmol. The used-up solid S leaves the laws that do not move
        // it: reaction 2, A + B = C + D, K2 = exp(6254.344 / RT) = 2.490985, so
        // n(D) = K2 n(A) n(B) / n(C) = 2.490985 * 7.575850 * 2.732067e-11 / 1.383439 = 3.726782e-10;
        // reaction 3 - reaction 1, B + 3 C = A + E, K = exp(-(22247.310796667 + 9264.5427966674) / RT)
        // = 0.01006759, so n(E) = K n(B) n(C)^3 / (n(A) n^2) with n = 8.959289 kmol of gas:
        // 1.197619e-15. Forming S (reaction 1 backwards) raises G: ln(x(B) x(C) / x(A)) - 9264.5428 / RT
        // = -29.568 < 0. Seven written digits of five amounts leave up to 4e-6 in each product.
        TempDir dir;
        const auto lines = runCase(dir, "solids-from-the-floor");
        ASSERT_GE(lines.size(), 18u);
        const double RT = R * 824.19;
        const double S = num(lines[12]), A = num(lines[13]), B = num(lines[14]), C = num(lines[15]);
        const double D = num(lines[16]), E = num(lines[17]), n = A + B + C + D + E;
        EXPECT_EQ(S, 0.0);
        const double K2 = std::exp(6254.344 / RT), K31 = std::exp(-(22247.310796667 + 9264.5427966674) / RT);
        EXPECT_NEAR(D, K2 * A * B / C, 4e-6 * 3.726782e-10);
        EXPECT_NEAR(E, K31 * B * C * C * C / (A * n * n), 4e-6 * 1.197619e-15);
        EXPECT_LT(std::log(B * C / (A * n)) - 9264.5427966674 / RT, -29.5);
    }
}

// A reacting vapour-liquid run whose equilibrium splits into two phases with a trace: A = B at
// 318.0308 K and 337.1977 kPa, DRG0 = -98352.666992464 kJ/kmol (ln K = 37.194635), start A 0.5467136,
// B 0 (the floor 1e-10), C 0.5716924, D 2.1749 kmol; ideal vapour, ideal liquid with the
// vapour pressures 168.1573, 315.559, 22.7845, 667.5101 kPa and the liquid volumes 0.07169,
// 0.09994, 0.05972, 0.07534 m3/kmol of the run file (Raoult with the Poynting factor:
// K_i = p0_i exp(v_i (P - p0_i) / (R T)) / P). A is used up to a trace, so the split is that of
// B, C and D (A's share below 1e-16): the vapour fraction solves sum z_i (K_i - 1) / (1 + eta
// (K_i - 1)) = 0, eta = 0.6232580; then y(A) = y(B) / K, x(A) = y(A) / K_A and
// n(A) = n (eta y(A) + (1 - eta) x(A)) = 5.149727e-17 kmol.
TEST(TraceSpeciesCases, VapourLiquidSplitWithATrace) {
    TempDir dir;
    const auto lines = runCase(dir, "vapour-liquid-two-phase");
    ASSERT_GE(lines.size(), 14u);
    EXPECT_EQ(std::stoi(lines[0]), 0);
    const double T = 318.0308, P = 337.1977, RT = kGasConstant * T;
    const double p0[] = {168.1573, 315.559, 22.7845, 667.5101}, v[] = {0.07169, 0.09994, 0.05972, 0.07534};
    const double n[] = {0.0, 0.5467136 + 1e-10, 0.5716924, 2.1749}, total = n[1] + n[2] + n[3];
    double K[4];
    for (int i = 0; i < 4; ++i) K[i] = p0[i] * std::exp(v[i] * (P - p0[i]) / RT) / P;
    auto split = [&](double eta) {
        double sum = 0.0;
        for (int i = 1; i < 4; ++i) sum += n[i] / total * (K[i] - 1.0) / (1.0 + eta * (K[i] - 1.0));
        return sum;
    };
    double lo = 0.0, hi = 1.0;
    for (int k = 0; k < 100; ++k) (split(0.5 * (lo + hi)) > 0.0 ? lo : hi) = 0.5 * (lo + hi);
    const double eta = 0.5 * (lo + hi);
    const double yB = n[1] / total * K[1] / (1.0 + eta * (K[1] - 1.0));
    const double yA = yB * std::exp(-98352.666992464 / RT), xA = yA / K[0];
    const double nA = total * (eta * yA + (1.0 - eta) * xA);
    EXPECT_NEAR(num(lines[7]), eta, 1e-6);
    EXPECT_NEAR(num(lines[10]), nA, 1e-6 * nA);
    for (int i = 1; i < 4; ++i) EXPECT_NEAR(num(lines[10 + static_cast<std::size_t>(i)]), n[i], 1e-6 * n[i]) << i;
}

// Ideal gases of five species at 1000-2100 K and 0.1-50 kPa and an ideal liquid at 302.57 K,
// reaction data given, whose two reactions leave three traces, each in both reactions: one far
// below the range of a double (1e-615, 1e-932, 1e-794, 1e-387, 1e-594, 1e-457 kmol), the other two
// near 1e-271 to 1e-291 or below that range too (1e-339, 1e-355, 1e-335). Each DET_G record of the
// run's phase (after the header, T, p, the two extents, the phase values and the five amount
// blocks: G(hom_V) 37, DET_G(hom_V) 38, G(hom_L) 39, DET_G(hom_L) 40, then the phase's own and the
// global pairs 41-46) is R T det(nu^T H nu) with H = diag(1 / n) - 1 / nF at the written amounts:
// positive, since H is positive definite on the reactions; the other phase's records hold 0. For
// two reactions (s_j the sums of their coefficients) the determinant written out by Cauchy-Binet is
// a sum free of the cancellation between the traces' terms 1 / n (over more than 120 decades where
// two traces lie below the range of a double),
//   det = sum_(i<k) (nu_1i nu_2k - nu_1k nu_2i)^2 / (n_i n_k) - sum_i (nu_1i s_2 - s_1 nu_2i)^2 / (n_i nF),
// taken in long double, whose range holds it. Beyond 1E+999 the record holds the field's bound
// and the run says so.
TEST(TraceSpeciesCases, DeterminantWithThreeTracesInBothReactionsIsPositive) {
    struct Case {
        const char* folder;
        std::vector<std::vector<double>> nu; // nu[j][i]
        double log10Det;                     // of the expectation at the written amounts, by the same sum at 3000 digits
        bool liquid = false;
    };
    const std::vector<std::vector<double>> shared = {{0, -1, -2, 1, 0}, {-1, -1, -1, 0, 1}};
    const Case cases[] = {
        {"traces-in-both-reactions-615", {{0, -3, -1, 1, 0}, {-2, -1, -3, 0, 1}}, 910.4970013},
        {"traces-in-both-reactions-931", {{-1, -3, -2, 1, 0}, {-1, -1, 0, 0, 1}}, 1217.052530},
        {"traces-in-both-reactions-793", {{-1, -2, -3, 1, 0}, {0, -2, -2, 0, 1}}, 1069.115884},
        {"traces-in-both-reactions-387", shared, 731.3343241},
        {"traces-in-both-reactions-594", shared, 954.3394472},
        {"liquid-traces-in-both-reactions-457", shared, 796.0927059, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.folder);
        TempDir dir;
        ::testing::internal::CaptureStderr();
        const auto lines = runCase(dir, c.folder);
        const std::string error = ::testing::internal::GetCapturedStderr();
        ASSERT_GE(lines.size(), 46u);
        EXPECT_EQ(std::stoi(lines[0]), 0);
        std::vector<long double> n;
        long double nF = 0.0L;
        for (std::size_t i = 0; i < 5; ++i) {
            const double lg = log10Field(lines[11 + i]);
            ASSERT_TRUE(std::isfinite(lg)) << lines[11 + i];
            n.push_back(std::pow(10.0L, static_cast<long double>(lg)));
            nF += n.back();
        }
        EXPECT_LT(*std::min_element(n.begin(), n.end()), 1e-300L);
        const long double s1 = std::accumulate(c.nu[0].begin(), c.nu[0].end(), 0.0L);
        const long double s2 = std::accumulate(c.nu[1].begin(), c.nu[1].end(), 0.0L);
        long double det = 0.0L;
        for (std::size_t i = 0; i < 5; ++i) {
            for (std::size_t k = i + 1; k < 5; ++k) {
                const long double minor = c.nu[0][i] * c.nu[1][k] - c.nu[0][k] * c.nu[1][i];
                det += minor * minor / (n[i] * n[k]);
            }
            const long double minor = c.nu[0][i] * s2 - s1 * c.nu[1][i];
            det -= minor * minor / (n[i] * nF);
        }
        const double log10Expected = static_cast<double>(std::log10(kGasConstant * num(lines[3]) * det));
        EXPECT_NEAR(log10Expected, c.log10Det, 1e-6);
        struct Record {
            std::size_t line;
            const char* label;
            bool ofThePhase;
        };
        const Record records[] = {{37, "Satz 38 (DET_G(hom_V))", !c.liquid}, {39, "Satz 40 (DET_G(hom_L))", c.liquid},
                                  {41, "Satz 42 (DET_G(V))", !c.liquid},     {43, "Satz 44 (DET_G(L))", c.liquid},
                                  {45, "Satz 46 (DET_G(glob))", true}};
        for (const Record& r : records) {
            SCOPED_TRACE(r.label);
            const std::string& written = lines[r.line];
            const std::string bound = std::string("FROM_DL2.DAT, ") + r.label +
                                      ": Wert jenseits des Feldbereichs, an dessen Grenze geschrieben";
            if (!r.ofThePhase) {
                EXPECT_EQ(num(written), 0.0) << written;
            } else if (log10Expected < 999.0) {
                EXPECT_NEAR(log10Field(written), log10Expected, 2e-6) << written;
                EXPECT_EQ(error.find(bound), std::string::npos) << error;
            } else {
                EXPECT_EQ(written, "0.9999999+999");
                EXPECT_NE(error.find(bound), std::string::npos) << error;
            }
        }
    }
}

// A generated gas beside a pure solid, reaction data given, by the gradient method at 1000 K and
// 26.38863 kPa: A (formula X), S (solid, X Y3), C (X3 Y2), D (X2); -7 A - 2 S + 3 C and -2 A + D
// with ln K = 704281.902 / (R 1000) = 84.70516026 and 989709.411 / (R 1000) = 119.0340033 (the
// data hold at the run's p); A fed 8.449237 kmol, S, C and D 1e-10 each. D takes up A, so
// the gas is D but for traces: y(A) = K2^-1/2 and, beside the solid, y(C) = (K1 y(A)^7)^(1/3).
// The balances of Y, 3 S + 2 C = 5e-10, and of X, A + S + 3 C + 2 D = 8.449237 + 6e-10, give S and
// D. The gradient method's result misses the traces' laws; the law test goes on from it to them.
TEST(TraceSpeciesCases, GradientResultBesideASolidGoesOnToTheTracesLaws) {
    TempDir dir;
    const auto lines = runCase(dir, "gas-beside-a-solid-gradient");
    // The labelled records: the field after its label.
    auto field = [&](const std::string& label) {
        for (const std::string& l : lines)
            if (l.rfind(label, 0) == 0) return l.substr(15);
        return std::string();
    };
    auto value = [&](const std::string& label) { return num(field(label)); };
    ASSERT_FALSE(field("T2_IRCODE").empty());
    EXPECT_EQ(std::stoi(field("T2_IRCODE")), 0);
    const long double K1 = std::exp(704281.902L / (kGasConstant * 1000.0L));
    const long double K2 = std::exp(989709.411L / (kGasConstant * 1000.0L));
    const long double yA = 1.0L / std::sqrt(K2), yC = std::cbrt(K1 * std::pow(yA, 7));
    long double D = 8.449237L / 2.0L, A = 0.0L, S = 0.0L, C = 0.0L;
    for (int k = 0; k < 3; ++k) {
        const long double gas = D / (1.0L - yA - yC);
        A = yA * gas;
        C = yC * gas;
        S = (5e-10L - 2.0L * C) / 3.0L;
        D = (8.449237L + 6e-10L - A - S - 3.0L * C) / 2.0L;
    }
    const long double expected[] = {A, S, C, D};
    for (std::size_t i = 0; i < 4; ++i) {
        const double e = static_cast<double>(expected[i]);
        EXPECT_NEAR(value("n( " + std::to_string(i + 1) + ")"), e, 1e-6 * e) << "amount " << i + 1;
    }
}

} // namespace
} // namespace vestral::eqsolv::test
