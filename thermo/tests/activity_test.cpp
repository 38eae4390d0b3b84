/*
 * Checks the activity-coefficient routines against binary Wilson and NRTL formulas computed here,
 * and against central differences. AKTPAR fills an AKT_PAR area from pair parameters at one
 * temperature. AKTKI and DAKTKSI then read that area for the same model code and component count,
 * so each test calls AKTPAR first. ZWABL_AKT takes the raw parameters and fills the area itself.
 * The status irc is passed by reference through every call. On failure, coefficients come back as
 * 1 and derivatives as 0, and the tests check both the status and those fallback values.
 */
#include "thermo/activity.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

namespace {

using vestral::thermo::AKT_PAR;
using vestral::thermo::CompArray;
using vestral::thermo::CompMatrix;
using vestral::thermo::UNIF_PAR;
using vestral::thermo::WW_PARAM;

// One rule object is shared by every AKTPAR and ZWABL_AKT call in this file.
const vestral::thermo::MiRegel kRule{0, 0, 0, 0};
// Built once on first use and passed wherever a UNIFAC table is required; none of the calls that
// take it use model code 5 or 6.
const UNIF_PAR& noUnifac() {
    static const UNIF_PAR u;
    return u;
}

// Copies the listed values into the leading entries of a zero-initialised array, so vec({0.3,
// 0.7}) is a two-component composition with every later entry 0.
CompArray vec(std::initializer_list<double> v) {
    CompArray a{};
    std::size_t i = 0;
    for (double d : v) a[i++] = d;
    return a;
}

// Binary pair parameters p1..p11 of the pair (1, 2).
struct Pair {
    // Index 0 is unused so that p[n] is parameter number n for n = 1..11.
    double p[12] = {};
};

// Only the pair (1, 2) is written, and the molar volumes default to 74 and 18, which wilsonClosed
// also assumes.
WW_PARAM binary(const Pair& pr, int unit, double v1 = 74.0, double v2 = 18.0) {
    WW_PARAM ww;
    ww.I_WW_EINH = unit;
    ww.PAR_R[0] = v1;
    ww.PAR_R[1] = v2;
    for (int n = 1; n <= 11; ++n) vestral::thermo::pairValue(ww, n, 1, 2) = pr.p[n];
    return ww;
}

// Quadratic in the Celsius temperature; for a = 1500, b = 2, c = 0.004 at T = 300, d = 26.85 and
// the result is 1500 + 53.7 + 2.88369 = 1556.58369.
double poly(double a, double b, double c, double T) {
    const double d = T - 273.15;
    return a + b * d + c * d * d;
}

// Energy divisor of each unit code: J/mol R = 8.31451, cal/mol R = 1.98584, K R = 1.
double divisor(int unit, double T) {
    switch (unit) {
    case 1: return 1.98584 * T;
    case 2: return 1.0;
    case 3: return T;
    default: return 8.31451 * T;
    }
}

// Closed binary forms: Wilson, Proc. Am. Chem. Soc. 86 (1964) 127 with the two-suffix Porter
// term A x_j^2; NRTL, Renon and Prausnitz, AIChE J. 14 (1968) 135.
std::array<double, 2> wilsonClosed(const Pair& pr, int unit, double T, double x1, double v1 = 74.0, double v2 = 18.0) {
    double L12, L21;
    if (unit == 2) {
        L12 = pr.p[1];
        L21 = pr.p[4];
    } else {
        // Lambda12 = (v2/v1) exp(-a12(T)/divisor), with v2/v1 = 18/74 for the default volumes;
        // code 2 skips this and takes p1 and p4 as the Lambdas directly.
        L12 = v2 / v1 * std::exp(-poly(pr.p[1], pr.p[2], pr.p[3], T) / divisor(unit, T));
        L21 = v1 / v2 * std::exp(-poly(pr.p[4], pr.p[5], pr.p[6], T) / divisor(unit, T));
    }
    // The Porter coefficient is dimensionless: p7..p9 in Celsius, plus p10/T, plus p11 ln T, and
    // it is never divided by the energy divisor.
    const double A = poly(pr.p[7], pr.p[8], pr.p[9], T) + pr.p[10] / T + pr.p[11] * std::log(T);
    const double x2 = 1.0 - x1;
    // This shared bracket enters ln gamma1 with +x2 and ln gamma2 with -x1.
    const double t = L12 / (x1 + L12 * x2) - L21 / (x2 + L21 * x1);
    return {std::exp(-std::log(x1 + L12 * x2) + x2 * t + A * x2 * x2),
            std::exp(-std::log(x2 + L21 * x1) - x1 * t + A * x1 * x1)};
}

std::array<double, 2> nrtlClosed(const Pair& pr, int unit, double T, double x1) {
    // The taus come from p1..p3 and p4..p6 over the divisor, while alpha from p7..p9 is taken as
    // it stands.
    const double t12 = poly(pr.p[1], pr.p[2], pr.p[3], T) / divisor(unit, T);
    const double t21 = poly(pr.p[4], pr.p[5], pr.p[6], T) / divisor(unit, T);
    const double a = poly(pr.p[7], pr.p[8], pr.p[9], T);
    const double G12 = std::exp(-a * t12), G21 = std::exp(-a * t21);
    const double x2 = 1.0 - x1;
    const double d1 = x1 + x2 * G21, d2 = x2 + x1 * G12;
    return {std::exp(x2 * x2 * (t21 * G21 * G21 / (d1 * d1) + t12 * G12 / (d2 * d2))),
            std::exp(x1 * x1 * (t12 * G12 * G12 / (d2 * d2) + t21 * G21 / (d1 * d1)))};
}

// Parameter sets per unit code of a similar strength (ethanol/water-like pair).
Pair wilsonSet(int unit) {
    // The factor turns the J/mol energies into cal/mol (divide by 4.184) or K (divide by 8.31451).
    // Since 8.31451/1.98584 ≈ 4.1869 rather than 4.184, the cal set is only close to the J/mol
    // one, so each check compares against the reference with the same unit code.
    Pair p;
    const double f = unit == 1 ? 1.0 / 4.184 : (unit == 3 ? 1.0 / 8.31451 : 1.0);
    // For code 2 the Lambdas are given directly; the Porter constants p7..p11 are the same for
    // every code.
    if (unit == 2) {
        p.p[1] = 0.17;
        p.p[4] = 0.86;
    } else {
        p.p[1] = 1500.0 * f;
        p.p[2] = 2.0 * f;
        p.p[3] = 0.004 * f;
        p.p[4] = 3900.0 * f;
        p.p[5] = -5.0 * f;
        p.p[6] = 0.01 * f;
    }
    p.p[7] = 0.12;
    p.p[8] = 1e-3;
    p.p[9] = 2e-6;
    p.p[10] = 15.0;
    p.p[11] = 0.02;
    return p;
}

Pair nrtlSet(int unit) {
    Pair p;
    // Code 2 divides by 2700, close to 8.31451 T at the test temperatures near 325 K, so tau stays
    // of similar size.
    const double f = unit == 1 ? 1.0 / 4.184 : (unit == 3 ? 1.0 / 8.31451 : (unit == 2 ? 1.0 / 2700.0 : 1.0));
    p.p[1] = -300.0 * f;
    p.p[2] = 3.0 * f;
    p.p[3] = 0.002 * f;
    p.p[4] = 5200.0 * f;
    p.p[5] = -9.0 * f;
    p.p[6] = 0.01 * f;
    p.p[7] = 0.30;
    p.p[8] = 5e-4;
    p.p[9] = 1e-6;
    return p;
}

// At T = 273.15 the Celsius difference is 0, so only the constant terms p1, p4 and p7 act; the
// other temperatures bring in the slopes and curvatures.
TEST(ActivityModels, BinaryClosedFormsForEveryUnitCode) {
    // Code 7 is not defined and counts as J/mol.
    for (int unit : {0, 1, 2, 3, 7})
        for (double T : {273.15, 298.15, 351.7})
            for (double x1 : {0.05, 0.4, 0.93}) {
                // The undefined code 7 is given to AKTPAR as it is, but the parameters and
                // reference are built for code 0, so agreement shows it is read as J/mol.
                const int closedUnit = unit == 7 ? 0 : unit;
                {
                    const Pair pr = wilsonSet(closedUnit);
                    const WW_PARAM ww = binary(pr, unit);
                    AKT_PAR akt;
                    int irc = 0;
                    vestral::thermo::AKTPAR(1, 0, kRule, 2, T, irc, ww, akt);
                    ASSERT_EQ(irc, 0);
                    CompArray g{};
                    vestral::thermo::AKTKI(1, 2, T, vec({x1, 1.0 - x1}), g, irc, akt, noUnifac());
                    ASSERT_EQ(irc, 0);
                    const auto ref = wilsonClosed(pr, closedUnit, T, x1);
                    // The check is on the ratio, a relative tolerance of 1e-12, so large and small
                    // coefficients are held to the same precision.
                    EXPECT_NEAR(g[0] / ref[0], 1.0, 1e-12) << "Wilson unit " << unit << " T " << T << " x1 " << x1;
                    EXPECT_NEAR(g[1] / ref[1], 1.0, 1e-12) << "Wilson unit " << unit << " T " << T << " x1 " << x1;
                }
                {
                    const Pair pr = nrtlSet(closedUnit);
                    const WW_PARAM ww = binary(pr, unit);
                    AKT_PAR akt;
                    int irc = 0;
                    vestral::thermo::AKTPAR(2, 0, kRule, 2, T, irc, ww, akt);
                    CompArray g{};
                    vestral::thermo::AKTKI(2, 2, T, vec({x1, 1.0 - x1}), g, irc, akt, noUnifac());
                    ASSERT_EQ(irc, 0);
                    const auto ref = nrtlClosed(pr, closedUnit, T, x1);
                    EXPECT_NEAR(g[0] / ref[0], 1.0, 1e-12) << "NRTL unit " << unit << " T " << T << " x1 " << x1;
                    EXPECT_NEAR(g[1] / ref[1], 1.0, 1e-12) << "NRTL unit " << unit << " T " << T << " x1 " << x1;
                    // Code 10 adds the quadratic term sum x_j x_k tau_kj: x_j^2 (tau12 + tau21) in ln gamma_i.
                    vestral::thermo::AKTPAR(10, 0, kRule, 2, T, irc, ww, akt);
                    // The area is refilled for code 10 from the same parameters, and ref still
                    // holds the plain NRTL values for comparison.
                    vestral::thermo::AKTKI(10, 2, T, vec({x1, 1.0 - x1}), g, irc, akt, noUnifac());
                    ASSERT_EQ(irc, 0);
                    // The extra term in ln gamma1 is x2^2 (tau12 + tau21), and in ln gamma2 it is
                    // x1^2 times the same sum.
                    const double t = (poly(pr.p[1], pr.p[2], pr.p[3], T) + poly(pr.p[4], pr.p[5], pr.p[6], T)) /
                                     divisor(closedUnit, T);
                    EXPECT_NEAR(g[0] / (ref[0] * std::exp((1 - x1) * (1 - x1) * t)), 1.0, 1e-12) << "IGL 10 unit " << unit;
                    EXPECT_NEAR(g[1] / (ref[1] * std::exp(x1 * x1 * t)), 1.0, 1e-12) << "IGL 10 unit " << unit;
                }
            }
}

// At T = 300 the parameters in K give tau12 = 600/300 = 2 and tau21 = -150/300 = -0.5, with G12 =
// exp(-0.3 * 2). Read as J/mol, tau12 would instead be 600/2494.353 ≈ 0.2405.
TEST(ActivityModels, KelvinParametersAreNotTakenAsJoulePerMole) {
    // tau = a / T for parameters in K, not a / (8.31451 T).
    Pair pr;
    pr.p[1] = 600.0;
    pr.p[4] = -150.0;
    pr.p[7] = 0.3;
    AKT_PAR akt;
    int irc = 0;
    vestral::thermo::AKTPAR(2, 0, kRule, 2, 300.0, irc, binary(pr, 3), akt);
    EXPECT_DOUBLE_EQ(akt.TAU(1, 2), 2.0);
    EXPECT_DOUBLE_EQ(akt.TAU(2, 1), -0.5);
    EXPECT_DOUBLE_EQ(akt.G(1, 2), std::exp(-0.6));
    // The same area is overwritten by the second AKTPAR call.
    vestral::thermo::AKTPAR(2, 0, kRule, 2, 300.0, irc, binary(pr, 0), akt);
    EXPECT_DOUBLE_EQ(akt.TAU(1, 2), 600.0 / (8.31451 * 300.0));
}

TEST(ActivityModels, ParameterEdgeCases) {
    AKT_PAR akt;
    int irc = 0;
    // One component: Lambda(1,1) = 1, G(1,1) = 1.
    WW_PARAM one;
    one.PAR_R[0] = 50.0;
    // With a single component, Wilson stores its Lambda in TAU, and the only entry must be 1.
    vestral::thermo::AKTPAR(1, 0, kRule, 1, 300.0, irc, one, akt);
    EXPECT_EQ(akt.TAU(1, 1), 1.0);
    vestral::thermo::AKTPAR(2, 0, kRule, 1, 300.0, irc, one, akt);
    EXPECT_EQ(akt.G(1, 1), 1.0);
    EXPECT_EQ(irc, 0);
    // All p = 0 with equal volumes: the ideal solution.
    const WW_PARAM zero = binary(Pair{}, 0, 40.0, 40.0);
    vestral::thermo::AKTPAR(1, 0, kRule, 2, 320.0, irc, zero, akt);
    CompArray g{};
    vestral::thermo::AKTKI(1, 2, 320.0, vec({0.3, 0.7}), g, irc, akt, noUnifac());
    EXPECT_DOUBLE_EQ(g[0], 1.0);
    EXPECT_DOUBLE_EQ(g[1], 1.0);
    vestral::thermo::AKTPAR(10, 0, kRule, 2, 320.0, irc, zero, akt);
    vestral::thermo::AKTKI(10, 2, 320.0, vec({0.3, 0.7}), g, irc, akt, noUnifac());
    EXPECT_DOUBLE_EQ(g[0], 1.0);
    EXPECT_EQ(irc, 0);
    // UNIFAC codes and 9 leave the cleared arrays.
    for (int igl : {5, 6, 9}) {
        // The area is first filled with NRTL values, so the zeros after codes 5, 6 and 9 show
        // those codes clear it rather than leave it untouched.
        vestral::thermo::AKTPAR(2, 0, kRule, 2, 320.0, irc, binary(nrtlSet(0), 0), akt);
        vestral::thermo::AKTPAR(igl, 0, kRule, 2, 320.0, irc, binary(nrtlSet(0), 0), akt);
        EXPECT_EQ(akt.G(1, 1), 0.0);
        EXPECT_EQ(akt.TAU(1, 2), 0.0);
        EXPECT_EQ(irc, 0);
    }
}

TEST(ActivityModels, WilsonVolumes) {
    const Pair pr = wilsonSet(0);
    AKT_PAR akt;
    // One PAR_R missing: all volumes come from Q_UNIQU.
    WW_PARAM ww = binary(pr, 0, 0.0, 18.0);
    ww.Q_UNIQU[0] = 30.0;
    ww.Q_UNIQU[1] = 60.0;
    int irc = 0;
    vestral::thermo::AKTPAR(1, 0, kRule, 2, 300.0, irc, ww, akt);
    EXPECT_EQ(irc, 0);
    // TAU(1,2) holds Lambda12: 2 exp(-1556.58369/2494.353) ≈ 2 × 0.53578 ≈ 1.0716.
    EXPECT_NEAR(akt.TAU(1, 2), 2.0 * std::exp(-poly(1500, 2, 0.004, 300.0) / (8.31451 * 300.0)), 1e-15);
    // No usable set: status 1.
    ww.Q_UNIQU[1] = 0.0;
    // With both PAR_R[0] and Q_UNIQU[1] zero, neither volume set is complete; AKTPAR then reports
    // status 1, the Wilson model code.
    EXPECT_FALSE(vestral::thermo::wilsonVolumesUsable(2, ww));
    vestral::thermo::AKTPAR(1, 0, kRule, 2, 300.0, irc, ww, akt);
    EXPECT_EQ(irc, 1);
}

// Bad input gives a status and gamma = 1, never a value that is not a number.
TEST(ActivityModels, BadInputGivesStatusAndOnes) {
    struct Case {
        const char* name;
        int igl;
        Pair pr;
        int unit;
        CompArray x;
        int expected;
    };
    // A = 250 with p8..p11 cleared gives A x2^2 = 62.5 at x2 = 0.5, which exceeds the limit of 50
    // on ln gamma.
    Pair strong = wilsonSet(0); // Porter term A x2^2 = 62.5
    strong.p[7] = 250.0;
    for (int n = 8; n <= 11; ++n) strong.p[n] = 0.0;
    Pair strongNrtl;
    // With alpha = 0, G = 1, and tau = 4e5/2494.353 ≈ 160.4, so ln gamma1 = 0.25 (160.4 + 160.4) ≈
    // 80.2.
    strongNrtl.p[1] = 4.0e5; // tau about 160, ln gamma about 80
    strongNrtl.p[4] = 4.0e5;
    strongNrtl.p[7] = 0.0;
    Pair negLambda;
    // Under unit code 2 these values are the Lambdas themselves, so Lambda12 is negative.
    negLambda.p[1] = -0.5;
    negLambda.p[4] = 0.7;
    // In every case the expected status equals the model code. The last case has x1 = 0 with
    // Lambda12 = 0, so x1 + Lambda12 x2 = 0 and its logarithm is undefined.
    const std::vector<Case> cases = {
        {"Wilson empty phase", 1, wilsonSet(0), 0, vec({0.0, 0.0}), 1},
        {"NRTL empty phase", 2, nrtlSet(0), 0, vec({0.0, 0.0}), 2},
        {"NRTL quadratic empty phase", 10, nrtlSet(0), 0, vec({0.0, 0.0}), 10},
        {"Wilson ln gamma above 50", 1, strong, 0, vec({0.5, 0.5}), 1},
        {"NRTL ln gamma above 50", 2, strongNrtl, 0, vec({0.5, 0.5}), 2},
        {"NRTL quadratic above 50", 10, strongNrtl, 0, vec({0.5, 0.5}), 10},
        {"Wilson negative Lambda", 1, negLambda, 2, vec({0.1, 0.9}), 1},
        {"Wilson zero Lambda, component absent", 1, Pair{}, 2, vec({0.0, 1.0}), 1},
    };
    for (const Case& c : cases) {
        AKT_PAR akt;
        int irc = 0;
        vestral::thermo::AKTPAR(c.igl, 0, kRule, 2, 300.0, irc, binary(c.pr, c.unit), akt);
        // The coefficients start at 5, so reading 1 shows they were overwritten.
        CompArray g = vec({5.0, 5.0});
        vestral::thermo::AKTKI(c.igl, 2, 300.0, c.x, g, irc, akt, noUnifac());
        EXPECT_EQ(irc, c.expected) << c.name;
        EXPECT_EQ(g[0], 1.0) << c.name;
        EXPECT_EQ(g[1], 1.0) << c.name;
    }
    // A status already set on entry: all coefficients 1.
    AKT_PAR akt;
    int irc = 0;
    vestral::thermo::AKTPAR(2, 0, kRule, 2, 300.0, irc, binary(nrtlSet(0), 0), akt);
    // A status set before the call is kept, and the call returns coefficients of 1 without
    // evaluating the model.
    irc = 3;
    CompArray g{};
    vestral::thermo::AKTKI(2, 2, 300.0, vec({0.3, 0.7}), g, irc, akt, noUnifac());
    EXPECT_EQ(irc, 3);
    EXPECT_EQ(g[0], 1.0);
    // Ideal and code 9.
    for (int igl : {0, 9}) {
        irc = 0;
        vestral::thermo::AKTKI(igl, 2, 300.0, vec({0.3, 0.7}), g, irc, akt, noUnifac());
        EXPECT_EQ(g[0], 1.0);
        EXPECT_EQ(irc, 0);
    }
    // Pure liquid under Wilson without Porter constants: ln gamma = 0.
    Pair noPorter = wilsonSet(0);
    // For pure component 1, ln gamma1 = -ln(1 + Lambda12 · 0) + 0 · t = 0, whatever Lambda12 is.
    for (int n = 7; n <= 11; ++n) noPorter.p[n] = 0.0;
    vestral::thermo::AKTPAR(1, 0, kRule, 2, 300.0, irc, binary(noPorter, 0), akt);
    vestral::thermo::AKTKI(1, 2, 300.0, vec({1.0, 0.0}), g, irc, akt, noUnifac());
    EXPECT_NEAR(g[0], 1.0, 1e-15);
}

// Three components in two reactions, amounts n = n0 + nu xi.
struct Ternary {
    // Only pairs with i < j are written: six Wilson parameters each, plus an alpha as parameter 7
    // for NRTL.
    WW_PARAM ww;
    CompMatrix RNY{};
    CompArray n0 = vec({1.2, 0.7, 2.1});
    Ternary(int igl) {
        ww.PAR_R = vec({58.0, 18.0, 40.0});
        const double pw[3][6] = {{1200, 3, 0, 3800, -4, 0}, {-200, 1, 0, 900, 2, 0}, {2500, 0, 0, 600, 0, 0}};
        const double pn[3][7] = {{-400, 2, 0, 4800, -6, 0, 0.3}, {300, 0, 0, 1100, 1, 0, 0.47}, {1900, 0, 0, -250, 0, 0, 0.2}};
        const int pairs[3][2] = {{1, 2}, {1, 3}, {2, 3}};
        for (int k = 0; k < 3; ++k) {
            const int i = pairs[k][0], j = pairs[k][1];
            for (int n = 1; n <= 6; ++n)
                vestral::thermo::pairValue(ww, n, i, j) = igl == 1 ? pw[k][n - 1] : pn[k][n - 1];
            if (igl != 1) vestral::thermo::pairValue(ww, 7, i, j) = pn[k][6];
        }
        // RNY(i, r) is the stoichiometric coefficient of component i in reaction r.
        RNY(1, 1) = -1.0;
        RNY(2, 1) = 1.0;
        RNY(3, 1) = 1.0; // A -> B + C
        RNY(1, 2) = 1.0;
        RNY(2, 2) = -2.0; // 2 B -> A
    }
    // At xi1 = 0.3 and xi2 = 0.1: n = (1.2 - 0.3 + 0.1, 0.7 + 0.3 - 0.2, 2.1 + 0.3) = (1.0, 0.8,
    // 2.4), NT = 4.2, and x ≈ (0.2381, 0.1905, 0.5714).
    void state(double xi1, double xi2, CompArray& x, double& NT) const {
        NT = 0.0;
        CompArray n{};
        for (std::size_t i = 0; i < 3; ++i) {
            n[i] = n0[i] + RNY(i + 1, 1) * xi1 + RNY(i + 1, 2) * xi2;
            NT += n[i];
        }
        for (std::size_t i = 0; i < 3; ++i) x[i] = n[i] / NT;
    }
};

TEST(ActivityModels, ExtentDerivativesAgreeWithCentralDifferences) {
    for (int igl : {1, 2}) {
        const Ternary s(igl);
        AKT_PAR akt;
        int irc = 0;
        const double T = 330.0;
        vestral::thermo::AKTPAR(igl, 0, kRule, 3, T, irc, s.ww, akt);
        ASSERT_EQ(irc, 0);
        // The area stays at the fixed T, so only the composition changes with the extents.
        auto lnGamma = [&](double xi1, double xi2) {
            CompArray x{}, g{};
            double NT = 0;
            s.state(xi1, xi2, x, NT);
            int st = 0;
            vestral::thermo::AKTKI(igl, 3, T, x, g, st, akt, noUnifac());
            EXPECT_EQ(st, 0);
            for (double& v : g) v = std::log(v);
            return g;
        };
        const double xi1 = 0.3, xi2 = 0.1, h = 1e-5;
        CompArray x{};
        double NT = 0;
        s.state(xi1, xi2, x, NT);
        CompMatrix dlg{};
        // dlg(i, j) is d ln gamma_i / d xi_j at the current state, which depends on RNY and on the
        // total amount NT.
        vestral::thermo::DAKTKSI(igl, 3, 2, s.RNY, T, x, NT, dlg, irc, akt);
        ASSERT_EQ(irc, 0);
        for (int j = 0; j < 2; ++j) {
            const CompArray up = lnGamma(xi1 + (j == 0 ? h : 0), xi2 + (j == 1 ? h : 0));
            const CompArray dn = lnGamma(xi1 - (j == 0 ? h : 0), xi2 - (j == 1 ? h : 0));
            for (std::size_t i = 0; i < 3; ++i) {
                const double fd = (up[i] - dn[i]) / (2 * h);
                // The tolerance is relative (1e-6) plus a small absolute floor for derivatives
                // near zero.
                EXPECT_NEAR(dlg(i + 1, j + 1), fd, 1e-6 * std::fabs(fd) + 1e-10)
                    << "IGL " << igl << " component " << i + 1 << " reaction " << j + 1;
            }
        }
    }
}

TEST(ActivityModels, ExtentDerivativeFailuresAndOtherModels) {
    const Ternary s(2);
    AKT_PAR akt;
    int irc = 0;
    vestral::thermo::AKTPAR(2, 0, kRule, 3, 330.0, irc, s.ww, akt);
    CompMatrix dlg{};
    dlg(1, 1) = 9.0;
    // An empty phase gives status 2, the NRTL code, and overwrites the preset 9 with 0.
    vestral::thermo::DAKTKSI(2, 3, 2, s.RNY, 330.0, vec({0.0, 0.0, 0.0}), 1.0, dlg, irc, akt);
    EXPECT_EQ(irc, 2);
    EXPECT_EQ(dlg(1, 1), 0.0);
    // NT = 0 under Wilson gives status 1.
    vestral::thermo::DAKTKSI(1, 3, 2, s.RNY, 330.0, vec({0.2, 0.3, 0.5}), 0.0, dlg, irc, akt);
    EXPECT_EQ(irc, 1);
    // irc enters the first pass as 1 and must come back 0; the preset 4 must be cleared, because
    // these codes have zero extent derivatives.
    for (int igl : {0, 5, 6, 9}) {
        dlg(2, 2) = 4.0;
        vestral::thermo::DAKTKSI(igl, 3, 2, s.RNY, 330.0, vec({0.2, 0.3, 0.5}), 2.0, dlg, irc, akt);
        EXPECT_EQ(irc, 0);
        EXPECT_EQ(dlg(2, 2), 0.0);
    }
}

// Richardson-extrapolated central difference of a scalar function.
double derivative(const std::function<double(double)>& f, double T, double h) {
    const double d1 = (f(T + h) - f(T - h)) / (2 * h);
    const double d2 = (f(T + h / 2) - f(T - h / 2)) / h;
    return (4 * d2 - d1) / 3;
}

TEST(ActivityModels, TemperatureDerivativesAgreeWithCentralDifferences) {
    const double T = 325.0, x1 = 0.35;
    for (int igl : {1, 2, 10}) {
        const Pair pr = igl == 1 ? wilsonSet(0) : nrtlSet(0);
        const WW_PARAM ww = binary(pr, 0);
        AKT_PAR akt;
        CompArray d1{}, d2{};
        int irc = 0;
        // d1 and d2 receive the first and second temperature derivatives of ln gamma, and akt is
        // filled by the call.
        vestral::thermo::ZWABL_AKT(igl, 0, kRule, 0, 2, T, vec({x1, 1 - x1}), d1, d2, irc, ww, akt, noUnifac());
        EXPECT_EQ(irc, 0);
        // The area holds the values of T again.
        AKT_PAR atT;
        vestral::thermo::AKTPAR(igl, 0, kRule, 2, T, irc, ww, atT);
        // After the call, the area must match one prepared at T, so later AKTKI calls with it stay
        // at T.
        EXPECT_EQ(akt.TAU, atT.TAU);
        auto lnG = [&](std::size_t i) {
            // i is captured by value because each returned function outlives the loop variable's
            // current value.
            return std::function<double(double)>([&, i](double t) {
                if (igl == 1) return std::log(wilsonClosed(pr, 0, t, x1)[i]);
                if (igl == 2) return std::log(nrtlClosed(pr, 0, t, x1)[i]);
                // Quadratic NRTL term: sum_j,k x_j x_k tau_kj differentiated by n_i.
                CompArray g{};
                AKT_PAR a;
                int st = 0;
                vestral::thermo::AKTPAR(10, 0, kRule, 2, t, st, ww, a);
                vestral::thermo::AKTKI(10, 2, t, vec({x1, 1 - x1}), g, st, a, noUnifac());
                return std::log(g[i]);
            });
        };
        for (std::size_t i = 0; i < 2; ++i) {
            const double ref = derivative(lnG(i), T, 0.05);
            EXPECT_NEAR(d1[i], ref, 1e-6 * std::fabs(ref)) << "IGL " << igl << " component " << i + 1;
            const auto slope = [&](double t) { return derivative(lnG(i), t, 0.05); };
            // The second derivative differentiates the first one with an outer step of 0.5 and an
            // inner step of 0.05, hence the looser 1e-3 tolerance.
            const double ref2 = derivative(slope, T, 0.5);
            EXPECT_NEAR(d2[i], ref2, 1e-3 * std::fabs(ref2) + 1e-9) << "IGL " << igl << " component " << i + 1;
        }
    }
    // Ideal, code 9: zero; a failing model: status and zeros.
    for (int igl : {0, 9}) {
        AKT_PAR akt;
        // The preset 3s must come back as 0 for the ideal code and code 9.
        CompArray d1 = vec({3, 3}), d2 = vec({3, 3});
        int irc = 0;
        vestral::thermo::ZWABL_AKT(igl, 0, kRule, 0, 2, T, vec({x1, 1 - x1}), d1, d2, irc, WW_PARAM{}, akt, noUnifac());
        EXPECT_EQ(d1[0], 0.0);
        EXPECT_EQ(d2[1], 0.0);
        EXPECT_EQ(irc, 0);
    }
    AKT_PAR akt;
    CompArray d1 = vec({3, 3}), d2{};
    int irc = 0;
    // An empty phase under Wilson gives status 1 and zero derivatives.
    vestral::thermo::ZWABL_AKT(1, 0, kRule, 0, 2, T, vec({0.0, 0.0}), d1, d2, irc, binary(wilsonSet(0), 0), akt, noUnifac());
    EXPECT_EQ(irc, 1);
    EXPECT_EQ(d1[0], 0.0);
}

} // namespace
