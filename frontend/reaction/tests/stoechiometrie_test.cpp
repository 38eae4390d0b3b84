// Mass-balance test, rank test and working matrix without a window.

#include "reaction/Stoechiometrie.hpp"

#include "TestSysteme.hpp"

#include <gtest/gtest.h>

using namespace vestral;
using namespace vestral::reaction;

namespace {

projekt::Projekt methanol() {
    projekt::Projekt p;
    reaction::test::methanolSystem(p);
    return p;
}

void waehlen(projekt::Reaktionen& reaktionen, std::initializer_list<int> gewaehlt) {
    std::vector<bool> g(static_cast<std::size_t>(reaktionen.AnzahlReaktionen + 1), false);
    for (int j : gewaehlt) g[static_cast<std::size_t>(j)] = true;
    AuswahlSetzen(reaktionen, g);
}

}  // namespace

TEST(StoechioTest, MassBalanceVerdicts) {
    auto p = methanol();
    EXPECT_EQ(Stoechio_Test(p.komponenten, p.reaktionen), 0);
    // CO + 2 H2 -> CH3OH with one H2 too many: 2.016 kg/kmol off, reaction 1 named first
    p.reaktionen.StoechMatrix[2][1] = -3;
    p.reaktionen.StoechMatrix[2][2] = -4;
    EXPECT_EQ(Stoechio_Test(p.komponenten, p.reaktionen), 1);
    // all factors 0
    p.reaktionen.StoechMatrix = {};
    EXPECT_EQ(Stoechio_Test(p.komponenten, p.reaktionen), -1);
    // a reaction of zeros balances when another one holds factors
    p = methanol();
    for (int i = 1; i <= 5; ++i) p.reaktionen.StoechMatrix[static_cast<std::size_t>(i)][2] = 0;
    EXPECT_EQ(Stoechio_Test(p.komponenten, p.reaktionen), 0);
}

TEST(StoechioTest, ToleranceIsTwoHundredthsOfKgPerKmol) {
    projekt::Projekt p;
    // a balance of exactly 0.02 (single precision) passes, a little more fails
    reaction::test::systemSetzen(p, {{"A", "A", 0.02f}, {"B", "B", 1.0f}}, {{1, 0}});
    EXPECT_EQ(Stoechio_Test(p.komponenten, p.reaktionen), 0);
    p.komponenten.Stoffe.at(1).Komponente.Molmasse = 0.0201f;
    EXPECT_EQ(Stoechio_Test(p.komponenten, p.reaktionen), 1);
}

TEST(RangTest, MethanolSystemVerdicts) {
    auto p = methanol();
    StoffOhneReaktionSetzen(p.komponenten, p.reaktionen);
    // all three chosen: two independent, one dependent
    auto erg = RangTestAusfuehren(p.komponenten, p.reaktionen, p.umgebung);
    EXPECT_EQ(erg.gesamt, 2);
    EXPECT_EQ(erg.aktiv, 2);
    EXPECT_EQ(p.reaktionen.RangTest, 1);
    EXPECT_EQ(erg.meldung.titel, " WARNUNG - Weiterrechnen bedingt möglich");
    EXPECT_NE(erg.meldung.text.find("enthält noch 1 abhängige Reaktion(en)."), std::string::npos);
    EXPECT_NE(erg.meldung.text.find("Prüfungsergebnis für die Reaktionen 1 2 3 :"), std::string::npos);

    // every pair of the three is independent and complete
    for (auto paar : {std::pair{1, 2}, std::pair{1, 3}, std::pair{2, 3}}) {
        waehlen(p.reaktionen, {paar.first, paar.second});
        erg = RangTestAusfuehren(p.komponenten, p.reaktionen, p.umgebung);
        EXPECT_EQ(p.reaktionen.RangTest, 0);
        EXPECT_EQ(erg.meldung.titel, "Matrix in Ordnung");
        EXPECT_NE(erg.meldung.text.find("Rang der Matrix: 2"), std::string::npos);
    }

    // one chosen: too few
    waehlen(p.reaktionen, {2});
    erg = RangTestAusfuehren(p.komponenten, p.reaktionen, p.umgebung);
    EXPECT_EQ(p.reaktionen.RangTest, 2);
    EXPECT_EQ(erg.meldung.titel, " Weiterrechnen nicht möglich");
    EXPECT_NE(erg.meldung.text.find("2 Reaktionen auswählen!"), std::string::npos);

    // none chosen: empty list, too few
    waehlen(p.reaktionen, {});
    erg = RangTestAusfuehren(p.komponenten, p.reaktionen, p.umgebung);
    EXPECT_EQ(p.reaktionen.RangTest, 2);
    EXPECT_NE(erg.meldung.text.find("für die Reaktionen :"), std::string::npos);
}

TEST(RangTest, DependentPairOfTheRightSize) {
    // R3 = 2 R1: two chosen but dependent
    projekt::Projekt p;
    reaction::test::systemSetzen(p, {{"A", "A", 1}, {"B", "B", 1}, {"C", "C", 1}, {"D", "D", 1}},
                       {{-1, 1, 0, 0}, {0, 0, -1, 1}, {-2, 2, 0, 0}});
    StoffOhneReaktionSetzen(p.komponenten, p.reaktionen);
    waehlen(p.reaktionen, {1, 3});
    const auto erg = RangTestAusfuehren(p.komponenten, p.reaktionen, p.umgebung);
    EXPECT_EQ(erg.gesamt, 2);
    EXPECT_EQ(erg.aktiv, 1);
    EXPECT_EQ(p.reaktionen.RangTest, 2);
    EXPECT_NE(erg.meldung.text.find("Wählen Sie eine andere Kombination aus 2 Reaktionen"), std::string::npos);
}

TEST(RangTest, DisjointIsomerisationsHaveFullRank) {
    auto p = projekt::Projekt{};
    reaction::test::isomere(p);
    StoffOhneReaktionSetzen(p.komponenten, p.reaktionen);
    EXPECT_EQ(MATRANG(6, 3, p.reaktionen.StoechMatrix), 3);
    auto erg = RangTestAusfuehren(p.komponenten, p.reaktionen, p.umgebung);
    EXPECT_EQ(erg.gesamt, 3);
    EXPECT_EQ(p.reaktionen.RangTest, 0);
    // only C -> D chosen: its packed column stands behind the zero columns of A and B
    waehlen(p.reaktionen, {2});
    erg = RangTestAusfuehren(p.komponenten, p.reaktionen, p.umgebung);
    EXPECT_EQ(erg.aktiv, 1);
    EXPECT_EQ(p.reaktionen.RangTest, 2);
    EXPECT_NE(erg.meldung.text.find("Rang der Matrix: 1"), std::string::npos);
}

TEST(RangTest, ToleranceFollowsTheLargestEntry) {
    projekt::Matrix12 m{};
    // factors of 1E-12 scale: independent, not noise
    m[1][1] = -1e-12;
    m[2][1] = 1e-12;
    m[2][2] = -1e-12;
    m[3][2] = 1e-12;
    EXPECT_EQ(MATRANG(3, 2, m), 2);
    // a sum reaction with rounding noise far below the entries
    m = {};
    m[1][1] = -1;
    m[2][1] = 1;
    m[2][2] = -1;
    m[3][2] = 1;
    m[1][3] = -1;
    m[3][3] = 1 + 1e-14;
    EXPECT_EQ(MATRANG(3, 3, m), 2);
    // more reactions than substances
    EXPECT_EQ(MATRANG(2, 3, m), 2);
    EXPECT_EQ(MATRANG(3, 0, m), 0);
}

TEST(ArbeitsMatrix, ChosenColumnsAndPackedInerts) {
    auto p = methanol();
    // an inert between the reacting substances
    projekt::Projekt mitInert;
    reaction::test::systemSetzen(mitInert, {{"A", "A", 1}, {"Inert", "N2", 28}, {"B", "B", 1}}, {{-1, 0, 1}});
    StoffOhneReaktionSetzen(mitInert.komponenten, mitInert.reaktionen);
    EXPECT_TRUE(mitInert.reaktionen.StoffOhneReaktion[2]);
    ArbeitsMatrixBildenMaske(mitInert.komponenten, mitInert.reaktionen);
    EXPECT_EQ(mitInert.reaktionen.ArbeitsMatrixMaske[1][1], -1);
    EXPECT_EQ(mitInert.reaktionen.ArbeitsMatrixMaske[2][1], 1);
    EXPECT_EQ(mitInert.reaktionen.ArbeitsMatrixMaske[3][1], 0);

    waehlen(p.reaktionen, {1, 3});
    EXPECT_EQ(p.reaktionen.AnzahlReaktionenAktiv, 2);
    EXPECT_FALSE(p.reaktionen.ReaktionGewaehlt[2]);
    ArbeitsMatrixBilden(p.komponenten, p.reaktionen);
    for (int i = 1; i <= 5; ++i) {
        EXPECT_EQ(p.reaktionen.ArbeitsMatrix[static_cast<std::size_t>(i)][1], p.reaktionen.StoechMatrix[static_cast<std::size_t>(i)][1]);
        EXPECT_EQ(p.reaktionen.ArbeitsMatrix[static_cast<std::size_t>(i)][2], p.reaktionen.StoechMatrix[static_cast<std::size_t>(i)][3]);
    }
    // an index outside 1..12 leaves its column alone
    p.reaktionen.ArbeitsMatrix[1][2] = 7;
    p.reaktionen.ReaktionsIndex[2] = 13;
    ArbeitsMatrixBilden(p.komponenten, p.reaktionen);
    EXPECT_EQ(p.reaktionen.ArbeitsMatrix[1][2], 7);
}

TEST(Zellen, ReadingWritingAndValidity) {
    struct Fall {
        const char* text;
        std::optional<double> wert;
        bool gueltig;
    };
    for (const Fall& f : {Fall{"1,5", 1.5, true}, Fall{" -2 ", -2, true}, Fall{"", 0, true},
                          Fall{"abc", {}, false}, Fall{"1.5x", {}, false}, Fall{"1,5,2", {}, false},
                          Fall{"-1E-2", -0.01, true}, Fall{"1E6", 1e6, true}, Fall{"-1e-6", -1e-6, true},
                          Fall{"0", 0, true}, Fall{"2147483648", 2147483648.0, false},
                          Fall{"1e-321", 1e-321, false}, Fall{"-1000001", -1000001, false}}) {
        EXPECT_EQ(ZelleLesen(f.text), f.wert) << f.text;
        EXPECT_EQ(ZelleGueltig(f.text), f.gueltig) << f.text;
    }
    EXPECT_EQ(ZahlAllgemein(-1), "-1");
    EXPECT_EQ(ZahlAllgemein(0.5), "0.5");
    EXPECT_EQ(ZahlAllgemein(0), "0");
}

TEST(Gleichungen, ShortAndFormulaLines) {
    auto p = methanol();
    waehlen(p.reaktionen, {1, 3});
    p.reaktionen.StoechMatrix[2][3] = -0.5;  // shown as 0.5 before the substance
    EXPECT_EQ(GleichungenText(p.komponenten, p.reaktionen, false), "R1:      K1 + 2 K2  <==> K3 \nR3:      0.5 K2 + K4  <==> K1 + K5 \n");
    EXPECT_EQ(GleichungenText(p.komponenten, p.reaktionen, true).substr(0, 30), "R1:      CO + 2 H2  <==> CH3OH");
    waehlen(p.reaktionen, {});
    EXPECT_EQ(GleichungenText(p.komponenten, p.reaktionen, false), "");
}

TEST(Meldungen, GateTextsFollowTheReactionCount) {
    auto p = methanol();
    EXPECT_EQ(StoechioSperreMeldung(p.reaktionen, p.status, 2).text.find("Die Stöchiometrie von Reaktion 2 stimmt nicht."), 0u);
    EXPECT_EQ(StoechioSperreMeldung(p.reaktionen, p.status, 2).titel, "Weiterechnen nicht möglich");
    p.status.OhneDatenbank = true;
    EXPECT_NE(StoechioSperreMeldung(p.reaktionen, p.status, 2).text.find("zu den Reaktionsgleichungungen."), std::string::npos);
    p.reaktionen.AnzahlReaktionen = 1;
    EXPECT_NE(StoechioSperreMeldung(p.reaktionen, p.status, 1).text.find("Die Stöchiometrie der Reaktion stimmt nicht."), std::string::npos);
    EXPECT_NE(StoechioSperreMeldung(p.reaktionen, p.status, 1).text.find("zur Reaktionsgleichung."), std::string::npos);
    EXPECT_EQ(RangTestStoechioMeldung(p.reaktionen, 1).text, "Die Stöchiometrie der Reaktion stimmt noch nicht.");
    EXPECT_EQ(RangTestStoechioMeldung(p.reaktionen, -1).text, "Stöchiometrische Matrix ausfüllen!");
}
