#include "eqsolv/core/solver.hpp"

#include "eqsolv/core/chemfun.hpp"
#include "eqsolv/core/linalg.hpp"
#include "eqsolv/core/vle.hpp"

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
#include <string>
#include <vector>

namespace vestral::eqsolv {

namespace {

constexpr double kZero = 1e-11;  // smallest amount that counts
constexpr double kFloor = 1e-10; // floor of amounts
constexpr double kPathFloor = 1e-20; // smallest amount on the way from the centre of the extents

bool condensed(const CompIntArray& I_Cp, int i) { return runcodes::ownPurePhase(I_Cp(i)); }

// True when amount i must stay at the smallest amount that counts on the way: every fluid amount,
// and a pure condensed one unless the pure phases are free.
bool bounded(const GLGEWBER_STATE& s, int i) { return !(s.der.PURE_PHASES_FREE && condensed(s.inp.I_Cp, i)); }

// Next set of m positions out of 0..M-1 in lexicographic order; false after the last.
bool nextSubset(std::vector<int>& at, int M) {
    const int m = static_cast<int>(at.size());
    int u = m - 1;
    while (u >= 0 && at[static_cast<std::size_t>(u)] == M - m + u) --u;
    if (u < 0) return false;
    ++at[static_cast<std::size_t>(u)];
    for (int v = u + 1; v < m; ++v) at[static_cast<std::size_t>(v)] = at[static_cast<std::size_t>(v - 1)] + 1;
    return true;
}

// Solves A x = b by the LU decomposition, x in place of b (A's factors in place of A); false when
// A is singular.
bool luSolve(CompMatrix& A, int n, CompArray& b) {
    CompIntArray INDX;
    double D = 0.0;
    int irc = 0;
    LUDCMP(A, n, INDX, D, irc);
    if (irc != 0) return false;
    LUBKSB(A, n, INDX, b);
    return true;
}

int phaseMod(int IVLE) {
    switch (IVLE) {
    case 2: return 1;
    case 4: return 2;
    default: return 0;
    }
}

// Amounts at the extents XI (reactions 1..NRR); false at the first amount below smallest.
bool amountsAt(int N, int NRR, const CompMatrix& RNY, const CompArray& RN0, const CompArray& XI, CompArray& n,
               double smallest = kZero) {
    for (int i = 1; i <= N; ++i) {
        double v = RN0(i);
        for (int j = 1; j <= NRR; ++j) v += RNY(i, j) * XI(j);
        n(i) = v;
        if (!(v >= smallest)) return false;
    }
    return true;
}

// Amounts at the extents XI as the Newton iteration checks them: with the pure condensed phases
// free, only the fluid amounts must reach smallest, and every amount is formed.
bool iterationAmounts(const GLGEWBER_STATE& s, const CompArray& RN0, const CompArray& XI, CompArray& n,
                      double smallest = kZero) {
    const RunInput& p = s.inp;
    if (!s.der.PURE_PHASES_FREE) return amountsAt(p.KOMP_ZAHL, p.NRR, p.RNY, RN0, XI, n, smallest);
    bool admissible = true;
    for (int i = 1; i <= p.KOMP_ZAHL; ++i) {
        double v = RN0(i);
        for (int j = 1; j <= p.NRR; ++j) v += p.RNY(i, j) * XI(j);
        n(i) = v;
        if (!std::isfinite(v) || (bounded(s, i) && !(v >= smallest))) admissible = false;
    }
    return admissible;
}

// CHEMFUN arguments bound to the run state; callers replace what they keep apart.
struct ChemfunBinding {
    ChemfunIn in;
    ChemfunOut out;
    // Work items that no caller keeps.
    CompMatrix DVI_DKSI;
    CompArray DP_DKSI;
    double DV_DT = 0.0;
    double DP_DT_V = 0.0;
    int IRC_CHEMFUN = 0;
    int IRC_DFUZUKSI = 0;

    ChemfunBinding(GLGEWBER_STATE& s, const CompArray& XI, const CompArray& RN) : in(detail::chemfunInput(s, XI, RN)) {
        Solution& r = s.sol;
        out.DRG = &r.DRG;
        out.D2G_DKSI2 = &r.D2G_DKSI2;
        out.G_RT = &r.G_RT;
        out.N_FL = &r.N_FL;
        out.GAMMA_L = &r.GAMMA_L;
        out.DLN_F_DT = &r.DLN_F_DT;
        out.D2LN_F_DT2 = &r.D2LN_F_DT2;
        out.PHIS_V = &r.PHIS_V;
        out.DLN_PHS_DT = &r.DLN_PHS_DT;
        out.D2LN_PHS_DT2 = &r.D2LN_PHS_DT2;
        out.DLN_PHS_DP = &r.DLN_PHS_DP;
        out.EPS = &r.EPS;
        out.V_V_I = &r.V_V_I;
        out.DLNF_DKSI = &r.DLNF_DKSI;
        out.DVI_DKSI = &DVI_DKSI;
        out.DV_DT = &DV_DT;
        out.DP_DKSI = &DP_DKSI;
        out.DP_DT_V = &DP_DT_V;
        out.IRC_CHEMFUN = &IRC_CHEMFUN;
        out.X_MF1 = &r.X_MF1;
        out.X_MF2 = &r.X_MF2;
        out.X_L = &r.X_L;
        out.IRC_DFUZUKSI = &IRC_DFUZUKSI;
        out.IRC_MODELL = &r.IRC_MODELL;
    }
};

using detail::potentialStart;
using detail::stabilityDeterminant;

// What a pass reached besides its status.
struct PassOutcome {
    double smallest = kZero; // smallest amount that counted
    double law = HUGE_VAL;   // largest reaction condition at the extents reached, when known
    // RN holds the amounts, each formed from its own terms: a fluid amount below the smallest
    // that counts, which the extents cannot resolve.
    bool ownAmounts = false;
};

int solvePass(GLGEWBER_STATE& s, int limit, int N, int itMaxEntry, const PropertyModels& models, const SolverIo& io,
              PassOutcome& out);
bool traceEquilibrium(GLGEWBER_STATE& s, int N, int itMaxEntry, const PropertyModels& models, PassOutcome& pass);
bool traceNewton(GLGEWBER_STATE& s, int N, const PropertyModels& models, double smallest, double& law,
                 const CompArray* from = nullptr);
bool usedUpAfterGradient(GLGEWBER_STATE& s, const PropertyModels& models);
GradientOutcome naphtaliResults(GLGEWBER_STATE& s, const PropertyModels& models, GradientOutcome status,
                                double law = HUGE_VAL);

bool symmetric(const CompMatrix& J, int N);
WideReal traceBasisDeterminant(GLGEWBER_STATE& s, const PropertyModels& models, int N, const CompArray& n,
                               bool& regular);
bool hasTraces(const RunInput& p, const CompArray& n);

// Stability determinant of the Jacobian at the solution: a symmetric positive definite one
// (every one-phase ideal mixture) from its Cholesky factor, the product of the squared
// diagonal, with J left as it was; the others by stabilityDeterminant.
double solutionDeterminant(int N, CompMatrix& J, bool& regular) {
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
            regular = true;
            return det;
        }
    }
    return stabilityDeterminant(N, J, regular);
}

// Stability determinant of a one-phase solution over its N reactions, from the Jacobian J at its
// amounts RN: with trace species on the reactions of the trace basis, else from J.
WideReal passDeterminant(GLGEWBER_STATE& s, const PropertyModels& models, int N, CompMatrix& J, bool& regular) {
    if (N == s.inp.NRR && N > 0 && hasTraces(s.inp, s.sol.RN))
        return traceBasisDeterminant(s, models, N, s.sol.RN, regular);
    return solutionDeterminant(N, J, regular);
}

// The one-phase pass of a vapour-liquid run that the phase decision keeps: its extents,
// amounts, phase properties and reaction functions. The homogeneous values of the other pass
// and the test pressures stay. eta is the vapour fraction of that phase (0 liquid, 1 vapour).
void takePassSolution(Solution& r, const Solution& pass, int NRR, double eta) {
    r.XI = pass.XI;
    if (NRR + 1 <= kMaxComp) r.XI(NRR + 1) = eta;
    r.RN = pass.RN;
    r.X_MF1 = pass.X_MF1;
    r.X_MF2 = pass.X_MF2;
    r.X_L = pass.X_L;
    r.G_RT = pass.G_RT;
    r.D2G_DKSI2 = pass.D2G_DKSI2;
    r.DLNF_DKSI = pass.DLNF_DKSI;
    r.D_LU = pass.D_LU;
    r.IT_XI = pass.IT_XI;
    r.IT_GGW = pass.IT_GGW;
    r.DRG = pass.DRG;
    r.DRG_TP = pass.DRG_TP;
    r.DRH = pass.DRH;
    r.DRV = pass.DRV;
    r.DRS = pass.DRS;
    r.GAMMA_L = pass.GAMMA_L;
    r.DLN_F_DT = pass.DLN_F_DT;
    r.D2LN_F_DT2 = pass.D2LN_F_DT2;
    r.PHIS_V = pass.PHIS_V;
    r.DLN_PHS_DT = pass.DLN_PHS_DT;
    r.D2LN_PHS_DT2 = pass.D2LN_PHS_DT2;
    r.DLN_PHS_DP = pass.DLN_PHS_DP;
    r.EPS = pass.EPS;
    r.V_V_I = pass.V_V_I;
    r.N_FL = pass.N_FL;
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
        RN_HOM(i) = r.RN(i);
        const double h = condensed(p.I_Cp, i) ? H0(i) : H0(i) - p.T * dlnDT(i);
        H_HOM += h * r.RN(i);
        V_HOM += r.RN(i) * V(i);
        for (int j = 1; j <= R; ++j) {
            r.DRH(j) += h * p.RNY(i, j);
            r.DRV(j) += p.RNY(i, j) * V(i);
        }
    }
}

// Reaction functions of the gas-only solution.
void gasResults(GLGEWBER_STATE& s) {
    Solution& r = s.sol;
    onePhaseResults(s, s.inp.H0_iG, r.DLN_PHS_DT, r.V_V_I, r.G_HOM_V, r.H_HOM_V, r.V_HOM_V, r.RN_HOM_V);
}

// Reaction functions of the liquid-only solution.
void liquidResults(GLGEWBER_STATE& s) {
    Solution& r = s.sol;
    onePhaseResults(s, s.inp.H0_L, r.DLN_F_DT, s.inp.VO_L, r.G_HOM_L, r.H_HOM_L, r.V_HOM_L, r.RN_HOM_L);
}

constexpr double kRoundingUnits = 16.0 * std::numeric_limits<double>::epsilon();

// Second stop of the Newton iteration at the amounts n = n0 + sum_j nu_j XI_j, residuals F and
// Newton step: each amount is known to a few units in the last place of the terms it is formed
// from (res), each condition to a few units in the last place of its own terms (standard values,
// logarithms of the mole fractions) plus what the amounts' resolution makes of its logarithms.
// True when every condition is within that and the step changes no amount beyond its resolution
// and the relative change the conditions' own rounding allows.
bool atRoundingLevel(const RunInput& p, const CompArray& XI, const CompArray& n, const CompArray& F,
                     const CompArray& step) {
    const int K = p.KOMP_ZAHL;
    CompArray res, dn;
    double nF = 0.0, resF = 0.0;
    for (int i = 1; i <= K; ++i) {
        double mag = std::fabs(p.RN0(i)), d = 0.0;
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
        double terms = std::fabs(p.DRG0(j)), fromAmounts = 0.0, sumNu = 0.0;
        for (int i = 1; i <= K; ++i) {
            const double nu = std::fabs(p.RNY(i, j));
            terms += nu * std::fabs(p.G0(i));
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
double startTotal(const RunInput& p) {
    double total = 0.0;
    for (int i = 1; i <= p.KOMP_ZAHL; ++i) total += std::fabs(p.RN0(i));
    return total;
}

// True when the leading N x N block is symmetric.
bool symmetric(const CompMatrix& J, int N) {
    for (int k = 2; k <= N; ++k)
        for (int j = 1; j < k; ++j)
            if (J(j, k) != J(k, j)) return false;
    return true;
}

// Solves J x = F in place of F (the Jacobian's factors in place of J). A symmetric Jacobian of
// the reactions alone, positive definite at every point of a one-phase ideal mixture, takes the
// Cholesky factorisation; the others, and one that is not positive definite, the LU
// decomposition (D its sign of the row exchanges).
void newtonStep(CompMatrix& J, int N, bool reactionsOnly, CompIntArray& INDX, double& D, CompArray& F) {
    if (reactionsOnly && symmetric(J, N) && CHOLDC(J, N)) {
        CHOLSL(J, N, F);
        D = 1.0;
        return;
    }
    int irc = 0;
    LUDCMP(J, N, INDX, D, irc);
    LUBKSB(J, N, INDX, F);
}

// Status of MNEWT: the step would take fluid amounts below the smallest that counts, which the
// extents cannot resolve; the trace iteration goes on from the last admissible point.
constexpr int kTracesAhead = 4;

// True when every amount of n below `smallest` that must stay above it is a fluid one.
bool onlyFluidsBelow(const GLGEWBER_STATE& s, const CompArray& n, double smallest) {
    for (int i = 1; i <= s.inp.KOMP_ZAHL; ++i)
        if (bounded(s, i) && !(n(i) >= smallest) && (condensed(s.inp.I_Cp, i) || !std::isfinite(n(i)))) return false;
    return true;
}

// Newton-Raphson iteration on the extents with a positivity safeguard.
// Converged when sum |F| < TOLF or, without a vapour fraction among the unknowns, when every
// condition is at the rounding level of its amounts and the Newton step changes no amount beyond
// its resolution (an amount near zero formed from large terms keeps sum |F| above TOLF).
// 0 converged, 1 non-finite residual or step, 2 step below TOLX (times the total start amount
// below 1 kmol), 3 iteration limit used up; with handOverTraces, kTracesAhead where a step would
// take only fluid amounts below smallest.
// Every return other than 0 leaves XI at the last unknowns whose amounts passed the check, so
// the amounts formed from them keep the element balance. On 0, law (when given) takes the
// largest |F| at the unknowns returned. With polish, the first point within TOLF takes one more
// Newton step, even where the rounding-level test would end the iteration, which brings the
// amounts to their last places.
int MNEWT(GLGEWBER_STATE& s, int limit, int N, double TOLX, double TOLF, const PropertyModels& models,
          const SolverIo& io, double smallest = kZero, double* law = nullptr, bool polish = false,
          bool handOverTraces = false) {
    RunInput& p = s.inp;
    Solution& r = s.sol;
    const bool trace = p.I_BER_METH == -1 && io.trace != nullptr;
    CompArray n;
    // The iteration keeps amounts, derivatives and compositions apart from the run state.
    CompArray wDLN_F_DT, wD2LN_F_DT2, wDLN_PHS_DT, wD2LN_PHS_DT2, wDLN_PHS_DP, wX1, wX2, wXL;
    // Composition derivatives: scratch kept between calls (CHEMFUN sets what it reads, as it
    // does from one iteration to the next), which spares clearing a whole matrix each solve.
    thread_local CompMatrix wDLNF;
    double wNFL = 0.0;
    ChemfunBinding cb(s, r.XI, n);
    cb.out.N_FL = &wNFL;
    cb.out.DLN_F_DT = &wDLN_F_DT;
    cb.out.D2LN_F_DT2 = &wD2LN_F_DT2;
    cb.out.DLN_PHS_DT = &wDLN_PHS_DT;
    cb.out.D2LN_PHS_DT2 = &wD2LN_PHS_DT2;
    cb.out.DLN_PHS_DP = &wDLN_PHS_DP;
    cb.out.X_MF1 = &wX1;
    cb.out.X_MF2 = &wX2;
    cb.out.X_L = &wXL;
    cb.out.DLNF_DKSI = &wDLNF;
    CompIntArray INDX;
    // Last unknowns whose amounts passed the check; none before the first check.
    CompArray XI_OK;
    bool haveOk = false;
    auto fail = [&](int status) {
        if (haveOk)
            for (int i = 1; i <= N; ++i) r.XI(i) = XI_OK(i);
        return status;
    };

    // Below a total start amount of 1 kmol the step test goes in units of that total, so that a
    // small feed is given as many quarterings as its multiple of 1 kmol.
    const double total = startTotal(p);
    const double tolStep = TOLX * (total > 0.0 && total < 1.0 ? total : 1.0);
    bool polished = false;

    for (int k = 1; k <= limit; ++k) {
        r.IT_GGW = k;
        for (int i = 1; i <= N; ++i) r.IT_XI(i) = k;
        while (!iterationAmounts(s, p.RN0, r.XI, n, smallest)) {
            if (handOverTraces && haveOk && onlyFluidsBelow(s, n, smallest)) return fail(kTracesAhead);
            if (trace) *io.trace << "\n REDUZIERUNG DER SCHRITTWEITE   DELTA X(I) = DELTA X(I)/4\n\n";
            double errx = 0.0;
            for (int j = 1; j <= p.NRR; ++j) {
                r.DRG(j) *= 0.25;
                r.XI(j) -= 3.0 * r.DRG(j);
                errx += std::fabs(r.DRG(j));
            }
            if (!(errx >= tolStep)) return fail(2);
        }
        XI_OK = r.XI;
        haveOk = true;
        CHEMFUN(cb.in, cb.out, models, trace ? io.trace : nullptr);
        double errf = 0.0;
        for (int i = 1; i <= N; ++i) errf += std::fabs(r.DRG(i));
        if (trace) *io.trace << " ERRF = " << formatE(errf, 13, 7) << "\n";
        if (!std::isfinite(errf)) return fail(1);
        const CompArray F = r.DRG;
        auto converged = [&] {
            if (law != nullptr) {
                *law = 0.0;
                for (int i = 1; i <= N; ++i) *law = std::max(*law, std::fabs(F(i)));
            }
            return 0;
        };
        if (errf < TOLF && !(polish && !polished)) return converged();
        // The polishing step is taken even at the rounding level its conditions allow.
        const bool polishing = errf < TOLF && !polished;
        if (polishing) polished = true;
        const bool reactionsOnly = N == p.NRR;
        newtonStep(r.D2G_DKSI2, N, reactionsOnly, INDX, r.D_LU, r.DRG);
        double errx = 0.0;
        for (int i = 1; i <= N; ++i) {
            r.DRG(i) = -r.DRG(i);
            errx += std::fabs(r.DRG(i));
        }
        if (!std::isfinite(errx)) return fail(1);
        if (reactionsOnly && !polishing && atRoundingLevel(p, r.XI, n, F, r.DRG)) return converged();
        if (p.IVLE == 3) {
            // The vapour fraction stays in [0, 1]: its step is quartered until it does, and
            // after 60 quarterings it ends on the bound.
            const double eta = r.XI(N);
            double& step = r.DRG(N);
            for (int q = 0; q < 60 && !(eta + step >= 0.0 && eta + step <= 1.0); ++q) step *= 0.25;
            if (eta + step < 0.0) step = -eta;
            if (eta + step > 1.0) step = 1.0 - eta;
        }
        for (int i = 1; i <= N; ++i) r.XI(i) += r.DRG(i);
        if (errx < tolStep) {
            // A point already within TOLF stays the solution when its polishing step vanishes.
            if (!(polished && errf < TOLF)) return fail(2);
            for (int i = 1; i <= N; ++i) r.XI(i) = XI_OK(i);
            return converged();
        }
    }
    return fail(3);
}

// Centre of the admissible extents: the maximum of sum_i ln n_i over the amounts the reactions
// change (the fluid ones when the pure condensed phases are free), by Newton steps of length
// 1 / (1 + lambda) (lambda the Newton decrement), which keep every such amount positive. False
// when the start is not admissible or the reactions are dependent.
bool admissibleCentre(const GLGEWBER_STATE& s, int N, CompArray& xi) {
    const RunInput& p = s.inp;
    CompArray n;
    if (!iterationAmounts(s, p.RN0, xi, n)) return false;
    for (int it = 0; it < 200; ++it) {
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
        if (!iterationAmounts(s, p.RN0, next, n)) break;
        xi = next;
        if (lambda2 < 1e-12) break;
    }
    return iterationAmounts(s, p.RN0, xi, n);
}

// Newton runs along a path of standard values from those that make a point inside the admissible
// extents its own equilibrium to the run's own ones: the reaction terms DRG0 - (1 - tau) F(start)
// for tau from 0 to 1, each stage started at the solution of the last one, the stride widened
// after a success and narrowed after a failure. From the centre of the extents the stages may take
// amounts down to kPathFloor, and the last one counts when every amount is at least kZero.
// 0 converged, 1 not.
int continuationStages(GLGEWBER_STATE& s, int N, const PropertyModels& models, bool fromCentre) {
    RunInput& p = s.inp;
    Solution& r = s.sol;
    const CompArray target = p.DRG0;
    CompArray n;
    for (int j = 1; j <= N; ++j) r.XI(j) = r.XI_START(j);
    if (!iterationAmounts(s, p.RN0, r.XI, n)) return 1;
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
    if (iterationAmounts(s, p.RN0, centre, n)) r.XI = centre;
    else iterationAmounts(s, p.RN0, r.XI, n);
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
    double tau = 0.0, stride = 0.125;
    int status = 1;
    for (int stage = 0; stage < 200; ++stage) {
        const double next = std::min(1.0, tau + stride);
        for (int j = 1; j <= N; ++j) {
            p.DRG0(j) = target(j) - (1.0 - next) * F0(j);
            r.DRG(j) = 0.0;
        }
        const int ms = MNEWT(s, kNewtonLimit, N, 1e-20, 1e-8, models, quiet, fromCentre ? kPathFloor : kZero);
        if (ms == 0 && next == 1.0 && !iterationAmounts(s, p.RN0, r.XI, n)) {
            // The run's equilibrium has an amount that does not count.
            r.XI = XI_GOOD;
            break;
        }
        if (ms == 0) {
            XI_GOOD = r.XI;
            tau = next;
            if (tau == 1.0) {
                status = 0;
                break;
            }
            stride = std::min(0.5, 2.0 * stride);
        } else {
            r.XI = XI_GOOD;
            stride *= 0.25;
            if (stride < 1e-4) break;
        }
    }
    p.DRG0 = target;
    // The count of the last stage, which its limit bounds.
    for (int j = 1; j <= N; ++j) r.IT_XI(j) = r.IT_GGW;
    return status;
}

// The continuation for a run whose Newton iteration failed, from next to the start and then from
// the centre of the extents; the run state stays as that failure left it unless one converges.
int continuationFromStart(GLGEWBER_STATE& s, int N, const PropertyModels& models) {
    Solution& r = s.sol;
    const Solution failed = r;
    int status = continuationStages(s, N, models, false);
    if (status != 0) status = continuationStages(s, N, models, true);
    if (status != 0) r = failed;
    return status;
}

// Largest reaction condition |ln Q - ln K| that a converged result may keep.
constexpr double kLawTolerance = 1e-6;
// Sum of |F| below which the Newton iteration of a pass ends.
constexpr double kNewtonTolerance = 1e-8;
// Fraction of itself below which no fluid amount falls in one step of the trace iteration.
constexpr double kTraceFall = 1e-6;
// Fluid amount below which the trace iteration lets an amount fall along its logarithm.
constexpr double kTraceLog = 1e-3 * kZero;
// Lowest amount the trace iteration carries (its reciprocal and the products of the Jacobian stay
// within the range of a double); a species whose law puts it lower is held there.
constexpr double kRangeFloor = 1e-280;

// Largest magnitude of the conditions F(1..R); a non-finite one counts as infinite.
double largestCondition(const CompArray& F, int R) {
    double worst = 0.0;
    for (int j = 1; j <= R; ++j) worst = std::max(worst, std::isfinite(F(j)) ? std::fabs(F(j)) : HUGE_VAL);
    return worst;
}

// Lowest amount i may take in one step of the trace iteration from n: a fluid amount kTraceFall of
// itself; a pure condensed one held to the floor stays above the floor of the amounts (one that
// the equilibrium uses up is the pure-phase search's).
double traceLow(const GLGEWBER_STATE& s, int i, double n, double smallest) {
    if (!condensed(s.inp.I_Cp, i)) return kTraceFall * n;
    return bounded(s, i) ? std::max(smallest, kFloor) : -HUGE_VAL;
}

// A fluid amount below kTraceLog falls along its logarithm: n exp(dn / n), the Newton step of its
// own condition, which stays positive however far it goes.
bool logStep(const GLGEWBER_STATE& s, int i, double n, double dn) {
    return dn < 0.0 && n < kTraceLog && !condensed(s.inp.I_Cp, i);
}

// Amount i after the change dn of a trace iteration step from n.
double traceAmount(const GLGEWBER_STATE& s, int i, double n, double dn, double smallest) {
    if (logStep(s, i, n, dn)) return n * std::exp(dn / n);
    return std::max(n + dn, traceLow(s, i, n, smallest));
}

// Sum of the squared conditions F(1..R); a non-finite one counts as infinite.
double squaredConditions(const CompArray& F, int R) {
    double sum = 0.0;
    for (int j = 1; j <= R; ++j) sum += F(j) * F(j);
    return std::isfinite(sum) ? sum : HUGE_VAL;
}

// Solves the normal equations (A A^T) y = b over the rows of RNY (reactions 1..R) of the species
// `rows`, A those rows' coefficients; y in place of b. False when the rows are dependent.
bool solveOverRows(const CompMatrix& RNY, int R, const std::vector<int>& rows, CompArray& b) {
    const int m = static_cast<int>(rows.size());
    CompMatrix A;
    for (int u = 1; u <= m; ++u)
        for (int v = 1; v <= m; ++v)
            for (int j = 1; j <= R; ++j)
                A(u, v) += RNY(rows[static_cast<std::size_t>(u - 1)], j) * RNY(rows[static_cast<std::size_t>(v - 1)], j);
    return luSolve(A, m, b);
}

// The Newton step J^-1 F (F in place) with J scaled on both sides by 1 / sqrt|J_jj| first: a
// trace species' condition, whose diagonal outweighs the rest of the matrix by its 1 / n, then
// takes its own row as the pivot instead of losing the others' terms against it.
void equilibratedStep(CompMatrix& J, int N, double& D, CompArray& F) {
    CompArray w;
    for (int j = 1; j <= N; ++j) {
        const double d = std::fabs(J(j, j));
        w(j) = d > 0.0 && std::isfinite(d) ? 1.0 / std::sqrt(d) : 1.0;
    }
    for (int j = 1; j <= N; ++j) {
        F(j) *= w(j);
        for (int k = 1; k <= N; ++k) J(j, k) *= w(j) * w(k);
    }
    CompIntArray INDX;
    newtonStep(J, N, true, INDX, D, F);
    for (int j = 1; j <= N; ++j) F(j) *= w(j);
}

// A point of the trace iteration: amounts n, extents XI, and the balance defect of the amounts
// that fell along their logarithm (what the extents give them less what they hold).
struct TracePoint {
    CompArray n, XI, defect;
    CompIntArray held; // 1: a fluid amount held at kRangeFloor
};

// Carries the defect into the extents: the least change dxi with RNY_i dxi = -defect_i for each
// species i with a defect, which every other amount follows, so that the amounts balance again.
// False when that changes no other amount in its last places, or cannot be done.
bool settleDefect(const GLGEWBER_STATE& s, int N, double smallest, TracePoint& x) {
    const RunInput& p = s.inp;
    const int K = p.KOMP_ZAHL;
    std::vector<int> rows;
    for (int i = 1; i <= K; ++i)
        if (x.defect(i) != 0.0) rows.push_back(i);
    const int m = static_cast<int>(rows.size());
    if (m == 0 || m > N) return false;
    CompArray y, dxi, dn;
    for (int u = 1; u <= m; ++u) y(u) = -x.defect(rows[static_cast<std::size_t>(u - 1)]);
    if (!solveOverRows(p.RNY, N, rows, y)) return false;
    for (int j = 1; j <= N; ++j)
        for (int u = 1; u <= m; ++u) dxi(j) += p.RNY(rows[static_cast<std::size_t>(u - 1)], j) * y(u);
    bool visible = false;
    for (int i = 1; i <= K; ++i) {
        if (x.defect(i) != 0.0) continue;
        for (int j = 1; j <= N; ++j) dn(i) += p.RNY(i, j) * dxi(j);
        if (!(x.n(i) + dn(i) >= traceLow(s, i, x.n(i), smallest))) return false;
        visible = visible || std::fabs(dn(i)) > kRoundingUnits * std::fabs(x.n(i));
    }
    if (!visible) return false;
    for (int i = 1; i <= K; ++i) x.n(i) += dn(i);
    for (int j = 1; j <= N; ++j) x.XI(j) += dxi(j);
    x.defect = CompArray{};
    return true;
}

double lawError(GLGEWBER_STATE& s, const PropertyModels& models);

// Outputs of a CHEMFUN evaluation kept apart from the run state (the run's own stay as they are).
struct EvaluationScratch {
    CompArray F, gamma, dlnfT, d2lnfT, phi, dlnphiT, d2lnphiT, dlnphiP, eps, V, x1, x2, xL;
    CompMatrix J, dlnf;
    double G = 0.0, nF = 0.0;
    int modelStatus = 0;

    // cb's outputs bound to these.
    void bind(ChemfunBinding& cb) {
        cb.out.DRG = &F;
        cb.out.D2G_DKSI2 = &J;
        cb.out.G_RT = &G;
        cb.out.N_FL = &nF;
        cb.out.GAMMA_L = &gamma;
        cb.out.DLN_F_DT = &dlnfT;
        cb.out.D2LN_F_DT2 = &d2lnfT;
        cb.out.PHIS_V = &phi;
        cb.out.DLN_PHS_DT = &dlnphiT;
        cb.out.D2LN_PHS_DT2 = &d2lnphiT;
        cb.out.DLN_PHS_DP = &dlnphiP;
        cb.out.EPS = &eps;
        cb.out.V_V_I = &V;
        cb.out.DLNF_DKSI = &dlnf;
        cb.out.X_MF1 = &x1;
        cb.out.X_MF2 = &x2;
        cb.out.X_L = &xL;
        cb.out.IRC_MODELL = &modelStatus;
    }
};

// The run's reactions recombined, RNY C, so that each fluid amount below kTraceLog (the smallest
// first) enters only one of them: the conditions of the others then take no term 1 / n of it,
// which would leave the rest of the Jacobian below its rounding. DRG0 and the sums of the
// coefficients follow.
struct TraceBasis {
    CompMatrix RNY, C;
    CompArray DRG0, SUM_NY;
    double SUM_NY_GES = 0.0;
    std::vector<int> trace{-1}; // the trace species the reactions were formed for, smallest first

    // False when the reactions formed last serve n as they are.
    bool form(const GLGEWBER_STATE& s, int N, const CompArray& n);
    // in reads the recombined reactions.
    void bind(ChemfunIn& in) const {
        in.RNY = &RNY;
        in.DRG0 = &DRG0;
        in.SUM_NY = &SUM_NY;
        in.SUM_NY_GES = SUM_NY_GES;
    }
};

bool TraceBasis::form(const GLGEWBER_STATE& s, int N, const CompArray& n) {
    const RunInput& p = s.inp;
    const int K = p.KOMP_ZAHL;
    std::vector<int> now;
    for (int i = 1; i <= K; ++i)
        if (!condensed(p.I_Cp, i) && n(i) < kTraceLog) now.push_back(i);
    std::sort(now.begin(), now.end(), [&](int a, int c) { return n(a) < n(c); });
    if (now == trace) return false;
    trace = now;
    RNY = p.RNY;
    DRG0 = p.DRG0;
    C = CompMatrix{};
    for (int j = 1; j <= N; ++j) C(j, j) = 1.0;
    std::vector<bool> pivot(static_cast<std::size_t>(N + 1), false);
    for (int k : trace) {
        int piv = 0;
        for (int j = 1; j <= N; ++j)
            if (!pivot[static_cast<std::size_t>(j)] && (piv == 0 || std::fabs(RNY(k, j)) > std::fabs(RNY(k, piv))))
                piv = j;
        if (piv == 0 || RNY(k, piv) == 0.0) continue;
        pivot[static_cast<std::size_t>(piv)] = true;
        for (int j = 1; j <= N; ++j) {
            const double ratio = RNY(k, j) / RNY(k, piv);
            if (j == piv || ratio == 0.0) continue;
            for (int i = 1; i <= K; ++i) RNY(i, j) -= ratio * RNY(i, piv);
            RNY(k, j) = 0.0;
            for (int l = 1; l <= N; ++l) C(l, j) -= ratio * C(l, piv);
            DRG0(j) -= ratio * DRG0(piv);
        }
    }
    SUM_NY_GES = 0.0;
    for (int j = 1; j <= N; ++j) {
        SUM_NY(j) = 0.0;
        for (int i = 1; i <= K; ++i) SUM_NY(j) += RNY(i, j);
        SUM_NY_GES += SUM_NY(j);
    }
    return true;
}

// The trace iteration's state: the run, its reactions recombined (b), the point reached (x) and
// the point tried (nTry, XItry), which CHEMFUN evaluates into w.
struct TraceIteration {
    GLGEWBER_STATE& s;
    TraceBasis b;
    EvaluationScratch& w;
    TracePoint x;
    CompArray nTry, XItry;
    ChemfunBinding cb;
    const PropertyModels& models;
    int N;
    double smallest;
    bool evaluatedAtX = false; // w holds the evaluation at x on the reactions b

    TraceIteration(GLGEWBER_STATE& run, int n, const PropertyModels& m, double low, const TracePoint& start,
                   EvaluationScratch& scratch)
        : s(run), w(scratch), x(start), nTry(start.n), XItry(start.XI), cb(run, XItry, nTry), models(m), N(n),
          smallest(low) {
        w.bind(cb);
        w.modelStatus = 0;
        // The coefficients an evaluation may start from, as the run holds them.
        w.gamma = run.sol.GAMMA_L;
        w.phi = run.sol.PHIS_V;
        w.eps = run.sol.EPS;
        w.V = run.sol.V_V_I;
    }

    // Sum of |F| at x on the reactions recombined there, with the Jacobian in w. The evaluation
    // of the step that reached x serves when the reactions stay as they were.
    double evaluate() {
        const bool renewed = b.form(s, N, x.n);
        b.bind(cb.in);
        if (!evaluatedAtX || renewed) {
            nTry = x.n;
            XItry = x.XI;
            CHEMFUN(cb.in, cb.out, models);
        }
        evaluatedAtX = false;
        holdAtRangeFloor();
        double errf = 0.0;
        for (int j = 1; j <= N; ++j) errf += std::fabs(w.F(j));
        return errf;
    }

    // The reaction of b that species k alone enters, or 0.
    int ownReaction(int k) const {
        int own = 0;
        for (int j = 1; j <= N; ++j)
            if (b.RNY(k, j) != 0.0) own = own == 0 ? j : -1;
        return std::max(own, 0);
    }

    // The reaction that keeps species k, held at kRangeFloor, there: its own, when its condition
    // in w would take it lower still; else 0.
    int holdingReaction(int k) const {
        const int own = ownReaction(k);
        return own > 0 && w.F(own) * b.RNY(k, own) > 0.0 ? own : 0;
    }

    // A held species that its condition would take lower still stays there: its own reaction
    // leaves the step, which changes no other amount by more than kRangeFloor; one that its
    // condition would raise is set free.
    void holdAtRangeFloor() {
        for (int k = 1; k <= s.inp.KOMP_ZAHL; ++k) {
            if (x.held(k) == 0) continue;
            const int own = holdingReaction(k);
            if (own == 0) {
                x.held(k) = 0;
                continue;
            }
            w.F(own) = 0.0;
            for (int j = 1; j <= N; ++j) w.J(own, j) = w.J(j, own) = 0.0;
            w.J(own, own) = 1.0;
        }
    }

    // Sum of the squared conditions in w but those that keep the species `held` at kRangeFloor.
    double squaresBesideHeld(const CompIntArray& held) const {
        CompArray F = w.F;
        for (int k = 1; k <= s.inp.KOMP_ZAHL; ++k)
            if (held(k) != 0)
                if (const int own = holdingReaction(k); own > 0) F(own) = 0.0;
        return squaredConditions(F, N);
    }

    // The Newton step from the evaluation at x: the changes dn of the amounts and dxi of the
    // extents, and the longest fraction of it that traceLow allows.
    double direction(CompArray& dn, CompArray& dxi) {
        const int K = s.inp.KOMP_ZAHL;
        CompArray step = w.F;
        double D = 0.0;
        equilibratedStep(w.J, N, D, step);
        double t = 1.0;
        for (int i = 1; i <= K; ++i) {
            for (int j = 1; j <= N; ++j) dn(i) -= b.RNY(i, j) * step(j);
            const double low = traceLow(s, i, x.n(i), smallest);
            if (x.n(i) + dn(i) < low && !logStep(s, i, x.n(i), dn(i))) t = std::min(t, (x.n(i) - low) / -dn(i));
        }
        for (int l = 1; l <= N; ++l)
            for (int j = 1; j <= N; ++j) dxi(l) -= b.C(l, j) * step(j);
        if (N > s.inp.NRR) {
            // The vapour fraction stays in [0, 1].
            const double eta = x.XI(N), d = dxi(N);
            if (eta + d > 1.0) t = std::min(t, (1.0 - eta) / d);
            if (eta + d < 0.0) t = std::min(t, eta / -d);
        }
        return t;
    }

    // The step from x, halved from the fraction t until the squared conditions fall below
    // `before` (always taken when `take`); true with x moved there.
    bool move(const CompArray& dn, const CompArray& dxi, double t, double before, bool take) {
        const int K = s.inp.KOMP_ZAHL;
        for (int halving = 0; halving < 40 && t > 0.0 && std::isfinite(t); ++halving, t *= 0.5) {
            CompIntArray held = x.held;
            for (int i = 1; i <= K; ++i) {
                nTry(i) = traceAmount(s, i, x.n(i), t * dn(i), smallest);
                // Below the range of a double its logarithm would not come back; held there
                // when the step itself moves no amount by more than kTraceLog.
                if (logStep(s, i, x.n(i), dn(i)) && !(nTry(i) >= kRangeFloor) &&
                    std::fabs(x.n(i) + t * dn(i)) <= kTraceLog) {
                    nTry(i) = kRangeFloor;
                    held(i) = 1;
                }
            }
            for (int j = 1; j <= N; ++j) XItry(j) = x.XI(j) + t * dxi(j);
            CHEMFUN(cb.in, cb.out, models);
            if (!take && !(squaresBesideHeld(held) <= (1.0 - 1e-4 * t) * before)) continue;
            for (int i = 1; i <= K; ++i)
                if (logStep(s, i, x.n(i), dn(i))) x.defect(i) += x.n(i) + t * dn(i) - nTry(i);
            x.n = nTry;
            x.XI = XItry;
            x.held = held;
            evaluatedAtX = true;
            return true;
        }
        return false;
    }
};

// Determinant of the Jacobian over the run's N reactions at the amounts n (every fluid one above
// zero) on the reactions of the trace basis there: its change of basis adds multiples of one
// reaction to others (determinant 1), so the value is that over the run's reactions, but no trace
// species enters two rows, whose terms 1 / n would leave the rest of the rows below their rounding.
// Taken with the matrix scaled by its diagonal, in logarithmic form (a value beyond the range of a
// double); a positive one with a negative diagonal element gives -1. `regular` false when a
// diagonal element or the factorisation is not finite or zero.
WideReal traceBasisDeterminant(GLGEWBER_STATE& s, const PropertyModels& models, int N, const CompArray& n,
                               bool& regular) {
    regular = false;
    thread_local EvaluationScratch w;
    CompArray XI = s.sol.XI, amounts = n;
    ChemfunBinding cb(s, XI, amounts);
    w.bind(cb);
    w.modelStatus = 0;
    w.gamma = s.sol.GAMMA_L;
    w.phi = s.sol.PHIS_V;
    w.eps = s.sol.EPS;
    w.V = s.sol.V_V_I;
    TraceBasis b;
    b.form(s, N, n);
    b.bind(cb.in);
    CHEMFUN(cb.in, cb.out, models);
    CompMatrix& J = w.J;
    double log10Det = 0.0;
    bool negativeDiagonal = false;
    CompArray scale;
    for (int j = 1; j <= N; ++j) {
        const double d = J(j, j);
        if (!(std::isfinite(d) && d != 0.0)) return 0.0;
        negativeDiagonal = negativeDiagonal || d < -kSmallPivot;
        scale(j) = 1.0 / std::sqrt(std::fabs(d));
        log10Det += std::log10(std::fabs(d));
    }
    for (int j = 1; j <= N; ++j)
        for (int k = 1; k <= N; ++k) J(j, k) *= scale(j) * scale(k);
    double det = 0.0;
    int irc = 0;
    DETERMIN(N, J, det, irc);
    if (irc != 0 || !std::isfinite(det) || det == 0.0) return 0.0;
    regular = true;
    if (det > kSmallPivot && negativeDiagonal) return -1.0;
    return WideReal::fromLog10(log10Det + std::log10(std::fabs(det)), det < 0.0);
}

// True when a fluid amount of n lies below kTraceLog, whose reactions the trace basis recombines.
bool hasTraces(const RunInput& p, const CompArray& n) {
    for (int i = 1; i <= p.KOMP_ZAHL; ++i)
        if (!condensed(p.I_Cp, i) && n(i) < kTraceLog) return true;
    return false;
}

// Newton iteration for an equilibrium in which fluid species lie below the smallest amount that
// counts, on the reactions of traceBasis renewed at each point. Each step changes the amounts
// by RNY dxi, so that every amount keeps its own last places however far below the terms it
// came from; it is shortened to the lowest amounts traceLow allows, and halved until the
// squared conditions fall. Starts at the amounts of the extents XI; converged when sum |F| <
// kNewtonTolerance after one more step that brings the amounts to their last places, and the
// amounts balance. True with the amounts in RN, the extents in XI and law the largest |F|;
// false with the run state as it was. `from`: start amounts that the extents XI cannot resolve.
bool traceNewton(GLGEWBER_STATE& s, int N, const PropertyModels& models, double smallest, double& law,
                 const CompArray* from) {
    const RunInput& p = s.inp;
    Solution& r = s.sol;
    TracePoint start{CompArray{}, r.XI, CompArray{}, CompIntArray{}};
    for (int i = 1; i <= p.KOMP_ZAHL; ++i) {
        start.n(i) = p.RN0(i);
        for (int j = 1; j <= N; ++j) start.n(i) += p.RNY(i, j) * start.XI(j);
        if (from != nullptr) start.n(i) = (*from)(i);
        const bool admissible =
            condensed(p.I_Cp, i) ? start.n(i) >= traceLow(s, i, 0.0, smallest) : start.n(i) > 0.0;
        if (!admissible) return false;
    }
    thread_local EvaluationScratch scratch;
    TraceIteration it(s, N, models, smallest, start, scratch);
    bool polished = false;
    int settled = 0;
    for (int k = 1; k <= kNewtonLimit; ++k) {
        const double errf = it.evaluate();
        if (!std::isfinite(errf)) return false;
        const bool within = errf < kNewtonTolerance;
        if (within && polished) {
            // Balanced again: the last steps once more.
            if (settled < 4 && settleDefect(s, N, smallest, it.x)) {
                ++settled;
                it.evaluatedAtX = false;
                polished = false;
                continue;
            }
            r.RN = it.x.n;
            r.XI = it.x.XI;
            law = lawError(s, models);
            r.IT_GGW = k;
            for (int j = 1; j <= N; ++j) r.IT_XI(j) = k;
            return true;
        }
        polished = polished || within;
        const double before = squaredConditions(it.w.F, N);
        CompArray dn, dxi;
        const double t = it.direction(dn, dxi);
        if (!it.move(dn, dxi, t, before, polished && within)) return false;
    }
    return false;
}

// Reaction conditions at the amounts RN (the run's DRG0 and G0), largest magnitude.
double lawError(GLGEWBER_STATE& s, const PropertyModels& models) {
    Solution& r = s.sol;
    // Scratch kept between calls (clearing its matrices cost more than the evaluation); only F is
    // read, which CHEMFUN sets.
    thread_local EvaluationScratch w;
    w.modelStatus = 0;
    ChemfunBinding cb(s, r.XI, r.RN);
    w.bind(cb);
    CHEMFUN(cb.in, cb.out, models);
    return largestCondition(w.F, s.inp.NRR);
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
bool refineAtAmounts(GLGEWBER_STATE& s, const PropertyModels& models, double smallest, double law = HUGE_VAL) {
    RunInput& p = s.inp;
    Solution& r = s.sol;
    const int R = p.NRR;
    if (R == 0) return true;
    const double before = std::isfinite(law) ? law : lawError(s, models);
    // Nothing to refine; a restart whose residuals sum to less than the Newton tolerance would
    // end before its first step.
    if (before <= 1e-3 * kLawTolerance || R * before < kNewtonTolerance) return true;
    const NewtonParts start(r);
    const CompArray RN0 = p.RN0;
    p.RN0 = r.RN;
    for (int j = 1; j <= R; ++j) r.XI(j) = 0.0;
    double after = HUGE_VAL; // the largest condition where the steps ended
    const int st = MNEWT(s, kNewtonLimit, R, 1e-20, kNewtonTolerance, models, SolverIo{}, smallest, &after);
    CompArray n;
    const bool inside = amountsAt(p.KOMP_ZAHL, R, p.RNY, p.RN0, r.XI, n, smallest);
    p.RN0 = RN0;
    const CompArray dxi = r.XI;
    start.restore(r);
    if (st != 0 || !inside) return before <= kLawTolerance;
    const CompArray RN = r.RN;
    r.RN = n;
    for (int j = 1; j <= R; ++j) r.XI(j) += dxi(j);
    if (after <= before) return after <= kLawTolerance;
    r.RN = RN;
    r.XI = start.XI;
    return before <= kLawTolerance;
}

// What a face holds at the floor: a species (its number), or kFluidPhase, the fluid phase as a
// whole (the sum of the fluid amounts).
constexpr int kFluidPhase = 0;

bool heldIn(const RunInput& p, int item, int i) { return item == kFluidPhase ? !condensed(p.I_Cp, i) : i == item; }

// The held item's coefficient in reaction j of RNY; its amount in n.
double heldCoefficient(const RunInput& p, const CompMatrix& RNY, int item, int j) {
    if (item != kFluidPhase) return RNY(item, j);
    double sum = 0.0;
    for (int i = 1; i <= p.KOMP_ZAHL; ++i)
        if (heldIn(p, item, i)) sum += RNY(i, j);
    return sum;
}

double heldAmount(const RunInput& p, const CompArray& n, int item) {
    if (item != kFluidPhase) return n(item);
    double sum = 0.0;
    for (int i = 1; i <= p.KOMP_ZAHL; ++i)
        if (heldIn(p, item, i)) sum += n(i);
    return sum;
}

// The held fluid phase's total made `smallest` to the last place: the rounding of its shift goes
// to the species that the pivot reaction moves most.
void settlePhaseTotal(const RunInput& p, const CompMatrix& RNY, int piv, double smallest, CompArray& n) {
    int most = 0;
    for (int i = 1; i <= p.KOMP_ZAHL; ++i)
        if (heldIn(p, kFluidPhase, i) && (most == 0 || std::fabs(RNY(i, piv)) > std::fabs(RNY(most, piv)))) most = i;
    n(most) += smallest - heldAmount(p, n, kFluidPhase);
}

// The reactions on a face of the admissible amounts: the items `absent` held at the amount
// `smallest`. Each absent item takes the remaining reaction with its largest coefficient as
// pivot, which the other reactions are combined with so that they leave that item as it is.
// The extents of the full reaction set are XI0 + C eta for the extents eta of the m reduced
// reactions. With the fluid phase held, its species only need to stay positive: fluidLow is
// their bound on the way to the face's start.
struct Face {
    int m = 0;
    CompMatrix RNY, C;
    CompArray DRG0, RN0, XI0;
    double fluidLow = 0.0;
};

// Lowest amount of species i at the face's start, `smallest` but for a species of a held fluid phase.
double faceLow(const GLGEWBER_STATE& s, const Face& f, int i, double smallest) {
    return f.fluidLow > 0.0 && !condensed(s.inp.I_Cp, i) ? f.fluidLow : smallest;
}

// False when the absent items' rows of RNY are dependent.
bool buildFace(const RunInput& p, const std::vector<int>& absent, double smallest, Face& f) {
    const int K = p.KOMP_ZAHL, R = p.NRR;
    int m = R;
    f.RNY = p.RNY;
    f.DRG0 = p.DRG0;
    f.RN0 = p.RN0;
    f.C = CompMatrix{};
    f.XI0 = CompArray{};
    f.fluidLow = 0.0;
    for (int j = 1; j <= R; ++j) f.C(j, j) = 1.0;
    for (int k : absent) {
        int piv = 0;
        for (int j = 1; j <= m; ++j)
            if (piv == 0 || std::fabs(heldCoefficient(p, f.RNY, k, j)) > std::fabs(heldCoefficient(p, f.RNY, k, piv)))
                piv = j;
        if (piv == 0 || !(std::fabs(heldCoefficient(p, f.RNY, k, piv)) > 1e-12)) return false;
        const double nuK = heldCoefficient(p, f.RNY, k, piv);
        const double t = (smallest - heldAmount(p, f.RN0, k)) / nuK;
        for (int i = 1; i <= K; ++i) f.RN0(i) += f.RNY(i, piv) * t;
        if (k != kFluidPhase) f.RN0(k) = smallest;
        else settlePhaseTotal(p, f.RNY, piv, smallest, f.RN0);
        for (int j = 1; j <= R; ++j) f.XI0(j) += f.C(j, piv) * t;
        for (int j = 1; j <= m; ++j) {
            const double ratio = heldCoefficient(p, f.RNY, k, j) / nuK;
            if (j == piv || ratio == 0.0) continue;
            for (int i = 1; i <= K; ++i) f.RNY(i, j) -= ratio * f.RNY(i, piv);
            if (k != kFluidPhase) f.RNY(k, j) = 0.0;
            for (int jj = 1; jj <= R; ++jj) f.C(jj, j) -= ratio * f.C(jj, piv);
            f.DRG0(j) -= ratio * f.DRG0(piv);
        }
        // The last reaction takes the pivot's place.
        for (int i = 1; i <= K; ++i) f.RNY(i, piv) = f.RNY(i, m);
        for (int j = 1; j <= R; ++j) f.C(j, piv) = f.C(j, m);
        f.DRG0(piv) = f.DRG0(m);
        --m;
    }
    f.m = m;
    // Half the held total shared out: every fluid species of the phase fits above it at once.
    if (std::find(absent.begin(), absent.end(), kFluidPhase) != absent.end()) {
        int fluids = 0;
        for (int i = 1; i <= K; ++i) fluids += heldIn(p, kFluidPhase, i) ? 1 : 0;
        f.fluidLow = 0.5 * smallest / fluids;
    }
    return true;
}

// Mean of the vertices of the face's extents where every amount (every fluid amount, with the
// pure phases free) is at least kZero (faceLow), each vertex where m of them are there: a point
// inside that region. False when it has no vertex, or too many sets of m amounts to try.
bool faceVertexMean(const GLGEWBER_STATE& s, const Face& f, CompArray& eta) {
    const int K = s.inp.KOMP_ZAHL, m = f.m;
    std::vector<int> rows;
    for (int i = 1; i <= K; ++i) {
        if (!bounded(s, i)) continue;
        bool moves = false;
        for (int j = 1; j <= m; ++j) moves = moves || f.RNY(i, j) != 0.0;
        if (moves) rows.push_back(i);
        else if (!(f.RN0(i) >= faceLow(s, f, i, kZero))) return false;
    }
    const int M = static_cast<int>(rows.size());
    if (m == 0 || m > M) return false;
    double sets = 1.0;
    for (int u = 0; u < m; ++u) sets = sets * (M - u) / (u + 1);
    if (sets > 20000.0) return false;
    CompArray sum;
    int vertices = 0;
    std::vector<int> at(static_cast<std::size_t>(m));
    for (int u = 0; u < m; ++u) at[static_cast<std::size_t>(u)] = u;
    for (;;) {
        CompMatrix A;
        CompArray x;
        double rowNorms = 1.0;
        for (int u = 1; u <= m; ++u) {
            const int i = rows[static_cast<std::size_t>(at[static_cast<std::size_t>(u - 1)])];
            double norm = 0.0;
            for (int j = 1; j <= m; ++j) {
                A(u, j) = f.RNY(i, j);
                norm += A(u, j) * A(u, j);
            }
            rowNorms *= std::sqrt(norm);
            x(u) = faceLow(s, f, i, kZero) - f.RN0(i);
        }
        // The determinant from the same factors that solve for the vertex.
        CompIntArray INDX;
        double det = 0.0;
        int irc = 0;
        LUDCMP(A, m, INDX, det, irc);
        for (int j = 1; j <= m && irc == 0; ++j) det *= A(j, j);
        if (irc == 0 && std::fabs(det) > 1e-12 * rowNorms) {
            LUBKSB(A, m, INDX, x);
            bool inside = true;
            for (int i : rows) {
                double v = f.RN0(i), mag = std::fabs(f.RN0(i));
                for (int j = 1; j <= m; ++j) {
                    v += f.RNY(i, j) * x(j);
                    mag += std::fabs(f.RNY(i, j) * x(j));
                }
                inside = inside && std::isfinite(v) && v >= faceLow(s, f, i, kZero) - 1e-14 * mag;
            }
            if (inside) {
                for (int j = 1; j <= m; ++j) sum(j) += x(j);
                ++vertices;
            }
        }
        if (!nextSubset(at, M)) break;
    }
    if (vertices == 0) return false;
    for (int j = 1; j <= m; ++j) eta(j) = sum(j) / vertices;
    return true;
}

// Moves the face's start to a point where every amount is at least `smallest` (faceLow; every
// fluid amount, with the pure phases free): the middle of the admissible range of each reduced extent
// in turn, a few sweeps. False when none is found.
bool faceStart(const GLGEWBER_STATE& s, Face& f, double smallest) {
    const RunInput& p = s.inp;
    const int K = p.KOMP_ZAHL;
    CompArray eta, n = f.RN0;
    auto admissible = [&] {
        for (int i = 1; i <= K; ++i)
            if (bounded(s, i) && !(n(i) >= faceLow(s, f, i, smallest))) return false;
        return true;
    };
    for (int sweep = 0; sweep < 8 && f.m > 0; ++sweep) {
        for (int j = 1; j <= f.m; ++j) {
            double lo = -HUGE_VAL, hi = HUGE_VAL;
            for (int i = 1; i <= K; ++i) {
                if (!bounded(s, i)) continue;
                const double b = f.RNY(i, j);
                const double a = n(i) - b * eta(j), low = faceLow(s, f, i, smallest);
                if (b > 0.0) lo = std::max(lo, (low - a) / b);
                if (b < 0.0) hi = std::min(hi, (low - a) / b);
            }
            if (!(lo <= hi) || !std::isfinite(lo) || !std::isfinite(hi)) continue;
            const double next = 0.5 * (lo + hi);
            for (int i = 1; i <= K; ++i) n(i) += f.RNY(i, j) * (next - eta(j));
            eta(j) = next;
        }
        if (admissible()) break;
    }
    if (!admissible()) {
        // Extents that only change an amount together with others: the mean of the region's vertices.
        if (!faceVertexMean(s, f, eta)) return false;
        n = f.RN0;
        for (int i = 1; i <= K; ++i)
            for (int j = 1; j <= f.m; ++j) n(i) += f.RNY(i, j) * eta(j);
        if (!admissible()) return false;
    }
    f.RN0 = n;
    for (int jj = 1; jj <= p.NRR; ++jj)
        for (int j = 1; j <= f.m; ++j) f.XI0(jj) += f.C(jj, j) * eta(j);
    return true;
}

// The equilibrium on a face: the reduced reactions solved (with the other pure phases free on
// the way when the run state lets them pass, each present at the end), then the affinity of each absent
// item, lambda in F = sum_k lambda_k nu_k. (F the reaction conditions of the whole run, nu_k. the
// item's coefficients), which must forbid forming it (lambda_k >= 0). True with XI and RN of the
// run set.
bool solveFace(GLGEWBER_STATE& s, const Face& f, const std::vector<int>& absent, int limit, int itMaxEntry,
               const PropertyModels& models, double smallest) {
    const RunInput& p = s.inp;
    Solution& r = s.sol;
    const int K = p.KOMP_ZAHL, R = p.NRR, m = f.m;
    GLGEWBER_STATE b = s;
    RunInput& q = b.inp;
    q.NRR = m;
    q.RNY = f.RNY;
    q.DRG0 = f.DRG0;
    q.RN0 = f.RN0;
    b.der.N_UNBEK = m;
    for (int j = 1; j <= R; ++j) b.sol.XI(j) = b.sol.XI_START(j) = 0.0;
    PassOutcome pass;
    if (m > 0 && solvePass(b, limit, m, itMaxEntry, models, SolverIo{}, pass) != 0 &&
        !traceEquilibrium(b, m, itMaxEntry, models, pass))
        return false;
    if (pass.ownAmounts) {
        // Fluid amounts below the smallest that counts; every pure phase present at the end.
        for (int i = 1; i <= K; ++i)
            if (condensed(p.I_Cp, i) && !(b.sol.RN(i) >= smallest)) return false;
    } else {
        CompArray n;
        if (!amountsAt(K, m, q.RNY, q.RN0, b.sol.XI, n, smallest)) return false;
        b.sol.RN = n;
        if (!refineAtAmounts(b, models, smallest)) return false;
    }
    CompArray XI = f.XI0;
    for (int jj = 1; jj <= R; ++jj)
        for (int j = 1; j <= m; ++j) XI(jj) += f.C(jj, j) * b.sol.XI(j);
    const Solution keep = r;
    r.XI = XI;
    r.RN = b.sol.RN;
    CompArray F;
    {
        ChemfunBinding cb(s, r.XI, r.RN);
        cb.out.DRG = &F;
        CHEMFUN(cb.in, cb.out, models);
    }
    // Normal equations of the affinities, over the absent items' coefficients (rows 1..a).
    const int a = static_cast<int>(absent.size());
    CompMatrix nu;
    std::vector<int> rows;
    CompArray lambda;
    for (int u = 1; u <= a; ++u) {
        rows.push_back(u);
        for (int j = 1; j <= R; ++j) {
            nu(u, j) = heldCoefficient(p, p.RNY, absent[static_cast<std::size_t>(u - 1)], j);
            lambda(u) += nu(u, j) * F(j);
        }
    }
    bool forbidden = solveOverRows(nu, R, rows, lambda);
    for (int u = 1; u <= a && forbidden; ++u) forbidden = std::isfinite(lambda(u)) && lambda(u) >= -kLawTolerance;
    if (!forbidden) {
        r = keep;
        return false;
    }
    // The count of the face's iteration, which gave the result.
    r.IT_GGW = b.sol.IT_GGW;
    return true;
}

// The fluid species with the largest amount in n.
int largestFluid(const RunInput& p, const CompArray& n) {
    int k = 0;
    for (int i = 1; i <= p.KOMP_ZAHL; ++i)
        if (!condensed(p.I_Cp, i) && (k == 0 || n(i) > n(k))) k = i;
    return k;
}

// The equilibrium of a run with pure condensed phases whose Newton iteration failed. The sets of
// absent items (held at the smallest amount that counts at any scale) are tried by size, one
// first, up to as many as there are reactions: the reactions that keep the absent items there
// solved on their own, every other amount admissible, and each absent item's affinity forbidding
// it to form. The items are the reacting pure phases; with `fluidPhase` (after every search
// without it failed) the fluid phase as well, in every set: a fluid phase that the pure phases
// take up whole, of which the law gives the composition but not the amount. A first round keeps
// every amount admissible on the way; a second lets the present pure phases pass below the floor
// on the way (a phase that the iteration uses up may be present at the equilibrium) and starts
// from the empty set. True when a set gives the equilibrium; usedUp takes the largest species of
// a used-up fluid phase, else the first absent phase, 0 for none.
bool purePhaseEquilibrium(GLGEWBER_STATE& s, int limit, int itMaxEntry, const PropertyModels& models,
                          double smallest, int& usedUp, bool fluidPhase = false) {
    const RunInput& p = s.inp;
    const int K = p.KOMP_ZAHL, R = p.NRR;
    usedUp = 0;
    if (limit <= 1 || R == 0) return false;
    std::vector<int> items;
    for (int k = 1; k <= K; ++k) {
        if (!condensed(p.I_Cp, k)) continue;
        bool reacts = false;
        for (int j = 1; j <= R; ++j) reacts = reacts || p.RNY(k, j) != 0.0;
        if (reacts) items.push_back(k);
    }
    if (fluidPhase) items.push_back(kFluidPhase);
    const int P = static_cast<int>(items.size());
    constexpr int kFaceLimit = 256; // faces tried at most in a round
    bool& free = s.der.PURE_PHASES_FREE;
    for (const bool round : {false, true}) {
        free = round;
        int tried = 0;
        for (int size = free && !fluidPhase ? 0 : 1; size <= std::min(R, P); ++size) {
            // Sets of `size` items in lexicographic order of their positions.
            std::vector<int> at(static_cast<std::size_t>(size));
            for (int u = 0; u < size; ++u) at[static_cast<std::size_t>(u)] = u;
            for (;;) {
                std::vector<int> absent;
                for (int u : at) absent.push_back(items[static_cast<std::size_t>(u)]);
                const bool fluidHeld = !absent.empty() && absent.back() == kFluidPhase;
                Face f;
                if (fluidHeld == fluidPhase && buildFace(p, absent, kZero, f) && faceStart(s, f, smallest)) {
                    if (++tried > kFaceLimit) break;
                    if (solveFace(s, f, absent, limit, itMaxEntry, models, smallest)) {
                        usedUp = fluidHeld ? largestFluid(p, s.sol.RN) : absent.empty() ? 0 : absent.front();
                        free = false;
                        return true;
                    }
                }
                if (!nextSubset(at, P)) break;
            }
            if (tried > kFaceLimit) break;
        }
    }
    free = false;
    return false;
}

} // namespace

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

namespace {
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
    RKTFORT(p.KOMP_ZAHL, p.NRR, p.RNY, p.RN0, r.RN, reached, irc);
    const bool fromReached = irc == 0 && amountsAt(p.KOMP_ZAHL, p.NRR, p.RNY, p.RN0, reached, n);
    const int method = p.I_BER_METH;
    p.I_BER_METH = 1;
    NewtonOutcome st = NewtonOutcome::Failed;
    if (fromReached) {
        r.XI_START = reached;
        st = NEWTON(s, models, io);
    }
    if (st != NewtonOutcome::Converged) {
        r.XI_START = start;
        st = NEWTON(s, models, io);
    }
    p.I_BER_METH = method;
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
        double v = p.RN0(i), mag = std::fabs(p.RN0(i));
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
    const int NU = p.NRR + ((p.IVLE == 3 || p.IVLE == 4) ? 1 : 0);
    for (int j = 1; j <= NU; ++j) r.DRG(j) = 0.0;
    for (int i = 1; i <= p.KOMP_ZAHL; ++i) {
        r.GAMMA_L(i) = 1.0;
        r.PHIS_V(i) = 1.0;
        r.V_V_I(i) = RT / p.P;
    }
    r.G_HOM_V = r.G_HOM_L = r.DET_G = r.DET_G_HOM_V = r.DET_G_HOM_L = r.DET_G_HET = 0.0;
    r.DET_G_HOM_V_WIDE = r.DET_G_HOM_L_WIDE = 0.0;
    r.H_HOM_V = r.H_HOM_L = r.V_HOM_V = r.V_HOM_L = 0.0;

    const int method = std::abs(p.I_BER_METH);
    if (method != 1 && method != 2) {
        // No method of that code: the start values are not an equilibrium.
        r.IRC_BERECHN = number(SolveStatus::NotFound);
        return;
    }

    if (warm)
        for (int j = 1; j <= p.NRR; ++j) r.XI_START(j) = d.XI_WARM_START(j);
    else if (d.IT_GGW_MAX == 0)
        XXSTART(d.I_XI_NULL, p.KOMP_ZAHL, p.NRR, p.IVLE, p.RNY, d.SUM_NY, d.SUM_NY_GES, p.RN0, r.XI_START,
                r.IRC_BERECHN);
    CompArray n;
    d.RN_WARM = warm && !amountsAt(p.KOMP_ZAHL, p.NRR, p.RNY, p.RN0, r.XI_START, n) &&
                amountsBehind(s, r.XI_START, r.RN);
    if (!d.RN_WARM && !amountsAt(p.KOMP_ZAHL, p.NRR, p.RNY, p.RN0, r.XI_START, n)) {
        // Given start extents outside the admissible amounts: computed start values instead.
        XXSTART(d.I_XI_NULL, p.KOMP_ZAHL, p.NRR, p.IVLE, p.RNY, d.SUM_NY, d.SUM_NY_GES, p.RN0, r.XI_START,
                r.IRC_BERECHN);
    }

    const bool newton = method == 1 || p.IVLE == 3 || p.IVLE == 4;
    if (newton) {
        // The gradient method minimises one phase; vapour-liquid runs take the Newton method.
        const int keep = p.I_BER_METH;
        if (method == 2) p.I_BER_METH = 1;
        const NewtonOutcome st = NEWTON(s, models, io);
        p.I_BER_METH = keep;
        if (st != NewtonOutcome::Converged) {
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
        if (stoppedShort(st)) {
            r.IRC_BERECHN = number(SolveStatus::NotFound);
            return;
        }
        if (st == GradientOutcome::ExtentsNotRecoverable) {
            r.IRC_BERECHN = number(SolveStatus::ExtentsNotRecoverable);
            return;
        }
    }
    if (d.IT_GGW_MAX == 1)
        for (int j = 1; j <= p.NRR; ++j) r.XI(j) = r.XI_START(j);
}
} // namespace

void BERECHN(GLGEWBER_STATE& s, const PropertyModels& models, const SolverIo& io) {
    RunInput& p = s.inp;
    Derived& d = s.der;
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

namespace {
// Start of one pass: coefficients reset and the unknowns at their start values. Returns the
// number of unknowns (the extents, and in the two-phase pass the vapour fraction).
int startPass(GLGEWBER_STATE& s, int ivle) {
    RunInput& p = s.inp;
    Derived& d = s.der;
    Solution& r = s.sol;
    for (int i = 1; i <= p.KOMP_ZAHL; ++i) {
        r.GAMMA_L(i) = d.I_PHASE_MOD == 2 ? 0.0 : 1.0;
        r.PHIS_V(i) = 0.0;
        r.EPS(i) = 1.0;
    }
    r.DET_G = 0.0;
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

// Standard values of the pass's phase and the reaction terms DRG0 formed from them. Given
// reaction data (IDAT > 0) of a vapour-liquid run are those of the vapour: its liquid pass adds
// the Raoult terms, so that the liquid alone meets the law the two-phase pass gives it.
void passStandardValues(GLGEWBER_STATE& s, int ivle, int IVLE0, double RT) {
    RunInput& p = s.inp;
    Derived& d = s.der;
    const int N_K = p.KOMP_ZAHL;
    const bool liquidOfVapourData = ivle == 2 && IVLE0 == 3 && p.IDAT > 0;
    CompArray W;
    for (int i = 1; i <= N_K; ++i) {
        p.G0(i) = ivle == 2 ? p.G0_L(i) : p.G0_iG(i);
        W(i) = liquidOfVapourData ? p.G0_iG(i) : p.G0(i);
        if (p.IDAT == 1) {
            // Given data move to the run pressure; the two-phase pass reacts in the vapour.
            if (ivle == 2 && !liquidOfVapourData)
                W(i) = (p.P - d.P_REF) * p.VO_L(i) / RT;
            else
                W(i) = condensed(p.I_Cp, i) ? (p.P - d.P_REF) * p.VO_L(i) / RT : std::log(p.P / d.P_REF);
        }
        if (liquidOfVapourData) W(i) += liquidFromVapour(s, i, RT);
    }
    for (int j = 1; j <= p.NRR; ++j) {
        double sum = 0.0;
        for (int i = 1; i <= N_K; ++i) sum += p.RNY(i, j) * W(i);
        p.DRG0(j) = sum + (p.IDAT > 0 ? d.DRG0_INP(j) : 0.0);
    }
}

// Power of two that brings a total start amount below 1 kmol to 1 to 2 kmol; 1 for larger ones.
double amountScale(double total) {
    if (!(total > 0.0 && total < 1.0)) return 1.0;
    int e = 0;
    std::frexp(total, &e);
    return std::ldexp(1.0, 1 - e);
}

// The start from the potentials serves a computed zero start of several reactions in one ideal
// fluid phase without pure condensed components.
bool potentialStartFits(const RunInput& p, const CompArray& XI_START, const PropertyModels& models) {
    if (p.NRR < 2) return false;
    for (int j = 1; j <= p.NRR; ++j)
        if (XI_START(j) != 0.0) return false;
    for (int i = 1; i <= p.KOMP_ZAHL; ++i)
        if (condensed(p.I_Cp, i)) return false;
    if (p.IVLE == 1) return models.gasDerivXiZero();
    return p.IVLE == 2 && models.activityDerivXiZero();
}

// Newton iteration of a pass, and for a one-phase pass that fails without a given iteration
// limit the path of standard values. Without a vapour fraction among the unknowns a run whose
// start amounts total below 1 kmol is solved as its copy scaled by a power of two to 1 to 2 kmol
// (exact in binary floating point), so that the smallest amount that counts and the step test
// go with the total; the extents are scaled back. A traced run, whose trace shows G, keeps its
// amounts. Returns the status and sets out.
int solvePass(GLGEWBER_STATE& s, int limit, int N, int itMaxEntry, const PropertyModels& models, const SolverIo& io,
              PassOutcome& out) {
    RunInput& p = s.inp;
    Solution& r = s.sol;
    const bool trace = p.I_BER_METH == -1 && io.trace != nullptr;
    const double scale = limit > 1 && N == p.NRR && !trace ? amountScale(startTotal(p)) : 1.0;
    out = PassOutcome{kZero / scale};
    double& law = out.law;
    if (limit <= 1) return 0;
    const CompArray RN0 = p.RN0, XI_START = r.XI_START;
    if (scale != 1.0) {
        for (int i = 1; i <= p.KOMP_ZAHL; ++i) p.RN0(i) *= scale;
        for (int j = 1; j <= N; ++j) {
            r.XI(j) *= scale;
            r.XI_START(j) *= scale;
        }
    }
    const bool fromPotentials = N == p.NRR && itMaxEntry == 0 && potentialStartFits(p, r.XI_START, models) &&
                                potentialStart({p.KOMP_ZAHL, p.NRR, p.RNY, p.DRG0, p.RN0}, kZero, r.XI);
    law = HUGE_VAL;
    // A held-pair step's warm start ends at the last places, which the held values are met to.
    const bool polish = s.der.XI_WARM && N == p.NRR;
    // Fluid amounts far below the rest are carried by the trace iteration from the step that
    // would take them below the smallest amount that counts; a traced run shows the plain steps.
    const CompArray XI_FIRST = r.XI;
    if (s.der.RN_WARM && N == p.NRR && itMaxEntry == 0 && !trace) {
        // A warm start from amounts with trace species: the trace iteration from there.
        CompArray from = r.RN;
        for (int i = 1; i <= p.KOMP_ZAHL; ++i) from(i) *= scale;
        if (traceNewton(s, N, models, kZero, law, &from)) {
            out.ownAmounts = true;
            for (int i = 1; i <= p.KOMP_ZAHL; ++i) r.RN(i) /= scale;
            if (scale != 1.0) {
                p.RN0 = RN0;
                r.XI_START = XI_START;
                for (int j = 1; j <= N; ++j) r.XI(j) /= scale;
            }
            return 0;
        }
        r.XI = XI_FIRST;
    }
    int status = MNEWT(s, limit, N, 1e-20, 1e-8, models, io, kZero, &law, polish, itMaxEntry == 0 && !trace);
    if (status == kTracesAhead) {
        if (traceNewton(s, N, models, kZero, law)) {
            status = 0;
            out.ownAmounts = true;
            for (int i = 1; i <= p.KOMP_ZAHL; ++i) r.RN(i) /= scale;
        } else {
            r.XI = XI_FIRST;
            status = MNEWT(s, limit, N, 1e-20, 1e-8, models, io, kZero, &law, polish);
        }
    }
    if (status != 0 && fromPotentials) {
        // The zero start as without the potentials.
        for (int j = 1; j <= N; ++j) r.XI(j) = r.XI_START(j);
        status = MNEWT(s, limit, N, 1e-20, 1e-8, models, io, kZero, &law);
    }
    if (status != 0 && N == p.NRR && itMaxEntry == 0) {
        // From a start next to the floor of an amount the iteration may come to rest there.
        law = HUGE_VAL;
        if (continuationFromStart(s, N, models) == 0) status = 0;
    }
    if (scale != 1.0) {
        p.RN0 = RN0;
        r.XI_START = XI_START;
        for (int j = 1; j <= N; ++j) r.XI(j) /= scale;
    }
    return status;
}

// A pass that failed without a given iteration limit, whose equilibrium may put fluid amounts below
// the smallest that counts: the trace iteration from the last admissible point, its amounts kept
// in RN. True when it converges.
bool traceEquilibrium(GLGEWBER_STATE& s, int N, int itMaxEntry, const PropertyModels& models, PassOutcome& pass) {
    // The reactions' extents, and the vapour fraction behind them in a two-phase pass.
    const int unknowns = s.inp.NRR + (s.inp.IVLE == runcodes::phases::kVapourLiquid ? 1 : 0);
    if (itMaxEntry != 0 || N != unknowns || !traceNewton(s, N, models, pass.smallest, pass.law)) return false;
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
        double v = p.RN0(i);
        for (int j = 1; j <= p.NRR; ++j) v += p.RNY(i, j) * r.XI(j);
        r.RN(i) = v < smallest || !std::isfinite(v) ? kFloor : v;
    }
}

// The pass's state at its amounts: coefficients, stability determinant, and for a one-phase run
// the enthalpies, entropies and volumes of reaction.
void evaluatePass(GLGEWBER_STATE& s, const PropertyModels& models, const SolverIo& io, int ivle, int IVLE0, int N,
                  double RT) {
    RunInput& p = s.inp;
    Solution& r = s.sol;
    ChemfunBinding cb(s, r.XI, r.RN);
    CHEMFUN(cb.in, cb.out, models, p.I_BER_METH == -1 ? io.trace : nullptr);
    bool regular = false;
    const WideReal det = passDeterminant(s, models, N, r.D2G_DKSI2, regular);
    r.DET_G = det.toDouble();
    if (regular) {
        if (ivle == 1) r.DET_G_HOM_V = r.DET_G, r.DET_G_HOM_V_WIDE = det;
        if (ivle == 2) r.DET_G_HOM_L = r.DET_G, r.DET_G_HOM_L_WIDE = det;
        if (ivle == 3) r.DET_G_HET = r.DET_G;
    }
    if (IVLE0 == 1) {
        gasResults(s);
        for (int j = 1; j <= p.NRR; ++j) r.DRS(j) = r.DRH(j) - r.N_FL * p.T * cb.DV_DT * cb.DP_DKSI(j) / RT;
    } else if (IVLE0 == 2) {
        liquidResults(s);
    }
}
} // namespace

NewtonOutcome NEWTON(GLGEWBER_STATE& s, const PropertyModels& models, const SolverIo& io) {
    RunInput& p = s.inp;
    Derived& d = s.der;
    Solution& r = s.sol;
    const double RT = kGasConstant * p.T;
    const int itMaxEntry = d.IT_GGW_MAX;
    const int limit = itMaxEntry == 0 ? kNewtonLimit : itMaxEntry;
    const int IVLE0 = p.IVLE;
    // Phase mode 4 (both phases from one equation of state) is not offered.
    if (IVLE0 < 1 || IVLE0 > 3) return NewtonOutcome::Failed;
    const int N_K = p.KOMP_ZAHL;
    if (IVLE0 == 3) {
        // Every fluid component needs a vapour pressure to take part in the split.
        if (missingVapourPressure(N_K, p.I_Cp, p.PO_LV) != 0) return NewtonOutcome::NoVapourPressure;
        if (p.NRR + 1 > kMaxComp) return NewtonOutcome::Failed;
    }

    // Vapour-liquid runs: the liquid-only pass, the gas-only pass, then the two-phase pass.
    int ivle = IVLE0 == 3 ? 2 : IVLE0;
    r.USED_UP_COMP = 0;
    CompArray XI_L;
    // Solutions of the liquid-only and the gas-only pass, for a one-phase outcome (vapour-liquid
    // runs only).
    std::unique_ptr<Solution> liquidPass, gasPass;
    auto finish = [&](NewtonOutcome status) {
        p.IVLE = IVLE0;
        d.IT_GGW_MAX = itMaxEntry;
        return status;
    };
    auto testFailed = [&]() {
        r.DET_G = r.DET_G_HOM_V = r.DET_G_HOM_L = 0.0;
        r.DET_G_HOM_V_WIDE = r.DET_G_HOM_L_WIDE = 0.0;
        return finish(NewtonOutcome::BelowDewPressure);
    };
    // Liquid only (above the bubble pressure) or vapour only (below the dew pressure): the state is
    // that phase's own pass, when its own test allows that phase at P (the liquid does not boil,
    // the vapour does not condense); else none.
    constexpr NewtonOutcome liquidOnly = NewtonOutcome::AboveBubblePressure;
    constexpr NewtonOutcome vapourOnly = NewtonOutcome::BelowDewPressure;
    auto onePhase = [&](NewtonOutcome status) {
        if (status == liquidOnly && liquidPass && !(p.P >= liquidPass->PLV_TST * (1.0 - 1e-9)))
            return finish(NewtonOutcome::Failed);
        if (status == vapourOnly && gasPass && !(p.P <= gasPass->PVL_TST * (1.0 + 1e-9)))
            return finish(NewtonOutcome::Failed);
        if (status == liquidOnly && liquidPass) takePassSolution(r, *liquidPass, p.NRR, 0.0);
        if (status == vapourOnly && gasPass) takePassSolution(r, *gasPass, p.NRR, 1.0);
        r.DET_G = r.DET_G_HOM_V = r.DET_G_HOM_L = 0.0;
        r.DET_G_HOM_V_WIDE = r.DET_G_HOM_L_WIDE = 0.0;
        return finish(status);
    };

    for (;;) {
        p.IVLE = ivle;
        const int N = startPass(s, ivle);
        passStandardValues(s, ivle, IVLE0, RT);
        d.I_PHASE_MOD = phaseMod(ivle);

        PassOutcome pass;
        int mstatus = solvePass(s, limit, N, itMaxEntry, models, io, pass);

        passAmounts(s, pass);
        if (mstatus == 0 && N == p.NRR && limit > 1 && !pass.ownAmounts &&
            !refineAtAmounts(s, models, pass.smallest, pass.law))
            mstatus = 1;
        if (mstatus != 0 && IVLE0 != 3 && d.NK_KOND > 0 &&
            purePhaseEquilibrium(s, limit, itMaxEntry, models, pass.smallest, r.USED_UP_COMP))
            mstatus = 0;
        if (mstatus != 0 && limit > 1 && traceEquilibrium(s, N, itMaxEntry, models, pass)) mstatus = 0;
        // Last, the pure phases may have taken up the fluid phase whole.
        if (mstatus != 0 && IVLE0 != 3 && d.NK_KOND > 0 &&
            purePhaseEquilibrium(s, limit, itMaxEntry, models, pass.smallest, r.USED_UP_COMP, true))
            mstatus = 0;
        evaluatePass(s, models, io, ivle, IVLE0, N, RT);

        if (mstatus != 0) {
            if (ivle == 3) {
                // Held on a bound of the vapour fraction without meeting the split condition:
                // the equilibrium lies in one phase.
                const double eta = r.XI(N);
                if (eta <= 1e-9) return onePhase(liquidOnly);
                if (eta >= 1.0 - 1e-9) return onePhase(vapourOnly);
            }
            return finish(NewtonOutcome::Failed);
        }
        if (IVLE0 != 3) return finish(NewtonOutcome::Converged);

        // Bubble and dew pressure test of the solution.
        const VleTestIn ti = detail::vleTestInput(s);
        VleTestOut to;
        double etaTest = r.XI(p.NRR + 1);
        double P = p.P;
        const int tst = VLETEST(ti, P, etaTest, to, models);
        r.IRC_MODELL |= to.IRC_MODELL;
        if (ivle == 3) {
            // A solution whose mixture does not split at P is not a two-phase state.
            if (tst == kVleLiquidOnly) return onePhase(liquidOnly);
            if (tst == kVleVapourOnly) return onePhase(vapourOnly);
            return finish(NewtonOutcome::Converged);
        }
        if (tst != kVleTwoPhase && tst != kVleLiquidOnly && tst != kVleVapourOnly) return testFailed();

        if (ivle == 2) {
            r.PLV_TST = to.PLV;
            liquidResults(s);
            for (int j = 1; j <= p.NRR; ++j) XI_L(j) = r.XI(j);
            liquidPass = std::make_unique<Solution>(r);
            ivle = 1;
            continue;
        }
        r.PVL_TST = to.PVL;
        gasResults(s);
        gasPass = std::make_unique<Solution>(r);

        // Phase decision.
        if (std::fabs(p.P - r.PLV_TST) / p.P < 1e-9) p.P = r.PLV_TST;
        if (p.P > r.PLV_TST) return onePhase(liquidOnly);
        if (std::fabs(p.P - r.PVL_TST) / p.P < 1e-9) p.P = r.PVL_TST;
        if (p.P < r.PVL_TST) return onePhase(vapourOnly);
        // Between the two pressures; when they coincide the test's vapour fraction holds.
        double eta = etaTest;
        if (p.NRR > 0 && r.PLV_TST > r.PVL_TST) eta = (p.P - r.PLV_TST) / (r.PVL_TST - r.PLV_TST);
        eta = std::clamp(eta, 0.0, 1.0);
        r.XI_START(p.NRR + 1) = r.XI(p.NRR + 1) = eta;
        for (int j = 1; j <= p.NRR; ++j) r.XI_START(j) = r.XI(j) = eta * r.XI(j) + (1.0 - eta) * XI_L(j);
        if (p.NRR == 0) return finish(NewtonOutcome::Converged);
        ivle = 3;
    }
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

namespace {
// Working vectors of the descent: residuals F, direction g and the last accepted step dn.
struct DescentState {
    CompArray F, g, gPrev, dn;
    double D = 0.0, DPrev = 0.0, GPrev = 0.0;
};

// A step of length ZETA along the direction g.
void stepAlongDirection(Solution& r, int N, DescentState& w) {
    for (int i = 1; i <= N; ++i) {
        w.dn(i) = r.ZETA * w.g(i);
        r.RN(i) += w.dn(i);
    }
}

// Amounts at the start extents; the reaction Jacobian's block cleared for the record columns.
void startAmounts(GLGEWBER_STATE& s) {
    RunInput& p = s.inp;
    Solution& r = s.sol;
    const int N = p.KOMP_ZAHL;
    const int R = p.NRR;
    CompMatrix& M = r.D2G_DKSI2;
    for (int j = 1; j <= R; ++j) {
        r.XI(j) = 0.0;
        for (int i = 1; i <= N; ++i) M(i, j) = 0.0;
    }
    for (int i = 1; i <= N; ++i) {
        r.GAMMA_L(i) = 1.0;
        r.PHIS_V(i) = 0.0;
        double v = p.RN0(i);
        for (int j = 1; j <= R; ++j) v += p.RNY(i, j) * r.XI_START(j);
        r.RN(i) = v;
    }
}

// Descent direction g = -W F within the element balances, its slope D, G/RT, and the record
// columns of M (g, reaction terms, slope, their square sum, step, G). Returns G.
double descentDirection(GLGEWBER_STATE& s, DescentState& w) {
    RunInput& p = s.inp;
    Derived& d = s.der;
    Solution& r = s.sol;
    const int N = p.KOMP_ZAHL;
    const int R = p.NRR;
    CompMatrix& M = r.D2G_DKSI2;
    w.D = 0.0;
    double G = 0.0;
    for (int i = 1; i <= N; ++i) {
        double sum = 0.0;
        for (int m = 1; m <= N; ++m) sum -= d.RNY_W(i, m) * w.F(m);
        w.g(i) = sum;
        w.D += sum * w.F(i);
        G += r.RN(i) * w.F(i);
    }
    r.G_RT = G;
    double sumDG2 = 0.0;
    for (int i = 1; i <= N; ++i) M(i, 1) = w.g(i);
    for (int j = 1; j <= R; ++j) {
        double dG = 0.0;
        for (int i = 1; i <= N; ++i) dG += p.RNY(i, j) * w.F(i);
        M(j, 2) = dG;
        sumDG2 += dG * dG;
    }
    M(1, 3) = w.D;
    M(2, 3) = sumDG2;
    M(3, 3) = r.ZETA;
    M(5, 3) = r.G_RT;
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
            r.RN(i) += w.dn(i);
            if (r.RN(i) < 1e-15) negative = true;
        }
        bool reject = negative;
        double S = 0.0;
        if (!reject)
            for (int i = 1; i <= N; ++i) {
                if (w.dn(i) > -1e-15) continue;
                S += w.dn(i);
                if (-w.dn(i) / r.RN(i) > 0.1) {
                    reject = true;
                    break;
                }
            }
        if (reject) {
            for (int i = 1; i <= N; ++i) r.RN(i) -= w.dn(i);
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
    for (int i = 1; i <= N; ++i) r.RN(i) -= w.dn(i);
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
    CompMatrix& M = r.D2G_DKSI2;
    double gg = 0.0, gp = 0.0, pp = 0.0;
    for (int i = 1; i <= N; ++i) {
        gg += w.g(i) * w.g(i);
        gp += w.g(i) * w.gPrev(i);
        pp += w.gPrev(i) * w.gPrev(i);
    }
    const double cosv = gp / std::sqrt(gg * pp);
    const double cos2 = cosv * cosv;
    M(4, 3) = cosv;
    r.ZETA *= cosv <= 1e-15 ? 0.25 : 0.5 + 1.5 * cos2 * cos2;
    if (std::fabs(r.ZETA) < 1e-12) {
        status = GradientOutcome::StepTooShort;
        return true;
    }
    stepAlongDirection(r, N, w);
    for (int i = 1; i <= N;) {
        if (!(r.RN(i) < 1e-15)) {
            ++i;
            continue;
        }
        r.ZETA *= 0.25;
        for (int m = 1; m <= N; ++m) r.RN(m) -= w.dn(m);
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

// `step` run as a Newton run with the reaction terms of the standard values in use; the run's
// own reaction terms and method are restored afterwards.
template <class Step>
auto asNewtonOnStandardTerms(GLGEWBER_STATE& s, Step step) {
    RunInput& p = s.inp;
    const CompArray drg0 = p.DRG0;
    const int method = p.I_BER_METH;
    for (int j = 1; j <= p.NRR; ++j) {
        double sum = 0.0;
        for (int i = 1; i <= p.KOMP_ZAHL; ++i) sum += p.RNY(i, j) * p.G0(i);
        p.DRG0(j) = sum;
    }
    p.I_BER_METH = 1;
    const auto result = step();
    p.DRG0 = drg0;
    p.I_BER_METH = method;
    return result;
}

// The gradient method's amounts refined by Newton steps on the extents; true when every
// reaction condition is within kLawTolerance. law: the largest condition at RN when known; the
// amounts are kept as they are when it is already within kLawTolerance.
bool refineGradientResult(GLGEWBER_STATE& s, const PropertyModels& models, double law) {
    if (law <= kLawTolerance) return true;
    return asNewtonOnStandardTerms(s, [&] { return refineAtAmounts(s, models, kZero, law); });
}

// Largest reaction condition of the last evaluation of the gradient method: its sums of
// nu_ij g_i, which a one-phase run shares with the Newton method's residuals.
double gradientLaw(const GLGEWBER_STATE& s) {
    const RunInput& p = s.inp;
    if (p.IVLE != 1 && p.IVLE != 2) return HUGE_VAL;
    double worst = 0.0;
    for (int j = 1; j <= p.NRR; ++j) {
        const double F = s.sol.D2G_DKSI2(j, 2);
        worst = std::max(worst, std::isfinite(F) ? std::fabs(F) : HUGE_VAL);
    }
    return worst;
}

// A gradient run that found no equilibrium: the equilibrium with its pure phases, a used-up one
// at the floor, by Newton steps. True when one holds.
bool usedUpAfterGradient(GLGEWBER_STATE& s, const PropertyModels& models) {
    return asNewtonOnStandardTerms(
        s, [&] { return purePhaseEquilibrium(s, kNewtonLimit, 0, models, kZero, s.sol.USED_UP_COMP); });
}

// Newton-form evaluation of a one-phase result at RN on the reaction terms of the standard values
// in use (a variation of T or p renews those, not the run file's D(R)G0): the residuals of the
// function minimised here in DRG, the Jacobian in D2G_DKSI2. Returns (dV/dT)p / (dV/dp)T.
double evaluateOnStandardTerms(GLGEWBER_STATE& s, const PropertyModels& models) {
    const RunInput& p = s.inp;
    Solution& r = s.sol;
    CompArray drg0;
    for (int j = 1; j <= p.NRR; ++j)
        for (int i = 1; i <= p.KOMP_ZAHL; ++i) drg0(j) += p.RNY(i, j) * p.G0(i);
    ChemfunBinding ev(s, r.XI, r.RN);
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
    if (!amountsAt(p.KOMP_ZAHL, R, p.RNY, r.RN, dxi, n, kZero)) return false;
    r.RN = n;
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
    const CompArray RN = r.RN, XI = r.XI;
    const int iterations = r.IT_GGW;
    if (newtonStepFromAmounts(s)) {
        dpdtv = evaluateOnStandardTerms(s, models);
        if (largestCondition(r.DRG, p.NRR) <= kLawTolerance) return true;
        r.RN = RN;
        r.XI = XI;
        r.IT_GGW = iterations;
    }
    if (!refineGradientResult(s, models, law)) return false;
    RKTFORT(p.KOMP_ZAHL, p.NRR, p.RNY, p.RN0, r.RN, r.XI, irc);
    dpdtv = evaluateOnStandardTerms(s, models);
    return true;
}

// Converged amounts: the extents behind them, the reaction residuals, and for a one-phase run
// the Newton method's evaluation of enthalpies, volumes and the stability determinant. A result
// that is to be an equilibrium must meet every reaction condition within kLawTolerance.
GradientOutcome naphtaliResults(GLGEWBER_STATE& s, const PropertyModels& models, GradientOutcome status, double law) {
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
    RKTFORT(N, R, p.RNY, p.RN0, r.RN, r.XI, irc);
    for (int j = 1; j <= R; ++j) r.DRG(j) = M(j, 2);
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
        bool regular = false;
        const WideReal det = passDeterminant(s, models, R, M, regular);
        r.DET_G = det.toDouble();
        if (p.IVLE == 1) r.DET_G_HOM_V = r.DET_G, r.DET_G_HOM_V_WIDE = det;
        if (p.IVLE == 2) r.DET_G_HOM_L = r.DET_G, r.DET_G_HOM_L_WIDE = det;
    }
    return irc != 0 ? GradientOutcome::ExtentsNotRecoverable : status;
}
} // namespace

GradientOutcome NAPHTALI(GLGEWBER_STATE& s, const PropertyModels& models, const SolverIo& io) {
    RunInput& p = s.inp;
    Derived& d = s.der;
    Solution& r = s.sol;
    const int N = p.KOMP_ZAHL;
    const int R = p.NRR;
    const int itMaxEntry = d.IT_GGW_MAX;
    const int limit = itMaxEntry == 0 ? kNaphtaliLimit : itMaxEntry;
    GradientOutcome status = GradientOutcome::Converged;
    CompMatrix& M = r.D2G_DKSI2;

    startAmounts(s);
    DescentState w;
    ChemfunBinding cb(s, r.XI, r.RN);
    cb.out.DRG = &w.F;
    cb.in.I_BER_METH = p.I_BER_METH < 0 ? -2 : 2;
    bool waitForInput = p.I_BER_METH == -2 && io.input != nullptr;
    bool ranOut = true;
    // Largest reaction condition at the amounts reached, when the last evaluation was there.
    double law = HUGE_VAL;

    for (int k = 1; k <= limit; ++k) {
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
            law = gradientLaw(s);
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
        M(3, 3) = r.ZETA;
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
