/*
 * Checks the bank file coding: the byte layout of both record types and of the header, reading a
 * bank into the project's bank lists and the open bank, refusing faulty files while the previous
 * bank stays loaded, carrying records over to the other layout, lookup by VDB number, and opening
 * the example bank. The BankLesen fixture sets a temporary folder as program folder, so a bare
 * name is found there, and its lesen helper reads into state that each test then inspects.
 */
#include "databank/BankDatei.hpp"

#include "BankFixture.hpp"
#include "shell/Routinen.hpp"
#include "test_paths.hpp"

#include <gtest/gtest.h>

#include <cstring>

namespace vestral::databank {
namespace {

using test::bankBytes;
using test::dateiSchreiben;
using test::musterSatz;
using test::TempOrdner;

// The expectations assume musterSatz gives value n the number 1000·nr + n: nr 7 gives 7141 as
// value 141, nr -2 gives -1999 as value 1.
TEST(BankSatz, FieldOffsetsOfBothLayouts) {
    StoffSatzZ06 a = musterSatz<StoffSatzZ06>(7, "H2O", "Wasser");
    a.MODUNIF_STRUKTUR = Feld(" 1016", 41);
    const std::string b6 = Kodieren(a);
    ASSERT_EQ(b6.size(), 776u);
    EXPECT_EQ(b6.substr(0, 3), "H2O");
    EXPECT_EQ(b6.substr(66, 6), "Wasser");
    EXPECT_EQ(b6.substr(116, 9), "100-00-7 ");
    EXPECT_EQ(b6.substr(128, 5), " 1016");
    // The number is a little-endian 16-bit integer at offset 210; the float values follow from
    // 212, four bytes each, so value 141 starts at 212 + 4·140.
    EXPECT_EQ(b6[210], 7);
    EXPECT_EQ(b6[211], 0);
    float rec141 = 0;
    std::memcpy(&rec141, b6.data() + 212 + 4 * 140, 4);
    EXPECT_EQ(rec141, 7141.0f);

    StoffSatzZ07 z = musterSatz<StoffSatzZ07>(-2, "CO", "Kohlenmonoxid");
    z.NAME_2 = Feld("Zweitname", 107);
    const std::string b7 = Kodieren(z);
    ASSERT_EQ(b7.size(), 950u);
    EXPECT_EQ(b7.substr(16, 9), "Zweitname");
    EXPECT_EQ(b7.substr(123, 4), "E-Ko");
    EXPECT_EQ(b7.substr(183, 13), "Kohlenmonoxid");
    EXPECT_EQ(b7.substr(290, 8), "100-00--");
    // In a Z07 record the number sits at 384 and the values start at 386.
    EXPECT_EQ(static_cast<unsigned char>(b7[384]), 0xFE);  // -2 little-endian
    EXPECT_EQ(static_cast<unsigned char>(b7[385]), 0xFF);
    float rec1 = 0;
    std::memcpy(&rec1, b7.data() + 386, 4);
    EXPECT_EQ(rec1, -2000.0f + 1.0f);

    // Decoding must give back number, values and second name unchanged.
    const StoffSatzZ07 zurueck = Z07Dekodieren(b7);
    EXPECT_EQ(zurueck.VDB_NR, -2);
    EXPECT_EQ(zurueck.Werte, z.Werte);
    EXPECT_EQ(zurueck.NAME_2, z.NAME_2);
}

TEST(BankSatz, HeaderAndDate) {
    // Two-digit month, then day, then four-digit year, joined by dashes.
    EXPECT_EQ(BankDatum(2024, 3, 7), "03-07-2024");
    // The date fills a 16-character field, followed by 368 blanks; the count reads back for both
    // types.
    const std::string k = KopfSatzKodieren({"03-07-2024", 41}, 7);
    ASSERT_EQ(k.size(), 950u);
    EXPECT_EQ(k.substr(0, 16), "03-07-2024      ");
    EXPECT_EQ(k.substr(16, 368), std::string(368, ' '));
    EXPECT_EQ(KopfSatzDekodieren(k, 7).Anzahl, 41);
    EXPECT_EQ(KopfSatzDekodieren(KopfSatzKodieren({"x", 3}, 6), 6).Anzahl, 3);
}

class BankLesen : public ::testing::Test {
protected:
    void SetUp() override {
        shell::ProgrammVerzeichnisFestlegen(ordner.pfad().string());
        p = test::neuesProjekt(2);
    }
    // Returns success and sets the fehlt and fehler flags, plus a reason in grund.
    bool lesen(int art, const std::string& name) {
        return DatenbankLesen(p.bankliste, p.umgebung, bank, art, name, fehlt, fehler, &grund);
    }
    TempOrdner ordner;
    projekt::Projekt p;
    OffeneBank bank;
    bool fehlt = false, fehler = false;
    std::string grund;
};

// Bank lists are 1-based; entry numbers 0 and 3 have no record here.
TEST_F(BankLesen, Z06FixtureFillsTheBankLists) {
    auto a = musterSatz<StoffSatzZ06>(11, "CH4", "Methan;Sumpfgas");
    auto b = musterSatz<StoffSatzZ06>(12, "C2H6", "Ethan");
    b.NAME_D = Feld(std::string("Eth\0an", 6), 50);
    b.CAS_NR = "123456789012";
    dateiSchreiben(ordner / "TEST.Z06", bankBytes(6, std::vector{a, b}));

    ASSERT_TRUE(lesen(6, "test.z06")) << grund;  // bare name, any case, in the program folder
    EXPECT_FALSE(fehlt);
    EXPECT_FALSE(fehler);
    EXPECT_EQ(p.bankliste.BankAnzahl, 2);
    EXPECT_EQ(p.bankliste.BankNr[1], 11);
    EXPECT_EQ(p.bankliste.BankNr[2], 12);
    EXPECT_EQ(p.bankliste.BankFormel[2], projekt::FesterText("C2H6", 16));
    EXPECT_EQ(p.bankliste.BankName2[1], projekt::FesterText("Methan;Sumpfgas", 107));  // kept whole
    EXPECT_EQ(p.bankliste.BankName2[2], projekt::FesterText("Eth an", 107));           // NUL as blank
    EXPECT_EQ(p.bankliste.BankName[1], std::string(107, ' '));                      // *.Z06: empty
    EXPECT_EQ(p.bankliste.BankCAS[2], "123456789012");  // all twelve characters of the field
    EXPECT_EQ(bank.art(), 6);
    EXPECT_EQ(bank.anzahl(), 2);
    const auto e = bank.EintragZ06(2);
    ASSERT_TRUE(e);
    EXPECT_EQ(e->REC(1), 12001.0f);
    EXPECT_FALSE(bank.EintragZ06(3));
    EXPECT_FALSE(bank.EintragZ06(0));
}

// In a Z07 bank NAME_2 fills BankName and NAME_D fills BankName2, with NUL bytes and outer blanks
// removed; in English mode BankName2 is taken from the field musterSatz filled with the given
// name.
TEST_F(BankLesen, Z07FixtureNamesAndLanguage) {
    auto a = musterSatz<StoffSatzZ07>(5, "H2O", "  Wasser  ");
    a.NAME_2 = Feld(std::string("\0\0Dihydrogenoxid\0", 17), 107);
    a.NAME_D = Feld(std::string(" Wasser;Eis\0\0", 13), 107);
    dateiSchreiben(ordner / "B.Z07", bankBytes(7, std::vector{a}));
    ASSERT_TRUE(lesen(7, (ordner / "B.Z07").string())) << grund;
    EXPECT_EQ(p.bankliste.BankName[1], projekt::FesterText("Dihydrogenoxid", 107));
    EXPECT_EQ(p.bankliste.BankName2[1], projekt::FesterText("Wasser;Eis", 107));

    p.umgebung.EnglischModus = true;
    ASSERT_TRUE(lesen(7, (ordner / "B.Z07").string()));
    EXPECT_EQ(p.bankliste.BankName2[1], projekt::FesterText("E-  Wasser", 107));
}

// Every bad file fails with the flags of its table row, and the two-entry bank read first stays,
// lists and records alike.
TEST_F(BankLesen, BadBanksAreRefusedAndThePreviousBankStays) {
    auto a = musterSatz<StoffSatzZ06>(1, "N2", "Stickstoff");
    auto b = musterSatz<StoffSatzZ06>(2, "O2", "Sauerstoff");
    const std::string gut = bankBytes(6, std::vector{a, b});
    dateiSchreiben(ordner / "GUT.Z06", gut);
    ASSERT_TRUE(lesen(6, "GUT.Z06"));
    auto fremdeBytes = b;
    fremdeBytes.CAS_NR = std::string("7782-\x81\x9D-7   ", 12);

    struct Fall {
        const char* name;
        std::string bytes;
        bool fehlt, fehler;
    };
    const std::vector<Fall> faelle = {
        {"count 0", bankBytes(6, std::vector{a}, 0), true, false},
        {"count negative", bankBytes(6, std::vector{a}, -3), false, true},
        {"count beyond the file", bankBytes(6, std::vector{a, b}, 5), false, true},
        {"count one short of the records", bankBytes(6, std::vector{a, b, b}, 2), false, true},
        {"count short of the records", bankBytes(6, std::vector{a, a, a}, 1), false, true},
        {"truncated record", gut.substr(0, gut.size() - 100), false, true},
        {"empty file", std::string(), true, false},
        {"header only, part", gut.substr(0, 500), false, true},
        {"registry number with bytes Windows-1252 leaves unassigned", bankBytes(6, std::vector{a, fremdeBytes}), false, true},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.name);
        dateiSchreiben(ordner / "SCHLECHT.Z06", f.bytes);
        EXPECT_FALSE(lesen(6, "SCHLECHT.Z06"));
        EXPECT_EQ(fehlt, f.fehlt);
        EXPECT_EQ(fehler, f.fehler);
        EXPECT_EQ(p.bankliste.BankAnzahl, 2);
        EXPECT_EQ(p.bankliste.BankNr[2], 2);
        EXPECT_EQ(bank.anzahl(), 2);
        ASSERT_TRUE(bank.EintragZ06(2));
        EXPECT_EQ(bank.EintragZ06(2)->REC(1), 2001.0f);
    }
    // A missing file sets fehlt, an unknown type sets fehler, and the open bank keeps its path.
    EXPECT_FALSE(lesen(6, "FEHLT.Z06"));
    EXPECT_TRUE(fehlt);
    EXPECT_FALSE(lesen(9, "GUT.Z06"));
    EXPECT_TRUE(fehler);
    EXPECT_EQ(bank.pfad(), ordner / "GUT.Z06");
}

// A Z07 bank also yields Z06 records, with names cut to the 50 characters of the Z06 field: 60
// characters become 50.
TEST_F(BankLesen, EntriesAreCarriedOverToTheOtherLayoutByName) {
    auto a = musterSatz<StoffSatzZ07>(4, "NH3", "Ammoniak");
    a.NAME_D = Feld(std::string(60, 'x'), 107);
    dateiSchreiben(ordner / "C.Z07", bankBytes(7, std::vector{a}));
    ASSERT_TRUE(lesen(7, "C.Z07"));
    const auto z6 = bank.EintragZ06(1);
    ASSERT_TRUE(z6);
    EXPECT_EQ(z6->NAME_D, std::string(50, 'x'));
    EXPECT_EQ(z6->VDB_NR, 4);
    EXPECT_EQ(z6->Werte, a.Werte);
}

// With number 9 at entries 2 and 3 the lookup gives 2; a number in no entry gives 0.
TEST_F(BankLesen, IndexVonBankNrTakesTheFirstMatch) {
    auto a = musterSatz<StoffSatzZ06>(8, "A", "a");
    auto b = musterSatz<StoffSatzZ06>(9, "B", "b");
    dateiSchreiben(ordner / "D.Z06", bankBytes(6, std::vector{a, b, b}));
    ASSERT_TRUE(lesen(6, "D.Z06"));
    EXPECT_EQ(IndexVonBankNr(p.bankliste, 9), 2);
    EXPECT_EQ(IndexVonBankNr(p.bankliste, 8), 1);
    EXPECT_EQ(IndexVonBankNr(p.bankliste, 7), 0);
}

// The example bank must hold at least 35 entries, find water by its CAS number, and read the
// umlaut in a name correctly.
TEST_F(BankLesen, ShippedBankOpens) {
    ASSERT_TRUE(lesen(7, vestral::test::sourcePath("data/BEISPIEL.Z07"))) << grund;
    EXPECT_GE(p.bankliste.BankAnzahl, 35);
    std::string cas = "7732-18-5";
    const int wasser = shell::IndexVonCAS(cas, p.bankliste);
    ASSERT_GT(wasser, 0);
    EXPECT_EQ(p.bankliste.BankName2[static_cast<std::size_t>(wasser)], projekt::FesterText("Wasser", 107));
    bool essig = false;
    for (const auto& n : p.bankliste.BankName2) essig = essig || n.rfind("Essigsäure", 0) == 0;
    EXPECT_TRUE(essig) << "umlaut read from Windows-1252";
}

}  // namespace
}  // namespace vestral::databank
