// The run state during a solution: the run input stays as the run gave it, and a copy of the
// state is independent of its original.

#include "fixtures.hpp"

#include "eqsolv/core/models.hpp"
#include "eqsolv/core/solver.hpp"
#include "eqsolv/core/state.hpp"

#include <common/constants.hpp>

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>
#include <vector>

namespace vestral::eqsolv {
namespace {

// The parts of the run input that a solve reads and must leave as the run gave them.
struct WatchedInput {
    int NRR = 0, I_BER_METH = 0, IVLE = 0;
    double P = 0.0;
    CompMatrix RNY;
    CompArray DRG0, G0, RN0;

    explicit WatchedInput(const RunInput& p)
        : NRR(p.NRR), I_BER_METH(p.I_BER_METH), IVLE(p.IVLE), P(p.P), RNY(p.RNY), DRG0(p.DRG0), G0(p.G0),
          RN0(p.RN0) {}
    bool operator==(const WatchedInput& o) const {
        return NRR == o.NRR && I_BER_METH == o.I_BER_METH && IVLE == o.IVLE && P == o.P && RNY == o.RNY &&
               DRG0 == o.DRG0 && G0 == o.G0 && RN0 == o.RN0;
    }
};

// Ideal models that compare, at every evaluation of the gas or the liquid, the watched run input
// with the run's own.
class InputWatch : public PropertyModels {
public:
    explicit InputWatch(const GLGEWBER_STATE& s) : s_(s), given_(s.inp) {}

    int gasFugacity(int N, double T, double P, const CompArray& y, GasMixture& out) const override {
        look();
        return PropertyModels::gasFugacity(N, T, P, y, out);
    }
    int activity(int N, double T, const CompArray& x, CompArray& GAMMA) const override {
        look();
        return PropertyModels::activity(N, T, x, GAMMA);
    }
    bool asGiven() const { return WatchedInput(s_.inp) == given_; }

    mutable int evaluations = 0;
    mutable int changed = 0;

private:
    void look() const {
        if (!asGiven()) ++changed;
        ++evaluations;
    }

    const GLGEWBER_STATE& s_;
    const WatchedInput given_;
};

struct InputCase {
    std::string name;
    GLGEWBER_STATE s;
};

// CaCO3 = CaO + CO2, C + CO2 = 2 CO, 2 CO + O2 = 2 CO2 at 865.5943 K, 109.7218 kPa with 6.6e-7 kmol
// of carbon: carbon is used up, and the equilibrium lies on a face of the pure phases.
GLGEWBER_STATE carbonUsedUp() {
    const double T = 865.5943, RT = kGasConstant * T;
    const double gCO2 = 44656.478144667 / RT, gCO = 0.5 * (19584.756741783 / RT + gCO2);
    const double gO2 = 2.0 * gCO2 - 2.0 * gCO + 415220.28788520 / RT;
    return testing::makeRun(1,
                            {{0.0, 0.9255836, 3}, {0.0, 1.490001, 3}, {0.0, 6.629227e-7, 3}, {gCO, 1e-10},
                             {gCO2, 1e-10}, {gO2, 1e-10}, {0.0, 0.7475715}},
                            {{-1, 1, 0, 0, 1, 0, 0}, {0, 0, -1, 2, -1, 0, 0}, {0, 0, 0, -2, 2, -1, 0}}, T, 109.7218,
                            1);
}

// Ideal vapour over an ideal liquid without liquid volumes: the liquid's standard values from
// the vapour's by Raoult's law, ln(p0 / P).
GLGEWBER_STATE vapourLiquid(const std::vector<testing::Species>& sp, const std::vector<double>& p0,
                            const std::vector<std::vector<double>>& nu, double T, double P) {
    GLGEWBER_STATE s = testing::makeRun(3, sp, nu, T, P, 1);
    for (int i = 1; i <= s.inp.KOMP_ZAHL; ++i) {
        s.inp.PO_LV(i) = p0[static_cast<std::size_t>(i - 1)];
        s.inp.VO_L(i) = 0.0;
        s.inp.G0_L(i) = s.inp.G0_iG(i) + std::log(s.inp.PO_LV(i) / P);
    }
    return s;
}

TEST(RunState, TheRunInputStaysAsGivenThroughEveryEvaluation) {
    std::vector<InputCase> cases;
    cases.push_back({"used-up carbon (faces of the pure phases)", carbonUsedUp()});
    // N2 + 3 H2 = 2 NH3 at 700 K, 10 MPa from 0.004 kmol: a start below 1 kmol is solved scaled.
    cases.push_back({"small feed (scaled pass)",
                     testing::makeRun(1, {{0.0, 0.001}, {0.0, 0.003}, {-0.4, 0.0}}, {{-1, -3, 2}}, 700.0, 10000.0,
                                      1)});
    // A + B = C, C = D + E, A + E = 2 D at 500 K: the Newton iteration ends above the law test's
    // refinement threshold, and the amounts are refined from there.
    cases.push_back({"refinement at the amounts",
                     testing::makeRun(1, {{-10.79, 0.516}, {3.15, 1.166}, {11.35, 0.116}, {4.37, 0.895}, {-5.25, 0.0}},
                                      {{-1, -1, 1, 0, 0}, {0, 0, -1, 1, 1}, {-1, 0, 0, 2, -1}}, 500.0,
                                      kStandardPressure, 1)});
    // A = B at 1000 K with g_B - g_A = 735 from pure A: the Newton iteration fails from next to the
    // floor of B, and the path of standard values reaches the equilibrium.
    cases.push_back({"path of standard values",
                     testing::makeRun(1, {{0.0, 1.0}, {735.0, 0.0}}, {{-1, 1}}, 1000.0, kStandardPressure, 1)});
    // A = B beside an inert C between a vapour and a liquid (p0 200, 50 and 10 kPa at 30 kPa): the
    // liquid, the vapour and the two-phase pass each take their own standard values.
    cases.push_back({"vapour and liquid", vapourLiquid({{0.0, 1.0}, {0.3, 0.0}, {0.0, 1.0}}, {200.0, 50.0, 10.0},
                                                       {{-1, 1, 0}}, 350.0, 30.0)});
    // An equimolar mixture of the two at a part in 5e9 above its bubble pressure, 0.5 * 200 +
    // 0.5 * 50 = 125 kPa: the phase decision takes it as that pressure.
    cases.push_back({"at the bubble pressure",
                     vapourLiquid({{0.0, 1.0}, {0.3, 1.0}}, {200.0, 50.0}, {}, 350.0, 125.0 * (1.0 + 2e-10))});
    for (InputCase& c : cases)
        for (int method : {1, 2}) {
            SCOPED_TRACE(c.name + ", method " + std::to_string(method));
            GLGEWBER_STATE s = c.s;
            s.inp.I_BER_METH = method;
            const InputWatch watch(s);
            s.sol.RN.setAll(s.inp.RN0);
            BERECHN(s, watch);
            EXPECT_EQ(s.sol.IRC_BERECHN, 0);
            EXPECT_GT(watch.evaluations, 0);
            EXPECT_EQ(watch.changed, 0);
            EXPECT_TRUE(watch.asGiven());
        }
}

TEST(RunState, ACopyHasAWorkStorageOfItsOwn) {
    GLGEWBER_STATE s = carbonUsedUp();
    const SolverWorkspace* original = &*s.work;
    GLGEWBER_STATE copy = s;
    EXPECT_NE(&*copy.work, original);
    EXPECT_EQ(&*s.work, original);
    // A copy solved leaves the original's storage where it was; a state assigned to keeps its own.
    EXPECT_EQ(testing::solveLikeMain(copy), 0);
    EXPECT_EQ(&*s.work, original);
    GLGEWBER_STATE other;
    const SolverWorkspace* own = &*other.work;
    other = s;
    EXPECT_EQ(&*other.work, own);
    EXPECT_NE(own, original);
}

} // namespace
} // namespace vestral::eqsolv
