#include "databank/Temperaturfunktionen.hpp"

#include "BankFixture.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace vestral::databank {
namespace {

std::vector<Meldung> gemeldet;
Melder aufzeichnen() {
    gemeldet.clear();
    return [](const Meldung& m) { gemeldet.push_back(m); };
}

// ---- vapour pressure ------------------------------------------------------------------

TEST(Dampfdruck, Antoine) {
    struct Fall {
        float A, B, C;
        std::int16_t lo, hi;
        double T;
        double erwartet;  // log10(p/kPa) = A - B/(t + C), written out here
        int abstand;
    };
    const std::vector<Fall> faelle = {
        {6, 1000, 230, 0, 0, 373.15, std::pow(10.0, 6.0 - 1000.0 / 330.0), 373},
        {6, 1000, 230, 300, 400, 373.15, std::pow(10.0, 6.0 - 1000.0 / 330.0), 0},
        {6, 1000, 230, 300, 360, 373.15, std::pow(10.0, 6.0 - 1000.0 / 330.0), 13},
        {6, 1000, 230, 380, 400, 373.15, std::pow(10.0, 6.0 - 1000.0 / 330.0), -7},
        // water, Poling's set: 10^(7.11564 - 1687.537 / (25 + 230.17)) at 298.15 K
        {7.11564f, 1687.537f, 230.17f, 273, 473, 298.15,
         std::pow(10.0, 7.11564 - 1687.537 / (25.0 + 230.17)), 0},
    };
    for (const auto& f : faelle) {
        for (int gl : {1, 2}) {
            DampfdruckSaetze s;
            (gl == 1 ? s.antoineN : s.antoineH) = {f.A, f.B, f.C, f.lo, f.hi};
            int abstand = 99;
            bool fehler = true;
            const float p0 = DampfdruckP0(s, gl, f.T, abstand, fehler);
            EXPECT_FALSE(fehler);
            EXPECT_NEAR(p0, f.erwartet, 2e-6 * f.erwartet);
            EXPECT_EQ(abstand, f.abstand);
        }
    }
    // Published: water boils at 100 degC under 101.325 kPa.
    DampfdruckSaetze s;
    s.antoineN = {7.11564f, 1687.537f, 230.17f, 273, 473};
    int abstand = 0;
    bool fehler = false;
    EXPECT_NEAR(DampfdruckP0(s, 1, 373.15, abstand, fehler), 101.325, 0.5);
}

TEST(Dampfdruck, FrostKalkwarfExplicitAndImplicit) {
    projekt::PLVFrostSatz f{};
    f.A = 8.0f;
    f.B = -1500.0f;
    f.C = 240.0f;
    f.D = -0.5f;
    f.G = 1e-4f;
    f.H = 2e-9f;
    f.I = 2.0f;
    f.E = 1e-37f;
    f.TLo = 250;
    f.THi = 450;
    const double T = 350.0, t = T - 273.15;
    const double k = 8.0 - 1500.0 / (t + 240.0) - 0.5 * std::log10(T) + double(1e-4f) * T +
                     double(2e-9f) * T * T;
    DampfdruckSaetze s;
    s.frost = f;
    int abstand = 0;
    bool fehler = true;
    EXPECT_NEAR(DampfdruckP0(s, 4, T, abstand, fehler), std::pow(10.0, k), 1e-5 * std::pow(10.0, k));
    EXPECT_FALSE(fehler);

    // With E: the result solves log10 p = k + E p / T^(F + 2).
    s.frost.E = 20.0f;
    s.frost.F = 0.0f;
    const double p = DampfdruckP0(s, 4, T, abstand, fehler);
    ASSERT_FALSE(fehler);
    const double rest = k + 20.0 * p / (T * T) - std::log10(p);
    EXPECT_NEAR(rest, 0.0, 1e-4);
    EXPECT_GT(std::fabs(p - std::pow(10.0, k)), 1e-3);  // really iterated

    // Limits checked only when both are present.
    s.frost.E = 1e-37f;
    EXPECT_GT(DampfdruckP0(s, 4, 470.0, abstand, fehler), 0.0f);
    EXPECT_EQ(abstand, 20);
    s.frost.THi = 0;
    DampfdruckP0(s, 4, 470.0, abstand, fehler);
    EXPECT_EQ(abstand, 0);
}

TEST(Dampfdruck, FrostKalkwarfWithoutSolutionStops) {
    // log10 p = 1 + p has no solution: the iteration must end with a failure.
    DampfdruckSaetze s;
    s.frost.A = 1.0f;
    s.frost.B = 0.0f;
    s.frost.C = 1.0f;
    s.frost.E = 1.0f;
    s.frost.F = -2.0f;
    int abstand = 0;
    bool fehler = false;
    EXPECT_EQ(DampfdruckP0(s, 4, 300.0, abstand, fehler), 0.0f);
    EXPECT_TRUE(fehler);
}

TEST(Dampfdruck, Wagner) {
    DampfdruckSaetze s;
    auto& w = s.wagner;
    w = {-7.8f, 1.9f, -2.5f, 2.5f, -1.8f, 5.0f, 0.0f, 1.0f, 600.0f, 4000.0f, 300, 590};
    const double T = 450.0, tau = 1.0 - T / 600.0;
    const double S = -7.8 * tau + 1.9 * std::pow(tau, 1.5) - 2.5 * std::pow(tau, 2.5) -
                     1.8 * std::pow(tau, 5.0);
    const double erwartet = 4000.0 * std::exp(600.0 * S / T);
    int abstand = 0;
    bool fehler = true;
    EXPECT_NEAR(DampfdruckP0(s, 5, T, abstand, fehler), erwartet, 1e-5 * erwartet);
    EXPECT_FALSE(fehler);
    EXPECT_FLOAT_EQ(DampfdruckP0(s, 5, 600.0, abstand, fehler), 4000.0f);  // T = W9
    EXPECT_EQ(abstand, 10);
    EXPECT_EQ(DampfdruckP0(s, 5, 600.01, abstand, fehler), 0.0f);
    EXPECT_TRUE(fehler);
    s.wagner.W9 = 0.0f;  // no critical temperature
    EXPECT_EQ(DampfdruckP0(s, 5, 300.0, abstand, fehler), 0.0f);
    EXPECT_TRUE(fehler);
}

TEST(Dampfdruck, AugustThroughBoilingAndCriticalPoint) {
    projekt::PLVAugustSatz a;
    ASSERT_TRUE(AugustKonstantenBerechnen(a, 500.0f, 800.0f, 300.0f));
    const double B = 300.0 * 500.0 * std::log(800.0 / 101.325) / (300.0 - 500.0);
    EXPECT_NEAR(a.B, B, 1e-4 * std::fabs(B));
    EXPECT_NEAR(a.A, std::log(800.0) - B / 500.0, 1e-5);
    EXPECT_EQ(a.TLo, 300.0f);
    EXPECT_EQ(a.THi, 500.0f);
    DampfdruckSaetze s;
    s.august = a;
    int abstand = 0;
    bool fehler = true;
    EXPECT_NEAR(DampfdruckP0(s, 6, 300.0, abstand, fehler), 101.325, 1e-3);
    EXPECT_NEAR(DampfdruckP0(s, 6, 500.0, abstand, fehler), 800.0, 1e-2);
    EXPECT_EQ(abstand, 0);
    DampfdruckP0(s, 6, 250.0, abstand, fehler);
    EXPECT_EQ(abstand, -50);

    // Tb = Tc, Tc = 0 and pc = 0 cannot form the constants; the set stays as it was.
    for (auto [tc, pc, tb] : {std::tuple{400.0f, 800.0f, 400.0f}, {0.0f, 800.0f, 300.0f},
                              {500.0f, 0.0f, 300.0f}}) {
        projekt::PLVAugustSatz b = a;
        EXPECT_FALSE(AugustKonstantenBerechnen(b, tc, pc, tb));
        EXPECT_EQ(b.A, a.A);
        EXPECT_EQ(b.B, a.B);
    }
}

TEST(Dampfdruck, ExtremeTemperaturesDoNotBreakTheLimitCheck) {
    DampfdruckSaetze s;
    s.antoineN = {6, 1000, 230, 300, 400};
    int abstand = 0;
    bool fehler = false;
    EXPECT_NEAR(DampfdruckP0(s, 1, 1e300, abstand, fehler), 1e6, 1.0);  // 10^A
    EXPECT_FALSE(fehler);
    EXPECT_EQ(abstand, 2147483647);
    EXPECT_EQ(DampfdruckP0(s, 1, std::nan(""), abstand, fehler), 0.0f);
    EXPECT_TRUE(fehler);
    int lo = 0, hi = 0;
    projekt::Par40Satz d;
    d.K[1] = 1000;
    d.K[3] = 3e38f;
    RhoSBerechnen(d, 300.0, lo, hi);
    EXPECT_GT(hi, 0);
}

TEST(Dampfdruck, CodesWithoutEquationFail) {
    DampfdruckSaetze s;
    for (int gl : {0, 3, 7, -1}) {
        int abstand = 1;
        bool fehler = false;
        EXPECT_EQ(DampfdruckP0(s, gl, 300.0, abstand, fehler), 0.0f);
        EXPECT_TRUE(fehler);
    }
}

TEST(Dampfdruck, ValidityWarningOnlyMoreThanFiveKelvinAbove) {
    auto p = test::neuesProjekt(1);
    p.komponenten.Stoffe.at(1).Komponente.Name = projekt::FesterText("Testol", 107);
    p.komponenten.Stoffe.at(1).PLVSatzAntoineN = {6, 1000, 230, 300, 400};
    p.komponenten.Stoffe.at(1).PLVSatzAntoineH = {6, 1000, 230, 0, 0};
    const Melder m = aufzeichnen();
    struct Fall {
        int gl;
        double T;
        bool warnen;
        int abstand;
        bool warnung;
    };
    for (const auto& f : std::vector<Fall>{{1, 405.0, true, 5, false},
                                           {1, 406.0, true, 6, true},
                                           {1, 406.0, false, 6, false},
                                           {1, 250.0, true, -50, false},
                                           {2, 10.0, true, 10, true},
                                           {2, 5.0, true, 5, false}}) {
        gemeldet.clear();
        int abstand = 0;
        bool fehler = true;
        const float p0 = DampfdruckP0(p.komponenten, 1, f.T, f.gl, f.warnen, abstand, fehler, m);
        EXPECT_FALSE(fehler);
        EXPECT_GT(p0, 0.0f);
        EXPECT_EQ(abstand, f.abstand) << f.T;
        ASSERT_EQ(gemeldet.size(), f.warnung ? 1u : 0u) << f.T;
        if (f.warnung) {
            EXPECT_EQ(gemeldet[0].symbol, Symbol::Ausruf);
            EXPECT_EQ(gemeldet[0].titel,
                      "Warnung für Dampfdruck p0 von " + projekt::FesterText("Testol", 107));
            EXPECT_EQ(gemeldet[0].text, " T außerhalb Parameter-Gültigkeit! (T - T(lim) = " +
                                            std::to_string(f.abstand) + " K)");
        }
    }
    // Editor copies are used on request.
    std::vector<projekt::Parametersaetze> edit(2);
    edit[1].PLVSatzAntoineN = {7, 1000, 230, 300, 400};
    int abstand = 0;
    bool fehler = false;
    EXPECT_NEAR(DampfdruckP0(edit, 1, 373.15, 1, abstand, fehler),
                std::pow(10.0, 7.0 - 1000.0 / 330.0), 1e-3);
}

// ---- densities ------------------------------------------------------------------------

projekt::Par40Satz dichteSatz(std::array<float, 7> k, float tcr, std::int16_t lo, std::int16_t hi) {
    projekt::Par40Satz s;
    for (std::size_t n = 0; n < 7; ++n) s.K[n + 1] = k[n];
    s.Tcr = tcr;
    s.TLo = lo;
    s.THi = hi;
    return s;
}

TEST(Dichte, LiquidCalculationSet) {
    // Benzene, DIPPR 105 (Perry): rho = A/B^(1 + (1 - T/C)^D) kmol/m3 with A = 1.0259,
    // B = 0.26666, C = 562.05, D = 0.28394; in kg/m3 times M = 78.112.
    const float M = 78.112f;
    const auto benzol = dichteSatz({0, 1.0259f * M, 0.26666f, 0.28394f, 0, 0, 0}, 562.05f, 279, 562);
    const double T = 298.15;
    const double rho = double(1.0259f * M) /
                       std::pow(double(0.26666f), 1.0 + std::pow(1.0 - T / double(562.05f),
                                                                 double(0.28394f)));
    bool fehler = true;
    EXPECT_NEAR(RhoLBerechnen(benzol, M, 562.05f, T, fehler), M / rho, 1e-6);
    EXPECT_FALSE(fehler);
    EXPECT_NEAR(rho, 873.0, 3.0);  // published: about 873 kg/m3 at 25 degC

    // Polynomial form with the G term below H.
    const auto poly = dichteSatz({1000, -0.5f, 0, 0, 100, 50, 20}, 600, 250, 500);
    const double T2 = 350.0;
    const double rho2 = 1000 - 0.5 * T2 + 100 / (50 + T2) + 20 * std::cbrt(1 - T2 / 600);
    EXPECT_NEAR(RhoLBerechnen(poly, 18.0f, 600.0f, T2, fehler), 18.0 / rho2, 1e-7);
    // At exactly Tc it computes, above it fails.
    EXPECT_GT(RhoLBerechnen(benzol, M, 562.05f, double(562.05f), fehler), 0.0f);
    EXPECT_FALSE(fehler);
    EXPECT_EQ(RhoLBerechnen(benzol, M, 562.05f, 563.0, fehler), 0.0f);
    EXPECT_TRUE(fehler);
    // Density below 1e-6 and a DIPPR set whose H is below T (negative base) fail.
    EXPECT_EQ(RhoLBerechnen(dichteSatz({1000, -10, 0, 0, 0, 0, 0}, 0, 0, 0), 18, 600, 300.0, fehler), 0.0f);
    EXPECT_TRUE(fehler);
    EXPECT_EQ(RhoLBerechnen(dichteSatz({0, 80, 0.27f, 0.28f, 0, 0, 0}, 400, 0, 0), 18, 600, 450.0, fehler), 0.0f);
    EXPECT_TRUE(fehler);
}

TEST(Dichte, EditorCurvesAndLimits) {
    int lo = 0, hi = 0;
    // Linear form about a reference temperature when both limits are 0.
    const auto linear = dichteSatz({800, -1, 300, 0, 0, 0, 0}, 0, 0, 0);
    for (double T : {290.0, 300.0, 310.0}) {
        EXPECT_NEAR(RhoLKurveBerechnen(linear, T, lo, hi), 800.0 - (T - 300.0), 1e-4);
        EXPECT_NEAR(RhoSBerechnen(linear, T, lo, hi), 800.0 - (T - 300.0), 1e-4);
    }
    EXPECT_EQ(lo, 290);
    EXPECT_EQ(hi, 310);
    // Cubic form with the set's limits.
    const auto kubisch = dichteSatz({1200, -0.5f, 1e-3f, -1e-6f, 0, 0, 0}, 0, 200, 400);
    const double T = 320.0;
    const double erwartet = 1200 - 0.5 * T + double(1e-3f) * T * T + double(-1e-6f) * T * T * T;
    EXPECT_NEAR(RhoLKurveBerechnen(kubisch, T, lo, hi), erwartet, 1e-3);
    EXPECT_NEAR(RhoSBerechnen(kubisch, T, lo, hi), erwartet, 1e-3);
    EXPECT_EQ(lo, 200);
    EXPECT_EQ(hi, 400);
    // With E/F/G the curve needs H: none, or T above it, gives no value.
    EXPECT_EQ(RhoLKurveBerechnen(dichteSatz({1000, 0, 0, 0, 1, 1, 1}, 0, 200, 400), 300, lo, hi), kKeinWert);
    EXPECT_EQ(RhoLKurveBerechnen(dichteSatz({1000, 0, 0, 0, 1, 1, 1}, 290, 200, 400), 300, lo, hi), kKeinWert);
    // DIPPR form when A is empty.
    const auto dippr = dichteSatz({1e-37f, 80, 0.27f, 0.28f, 0, 0, 0}, 500, 200, 400);
    const double rho = 80.0 / std::pow(double(0.27f), 1.0 + std::pow(1.0 - 300.0 / 500.0, double(0.28f)));
    EXPECT_NEAR(RhoLKurveBerechnen(dippr, 300.0, lo, hi), rho, 1e-3);
    EXPECT_EQ(RhoLKurveBerechnen(dippr, 600.0, lo, hi), kKeinWert);
}

// ---- enthalpy of vaporisation ---------------------------------------------------------

TEST(Verdampfungsenthalpie, Dippr106AndLimits) {
    // Water, Perry Table 2-150: A = 52053, B = 0.3199, C = -0.212, D = 0.25795, Tc = 647.096.
    projekt::HLVParSatz h;
    h.K = {0, 52053, 0, 0.3199f, -0.212f, 0.25795f, 0};
    h.K7 = 647.096f;
    const double tr = 373.124 / double(647.096f);
    const double dh = 52053.0 * std::pow(1 - tr, double(0.3199f) + double(-0.212f) * tr +
                                                     double(0.25795f) * tr * tr);
    EXPECT_NEAR(VerdampfungsenthalpieBerechnen(h, 373.124), dh, 1e-3 * dh);
    EXPECT_NEAR(dh, 40650, 0.01 * 40650);  // published: 40.65 kJ/mol at the boiling point
    EXPECT_EQ(VerdampfungsenthalpieBerechnen(h, double(h.K7)), 0.0f);
    EXPECT_EQ(VerdampfungsenthalpieBerechnen(h, 650.0), kKeinWert);
    // alpha term
    h.K[2] = 0.5f;
    EXPECT_NEAR(VerdampfungsenthalpieBerechnen(h, 373.124), dh * std::exp(-0.5 * tr), 1e-3 * dh);
    // Negative exponent at Tr = 1 and no T(crit) give no value.
    h.K[3] = -2.0f;
    h.K[4] = h.K[5] = 0.0f;
    EXPECT_EQ(VerdampfungsenthalpieBerechnen(h, double(h.K7)), kKeinWert);
    h.K7 = 0.0f;
    EXPECT_EQ(VerdampfungsenthalpieBerechnen(h, 300.0), kKeinWert);
}

// ---- heat capacity --------------------------------------------------------------------

TEST(Waermekapazitaet, FormsByTypeAndThresholds) {
    const double T = 400.0;
    struct Fall {
        const char* was;
        int typ;
        projekt::CpSatz s;
        double erwartet;
    };
    auto poly4 = [T](double c0, double c1, double c2, double c3, double c4) {
        return c0 + c1 * T + c2 * T * T + c3 * T * T * T + c4 * T * T * T * T;
    };
    auto polyInv = [T](double c0, double c1, double c2, double c3, double c4) {
        return c0 + c1 * T + c2 * T * T + c3 * T * T * T + c4 / (T * T);
    };
    auto sinhcosh = [T](double c0, double c1, double c2, double c3, double c4) {
        const double x = c2 / T, y = c4 / T;
        return c0 + c1 * std::pow(x / std::sinh(x), 2) + c3 * std::pow(y / std::cosh(y), 2);
    };
    const float a = 30, b = 0.01f, c = 2e-5f, d = -1e-8f;
    const std::vector<Fall> faelle = {
        {"ig poly, |C4| <= 1: T^4", 1, {a, b, c, d, 0.5f, 0, 0}, poly4(a, b, c, d, 0.5f)},
        {"ig poly, |C4| > 1: 1/T^2", 1, {a, b, c, d, 2, 0, 0}, polyInv(a, b, c, d, 2)},
        {"ig poly, C0 = 0", 1, {0, b, c, d, 2, 0, 0}, b + c * T + d * T * T + 2 / (T * T)},
        {"ig sinh/cosh", 2, {33.363f, 26.79f, 2610.5f, 8.896f, 1169}, sinhcosh(33.363f, 26.79f, 2610.5f, 8.896f, 1169)},
        {"liquid, |C4| = 2 <= 10: T^4", 5, {a, b, c, d, 2, 0, 0}, poly4(a, b, c, d, 2)},
        {"liquid, |C4| = 20: 1/T^2", 5, {a, b, c, d, 20, 0, 0}, polyInv(a, b, c, d, 20)},
        {"liquid, |C2| = 150: sinh/cosh", 5, {a, 5, -150, 3, 400}, sinhcosh(a, 5, -150, 3, 400)},
        {"solid, Kelley form", 4, {41.84f, 0.0202506f, 0, 0, -451872}, polyInv(41.84f, 0.0202506f, 0, 0, -451872)},
        {"type 3", 3, {a, b, c, d, 0.5f, 0, 0}, 0.0},
        {"type 6", 6, {a, b, c, d, 0.5f, 0, 0}, 0.0},
    };
    for (const auto& f : faelle)
        EXPECT_NEAR(CpFunktion(f.s, f.typ, T, 100.0f), f.erwartet, 1e-5 * std::fabs(f.erwartet) + 1e-6)
            << f.was;

    // Published ideal-gas cp of water at 298.15 K: 33.58 kJ/(kmol K) (DIPPR 107 set of Perry).
    EXPECT_NEAR(CpFunktion(projekt::CpSatz{33.363f, 26.79f, 2610.5f, 8.896f, 1169, 100, 2273}, 2, 298.15, 100.0f),
                33.58, 0.05);
    // No value: T below 0, T = 0 in a 1/T^2 form, C2 = 0 in the sinh form.
    EXPECT_EQ(CpFunktion(projekt::CpSatz{a, b, c, d, 0.5f, 0, 0}, 1, -1.0, 100.0f), kKeinWert);
    EXPECT_EQ(CpFunktion(projekt::CpSatz{a, b, c, d, 2, 0, 0}, 1, 0.0, 100.0f), kKeinWert);
    EXPECT_EQ(CpFunktion(projekt::CpSatz{a, b, 0, d, 100, 0, 0}, 2, 300.0, 100.0f), kKeinWert);
}

TEST(Waermekapazitaet, ProjectFormUsesEditorCopies) {
    auto p = test::neuesProjekt(1);
    std::vector<projekt::Parametersaetze> edit(p.komponenten.Stoffe.parametersaetze().size());
    edit[1].CpSatzIGPoly = {29, 0, 0, 0, 0, 0, 0};
    edit[1].CpSatzL = {75, 0, 0, 0, 0, 0, 0};
    p.komponenten.Stoffe.at(1).CpSatzIGPoly = {1, 0, 0, 0, 0, 0, 0};
    EXPECT_FLOAT_EQ(CpFunktion(edit, 1, 1, 300.0, p.modelle.CpDipprGrenze), 29.0f);
    EXPECT_FLOAT_EQ(CpFunktion(edit, 1, 5, 300.0, p.modelle.CpDipprGrenze), 75.0f);
    EXPECT_EQ(CpFunktion(edit, 1, 3, 300.0, p.modelle.CpDipprGrenze), 0.0f);
    EXPECT_EQ(CpFunktion(edit, 5, 1, 300.0, p.modelle.CpDipprGrenze), kKeinWert);  // no such substance
    EXPECT_DOUBLE_EQ(SinusHyperbolicus(1.0), std::sinh(1.0));
    EXPECT_DOUBLE_EQ(CosinusHyperbolicus(1.0), std::cosh(1.0));
}

// ---- molar-volume step ----------------------------------------------------------------

TEST(Molvolumen, ProjectWithBankListsFailures) {
    auto p = test::neuesProjekt(5);
    p.bedingungen.TSystem = 350.0;
    for (int i = 1; i <= 5; ++i) {
        p.komponenten.Stoffe.at(i).Komponente.Molmasse = 18.0f;
        p.komponenten.Stoffe.at(i).Komponente.Tkrit = 600.0f;
        p.komponenten.Stoffe.mitVorschau(i).RhoLSatz = dichteSatz({1000, 0, 0, 0, 0, 0, 0}, 0, 250, 500);
        p.komponenten.Stoffe.mitVorschau(i).PLVSatzAntoineN = {6, 1000, 230, 200, 400};
        p.komponenten.Stoffe.at(i).DampfdruckGl = 1;
    }
    p.komponenten.Stoffe.at(2).RhoLSatz = {};
    p.komponenten.Stoffe.at(5).RhoLSatz = {};
    p.komponenten.Stoffe.at(3).DampfdruckGl = 0;  // no equation: p0 = 0, not a failure
    p.komponenten.Stoffe.at(4).DampfdruckGl = 5;  // WAGNER without a set: fails
    std::string dampf, dichte;
    MolvolumenBerechnen(p.komponenten, p.bedingungen, p.status, dampf, dichte);
    EXPECT_EQ(dichte, "2 5 ");
    EXPECT_EQ(dampf, "4 ");
    EXPECT_EQ(p.komponenten.Stoffe.at(2).MolvolumenL, 0.0);
    EXPECT_EQ(p.komponenten.Stoffe.at(5).MolvolumenL, 0.0);
    EXPECT_NEAR(p.komponenten.Stoffe.at(1).MolvolumenL, 0.018, 1e-9);
    EXPECT_EQ(p.komponenten.Stoffe.at(3).DampfdruckT, 0.0);
    EXPECT_EQ(p.komponenten.Stoffe.at(4).DampfdruckT, 0.0);
    EXPECT_NEAR(p.komponenten.Stoffe.at(1).DampfdruckT, std::pow(10.0, 6.0 - 1000.0 / (350.0 - 273.15 + 230.0)), 1e-3);
}

TEST(Molvolumen, ProjectWithoutBankTakesTheEnteredDensities) {
    auto p = test::neuesProjekt(3);
    p.status.OhneDatenbank = true;
    for (int i = 1; i <= 3; ++i) p.komponenten.Stoffe.at(i).Komponente.Molmasse = 60.0f;
    p.komponenten.Stoffe.at(1).RhoLSatz.K[1] = 800;
    p.komponenten.Stoffe.at(1).RhoSSatz.K[1] = 1200;
    p.komponenten.Stoffe.at(2).RhoLSatz.K[1] = 1000;
    p.komponenten.Stoffe.at(3).RhoSSatz.K[1] = 1500;
    p.komponenten.Stoffe.at(1).ReinphaseS = true;
    p.komponenten.Stoffe.at(2).ReinphaseL = true;
    std::string dampf, dichte;

    p.bedingungen.PhasenZustand = 1;  // gas mixture: only the pure phases
    MolvolumenBerechnen(p.komponenten, p.bedingungen, p.status, dampf, dichte);
    EXPECT_DOUBLE_EQ(p.komponenten.Stoffe.at(1).MolvolumenL, 60.0 / 1200.0);
    EXPECT_DOUBLE_EQ(p.komponenten.Stoffe.at(2).MolvolumenL, 60.0 / 1000.0);
    EXPECT_DOUBLE_EQ(p.komponenten.Stoffe.at(3).MolvolumenL, 0.0);

    p.bedingungen.PhasenZustand = 2;  // liquid mixture: liquid density, a pure solid its own
    MolvolumenBerechnen(p.komponenten, p.bedingungen, p.status, dampf, dichte);
    EXPECT_DOUBLE_EQ(p.komponenten.Stoffe.at(1).MolvolumenL, 60.0 / 1200.0);
    EXPECT_DOUBLE_EQ(p.komponenten.Stoffe.at(2).MolvolumenL, 60.0 / 1000.0);
    EXPECT_DOUBLE_EQ(p.komponenten.Stoffe.at(3).MolvolumenL, 0.0);
    EXPECT_TRUE(dichte.empty());

    p.bedingungen.PhasenZustand = 3;  // left as it is
    p.komponenten.Stoffe.at(3).MolvolumenL = 0.123;
    MolvolumenBerechnen(p.komponenten, p.bedingungen, p.status, dampf, dichte);
    EXPECT_DOUBLE_EQ(p.komponenten.Stoffe.at(3).MolvolumenL, 0.123);
}

}  // namespace
}  // namespace vestral::databank
