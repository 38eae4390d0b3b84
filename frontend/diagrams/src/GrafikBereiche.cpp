// Default bounds of the graph kinds: the reaction family from the course table, the data-bank
// family from the editor's parameter sets of substance EditStoffIndex.

#include "diagrams/Bankkurve.hpp"
#include "diagrams/GraphZentrale.hpp"

#include "common/value_limits.hpp"
#include "databank/Temperaturfunktionen.hpp"

#include <algorithm>
#include <cmath>
#include <utility>

namespace vestral::diagrams {

namespace {


// -9999 (and anything not finite) is no value.
bool istWert(double v) { return std::isfinite(v) && v != projekt::kKeinWert; }

void paarSpeichern(stand::GrafikBereichSatz& b, int k, double erster, double zweiter) {
    b.Paar[static_cast<std::size_t>(k)] = {heldAxisBound(erster), heldAxisBound(zweiter)};
}

// Lowest and highest of the values taken in.
struct Spanne {
    double lo = 0, hi = 0;
    bool belegt = false;
    void nehmen(double v) {
        if (!istWert(v)) return;
        lo = belegt ? std::min(lo, v) : v;
        hi = belegt ? std::max(hi, v) : v;
        belegt = true;
    }
};

struct Grenzen {
    double unten = 0, oben = 0;
};

// ---- reaction family -----------------------------------------------------------------------

Grenzen xiGrenzen(const stand::Grafikstand& g, int n) {
    Spanne s;
    for (int i = 1; i <= n; ++i) s.nehmen(g.GrafikXi[static_cast<std::size_t>(i)]);
    if (!s.belegt) return {0.0, 1.0};
    return {s.lo - 0.08 * (s.hi - s.lo), 1.05 * s.hi};
}

// Margins around the values of one kind; no value at all gives -10 to 10.
Grenzen yRaender(const Spanne& s) {
    if (!s.belegt) return {-10.0, 10.0};
    if (s.hi > s.lo) {
        const double oben = s.hi + 0.15 * (s.hi - s.lo);
        return {s.lo - 0.05 * (oben - s.lo), oben};
    }
    const double oben = s.hi + std::fabs(0.12 * s.hi);
    const double unten = s.lo - std::fabs(0.05 * oben);
    if (oben == 0.0 && unten == 0.0) return {-10.0, 10.0};
    return {unten, oben};
}

// The state quantities (kinds 3 to 11) are finite over the whole table; the reaction quantities
// grow without bound towards its ends, where an amount goes to zero.
bool Zustandsgroesse(int k) { return k >= 3 && k <= 11; }

// Values of kind k: every row for a state quantity, with the start and end summary rows; rows 3
// to n - 3 for the others (all rows of a table of fewer than six).
Spanne artWerte(const stand::Grafikstand& g, int n, int k) {
    Spanne s;
    if (n == 0) return s;
    const bool alle = n < 6 || Zustandsgroesse(k);
    const int von = alle ? 1 : 3;
    const int bis = alle ? n : n - 3;
    const auto spalte = static_cast<std::size_t>(k);
    for (int i = von; i <= bis; ++i) s.nehmen(g.GrafikFunktion[static_cast<std::size_t>(i)][spalte]);
    if (Zustandsgroesse(k)) {
        s.nehmen(g.GrafikMarkeWert[0][spalte]);
        s.nehmen(g.GrafikMarkeWert[3][spalte]);
    }
    return s;
}

void reaktionsBereiche(const stand::Grafikstand& g, stand::GrafikBereichSatz& b) {
    const int n = TabellenZeilen(g);
    const Grenzen x = xiGrenzen(g, n);
    paarSpeichern(b, kPaarXi, x.unten, x.oben);
    for (int k = kErsteXiArt; k <= kLetzteXiArt; ++k) {
        const Grenzen y = yRaender(artWerte(g, n, k));
        paarSpeichern(b, YPaar(k), y.unten, y.oben);
    }
}

// ---- data-bank family ----------------------------------------------------------------------

// Validity range and the two base values of a bank kind (-9999: no value).
struct BankBasis {
    double tLo = 0, tHi = 0;
    double yHi = 0, yLo = 0;
};

template <class V>
const typename V::value_type* satz(const V& v, int i) {
    return i >= 0 && static_cast<std::size_t>(i) < v.size() ? &v[static_cast<std::size_t>(i)] : nullptr;
}

double mal(double faktor, double v) { return istWert(v) ? faktor * v : projekt::kKeinWert; }

BankBasis cpBasis(const Grafikquellen& q, int e, int typ, projekt::CpSatz projekt::Parametersaetze::* feld,
                  double fHi, double fLo) {
    BankBasis b;
    const auto& edit = q.editor.EditSaetze;
    if (const auto* s = satz(edit, e)) {
        b.tLo = (s->*feld).TLo;
        b.tHi = (s->*feld).THi;
    }
    b.yHi = mal(fHi, databank::CpFunktion(edit, e, typ, b.tHi, q.modelle.CpDipprGrenze));
    b.yLo = mal(fLo, databank::CpFunktion(edit, e, typ, b.tLo, q.modelle.CpDipprGrenze));
    return b;
}

// Densities: the routines that draw the curve, at both limits they pass back.
template <class Dichte>
BankBasis dichteBasis(Dichte dichte) {
    int tlo = 0, thi = 0;
    dichte(300.0, tlo, thi);
    BankBasis b;
    b.tLo = tlo;
    b.tHi = thi;
    b.yHi = dichte(b.tHi, tlo, thi);
    b.yLo = dichte(b.tLo, tlo, thi);
    return b;
}

// Limits of the calculation set of the vapour-pressure equation; 0 for another code.
std::pair<double, double> dampfdruckGrenzen(const projekt::Komponenten& komponenten, int e, int gl) {
    const projekt::Parametersaetze* q =
        komponenten.Stoffe.hatMitVorschau(e) ? &komponenten.Stoffe.mitVorschau(e).saetze() : nullptr;
    auto grenzen = [q](auto projekt::Parametersaetze::* feld) -> std::pair<double, double> {
        return q ? std::pair<double, double>{(q->*feld).TLo, (q->*feld).THi}
                 : std::pair<double, double>{0.0, 0.0};
    };
    switch (gl) {
    case databank::kAntoineN: return grenzen(&projekt::Parametersaetze::PLVSatzAntoineN);
    case databank::kAntoineH: return grenzen(&projekt::Parametersaetze::PLVSatzAntoineH);
    case databank::kFrost: return grenzen(&projekt::Parametersaetze::PLVSatzFrost);
    case databank::kWagner: return grenzen(&projekt::Parametersaetze::PLVSatzWagner);
    case databank::kAugust: return grenzen(&projekt::Parametersaetze::PLVSatzAugust);
    default: return {0.0, 0.0};
    }
}

BankBasis dampfdruckBasis(const Grafikquellen& q, int e) {
    const projekt::Stoffliste& stoffe = q.komponenten.Stoffe;
    const int gl = stoffe.hatMitVorschau(e) ? int{stoffe.mitVorschau(e).DampfdruckGl} : int{databank::kKeineGl};
    BankBasis b;
    std::tie(b.tLo, b.tHi) = dampfdruckGrenzen(q.komponenten, e, gl);
    auto p0 = [&](double T) {
        int abstand = 0;
        bool fehler = false;
        const double v = databank::DampfdruckP0(q.editor.EditSaetze, e, T, gl, abstand, fehler);
        return fehler ? projekt::kKeinWert : v;
    };
    b.yHi = mal(1.1, p0(b.tHi - 1.0));
    b.yLo = mal(0.9, p0(b.tLo));
    return b;
}

BankBasis bankBasis(const Grafikquellen& q, int art) {
    const int e = q.editor.EditStoffIndex;
    const auto& edit = q.editor.EditSaetze;
    switch (art) {
    case 101: return cpBasis(q, e, 1, &projekt::Parametersaetze::CpSatzIGPoly, 1.0, 1.0);
    case 102:
    case 103: return cpBasis(q, e, 2, &projekt::Parametersaetze::CpSatzIGSinh, 1.0, 1.0);
    case 104: return cpBasis(q, e, 4, &projekt::Parametersaetze::CpSatzS, 1.0, 1.0);
    case 105: return cpBasis(q, e, 5, &projekt::Parametersaetze::CpSatzL, 1.1, 0.9);
    case 106:
        return dichteBasis([&](double T, int& lo, int& hi) { return databank::RhoLKurveBerechnen(edit, e, T, lo, hi); });
    case 107:
        return dichteBasis([&](double T, int& lo, int& hi) { return databank::RhoSBerechnen(edit, e, T, lo, hi); });
    case 108: {
        BankBasis b;
        if (const auto* s = satz(edit, e)) {
            b.tLo = s->HLVSatz.TLo;
            b.tHi = s->HLVSatz.THi;
        }
        b.yHi = mal(1.1, databank::VerdampfungsenthalpieBerechnen(edit, e, b.tHi));
        b.yLo = mal(0.9, databank::VerdampfungsenthalpieBerechnen(edit, e, b.tLo));
        return b;
    }
    case 109: return dampfdruckBasis(q, e);
    default: return {};  // no kind: limits and base values 0
    }
}

// Lowest and highest value the curve of the kind draws inside the T range tLo..tHi.
Spanne kurvenWerte(const Grafikquellen& q, int art, double tLo, double tHi) {
    Spanne s;
    for (const Bankteil& t : BankkurveBerechnen(q, art, tLo, tHi).teile)
        for (const Bankpunkt& p : t.punkte)
            if (p.T >= tLo && p.T <= tHi) s.nehmen(p.y);
    return s;
}

void bankBereiche(const Grafikquellen& q, int art, stand::GrafikBereichSatz& b) {
    const BankBasis basis = bankBasis(q, art);
    const double tSpanne = basis.tHi - basis.tLo;
    paarSpeichern(b, kPaarT, std::max(0.0, basis.tLo - tSpanne / 6.0), basis.tHi + tSpanne / 1.8);
    double lo = basis.yLo, hi = basis.yHi;
    // A base value is missing (beyond the critical temperature, say): the values the curve
    // draws over the stored T range take their place.
    if (!istWert(lo) || !istWert(hi)) {
        const auto& t = b.Paar[static_cast<std::size_t>(kPaarT)];
        const Spanne s = kurvenWerte(q, art, t[0], t[1]);
        lo = s.belegt ? s.lo : 0.0;
        hi = s.belegt ? s.hi : 0.0;
    }
    if (lo == hi) {
        lo = 2.0;
        hi = 50.0;
    }
    if (lo > hi) std::swap(lo, hi);
    const double unten = lo - (hi - lo) / 8.0, oben = hi + (hi - lo) / 3.0;
    paarSpeichern(b, kPaarCp, unten, oben);
    paarSpeichern(b, kPaarBank, oben, unten);
}

}  // namespace

int TabellenZeilen(const stand::Grafikstand& g) {
    if (g.GrafikXi.empty() || !std::isfinite(g.GrafikXi[0])) return 0;
    const double n = std::round(g.GrafikXi[0]);
    const auto platz = std::min(g.GrafikXi.size(), g.GrafikFunktion.size());
    if (n < 1.0 || platz < 2) return 0;
    return static_cast<int>(std::min(n, double(platz - 1)));
}

void GrafikDatenBerechnen(const Grafikquellen& q, int art, stand::GrafikBereichSatz& bereiche) {
    if (art >= 100)
        bankBereiche(q, art, bereiche);
    else
        reaktionsBereiche(q.grafik, bereiche);
}

}  // namespace vestral::diagrams
