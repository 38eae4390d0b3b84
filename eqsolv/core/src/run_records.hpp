#pragma once

// Where each record of TO_DAL2.DAT lives in the run input: shared by the reader and its echo.

#include "eqsolv/core/state.hpp"

#include <common/model_codes.hpp>
#include <common/run_file_layout.hpp>

#include <string>

namespace vestral::eqsolv {

using runfile::Slot;

Slot slotOf(RunInput& in, WwParam& ww, std::string& project, runfile::Item item, const runfile::Index& at);

// Whether the records of a condition are present for the codes read so far; `echo` asks for the
// echo's pair block (written for the UNIFAC variants too).
bool present(const RunInput& in, runfile::When when, bool echo);

} // namespace vestral::eqsolv
