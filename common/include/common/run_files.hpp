#pragma once

// Files of a console program's run in its folder: the result of an earlier run removed first,
// the end marker created last, and the files that failed reported at the end.

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace vestral {

// What removing an old result left: the reason when the place is not clear, else empty. A file
// that stays could be taken for the new run's result, so that run ends without its end marker; a
// folder in the place (never removed) cannot, and the run ends with the marker and its failure.
struct OldResult {
    std::string why;
    bool fileStays = false;
};
// Removes `name` (in any letter case) from `folder`.
OldResult removeOldResult(const std::filesystem::path& folder, std::string_view name);
// Creates the empty end marker `name` in `folder`; an existing one, in any letter case, is kept.
// The reason when it cannot be created (a folder of that name, a folder without write access),
// else empty.
std::string createEndMarker(const std::filesystem::path& folder, std::string_view name);
// Writes each message on standard error after "`program`: "; returns the exit status, 0 without
// messages, else 1.
int reportFileErrors(std::string_view program, const std::vector<std::string>& errors);

// Why one run ends with its status, each cause as one line on standard error, "`program`:
// `cause`", and how many it told: the main sequence sees from that whether the run's status still
// lacks its line. `program` is a literal.
class RunCauses {
public:
    explicit RunCauses(std::string_view program) : program_(program) {}
    void tell(std::string_view cause);
    int told() const { return told_; }

private:
    std::string_view program_;
    int told_ = 0;
};

}  // namespace vestral
