#pragma once

// Settings of the diagram without the window: grid kind and pattern, frame types, the colour
// schemes 4 to 6 (3 and 5 are the set-up's), and the chart-area edges and plot margins.

#include "platform/Chartmodell.hpp"

#include <array>

namespace vestral::diagrams {

// Grid kind 0 none, 1 Y only, 2 X only, 3 both, drawn with pattern `muster` (4 dotted, 2 solid).
void GitterSetzen(platform::Chartmodell& m, int art, int muster);
// Pattern of option "punktiert" (0) and "volle Linie" (1).
int GitterMusterAusOption(int option);

// Frame type of option 0 "ohne", 1 "3D", 2 "normal", 3 "Doppelleiste".
int RahmenArtCode(int option);

void FarbschemaGrau(platform::Chartmodell& m);
void FarbschemaSchwarz(platform::Chartmodell& m);
// Axis lines with their ticks and the plot frame in one colour (the sheet's foreground).
void StrichFarbeSetzen(platform::Chartmodell& m, platform::Farbe farbe);

// Spin bars of the tab "Ränder".
enum class Randleiste { BereichLinks, BereichOben, BereichBreite, BereichHoehe, RandLinks, RandRechts, RandOben, RandUnten };
struct Leistenbereich {
    int minimum, maximum, schritt;
};
Leistenbereich LeistenBereich(Randleiste l);
// Applies a bar's value, pulled into its range first; the edge bars keep the opposite edge.
// Returns the value applied.
int RandleisteAnwenden(platform::Chartmodell& m, Randleiste l, int wert);
// The four plot margins back to automatic.
void RaenderAutomatisch(platform::Chartmodell& m);

}  // namespace vestral::diagrams
