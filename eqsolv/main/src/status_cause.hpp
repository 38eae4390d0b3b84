#pragma once

// The line on standard error that says why a run ends with its status, where no routine has
// said it yet.

#include "eqsolv/core/state.hpp"

#include <string>

namespace vestral::eqsolv {

std::string statusCause(const GLGEWBER_STATE& s);

} // namespace vestral::eqsolv
