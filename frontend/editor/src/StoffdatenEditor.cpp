/*
 * Drives the substance-data editor, whose numbered boxes hold texts in a_.pp. Each box feeds a
 * record field of the substance (RecordFelder) or a field of a parameter set grouped into runs
 * (LaufVon, LaufFelder). Laden fills the boxes through TextSetzen, whose change handling
 * BoxAenderung marks text that cannot be stored (Markieren, BereichMarkieren) and re-reads the
 * box's whole run into the editor copy e_.EditSaetze. Wert checks each text against number syntax,
 * the field's type and the bank limits at its BankPlatz. AenderungenUebernehmen refuses while any
 * box is marked, normalises empty and zero texts, writes the record and, with a bank, copies the
 * edited sets into the project substance and recomputes its flags.
 */
#include "editor/StoffdatenEditor.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <limits>
#include <vector>

#include "common/number_text.hpp"
#include "common/value_limits.hpp"
#include "shell/CpSatzDa.hpp"
#include "thermo/bank_reader.hpp"
#include "databank/DatenVerfuegbarkeit.hpp"
#include "databank/Temperaturfunktionen.hpp"
#include "shell/Dienste.hpp"

namespace vestral::editor {

namespace CpGleichungen = projekt::CpGleichungen;

namespace {

using projekt::Projekt;

// One field that a box feeds: a single, a 16-bit limit or a double.
struct Feld {
    int box = 0;
    // Every builder in this file sets exactly one of f, s and d. Schreiben writes through each
    // pointer that is not null, and Lesen reads the first non-null one in f, s, d order.
    float* f = nullptr;
    std::int16_t* s = nullptr;
    double* d = nullptr;
};

// A run is the group of boxes of one parameter set. August is left out of the load order because
// AugustBerechnen computes its values during Laden.
enum Lauf { AntoineN, AntoineH, Frost, Wagner, August, CpIGPoly, CpIGSinh, CpS, CpL, RhoL, RhoS, HLV, LaufAnzahl };

// Load order of the parameter-set boxes.
constexpr std::array<int, 11> kLadeFolge{AntoineN, AntoineH, Wagner, Frost, CpIGPoly, CpIGSinh, CpS, CpL, RhoL, RhoS, HLV};

// Trigger run of box k, or -1.
int LaufVon(int k) {
    // The range tests do not overlap, so their order does not change the result.
    if (k >= 1 && k <= 5) return AntoineN;
    if (k >= 29 && k <= 33) return AntoineH;
    if (k >= 78 && k <= 88) return Frost;
    if (k >= 66 && k <= 77) return Wagner;
    // Only boxes 34 and 35 trigger the August run. Boxes 7 and 9, which are also in its field
    // list, resolve to record fields in FeldVon because the record is searched first.
    if (k == 34 || k == 35) return August;
    if (k >= 15 && k <= 21) return CpIGPoly;
    if (k >= 22 && k <= 28) return CpIGSinh;
    if (k >= 39 && k <= 45) return CpS;
    if (k >= 98 && k <= 104) return CpL;
    if (k >= 49 && k <= 58) return RhoL;
    if (k >= 59 && k <= 64) return RhoS;
    if (k >= 89 && k <= 97) return HLV;
    // Returned for the record boxes, the text boxes 36..38 and any box not listed.
    return -1;
}

// Seven consecutive boxes from b: C0..C4 as singles, then TLo and THi as 16-bit limits; b = 15
// gives boxes 15..21.
std::vector<Feld> CpFelder(projekt::CpSatz& c, int b) {
    return {{b, &c.C0}, {b + 1, &c.C1}, {b + 2, &c.C2}, {b + 3, &c.C3}, {b + 4, &c.C4},
            {b + 5, nullptr, &c.TLo}, {b + 6, nullptr, &c.THi}};
}

// Five consecutive boxes from b; b = 1 gives 1..5 and b = 29 gives 29..33.
std::vector<Feld> Antoine(projekt::PLV3Satz& s, int b) {
    return {{b, &s.A}, {b + 1, &s.B}, {b + 2, &s.C}, {b + 3, nullptr, &s.TLo}, {b + 4, nullptr, &s.THi}};
}

// The fields of run `lauf` in one parameter set (an editor copy or the calculation sets).
std::vector<Feld> LaufFelder(projekt::Parametersaetze& q, int lauf) {
    // The Feld pointers point into q, so a list must not be used after the container holding q is
    // reassigned, as Laden does with e_.EditSaetze.
    switch (lauf) {
    case AntoineN: return Antoine(q.PLVSatzAntoineN, 1);
    case AntoineH: return Antoine(q.PLVSatzAntoineH, 29);
    case Frost: {
        auto& s = q.PLVSatzFrost;
        return {{78, &s.A}, {79, &s.B}, {80, &s.C}, {81, &s.D}, {82, &s.E}, {83, &s.F},
                {84, &s.G}, {85, &s.H}, {86, &s.I}, {87, nullptr, &s.TLo}, {88, nullptr, &s.THi}};
    }
    case Wagner: {
        auto& s = q.PLVSatzWagner;
        return {{66, &s.W1}, {67, &s.W2}, {68, &s.W3}, {69, &s.W4}, {70, &s.W5}, {71, &s.W6},
                {72, &s.W7}, {73, &s.W8}, {74, &s.W9}, {75, &s.W10}, {76, nullptr, &s.TLo},
                {77, nullptr, &s.THi}};
    }
    case August: {
        auto& s = q.PLVSatzAugust;
        return {{34, &s.A}, {35, &s.B}, {7, &s.TLo}, {9, &s.THi}};
    }
    case CpIGPoly: return CpFelder(q.CpSatzIGPoly, 15);
    case CpIGSinh: return CpFelder(q.CpSatzIGSinh, 22);
    case CpS: return CpFelder(q.CpSatzS, 39);
    case CpL: return CpFelder(q.CpSatzL, 98);
    case RhoL: {
        auto& s = q.RhoLSatz;
        std::vector<Feld> f;
        // K is used from index 1: K[1]..K[7] feed boxes 49..55, then box 56 holds Tcr.
        for (int j = 1; j <= 7; ++j) f.push_back({48 + j, &s.K[static_cast<std::size_t>(j)]});
        f.push_back({56, &s.Tcr});
        f.push_back({57, nullptr, &s.TLo});
        f.push_back({58, nullptr, &s.THi});
        return f;
    }
    case RhoS: {
        auto& s = q.RhoSSatz;
        std::vector<Feld> f;
        // K[1]..K[4] feed boxes 59..62.
        for (int j = 1; j <= 4; ++j) f.push_back({58 + j, &s.K[static_cast<std::size_t>(j)]});
        f.push_back({63, nullptr, &s.TLo});
        f.push_back({64, nullptr, &s.THi});
        return f;
    }
    case HLV: {
        auto& s = q.HLVSatz;
        std::vector<Feld> f;
        // K[1]..K[6] feed boxes 89..94. Unlike the other sets, the HLV limits in boxes 96 and 97
        // are filled as single fields, not 16-bit ones.
        for (int j = 1; j <= 6; ++j) f.push_back({88 + j, &s.K[static_cast<std::size_t>(j)]});
        f.push_back({95, &s.K7});
        f.push_back({96, &s.TLo});
        f.push_back({97, &s.THi});
        return f;
    }
    // An unknown run, LaufAnzahl included, has no fields.
    default: return {};
    }
}

// Boxes that go straight into the record, in the order of the apply.
std::vector<Feld> RecordFelder(projekt::Komponenten& komponenten, int i) {
    // Box 0 feeds KritWert3, and box 14 is the only double field, taken from the substance entry
    // itself rather than its Komponente.
    auto& k = komponenten.Stoffe.mitVorschau(i).Komponente;
    return {{6, &k.Molmasse},         {7, &k.Tsiede},        {8, &k.Tschmelz},
            {9, &k.Tkrit},            {10, &k.pkrit},        {0, &k.KritWert3},
            {11, &k.Omega},           {12, &k.BildungHIG},   {13, &k.BildungGIG},
            {46, &k.BildungHReal},    {47, &k.BildungGReal}, {48, &k.EntropieReal},
            {65, &k.EntropieIG},      {105, &k.ElementEntropieSumme},
            {106, &k.ElementExergieSumme1},
            {14, nullptr, nullptr, &komponenten.Stoffe.mitVorschau(i).WilsonVolumen}};
}

// Page-0 load order.
constexpr std::array<int, 16> kSeite0Folge{6, 7, 8, 9, 10, 0, 11, 12, 13, 14, 46, 47, 48, 65, 105, 106};

// Boxes 36, 37 and 38 carry the name, the formula and the registry number; they are never read as
// numbers.
bool IstTextBox(int k) { return k >= 36 && k <= 38; }

// Only spaces are trimmed. A text of spaces gives an empty string, and "  <> " gives "<>".
std::string Getrimmt(const std::string& s) {
    const auto a = s.find_first_not_of(' ');
    if (a == std::string::npos) return {};
    return s.substr(a, s.find_last_not_of(' ') - a + 1);
}

// A box text by the editor's rule: "<>" and a text of blanks are no value (0, fault empty);
// any other text, blanks anywhere aside, is one number or none.
NumberTextCheck BoxZahl(const std::string& text) {
    if (Getrimmt(text) == "<>") return {0.0, NumberTextFault::empty};
    return checkEditorNumber(text);
}

// The number of a box, 0 for no value and for a text that is no number (which is marked).
double BoxWert(const std::string& text) { return BoxZahl(text).value; }

// REC place of the bank record that box k's value goes to (the bank writer's layout), 0 for a
// box whose value no bank holds (the AUGUST constants, the texts).
int BankPlatz(int k) {
    if (k >= 1 && k <= 5) return k + 36;     // ANTOINE low pressure: 37..41
    if (k >= 29 && k <= 33) return k + 14;   // ANTOINE high pressure: 43..47
    if (k >= 78 && k <= 88) return k - 53;   // FROST-KALKWARF: 25..35
    if (k >= 66 && k <= 77) return k - 17;   // WAGNER: 49..60
    if (k >= 15 && k <= 21) return k + 47;   // ideal-gas cp polynomial: 62..68
    if (k >= 22 && k <= 28) return k + 48;   // ideal-gas cp sinh/cosh: 70..76
    if (k >= 98 && k <= 104) return k - 20;  // liquid cp: 78..84
    if (k >= 39 && k <= 45) return k + 72;   // solid cp: 111..117
    if (k >= 49 && k <= 58) return k - 35;   // liquid density: 14..23
    if (k >= 59 && k <= 64) return k + 60;   // solid density: 119..124
    if (k >= 89 && k <= 97) return k + 8;    // enthalpy of vaporisation: 97..105
    // Boxes outside the ranges are looked up singly. For example, box 6 (molar mass) maps to place
    // 1, which Wert treats specially in a project without bank, and boxes 34..38 find no entry and
    // get 0.
    static const std::pair<int, int> einzeln[] = {{0, 9},   {6, 1},   {7, 11},  {8, 94},   {9, 7},    {10, 8},
                                                  {11, 10}, {12, 86}, {13, 88}, {14, 2},   {46, 85},  {47, 87},
                                                  {48, 89}, {65, 90}, {105, 132}, {106, 133}};
    for (const auto& [box, platz] : einzeln)
        if (box == k) return platz;
    return 0;
}

// A value read from box k for field f, or why the field, or the bank it is written to, cannot
// hold the text: a text that is no number, a number beyond a double, beyond the field (a
// 16-bit limit, a single of 0 or a magnitude from 1.175494E-38 to 3.402823E+38), or beyond what
// the bank readers take at its place (thermo::bankPlaceHolds). A project without bank may leave
// the molar mass at 0 (none given), to be given before a run.
struct Gelesen {
    double wert = 0;
    std::string grund;  // empty when the value fits
};
// Checks run in a fixed order: the syntax fault first, then the field type, then the bank limits.
// An empty or "<>" text passes the syntax check with value 0 and still faces the later checks.
Gelesen Wert(const std::string& text, const Feld& f, int k, bool ohneBank) {
    const NumberTextCheck z = BoxZahl(text);
    switch (z.fault) {
    case NumberTextFault::none:
    case NumberTextFault::empty: break;
    case NumberTextFault::notANumber: return {0, "ist keine Zahl"};
    case NumberTextFault::overflow:
    case NumberTextFault::underflow: return {0, "liegt außerhalb des Zahlenbereichs"};
    }
    const char* const ausserhalb = "kann nicht gespeichert werden (außerhalb des zulässigen Bereichs)";
    double v = z.value;
    if (f.s) {
        // For a 16-bit field the value is replaced by its rounded integer, so later checks and the
        // caller see that integer.
        const auto ganz = toInt16HalfEven(v);
        if (!ganz) return {0, ausserhalb};
        v = *ganz;
    } else if (!fitsSingle(v)) {
        return {0, ausserhalb};
    }
    const int platz = BankPlatz(k);
    // Only a zero molar mass in a project without bank skips the bank check.
    const bool offen = ohneBank && platz == 1 && v == 0;
    // A box with a bank place is checked by bankPlaceHolds on the value as a single; a box with
    // place 0 only has to be meaningful().
    if (!offen && !(platz > 0 ? thermo::bankPlaceHolds(platz, static_cast<float>(v)) : meaningful(v)))
        return {0, "kann nicht gespeichert werden (außerhalb dessen, was eine Stoffdatenbank aufnimmt)"};
    return {v, {}};
}

// Writes through every pointer that is set. The 16-bit cast is exact because Wert already made the
// value an integer in range.
void Schreiben(const Feld& f, double v) {
    if (f.f) *f.f = static_cast<float>(v);
    if (f.s) *f.s = static_cast<std::int16_t>(v);
    if (f.d) *f.d = v;
}

double Lesen(const Feld& f) {
    if (f.f) return *f.f;
    if (f.s) return *f.s;
    // A double field is passed through float, so a loaded Wilson volume shows at single precision.
    return f.d ? static_cast<float>(*f.d) : 0.0;
}

// Values within 1e-6 of zero count as absent.
bool Vorhanden(float x) { return std::fabs(x) > 1e-6f; }

// The field box k feeds: a record field, or a field of the set whose trigger run holds k.
std::optional<Feld> FeldVon(Projekt& p, stand::Editorstand& e, int stoff, int k) {
    // Because the record is searched first, a box found both here and in a run (7, 9) always
    // resolves to the record field.
    for (const Feld& f : RecordFelder(p.komponenten, stoff))
        if (f.box == k) return f;
    const int lauf = LaufVon(k);
    if (lauf < 0) return std::nullopt;
    // e_.EditSaetze is indexed by substance, so it must have been sized by Laden to hold this
    // index.
    for (const Feld& f : LaufFelder(e.EditSaetze[static_cast<std::size_t>(stoff)], lauf))
        if (f.box == k) return f;
    return std::nullopt;
}

// Indexed by the substance's Zustand 0..6; Laden clears the phase text for any other value.
const char* const kPhasen[] = {" <>", " V", "(V)", " L", "(L)", " S", "(S)"};

}  // namespace

// Returns the box to move to, or -1 to stay, and may clear taste to swallow the key. Keys 3 and 22
// pass through unchanged. Text boxes take every key, while numeric boxes let ZahlTasteFiltern
// reject one by setting taste to 0. Key 13 is consumed and moves on: box 12 goes to 13, while box
// 106 and box 0 go to 1.
int BoxTaste(int k, int& taste) {
    if (taste == 3 || taste == 22) return -1;
    // names, formulas and registry numbers take every key as typed ("1,2-Dichlorethan")
    if (IstTextBox(k)) {
        if (taste != 13) return -1;
    } else if (!ZahlTasteFiltern(taste)) {
        taste = 0;
        return -1;
    }
    if (taste != 13) return -1;
    taste = 0;
    return k >= 106 || k == 0 ? 1 : k + 1;
}

std::string BoxBeschriftung(int k) {
    // Built once on first call. Each lauf call fills consecutive entries from its first index, so
    // lauf(1, ...) sets boxes 1..5.
    static const std::array<const char*, kBoxAnzahl> texte = [] {
        std::array<const char*, kBoxAnzahl> t{};
        const auto lauf = [&](int erster, std::initializer_list<const char*> namen) {
            for (const char* n : namen) t[static_cast<std::size_t>(erster++)] = n;
        };
        lauf(0, {"rho(crit) /(kg/m^3)"});
        lauf(1, {"A", "B", "C", "T(Lo)/K", "T(Hi)/K"});
        lauf(6, {"Molmasse /kg/kmol", "Normalsiede-T /K", "Schmelz-T/K", "T(crit) /K", "p(crit) /kPa", "omega",
                 "Standard-Bildungsenthalpie für Idealgaszustand delta(F)h /(kJ/kmol)",
                 "Freie-Standard-Bildungsenthalpie für Idealgaszustand delta(F)g/(kJ/kmol)",
                 "WILSON-Volumenparameter  v/ (cm^3/mol)"});
        lauf(15, {"C0", "C1", "C2", "C3", "C4", "T(Lo)/K", "T(Hi)/K"});
        lauf(22, {"C0", "C1", "Abs(C2)", "C3", "C4", "T(Lo)/K", "T(Hi)/K"});
        lauf(29, {"A", "B", "C", "T(Lo)/K", "T(Hi)/K", "A", "B", "Name", "Formel", "CAS-RN"});
        lauf(39, {"C0", "C1", "C2", "C3", "C4", "T(Lo)/K", "T(Hi)/K"});
        lauf(46, {"Standard-Bildungsenthalpie für 298,15 K; 101,3 kPa delta(F)h/(kJ/kmol)",
                  "Freie Standard-Bildungsenthalpie für 298,15 K; 101,3 kPa delta(F)g/(kJ/kmol)",
                  "konventionelle Entropie für 298,15 K;   101,3 kPa s/(kJ/kmol/K)"});
        lauf(49, {"A", "B", "C", "D", "E", "F", "G", "T(crit)_rhoL", "T(Lo)/K", "T(Hi)/K"});
        lauf(59, {"A", "B", "C", "D", "T(Lo)/K", "T(Hi)/K",
                  "konventionelle Entropie für Idealgaszustand  s/(kJ/kmol/K)"});
        lauf(66, {"A1(1)", "A2(3/2)", "A3(n3)", "Exp n3", "A4(n4)", "Exp n4", "A5(n5)", "Exp n5", "Tcrit/K",
                  "pcrit/kPa", "T(Lo)/K", "T(Hi)/K"});
        lauf(78, {"A", "B", "C", "D", "E", "F", "G", "H", "I", "T(Lo) /K", "T(Hi) /K"});
        lauf(89, {"A", "alpha", "beta", "C", "D", "E", "T(crit)", "T(Lo)/K", "T(Hi)/K"});
        lauf(98, {"C0", "C1", "C2", "C3", "C4", "T(Lo)/K", "T(Hi)/K"});
        lauf(105, {"stöchiometrische Summe Element-Standard-Entropien    Sum(s)/(kJ/kmol/K)",
                   "stöchiometrische Summe Element-Standard-Exergien"});
        return t;
    }();
    // An index out of range gives an empty label instead of touching the table.
    if (k < 0 || k >= kBoxAnzahl) return {};
    return texte[static_cast<std::size_t>(k)];
}

// The shown value is the trimmed text, so padding from the load does not appear in the message.
std::string UngueltigMeldung(int k, const std::string& text, const std::string& grund) {
    return "Der Wert \"" + Getrimmt(text) + "\" im Feld \"" + BoxBeschriftung(k) + "\" " + grund + ". Bitte korrigieren.";
}

std::string BoxZahlText(double wert) { return printNumber(wert, 7); }

// Unlike the Joback apply, index 0 is accepted here when the preview entry exists; Laden then
// shows the boxes but disables them and hides OK.
std::optional<std::string> StoffdatenEditor::OeffnenVerweigert(const projekt::Komponenten& komponenten, int i) {
    if (i < 0 || i > komponenten.AnzahlStoffe || !komponenten.Stoffe.hatMitVorschau(i))
        return "Stoff Nr. " + std::to_string(i) + " gibt es nicht (Stoffe 1 bis " +
               std::to_string(komponenten.AnzahlStoffe) + ").";
    return std::nullopt;
}

void StoffdatenEditor::TextSetzen(int k, const std::string& text) {
    // Setting the same text again returns early, so it neither raises geaendert_ nor re-marks or
    // re-reads the run.
    if (k < 0 || k >= kBoxAnzahl || a_.pp[static_cast<std::size_t>(k)] == text) return;
    a_.pp[static_cast<std::size_t>(k)] = text;
    BoxAenderung(k);
}

void StoffdatenEditor::Markieren(int k) {
    // k is range-checked by TextSetzen, or comes from BereichMarkieren's pair. Clearing first lets
    // a corrected text drop its old message.
    std::string& meldung = a_.ungueltig[static_cast<std::size_t>(k)];
    meldung.clear();
    // a registry number is held with its twelve characters, no more
    if (const std::string cas = Getrimmt(a_.pp[38]); k == 38 && Getrimmt(projekt::FesterText(cas, projekt::kCasLaenge)) != cas)
        meldung = UngueltigMeldung(k, a_.pp[38], "hat mehr als " + std::to_string(projekt::kCasLaenge) + " Zeichen");
    // The text boxes have no Feld, so for them only the registry-number check above applies.
    const auto f = FeldVon(p_, e_, stoff_, k);
    if (!f) return;
    const std::string& text = a_.pp[static_cast<std::size_t>(k)];
    if (const Gelesen g = Wert(text, *f, k, p_.status.OhneDatenbank); !g.grund.empty())
        meldung = UngueltigMeldung(k, text, g.grund);
}

void StoffdatenEditor::BereichMarkieren(int k) {
    // the lower limit of a heat-capacity range and the upper in the next box
    const auto oben = [](int b) { return thermo::bankRangeUpper(BankPlatz(b)).has_value(); };
    // unten is the box whose place has an upper partner, so editing either box of such a pair
    // re-checks both. Boxes outside a pair return at once.
    const int unten = oben(k) ? k : oben(k - 1) ? k - 1 : -1;
    if (unten < 0) return;
    // Both boxes are re-marked so a reversed-range message left on the partner clears once the
    // pair is fixed.
    Markieren(unten);
    Markieren(unten + 1);
    const auto fu = FeldVon(p_, e_, stoff_, unten), fo = FeldVon(p_, e_, stoff_, unten + 1);
    if (!fu || !fo) return;
    const Gelesen lo = Wert(a_.pp[static_cast<std::size_t>(unten)], *fu, unten, p_.status.OhneDatenbank);
    const Gelesen hi = Wert(a_.pp[static_cast<std::size_t>(unten + 1)], *fo, unten + 1, p_.status.OhneDatenbank);
    // The order of the two limits is compared only when both texts fit their fields.
    if (!lo.grund.empty() || !hi.grund.empty()) return;
    if (!thermo::bankRangeReversed(static_cast<float>(lo.wert), static_cast<float>(hi.wert))) return;
    const std::string grund = "liegt über der oberen Grenze \"" + BoxBeschriftung(unten + 1) + "\" = \"" +
                              Getrimmt(a_.pp[static_cast<std::size_t>(unten + 1)]) + "\"";
    // Both boxes get the same message, naming the lower box's text, so AenderungenUebernehmen
    // refuses until the pair is put right.
    for (int b : {unten, unten + 1})
        a_.ungueltig[static_cast<std::size_t>(b)] = UngueltigMeldung(unten, a_.pp[static_cast<std::size_t>(unten)], grund);
}

void StoffdatenEditor::BoxAenderung(int k) {
    // This also runs for every TextSetzen during Laden, which is why Laden clears geaendert_ at
    // its end.
    geaendert_ = true;
    // Any change enables the combined Cp option; LaufLesen may disable it again for the two
    // ideal-gas runs.
    a_.optCpv[2].aktiv = true;
    // a box is marked while its text cannot be stored; OK names it
    Markieren(k);
    // Marking comes before the re-read, and LaufLesen writes only fields whose text fits, so a
    // marked box leaves its field unchanged.
    BereichMarkieren(k);
    const int lauf = LaufVon(k);
    if (lauf >= 0) LaufLesen(lauf);
}

// The whole run is read from its boxes into the editor copy, not only the changed box. The
// vapour-pressure runs then refresh the availability flags of the project substance, and the Cp
// runs refresh their options and type labels.
void StoffdatenEditor::LaufLesen(int lauf) {
    const int i = stoff_;
    auto felder = LaufFelder(e_.EditSaetze[static_cast<std::size_t>(i)], lauf);
    switch (lauf) {
    // The option of a Cp run is enabled first; the run's own check below may withdraw it.
    case CpIGPoly: a_.optCpv[0].aktiv = true; break;
    case CpIGSinh: a_.optCpv[1].aktiv = true; break;
    case CpS: a_.optCpLS[0].aktiv = true; break;
    case CpL: a_.optCpLS[1].aktiv = true; break;
    default: break;
    }
    for (const Feld& f : felder) {
        // a value that does not fit keeps the field as it was (its box is marked)
        const Gelesen g = Wert(a_.pp[static_cast<std::size_t>(f.box)], f, f.box, p_.status.OhneDatenbank);
        if (g.grund.empty()) Schreiben(f, g.wert);
    }
    // da belongs to the project substance, not the editor copy, so these flags change while boxes
    // are typed, before any apply.
    auto& da = p_.komponenten.Stoffe.mitVorschau(i).DampfdruckGlDa;
    // True when both limits are nonzero and of the same sign: 250 and 1000 give true, 0 and 1000
    // give false.
    const auto grenzen = [](std::int16_t lo, std::int16_t hi) { return double(lo) * double(hi) > 0; };
    switch (lauf) {
    case AntoineN: {
        const auto& s = e_.EditSaetze[i].PLVSatzAntoineN;
        da[1] = s.A > 0 && grenzen(s.TLo, s.THi);
        break;
    }
    case AntoineH: {
        const auto& s = e_.EditSaetze[i].PLVSatzAntoineH;
        da[2] = s.A > 0 && grenzen(s.TLo, s.THi);
        break;
    }
    case Frost: {
        const auto& s = e_.EditSaetze[i].PLVSatzFrost;
        da[4] = s.A > 0 && grenzen(s.TLo, s.THi);
        break;
    }
    case Wagner: {
        const auto& s = e_.EditSaetze[i].PLVSatzWagner;
        da[5] = s.W1 != 0 && grenzen(s.TLo, s.THi);
        break;
    }
    case August: {
        const auto& s = e_.EditSaetze[i].PLVSatzAugust;
        // The August set is judged by its constants alone, without limits.
        da[6] = s.A > 0 && s.B != 0;
        break;
    }
    case CpIGPoly: {
        const auto& c = e_.EditSaetze[i].CpSatzIGPoly;
        a_.Label8.clear();
        // A missing limit disables the polynomial and combined options and selects the sinh option
        // (index 1).
        if (c.TLo <= 0 || c.THi <= 0) {
            a_.optCpv[0].aktiv = a_.optCpv[2].aktiv = false;
            OptCpvWaehlen(1);
        } else if (c.C0 == 0) {
            a_.Label8 = "Polynomfunktion Typ 2B";
        } else if (std::fabs(c.C4) < 1) {
            a_.Label8 = "Polynomfunktion Typ 1";
        } else if (std::fabs(c.C4) > 1) {
            a_.Label8 = "Polynomfunktion Typ 2";
        }
        break;
    }
    case CpIGSinh: {
        const auto& c = e_.EditSaetze[i].CpSatzIGSinh;
        // Both C0 and C1 must be at least 1e-6 in magnitude and both limits at least 1; otherwise
        // the polynomial option is selected.
        if (!(std::fabs(c.C0) >= 1e-6f && std::fabs(c.C1) >= 1e-6f && c.TLo >= 1 && c.THi >= 1)) {
            a_.optCpv[1].aktiv = a_.optCpv[2].aktiv = false;
            OptCpvWaehlen(0);
        }
        break;
    }
    case CpS:
    case CpL: {
        const bool fest = lauf == CpS;
        const auto& c = fest ? e_.EditSaetze[i].CpSatzS : e_.EditSaetze[i].CpSatzL;
        std::string& titel = fest ? a_.Label18 : a_.Label51;
        titel.clear();
        if (c.TLo <= 0 || c.THi <= 0) {
            a_.optCpLS[fest ? 0 : 1].aktiv = false;
            // Losing the solid set selects the liquid option and vice versa.
            OptCpLSWaehlen(fest ? 1 : 0);
        } else if (std::fabs(c.C2) >= p_.modelle.CpDipprGrenze) {
            titel = "Funktion Typ DIPPR";
        } else if (c.C0 == 0) {
        } else if (std::fabs(c.C4) < 10) {
            titel = "Polynomfunktion Typ 1";
        } else if (std::fabs(c.C4) > 10) {
            titel = "Polynomfunktion Typ 2";
        }
        break;
    }
    default: break;
    }
}

void StoffdatenEditor::OptCpvWaehlen(int k) {
    // The options act as radio buttons: exactly one of the three is chosen, and CpGrafikTyp
    // becomes 1..3.
    for (int j = 0; j < 3; ++j) a_.optCpv[static_cast<std::size_t>(j)].gewaehlt = j == k;
    a_.CpGrafikTyp = k + 1;
}

void StoffdatenEditor::OptCpLSWaehlen(int k) {
    for (int j = 0; j < 2; ++j) a_.optCpLS[static_cast<std::size_t>(j)].gewaehlt = j == k;
    // The liquid/solid pair maps to CpGrafikTyp 4 and 5.
    a_.CpGrafikTyp = k + 4;
}

// Boxes 7, 9 and 10 hold the normal boiling point, the critical temperature and the critical
// pressure. Because the loop runs 10, 9, 7, when several of these texts are bad the message of the
// box tested last, box 7, wins.
void StoffdatenEditor::AugustBerechnen() {
    const int i = stoff_;
    auto& satz = p_.komponenten.Stoffe.mitVorschau(i).PLVSatzAugust;
    a_.AugustHinweis.clear();
    // a box whose text is no number is named, never read as another value
    for (int k : {10, 9, 7})
        if (const auto f = BoxZahl(a_.pp[static_cast<std::size_t>(k)]).fault;
            f != NumberTextFault::none && f != NumberTextFault::empty)
            a_.AugustHinweis = a_.ungueltig[static_cast<std::size_t>(k)];
    // A bad text reads as 0 here, but the note set above keeps the computation from running.
    const float tb = static_cast<float>(BoxWert(a_.pp[7]));
    const float tc = static_cast<float>(BoxWert(a_.pp[9]));
    const float pc = static_cast<float>(BoxWert(a_.pp[10]));
    if (a_.AugustHinweis.empty()) {
        // Checks run in order missing, negative, equal; the first that applies sets the note.
        if (tb == 0 || tc == 0 || pc == 0)
            a_.AugustHinweis = "Siedetemperatur, kritische Temperatur oder kritischer Druck fehlt.";
        else if (tb < 0 || tc < 0 || pc < 0)
            a_.AugustHinweis = "Negative Siedetemperatur, kritische Temperatur oder kritischer Druck.";
        else if (tb == tc)
            a_.AugustHinweis = "Siedetemperatur gleich kritischer Temperatur.";
    }
    projekt::PLVAugustSatz neu;
    // The constants are computed only when no note exists, and a failed computation resets the set
    // to its default.
    if (a_.AugustHinweis.empty() && !databank::AugustKonstantenBerechnen(neu, tc, pc, tb)) {
        a_.AugustHinweis = "AUGUST-Konstanten nicht berechenbar.";
        neu = {};
    }
    // Both the project substance and the editor copy receive the same set, so a later apply, which
    // copies the editor copy, keeps it.
    satz = neu;
    e_.EditSaetze[static_cast<std::size_t>(i)].PLVSatzAugust = neu;
    // Through BoxAenderung a changed text re-reads the August run, which also copies boxes 7 and 9
    // into TLo and THi of the editor copy.
    TextSetzen(34, BoxZahlText(satz.A));
    TextSetzen(35, BoxZahlText(satz.B));
    // The limits appear only in labels, not in boxes.
    a_.lblTLo = BoxZahlText(satz.TLo);
    a_.lblTHi = BoxZahlText(satz.THi);
}

void StoffdatenEditor::Laden() {
    // The whole display is reset before any box is filled, so nothing from a previous substance
    // survives.
    a_ = EditorAnzeige{};
    for (int k = 0; k < kBoxAnzahl; ++k) {
        // These ranges start as " 0" and the rest as "0"; the texts are written straight into
        // a_.pp, bypassing marking and change handling.
        const bool blank = (k >= 15 && k <= 28) || (k >= 39 && k <= 45) || (k >= 49 && k <= 64) ||
                           (k >= 98 && k <= 105);
        a_.pp[static_cast<std::size_t>(k)] = IstTextBox(k) ? "" : blank ? " 0" : "0";
    }
    stoff_ = e_.EditStoffIndex;
    a_.Seite = e_.EditSeite;
    // A refused index keeps these default texts and sets nothing else.
    if (OeffnenVerweigert(p_.komponenten, stoff_)) return;
    // empty copies for the preview and every substance when the bank does not fill them below
    const auto zahl = static_cast<std::size_t>(p_.komponenten.Stoffe.size()) + 1;
    // The copies are replaced only when the count differs, which discards pending edits of every
    // substance.
    if (e_.EditSaetze.size() != zahl) e_.EditSaetze.assign(zahl, {});
    const int i = stoff_;
    const auto& kp = p_.komponenten.Stoffe.mitVorschau(i).Komponente;

    // The DIPPR threshold is 500 for one registry number and 100 for all others, and the Cp labels
    // below quote it.
    p_.modelle.CpDipprGrenze = Getrimmt(kp.CAS) == "7440-59-7" ? 500.0f : 100.0f;
    const std::string g = plainNumberText(p_.modelle.CpDipprGrenze, 7);
    a_.Label43 = "Polynom Typ 1 (|C2|<" + g + " und |C4|<10): cp = C0 +C1*T +C2*T^2 +C3*T^3 +C4*T^4";
    a_.Label40 = "Polynom Typ 2 (|C2|<" + g + " und |C4|>10): cp = C0 +C1*T +C2*T^2 +C3*T^3 +C4*T^(-2)";
    a_.Label53 = "Typ DIPPR (|C2|>" + g + ": cp = C0+C1*((C2/T)/sinh(C2/T))^2+C3*((C4/T)/cosh(C4/T))^2";

    if (BankProjekt()) {
        // the path as it is: in capitals it may name no file
        a_.Status = "Aktive Datenbank: " + p_.bankliste.aktiveBankDatei();
        // The editor copies are overwritten by the project's sets on every load with a bank.
        e_.EditSaetze = p_.komponenten.Stoffe.parametersaetze();
        TextSetzen(36, Getrimmt(kp.Name));
        TextSetzen(37, Getrimmt(kp.Formel));
        TextSetzen(38, Getrimmt(kp.CAS));
        const auto rec = RecordFelder(p_.komponenten, i);
        // Record boxes are filled in kSeite0Folge order; each write runs the change handling,
        // which marks any value that does not fit.
        for (int k : kSeite0Folge)
            for (const Feld& f : rec)
                if (f.box == k) TextSetzen(k, BoxZahlText(Lesen(f)));
        for (int lauf : kLadeFolge) {
            // Read the whole run first: the change handling re-reads the set box by box.
            std::vector<std::pair<int, double>> werte;
            // Values come from the project substance, not from the editor copy.
            for (const Feld& f : LaufFelder(p_.komponenten.Stoffe.mitVorschau(i), lauf)) werte.emplace_back(f.box, Lesen(f));
            for (const auto& [k, v] : werte) TextSetzen(k, BoxZahlText(v));
        }
        // This runs after boxes 7, 9 and 10 are loaded, because it reads them.
        AugustBerechnen();
        if (kp.Zustand >= 0 && kp.Zustand <= 6) a_.txtPhase = kPhasen[kp.Zustand];
        else a_.txtPhase.clear();
        for (int k = 0; k < kBoxAnzahl; ++k) {
            // the texts the load wrote, and the registry number, which keeps a text whose
            // leading number is not 0
            const double v = scanEditorNumber(a_.pp[static_cast<std::size_t>(k)]).value;
            // For example, a box showing "0" becomes "<>" and a box holding kLeererWert becomes "
            // 0".
            if (v == 0 && k != 36 && k != 37) TextSetzen(k, "<>");
            else if (static_cast<float>(v) == projekt::kLeererWert) TextSetzen(k, " 0");
        }
        // The code is clamped to 0..6 before indexing the names, so an odd code still shows a
        // name, while the equation text below stays empty for it.
        a_.lblEVP = p_.namen.DampfdruckGlName[static_cast<std::size_t>(std::clamp<int>(p_.komponenten.Stoffe.mitVorschau(i).DampfdruckGl, 0, 6))];
        static const char* const gl[] = {"", "lg(p/kPa) = A - B/(C + t/°C)", "lg(p/kPa) = A - B/(C + t/°C)", "",
                                         "lg(p/kPa) = A + B/(C + t/°C) + D lg(T) + E p/T^(2 + F) + G*T + H*T^I",
                                         "ln(p/pcr) = [sum(i) Ai(ni) (1 - Tred)^ni]/Tred", "ln(p/kPa) = A + B/T"};
        const int code = p_.komponenten.Stoffe.mitVorschau(i).DampfdruckGl;
        a_.lblGleichung = code >= 0 && code <= 6 ? gl[code] : "";
    } else {
        // a molar mass not given yet is empty, as the apply leaves it
        TextSetzen(6, kp.Molmasse == 0 ? "<>" : BoxZahlText(kp.Molmasse));
        TextSetzen(36, Getrimmt(kp.Name));
        TextSetzen(37, Getrimmt(kp.Formel));
        TextSetzen(38, kp.CAS);
        const double mv = p_.komponenten.Stoffe.mitVorschau(i).MolvolumenL;
        // The density is Molmasse / MolvolumenL; for example, 18 and 0.018 give 1000. It goes to
        // box 59 for a solid and to box 49 otherwise, and the other box is left empty or "<>".
        if (mv > 1e-6) {
            const std::string rho = BoxZahlText(static_cast<float>(kp.Molmasse / mv));
            const bool fest = p_.komponenten.Stoffe.mitVorschau(i).ReinphaseS;
            TextSetzen(49, fest ? "" : rho);
            TextSetzen(59, fest ? rho : "<>");
        } else {
            TextSetzen(49, " <>");
            TextSetzen(59, " <>");
        }
    }
    for (int k = 0; k < kBoxAnzahl; ++k) {
        // Without a bank only boxes 6, 36..38, 49 and 59 are enabled; with a bank all are. Index 0
        // disables every box.
        const bool frei = !p_.status.OhneDatenbank || k == 6 || k == 36 || k == 37 || k == 38 || k == 49 || k == 59;
        a_.aktiv[static_cast<std::size_t>(k)] = i > 0 && frei;
    }
    a_.OkSichtbar = i > 0;
    a_.AugustAktiv = BankProjekt();
    const auto idx = static_cast<std::size_t>(i);
    a_.optCpv[0].aktiv = p_.komponenten.Stoffe.mitVorschau(idx).HatCpIGPoly;
    a_.optCpv[1].aktiv = p_.komponenten.Stoffe.mitVorschau(idx).HatCpIGSinh;
    a_.optCpv[2].aktiv = p_.komponenten.Stoffe.mitVorschau(idx).HatCpIGPoly && p_.komponenten.Stoffe.mitVorschau(idx).HatCpIGSinh;
    for (auto& o : a_.optCpv) o.gewaehlt = false;
    // When CpGl matches neither equation, no ideal-gas option is chosen.
    if (p_.komponenten.Stoffe.mitVorschau(i).CpGl == CpGleichungen::IdealgasPolynom) OptCpvWaehlen(0);
    if (p_.komponenten.Stoffe.mitVorschau(i).CpGl == CpGleichungen::IdealgasSinh) OptCpvWaehlen(1);
    a_.optCpLS[0].aktiv = p_.komponenten.Stoffe.mitVorschau(idx).HatCpS;
    a_.optCpLS[1].aktiv = p_.komponenten.Stoffe.mitVorschau(idx).HatCpL;
    if (p_.komponenten.Stoffe.mitVorschau(idx).HatCpL) OptCpLSWaehlen(1);
    // The solid set is chosen last, so it wins when both the liquid and the solid set exist.
    if (p_.komponenten.Stoffe.mitVorschau(idx).HatCpS) OptCpLSWaehlen(0);
    a_.PolynomMarke = p_.komponenten.Stoffe.mitVorschau(i).CpGl == CpGleichungen::IdealgasPolynom;
    // Cleared last because every TextSetzen during the load raised it.
    geaendert_ = false;
}

// Returns {false, -1} for a missing substance or one other than e_.EditStoffIndex, {false, k} for
// the first marked box, and an empty result when everything has been written.
UebernahmeErgebnis StoffdatenEditor::AenderungenUebernehmen() {
    const int e = stoff_;
    if (OeffnenVerweigert(p_.komponenten, e) || e != e_.EditStoffIndex) return {false, -1};
    for (int k = 0; k < kBoxAnzahl; ++k)
        if (!a_.ungueltig[static_cast<std::size_t>(k)].empty()) return {false, k};
    const auto idx = static_cast<std::size_t>(e);
    // A box takes part when the project has a bank, when it is enabled, or when the preview
    // substance 0 is shown.
    const auto frei = [&](int k) { return !p_.status.OhneDatenbank || a_.aktiv[static_cast<std::size_t>(k)] || e == 0; };

    // 1. Empty boxes read "<>", zeros the sentinel. The boxes kept out of this pass still turn
    // the " 0" the load showed for a sentinel back into it.
    for (int k = 0; k <= 106; ++k) {
        // For example, box 15 showing "0" becomes "1E-37", box 6 showing "0" becomes "<>", and an
        // empty box becomes "<>". Each TextSetzen here re-reads its run, so the editor copies
        // match these texts before step 3.
        if (!frei(k)) continue;
        const std::string& t = a_.pp[static_cast<std::size_t>(k)];
        // Boxes 0 and 106 take only the " 0" rewrite; boxes 49 and 59 also go through the
        // empty-text rule below.
        const bool ausgenommen = k == 0 || k == 49 || k == 59 || k == 106;
        if (ausgenommen) {
            if (t == " 0" && BankProjekt()) TextSetzen(k, "1E-37");
            if (k == 0 || k == 106) continue;
        }
        // a molar mass of 0 is none given (a project without bank may leave it open): no stored zero
        if (t.empty()) TextSetzen(k, "<>");
        else if (Getrimmt(t) != "<>" && BoxWert(t) == 0 && !IstTextBox(k) && k != 49 && k != 59)
            TextSetzen(k, k == 6 ? "<>" : "1E-37");
    }

    // 2. The record.
    auto& kp = p_.komponenten.Stoffe.mitVorschau(idx).Komponente;
    // The texts are cut or padded by FesterText to their fixed lengths.
    if (frei(36)) kp.Name = projekt::FesterText(a_.pp[36], projekt::kNameLaenge);
    if (frei(37)) kp.Formel = projekt::FesterText(a_.pp[37], projekt::kFormelLaenge);
    if (frei(38)) kp.CAS = projekt::FesterText(a_.pp[38], projekt::kCasLaenge);
    for (const Feld& f : RecordFelder(p_.komponenten, e))
        if (frei(f.box)) Schreiben(f, Wert(a_.pp[static_cast<std::size_t>(f.box)], f, f.box, p_.status.OhneDatenbank).wert);
    kp.TschmelzZ07 = kp.Tschmelz;
    // Both sums are formed only when both terms are nonzero; for example, BildungGIG -100 and
    // ElementExergieSumme1 300 give 200.
    kp.ExergieIG = kp.BildungGIG != 0 && kp.ElementExergieSumme1 != 0 ? kp.BildungGIG + kp.ElementExergieSumme1 : 0;
    kp.ExergieReal =
        kp.BildungGReal != 0 && kp.ElementExergieSumme1 != 0 ? kp.BildungGReal + kp.ElementExergieSumme1 : 0;

    // 3. Sets and flags of the shown substance only.
    if (p_.status.OhneDatenbank) {
        // Only the box that holds a density is written.
        const auto dichte = [&](int k) { return BoxZahl(a_.pp[static_cast<std::size_t>(k)]).fault == NumberTextFault::none; };
        // Only K[1] is copied, and only when the box parses without any fault, so a "<>" box
        // leaves the stored density as it was.
        if (frei(49) && dichte(49)) p_.komponenten.Stoffe.mitVorschau(idx).RhoLSatz.K[1] = e_.EditSaetze[idx].RhoLSatz.K[1];
        if (frei(59) && dichte(59)) p_.komponenten.Stoffe.mitVorschau(idx).RhoSSatz.K[1] = e_.EditSaetze[idx].RhoSSatz.K[1];
    } else {
        auto& da = p_.komponenten.Stoffe.mitVorschau(idx).DampfdruckGlDa;
        auto& code = p_.komponenten.Stoffe.mitVorschau(e).DampfdruckGl;
        // A code is set only while none is chosen (0), so the first available equation in the
        // order 6, 1, 2, 5, 4 wins. For example, if both 6 and 1 are available, 6 is chosen.
        const auto waehlen = [&](int c) {
            if (da[static_cast<std::size_t>(c)] && code == 0) code = static_cast<std::int16_t>(c);
        };
        p_.komponenten.Stoffe.mitVorschau(idx).PLVSatzAugust = e_.EditSaetze[idx].PLVSatzAugust;
        // August availability comes from the record's boiling point and critical data, not from
        // the set.
        da[6] = kp.Tsiede > 1e-6f && kp.Tkrit > 1e-6f && kp.pkrit > 1e-6f;
        waehlen(6);
        p_.komponenten.Stoffe.mitVorschau(idx).PLVSatzAntoineN = e_.EditSaetze[idx].PLVSatzAntoineN;
        da[1] = p_.komponenten.Stoffe.mitVorschau(idx).PLVSatzAntoineN.A > 1e-6f && p_.komponenten.Stoffe.mitVorschau(idx).PLVSatzAntoineN.TLo > 0;
        waehlen(1);
        p_.komponenten.Stoffe.mitVorschau(idx).PLVSatzAntoineH = e_.EditSaetze[idx].PLVSatzAntoineH;
        da[2] = p_.komponenten.Stoffe.mitVorschau(idx).PLVSatzAntoineH.A > 1e-6f && p_.komponenten.Stoffe.mitVorschau(idx).PLVSatzAntoineH.TLo > 0;
        waehlen(2);
        p_.komponenten.Stoffe.mitVorschau(idx).PLVSatzWagner = e_.EditSaetze[idx].PLVSatzWagner;
        da[5] = Vorhanden(p_.komponenten.Stoffe.mitVorschau(idx).PLVSatzWagner.W1) && p_.komponenten.Stoffe.mitVorschau(idx).PLVSatzWagner.TLo > 0;
        waehlen(5);
        p_.komponenten.Stoffe.mitVorschau(idx).PLVSatzFrost = e_.EditSaetze[idx].PLVSatzFrost;
        da[4] = p_.komponenten.Stoffe.mitVorschau(idx).PLVSatzFrost.A > 1e-6f && p_.komponenten.Stoffe.mitVorschau(idx).PLVSatzFrost.TLo > 0;
        waehlen(4);
        using shell::CpSatzDa;
        p_.komponenten.Stoffe.mitVorschau(idx).CpSatzIGPoly = e_.EditSaetze[idx].CpSatzIGPoly;
        p_.komponenten.Stoffe.mitVorschau(idx).HatCpIGPoly = CpSatzDa(p_.komponenten.Stoffe.mitVorschau(idx).CpSatzIGPoly);
        p_.komponenten.Stoffe.mitVorschau(idx).CpSatzIGSinh = e_.EditSaetze[idx].CpSatzIGSinh;
        // The sinh set is checked by CpSatzDa with its second argument set.
        p_.komponenten.Stoffe.mitVorschau(idx).HatCpIGSinh = CpSatzDa(p_.komponenten.Stoffe.mitVorschau(idx).CpSatzIGSinh, true);
        p_.komponenten.Stoffe.mitVorschau(idx).CpSatzS = e_.EditSaetze[idx].CpSatzS;
        p_.komponenten.Stoffe.mitVorschau(idx).HatCpS = CpSatzDa(p_.komponenten.Stoffe.mitVorschau(idx).CpSatzS);
        p_.komponenten.Stoffe.mitVorschau(idx).CpSatzL = e_.EditSaetze[idx].CpSatzL;
        p_.komponenten.Stoffe.mitVorschau(idx).HatCpL = CpSatzDa(p_.komponenten.Stoffe.mitVorschau(idx).CpSatzL);
        p_.komponenten.Stoffe.mitVorschau(idx).RhoLSatz = e_.EditSaetze[idx].RhoLSatz;
        p_.komponenten.Stoffe.mitVorschau(idx).RhoSSatz = e_.EditSaetze[idx].RhoSSatz;
        const auto& rs = p_.komponenten.Stoffe.mitVorschau(idx).RhoSSatz;
        // A solid density counts as present with both K[1] and K[3] set, or with any positive
        // lower limit.
        p_.komponenten.Stoffe.mitVorschau(idx).HatRhoS = (rs.K[1] > 1e-6f && rs.K[3] > 1e-6f) || rs.TLo > 0;
        p_.komponenten.Stoffe.mitVorschau(idx).HLVSatz = e_.EditSaetze[idx].HLVSatz;
    }

    // 4. Zeros show as " 0" again.
    for (int k = 0; k <= 106; ++k)
        if (static_cast<float>(BoxWert(a_.pp[static_cast<std::size_t>(k)])) == projekt::kLeererWert &&
            !IstTextBox(k))
            TextSetzen(k, " 0");

    // Availability is recomputed after the record, the sets and the flags are all written, and
    // only then is modellFenster_ passed to shell::FensterEntladen.
    databank::DatenVerfuegbarkeitPruefen(p_.komponenten, p_.modelle, p_.verfuegbar);
    shell::FensterEntladen(modellFenster_);
    return {};
}

UebernahmeErgebnis StoffdatenEditor::FuerPrivatbankUebernehmen() {
    // The apply never clears geaendert_, so across this call the flag can only stay as it was or
    // become true.
    const bool geaendert = geaendert_;
    const UebernahmeErgebnis u = AenderungenUebernehmen();
    geaendert_ = geaendert || geaendert_;
    return u;
}

}  // namespace vestral::editor
