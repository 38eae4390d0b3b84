#include "diagrams/Reinstoffmarken.hpp"

#include "diagrams/Kurvenspeicher.hpp"
#include "shell/Platz.hpp"

#include <cmath>

namespace vestral::diagrams {

namespace {

using shell::platz;

}  // namespace

bool ReinstoffMarkeMoeglich(const stand::Grafikstand& g) {
    return g.GrafikArt >= 3 && g.GrafikArt <= 11 && !g.GrafikXi.empty();
}

bool ReinstoffMarkeSetzen(platform::Chartmodell& m, const stand::Grafikstand& g, bool ende, platform::Farbe farbe) {
    if (!ReinstoffMarkeMoeglich(g)) return false;
    const auto art = platz(g.GrafikArt);
    auto punkt = [&](int r) {
        return std::pair{g.GrafikMarkeX[platz(r)], g.GrafikMarkeWert[platz(r)][art]};
    };
    const bool fallend = g.GrafikMarkeWert[0][art] >= g.GrafikMarkeWert[1][art];
    const int linie = ende ? kMarkeEndeLinie : kMarkeStartLinie;
    const int symbol = ende ? kMarkeEndeSymbol : kMarkeStartSymbol;
    const auto [a, b] = ende ? std::pair{punkt(2), punkt(3)} : std::pair{punkt(0), punkt(1)};
    const auto marke = ende ? b : a;

    platform::Datenreihe& l = m.gruppe(1).reihe(linie);
    l.punkteSetzen({a.first, b.first}, {a.second, b.second});
    l.stil.symbolGroesse = 0;
    l.stil.linienMuster = 2;
    l.stil.linienFarbe = farbe;
    l.gezeigt = true;

    platform::Chartetikett& e = m.etikett(linie);
    e.sichtbar = true;
    e.text = ende ? QStringLiteral("Ende") : QStringLiteral("Start");
    e.vordergrund = farbe;
    e.anbindung = platform::Anbindung::Datenkoordinaten;
    e.x = marke.first;
    e.y = marke.second;
    e.anker = fallend ? platform::kAnkerObenPunkt : platform::kAnkerUntenPunkt;

    platform::Datenreihe& s = m.gruppe(1).reihe(symbol);
    s.punkteSetzen({marke.first}, {marke.second});
    s.stil.symbolForm = (fallend != ende) ? kSymbolDreieckAb : kSymbolDreieckAuf;
    s.stil.symbolGroesse = 6;
    s.stil.symbolFarbe = farbe;
    s.stil.linienMuster = 1;
    s.gezeigt = true;
    m.etikett(symbol).sichtbar = false;
    return true;
}

void ReinstoffMarkeLoeschen(platform::Chartmodell& m, bool ende) {
    for (int k : {ende ? kMarkeEndeLinie : kMarkeStartLinie, ende ? kMarkeEndeSymbol : kMarkeStartSymbol}) {
        m.etikett(k).sichtbar = false;
        m.gruppe(1).reihe(k).anzahlSetzen(0);
    }
}

}  // namespace vestral::diagrams
