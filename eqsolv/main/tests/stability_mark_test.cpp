// The stability marks and determinants of solutions with trace species, EQSOLV run as a process.
//
// Two isomers A and B in an NRTL liquid that splits (tau_AB = tau_BA = 3, alpha = 0.2,
// dimensionless parameters), fed 1 kmol each, and a third species C at g/RT = 70 that forms from
// either (A = C, B = C) and stays near 1e-30 kmol. Started where n_A = n_B, the iteration meets
// every condition at the stationary point between the two liquids, where G falls along B -> A
// (curvature -1.89). The result is the minimum of the homogeneous liquid beyond it: x = x_A where
// f(x) = ln(x / (1 - x)) + ln g_A - ln g_B = 0 above 1/2 (or its mirror), with the binary NRTL
//   ln g_A = x_B^2 (tau (G / (x_A + x_B G))^2 + tau G / (x_B + x_A G)^2),  G = exp(-alpha tau),
// and ln g_B with A and B exchanged (C's share of order 1e-30). There the curvature along B -> A
// is f'(x) / 2 kmol, positive, so both marks are "+"; over the two reactions the determinant is
// (1/n_C + O(1)) times that curvature, less a square of order 1, times R T.

#include "harness.hpp"

#include <common/constants.hpp>
#include <thermo/kij.hpp>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace vestral::eqsolv::test {
namespace {

constexpr double kT = 330.0, kTau = 3.0, kAlpha = 0.2;

RunFile splittingLiquidWithTrace() {
    RunFile f;
    f.mode = 1; // labelled result
    f.IVLE = 2;
    f.ISO_TPVS = 1;
    f.IGL = 2; // NRTL
    f.parameterUnit = 2;
    f.T = kT;
    f.P = kStandardPressure;
    const double RT = kGasConstant * kT;
    f.comps = {{"Isomer A", 100.0, 0.0, 0.0, 1, 0.0, 0.0, 1.0},
               {"Isomer B", 100.0, 0.0, 0.0, 1, 0.0, 0.0, 1.0},
               {"Spur C", 100.0, 0.0, 0.0, 1, 70.0 * RT, 0.0, 0.0}};
    f.nu = {{-1.0, 0.0, 1.0}, {0.0, -1.0, 1.0}};
    auto ww = std::make_shared<thermo::WW_PARAM>();
    thermo::pairValue(*ww, 1, 1, 2) = kTau;   // tau_AB
    thermo::pairValue(*ww, 4, 1, 2) = kTau;   // tau_BA
    thermo::pairValue(*ww, 7, 1, 2) = kAlpha; // alpha_AB
    f.pairValue = [ww](int k, int i, int j) { return ww->AL(k, i, j); };
    return f;
}

// f(x) of the binary NRTL at x_A = x.
long double exchangeCondition(long double x) {
    const long double G = std::exp(-kAlpha * kTau), y = 1.0L - x;
    const long double lnGammaA = y * y * (kTau * std::pow(G / (x + y * G), 2.0L) + kTau * G / std::pow(y + x * G, 2.0L));
    const long double lnGammaB = x * x * (kTau * std::pow(G / (y + x * G), 2.0L) + kTau * G / std::pow(x + y * G, 2.0L));
    return std::log(x / y) + lnGammaA - lnGammaB;
}

// Root of f(x) between 1/2 and 1, where it rises through 0, by bisection to the last bit.
double rootAboveOneHalf() {
    double lo = 0.51, hi = 1.0 - 1e-12;
    for (int k = 0; k < 200 && lo < hi; ++k) {
        const double mid = 0.5 * (lo + hi);
        if (mid <= lo || mid >= hi) break;
        (exchangeCondition(mid) < 0.0L ? lo : hi) = mid;
    }
    return 0.5 * (lo + hi);
}

// The value of the line of the result file that starts with label.
std::string field(const std::vector<std::string>& lines, const std::string& label) {
    for (const auto& l : lines)
        if (l.rfind(label, 0) == 0) return l.substr(label.size(), 13);
    ADD_FAILURE() << label;
    return {};
}

// The lines of the result EQSOLV writes for run, the bank built from its components.
std::vector<std::string> resultOf(const RunFile& run) {
    TempDir dir;
    dir.write("TO_DAL2.DAT", run.text());
    dir.write("VESTDA00.Z06", bank(run.comps));
    if (!runEqsolv(dir.path())) return {};
    return splitLines(dir.read("FROM_DL2.DAT"));
}

// The line of the stability marks.
std::string stabilityMark(const std::vector<std::string>& lines) {
    for (const auto& l : lines)
        if (l.rfind("Stab_Det (Hauptdiag.-Elem)", 0) == 0) return l;
    return {};
}

TEST(StabilityMark, SplittingLiquidWithATraceEndsAtTheMinimumBeyondTheStationaryPoint) {
    const auto lines = resultOf(splittingLiquidWithTrace());
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines[0], "T2_IRCODE    =    0");
    const double x = rootAboveOneHalf();
    const long double h = 1e-7L;
    const double curvature = double((exchangeCondition(x + h) - exchangeCondition(x - h)) / (2.0L * h) / 2.0L);
    const double nA = num(field(lines, "n( 1)        = ")), nB = num(field(lines, "n( 2)        = "));
    const double nC = num(field(lines, "n( 3)        = "));
    EXPECT_NEAR(std::max(nA, nB), 2.0 * x, 1e-6);
    EXPECT_NEAR(std::min(nA, nB), 2.0 * (1.0 - x), 1e-6);
    EXPECT_LT(nC, 1e-25);
    EXPECT_NEAR(num(field(lines, "DET_G(hom_L) = ")) / (kGasConstant * kT * curvature / nC), 1.0, 1e-6);
    EXPECT_EQ(stabilityMark(lines), "Stab_Det (Hauptdiag.-Elem)     + (+)");
}

// A = B in an ideal gas at 300 K with g_B/RT = 715 (1 kmol of A fed): B's law puts it at
// exp(-715) kmol, about 3e-311, below the range of a normal double; the determinant over the
// reaction is 1/n_A + 1/n_B = 1 + exp(715), beyond that range, and the value section holds
// R T times it, with the mark of a positive determinant.
TEST(StabilityMark, DeterminantOfATraceBelowTheRangeOfADoubleIsWrittenAsTheMatrixGivesIt) {
    constexpr double T = 300.0;
    const double RT = kGasConstant * T;
    RunFile f;
    f.mode = 1; // labelled result
    f.IVLE = 1;
    f.ISO_TPVS = 1;
    f.T = T;
    f.P = kStandardPressure;
    f.comps = {{"A", 100.0, 0.0, 0.0, 1, 0.0, 0.0, 1.0}, {"B", 100.0, 0.0, 0.0, 1, 715.0 * RT, 0.0, 0.0}};
    f.nu = {{-1.0, 1.0}};
    const auto lines = resultOf(f);
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines[0], "T2_IRCODE    =    0");
    const double expected = double(std::log10(static_cast<long double>(RT)) + std::log10(1.0L + std::exp(715.0L)));
    EXPECT_NEAR(log10Field(field(lines, "DET_G(hom_V) = ")), expected, 1e-6);
    EXPECT_NEAR(log10Field(field(lines, "DET_G(V)     = ")), expected, 1e-6);
    EXPECT_EQ(stabilityMark(lines), "Stab_Det (Hauptdiag.-Elem)     + (+)");
}

} // namespace
} // namespace vestral::eqsolv::test
