#pragma once

// Pieces the solver's files share: the amounts' bounds, CHEMFUN bound to the run state, and the
// steps of the Newton iteration, the trace iteration, the pure-phase faces and the gradient method
// that one file hands another.

#include "eqsolv/core/chemfun.hpp"
#include "eqsolv/core/linalg.hpp"
#include "eqsolv/core/solver.hpp"
#include "eqsolv/core/state.hpp"

#include "run_binding.hpp"

#include <common/run_codes.hpp>
#include <common/wide_real.hpp>

#include <cmath>
#include <functional>
#include <limits>
#include <optional>
#include <vector>

namespace vestral::eqsolv::detail {

constexpr double kZero = 1e-11;  // smallest amount that counts
constexpr double kFloor = 1e-10; // floor of amounts
constexpr double kPathFloor = 1e-20; // smallest amount on the way from the centre of the extents

inline bool condensed(const CompIntArray& I_Cp, int i) { return runcodes::ownPurePhase(I_Cp(i)); }

// True when amount i must stay at the smallest amount that counts on the way: every fluid amount,
// and a pure condensed one unless the pure phases are free.
inline bool bounded(const GLGEWBER_STATE& s, int i) { return !(s.der.PURE_PHASES_FREE && condensed(s.inp.I_Cp, i)); }

// Next set of m positions out of 0..M-1 in lexicographic order; false after the last.
inline bool nextSubset(std::vector<int>& at, int M) {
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
inline bool luSolve(CompMatrix& A, int n, CompArray& b) {
    CompIntArray INDX;
    double D = 0.0;
    int irc = 0;
    LUDCMP(A, n, INDX, D, irc);
    if (irc != 0) return false;
    LUBKSB(A, n, INDX, b);
    return true;
}

inline int phaseMod(int IVLE) {
    switch (IVLE) {
    case 2: return 1;
    case 4: return 2;
    default: return 0;
    }
}

// Amounts at the extents XI (reactions 1..NRR); false at the first amount below smallest.
inline bool amountsAt(int N, int NRR, const CompMatrix& RNY, const CompArray& RN0, const CompArray& XI, CompArray& n,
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
inline bool iterationAmounts(const GLGEWBER_STATE& s, const CompArray& RN0, const CompArray& XI, CompArray& n,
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

// The pure condensed phases free (Derived::PURE_PHASES_FREE) for the guard's life; the mode it
// found is back afterwards, however the scope is left.
class PurePhasesFree {
public:
    PurePhasesFree(Derived& d, bool free) : d_(d), before_(d.PURE_PHASES_FREE) { d.PURE_PHASES_FREE = free; }
    ~PurePhasesFree() { d_.PURE_PHASES_FREE = before_; }
    PurePhasesFree(const PurePhasesFree&) = delete;
    PurePhasesFree& operator=(const PurePhasesFree&) = delete;

private:
    Derived& d_;
    bool before_;
};

// What a pass reached besides its status.
struct PassOutcome {
    double smallest = kZero; // smallest amount that counted
    double law = HUGE_VAL;   // largest reaction condition at the extents reached, when known
    // RN holds the amounts, each formed from its own terms: a fluid amount below the smallest
    // that counts, which the extents cannot resolve.
    bool ownAmounts = false;
};

constexpr double kRoundingUnits = 16.0 * std::numeric_limits<double>::epsilon();

// Status of MNEWT: the step would take fluid amounts below the smallest that counts, which the
// extents cannot resolve; the trace iteration goes on from the last admissible point.
constexpr int kTracesAhead = 4;

// Largest reaction condition |ln Q - ln K| that a converged result may keep.
constexpr double kLawTolerance = 1e-6;
// Sum of |F| below which the Newton iteration of a pass ends.
constexpr double kNewtonTolerance = 1e-8;
// Fraction of itself below which no fluid amount falls in one step of the trace iteration.
constexpr double kTraceFall = 1e-6;
// Fluid amount below which the trace iteration lets an amount fall along its logarithm.
constexpr double kTraceLog = 1e-3 * kZero;
// Lowest amount the trace iteration carries (its reciprocal and the products of the Jacobian stay
// within the range of a double); a species whose law puts it lower is held there, and the law
// test of the result (law_hold.cpp) takes it on to its law.
constexpr double kRangeFloor = 1e-280;
// Lowest fluid amount an evaluation is given (the reciprocals and the squared stoichiometric
// numbers over it in the Jacobian stay within the range of a double); a species whose law puts it
// lower is carried in its logarithm (Solution::RN_LN).
constexpr double kEvaluationFloor = 1e-300;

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

    // cb's outputs bound to these, with the coefficients an evaluation may start from as the
    // solution r holds them.
    void bindFrom(ChemfunBinding& cb, const Solution& r) {
        bind(cb);
        modelStatus = 0;
        gamma = r.GAMMA_L;
        phi = r.PHIS_V;
        eps = r.EPS;
        V = r.V_V_I;
    }
};

// Newton iteration and its companions (newton_iteration.cpp).
int MNEWT(GLGEWBER_STATE& s, int limit, int N, double TOLX, double TOLF, const PropertyModels& models,
          const SolverIo& io, double smallest = kZero, double* law = nullptr, bool polish = false,
          bool handOverTraces = false);
int continuationFromStart(GLGEWBER_STATE& s, int N, const PropertyModels& models);
double lawError(GLGEWBER_STATE& s, const PropertyModels& models);
bool refineAtAmounts(GLGEWBER_STATE& s, const PropertyModels& models, double smallest, double law = HUGE_VAL);
double startTotal(const RunInput& p);
double amountScale(double total);
bool symmetric(const CompMatrix& J, int N);
void newtonStep(CompMatrix& J, int N, bool reactionsOnly, CompIntArray& INDX, double& D, CompArray& F);

// Curvature of a one-phase solution in the basis its iteration works in (curvature.cpp): the
// stability determinant and a direction of negative curvature where there is one.
struct Curvature {
    WideReal det;
    bool regular = false; // false when a diagonal element or the factorisation is not finite or zero
    // A direction of negative curvature: dxi over the run's extents, dn the amounts' change along it.
    struct Direction {
        CompArray dxi, dn;
    };
    std::optional<Direction> negative;
};
// The basis a curvature is taken in: its reactions RNY (C: their combination of the run's
// reactions; none for the run's own), the amounts n, and the reactions that a trace species
// alone enters, which no direction of negative curvature uses.
struct CurvatureBasis {
    const GLGEWBER_STATE& s;
    const CompMatrix* RNY;
    const CompMatrix* C;
    const CompArray& n;
    std::vector<bool> fixed;
};
// A direction u over the basis b in which the symmetric part of the Jacobian J (its leading N x N
// block) curves G down: false where that part is positive semidefinite to its rounding.
bool negativeDirection(const CurvatureBasis& b, const CompMatrix& J, int N, CompArray& u);
// c's direction from u over the basis b: the run's extents and the amounts along it.
void setDirection(Curvature& c, const CurvatureBasis& b, int N, const CompArray& u);
// Moves from the run's solution along sense times the direction d to where G stops falling, and
// iterates from there; true with the run state at the point reached, false with it as it was.
bool leaveSaddle(GLGEWBER_STATE& s, const PropertyModels& models, int N, const Curvature::Direction& d, double sense);
// From a solution with the curvature `reached` over N reactions: on along its directions of
// negative curvature (either way in turn), `evaluate` giving the curvature at each point reached,
// to one without; false where none is reached.
bool settleOnMinimum(GLGEWBER_STATE& s, const PropertyModels& models, int N, const Curvature& reached,
                     const std::function<Curvature()>& evaluate);
// The curvature at the run's solution (RN, XI) over its N reactions, from an evaluation there.
Curvature curvatureAt(GLGEWBER_STATE& s, const PropertyModels& models, int N);

// Trace iteration (trace_iteration.cpp).
double largestCondition(const CompArray& F, int R);
bool solveOverRows(const CompMatrix& RNY, int R, const std::vector<int>& rows, CompArray& b);
bool traceNewton(GLGEWBER_STATE& s, int N, const PropertyModels& models, double smallest, double& law,
                 const CompArray* from = nullptr);
Curvature traceBasisCurvature(GLGEWBER_STATE& s, const PropertyModels& models, int N, const CompArray& n);
bool hasTraces(const RunInput& p, const CompArray& n);

// The law test of a converged pass (law_hold.cpp): true when every reaction meets its law (the
// conditions DRG evaluated at RN) and every conserved quantity holds to its carriers' precision
// at the amounts RN.
bool lawsHeld(const GLGEWBER_STATE& s);
// The same test at the amounts RN (RN_LN), and where they miss it the Newton iteration in the
// logarithms of the amounts; true when the solution then holds amounts that pass.
bool holdLaws(GLGEWBER_STATE& s, const PropertyModels& models);
// The laws F (reactions 1..NRR) evaluated at the stand-ins of the amounts below the evaluation
// floor, moved to their logarithms lnN.
void lawsAtLogAmounts(const RunInput& p, const CompArray& lnN, CompArray& F);

// Pure-phase faces (pure_phase_faces.cpp).
bool purePhaseEquilibrium(GLGEWBER_STATE& s, int limit, int itMaxEntry, const PropertyModels& models,
                          double smallest, int& usedUp, bool fluidPhase = false);

// Passes of the Newton method (solver.cpp).
int solvePass(GLGEWBER_STATE& s, int limit, int N, int itMaxEntry, const PropertyModels& models, const SolverIo& io,
              PassOutcome& out, bool withPath = true);
bool traceEquilibrium(GLGEWBER_STATE& s, int N, int itMaxEntry, const PropertyModels& models, PassOutcome& pass,
                      const CompArray* from = nullptr);
Curvature passCurvature(GLGEWBER_STATE& s, const PropertyModels& models, int N, CompMatrix& J);
void gasResults(GLGEWBER_STATE& s);
void liquidResults(GLGEWBER_STATE& s);

// Gradient method (naphtali.cpp).
bool usedUpAfterGradient(GLGEWBER_STATE& s, const PropertyModels& models);
GradientOutcome naphtaliResults(GLGEWBER_STATE& s, const PropertyModels& models, GradientOutcome status,
                                double law = HUGE_VAL);

} // namespace vestral::eqsolv::detail
