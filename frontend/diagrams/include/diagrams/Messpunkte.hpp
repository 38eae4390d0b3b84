#pragma once

// Measured-point set without the window: the symbol list of its panel and emptying the set.
// The set is series 1 of chart group 2, drawn against axis Y2.

#include "platform/Chartmodell.hpp"

#include <QStringList>

namespace vestral::diagrams {

// Entries of the symbol list; entry i draws the symbol code i + 2.
QStringList PunktSymbolListe();
int PunktSymbolCode(int index);
// List entry of a symbol code (0 for codes outside the list).
int PunktSymbolIndex(int code);

// Symbol size: the up-down goes 0 to 16 in steps of 4.
inline constexpr int kPunktGroesseMax = 16;
inline constexpr int kPunktGroesseSchritt = 4;

// Empties the set: no points, an empty legend line; its style stays for the next hand-over.
void MesspunkteLoeschen(platform::Chartmodell& m);

}  // namespace vestral::diagrams
