#include "databank/BankDialoge.hpp"

#include "BankFixture.hpp"
#include "platform/ScriptedUi.hpp"
#include "shell/Routinen.hpp"

#include <gtest/gtest.h>

#include <limits>

namespace vestral::databank {
namespace {

class Laden : public ::testing::Test {
protected:
    void SetUp() override {
        shell::ProgrammVerzeichnisFestlegen(ordner.pfad().string());
        p = test::neuesProjekt(2);
        p.umgebung.BankVerzeichnis = ordner.pfad().string() + "/";
        std::filesystem::create_directory(ordner / "banken");
        test::dateiSchreiben(ordner / "banken" / "ERST.Z07",
                             test::bankBytes(7, std::vector{test::musterSatz<StoffSatzZ07>(1, "H2", "Wasserstoff")}));
        test::dateiSchreiben(ordner / "LEER.Z07", test::bankBytes(7, std::vector<StoffSatzZ07>{}, 0));
    }
    QString pfad(const std::string& n) { return QString::fromStdString((ordner / n).string()); }

    test::TempOrdner ordner;
    projekt::Projekt p;
    OffeneBank bank;
    platform::ScriptedUi ui;
    bool fehler = false;
};

// A bank the reader refuses is named with what the reader found, not as missing or empty.
TEST_F(Laden, RefusedBankNamesTheReadersFinding) {
    const auto a = test::musterSatz<StoffSatzZ07>(1, "H2", "Wasserstoff");
    const auto b = test::musterSatz<StoffSatzZ07>(2, "N2", "Stickstoff");
    auto fremdeBytes = b;
    fremdeBytes.CAS_NR = std::string("7727-\x8F-37-9 ", 12);
    const std::string gut = test::bankBytes(7, std::vector{a, b});
    // b with REC(k) = v: a value no run can mean
    const auto mitWert = [&](int k, float v) {
        auto s = b;
        s.REC(k) = v;
        return test::bankBytes(7, std::vector{a, s});
    };
    struct Fall {
        const char* name;
        std::string bytes;
        const char* grund;
    };
    const Fall faelle[] = {
        {"count beyond the records", test::bankBytes(7, std::vector{a, b}, 3), "Anzahl im Kopfsatz größer als die Datei"},
        {"a record too many", test::bankBytes(7, std::vector{a, b, b}, 2), "Anzahl im Kopfsatz kleiner als die Datei"},
        {"cut record", gut.substr(0, gut.size() - 10), "Dateigröße kein Vielfaches der Satzlänge"},
        {"registry number with a byte Windows-1252 leaves unassigned", test::bankBytes(7, std::vector{a, fremdeBytes}),
         "Satz 3: CAS-Nummer mit Zeichen außerhalb von Windows-1252"},
        {"count -1", test::bankBytes(7, std::vector{a, b}, -1), "Anzahl \"-1\" im Kopfsatz"},
        {"count -32768", test::bankBytes(7, std::vector{a, b}, -32768), "Anzahl \"-32768\" im Kopfsatz"},
        {"half a header", gut.substr(0, 475), "Datei kürzer als der Kopfsatz (475 von 950 Bytes)"},
        {"molar mass -100", mitWert(1, -100.0f), "Satz 3 (Stoff 2, Stickstoff, CAS-Nr. 100-00-2, REC 1): Wert \"-100\" nicht zulässig"},
        {"molar mass 1e30", mitWert(1, 1e30f), "Satz 3 (Stoff 2, Stickstoff, CAS-Nr. 100-00-2, REC 1): Wert \"1E+30\" nicht zulässig"},
        {"Tc -100", mitWert(7, -100.0f), "Satz 3 (Stoff 2, Stickstoff, CAS-Nr. 100-00-2, REC 7): Wert \"-100\" nicht zulässig"},
        {"Tc 1e30", mitWert(7, 1e30f), "Satz 3 (Stoff 2, Stickstoff, CAS-Nr. 100-00-2, REC 7): Wert \"1E+30\" nicht zulässig"},
        {"pc -100", mitWert(8, -100.0f), "Satz 3 (Stoff 2, Stickstoff, CAS-Nr. 100-00-2, REC 8): Wert \"-100\" nicht zulässig"},
        {"pc 1e30", mitWert(8, 1e30f), "Satz 3 (Stoff 2, Stickstoff, CAS-Nr. 100-00-2, REC 8): Wert \"1E+30\" nicht zulässig"},
        {"Tb -100", mitWert(11, -100.0f), "Satz 3 (Stoff 2, Stickstoff, CAS-Nr. 100-00-2, REC 11): Wert \"-100\" nicht zulässig"},
        {"Tb 1e30", mitWert(11, 1e30f), "Satz 3 (Stoff 2, Stickstoff, CAS-Nr. 100-00-2, REC 11): Wert \"1E+30\" nicht zulässig"},
        // The rule of PUREFN's and EQSOLV's bank reader: places the front end does not read
        // travel on into the banks it writes; a heat-capacity coefficient no set can mean.
        {"NaN in REC 48", mitWert(48, std::numeric_limits<float>::quiet_NaN()),
         "Satz 3 (Stoff 2, Stickstoff, CAS-Nr. 100-00-2, REC 48): Wert \"NaN\" nicht zulässig"},
        {"+Infinity in REC 69", mitWert(69, std::numeric_limits<float>::infinity()),
         "Satz 3 (Stoff 2, Stickstoff, CAS-Nr. 100-00-2, REC 69): Wert \"Infinity\" nicht zulässig"},
        {"cp coefficient 1e20", mitWert(63, 1e20f), "Satz 3 (Stoff 2, Stickstoff, CAS-Nr. 100-00-2, REC 63): Wert \"1E+20\" nicht zulässig"},
    };
    for (const bool geladen : {false, true}) {
        p.status.BankGeladen = geladen;
        for (const Fall& f : faelle) {
            SCOPED_TRACE(f.name);
            test::dateiSchreiben(ordner / "KAPUTT.Z07", f.bytes);
            ui.leeren();
            ui.dateien = {pfad("KAPUTT.Z07")};
            DatenbankLaden(p.bankliste, p.status, p.umgebung, bank, 7, fehler, ui);
            EXPECT_TRUE(fehler);
            ASSERT_EQ(ui.meldungen().size(), 1u);
            const QString text = "Datenbank " + pfad("KAPUTT.Z07") + " nicht lesbar: " + QString::fromUtf8(f.grund);
            EXPECT_EQ(ui.meldungen()[0].text,
                      geladen ? text + ".\r\nAktive Datenbank wird weiter verwendet." : text);
        }
    }
}

// A molar mass not given (0, the stored zero 1E-37 an earlier editor wrote for a typed "0", up to
// 1E-06, below the electron's 5.5E-04) marks its entry, not the bank: every entry can be chosen.
// So does the heat capacity of a whole polymer chain: polyethylene of 7.5E+06 kg/kmol is
// 7.5E+06 / 14.027 = 534 683 CH2 units of 32.85 kJ/(kmol K) (amorphous, 300 K), 1.756E+07.
TEST_F(Laden, EntryWithoutMolarMassOrWithAPolymersHeatCapacityLeavesTheBankReadable) {
    const auto a = test::musterSatz<StoffSatzZ07>(1, "H2", "Wasserstoff");
    auto polymer = test::musterSatz<StoffSatzZ07>(3, "(CH2)n", "Polyethylen");
    polymer.REC(1) = 7.5e6f;
    polymer.REC(111) = static_cast<float>(7.5e6 / 14.027 * 32.85);  // solid cp, C0
    for (const float m : {0.0f, 1e-37f, 1e-6f}) {
        SCOPED_TRACE(m);
        auto ohne = test::musterSatz<StoffSatzZ07>(2, "H2O", "Wasser");
        ohne.REC(1) = m;
        test::dateiSchreiben(ordner / "PRIVAT.Z07", test::bankBytes(7, std::vector{a, ohne, polymer}));
        ui.leeren();
        ui.dateien = {pfad("PRIVAT.Z07")};
        DatenbankLaden(p.bankliste, p.status, p.umgebung, bank, 7, fehler, ui);
        EXPECT_FALSE(fehler);
        EXPECT_TRUE(ui.meldungen().empty());
        ASSERT_EQ(p.bankliste.BankAnzahl, 3);
        EXPECT_EQ(shell::RTrim(p.bankliste.BankName2[3]), "Polyethylen");
        ASSERT_TRUE(bank.EintragZ07(2));
        EXPECT_EQ(bank.EintragZ07(2)->REC(1), m);  // kept as stored: not given
    }
}

TEST_F(Laden, CancelledOrEmptyChoice) {
    ui.dateien = {std::nullopt, QString()};
    DatenbankLaden(p.bankliste, p.status, p.umgebung, bank, 7, fehler, ui);
    EXPECT_TRUE(fehler);
    DatenbankLaden(p.bankliste, p.status, p.umgebung, bank, 7, fehler, ui);
    EXPECT_TRUE(fehler);
    EXPECT_TRUE(ui.meldungen().empty());
    EXPECT_FALSE(bank.offen());
    const auto d = ui.von("oeffnen")[0].datei;
    EXPECT_EQ(d.titel, QString::fromStdString("Datenbank *.Z07 laden (" + ordner.pfad().string() + "/)"));
    EXPECT_EQ(d.filter, QString("Datenbank (*.Z07)"));
    EXPECT_EQ(d.standardEndung, QString("Z07"));
}

TEST_F(Laden, SuccessThenFailureKeepsTheBank) {
    // First load fails without a bank loaded before: stop message.
    ui.dateien = {pfad("LEER.Z07")};
    DatenbankLaden(p.bankliste, p.status, p.umgebung, bank, 7, fehler, ui);
    EXPECT_TRUE(fehler);
    ASSERT_EQ(ui.meldungen().size(), 1u);
    EXPECT_EQ(ui.meldungen()[0].titel, QString("Ausführung nicht möglich"));
    EXPECT_EQ(ui.meldungen()[0].symbol, platform::Symbol::Fehler);
    EXPECT_EQ(ui.meldungen()[0].text, "Datenbank " + pfad("LEER.Z07") + " nicht gefunden bzw. leer");

    ui.leeren();
    ui.dateien = {pfad("banken/ERST.Z07")};
    DatenbankLaden(p.bankliste, p.status, p.umgebung, bank, 7, fehler, ui);
    EXPECT_FALSE(fehler);
    EXPECT_TRUE(p.status.BankGeladen);
    EXPECT_EQ(p.bankliste.BankTyp, 7);
    EXPECT_EQ(p.bankliste.BankDateiZ07, (ordner / "banken" / "ERST.Z07").string());
    EXPECT_EQ(p.umgebung.BankVerzeichnis, (ordner / "banken").string() + "/");
    EXPECT_EQ(p.bankliste.BankAnzahl, 1);
    EXPECT_TRUE(ui.meldungen().empty());

    // Later failures warn and keep the active bank.
    for (const char* schlecht : {"LEER.Z07", "FEHLT.Z07"}) {
        ui.leeren();
        ui.dateien = {pfad(schlecht)};
        DatenbankLaden(p.bankliste, p.status, p.umgebung, bank, 7, fehler, ui);
        EXPECT_TRUE(fehler);
        ASSERT_EQ(ui.meldungen().size(), 1u);
        EXPECT_EQ(ui.meldungen()[0].titel, QString("Warnung"));
        EXPECT_EQ(ui.meldungen()[0].symbol, platform::Symbol::Ausruf);
        EXPECT_EQ(ui.meldungen()[0].text, "Datenbank " + pfad(schlecht) +
                                              " nicht gefunden bzw. leer.\r\nAktive Datenbank wird weiter verwendet.");
        EXPECT_EQ(p.bankliste.BankAnzahl, 1);
        EXPECT_EQ(p.umgebung.BankVerzeichnis, (ordner / "banken").string() + "/");
        ASSERT_TRUE(bank.EintragZ07(1));
        EXPECT_EQ(bank.EintragZ07(1)->VDB_NR, 1);
    }
    // The next dialog starts in the folder of the bank loaded last, with its name preset.
    ui.dateien = {std::nullopt};
    DatenbankLaden(p.bankliste, p.status, p.umgebung, bank, 7, fehler, ui);
    const auto d = ui.von("oeffnen").back().datei;
    EXPECT_EQ(d.ordner, QString::fromStdString(p.umgebung.BankVerzeichnis));
    EXPECT_EQ(d.dateiname, QString::fromStdString(p.bankliste.BankDateiZ07));
}

TEST_F(Laden, BareNameIsFoundInTheProgramFolderWhateverItsCase) {
    test::dateiSchreiben(ordner / "ZWEIT.Z07",
                         test::bankBytes(7, std::vector{test::musterSatz<StoffSatzZ07>(2, "N2", "Stickstoff")}));
    ui.dateien = {QString("zweit.z07")};
    DatenbankLaden(p.bankliste, p.status, p.umgebung, bank, 7, fehler, ui);
    EXPECT_FALSE(fehler);
    EXPECT_EQ(p.bankliste.BankDateiZ07, (ordner / "ZWEIT.Z07").string());
    EXPECT_EQ(p.umgebung.BankVerzeichnis, ordner.pfad().string() + "/");
    EXPECT_EQ(p.bankliste.BankAnzahl, 1);
}

TEST_F(Laden, BankMessagesThroughUiServices) {
    const Melder m = UiMelder(ui);
    melden(m, Symbol::Ausruf, "Titel", "Text ä");
    ASSERT_EQ(ui.meldungen().size(), 1u);
    EXPECT_EQ(ui.meldungen()[0].text, QString("Text ä"));
    EXPECT_EQ(ui.meldungen()[0].symbol, platform::Symbol::Ausruf);
}

}  // namespace
}  // namespace vestral::databank

#include "databank/BankFenster.hpp"
#include "test_paths.hpp"

namespace vestral::databank {
namespace {

// The registered routines work on the project the module was given, not on another one.
TEST(BankFenster, RoutinesActOnTheirProject) {
    platform::ScriptedUi ui;
    const platform::UiTausch tausch(ui);
    auto p = test::neuesProjekt(1);
    auto fremd = test::neuesProjekt(1);
    shell::Dienste d;
    {
        stand::Laufstand laeufe;
        const BankFenster modul(p, laeufe, d);
        auto* bank = d.bank;
        ASSERT_EQ(bank, &modul.routinen);
        EXPECT_EQ(d.fenster.frmStoffwahl, &modul.stoffwahl);
        EXPECT_EQ(d.fenster.frmMMInput, &modul.molmassen);

        const auto r = bank->DatenbankLesen(p.bankliste, p.umgebung, vestral::test::sourcePath("data/BEISPIEL.Z07"), 7);
        EXPECT_FALSE(r.Fehlt || r.Fehler);
        EXPECT_GT(p.bankliste.BankAnzahl, 0);
        p.bankliste.BankTyp = fremd.bankliste.BankTyp = 7;
        std::string ammoniak = "7664-41-7";
        const int k = shell::IndexVonCAS(ammoniak, p.bankliste);
        ASSERT_GT(k, 0);
        p.komponenten.Stoffe.at(1).BankSatzNr = static_cast<std::int16_t>(k);
        fremd.komponenten.Stoffe.at(1).BankSatzNr = static_cast<std::int16_t>(k);
        bank->KomponentenUebernehmen();
        EXPECT_EQ(shell::RTrim(p.komponenten.Stoffe.at(1).Komponente.CAS), "7664-41-7");
        EXPECT_NEAR(p.komponenten.Stoffe.at(1).Komponente.Molmasse, 17.031, 0.001);  // NH3: 14.007 + 3 * 1.008
        EXPECT_EQ(shell::RTrim(fremd.komponenten.Stoffe.at(1).Komponente.CAS), "");

        const auto f = bank->DatenbankLesen(p.bankliste, p.umgebung, "/kein/ordner/FEHLT.Z07", 7);
        EXPECT_TRUE(f.Fehlt);
    }
    EXPECT_EQ(d.bank, nullptr);
    EXPECT_EQ(d.fenster.frmStoffwahl, nullptr);
}

}  // namespace
}  // namespace vestral::databank
