#pragma once

// The equilibrium of an ideal gas from its element potentials, in long double (whose exponent
// range reaches 1e-4951, so that traces far below the range of a double keep their logarithms):
// ln n_i = u - g_i + sum_e a_ie lambda_e, u = ln n (the total), with the balances
// sum_i a_ie n_i = b_e and sum_i n_i = exp(u) (Gordon and McBride, NASA RP-1311, 1994, ch. 2).
// g_i: mu0_i / RT plus ln(p / p0), so that exp(-g_i + a_i lambda) is the mole fraction. For a
// held total the potentials maximise the concave dual b.lambda - sum_i n_i; the total follows by
// bisection. Each balance is held to its own carriers: a row whose feed is 0 (a charge) over the
// sum of |a_ie| n_i alone, after the element columns are recombined so that a quantity only
// trace species carry has a column of its own.

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdlib>
#include <numeric>
#include <vector>

namespace vestral::eqsolv::test {

struct IdealGasSystem {
    std::vector<std::vector<double>> atoms; // atoms[i][e]
    std::vector<double> g;                  // mu0_i / RT + ln(p / p0)
    std::vector<double> n0;                 // feed, kmol
};

struct PotentialSolution {
    bool ok = false;
    std::vector<long double> lnN; // ln n_i, kmol
    long double worst = 0.0L;     // largest scaled residual at the end
};

namespace detail_potentials {

using LD = long double;

// Solves A x = b (small, dense) by Gaussian elimination with partial pivoting; false when singular.
inline bool solveDense(std::vector<std::vector<LD>> A, std::vector<LD>& b) {
    const std::size_t n = b.size();
    for (std::size_t k = 0; k < n; ++k) {
        std::size_t p = k;
        for (std::size_t r = k + 1; r < n; ++r)
            if (std::fabs(A[r][k]) > std::fabs(A[p][k])) p = r;
        if (!(std::fabs(A[p][k]) > 0.0L)) return false;
        std::swap(A[k], A[p]);
        std::swap(b[k], b[p]);
        for (std::size_t r = k + 1; r < n; ++r) {
            const LD f = A[r][k] / A[k][k];
            for (std::size_t c = k; c < n; ++c) A[r][c] -= f * A[k][c];
            b[r] -= f * b[k];
        }
    }
    for (std::size_t k = n; k-- > 0;) {
        LD v = b[k];
        for (std::size_t c = k + 1; c < n; ++c) v -= A[k][c] * b[c];
        b[k] = v / A[k][k];
    }
    return true;
}

// Scaled balance residuals (sum_i a_ie n_i - b_e over the carriers' sum_i |a_ie| n_i + |b_e|,
// the scale given or, when empty, formed here) at the potentials lambda and ln total u.
inline std::vector<LD> balances(const IdealGasSystem& s, const std::vector<LD>& lambda, LD u, std::vector<LD>& scale,
                                bool formScale) {
    const std::size_t K = s.g.size(), E = lambda.size();
    std::vector<LD> r(E, 0.0L), sc(E, 0.0L), b(E, 0.0L);
    for (std::size_t i = 0; i < K; ++i) {
        LD lnn = u - static_cast<LD>(s.g[i]);
        for (std::size_t e = 0; e < E; ++e) lnn += s.atoms[i][e] * lambda[e];
        const LD n = std::exp(lnn);
        for (std::size_t e = 0; e < E; ++e) {
            r[e] += s.atoms[i][e] * n;
            b[e] += s.atoms[i][e] * static_cast<LD>(s.n0[i]);
            sc[e] += std::fabs(static_cast<LD>(s.atoms[i][e])) * n;
        }
    }
    // A balance the feed leaves at 0 (a charge) is held to its carriers alone.
    for (std::size_t e = 0; e < E; ++e) {
        r[e] -= b[e];
        sc[e] += std::fabs(b[e]);
    }
    if (formScale) scale = sc;
    for (std::size_t e = 0; e < E; ++e) r[e] = scale[e] > 0.0L ? r[e] / scale[e] : 0.0L;
    return r;
}

inline LD merit(const std::vector<LD>& r) {
    LD m = 0.0L;
    for (LD v : r) m = std::max(m, std::fabs(v));
    return std::isfinite(m) ? m : HUGE_VALL;
}

// The dual function b.lambda - sum_i n_i of the balances with the total held at exp(u), concave
// in lambda, which the balances' potentials maximise.
inline LD dual(const IdealGasSystem& s, const std::vector<LD>& lambda, LD u) {
    LD d = 0.0L;
    for (std::size_t i = 0; i < s.g.size(); ++i) {
        LD lnn = u - static_cast<LD>(s.g[i]);
        for (std::size_t e = 0; e < lambda.size(); ++e) {
            lnn += s.atoms[i][e] * lambda[e];
            d += s.atoms[i][e] * static_cast<LD>(s.n0[i]) * lambda[e];
        }
        d -= std::exp(lnn);
    }
    return std::isfinite(d) ? d : -HUGE_VALL;
}

// The potentials that meet the balances with the total held at exp(u) (the amounts then need not
// add up to it): Newton steps on the balances, each taken where it raises the dual function (far
// from the solution) or lowers the balances scaled by their carriers at the step's start (near
// it, where the dual's rounding hides a balance of traces alone), halved until one does.
// False when they stop above 1e-15.
inline bool potentialsAt(const IdealGasSystem& s, LD u, std::vector<LD>& lambda) {
    const std::size_t K = s.g.size(), E = lambda.size();
    std::vector<LD> scale;
    for (int it = 0; it < 1000; ++it) {
        std::vector<LD> r = balances(s, lambda, u, scale, true);
        const LD m = merit(r);
        if (m < 1e-17L) return true;
        std::vector<std::vector<LD>> J(E, std::vector<LD>(E, 0.0L));
        for (std::size_t i = 0; i < K; ++i) {
            LD lnn = u - static_cast<LD>(s.g[i]);
            for (std::size_t e = 0; e < E; ++e) lnn += s.atoms[i][e] * lambda[e];
            const LD n = std::exp(lnn);
            for (std::size_t e = 0; e < E; ++e)
                for (std::size_t f = 0; f < E; ++f) J[e][f] += s.atoms[i][e] * s.atoms[i][f] * n / scale[e];
        }
        // The Newton step, and where no share of it helps (a Jacobian near singular far from
        // the solution), the gradient scaled by the Jacobian's diagonal, an ascent of the dual.
        std::vector<LD> newtonStep(E), diagonalStep(E);
        for (std::size_t e = 0; e < E; ++e) {
            newtonStep[e] = -r[e];
            diagonalStep[e] = J[e][e] > 0.0L ? -r[e] / J[e][e] : 0.0L;
        }
        if (!solveDense(J, newtonStep)) newtonStep = diagonalStep;
        const LD D0 = dual(s, lambda, u);
        bool moved = false;
        for (const std::vector<LD>* d : {&newtonStep, &diagonalStep}) {
            LD big = 0.0L, rise = 0.0L;
            for (std::size_t e = 0; e < E; ++e) {
                big = std::max(big, std::fabs((*d)[e]));
                rise += -r[e] * scale[e] * (*d)[e];
            }
            LD t = big > 20.0L ? 20.0L / big : 1.0L;
            for (int h = 0; h < 80 && !moved; ++h, t *= 0.5L) {
                std::vector<LD> q = lambda;
                for (std::size_t e = 0; e < E; ++e) q[e] += t * (*d)[e];
                const LD Dq = dual(s, q, u);
                const bool unseen = std::fabs(Dq - D0) <= 1e-16L * std::fabs(D0);
                if (Dq > D0 + 1e-4L * t * rise || (unseen && merit(balances(s, q, u, scale, false)) < m)) {
                    lambda = q;
                    moved = true;
                }
            }
            if (moved) break;
        }
        // Rounding has the last word.
        if (!moved) return m < 1e-15L;
    }
    return false;
}

// ln of the sum of the amounts at the potentials lambda and ln total u.
inline LD lnSum(const IdealGasSystem& s, const std::vector<LD>& lambda, LD u) {
    LD most = -HUGE_VALL;
    std::vector<LD> lnn;
    for (std::size_t i = 0; i < s.g.size(); ++i) {
        LD v = u - static_cast<LD>(s.g[i]);
        for (std::size_t e = 0; e < lambda.size(); ++e) v += s.atoms[i][e] * lambda[e];
        lnn.push_back(v);
        most = std::max(most, v);
    }
    LD sum = 0.0L;
    for (LD v : lnn) sum += std::exp(v - most);
    return most + std::log(sum);
}

} // namespace detail_potentials

namespace detail_potentials {

// The element columns recombined (integer column operations, so the balances stay the same) so
// that, taking the species in the order given, each species' row is 0 in every column but its
// own pivot: a quantity that only trace species carry then has a column of its own, whose
// balance no rounding of the major species' columns swamps.
// T takes the column operations (atoms of t = atoms of s times T).
inline IdealGasSystem separated(const IdealGasSystem& s, const std::vector<std::size_t>& order,
                                std::vector<std::vector<double>>& T) {
    IdealGasSystem t = s;
    const std::size_t E = s.atoms.empty() ? 0 : s.atoms[0].size();
    // The operations ride along as E more rows below the species'.
    for (std::size_t e = 0; e < E; ++e) {
        t.atoms.emplace_back(E, 0.0);
        t.atoms.back()[e] = 1.0;
    }
    std::vector<bool> used(E, false);
    for (std::size_t i : order) {
        std::size_t piv = E;
        for (std::size_t e = 0; e < E; ++e)
            if (!used[e] && t.atoms[i][e] != 0.0 && (piv == E || std::fabs(t.atoms[i][e]) > std::fabs(t.atoms[i][piv])))
                piv = e;
        if (piv == E) continue;
        used[piv] = true;
        // The pivot made positive; every other column keeps its sign at the pivot species'
        // carriers, divided by the common factor of its entries.
        if (t.atoms[i][piv] < 0.0)
            for (auto& row : t.atoms) row[piv] = -row[piv];
        const double p = t.atoms[i][piv];
        for (std::size_t e = 0; e < E; ++e) {
            const double f = t.atoms[i][e];
            if (e == piv || f == 0.0) continue;
            long long common = 0;
            for (auto& row : t.atoms) {
                row[e] = row[e] * p - row[piv] * f;
                common = std::gcd(common, std::llabs(static_cast<long long>(row[e])));
            }
            if (common > 1)
                for (auto& row : t.atoms) row[e] /= static_cast<double>(common);
        }
    }
    T.assign(t.atoms.end() - static_cast<std::ptrdiff_t>(E), t.atoms.end());
    t.atoms.resize(s.atoms.size());
    return t;
}

// The equilibrium with the total held at exp(u) solved for u by bisection on ln sum n(u) - u,
// which falls as u grows; lambda the potentials found (and their start).
inline bool solveTotal(const IdealGasSystem& s, std::vector<LD>& lambda, LD& u) {
    LD total = 0.0L;
    for (double n : s.n0) total += n;
    bool ok = false;
    const std::vector<LD> start = lambda;
    // From the potentials of the last total, else from the start.
    auto gap = [&](LD v) {
        const std::vector<LD> last = lambda;
        ok = potentialsAt(s, v, lambda);
        if (!ok) {
            lambda = start;
            ok = potentialsAt(s, v, lambda);
        }
        if (!ok) lambda = last;
        return lnSum(s, lambda, v) - v;
    };
    LD lo = std::log(total) - 1.0L, hi = std::log(total) + 1.0L;
    for (int k = 0; k < 60; ++k) {
        const LD f = gap(lo);
        if (!ok) return false;
        if (f > 0.0L) break;
        lo -= static_cast<LD>(1 << std::min(k, 20));
    }
    for (int k = 0; k < 60; ++k) {
        const LD f = gap(hi);
        if (!ok) return false;
        if (f < 0.0L) break;
        hi += static_cast<LD>(1 << std::min(k, 20));
    }
    u = 0.5L * (lo + hi);
    for (int k = 0; k < 200 && hi - lo > 1e-17L * std::fabs(u) + 1e-18L; ++k) {
        u = 0.5L * (lo + hi);
        const LD f = gap(u);
        if (!ok) return false;
        (f > 0.0L ? lo : hi) = u;
    }
    gap(u);
    return ok && std::fabs(lnSum(s, lambda, u) - u) < 1e-15L;
}

inline std::vector<LD> lnAmounts(const IdealGasSystem& s, const std::vector<LD>& lambda, LD u) {
    std::vector<LD> out;
    for (std::size_t i = 0; i < s.g.size(); ++i) {
        LD v = u - static_cast<LD>(s.g[i]);
        for (std::size_t e = 0; e < lambda.size(); ++e) v += s.atoms[i][e] * lambda[e];
        out.push_back(v);
    }
    return out;
}

// Start below every amount: each element's potential (of a column without negative entries) so
// low that no species exceeds the total fed; the dual's steps then rise to the balances. Formed
// for the columns as given (a charge's potential 0).
inline std::vector<LD> lowStart(const IdealGasSystem& s) {
    const std::size_t E = s.atoms.empty() ? 0 : s.atoms[0].size();
    std::vector<LD> lambda(E, 0.0L);
    LD low = 1.0L;
    for (double g : s.g) low = std::max(low, 1.0L - static_cast<LD>(g));
    for (std::size_t e = 0; e < E; ++e) {
        bool negative = false;
        for (const auto& a : s.atoms) negative = negative || a[e] < 0.0;
        if (!negative) lambda[e] = -low;
    }
    return lambda;
}

} // namespace detail_potentials

// The equilibrium of s: for a held total exp(u) the potentials meet the balances (a concave
// problem), and u is where the amounts add up to exp(u). Solved twice: with the element columns
// separated along the feed (largest first), then along the amounts found. ok when the balances
// hold to 1e-15 of their carriers and the total to 1e-15.
inline PotentialSolution elementPotentialEquilibrium(const IdealGasSystem& s) {
    using namespace detail_potentials;
    const std::size_t K = s.g.size();
    std::vector<std::size_t> order(K);
    for (std::size_t i = 0; i < K; ++i) order[i] = i;
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) { return s.n0[a] > s.n0[b]; });
    PotentialSolution out;
    const std::vector<LD> low = lowStart(s);
    auto solveAlong = [&](const std::vector<std::size_t>& along) {
        std::vector<std::vector<double>> T;
        const IdealGasSystem t = separated(s, along, T);
        // The low start in t's columns: T lambda' = lambda.
        std::vector<std::vector<LD>> M;
        for (const auto& row : T) M.emplace_back(row.begin(), row.end());
        std::vector<LD> lambda = low;
        LD u = 0.0L;
        out.ok = solveDense(M, lambda) && solveTotal(t, lambda, u);
        if (out.ok) out.lnN = lnAmounts(t, lambda, u);
        return out.ok;
    };
    // Along the feed, else along the standard values (the most stable species first); then once
    // more along the amounts found, which alone separates a quantity of trace species.
    std::vector<std::size_t> byG = order;
    std::stable_sort(byG.begin(), byG.end(), [&](std::size_t a, std::size_t b) { return s.g[a] < s.g[b]; });
    if (!solveAlong(order) && !solveAlong(byG)) return out;
    const std::vector<long double> first = out.lnN;
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) { return first[a] > first[b]; });
    solveAlong(order);
    return out;
}

} // namespace vestral::eqsolv::test
