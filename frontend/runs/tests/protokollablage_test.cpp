#include "runs/Protokolldatei.hpp"
#include "Laufprojekt.hpp"
#include "scratch_folder.hpp"

#include "shell/Routinen.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace vestral::runs {
namespace {

namespace fs = std::filesystem;

// The program folder set for one test and put back afterwards.
class Programmordner {
public:
    explicit Programmordner(const fs::path& ordner) : vorher_(shell::ProgrammVerzeichnis()) {
        shell::ProgrammVerzeichnisFestlegen(ordner.string());
    }
    ~Programmordner() {
        shell::ProgrammVerzeichnisFestlegen(vorher_);
        fs::current_path(fs::temp_directory_path());
    }

private:
    std::string vorher_;
};

test::Laufprojekt einStoff() {
    test::Laufprojekt p;
    test::dimensionieren(p, 1, 1, 1);
    p.Stoffe.at(1).Komponente.Molmasse = 2.0f;
    p.Trennzeichen = ";";
    return p;
}

TEST(Protokollablage, FehlenderOrdnerGibtDenMeldungstextUndBehaeltDieZeilen) {
    vestral::test::ScratchFolder o("vestral protokollablage");
    Programmordner programm(o / "weg");
    test::Laufprojekt p = einStoff();
    p.laeufe.Aufzeichnung.ProtokollPfad = "26121201.CSV";
    ProtokollZeileAufnehmen(p, p, p, p.laeufe);

    const auto fehler = ProtokollAblegen(p, p.laeufe.Aufzeichnung);
    ASSERT_TRUE(fehler.has_value());
    const std::string ziel = (o / "weg" / "26121201.CSV").string();
    EXPECT_EQ(*fehler, "Das Ergebnis-Protokoll konnte nicht geschrieben werden:\r\n26121201.CSV\r\n"
                       "Die Datei \"" + ziel + "\" konnte nicht geschrieben werden: der Ordner ist nicht vorhanden\r\n"
                       "Die aufgezeichneten Zeilen bleiben erhalten.");
    EXPECT_TRUE(p.laeufe.Aufzeichnung.ProtokollOffen);
    EXPECT_EQ(p.laeufe.Aufzeichnung.ProtokollZeilen, 1);
    EXPECT_STREQ(kProtokollFehlerTitel, "Ausführung nicht möglich");
}

TEST(Protokollablage, OhneFreienNamenStehtDerProgrammordnerImText) {
    vestral::test::ScratchFolder o("vestral protokollablage");
    Programmordner programm(o.path());
    const Datum heute = heutigesDatum();
    for (int z = 1; z <= 99; ++z) std::ofstream(o / ProtokollName(heute, z)) << "x";
    test::Laufprojekt p = einStoff();
    ProtokollZeileAufnehmen(p, p, p, p.laeufe);

    const auto fehler = ProtokollAblegen(p, p.laeufe.Aufzeichnung);
    ASSERT_TRUE(fehler.has_value());
    EXPECT_EQ(*fehler, "Das Ergebnis-Protokoll konnte nicht geschrieben werden:\r\n" + o.path().string() +
                           "\r\nkein freier Dateiname für heute\r\nDie aufgezeichneten Zeilen bleiben erhalten.");
    EXPECT_EQ(fs::file_size(o / ProtokollName(heute, 99)), 1u) << "no taken name is overwritten";
}

TEST(Protokollablage, GeschriebeneDateiNimmtDenErstenFreienNamen) {
    vestral::test::ScratchFolder o("vestral protokollablage");
    Programmordner programm(o.path());
    const Datum heute = heutigesDatum();
    std::ofstream(o / ProtokollName(heute, 1)) << "x";
    test::Laufprojekt p = einStoff();
    ProtokollZeileAufnehmen(p, p, p, p.laeufe);

    EXPECT_EQ(ProtokollAblegen(p, p.laeufe.Aufzeichnung), std::nullopt);
    EXPECT_EQ(p.laeufe.Aufzeichnung.ProtokollPfad, ProtokollName(heute, 2));
    std::ifstream datei(o / ProtokollName(heute, 2), std::ios::binary);
    const std::string inhalt{std::istreambuf_iterator<char>(datei), {}};
    EXPECT_EQ(inhalt.rfind("VESTRAL - Reaction Equilibria\r\n", 0), 0u);
}

}  // namespace
}  // namespace vestral::runs
