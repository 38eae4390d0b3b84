#include "eqsolv/core/linalg.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace vestral::eqsolv {
namespace {

CompMatrix matrix(std::initializer_list<std::initializer_list<double>> rows) {
    CompMatrix A;
    int i = 1;
    for (const auto& row : rows) {
        int j = 1;
        for (double v : row) A(i, j++) = v;
        ++i;
    }
    return A;
}

TEST(DenseLinearAlgebra, EmptyMatrixHasDeterminantOne) {
    CompMatrix A;
    CompIntArray indx;
    double d = 0.0;
    int irc = -1;
    LUDCMP(A, 0, indx, d, irc);
    EXPECT_EQ(irc, 0);
    EXPECT_EQ(d, 1.0);
    double det = 0.0;
    DETERMIN(0, A, det, irc);
    EXPECT_EQ(det, 1.0);
}

// A = L L^T with L = [[2, 0, 0], [1, 3, 0], [-1, 2, 1]]: A = [[4, 2, -2], [2, 10, 5], [-2, 5, 6]];
// A x = b for x = (1, -1, 2) gives b = (-2, 2, 5).
TEST(DenseLinearAlgebra, CholeskySolvesASymmetricPositiveDefiniteSystem) {
    CompMatrix A = matrix({{4, 2, -2}, {2, 10, 5}, {-2, 5, 6}});
    ASSERT_TRUE(CHOLDC(A, 3));
    EXPECT_DOUBLE_EQ(A(1, 1), 2.0);
    EXPECT_DOUBLE_EQ(A(2, 1), 1.0);
    EXPECT_DOUBLE_EQ(A(2, 2), 3.0);
    EXPECT_DOUBLE_EQ(A(3, 1), -1.0);
    EXPECT_DOUBLE_EQ(A(3, 2), 2.0);
    EXPECT_DOUBLE_EQ(A(3, 3), 1.0);
    EXPECT_EQ(A(1, 3), -2.0); // the upper triangle keeps A
    CompArray b;
    b(1) = -2, b(2) = 2, b(3) = 5;
    CHOLSL(A, 3, b);
    EXPECT_NEAR(b(1), 1.0, 1e-14);
    EXPECT_NEAR(b(2), -1.0, 1e-14);
    EXPECT_NEAR(b(3), 2.0, 1e-14);
}

// Indefinite (its third leading minor is negative): refused, and the matrix is as it was.
TEST(DenseLinearAlgebra, CholeskyRefusesAnIndefiniteMatrixAndRestoresIt) {
    const CompMatrix A0 = matrix({{4, 2, -2}, {2, 10, 5}, {-2, 5, 2}});
    CompMatrix A = A0;
    EXPECT_FALSE(CHOLDC(A, 3));
    EXPECT_EQ(A, A0);
}

TEST(DenseLinearAlgebra, ZeroRowIsFlaggedAndDecompositionFinishes) {
    CompMatrix A = matrix({{1, 2, 3}, {0, 0, 0}, {4, 5, 7}});
    double det = 5.0;
    int irc = 0;
    DETERMIN(3, A, det, irc);
    EXPECT_EQ(irc, 1);
    EXPECT_EQ(det, 0.0);
    CompIntArray indx;
    double d = 0.0;
    LUDCMP(A, 3, indx, d, irc);
    EXPECT_EQ(irc, 1);
    for (double v : A) EXPECT_TRUE(std::isfinite(v));
}

TEST(DenseLinearAlgebra, TinyPivotIsRaisedToTiny) {
    CompMatrix A = matrix({{1e-25}});
    CompIntArray indx;
    double d = 0.0;
    int irc = 0;
    LUDCMP(A, 1, indx, d, irc);
    EXPECT_EQ(irc, 1); // the only element is below 1e-20: a zero row
    EXPECT_EQ(A(1, 1), kSmallPivot);
    CompMatrix Z = matrix({{0.0}});
    double det = 1.0;
    DETERMIN(1, Z, det, irc);
    EXPECT_EQ(irc, 1);
    EXPECT_EQ(det, 0.0);
}

TEST(DenseLinearAlgebra, RowExchangeGivesSignAndKeepsCallersMatrix) {
    CompMatrix A = matrix({{0, 2}, {3, 1}});
    const CompMatrix before = A;
    double det = 0.0;
    int irc = 0;
    DETERMIN(2, A, det, irc);
    EXPECT_EQ(irc, 0);
    EXPECT_DOUBLE_EQ(det, -6.0);
    EXPECT_EQ(A, before);
    CompIntArray indx;
    double d = 0.0;
    LUDCMP(A, 2, indx, d, irc);
    EXPECT_EQ(d, -1.0);
    EXPECT_EQ(indx(1), 2);
}

TEST(DenseLinearAlgebra, EqualScaledPivotsTakeTheLaterRow) {
    CompMatrix A = matrix({{1, 1}, {2, 2.5}}); // scaled candidates 1/1 and 2/2.5... row 1: 1, row 2: 0.8
    CompIntArray indx;
    double d = 0.0;
    int irc = 0;
    CompMatrix B = matrix({{2, 1}, {2, 1}}); // both rows scale to 1
    LUDCMP(B, 2, indx, d, irc);
    EXPECT_EQ(indx(1), 2);
    LUDCMP(A, 2, indx, d, irc);
    EXPECT_EQ(indx(1), 1);
}

TEST(DenseLinearAlgebra, SolvesAKnownSystem) {
    // 4x + y + 2z = 12, x + 3y = 7, 2x + y + 5z = 19: x = 1, y = 2, z = 3.
    CompMatrix A = matrix({{4, 1, 2}, {1, 3, 0}, {2, 1, 5}});
    CompArray b;
    b(1) = 12;
    b(2) = 7;
    b(3) = 19;
    CompIntArray indx;
    double d = 0.0;
    int irc = 0;
    LUDCMP(A, 3, indx, d, irc);
    LUBKSB(A, 3, indx, b);
    EXPECT_NEAR(b(1), 1.0, 1e-14);
    EXPECT_NEAR(b(2), 2.0, 1e-14);
    EXPECT_NEAR(b(3), 3.0, 1e-14);
    CompMatrix C = matrix({{4, 1, 2}, {1, 3, 0}, {2, 1, 5}});
    double det = 0.0;
    DETERMIN(3, C, det, irc);
    EXPECT_NEAR(det, 4 * 15 - 1 * 5 + 2 * (1 - 6), 1e-12); // 45
}

// Eigenpairs by hand: [[2, 1], [1, 2]] has 1 along (1, -1) and 3 along (1, 1); [[1, 2], [2, 1]]
// has -1 along (1, -1); [[4, 1], [1, 4]] 3 and 5. The blocks put together, the lowest is the
// lowest of its blocks, its vector that block's with zeros elsewhere (either sign).
TEST(DenseLinearAlgebra, LowestEigenpairOfASymmetricMatrix) {
    const double h = 1.0 / std::sqrt(2.0);
    struct Case {
        CompMatrix A;
        int N;
        double value;
        std::vector<double> vector;
    };
    const std::vector<Case> cases = {
        {matrix({{2, 1, 0}, {1, 2, 0}, {0, 0, 3}}), 3, 1.0, {h, -h, 0.0}},
        {matrix({{4, 1, 0, 0}, {1, 4, 0, 0}, {0, 0, 1, 2}, {0, 0, 2, 1}}), 4, -1.0, {0.0, 0.0, h, -h}},
        {matrix({{7}}), 1, 7.0, {1.0}},
    };
    for (const Case& c : cases) {
        double value = 0.0;
        CompArray v;
        lowestEigenpair(c.A, c.N, value, v);
        EXPECT_NEAR(value, c.value, 1e-13) << c.N;
        double along = 0.0, norm = 0.0;
        for (int k = 1; k <= c.N; ++k) {
            along += v(k) * c.vector[static_cast<std::size_t>(k - 1)];
            norm += v(k) * v(k);
        }
        EXPECT_NEAR(std::fabs(along), 1.0, 1e-12) << c.N;
        EXPECT_NEAR(norm, 1.0, 1e-12) << c.N;
    }
}

} // namespace
} // namespace vestral::eqsolv
