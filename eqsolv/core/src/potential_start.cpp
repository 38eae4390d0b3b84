#include "potential_start.hpp"

#include "eqsolv/core/linalg.hpp"
#include "solver_parts.hpp"

#include <algorithm>
#include <cmath>
#include <vector>

namespace vestral::eqsolv::detail {

// Conserved quantities: the columns of A (K x E, E = K - R) span the vectors a with
// sum_i a_i nu_ij = 0 for every reaction, from the reduced row echelon form of nu^T. False when
// the reactions are dependent.
bool conservedBasis(const IdealReactions& rx, CompMatrix& A, int& E) {
    const int K = rx.K, R = rx.R;
    CompMatrix M;
    double scale = 0.0;
    for (int j = 1; j <= R; ++j)
        for (int i = 1; i <= K; ++i) {
            M(j, i) = rx.nu(i, j);
            scale = std::max(scale, std::fabs(M(j, i)));
        }
    int pivotOf[kMaxComp + 1] = {};
    bool pivot[kMaxComp + 1] = {};
    int row = 1;
    for (int c = 1; c <= K && row <= R; ++c) {
        int best = row;
        for (int j = row + 1; j <= R; ++j)
            if (std::fabs(M(j, c)) > std::fabs(M(best, c))) best = j;
        if (!(std::fabs(M(best, c)) > 1e-9 * scale)) continue;
        for (int i = 1; i <= K; ++i) std::swap(M(row, i), M(best, i));
        const double d = M(row, c);
        for (int i = 1; i <= K; ++i) M(row, i) /= d;
        for (int j = 1; j <= R; ++j) {
            if (j == row || M(j, c) == 0.0) continue;
            const double f = M(j, c);
            for (int i = 1; i <= K; ++i) M(j, i) -= f * M(row, i);
        }
        pivotOf[row++] = c;
        pivot[c] = true;
    }
    if (row - 1 < R) return false;
    E = 0;
    for (int c = 1; c <= K; ++c) {
        if (pivot[c]) continue;
        ++E;
        for (int i = 1; i <= K; ++i) A(i, E) = 0.0;
        A(c, E) = 1.0;
        for (int j = 1; j <= R; ++j) A(pivotOf[j], E) = -M(j, c);
    }
    return true;
}

namespace {

constexpr int kMaxSteps = 60;
constexpr double kMinorLnX = -18.420681;  // ln 1e-8: a smaller mole fraction is a minor one
constexpr double kMinorRise = 9.2103404;  // ln 1e4: a minor fraction rises to at most 1e-4
// Largest |d ln n_i| of a full step that ends the steps: the step taken makes that about its
// square, and the Newton iteration on the extents takes it from there.
constexpr double kConverged = 1e-4;



// Normal matrix nu^T diag(1 / d) nu of the reactions (its upper triangle), factorised. False when it is not positive
// definite.
bool normalFactor(const IdealReactions& rx, const CompArray& d, CompMatrix& L) {
    for (int k = 1; k <= rx.R; ++k)
        for (int j = 1; j <= k; ++j) L(j, k) = 0.0;
    for (int i = 1; i <= rx.K; ++i) {
        const double inv = 1.0 / d(i);
        for (int k = 1; k <= rx.R; ++k) {
            const double nk = rx.nu(i, k) * inv;
            if (nk == 0.0) continue;
            for (int j = 1; j <= k; ++j) L(j, k) += rx.nu(i, j) * nk;
        }
    }
    return CHOLDC(L, rx.R);
}

// Standard potentials w with sum_i nu_ij w_i = DRG0_j: w = nu (nu^T nu)^-1 DRG0.
// Inlined: the zero start of an ideal fluid forms them on every solve that takes it.
[[gnu::always_inline]] inline void standardPotentials(const IdealReactions& rx, const CompMatrix& L, CompArray& w) {
    CompArray y = rx.DRG0;
    CHOLSL(L, rx.R, y);
    for (int i = 1; i <= rx.K; ++i) {
        double sum = 0.0;
        for (int j = 1; j <= rx.R; ++j) sum += rx.nu(i, j) * y(j);
        w(i) = sum;
    }
}

// Nonzero entries of A by component: A(i, col[i][q]) = val[i][q], q < count[i].
struct SparseRows {
    int count[kMaxComp + 1] = {};
    int col[kMaxComp + 1][kMaxComp] = {};
    double val[kMaxComp + 1][kMaxComp] = {};

    SparseRows(const CompMatrix& A, int K, int E) {
        for (int i = 1; i <= K; ++i)
            for (int e = 1; e <= E; ++e)
                if (A(i, e) != 0.0) {
                    col[i][count[i]] = e;
                    val[i][count[i]++] = A(i, e);
                }
    }
};

// One Newton step of the minimum: the potentials pi (E) and the change of ln of the total from
// [[A^T diag(n) A, A^T n], [n^T A, sum n - N]] [pi; dlnN] = [b - A^T n + A^T (n mu); N - sum n + n^T mu],
// by the Cholesky factor of the leading block and its Schur complement. False when singular.
bool potentialStep(const SparseRows& a, int K, int E, const CompArray& b, const CompArray& n, const CompArray& mu,
                   double sumN, double N, CompMatrix& H, CompArray& pi, double& dlnN) {
    for (int f = 1; f <= E; ++f)
        for (int e = 1; e <= f; ++e) H(e, f) = 0.0;
    CompArray c, nmuA;
    double nmu = 0.0;
    for (int i = 1; i <= K; ++i) {
        nmu += n(i) * mu(i);
        for (int q = 0; q < a.count[i]; ++q) {
            const int e = a.col[i][q];
            const double an = a.val[i][q] * n(i);
            c(e) += an;
            nmuA(e) += an * mu(i);
            // Columns of A in rising order: the upper triangle, which the factorisation reads.
            for (int r = 0; r <= q; ++r) H(a.col[i][r], e) += an * a.val[i][r];
        }
    }
    if (!CHOLDC(H, E)) return false;
    CompArray y, z = c;
    for (int e = 1; e <= E; ++e) y(e) = b(e) - c(e) + nmuA(e);
    CHOLSL(H, E, y);
    CHOLSL(H, E, z);
    double cy = 0.0, cz = 0.0;
    for (int e = 1; e <= E; ++e) {
        cy += c(e) * y(e);
        cz += c(e) * z(e);
    }
    const double den = sumN - N - cz;
    if (!(std::fabs(den) > 0.0)) return false;
    dlnN = (N - sumN + nmu - cy) / den;
    for (int e = 1; e <= E; ++e) pi(e) = y(e) - z(e) * dlnN;
    return std::isfinite(dlnN);
}

// Gibbs energy minimum of the ideal mixture under the conserved quantities b = A^T n0 (E of
// them), by Newton steps on the amounts with the potentials pi of the conserved quantities and
// the change of ln of the total as unknowns (Gordon and McBride, NASA RP-1311, 1994, eqs. 2.24 to
// 2.26, with their step control 3.1 to 3.3), from equal amounts. False when the steps do not converge.
bool minimiseGibbs(const IdealReactions& rx, const CompMatrix& A, int E, const CompArray& w, CompArray& n) {
    const int K = rx.K;
    const SparseRows a(A, K, E);
    CompArray b;
    double total = 0.0;
    for (int i = 1; i <= K; ++i) {
        total += rx.n0(i);
        for (int q = 0; q < a.count[i]; ++q) b(a.col[i][q]) += a.val[i][q] * rx.n0(i);
    }
    CompArray lnn;
    CompMatrix H;
    double lnTotal = std::log(total);
    for (int i = 1; i <= K; ++i) {
        lnn(i) = lnTotal - std::log(static_cast<double>(K));
        n(i) = total / K;
    }
    for (int step = 0; step < kMaxSteps; ++step) {
        double sumN = 0.0;
        CompArray mu;
        for (int i = 1; i <= K; ++i) {
            sumN += n(i);
            mu(i) = w(i) + lnn(i) - lnTotal;
        }
        CompArray pi;
        double dlnN = 0.0;
        if (!potentialStep(a, K, E, b, n, mu, sumN, std::exp(lnTotal), H, pi, dlnN)) return false;
        CompArray dln;
        double major = std::fabs(dlnN), lambda2 = 1.0, change = std::fabs(dlnN);
        for (int i = 1; i <= K; ++i) {
            double d = dlnN - mu(i);
            for (int q = 0; q < a.count[i]; ++q) d += a.val[i][q] * pi(a.col[i][q]);
            dln(i) = d;
            if (!std::isfinite(d)) return false;
            change = std::max(change, std::fabs(d));
            const double lnx = lnn(i) - lnTotal;
            if (lnx > kMinorLnX) {
                if (d > 0.0) major = std::max(major, d);
            } else if (d >= 0.0 && d - dlnN != 0.0) {
                lambda2 = std::min(lambda2, std::fabs((-lnx - kMinorRise) / (d - dlnN)));
            }
        }
        const double t = std::min({1.0, major > 0.0 ? 2.0 / major : 1.0, lambda2});
        for (int i = 1; i <= K; ++i) {
            lnn(i) += t * dln(i);
            n(i) = std::exp(lnn(i));
        }
        lnTotal += t * dlnN;
        if (t == 1.0 && change < kConverged) return true;
    }
    return false;
}

} // namespace

bool extentsOf(const IdealReactions& rx, const CompArray& n, const CompArray& d, CompArray& xi) {
    CompMatrix L;
    if (!normalFactor(rx, d, L)) return false;
    for (int j = 1; j <= rx.R; ++j) {
        double sum = 0.0;
        for (int i = 1; i <= rx.K; ++i)
            if (rx.nu(i, j) != 0.0) sum += rx.nu(i, j) * (n(i) - rx.n0(i)) / d(i);
        xi(j) = sum;
    }
    CHOLSL(L, rx.R, xi);
    return true;
}

namespace {

// The same minimum by its dual, which converges from any start where the steps of minimiseGibbs
// stall among amounts spread over hundreds of decades. For a total N = e^L the amounts
// n_i = exp(L - w_i + a_i pi) meet the conserved quantities where the convex
// f(pi) = sum_i n_i - b pi is least (Newton steps on pi, each halved until f falls); L then
// solves ln sum_i n_i = L, found by bisection (that difference falls with L).
//
// Standard potentials of a cold gas (thousands of units apart) put exp(-w_i) beyond the range of
// a double at pi = 0, and Newton steps on an exponential that far off gain about a unit each.
// Where the solve from pi = 0 fails, the minimum is followed from the potentials scaled down to
// a spread of a few units, the scale doubled each time up to 1: the potentials pi of a scale,
// doubled, start the next (pi grows in proportion to the scale once the amounts have parted).
class DualMinimum {
public:
    // K species with the conserved quantities b (E of them, A K x E), their total searched within
    // e^kLogBracket of `total`.
    DualMinimum(int K, const CompMatrix& A, int E, const CompArray& w, const CompArray& b, double total)
        : K_(K), A_(A), E_(E), w_(w), wFull_(w), b_(b), total_(total) {}
    // The conserved quantities and total of the start amounts of rx.
    static DualMinimum ofStart(const IdealReactions& rx, const CompMatrix& A, int E, const CompArray& w) {
        CompArray b;
        double total = 0.0;
        for (int i = 1; i <= rx.K; ++i) {
            total += rx.n0(i);
            for (int e = 1; e <= E; ++e) b(e) += A(i, e) * rx.n0(i);
        }
        return DualMinimum(rx.K, A, E, w, b, total);
    }

    bool solve(CompArray& n) {
        if (solveAtScale(n)) return true;
        double spread = 0.0;
        for (int i = 1; i <= K_; ++i) spread = std::max(spread, std::fabs(wFull_(i)));
        if (!(spread > kStartSpread) || !std::isfinite(spread)) return false;
        double scale = 1.0;
        while (scale * spread > kStartSpread) scale *= 0.5;
        pi_ = CompArray{};
        for (;;) {
            for (int i = 1; i <= K_; ++i) w_(i) = scale * wFull_(i);
            if (!solveAtScale(n)) return false;
            if (scale == 1.0) return true;
            scale *= 2.0;
            for (int e = 1; e <= E_; ++e) pi_(e) *= 2.0;
        }
    }
    // The potentials of the conserved quantities at the last total solved for.
    const CompArray& potentials() const { return pi_; }

private:
    static constexpr double kStartSpread = 8.0; // largest |w_i| of the first scale

    bool solveAtScale(CompArray& n) {
        double lo = std::log(total_) - kLogBracket, hi = std::log(total_) + kLogBracket;
        if (!(excess(lo, n) > 0.0) || !(excess(hi, n) < 0.0)) return false;
        for (int k = 0; k < kBisections && hi - lo > kLogTolerance * std::max(1.0, std::fabs(hi)); ++k) {
            const double mid = 0.5 * (lo + hi);
            (excess(mid, n) > 0.0 ? lo : hi) = mid;
        }
        return std::isfinite(excess(0.5 * (lo + hi), n));
    }

    static constexpr double kLogBracket = 100.0;   // ln N searched within e^100 of the start total
    static constexpr int kBisections = 200;
    static constexpr double kLogTolerance = 1e-15;
    static constexpr int kDualSteps = 400;
    static constexpr int kHalvings = 60;

    // ln n_i at L and pi.
    double lnAmount(int i, double L, const CompArray& pi) const {
        double x = L - w_(i);
        for (int e = 1; e <= E_; ++e) x += A_(i, e) * pi(e);
        return x;
    }
    double dual(double L, const CompArray& pi) const {
        double f = 0.0;
        for (int i = 1; i <= K_; ++i) f += std::exp(lnAmount(i, L, pi));
        for (int e = 1; e <= E_; ++e) f -= b_(e) * pi(e);
        return std::isfinite(f) ? f : HUGE_VAL;
    }
    // ln sum_i n_i - L at the potentials of L (warm-started from the last ones); n the amounts.
    double excess(double L, CompArray& n) {
        double f = dual(L, pi_);
        for (int step = 0; step < kDualSteps; ++step) {
            CompArray g, scaleOf;
            CompMatrix H;
            for (int i = 1; i <= K_; ++i) {
                n(i) = std::exp(lnAmount(i, L, pi_));
                for (int e = 1; e <= E_; ++e) {
                    g(e) += A_(i, e) * n(i);
                    scaleOf(e) += std::fabs(A_(i, e)) * n(i);
                    for (int k = e; k <= E_; ++k) H(e, k) += A_(i, e) * A_(i, k) * n(i);
                }
            }
            bool converged = true;
            for (int e = 1; e <= E_; ++e) {
                g(e) -= b_(e);
                converged = converged && std::fabs(g(e)) <= 1e-14 * (scaleOf(e) + std::fabs(b_(e)));
            }
            if (converged) break;
            // A direction no amount weighs yet is held by a small multiple of the diagonal.
            double diag = 0.0;
            for (int e = 1; e <= E_; ++e) diag = std::max(diag, H(e, e));
            for (int e = 1; e <= E_; ++e) H(e, e) += 1e-12 * diag + 1e-300;
            CompArray d = g;
            if (!CHOLDC(H, E_)) return std::nan("");
            CHOLSL(H, E_, d);
            double t = 1.0, worst = 0.0;
            for (int e = 1; e <= E_; ++e) worst = std::max(worst, std::fabs(d(e)));
            if (worst > 50.0) t = 50.0 / worst;
            // Where the whole step would lower f by little more than the rounding of its terms,
            // comparing values tells nothing: the full step is taken, as Newton's steps converge there.
            double decrement = 0.0, size = 0.0;
            for (int e = 1; e <= E_; ++e) {
                decrement += g(e) * d(e);
                size += std::fabs(b_(e) * pi_(e));
            }
            for (int i = 1; i <= K_; ++i) size += n(i);
            if (t == 1.0 && decrement <= 1e-12 * size) {
                for (int e = 1; e <= E_; ++e) pi_(e) -= d(e);
                f = dual(L, pi_);
                continue;
            }
            bool fell = false;
            for (int h = 0; h < kHalvings && !fell; ++h, t *= 0.5) {
                CompArray trial;
                for (int e = 1; e <= E_; ++e) trial(e) = pi_(e) - t * d(e);
                const double ft = dual(L, trial);
                if (ft < f) {
                    pi_ = trial;
                    f = ft;
                    fell = true;
                }
            }
            if (!fell) break;
        }
        double sum = 0.0;
        for (int i = 1; i <= K_; ++i) {
            n(i) = std::exp(lnAmount(i, L, pi_));
            sum += n(i);
        }
        return std::log(sum) - L;
    }

    int K_;
    const CompMatrix& A_;
    int E_;
    CompArray w_;
    const CompArray& wFull_;
    CompArray b_, pi_;
    double total_;
};

// The Gibbs-energy minimum of the ideal mixture from the start amounts' conserved quantities.
bool minimumAmounts(const IdealReactions& rx, CompArray& n, bool dualToo = false) {
    if (rx.R < 1 || rx.R >= rx.K) return false;
    for (int i = 1; i <= rx.K; ++i)
        if (!(rx.n0(i) > 0.0)) return false;
    CompMatrix A, L;
    int E = 0;
    CompArray ones;
    for (int i = 1; i <= rx.K; ++i) ones(i) = 1.0;
    if (!conservedBasis(rx, A, E) || !normalFactor(rx, ones, L)) return false;
    CompArray w;
    standardPotentials(rx, L, w);
    return minimiseGibbs(rx, A, E, w, n) || (dualToo && DualMinimum::ofStart(rx, A, E, w).solve(n));
}

} // namespace

namespace {

// Relative tolerance of a balance, and the affinity in units of RT, of the minimum beside pure phases.
constexpr double kBalanceTolerance = 1e-9;
constexpr double kAffinityTolerance = 1e-8;

// An ideal gas beside pure phases over the conserved quantities: A (K x E), the standard
// potentials w, the conserved amounts b and the species of the pure phases.
struct GasBesidePhases {
    const IdealReactions& rx;
    const CompIntArray& pure;
    CompMatrix A;
    int E = 0;
    CompArray w, b;
    double total = 0.0;
};

// The minimum with the pure phases `present` (their rows of A independent) and the others
// absent: those present fix a_s pi = w_s, so that pi = pi0 + Z theta (Z spanning the rest), and
// the gas alone solves for theta with the conserved quantities Z^T a_i. Where they fix pi whole,
// the gas is used up if its mole fractions exp(a_i pi - w_i) sum to at most 1 (m.n takes them,
// normed). The present phases take the remaining balances. True where every balance holds, every
// present amount is at least 0 and no absent phase would lower G by forming (w_s >= a_s pi).
bool presentSetMinimum(const GasBesidePhases& g, const std::vector<int>& present, PhasesMinimum& m) {
    const int K = g.rx.K, E = g.E, P = static_cast<int>(present.size());
    CompMatrix AP, Z, LP;
    CompArray wP, pi, none, ones;
    for (int e = 1; e <= E; ++e) ones(e) = 1.0;
    for (int u = 1; u <= P; ++u) {
        const int k = present[static_cast<std::size_t>(u - 1)];
        wP(u) = g.w(k);
        for (int e = 1; e <= E; ++e) AP(e, u) = g.A(k, e);
    }
    // The present phases' rows as reactions over the conserved quantities: Z spans what they
    // leave free, and pi0 = AP (AP^T AP)^-1 wP meets them.
    const IdealReactions rows{E, P, AP, wP, none};
    int free = E;
    if (P > 0) {
        if (!conservedBasis(rows, Z, free) || !normalFactor(rows, ones, LP)) return false;
        standardPotentials(rows, LP, pi);
    } else {
        for (int e = 1; e <= E; ++e) Z(e, e) = 1.0;
    }
    // The gas species alone, numbered 1..G, their potentials at pi0.
    int gas[kMaxComp + 1] = {}, G = 0;
    CompMatrix Ag;
    CompArray wg, bg, ng;
    for (int i = 1; i <= K; ++i) {
        if (g.pure(i) != 0) continue;
        gas[++G] = i;
        wg(G) = g.w(i);
        for (int e = 1; e <= E; ++e) wg(G) -= g.A(i, e) * pi(e);
        for (int f = 1; f <= free; ++f)
            for (int e = 1; e <= E; ++e) Ag(G, f) += g.A(i, e) * Z(e, f);
    }
    if (G == 0) return false;
    m = PhasesMinimum{};
    if (free == 0) {
        double sum = 0.0;
        for (int q = 1; q <= G; ++q) sum += ng(q) = std::exp(-wg(q));
        if (!(sum <= 1.0)) return false;
        m.gasUsedUp = true;
        for (int q = 1; q <= G; ++q) m.n(gas[q]) = ng(q) / sum;
    } else {
        for (int f = 1; f <= free; ++f)
            for (int e = 1; e <= E; ++e) bg(f) += Z(e, f) * g.b(e);
        DualMinimum dual(G, Ag, free, wg, bg, g.total);
        if (!dual.solve(ng)) return false;
        for (int e = 1; e <= E; ++e)
            for (int f = 1; f <= free; ++f) pi(e) += Z(e, f) * dual.potentials()(f);
        for (int q = 1; q <= G; ++q) m.n(gas[q]) = ng(q);
    }
    // What the gas leaves of each balance, for the present phases; its carriers' scale.
    CompArray rest = g.b, scale;
    for (int e = 1; e <= E; ++e) scale(e) = std::fabs(g.b(e));
    for (int q = 1; q <= G && !m.gasUsedUp; ++q)
        for (int e = 1; e <= E; ++e) {
            rest(e) -= g.A(gas[q], e) * ng(q);
            scale(e) += std::fabs(g.A(gas[q], e)) * ng(q);
        }
    if (P > 0) {
        CompArray nP;
        for (int u = 1; u <= P; ++u)
            for (int e = 1; e <= E; ++e) nP(u) += AP(e, u) * rest(e);
        CHOLSL(LP, P, nP);
        for (int u = 1; u <= P; ++u) {
            if (!(nP(u) >= 0.0)) return false;
            m.n(present[static_cast<std::size_t>(u - 1)]) = nP(u);
            for (int e = 1; e <= E; ++e) {
                rest(e) -= AP(e, u) * nP(u);
                scale(e) += std::fabs(AP(e, u)) * nP(u);
            }
        }
    }
    for (int e = 1; e <= E; ++e)
        if (!(std::fabs(rest(e)) <= kBalanceTolerance * scale(e))) return false;
    for (int i = 1; i <= K; ++i) {
        if (g.pure(i) == 0 || std::find(present.begin(), present.end(), i) != present.end()) continue;
        double api = 0.0;
        for (int e = 1; e <= E; ++e) api += g.A(i, e) * pi(e);
        if (!(g.w(i) - api >= -kAffinityTolerance)) return false;
    }
    return true;
}

} // namespace

bool gasBesidePhasesMinimum(const IdealReactions& rx, const CompIntArray& pure, PhasesMinimum& m) {
    if (rx.R < 1 || rx.R >= rx.K) return false;
    GasBesidePhases g{rx, pure, {}, 0, {}, {}, 0.0};
    CompMatrix L;
    CompArray ones;
    for (int i = 1; i <= rx.K; ++i) ones(i) = 1.0;
    if (!conservedBasis(rx, g.A, g.E) || !normalFactor(rx, ones, L)) return false;
    standardPotentials(rx, L, g.w);
    std::vector<int> phases;
    for (int i = 1; i <= rx.K; ++i) {
        g.total += rx.n0(i);
        for (int e = 1; e <= g.E; ++e) g.b(e) += g.A(i, e) * rx.n0(i);
        if (pure(i) != 0) phases.push_back(i);
    }
    // Sets of present phases by size, fewest first; the minimum is the one set that meets every
    // condition (G is convex).
    const int S = static_cast<int>(phases.size());
    constexpr int kMaxSets = 256;
    int tried = 0;
    for (int size = 0; size <= std::min(S, g.E); ++size) {
        std::vector<int> at(static_cast<std::size_t>(size));
        for (int u = 0; u < size; ++u) at[static_cast<std::size_t>(u)] = u;
        for (;;) {
            std::vector<int> present;
            for (int u : at) present.push_back(phases[static_cast<std::size_t>(u)]);
            if (++tried > kMaxSets) return false;
            if (presentSetMinimum(g, present, m)) return true;
            if (!nextSubset(at, S)) break;
        }
    }
    return false;
}

bool potentialMinimum(const IdealReactions& rx, double smallest, double floor, CompArray& n, CompArray& xi) {
    if (!minimumAmounts(rx, n, true)) return false;
    CompArray d;
    for (int i = 1; i <= rx.K; ++i) {
        n(i) = std::max(n(i), floor);
        d(i) = std::max(n(i), smallest);
    }
    return extentsOf(rx, n, d, xi);
}

bool potentialStart(const IdealReactions& rx, double smallest, CompArray& xi) {
    CompArray n, next;
    if (!minimumAmounts(rx, n) || !extentsOf(rx, n, n, next)) return false;
    for (int i = 1; i <= rx.K; ++i) {
        double v = rx.n0(i);
        for (int j = 1; j <= rx.R; ++j) v += rx.nu(i, j) * next(j);
        if (!(v >= smallest)) return false;
    }
    for (int j = 1; j <= rx.R; ++j) xi(j) = next(j);
    return true;
}

} // namespace vestral::eqsolv::detail
