#include "common/file_lookup.hpp"

#include <algorithm>
#include <cstdint>
#include <string>
#include <system_error>
#include <vector>

namespace vestral {

namespace {

// Code points of a UTF-8 name, each letter folded to lower case (ASCII and Latin-1 letters);
// bytes outside a valid sequence stand for themselves.
std::vector<std::uint32_t> foldedCodePoints(std::string_view s) {
    std::vector<std::uint32_t> out;
    out.reserve(s.size());
    for (std::size_t k = 0; k < s.size();) {
        const auto b0 = static_cast<unsigned char>(s[k]);
        std::uint32_t cp = b0;
        std::size_t len = 1;
        if (b0 >= 0xC2 && b0 <= 0xDF && k + 1 < s.size() &&
            (static_cast<unsigned char>(s[k + 1]) & 0xC0) == 0x80) {
            cp = ((b0 & 0x1Fu) << 6) | (static_cast<unsigned char>(s[k + 1]) & 0x3Fu);
            len = 2;
        } else if (b0 >= 0x80) {
            cp = 0x110000u + b0;  // not a character: compared as the raw byte
        }
        if ((cp >= 'A' && cp <= 'Z') || (cp >= 0xC0 && cp <= 0xDE && cp != 0xD7)) cp += 0x20;
        out.push_back(cp);
        k += len;
    }
    return out;
}

bool isBareName(std::string_view name) {
    return !name.empty() && name != "." && name != ".." &&
           name.find('/') == std::string_view::npos && name.find('\0') == std::string_view::npos;
}

}  // namespace

bool equalsNoCase(std::string_view a, std::string_view b) {
    return foldedCodePoints(a) == foldedCodePoints(b);
}

std::optional<std::filesystem::path> findFileNoCase(const std::filesystem::path& folder,
                                                     std::string_view name) {
    namespace fs = std::filesystem;
    if (!isBareName(name)) return std::nullopt;
    std::error_code ec;
    const fs::path exact = folder / fs::path(std::string(name));
    if (fs::exists(fs::symlink_status(exact, ec))) return exact;
    const auto wanted = foldedCodePoints(name);
    std::vector<fs::path> matches;
    fs::directory_iterator it(folder, ec);
    if (ec) return std::nullopt;
    for (const fs::directory_iterator end; it != end; it.increment(ec)) {
        if (ec) break;
        const std::string entry = it->path().filename().string();
        if (foldedCodePoints(entry) == wanted) matches.push_back(it->path());
    }
    if (matches.empty()) return std::nullopt;
    // Several spellings of one name: take the first in byte order, so the choice is stable.
    return *std::min_element(matches.begin(), matches.end());
}

std::filesystem::path resolveFileNoCase(const std::filesystem::path& folder, std::string_view name) {
    if (auto found = findFileNoCase(folder, name)) return *found;
    return folder / std::filesystem::path(std::string(name));
}

}  // namespace vestral
