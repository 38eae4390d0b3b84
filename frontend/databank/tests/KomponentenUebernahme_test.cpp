/*
 * Checks how a bank record of a substance is turned into a project's component data. Table-driven
 * cases each edit a base record, may preset the project, run the conversion for substance 1
 * through laufen in the *.Z06 and *.Z07 layouts, then check the target fields and how many
 * messages the melder gathered in one shared vector. The fixture tests read bank files from disk
 * and run KomponentenUebernehmen over several substances. They cover an entry beyond the bank, the
 * shipped example bank, and the data-availability check and project-bank writing that follow a
 * load.
 */
#include "databank/KomponentenUebernahme.hpp"

#include "databank/DatenVerfuegbarkeit.hpp"
#include "databank/DatenbankSchreiben.hpp"
#include "databank/Temperaturfunktionen.hpp"

#include "BankFixture.hpp"
#include "shell/Routinen.hpp"
#include "test_paths.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>

namespace vestral::databank {
namespace {

using test::neuesProjekt;

// Shared by every test here: the melder appends to it, so each caller clears it right before a
// conversion and counts or reads the messages afterwards.
std::vector<Meldung> uebernahmeMeldungen;
// Passed to every conversion call; it only records, so a conversion's messages never stop a test.
const Melder melder = [](const Meldung& m) { uebernahmeMeldungen.push_back(m); };

float vierStellen(double x) { return static_cast<float>(std::floor(x * 10000.0 + 0.5) / 10000.0); }

// Base record every case starts from: an empty *.Z07 record plus formula, name, CAS number and
// bank number 27, which the text-field and layout cases expect back unchanged.
StoffSatzZ07 grundSatz() {
    StoffSatzZ07 s = LeererZ07Satz();
    s.FORMEL = Feld("C2H6O", 16);
    // The name field is refilled at its own width, so the record's layout stays as LeererZ07Satz
    // made it.
    s.NAME_D = Feld("Ethanol", s.NAME_D.size());
    s.CAS_NR = Feld("64-17-5", 12);
    s.VDB_NR = 27;
    return s;
}

// A record with the data of a pure solid alone: cp(S) over 298..2000 K, ideal-gas formation
// data "no value" (0), everything else empty.
void reinerFeststoff(StoffSatzZ07& s) {
    // REC 111, 112 and 116, 117 form the solid cp set; the case list shows that a nonzero 111 with
    // both limits sets HatCpS.
    s.REC(111) = -7.03f;
    s.REC(112) = 0.0677f;
    s.REC(116) = 298.0f;
    s.REC(117) = 2000.0f;
    // REC 86 and 88 are left at 0, so no ideal-gas formation data exist; the mixed-phase cases set
    // them nonzero to flip the marking.
    s.REC(86) = 0.0f;
    s.REC(88) = 0.0f;
}

// Shared check for the pure-solid cases: substance 1's own-solid-phase flag and the chosen cp
// function.
void feststoffMarke(const projekt::Projekt& p, bool rein, int cpGl) {
    EXPECT_EQ(p.komponenten.Stoffe.at(1).ReinphaseS, rein);
    EXPECT_EQ(p.komponenten.Stoffe.at(1).CpGl, cpGl);
}

// One table row: a label, the edit to the base record, an optional edit to the fresh project
// before loading, the checks, and the expected message count.
struct Fall {
    const char* was;
    std::function<void(StoffSatzZ07&)> setzen;   // applied to a *.Z07 record
    std::function<void(projekt::Projekt&)> vorher;  // state before the load
    // Receives the project after the conversion; it may copy it when it needs a non-const view, as
    // the solid-density case does.
    std::function<void(const projekt::Projekt&)> pruefen;
    // Most cases expect silence; only the failing-data cases set 1.
    int meldungen = 0;
};

// art 6 converts through the *.Z06 path after NachZ06 has recast the edited *.Z07 record; any
// other value uses the *.Z07 path directly. Every case gets a fresh project, so no state carries
// from one row to the next.
void laufen(const std::vector<Fall>& faelle, int art) {
    for (const auto& f : faelle) {
        // Puts the case label and layout into every failure message, because the same rows run
        // twice.
        SCOPED_TRACE(std::string(f.was) + (art == 6 ? " (*.Z06)" : " (*.Z07)"));
        auto p = neuesProjekt(1);
        // An empty std::function means no preset, and the call is skipped.
        if (f.vorher) f.vorher(p);
        StoffSatzZ07 s = grundSatz();
        f.setzen(s);
        // Cleared after the setup and before the conversion, so only messages from the conversion
        // itself are counted.
        uebernahmeMeldungen.clear();
        // Slot 1 is the project's only substance; the checks all read Stoffe.at(1).
        if (art == 6) Z06SatzUebernehmen(p.komponenten, p.umgebung, 1, NachZ06(s), melder);
        else Z07SatzUebernehmen(p.komponenten, p.umgebung, 1, s, melder);
        f.pruefen(p);
        // Compares counts only; the message text is checked in the fixture test.
        EXPECT_EQ(static_cast<int>(uebernahmeMeldungen.size()), f.meldungen);
    }
}

// Cases that hold for both layouts.
const std::vector<Fall> beideFormate = {
    {"molar mass, Tc, pc rounded to four decimals; omega, Tb as stored",
     [](auto& s) {
         // 16.03125 lies exactly halfway in its fifth decimal, so the check against 16.0313f shows
         // that rounding goes up.
         s.REC(1) = 16.03125f;
         s.REC(7) = 512.03125f;
         // Stored as a float first, so the expectation rounds the widened float value, not the
         // decimal literal.
         s.REC(8) = 4599.12344f;
         // Omega and Tb have digits beyond four decimals and must come back unrounded.
         s.REC(10) = 0.123456f;
         s.REC(11) = 111.66666f;
     },
     {},
     [](const auto& p) {
         const auto& k = p.komponenten.Stoffe.at(1).Komponente;
         EXPECT_EQ(k.Molmasse, vierStellen(16.03125));
         EXPECT_EQ(k.Molmasse, 16.0313f);
         EXPECT_EQ(k.Tkrit, vierStellen(512.03125));
         EXPECT_EQ(k.pkrit, vierStellen(double(4599.12344f)));
         EXPECT_EQ(k.Omega, 0.123456f);
         EXPECT_EQ(k.Tsiede, 111.66666f);
     }},
    {"text fields",
     [](auto& s) {
         // Leading blanks are dropped and only the text before the first ';' becomes the name,
         // padded to 107 characters.
         s.NAME_D = Feld("  Ethanol;Ethylalkohol;Spiritus", s.NAME_D.size());
         // Fills the whole 12-character CAS field, so no padding or trimming shows.
         s.CAS_NR = "123456789012";
         // The group strings keep their leading blank, as the expectations show.
         s.UNIFAC_STRUKTUR = Feld(" 1001, 1002, 1014", 41);
         s.MODUNIF_STRUKTUR = Feld(" 1001", 41);
     },
     {},
     [](const auto& p) {
         const auto& k = p.komponenten.Stoffe.at(1).Komponente;
         EXPECT_EQ(k.Name, projekt::FesterText("Ethanol", 107));
         EXPECT_EQ(k.Formel, projekt::FesterText("C2H6O", 16));
         EXPECT_EQ(k.CAS, "123456789012");
         EXPECT_EQ(k.UnifacStruktur, projekt::FesterText(" 1001, 1002, 1014", 41));
         EXPECT_EQ(k.ModUnifacStruktur, projekt::FesterText(" 1001", 41));
         EXPECT_EQ(k.VdbNr, 27);
     }},
    {"name starting with ';' is empty",
     [](auto& s) { s.NAME_D = Feld(";Ethanol", s.NAME_D.size()); }, {},
     [](const auto& p) { EXPECT_EQ(p.komponenten.Stoffe.at(1).Komponente.Name, std::string(107, ' ')); }},
    {"ideal-gas sinh set: 0.1 rule",
     [](auto& s) {
         // C0 = 33.2 and C1 = 26 with both limits but C2 = 0: the expectation shows C2 replaced by
         // 0.1 and the set marked present.
         s.REC(70) = 33.2f;
         s.REC(71) = 26.0f;
         s.REC(72) = 0.0f;
         s.REC(75) = 100;
         s.REC(76) = 1500;
     },
     {},
     [](const auto& p) {
         EXPECT_EQ(p.komponenten.Stoffe.at(1).CpSatzIGSinh.C2, 0.1f);
         EXPECT_TRUE(p.komponenten.Stoffe.at(1).HatCpIGSinh);
     }},
    {"ideal-gas sinh set: negative C2 by magnitude",
     [](auto& s) { s.REC(72) = -2610.5f; }, {},
     [](const auto& p) { EXPECT_EQ(p.komponenten.Stoffe.at(1).CpSatzIGSinh.C2, 2610.5f); }},
    {"ideal-gas sinh set: C0 = 0 keeps C2 = 0, flag from C1",
     [](auto& s) {
         // With C0 = 0 the 0.1 replacement does not happen, yet C1 = 5 with both limits still
         // marks the set present.
         s.REC(70) = 0.0f;
         s.REC(71) = 5.0f;
         s.REC(72) = 0.0f;
         s.REC(75) = 100;
         s.REC(76) = 1500;
     },
     {},
     [](const auto& p) {
         EXPECT_EQ(p.komponenten.Stoffe.at(1).CpSatzIGSinh.C2, 0.0f);
         EXPECT_TRUE(p.komponenten.Stoffe.at(1).HatCpIGSinh);
     }},
    {"cp set present with C0 = 0, C1 = 5E-3 and both limits",
     [](auto& s) {
         // Ideal-gas polynomial with C0 = 0 but C1 nonzero and both limits counts as present; the
         // liquid set at 78..84 lacks its upper limit and does not.
         s.REC(62) = 0.0f;
         s.REC(63) = 5e-3f;
         s.REC(67) = 200;
         s.REC(68) = 1500;
         s.REC(78) = 0.0f;
         s.REC(79) = 5e-3f;
         s.REC(83) = 200;
         s.REC(84) = 0;  // no upper limit: not present
         // Solid cp set with a nonzero first coefficient and both limits, so HatCpS is set and its
         // THi comes back as 1000.
         s.REC(111) = 20;
         s.REC(116) = 273;
         s.REC(117) = 1000;
     },
     {},
     [](const auto& p) {
         const auto& stoff = p.komponenten.Stoffe.at(1);
         EXPECT_TRUE(stoff.HatCpIGPoly);
         EXPECT_FALSE(stoff.HatCpL);
         EXPECT_TRUE(stoff.HatCpS);
         EXPECT_EQ(stoff.CpSatzIGPoly.TLo, 200);
         EXPECT_EQ(stoff.CpSatzS.THi, 1000);
     }},
    {"limits rounded half to even",
     [](auto& s) {
         // Worked halves: 272.5 -> 272 and 273.5 -> 274, so exact halves go to the even integer;
         // 250.4 -> 250 and 500.6 -> 501 round to nearest.
         s.REC(40) = 272.5f;
         s.REC(41) = 273.5f;
         s.REC(22) = 250.4f;
         s.REC(23) = 500.6f;
     },
     {},
     [](const auto& p) {
         const auto& stoff = p.komponenten.Stoffe.at(1);
         EXPECT_EQ(stoff.PLVSatzAntoineN.TLo, 272);
         EXPECT_EQ(stoff.PLVSatzAntoineN.THi, 274);
         EXPECT_EQ(stoff.RhoLSatz.TLo, 250);
         EXPECT_EQ(stoff.RhoLSatz.THi, 501);
     }},
    {"parameter sets in their slots",
     [](auto& s) {
         // Every slot gets its own index as value, so each expectation names the slot a field was
         // read from, e.g. RhoLSatz.K[1] from slot 14.
         for (int k = 13; k <= 60; ++k) s.REC(k) = float(k);
         for (int k = 97; k <= 105; ++k) s.REC(k) = float(k);
         for (int k = 118; k <= 124; ++k) s.REC(k) = float(k);
     },
     {},
     [](const auto& p) {
         const auto& stoff = p.komponenten.Stoffe.at(1);
         EXPECT_EQ(stoff.RhoLSatz.GlCode, 13.0f);
         EXPECT_EQ(stoff.RhoLSatz.K[1], 14.0f);
         EXPECT_EQ(stoff.RhoLSatz.K[7], 20.0f);
         EXPECT_EQ(stoff.RhoLSatz.Tcr, 21.0f);
         EXPECT_EQ(stoff.PLVSatzFrost.A, 25.0f);
         EXPECT_EQ(stoff.PLVSatzFrost.I, 33.0f);
         EXPECT_EQ(stoff.PLVSatzFrost.THi, 35);
         EXPECT_EQ(stoff.PLVSatzAntoineN.C, 39.0f);
         EXPECT_EQ(stoff.PLVSatzAntoineH.A, 43.0f);
         EXPECT_EQ(stoff.PLVSatzAntoineH.THi, 47);
         EXPECT_EQ(stoff.PLVSatzWagner.W1, 49.0f);
         EXPECT_EQ(stoff.PLVSatzWagner.W10, 58.0f);
         EXPECT_EQ(stoff.PLVSatzWagner.TLo, 59);
         EXPECT_EQ(stoff.HLVSatz.K[1], 97.0f);
         EXPECT_EQ(stoff.HLVSatz.K[6], 102.0f);
         EXPECT_EQ(stoff.HLVSatz.K7, 103.0f);
         EXPECT_EQ(stoff.HLVSatz.THi, 105.0f);
         EXPECT_EQ(stoff.RhoSSatz.GlCode, 118.0f);
         EXPECT_EQ(stoff.RhoSSatz.K[4], 122.0f);
         EXPECT_EQ(stoff.RhoSSatz.THi, 124);
         EXPECT_TRUE(stoff.HatRhoS);
     }},
    {"solid density flag: the straight line through a reference density at a reference "
     "temperature, without limits (calcite, 2710 kg/m3 at 298.15 K)",
     [](auto& s) {
         // Slots 119..124 are zeroed first, so only the density in 119 and the temperature in 121
         // are set.
         for (int k = 119; k <= 124; ++k) s.REC(k) = 0.0f;
         s.REC(119) = 2710.0f;
         s.REC(121) = 298.15f;
     },
     {},
     [](const auto& p) {
         EXPECT_TRUE(p.komponenten.Stoffe.at(1).HatRhoS);
         int lo = 0, hi = 0;
         // RhoSBerechnen takes the parameter sets from a non-const project, hence the copy of the
         // const argument.
         auto q = p;
         const auto edit = q.komponenten.Stoffe.parametersaetze();
         // With zero slope the line gives 2710 at 350 K as at 298.15 K, and no limits are needed
         // for the set to count.
         EXPECT_EQ(RhoSBerechnen(edit, 1, 350.0, lo, hi), 2710.0f);
     }},
    {"solid density flag: no density, or no reference temperature, is no set",
     [](auto& s) {
         // A reference temperature without a density must not mark a solid density set.
         for (int k = 119; k <= 124; ++k) s.REC(k) = 0.0f;
         s.REC(121) = 298.15f;
     },
     {},
     [](const auto& p) { EXPECT_FALSE(p.komponenten.Stoffe.at(1).HatRhoS); }},
    {"solid density flag: a density without reference temperature or limits is no set",
     [](auto& s) {
         for (int k = 119; k <= 124; ++k) s.REC(k) = 0.0f;
         s.REC(119) = 2710.0f;
     },
     {},
     [](const auto& p) { EXPECT_FALSE(p.komponenten.Stoffe.at(1).HatRhoS); }},
    {"real formation flags compare exactly with 0",
     [](auto& s) {
         // 1e-37 marks its flag although it is tiny, unlike the 1e-37 that counts as empty for r,
         // q and the *.Z06 melting point.
         s.REC(85) = 1e-37f;
         s.REC(87) = 0.0f;
         s.REC(89) = 70.0f;
     },
     {},
     [](const auto& p) {
         const auto& stoff = p.komponenten.Stoffe.at(1);
         EXPECT_TRUE(stoff.HatRealBildung1);
         EXPECT_FALSE(stoff.HatRealBildung2);
         EXPECT_TRUE(stoff.HatRealBildung3);
     }},
    {"exergy from Gf and the first element sum",
     [](auto& s) {
         // Expected ExergieIG = 500000 + (-100000) = 400000 from REC 133 and 88, and ExergieReal =
         // 500000 + (-120000) = 380000 from REC 133 and 87.
         s.REC(88) = -100000.0f;
         s.REC(87) = -120000.0f;
         s.REC(133) = 500000.0f;
         // REC 132 and 136 come back unchanged as ElementEntropieSumme and Zustand.
         s.REC(132) = 200.0f;
         s.REC(136) = 3.0f;
     },
     {},
     [](const auto& p) {
         const auto& stoff = p.komponenten.Stoffe.at(1);
         EXPECT_EQ(stoff.Komponente.ExergieIG, 400000.0f);
         EXPECT_EQ(stoff.Komponente.ExergieReal, 380000.0f);
         EXPECT_EQ(stoff.Komponente.ElementEntropieSumme, 200.0f);
         EXPECT_EQ(stoff.Komponente.Zustand, 3);
     }},
    {"exergy unchanged when the element sum is 0",
     [](auto& s) {
         // REC 133 is 0, so the preset exergy of 7 must survive although REC 88 holds a value.
         s.REC(88) = -100000.0f;
         s.REC(133) = 0.0f;
     },
     [](auto& p) { p.komponenten.Stoffe.at(1).Komponente.ExergieIG = 7.0f; },
     [](const auto& p) { EXPECT_EQ(p.komponenten.Stoffe.at(1).Komponente.ExergieIG, 7.0f); }},
    {"default equation: FROST/KALKWARF before WAGNER and AUGUST",
     [](auto& s) {
         // Tc, pc and Tb alone would select AUGUST, and REC 59, 34 and 40 add data for other
         // equations; the expected choice is kFrost.
         s.REC(7) = 500;
         s.REC(8) = 800;
         s.REC(11) = 300;
         s.REC(59) = 250;
         s.REC(34) = 250;
         s.REC(40) = 250;
     },
     {},
     [](const auto& p) { EXPECT_EQ(p.komponenten.Stoffe.at(1).DampfdruckGl, kFrost); }},
    {"default equation: AUGUST from Tc, pc and Tb",
     [](auto& s) {
         s.REC(7) = 500;
         s.REC(8) = 800;
         s.REC(11) = 300;
     },
     {},
     [](const auto& p) {
         const auto& stoff = p.komponenten.Stoffe.at(1);
         EXPECT_EQ(stoff.DampfdruckGl, kAugust);
         // Worked: 300 * 500 * ln(800 / 101.325) / (300 - 500) = 150000 * 2.0663 / -200 ~ -1549.7.
         const double B = 300.0 * 500.0 * std::log(800.0 / 101.325) / (300.0 - 500.0);
         EXPECT_NEAR(stoff.PLVSatzAugust.B, B, 1e-3);
         // The AUGUST set's range runs from Tb to Tc.
         EXPECT_EQ(stoff.PLVSatzAugust.TLo, 300.0f);
         EXPECT_EQ(stoff.PLVSatzAugust.THi, 500.0f);
     }},
    {"default equation: ANTOINE low pressure before high pressure",
     [](auto& s) {
         // Data in the slots of both Antoine sets; the low-pressure one wins.
         s.REC(40) = 250;
         s.REC(46) = 300;
     },
     {},
     [](const auto& p) { EXPECT_EQ(p.komponenten.Stoffe.at(1).DampfdruckGl, kAntoineN); }},
    {"default equation: nothing usable stays 0", [](auto&) {}, {},
     [](const auto& p) { EXPECT_EQ(p.komponenten.Stoffe.at(1).DampfdruckGl, kKeineGl); }},
    {"a chosen equation stays",
     [](auto& s) { s.REC(34) = 250; }, [](auto& p) { p.komponenten.Stoffe.at(1).DampfdruckGl = 2; },
     [](const auto& p) { EXPECT_EQ(p.komponenten.Stoffe.at(1).DampfdruckGl, kAntoineH); }},
    {"AUGUST with Tc = 0: A fails, THi 0, TLo Tb, not the default",
     [](auto& s) {
         // Tc = 0: the preset A stays at 42, B and THi come out 0, TLo is Tb, no default equation
         // is chosen, and one message is raised.
         s.REC(7) = 0;
         s.REC(8) = 800;
         s.REC(11) = 300;
     },
     [](auto& p) { p.komponenten.Stoffe.at(1).PLVSatzAugust.A = 42.0f; },
     [](const auto& p) {
         const auto& stoff = p.komponenten.Stoffe.at(1);
         EXPECT_EQ(stoff.PLVSatzAugust.A, 42.0f);
         EXPECT_EQ(stoff.PLVSatzAugust.B, 0.0f);
         EXPECT_EQ(stoff.PLVSatzAugust.THi, 0.0f);
         EXPECT_EQ(stoff.PLVSatzAugust.TLo, 300.0f);
         EXPECT_EQ(stoff.DampfdruckGl, kKeineGl);
     },
     1},
    {"AUGUST with Tb = Tc: B fails, A from the old B",
     [](auto& s) {
         // Tb = Tc makes the B formula's denominator 0, so the preset B = -1000 stays and A is
         // ln(800) + 1000 / 400 ~ 9.1846; one message.
         s.REC(7) = 400;
         s.REC(8) = 800;
         s.REC(11) = 400;
     },
     [](auto& p) { p.komponenten.Stoffe.at(1).PLVSatzAugust.B = -1000.0f; },
     [](const auto& p) {
         const auto& stoff = p.komponenten.Stoffe.at(1);
         EXPECT_EQ(stoff.PLVSatzAugust.B, -1000.0f);
         EXPECT_NEAR(stoff.PLVSatzAugust.A, std::log(800.0) + 1000.0 / 400.0, 1e-5);
         EXPECT_EQ(stoff.DampfdruckGl, kKeineGl);
     },
     1},
    // The bank's data of a pure solid alone (cp(S), no ideal-gas cp or formation data, as the
    // shipped bank holds graphite): the substance forms its own solid phase; any gas data, or a
    // function chosen before, leave it as it was.
    {"pure solid's data only: its own solid phase", reinerFeststoff, {},
     [](const auto& p) { feststoffMarke(p, true, projekt::CpGleichungen::Feststoff); }},
    {"pure solid with an ideal-gas cp polynomial: mixed phase",
     [](auto& s) {
         // Adds an ideal-gas cp polynomial with both limits to the pure-solid record, so the
         // record no longer holds solid data alone.
         reinerFeststoff(s);
         s.REC(62) = 30.0f;
         s.REC(67) = 298.0f;
         s.REC(68) = 1500.0f;
     },
     {}, [](const auto& p) { feststoffMarke(p, false, projekt::CpGleichungen::Keine); }},
    {"pure solid with ideal-gas formation data: mixed phase",
     [](auto& s) {
         reinerFeststoff(s);
         // A nonzero ideal-gas enthalpy of formation alone is enough to undo the pure-solid
         // marking.
         s.REC(86) = -110525.0f;
     },
     {}, [](const auto& p) { feststoffMarke(p, false, projekt::CpGleichungen::Keine); }},
    {"pure solid with an ideal-gas Gibbs energy of formation alone: mixed phase",
     [](auto& s) {
         reinerFeststoff(s);
         s.REC(88) = -137150.0f;
     },
     {}, [](const auto& p) { feststoffMarke(p, false, projekt::CpGleichungen::Keine); }},
    {"pure solid with an ideal-gas sinh/cosh set alone: mixed phase",
     [](auto& s) {
         reinerFeststoff(s);
         // A full sinh/cosh set with limits counts as gas data as well.
         s.REC(70) = 29.1f;
         s.REC(71) = 8.6f;
         s.REC(72) = 1700.0f;
         s.REC(73) = 0.1f;
         s.REC(74) = 900.0f;
         s.REC(75) = 298.0f;
         s.REC(76) = 3000.0f;
     },
     {}, [](const auto& p) { feststoffMarke(p, false, projekt::CpGleichungen::Keine); }},
    {"no data at all (no solid cp either): not marked",
     [](auto& s) {
         // With the solid cp slots zeroed too, nothing marks the substance as a pure solid.
         reinerFeststoff(s);
         for (int k = 111; k <= 117; ++k) s.REC(k) = 0.0f;
     },
     {}, [](const auto& p) { feststoffMarke(p, false, projekt::CpGleichungen::Keine); }},
    {"pure solid with a liquid cp: mixed phase",
     [](auto& s) {
         // Liquid cp with both limits also counts against the pure-solid marking.
         reinerFeststoff(s);
         s.REC(78) = 20.0f;
         s.REC(83) = 300.0f;
         s.REC(84) = 600.0f;
     },
     {}, [](const auto& p) { feststoffMarke(p, false, projekt::CpGleichungen::Keine); }},
    {"pure solid whose function was chosen before: kept", reinerFeststoff,
     [](auto& p) { p.komponenten.Stoffe.at(1).CpGl = projekt::CpGleichungen::IdealgasPolynom; },
     [](const auto& p) { feststoffMarke(p, false, projekt::CpGleichungen::IdealgasPolynom); }},
    {"limit 40000: one message, that limit unchanged, the rest taken",
     [](auto& s) {
         // Only the limit that holds 40000 keeps its preset 123; the lower limit, the Antoine
         // coefficient and the molar mass are still taken, and one message covers it.
         s.REC(41) = 40000.0f;
         s.REC(40) = 250.0f;
         s.REC(37) = 7.0f;
         s.REC(1) = 46.069f;
     },
     [](auto& p) { p.komponenten.Stoffe.at(1).PLVSatzAntoineN.THi = 123; },
     [](const auto& p) {
         const auto& stoff = p.komponenten.Stoffe.at(1);
         EXPECT_EQ(stoff.PLVSatzAntoineN.THi, 123);
         EXPECT_EQ(stoff.PLVSatzAntoineN.TLo, 250);
         EXPECT_EQ(stoff.PLVSatzAntoineN.A, 7.0f);
         EXPECT_EQ(stoff.Komponente.Molmasse, 46.069f);
     },
     1},
    {"values that are not finite: one message, targets unchanged",
     [](auto& s) {
         // Three values that are not finite produce a single message; each of their targets keeps
         // its preset or default, while the finite Tb in REC 11 is still taken.
         s.REC(1) = std::numeric_limits<float>::quiet_NaN();
         s.REC(10) = std::numeric_limits<float>::infinity();
         s.REC(85) = std::numeric_limits<float>::quiet_NaN();
         s.REC(11) = 351.4f;
     },
     [](auto& p) {
         p.komponenten.Stoffe.at(1).Komponente.Molmasse = 5.0f;
         p.komponenten.Stoffe.at(1).Komponente.Omega = 0.5f;
     },
     [](const auto& p) {
         const auto& stoff = p.komponenten.Stoffe.at(1);
         EXPECT_EQ(stoff.Komponente.Molmasse, 5.0f);
         EXPECT_EQ(stoff.Komponente.Omega, 0.5f);
         // The NaN in REC 85 leaves the first real-formation flag unset.
         EXPECT_FALSE(stoff.HatRealBildung1);
         EXPECT_EQ(stoff.Komponente.Tsiede, 351.4f);
     },
     1},
};

// Every shared row must hold in both layouts.
TEST(KomponentenUebernahme, ConversionsOfBothLayouts) {
    laufen(beideFormate, 6);
    laufen(beideFormate, 7);
}

TEST(KomponentenUebernahme, LayoutDifferences) {
    // Rows valid only for the *.Z07 layout.
    laufen({{"*.Z07: second name, melting point from REC 94, then REC 92; bank number, Tc "
             "density and Tschmelz filled too",
             [](auto& s) {
                 // Embedded NULs: the expectations show a NUL inside the text becoming a blank and
                 // trailing NULs vanishing into the padding.
                 s.NAME_2 = Feld(std::string("Zweit\0name", 10), 107);
                 s.NAME_D = Feld(std::string("Wasser\0\0", 8), 107);
                 // REC 94 is 0, so the melting point comes from REC 92 and fills both TschmelzZ07
                 // and Tschmelz.
                 s.REC(94) = 0.0f;
                 s.REC(92) = 250.0f;
                 s.REC(9) = 322.0f;
                 // REC 12 is set, yet BankWert12 is expected to stay 0 for this layout.
                 s.REC(12) = 12.0f;
             },
             {},
             [](const auto& p) {
                 const auto& k = p.komponenten.Stoffe.at(1).Komponente;
                 EXPECT_EQ(k.Name2, projekt::FesterText("Zweit name", 107));
                 EXPECT_EQ(k.Name, projekt::FesterText("Wasser", 107));
                 EXPECT_EQ(k.TschmelzZ07, 250.0f);
                 EXPECT_EQ(k.Tschmelz, 250.0f);
                 EXPECT_EQ(k.VdbNr, 27);
                 EXPECT_EQ(k.KritWert3, 322.0f);
                 EXPECT_EQ(k.BankWert12, 0.0f);
             }},
            {"*.Z07: r and q from the van der Waals values when REC 3/4 are empty",
             [](auto& s) {
                 // REC 3 is 0 and REC 4 is 1e-37, and both count as empty, so r and q are derived
                 // from REC 5 and 6.
                 s.REC(3) = 0.0f;
                 s.REC(4) = 1e-37f;
                 s.REC(5) = 0.0347f;
                 s.REC(6) = 7.5e8f;
             },
             {},
             [](const auto& p) {
                 // Worked: 0.0347 * 65.91958 ~ 2.2874 for r, and q = 7.5e8 * 4e-9 = 3.0, both
                 // rounded by vierStellen.
                 EXPECT_EQ(p.komponenten.Stoffe.at(1).Komponente.UniquacR, vierStellen(double(0.0347f) * 65.91957811470007));
                 EXPECT_EQ(p.komponenten.Stoffe.at(1).Komponente.UniquacQ, vierStellen(double(7.5e8f) * 4e-9));
             }},
            {"*.Z07: r and q as stored when present",
             [](auto& s) {
                 s.REC(3) = 2.1055f;
                 s.REC(4) = 1.972f;
                 // When r and q are stored, the van der Waals value in REC 5 is ignored.
                 s.REC(5) = 99.0f;
             },
             {},
             [](const auto& p) {
                 EXPECT_EQ(p.komponenten.Stoffe.at(1).Komponente.UniquacR, 2.1055f);
                 EXPECT_EQ(p.komponenten.Stoffe.at(1).Komponente.UniquacQ, 1.972f);
             }}},
           7);
    // Rows valid only for the *.Z06 layout.
    laufen({{"*.Z06: melting point from REC 92, else REC 94; REC 12 kept; r and q filled",
             [](auto& s) {
                 // 1e-37 in REC 92 counts as empty, so Tschmelz comes from REC 94, and the preset
                 // TschmelzZ07 of 9 is left alone.
                 s.REC(92) = 1e-37f;
                 s.REC(94) = 273.15f;
                 s.REC(12) = 12.0f;
                 s.REC(3) = 0.92f;
                 s.REC(4) = 1.4f;
             },
             [](auto& p) { p.komponenten.Stoffe.at(1).Komponente.TschmelzZ07 = 9.0f; },
             [](const auto& p) {
                 const auto& stoff = p.komponenten.Stoffe.at(1);
                 EXPECT_EQ(stoff.Komponente.Tschmelz, 273.15f);
                 EXPECT_EQ(stoff.Komponente.TschmelzZ07, 9.0f);
                 EXPECT_EQ(stoff.Komponente.BankWert12, 12.0f);
                 EXPECT_EQ(stoff.Komponente.UniquacR, 0.92f);
                 EXPECT_EQ(stoff.Komponente.UniquacQ, 1.4f);
             }}},
           6);
}

// Gives each test an empty temporary folder as the program directory and an open-bank object that
// DatenbankLesen fills.
class AusBank : public ::testing::Test {
protected:
    // The members are built before SetUp runs, so the folder exists when it becomes the program
    // directory.
    void SetUp() override { shell::ProgrammVerzeichnisFestlegen(ordner.pfad().string()); }
    test::TempOrdner ordner;
    OffeneBank bank;
};

// A bank with one entry; substance 2 points to entry 5, so its conversion must leave it blank
// without taking data from entry 1.
TEST_F(AusBank, UnreadableEntryCopiesNothingOfAnotherSubstance) {
    auto a = test::musterSatz<StoffSatzZ06>(1, "N2", "Stickstoff");
    test::dateiSchreiben(ordner / "A.Z06", test::bankBytes(6, std::vector{a}));
    auto p = neuesProjekt(2);
    bool fehlt = false, fehler = false;
    // Reads the *.Z06 file from the temporary folder into bank and the project's bank list.
    ASSERT_TRUE(DatenbankLesen(p.bankliste, p.umgebung, bank, 6, "A.Z06", fehlt, fehler));
    p.bankliste.BankTyp = 6;
    p.komponenten.Stoffe.at(1).BankSatzNr = 1;
    p.komponenten.Stoffe.at(2).BankSatzNr = 5;  // beyond the bank
    uebernahmeMeldungen.clear();
    KomponentenUebernehmen(p.komponenten, p.umgebung, p.bankliste, bank, melder);
    EXPECT_EQ(p.komponenten.Stoffe.at(1).Komponente.Formel, projekt::FesterText("N2", 16));
    // Formula blank and molar mass 0 show that substance 2 kept its empty state.
    EXPECT_EQ(p.komponenten.Stoffe.at(2).Komponente.Formel, std::string(16, ' '));
    EXPECT_EQ(p.komponenten.Stoffe.at(2).Komponente.Molmasse, 0.0f);
    // One message for the missing entry, with the exact title and text checked below.
    ASSERT_EQ(uebernahmeMeldungen.size(), 1u);
    EXPECT_EQ(uebernahmeMeldungen[0].titel, "Message from Sub LadeKomp");
    EXPECT_EQ(uebernahmeMeldungen[0].text, "Fehlerhaften Datenbankwert für  gefunden;\r\nbitte an Autoren berichten");

    // The preview slot reads entry k; another bank kind changes nothing.
    Z06SatzUebernehmen(p.komponenten, p.umgebung, bank, 0, 1, melder);
    EXPECT_EQ(p.komponenten.Stoffe.vorschau().Komponente.Formel, projekt::FesterText("N2", 16));
    auto q = neuesProjekt(1);
    // With bank kind 8 the call leaves the formula blank.
    q.bankliste.BankTyp = 8;
    q.komponenten.Stoffe.at(1).BankSatzNr = 1;
    KomponentenUebernehmen(q.komponenten, q.umgebung, q.bankliste, bank, melder);
    EXPECT_EQ(q.komponenten.Stoffe.at(1).Komponente.Formel, std::string(16, ' '));
}

// Loads every entry of the shipped *.Z07 bank into one project and expects no messages, then
// spot-checks three substances.
TEST_F(AusBank, ShippedBankGoesThroughWithoutMessages) {
    auto p = neuesProjekt(0);
    bool fehlt = false, fehler = false;
    ASSERT_TRUE(DatenbankLesen(p.bankliste, p.umgebung, bank, 7, vestral::test::sourcePath("data/BEISPIEL.Z07"), fehlt, fehler));
    const int n = p.bankliste.BankAnzahl;
    // Sizes the component arrays for all n entries before any Stoffe.at(i) with i up to n.
    projekt::KomponentenFelderDimensionieren(p.komponenten, p.modelle, n);
    p.komponenten.AnzahlStoffe = static_cast<std::int16_t>(n);
    p.bankliste.BankTyp = 7;
    // Substance i takes bank entry i, so every entry in the bank is converted.
    for (int i = 1; i <= n; ++i) p.komponenten.Stoffe.at(i).BankSatzNr = static_cast<std::int16_t>(i);
    uebernahmeMeldungen.clear();
    KomponentenUebernehmen(p.komponenten, p.umgebung, p.bankliste, bank, melder);
    // The streamed text is only evaluated when the expectation fails, so front() is reached only
    // when there is at least one message.
    EXPECT_TRUE(uebernahmeMeldungen.empty()) << uebernahmeMeldungen.front().text;

    // Looks a substance up by CAS number in the bank list; the result is cast for use with
    // Stoffe.at, and 0 means not found.
    auto finde = [&](const char* cas) {
        std::string c = cas;
        return static_cast<std::size_t>(shell::IndexVonCAS(c, p.bankliste));
    };
    // Water: IAPWS critical point, 18.015 kg/kmol, normal boiling point; Antoine set by default.
    const auto w = finde("7732-18-5");
    ASSERT_GT(w, 0u);
    EXPECT_NEAR(p.komponenten.Stoffe.at(w).Komponente.Tkrit, 647.096, 1e-3);
    EXPECT_NEAR(p.komponenten.Stoffe.at(w).Komponente.pkrit, 22064.0, 1e-2);
    EXPECT_NEAR(p.komponenten.Stoffe.at(w).Komponente.Molmasse, 18.015, 1e-4);
    EXPECT_EQ(p.komponenten.Stoffe.at(w).DampfdruckGl, kAntoineN);
    int abstand = 0;
    bool fehl = false;
    // The chosen equation must give about one atmosphere, 101.325 kPa within 0.5, at 373.124 K.
    EXPECT_NEAR(DampfdruckP0(p.komponenten, static_cast<int>(w), 373.124, p.komponenten.Stoffe.at(w).DampfdruckGl, false, abstand, fehl), 101.325, 0.5);
    EXPECT_EQ(p.komponenten.Stoffe.at(w).Komponente.Zustand, 3);
    EXPECT_TRUE(p.komponenten.Stoffe.at(w).HatCpIGSinh && p.komponenten.Stoffe.at(w).HatCpIGPoly && p.komponenten.Stoffe.at(w).HatCpL);
    // Ammonia: Hf(ig) = -45.556 +- 0.029 kJ/mol (Active Thermochemical Tables ver. 1.172), gas.
    const auto nh3 = finde("7664-41-7");
    ASSERT_GT(nh3, 0u);
    EXPECT_NEAR(p.komponenten.Stoffe.at(nh3).Komponente.BildungHIG, -45556.0, 30.0);
    EXPECT_EQ(p.komponenten.Stoffe.at(nh3).Komponente.Zustand, 1);
    // Graphite: a solid with a solid cp set and density, no critical data.
    const auto c = finde("7782-42-5");
    ASSERT_GT(c, 0u);
    EXPECT_EQ(p.komponenten.Stoffe.at(c).Komponente.Zustand, 5);
    EXPECT_TRUE(p.komponenten.Stoffe.at(c).HatCpS);
    // Written as not greater than 1e-6, so any Tc at or near 0 passes.
    EXPECT_FALSE(p.komponenten.Stoffe.at(c).Komponente.Tkrit > 1e-6f);
    int lo = 0, hi = 0;
    const auto edit = p.komponenten.Stoffe.parametersaetze();
    // Solid density of graphite at 298.15 K, expected 2200 within 1e-3.
    EXPECT_NEAR(RhoSBerechnen(edit, static_cast<int>(c), 298.15, lo, hi), 2200.0, 1e-3);
    // Every substance with a group string has a valid first field.
    for (int i = 1; i <= n; ++i) {
        const auto& s = p.komponenten.Stoffe.at(i).Komponente.UnifacStruktur;
        // Blank group strings are skipped; any other must start with a five-character group number
        // above 1000.
        if (s.find_first_not_of(' ') != std::string::npos) {
            EXPECT_GT(std::stoi(s.substr(0, 5)), 1000);
        }
    }
}

// Classic examples from the shipped bank: their data situation is complete where the public
// tables are, and elements in their reference state (formation values 0) count as present.
TEST_F(AusBank, ShippedBankExamplesHaveTheirData) {
    // Each reaction system lists its substances by CAS number, which of them form their own solid
    // phase, and the vapour model the availability check must choose.
    struct Fall {
        const char* was;
        std::vector<const char*> cas;
        std::vector<bool> reinphaseS;
        projekt::Dampfphasenmodell modell;
    };
    const std::vector<Fall> faelle = {
        {"ammonia synthesis",
         {"7727-37-9", "1333-74-0", "7664-41-7"},
         {false, false, false},
         projekt::Dampfphasenmodell::SoaveRedlichKwong},
        {"water-gas shift",
         {"630-08-0", "7732-18-5", "124-38-9", "1333-74-0"},
         {false, false, false, false},
         projekt::Dampfphasenmodell::SoaveRedlichKwong},
        {"esterification",
         {"64-19-7", "64-17-5", "141-78-6", "7732-18-5"},
         {false, false, false, false},
         projekt::Dampfphasenmodell::SoaveRedlichKwong},
        {"Boudouard with graphite as pure solid",
         {"7782-42-5", "124-38-9", "630-08-0"},
         {true, false, false},
         projekt::Dampfphasenmodell::SoaveRedlichKwong},
    };
    // Each system gets its own project and its own read of the shipped bank.
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.was);
        auto p = neuesProjekt(0);
        bool fehlt = false, fehler = false;
        ASSERT_TRUE(DatenbankLesen(p.bankliste, p.umgebung, bank, 7, vestral::test::sourcePath("data/BEISPIEL.Z07"), fehlt, fehler));
        const int n = static_cast<int>(f.cas.size());
        projekt::KomponentenFelderDimensionieren(p.komponenten, p.modelle, n);
        p.komponenten.AnzahlStoffe = static_cast<std::int16_t>(n);
        p.bankliste.BankTyp = 7;
        for (int i = 1; i <= n; ++i) {
            std::string c = f.cas[static_cast<std::size_t>(i - 1)];
            // IndexVonCAS maps each CAS number to its bank entry; 0 or less fails the system at
            // once.
            p.komponenten.Stoffe.at(i).BankSatzNr = shell::IndexVonCAS(c, p.bankliste);
            ASSERT_GT(p.komponenten.Stoffe.at(i).BankSatzNr, 0);
            p.komponenten.Stoffe.at(i).ReinphaseS = f.reinphaseS[static_cast<std::size_t>(i - 1)];
        }
        uebernahmeMeldungen.clear();
        KomponentenUebernehmen(p.komponenten, p.umgebung, p.bankliste, bank, melder);
        EXPECT_TRUE(uebernahmeMeldungen.empty());
        // Reset before the check, so the expectation below shows the model chosen by
        // DatenVerfuegbarkeitPruefen.
        p.modelle.DampfModell = projekt::Dampfphasenmodell::KeinModell;
        DatenVerfuegbarkeitPruefen(p.komponenten, p.modelle, p.verfuegbar);
        EXPECT_TRUE(p.verfuegbar.AlleBildungH);
        EXPECT_TRUE(p.verfuegbar.AlleBildungG);
        EXPECT_TRUE(p.verfuegbar.AlleKritDaten);
        EXPECT_TRUE(p.verfuegbar.AlleOmega);
        EXPECT_TRUE(p.verfuegbar.AlleCpV);
        EXPECT_EQ(p.modelle.DampfModell, f.modell);
        for (int i = 1; i <= n; ++i) {
            const auto& k = p.komponenten.Stoffe.at(i).Komponente;
            // Only the second (Szargut) element-exergy table is filled.
            EXPECT_EQ(k.ElementExergieSumme1, 0.0f);
            EXPECT_GT(k.ElementExergieSumme2, 0.0f);
            EXPECT_EQ(k.ElementExergieSumme3, 0.0f);
            EXPECT_NE(k.VdbNr, 0);
        }
        // The project data bank carries the master bank's numbers and the melting points.
        const auto e = DatenbankSchreibenNach(p.komponenten, p.umgebung, bank, 6, ordner / kProjektBank, "03-07-2024");
        ASSERT_TRUE(e.ok);
        const std::string b = test::dateiLesen(ordner / kProjektBank);
        // n + 1 blocks of 776 bytes, with substance i in block i, as the decoding loop below reads
        // them.
        ASSERT_EQ(b.size(), 776u * static_cast<std::size_t>(n + 1));
        for (int i = 1; i <= n; ++i) {
            // Decodes from the start of block i to the end of the file.
            const auto z = Z06Dekodieren(std::string_view(b).substr(776 * static_cast<std::size_t>(i)));
            // The written bank number is the master-bank entry the substance was loaded from.
            EXPECT_EQ(z.VDB_NR, p.komponenten.Stoffe.at(i).BankSatzNr);
            EXPECT_EQ(z.REC(9), p.komponenten.Stoffe.at(i).Komponente.KritWert3);
            // KritWert3 and Tschmelz come back in REC 9 and REC 94 of the written record.
            EXPECT_EQ(z.REC(94), p.komponenten.Stoffe.at(i).Komponente.Tschmelz);
        }
    }
}

}  // namespace
}  // namespace vestral::databank
