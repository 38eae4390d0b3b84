#pragma once

// Element table of the laboratory tool and the molar mass of a sum formula.

#include <array>
#include <string>
#include <string_view>

namespace vestral::labtool {

// One element: symbol (one or two letters), German name, molar mass in kg/kmol as text.
struct AtomDaten {
    std::string_view Symbol;
    std::string_view Name;
    std::string_view Molmasse;
};

inline constexpr int AtomIndexMin = -1;  // deuterium
inline constexpr int AtomIndexMax = 118; // oganesson; index 0 is tritium

// The 120 records, indices -1..118 (the index is the atomic number from 1 on).
const std::array<AtomDaten, 120>& Atome();
// Record of index -1..118.
const AtomDaten& Atom(int index);

// Text of the atom table window: an empty first line, deuterium and tritium, then four elements
// a line; every entry 40 characters (UTF-8 text, padded by characters).
std::string AtomtabelleText();

struct MolmasseErgebnis {
    float Molmasse = 0.0f;  // kg/kmol; no molar mass when Fehler is set
    bool Fehler = false;
};

// Molar mass of a sum formula (element symbols with optional counts, no brackets). The cleaned
// formula (hyphens and points removed, blanks trimmed at both ends) is written back into
// `formel`. Flagged: a "." or "-" between two digits, more than 50 characters, a small letter
// after a blank or digit, a character that is neither letter, digit, blank nor "=", an unknown
// symbol, a count that is not a digit string, a sum beyond single precision. "=" counts as a blank.
MolmasseErgebnis MolmasseAusFormel(std::string& formel);

// Display form of the calculator: " 18.01528".
std::string MolmasseText(float molmasse);

}  // namespace vestral::labtool
