// The run state's sizing and reset, as the project routines call them beside their own.

#include "stand/Laufstand.hpp"

#include <gtest/gtest.h>

namespace vestral::stand {
namespace {

// The vectors start with stale values of the wrong sizes; sizing must replace them: 3 substances
// give 4 elements, 2 chosen reactions give 3, and 4 reaction rows give 5.
TEST(Laufstand, DimensionierenSetztGroessenUndNullt) {
    Laufstand l;
    l.Ergebnis.ErgN = {9, 9};
    l.Reinstofflauf.G0Rein = {9};
    l.Ergebnis.ErgXi = {9, 9, 9, 9, 9};
    // 3 substances, 4 reaction rows, 2 of them chosen
    LaufstandDimensionieren(l, 3, 4, 2);
    for (const auto* v : {&l.Ergebnis.ErgN, &l.Ergebnis.ErgNV, &l.Ergebnis.ErgNL, &l.Ergebnis.ErgFugV,
                          &l.Ergebnis.ErgAktL})
        EXPECT_EQ(*v, std::vector<WideReal>(4, 0.0));
    for (const auto* v : {&l.Reinstofflauf.G0Rein, &l.Reinstofflauf.G0iG, &l.Reinstofflauf.H0iG, &l.Reinstofflauf.G0L,
                          &l.Reinstofflauf.H0L, &l.Reinstofflauf.Cp0iG, &l.Reinstofflauf.Cp0L})
        EXPECT_EQ(*v, std::vector<double>(4, 0.0));
    // ErgDeltaRg follows the chosen reactions (2 + 1), not the reaction rows.
    EXPECT_EQ(l.Ergebnis.ErgDeltaRg, std::vector<double>(3, 0.0));
    for (const auto* v : {&l.Ergebnis.ErgXi, &l.Ergebnis.ErgProd1, &l.Ergebnis.ErgProd8})
        EXPECT_EQ(*v, std::vector<WideReal>(3, 0.0));
    EXPECT_EQ(l.Reinstofflauf.ErgDeltaRG0, std::vector<double>(5, 0.0));
}

// With no chosen reaction the reaction sizing returns at once, so ErgXi keeps its 4 elements and
// its 0.5 while the substance vectors still shrink to 2 + 1.
TEST(Laufstand, OhneGewaehlteReaktionBleibenDieReaktionswerte) {
    Laufstand l;
    ReaktionsErgebnisseDimensionieren(l, 3);
    l.Ergebnis.ErgXi[3] = 0.5;
    LaufstandDimensionieren(l, 2, 3, 0);
    ASSERT_EQ(l.Ergebnis.ErgXi.size(), 4u);
    EXPECT_EQ(l.Ergebnis.ErgXi[3], WideReal(0.5));
    EXPECT_EQ(l.Ergebnis.ErgN.size(), 3u);
}

// Only temperature, pressure, the G totals and EtaV, PLV and PVL are zeroed; the values set here
// outside that group show what must stay as it was.
TEST(Laufstand, ZuruecksetzenNulltZustandUndSystemwerteNurDiese) {
    Laufstand l;
    LaufstandDimensionieren(l, 2, 1, 1);
    stand::ErgebnisSatz& e = l.Ergebnis;
    e.ErgT = 700;
    e.ErgP = 101.325f;
    e.ErgG_V = e.ErgG_L = e.ErgG_HomV = e.ErgG_HomL = e.ErgG_oSoL = e.ErgG_Glob = -1;
    e.ErgEtaV = e.ErgPLV = e.ErgPVL = 0.5;
    e.ErgH_Glob = 3;
    e.ErgN[1] = 1.5;
    l.Aufzeichnung.ProtokollZeilen = 2;
    l.AusgabeEinheit = 3;
    LaufWerteZuruecksetzen(l);
    EXPECT_EQ(e.ErgT, 0);
    EXPECT_EQ(e.ErgP, 0);
    for (double w : {e.ErgG_V, e.ErgG_L, e.ErgG_HomV, e.ErgG_HomL, e.ErgG_oSoL, e.ErgG_Glob, e.ErgEtaV, e.ErgPLV, e.ErgPVL})
        EXPECT_EQ(w, 0);
    // the rest as it was
    EXPECT_EQ(e.ErgH_Glob, 3);
    EXPECT_EQ(e.ErgN[1], WideReal(1.5));
    EXPECT_EQ(l.Aufzeichnung.ProtokollZeilen, 2);
    EXPECT_EQ(l.AusgabeEinheit, 3);
}

}  // namespace
}  // namespace vestral::stand
