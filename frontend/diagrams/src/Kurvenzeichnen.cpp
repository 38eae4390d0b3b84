#include "diagrams/Kurvenzeichnen.hpp"

#include "databank/Temperaturfunktionen.hpp"
#include "diagrams/GraphZentrale.hpp"
#include "platform/UiServices.hpp"
#include "shell/Platz.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <limits>
#include <optional>

namespace vestral::diagrams {

namespace {

using platform::rgb;

using shell::platz;

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr platform::Farbe kRot = rgb(255, 0, 0);
constexpr platform::Farbe kDunkelblau = rgb(0, 0, 128);

bool echterWert(double y) { return std::isfinite(y) && y != projekt::kKeinWert; }

// ---- data-bank kinds ---------------------------------------------------------------------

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

struct Bankart {
    Auswertung wert;
    Grenzen grenzen;
    platform::Farbe farbe = platform::kSchwarz;
};

Grenzen dampfdruckGrenzen(const projekt::Komponenten& komponenten, int e) {
    const int gl = komponenten.Stoffe.oderLeer(e).DampfdruckGl;
    switch (gl) {
    case 1: return satzGrenzen(rechenSaetze(komponenten, e), &projekt::Parametersaetze::PLVSatzAntoineN);
    case 2: return satzGrenzen(rechenSaetze(komponenten, e), &projekt::Parametersaetze::PLVSatzAntoineH);
    case 4: return satzGrenzen(rechenSaetze(komponenten, e), &projekt::Parametersaetze::PLVSatzFrost);
    case 5: return satzGrenzen(rechenSaetze(komponenten, e), &projekt::Parametersaetze::PLVSatzWagner);
    case 6: return satzGrenzen(rechenSaetze(komponenten, e), &projekt::Parametersaetze::PLVSatzAugust);
    default: return {};
    }
}

std::optional<Bankart> bankart(const Grafikquellen& q, int art, double xmin) {
    const projekt::Komponenten& komponenten = q.komponenten;
    const auto& edit = q.editor.EditSaetze;
    const int e = q.editor.EditStoffIndex;
    switch (art) {
    case 101:
    case 103:
        return Bankart{cpAuswertung(q, 1),
                       satzGrenzen(editSaetze(q.editor, e), &projekt::Parametersaetze::CpSatzIGPoly), kDunkelgruen};
    case 102:
        return Bankart{cpAuswertung(q, 2),
                       satzGrenzen(editSaetze(q.editor, e), &projekt::Parametersaetze::CpSatzIGSinh), kDunkelblau};
    case 104:
        return Bankart{cpAuswertung(q, 4), satzGrenzen(editSaetze(q.editor, e), &projekt::Parametersaetze::CpSatzS),
                       platform::kSchwarz};
    case 105:
        return Bankart{cpAuswertung(q, 5), satzGrenzen(editSaetze(q.editor, e), &projekt::Parametersaetze::CpSatzL),
                       platform::kSchwarz};
    case 106: {
        int lo = 0, hi = 0;
        databank::RhoLKurveBerechnen(edit, e, xmin, lo, hi);
        return Bankart{[&edit, e](double T) {
                           int a = 0, b = 0;
                           return double(databank::RhoLKurveBerechnen(edit, e, T, a, b));
                       },
                       {double(lo), double(hi)}, platform::kSchwarz};
    }
    case 107: {
        int lo = 0, hi = 0;
        databank::RhoSBerechnen(edit, e, 300.0, lo, hi);
        return Bankart{[&edit, e](double T) {
                           int a = 0, b = 0;
                           return double(databank::RhoSBerechnen(edit, e, T, a, b));
                       },
                       {double(lo), double(hi)}, platform::kSchwarz};
    }
    case 108: {
        return Bankart{[&edit, e](double T) { return double(databank::VerdampfungsenthalpieBerechnen(edit, e, T)); },
                       satzGrenzen(rechenSaetze(komponenten, e), &projekt::Parametersaetze::HLVSatz),
                       platform::kSchwarz};
    }
    case 109: {
        const int gl = komponenten.Stoffe.oderLeer(e).DampfdruckGl;
        return Bankart{[&edit, e, gl](double T) {
                           int abstand = 0;
                           bool fehler = false;
                           const float w = databank::DampfdruckP0(edit, e, T, gl, abstand, fehler);
                           return fehler ? projekt::kKeinWert : double(w);
                       },
                       dampfdruckGrenzen(komponenten, e), platform::kSchwarz};
    }
    default: return std::nullopt;
    }
}

struct Teilbereich {
    double von = 0, bis = 0;
    platform::Farbe farbe = 0;
};

// The points of one part, T from `von` by dt while not beyond `bis`, at most 160.
Kurventeil teilBilden(const Auswertung& wert, const Teilbereich& b, double dt, float ymin, float ymax, bool& innen) {
    Kurventeil t;
    t.farbe = b.farbe;
    t.punkte.assign(1, {});
    int n = 0;
    for (double T = b.von; T <= b.bis && n < kMaxTeilPunkte; T += dt) {
        const double y = wert(T);
        if (y == projekt::kKeinWert) continue;
        const float yf = std::isfinite(y) ? static_cast<float>(y) : kNaN;
        t.punkte.push_back({static_cast<float>(T), yf, 0.0f});
        ++n;
        if (ymin < yf && yf < ymax) innen = true;
    }
    t.punkte[0].x = static_cast<float>(n);
    return t;
}

void warnen(const projekt::Arbeitsumgebung& umgebung) {
    const std::string& umbruch = umgebung.Zeilenumbruch;
    platform::ui().meldung(QStringLiteral("Warnung"),
                           QStringLiteral("     Diese Kurve befindet sich nicht im aktuellen Koordinatenbereich.") +
                               QString::fromStdString(umbruch) +
                               QStringLiteral("Ändern Sie die Diagramm-Koordinaten, um diese Kurve sichtbar zu machen. "),
                           platform::Symbol::Ausruf);
}

Zeichnung xiZeichnen(const Grafikquellen& q, Kurvenspeicher& speicher, platform::Chartmodell& m, double ymin,
                     double ymax) {
    const projekt::Bedingungen& bedingungen = q.bedingungen;
    const stand::Grafikstand& g = q.grafik;
    Zeichnung z;
    const XiKurve kurve = XiKurveBilden(g, g.GrafikArt, ymin, ymax);
    const auto k = speicher.NeueKurveAnlegen(m, kurve.punkte, g.Diagramm.XMax);
    if (!k) {
        z.abgewiesen = true;
        return z;
    }
    z.kurve = *k;
    if (m.gruppe(1).reihe(*k).anzahl() == 0) {
        speicher.freigeben(*k);
        z.zurueckgegeben = true;
        return z;
    }
    Kurvenspeicher::KurvenpunkteSetzen(m, *k, kurve.punkte);
    // the legend names the curve as its label does
    const QString name = QString::fromStdString(Kurzname(g.GrafikArt, bedingungen.PhasenZustand));
    m.gruppe(1).reihe(*k).legendenText = name.isEmpty() ? QString::number(*k) : name;
    if (m.etikett(*k).sichtbar) {
        m.etikett(*k).text = name;
        z.etikettGesetzt = true;
    }
    if (g.GrafikArt < 12) {
        z.markeStart = projekt::ReinstoffeAmAnfang(bedingungen.AnfangsEndDefinition);
        z.markeEnde = projekt::ReinstoffeAmEnde(bedingungen.AnfangsEndDefinition);
    }
    z.warnung = !kurve.innen;
    return z;
}

Zeichnung bankZeichnen(const Grafikquellen& q, Kurvenspeicher& speicher, platform::Chartmodell& m, double ymin,
                       double ymax) {
    Zeichnung z;
    const BankKurve kurve = BankKurveBilden(q, q.grafik.GrafikArt, ymin, ymax);
    if (kurve.leererBereich) {
        z.leererBereich = true;
        platform::ui().meldung(QStringLiteral("Warnung"),
                               QStringLiteral("Der Temperaturbereich des Diagramms ist leer (x(min) = x(max) oder "
                                              "x(min) > x(max)).\r\nÄndern Sie die Diagramm-Koordinaten."),
                               platform::Symbol::Ausruf);
        return z;
    }
    if (kurve.teile.empty()) return z;
    speicher.alleFreigeben(m);
    for (const Kurventeil& t : kurve.teile) {
        speicher.VorwahlFarbe = t.farbe;
        const auto k = speicher.NeueKurveAnlegen(m, t.punkte, q.grafik.Diagramm.XMax);
        if (!k) break;
        Kurvenspeicher::KurvenpunkteSetzen(m, *k, t.punkte);
        m.gruppe(1).reihe(*k).stil.linienFarbe = m.gruppe(1).reihe(*k).stil.symbolFarbe = t.farbe;
        m.gruppe(1).reihe(*k).legendenText.clear();
        m.etikett(*k).text = QString::fromStdString(t.etikett);
    }
    z.warnung = !kurve.innen;
    return z;
}

}  // namespace

std::string Kurzname(int art, int phasenZustand) {
    static const std::array<const char*, 27> namen = {
        "", "", "", "T", "p", "V", "S", "T*S", "G", "A", "H", "U", "d(R)z", "",
        "d(R)g", "d(R)a", "d(R)h", "d(R)u", "d(R)s", "(dV/dXi)", "(dp/dXi)", "(dT/dXi)", "(d2G/dXi^2)",
        "cp", "cv", "d(R)cp", "d(R)cV"};
    if (art == 13) {
        if (phasenZustand == 1 || phasenZustand == 3) return "ln des stöch. Produktes der Fugazitäten";
        if (phasenZustand == 2) return "ln des stöch. Produktes der Aktivitäten";
        return {};
    }
    if (art < 0 || art > kLetzteXiArt) return {};
    return namen[platz(art)];
}

XiKurve XiKurveBilden(const stand::Grafikstand& g, int art, double ymin, double ymax) {
    XiKurve k;
    const int n = art >= kErsteXiArt && art <= kLetzteXiArt ? TabellenZeilen(g) : 0;
    k.punkte.assign(platz(n) + 1, {});
    const stand::DiagrammSatz& d = g.Diagramm;
    for (int i = 1; i <= n; ++i) {
        const float x = static_cast<float>(g.GrafikXi[platz(i)]);
        const double y = g.GrafikFunktion[platz(i)][platz(art)];
        const bool wert = echterWert(y);
        if (wert && d.XMin < x && x < d.XMax && ymin < y && y < ymax) k.innen = true;
        k.punkte[platz(i)] = {x, wert ? static_cast<float>(y) : kNaN, 0.0f};
    }
    k.punkte[0].x = static_cast<float>(n);
    return k;
}

BankKurve BankKurveBilden(const Grafikquellen& q, int art, double ymin, double ymax) {
    BankKurve k;
    const double xmin = q.grafik.Diagramm.XMin, xmax = q.grafik.Diagramm.XMax;
    const double dt = (xmax - xmin) / 150.0;
    const auto a = bankart(q, art, xmin);
    if (!a) return k;
    if (!(dt > 0.0) || !std::isfinite(dt)) {
        k.leererBereich = true;
        return k;
    }
    std::vector<std::pair<Teilbereich, Auswertung>> teile = {
        {{xmin, a->grenzen.lo, kRot}, a->wert},
        {{a->grenzen.lo, a->grenzen.hi, a->farbe}, a->wert},
        {{a->grenzen.hi, xmax, kRot}, a->wert}};
    if (art == 103) {
        const Grenzen g2 =
            satzGrenzen(editSaetze(q.editor, q.editor.EditStoffIndex), &projekt::Parametersaetze::CpSatzIGSinh);
        const Auswertung sinh = cpAuswertung(q, 2);
        teile.push_back({{xmin, g2.lo, kRot}, sinh});
        teile.push_back({{g2.lo, g2.hi, kDunkelblau}, sinh});
        teile.push_back({{g2.hi, xmax, kRot}, sinh});
    }
    const float yminF = static_cast<float>(ymin), ymaxF = static_cast<float>(ymax);
    for (const auto& [bereich, wert] : teile) k.teile.push_back(teilBilden(wert, bereich, dt, yminF, ymaxF, k.innen));
    if (art == 103) {
        k.teile[1].etikett = "Polynom-Fu.";
        k.teile[5].etikett = "sinh/cosh-Fu.";
    }
    return k;
}

Zeichnung KurveZeichnen(const Grafikquellen& q, const projekt::Arbeitsumgebung& umgebung, Kurvenspeicher& speicher,
                        platform::Chartmodell& m, double ymin, double ymax,
                        const std::function<void(bool ende)>& marke) {
    Zeichnung z = q.grafik.GrafikArt < 100 ? xiZeichnen(q, speicher, m, ymin, ymax)
                                           : bankZeichnen(q, speicher, m, ymin, ymax);
    if (marke && z.markeStart) marke(false);
    if (marke && z.markeEnde) marke(true);
    if (z.warnung) warnen(umgebung);
    return z;
}

}  // namespace vestral::diagrams
