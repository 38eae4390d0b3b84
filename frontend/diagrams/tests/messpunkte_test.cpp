// Measured-point set without the window: symbol codes of the list and emptying the set.

#include "diagrams/Messpunkte.hpp"

#include <gtest/gtest.h>

namespace vestral::diagrams {
namespace {

TEST(Messpunkte, SymbolCodes) {
    const QStringList liste = PunktSymbolListe();
    ASSERT_EQ(liste.size(), 15);
    const std::pair<const char*, int> faelle[] = {
        {"Kreis voll", 2}, {"Kreuz", 9}, {"Kreis hohl", 10}, {"X", 13}, {"Dreieck 4", 16}};
    for (const auto& [eintrag, code] : faelle) {
        const int i = int(liste.indexOf(QString::fromUtf8(eintrag)));
        EXPECT_EQ(PunktSymbolCode(i), code) << eintrag;
        EXPECT_EQ(PunktSymbolIndex(code), i) << eintrag;
    }
    EXPECT_EQ(PunktSymbolIndex(1), 0);
    EXPECT_EQ(PunktSymbolIndex(17), 0);
}

TEST(Messpunkte, LoeschenLeertSatzUndBehaeltStil) {
    platform::Chartmodell m;
    m.gruppe(2).reihenAnzahlSetzen(1);
    platform::Datenreihe& r = m.gruppe(2).reihe(1);
    r.punkteSetzen({1, 2}, {3, 4});
    r.legendenText = QStringLiteral("1");
    r.stil.symbolForm = 13;
    r.stil.symbolGroesse = 8;
    MesspunkteLoeschen(m);
    EXPECT_EQ(r.anzahl(), 0);
    EXPECT_TRUE(r.legendenText.isEmpty());
    EXPECT_EQ(r.stil.symbolForm, 13);
    EXPECT_EQ(r.stil.symbolGroesse, 8);
}

}  // namespace
}  // namespace vestral::diagrams
