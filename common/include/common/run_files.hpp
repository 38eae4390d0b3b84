#pragma once

// Files of a console program's run in its folder: the result of an earlier run removed first,
// the end marker created last, and the files that failed reported at the end.

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace vestral {

// Removes `name` (in any letter case) from `folder`; the reason when it stays (a folder of that
// name is never removed), else empty.
std::string removeOldResult(const std::filesystem::path& folder, std::string_view name);
// Creates the empty end marker `name` in `folder`; an existing one, in any letter case, is kept.
// The reason when it cannot be created (a folder of that name, a folder without write access),
// else empty.
std::string createEndMarker(const std::filesystem::path& folder, std::string_view name);
// Writes each message on standard error after "`program`: "; returns the exit status, 0 without
// messages, else 1.
int reportFileErrors(std::string_view program, const std::vector<std::string>& errors);

// Writes why a run ends with its status as one line on standard error, "`program`: `cause`".
void tellCause(std::string_view program, std::string_view cause);
// How many causes this process has told: a main sequence compares it before and after a run to
// see whether the run's status still lacks its line.
int causesTold();

}  // namespace vestral
