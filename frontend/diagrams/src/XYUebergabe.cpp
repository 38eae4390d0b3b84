/*
 * Turns the XY editor's points into the hand-over list and fits the diagram's bounds to it.
 * collectHandOver stores the count of active points in entry 0's x and the points themselves in
 * entries 1 onwards. handOverDiagram reads that count back to find the points' extent and sets
 * both axes with 5 % margins.
 */
#include "diagrams/XYUebergabe.hpp"

#include "common/value_limits.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

namespace vestral::diagrams {

XYUebergabe collectHandOver(const XYPunkte& points, bool alsKurveGewaehlt) {
    XYUebergabe u;
    // An error leaves two entries behind. On success the list is cut back to the count entry
    // before the points are added.
    u.ManuPunkte.assign(2, {});
    if (points.empty()) {
        u.error = "leere Datenliste";
        return u;
    }
    u.ManuPunkte.resize(1);
    for (const auto& p : points)
        if (p.aus != kXYAus) u.ManuPunkte.push_back({p.x, p.y, 0});
    auto m = u.ManuPunkte.size() - 1;
    u.ManuPunkte[0].x = static_cast<double>(m);
    // A curve needs at least two points, so with a single point alsKurve stays false.
    u.alsKurve = alsKurveGewaehlt && m > 1;
    if (m == 0) {
        u.ManuPunkte.resize(2);
        u.error = "Mindestens 1 aktiver Punkt notwendig!";
        return u;
    }
    u.ok = true;
    return u;
}

namespace {

struct Spanne {
    // Start values that the first real point replaces, for both the minimum and the maximum.
    double min = std::numeric_limits<double>::infinity(), max = -std::numeric_limits<double>::infinity();
};

// The 5 % margins of one axis; a zero width is widened around the value.
void widen(const Spanne& s, double& lo, double& hi) {
    // Example: x from 0 to 10 gives d = 10 and bounds of -0.5 and 10.5 before heldAxisBound. If
    // every x is 4, the bounds are equal and are widened from the value itself to 3.8 and 4.2.
    const double d = s.max - s.min;
    hi = heldAxisBound(s.max + 0.05 * d);
    lo = heldAxisBound(s.min - 0.05 * d);
    if (hi != lo) return;
    if (lo == 0) {
        lo = -1;
        hi = 1;
        return;
    }
    lo = heldAxisBound(lo - std::fabs(0.05 * lo));
    hi = heldAxisBound(hi + std::fabs(0.05 * hi));
}

}  // namespace

void handOverDiagram(const std::vector<stand::PunktSatz>& ManuPunkte, stand::DiagrammSatz& diagramm) {
    Spanne sx, sy;
    auto m = ManuPunkte.empty() ? 0u : static_cast<std::size_t>(ManuPunkte[0].x);
    // The count in entry 0 is used only as far as the list reaches.
    for (std::size_t i = 1; i <= m && i < ManuPunkte.size(); ++i) {
        const auto& p = ManuPunkte[i];
        sx.min = std::min(sx.min, p.x);
        sx.max = std::max(sx.max, p.x);
        sy.min = std::min(sy.min, p.y);
        sy.max = std::max(sy.max, p.y);
    }
    widen(sx, diagramm.XMin, diagramm.XMax);
    widen(sy, diagramm.YMin, diagramm.YMax);
    diagramm.Titel = "Punkte y(x)";
    diagramm.TitelX = "x";
    diagramm.TitelY = "y";
}

}  // namespace vestral::diagrams
