// The curvature of G at a one-phase solution: a direction in which G falls although the
// reaction conditions hold (a stationary point that is no minimum), and the move along it to
// where G stops falling, from which the iteration goes on.

#include "solver_parts.hpp"

#include "eqsolv/core/chemfun.hpp"
#include "eqsolv/core/linalg.hpp"

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

namespace vestral::eqsolv::detail {

// Curvature below which a direction counts as negative, with each row scaled to the terms its
// diagonal element is formed from: far above their rounding, far below any curvature a model
// gives.
constexpr double kNegativeCurvature = 1e-6;

// Times the iteration moves on from a stationary point with a direction of negative curvature
// before it gives up.
constexpr int kSaddleMoves = 4;

// Part of the admissible step that the search along such a direction tries first; doubled up to
// a half, then the rest halved up to kBoundHalvings times next to the bound; bisections after.
constexpr double kFirstShare = 1.0 / 64.0;
constexpr int kBoundHalvings = 20;
constexpr int kBisections = 30;

bool negativeDirection(const CurvatureBasis& b, const CompMatrix& J, int N, CompArray& u) {
    const RunInput& p = b.s.inp;
    std::vector<int> rows;
    for (int j = 1; j <= N; ++j)
        if (static_cast<std::size_t>(j) >= b.fixed.size() || !b.fixed[static_cast<std::size_t>(j)]) rows.push_back(j);
    const int m = static_cast<int>(rows.size());
    // Each row's scale: its diagonal element, or where that cancels, the terms nu^2 / n it is
    // formed from.
    CompArray w;
    for (int a = 1; a <= m; ++a) {
        const int j = rows[static_cast<std::size_t>(a - 1)];
        double terms = std::fabs(J(j, j));
        for (int i = 1; i <= p.KOMP_ZAHL; ++i)
            if (!condensed(p.I_Cp, i) && b.n(i) > 0.0) terms = std::max(terms, (*b.RNY)(i, j) * (*b.RNY)(i, j) / b.n(i));
        w(a) = terms > 0.0 && std::isfinite(terms) ? 1.0 / std::sqrt(terms) : 1.0;
    }
    // The scaled symmetric part on those rows; false where it is not finite.
    auto scaledBlock = [&](CompMatrix& A) {
        for (int a = 1; a <= m; ++a)
            for (int c = 1; c <= m; ++c) {
                const int j = rows[static_cast<std::size_t>(a - 1)], k = rows[static_cast<std::size_t>(c - 1)];
                A(a, c) = 0.5 * (J(j, k) + J(k, j)) * w(a) * w(c);
                if (!std::isfinite(A(a, c))) return false;
            }
        return true;
    };
    CompMatrix A;
    if (!scaledBlock(A) || CHOLDC(A, m)) return false;
    // Not positive definite: the failed factorisation took A's lower triangle from its upper one,
    // which the rounding of the scales may tell apart, so A is formed once more (rather than
    // copied before every test).
    scaledBlock(A);
    double lowest = 0.0;
    CompArray v;
    lowestEigenpair(A, m, lowest, v);
    if (!(lowest < -kNegativeCurvature)) return false;
    u = CompArray{};
    for (int a = 1; a <= m; ++a) u(rows[static_cast<std::size_t>(a - 1)]) = w(a) * v(a);
    return true;
}

void setDirection(Curvature& c, const CurvatureBasis& b, int N, const CompArray& u) {
    const int K = b.s.inp.KOMP_ZAHL;
    Curvature::Direction& d = c.negative.emplace();
    for (int i = 1; i <= K; ++i)
        for (int j = 1; j <= N; ++j) d.dn(i) += (*b.RNY)(i, j) * u(j);
    for (int l = 1; l <= N; ++l)
        for (int j = 1; j <= N; ++j) d.dxi(l) += (b.C != nullptr ? (*b.C)(l, j) : (l == j ? 1.0 : 0.0)) * u(j);
}

namespace {

// The line from a stationary point along a direction of negative curvature: amounts n0 + t dn,
// extents xi0 + t dxi, and the slope of G / RT along it.
struct SaddleLine {
    GLGEWBER_STATE& s;
    const PropertyModels& models;
    int N;
    CompArray n0, xi0, dn, dxi, n, XI;
    EvaluationScratch w;

    // The line from the run's solution along sense times the direction d.
    SaddleLine(GLGEWBER_STATE& run, const PropertyModels& m, int unknowns, const Curvature::Direction& d, double sense)
        : s(run), models(m), N(unknowns), n0(run.sol.RN.evaluated()), xi0(run.sol.XI) {
        for (int i = 1; i <= run.inp.KOMP_ZAHL; ++i) dn(i) = sense * d.dn(i);
        for (int j = 1; j <= N; ++j) dxi(j) = sense * d.dxi(j);
    }

    // The point at t.
    void moveTo(double t) {
        for (int i = 1; i <= s.inp.KOMP_ZAHL; ++i) n(i) = n0(i) + t * dn(i);
        for (int j = 1; j <= N; ++j) XI(j) = xi0(j) + t * dxi(j);
    }

    // d(G/RT)/dt at t: the reaction conditions there along dxi.
    double slope(double t) {
        moveTo(t);
        ChemfunBinding cb(s, XI, n);
        w.bindFrom(cb, s.sol);
        CHEMFUN(cb.in, cb.out, models);
        double d = 0.0;
        for (int j = 1; j <= N; ++j) d += dxi(j) * w.DRG(j);
        return d;
    }

    // The first point where G stops falling.
    bool lowestPoint(double& t) {
        return whereGStopsFalling(s, longestStep(s, n0, dn), [&](double at) { return slope(at); }, t);
    }
};

} // namespace

double longestStep(const GLGEWBER_STATE& s, const CompArray& n0, const CompArray& dn) {
    const RunInput& p = s.inp;
    double tMax = HUGE_VAL;
    for (int i = 1; i <= p.KOMP_ZAHL; ++i) {
        if (!(dn(i) < 0.0) || !bounded(s, i)) continue;
        const double low = condensed(p.I_Cp, i) ? kFloor : 0.0;
        tMax = std::min(tMax, (n0(i) - low) / -dn(i));
    }
    return tMax;
}

bool whereGStopsFalling(const GLGEWBER_STATE& s, double tMax, const std::function<double(double)>& slope, double& t) {
    if (!(tMax > 0.0) || !std::isfinite(tMax)) return false;
    double lo = 0.0, hi = 0.0, share = kFirstShare;
    for (int halvings = 0; halvings <= kBoundHalvings;) {
        if (s.budget.spent()) return false;
        const double at = share * tMax, d = slope(at);
        if (!std::isfinite(d)) return false;
        if (d >= 0.0) {
            hi = at;
            break;
        }
        lo = at;
        if (share < 0.5) {
            share *= 2.0;
        } else {
            share = 1.0 - 0.5 * (1.0 - share);
            ++halvings;
        }
    }
    for (int k = 0; hi > 0.0 && k < kBisections && !s.budget.spent(); ++k) {
        const double mid = 0.5 * (lo + hi), d = slope(mid);
        if (!std::isfinite(d)) return false;
        (d < 0.0 ? lo : hi) = mid;
    }
    t = hi > 0.0 ? 0.5 * (lo + hi) : lo;
    return t > 0.0;
}

bool leaveSaddle(GLGEWBER_STATE& s, const PropertyModels& models, int N, const Curvature::Direction& d, double sense) {
    Solution& r = s.sol;
    const int K = s.inp.KOMP_ZAHL;
    const auto line = std::make_unique<SaddleLine>(s, models, N, d, sense);
    double t = 0.0;
    if (!line->lowestPoint(t)) return false;
    line->moveTo(t);
    for (int i = 1; i <= K; ++i)
        if (!condensed(s.inp.I_Cp, i) && !(line->n(i) > 0.0)) return false;
    const Solution before = r;
    r.XI = line->XI;
    double law = HUGE_VAL;
    // The point reached counts where it meets the law test as well.
    if (traceNewton(s, N, models, kZero, law, &line->n)) return true;
    r = before;
    r.XI = line->xi0;
    return false;
}

bool settleOnMinimum(GLGEWBER_STATE& s, const PropertyModels& models, int N, const Curvature& reached,
                     const std::function<Curvature()>& evaluate) {
    if (!reached.negative) return true;
    Curvature c = reached;
    for (int move = 0; c.negative; ++move) {
        if (move == kSaddleMoves || !leaveSaddle(s, models, N, *c.negative, move % 2 == 0 ? 1.0 : -1.0)) return false;
        c = evaluate();
    }
    return true;
}

Curvature curvatureAt(GLGEWBER_STATE& s, const PropertyModels& models, int N) {
    ChemfunBinding cb(s, s.sol.XI, s.sol.RN.evaluated());
    CHEMFUN(cb.in, cb.out, models);
    return passCurvature(s, models, N, s.sol.D2G_DKSI2);
}

} // namespace vestral::eqsolv::detail
