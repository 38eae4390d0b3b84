#pragma once

// Worked-out values the calculation roads check the result windows against: the programs' gas
// constant, the extent of the ammonia synthesis in the ideal gas, the NASA Glenn 7-coefficient
// polynomials and the modified-UNIFAC activity coefficients of the esterification mixture.

#include <array>
#include <cmath>
#include <limits>

namespace vestral::app::test {

constexpr double kR = 8.31451;          // kJ/(kmol K), the programs' gas constant
constexpr double kRNasa = 8.314462618;  // J/(mol K)

// Extent of N2 + 3 H2 = 2 NH3 from 1 : 3 kmol in the ideal gas at p = p0, in closed form:
// n = (1 - x, 3 - 3x, 2x), sum 4 - 2x, K = y3^2 / (y1 y2^3) = 16 x^2 (2 - x)^2 / (27 (1 - x)^4),
// so with s = sqrt(27 K) / 4 = x (2 - x) / (1 - x)^2 = 1 / (1 - x)^2 - 1:  x = 1 - 1 / sqrt(1 + s).
inline double ammoniakXi(double K) { return 1.0 - 1.0 / std::sqrt(1.0 + std::sqrt(27.0 * K) / 4.0); }

// NASA Glenn polynomials (McBride, Zehe, Gordon, NASA TP-2002-211556; Cantera's nasa_gas.yaml
// and nasa_condensed.yaml): per range a1..a7 for cp/R, H/RT and S/R at 100 kPa.
struct Nasa7 {
    double tMitte;
    std::array<double, 7> unten, oben;

    // One set for every temperature.
    static Nasa7 einBereich(const std::array<double, 7>& a) {
        return {std::numeric_limits<double>::infinity(), a, a};
    }

    const std::array<double, 7>& a(double T) const { return T < tMitte ? unten : oben; }
    double h(double T) const {  // J/mol
        const auto& c = a(T);
        return kRNasa * (T * (c[0] + T * (c[1] / 2 + T * (c[2] / 3 + T * (c[3] / 4 + T * c[4] / 5)))) + c[5]);
    }
    double s(double T) const {  // J/(mol K)
        const auto& c = a(T);
        return kRNasa * (c[0] * std::log(T) + T * (c[1] + T * (c[2] / 2 + T * (c[3] / 3 + T * c[4] / 4))) + c[6]);
    }
    double g(double T) const { return h(T) - T * s(T); }
};

// Activity coefficients of acetic acid, ethanol, ethyl acetate and water by modified UNIFAC
// (Dortmund), written out by hand: Weidlich, Gmehling, Ind. Eng. Chem. Res. 26 (1987) 1372;
// Gmehling, Li, Schiller, Ind. Eng. Chem. Res. 32 (1993) 178; the group volumes R, areas Q and
// the a, b, c of the main-group pairs as DDBST publishes them ("Published Parameters UNIFAC
// (Dortmund)").
//   combinatorial: ln gC(i) = 1 - V'(i) + ln V'(i) - 5 q(i) (1 - V(i)/F(i) + ln(V(i)/F(i))),
//     V'(i) = r(i)^(3/4) / sum x r^(3/4), V(i) = r(i) / sum x r, F(i) = q(i) / sum x q
//   residual: ln gR(i) = sum over groups k of nu(k,i) (ln G(k) - ln G(k) in pure i),
//     ln G(k) = Q(k) (1 - ln sum_m th(m) psi(m,k) - sum_m th(m) psi(k,m) / sum_n th(n) psi(n,m)),
//     th(m) = Q(m) X(m) / sum Q X (X the group mole fractions), psi(m,n) = exp(-(a + b T + c T^2) / T)
//     of the main groups of m and n (1 for the same main group).
inline std::array<double, 4> veresterungGamma(const std::array<double, 4>& x, double T) {
    // subgroups CH3, CH2, OH(p), H2O, CH3COO, COOH with R, Q and their main group CH2, OH, H2O, CCOO, COOH
    constexpr std::array<double, 6> R = {0.6325, 0.6325, 1.2302, 1.7334, 1.27, 0.8};
    constexpr std::array<double, 6> Q = {1.0608, 0.7081, 0.8927, 2.4561, 1.6286, 0.9215};
    constexpr std::array<int, 6> haupt = {0, 0, 1, 2, 3, 4};
    // a(m,n) K, b(m,n), c(m,n) 1/K of the main groups 1 CH2, 5 OH, 7 H2O, 11 CCOO, 20 COOH
    struct Abc { double a, b, c; };
    constexpr Abc o{0, 0, 0};
    constexpr std::array<std::array<Abc, 5>, 5> p = {{
        {{o, {2777, -4.674, 0.001551}, {1391.3, -3.6156, 0.001144}, {98.656, 1.9294, -0.003133}, {1182.2, -3.2647, 0.009198}}},
        {{{1606, -4.746, 0.0009181}, o, {-801.9, 3.824, -0.007514}, {973.8, -5.633, 0.00769}, {-1295, 4.3634, 0}}},
        {{{-17.253, 0.8389, 0.0009021}, {1460, -8.673, 0.01641}, o, {-675.5, 3.609, 0}, {-1795.2, 12.708, -0.01546}}},
        {{{632.22, -3.3912, 0.003928}, {310.4, 1.538, -0.004885}, {322.3, -1.305, 0}, o, {62.031, 1.0567, 0}}},
        {{{2017.7, -9.0933, 0.01024}, {1525.8, -4.9155, 0}, {624.97, -4.6878, 0.005237}, {59.594, -0.712, 0}, o}},
    }};
    // acetic acid CH3 + COOH, ethanol CH3 + CH2 + OH(p), ethyl acetate CH3 + CH2 + CH3COO, water H2O
    constexpr std::array<std::array<double, 6>, 4> nu = {{{1, 0, 0, 0, 0, 1}, {1, 1, 1, 0, 0, 0}, {1, 1, 0, 0, 1, 0}, {0, 0, 0, 1, 0, 0}}};
    const auto psi = [&](int m, int n) {
        const Abc& k = p[std::size_t(haupt[std::size_t(m)])][std::size_t(haupt[std::size_t(n)])];
        return std::exp(-(k.a + k.b * T + k.c * T * T) / T);
    };
    // ln G(k) of the groups in a mixture of the molecules' mole fractions z
    const auto lnG = [&](const std::array<double, 4>& z) {
        std::array<double, 6> X{}, th{}, g{};
        double summe = 0, qx = 0;
        for (std::size_t k = 0; k < 6; ++k) {
            for (std::size_t i = 0; i < 4; ++i) X[k] += nu[i][k] * z[i];
            summe += X[k];
        }
        for (std::size_t k = 0; k < 6; ++k) qx += Q[k] * X[k] / summe;
        for (std::size_t k = 0; k < 6; ++k) th[k] = Q[k] * X[k] / summe / qx;
        for (int k = 0; k < 6; ++k) {
            double s1 = 0, s2 = 0;
            for (int m = 0; m < 6; ++m) {
                s1 += th[std::size_t(m)] * psi(m, k);
                double nenner = 0;
                for (int n = 0; n < 6; ++n) nenner += th[std::size_t(n)] * psi(n, m);
                s2 += th[std::size_t(m)] * psi(k, m) / nenner;
            }
            g[std::size_t(k)] = Q[std::size_t(k)] * (1 - std::log(s1) - s2);
        }
        return g;
    };
    std::array<double, 4> r{}, q{};
    double xr = 0, xr34 = 0, xq = 0;
    for (std::size_t i = 0; i < 4; ++i) {
        for (std::size_t k = 0; k < 6; ++k) {
            r[i] += nu[i][k] * R[k];
            q[i] += nu[i][k] * Q[k];
        }
        xr += x[i] * r[i];
        xr34 += x[i] * std::pow(r[i], 0.75);
        xq += x[i] * q[i];
    }
    const std::array<double, 6> gemisch = lnG(x);
    std::array<double, 4> gamma{};
    for (std::size_t i = 0; i < 4; ++i) {
        const double v34 = std::pow(r[i], 0.75) / xr34, v = r[i] / xr, f = q[i] / xq;
        const double kombinatorisch = 1 - v34 + std::log(v34) - 5 * q[i] * (1 - v / f + std::log(v / f));
        std::array<double, 4> rein{};
        rein[i] = 1;
        const std::array<double, 6> reinG = lnG(rein);
        double rest = 0;
        for (std::size_t k = 0; k < 6; ++k)
            if (nu[i][k] > 0) rest += nu[i][k] * (gemisch[k] - reinG[k]);
        gamma[i] = std::exp(kombinatorisch + rest);
    }
    return gamma;
}

}  // namespace vestral::app::test
