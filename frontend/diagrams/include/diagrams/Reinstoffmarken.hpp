#pragma once

// Pure-substance marks: the start mark joins summary states 0 and 1 of the course table, the
// end mark states 2 and 3; each carries a symbol and the label "Start" or "Ende".

#include "stand/Grafikstand.hpp"
#include "platform/Chartmodell.hpp"
#include "shell/Declare.hpp"

namespace vestral::diagrams {

// Symbol shapes by the direction of the start pair (label anchors: Chartmodell.hpp).
inline constexpr int kSymbolDreieckAb = 12;
inline constexpr int kSymbolDreieckAuf = 4;

// Values exist for graph kinds 3..11 once a table was read (GrafikXi filled).
bool ReinstoffMarkeMoeglich(const stand::Grafikstand& g);

// Inserts (or overwrites) the mark; false, with nothing changed, when no values exist.
bool ReinstoffMarkeSetzen(platform::Chartmodell& m, const stand::Grafikstand& g, bool ende, platform::Farbe farbe);
void ReinstoffMarkeLoeschen(platform::Chartmodell& m, bool ende);

}  // namespace vestral::diagrams
