// Substance search: the compared form of typed names, the main-name split, the look-up in a
// synonym file, the search with its outcomes, and the shipped synonym file against the shipped
// bank.

#include "databank/BankDatei.hpp"
#include "databank/Stoffsuche.hpp"

#include "BankFixture.hpp"
#include "common/cp1252.hpp"
#include "shell/Routinen.hpp"
#include "test_paths.hpp"

#include "common/text_lines.hpp"

#include <gtest/gtest.h>

#include <algorithm>

namespace vestral::databank {
namespace {

TEST(Stoffsuche, NormalForm) {
    struct Fall {
        const char* getippt;
        const char* normal;
    };
    const Fall faelle[] = {
        {"Äthylacetat", "ETHYLACETAT"},    {"Cyklohexan", "CYCLOHEXAN"},
        {"Zyclohexan", "CYCLOHEXAN"},      {"zyklohexan", "CYCLOHEXAN"},
        {"Essigsaeure", "ESSIGSÄURE"},     {"Me-Acetat", "METHYLACETAT"},
        {"Et-Acetat", "ETHYLACETAT"},      {"Kohlenoxyd", "KOHLENOXID"},
        {"Oxydioxyd", "OXYDIOXYD"},        {"Azeton", "ACETON"},
        {"Äthylenglykol", "ETHYLENGLYCOL"}, {"Karbonat", "CARBONAT"},
        {"Sulphur", "SULFUR"},             {"sek-Butanol", "SECBUTANOL"},
        {"Dekan", "DECAN"},                {"m-Kresol", "MCRESOL"},
        {"Kohlenstoff (Graphit)", "KOHLENSTOFFGRAPHIT"},
        {"[2.2]-Paracyclophan", "22PARACYCLOPHAN"},
        {"Größe", "GRÖßE"},                {"tert-Butyl methyl ether", "TERTBUTYLMETHYLETHER"},
        {" - ( ) ", ""},
    };
    for (const Fall& f : faelle) {
        std::string s = f.getippt;
        s = shell::LeerzeichenEntfernen(GrossMitUmlauten(s));
        EXPECT_EQ(NormalForm(s), f.normal) << f.getippt;
    }
}

TEST(Stoffsuche, TextTeilen) {
    struct Fall {
        const char* zeile;
        const char* teil1;
        const char* rest;
        const char* teil3;
    };
    const Fall faelle[] = {
        {"*A_B_C_D", "A", "B C ", "D"},
        {"*A_B", "A", "", "B"},
        {"*A", "A", "A", "vorher"},
        {"*A_B_C_D_E_F", "A", "B C D E_", "F"},
    };
    for (const Fall& f : faelle) {
        std::string t1, rest = "vorher", t3 = "vorher";
        TextTeilen(f.zeile, t1, rest, t3);
        EXPECT_EQ(t1, f.teil1) << f.zeile;
        EXPECT_EQ(rest, f.rest) << f.zeile;
        EXPECT_EQ(t3, f.teil3) << f.zeile;
    }
}

class SynonymDateiTest : public ::testing::Test {
protected:
    void SetUp() override {
        test::dateiSchreiben(datei, utf8ToCp1252("64-17-5\r\n*Ethanol_Ethyl alcohol_C2H6O\r\nETHANOL\r\nWEINGEIST\r\n"
                                                 "\r\n"
                                                 "64-19-7\r\n*Essigsäure_Acetic acid_C2H4O2\r\nESSIGSÄURE\r\n(EIS)ESSIG\r\n"
                                                 "\r\n"
                                                 "7446-09-5\r\n*Schwefeldioxid_Sulfur dioxide_SO2\r\nSCHWEFELDIOXID\r\n"
                                                 "\r\nEND\r\n"));
        p = test::neuesProjekt(0);
        projekt::BankFelderDimensionieren(p.bankliste, 2);
        p.bankliste.BankAnzahl = 2;
        p.bankliste.BankName2[1] = "Essigsäure;Ethansäure";
        p.bankliste.BankCAS[1] = "64-19-7    ";
        p.bankliste.BankNr[1] = 31;
        p.bankliste.BankName2[2] = "Ethanol";
        p.bankliste.BankCAS[2] = "64-17-5    ";
        p.bankliste.BankNr[2] = 27;
    }
    test::TempOrdner ordner;
    std::filesystem::path datei = ordner / "SYNOM7.TXT";
    projekt::Projekt p;
};

TEST_F(SynonymDateiTest, LookUpInTheFile) {
    struct Fall {
        const char* getippt;
        const char* cas;
        const char* hauptzeile;
    };
    const Fall faelle[] = {
        {"Weingeist", "64-17-5", "*Ethanol_Ethyl alcohol_C2H6O"},
        {"Eis-Essig", "64-19-7", "*Essigsäure_Acetic acid_C2H4O2"},
        {"Essigsaeure", "64-19-7", "*Essigsäure_Acetic acid_C2H4O2"},
        {"7446-09-5", "7446-09-5", "*Schwefeldioxid_Sulfur dioxide_SO2"},
        {"Wasser", "END", "*Schwefeldioxid_Sulfur dioxide_SO2"},
        // a text of ignored characters only finds nothing (not the first block)
        {"-", "END", ""},
        {"()", "END", ""},
    };
    for (const Fall& f : faelle) {
        std::string s = f.getippt;
        const SynonymTreffer t = StoffnameNormieren(s, datei);
        EXPECT_FALSE(t.Fehler);
        EXPECT_EQ(t.CASNr, f.cas) << f.getippt;
        EXPECT_EQ(t.Hauptzeile, f.hauptzeile) << f.getippt;
    }
    std::string s = "Weingeist";
    StoffnameNormieren(s, datei);
    EXPECT_EQ(s, "WEINGEIST");
    // a file cut short ends the search as "not found"
    test::dateiSchreiben(datei, "64-17-5\r\n*Ethanol\r\nETHANOL\r\n");
    s = "Weingeist";
    EXPECT_EQ(StoffnameNormieren(s, datei).CASNr, "END");
    s = "Ethanol";
    EXPECT_EQ(StoffnameNormieren(s, datei).CASNr, "64-17-5");
}

TEST_F(SynonymDateiTest, SearchOutcomes) {
    // exact: registry number or whole stored name, case-sensitive
    SuchErgebnis e = StoffSuchen(p.bankliste, p.umgebung, "64-17-5", 1, datei);
    EXPECT_EQ(e.art, SuchErgebnis::Art::Bank);
    EXPECT_EQ(e.Eintrag, 2);
    EXPECT_FALSE(e.mitMeldung);
    e = StoffSuchen(p.bankliste, p.umgebung, "Essigsäure;Ethansäure", 2, datei);
    EXPECT_EQ(e.art, SuchErgebnis::Art::Bank);
    EXPECT_EQ(e.Eintrag, 1);
    // through the synonym file
    for (const char* t : {"Essigsäure", "weingeist", "Eis essig"}) {
        e = StoffSuchen(p.bankliste, p.umgebung, t, 0, datei);
        EXPECT_EQ(e.art, SuchErgebnis::Art::Synonym) << t;
        EXPECT_TRUE(e.Gefunden);
    }
    EXPECT_EQ(StoffSuchen(p.bankliste, p.umgebung, "weingeist", 0, datei).Eintrag, 2);
    // in the file, not in the bank
    e = StoffSuchen(p.bankliste, p.umgebung, "Schwefeldioxid", 1, datei);
    EXPECT_EQ(e.art, SuchErgebnis::Art::Erfolglos);
    EXPECT_EQ(e.meldung.titel, "  dieser Stoff ist in der Datenbank nicht enthalten  ");
    EXPECT_EQ(e.meldung.text, "Schwefeldioxid\nSulfur dioxide \n\nCAS-Nr. 7446-09-5\nSO2");
    // nowhere; blanks and brackets only
    for (const char* t : {"Unobtainium", "  (  ) "}) {
        e = StoffSuchen(p.bankliste, p.umgebung, t, 1, datei);
        EXPECT_EQ(e.art, SuchErgebnis::Art::Erfolglos) << t;
        EXPECT_EQ(e.meldung.text, "Unter dieser Bezeichnung nichts gefunden.") << t;
    }
    // missing file: the stop message, and the window is reset like after a failed search
    std::filesystem::remove(datei);
    e = StoffSuchen(p.bankliste, p.umgebung, "Weingeist", 1, datei);
    EXPECT_EQ(e.art, SuchErgebnis::Art::Erfolglos);
    EXPECT_FALSE(e.Gefunden);
    EXPECT_EQ(e.meldung.titel, "FEHLER");
    EXPECT_EQ(e.meldung.symbol, Symbol::Stopp);
    EXPECT_EQ(e.meldung.text, "Datei 'SYNOM7.TXT' nicht gefunden.\r\n Wählen Sie den Stoff über die Liste.");
}

// A block whose registry line fails its check digit answers no search, by its number or by a
// synonym; an intact block further on still does. 108-83-8: 3*1 + 8*2 + 8*3 + 0*4 + 1*5 = 48, so
// the check digit is 8 and "108-83-0" is damaged.
TEST_F(SynonymDateiTest, DamagedRegistryLineIsPassedOver) {
    test::dateiSchreiben(datei, "108-83-0\r\n*Diisobutylketon_Diisobutyl ketone_C9H18O\r\nDIISOBUTYLKETON\r\n"
                                "ISOVALERON\r\n"
                                "\r\n"
                                "108-83-8\r\n*Diisobutylketon_Diisobutyl ketone_C9H18O\r\nDIISOBUTYLKETON\r\n"
                                "DIMETHYLHEPTANON\r\n"
                                "\r\nEND\r\n");
    const struct {
        const char* getippt;
        const char* cas;
    } faelle[] = {
        {"Diisobutylketon", "108-83-8"},
        {"Dimethyl-heptanon", "108-83-8"},
        {"Isovaleron", "END"},
        {"108-83-0", "END"},
        {"108-83-8", "108-83-8"},
    };
    for (const auto& f : faelle) {
        std::string s = f.getippt;
        const SynonymTreffer t = StoffnameNormieren(s, datei);
        EXPECT_FALSE(t.Fehler) << f.getippt;
        EXPECT_EQ(t.CASNr, f.cas) << f.getippt;
    }
    const SuchErgebnis e = StoffSuchen(p.bankliste, p.umgebung, "Isovaleron", 1, datei);
    EXPECT_EQ(e.art, SuchErgebnis::Art::Erfolglos);
    EXPECT_EQ(e.meldung.text, "Unter dieser Bezeichnung nichts gefunden.");
}

// A synonym file the search cannot read is named as such, never answered as "nothing found"; line
// ends of CR alone, which would make the file one line, with that reason.
TEST_F(SynonymDateiTest, UnreadableFileIsNamed) {
    struct Fall {
        const char* name;
        std::string inhalt;
        std::string zeile;
    };
    const Fall faelle[] = {
        {"empty", "", "1"},
        {"CR-only line ends", "64-17-5\r*Ethanol_Ethyl alcohol_C2H6O\rETHANOL\r\rEND\r",
         "1: Zeilenende CR ohne LF, die Datei braucht CR LF als Zeilenende"},
        {"a CR alone in the third line", "64-17-5\r\n*Ethanol_Ethyl alcohol_C2H6O\r\nETHANOL\rWEINGEIST\r\n\r\nEND\r\n",
         "3: Zeilenende CR ohne LF, die Datei braucht CR LF als Zeilenende"},
        {"random bytes", std::string("\x9b\x17Zq\xe4\x01\n\xff\xfe#~\x80\n\x02", 14), "2"},
        {"a block without its main-name line", "64-17-5\r\nETHANOL\r\n\r\nEND\r\n", "2"},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        test::dateiSchreiben(datei, f.inhalt);
        const SuchErgebnis e = StoffSuchen(p.bankliste, p.umgebung, "Weingeist", 1, datei);
        EXPECT_EQ(e.art, SuchErgebnis::Art::Erfolglos);
        EXPECT_FALSE(e.Gefunden);
        EXPECT_EQ(e.meldung.titel, "FEHLER");
        EXPECT_EQ(e.meldung.symbol, Symbol::Stopp);
        EXPECT_EQ(e.meldung.text, "Datei 'SYNOM7.TXT' konnte nicht gelesen werden (Zeile " + f.zeile +
                                      ").\r\n Wählen Sie den Stoff über die Liste.");
    }
}

bool casGueltig(const std::string& cas) {
    const auto a = cas.find('-');
    const auto b = cas.rfind('-');
    if (a == std::string::npos || b != cas.size() - 2 || b - a != 3) return false;
    const std::string ziffern = cas.substr(0, a) + cas.substr(a + 1, 2);
    int summe = 0;
    for (std::size_t i = 0; i < ziffern.size(); ++i) summe += static_cast<int>(ziffern.size() - i) * (ziffern[i] - '0');
    return summe % 10 == cas.back() - '0';
}

// Every substance of the shipped bank is found by its German name, its English name and its
// registry number in the shipped synonym file, and every block names a valid registry number.
TEST(Stoffsuche, ShippedSynonymFileCoversTheShippedBank) {
    projekt::Projekt p = test::neuesProjekt(0);
    OffeneBank bank;
    bool fehlt = false, fehler = false;
    ASSERT_TRUE(DatenbankLesen(p.bankliste, p.umgebung, bank, 7, vestral::test::sourcePath("data/BEISPIEL.Z07"), fehlt, fehler));
    const std::filesystem::path datei = vestral::test::sourcePath("data/SYNOM7.TXT");
    ASSERT_GE(p.bankliste.BankAnzahl, 41);
    for (int i = 1; i <= p.bankliste.BankAnzahl; ++i) {
        const auto satz = bank.EintragZ07(i);
        ASSERT_TRUE(satz);
        const std::string cas = shell::RTrim(p.bankliste.BankCAS[static_cast<std::size_t>(i)]);
        EXPECT_TRUE(casGueltig(cas)) << cas;
        for (const std::string& name : {BankText(satz->NAME_D), BankText(satz->NAME_E), cas}) {
            std::string s = name.substr(0, name.find(';'));
            const SynonymTreffer t = StoffnameNormieren(s, datei);
            EXPECT_EQ(t.CASNr, cas) << name;
        }
    }
    // old spellings and trivial names
    for (const auto& [name, cas] : std::vector<std::pair<std::string, std::string>>{
             {"Äthanol", "64-17-5"}, {"Aethylalkohol", "64-17-5"}, {"Holzgeist", "67-56-1"},
             {"Kohlenoxyd", "630-08-0"}, {"Eisessig", "64-19-7"}, {"CH3OH", "67-56-1"},
             {"NH3", "7664-41-7"}, {"Branntkalk", "1305-78-8"}, {"Schwefeldioxid", "7446-09-5"}}) {
        std::string s = name;
        EXPECT_EQ(StoffnameNormieren(s, datei).CASNr, cas) << name;
    }
    // shared formulas name no substance
    std::string s = "C4H8";
    EXPECT_EQ(StoffnameNormieren(s, datei).CASNr, "END");
}

// The shipped synonym file with the empty line after the water block taken out (line 64): the
// ammonia block would be read as more names of water. A search that reaches the joint names the
// line where the empty line is missing and finds nothing; a name before it is still found.
TEST(Stoffsuche, BlockWithoutItsClosingEmptyLineIsNamed) {
    projekt::Projekt p = test::neuesProjekt(0);
    OffeneBank bank;
    bool fehlt = false, fehler = false;
    ASSERT_TRUE(DatenbankLesen(p.bankliste, p.umgebung, bank, 7, vestral::test::sourcePath("data/BEISPIEL.Z07"), fehlt, fehler));
    const auto geliefert = readFileBytes(vestral::test::sourcePath("data/SYNOM7.TXT"));
    ASSERT_TRUE(geliefert);
    const std::string fuge = "H2O\r\n\r\n7664-41-7\r\n*Ammoniak_";
    const auto at = geliefert->find(fuge);
    ASSERT_NE(at, std::string::npos);
    ASSERT_EQ(std::count(geliefert->begin(), geliefert->begin() + static_cast<std::ptrdiff_t>(at), '\n'), 62);  // H2O is line 63
    std::string text = *geliefert;
    text.erase(at + 5, 2);
    test::TempOrdner ordner;
    const std::filesystem::path datei = ordner / "SYNOM7.TXT";
    test::dateiSchreiben(datei, text);

    for (const char* getippt : {"Azan", "NH3", "7664-41-7", "Weingeist"}) {
        const SuchErgebnis e = StoffSuchen(p.bankliste, p.umgebung, getippt, 1, datei);
        if (std::string(getippt) == "7664-41-7") {  // the bank's own registry number needs no synonym
            EXPECT_EQ(e.art, SuchErgebnis::Art::Bank);
            continue;
        }
        EXPECT_EQ(e.art, SuchErgebnis::Art::Erfolglos) << getippt;
        EXPECT_FALSE(e.Gefunden) << getippt;
        EXPECT_EQ(e.meldung.titel, "FEHLER") << getippt;
        EXPECT_EQ(e.meldung.text, "Datei 'SYNOM7.TXT' konnte nicht gelesen werden (Zeile 64: die Leerzeile vor diesem Block "
                                  "fehlt).\r\n Wählen Sie den Stoff über die Liste.")
            << getippt;
    }
    // the registry number typed where the bank lacks it reaches the file: the same refusal
    std::string cas = "7664-41-7";
    const SynonymTreffer t = StoffnameNormieren(cas, datei);
    EXPECT_TRUE(t.Fehler);
    EXPECT_EQ(t.fehlerText, "Datei 'SYNOM7.TXT' konnte nicht gelesen werden (Zeile 64: die Leerzeile vor diesem Block fehlt).");
    // water's names stand before the joint
    for (const char* getippt : {"Wasserdampf", "Steam"}) {
        const SuchErgebnis e = StoffSuchen(p.bankliste, p.umgebung, getippt, 1, datei);
        EXPECT_EQ(e.art, SuchErgebnis::Art::Synonym) << getippt;
        EXPECT_EQ(shell::RTrim(p.bankliste.BankCAS[static_cast<std::size_t>(e.Eintrag)]), "7732-18-5") << getippt;
    }
}

}  // namespace
}  // namespace vestral::databank
