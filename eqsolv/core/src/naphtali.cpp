// The gradient method on the amounts (NAPHTALI) and the Newton-form evaluation of its result.

#include "solver_parts.hpp"

#include "eqsolv/core/chemfun.hpp"
#include "eqsolv/core/linalg.hpp"

#include <common/constants.hpp>

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

namespace vestral::eqsolv {

namespace detail {
// Working vectors of the descent: residuals F, direction g and the last accepted step dn, and
// the reaction terms sum_i nu_ij F_i, kept apart from the solution's Jacobian.
struct DescentState {
    CompArray F, g, gPrev, dn, reactionTerms;
    double D = 0.0, DPrev = 0.0, GPrev = 0.0;
};

// A step of length ZETA along the direction g.
void stepAlongDirection(Solution& r, int N, DescentState& w) {
    for (int i = 1; i <= N; ++i) {
        w.dn(i) = r.ZETA * w.g(i);
        r.RN.set(i, r.RN.evaluated(i) + w.dn(i));
    }
}

// Amounts at the start extents.
void startAmounts(GLGEWBER_STATE& s) {
    RunInput& p = s.inp;
    Solution& r = s.sol;
    const int N = p.KOMP_ZAHL;
    const int R = p.NRR;
    for (int j = 1; j <= R; ++j) r.XI(j) = 0.0;
    for (int i = 1; i <= N; ++i) {
        r.GAMMA_L(i) = 1.0;
        r.PHIS_V(i) = 0.0;
        double v = s.der.RN0_START(i);
        for (int j = 1; j <= R; ++j) v += p.RNY(i, j) * r.XI_START(j);
        r.RN.set(i, v);
    }
}

// Descent direction g = -W F within the element balances, its slope D, G/RT, and the reaction
// terms. Returns G.
double descentDirection(GLGEWBER_STATE& s, DescentState& w) {
    RunInput& p = s.inp;
    Derived& d = s.der;
    Solution& r = s.sol;
    const int N = p.KOMP_ZAHL;
    const int R = p.NRR;
    w.D = 0.0;
    double G = 0.0;
    for (int i = 1; i <= N; ++i) {
        double sum = 0.0;
        for (int m = 1; m <= N; ++m) sum -= d.RNY_W(i, m) * w.F(m);
        w.g(i) = sum;
        w.D += sum * w.F(i);
        G += r.RN.evaluated(i) * w.F(i);
    }
    r.G_RT = G;
    for (int j = 1; j <= R; ++j) {
        double dG = 0.0;
        for (int i = 1; i <= N; ++i) dG += p.RNY(i, j) * w.F(i);
        w.reactionTerms(j) = dG;
    }
    return G;
}

// First step: the step length falls by tenths until no amount turns negative and no amount falls
// by more than a tenth. Returns true when the descent ends (status set).
bool firstStep(Solution& r, int N, DescentState& w, GradientOutcome& status) {
    double h = 1e-4;
    for (;;) {
        h *= 0.1;
        r.ZETA = h;
        if (std::fabs(r.ZETA) < 1e-20) {
            status = GradientOutcome::Failed;
            return true;
        }
        bool negative = false;
        for (int i = 1; i <= N; ++i) {
            w.dn(i) = r.ZETA * w.g(i);
            r.RN.set(i, r.RN.evaluated(i) + w.dn(i));
            if (r.RN.evaluated(i) < 1e-15) negative = true;
        }
        bool reject = negative;
        double S = 0.0;
        if (!reject)
            for (int i = 1; i <= N; ++i) {
                if (w.dn(i) > -1e-15) continue;
                S += w.dn(i);
                if (-w.dn(i) / r.RN.evaluated(i) > 0.1) {
                    reject = true;
                    break;
                }
            }
        if (reject) {
            for (int i = 1; i <= N; ++i) r.RN.set(i, r.RN.evaluated(i) - w.dn(i));
            continue;
        }
        if (std::fabs(S) < 1e-15) {
            status = GradientOutcome::Converged;
            return true;
        }
        return false;
    }
}

// G rose: back to the last amounts and a quarter of the step along the last direction.
bool retreatAfterRise(Solution& r, int N, DescentState& w, GradientOutcome& status) {
    for (int i = 1; i <= N; ++i) r.RN.set(i, r.RN.evaluated(i) - w.dn(i));
    r.ZETA *= 0.25;
    if (std::fabs(r.ZETA) < 1e-12) {
        r.G_RT = w.GPrev;
        status = GradientOutcome::StepTooShort;
        return true;
    }
    w.g = w.gPrev;
    w.D = w.DPrev;
    r.G_RT = w.GPrev;
    stepAlongDirection(r, N, w);
    return false;
}

// G fell: the step grows or shrinks with the angle between the last two directions; a step that
// makes an amount negative is quartered until it does not.
bool stepByDirectionAngle(Solution& r, int N, DescentState& w, GradientOutcome& status) {
    double gg = 0.0, gp = 0.0, pp = 0.0;
    for (int i = 1; i <= N; ++i) {
        gg += w.g(i) * w.g(i);
        gp += w.g(i) * w.gPrev(i);
        pp += w.gPrev(i) * w.gPrev(i);
    }
    const double cosv = gp / std::sqrt(gg * pp);
    const double cos2 = cosv * cosv;
    r.ZETA *= cosv <= 1e-15 ? 0.25 : 0.5 + 1.5 * cos2 * cos2;
    if (std::fabs(r.ZETA) < 1e-12) {
        status = GradientOutcome::StepTooShort;
        return true;
    }
    stepAlongDirection(r, N, w);
    for (int i = 1; i <= N;) {
        if (!(r.RN.evaluated(i) < 1e-15)) {
            ++i;
            continue;
        }
        r.ZETA *= 0.25;
        for (int m = 1; m <= N; ++m) r.RN.set(m, r.RN.evaluated(m) - w.dn(m));
        if (std::fabs(r.ZETA) < 1e-12) {
            // Back to the last accepted amounts.
            status = GradientOutcome::StepTooShort;
            return true;
        }
        stepAlongDirection(r, N, w);
        i = 1;
    }
    return false;
}

// `step` run as a Newton pass on a state of its own whose reaction terms are those of the standard
// values in use; what it reaches is the run's, the run's input and pass values stay as they were.
template <class Step>
auto asNewtonOnStandardTerms(GLGEWBER_STATE& s, Step step) {
    GLGEWBER_STATE newton = subSolveState(s);
    const RunInput& p = newton.inp;
    for (int j = 1; j <= p.NRR; ++j) {
        double sum = 0.0;
        for (int i = 1; i <= p.KOMP_ZAHL; ++i) sum += p.RNY(i, j) * newton.pass.G0(i);
        newton.pass.DRG0(j) = sum;
    }
    const bool newtonPass = s.der.NEWTON_PASS;
    newton.der.NEWTON_PASS = true;
    const auto result = step(newton);
    takeAllButInput(s, std::move(newton));
    s.der.NEWTON_PASS = newtonPass;
    return result;
}

// The gradient method's amounts refined by Newton steps on the extents; true when every
// reaction condition is within kLawTolerance. law: the largest condition at RN when known; the
// amounts are kept as they are when it is already within kLawTolerance.
bool refineGradientResult(GLGEWBER_STATE& s, const PropertyModels& models, double law) {
    if (law <= kLawTolerance) return true;
    return asNewtonOnStandardTerms(s, [&](GLGEWBER_STATE& n) { return refineAtAmounts(n, models, kZero, law); });
}

// Largest reaction condition of the last evaluation of the gradient method: its sums of
// nu_ij g_i, which a one-phase run shares with the Newton method's residuals.
double gradientLaw(const GLGEWBER_STATE& s, const DescentState& w) {
    const RunInput& p = s.inp;
    if (p.IVLE != 1 && p.IVLE != 2) return HUGE_VAL;
    double worst = 0.0;
    for (int j = 1; j <= p.NRR; ++j) {
        const double F = w.reactionTerms(j);
        worst = std::max(worst, std::isfinite(F) ? std::fabs(F) : HUGE_VAL);
    }
    return worst;
}

// A gradient run that found no equilibrium: the equilibrium with its pure phases, a used-up one
// at the floor, by Newton steps. True when one holds.
bool usedUpAfterGradient(GLGEWBER_STATE& s, const PropertyModels& models) {
    return asNewtonOnStandardTerms(s, [&](GLGEWBER_STATE& n) {
        return purePhaseEquilibrium(n, kNewtonLimit, 0, models, kZero, n.sol.USED_UP_COMP);
    });
}

// Newton-form evaluation of a one-phase result at RN on the reaction terms of the standard values
// in use (a variation of T or p renews those, not the run file's D(R)G0): the residuals of the
// function minimised here in DRG, the Jacobian in D2G_DKSI2. Returns (dV/dT)p / (dV/dp)T.
double evaluateOnStandardTerms(GLGEWBER_STATE& s, const PropertyModels& models) {
    const RunInput& p = s.inp;
    Solution& r = s.sol;
    CompArray drg0;
    for (int j = 1; j <= p.NRR; ++j)
        for (int i = 1; i <= p.KOMP_ZAHL; ++i) drg0(j) += p.RNY(i, j) * s.pass.G0(i);
    ChemfunBinding ev(s, r.XI, r.RN.evaluated());
    ev.in.I_BER_METH = 1;
    ev.in.DRG0 = &drg0;
    CHEMFUN(ev.in, ev.out, models);
    return ev.DP_DT_V;
}

// One Newton step on the extents from the evaluation at RN (DRG, and D2G_DKSI2, which it
// factorises), each amount formed from itself and its change. False, with RN and XI as they
// were, when the step is not finite or takes an amount below the floor.
bool newtonStepFromAmounts(GLGEWBER_STATE& s) {
    const RunInput& p = s.inp;
    Solution& r = s.sol;
    const int R = p.NRR;
    CompArray dxi = r.DRG;
    CompIntArray INDX;
    double D = 0.0;
    newtonStep(r.D2G_DKSI2, R, true, INDX, D, dxi);
    for (int j = 1; j <= R; ++j) {
        dxi(j) = -dxi(j);
        if (!std::isfinite(dxi(j))) return false;
    }
    CompArray n;
    if (!amountsAt(p.KOMP_ZAHL, R, p.RNY, r.RN.evaluated(), dxi, n, kZero)) return false;
    r.RN.setAll(n);
    for (int j = 1; j <= R; ++j) r.XI(j) += dxi(j);
    ++r.IT_GGW;
    return true;
}

// A one-phase gradient result above kLawTolerance, evaluated at RN: one Newton step and a new
// evaluation; where that is not within kLawTolerance either, the refinement by Newton steps from
// the amounts reached, evaluated again. True when the reaction conditions are then within it;
// dpdtv takes the last evaluation's (dV/dT)p / (dV/dp)T, irc the status of the extents' fit.
bool meetLawFromGradient(GLGEWBER_STATE& s, const PropertyModels& models, double law, double& dpdtv, int& irc) {
    const RunInput& p = s.inp;
    Solution& r = s.sol;
    const Amounts RN = r.RN;
    const CompArray XI = r.XI;
    const int iterations = r.IT_GGW;
    if (newtonStepFromAmounts(s)) {
        dpdtv = evaluateOnStandardTerms(s, models);
        if (largestCondition(r.DRG, p.NRR) <= kLawTolerance) return true;
        r.RN = RN;
        r.XI = XI;
        r.IT_GGW = iterations;
    }
    if (!refineGradientResult(s, models, law)) return false;
    RKTFORT(p.KOMP_ZAHL, p.NRR, p.RNY, s.der.RN0_START, r.RN.evaluated(), r.XI, irc);
    dpdtv = evaluateOnStandardTerms(s, models);
    return true;
}

// Converged amounts: the extents behind them, and for a one-phase run (every gradient run) the
// Newton method's evaluation of the reaction residuals, enthalpies, volumes and the stability
// determinant. A result
// that is to be an equilibrium must meet every reaction condition within kLawTolerance.
GradientOutcome naphtaliResults(GLGEWBER_STATE& s, const PropertyModels& models, GradientOutcome status,
                                double law) {
    RunInput& p = s.inp;
    Solution& r = s.sol;
    const int N = p.KOMP_ZAHL;
    const int R = p.NRR;
    const double RT = kGasConstant * p.T;
    CompMatrix& M = r.D2G_DKSI2;
    const bool onePhase = p.IVLE == 1 || p.IVLE == 2;
    const bool lawToMeet = status == GradientOutcome::Converged && r.USED_UP_COMP == 0 && law > kLawTolerance;
    // A one-phase result meets it from the evaluation below.
    if (lawToMeet && !onePhase && !refineGradientResult(s, models, law)) return GradientOutcome::Failed;
    int irc = 0;
    RKTFORT(N, R, p.RNY, s.der.RN0_START, r.RN.evaluated(), r.XI, irc);
    if (onePhase) {
        double dpdtv = evaluateOnStandardTerms(s, models);
        if (lawToMeet && !meetLawFromGradient(s, models, law, dpdtv, irc)) return GradientOutcome::Failed;
        // The homogeneous phase as the Newton method evaluates it: enthalpies with the
        // temperature derivatives of the fugacity or activity coefficients, reaction volumes.
        if (p.IVLE == 1) {
            gasResults(s);
            // DP_DT_V = (dV/dT)p / (dV/dp)T = -(dp/dT)V: the isochoric term as in the Newton method.
            for (int j = 1; j <= R; ++j) r.DRS(j) = r.DRH(j) + dpdtv * p.T * r.DRV(j) / RT;
        } else {
            liquidResults(s);
        }
        const Curvature c = passCurvature(s, models, R, M);
        r.DET_G = c.det.toDouble();
        if (p.IVLE == 1) r.DET_G_HOM_V = c.det;
        if (p.IVLE == 2) r.DET_G_HOM_L = c.det;
        // A stationary point where G still falls: the descent stopped short of a minimum, which
        // the Newton method goes on to.
        if (irc == 0 && c.negative && r.USED_UP_COMP == 0) return GradientOutcome::Failed;
    }
    return irc != 0 ? GradientOutcome::ExtentsNotRecoverable : status;
}
} // namespace detail

using namespace detail;

GradientOutcome NAPHTALI(GLGEWBER_STATE& s, const PropertyModels& models, const SolverIo& io) {
    RunInput& p = s.inp;
    Derived& d = s.der;
    Solution& r = s.sol;
    const int N = p.KOMP_ZAHL;
    const int R = p.NRR;
    const int itMaxEntry = d.IT_GGW_MAX;
    const int limit = itMaxEntry == 0 ? kNaphtaliLimit : itMaxEntry;
    GradientOutcome status = GradientOutcome::Converged;

    startAmounts(s);
    DescentState w;
    ChemfunBinding cb(s, r.XI, r.RN.evaluated());
    cb.out.DRG = &w.F;
    cb.in.I_BER_METH = passMethod(s) < 0 ? -2 : 2;
    bool waitForInput = passMethod(s) == -2 && io.input != nullptr;
    bool ranOut = true;
    // Largest reaction condition at the amounts reached, when the last evaluation was there.
    double law = HUGE_VAL;

    for (int k = 1; k <= limit; ++k) {
        if (s.budget.spent()) {
            status = GradientOutcome::Failed;
            ranOut = false;
            break;
        }
        r.IT_GGW = k;
        for (int j = 1; j <= R; ++j) r.IT_XI(j) = k;
        if (k > 1) {
            w.GPrev = r.G_RT;
            w.DPrev = w.D;
            w.gPrev = w.g;
        }
        CHEMFUN(cb.in, cb.out, models);
        const double G = descentDirection(s, w);
        if (!std::isfinite(w.D) || !std::isfinite(G)) {
            status = GradientOutcome::Failed;
            ranOut = false;
            break;
        }
        if (std::fabs(w.D) < 1e-9) {
            status = GradientOutcome::Converged;
            ranOut = false;
            law = gradientLaw(s, w);
            break;
        }
        if (limit == 1) continue;

        bool leave = false;
        if (k == 1)
            leave = firstStep(r, N, w, status);
        else if (!(r.G_RT < w.GPrev))
            leave = retreatAfterRise(r, N, w, status);
        else
            leave = stepByDirectionAngle(r, N, w, status);
        if (leave) {
            ranOut = false;
            break;
        }
        if (waitForInput) {
            std::string line;
            if (!std::getline(*io.input, line)) waitForInput = false; // end of input: go on
        }
    }
    if (ranOut) status = limit == kNaphtaliLimit ? GradientOutcome::Failed : GradientOutcome::Converged;

    if (status == GradientOutcome::Converged) status = naphtaliResults(s, models, status, law);
    d.IT_GGW_MAX = itMaxEntry;
    return status;
}

void ERGOUT(int, int, int, int, const CompIntArray&, const CompArray&, const CompArray&, const CompMatrix&, int&) {}

} // namespace vestral::eqsolv
