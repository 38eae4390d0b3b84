#include <gtest/gtest.h>

#include "common/constants.hpp"

TEST(Constants, StandardValues) {
  EXPECT_DOUBLE_EQ(vestral::kGasConstant, 8.31451);
  EXPECT_DOUBLE_EQ(vestral::kReferenceTemperature - vestral::kZeroCelsius, 25.0);
}
