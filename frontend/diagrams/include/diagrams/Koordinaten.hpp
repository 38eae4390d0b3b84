#pragma once

// Axis bounds of the diagram: the record Diagramm into the chart's X and Y axes and the hidden
// bounds series 25, the number text of the coordinate boxes and the check of typed bounds.

#include "stand/Grafikstand.hpp"
#include "platform/Chartmodell.hpp"
#include "shell/Declare.hpp"

#include <QString>

#include <array>
#include <optional>

namespace vestral::diagrams {

// Sign-position form (" .5", "-2.25", " 1E-305") with 15 significant digits, more where the text
// would not give the bound back: confirming the boxes unchanged keeps the bounds.
QString KoordinatenText(double wert);

// Both bound pairs of X, Y and Y2 (as Y) and series 25 of group 1 from d.
void DiagrammGrenzenSetzen(platform::Chartmodell& m, const stand::DiagrammSatz& d);

// x(min), x(max), y(min), y(max) read from four box texts; nullopt when a box holds no number or a
// lower bound is not below its upper bound (Reihenfolge), a number lies beyond the range of a
// double or of an axis (axisBoundAllowed: Bereich), or a bound of a logarithmic axis is
// not above 0 (Logarithmisch).
struct LogAchsen {
    bool x = false, y = false;
};
enum class KoordinatenFehler { Reihenfolge, Bereich, Logarithmisch };
std::optional<std::array<double, 4>> KoordinatenLesen(const std::array<QString, 4>& texte, LogAchsen log = {},
                                                      KoordinatenFehler* fehler = nullptr);

// Confirmation of four boxes: accepted bounds go into g.Diagramm, a refusal shows the message; in
// both cases the bounds of the current graph kind are filed in GrafikBereiche. True when accepted.
bool KoordinatenBestaetigen(stand::Grafikstand& g, const std::array<QString, 4>& texte, LogAchsen log = {});

// Grid, tick and number spacing of X and Y automatic again.
void AbstaendeAutomatisch(platform::Chartmodell& m);

}  // namespace vestral::diagrams
