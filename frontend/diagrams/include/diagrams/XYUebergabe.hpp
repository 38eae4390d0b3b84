#pragma once

// Hand-over of the XY editor's active points to the diagram (plain C++): the hand-over list
// ManuPunkte, the refusals, and the bounds and titles of a diagram opened for the points.

#include "stand/Grafikstand.hpp"
#include "diagrams/XYPunktdatei.hpp"

#include <string>
#include <vector>

namespace vestral::diagrams {

struct XYUebergabe {
    bool ok = false;
    std::string error;                      // refusal text under "Ausführung nicht möglich"
    std::vector<stand::PunktSatz> ManuPunkte;  // element 0: the count in x; then the points
    bool alsKurve = false;                  // a single point always goes as points
};

// Collects the active points; refuses an empty list ("leere Datenliste") and a list without an
// active point ("Mindestens 1 aktiver Punkt notwendig!").
XYUebergabe collectHandOver(const XYPunkte& points, bool alsKurveGewaehlt);

// Bounds (5 % margins; a zero width widened by 5 % of the value, or to -1..1 at 0) and the
// titles "Punkte y(x)", "x", "y" of a diagram opened for the hand-over list.
void handOverDiagram(const std::vector<stand::PunktSatz>& ManuPunkte, stand::DiagrammSatz& diagramm);

}  // namespace vestral::diagrams
