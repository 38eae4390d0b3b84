/*
 * Validates hyphenated registry numbers: registryNumberForm checks the group layout, and
 * registryCheckDigit recomputes the final digit from the others.
 */
#include "common/registry_number.hpp"

#include <array>
#include <string>

#include "common/text_lines.hpp"

namespace vestral {

namespace {

bool digits(std::string_view s, std::size_t min, std::size_t max) {
    if (s.size() < min || s.size() > max) return false;
    for (const char c : s)
        if (c < '0' || c > '9') return false;
    return true;
}

}  // namespace

RegistryCheck registryCheckDigit(std::string_view line) {
    const std::string_view t = trimSpaces(line);
    if (t.empty()) return {true, false};
    const std::size_t L = t.size();
    if (L >= kMaxRegistryLength) return {false, true};
    // Slot k holds the k-th digit left of the check digit, the second hyphen skipped by place.
    std::array<char, 16> slot{};
    for (std::size_t i = 1; i + 2 <= L; ++i) {
        // For "7732-18-5", L = 9: slots 6 to 1 end as 7, 7, 3, 2, 1, 8, and slot 2 holds the first
        // hyphen until it is overwritten.
        const std::size_t k = i + 4 <= L ? L - 2 - i : L - 1 - i;
        slot[k] = t[i - 1];
    }
    long sum = 0;
    for (std::size_t k = 1; k + 3 <= L; ++k)
        if (slot[k] >= '0' && slot[k] <= '9') sum += static_cast<long>(k) * (slot[k] - '0');
    // The last digit of the weighted sum is compared: 6·7 + 5·7 + 4·3 + 3·2 + 2·1 + 1·8 = 105
    // matches the final 5.
    return {std::to_string(sum).back() == t.back(), false};
}

bool registryNumberForm(std::string_view line) {
    const std::string_view t = trimSpaces(line);
    const auto a = t.find('-');
    if (a == std::string_view::npos) return false;
    const auto b = t.find('-', a + 1);
    if (b == std::string_view::npos) return false;
    const std::string_view first = t.substr(0, a);
    // A third hyphen makes the single-digit last group fail.
    return digits(first, 2, 7) && first.front() != '0' && digits(t.substr(a + 1, b - a - 1), 2, 2) &&
           digits(t.substr(b + 1), 1, 1);
}

}  // namespace vestral
