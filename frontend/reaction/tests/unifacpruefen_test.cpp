/*
 * Tests that UnifacPruefen rewrites all six UNIFAC findings from the parameter files in the
 * program folder and from the substances' group strings, sets UnifacOK, and returns a warning only
 * for a missing or refused file or a group field without a code. The parameterized suite writes
 * MODUNIF4B.PAR and OUNIF1.PAR as each case asks, builds a two-substance project, runs the check
 * and compares every finding and the warning text. Two further tests cover the temperature the
 * coefficients are computed at without a critical temperature, and how a refused modified file is
 * reported while the original file's finding stays set.
 */
#include "reaction/UnifacPruefen.hpp"

#include "UnifacFixture.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

namespace vestral::reaction::test {
namespace {

// The interaction rows written to OUNIF1.PAR; with them the AllesDa case expects the original
// UNIFAC to apply to the acetone and pentane group strings.
const std::vector<Zeile> kOZeilen = {{1, 9, 476.4, 0, 0, 26.76, 0, 0}};

// Each code is 1000 times the count plus the subgroup, as the warnings below spell out: 1001 is
// one of subgroup 1, 3002 three of subgroup 2.
const std::string kAcetonGruppen = Struktur({1001, 1018});
const std::string kPentanGruppen = Struktur({2001, 3002});
const std::string kWasser = Struktur({1016});
// The second field reads "0100X", which is no number, so case ModGruppeOhneCode expects a warning
// for component 2, field 2.
const std::string kFeld2OhneCode = projekt::FesterText("02001 0100X", projekt::kStrukturLaenge);
// The expected warning quotes field 1 as "ä0100": the two-byte umlaut counts as one position of
// the fixed-width field and stays whole.
const std::string kFeld1Umlaut = projekt::FesterText("\xC3\xA4" "01001 01018", projekt::kStrukturLaenge);

struct Befund {  // the six findings in the order of the check's parameters
    bool modAnw, oAnw, oGruppen, oParameter, modGruppen, modParameter;
};

// Copies the named flags in the check's parameter order, so each finding gets its own EXPECT_EQ
// and a failure names that finding.
Befund alsBefund(const projekt::UnifacBefundSatz& b) {
    return {b.ModUnifacAnwendbar,       b.OUnifacAnwendbar,        b.OUnifacGruppenKomplett,
            b.OUnifacParameterKomplett, b.ModUnifacGruppenKomplett, b.ModUnifacParameterKomplett};
}

struct Fall {
    const char* name;
    bool modDatei, oDatei;  // files written into the program folder
    const char* modName;    // ModUnifacDatei
    const char* oName;      // OUnifacDatei
    std::vector<std::pair<std::string, std::string>> stoffe;  // (modified, original) strings
    // Critical temperature given to the second substance; 0.0f stands for none.
    float Tkrit2;
    Befund erwartet;
    const char* meldung;  // "" for none
};

class UnifacPruefenTest : public UnifacOrdner, public ::testing::WithParamInterface<Fall> {};

TEST_P(UnifacPruefenTest, SetztDieSechsBefunde) {
    const Fall& f = GetParam();
    // Only the files a case asks for are written, while modName and oName may still name a file
    // that is absent, as in DateiGenanntAberNichtDa.
    if (f.modDatei) Schreiben("MODUNIF4B.PAR", ParText(kModZeilen, kModGruppen));
    if (f.oDatei) Schreiben("OUNIF1.PAR", ParText(kOZeilen, kOGruppen));
    std::vector<Stoff> stoffe;
    for (const auto& [m, o] : f.stoffe) stoffe.push_back({m, o, 500.0f});
    // Every case lists two substances, so index 1 is always the second one.
    stoffe[1].Tkrit = f.Tkrit2;
    projekt::Projekt p = Projekt(stoffe);
    p.modelle.ModUnifacDatei = f.modName;
    p.modelle.OUnifacDatei = f.oName;
    // Cleared first so the EXPECT_TRUE below shows that the check itself sets it.
    p.modelle.UnifacOK = false;
    // the previous findings are overwritten in full
    p.modelle.UnifacBefund = {true, true, false, false, false, false};

    // The finding set is passed by reference and filled in place; the return value carries the
    // optional warning.
    const UnifacPruefung pruefung = UnifacPruefen(p.modelle.UnifacBefund, p.komponenten, p.modelle);

    const Befund b = alsBefund(p.modelle.UnifacBefund);
    const Befund& e = f.erwartet;
    EXPECT_EQ(b.modAnw, e.modAnw);
    EXPECT_EQ(b.oAnw, e.oAnw);
    EXPECT_EQ(b.oGruppen, e.oGruppen);
    EXPECT_EQ(b.oParameter, e.oParameter);
    EXPECT_EQ(b.modGruppen, e.modGruppen);
    EXPECT_EQ(b.modParameter, e.modParameter);
    EXPECT_TRUE(p.modelle.UnifacOK);
    if (std::string(f.meldung).empty()) {
        EXPECT_FALSE(pruefung.warnung);
    } else {
        // ASSERT stops the test before the dereference below when no warning came back.
        ASSERT_TRUE(pruefung.warnung);
        EXPECT_EQ(*pruefung.warnung, f.meldung);
    }
}

const char* kMod = "MODUNIF4B.PAR";
const char* kO = "OUNIF1.PAR";
// A file entry the check reports as missing: unlike a named but absent file, it produces the
// "fehlt" warning.
const char* kFehlt = "(not found)";

// Missing interaction parameters (water) and a missing group string turn a model off without a
// warning, and a zero Tkrit changes no finding; the lambda names each instance after Fall::name.
INSTANTIATE_TEST_SUITE_P(
    Faelle, UnifacPruefenTest,
    ::testing::Values(
        Fall{"AllesDa", true, true, kMod, kO, {{kAcetonGruppen, kAcetonGruppen}, {kPentanGruppen, kPentanGruppen}}, 500.0f,
             {true, true, true, true, true, true}, ""},
        Fall{"ModDateiFehlt", false, true, kFehlt, kO, {{kAcetonGruppen, kAcetonGruppen}, {kPentanGruppen, kPentanGruppen}}, 500.0f,
             {false, true, true, true, true, true}, "Modified-UNIFAC-Parameterfile fehlt\r\n"},
        Fall{"BeideDateienFehlen", false, false, kFehlt, kFehlt, {{kAcetonGruppen, kAcetonGruppen}, {kPentanGruppen, kPentanGruppen}}, 500.0f,
             {false, false, true, true, true, true},
             "Modified-UNIFAC-Parameterfile fehlt\r\nOriginal-UNIFAC-Parameterfile fehlt\r\n"},
        Fall{"OriginalGruppenFehlen", true, true, kMod, kO, {{kAcetonGruppen, kAcetonGruppen}, {kPentanGruppen, kLeer}}, 500.0f,
             {true, false, false, true, true, true}, ""},
        Fall{"ModGruppenFehlen", true, true, kMod, kO, {{kLeer, kAcetonGruppen}, {kPentanGruppen, kPentanGruppen}}, 500.0f,
             {false, true, true, true, false, true}, ""},
        Fall{"WechselwirkungFehlt", true, true, kMod, kO, {{kWasser, kWasser}, {kPentanGruppen, kPentanGruppen}}, 500.0f,
             {false, false, true, false, true, false}, ""},
        Fall{"TkritFehlt", true, true, kMod, kO, {{kAcetonGruppen, kAcetonGruppen}, {kPentanGruppen, kPentanGruppen}}, 0.0f,
             {true, true, true, true, true, true}, ""},
        // a field that holds no group code: that variant is not offered, the warning names the field
        Fall{"ModGruppeOhneCode", true, true, kMod, kO, {{kAcetonGruppen, kAcetonGruppen}, {kFeld2OhneCode, kPentanGruppen}}, 500.0f,
             {false, true, true, true, false, true},
             "Modified-UNIFAC-Gruppen von Komponente 2, Feld 2: \"0100X\" ist keine Gruppe (1000 Anzahl + "
             "Untergruppe)\r\n"},
        Fall{"OriginalGruppeOhneCode", true, true, kMod, kO, {{kAcetonGruppen, kFeld1Umlaut}, {kPentanGruppen, kPentanGruppen}}, 500.0f,
             {true, false, false, true, true, true},
             "Original-UNIFAC-Gruppen von Komponente 1, Feld 1: \"\xC3\xA4" "0100\" ist keine Gruppe (1000 Anzahl + "
             "Untergruppe)\r\n"},
        Fall{"DateiGenanntAberNichtDa", false, false, kMod, kO, {{kAcetonGruppen, kAcetonGruppen}, {kPentanGruppen, kPentanGruppen}}, 500.0f,
             {false, false, true, false, true, false}, ""}),
    [](const ::testing::TestParamInfo<Fall>& i) { return std::string(i.param.name); });

// Without a critical temperature the test by the original UNIFAC runs at 298.15 K (not at -10 K),
// the one by the modified UNIFAC at 300 K; the check returns the coefficients of the last test
// (the original UNIFAC's).
TEST_F(UnifacOrdner, OhneTkritLaufenDieTestsBeiEndlicherTemperatur) {
    Schreiben("MODUNIF4B.PAR", ParText(kModZeilen, kModGruppen));
    Schreiben("OUNIF1.PAR", ParText(kOZeilen, kOGruppen));
    projekt::Projekt p = Projekt({{kAcetonGruppen, kAcetonGruppen, 0.0f}, {kPentanGruppen, kPentanGruppen, 470.0f}});
    // The check returns the coefficients of its last test, the original UNIFAC's, indexed 1..N
    // with element 0 unused, hence the size 3.
    const std::vector<double> gepruefft = UnifacPruefen(p.modelle.UnifacBefund, p.komponenten, p.modelle).gamma;
    ASSERT_TRUE(p.modelle.UnifacBefund.OUnifacAnwendbar);
    ASSERT_EQ(gepruefft.size(), 3u);

    std::vector<std::string> gruppen = {"", kAcetonGruppen, kPentanGruppen};
    std::vector<double> x = {0, 0.5, 0.5}, g(3, 0.0);
    // Starts true so the ASSERT_FALSE below shows that OUnifacGamma clears it.
    bool fehler = true;
    // At 298.15 K with equal mole fractions; matching the check's values pins the temperature the
    // check used.
    OUnifacGamma(gruppen, 298.15f, x, g, fehler, p.komponenten);
    ASSERT_FALSE(fehler);
    EXPECT_DOUBLE_EQ(gepruefft[1], g[1]);
    EXPECT_DOUBLE_EQ(gepruefft[2], g[2]);
    // A coefficient above 1 shows that a non-trivial value came back, not one that merely matches
    // another trivial result.
    EXPECT_GT(g[1], 1.0);
}

// A parameter file its reader refuses, or one that lacks a subgroup of a substance (CH3,
// subgroup 1, renumbered 99): the warning names the file and the line or the subgroup, and the
// model is not offered; the other file's check is not touched.
TEST_F(UnifacOrdner, VerweigerteDateiWirdMitIhrerZeileGemeldet) {
    // Each case changes the modified subgroup list and gives the exact warning it must produce.
    struct Fall {
        const char* name;
        void (*aendern)(std::vector<Untergruppe>&);
        const char* warnung;
    };
    const Fall faelle[] = {
        {"Hauptgruppe99", [](std::vector<Untergruppe>& g) { g.push_back({30, 1.0, 1.0, 99}); },
         "Modified-UNIFAC-Parameterfile fehlerhaft: MODUNIF4B.PAR, Zeile 8: Hauptgruppe 99 nicht zulässig\r\n"},
        {"CH3fehlt", [](std::vector<Untergruppe>& g) { g.front().k = 99; },
         "Modified-UNIFAC-Parameterfile fehlerhaft: MODUNIF4B.PAR: Untergruppe 1 (Stoff 1) fehlt\r\n"},
    };
    // Both files are rewritten in each pass, so the first case's file does not carry over to the
    // second.
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        std::vector<Untergruppe> gruppen = kModGruppen;
        f.aendern(gruppen);
        Schreiben("MODUNIF4B.PAR", ParText(kModZeilen, gruppen));
        Schreiben("OUNIF1.PAR", ParText(kOZeilen, kOGruppen));
        projekt::Projekt p = Projekt({{kAcetonGruppen, kAcetonGruppen}, {kPentanGruppen, kPentanGruppen}});
        const UnifacPruefung pruefung = UnifacPruefen(p.modelle.UnifacBefund, p.komponenten, p.modelle);
        ASSERT_TRUE(pruefung.warnung);
        EXPECT_EQ(*pruefung.warnung, f.warnung);
        // A refused modified file switches off only its own model; the original UNIFAC finding
        // stays true.
        EXPECT_FALSE(p.modelle.UnifacBefund.ModUnifacAnwendbar);
        EXPECT_TRUE(p.modelle.UnifacBefund.OUnifacAnwendbar);
    }
}

}  // namespace
}  // namespace vestral::reaction::test
