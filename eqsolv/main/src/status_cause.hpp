#pragma once

// The line on standard error that says why a run ends with its status, where no routine has
// said it yet.

#include "eqsolv/core/state.hpp"

#include <string>

namespace vestral::eqsolv {

std::string statusCause(const GLGEWBER_STATE& s);

// Why a run can have no result, named by its record: a vapour-liquid run with a gas-capable
// substance without vapour pressure, or reactions none of which can run, alone or combined;
// empty when neither holds.
std::string degenerateRun(const RunInput& p);

} // namespace vestral::eqsolv
