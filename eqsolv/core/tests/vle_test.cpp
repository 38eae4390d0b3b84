// Vapour-liquid runs: bubble and dew pressure test, phase decision, split iteration and the
// evaluation of the two-phase state.
//
// Substance data from the project's public tables (substances.csv): Antoine sets
// log10(p/kPa) = A - B/(t/degC + C) of Poling, Prausnitz, O'Connell (5th ed., App. A), liquid
// molar volumes at 298.15 K, critical data (reference equations of state, IUPAC reviews) and the
// ideal-gas Gibbs energies of formation at 298.15 K (NASA/CEA, DIPPR), used here as the standard
// values at the run temperature. Every expected value is computed in this file from those data
// and the textbook equations (Raoult's law, Rachford-Rice, Wilson), independently of the solver.

#include "fixtures.hpp"
#include "peng_robinson_formula.hpp"

#include "eqsolv/core/thermo_models.hpp"
#include "eqsolv/core/vle.hpp"

#include <thermo/kij.hpp>

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <functional>
#include <string>

namespace vestral::eqsolv {
namespace {

struct Substance {
    double A, B, C;  // Antoine, kPa and degC
    double gf;       // Gibbs energy of formation of the ideal gas, kJ/kmol
    double vl;       // liquid molar volume, cm3/mol
    double Tc, pc, omega, M, rhoc;
};

constexpr Substance kNC5{5.97786, 1064.84, 232.014, -8650.4, 116.045, 469.7, 3367.5, 0.251, 72.151, 231.605};
constexpr Substance kIC5{5.92023, 1022.88, 233.46, -13855.1, 117.065, 460.35, 3378.0, 0.2274, 72.151, 236.006};
constexpr Substance kNC6{6.00139, 1170.875, 224.317, 149.0, 131.362, 507.82, 3044.1, 0.3, 86.178, 233.198};
constexpr Substance kAcOH{6.54456, 1555.12, 224.65, -374252.7, 57.631, 590.7, 5780.0, 0.4218, 60.052, 351.181};
constexpr Substance kEtOH{7.33675, 1648.22, 230.918, -167715.7, 58.62, 514.71, 6268.0, 0.646, 46.069, 273.189};
constexpr Substance kEtOAc{6.13361, 1195.13, 212.47, -328000.0, 98.594, 523.3, 3870.0, 0.363, 88.106, 308.063};
constexpr Substance kH2O{7.11564, 1687.537, 230.17, -228579.8, 17.999, 647.096, 22064.0, 0.3443, 18.015, 321.995};

double antoine(const Substance& c, double T) { return std::pow(10.0, c.A - c.B / (T - kZeroCelsius + c.C)); }

// A vapour-liquid run (phase mode 3) as the run-file reader and the set-up leave it: vapour
// pressures from the Antoine sets, the liquid standard values from the gas values by
// ln(p0/p) and the Poynting term, pure-component fugacity coefficients 1.
GLGEWBER_STATE vleRun(const std::vector<Substance>& c, const std::vector<double>& n0,
                      const std::vector<std::vector<double>>& nu, double T, double P, bool withVolumes = true) {
    std::vector<testing::Species> sp;
    for (std::size_t i = 0; i < c.size(); ++i) sp.push_back({c[i].gf / (kGasConstant * T), n0[i], 1, c[i].M});
    GLGEWBER_STATE s = testing::makeRun(3, sp, nu, T, P, 1);
    const double RT = kGasConstant * T;
    for (int i = 1; i <= s.inp.KOMP_ZAHL; ++i) {
        const Substance& d = c[static_cast<std::size_t>(i - 1)];
        s.inp.PO_LV(i) = antoine(d, T);
        s.inp.VO_L(i) = withVolumes ? d.vl / 1000.0 : 0.0;
        s.inp.G0_L(i) = s.inp.G0_iG(i) + std::log(s.inp.PO_LV(i) / P) + (P - s.inp.PO_LV(i)) * s.inp.VO_L(i) / RT;
        testing::setCriticalData(s, i, d);
    }
    return s;
}

// Rachford-Rice: vapour fraction of the feed z with the ratios K.
double rachfordRice(const std::vector<double>& z, const std::vector<double>& K) {
    return testing::bisect(
        [&](double eta) {
            double sum = 0.0;
            for (std::size_t i = 0; i < z.size(); ++i) sum += z[i] * (K[i] - 1.0) / (1.0 + (K[i] - 1.0) * eta);
            return sum;
        },
        0.0, 1.0);
}

VleTestIn testInput(const GLGEWBER_STATE& s) {
    VleTestIn ti;
    ti.KOMP_ZAHL = s.inp.KOMP_ZAHL;
    ti.IGL = s.inp.IGL;
    ti.I_Cp = &s.inp.I_Cp;
    ti.IGAS = s.inp.IGAS;
    ti.Mi_Regel = s.inp.Mi_Regel;
    ti.T = s.inp.T;
    ti.PO_LV = &s.inp.PO_LV;
    ti.VO_L = &s.inp.VO_L;
    ti.PHI0S = &s.pure.PHI0S;
    ti.V0_V = &s.pure.V0_V;
    ti.RN = &s.inp.RN0;
    return ti;
}

void expectRel(double actual, double expected, double tol, const char* what) {
    EXPECT_LE(std::fabs(actual - expected), tol * std::fabs(expected)) << what << ": " << actual << " vs " << expected;
}

// ---------------------------------------------------------------------------------------------
// Raoult binaries without reaction: n-pentane / n-hexane at 300 K, z = (0.4, 0.6).

constexpr double kTB = 300.0;
constexpr double kEsterP = 65.0;
constexpr double kGivenDataP = 70.0;

struct RaoultBinary {
    double p1 = antoine(kNC5, kTB), p2 = antoine(kNC6, kTB);
    double z1 = 0.4, z2 = 0.6;
    double bubble() const { return z1 * p1 + z2 * p2; }
    double dew() const { return 1.0 / (z1 / p1 + z2 / p2); }
    // Liquid x1 = (1 - K2)/(K1 - K2), vapour y1 = K1 x1, eta from the lever rule.
    double x1(double P) const {
        const double K1 = p1 / P, K2 = p2 / P;
        return (1.0 - K2) / (K1 - K2);
    }
    double y1(double P) const { return p1 / P * x1(P); }
    double eta(double P) const { return (z1 - x1(P)) / (y1(P) - x1(P)); }
    GLGEWBER_STATE run(double P) const { return vleRun({kNC5, kNC6}, {z1, z2}, {}, kTB, P, false); }
};

TEST(RaoultBinary, BubbleDewPressuresAndFlashMatchTheClosedForms) {
    const RaoultBinary b;
    const double P = 36.0;
    ASSERT_GT(P, b.dew());
    ASSERT_LT(P, b.bubble());
    GLGEWBER_STATE s = b.run(P);
    VleTestOut out;
    double p = P, eta = 0.0;
    ASSERT_EQ(VLETEST(testInput(s), p, eta, out, idealModels()), kVleTwoPhase);
    expectRel(out.PLV, b.bubble(), 1e-13, "bubble");
    expectRel(out.PVL, b.dew(), 1e-13, "dew");
    EXPECT_EQ(p, P);
    expectRel(eta, b.eta(P), 1e-12, "eta");
    expectRel(out.X_L(1), b.x1(P), 1e-12, "x1");
    expectRel(out.X_MF1(1), b.y1(P), 1e-12, "y1");
    expectRel(out.X_L(2), 1.0 - b.x1(P), 1e-12, "x2");
    expectRel(out.X_MF1(2), 1.0 - b.y1(P), 1e-12, "y2");
    EXPECT_LT(std::fabs(out.SU_D_LVX), 1e-14);

    // The solver's phase decision and the evaluation give the same split.
    ASSERT_EQ(testing::solveLikeMain(s), 0);
    expectRel(s.sol.PLV_TST, b.bubble(), 1e-13, "PLV_TST");
    expectRel(s.sol.PVL_TST, b.dew(), 1e-13, "PVL_TST");
    expectRel(s.sol.XI(1), b.eta(P), 1e-12, "solver eta");
    s.vle.ETAV = s.sol.XI(1);
    ASSERT_EQ(VLEDAT(s), 0);
    expectRel(s.vle.ETAV, b.eta(P), 1e-12, "VLEDAT eta");
    const double nV = b.eta(P), nL = 1.0 - b.eta(P);
    expectRel(s.vle.RN_V(1), nV * b.y1(P), 1e-11, "RN_V(1)");
    expectRel(s.vle.RN_L(1), nL * b.x1(P), 1e-11, "RN_L(1)");
    for (int i = 1; i <= 2; ++i) expectRel(s.vle.RN_V(i) + s.vle.RN_L(i), s.inp.RN0(i), 1e-12, "balance");
    // Vapour Gibbs function: sum of n_i (g_i + ln y_i); liquid: n_i (g_i + ln(p0_i x_i / P)).
    double gV = 0.0, gL = 0.0;
    for (int i = 1; i <= 2; ++i) {
        const double y = i == 1 ? b.y1(P) : 1.0 - b.y1(P);
        const double x = i == 1 ? b.x1(P) : 1.0 - b.x1(P);
        gV += nV * y * (s.inp.G0_iG(i) + std::log(y));
        gL += nL * x * (s.inp.G0_iG(i) + std::log(s.inp.PO_LV(i) * x / P));
    }
    expectRel(s.vle.G_V, gV, 1e-11, "G_V");
    expectRel(s.vle.G_L, gL, 1e-11, "G_L");
    expectRel(s.vle.G_GLOB, gV + gL, 1e-11, "G_GLOB");
}

TEST(RaoultBinary, ThreeOutcomesAtThreePressures) {
    const RaoultBinary b;
    struct Case {
        double P;
        int berechn; // 0 two phases, 2 vapour only, 3 liquid only
        int test;
    };
    for (const Case& c : {Case{36.0, 0, kVleTwoPhase}, Case{50.0, 3, kVleLiquidOnly}, Case{25.0, 2, kVleVapourOnly}}) {
        GLGEWBER_STATE s = b.run(c.P);
        VleTestOut out;
        double p = c.P, eta = 0.3;
        EXPECT_EQ(VLETEST(testInput(s), p, eta, out, idealModels()), c.test) << c.P;
        EXPECT_GE(eta, 0.0);
        EXPECT_LE(eta, 1.0);
        s.sol.DRG.fill(0.0);
        BERECHN(s);
        EXPECT_EQ(s.sol.IRC_BERECHN, c.berechn) << c.P;
        EXPECT_EQ(s.inp.IVLE, 3);
        expectRel(s.sol.PLV_TST, b.bubble(), 1e-13, "PLV_TST");
        expectRel(s.sol.PVL_TST, b.dew(), 1e-13, "PVL_TST");
        if (c.berechn != 0) {
            EXPECT_EQ(s.sol.DET_G_HOM_V.toDouble(), 0.0);
            EXPECT_EQ(s.sol.DET_G_HOM_L.toDouble(), 0.0);
        }
    }
    // Liquid only: the whole feed in the liquid; vapour only: the whole feed in the vapour.
    for (double P : {50.0, 25.0}) {
        GLGEWBER_STATE s = b.run(P);
        s.sol.RN.setAll(s.inp.RN0);
        s.vle.ETAV = 0.5;
        EXPECT_EQ(VLEDAT(s), 1) << P; // outside the two-phase range
        EXPECT_EQ(s.vle.ETAV, P > 40.0 ? 0.0 : 1.0);
        const CompArray& one = P > 40.0 ? s.vle.RN_L : s.vle.RN_V;
        const CompArray& none = P > 40.0 ? s.vle.RN_V : s.vle.RN_L;
        for (int i = 1; i <= 2; ++i) {
            expectRel(one(i), s.inp.RN0(i), 1e-14, "one phase");
            EXPECT_EQ(none(i), 0.0);
        }
    }
}

TEST(RaoultBinary, PressureAtTheBubbleOrDewPressureIsTwoPhaseAtTheBoundary) {
    const RaoultBinary b;
    struct Case {
        double P;
        double eta;
    };
    for (const Case& c : {Case{b.bubble() * (1.0 + 5e-10), 0.0}, Case{b.bubble(), 0.0}, Case{b.dew(), 1.0},
                          Case{b.dew() * (1.0 - 5e-10), 1.0}}) {
        GLGEWBER_STATE s = b.run(c.P);
        VleTestOut out;
        double p = c.P, eta = 0.0;
        ASSERT_EQ(VLETEST(testInput(s), p, eta, out, idealModels()), kVleTwoPhase) << c.P;
        EXPECT_EQ(p, c.eta == 0.0 ? out.PLV : out.PVL); // moved onto the boundary
        EXPECT_NEAR(eta, c.eta, 1e-12);
        BERECHN(s);
        ASSERT_EQ(s.sol.IRC_BERECHN, 0) << c.P;
        EXPECT_NEAR(s.sol.XI(1), c.eta, 1e-12);
        s.vle.ETAV = s.sol.XI(1);
        EXPECT_EQ(VLEDAT(s), 0);
        // The test moves its own pressure onto the boundary; the run's stays as given.
        EXPECT_EQ(s.inp.P, c.P);
        for (int i = 1; i <= 2; ++i) {
            EXPECT_TRUE(std::isfinite(s.vle.RN_V(i)) && std::isfinite(s.vle.RN_L(i)));
            EXPECT_NEAR(s.vle.RN_V(i) + s.vle.RN_L(i), s.inp.RN0(i), 1e-13);
        }
        EXPECT_TRUE(std::isfinite(s.vle.G_GLOB));
    }
    // Just beyond the snapping distance the mixture is one-phase.
    GLGEWBER_STATE s = b.run(b.bubble() * (1.0 + 1e-8));
    BERECHN(s);
    EXPECT_EQ(s.sol.IRC_BERECHN, 3);
}

// Equal bubble and dew pressure: a pure fluid at its vapour pressure, and two components of equal
// vapour pressure (an ideal "azeotrope"). Any vapour fraction splits; the test keeps the caller's.
TEST(EqualBubbleAndDewPressure, VapourFractionComesFromTheTestWithoutDivisionByZero) {
    const double T = 300.0;
    for (int comps : {1, 2}) {
        std::vector<Substance> c = {kNC5};
        std::vector<double> n0 = {1.0};
        if (comps == 2) {
            c.push_back(kNC5);
            n0 = {0.3, 0.7};
        }
        const double p0 = antoine(kNC5, T);
        GLGEWBER_STATE s = vleRun(c, n0, {}, T, p0, false);
        VleTestOut out;
        for (double etaIn : {0.0, 0.25, 1.0, 7.0}) {
            double p = p0, eta = etaIn;
            ASSERT_EQ(VLETEST(testInput(s), p, eta, out, idealModels()), kVleTwoPhase) << comps;
            EXPECT_EQ(out.PLV, out.PVL);
            EXPECT_GE(eta, 0.0);
            EXPECT_LE(eta, 1.0);
            if (etaIn > 0.0 && etaIn <= 1.0) {
                EXPECT_EQ(eta, etaIn);
            }
        }
        s.sol.XI(1) = 0.25; // the vapour fraction the solver last held
        BERECHN(s);
        ASSERT_EQ(s.sol.IRC_BERECHN, 0) << comps;
        EXPECT_EQ(s.sol.XI(1), 0.25);
        s.vle.ETAV = s.sol.XI(1);
        EXPECT_EQ(VLEDAT(s), 0);
        EXPECT_NEAR(s.vle.RN_V(1), 0.25 * n0[0], 1e-14);
        EXPECT_NEAR(s.vle.RN_L(1), 0.75 * n0[0], 1e-14);
    }
}

TEST(VleBadInput, ComponentWithoutVapourPressureIsRefused) {
    GLGEWBER_STATE s = vleRun({kNC5, kNC6}, {0.4, 0.6}, {}, kTB, 36.0, false);
    s.inp.PO_LV(2) = 1e-12;
    VleTestOut out;
    double p = 36.0, eta = 0.5;
    EXPECT_EQ(VLETEST(testInput(s), p, eta, out, idealModels()), kVleNoData);
    EXPECT_EQ(missingVapourPressure(2, s.inp.I_Cp, s.inp.PO_LV), 2);
    EXPECT_EQ(NEWTON(s, idealModels(), {}), NewtonOutcome::NoVapourPressure);
    EXPECT_EQ(s.inp.IVLE, 3);
    BERECHN(s);
    EXPECT_EQ(s.sol.IRC_BERECHN, 1);
    s.vle.ETAV = 0.5;
    EXPECT_EQ(VLEDAT(s), 1);
    EXPECT_EQ(s.vle.RN_V(1), 0.0);
    EXPECT_EQ(s.vle.RN_L(1), 0.0);
    // A pure condensed component needs none.
    s.inp.I_Cp(2) = 3;
    s.der.NK_KOND = 1;
    EXPECT_EQ(missingVapourPressure(2, s.inp.I_Cp, s.inp.PO_LV), 0);
}

TEST(VleBadInput, MixtureWithoutFluidHasNoTest) {
    GLGEWBER_STATE s = vleRun({kNC5, kNC6}, {0.4, 0.6}, {}, kTB, 36.0, false);
    s.inp.I_Cp(1) = s.inp.I_Cp(2) = 4;
    VleTestOut out;
    double p = 36.0, eta = 0.5;
    EXPECT_EQ(VLETEST(testInput(s), p, eta, out, idealModels()), kVleNoData);
    EXPECT_EQ(out.X_MF2(1), 0.0);
    EXPECT_EQ(out.X_MF2(2), 0.0);
}

// The status word of the test starts afresh: a one-phase mixture after a failed test is reported
// as one-phase, not with the failure.
TEST(VleTestStatus, OnePhaseIsReportedAfterAFailure) {
    const RaoultBinary b;
    GLGEWBER_STATE s = b.run(50.0);
    VleTestIn bad = testInput(s);
    CompArray none;
    bad.PO_LV = &none;
    VleTestOut out;
    double p = 50.0, eta = 0.0;
    EXPECT_EQ(VLETEST(bad, p, eta, out, idealModels()), kVleNoData);
    EXPECT_EQ(VLETEST(testInput(s), p, eta, out, idealModels()), kVleLiquidOnly);
}

// A Naphtali choice does not split phases with its one-phase minimisation: the Newton method
// solves vapour-liquid runs.
TEST(VleMethod, GradientMethodChoiceIsSolvedByNewton) {
    const RaoultBinary b;
    for (double P : {36.0, 50.0}) {
        GLGEWBER_STATE s = b.run(P);
        s.inp.I_BER_METH = 2;
        BERECHN(s);
        EXPECT_EQ(s.sol.IRC_BERECHN, P < 40.0 ? 0 : 3);
        EXPECT_EQ(s.inp.I_BER_METH, 2);
        if (P < 40.0) expectRel(s.sol.XI(1), b.eta(P), 1e-12, "eta");
    }
}

// ---------------------------------------------------------------------------------------------
// Reacting systems with vapour-liquid equilibrium. Independent solution: for an extent xi the
// flash of the fluid z(xi) with K_i = p0_i gamma_i(x) / (P eps_i), eps_i = exp(-(P - p0_i) v_i/(R T))
// (ideal gas), then the reaction condition in the vapour, sum nu_i (g_i + ln y_i) = 0, solved for xi
// by bisection.

struct FlashResult {
    double eta = 0.0;
    std::vector<double> x, y;
};

using GammaFn = std::function<std::vector<double>(const std::vector<double>&)>;

FlashResult flash(const std::vector<double>& z, const std::vector<double>& p0, const std::vector<double>& eps,
                  double P, const GammaFn& gamma) {
    const std::size_t n = z.size();
    FlashResult r;
    r.x = z;
    std::vector<double> K(n);
    for (int pass = 0; pass < 2000; ++pass) {
        const std::vector<double> g = gamma(r.x);
        for (std::size_t i = 0; i < n; ++i) K[i] = p0[i] * g[i] / (P * eps[i]);
        r.eta = rachfordRice(z, K);
        double change = 0.0, sx = 0.0;
        std::vector<double> x(n);
        for (std::size_t i = 0; i < n; ++i) {
            x[i] = z[i] / (1.0 + (K[i] - 1.0) * r.eta);
            sx += x[i];
        }
        for (std::size_t i = 0; i < n; ++i) {
            x[i] /= sx;
            change = std::max(change, std::fabs(x[i] - r.x[i]));
        }
        r.x = x;
        if (change < 1e-16) break;
    }
    r.y.resize(n);
    double sy = 0.0;
    for (std::size_t i = 0; i < n; ++i) sy += r.y[i] = K[i] * r.x[i];
    for (double& v : r.y) v /= sy;
    return r;
}

struct ReactingVle {
    std::vector<Substance> c;
    std::vector<double> n0, nu;
    double T, P;
    GammaFn gamma = [](const std::vector<double>& x) { return std::vector<double>(x.size(), 1.0); };

    std::vector<double> z(double xi) const {
        std::vector<double> n(c.size());
        double sum = 0.0;
        for (std::size_t i = 0; i < c.size(); ++i) sum += n[i] = n0[i] + nu[i] * xi;
        for (double& v : n) v /= sum;
        return n;
    }
    std::vector<double> p0() const {
        std::vector<double> p;
        for (const Substance& d : c) p.push_back(antoine(d, T));
        return p;
    }
    std::vector<double> eps() const {
        std::vector<double> e;
        for (const Substance& d : c) e.push_back(std::exp(-(P - antoine(d, T)) * d.vl / 1000.0 / (kGasConstant * T)));
        return e;
    }
    // Standard values of the ideal gas at P over R T.
    double g(std::size_t i) const {
        return c[i].gf / (kGasConstant * T) + std::log(P / kStandardPressure);
    }
    FlashResult at(double xi) const { return flash(z(xi), p0(), eps(), P, gamma); }
    double residual(double xi) const {
        const FlashResult f = at(xi);
        double r = 0.0;
        for (std::size_t i = 0; i < c.size(); ++i) r += nu[i] * (g(i) + std::log(f.y[i]));
        return r;
    }
    // Extent at equilibrium between the limits of the amounts.
    double extent() const {
        double lo = -1e300, hi = 1e300;
        for (std::size_t i = 0; i < c.size(); ++i) {
            if (nu[i] < 0.0) hi = std::min(hi, -n0[i] / nu[i]);
            if (nu[i] > 0.0) lo = std::max(lo, -n0[i] / nu[i]);
        }
        const double span = hi - lo;
        return testing::bisect([&](double xi) { return residual(xi); }, lo + 1e-9 * span, hi - 1e-9 * span);
    }
    GLGEWBER_STATE run() const { return vleRun(c, n0, {nu}, T, P); }
};

void expectTwoPhaseSolution(const ReactingVle& sys, const GLGEWBER_STATE& s, double tol) {
    const double xi = sys.extent();
    const FlashResult f = sys.at(xi);
    ASSERT_GT(f.eta, 0.0);
    ASSERT_LT(f.eta, 1.0);
    expectRel(s.sol.XI(1), xi, tol, "extent");
    expectRel(s.sol.XI(2), f.eta, tol, "vapour fraction");
    for (int i = 1; i <= s.inp.KOMP_ZAHL; ++i) {
        expectRel(s.sol.X_MF1(i), f.y[static_cast<std::size_t>(i - 1)], tol, "y");
        expectRel(s.sol.X_L(i), f.x[static_cast<std::size_t>(i - 1)], tol, "x");
    }
}

// n-pentane = isopentane with n-hexane as inert, ideal gas and ideal solution, 300 K.
ReactingVle pentaneIsomers(double P) { return {{kNC5, kIC5, kNC6}, {1.0, 1e-6, 1.0}, {-1.0, 1.0, 0.0}, 300.0, P}; }

TEST(ReactingVle, IsomerisationWithInertMatchesTheIndependentSolution) {
    const ReactingVle sys = pentaneIsomers(45.0);
    GLGEWBER_STATE s = sys.run();
    ASSERT_EQ(testing::solveLikeMain(s), 0);
    EXPECT_EQ(s.inp.IVLE, 3);
    expectTwoPhaseSolution(sys, s, 1e-8);
    EXPECT_NE(s.sol.DET_G_HET, 0.0);
    // The evaluation reproduces the split of the solution.
    s.vle.ETAV = s.sol.XI(2);
    ASSERT_EQ(VLEDAT(s), 0);
    expectRel(s.vle.ETAV, s.sol.XI(2), 1e-8, "ETAV");
    double nF = 0.0;
    for (int i = 1; i <= 3; ++i) nF += s.sol.RN.asDouble(i);
    for (int i = 1; i <= 3; ++i) {
        expectRel(s.vle.RN_V(i) + s.vle.RN_L(i), s.sol.RN.asDouble(i), 1e-12, "balance");
        expectRel(s.vle.RN_V(i), s.sol.XI(2) * nF * s.sol.X_MF1(i), 1e-8, "RN_V");
    }
    expectRel(s.sol.RN.asDouble(1) + s.sol.RN.asDouble(2), 1.0 + 1e-6, 1e-13, "isomers");
    EXPECT_GT(s.vle.DET_G_V.toDouble(), 0.0);
    EXPECT_GT(s.vle.DET_G_L.toDouble(), 0.0);
    // Reaction Gibbs term of the vapour at equilibrium.
    EXPECT_LT(std::fabs(s.sol.DRG_TP(1)), 1e-7);
}

TEST(ReactingVle, IsomerisationOutsideTheTwoPhaseRangeGivesOnePhaseStatuses) {
    struct Case {
        double P;
        int status;
    };
    for (const Case& c : {Case{80.0, 3}, Case{20.0, 2}}) {
        const ReactingVle sys = pentaneIsomers(c.P);
        GLGEWBER_STATE s = sys.run();
        EXPECT_EQ(testing::solveLikeMain(s), c.status) << c.P;
        EXPECT_EQ(s.inp.IVLE, 3);
        // The homogeneous solution of that phase meets the mass-action law of its phase.
        const CompArray& n = c.status == 3 ? s.sol.RN_HOM_L : s.sol.RN_HOM_V;
        const CompArray& g0 = c.status == 3 ? s.inp.G0_L : s.inp.G0_iG;
        EXPECT_LT(std::fabs(g0(2) - g0(1) + std::log(n(2) / n(1))), 1e-8) << c.P;
        if (c.status == 3) {
            EXPECT_GT(c.P, s.sol.PLV_TST);
        } else {
            EXPECT_LT(c.P, s.sol.PVL_TST);
        }
    }
}

// Acetic acid + ethanol = ethyl acetate + water at 350 K, Wilson liquid (energies in J/mol, molar
// volumes of the table), ideal gas.
constexpr double kWilsonA[4][4] = {
    {0.0, -200.0, 400.0, -300.0}, {300.0, 0.0, 900.0, 300.0}, {300.0, 300.0, 0.0, 1000.0}, {800.0, 900.0, 1800.0, 0.0}};

std::vector<double> wilson(const std::vector<Substance>& c, double T, const std::vector<double>& x) {
    const std::size_t n = x.size();
    auto L = [&](std::size_t i, std::size_t j) {
        return c[j].vl / c[i].vl * std::exp(-kWilsonA[i][j] / (8.31451 * T));
    };
    std::vector<double> S(n, 0.0), g(n);
    for (std::size_t i = 0; i < n; ++i)
        for (std::size_t j = 0; j < n; ++j) S[i] += x[j] * L(i, j);
    for (std::size_t i = 0; i < n; ++i) {
        double sum = 0.0;
        for (std::size_t k = 0; k < n; ++k) sum += x[k] * L(k, i) / S[k];
        g[i] = std::exp(1.0 - std::log(S[i]) - sum);
    }
    return g;
}

ReactingVle esterification(double P) {
    ReactingVle sys{{kAcOH, kEtOH, kEtOAc, kH2O}, {1.0, 1.2, 1e-4, 1e-4}, {-1.0, -1.0, 1.0, 1.0}, 350.0, P};
    const std::vector<Substance> c = sys.c;
    const double T = sys.T;
    sys.gamma = [c, T](const std::vector<double>& x) { return wilson(c, T, x); };
    return sys;
}

void setWilson(GLGEWBER_STATE& s, const std::vector<Substance>& c) {
    s.inp.IGL = 1;
    for (int i = 1; i <= 4; ++i) s.ww.PAR_R[static_cast<std::size_t>(i - 1)] = c[static_cast<std::size_t>(i - 1)].vl;
    for (int i = 1; i <= 4; ++i)
        for (int j = i + 1; j <= 4; ++j) {
            thermo::pairValue(s.ww, 1, i, j) = kWilsonA[i - 1][j - 1];
            thermo::pairValue(s.ww, 4, i, j) = kWilsonA[j - 1][i - 1];
        }
}

TEST(ReactingVle, EsterificationWithWilsonLiquidMatchesTheIndependentSolution) {
    const ReactingVle sys = esterification(kEsterP);
    GLGEWBER_STATE s = sys.run();
    setWilson(s, sys.c);
    thermo::ModelAreas areas;
    areas.ww = s.ww;
    ThermoModels m(areas, {0, s.inp.Mi_Regel, 1});
    ASSERT_EQ(m.setTemperature(4, s.bank.KOEF, sys.T), 0);
    // The library's Wilson coefficients are those written out above.
    CompArray x, gamma;
    const std::vector<double> xs = {0.1, 0.2, 0.3, 0.4};
    for (int i = 1; i <= 4; ++i) x(i) = xs[static_cast<std::size_t>(i - 1)];
    ASSERT_EQ(m.activity(4, sys.T, x, gamma), 0);
    const std::vector<double> gw = wilson(sys.c, sys.T, xs);
    for (int i = 1; i <= 4; ++i) expectRel(gamma(i), gw[static_cast<std::size_t>(i - 1)], 1e-13, "Wilson");

    ASSERT_EQ(testing::solveLikeMain(s, m), 0);
    EXPECT_EQ(s.sol.IRC_MODELL, 0);
    expectTwoPhaseSolution(sys, s, 1e-8);
}

TEST(ReactingVle, EsterificationOutsideTheTwoPhaseRangeGivesOnePhaseStatuses) {
    for (auto [P, status] : {std::pair{90.0, 3}, std::pair{40.0, 2}}) {
        const ReactingVle sys = esterification(P);
        GLGEWBER_STATE s = sys.run();
        setWilson(s, sys.c);
        thermo::ModelAreas areas;
        areas.ww = s.ww;
        ThermoModels m(areas, {0, s.inp.Mi_Regel, 1});
        ASSERT_EQ(m.setTemperature(4, s.bank.KOEF, sys.T), 0);
        EXPECT_EQ(testing::solveLikeMain(s, m), status) << P;
        EXPECT_EQ(s.inp.IVLE, 3);
        EXPECT_EQ(s.sol.DET_G_HOM_L.toDouble(), 0.0);
        EXPECT_EQ(s.sol.DET_G_HOM_V.toDouble(), 0.0);
    }
}

// The same esterification with a Peng-Robinson vapour: at the solution every component has the
// same fugacity in both phases, y_i phi_i P = x_i gamma_i p0_i phi0_i exp((P - p0_i) v_i / (R T)),
// the vapour meets the mass-action law with fugacity coefficients, and the balances close.
TEST(NonIdealVle, WilsonLiquidWithPengRobinsonGasHasEqualFugacities) {
    const ReactingVle sys = esterification(kEsterP);
    GLGEWBER_STATE s = sys.run();
    setWilson(s, sys.c);
    s.inp.IGAS = 5;
    s.inp.Mi_Regel = {2, 1, 0, 0};
    thermo::ModelAreas areas;
    areas.ww = s.ww;
    ThermoModels m(areas, {5, s.inp.Mi_Regel, 1});
    ASSERT_EQ(m.setTemperature(4, s.bank.KOEF, sys.T), 0);
    const double T = sys.T, P = sys.P, RT = kGasConstant * T;
    // Pure-component fugacity coefficients at the vapour pressures, and the liquid standard values.
    for (int i = 1; i <= 4; ++i) {
        CompArray y;
        y(i) = 1.0;
        GasMixture gm;
        ASSERT_EQ(m.gasFugacity(4, T, s.inp.PO_LV(i), y, gm), 0);
        s.pure.PHI0S(i) = gm.PHI(i);
        EXPECT_LT(gm.PHI(i), 1.0);
        s.inp.G0_L(i) = s.inp.G0_iG(i) + std::log(s.pure.PHI0S(i) * s.inp.PO_LV(i) / P) +
                        (P - s.inp.PO_LV(i)) * s.inp.VO_L(i) / RT;
    }
    ASSERT_EQ(testing::solveLikeMain(s, m), 0);
    EXPECT_EQ(s.sol.IRC_MODELL, 0);
    const double xi = s.sol.XI(1), eta = s.sol.XI(2);
    ASSERT_GT(eta, 0.0);
    ASSERT_LT(eta, 1.0);
    s.vle.ETAV = eta;
    ASSERT_EQ(VLEDAT(s, m), 0);
    expectRel(s.vle.ETAV, eta, 1e-8, "ETAV");

    CompArray y, x, gamma;
    double sy = 0.0, sx = 0.0;
    for (int i = 1; i <= 4; ++i) {
        sy += s.sol.X_MF1(i);
        sx += s.sol.X_L(i);
    }
    for (int i = 1; i <= 4; ++i) {
        y(i) = s.sol.X_MF1(i) / sy;
        x(i) = s.sol.X_L(i) / sx;
    }
    GasMixture gm;
    ASSERT_EQ(m.gasFugacity(4, T, P, y, gm), 0);
    ASSERT_EQ(m.activity(4, T, x, gamma), 0);
    double reaction = 0.0;
    for (int i = 1; i <= 4; ++i) {
        const double p0 = s.inp.PO_LV(i);
        const double fV = y(i) * gm.PHI(i) * P;
        const double fL = x(i) * gamma(i) * p0 * s.pure.PHI0S(i) * std::exp((P - p0) * s.inp.VO_L(i) / RT);
        expectRel(fV, fL, 1e-8, "fugacity");
        reaction += sys.nu[static_cast<std::size_t>(i - 1)] * (s.inp.G0_iG(i) + std::log(y(i) * gm.PHI(i)));
    }
    EXPECT_LT(std::fabs(reaction), 1e-8);
    EXPECT_GT(std::fabs(gm.PHI(1) - 1.0), 1e-3); // a real gas
    // Balances: amounts from the extent, and vapour plus liquid.
    double nF = 0.0;
    for (int i = 1; i <= 4; ++i) {
        const double n = sys.n0[static_cast<std::size_t>(i - 1)] + sys.nu[static_cast<std::size_t>(i - 1)] * xi;
        expectRel(s.sol.RN.asDouble(i), n, 1e-13, "amount");
        expectRel(s.vle.RN_V(i) + s.vle.RN_L(i), n, 1e-12, "phases");
        nF += n;
    }
    double nV = 0.0;
    for (int i = 1; i <= 4; ++i) nV += s.vle.RN_V(i);
    expectRel(nV, eta * nF, 1e-8, "vapour amount");
    EXPECT_TRUE(std::isfinite(s.vle.G_GLOB) && std::isfinite(s.vle.H_GLOB) && std::isfinite(s.vle.V_GLOB));
    EXPECT_GT(s.vle.V_V, 0.0);
    EXPECT_GT(s.vle.V_L, 0.0);
}

// Propane = n-pentane (a made-up reaction, g/RT of pentane gB, propane at 0) over an ideal
// liquid, with a Peng-Robinson vapour and the liquid's vapour pressures and fugacity coefficients
// at saturation as that equation gives them (critical data of substances.csv). The phase test of
// the gas pass's vapour finds both pressures, but its flash at P does not settle from the vapour
// fraction the pass hands it (where the vapour's largest root leaves its branch). The decision
// between liquid only, vapour only and two phases needs the pressures alone: from every feed the
// run ends liquid only at the ideal liquid's law, or vapour only at the gas's lowest minimum (the
// equation written out), as the pressures computed here decide. The run fed 2 % propane (first
// two rows) or half of each (third) ended 2 with the gas pass's vapour before.
TEST(NonIdealVle, AFlashThatFailsAfterBothPressuresLeavesThePhaseDecisionToThem) {
    constexpr testing::GasData propane{44.097, 369.89, 4251.2, 220.485, 0.1521};
    constexpr testing::GasData pentane{kNC5.M, kNC5.Tc, kNC5.pc, kNC5.rhoc, kNC5.omega};
    struct Case {
        double T, P, gB; // K, kPa
        double p0[2], phi0[2]; // kPa; at saturation
        int status;
    };
    for (const Case& c : {Case{311.50320904731245, 519.80338017236238, 0.22809715534367658, {1319.9359840190912, 109.22714312006386},
                               {0.8129891478683412, 0.96027496158146586}, 3},
                          Case{302.47144357495961, 438.46626601172136, 2.9145847790761703, {1061.1736748313185, 79.958129566476003},
                               {0.83637174593951302, 0.96851450389510541}, 2},
                          Case{358.69946727601149, 992.42100838433112, 1.1049192486709156, {3487.6714410157115, 421.26791634203227},
                               {0.67685815558832607, 0.89665829300356159}, 2}}) {
        const testing::PengRobinsonFormula f{{{propane.Tc, propane.pc, propane.omega}, {pentane.Tc, pentane.pc, pentane.omega}},
                                             c.T, c.P};
        // Vapour fugacity coefficients at y and the pressure p.
        auto phi = [&](double yA, double p) {
            testing::PengRobinsonFormula g = f;
            g.p = p;
            const testing::PengRobinsonFormula::Gas v = g.at({yA, 1.0L - yA});
            return std::array<double, 2>{double(std::exp(v.lnPhi[0])), double(std::exp(v.lnPhi[1]))};
        };
        // Liquid at saturation: fugacity x p0 phi0 (ideal, no volumes).
        double expectedA = 0.0;
        if (c.status == 3) {
            const double gLA = std::log(c.p0[0] * c.phi0[0]), gLB = c.gB + std::log(c.p0[1] * c.phi0[1]);
            expectedA = 1.0 / (1.0 + std::exp(gLA - gLB));
            // Bubble pressure of that liquid: p = sum x_i p0_i phi0_i / phi_i(y, p), y_i its share.
            const double fA = expectedA * c.p0[0] * c.phi0[0], fB = (1.0 - expectedA) * c.p0[1] * c.phi0[1];
            double p = fA + fB, yA = fA / p;
            for (int k = 0; k < 200; ++k) {
                const std::array<double, 2> ph = phi(yA, p);
                p = fA / ph[0] + fB / ph[1];
                yA = fA / ph[0] / p;
            }
            EXPECT_GT(c.P, 1.5 * p) << c.T;
        } else {
            const testing::GasPairMinimum m = testing::lowestGasPairMinimum(f, 0.0, c.gB);
            ASSERT_GT(m.x, 0.0) << c.T;
            expectedA = m.x;
            // Dew pressure of that vapour: 1 / p = sum y_i phi_i(y, p) / (p0_i phi0_i).
            double p = c.P;
            for (int k = 0; k < 200; ++k) {
                const std::array<double, 2> ph = phi(m.x, p);
                p = 1.0 / (m.x * ph[0] / (c.p0[0] * c.phi0[0]) + (1.0 - m.x) * ph[1] / (c.p0[1] * c.phi0[1]));
            }
            EXPECT_LT(c.P, p) << c.T;
        }
        for (double nA : {0.02, 0.5, 0.98}) {
            GLGEWBER_STATE s = testing::gasPairRun(propane, pentane, c.T, c.P, c.gB, nA, 1);
            s.inp.IVLE = 3;
            s.der.N_UNBEK = s.inp.NRR + 1;
            for (int i = 1; i <= 2; ++i) {
                s.inp.PO_LV(i) = c.p0[i - 1];
                s.inp.VO_L(i) = 0.0;
                s.pure.PHI0S(i) = c.phi0[i - 1];
                s.inp.G0_L(i) = s.inp.G0_iG(i) + std::log(c.p0[i - 1] * c.phi0[i - 1] / c.P);
            }
            const std::string where = "T " + std::to_string(c.T) + ", fed " + std::to_string(nA);
            EXPECT_EQ(testing::solveGasPair(s), c.status) << where;
            EXPECT_NEAR(s.sol.RN.asDouble(1), expectedA, 1e-7) << where;
            EXPECT_NEAR(s.sol.RN.asDouble(1) + s.sol.RN.asDouble(2), 1.0, 1e-12) << where;
            EXPECT_EQ(s.sol.XI(2), c.status == 2 ? 1.0 : 0.0) << where;
        }
    }
}

// Pressures across the whole range of the reacting mixture, on and near both boundaries: the
// status is one of the three outcomes, the vapour fraction stays in [0, 1], and every two-phase
// answer is the independent solution.
TEST(ReactingVle, PressureSweepAcrossBothBoundaries) {
    GLGEWBER_STATE probe = pentaneIsomers(45.0).run();
    ASSERT_EQ(testing::solveLikeMain(probe), 0);
    const double pLV = probe.sol.PLV_TST, pVL = probe.sol.PVL_TST;
    std::vector<double> pressures = {pVL * (1.0 - 1e-6), pVL, pVL * (1.0 + 1e-6), pLV * (1.0 - 1e-6), pLV,
                                     pLV * (1.0 + 1e-6)};
    for (int k = 0; k <= 8; ++k) pressures.push_back(pVL + (pLV - pVL) * k / 8.0);
    for (double P : pressures) {
        const ReactingVle sys = pentaneIsomers(P);
        GLGEWBER_STATE s = sys.run();
        const int st = testing::solveLikeMain(s);
        ASSERT_TRUE(st == 0 || st == 2 || st == 3) << P << " " << st;
        if (P > pLV * (1.0 + 1e-9) || P < pVL * (1.0 - 1e-9)) {
            EXPECT_EQ(st, P > pLV ? 3 : 2) << P;
        }
        if (st != 0) continue;
        const double eta = s.sol.XI(2);
        EXPECT_GE(eta, 0.0) << P;
        EXPECT_LE(eta, 1.0) << P;
        const double xi = sys.extent();
        expectRel(s.sol.XI(1), xi, 1e-8, "extent");
        EXPECT_NEAR(eta, sys.at(xi).eta, 1e-8) << P;
        s.vle.ETAV = eta;
        EXPECT_EQ(VLEDAT(s), 0) << P;
        EXPECT_NEAR(s.vle.ETAV, eta, 1e-8) << P;
        // At the dew pressure the liquid is empty: no Jacobian, no NaN.
        EXPECT_TRUE(std::isfinite(s.vle.DET_G_V.toDouble()) && std::isfinite(s.vle.DET_G_L.toDouble())) << P;
        EXPECT_TRUE(std::isfinite(s.vle.G_GLOB) && std::isfinite(s.vle.H_GLOB)) << P;
        if (s.vle.ETAV == 1.0) {
            EXPECT_EQ(s.vle.DET_G_L.toDouble(), 0.0);
        }
    }
}

// Liquid standard values that favour the isomer far more than the gas values do: the liquid-only
// solution boils below P, so the phase decision asks for two phases, but the two-phase
// equilibrium of the gas values lies in the liquid: the vapour fraction stays on its bound. The
// liquid in the split's terms (the gas values and Raoult's law) does not boil at P: the run ends
// liquid only there, at the extent of the independent solution, whose vapour fraction is 0.
TEST(ReactingVle, TwoPhasePassHeldOnTheLiquidBoundEndsInTheSplitsLiquid) {
    const ReactingVle sys = pentaneIsomers(59.5);
    GLGEWBER_STATE s = sys.run();
    s.inp.G0_L(2) = s.inp.G0_L(1) - 10.0;
    EXPECT_EQ(testing::solveLikeMain(s), 3);
    // The reaction's law in the liquid alone, sum nu_i (g_i + ln(z_i p0_i / (P eps_i))) = 0, and
    // the bubble pressure of that liquid, sum z_i p0_i / eps_i (eps at P), below P.
    const std::vector<double> p0 = sys.p0(), eps = sys.eps();
    auto liquidLaw = [&](double xi) {
        const std::vector<double> z = sys.z(xi);
        double r = 0.0;
        for (std::size_t i = 0; i < z.size(); ++i)
            if (sys.nu[i] != 0.0) r += sys.nu[i] * (sys.g(i) + std::log(z[i] * p0[i] / (sys.P * eps[i])));
        return r;
    };
    const double xi = testing::bisect(liquidLaw, -sys.n0[1] * (1.0 - 1e-9), sys.n0[0] * (1.0 - 1e-9));
    expectRel(s.sol.XI(1), xi, 1e-8, "extent");
    const std::vector<double> z = sys.z(xi);
    double bubble = 0.0;
    for (std::size_t i = 0; i < z.size(); ++i) bubble += z[i] * p0[i] / eps[i];
    ASSERT_LT(bubble, 59.5);
    EXPECT_NEAR(s.sol.PLV_TST, bubble, 1e-3 * bubble);
    EXPECT_EQ(s.inp.IVLE, 3);
}

// A pure solid beside the fluid takes no part in the split and enters the condensed-phase sums.
TEST(RaoultBinary, PureCondensedComponentStaysOutOfTheSplit) {
    const RaoultBinary b;
    const double P = 36.0;
    GLGEWBER_STATE s = vleRun({kNC5, kNC6, kNC6}, {b.z1, b.z2, 0.5}, {}, kTB, P, false);
    s.inp.I_Cp(3) = 3;
    s.der.NK_KOND = 1;
    s.inp.PO_LV(3) = 0.0; // needs none
    s.inp.G0(3) = s.inp.G0_iG(3) = -7.0;
    s.inp.H0_iG(3) = -3.0;
    s.inp.VO_L(3) = 0.02;
    BERECHN(s);
    ASSERT_EQ(s.sol.IRC_BERECHN, 0);
    expectRel(s.sol.PLV_TST, b.bubble(), 1e-13, "PLV_TST");
    expectRel(s.sol.PVL_TST, b.dew(), 1e-13, "PVL_TST");
    expectRel(s.sol.XI(1), b.eta(P), 1e-12, "eta");
    s.vle.ETAV = s.sol.XI(1);
    ASSERT_EQ(VLEDAT(s), 0);
    EXPECT_EQ(s.vle.RN_V(3), 0.0);
    EXPECT_EQ(s.vle.RN_L(3), 0.0);
    EXPECT_EQ(s.sol.X_MF1(3), 0.0);
    EXPECT_EQ(s.sol.X_L(3), 0.0);
    expectRel(s.vle.G_OSOL, -3.5, 1e-14, "G_OSOL");
    expectRel(s.vle.H_OSOL, -1.5, 1e-14, "H_OSOL");
    expectRel(s.vle.V_OSOL, 0.01, 1e-14, "V_OSOL");
    expectRel(s.vle.S_OSOL, -1.5 + 3.5, 1e-14, "S_OSOL");
    expectRel(s.vle.A_OSOL, -3.5 - P * 0.01 / (kGasConstant * kTB), 1e-14, "A_OSOL");
    expectRel(s.vle.G_GLOB, s.vle.G_V + s.vle.G_L - 3.5, 1e-14, "G_GLOB");
}

// The phase mode in which both phases come from one equation of state is not offered.
TEST(VleMethod, PhaseModeFourIsRefused) {
    const RaoultBinary b;
    GLGEWBER_STATE s = b.run(36.0);
    s.inp.IVLE = 4;
    for (int method : {1, 2}) {
        s.inp.I_BER_METH = method;
        BERECHN(s);
        EXPECT_EQ(s.sol.IRC_BERECHN, 1) << method;
        EXPECT_EQ(s.inp.IVLE, 4);
    }
}

// Given reaction data (equilibrium constant at the run file's pressure): the two-phase pass
// moves the given value to the run pressure like the gas-only pass, ln(p/p_ref) per gaseous
// mole. Model system 2 A = B with the vapour pressures of n-pentane and n-hexane, isopentane as
// inert.
TEST(ReactingVle, GivenReactionDataAreMovedToTheRunPressureInTheTwoPhasePass) {
    const double T = 300.0, pRef = kStandardPressure;
    Substance a = kNC5, b = kNC6;
    a.gf = 0.0;
    b.gf = -1.0 * kGasConstant * T;
    const double P = kGivenDataP;
    const ReactingVle sys{{a, b, kIC5}, {1.0, 1e-4, 1.0}, {-2.0, 1.0, 0.0}, T, P};
    GLGEWBER_STATE s = sys.run();
    s.inp.IDAT = 1;
    s.der.P_REF = pRef;
    s.der.DRG0_INP(1) = -1.0; // Delta G0 / RT at p_ref
    for (int i = 1; i <= 3; ++i) s.inp.G0(i) = s.inp.G0_iG(i) = s.inp.G0_L(i) = 0.0;
    s.inp.DRG0(1) = -1.0;
    ASSERT_EQ(testing::solveLikeMain(s), 0) << s.sol.PVL_TST << " " << s.sol.PLV_TST;
    expectTwoPhaseSolution(sys, s, 1e-8);
}

// A pass that does not converge leaves the run's phase mode as it was, so that a later solution
// (a variation step) is again a vapour-liquid one.
TEST(ReactingVle, FailedPassKeepsThePhaseMode) {
    GLGEWBER_STATE s = pentaneIsomers(45.0).run();
    s.der.IT_GGW_MAX = 2;
    s.sol.XI_START(1) = 0.5;
    BERECHN(s);
    EXPECT_EQ(s.sol.IRC_BERECHN, 1);
    EXPECT_EQ(s.inp.IVLE, 3);
    EXPECT_EQ(s.der.IT_GGW_MAX, 2);
    s.der.IT_GGW_MAX = 0;
    BERECHN(s);
    EXPECT_EQ(s.sol.IRC_BERECHN, 0);
}

// A run whose phase decision is one phase reports the solution of that phase's own pass: the
// extent, the amounts and the phase values meet the mass-action law of that phase. Ideal
// solution and ideal gas, Delta nu = 0, so with K = exp(-sum nu g_i) the closed forms are
//   isomerisation A = B:   (b + xi)/(a - xi) = K,
//   esterification A + B = C + D with n0(C) = n0(D) = c:
//     (c + xi)^2 = K (a - xi)(b - xi), i.e. (1 - K) xi^2 + (2c + K(a + b)) xi + c^2 - K a b = 0.
// Liquid standard values: g_L = g_f/(R T) + ln(p0/p_std) + (P - p0) v_L/(R T) (vapour pressure
// and Poynting term); gas: g_V = g_f/(R T) + ln(P/p_std).
struct OnePhaseCase {
    const char* name;
    ReactingVle sys;
    int status; // 3 liquid only, 2 vapour only
};

double standardValue(const ReactingVle& sys, std::size_t i, bool liquid) {
    const Substance& c = sys.c[i];
    const double RT = kGasConstant * sys.T;
    if (!liquid) return c.gf / RT + std::log(sys.P / kStandardPressure);
    const double p0 = antoine(c, sys.T);
    return c.gf / RT + std::log(p0 / kStandardPressure) + (sys.P - p0) * c.vl / 1000.0 / RT;
}

double closedFormExtent(const ReactingVle& sys, double K) {
    const std::vector<double>& n0 = sys.n0;
    if (n0.size() == 3) return (K * n0[0] - n0[1]) / (1.0 + K);
    const double a = n0[0], b = n0[1], c = n0[2];
    const double c2 = 1.0 - K, c1 = 2.0 * c + K * (a + b), c0 = c * c - K * a * b;
    if (std::fabs(c2) < 1e-12) return -c0 / c1;
    const double root = std::sqrt(c1 * c1 - 4.0 * c2 * c0);
    const double lo = -c, hi = std::min(a, b);
    for (double xi : {(-c1 + root) / (2.0 * c2), (-c1 - root) / (2.0 * c2)})
        if (xi > lo && xi < hi) return xi;
    return std::nan("");
}

ReactingVle idealEsterification(double T, double P) {
    return {{kAcOH, kEtOH, kEtOAc, kH2O}, {1.0, 1.2, 1e-4, 1e-4}, {-1.0, -1.0, 1.0, 1.0}, T, P};
}

TEST(ReactingVle, OnePhaseOutcomeReportsThatPhasesOwnSolution) {
    const std::vector<OnePhaseCase> cases = {
        {"isomers, liquid only", pentaneIsomers(80.0), 3},
        {"isomers, vapour only", pentaneIsomers(20.0), 2},
        {"esterification, liquid only", idealEsterification(355.0, kStandardPressure), 3},
        {"esterification, vapour only", idealEsterification(355.0, 20.0), 2},
    };
    for (const OnePhaseCase& c : cases) {
        SCOPED_TRACE(c.name);
        const ReactingVle& sys = c.sys;
        const bool liquid = c.status == 3;
        GLGEWBER_STATE s = sys.run();
        ASSERT_EQ(testing::solveLikeMain(s), c.status);
        EXPECT_EQ(s.inp.IVLE, 3);
        const int N = s.inp.KOMP_ZAHL;

        double sumNuG = 0.0;
        for (std::size_t i = 0; i < sys.c.size(); ++i) {
            const double g = standardValue(sys, i, liquid);
            expectRel(liquid ? s.inp.G0_L(static_cast<int>(i) + 1) : s.inp.G0_iG(static_cast<int>(i) + 1), g,
                      1e-12, "standard value");
            sumNuG += sys.nu[i] * g;
        }
        const double xi = closedFormExtent(sys, std::exp(-sumNuG));
        ASSERT_TRUE(std::isfinite(xi));
        expectRel(s.sol.XI(1), xi, 1e-8, "extent");
        EXPECT_EQ(s.sol.XI(2), liquid ? 0.0 : 1.0) << "vapour fraction";

        // Balances, and the mass-action law of the phase from the reported amounts.
        double nF = 0.0;
        for (int i = 1; i <= N; ++i) {
            const auto k = static_cast<std::size_t>(i - 1);
            expectRel(s.sol.RN.asDouble(i), sys.n0[k] + sys.nu[k] * s.sol.XI(1), 1e-12, "amount");
            nF += s.sol.RN.asDouble(i);
        }
        double lnQ = 0.0;
        for (int i = 1; i <= N; ++i) {
            const auto k = static_cast<std::size_t>(i - 1);
            lnQ += sys.nu[k] * std::log(s.sol.RN.asDouble(i) / nF);
            expectRel(s.sol.X_MF2(i), s.sol.RN.asDouble(i) / nF, 1e-12, "mole fraction");
            expectRel(s.sol.N_FL, nF, 1e-12, "fluid amount");
            // The homogeneous solution of the phase is the reported state.
            EXPECT_EQ((liquid ? s.sol.RN_HOM_L : s.sol.RN_HOM_V)(i), s.sol.RN.asDouble(i));
            if (liquid) {
                EXPECT_EQ(s.sol.GAMMA_L(i), 1.0);
            }
        }
        EXPECT_NEAR(lnQ, -sumNuG, 1e-8) << "sum nu ln x";
        // Reaction Gibbs term of the reported phase at equilibrium.
        EXPECT_LT(std::fabs(s.sol.DRG_TP(1)), 1e-7);
        EXPECT_LT(std::fabs(s.sol.DRG(1)), 1e-7);
        EXPECT_EQ(s.sol.DET_G_HOM_L.toDouble(), 0.0);
        EXPECT_EQ(s.sol.DET_G_HOM_V.toDouble(), 0.0);
        // The other pass's homogeneous solution stays as computed: its own mass-action law.
        const CompArray& other = liquid ? s.sol.RN_HOM_V : s.sol.RN_HOM_L;
        double nOther = 0.0, lnQOther = 0.0, sumNuGOther = 0.0;
        for (int i = 1; i <= N; ++i) nOther += other(i);
        for (std::size_t k = 0; k < sys.c.size(); ++k) {
            lnQOther += sys.nu[k] * std::log(other(static_cast<int>(k) + 1) / nOther);
            sumNuGOther += sys.nu[k] * standardValue(sys, k, !liquid);
        }
        EXPECT_NEAR(lnQOther, -sumNuGOther, 1e-8) << "other pass";
    }
}

// A = B with the inert C at 350 K and 44.887 kPa without data bank: no standard values, the
// reaction term -378.754 kJ/kmol of the gas given; vapour pressures 425.778, 11.333 and 41.966 kPa,
// start 0.01608, 0.09502 and 0 kmol. By hand (ideal gas, Raoult's law, no liquid volumes):
// K = exp(378.754 / (8.31451 * 350)) = 1.13901 for y_B/y_A; in the liquid x_B/x_A = K p0_A/p0_B =
// 42.792, whose bubble pressure x_A p0_A + x_B p0_B = 20.797 kPa lies below p: the equilibrium is
// all liquid with that ratio (the gas ratio 1.139 would have a bubble pressure of 205 kPa).
TEST(ReactingVle, LiquidOnlyResultOfGivenGasDataMeetsTheLiquidLaw) {
    const double T = 350.0, P = 44.887, dRG = -378.754 / (kGasConstant * T);
    const double p0[3] = {425.778, 11.333, 41.966};
    GLGEWBER_STATE s = testing::makeRun(3, {{0.0, 0.01608}, {0.0, 0.09502}, {0.0, 1e-10}}, {{-1.0, 1.0, 0.0}}, T, P, 1);
    s.inp.IDAT = 2;
    for (int i = 1; i <= 3; ++i) {
        s.inp.PO_LV(i) = p0[i - 1];
        s.inp.VO_L(i) = 0.0;
        s.inp.G0(i) = s.inp.G0_iG(i) = s.inp.G0_L(i) = 0.0;
    }
    s.inp.DRG0(1) = s.der.DRG0_INP(1) = dRG;
    ASSERT_EQ(testing::solveLikeMain(s), 3);
    const double ratio = std::exp(-dRG) * p0[0] / p0[1];
    EXPECT_NEAR(ratio, 42.792, 1e-3);
    EXPECT_NEAR(s.sol.RN.asDouble(2) / s.sol.RN.asDouble(1), ratio, 1e-8 * ratio);
    const double xA = 1.0 / (1.0 + ratio);
    EXPECT_NEAR(s.sol.PLV_TST, xA * p0[0] + (1.0 - xA) * p0[1], 1e-6);
    EXPECT_LT(s.sol.PLV_TST, P);
    EXPECT_NEAR(s.sol.RN.asDouble(1) + s.sol.RN.asDouble(2), 0.01608 + 0.09502, 1e-15);
}

} // namespace
} // namespace vestral::eqsolv
