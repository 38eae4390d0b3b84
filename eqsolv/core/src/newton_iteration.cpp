// The Newton iteration on the extents, the path of standard values it falls back on, and the
// refinement of a result from its own amounts.

#include "newton_step.hpp"
#include "solver_parts.hpp"

#include "eqsolv/core/chemfun.hpp"
#include "eqsolv/core/linalg.hpp"

#include <common/constants.hpp>
#include <common/fixed_format.hpp>

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <vector>

namespace vestral::eqsolv::detail {

// A step that takes an amount out of bounds is cut to a quarter, the vapour fraction's at most
// kEtaQuarterings times before it is put on the bound.
constexpr double kQuarter = 0.25;
constexpr int kEtaQuarterings = 60;
// Steps of the admissible centre, and stages of the path of standard values.
constexpr int kCentreSteps = 200;
constexpr int kPathStages = 200;
// First stride of the path, its widest after a success, and the narrowest before it gives up.
constexpr double kFirstStride = 0.125;
constexpr double kWidestStride = 0.5;
constexpr double kNarrowestStride = 1e-4;


// Second stop of the Newton iteration at the amounts n = n0 + sum_j nu_j XI_j, residuals F and
// Newton step: each amount is known to a few units in the last place of the terms it is formed
// from (res), each condition to a few units in the last place of its own terms (standard values,
// logarithms of the mole fractions) plus what the amounts' resolution makes of its logarithms.
// True when every condition is within that and the step changes no amount beyond its resolution
// and the relative change the conditions' own rounding allows.
bool atRoundingLevel(const RunInput& p, const PassValues& pass, const CompArray& RN0, const CompArray& XI,
                     const CompArray& n, const CompArray& F, const CompArray& step) {
    const int K = p.KOMP_ZAHL;
    CompArray res, dn;
    double nF = 0.0, resF = 0.0;
    for (int i = 1; i <= K; ++i) {
        double mag = std::fabs(RN0(i)), d = 0.0;
        for (int j = 1; j <= p.NRR; ++j) {
            mag += std::fabs(p.RNY(i, j) * XI(j));
            d += p.RNY(i, j) * step(j);
        }
        res(i) = kRoundingUnits * mag;
        dn(i) = std::fabs(d);
        // No condition has terms near 1e9, so a larger relative change never passes.
        if (!(dn(i) <= res(i) + 1e-6 * n(i))) return false;
        if (condensed(p.I_Cp, i)) continue;
        nF += n(i);
        resF += res(i);
    }
    if (!(nF > 0.0)) return false;
    CompArray lnx;
    for (int i = 1; i <= K; ++i) lnx(i) = condensed(p.I_Cp, i) ? 0.0 : std::fabs(std::log(n(i) / nF));
    double rel = 0.0;
    for (int j = 1; j <= p.NRR; ++j) {
        double terms = std::fabs(pass.DRG0(j)), fromAmounts = 0.0, sumNu = 0.0;
        for (int i = 1; i <= K; ++i) {
            const double nu = std::fabs(p.RNY(i, j));
            terms += nu * std::fabs(pass.G0(i));
            if (condensed(p.I_Cp, i)) continue;
            terms += nu * lnx(i);
            fromAmounts += nu * res(i) / n(i);
            sumNu += p.RNY(i, j);
        }
        fromAmounts += std::fabs(sumNu) * resF / nF;
        if (!(std::fabs(F(j)) <= kRoundingUnits * terms + fromAmounts)) return false;
        rel = std::max(rel, kRoundingUnits * terms);
    }
    for (int i = 1; i <= K; ++i)
        if (!(dn(i) <= res(i) + rel * n(i))) return false;
    return true;
}

// Sum of the start amounts, kmol.
double startTotal(int K, const CompArray& RN0) {
    double total = 0.0;
    for (int i = 1; i <= K; ++i) total += std::fabs(RN0(i));
    return total;
}

// True when every amount of n below `smallest` that must stay above it is a fluid one that was a
// trace species (kExtentsTrace) at the last admissible amounts nOk.
bool tracesBelow(const GLGEWBER_STATE& s, const CompArray& n, const CompArray& nOk, double smallest) {
    const RunInput& p = s.inp;
    // A pure phase or a non-finite amount below decides before the fluid total is formed.
    for (int i = 1; i <= p.KOMP_ZAHL; ++i) {
        if (!bounded(s, i) || n(i) >= smallest) continue;
        if (condensed(p.I_Cp, i) || !std::isfinite(n(i))) return false;
    }
    double nF = 0.0;
    for (int i = 1; i <= p.KOMP_ZAHL; ++i)
        if (!condensed(p.I_Cp, i)) nF += nOk(i);
    for (int i = 1; i <= p.KOMP_ZAHL; ++i)
        if (bounded(s, i) && !(n(i) >= smallest) && !kExtentsTrace.isTrace(nOk(i), nF)) return false;
    return true;
}

// The two-phase pass's Jacobian takes the liquid's activity coefficients at fixed composition:
// the split moves the liquid's composition with the extents and the vapour fraction, which an
// activity model turns into terms the Jacobian leaves out (none for the ideal solution). Next to
// where the liquid splits those terms make the steps converge only slowly. A pass that used up its
// steps so (not a run's own limit) goes on with a correction learnt from its steps (a structured
// Broyden update: the Jacobian plus the correction meets the change of the conditions along the
// last step); newtonPass runs it.
class SecantCorrection {
public:
    explicit SecantCorrection(int N) : N_(N) {}

    // The correction at the unknowns x with the conditions F there, learnt from the step that
    // led there and added to the Jacobian J.
    void apply(const CompArray& x, const CompArray& F, CompMatrix& J) {
        if (stepped_) {
            double dd = 0.0;
            CompArray dx;
            for (int j = 1; j <= N_; ++j) {
                dx(j) = x(j) - x_(j);
                dd += dx(j) * dx(j);
            }
            if (dd > 0.0)
                for (int i = 1; i <= N_; ++i) {
                    double miss = F(i) - F_(i);
                    for (int j = 1; j <= N_; ++j) miss -= (J(i, j) + C_(i, j)) * dx(j);
                    for (int j = 1; j <= N_; ++j) C_(i, j) += miss * dx(j) / dd;
                }
        }
        for (int i = 1; i <= N_; ++i)
            for (int j = 1; j <= N_; ++j) J(i, j) += C_(i, j);
        x_ = x;
        F_ = F;
        stepped_ = true;
    }

private:
    int N_;
    // The correction, and the point it was last applied at.
    CompMatrix C_{};
    CompArray x_, F_;
    bool stepped_ = false;
};

// The step of the two-phase pass from a vapour fraction on a bound of [0, 1] (unknown N) whose
// Newton step would take it beyond: the extents' step over the reaction conditions at that
// fraction, the fraction held, into r.DRG; returns the step's sum of magnitudes. Taken together
// with the fraction, the extents would follow a move of it that cannot be made, and the pass
// would stay on the bound with its reactions off their laws; from where they meet them, the
// split condition tells whether the fraction leaves the bound. The Jacobian, factorised by the
// joint step, is formed again at the unknowns cb reads (with the correction, where the pass
// takes one). Out of line: few steps start there.
[[gnu::noinline]] double stepWithVapourFractionHeld(GLGEWBER_STATE& s, ChemfunBinding& cb,
                                                    const PropertyModels& models, SecantCorrection* correction,
                                                    int N, CompIntArray& INDX) {
    Solution& r = s.sol;
    CHEMFUN(cb.in, cb.out, models);
    if (correction) correction->apply(r.XI, r.DRG, r.D2G_DKSI2);
    newtonStep(r.D2G_DKSI2, N - 1, false, INDX, r.D_LU, r.DRG);
    double errx = 0.0;
    for (int i = 1; i < N; ++i) {
        r.DRG(i) = -r.DRG(i);
        errx += std::fabs(r.DRG(i));
    }
    r.DRG(N) = 0.0;
    return errx;
}

// Newton-Raphson iteration on the extents with a positivity safeguard.
// Converged when sum |F| < TOLF or, without a vapour fraction among the unknowns, when every
// condition is at the rounding level of its amounts and the Newton step changes no amount beyond
// its resolution (an amount near zero formed from large terms keeps sum |F| above TOLF).
// The step test goes below TOLX times the total start amount below 1 kmol; with handOverTraces,
// TracesAhead ends it where a step would take only trace species (tracesBelow) below smallest.
// Every return other than 0 leaves XI at the last unknowns whose amounts passed the check, so
// the amounts formed from them keep the element balance. On 0, law (when given) takes the
// largest |F| at the unknowns returned. With polish, the first point within TOLF takes one more
// Newton step, even where the rounding-level test would end the iteration, which brings the
// amounts to their last places.
NewtonEnd MNEWT(GLGEWBER_STATE& s, const NewtonOptions& o, const PropertyModels& models, const SolverIo& io) {
    const int limit = o.limit, N = o.N;
    const double TOLX = o.TOLX, TOLF = o.TOLF, smallest = o.smallest;
    double* const law = o.law;
    const bool polish = o.polish, handOverTraces = o.handOverTraces;
    RunInput& p = s.inp;
    Solution& r = s.sol;
    const bool trace = passMethod(s) == -1 && io.trace != nullptr;
    CompArray n;
    // The iteration keeps amounts, derivatives and compositions apart from the run state, and
    // forms no temperature derivatives of the liquid's coefficients.
    CompArray wDLN_PHS_DT, wD2LN_PHS_DT2, wDLN_PHS_DP, wX1, wX2, wXL;
    double wNFL = 0.0;
    ChemfunBinding cb(s, r.XI, n);
    cb.out.N_FL = &wNFL;
    cb.out.DLN_F_DT = cb.out.D2LN_F_DT2 = nullptr;
    cb.out.DLN_PHS_DT = &wDLN_PHS_DT;
    cb.out.D2LN_PHS_DT2 = &wD2LN_PHS_DT2;
    cb.out.DLN_PHS_DP = &wDLN_PHS_DP;
    cb.out.X_MF1 = &wX1;
    cb.out.X_MF2 = &wX2;
    cb.out.X_L = &wXL;
    cb.out.DLNF_DKSI = &s.work->newtonDLNF;
    CompIntArray INDX;
    // Last unknowns whose amounts passed the check; none before the first check.
    CompArray XI_OK, nOk;
    bool haveOk = false;
    auto fail = [&](NewtonEnd status) {
        if (haveOk)
            for (int i = 1; i <= N; ++i) r.XI(i) = XI_OK(i);
        return status;
    };

    // Below a total start amount of 1 kmol the step test goes in units of that total, so that a
    // small feed is given as many quarterings as its multiple of 1 kmol.
    const CompArray& RN0 = o.start != nullptr ? *o.start : s.der.RN0_START;
    const double total = startTotal(p.KOMP_ZAHL, RN0);
    const double tolStep = TOLX * (total > 0.0 && total < 1.0 ? total : 1.0);
    bool polished = false;
    // Apart from the iteration's frame: most passes never take it.
    const std::unique_ptr<SecantCorrection> correction =
        o.secantCorrection ? std::make_unique<SecantCorrection>(N) : nullptr;

    for (int k = 1; k <= limit; ++k) {
        if (s.budget.spent()) return fail(NewtonEnd::LimitReached);
        r.IT_GGW = k;
        for (int i = 1; i <= N; ++i) r.IT_XI(i) = k;
        while (!iterationAmounts(s, RN0, r.XI, n, smallest)) {
            if (handOverTraces && haveOk && tracesBelow(s, n, nOk, smallest)) return fail(NewtonEnd::TracesAhead);
            if (trace) *io.trace << "\n REDUZIERUNG DER SCHRITTWEITE   DELTA X(I) = DELTA X(I)/4\n\n";
            double errx = 0.0;
            for (int j = 1; j <= p.NRR; ++j) {
                r.DRG(j) *= kQuarter;
                r.XI(j) -= 3.0 * r.DRG(j);
                errx += std::fabs(r.DRG(j));
            }
            if (!(errx >= tolStep)) return fail(NewtonEnd::StepTooShort);
        }
        XI_OK = r.XI;
        nOk = n;
        haveOk = true;
        CHEMFUN(cb.in, cb.out, models, trace ? io.trace : nullptr);
        double errf = 0.0;
        for (int i = 1; i <= N; ++i) errf += std::fabs(r.DRG(i));
        if (trace) *io.trace << " ERRF = " << formatE(errf, 13, 7) << "\n";
        if (!std::isfinite(errf)) return fail(NewtonEnd::NotFinite);
        const CompArray F = r.DRG;
        auto converged = [&] {
            if (law != nullptr) {
                *law = 0.0;
                for (int i = 1; i <= N; ++i) *law = std::max(*law, std::fabs(F(i)));
            }
            return NewtonEnd::Converged;
        };
        if (errf < TOLF && !(polish && !polished)) return converged();
        // The polishing step is taken even at the rounding level its conditions allow.
        const bool polishing = errf < TOLF && !polished;
        if (polishing) polished = true;
        const bool reactionsOnly = N == p.NRR;
        if (correction) correction->apply(r.XI, F, r.D2G_DKSI2);
        newtonStep(r.D2G_DKSI2, N, reactionsOnly, INDX, r.D_LU, r.DRG);
        double errx = 0.0;
        for (int i = 1; i <= N; ++i) {
            r.DRG(i) = -r.DRG(i);
            errx += std::fabs(r.DRG(i));
        }
        if (!std::isfinite(errx)) return fail(NewtonEnd::NotFinite);
        if (reactionsOnly && !polishing && atRoundingLevel(p, s.pass, RN0, r.XI, n, F, r.DRG)) return converged();
        if (s.pass.IVLE == 3) {
            // The vapour fraction stays in [0, 1]: its step is quartered until it does, and
            // after 60 quarterings it ends on the bound. From the bound, a step beyond it is
            // taken in the extents alone.
            const double eta = r.XI(N);
            double& step = r.DRG(N);
            if (onVapourBound(eta) && (eta <= kOnVapourBound ? step < 0.0 : step > 0.0)) {
                errx = stepWithVapourFractionHeld(s, cb, models, correction.get(), N, INDX);
                if (!std::isfinite(errx)) return fail(NewtonEnd::NotFinite);
            } else {
                for (int q = 0; q < kEtaQuarterings && !(eta + step >= 0.0 && eta + step <= 1.0); ++q) step *= kQuarter;
                if (eta + step < 0.0) step = -eta;
                if (eta + step > 1.0) step = 1.0 - eta;
            }
        }
        for (int i = 1; i <= N; ++i) r.XI(i) += r.DRG(i);
        if (errx < tolStep) {
            // A point already within TOLF stays the solution when its polishing step vanishes.
            if (!(polished && errf < TOLF)) return fail(NewtonEnd::StepTooShort);
            for (int i = 1; i <= N; ++i) r.XI(i) = XI_OK(i);
            return converged();
        }
    }
    return fail(NewtonEnd::LimitReached);
}

// Centre of the admissible extents: the maximum of sum_i ln n_i over the amounts the reactions
// change (the fluid ones when the pure condensed phases are free), by Newton steps of length
// 1 / (1 + lambda) (lambda the Newton decrement), which keep every such amount positive. False
// when the start is not admissible or the reactions are dependent.
bool admissibleCentre(const GLGEWBER_STATE& s, int N, CompArray& xi) {
    const RunInput& p = s.inp;
    CompArray n;
    if (!iterationAmounts(s, s.der.RN0_START, xi, n)) return false;
    for (int it = 0; it < kCentreSteps; ++it) {
        CompArray g;
        CompMatrix H;
        for (int i = 1; i <= p.KOMP_ZAHL; ++i) {
            if (!bounded(s, i)) continue;
            for (int j = 1; j <= N; ++j) {
                g(j) += p.RNY(i, j) / n(i);
                for (int k = 1; k <= N; ++k) H(j, k) += p.RNY(i, j) * p.RNY(i, k) / (n(i) * n(i));
            }
        }
        // Solved scaled by the diagonal: an amount at the floor weighs 1e20 times more than 1 kmol.
        CompArray w, d;
        for (int j = 1; j <= N; ++j) w(j) = 1.0 / std::sqrt(H(j, j));
        for (int j = 1; j <= N; ++j) {
            d(j) = w(j) * g(j);
            for (int k = 1; k <= N; ++k) H(j, k) *= w(j) * w(k);
        }
        if (!luSolve(H, N, d)) return false;
        double lambda2 = 0.0;
        for (int j = 1; j <= N; ++j) {
            d(j) *= w(j);
            lambda2 += g(j) * d(j);
        }
        // Rounding has taken over: the point reached is inside all the same.
        if (!(lambda2 >= 0.0) || !std::isfinite(lambda2)) break;
        const double t = 1.0 / (1.0 + std::sqrt(lambda2));
        CompArray next = xi;
        for (int j = 1; j <= N; ++j) next(j) += t * d(j);
        if (!iterationAmounts(s, s.der.RN0_START, next, n)) break;
        xi = next;
        if (lambda2 < 1e-12) break;
    }
    return iterationAmounts(s, s.der.RN0_START, xi, n);
}

// Newton runs along a path of standard values from those that make a point inside the admissible
// extents its own equilibrium to the run's own ones: the reaction terms DRG0 - (1 - tau) F(start)
// for tau from 0 to 1, each stage started at the solution of the last one, the stride widened
// after a success and narrowed after a failure. From the centre of the extents the stages may take
// amounts down to kPathFloor, and the last one counts when every amount is at least kZero.
// The stages set the reaction terms of s, a state of their own; `target` holds the run's.
// 0 converged, 1 not.
int continuationStages(GLGEWBER_STATE& s, const CompArray& target, int N, const PropertyModels& models,
                       bool fromCentre) {
    RunInput& p = s.inp;
    Solution& r = s.sol;
    s.pass.DRG0 = target;
    CompArray n;
    for (int j = 1; j <= N; ++j) r.XI(j) = r.XI_START(j);
    if (s.budget.spent() || !iterationAmounts(s, s.der.RN0_START, r.XI, n)) return 1;
    // Start inside: the mean of the half-way points of each reaction run forward and backward
    // to where an amount reaches zero, so that every amount a reaction can form is present; or
    // the centre of the admissible extents.
    CompArray centre = r.XI;
    if (fromCentre) {
        if (!admissibleCentre(s, N, centre)) return 1;
    } else {
        for (int j = 1; j <= N; ++j)
            for (double dir : {1.0, -1.0}) {
                double reach = HUGE_VAL;
                for (int i = 1; i <= p.KOMP_ZAHL; ++i) {
                    const double rate = dir * p.RNY(i, j);
                    if (!bounded(s, i)) continue;
                    if (rate < 0.0) reach = std::min(reach, n(i) / -rate);
                }
                if (std::isfinite(reach)) centre(j) += dir * 0.5 * reach / (2.0 * N);
            }
    }
    if (iterationAmounts(s, s.der.RN0_START, centre, n)) r.XI = centre;
    else iterationAmounts(s, s.der.RN0_START, r.XI, n);
    CompArray F0;
    {
        ChemfunBinding cb(s, r.XI, n);
        cb.out.DRG = &F0;
        CHEMFUN(cb.in, cb.out, models);
    }
    for (int j = 1; j <= N; ++j)
        if (!std::isfinite(F0(j))) return 1;
    const SolverIo quiet{};
    CompArray XI_GOOD = r.XI;
    double tau = 0.0, stride = kFirstStride;
    int status = 1;
    for (int stage = 0; stage < kPathStages && !s.budget.spent(); ++stage) {
        const double next = std::min(1.0, tau + stride);
        // The stage's reaction terms.
        for (int j = 1; j <= N; ++j) {
            s.pass.DRG0(j) = target(j) - (1.0 - next) * F0(j);
            r.DRG(j) = 0.0;
        }
        NewtonOptions o;
        o.N = N;
        o.smallest = fromCentre ? kPathFloor : kZero;
        const bool converged = MNEWT(s, o, models, quiet) == NewtonEnd::Converged;
        if (converged && next == 1.0 && !iterationAmounts(s, s.der.RN0_START, r.XI, n)) {
            // The run's equilibrium has an amount that does not count.
            r.XI = XI_GOOD;
            break;
        }
        if (converged) {
            XI_GOOD = r.XI;
            tau = next;
            if (tau == 1.0) {
                status = 0;
                break;
            }
            stride = std::min(kWidestStride, 2.0 * stride);
        } else {
            r.XI = XI_GOOD;
            stride *= kQuarter;
            if (stride < kNarrowestStride) break;
        }
    }
    // The count of the last stage, which its limit bounds.
    for (int j = 1; j <= N; ++j) r.IT_XI(j) = r.IT_GGW;
    return status;
}

// The continuation for a run whose Newton iteration failed, from next to the start and then from
// the centre of the extents; the run state stays as that failure left it unless one converges.
int continuationFromStart(GLGEWBER_STATE& s, int N, const PropertyModels& models) {
    const Solution failed = s.sol;
    GLGEWBER_STATE path = subSolveState(s);
    int status = continuationStages(path, s.pass.DRG0, N, models, false);
    if (status != 0) status = continuationStages(path, s.pass.DRG0, N, models, true);
    takeAllButInput(s, std::move(path));
    if (status != 0) s.sol = failed;
    return status;
}

// The parts of a solution that a Newton iteration of one phase changes (its unknowns, residuals,
// Jacobian, counters and the coefficients CHEMFUN leaves), kept to put them back.
struct NewtonParts {
    CompArray XI, DRG, GAMMA_L, PHIS_V, EPS, V_V_I;
    CompIntArray IT_XI;
    CompMatrix D2G_DKSI2;
    double G_RT, D_LU;
    int IT_GGW, IRC_MODELL;

    explicit NewtonParts(const Solution& r)
        : XI(r.XI), DRG(r.DRG), GAMMA_L(r.GAMMA_L), PHIS_V(r.PHIS_V), EPS(r.EPS), V_V_I(r.V_V_I), IT_XI(r.IT_XI),
          D2G_DKSI2(r.D2G_DKSI2), G_RT(r.G_RT), D_LU(r.D_LU), IT_GGW(r.IT_GGW), IRC_MODELL(r.IRC_MODELL) {}
    void restore(Solution& r) const {
        r.XI = XI;
        r.DRG = DRG;
        r.GAMMA_L = GAMMA_L;
        r.PHIS_V = PHIS_V;
        r.EPS = EPS;
        r.V_V_I = V_V_I;
        r.IT_XI = IT_XI;
        r.D2G_DKSI2 = D2G_DKSI2;
        r.G_RT = G_RT;
        r.D_LU = D_LU;
        r.IT_GGW = IT_GGW;
        r.IRC_MODELL = IRC_MODELL;
    }
};

// Newton steps from the amounts reached, taken as the start: each amount is then formed from
// itself and a small correction, so one far below the terms it came from is resolved to its own
// last places. Keeps the better of both in RN and XI; true when every reaction condition is then
// within kLawTolerance. law: the largest condition at RN when the caller knows it.
bool refineAtAmounts(GLGEWBER_STATE& s, const PropertyModels& models, double smallest, double law) {
    const RunInput& p = s.inp;
    Solution& r = s.sol;
    const int R = p.NRR;
    if (R == 0) return true;
    const double before = std::isfinite(law) ? law : lawError(s, models);
    // Nothing to refine; a restart whose residuals sum to less than the Newton tolerance would
    // end before its first step.
    if (before <= 1e-3 * kLawTolerance || R * before < kNewtonTolerance) return true;
    const NewtonParts start(r);
    for (int j = 1; j <= R; ++j) r.XI(j) = 0.0;
    double after = HUGE_VAL; // the largest condition where the steps ended
    NewtonOptions o;
    o.N = R;
    o.smallest = smallest;
    o.law = &after;
    // The steps go from the amounts reached.
    const Amounts reached = r.RN;
    const CompArray from = reached.evaluated();
    o.start = &from;
    const NewtonEnd st = MNEWT(s, o, models);
    CompArray n;
    const bool inside = amountsAt(p.KOMP_ZAHL, R, p.RNY, from, r.XI, n, smallest);
    const CompArray dxi = r.XI;
    start.restore(r);
    if (st != NewtonEnd::Converged || !inside) return before <= kLawTolerance;
    r.RN.setAll(n);
    for (int j = 1; j <= R; ++j) r.XI(j) += dxi(j);
    if (after <= before) return after <= kLawTolerance;
    r.RN = reached;
    r.XI = start.XI;
    return before <= kLawTolerance;
}


} // namespace vestral::eqsolv::detail
