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

// x(min), x(max), y(min), y(max) read from four box texts, each its whole text one number;
// nullopt when a box holds no number or an empty text (KeineZahl), a number lies beyond the
// range of a double or of an axis (axisBoundAllowed: Bereich), a lower bound is not below its
// upper bound (Reihenfolge), or a bound of a logarithmic axis is not above 0 (Logarithmisch);
// `feld` then gives the box (0 x(min) .. 3 y(max); the lower one of a pair).
struct LogAchsen {
    bool x = false, y = false;
};
enum class KoordinatenFehler { KeineZahl, Reihenfolge, Bereich, Logarithmisch };
std::optional<std::array<double, 4>> KoordinatenLesen(const std::array<QString, 4>& texte, LogAchsen log = {},
                                                      KoordinatenFehler* fehler = nullptr, std::size_t* feld = nullptr);

// Confirmation of four boxes: accepted bounds go into g.Diagramm, a refusal shows the message
// (naming the box whose text is no bound) and gives the box in `feld`; in both cases the bounds
// of the current graph kind are filed in GrafikBereiche. True when accepted.
bool KoordinatenBestaetigen(stand::Grafikstand& g, const std::array<QString, 4>& texte, LogAchsen log = {},
                            std::size_t* feld = nullptr);

// Grid, tick and number spacing of X and Y automatic again.
void AbstaendeAutomatisch(platform::Chartmodell& m);

}  // namespace vestral::diagrams
