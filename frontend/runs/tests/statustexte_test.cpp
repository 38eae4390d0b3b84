// Status values of both console programs as messages, and the number texts of the result
// windows.

#include "conditions/Bedingungen.hpp"
#include "runs/Statustexte.hpp"
#include "Laufprojekt.hpp"
#include "runs/Zahlformen.hpp"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <string>

namespace vestral::runs {
namespace {

// Checks the message texts built for status codes of the equilibrium solver and of the
// pure-substance program, and the number formats used in the result windows. Each equilibrium case
// passes a raw solver status through GleichgewichtStatusWerten. The evaluated code then goes, with
// the project's components, reactions and result set, to GleichgewichtMeldung, and the test
// compares style, title and text. Pure-substance cases pass a code plus a per-component vector of
// flag values, and those values decide which components each list names. Texts are compared whole,
// or by prefix and suffix with the two helpers at the top.
bool beginnt(const std::string& s, const std::string& a) { return s.rfind(a, 0) == 0; }
// Suffix test. The size check comes first because s.size() - e.size() is unsigned and would wrap
// around for a suffix longer than s, for example s of 3 characters and e of 5.
bool endet(const std::string& s, const std::string& e) {
    return s.size() >= e.size() && s.compare(s.size() - e.size(), e.size(), e) == 0;
}

// One row of the status table. The raw status goes through GleichgewichtStatusWerten before the
// message is built. Only the start of the text is compared, since several texts continue with
// advice or numbers.
struct GFall {
    int status;          // as the solver wrote it
    int stil;
    const char* titel;
    const char* anfang;  // start of the text
};

TEST(Gleichgewichtsmeldung, StatusToStyleTitleAndText) {
    test::Laufprojekt p;
    // One reaction, so the status-1 text has no hint on dependent reactions; that hint is tested
    // further down.
    p.reaktionen.AnzahlReaktionen = 1;
    const GFall faelle[] = {
        {1, 48, "Warnung (T2-1)", "KEINE BERECHNUNG DER GLEICHGEWICHTS-ZUSAMMENSETZUNG MÖGLICH   \r\n"},
        {2, 16, "Fehler aufgetreten (T2-2)", "Fehler beim Einlesen von TO_DAL2.DAT: fälschlich T, p = 0"},
        {4, 16, "Fehler aufgetreten (T2-4)", "Daten für Berechnung der Aktivitätskoeffizienten nicht korrekt.\r\n(WILSON"},
        {6, 16, "Fehler aufgetreten (T2-6)",
         "Daten für Berechnung der Fugazitätskoeffizienten nicht korrekt.\r\n(Virialgleichung bzw. kubische"},
        {8, 16, "Fehler aufgetreten (T2-8)", "8"},
        {9, 16, "Fehler aufgetreten (T2-9)", "Fehler beim Einlesen von TO_DAL2.DAT: negative Anfangsstoffmenge"},
        {62, 48, "Warnung (T2-162)", "Konvergenzkriterium nicht erreicht (Gemisch)\r\n\r\nPrüfen"},
        {65, 48, "Warnung (T2-165)", "Konvergenzkriterium nicht erreicht (Gemisch)"},
        {74, 16, "Fehler aufgetreten (T2-74)", "Konvergenzkriterium nicht erreicht (Reinstoffe)"},
        {94, 16, "Fehler aufgetreten (T2-94)", "Fehler beim File-Öffnen/Lesen von WW-Parameter-File"},
        {99, 16, "Fehler aufgetreten (T2-99)", "Lesefehler FROM_DL2.DAT"},
        {100, 16, "Fehler aufgetreten (T2-100)", "Fehler aufgetreten (kein Rückkehrfile FROM_DL2.DAT)\r\n\r\nHinweis:"},
        {101, 48, "Warnung (T2-101)", "101"},
        {102, 48, "Warnung (T2-102)", "Trotz gewählter Optionen \"Flüssigphase real\" und/oder\r\n"},
        {105, 48, "Warnung (T2-105)", "mit der NAPHTALI-Methode"},
        {106, 48, "Warnung (T2-106)", "Probleme beim Schreiben der Files proj_nam.ngi, proj_nam.xgi"},
        {211, 64, "Hinweis (T2-211)", "Probleme bei der VLE-Berechnung mit den Anfangswerten\r\n"},
        {213, 64, "Hinweis (T2-213)", "Hinweis, dass das Anfangsgemisch unter diesen\r\nBedingungen als homogene L-Phase"},
        {214, 64, "Hinweis (T2-214)", "Hinweis, dass der Verlauf der Funktionen"},
        {250, 64, "Hinweis (T2-250)", "250"},
    };
    // The expected titles carry the evaluated code: solver values 62 and 65 come out as T2-162 and
    // T2-165 with warning style, while 1, 101 and 250 keep their numbers.
    for (const auto& f : faelle) {
        const int s = GleichgewichtStatusWerten(f.status);
        const Meldung m = GleichgewichtMeldung(s, p.komponenten, p.reaktionen, p.laeufe.Ergebnis);
        EXPECT_EQ(m.stil, f.stil) << f.status;
        EXPECT_EQ(m.titel, f.titel) << f.status;
        EXPECT_TRUE(beginnt(m.text, f.anfang)) << f.status << ": " << m.text;
    }
    // Exactly the number for an unknown status.
    EXPECT_EQ(GleichgewichtMeldung(8, p.komponenten, p.reaktionen, p.laeufe.Ergebnis).text, "8");
    // 250 likewise has no words of its own, though its style is the same as that of 211 to 214 in
    // the table.
    EXPECT_EQ(GleichgewichtMeldung(250, p.komponenten, p.reaktionen, p.laeufe.Ergebnis).text, "250");
}

TEST(Gleichgewichtsmeldung, EveryStatusTheSolverWritesHasWords) {
    test::Laufprojekt p;
    // Every listed value is one the solver can write. After evaluation, none may fall back to the
    // bare number, which is what an unknown code yields, so a solver code added without a text
    // fails this check.
    for (int s : {1, 2, 3, 4, 5, 6, 7, 9, 10, 20, 21, 30, 31, 40, 62, 63, 64, 65, 72, 73, 74, 75, 80, 81, 90, 92, 93,
                  94, 99, 100, 102, 103, 104, 105, 106, 210, 211, 212, 213, 214, 215, 216}) {
        const int w = GleichgewichtStatusWerten(s);
        EXPECT_NE(GleichgewichtMeldung(w, p.komponenten, p.reaktionen, p.laeufe.Ergebnis).text, std::to_string(w)) << s;
    }
}

// A run project of four substances with these names, two reactions, one of them active.
test::Laufprojekt vierStoffe(const std::array<const char*, 4>& namen) {
    test::Laufprojekt p;
    test::dimensionieren(p, 4, 2, 1);
    // Stoffe is indexed from 1 to 4 after dimensionieren, so namen[0] goes to substance 1.
    for (int i = 1; i <= 4; ++i)
        p.komponenten.Stoffe.at(i).Komponente.Name = projekt::FesterText(namen[static_cast<std::size_t>(i - 1)], projekt::kNameLaenge);
    return p;
}

// C + CO2 = 2 CO with the carbon used up: the note names the substance of the pure phase at the
// floor (not the gas at the floor beside it), and speaks of other reactions only where there are.
TEST(Gleichgewichtsmeldung, UsedUpPhaseIsANoteNamingTheSubstance) {
    test::Laufprojekt p = vierStoffe({"Kohlenstoff", "Kohlendioxid", "Kohlenmonoxid", "Stickstoff"});
    p.komponenten.Stoffe.at(1).ReinphaseS = true;
    // ErgN is indexed by substance number, with slot 0 unused. Carbon sits at the floor of 1E-11.
    // Substance 2 at 1.2E-11 is not named while it is not flagged as a pure phase.
    p.laeufe.Ergebnis.ErgN = {0.0, 1e-11, 1.2e-11, 2.0, 1.0};
    const Meldung eine = GleichgewichtMeldung(215, p.komponenten, p.reaktionen, p.laeufe.Ergebnis);
    EXPECT_EQ(eine.stil, kStilHinweis);
    EXPECT_EQ(eine.titel, "Hinweis (T2-215)");
    EXPECT_EQ(eine.text, "Hinweis, dass im Gleichgewicht eine reine Phase aufgebraucht ist.\r\n"
                         "Betrifft: Kohlenstoff (Komponente 1)\r\n"
                         "Die Stoffmenge steht an der Untergrenze von 1E-11 kmol;\r\n"
                         "die Reaktion ist daher nicht im Gleichgewicht.");
    // A second active reaction changes the closing sentence to speak of the reactions with this
    // phase and of the others. Flagging substance 2 as a liquid pure phase makes it named too,
    // even at 1.2E-11, just above the floor.
    p.reaktionen.AnzahlReaktionenAktiv = 2;
    p.komponenten.Stoffe.at(2).ReinphaseL = true;
    const Meldung zwei = GleichgewichtMeldung(215, p.komponenten, p.reaktionen, p.laeufe.Ergebnis);
    EXPECT_EQ(zwei.text, "Hinweis, dass im Gleichgewicht eine reine Phase aufgebraucht ist.\r\n"
                         "Betrifft: Kohlenstoff (Komponente 1), Kohlendioxid (Komponente 2)\r\n"
                         "Die Stoffmenge steht an der Untergrenze von 1E-11 kmol;\r\n"
                         "die Reaktionen mit dieser Phase sind daher nicht im Gleichgewicht,\r\n"
                         "die übrigen Reaktionen sind im Gleichgewicht.");
}

// A gas that the pure phases took up whole (lime and carbon dioxide to calcite, the lime in
// excess; and with the lime used up as well, a second reaction beside it): the note names the
// gas and its species, at the floor together.
TEST(Gleichgewichtsmeldung, UsedUpGasIsNamedAsThePhase) {
    test::Laufprojekt p = vierStoffe({"Calciumoxid", "Kohlendioxid", "Calciumcarbonat", "Kohlenmonoxid"});
    p.komponenten.Stoffe.at(1).ReinphaseS = true;
    p.komponenten.Stoffe.at(3).ReinphaseS = true;
    // the gas's 1E-11 kmol shared by its two species by their law
    p.laeufe.Ergebnis.ErgN = {0.0, 1.0, 9.9e-12, 1.5, 1e-13};
    // Species 2 and 4 add up to 9.9E-12 + 1E-13 = 1E-11, so the gas is at the floor. CaO at 1.0
    // and calcite at 1.5 are pure phases well above it, so only the gas is named.
    EXPECT_EQ(GleichgewichtMeldung(215, p.komponenten, p.reaktionen, p.laeufe.Ergebnis).text,
              "Hinweis, dass im Gleichgewicht die Gasphase aufgebraucht ist.\r\n"
              "Betrifft: Gasphase: Kohlendioxid (Komponente 2), Kohlenmonoxid (Komponente 4)\r\n"
              "Die Gasphase steht mit zusammen 1E-11 kmol an der Untergrenze;\r\n"
              "die Reaktion ist daher nicht im Gleichgewicht.");
    // With CaO lowered to the floor as well, one note covers the pure phase and the gas and names
    // the pure phase before the gas species. With two active reactions, the note uses the wording
    // for combinations that change neither.
    p.laeufe.Ergebnis.ErgN[1] = 1e-11;
    p.reaktionen.AnzahlReaktionenAktiv = 2;
    EXPECT_EQ(GleichgewichtMeldung(215, p.komponenten, p.reaktionen, p.laeufe.Ergebnis).text,
              "Hinweis, dass im Gleichgewicht reine Phasen und die Gasphase aufgebraucht sind.\r\n"
              "Betrifft: Calciumoxid (Komponente 1); Gasphase: Kohlendioxid (Komponente 2), Kohlenmonoxid (Komponente 4)\r\n"
              "Die Gasphase steht mit zusammen 1E-11 kmol an der Untergrenze, die reinen Phasen mit je 1E-11 kmol;\r\n"
              "die Reaktionen, die die Gasmenge oder diese reinen Phasen ändern, sind daher\r\n"
              "einzeln nicht im Gleichgewicht; im Gleichgewicht sind die Reaktionen und\r\n"
              "Kombinationen von Reaktionen, die weder die Gasmenge insgesamt noch\r\n"
              "diese reinen Phasen ändern.");
}

// 2 Fe + O2 = 2 FeO beside CaO + CO2 = CaCO3, the gas (O2, CO2) taken up whole by iron and lime:
// each reaction changes the gas amount, so neither is in equilibrium on its own; what holds is
// the exchange of O2 for CO2 between the pure phases (the first minus the second reaction), which
// leaves the gas amount as it is. The note says so and never that "the other reactions" are.
TEST(Gleichgewichtsmeldung, UsedUpGasByTwoReactionsNamesTheGasNeutralCombination) {
    test::Laufprojekt p = vierStoffe({"Eisen", "Sauerstoff", "Eisen(II)-oxid", "Kohlendioxid"});
    p.komponenten.Stoffe.at(1).ReinphaseS = true;
    p.komponenten.Stoffe.at(3).ReinphaseS = true;
    p.reaktionen.AnzahlReaktionenAktiv = 2;
    // O2 at 4E-12 plus CO2 at 6E-12 again make 1E-11 of gas. Iron at 2.0 and FeO at 1.0 stay above
    // the floor, so only the gas is named.
    p.laeufe.Ergebnis.ErgN = {0.0, 2.0, 4e-12, 1.0, 6e-12};
    const std::string text = GleichgewichtMeldung(215, p.komponenten, p.reaktionen, p.laeufe.Ergebnis).text;
    EXPECT_EQ(text, "Hinweis, dass im Gleichgewicht die Gasphase aufgebraucht ist.\r\n"
                    "Betrifft: Gasphase: Sauerstoff (Komponente 2), Kohlendioxid (Komponente 4)\r\n"
                    "Die Gasphase steht mit zusammen 1E-11 kmol an der Untergrenze;\r\n"
                    "die Reaktionen, die die Gasmenge ändern, sind daher einzeln nicht im Gleichgewicht;\r\n"
                    "im Gleichgewicht sind die Reaktionen und Kombinationen von Reaktionen,\r\n"
                    "die die Gasmenge insgesamt nicht ändern.");
    // With no pure phase at the floor, the text must not claim that the remaining reactions are in
    // equilibrium.
    EXPECT_EQ(text.find("übrigen"), std::string::npos);
}

TEST(Gleichgewichtsmeldung, NoSolutionNamesDependentReactionsOnlyForSeveralRows) {
    test::Laufprojekt p;
    p.reaktionen.AnzahlReaktionen = 3;
    // With three reactions, the status-1 text gains the hint that some may still be dependent.
    // With one reaction it ends after the fixed advice.
    const std::string drei = GleichgewichtMeldung(1, p.komponenten, p.reaktionen, p.laeufe.Ergebnis).text;
    EXPECT_TRUE(endet(drei, "  auszuwerten.\r\n\r\n- evtl. noch abhängige Reaktionen im System\r\n  (Testen unter Stöchiometrie)"));
    p.reaktionen.AnzahlReaktionen = 1;
    EXPECT_TRUE(endet(GleichgewichtMeldung(1, p.komponenten, p.reaktionen, p.laeufe.Ergebnis).text, "  auszuwerten."));
}

TEST(Gleichgewichtsmeldung, HomogeneousPhasesQuoteBothPressures) {
    test::Laufprojekt p;
    p.laeufe.Ergebnis.ErgPLV = 150.5;
    p.laeufe.Ergebnis.ErgPVL = 80.25;
    // Status 103 quotes both computed pressures from the result set, p(LV) from ErgPLV and p(VL)
    // from ErgPVL, each after two spaces as the expected text shows.
    const std::string t = GleichgewichtMeldung(103, p.komponenten, p.reaktionen, p.laeufe.Ergebnis).text;
    EXPECT_EQ(t, "VLE-Berechnung mit Lösung im UP NEWTON,\r\naber p < p(VL) => homogene Gasphase.\r\n\r\n"
                 "Berechneter Dampfdruck: p(LV)/kPa =  150.5\r\nBerechneter Kondensationsdruck: p(VL)/kPa =  80.25\r\n"
                 "(Wählen Sie einen Systemdruck zwischen p(LV) und p(VL),\r\n um ein 2-Phasen-Gemisch zu erhalten.)");
    // Status 104 is the counterpart for a homogeneous liquid phase.
    EXPECT_NE(GleichgewichtMeldung(104, p.komponenten, p.reaktionen, p.laeufe.Ergebnis).text.find("aber p > p(LV) => homogene Flüssigphase."), std::string::npos);
}

TEST(Reinstoffmeldung, ErrorsWithTheirSubstanceLists) {
    // Component numbers are the vector indices: the values at 2 and 4 are non-zero, giving the
    // list "2 4".
    const std::vector<std::int16_t> c11{0, 0, 1, 0, 1};
    const Meldung m = ReinstoffFehlerMeldung(11, c11);
    EXPECT_EQ(m.stil, kStilFehler);
    EXPECT_EQ(m.titel, "Ausführung nicht möglich (FEHLER T1-11)");
    EXPECT_TRUE(beginnt(m.text, "Betrifft Komponente(n) 2 4 :\r\nVirialgleichung hier nicht sinnvoll"));
    EXPECT_TRUE(endet(m.text, "Idealgasgleichung verwenden.\r\n"));

    // With flags 1, 2 and 3 at components 1 to 3, the virial list holds 1 and 3 and the
    // heat-capacity list holds 2 and 3. A flag of 3 counts toward both lists, which come in that
    // order, separated by an empty line.
    const std::string t23 = ReinstoffFehlerMeldung(23, {0, 1, 2, 3}).text;
    const auto zweite = t23.find("\r\n\r\nBetrifft Komponente(n) 2 3 :\r\nBerechnung der Wärmekapazität");
    EXPECT_TRUE(beginnt(t23, "Betrifft Komponente(n) 1 3 :\r\nVirialgleichung"));
    EXPECT_NE(zweite, std::string::npos) << t23;
    EXPECT_TRUE(endet(t23, "(Fenster \"Modelle\")\r\n"));

    // Codes 10, 100 and 91 have fixed texts and need no list.
    EXPECT_EQ(ReinstoffFehlerMeldung(10, {}).text, "File PUREFN.EXE fehlt im Arbeitsverzeichnis von VESTRAL ");
    EXPECT_EQ(ReinstoffFehlerMeldung(100, {}).text, "kein (lesbares) Rückkehrfile FROM_DL1.DAT");
    EXPECT_EQ(ReinstoffFehlerMeldung(91, {}).text,
              "Sonderfall Reinstoffphasen, 1 Freiheitsgrad:\r\nDas Berechnungsziel Kx konnte nicht erreicht "
              "werden;\r\nkeine Lösung vorhanden.");
    // No text of its own: its number.
    EXPECT_EQ(ReinstoffFehlerMeldung(7, {}).text, "7");
    // The title still carries the code when there is no text.
    EXPECT_EQ(ReinstoffFehlerMeldung(7, {}).titel, "Ausführung nicht möglich (FEHLER T1-7)");
}

TEST(Reinstoffmeldung, WarningsWithTheirSubstanceLists) {
    // Code 0 means no warning and yields an empty text.
    EXPECT_TRUE(ReinstoffWarnungMeldung(0, {0, 1}, projekt::Dampfphasenmodell::Idealgas).text.empty());
    // The wording of 102 follows the vapour model: with Idealgas the expected text speaks of the
    // cubic equation of state, with VirialKreuzdaten of the virial equation.
    const Meldung m102 = ReinstoffWarnungMeldung(102, {0, 0, 1}, projekt::Dampfphasenmodell::Idealgas);
    EXPECT_EQ(m102.stil, kStilWarnung);
    EXPECT_EQ(m102.titel, "WARNUNG (T1-102)");
    EXPECT_TRUE(beginnt(m102.text, "Betrifft Komponente(n) 2 :\r\n(T < Tcr): Kubische EOS nicht sinnvoll"));
    EXPECT_NE(ReinstoffWarnungMeldung(102, {0, 1}, projekt::Dampfphasenmodell::VirialKreuzdaten)
                  .text.find("(T < Tcr): Virialgleichung nicht sinnvoll"),
              std::string::npos);

    // Flags 5, 4 and 1 sit at components 1 to 3. Values 5 and 1 both contain the bit 1, listing "1
    // 3" under the virial text. Values 5 and 4 both contain the bit 4, listing "1 2" under the
    // heat-capacity text. The pressure sentence of 306 comes first, and the virial list precedes
    // the heat-capacity list.
    const std::string t = ReinstoffWarnungMeldung(306, {0, 5, 4, 1}, projekt::Dampfphasenmodell::Virialgleichung).text;
    EXPECT_TRUE(beginnt(t, "Anwendung der Virial-Gasgleichung nicht sinnvoll, weil p > 4000 kPa \r\n"));
    const auto l1 = t.find("\r\n\r\nBetrifft Komponente(n) 1 3 :\r\n(T < Tcr): Virialgleichung ");
    const auto l2 = t.find("\r\n\r\nBetrifft Komponente(n) 1 2 :\r\nGasphasenwärmekapazitäten");
    EXPECT_NE(l1, std::string::npos) << t;
    EXPECT_NE(l2, std::string::npos) << t;
    EXPECT_LT(l1, l2);
    EXPECT_TRUE(endet(t, "cp(iG) = (6/2)R + R = 33,3 kJ/kmol/K\r\n"));
    EXPECT_EQ(ReinstoffWarnungMeldung(140, {}, projekt::Dampfphasenmodell::Idealgas).text,
              "Wechsel im Referenzsystem (Bildungsgrößen - konventionelle Größen)\r\ngegenüber eingestellter "
              "Variante (=> Optionen)");
    // Code 150 has no text and falls back to its number.
    EXPECT_EQ(ReinstoffWarnungMeldung(150, {}, projekt::Dampfphasenmodell::Idealgas).text, "150");
    // the T (given or found) outside the heat-capacity data of the substances with code 8
    const Meldung m141 = ReinstoffWarnungMeldung(141, {0, 8, 0, 8}, projekt::Dampfphasenmodell::Idealgas);
    EXPECT_EQ(m141.titel, "WARNUNG (T1-141)");
    EXPECT_EQ(m141.text, "Betrifft Komponente(n) 1 3 :\r\nDie Temperatur (vorgegeben oder gesucht) liegt außerhalb des "
                         "Gültigkeitsbereichs der cp-Funktion(en);\r\ndie Ergebnisse beruhen auf extrapolierten "
                         "Wärmekapazitäten.\r\n(zum Gültigkeitsbereich s. Daten/Stoffdaten-Editor)");
}

TEST(Zahlformen, PatternsWithAPointWhateverTheLocale) {
    // FormatE6 gives six decimals and a two-digit exponent by default. The second argument widens
    // the exponent to three digits, and 1E+308 takes three digits anyway.
    EXPECT_EQ(FormatE6(10.0), "1.000000E+01");
    EXPECT_EQ(FormatE6(10.0, 3), "1.000000E+001");
    EXPECT_EQ(FormatE6(1234.5678, 3), "1.234568E+003");
    EXPECT_EQ(FormatE6(5e-5), "5.000000E-05");
    EXPECT_EQ(FormatE6(0.0), "0.000000E+00");
    EXPECT_EQ(FormatE6(1e308), "1.000000E+308");
    // FormatE6Kurz drops trailing zeros of the mantissa, so 1.500000 becomes 1.5.
    EXPECT_EQ(FormatE6Kurz(-5708.042), "-5.708042E+03");
    EXPECT_EQ(FormatE6Kurz(15000.0), "1.5E+04");
    // a mantissa without decimals has no point: 2 x 10^7, -1 x 10^-5
    EXPECT_EQ(FormatE6Kurz(2e7), "2E+07");
    EXPECT_EQ(FormatE6Kurz(-1e-5), "-1E-05");
    // -8.31451 × 500 × ln(1e5) = -4157.255 × 11.5129 ≈ -47862.17, shown with seven significant
    // digits.
    EXPECT_EQ(FormatE6Kurz(-8.31451 * 500 * std::log(1e5)), "-4.786217E+04");
    // delta(R)g0 = -R T ln K at K = 1 is a zero with a sign: shown without it
    EXPECT_EQ(FormatE6Kurz(-8.31451 * 1167.0 * std::log(1.0)), "0E+00");
    EXPECT_EQ(FormatE6Kurz(1.0), "1E+00");
    // Negative zero also loses its sign in the long form.
    EXPECT_EQ(FormatE6(-0.0), "0.000000E+00");
    EXPECT_EQ(FormatFest2(700.0), "700.00");
    // The fixed form writes no zero before the point.
    EXPECT_EQ(FormatFest2(0.5), ".50");
    EXPECT_EQ(FormatAllgemein(0.25), "0.25");
    // Six significant digits: 2.7530951 rounds to 2.753095.
    EXPECT_EQ(FormatAllgemein(2.7530951), "2.753095");
    // Zahltext puts a space where a minus would go and drops the leading zero, so 0.25 and -2.5
    // both take four characters.
    EXPECT_EQ(conditions::Zahltext(1.5), " 1.5");
    EXPECT_EQ(conditions::Zahltext(0.25), " .25");
    EXPECT_EQ(conditions::Zahltext(-2.5), "-2.5");
    // ZahltextEinfach also keeps the space before a positive value.
    EXPECT_EQ(conditions::ZahltextEinfach(101.325), " 101.325");
}

// The front end ends an overrunning solver itself: the advice names no tool of another system.
TEST(Gleichgewichtsmeldung, NoResultFileAdviceFitsThisSystem) {
    // A default project and an empty result set are enough, since only the wording of the
    // status-100 advice is checked.
    const std::string t = GleichgewichtMeldung(100, projekt::Projekt{}.komponenten, projekt::Projekt{}.reaktionen, stand::ErgebnisSatz{}).text;
    for (const char* fremd : {"Windows", "Taskmanager", ".exe", "eqsolv.exe"})
        EXPECT_EQ(t.find(fremd), std::string::npos) << fremd;
    // The advice must instead say that the front end ends the program itself, and point to the
    // solver in the program folder.
    EXPECT_NE(t.find("VESTRAL das Programm beendet"), std::string::npos);
    EXPECT_NE(t.find("EQSOLV im Programmordner"), std::string::npos);
}

}  // namespace
}  // namespace vestral::runs
