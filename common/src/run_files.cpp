#include "common/run_files.hpp"

#include "common/file_lookup.hpp"

#include <fstream>
#include <iostream>
#include <system_error>

namespace vestral {

namespace fs = std::filesystem;

OldResult removeOldResult(const fs::path& folder, std::string_view name) {
    const auto old = findFileNoCase(folder, name);
    if (!old) return {};
    std::error_code ec;
    const std::string head = "Die alte Ergebnisdatei \"" + old->string() + "\" kann nicht entfernt werden: ";
    if (fs::is_directory(fs::symlink_status(*old, ec))) return {head + "an dieser Stelle steht ein Ordner", false};
    if (!fs::remove(*old, ec) || ec) return {head + (ec ? ec.message() : "unbekannter Fehler"), true};
    return {};
}

std::string createEndMarker(const fs::path& folder, std::string_view name) {
    const fs::path path = resolveFileNoCase(folder, name);
    std::ofstream marker(path, std::ios::binary | std::ios::app);
    if (marker) return {};
    return "Die Endemarke \"" + path.string() + "\" konnte nicht angelegt werden.";
}

namespace {
// One line on standard error: "`program`: `cause`".
void writeCause(std::string_view program, std::string_view cause) { std::cerr << program << ": " << cause << "\n"; }
}  // namespace

void RunCauses::tell(std::string_view cause) {
    writeCause(program_, cause);
    ++told_;
}

int reportFileErrors(std::string_view program, const std::vector<std::string>& errors) {
    for (const std::string& e : errors) writeCause(program, e);
    return errors.empty() ? 0 : 1;
}

}  // namespace vestral
