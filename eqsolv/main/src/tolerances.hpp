#pragma once

// Guarded division shared by the main sequence and the result writer, beside the thresholds.

#include <common/thresholds.hpp>

namespace vestral::eqsolv::detail {

// a / b, or 0 when b is 0.
inline double div(double a, double b) { return b != 0.0 ? a / b : 0.0; }

} // namespace vestral::eqsolv::detail
