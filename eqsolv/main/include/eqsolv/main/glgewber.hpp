#pragma once

// The main program of EQSOLV: run file to result file, whatever happens, and the end marker.

#include "eqsolv/main/core_calls.hpp"
#include "eqsolv/main/main_state.hpp"

#include <filesystem>
#include <string>

namespace vestral::eqsolv {

// Note: the course along the extent of reaction 1 stopped early, so its tables are incomplete.
inline constexpr int kNoteIncompleteCourse = 214;
// Note of a result whose equilibrium used up a pure condensed phase (its amount at the floor).
inline constexpr int kNoteUsedUpPhase = 215;
// Note of an end state outside the temperature range of a substance's heat-capacity data.
inline constexpr int kNoteOutsideCpData = 216;
// The line of a solution whose liquid fails the tangent-plane test (its status stays), on
// standard error and (in Windows-1252) in the report.
inline constexpr const char* kLiquidMaySplit =
    "Hinweis: die Flüssigphase kann in zwei Flüssigphasen zerfallen (Tangentenebenentest)";

// Standard Gibbs energy over R T of reaction j from the components' standard values the run holds
// at its temperature (the liquid's in a liquid run, the ideal gas's otherwise).
double standardReactionGibbs(const RunInput& p, int j);

// One run in `folder`: reads TO_DAL2.DAT and the project bank, solves, writes FROM_DL2.DAT,
// the tables asked for and WRITEEND.END last. Returns the final status T2_IRCODE, or -1 when an
// old FROM_DL2.DAT could not be removed and nothing was computed. Files that could not be
// written or removed are listed in ctx.fileErrors.
int GLGEWBER(RunContext& ctx, const std::filesystem::path& folder, CoreCalls& core, const Clock& clock);

// Creates the empty end marker WRITEEND.END in `folder`; an existing one, in any letter case, is kept.
// The reason when it cannot be created, else empty.
std::string writeEndMarker(const std::filesystem::path& folder);

} // namespace vestral::eqsolv
