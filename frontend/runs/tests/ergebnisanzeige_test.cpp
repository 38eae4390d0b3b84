// What the result window shows, without the window: reaction rows, the final-mixture table in its
// units, the advice after status 101, and K <-> delta(R)g0.

#include "runs/Ergebnisanzeige.hpp"
#include "Ergebnisdatei.hpp"
#include "Laufprojekt.hpp"

#include <unistd.h>

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

namespace vestral::runs {
namespace {

TEST(Ergebnisanzeige, KAndDeltaG0BothWays) {
    // At 298.15 K: delta(R)g0 = 0 gives K = 1; K = 10 gives -R T ln 10 = -5708.042 kJ/kmol.
    EXPECT_DOUBLE_EQ(KAusDeltaG0(0.0, 298.15)->toDouble(), 1.0);
    EXPECT_NEAR(*DeltaG0AusK(10.0, 298.15), -8.31451 * 298.15 * std::log(10.0), 1e-9);
    EXPECT_FALSE(KAusDeltaG0(-6000000.0, 298.15));  // beyond the field the solver writes
    EXPECT_FALSE(KAusDeltaG0(100.0, 0.0));
    EXPECT_FALSE(DeltaG0AusK(0.0, 298.15));
    EXPECT_FALSE(DeltaG0AusK(-1.0, 298.15));
}

// A typed K is one number, read beyond the range of a double as the box shows such a K, and
// within the bounds the box shows K (1E-1000, 9.999999E+998); K = 1E-400 at 298.15 K gives
// delta(R)g0 = 8.31451 * 298.15 * 400 ln 10 = 2283094.7... kJ/kmol.
TEST(Ergebnisanzeige, TypedKBeyondADoubleWithinTheBoxBounds) {
    const auto k = KAusText(" 1,0E-400 ");
    ASSERT_TRUE(k);
    EXPECT_NEAR(*DeltaG0AusK(*k, 298.15) / (8.31451 * 298.15 * 400 * std::log(10.0)), 1.0, 1e-14);
    EXPECT_DOUBLE_EQ(KAusText("2.5")->toDouble(), 2.5);
    EXPECT_EQ(KAusText("")->toDouble(), 0.0);
    for (const char* text : {"1.5.7", "1E-400x", "Überlauf", "1 2"}) EXPECT_FALSE(KAusText(text)) << text;
    const std::string name = "Reaktion 1: Gleichgewichtskonstante K";
    const auto grund = [&](const char* text) { return KNichtVerwendbar(name, text, *KAusText(text), 298.15); };
    EXPECT_EQ(grund("1E-400"), "");
    EXPECT_EQ(grund("9.999998E+998"), "");
    EXPECT_EQ(grund("-2"), name + " = \"-2\" ist keine Gleichgewichtskonstante: einen Wert über 0 eingeben!");
    for (const char* text : {"1E-1000", "1E-1200", "9.999999E+998", "1E1000", "1E-99999"})
        EXPECT_EQ(grund(text),
                  name + " = \"" + text +
                      "\" liegt außerhalb des Bereichs, den das Feld aufnimmt: einen Wert über 1E-1000 und unter "
                      "9.999999E+998 eingeben!")
            << text;
}

TEST(Ergebnisanzeige, ReactionRowsBeforeAndAfterARun) {
    test::Laufprojekt p;
    test::dimensionieren(p, 2, 3, 3);
    p.laeufe.Ergebnis.ErgT = 298.15;
    p.laeufe.Ergebnis.ErgProd3 = {0, 10.0, 1e308, 0.0};
    p.laeufe.Ergebnis.ErgProd2 = {0, 2.0, 0, 1.0};
    p.laeufe.Ergebnis.ErgProd4 = {0, 0.5, 0, 1.0};
    p.reaktionen.DeltaRG0[2] = 15000.0;
    p.bedingungen.ProzessModus = 1;
    const Reaktionszeile z1 = ErgebnisZeile(p.reaktionen, p.bedingungen, p.laeufe.Ergebnis, 1);
    EXPECT_EQ(z1.k, "1.000000E+001");
    EXPECT_EQ(z1.deltaG0, "-5.708042E+03");
    EXPECT_EQ(z1.kp, "1.000000E+00");
    const Reaktionszeile z2 = ErgebnisZeile(p.reaktionen, p.bedingungen, p.laeufe.Ergebnis, 2);
    EXPECT_EQ(z2.art, Reaktionszeile::Art::Marke);
    EXPECT_EQ(z2.k, "Überlauf");
    EXPECT_EQ(z2.deltaG0, "1.5E+04");
    p.bedingungen.ProzessModus = 3;
    EXPECT_EQ(ErgebnisZeile(p.reaktionen, p.bedingungen, p.laeufe.Ergebnis, 2).deltaG0, "s. Erg.-Liste");
    const Reaktionszeile z3 = ErgebnisZeile(p.reaktionen, p.bedingungen, p.laeufe.Ergebnis, 3);  // K = 0
    EXPECT_EQ(z3.art, Reaktionszeile::Art::Fehler);
    EXPECT_EQ(z3.k, " Überlauf");
    EXPECT_TRUE(z3.deltaG0.empty());
    // Before the first run the K column's one form as well; K = 0 marked.
    EXPECT_EQ(StartZeile(p.reaktionen, p.bedingungen, p.laeufe.Ergebnis, 1).k, "1.000000E+001");
    EXPECT_EQ(StartZeile(p.reaktionen, p.bedingungen, p.laeufe.Ergebnis, 3).k, " Überlauf");
    // After a run without equilibrium composition (status 2 to 98) the project's own K, in the
    // same form: delta(R)g0 = 15000 kJ/kmol at 298.15 K gives K = exp(-15000 / (8.31451 * 298.15))
    // = 2.355747E-03.
    p.laeufe.Ergebnis.LaufFehler = true;
    p.bedingungen.TSystem = 298.15;
    EXPECT_EQ(ErgebnisZeile(p.reaktionen, p.bedingungen, p.laeufe.Ergebnis, 2).k, "2.355747E-003");
    EXPECT_EQ(StartZeile(p.reaktionen, p.bedingungen, p.laeufe.Ergebnis, 2).k, "2.355747E-003");
    p.laeufe.Ergebnis.LaufFehler = false;
    // A reaction held off its equilibrium by a used-up pure phase: the file gives K(x phi) and
    // K(p phi), the products 0; the Kp column shows the constant, not 0 * 0.
    p.laeufe.Ergebnis.ErgProd3[1] = p.laeufe.Ergebnis.ErgProd5[1] = 1.767853;
    p.laeufe.Ergebnis.ErgProd2[1] = p.laeufe.Ergebnis.ErgProd4[1] = 0.0;
    EXPECT_EQ(ErgebnisZeile(p.reaktionen, p.bedingungen, p.laeufe.Ergebnis, 1, true).kp, "1.767853E+00");
    EXPECT_EQ(ErgebnisZeile(p.reaktionen, p.bedingungen, p.laeufe.Ergebnis, 1, false).kp, "0.000000E+00");
    p.laeufe.Ergebnis.ErgProd2[1] = 2.0;
    p.laeufe.Ergebnis.ErgProd4[1] = 0.5;
    p.laeufe.Ergebnis.ErgT = 500.0;
    p.laeufe.Ergebnis.ErgProd3[1] = 1e5;
    EXPECT_EQ(StartZeile(p.reaktionen, p.bedingungen, p.laeufe.Ergebnis, 1).deltaG0, "-4.786217E+04");
}

// A product the solver wrote at its field's bound (.1000000E-999 below the field, .9999999E+999
// above it) stands for no value: K shows the overflow mark's word with the project's
// delta(R)g0, not -R T ln(1E-1000); a Kp factor at its bound the same word. A K just inside the
// field is a value: at 350 K, K = 6.8E-999 gives delta(R)g0 = -8.31451 * 350 * ln(6.8E-999)
// = -8.31451 * 350 * (-2298.36559) = 6.688424E+06 kJ/kmol.
TEST(Ergebnisanzeige, ProductAtItsFieldBoundIsNoK) {
    test::Laufprojekt p;
    test::dimensionieren(p, 2, 4, 4);
    p.laeufe.Ergebnis.ErgT = 350.0;
    p.bedingungen.TSystem = 350.0;
    p.bedingungen.ProzessModus = 1;
    const WideReal unten(1.0, -1000), oben(9.999999, 998), innen(6.8, -999);
    p.laeufe.Ergebnis.ErgProd3 = {0, unten, oben, innen, innen};
    p.laeufe.Ergebnis.ErgProd2 = {0, 1.0, 1.0, 1.0, 1.0};
    p.laeufe.Ergebnis.ErgProd4 = {0, unten, oben, innen, unten};
    p.reaktionen.DeltaRG0 = {0, 7566000.0, -2500.0, 1.0, 1.0};
    for (int j : {1, 2}) {
        const Reaktionszeile z = ErgebnisZeile(p.reaktionen, p.bedingungen, p.laeufe.Ergebnis, j);
        EXPECT_EQ(z.art, Reaktionszeile::Art::Marke) << j;
        EXPECT_EQ(z.k, "Überlauf") << j;
        EXPECT_EQ(z.kp, "Überlauf") << j;
    }
    EXPECT_EQ(ErgebnisZeile(p.reaktionen, p.bedingungen, p.laeufe.Ergebnis, 1).deltaG0, "7.566E+06");
    const Reaktionszeile z3 = ErgebnisZeile(p.reaktionen, p.bedingungen, p.laeufe.Ergebnis, 3);
    EXPECT_EQ(z3.art, Reaktionszeile::Art::Wert);
    EXPECT_EQ(z3.k, "6.800000E-999");
    EXPECT_EQ(z3.deltaG0, "6.688424E+06");
    EXPECT_EQ(z3.kp, "6.800000E-999");
    EXPECT_EQ(ErgebnisZeile(p.reaktionen, p.bedingungen, p.laeufe.Ergebnis, 4).kp, "Überlauf");
    // Before the first run a K at its bound gives the project's own values.
    EXPECT_EQ(StartZeile(p.reaktionen, p.bedingungen, p.laeufe.Ergebnis, 1).deltaG0, "7.566E+06");
    EXPECT_EQ(StartZeile(p.reaktionen, p.bedingungen, p.laeufe.Ergebnis, 3).k, "6.800000E-999");
}

TEST(Ergebnisanzeige, FinalMixtureWithAPureSolid) {
    test::Laufprojekt p;
    test::dimensionieren(p, 2, 1, 1);
    p.komponenten.Stoffe.at(1).Komponente.Molmasse = 12.011f;  // graphite
    p.komponenten.Stoffe.at(2).Komponente.Molmasse = 44.0095f;
    p.komponenten.Stoffe.at(1).ReinphaseS = true;
    p.bedingungen.ReinphaseSAktiv = true;
    p.laeufe.Ergebnis.ErgN = {0, 0.5, 1.5};
    p.laeufe.Ergebnis.ErgNV = {0, 0.0, 1.5};
    p.laeufe.Ergebnis.ErgNL = {0, 0.0, 0.0};
    p.laeufe.Ergebnis.ErgFugV = {0, 0.0, 101.325};
    SummenBilden(p.komponenten, p.laeufe.Ergebnis);
    EXPECT_DOUBLE_EQ(p.laeufe.Ergebnis.SummeN, 2.0);
    EXPECT_DOUBLE_EQ(p.laeufe.Ergebnis.SummeNV, 1.5);
    EXPECT_DOUBLE_EQ(p.laeufe.Ergebnis.SummeNRein, 0.5);
    std::array<WideReal, 4> w{};
    const auto t0 = EndgemischTabelle(p.komponenten, p.bedingungen, p.status, p.laeufe.Ergebnis, 0, w);
    EXPECT_EQ(t0.zeilen[1], (std::array<std::string, 4>{"0.5", " 0", " 0", "0.5"}));
    EXPECT_EQ(t0.zeilen[2], (std::array<std::string, 4>{"1.5", "1.5", "0.000000E+00", " 0"}));
    EXPECT_EQ(t0.summen, (std::array<std::string, 4>{" 2", " 1.5", " 0", " .5"}));
    const auto t1 = EndgemischTabelle(p.komponenten, p.bedingungen, p.status, p.laeufe.Ergebnis, 1, w);
    EXPECT_EQ(t1.zeilen[1], (std::array<std::string, 4>{"0.25", " 0", " 0", " 1"}));
    EXPECT_EQ(t1.zeilen[2][3], " 0");
    EXPECT_EQ(t1.summen, (std::array<std::string, 4>{"1.0000000", "1.0000000", "", ""}));
    const auto t4 = EndgemischTabelle(p.komponenten, p.bedingungen, p.status, p.laeufe.Ergebnis, 4, w);
    EXPECT_FALSE(t4.globalAktiv);
    EXPECT_EQ(t4.zeilen[2][0], "");
    EXPECT_EQ(t4.zeilen[2][1], "101.325");
    EXPECT_EQ(t4.summen, (std::array<std::string, 4>{"", "", "", ""}));
    p.laeufe.Ergebnis.ErgN[2] = 0.00005;
    EXPECT_EQ(EndgemischTabelle(p.komponenten, p.bedingungen, p.status, p.laeufe.Ergebnis, 0, w).zeilen[2][0], "5.000000E-05");
    p.status.OhneDatenbank = true;
    EXPECT_FALSE(EndgemischTabelle(p.komponenten, p.bedingungen, p.status, p.laeufe.Ergebnis, 0, w).globalAktiv);
}

// Calcite at 1000 K with CaCO3 and CaO as pure solids: the search found p = 5.46 kPa, where CO2
// alone gives K x = 1 and the pure-substance run delta(R)g0 = 0 at (T, p). At p0 = 101.325 kPa:
// g0 = 0 - R T ln(p/p0) (the gas) - (p - p0)(V(CaO) - V(CaCO3)) (the solids).
TEST(Ergebnisanzeige, StandardValuesBesidePurePhases) {
    test::Laufprojekt p;
    test::dimensionieren(p, 3, 1, 1);
    p.reaktionen.ArbeitsMatrix[1][1] = -1;
    p.reaktionen.ArbeitsMatrix[2][1] = 1;
    p.reaktionen.ArbeitsMatrix[3][1] = 1;
    p.komponenten.Stoffe.at(1).ReinphaseS = p.komponenten.Stoffe.at(2).ReinphaseS = true;
    p.bedingungen.ReinphaseSAktiv = true;
    p.bedingungen.PhasenZustand = projekt::Phasenzustaende::Gas;
    p.bedingungen.ProzessModus = 1;
    p.bedingungen.TSystem = 1000.0;
    p.bedingungen.pSystem = 5.46;
    p.laeufe.Reinstofflauf.ErgDeltaRG0[1] = 0.0;
    p.laeufe.Reinstofflauf.V0Rein = {0, 0.03693, 0.01676, 0.0};
    const long double rt = 8.31451L * 1000.0L;
    const long double g0 = -rt * std::log(5.46L / 101.325L) - (5.46L - 101.325L) * (0.01676L - 0.03693L);
    const std::string note = StandardwerteHinweis(p, p.laeufe.Reinstofflauf);
    const auto pos = note.find("Reaktion 1: delta(R)g0 = ");
    ASSERT_NE(pos, std::string::npos) << note;
    EXPECT_NE(note.find("p = 5.46 kPa"), std::string::npos) << note;
    const double g = std::stod(note.substr(pos + 25));
    const double k = std::stod(note.substr(note.find("K = ", pos) + 4));
    EXPECT_NEAR(g, static_cast<double>(g0), 1e-6 * static_cast<double>(g0)) << note;
    EXPECT_NEAR(k, static_cast<double>(std::exp(-g0 / rt)), 1e-6 * k) << note;

    // No note where the K column is no gas product beside pure phases, or T is not fixed.
    const std::function<void(test::Laufprojekt&)> ohne[] = {
        [](test::Laufprojekt& q) { q.bedingungen.ReinphaseSAktiv = false; },
        [](test::Laufprojekt& q) { q.bedingungen.PhasenZustand = projekt::Phasenzustaende::DampfFluessig; },
        [](test::Laufprojekt& q) { q.bedingungen.ProzessModus = 3; },
        [](test::Laufprojekt& q) { q.optionen.ManuellK = true; },
        [](test::Laufprojekt& q) { q.status.OhneDatenbank = true; },
    };
    for (const auto& aendern : ohne) {
        test::Laufprojekt q = p;
        aendern(q);
        EXPECT_EQ(StandardwerteHinweis(q, q.laeufe.Reinstofflauf), "");
    }
}

// The final-mixture table shows each amount with the digits the result file gives it, read from a
// file: amounts below the range of single precision (down to 8.16E-124) and one whose seven
// digits single precision would change (0.0009969208 becomes 0.0009969207 there).
TEST(Ergebnisanzeige, FinalMixtureShowsTheAmountsOfTheFile) {
    test::Laufprojekt p;
    test::dimensionieren(p, 5, 1, 1);
    // A -> E; B, C and D take no part: n0 = (1, 0, 0, 0, 0.0009969208), xi = 1.
    p.komponenten.Stoffe.at(1).Anfangsmenge = 1.0;
    p.komponenten.Stoffe.at(5).Anfangsmenge = 0.0009969208;
    p.reaktionen.ArbeitsMatrix[1][1] = -1;
    p.reaktionen.ArbeitsMatrix[4][1] = 1;
    p.komponenten.Stoffe.at(4).Anfangsmenge = 0.001;
    test::Ergebnisdatei d;
    d.xi = {".1000000E+01"};
    d.n = {".4186970E-44", ".1400358E-41", ".8160000E-123", ".1001000E+01", ".9969208E-03"};
    d.produkte = {{".1000000E+01", ".1000000E+01", ".1000000E+01", ".1000000E+01", ".1000000E+01", ".0000000E+00",
                   ".0000000E+00", ".0000000E+00"}};
    const auto ordner = std::filesystem::temp_directory_path() / ("vestral_tabelle_" + std::to_string(::getpid()));
    std::filesystem::create_directories(ordner);
    std::string grund;
    ASSERT_EQ(d.lesen(p, p.laeufe, ordner, &grund), 0) << grund;
    std::filesystem::remove_all(ordner);
    SummenBilden(p.komponenten, p.laeufe.Ergebnis);
    std::array<WideReal, 4> w{};
    const auto t0 = EndgemischTabelle(p.komponenten, p.bedingungen, p.status, p.laeufe.Ergebnis, 0, w);
    const char* const mengen[] = {"", "4.186970E-45", "1.400358E-42", "8.160000E-124", "1.001", "0.0009969208"};
    for (int i = 1; i <= 5; ++i) {
        EXPECT_EQ(t0.zeilen[static_cast<std::size_t>(i)][0], mengen[i]) << i;
        EXPECT_EQ(t0.zeilen[static_cast<std::size_t>(i)][1], mengen[i]) << i;
    }
    // Mole fractions over the 1.0019969208 kmol of the gas: 4.186970E-45 / 1.0019969208 =
    // 4.1786256E-45, 8.160000E-124 / 1.0019969208 = 8.1437376E-124.
    const auto t1 = EndgemischTabelle(p.komponenten, p.bedingungen, p.status, p.laeufe.Ergebnis, 1, w);
    EXPECT_EQ(t1.zeilen[1][1], "4.178626E-45");
    EXPECT_EQ(t1.zeilen[3][1], "8.143738E-124");
}

// Amounts and fugacities below the range of a double stand in the table as the result file
// holds them, and what is formed from them with their digits (test::spurenDatei: mole fraction
// 7.00179E-652, mass 3.500895E-651 kg, mass fraction 3.500895E-651 / 36 = 9.724708E-653 over
// the 2 x 18 = 36 kg of water); one written at its field's bound shows the bound's word, and so do
// its share and mass.
TEST(Ergebnisanzeige, TableBelowTheRangeOfADouble) {
    test::Laufprojekt p;
    std::string grund;
    ASSERT_EQ(test::spurenLesen(p, grund), 0) << grund;
    SummenBilden(p.komponenten, p.laeufe.Ergebnis);
    struct Fall {
        int einheit;
        std::size_t spalte;
        std::array<const char*, 3> texte;
    };
    const Fall faelle[] = {
        {0, 0, {"1.400358E-651", "Überlauf", "2"}},
        {0, 1, {"1.400358E-651", "Überlauf", "2"}},
        {1, 1, {"7.001790E-652", "Überlauf", "1"}},
        {2, 1, {"3.500895E-651", "Überlauf", "36"}},
        {3, 1, {"9.724708E-653", "Überlauf", "1"}},
        {4, 1, {"7.094564E-650", "Überlauf", "101.325"}},  // fugacities
    };
    for (const Fall& f : faelle) {
        std::array<WideReal, 4> w{};
        const auto t = EndgemischTabelle(p.komponenten, p.bedingungen, p.status, p.laeufe.Ergebnis, f.einheit, w);
        for (std::size_t i = 1; i <= 3; ++i)
            EXPECT_EQ(t.zeilen[i][f.spalte], f.texte[i - 1]) << "unit " << f.einheit << ", substance " << i;
    }
}

// The K column before a run, from delta(R)g0: a K beyond the range of a double but within the
// field the solver writes is shown in full, one beyond that field with the word the window shows
// after the run; never 0. At 298.15 K, R T = 8.31451 * 298.15 = 2478.9711565 kJ/kmol:
//   delta(R)g0 =  2E6: ln K = -806.786313, log10 K = -350.382844, K = 4.141485E-351
//   delta(R)g0 = -2E6: K = 1 / 4.141485E-351 = 2.414593E+350
//   delta(R)g0 =  6E6: log10 K = -1051.148532, beyond the field's 1E-1000
TEST(Ergebnisanzeige, KBeforeTheRunBeyondTheRangeOfADouble) {
    test::Laufprojekt p;
    test::dimensionieren(p, 2, 3, 3);
    p.bedingungen.TSystem = 298.15;
    p.reaktionen.DeltaRG0 = {0, 2e6, -2e6, 6e6};
    const Reaktionszeile z1 = ProjektZeile(p.reaktionen, p.bedingungen, 1);
    EXPECT_EQ(z1.art, Reaktionszeile::Art::Wert);
    EXPECT_EQ(z1.k, "4.141485E-351");
    EXPECT_EQ(ProjektZeile(p.reaktionen, p.bedingungen, 2).k, "2.414593E+350");
    const Reaktionszeile z3 = ProjektZeile(p.reaktionen, p.bedingungen, 3);
    EXPECT_EQ(z3.art, Reaktionszeile::Art::Fehler);
    EXPECT_EQ(z3.k, " Überlauf");
    EXPECT_EQ(z3.deltaG0, "6E+06");
    // before the first run the launch shows the same
    EXPECT_EQ(StartZeile(p.reaktionen, p.bedingungen, p.laeufe.Ergebnis, 1).k, "4.141485E-351");
    EXPECT_EQ(StartZeile(p.reaktionen, p.bedingungen, p.laeufe.Ergebnis, 3).k, " Überlauf");
}

TEST(Ergebnisanzeige, AdviceAfterAOneSidedEquilibrium) {
    const std::string rechts = Hinweis101(5e6);
    EXPECT_NE(rechts.find("(=>)"), std::string::npos);
    EXPECT_NE(rechts.find("Maximal-Xi-Wertes"), std::string::npos);
    const std::string links = Hinweis101(2e-5);
    EXPECT_NE(links.find("(<=)"), std::string::npos);
    EXPECT_NE(links.find("Minimal-Xi-Wertes"), std::string::npos);
    EXPECT_EQ(Hinweis101(1.0),
              "\r\n     3) Über den Button \"Weiter\" erhalten Sie die gewünschte Gleichgewichts-Zusammensetzung");
}

}  // namespace
}  // namespace vestral::runs
