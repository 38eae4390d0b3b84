#pragma once

// Tolerance and guarded division shared by the main sequence and the result writer.

namespace vestral::eqsolv::detail {

// Magnitudes below this count as zero.
inline constexpr double kIsZero = 1e-11;

// Amounts and pressures at or below this count as absent (the floor of a zero start amount).
inline constexpr double kFloorAmount = 1e-10;

// a / b, or 0 when b is 0.
inline double div(double a, double b) { return b != 0.0 ? a / b : 0.0; }

} // namespace vestral::eqsolv::detail
