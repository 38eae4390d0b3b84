#include "common/file_lookup.hpp"

namespace vestral {
bool equalsNoCase(std::string_view a, std::string_view b) { return a == b; }
std::optional<std::filesystem::path> findFileNoCase(const std::filesystem::path&, std::string_view) { return std::nullopt; }
std::filesystem::path resolveFileNoCase(const std::filesystem::path& folder, std::string_view name) { return folder / name; }
}  // namespace vestral
