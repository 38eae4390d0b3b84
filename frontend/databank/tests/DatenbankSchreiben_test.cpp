/*
 * Exercises writing project substance data into bank files. DatenbankSchreibenNach writes to a
 * given path. DatenbankDateiSchreiben picks the target itself, with a save dialog for *.Z07 banks.
 * The fixture makes a temporary folder the program folder and builds projects by reading a master
 * bank and taking entries from it with KomponentenUebernehmen, so the written records can be
 * compared with the master's bytes. Files are a header record followed by one record per
 * substance: 776 bytes each for *.Z06 and 950 for *.Z07. The first test rebuilds the expected file
 * byte by byte, the others decode single fields, check failure texts and check that old files
 * survive.
 */
#include "databank/DatenbankSchreiben.hpp"

#include "databank/BankDialoge.hpp"
#include "databank/KomponentenUebernahme.hpp"

#include "BankFixture.hpp"
#include "common/cp1252.hpp"
#include "platform/ScriptedUi.hpp"
#include "shell/Routinen.hpp"

#include <gtest/gtest.h>

#include <cstring>
#include <limits>

namespace vestral::databank {
namespace {

using test::bankBytes;
using test::dateiLesen;
using test::dateiSchreiben;
using test::musterSatz;

// Writes bytes at an offset of a record (the test's own composition of a record).
void setzen(std::string& satz, std::size_t offset, const std::string& text, std::size_t breite) {
    // The text is cut to breite and padded with spaces, then exactly breite bytes are replaced, so
    // the record keeps its length. For example, "C2H6O" at width 16 becomes 5 characters plus 11
    // spaces.
    std::string f = text.substr(0, breite);
    f.resize(breite, ' ');
    satz.replace(offset, breite, f);
}
void setzenInt16(std::string& satz, std::size_t offset, std::int16_t v) {
    std::memcpy(satz.data() + offset, &v, 2);  // little-endian host
}
void setzenRec(std::string& satz, std::size_t recOffset, int k, float v) {
    // REC k is a 4-byte float counted from 1. For example, REC 7 with recOffset 212 lies at 212 +
    // 24 = 236.
    std::memcpy(satz.data() + recOffset + 4 * static_cast<std::size_t>(k - 1), &v, 4);
}

class Schreiben : public ::testing::Test {
protected:
    // Bare file names and the project bank then resolve to the temporary folder, as the dialog
    // test expects.
    void SetUp() override { shell::ProgrammVerzeichnisFestlegen(ordner.pfad().string()); }

    // Opens a master bank and takes entries e1, e2 into a project of two substances.
    projekt::Projekt projektAus(const std::string& datei, int art, std::vector<int> eintraege) {
        // One substance for each requested entry.
        auto p = test::neuesProjekt(static_cast<int>(eintraege.size()));
        bool fehlt = false, fehler = false;
        EXPECT_TRUE(DatenbankLesen(p.bankliste, p.umgebung, bank, art, datei, fehlt, fehler));
        // The bank type is set by hand to the kind of bank that was read.
        p.bankliste.BankTyp = static_cast<std::int16_t>(art);
        for (std::size_t i = 0; i < eintraege.size(); ++i)
            p.komponenten.Stoffe.at(i + 1).BankSatzNr = static_cast<std::int16_t>(eintraege[i]);
        KomponentenUebernehmen(p.komponenten, p.umgebung, p.bankliste, bank);
        return p;
    }

    // ordner is the temporary folder; bank is the open bank that is shared by reading and writing.
    test::TempOrdner ordner;
    OffeneBank bank;
};

TEST_F(Schreiben, ProjectBankByteByByte) {
    std::vector<StoffSatzZ06> master;
    // The three master entries carry bank numbers 31, 32 and 33.
    for (std::int16_t nr : {31, 32, 33}) master.push_back(musterSatz<StoffSatzZ06>(nr, "F" + std::to_string(nr), "Stoff" + std::to_string(nr)));
    // Only entry 3 has an other-language name, so the later check on record 1 shows that it is
    // copied from the master.
    master[2].NAME_E = Feld("Other language", 50);
    const std::string masterBytes = bankBytes(6, master);
    dateiSchreiben(ordner / "MASTER.Z06", masterBytes);
    auto p = projektAus("MASTER.Z06", 6, {3, 1});

    // Values the project holds, partly edited by the user.
    auto& k1 = p.komponenten.Stoffe.at(1).Komponente;
    // Longer than the 50-byte name field, so the written name is cut, as checked against NAME_D
    // further down.
    k1.Name = projekt::FesterText("Ein sehr langer Stoffname, der weit über fünfzig Zeichen hinausgeht", 107);
    k1.Formel = projekt::FesterText("C2H6O", 16);
    k1.CAS = "64-17-5    ";
    k1.Molmasse = 46.069f;
    k1.Tkrit = 513.9f;
    k1.Tschmelz = 159.0f;
    k1.Zustand = 3;
    k1.UnifacStruktur = projekt::FesterText(" 1001, 1002, 1014", 41);
    p.komponenten.Stoffe.at(1).WilsonVolumen = 58.68;
    p.komponenten.Stoffe.at(1).PLVSatzAntoineN = {7.24677f, 1598.673f, 226.72f, 276, 370};
    // With C0 5 and C2 0, the expected record below gets 0.1 at REC 72.
    p.komponenten.Stoffe.at(1).CpSatzIGSinh = {5.0f, 1.0f, 0.0f, 2.0f, 3.0f, 100, 1500};  // C2 = 0 with C0 set
    p.komponenten.Stoffe.at(1).RhoLSatz.GlCode = 105.0f;
    p.komponenten.Stoffe.at(1).RhoSSatz.K[1] = 1000.0f;
    p.komponenten.Stoffe.at(1).HLVSatz.K7 = 514.0f;
    p.komponenten.Stoffe.at(1).HLVSatz.TLo = 159.05f;
    p.komponenten.Stoffe.at(2).CpSatzIGSinh = {0.0f, 1.0f, 0.0f, 2.0f, 3.0f, 100, 1500};  // C0 = 0: as it is

    const auto ziel = ordner / kProjektBank;
    // 11 records of 950 bytes; the writer must leave only the header and two records of 776.
    dateiSchreiben(ziel, std::string(950 * 11, 'x'));  // an older, longer file
    // The date string goes into the first 16 bytes of the header.
    const auto e = DatenbankSchreibenNach(p.komponenten, p.umgebung, bank, 6, ziel, "03-07-2024");
    ASSERT_TRUE(e.ok) << e.fehler;
    const std::string ist = dateiLesen(ziel);

    // Compose the expected file from the field tables.
    std::string kopf(776, ' ');
    kopf.replace(210, 566, std::string(566, '\0'));
    setzen(kopf, 0, "03-07-2024", 16);
    setzenInt16(kopf, 210, 2);
    std::string soll = kopf;
    for (int k = 1; k <= 2; ++k) {
        const int eintrag = p.komponenten.Stoffe.at(k).BankSatzNr;
        // Entry n starts at 776 * n because the header takes record 0. Every field that is not
        // overwritten below therefore stays the master's.
        std::string s = masterBytes.substr(776 * static_cast<std::size_t>(eintrag), 776);
        const auto& kp = p.komponenten.Stoffe.at(k).Komponente;
        setzen(s, 0, kp.Formel, 16);
        // The name is stored converted to CP1252.
        setzen(s, 66, utf8ToCp1252(kp.Name), 50);
        setzen(s, 116, kp.CAS, 12);
        setzen(s, 128, kp.ModUnifacStruktur, 41);
        setzen(s, 169, kp.UnifacStruktur, 41);
        setzenInt16(s, 210, kp.VdbNr);
        // The REC array starts at byte 212 of each record.
        auto rec = [&](int n, float v) { setzenRec(s, 212, n, v); };
        const auto i = static_cast<std::size_t>(k);
        rec(1, kp.Molmasse);
        // The double Wilson volume is narrowed to float.
        rec(2, static_cast<float>(p.komponenten.Stoffe.at(i).WilsonVolumen));
        rec(7, kp.Tkrit);
        rec(8, kp.pkrit);
        rec(9, kp.KritWert3);
        rec(10, kp.Omega);
        rec(11, kp.Tsiede);
        rec(94, kp.Tschmelz);
        const auto& rl = p.komponenten.Stoffe.mitVorschau(i).RhoLSatz;
        rec(13, rl.GlCode);
        for (int n = 1; n <= 7; ++n) rec(13 + n, rl.K[static_cast<std::size_t>(n)]);
        rec(21, rl.Tcr);
        rec(22, rl.TLo);
        rec(23, rl.THi);
        const auto& rs = p.komponenten.Stoffe.mitVorschau(i).RhoSSatz;
        rec(118, rs.GlCode);
        for (int n = 1; n <= 4; ++n) rec(118 + n, rs.K[static_cast<std::size_t>(n)]);
        rec(123, rs.TLo);
        rec(124, rs.THi);
        // The two Antoine sets start at REC 37 and 43, five values each: A, B, C, TLo, THi.
        for (auto [set, erster] : {std::pair{&p.komponenten.Stoffe.mitVorschau(i).PLVSatzAntoineN, 37}, {&p.komponenten.Stoffe.mitVorschau(i).PLVSatzAntoineH, 43}}) {
            rec(erster, set->A);
            rec(erster + 1, set->B);
            rec(erster + 2, set->C);
            rec(erster + 3, set->TLo);
            rec(erster + 4, set->THi);
        }
        const auto& fr = p.komponenten.Stoffe.mitVorschau(i).PLVSatzFrost;
        const float frost[] = {fr.A, fr.B, fr.C, fr.D, fr.E, fr.F, fr.G, fr.H, fr.I};
        // Frost takes nine coefficients at REC 25 to 33 and its bounds at 34 and 35.
        for (int n = 0; n < 9; ++n) rec(25 + n, frost[n]);
        rec(34, fr.TLo);
        rec(35, fr.THi);
        const auto& wa = p.komponenten.Stoffe.mitVorschau(i).PLVSatzWagner;
        const float wagner[] = {wa.W1, wa.W2, wa.W3, wa.W4, wa.W5, wa.W6, wa.W7, wa.W8, wa.W9, wa.W10};
        // Wagner takes ten coefficients at REC 49 to 58 and its bounds at 59 and 60.
        for (int n = 0; n < 10; ++n) rec(49 + n, wagner[n]);
        rec(59, wa.TLo);
        rec(60, wa.THi);
        // Each cp set has seven values (C0 to C4, TLo, THi); the sinh set starts at 70, so its C2
        // is REC 72.
        for (auto [set, erster] : {std::pair{&p.komponenten.Stoffe.mitVorschau(i).CpSatzIGPoly, 62}, {&p.komponenten.Stoffe.mitVorschau(i).CpSatzIGSinh, 70},
                                   {&p.komponenten.Stoffe.mitVorschau(i).CpSatzS, 111}, {&p.komponenten.Stoffe.mitVorschau(i).CpSatzL, 78}}) {
            rec(erster, set->C0);
            rec(erster + 1, set->C1);
            rec(erster + 2, set->C2);
            rec(erster + 3, set->C3);
            rec(erster + 4, set->C4);
            rec(erster + 5, set->TLo);
            rec(erster + 6, set->THi);
        }
        if (k == 1) rec(72, 0.1f);  // C0 above 1e-6 and C2 below: the 0.1 rule
        const auto& h = p.komponenten.Stoffe.mitVorschau(i).HLVSatz;
        for (int n = 1; n <= 6; ++n) rec(96 + n, h.K[static_cast<std::size_t>(n)]);
        rec(103, h.K7);
        rec(104, h.TLo);
        rec(105, h.THi);
        rec(85, kp.BildungHReal);
        rec(86, kp.BildungHIG);
        rec(87, kp.BildungGReal);
        rec(88, kp.BildungGIG);
        rec(89, kp.EntropieReal);
        rec(90, kp.EntropieIG);
        rec(132, kp.ElementEntropieSumme);
        rec(133, kp.ElementExergieSumme1);
        rec(134, kp.ElementExergieSumme2);
        rec(135, kp.ElementExergieSumme3);
        // The integer Zustand is stored as a float.
        rec(136, kp.Zustand);
        soll += s;
    }
    // Sizes are compared first so that the byte loop cannot index past either string.
    ASSERT_EQ(ist.size(), soll.size()) << "the longer old file is cut to N + 1 records";
    // Records in the message are counted from 1, with the header as record 1.
    for (std::size_t b = 0; b < soll.size(); ++b)
        ASSERT_EQ(ist[b], soll[b]) << "record " << b / 776 + 1 << ", offset " << b % 776;

    // The other-language name and every value not listed is the master's, byte for byte.
    const auto& m = masterBytes;
    // Record 1 was taken from entry 3, so the master bytes are compared at 776 * 3.
    EXPECT_EQ(ist.substr(776 + 16, 50), m.substr(776 * 3 + 16, 50));
    // REC fields that the project does not write must keep the master's four bytes.
    for (int k : {12, 106, 109, 125, 131, 137, 141}) {
        const std::size_t o = 212 + 4 * static_cast<std::size_t>(k - 1);
        EXPECT_EQ(ist.substr(776 + o, 4), m.substr(776 * 3 + o, 4)) << "REC " << k;
    }
    // Name cut to 50 characters; the master bank's numbers kept; the 0.1 rule only with C0.
    const auto z = Z06Dekodieren(std::string_view(ist).substr(776));
    EXPECT_EQ(z.NAME_D, utf8ToCp1252(k1.Name).substr(0, 50));
    // The bank number is taken from the master entry (33), not renumbered.
    EXPECT_EQ(z.VDB_NR, 33);
    EXPECT_EQ(z.REC(72), 0.1f);
    // Substance 2 has C0 0, so REC 72 keeps the C2 of 0 and the bank number stays 31.
    EXPECT_EQ(Z06Dekodieren(std::string_view(ist).substr(2 * 776)).REC(72), 0.0f);
    EXPECT_EQ(Z06Dekodieren(std::string_view(ist).substr(2 * 776)).VDB_NR, 31);
}

// In a *.Z07 bank the records are renumbered 1, 2 by position and not given the master's 101 and
// 102.
TEST_F(Schreiben, PrivateZ07BankNumbersItsEntries) {
    std::vector<StoffSatzZ07> master;
    for (std::int16_t nr : {101, 102}) master.push_back(musterSatz<StoffSatzZ07>(nr, "X", "Stoff"));
    dateiSchreiben(ordner / "M.Z07", bankBytes(7, master));
    // Substance 1 takes entry 2, which is master[1] in the comparisons below.
    auto p = projektAus("M.Z07", 7, {2, 1});
    p.komponenten.Stoffe.at(1).Komponente.UniquacR = 2.5f;
    p.komponenten.Stoffe.at(1).Komponente.TschmelzZ07 = 180.0f;
    p.komponenten.Stoffe.at(1).Komponente.Name2 = projekt::FesterText("Zweitname", 107);
    p.komponenten.Stoffe.at(1).Komponente.BildungHIG = -1.0f;  // not taken into a *.Z07 bank
    const auto e = DatenbankSchreibenNach(p.komponenten, p.umgebung, bank, 7, ordner / "P.Z07", "03-07-2024");
    ASSERT_TRUE(e.ok);
    const std::string ist = dateiLesen(ordner / "P.Z07");
    // A header and two records of 950 bytes.
    ASSERT_EQ(ist.size(), 3u * 950);
    const auto a = Z07Dekodieren(std::string_view(ist).substr(950));
    const auto b = Z07Dekodieren(std::string_view(ist).substr(1900));
    EXPECT_EQ(a.VDB_NR, 1);
    EXPECT_EQ(b.VDB_NR, 2);
    EXPECT_EQ(a.REC(3), 2.5f);
    EXPECT_EQ(a.REC(94), 180.0f);
    EXPECT_EQ(a.NAME_2, Feld("Zweitname", 107));
    EXPECT_EQ(a.REC(86), master[1].REC(86));
    EXPECT_EQ(a.REC(13), master[1].REC(13));  // density equation code from the master
    EXPECT_EQ(a.REC(111), master[1].REC(111));

    // The same project written as VESTDA00.Z06 takes what it does not hold from the *.Z07
    // master, index by index.
    const auto f = DatenbankSchreibenNach(p.komponenten, p.umgebung, bank, 6, ordner / kProjektBank, "03-07-2024");
    ASSERT_TRUE(f.ok);
    const auto z = Z06Dekodieren(std::string_view(dateiLesen(ordner / kProjektBank)).substr(776));
    EXPECT_EQ(z.REC(141), master[1].REC(141));
    EXPECT_EQ(z.REC(3), master[1].REC(3));
    EXPECT_EQ(z.VDB_NR, 102);
}

// A substance without a master record: unwritten fields get kLeer, and the other-language name
// stays blank.
TEST_F(Schreiben, WithoutMasterRecordNothingOfAnotherSubstance) {
    auto p = test::neuesProjekt(1);
    p.komponenten.Stoffe.at(1).Komponente.Molmasse = 10.0f;
    const auto e = DatenbankSchreibenNach(p.komponenten, p.umgebung, bank, 6, ordner / "O.Z06", "03-07-2024");
    ASSERT_TRUE(e.ok);
    const auto z = Z06Dekodieren(std::string_view(dateiLesen(ordner / "O.Z06")).substr(776));
    EXPECT_EQ(z.REC(1), 10.0f);
    EXPECT_EQ(z.REC(12), kLeer);
    EXPECT_EQ(z.NAME_E, std::string(50, ' '));
}

TEST_F(Schreiben, FailureReportedAndOldFileIntact) {
    auto p = test::neuesProjekt(1);
    p.komponenten.Stoffe.at(1).Komponente.Molmasse = 18.015f;
    // A folder in the target's place, and a folder that does not exist.
    std::filesystem::create_directory(ordner / "ORDNER.Z06");
    // A folder in the target's place is refused and stays a folder.
    EXPECT_FALSE(DatenbankSchreibenNach(p.komponenten, p.umgebung, bank, 6, ordner / "ORDNER.Z06").ok);
    EXPECT_TRUE(std::filesystem::is_directory(ordner / "ORDNER.Z06"));
    // A parent folder that does not exist, and a bank type 8 that is not a valid target.
    EXPECT_FALSE(DatenbankSchreibenNach(p.komponenten, p.umgebung, bank, 6, ordner / "fehlt" / "A.Z06").ok);
    EXPECT_FALSE(DatenbankSchreibenNach(p.komponenten, p.umgebung, bank, 8, ordner / "A.Z06").ok);

    platform::ScriptedUi ui;
    // The scripted dialog answers with a path in a folder that does not exist.
    ui.dateien.push_back(QString::fromStdString((ordner / "fehlt" / "B.Z07").string()));
    // DatenbankDateiSchreiben reports the failure to the user itself, as one Fehler message.
    const auto e = DatenbankDateiSchreiben(p.komponenten, p.umgebung, bank, 7, "x", ui);
    EXPECT_FALSE(e.ok);
    ASSERT_EQ(ui.meldungen().size(), 1u);
    EXPECT_EQ(ui.meldungen()[0].symbol, platform::Symbol::Fehler);
    EXPECT_TRUE(ui.meldungen()[0].text.contains("konnte nicht geschrieben werden"));

    if (::geteuid() != 0) {  // permissions do not bind the superuser
        const auto alt = ordner / "schreibgeschuetzt";
        std::filesystem::create_directory(alt);
        dateiSchreiben(alt / "ALT.Z06", "alter Inhalt");
        // With read and execute only, no file can be replaced in the folder, so the write fails
        // and the old contents remain.
        std::filesystem::permissions(alt, std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
        EXPECT_FALSE(DatenbankSchreibenNach(p.komponenten, p.umgebung, bank, 6, alt / "ALT.Z06").ok);
        // Restored so the folder and its file can be read and removed afterwards.
        std::filesystem::permissions(alt, std::filesystem::perms::owner_all);
        EXPECT_EQ(dateiLesen(alt / "ALT.Z06"), "alter Inhalt");
    }
}

// A record the bank readers refuse is not written, named by substance, place and value; the old
// project bank stays: a molar mass of 0 (a project without bank may hold it) or of the banks'
// stored zero 1E-37, a negative critical temperature, a value beyond a single's range turned
// infinite.
TEST_F(Schreiben, RecordTheReadersRefuseIsNotWritten) {
    struct Fall {
        float molmasse, tkrit;
        const char* fehler;
    };
    // The message names the substance by number and name, the REC index and the value as written
    // ("0", "1E-37", "-5", "Infinity"). Substance 1 is valid, so the whole file is refused because
    // of substance 2.
    const Fall faelle[] = {
        {0.0f, 0.0f, "Stoff 2 (Wasser, REC 1): Wert \"0\" nicht zulässig"},
        {1e-37f, 0.0f, "Stoff 2 (Wasser, REC 1): Wert \"1E-37\" nicht zulässig"},
        {18.015f, -5.0f, "Stoff 2 (Wasser, REC 7): Wert \"-5\" nicht zulässig"},
        {std::numeric_limits<float>::infinity(), 0.0f, "Stoff 2 (Wasser, REC 1): Wert \"Infinity\" nicht zulässig"},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.fehler);
        auto p = test::neuesProjekt(2);
        p.komponenten.Stoffe.at(1).Komponente.Molmasse = 2.016f;
        auto& wasser = p.komponenten.Stoffe.at(2).Komponente;
        wasser.Name = "Wasser";
        wasser.Molmasse = f.molmasse;
        wasser.Tkrit = f.tkrit;
        // Rewritten in each case, so each case proves on its own that a refused write leaves the
        // old file.
        dateiSchreiben(ordner / kProjektBank, "alt");
        const auto e = DatenbankSchreibenNach(p.komponenten, p.umgebung, bank, 6, ordner / kProjektBank, "03-07-2024");
        EXPECT_FALSE(e.ok);
        EXPECT_EQ(e.fehler, f.fehler);
        EXPECT_EQ(dateiLesen(ordner / kProjektBank), "alt");
    }
}

TEST_F(Schreiben, DialogAndProjectBankTargets) {
    auto p = test::neuesProjekt(1);
    p.komponenten.Stoffe.at(1).Komponente.Molmasse = 18.015f;
    platform::ScriptedUi ui;
    // VESTDA00.Z06 in any case: no dialog, the program folder, an existing spelling kept.
    dateiSchreiben(ordner / "vestda00.z06", "alt");
    auto e = DatenbankDateiSchreiben(p.komponenten, p.umgebung, bank, 6, "vestda00.Z06", ui);
    ASSERT_TRUE(e.ok) << e.fehler;
    EXPECT_EQ(e.ziel, ordner / "vestda00.z06");
    EXPECT_TRUE(ui.von("speichern").empty());
    // The three old bytes are replaced by a header and one record.
    EXPECT_EQ(dateiLesen(ordner / "vestda00.z06").size(), 2u * 776);

    // A private bank: the dialog, cancelled.
    ui.dateien.push_back(std::nullopt);
    e = DatenbankDateiSchreiben(p.komponenten, p.umgebung, bank, 7, "x", ui);
    EXPECT_TRUE(e.abgebrochen);
    EXPECT_FALSE(e.ok);
    ASSERT_EQ(ui.von("speichern").size(), 1u);
    const auto d = ui.von("speichern")[0].datei;
    EXPECT_EQ(d.titel, QString("Speichern eines privaten Datenbank-Files *.Z07 für aktuelles Gemisch"));
    EXPECT_EQ(d.filter, QString("Datenbank (*.Z07)"));
    EXPECT_EQ(d.standardEndung, QString("Z07"));
    EXPECT_EQ(d.ordner, QString::fromStdString(ordner.pfad().string()));

    // The full path the user chose, also in another folder.
    std::filesystem::create_directory(ordner / "privat");
    // A full path from the dialog is used as it stands, outside the program folder too, and
    // success shows no message.
    ui.dateien.push_back(QString::fromStdString((ordner / "privat" / "MEIN.Z07").string()));
    e = DatenbankDateiSchreiben(p.komponenten, p.umgebung, bank, 7, "x", ui);
    ASSERT_TRUE(e.ok);
    EXPECT_TRUE(std::filesystem::exists(ordner / "privat" / "MEIN.Z07"));
    EXPECT_FALSE(std::filesystem::exists(ordner / "MEIN.Z07"));
    EXPECT_TRUE(ui.meldungen().empty());

    // A bare name lies in the program folder; an existing file of another case is replaced.
    dateiSchreiben(ordner / "PRIVAT.Z07", "alt");
    // A bare lower-case name resolves into the program folder, and it replaces the existing
    // PRIVAT.Z07 under that file's spelling.
    ui.dateien.push_back(QString("privat.z07"));
    e = DatenbankDateiSchreiben(p.komponenten, p.umgebung, bank, 7, "x", ui);
    ASSERT_TRUE(e.ok) << e.fehler;
    EXPECT_EQ(e.ziel, ordner / "PRIVAT.Z07");
    EXPECT_EQ(dateiLesen(ordner / "PRIVAT.Z07").size(), 2u * 950);
}

}  // namespace
}  // namespace vestral::databank
