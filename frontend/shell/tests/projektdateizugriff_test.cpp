// The project-file routines without any window: what they read, and the messages they hand back.

#include "ProgrammOrdnerFixture.hpp"
#include "shell/ProjektDateiZugriff.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

namespace fs = std::filesystem;
using namespace vestral::shell;
using namespace vestral::projekt;

namespace {

std::string zeilen(std::initializer_list<std::string> z) {
    std::string r;
    for (const auto& s : z) r += s + "\r\n";
    return r;
}

class ProjektDateiZugriffTest : public test::ProgrammOrdnerTest {
protected:
    std::string datei(const std::string& name, const std::string& inhalt) {
        const fs::path pfad = ordner / name;
        std::ofstream(pfad, std::ios::binary) << inhalt;
        return pfad.string();
    }
};

void erwarteMeldung(const Dateimeldung& m, Dateimeldung::Symbol symbol, const std::string& titel,
                    const std::string& text) {
    EXPECT_EQ(m.symbol, symbol);
    EXPECT_EQ(m.titel, titel);
    EXPECT_EQ(m.text, text);
}

}  // namespace

// One substance without bank: every value as the file states it, no message.
TEST_F(ProjektDateiZugriffTest, ProjektOhneBankWirdGelesen) {
    const std::string pfad = datei("Wasser.PJ6", zeilen({
        "07.03.2026", "Nur Wasser", "-1 ", " 1 ", " 0 ", " 0 ",  // head: without bank, N = 1
        "\"Wasser\"", "18.015", "\"H2O\"",                        // name, molar mass, formula
        "0", "0",                                                 // pure phases S and L
        "-1 ", " 0 ", "-1 ", " 0 ", " 350", " 200", " 0 ",        // checks, T, p, unit
        " 2",                                                     // start amount
        " 0 ", " 3 ", " 0 ", " 0 ", " 0 ", "2,1", ".1",           // models, molar volume
        "0", "1", " 0 ", "0", "0",                                // extents, vapour pressure, locks
        "1,1,1", "298.15,101.325,2", "-1,0,0"}));
    const ProjektGelesen g = ProjektDateiLesen(Projekt{}, pfad, false, nullptr);
    ASSERT_TRUE(g.ergebnis.ok) << g.ergebnis.fehler;
    ASSERT_TRUE(g.projekt.has_value());
    EXPECT_TRUE(g.meldungen.empty());
    EXPECT_EQ(g.ergebnis.kommentar, "Nur Wasser");
    const Projekt& p = *g.projekt;
    EXPECT_TRUE(p.status.OhneDatenbank);
    EXPECT_TRUE(p.optionen.ManuellK);
    EXPECT_EQ(p.komponenten.AnzahlStoffe, 1);
    EXPECT_EQ(RTrim(p.komponenten.Stoffe.at(1).Komponente.Name), "Wasser");
    EXPECT_EQ(p.komponenten.Stoffe.at(1).Komponente.Molmasse, 18.015f);
    EXPECT_EQ(p.bedingungen.TSystem, 350.0);
    EXPECT_EQ(p.bedingungen.pSystem, 200.0);
    EXPECT_EQ(p.komponenten.Stoffe.at(1).Anfangsmenge, 2.0);
    EXPECT_EQ(p.komponenten.Stoffe.at(1).MolvolumenL, 0.1);
    EXPECT_EQ(p.optionen.ExergieTabelle, 2);
}

// Each failure: nothing to take over and the message the window shows, word for word.
TEST_F(ProjektDateiZugriffTest, FehlerKommenAlsMeldungZurueck) {
    const std::string fehlt = (ordner / "fehlt.PJ6").string();
    ProjektGelesen g = ProjektDateiLesen(Projekt{}, fehlt, false, nullptr);
    EXPECT_FALSE(g.ergebnis.ok);
    EXPECT_FALSE(g.projekt.has_value());
    ASSERT_EQ(g.meldungen.size(), 1u);
    erwarteMeldung(g.meldungen[0], Dateimeldung::Symbol::Keins, "Message from Sub LoadProject",
                   "Datei " + fehlt + " nicht gefunden oder nicht lesbar");

    // line 4 holds the number of substances
    const std::string kaputt = datei("kaputt.PJ6", zeilen({"07.03.2026", "", "0 ", "x"}));
    g = ProjektDateiLesen(Projekt{}, kaputt, false, nullptr);
    EXPECT_FALSE(g.projekt.has_value());
    ASSERT_EQ(g.meldungen.size(), 1u);
    erwarteMeldung(g.meldungen[0], Dateimeldung::Symbol::Keins, "Message from Sub LoadProject",
                   "Fehler in der Projektdatei " + kaputt + ":\r\nZeile 4 (Anzahl Stoffe): \"x\" ist kein gültiger Wert");

    // the project's bank is missing and no bank is open
    const std::string ohneBank =
        datei("ohneBank.PJ6", zeilen({"07.03.2026", "", "0 ", " 1 ", " 0 ", " 0 ", "H2O Wasser", "FEHLT.Z07"}));
    g = ProjektDateiLesen(Projekt{}, ohneBank, false, nullptr);
    EXPECT_FALSE(g.projekt.has_value());
    ASSERT_EQ(g.meldungen.size(), 1u);
    erwarteMeldung(g.meldungen[0], Dateimeldung::Symbol::Fehler, "Ausführung nicht möglich",
                   "Projekt-Datenbank FEHLT.Z07 nicht gefunden");

    const ProjektKopf k = ProjektKopfAuslesen(Projektstatus{}, Bankliste{}, kaputt, nullptr);
    EXPECT_FALSE(k.ok);
    ASSERT_TRUE(k.meldung.has_value());
    erwarteMeldung(*k.meldung, Dateimeldung::Symbol::Fehler, "FEHLER", "fehlerhaftes Projektfile " + kaputt);
}

// Codes and counts no project can hold: each file is refused with the reader's message naming
// its line, and the open dialog's preview calls the file faulty where its head is at fault.
TEST_F(ProjektDateiZugriffTest, UnbrauchbareWerteWerdenMitIhrerZeileAbgewiesen) {
    // the project of ProjektOhneBankWirdGelesen, line by line
    const std::vector<std::string> gut = {
        "07.03.2026", "Nur Wasser", "-1 ", " 1 ", " 0 ", " 0 ", "\"Wasser\"", "18.015", "\"H2O\"", "0", "0",
        "-1 ", " 0 ", "-1 ", " 0 ", " 350", " 200", " 0 ", " 2", " 0 ", " 3 ", " 0 ", " 0 ", " 0 ", "2,1", ".1",
        "0", "1", " 0 ", "0", "0", "1,1,1", "298.15,101.325,2", "-1,0,0"};
    struct Fall {
        const char* name;
        std::size_t zeile;  // 1-based
        const char* text;
        const char* was;
        bool kopf;          // the preview refuses it too
    };
    const Fall faelle[] = {
        {"no substance", 4, " 0 ", "Anzahl Stoffe", true},
        {"rank-test code 99", 13, " 99 ", "Rangtest", false},
        {"rank-test code -1", 13, "-1 ", "Rangtest", false},
        {"input-unit code 99", 18, " 99 ", "Eingabeeinheit", false},
        {"input-unit code -1", 18, "-1 ", "Eingabeeinheit", false},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        std::vector<std::string> z = gut;
        z[f.zeile - 1] = f.text;
        std::string inhalt;
        for (const auto& l : z) inhalt += l + "\r\n";
        const std::string pfad = datei("Wert.PJ6", inhalt);
        const ProjektGelesen g = ProjektDateiLesen(Projekt{}, pfad, false, nullptr);
        EXPECT_FALSE(g.ergebnis.ok);
        EXPECT_FALSE(g.projekt.has_value());
        ASSERT_EQ(g.meldungen.size(), 1u);
        std::string wert = f.text;
        wert.erase(std::remove(wert.begin(), wert.end(), ' '), wert.end());
        erwarteMeldung(g.meldungen[0], Dateimeldung::Symbol::Keins, "Message from Sub LoadProject",
                       "Fehler in der Projektdatei " + pfad + ":\r\nZeile " + std::to_string(f.zeile) + " (" + f.was +
                           "): der Wert " + wert + " liegt außerhalb des zulässigen Bereichs");
        const ProjektKopf k = ProjektKopfAuslesen(Projektstatus{}, Bankliste{}, pfad, nullptr);
        EXPECT_EQ(k.ok, !f.kopf);
        EXPECT_EQ(k.meldung.has_value(), f.kopf);
        if (f.kopf) erwarteMeldung(*k.meldung, Dateimeldung::Symbol::Fehler, "FEHLER", "fehlerhaftes Projektfile " + pfad);
    }
    // the codes a project holds are read
    for (const auto& [zeile, text] : {std::pair{13, " 2 "}, {18, " 1 "}}) {
        std::vector<std::string> z = gut;
        z[static_cast<std::size_t>(zeile - 1)] = text;
        std::string inhalt;
        for (const auto& l : z) inhalt += l + "\r\n";
        const ProjektGelesen g = ProjektDateiLesen(Projekt{}, datei("Wert.PJ6", inhalt), false, nullptr);
        ASSERT_TRUE(g.ergebnis.ok) << g.ergebnis.fehler;
        EXPECT_EQ(zeile == 13 ? g.projekt->reaktionen.RangTest : g.projekt->bedingungen.EingabeEinheit, std::int16_t(std::stoi(text)));
    }
}

// A file that cannot be written names itself and the reason; a written one has no message.
TEST_F(ProjektDateiZugriffTest, SchreibfehlerKommtAlsMeldungZurueck) {
    Projekt p;
    const std::string ziel = (ordner / "kein" / "Ordner.PJ6").string();
    const SchreibErgebnis e = ProjektDateiSchreiben(p, ziel);
    EXPECT_FALSE(e.ok);
    ASSERT_FALSE(e.fehler.empty());
    ASSERT_TRUE(e.meldung.has_value());
    erwarteMeldung(*e.meldung, Dateimeldung::Symbol::Fehler, "Ausführung nicht möglich",
                   "Die Projektdatei " + ziel + " konnte nicht geschrieben werden.\r\n" + e.fehler +
                       "\r\n\r\nEine vorhandene Datei dieses Namens bleibt unverändert.");

    const SchreibErgebnis gut = ProjektDateiSchreiben(p, (ordner / "Leer.PJ6").string());
    EXPECT_TRUE(gut.ok);
    EXPECT_FALSE(gut.meldung.has_value());
}
