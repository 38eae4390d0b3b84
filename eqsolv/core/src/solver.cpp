#include "eqsolv/core/solver.hpp"

#include "eqsolv/core/chemfun.hpp"
#include "eqsolv/core/linalg.hpp"
#include "eqsolv/core/vle.hpp"
#include "eqsolv/core/vapour_of_record.hpp"

#include "potential_start.hpp"
#include "run_binding.hpp"

#include <common/constants.hpp>
#include <common/run_codes.hpp>
#include <common/fixed_format.hpp>
#include <common/wide_real.hpp>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <iostream>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "solver_parts.hpp"

namespace vestral::eqsolv {

namespace detail {

// Stability determinant of the Jacobian at the solution: a symmetric positive definite one
// (every one-phase ideal mixture) from its Cholesky factor, the product of the squared
// diagonal, with J left as it was; the others by stabilityDeterminant. `definite` tells the first.
double solutionDeterminant(int N, CompMatrix& J, bool& regular, bool& definite) {
    definite = false;
    if (N > 0 && symmetric(J, N)) {
        CompArray diag;
        for (int j = 1; j <= N; ++j) diag(j) = J(j, j);
        if (CHOLDC(J, N)) {
            double det = 1.0;
            for (int j = 1; j <= N; ++j) {
                det *= J(j, j) * J(j, j);
                J(j, j) = diag(j);
                for (int i = j + 1; i <= N; ++i) J(i, j) = J(j, i);
            }
            regular = definite = true;
            return det;
        }
    }
    return stabilityDeterminant(N, J, regular);
}

// Curvature of a one-phase solution over its N reactions, from the Jacobian J at its amounts RN:
// with traces, or species whose terms outweigh the rest of two rows of J, on the reactions
// recombined for them, whose diagonal the solution keeps for its stability test, else from J. A
// two-phase pass (N above the reactions) has its determinant only: its Jacobian is no curvature
// of G.
namespace {
// The curvature on the trace basis (a single result object, built in place in the caller's).
Curvature traceCurvature(GLGEWBER_STATE& s, const PropertyModels& models, int N) {
    return traceBasisCurvature(s, models, N, s.sol.RN);
}

// From J: the determinant, and over the run's own reactions a direction of negative curvature
// where J is not positive definite.
Curvature jacobianCurvature(GLGEWBER_STATE& s, int N, CompMatrix& J) {
    const RunInput& p = s.inp;
    Curvature c;
    bool definite = false;
    c.det = solutionDeterminant(N, J, c.regular, definite);
    if (!definite && N == p.NRR) {
        const CurvatureBasis basis{s, &p.RNY, nullptr, s.sol.RN.evaluated(), {}};
        CompArray u;
        if (negativeDirection(basis, J, N, u)) setDirection(c, basis, N, u);
    }
    return c;
}
} // namespace

Curvature passCurvature(GLGEWBER_STATE& s, const PropertyModels& models, int N, CompMatrix& J) {
    const RunInput& p = s.inp;
    s.sol.TRACE_DIAG.reset();
    if (N == p.NRR && N > 0 && curvatureRecombines(p, s.sol.RN.evaluated(), N, J))
        return traceCurvature(s, models, N);
    return jacobianCurvature(s, N, J);
}

// The one-phase pass of a vapour-liquid run that the phase decision keeps: its extents,
// amounts, phase properties and reaction functions. The homogeneous values of the other pass
// and the test pressures stay. eta is the vapour fraction of that phase (0 liquid, 1 vapour).
void takePassSolution(Solution& r, const Solution& pass, int NRR, double eta) {
    static_cast<PassSolution&>(r) = pass;
    if (NRR + 1 <= kMaxComp) r.XI(NRR + 1) = eta;
}

bool takeFlash(GLGEWBER_STATE& s, double eta, const VleTestOut& to, const PropertyModels& models) {
    Solution& r = s.sol;
    if (onVapourBound(eta)) return false;
    r.XI(s.inp.NRR + 1) = eta;
    takeTestPhases(r, to);
    return twoPhaseLawsHold(s, models);
}

// Reaction functions and homogeneous totals of a one-phase solution: H0 the pure enthalpies of
// that phase, dlnDT the temperature derivatives of its fugacity terms, V the partial volumes.
void onePhaseResults(GLGEWBER_STATE& s, const CompArray& H0, const CompArray& dlnDT, const CompArray& V, double& G_HOM,
                     double& H_HOM, double& V_HOM, CompArray& RN_HOM) {
    const RunInput& p = s.inp;
    Solution& r = s.sol;
    const int N = p.KOMP_ZAHL;
    const int R = p.NRR;
    for (int j = 1; j <= R; ++j) {
        r.DRG_TP(j) = r.DRG(j);
        r.DRH(j) = r.DRV(j) = r.DRS(j) = 0.0;
    }
    G_HOM = r.G_RT;
    H_HOM = V_HOM = 0.0;
    for (int i = 1; i <= N; ++i) {
        RN_HOM(i) = r.RN.evaluated(i);
        const double h = condensed(p.I_Cp, i) ? H0(i) : H0(i) - p.T * dlnDT(i);
        H_HOM += h * r.RN.evaluated(i);
        V_HOM += r.RN.evaluated(i) * V(i);
        for (int j = 1; j <= R; ++j) {
            r.DRH(j) += h * p.RNY(i, j);
            r.DRV(j) += p.RNY(i, j) * V(i);
        }
    }
}

} // namespace detail

OnePhaseState phaseFunctionsAt(const RunInput& p, const Amounts& n, const SpeciesTerms& t) {
    const int N = p.KOMP_ZAHL;
    // ln x of fluid species i: from the others' share, which the total may round away.
    auto lnFraction = [&](int i) {
        double others = 0.0;
        for (int k = 1; k <= N; ++k)
            if (k != i && !detail::condensed(p.I_Cp, k)) others += n.asDouble(k);
        const double a = n.asDouble(i);
        return others < a ? -std::log1p(others / a) : n.lnAmount(i) - std::log(a + others);
    };
    OnePhaseState f;
    for (int i = 1; i <= N; ++i) {
        const double a = n.asDouble(i);
        if (a == 0.0) continue;
        f.G += a * (detail::condensed(p.I_Cp, i) ? t.g(i) : t.g(i) + lnFraction(i));
        f.H += a * t.h(i);
        f.V += a * t.v(i);
    }
    return f;
}

SpeciesTerms onePhaseTerms(const GLGEWBER_STATE& s, int phase) {
    const RunInput& p = s.inp;
    const Solution& r = s.sol;
    const bool gas = phase == 1;
    const CompArray& G0 = gas ? p.G0_iG : p.G0_L;
    const CompArray& H0 = gas ? p.H0_iG : p.H0_L;
    const CompArray& dlnDT = gas ? r.DLN_PHS_DT : r.DLN_F_DT;
    const CompArray& coefficient = gas ? r.PHIS_V : r.GAMMA_L;
    SpeciesTerms t;
    t.v = gas ? r.V_V_I : p.VO_L;
    for (int i = 1; i <= p.KOMP_ZAHL; ++i) {
        const bool c = detail::condensed(p.I_Cp, i);
        t.g(i) = G0(i) + (!c && coefficient(i) > 0.0 ? std::log(coefficient(i)) : 0.0);
        t.h(i) = c ? H0(i) : H0(i) - p.T * dlnDT(i);
    }
    return t;
}

OnePhaseState onePhaseFunctionsAt(const GLGEWBER_STATE& s, const Amounts& n, int phase) {
    return phaseFunctionsAt(s.inp, n, onePhaseTerms(s, phase));
}

OnePhaseState pureCondensedFunctionsAt(const GLGEWBER_STATE& s, const CompArray& n) {
    const RunInput& p = s.inp;
    OnePhaseState f;
    for (int i = 1; i <= p.KOMP_ZAHL; ++i) {
        if (!detail::condensed(p.I_Cp, i)) continue;
        f.G += n(i) * s.pass.G0(i);
        f.H += n(i) * p.H0_iG(i);
        f.V += n(i) * p.VO_L(i);
    }
    return f;
}

VapourLiquidState vapourLiquidFunctionsAt(const GLGEWBER_STATE& s, const CompArray& n, const CompArray& nV,
                                          const CompArray& nL) {
    const RunInput& p = s.inp;
    Amounts vapour, liquid;
    for (int i = 1; i <= p.KOMP_ZAHL; ++i) {
        vapour.set(i, nV(i));
        liquid.set(i, nL(i));
    }
    VapourLiquidState f;
    f.vapour = phaseFunctionsAt(p, vapour, s.vle.TERMS_V);
    f.liquid = phaseFunctionsAt(p, liquid, s.vle.TERMS_L);
    if (s.der.NK_KOND > 0) f.condensed = pureCondensedFunctionsAt(s, n);
    return f;
}

namespace detail {

// Reaction functions of the gas-only solution.
void gasResults(GLGEWBER_STATE& s) {
    Solution& r = s.sol;
    onePhaseResults(s, s.inp.H0_iG, r.DLN_PHS_DT, r.V_V_I, r.G_HOM_V, r.H_HOM_V, r.V_HOM_V, r.RN_HOM_V);
    // kept for a vapour-liquid run's written alternative, the only one formed again afterwards
    if (s.inp.IVLE == runcodes::phases::kVapourLiquid) s.vle.HOM_V = {r.RN, onePhaseTerms(s, 1)};
}

// Reaction functions of the liquid-only solution.
void liquidResults(GLGEWBER_STATE& s) {
    Solution& r = s.sol;
    onePhaseResults(s, s.inp.H0_L, r.DLN_F_DT, s.inp.VO_L, r.G_HOM_L, r.H_HOM_L, r.V_HOM_L, r.RN_HOM_L);
    if (s.inp.IVLE == runcodes::phases::kVapourLiquid) s.vle.HOM_L = {r.RN, onePhaseTerms(s, 2)};
}

} // namespace detail

using namespace detail;

SolverIo consoleIo() { return SolverIo{&std::cout, &std::cin}; }

void CHSTART(int KOMP_ZAHL, int, const CompMatrix& RNY, const CompArray&, double, const CompArray& RN0,
             CompArray& XI_START, int& I_XI_NULL, int&) {
    const int N = KOMP_ZAHL;
    CompArray c;
    for (int i = 1; i <= N; ++i) c(i) = std::fabs(RNY(i, 1)) >= kZero ? -0.1 * RN0(i) / RNY(i, 1) : 0.0;
    auto feasible = [&](double xi) {
        for (int i = 1; i <= N; ++i)
            if (!(RN0(i) + xi * RNY(i, 1) >= kZero)) return false;
        return true;
    };
    // Forward: the smallest positive c(i).
    bool haveForward = false;
    double xi = 0.0;
    for (int i = 1; i <= N; ++i)
        if (c(i) >= kZero && (!haveForward || c(i) < xi)) {
            xi = c(i);
            haveForward = true;
        }
    if (haveForward && feasible(xi)) {
        XI_START(1) = xi;
        return;
    }
    // Backward: the negative c(i) closest to zero.
    bool haveBackward = false;
    for (int i = 1; i <= N; ++i)
        if (c(i) <= -kZero && (!haveBackward || c(i) > xi)) {
            xi = c(i);
            haveBackward = true;
        }
    if ((haveForward || haveBackward) && feasible(xi)) {
        XI_START(1) = xi;
        return;
    }
    I_XI_NULL = 1;
}

double liftedStartAmount(double given) { return given < kZero ? kFloor : given; }

void formStartAmounts(GLGEWBER_STATE& s) {
    for (int i = 1; i <= kMaxComp; ++i) s.der.RN0_START(i) = liftedStartAmount(s.inp.RN0(i));
}

void XXSTART(int& I_XI_NULL, int KOMP_ZAHL, int NRR, int, const CompMatrix& RNY, const CompArray& SUM_NY,
             double SUM_NY_GES, CompArray& RN0, CompArray& XI_START, int& IRC_BERECHN) {
    if (I_XI_NULL == 0 && NRR == 1) {
        int irc = 0;
        CHSTART(KOMP_ZAHL, NRR, RNY, SUM_NY, SUM_NY_GES, RN0, XI_START, I_XI_NULL, irc);
        if (I_XI_NULL == 0) return;
    }
    IRC_BERECHN = 0;
    for (int j = 1; j <= NRR; ++j) XI_START(j) = 0.0;
    for (int i = 1; i <= KOMP_ZAHL; ++i)
        if (RN0(i) < kZero) RN0(i) = kFloor;
}

namespace detail {
// A gradient descent that stopped short of the equilibrium (step below its limit, pass limit):
// the Newton method from the extents behind the amounts it reached, and failing that from the
// run's start extents. True, with the Newton method's solution in place and NEWTON_FINISH set,
// when one of them converges; the start extents stay those of the run.
bool finishWithNewton(GLGEWBER_STATE& s, const PropertyModels& models, const SolverIo& io, const CompArray& start) {
    RunInput& p = s.inp;
    Solution& r = s.sol;
    if (s.der.IT_GGW_MAX != 0 || (p.IVLE != 1 && p.IVLE != 2)) return false;
    CompArray reached, n;
    int irc = 0;
    RKTFORT(p.KOMP_ZAHL, p.NRR, p.RNY, s.der.RN0_START, r.RN.evaluated(), reached, irc);
    const bool fromReached = irc == 0 && amountsAt(p.KOMP_ZAHL, p.NRR, p.RNY, s.der.RN0_START, reached, n);
    const ScopedSetting newtonMethod(s.der.NEWTON_PASS, true);
    NewtonOutcome st = NewtonOutcome::Failed;
    if (fromReached) {
        r.XI_START = reached;
        st = NEWTON(s, models, io);
    }
    if (st != NewtonOutcome::Converged) {
        r.XI_START = start;
        st = NEWTON(s, models, io);
    }
    r.XI_START = start;
    r.NEWTON_FINISH = st == NewtonOutcome::Converged;
    return r.NEWTON_FINISH;
}

// The solution's status after the Newton method.
SolveStatus statusOf(NewtonOutcome st) {
    switch (st) {
    case NewtonOutcome::Converged: return SolveStatus::Converged;
    case NewtonOutcome::BelowDewPressure: return SolveStatus::BelowDewPressure;
    case NewtonOutcome::AboveBubblePressure: return SolveStatus::AboveBubblePressure;
    case NewtonOutcome::Failed:
    case NewtonOutcome::NoVapourPressure: break;
    }
    return SolveStatus::NotFound;
}

// The gradient method stopped short of the equilibrium.
bool stoppedShort(GradientOutcome st) { return st == GradientOutcome::Failed || st == GradientOutcome::StepTooShort; }

// True when the amounts n are those of the extents XI but for what the extents cannot resolve
// (fluid amounts below the smallest that counts), every fluid one above zero and every pure
// condensed one at least the floor: a solution's amounts that a warm start may go on from.
bool amountsBehind(const GLGEWBER_STATE& s, const CompArray& XI, const CompArray& n) {
    const RunInput& p = s.inp;
    for (int i = 1; i <= p.KOMP_ZAHL; ++i) {
        double v = s.der.RN0_START(i), mag = std::fabs(s.der.RN0_START(i));
        for (int j = 1; j <= p.NRR; ++j) {
            v += p.RNY(i, j) * XI(j);
            mag += std::fabs(p.RNY(i, j) * XI(j));
        }
        const bool admissible = condensed(p.I_Cp, i) ? n(i) >= kFloor : n(i) > 0.0;
        if (!admissible || !std::isfinite(n(i)) || !(std::fabs(v - n(i)) <= 1e-9 * mag + kZero)) return false;
    }
    return true;
}

// One solution; `warm` starts it from the extents a held-pair step left.
void solveOnce(GLGEWBER_STATE& s, const PropertyModels& models, const SolverIo& io, bool warm) {
    RunInput& p = s.inp;
    Derived& d = s.der;
    Solution& r = s.sol;
    const double RT = kGasConstant * p.T;
    r.IRC_BERECHN = number(SolveStatus::Converged);
    r.IRC_MODELL = 0;
    r.USED_UP_COMP = 0;
    r.NEWTON_FINISH = false;
    r.SADDLE = false;
    r.LOWER_G_UNREACHED = false;
    r.PHASE_TEST_FAILED = false;
    const int NU = p.NRR + ((p.IVLE == 3 || p.IVLE == 4) ? 1 : 0);
    for (int j = 1; j <= NU; ++j) r.DRG(j) = 0.0;
    for (int i = 1; i <= p.KOMP_ZAHL; ++i) {
        r.GAMMA_L(i) = 1.0;
        r.PHIS_V(i) = 1.0;
        r.V_V_I(i) = RT / p.P;
    }
    r.G_HOM_V = r.G_HOM_L = r.DET_G = 0.0;
    r.DET_G_HOM_V = r.DET_G_HOM_L = r.DET_G_HET = 0.0;
    r.TRACE_DIAG.reset();
    r.RN.setAll(r.RN.evaluated()); // amounts held by their logarithms: at their stand-ins
    r.H_HOM_V = r.H_HOM_L = r.V_HOM_V = r.V_HOM_L = 0.0;
    formStartAmounts(s);
    // The run's values until a pass sets its own.
    s.pass.IVLE = p.IVLE;
    s.pass.G0 = p.G0;
    s.pass.DRG0 = p.DRG0;

    const int method = std::abs(p.I_BER_METH);
    if (method != 1 && method != 2) {
        // No method of that code: the start values are not an equilibrium.
        r.IRC_BERECHN = number(SolveStatus::NotFound);
        return;
    }

    if (warm)
        for (int j = 1; j <= p.NRR; ++j) r.XI_START(j) = d.XI_WARM_START(j);
    else if (d.IT_GGW_MAX == 0)
        XXSTART(d.I_XI_NULL, p.KOMP_ZAHL, p.NRR, p.IVLE, p.RNY, d.SUM_NY, d.SUM_NY_GES, d.RN0_START, r.XI_START,
                r.IRC_BERECHN);
    CompArray n;
    d.RN_WARM = warm && !amountsAt(p.KOMP_ZAHL, p.NRR, p.RNY, d.RN0_START, r.XI_START, n) &&
                amountsBehind(s, r.XI_START, r.RN.evaluated());
    if (!d.RN_WARM && !amountsAt(p.KOMP_ZAHL, p.NRR, p.RNY, d.RN0_START, r.XI_START, n)) {
        // Given start extents outside the admissible amounts: computed start values instead.
        XXSTART(d.I_XI_NULL, p.KOMP_ZAHL, p.NRR, p.IVLE, p.RNY, d.SUM_NY, d.SUM_NY_GES, d.RN0_START, r.XI_START,
                r.IRC_BERECHN);
    }

    const bool newton = method == 1 || p.IVLE == 3 || p.IVLE == 4;
    if (newton) {
        // The gradient method minimises one phase; vapour-liquid runs take the Newton method.
        const ScopedSetting newtonMethod(d.NEWTON_PASS, true);
        const NewtonOutcome st = NEWTON(s, models, io);
        if (st != NewtonOutcome::Converged && !(gasScannedAfterFailure(s, models) && gasMinimumFromScan(s, models, io))) {
            r.IRC_BERECHN = number(statusOf(st));
            return;
        }
    }
    r.ZETA = 0.0;
    if (!newton) {
        const CompArray start = r.XI_START;
        GradientOutcome st = NAPHTALI(s, models, io);
        if (stoppedShort(st) && d.NK_KOND > 0 && usedUpAfterGradient(s, models))
            st = naphtaliResults(s, models, GradientOutcome::Converged);
        if (stoppedShort(st) && finishWithNewton(s, models, io, start)) st = GradientOutcome::Converged;
        if (stoppedShort(st) && gasScannedAfterFailure(s, models) && gasMinimumFromScan(s, models, io)) {
            st = GradientOutcome::Converged;
            r.NEWTON_FINISH = true;
        }
        if (stoppedShort(st)) {
            r.IRC_BERECHN = number(SolveStatus::NotFound);
            return;
        }
        if (st == GradientOutcome::ExtentsNotRecoverable) {
            r.IRC_BERECHN = number(SolveStatus::ExtentsNotRecoverable);
            return;
        }
    }
    // A fluid phase whose G may have several minima: on to the lowest one.
    if (gibbsMayHaveSeveralMinima(s, models) && d.IT_GGW_MAX == 0 && !lowestMinimum(s, models, io))
        r.IRC_BERECHN = number(SolveStatus::NotFound);
    if (d.IT_GGW_MAX == 1)
        for (int j = 1; j <= p.NRR; ++j) r.XI(j) = r.XI_START(j);
}
} // namespace detail

void BERECHN(GLGEWBER_STATE& s, const PropertyModels& models, const SolverIo& io) {
    RunInput& p = s.inp;
    Derived& d = s.der;
    // The run's evaluations are spent: no more solutions.
    if (s.budget.spent()) {
        s.sol.IRC_BERECHN = number(SolveStatus::NotFound);
        return;
    }
    // The warm start waits for the next solution with reactions (the start state has none).
    const bool warm = d.XI_WARM && p.NRR > 0 && d.IT_GGW_MAX == 0 && (p.IVLE == 1 || p.IVLE == 2) &&
                      std::abs(p.I_BER_METH) == 1;
    const bool later = d.XI_WARM && p.NRR == 0;
    d.XI_WARM = warm;
    solveOnce(s, models, io, warm);
    d.XI_WARM = later;
    d.RN_WARM = false;
    if (warm && s.sol.IRC_BERECHN != number(SolveStatus::Converged)) solveOnce(s, models, io, false);
}

namespace detail {
// Start of one pass: coefficients reset and the unknowns at their start values. Returns the
// number of unknowns (the extents, and in the two-phase pass the vapour fraction).
int startPass(GLGEWBER_STATE& s, int ivle) {
    RunInput& p = s.inp;
    Derived& d = s.der;
    Solution& r = s.sol;
    // A pass that follows a split keeps the coefficients it starts from.
    if (!d.SPLIT_FOLLOWED)
        for (int i = 1; i <= p.KOMP_ZAHL; ++i) {
            r.GAMMA_L(i) = d.I_PHASE_MOD == 2 ? 0.0 : 1.0;
            r.PHIS_V(i) = 0.0;
            r.EPS(i) = 1.0;
        }
    r.DET_G = 0.0;
    r.RN.setAll(r.RN.evaluated()); // amounts held by their logarithms: at their stand-ins
    const int N = p.NRR + (ivle == 3 ? 1 : 0);
    for (int j = 1; j <= N; ++j) r.XI(j) = r.XI_START(j);
    return N;
}

// Raoult term of a fluid component: its liquid standard value less its vapour one at P,
// ln(phi0 p0 / P) and the Poynting term, as the two-phase pass splits the phases.
double liquidFromVapour(const GLGEWBER_STATE& s, int i, double RT) {
    const RunInput& p = s.inp;
    const double phi0 = s.pure.PHI0S(i) > 0.0 ? s.pure.PHI0S(i) : 1.0;
    if (condensed(p.I_Cp, i) || !(p.PO_LV(i) > 0.0)) return 0.0;
    return std::log(phi0 * p.PO_LV(i) / p.P) + (p.P - p.PO_LV(i)) * p.VO_L(i) / RT;
}

double givenDataPressureTerm(const GLGEWBER_STATE& s, int i, bool liquidPhase, double P, double RT) {
    const RunInput& p = s.inp;
    if (liquidPhase || condensed(p.I_Cp, i)) return (P - s.der.P_REF) * p.VO_L(i) / RT;
    return std::log(P / s.der.P_REF);
}

// Standard values of the pass's phase and the reaction terms DRG0 formed from them, into v. Given
// reaction data (IDAT > 0) of a vapour-liquid run are those of the vapour: its liquid pass adds
// the Raoult terms, so that the liquid alone meets the law the two-phase pass gives it; so does a
// liquid pass that takes the split's terms (LIQUID_OF_SPLIT).
void passStandardValues(const GLGEWBER_STATE& s, int ivle, int IVLE0, double RT, PassValues& v) {
    const RunInput& p = s.inp;
    const Derived& d = s.der;
    const int N_K = p.KOMP_ZAHL;
    const bool liquidOfVapourData = ivle == 2 && IVLE0 == 3 && (p.IDAT > 0 || d.LIQUID_OF_SPLIT);
    CompArray W;
    for (int i = 1; i <= N_K; ++i) {
        v.G0(i) = ivle == 2 ? p.G0_L(i) : p.G0_iG(i);
        W(i) = liquidOfVapourData ? p.G0_iG(i) : v.G0(i);
        // Given data move to the run pressure; the two-phase pass reacts in the vapour.
        if (p.IDAT == 1) W(i) = givenDataPressureTerm(s, i, ivle == 2 && !liquidOfVapourData, p.P, RT);
        if (liquidOfVapourData) W(i) += liquidFromVapour(s, i, RT);
    }
    for (int j = 1; j <= p.NRR; ++j) {
        double sum = 0.0;
        for (int i = 1; i <= N_K; ++i) sum += p.RNY(i, j) * W(i);
        v.DRG0(j) = sum + (p.IDAT > 0 ? d.DRG0_INP(j) : 0.0);
    }
}

// Power of two that brings a total start amount below 1 kmol to 1 to 2 kmol; 1 for larger ones.
double amountScale(double total) {
    if (!(total > 0.0 && total < 1.0)) return 1.0;
    int e = 0;
    std::frexp(total, &e);
    return std::ldexp(1.0, 1 - e);
}

// No pure condensed components.
bool withoutPurePhases(const RunInput& p) {
    for (int i = 1; i <= p.KOMP_ZAHL; ++i)
        if (condensed(p.I_Cp, i)) return false;
    return true;
}

// One ideal fluid phase without pure condensed components.
bool idealFluidOnly(const GLGEWBER_STATE& s, const PropertyModels& models) {
    const int phase = s.pass.IVLE;
    return withoutPurePhases(s.inp) &&
           ((phase == 1 && models.gasDerivXiZero()) || (phase == 2 && models.activityDerivXiZero()));
}

// The start from the potentials serves a computed zero start of several reactions in one ideal
// fluid phase without pure condensed components.
bool potentialStartFits(const GLGEWBER_STATE& s, const CompArray& XI_START, const PropertyModels& models) {
    if (s.inp.NRR < 2) return false;
    for (int j = 1; j <= s.inp.NRR; ++j)
        if (XI_START(j) != 0.0) return false;
    return idealFluidOnly(s, models);
}

GLGEWBER_STATE subSolveState(GLGEWBER_STATE& s) {
    GLGEWBER_STATE sub = s;
    sub.work = std::move(s.work);
    return sub;
}

void endSubSolve(GLGEWBER_STATE& s, GLGEWBER_STATE& sub) {
    s.work = std::move(sub.work);
    s.budget = sub.budget;
}

void takeAllButInput(GLGEWBER_STATE& s, GLGEWBER_STATE&& sub) {
    sub.inp = std::move(s.inp);
    sub.pass = std::move(s.pass);
    s = std::move(sub);
}

// The run state for a solve of its copy from the solution `from`, with the start amounts, the
// amounts, the N unknowns and their start values multiplied by `scale`.
GLGEWBER_STATE scaledCopy(GLGEWBER_STATE& s, const Solution& from, int N, double scale) {
    GLGEWBER_STATE c = subSolveState(s);
    c.sol = from;
    for (int i = 1; i <= c.inp.KOMP_ZAHL; ++i) c.der.RN0_START(i) *= scale;
    scaleAmounts(c.inp, c.sol, scale);
    for (int j = 1; j <= N; ++j) {
        c.sol.XI(j) *= scale;
        c.sol.XI_START(j) *= scale;
    }
    return c;
}

// The solution of the scaled copy c as the run's, scaled back.
void takeScaledBack(GLGEWBER_STATE& s, GLGEWBER_STATE& c, int N, double scale) {
    endSubSolve(s, c);
    s.sol = std::move(c.sol);
    scaleAmounts(s.inp, s.sol, 1.0 / scale);
    for (int j = 1; j <= N; ++j) {
        s.sol.XI(j) /= scale;
        s.sol.XI_START(j) /= scale;
    }
}

namespace {
// What the Newton iteration of a pass is run with.
struct NewtonPassSetting {
    int limit, N, itMaxEntry;
    bool withPath; // the path of standard values where the iteration fails
    bool trace;    // the run's trace shows the plain steps
    bool scaled;   // the pass solves a scaled copy of the run
};

// The Newton iteration of a pass on the problem the state s holds, and where it fails the steps
// that take over (solvePass).
int newtonPass(GLGEWBER_STATE& s, const NewtonPassSetting& c, const PropertyModels& models, const SolverIo& io,
               PassOutcome& out) {
    const RunInput& p = s.inp;
    Solution& r = s.sol;
    const int N = c.N;
    double& law = out.law;
    // An ideal fluid's zero start: the extents from the element potentials (unchanged where they
    // give none).
    if (N == p.NRR && c.itMaxEntry == 0 && potentialStartFits(s, r.XI_START, models))
        potentialStart({p.KOMP_ZAHL, p.NRR, p.RNY, s.pass.DRG0, s.der.RN0_START}, kZero, r.XI);
    law = HUGE_VAL;
    // A held-pair step's warm start ends at the last places, which the held values are met to.
    const bool polish = s.der.XI_WARM && N == p.NRR;
    // Fluid amounts far below the rest are carried by the trace iteration from the step that
    // would take them below the smallest amount that counts; a traced run shows the plain steps.
    const CompArray XI_FIRST = r.XI;
    if (s.der.RN_WARM && N == p.NRR && c.itMaxEntry == 0 && !c.trace) {
        // A warm start from amounts with trace species: the trace iteration from there.
        const CompArray from = r.RN.evaluated();
        if (traceNewton(s, N, models, kZero, law, &from)) {
            out.ownAmounts = true;
            return 0;
        }
        r.XI = XI_FIRST;
    }
    NewtonOptions o;
    o.limit = c.limit;
    o.N = N;
    o.law = &law;
    o.polish = polish;
    o.handOverTraces = c.itMaxEntry == 0 && !c.trace;
    NewtonEnd status = MNEWT(s, o, models, io);
    o.handOverTraces = false;
    if (status == NewtonEnd::TracesAhead) {
        if (traceNewton(s, N, models, kZero, law)) {
            status = NewtonEnd::Converged;
            out.ownAmounts = true;
        } else {
            r.XI = XI_FIRST;
            status = MNEWT(s, o, models, io);
        }
    }
    // A two-phase pass of a non-ideal liquid whose steps ran out (not the run's own limit) goes
    // on as many with its Jacobian corrected by the steps it takes.
    if (status == NewtonEnd::LimitReached && N > p.NRR && c.itMaxEntry == 0 && models::nonIdealActivity(p.IGL)) {
        o.secantCorrection = true;
        status = MNEWT(s, o, models, io);
    }
    if (status != NewtonEnd::Converged && N == p.NRR && c.itMaxEntry == 0 && c.withPath) {
        // From a start next to the floor of an amount the iteration may come to rest there.
        law = HUGE_VAL;
        if (continuationFromStart(s, N, models) == 0) status = NewtonEnd::Converged;
    }
    return status == NewtonEnd::Converged ? 0 : 1;
}
} // namespace

// Newton iteration of a pass, and for a one-phase pass that fails without a given iteration
// limit the path of standard values. Without a vapour fraction among the unknowns a run whose
// start amounts total below 1 kmol is solved as its copy scaled by a power of two to 1 to 2 kmol
// (exact in binary floating point), so that the smallest amount that counts and the step test
// go with the total; the extents and amounts are scaled back. A traced run, whose trace shows G,
// keeps its amounts. Returns 0 when the pass converged, 1 when not, and sets out.
int solvePass(GLGEWBER_STATE& s, int limit, int N, int itMaxEntry, const PropertyModels& models, const SolverIo& io,
              PassOutcome& out, bool withPath) {
    const RunInput& p = s.inp;
    const bool trace = passMethod(s) == -1 && io.trace != nullptr;
    const double scale =
        limit > 1 && N == p.NRR && !trace ? amountScale(startTotal(p.KOMP_ZAHL, s.der.RN0_START)) : 1.0;
    out = PassOutcome{};
    out.smallest = kZero / scale;
    if (limit <= 1) return 0;
    const NewtonPassSetting c{limit, N, itMaxEntry, withPath, trace, scale != 1.0};
    if (scale == 1.0) return newtonPass(s, c, models, io, out);
    GLGEWBER_STATE copy = scaledCopy(s, s.sol, N, scale);
    const int status = newtonPass(copy, c, models, io, out);
    takeScaledBack(s, copy, N, scale);
    return status;
}

// A pass that failed without a given iteration limit, whose equilibrium may put fluid amounts below
// the smallest that counts: the trace iteration from the last admissible point (or from the
// amounts `from`, where the extents cannot give them), its amounts kept in RN. True when it
// converges.
bool traceEquilibrium(GLGEWBER_STATE& s, int N, int itMaxEntry, const PropertyModels& models, PassOutcome& pass,
                      const CompArray* from) {
    // The reactions' extents, and the vapour fraction behind them in a two-phase pass.
    const int unknowns = s.inp.NRR + (s.pass.IVLE == runcodes::phases::kVapourLiquid ? 1 : 0);
    if (itMaxEntry != 0 || N != unknowns || !traceNewton(s, N, models, pass.smallest, pass.law, from)) return false;
    pass.ownAmounts = true;
    return true;
}

// Amounts at the extents reached; one below the smallest that counted, or not finite, at the floor.
// Amounts the pass formed each from its own terms stay.
void passAmounts(GLGEWBER_STATE& s, const PassOutcome& pass) {
    RunInput& p = s.inp;
    Solution& r = s.sol;
    if (pass.ownAmounts) return;
    const double smallest = pass.smallest;
    for (int i = 1; i <= p.KOMP_ZAHL; ++i) {
        double v = s.der.RN0_START(i);
        for (int j = 1; j <= p.NRR; ++j) v += p.RNY(i, j) * r.XI(j);
        r.RN.set(i, v < smallest || !std::isfinite(v) ? kFloor : v);
    }
}

// How a pass ended: 0 when it reached the equilibrium, its result meeting the law test.
struct PassEnd {
    int status = 1;
};

// What a pass of the Newton method is solved with.
struct PassSetting {
    int limit;      // iteration limit
    int N;          // unknowns
    int itMaxEntry; // iteration limit the run gave (0: none)
    int IVLE0;      // phases of the run
    const CompArray* traceStart = nullptr; // amounts the trace iteration starts from (none: the extents')
};

// A one-phase fluid pass without pure condensed phases, by any model: the trace iteration from
// the Gibbs minimum of the ideal mixture over the conserved quantities, which the element
// potentials reach from any start (G is convex there), where the Newton iteration from the
// extents got lost among the traces. For a non-ideal fluid that minimum is only a start: its
// amounts lie within the factors of the activity or fugacity coefficients from those of the
// fluid's own equilibrium, which the trace iteration then takes in; from the feed, a major
// species that the equilibrium makes a trace falls by a part of itself a step, far too slowly.
// True when it converges; the run state as it was otherwise.
bool tracesFromPotentials(GLGEWBER_STATE& s, const PassSetting& c, const PropertyModels& models, PassOutcome& pass) {
    const RunInput& p = s.inp;
    Solution& r = s.sol;
    if (c.N != p.NRR || c.itMaxEntry != 0 || c.limit <= 1 || p.NRR < 1) return false;
    CompArray n, xi;
    const bool onePhaseFluid = (s.pass.IVLE == runcodes::phases::kVapour || s.pass.IVLE == runcodes::phases::kLiquid) &&
                               withoutPurePhases(p);
    if (!onePhaseFluid ||
        !potentialMinimum({p.KOMP_ZAHL, p.NRR, p.RNY, s.pass.DRG0, s.der.RN0_START}, kZero, kRangeFloor, n, xi))
        return false;
    const CompArray XI = r.XI;
    for (int j = 1; j <= p.NRR; ++j) r.XI(j) = xi(j);
    if (traceEquilibrium(s, c.N, c.itMaxEntry, models, pass, &n)) return true;
    r.XI = XI;
    return false;
}

// An ideal gas beside pure condensed phases: the Gibbs minimum over the conserved quantities,
// whose potentials give the set of phases present (G is convex, so the one set that meets every
// condition), where the searches over the faces got lost; the trace iteration from its amounts,
// on the face of the phases it leaves absent. True when it converges; the run state as it was
// otherwise.
bool phasesFromPotentials(GLGEWBER_STATE& s, const PassSetting& c, const PropertyModels& models) {
    const RunInput& p = s.inp;
    Solution& r = s.sol;
    if (c.N != p.NRR || c.itMaxEntry != 0 || c.limit <= 1 || p.NRR < 1 || s.pass.IVLE != runcodes::phases::kVapour ||
        !models.gasDerivXiZero())
        return false;
    if (withoutPurePhases(p)) return false;
    CompIntArray pure;
    for (int i = 1; i <= p.KOMP_ZAHL; ++i) pure(i) = condensed(p.I_Cp, i) ? 1 : 0;
    PhasesMinimum m;
    if (!gasBesidePhasesMinimum({p.KOMP_ZAHL, p.NRR, p.RNY, s.pass.DRG0, s.der.RN0_START}, pure, m)) return false;
    // The smallest amount that counts goes with the start total, as in solvePass.
    PassOutcome pass;
    pass.smallest = kZero / amountScale(startTotal(p.KOMP_ZAHL, s.der.RN0_START));
    const Solution keep = r;
    int usedUp = 0;
    if (purePhasesAbsentAt(s, m, c.limit, c.itMaxEntry, models, pass.smallest, usedUp)) {
        r.USED_UP_COMP = usedUp;
        return true;
    }
    r = keep;
    // Every phase present: the whole run's trace iteration from there.
    CompArray n = m.n, xi, weight;
    for (int i = 1; i <= p.KOMP_ZAHL; ++i) {
        if ((pure(i) != 0 && !(n(i) > 0.0)) || m.gasUsedUp) return false;
        n(i) = std::max(n(i), kRangeFloor);
        weight(i) = std::max(n(i), kZero);
    }
    if (!extentsOf({p.KOMP_ZAHL, p.NRR, p.RNY, s.pass.DRG0, s.der.RN0_START}, n, weight, xi)) return false;
    for (int j = 1; j <= p.NRR; ++j) r.XI(j) = xi(j);
    if (traceEquilibrium(s, c.N, c.itMaxEntry, models, pass, &n)) return true;
    r = keep;
    return false;
}

// The equilibrium of a pass: the Newton iteration (which carries the trace species itself), then
// in turn the steps that take over where it fails; 0 when one of them reaches the equilibrium.
PassEnd passEquilibriumAsGiven(GLGEWBER_STATE& s, const PassSetting& c, const PropertyModels& models,
                               const SolverIo& io) {
    const RunInput& p = s.inp;
    Solution& r = s.sol;
    const bool purePhases = c.IVLE0 != 3 && s.der.NK_KOND > 0;
    PassOutcome pass;
    const int status = solvePass(s, c.limit, c.N, c.itMaxEntry, models, io, pass, !purePhases);
    passAmounts(s, pass);
    // Each amount to its own last places from the amounts reached.
    auto refined = [&] {
        return c.N != p.NRR || c.limit <= 1 || pass.ownAmounts || refineAtAmounts(s, models, pass.smallest, pass.law);
    };
    // The trace iteration from the last admissible point.
    auto traces = [&] { return c.limit > 1 && traceEquilibrium(s, c.N, c.itMaxEntry, models, pass, c.traceStart); };
    // A result of another iteration counts where it meets every law and every conserved quantity
    // at its amounts, or the trace iteration reaches that from there (a gas that the pure phases
    // take up whole meets none of its laws); the trace iteration's own result meets them.
    auto lawful = [&](LawsAt at) { return c.limit <= 1 || lawsMet(s, models, at); };
    // Last, the pure phases may have taken up the fluid phase whole.
    auto usedUpFluid = [&] {
        return purePhases &&
               purePhaseEquilibrium(s, c.limit, c.itMaxEntry, models, pass.smallest, r.USED_UP_COMP, true);
    };
    // The Newton iteration in the extents (and the refinement after it) ends only with every law
    // within the tolerance at the amounts it forms.
    if (status == 0 && refined() && (pass.ownAmounts || lawful(LawsAt::Held))) return {0};
    // Where the Newton iteration fails, in turn. With pure phases the faces come first: a used-up
    // pure phase held at the floor.
    const bool faces = status != 0 && purePhases && c.N == p.NRR && c.itMaxEntry == 0;
    if (faces && purePhaseEquilibrium(s, c.limit, c.itMaxEntry, models, pass.smallest, r.USED_UP_COMP) &&
        lawful(LawsAt::Unevaluated))
        return {0};
    if (traces()) return {0};
    if (usedUpFluid()) return {0};
    if (tracesFromPotentials(s, c, models, pass)) return {0};
    return {1};
}

// Largest extent that some reaction can run alone from the start amounts, forward or back.
double reactingScale(const GLGEWBER_STATE& s) {
    const RunInput& p = s.inp;
    double widest = 0.0;
    for (int j = 1; j <= p.NRR; ++j) {
        double forward = HUGE_VAL, back = HUGE_VAL;
        for (int i = 1; i <= p.KOMP_ZAHL; ++i) {
            const double nu = p.RNY(i, j);
            if (nu < 0.0) forward = std::min(forward, s.der.RN0_START(i) / -nu);
            if (nu > 0.0) back = std::min(back, s.der.RN0_START(i) / nu);
        }
        for (double x : {forward, back})
            if (x < HUGE_VAL) widest = std::max(widest, x);
    }
    return widest;
}

// Where a pass starts and the scale of its copy.
struct ScaledStart {
    Solution from;
    double scale;
};

// A pass that failed as given: its copy scaled from `start` where there is one, then an ideal gas
// beside pure phases from the potentials of its conserved quantities; the end `given` where these
// fail too. Apart from passEquilibrium, which every pass runs.
[[gnu::noinline]] PassEnd afterPassFailed(GLGEWBER_STATE& s, const PassSetting& c, const PropertyModels& models,
                                          const SolverIo& io, const ScaledStart* start, PassEnd given) {
    if (start) {
        // The copy starts where the pass did; where it fails too, the run keeps its own pass's end.
        const double scale = start->scale;
        GLGEWBER_STATE copy = scaledCopy(s, start->from, c.N, scale);
        const PassEnd scaled = passEquilibriumAsGiven(copy, c, models, io);
        if (scaled.status == 0) {
            takeScaledBack(s, copy, c.N, scale);
            return scaled;
        }
        endSubSolve(s, copy);
    }
    if (phasesFromPotentials(s, c, models)) return {0};
    return given;
}

// The ways a pass reaches its equilibrium, in the order they are tried; the first whose result
// passes the law test (every law in logarithms and every conserved quantity to its carriers'
// precision) is the pass's result, on every path, two-phase pass included. The trace iteration
// holds that test as its own convergence test, species below the range of its amounts included
// (solved at its end in their logarithms, on its basis and with its line search); a result of
// another way that misses it goes on in the trace iteration from its amounts and extents (lawsMet).
//   solvePass:
//     potentialStart         an ideal fluid's zero start: extents from the element potentials,
//                            where Newton steps from zero get lost among the traces
//     traceNewton, warm      a held-pair step's amounts with traces go on from those amounts
//     MNEWT                  the Newton iteration in the extents, which most runs end with
//     traceNewton            takes over where MNEWT would put an amount below the smallest that
//                            counts; MNEWT again from the first extents where it fails
//     continuationFromStart  the path of standard values, for a start next to an amount's floor
//                            (runs without pure phases)
//   passEquilibriumAsGiven, after a pass that converged:
//     refineAtAmounts        each converged amount to its own last places
//     lawsMet                the law test, on in the trace iteration where it misses
//   passEquilibriumAsGiven, after a pass that failed:
//     purePhaseEquilibrium   a used-up pure phase held at the floor (runs with pure phases)
//     traceEquilibrium       fluid amounts far below the rest, from the last admissible point
//     purePhaseEquilibrium   the pure phases take up the fluid phase whole
//     tracesFromPotentials   the ideal fluid's Gibbs minimum over its conserved quantities (dual
//                            minimum where the steps stall), where the extents got lost among
//                            traces; for a non-ideal one-phase fluid as the start
//   passEquilibrium:
//     scaledCopy             the whole chain again on a copy scaled so the reactions move 1 to 2
//                            kmol, where they can move only amounts next to the smallest that counts
//     phasesFromPotentials   an ideal gas beside pure phases: its Gibbs minimum over the conserved
//                            quantities, which also gives the set of phases present, where the
//                            face searches got lost
//
// Every way a solve ends, from the top (its status in IRC_BERECHN):
//   BERECHN          the run's evaluations spent: no solve, NotFound. A held-pair step's warm
//                    start (from the extents the last step left) that does not converge is
//                    solved once more cold, from the computed start extents: solveOnce twice.
//                    (solveHeldStep: where the solve after a held-pair Newton step fails, T and p
//                    go back where the step began and BERECHN runs once more from there.)
//   solveOnce        a method code other than 1 or 2: NotFound, the start values no equilibrium.
//     Newton method  code 1, and every vapour-liquid run: NEWTON below, whose outcome is the
//                    status.
//     gradient       code 2, one-phase runs: NAPHTALI on the amounts. A converged descent (or
//                    one at the run's own iteration limit) counts where it meets every law within
//                    kLawTolerance, after one Newton step from its amounts or else
//                    refineAtAmounts, and G has no direction of negative curvature there
//                    (naphtaliResults); amounts whose extents cannot be fitted:
//                    ExtentsNotRecoverable. One that misses that, and a descent that stopped
//                    short (evaluations spent, a value not finite, the pass limit, a step below
//                    its limit), is finished: with pure phases, a used-up one held at the floor
//                    by purePhaseEquilibrium on the Newton method's terms, taken as
//                    naphtaliResults takes a result (usedUpAfterGradient); then NEWTON from the
//                    extents behind the amounts reached, then from the run's start extents
//                    (finishWithNewton, which sets NEWTON_FINISH); else NotFound.
//     either         a fluid phase whose G may have several minima goes on to the lowest
//                    (lowestMinimum): where G is lower elsewhere but no lower minimum is
//                    reached, NotFound with LOWER_G_UNREACHED.
//                    A gas run whose cubic gas may have several minima and whose iteration
//                    failed (no iteration limit given) goes on from the lowest point of that
//                    search's scan and its dips (gasMinimumFromScan).
//   NEWTON           phase code outside 1..3, or a vapour-liquid run with more than
//                    kMaxComp - 1 reactions: Failed; a vapour-liquid run with a fluid component
//                    without vapour pressure: NoVapourPressure (NotFound). Then the passes, each
//                    by runPass: passEquilibrium (above), and for a one-phase pass that converged
//                    the move from a saddle to a minimum (settledPass, whose moves meet the same
//                    law test; none reached: SADDLE, the pass failed). The passes of a
//                    vapour-liquid run, the phase decision between them and every way it ends
//                    are listed at NewtonPasses. Every state it chooses whose liquid or vapour
//                    fails its tangent-plane test goes on, without an iteration limit, to the
//                    search for the lowest G of the vapour + one-liquid model
//                    (lowestVapourLiquidState): flashes from trial liquids and from the lowest
//                    points of a grid, with reactions the extents' steps along their conditions
//                    and the two-phase pass from the state reached. A lower state whose split
//                    meets its laws is the result (Converged); a lower G none of them writes is
//                    Failed with LOWER_G_UNREACHED.
//
// A pass whose reactions can move only amounts next to the smallest that counts (start amounts
// of 1e-11 kmol beside a kmol of a pure phase) and that fails as given is solved once more as its
// copy with every amount scaled by a power of two, so that the reactions move 1 to 2 kmol: G is
// homogeneous of degree one in the amounts at T and p, so the equilibrium scales back exactly.
// A pass that fails both ways keeps the state of its first failure.
PassEnd passEquilibrium(GLGEWBER_STATE& s, const PassSetting& c, const PropertyModels& models, const SolverIo& io) {
    constexpr double kNarrowReactions = 1e3 * kZero;
    const RunInput& p = s.inp;
    Solution& r = s.sol;
    const double widest = p.NRR > 0 && c.N == p.NRR && c.itMaxEntry == 0 && c.limit > 1 ? reactingScale(s) : 0.0;
    const bool narrow = widest > 0.0 && widest < kNarrowReactions;
    const std::unique_ptr<const ScaledStart> start =
        narrow ? std::make_unique<const ScaledStart>(ScaledStart{r, amountScale(widest)}) : nullptr;
    const PassEnd given = passEquilibriumAsGiven(s, c, models, io);
    if (given.status == 0) return given;
    return afterPassFailed(s, c, models, io, start.get(), given);
}

// The pass's state at its amounts: coefficients, stability determinant, and for a one-phase run
// the enthalpies, entropies and volumes of reaction. Returns the curvature there.
Curvature evaluatePass(GLGEWBER_STATE& s, const PropertyModels& models, const SolverIo& io, int ivle, int IVLE0, int N,
                       double RT) {
    RunInput& p = s.inp;
    Solution& r = s.sol;
    ChemfunBinding cb(s, r.XI, r.RN.evaluated());
    CHEMFUN(cb.in, cb.out, models, passMethod(s) == -1 ? io.trace : nullptr);
    if (r.RN.anyBelowFloor()) lawsAtLogAmounts(p, r.RN.lnAmounts(), r.DRG);
    Curvature c = passCurvature(s, models, N, r.D2G_DKSI2);
    r.DET_G = c.det.toDouble();
    if (c.regular) {
        if (ivle == 1) r.DET_G_HOM_V = c.det;
        if (ivle == 2) r.DET_G_HOM_L = c.det;
        if (ivle == 3) r.DET_G_HET = c.det;
    }
    if (IVLE0 == 1) {
        gasResults(s);
        for (int j = 1; j <= p.NRR; ++j) r.DRS(j) = r.DRH(j) - r.N_FL * p.T * cb.DV_DT * cb.DP_DKSI(j) / RT;
    } else if (IVLE0 == 2) {
        liquidResults(s);
    }
    return c;
}

// A one-phase pass that converged to the curvature c: where G has a direction of negative
// curvature there, the iteration moves on along it to a minimum, which is evaluated. 0 at a point
// without one; 1, with SADDLE set, where none is reached. A point on a face of the pure-phase
// search (a used-up phase held at the floor) is settled in that face's own reactions.
int settledPass(GLGEWBER_STATE& s, const PropertyModels& models, const SolverIo& io, int ivle, int IVLE0, int N,
                double RT, const Curvature& c) {
    if (!c.negative || s.sol.USED_UP_COMP != 0) return 0;
    if (settleOnMinimum(s, models, N, c, [&] { return evaluatePass(s, models, io, ivle, IVLE0, N, RT); })) return 0;
    s.sol.SADDLE = true;
    return 1;
}

int runPass(GLGEWBER_STATE& s, const PropertyModels& models, const SolverIo& io, CompArray* twoPhaseStart) {
    const RunInput& p = s.inp;
    Derived& d = s.der;
    const double RT = kGasConstant * p.T;
    const int ivle = s.pass.IVLE, IVLE0 = p.IVLE, itMaxEntry = d.IT_GGW_MAX;
    const int limit = itMaxEntry == 0 ? kNewtonLimit : itMaxEntry;
    const int N = startPass(s, ivle);
    passStandardValues(s, ivle, IVLE0, RT, s.pass);
    d.I_PHASE_MOD = phaseMod(ivle);
    const PassEnd pass = passEquilibrium(s, {limit, N, itMaxEntry, IVLE0, twoPhaseStart}, models, io);
    const Curvature c = evaluatePass(s, models, io, ivle, IVLE0, N, RT);
    if (pass.status == 0 && ivle != 3 && itMaxEntry == 0) return settledPass(s, models, io, ivle, IVLE0, N, RT, c);
    return pass.status;
}
} // namespace detail

namespace detail {

NewtonOutcome twoPhaseEnd(GLGEWBER_STATE& s, const PropertyModels& models, const SolverIo& io,
                          const Solution* gasPass) {
    switch (lowestVapourLiquidState(s, models, io, gasPass, ChosenPhases::TwoPhase)) {
    case VapourLiquidLowest::Lower: return NewtonOutcome::Converged;
    case VapourLiquidLowest::Unreached: return NewtonOutcome::Failed;
    case VapourLiquidLowest::Kept: break;
    }
    return twoPhaseLawsHold(s, models) ? NewtonOutcome::Converged : NewtonOutcome::Failed;
}

namespace {

constexpr NewtonOutcome kLiquidOnly = NewtonOutcome::AboveBubblePressure;
constexpr NewtonOutcome kVapourOnly = NewtonOutcome::BelowDewPressure;

// The passes of the Newton method for one run: a one-phase run's single pass; for a vapour-liquid
// run the liquid-only pass, the gas-only pass, the phase decision by their bubble and dew pressure
// test, and the two-phase pass. Every way the run ends, with its outcome:
//   one-phase run      its pass converged: Converged; failed: Failed.
//   liquid pass        a liquid whose G may have several minima reaches no lowest one: Failed.
//   gas pass           p above the liquid pass's settled bubble pressure: liquid only, p below the
//                      gas pass's settled dew pressure: vapour only (onePhase). Without reactions
//                      the flash is the state (flashWithoutReactions). A test that settles no
//                      pressure or flash that decides the phases: withoutSplit.
//   two-phase pass     held on a bound of the vapour fraction, or its mixture one-phase at p:
//                      that phase (onePhase); failed from the share of p between the pressures:
//                      once more from the flash of the gas pass's mixture, then withoutSplit from
//                      the gas pass; a liquid whose G may have several minima reaches no lowest
//                      two-phase state: Failed; else twoPhaseEnd.
//   onePhase           the search for the lowest state (lowestVapourLiquidState) writes a lower
//                      two-phase state: Converged; sees a lower G it cannot write: Failed; else
//                      that phase's pass (AboveBubblePressure, BelowDewPressure) where its own
//                      test allows it at p (the liquid does not boil, the vapour does not
//                      condense), Failed where not; a liquid pass that boils while the two-phase
//                      pass ends on the liquid bound: the liquid in the split's terms
//                      (liquidOfSplit) where it does not boil (AboveBubblePressure).
//   twoPhaseEnd        the search writes a lower state: Converged; sees one it cannot write:
//                      Failed; else Converged where the split meets its laws, Failed where not.
//   withoutSplit       a vapour from which no liquid condenses: BelowDewPressure; the search from
//                      the mixture as one liquid writes a state: Converged; else Failed
//                      (PHASE_TEST_FAILED where the test itself did not settle).
class NewtonPasses {
public:
    NewtonPasses(GLGEWBER_STATE& s, const PropertyModels& models, const SolverIo& io)
        : s_(s), models_(models), io_(io), p_(s.inp), r_(s.sol), NRR_(s.inp.NRR), itMaxEntry_(s.der.IT_GGW_MAX),
          IVLE0_(s.inp.IVLE), ivle_(IVLE0_ == 3 ? 2 : IVLE0_) {}

    NewtonOutcome run() {
        std::optional<NewtonOutcome> end;
        while (!end) {
            // The pass's own phase mode while it and the steps after it run; the run's after it.
            const ScopedSetting passPhases(s_.pass.IVLE, ivle_);
            const ScopedSetting followed(s_.der.SPLIT_FOLLOWED, ivle_ == 3 && fromModelState_);
            // The gas pass is the vapour-only state: the record's gas, until its solution is kept.
            holdVapourOfRecord(s_, ivle_ == 1);
            end = runPass(s_, models_, io_, ivle_ == 3 ? &twoPhaseStart_ : nullptr) != 0 ? afterFailedPass() : afterPass();
        }
        s_.der.IT_GGW_MAX = itMaxEntry_;
        // A state without liquid holds the record's gas as its vapour.
        holdVapourOfRecord(s_, *end == NewtonOutcome::BelowDewPressure);
        return *end;
    }

private:
    // A pass that did not converge: a two-phase pass held on a bound of the vapour fraction
    // without meeting the split condition lies in that one phase; one that started from the
    // model's state starts once more from the interpolated start, one from that start once more
    // from the gas pass's flash, and one that fails from there too goes on from the gas pass to
    // the search from the mixture as one liquid (a liquid of quite another composition than the
    // passes' can form).
    std::optional<NewtonOutcome> afterFailedPass() {
        if (ivle_ != 3) return NewtonOutcome::Failed;
        const double eta = r_.XI(NRR_ + 1);
        if (eta <= kOnVapourBound) return onePhase(kLiquidOnly);
        if (eta >= 1.0 - kOnVapourBound) return onePhase(kVapourOnly);
        if (fromModelState_) {
            fromModelState_ = false;
            r_ = *gasPass_;
            startTwoPhase(interpolatedEta_);
            return std::nullopt;
        }
        if (startFromGasFlash()) return std::nullopt;
        r_ = *gasPass_;
        return withoutSplit(true);
    }

    // A pass that converged: the run's end, or the next pass.
    std::optional<NewtonOutcome> afterPass() {
        if (IVLE0_ != 3) return NewtonOutcome::Converged;
        // A liquid whose G may have several minima: the liquid-only state and the two-phase pass's
        // start are its lowest.
        if (ivle_ == 2 && itMaxEntry_ == 0 && gibbsMayHaveSeveralMinima(s_, models_) && !lowestMinimum(s_, models_, io_))
            return NewtonOutcome::Failed;
        // The phase test: the one-phase passes and the two-phase pass need its pressures, the gas
        // pass of a run without reactions its flash.
        const int tst = phaseTest(ivle_ == 1 && NRR_ == 0);
        if (ivle_ == 3) return afterTwoPhasePass(tst);
        if (ivle_ == 1) return afterGasPass(tst);
        keepLiquidPass();
        return std::nullopt;
    }

    std::optional<NewtonOutcome> afterTwoPhasePass(int tst) {
        // A solution whose mixture does not split at P is not a two-phase state.
        if (tst == kVleLiquidOnly) return onePhase(kLiquidOnly);
        if (tst == kVleVapourOnly) return onePhase(kVapourOnly);
        // A liquid whose G may have several minima: on to the lowest two-phase state.
        if (itMaxEntry_ == 0 && liquidMayHaveSeveralMinima(s_, models_) && !lowestTwoPhaseMinimum(s_, models_, io_))
            return NewtonOutcome::Failed;
        return twoPhaseEnd(s_, models_, io_, gasPass_.get());
    }

    // The liquid pass needs the bubble pressure of its test (not settled, it decides nothing);
    // the gas pass follows from the same start.
    void keepLiquidPass() {
        bubbleKnown_ = to_.bubbleSettled;
        r_.PLV_TST = bubbleKnown_ ? to_.PLV : 0.0;
        liquidResults(s_);
        for (int j = 1; j <= NRR_; ++j) XI_L_(j) = r_.XI(j);
        liquidPass_ = std::make_unique<Solution>(r_);
        ivle_ = 1;
    }

    // The gas pass needs the dew pressure of its test (found after the bubble pressure); then the
    // phase decision, on the run's pressure taken as a test pressure within a part in 1e9: each
    // phase alone by the pressure its own pass's test settled; between them the two-phase pass
    // from their share of P, or where they coincide, one is not settled or no reaction moves,
    // from the flash.
    std::optional<NewtonOutcome> afterGasPass(int tst) {
        const bool dewKnown = tst != kVleNoPressure && tst != kVleNoData;
        r_.PVL_TST = dewKnown ? to_.PVL : 0.0;
        gasResults(s_);
        gasPass_ = std::make_unique<Solution>(r_);
        holdVapourOfRecord(s_, false);
        double atP = p_.P;
        if (std::fabs(atP - r_.PLV_TST) / atP < 1e-9) atP = r_.PLV_TST;
        if (bubbleKnown_ && atP > r_.PLV_TST) return onePhase(kLiquidOnly);
        if (std::fabs(atP - r_.PVL_TST) / atP < 1e-9) atP = r_.PVL_TST;
        if (dewKnown && atP < r_.PVL_TST) return onePhase(kVapourOnly);
        const bool interpolated = NRR_ > 0 && bubbleKnown_ && dewKnown && r_.PLV_TST > r_.PVL_TST;
        if (NRR_ > 0 && !interpolated) tst = phaseTest(true);
        if (NRR_ == 0) return flashWithoutReactions(tst);
        if (tst != kVleTwoPhase && !interpolated) return withoutSplit(false);
        const double eta =
            std::clamp(interpolated ? (atP - r_.PLV_TST) / (r_.PVL_TST - r_.PLV_TST) : etaTest_, 0.0, 1.0);
        startTwoPhase(eta);
        interpolatedEta_ = eta;
        // A liquid that can split: from the state of the model that the flash of the start's
        // amounts from the liquid pass's liquid and the steps of the extents reach, where one is.
        if (itMaxEntry_ == 0)
            fromModelState_ = twoPhaseStartOfModel(s_, models_, liquidPass_->RN.evaluated(), twoPhaseStart_);
        ivle_ = 3;
        return std::nullopt;
    }

    // Without reactions the flash is the state: its split, where it meets its laws. On a boundary
    // (a test pressure) the mixture lies whole in one phase at its start of splitting.
    NewtonOutcome flashWithoutReactions(int tst) {
        startTwoPhase(std::clamp(etaTest_, 0.0, 1.0));
        if (tst == kVleTwoPhase && onVapourBound(etaTest_)) return NewtonOutcome::Converged;
        const bool split = tst == kVleTwoPhase && takeFlash(s_, etaTest_, to_, models_);
        return split ? twoPhaseEnd(s_, models_, io_, gasPass_.get()) : withoutSplit(tst == kVleTwoPhase);
    }

    // The two-phase pass's start at the vapour fraction eta: the one-phase passes' extents and
    // amounts mixed in that share.
    void startTwoPhase(double eta) {
        r_.XI_START(NRR_ + 1) = r_.XI(NRR_ + 1) = eta;
        for (int j = 1; j <= NRR_; ++j)
            r_.XI_START(j) = r_.XI(j) = eta * gasPass_->XI(j) + (1.0 - eta) * XI_L_(j);
        for (int i = 1; i <= p_.KOMP_ZAHL; ++i)
            twoPhaseStart_(i) = eta * gasPass_->RN.evaluated(i) + (1.0 - eta) * liquidPass_->RN.evaluated(i);
    }

    // Bubble and dew pressure test of the solution, with the flash of a mixture between them where
    // asked: etaTest_ the vapour fraction it leaves.
    int phaseTest(bool flash) {
        VleTestIn ti = vleTestInput(s_);
        ti.pressuresOnly = !flash;
        etaTest_ = r_.XI(NRR_ + 1);
        double P = p_.P;
        to_ = VleTestOut{};
        const int tst = VLETEST(ti, P, etaTest_, to_, models_);
        r_.IRC_MODELL |= to_.IRC_MODELL;
        return tst;
    }

    // The two-phase pass that fails from the share of P between the test pressures starts once
    // more from the vapour fraction of the gas pass's mixture flashed at P, where its test settles:
    // where the reactions move little between the passes, the two-phase state's own, which that
    // share can miss by far.
    bool startFromGasFlash() {
        if (flashTried_ || !gasPass_) return false;
        flashTried_ = true;
        const double from = r_.XI_START(NRR_ + 1);
        r_ = *gasPass_;
        if (phaseTest(true) != kVleTwoPhase) return false;
        const double eta = std::clamp(etaTest_, 0.0, 1.0);
        if (eta == from) return false;
        startTwoPhase(eta);
        return true;
    }

    // Liquid only (above the bubble pressure) or vapour only (below the dew pressure): the state is
    // that phase's own pass, when its own test allows that phase at P (the liquid does not boil,
    // the vapour does not condense); else none.
    NewtonOutcome onePhase(NewtonOutcome status) {
        const bool liquid = status == kLiquidOnly;
        // The two-phase pass held on the liquid bound: its liquid, in the split's own terms.
        const std::unique_ptr<const Solution> splitLiquid =
            liquid && ivle_ == 3 && r_.XI(NRR_ + 1) <= kOnVapourBound ? std::make_unique<const Solution>(r_) : nullptr;
        const bool boils = liquid && liquidPass_ && !(p_.P >= liquidPass_->PLV_TST * (1.0 - 1e-9));
        const bool condenses = !liquid && gasPass_ && !(p_.P <= gasPass_->PVL_TST * (1.0 + 1e-9));
        if (liquid && liquidPass_) takePassSolution(r_, *liquidPass_, NRR_, 0.0);
        if (!liquid && gasPass_) takePassSolution(r_, *gasPass_, NRR_, 1.0);
        // A phase that fails its tangent-plane test: a two-phase state may lie lower, also where
        // the phase's own test does not allow it at P (its liquid boils, its vapour condenses).
        if (liquidPass_ && gasPass_)
            switch (lowestVapourLiquidState(s_, models_, io_, gasPass_.get(),
                                            liquid ? ChosenPhases::Liquid : ChosenPhases::Vapour)) {
            case VapourLiquidLowest::Lower: return NewtonOutcome::Converged;
            case VapourLiquidLowest::Unreached: return NewtonOutcome::Failed;
            case VapourLiquidLowest::Kept: break;
            }
        if (boils && splitLiquid) return liquidOfSplit(*splitLiquid);
        if (boils || condenses) return NewtonOutcome::Failed;
        return homogeneous(status);
    }

    // A liquid pass that boils at P, its standard values other than those the split gives the
    // liquid, while the two-phase pass ends on the liquid bound: the liquid alone in the split's
    // terms, the liquid pass once more from the extents on that bound with the liquid's standard
    // values the split gives it, where it converges, does not boil at P and the search for the
    // lowest state keeps it or writes a lower one. Failed, the liquid pass's solution kept, where
    // not.
    NewtonOutcome liquidOfSplit(const Solution& atBound) {
        const Solution liquidPass = r_;
        r_ = atBound;
        for (int j = 1; j <= NRR_; ++j) r_.XI_START(j) = r_.XI(j);
        int st = 1;
        {
            const ScopedSetting passPhases(s_.pass.IVLE, 2);
            const ScopedSetting splitTerms(s_.der.LIQUID_OF_SPLIT, true);
            st = runPass(s_, models_, io_, nullptr);
        }
        if (st == 0) phaseTest(false);
        if (st == 0 && to_.bubbleSettled && p_.P >= to_.PLV * (1.0 - 1e-9)) {
            liquidResults(s_);
            r_.PLV_TST = to_.PLV;
            r_.XI(NRR_ + 1) = 0.0;
            switch (lowestVapourLiquidState(s_, models_, io_, gasPass_.get(), ChosenPhases::Liquid)) {
            case VapourLiquidLowest::Lower: return NewtonOutcome::Converged;
            case VapourLiquidLowest::Kept: return homogeneous(kLiquidOnly);
            case VapourLiquidLowest::Unreached: break;
            }
        }
        r_ = liquidPass;
        return NewtonOutcome::Failed;
    }

    // The one-phase state kept as the run's: no determinant of the vapour-liquid passes.
    NewtonOutcome homogeneous(NewtonOutcome status) {
        r_.DET_G = 0.0;
        r_.DET_G_HOM_V = r_.DET_G_HOM_L = 0.0;
        return status;
    }

    // No split of the phase test to take (its pressures or its flash not settled, or its split
    // not meeting its laws): a vapour from which no liquid condenses is the lowest state; else
    // the search for the lowest state from the mixture as one liquid, and where it writes none no
    // result.
    NewtonOutcome withoutSplit(bool testSettled) {
        if (!testSettled && gasPass_ && vapourStaysVapour(s_, models_)) {
            takePassSolution(r_, *gasPass_, NRR_, 1.0);
            return homogeneous(kVapourOnly);
        }
        if (lowestVapourLiquidState(s_, models_, io_, gasPass_.get(), ChosenPhases::NoSplit) == VapourLiquidLowest::Lower)
            return NewtonOutcome::Converged;
        r_.PHASE_TEST_FAILED = !testSettled;
        return NewtonOutcome::Failed;
    }

    GLGEWBER_STATE& s_;
    const PropertyModels& models_;
    const SolverIo& io_;
    const RunInput& p_;
    Solution& r_;
    const int NRR_, itMaxEntry_, IVLE0_;
    int ivle_; // phase mode of the next pass
    CompArray XI_L_; // extents of the liquid pass
    // Solutions of the liquid-only and the gas-only pass, for a one-phase outcome.
    std::unique_ptr<Solution> liquidPass_, gasPass_;
    // The two-phase pass's start amounts, the one-phase passes' amounts mixed as its extents are:
    // a trace species those passes carried below the last places of its extents keeps its amount.
    CompArray twoPhaseStart_;
    VleTestOut to_;        // the last phase test
    double etaTest_ = 0.0; // the vapour fraction it left
    bool bubbleKnown_ = false; // the liquid pass's test settled its bubble pressure
    bool flashTried_ = false;  // the two-phase pass started once more from the gas pass's flash
    // The two-phase pass starts from a state of the model found apart (twoPhaseStartOfModel), or
    // from the interpolated vapour fraction interpolatedEta_.
    bool fromModelState_ = false;
    double interpolatedEta_ = 0.0;
};

} // namespace
} // namespace detail

NewtonOutcome NEWTON(GLGEWBER_STATE& s, const PropertyModels& models, const SolverIo& io) {
    const RunInput& p = s.inp;
    // Phase mode 4 (both phases from one equation of state) is not offered.
    if (p.IVLE < 1 || p.IVLE > 3) return NewtonOutcome::Failed;
    if (p.IVLE == 3) {
        // Every fluid component needs a vapour pressure to take part in the split.
        if (missingVapourPressure(p.KOMP_ZAHL, p.I_Cp, p.PO_LV) != 0) return NewtonOutcome::NoVapourPressure;
        if (p.NRR + 1 > kMaxComp) return NewtonOutcome::Failed;
    }
    s.sol.USED_UP_COMP = 0;
    return detail::NewtonPasses(s, models, io).run();
}

void RKTFORT(int KOMP_ZAHL, int NRR, const CompMatrix& RNY, const CompArray& RN0, const CompArray& RN, CompArray& XI,
             int& IRC) {
    for (int j = 1; j <= NRR; ++j) XI(j) = 0.0;
    IRC = 0;
    if (KOMP_ZAHL < NRR) {
        IRC = 1;
        return;
    }
    CompMatrix A;
    CompArray b;
    for (int i = 1; i <= NRR; ++i) {
        b(i) = RN(i) - RN0(i);
        for (int j = 1; j <= NRR; ++j) A(i, j) = RNY(i, j);
    }
    double det = 0.0;
    int irc = 0;
    DETERMIN(NRR, A, det, irc);
    if (std::fabs(det) < 1e-11) {
        // Leading block singular: least squares over all components (normal equations).
        for (int j = 1; j <= NRR; ++j) {
            double c = 0.0;
            for (int i = 1; i <= KOMP_ZAHL; ++i) c += RNY(i, j) * (RN(i) - RN0(i));
            b(j) = c;
            for (int k = 1; k <= NRR; ++k) {
                double g = 0.0;
                for (int i = 1; i <= KOMP_ZAHL; ++i) g += RNY(i, j) * RNY(i, k);
                A(j, k) = g;
            }
        }
        // Rank test scaled by the diagonal (Hadamard ratio of the Gram matrix).
        DETERMIN(NRR, A, det, irc);
        double diag = 1.0;
        for (int j = 1; j <= NRR; ++j) diag *= A(j, j);
        if (irc != 0 || !(diag > 0.0) || !(det / diag > 1e-12)) {
            IRC = 1;
            return;
        }
    }
    CompIntArray INDX;
    double D = 1.0;
    LUDCMP(A, NRR, INDX, D, irc);
    LUBKSB(A, NRR, INDX, b);
    for (int j = 1; j <= NRR; ++j) XI(j) = b(j);
}

} // namespace vestral::eqsolv
