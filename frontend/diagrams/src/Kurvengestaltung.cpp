#include "diagrams/Kurvengestaltung.hpp"

#include "diagrams/Kurvenspeicher.hpp"

#include <algorithm>
#include <array>

namespace vestral::diagrams {

namespace {

struct Eintrag {
    const char* text;
    Linienstil stil;
};
constexpr std::array<Eintrag, kLinienstile> kStile = {{{"nur Einzelpunkte", {1, 2}},
                                                        {"Kurve normal", {2, 1}},
                                                        {"Kurve punktiert", {4, 1}},
                                                        {"Kurve gestrichelt", {3, 1}},
                                                        {"Kurve strichpunkt.", {7, 1}}}};

int imBereich(int index) { return std::clamp(index, 0, kLinienstile - 1); }

}  // namespace

QString LinienstilText(int index) { return QString::fromUtf8(kStile[std::size_t(imBereich(index))].text); }

Linienstil LinienstilAusListe(int index) { return kStile[std::size_t(imBereich(index))].stil; }

int ListeAusLinienmuster(int muster) {
    switch (muster) {
    case 1:
    case 5:
    case 6: return 0;
    case 3: return 3;
    case 4: return 2;
    case 7: return 4;
    default: return 1;
    }
}

void KurvenstilSetzen(platform::Chartmodell& m, int k, int index) {
    const Linienstil s = LinienstilAusListe(index);
    platform::Reihenstil& r = m.gruppe(1).reihe(k).stil;
    r.linienMuster = s.muster;
    r.symbolForm = s.symbol;
}

void KurvenfarbeSetzen(platform::Chartmodell& m, int k, platform::Farbe farbe) {
    platform::Reihenstil& r = m.gruppe(1).reihe(k).stil;
    r.linienFarbe = farbe;
    r.symbolFarbe = farbe;
}

void LinienbreiteSetzen(platform::Chartmodell& m, int k, int breite) {
    m.gruppe(1).reihe(k).stil.linienBreite = std::clamp(breite, 1, kMaxLinienbreite);
}

void MarkentexteAufLinie(platform::Chartmodell& m, bool aufLinie) {
    for (int k = 26; k <= kReihenGruppe1; ++k) {
        platform::Chartetikett& e = m.etikett(k);
        e.anker = aufLinie ? 0 : (e.einstellung == 1 ? 16 : 1);
    }
}

}  // namespace vestral::diagrams
