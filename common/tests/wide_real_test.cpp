#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>

#include "common/wide_real.hpp"

using namespace vestral;

// Within the range of a double every result has the bits of the plain double arithmetic.
TEST(WideReal, DoublesKeepTheirBits) {
    const double a = 0.3658875e-18 / 1955.686, b = 0.7;
    EXPECT_EQ(WideReal(a) * WideReal(b), WideReal(a * b));
    EXPECT_EQ(WideReal(a) / WideReal(b), WideReal(a / b));
    EXPECT_EQ(WideReal(a) + WideReal(b), WideReal(a + b));
    PowerProduct p;
    p.multiply(0.25, 2.0);
    p.multiply(0.75, -3.0);
    p.multiply(0.0, 0.0);  // a base 0 with power 0 is a factor 1
    EXPECT_EQ(p.value(), WideReal(std::pow(0.25, 2.0) * std::pow(0.75, -3.0)));
    EXPECT_TRUE(p.value().isDouble());
}

// Beyond it, in log form: x^-15 with x = 1e-22 is 1e330, its square root 1e165 a double again.
TEST(WideReal, ProductsBeyondTheRange) {
    PowerProduct p;
    p.multiply(0.5, 1.0);
    p.multiply(1e-22, -15.0);
    const WideReal big = p.value();
    EXPECT_EQ(big.exponent10(), 329);
    EXPECT_NEAR(big.significand(), 5.0, 1e-12);
    EXPECT_NEAR(big.log10Magnitude(), 330.0 + std::log10(0.5), 1e-12);
    EXPECT_EQ(big.toDouble(), HUGE_VAL);

    PowerProduct tiny;  // 1e-200 * 1e-200 * 1e300: leaves the range on the way and comes back
    tiny.multiply(1e-200, 2.0);
    tiny.multiply(1e300, 1.0);
    EXPECT_TRUE(tiny.value().isDouble());
    EXPECT_NEAR(tiny.value().toDouble(), 1e-100, 1e-112);

    const WideReal product = big * WideReal(1e-200);
    EXPECT_TRUE(product.isDouble());  // 5e129 lies in the range: a plain double
    EXPECT_NEAR(product.toDouble(), 5e129, 5e117);
    const WideReal quotient = WideReal(1.0) / big;
    EXPECT_EQ(quotient.exponent10(), -330);
    EXPECT_NEAR(quotient.significand(), 2.0, 1e-12);
    const WideReal sum = big + big;
    EXPECT_EQ(sum.exponent10(), 330);
    EXPECT_NEAR(sum.significand(), 1.0, 1e-12);
    EXPECT_EQ(WideReal(DBL_MAX) + WideReal(DBL_MAX), WideReal::fromLog10(std::log10(DBL_MAX) + std::log10(2.0)));
}

// Zeros, infinities and NaN come out as the doubles have them.
TEST(WideReal, ZeroInfinityAndNaN) {
    PowerProduct zero;  // 0 x 1e330, not infinity times 0
    zero.multiply(0.0, 2.0);
    zero.multiply(1e-22, -15.0);
    EXPECT_EQ(zero.value(), WideReal(0.0));
    PowerProduct both;
    both.multiply(0.0, 2.0);
    both.multiply(0.0, -1.0);
    EXPECT_TRUE(std::isnan(both.value().significand()));
    PowerProduct infinite;
    infinite.multiply(0.0, -1.0);
    EXPECT_EQ(infinite.value().toDouble(), HUGE_VAL);
    EXPECT_EQ(WideReal::fromLog10(-HUGE_VAL), WideReal(0.0));
    EXPECT_TRUE(std::isnan(WideReal::fromLog10(NAN).significand()));
    EXPECT_TRUE(std::isnan((WideReal(0.0) * WideReal(HUGE_VAL)).significand()));
}
