#include "labtool/Gemische.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

using namespace vestral::labtool;

namespace {

// Water and ethanol, kg/kmol.
const double Mw = 18.01528;
const double Me = 46.06844;
// Single-precision values as the state holds them.
const double MwF = static_cast<float>(Mw);
const double MeF = static_cast<float>(Me);

using Routine = std::function<GemischFehler(DexilZustand&, const GemischVorgabe&)>;
using Werte = std::vector<double>;  // components 1..n; empty: not checked

struct Fall {
    const char* name;
    Routine routine;
    Werte M, rho, vorgabe;  // rho in g/cm^3
    double V;
    Werte w, x, m, vol;     // expected results
};

DexilZustand zustand(const Fall& f) {
    DexilZustand z;
    z.AnzahlKomponenten = static_cast<int>(f.M.size());
    for (std::size_t i = 0; i < f.M.size(); ++i) {
        z.GemischMolmasse[i + 1] = static_cast<float>(f.M[i]);
        z.GemischDichte[i + 1] = f.rho.empty() ? 0.0f : static_cast<float>(f.rho[i]);
    }
    z.ProbeVolumen = f.V;
    return z;
}

void vergleiche(const char* was, const std::array<float, 7>& ist, const Werte& soll) {
    for (std::size_t i = 0; i < soll.size(); ++i) {
        EXPECT_NEAR(ist[i + 1], soll[i], 2e-6 * std::max(1.0, std::fabs(soll[i]))) << was << " " << i + 1;
    }
}

TEST(Gemische, TasksAgainstHandCalculations) {
    // Task 2, w = 50/50: x(i) = (50/M(i)) / sum * 100.
    const double nw = 50 / MwF, ne = 50 / MeF;
    // Task 3, 10 g / 30 g.
    const double n3w = 10 / MwF, n3e = 30 / MeF;
    // Task 4, w = 50/50, rho = 0.998 / 0.789 g/cm^3, V = 100: f = V / (50/rho1 + 50/rho2).
    const double r1 = static_cast<float>(0.998), r2 = static_cast<float>(0.789);
    const double f4 = 100 / (50 / r1 + 50 / r2);
    // Task 5, x = 50/50: w(i) = M(i) x(i) / sum(M x) * 100, then as task 4.
    const double w5w = MwF * 50 * 100 / (MwF * 50 + MeF * 50), w5e = 100 - w5w;
    const double f5 = 100 / (w5w / r1 + w5e / r2);
    // Task 4 with equal densities 1.2: V(i) = w(i), m(i) = w(i) V rho / 100.
    const std::vector<Fall> faelle = {
        {"task 1, M = 20/60", MassenanteileAusStoffmengenanteilen, {20, 60}, {}, {50, 50}, 100,
         {1000.0 * 100 / 4000, 3000.0 * 100 / 4000}, {}, {}, {}},
        {"task 2, water/ethanol", StoffmengenanteileAusMassenanteilen, {Mw, Me}, {}, {50, 50}, 100,
         {}, {nw * 100 / (nw + ne), ne * 100 / (nw + ne)}, {}, {}},
        {"task 3, 10 g / 30 g", AnteileAusEinwaage, {Mw, Me}, {}, {10, 30}, 100, {25, 75},
         {n3w * 100 / (n3w + n3e), n3e * 100 / (n3w + n3e)}, {}, {}},
        {"task 3, one mass 0", AnteileAusEinwaage, {Mw, Me}, {}, {0, 5}, 100, {0, 100}, {0, 100}, {}, {}},
        {"task 4, water/ethanol", RezepturAusMassenanteilen, {Mw, Me}, {0.998, 0.789}, {50, 50}, 100,
         {50, 50}, {nw * 100 / (nw + ne), ne * 100 / (nw + ne)}, {r1 * f4 * 50 / r1, r2 * f4 * 50 / r2},
         {f4 * 50 / r1, f4 * 50 / r2}},
        {"task 4, equal densities", RezepturAusMassenanteilen, {20, 40, 60}, {1.25, 1.25, 1.25},
         {20, 30, 50}, 40, {20, 30, 50}, {}, {20 * 40 * 1.25 / 100, 30 * 40 * 1.25 / 100, 50 * 40 * 1.25 / 100},
         {20 * 40 / 100.0, 30 * 40 / 100.0, 50 * 40 / 100.0}},
        {"task 5, water/ethanol", RezepturAusStoffmengenanteilen, {Mw, Me}, {0.998, 0.789}, {50, 50}, 100,
         {w5w, w5e}, {50, 50}, {r1 * f5 * w5w / r1, r2 * f5 * w5e / r2}, {f5 * w5w / r1, f5 * w5e / r2}},
        {"task 5, six components", RezepturAusStoffmengenanteilen, {10, 20, 30, 40, 50, 60},
         {1, 1, 1, 1, 1, 1}, {10, 20, 30, 20, 10, 10}, 250, {}, {10, 20, 30, 20, 10, 10}, {}, {}},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        DexilZustand z = zustand(f);
        GemischVorgabe v{};
        for (std::size_t i = 0; i < f.vorgabe.size(); ++i) v[i + 1] = f.vorgabe[i];
        ASSERT_EQ(f.routine(z, v), GemischFehler::Keiner);
        vergleiche("w", z.Massenanteile, f.w);
        vergleiche("x", z.Stoffmengenanteile, f.x);
        vergleiche("m", z.EinwaageMassen, f.m);
        vergleiche("V", z.Teilvolumina, f.vol);
        double summeV = 0;
        for (int i = 1; i <= z.AnzahlKomponenten; ++i) summeV += z.Teilvolumina[i];
        if (!f.rho.empty()) {
            EXPECT_NEAR(summeV, f.V, 1e-4) << "the volumes add up to V";
        }
    }
}

TEST(Gemische, RoundedFiguresOfTheWaterEthanolCases) {
    // Rounded figures of the hand calculation, as a cross-check of the formulas above.
    DexilZustand z;
    z.GemischMolmasse = {0, 18.01528f, 46.06844f};
    z.GemischDichte = {0, 0.998f, 0.789f};
    ASSERT_EQ(StoffmengenanteileAusMassenanteilen(z, {0, 50, 50}), GemischFehler::Keiner);
    EXPECT_NEAR(z.Stoffmengenanteile[1], 71.8879, 1e-4);
    EXPECT_NEAR(z.Stoffmengenanteile[2], 28.1121, 1e-4);
    ASSERT_EQ(AnteileAusEinwaage(z, {0, 10, 30}), GemischFehler::Keiner);
    EXPECT_NEAR(z.Stoffmengenanteile[1], 46.01585, 1e-4);
    EXPECT_NEAR(z.Stoffmengenanteile[2], 53.98415, 1e-4);
    ASSERT_EQ(RezepturAusMassenanteilen(z, {0, 50, 50}), GemischFehler::Keiner);
    EXPECT_NEAR(z.EinwaageMassen[1], 44.0639, 1e-4);
    EXPECT_NEAR(z.EinwaageMassen[2], 44.0639, 1e-4);
    EXPECT_NEAR(z.Teilvolumina[1], 44.15221, 1e-4);
    EXPECT_NEAR(z.Teilvolumina[2], 55.84779, 1e-4);
    ASSERT_EQ(RezepturAusStoffmengenanteilen(z, {0, 50, 50}), GemischFehler::Keiner);
    EXPECT_NEAR(z.Teilvolumina[1], 23.61517, 1e-4);
    EXPECT_NEAR(z.Teilvolumina[2], 76.38483, 1e-4);
}

TEST(Gemische, RefusedInputLeavesEveryResult) {
    struct Abgelehnt {
        const char* name;
        Routine routine;
        GemischVorgabe vorgabe;
        std::array<float, 7> dichte;
        GemischFehler fehler;
    };
    const std::array<float, 7> gut = {0, 1, 0.8f};
    const std::vector<Abgelehnt> faelle = {
        {"task 1 negative", MassenanteileAusStoffmengenanteilen, {0, 120, -20}, gut, GemischFehler::NegativerWert},
        {"task 2 negative", StoffmengenanteileAusMassenanteilen, {0, -5, 105}, gut, GemischFehler::NegativerWert},
        {"task 3 negative", AnteileAusEinwaage, {0, 10, -1}, gut, GemischFehler::NegativerWert},
        {"task 3 all zero", AnteileAusEinwaage, {0, 0, 0}, gut, GemischFehler::SummeNull},
        {"task 1 all zero", MassenanteileAusStoffmengenanteilen, {0, 0, 0}, gut, GemischFehler::SummeNull},
        {"task 2 all zero", StoffmengenanteileAusMassenanteilen, {0, 0, 0}, gut, GemischFehler::SummeNull},
        {"task 4 all zero", RezepturAusMassenanteilen, {0, 0, 0}, gut, GemischFehler::SummeNull},
        {"task 5 all zero", RezepturAusStoffmengenanteilen, {0, 0, 0}, gut, GemischFehler::SummeNull},
        {"task 4 two negative densities", RezepturAusMassenanteilen, {0, 50, 50}, {0, -1, -0.8f},
         GemischFehler::NegativeDichte},
        {"task 5 one negative density", RezepturAusStoffmengenanteilen, {0, 50, 50}, {0, 1, -0.8f},
         GemischFehler::NegativeDichte},
        {"task 4 negative fraction", RezepturAusMassenanteilen, {0, 150, -50}, gut, GemischFehler::NegativerWert},
    };
    for (const Abgelehnt& f : faelle) {
        SCOPED_TRACE(f.name);
        DexilZustand z;
        z.GemischMolmasse = {0, 20, 60};
        z.GemischDichte = f.dichte;
        const std::array<float, 7> alt = {0, 11, 22, 33, 44, 55, 66};
        z.Massenanteile = z.Stoffmengenanteile = z.EinwaageMassen = z.Teilvolumina = alt;
        EXPECT_EQ(f.routine(z, f.vorgabe), f.fehler);
        EXPECT_FALSE(GemischFehlerText(f.fehler).empty());
        EXPECT_EQ(z.Massenanteile, alt);
        EXPECT_EQ(z.Stoffmengenanteile, alt);
        EXPECT_EQ(z.EinwaageMassen, alt);
        EXPECT_EQ(z.Teilvolumina, alt);
    }
}

}  // namespace
