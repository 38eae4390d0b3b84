#pragma once

// The minimum of G of an ideal gas beside pure solids over the extents that keep every amount at
// least 0, found by nested golden sections (one to three reactions): the independent equilibrium
// the grid tests judge the solver's failures by.

#include <common/constants.hpp>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <vector>

namespace vestral::eqsolv::testing {

struct GasSolidSystem {
    std::vector<std::vector<double>> nu; // nu[j][i]
    std::vector<double> g, n0;          // g/RT at p0; start amounts
    std::vector<bool> solid;
    double P = 0.0;
    std::size_t size() const { return g.size(); }
    std::size_t reactions() const { return nu.size(); }
    bool reacts(std::size_t i) const {
        for (const auto& row : nu)
            if (row[i] != 0.0) return true;
        return false;
    }
};

// G/RT at the amounts n (the ideal gas at P, the pure solids at 1).
inline double gibbs(const GasSolidSystem& c, const std::vector<double>& n) {
    double nGas = 0.0, G = 0.0;
    for (std::size_t i = 0; i < c.size(); ++i)
        if (!c.solid[i]) nGas += std::max(n[i], 0.0);
    for (std::size_t i = 0; i < c.size(); ++i) {
        const double v = std::max(n[i], 0.0);
        G += v * c.g[i];
        if (!c.solid[i] && v > 0.0) G += v * std::log(v / nGas * c.P / kStandardPressure);
    }
    return G;
}

inline std::vector<double> amountsAt(const GasSolidSystem& c, const std::vector<double>& xi) {
    std::vector<double> n = c.n0;
    for (std::size_t i = 0; i < c.size(); ++i)
        for (std::size_t j = 0; j < c.reactions(); ++j) n[i] += c.nu[j][i] * xi[j];
    return n;
}

// Solves the d x d system A x = b (d at most 3) by elimination with row pivoting; false when singular.
inline bool solveSmall(std::vector<std::vector<double>> A, std::vector<double> b, std::vector<double>& x) {
    const std::size_t d = b.size();
    for (std::size_t k = 0; k < d; ++k) {
        std::size_t piv = k;
        for (std::size_t r = k + 1; r < d; ++r)
            if (std::fabs(A[r][k]) > std::fabs(A[piv][k])) piv = r;
        if (!(std::fabs(A[piv][k]) > 1e-12)) return false;
        std::swap(A[k], A[piv]);
        std::swap(b[k], b[piv]);
        for (std::size_t r = k + 1; r < d; ++r) {
            const double f = A[r][k] / A[k][k];
            for (std::size_t q = k; q < d; ++q) A[r][q] -= f * A[k][q];
            b[r] -= f * b[k];
        }
    }
    x.assign(d, 0.0);
    for (std::size_t k = d; k-- > 0;) {
        double v = b[k];
        for (std::size_t q = k + 1; q < d; ++q) v -= A[k][q] * x[q];
        x[k] = v / A[k][k];
    }
    return true;
}

// Range of extent k over the extents k.. that keep every amount >= 0, the extents before k as
// given in xi: the extremes of extent k over the vertices of that polytope, each vertex where as
// many amounts as there are free extents are 0. False when it is empty.
inline bool extentRange(const GasSolidSystem& c, const std::vector<double>& xi, std::size_t k, double& lo, double& hi) {
    const std::size_t N = c.size(), R = c.reactions(), d = R - k;
    std::vector<double> a = c.n0;
    double scale = 0.0;
    for (std::size_t i = 0; i < N; ++i) {
        for (std::size_t j = 0; j < k; ++j) a[i] += c.nu[j][i] * xi[j];
        scale = std::max(scale, std::fabs(c.n0[i]));
    }
    lo = HUGE_VAL;
    hi = -HUGE_VAL;
    std::vector<std::size_t> rows(d);
    for (std::size_t u = 0; u < d; ++u) rows[u] = u;
    if (d > N) return false;
    for (;;) {
        std::vector<std::vector<double>> A(d, std::vector<double>(d));
        std::vector<double> b(d), x;
        for (std::size_t u = 0; u < d; ++u) {
            for (std::size_t v = 0; v < d; ++v) A[u][v] = c.nu[k + v][rows[u]];
            b[u] = -a[rows[u]];
        }
        if (solveSmall(A, b, x)) {
            bool inside = true;
            for (std::size_t i = 0; i < N && inside; ++i) {
                double v = a[i];
                for (std::size_t q = 0; q < d; ++q) v += c.nu[k + q][i] * x[q];
                inside = v >= -1e-12 * scale;
            }
            if (inside) {
                lo = std::min(lo, x[0]);
                hi = std::max(hi, x[0]);
            }
        }
        // Next set of d rows in lexicographic order.
        std::size_t u = d;
        while (u > 0 && rows[u - 1] == N - d + u - 1) --u;
        if (u == 0) break;
        ++rows[u - 1];
        for (std::size_t v = u; v < d; ++v) rows[v] = rows[v - 1] + 1;
    }
    return lo <= hi;
}

// Least value of f over [lo, hi] by golden sections (f convex there); at takes its place.
template <class F>
double goldenMin(F f, double lo, double hi, double& at) {
    const double r = 0.5 * (std::sqrt(5.0) - 1.0);
    double a = lo, b = hi;
    double x1 = b - r * (b - a), x2 = a + r * (b - a);
    double f1 = f(x1), f2 = f(x2);
    for (int k = 0; k < 120 && b - a > 1e-15 * (std::fabs(a) + std::fabs(b)) + 1e-300; ++k) {
        if (f1 <= f2) {
            b = x2;
            x2 = x1;
            f2 = f1;
            x1 = b - r * (b - a);
            f1 = f(x1);
        } else {
            a = x1;
            x1 = x2;
            f1 = f2;
            x2 = a + r * (b - a);
            f2 = f(x2);
        }
    }
    at = f1 <= f2 ? x1 : x2;
    return std::min(f1, f2);
}

// Minimum of G over the extents k.. with the earlier ones as given in xi, by nested golden
// sections (G is convex over the admissible extents, and so is its minimum over the inner ones);
// xi takes the minimising extents.
inline double minimiseFrom(const GasSolidSystem& c, std::vector<double>& xi, std::size_t k) {
    if (k == c.reactions()) return gibbs(c, amountsAt(c, xi));
    double lo = 0.0, hi = 0.0;
    if (!extentRange(c, xi, k, lo, hi)) return HUGE_VAL;
    double at = lo;
    goldenMin(
        [&](double t) {
            std::vector<double> x = xi;
            x[k] = t;
            return minimiseFrom(c, x, k + 1);
        },
        lo, hi, at);
    xi[k] = at;
    return minimiseFrom(c, xi, k + 1);
}

// Minimum of G over the extents with every amount at least 0 (xi takes its extents); false when
// no extents keep every amount at least 0.
inline bool minimumOfG(const GasSolidSystem& c, std::vector<double>& xi) {
    xi.assign(c.reactions(), 0.0);
    return std::isfinite(minimiseFrom(c, xi, 0));
}

} // namespace vestral::eqsolv::testing
