#pragma once

// Small routines every window uses: paths, file tests, texts, dates, the numeric key filter.

#include "shell/Declare.hpp"

#include <cstdint>
#include <string>

namespace vestral::shell {

// The program folder ('/' separators, no trailing separator); set once at start-up.
void ProgrammVerzeichnisFestlegen(const std::string& ordner);
const std::string& ProgrammVerzeichnis();
// Makes the program folder the current folder; false when that fails.
bool ProgrammVerzeichnisSetzen();

// Shortens a path for display to about n characters ("C:\...\test.PJ6"); n >= 6.
// Both '\' and '/' count as separators.
std::string PfadKuerzen(const std::string& pfad, int n);

// Leaves the file name (text after the last '\' or '/') in pfad and returns it.
std::string DateiNameAusPfad(std::string& pfad);

// Today as "dd.mm.yyyy"; the second form formats a given date.
std::string DatumText();
std::string DatumText(int jahr, int monat, int tag);

// s without its k characters from position p on (1-based).
std::string TextTeilEntfernen(const std::string& s, int p, int k);
// s without any blank (character 32).
std::string LeerzeichenEntfernen(const std::string& s);

// A bare name is looked up in the program folder (letter case ignored), a name with a folder
// as given; true for an existing ordinary file. Wildcards * and ? in the bare name match any
// file. Never throws.
bool DateiExistiert(const std::string& name);

// Index 1..BankAnzahl of a registry number in the loaded bank list, 0 when absent;
// trailing blanks are removed from the caller's text.
std::int16_t IndexVonCAS(std::string& cas, const projekt::Bankliste& bankliste);

// Trailing blanks removed.
std::string RTrim(const std::string& s);
// Upper case of ASCII and Latin-1 letters, for display and comparison.
std::string GrossBuchstaben(const std::string& s);

}  // namespace vestral::shell
