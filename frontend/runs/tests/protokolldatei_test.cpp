/*
 * Tests the result log from its daily file names to its text, its numbers and its writing to disk.
 * Rows are recorded into p.laeufe.Aufzeichnung with ProtokollZeileAufnehmen, ProtokollText renders
 * the whole file for a given date, and zeilenMitCrLf and felder split that text again so each line
 * and column can be checked. ProtokollZeile gives the values of one row as WideReal, and
 * FormatAllgemeinOrt and ProtokollClipboardText cover number formatting and the clipboard copy.
 * The tests that write through ProtokollSchreiben install a ScriptedUi to capture the messages,
 * and they restore the program folder and the current folder when they finish.
 */
#include "runs/ProtokollDienst.hpp"
#include "Ergebnisdatei.hpp"
#include "Laufprojekt.hpp"
#include "runs/Zahlformen.hpp"

#include "common/cp1252.hpp"
#include "platform/ScriptedUi.hpp"
#include "shell/Routinen.hpp"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace vestral::runs {
namespace {

namespace fs = std::filesystem;

// The tests' folder below the temporary one, removed when the test program ends.
struct Ablage {
    // The process id in the name keeps test programs that run at the same time out of each other's
    // folders.
    fs::path wurzel = fs::temp_directory_path() / ("vestral protokoll " + std::to_string(::getpid()));
    ~Ablage() {
        // The error_code overload keeps a failed removal in the destructor from throwing.
        std::error_code fehler;
        fs::remove_all(wurzel, fehler);
    }
};

fs::path frischerOrdner(const std::string& name) {
    // Created on first use and destroyed when the program ends, so every test folder lies below
    // one root that is removed at the end.
    static const Ablage ablage;
    const fs::path p = ablage.wurzel / name;
    // Clears what an earlier test of the same name left, so each test starts with an empty folder.
    fs::remove_all(p);
    fs::create_directories(p);
    return p;
}

void anlegen(const fs::path& datei) { std::ofstream(datei) << "x"; }

// Splits at each CR LF; text after the last CR LF would be dropped, which the check after the loop
// catches. Example: "a\r\nb\r\n" gives {"a", "b"}.
std::vector<std::string> zeilenMitCrLf(const std::string& text) {
    std::vector<std::string> z;
    std::size_t pos = 0;
    for (auto e = text.find("\r\n"); e != std::string::npos; e = text.find("\r\n", pos)) {
        z.push_back(text.substr(pos, e - pos));
        pos = e + 2;
    }
    EXPECT_EQ(pos, text.size()) << "every line ends with CR LF";
    return z;
}

// Each field must end with the separator: "1;2;" gives {"1", "2"}, while "1;2" gives {"1"} and
// fails the check.
std::vector<std::string> felder(const std::string& zeile, char sep) {
    std::vector<std::string> f;
    std::size_t pos = 0;
    for (auto e = zeile.find(sep); e != std::string::npos; e = zeile.find(sep, pos)) {
        f.push_back(zeile.substr(pos, e - pos));
        pos = e + 1;
    }
    EXPECT_EQ(pos, zeile.size()) << "the last field is followed by the separator too";
    return f;
}

// N substances with molar masses 28, 2, 17 (N2, H2, NH3), start 1 : 3 : 0 kmol, R reactions.
test::Laufprojekt projekt(int n, int r) {
    test::Laufprojekt p;
    test::dimensionieren(p, n, r, r);
    const float mm[] = {0, 28.0134f, 2.01588f, 17.0305f};
    const double n0[] = {0, 1, 3, 0};
    for (int i = 1; i <= n; ++i) {
        // (i - 1) % 3 + 1 cycles through 1, 2, 3, so a fourth substance would take N2's values
        // again; index 0 of both tables is unused because substances count from 1.
        p.komponenten.Stoffe.at(i).Komponente.Molmasse = mm[(i - 1) % 3 + 1];
        // Only the first five characters are replaced, so the blank padding of the name stays (the
        // 107 characters checked below).
        p.komponenten.Stoffe.at(i).Komponente.Name.replace(0, 5, "Stoff");
        p.komponenten.Stoffe.at(i).Anfangsmenge = n0[(i - 1) % 3 + 1];
    }
    p.optionen.Trennzeichen = ";";
    // A fixed name, so the text tests do not depend on today's free names.
    p.laeufe.Aufzeichnung.ProtokollPfad = "26121201.CSV";
    return p;
}

TEST(Protokolldatei, NamenDesTages) {
    const fs::path o = frischerOrdner("namen");
    const Datum d{2026, 12, 2};
    // Two-digit year, month and day, then the two-digit counter and ".CSV".
    EXPECT_EQ(ProtokollName(d, 1), "26120201.CSV");
    EXPECT_EQ(FreierProtokollName(o, d), "26120201.CSV");
    for (int z = 1; z <= 9; ++z) anlegen(o / ProtokollName(d, z));
    // Counters 1 to 9 are taken, so 10 is the first free one.
    EXPECT_EQ(FreierProtokollName(o, d), "26120210.CSV");
    anlegen(o / "26120210.csv");  // another spelling of the same name counts as taken
    EXPECT_EQ(FreierProtokollName(o, d), "26120211.CSV");
    for (int z = 11; z <= 99; ++z) anlegen(o / ProtokollName(d, z));
    EXPECT_FALSE(FreierProtokollName(o, d).has_value()) << "the counter never runs past 99";
    // Another date has its own counters, so its first name is free again.
    EXPECT_EQ(FreierProtokollName(o, Datum{2027, 1, 9}), "27010901.CSV");
}

TEST(Protokolldatei, TitelUndZeilenFuerEinigeNundR) {
    struct Fall {
        int n, r;
    };
    for (const Fall f : {Fall{3, 1}, Fall{1, 2}, Fall{2, 0}}) {
        test::Laufprojekt p = projekt(f.n, f.r);
        for (int k = 0; k < 3; ++k) ProtokollZeileAufnehmen(p.komponenten, p.reaktionen, p.bedingungen, p.laeufe);
        // 8 columns per substance, 4 per reaction and 25 more: n = 3, r = 1 gives 24 + 4 + 25 =
        // 53.
        const std::size_t spalten = static_cast<std::size_t>(8 * f.n + 4 * f.r + 25);
        EXPECT_EQ(ProtokollTitel(f.n, f.r).size(), spalten);
        const auto z = zeilenMitCrLf(ProtokollText(p, p.laeufe.Aufzeichnung, Datum{2026, 12, 12}));
        // The stored column count is one less than the number of title fields.
        EXPECT_EQ(p.laeufe.Aufzeichnung.ProtokollSpalten, static_cast<int>(spalten) - 1);
        // Six header lines, one line per substance, a blank line, the title and the three rows:
        // for n = 3 that is 14 lines.
        ASSERT_EQ(z.size(), static_cast<std::size_t>(6 + f.n + 1 + 1 + 3));
        EXPECT_EQ(z[0], "VESTRAL - Reaction Equilibria");
        EXPECT_EQ(z[1], "record from 12-12-2026");
        EXPECT_EQ(z[2], "");
        EXPECT_EQ(z[3], "Units: [T] = K or \xB0" "C   [p] = kPa; [V] = m^3   [n] = kmol   [m] = kg    [Xi] = kmol   "
                        "[z] = kJ/kmol   [Z} = kJ");
        EXPECT_EQ(z[5], "No.;Substance;Mol. Mass");
        const auto stoff = felder(z[6] + ";", ';');  // no separator after the molar mass
        ASSERT_EQ(stoff.size(), 3u);
        EXPECT_EQ(stoff[0], "1");
        EXPECT_EQ(stoff[1].size(), 107u) << "the name field keeps its blanks";
        EXPECT_EQ(stoff[2], "28.0134");
        EXPECT_EQ(z[6 + static_cast<std::size_t>(f.n)], "");
        // The title line follows the n substance lines and the blank line.
        const auto titel = felder(z[7 + static_cast<std::size_t>(f.n)], ';');
        ASSERT_EQ(titel.size(), spalten);
        EXPECT_EQ(titel[1], "T/\xB0" "C(start)");
        EXPECT_EQ(titel[14], "n0(1)");
        EXPECT_EQ(titel.back(), "ex(V)%");
        if (f.r > 0) {
            // The first K column follows the 8n substance columns and the r extent columns after
            // index 14.
            EXPECT_EQ(titel[14 + 8 * static_cast<std::size_t>(f.n) + static_cast<std::size_t>(f.r)], "equ.const K1");
        }
        // Every recorded row has as many fields as the title.
        for (std::size_t k = 0; k < 3; ++k)
            EXPECT_EQ(felder(z[8 + static_cast<std::size_t>(f.n) + k], ';').size(), spalten);
    }
}

TEST(Protokolldatei, WerteEinerZeile) {
    test::Laufprojekt p = projekt(3, 1);
    p.bedingungen.TSystem = 700;
    p.bedingungen.pSystem = 101.325;
    p.laeufe.Ergebnis.ErgT = 700;
    p.laeufe.Ergebnis.ErgP = 101.325;
    p.laeufe.Ergebnis.ErgH_GlobBeg = -100;
    p.laeufe.Ergebnis.ErgV_GlobBeg = 2;
    p.laeufe.Ergebnis.ErgH_Glob = -150;
    p.laeufe.Ergebnis.ErgV_Glob = 1.5;
    p.laeufe.Ergebnis.ErgN = {0, 0.9, 2.7, 0.2};
    p.laeufe.Ergebnis.ErgXi = {0, 0.1};
    p.reaktionen.DeltaRG0 = {0, 27000};
    p.laeufe.Ergebnis.ErgProtokollWerte[0] = 700;
    p.laeufe.Ergebnis.ErgProtokollWerte[10] = 42.5;
    std::vector<double> z;
    // Every value here lies in double range, so its significand is compared as the value itself.
    for (const WideReal& w : ProtokollZeile(p.komponenten, p.reaktionen, p.bedingungen, p.laeufe.Ergebnis)) {
        ASSERT_TRUE(w.isDouble());
        z.push_back(w.significand());
    }
    ASSERT_EQ(z.size(), 53u);
    // 700 K less 273.15 gives 426.85 °C in column 1.
    EXPECT_DOUBLE_EQ(z[1], 426.85);
    EXPECT_EQ(z[5], 101.325) << "the pressure as the result file holds it";
    EXPECT_EQ(z[12], -100 - 101.325 * 2);  // U = H - p V
    EXPECT_EQ(z[13], -150 - 101.325 * 1.5);
    // x0 of N2: 1/4; m0 of N2 1 x 28.0134 kg and m0-frac of H2 3*2.01588 / (28.0134 + 3*2.01588), from
    // the molar masses as typed, not from their single-precision values
    EXPECT_DOUBLE_EQ(z[14 + 3], 0.25);
    // From column 14 on, the columns come in blocks of n (here 3): n0, x0, m0, m0 fraction, n_equ
    // and so on; the Xi column is 14 + 24 and K follows at 14 + 25.
    EXPECT_EQ(z[14 + 6], 28.0134);
    EXPECT_EQ(z[14 + 9 + 1], 3 * 2.01588 / (28.0134 + 3 * 2.01588));
    EXPECT_DOUBLE_EQ(z[14 + 12 + 2], 0.2);     // n_equ(NH3)
    EXPECT_DOUBLE_EQ(z[14 + 24], 0.1);         // Xi(1)
    // K = exp(-27000 / (8.31451 * 700)) = exp(-4.6390...) = 0.009668...
    EXPECT_NEAR(z[14 + 25], 0.0096677, 1e-6);
    // delta(R)g0 follows its K.
    EXPECT_DOUBLE_EQ(z[14 + 26], 27000);
    // The last eleven columns, 42 to 52, are ErgProtokollWerte[0] to [10].
    EXPECT_DOUBLE_EQ(z[42], 700);
    EXPECT_DOUBLE_EQ(z[52], 42.5);
}

TEST(Protokolldatei, ZeileVorJedemLaufHatKeineDivisionDurchNull) {
    test::Laufprojekt p = projekt(2, 1);
    // All start amounts are 0 and no run has set a final temperature, so fractions and K would
    // divide by zero.
    for (int i = 1; const double n0 : {0.0, 0.0}) p.komponenten.Stoffe.at(i++).Anfangsmenge = n0;
    for (const WideReal& w : ProtokollZeile(p.komponenten, p.reaktionen, p.bedingungen, p.laeufe.Ergebnis)) EXPECT_TRUE(w.isFinite());
    // With n = 2 and r = 1, 14 + 16 + 1 is the K column.
    EXPECT_EQ(ProtokollZeile(p.komponenten, p.reaktionen, p.bedingungen, p.laeufe.Ergebnis)[14 + 16 + 1], WideReal(0.0)) << "K needs a final temperature";
}

// A trace's mole fraction below the range of single precision keeps its digits. A K beyond the
// range of a double is written as its value, not 0, and one beyond the solver's
// field (1E-1000 .. 1E+1000) with the word the windows show there. At 298.15 K, R T =
// 8.31451 * 298.15 = 2478.9711565 kJ/kmol:
//   delta(R)g0 =  2E6: log10 K = -2E6 / (2478.9711565 ln 10) = -350.38284391854, K = 4.1414848925097E-351
//   delta(R)g0 = -2E6: K = 2.4145928959166E+350
//   delta(R)g0 =  6E6: log10 K = -1051.1485, beyond the field
TEST(Protokolldatei, KUndSpurenJenseitsDerZahlbereiche) {
    test::Laufprojekt p = projekt(2, 4);
    p.laeufe.Ergebnis.ErgT = 298.15;
    // The fourth reaction's delta(R)g0 of 0 gives K = 1, written as "1".
    p.reaktionen.DeltaRG0 = {0, 2e6, -2e6, 6e6, 0.0};
    // a trace beside 2 kmol: x = 1.400358E-42 / 2 = 7.00179E-43, below the range of single precision
    p.laeufe.Ergebnis.ErgN = {0, 1.400358e-42, 2.0};
    ProtokollZeileAufnehmen(p.komponenten, p.reaktionen, p.bedingungen, p.laeufe);
    for (bool komma : {false, true}) {
        p.umgebung.KommaAlsDezimalzeichen = komma;
        const auto z = zeilenMitCrLf(ProtokollText(p, p.laeufe.Aufzeichnung, Datum{2026, 12, 16}));
        const auto f = felder(z.back(), ';');
        // The first K column for n = 2, r = 4: 14 + 16 + 4 = 34.
        const std::size_t k1 = 14 + 8 * 2 + 4;
        ASSERT_GT(f.size(), k1 + 3);
        const std::string punkt = komma ? "," : ".";
        // The mantissa's digits and the exponent are checked apart, with the decimal sign the
        // setting chooses.
        EXPECT_EQ(f[k1].rfind("4" + punkt + "14148489250", 0), 0u) << f[k1];
        EXPECT_EQ(f[k1].substr(f[k1].size() - 5), "E-351") << f[k1];
        EXPECT_EQ(f[k1 + 1].rfind("2" + punkt + "41459289591", 0), 0u) << f[k1 + 1];
        EXPECT_EQ(f[k1 + 1].substr(f[k1 + 1].size() - 5), "E+350") << f[k1 + 1];
        EXPECT_EQ(f[k1 + 2], "\xDC" "berlauf");
        EXPECT_EQ(f[k1 + 3], "1");
        // x_equ starts at 14 + 5n, here column 24; the trace is its first substance.
        EXPECT_EQ(f[14 + 5 * 2], "7" + punkt + "00179E-43") << "x_equ of the trace";
    }
}

// A row from a file with amounts below the range of a double (test::spurenDatei: n_equ of H2
// 1.400358E-651 kmol, x_equ 7.00179E-652, m_equ 3.500895E-651 kg) keeps their digits; O2, written
// at its field's bound, has the word the windows show there in each of its columns.
TEST(Protokolldatei, SpurenUnterDemDoubleBereich) {
    test::Laufprojekt p;
    std::string grund;
    // spurenLesen returns 0 on success and puts the reason for a failure into grund.
    ASSERT_EQ(test::spurenLesen(p, grund), 0) << grund;
    p.optionen.Trennzeichen = ";";
    ProtokollZeileAufnehmen(p.komponenten, p.reaktionen, p.bedingungen, p.laeufe);
    for (bool komma : {false, true}) {
        p.umgebung.KommaAlsDezimalzeichen = komma;
        const auto z = zeilenMitCrLf(ProtokollText(p, p.laeufe.Aufzeichnung, Datum{2026, 12, 16}));
        const auto f = felder(z.back(), ';');
        ASSERT_GT(f.size(), 14u + 7 * 3);
        const std::string punkt = komma ? "," : ".";
        const std::string grenze = "\xDC" "berlauf";
        // The n_equ, x_equ and m_equ blocks for three substances start at 14 + 4n, 14 + 5n and 14
        // + 6n.
        const std::size_t n = 14 + 4 * 3, x = 14 + 5 * 3, m = 14 + 6 * 3;
        EXPECT_EQ(f[n], "1" + punkt + "400358E-651");
        EXPECT_EQ(f[x], "7" + punkt + "00179E-652");
        EXPECT_EQ(f[m], "3" + punkt + "500895E-651");
        // The second substance of each block is the one written at its field's bound.
        for (std::size_t spalte : {n, x, m}) EXPECT_EQ(f[spalte + 1], grenze) << spalte;
        // The third substance's values are whole numbers, written without a decimal sign in either
        // setting.
        EXPECT_EQ(f[n + 2], "2");
        EXPECT_EQ(f[x + 2], "1");
        EXPECT_EQ(f[m + 2], "36");
    }
}

TEST(Protokolldatei, ZahlenMitDemDezimalzeichenDesGebietsschemas) {
    // The float one third, widened, shows the digits of its single-precision value up to 15
    // significant digits; the flag picks comma or point.
    EXPECT_EQ(FormatAllgemeinOrt(static_cast<float>(1.0 / 3.0), true), "0,333333343267441");
    EXPECT_EQ(FormatAllgemeinOrt(static_cast<float>(1.0 / 3.0), false), "0.333333343267441");
    EXPECT_EQ(FormatAllgemeinOrt(-0.5, true), "-0,5");
    EXPECT_EQ(FormatAllgemeinOrt(426.85, false), "426.85");
    // Small values are written in E form, without a decimal sign when the mantissa is whole.
    EXPECT_EQ(FormatAllgemeinOrt(1e-20, true), "1E-20");
    EXPECT_EQ(FormatAllgemeinOrt(0, true), "0");
    // The third argument limits the digits, so 7 digits give the float 17.0305 back as typed.
    EXPECT_EQ(FormatAllgemeinOrt(static_cast<double>(17.0305f), true, 7), "17,0305");
}

TEST(Protokolldatei, KommaDateiUndClipboardMitTabs) {
    test::Laufprojekt p = projekt(3, 1);
    // Three equal amounts give each substance x0 = 1/3, written with 15 digits.
    for (int i = 1; const double n0 : {1.0, 1.0, 1.0}) p.komponenten.Stoffe.at(i++).Anfangsmenge = n0;
    p.umgebung.KommaAlsDezimalzeichen = true;
    ProtokollZeileAufnehmen(p.komponenten, p.reaktionen, p.bedingungen, p.laeufe);
    const std::string datei = ProtokollText(p, p.laeufe.Aufzeichnung, Datum{2026, 12, 12});
    EXPECT_NE(datei.find(";0,333333333333333;"), std::string::npos) << "x0 of one third, 15 digits";

    // The separator becomes a tab, and the ';' inside the Units line is split the same way.
    const std::string clip = ProtokollClipboardText(datei, ";");
    EXPECT_EQ(clip.find(';'), std::string::npos);
    EXPECT_NE(clip.find("[p] = kPa\t [V]"), std::string::npos) << "the Units line is split as well";
    EXPECT_NE(clip.find("\t0,333333333333333\t"), std::string::npos);
    EXPECT_NE(clip.find("T/°C(start)"), std::string::npos) << "the clipboard text is Unicode";

    p.optionen.Trennzeichen = ",";
    const std::string kommaDatei = ProtokollText(p, p.laeufe.Aufzeichnung, Datum{2026, 12, 12});
    // With ',' as the separator, the decimal commas turn into tabs as well.
    EXPECT_NE(ProtokollClipboardText(kommaDatei, ",").find("\t0\t333333333333333\t"), std::string::npos)
        << "a comma separator splits the numbers at their decimal comma";

    p.optionen.Trennzeichen = "\t";
    const std::string tabDatei = ProtokollText(p, p.laeufe.Aufzeichnung, Datum{2026, 12, 12});
    // With tabs already in place, only the conversion from CP1252 to UTF-8 remains.
    EXPECT_EQ(ProtokollClipboardText(tabDatei, "\t"), cp1252ToUtf8(tabDatei)) << "with tabs the copy equals the file";
}

TEST(Protokolldatei, NichtSchreibbarerOrdnerBehaeltDieZeilen) {
    platform::ScriptedUi ui;
    // ScriptedUi records the messages instead of showing them; UiTausch installs it for this
    // scope.
    platform::UiTausch tausch(ui);
    const fs::path o = frischerOrdner("fehlt");
    // The program folder is restored at the end, so later tests see the one they expect.
    const std::string vorher = shell::ProgrammVerzeichnis();
    shell::ProgrammVerzeichnisFestlegen((o / "weg").string());  // a folder that does not exist
    test::Laufprojekt p = projekt(2, 1);
    ProtokollZeileAufnehmen(p.komponenten, p.reaktionen, p.bedingungen, p.laeufe);
    // The failed write returns false and shows exactly one error message.
    EXPECT_FALSE(ProtokollSchreiben(p, p.laeufe.Aufzeichnung));
    ASSERT_EQ(ui.meldungen().size(), 1u);
    EXPECT_EQ(ui.meldungen()[0].symbol, platform::Symbol::Fehler);
    EXPECT_TRUE(p.laeufe.Aufzeichnung.ProtokollOffen);
    EXPECT_EQ(p.laeufe.Aufzeichnung.ProtokollZeilen, 1);

    // Once the folder exists the same rows are written.
    fs::create_directories(o / "weg");
    // The retry writes the kept rows under the name stored in ProtokollPfad.
    EXPECT_TRUE(ProtokollSchreiben(p, p.laeufe.Aufzeichnung));
    EXPECT_TRUE(fs::exists(o / "weg" / p.laeufe.Aufzeichnung.ProtokollPfad));
    shell::ProgrammVerzeichnisFestlegen(vorher);
    // The current folder is moved out first, so the folder tree can be removed.
    fs::current_path(fs::temp_directory_path());
    fs::remove_all(o.parent_path());
}

TEST(Protokolldatei, AlleNamenVergebenVerweigertOhneZuUeberschreiben) {
    platform::ScriptedUi ui;
    platform::UiTausch tausch(ui);
    const fs::path o = frischerOrdner("voll");
    const std::string vorher = shell::ProgrammVerzeichnis();
    shell::ProgrammVerzeichnisFestlegen(o.string());
    const Datum heute = heutigesDatum();
    for (int z = 1; z <= 99; ++z) anlegen(o / ProtokollName(heute, z));
    // An empty name means no counter is free for today.
    EXPECT_EQ(ProtokollDateinameBilden(), "");
    test::Laufprojekt p = projekt(2, 1);
    // An empty path makes the write build a name, and with none free it must refuse.
    p.laeufe.Aufzeichnung.ProtokollPfad = "";
    ProtokollZeileAufnehmen(p.komponenten, p.reaktionen, p.bedingungen, p.laeufe);
    EXPECT_FALSE(ProtokollSchreiben(p, p.laeufe.Aufzeichnung));
    EXPECT_EQ(ui.meldungen().size(), 1u);
    // Every taken file still holds its single byte.
    for (int z = 1; z <= 99; ++z) EXPECT_EQ(fs::file_size(o / ProtokollName(heute, z)), 1u);
    EXPECT_TRUE(p.laeufe.Aufzeichnung.ProtokollOffen);
    shell::ProgrammVerzeichnisFestlegen(vorher);
    fs::current_path(fs::temp_directory_path());
    fs::remove_all(o.parent_path());
}

TEST(Protokolldatei, NeueAnordnungPasstZeilenUndTitelAn) {
    test::Laufprojekt p = projekt(2, 1);
    ProtokollZeileAufnehmen(p.komponenten, p.reaktionen, p.bedingungen, p.laeufe);
    test::Laufprojekt q = projekt(3, 1);
    // q takes over p's rows, recorded with 2 substances (45 columns), and adds one with 3
    // substances.
    q.laeufe.Aufzeichnung.Protokoll = p.laeufe.Aufzeichnung.Protokoll;
    q.laeufe.Aufzeichnung.ProtokollZeilen = p.laeufe.Aufzeichnung.ProtokollZeilen;
    ProtokollZeileAufnehmen(q.komponenten, q.reaktionen, q.bedingungen, q.laeufe);
    const auto z = zeilenMitCrLf(ProtokollText(q, q.laeufe.Aufzeichnung, Datum{2026, 12, 12}));
    // The last three lines are the title and the two rows; the older row is widened to the new
    // layout of 53 columns.
    const std::size_t spalten = felder(z[z.size() - 3], ';').size();
    EXPECT_EQ(spalten, 53u);
    EXPECT_EQ(felder(z[z.size() - 2], ';').size(), spalten);
    EXPECT_EQ(felder(z[z.size() - 1], ';').size(), spalten);
}

}  // namespace
}  // namespace vestral::runs
