// Equilibria of small ideal systems against closed-form solutions of the mass-action law.
//
// Reaction data (298.15 K, standard state 101.325 kPa, NIST-JANAF / CODATA key values):
//   2 NO2 = N2O4     dH = 9.08 - 2(33.10) = -57.12 kJ/mol,
//                    dS = 304.29 - 2(240.04) = -175.79 J/(mol K)
//   N2 + 3 H2 = 2 NH3  dH = 2(-45.94) = -91.88 kJ/mol,
//                    dS = 2(192.77) - 191.61 - 3(130.68) = -198.11 J/(mol K)
//   C + CO2 = 2 CO   dH = 2(-110.53) + 393.51 = 172.45 kJ/mol,
//                    dS = 2(197.66) - 213.79 - 5.74 = 175.79 J/(mol K)
//   8 S(rhombic) = S8(g)  dH = 100.416 kJ/mol, dS = 430.983 - 8(32.054) = 174.551 J/(mol K)
//                    (S8 gas: NIST-JANAF; S rhombic: CODATA key value); molar volume of the solid
//                    32.06/2.07 cm3/mol (CRC density)
// and dG(T) = dH - T dS (constant reaction enthalpy and entropy) as the test's input; the
// closed forms below use the same K = exp(-dG/(R T)). The liquid esterification
// (acid + alcohol = ester + water) takes given K values around the classic K = 4.

#include "fixtures.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace vestral::eqsolv {
namespace {

using testing::Species;
using testing::makeRun;
using testing::solveLikeMain;

constexpr double kP0 = kStandardPressure;

double reducedDG(double dH_kJmol, double dS_JmolK, double T) {
    return (dH_kJmol * 1000.0 - T * dS_JmolK) / (kGasConstant * T); // kJ/kmol over R T
}

struct Case {
    std::string name;
    GLGEWBER_STATE state;
    std::vector<double> xi;                  // closed-form extents
    std::vector<std::vector<double>> elements; // element rows over the components
    std::vector<double> atomicMass;            // kg/kmol of each element row
};

// 2 NO2 = N2O4 from 1 kmol NO2: Kx = K p/p0, xi = (1 - 1/sqrt(4 Kx + 1))/2.
Case dimerisation(double T, double P, int method) {
    const double dG = reducedDG(-57.12, -175.79, T);
    GLGEWBER_STATE s = makeRun(1, {{0.0, 1.0, 1, 46.0055}, {dG, 0.0, 1, 92.011}}, {{-2.0, 1.0}}, T, P, method);
    const double Kx = std::exp(-dG) * P / kP0;
    return {"dimerisation", s, {0.5 * (1.0 - 1.0 / std::sqrt(4.0 * Kx + 1.0))}, {{1, 2}, {2, 4}}, {14.0067, 15.9994}};
}

// N2 + 3 H2 = 2 NH3 from 1:3: with c = 3 sqrt(3 Kx), Kx = K (p/p0)^2, xi = 1 - 2/sqrt(4 + c).
Case ammonia(double T, double P, int method) {
    const double dG = reducedDG(-91.88, -198.11, T);
    GLGEWBER_STATE s = makeRun(1, {{0.0, 1.0, 1, 28.0134}, {0.0, 3.0, 1, 2.01588}, {dG / 2.0, 0.0, 1, 17.0305}},
                               {{-1.0, -3.0, 2.0}}, T, P, method);
    const double Kx = std::exp(-dG) * (P / kP0) * (P / kP0);
    const double c = 3.0 * std::sqrt(3.0 * Kx);
    return {"ammonia", s, {1.0 - 2.0 / std::sqrt(4.0 + c)}, {{2, 0, 1}, {0, 2, 3}}, {14.0067, 1.00794}};
}

// 2 A = A2 and A = B from 1 kmol A: s = nA (1 + K2) = 1/sqrt(1 + 4 K1x/(1 + K2)^2),
// xi1 = (1 - s)/2, xi2 = K2 nA.
Case twoExtents(double T, double P, int method) {
    const double dG1 = reducedDG(-57.12, -175.79, T);
    const double dG2 = 0.35;
    GLGEWBER_STATE s = makeRun(1, {{0.0, 1.0, 1, 46.0}, {dG1, 0.0, 1, 92.0}, {dG2, 0.0, 1, 46.0}},
                               {{-2.0, 1.0, 0.0}, {-1.0, 0.0, 1.0}}, T, P, method);
    const double K1x = std::exp(-dG1) * P / kP0;
    const double K2 = std::exp(-dG2);
    const double sv = 1.0 / std::sqrt(1.0 + 4.0 * K1x / ((1.0 + K2) * (1.0 + K2)));
    const double nA = sv / (1.0 + K2);
    return {"two extents", s, {(1.0 - sv) / 2.0, K2 * nA}, {{1, 2, 1}}, {46.0}};
}

// Acid + alcohol = ester + water in an ideal liquid from 1:1: xi = sqrt(K)/(1 + sqrt(K)).
Case esterification(double K, double T, int method) {
    const double dG = -std::log(K);
    GLGEWBER_STATE s = makeRun(2,
                               {{0.0, 1.0, 1, 60.052}, {0.0, 1.0, 1, 46.068}, {dG, 0.0, 1, 88.105},
                                {0.0, 0.0, 1, 18.015}},
                               {{-1.0, -1.0, 1.0, 1.0}}, T, 101.325, method);
    return {"esterification", s, {std::sqrt(K) / (1.0 + std::sqrt(K))}, {{2, 2, 4, 0}, {4, 6, 8, 2}, {2, 1, 2, 1}}, {12.011, 1.00794, 15.9994}};
}

// C(s) + CO2 = 2 CO from 2 kmol C and 1 kmol CO2: Kx = K p0/p, xi = sqrt(Kx/(4 + Kx)).
Case boudouard(double T, double P, int method) {
    const double dG = reducedDG(172.45, 175.79, T);
    GLGEWBER_STATE s = makeRun(1, {{0.0, 2.0, 3, 12.011}, {0.0, 1.0, 1, 44.0095}, {dG / 2.0, 0.0, 1, 28.0101}},
                               {{-1.0, -1.0, 2.0}}, T, P, method);
    const double Kx = std::exp(-dG) * kP0 / P;
    return {"boudouard", s, {std::sqrt(Kx / (4.0 + Kx))}, {{1, 1, 1}, {0, 2, 1}}, {12.011, 15.9994}};
}

// 8 S(s) = S8 in 1 kmol N2 (the solid's coefficient outweighs the gas's): xS8 = K p0/p,
// nS8 = xS8/(1 - xS8) and xi = nS8 - 1e-10 (the floored start amount).
constexpr double kSulfurVolume = 32.06 / 2.07 / 1000.0; // m3/kmol

Case sublimation(double T, double P, int method) {
    const double dG = reducedDG(100.416, 430.983 - 8.0 * 32.054, T);
    GLGEWBER_STATE s = makeRun(1, {{0.0, 8.0, 3, 32.06}, {dG, 1e-10, 1, 256.48}, {0.0, 1.0, 1, 28.014}},
                               {{-8.0, 1.0, 0.0}}, T, P, method);
    s.inp.VO_L(1) = s.pure.V0_V(1) = kSulfurVolume;
    const double x = std::exp(-dG) * kP0 / P;
    return {"sublimation", s, {x / (1.0 - x) - 1e-10}, {{1, 8, 0}, {0, 0, 2}}, {32.06, 14.0067}};
}

std::vector<std::function<Case(int)>> allCases() {
    std::vector<std::function<Case(int)>> v;
    for (double T : {300.0, 330.0, 360.0})
        for (double P : {50.0, 101.325, 500.0}) v.push_back([=](int m) { return dimerisation(T, P, m); });
    for (double T : {500.0, 700.0})
        for (double P : {101.325, 1000.0, 10000.0}) v.push_back([=](int m) { return ammonia(T, P, m); });
    for (double T : {310.0, 340.0})
        for (double P : {30.0, 300.0}) v.push_back([=](int m) { return twoExtents(T, P, m); });
    for (double K : {0.25, 4.0, 30.0}) v.push_back([=](int m) { return esterification(K, 350.0, m); });
    for (double T : {900.0, 1000.0, 1100.0})
        for (double P : {101.325, 1000.0}) v.push_back([=](int m) { return boudouard(T, P, m); });
    for (double T : {350.0, 380.0})
        for (double P : {20.0, 101.325}) v.push_back([=](int m) { return sublimation(T, P, m); });
    return v;
}

// xiTol: extents against the closed form, relative; resTol: reaction Gibbs terms at the solution.
void checkSolution(const Case& c, double xiTol, double resTol) {
    const GLGEWBER_STATE& s = c.state;
    const RunInput& in = s.inp;
    const Solution& r = s.sol;
    const std::string where = c.name + " T=" + std::to_string(in.T) + " p=" + std::to_string(in.P) +
                              " method " + std::to_string(in.I_BER_METH);
    ASSERT_EQ(r.IRC_BERECHN, 0) << where;
    for (int j = 1; j <= in.NRR; ++j) {
        const double expect = c.xi[static_cast<std::size_t>(j - 1)];
        EXPECT_NEAR(r.XI(j), expect, xiTol * std::max(1.0, std::fabs(expect))) << where << " reaction " << j;
        EXPECT_LT(std::fabs(r.DRG(j)), resTol) << where << " residual " << j;
    }
    // Balances against the start amounts the solution works from: an amount below 1e-11 kmol
    // raised to the floor of 1e-10.
    CompArray n0;
    for (int i = 1; i <= in.KOMP_ZAHL; ++i) n0(i) = in.RN0(i) < 1e-11 ? 1e-10 : in.RN0(i);
    double total = 0.0;
    for (int i = 1; i <= in.KOMP_ZAHL; ++i) total += n0(i);
    for (int i = 1; i <= in.KOMP_ZAHL; ++i) {
        double n = n0(i);
        for (int j = 1; j <= in.NRR; ++j) n += in.RNY(i, j) * r.XI(j);
        EXPECT_NEAR(r.RN.asDouble(i), n, 1e-10 * total) << where << " amount " << i;
        EXPECT_GT(r.RN.asDouble(i), 0.0) << where;
    }
    double mass0 = 0.0, mass = 0.0;
    for (std::size_t e = 0; e < c.elements.size(); ++e) {
        double e0 = 0.0, e1 = 0.0;
        for (int i = 1; i <= in.KOMP_ZAHL; ++i) {
            e0 += c.elements[e][static_cast<std::size_t>(i - 1)] * n0(i);
            e1 += c.elements[e][static_cast<std::size_t>(i - 1)] * r.RN.asDouble(i);
        }
        EXPECT_NEAR(e1, e0, 1e-10 * e0) << where << " element balance";
        mass0 += c.atomicMass[e] * e0;
        mass += c.atomicMass[e] * e1;
    }
    EXPECT_NEAR(mass, mass0, 1e-10 * mass0) << where << " mass balance";
    EXPECT_GT(r.DET_G, 0.0) << where << " determinant";
}

TEST(ClosedForms, NewtonMatchesMassActionLaw) {
    for (const auto& make : allCases()) {
        Case c = make(1);
        solveLikeMain(c.state);
        checkSolution(c, 1e-8, 1e-8);
    }
}

// The gradient method stops when the sum of the squared reaction Gibbs terms is below 1e-9,
// so each term is below sqrt(1e-9) = 3.2e-5 and the extents carry errors of that order.
constexpr double kNaphtaliResidual = 3.2e-5;

TEST(ClosedForms, NaphtaliMatchesMassActionLaw) {
    for (const auto& make : allCases()) {
        Case c = make(2);
        solveLikeMain(c.state);
        checkSolution(c, 1e-4, kNaphtaliResidual);
    }
}

TEST(ClosedForms, NewtonAndNaphtaliAgree) {
    for (const auto& make : allCases()) {
        Case a = make(1);
        Case b = make(2);
        solveLikeMain(a.state);
        solveLikeMain(b.state);
        double total = 0.0;
        for (int i = 1; i <= a.state.inp.KOMP_ZAHL; ++i) total += a.state.sol.RN.asDouble(i);
        for (int i = 1; i <= a.state.inp.KOMP_ZAHL; ++i)
            EXPECT_NEAR(a.state.sol.RN.asDouble(i), b.state.sol.RN.asDouble(i), 1e-4 * total) << a.name << " component " << i;
    }
}

// Given reaction data (IDAT 1): the reduced D(R)G0 at the run file's pressure is moved to the
// run pressure, by ln(p/p_ref) per gas mole and (p - p_ref) v_L/RT per liquid component.
TEST(ClosedForms, GivenReactionDataAreMovedToTheRunPressure) {
    for (double P : {50.0, 500.0, 5000.0}) {
        Case ref = dimerisation(330.0, P, 1);
        GLGEWBER_STATE s = ref.state;
        s.inp.IDAT = 1;
        s.der.P_REF = kP0;
        s.der.DRG0_INP(1) = reducedDG(-57.12, -175.79, 330.0);
        s.inp.G0_iG(1) = s.inp.G0_iG(2) = 0.0; // only the given data count
        ASSERT_EQ(solveLikeMain(s), 0);
        EXPECT_NEAR(s.sol.XI(1), ref.xi[0], 1e-9) << P;
    }
    // Acid + alcohol = ester + water with molar volumes of the liquids (m3/kmol).
    const double vL[4] = {0.0577, 0.0585, 0.0978, 0.0181};
    const double T = 350.0, P = 10000.0, K = 4.0;
    Case c = esterification(K, T, 1);
    c.state.inp.IDAT = 1;
    c.state.inp.P = P;
    c.state.der.P_REF = kP0;
    c.state.der.DRG0_INP(1) = -std::log(K);
    for (int i = 1; i <= 4; ++i) c.state.inp.VO_L(i) = vL[i - 1];
    ASSERT_EQ(solveLikeMain(c.state), 0);
    const double dv = vL[2] + vL[3] - vL[0] - vL[1];
    const double Kx = K * std::exp(-dv * (P - kP0) / (kGasConstant * T));
    EXPECT_NEAR(c.state.sol.XI(1), std::sqrt(Kx) / (1.0 + std::sqrt(Kx)), 1e-9);
}

// Reaction functions of the homogeneous solutions in the ideal gas and the ideal liquid.
TEST(ClosedForms, ReactionFunctionsOfTheHomogeneousSolution) {
    for (int method : {1, 2}) {
        Case c = ammonia(600.0, 5000.0, method);
        GLGEWBER_STATE& s = c.state;
        const double H0[3] = {0.5, -0.25, -7.0}; // reduced enthalpies
        for (int i = 1; i <= 3; ++i) s.inp.H0_iG(i) = H0[i - 1];
        ASSERT_EQ(solveLikeMain(s), 0);
        const double RT = kGasConstant * 600.0;
        double n = 0.0, h = 0.0, g = 0.0;
        for (int i = 1; i <= 3; ++i) n += s.sol.RN.asDouble(i);
        for (int i = 1; i <= 3; ++i) {
            h += s.sol.RN.asDouble(i) * H0[i - 1];
            g += s.sol.RN.asDouble(i) * (std::log(s.sol.RN.asDouble(i) / n) + s.inp.G0_iG(i));
        }
        EXPECT_NEAR(s.sol.V_HOM_V, n * RT / 5000.0, 1e-12) << method;
        EXPECT_NEAR(s.sol.H_HOM_V, h, 1e-12) << method;
        EXPECT_NEAR(s.sol.G_HOM_V, g, 1e-9) << method;
        EXPECT_NEAR(s.sol.DRH(1), -0.5 + 0.75 - 14.0, 1e-12) << method;
        EXPECT_EQ(s.sol.RN_HOM_V, s.sol.RN.evaluated());
        EXPECT_NEAR(s.sol.DRV(1), -2.0 * RT / 5000.0, 1e-12) << method;
        // Isochoric term T (dp/dT)V DRV / RT of the ideal gas: (p/T) T (S RT/p) / RT = S, the sum
        // of the coefficients, subtracted by either method.
        EXPECT_NEAR(s.sol.DRS(1), s.sol.DRH(1) + 2.0, 1e-12) << method;
    }
    for (int method : {1, 2}) {
        Case c = esterification(4.0, 350.0, method);
        const double vL[4] = {0.0577, 0.0585, 0.0978, 0.0181};
        for (int i = 1; i <= 4; ++i) {
            c.state.inp.VO_L(i) = vL[i - 1];
            c.state.inp.H0_L(i) = 0.1 * i;
        }
        ASSERT_EQ(solveLikeMain(c.state), 0);
        double v = 0.0;
        for (int i = 1; i <= 4; ++i) v += c.state.sol.RN.asDouble(i) * vL[i - 1];
        EXPECT_NEAR(c.state.sol.V_HOM_L, v, 1e-14) << method;
        EXPECT_NEAR(c.state.sol.DRV(1), vL[2] + vL[3] - vL[0] - vL[1], 1e-14) << method;
        EXPECT_NEAR(c.state.sol.DRH(1), 0.3 + 0.4 - 0.1 - 0.2, 1e-14) << method;
        EXPECT_EQ(c.state.sol.DRS(1), 0.0);
    }
}

// A pure solid with a large coefficient (8 S(s) = S8): the stability determinant is that of the
// gas alone, 1/nS8 - 1/(nS8 + nN2), and the isochoric term counts the gas moles (1) and, in the
// gradient method's volume sum, the solid's volume -8 v_s p/RT.
TEST(ClosedForms, PureSolidReactantInTheDeterminantAndTheIsochoricTerm) {
    for (int method : {1, 2}) {
        Case c = sublimation(350.0, 101.325, method);
        GLGEWBER_STATE& s = c.state;
        ASSERT_EQ(solveLikeMain(s), 0) << method;
        const double nS8 = s.sol.RN.asDouble(2), nF = nS8 + s.sol.RN.asDouble(3);
        EXPECT_NEAR(s.sol.DET_G, 1.0 / nS8 - 1.0 / nF, 1e-9 / nS8) << method;
        const double solid = method == 2 ? 8.0 * kSulfurVolume * 101.325 / (kGasConstant * 350.0) : 0.0;
        EXPECT_NEAR(s.sol.DRS(1), s.sol.DRH(1) - 1.0 + solid, 1e-12) << method;
    }
}

// A variation step of the pressure (held volume) moves the ideal-gas standard values by ln(p/p_old)
// and leaves the run file's D(R)G0 at the old pressure: the reaction Gibbs terms reported at the
// solution are still those of the equilibrium reached, by either method.
TEST(ClosedForms, ReactionGibbsTermsAfterAPressureStepOfTheVariation) {
    const double T = 330.0, P1 = 101.325, P2 = 500.0;
    for (int method : {1, 2}) {
        Case c = dimerisation(T, P1, method);
        GLGEWBER_STATE& s = c.state;
        s.inp.P = s.inp.P_ANF = P2;
        for (int i = 1; i <= 2; ++i) {
            s.inp.G0_iG(i) += std::log(P2 / P1);
            s.inp.G0(i) = s.inp.G0_iG(i);
        }
        ASSERT_EQ(solveLikeMain(s), 0) << method;
        EXPECT_NEAR(s.sol.XI(1), dimerisation(T, P2, method).xi[0], 1e-4) << method;
        // Mass-action residual at P2 from the amounts: dG/RT - ln(p2/p0) + ln zN2O4 - 2 ln zNO2.
        const double n = s.sol.RN.asDouble(1) + s.sol.RN.asDouble(2);
        const double law = reducedDG(-57.12, -175.79, T) - std::log(P2 / kP0) + std::log(s.sol.RN.asDouble(2) / n) -
                           2.0 * std::log(s.sol.RN.asDouble(1) / n);
        EXPECT_NEAR(s.sol.DRG(1), law, 1e-12) << method;
        EXPECT_LT(std::fabs(s.sol.DRG_TP(1)), kNaphtaliResidual) << method;
    }
}

} // namespace
} // namespace vestral::eqsolv
