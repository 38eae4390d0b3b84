// The law test of a written vapour-liquid split: A = B beside C over an NRTL liquid and an ideal
// vapour (Raoult's law, 330 K), solved to its two-phase state. That state meets every law, which
// the NRTL written out confirms here (each species' phase law, ln(x_i gamma_i p0_i / (y_i p)) = 0,
// and the reaction's in the vapour, ln(y_B / y_A) = -g_B). The same state fails the test with one
// law broken at a time by hand:
//   a phase law: 1e-4 kmol of C moved from the liquid into the vapour (totals and y_B / y_A kept);
//   the balance: the vapour fraction moved by 1e-7 (both phases' mole fractions kept);
//   the reaction law: B's standard value raised by 1e-4 RT (the phase laws unchanged).
// Handed to the end of the run's two-phase pass (whose search finds no phase of the state failing
// its tangent-plane test), the state is the run's result, and each broken one none.
// And the flash of the bubble and dew pressure test, on a ternary NRTL mixture whose split sum
// jumps where its liquid changes over between two compositions (the run file of that case, read
// by the run-file reader): a vapour fraction it gives as the split is one whose phases meet their
// phase laws by the NRTL written out and add up to the feed, never the jump at which the bracket
// of the vapour fraction closes (there the phases, each taken to mole fractions, do not add up).
// Each flash handed to the solver as the split of a run without reactions is taken where it is a
// split and refused at the jump (whose phases the test leaves as they were there).

#include "fixtures.hpp"
#include "liquid_minima.hpp"
#include "nrtl_formula.hpp"
#include "vapour_liquid_minimum.hpp"

#include "solver_parts.hpp"
#include "test_paths.hpp"

#include "eqsolv/core/runfile.hpp"
#include "eqsolv/core/vle.hpp"

#include <common/constants.hpp>
#include <thermo/kij.hpp>

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

namespace vestral::eqsolv {
namespace {

using testing::IsomersBesideAVolatile;
using testing::NrtlFormula;

// The split with the liquid amounts l and the vapour amounts v written into the solution.
void writeSplit(GLGEWBER_STATE& s, const std::array<double, 3>& l, const std::array<double, 3>& v) {
    double L = 0.0, V = 0.0;
    for (std::size_t i = 0; i < 3; ++i) {
        L += l[i];
        V += v[i];
    }
    for (int i = 1; i <= 3; ++i) {
        s.sol.X_L(i) = l[std::size_t(i - 1)] / L;
        s.sol.X_MF1(i) = v[std::size_t(i - 1)] / V;
    }
    s.sol.XI(2) = V / (V + L);
}

TEST(TwoPhaseLaws, WrittenSplitMeetsItsLawsAndEachBrokenLawIsSeen) {
    const IsomersBesideAVolatile m = testing::liquidOnlyAboveATwoPhaseState();
    GLGEWBER_STATE s = m.run(testing::kLiquidOnlyRunShareA, 1);
    ASSERT_EQ(testing::solveNrtl(s), 0);
    const double eta = s.sol.XI(2);
    ASSERT_GT(eta, 0.01);
    ASSERT_LT(eta, 0.99);
    thermo::ModelAreas areas;
    areas.ww = s.ww;
    ThermoModels models(areas, {0, s.inp.Mi_Regel, 2});
    ASSERT_EQ(models.setTemperature(3, s.bank.KOEF, s.inp.T), 0);

    // The state's laws by the NRTL written out.
    double nF = 0.0;
    for (int i = 1; i <= 3; ++i) nF += s.sol.RN.evaluated(i);
    std::array<double, 3> l{}, v{};
    for (std::size_t i = 0; i < 3; ++i) {
        l[i] = (1.0 - eta) * nF * s.sol.X_L(int(i) + 1);
        v[i] = eta * nF * s.sol.X_MF1(int(i) + 1);
    }
    const std::vector<long double> x{s.sol.X_L(1), s.sol.X_L(2), s.sol.X_L(3)};
    const std::vector<long double> g = m.f.lnGamma(x);
    const double p0[3] = {m.pA, m.pB, m.pC};
    for (std::size_t i = 0; i < 3; ++i)
        ASSERT_NEAR(double(std::log(x[i] * p0[i] / (s.sol.X_MF1(int(i) + 1) * m.P)) + g[i]), 0.0, 1e-7) << i;
    ASSERT_NEAR(std::log(s.sol.X_MF1(2) / s.sol.X_MF1(1)), -m.gB, 1e-7);
    EXPECT_TRUE(detail::twoPhaseLawsHold(s, models));
    // The state as the end of the run's two-phase pass: its phases pass their tangent-plane tests,
    // so it is the run's where its split meets its laws, and no result where one is broken.
    const SolverIo io{};
    GLGEWBER_STATE ended = s;
    EXPECT_EQ(detail::twoPhaseEnd(ended, models, io, nullptr), NewtonOutcome::Converged);

    struct Broken {
        const char* law;
        std::function<void(GLGEWBER_STATE&)> apply;
    };
    const Broken broken[] = {
        {"phase law of C",
         [&](GLGEWBER_STATE& b) {
             std::array<double, 3> lb = l, vb = v;
             lb[2] -= 1e-4;
             vb[2] += 1e-4;
             writeSplit(b, lb, vb);
         }},
        {"balance", [](GLGEWBER_STATE& b) { b.sol.XI(2) += 1e-7; }},
        {"reaction law", [](GLGEWBER_STATE& b) { b.inp.G0_iG(2) += 1e-4; }},
    };
    for (const Broken& b : broken) {
        GLGEWBER_STATE t = s;
        b.apply(t);
        EXPECT_FALSE(detail::twoPhaseLawsHold(t, models)) << b.law;
        EXPECT_EQ(detail::twoPhaseEnd(t, models, io, nullptr), NewtonOutcome::Failed) << b.law;
    }
}

TEST(TwoPhaseLaws, FlashGivesNoSplitOffItsPhaseLaws) {
    GLGEWBER_STATE s;
    INFILE(s.inp, s.ww, s.bank,
           vestral::test::sourcePath("eqsolv/main/tests/data/vapour-over-splitting-liquid/flash-on-a-jump-of-the-split-sum"));
    ASSERT_EQ(s.inp.IRC_INFILE, 0);
    ASSERT_EQ(s.inp.KOMP_ZAHL, 3);
    ASSERT_EQ(s.ww.I_WW_EINH, 0);
    const double T = s.inp.T, P = s.inp.P, RT = kGasConstant * T;
    NrtlFormula f = NrtlFormula::pairs(3, 0, 0.0L, 0.0L);
    for (int i = 1; i <= 3; ++i) {
        s.pure.PHI0S(i) = 1.0;
        s.pure.V0_V(i) = RT / P;
        for (int j = i + 1; j <= 3; ++j) {
            const auto a = std::size_t(i - 1), b = std::size_t(j - 1);
            f.tau[a][b] = thermo::pairValue(s.ww, 1, i, j) / RT;
            f.tau[b][a] = thermo::pairValue(s.ww, 4, i, j) / RT;
            f.alpha[a][b] = f.alpha[b][a] = thermo::pairValue(s.ww, 7, i, j);
        }
    }
    thermo::ModelAreas areas;
    areas.ww = s.ww;
    ThermoModels models(areas, {s.inp.IGAS, s.inp.Mi_Regel, s.inp.IGL});
    ASSERT_EQ(models.setTemperature(3, s.bank.KOEF, T), 0);
    VleTestIn ti;
    ti.KOMP_ZAHL = 3;
    ti.IGL = s.inp.IGL;
    ti.I_Cp = &s.inp.I_Cp;
    ti.IGAS = s.inp.IGAS;
    ti.Mi_Regel = s.inp.Mi_Regel;
    ti.T = T;
    ti.PO_LV = &s.inp.PO_LV;
    ti.VO_L = &s.inp.VO_L;
    ti.PHI0S = &s.pure.PHI0S;
    ti.V0_V = &s.pure.V0_V;
    ti.RN = &s.inp.RN0;
    // From each entry vapour fraction, and again from the one it gave (the caller's last one is
    // the flash's start).
    int jumps = 0;
    for (int start = 0; start <= 10; ++start) {
        double eta = 0.1 * start;
        for (int again : {0, 1}) {
            double p = P;
            VleTestOut out;
            const int st = VLETEST(ti, p, eta, out, models);
            // The flash handed to the solver as the run's split: taken where it is one, refused
            // where the bracket closed on the jump.
            GLGEWBER_STATE t = s;
            t.sol.RN.setAll(s.inp.RN0);
            const bool inside = eta > 0.0 && eta < 1.0;
            const bool taken = detail::takeFlash(t, eta, out, models);
            if (st == kVleNoSplit && inside) {
                ++jumps;
                EXPECT_FALSE(taken) << "jump from " << 0.1 * start << ", " << again;
            }
            if (st == kVleTwoPhase && inside) {
                EXPECT_TRUE(taken) << "split from " << 0.1 * start << ", " << again;
            }
            if (st != kVleTwoPhase || eta <= 0.0 || eta >= 1.0) break;
            std::vector<long double> x(3), y(3);
            long double sx = 0.0L, sy = 0.0L;
            for (std::size_t i = 0; i < 3; ++i) {
                sx += x[i] = out.X_L(int(i) + 1);
                sy += y[i] = out.X_MF1(int(i) + 1);
            }
            const std::vector<long double> g = f.lnGamma({x[0] / sx, x[1] / sx, x[2] / sx});
            for (int i = 1; i <= 3; ++i) {
                const auto k = std::size_t(i - 1);
                const long double law = std::log(x[k] / sx * s.inp.PO_LV(i) / (y[k] / sy * p)) + g[k] +
                                        (p - s.inp.PO_LV(i)) * s.inp.VO_L(i) / RT;
                EXPECT_NEAR(double(law), 0.0, 1e-6) << "phase law " << i << " from " << 0.1 * start << ", " << again;
                // The phases at that vapour fraction add up to the feed.
                const double z = s.inp.RN0(i) / (s.inp.RN0(1) + s.inp.RN0(2) + s.inp.RN0(3));
                EXPECT_NEAR(double((1.0 - eta) * x[k] / sx + eta * y[k] / sy), z, 1e-7)
                    << "balance " << i << " from " << 0.1 * start << ", " << again;
            }
        }
    }
    EXPECT_GT(jumps, 0);
}

} // namespace
} // namespace vestral::eqsolv
