/*
 * Exercises the availability check DatenVerfuegbarkeitPruefen and the report DatensituationMelden
 * through tables of cases. Every case starts from vollstaendig, a two-substance project with every
 * checked datum present, and changes one thing. The check test changes the project data, runs the
 * check, and compares the resulting vapour-model code, each Alle… flag and WilsonVolOption. The
 * per-equation test reads the DampfdruckGlDa flags of each substance. The report test runs the
 * check first and only then changes the flags themselves; it then expects exactly one message,
 * with a given symbol and title, that contains or lacks given text fragments.
 */
#include "databank/DatenVerfuegbarkeit.hpp"

#include "BankFixture.hpp"

#include <gtest/gtest.h>

#include <functional>

namespace vestral::databank {
namespace {

// Two substances with every datum the check looks at.
projekt::Projekt vollstaendig() {
    // Substances are addressed from 1, so the loop below runs over indices 1 and 2.
    auto p = test::neuesProjekt(2);
    for (std::size_t i = 1; i <= 2; ++i) {
        auto& k = p.komponenten.Stoffe.at(i).Komponente;
        // Each value here is positive and nonzero, so no threshold case below is met until a case
        // changes it.
        k.Tkrit = 500;
        k.pkrit = 5000;
        k.Omega = 0.2f;
        k.Tsiede = 350;
        k.BildungHIG = -100000;
        k.BildungGIG = -50000;
        p.komponenten.Stoffe.at(i).HatCpIGPoly = true;
        p.komponenten.Stoffe.at(i).WilsonVolumen = 50;
        // The liquid-density set counts as present through its lower temperature bound; the "no
        // liquid density" case clears only TLo.
        p.komponenten.Stoffe.mitVorschau(i).RhoLSatz.TLo = 250;
        // In the order A, B, C, TLo, THi, the order the writer test uses for the Antoine fields.
        p.komponenten.Stoffe.mitVorschau(i).PLVSatzAntoineN = {7, 1500, 230, 250, 400};
        // Cleared so that each equation flag comes from the check alone.
        p.komponenten.Stoffe.at(i).DampfdruckGlDa = {};
    }
    // Without this flag the report stops at "Projekt noch nicht definiert".
    p.status.ProjektDefiniert = true;
    // The check test overwrites this with each case's modellVorher.
    p.modelle.DampfModell = projekt::Dampfphasenmodell::PengRobinson;
    return p;
}

// Model codes go in and out as numbers through AusKennzahl and Kennzahl. The table requires these
// changes: -1 (none chosen) becomes 4, a missing omega turns 5 into 1, and a missing Tc gives 0
// whatever the code was. Cases with 0 before and after check only the flags.
TEST(DatenVerfuegbarkeit, FlagsAndVapourModelFallback) {
    struct Fall {
        const char* was;
        std::function<void(projekt::Projekt&)> aendern;
        std::int16_t modellVorher, modellNachher;
        bool krit, omega, cp, dampfdruck, rhoL, wilson, bildH, bildG;
    };
    // The cases pin down the thresholds. Omega exactly 0 is missing, but -0.2 is present. A Wilson
    // volume of 1e-7 is missing. Hf exactly 0 is missing, but Gf of 1e-37 is present.
    const std::vector<Fall> faelle = {
        {"complete: the model stays", [](auto&) {}, 5, 5, true, true, true, true, true, true, true, true},
        {"complete: no model chosen becomes SRK", [](auto&) {}, -1, 4, true, true, true, true, true, true, true, true},
        {"omega 0 for one substance: 5 becomes 1", [](auto& p) { p.komponenten.Stoffe.at(2).Komponente.Omega = 0; }, 5, 1,
         true, false, true, true, true, true, true, true},
        {"negative omega counts as present", [](auto& p) { p.komponenten.Stoffe.at(2).Komponente.Omega = -0.2f; }, 5, 5,
         true, true, true, true, true, true, true, true},
        {"Tc missing: ideal gas whatever it was", [](auto& p) { p.komponenten.Stoffe.at(1).Komponente.Tkrit = 0; }, 5, 0,
         false, true, true, true, true, true, true, true},
        {"pure solid without critical data keeps AlleKritDaten",
         [](auto& p) {
             // With ReinphaseS set, a missing Tc, a zero omega and a missing polynomial cp still
             // leave AlleKritDaten, AlleOmega and AlleCpV true, and the model 5 is kept.
             p.komponenten.Stoffe.at(1).Komponente.Tkrit = 0;
             p.komponenten.Stoffe.at(1).Komponente.Omega = 0;
             p.komponenten.Stoffe.at(1).HatCpIGPoly = false;
             p.komponenten.Stoffe.at(1).ReinphaseS = true;
         },
         5, 5, true, true, true, true, true, true, true, true},
        {"no ideal-gas cp", [](auto& p) { p.komponenten.Stoffe.at(1).HatCpIGPoly = false; }, 1, 1, true, true, false, true, true, true, true, true},
        {"sinh cp is enough", [](auto& p) { p.komponenten.Stoffe.at(1).HatCpIGPoly = false; p.komponenten.Stoffe.at(1).HatCpIGSinh = true; }, 1, 1,
         true, true, true, true, true, true, true, true},
        {"no Wilson volume", [](auto& p) { p.komponenten.Stoffe.at(2).WilsonVolumen = 1e-7; }, 0, 0, true, true, true, true, true, false, true, true},
        {"no liquid density", [](auto& p) { p.komponenten.Stoffe.at(2).RhoLSatz.TLo = 0; }, 0, 0, true, true, true, true, false, true, true, true},
        {"Hf exactly 0", [](auto& p) { p.komponenten.Stoffe.at(1).Komponente.BildungHIG = 0; }, 0, 0, true, true, true, true, true, true, false, true},
        {"Gf 1E-37 counts as present", [](auto& p) { p.komponenten.Stoffe.at(1).Komponente.BildungGIG = 1e-37f; }, 0, 0, true, true, true, true, true, true, true, true},
        {"no vapour-pressure set and no AUGUST data",
         [](auto& p) {
             // Without an Antoine set and without a boiling point, no vapour-pressure route is
             // left for substance 2.
             p.komponenten.Stoffe.at(2).PLVSatzAntoineN = {};
             p.komponenten.Stoffe.at(2).Komponente.Tsiede = 0;
         },
         0, 0, true, true, true, false, true, true, true, true},
        {"WAGNER with T(Lo) 0 and T(Hi) 500 is usable",
         [](auto& p) {
             // Substance 2 is left with the Wagner set (TLo 0, THi 500) and the boiling point and
             // critical data from vollstaendig, and the flag stays true.
             p.komponenten.Stoffe.at(2).PLVSatzAntoineN = {};
             p.komponenten.Stoffe.at(2).PLVSatzWagner.THi = 500;
         },
         0, 0, true, true, true, true, true, true, true, true},
        {"AUGUST set holding Tb and Tc",
         [](auto& p) {
             p.komponenten.Stoffe.at(2).PLVSatzAntoineN = {};
             // The bounds 350 and 500 equal the Tsiede and Tkrit that vollstaendig sets.
             p.komponenten.Stoffe.at(2).PLVSatzAugust = {10, -3000, 350, 500};
         },
         0, 0, true, true, true, true, true, true, true, true},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.was);
        // A fresh project for each case, so no change carries over to the next case.
        auto p = vollstaendig();
        p.modelle.DampfModell = projekt::AusKennzahl<projekt::Dampfphasenmodell>(f.modellVorher);
        f.aendern(p);
        // The check writes the flags into p.verfuegbar and may rewrite DampfModell and
        // WilsonVolOption in p.modelle.
        DatenVerfuegbarkeitPruefen(p.komponenten, p.modelle, p.verfuegbar);
        EXPECT_EQ(projekt::Kennzahl(p.modelle.DampfModell), f.modellNachher);
        EXPECT_EQ(p.verfuegbar.AlleKritDaten, f.krit);
        EXPECT_EQ(p.verfuegbar.AlleOmega, f.omega);
        EXPECT_EQ(p.verfuegbar.AlleCpV, f.cp);
        EXPECT_EQ(p.verfuegbar.AlleDampfdruck, f.dampfdruck);
        EXPECT_EQ(p.verfuegbar.AlleRhoL, f.rhoL);
        EXPECT_EQ(p.verfuegbar.AlleWilsonV, f.wilson);
        // WilsonVolOption follows AlleWilsonV in every case of the table.
        EXPECT_EQ(p.modelle.WilsonVolOption, f.wilson);
        EXPECT_EQ(p.verfuegbar.AlleBildungH, f.bildH);
        EXPECT_EQ(p.verfuegbar.AlleBildungG, f.bildG);
    }
}

// DampfdruckGlDa is indexed by equation code. Substance 1 has Antoine data, a Frost set with TLo
// 200, a boiling point and critical data, so codes 1, 4 and 6 are on and codes 2 and 3 are off.
// Substance 2 gets pkrit 0, which turns off code 6.
TEST(DatenVerfuegbarkeit, EquationsPerSubstance) {
    auto p = vollstaendig();
    // The Wagner set is reset first, so THi is its only nonzero field.
    p.komponenten.Stoffe.at(2).PLVSatzWagner = {};
    p.komponenten.Stoffe.at(2).PLVSatzWagner.THi = 500;  // only T(Hi): code 5 not offered
    p.komponenten.Stoffe.at(1).PLVSatzFrost.TLo = 200;
    p.komponenten.Stoffe.at(2).Komponente.pkrit = 0;
    DatenVerfuegbarkeitPruefen(p.komponenten, p.modelle, p.verfuegbar);
    EXPECT_TRUE(p.komponenten.Stoffe.at(1).DampfdruckGlDa[1]);
    EXPECT_FALSE(p.komponenten.Stoffe.at(1).DampfdruckGlDa[2]);
    EXPECT_TRUE(p.komponenten.Stoffe.at(1).DampfdruckGlDa[4]);
    EXPECT_TRUE(p.komponenten.Stoffe.at(1).DampfdruckGlDa[6]);
    EXPECT_FALSE(p.komponenten.Stoffe.at(2).DampfdruckGlDa[5]);
    EXPECT_FALSE(p.komponenten.Stoffe.at(2).DampfdruckGlDa[6]);
    EXPECT_FALSE(p.komponenten.Stoffe.at(1).DampfdruckGlDa[3]);
}

// The line break plus one space that begins every report line; the expected texts are built on it,
// so their indent is this space plus their own spaces.
const std::string Z = "\r\n ";

// The section texts fix the precedence of symbols. A missing Hf or Gf gives Stopp. Missing cp,
// critical data or vapour pressure gives Ausruf, and it replaces an earlier Stopp. A missing omega
// or liquid density keeps Information and the "komplett" title.
TEST(Datensituation, SectionsIconsAndTitles) {
    struct Fall {
        const char* was;
        std::function<void(projekt::Projekt&)> aendern;
        Symbol symbol;
        std::string titel;
        std::vector<std::string> enthaelt;
        std::vector<std::string> nicht;
    };
    // The texts of section 1 and of sections 2 to 5 for complete data; the expected full texts
    // join them.
    const std::string bildungOk = Z + "1) Bildungsgrößen" + Z + "    Idealgas-Funktionen für alle Stoffe vorhanden" + Z +
                                  "    (homogene Reaktionen sind damit berechenbar)";
    const std::string ende = Z + Z + "2) Wärmekapazitäten cp(V) (Idealgas)" + Z + "    für alle Stoffe vorhanden" + Z + Z +
                             "3) Daten für Realgas-Dampfphasen-Berechnung" + Z + "    für alle Stoffe vorhanden" + Z + Z +
                             "4) Dampfdruckdaten" + Z + "    für alle Stoffe vorhanden" + Z + Z + "5) L-Dichte = Fu(T)" + Z +
                             "    für alle Stoffe vorhanden" + Z;
    const std::vector<Fall> faelle = {
        {"complete", [](auto&) {}, Symbol::Information, "Datensatz komplett", {bildungOk + ende}, {}},
        {"not defined", [](auto& p) { p.status.ProjektDefiniert = false; }, Symbol::Stopp, "Projekt noch nicht definiert",
         {"Definieren Sie über 'Projekt neu' die Stoffe und die Reaktionen bzw.\r\nladen Sie ein vorhandenes Projekt über das entsprechende Icon."},
         {"1)"}},
        {"Hf missing: section 1 only", [](auto& p) { p.verfuegbar.AlleBildungH = false; }, Symbol::Stopp,
         "Berechnung homogener Reaktionen nicht möglich",
         {Z + "1) Bildungsgrößen" + Z + "    Idealgas-Bildungsenthalpie nicht für alle Stoffe verfügbar." + Z +
          "    Gleichgewichtsberechnung für homogene Reaktionen nicht möglich!" + Z +
          "    (Ergänzen Sie die fehlenden Daten im Stoffdaten-Editor)"},
         {"2)"}},
        {"Gf missing: all sections, error title kept", [](auto& p) { p.verfuegbar.AlleBildungG = false; }, Symbol::Stopp,
         "Berechnung homogener Reaktionen nicht möglich",
         {"   Freie Idealgas-Bildungsenthalpie nicht für alle Stoffe verfügbar.   Gleichgewichtsberechnung für homogene "
          "Reaktionen nicht möglich!" + Z + "   (Ergänzen Sie die fehlenden Daten im Stoffdaten-Editor)" + ende},
         {}},
        {"real formation functions of substances 1 and 2",
         [](auto& p) {
             // A substance is listed only when both real formation functions are set; the case
             // that follows sets HatRealBildung1 alone and expects no "Stoff 1".
             p.komponenten.Stoffe.at(1).HatRealBildung1 = p.komponenten.Stoffe.at(1).HatRealBildung2 = true;
             p.komponenten.Stoffe.at(2).HatRealBildung1 = p.komponenten.Stoffe.at(2).HatRealBildung2 = true;
         },
         Symbol::Information, "Datensatz komplett",
         {bildungOk + Z + Z + "   Für folgende(n) Stoff(e) sind die Real-Bildungsfunktionen" + Z +
          "   (T = 298,15 K, Normaldruck) verfügbar:" + Z + "   - Stoff 1" + Z + "   - Stoff 2" + Z +
          "   (kann/können als Reinstoffphase verwendet werden)" + ende},
         {}},
        {"only the enthalpy is not enough for the list", [](auto& p) { p.komponenten.Stoffe.at(1).HatRealBildung1 = true; },
         Symbol::Information, "Datensatz komplett", {bildungOk + ende}, {"Stoff 1"}},
        {"cp missing", [](auto& p) { p.verfuegbar.AlleCpV = false; }, Symbol::Ausruf, "Berechnung mit Einschränkung möglich",
         {"2) Wärmekapazitäten cp(V) (Idealgas)" + Z + "    nicht für alle Stoffe verfügbar." + Z +
          "    Es wird mit der 1. Ulichschen Näherung gerechnet." + Z +
          "    (Sie können die fehlenden Daten im Stoffdaten-Editor ergänzen.)" + Z + Z + "3)"},
         {}},
        {"omega missing only: still complete", [](auto& p) { p.verfuegbar.AlleOmega = false; }, Symbol::Information,
         "Datensatz komplett",
         {"3) Daten für Realgas-Dampfphasen-Berechnung" + Z + "    Azentrischer Faktor omega nicht für alle Stoffe verfügbar." + Z +
          "    Die Dampfphase kann nur mit der Idealgasgleichung berechnet werden." + Z +
          "    (Sie können die fehlenden Daten im Stoffdaten-Editor ergänzen.)" + Z + Z + "4)"},
         {"T(crit)"}},
        {"critical data missing", [](auto& p) { p.verfuegbar.AlleKritDaten = false; }, Symbol::Ausruf,
         "Berechnung mit Einschränkung möglich",
         {"3) Daten für Realgas-Dampfphasen-Berechnung" + Z + "    T(crit) oder p(crit) nicht für alle Stoffe verfügbar." + Z + Z + Z + "4)"},
         {"omega"}},
        {"vapour pressure missing", [](auto& p) { p.verfuegbar.AlleDampfdruck = false; }, Symbol::Ausruf,
         "Berechnung mit Einschränkung möglich",
         {"4) Dampfdruckdaten" + Z + "    nicht für alle Stoffe vorhanden." + Z + "    L-Phasen-Berechnung nicht möglich" + Z +
          "    (Sie können die fehlenden Daten im Stoffdaten-Editor ergänzen.)" + Z + Z + "5)"},
         {}},
        {"liquid density missing: icon and title unchanged", [](auto& p) { p.verfuegbar.AlleRhoL = false; }, Symbol::Information,
         "Datensatz komplett", {"5) L-Dichte = Fu(T)" + Z + "    nicht für alle Stoffe vorhanden" + Z}, {}},
        {"a later section overrides the error of section 1",
         [](auto& p) {
             p.verfuegbar.AlleBildungG = false;
             p.verfuegbar.AlleDampfdruck = false;
         },
         Symbol::Ausruf, "Berechnung mit Einschränkung möglich", {"Freie Idealgas"}, {}},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.was);
        auto p = vollstaendig();
        // The check runs before the change so that the change edits the flags directly; running it
        // afterwards would recompute and overwrite them.
        DatenVerfuegbarkeitPruefen(p.komponenten, p.modelle, p.verfuegbar);
        f.aendern(p);
        std::vector<Meldung> gezeigt;
        // The report hands its messages to the callback, which collects them here.
        DatensituationMelden(p, [&](const Meldung& m) { gezeigt.push_back(m); });
        // ASSERT rather than EXPECT, so that gezeigt[0] below always exists.
        ASSERT_EQ(gezeigt.size(), 1u);
        const Meldung& m = gezeigt[0];
        EXPECT_EQ(m.symbol, f.symbol);
        EXPECT_EQ(m.titel, f.titel);
        // On failure the whole text is printed for the fragment that is missing.
        for (const auto& t : f.enthaelt) EXPECT_NE(m.text.find(t), std::string::npos) << m.text;
        for (const auto& t : f.nicht) EXPECT_EQ(m.text.find(t), std::string::npos) << t;
        // rfind(Z, 0) == 0 tests for a Z prefix. This selects the Information cases whose single
        // fragment is the whole expected text: "complete", the real-formation list and the
        // enthalpy-only case. These must match exactly, not only contain the fragment.
        if (f.symbol == Symbol::Information && f.enthaelt.size() == 1 && f.enthaelt[0].rfind(Z, 0) == 0) {
            EXPECT_EQ(m.text, f.enthaelt[0]);
        }
    }
}

}  // namespace
}  // namespace vestral::databank
