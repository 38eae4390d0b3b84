#include "diagrams/GraphZentrale.hpp"

#include "shell/Dienste.hpp"
#include "shell/Sitzung.hpp"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace vestral::diagrams {
namespace {


// The order of GrafikBereichSatz as the program's documents list it: kind -> place of its y pair.
int erwartetesYPaar(int art) {
    static const std::map<int, int> tabelle = {
        {8, 2},   {9, 3},   {3, 4},   {10, 5},  {11, 6},  {6, 7},   {4, 8},   {5, 9},   {7, 10},
        {12, 11}, {14, 12}, {15, 13}, {16, 14}, {17, 15}, {18, 16}, {19, 17}, {20, 18}, {21, 19},
        {22, 20}, {23, 21}, {24, 22}, {25, 23}, {26, 24}, {13, 26}};
    if (const auto it = tabelle.find(art); it != tabelle.end()) return it->second;
    if (art >= 101 && art <= 105) return 21;
    if (art > 105) return 25;
    return 0;
}

TEST(GrafikPaar, SetzenUndHolenTreffenDasPaarDerReihenfolge) {
    for (int art = 1; art <= 110; ++art) {
        SCOPED_TRACE(art);
        stand::GrafikBereichSatz b;
        const stand::DiagrammSatz d{-1.5f, 2.5f, 7.5f, 9.5f, "", "", ""};
        GrafikPaarSetzen(art, b, d);
        const int x = art >= 101 ? 27 : 1;
        const int y = erwartetesYPaar(art);
        for (int k = 1; k <= 27; ++k) {
            const auto& paar = b.Paar[static_cast<std::size_t>(k)];
            if (k == x) {
                EXPECT_EQ(paar[0], -1.5f);
                EXPECT_EQ(paar[1], 7.5f);
            } else if (k == y) {
                EXPECT_EQ(paar[0], y == 25 ? 9.5f : 2.5f);  // bank pair: upper bound first
                EXPECT_EQ(paar[1], y == 25 ? 2.5f : 9.5f);
            } else {
                EXPECT_EQ(paar[0], 0.0f) << "pair " << k;
                EXPECT_EQ(paar[1], 0.0f) << "pair " << k;
            }
        }
        stand::DiagrammSatz zurueck{0, 111.0f, 0, 222.0f, "", "", ""};
        GrafikPaarHolen(art, b, zurueck);
        EXPECT_EQ(zurueck.XMin, -1.5f);
        EXPECT_EQ(zurueck.XMax, 7.5f);
        EXPECT_EQ(zurueck.YMin, y ? 2.5f : 111.0f);
        EXPECT_EQ(zurueck.YMax, y ? 9.5f : 222.0f);
    }
}

// ---- titles --------------------------------------------------------------------------------

shell::Sitzung titelProjekt(int modus, int phase = 1, int gl = 0) {
    shell::Sitzung s;
    s.projekt.bedingungen.ProzessModus = static_cast<std::int16_t>(modus);
    s.projekt.bedingungen.PhasenZustand = static_cast<std::int16_t>(phase);
    s.editor.EditStoffIndex = 1;
    s.projekt.komponenten.Stoffe.dimensionieren(1);
    s.projekt.komponenten.Stoffe.at(1).DampfdruckGl = static_cast<std::int16_t>(gl);
    return s;
}

stand::DiagrammSatz titel(const shell::Sitzung& s, int art) {
    stand::DiagrammSatz d;
    d.TitelY = "alt";
    d.Titel = "alter Kopf";
    GrafikTitelBilden({s.projekt.komponenten, s.projekt.modelle, s.projekt.bedingungen, s.grafik, s.editor}, art, d);
    return d;
}

TEST(GrafikTitel, FesteTitelDerArten) {
    struct Fall {
        int art;
        const char* y;
        const char* kopf;
    };
    const Fall faelle[] = {
        {3, "T / K", "Reaktionstemperatur T vs. Reaktionsfortschritt Xi"},
        {4, "p / kPa", "Druck p vs. Reaktionsfortschritt Xi"},
        {5, "V / m^3", "Volumen V vs. Reaktionsfortschritt Xi"},
        {6, "S / (kJ/K)", "Entropie S vs. Reaktionsfortschritt Xi"},
        {7, "(T * S) / kJ", "(Temperatur * Entropie) vs. Reaktionsfortschritt Xi"},
        {8, "G / kJ", "Freie Enthalpie G vs. Reaktionsfortschritt Xi"},
        {9, "A / kJ", "Freie Energie A vs. Reaktionsfortschritt Xi"},
        {10, "H / kJ", "Enthalpie H vs. Reaktionsfortschritt Xi"},
        {11, "U / kJ", "Innere Energie U vs. Reaktionsfortschritt Xi"},
        {25, "delta(R)Cp/ (kJ/(kmol K))", "Reaktions-Wärmekapazität delta(R)Cp = (dCp/dXi)"},
        {26, "delta(R)Cv/ (kJ/(kmol K))", "Reaktions-Wärmekapazität delta(R)Cv = (dCv/dXi)"},
        {101, "cp/ (kJ /(kmol K))", "Datenbank-Funktion cpV(T), Polynom (rot = außerhalb Gültigkeitsbereich)"},
        {102, "cp/ (kJ /(kmol K))",
         "Datenbank-Funktion cpV(T), sinh/cosh-Funktion (rot = außerhalb Gültigkeitsbereich)"},
        {103, "cp/ (kJ /(kmol K))",
         "Datenbank-Funktionen cpV(T), Polynom und sinh/cosh-Fu. (rot = außerhalb Gültigkeitsbereich)"},
        {104, "cp/ (kJ /(kmol K))", "Datenbank-Funktion cpS(T), Polynom) (rot = außerhalb Gültigkeitsbereich)"},
        {105, "cp/ (kJ /(kmol K))", "Datenbank-Funktion cpL(T), Polynom (rot = außerhalb Gültigkeitsbereich)"},
        {106, "rho/ (kg/m^3)", "Datenbank-Funktion rhoL(T) (rot = außerhalb Gültigkeitsbereich)"},
        {107, "rho/ (kg/m^3)", "Datenbank-Funktion rhoS(T) (rot = außerhalb Gültigkeitsbereich)"},
        {108, "delta(LV)h/ (kJ /kmol)", "Datenbank-Funktion delta(LV)h(T) (rot = außerhalb Gültigkeitsbereich)"},
    };
    for (int modus = 0; modus <= 8; ++modus)
        for (const Fall& f : faelle) {
            SCOPED_TRACE(std::to_string(f.art) + " mode " + std::to_string(modus));
            const stand::DiagrammSatz d = titel(titelProjekt(modus), f.art);
            EXPECT_EQ(d.TitelY, f.y);
            EXPECT_EQ(d.Titel, f.kopf);
            EXPECT_EQ(d.TitelX, f.art > 100 ? "T /K" : "Xi / kmol");
        }
}

TEST(GrafikTitel, HaltepaarNachProzessModus) {
    const std::map<int, std::pair<std::string, std::string>> paare = {
        {1, {"(T, p)", "G"}}, {2, {"(T, V)", "A"}}, {3, {"(p, S)", "H"}}, {4, {"(V, S)", "U"}},
        {5, {"(p, H)", "S"}}, {6, {"(V, U)", "S"}}, {7, {"(T, p)", "G"}}, {0, {"", ""}}, {8, {"", ""}}};
    const std::pair<int, const char*> paarArten[] = {
        {14, "Freie Reaktionsenthalpie bei const. "}, {15, "Freie Reaktionsenergie bei const. "},
        {16, "Reaktionsenthalpie bei const. "},        {17, "Innere Reaktionsenergie bei const. "},
        {18, "Reaktionsentropie bei const. "},         {19, "Reaktionsvolumen (dV/dXi) bei const. "},
        {20, "(dp/dXi) bei const. "},                  {21, "(dT/dXi) bei const. "},
        {22, "(d2G/dXi^2) bei const. "},               {23, "Wärmekapazität Cp bei const. "},
        {24, "Wärmekapazität Cv bei const. "}};
    const std::map<int, std::string> achsen = {
        {14, "delta(R)g/ (kJ/kmol)"},   {15, "delta(R)a/ (kJ/kmol)"},     {16, "delta(R)h/ (kJ/kmol)"},
        {17, "delta(R)u/ (kJ/kmol)"},   {18, "delta(R)s/ (kJ/kmol/K)"},   {19, "delta(R)V/ (m^3/kmol)"},
        {20, "delta(R)p/ (kPa/kmol)"},  {21, "delta(R)T/ (K/kmol)"},      {22, "(d2G/dXi^2)/ (kJ/kmol^2)"},
        {23, "Cp/ (kJ/K)"},             {24, "Cv/ (kJ/K)"}};
    for (const auto& [modus, pz] : paare) {
        SCOPED_TRACE(modus);
        const auto p = titelProjekt(modus);
        for (const auto& [art, kopf] : paarArten) {
            const stand::DiagrammSatz d = titel(p, art);
            EXPECT_EQ(d.Titel, kopf + pz.first) << art;
            EXPECT_EQ(d.TitelY, achsen.at(art));
            EXPECT_EQ(d.TitelX, "Xi / kmol");
        }
        const stand::DiagrammSatz d12 = titel(p, 12);
        EXPECT_EQ(d12.Titel, "Reaktionsfunktion delta(R)z = (d" + pz.second + "/dXi) vs. Reaktionsfortschritt Xi");
        EXPECT_EQ(d12.TitelY, "delta(R)z / (kJ/kmol)");
    }
}

TEST(GrafikTitel, UngelisteteArtenLassenDieYAchse) {
    for (int modus = 1; modus <= 7; ++modus)
        for (int art = -3; art <= 130; ++art) {
            SCOPED_TRACE(std::to_string(art) + " mode " + std::to_string(modus));
            const stand::DiagrammSatz d = titel(titelProjekt(modus), art);
            const bool gelistet = (art >= 3 && art <= 26) || (art >= 101 && art <= 109);
            EXPECT_EQ(d.Titel.empty(), !gelistet);
            EXPECT_EQ(d.TitelY == "alt", !gelistet);
            EXPECT_EQ(d.TitelX, art >= 101 && art <= 109 ? "T /K" : "Xi / kmol");
        }
}

TEST(GrafikTitel, LnProduktNachPhasenzustand) {
    const stand::DiagrammSatz gas = titel(titelProjekt(1, 1), 13);
    EXPECT_EQ(gas.Titel, "ln des stöch. Produktes der Fugazitäten Prod[p*(k)/p(0))^ny(k)]");
    EXPECT_EQ(gas.TitelY, "ln(Prod[p*(k)/p(0))^ny(k)])");
    const stand::DiagrammSatz fl = titel(titelProjekt(1, 2), 13);
    EXPECT_EQ(fl.Titel, "ln des stöch. Produktes der Aktivitäten Prod[a(k)^ny(k)]");
    EXPECT_EQ(fl.TitelY, "ln(Prod[a(k)^ny(k)])");
    for (int phase : {0, 3, 4}) {
        const stand::DiagrammSatz d = titel(titelProjekt(1, phase), 13);
        EXPECT_EQ(d.Titel, "");
        EXPECT_EQ(d.TitelY, "alt");
    }
}

TEST(GrafikTitel, DampfdruckNachGleichung) {
    const std::map<int, std::string> namen = {{0, ""},
                                              {1, "ANTOINE(LoP)"},
                                              {2, "ANTOINE (HiP)"},
                                              {3, ""},
                                              {4, "FROST/KALKW./MILLER"},
                                              {5, "WAGNER"},
                                              {6, "AUGUST (korrel.)"},
                                              {7, ""}};
    for (const auto& [gl, name] : namen) {
        const stand::DiagrammSatz d = titel(titelProjekt(1, 1, gl), 109);
        EXPECT_EQ(d.Titel, "akt. Datenbank-Dampfdruckgleichung " + name + " (rot = außerhalb Gültigkeitsbereich)");
        EXPECT_EQ(d.TitelY, "pLV/ kPa");
        EXPECT_EQ(d.TitelX, "T /K");
    }
    // A substance index outside the lists names no equation.
    auto p = titelProjekt(1, 1, 5);
    p.editor.EditStoffIndex = 7;
    EXPECT_EQ(titel(p, 109).Titel, "akt. Datenbank-Dampfdruckgleichung  (rot = außerhalb Gültigkeitsbereich)");
}

// A window of the registry that records what the shell asks of it.
template <class Basis = shell::FensterDienst>
struct Aufzeichner : Basis {
    bool offen = false;
    int gezeigt = 0, entladen_ = 0;
    bool modal = true;
    void zeigen(bool m) override {
        ++gezeigt;
        modal = m;
        offen = true;
    }
    void entladen() override {
        if (offen) ++entladen_;
        offen = false;
    }
    bool geladen() const override { return offen; }
};

struct Diagrammaufzeichner : Aufzeichner<shell::DiagrammFenster> {
    void befehl(shell::DiagrammBefehl) override {}
};

TEST(DiagrammVorbereiten, GrenzenUndTitelDerArtDannDasDiagrammFenster) {
    Aufzeichner<> auswahl;
    Diagrammaufzeichner diagramm;
    shell::Fensterliste fenster;
    fenster.frmGraphInput = &auswahl;
    fenster.frmGraph2D = &diagramm;
    shell::Sitzung s;
    s.projekt.bedingungen.ProzessModus = 2;
    // Four rows (all count): Xi -0.75 .. 0, kind 14 (y pair 12) 10 .. 40.
    s.grafik.GrafikXi = {4, -0.75, -0.5, -0.25, 0};
    s.grafik.GrafikFunktion.assign(5, {});
    for (std::size_t i = 1; i <= 4; ++i) s.grafik.GrafikFunktion[i][14] = 10.0 * double(i);
    s.grafik.GrafikArt = 14;
    auswahl.offen = true;
    DiagrammVorbereiten(s.projekt.komponenten, s.projekt.modelle, s.projekt.bedingungen, s.editor, s.grafik, fenster);
    const stand::DiagrammSatz& d = s.grafik.Diagramm;
    // x: -0.75 - 0.08 * 0.75, 1.05 * 0; y: top 40 + 0.15 * 30 = 44.5, bottom 10 - 0.05 * 34.5.
    EXPECT_FLOAT_EQ(d.XMin, -0.81f);
    EXPECT_FLOAT_EQ(d.XMax, 0.0f);
    EXPECT_FLOAT_EQ(d.YMin, 8.275f);
    EXPECT_FLOAT_EQ(d.YMax, 44.5f);
    EXPECT_FLOAT_EQ(s.grafik.GrafikBereiche.Paar[12][1], 44.5f);
    EXPECT_EQ(d.Titel, "Freie Reaktionsenthalpie bei const. (T, V)");
    EXPECT_EQ(d.TitelY, "delta(R)g/ (kJ/kmol)");
    EXPECT_EQ(auswahl.entladen_, 1);
    EXPECT_EQ(diagramm.gezeigt, 1);
    EXPECT_FALSE(diagramm.modal);
    // Shown again when already open; the closed choice window is left alone.
    s.grafik.GrafikArt = 3;
    DiagrammVorbereiten(s.projekt.komponenten, s.projekt.modelle, s.projekt.bedingungen, s.editor, s.grafik, fenster);
    EXPECT_EQ(s.grafik.Diagramm.Titel, "Reaktionstemperatur T vs. Reaktionsfortschritt Xi");
    EXPECT_EQ(auswahl.entladen_, 1);
    EXPECT_EQ(diagramm.gezeigt, 2);
}

}  // namespace
}  // namespace vestral::diagrams
