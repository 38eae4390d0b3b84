#pragma once

// The project's fields keep slot 0 free and hold item i (substance, reaction) at [i]: the
// slot of a counted int number.

#include <cstddef>

namespace vestral::shell {

inline std::size_t platz(int i) { return static_cast<std::size_t>(i); }

}  // namespace vestral::shell
