// The stability marks of a solution with a trace species, EQSOLV run as a process.
//
// Two isomers A and B in an NRTL liquid that splits (tau_AB = tau_BA = 3, alpha = 0.2,
// dimensionless parameters), fed 1 kmol each, and a third species C at g/RT = 70 that forms from
// either (A = C, B = C) and stays near 1e-30 kmol. By symmetry the solution keeps n_A = n_B: the
// stationary point between the two liquids, where G falls along B -> A. Over the run's reactions
// both diagonal elements carry C's term 1/n_C (about 1e29); in the basis where C enters one
// reaction only (A = C, and B = A in place of B = C) the second element is the curvature along
// B -> A, with C's share of order n_C:
//   d2(G/RT)/dxi^2 = (1/(x_A x_B) + d(ln gA - ln gB)/dx_A) / n = (4 - 32 tau G^2 / (1 + G)^3) / 2
// with G = exp(-alpha tau) (binary NRTL at x_A = 1/2, differentiated by hand; the full ternary
// function differentiated at 50 digits gives -1.891276...): negative, so the diagonal mark is
// "-", as the determinant's sign is.

#include "harness.hpp"

#include <common/constants.hpp>
#include <thermo/kij.hpp>

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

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

TEST(StabilityMark, DiagonalOfATraceSolutionIsTakenWhereTheTraceEntersOneReaction) {
    TempDir dir;
    const RunFile run = splittingLiquidWithTrace();
    dir.write("TO_DAL2.DAT", run.text());
    dir.write("VESTDA00.Z06", bank(run.comps));
    ASSERT_TRUE(runEqsolv(dir.path()));
    const auto lines = splitLines(dir.read("FROM_DL2.DAT"));
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines[0], "T2_IRCODE    =    0");
    auto value = [&](const std::string& label) {
        for (const auto& l : lines)
            if (l.rfind(label, 0) == 0) return num(l.substr(label.size(), 13));
        ADD_FAILURE() << label;
        return 0.0;
    };
    const double nA = value("n( 1)        = "), nB = value("n( 2)        = "), nC = value("n( 3)        = ");
    EXPECT_NEAR(nA, 1.0, 1e-7);
    EXPECT_NEAR(nB, 1.0, 1e-7);
    EXPECT_LT(nC, 1e-25);
    // Determinant over the two reactions: (1/n_C + O(1)) times the curvature along B -> A, less
    // a square of order 1, times R T.
    const double G = std::exp(-kAlpha * kTau);
    const double curvature = (4.0 - 32.0 * kTau * G * G / std::pow(1.0 + G, 3)) / 2.0;
    EXPECT_NEAR(curvature, -1.891276, 1e-6);
    EXPECT_NEAR(value("DET_G(hom_L) = ") / (kGasConstant * kT * curvature / nC), 1.0, 1e-6);
    std::string mark;
    for (const auto& l : lines)
        if (l.rfind("Stab_Det (Hauptdiag.-Elem)", 0) == 0) mark = l;
    EXPECT_EQ(mark, "Stab_Det (Hauptdiag.-Elem)     - (-)");
}

} // namespace
} // namespace vestral::eqsolv::test
