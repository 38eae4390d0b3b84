#pragma once

// What a chart may hold so that the renderer draws it as the user expects: one set of limits
// for the template reader and for the diagram window's controls. Pixels are pixels of the
// reference picture (bezugsBreite x bezugsHoehe).
//
// - a position or size the chart works out itself lies within +-100000 (the settings panel shows it);
// - the chart area starts inside the picture and is from a tenth to ten times its size;
// - a plot margin set by hand takes at most half the chart area, two opposite ones set by hand
//   at most four fifths: the plot keeps a fifth;
// - header, footer and legend placed by hand start inside the picture or the chart area;
// - fonts from 1 to 72 points (a line of 72 points is a fifth of the chart of the window at
//   1024 x 768);
// - grid lines and ticks at most 1000 per axis (one per pixel of the widest chart area), numbers
//   at most 100 (a number needs about 12 pixels, a line of a 9-point font);
// - frame widths up to 100 pixels; codes from their lists (Chartmodell.hpp);
// - axis bounds of a magnitude below 1E+300 (common/value_limits.hpp).

#include "platform/Chartmodell.hpp"

#include "common/value_limits.hpp"

#include <QSizeF>

#include <array>

namespace vestral::platform {

struct Grenzen {
    double min = 0, max = 0;
    bool enthaelt(double v) const { return v >= min && v <= max; }
    // v pulled into the limits (the lower one where they cross).
    double klemmen(double v) const;
};

inline constexpr double kHoechstPixel = 1e5;
inline constexpr Grenzen kSchriftGrenzen{1, 72};
inline constexpr int kHoechsteRahmenbreite = 100;
inline constexpr int kHoechsteLinienbreite = 100;
inline constexpr int kHoechsteSymbolgroesse = 100;
inline constexpr int kSymbolFormen = 16;
inline constexpr int kLinienMuster = 7;  // line and grid patterns 1..7
inline constexpr std::array<int, 4> kRahmenCodes = {0, 1, 4, 9};
// Every combination of the anchor bits.
inline constexpr int kAnkerBits = kAnkerUnten | kAnkerRechts | kAnkerLinks | kAnkerOben | kAnkerObenPunkt | kAnkerUntenPunkt;
inline constexpr int kHoechstTeilungen = 1000;
inline constexpr int kHoechstZiffern = 100;

// Chart area: left and top inside the picture, width and height a tenth to ten times its size.
enum class Lagewert { Links, Oben, Breite, Hoehe };
Grenzen bereichGrenzen(const Chartmodell& m, Lagewert w);
// Size of the chart area as the renderer places it.
QSizeF bereichGroesse(const Chartmodell& m);

// A plot margin set by hand: at most half the chart area in its direction; with the opposite
// margin set by hand too, both together at most four fifths of it.
enum class Rand { Links, Oben, Rechts, Unten };
Grenzen randGrenzen(const Chartmodell& m, Rand r);
// The two limits apart, for a size of the chart area in the margins' direction.
double randHoechstens(double groesse);
double raenderHoechstens(double groesse);

// Header, footer or legend placed by hand: left (links) or top within the picture or the chart
// area, whichever reaches further.
Grenzen textGrenzen(const Chartmodell& m, bool links);

// Spacing of grid lines, ticks or numbers of an axis set by hand: no more divisions of the range
// the axis shows than it can draw (in decades on a log axis).
enum class Teilung { Gitter, Tick, Zahlen };
Grenzen abstandGrenzen(const Chartmodell& m, AchsenId a, Teilung t);

// Pulls every position, size and margin set by hand into its limits (after the picture became
// smaller); true when one moved.
bool einpassen(Chartmodell& m);

}  // namespace vestral::platform
