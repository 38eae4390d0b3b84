#pragma once

// The points of a data-bank curve (kinds 101..109): the kind's temperature function of the
// editor's substance, stepped over the diagram's T range in 150 steps and split at the
// function's validity limits. The drawing and the default bounds both read them.

#include "diagrams/GraphZentrale.hpp"

#include <vector>

namespace vestral::diagrams {

inline constexpr int kMaxTeilPunkte = 160;

struct Bankpunkt {
    double T = 0;
    double y = 0;  // NaN for a value that is not finite (a gap)
};

// One part of the curve: below, inside or above the validity range of its function.
struct Bankteil {
    bool gueltig = false;  // inside the validity range
    int funktion = 0;      // 0; 1 for the sinh/cosh function of kind 103
    std::vector<Bankpunkt> punkte;  // values without a result left out
};

struct Bankkurvenwerte {
    std::vector<Bankteil> teile;  // empty when the kind has no curve or the T range is empty
    bool leererBereich = false;   // xmin >= xmax: no step along T
};

// The parts of kind `art` over xmin..xmax: three (six for kind 103, the polynomial first).
Bankkurvenwerte BankkurveBerechnen(const Grafikquellen& q, int art, double xmin, double xmax);

}  // namespace vestral::diagrams
