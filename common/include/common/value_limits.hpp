#pragma once

// Values no run can mean: the one rule every reader of run files, banks and parameter files
// applies, in the console programs and in the front end.

#include <cmath>

namespace vestral {

// A real read from a file of this magnitude or more counts as not finite.
inline constexpr double kLargestMeaningful = 1e30;
// The highest temperature (K) and pressure (kPa) a run may ask for, the ambient state included.
inline constexpr double kHighestTemperature = 1e5;
inline constexpr double kHighestPressure = 1e8;
// A stoichiometric factor is 0 or of a magnitude from 1e-6 to 1e6.
inline constexpr double kSmallestFactor = 1e-6;
inline constexpr double kLargestFactor = 1e6;

// An interaction parameter read from a file (UNIFAC a, b, c; k(ij)) lies within +-1e6: far past
// the marks of a missing UNIFAC pair (9000 and 90000 K) and any published k(ij).
inline constexpr double kLargestInteraction = 1e6;

// A single-precision field holds 0 and magnitudes from the smallest normal single (to the seven
// digits a single is written with, so that what was written reads back) to the largest single.
inline constexpr double kSmallestSingle = 1.175494e-38;
inline constexpr double kLargestSingle = 3.4028234663852886e38;
inline bool fitsSingle(double v) {
    const double m = std::fabs(v);
    return m == 0.0 || (m >= kSmallestSingle && m <= kLargestSingle);
}

// A diagram's axis bound lies below 1e300 in magnitude (0 and the smallest double included): the
// span of two bounds and an axis's steps stay finite, and the chart's hole marker 1e308 is no bound.
inline constexpr double kLargestAxisBound = 1e300;
inline bool axisBoundAllowed(double v) { return std::isfinite(v) && std::fabs(v) < kLargestAxisBound; }
// A bound formed from data held inside that range; no number gives 0.
inline double heldAxisBound(double v) {
    if (std::isnan(v)) return 0.0;
    const double largest = std::nextafter(kLargestAxisBound, 0.0);
    return v < -largest ? -largest : v > largest ? largest : v;
}

// A molar mass (kg/kmol) is given when it lies above 1e-6: the lightest species a reaction can
// hold, the electron, has 5.485799e-4 kg/kmol (CODATA 2018); 0 (none given) and the stored zero
// of the banks (1e-37) lie below.
inline constexpr double kSmallestMolarMass = 1e-6;
inline bool molarMassGiven(double m) { return std::isfinite(m) && m > kSmallestMolarMass; }

// True for a finite real of magnitude below 1e30.
inline bool meaningful(double v) { return std::isfinite(v) && std::fabs(v) < kLargestMeaningful; }

// True for 0 and for magnitudes from 1e-6 to 1e6.
inline bool factorAllowed(double nu) {
    const double m = std::fabs(nu);
    return m == 0.0 || (m >= kSmallestFactor && m <= kLargestFactor);
}

inline bool interactionAllowed(double v) { return meaningful(v) && std::fabs(v) <= kLargestInteraction; }

// A state no run can mean: above 1e5 K or 1e8 kPa. Values at or below zero are left to the
// reader (a search request, or a state refused on its own terms).
inline bool temperatureBeyondReach(double T) { return T > kHighestTemperature; }
inline bool pressureBeyondReach(double p) { return p > kHighestPressure; }

}  // namespace vestral
