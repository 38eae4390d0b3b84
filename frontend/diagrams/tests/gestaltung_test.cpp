// Curve design without the window: style list against line pattern and symbol both ways,
// colour and width of a curve, and the placement of the mark texts.

#include "diagrams/Kurvengestaltung.hpp"
#include "diagrams/Kurvenspeicher.hpp"

#include <gtest/gtest.h>

namespace vestral::diagrams {
namespace {

TEST(Kurvengestaltung, StillisteUndMusterInBeideRichtungen) {
    struct Fall {
        int index;
        const char* text;
        int muster, symbol;
    };
    const Fall faelle[] = {{0, "nur Einzelpunkte", 1, 2},
                           {1, "Kurve normal", 2, 1},
                           {2, "Kurve punktiert", 4, 1},
                           {3, "Kurve gestrichelt", 3, 1},
                           {4, "Kurve strichpunkt.", 7, 1}};
    platform::Chartmodell m;
    m.gruppe(1).reihenAnzahlSetzen(kReihenGruppe1);
    for (const Fall& f : faelle) {
        EXPECT_EQ(LinienstilText(f.index), QString::fromUtf8(f.text));
        KurvenstilSetzen(m, 3, f.index);
        EXPECT_EQ(m.gruppe(1).reihe(3).stil.linienMuster, f.muster);
        EXPECT_EQ(m.gruppe(1).reihe(3).stil.symbolForm, f.symbol);
        EXPECT_EQ(ListeAusLinienmuster(f.muster), f.index);
    }
    // patterns 5 and 6 read back as single points; unknown patterns as the normal curve
    EXPECT_EQ(ListeAusLinienmuster(5), 0);
    EXPECT_EQ(ListeAusLinienmuster(6), 0);
    EXPECT_EQ(ListeAusLinienmuster(9), 1);
}

TEST(Kurvengestaltung, FarbeUndBreite) {
    platform::Chartmodell m;
    m.gruppe(1).reihenAnzahlSetzen(kReihenGruppe1);
    const platform::Farbe rot = platform::rgb(255, 0, 0);
    KurvenfarbeSetzen(m, 2, rot);
    EXPECT_EQ(m.gruppe(1).reihe(2).stil.linienFarbe, rot);
    EXPECT_EQ(m.gruppe(1).reihe(2).stil.symbolFarbe, rot);
    EXPECT_NE(m.gruppe(1).reihe(1).stil.linienFarbe, rot);
    for (auto [ein, aus] : {std::pair{1, 1}, {5, 5}, {3, 3}, {0, 1}, {9, 5}}) {
        LinienbreiteSetzen(m, 2, ein);
        EXPECT_EQ(m.gruppe(1).reihe(2).stil.linienBreite, aus);
    }
}

TEST(Kurvengestaltung, MarkentexteAnker) {
    platform::Chartmodell m;
    while (m.etikettenAnzahl() < kReihenGruppe1) m.etikettHinzufuegen();
    for (int k = 26; k <= 34; ++k) m.etikett(k).einstellung = 1;
    m.etikett(29).einstellung = 2;  // placed by an extent mark
    MarkentexteAufLinie(m, true);
    for (int k = 26; k <= 34; ++k) EXPECT_EQ(m.etikett(k).anker, 0);
    MarkentexteAufLinie(m, false);
    EXPECT_EQ(m.etikett(26).anker, 16);
    EXPECT_EQ(m.etikett(29).anker, 1);
    EXPECT_EQ(m.etikett(25).anker, 0);  // curve labels and label 25 untouched
}

}  // namespace
}  // namespace vestral::diagrams
