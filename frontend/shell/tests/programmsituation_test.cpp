// Text of the program-situation report.

#include "shell/Programmsituation.hpp"

#include "ProjektFixture.hpp"
#include "platform/ScriptedUi.hpp"
#include "shell/Dienste.hpp"
#include "shell/Routinen.hpp"
#include "shell/ShellFenster.hpp"

#include <gtest/gtest.h>

using namespace vestral::shell;
using namespace vestral::projekt;

namespace {

Projekt bankProjekt() {
    Projekt p = test::startProjekt(2, 2, 1);
    p.bankliste.BankTyp = 7;
    p.bankliste.BankDateiZ07 = "BEISPIEL.Z07";
    p.bankliste.BankAnzahl = 41;
    p.status.ProjektKomplett = true;
    p.umgebung.ProjektPfad = "/daten/Methanol.PJ6";
    p.komponenten.Stoffe.at(1).Komponente.Formel = FesterText("CO", kFormelLaenge);
    p.komponenten.Stoffe.at(1).Komponente.CAS = FesterText("630-08-0", kCasLaenge);
    p.komponenten.Stoffe.at(1).Komponente.Name = FesterText("  Kohlenmonoxid", kNameLaenge);
    p.komponenten.Stoffe.at(2).Komponente.Formel = FesterText("H2", kFormelLaenge);
    p.komponenten.Stoffe.at(2).Komponente.CAS = FesterText("1333-74-0", kCasLaenge);
    p.komponenten.Stoffe.at(2).Komponente.Name = FesterText("Wasserstoff", kNameLaenge);
    p.komponenten.Stoffe.at(1).BankSatzNr = 5;
    p.komponenten.Stoffe.at(2).BankSatzNr = 1;
    p.modelle.OUnifacDatei = "OUNIF1.PAR";
    p.modelle.ModUnifacDatei = "(not found)";
    p.modelle.UnifacBefund.OUnifacGruppenKomplett = true;
    p.modelle.UnifacBefund.OUnifacParameterKomplett = false;
    return p;
}

}  // namespace

TEST(Programmsituation, BankProject) {
    const Projekt p = bankProjekt();
    const Situation s = ProgrammsituationBilden(p, true);
    EXPECT_FALSE(s.fehler);
    EXPECT_EQ(s.titel, " gegenwärtige  Programmsituation ");
    const std::string& z = p.umgebung.Zeilenumbruch;
    EXPECT_EQ(s.text, "akt. Arbeitsverzeichnis von VESTRAL\r\n " + ProgrammVerzeichnis() + "\r\n\r\nDatenbank BEISPIEL.Z07" +
                          z + "mit 41 Stoffen geladen" + z + z + "Projekt ist komplett definiert" + z +
                          "(geladenes Projektfile: /daten/Methanol.PJ6)" + z + z + "2 Reaktionen (davon 1 Reaktionen aktiv)" +
                          z + "stöchiometrische Matrix leer oder fehlerhaft" + z + z + "Stoffe: " + z +
                          "    CO          630-08-0            Kohlenmonoxid (lfd. Nr. 5)" + z +
                          "    H2          1333-74-0           Wasserstoff (lfd. Nr. 1)" + z + z +
                          "Eingestellte Berechnungsmodelle: s. \"Modelle\"\r\n\r\nUNIFAC-Parameterfiles: \r\n"
                          "    Original UNIFAC-File:    OUNIF1.PAR\r\n"
                          "       für dieses Stoffgemisch nicht brauchbar:\r\n"
                          "       nicht für alle Gruppen-Kombinationen existieren\r\n"
                          "       Wechselwirkungsparameter\r\n"
                          "\r\n    Modified UNIFAC-File:    (not found)" +
                          z + z + "weitere Projekteinstellungen s. \"Optionen\"" + z);
}

TEST(Programmsituation, ProjectWithoutBankAndEarlyStates) {
    Projekt p = bankProjekt();
    p.status.OhneDatenbank = true;
    p.status.ProjektKomplett = false;
    p.reaktionen.AnzahlReaktionen = 1;
    p.reaktionen.AnzahlReaktionenAktiv = 1;
    p.modelle.UnifacBefund.OUnifacParameterKomplett = true;
    std::string t = ProgrammsituationBilden(p, false).text;
    EXPECT_NE(t.find("Projekt ohne Datenbank-Unterstützung;" + p.umgebung.Zeilenumbruch +
                     "Verwendung eigener Gleichgewichtskonstanten"),
              std::string::npos);
    EXPECT_NE(t.find("Projekt ist noch nicht komplett definiert"), std::string::npos);
    EXPECT_NE(t.find(p.umgebung.Zeilenumbruch + "1 Reaktion" + p.umgebung.Zeilenumbruch), std::string::npos);
    EXPECT_NE(t.find("    " + FesterText("  Kohlenmonoxid", kNameLaenge)), std::string::npos);
    EXPECT_EQ(t.find("Eingestellte Berechnungsmodelle"), std::string::npos);
    EXPECT_NE(t.find("OUNIF1.PAR  (anwendbar)\r\n"), std::string::npos);
    EXPECT_EQ(t.find("stöchiometrische Matrix"), std::string::npos);

    // no substances yet: ends there
    p.komponenten.AnzahlStoffe = 0;
    t = ProgrammsituationBilden(p, false).text;
    const std::string ende = "noch keine Stoffe gewählt";
    EXPECT_EQ(t.rfind(ende), t.size() - ende.size());

    // no bank loaded at all: a project without bank needs none, it gets its report
    p.bankliste.BankTyp = 7;
    p.bankliste.BankDateiZ07.clear();
    p.bankliste.BankDateiZ06 = "C:\\bank.z06";
    Situation s = ProgrammsituationBilden(p, false);
    EXPECT_FALSE(s.fehler);
    EXPECT_EQ(s.titel, " gegenwärtige  Programmsituation ");
    EXPECT_NE(s.text.find("Projekt ohne Datenbank-Unterstützung;" + p.umgebung.Zeilenumbruch +
                          "Verwendung eigener Gleichgewichtskonstanten"),
              std::string::npos);

    // a project on a bank, with a *.Z06 bank and kind 7: nothing but the refusal
    p.status.OhneDatenbank = false;
    s = ProgrammsituationBilden(p, false);
    EXPECT_TRUE(s.fehler);
    EXPECT_EQ(s.text, "erst Datenbank laden");
    EXPECT_EQ(s.titel, "Ausführung nicht möglich");
}

// The menu's handler: the matrix test runs only while the matrix window is open, the UNIFAC
// findings are refreshed before they are reported.
TEST(Programmsituation, ReportRunsTheMatrixTestAndRefreshesTheUnifacFindings) {
    struct Matrixfenster : StoechioFenster {
        bool offen = true;
        void zeigen(bool) override {}
        void entladen() override { offen = false; }
        bool geladen() const override { return offen; }
        void optionenGeaendert() override {}
    } matrix;
    vestral::platform::ScriptedUi ui;
    const vestral::platform::UiTausch tausch(ui);
    Projekt p = bankProjekt();
    Dienste d;
    d.fenster.frmStoechioMatrix = &matrix;
    struct Reaktionen : ReaktionsModul {
        Projekt& p;
        int tests = 0, pruefungen = 0;
        explicit Reaktionen(Projekt& projekt) : p(projekt) {}
        void ArbeitsMatrixBilden() override {}
        int Stoechio_Test() override { return ++tests; }
        void UnifacPruefen() override {
            ++pruefungen;
            p.modelle.UnifacBefund.OUnifacParameterKomplett = true;
        }
    } reaktionen(p);
    d.reaktion = &reaktionen;
    const int& tests = reaktionen.tests;
    const int& pruefungen = reaktionen.pruefungen;

    ProgrammsituationMelden(p, d);
    matrix.offen = false;
    ProgrammsituationMelden(p, d);
    d = Dienste{};

    EXPECT_EQ(tests, 1);
    EXPECT_EQ(pruefungen, 2);
    const auto m = ui.meldungen();
    ASSERT_EQ(m.size(), 2u);
    EXPECT_EQ(m[0].titel.toStdString(), " gegenwärtige  Programmsituation ");
    EXPECT_EQ(m[0].symbol, vestral::platform::Symbol::Information);
    EXPECT_TRUE(m[0].text.contains(QStringLiteral("stöchiometrische Matrix leer oder fehlerhaft")));
    EXPECT_TRUE(m[0].text.contains(QStringLiteral("OUNIF1.PAR  (anwendbar)\r\n")));
    EXPECT_FALSE(m[1].text.contains(QStringLiteral("stöchiometrische Matrix")));

    // without a bank only the refusal, and nothing is checked
    p.bankliste.BankDateiZ07.clear();
    ProgrammsituationMelden(p, d);
    ASSERT_EQ(ui.meldungen().size(), 3u);
    EXPECT_EQ(ui.meldungen()[2].text, QStringLiteral("erst Datenbank laden"));
    EXPECT_EQ(ui.meldungen()[2].symbol, vestral::platform::Symbol::Fehler);
    EXPECT_EQ(pruefungen, 2);
}
