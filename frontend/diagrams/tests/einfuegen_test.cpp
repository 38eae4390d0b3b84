// Insert menu of the diagram window without the window: the kinds of the further curves, the
// captions by process mode, the extent bounds and marks, and deleting single curves.

#include "diagrams/Ausdehnungsmarken.hpp"
#include "diagrams/Einfuegemenue.hpp"
#include "diagrams/Kurvenspeicher.hpp"

#include "platform/ScriptedUi.hpp"
#include "shell/Declare.hpp"
#include "shell/Sitzung.hpp"

#include <gtest/gtest.h>

#include <vector>

namespace vestral::diagrams {
namespace {

platform::Chartmodell chartMitErsterGruppe() {
    platform::Chartmodell m;
    m.gruppe(1).reihenAnzahlSetzen(kReihenGruppe1);
    while (m.etikettenAnzahl() < kReihenGruppe1) m.etikettHinzufuegen();
    return m;
}

TEST(Weiterkurven, ArtJeEintragUndModus) {
    // entry -> kind in the process modes 1..7
    struct Fall {
        int index;
        std::array<int, 7> art;
    };
    const std::vector<Fall> faelle = {
        {1, {8, 9, 10, 11, 6, 6, 8}},  // Z: G, A, H, U, S (p, H), S (V, U), G
        {2, {12, 12, 12, 12, 12, 12, 12}},
        {3, {22, 22, 22, 22, 22, 22, 22}},
        {4, {3, 3, 3, 3, 3, 3, 3}},
        {8, {7, 7, 7, 7, 7, 7, 7}},
        {12, {11, 11, 11, 11, 11, 11, 11}},
        {13, {23, 24, 23, 24, 23, 24, 23}},  // cp at constant p and isoster, cv at constant V
    };
    for (const Fall& f : faelle)
        for (int modus = 1; modus <= 7; ++modus)
            EXPECT_EQ(FunktionskurveArt(f.index, modus), f.art[std::size_t(modus - 1)])
                << "Eintrag " << f.index << " Modus " << modus;
    for (int i = 4; i <= 12; ++i) EXPECT_EQ(FunktionskurveArt(i, 1), i - 1);
    for (int i = 1; i <= 8; ++i) EXPECT_EQ(AbleitungskurveArt(i), i + 13);
}

TEST(Weiterkurven, MenuetexteJeModus) {
    struct Fall {
        int modus;
        const char* z;
        const char* cp;
        const char* paar;
    };
    for (const Fall& f : std::vector<Fall>{{1, "G", "cp", "(T, p)"},
                                           {2, "A", "cv", "(T, V)"},
                                           {3, "H", "cp", "(p, S)"},
                                           {4, "U", "cv", "(V, S)"},
                                           {5, "S", "cp", "(p, H)"},
                                           {6, "S", "cv", "(V, U)"},
                                           {7, "G", "cp", "(T, p)"}}) {
        const Einfuegetexte t = EinfuegemenueTexte(f.modus);
        EXPECT_EQ(t.funktionZ, QStringLiteral("charakteristische Funktion Z = ") + f.z);
        EXPECT_EQ(t.waermekapazitaet, QStringLiteral("Wärmekapazität ") + f.cp);
        EXPECT_EQ(t.ableitungen[0], QStringLiteral("delta(R)g bei ") + f.paar);
        EXPECT_EQ(t.ableitungen[5], QStringLiteral("(dV/dXi) bei ") + f.paar);
        EXPECT_EQ(t.zweiteAbleitung, f.modus == 1);
    }
    EXPECT_EQ(FunktionseintragText(2), QStringLiteral(" (dZ/dXi) = delta(R)z "));
    EXPECT_EQ(AbleitungseintragText(8), QStringLiteral("(dT/dXi)"));
}

// Reaction 1 with the given coefficients and start amounts of substances 1..n.
projekt::Projekt reaktion(const std::vector<double>& nu, const std::vector<double>& n0) {
    projekt::Projekt p;
    p.komponenten.AnzahlStoffe = static_cast<std::int16_t>(nu.size());
    p.komponenten.Stoffe.dimensionieren(static_cast<int>(nu.size()));
    for (std::size_t i = 0; i < nu.size(); ++i) {
        p.reaktionen.ArbeitsMatrix[i + 1][1] = nu[i];
        p.komponenten.Stoffe.at(i + 1).Anfangsmenge = n0[i];
    }
    return p;
}

// A diagram of G over Xi, -1..1 by -10..25.
stand::Grafikstand diagramm() {
    stand::Grafikstand g;
    g.Diagramm = {-1.0f, -10.0f, 1.0f, 25.0f, "Xi", "y", "T"};
    g.GrafikArt = 8;
    return g;
}

TEST(Ausdehnungsmarken, GrenzenAusStartmengen) {
    struct Fall {
        const char* name;
        std::vector<double> nu, n0;
        std::optional<double> max, min;
    };
    // A + 2 B = C: Xi(max) = min(1/1, 3/2) = 1, Xi(min) = -0.5/1
    const std::vector<Fall> faelle = {
        {"A+2B=C", {-1, -2, 1}, {1, 3, 0.5}, 1.0, -0.5},
        {"Startmenge 0", {-1, -1, 2}, {2, 0, 0}, 0.0, 0.0},
        {"kein Edukt", {0, 1, 1}, {1, 0.2, 0.5}, std::nullopt, -0.2},
        {"kein Produkt", {-2, -1, 0}, {1, 1, 0}, 0.5, std::nullopt},
        // products with bounds -0.2 and -0.5: the first used up backwards is at -0.2
        {"Produkte -0.2, -0.5", {-1, 1, 2}, {1, 0.2, 1}, 1.0, -0.2},
        {"Produkte -0.5, -0.2", {-1, 2, 1}, {1, 1, 0.2}, 1.0, -0.2},
    };
    for (const Fall& f : faelle) {
        const projekt::Projekt p = reaktion(f.nu, f.n0);
        EXPECT_EQ(XiMaxBerechnen(p.komponenten, p.reaktionen), f.max) << f.name;
        EXPECT_EQ(XiMinBerechnen(p.komponenten, p.reaktionen), f.min) << f.name;
    }
}

TEST(Ausdehnungsmarken, Zahlformen) {
    EXPECT_EQ(KurzeZahl(0.5), " .5");
    EXPECT_EQ(KurzeZahl(-0.25), "-.25");
    EXPECT_EQ(KurzeZahl(1e37), " 1E+37");
    EXPECT_EQ(AllgemeineZahl(0.5), "0.5");
    EXPECT_EQ(AllgemeineZahl(-0.2), "-0.2");
    EXPECT_EQ(AllgemeineZahl(0.0), "0");
    EXPECT_EQ(AllgemeineZahl(1.5), "1.5");
    EXPECT_EQ(AllgemeineZahl(1e37), "1E+37");
}

class Marken : public ::testing::Test {
protected:
    platform::Chartmodell m = chartMitErsterGruppe();
    projekt::Projekt p = reaktion({-1, -2, 1}, {1, 3, 0.5});
    stand::Grafikstand g = diagramm();
    const platform::Farbe rot = platform::rgb(255, 0, 0);
    const platform::Datenreihe& reihe(Ausdehnungsmarke k) { return m.gruppe(1).reihe(int(k)); }
    const platform::Chartetikett& etikett(Ausdehnungsmarke k) { return m.etikett(int(k)); }
};

TEST_F(Marken, SenkrechteMarkenMitTextenUndAnkern) {
    struct Fall {
        Ausdehnungsmarke k;
        double x;
        QString text;
        double y;  // YMin + (YMax - YMin) / divisor
        int anker;
    };
    const std::vector<Fall> faelle = {
        {Ausdehnungsmarke::Minimal, -0.5, QStringLiteral("  Xi (min) = -0.5"), -10 + 35 / 3.5, 2},
        {Ausdehnungsmarke::Maximal, 1.0, QStringLiteral("    Xi (max) = 1"), -10 + 35 / 3.5, 2},
        {Ausdehnungsmarke::Start, 0.0, QStringLiteral("       Xi (Start) = 0"), -10 + 35 / 4.5, 1},
        {Ausdehnungsmarke::Gleichgewicht, 0.25,
         QStringLiteral("                       Xi (Gleichgewicht) =  .25"), -10 + 35 / 3.5, 2},
    };
    for (const Fall& f : faelle) {
        const Markensetzung s = AusdehnungsmarkeSetzen(m, {p.komponenten, p.reaktionen, p.bedingungen}, g, 0.25, f.k, rot);
        ASSERT_TRUE(s.gesetzt);
        const auto& r = reihe(f.k);
        ASSERT_EQ(r.anzahl(), 2);
        EXPECT_EQ(r.x(1), f.x);
        EXPECT_EQ(r.x(2), f.x);
        EXPECT_EQ(r.y(1), -kMarkenlaenge);
        EXPECT_EQ(r.stil.linienMuster, 5);
        EXPECT_EQ(r.stil.linienFarbe, rot);
        const auto& e = etikett(f.k);
        EXPECT_TRUE(e.sichtbar);
        EXPECT_EQ(e.text, f.text);
        EXPECT_EQ(e.x, f.x);
        EXPECT_NEAR(e.y, f.y, 1e-9);
        EXPECT_EQ(e.anker, f.anker);
        EXPECT_EQ(e.vordergrund, rot);
    }
}

TEST_F(Marken, GleichgewichtAmRandUndXiEnde) {
    struct Fall {
        WideReal xi;
        bool ende;
        QString text;
        int anker;
        double strich;  // x of the line
    };
    // x(min) = -1: exactly at it, 0.005 right of it -> below; 0.01 right of it -> beside. An extent
    // below the range of a double: its line at 0, its label as the result file holds it; one the
    // file holds at its field's bound (.1000000E-999) is named by the word the result window
    // shows, one a step inside the field (.1000000E-998) by its number.
    const std::vector<Fall> faelle = {
        {-1.0, false, QStringLiteral("                       Xi (Gleichgewicht) = -1"), 1, -1.0},
        {-0.995, true, QStringLiteral("     Xi (Ende) = -.995"), 1, -0.995},
        {-0.99, true, QStringLiteral("     Xi (Ende) = -.99"), 2, -0.99},
        {0.5, true, QStringLiteral("     Xi (Ende) =  .5"), 2, 0.5},
        {WideReal(5.518998, -877), false, QStringLiteral("                       Xi (Gleichgewicht) =  5.518998E-877"), 2,
         0.0},
        {WideReal(1.0, -1000), false, QStringLiteral("                       Xi (Gleichgewicht) =  Überlauf"), 2, 0.0},
        {WideReal(1.0, -999), false, QStringLiteral("                       Xi (Gleichgewicht) =  1E-999"), 2, 0.0},
    };
    for (const Fall& f : faelle) {
        p.bedingungen.XiEndeVorgabe = f.ende;
        AusdehnungsmarkeSetzen(m, {p.komponenten, p.reaktionen, p.bedingungen}, g, f.xi, Ausdehnungsmarke::Gleichgewicht, rot);
        EXPECT_EQ(etikett(Ausdehnungsmarke::Gleichgewicht).text, f.text);
        EXPECT_EQ(etikett(Ausdehnungsmarke::Gleichgewicht).anker, f.anker) << f.text.toStdString();
        EXPECT_EQ(reihe(Ausdehnungsmarke::Gleichgewicht).x(1), f.strich) << f.text.toStdString();
        EXPECT_EQ(etikett(Ausdehnungsmarke::Gleichgewicht).x, f.strich) << f.text.toStdString();
    }
}

TEST_F(Marken, OhneEduktOderProduktKeineMarke) {
    p = reaktion({0, 1, 1}, {1, 0.2, 0.5});
    const Markensetzung s = AusdehnungsmarkeSetzen(m, {p.komponenten, p.reaktionen, p.bedingungen}, g, 0.0, Ausdehnungsmarke::Maximal, rot);
    EXPECT_FALSE(s.gesetzt);
    EXPECT_FALSE(s.hinweis.isEmpty());
    EXPECT_EQ(reihe(Ausdehnungsmarke::Maximal).anzahl(), 0);
    EXPECT_FALSE(etikett(Ausdehnungsmarke::Maximal).sichtbar);
    p = reaktion({-1, 0}, {1, 1});
    EXPECT_FALSE(AusdehnungsmarkeSetzen(m, {p.komponenten, p.reaktionen, p.bedingungen}, g, 0.0, Ausdehnungsmarke::Minimal, rot).gesetzt);
}

TEST_F(Marken, NulllinieUndErneutesSetzenUndLoeschen) {
    ASSERT_TRUE(AusdehnungsmarkeSetzen(m, {p.komponenten, p.reaktionen, p.bedingungen}, g, 0.0, Ausdehnungsmarke::Null, rot).gesetzt);
    const auto& r = reihe(Ausdehnungsmarke::Null);
    ASSERT_EQ(r.anzahl(), 2);
    EXPECT_EQ(r.y(1), 0.0);
    EXPECT_EQ(r.x(2), kMarkenlaenge);
    EXPECT_EQ(r.stil.linienMuster, 2);
    EXPECT_FALSE(etikett(Ausdehnungsmarke::Null).sichtbar);

    // a second insert with other start amounts moves the one line
    AusdehnungsmarkeSetzen(m, {p.komponenten, p.reaktionen, p.bedingungen}, g, 0.0, Ausdehnungsmarke::Maximal, rot);
    p.komponenten.Stoffe.at(1).Anfangsmenge = 0.4;
    AusdehnungsmarkeSetzen(m, {p.komponenten, p.reaktionen, p.bedingungen}, g, 0.0, Ausdehnungsmarke::Maximal, rot);
    EXPECT_EQ(reihe(Ausdehnungsmarke::Maximal).anzahl(), 2);
    EXPECT_EQ(reihe(Ausdehnungsmarke::Maximal).x(1), 0.4);
    EXPECT_EQ(etikett(Ausdehnungsmarke::Maximal).text, QStringLiteral("    Xi (max) = 0.4"));

    AusdehnungsmarkeLoeschen(m, Ausdehnungsmarke::Maximal);
    EXPECT_EQ(reihe(Ausdehnungsmarke::Maximal).anzahl(), 0);
    EXPECT_FALSE(etikett(Ausdehnungsmarke::Maximal).sichtbar);
    EXPECT_EQ(reihe(Ausdehnungsmarke::Null).anzahl(), 2);
}

TEST_F(Marken, OhneFunktionUeberXiKeinAlterText) {
    AusdehnungsmarkeSetzen(m, {p.komponenten, p.reaktionen, p.bedingungen}, g, 0.0, Ausdehnungsmarke::Maximal, rot);
    AusdehnungsmarkeLoeschen(m, Ausdehnungsmarke::Maximal);
    g.GrafikArt = 103;
    const platform::Farbe blau = platform::rgb(0, 0, 255);
    EXPECT_TRUE(AusdehnungsmarkeSetzen(m, {p.komponenten, p.reaktionen, p.bedingungen}, g, 0.0, Ausdehnungsmarke::Maximal, blau).gesetzt);
    EXPECT_FALSE(etikett(Ausdehnungsmarke::Maximal).sichtbar);
    EXPECT_EQ(reihe(Ausdehnungsmarke::Maximal).anzahl(), 0);
    EXPECT_EQ(reihe(Ausdehnungsmarke::Maximal).stil.linienFarbe, blau);
}

TEST(KurveLoeschen, NurBelegteSlots) {
    platform::ScriptedUi ui;
    platform::UiTausch tausch{ui};
    platform::Chartmodell m = chartMitErsterGruppe();
    Kurvenspeicher s;
    Punktliste pkt(3);
    pkt[0].x = 2;
    pkt[1] = {0.0f, 1.0f, 0.0f};
    pkt[2] = {1.0f, 2.0f, 0.0f};
    for (int i = 0; i < 2; ++i) Kurvenspeicher::KurvenpunkteSetzen(m, *s.NeueKurveAnlegen(m, pkt, 1.0f), pkt);
    m.etikett(2).text = QStringLiteral("G");

    EXPECT_FALSE(s.KurveLoeschen(m, 5));  // free slot: nothing changes
    EXPECT_FALSE(s.KurveLoeschen(m, 0));
    EXPECT_EQ(s.KurvenAnzahl(), 2);

    EXPECT_TRUE(s.KurveLoeschen(m, 2));
    EXPECT_EQ(s.KurvenAnzahl(), 1);
    EXPECT_TRUE(s.KurveFrei(2));
    EXPECT_EQ(m.gruppe(1).reihe(2).anzahl(), 0);
    EXPECT_FALSE(m.gruppe(1).reihe(2).gezeigt);
    EXPECT_EQ(m.etikett(2).text, EtikettGrundtext(2));
    EXPECT_EQ(m.gruppe(1).reihe(1).anzahl(), 2);
    EXPECT_FALSE(s.KurveLoeschen(m, 2));
    EXPECT_EQ(s.KurvenAnzahl(), 1);
    EXPECT_EQ(s.NeueKurveAnlegen(m, pkt, 1.0f), 2);
}

}  // namespace
}  // namespace vestral::diagrams
