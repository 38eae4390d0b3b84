// Small nonlinear-system solver and its Gaussian elimination.

#include "eqsolv/core/nlgs.hpp"

#include <gtest/gtest.h>

#include <cmath>

namespace vestral::eqsolv {
namespace {

NlgsPar start(int n, double x1, double x2, double tol = 1e-20, int maxit = 100) {
    NlgsPar p;
    p.N = n;
    p.X[0] = x1;
    p.X[1] = x2;
    p.TOL = tol;
    p.MAXIT = maxit;
    return p;
}

TEST(Nlgs, SolvesTwoEquationsWithDampedNewtonSteps) {
    // x^2 + y^2 = 5, x y = 2 has the root (1, 2) near the start.
    NlgsPar p = start(2, 0.8, 1.7);
    int calls = 0;
    NLGS(p, [&](const NlgsVec& X, NlgsVec& F) {
        ++calls;
        F[0] = X[0] * X[0] + X[1] * X[1] - 5.0;
        F[1] = X[0] * X[1] - 2.0;
    });
    EXPECT_EQ(p.STATUS, kNlgsConverged);
    EXPECT_NEAR(p.X[0], 1.0, 1e-9);
    EXPECT_NEAR(p.X[1], 2.0, 1e-9);
    // Fewer than 40 calls in all, counting any made for the Jacobian and for damped trial steps,
    // from the start (0.8, 1.7) to the root (1, 2).
    EXPECT_LT(p.PHI, 1e-20);
    EXPECT_EQ(p.M, 2);
    EXPECT_LT(calls, 40);
}

TEST(Nlgs, StartAtTheRootNeedsOneEvaluationAndNoJacobian) {
    // The residual is already zero at the start, so the test expects convergence after a single
    // call, with both the call counter and NEVAL at 1.
    NlgsPar p = start(2, 1.0, 2.0);
    int calls = 0;
    NLGS(p, [&](const NlgsVec& X, NlgsVec& F) {
        ++calls;
        F[0] = X[0] - 1.0;
        F[1] = X[1] - 2.0;
    });
    EXPECT_EQ(p.STATUS, kNlgsConverged);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(p.NEVAL, 1);
}

TEST(Nlgs, SingularJacobianIsReported) {
    // Two parallel equations without a common root.
    NlgsPar p = start(2, 0.5, 0.5);
    // The second row of the Jacobian is twice the first at every point, so the singular status is
    // expected on the first step, before any further evaluation.
    NLGS(p, [](const NlgsVec& X, NlgsVec& F) {
        F[0] = X[0] + X[1] - 3.0;
        F[1] = 2.0 * X[0] + 2.0 * X[1] - 5.0;
    });
    EXPECT_EQ(p.STATUS, kNlgsSingular);
    EXPECT_EQ(p.NEVAL, 1);
}

TEST(Nlgs, SystemWithoutRootEndsWithinTheIterationLimit) {
    NlgsPar p = start(2, 0.5, 0.5, 1e-16, 30);
    int calls = 0;
    // x^2 + 1 never vanishes, so the run cannot converge; NEVAL is held to MAXIT (30), while raw
    // calls may exceed it, up to 30 * 30.
    NLGS(p, [&](const NlgsVec& X, NlgsVec& F) {
        ++calls;
        F[0] = X[0] * X[0] + 1.0;
        F[1] = X[1] - 0.5;
    });
    EXPECT_EQ(p.STATUS, kNlgsNotConverged);
    EXPECT_LE(p.NEVAL, 30);
    EXPECT_LT(calls, 30 * 30);
}

TEST(Nlgs, UnknownBelowItsLowerLimitStopsAtOnce) {
    // A start of 1e-12 counts as below the lower limit, so the below-limit status is expected
    // after one call, whatever the residual.
    NlgsPar p = start(2, 1e-12, 0.5);
    int calls = 0;
    NLGS(p, [&](const NlgsVec&, NlgsVec& F) {
        ++calls;
        F[0] = F[1] = 1.0;
    });
    EXPECT_EQ(p.STATUS, kNlgsBelowLimit);
    EXPECT_EQ(calls, 1);
}

TEST(Nlgs, ObjectiveThatIsNotANumberIsNoImprovement) {
    // The root (2, 1) lies where the residuals are not numbers (x > 1.5): such trial points are
    // cut back and never accepted.
    NlgsPar p = start(2, 0.5, 0.5, 1e-16, 20);
    // Trial points with x > 1.5 give NaN residuals; the final PHI must stay finite and X[0] must
    // stay at most 1.5 + 1e-3.
    NLGS(p, [](const NlgsVec& X, NlgsVec& F) {
        const bool bad = X[0] > 1.5;
        F[0] = bad ? std::nan("") : X[0] + X[1] - 3.0;
        F[1] = bad ? std::nan("") : X[0] - X[1] - 1.0;
    });
    EXPECT_NE(p.STATUS, kNlgsConverged);
    EXPECT_TRUE(std::isfinite(p.PHI));
    EXPECT_LE(p.X[0], 1.5 + 1e-3);
}

TEST(Nlgs, OneUnknownIsNotHeldToTheLimitOfASecond) {
    // The second start value is 0, which lies below the limit met above, yet the run converges, so
    // only the first N unknowns are checked; from 0.9 it reaches the positive root 0.3.
    NlgsPar p = start(1, 0.9, 0.0);
    NLGS(p, [](const NlgsVec& X, NlgsVec& F) { F[0] = X[0] * X[0] - 0.09; });
    EXPECT_EQ(p.STATUS, kNlgsConverged);
    EXPECT_NEAR(p.X[0], 0.3, 1e-9);
}

TEST(Gaal, SolvesWithRowPivoting) {
    // Column-major 3 x 3 with a zero first pivot; solution (1, -2, 3).
    NlgsMat A{};
    // a(k, i) stores row k, column i (both 1-based) column-major with leading dimension kNlgsMax;
    // for example, a(2, 3) is A[1 + 2 * kNlgsMax].
    auto a = [&](int k, int i) -> double& { return A[static_cast<std::size_t>((k - 1) + kNlgsMax * (i - 1))]; };
    a(1, 1) = 0.0, a(1, 2) = 2.0, a(1, 3) = 1.0;
    a(2, 1) = 4.0, a(2, 2) = 1.0, a(2, 3) = -1.0;
    a(3, 1) = 1.0, a(3, 2) = 3.0, a(3, 3) = 2.0;
    NlgsVec B{};
    // B = A (1, -2, 3) = (-1, -1, 1); the zero at a(1, 1) forces a row swap.
    B[0] = 0 * 1 + 2 * -2 + 1 * 3;
    B[1] = 4 * 1 + 1 * -2 - 1 * 3;
    B[2] = 1 * 1 + 3 * -2 + 2 * 3;
    NlgsVec X{};
    ASSERT_TRUE(GAAL(3, A, B, X));
    EXPECT_NEAR(X[0], 1.0, 1e-14);
    EXPECT_NEAR(X[1], -2.0, 1e-14);
    EXPECT_NEAR(X[2], 3.0, 1e-14);
}

TEST(Gaal, SingularMatrixLeavesTheSolutionUntouched) {
    NlgsMat A{};
    // Column 2 is twice column 1, so GAAL must return false and leave X at 7 and 8.
    A[0] = 1.0, A[1] = 2.0;                    // column 1
    A[kNlgsMax] = 2.0, A[kNlgsMax + 1] = 4.0;  // column 2
    NlgsVec B{}, X{};
    B[0] = 1.0;
    B[1] = 2.0;
    X[0] = 7.0;
    X[1] = 8.0;
    EXPECT_FALSE(GAAL(2, A, B, X));
    EXPECT_EQ(X[0], 7.0);
    EXPECT_EQ(X[1], 8.0);
}

TEST(Gaal, OneUnknown) {
    NlgsMat A{};
    A[0] = 4.0;
    NlgsVec B{}, X{};
    B[0] = 2.0;
    ASSERT_TRUE(GAAL(1, A, B, X));
    // 2 / 4 = 0.5 is exact in binary, so an exact comparison holds.
    EXPECT_EQ(X[0], 0.5);
}

} // namespace
} // namespace vestral::eqsolv
