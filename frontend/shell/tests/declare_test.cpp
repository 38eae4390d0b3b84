#include "shell/Declare.hpp"
#include "shell/Sitzung.hpp"

#include <gtest/gtest.h>

using namespace vestral::shell;

namespace {

struct AufzeichnendesFenster : Hauptfenster {
    std::vector<std::pair<Arbeitsschritt, bool>> schaltungen;
    std::vector<bool> kStop;
    void schalten(Arbeitsschritt a, bool an) override { schaltungen.emplace_back(a, an); }
    void kStopZeigen(bool s) override { kStop.push_back(s); }
};

TEST(Projektzustand, StartwerteOhneKommandozeilenProjekt) {
    Sitzung s;
    s.grafik.GrafikArt = 8;
    SitzungStarten(s, "/opt/vestral");
    const Projekt& p = s.projekt;
    EXPECT_EQ(p.DampfModell, Dampfphasenmodell::Idealgas);
    EXPECT_EQ(p.MischRegel, Mischungsregel::VanDerWaals);
    EXPECT_EQ(p.GEParEinheit, GEParameterEinheit::Kelvin);
    EXPECT_DOUBLE_EQ(p.TSystem, 298.15);
    EXPECT_DOUBLE_EQ(p.pSystem, 101.325);
    EXPECT_DOUBLE_EQ(p.TUlich, 273.15);
    EXPECT_DOUBLE_EQ(p.XiEndeWahl, 1.0);
    EXPECT_EQ(p.AnzahlStoffe, 0);
    EXPECT_EQ(p.AnzahlReaktionen, 0);
    EXPECT_EQ(p.AnzahlReaktionenAktiv, 0);
    EXPECT_EQ(p.Stoffe.size(), 2);
    EXPECT_EQ(p.WWParameter.n(), 2);
    EXPECT_EQ(p.SitzungsDatei, "/opt/vestral/VestralLastSession.PJ6");
    EXPECT_EQ(p.Zeilenumbruch, "\r\n ");
    EXPECT_FLOAT_EQ(p.CpDipprGrenze, 100.0f);
    // option defaults
    EXPECT_FALSE(p.ManuellK);
    EXPECT_EQ(p.Normierung, Normierungsart::Bildungsgroessen);
    EXPECT_DOUBLE_EQ(p.TUmgebung, 298.15);
    EXPECT_DOUBLE_EQ(p.pUmgebung, 101.325);
    EXPECT_EQ(p.GMinMethode, GMinVerfahren::Newton);
    EXPECT_EQ(p.Trennzeichen, ";");
    EXPECT_EQ(p.VerdampfungsModell, Verdampfungsenthalpie::AusDampfdruckfunktionen);
    EXPECT_EQ(p.PunkteProKurve, 120);
    EXPECT_TRUE(p.XiBereichStandard);
    EXPECT_EQ(p.ExergieTabelle, 2);  // Szargut, filled by the shipped bank
    EXPECT_EQ(p.PhasenZustand, 1);
    EXPECT_EQ(p.AnfangsEndDefinition, 1);
    EXPECT_EQ(s.grafik.GrafikArt, 1);
    EXPECT_EQ(p.DampfdruckGlName[1], "ANTOINE niedrig-p");
    EXPECT_EQ(p.DampfdruckGlName[3], std::string(17, ' '));
    EXPECT_EQ(p.DampfModellName[2].size(), 35u);
    EXPECT_EQ(p.CpFunktionName[2], "cp(iG)-sinh-Gl.");
}

TEST(Projektzustand, ZuruecksetzenLeertMatrixUndKijBehaeltStoffe) {
    Sitzung s;
    SitzungStarten(s, "/x");
    Projekt& p = s.projekt;
    KomponentenFelderDimensionieren(p, p, 3);
    p.AnzahlStoffe = 3;
    p.AnzahlReaktionen = 2;
    p.Stoffe.at(2).Komponente.Name = FesterText("Wasser", kNameLaenge);
    for (int i = 1; i <= 3; ++i)
        for (int j = 1; j <= 2; ++j) p.StoechMatrix[i][j] = i - j;
    p.StoechMatrix[4][3] = 7;  // outside the counts: kept
    p.WWParameter(1, 1, 2) = 1.5f;
    p.WWParameter(6, 2, 1) = 2.5f;
    p.WWParameter(7, 1, 2) = 0.1f;
    p.WWParameter(8, 3, 1) = 0.2f;
    p.WWParameter(9, 1, 2) = 0.3f;
    p.Stoffe.at(1).CpGl = 4;
    p.Stoffe.at(3).DampfdruckGl = 5;
    p.Stoffe.at(2).ReinphaseS = true;
    p.GEModell = Aktivitaetsmodell::NRTL;
    p.ManuellK = true;
    p.Trennzeichen = ",";

    s.grafik.GrafikArt = 8;
    s.grafik.GrafikFunktionsart = 1;
    s.grafik.GrafikAusEditor = true;
    s.editor.EditSaetze.resize(4);

    AufzeichnendesFenster f;
    HauptfensterSetzen(&f);
    SitzungZuruecksetzen(s);
    HauptfensterSetzen(nullptr);

    // the next curve is of kind 1 from the reaction functions; the editor's copies go
    EXPECT_EQ(s.grafik.GrafikArt, 1);
    EXPECT_EQ(s.grafik.GrafikFunktionsart, 0);
    EXPECT_FALSE(s.grafik.GrafikAusEditor);
    EXPECT_TRUE(s.editor.EditSaetze.empty());

    for (int i = 1; i <= 3; ++i)
        for (int j = 1; j <= 2; ++j) EXPECT_EQ(p.StoechMatrix[i][j], 0.0);
    EXPECT_EQ(p.StoechMatrix[4][3], 7.0);
    EXPECT_EQ(p.AnzahlStoffe, 3);
    EXPECT_EQ(p.Stoffe.at(2).Komponente.Name, FesterText("Wasser", kNameLaenge));
    EXPECT_FLOAT_EQ(p.WWParameter(1, 1, 2), 1.5f);
    EXPECT_FLOAT_EQ(p.WWParameter(6, 2, 1), 2.5f);
    EXPECT_FLOAT_EQ(p.WWParameter(9, 1, 2), 0.3f);  // only slots 7 and 8 are cleared
    EXPECT_EQ(p.WWParameter(7, 1, 2), 0.0f);
    EXPECT_EQ(p.WWParameter(8, 3, 1), 0.0f);
    EXPECT_EQ(p.Stoffe.at(1).CpGl, 0);
    EXPECT_EQ(p.Stoffe.at(3).DampfdruckGl, 0);
    EXPECT_FALSE(p.Stoffe.at(2).ReinphaseS);
    EXPECT_EQ(p.GEModell, Aktivitaetsmodell::NRTL);
    EXPECT_FALSE(p.ManuellK);
    EXPECT_EQ(p.Trennzeichen, ";");
    EXPECT_EQ(p.AnzahlReaktionen, 0);

    const std::vector<Arbeitsschritt> erwartet{Arbeitsschritt::Calc,     Arbeitsschritt::Stoechio,
                                               Arbeitsschritt::Modell,   Arbeitsschritt::Edit,
                                               Arbeitsschritt::SaveProject, Arbeitsschritt::Toolbar7,
                                               Arbeitsschritt::Datensituation};
    ASSERT_EQ(f.schaltungen.size(), erwartet.size());
    for (std::size_t k = 0; k < erwartet.size(); ++k) {
        EXPECT_EQ(f.schaltungen[k].first, erwartet[k]);
        EXPECT_FALSE(f.schaltungen[k].second);
    }
    ASSERT_EQ(f.kStop.size(), 1u);
    EXPECT_FALSE(f.kStop[0]);
}

// "Projekt neu" after a project: every value as after a fresh start, but the session's folders,
// the open bank, the protocol and the XY editor's points.
TEST(Projektzustand, NeuesProjektGleichtEinemFrischenStart) {
    Sitzung frisch;
    SitzungStarten(frisch, "/x");

    Sitzung s;
    SitzungStarten(s, "/x");
    Projekt& p = s.projekt;
    ProjektDimensionieren(p, 3, 1, 1);
    p.StoechMatrix[1][1] = -1;  // an ammonia synthesis
    p.StoechMatrix[2][1] = -3;
    p.StoechMatrix[3][1] = 2;
    p.ProzessModus = 3;
    p.GEModell = Aktivitaetsmodell::NRTL;
    p.OhneDatenbank = true;
    p.ProjektPfad = "/y/Ammoniak.PJ6";
    p.ProjektVerzeichnis = "/y/";
    p.BankDateiZ07 = "/x/BEISPIEL.Z07";
    p.BankTyp = 7;
    BankFelderDimensionieren(p, 4);
    p.BankAnzahl = 4;
    p.BankGeladen = true;
    s.laeufe.Ergebnis.ErgT = 700;
    s.laeufe.Aufzeichnung.ProtokollZeilen = 4;
    s.grafik.GrafikArt = 8;
    s.grafik.XYDatei = "punkte.XY";
    s.editor.EditStoffIndex = 2;

    NeuesProjektBeginnen(s, "/x");

    for (int i = 1; i <= 3; ++i) EXPECT_EQ(p.StoechMatrix[i][1], 0.0);
    EXPECT_EQ(p.AnzahlStoffe, 0);
    EXPECT_EQ(p.ProzessModus, 1);
    EXPECT_FALSE(p.OhneDatenbank);
    EXPECT_TRUE(p.ProjektPfad.empty());
    Sitzung erwartet = frisch;
    erwartet.projekt.ProjektVerzeichnis = "/y/";
    erwartet.projekt.BankDateiZ07 = "/x/BEISPIEL.Z07";
    erwartet.projekt.BankTyp = 7;
    BankFelderDimensionieren(erwartet.projekt, 4);
    erwartet.projekt.BankAnzahl = 4;
    erwartet.projekt.BankGeladen = true;
    erwartet.laeufe.Aufzeichnung.ProtokollZeilen = 4;
    erwartet.grafik.XYDatei = "punkte.XY";
    EXPECT_TRUE(p == erwartet.projekt);
    EXPECT_TRUE(s.laeufe == erwartet.laeufe);
    EXPECT_TRUE(s.grafik == erwartet.grafik);
    EXPECT_TRUE(s.editor == erwartet.editor);
}

TEST(Projektzustand, DimensionierenLeertAlles) {
    Projekt p;
    KomponentenFelderDimensionieren(p, p, 2);
    p.Stoffe.at(1).ReinphaseL = true;
    p.Stoffe.at(1).Komponente.Molmasse = 18.0f;
    p.Stoffe.at(2).HatCpS = true;
    KomponentenFelderDimensionieren(p, p, 5);
    EXPECT_EQ(p.Stoffe.size(), 5);
    EXPECT_EQ(p.Stoffe.at(1).Komponente.Molmasse, 0.0f);
    EXPECT_FALSE(p.Stoffe.at(1).ReinphaseL);
    EXPECT_FALSE(p.Stoffe.at(2).HatCpS);
    EXPECT_FALSE(p.Stoffe.at(5).DampfdruckGlDa[1]);
    EXPECT_EQ(p.WWParameter(10, 5, 5), 0.0f);
    EXPECT_THROW(p.WWParameter(11, 0, 0), std::out_of_range);
}

TEST(Projektzustand, ReaktionsWerteNullLaesstAlteFelder) {
    Projekt p;
    ReaktionsWerteDimensionieren(p, 3);
    p.XiAnfang[3] = 0.5;
    ReaktionsWerteDimensionieren(p, 0);
    ASSERT_EQ(p.XiAnfang.size(), 4u);
    EXPECT_EQ(p.XiAnfang[3], 0.5);
    ReaktionsFelderDimensionieren(p, 4);
    EXPECT_EQ(p.ReaktionGewaehlt.size(), 5u);
    EXPECT_EQ(p.DeltaRG0.size(), 5u);
}

TEST(Projektzustand, ProjektDimensionierenSetztAnzahlenUndFelder) {
    Projekt p;
    ReaktionsWerteDimensionieren(p, 3);
    p.XiAnfang[3] = 0.5;
    ProjektDimensionieren(p, 4, 3, 0);
    EXPECT_EQ(p.AnzahlStoffe, 4);
    EXPECT_EQ(p.AnzahlReaktionen, 3);
    EXPECT_EQ(p.AnzahlReaktionenAktiv, 0);
    EXPECT_EQ(p.Stoffe.size(), 4);
    EXPECT_EQ(p.ReaktionGewaehlt.size(), 4u);
    EXPECT_EQ(p.ReaktionsIndex.size(), 4u);
    ASSERT_EQ(p.XiAnfang.size(), 4u);  // no chosen reaction: the result fields stay
    EXPECT_EQ(p.XiAnfang[3], 0.5);
    ProjektDimensionieren(p, 2, 3, 2);
    EXPECT_EQ(p.AnzahlReaktionenAktiv, 2);
    EXPECT_EQ(p.XiAnfang.size(), 3u);
    EXPECT_EQ(p.Stoffe.size(), 2);
}

TEST(Projektzustand, FesterTextZaehltZeichen) {
    EXPECT_EQ(FesterText("abc", 5), "abc  ");
    EXPECT_EQ(FesterText("abcdef", 3), "abc");
    EXPECT_EQ(FesterText("Äther", 6), "Äther ");  // umlaut counts as one character
    EXPECT_EQ(FesterText("Ölsäure", 3), "Öls");
    EXPECT_EQ(FesterText("x", 0), "");
}

}  // namespace
