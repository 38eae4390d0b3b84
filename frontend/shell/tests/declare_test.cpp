/*
 * Tests for the project state routines: what starting a session fills in, what a reset clears or
 * keeps, how a new project compares with a fresh start, and how the dimensioning routines resize
 * and clear fields. Each test builds its own Sitzung or Projekt, so no test depends on another's
 * state. A recording window stands in for the main window, so the tests can check which work steps
 * a reset switches and in what order.
 */
#include "shell/Declare.hpp"
#include "shell/Sitzung.hpp"

#include <gtest/gtest.h>

using namespace vestral::shell;
using namespace vestral::projekt;

namespace {

// Keeps every schalten call with its on flag and every kStopZeigen flag in call order, so a test
// can compare the whole sequence a routine sends to the window.
struct AufzeichnendesFenster : Hauptfenster {
    std::vector<std::pair<Arbeitsschritt, bool>> schaltungen;
    std::vector<bool> kStop;
    void schalten(Arbeitsschritt a, bool an) override { schaltungen.emplace_back(a, an); }
    void kStopZeigen(bool s) override { kStop.push_back(s); }
};

// GrafikArt is preset to 8 so the check at the end shows that the start overwrites it with 1. The
// nullptr means no project is named on the command line.
TEST(Projektzustand, StartwerteOhneKommandozeilenProjekt) {
    Sitzung s;
    s.grafik.GrafikArt = 8;
    SitzungStarten(s, "/opt/vestral", nullptr);
    const Projekt& p = s.projekt;
    EXPECT_EQ(p.modelle.DampfModell, Dampfphasenmodell::Idealgas);
    EXPECT_EQ(p.modelle.MischRegel, Mischungsregel::VanDerWaals);
    EXPECT_EQ(p.modelle.GEParEinheit, GEParameterEinheit::Kelvin);
    EXPECT_DOUBLE_EQ(p.bedingungen.TSystem, 298.15);
    EXPECT_DOUBLE_EQ(p.bedingungen.pSystem, 101.325);
    EXPECT_DOUBLE_EQ(p.modelle.TUlich, 273.15);
    EXPECT_DOUBLE_EQ(p.optionen.XiEndeWahl, 1.0);
    EXPECT_EQ(p.komponenten.AnzahlStoffe, 0);
    EXPECT_EQ(p.reaktionen.AnzahlReaktionen, 0);
    EXPECT_EQ(p.reaktionen.AnzahlReaktionenAktiv, 0);
    // The counts stay 0, but the substance field and the interaction parameters are still sized to
    // 2.
    EXPECT_EQ(p.komponenten.Stoffe.size(), 2);
    EXPECT_EQ(p.modelle.WWParameter.n(), 2);
    // The session file is the given folder joined with the fixed file name.
    EXPECT_EQ(p.umgebung.SitzungsDatei, "/opt/vestral/VestralLastSession.PJ6");
    EXPECT_EQ(p.umgebung.Zeilenumbruch, "\r\n ");
    EXPECT_FLOAT_EQ(p.modelle.CpDipprGrenze, 100.0f);
    // option defaults
    EXPECT_FALSE(p.optionen.ManuellK);
    EXPECT_EQ(p.modelle.Normierung, Normierungsart::Bildungsgroessen);
    EXPECT_DOUBLE_EQ(p.optionen.TUmgebung, 298.15);
    EXPECT_DOUBLE_EQ(p.optionen.pUmgebung, 101.325);
    EXPECT_EQ(p.modelle.GMinMethode, GMinVerfahren::Newton);
    EXPECT_EQ(p.optionen.Trennzeichen, ";");
    EXPECT_EQ(p.modelle.VerdampfungsModell, Verdampfungsenthalpie::AusDampfdruckfunktionen);
    EXPECT_EQ(p.optionen.PunkteProKurve, 120);
    EXPECT_TRUE(p.optionen.XiBereichStandard);
    EXPECT_EQ(p.optionen.ExergieTabelle, 2);  // Szargut, filled by the shipped bank
    EXPECT_EQ(p.bedingungen.PhasenZustand, 1);
    EXPECT_EQ(p.bedingungen.AnfangsEndDefinition, 1);
    EXPECT_EQ(s.grafik.GrafikArt, 1);
    EXPECT_EQ(p.namen.DampfdruckGlName[1], "ANTOINE niedrig-p");
    // Name tables are padded to a fixed width: an unused entry is 17 spaces, and model names are
    // 35 characters long.
    EXPECT_EQ(p.namen.DampfdruckGlName[3], std::string(17, ' '));
    EXPECT_EQ(p.namen.DampfModellName[2].size(), 35u);
    EXPECT_EQ(p.namen.CpFunktionName[2], "cp(iG)-sinh-Gl.");
}

// The setup has 3 substances and 2 reactions, a filled stoichiometry block, and interaction
// parameters in slots 1, 6, 7, 8 and 9. It also sets per-substance choices, options and graphics
// state, then resets and checks what survives.
TEST(Projektzustand, ZuruecksetzenLeertMatrixUndKijBehaeltStoffe) {
    Sitzung s;
    SitzungStarten(s, "/x", nullptr);
    Projekt& p = s.projekt;
    KomponentenFelderDimensionieren(p.komponenten, p.modelle, 3);
    p.komponenten.AnzahlStoffe = 3;
    // The count of 2 reactions must be in place before the reset, because the reset clears only
    // rows 1..AnzahlStoffe and columns 1..AnzahlReaktionen. It then sets the reaction count to 0.
    p.reaktionen.AnzahlReaktionen = 2;
    p.komponenten.Stoffe.at(2).Komponente.Name = FesterText("Wasser", kNameLaenge);
    for (int i = 1; i <= 3; ++i)
        for (int j = 1; j <= 2; ++j) p.reaktionen.StoechMatrix[i][j] = i - j;
    p.reaktionen.StoechMatrix[4][3] = 7;  // outside the counts: kept
    p.modelle.WWParameter(1, 1, 2) = 1.5f;
    p.modelle.WWParameter(6, 2, 1) = 2.5f;
    p.modelle.WWParameter(7, 1, 2) = 0.1f;
    p.modelle.WWParameter(8, 3, 1) = 0.2f;
    p.modelle.WWParameter(9, 1, 2) = 0.3f;
    p.komponenten.Stoffe.at(1).CpGl = 4;
    p.komponenten.Stoffe.at(3).DampfdruckGl = 5;
    p.komponenten.Stoffe.at(2).ReinphaseS = true;
    p.modelle.GEModell = Aktivitaetsmodell::NRTL;
    p.optionen.ManuellK = true;
    p.optionen.Trennzeichen = ",";

    s.grafik.GrafikArt = 8;
    s.grafik.GrafikFunktionsart = 1;
    s.grafik.GrafikAusEditor = true;
    // Four editor entries make it visible that the reset empties the list.
    s.editor.EditSaetze.resize(4);

    AufzeichnendesFenster f;
    SitzungZuruecksetzen(s, &f);

    // the next curve is of kind 1 from the reaction functions; the editor's copies go
    EXPECT_EQ(s.grafik.GrafikArt, 1);
    // GrafikArt returns to 1, but GrafikFunktionsart goes to 0, not to a start value.
    EXPECT_EQ(s.grafik.GrafikFunktionsart, 0);
    EXPECT_FALSE(s.grafik.GrafikAusEditor);
    EXPECT_TRUE(s.editor.EditSaetze.empty());

    for (int i = 1; i <= 3; ++i)
        for (int j = 1; j <= 2; ++j) EXPECT_EQ(p.reaktionen.StoechMatrix[i][j], 0.0);
    // Row 4 lies beyond the 3 substances, so this entry keeps its 7.
    EXPECT_EQ(p.reaktionen.StoechMatrix[4][3], 7.0);
    EXPECT_EQ(p.komponenten.AnzahlStoffe, 3);
    EXPECT_EQ(p.komponenten.Stoffe.at(2).Komponente.Name, FesterText("Wasser", kNameLaenge));
    EXPECT_FLOAT_EQ(p.modelle.WWParameter(1, 1, 2), 1.5f);
    EXPECT_FLOAT_EQ(p.modelle.WWParameter(6, 2, 1), 2.5f);
    EXPECT_FLOAT_EQ(p.modelle.WWParameter(9, 1, 2), 0.3f);  // only slots 7 and 8 are cleared
    EXPECT_EQ(p.modelle.WWParameter(7, 1, 2), 0.0f);
    EXPECT_EQ(p.modelle.WWParameter(8, 3, 1), 0.0f);
    // The per-substance equation choices and phase flags are cleared, while the name and the
    // chosen activity model stay.
    EXPECT_EQ(p.komponenten.Stoffe.at(1).CpGl, 0);
    EXPECT_EQ(p.komponenten.Stoffe.at(3).DampfdruckGl, 0);
    EXPECT_FALSE(p.komponenten.Stoffe.at(2).ReinphaseS);
    EXPECT_EQ(p.modelle.GEModell, Aktivitaetsmodell::NRTL);
    EXPECT_FALSE(p.optionen.ManuellK);
    EXPECT_EQ(p.optionen.Trennzeichen, ";");
    EXPECT_EQ(p.reaktionen.AnzahlReaktionen, 0);

    // The reset switches these seven work steps off in exactly this order. The size assertion also
    // rules out any extra switch calls.
    const std::vector<Arbeitsschritt> erwartet{Arbeitsschritt::Calc,     Arbeitsschritt::Stoechio,
                                               Arbeitsschritt::Modell,   Arbeitsschritt::Edit,
                                               Arbeitsschritt::SaveProject, Arbeitsschritt::Toolbar7,
                                               Arbeitsschritt::Datensituation};
    ASSERT_EQ(f.schaltungen.size(), erwartet.size());
    for (std::size_t k = 0; k < erwartet.size(); ++k) {
        EXPECT_EQ(f.schaltungen[k].first, erwartet[k]);
        EXPECT_FALSE(f.schaltungen[k].second);
    }
    // K-stop is hidden exactly once.
    ASSERT_EQ(f.kStop.size(), 1u);
    EXPECT_FALSE(f.kStop[0]);
}

// "Projekt neu" after a project: every value as after a fresh start, but the session's folders,
// the open bank, the protocol and the XY editor's points.
TEST(Projektzustand, NeuesProjektGleichtEinemFrischenStart) {
    // This is a reference session started from the same folder. After the values that a new
    // project keeps are patched in, the session under test must equal it.
    Sitzung frisch;
    SitzungStarten(frisch, "/x", nullptr);

    Sitzung s;
    SitzungStarten(s, "/x", nullptr);
    Projekt& p = s.projekt;
    // The ammonia example sizes the project for 3 substances, 1 reaction row and 1 active
    // reaction.
    ProjektDimensionieren(p, 3, 1, 1);
    p.reaktionen.StoechMatrix[1][1] = -1;  // an ammonia synthesis
    p.reaktionen.StoechMatrix[2][1] = -3;
    p.reaktionen.StoechMatrix[3][1] = 2;
    p.bedingungen.ProzessModus = 3;
    p.modelle.GEModell = Aktivitaetsmodell::NRTL;
    p.status.OhneDatenbank = true;
    // ProjektPfad is not patched into the expected session, so the path must be emptied.
    // ProjektVerzeichnis, by contrast, is patched in and kept.
    p.umgebung.ProjektPfad = "/y/Ammoniak.PJ6";
    p.umgebung.ProjektVerzeichnis = "/y/";
    p.bankliste.BankDateiZ07 = "/x/BEISPIEL.Z07";
    p.bankliste.BankTyp = 7;
    BankFelderDimensionieren(p.bankliste, 4);
    p.bankliste.BankAnzahl = 4;
    p.status.BankGeladen = true;
    // ErgT is left out of the expected session, so NeuesProjektBeginnen must clear result values.
    // The 4 protocol lines are expected to stay.
    s.laeufe.Ergebnis.ErgT = 700;
    s.laeufe.Aufzeichnung.ProtokollZeilen = 4;
    s.grafik.GrafikArt = 8;
    s.grafik.XYDatei = "punkte.XY";
    s.editor.EditStoffIndex = 2;

    NeuesProjektBeginnen(s, "/x", nullptr);

    for (int i = 1; i <= 3; ++i) EXPECT_EQ(p.reaktionen.StoechMatrix[i][1], 0.0);
    EXPECT_EQ(p.komponenten.AnzahlStoffe, 0);
    EXPECT_EQ(p.bedingungen.ProzessModus, 1);
    EXPECT_FALSE(p.status.OhneDatenbank);
    EXPECT_TRUE(p.umgebung.ProjektPfad.empty());
    // The copy of the fresh session gets the folder, the bank file, type, count and loaded flag,
    // the protocol line count and the XY file. Every other value must match a fresh start.
    Sitzung erwartet = frisch;
    erwartet.projekt.umgebung.ProjektVerzeichnis = "/y/";
    erwartet.projekt.bankliste.BankDateiZ07 = "/x/BEISPIEL.Z07";
    erwartet.projekt.bankliste.BankTyp = 7;
    BankFelderDimensionieren(erwartet.projekt.bankliste, 4);
    erwartet.projekt.bankliste.BankAnzahl = 4;
    erwartet.projekt.status.BankGeladen = true;
    erwartet.laeufe.Aufzeichnung.ProtokollZeilen = 4;
    erwartet.grafik.XYDatei = "punkte.XY";
    EXPECT_TRUE(p == erwartet.projekt);
    EXPECT_TRUE(s.laeufe == erwartet.laeufe);
    EXPECT_TRUE(s.grafik == erwartet.grafik);
    EXPECT_TRUE(s.editor == erwartet.editor);
}

// Re-dimensioning from 2 to 5 substances clears the old entries' values too, not only the new
// ones.
TEST(Projektzustand, DimensionierenLeertAlles) {
    Projekt p;
    KomponentenFelderDimensionieren(p.komponenten, p.modelle, 2);
    p.komponenten.Stoffe.at(1).ReinphaseL = true;
    p.komponenten.Stoffe.at(1).Komponente.Molmasse = 18.0f;
    p.komponenten.Stoffe.at(2).HatCpS = true;
    KomponentenFelderDimensionieren(p.komponenten, p.modelle, 5);
    EXPECT_EQ(p.komponenten.Stoffe.size(), 5);
    EXPECT_EQ(p.komponenten.Stoffe.at(1).Komponente.Molmasse, 0.0f);
    EXPECT_FALSE(p.komponenten.Stoffe.at(1).ReinphaseL);
    EXPECT_FALSE(p.komponenten.Stoffe.at(2).HatCpS);
    EXPECT_FALSE(p.komponenten.Stoffe.at(5).DampfdruckGlDa[1]);
    // After sizing for 5 substances, slot 10 with indices 5, 5 is valid. Slot 11 throws
    // std::out_of_range.
    EXPECT_EQ(p.modelle.WWParameter(10, 5, 5), 0.0f);
    EXPECT_THROW(p.modelle.WWParameter(11, 0, 0), std::out_of_range);
}

// A count of 0 leaves the result-value fields as they were. Sized for 3 they have 4 entries, one
// more than the count, and entry 3 keeps its 0.5.
TEST(Projektzustand, ReaktionsWerteNullLaesstAlteFelder) {
    Projekt p;
    ReaktionsWerteDimensionieren(p.reaktionen, 3);
    p.reaktionen.XiAnfang[3] = 0.5;
    ReaktionsWerteDimensionieren(p.reaktionen, 0);
    ASSERT_EQ(p.reaktionen.XiAnfang.size(), 4u);
    EXPECT_EQ(p.reaktionen.XiAnfang[3], 0.5);
    // The reaction fields likewise get count plus one entries: 4 reactions give 5.
    ReaktionsFelderDimensionieren(p.reaktionen, 4);
    EXPECT_EQ(p.reaktionen.ReaktionGewaehlt.size(), 5u);
    EXPECT_EQ(p.reaktionen.DeltaRG0.size(), 5u);
}

// ProjektDimensionieren writes all three counts and sizes the fields from them. The result-value
// fields follow the active count only when that count is not 0.
TEST(Projektzustand, ProjektDimensionierenSetztAnzahlenUndFelder) {
    Projekt p;
    ReaktionsWerteDimensionieren(p.reaktionen, 3);
    p.reaktionen.XiAnfang[3] = 0.5;
    ProjektDimensionieren(p, 4, 3, 0);
    EXPECT_EQ(p.komponenten.AnzahlStoffe, 4);
    EXPECT_EQ(p.reaktionen.AnzahlReaktionen, 3);
    EXPECT_EQ(p.reaktionen.AnzahlReaktionenAktiv, 0);
    EXPECT_EQ(p.komponenten.Stoffe.size(), 4);
    EXPECT_EQ(p.reaktionen.ReaktionGewaehlt.size(), 4u);
    EXPECT_EQ(p.reaktionen.ReaktionsIndex.size(), 4u);
    ASSERT_EQ(p.reaktionen.XiAnfang.size(), 4u);  // no chosen reaction: the result fields stay
    EXPECT_EQ(p.reaktionen.XiAnfang[3], 0.5);
    // Going from 4 to 2 substances shrinks the substance field. Two active reactions resize
    // XiAnfang to 3 entries.
    ProjektDimensionieren(p, 2, 3, 2);
    EXPECT_EQ(p.reaktionen.AnzahlReaktionenAktiv, 2);
    EXPECT_EQ(p.reaktionen.XiAnfang.size(), 3u);
    EXPECT_EQ(p.komponenten.Stoffe.size(), 2);
}

// FesterText pads with spaces or cuts off to a width counted in characters. A width of 0 gives an
// empty string.
TEST(Projektzustand, FesterTextZaehltZeichen) {
    EXPECT_EQ(FesterText("abc", 5), "abc  ");
    EXPECT_EQ(FesterText("abcdef", 3), "abc");
    // "Äther" has 5 characters, so one space brings it to width 6.
    EXPECT_EQ(FesterText("Äther", 6), "Äther ");  // umlaut counts as one character
    EXPECT_EQ(FesterText("Ölsäure", 3), "Öls");
    EXPECT_EQ(FesterText("x", 0), "");
}

}  // namespace
