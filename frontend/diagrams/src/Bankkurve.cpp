#include "diagrams/Bankkurve.hpp"

#include "databank/Temperaturfunktionen.hpp"
#include "shell/Platz.hpp"

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <optional>

namespace vestral::diagrams {

namespace {

using shell::platz;

// The calculation sets of substance i, or the data editor's copies; nullptr outside the list.
const projekt::Parametersaetze* rechenSaetze(const projekt::Komponenten& komponenten, int i) {
    return komponenten.Stoffe.hatMitVorschau(i) ? &komponenten.Stoffe.mitVorschau(i).saetze() : nullptr;
}
const projekt::Parametersaetze* editSaetze(const stand::Editorstand& e, int i) {
    return i >= 0 && platz(i) < e.EditSaetze.size() ? &e.EditSaetze[platz(i)] : nullptr;
}

struct Grenzen {
    double lo = 0, hi = 0;
};

template <class S>
Grenzen satzGrenzen(const projekt::Parametersaetze* q, S projekt::Parametersaetze::* feld) {
    return q ? Grenzen{double((q->*feld).TLo), double((q->*feld).THi)} : Grenzen{};
}

// Evaluation of a kind at T; -9999 for no value.
using Auswertung = std::function<double(double)>;

struct Funktion {
    Auswertung wert;
    Grenzen grenzen;
};

// cp of function type typ; with the special Ulich option the polynomial, liquid and solid forms stay
// constant above the upper limit of the calculation set.
Auswertung cpAuswertung(const Grafikquellen& q, int typ) {
    const int e = q.editor.EditStoffIndex;
    using S = projekt::Parametersaetze;
    projekt::CpSatz S::* rechensatz = typ == 1 ? &S::CpSatzIGPoly
                                    : typ == 4 ? &S::CpSatzS
                                    : typ == 5 ? &S::CpSatzL
                                               : nullptr;
    return [&k = q.komponenten, &m = q.modelle, &edit = q.editor.EditSaetze, e, typ, rechensatz](double T) {
        if (m.UlichOption == projekt::UlichNaeherung::CpFunktionenSpezial && rechensatz)
            if (const auto* s = rechenSaetze(k, e)) T = std::min(T, double((s->*rechensatz).THi));
        return double(databank::CpFunktion(edit, e, typ, T, m.CpDipprGrenze));
    };
}

Grenzen dampfdruckGrenzen(const projekt::Komponenten& komponenten, int e) {
    const projekt::Parametersaetze* q = rechenSaetze(komponenten, e);
    switch (komponenten.Stoffe.oderLeer(e).DampfdruckGl) {
    case 1: return satzGrenzen(q, &projekt::Parametersaetze::PLVSatzAntoineN);
    case 2: return satzGrenzen(q, &projekt::Parametersaetze::PLVSatzAntoineH);
    case 4: return satzGrenzen(q, &projekt::Parametersaetze::PLVSatzFrost);
    case 5: return satzGrenzen(q, &projekt::Parametersaetze::PLVSatzWagner);
    case 6: return satzGrenzen(q, &projekt::Parametersaetze::PLVSatzAugust);
    default: return {};
    }
}

// The function of a kind with its validity limits (for 103 the polynomial).
std::optional<Funktion> funktion(const Grafikquellen& q, int art) {
    const auto& edit = q.editor.EditSaetze;
    const int e = q.editor.EditStoffIndex;
    using S = projekt::Parametersaetze;
    switch (art) {
    case 101:
    case 103: return Funktion{cpAuswertung(q, 1), satzGrenzen(editSaetze(q.editor, e), &S::CpSatzIGPoly)};
    case 102: return Funktion{cpAuswertung(q, 2), satzGrenzen(editSaetze(q.editor, e), &S::CpSatzIGSinh)};
    case 104: return Funktion{cpAuswertung(q, 4), satzGrenzen(editSaetze(q.editor, e), &S::CpSatzS)};
    case 105: return Funktion{cpAuswertung(q, 5), satzGrenzen(editSaetze(q.editor, e), &S::CpSatzL)};
    case 106:
    case 107: {
        const bool fluessig = art == 106;
        auto dichte = [&edit, e, fluessig](double T, int& lo, int& hi) {
            return double(fluessig ? databank::RhoLKurveBerechnen(edit, e, T, lo, hi)
                                   : databank::RhoSBerechnen(edit, e, T, lo, hi));
        };
        int lo = 0, hi = 0;
        dichte(300.0, lo, hi);
        return Funktion{[dichte](double T) {
                            int a = 0, b = 0;
                            return dichte(T, a, b);
                        },
                        {double(lo), double(hi)}};
    }
    case 108:
        return Funktion{[&edit, e](double T) { return double(databank::VerdampfungsenthalpieBerechnen(edit, e, T)); },
                        satzGrenzen(rechenSaetze(q.komponenten, e), &S::HLVSatz)};
    case 109: {
        const int gl = q.komponenten.Stoffe.oderLeer(e).DampfdruckGl;
        return Funktion{[&edit, e, gl](double T) {
                            int abstand = 0;
                            bool fehler = false;
                            const float w = databank::DampfdruckP0(edit, e, T, gl, abstand, fehler);
                            return fehler ? projekt::kKeinWert : double(w);
                        },
                        dampfdruckGrenzen(q.komponenten, e)};
    }
    default: return std::nullopt;
    }
}

// The points of one part, T from `von` by dt while not beyond `bis`, at most kMaxTeilPunkte.
Bankteil teilBilden(const Auswertung& wert, double von, double bis, double dt, bool gueltig, int nummer) {
    Bankteil t;
    t.gueltig = gueltig;
    t.funktion = nummer;
    for (double T = von; T <= bis && int(t.punkte.size()) < kMaxTeilPunkte; T += dt) {
        const double y = wert(T);
        if (y == projekt::kKeinWert) continue;
        t.punkte.push_back({T, std::isfinite(y) ? y : std::numeric_limits<double>::quiet_NaN()});
    }
    return t;
}

}  // namespace

Bankkurvenwerte BankkurveBerechnen(const Grafikquellen& q, int art, double xmin, double xmax) {
    Bankkurvenwerte k;
    const auto f = funktion(q, art);
    if (!f) return k;
    const double dt = (xmax - xmin) / 150.0;
    if (!(dt > 0.0) || !std::isfinite(dt)) {
        k.leererBereich = true;
        return k;
    }
    auto teile = [&](const Funktion& fu, int nummer) {
        k.teile.push_back(teilBilden(fu.wert, xmin, fu.grenzen.lo, dt, false, nummer));
        k.teile.push_back(teilBilden(fu.wert, fu.grenzen.lo, fu.grenzen.hi, dt, true, nummer));
        k.teile.push_back(teilBilden(fu.wert, fu.grenzen.hi, xmax, dt, false, nummer));
    };
    teile(*f, 0);
    if (art == 103)
        teile({cpAuswertung(q, 2), satzGrenzen(editSaetze(q.editor, q.editor.EditStoffIndex),
                                               &projekt::Parametersaetze::CpSatzIGSinh)},
              1);
    return k;
}

}  // namespace vestral::diagrams
