#include "diagrams/Ausdehnungsmarken.hpp"

#include "common/fixed_format.hpp"
#include "common/number_text.hpp"
#include "shell/Platz.hpp"
#include "shell/Sitzung.hpp"

#include <cmath>
#include <vector>

namespace vestral::diagrams {

namespace {

using shell::platz;

// -n0/nu of every substance of reaction 1 whose coefficient has the given sign.
std::vector<double> grenzen(const projekt::Komponenten& komponenten, const projekt::Reaktionen& reaktionen,
                            int vorzeichen) {
    std::vector<double> w;
    for (int i = 1; i <= komponenten.AnzahlStoffe; ++i) {
        const double nu = reaktionen.ArbeitsMatrix[platz(i)][1];
        if (nu * vorzeichen <= 0) continue;
        const double n0 = komponenten.Stoffe.oderLeer(i).Anfangsmenge;
        w.push_back(-n0 / nu);
    }
    return w;
}

bool funktionUeberXi(const stand::Grafikstand& g) { return g.GrafikArt >= 3 && g.GrafikArt <= 26; }

struct Beschriftung {
    double x = 0;
    QString text;
    double teiler = 3.5;
    int anker = platform::kAnkerRechts;
};

std::optional<Beschriftung> beschriftung(const Ausdehnungsquellen& quellen, const stand::Grafikstand& g,
                                         const WideReal& xiGleichgewicht, Ausdehnungsmarke k, QString& hinweis) {
    switch (k) {
    case Ausdehnungsmarke::Gleichgewicht: {
        const QString vorsatz = quellen.bedingungen.XiEndeVorgabe ? QStringLiteral("     Xi (Ende) = ")
                                                : QStringLiteral("                       Xi (Gleichgewicht) = ");
        // the line at the nearest double, the text as the result file holds the extent
        const double xi = xiGleichgewicht.toDouble();
        const bool rechts = xi > g.Diagramm.XMin && xi - g.Diagramm.XMin >= 0.01;
        return Beschriftung{xi, vorsatz + QString::fromStdString(KurzeZahl(xiGleichgewicht)), 3.5,
                            rechts ? platform::kAnkerRechts : platform::kAnkerUnten};
    }
    case Ausdehnungsmarke::Start:
        return Beschriftung{0.0, QStringLiteral("       Xi (Start) = 0"), 4.5, platform::kAnkerUnten};
    case Ausdehnungsmarke::Maximal:
        if (const auto v = XiMaxBerechnen(quellen.komponenten, quellen.reaktionen))
            return Beschriftung{*v, QStringLiteral("    Xi (max) = ") + QString::fromStdString(AllgemeineZahl(*v))};
        hinweis = QStringLiteral("Die Reaktion hat kein Edukt: Xi(maximal) ist unbegrenzt.");
        return std::nullopt;
    case Ausdehnungsmarke::Minimal:
        if (const auto v = XiMinBerechnen(quellen.komponenten, quellen.reaktionen))
            return Beschriftung{*v, QStringLiteral("  Xi (min) = ") + QString::fromStdString(AllgemeineZahl(*v))};
        hinweis = QStringLiteral("Die Reaktion hat kein Produkt: Xi(minimal) ist unbegrenzt.");
        return std::nullopt;
    case Ausdehnungsmarke::Null: break;
    }
    return Beschriftung{};
}

}  // namespace

std::optional<double> XiMaxBerechnen(const projekt::Komponenten& komponenten, const projekt::Reaktionen& reaktionen) {
    std::optional<double> r;
    for (double v : grenzen(komponenten, reaktionen, -1))
        if (!r || v < *r) r = v;
    return r;
}

std::optional<double> XiMinBerechnen(const projekt::Komponenten& komponenten, const projekt::Reaktionen& reaktionen) {
    std::optional<double> r;
    for (double v : grenzen(komponenten, reaktionen, +1))
        if (!r || v > *r) r = v;
    return r;
}

std::string KurzeZahl(const WideReal& v) {
    return atExponentFieldBound(v) ? std::string(" ") + kFieldBoundWord : printNumber(v);
}

std::string AllgemeineZahl(double v, int stellen) {
    std::string t = plainNumberText(v, stellen);
    if (t.starts_with('.')) return "0" + t;
    if (t.starts_with("-.")) return "-0" + t.substr(1);
    return t;
}

Markensetzung AusdehnungsmarkeSetzen(platform::Chartmodell& m, const Ausdehnungsquellen& quellen, const stand::Grafikstand& g,
                                     const WideReal& xiGleichgewicht, Ausdehnungsmarke k, platform::Farbe farbe) {
    Markensetzung erg;
    const int n = static_cast<int>(k);
    const bool waagrecht = k == Ausdehnungsmarke::Null;
    std::optional<Beschriftung> b;
    if (funktionUeberXi(g)) {
        b = beschriftung(quellen, g, xiGleichgewicht, k, erg.hinweis);
        if (!b) return erg;
    }
    platform::Datenreihe& r = m.gruppe(1).reihe(n);
    r.stil.linienMuster = waagrecht ? kMuster_Null : kMuster_Ausdehnung;
    r.stil.symbolGroesse = 0;
    r.stil.linienFarbe = farbe;
    r.gezeigt = true;
    platform::Chartetikett& e = m.etikett(n);
    e.vordergrund = farbe;
    // without a function over Xi nothing is known to write: the label stays hidden
    e.sichtbar = !waagrecht && b.has_value();
    erg.gesetzt = true;
    if (!b) return erg;
    if (waagrecht) {
        r.punkteSetzen({-kMarkenlaenge, kMarkenlaenge}, {0.0, 0.0});
        return erg;
    }
    r.punkteSetzen({b->x, b->x}, {-kMarkenlaenge, kMarkenlaenge});
    const auto& d = g.Diagramm;
    e.text = b->text;
    e.anbindung = platform::Anbindung::Datenkoordinaten;
    e.x = b->x;
    e.y = d.YMin + (d.YMax - d.YMin) / b->teiler;
    e.anker = b->anker;
    e.einstellung = 2;
    return erg;
}

void AusdehnungsmarkeLoeschen(platform::Chartmodell& m, Ausdehnungsmarke k) {
    const int n = static_cast<int>(k);
    m.etikett(n).sichtbar = false;
    m.gruppe(1).reihe(n).anzahlSetzen(0);
}

}  // namespace vestral::diagrams
