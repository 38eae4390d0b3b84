#pragma once

// Test support: an integer basis of the reactions among species of given formulas.

#include <algorithm>
#include <cstdlib>
#include <numeric>
#include <vector>

namespace vestral::eqsolv::test {

// An integer basis of the reactions of formulas a[i][e]: the vectors nu with sum_i nu_i a_ie = 0.
inline std::vector<std::vector<double>> reactionsOf(const std::vector<std::vector<int>>& a) {
    const std::size_t K = a.size(), E = a[0].size();
    // Rows of a^T reduced to echelon form over the rationals, kept integer (fraction-free).
    std::vector<std::vector<long long>> m(E, std::vector<long long>(K));
    for (std::size_t e = 0; e < E; ++e)
        for (std::size_t i = 0; i < K; ++i) m[e][i] = a[i][e];
    std::vector<std::size_t> pivotCol;
    std::size_t row = 0;
    for (std::size_t c = 0; c < K && row < E; ++c) {
        std::size_t p = row;
        while (p < E && m[p][c] == 0) ++p;
        if (p == E) continue;
        std::swap(m[row], m[p]);
        for (std::size_t r = 0; r < E; ++r) {
            if (r == row || m[r][c] == 0) continue;
            const long long f = m[r][c], g = m[row][c];
            long long common = 0;
            for (std::size_t k = 0; k < K; ++k) {
                m[r][k] = m[r][k] * g - m[row][k] * f;
                common = std::gcd(common, std::llabs(m[r][k]));
            }
            if (common > 1)
                for (auto& v : m[r]) v /= common;
        }
        pivotCol.push_back(c);
        ++row;
    }
    std::vector<std::vector<double>> nu;
    for (std::size_t f = 0; f < K; ++f) {
        if (std::find(pivotCol.begin(), pivotCol.end(), f) != pivotCol.end()) continue;
        // nu_f = L, nu_pivot(r) = -m[r][f] L / m[r][pivot(r)], L the least common multiple.
        long long L = 1;
        for (std::size_t r = 0; r < pivotCol.size(); ++r) {
            const long long d = std::llabs(m[r][pivotCol[r]]);
            L = L / std::gcd(L, d) * d;
        }
        std::vector<long long> v(K, 0);
        v[f] = L;
        for (std::size_t r = 0; r < pivotCol.size(); ++r) v[pivotCol[r]] = -m[r][f] * (L / m[r][pivotCol[r]]);
        long long common = 0;
        for (long long x : v) common = std::gcd(common, std::llabs(x));
        std::vector<double> d;
        for (long long x : v) d.push_back(static_cast<double>(x / common));
        nu.push_back(d);
    }
    return nu;
}

} // namespace vestral::eqsolv::test
