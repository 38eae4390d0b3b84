// A species started at 0: the extents and start records of the results are formed from the start
// amounts as given, not from the floor the iteration lifts them to. EQSOLV as a process on its
// run file.

#include "harness.hpp"
#include "lettered_components.hpp"
#include "nrtl_formula.hpp"

#include <common/constants.hpp>
#include <common/fixed_format.hpp>
#include <common/wide_real.hpp>
#include <thermo/kij.hpp>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace vestral::eqsolv::test {
namespace {

// Two components without bank, start amounts n0, one reaction nu at ln K, in phase IVLE.
RunFile twoComponents(int IVLE, double T, double P, const std::vector<double>& n0, const std::vector<double>& nu,
                      double lnK) {
    RunFile r;
    r.IDAT = 2;
    r.IVLE = IVLE;
    r.T = T;
    r.P = P;
    for (std::size_t i = 0; i < n0.size(); ++i) {
        Component c;
        c.nameD = std::string(1, static_cast<char>('A' + i));
        c.n0 = n0[i];
        r.comps.push_back(c);
    }
    r.nu = {nu};
    r.drg0 = {-kGasConstant * T * lnK};
    return r;
}

// Records of one reaction and two components: status, IDAT, IVLE, T, p, Xi, zeta, etaV, pLV, pVL,
// n(1), n(2).
struct Written {
    std::vector<std::string> lines;
    std::string xi() const { return lines[5]; }
    std::string n(std::size_t i) const { return lines[9 + i]; }
    // The lines of the report that begin with `label`.
    std::vector<std::string> report(const std::string& label) const {
        std::vector<std::string> found;
        for (const auto& l : lines)
            if (l.rfind(label, 0) == 0) found.push_back(l.substr(label.size()));
        return found;
    }
};

Written run(const RunFile& r) {
    TempDir dir;
    dir.write("TO_DAL2.DAT", r.text());
    if (r.IDAT < 2) dir.write("VESTDA00.Z06", bank(r.comps)); // the bank of its components
    EXPECT_TRUE(runEqsolv(dir.path()));
    Written w{splitLines(dir.read("FROM_DL2.DAT"))};
    EXPECT_GT(w.lines.size(), 12u);
    if (w.lines.size() <= 12u) w.lines.resize(13);
    return w;
}

// (n - n0)/nu of a written amount n equals the extent within the last place of the amounts.
void expectExtentOfSpecies(double xi, double n, double n0, double nu) {
    EXPECT_NEAR((n - n0) / nu, xi, 1e-7 * std::max(std::fabs(n), std::fabs(n0)) + 1e-12) << "n " << n << ", n0 " << n0;
}

// N2O4 = 2 NO2 in the ideal gas at 298.15 K and p0 from 1 kmol N2O4 and no NO2, with
// delta(R)g0 = 1E7 kJ/kmol: K = x(NO2)^2 / x(N2O4) = exp(-1E7 / (8.31451 x 298.15)), ln K =
// -4033.93157; with x(N2O4) = 1 to the last place n(NO2) = K^(1/2): log10 n(NO2) = ln K / (2 ln 10)
// = -875.95711, n(NO2) = 1.10380E-876 kmol, and the extent n(NO2)/2 = 5.5190E-877 kmol: positive,
// where the floor of 1E-10 kmol under NO2 would give -5E-11.
TEST(StartAmounts, ExtentOfAProductStartedAtZeroIsWhatItFormed) {
    RunFile r = twoComponents(1, 298.15, kStandardPressure, {1.0, 0.0}, {-1.0, 2.0}, 0.0);
    r.drg0 = {1e7};
    const Written w = run(r);
    EXPECT_EQ(w.lines[0], "   0");
    const double lnK = -1e7 / (kGasConstant * 298.15);
    EXPECT_NEAR(log10Field(w.n(2)), lnK / (2.0 * std::log(10.0)), 1e-6);
    // NO2: Xi = n(NO2)/2, beyond the range of a double.
    EXPECT_NEAR(log10Field(w.xi()), log10Field(w.n(2)) - std::log10(2.0), 1e-6) << w.xi();
    // N2O4: Xi = (n(N2O4) - 1)/(-1).
    expectExtentOfSpecies(std::pow(10.0, log10Field(w.xi())), num(w.n(1)), 1.0, -1.0);
    // The report's extents, and the start amounts as given.
    std::vector<std::string> xis = w.report("Xi( 1)       = ");
    for (const std::string& xi : w.report("Xi( 1)               = ")) xis.push_back(xi);
    EXPECT_EQ(xis.size(), 3u);
    for (const std::string& xi : xis) EXPECT_EQ(xi, w.xi());
    const std::vector<std::string> n0 = w.report("n0( 2)       = ");
    ASSERT_FALSE(n0.empty());
    for (const std::string& v : n0) EXPECT_EQ(v.substr(0, 13), "0.0000000E+00");
}

// The differences of the state functions at that extent, end minus start, by hand from the
// extent Xi = n(NO2) / 2 and the states' functions of the ideal gas (G0 = 0; H0 0 without bank,
// and with delta(R)g0 typed over a bank 3E4 kJ/kmol for NO2, so dRh = 6E4 kJ/kmol):
//   V = (n(N2O4) + n(NO2)) R T / p0, so dV = Xi R T / p0 (1 kmol of gas more per kmol Xi);
//   H = sum n H0, so dH = Xi dRh;
//   G / R T = sum n ln x: 0 at the start, (1 - Xi) ln((1 - Xi)/(1 + Xi)) + 2 Xi ln(2 Xi/(1 + Xi))
//   at the end, with 2 ln(2 Xi) = ln K: dG = R T Xi (ln K - 2) to the first order in Xi;
//   dS = (dH - dG) / T; dA = dG - p0 dV and dU = dH - p0 dV, where without bank the ideal
//   mixture's volume is the state's own: dA = dG, dU = dH.
// dV = 5.519E-877 x 24.466 m3 = 1.350E-875 m3: the states' volumes, 24.466 m3 each, hold no trace
// of it.
TEST(StartAmounts, DifferencesOfTheFunctionsAtAnExtentBeyondTheRangeOfADouble) {
    const double T = 298.15, RT = kGasConstant * T, lnK = -1e7 / RT;
    const double log10Xi = lnK / (2.0 * std::log(10.0)) - std::log10(2.0);
    for (const bool withBank : {false, true}) {
        SCOPED_TRACE(withBank ? "typed over a bank" : "without bank");
        RunFile r = twoComponents(1, T, kStandardPressure, {1.0, 0.0}, {-1.0, 2.0}, 0.0);
        r.drg0 = {1e7};
        r.mode = 1; // records with their labels
        const double dRh = withBank ? 6e4 : 0.0;
        if (withBank) {
            r.IDAT = 1;
            r.comps[1].h0 = 3e4;
        }
        const Written w = run(r);
        ASSERT_EQ(w.report("T2_IRCODE    = ").front(), "   0");
        auto written = [&](const std::string& label) {
            const std::vector<std::string> found = w.report(label);
            return found.empty() ? WideReal(std::nan("")) : parseWideRealField(found.front().substr(0, 13), 7).value;
        };
        // Each difference over Xi.
        const double dV = RT / kStandardPressure, dG = RT * (lnK - 2.0), pdV = withBank ? RT : 0.0;
        const struct {
            const char* label;
            double perXi;
        } hand[] = {
            {"V(e) - V(b)  = ", dV},       {"H(e) - H(b)  = ", dRh},      {"G(e) - G(b)  = ", dG},
            {"S(e) - S(b)  = ", (dRh - dG) / T}, {"A(e) - A(b)  = ", dG - pdV}, {"U(e) - U(b)  = ", dRh - pdV},
        };
        for (const auto& h : hand) {
            const WideReal v = written(h.label);
            if (h.perXi == 0.0) {
                EXPECT_EQ(v.toDouble(), 0.0) << h.label;
                continue;
            }
            EXPECT_EQ(v.significand() > 0.0, h.perXi > 0.0) << h.label;
            EXPECT_NEAR(v.log10Magnitude(), log10Xi + std::log10(std::fabs(h.perXi)), 2e-7) << h.label;
        }
    }
}

// A = B in the ideal liquid at 350 K from 1 kmol A and no B, K = x(B)/x(A) = 1E-9: the extent
// K/(1 + K) = 9.99999999E-10 kmol, n(A) = 1 - Xi. The floor of 1E-10 kmol under B would take a
// tenth of it away.
TEST(StartAmounts, LiquidExtentFromNothing) {
    const Written w = run(twoComponents(2, 350.0, kStandardPressure, {1.0, 0.0}, {-1.0, 1.0}, std::log(1e-9)));
    EXPECT_EQ(w.lines[0], "   0");
    const double xi = num(w.xi());
    EXPECT_NEAR(xi, 1e-9 / (1.0 + 1e-9), 1e-15);
    expectExtentOfSpecies(xi, num(w.n(1)), 1.0, -1.0);
    expectExtentOfSpecies(xi, num(w.n(2)), 0.0, 1.0);
}

// Start amounts below the smallest amount that counts (1e-11 kmol) are no material of the result:
// EQSOLV writes the equilibrium of the start as given, each amount at its law, and the file's
// start amounts, extents and amounts balance (n = n0 + sum nu Xi).

// A component of a run file (spelled through RunFile: a test of another file may have a type of
// that name).
using RunComponent = decltype(RunFile{}.comps)::value_type;

// An ideal gas without bank at 298.15 K and p0 over the species `names`, fed n0, with the
// reactions nu at ln K (the run file's DRG0).
RunFile idealGas(const std::vector<std::string>& names, const std::vector<double>& n0,
                 const std::vector<std::vector<double>>& nu, const std::vector<double>& lnK) {
    RunFile r;
    r.IDAT = 2;
    r.T = 298.15;
    r.P = kStandardPressure;
    for (std::size_t i = 0; i < names.size(); ++i) {
        RunComponent c;
        c.nameD = names[i];
        c.n0 = n0[i];
        r.comps.push_back(c);
    }
    r.nu = nu;
    for (double v : lnK) r.drg0.push_back(-kGasConstant * r.T * v);
    return r;
}

// The value after `label` on the first report line that begins with it.
double reported(const Written& w, const std::string& label) {
    const std::vector<std::string> found = w.report(label);
    if (found.empty()) {
        ADD_FAILURE() << "no line " << label;
        return HUGE_VAL;
    }
    return num(found.front().substr(0, 13));
}

std::string index2(std::size_t i) { return (i < 10 ? " " : "") + std::to_string(i); }

struct FeedCase {
    const char* name;
    RunFile run;
    std::vector<double> n;  // the amounts by hand, kmol
    std::vector<double> xi; // the extents by hand, kmol
};

// ln K at 298.15 K as the run file carries it (fourteen digits of DRG0 = -R T ln K).
double lnKAt298(double lnK) {
    const double RT = kGasConstant * 298.15;
    return -num(vestral::formatD(-RT * lnK, 22, 14)) / RT;
}

std::vector<FeedCase> feedCases() {
    std::vector<FeedCase> cases;
    {
        // T1 + 2 T2 = A (ln K 300) from 1 kmol A, T1 and T2 fed at 0: T1 = -xi, T2 = -2 xi and
        // x_A / (x_T1 x_T2^2) = K with the total 1 give (-xi) (2 xi)^2 = 1/K, xi^3 = -e^-lnK / 4.
        const double lnK = lnKAt298(300.0), xi = -std::cbrt(std::exp(-lnK) / 4.0);
        cases.push_back({"educt traces from nothing", idealGas({"A", "T1", "T2"}, {1.0, 0.0, 0.0}, {{1.0, -1.0, -2.0}}, {lnK}),
                         {1.0, -xi, -2.0 * xi}, {xi}});
    }
    {
        // A = B (K 1) from 1e-19 kmol A beside 1 kmol of the inert C (a start of nothing but
        // amounts below the smallest that counts is refused): half of it each, xi = 5e-20.
        cases.push_back({"a reaction's whole feed below the floor",
                         idealGas({"A", "B", "C"}, {1e-19, 0.0, 1.0}, {{-1.0, 1.0, 0.0}}, {0.0}), {5e-20, 5e-20, 1.0},
                         {5e-20}});
    }
    {
        // 2 NH3 = N2 + 3 H2 (ln K -70) from 1 kmol NH3: N2 = a, H2 = 3 a, x_N2 x_H2^3 / x_NH3^2 =
        // 27 a^4 (1 + O(a)) = K, a = (K / 27)^(1/4) = 1.096e-8 kmol, xi = a: H2 / N2 is 3.
        const double lnK = lnKAt298(-70.0), a = std::pow(std::exp(lnK) / 27.0, 0.25);
        cases.push_back({"products only the feed's decay forms",
                         idealGas({"NH3", "N2", "H2"}, {1.0, 0.0, 0.0}, {{-2.0, 1.0, 3.0}}, {lnK}),
                         {1.0 - 2.0 * a, a, 3.0 * a}, {a}});
    }
    {
        // A + S1 = S2 (K1 = 1) and S2 = 2 S1 (K2 = 1e-20) from 1 kmol A, S1 and S2 fed at 0: neither
        // reaction alone can start, but together they form S1 from A. x_S2 = K1 x_A x_S1 and
        // x_S1^2 = K2 x_S2 give x_S1 = K1 K2 x_A = 1e-20 and x_S2 = K1 x_A x_S1 = 1e-20 (x_A = 1 to
        // far below its last place); S2 = xi1 - xi2 and S1 = 2 xi2 - xi1: xi1 = 3e-20, xi2 = 2e-20.
        const double K2 = std::exp(lnKAt298(std::log(1e-20)));
        cases.push_back({"species that only a combination of reactions forms",
                         idealGas({"A", "S1", "S2"}, {1.0, 0.0, 0.0}, {{-1.0, -1.0, 1.0}, {0.0, 2.0, -1.0}},
                                  {0.0, std::log(K2)}),
                         {1.0, K2, K2}, {3.0 * K2, 2.0 * K2}});
    }
    {
        // A = B (K 1) from 1 kmol A beside the inert C fed 1e-28 kmol and D fed at 0: C keeps
        // its feed, D stays 0.
        cases.push_back({"inert traces", idealGas({"A", "B", "C", "D"}, {1.0, 0.0, 1e-28, 0.0}, {{-1.0, 1.0, 0.0, 0.0}}, {0.0}),
                         {0.5, 0.5, 1e-28, 0.0}, {0.5}});
    }
    {
        // 3 A + 3 B + C = 3 D (ln K 300) from 1.5e-10 kmol each of A and B, feeds the iteration
        // takes as they are, beside 2.447974 kmol C and 3.286698 kmol D: x_D^3 / (x_A^3 x_B^3 x_C)
        // = K leaves A = B at (n_D^3 n^4 / (n_C K))^(1/6), some 1e-22 kmol, so xi = (1.5e-10 -
        // n_A) / 3. D's change of 1.5e-10 beside its 3.3 kmol is known only through the extent.
        const double lnK = lnKAt298(300.0), nC = 2.447974, nD = 3.286698, f = 1.5e-10, xi = f / 3.0;
        const double n = nC - xi + nD + f, nA = std::pow(std::pow(nD + f, 3) * std::pow(n, 4) / (nC * std::exp(lnK)), 1.0 / 6.0);
        cases.push_back({"used-up feeds of the smallest size the iteration takes",
                         idealGas({"A", "B", "C", "D"}, {f, f, nC, nD}, {{-3.0, -3.0, -1.0, 3.0}}, {lnK}),
                         {nA, nA, nC - xi, nD + f}, {(f - nA) / 3.0}});
    }
    return cases;
}

TEST(FeedAsGiven, AmountsExtentsAndBalanceOfTheStartAsGiven) {
    for (const FeedCase& c : feedCases()) {
        SCOPED_TRACE(c.name);
        const Written w = run(c.run);
        const std::size_t R = c.xi.size(), N = c.n.size();
        ASSERT_GE(w.lines.size(), 9 + R + N);
        EXPECT_EQ(w.lines[0], "   0");
        std::vector<double> xi(R), n(N);
        for (std::size_t j = 0; j < R; ++j) {
            xi[j] = num(w.lines[5 + j]);
            EXPECT_NEAR(xi[j], c.xi[j], 1e-6 * std::fabs(c.xi[j])) << "Xi " << j + 1;
        }
        for (std::size_t i = 0; i < N; ++i) {
            n[i] = num(w.lines[9 + R + i]);
            EXPECT_NEAR(n[i], c.n[i], 1e-6 * c.n[i]) << "n " << i + 1;
        }
        // The file's own balance, with the start amounts it writes: every species to its seven
        // digits.
        for (std::size_t i = 0; i < N; ++i) {
            const double n0 = reported(w, "n0(" + index2(i + 1) + ")       = ");
            EXPECT_EQ(n0, c.run.comps[i].n0) << "n0 " << i + 1;
            double formed = n0;
            for (std::size_t j = 0; j < R; ++j) formed += c.run.nu[j][i] * xi[j];
            EXPECT_NEAR(n[i], formed, 1e-6 * std::max(std::fabs(n[i]), std::fabs(n0))) << "balance " << i + 1;
            // The analysis's change of the amount, written as 0 below 1e-10 kmol.
            double change = 0.0;
            for (std::size_t j = 0; j < R; ++j) change += c.run.nu[j][i] * c.xi[j];
            if (std::fabs(change) < 1e-10) change = 0.0;
            const std::string row = "n(" + index2(i + 1) + ")(e) - n(" + index2(i + 1) + ")(b)  = ";
            EXPECT_NEAR(reported(w, row), change, 1e-6 * std::fabs(change)) << row;
        }
    }
}

// The start and end states' functions come from the amounts the results give, not from the floor
// under a species the feed leaves at 0 or below the smallest amount that counts. N2O4 = 2 NO2 in
// the ideal gas without bank at 298.15 K and p0: the species' own G0, H0 and S0 are 0 there, so a
// state's G over R T is sum n ln x, its S is -R sum n ln x and its V is n R T / p0.
TEST(FeedAsGiven, StartAndEndFunctionsOfTheAmountsAsGiven) {
    const double RT = kGasConstant * 298.15;
    auto n2o4 = [&](double nNO2, double lnK) {
        RunFile r = idealGas({"N2O4", "NO2"}, {1.0, nNO2}, {{-1.0, 2.0}}, {lnK});
        r.mode = 1; // records with their labels
        return r;
    };
    {
        // Pure N2O4 (delta(R)g0 1E7 kJ/kmol): no mixture term, S = 0.
        RunFile r = n2o4(0.0, 0.0);
        r.drg0 = {1e7};
        const Written w = run(r);
        EXPECT_EQ(reported(w, "T2_IRCODE    = "), 0.0);
        EXPECT_EQ(reported(w, "S(hom_V,beg) = "), 0.0);
        EXPECT_EQ(reported(w, "G(hom_V,beg) = "), 0.0);
    }
    {
        // N2O4 beside a trace of 1E-20 kmol NO2 (ln K -100, far below the trace's own law):
        // S = -R (1 ln(1/(1 + 1E-20)) + 1E-20 ln(1E-20/(1 + 1E-20))) = R 1E-20 (1 + 20 ln 10) =
        // 8.31451 x 4.705170E-19 = 3.912118E-18 kJ/K.
        const Written w = run(n2o4(1e-20, -100.0));
        EXPECT_EQ(reported(w, "T2_IRCODE    = "), 0.0);
        const double S = kGasConstant * 1e-20 * (1.0 + 20.0 * std::log(10.0));
        EXPECT_NEAR(reported(w, "S(hom_V,beg) = "), S, 1e-6 * S);
    }
    {
        // NO2 fed at 0, K = 4E-18: (2 xi)^2 / ((1 - xi)(1 + xi)) = K gives xi = (K / (4 + K))^(1/2) =
        // 1E-9 kmol, and the volume grows by xi R T / p0 = 2.446554E-8 m3 (the floor under NO2
        // would add its 1E-10 kmol to the start alone).
        const double lnK = lnKAt298(std::log(4e-18)), K = std::exp(lnK), xi = std::sqrt(K / (4.0 + K));
        const Written w = run(n2o4(0.0, lnK));
        EXPECT_EQ(reported(w, "T2_IRCODE    = "), 0.0);
        EXPECT_NEAR(reported(w, "V(hom_V,beg) = "), RT / kStandardPressure, 1e-6 * RT / kStandardPressure);
        EXPECT_NEAR(reported(w, "V(e) - V(b)  = "), xi * RT / kStandardPressure, 1e-6 * xi * RT / kStandardPressure);
    }
}

// A + 2 B = C and B = A (the run file's reaction data) at 916.338 K and 4.560594 kPa from
// 3.134809 kmol A and 3.614926 kmol B, C fed at 0: C enters the first reaction alone, so its
// extent is what C the equilibrium holds, 8.04e-352 kmol, however large the second's (3.40 kmol).
TEST(FeedAsGiven, ExtentOfAReactionThatOnlyMovesATrace) {
    RunFile r;
    r.IDAT = 2;
    r.T = 916.338;
    r.P = 4.560594;
    for (const auto& [name, n0] : std::vector<std::pair<std::string, double>>{{"A", 3.134809}, {"B", 3.614926}, {"C", 0.0}}) {
        RunComponent c;
        c.nameD = name;
        c.n0 = n0;
        r.comps.push_back(c);
    }
    r.nu = {{-1.0, -2.0, 1.0}, {1.0, -1.0, 0.0}};
    r.drg0 = {6138592.4626543, -26036.898759442};
    const Written w = run(r);
    ASSERT_GE(w.lines.size(), 14u);
    EXPECT_EQ(w.lines[0], "   0");
    EXPECT_LT(log10Field(w.lines[13]), -300.0) << w.lines[13];
    // Xi(1) = n(C) - 0 to the written digits; Xi(2) from B: 3.614926 - n(B) - 2 Xi(1).
    EXPECT_NEAR(log10Field(w.lines[5]), log10Field(w.lines[13]), 1e-7) << w.lines[5] << " " << w.lines[13];
    EXPECT_NEAR(num(w.lines[6]), 3.614926 - num(w.lines[12]), 1e-6);
    EXPECT_NEAR(num(w.lines[11]), 3.134809 + num(w.lines[6]), 1e-6);
}

// The other written states of a run started with species at 0: the estimate at a reaction's
// limit, the other one-phase state of a vapour-liquid run, a pure solid the equilibrium does not
// hold. Labelled records; every value by hand, and the file's balance n = n0 + sum nu Xi.
struct WrittenCase {
    const char* name;
    RunFile run;
    bool bank;  // a project bank beside the run file
    const char* status;
    std::vector<std::pair<std::string, double>> records; // label (first 15 characters), value
};

// Components A, B, ... with vapour pressures po (kPa; 0: none) and start amounts n0, of a
// vapour-liquid run at 350 K and P with one reaction nu at ln K.
RunFile vapourLiquid(double P, const std::vector<double>& po, const std::vector<double>& n0,
                     const std::vector<double>& nu, double lnK, int IDAT) {
    RunFile r;
    r.mode = 1;
    r.IDAT = IDAT;
    r.IVLE = 3;
    r.T = 350.0;
    r.P = P;
    for (std::size_t i = 0; i < po.size(); ++i) {
        RunComponent c;
        c.nameD = std::string(1, static_cast<char>('A' + i));
        c.po = po[i];
        c.n0 = n0[i];
        r.comps.push_back(c);
    }
    r.nu = {nu};
    r.drg0 = {-kGasConstant * r.T * lnK};
    return r;
}

std::vector<WrittenCase> writtenCases() {
    std::vector<WrittenCase> cases;
    // A + B = C, ln K +-30, beside D without vapour pressure (fed 0): no vapour-liquid solution,
    // the extent is estimated at its limit. Forward B (1E-5 kmol) sets it: Xi = 1E-5, B used up,
    // C = Xi, D stays 0. Backward C (fed 2E-12, below the smallest amount that counts) gives the
    // limit 0: every amount its feed.
    cases.push_back({"estimate at the forward limit",
                     vapourLiquid(88.0, {200.0, 50.0, 150.0, 0.0}, {1.0, 1e-5, 0.0, 0.0}, {-1.0, -1.0, 1.0, 0.0}, 30.0, 2),
                     false, " 101",
                     {{"Xi( 1)       = ", 1e-5}, {"n( 1)        = ", 1.0 - 1e-5}, {"n( 2)        = ", 0.0},
                      {"n( 3)        = ", 1e-5}, {"n( 4)        = ", 0.0}}});
    cases.push_back({"estimate at the backward limit",
                     vapourLiquid(88.0, {200.0, 50.0, 150.0, 0.0}, {1.0, 1e-5, 2e-12, 0.0}, {-1.0, -1.0, 1.0, 0.0}, -30.0, 2),
                     false, " 101",
                     {{"Xi( 1)       = ", 0.0}, {"n( 1)        = ", 1.0}, {"n( 2)        = ", 1e-5},
                      {"n( 3)        = ", 2e-12}, {"n( 4)        = ", 0.0}}});
    // A = B (K = 2 in the vapour) from 1 kmol A, the inert C fed 0, vapour pressures 200, 50, 150
    // kPa, liquid volumes 0.05 m3/kmol. The vapour alone: y_B / y_A = 2, n_hom_V = 1/3, 2/3, 0.
    // The liquid alone: x_B / x_A = 2 (200/50) exp(0.05 (50 - 200) / RT) = k, n_hom_L = 1/(1 + k),
    // k/(1 + k), 0. At 88 kPa the liquid is the result (104), at 70 kPa with 0.5 kmol C the
    // vapour (103); the other phase's state is written beside it, and the absent phase's amounts
    // are 0.
    const double k = 8.0 * std::exp(0.05 * (50.0 - 200.0) / (kGasConstant * 350.0));
    cases.push_back({"vapour state beside the liquid result",
                     vapourLiquid(88.0, {200.0, 50.0, 150.0}, {1.0, 0.0, 0.0}, {-1.0, 1.0, 0.0}, std::log(2.0), 1), true,
                     " 104",
                     {{"n_hom_V( 1)  = ", 1.0 / 3.0}, {"n_hom_V( 2)  = ", 2.0 / 3.0}, {"n_hom_V( 3)  = ", 0.0},
                      {"n_hom_L( 1)  = ", 1.0 / (1.0 + k)}, {"n_hom_L( 2)  = ", k / (1.0 + k)}, {"n_hom_L( 3)  = ", 0.0},
                      {"n_V( 1)      = ", 0.0}, {"n_V( 2)      = ", 0.0}, {"n_V( 3)      = ", 0.0},
                      {"n_L( 1)      = ", 1.0 / (1.0 + k)}, {"n_L( 2)      = ", k / (1.0 + k)}}});
    cases.push_back({"liquid state beside the vapour result",
                     vapourLiquid(70.0, {200.0, 50.0, 150.0, 100.0}, {1.0, 0.0, 0.5, 0.0}, {-1.0, 1.0, 0.0, 0.0},
                                  std::log(2.0), 1),
                     true, " 103",
                     {{"n_hom_L( 1)  = ", 1.0 / (1.0 + k)}, {"n_hom_L( 2)  = ", k / (1.0 + k)}, {"n_hom_L( 3)  = ", 0.5},
                      {"n_hom_L( 4)  = ", 0.0}, {"n_hom_V( 3)  = ", 0.5}, {"n_hom_V( 4)  = ", 0.0},
                      {"n_L( 1)      = ", 0.0}, {"n_L( 2)      = ", 0.0}, {"n_L( 3)      = ", 0.0}, {"n_L( 4)      = ", 0.0},
                      {"n_V( 1)      = ", 1.0 / 3.0}, {"n_V( 3)      = ", 0.5}}});
    struct SolidFeed {
        double S, B;
        const char* name;
    };
    for (const SolidFeed& f : {SolidFeed{0.0, 0.0, "pure solid fed 0 that does not stand"},
                               SolidFeed{5e-12, 0.0, "pure solid fed 5E-12 that does not stand"},
                               SolidFeed{1e-3, 0.0, "pure solid fed 1E-3 that is used up"},
                               SolidFeed{1e-3, 0.1, "pure solid fed 1E-3 that is used up, no species fed 0"}}) {
        // A = S(solid) + B (K1 = 1) and A = B (K2 = 10) from 1 kmol A, B fed b and S fed 0, below
        // the smallest amount that counts, or 1E-3 kmol: the gas holds y_B / y_A = 10, where S + B
        // = A runs, so no S stands: Xi1 = -S(fed), A + B = 1 + b with B = 10/11 of it, Xi2 = B - b
        // - Xi1, and the pure phases' volume 0.
        RunFile r = idealGas({"A", "S", "B"}, {1.0, f.S, f.B}, {{-1.0, 1.0, 1.0}, {-1.0, 0.0, 1.0}}, {0.0, std::log(10.0)});
        r.mode = 1;
        r.comps[1].icp = 3;
        const double K2 = std::exp(lnKAt298(std::log(10.0))), A = (1.0 + f.B) / (1.0 + K2), B = (1.0 + f.B) * K2 / (1.0 + K2);
        cases.push_back({f.name, r, false, " 215",
                         {{"Xi( 1)       = ", -f.S}, {"Xi( 2)       = ", B - f.B + f.S}, {"n( 1)        = ", A},
                          {"n( 2) oS     = ", 0.0}, {"n( 3)        = ", B}, {"V(oS,oL)     = ", 0.0}}});
    }
    {
        // N2 + 3 H2 = 2 NH3 at 700 K and 10 MPa from a = 1E-5 kmol N2 and 3a H2, NH3 and argon fed
        // 0, the end state as pure components: the ideal gas's extent scales with the feed, x = a
        // xi (xi of the feed 1 : 3), and each pure gas fills R T / P, so V(end)(0) = (4a - 2x) R T /
        // P (the floor under NH3 and argon would add 2E-10 kmol, 6E-6 of it; x itself the solver
        // meets to its own tolerance, about 1E-6 of x at this scale, 4E-7 of V).
        const double T = 700.0, P = 10000.0, a = 1e-5, x = a * ammoniaXi(T, P);
        RunFile r = ammonia(T, P);
        r.mode = 1;
        r.I_DEF_ANF = 3;
        r.comps[0].n0 = a;
        r.comps[1].n0 = 3.0 * a;
        r.comps.push_back({"Argon", 39.948, 0.0, 0.0, 1, kGasConstant * T * std::log(P / kStandardPressure), 0.0, 0.0});
        for (auto& row : r.nu) row.push_back(0.0);
        cases.push_back({"pure components of the end state", r, true, "   0",
                         {{"n( 4)        = ", 0.0}, {"V(end)(0)    = ", (4.0 * a - 2.0 * x) * kGasConstant * T / P}}});
    }
    return cases;
}

// The value of the first record that begins with `label`.
double recordValue(const std::vector<std::string>& lines, const std::string& label) {
    for (const std::string& l : lines)
        if (l.rfind(label, 0) == 0) return num(l.substr(label.size(), 13));
    ADD_FAILURE() << "no record " << label;
    return HUGE_VAL;
}

TEST(FeedAsGiven, OtherWrittenStatesOfTheStartAsGiven) {
    for (const WrittenCase& c : writtenCases()) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        dir.write("TO_DAL2.DAT", c.run.text());
        if (c.bank) dir.write("VESTDA00.Z06", bank(c.run.comps));
        ASSERT_TRUE(runEqsolv(dir.path()));
        const auto lines = splitLines(dir.read("FROM_DL2.DAT"));
        ASSERT_GT(lines.size(), 30u);
        EXPECT_EQ(lines[0], std::string("T2_IRCODE    = ") + c.status);
        for (const auto& [label, value] : c.records) {
            const double written = recordValue(lines, label);
            if (value == 0.0) EXPECT_EQ(written, 0.0) << label;
            else EXPECT_NEAR(written, value, 1e-6 * std::fabs(value)) << label;
        }
        // The balance of every species with the start amounts the file writes.
        const std::size_t N = c.run.comps.size(), R = c.run.nu.size();
        std::vector<double> xi(R);
        for (std::size_t j = 0; j < R; ++j) xi[j] = num(lines[5 + j].substr(15));
        for (std::size_t i = 0; i < N; ++i) {
            const double n = num(lines[9 + R + i].substr(15)), n0 = recordValue(lines, "n0(" + index2(i + 1) + ")       = ");
            double formed = n0;
            for (std::size_t j = 0; j < R; ++j) formed += c.run.nu[j][i] * xi[j];
            EXPECT_NEAR(n, formed, 1e-6 * std::max(std::fabs(n), std::fabs(n0))) << "balance " << i + 1;
        }
    }
}

// Vapour over an NRTL liquid that A and B split into (no reaction, 414.5555 K, 281.2637 kPa)
// beside the inert C fed 2.442624e-29 kmol: C keeps its feed, in both phases. Records (plain
// layout, three components, no reaction): 10-12 the amounts, 13-15 the vapour's, 16-18 the
// liquid's.
TEST(FeedAsGiven, InertTraceKeepsItsFeedInBothPhases) {
    TempDir dir;
    const std::string from = vestral::test::sourcePath("eqsolv/main/tests/data/feed-as-given/inert-trace-over-nrtl/");
    for (const char* f : {"TO_DAL2.DAT", "VESTDA00.Z06"})
        std::filesystem::copy_file(from + f, dir.path() / f);
    ASSERT_TRUE(runEqsolv(dir.path()));
    const auto lines = splitLines(dir.read("FROM_DL2.DAT"));
    ASSERT_GE(lines.size(), 18u);
    EXPECT_EQ(lines[0], "   0");
    const double fed[] = {2.980297, 2.387115, 2.442624e-29};
    for (std::size_t i = 0; i < 3; ++i) {
        const double n = num(lines[9 + i]), vapour = num(lines[12 + i]), liquid = num(lines[15 + i]);
        EXPECT_NEAR(n, fed[i], 1e-6 * fed[i]) << "species " << i + 1;
        EXPECT_NEAR(vapour + liquid, fed[i], 1e-6 * fed[i]) << "species " << i + 1;
        EXPECT_GT(vapour, 0.0) << "species " << i + 1;
        EXPECT_GT(liquid, 0.0) << "species " << i + 1;
    }
}

// An ideal vapour over a liquid (Raoult with Poynting, v 0.05 m3/kmol; ideal without bank, or NRTL
// with tau 1 and alpha 0.3 between A and B, C ideal with both, from a bank whose G0 and H0 are 0)
// at 350 K and 100 kPa: A and B
// (vapour pressures 200 and 50 kPa, 1E-6 kmol each) split, beside C (150 kPa) fed far below the
// smallest amount that counts or at 0, no reaction. The species' own G0 and H0 are 0 and tau
// does not move with T, so by hand from the written amounts, y and x the fractions in each phase
// and gamma the NRTL formula's (1 for the ideal liquid):
//   G_V / R T = sum n_V ln y,  G_L / R T = sum n_L (ln(po / p) + (p - po) v / R T + ln(x gamma)),
//   V_V = n_V R T / p,  V_L = n_L v,  S = -G / T (H = 0),
// the whole their sums, the start state the same split; the homogeneous alternatives of all the
// amounts n in one phase: G / R T = sum n ln y as vapour, sum n ln(x gamma) as liquid (its G0 is 0
// too), V = sum n R T / p and sum n v. The floor of 1E-10 kmol under C would add a part in 2E4 of
// the amounts.
TEST(FeedAsGiven, VapourLiquidFunctionsOfTheAmountsAsGiven) {
    const double T = 350.0, P = 100.0, RT = kGasConstant * T, v = 0.05;
    const double po[] = {200.0, 50.0, 150.0};
    for (const bool nrtl : {false, true})
        for (const double c0 : {1e-20, 0.0}) {
            SCOPED_TRACE(std::string(nrtl ? "NRTL" : "ideal") + " liquid, C fed " + std::to_string(c0));
            RunFile r;
            r.IDAT = 2;
            r.IVLE = 3;
            r.T = T;
            r.P = P;
            r.mode = 1; // records with their labels
            addLetteredComponents(r, po, {1e-6, 1e-6, c0});
            const auto f = eqsolv::testing::NrtlFormula::pairs(3, nrtl ? 2 : 0, 1.0L, 0.3L);
            if (nrtl) {
                r.IDAT = 0; // a run without bank takes the ideal liquid
                r.IGL = 2;
                r.parameterUnit = 2; // tau itself
                auto ww = std::make_shared<thermo::WW_PARAM>();
                thermo::pairValue(*ww, 1, 1, 2) = thermo::pairValue(*ww, 4, 1, 2) = 1.0;
                thermo::pairValue(*ww, 7, 1, 2) = 0.3;
                r.pairValue = [ww](int k, int i, int j) { return ww->AL(k, i, j); };
            }
            const Written w = run(r);
            ASSERT_EQ(reported(w, "T2_IRCODE    = "), 0.0);
            std::vector<long double> n(3), nV(3), nL(3);
            long double sumN = 0.0L, sumV = 0.0L, sumL = 0.0L;
            for (std::size_t i = 0; i < 3; ++i) {
                n[i] = reported(w, "n(" + index2(i + 1) + ")        = ");
                nV[i] = reported(w, "n_V(" + index2(i + 1) + ")      = ");
                nL[i] = reported(w, "n_L(" + index2(i + 1) + ")      = ");
                sumN += n[i], sumV += nV[i], sumL += nL[i];
            }
            EXPECT_NEAR(static_cast<double>(n[2]), c0, 1e-6 * c0);
            // ln gamma at the fractions of the amounts (C at 0 where it is 0).
            auto lnGamma = [&](const std::vector<long double>& a, long double total) {
                std::vector<long double> x;
                for (long double ai : a) x.push_back(ai / total);
                return f.lnGamma(x);
            };
            const std::vector<long double> lnGammaL = lnGamma(nL, sumL), lnGammaHom = lnGamma(n, sumN);
            double gV = 0.0, gL = 0.0, gHomV = 0.0, gHomL = 0.0;
            for (std::size_t i = 0; i < 3; ++i) {
                if (nV[i] > 0.0L) gV += static_cast<double>(nV[i] * std::log(nV[i] / sumV));
                if (nL[i] > 0.0L)
                    gL += static_cast<double>(nL[i] * (std::log(po[i] / P) + (P - po[i]) * v / RT +
                                                       std::log(nL[i] / sumL) + lnGammaL[i]));
                if (n[i] > 0.0L) {
                    gHomV += static_cast<double>(n[i] * std::log(n[i] / sumN));
                    gHomL += static_cast<double>(n[i] * (std::log(n[i] / sumN) + lnGammaHom[i]));
                }
            }
            const double volV = static_cast<double>(sumV) * RT / P, volL = static_cast<double>(sumL) * v;
            const struct {
                const char* label;
                double value;
            } hand[] = {{"G(V)         = ", RT * gV},         {"G(L)         = ", RT * gL},
                        {"G(glob)      = ", RT * (gV + gL)},  {"G(glob)(beg) = ", RT * (gV + gL)},
                        {"S(V)         = ", -RT * gV / T},    {"S(L)         = ", -RT * gL / T},
                        {"S(glob)      = ", -RT * (gV + gL) / T},
                        {"S(glob)(beg) = ", -RT * (gV + gL) / T},
                        {"V(V)         = ", volV},            {"V(L)         = ", volL},
                        {"V(glob)      = ", volV + volL},     {"V(glob)(beg) = ", volV + volL},
                        {"G(hom_V)     = ", RT * gHomV},      {"G(hom_L)     = ", RT * gHomL},
                        {"V(hom_V)     = ", static_cast<double>(sumN) * RT / P},
                        {"V(hom_L)     = ", static_cast<double>(sumN) * v}};
            for (const auto& h : hand)
                EXPECT_NEAR(reported(w, h.label), h.value, 2e-6 * std::fabs(h.value)) << h.label;
        }
}

} // namespace
} // namespace vestral::eqsolv::test
