#pragma once

// The protocol text of the laboratory tool as a spreadsheet copy and as a text file.

#include "common/atomic_file.hpp"

#include <filesystem>
#include <string>
#include <string_view>

namespace vestral::labtool {

// Text for a spreadsheet: with a decimal comma every "." becomes ","; "|" and ";" become tabs;
// in separator lines (hyphens, blanks and bars only) the hyphens become blanks. Minus signs of
// numbers and exponents stay.
std::string TabellenKopie(std::string_view text, bool dezimalKomma);

// Replaces the file in one step with the protocol and one CR LF, Windows-1252.
FileWriteResult ProtokollSpeichern(const std::filesystem::path& datei, std::string_view protokoll);

}  // namespace vestral::labtool
