#include "eqsolv/core/amounts.hpp"

#include <gtest/gtest.h>

#include <cmath>

namespace vestral::eqsolv {
namespace {

const double kLn10 = std::log(10.0);

// Each row sets amount 2 by its logarithm, ln n = e ln 10 for n = 10^e, and states what the
// evaluations and the readers of results are given.
struct FromLogRow {
    double log10N;
    bool below;          // held by its logarithm
    double evaluated;    // the value the evaluations take
    double significand;  // the amount itself, significand x 10^exponent (0: a double)
    long long exponent;
};

TEST(Amounts, SetByItsLogarithmFloorsTheEvaluatedValueAndKeepsTheAmount) {
    const FromLogRow rows[] = {
        {-350.0, true, 1e-300, 1.0, -350},  // far below the range of a double
        {-319.5, true, 1e-300, 3.1622776601683795, -320},  // a subnormal double would lose digits
        {-300.5, true, 1e-300, 3.1622776601683795e-301, 0},  // just below the floor, a double
        {-200.0, false, 1e-200, 1e-200, 0},  // above: a plain double, the same to both readers
    };
    for (const FromLogRow& row : rows) {
        Amounts a;
        a.set(1, 0.75);
        a.setFromLog(2, row.log10N * kLn10);
        const WideReal n = a.amount(2);
        EXPECT_EQ(a.belowFloor(2), row.below) << row.log10N;
        EXPECT_EQ(a.anyBelowFloor(), row.below) << row.log10N;
        EXPECT_NEAR(a.evaluated(2), row.evaluated, 1e-12 * row.evaluated) << row.log10N;
        EXPECT_EQ(a.evaluated()(2), a.evaluated(2)) << row.log10N;
        EXPECT_NEAR(n.significand(), row.significand, 1e-10 * row.significand) << row.log10N;
        EXPECT_EQ(n.exponent10(), row.exponent) << row.log10N;
        EXPECT_NEAR(a.lnAmount(2), row.log10N * kLn10, 1e-12 * std::fabs(row.log10N * kLn10)) << row.log10N;
        EXPECT_EQ(a.amount(1), WideReal(0.75)) << row.log10N;
    }
}

TEST(Amounts, SettingAValueEndsTheLogarithmItReplaces) {
    Amounts a;
    a.setFromLog(1, -350.0 * kLn10);
    a.setFromLog(3, -400.0 * kLn10);
    a.set(1, 0.5);
    EXPECT_FALSE(a.belowFloor(1));
    EXPECT_EQ(a.amount(1), WideReal(0.5));
    EXPECT_EQ(a.lnAmount(1), std::log(0.5));
    EXPECT_EQ(a.amount(3).exponent10(), -400);

    // A value set below the floor is taken as it is: a pure phase may pass there.
    a.set(3, 1e-310);
    EXPECT_FALSE(a.anyBelowFloor());
    EXPECT_EQ(a.evaluated(3), 1e-310);
    EXPECT_EQ(a.amount(3), WideReal(1e-310));

    a.setFromLog(2, -500.0 * kLn10);
    CompArray n;
    n(2) = 0.25;
    a.setAll(n);
    EXPECT_FALSE(a.anyBelowFloor());
    EXPECT_EQ(a.amount(2), WideReal(0.25));
    EXPECT_EQ(a.evaluated(), n);
}

} // namespace
} // namespace vestral::eqsolv
