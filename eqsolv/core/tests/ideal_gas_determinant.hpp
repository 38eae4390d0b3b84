#pragma once

// The determinant of the curvature of G / RT of an ideal gas over its reactions, independent of the
// solver. Over the extents the Jacobian is H = sum_i nu_i nu_i^T / n_i - s s^T / nF (s the sums of
// the coefficients), that is M^T W M with the rows nu_i (weights 1/n_i) and s (weight -1/nF). By
// the Cauchy-Binet formula det H = sum over sets S of R rows of det(M_S)^2 prod_(k in S) w_k: a sum
// of products with no cancellation between nearly parallel rows, taken in long double with the
// decimal exponents apart, so that it holds values beyond the range of a double too.

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <utility>
#include <vector>

namespace vestral::eqsolv::testing {

// det of the R x R matrix of the rows `rows` of M, by Gaussian elimination with partial pivoting.
inline long double smallDet(const std::vector<std::vector<long double>>& M, const std::vector<int>& rows) {
    const std::size_t R = rows.size();
    std::vector<std::vector<long double>> a;
    for (int r : rows) a.push_back(M[static_cast<std::size_t>(r)]);
    long double det = 1.0L;
    for (std::size_t c = 0; c < R; ++c) {
        std::size_t piv = c;
        for (std::size_t r = c + 1; r < R; ++r)
            if (std::fabs(a[r][c]) > std::fabs(a[piv][c])) piv = r;
        if (a[piv][c] == 0.0L) return 0.0L;
        if (piv != c) {
            std::swap(a[piv], a[c]);
            det = -det;
        }
        det *= a[c][c];
        for (std::size_t r = c + 1; r < R; ++r) {
            const long double f = a[r][c] / a[c][c];
            for (std::size_t k = c; k < R; ++k) a[r][k] -= f * a[c][k];
        }
    }
    return det;
}

struct GasDeterminant {
    long double log10 = 0.0L;     // log10 |det H|
    bool positive = false;
    long double cancellation = 1; // sum of the terms' magnitudes over |det H|
};

// det H for the reactions nu[j][i] over the fluid species i at the amounts given by their log10.
inline GasDeterminant cauchyBinet(const std::vector<std::vector<double>>& nu, const std::vector<long double>& log10n) {
    const std::size_t K = log10n.size(), R = nu.size();
    std::vector<std::vector<long double>> M(K + 1, std::vector<long double>(R));
    std::vector<long double> log10w(K + 1);
    long double top = -1e30L;
    for (long double l : log10n) top = std::max(top, l);
    long double nF = 0.0L; // relative to the largest amount
    for (long double l : log10n) nF += std::pow(10.0L, l - top);
    for (std::size_t j = 0; j < R; ++j) {
        long double sum = 0.0L;
        for (std::size_t i = 0; i < K; ++i) {
            M[i][j] = nu[j][i];
            sum += nu[j][i];
        }
        M[K][j] = sum;
    }
    for (std::size_t i = 0; i < K; ++i) log10w[i] = -log10n[i];
    log10w[K] = -(top + std::log10(nF));
    struct Term {
        long double log10, sign;
    };
    std::vector<Term> terms;
    std::vector<int> rows(R);
    for (std::size_t u = 0; u < R; ++u) rows[u] = static_cast<int>(u);
    for (;;) {
        const long double d = smallDet(M, rows);
        if (d != 0.0L) {
            long double l = 2.0L * std::log10(std::fabs(d));
            for (int r : rows) l += log10w[static_cast<std::size_t>(r)];
            // The row s carries the only negative weight.
            terms.push_back({l, rows.back() == static_cast<int>(K) ? -1.0L : 1.0L});
        }
        int u = static_cast<int>(R) - 1;
        while (u >= 0 && rows[static_cast<std::size_t>(u)] == static_cast<int>(K + 1 - R) + u) --u;
        if (u < 0) break;
        ++rows[static_cast<std::size_t>(u)];
        for (std::size_t v = static_cast<std::size_t>(u) + 1; v < R; ++v) rows[v] = rows[v - 1] + 1;
    }
    long double most = -1e30L;
    for (const Term& t : terms) most = std::max(most, t.log10);
    long double sum = 0.0L, magnitudes = 0.0L;
    for (const Term& t : terms) {
        const long double v = std::pow(10.0L, t.log10 - most);
        sum += t.sign * v;
        magnitudes += v;
    }
    GasDeterminant g;
    g.positive = sum > 0.0L;
    g.log10 = most + std::log10(std::fabs(sum));
    g.cancellation = magnitudes / std::fabs(sum);
    return g;
}

} // namespace vestral::eqsolv::testing
