#include "labtool/Einheiten.hpp"

#include <gtest/gtest.h>

#include <set>
#include <string>

using namespace vestral::labtool;

namespace {

TEST(Einheitentabelle, QuantitiesUnitCountsAndCaptions) {
    const int anzahl[GroessenAnzahl] = {24, 24, 8, 7, 6, 4, 8,  19, 24, 17, 24, 24, 24, 21, 14, 8, 7,
                                        6,  5,  16, 14, 16, 6, 9, 5,  8,  7,  9,  6,  4,  4,  8, 10, 10};
    int zellen = 0;
    for (int q = 1; q <= GroessenAnzahl; ++q) {
        EXPECT_EQ(EinheitenAnzahl(q), anzahl[q - 1]) << q;
        EXPECT_EQ(EinheitText(q, 0).substr(0, 1), " ") << q;
        EXPECT_EQ(EinheitFaktor(q, 0), 0.0) << q;
        for (int u = 1; u <= EinheitenAnzahl(q); ++u) {
            EXPECT_FALSE(EinheitText(q, u).empty()) << q << " " << u;
            EXPECT_NE(EinheitFaktor(q, u), 0.0) << q << " " << u;
            ++zellen;
        }
        for (int u = EinheitenAnzahl(q) + 1; u <= 25; ++u) {
            EXPECT_TRUE(EinheitText(q, u).empty()) << q << " " << u;
            EXPECT_EQ(EinheitFaktor(q, u), 0.0) << q << " " << u;
        }
    }
    EXPECT_EQ(zellen, 406);
    EXPECT_TRUE(EinheitText(0, 0).empty());
    EXPECT_TRUE(EinheitText(35, 1).empty());
    EXPECT_EQ(EinheitenAnzahl(0), 0);
    EXPECT_EQ(EinheitText(1, 0), " Länge       (SI-Basisgröße)");
    EXPECT_EQ(EinheitText(7, 0), " Lichtstärke (SI-Basisgröße)");
    EXPECT_EQ(EinheitText(34, 0), " Vergleichstabelle molare Gaskonstanten");
    EXPECT_EQ(EinheitText(1, 8), "f = fm (Femtometer)  ");
    EXPECT_EQ(EinheitText(2, 15), "stone   (UK)");
    EXPECT_EQ(EinheitText(5, 5), "°R(ankine) = °F(abs)");
    EXPECT_EQ(EinheitText(13, 24), "ozf/in^2");
    EXPECT_EQ(EinheitText(19, 3), "mN/m = mJ/m^2");
    EXPECT_EQ(EinheitText(24, 8), "mol/s@°C");
    EXPECT_EQ(EinheitText(33, 10), "sk (Skot)");
    int deg = 0;
    for (int q = 1; q <= GroessenAnzahl; ++q)
        for (int u = 1; u <= EinheitenAnzahl(q); ++u)
            deg += EinheitText(q, u).find(" deg") != std::string_view::npos;
    EXPECT_EQ(deg, 13);
}

// The factor-1 units: the reference unit (unit 1, the debye for the dipole moment) and the
// equal units under other names.
TEST(Einheitentabelle, ReferenceUnitsAndFixedFactors) {
    const std::set<std::pair<int, int>> gleich = {
        {7, 2}, {7, 3}, {10, 6}, {15, 4}, {15, 5}, {16, 2}, {22, 2}, {25, 2}, {26, 2},
        {26, 3}, {26, 6}, {28, 2}, {31, 2}, {32, 2}, {32, 3}, {33, 3}};
    for (int q = 1; q < GroesseGaskonstanten; ++q) {
        if (q == GroesseTemperatur) continue;
        const int referenz = q == 30 ? 3 : 1;
        for (int u = 1; u <= EinheitenAnzahl(q); ++u) {
            const bool eins = u == referenz || gleich.count({q, u});
            EXPECT_EQ(EinheitFaktor(q, u) == 1.0, eins) << q << " " << u;
        }
    }
    for (int u = 1; u <= 6; ++u) EXPECT_EQ(EinheitFaktor(5, u), 1.0);
    EXPECT_EQ(EinheitFaktor(30, 1), 3.33564E-30);
    EXPECT_EQ(EinheitFaktor(30, 2), 3.33564E-33);
    EXPECT_EQ(EinheitFaktor(30, 4), 1E-18);
    EXPECT_EQ(EinheitFaktor(11, 23), 1E-9 / 4.2);
    EXPECT_EQ(EinheitFaktor(1, 12), 1 / 0.3048);       // 1959 foot
    EXPECT_EQ(EinheitFaktor(14, 13), 1 / 0.3048);
    EXPECT_EQ(EinheitFaktor(2, 6), 1 / 0.45359237);    // 1959 pound
    EXPECT_EQ(EinheitFaktor(2, 7), 1 / 453.59237);
    EXPECT_EQ(EinheitFaktor(9, 19), 1 / 118.29411825E-6);  // US gill = 1/4 US pint
    EXPECT_EQ(EinheitFaktor(19, 3), 1000.0);
    EXPECT_EQ(EinheitFaktor(1, 2), 0.001);
    EXPECT_EQ(EinheitFaktor(13, 10), 1 / 101325.0);
}

std::string wert(int q, int s, double v, int u) {
    return Umrechnen(q, s, v).Werte.at(static_cast<std::size_t>(u - 1));
}

// Values from the definitions: atm 101325 Pa, Torr = atm/760, psi = 4.4482216152605 N / (0.0254 m)^2,
// in 2.54 cm, lb 0.45359237 kg, BTU(IT) 1055.05585262 J, US gal 231 in^3, US gill 1/32 US gal,
// D 3.33564E-30 C m (1 C m = 1/3.33564E-30 D = 2.9979254E+29 D), t TNT 4.2E+9 J.
TEST(Umrechnen, ValuesFromDefinitions) {
    struct Fall {
        int q, s;
        double v;
        int u;
        const char* text;
    } const faelle[] = {
        {13, 10, 1, 1, " 101325"},      {13, 10, 1, 7, " 1.01325"},   {13, 10, 1, 14, " 760"},
        {13, 10, 1, 21, " 14.69595"},   {1, 11, 1, 3, " 2.54"},       {1, 2, 1, 1, " 1000"},
        {1, 2, 1, 3, " 100000"},        {2, 6, 1, 1, " .4535924"},    {11, 12, 1, 1, " 3600000"},
        {11, 12, 1, 16, " 3412.142"},   {9, 16, 1, 5, " 3.785412"},   {9, 19, 1, 6, " 118.2941"},
        {30, 3, 1, 1, " 3.33564E-30"},  {30, 3, 1, 2, " 3.33564E-33"}, {30, 3, 1, 4, " 1E-18"},
        {30, 1, 1, 3, " 2.997925E+29"}, {11, 1, 4.2E9, 23, " 1"},     {15, 1, 1, 5, " 1"},
        {15, 1, 1, 4, " 1"},            {15, 1, 1, 3, " .001"},       {19, 3, 1, 4, " 1"},
        {14, 13, 1, 1, " .3048"},       {13, 1, 1, 1, " 1"},
    };
    for (const auto& f : faelle)
        EXPECT_EQ(wert(f.q, f.s, f.v, f.u), f.text) << f.q << " " << f.s << " " << f.u;
}

TEST(Umrechnen, PatternFormAndRanges) {
    const auto null = Umrechnen(13, 1, 0.0);
    ASSERT_EQ(null.Werte.size(), 24u);
    for (const auto& w : null.Werte) EXPECT_EQ(w, "0 E+000");
    EXPECT_EQ(wert(1, 1, -5, 1), "-5 E+000");
    EXPECT_EQ(wert(1, 1, -1234.5, 1), "-12345 E-001");
    EXPECT_EQ(wert(1, 2, 1E300, 1), "1 E+303");
    EXPECT_EQ(wert(1, 1, 1E300, 8), "Überlauf");  // beyond double in femtometres
    EXPECT_EQ(wert(1, 1, 5E38, 1), "Überlauf");   // beyond single precision
    EXPECT_EQ(wert(1, 1, 1E39, 1), "1 E+039");
    EXPECT_EQ(wert(1, 1, 1E-38, 1), "1 E-038");
    EXPECT_EQ(Musterform(123456789.0), "123457 E+003");
    EXPECT_TRUE(Umrechnen(34, 1, 1).Werte.empty());
    EXPECT_TRUE(Umrechnen(0, 1, 1).Werte.empty());
    EXPECT_TRUE(Umrechnen(35, 1, 1).Werte.empty());
}

TEST(Umrechnen, UnitOutsideTheQuantityCountsAsUnitOne) {
    for (int s : {0, -3, 25, 9, 32767}) {
        EXPECT_EQ(Umrechnen(3, s, 60).Werte, Umrechnen(3, 1, 60).Werte) << s;
        EXPECT_EQ(Umrechnen(5, s, 300).Werte, Umrechnen(5, 1, 300).Werte) << s;
    }
    EXPECT_EQ(GueltigeEinheit(3, 8), 8);
    EXPECT_EQ(GueltigeEinheit(3, 9), 1);
}

// Exact scales: K = °C + 273.15, °F = 9/5 °C + 32, °R = 9/5 K, °Reaumur = 4/5 °C.
TEST(Umrechnen, Temperatures) {
    struct Fall {
        int s;
        double v;
        const char* werte[6];  // K, mK, °C, °F, °R, °Reaumur
    } const faelle[] = {
        {3, 100, {" 373.15", " 373150", " 100", " 212", " 671.67", " 80"}},
        {4, 212, {" 373.15", " 373150", " 100", " 212", " 671.67", " 80"}},
        {4, 32, {" 273.15", " 273150", " 0", " 32", " 491.67", " 0"}},
        {3, -40, {" 233.15", " 233150", "-40", "-40", " 419.67", "-32"}},
        {4, -40, {" 233.15", " 233150", "-40", "-40", " 419.67", "-32"}},
        {1, 0, {" 0", " 0", "-273.15", "-459.67", " 0", "-218.52"}},
        {5, 491.67, {" 273.15", " 273150", " 0", " 32", " 491.67", " 0"}},
        {6, 80, {" 373.15", " 373150", " 100", " 212", " 671.67", " 80"}},
        {2, 373150, {" 373.15", " 373150", " 100", " 212", " 671.67", " 80"}},
        {1, 300, {" 300", " 300000", " 26.85", " 80.33", " 540", " 21.48"}},
    };
    for (const auto& f : faelle) {
        const auto r = Umrechnen(GroesseTemperatur, f.s, f.v);
        ASSERT_EQ(r.Werte.size(), 6u);
        for (int i = 0; i < 6; ++i) EXPECT_EQ(r.Werte[static_cast<std::size_t>(i)], f.werte[i]) << f.s << " " << f.v << " " << i;
        EXPECT_FALSE(r.UnterNullpunkt) << f.s << " " << f.v;
    }
}

TEST(Umrechnen, AbsoluteZeroMarks) {
    struct Fall {
        int s;
        double v;
        bool mark;
    } const faelle[] = {
        {3, -273.16, true}, {3, -273.15, false}, {4, -459.67, false}, {4, -459.68, true},
        {6, -218.52, false}, {6, -218.53, true}, {1, -0.001, true},  {2, -1, true},
        {5, -1, true},       {1, 0, false},      {5, 0, false},
    };
    for (const auto& f : faelle)
        EXPECT_EQ(Umrechnen(GroesseTemperatur, f.s, f.v).UnterNullpunkt, f.mark) << f.s << " " << f.v;
    EXPECT_EQ(Umrechnen(GroesseTemperatur, 1, 1E300).Werte[1], "Überlauf");
}

}  // namespace
