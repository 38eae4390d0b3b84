#include "runs/GSchema.hpp"

#include "conditions/Bedingungen.hpp"

#include <cmath>
#include <cstdio>

namespace vestral::runs {

namespace Prozessmodi = projekt::Prozessmodi;

namespace {

// "0.####": at most four decimals, a point, no trailing zeros.
std::string vierStellen(double w) {
    char puffer[64];
    std::snprintf(puffer, sizeof puffer, "%.4f", w);
    std::string s = puffer;
    for (char& c : s)
        if (c == ',') c = '.';
    while (!s.empty() && s.back() == '0') s.pop_back();
    if (!s.empty() && s.back() == '.') s.pop_back();
    return s == "-0" ? "0" : s;
}

void wertAnhaengen(GKasten& k, double w, bool hintergrundWennNull) {
    if (w != 0) {
        k.text += conditions::Zahltext(w);
    } else {
        k.aktiv = false;
        if (hintergrundWennNull) k.farbe = GFarbe::Hintergrund;
    }
}

}  // namespace

GSchema GSchemaBilden(const projekt::Bedingungen& bedingungen, const projekt::Arbeitsumgebung& umgebung,
                      const stand::ErgebnisSatz& e) {
    const std::string u = umgebung.Zeilenumbruch.empty() ? std::string("\r\n ") : umgebung.Zeilenumbruch;
    const bool rein = bedingungen.ReinphaseSAktiv || bedingungen.ReinphaseLAktiv;
    GSchema g;
    g.homV = {" G(homogen) V" + u + "    ", true, GFarbe::Dampf, " ... bei Annahme homogener Reaktion in der V-Phase "};
    g.v = {"        G(V)" + u, true, GFarbe::Dampf, ""};
    g.global = {"      G(global)=> Min" + u + "    ", true, GFarbe::Global, " Linearkombination von G beider Phasen "};
    g.homL = {" G(homogen) L " + u + "    ", true, GFarbe::Fluessig, " ... bei Annahme homogener Reaktion in der L-Phase "};
    g.l = {"        G(L)" + u, true, GFarbe::Fluessig, ""};
    g.rein = {"G(0S, 0L )", true, GFarbe::Rein, " G-Beitrag zusätzlicher Reinstoff-Phase(n) "};
    wertAnhaengen(g.homV, e.ErgG_HomV, true);
    wertAnhaengen(g.global, e.ErgG_Glob, false);
    wertAnhaengen(g.homL, e.ErgG_HomL, true);
    wertAnhaengen(g.v, e.ErgG_V, true);
    wertAnhaengen(g.l, e.ErgG_L, true);
    if (rein) g.global.tipp += "plus Reinstoff-Zusatzphase(n) ";
    const int modus = bedingungen.ProzessModus;
    if (e.ErgEtaV > 0 && e.ErgEtaV < 1 && (modus == Prozessmodi::IsothermIsobar || modus == Prozessmodi::Isoster))
        g.hinweis = "Beachten Sie: Der G-Funktionswert für die 2-Phasen-Reaktion L-V (G(global)) ist niedriger als "
                    "G(homogen)_V und G(homogen)_L.";
    if (rein) g.rein.text = "  G(S0, L0) " + u + "    " + conditions::Zahltext(e.ErgG_oSoL);
    g.reinSichtbar = rein;
    g.etaSichtbar = e.ErgEtaV >= 0 && e.ErgEtaV <= 1;
    g.eta = e.ErgEtaV;
    if (g.etaSichtbar) g.etaText = "Verdampfungsgrad eta(V) = " + vierStellen(e.ErgEtaV);
    return g;
}

GSkala GSkalaBilden(int vLinks, int vOben, int vBreite, int vHoehe, int lLinks) {
    return {vOben + vHoehe, vLinks + vBreite + 80, lLinks - 80};
}

}  // namespace vestral::runs
