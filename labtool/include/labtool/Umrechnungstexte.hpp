#pragma once

// Fixed texts of the unit conversion window: the notes of single units, the gas-constant
// comparison table and the note on temperature differences.

#include <string>

namespace vestral::labtool {

// Tool tip of unit u of quantity q: its note, else the "deg" note for a caption holding " deg",
// else empty.
std::string EinheitHinweis(int q, int u);

// The 14 lines of the gas-constant table (quantity 34), joined by CR LF.
std::string GaskonstantenTabelle();

// The note on temperature differences (quantity 5), seven lines joined by CR LF.
std::string TemperaturDifferenzen();

// Hint line above the rows.
inline constexpr const char* EinheitenHinweiszeile =
    "Klick auf die umzurechnede Einheit oder die Pfeiltasten Hoch/Runter verwenden";

}  // namespace vestral::labtool
