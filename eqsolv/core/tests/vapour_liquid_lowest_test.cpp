// A vapour-liquid run with a reaction whose phase test chooses the liquid alone while a two-phase
// state of the vapour + one-liquid model lies lower: two isomers A = B beside C in an NRTL liquid
// (every pair given) over an ideal vapour, Raoult's law at 330 K, dimensionless parameters (tau,
// g/RT, ln(p0 / p)) of a run whose liquid-only state lay 0.0407 RT kmol above the lowest state.
// The lowest state is the test support's own (vapour_liquid_minimum.hpp: the vapour alone, the
// liquid alone, Newton's method on the gradient from the lowest points of a grid).

#include "fixtures.hpp"
#include "liquid_minima.hpp"
#include "nrtl_formula.hpp"
#include "vapour_liquid_minimum.hpp"

#include <common/constants.hpp>
#include <common/thresholds.hpp>

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <vector>

namespace vestral::eqsolv {
namespace {

using testing::IsomersBesideAVolatile;
using testing::NrtlFormula;

using testing::liquidOnlyAboveATwoPhaseState;
constexpr double kShareA = testing::kLiquidOnlyRunShareA;

// The liquid amounts of A, B and C in the state written, of K components: all of them where the
// vapour fraction eta is 0, else the share 1 - eta of the fluid at the liquid's mole fractions.
std::array<long double, 3> liquidWritten(const GLGEWBER_STATE& s, int K, double eta) {
    double nF = 0.0;
    for (int i = 1; i <= K; ++i) nF += s.sol.RN.evaluated(i);
    std::array<long double, 3> liquid{};
    for (int i = 1; i <= 3; ++i)
        liquid[std::size_t(i - 1)] = eta == 0.0 ? s.sol.RN.evaluated(i) : (1.0 - eta) * nF * s.sol.X_L(i);
    return liquid;
}

// The run ends at the lowest state; with the evaluations cut short where the two-phase pass from
// that state would begin, the liquid-only state is no result: no equilibrium found, with G lower
// elsewhere.
TEST(VapourLiquidLowest, LiquidOnlyStateAboveALowerStateIsNoResult) {
    const IsomersBesideAVolatile m = liquidOnlyAboveATwoPhaseState();
    const IsomersBesideAVolatile::Lowest lowest = m.lowest();
    const IsomersBesideAVolatile::Amounts n = m.totals(lowest.liquid);
    ASSERT_TRUE(m.inside(lowest.liquid));
    GLGEWBER_STATE s = m.run(kShareA, 1);
    ASSERT_EQ(testing::solveNrtl(s), 0);
    // The phase test chose the liquid alone: the liquid pass's mixture does not boil at p.
    ASSERT_GT(m.P, s.sol.PLV_TST);
    EXPECT_NEAR(s.sol.RN.asDouble(1), double(n[0]), 1e-6);
    EXPECT_NEAR(s.sol.RN.asDouble(3), m.nC, 1e-12);
    const long used = s.budget.used();
    // The last evaluations are the two-phase pass's from the lower state; a cut before them leaves
    // that state unwritten.
    bool cut = false;
    for (long limit = used - 1; limit > used - 20 && !cut; --limit) {
        GLGEWBER_STATE c = m.run(kShareA, 1);
        c.budget = EvaluationBudget(limit);
        const int status = testing::solveNrtl(c);
        if (status == 0) continue;
        cut = true;
        EXPECT_EQ(status, number(SolveStatus::NotFound)) << limit;
        EXPECT_TRUE(c.sol.LOWER_G_UNREACHED) << limit;
    }
    EXPECT_TRUE(cut);
}

// The same run with a trace D formed from C (C = D, g/RT of D 20.7 in the vapour) whose vapour
// pressure lies 1e292 (below the floor) or 1e279 times above C's: at the extents of the vapour alone
// D is about 1e-9 kmol, in the liquid-only state near 5e-301 or 5e-288 kmol, the first held by its
// logarithm. The search reaches the lower two-phase state from the vapour's extents but its pass
// does not write it. D adds no lower state (G with D at no amount is that of A, B and C) and moves
// G of the liquid-only state by less than 1e-280: a state written lies at the lowest G of A, B
// and C (the test support's); otherwise no equilibrium is found, with G lower elsewhere.
TEST(VapourLiquidLowest, TraceBelowTheFloorLeavesNoLiquidOnlyStateAboveALowerState) {
    const IsomersBesideAVolatile m = liquidOnlyAboveATwoPhaseState();
    const IsomersBesideAVolatile::Lowest lowest = m.lowest();
    ASSERT_TRUE(m.inside(lowest.liquid));
    for (double above : {1e292, 1e279}) {
        const IsomersBesideAVolatile::FromC d{20.7, m.pC * above};
        GLGEWBER_STATE s = m.run(kShareA, 1, &d);
        const int status = testing::solveNrtl(s);
        ASSERT_LT(s.sol.RN.lnAmount(4), std::log(1e-280)) << above;
        if (status == number(SolveStatus::NotFound)) {
            EXPECT_TRUE(s.sol.LOWER_G_UNREACHED) << above;
            continue;
        }
        // The liquid of the state written: all the fluid, or its share of two phases.
        const double eta = status == number(SolveStatus::AboveBubblePressure) ? 0.0 : s.sol.XI(3);
        EXPECT_LE(double(m.G(liquidWritten(s, 4, eta))), double(lowest.G) + 1e-6) << above << ", status " << status;
    }
}

// The same run with the liquid's standard value of B 0.05 above the vapour's by Raoult's law (as
// liquid formation data that disagree with the vapour pressure): the liquid pass's state boils at
// p by its own test, so the liquid alone is no state; the run ends at the lowest state of the
// two-phase model, whose standard values are the vapour's (the test support's, as above).
TEST(VapourLiquidLowest, LiquidThatBoilsByItsOwnTestEndsAtTheLowestTwoPhaseState) {
    const IsomersBesideAVolatile m = liquidOnlyAboveATwoPhaseState();
    const IsomersBesideAVolatile::Amounts n = m.totals(m.lowest().liquid);
    GLGEWBER_STATE s = m.run(kShareA, 1);
    s.inp.G0_L(2) += 0.05;
    ASSERT_EQ(testing::solveNrtl(s), 0);
    EXPECT_LT(m.P, s.sol.PLV_TST);
    EXPECT_NEAR(s.sol.RN.asDouble(1), double(n[0]), 1e-6);
    EXPECT_GT(s.sol.XI(2), 0.0);
    EXPECT_LT(s.sol.XI(2), 1.0);
}

// The same run with B's liquid of its own formation data, its record's gas lying 0.3 RT above the
// vapour over that liquid (as the set-up finds where the two routes to the vapour disagree): the
// gas pass holds the record's gas, every state with liquid the vapour over the liquid. The phase
// test chooses the liquid alone, and the search from it ends at the lowest state of the two-phase
// model with the vapour over the liquid, the test support's: the same as without the record.
TEST(VapourLiquidLowest, RecordsGasOfTheGasPassLeavesTheSearchTheVapourOverTheLiquid) {
    const IsomersBesideAVolatile m = liquidOnlyAboveATwoPhaseState();
    const IsomersBesideAVolatile::Amounts n = m.totals(m.lowest().liquid);
    for (int method : {1, 2}) {
        GLGEWBER_STATE s = m.run(kShareA, method);
        VapourChoice& v = s.pure.vapour;
        v.differs = true;
        v.overLiquid = {s.inp.G0_iG, s.inp.H0_iG, s.pure.G0_RG, s.pure.H0_RG};
        v.record = v.overLiquid;
        v.record.G0_iG(2) += 0.3;
        v.record.G0_RG(2) += 0.3;
        ASSERT_EQ(testing::solveNrtl(s), 0) << method;
        EXPECT_GT(m.P, s.sol.PLV_TST) << method;
        EXPECT_NEAR(s.sol.RN.asDouble(1), double(n[0]), 1e-6) << method;
        EXPECT_NEAR(s.sol.RN.asDouble(2), double(n[1]), 1e-6) << method;
        EXPECT_GT(s.sol.XI(2), 0.0) << method;
        EXPECT_FALSE(v.recordHeld) << method;
    }
}

// The same run with a trace D formed from C (C = D, g/RT of D 40 in the vapour) whose vapour
// pressure puts it, in the liquid-only state, between 2e-17 and 1.4e-12 kmol: below the smallest
// amount that counts, but far above the floor. The search takes it at its own amount and ends at
// the lowest G of A, B and C (the test support's; D moves G by less than 1e-10), the trace at its
// law in the vapour: y_D / y_C = e^-40.
TEST(VapourLiquidLowest, TraceBelowTheSmallestAmountThatCountsEndsAtTheLowerState) {
    const IsomersBesideAVolatile m = liquidOnlyAboveATwoPhaseState();
    const IsomersBesideAVolatile::Lowest lowest = m.lowest();
    ASSERT_TRUE(m.inside(lowest.liquid));
    const double gD = 40.0;
    for (double share : {1.0, 1e-3, 1.5e-5}) {
        for (int method : {1, 2}) {
            const IsomersBesideAVolatile::FromC d{gD, m.pC * share};
            GLGEWBER_STATE s = m.run(kShareA, method, &d);
            ASSERT_EQ(testing::solveNrtl(s), 0) << share << ", method " << method;
            ASSERT_LT(s.sol.RN.asDouble(4), kZero) << share;
            const double eta = s.sol.XI(3);
            ASSERT_GT(eta, 0.0) << share;
            EXPECT_NEAR(double(m.G(liquidWritten(s, 4, eta))), double(lowest.G), 1e-6) << share << ", method " << method;
            EXPECT_NEAR(std::log(s.sol.X_MF1(4) / s.sol.X_MF1(3)), -gD, 1e-6) << share << ", method " << method;
        }
    }
}

// The same run with a trace D formed from C (C = D, g/RT of D 10 in the vapour) whose vapour
// pressure lies 1e21 or 1e25 times above C's: at the lower two-phase state D is about 2e-5 kmol,
// nearly all of it in the vapour; in the liquid-only state near 2e-25 or 2e-29 kmol. A state
// written with two phases meets the laws of its split, by the NRTL written out: both phases at
// the vapour fraction eta add up to the totals (of D too), and A, B and C meet their phase laws,
// ln(x_i gamma_i p0_i / (y_i p)) = 0 (D's share of the liquid, below 1e-25, left out of the
// liquid's mole fractions). Otherwise no equilibrium is found, with G lower elsewhere.
TEST(VapourLiquidLowest, TraceFarMoreVolatileThanItsSourceLeavesNoSplitOffItsLaws) {
    const IsomersBesideAVolatile m = liquidOnlyAboveATwoPhaseState();
    const double p0[3] = {m.pA, m.pB, m.pC};
    for (double above : {1e21, 1e25}) {
        for (int method : {1, 2}) {
            const IsomersBesideAVolatile::FromC d{10.0, m.pC * above};
            GLGEWBER_STATE s = m.run(kShareA, method, &d);
            const int status = testing::solveNrtl(s);
            if (status == number(SolveStatus::NotFound)) {
                EXPECT_TRUE(s.sol.LOWER_G_UNREACHED) << above << ", method " << method;
                continue;
            }
            const double eta = s.sol.XI(3);
            if (status != 0 || !(eta > 0.0 && eta < 1.0)) continue;
            double nF = 0.0;
            for (int i = 1; i <= 4; ++i) nF += s.sol.RN.evaluated(i);
            for (int i = 1; i <= 4; ++i) {
                const double split = (1.0 - eta) * nF * s.sol.X_L(i) + eta * nF * s.sol.X_MF1(i);
                EXPECT_NEAR(split, s.sol.RN.evaluated(i), 1e-9 * nF)
                    << "balance " << i << ", " << above << ", method " << method;
            }
            long double sx = 0.0L, sy = 0.0L;
            for (int i = 1; i <= 3; ++i) sx += s.sol.X_L(i);
            for (int i = 1; i <= 4; ++i) sy += s.sol.X_MF1(i);
            const std::vector<long double> x{s.sol.X_L(1) / sx, s.sol.X_L(2) / sx, s.sol.X_L(3) / sx};
            const std::vector<long double> lnGamma = m.f.lnGamma(x);
            for (std::size_t i = 0; i < 3; ++i) {
                const long double y = s.sol.X_MF1(int(i) + 1) / sy;
                EXPECT_NEAR(double(std::log(x[i] * p0[i] / (y * m.P)) + lnGamma[i]), 0.0, 1e-6)
                    << "phase law " << i + 1 << ", " << above << ", method " << method;
            }
        }
    }
}

// The mixture of a run without reaction whose feed as one liquid lies above its bubble pressure
// and 0.044 RT kmol above a split with a liquid of another composition (NRTL A, B, C, every pair
// given, 330.246 K, 203.6994 kPa), with a pair D and E beside it (ideal, E = D), D below the
// smallest amount that counts (down to 1e-23 kmol). The run ends at the lowest G of A, B and C
// (FlashOverNrtl, the test support's; the pair moves G by less than 1e-8), D and E at their law in
// the vapour: y_D / y_E = e^-gD.
TEST(VapourLiquidLowest, TracePairBesideALiquidThatSplitsEndsAtTheLowestSplit) {
    const double T = 330.246, RT = kGasConstant * T;
    const testing::FlashOverNrtl m{
        NrtlFormula::ternary({6911.026, 8759.406, 8150.545, 2552.845, 4861.388, 4390.414}, {0.206948, 0.408945, 0.217975},
                             RT),
        {10.14863, 134.1592, 16.6004}, {0.848715, 1.091233, 0.9910611}, 203.6994};
    const testing::FlashOverNrtl::Lowest lowest = m.lowest();
    ASSERT_TRUE(m.inside(lowest.liquid));
    // The feed as one liquid lies above the lowest split.
    ASSERT_GT(double(m.G({m.n[0], m.n[1], m.n[2]}) - lowest.G), 0.04);
    // g/RT of D, vapour pressures of D and E (kPa), E's feed (kmol).
    const testing::FlashOverNrtl::PairOfTraces traces[] = {
        {10.0, 16.6, 16.6, 1e-15}, {5.0, 16.6, 16.6, 1e-13}, {30.0, 16.6, 16.6, 0.0}, {30.0, 1.0, 100.0, 1e-12}};
    for (const testing::FlashOverNrtl::PairOfTraces& t : traces) {
        for (int method : {1, 2}) {
            GLGEWBER_STATE s = m.run(T, method, t);
            ASSERT_EQ(testing::solveNrtl(s), 0) << t.gD << ", " << t.nE << ", method " << method;
            ASSERT_LT(s.sol.RN.asDouble(4), kZero) << t.gD;
            const double eta = s.sol.XI(2);
            ASSERT_GT(eta, 0.0) << t.gD;
            EXPECT_NEAR(double(m.G(liquidWritten(s, 5, eta))), double(lowest.G), 1e-6) << t.gD << ", " << t.nE << ", method " << method;
            EXPECT_NEAR(std::log(s.sol.X_MF1(4) / s.sol.X_MF1(5)), -t.gD, 1e-6) << t.gD << ", method " << method;
        }
    }
}

} // namespace
} // namespace vestral::eqsolv
