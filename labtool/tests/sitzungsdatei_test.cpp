#include "labtool/Sitzungsdatei.hpp"

#include "labtool/Einheiten.hpp"

#include "common/cp1252.hpp"
#include "common/text_lines.hpp"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

using namespace vestral::labtool;
namespace fs = std::filesystem;

namespace {

const Tagesdatum heute{7, 3, 2026};

std::vector<std::string> zeilenMitCrLf(const std::string& text) {
    std::vector<std::string> out;
    std::size_t p = 0;
    while (p < text.size()) {
        const auto e = text.find("\r\n", p);
        EXPECT_NE(e, std::string::npos) << "every line ends with CR LF";
        if (e == std::string::npos) break;
        out.push_back(text.substr(p, e - p));
        p = e + 2;
    }
    return out;
}

DexilZustand beispiel(int n) {
    DexilZustand z;
    z.StartModus = 1;
    z.AktivesFenster = 25;
    z.AnzahlKomponenten = n;
    z.ProbeVolumen = 250.5;
    z.ProzentModus = false;
    z.GemischModus = 4;
    const char* formeln[] = {"", "H2O", "C2H5OH", "", "Ca(OH)2, \"rein\"", "NaCl", "Öl"};
    for (int i = 1; i <= n; ++i) {
        z.GemischFormel[i] = formeln[i];
        // Values of at most seven digits, as the file keeps them.
        z.GemischMolmasse[i] = static_cast<float>(10.5 * i + 0.01528);
        z.GemischDichte[i] = static_cast<float>(0.789 + 0.1 * i);
    }
    z.GroesseAktuell = 13;
    for (int q = 1; q <= 34; ++q) z.EinheitWahl[q] = (q * 7) % EinheitenAnzahl(q);
    z.MolmassenFormel = "K4[Fe(CN)6]";
    return z;
}

// The file text of beispiel(2).
std::string zweiKomponenten() { return SitzungsText(beispiel(2), heute); }

// A state that differs from beispiel(2) in every item, so that an item keeping its value shows.
DexilZustand anderer() {
    DexilZustand z = beispiel(3);
    z.StartModus = 0;
    z.AktivesFenster = 0;
    z.ProbeVolumen = 99;
    z.GemischModus = 1;
    for (int i = 1; i <= 3; ++i) {
        z.GemischFormel[i] = "alt";
        z.GemischMolmasse[i] = 1.5f;
        z.GemischDichte[i] = 2.5f;
    }
    z.GroesseAktuell = 2;
    z.EinheitWahl.fill(0);
    z.MolmassenFormel = "bleibt";
    return z;
}

void expectGleich(const DexilZustand& a, const DexilZustand& b) {
    EXPECT_EQ(a.StartModus, b.StartModus);
    EXPECT_EQ(a.AktivesFenster, b.AktivesFenster);
    EXPECT_EQ(a.AnzahlKomponenten, b.AnzahlKomponenten);
    EXPECT_EQ(a.ProbeVolumen, b.ProbeVolumen);
    EXPECT_EQ(a.ProzentModus, b.ProzentModus);
    EXPECT_EQ(a.GemischModus, b.GemischModus);
    for (int i = 1; i <= a.AnzahlKomponenten; ++i) {
        EXPECT_EQ(a.GemischFormel[i], b.GemischFormel[i]) << i;
        EXPECT_EQ(a.GemischMolmasse[i], b.GemischMolmasse[i]) << i;
        EXPECT_EQ(a.GemischDichte[i], b.GemischDichte[i]) << i;
    }
    EXPECT_EQ(a.GroesseAktuell, b.GroesseAktuell);
    EXPECT_EQ(a.EinheitWahl, b.EinheitWahl);
    EXPECT_EQ(a.MolmassenFormel, b.MolmassenFormel);
}

// What the program writes it reads again whole, nothing listed.
TEST(Sitzungsdatei, RoundTripOfTwoAndSixComponents) {
    for (const auto& [n, anzahl] : {std::pair{2, 57}, std::pair{6, 85}}) {
        SCOPED_TRACE(n);
        const DexilZustand z = beispiel(n);
        const std::string text = SitzungsText(z, heute);
        EXPECT_EQ(zeilenMitCrLf(text).size(), static_cast<std::size_t>(anzahl));
        DexilZustand r;  // start-up defaults, different everywhere
        EXPECT_TRUE(SitzungsTextLesen(r, text, false).empty());
        expectGleich(r, z);
    }
    // A line break in a formula (pasted) would end its line early: it is written as a blank.
    DexilZustand z = beispiel(2);
    z.GemischFormel[1] = "H2O\r\nD2O";
    z.MolmassenFormel = "NaCl\nKCl\r";
    const std::string text = SitzungsText(z, heute);
    EXPECT_EQ(zeilenMitCrLf(text).size(), 57u);
    DexilZustand r;
    EXPECT_TRUE(SitzungsTextLesen(r, text, false).empty());
    EXPECT_EQ(r.GemischFormel[1], "H2O  D2O");
    EXPECT_EQ(r.MolmassenFormel, "NaCl KCl");  // the blank at the end goes, as around every field
    EXPECT_EQ(r.GroesseAktuell, z.GroesseAktuell);
}

TEST(Sitzungsdatei, GoldenFileComposedByHand) {
    DexilZustand z;
    z.StartModus = 0;
    z.AktivesFenster = 22;
    z.AnzahlKomponenten = 2;
    z.ProbeVolumen = 100;
    z.ProzentModus = true;
    z.GemischModus = 2;
    z.GemischFormel[1] = "H2O";
    z.GemischMolmasse[1] = 18.01528f;
    z.GemischDichte[1] = 0.998f;
    z.GemischFormel[2] = "C2H5OH";
    z.GemischMolmasse[2] = 46.06844f;
    z.GemischDichte[2] = 0.789f;
    z.GroesseAktuell = 5;
    z.EinheitWahl[1] = 3;
    z.EinheitWahl[5] = 2;
    z.EinheitWahl[34] = 10;
    z.MolmassenFormel = "";
    std::string soll = "0\r\n07.03.26\r\n22\r\n2\r\n100\r\n-1\r\n2\r\n"
                       "H2O\r\n18.01528\r\n.998\r\n0\r\n0\r\n0\r\n0\r\n"
                       "C2H5OH\r\n46.06844\r\n.789\r\n0\r\n0\r\n0\r\n0\r\n"
                       "5\r\n";
    for (int q = 1; q <= 34; ++q) {
        const char* u = q == 1 ? "3" : q == 5 ? "2" : q == 34 ? "10" : "0";
        soll += std::string(u) + "\r\n";
    }
    soll += " \r\n";
    EXPECT_EQ(SitzungsText(z, heute), soll);

    // Read back: blanks around fields, the blank formula empty again.
    std::string gelesen = soll;
    gelesen.replace(gelesen.find("\r\n22\r\n"), 6, "\r\n 22 \r\n");
    gelesen.replace(gelesen.find("\r\n100\r\n"), 7, "\r\n\t100 \r\n");
    DexilZustand r;
    r.MolmassenFormel = "alt";
    SitzungsTextLesen(r, gelesen, false);
    expectGleich(r, z);
    EXPECT_EQ(r.MolmassenFormel, "");
}

TEST(Sitzungsdatei, QuotedTextsAndWindows1252) {
    DexilZustand z = beispiel(6);
    z.MolmassenFormel = "a,b \"c\"";
    const std::string text = SitzungsText(z, heute);
    const auto l = zeilenMitCrLf(text);
    EXPECT_EQ(l[7 + 7 * 3], "\"Ca(OH)2, \"\"rein\"\"\"");
    EXPECT_EQ(l[7 + 7 * 5], "\xD6l");  // Ö in Windows-1252
    EXPECT_EQ(l[7 + 7 * 2], "");        // an empty component formula stays an empty line
    EXPECT_EQ(l.back(), "\"a,b \"\"c\"\"\"");
    DexilZustand r;
    SitzungsTextLesen(r, text, false);
    EXPECT_EQ(r.GemischFormel[4], "Ca(OH)2, \"rein\"");
    EXPECT_EQ(r.GemischFormel[6], "Öl");
    EXPECT_EQ(r.MolmassenFormel, "a,b \"c\"");
}

TEST(Sitzungsdatei, BooleansStartOptionAndShortFiles) {
    DexilZustand z = beispiel(2);
    auto l = zeilenMitCrLf(SitzungsText(z, heute));
    EXPECT_EQ(l[5], "0");
    z.ProzentModus = true;
    l = zeilenMitCrLf(SitzungsText(z, heute));
    EXPECT_EQ(l[5], "-1");

    auto text = [](const std::vector<std::string>& zs) {
        std::string t;
        for (const auto& s : zs) t += s + "\r\n";
        return t;
    };
    // 1 in the boolean line reads as false.
    auto eins = l;
    eins[5] = "1";
    DexilZustand r;
    SitzungsTextLesen(r, text(eins), false);
    EXPECT_FALSE(r.ProzentModus);

    // Only the start option.
    DexilZustand nur;
    SitzungsTextLesen(nur, text(l), true);
    EXPECT_EQ(nur.StartModus, 1);
    EXPECT_EQ(nur.AktivesFenster, DexilZustand{}.AktivesFenster);
    EXPECT_EQ(nur.GemischFormel[1], "");

    // A file ending after the component blocks keeps the later values.
    DexilZustand kurz = beispiel(6);
    kurz.GroesseAktuell = 2;
    kurz.MolmassenFormel = "bleibt";
    const std::vector<std::string> bisBloecke(l.begin(), l.begin() + 7 + 14);
    SitzungsTextLesen(kurz, text(bisBloecke), false);
    EXPECT_EQ(kurz.GemischFormel[2], "C2H5OH");
    EXPECT_EQ(kurz.GroesseAktuell, 2);
    EXPECT_EQ(kurz.EinheitWahl, beispiel(6).EinheitWahl);
    EXPECT_EQ(kurz.MolmassenFormel, "bleibt");
}

// Values outside their ranges keep the item's value and are listed with their lines; a component
// count that cannot be taken ends the reading there, since the lines after it cannot be placed.
TEST(Sitzungsdatei, DamagedValuesAreBoundedOrIgnored) {
    const DexilZustand vorher = anderer();
    auto l = zeilenMitCrLf(zweiKomponenten());
    l[0] = "7";           // start option: 0 or 1
    l[2] = "24";          // no window has this code
    l[4] = "viel";        // sample volume not a number
    l[6] = "17";          // no task 17
    l[8] = "1E+99";       // beyond single precision
    l[9] = " 0.5 ";       // blanks around the field
    std::string t;
    for (const auto& s : l) t += s + "\r\n";
    DexilZustand r = vorher;
    auto fehler = SitzungsTextLesen(r, t, false);
    EXPECT_EQ(r.StartModus, vorher.StartModus);
    EXPECT_EQ(r.AktivesFenster, vorher.AktivesFenster);
    EXPECT_EQ(r.AnzahlKomponenten, 2);
    EXPECT_EQ(r.ProbeVolumen, vorher.ProbeVolumen);
    EXPECT_EQ(r.GemischModus, vorher.GemischModus);
    EXPECT_EQ(r.GemischMolmasse[1], vorher.GemischMolmasse[1]);
    EXPECT_EQ(r.GemischDichte[1], 0.5f);
    EXPECT_EQ(r.EinheitWahl, beispiel(2).EinheitWahl);
    std::vector<long> zeilen;
    for (const Ladefehler& f : fehler) zeilen.push_back(f.zeile);
    EXPECT_EQ(zeilen, (std::vector<long>{1, 3, 5, 7, 9}));
    EXPECT_EQ(fehler[0].grund, "Startoption 7 liegt außerhalb von 0 bis 1");
    EXPECT_EQ(fehler[1].grund, "Fenster 24 ist keiner der Werte 0, 1, 3, 21, 22, 23, 25, 26");
    EXPECT_EQ(fehler[3].grund, "Aufgabe 17 liegt außerhalb von 0 bis 5");

    // Quantity and units out of range (quantity 1, length, has 24 units, quantity 5, temperature,
    // six), counts of 9 and -4, garbage.
    ASSERT_EQ(EinheitenAnzahl(1), 24);
    ASSERT_EQ(EinheitenAnzahl(5), 6);
    auto g = zeilenMitCrLf(zweiKomponenten());
    g[21] = "35";
    g[22] = "99";  // unit of quantity 1
    g[26] = "-1";  // unit of quantity 5
    t.clear();
    for (const auto& s : g) t += s + "\r\n";
    r = vorher;
    fehler = SitzungsTextLesen(r, t, false);
    EXPECT_EQ(r.AnzahlKomponenten, 2);
    EXPECT_EQ(r.GroesseAktuell, vorher.GroesseAktuell);
    EXPECT_EQ(r.EinheitWahl[1], vorher.EinheitWahl[1]);
    EXPECT_EQ(r.EinheitWahl[5], vorher.EinheitWahl[5]);
    EXPECT_EQ(r.EinheitWahl[3], beispiel(2).EinheitWahl[3]);
    ASSERT_EQ(fehler.size(), 3u);
    EXPECT_EQ(fehler[0].zeile, 22);
    EXPECT_EQ(fehler[0].grund, "Größe 35 liegt außerhalb von 1 bis 34");
    EXPECT_EQ(fehler[1].zeile, 23);
    EXPECT_EQ(fehler[1].grund, "Einheit 99 liegt außerhalb von 0 bis 24");
    EXPECT_EQ(fehler[2].zeile, 27);
    EXPECT_EQ(fehler[2].grund, "Einheit -1 liegt außerhalb von 0 bis 6");
    for (const char* anzahl : {"9", "-4"}) {
        auto c = zeilenMitCrLf(zweiKomponenten());
        c[3] = anzahl;
        t.clear();
        for (const auto& s : c) t += s + "\r\n";
        r = vorher;
        fehler = SitzungsTextLesen(r, t, false);
        EXPECT_EQ(r.AktivesFenster, beispiel(2).AktivesFenster);
        EXPECT_EQ(r.AnzahlKomponenten, vorher.AnzahlKomponenten);
        EXPECT_EQ(r.ProbeVolumen, vorher.ProbeVolumen);
        EXPECT_EQ(r.GemischFormel[1], vorher.GemischFormel[1]);
        EXPECT_EQ(r.MolmassenFormel, vorher.MolmassenFormel);
        ASSERT_EQ(fehler.size(), 1u);
        EXPECT_EQ(fehler[0].zeile, 4);
        EXPECT_EQ(fehler[0].grund, "Zahl der Komponenten " + std::string(anzahl) +
                                       " liegt außerhalb von 2 bis 6; die Zeilen danach wurden nicht gelesen");
    }
    for (const char* muell : {"", "\r\n", "\"", "\x01\xff,,,\n\n\"\"\"", "0\r\n01.01.01\r\n"}) {
        r = vorher;
        fehler = SitzungsTextLesen(r, muell, false);
        EXPECT_EQ(r.AnzahlKomponenten, vorher.AnzahlKomponenten);
        EXPECT_EQ(r.MolmassenFormel, vorher.MolmassenFormel);
        EXPECT_FALSE(fehler.empty()) << '"' << muell << '"';
    }
}

// A file cut short, or with lines ended by CR alone, names the line where the reading stopped: what
// stands before it is taken, the rest keeps its values. A file of two components has 57 lines:
// 1 start option, 2 date, 3 window, 4 count, 5 volume, 6 percent, 7 task, 8-21 the two blocks,
// 22 quantity, 23-56 units, 57 formula.
TEST(Sitzungsdatei, CutShortOrCrOnlyFilesAreNamedAtTheLine) {
    const std::vector<std::string> ganz = zeilenMitCrLf(zweiKomponenten());
    ASSERT_EQ(ganz.size(), 57u);
    auto erste = [&](std::size_t k, const char* ende) {
        std::string t;
        for (std::size_t i = 0; i < k; ++i) t += ganz[i] + ende;
        return t;
    };
    std::string crAbZeile30 = erste(29, "\r\n");
    for (std::size_t i = 29; i < ganz.size(); ++i) crAbZeile30 += ganz[i] + "\r";
    struct Fall {
        const char* name;
        std::string text;
        long zeile;
        std::string grund;
        std::size_t gelesen;  // the lines taken: items of those lines have the file's values
    };
    const Fall faelle[] = {
        {"empty", "", 1, "die Datei ist leer: Startoption und die Angaben danach fehlen", 0},
        {"start option only", erste(1, "\r\n"), 2, "Dateiende nach Zeile 1 erreicht: Datum und die Angaben danach fehlen", 1},
        {"after the component blocks", erste(21, "\r\n"), 22,
         "Dateiende nach Zeile 21 erreicht: Größe und die Angaben danach fehlen", 21},
        {"without the formula", erste(56, "\r\n"), 57,
         "Dateiende nach Zeile 56 erreicht: Molmassenformel und die Angaben danach fehlen", 56},
        {"cut inside a line", erste(40, "\r\n") + "2", 42,
         "Dateiende nach Zeile 41 erreicht: Einheit und die Angaben danach fehlen", 41},
        {"CR alone", erste(57, "\r"), 1,
         "Zeilenende CR ohne LF: Startoption und die Angaben danach wurden nicht gelesen", 0},
        {"CR alone from line 30 on", crAbZeile30, 30,
         "Zeilenende CR ohne LF: Einheit und die Angaben danach wurden nicht gelesen", 29},
    };
    const DexilZustand datei = beispiel(2);
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        const DexilZustand vorher = anderer();
        DexilZustand r = vorher;
        const std::vector<Ladefehler> fehler = SitzungsTextLesen(r, f.text, false);
        ASSERT_EQ(fehler.size(), 1u);
        EXPECT_EQ(fehler[0].zeile, f.zeile);
        EXPECT_EQ(fehler[0].grund, f.grund);
        EXPECT_EQ(r.StartModus, f.gelesen >= 1 ? datei.StartModus : vorher.StartModus);
        EXPECT_EQ(r.GemischFormel[2], f.gelesen >= 15 ? datei.GemischFormel[2] : vorher.GemischFormel[2]);
        EXPECT_EQ(r.EinheitWahl[1], f.gelesen >= 23 ? datei.EinheitWahl[1] : vorher.EinheitWahl[1]);
        EXPECT_EQ(r.EinheitWahl[34], f.gelesen >= 56 ? datei.EinheitWahl[34] : vorher.EinheitWahl[34]);
        EXPECT_EQ(r.MolmassenFormel, "bleibt");
    }
    // read for the start option alone, nothing is listed
    DexilZustand nur;
    EXPECT_TRUE(SitzungsTextLesen(nur, erste(57, "\r"), true).empty());
    EXPECT_EQ(nur.StartModus, DexilZustand{}.StartModus);
}

// Values no sample, substance or density can have are refused with their line: the item keeps
// its value. Lines 5 (sample volume), 9 and 10 (molar mass and density of component 1), 17
// (density of component 2).
TEST(Sitzungsdatei, ImpossibleValuesAreRefusedWithTheirLines) {
    enum Wert { Volumen, Molmasse1, Dichte1, Dichte2 };
    struct Fall {
        Wert wert;
        const char* text;
        double gelesen;  // the value taken; NAN for a refusal
        const char* grund;
    };
    const double kAbgelehnt = std::nan("");
    const char* kBereich = " ist nicht möglich (0 für keine Angabe, sonst über 0 und unter 1E+30 ";
    const Fall faelle[] = {
        {Volumen, "-250", kAbgelehnt, "Probevolumen -250"},
        {Volumen, "1E308", kAbgelehnt, "Probevolumen 1E308"},
        {Volumen, "0", 0.0, ""},
        {Volumen, "250", 250.0, ""},
        {Molmasse1, "-1", kAbgelehnt, "Molmasse -1"},
        {Molmasse1, "3.4E38", kAbgelehnt, "Molmasse 3.4E38"},
        {Molmasse1, "1E30", kAbgelehnt, "Molmasse 1E30"},
        {Molmasse1, "viel", kAbgelehnt, "Molmasse \"viel\" ist keine Zahl"},
        {Molmasse1, "9.9E29", 9.9e29, ""},
        {Molmasse1, "0", 0.0, ""},
        {Dichte1, "-1", kAbgelehnt, "Dichte -1"},
        {Dichte1, "1E+99", kAbgelehnt, "Dichte 1E+99"},
        {Dichte1, ".789", 0.789, ""},
        {Dichte2, "-0.5", kAbgelehnt, "Dichte -0.5"},
    };
    const DexilZustand vorher = beispiel(3);
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.text);
        const std::size_t index[] = {4, 8, 9, 16};
        auto l = zeilenMitCrLf(SitzungsText(beispiel(2), heute));
        l[index[f.wert]] = f.text;
        std::string t;
        for (const auto& z : l) t += z + "\r\n";
        DexilZustand r = vorher;
        const std::vector<Ladefehler> fehler = SitzungsTextLesen(r, t, false);
        const double werte[] = {r.ProbeVolumen, r.GemischMolmasse[1], r.GemischDichte[1], r.GemischDichte[2]};
        const double alt[] = {vorher.ProbeVolumen, vorher.GemischMolmasse[1], vorher.GemischDichte[1],
                              vorher.GemischDichte[2]};
        if (std::isnan(f.gelesen)) {
            EXPECT_EQ(werte[f.wert], alt[f.wert]);
            ASSERT_EQ(fehler.size(), 1u);
            EXPECT_EQ(fehler[0].zeile, static_cast<long>(index[f.wert]) + 1);
            EXPECT_EQ(fehler[0].grund.rfind(f.grund, 0), 0u) << fehler[0].grund;
            if (std::string(f.grund).find("keine Zahl") == std::string::npos) {
                EXPECT_EQ(fehler[0].grund.substr(std::string(f.grund).size(), std::string(kBereich).size()), kBereich);
            }
        } else {
            EXPECT_FLOAT_EQ(static_cast<float>(werte[f.wert]), static_cast<float>(f.gelesen));
            EXPECT_TRUE(fehler.empty());
        }
        EXPECT_EQ(r.GemischMolmasse[2], beispiel(2).GemischMolmasse[2]);  // the rest is read
    }
    EXPECT_EQ(LadefehlerText("/x/P.DX2", {{5, "Probevolumen -250 ist nicht möglich"}, {9, "Molmasse -1 ist nicht möglich"}}),
              "Die Datei /x/P.DX2 enthält Werte, die nicht übernommen wurden:\r\n\r\nZeile 5: Probevolumen -250 ist nicht "
              "möglich\r\nZeile 9: Molmasse -1 ist nicht möglich\r\n\r\nEs gelten dafür die bisherigen Werte.");
}

// A value too small to be kept is refused with its line, never read as 0 (which means "no
// entry"): below any double in every quantity, below the single range (1.175494E-38) in the
// molar mass and the density, which are kept in single precision.
TEST(Sitzungsdatei, ValuesTooSmallToKeepAreRefused) {
    struct Fall {
        std::size_t index;  // 0-based line: 4 sample volume, 8 molar mass 1, 9 density 1
        const char* text;
        const char* grund;  // empty: taken
    };
    const Fall faelle[] = {
        {4, "1E-400", "Probevolumen 1E-400 ist nicht möglich (0 für keine Angabe, von 0 verschieden erst ab 4.9E-324 cm^3)"},
        {8, "1E-400", "Molmasse 1E-400 ist nicht möglich (0 für keine Angabe, von 0 verschieden erst ab 1.175494E-38 kg/kmol)"},
        {9, "1E-50", "Dichte 1E-50 ist nicht möglich (0 für keine Angabe, von 0 verschieden erst ab 1.175494E-38 g/cm^3)"},
        {4, "1E-300", ""},
        {9, ".1175494E-37", ""},
    };
    const DexilZustand vorher = beispiel(3);
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.text);
        auto l = zeilenMitCrLf(SitzungsText(beispiel(2), heute));
        l[f.index] = f.text;
        std::string t;
        for (const auto& z : l) t += z + "\r\n";
        DexilZustand r = vorher;
        const std::vector<Ladefehler> fehler = SitzungsTextLesen(r, t, false);
        const double werte[] = {r.ProbeVolumen, r.GemischMolmasse[1], r.GemischDichte[1]};
        const double alt[] = {vorher.ProbeVolumen, vorher.GemischMolmasse[1], vorher.GemischDichte[1]};
        const std::size_t k = f.index == 4 ? 0 : f.index == 8 ? 1 : 2;
        if (*f.grund) {
            ASSERT_EQ(fehler.size(), 1u);
            EXPECT_EQ(fehler[0].zeile, static_cast<long>(f.index) + 1);
            EXPECT_EQ(fehler[0].grund, f.grund);
            EXPECT_EQ(werte[k], alt[k]);
        } else {
            EXPECT_TRUE(fehler.empty());
            EXPECT_NE(werte[k], 0.0);
        }
    }
}

// A file saved in UTF-8 by an editor opens with its byte-order mark: the mark is no part of the
// start option, and the texts are read as UTF-8.
TEST(Sitzungsdatei, UtfEightMarkAccepted) {
    DexilZustand z = beispiel(2);
    z.GemischFormel[1] = "Öl";
    const std::string text = SitzungsText(z, heute);  // Windows-1252
    std::string utf8;
    for (const auto& zeile : zeilenMitCrLf(text)) utf8 += vestral::cp1252ToUtf8(zeile) + "\r\n";
    DexilZustand r;
    const auto fehler = SitzungsTextLesen(r, "\xEF\xBB\xBF" + utf8, false);
    EXPECT_TRUE(fehler.empty()) << fehler.front().grund;
    expectGleich(r, z);
    DexilZustand nur;
    nur.StartModus = 0;
    SitzungsTextLesen(nur, "\xEF\xBB\xBF" "1\r\n", true);
    EXPECT_EQ(nur.StartModus, 1);
}

// A line of more than one field is refused with its line and the item keeps its value: a decimal
// comma is not read as the leading digits ("18,01528" as 18, "0,998" as 0, which means no density).
// Lines 5 (sample volume), 7 (task), 9 and 10 (molar mass and density of component 1), 23 (unit of
// quantity 1) of a file of two components.
TEST(Sitzungsdatei, LinesOfMoreThanOneFieldAreRefusedWithTheirLines) {
    struct Fall {
        std::size_t zeile;  // 1-based
        const char* text;
        const char* grund;
    };
    const Fall faelle[] = {
        {9, "18,01528", "Molmasse \"18,01528\" ist keine Zahl"},
        {10, "0,998", "Dichte \"0,998\" ist keine Zahl"},
        {10, " 0.5 , 3 ", "Dichte \"0.5 , 3\" ist keine Zahl"},
        {10, "0.998,", "Dichte \"0.998,\" ist keine Zahl"},
        {5, "250,5", "Probevolumen \"250,5\" ist keine Zahl"},
        {7, "1,5", "Aufgabe \"1,5\" ist keine ganze Zahl"},
        {23, "2,1", "Einheit \"2,1\" ist keine ganze Zahl"},
        {23, "x", "Einheit \"x\" ist keine ganze Zahl"},
    };
    DexilZustand vorher = beispiel(3);
    vorher.GemischModus = 2;
    vorher.EinheitWahl[1] = 0;
    ASSERT_NE(beispiel(2).EinheitWahl[1], 0);
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.text);
        auto l = zeilenMitCrLf(SitzungsText(beispiel(2), heute));
        l[f.zeile - 1] = f.text;
        std::string t;
        for (const auto& z : l) t += z + "\r\n";
        DexilZustand r = vorher;
        const std::vector<Ladefehler> fehler = SitzungsTextLesen(r, t, false);
        ASSERT_EQ(fehler.size(), 1u);
        EXPECT_EQ(fehler[0].zeile, static_cast<long>(f.zeile));
        EXPECT_EQ(fehler[0].grund, f.grund);
        EXPECT_EQ(r.ProbeVolumen, f.zeile == 5 ? vorher.ProbeVolumen : 250.5);
        EXPECT_EQ(r.GemischModus, f.zeile == 7 ? 2 : 4);
        EXPECT_EQ(r.GemischMolmasse[1], f.zeile == 9 ? vorher.GemischMolmasse[1] : 10.51528f);
        EXPECT_EQ(r.GemischDichte[1], f.zeile == 10 ? vorher.GemischDichte[1] : 0.889f);
        EXPECT_EQ(r.EinheitWahl[1], f.zeile == 23 ? 0 : beispiel(2).EinheitWahl[1]);
        EXPECT_EQ(r.GemischDichte[2], 0.989f);  // the rest is read
    }
    // the load message names each line
    EXPECT_EQ(LadefehlerText("/x/P.DX2", {{9, "Molmasse \"18,01528\" ist keine Zahl"}}),
              "Die Datei /x/P.DX2 enthält Werte, die nicht übernommen wurden:\r\n\r\nZeile 9: Molmasse \"18,01528\" "
              "ist keine Zahl\r\n\r\nEs gelten dafür die bisherigen Werte.");
}

class SitzungsOrdner : public ::testing::Test {
protected:
    void SetUp() override {
        ordner = fs::temp_directory_path() / ("dexil_sitzung_" + std::to_string(::getpid()));
        fs::remove_all(ordner);
        fs::create_directories(ordner);
    }
    void TearDown() override {
        fs::permissions(ordner, fs::perms::owner_all, fs::perm_options::add);
        fs::remove_all(ordner);
    }
    fs::path ordner;
};

TEST_F(SitzungsOrdner, SaveAndLoadFindTheFileWhateverItsCase) {
    const fs::path klein = ordner / "dexillastsession.dx2";
    { std::ofstream(klein) << "alt"; }
    const DexilZustand z = beispiel(6);
    ASSERT_TRUE(SitzungSpeichern(z, ordner / LetzteSitzungName, heute).ok);
    EXPECT_FALSE(fs::exists(ordner / LetzteSitzungName) && !fs::equivalent(ordner / LetzteSitzungName, klein));
    EXPECT_EQ(*vestral::readFileBytes(klein), SitzungsText(z, heute));
    DexilZustand r;
    ASSERT_TRUE(SitzungLaden(r, ordner / LetzteSitzungName, false).gelesen);
    expectGleich(r, z);
    DexilZustand fehlt;
    EXPECT_FALSE(SitzungLaden(fehlt, ordner / "keine.DX2", false).gelesen);
    expectGleich(fehlt, DexilZustand{});
}

TEST_F(SitzungsOrdner, FailedSaveReportsAndLeavesTheOldFile) {
    const auto r = SitzungSpeichern(beispiel(2), ordner / "fehlt" / "a.DX2", heute);
    EXPECT_FALSE(r.ok);
    EXPECT_FALSE(r.error.empty());
    // a folder in place of the file: the replacement fails for every user, root included, and the folder stays
    const fs::path platz = ordner / "ordner.DX2";
    fs::create_directories(platz / "inhalt");
    EXPECT_FALSE(SitzungSpeichern(beispiel(2), platz, heute).ok);
    EXPECT_TRUE(fs::is_directory(platz / "inhalt"));
    if (::geteuid() != 0) {  // permissions do not bind the superuser
        const fs::path alt = ordner / "alt.DX2";
        { std::ofstream(alt) << "alter Inhalt"; }
        fs::permissions(ordner, fs::perms::owner_read | fs::perms::owner_exec);
        EXPECT_FALSE(SitzungSpeichern(beispiel(2), alt, heute).ok);
        fs::permissions(ordner, fs::perms::owner_all);
        EXPECT_EQ(*vestral::readFileBytes(alt), "alter Inhalt");
    }
}

}  // namespace
