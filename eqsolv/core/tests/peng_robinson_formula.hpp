#pragma once

// The Peng-Robinson equation of state of a gas mixture written out in long double, apart from the
// property library (D.-Y. Peng, D. B. Robinson, Ind. Eng. Chem. Fundam. 15 (1976) 59-64):
//   a_i = 0.4572355289 (R Tc)^2 / pc alpha_i,  b_i = 0.0777960739 R Tc / pc,
//   alpha_i = (1 + m_i (1 - sqrt(T / Tc)))^2,  m_i = 0.37464 + 1.54226 w - 0.26992 w^2,
// van der Waals mixing with the pair parameters k and l of every unlike pair
// (a = sum y_i y_j a_ij, a_ij = sqrt(a_i a_j)(1 - k); b = sum y_i y_j b_ij, b_ij = (b_i + b_j)/2 (1 - l)),
// the roots of
//   Z^3 - (1 - B) Z^2 + (A - 3 B^2 - 2 B) Z - (A B - B^2 - B^3) = 0,  A = a p / (R T)^2, B = b p / (R T),
// the gas at the largest root, and with b'_i = 2 sum_j y_j b_ij - b
//   ln phi_i = b'_i / b (Z - 1) - ln(Z - B)
//              - A / (2 sqrt2 B) (2 sum_j y_j a_ij / a - b'_i / b) ln((Z + (1 + sqrt2) B) / (Z + (1 - sqrt2) B)).

#include "liquid_minima.hpp"

#include <common/constants.hpp>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

namespace vestral::eqsolv::testing {

struct PengRobinsonFormula {
    struct Component {
        long double Tc, pc, omega; // K, kPa
    };
    std::vector<Component> c;
    long double T = 0.0L, p = 0.0L; // K, kPa
    long double k = 0.0L, l = 0.0L; // pair parameters of every unlike pair

    // The gas at y: ln phi_i, and the number of roots above B (1 or 3).
    struct Gas {
        std::vector<long double> lnPhi;
        int roots = 0;
    };

    Gas at(const std::vector<long double>& y) const {
        const std::size_t K = c.size();
        const long double RT = static_cast<long double>(kGasConstant) * T;
        std::vector<long double> a(K), b(K);
        for (std::size_t i = 0; i < K; ++i) {
            const long double m = 0.37464L + 1.54226L * c[i].omega - 0.26992L * c[i].omega * c[i].omega;
            const long double f = 1.0L + m * (1.0L - std::sqrt(T / c[i].Tc));
            const long double RTc = static_cast<long double>(kGasConstant) * c[i].Tc;
            a[i] = 0.4572355289L * RTc * RTc / c[i].pc * f * f;
            b[i] = 0.0777960739L * RTc / c[i].pc;
        }
        long double am = 0.0L, bm = 0.0L;
        std::vector<long double> sa(K, 0.0L), sb(K, 0.0L); // sum_j y_j a_ij, sum_j y_j b_ij
        for (std::size_t i = 0; i < K; ++i) {
            for (std::size_t j = 0; j < K; ++j) {
                sa[i] += y[j] * std::sqrt(a[i] * a[j]) * (i == j ? 1.0L : 1.0L - k);
                sb[i] += y[j] * 0.5L * (b[i] + b[j]) * (i == j ? 1.0L : 1.0L - l);
            }
            am += y[i] * sa[i];
            bm += y[i] * sb[i];
        }
        const long double A = am * p / (RT * RT), B = bm * p / RT;
        const std::vector<long double> Z = roots(-(1.0L - B), A - 3.0L * B * B - 2.0L * B, -(A * B - B * B - B * B * B), B);
        Gas g;
        g.roots = static_cast<int>(Z.size());
        const long double z = Z.front(), s2 = std::numbers::sqrt2_v<long double>;
        const long double L = std::log((z + (1.0L + s2) * B) / (z + (1.0L - s2) * B));
        for (std::size_t i = 0; i < K; ++i) {
            const long double bi = 2.0L * sb[i] - bm;
            g.lnPhi.push_back(bi / bm * (z - 1.0L) - std::log(z - B) - A / (2.0L * s2 * B) * (2.0L * sa[i] / am - bi / bm) * L);
        }
        return g;
    }

    // Real roots above `above` of Z^3 + c2 Z^2 + c1 Z + c0, largest first (trigonometric form where
    // there are three, Cardano's where there is one), each polished by Newton steps.
    static std::vector<long double> roots(long double c2, long double c1, long double c0, long double above) {
        const long double q = (3.0L * c1 - c2 * c2) / 9.0L;
        const long double r = (9.0L * c2 * c1 - 27.0L * c0 - 2.0L * c2 * c2 * c2) / 54.0L;
        const long double disc = q * q * q + r * r;
        std::vector<long double> z;
        if (disc < 0.0L) {
            const long double theta = std::acos(r / std::sqrt(-q * q * q));
            for (int k = 0; k < 3; ++k)
                z.push_back(2.0L * std::sqrt(-q) * std::cos((theta + 2.0L * std::numbers::pi_v<long double> * k) / 3.0L) -
                            c2 / 3.0L);
        } else {
            const long double s = std::sqrt(disc);
            z.push_back(std::cbrt(r + s) + std::cbrt(r - s) - c2 / 3.0L);
        }
        for (long double& v : z)
            for (int k = 0; k < 3; ++k) {
                const long double f = ((v + c2) * v + c1) * v + c0, d = (3.0L * v + 2.0L * c2) * v + c1;
                if (d != 0.0L) v -= f / d;
            }
        std::erase_if(z, [&](long double v) { return !(v > above); });
        std::sort(z.begin(), z.end(), std::greater<>());
        return z;
    }
};

// Molar mass and critical data of a gas (kg/kmol, K, kPa, kg/m3).
struct GasData {
    double M, Tc, pc, rhoc, omega;
};

// Pair parameters k_ij and l_ij, constant in T; given, the run takes them from its pair table.
struct PairParameters {
    double k = 0.0, l = 0.0;
};

// A run of the gases A (g/RT 0, nA kmol) and B (g/RT gB, 1 - nA kmol) that one reaction turns
// into each other, in a Peng-Robinson gas at T and P, and its solution as the main program's.
inline GLGEWBER_STATE gasPairRun(const GasData& A, const GasData& B, double T, double P, double gB, double nA,
                                 int method, PairParameters pair = {}) {
    GLGEWBER_STATE s = makeRun(1, {{0.0, nA, 1, A.M}, {gB, 1.0 - nA, 1, B.M}}, {{-1, 1}}, T, P, method);
    s.inp.IGAS = 5;
    s.inp.Mi_Regel = {pair.k != 0.0 ? 3 : 2, pair.l != 0.0 ? 5 : 1, 0, 0};
    s.ww.AL(7, 1, 2) = pair.k;
    s.ww.AL(10, 1, 2) = pair.l;
    setCriticalData(s, 1, A);
    setCriticalData(s, 2, B);
    return s;
}
inline int solveGasPair(GLGEWBER_STATE& s) {
    ThermoModels m({s.inp.IGAS, s.inp.Mi_Regel, 0});
    if (m.setGasTemperature(2, s.bank.KOEF, s.ww, s.inp.T) != 0) return -1;
    return solveLikeMain(s, m);
}

// Two gases A and B (g/RT gA, gB) that one reaction turns into each other: g(x_A) per kmol, less
// ln(p/p0), is x (gA + ln(x phi_A)) + (1 - x)(gB + ln((1 - x) phi_B)). Its lowest minimum, from
// the roots of dg/dx = gA - gB + ln(x phi_A) - ln((1 - x) phi_B) on the grid of stationaryPoints
// where the largest root keeps its branch (dg is continuous there), and the lowest g of a scan of
// 20,000 even steps, which lies below every minimum where the largest root changes branch at
// the lowest G.
struct GasPairMinimum {
    double x = -1.0; // x_A of the lowest minimum, -1 without one
    double g = HUGE_VAL, lowestScanned = HUGE_VAL;
};
inline GasPairMinimum lowestGasPairMinimum(const PengRobinsonFormula& f, double gA, double gB) {
    auto at = [&](double x) { return f.at({static_cast<long double>(x), 1.0L - x}); };
    auto g = [&](double x) {
        const PengRobinsonFormula::Gas v = at(x);
        return double(x * (gA + std::log(x) + v.lnPhi[0]) + (1.0 - x) * (gB + std::log(1.0 - x) + v.lnPhi[1]));
    };
    auto dg = [&](double x) {
        const PengRobinsonFormula::Gas v = at(x);
        return double(gA - gB + std::log(x) + v.lnPhi[0] - std::log(1.0 - x) - v.lnPhi[1]);
    };
    GasPairMinimum m;
    for (double x : stationaryPoints(dg)) {
        const double h = 1e-7;
        // A sign change of dg where the root changes branch is no stationary point.
        if (!(std::fabs(dg(x)) < 1e-8) || !(dg(x + h) > dg(x - h))) continue;
        if (g(x) < m.g) {
            m.g = g(x);
            m.x = x;
        }
    }
    for (int k = 1; k < 20000; ++k) m.lowestScanned = std::min(m.lowestScanned, g(k / 20000.0));
    return m;
}

} // namespace vestral::eqsolv::testing
