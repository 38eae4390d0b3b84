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

// Sign-position form with at most seven significant digits (" .5", "-2.25", " 1E-05").
QString KoordinatenText(float wert);

// Both bound pairs of X, Y and Y2 (as Y) and series 25 of group 1 from d.
void DiagrammGrenzenSetzen(platform::Chartmodell& m, const stand::DiagrammSatz& d);

// x(min), x(max), y(min), y(max) read from four box texts; nullopt when a box holds no number,
// a value lies beyond single precision, a lower bound is not below its upper bound, or a bound
// of a logarithmic axis is not above 0.
struct LogAchsen {
    bool x = false, y = false;
};
std::optional<std::array<float, 4>> KoordinatenLesen(const std::array<QString, 4>& texte, LogAchsen log = {});

// Confirmation of four boxes: accepted bounds go into g.Diagramm, a refusal shows the message; in
// both cases the bounds of the current graph kind are filed in GrafikBereiche. True when accepted.
bool KoordinatenBestaetigen(stand::Grafikstand& g, const std::array<QString, 4>& texte, LogAchsen log = {});

// Grid, tick and number spacing of X and Y automatic again.
void AbstaendeAutomatisch(platform::Chartmodell& m);

}  // namespace vestral::diagrams
