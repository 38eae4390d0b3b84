/*
 * Tests that storing the recorded log with ProtokollAblegen returns the message text on failure,
 * keeps the recorded rows, and takes the first free daily name on success. Each test records one
 * row with ProtokollZeileAufnehmen before calling ProtokollAblegen, which returns std::nullopt
 * once the file is written. The fixture's `ordner` is the program folder, and a test steers the
 * outcome by pointing the program folder elsewhere with ProgrammVerzeichnisFestlegen or by filling
 * `ordner` with taken names.
 */
#include "runs/Protokolldatei.hpp"
#include "Laufprojekt.hpp"
#include "ProgrammOrdnerFixture.hpp"

#include "shell/Routinen.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace vestral::runs {
namespace {

namespace fs = std::filesystem;

// A fresh program folder per test; the current folder is left where no test removes it.
class Protokollablage : public shell::test::ProgrammOrdnerTest {
protected:
    void TearDown() override {
        fs::current_path(fs::temp_directory_path());
        ProgrammOrdnerTest::TearDown();
    }
};

// One substance and one reaction with a molar mass of 2 and ';' as the separator, the smallest
// project whose row can be recorded.
test::Laufprojekt einStoff() {
    test::Laufprojekt p;
    test::dimensionieren(p, 1, 1, 1);
    p.komponenten.Stoffe.at(1).Komponente.Molmasse = 2.0f;
    p.optionen.Trennzeichen = ";";
    return p;
}

TEST_F(Protokollablage, FehlenderOrdnerGibtDenMeldungstextUndBehaeltDieZeilen) {
    shell::ProgrammVerzeichnisFestlegen((ordner / "weg").string());  // a folder that does not exist
    test::Laufprojekt p = einStoff();
    // A fixed name, so no name search takes place and the message can be checked with a known file
    // name and path.
    p.laeufe.Aufzeichnung.ProtokollPfad = "26121201.CSV";
    ProtokollZeileAufnehmen(p.komponenten, p.reaktionen, p.bedingungen, p.laeufe);

    const auto fehler = ProtokollAblegen(p, p.laeufe.Aufzeichnung);
    ASSERT_TRUE(fehler.has_value());
    const std::string ziel = (ordner / "weg" / "26121201.CSV").string();
    // The message is four parts joined by CR LF: the heading, the file name, the reason with the
    // full target path, and the note that the rows remain.
    EXPECT_EQ(*fehler, "Das Ergebnis-Protokoll konnte nicht geschrieben werden:\r\n26121201.CSV\r\n"
                       "Die Datei \"" + ziel + "\" konnte nicht geschrieben werden: der Ordner ist nicht vorhanden\r\n"
                       "Die aufgezeichneten Zeilen bleiben erhalten.");
    // After the failure the log stays open with its one row, so a later call can still write it.
    EXPECT_TRUE(p.laeufe.Aufzeichnung.ProtokollOffen);
    EXPECT_EQ(p.laeufe.Aufzeichnung.ProtokollZeilen, 1);
    EXPECT_STREQ(kProtokollFehlerTitel, "Ausführung nicht möglich");
}

TEST_F(Protokollablage, OhneFreienNamenStehtDerProgrammordnerImText) {
    const Datum heute = heutigesDatum();
    // Every counter from 1 to 99 is taken for today's date, so no name is free.
    for (int z = 1; z <= 99; ++z) std::ofstream(ordner / ProtokollName(heute, z)) << "x";
    test::Laufprojekt p = einStoff();
    ProtokollZeileAufnehmen(p.komponenten, p.reaktionen, p.bedingungen, p.laeufe);

    const auto fehler = ProtokollAblegen(p, p.laeufe.Aufzeichnung);
    ASSERT_TRUE(fehler.has_value());
    // With no free name the program folder stands in the message where the file name would be.
    EXPECT_EQ(*fehler, "Das Ergebnis-Protokoll konnte nicht geschrieben werden:\r\n" + shell::ProgrammVerzeichnis() +
                           "\r\nkein freier Dateiname für heute\r\nDie aufgezeichneten Zeilen bleiben erhalten.");
    // A size of one byte shows that the placeholder "x" of the last taken name was not replaced.
    EXPECT_EQ(fs::file_size(ordner / ProtokollName(heute, 99)), 1u) << "no taken name is overwritten";
}

TEST_F(Protokollablage, GeschriebeneDateiNimmtDenErstenFreienNamen) {
    const Datum heute = heutigesDatum();
    // Counter 1 is taken, so the first free name has counter 2.
    std::ofstream(ordner / ProtokollName(heute, 1)) << "x";
    test::Laufprojekt p = einStoff();
    ProtokollZeileAufnehmen(p.komponenten, p.reaktionen, p.bedingungen, p.laeufe);

    EXPECT_EQ(ProtokollAblegen(p, p.laeufe.Aufzeichnung), std::nullopt);
    // On success the chosen name is written back into ProtokollPfad.
    EXPECT_EQ(p.laeufe.Aufzeichnung.ProtokollPfad, ProtokollName(heute, 2));
    // Binary mode keeps the CR LF line ends; rfind with position 0 checks that the text starts
    // with the heading.
    std::ifstream datei(ordner / ProtokollName(heute, 2), std::ios::binary);
    const std::string inhalt{std::istreambuf_iterator<char>(datei), {}};
    EXPECT_EQ(inhalt.rfind("VESTRAL - Reaction Equilibria\r\n", 0), 0u);
}

}  // namespace
}  // namespace vestral::runs
