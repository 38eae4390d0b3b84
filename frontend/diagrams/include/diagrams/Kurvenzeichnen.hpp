#pragma once

// The drawing command of the diagram window without the window: one function of the reacting
// system over Xi from the course table (kinds 3..26), or one temperature function of the
// editor's substance split at its validity limits (kinds 101..109), written through the curve
// store into the chart model.

#include "diagrams/Bankkurve.hpp"
#include "diagrams/GraphZentrale.hpp"
#include "diagrams/Kurvenspeicher.hpp"
#include "platform/Chartmodell.hpp"
#include "shell/Declare.hpp"

#include <functional>
#include <string>
#include <vector>

namespace vestral::diagrams {

// Short name of a kind below 100 (the text of its curve label).
std::string Kurzname(int art, int phasenZustand);

// Points of kind `art` from the course table; missing values (-9999, not finite) become gaps.
// `innen` tells whether some point lies strictly inside the bounds.
struct XiKurve {
    Punktliste punkte;
    bool innen = false;
};
XiKurve XiKurveBilden(const stand::Grafikstand& g, int art, double ymin, double ymax);

// One part of a data-bank curve: its points (values without a result left out, not finite
// values as gaps), its colour and label text.
struct Kurventeil {
    Punktliste punkte;
    platform::Farbe farbe = 0;
    std::string etikett;
};
struct BankKurve {
    std::vector<Kurventeil> teile;  // empty when the kind has no curve or the x range is empty
    bool innen = false;
    bool leererBereich = false;     // x(min) >= x(max): no step along T
};
BankKurve BankKurveBilden(const Grafikquellen& q, int art, double ymin, double ymax);

struct Zeichnung {
    bool abgewiesen = false;      // all 24 slots in use
    bool zurueckgegeben = false;  // a curve over Xi without points
    bool leererBereich = false;   // data-bank kind with x(min) >= x(max)
    int kurve = 0;                // slot of the curve over Xi
    bool etikettGesetzt = false;  // its curve label got the short name
    bool markeStart = false, markeEnde = false;  // pure-substance marks to insert
    bool warnung = false;         // the visibility warning was shown
};

// cmdDraw_Click on the model: ymin, ymax the shown range of the Y axis. Messages go through
// UiServices, with the line break of the surroundings; the pure-substance marks that the kind asks for are inserted by `marke` (false
// the start mark, true the end mark) before the visibility warning.
Zeichnung KurveZeichnen(const Grafikquellen& q, const projekt::Arbeitsumgebung& umgebung, Kurvenspeicher& speicher,
                        platform::Chartmodell& m, double ymin, double ymax,
                        const std::function<void(bool ende)>& marke = {});

}  // namespace vestral::diagrams
