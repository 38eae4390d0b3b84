#include "thermo/correlations.hpp"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using namespace vestral::thermo;

// Values worked by hand with numbers exact in binary.
TEST(Correlations, FormsGiveHandValues) {
    // -7(0.25) + 0.25^1.5 - 2(0.25)^3 + 0.5(0.25)^6 + 0 = -1.75 + 0.125 - 0.03125 + 0.0001220703125
    EXPECT_DOUBLE_EQ(wagnerSum({-7, 1, -2, 3, 0.5, 6, 0, 0}, 0.25, 1e-20), -1.6561279296875);
    // 1 + 2(2) + 3(4) + 4(8) + 5(16) + 8/4
    EXPECT_DOUBLE_EQ(cpPolynomial({1, 2, 3, 4, 5, 8}, 2.0), 131.0);
    EXPECT_DOUBLE_EQ(cpPowerSeries({1, 2, 3, 4, 5, 8}, 2.0), 129.0);
    // 2 + 3(2) + 4(4) + 8/4
    EXPECT_DOUBLE_EQ(cpWithoutConstant({99, 2, 3, 4, 8, 0}, 2.0), 26.0);
    // 1 + 2(2) + 3(4) + 4(8) + 6/(-1 + 2), and 3 (1 - 14/16)^(1/3) = 1.5
    EXPECT_DOUBLE_EQ(densityWithPole({1, 2, 3, 4, 6, -1, 0, 0}, 2.0), 55.0);
    EXPECT_DOUBLE_EQ(densityCubic({1, 2, 3, 4, 6, -1, 0, 0}, 2.0), 49.0);
    EXPECT_DOUBLE_EQ(densityRootTerm({0, 0, 0, 0, 0, 0, 3, 16}, 14.0), 1.5);
    // 2 / 4^(1 + 0.5)
    EXPECT_DOUBLE_EQ(densityPowerForm({0, 2, 4, 1, 0, 0, 0, 200}, 100.0), 0.25);
    // x = 1: 10 / sinh(1)^2; y = 0: no cosh term
    EXPECT_NEAR(cpHyperbolic({33, 10, 1000, 5, 0}, 1000.0, true), 33.0 + 10.0 / (1.1752011936438014 * 1.1752011936438014),
                1e-12);
}

// The callers' differences: a zero argument of the sinh term, an exponent taken as zero.
TEST(Correlations, ParametersSelectTheCallersReading) {
    EXPECT_DOUBLE_EQ(cpHyperbolic({33, 10, 0, 5, 0}, 300.0, true), 43.0);
    EXPECT_TRUE(std::isnan(cpHyperbolic({33, 10, 0, 5, 0}, 300.0, false)));
    EXPECT_DOUBLE_EQ(wagnerSum({0, 0, 0, 0, 0, 0, 3, 1e-21}, 0.0, 1e-20), 3.0);
    EXPECT_DOUBLE_EQ(wagnerSum({0, 0, 0, 0, 0, 0, 3, 1e-21}, 0.0, 0.0), 0.0);
}

} // namespace
