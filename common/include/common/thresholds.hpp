#pragma once

// Thresholds shared by the programs' numerics.
namespace vestral {

// Magnitudes below this count as zero: the smallest amount that counts, and the least temperature,
// pressure, coefficient or datum that counts as given.
inline constexpr double kZero = 1e-11;

// The floor of amounts: an absent amount (a zero start amount) is given it, and amounts and
// pressures at or below it count as absent.
inline constexpr double kFloor = 1e-10;

}  // namespace vestral
