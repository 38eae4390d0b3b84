#include "diagrams/GraphZentrale.hpp"
#include "common/value_limits.hpp"
#include "databank/Temperaturfunktionen.hpp"
#include "shell/Sitzung.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

namespace vestral::diagrams {
namespace {

using Stand = shell::Sitzung;

Grafikquellen quellen(const Stand& s) { return {s.projekt.komponenten, s.projekt.modelle, s.projekt.bedingungen, s.grafik, s.editor}; }

constexpr double kFehlt = -9999.0;

std::array<double, 2> paar(const stand::GrafikBereichSatz& b, int k) { return b.Paar[static_cast<std::size_t>(k)]; }

void erwartePaar(const stand::GrafikBereichSatz& b, int k, double erster, double zweiter) {
    SCOPED_TRACE("pair " + std::to_string(k));
    EXPECT_NEAR(paar(b, k)[0], erster, 1e-5 * std::max(1.0, std::fabs(erster)));
    EXPECT_NEAR(paar(b, k)[1], zweiter, 1e-5 * std::max(1.0, std::fabs(zweiter)));
}

// A course table of n rows with Xi = -(n - i) / 4, so the largest extent is 0.
Stand tabelle(int n) {
    Stand p;
    p.grafik.GrafikXi.assign(static_cast<std::size_t>(n) + 1, 0.0);
    p.grafik.GrafikFunktion.assign(static_cast<std::size_t>(n) + 1, {});
    p.grafik.GrafikXi[0] = n;
    for (int i = 1; i <= n; ++i) p.grafik.GrafikXi[static_cast<std::size_t>(i)] = -(n - i) / 4.0;
    return p;
}

void spalte(Stand& p, int k, std::initializer_list<double> werte) {
    std::size_t i = 1;
    for (double v : werte) p.grafik.GrafikFunktion[i++][static_cast<std::size_t>(k)] = v;
}

TEST(Reaktionsbereiche, EineTabelleAllerFaelle) {
    Stand p = tabelle(8);
    spalte(p, 3, {500, 500, 500, 500, 500, 500, 500, 500});          // flat
    spalte(p, 5, {0, 0, 0, 0, 0, 0, 0, 0});                          // zero
    spalte(p, 18, {-1e6, 1e6, 10, 20, 30, 1e6, -1e6, 1e6});         // outer rows left out
    spalte(p, 4, {0, 0, 100, 150, 200, 0, 0, 0});                    // every row, widened by the summary
    spalte(p, 14, {0, 0, 5, kFehlt, 1, 0, 0, 0});                    // a missing value
    spalte(p, 16, {-40, -40, -40, -40, -40, -40, -40, -40});         // flat below zero
    spalte(p, 12, {0, 0, 7, kFehlt, 7, 0, 0, 0});
    spalte(p, 21, {1, 2, kFehlt, kFehlt, kFehlt, 3, 4, 5});          // nothing inside: -10 to 10
    for (std::size_t r = 0; r < 4; ++r) {
        p.grafik.GrafikMarkeWert[r][3] = 500;
        p.grafik.GrafikMarkeWert[r][5] = 0;
        p.grafik.GrafikMarkeWert[r][8] = kFehlt;  // missing summary values widen nothing
    }
    p.grafik.GrafikMarkeWert[0][4] = 50;
    p.grafik.GrafikMarkeWert[3][4] = 300;
    p.grafik.GrafikMarkeWert[1][4] = -1e6;  // pure-substance end rows 1 and 2 never count
    p.grafik.GrafikMarkeWert[2][4] = 1e6;
    p.grafik.GrafikMarkeWert[1][8] = 1e9;
    stand::GrafikBereichSatz b;
    GrafikDatenBerechnen(quellen(p), 3, b);

    // Xi: -1.75 .. 0; lower 8 % of the span below, upper 1.05 x 0 = 0.
    erwartePaar(b, 1, -1.75 - 0.08 * 1.75, 0.0);
    // Flat 500: upper 500 + 0.12 x 500, lower 500 - 0.05 x 560.
    erwartePaar(b, 4, 500 - 0.05 * 560, 560);
    erwartePaar(b, 9, -10, 10);  // kind 5, all zero
    // Kind 18 from rows 3 to 5 only: 10 .. 30, upper 30 + 0.15 x 20 = 33, lower 10 - 0.05 x 23.
    erwartePaar(b, 16, 10 - 0.05 * 23, 33);
    // Kind 4, a state quantity: every row (0 .. 200) and summary rows 0 and 3 (50, 300): 0 .. 300,
    // upper 300 + 0.15 x 300 = 345, lower 0 - 0.05 x 345.
    erwartePaar(b, 8, -0.05 * 345, 345);
    // Kind 14: 1 .. 5 without the missing value.
    erwartePaar(b, 12, 1 - 0.05 * (5.6 - 1), 5 + 0.15 * 4);
    // Kind 16 flat at -40: upper -40 + 4.8 = -35.2, lower -40 - 0.05 x 35.2.
    erwartePaar(b, 14, -40 - 0.05 * 35.2, -35.2);
    // Kind 12 flat 7 beside a missing value.
    erwartePaar(b, 11, 7 - 0.05 * 7.84, 7.84);
    erwartePaar(b, 19, -10, 10);  // kind 21
    erwartePaar(b, 26, -10, 10);  // kind 13, all 0
}

// A state quantity with its extremes at the ends of the table, as the entropy of an adiabatic
// run that peaks at equilibrium and falls to both ends: the y range holds every row.
TEST(Reaktionsbereiche, ZustandsgroessenHaltenDieGanzeKurve) {
    Stand p = tabelle(10);
    const std::initializer_list<double> s = {180.2, 184.9, 188.1, 190.0, 190.6, 190.1, 188.5, 185.7, 181.6, 176.0};
    for (int art = 3; art <= 11; ++art) {
        SCOPED_TRACE(art);
        spalte(p, art, s);
        p.grafik.GrafikMarkeWert[0][static_cast<std::size_t>(art)] = 188.1;  // the start mixture
        p.grafik.GrafikMarkeWert[3][static_cast<std::size_t>(art)] = 190.6;  // the equilibrium
        stand::GrafikBereichSatz b;
        GrafikDatenBerechnen(quellen(p), art, b);
        stand::DiagrammSatz d;
        GrafikPaarHolen(art, b, d);
        for (double v : s) {
            EXPECT_GT(v, d.YMin);
            EXPECT_LT(v, d.YMax);
        }
        for (int i = 1; i <= 10; ++i) {
            EXPECT_GE(p.grafik.GrafikXi[static_cast<std::size_t>(i)], d.XMin);
            EXPECT_LE(p.grafik.GrafikXi[static_cast<std::size_t>(i)], d.XMax);
        }
    }
}

TEST(Reaktionsbereiche, WenigerAlsSechsZeilenNehmenAlleZeilen) {
    Stand p = tabelle(4);
    spalte(p, 10, {-5, 1, 2, 15});
    p.grafik.GrafikMarkeWert[0][10] = 20;
    stand::GrafikBereichSatz b;
    GrafikDatenBerechnen(quellen(p), 10, b);
    erwartePaar(b, 1, -0.75 - 0.08 * 0.75, 0.0);
    // Kind 10: -5 .. 20, upper 20 + 3.75, lower -5 - 0.05 x 28.75.
    erwartePaar(b, 5, -5 - 0.05 * 28.75, 23.75);
}

TEST(Reaktionsbereiche, OhneZeilen) {
    Stand p = tabelle(0);
    p.grafik.GrafikMarkeWert[0][3] = 400;
    stand::GrafikBereichSatz b;
    GrafikDatenBerechnen(quellen(p), 3, b);
    erwartePaar(b, 1, 0, 1);
    for (int k = 2; k <= 24; ++k) erwartePaar(b, k, -10, 10);
    erwartePaar(b, 26, -10, 10);
}

TEST(Reaktionsbereiche, ZeilenzahlUeberDenFeldernWirdBegrenzt) {
    Stand p = tabelle(3);
    p.grafik.GrafikXi[0] = 50;  // more rows claimed than stored
    stand::GrafikBereichSatz b;
    GrafikDatenBerechnen(quellen(p), 3, b);
    erwartePaar(b, 1, -0.5 - 0.08 * 0.5, 0.0);
}

// Every code on the state a project reset leaves (no table) and on a table of huge values
// gives finite bounds without sentinels.
TEST(Bereiche, JederCodeGibtEndlicheGrenzen) {
    Stand leer;
    Stand gross = tabelle(7);
    for (int i = 1; i <= 7; ++i)
        for (int k = 3; k <= 26; ++k) gross.grafik.GrafikFunktion[static_cast<std::size_t>(i)][static_cast<std::size_t>(k)] =
            (i % 2 ? 1e300 : -1e300);
    for (Stand* p : {&leer, &gross})
        for (int art = -2; art <= 130; ++art) {
            SCOPED_TRACE(art);
            stand::GrafikBereichSatz b;
            GrafikDatenBerechnen(quellen(*p), art, b);
            stand::DiagrammSatz d;
            GrafikPaarHolen(art, b, d);
            GrafikPaarSetzen(art, b, d);
            for (int k = 1; k <= 27; ++k)
                for (double v : paar(b, k)) {
                    EXPECT_TRUE(axisBoundAllowed(v)) << k;
                    EXPECT_NE(std::fabs(v), 1e35f) << k;
                    EXPECT_NE(std::fabs(v), 1e12f) << k;
                }
        }
}

// ---- data-bank family ----------------------------------------------------------------------

// Substance 1 with editor sets; the calculation sets hold other coefficients, so a value taken
// from them would show.
Stand bank() {
    Stand p;
    p.editor.EditStoffIndex = 1;
    p.projekt.modelle.CpDipprGrenze = 100.0f;
    p.editor.EditSaetze.resize(2);
    p.projekt.komponenten.Stoffe.dimensionieren(1);
    p.projekt.komponenten.Stoffe.at(1).DampfdruckGl = 1;
    return p;
}

// Bounds from the base values lowest, highest and the limits tLo, tHi, written out.
void erwarteBank(const stand::GrafikBereichSatz& b, double lo, double hi, double tLo, double tHi) {
    erwartePaar(b, 27, std::max(0.0, tLo - (tHi - tLo) / 6), tHi + (tHi - tLo) / 1.8);
    erwartePaar(b, 21, lo - (hi - lo) / 8, hi + (hi - lo) / 3);
    erwartePaar(b, 25, hi + (hi - lo) / 3, lo - (hi - lo) / 8);
}

// Each bank kind on the editor set of substance 1: base values and limits written out.
TEST(Bankbereiche, BasiswerteUndGrenzenJeArt) {
    struct Fall {
        const char* name;
        int art;
        std::function<void(Stand&)> setzen;
        double lo, hi, tLo, tHi;
    };
    // cp = C0 + C1 (C2/T / sinh(C2/T))^2 + C3 (C4/T / cosh(C4/T))^2 with C3 = 0.
    auto cpSinh = [](double T) {
        const double x = 1000.0 / T;
        const double s = x / std::sinh(x);
        return 30.0 + 20.0 * s * s;
    };
    auto sinhSatz = [](Stand& p) { p.editor.EditSaetze[1].CpSatzIGSinh = {30.0f, 20.0f, 1000.0f, 0, 0, 200, 1000}; };
    // A (1 - Tr)^0.38 with Tc = 600 K.
    auto dh = [](double T) { return 40000.0 * std::pow(1.0 - T / 600.0, 0.38); };
    // log10(p0 / kPa) = 6 - 1000 / (t/°C + 230); y(Hi) at 399 K, y(Lo) at 300 K.
    auto p0Antoine = [](double T) { return std::pow(10.0, 6.0 - 1000.0 / (T - 273.15 + 230.0)); };
    // ln(p0/kPa) = 16 - 3500 / T.
    auto p0August = [](double T) { return std::exp(16.0 - 3500.0 / T); };
    const Fall faelle[] = {
        // cp = 20 + 0.05 T: cp(300) = 35, cp(1200) = 80.
        {"cp Polynom", 101, [](Stand& p) { p.editor.EditSaetze[1].CpSatzIGPoly = {20.0f, 0.05f, 0, 0, 0, 300, 1200}; },
         35, 80, 300, 1200},
        {"sinh/cosh", 102, sinhSatz, cpSinh(200), cpSinh(1000), 200, 1000},
        {"Polynom und sinh/cosh", 103, sinhSatz, cpSinh(200), cpSinh(1000), 200, 1000},
        // Constant cp: equal values give 2 and 50.
        {"gleiche Werte", 104, [](Stand& p) { p.editor.EditSaetze[1].CpSatzS = {30.0f, 0, 0, 0, 0, 100, 400}; }, 2, 50, 100, 400},
        // cp = 200 - 0.2 T: y(Hi) = 1.1 x 100 = 110, y(Lo) = 0.9 x 140 = 126, swapped to 110 .. 126.
        {"cpL vertauscht und geweitet", 105,
         [](Stand& p) { p.editor.EditSaetze[1].CpSatzL = {200.0f, -0.2f, 0, 0, 0, 300, 500}; }, 110, 126, 300, 500},
        // rhoL = 1200 - T, 250 .. 350 K.
        {"rhoL", 106,
         [](Stand& p) {
             p.editor.EditSaetze[1].RhoLSatz.K[1] = 1200.0f;
             p.editor.EditSaetze[1].RhoLSatz.K[2] = -1.0f;
             p.editor.EditSaetze[1].RhoLSatz.TLo = 250;
             p.editor.EditSaetze[1].RhoLSatz.THi = 350;
         },
         850, 950, 250, 350},
        // rhoS without limits: 1500 - 0.5 (T - 280) between 270 and 290 K.
        {"rhoS", 107,
         [](Stand& p) {
             p.editor.EditSaetze[1].RhoSSatz.K[1] = 1500.0f;
             p.editor.EditSaetze[1].RhoSSatz.K[2] = -0.5f;
             p.editor.EditSaetze[1].RhoSSatz.K[3] = 280.0f;
         },
         1495, 1505, 270, 290},
        {"Verdampfungsenthalpie", 108,
         [](Stand& p) {
             auto& h = p.editor.EditSaetze[1].HLVSatz;
             h.K[1] = 40000.0f;
             h.K[3] = 0.38f;
             h.K7 = 600.0f;
             h.TLo = 300.0f;
             h.THi = 550.0f;
         },
         1.1 * dh(550), 0.9 * dh(300), 300, 550},
        // Limits from the calculation set, values from the editor set.
        {"Antoine", 109,
         [](Stand& p) {
             p.projekt.komponenten.Stoffe.at(1).PLVSatzAntoineN = {99.0f, 1.0f, 1.0f, 300, 400};
             p.editor.EditSaetze[1].PLVSatzAntoineN = {6.0f, 1000.0f, 230.0f, 0, 0};
         },
         0.9 * p0Antoine(300), 1.1 * p0Antoine(399), 300, 400},
        // From the boiling to the critical temperature.
        {"AUGUST", 109,
         [](Stand& p) {
             p.projekt.komponenten.Stoffe.at(1).DampfdruckGl = 6;
             p.projekt.komponenten.Stoffe.at(1).PLVSatzAugust = {0, 0, 350.0f, 560.0f};
             p.editor.EditSaetze[1].PLVSatzAugust = {16.0f, -3500.0f, 0, 0};
         },
         0.9 * p0August(350), 1.1 * p0August(559), 350, 560},
        // No vapour-pressure equation: no limits, both values missing.
        {"keine Dampfdruckgleichung", 109, [](Stand& p) { p.projekt.komponenten.Stoffe.at(1).DampfdruckGl = 0; }, 2, 50, 0, 0},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        Stand p = bank();
        f.setzen(p);
        stand::GrafikBereichSatz b;
        GrafikDatenBerechnen(quellen(p), f.art, b);
        erwarteBank(b, f.lo, f.hi, f.tLo, f.tHi);
    }
}

// A set whose range passes the critical temperature has no base value at its upper limit: the
// bounds come from the values the curve draws over the T range, with the same margins.
TEST(Bankbereiche, UeberDieKritischeTemperaturDieGezeichnetenWerte) {
    // delta(LV)h = 40000 (1 - T/500)^0.38 J/kmol, Tc = 500 K, set 300 .. 600 K: decreasing to 0
    // at Tc, no value above it.
    auto dh = [](double T) { return 40000.0 * std::pow(1.0 - T / 500.0, 0.38); };
    Stand p = bank();
    auto& h = p.editor.EditSaetze[1].HLVSatz;
    h.K[1] = 40000.0f;
    h.K[3] = 0.38f;
    h.K7 = 500.0f;
    h.TLo = 300.0f;
    h.THi = 600.0f;
    p.projekt.komponenten.Stoffe.at(1).HLVSatz = h;  // the limits the curve is split at
    stand::GrafikBereichSatz b;
    GrafikDatenBerechnen(quellen(p), 108, b);
    // T range 300 - 300/6 = 250 .. 600 + 300/1.8; the curve steps 1/150 of it from 250 (below the
    // set) and from 300, its largest value dh(250) at the first point, its smallest at the last
    // point below 500 K, within one step of Tc.
    erwartePaar(b, 27, 250, 600 + 300 / 1.8);
    const double schritt = (600 + 300 / 1.8 - 250) / 150;
    const auto [unten, oben] = paar(b, 21);
    const double hi = dh(250);
    const double spanne = 3 * (oben - hi);  // upper bound = hi + span / 3
    const double lo = hi - spanne;
    EXPECT_NEAR(unten, lo - spanne / 8, 1e-3 * hi);
    EXPECT_GT(lo, 0.0);
    EXPECT_LE(lo, dh(500 - schritt) * (1 + 1e-6));
    erwartePaar(b, 25, oben, unten);

    // A vapour pressure that fails above its Tc of 500 K, set 200 .. 700 K: every value below Tc
    // inside the bounds.
    Stand w = bank();
    w.projekt.komponenten.Stoffe.at(1).DampfdruckGl = 5;
    w.projekt.komponenten.Stoffe.at(1).PLVSatzWagner.TLo = 200;
    w.projekt.komponenten.Stoffe.at(1).PLVSatzWagner.THi = 700;
    auto& s = w.editor.EditSaetze[1].PLVSatzWagner;
    s.W1 = -7.0f;
    s.W9 = 500.0f;
    s.W10 = 4000.0f;
    GrafikDatenBerechnen(quellen(w), 109, b);
    const auto [wu, wo] = paar(b, 21);
    int gesehen = 0;
    for (double T = 200 - 500.0 / 6; T < 500; T += 1.0) {
        int abstand = 0;
        bool fehler = false;
        const double v = databank::DampfdruckP0(w.editor.EditSaetze, 1, T, 5, abstand, fehler);
        if (fehler) continue;
        ++gesehen;
        EXPECT_GT(v, wu) << T;
        EXPECT_LT(v, wo) << T;
    }
    EXPECT_GT(gesehen, 200);
}

// The same rules with every figure written out.
TEST(Bankbereiche, GrenzenAusgerechnet) {
    Stand p = bank();
    p.editor.EditSaetze[1].CpSatzIGPoly = {20.0f, 0.05f, 0, 0, 0, 300, 1200};  // cp = 20 + 0.05 T
    stand::GrafikBereichSatz b;
    GrafikDatenBerechnen(quellen(p), 101, b);
    // cp(300) = 35, cp(1200) = 80; T 150 .. 1700; y 35 - 45/8 .. 80 + 15.
    erwartePaar(b, 27, 150, 1700);
    erwartePaar(b, 21, 29.375, 95);
    // Constant cp 30 between 100 and 400 K: 2 .. 50 widened to -4 .. 66.
    p.editor.EditSaetze[1].CpSatzS = {30.0f, 0, 0, 0, 0, 100, 400};
    GrafikDatenBerechnen(quellen(p), 104, b);
    erwartePaar(b, 21, -4, 66);
    erwartePaar(b, 25, 66, -4);
    erwartePaar(b, 27, 50, 400 + 300 / 1.8);
    // The temperature range ends at 0 K: 50 - 1200 / 6 < 0.
    p.editor.EditSaetze[1].CpSatzIGPoly = {20.0f, 0.05f, 0, 0, 0, 50, 1250};
    GrafikDatenBerechnen(quellen(p), 101, b);
    erwartePaar(b, 27, 0, 1250 + 1200 / 1.8);
}

// A substance outside the editor lists.
TEST(Bankbereiche, StoffAusserhalbDerListen) {
    Stand p = bank();
    p.editor.EditStoffIndex = 5;
    for (int art = 101; art <= 109; ++art) {
        stand::GrafikBereichSatz b;
        GrafikDatenBerechnen(quellen(p), art, b);
        erwartePaar(b, 21, -4, 66);
    }
}

TEST(Bankbereiche, GeteiltePaare) {
    Stand p = tabelle(8);
    spalte(p, 23, {0, 0, 10, 11, 12, 0, 0, 0});
    const Stand bp = [] {
        Stand q = bank();
        q.editor.EditSaetze[1].CpSatzIGPoly = {20.0f, 0.05f, 0, 0, 0, 300, 1200};
        return q;
    }();
    stand::GrafikBereichSatz b;
    GrafikDatenBerechnen(quellen(p), 23, b);
    const auto cp23 = paar(b, 21);
    const auto xi = paar(b, 1);
    GrafikDatenBerechnen(quellen(bp), 101, b);
    erwartePaar(b, 21, 29.375, 95);  // the system's Cp pair overwritten
    erwartePaar(b, 1, xi[0], xi[1]);  // the Xi range stays
    GrafikDatenBerechnen(quellen(p), 23, b);
    erwartePaar(b, 21, cp23[0], cp23[1]);
    erwartePaar(b, 25, 95, 29.375);  // the bank pair stays, upper bound first
    stand::DiagrammSatz d;
    for (int art = 106; art <= 109; ++art) {
        GrafikPaarHolen(art, b, d);
        EXPECT_FLOAT_EQ(d.YMin, 29.375f);
        EXPECT_FLOAT_EQ(d.YMax, 95.0f);
        EXPECT_FLOAT_EQ(d.XMin, 150.0f);
        EXPECT_FLOAT_EQ(d.XMax, 1700.0f);
    }
}

TEST(Bankbereiche, CodesOhneBankfunktion) {
    for (int art : {100, 110, 200}) {
        stand::GrafikBereichSatz b;
        GrafikDatenBerechnen(quellen(bank()), art, b);
        erwarteBank(b, 2, 50, 0, 0);
    }
}

}  // namespace
}  // namespace vestral::diagrams
