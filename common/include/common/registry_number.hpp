#pragma once

// The form and the check digit of a substance registry (CAS) number as a line of the synonym file
// holds it.

#include <cstddef>
#include <string_view>

namespace vestral {

// Registry lines of this length or more (blanks around them dropped) exceed the digit slots.
inline constexpr std::size_t kMaxRegistryLength = 19;

struct RegistryCheck {
    bool valid = false;
    bool tooLong = false;  // kMaxRegistryLength characters or more: not valid
};

// Digits weighted by their place from the right, the check digit left out: the last digit of the
// sum equals the check digit. Places follow the standard layout (the second hyphen skipped by
// place, not by character); an empty or blank line is valid.
RegistryCheck registryCheckDigit(std::string_view line);

// Whether the line (blanks at its ends aside) is a registry number in its written form: 2 to 7
// digits without a leading zero, "-", 2 digits, "-", the check digit (CAS, "Check Digit
// Verification of CAS Registry Numbers"). No sign, no other separator.
bool registryNumberForm(std::string_view line);

}  // namespace vestral
