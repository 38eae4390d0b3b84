#pragma once

// The Peng-Robinson equation of state of a gas mixture written out in long double, apart from the
// property library (D.-Y. Peng, D. B. Robinson, Ind. Eng. Chem. Fundam. 15 (1976) 59-64):
//   a_i = 0.4572355289 (R Tc)^2 / pc alpha_i,  b_i = 0.0777960739 R Tc / pc,
//   alpha_i = (1 + m_i (1 - sqrt(T / Tc)))^2,  m_i = 0.37464 + 1.54226 w - 0.26992 w^2,
// and the Soave-Redlich-Kwong equation likewise (G. Soave, Chem. Eng. Sci. 27 (1972) 1197-1203):
//   a_i = 0.4274802336 (R Tc)^2 / pc alpha_i,  b_i = 0.0866403500 R Tc / pc,
//   m_i = 0.480 + 1.574 w - 0.176 w^2,
// van der Waals mixing with the pair parameters k and l of every unlike pair
// (a = sum y_i y_j a_ij, a_ij = sqrt(a_i a_j)(1 - k); b = sum y_i y_j b_ij, b_ij = (b_i + b_j)/2 (1 - l),
// or sqrt(b_i b_j)(1 - l) with the geometric co-volume), both of the form
//   p = RT / (v - b) - a / ((v + d1 b)(v + d2 b)),  PR d1,2 = 1 -+ sqrt2,  SRK d1 = 0, d2 = 1,
// whose Z (u = d1 + d2, w = d1 d2, A = a p / (R T)^2, B = b p / (R T)) are the roots of
//   Z^3 + ((u - 1) B - 1) Z^2 + (A + (w - u) B^2 - u B) Z - (A B + w B^2 + w B^3) = 0
// (PR: Z^3 - (1 - B) Z^2 + (A - 3 B^2 - 2 B) Z - (A B - B^2 - B^3) = 0), the gas at the largest
// root, and with b'_i = 2 sum_j y_j b_ij - b
//   ln phi_i = b'_i / b (Z - 1) - ln(Z - B)
//              - A / ((d2 - d1) B) (2 sum_j y_j a_ij / a - b'_i / b) ln((Z + d2 B) / (Z + d1 B)).

#include "liquid_minima.hpp"

#include <common/constants.hpp>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <utility>
#include <vector>

namespace vestral::eqsolv::testing {

struct CubicGasFormula {
    struct Component {
        long double Tc, pc, omega; // K, kPa
    };
    enum class Equation { PengRobinson, SoaveRedlichKwong };
    std::vector<Component> c;
    long double T = 0.0L, p = 0.0L; // K, kPa
    long double k = 0.0L, l = 0.0L; // pair parameters of every unlike pair
    Equation equation = Equation::PengRobinson;
    bool geometricCoVolume = false;

    // The gas at y: ln phi_i, the number of roots above B (1 or 3) and the largest, Z.
    struct Gas {
        std::vector<long double> lnPhi;
        int roots = 0;
        long double Z = 0.0L;
    };

    Gas at(const std::vector<long double>& y) const {
        const std::size_t K = c.size();
        const long double RT = static_cast<long double>(kGasConstant) * T;
        const bool pr = equation == Equation::PengRobinson;
        const long double s2 = std::numbers::sqrt2_v<long double>;
        const long double d1 = pr ? 1.0L - s2 : 0.0L, d2 = pr ? 1.0L + s2 : 1.0L, u = d1 + d2, w = d1 * d2;
        std::vector<long double> a(K), b(K);
        for (std::size_t i = 0; i < K; ++i) {
            const long double o = c[i].omega;
            const long double m = pr ? 0.37464L + 1.54226L * o - 0.26992L * o * o : 0.480L + 1.574L * o - 0.176L * o * o;
            const long double f = 1.0L + m * (1.0L - std::sqrt(T / c[i].Tc));
            const long double RTc = static_cast<long double>(kGasConstant) * c[i].Tc;
            a[i] = (pr ? 0.4572355289L : 0.4274802336L) * RTc * RTc / c[i].pc * f * f;
            b[i] = (pr ? 0.0777960739L : 0.0866403500L) * RTc / c[i].pc;
        }
        long double am = 0.0L, bm = 0.0L;
        std::vector<long double> sa(K, 0.0L), sb(K, 0.0L); // sum_j y_j a_ij, sum_j y_j b_ij
        for (std::size_t i = 0; i < K; ++i) {
            for (std::size_t j = 0; j < K; ++j) {
                const long double bij = geometricCoVolume ? std::sqrt(b[i] * b[j]) : 0.5L * (b[i] + b[j]);
                sa[i] += y[j] * std::sqrt(a[i] * a[j]) * (i == j ? 1.0L : 1.0L - k);
                sb[i] += y[j] * bij * (i == j ? 1.0L : 1.0L - l);
            }
            am += y[i] * sa[i];
            bm += y[i] * sb[i];
        }
        const long double A = am * p / (RT * RT), B = bm * p / RT;
        const std::vector<long double> Z =
            roots((u - 1.0L) * B - 1.0L, A + (w - u) * B * B - u * B, -(A * B + w * B * B + w * B * B * B), B);
        Gas g;
        g.roots = static_cast<int>(Z.size());
        g.Z = Z.front();
        const long double z = Z.front();
        const long double L = std::log((z + d2 * B) / (z + d1 * B));
        for (std::size_t i = 0; i < K; ++i) {
            const long double bi = 2.0L * sb[i] - bm;
            g.lnPhi.push_back(bi / bm * (z - 1.0L) - std::log(z - B) - A / ((d2 - d1) * B) * (2.0L * sa[i] / am - bi / bm) * L);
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

// The Peng-Robinson gas, which most users take.
using PengRobinsonFormula = CubicGasFormula;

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
inline GasPairMinimum lowestGasPairMinimum(const CubicGasFormula& f, double gA, double gB) {
    auto at = [&](double x) { return f.at({static_cast<long double>(x), 1.0L - x}); };
    auto g = [&](double x) {
        const CubicGasFormula::Gas v = at(x);
        return double(x * (gA + std::log(x) + v.lnPhi[0]) + (1.0 - x) * (gB + std::log(1.0 - x) + v.lnPhi[1]));
    };
    auto dg = [&](double x) {
        const CubicGasFormula::Gas v = at(x);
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

// A gas along one reaction by the formula f: species i at g/RT g[i] (at T and p), amounts
// n0[i] + nu[i] xi. G/RT = sum_i n_i (g_i + ln y_i + ln phi_i), and where the largest root keeps
// its branch its derivative along the reaction, sum_i nu_i (g_i + ln y_i + ln phi_i).
struct ReactionLine {
    CubicGasFormula f;
    std::vector<long double> g, n0, nu;

    std::vector<long double> amounts(long double xi) const {
        std::vector<long double> n;
        for (std::size_t i = 0; i < n0.size(); ++i) n.push_back(n0[i] + nu[i] * xi);
        return n;
    }
    // sum_i w_i (g_i + ln y_i + ln phi_i) at xi, with w the amounts (G) or nu (dG).
    long double sum(long double xi, bool derivative) const {
        const std::vector<long double> n = amounts(xi);
        long double total = 0.0L;
        for (long double v : n) total += v;
        std::vector<long double> y;
        for (long double v : n) y.push_back(v / total);
        const CubicGasFormula::Gas gas = f.at(y);
        long double G = 0.0L;
        for (std::size_t i = 0; i < n.size(); ++i)
            if (n[i] > 0.0L) G += (derivative ? nu[i] : n[i]) * (g[i] + std::log(y[i]) + gas.lnPhi[i]);
        return G;
    }
    long double G(long double xi) const { return sum(xi, false); }
    long double dG(long double xi) const { return sum(xi, true); }
    // The extents where the first amount runs out either way.
    std::pair<long double, long double> range() const {
        long double lo = -HUGE_VALL, hi = HUGE_VALL;
        for (std::size_t i = 0; i < n0.size(); ++i) {
            if (nu[i] > 0.0L) lo = std::max(lo, -n0[i] / nu[i]);
            if (nu[i] < 0.0L) hi = std::min(hi, n0[i] / -nu[i]);
        }
        return {lo, hi};
    }
};

// The minima of G along a reaction line: the sign changes of dG on a grid of 20,000 even steps
// and of points 2^-k of the range from its ends (k to 40), each bisected in long double and kept
// where dG vanishes there and rises (a sign change where the root changes branch is no
// stationary point); the lowest of them, and the lowest G of the grid, which lies below every
// minimum where the lowest G lies where the largest root changes branch.
struct LineMinima {
    std::vector<long double> minima;
    long double xi = 0.0L, G = HUGE_VALL;                   // the lowest minimum
    long double xiScanned = 0.0L, lowestScanned = HUGE_VALL; // the lowest point of the grid
};
inline LineMinima minimaAlong(const ReactionLine& line) {
    const auto [lo, hi] = line.range();
    const long double w = hi - lo;
    std::vector<long double> grid;
    for (int k = 40; k >= 2; --k) {
        grid.push_back(lo + std::ldexp(w, -k));
        grid.push_back(hi - std::ldexp(w, -k));
    }
    for (int k = 1; k < 20000; ++k) grid.push_back(lo + w * k / 20000.0L);
    std::sort(grid.begin(), grid.end());
    LineMinima m;
    std::vector<long double> d;
    for (long double x : grid) {
        d.push_back(line.dG(x));
        const long double G = line.G(x);
        if (G < m.lowestScanned) {
            m.lowestScanned = G;
            m.xiScanned = x;
        }
    }
    for (std::size_t k = 0; k + 1 < grid.size(); ++k) {
        if ((d[k] < 0.0L) == (d[k + 1] < 0.0L)) continue;
        long double a = grid[k], b = grid[k + 1];
        const bool rising = d[k] < 0.0L;
        for (int it = 0; it < 100 && b - a > 0.0L; ++it) {
            const long double c = 0.5L * (a + b);
            if ((line.dG(c) < 0.0L) == rising) a = c;
            else b = c;
        }
        const long double x = 0.5L * (a + b);
        if (!rising || !(std::fabs(line.dG(x)) < 1e-9L)) continue;
        m.minima.push_back(x);
        if (line.G(x) < m.G) {
            m.G = line.G(x);
            m.xi = x;
        }
    }
    return m;
}

} // namespace vestral::eqsolv::testing
