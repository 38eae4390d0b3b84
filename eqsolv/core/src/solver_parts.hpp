#pragma once

// Pieces the solver's files share: the amounts' bounds, CHEMFUN bound to the run state, and the
// steps of the Newton iteration, the trace iteration, the pure-phase faces and the gradient method
// that one file hands another.

#include "eqsolv/core/chemfun.hpp"
#include "eqsolv/core/linalg.hpp"
#include "eqsolv/core/solver.hpp"
#include "eqsolv/core/state.hpp"

#include "newton_step.hpp"
#include "run_binding.hpp"

#include <common/model_codes.hpp>
#include <common/run_codes.hpp>
#include <common/thresholds.hpp>
#include <common/wide_real.hpp>

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <limits>
#include <optional>
#include <utility>
#include <vector>

namespace vestral::eqsolv::detail {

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

// LU factors of the leading n x n block of A in place; false when it is singular.
inline bool luFactors(CompMatrix& A, int n, CompIntArray& INDX) {
    double D = 0.0;
    int irc = 0;
    LUDCMP(A, n, INDX, D, irc);
    return irc == 0;
}

// Solves A x = b by the LU decomposition, x in place of b (A's factors in place of A); false when
// A is singular.
inline bool luSolve(CompMatrix& A, int n, CompArray& b) {
    CompIntArray INDX;
    if (!luFactors(A, n, INDX)) return false;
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

// The sums of each reaction's coefficients over the K species (SUM_NY) and their total, which the
// Jacobian's mixing term takes.
inline void coefficientSums(int K, int NRR, const CompMatrix& RNY, CompArray& SUM_NY, double& SUM_NY_GES) {
    SUM_NY_GES = 0.0;
    for (int j = 1; j <= NRR; ++j) {
        SUM_NY(j) = 0.0;
        for (int i = 1; i <= K; ++i) SUM_NY(j) += RNY(i, j);
        SUM_NY_GES += SUM_NY(j);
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

// The evaluation outputs of out bound to e.
inline void bindOutputs(ChemfunOut& out, EvaluationOutputs& e) {
    out.DRG = &e.DRG;
    out.D2G_DKSI2 = &e.D2G_DKSI2;
    out.G_RT = &e.G_RT;
    out.N_FL = &e.N_FL;
    out.GAMMA_L = &e.GAMMA_L;
    out.DLN_F_DT = &e.DLN_F_DT;
    out.D2LN_F_DT2 = &e.D2LN_F_DT2;
    out.PHIS_V = &e.PHIS_V;
    out.DLN_PHS_DT = &e.DLN_PHS_DT;
    out.D2LN_PHS_DT2 = &e.D2LN_PHS_DT2;
    out.DLN_PHS_DP = &e.DLN_PHS_DP;
    out.EPS = &e.EPS;
    out.V_V_I = &e.V_V_I;
    out.DLNF_DKSI = &e.DLNF_DKSI;
    out.X_MF1 = &e.X_MF1;
    out.X_MF2 = &e.X_MF2;
    out.X_L = &e.X_L;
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
        bindOutputs(out, s.sol);
        out.IRC_MODELL = &s.sol.IRC_MODELL;
        out.DVI_DKSI = &DVI_DKSI;
        out.DV_DT = &DV_DT;
        out.DP_DKSI = &DP_DKSI;
        out.DP_DT_V = &DP_DT_V;
        out.IRC_CHEMFUN = &IRC_CHEMFUN;
        out.IRC_DFUZUKSI = &IRC_DFUZUKSI;
    }
};

// Reactions recombined from the run's R reactions: RNY = (the run's RNY) C, with their reaction
// terms DRG0 = C^T (the run's DRG0). The elimination of the trace basis and of the faces of the
// pure-phase search.
struct CombinedReactions {
    CompMatrix RNY, C;
    CompArray DRG0;

    // The run's reactions themselves (C the unit matrix). Only the block of the R reactions is
    // written: nothing reads beyond it, and it stays as constructed.
    void reset(const GLGEWBER_STATE& s, int R) {
        for (int j = 1; j <= R; ++j) {
            for (int i = 1; i <= s.inp.KOMP_ZAHL; ++i) RNY(i, j) = s.inp.RNY(i, j);
            for (int l = 1; l <= R; ++l) C(l, j) = l == j ? 1.0 : 0.0;
        }
        DRG0 = s.pass.DRG0;
    }

    // Every other of the first m reactions takes the multiple of reaction `piv` that leaves an
    // item, whose coefficients in these reactions are nu, as it is; a held species (species > 0)
    // gets its coefficient 0 exactly. K components.
    void eliminate(int K, int R, int m, int piv, const CompArray& nu, int species) {
        for (int j = 1; j <= m; ++j) {
            const double ratio = nu(j) / nu(piv);
            if (j == piv || ratio == 0.0) continue;
            for (int i = 1; i <= K; ++i) RNY(i, j) -= ratio * RNY(i, piv);
            if (species > 0) RNY(species, j) = 0.0;
            for (int l = 1; l <= R; ++l) C(l, j) -= ratio * C(l, piv);
            DRG0(j) -= ratio * DRG0(piv);
        }
    }
};

// The reaction among the first m, not yet `taken` where that is given, whose coefficient nu of
// an item is largest in magnitude; 0 when there is none.
inline int largestCoefficient(const CompArray& nu, int m, const std::vector<bool>* taken = nullptr) {
    int piv = 0;
    for (int j = 1; j <= m; ++j)
        if ((taken == nullptr || !(*taken)[static_cast<std::size_t>(j)]) &&
            (piv == 0 || std::fabs(nu(j)) > std::fabs(nu(piv))))
            piv = j;
    return piv;
}

// An item of the run state set to `value` for the guard's life (a method, a phase mode); the value
// it found is back afterwards, however the scope is left.
template <class T>
class ScopedSetting {
public:
    ScopedSetting(T& item, T value) : item_(item), before_(item) { item_ = std::move(value); }
    ~ScopedSetting() { item_ = std::move(before_); }
    ScopedSetting(const ScopedSetting&) = delete;
    ScopedSetting& operator=(const ScopedSetting&) = delete;

private:
    T& item_;
    T before_;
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

// Largest reaction condition |ln Q - ln K| that a converged result may keep.
constexpr double kLawTolerance = 1e-6;
// Sum of |F| below which the Newton iteration of a pass ends.
constexpr double kNewtonTolerance = 1e-8;
// A fluid species is a trace where its amount lies below a share of the fluid total, that total
// taken as at least leastTotal kmol. Each use names the share by what a trace costs it.
struct TraceRule {
    double share;
    double leastTotal;
    double level(double fluidTotal) const { return share * std::max(leastTotal, fluidTotal); }
    bool isTrace(double n, double fluidTotal) const { return n < level(fluidTotal); }
};
// The extents no longer form the amount to its own last places: the Newton iteration hands the
// species to the trace iteration, and the law test checks the balances of a result that has one.
constexpr TraceRule kExtentsTrace{1e-4, 0.0};
// Fluid amount below which the trace iteration lets an amount fall along its logarithm.
constexpr double kTraceLog = 1e-3 * kZero;
// Its term 1 / n outweighs the rest of its Jacobian row beyond their rounding: the trace iteration
// recombines the reactions for the species.
constexpr TraceRule kJacobianTrace{kTraceLog, 1.0};
// Its terms nu^2 / n in two rows of the Jacobian cancel in the determinant down to the rest of the
// rows, which keep their rounding times the terms over that rest: where such terms make up all but
// kDominatedRow of two diagonal elements, the curvature recombines the reactions for the species
// below this level.
constexpr TraceRule kCurvatureTrace{1e-6, 0.0};
constexpr double kDominatedRow = 1e-3; // share of a diagonal element left beside such terms
// Fraction of itself below which no fluid amount falls in one step of the trace iteration.
constexpr double kTraceFall = 1e-6;
// Lowest amount the trace iteration carries, no trace level but the range of a double: the
// reciprocal and the products of the Jacobian stay within it. A species whose law puts it lower
// is held there; when the iteration ends, the held species, the traces that a conserved quantity
// of traces alone ties to them and those quantities are solved together in their logarithms.
constexpr double kRangeFloor = 1e-280;
// Distance from 0 or 1 within which the two-phase pass's vapour fraction lies on that bound: there
// the pass holds it, and a pass that fails there has its equilibrium in one phase.
constexpr double kOnVapourBound = 1e-9;
inline bool onVapourBound(double eta) { return eta <= kOnVapourBound || eta >= 1.0 - kOnVapourBound; }
// Lowest fluid amount an evaluation is given; a species whose law puts it lower is held by its
// logarithm (Amounts).
constexpr double kEvaluationFloor = Amounts::kEvaluationFloor;

inline void EvaluationScratch::bind(ChemfunBinding& cb) {
    bindOutputs(cb.out, *this);
    cb.out.IRC_MODELL = &modelStatus;
    // No result keeps a scratch evaluation's temperature derivatives.
    cb.out.DLN_F_DT = cb.out.D2LN_F_DT2 = nullptr;
}

inline void EvaluationScratch::bindFrom(ChemfunBinding& cb, const Solution& r) {
    bind(cb);
    modelStatus = 0;
    GAMMA_L = r.GAMMA_L;
    PHIS_V = r.PHIS_V;
    EPS = r.EPS;
    V_V_I = r.V_V_I;
}

// Sum of the step's |dxi| below which the Newton iteration of a pass ends without converging.
constexpr double kStepTolerance = 1e-20;

// How the Newton iteration (MNEWT) ended.
enum class NewtonEnd {
    Converged,
    NotFinite,    // a residual or a step not finite
    StepTooShort, // a step below TOLX
    LimitReached, // the iteration limit or the run's evaluations used up
    // The step would take fluid amounts below the smallest that counts, which the extents cannot
    // resolve; the trace iteration goes on from the last admissible point.
    TracesAhead,
};

// What the Newton iteration works to, besides the run state.
struct NewtonOptions {
    int limit = kNewtonLimit; // iterations
    int N = 0;                // unknowns
    double TOLX = kStepTolerance;
    double TOLF = kNewtonTolerance;
    double smallest = kZero;  // smallest amount that counts
    double* law = nullptr;    // on convergence, the largest reaction condition there
    bool polish = false;      // one more step from the first point within TOLF
    bool handOverTraces = false; // end with TracesAhead where only trace species would fall below smallest
    const CompArray* start = nullptr; // start amounts the extents go from (none: der.RN0_START)
    bool secantCorrection = false; // the Jacobian corrected by the steps taken (newton_iteration.cpp)
};

// Newton iteration and its companions (newton_iteration.cpp).
NewtonEnd MNEWT(GLGEWBER_STATE& s, const NewtonOptions& o, const PropertyModels& models, const SolverIo& io = {});
int continuationFromStart(GLGEWBER_STATE& s, int N, const PropertyModels& models);
bool refineAtAmounts(GLGEWBER_STATE& s, const PropertyModels& models, double smallest, double law = HUGE_VAL);
double startTotal(int K, const CompArray& RN0);
double amountScale(double total);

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
// Longest step t along the amounts' change dn from n0 that keeps every amount it lowers above its
// bound (a pure condensed phase the floor); not finite where none is lowered.
double longestStep(const GLGEWBER_STATE& s, const CompArray& n0, const CompArray& dn);
// The first point 0 < t <= tMax of a line where G stops falling, given the slope of G there:
// tried at growing parts of tMax, then bisected; next to tMax where G falls all the way. False
// when the slope is not finite or the run's evaluations are spent.
bool whereGStopsFalling(const GLGEWBER_STATE& s, double tMax, const std::function<double(double)>& slope, double& t);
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

// Trace iteration (trace_iteration.cpp): Newton steps in the extents on reactions recombined so
// that each trace enters one of them, one line search for every step; the law test is its own
// convergence test, and the species it holds at kRangeFloor are solved at its end in their
// logarithms with the conserved quantities only traces carry.
bool solveOverRows(const CompMatrix& RNY, int R, const std::vector<int>& rows, CompArray& b);
bool traceNewton(GLGEWBER_STATE& s, int N, const PropertyModels& models, double smallest, double& law,
                 const CompArray* from = nullptr);
Curvature traceBasisCurvature(GLGEWBER_STATE& s, const PropertyModels& models, int N, const Amounts& amounts);
bool curvatureRecombines(const RunInput& p, const CompArray& n, int N, const CompMatrix& J);

// What the law test (law_hold.cpp) knows of the laws at the solution's amounts: nothing yet (it
// evaluates them), or that the iteration that reached them held each within kLawTolerance (its own
// test at them).
enum class LawsAt { Unevaluated, Held };
// The law test of a pass's result: every reaction meets its law in logarithmic form, traces
// included, and every conserved quantity holds to its carriers' precision. Where the result misses
// it, the trace iteration goes on from its amounts and extents (in a two-phase pass with the vapour
// fraction). True when the solution then passes; true at once for a solution with a used-up pure
// phase, whose face holds its own laws.
bool lawsMet(GLGEWBER_STATE& s, const PropertyModels& models, LawsAt at = LawsAt::Unevaluated);
// Every reaction's law in logarithmic form within kLawTolerance at the solution's amounts, from
// their evaluation in the run's law evaluation (SolverWorkspace::lawCheck).
bool lawsHeld(const GLGEWBER_STATE& s);
// Every amount of r above zero and every conserved quantity at them to its carriers' precision
// (a quantity the feed leaves at 0 stays 0).
bool balancesHeld(const GLGEWBER_STATE& s);
// Each conserved quantity that the amounts n miss put back on its largest carrier, which takes
// what the feed and the other carriers leave (where that is no amount, the largest carrier on the
// side that must grow takes the defect). False, n as it was, when none misses or none can take it.
bool settleBalances(const GLGEWBER_STATE& s, CompArray& n);
// The conserved quantities of the run's reactions, c(q, i) with sum_i c(q, i) RNY(i, j) = 0 for
// every reaction j: the reduced echelon form of RNY^T taken over the species from the smallest
// amount up (`amount`: the amounts or their logarithms), so that each quantity holds one of the
// largest species with weight 1 and otherwise only smaller ones. A quantity that trace species
// alone carry then stands apart. RN0: the start amounts that give each quantity's feed.
struct Conserved {
    int count = 0;
    std::array<int, kMaxComp + 1> carrier; // the largest species of each quantity, its coefficient 1 (q = 1..count)
    // c[q][i], q = 1..count, i = 1..KOMP_ZAHL (nothing else is set)
    std::array<std::array<double, kMaxComp + 1>, kMaxComp + 1> c;
    // m[q][i]: the sum of the magnitudes of the terms c[q][i] was formed from (at least |c[q][i]|),
    // which bounds its rounding; set only where the balance test asks for it
    std::array<std::array<double, kMaxComp + 1>, kMaxComp + 1> m;
    CompArray feed;       // sum_i c(q, i) RN0(i); 0 where that is within the feed's own rounding
    CompArray feedSize;   // sum_i |c(q, i)| RN0(i) of a feed that is not 0
    CompArray feedFormed; // sum_i m(q, i) RN0(i) of a feed that is not 0 (with m)
};
Conserved conservedQuantities(const RunInput& p, const CompArray& RN0, const CompArray& amount);
// Which of the K species some combination of the R reactions forms from the amounts `feed`
// without taking an absent one below 0 (index 1..K; those present are formable).
std::vector<bool> formableFromFeed(int K, int R, const CompMatrix& RNY, const CompArray& feed);
// The run's extents whose amounts come nearest to the solution's, fitted to the large amounts
// that carry them; false, the extents as they were, when the reactions are dependent.
bool extentsAtAmounts(GLGEWBER_STATE& s);
// The amounts of r multiplied by factor, those held by their logarithms too.
void scaleAmounts(const RunInput& p, Solution& r, double factor);
// The laws F (reactions 1..NRR) evaluated at the stand-ins of the amounts below the evaluation
// floor, moved to their logarithms lnN.
void lawsAtLogAmounts(const RunInput& p, const CompArray& lnN, CompArray& F);

// A liquid by an activity model other than Wilson's, in a run with reactions.
inline bool liquidMayHaveSeveralMinima(const GLGEWBER_STATE& s, const PropertyModels& models) {
    namespace codes = ::vestral::models;
    const RunInput& p = s.inp;
    return p.NRR >= 1 && !models.activityDerivXiZero() && p.IGL != codes::number(codes::Activity::Wilson);
}
// The lowest G of the reachable compositions (global_minimum.cpp): whether the pass's phase model
// can give G several minima there (a liquid by an activity model other than Wilson's, a gas by a
// cubic equation where that may), and from a converged solution on to the lowest minimum by
// the Newton method from lower points. False, with the solution as it was and LOWER_G_UNREACHED
// set, where a lower G was found but no lower minimum reached.
inline bool gibbsMayHaveSeveralMinima(const GLGEWBER_STATE& s, const PropertyModels& models) {
    namespace codes = ::vestral::models;
    const RunInput& p = s.inp;
    if (s.pass.IVLE == runcodes::phases::kLiquid) return liquidMayHaveSeveralMinima(s, models);
    // A gas run's gas by a cubic equation; the gas pass of a vapour-liquid run is not searched.
    if (p.IGAS != codes::number(codes::Vapour::SoaveRedlichKwong) && p.IGAS != codes::number(codes::Vapour::PengRobinson))
        return false;
    if (s.pass.IVLE != runcodes::phases::kVapour || p.IVLE != runcodes::phases::kVapour || p.NRR < 1) return false;
    thermo::CompVector<bool> inGas{};
    for (int i = 1; i <= p.KOMP_ZAHL; ++i) inGas(i) = !condensed(p.I_Cp, i);
    return models.gasMayHaveSeveralMinima(p.KOMP_ZAHL, inGas);
}
bool lowestMinimum(GLGEWBER_STATE& s, const PropertyModels& models, const SolverIo& io);
// A gas run's cubic gas whose G may have several minima, where the pass's iteration stopped short
// of a minimum (on a shoulder of G, where its curvature along the reactions nearly vanishes): G
// scanned from where it stopped as lowestMinimum scans it, the Newton method from the lowest
// point, then from the dips, until one converges. True with that solution in place; false with
// the solution as the failure left it.
bool gasMinimumFromScan(GLGEWBER_STATE& s, const PropertyModels& models, const SolverIo& io);
// Where the scan takes over a gas run's failed iteration: its cubic gas may have several minima,
// and the run gave no iteration limit.
inline bool gasScannedAfterFailure(const GLGEWBER_STATE& s, const PropertyModels& models) {
    return s.der.IT_GGW_MAX == 0 && s.inp.IVLE == runcodes::phases::kVapour && gibbsMayHaveSeveralMinima(s, models);
}
// The same for a vapour-liquid run's two-phase solution whose liquid's G may have several minima:
// its liquid scanned beside its vapour as it is, the two-phase pass from each lower start.
bool lowestTwoPhaseMinimum(GLGEWBER_STATE& s, const PropertyModels& models, const SolverIo& io);
// The state the phase test of a vapour-liquid run chose: all liquid, all vapour, the two-phase
// solution (its split in X_L, X_MF1 and the vapour fraction), or none where the flash of a run
// without reactions found no split that meets its laws.
enum class ChosenPhases { Liquid, Vapour, TwoPhase, NoSplit };
// From that state on to the lowest G of the vapour + one-liquid model (vapour_liquid_lowest.cpp),
// where the liquid model can split (no iteration limit) and a phase of the state fails its
// tangent-plane test: the flash from trial liquids, with reactions the extents on along their
// conditions and the two-phase pass from the state reached (each started from `beforeTwoPhase`,
// the gas pass's solution). Kept: the chosen state is the lowest found, the solution as it was;
// Lower: a lower two-phase state that meets its laws is the run's solution; Unreached: no state
// could be written (LOWER_G_UNREACHED set where a lower G was seen), the solution as it was.
enum class VapourLiquidLowest { Kept, Lower, Unreached };
VapourLiquidLowest lowestVapourLiquidState(GLGEWBER_STATE& s, const PropertyModels& models, const SolverIo& io,
                                           const Solution* beforeTwoPhase, ChosenPhases chosen);
// The two-phase pass's start of a run with reactions whose liquid model can split: the state of
// the vapour + one-liquid model that the flash and the steps along the reaction conditions reach
// from the extents the solution holds, their amounts in `start`, and the liquid of the fluid
// amounts in `liquid` (a phase's, its condensed species left out). True with its extents, vapour fraction and split in the solution (the pass to start
// from them with SPLIT_FOLLOWED) and its amounts in `start`; false, the solution as it was, where
// none is reached.
bool twoPhaseStartOfModel(GLGEWBER_STATE& s, const PropertyModels& models, const CompArray& liquid, CompArray& start);
// Whether the solution's fluid as one vapour passes its tangent-plane test: no liquid of any
// composition the trials reach lies below the vapour's plane, so that none condenses.
bool vapourStaysVapour(const GLGEWBER_STATE& s, const PropertyModels& models);
// Both phases of a bubble and dew pressure test into the solution: mole fractions, coefficients
// and their derivatives (vle.cpp).
void takeTestPhases(Solution& r, const VleTestOut& to);
// The flash of a run without reactions as its solution's split: the vapour fraction eta and both
// phases as the phase test left them, taken where they meet their laws (twoPhaseLawsHold). False
// where eta is no vapour fraction of two phases or a law fails.
bool takeFlash(GLGEWBER_STATE& s, double eta, const VleTestOut& to, const PropertyModels& models);
// The end of a two-phase state of the run: the lowest of the model where a phase fails its
// tangent-plane test (lowestVapourLiquidState from it, gasPass the gas pass's solution), else the
// state itself only where its split meets its laws: Converged, or Failed.
NewtonOutcome twoPhaseEnd(GLGEWBER_STATE& s, const PropertyModels& models, const SolverIo& io,
                          const Solution* gasPass);
// Whether the two-phase solution's written split meets its laws: its phases add up to the totals,
// every fluid species present meets its phase law (x_i gamma_i p0_i = y_i p eps_i) and every
// reaction its law in the vapour, each in logarithms within kLawTolerance.
bool twoPhaseLawsHold(const GLGEWBER_STATE& s, const PropertyModels& models);

// True when the amounts n are those of the extents XI but for what the extents cannot resolve
// (solver.cpp).
bool amountsBehind(const GLGEWBER_STATE& s, const CompArray& XI, const CompArray& n);

// Pure-phase faces (pure_phase_faces.cpp).
bool purePhaseEquilibrium(GLGEWBER_STATE& s, int limit, int itMaxEntry, const PropertyModels& models,
                          double smallest, int& usedUp, bool fluidPhase = false);
// The equilibrium on the face whose absent items are the pure phases the minimum `at` leaves at 0
// and the gas where it is used up, solved by the trace iteration from the minimum's amounts (found
// another way); usedUp as purePhaseEquilibrium sets it. False where nothing is absent or that
// face's solve fails.
struct PhasesMinimum;
bool purePhasesAbsentAt(GLGEWBER_STATE& s, const PhasesMinimum& at, int limit, int itMaxEntry,
                        const PropertyModels& models, double smallest, int& usedUp);

// Passes of the Newton method (solver.cpp).
// A solve on problem data of its own: a copy of the run state, whose input the caller sets, that
// works in the run's work storage and draws from the run's budget; endSubSolve hands both back.
GLGEWBER_STATE subSolveState(GLGEWBER_STATE& s);
void endSubSolve(GLGEWBER_STATE& s, GLGEWBER_STATE& sub);
// The whole state the sub-solve reached as the run's, but for the input and the pass values, which
// stay the run's.
void takeAllButInput(GLGEWBER_STATE& s, GLGEWBER_STATE&& sub);
void passStandardValues(const GLGEWBER_STATE& s, int ivle, int IVLE0, double RT, PassValues& v);
// Given reaction data (IDAT 1) hold at the run file's pressure P_REF: the share of component i
// that moves them to the pressure P, as a multiple of R T (ln(P/P_REF) in a gas, the Poynting
// term in the liquid phase or a pure condensed phase).
double givenDataPressureTerm(const GLGEWBER_STATE& s, int i, bool liquidPhase, double P, double RT);
// One pass of the Newton method in the pass's phase mode from the start extents, evaluated and
// moved on from a saddle, as NEWTON runs each: 0 where it converged (a two-phase pass starts
// from the amounts twoPhaseStart).
int runPass(GLGEWBER_STATE& s, const PropertyModels& models, const SolverIo& io, CompArray* twoPhaseStart);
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
