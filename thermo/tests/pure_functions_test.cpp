#include "thermo/pure_functions.hpp"
#include "reference_math.hpp"
#include "thermo/mixture_models.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <vector>

#include "eos_fixture.hpp"
#include "peng_robinson.hpp"

namespace {

using vestral::thermo::CompArray;
using vestral::thermo::CompIntArray;
using vestral::thermo::KOEF;
using vestral::thermo::ModelAreas;
using vestral::thermo::PureTData;
using vestral::thermo::PureTpResult;
using vestral::thermo::vapourModel;

// Three components: 1 a gas-capable aromatic (constants of benzene: Poling, Prausnitz,
// O'Connell, 5th ed., App. A; cp polynomial in kJ/(kmol K)), 2 a pure solid, 3 a pure liquid.
// The condensed sets are smooth model functions; only consistency is checked.
struct Fixture {
    KOEF koef;
    CompIntArray I_Cp{1, 3, 4};
    CompIntArray IPT_LV{1, 0, 0};
    vestral::thermo::CompMatrix RNY{};
    std::unique_ptr<ModelAreas> areas = std::make_unique<ModelAreas>();

    Fixture() {
        areas->tdref.GRENZ_C5 = vestral::thermo::kGrenzC5;
        areas->tdref.GRENZ_C3 = vestral::thermo::kGrenzC3;
        auto& k = koef;
        k(KOEF::M, 1) = 78.114;
        k(KOEF::TC, 1) = 562.05;
        k(KOEF::PC, 1) = 4895.0;
        k(KOEF::RHOC, 1) = 305.0;
        k(KOEF::OMEGA, 1) = 0.2103;
        k(KOEF::GF_IG, 1) = 129600.0;
        k(KOEF::HF_IG, 1) = 82880.0;
        const double cp[5] = {-33.92, 0.4739, -3.017e-4, 7.130e-8, 0.0};
        for (int n = 0; n < 5; ++n) k(KOEF::CP_IG + n, 1) = cp[n];
        k(KOEF::CP_IG_TLO, 1) = 200.0;
        k(KOEF::CP_IG_TLO + 1, 1) = 1500.0;
        k(KOEF::ANT1, 1) = 6.00477;
        k(KOEF::ANT1 + 1, 1) = 1196.76;
        k(KOEF::ANT1 + 2, 1) = 219.161;
        k(KOEF::RHO_L, 1) = 1180.0;
        k(KOEF::RHO_L + 1, 1) = -0.95; // rho = A + B T
        k(KOEF::CP_L, 1) = 136.0;
        k(KOEF::CP_L_TLO, 1) = 280.0;
        k(KOEF::CP_L_TLO + 1, 1) = 400.0;

        k(KOEF::M, 2) = 128.17; // critical data of naphthalene and water: the cubic equations need all
        k(KOEF::TC, 2) = 748.4;
        k(KOEF::PC, 2) = 4051.0;
        k(KOEF::OMEGA, 2) = 0.302;
        k(KOEF::PC, 3) = 22064.0;
        k(KOEF::OMEGA, 3) = 0.3443;
        k(KOEF::HF_COND, 2) = 78500.0;
        k(KOEF::GF_COND, 2) = 201000.0;
        k(KOEF::CP_S, 2) = 20.0;
        k(KOEF::CP_S + 1, 2) = 0.5;
        k(KOEF::CP_S_TLO, 2) = 100.0;
        k(KOEF::CP_S_TLO + 1, 2) = 600.0;
        k(KOEF::RHO_S, 2) = 1250.0;
        k(KOEF::RHO_S + 1, 2) = -0.3;
        k(KOEF::RHO_S + 3, 2) = 1e-7;
        k(KOEF::RHO_S + 4, 2) = 100.0;
        k(KOEF::RHO_S + 5, 2) = 600.0;

        k(KOEF::M, 3) = 18.015;
        k(KOEF::TC, 3) = 647.096;
        k(KOEF::HF_COND, 3) = -285830.0;
        k(KOEF::GF_COND, 3) = -237141.0;
        k(KOEF::CP_L, 3) = 50.0;
        k(KOEF::CP_L + 1, 3) = 0.08;
        k(KOEF::CP_L_TLO, 3) = 273.0;
        k(KOEF::CP_L_TLO + 1, 3) = 500.0;
        k(KOEF::RHO_L, 3) = 1200.0;
        k(KOEF::RHO_L + 1, 3) = -0.7;

        RNY(1, 1) = -1.0;
        RNY(2, 1) = 2.0;
        RNY(3, 1) = 1.0;
    }

    struct Eval {
        PureTData data;
        PureTpResult out;
        int status = -1;
    };

    // Component 1's liquid taken from its own formation data: H 48.98 MJ/kmol (33.9 below the gas),
    // G 124 MJ/kmol, with its constant liquid cp of 136 kJ/(kmol K).
    static constexpr double kLiquidH = 48980.0, kLiquidG = 124000.0;
    void liquidOfItsOwnData() {
        areas->liquid.own(1) = 1;
        areas->liquid.H(1) = kLiquidH;
        areas->liquid.G(1) = kLiquidG;
    }

    Eval at(double T, double p, int IVLE, int IGAS, int N = 3, int IHLV = 2, int NRR = 1) {
        Eval e;
        const vestral::thermo::MiRegel rule{2, 0, 0, 0};
        int st = -1;
        vestral::thermo::THERMFU(IVLE, vapourModel(IGAS), rule, N, I_Cp, 0, IPT_LV, IHLV, koef, 298.15, T, e.data, st, *areas);
        EXPECT_EQ(st, 0);
        e.status = vestral::thermo::THERM_TP({N, I_Cp, 0, 0.0, IVLE, vapourModel(IGAS), rule}, {298.15, T, p}, {NRR, RNY, 0}, e.data, e.out, *areas);
        return e;
    }
};

// d(g/RT)/dT = -h/(R T^2) at constant p, for each state and phase the routines return.
TEST(PureFunctions, GibbsAndEnthalpyAreConsistent) {
    struct Case {
        const char* name;
        int IVLE, IGAS;
        double p;
        std::size_t comp;
        CompArray PureTpResult::*g;
        CompArray PureTpResult::*h;
        int N = 3;
        bool ownLiquid = false;
    };
    const std::vector<Case> cases = {
        {"ideal gas", 1, 0, 500.0, 0, &PureTpResult::G0_iG, &PureTpResult::H0_iG},
        {"solid at 500 kPa", 1, 0, 500.0, 1, &PureTpResult::G0_iG, &PureTpResult::H0_iG},
        {"liquid at 500 kPa", 1, 0, 500.0, 2, &PureTpResult::G0_iG, &PureTpResult::H0_iG},
        {"real gas SRK", 1, 4, 500.0, 0, &PureTpResult::G0_RG, &PureTpResult::H0_RG},
        {"real gas PR", 1, 5, 800.0, 0, &PureTpResult::G0_RG, &PureTpResult::H0_RG},
        {"liquid of a gas-capable component", 2, 0, 300.0, 0, &PureTpResult::G0_L, &PureTpResult::H0_L},
                {"liquid of a gas-capable component, SRK", 2, 4, 300.0, 0, &PureTpResult::G0_L, &PureTpResult::H0_L},
        // The pure condensed phases of the run have no vapour pressure.
        {"the same alone", 2, 4, 300.0, 0, &PureTpResult::G0_L, &PureTpResult::H0_L, 1},
        {"solid in a liquid run", 2, 0, 300.0, 1, &PureTpResult::G0_L, &PureTpResult::H0_L},
        {"pure liquid in a liquid run", 2, 0, 300.0, 2, &PureTpResult::G0_L, &PureTpResult::H0_L},
        {"pure liquid in a vapour-liquid run", 3, 0, 300.0, 2, &PureTpResult::G0_iG, &PureTpResult::H0_iG},
        {"liquid of its own formation data", 2, 0, 300.0, 0, &PureTpResult::G0_L, &PureTpResult::H0_L, 3, true},
        {"vapour following that liquid, SRK", 3, 4, 300.0, 0, &PureTpResult::G0_iG, &PureTpResult::H0_iG, 3, true},
    };
    for (const Case& c : cases) {
        Fixture fx;
        if (c.ownLiquid) fx.liquidOfItsOwnData();
        const double T = 340.0;
        auto g = [&](double t) { return (fx.at(t, c.p, c.IVLE, c.IGAS, c.N).out.*c.g)[c.comp]; };
        const auto e = fx.at(T, c.p, c.IVLE, c.IGAS, c.N);
        ASSERT_EQ(e.status, 0) << c.name;
        if (c.IGAS > 0) {
            EXPECT_GT(std::fabs(e.out.PHI0[c.comp] - 1.0), 1e-3) << c.name; // a real-gas state
        }
        const double h = (e.out.*c.h)[c.comp];
        EXPECT_NEAR(central(g, T, 0.01), -h / T, 1e-6 * std::fabs(h / T) + 1e-9) << c.name;
    }
}

// A liquid taken from its own formation data: in a liquid run the pure liquid of those data at p,
// h = H + cp (T - T0), s = (H - G)/T0 + cp ln(T/T0), g = h - T s, compressed from p0 to p with
// its volume V = M / rho, rho = 1180 - 0.95 T kg/m3; the record's gas stays as it is. In a
// vapour-liquid run the same liquid, and the vapour follows it by the phase law with the same
// vapour pressure (the fixture's Antoine set): G0_L - G0_iG = ln(ps/p) + (p - ps) V / RT.
TEST(PureFunctions, LiquidOfItsOwnFormationData) {
    for (const double T : {298.15, 350.0})
        for (const double p : {101.325, 400.0}) {
            SCOPED_TRACE(testing::Message() << T << " K, " << p << " kPa");
            const double RT = R * T, rho = 1180.0 - 0.95 * T, V = 78.114 / rho, dV = 78.114 * 0.95 / (rho * rho);
            const double h = Fixture::kLiquidH + 136.0 * (T - 298.15);
            const double s = (Fixture::kLiquidH - Fixture::kLiquidG) / 298.15 + 136.0 * std::log(T / 298.15);
            const double g = h - T * s + (p - 101.325) * V, hp = h + (p - 101.325) * (V - T * dV);
            const double ps = std::pow(10.0, 6.00477 - 1196.76 / (T - 273.15 + 219.161));
            Fixture plain;
            const auto gas = plain.at(T, p, 2, 0);
            for (const int IVLE : {2, 3}) {
                Fixture fx;
                fx.liquidOfItsOwnData();
                const auto e = fx.at(T, p, IVLE, 0);
                ASSERT_EQ(e.status, 0);
                EXPECT_NEAR(e.out.G0_L[0], g / RT, 1e-9 * std::fabs(g / RT)) << IVLE;
                EXPECT_NEAR(e.out.H0_L[0], hp / RT, 1e-9 * std::fabs(hp / RT)) << IVLE;
                EXPECT_NEAR(e.data.CP0_L[0], 136.0 / R, 1e-12) << IVLE;
                if (IVLE == 2) {
                    EXPECT_EQ(e.out.G0_iG[0], gas.out.G0_iG[0]);
                    EXPECT_EQ(e.out.G0[0], e.out.G0_L[0]);
                } else {
                    EXPECT_NEAR(e.out.G0_L[0] - e.out.G0_iG[0], std::log(ps / p) + (p - ps) * V / RT, 1e-9);
                    EXPECT_EQ(e.out.G0[0], e.out.G0_iG[0]);
                }
            }
        }
}

// d(h)/dT = cp: d(T h/(RT))/dT = cp/R at the standard pressure; s/R = h/(RT) - g/(RT).
TEST(PureFunctions, HeatCapacityAndEntropyAreConsistent) {
    Fixture fx;
    const double T = 345.0, p = 101.325;
    for (std::size_t i = 0; i < 3; ++i) {
        auto hT = [&](double t) { return t * fx.at(t, p, 1, 0).out.H0_iG[i]; };
        const auto e = fx.at(T, p, 1, 0);
        ASSERT_EQ(e.status, 0);
        const double cp = e.out.CP0_iG[i];
        EXPECT_NEAR(central(hT, T, 0.01), cp, 1e-6 * cp) << i;
        // g/RT at p0 equals h/RT - s/R of the heat-capacity set.
        vestral::thermo::IdgResult r;
        int st = 0;
        vestral::thermo::IDG_FU0I(static_cast<int>(i) + 1, fx.I_Cp[i], 0, 0.0, e.data.CP_KOEF[i], 298.15, T, p,
                         e.data.H0_RT0[i], e.data.G0_RT0[i], e.data.H0_RT0[i] - e.data.G0_RT0[i], fx.areas->tdref, r,
                         st);
        EXPECT_NEAR(r.g_RT0, r.h_RT - r.s_R, 1e-12 * std::fabs(r.g_RT0));
        EXPECT_NEAR(e.out.G0_iG[i], r.g_RT0, 1e-12 * std::fabs(r.g_RT0)) << i; // no pressure term at p0
        auto gRT = [&](double t) {
            vestral::thermo::IdgResult q;
            int s = 0;
            vestral::thermo::IDG_FU0I(static_cast<int>(i) + 1, fx.I_Cp[i], 0, 0.0, e.data.CP_KOEF[i], 298.15, t, p,
                             e.data.H0_RT0[i], e.data.G0_RT0[i], e.data.H0_RT0[i] - e.data.G0_RT0[i],
                             fx.areas->tdref, q, s);
            return -t * q.g_RT0; // -g/R: its slope is s/R
        };
        EXPECT_NEAR(central(gRT, T, 0.01), r.s_R, 1e-6 * std::fabs(r.s_R)) << i;
    }
}

TEST(PureFunctions, GasRunValues) {
    Fixture fx;
    const auto e = fx.at(330.0, 250.0, 1, 0);
    ASSERT_EQ(e.status, 0);
    EXPECT_EQ(e.data.PO_LV[0], 250.0);
    EXPECT_NEAR(e.out.V0_V[0], R * 330.0 / 250.0, 1e-12);
    EXPECT_EQ(e.out.PHI0[0], 1.0);
    EXPECT_EQ(e.out.G0_RG[0], e.out.G0_iG[0]);
    EXPECT_NEAR(e.out.V0_V[1], e.data.VO_S[1], 0.0);
    EXPECT_NEAR(e.out.V0_V[2], e.data.VO_L[2], 0.0);
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(e.out.G0_L[i], 0.0);
        EXPECT_EQ(e.out.H0_L[i], 0.0);
        EXPECT_EQ(e.data.CP0_L[i], 0.0);
        EXPECT_EQ(e.out.G0[i], e.out.G0_iG[i]);
    }
    EXPECT_NEAR(e.out.RT_P, R * 330.0 / 250.0, 1e-12);
    // Reaction sums, nu = (-1, 2, 1).
    const double nu[3] = {-1, 2, 1};
    double g = 0, v = 0;
    for (std::size_t i = 0; i < 3; ++i) {
        g += nu[i] * e.out.G0[i];
        v += nu[i] * (i == 0 ? R * 330.0 / 250.0 : (i == 1 ? e.data.VO_S[1] : e.data.VO_L[2]));
    }
    EXPECT_NEAR(e.out.sums.G0[0], g, 1e-9 * std::fabs(g));
    EXPECT_NEAR(e.out.sums.V0[0], v, 1e-12);
}

TEST(PureFunctions, LiquidRunValues) {
    Fixture fx;
    const auto e = fx.at(330.0, 300.0, 2, 0);
    ASSERT_EQ(e.status, 0);
    // Antoine set: log10(p/kPa) = A - B/(t + C).
    EXPECT_NEAR(e.data.PO_LV[0], std::pow(10.0, 6.00477 - 1196.76 / (330.0 - 273.15 + 219.161)), 1e-9);
    EXPECT_NEAR(e.data.CP0_L[0], 136.0 / R, 1e-12);
    EXPECT_EQ(e.data.VO_L[1], e.data.VO_S[1]); // solid in a liquid run
    EXPECT_EQ(e.out.G0_L[1], e.out.G0_iG[1]);
    EXPECT_EQ(e.out.H0_L[1], e.out.H0_iG[1]);
    for (std::size_t i = 0; i < 3; ++i) EXPECT_EQ(e.out.G0[i], e.out.G0_L[i]);
    EXPECT_NEAR(e.data.CP0_L[2], (50.0 + 0.08 * 330.0) / R, 1e-9);
}

// Water twice in a liquid run: 1 gas-capable (ideal-gas formation data and cp), 2 forming its own
// pure liquid phase (liquid formation data and cp). Data: formation values of H2O and H2O(L) from
// NASA Glenn (McBride, Zehe, Gordon 2002; Gf with the CODATA element entropies); liquid cp, Perry
// 8th ed. Table 2-153 (DIPPR eq. 100); liquid density, Perry Table 2-32 (eq. 100, kmol/m3);
// Antoine set and ideal-gas cp polynomial, Poling, Prausnitz, O'Connell 5th ed. App. A.
struct WaterTwice {
    static constexpr double M = 18.015, Hf = -285830.0, Gf = -237137.9;
    static constexpr double cpL[5] = {276.370, -2.0901, 8.125e-3, -1.4116e-5, 9.3701e-9}; // kJ/(kmol K)
    static constexpr double rho[4] = {-13.851, 0.64038, -0.00191, 1.8211e-6};             // kmol/m3
    KOEF koef;
    CompIntArray I_Cp{1, 4};
    CompIntArray IPT_LV{1, 1};
    std::unique_ptr<ModelAreas> areas = std::make_unique<ModelAreas>();

    explicit WaterTwice(bool liquidHasVapourPressure) {
        areas->tdref.GRENZ_C5 = vestral::thermo::kGrenzC5;
        areas->tdref.GRENZ_C3 = vestral::thermo::kGrenzC3;
        const double cpIG[5] = {36.5421, -3.48043e-2, 1.16818e-4, -1.30038e-7, 5.25474e-11};
        for (int i = 1; i <= 2; ++i) {
            koef(KOEF::M, i) = M;
            koef(KOEF::TC, i) = 647.096;
            koef(KOEF::PC, i) = 22064.0;
            koef(KOEF::OMEGA, i) = 0.3443;
            for (int n = 0; n < 4; ++n) koef(KOEF::RHO_L + n, i) = rho[n] * M;
            for (int n = 0; n < 5; ++n) koef(KOEF::CP_L + n, i) = cpL[n];
            if (i == 1 || liquidHasVapourPressure) {
                koef(KOEF::ANT1, i) = 7.11564;
                koef(KOEF::ANT1 + 1, i) = 1687.537;
                koef(KOEF::ANT1 + 2, i) = 230.17;
            }
        }
        koef(KOEF::HF_IG, 1) = -241826.0;
        koef(KOEF::GF_IG, 1) = -228579.8;
        for (int n = 0; n < 5; ++n) koef(KOEF::CP_IG + n, 1) = cpIG[n];
        koef(KOEF::HF_COND, 2) = Hf;
        koef(KOEF::GF_COND, 2) = Gf;
    }

    // g and h of the pure liquid in kJ/kmol at T and p from its own data: Kirchhoff integrals of
    // the cp polynomial from 298.15 K, s(T0) = (Hf - Gf) / T0, and the pressure terms from
    // 101.325 kPa with V = M / rho(T) and dV/dT.
    static void liquid(double T, double p, double& g, double& h) {
        const double T0 = 298.15;
        double dH = 0.0, dS = cpL[0] * std::log(T / T0);
        for (int n = 0; n < 5; ++n) dH += cpL[n] / (n + 1) * (std::pow(T, n + 1) - std::pow(T0, n + 1));
        for (int n = 1; n < 5; ++n) dS += cpL[n] / n * (std::pow(T, n) - std::pow(T0, n));
        const double r = rho[0] + rho[1] * T + rho[2] * T * T + rho[3] * T * T * T;
        const double dr = rho[1] + 2 * rho[2] * T + 3 * rho[3] * T * T;
        const double V = 1.0 / r, dV = -dr / (r * r);
        const double H = Hf + dH, S = (Hf - Gf) / T0 + dS;
        g = H - T * S + (p - 101.325) * V;
        h = H + (p - 101.325) * (V - T * dV);
    }
};

// A component forming its own pure liquid phase keeps the functions of that liquid in liquid and
// vapour-liquid runs (no conversion from a vapour state on top of them), with or without a vapour
// pressure of its own.
TEST(PureFunctions, PureLiquidKeepsItsOwnFunctions) {
    struct Case {
        double T, p;
        int IVLE;
        bool vapourPressure;
    };
    const Case cases[] = {
        {298.15, 101.325, 2, true}, {350.0, 101.325, 2, true}, {350.0, 500.0, 2, true},
        {330.0, 250.0, 3, true},    {340.0, 101.325, 2, false}, {340.0, 400.0, 3, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.T << " K, " << c.p << " kPa, IVLE " << c.IVLE
                                          << (c.vapourPressure ? "" : ", no vapour pressure"));
        WaterTwice w(c.vapourPressure);
        vestral::thermo::CompMatrix RNY{};
        RNY(2, 1) = 1.0; // the pure liquid alone
        PureTData data;
        PureTpResult out;
        const vestral::thermo::MiRegel rule{2, 0, 0, 0};
        int st = -1;
        vestral::thermo::THERMFU(c.IVLE, vapourModel(0), rule, 2, w.I_Cp, 0, w.IPT_LV, 2, w.koef, 298.15, c.T, data, st, *w.areas);
        st = vestral::thermo::THERM_TP({2, w.I_Cp, 0, 0.0, c.IVLE, vapourModel(0), rule}, {298.15, c.T, c.p}, {1, RNY, 0}, data, out, *w.areas);
        ASSERT_EQ(st, 0);
        const double RT = R * c.T;
        double g = 0, h = 0;
        WaterTwice::liquid(c.T, c.p, g, h);
        EXPECT_NEAR(out.G0_iG[1], g / RT, 1e-9 * std::fabs(g / RT));
        EXPECT_NEAR(out.G0_L[1], g / RT, 1e-9 * std::fabs(g / RT));
        EXPECT_NEAR(out.H0_L[1], h / RT, 1e-9 * std::fabs(h / RT));
        EXPECT_NEAR(out.sums.G0_L[0], g / RT, 1e-9 * std::fabs(g / RT));
        const double g38 = c.IVLE == 2 ? out.G0_L[1] : out.G0_iG[1];
        EXPECT_EQ(out.G0[1], g38);
        EXPECT_NEAR(out.sums.G0[0], g / RT, 1e-9 * std::fabs(g / RT));
        // The same liquid reached from the vapour (ideal-gas data, Antoine pressure, Clapeyron
        // enthalpy of vaporisation) agrees to within the consistency of the published data:
        // 0.05 in g/RT, 0.1 in h/RT (the enthalpy of vaporisation is about 17 RT).
        EXPECT_NEAR(out.G0_L[0], out.G0_L[1], 0.05);
        EXPECT_NEAR(out.H0_L[0], out.H0_L[1], 0.1);
    }
}

// A gas-capable component without a pure-vapour state: a status, and nothing further written.
TEST(PureFunctions, NoVapourStateIsReported) {
    struct Case {
        const char* name;
        int IVLE;
        double p;
        std::function<void(KOEF&)> change;
    };
    const std::vector<Case> cases = {
        {"no vapour pressure", 2, 300.0, [](KOEF& k) { k(KOEF::ANT1, 1) = 0.0; }},
        {"vapour volume below the liquid volume", 3, 300.0,
         [](KOEF& k) { k(KOEF::RHO_L, 1) = 0.01; k(KOEF::RHO_L + 1, 1) = 0.0; }},
        {"gas run at a pressure without a volume", 1, 1e15, [](KOEF&) {}},
    };
    for (const Case& c : cases) {
        Fixture fx;
        c.change(fx.koef);
        Fixture::Eval e;
        e.out.G0_L[0] = 17.0;
        e.out.sums.G0[0] = 17.0;
        const vestral::thermo::MiRegel rule{2, 0, 0, 0};
        int st = 0;
        vestral::thermo::THERMFU(c.IVLE, vapourModel(0), rule, 3, fx.I_Cp, 0, fx.IPT_LV, 2, fx.koef, 298.15, 330.0, e.data, st, *fx.areas);
        e.status = vestral::thermo::THERM_TP({3, fx.I_Cp, 0, 0.0, c.IVLE, vapourModel(0), rule}, {298.15, 330.0, c.p}, {1, fx.RNY, 0}, e.data,
                                    e.out, *fx.areas);
        EXPECT_EQ(e.status, vestral::thermo::kPureNoVapourState) << c.name;
        EXPECT_EQ(e.out.G0_L[0], 17.0) << c.name;
        EXPECT_EQ(e.out.sums.G0[0], 17.0) << c.name;
    }
}

TEST(PureFunctions, HeatCapacitySetByPhaseCode) {
    vestral::thermo::TDREF tdref{vestral::thermo::kGrenzC5, vestral::thermo::kGrenzC3};
    struct Case {
        const char* name;
        int I_Cp;
        std::vector<std::pair<int, double>> slots;
        std::array<double, 8> expected;
    };
    const std::vector<Case> cases = {
        {"gas, T^4 term", 1, {{8, 1}, {9, 2}, {10, 3}, {11, 4}, {12, 0.5}, {98, 100}, {99, 900}}, {1, 2, 3, 4, 0.5, 0, 100, 900}},
        {"gas, 1/T^2 term", 1, {{8, 1}, {9, 2}, {10, 3}, {11, 4}, {12, 5e5}}, {1, 2, 3, 4, 0, 5e5, 0, 0}},
        {"gas, zero first coefficient", 1, {{8, 0}, {9, 2}, {10, 3}, {11, 4}, {12, -5e5}}, {2, 3, 4, 0, 0, -5e5, 0, 0}},
        {"gas, fifth coefficient exactly 1", 1, {{8, 1}, {9, 2}, {12, 1.0}}, {0, 0, 0, 0, 0, 0, 0, 0}},
        {"gas, hyperbolic", 2, {{61, 1}, {62, 2}, {63, 3}, {64, 4}, {65, 5}, {100, 50}, {101, 1500}}, {1, 2, 3, 4, 5, 0, 50, 1500}},
        {"solid, T^4 term", 3, {{77, 1}, {78, 2}, {79, 3}, {80, 4}, {81, 5}, {106, 10}, {107, 20}}, {1, 2, 3, 4, 5, 0, 10, 20}},
        {"solid, 1/T^2 term", 3, {{77, 1}, {78, 2}, {79, 3}, {80, 4}, {81, 5e4}}, {1, 2, 3, 4, 0, 5e4, 0, 0}},
        {"solid, zero first coefficient", 3, {{78, 2}, {79, 3}, {80, 4}, {81, 5e4}}, {2, 3, 4, 0, 0, 5e4, 0, 0}},
        {"solid, hyperbolic order", 3, {{77, 1}, {78, 2}, {79, 300}, {80, 4}, {81, 5e4}}, {1, 2, 300, 4, 5e4, 0, 0, 0}},
        {"liquid set", 4, {{37, 7}, {38, 8}, {39, 9}, {40, 1}, {41, 2}, {102, 3}, {103, 4}}, {7, 8, 9, 1, 2, 0, 3, 4}},
        {"unknown code", 7, {{8, 1}}, {0, 0, 0, 0, 0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        KOEF k;
        for (const auto& [slot, v] : c.slots) k(slot, 1) = v;
        k(KOEF::HF_IG, 1) = R * 298.15 * 2.0;
        k(KOEF::GF_COND, 1) = R * 298.15 * 3.0;
        vestral::thermo::CP_KOEF cp;
        cp.k.fill(99.0);
        double h = 0, g = 0;
        vestral::thermo::pureReferenceData(1, c.I_Cp, k, 0.0, tdref, h, g, cp);
        EXPECT_EQ(cp.k, c.expected) << c.name;
        if (c.I_Cp <= 2) {
            EXPECT_NEAR(h, 2.0, 1e-14) << c.name;
        } else if (c.I_Cp <= 4) {
            EXPECT_NEAR(g, 3.0, 1e-14) << c.name;
        }
    }
}

// The Boudouard set C + CO2 = 2 CO at 1000 K and 2 MPa by Peng-Robinson: graphite forms its own
// solid phase and has no critical data, CO2 and CO keep their real-gas coefficients (closed form)
// and their real-gas Gibbs energies. Critical data of eos_fixture.hpp; cp
// polynomials of Poling, Prausnitz, O'Connell 5th ed. App. A (kJ/(kmol K)); graphite: CRC density
// 2200 kg/m3, Kelley's cp set (Perry Table 2-151).
TEST(PureFunctions, SolidWithoutCriticalDataLeavesTheGasReal) {
    struct Gas {
        vestral::thermo::test::Gas constants;
        double cp[5];
    };
    const Gas gases[2] = {{vestral::thermo::test::kCO2, {27.0968, 0.0112744, 1.24883e-4, -1.97385e-7, 8.78007e-11}},
                          {vestral::thermo::test::kCO, {32.5262, -0.0325345, 9.82769e-5, -1.08088e-7, 4.28195e-11}}};
    KOEF k;
    k(KOEF::M, 1) = 12.011;
    k(KOEF::CP_S, 1) = 11.1838;
    k(KOEF::CP_S + 1, 1) = 0.0109495;
    k(KOEF::CP_S + 4, 1) = -4.8911e5;
    k(KOEF::CP_S_TLO, 1) = 273.0;
    k(KOEF::CP_S_TLO + 1, 1) = 1373.0;
    k(KOEF::RHO_S, 1) = 2200.0;
    for (int g = 0; g < 2; ++g) {
        const Gas& d = gases[g];
        const int i = g + 2;
        vestral::thermo::test::setGas(k, i, d.constants);
        for (int n = 0; n < 5; ++n) k(KOEF::CP_IG + n, i) = d.cp[n];
        k(KOEF::CP_IG_TLO, i) = 50.0;
        k(KOEF::CP_IG_TLO + 1, i) = 1000.0;
    }
    const CompIntArray I_Cp{3, 1, 1}, IPT_LV{0, 1, 1};
    vestral::thermo::CompMatrix RNY{};
    RNY(1, 1) = -1.0;
    RNY(2, 1) = -1.0;
    RNY(3, 1) = 2.0;
    auto areas = std::make_unique<ModelAreas>();
    areas->tdref.GRENZ_C5 = vestral::thermo::kGrenzC5;
    areas->tdref.GRENZ_C3 = vestral::thermo::kGrenzC3;
    const double T = 1000.0, P = 2000.0;
    for (int igas : {0, 5}) {
        SCOPED_TRACE(::testing::Message() << "IGAS " << igas);
        const vestral::thermo::MiRegel rule{2, 0, 0, 0};
        PureTData data;
        PureTpResult out;
        int st = -1;
        vestral::thermo::THERMFU(1, vapourModel(igas), rule, 3, I_Cp, 0, IPT_LV, 1, k, 298.15, T, data, st, *areas);
        st = vestral::thermo::THERM_TP({3, I_Cp, 0, 0.0, 1, vapourModel(igas), rule}, {298.15, T, P}, {1, RNY, 0}, data, out, *areas);
        ASSERT_EQ(st, 0);
        EXPECT_EQ(out.PHI0[0], 1.0);
        EXPECT_NEAR(out.V0_V[0], 12.011 / 2200.0, 1e-12);
        double dG = 0.0;
        for (std::size_t i = 1; i < 3; ++i) {
            const vestral::thermo::test::Gas& d = gases[i - 1].constants;
            const double e = igas == 0 ? 0.0 : vestral::thermo::test::lnPhiPure({d.Tc, d.pc, d.w}, T, P);
            EXPECT_NEAR(std::log(out.PHI0[i]), e, 1e-8) << "component " << i + 1;
            EXPECT_NEAR(out.G0_RG[i], out.G0_iG[i] + e, 1e-8) << "component " << i + 1;
            dG += RNY(i + 1, 1) * e;
        }
        if (igas == 5) {
            ASSERT_GT(std::fabs(dG), 1e-3); // visibly real
        }
    }
}

} // namespace
