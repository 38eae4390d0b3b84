#pragma once

// The tangent-plane test written out for the tests: the lowest distance of a trial liquid w of
// K components below the plane of the potentials mu (in the liquid's terms),
//   tpd(w) = sum_i w_i (ln w_i + ln gamma_i(w) - mu_i),
// by Nelder-Mead over w_i = e^u_i / sum_k e^u_k (u_K = 0) from every point of a lattice over the
// composition simplex (its corners and edges moved inside by 1e-4). A liquid of mole fractions x
// has mu_i = ln(x_i gamma_i(x)); a vapour's mu_i are its ln(y_i phi_i) less the liquid's standard
// value over the vapour's.

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <functional>
#include <vector>

namespace vestral::eqsolv::testing {

using LnGamma = std::function<std::vector<long double>(const std::vector<long double>&)>;

inline long double tpdAt(const LnGamma& lnGamma, const std::vector<long double>& mu, const std::vector<long double>& u) {
    const std::size_t K = mu.size();
    std::vector<long double> w(K);
    long double sum = 0.0L;
    for (std::size_t i = 0; i < K; ++i) sum += w[i] = std::exp(i + 1 < K ? u[i] : 0.0L);
    for (long double& v : w) v /= sum;
    const std::vector<long double> g = lnGamma(w);
    long double d = 0.0L;
    for (std::size_t i = 0; i < K; ++i) d += w[i] * (std::log(w[i]) + g[i] - mu[i]);
    return d;
}

// Nelder-Mead (reflection 1, expansion 2, contraction 1/2, shrink 1/2) from u, 400 steps.
inline long double nelderMead(const std::function<long double(const std::vector<long double>&)>& f,
                              std::vector<long double> u) {
    const std::size_t n = u.size();
    std::vector<std::vector<long double>> p(n + 1, u);
    for (std::size_t i = 0; i < n; ++i) p[i + 1][i] += 0.5L;
    std::vector<long double> v(n + 1);
    for (std::size_t i = 0; i <= n; ++i) v[i] = f(p[i]);
    for (int step = 0; step < 400; ++step) {
        std::vector<std::size_t> order(n + 1);
        for (std::size_t i = 0; i <= n; ++i) order[i] = i;
        std::sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) { return v[a] < v[b]; });
        const std::size_t best = order[0], worst = order[n], second = order[n - 1];
        std::vector<long double> c(n, 0.0L);
        for (std::size_t i = 0; i <= n; ++i)
            if (i != worst)
                for (std::size_t k = 0; k < n; ++k) c[k] += p[i][k] / n;
        auto along = [&](long double t) {
            std::vector<long double> q(n);
            for (std::size_t k = 0; k < n; ++k) q[k] = c[k] + t * (p[worst][k] - c[k]);
            return q;
        };
        const std::vector<long double> r = along(-1.0L);
        const long double fr = f(r);
        if (fr < v[best]) {
            const std::vector<long double> e = along(-2.0L);
            const long double fe = f(e);
            p[worst] = fe < fr ? e : r;
            v[worst] = std::min(fe, fr);
        } else if (fr < v[second]) {
            p[worst] = r;
            v[worst] = fr;
        } else {
            const std::vector<long double> k = along(0.5L);
            const long double fk = f(k);
            if (fk < v[worst]) {
                p[worst] = k;
                v[worst] = fk;
            } else {
                for (std::size_t i = 0; i <= n; ++i) {
                    if (i == best) continue;
                    for (std::size_t m = 0; m < n; ++m) p[i][m] = p[best][m] + 0.5L * (p[i][m] - p[best][m]);
                    v[i] = f(p[i]);
                }
            }
        }
    }
    return *std::min_element(v.begin(), v.end());
}

// The lowest tpd from the lattice of step 1 / steps.
inline long double lowestTpd(const LnGamma& lnGamma, const std::vector<long double>& mu, int steps = 4) {
    const std::size_t K = mu.size();
    long double lowest = HUGE_VALL;
    std::vector<int> a(K, 0);
    // Every split of `steps` into K parts.
    std::function<void(std::size_t, int)> visit = [&](std::size_t i, int left) {
        if (i + 1 == K) {
            a[i] = left;
            std::vector<long double> u(K - 1);
            const long double last = std::max(a[K - 1] / (long double)steps, 1e-4L);
            for (std::size_t k = 0; k + 1 < K; ++k) u[k] = std::log(std::max(a[k] / (long double)steps, 1e-4L) / last);
            lowest = std::min(lowest, nelderMead([&](const std::vector<long double>& q) { return tpdAt(lnGamma, mu, q); }, u));
            return;
        }
        for (int k = 0; k <= left; ++k) {
            a[i] = k;
            visit(i + 1, left - k);
        }
    };
    visit(0, steps);
    return lowest;
}

} // namespace vestral::eqsolv::testing
