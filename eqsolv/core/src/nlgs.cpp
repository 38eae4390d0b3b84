/*
 * Solves N nonlinear equations, given by the residual callback `res`, by a damped Newton iteration
 * with a forward-difference Jacobian. NLGS evaluates the residuals and their sum of squares PHI,
 * and stops on PHI < TOL or when X(1) or X(2) falls below kZero. When PHI did not fall below the
 * best so far, backtrack shortens or reverses the last step. It then solves J step = F with GAAL
 * and subtracts the step, halving it until every unknown is at least kPositive. Results pass back
 * through NlgsPar: X, PHI, STATUS and NEVAL.
 */
#include "eqsolv/core/nlgs.hpp"

#include <common/thresholds.hpp>

#include <cmath>
#include <cstddef>

namespace vestral::eqsolv {

namespace {

constexpr double kStepH = 0.001;     // difference step on the scaled unknowns
constexpr double kPositive = 1e-20;  // positivity limit of every X(i)
constexpr double kPivotSingular = 1e-10;
constexpr double kTinyPivot = 1e-20;
constexpr int kHalvings = 10;
constexpr int kPositivityTrials = 20;
constexpr int kReversals = 20;

std::size_t v(int k) { return static_cast<std::size_t>(k - 1); }
// Column-major with leading dimension kNlgsMax and 1-based indices: row k, column i; e.g. m(2, 3)
// = 1 + 2 * kNlgsMax.
std::size_t m(int k, int i) { return static_cast<std::size_t>((k - 1) + kNlgsMax * (i - 1)); }

// X(1) and X(2), as far as they are unknowns, below their lower limit.
bool belowLimit(const NlgsPar& p) {
    // Written as !(x >= kZero), so a NaN unknown also counts as below the limit.
    const int n = p.N < 2 ? p.N : 2;
    for (int k = 1; k <= n; ++k)
        if (!(p.X[v(k)] >= kZero)) return true;
    return false;
}

bool anyNonPositive(const NlgsPar& p) {
    for (int i = 1; i <= p.N; ++i)
        if (!(p.X[v(i)] >= kPositive)) return true;
    return false;
}

// Residuals and their sum of squares (kept from before when an unknown is below its limit).
void objective(NlgsPar& p, const NlgsResiduals& res, NlgsVec& F) {
    res(p.X, F);
    // PHI keeps its old value here; finished tests the limit before PHI, so the stale value never
    // decides convergence.
    if (belowLimit(p)) return;
    double phi = 0.0;
    for (int i = 1; i <= p.N; ++i) phi += F[v(i)] * F[v(i)];
    p.PHI = phi;
}

enum class Outcome { Accept, Return };

// Tests after an evaluation: below the limit (status 2) or converged (status 0).
bool finished(NlgsPar& p) {
    if (belowLimit(p)) {
        p.STATUS = kNlgsBelowLimit;
        return true;
    }
    if (p.PHI < p.TOL) {
        p.STATUS = kNlgsConverged;
        return true;
    }
    return false;
}

// An objective that is not a number never counts as an improvement.
bool improves(double phi, double best) { return std::isfinite(phi) && phi < best; }

// Halves the step up to kHalvings times; true with `o` set once the run ends or the objective
// falls below FBEST.
bool halveStep(NlgsPar& p, const NlgsResiduals& res, NlgsVec& F, NlgsVec& DX, double FBEST, Outcome& o) {
    const int N = p.N;
    // X was left at Xprev - DX, so adding the halved DX moves it back: first to Xprev - DX/2, then
    // to Xprev - DX/4, and so on.
    for (int h = 0; h < kHalvings; ++h) {
        for (int i = 1; i <= N; ++i) {
            DX[v(i)] /= 2.0;
            p.X[v(i)] += DX[v(i)];
        }
        objective(p, res, F);
        if (finished(p)) {
            o = Outcome::Return;
            return true;
        }
        if (improves(p.PHI, FBEST)) {
            o = Outcome::Accept;
            return true;
        }
    }
    return false;
}

Outcome backtrack(NlgsPar& p, const NlgsResiduals& res, NlgsVec& F, NlgsVec& DX, double FBEST) {
    const int N = p.N;
    Outcome o = Outcome::Return;
    if (halveStep(p, res, F, DX, FBEST, o)) return o;
    bool stands = false;
    for (int a = 0; a < kReversals && !stands; ++a) {
        for (int i = 1; i <= N; ++i) {
            // Reversal: with the old step d, X moves by +1000 d. If an unknown turns non-positive,
            // the move is undone and DX becomes d/2, so the next trial moves by +500 d, for up to
            // kReversals trials.
            DX[v(i)] = -1000.0 * DX[v(i)];
            p.X[v(i)] -= DX[v(i)];
        }
        if (!anyNonPositive(p)) {
            stands = true;
        } else {
            for (int i = 1; i <= N; ++i) {
                p.X[v(i)] += DX[v(i)];
                DX[v(i)] = -DX[v(i)] / 2000.0;
            }
        }
    }
    if (!stands) {
        p.STATUS = kNlgsNotConverged;
        return Outcome::Return;
    }
    // Halving now walks back from the reversed point toward the point before the reversal.
    if (halveStep(p, res, F, DX, FBEST, o)) return o;
    p.STATUS = kNlgsNotConverged;
    return Outcome::Return;
}

} // namespace

bool GAAL(int N, NlgsMat& A, NlgsVec& B, NlgsVec& X) {
    for (int k = 1; k <= N - 1; ++k) {
        int piv = k;
        double big = 0.0;
        for (int i = k; i <= N; ++i) {
            const double a = std::fabs(A[m(i, k)]);
            // Entries at or below kTinyPivot never become pivots; if every candidate in the column
            // is that small, big stays 0 and the solve fails.
            if (a > kTinyPivot && a > big) {
                big = a;
                piv = i;
            }
        }
        if (!(big > kPivotSingular)) return false;
        if (piv != k) {
            for (int j = k; j <= N; ++j) std::swap(A[m(k, j)], A[m(piv, j)]);
            std::swap(B[v(k)], B[v(piv)]);
        }
        for (int i = k + 1; i <= N; ++i) {
            if (!(std::fabs(A[m(k, k)]) > kTinyPivot)) continue;
            const double f = A[m(i, k)] / A[m(k, k)];
            for (int j = k + 1; j <= N; ++j) A[m(i, j)] -= f * A[m(k, j)];
            B[v(i)] -= f * B[v(k)];
        }
    }
    if (N >= 1 && !(std::fabs(A[m(N, N)]) > kTinyPivot)) return false;
    NlgsVec x = X;
    for (int k = N; k >= 1; --k) {
        double b = B[v(k)];
        for (int j = k + 1; j <= N; ++j) b -= A[m(k, j)] * x[v(j)];
        if (std::fabs(A[m(k, k)]) > kTinyPivot) x[v(k)] = b / A[m(k, k)];
    }
    X = x;
    return true;
}

void NLGS(NlgsPar& p, const NlgsResiduals& res) {
    p.STATUS = kNlgsNotConverged;
    if (p.N < 1 || p.N > kNlgsMax) return;
    p.M = p.N;
    p.NEVAL = 0;
    const int N = p.N;
    // Any finite first PHI counts as an improvement.
    double FBEST = 1e30;
    NlgsVec F{}, F0{}, DX{};
    NlgsMat J{};
    for (int it = 1; it <= p.MAXIT; ++it) {
        ++p.NEVAL;
        objective(p, res, F);
        if (finished(p)) return;
        if (!improves(p.PHI, FBEST)) {
            if (backtrack(p, res, F, DX, FBEST) == Outcome::Return) return;
        }
        // Reached only with an improved PHI, either directly or after backtrack returned Accept.
        FBEST = p.PHI;
        F0 = F;
        for (int i = 1; i <= N; ++i) {
            // Forward difference for column i; X(i) is restored before the next column is
            // perturbed.
            p.X[v(i)] += kStepH;
            res(p.X, F);
            if (belowLimit(p)) {
                p.STATUS = kNlgsBelowLimit;
                return;
            }
            for (int k = 1; k <= N; ++k) J[m(k, i)] = (F[v(k)] - F0[v(k)]) / kStepH;
            p.X[v(i)] -= kStepH;
        }
        // Right side F0, so X -= step below is the Newton update X - J^-1 F.
        NlgsVec B = F0;
        NlgsVec step{};
        if (!GAAL(N, J, B, step)) {
            p.STATUS = kNlgsSingular;
            return;
        }
        for (int i = 1; i <= N; ++i) {
            if (!std::isfinite(step[v(i)])) {
                p.STATUS = kNlgsSingular;
                return;
            }
        }
        DX = step;
        for (int i = 1; i <= N; ++i) p.X[v(i)] -= DX[v(i)];
        int trials = 0;
        // Each trial undoes the step, halves it and applies it again; after kPositivityTrials
        // trials the step would be DX/2^20, and the run stops instead.
        while (anyNonPositive(p)) {
            if (++trials > kPositivityTrials) {
                p.STATUS = kNlgsNotConverged;
                return;
            }
            for (int i = 1; i <= N; ++i) {
                p.X[v(i)] += DX[v(i)];
                DX[v(i)] *= 0.5;
                p.X[v(i)] -= DX[v(i)];
            }
        }
    }
    // MAXIT iterations ran without convergence.
    p.STATUS = kNlgsNotConverged;
}

} // namespace vestral::eqsolv
