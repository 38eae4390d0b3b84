#pragma once

// Bare file names in a folder, found whatever the case of their letters.

#include <filesystem>
#include <optional>
#include <string_view>

namespace vestral {

// Letters compared without case (ASCII and the Latin-1 letters such as Ä/ä).
bool equalsNoCase(std::string_view a, std::string_view b);
// The existing entry of `folder` whose name equals `name` without regard to case (an exact
// match first); nullopt when there is none or the folder cannot be read.
std::optional<std::filesystem::path> findFileNoCase(const std::filesystem::path& folder,
                                                     std::string_view name);
// The path to open: the existing entry of any case, else folder / name as given.
std::filesystem::path resolveFileNoCase(const std::filesystem::path& folder, std::string_view name);

}  // namespace vestral
