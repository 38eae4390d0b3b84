#pragma once

// NRTL written out for the tests (Renon and Prausnitz, AIChE J. 14 (1968) 135), dimensionless
// parameters, in long double:
//   ln g_i = sum_j tau_ji G_ji x_j / sum_k G_ki x_k
//            + sum_j x_j G_ij / sum_k G_kj x_k (tau_ij - sum_m x_m tau_mj G_mj / sum_k G_kj x_k),
//   G_ij = exp(-alpha_ij tau_ij).

#include <array>
#include <cmath>
#include <cstddef>
#include <vector>

namespace vestral::eqsolv::testing {

struct NrtlFormula {
    std::vector<std::vector<long double>> tau, alpha; // [i][j], 0-based; pairs not given are 0

    // The first m of K components pairwise at tau and alpha, the others ideal with every one.
    static NrtlFormula pairs(std::size_t K, std::size_t m, long double t, long double a) {
        NrtlFormula f{std::vector<std::vector<long double>>(K, std::vector<long double>(K, 0.0L)),
                      std::vector<std::vector<long double>>(K, std::vector<long double>(K, 0.0L))};
        for (std::size_t i = 0; i < m; ++i)
            for (std::size_t j = 0; j < m; ++j)
                if (i != j) {
                    f.tau[i][j] = t;
                    f.alpha[i][j] = a;
                }
        return f;
    }

    // Three components, every pair given: tau (AB, BA, AC, CA, BC, CB) each divided by `scale`
    // (R T where they are given as tau R T), alpha (AB, AC, BC) the same both ways.
    static NrtlFormula ternary(const std::array<double, 6>& tau, const std::array<double, 3>& alpha, double scale = 1.0) {
        NrtlFormula f = pairs(3, 0, 0.0L, 0.0L);
        const std::size_t pair[6][2] = {{0, 1}, {1, 0}, {0, 2}, {2, 0}, {1, 2}, {2, 1}};
        for (std::size_t k = 0; k < 6; ++k) {
            f.tau[pair[k][0]][pair[k][1]] = tau[k] / scale;
            f.alpha[pair[k][0]][pair[k][1]] = alpha[k / 2];
        }
        return f;
    }

    long double G(std::size_t i, std::size_t j) const { return std::exp(-alpha[i][j] * tau[i][j]); }

    // ln gamma_i at the mole fractions x (a component may be at 0).
    std::vector<long double> lnGamma(const std::vector<long double>& x) const {
        const std::size_t K = x.size();
        std::vector<long double> sumGx(K, 0.0L), sumTauGx(K, 0.0L), out(K, 0.0L);
        for (std::size_t j = 0; j < K; ++j)
            for (std::size_t k = 0; k < K; ++k) {
                sumGx[j] += G(k, j) * x[k];
                sumTauGx[j] += tau[k][j] * G(k, j) * x[k];
            }
        for (std::size_t i = 0; i < K; ++i) {
            out[i] = sumTauGx[i] / sumGx[i];
            for (std::size_t j = 0; j < K; ++j)
                out[i] += x[j] * G(i, j) / sumGx[j] * (tau[i][j] - sumTauGx[j] / sumGx[j]);
        }
        return out;
    }

    // ln(x_i gamma_i) at the amounts n, every one above 0.
    std::vector<long double> mu(const std::vector<long double>& n) const {
        long double total = 0.0L;
        for (long double v : n) total += v;
        std::vector<long double> x;
        for (long double v : n) x.push_back(v / total);
        std::vector<long double> out = lnGamma(x);
        for (std::size_t i = 0; i < x.size(); ++i) out[i] += std::log(x[i]);
        return out;
    }
};

} // namespace vestral::eqsolv::testing
