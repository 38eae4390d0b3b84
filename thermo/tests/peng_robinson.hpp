#pragma once

// Peng-Robinson (Peng and Robinson 1976) in closed form, for checks against the library:
//   a_i = 0.45723553 R^2 Tc^2/pc (1 + m (1 - sqrt(T/Tc)))^2, m = 0.37464 + 1.54226 w - 0.26992 w^2,
//   b_i = 0.07779607 R Tc/pc; van der Waals mixing a = sum_i sum_j y_i y_j sqrt(a_i a_j), linear
//   b = sum_i y_i b_i; A = a P/(RT)^2, B = b P/(RT); Z the vapour root of
//   Z^3 - (1 - B) Z^2 + (A - 3B^2 - 2B) Z - (AB - B^2 - B^3) = 0 (Newton from Z = 1), and
//   ln phi_i = b_i/b (Z - 1) - ln(Z - B)
//              - A/(2 sqrt2 B) (2 sum_j y_j sqrt(a_i a_j)/a - b_i/b) ln((Z + (1 + sqrt2) B)/(Z + (1 - sqrt2) B)).
// A pure component is the mixture with y = 1.

#include <cmath>
#include <cstddef>
#include <vector>

namespace vestral::thermo::test {

struct Component {
    double Tc, pc, w;
};

inline std::vector<double> lnPhi(const std::vector<Component>& c, const std::vector<double>& y, double T, double P)
{
    constexpr double R = 8.31451;
    const std::size_t n = c.size();
    std::vector<double> a(n), b(n);
    for (std::size_t i = 0; i < n; ++i) {
        const double m = 0.37464 + 1.54226 * c[i].w - 0.26992 * c[i].w * c[i].w;
        const double f = 1.0 + m * (1.0 - std::sqrt(T / c[i].Tc));
        a[i] = 0.45723553 * R * R * c[i].Tc * c[i].Tc / c[i].pc * f * f;
        b[i] = 0.07779607 * R * c[i].Tc / c[i].pc;
    }
    double am = 0.0, bm = 0.0;
    std::vector<double> sumA(n, 0.0);
    for (std::size_t i = 0; i < n; ++i) {
        for (std::size_t j = 0; j < n; ++j) sumA[i] += y[j] * std::sqrt(a[i] * a[j]);
        am += y[i] * sumA[i];
        bm += y[i] * b[i];
    }
    const double RT = R * T;
    const double A = am * P / (RT * RT), B = bm * P / RT;
    double Z = 1.0;
    for (int k = 0; k < 100; ++k) {
        const double f = ((Z - (1 - B)) * Z + (A - 3 * B * B - 2 * B)) * Z - (A * B - B * B - B * B * B);
        const double d = (3 * Z - 2 * (1 - B)) * Z + (A - 3 * B * B - 2 * B);
        Z -= f / d;
    }
    const double s2 = std::sqrt(2.0);
    const double L = std::log((Z + (1 + s2) * B) / (Z + (1 - s2) * B));
    std::vector<double> out(n);
    for (std::size_t i = 0; i < n; ++i)
        out[i] = b[i] / bm * (Z - 1) - std::log(Z - B) - A / (2 * s2 * B) * (2 * sumA[i] / am - b[i] / bm) * L;
    return out;
}

inline double lnPhiPure(const Component& c, double T, double P) { return lnPhi({c}, {1.0}, T, P)[0]; }

} // namespace vestral::thermo::test
