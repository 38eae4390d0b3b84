#include "diagrams/Messpunkte.hpp"

namespace vestral::diagrams {

namespace {
constexpr int kErsterCode = 2;
}  // namespace

QStringList PunktSymbolListe() {
    return {QStringLiteral("Kreis voll"),   QStringLiteral("Quadrat voll"), QStringLiteral("Dreieck 1"),
            QStringLiteral("Rhombus voll"), QStringLiteral("Stern"),        QStringLiteral("Vert. Linie"),
            QStringLiteral("Horiz. Linie"), QStringLiteral("Kreuz"),        QStringLiteral("Kreis hohl"),
            QStringLiteral("Quadrat hohl"), QStringLiteral("Dreieck 2"),    QStringLiteral("X"),
            QStringLiteral("Dreieck 3"),    QStringLiteral("Rhombus hohl"), QStringLiteral("Dreieck 4")};
}

int PunktSymbolCode(int index) { return index + kErsterCode; }

int PunktSymbolIndex(int code) {
    const int i = code - kErsterCode;
    return i >= 0 && i < PunktSymbolListe().size() ? i : 0;
}

void MesspunkteLoeschen(platform::Chartmodell& m) {
    platform::Chartgruppe& g = m.gruppe(2);
    for (platform::Datenreihe& r : g.reihen) r.legendenText.clear();
    g.reihe(1).anzahlSetzen(0);
}

}  // namespace vestral::diagrams
