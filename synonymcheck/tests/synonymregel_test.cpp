// One rule for the synonym file in both programs: a file the checker reports clean is one the
// substance search reads, and a file the search cannot read is one the checker reports.

#include "databank/Stoffsuche.hpp"
#include "synonymcheck/Synonympruefung.hpp"

#include "scratch_folder.hpp"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

namespace vestral::synonymcheck {
namespace {

std::string datei(const std::string& vorne, const std::vector<std::string>& zeilen) {
    std::string s = vorne;
    for (const auto& z : zeilen) s += z + "\r\n";
    return s;
}

const std::vector<std::string> kBloecke = {"1333-74-0", "*Wasserstoff_Hydrogen_H2", "WASSERSTOFF", "HYDROGEN", "",
                                           "7727-37-9", "*Stickstoff_Nitrogen_N2",  "STICKSTOFF",  "",
                                           "END"};

TEST(Synonymregel, CheckerAndSearchAgree) {
    struct Fall {
        const char* name;
        std::string inhalt;
        bool sauber;        // the checker reports nothing
        const char* grund;  // the search's words when it cannot read the file, else empty
    };
    std::vector<std::string> ohneLeerzeile = kBloecke;
    ohneLeerzeile.erase(ohneLeerzeile.begin() + 4);
    std::vector<std::string> doppelt = kBloecke;
    doppelt.insert(doppelt.begin() + 4, "");
    std::vector<std::string> unbelegt = kBloecke;
    unbelegt[3] += "\x81";  // line 4, "HYDROGEN" and a byte Windows-1252 leaves unassigned
    const std::string bom = "\xEF\xBB\xBF";
    const char* kKennung = "Zeile 1: UTF-8-Kennung, die Datei ist kein Windows-1252-Text";
    const Fall faelle[] = {
        {"first block on the first line", datei("", kBloecke), true, ""},
        {"one empty line before the first block", datei("", {""}) + datei("", kBloecke), true, ""},
        {"UTF-8 byte-order mark", datei(bom, kBloecke), false, kKennung},
        {"UTF-8 byte-order mark, then an empty line", datei(bom, {""}) + datei("", kBloecke), false, kKennung},
        {"two empty lines between blocks", datei("", doppelt), false, "Zeile 7"},
        {"a byte undefined in Windows-1252", datei("", unbelegt), false,
         "Zeile 4: Byte 0x81 ist in Windows-1252 nicht belegt"},
        // the checker and the search name the missing empty line, at the second block's first line
        {"empty line between blocks missing", datei("", ohneLeerzeile), false, "Zeile 5: die Leerzeile vor diesem Block fehlt"},
    };
    test::ScratchFolder ordner("vestral_synonymregel");
    const auto pfad = ordner.path() / "SYNOM7.TXT";
    projekt::Projekt p;
    projekt::BankFelderDimensionieren(p.bankliste, 1);
    p.bankliste.BankAnzahl = 1;
    p.bankliste.BankName2[1] = "Wasserstoff";
    p.bankliste.BankCAS[1] = "1333-74-0  ";
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        std::ofstream(pfad, std::ios::binary) << f.inhalt;
        const Pruefergebnis bericht = SynonymePruefen(f.inhalt, "SYNOM7.TXT");
        const bool sauber = bericht.meldungen.empty() && bericht.Pruefbericht.starts_with("Dateiende regulär erreicht");
        EXPECT_EQ(sauber, f.sauber) << bericht.Pruefbericht;
        const bool lesbar = std::string(f.grund).empty();
        // clean for the checker: read by the search; unreadable for the search: reported by the checker
        EXPECT_TRUE(!sauber || lesbar);
        // a synonym of the first block, and a name in no block (the whole file is read)
        const databank::SuchErgebnis gefunden = databank::StoffSuchen(p.bankliste, p.umgebung, "Hydrogen", 0, pfad);
        const databank::SuchErgebnis keiner = databank::StoffSuchen(p.bankliste, p.umgebung, "Helium", 0, pfad);
        if (lesbar) {
            EXPECT_TRUE(gefunden.Gefunden) << gefunden.meldung.text;
            EXPECT_EQ(gefunden.Eintrag, 1);
            EXPECT_EQ(keiner.meldung.text, "Unter dieser Bezeichnung nichts gefunden.");
        } else {
            const std::string text = "Datei 'SYNOM7.TXT' konnte nicht gelesen werden (" + std::string(f.grund) + ").";
            EXPECT_EQ(keiner.meldung.text.rfind(text, 0), 0u) << keiner.meldung.text;
            EXPECT_FALSE(keiner.Gefunden);
        }
    }
}

// A registry line is a registry number in its written form, or the checker names it and the search
// passes over its block, by the number and by a synonym. Every line below passes the check digit:
// 100-21-0 (terephthalic acid) weighs 1x1 + 2x2 + 0x3 + 0x4 + 1x5 = 10, last digit 0, and the
// weights go by place, so a sign, a leading zero or another separator leaves the sum as it is;
// 1234567-89-5: 9x1 + 8x2 + 7x3 + 6x4 + 5x5 + 4x6 + 3x7 + 2x8 + 1x9 = 165; 12345678-90-0: 210.
TEST(Synonymregel, RegistryNumberInItsWrittenForm) {
    // the registry line, whether it is in the written form, and the substance's number in the bank
    const struct {
        const char* zeile;
        bool form;
        const char* bank;
    } faelle[] = {
        {"100-21-0", true, "100-21-0"},          {"50-00-0", true, "50-00-0"},
        {"1234567-89-5", true, "1234567-89-5"},  {"-100-21-0", false, "100-21-0"},
        {"+100-21-0", false, "100-21-0"},        {"0100-21-0", false, "100-21-0"},
        {"100 21 0", false, "100-21-0"},         {"100_21_0", false, "100-21-0"},
        {"100.21.0", false, "100-21-0"},         {"10O-21-0", false, "100-21-0"},
        {"12345678-90-0", false, "100-21-0"},
    };
    test::ScratchFolder ordner("vestral_registerform");
    const auto pfad = ordner.path() / "SYNOM7.TXT";
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.zeile);
        ASSERT_TRUE(CASGueltig(f.zeile));
        const std::string inhalt = datei("", {f.zeile, "*Terephthalsäure_Terephthalic acid_C8H6O4", "TPA", "", "END"});
        std::ofstream(pfad, std::ios::binary) << inhalt;
        const std::string ende = "Dateiende regulär erreicht";
        const std::string eintrag = "CAS-RN in zeile 1 nicht in der form ziffern-ziffern-ziffer: " + std::string(f.zeile);
        const std::string bericht = SynonymePruefen(inhalt, "SYNOM7.TXT").Pruefbericht;
        EXPECT_EQ(bericht.rfind(f.form ? ende : eintrag + "\r\n" + ende, 0), 0u) << bericht;
        projekt::Projekt p;
        projekt::BankFelderDimensionieren(p.bankliste, 1);
        p.bankliste.BankAnzahl = 1;
        p.bankliste.BankName2[1] = "Terephthalsäure";
        p.bankliste.BankCAS[1] = f.bank;
        // by the synonym; a line out of form also by the number as it stands there
        const databank::SuchErgebnis synonym = databank::StoffSuchen(p.bankliste, p.umgebung, "TPA", 0, pfad);
        EXPECT_EQ(synonym.Gefunden, f.form) << synonym.meldung.text;
        if (f.form) {
            EXPECT_EQ(synonym.art, databank::SuchErgebnis::Art::Synonym);
            EXPECT_EQ(synonym.Eintrag, 1);
            continue;
        }
        EXPECT_EQ(synonym.meldung.text, "Unter dieser Bezeichnung nichts gefunden.");
        const databank::SuchErgebnis nummer = databank::StoffSuchen(p.bankliste, p.umgebung, f.zeile, 0, pfad);
        EXPECT_FALSE(nummer.Gefunden);
        EXPECT_EQ(nummer.meldung.text, "Unter dieser Bezeichnung nichts gefunden.");
    }
}

}  // namespace
}  // namespace vestral::synonymcheck
