// Window-free rules of the conditions window.

#include "conditions/Bedingungen.hpp"

#include "TestProjekt.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

namespace vestral::conditions {
namespace {

using test::basisProjekt;

TEST(Zahltext, FormsOfTheBoxes) {
    struct Fall {
        double wert;
        const char* doppelt;
        const char* einfach;
    };
    for (const Fall f : {Fall{0.0, " 0", " 0"}, Fall{0.5, " .5", " .5"}, Fall{-2.25, "-2.25", "-2.25"},
                         Fall{298.15, " 298.15", " 298.15"}, Fall{1e20, " 1E+20", " 1E+20"},
                         Fall{1.0 / 3.0, " .333333333333333", " .3333333"},
                         Fall{-0.0, " 0", " 0"}}) {
        SCOPED_TRACE(f.wert);
        EXPECT_EQ(Zahltext(f.wert), f.doppelt);
        EXPECT_EQ(ZahltextEinfach(f.wert), f.einfach);
    }
}

TEST(Zahltext, ReadingTakesTheLeadingNumber) {
    struct Fall {
        const char* text;
        double wert;
    };
    for (const Fall f : {Fall{"1,5", 1.0}, Fall{"  300.5", 300.5}, Fall{"abc", 0.0}, Fall{"", 0.0},
                         Fall{"1E3", 1000.0}, Fall{"1D2", 100.0}, Fall{"-.25", -0.25},
                         Fall{"2kmol", 2.0}}) {
        SCOPED_TRACE(f.text);
        EXPECT_DOUBLE_EQ(Zahllesen(f.text), f.wert);
    }
}

TEST(Zahltext, RoundedAwayFromZeroNeverBelowTheExactValue) {
    struct Fall {
        double wert;
        const char* text;
    };
    for (const Fall f : {Fall{1.0 / 3.0, " .3333334"}, Fall{-1.0 / 3.0, "-.3333334"},
                         Fall{2.0 / 3.0, " .6666667"}, Fall{2.0, " 2"}, Fall{0.1, " .1"},
                         Fall{0.0, " 0"}, Fall{9.99999999, " 10"}, Fall{123456789.0, " 1.234568E+08"}}) {
        SCOPED_TRACE(f.wert);
        const std::string t = ZahltextAufgerundet(f.wert);
        EXPECT_EQ(t, f.text);
        EXPECT_GE(std::fabs(Zahllesen(t)), std::fabs(f.wert));
    }
}

TEST(Startgemisch, SumsMeanMolarMassAndKx) {
    projekt::Projekt p;
    basisProjekt(p);
    p.komponenten.Stoffe.at(1).Anfangsmenge = 1.0;
    p.komponenten.Stoffe.at(2).Anfangsmenge = 3.0;
    EXPECT_DOUBLE_EQ(MischphasenStoffmenge(p.komponenten), 4.0);
    EXPECT_DOUBLE_EQ(MittlereMolmasse(p.komponenten), (18.0 * 1.0 + 28.0 * 3.0) / 4.0);

    // x = (0.5, 0.5), nu = (-1, 1): Kx = 0.5^-1 * 0.5^1 = 1.
    p.komponenten.Stoffe.at(2).Anfangsmenge = 1.0;
    EXPECT_DOUBLE_EQ(KxVorgabeBerechnen(p.komponenten, p.reaktionen), 1.0);
    // x = (0.25, 0.75), nu = (-1, 2): Kx = 4 * 0.5625 = 2.25.
    p.komponenten.Stoffe.at(1).Anfangsmenge = 0.25;
    p.komponenten.Stoffe.at(2).Anfangsmenge = 0.75;
    p.reaktionen.ArbeitsMatrix[2][1] = 2;
    EXPECT_DOUBLE_EQ(KxVorgabeBerechnen(p.komponenten, p.reaktionen), 2.25);
    // A substance with zero amount is left out of the product; a pure-phase one too.
    p.komponenten.Stoffe.at(1).Anfangsmenge = 0.0;
    EXPECT_DOUBLE_EQ(KxVorgabeBerechnen(p.komponenten, p.reaktionen), 1.0);
    p.komponenten.Stoffe.at(1).Anfangsmenge = 0.25;
    p.komponenten.Stoffe.at(1).ReinphaseS = true;
    EXPECT_DOUBLE_EQ(MischphasenStoffmenge(p.komponenten), 0.75);
    EXPECT_DOUBLE_EQ(KxVorgabeBerechnen(p.komponenten, p.reaktionen), 1.0);
    EXPECT_DOUBLE_EQ(MittlereMolmasse(p.komponenten), 28.0);
    p.komponenten.Stoffe.at(2).Anfangsmenge = 0.0;
    EXPECT_DOUBLE_EQ(MittlereMolmasse(p.komponenten), 0.0);
}

TEST(Startgemisch, MolarMassMissing) {
    projekt::Projekt p;
    basisProjekt(p);
    EXPECT_EQ(StoffOhneMolmasse(p.komponenten), 0);
    p.komponenten.Stoffe.at(2).Komponente.Molmasse = 0.0f;
    EXPECT_EQ(StoffOhneMolmasse(p.komponenten), 2);
    p.komponenten.Stoffe.at(1).Komponente.Molmasse = -1.0f;
    EXPECT_EQ(StoffOhneMolmasse(p.komponenten), 1);
}

TEST(Pruefungen, StartAmounts) {
    projekt::Projekt p;
    basisProjekt(p);
    EXPECT_TRUE(StoffmengenPruefen(p.komponenten).ok);

    p.komponenten.Stoffe.at(1).Anfangsmenge = 0.0;
    p.komponenten.Stoffe.at(2).Anfangsmenge = 0.0000009;
    auto r = StoffmengenPruefen(p.komponenten);
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.text, "Stoffmengen nicht in Ordnung.");
    EXPECT_EQ(r.titel, "Fehler");

    // Only a pure-phase substance has an amount: accepted.
    p.komponenten.Stoffe.at(2).Anfangsmenge = 1.0;
    p.komponenten.Stoffe.at(2).ReinphaseL = true;
    EXPECT_TRUE(StoffmengenPruefen(p.komponenten).ok);

    // A negative amount is refused even when the sum is positive.
    p.komponenten.Stoffe.at(1).Anfangsmenge = -0.5;
    r = StoffmengenPruefen(p.komponenten);
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.stoff, 1);
    EXPECT_EQ(r.titel, "Ausführung nicht möglich");
    p.komponenten.Stoffe.at(1).Anfangsmenge = std::numeric_limits<double>::quiet_NaN();
    EXPECT_FALSE(StoffmengenPruefen(p.komponenten).ok);
}

TEST(Pruefungen, GivenExtents) {
    struct Fall {
        double n1, n2, xi;
        int stoff;  // 0: accepted
    };
    // A -> B.
    for (const Fall f : {Fall{1.0, 0.0, 1.0, 0}, Fall{1.0, 0.0, 1.000001, 1}, Fall{1.0, 0.0, 1.5, 1},
                         Fall{1.0, 0.5, -0.5, 0}, Fall{1.0, 0.5, -0.500001, 2},
                         Fall{0.0, 0.0, 0.0, 0}}) {
        SCOPED_TRACE(testing::Message() << f.n1 << " " << f.n2 << " " << f.xi);
        projekt::Projekt p;
        basisProjekt(p);
        p.komponenten.Stoffe.at(1).Anfangsmenge = f.n1;
        p.komponenten.Stoffe.at(2).Anfangsmenge = f.n2;
        p.reaktionen.XiAnfang[1] = f.xi;
        const auto r = XiVorgabePruefen(p.komponenten, p.reaktionen, p.umgebung);
        EXPECT_EQ(r.ok, f.stoff == 0);
        EXPECT_EQ(r.stoff, f.stoff);
    }
    EXPECT_EQ(XiMeldung(1, "\r\n "),
              " Der Reaktionsfortschritt |Xi| wurde für die vorliegende Anfangsstoffmenge\r\n "
              "der Komponente (1) zu groß gewählt (vgl. Hilfeindex \"Reaktionsfortschritt\").\r\n "
              "\r\n Es erfolgt Rückstellung auf Gleichgewichtsberechnung.");
}

// Two or three chosen reactions that all consume A (substance 1) and form B.
void reaktionen(projekt::Projekt& p, const std::vector<double>& nuA) {
    basisProjekt(p);
    const int r = static_cast<int>(nuA.size());
    p.reaktionen.AnzahlReaktionen = static_cast<std::int16_t>(r);
    p.reaktionen.AnzahlReaktionenAktiv = static_cast<std::int16_t>(r);
    projekt::ReaktionsFelderDimensionieren(p.reaktionen, r);
    projekt::ReaktionsWerteDimensionieren(p.reaktionen, r);
    p.reaktionen.ReaktionGewaehlt.assign(static_cast<std::size_t>(r) + 1, true);
    p.reaktionen.StoechMatrix = {};
    for (int j = 1; j <= r; ++j) {
        p.reaktionen.StoechMatrix[1][static_cast<std::size_t>(j)] = nuA[static_cast<std::size_t>(j - 1)];
        p.reaktionen.StoechMatrix[2][static_cast<std::size_t>(j)] = 1;
    }
    p.reaktionen.ArbeitsMatrix = p.reaktionen.StoechMatrix;
}

TEST(Pruefungen, EndAmountZeroInTheTypedDigitsPasses) {
    // n(A,0) = 0.3 kmol, A -> B twice with xi = 0.1 and 0.2 kmol: n(A) = 0.3 - 0.1 - 0.2 = 0,
    // which binary arithmetic in this order gives as -2.8E-17.
    struct Fall {
        double xi2;
        bool ok;
    };
    for (const Fall f : {Fall{0.2, true}, Fall{0.200001, false}, Fall{0.2000000001, false}}) {
        SCOPED_TRACE(f.xi2);
        projekt::Projekt p;
        reaktionen(p, {-1, -1});
        p.komponenten.Stoffe.at(1).Anfangsmenge = 0.3;
        p.komponenten.Stoffe.at(2).Anfangsmenge = 0.0;
        p.reaktionen.XiAnfang[1] = 0.1;
        p.reaktionen.XiAnfang[2] = f.xi2;
        const auto r = XiVorgabePruefen(p.komponenten, p.reaktionen, p.umgebung);
        EXPECT_EQ(r.ok, f.ok);
        EXPECT_EQ(r.stoff, f.ok ? 0 : 1);
    }
}

TEST(Sonderfall, AllButOneMarkedOrIsosteric) {
    projekt::Projekt p;
    basisProjekt(p);
    EXPECT_FALSE(Sonderfall(p.komponenten, p.bedingungen));
    p.komponenten.Stoffe.at(1).ReinphaseS = true;
    EXPECT_TRUE(Sonderfall(p.komponenten, p.bedingungen));
    EXPECT_EQ(SonderfallText(p.bedingungen), "Sonderfall Reinstoff-Phasen: Nur T- oder p-Vorgabe möglich");
    p.komponenten.Stoffe.at(1).ReinphaseS = false;
    p.bedingungen.ProzessModus = 7;
    EXPECT_TRUE(Sonderfall(p.komponenten, p.bedingungen));
    EXPECT_EQ(SonderfallText(p.bedingungen), "Kx-Vorgabe entspr. Eingabe-x(i)(V), Berechnung von T oder p für Xi = 0");
}

TEST(Sonderfall, TemperatureAndPressureValues) {
    struct Fall {
        double wert;
        bool berechnet;
        bool zulaessig;
    };
    for (const Fall f : {Fall{300.0, false, true}, Fall{0.000001, false, false}, Fall{0.0000011, false, true},
                         Fall{0.0, false, false}, Fall{-0.5, false, false}, Fall{-0.5, true, true},
                         Fall{0.0, true, false}, Fall{300.0, true, false},
                         Fall{std::numeric_limits<double>::quiet_NaN(), false, false}}) {
        SCOPED_TRACE(testing::Message() << f.wert << " " << f.berechnet);
        EXPECT_EQ(TpWertZulaessig(f.wert, f.berechnet), f.zulaessig);
    }
}

// T at most 1E+05 K, p at most 1E+08 kPa; the negative equilibrium constant of the computed
// quantity is any finite one (K = 6.43E+32 has its temperature).
TEST(Sonderfall, TemperatureAndPressureWithinReach) {
    struct Fall {
        double t, p;
        bool imBereich;
    };
    for (const Fall f : {Fall{1e5, 1e8, true}, Fall{1e5 * (1 + 1e-12), 100.0, false}, Fall{300.0, 1.00000001e8, false},
                         Fall{2147483648.0, 100.0, false}, Fall{300.0, 1e308, false}, Fall{-1e29, 100.0, true},
                         Fall{300.0, -1e30, true}, Fall{-6.43e32, 101.325, true},
                         Fall{300.0, -std::numeric_limits<double>::infinity(), false},
                         Fall{300.0, std::numeric_limits<double>::infinity(), false}}) {
        SCOPED_TRACE(testing::Message() << f.t << " " << f.p);
        EXPECT_EQ(TpImBereich(f.t, f.p), f.imBereich);
    }
}

TEST(Sonderfall, LimitsMessageNamesTheLimits) {
    EXPECT_EQ(TextTpGrenzen(), "T höchstens 1E+05 K und p höchstens 1E+08 kPa eingeben!");
}

TEST(Mindestmengen, ComputedFromTheChosenReactions) {
    projekt::Projekt p;
    basisProjekt(p);
    auto n0 = MinimaleAnfangsmengen(p.komponenten, p.reaktionen, {2.0});
    ASSERT_EQ(n0.size(), 3u);
    EXPECT_DOUBLE_EQ(n0[1], 2.0);
    EXPECT_DOUBLE_EQ(n0[2], -2.0);

    // Three matrix reactions, the second not chosen: extent box k belongs to the k-th chosen one.
    p.reaktionen.AnzahlReaktionen = 3;
    projekt::ReaktionsFelderDimensionieren(p.reaktionen, 3);
    p.reaktionen.ReaktionGewaehlt = {false, true, false, true};
    p.reaktionen.StoechMatrix = {};
    p.reaktionen.StoechMatrix[1][1] = -1;  // A -> B
    p.reaktionen.StoechMatrix[2][1] = 1;
    p.reaktionen.StoechMatrix[1][2] = -5;  // not chosen
    p.reaktionen.StoechMatrix[2][3] = -2;  // 2 B -> A
    p.reaktionen.StoechMatrix[1][3] = 1;
    n0 = MinimaleAnfangsmengen(p.komponenten, p.reaktionen, {0.5, 1.0});
    EXPECT_DOUBLE_EQ(n0[1], 0.5 - 1.0);
    EXPECT_DOUBLE_EQ(n0[2], -0.5 + 2.0);
}

TEST(Mindestmengen, TakenOverValuesPassTheExtentCheck) {
    // A -> B with xi = 1/3: the minimum of A rounded to the nearest seven digits would fail.
    projekt::Projekt p;
    basisProjekt(p);
    const double xi = 1.0 / 3.0;
    p.reaktionen.XiAnfang[1] = xi;
    const auto n0 = MinimaleAnfangsmengen(p.komponenten, p.reaktionen, {xi});
    p.komponenten.Stoffe.at(1).Anfangsmenge = Zahllesen(ZahltextEinfach(n0[1]));
    p.komponenten.Stoffe.at(2).Anfangsmenge = 0.0;
    EXPECT_FALSE(XiVorgabePruefen(p.komponenten, p.reaktionen, p.umgebung).ok);
    p.komponenten.Stoffe.at(1).Anfangsmenge = Zahllesen(ZahltextAufgerundet(n0[1]));
    EXPECT_TRUE(XiVorgabePruefen(p.komponenten, p.reaktionen, p.umgebung).ok);
}

}  // namespace
}  // namespace vestral::conditions

namespace vestral::conditions {
namespace {

TEST(Mindestmengen, TakenOverValuesPassTheExtentCheckWithSeveralReactions) {
    // nu(A) = (-3, 0.5, 1), xi = (2.72, 4.8849, 1.1) kmol:
    // n(A,0)min = 3 * 2.72 - 0.5 * 4.8849 - 1 * 1.1 = 8.16 - 2.44245 - 1.1 = 4.61755 kmol.
    // Adding the terms to 4.61755 one by one ends 4.4E-16 below zero.
    projekt::Projekt p;
    reaktionen(p, {-3, 0.5, 1});
    const std::vector<double> xi = {2.72, 4.8849, 1.1};
    for (int j = 1; j <= 3; ++j) p.reaktionen.XiAnfang[static_cast<std::size_t>(j)] = xi[static_cast<std::size_t>(j - 1)];
    const auto n0 = MinimaleAnfangsmengen(p.komponenten, p.reaktionen, xi);
    EXPECT_NEAR(n0[1], 4.61755, 1e-12);
    EXPECT_EQ(ZahltextAufgerundet(n0[1]), " 4.61755");
    p.komponenten.Stoffe.at(1).Anfangsmenge = Zahllesen(ZahltextAufgerundet(n0[1]));
    p.komponenten.Stoffe.at(2).Anfangsmenge = 0.0;
    EXPECT_TRUE(XiVorgabePruefen(p.komponenten, p.reaktionen, p.umgebung).ok);
    p.komponenten.Stoffe.at(1).Anfangsmenge = 4.61754;
    EXPECT_FALSE(XiVorgabePruefen(p.komponenten, p.reaktionen, p.umgebung).ok);
}

}  // namespace
}  // namespace vestral::conditions
