/*
 * Tests how the shell writes project files (ProjektDateiText, ProjektSchreiben), loads them
 * (LoadProject), previews their header (ProjektKopfLesen) and runs the open command
 * (ProjektOeffnen). Each test swaps in a ScriptedUi through UiTausch, so scripted answers stand in
 * for dialogs and every message shown is recorded for checking. Projects are built in code: a
 * small one without bank whose expected bytes goldeneDatei spells out line by line, and a bank
 * project on a test bank in the fixture's "banken" folder, read through TestBankDienst. Round
 * trips compare the loaded project with the written one field by field in
 * erwarteGleicheDateiwerte.
 */
#include "ProgrammOrdnerFixture.hpp"
#include "ProjektFixture.hpp"
#include "TestBank.hpp"
#include "common/cp1252.hpp"
#include "platform/ScriptedUi.hpp"
#include "shell/Declare.hpp"
#include "shell/ProjektDatei.hpp"
#include "shell/Routinen.hpp"

#include <gtest/gtest.h>

#include <clocale>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <locale>
#include <sstream>

namespace fs = std::filesystem;
using namespace vestral::shell;
using namespace vestral::projekt;
using vestral::platform::ScriptedUi;
using vestral::platform::UiTausch;

namespace {

// Binary mode keeps every CR LF byte as it is on disk, so tests can compare a written file byte
// for byte with an expected text.
std::string inhaltVon(const fs::path& p) {
    std::ifstream f(p, std::ios::binary);
    std::ostringstream s;
    s << f.rdbuf();
    return s.str();
}

// Binary mode writes the text unchanged, so each test decides every line end itself; an existing
// file is truncated and replaced.
void schreiben(const fs::path& p, const std::string& inhalt) {
    std::ofstream f(p, std::ios::binary);
    f << inhalt;
}

// Ends every line with CR LF, the last one included, as the project file does: {"a", "b"} gives
// "a\r\nb\r\n".
std::string zeilen(std::initializer_list<std::string> z) {
    std::string r;
    for (const auto& s : z) r += s + "\r\n";
    return r;
}

// Small project without bank: n-butane -> isobutane with a Wilson pair.
Projekt kleinesProjektOhneBank() {
    // The sizes 2, 1, 1 appear in the file as N, M and R, the lines " 2 ", " 1 ", " 1 " of items 4
    // to 6 of goldeneDatei.
    Projekt p = shell::test::startProjekt(2, 1, 1);
    p.status.OhneDatenbank = true;
    p.optionen.ManuellK = true;
    p.optionen.CpWarnungAus = true;
    p.umgebung.ProjektKommentar = "Testprojekt";
    p.komponenten.Stoffe.at(1).Komponente.Name = FesterText("n-Butan", kNameLaenge);
    p.komponenten.Stoffe.at(1).Komponente.Molmasse = 58.12f;
    p.komponenten.Stoffe.at(1).Komponente.Formel = FesterText("C4H10", kFormelLaenge);
    p.komponenten.Stoffe.at(2).Komponente.Name = FesterText("Isobutan", kNameLaenge);
    p.komponenten.Stoffe.at(2).Komponente.Molmasse = 58.12f;
    p.komponenten.Stoffe.at(2).Komponente.Formel = FesterText("C4H10", kFormelLaenge);
    // A load without bank numbers the substances 1..N, as OhneBankHinUndZurueck expects, so these
    // values make the round-trip comparison match.
    for (int i = 1; i <= 2; ++i) p.komponenten.Stoffe.at(i).BankSatzNr = static_cast<std::int16_t>(i);
    // GoldeneDateiWirdGelesen expects a count of 12 after loading a file that holds no such
    // number, so the count set here matches what the reader sets for a project without bank.
    p.bankliste.BankAnzahl = 12;
    BankFelderDimensionieren(p.bankliste, 12);
    p.reaktionen.DeltaRG0[1] = -2500.5;
    p.komponenten.Stoffe.at(1).Anfangsmenge = 1.0;
    // Written as " .5": positive numbers get a leading space and no zero before the point, while
    // 1.0 becomes " 1".
    p.komponenten.Stoffe.at(2).Anfangsmenge = 0.5;
    p.reaktionen.StoechMatrix[1][1] = -1;
    p.reaktionen.StoechMatrix[2][1] = 1;
    p.reaktionen.ReaktionsIndex[1] = 1;
    p.reaktionen.ReaktionGewaehlt[1] = true;
    // Wilson is code " 1 " in item 22, and it makes erwarteGleicheDateiwerte compare the
    // interaction parameters.
    p.modelle.GEModell = Aktivitaetsmodell::Wilson;
    // Written after the mark "2,1" in item 28 as ".1" and ".25".
    p.komponenten.Stoffe.at(1).MolvolumenL = 0.1;
    p.komponenten.Stoffe.at(2).MolvolumenL = 0.25;
    // Only these two parameters are nonzero, so they are easy to find among the zeros of item 38;
    // Randfaelle reads -20.25 back as WWParameter(1, 2, 1).
    p.modelle.WWParameter(1, 1, 2) = 150.5f;
    p.modelle.WWParameter(1, 2, 1) = -20.25f;
    return p;
}

// The file of kleinesProjektOhneBank, line by line from the project file layout.
std::string goldeneDatei() {
    // Names are quoted and padded to the 107-character name field: "n-Butan" has 7 characters plus
    // 100 spaces, "Isobutan" 8 plus 99; the formula "C4H10" has 5 plus 11 spaces for its
    // 16-character field.
    const std::string name1 = "\"n-Butan" + std::string(100, ' ') + "\"";
    const std::string name2 = "\"Isobutan" + std::string(99, ' ') + "\"";
    const std::string formel = "\"C4H10" + std::string(11, ' ') + "\"";
    // Each string is one CR LF line. The numbers in the trailing notes are layout items, not line
    // numbers, and an item holds one line per substance where the project has several.
    std::string s = zeilen({
        "07.03.2026",   // 1 date
        "Testprojekt",  // 2 comment
        "-1 ",          // 3 without bank
        " 2 ",          // 4 N
        " 1 ",          // 5 M
        " 1 ",          // 6 R
        name1, "58.12", formel, name2, "58.12", formel,  // 7
        "-2500.5",      // 8 delta(R)g0
        "0", "0",       // 9 ReinphaseS
        "0", "0",       // 10 ReinphaseL
        "-1 ",          // 12
        " 0 ",          // 13 RangTest
        "-1 ",          // 14 CpWarnungAus
        " 0 ",          // 15
        " 298.15",      // 16 TSystem
        " 101.325",     // 17 pSystem
        " 0 ",          // 18 EingabeEinheit
        " 1", " .5",    // 19 Anfangsmenge
        "-1", "1",      // 20 StoechMatrix
        " 1 ",          // 21 ReaktionsIndex
        " 1 ",          // 22 GEModell
        " 3 ",          // 23 GEParEinheit
        " 0 ",          // 24 DampfModell
        " 0 ", " 0 ",   // 25 CpGl
        " 0 ",          // 26 UlichOption
        "2,1",          // 27 MischRegel, mark
        ".1", ".25",    // 28 MolvolumenL
        "0",            // 29 XiEndeVorgabe
        "1",            // 31 mark
        " 0 ", " 0 ",   // 32 DampfdruckGl
        "0",            // 33 TkritSperreAus
        "0",            // 34 KEingabeDeltaG
        "1,1,1",        // 35
        "298.15,101.325,2",  // 36 TUmgebung, pUmgebung, ExergieTabelle (Szargut)
        "-1,0,0",       // 37
        "150.5", "0", "-20.25", "0",  // 38, k = 1, 2
    });
    // Eight more values of k with two zeros each, as the four lines before them hold k = 1 and 2.
    for (int k = 0; k < 16; ++k) s += "0\r\n";  // k = 3 .. 10
    return s;
}

// A fixture folder with a "banken" subfolder, so a bank can lie outside the program folder and its
// full path must go into the file.
class ProjektDateiTest : public shell::test::ProgrammOrdnerTest {
protected:
    void SetUp() override {
        // The base sets up `ordner` first; the subfolder can only be created inside it afterwards.
        ProgrammOrdnerTest::SetUp();
        fs::create_directories(ordner / "banken");
    }

    // Bank project with three substances on a *.Z07 bank outside the program folder.
    Projekt bankProjekt() {
        // Five bank entries, of which the project uses four; Kohlendioxid is skipped, so
        // Wasserstoff is bank record 5.
        shell::test::bankDateiSchreiben(ordner / "banken" / "Meine.Z07",
                                 {{"74-82-8", "Methan"}, {"7732-18-5", "Wasser"}, {"630-08-0", "Kohlenmonoxid"},
                                  {"124-38-9", "Kohlendioxid"}, {"1333-74-0", "Wasserstoff"}});
        // Four substances, two reactions, one of them active; the preview test expects 2 and 1
        // back.
        Projekt p = shell::test::startProjekt(4, 2, 1);
        // Slot 0 is empty, so index i matches the 1-based substance i.
        const char* cas[] = {"", "74-82-8", "7732-18-5", "630-08-0", "1333-74-0"};
        const char* namen[] = {"", "Methan", "Wasser", "Kohlenmonoxid", "Wasserstoff"};
        const char* formeln[] = {"", "CH4", "H2O", "CO", "H2"};
        for (int i = 1; i <= 4; ++i) {
            p.komponenten.Stoffe.at(i).Komponente.CAS = FesterText(cas[i], kCasLaenge);
            p.komponenten.Stoffe.at(i).Komponente.Name = FesterText(namen[i], kNameLaenge);
            p.komponenten.Stoffe.at(i).Komponente.Formel = FesterText(formeln[i], kFormelLaenge);
            // 1000.125 and its products up to 4000.5 are exact in single precision, so EXPECT_EQ
            // can compare them after the round trip.
            p.komponenten.Stoffe.at(i).Komponente.ExergieIG = 1000.125f * static_cast<float>(i);
            // Gives the codes 1, 2, 0, 1 for the cp equations and 1, 2, 3, 6 for the
            // vapour-pressure equations, a different value for nearly every substance.
            p.komponenten.Stoffe.at(i).CpGl = static_cast<std::int16_t>(i % 3);
            p.komponenten.Stoffe.at(i).DampfdruckGl = static_cast<std::int16_t>(i == 4 ? 6 : i);
            p.komponenten.Stoffe.at(i).Anfangsmenge = 0.25 * i;
        }
        // The counter i runs over the substances 1..4 while nr takes the bank records 1, 2, 3, 5
        // in the order of the bank file.
        for (int i = 1; const std::int16_t nr : {1, 2, 3, 5}) p.komponenten.Stoffe.at(i++).BankSatzNr = nr;
        p.komponenten.Stoffe.at(2).HenryKonst = true;  // stored as -2
        p.komponenten.Stoffe.at(2).ReinphaseL = true;
        p.bankliste.BankTyp = 7;
        p.bankliste.BankDateiZ07 = (ordner / "banken" / "Meine.Z07").generic_string();
        p.status.BankGeladen = true;
        // Loads the bank into the project's bank list, as a project with a loaded bank would have
        // it before saving.
        shell::test::testBankLesen(p.bankliste, p.umgebung, p.bankliste.BankDateiZ07, 7);
        // CH4 + H2O = CO + 3 H2, and a second entered row
        const double nu[5][3] = {{0, 0, 0}, {0, -1, 0}, {0, -1, 1}, {0, 1, -1}, {0, 3, 0.5}};
        for (int i = 1; i <= 4; ++i)
            for (int j = 1; j <= 2; ++j) p.reaktionen.StoechMatrix[i][j] = nu[i][j];
        // Only the first of the two reactions is active, so the file holds one reaction index.
        p.reaktionen.ReaktionsIndex[1] = 1;
        p.reaktionen.ReaktionGewaehlt[1] = true;
        p.reaktionen.RangTest = 1;
        p.bedingungen.TSystem = 1073.15;
        p.bedingungen.pSystem = 2500;
        p.modelle.DampfModell = Dampfphasenmodell::SoaveRedlichKwong;
        p.modelle.MischRegel = Mischungsregel::VanDerWaalsMitKij;
        p.modelle.GEModell = Aktivitaetsmodell::ModifiedUnifac;
        p.modelle.UlichOption = UlichNaeherung::KonstantBeiTUlich;
        p.bedingungen.XiEndeVorgabe = true;
        p.reaktionen.XiAnfang[1] = 0.123456789012345;
        p.optionen.TkritSperreAus = true;
        p.bedingungen.KEingabeDeltaG = true;
        p.bedingungen.PhasenZustand = 3;
        p.bedingungen.AnfangsEndDefinition = 2;
        p.bedingungen.ProzessModus = 5;
        p.optionen.TUmgebung = 293.15;
        p.optionen.pUmgebung = 100;
        p.optionen.ExergieTabelle = 2;
        p.optionen.ManuellK = true;
        p.optionen.CpWarnungAus = true;
        // Each off-diagonal slot gets a distinct value, (k*100 + a*10 + b)/1000, for example 0.312
        // for k = 3, a = 1, b = 2, so a swapped or shifted parameter fails the comparison; the
        // diagonal is left out as the comparison skips it.
        for (int a = 1; a <= 4; ++a)
            for (int b = 1; b <= 4; ++b)
                if (a != b)
                    for (int k = 1; k <= 10; ++k)
                        p.modelle.WWParameter(k, a, b) = static_cast<float>((k * 100 + a * 10 + b) / 1000.0);
        p.umgebung.ProjektKommentar = "Dampfreformierung";
        return p;
    }

    // The file text of bankProjekt() with another bank entry in place of its bank path.
    std::string bankProjektText(const std::string& bankEintrag) {
        // The date is fixed so that two calls give the same text.
        std::string text = ProjektDateiText(bankProjekt(), "01.01.2026");
        const std::string pfad = (ordner / "banken" / "Meine.Z07").generic_string();
        // Replaces only the first place where the full bank path occurs; if it is missing, the
        // failure is recorded and the text returned unchanged, so the calling test still runs to
        // its own checks.
        const auto pos = text.find(pfad);
        if (pos == std::string::npos) {
            ADD_FAILURE() << "bank path not in the file";
            return text;
        }
        return text.replace(pos, pfad.size(), bankEintrag);
    }
};

// Every item of the project file, compared one by one.
void erwarteGleicheDateiwerte(const Projekt& a, const Projekt& b) {
    // The counts are asserted first because the loops below index both projects by n, m and r
    // taken from a; on a mismatch only this helper returns, and the caller goes on.
    ASSERT_EQ(a.komponenten.AnzahlStoffe, b.komponenten.AnzahlStoffe);
    ASSERT_EQ(a.reaktionen.AnzahlReaktionen, b.reaktionen.AnzahlReaktionen);
    ASSERT_EQ(a.reaktionen.AnzahlReaktionenAktiv, b.reaktionen.AnzahlReaktionenAktiv);
    const int n = a.komponenten.AnzahlStoffe, m = a.reaktionen.AnzahlReaktionen, r = a.reaktionen.AnzahlReaktionenAktiv;
    EXPECT_EQ(a.status.OhneDatenbank, b.status.OhneDatenbank);
    for (int i = 1; i <= n; ++i) {
        SCOPED_TRACE(i);
        // Without bank the file holds name, formula, molar mass and liquid molar volume; with bank
        // these come from the bank and only the exergy is compared.
        if (a.status.OhneDatenbank) {
            EXPECT_EQ(a.komponenten.Stoffe.at(i).Komponente.Name, b.komponenten.Stoffe.at(i).Komponente.Name);
            EXPECT_EQ(a.komponenten.Stoffe.at(i).Komponente.Formel, b.komponenten.Stoffe.at(i).Komponente.Formel);
            EXPECT_EQ(a.komponenten.Stoffe.at(i).Komponente.Molmasse, b.komponenten.Stoffe.at(i).Komponente.Molmasse);
            EXPECT_EQ(a.komponenten.Stoffe.at(i).MolvolumenL, b.komponenten.Stoffe.at(i).MolvolumenL);
        } else {
            EXPECT_EQ(a.komponenten.Stoffe.at(i).Komponente.ExergieIG, b.komponenten.Stoffe.at(i).Komponente.ExergieIG);
        }
        EXPECT_EQ(a.komponenten.Stoffe.at(i).BankSatzNr, b.komponenten.Stoffe.at(i).BankSatzNr);
        EXPECT_EQ(a.komponenten.Stoffe.at(i).ReinphaseS, b.komponenten.Stoffe.at(i).ReinphaseS);
        EXPECT_EQ(a.komponenten.Stoffe.at(i).ReinphaseL, b.komponenten.Stoffe.at(i).ReinphaseL);
        EXPECT_EQ(a.komponenten.Stoffe.at(i).Anfangsmenge, b.komponenten.Stoffe.at(i).Anfangsmenge);
        EXPECT_EQ(a.komponenten.Stoffe.at(i).CpGl, b.komponenten.Stoffe.at(i).CpGl);
        EXPECT_EQ(a.komponenten.Stoffe.at(i).DampfdruckGl, b.komponenten.Stoffe.at(i).DampfdruckGl);
        EXPECT_EQ(a.komponenten.Stoffe.at(i).HenryKonst, b.komponenten.Stoffe.at(i).HenryKonst);
        for (int rr = 1; rr <= m; ++rr) EXPECT_EQ(a.reaktionen.StoechMatrix[i][rr], b.reaktionen.StoechMatrix[i][rr]);
    }
    for (int j = 1; j <= r; ++j) {
        EXPECT_EQ(a.reaktionen.ReaktionsIndex[j], b.reaktionen.ReaktionsIndex[j]);
        // ΔRG0 is compared only without bank, the start extents only when the end extent is
        // preset, as only then are they compared.
        if (a.status.OhneDatenbank) {
            EXPECT_EQ(a.reaktionen.DeltaRG0[j], b.reaktionen.DeltaRG0[j]);
        }
        if (a.bedingungen.XiEndeVorgabe) {
            EXPECT_EQ(a.reaktionen.XiAnfang[j], b.reaktionen.XiAnfang[j]);
        }
    }
    for (int rr = 1; rr <= m; ++rr) EXPECT_EQ(a.reaktionen.ReaktionGewaehlt[rr], b.reaktionen.ReaktionGewaehlt[rr]);
    EXPECT_EQ(a.reaktionen.RangTest, b.reaktionen.RangTest);
    EXPECT_EQ(a.optionen.CpWarnungAus, b.optionen.CpWarnungAus);
    EXPECT_EQ(a.bedingungen.TSystem, b.bedingungen.TSystem);
    EXPECT_EQ(a.bedingungen.pSystem, b.bedingungen.pSystem);
    EXPECT_EQ(a.bedingungen.EingabeEinheit, b.bedingungen.EingabeEinheit);
    EXPECT_EQ(a.modelle.GEModell, b.modelle.GEModell);
    EXPECT_EQ(a.modelle.GEParEinheit, b.modelle.GEParEinheit);
    EXPECT_EQ(a.modelle.DampfModell, b.modelle.DampfModell);
    EXPECT_EQ(a.modelle.UlichOption, b.modelle.UlichOption);
    EXPECT_EQ(a.modelle.MischRegel, b.modelle.MischRegel);
    EXPECT_EQ(a.bedingungen.XiEndeVorgabe, b.bedingungen.XiEndeVorgabe);
    EXPECT_EQ(a.optionen.TkritSperreAus, b.optionen.TkritSperreAus);
    EXPECT_EQ(a.bedingungen.KEingabeDeltaG, b.bedingungen.KEingabeDeltaG);
    EXPECT_EQ(a.bedingungen.PhasenZustand, b.bedingungen.PhasenZustand);
    EXPECT_EQ(a.bedingungen.AnfangsEndDefinition, b.bedingungen.AnfangsEndDefinition);
    EXPECT_EQ(a.bedingungen.ProzessModus, b.bedingungen.ProzessModus);
    EXPECT_EQ(a.optionen.TUmgebung, b.optionen.TUmgebung);
    EXPECT_EQ(a.optionen.pUmgebung, b.optionen.pUmgebung);
    EXPECT_EQ(a.optionen.ExergieTabelle, b.optionen.ExergieTabelle);
    EXPECT_EQ(a.optionen.ManuellK, b.optionen.ManuellK);
    // Interaction parameters are compared only for the models named here; for any other, no
    // parameter slot is checked.
    if (a.modelle.GEModell == Aktivitaetsmodell::Wilson || a.modelle.GEModell == Aktivitaetsmodell::NRTL ||
        a.modelle.DampfModell == Dampfphasenmodell::SoaveRedlichKwong || a.modelle.DampfModell == Dampfphasenmodell::PengRobinson) {
        for (int x = 1; x <= n; ++x) {
            for (int y = 1; y <= n; ++y) {
                if (x == y) continue;
                for (int k = 1; k <= 10; ++k) {
                    EXPECT_EQ(a.modelle.WWParameter(k, x, y), b.modelle.WWParameter(k, x, y));
                }
            }
        }
    }
}

TEST_F(ProjektDateiTest, GoldeneDateiOhneBank) {
    const Projekt p = kleinesProjektOhneBank();
    const std::string text = ProjektDateiText(p, "07.03.2026");
    std::istringstream ist(text), soll(goldeneDatei());
    std::string a, b;
    int zeile = 0;
    // Line by line first, so a failure names the first differing line; getline splits at LF and
    // leaves each CR in the line, so line ends are compared too.
    while (std::getline(soll, b)) {
        ++zeile;
        ASSERT_TRUE(std::getline(ist, a)) << "file ends before line " << zeile;
        EXPECT_EQ(a, b) << "line " << zeile;
    }
    EXPECT_FALSE(std::getline(ist, a)) << "extra line " << a;
    // The whole text as well, which also catches a difference after the last LF that the line loop
    // does not reach.
    EXPECT_EQ(text, goldeneDatei());
}

TEST_F(ProjektDateiTest, GoldeneDateiWirdGelesen) {
    ScriptedUi ui;
    UiTausch tausch(ui);
    schreiben(ordner / "golden.PJ6", goldeneDatei());
    Projekt q = shell::test::startProjekt();
    // Loaded into a fresh start project, with no bank services.
    const auto e = LoadProject(q, (ordner / "golden.PJ6").string(), false, Dienste{});
    ASSERT_TRUE(e.ok) << e.fehler;
    erwarteGleicheDateiwerte(kleinesProjektOhneBank(), q);
    EXPECT_EQ(q.bankliste.BankAnzahl, 12);
    // LoadProject itself shows nothing; the note on a project without bank comes from the open
    // command, as OeffnenBefehl shows.
    EXPECT_TRUE(ui.meldungen().empty());
}

TEST_F(ProjektDateiTest, OhneBankHinUndZurueck) {
    ScriptedUi ui;
    UiTausch tausch(ui);
    // The answer to the comment question that ProjektSchreiben asks before writing.
    ui.eingaben = {QStringLiteral("Kommentar")};
    Projekt p = kleinesProjektOhneBank();
    // Turned off here so the check below shows the loader sets it again.
    p.optionen.ManuellK = false;  // a project without bank always loads with ManuellK
    p.komponenten.Stoffe.at(1).DampfdruckGl = 2;
    p.komponenten.Stoffe.at(1).HenryKonst = true;
    const auto pfad = (ordner / "ohne.PJ6").string();
    ASSERT_TRUE(ProjektSchreiben(p, pfad).ok);
    EXPECT_EQ(p.umgebung.ProjektKommentar, "Kommentar");
    ASSERT_EQ(ui.von("eingabe").size(), 1u);
    EXPECT_EQ(ui.von("eingabe")[0].titel, QStringLiteral(" Datei-Kommentar (optional) "));
    Projekt q = shell::test::startProjekt();
    q.umgebung.ProjektKommentar = "offen";
    // The project's comment is preset so the test can see that LoadProject leaves it alone and
    // hands the file's comment back in e.kommentar.
    const auto e = LoadProject(q, pfad, false, Dienste{});
    ASSERT_TRUE(e.ok);
    EXPECT_EQ(e.kommentar, "Kommentar");
    EXPECT_EQ(q.umgebung.ProjektKommentar, "offen");  // the callers take it over
    // Set as the loader sets it, so the field-by-field comparison can match.
    p.optionen.ManuellK = true;
    erwarteGleicheDateiwerte(p, q);
    EXPECT_EQ(q.komponenten.Stoffe.at(1).BankSatzNr, 1);
    EXPECT_EQ(q.komponenten.Stoffe.at(2).BankSatzNr, 2);
}

TEST_F(ProjektDateiTest, BankProjektHinUndZurueck) {
    ScriptedUi ui;
    UiTausch tausch(ui);
    shell::test::TestBankDienst bank;
    Projekt p = bankProjekt();
    // A copy taken before writing, to show that writing changes no bank path.
    const Projekt vorSchreiben = p;
    const auto pfad = (ordner / "bank.PJ6").string();
    ASSERT_TRUE(ProjektSchreiben(p, pfad).ok);
    // writing changes nothing but the comment: the bank keeps its folder
    EXPECT_EQ(p.bankliste.BankDateiZ07, vorSchreiben.bankliste.BankDateiZ07);
    EXPECT_EQ(p.bankliste.BankDateiZ06, vorSchreiben.bankliste.BankDateiZ06);

    // The file is stored in Windows-1252 and is converted before the UTF-8 search.
    const std::string text = vestral::cp1252ToUtf8(inhaltVon(pfad));
    // The bank lies outside the program folder, so its full path stands on a line of its own.
    EXPECT_NE(text.find("\r\n" + (ordner / "banken" / "Meine.Z07").generic_string() + "\r\n"),
              std::string::npos);
    EXPECT_NE(text.find("\r\n-2 \r\n"), std::string::npos);  // Henry constant, code 2

    Projekt q = shell::test::startProjekt();
    // TestBankDienst gives the loader the services it uses to read the test bank again.
    const auto e = LoadProject(q, pfad, false, bank.dienste);
    ASSERT_TRUE(e.ok) << e.fehler;
    EXPECT_TRUE(e.allFound());
    erwarteGleicheDateiwerte(p, q);
    EXPECT_EQ(q.bankliste.BankTyp, 7);
    EXPECT_TRUE(q.status.BankGeladen);
    EXPECT_EQ(q.bankliste.BankDateiZ07, p.bankliste.BankDateiZ07);
    // Five, the number of entries in the bank file, although the project uses four.
    EXPECT_EQ(q.bankliste.BankAnzahl, 5);
}

TEST_F(ProjektDateiTest, BankImProgrammordnerWirdOhneOrdnerGespeichert) {
    ScriptedUi ui;
    UiTausch tausch(ui);
    shell::test::TestBankDienst bank;
    Projekt p = bankProjekt();
    // The same bank copied into the program folder itself, as a type-6 bank.
    fs::copy_file(ordner / "banken" / "Meine.Z07", ordner / "Stoffe.Z06");
    p.bankliste.BankTyp = 6;
    p.bankliste.BankDateiZ06 = (ordner / "Stoffe.Z06").generic_string();
    // A bank in the program folder is entered by its file name alone.
    EXPECT_EQ(ProjektBankEintrag(p.bankliste), "Stoffe.Z06");
    // The session file name makes ProjektSchreiben ask no comment.
    const auto pfad = (ordner / "VestralLastSession.PJ6").string();
    ASSERT_TRUE(ProjektSchreiben(p, pfad).ok);
    EXPECT_TRUE(ui.von("eingabe").empty());  // the last session asks for no comment
    EXPECT_EQ(p.bankliste.BankDateiZ06, (ordner / "Stoffe.Z06").generic_string());
    Projekt q = shell::test::startProjekt();
    ASSERT_TRUE(LoadProject(q, pfad, false, bank.dienste).ok);
    EXPECT_EQ(q.bankliste.BankTyp, 6);
    // The loader rebuilds the full path in the program folder from the bare name.
    EXPECT_EQ(fs::path(q.bankliste.BankDateiZ06), ordner / "Stoffe.Z06");
}

TEST_F(ProjektDateiTest, LeserNimmtBeideTrennerUndAlteForm) {
    ScriptedUi ui;
    UiTausch tausch(ui);
    shell::test::TestBankDienst bank;
    // the old form: backslashes, and a bare name in lower case for a bank in the program folder
    std::string mitBackslash = (ordner / "banken" / "Meine.Z07").generic_string();
    // Turns the generic path into one with backslashes only.
    for (char& c : mitBackslash)
        if (c == '/') c = '\\';
    schreiben(ordner / "alt.PJ6", bankProjektText(mitBackslash));
    // a backslash path is read as a path on this system only when its folder exists
    Projekt q = shell::test::startProjekt();
    // The folder of the backslash path exists here, so the load succeeds.
    EXPECT_TRUE(LoadProject(q, (ordner / "alt.PJ6").string(), false, bank.dienste).ok);

    // The bank copied into the program folder in upper case, while the file names it in lower
    // case, so the reader must match the name regardless of letter case.
    fs::copy_file(ordner / "banken" / "Meine.Z07", ordner / "MEINE.Z07");
    schreiben(ordner / "bare.PJ6", bankProjektText("meine.z07"));
    Projekt r = shell::test::startProjekt();
    ASSERT_TRUE(LoadProject(r, (ordner / "bare.PJ6").string(), false, bank.dienste).ok);
    EXPECT_EQ(fs::path(r.bankliste.BankDateiZ07).filename(), "MEINE.Z07");  // real letter case kept
}

TEST_F(ProjektDateiTest, Randfaelle) {
    ScriptedUi ui;
    UiTausch tausch(ui);
    Projekt p = kleinesProjektOhneBank();
    // Zeros for the surroundings, which the loader replaces with 298.15 K and 101.325 kPa.
    p.optionen.TUmgebung = 0;
    p.optionen.pUmgebung = 0;
    // Turned off to show the loader forces it on for a project without bank.
    p.optionen.ManuellK = false;
    std::string text = ProjektDateiText(p, "01.01.2026");
    // presence marks 0: items 28 and 32 are absent
    auto ersetze = [&](const std::string& von, const std::string& nach) {
        const auto pos = text.find(von);
        ASSERT_NE(pos, std::string::npos) << von;
        text.replace(pos, von.size(), nach);
    };
    // The mark of item 27 becomes 0 and the two molar volumes of item 28 go: "2,1", ".1", ".25"
    // turns into "2,0".
    ersetze("\r\n2,1\r\n.1\r\n.25\r\n", "\r\n2,0\r\n");
    // The mark "1" becomes "0" and both " 0 " lines of item 32 go, so the file reads "0", "0", "0"
    // before "1,1,1".
    ersetze("\r\n1\r\n 0 \r\n 0 \r\n0\r\n0\r\n1,1,1", "\r\n0\r\n0\r\n0\r\n1,1,1");
    schreiben(ordner / "rand.PJ6", text);

    Projekt q = shell::test::startProjekt();
    // Options the file does not hold are preset to values other than the start project's, so the
    // checks below can see that the load kept them.
    q.modelle.Normierung = Normierungsart::Konventionell;
    q.modelle.GMinMethode = GMinVerfahren::Naphtali;
    q.optionen.Trennzeichen = ",";
    q.optionen.PunkteProKurve = 50;
    q.umgebung.ProjektKommentar = "vorher";
    const auto e = LoadProject(q, (ordner / "rand.PJ6").string(), false, Dienste{});
    ASSERT_TRUE(e.ok) << e.fehler;
    // An absent item 28 leaves the molar volume at 0.
    EXPECT_EQ(q.komponenten.Stoffe.at(1).MolvolumenL, 0.0);
    EXPECT_DOUBLE_EQ(q.optionen.TUmgebung, 298.15);
    EXPECT_DOUBLE_EQ(q.optionen.pUmgebung, 101.325);
    EXPECT_TRUE(q.optionen.ManuellK);  // always for a project without bank
    // Read after the shortened items, so this shows the reader kept its place in the file.
    EXPECT_EQ(q.modelle.WWParameter(1, 2, 1), -20.25f);
    // options the file does not hold stay, and the comment is not read
    EXPECT_EQ(q.modelle.Normierung, Normierungsart::Konventionell);
    EXPECT_EQ(q.modelle.GMinMethode, GMinVerfahren::Naphtali);
    EXPECT_EQ(q.optionen.Trennzeichen, ",");
    EXPECT_EQ(q.optionen.PunkteProKurve, 50);
    EXPECT_EQ(q.umgebung.ProjektKommentar, "vorher");
}

TEST_F(ProjektDateiTest, ModifiedUnifacOhneZustandsgleichungEndetNachItem37) {
    Projekt p = kleinesProjektOhneBank();
    p.modelle.GEModell = Aktivitaetsmodell::ModifiedUnifac;
    const std::string text = ProjektDateiText(p, "01.01.2026");
    // Neither Modified UNIFAC nor vapour model 0 takes interaction parameters, so the file ends
    // with the line of item 37.
    EXPECT_TRUE(text.ends_with("298.15,101.325,2\r\n-1,0,0\r\n"));
}

// A pasted comment or name with line breaks: every text still takes its one line, so the file
// keeps its item count and loads again.
TEST_F(ProjektDateiTest, ZeilenumbruchImTextBleibtEineZeile) {
    ScriptedUi ui;
    UiTausch tausch(ui);
    // The scripted comment holds a CR LF pair, the name below a single LF.
    ui.eingaben = {QStringLiteral("Messreihe 3\r\nzweite Zeile")};
    Projekt p = kleinesProjektOhneBank();
    p.komponenten.Stoffe.at(1).Komponente.Name = FesterText("n-Butan\nrein", kNameLaenge);
    const auto pfad = (ordner / "umbruch.PJ6").string();
    ASSERT_TRUE(ProjektSchreiben(p, pfad).ok);

    std::istringstream datei(inhaltVon(pfad));
    std::vector<std::string> z;
    for (std::string s; std::getline(datei, s);) z.push_back(s);
    // golden file: the same line count, the comment and the first substance name on one line each
    std::istringstream soll(goldeneDatei());
    std::size_t sollZeilen = 0;
    for (std::string s; std::getline(soll, s);) ++sollZeilen;
    ASSERT_EQ(z.size(), sollZeilen);
    // Each break character becomes a space, so CR LF gives two: "Messreihe 3  zweite Zeile". The
    // CR stays in z because getline splits at LF only.
    EXPECT_EQ(z[1], "Messreihe 3  zweite Zeile\r");
    // "n-Butan rein" has 12 characters, padded with 95 spaces to the 107 of the name field.
    EXPECT_EQ(z[6], "\"n-Butan rein" + std::string(95, ' ') + "\"\r");
    // The molar mass follows on the next line, so the name took just one line.
    EXPECT_EQ(z[7], "58.12\r");

    Projekt q = shell::test::startProjekt();
    const auto e = LoadProject(q, pfad, false, Dienste{});
    ASSERT_TRUE(e.ok) << e.fehler;
    EXPECT_EQ(e.kommentar, "Messreihe 3  zweite Zeile");
    EXPECT_EQ(q.komponenten.Stoffe.at(1).Komponente.Name, FesterText("n-Butan rein", kNameLaenge));
    EXPECT_EQ(q.komponenten.Stoffe.at(2).Komponente.Name, p.komponenten.Stoffe.at(2).Komponente.Name);
}

TEST_F(ProjektDateiTest, SitzungsdateiJederSchreibweise) {
    EXPECT_TRUE(IstSitzungsDatei("/a/VestralLastSession.PJ6"));
    EXPECT_TRUE(IstSitzungsDatei("C:\\x\\VESTRALLASTSESSION.pj6"));
    EXPECT_TRUE(IstSitzungsDatei("VestralLastSession.PJ6"));
    // the last 22 characters decide, as the file name "VESTRALLASTSESSION.PJ6" has 22
    EXPECT_TRUE(IstSitzungsDatei("/a/MyVestralLastSession.PJ6"));
    EXPECT_FALSE(IstSitzungsDatei("/a/VestralLastSession.PJ6.bak"));
    // Its last 22 characters begin with the slash, which does not match.
    EXPECT_FALSE(IstSitzungsDatei("/a/estralLastSession.PJ6"));
    EXPECT_FALSE(IstSitzungsDatei("/a/projekt.PJ6"));
    EXPECT_FALSE(IstSitzungsDatei(""));

    ScriptedUi ui;
    UiTausch tausch(ui);
    Projekt p = kleinesProjektOhneBank();
    // A session name in lower-case extension also skips the question and keeps the comment.
    ASSERT_TRUE(ProjektSchreiben(p, (ordner / "MeineVestralLastSession.pj6").string()).ok);
    EXPECT_TRUE(ui.von("eingabe").empty());
    EXPECT_EQ(p.umgebung.ProjektKommentar, "Testprojekt");  // kept without a question
    // A null answer stands for the dialog being cancelled.
    ui.eingaben = {std::nullopt};
    ASSERT_TRUE(ProjektSchreiben(p, (ordner / "Sitzung.PJ6").string()).ok);
    EXPECT_EQ(ui.von("eingabe").size(), 1u);
    EXPECT_EQ(p.umgebung.ProjektKommentar, "");  // cancelled: no comment
}

// Files that the reader must refuse: message, project and file unchanged.
TEST_F(ProjektDateiTest, SchlechteEingabe) {
    shell::test::TestBankDienst bank;
    const std::string gut = goldeneDatei();
    // Replaces the first occurrence of `von`; a missing pattern is recorded as a failure and the
    // text comes back unchanged.
    auto geaendert = [&](const std::string& von, const std::string& nach) {
        std::string t = gut;
        const auto pos = t.find(von);
        EXPECT_NE(pos, std::string::npos) << von;
        if (pos != std::string::npos) t.replace(pos, von.size(), nach);
        return t;
    };
    // The bank text naming a bank file that does not exist.
    const std::string bankText = bankProjektText((ordner / "fehlt.Z07").generic_string());
    struct Fall {
        const char* name;
        std::string inhalt;
        const char* titel;
    };
    // N, M and R come right after the "-1 " line: "13 Stoffe" sets N to 13; "Reaktion 5 von 3"
    // sets M to 3, then the reaction index to 5; "Code außerhalb" sets the activity model from 1
    // to 3, next to unit 3 and vapour model 0.
    const std::vector<Fall> faelle = {
        {"13 Stoffe", geaendert("-1 \r\n 2 \r\n", "-1 \r\n 13 \r\n"), "Message from Sub LoadProject"},
        {"Reaktion 5 von 3", geaendert(" 1 \r\n 1 \r\n", " 3 \r\n 1 \r\n").replace(
                                 geaendert(" 1 \r\n 1 \r\n", " 3 \r\n 1 \r\n").find("\r\n 1 \r\n 1 \r\n 3 \r\n"),
                                 std::string("\r\n 1 \r\n 1 \r\n 3 \r\n").size(),
                                 "\r\n 5 \r\n 1 \r\n 3 \r\n"),
         "Message from Sub LoadProject"},
        {"abgeschnitten", gut.substr(0, gut.find(" 298.15")), "Message from Sub LoadProject"},
        {"Buchstaben in Zahl", geaendert(" 101.325\r\n", " 101.3x5\r\n"), "Message from Sub LoadProject"},
        {"Code außerhalb", geaendert("\r\n 1 \r\n 3 \r\n 0 \r\n", "\r\n 3 \r\n 3 \r\n 0 \r\n"),
         "Message from Sub LoadProject"},
        {"fehlende Bank", bankText, "Ausführung nicht möglich"},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.name);
        ScriptedUi ui;
        UiTausch tausch(ui);
        const fs::path pfad = ordner / "schlecht.PJ6";
        schreiben(pfad, f.inhalt);
        // The open project before the load, with no bank loaded, is captured as file text so the
        // test can show the refused load changed nothing.
        Projekt offen = kleinesProjektOhneBank();
        offen.status.BankGeladen = false;
        const std::string vorher = ProjektDateiText(offen, "x");
        const auto e = LoadProject(offen, pfad.string(), false, bank.dienste);
        EXPECT_FALSE(e.ok);
        EXPECT_EQ(ProjektDateiText(offen, "x"), vorher);
        EXPECT_EQ(offen.komponenten.AnzahlStoffe, 2);
        EXPECT_EQ(offen.komponenten.Stoffe.size(), 2);
        // The refused file on disk stays byte for byte the same.
        EXPECT_EQ(inhaltVon(pfad), f.inhalt);
        // Each refusal shows exactly one message, with the title given for its case.
        ASSERT_EQ(ui.meldungen().size(), 1u);
        EXPECT_EQ(ui.meldungen()[0].titel, QString::fromUtf8(f.titel));
    }
}

TEST_F(ProjektDateiTest, FehlendeBankBeiGeladenerBankGibtHinweisUndNutztAktive) {
    ScriptedUi ui;
    UiTausch tausch(ui);
    shell::test::TestBankDienst bank;
    Projekt p = bankProjekt();
    // A bare name that no file in the program folder has.
    schreiben(ordner / "weg.PJ6", bankProjektText("Weg.Z06"));
    // A copy of p, so the bank the file names is missing while p's bank is loaded.
    Projekt q = p;  // the same bank is loaded
    const auto e = LoadProject(q, (ordner / "weg.PJ6").string(), false, bank.dienste);
    ASSERT_TRUE(e.ok) << e.fehler;
    ASSERT_EQ(ui.meldungen().size(), 1u);
    EXPECT_EQ(ui.meldungen()[0].titel, QStringLiteral("Hinweis"));
    EXPECT_TRUE(ui.meldungen()[0].text.startsWith(QStringLiteral("Projekt-Datenbank Weg.Z06 nicht gefunden bzw. leer.")));
    EXPECT_EQ(q.bankliste.BankTyp, 7);  // the active bank stays in use
}

// A project without substances cannot be opened: the reader says so and names the line.
TEST_F(ProjektDateiTest, NullStoffeMitMeldung) {
    ScriptedUi ui;
    UiTausch tausch(ui);
    std::string t = goldeneDatei();
    // Replaces the 10 characters "-1 \r\n 2 \r\n" (5 bytes for each line) so that N reads 0.
    t.replace(t.find("-1 \r\n 2 \r\n"), 10, "-1 \r\n 0 \r\n");
    schreiben(ordner / "null.PJ6", t);
    Projekt q = kleinesProjektOhneBank();
    EXPECT_FALSE(LoadProject(q, (ordner / "null.PJ6").string(), false, Dienste{}).ok);
    ASSERT_EQ(ui.meldungen().size(), 1u);
    EXPECT_EQ(ui.meldungen()[0].titel, QStringLiteral("Message from Sub LoadProject"));
    EXPECT_TRUE(ui.meldungen()[0].text.endsWith(
        QStringLiteral("Zeile 4 (Anzahl Stoffe): der Wert 0 liegt außerhalb des zulässigen Bereichs")))
        << ui.meldungen()[0].text.toStdString();
}

TEST_F(ProjektDateiTest, CasNichtInBank) {
    ScriptedUi ui;
    UiTausch tausch(ui);
    shell::test::TestBankDienst bank;
    Projekt p = bankProjekt();
    // A well-formed number that the test bank does not hold.
    p.komponenten.Stoffe.at(3).Komponente.CAS = FesterText("50-00-0", kCasLaenge);
    // Written in Windows-1252, the encoding the reader expects.
    schreiben(ordner / "cas.PJ6", vestral::utf8ToCp1252(ProjektDateiText(p, "01.01.2026")));
    Projekt q = p;
    auto e = LoadProject(q, (ordner / "cas.PJ6").string(), false, bank.dienste);
    EXPECT_FALSE(e.ok);
    EXPECT_FALSE(e.allFound());
    // With the third argument false, LoadProject shows no message for a missing substance.
    EXPECT_TRUE(ui.meldungen().empty());  // the main window words this case
    // With the third argument true, it reports the missing substance itself.
    e = LoadProject(q, (ordner / "cas.PJ6").string(), true, bank.dienste);
    EXPECT_FALSE(e.allFound());
    ASSERT_EQ(ui.meldungen().size(), 1u);
    EXPECT_EQ(ui.meldungen()[0].text, QStringLiteral("Datenbank Meine.Z07 enthält nicht alle Stoffe"));
    EXPECT_EQ(q.bankliste.BankDateiZ07, p.bankliste.BankDateiZ07);  // the project keeps its full bank path
}

// A registry number of seven digits before its first dash (twelve characters, as the registry
// issues them) is written whole and found in the bank again; the shorter ones keep their line of
// eleven characters.
TEST_F(ProjektDateiTest, ZwoelfstelligeCasNummerBleibtGanz) {
    ScriptedUi ui;
    UiTausch tausch(ui);
    shell::test::TestBankDienst bank;
    Projekt p = bankProjekt();
    // The bank rewritten with a twelve-character number as its second entry, then read again so
    // the project's bank list holds it.
    shell::test::bankDateiSchreiben(ordner / "banken" / "Meine.Z07",
                                    {{"74-82-8", "Methan"}, {"1190307-88-0", "Neustoff"}, {"630-08-0", "Kohlenmonoxid"},
                                     {"124-38-9", "Kohlendioxid"}, {"1333-74-0", "Wasserstoff"}});
    p.komponenten.Stoffe.at(2).Komponente.CAS = FesterText("1190307-88-0", kCasLaenge);
    shell::test::testBankLesen(p.bankliste, p.umgebung, p.bankliste.BankDateiZ07, 7);
    const std::string text = ProjektDateiText(p, "01.01.2026");
    // Shorter numbers are padded to 11 characters ("74-82-8" plus 4 spaces, "630-08-0" plus 3);
    // the twelve-character one fills its line unpadded.
    EXPECT_NE(text.find("\r\n74-82-8    \r\n1190307-88-0\r\n630-08-0   \r\n"), std::string::npos) << text;
    schreiben(ordner / "cas12.PJ6", vestral::utf8ToCp1252(text));
    Projekt q = shell::test::startProjekt();
    const auto e = LoadProject(q, (ordner / "cas12.PJ6").string(), false, bank.dienste);
    ASSERT_TRUE(e.ok) << e.fehler;
    EXPECT_TRUE(e.allFound());
    EXPECT_EQ(q.komponenten.Stoffe.at(2).BankSatzNr, 2);

    // not in the bank: a well-formed number of seven digits is a missing substance, named by the
    // main window; one of eight digits, or with a wrong check digit, is no registry number
    for (const auto& [cas, gueltig] : {std::pair{"7440-37-1", true}, std::pair{"1190307-88-0", true},
                                       std::pair{"11903070-88-0", false}, std::pair{"1190307-88-1", false}}) {
        SCOPED_TRACE(cas);
        std::string datei = ProjektDateiText(bankProjekt(), "01.01.2026");
        const auto stelle = datei.find("\r\n630-08-0   \r\n");
        ASSERT_NE(stelle, std::string::npos);
        // Overwrites the 11-character field of substance 3, right after the CR LF that `stelle`
        // points to.
        datei.replace(stelle + 2, 11, cas);
        schreiben(ordner / "fehlt.PJ6", vestral::utf8ToCp1252(datei));
        Projekt r = shell::test::startProjekt();
        const auto f = LoadProject(r, (ordner / "fehlt.PJ6").string(), false, bank.dienste);
        EXPECT_FALSE(f.ok);
        // A well-formed number missing from the bank gives no "kein gültiger Wert" and allFound()
        // false; a malformed one is refused as an invalid value, so allFound() stays true.
        EXPECT_EQ(f.fehler.find("kein gültiger Wert") == std::string::npos, gueltig) << f.fehler;
        EXPECT_EQ(f.allFound(), !gueltig);
    }
}

TEST_F(ProjektDateiTest, UnbeschreibbaresZielLaesstAlteDatei) {
    ScriptedUi ui;
    UiTausch tausch(ui);
    Projekt p = kleinesProjektOhneBank();
    // the target folder does not exist: nothing can be created there
    const auto e1 = ProjektSchreiben(p, (ordner / "gibtsnicht" / "a.PJ6").string());
    EXPECT_FALSE(e1.ok);
    ASSERT_EQ(ui.meldungen().size(), 1u);
    EXPECT_EQ(ui.meldungen()[0].titel, QStringLiteral("Ausführung nicht möglich"));
    // an existing target that cannot be replaced (a folder of that name) stays as it was
    fs::create_directories(ordner / "ziel.PJ6");
    schreiben(ordner / "ziel.PJ6" / "inhalt", "alt");
    const auto e2 = ProjektSchreiben(p, (ordner / "ziel.PJ6").string());
    EXPECT_FALSE(e2.ok);
    EXPECT_EQ(inhaltVon(ordner / "ziel.PJ6" / "inhalt"), "alt");
    // Each failed write adds one message.
    EXPECT_EQ(ui.meldungen().size(), 2u);
}

TEST_F(ProjektDateiTest, KopfVorschauAendertNichts) {
    ScriptedUi ui;
    UiTausch tausch(ui);
    shell::test::TestBankDienst bank;
    Projekt p = bankProjekt();
    ui.eingaben = {QStringLiteral("Dampfreformierung")};
    const auto pfad = (ordner / "vorschau.PJ6").string();
    ASSERT_TRUE(ProjektSchreiben(p, pfad).ok);
    Projekt offen = kleinesProjektOhneBank();
    const std::string vorher = ProjektDateiText(offen, "x");
    const auto kommentar = offen.umgebung.ProjektKommentar;
    // The preview gets the open project's status and bank list but must change neither them nor
    // the comment.
    const ProjektKopf k = ProjektKopfLesen(offen.status, offen.bankliste, pfad, bank.dienste.bank);
    ASSERT_TRUE(k.ok);
    EXPECT_EQ(ProjektDateiText(offen, "x"), vorher);
    EXPECT_EQ(offen.umgebung.ProjektKommentar, kommentar);
    EXPECT_EQ(k.comment, "Dampfreformierung");
    EXPECT_EQ(k.reactions, 2);
    EXPECT_EQ(k.activeReactions, 1);
    EXPECT_TRUE(k.projectBankReadable);
    EXPECT_TRUE(k.allPresent);
    EXPECT_EQ(k.bankFile, (ordner / "banken" / "Meine.Z07").generic_string());
    EXPECT_EQ(k.substanceList.substr(0, 8), "Methan  ");
    // Each of the four substances takes its 107-character name field plus CR LF, 109 characters in
    // all.
    EXPECT_EQ(k.substanceList.size(), 4u * (107 + 2));

    const ProjektKopf ohne =
        ProjektKopfLesen(p.status, p.bankliste, (ordner / "nichtda.PJ6").string(), bank.dienste.bank);
    // A missing file gives no header and one "FEHLER" message.
    EXPECT_FALSE(ohne.ok);
    ASSERT_EQ(ui.meldungen().size(), 1u);
    EXPECT_EQ(ui.meldungen()[0].titel, QStringLiteral("FEHLER"));

    const auto pfad2 = (ordner / "ohne.PJ6").string();
    schreiben(pfad2, goldeneDatei());
    const ProjektKopf k2 = ProjektKopfLesen(p.status, p.bankliste, pfad2, bank.dienste.bank);
    ASSERT_TRUE(k2.ok);
    // Without bank each entry shows the padded name followed by the molar mass.
    EXPECT_EQ(k2.substanceList, "n-Butan" + std::string(100, ' ') + ", M =  58.12\r\nIsobutan" +
                                    std::string(99, ' ') + ", M =  58.12\r\n");
}

TEST_F(ProjektDateiTest, VorschauUndAbgelehnteDateiLesenDieAktiveBankWieder) {
    ScriptedUi ui;
    UiTausch tausch(ui);
    std::vector<std::string> gelesen;
    shell::test::TestBankDienst bank;
    // Records the name of every bank file read, in order, before reading it the usual way.
    bank.bank.lesen = [&gelesen](Bankliste& p, const Arbeitsumgebung& u, const std::string& pfad, int typ) {
        gelesen.push_back(fs::path(pfad).filename().string());
        return shell::test::testBankLesen(p, u, pfad, typ);
    };
    Projekt aktiv = bankProjekt();  // Meine.Z07 is the active bank
    shell::test::bankDateiSchreiben(ordner / "Andere.Z06", {{"74-82-8", "Methan"}});
    Projekt anderes = bankProjekt();
    anderes.bankliste.BankTyp = 6;
    anderes.bankliste.BankDateiZ06 = (ordner / "Andere.Z06").generic_string();
    schreiben(ordner / "anderes.PJ6", ProjektDateiText(anderes, "01.01.2026"));

    const ProjektKopf k =
        ProjektKopfLesen(aktiv.status, aktiv.bankliste, (ordner / "anderes.PJ6").string(), bank.dienste.bank);
    EXPECT_TRUE(k.ok);
    EXPECT_FALSE(k.allPresent);  // Andere.Z06 lacks three of the four substances
    // The preview reads the project's bank, then the active bank again, so the active one is what
    // stays loaded.
    EXPECT_EQ(gelesen, (std::vector<std::string>{"Andere.Z06", "Meine.Z07"}));

    gelesen.clear();
    Projekt offen = aktiv;
    const auto e = LoadProject(offen, (ordner / "anderes.PJ6").string(), false, bank.dienste);
    EXPECT_FALSE(e.allFound());
    EXPECT_EQ(gelesen, (std::vector<std::string>{"Andere.Z06", "Meine.Z07"}));
    // After the refused load the active bank, type 7 with its five entries, is back in place.
    EXPECT_EQ(offen.bankliste.BankTyp, 7);
    EXPECT_EQ(offen.bankliste.BankAnzahl, 5);
}

TEST_F(ProjektDateiTest, DeutscheNamenInWindows1252) {
    ScriptedUi ui;
    UiTausch tausch(ui);
    Projekt p = kleinesProjektOhneBank();
    p.komponenten.Stoffe.at(1).Komponente.Name = FesterText("Äthylalkohol (Ölfrei, süß)", kNameLaenge);
    p.umgebung.ProjektKommentar = "Größe";
    ui.eingaben = {QStringLiteral("Größe")};
    const auto pfad = (ordner / "umlaut.PJ6").string();
    ASSERT_TRUE(ProjektSchreiben(p, pfad).ok);
    const std::string roh = inhaltVon(pfad);
    // ö and ß take one byte each, 0xF6 and 0xDF; the literal is split so that "e" is not read as a
    // further hex digit of \xDF.
    EXPECT_NE(roh.find("\r\nGr\xF6\xDF" "e\r\n"), std::string::npos);  // one byte per letter
    EXPECT_NE(roh.find("\"\xC4thylalkohol (\xD6lfrei, s\xFC\xDF)"), std::string::npos);
    Projekt q = shell::test::startProjekt();
    ASSERT_TRUE(LoadProject(q, pfad, false, Dienste{}).ok);
    EXPECT_EQ(q.komponenten.Stoffe.at(1).Komponente.Name, p.komponenten.Stoffe.at(1).Komponente.Name);
    // A project without bank needs no bank service for the preview.
    EXPECT_EQ(ProjektKopfLesen(q.status, q.bankliste, pfad, nullptr).comment, "Größe");
}

TEST_F(ProjektDateiTest, OeffnenBefehl) {
    ScriptedUi ui;
    UiTausch tausch(ui);
    const auto pfad = ordner / "golden.PJ6";
    schreiben(pfad, goldeneDatei());
    Sitzung s;
    s.projekt = shell::test::startProjekt();
    Projekt& p = s.projekt;
    Dienste d;
    // cancelled
    auto e = ProjektOeffnen(s, d);
    EXPECT_TRUE(e.cancelled);
    EXPECT_FALSE(e.ok);
    ASSERT_EQ(ui.von("oeffnen").size(), 1u);
    EXPECT_EQ(ui.von("oeffnen")[0].titel, QStringLiteral("Öffnen einer Projektdatei (*.PJ6)"));
    // The chooser starts in the program folder.
    EXPECT_EQ(ui.von("oeffnen")[0].datei.ordner, QString::fromStdString(ProgrammVerzeichnis()));
    // chosen: without a preview dialog the file's comment comes with the project
    p.umgebung.ProjektKommentar = "alter Kommentar";
    ui.dateien = {QString::fromStdString(pfad.string())};
    e = ProjektOeffnen(s, d);
    EXPECT_TRUE(e.ok);
    EXPECT_EQ(p.umgebung.ProjektKommentar, "Testprojekt");
    EXPECT_FALSE(e.cancelled);
    EXPECT_EQ(p.umgebung.ProjektPfad, pfad.generic_string());
    EXPECT_EQ(p.umgebung.ProjektVerzeichnis, ordner.generic_string());
    ASSERT_EQ(ui.meldungen().size(), 1u);  // the note on a project without bank
    EXPECT_EQ(ui.meldungen()[0].titel, QStringLiteral("Hinweis"));
    EXPECT_TRUE(ui.meldungen()[0].text.endsWith(QStringLiteral("im Fenster \"Ergebnis-Liste\" sind nicht verwendbar!")));
    // a registered open dialog is used instead of the plain chooser
    std::string gefragt;
    // The dialog is given the current project path as default and the file pattern; returning
    // nothing cancels.
    d.DateiDialog = [&](const std::string& vorgabe, const std::string&, const std::string& muster,
                        const std::string&) -> std::optional<DateiWahl> {
        gefragt = vorgabe + "|" + muster;
        return std::nullopt;
    };
    e = ProjektOeffnen(s, d);
    EXPECT_TRUE(e.cancelled);
    EXPECT_EQ(gefragt, pfad.generic_string() + "|*.PJ6");
    // the preview dialog hands over the comment, perhaps edited; loading keeps it
    d.DateiDialog = [&](const std::string&, const std::string&, const std::string&,
                        const std::string&) -> std::optional<DateiWahl> {
        // The dialog returns the path together with an edited comment.
        return DateiWahl{pfad.string(), "bearbeitet", false};
    };
    e = ProjektOeffnen(s, d);
    EXPECT_TRUE(e.ok);
    EXPECT_EQ(p.umgebung.ProjektKommentar, "bearbeitet");
}

// Decimal comma of the user's locale: files come out identical.
struct KommaPunkt : std::numpunct<char> {
    // A numpunct facet with a decimal comma, a dot as thousands separator and groups of three
    // digits, so any locale-dependent number formatting in the writer would show in the text.
    char do_decimal_point() const override { return ','; }
    char do_thousands_sep() const override { return '.'; }
    std::string do_grouping() const override { return "\3"; }
};

TEST_F(ProjektDateiTest, DeutschesGebietsschema) {
    shell::test::TestBankDienst bank;
    const Projekt p = kleinesProjektOhneBank();
    const Projekt b = bankProjekt();
    // Reference texts, made before any locale is changed.
    const std::string ohneC = ProjektDateiText(p, "x");
    const std::string mitC = ProjektDateiText(b, "x");

    // std::locale::global returns the locale in force before, which is kept to restore it.
    const std::locale alt = std::locale::global(std::locale(std::locale::classic(), new KommaPunkt));
    // a German C locale too, built on the fly when the system has none installed
    std::string cAlt = std::setlocale(LC_ALL, nullptr);
    bool cDeutsch = std::setlocale(LC_ALL, "de_DE.UTF-8") != nullptr;
    if (!cDeutsch) {
        const fs::path loc = ordner / "locale";
        fs::create_directories(loc);
        // Builds the locale into the fixture folder; LOCPATH tells the C library to look there.
        const std::string cmd = "localedef -i de_DE -f UTF-8 " + (loc / "de_DE.UTF-8").string() + " >/dev/null 2>&1";
        if (std::system(cmd.c_str()) == 0) {
            ::setenv("LOCPATH", loc.c_str(), 1);
            cDeutsch = std::setlocale(LC_ALL, "de_DE.UTF-8") != nullptr;
        }
    }
    char probe[32];
    // A probe formatted under the German C locale, to show it was really in force.
    std::snprintf(probe, sizeof probe, "%.2f", 0.75);
    const std::string ohneDe = ProjektDateiText(p, "x");
    const std::string mitDe = ProjektDateiText(b, "x");
    // Both locales and LOCPATH are restored before any check, so a failing check leaves no German
    // locale behind for later tests.
    std::setlocale(LC_ALL, cAlt.c_str());
    ::unsetenv("LOCPATH");
    std::locale::global(alt);

    // The probe is checked only where a German C locale could be set or built.
    if (cDeutsch) {
        EXPECT_STREQ(probe, "0,75");  // the locale is really in force
    }
    EXPECT_EQ(ohneDe, ohneC);
    EXPECT_EQ(mitDe, mitC);
}

}  // namespace
