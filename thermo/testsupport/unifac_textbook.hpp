#pragma once

// UNIFAC written out from the published equations and parameters, independent of the code
// under test.

#include <cmath>
#include <map>
#include <tuple>
#include <utility>
#include <vector>

namespace vestral::thermo::test {

// Published group parameters, transcribed here for the independent computation.
// Original UNIFAC: R, Q of Hansen et al., Ind. Eng. Chem. Res. 30 (1991) 2352; a(m,n) in K from
// the same matrix (also Poling, Prausnitz, O'Connell, 5th ed., Tables 8-22, 8-23).
// Modified UNIFAC (Dortmund): R, Q and a, b, c of Gmehling, Li, Schiller, Ind. Eng. Chem. Res.
// 32 (1993) 178 and the DDBST published parameter table.
struct Group {
    int main;
    double R, Q;
};
struct Inter {
    double a, b, c;
};

struct Published {
    std::map<int, Group> sub;
    std::map<std::pair<int, int>, Inter> inter;
};

inline const Published& original() {
    static const Published p = [] {
        Published d;
        d.sub = {{1, {1, 0.9011, 0.848}},  {2, {1, 0.6744, 0.540}}, {9, {3, 0.5313, 0.400}},
                 {14, {5, 1.0000, 1.200}}, {16, {7, 0.9200, 1.400}}, {18, {9, 1.6724, 1.488}}};
        const std::vector<std::tuple<int, int, double>> a = {
            {1, 3, 61.13},  {1, 5, 986.5}, {1, 7, 1318},   {1, 9, 476.4},  {3, 1, -11.12}, {3, 5, 636.1}, {3, 7, 903.8},
            {3, 9, 25.77},  {5, 1, 156.4}, {5, 3, 89.6},   {5, 7, 353.5},  {5, 9, 84},     {7, 1, 300},   {7, 3, 362.3},
            {7, 5, -229.1}, {7, 9, -195.4}, {9, 1, 26.76}, {9, 3, 140.1}, {9, 5, 164.5},  {9, 7, 472.5}};
        for (const auto& [m, n, v] : a) d.inter[{m, n}] = {v, 0.0, 0.0};
        return d;
    }();
    return p;
}

inline const Published& dortmund() {
    static const Published p = [] {
        Published d;
        d.sub = {{1, {1, 0.6325, 1.0608}},  {2, {1, 0.6325, 0.7081}}, {9, {3, 0.3763, 0.4321}},
                 {14, {5, 1.2302, 0.8927}}, {16, {7, 1.7334, 2.4561}}, {18, {9, 1.7048, 1.67}}};
        const std::vector<std::tuple<int, int, Inter>> a = {
            {1, 3, {114.2, 0.0933, 0}},          {1, 5, {2777, -4.674, 0.001551}},    {1, 7, {1391.3, -3.6156, 0.001144}},
            {1, 9, {433.6, 0.1473, 0}},          {3, 1, {16.07, -0.2998, 0}},         {3, 5, {3972, -13.16, 0.01208}},
            {3, 7, {792, -1.726, 0}},            {3, 9, {146.2, -1.237, 0.004237}},   {5, 1, {1606, -4.746, 0.0009181}},
            {5, 3, {3049, -12.77, 0.01435}},     {5, 7, {-801.9, 3.824, -0.007514}},  {5, 9, {-250, 2.857, -0.006022}},
            {7, 1, {-17.253, 0.8389, 0.0009021}}, {7, 3, {332.3, 1.158, 0}},           {7, 5, {1460, -8.673, 0.01641}},
            {7, 9, {190.5, -3.669, 0.008838}},   {9, 1, {199, -0.8709, 0}},           {9, 3, {-57.53, 1.212, -0.003715}},
            {9, 5, {653.3, -1.412, 0.000954}},   {9, 7, {770.6, -0.5873, -0.003252}}};
        for (const auto& [m, n, v] : a) d.inter[{m, n}] = v;
        return d;
    }();
    return p;
}

// A component as (subgroup, count) pairs.
using Comp = std::vector<std::pair<int, int>>;
const Comp kAcetone = {{1, 1}, {18, 1}};
const Comp kPentane = {{1, 2}, {2, 3}};
const Comp kHexane = {{1, 2}, {2, 4}};
const Comp kEthanol = {{1, 1}, {2, 1}, {14, 1}};
const Comp kWater = {{16, 1}};
const Comp kBenzene = {{9, 6}};

// Textbook UNIFAC: Fredenslund, Jones, Prausnitz, AIChE J. 21 (1975) 1086 (original) and
// Weidlich, Gmehling, Ind. Eng. Chem. Res. 26 (1987) 1372 (modified): combinatorial part plus
// the residual part from the group activity coefficients Gamma_k of the mixture and of each pure
// component.
inline std::vector<double> textbookGamma(const Published& P, bool modified, const std::vector<Comp>& comps,
                                         const std::vector<double>& x, double T) {
    const std::size_t n = comps.size();
    auto psi = [&](int k, int m) { // psi between subgroups k -> m
        const int a = P.sub.at(k).main, b = P.sub.at(m).main;
        if (a == b) return 1.0;
        const Inter& p = P.inter.at({a, b});
        return std::exp(-(p.a + p.b * T + p.c * T * T) / T);
    };
    auto lnGroupGammas = [&](const std::vector<double>& xx) {
        std::map<int, double> X;
        double total = 0.0;
        for (std::size_t i = 0; i < n; ++i)
            for (const auto& [k, nu] : comps[i]) {
                X[k] += nu * xx[i];
                total += nu * xx[i];
            }
        double sumQX = 0.0;
        for (auto& [k, v] : X) {
            v /= total;
            sumQX += P.sub.at(k).Q * v;
        }
        std::map<int, double> theta, lnG;
        for (const auto& [k, v] : X) theta[k] = P.sub.at(k).Q * v / sumQX;
        for (const auto& [k, v] : X) {
            double s1 = 0.0, s2 = 0.0;
            for (const auto& [m, th] : theta) s1 += th * psi(m, k);
            for (const auto& [m, th] : theta) {
                double den = 0.0;
                for (const auto& [nn, thn] : theta) den += thn * psi(nn, m);
                s2 += th * psi(k, m) / den;
            }
            lnG[k] = P.sub.at(k).Q * (1.0 - std::log(s1) - s2);
        }
        return lnG;
    };
    std::vector<double> r(n), q(n);
    double sr = 0, sq = 0, sr34 = 0;
    for (std::size_t i = 0; i < n; ++i) {
        for (const auto& [k, nu] : comps[i]) {
            r[i] += nu * P.sub.at(k).R;
            q[i] += nu * P.sub.at(k).Q;
        }
        sr += r[i] * x[i];
        sq += q[i] * x[i];
        sr34 += std::pow(r[i], 0.75) * x[i];
    }
    const auto lnGmix = lnGroupGammas(x);
    std::vector<double> g(n);
    for (std::size_t i = 0; i < n; ++i) {
        double lnC;
        if (modified) {
            const double Vp = std::pow(r[i], 0.75) / sr34, V = r[i] / sr, F = q[i] / sq;
            lnC = 1.0 - Vp + std::log(Vp) - 5.0 * q[i] * (1.0 - V / F + std::log(V / F));
        } else {
            std::vector<double> l(n);
            double sxl = 0.0;
            for (std::size_t j = 0; j < n; ++j) {
                l[j] = 5.0 * (r[j] - q[j]) - (r[j] - 1.0);
                sxl += x[j] * l[j];
            }
            const double phi = r[i] * x[i] / sr, th = q[i] * x[i] / sq;
            lnC = std::log(phi / x[i]) + 5.0 * q[i] * std::log(th / phi) + l[i] - phi / x[i] * sxl;
        }
        std::vector<double> pure(n, 0.0);
        pure[i] = 1.0;
        const auto lnGpure = lnGroupGammas(pure);
        double lnR = 0.0;
        for (const auto& [k, nu] : comps[i]) lnR += nu * (lnGmix.at(k) - lnGpure.at(k));
        g[i] = std::exp(lnC + lnR);
    }
    return g;
}

// The same with the published parameters above.
inline std::vector<double> textbookGamma(bool modified, const std::vector<Comp>& comps, const std::vector<double>& x,
                                         double T) {
    return textbookGamma(modified ? dortmund() : original(), modified, comps, x, T);
}

} // namespace vestral::thermo::test
