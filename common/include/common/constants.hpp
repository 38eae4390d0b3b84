#pragma once

// Physical constants shared by all five programs.
namespace vestral {

inline constexpr double kGasConstant = 8.31451;       // kJ/(kmol K)
inline constexpr double kReferenceTemperature = 298.15; // K
inline constexpr double kStandardPressure = 101.325;  // kPa
inline constexpr double kZeroCelsius = 273.15;        // K

}  // namespace vestral
