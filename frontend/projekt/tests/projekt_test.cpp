#include "projekt/ProjektDatei.hpp"

#include "common/cp1252.hpp"
#include "test_paths.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <stdexcept>
#include <utility>
#include <vector>

namespace fs = std::filesystem;
using namespace vestral;
using namespace vestral::projekt;

namespace {

std::string lesen(const fs::path& p) {
    std::ifstream f(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(f), {}};
}

// Reads a project file as the front end does, with a stand-in for the bank: the display lines
// give formula and name, the CAS lines the numbers, the bank entries are 1..N.
Projekt einlesen(const std::string& inhalt, std::string& datum, std::string& bankEintrag) {
    Projekt p;
    Leser l(inhalt);
    const DateiKopf k = kopfLesen(l, p);
    p.umgebung.ProjektKommentar = k.kommentar;
    {
        Leser vorne(inhalt);
        datum = vorne.zeile();
    }
    if (p.status.OhneDatenbank) {
        stoffeOhneBankLesen(l, p, k.n, k.r);
    } else {
        Leser anzeige(inhalt);
        for (int z = 0; z < 6; ++z) anzeige.zeile();
        for (int i = 1; i <= k.n; ++i) {
            const std::string z = anzeige.zeile();  // formula (16) and name, ASCII formulas
            p.komponenten.Stoffe.at(i).Komponente.Formel = FesterText(z.substr(0, kFormelLaenge), kFormelLaenge);
            p.komponenten.Stoffe.at(i).Komponente.Name = FesterText(z.substr(kFormelLaenge), kNameLaenge);
        }
        bankEintrag = bankZeileLesen(l, k.n).eintrag;
        int naechster = 0;
        const bool alle = stoffeZuordnen(l, p.komponenten, p.bankliste, k.n, [&](std::string& cas, const Bankliste&) {
            ++naechster;
            p.komponenten.Stoffe.at(naechster).Komponente.CAS = FesterText(cas, kCasLaenge);
            return static_cast<std::int16_t>(naechster);
        });
        EXPECT_TRUE(alle);
    }
    zustandLesen(l, p, k);
    return p;
}

// The message of a shipped project read with line `zeile` (1-based) replaced by `text`; empty when
// it reads.
std::string meldungMitZeile(const char* datei, std::size_t zeile, const std::string& text) {
    const std::string inhalt = lesen(vestral::test::sourceDir() / datei);
    std::string geaendert;
    std::size_t nummer = 0;
    for (std::size_t von = 0, bis; (bis = inhalt.find("\r\n", von)) != std::string::npos; von = bis + 2)
        geaendert += (++nummer == zeile ? text : inhalt.substr(von, bis - von)) + "\r\n";
    std::string datum, bank;
    try {
        einlesen(geaendert, datum, bank);
    } catch (const LeseFehler& e) {
        return e.what();
    }
    return {};
}

}  // namespace

// Every shipped project reads and writes back to the same bytes.
TEST(ProjektDatei, MitgelieferteProjekteHinUndZurueck) {
    const fs::path daten = vestral::test::sourceDir() / "data";
    int gelesen = 0;
    for (const char* ordner : {"examples", "demo"}) {
        for (const auto& e : fs::directory_iterator(daten / ordner)) {
            if (e.path().extension() != ".PJ6") continue;
            SCOPED_TRACE(e.path().string());
            const std::string original = lesen(e.path());
            std::string datum, bank;
            const Projekt p = einlesen(original, datum, bank);
            EXPECT_GT(p.komponenten.AnzahlStoffe, 0);
            EXPECT_EQ(utf8ToCp1252(ProjektDateiText(p, datum, bank)), original);
            ++gelesen;
        }
    }
    EXPECT_EQ(gelesen, 4);
}

// Values the example without bank holds, read off the file by hand.
TEST(ProjektDatei, BeispielOhneBankWerte) {
    const std::string inhalt =
        lesen(vestral::test::sourceDir() / "data/examples/Distickstofftetroxid_ohne_Datenbank.PJ6");
    std::string datum, bank;
    const Projekt p = einlesen(inhalt, datum, bank);
    EXPECT_TRUE(p.status.OhneDatenbank);
    EXPECT_TRUE(p.optionen.ManuellK);
    EXPECT_EQ(p.komponenten.AnzahlStoffe, 2);
    EXPECT_EQ(p.reaktionen.AnzahlReaktionen, 1);
    EXPECT_EQ(p.komponenten.Stoffe.at(2).Komponente.Name, FesterText("Stickstoffdioxid", kNameLaenge));
    EXPECT_FLOAT_EQ(p.komponenten.Stoffe.at(1).Komponente.Molmasse, 92.011f);
    EXPECT_EQ(p.komponenten.Stoffe.at(1).Komponente.Formel, FesterText("N2O4", kFormelLaenge));
    EXPECT_DOUBLE_EQ(p.reaktionen.DeltaRG0[1], 4730.0);
    EXPECT_DOUBLE_EQ(p.bedingungen.TSystem, 298.15);
    EXPECT_DOUBLE_EQ(p.bedingungen.pSystem, 101.325);
    EXPECT_DOUBLE_EQ(p.komponenten.Stoffe.at(1).Anfangsmenge, 1.0);
    EXPECT_DOUBLE_EQ(p.komponenten.Stoffe.at(2).Anfangsmenge, 0.0);
    EXPECT_DOUBLE_EQ(p.reaktionen.StoechMatrix[1][1], -1.0);
    EXPECT_DOUBLE_EQ(p.reaktionen.StoechMatrix[2][1], 2.0);
    EXPECT_EQ(p.reaktionen.ReaktionsIndex[1], 1);
    EXPECT_EQ(p.komponenten.Stoffe.at(2).CpGl, 0);
    EXPECT_EQ(p.modelle.MischRegel, Mischungsregel::VanDerWaals);
}

// Values the shipped demo project holds, read off the file by hand: N2 + 3 H2 = 2 NH3 from 1 : 3
// kmol in the ideal gas at 700 K and 101.325 kPa with the bank BEISPIEL.Z07.
TEST(ProjektDatei, DemoprojektWerte) {
    const std::string inhalt = lesen(vestral::test::sourceDir() / "data/demo/Ammoniak.PJ6");
    std::string datum, bank;
    const Projekt p = einlesen(inhalt, datum, bank);
    EXPECT_FALSE(p.status.OhneDatenbank);
    EXPECT_EQ(bank, "BEISPIEL.Z07");
    EXPECT_EQ(p.umgebung.ProjektKommentar, "Ammoniaksynthese N2 + 3 H2 = 2 NH3, ideales Gas, 700 K, 101.325 kPa");
    ASSERT_EQ(p.komponenten.AnzahlStoffe, 3);
    EXPECT_EQ(p.reaktionen.AnzahlReaktionen, 1);
    EXPECT_EQ(p.reaktionen.AnzahlReaktionenAktiv, 1);
    const char* cas[] = {"7727-37-9", "1333-74-0", "7664-41-7"};
    const double nu[] = {-1, -3, 2}, n0[] = {1, 3, 0};
    for (int i = 1; i <= 3; ++i) {
        SCOPED_TRACE(cas[i - 1]);
        EXPECT_EQ(p.komponenten.Stoffe.at(i).Komponente.CAS, FesterText(cas[i - 1], kCasLaenge));
        EXPECT_DOUBLE_EQ(p.reaktionen.StoechMatrix[static_cast<std::size_t>(i)][1], nu[i - 1]);
        EXPECT_DOUBLE_EQ(p.komponenten.Stoffe.at(i).Anfangsmenge, n0[i - 1]);
        EXPECT_FALSE(p.komponenten.Stoffe.at(i).ReinphaseS || p.komponenten.Stoffe.at(i).ReinphaseL);
    }
    EXPECT_DOUBLE_EQ(p.bedingungen.TSystem, 700.0);
    EXPECT_DOUBLE_EQ(p.bedingungen.pSystem, 101.325);
    EXPECT_EQ(p.modelle.GEModell, Aktivitaetsmodell::IdealeMischung);
    EXPECT_EQ(p.modelle.DampfModell, Dampfphasenmodell::Idealgas);
    EXPECT_EQ(p.modelle.MischRegel, Mischungsregel::VanDerWaals);
    EXPECT_EQ(p.bedingungen.PhasenZustand, 1);
    EXPECT_EQ(p.bedingungen.ProzessModus, 1);
    EXPECT_EQ(p.bedingungen.AnfangsEndDefinition, 1);
}

// The model codes of the example without bank, one line at a time: the codes the windows offer
// are read, any other number (also one that would wrap into a known 16-bit code) rejects the file.
TEST(ProjektDatei, ModellcodesImBereich) {
    const std::string inhalt =
        lesen(vestral::test::sourceDir() / "data/examples/Distickstofftetroxid_ohne_Datenbank.PJ6");
    std::vector<std::string> zeilen;
    for (std::size_t von = 0, bis; (bis = inhalt.find("\r\n", von)) != std::string::npos; von = bis + 2)
        zeilen.push_back(inhalt.substr(von, bis - von));
    // items 22 to 27 of this file: activity model, its unit, vapour model, cp x 2, Ulich option, mixing rule
    constexpr std::size_t kGE = 29, kEinheit = 30, kDampf = 31, kUlich = 34, kRegel = 35;
    ASSERT_EQ(zeilen.at(kGE), " 0 ");
    ASSERT_EQ(zeilen.at(kEinheit), " 3 ");
    ASSERT_EQ(zeilen.at(kDampf), " 0 ");
    ASSERT_EQ(zeilen.at(kUlich), " 0 ");
    ASSERT_EQ(zeilen.at(kRegel), "2,1");
    auto mit = [&](std::vector<std::pair<std::size_t, std::string>> aenderungen) {
        auto z = zeilen;
        for (const auto& [k, t] : aenderungen) z.at(k) = t;
        std::string text;
        for (const auto& l : z) text += l + "\r\n";
        std::string datum, bank;
        return einlesen(text, datum, bank);
    };

    const Projekt p = mit({{kGE, " 6 "}, {kEinheit, " 1 "}, {kDampf, "-1 "}, {kUlich, " 5 "}, {kRegel, "4,1"}});
    EXPECT_EQ(p.modelle.GEModell, Aktivitaetsmodell::ModifiedUnifac);
    EXPECT_EQ(p.modelle.GEParEinheit, GEParameterEinheit::KalorienProMol);
    EXPECT_EQ(p.modelle.DampfModell, Dampfphasenmodell::KeinModell);
    EXPECT_EQ(p.modelle.UlichOption, UlichNaeherung::CpFunktionenSpezial);
    EXPECT_EQ(p.modelle.MischRegel, Mischungsregel::Chueh);

    const std::vector<std::pair<std::size_t, std::string>> falsch = {
        {kGE, " 3 "},     {kGE, " 4 "},     {kGE, " 9 "},      {kGE, " 10 "},     {kGE, " 65542 "},  // 65542 wraps to 6
        {kDampf, " 2 "},  {kDampf, "-2 "},  {kDampf, " 65536 "},                    // 65536 wraps to 0
        {kEinheit, " 4 "}, {kEinheit, "-1 "}, {kUlich, " 6 "}, {kUlich, " 65536 "},
        {kRegel, "0,1"},  {kRegel, "6,1"},  {kRegel, "65538,1"}};
    const std::map<std::size_t, std::string> was = {{kGE, "(GE-Modell)"},
                                                   {kEinheit, "(GE-Parametereinheit)"},
                                                   {kDampf, "(Dampfmodell)"},
                                                   {kUlich, "(Ulich-Option)"},
                                                   {kRegel, "(Mischungsregel)"}};
    for (const auto& f : falsch) {
        SCOPED_TRACE(f.second);
        try {
            mit({f});
            ADD_FAILURE() << "read";
        } catch (const LeseFehler& e) {
            // the line of the code is named, not a later one the code would have led to
            EXPECT_NE(std::string(e.what()).find(was.at(f.first)), std::string::npos) << e.what();
        }
    }
}

TEST(Stoffliste, NurEinsBisN) {
    Stoffliste s;
    s.dimensionieren(3);
    EXPECT_EQ(s.size(), 3);
    for (int i : {0, -1, 4}) {
        SCOPED_TRACE(i);
        EXPECT_THROW(s.at(i), std::out_of_range);
        EXPECT_THROW(std::as_const(s).at(i), std::out_of_range);
        EXPECT_FALSE(s.hat(i));
    }
    for (int i : {1, 3}) EXPECT_NO_THROW(s.at(i));
    s.at(1).Anfangsmenge = 1.5;
    s.at(3).Anfangsmenge = 3.5;
    s.vorschau().Anfangsmenge = 9.0;
    EXPECT_EQ(s.at(1).Anfangsmenge, 1.5);
    EXPECT_EQ(s.at(3).Anfangsmenge, 3.5);
    EXPECT_EQ(&s.mitVorschau(0), &s.vorschau());
    EXPECT_EQ(&s.mitVorschau(2), &s.at(2));
    double summe = 0;
    for (const Stoff& st : s) summe += st.Anfangsmenge;
    EXPECT_EQ(summe, 5.0);  // the preview is not one of the substances

    s.dimensionieren(0);
    EXPECT_TRUE(s.empty());
    EXPECT_THROW(s.at(1), std::out_of_range);
    EXPECT_EQ(s.vorschau().Anfangsmenge, 0.0);
}

// The editor copies: slot 0 the preview's sets, slot i those of substance i; a list never
// sized is told apart from one sized to no substances.
TEST(Stoffliste, ParametersaetzeUndDimensioniert) {
    Stoffliste s;
    EXPECT_FALSE(s.dimensioniert());
    s.dimensionieren(2);
    EXPECT_TRUE(s.dimensioniert());
    s.vorschau().CpSatzS.THi = 300;
    s.at(1).RhoLSatz.TLo = 250;
    s.at(2).PLVSatzAntoineN.A = 7.5f;
    const auto v = s.parametersaetze();
    ASSERT_EQ(v.size(), 3u);
    EXPECT_EQ(v[0].CpSatzS.THi, 300);
    EXPECT_EQ(v[1].RhoLSatz.TLo, 250);
    EXPECT_EQ(v[1].PLVSatzAntoineN.A, 0.0f);
    EXPECT_EQ(v[2].PLVSatzAntoineN.A, 7.5f);
    s.dimensionieren(0);
    EXPECT_TRUE(s.dimensioniert());
    EXPECT_EQ(s.parametersaetze().size(), 1u);
}

// Stoichiometric factors and molar masses of the example without bank, one line at a time: the
// factors the matrix window takes are read (also an unbalanced matrix, which the user may let
// through with the balance lock off), and a molar mass of 0 (none given yet, as the windows leave
// it); other factors and a negative molar mass reject the file.
TEST(ProjektDatei, FaktorenUndMolmassenImBereich) {
    const std::string inhalt =
        lesen(vestral::test::sourceDir() / "data/examples/Distickstofftetroxid_ohne_Datenbank.PJ6");
    std::vector<std::string> zeilen;
    for (std::size_t von = 0, bis; (bis = inhalt.find("\r\n", von)) != std::string::npos; von = bis + 2)
        zeilen.push_back(inhalt.substr(von, bis - von));
    constexpr std::size_t kM1 = 7, kM2 = 10, kNu1 = 26, kNu2 = 27;
    ASSERT_EQ(zeilen.at(kM1), "92.011");
    ASSERT_EQ(zeilen.at(kM2), "46.0055");
    ASSERT_EQ(zeilen.at(kNu1), "-1");
    ASSERT_EQ(zeilen.at(kNu2), "2");
    auto mit = [&](std::size_t k, const std::string& t) {
        auto z = zeilen;
        z.at(k) = t;
        std::string text;
        for (const auto& l : z) text += l + "\r\n";
        std::string datum, bank;
        return einlesen(text, datum, bank);
    };
    struct Gelesen {
        std::size_t zeile;
        const char* text;
        double wert;
    };
    for (const Gelesen& g : {Gelesen{kNu2, "3", 3.0}, Gelesen{kNu2, "1E+06", 1e6}, Gelesen{kNu1, "-1E-06", -1e-6},
                             Gelesen{kNu2, "0", 0.0}}) {
        SCOPED_TRACE(g.text);
        const Projekt p = mit(g.zeile, g.text);
        EXPECT_DOUBLE_EQ(p.reaktionen.StoechMatrix[g.zeile == kNu1 ? 1 : 2][1], g.wert);
    }
    EXPECT_FLOAT_EQ(mit(kM2, "0.001").komponenten.Stoffe.at(2).Komponente.Molmasse, 0.001f);
    for (const char* keine : {"0", "-0"}) {
        SCOPED_TRACE(keine);
        const Projekt p = mit(kM1, keine);
        EXPECT_EQ(p.komponenten.Stoffe.at(1).Komponente.Molmasse, 0.0f);
        EXPECT_FLOAT_EQ(p.komponenten.Stoffe.at(2).Komponente.Molmasse, 46.0055f);
    }
    const std::vector<std::pair<std::size_t, std::string>> falsch = {
        {kNu2, "2147483648"}, {kNu2, "1E-321"}, {kNu1, "-1000001"}, {kNu2, "9E-07"},
        {kM2, "-46.0055"},    {kM1, "-1E-37"}};
    for (const auto& [k, t] : falsch) {
        SCOPED_TRACE(t);
        EXPECT_THROW(mit(k, t), LeseFehler);
    }
}

// A one-value line written with a decimal comma holds a field more than the line takes: the
// shipped projects so damaged are refused naming the line, as a letter behind the digits is,
// never read as their leading digits. Lines of several values take no field more either.
TEST(ProjektDatei, ZeileMitFeldZuvielWirdAbgewiesen) {
    struct Fall {
        const char* datei;
        std::size_t zeile;  // 1-based
        const char* text;
        const char* meldung;
    };
    const char* const ohneBank = "data/examples/Distickstofftetroxid_ohne_Datenbank.PJ6";
    const char* const mitBank = "data/demo/Ammoniak.PJ6";
    const Fall faelle[] = {
        {ohneBank, 13, "4730x", "Zeile 13 (delta(R)g0): \"4730x\" ist kein gültiger Wert"},
        {ohneBank, 13, "4730,9", "Zeile 13 (delta(R)g0): \"4730,9\" ist kein gültiger Wert"},
        {ohneBank, 13, "4730,", "Zeile 13 (delta(R)g0): \"4730,\" ist kein gültiger Wert"},
        {ohneBank, 8, "92,011", "Zeile 8 (Molmasse): \"92,011\" ist kein gültiger Wert"},
        {ohneBank, 9, "\"N2O4\",\"NO2\"", "Zeile 9 (Formel): \"\"N2O4\",\"NO2\"\" ist kein gültiger Wert"},
        {ohneBank, 14, "0,1", "Zeile 14 (Reinphase S): \"0,1\" ist kein gültiger Wert"},
        {ohneBank, 27, "-1,5", "Zeile 27 (Stöchiometrie): \"-1,5\" ist kein gültiger Wert"},
        {ohneBank, 37, "1,5", "Zeile 37 (Molvolumen): \"1,5\" ist kein gültiger Wert"},
        {ohneBank, 36, "2,1,0", "Zeile 36 (Mischungsregel): \"2,1,0\" ist kein gültiger Wert"},
        {ohneBank, 46, "298,15,101.325,2", "Zeile 46 (Umgebung): \"298,15,101.325,2\" ist kein gültiger Wert"},
        {mitBank, 42, "1,5", "Zeile 42 (Exergie): \"1,5\" ist kein gültiger Wert"},
        {mitBank, 11, "7727-37-9,1", "Zeile 11 (CAS-Nummer): \"7727-37-9,1\" ist kein gültiger Wert"},
        // the line of the K input: its two reserved values read as every field does
        {mitBank, 54, "0,0,0x", "Zeile 54 (manuelle K): \"0x\" ist kein gültiger Wert"},
        {mitBank, 54, "0,0x,0", "Zeile 54 (manuelle K): \"0x\" ist kein gültiger Wert"},
        {ohneBank, 47, "-1,0,1E-50", "Zeile 47 (manuelle K): \"1E-50\" ist kein gültiger Wert"},
        {mitBank, 54, "-1,0,0", ""},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(std::string(f.datei) + " " + f.text);
        EXPECT_EQ(meldungMitZeile(f.datei, f.zeile, f.text), f.meldung);
    }
}

// Temperature and pressure as the conditions window stores them: the negative -Kx of the
// quantity to be found reads back (the given quantity is the other one), a value beyond
// 1E+05 K or 1E+08 kPa or not finite is refused with its line.
TEST(ProjektDatei, TemperaturUndDruckMitPlatzhalter) {
    const char* const mitBank = "data/demo/Ammoniak.PJ6";
    const std::string inhalt = lesen(vestral::test::sourceDir() / mitBank);
    std::vector<std::string> zeilen;
    for (std::size_t von = 0, bis; (bis = inhalt.find("\r\n", von)) != std::string::npos; von = bis + 2)
        zeilen.push_back(inhalt.substr(von, bis - von));
    constexpr std::size_t kT = 23, kP = 24;  // lines 24 and 25
    ASSERT_EQ(zeilen.at(kT), " 700");
    ASSERT_EQ(zeilen.at(kP), " 101.325");
    const struct {
        const char* t;
        const char* p;
        double tWert, pWert;
        int eingabeArt;
    } gelesen[] = {
        {" 700", "-.1875", 700, -0.1875, 0},
        {"-1", " 101.325", -1, 101.325, 1},
        {"-5.33333333333333", " 0", -5.33333333333333, 0, 1},
        {" 100000", " 100000000", 1e5, 1e8, 0},
        {"-1E+200", " 101.325", -1e200, 101.325, 1},
    };
    for (const auto& g : gelesen) {
        SCOPED_TRACE(std::string(g.t) + " / " + g.p);
        auto z = zeilen;
        z.at(kT) = g.t;
        z.at(kP) = g.p;
        std::string text;
        for (const auto& l : z) text += l + "\r\n";
        std::string datum, bank;
        const Projekt p = einlesen(text, datum, bank);
        EXPECT_EQ(p.bedingungen.TSystem, g.tWert);
        EXPECT_EQ(p.bedingungen.pSystem, g.pWert);
        EXPECT_EQ(p.bedingungen.TpEingabeArt, g.eingabeArt);
    }
    EXPECT_EQ(meldungMitZeile(mitBank, 24, " 200000"), "Zeile 24 (Temperatur): \" 200000\" ist kein gültiger Wert");
    EXPECT_EQ(meldungMitZeile(mitBank, 25, " 100000001"), "Zeile 25 (Druck): \" 100000001\" ist kein gültiger Wert");
    EXPECT_EQ(meldungMitZeile(mitBank, 25, "-1E+400"), "Zeile 25 (Druck): \"-1E+400\" ist kein gültiger Wert");
}

// A number beyond the range of its field, below as above, is refused with its line: never read
// as 0 ("not entered") or as a bound. A NUL byte in a line is shown in the message, which goes on
// after it.
TEST(ProjektDatei, ZahlUnterhalbDesBereichsUndNulWerdenGezeigt) {
    struct Fall {
        const char* datei;
        std::size_t zeile;  // 1-based
        std::string text;
        const char* meldung;
    };
    const char* const ohneBank = "data/examples/Distickstofftetroxid_ohne_Datenbank.PJ6";
    const char* const mitBank = "data/demo/Ammoniak.PJ6";
    const Fall faelle[] = {
        {ohneBank, 13, "1E-400", "Zeile 13 (delta(R)g0): \"1E-400\" ist kein gültiger Wert"},
        {ohneBank, 27, "-1E-400", "Zeile 27 (Stöchiometrie): \"-1E-400\" ist kein gültiger Wert"},
        {ohneBank, 37, "1E-400", "Zeile 37 (Molvolumen): \"1E-400\" ist kein gültiger Wert"},
        {mitBank, 42, "1E-400", "Zeile 42 (Exergie): \"1E-400\" ist kein gültiger Wert"},
        // single-precision fields: below 1.175494E-38 a single does not hold the value
        {mitBank, 42, "1E-50", "Zeile 42 (Exergie): \"1E-50\" ist kein gültiger Wert"},
        {mitBank, 42, "-5E+38", "Zeile 42 (Exergie): \"-5E+38\" ist kein gültiger Wert"},
        {ohneBank, 13, std::string("4730\0x", 6), "Zeile 13 (delta(R)g0): \"4730<NUL>x\" ist kein gültiger Wert"},
        {ohneBank, 14, std::string("\0\x01-1", 4), "Zeile 14 (Reinphase S): \"<NUL><01>-1\" ist kein gültiger Wert"},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(std::string(f.datei) + " " + f.meldung);
        EXPECT_EQ(meldungMitZeile(f.datei, f.zeile, f.text), f.meldung);
    }
    // what a single holds is taken: the smallest as written, and 0
    for (const char* text : {".1175494E-37", "0", "-3.402823E+38"}) {
        SCOPED_TRACE(text);
        EXPECT_EQ(meldungMitZeile(mitBank, 42, text), "");
    }
}
