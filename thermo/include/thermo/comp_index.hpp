#pragma once

// Component numbering shared by the model routines.

#include <cstddef>

#include "thermo/koef.hpp"

namespace vestral::thermo {

// Array position of the 1-based component number i.
inline std::size_t ix(int i) { return static_cast<std::size_t>(i - 1); }

// A component count limited to 0..kMaxComp.
inline int clampN(int n) { return n < 0 ? 0 : (n > kMaxComp ? kMaxComp : n); }

} // namespace vestral::thermo
