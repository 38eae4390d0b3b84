// Runs of the real console programs on the demo project, and of small fake programs for the
// failure paths: time-out, exit without end marker, missing program, unreadable result,
// old files that cannot be removed.

#include "runs/Laeufe.hpp"
#include "Laufprojekt.hpp"

#include "Demoprojekt.hpp"
#include "common/number_text.hpp"
#include "program_run.hpp"

#include <gtest/gtest.h>

#include <QCoreApplication>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <fstream>
#include <iostream>
#include <iterator>
#include <sstream>
#include <thread>

namespace vestral::runs {
namespace {

using test::Programmordner;
namespace fs = std::filesystem;
using Uhr = std::chrono::steady_clock;

constexpr double kR = 8.31451;  // kJ/(kmol K)

// One record of a result file as a number (E or D exponent).
double satz(const fs::path& datei, int nummer) {
    std::ifstream in(datei, std::ios::binary);
    std::string z;
    for (int k = 1; k <= nummer; ++k) std::getline(in, z);
    for (char& c : z)
        if (c == 'D') c = 'E';
    return std::strtod(z.c_str(), nullptr);
}

class Laeufe : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        static int argc = 1;
        static char name[] = "runs_laeufe_test";
        static char* argv[] = {name, nullptr};
        if (!QCoreApplication::instance()) app_ = new QCoreApplication(argc, argv);
    }
    void SetUp() override { test::demoProjektBauen(p, p.laeufe, bank); }

    static inline QCoreApplication* app_ = nullptr;
    Programmordner ordner;
    test::Laufprojekt p;
    databank::OffeneBank bank;
};

TEST_F(Laeufe, DemoProjectFilledFromTheRealProgramsInAFolderWithBlanks) {
    ordner.echteProgramme();
    ordner.schreiben("WRITEEND.END", "");  // stale marker of an earlier run
    ordner.schreiben("FROM_DL1.DAT", "   0\n");
    const ReinstoffLauf r = ReinstoffRechnungStarten(p, p.laeufe, ordner.pfad(), bank);
    ASSERT_TRUE(r.status == 0 || r.status > 100) << r.status;
    const fs::path dl1 = ordner.pfad() / "FROM_DL1.DAT";
    // Records: status, 3 codes, 7 x 3 values, the reaction, T, p.
    EXPECT_DOUBLE_EQ(p.laeufe.Reinstofflauf.G0Rein[3], satz(dl1, 7));
    EXPECT_DOUBLE_EQ(p.laeufe.Reinstofflauf.Cp0L[3], satz(dl1, 25));
    EXPECT_DOUBLE_EQ(p.reaktionen.DeltaRG0[1], satz(dl1, 26));
    EXPECT_DOUBLE_EQ(p.laeufe.Reinstofflauf.ErgDeltaRG0[1], p.reaktionen.DeltaRG0[1]);
    EXPECT_DOUBLE_EQ(p.bedingungen.TSystem, satz(dl1, 27));  // the file's echo
    EXPECT_DOUBLE_EQ(satz(dl1, 27), 700.0);
    EXPECT_DOUBLE_EQ(p.bedingungen.pSystem, satz(dl1, 28));
    // Independent: 2 x the Gibbs energy of formation of ammonia at 700 K, 27.190 kJ/mol at
    // 100 kPa (NIST-JANAF Thermochemical Tables, 4th ed., 1998), moved by the bank's formation
    // enthalpy at 298.15 K, -45.556 kJ/mol (Active Thermochemical Tables 1.172) against JANAF's
    // -45.898 kJ/mol, and taken to 101.325 kPa for the two moles of gas lost: -2 R T ln(101.325/100).
    const double janaf = 2 * (27190.0 + (45898.0 - 45556.0)) - 2 * kR * 700.0 * std::log(101.325 / 100.0);
    EXPECT_NEAR(p.reaktionen.DeltaRG0[1], janaf, 0.002 * janaf);

    const GleichgewichtLauf g = GleichgewichtStarten(p, p.laeufe, ordner.pfad());
    ASSERT_EQ(g.status, 0) << g.meldung.text;
    EXPECT_FALSE(p.laeufe.Ergebnis.LaufFehler);
    const fs::path dl2 = ordner.pfad() / "FROM_DL2.DAT";
    EXPECT_DOUBLE_EQ(p.laeufe.Ergebnis.ErgXi[1].toDouble(), satz(dl2, 6));
    EXPECT_DOUBLE_EQ(p.laeufe.Ergebnis.ErgN[3].toDouble(), satz(dl2, 13));
    // The amounts by hand: n = (1 - x, 3 - 3x, 2x), total 4 - 2x, at p = p0 the ideal-gas law of
    // mass action K = y3^2 / (y1 y2^3) with K = exp(-dRG0 / (R T)).
    const double K = std::exp(-p.reaktionen.DeltaRG0[1] / (kR * 700.0));
    double lo = 0, hi = 1;
    for (int k = 0; k < 200; ++k) {
        const double x = (lo + hi) / 2, s = 4 - 2 * x;
        const double q = std::pow(2 * x / s, 2) / ((1 - x) / s * std::pow((3 - 3 * x) / s, 3));
        (q < K ? lo : hi) = x;
    }
    EXPECT_NEAR(p.laeufe.Ergebnis.ErgXi[1].toDouble(), lo, 1e-6 * lo);
    EXPECT_NEAR(p.laeufe.Ergebnis.ErgN[1].toDouble(), 1 - lo, 1e-6);  // seven digits in the file
    EXPECT_NEAR(p.laeufe.Ergebnis.ErgN[2].toDouble(), 3 - 3 * lo, 1e-6);
    EXPECT_NEAR(p.laeufe.Ergebnis.ErgT, 700.0, 1e-9);
    EXPECT_FLOAT_EQ(p.laeufe.Ergebnis.ErgP, 101.325f);
    EXPECT_GT(p.laeufe.Ergebnis.ErgKpSumme.toDouble(), 0.0);
}

// A project without data bank whose reacting vapour-liquid run splits: the phase amounts the
// solver formed reach the result as they are. A = B (K of the vapour reaction 2) with an inert C,
// Raoult's law with vapour pressures 200, 50 and 150 kPa at 350 K, liquid volumes 0.05 m3/kmol
// (Poynting factor exp(v (p - p0) / RT)), 1 kmol A and 0.5 kmol C at 88 kPa. The split is checked
// against an own Rachford-Rice solve over the amounts read.
TEST_F(Laeufe, SplitWithoutBankKeepsItsPhaseAmounts) {
    ordner.echteProgramme();
    p.status.OhneDatenbank = true;
    p.bedingungen.PhasenZustand = projekt::Phasenzustaende::DampfFluessig;
    p.bedingungen.TSystem = p.bedingungen.TAnfang = 350.0;
    p.bedingungen.pSystem = p.bedingungen.pAnfang = 88.0;
    const double po[] = {200.0, 50.0, 150.0}, n0[] = {1.0, 0.0, 0.5}, nu[] = {-1.0, 1.0, 0.0};
    for (int i = 1; i <= 3; ++i) {
        projekt::Stoff& s = p.komponenten.Stoffe.at(i);
        s.DampfdruckT = po[i - 1];
        s.MolvolumenL = 0.05;
        s.Anfangsmenge = n0[i - 1];
        p.reaktionen.StoechMatrix[i][1] = p.reaktionen.ArbeitsMatrix[i][1] = nu[i - 1];
    }
    p.reaktionen.DeltaRG0[1] = -kR * 350.0 * std::log(2.0);
    const GleichgewichtLauf g = GleichgewichtStarten(p, p.laeufe, ordner.pfad());
    ASSERT_EQ(g.status, 212) << g.meldung.text;  // a note: the start mixture is all vapour
    const stand::ErgebnisSatz& e = p.laeufe.Ergebnis;
    ASSERT_GT(e.ErgEtaV, 0.01);
    ASSERT_LT(e.ErgEtaV, 0.99);
    double total = 0.0, vapour = 0.0;
    for (int i = 1; i <= 3; ++i) {
        EXPECT_NEAR(e.ErgNV[i].toDouble() + e.ErgNL[i].toDouble(), e.ErgN[i].toDouble(), 2e-7) << "substance " << i;
        total += e.ErgN[i].toDouble();
        vapour += e.ErgNV[i].toDouble();
    }
    EXPECT_NEAR(vapour / total, e.ErgEtaV, 1e-6);
    double K[3];
    for (int i = 0; i < 3; ++i) K[i] = po[i] / 88.0 * std::exp(0.05 * (88.0 - po[i]) / (kR * 350.0));
    auto rr = [&](double eta) {
        double sum = 0.0;
        for (int i = 0; i < 3; ++i) sum += e.ErgN[i + 1].toDouble() / total * (K[i] - 1.0) / (1.0 + eta * (K[i] - 1.0));
        return sum;
    };
    double lo = 0.0, hi = 1.0;
    for (int k = 0; k < 100; ++k) (rr((lo + hi) / 2.0) > 0.0 ? lo : hi) = (lo + hi) / 2.0;
    EXPECT_NEAR(e.ErgEtaV, lo, 1e-5);
    for (int i = 0; i < 3; ++i)
        EXPECT_NEAR(e.ErgNV[i + 1].toDouble(), e.ErgN[i + 1].toDouble() * lo * K[i] / (1.0 + lo * (K[i] - 1.0)), 1e-5) << "substance " << i + 1;
}

// The adiabatic flame of methane in air with dissociation, H and p held: an independent solve
// on the bank's data gives T = 2220.52 K and the mole fractions below (with the NASA Glenn
// polynomials 2246.19 K); methane lies far below the smallest amount there.
TEST_F(Laeufe, AdiabaticMethaneFlameReachesItsEquilibrium) {
    // CH4, O2, N2, CO2, H2O, CO, H2
    const double y[] = {0.0, 0.00565, 0.71079, 0.08640, 0.18586, 0.00812, 0.00318};
    const double atome[][7] = {
        {1, 0, 0, 1, 0, 1, 0},  // C
        {4, 0, 0, 0, 2, 0, 2},  // H
        {0, 2, 0, 2, 1, 1, 0},  // O
        {0, 0, 2, 0, 0, 0, 0},  // N
    };
    const double vorher[] = {1.0, 4.0, 4.0, 15.04};  // C, H, O, N of 1 CH4 + 2 O2 + 7.52 N2
    // The expected composition by hand: the nitrogen gives the total (2 y(N2) n = 15.04, so
    // n = 10.5798 kmol), and with it carbon 10.5798 x 0.09452 = 1.0000, hydrogen and oxygen
    // 10.5798 x 0.37808 = 4.0000 each, within the five digits of the fractions.
    const double gesamt = vorher[3] / (2.0 * y[2]);
    double summe = 0.0;
    for (double v : y) summe += v;
    EXPECT_NEAR(summe, 1.0, 2e-5);
    for (int e = 0; e < 3; ++e) {
        double nach = 0.0;
        for (int i = 0; i < 7; ++i) nach += atome[e][i] * y[i] * gesamt;
        EXPECT_NEAR(nach, vorher[e], 2e-4 * vorher[e]) << "element " << e;
    }

    test::flammenProjektBauen(p, p.laeufe, bank);
    ordner.echteProgramme();
    const ReinstoffLauf r = ReinstoffRechnungStarten(p, p.laeufe, ordner.pfad(), bank);
    ASSERT_TRUE(r.status == 0 || r.status > 100) << r.status << " " << r.grund;
    const GleichgewichtLauf g = GleichgewichtStarten(p, p.laeufe, ordner.pfad());
    ASSERT_TRUE(g.status == 0 || g.status > 100) << g.status << " " << g.meldung.text;
    EXPECT_NEAR(p.laeufe.Ergebnis.ErgT, 2220.52, 0.05);
    EXPECT_NEAR(p.laeufe.Ergebnis.ErgP, 101.325, 1e-4);
    double n = 0.0;
    for (int i = 1; i <= 7; ++i) n += p.laeufe.Ergebnis.ErgN[static_cast<std::size_t>(i)].toDouble();
    std::cout << "[ flame ] status " << g.status << ", T " << p.laeufe.Ergebnis.ErgT << " K, y";
    for (int i = 1; i <= 7; ++i) {
        EXPECT_NEAR(p.laeufe.Ergebnis.ErgN[static_cast<std::size_t>(i)].toDouble() / n, y[i - 1], 1e-5) << "y(" << i << ")";
        std::cout << " " << p.laeufe.Ergebnis.ErgN[static_cast<std::size_t>(i)].toDouble() / n;
    }
    std::cout << std::endl;
    EXPECT_LT(p.laeufe.Ergebnis.ErgN[1].toDouble(), 1e-10) << "methane";
}

// Flames with the sinh/cosh sets, which follow the NASA Glenn polynomials up to 3000 K. The
// expected temperatures come from an independent solve on the bank's formation data (Gibbs
// minimum by element potentials, the temperature from the balance of H or U); beside them the
// same solve with the NASA Glenn polynomials for cp and for the formation data, which the flames
// must meet within 5 K (the hydrogen flames lie about 2 K lower on the bank's data: its OH has the
// formation enthalpy of the Active Thermochemical Tables, 37.50 kJ/mol, NASA's 39.35 kJ/mol).
struct Flamme {
    const char* name;
    double bank, nasa;  // K
};
void flammeRechnen(test::Laufprojekt& p, Programmordner& ordner, databank::OffeneBank& bank, const Flamme& f) {
    SCOPED_TRACE(f.name);
    ordner.echteProgramme();
    const ReinstoffLauf r = ReinstoffRechnungStarten(p, p.laeufe, ordner.pfad(), bank);
    ASSERT_TRUE(r.status == 0 || r.status > 100) << r.status << " " << r.grund;
    const GleichgewichtLauf g = GleichgewichtStarten(p, p.laeufe, ordner.pfad());
    ASSERT_TRUE(g.status == 0 || g.status > 100) << g.status << " " << g.meldung.text;
    std::cout << "[ flame ] " << f.name << ": status " << g.status << ", T " << p.laeufe.Ergebnis.ErgT << " K" << std::endl;
    EXPECT_NEAR(p.laeufe.Ergebnis.ErgT, f.bank, 0.05);
    EXPECT_NEAR(p.laeufe.Ergebnis.ErgT, f.nasa, 5.0);
}

TEST_F(Laeufe, MethaneFlameWithTheSinhSetsMeetsNasa) {
    test::flammenProjektBauen(p, p.laeufe, bank, projekt::CpGleichungen::IdealgasSinh);
    flammeRechnen(p, ordner, bank, {"methane, H and p", 2246.13, 2246.19});
}

TEST_F(Laeufe, HydrogenFlameHeldAtUAndVWithTheSinhSetsMeetsNasa) {
    test::wasserstoffFlammeBauen(p, p.laeufe, bank, projekt::Prozessmodi::IsoenergetischIsochor,
                                 projekt::CpGleichungen::IdealgasSinh);
    flammeRechnen(p, ordner, bank, {"hydrogen, U and V", 2761.17, 2764.23});
}

TEST_F(Laeufe, HydrogenFlameHeldAtHAndPWithTheSinhSetsMeetsNasa) {
    test::wasserstoffFlammeBauen(p, p.laeufe, bank, projekt::Prozessmodi::IsenthalpIsobar,
                                 projekt::CpGleichungen::IdealgasSinh);
    flammeRechnen(p, ordner, bank, {"hydrogen, H and p", 2385.42, 2387.42});
}

// Hydrogen burnt in oxygen alone (2 : 1 kmol) at U and V with the sinh/cosh sets, which hold from
// 298 to 3000 K: the flame ends above 3000 K. EQSOLV ends with its note, and the front end's
// message names every substance with its excess over 3000 K; EQSOLV, started once more on the
// files the front end wrote, names each on standard error.
TEST_F(Laeufe, FlameBeyondTheSinhSetsIsNamed) {
    test::wasserstoffFlammeBauen(p, p.laeufe, bank, projekt::Prozessmodi::IsoenergetischIsochor,
                                 projekt::CpGleichungen::IdealgasSinh);
    p.komponenten.Stoffe.at(3).Anfangsmenge = 0.0;  // no nitrogen
    ordner.echteProgramme();
    const ReinstoffLauf r = ReinstoffRechnungStarten(p, p.laeufe, ordner.pfad(), bank);
    ASSERT_TRUE(r.status == 0 || r.status > 100) << r.status << " " << r.grund;
    const GleichgewichtLauf g = GleichgewichtStarten(p, p.laeufe, ordner.pfad());
    const double T = p.laeufe.Ergebnis.ErgT;
    ASSERT_GT(T, 3001.0);
    EXPECT_EQ(g.status, 216);
    EXPECT_EQ(g.meldung.titel, "Hinweis (T2-216)");
    const char* const namen[] = {"Wasserstoff", "Sauerstoff", "Stickstoff", "Wasser", "Wasserstoffatom", "Sauerstoffatom",
                                 "Hydroxylradikal"};
    const std::string um = std::to_string(static_cast<long>(vestral::roundHalfEven(T - 3000.0)));
    std::string liste;
    for (int i = 1; i <= 7; ++i) {
        const std::string stoff = "Stoff " + std::to_string(i) + " (" + namen[i - 1] + ")";
        liste += stoff + ": um " + um + " K über dem Gültigkeitsbereich (298 bis 3000 K)\r\n";
    }
    EXPECT_NE(g.meldung.text.find("\r\n\r\n" + liste + "(zum Gültigkeitsbereich s. Daten/Stoffdaten-Editor)."), std::string::npos)
        << g.meldung.text;
    const auto lauf = vestral::test::runProgram(ordner.pfad() / "EQSOLV", ordner.pfad());
    std::istringstream fehler(lauf.errors);
    std::string zeile;
    int n = 0;
    while (std::getline(fehler, zeile)) {
        ++n;
        const std::string stoff = "EQSOLV: Stoff " + std::to_string(n) + " (" + namen[std::min(n, 7) - 1] + "): T = ";
        EXPECT_EQ(zeile.rfind(stoff, 0), 0u) << zeile;
        EXPECT_NEAR(std::strtod(zeile.c_str() + stoff.size(), nullptr), T, 0.01) << zeile;
        EXPECT_NE(zeile.find(" K außerhalb des Bereichs der Wärmekapazität (298 bis 3000 K)"), std::string::npos) << zeile;
    }
    EXPECT_EQ(n, 7) << lauf.errors;
}

TEST_F(Laeufe, PurefnOverItsLimitIsKilledAndReapedBeforeTheRunReturns) {
    // The fake would write its files after 2 s; killed at 0.3 s it writes nothing, ever (had the
    // run waited for it, its empty result file would have given 99).
    ordner.falschesProgramm("PUREFN", "sleep 2 && touch FROM_DL1.DAT WRITEEND.END SPAET");
    const ReinstoffLauf r = ReinstoffRechnungStarten(p, p.laeufe, ordner.pfad(), bank, {300, 20000});
    EXPECT_EQ(r.status, kStatusKeinErgebnis);
    std::this_thread::sleep_for(std::chrono::milliseconds(2500));
    EXPECT_FALSE(ordner.gibt("SPAET"));
}

TEST_F(Laeufe, LimitOfPurefnGrowsWithTheChosenReactions) {
    ordner.falschesProgramm("PUREFN", "sleep 2; touch WRITEEND.END");
    // 1 s for one reaction: too short; 3 s for three reactions: long enough (the fake leaves no
    // result file, so the run still ends with 100, but after the marker).
    EXPECT_EQ(ReinstoffRechnungStarten(p, p.laeufe, ordner.pfad(), bank, {1000, 20000}).status, kStatusKeinErgebnis);
    EXPECT_FALSE(ordner.gibt("WRITEEND.END"));
    p.reaktionen.AnzahlReaktionen = p.reaktionen.AnzahlReaktionenAktiv = 3;
    projekt::ReaktionsWerteDimensionieren(p.reaktionen, 3);
    stand::ReaktionsErgebnisseDimensionieren(p.laeufe, 3);
    p.reaktionen.DeltaRG0.resize(4);
    p.laeufe.Reinstofflauf.ErgDeltaRG0.resize(4);
    p.reaktionen.ReaktionsIndex = {0, 1, 2, 3};
    p.reaktionen.ReaktionGewaehlt = {false, true, true, true};
    EXPECT_EQ(ReinstoffRechnungStarten(p, p.laeufe, ordner.pfad(), bank, {1000, 20000}).status, kStatusKeinErgebnis);
    EXPECT_TRUE(ordner.gibt("WRITEEND.END"));
}

TEST_F(Laeufe, ExitWithoutEndMarkerEndsTheWaitAtOnce) {
    // Stale files of an earlier run must not count.
    ordner.schreiben("WRITEEND.END", "");
    ordner.schreiben("from_dl1.dat", "   0\r\n");
    ordner.falschesProgramm("PUREFN", "exit 0");
    const auto t0 = Uhr::now();
    const ReinstoffLauf r = ReinstoffRechnungStarten(p, p.laeufe, ordner.pfad(), bank);
    EXPECT_LT(Uhr::now() - t0, std::chrono::seconds(3));
    EXPECT_EQ(r.status, kStatusKeinErgebnis);
    EXPECT_FALSE(ordner.gibt("from_dl1.dat"));
}

TEST_F(Laeufe, MissingProgramsGiveTenAndHundredAtOnce) {
    const auto t0 = Uhr::now();
    EXPECT_EQ(ReinstoffRechnungStarten(p, p.laeufe, ordner.pfad(), bank).status, kStatusKeinStart);
    const GleichgewichtLauf g = GleichgewichtStarten(p, p.laeufe, ordner.pfad());
    EXPECT_LT(Uhr::now() - t0, std::chrono::seconds(3));
    EXPECT_EQ(g.status, kStatusKeinErgebnis);
    EXPECT_EQ(g.meldung.titel, "Fehler aufgetreten (T2-100)");
    EXPECT_TRUE(p.laeufe.Ergebnis.LaufFehler);
}

TEST_F(Laeufe, SolverOverItsLimitGivesHundredAndWritesNothingLater) {
    ordner.falschesProgramm("EQSOLV", "sleep 2 && echo '   0' > FROM_DL2.DAT");
    const GleichgewichtLauf g = GleichgewichtStarten(p, p.laeufe, ordner.pfad(), {10000, 300});
    EXPECT_EQ(g.status, kStatusKeinErgebnis);
    std::this_thread::sleep_for(std::chrono::milliseconds(2500));
    EXPECT_FALSE(ordner.gibt("FROM_DL2.DAT"));
}

TEST_F(Laeufe, ResultOfOnlyAZeroStatusIsReadErrorAndChangesNothing) {
    ordner.falschesProgramm("EQSOLV", "printf '   0\\r\\n' > FROM_DL2.DAT; : > WRITEEND.END");
    p.laeufe.Ergebnis.ErgT = 123.0;
    p.laeufe.Ergebnis.ErgN[1] = 0.5;
    p.bedingungen.PhasenZustand = 0;
    const GleichgewichtLauf g = GleichgewichtStarten(p, p.laeufe, ordner.pfad());
    EXPECT_EQ(g.status, kStatusLesefehler);
    EXPECT_EQ(g.meldung.text, "Lesefehler FROM_DL2.DAT\r\n\r\nFROM_DL2.DAT endet nach Zeile 1; es fehlen weitere Werte");
    EXPECT_TRUE(p.laeufe.Ergebnis.LaufFehler);
    EXPECT_EQ(p.laeufe.Ergebnis.ErgT, 123.0);
    EXPECT_EQ(p.laeufe.Ergebnis.ErgN[1].toDouble(), 0.5);
    EXPECT_EQ(p.bedingungen.PhasenZustand, 0);
}

TEST_F(Laeufe, PureSubstanceResultWithTwoNumbersInOneValueNamesItsRecord) {
    // A status record " 1 2 " would have read as status 1 and shifted every later value.
    ordner.falschesProgramm("PUREFN", "printf ' 1 2 \\r\\n   0\\r\\n' > FROM_DL1.DAT; : > WRITEEND.END");
    const ReinstoffLauf r = ReinstoffRechnungStarten(p, p.laeufe, ordner.pfad(), bank);
    EXPECT_EQ(r.status, kStatusLesefehler);
    EXPECT_EQ(ReinstoffFehlerMeldung(r.status, r.codes, r.grund).text,
              "Fehler beim Lesen von FROM_DL1.DAT\r\n\r\nFROM_DL1.DAT, Zeile 1 (\" 1 2 \"): kein einzelner Zahlwert");
}

TEST_F(Laeufe, OldResultThatCannotBeRemovedStopsTheRunBeforeTheStart) {
    // A folder in place of the old result file cannot be deleted as a file.
    fs::create_directories(ordner.pfad() / "FROM_DL1.DAT" / "x");
    fs::create_directories(ordner.pfad() / "FROM_DL2.DAT" / "x");
    ordner.falschesProgramm("PUREFN", "touch GESTARTET");
    ordner.falschesProgramm("EQSOLV", "touch GESTARTET");
    const ReinstoffLauf r = ReinstoffRechnungStarten(p, p.laeufe, ordner.pfad(), bank);
    EXPECT_EQ(r.status, kStatusKeinErgebnis);
    EXPECT_NE(r.grund.find("FROM_DL1.DAT kann nicht gelöscht werden"), std::string::npos) << r.grund;
    const GleichgewichtLauf g = GleichgewichtStarten(p, p.laeufe, ordner.pfad());
    EXPECT_EQ(g.status, kStatusKeinErgebnis);
    EXPECT_NE(g.meldung.text.find("FROM_DL2.DAT kann nicht gelöscht werden"), std::string::npos);
    EXPECT_FALSE(ordner.gibt("GESTARTET"));
}

TEST_F(Laeufe, RunFileOrBankThatCannotBeWrittenStopsTheRun) {
    ordner.falschesProgramm("PUREFN", "touch GESTARTET");
    ordner.falschesProgramm("EQSOLV", "touch GESTARTET");
    fs::create_directories(ordner.pfad() / "VESTDA00.Z06" / "x");
    const ReinstoffLauf r = ReinstoffRechnungStarten(p, p.laeufe, ordner.pfad(), bank);
    EXPECT_EQ(r.status, kStatusKeinErgebnis);
    EXPECT_NE(r.grund.find("VESTDA00.Z06"), std::string::npos);
    EXPECT_NE(ReinstoffFehlerMeldung(r.status, r.codes, r.grund).text.find(r.grund), std::string::npos);
    fs::create_directories(ordner.pfad() / "TO_DAL2.DAT" / "x");
    const GleichgewichtLauf g = GleichgewichtStarten(p, p.laeufe, ordner.pfad());
    EXPECT_EQ(g.status, kStatusKeinErgebnis);
    EXPECT_NE(g.meldung.text.find("TO_DAL2.DAT konnte nicht geschrieben werden"), std::string::npos);
    EXPECT_FALSE(ordner.gibt("GESTARTET"));
}

}  // namespace
}  // namespace vestral::runs
