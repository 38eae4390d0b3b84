// Box model of the substance data editor: filling, change handling, apply and the AUGUST set.

#include "editor/StoffdatenEditor.hpp"
#include "editor/frmBankEdit.hpp"

#include "BankFixture.hpp"
#include "common/number_text.hpp"
#include "databank/BankDatei.hpp"
#include "databank/KomponentenUebernahme.hpp"
#include "platform/ScriptedUi.hpp"
#include "shell/Dienste.hpp"
#include "shell/Platz.hpp"
#include "test_paths.hpp"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace vestral::editor {
namespace {

using projekt::Projekt;

using shell::platz;

// Every datum a box shows, read straight from the project (independent of the editor's table).
struct Ziel {
    // Box number the reader belongs to; the tests match it against Anzeige().pp through platz(box)
    // and against the box number passed to TextSetzen.
    int box;
    // Reads the datum of substance index i, widened to double so float data and int16 limits can
    // be compared with one expression such as 2001.0 + box.
    std::function<double(const Projekt&, int)> lesen;
};

// Reads a field of the substance's Komponente record through mitVorschau, which the tests also use
// for the viewing slot 0.
#define REC(b, feld) Ziel{b, [](const Projekt& p, int i) { return double(p.komponenten.Stoffe.mitVorschau(i).Komponente.feld); }}
// Reads a field of one of the substance's named parameter sets, for example SET(4,
// PLVSatzAntoineN, TLo) ties box 4 to the low-pressure Antoine lower limit.
#define SET(b, satz, feld) Ziel{b, [](const Projekt& p, int i) { return double(p.komponenten.Stoffe.mitVorschau(i).satz.feld); }}

const std::vector<Ziel>& Ziele() {
    static const std::vector<Ziel> z = {
        REC(6, Molmasse), REC(7, Tsiede), REC(8, Tschmelz), REC(9, Tkrit), REC(10, pkrit),
        REC(0, KritWert3), REC(11, Omega), REC(12, BildungHIG), REC(13, BildungGIG),
        Ziel{14, [](const Projekt& p, int i) { return p.komponenten.Stoffe.mitVorschau(i).WilsonVolumen; }},
        REC(46, BildungHReal), REC(47, BildungGReal), REC(48, EntropieReal), REC(65, EntropieIG),
        REC(105, ElementEntropieSumme), REC(106, ElementExergieSumme1),
        SET(1, PLVSatzAntoineN, A), SET(2, PLVSatzAntoineN, B), SET(3, PLVSatzAntoineN, C),
        SET(4, PLVSatzAntoineN, TLo), SET(5, PLVSatzAntoineN, THi),
        SET(29, PLVSatzAntoineH, A), SET(30, PLVSatzAntoineH, B), SET(31, PLVSatzAntoineH, C),
        SET(32, PLVSatzAntoineH, TLo), SET(33, PLVSatzAntoineH, THi),
        SET(78, PLVSatzFrost, A), SET(79, PLVSatzFrost, B), SET(80, PLVSatzFrost, C),
        SET(81, PLVSatzFrost, D), SET(82, PLVSatzFrost, E), SET(83, PLVSatzFrost, F),
        SET(84, PLVSatzFrost, G), SET(85, PLVSatzFrost, H), SET(86, PLVSatzFrost, I),
        SET(87, PLVSatzFrost, TLo), SET(88, PLVSatzFrost, THi),
        SET(66, PLVSatzWagner, W1), SET(67, PLVSatzWagner, W2), SET(68, PLVSatzWagner, W3),
        SET(69, PLVSatzWagner, W4), SET(70, PLVSatzWagner, W5), SET(71, PLVSatzWagner, W6),
        SET(72, PLVSatzWagner, W7), SET(73, PLVSatzWagner, W8), SET(74, PLVSatzWagner, W9),
        SET(75, PLVSatzWagner, W10), SET(76, PLVSatzWagner, TLo), SET(77, PLVSatzWagner, THi),
        SET(15, CpSatzIGPoly, C0), SET(16, CpSatzIGPoly, C1), SET(17, CpSatzIGPoly, C2),
        SET(18, CpSatzIGPoly, C3), SET(19, CpSatzIGPoly, C4), SET(20, CpSatzIGPoly, TLo),
        SET(21, CpSatzIGPoly, THi),
        SET(22, CpSatzIGSinh, C0), SET(23, CpSatzIGSinh, C1), SET(24, CpSatzIGSinh, C2),
        SET(25, CpSatzIGSinh, C3), SET(26, CpSatzIGSinh, C4), SET(27, CpSatzIGSinh, TLo),
        SET(28, CpSatzIGSinh, THi),
        SET(39, CpSatzS, C0), SET(40, CpSatzS, C1), SET(41, CpSatzS, C2), SET(42, CpSatzS, C3),
        SET(43, CpSatzS, C4), SET(44, CpSatzS, TLo), SET(45, CpSatzS, THi),
        SET(98, CpSatzL, C0), SET(99, CpSatzL, C1), SET(100, CpSatzL, C2), SET(101, CpSatzL, C3),
        SET(102, CpSatzL, C4), SET(103, CpSatzL, TLo), SET(104, CpSatzL, THi),
        SET(49, RhoLSatz, K[1]), SET(50, RhoLSatz, K[2]), SET(51, RhoLSatz, K[3]),
        SET(52, RhoLSatz, K[4]), SET(53, RhoLSatz, K[5]), SET(54, RhoLSatz, K[6]),
        SET(55, RhoLSatz, K[7]), SET(56, RhoLSatz, Tcr), SET(57, RhoLSatz, TLo),
        SET(58, RhoLSatz, THi),
        SET(59, RhoSSatz, K[1]), SET(60, RhoSSatz, K[2]), SET(61, RhoSSatz, K[3]),
        SET(62, RhoSSatz, K[4]), SET(63, RhoSSatz, TLo), SET(64, RhoSSatz, THi),
        SET(89, HLVSatz, K[1]), SET(90, HLVSatz, K[2]), SET(91, HLVSatz, K[3]),
        SET(92, HLVSatz, K[4]), SET(93, HLVSatz, K[5]), SET(94, HLVSatz, K[6]),
        SET(95, HLVSatz, K7), SET(96, HLVSatz, TLo), SET(97, HLVSatz, THi),
    };
    // Returns a reference to the static table, so callers must not keep it beyond program end;
    // copying is never needed.
    return z;
}
#undef REC
#undef SET

// Writes v(box) into the datum of every box of substance i (through the same independent table).
void Fuellen(Projekt& p, int i, const std::function<double(int)>& v) {
    // Reference into the Komponente record; WilsonVolumen and the parameter sets sit beside it on
    // the substance entry and are reached separately.
    auto& k = p.komponenten.Stoffe.mitVorschau(i).Komponente;
    // f narrows the double to float for data fields; s truncates to int16 for the temperature
    // limits of the Antoine, Frost, Wagner, Cp and density sets, so v(b) must stay within int16
    // for those boxes.
    const auto f = [&](int b) { return static_cast<float>(v(b)); };
    const auto s = [&](int b) { return static_cast<std::int16_t>(v(b)); };
    k.Molmasse = f(6); k.Tsiede = f(7); k.Tschmelz = f(8); k.Tkrit = f(9); k.pkrit = f(10);
    k.KritWert3 = f(0); k.Omega = f(11); k.BildungHIG = f(12); k.BildungGIG = f(13);
    // WilsonVolumen belongs to the substance entry itself, not to Komponente, which is why Ziele
    // reads it with its own lambda.
    p.komponenten.Stoffe.mitVorschau(i).WilsonVolumen = f(14);
    k.BildungHReal = f(46); k.BildungGReal = f(47); k.EntropieReal = f(48); k.EntropieIG = f(65);
    k.ElementEntropieSumme = f(105); k.ElementExergieSumme1 = f(106);
    auto& an = p.komponenten.Stoffe.mitVorschau(i).PLVSatzAntoineN;
    // Brace order A, B, C, TLo, THi matches boxes 1 to 5 in Ziele; the two limits go through s.
    an = {f(1), f(2), f(3), s(4), s(5)};
    auto& ah = p.komponenten.Stoffe.mitVorschau(i).PLVSatzAntoineH;
    ah = {f(29), f(30), f(31), s(32), s(33)};
    auto& fr = p.komponenten.Stoffe.mitVorschau(i).PLVSatzFrost;
    fr = {f(78), f(79), f(80), f(81), f(82), f(83), f(84), f(85), f(86), s(87), s(88)};
    auto& w = p.komponenten.Stoffe.mitVorschau(i).PLVSatzWagner;
    w = {f(66), f(67), f(68), f(69), f(70), f(71), f(72), f(73), f(74), f(75), s(76), s(77)};
    // Fills C0 to C4 from boxes b to b+4 and the limits from b+5 and b+6; for b = 15 that is boxes
    // 15 to 19 and limits 20 and 21.
    const auto cp = [&](projekt::CpSatz& c, int b) {
        c = {f(b), f(b + 1), f(b + 2), f(b + 3), f(b + 4), s(b + 5), s(b + 6)};
    };
    // The four Cp sets start at boxes 15, 22, 39 and 98, each spanning seven consecutive boxes.
    cp(p.komponenten.Stoffe.mitVorschau(i).CpSatzIGPoly, 15);
    cp(p.komponenten.Stoffe.mitVorschau(i).CpSatzIGSinh, 22);
    cp(p.komponenten.Stoffe.mitVorschau(i).CpSatzS, 39);
    cp(p.komponenten.Stoffe.mitVorschau(i).CpSatzL, 98);
    auto& rl = p.komponenten.Stoffe.mitVorschau(i).RhoLSatz;
    // Liquid density coefficients j = 1..7 come from boxes 49..55, e.g. j = 1 reads box 49; Tcr
    // and the limits follow in boxes 56 to 58.
    for (int j = 1; j <= 7; ++j) rl.K[platz(j)] = f(48 + j);
    rl.Tcr = f(56); rl.TLo = s(57); rl.THi = s(58);
    auto& rs = p.komponenten.Stoffe.mitVorschau(i).RhoSSatz;
    // Solid density coefficients j = 1..4 come from boxes 59..62, the limits from 63 and 64.
    for (int j = 1; j <= 4; ++j) rs.K[platz(j)] = f(58 + j);
    rs.TLo = s(63); rs.THi = s(64);
    auto& h = p.komponenten.Stoffe.mitVorschau(i).HLVSatz;
    // Enthalpy of vaporisation coefficients j = 1..6 come from boxes 89..94; K7 is a separate
    // field taken from box 95.
    for (int j = 1; j <= 6; ++j) h.K[platz(j)] = f(88 + j);
    // Unlike the other sets, the limits of this set are written with f, not truncated to int16.
    h.K7 = f(95); h.TLo = f(96); h.THi = f(97);
}

// A project of n substances whose active bank is of type 7 with the name "beispiel.z07"; the Z06
// name is set as well so the status test can switch the type to 6.
Projekt BankProjekt(int n) {
    // Creates a project sized for n substances.
    Projekt p = databank::test::neuesProjekt(n);
    p.bankliste.BankDateiZ07 = "beispiel.z07";
    p.bankliste.BankDateiZ06 = "vestda00.z06";
    p.bankliste.BankTyp = 7;
    return p;
}

// Substance i: every datum 1000 * i + box, so each box has its own value.
Projekt Muster(int n) {
    Projekt p = BankProjekt(n);
    for (int i = 1; i <= n; ++i) {
        // Fuellen covers every box in Ziele but not the name boxes, so the name and CAS are set
        // after it.
        Fuellen(p, i, [i](int b) { return 1000.0 * i + b; });
        p.komponenten.Stoffe.mitVorschau(i).Komponente.Name =
            projekt::FesterText("Stoff " + std::to_string(i), projekt::kNameLaenge);
        p.komponenten.Stoffe.mitVorschau(i).Komponente.CAS = projekt::FesterText("64-17-5", projekt::kCasLaenge);
    }
    return p;
}

// Whitespace anywhere is skipped, so " 1 2.5" reads 12.5. Only E opens an exponent: "1D3" stops at
// D and gives 1. Trailing text is ignored ("2E-2x" gives 0.02), and text with no number gives 0.
TEST(EditorNumber, SkipsWhiteSpaceAnywhereAndTakesOnlyEAsExponent) {
    struct Fall { const char* text; double wert; };
    for (const Fall& f : {Fall{" 1 2.5", 12.5}, Fall{"\t-3\n.5", -3.5}, Fall{"1e3", 1000.0},
                          Fall{"2E-2x", 0.02}, Fall{"1D3", 1.0}, Fall{"abc", 0.0}, Fall{"<>", 0.0},
                          Fall{"", 0.0}, Fall{".5", 0.5}}) {
        EXPECT_DOUBLE_EQ(scanEditorNumber(f.text).value, f.wert) << f.text;
    }
    // A value beyond double range is flagged through overflow rather than returned.
    EXPECT_TRUE(scanEditorNumber("1E400").overflow);
    EXPECT_DOUBLE_EQ(scanLeadingNumber("1D3").value, 1000.0);  // the exchange-file rule keeps D
}

// Positive values gain a leading space and lose a leading zero (0.5 shows " .5"). A stored 0 shows
// "<>", while the sentinel kLeererWert shows " 0".
TEST(Laden, StoredValuesBecomeBoxTexts) {
    Projekt p = BankProjekt(2);
    stand::Editorstand e;
    e.EditStoffIndex = 1;
    auto& k = p.komponenten.Stoffe.at(1).Komponente;
    k.Molmasse = 250;
    k.Omega = 0.5f;
    k.Tschmelz = projekt::kLeererWert;
    k.pkrit = 0;
    k.CAS = projekt::FesterText("7732-18-5", projekt::kCasLaenge);
    p.komponenten.Stoffe.at(1).PLVSatzAntoineN = {7.1f, projekt::kLeererWert, 230.5f, 0, 400};
    // The chosen page is carried from the run-time state into the display model unchanged.
    e.EditSeite = 3;
    StoffdatenEditor ed(p, e);
    ed.Laden();
    const auto& a = ed.Anzeige();
    struct Fall { int box; const char* text; };
    for (const Fall& f : {Fall{6, " 250"}, Fall{11, " .5"}, Fall{8, " 0"}, Fall{10, "<>"},
                          Fall{38, "7732-18-5"}, Fall{1, " 7.1"}, Fall{2, " 0"}, Fall{3, " 230.5"},
                          Fall{4, "<>"}, Fall{5, " 400"}, Fall{34, "<>"}, Fall{35, "<>"}}) {
        EXPECT_EQ(a.pp[platz(f.box)], f.text) << "box " << f.box;
    }
    EXPECT_EQ(a.lblTLo, " 0");
    // pkrit is 0 here, so the AUGUST line cannot be drawn and a hint text is shown.
    EXPECT_FALSE(a.AugustHinweis.empty());  // pc missing
    // Edit sets: copies with the sentinel read as 0.
    EXPECT_FLOAT_EQ(e.EditSaetze[1].PLVSatzAntoineN.A, 7.1f);
    EXPECT_EQ(e.EditSaetze[1].PLVSatzAntoineN.B, 0.0f);
    EXPECT_EQ(e.EditSaetze[1].PLVSatzAntoineN.THi, 400);
    // Loading alone does not count as a change.
    EXPECT_FALSE(ed.WerteGeaendert());
    EXPECT_EQ(a.Status, "Aktive Datenbank: beispiel.z07");
    EXPECT_TRUE(a.OkSichtbar);
    EXPECT_TRUE(a.aktiv[6]);
    EXPECT_EQ(a.Seite, 3);
}

// The status line names the bank the project works with, of either kind, by its path as it is.
TEST(Laden, StatusNamesTheActiveBank) {
    // Each case gives the bank type, the Z07 path and the expected status line.
    struct Fall { std::int16_t typ; const char* z07; const char* status; };
    for (const Fall& f : {Fall{6, "beispiel.z07", "Aktive Datenbank: vestda00.z06"},
                          Fall{7, "beispiel.z07", "Aktive Datenbank: beispiel.z07"},
                          Fall{7, "/home/nutzer/Banken/Meine.Z07", "Aktive Datenbank: /home/nutzer/Banken/Meine.Z07"}}) {
        Projekt p = BankProjekt(2);
        p.bankliste.BankTyp = f.typ;
        p.bankliste.BankDateiZ07 = f.z07;
        stand::Editorstand e;
        e.EditStoffIndex = 1;
        StoffdatenEditor ed(p, e);
        ed.Laden();
        EXPECT_EQ(ed.Anzeige().Status, f.status) << f.typ;
    }
}

// Helium's CAS, even with a leading space, makes Laden raise p.modelle.CpDipprGrenze to 500, and
// the Cp captions quote that bound. Loading a substance without that CAS sets it back to 100.
TEST(Laden, HeliumRaisesTheDipprBoundAndTheNextSubstanceResetsIt) {
    Projekt p = BankProjekt(2);
    stand::Editorstand e;
    // The leading space checks that the CAS comparison is not thrown off by padding.
    p.komponenten.Stoffe.at(1).Komponente.CAS = projekt::FesterText(" 7440-59-7", projekt::kCasLaenge);
    e.EditStoffIndex = 1;
    StoffdatenEditor ed(p, e);
    ed.Laden();
    EXPECT_EQ(p.modelle.CpDipprGrenze, 500.0f);
    EXPECT_EQ(ed.Anzeige().Label43,
              "Polynom Typ 1 (|C2|<500 und |C4|<10): cp = C0 +C1*T +C2*T^2 +C3*T^3 +C4*T^4");
    EXPECT_EQ(ed.Anzeige().Label53.substr(0, 21), "Typ DIPPR (|C2|>500: ");
    // Reusing the same editor object: Laden reads EditStoffIndex afresh on every call.
    e.EditStoffIndex = 2;
    ed.Laden();
    EXPECT_EQ(p.modelle.CpDipprGrenze, 100.0f);
    EXPECT_EQ(ed.Anzeige().Label40.substr(0, 24), "Polynom Typ 2 (|C2|<100 ");
}

// Slot 0 can be loaded and its values are shown (box 6 reads " 5006"), but the OK button is hidden
// and every box is inactive.
TEST(Laden, ViewingSlotIsReadOnly) {
    Projekt p = Muster(2);
    stand::Editorstand e;
    // Fuellen writes slot 0 here, giving box b the value 5000 + b.
    Fuellen(p, 0, [](int b) { return 5000.0 + b; });
    e.EditStoffIndex = 0;
    StoffdatenEditor ed(p, e);
    ed.Laden();
    EXPECT_FALSE(ed.Anzeige().OkSichtbar);
    for (int k = 0; k < kBoxAnzahl; ++k) EXPECT_FALSE(ed.Anzeige().aktiv[platz(k)]) << k;
    EXPECT_EQ(ed.Anzeige().pp[6], " 5006");
}

// Copies left from a project with fewer substances: the editor sizes them to this project's.
TEST(Laden, CopiesFollowTheProjectsSubstances) {
    // OhneDatenbank keeps only a few boxes editable; box 49 is one of them, so an edit to
    // substance 3 can still be applied.
    Projekt p = Muster(3);
    p.status.OhneDatenbank = true;
    stand::Editorstand e;
    e.EditSaetze.resize(2);  // the preview and one substance
    e.EditStoffIndex = 3;
    StoffdatenEditor ed(p, e);
    ed.Laden();
    ASSERT_EQ(e.EditSaetze.size(), 4u);
    // Applying relies on slot 3 of the resized copies; without the resize the edit would have
    // nowhere to go.
    ed.TextSetzen(49, "800");
    ASSERT_TRUE(ed.AenderungenUebernehmen().ok);
    EXPECT_EQ(p.komponenten.Stoffe.at(3).RhoLSatz.K[1], 800.0f);
}

// Without a bank only boxes 6, 36, 37, 38, 49 and 59 are active. The density box is derived from
// the molar mass and the liquid molar volume: 18 / 0.02 = 900.
TEST(Laden, WithoutBankOnlySixBoxesAndTheDensity) {
    Projekt p = BankProjekt(2);
    stand::Editorstand e;
    p.status.OhneDatenbank = true;
    p.komponenten.Stoffe.at(1).Komponente.Molmasse = 18;
    p.komponenten.Stoffe.at(1).MolvolumenL = 0.02;
    e.EditStoffIndex = 1;
    StoffdatenEditor ed(p, e);
    ed.Laden();
    const auto& a = ed.Anzeige();
    EXPECT_EQ(a.pp[49], " 900");
    EXPECT_EQ(a.pp[59], "<>");
    EXPECT_EQ(a.pp[6], " 18");
    // Boxes the editor does not fill in this mode keep their design text.
    EXPECT_EQ(a.pp[7], "0");  // design text stays
    int frei = 0;
    for (int k = 0; k < kBoxAnzahl; ++k) frei += a.aktiv[platz(k)];
    EXPECT_EQ(frei, 6);
    for (int k : {6, 36, 37, 38, 49, 59}) EXPECT_TRUE(a.aktiv[platz(k)]) << k;
    // With no bank the AUGUST set cannot be used.
    EXPECT_FALSE(a.AugustAktiv);

    // A solid pure phase moves the derived density from box 49 to box 59 and leaves box 49 empty.
    p.komponenten.Stoffe.at(1).ReinphaseS = true;
    ed.Laden();
    EXPECT_EQ(ed.Anzeige().pp[49], "");
    EXPECT_EQ(ed.Anzeige().pp[59], " 900");
    // With no molar volume the density cannot be derived, and box 49 shows " <>".
    p.komponenten.Stoffe.at(1).MolvolumenL = 0;
    ed.Laden();
    EXPECT_EQ(ed.Anzeige().pp[49], " <>");
}

// Substance 2 shows 2000 + box in every box. The test then enters 2001 + box in each box and
// applies, and only substance 2 changes; substances 1 and 3 keep their Muster values.
TEST(Zuordnung, EachBoxShowsItsFieldAndOkMovesItByOne) {
    Projekt p = Muster(3);
    stand::Editorstand e;
    e.EditStoffIndex = 2;
    StoffdatenEditor ed(p, e);
    ed.Laden();
    // The 102 readers cover every box except the name boxes and the AUGUST constants.
    ASSERT_EQ(Ziele().size(), 102u);  // all boxes but the names and the AUGUST constants
    for (const Ziel& z : Ziele()) {
        EXPECT_EQ(ed.Anzeige().pp[platz(z.box)], BoxZahlText(2000.0 + z.box)) << "box " << z.box;
        ed.TextSetzen(z.box, BoxZahlText(2001.0 + z.box));
    }
    ASSERT_TRUE(ed.AenderungenUebernehmen().ok);
    for (const Ziel& z : Ziele()) {
        EXPECT_EQ(z.lesen(p, 2), 2001.0 + z.box) << "box " << z.box;
        EXPECT_EQ(z.lesen(p, 1), 1000.0 + z.box) << "box " << z.box << " of substance 1";
        EXPECT_EQ(z.lesen(p, 3), 3000.0 + z.box) << "box " << z.box << " of substance 3";
    }
    // Applying also copies the melting temperature (box 8, 2001 + 8) into TschmelzZ07.
    EXPECT_EQ(p.komponenten.Stoffe.at(2).Komponente.TschmelzZ07, 2009.0f);
    // Exergy follows the edited Gibbs energy: dfG(ig) + element exergy sum.
    EXPECT_EQ(p.komponenten.Stoffe.at(2).Komponente.ExergieIG, 2014.0f + 2107.0f);
    EXPECT_EQ(p.komponenten.Stoffe.at(2).Komponente.ExergieReal, 2048.0f + 2107.0f);
}

// Each case gives the box, the text typed, the text shown after apply and the stored value. In box
// 1 empty text becomes "<>" and is stored as 0, while "0" or a lone space becomes " 0" and is
// stored as 1e-37f. Boxes 0, 49, 59 and 106 keep a bare "0" as 0, but " 0" is stored as 1e-37f.
// The int16 box 4 rounds 12.5 to 12 and 13.5 to 14. A feld of -1 marks the name box 36.
TEST(Uebernehmen, NormalisesBoxTexts) {
    struct Fall { int box; const char* eingabe; const char* danach; double feld; };
    const std::vector<Fall> faelle = {
        {1, "", "<>", 0.0},           {1, "0", " 0", 1e-37f},
        {1, " <>", " <>", 0.0},       {1, " ", " 0", 1e-37f},       {0, "", "", 0.0},
        {0, "0", "0", 0.0},           {106, "0", "0", 0.0},         {106, "1E-37", " 0", 1e-37f},
        {49, "0", "0", 0.0},          {59, "0", "0", 0.0},          {4, "12.5", "12.5", 12.0},
        {4, "13.5", "13.5", 14.0},    {0, " 0", " 0", 1e-37f},      {59, " 0", " 0", 1e-37f},    {36, "0", "0", -1},           {36, "", "<>", -1},
    };
    // Each case starts from a fresh project and editor, so no case depends on another.
    for (const Fall& f : faelle) {
        Projekt p = Muster(2);
        stand::Editorstand e;
        e.EditStoffIndex = 1;
        StoffdatenEditor ed(p, e);
        ed.Laden();
        ed.TextSetzen(f.box, f.eingabe);
        ASSERT_TRUE(ed.AenderungenUebernehmen().ok);
        EXPECT_EQ(ed.Anzeige().pp[platz(f.box)], f.danach) << f.box << " '" << f.eingabe << "'";
        // Name boxes have no reader in Ziele; the stored name is compared with the shown text
        // padded to kNameLaenge.
        if (f.feld < 0) {
            EXPECT_EQ(p.komponenten.Stoffe.at(1).Komponente.Name, projekt::FesterText(f.danach, projekt::kNameLaenge));
            continue;
        }
        // Finds the reader of the edited box, if it has one, to check the stored value.
        for (const Ziel& z : Ziele()) {
            if (z.box == f.box) {
                EXPECT_EQ(z.lesen(p, 1), f.feld) << f.box << " '" << f.eingabe << "'";
            }
        }
    }
}

// Captions and options are recomputed on each TextSetzen, before any apply. With limits 200 and
// 1000 the ideal-gas polynomial reads Typ 2B without C0 and Typ 2 with C0 = 5. C4 = .5 gives Typ
// 1, and C4 = 1 clears the caption. A lower limit of 0 disables options 0 and 2 and selects option
// 1.
TEST(Uebernehmen, CpCaptionsAndOptionsFollowTheSets) {
    Projekt p = Muster(2);
    stand::Editorstand e;
    e.EditStoffIndex = 1;
    StoffdatenEditor ed(p, e);
    ed.Laden();
    struct Fall { int box; const char* text; std::string Label8; };
    ed.TextSetzen(20, " 200");
    ed.TextSetzen(21, " 1000");
    for (const Fall& f : {Fall{15, "", "Polynomfunktion Typ 2B"}, Fall{15, "5", "Polynomfunktion Typ 2"}}) {
        ed.TextSetzen(f.box, f.text);
        EXPECT_EQ(ed.Anzeige().Label8, f.Label8);
    }
    ed.TextSetzen(19, ".5");
    EXPECT_EQ(ed.Anzeige().Label8, "Polynomfunktion Typ 1");
    ed.TextSetzen(19, "1");
    EXPECT_EQ(ed.Anzeige().Label8, "");
    ed.TextSetzen(20, "0");
    EXPECT_EQ(ed.Anzeige().Label8, "");
    EXPECT_FALSE(ed.Anzeige().optCpv[0].aktiv);
    EXPECT_FALSE(ed.Anzeige().optCpv[2].aktiv);
    EXPECT_TRUE(ed.Anzeige().optCpv[1].gewaehlt);
    EXPECT_EQ(ed.Anzeige().CpGrafikTyp, 2);
    // Solid cp: DIPPR from |C2| >= 100, else by C4 against 10.
    ed.TextSetzen(41, "150");
    EXPECT_EQ(ed.Anzeige().Label18, "Funktion Typ DIPPR");
    ed.TextSetzen(41, "5");
    ed.TextSetzen(39, "1");
    ed.TextSetzen(43, "20");
    EXPECT_EQ(ed.Anzeige().Label18, "Polynomfunktion Typ 2");
    ed.TextSetzen(43, "10");
    EXPECT_EQ(ed.Anzeige().Label18, "");
    ed.TextSetzen(44, "0");
    EXPECT_FALSE(ed.Anzeige().optCpLS[0].aktiv);
    EXPECT_TRUE(ed.Anzeige().optCpLS[1].gewaehlt);
}

// Emptying the boiling point rules out AUGUST, so the low-pressure Antoine equation, code 1, is
// picked. A solid density with A = 0 and a lower limit of 0 leaves HatRhoS false.
TEST(Uebernehmen, PicksTheFirstUsableEquationAndSetsPresenceFlags) {
    Projekt p = Muster(2);
    stand::Editorstand e;
    e.EditStoffIndex = 1;
    StoffdatenEditor ed(p, e);
    ed.Laden();
    ed.TextSetzen(7, "");  // no boiling point: AUGUST not usable, Antoine low pressure is first
    ed.TextSetzen(59, "0");
    ed.TextSetzen(63, "0");
    ASSERT_TRUE(ed.AenderungenUebernehmen().ok);
    EXPECT_EQ(p.komponenten.Stoffe.at(1).DampfdruckGl, 1);
    EXPECT_TRUE(p.komponenten.Stoffe.at(1).HatCpIGPoly);
    EXPECT_TRUE(p.komponenten.Stoffe.at(1).HatCpS);
    EXPECT_TRUE(p.komponenten.Stoffe.at(1).HatCpL);
    EXPECT_FALSE(p.komponenten.Stoffe.at(1).HatRhoS);  // A = 0 and no limit

    // With the unchanged Muster data of substance 2 the picked code is 6, and the solid density
    // flag is set.
    Projekt q = Muster(2);
    stand::Editorstand e2;
    e2.EditStoffIndex = 2;
    StoffdatenEditor ed2(q, e2);
    ed2.Laden();
    ASSERT_TRUE(ed2.AenderungenUebernehmen().ok);
    EXPECT_EQ(q.komponenten.Stoffe.at(2).DampfdruckGl, 6);
    EXPECT_TRUE(q.komponenten.Stoffe.at(2).HatRhoS);
    // A code already stored in the project is kept by a later apply instead of being picked again.
    q.komponenten.Stoffe.at(2).DampfdruckGl = 5;
    ed2.Laden();
    ASSERT_TRUE(ed2.AenderungenUebernehmen().ok);
    EXPECT_EQ(q.komponenten.Stoffe.at(2).DampfdruckGl, 5);  // a chosen code stays
}

// Applying unloads the model choice window handed to the editor; the stub only records whether it
// is open.
TEST(Uebernehmen, ClosesTheModelChoiceWindow) {
    // Stub window: zeigen and geladen report it open, and entladen closes it, so offen shows
    // whether the editor unloaded it.
    struct Fenster : shell::FensterDienst {
        bool offen = true;
        void zeigen(bool) override { offen = true; }
        void entladen() override { offen = false; }
        bool geladen() const override { return offen; }
    } kmodell;
    Projekt p = Muster(2);
    stand::Editorstand e;
    e.EditStoffIndex = 1;
    StoffdatenEditor ed(p, e, &kmodell);
    ed.Laden();
    EXPECT_TRUE(kmodell.offen);
    ASSERT_TRUE(ed.AenderungenUebernehmen().ok);
    EXPECT_FALSE(kmodell.offen);
}

// Laden computes the AUGUST set as the line ln p = A + B/T through the normal boiling point at
// 101.325 and the critical point at pc. For water B is negative because Tb < Tc.
TEST(August, WaterLineThroughBoilingAndCriticalPoint) {
    Projekt p = BankProjekt(1);
    stand::Editorstand e;
    auto& k = p.komponenten.Stoffe.at(1).Komponente;
    k.Tsiede = 373.15f;
    k.Tkrit = 647.1f;
    k.pkrit = 22064;
    e.EditStoffIndex = 1;
    StoffdatenEditor ed(p, e);
    ed.Laden();
    const auto& s = p.komponenten.Stoffe.at(1).PLVSatzAugust;
    EXPECT_LT(s.B, 0);
    // Evaluating A + B/T at both temperatures must give back the logarithms of both pressures,
    // within a few float epsilons.
    EXPECT_NEAR(s.A + s.B / 373.15, std::log(101.325), 1e-5 * std::log(101.325) * 4);
    EXPECT_NEAR(s.A + s.B / 647.1, std::log(22064.0), 1e-6 * std::log(22064.0) * 4);
    // B = Tc Tb ln(pc/101.325) / (Tb - Tc), written out: 647.1 * 373.15 * 5.3834 / -273.95.
    EXPECT_NEAR(s.B, 647.1 * 373.15 * std::log(22064.0 / 101.325) / (373.15 - 647.1), 0.01);
    // Box 35 shows B in the editor's number format, and the upper-limit label shows Tc.
    EXPECT_EQ(ed.Anzeige().pp[35], BoxZahlText(s.B));
    EXPECT_EQ(ed.Anzeige().lblTHi, " 647.1");
    EXPECT_TRUE(ed.Anzeige().AugustHinweis.empty());
}

// Tb equal to Tc, pc of 0 or below, and a negative Tb each clear the AUGUST set to zeros and give
// a hint text.
TEST(August, UnusableInputGivesAnEmptySetAndAReason) {
    struct Fall { float tb, tc, pc; };
    for (const Fall& f : {Fall{400, 400, 5000}, Fall{373, 647, 0}, Fall{373, 647, -5}, Fall{-373, 647, 5000}}) {
        Projekt p = BankProjekt(1);
        stand::Editorstand e;
        p.komponenten.Stoffe.at(1).Komponente.Tsiede = f.tb;
        p.komponenten.Stoffe.at(1).Komponente.Tkrit = f.tc;
        p.komponenten.Stoffe.at(1).Komponente.pkrit = f.pc;
        // A non-zero preset shows that Laden overwrites the set rather than leaving old values in
        // it.
        p.komponenten.Stoffe.at(1).PLVSatzAugust = {1, 2, 3, 4};
        e.EditStoffIndex = 1;
        StoffdatenEditor ed(p, e);
        ed.Laden();
        const auto& s = p.komponenten.Stoffe.at(1).PLVSatzAugust;
        EXPECT_TRUE(s.A == 0 && s.B == 0 && s.TLo == 0 && s.THi == 0) << f.tb << " " << f.pc;
        EXPECT_FALSE(ed.Anzeige().AugustHinweis.empty());
    }
}

// The index must name an existing substance: with three substances 13 and -1 are refused, and 3 is
// accepted.
TEST(Mends, RefusesAnIndexOutsideTheProject) {
    Projekt p = Muster(3);
    stand::Editorstand e;
    e.EditStoffIndex = 13;
    EXPECT_TRUE(StoffdatenEditor::OeffnenVerweigert(p.komponenten, e.EditStoffIndex).has_value());
    e.EditStoffIndex = -1;
    EXPECT_TRUE(StoffdatenEditor::OeffnenVerweigert(p.komponenten, e.EditStoffIndex).has_value());
    e.EditStoffIndex = 3;
    EXPECT_FALSE(StoffdatenEditor::OeffnenVerweigert(p.komponenten, e.EditStoffIndex).has_value());
}

// The editor keeps the index it was loaded with. Changing EditStoffIndex while open makes apply
// refuse. After Laden, apply writes only into substance 3 and leaves substances 1 and 2 untouched.
TEST(Mends, ApplyNeverWritesIntoAnotherSubstance) {
    Projekt p = Muster(3);
    stand::Editorstand e;
    e.EditStoffIndex = 2;
    StoffdatenEditor ed(p, e);
    ed.Laden();
    e.EditStoffIndex = 3;  // shown for 3 while open
    ASSERT_NE(ed.Stoff(), e.EditStoffIndex);
    EXPECT_FALSE(ed.AenderungenUebernehmen().ok);
    ed.Laden();
    EXPECT_EQ(ed.Anzeige().pp[6], " 3006");
    ed.TextSetzen(6, "77");
    // A snapshot taken before apply, so the untouched substances can be compared field by field.
    const Projekt vorher = p;
    ASSERT_TRUE(ed.AenderungenUebernehmen().ok);
    EXPECT_EQ(p.komponenten.Stoffe.at(3).Komponente.Molmasse, 77.0f);
    for (int i : {1, 2})
        for (const Ziel& z : Ziele()) EXPECT_EQ(z.lesen(p, i), z.lesen(vorher, i)) << i << " box " << z.box;
}

// Without a bank, OK changes the mass, the name and the liquid density. Box 49 is stored as 900,
// the value derived at load from 18 / 0.02, though the mass becomes 20. Every other reader keeps
// its old value for both substances.
TEST(Mends, WithoutBankOkChangesOnlyMassNamesAndDensity) {
    Projekt p = Muster(2);
    stand::Editorstand e;
    p.status.OhneDatenbank = true;
    p.komponenten.Stoffe.at(1).MolvolumenL = 0.02;
    p.komponenten.Stoffe.at(1).Komponente.Molmasse = 18;
    e.EditStoffIndex = 1;
    const Projekt vorher = p;
    StoffdatenEditor ed(p, e);
    ed.Laden();
    ed.TextSetzen(6, "20");
    ed.TextSetzen(36, "1,2-Dichlorethan");
    ASSERT_TRUE(ed.AenderungenUebernehmen().ok);
    EXPECT_EQ(p.komponenten.Stoffe.at(1).Komponente.Molmasse, 20.0f);
    EXPECT_EQ(p.komponenten.Stoffe.at(1).Komponente.Name,
              projekt::FesterText("1,2-Dichlorethan", projekt::kNameLaenge));
    EXPECT_EQ(p.komponenten.Stoffe.at(1).RhoLSatz.K[1], 900.0f);
    for (const Ziel& z : Ziele()) {
        if (z.box == 6 || z.box == 49) continue;
        EXPECT_EQ(z.lesen(p, 1), z.lesen(vorher, 1)) << "box " << z.box;
        EXPECT_EQ(z.lesen(p, 2), z.lesen(vorher, 2)) << "box " << z.box;
    }
}

// Box 4 holds an int16 limit, so 40000 and -32769 are out of range. 1E400 overflows a double, and
// "abc" and "1.5.7" are not plain numbers. Each refused text gets a message at once, is left out
// of the edit copies, and makes apply fail, naming the box. Nothing is written, even the valid
// edit beside it.
TEST(Mends, UnstorableValuesAreRefusedAndNothingIsHalfApplied) {
    struct Fall { int box; const char* text; };
    for (const Fall& f : {Fall{4, "40000"}, Fall{4, "-32769"}, Fall{1, "1E39"}, Fall{6, "1E400"},
                          Fall{14, "1E400"}, Fall{96, "1E39"}, Fall{1, "abc"}, Fall{1, "1.5.7"}, Fall{1, "1E30"},
                          Fall{15, "2E9"}, Fall{1, "1E-40"}}) {
        Projekt p = Muster(2);
        stand::Editorstand e;
        e.EditStoffIndex = 1;
        StoffdatenEditor ed(p, e);
        ed.Laden();
        // A valid edit in another box, showing that a failed apply does not write it either.
        ed.TextSetzen(2, "55");  // a valid edit beside it
        // The low-pressure Antoine lower limit in the edit copy, checked below to stay unchanged
        // after a refused text.
        const float alt = e.EditSaetze[1].PLVSatzAntoineN.TLo;
        ed.TextSetzen(f.box, f.text);
        EXPECT_FALSE(ed.Anzeige().ungueltig[platz(f.box)].empty()) << f.text;
        EXPECT_EQ(e.EditSaetze[1].PLVSatzAntoineN.TLo, alt);
        const Projekt vorher = p;
        const auto r = ed.AenderungenUebernehmen();
        EXPECT_FALSE(r.ok);
        // The result names the first refused box, so the caller can return focus to it.
        EXPECT_EQ(r.box, f.box);
        EXPECT_EQ(ed.Anzeige().pp[platz(f.box)], f.text);
        for (const Ziel& z : Ziele()) EXPECT_EQ(z.lesen(p, 1), z.lesen(vorher, 1)) << "box " << z.box;
        // Once the text is corrected, the same editor applies successfully.
        ed.TextSetzen(f.box, "7");
        EXPECT_TRUE(ed.AenderungenUebernehmen().ok);
    }
}

// Loads the sample bank and applies each substance with no edits. Each value must survive, up to
// the seven significant digits the box text carries, as printNumber(alt, 7) read back with
// scanEditorNumber.
TEST(Beispielbank, LoadAndOkWithoutEditsKeepEveryValue) {
    Projekt p = BankProjekt(0);
    stand::Editorstand e;
    databank::OffeneBank bank;
    bool fehlt = false, fehler = false;
    ASSERT_TRUE(databank::DatenbankLesen(p.bankliste, p.umgebung, bank, 7, vestral::test::sourcePath("data/BEISPIEL.Z07"), fehlt, fehler));
    const int n = p.bankliste.BankAnzahl;
    projekt::KomponentenFelderDimensionieren(p.komponenten, p.modelle, n);
    p.komponenten.AnzahlStoffe = static_cast<std::int16_t>(n);
    p.bankliste.BankTyp = 7;
    // Ties substance i to bank record i before the data are taken over.
    for (int i = 1; i <= n; ++i) p.komponenten.Stoffe.mitVorschau(i).BankSatzNr = static_cast<std::int16_t>(i);
    databank::KomponentenUebernehmen(p.komponenten, p.umgebung, p.bankliste, bank);
    const Projekt vorher = p;
    StoffdatenEditor ed(p, e);
    for (int i = 1; i <= n; ++i) {
        e.EditStoffIndex = static_cast<std::int16_t>(i);
        ed.Laden();
        ASSERT_TRUE(ed.AenderungenUebernehmen().ok) << i;
        for (const Ziel& z : Ziele()) {
            const double alt = z.lesen(vorher, i);
            const double seven = scanEditorNumber(printNumber(static_cast<float>(alt), 7)).value;
            EXPECT_EQ(static_cast<float>(z.lesen(p, i)), static_cast<float>(seven)) << i << " box " << z.box;
        }
    }
}

// Each case gives the box, the key, the key after filtering and the box to focus, or -1 for no
// focus move. A comma becomes '.' in number boxes but stays in the text boxes 36 to 38. Letters
// become 0 in number boxes, and the control codes 3 and 22 pass. Enter is consumed and moves the
// focus on, for example 38 to 39 and 106 to 1.
TEST(Tasten, FilterCommaEnterAndTextBoxes) {
    struct Fall { int box; int taste; int danach; int fokus; };
    for (const Fall& f : {Fall{1, ',', '.', -1}, Fall{36, ',', ',', -1}, Fall{37, ',', ',', -1},
                          Fall{38, ',', ',', -1}, Fall{6, ',', '.', -1}, Fall{1, 'a', 0, -1},
                          Fall{36, 'a', 'a', -1}, Fall{38, 'x', 'x', -1}, Fall{5, '7', '7', -1},
                          Fall{5, 3, 3, -1}, Fall{5, 22, 22, -1}, Fall{106, 13, 0, 1},
                          Fall{38, 13, 0, 39}, Fall{0, 13, 0, 1}, Fall{12, 13, 0, 13}}) {
        int taste = f.taste;
        EXPECT_EQ(BoxTaste(f.box, taste), f.fokus) << f.box << " " << f.taste;
        EXPECT_EQ(taste, f.danach) << f.box << " " << f.taste;
    }
}

// Every box has a label for messages; the message quotes the value without its leading space.
TEST(Tasten, EveryBoxHasALabelForMessages) {
    for (int k = 0; k < kBoxAnzahl; ++k) EXPECT_FALSE(BoxBeschriftung(k).empty()) << k;
    EXPECT_EQ(BoxBeschriftung(8), "Schmelz-T/K");
    EXPECT_EQ(UngueltigMeldung(4, " 40000", "ist keine Zahl"), "Der Wert \"40000\" im Feld \"T(Lo)/K\" ist keine Zahl. Bitte korrigieren.");
}

// A project of three substances from a 950-byte master, a 776-byte master or no bank.
void ProjektAusBank(Projekt& p, databank::OffeneBank& bank, int art, const std::filesystem::path& ordner) {
    bool fehlt = false, fehler = false;
    if (art == 7) {
        ASSERT_TRUE(
            databank::DatenbankLesen(p.bankliste, p.umgebung, bank, 7, vestral::test::sourcePath("data/BEISPIEL.Z07"), fehlt, fehler));
    } else if (art == 6) {
        const auto pfad = ordner / "MASTER.Z06";
        databank::test::dateiSchreiben(
            pfad, databank::test::bankBytes(6, std::vector{databank::test::musterSatz<databank::StoffSatzZ06>(1, "H2O", "Wasser"),
                                                         databank::test::musterSatz<databank::StoffSatzZ06>(2, "CO2", "Kohlendioxid"),
                                                         databank::test::musterSatz<databank::StoffSatzZ06>(3, "N2", "Stickstoff")}));
        ASSERT_TRUE(databank::DatenbankLesen(p.bankliste, p.umgebung, bank, 6, pfad.string(), fehlt, fehler));
    }
    projekt::KomponentenFelderDimensionieren(p.komponenten, p.modelle, 3);
    p.komponenten.AnzahlStoffe = 3;
    p.bankliste.BankTyp = static_cast<std::int16_t>(art);
    // With no bank there are no records to take over, so the values come from Fuellen.
    if (art == 0) {
        for (int i = 1; i <= 3; ++i) Fuellen(p, i, [i](int b) { return 100.0 * i + b; });
        return;
    }
    for (int i = 1; i <= 3; ++i) p.komponenten.Stoffe.mitVorschau(i).BankSatzNr = static_cast<std::int16_t>(i);
    databank::KomponentenUebernehmen(p.komponenten, p.umgebung, p.bankliste, bank);
}

// For each kind of master the test edits four boxes of substance 2 and saves a private Z07 bank to
// the file chosen by ScriptedUi. It reads that bank back into a fresh project, and every datum of
// all three substances must match.
TEST(Privatbank, HoldsEveryEditedValueWhateverTheMaster) {
    for (int art : {7, 6, 0}) {
        databank::test::TempOrdner ordner;
        Projekt p = BankProjekt(0);
        stand::Editorstand e;
        databank::OffeneBank bank;
        ProjektAusBank(p, bank, art, ordner.pfad());
        e.EditStoffIndex = 2;
        StoffdatenEditor ed(p, e);
        ed.Laden();
        ed.TextSetzen(8, "250.5");   // melting T
        ed.TextSetzen(12, "-1234");  // dfH ideal gas
        ed.TextSetzen(16, "2.25");   // cp polynomial C1
        ed.TextSetzen(60, "-0.5");   // solid density B
        platform::ScriptedUi ui;
        const auto ziel = ordner.pfad() / "PRIVAT.Z07";
        ui.dateien = {QString::fromStdString(ziel.string())};
        ASSERT_TRUE(PrivatbankSpeichern(ed, p.komponenten, p.umgebung, bank, ui).ok) << art;
        EXPECT_TRUE(ui.meldungen().empty());
        // Saving leaves the project's own bank type unchanged, and the edits remain pending.
        EXPECT_EQ(p.bankliste.BankTyp, art);
        EXPECT_TRUE(ed.WerteGeaendert());  // saving does not count as OK

        Projekt q = BankProjekt(0);
        databank::OffeneBank gelesen;
        bool fehlt = false, fehler = false;
        ASSERT_TRUE(databank::DatenbankLesen(q.bankliste, q.umgebung, gelesen, 7, ziel.string(), fehlt, fehler)) << art;
        projekt::KomponentenFelderDimensionieren(q.komponenten, q.modelle, 3);
        q.komponenten.AnzahlStoffe = 3;
        q.bankliste.BankTyp = 7;
        for (int i = 1; i <= 3; ++i) q.komponenten.Stoffe.mitVorschau(i).BankSatzNr = static_cast<std::int16_t>(i);
        databank::KomponentenUebernehmen(q.komponenten, q.umgebung, q.bankliste, gelesen);
        EXPECT_EQ(q.komponenten.Stoffe.at(2).Komponente.Tschmelz, 250.5f) << art;
        EXPECT_EQ(q.komponenten.Stoffe.at(2).Komponente.TschmelzZ07, 250.5f) << art;
        EXPECT_EQ(q.komponenten.Stoffe.at(2).Komponente.BildungHIG, -1234.0f) << art;
        EXPECT_EQ(q.komponenten.Stoffe.at(2).CpSatzIGPoly.C1, 2.25f) << art;
        EXPECT_EQ(q.komponenten.Stoffe.at(2).RhoSSatz.K[2], -0.5f) << art;
        for (int i = 1; i <= 3; ++i) {
            for (const Ziel& z : Ziele()) {
                // Box 24 is skipped: a sinh C2 of 0 is read back as 0.1.
                if (z.box == 24) continue;  // a sinh C2 of 0 is read back as 0.1
                EXPECT_EQ(static_cast<float>(z.lesen(q, i)), static_cast<float>(z.lesen(p, i)))
                    << "bank " << art << " substance " << i << " box " << z.box;
            }
            EXPECT_EQ(q.komponenten.Stoffe.mitVorschau(i).Komponente.Zustand, p.komponenten.Stoffe.mitVorschau(i).Komponente.Zustand);
        }
    }
}

// Saving into a read-only folder leaves the old file as it was. A missing folder and a directory
// in the bank file's place fail with a message for every user.
TEST(Privatbank, ReadOnlyFolderKeepsTheOldFileAndSaysSo) {
    databank::test::TempOrdner ordner;
    Projekt p = BankProjekt(0);
    stand::Editorstand stand;
    databank::OffeneBank bank;
    ProjektAusBank(p, bank, 0, ordner.pfad());
    const auto ziel = ordner.pfad() / "ALT.Z07";
    databank::test::dateiSchreiben(ziel, "alter Inhalt");
    namespace fs = std::filesystem;
    // Only read and search stay allowed for the owner, so creating or replacing files in the
    // folder fails for users other than root.
    fs::permissions(ordner.pfad(), fs::perms::owner_read | fs::perms::owner_exec);
    stand.EditStoffIndex = 1;
    StoffdatenEditor ed(p, stand);
    ed.Laden();
    platform::ScriptedUi ui;
    ui.dateien = {QString::fromStdString(ziel.string())};
    const auto e = PrivatbankSpeichern(ed, p.komponenten, p.umgebung, bank, ui);
    // Permissions are restored right after the save, so the later steps can create folders inside
    // it again.
    fs::permissions(ordner.pfad(), fs::perms::owner_all);
    // Root ignores folder permissions, so the read-only checks run only for other users.
    const bool root = ::geteuid() == 0;  // root writes into read-only folders
    if (!root) {
        EXPECT_EQ(databank::test::dateiLesen(ziel), "alter Inhalt");
    }
    // A folder that does not exist fails for every user.
    ui.dateien = {QString::fromStdString((ordner.pfad() / "fehlt" / "NEU.Z07").string())};
    const auto ohneOrdner = PrivatbankSpeichern(ed, p.komponenten, p.umgebung, bank, ui);
    EXPECT_FALSE(ohneOrdner.ok);
    EXPECT_FALSE(ohneOrdner.abgebrochen);
    EXPECT_FALSE(ui.meldungen().empty());
    EXPECT_EQ(ui.meldungen().back().titel, QString("Ausführung nicht möglich"));
    // A folder in place of the bank file fails for every user, root included, and stays.
    const auto platz = ordner.pfad() / "ORDNER.Z07";
    fs::create_directories(platz / "inhalt");
    ui.dateien = {QString::fromStdString(platz.string())};
    const std::size_t vorher = ui.meldungen().size();
    EXPECT_FALSE(PrivatbankSpeichern(ed, p.komponenten, p.umgebung, bank, ui).ok);
    // Exactly one message is added by this failed save.
    EXPECT_EQ(ui.meldungen().size(), vorher + 1);
    EXPECT_TRUE(fs::is_directory(platz / "inhalt"));
    if (!root) {
        EXPECT_FALSE(e.ok);
        // For users other than root each of the three failed saves added one message.
        EXPECT_EQ(ui.meldungen().size(), 3u);
    }
}

}  // namespace
}  // namespace vestral::editor
