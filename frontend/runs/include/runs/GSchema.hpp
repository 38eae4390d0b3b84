#pragma once

// Contents of the Gibbs-energy level diagram of a vapour-liquid result: the texts, colours and
// states of its boxes, the note and the vaporised-fraction scale.

#include "stand/Laufstand.hpp"
#include "shell/Declare.hpp"

#include <string>

namespace vestral::runs {

// Colour of a box: the final-mixture column it belongs to, or the window's background.
enum class GFarbe { Dampf, Global, Fluessig, Rein, Hintergrund };

struct GKasten {
    std::string text;  // lines joined by CR LF and one blank
    bool aktiv = true;
    GFarbe farbe = GFarbe::Hintergrund;
    std::string tipp;
};

struct GSchema {
    GKasten homV, global, homL, v, l, rein;
    bool reinSichtbar = false;  // the pure-phase box and its two lines
    std::string hinweis;
    std::string etaText;
    bool etaSichtbar = false;  // text and arrow of eta(V)
    double eta = 0;
};

GSchema GSchemaBilden(const projekt::Bedingungen& bedingungen, const projekt::Arbeitsumgebung& umgebung,
                      const stand::ErgebnisSatz& e);

// The eta(V) scale in twips of the middle frame: at height y from x1 (eta 1) to x2 (eta 0).
struct GSkala {
    int y = 0, x1 = 0, x2 = 0;
    double pfeilX(double eta) const { return x2 - eta * (x2 - x1); }
};
// From the G(V) box (left, top, width, height) and the left edge of the G(L) box.
GSkala GSkalaBilden(int vLinks, int vOben, int vBreite, int vHoehe, int lLinks);

}  // namespace vestral::runs
