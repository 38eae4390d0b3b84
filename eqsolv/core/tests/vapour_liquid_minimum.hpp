#pragma once

// Two isomers A and B (A = B) in an NRTL liquid beside a third component C (ideal with both
// unless the formula gives its pairs), over an ideal vapour, Raoult's law with the vapour
// pressures p0 and no liquid volumes: the lowest G of that two-phase model, found apart from the
// solver. With the liquid amounts (a, b, c) the
// vapour holds the rest, its isomers at their own law (as one species of g = -ln(e^-gA + e^-gB)):
//   G/RT = sum_L n_i (gL_i + ln(x_i gamma_i)) + m (gAB + ln(m / N_V)) + v ln(v / N_V),
//   gL_i = gV_i + ln(p0_i / P),  m = nAB - a - b,  v = nC - c,  N_V = m + v,
// less terms fixed by the feed. Candidates: the minima Newton's method reaches on the gradient
// (mu_L - mu_V per amount) from the lowest points of a grid over the liquid amounts, the liquid
// alone (its lowest minimum by scan and bisection) and the vapour alone.

#include "liquid_minima.hpp"

#include <common/constants.hpp>

#include <array>
#include <cmath>
#include <vector>

namespace vestral::eqsolv::testing {

// Newton's method on the gradient of model m's G over the liquid amounts n (its Jacobian by
// central differences), each step halved until it stays inside and G falls; false where it ends
// elsewhere than at a minimum.
template <class Model>
bool newtonOnGradient(const Model& m, std::array<long double, 3>& n) {
    using Amounts = std::array<long double, 3>;
    for (int it = 0; it < 60; ++it) {
        const Amounts g = m.gradient(n);
        if (std::fabs(g[0]) + std::fabs(g[1]) + std::fabs(g[2]) < 1e-14L) return true;
        long double J[3][3];
        for (std::size_t k = 0; k < 3; ++k) {
            const long double h = 1e-7L * n[k];
            Amounts up = n, down = n;
            up[k] += h;
            down[k] -= h;
            const Amounts gu = m.gradient(up), gd = m.gradient(down);
            for (std::size_t i = 0; i < 3; ++i) J[i][k] = (gu[i] - gd[i]) / (2.0L * h);
        }
        // Gaussian elimination with partial pivoting.
        long double A[3][4];
        for (std::size_t i = 0; i < 3; ++i) {
            for (std::size_t k = 0; k < 3; ++k) A[i][k] = J[i][k];
            A[i][3] = -g[i];
        }
        for (std::size_t c = 0; c < 3; ++c) {
            std::size_t piv = c;
            for (std::size_t i = c + 1; i < 3; ++i)
                if (std::fabs(A[i][c]) > std::fabs(A[piv][c])) piv = i;
            for (std::size_t k = 0; k < 4; ++k) std::swap(A[c][k], A[piv][k]);
            if (A[c][c] == 0.0L) return false;
            for (std::size_t i = c + 1; i < 3; ++i) {
                const long double q = A[i][c] / A[c][c];
                for (std::size_t k = c; k < 4; ++k) A[i][k] -= q * A[c][k];
            }
        }
        Amounts d{};
        for (std::size_t c = 3; c-- > 0;) {
            long double v = A[c][3];
            for (std::size_t k = c + 1; k < 3; ++k) v -= A[c][k] * d[k];
            d[c] = v / A[c][c];
        }
        const long double G0 = m.G(n);
        long double t = 1.0L;
        Amounts next{};
        for (int h = 0; h < 60; ++h, t *= 0.5L) {
            for (std::size_t i = 0; i < 3; ++i) next[i] = n[i] + t * d[i];
            if (m.inside(next) && m.G(next) <= G0 + 1e-15L * (1.0L + std::fabs(G0))) break;
        }
        if (!m.inside(next)) return false;
        n = next;
    }
    return false;
}

// The lowest minimum Newton's method reaches from each point of a grid over the liquid's amounts
// (at(iu, it, iw) on a U x T x W grid) that lies below its six neighbours; best as it was where
// none lies lower.
template <class Model, class At, class Lowest>
void lowestFromGrid(const Model& m, int U, int T, int W, const At& at, Lowest& best) {
    using Amounts = std::array<long double, 3>;
    std::vector<long double> grid(static_cast<std::size_t>((U + 1) * (T + 1) * (W + 1)), HUGE_VALL);
    auto index = [&](int iu, int it, int iw) { return static_cast<std::size_t>((iu * (T + 1) + it) * (W + 1) + iw); };
    for (int iu = 1; iu < U; ++iu)
        for (int it = 1; it < T; ++it)
            for (int iw = 1; iw < W; ++iw) grid[index(iu, it, iw)] = m.G(at(iu, it, iw));
    for (int iu = 1; iu < U; ++iu)
        for (int it = 1; it < T; ++it)
            for (int iw = 1; iw < W; ++iw) {
                const long double g = grid[index(iu, it, iw)];
                if (!(g <= grid[index(iu - 1, it, iw)] && g <= grid[index(iu + 1, it, iw)] &&
                      g <= grid[index(iu, it - 1, iw)] && g <= grid[index(iu, it + 1, iw)] &&
                      g <= grid[index(iu, it, iw - 1)] && g <= grid[index(iu, it, iw + 1)]))
                    continue;
                Amounts n = at(iu, it, iw);
                if (newtonOnGradient(m, n) && m.G(n) < best.G) {
                    best.G = m.G(n);
                    best.liquid = n;
                }
            }
}

struct IsomersBesideAVolatile {
    NrtlFormula f;              // three components: the pair A-B, C's pairs where given
    double gB = 0.0;            // g/RT of B in the vapour (A and C at 0)
    double pA = 0.0, pB = 0.0, pC = 0.0, P = 0.0; // kPa
    double nAB = 0.0, nC = 0.0; // kmol of the isomers and of C

    using Amounts = std::array<long double, 3>; // liquid a, b, c

    long double gAB() const { return -std::log(1.0L + std::exp(-static_cast<long double>(gB))); }
    Amounts gLiquid() const {
        return {std::log(pA / P), gB + std::log(pB / P), std::log(pC / P)};
    }

    long double G(const Amounts& n) const {
        const long double m = nAB - n[0] - n[1], v = nC - n[2], NV = m + v;
        long double g = 0.0L;
        if (m > 0.0L) g += m * (gAB() + std::log(m / NV));
        if (v > 0.0L) g += v * std::log(v / NV);
        if (n[0] + n[1] + n[2] > 0.0L) {
            const std::vector<long double> mu = f.mu({n[0], n[1], n[2]});
            const Amounts gl = gLiquid();
            for (std::size_t i = 0; i < 3; ++i) g += n[i] * (gl[i] + mu[i]);
        }
        return g;
    }

    Amounts gradient(const Amounts& n) const {
        const long double m = nAB - n[0] - n[1], v = nC - n[2], NV = m + v;
        const std::vector<long double> mu = f.mu({n[0], n[1], n[2]});
        const Amounts gl = gLiquid();
        const long double muAB = gAB() + std::log(m / NV), muC = std::log(v / NV);
        return {gl[0] + mu[0] - muAB, gl[1] + mu[1] - muAB, gl[2] + mu[2] - muC};
    }

    bool inside(const Amounts& n) const {
        return n[0] > 0.0L && n[1] > 0.0L && n[2] > 0.0L && n[0] + n[1] < nAB && n[2] < nC;
    }

    bool newton(Amounts& n) const { return newtonOnGradient(*this, n); }

    struct Lowest {
        Amounts liquid{}; // the liquid amounts there
        long double G = HUGE_VALL;
    };

    Lowest lowest() const {
        Lowest best;
        // The vapour alone.
        best.G = G({0.0L, 0.0L, 0.0L});
        // The liquid alone: A's share t of the isomers at the lowest stationary point of g(t).
        auto gLiquidAlone = [&](double t) { return double(G({nAB * t, nAB * (1.0L - t), static_cast<long double>(nC)})); };
        auto dgLiquidAlone = [&](double t) {
            const std::vector<long double> mu = f.mu({t * nAB, (1.0L - t) * nAB, static_cast<long double>(nC)});
            const Amounts gl = gLiquid();
            return double(gl[0] + mu[0] - gl[1] - mu[1]);
        };
        for (double t : stationaryPoints(dgLiquidAlone))
            if (gLiquidAlone(t) < best.G) {
                best.G = gLiquidAlone(t);
                best.liquid = {nAB * t, nAB * (1.0L - t), static_cast<long double>(nC)};
            }
        // Both phases: Newton's method from each point of a grid over the liquid's shares that lies
        // below its six neighbours.
        const int U = 40, T = 80, W = 40;
        auto at = [&](int iu, int it, int iw) {
            const long double u = static_cast<long double>(iu) / U, t = static_cast<long double>(it) / T,
                              w = static_cast<long double>(iw) / W;
            return Amounts{nAB * u * t, nAB * u * (1.0L - t), nC * w};
        };
        lowestFromGrid(*this, U, T, W, at, best);
        return best;
    }

    // A fourth fluid component D, formed from C (C = D) and ideal with the others, fed none: g/RT
    // of D in the vapour and its vapour pressure (kPa).
    struct FromC {
        double gD = 0.0, pD = 0.0;
    };

    // The vapour-liquid run at 330 K, fed A the share shareA of the isomers, by the method given:
    // the liquid's standard values from the vapour's by ln(p0 / P), the NRTL pair A-B as the
    // run file gives it (dimensionless); with D where d is given. Solved by solveNrtl.
    GLGEWBER_STATE run(double shareA, int method, const FromC* d = nullptr) const {
        std::vector<Species> species{{0.0, nAB * shareA}, {gB, nAB * (1.0 - shareA)}, {0.0, nC}};
        std::vector<std::vector<double>> nu{{-1, 1, 0}};
        std::vector<double> p0{pA, pB, pC};
        if (d != nullptr) {
            species.push_back({d->gD, 0.0});
            nu = {{-1, 1, 0, 0}, {0, 0, -1, 1}};
            p0.push_back(d->pD);
        }
        GLGEWBER_STATE s = makeRun(3, species, nu, 330.0, P, method);
        for (int i = 1; i <= s.inp.KOMP_ZAHL; ++i) {
            s.inp.PO_LV(i) = p0[static_cast<std::size_t>(i - 1)];
            s.inp.VO_L(i) = 0.0;
            s.inp.G0_L(i) = s.inp.G0_iG(i) + std::log(s.inp.PO_LV(i) / P);
        }
        const GLGEWBER_STATE liquid = nrtlRun({{0.0, 1.0}, {0.0, 1.0}, {0.0, 1.0}}, {{-1, 1, 0}}, 330.0, f, method);
        s.inp.IGL = liquid.inp.IGL;
        s.ww = liquid.ww;
        return s;
    }

    // The bubble pressure of the amounts n as one liquid, kPa: sum of z_i gamma_i p0_i.
    long double bubblePressure(const Amounts& n) const {
        const long double total = n[0] + n[1] + n[2];
        const std::vector<long double> z{n[0] / total, n[1] / total, n[2] / total};
        const std::vector<long double> lnGamma = f.lnGamma(z);
        const double p0[3] = {pA, pB, pC};
        long double p = 0.0L;
        for (std::size_t i = 0; i < 3; ++i) p += z[i] * std::exp(lnGamma[i]) * p0[i];
        return p;
    }

    // The amounts of A, B and C in all at the liquid amounts n: the vapour's isomers at their law.
    Amounts totals(const Amounts& n) const {
        const long double m = nAB - n[0] - n[1];
        const long double shareA = 1.0L / (1.0L + std::exp(-static_cast<long double>(gB)));
        return {n[0] + m * shareA, n[1] + m * (1.0L - shareA), static_cast<long double>(nC)};
    }
};

// The isomers beside C of a run whose phase test chose the liquid alone 0.0407 RT kmol above its
// lowest state, which has both phases (pair parameters in kJ/kmol at 327.3794 K).
inline IsomersBesideAVolatile liquidOnlyAboveATwoPhaseState() {
    const double RT = kGasConstant * 327.3794;
    const NrtlFormula f = NrtlFormula::ternary({7294.316, 7179.341, 5780.321, 5233.327, 10751.80, 10340.44},
                                               {0.447877, 0.396841, 0.405607}, RT);
    return IsomersBesideAVolatile{f, -1756.3009063773 / RT, 140.5889, 22.84395, 67.65720, 96.35129,
                                  0.4551946 + 0.7640880, 0.5215402};
}
// A's share of the isomers fed in that run.
inline constexpr double kLiquidOnlyRunShareA = 0.4551946 / (0.4551946 + 0.7640880);

// Three components of fixed amounts n over an NRTL liquid and an ideal vapour, without reaction,
// Raoult's law with the vapour pressures p0 and no liquid volumes: the lowest G of the vapour +
// one-liquid model. With the liquid amounts l the vapour holds v = n - l:
//   G/RT = sum_L l_i (ln(p0_i / P) + ln(x_i gamma_i)) + sum_V v_i ln(v_i / N_V)
// less terms fixed by the feed. Candidates: the vapour alone, the liquid alone and the minima
// Newton's method reaches from the lowest points of a grid over the liquid amounts.
struct FlashOverNrtl {
    NrtlFormula f;
    std::array<double, 3> p0{}, n{}; // kPa, kmol
    double P = 0.0;                  // kPa

    using Amounts = std::array<long double, 3>; // liquid amounts

    long double G(const Amounts& l) const {
        long double g = 0.0L, NV = 0.0L;
        for (std::size_t i = 0; i < 3; ++i) NV += n[i] - l[i];
        for (std::size_t i = 0; i < 3; ++i) {
            const long double v = n[i] - l[i];
            if (v > 0.0L) g += v * std::log(v / NV);
        }
        if (l[0] + l[1] + l[2] > 0.0L) {
            const std::vector<long double> mu = f.mu({l[0], l[1], l[2]});
            for (std::size_t i = 0; i < 3; ++i)
                if (l[i] > 0.0L) g += l[i] * (std::log(p0[i] / P) + mu[i]);
        }
        return g;
    }

    Amounts gradient(const Amounts& l) const {
        long double NV = 0.0L;
        for (std::size_t i = 0; i < 3; ++i) NV += n[i] - l[i];
        const std::vector<long double> mu = f.mu({l[0], l[1], l[2]});
        Amounts g{};
        for (std::size_t i = 0; i < 3; ++i) g[i] = std::log(p0[i] / P) + mu[i] - std::log((n[i] - l[i]) / NV);
        return g;
    }

    bool inside(const Amounts& l) const {
        for (std::size_t i = 0; i < 3; ++i)
            if (!(l[i] > 0.0L && l[i] < n[i])) return false;
        return true;
    }

    struct Lowest {
        Amounts liquid{};
        long double G = HUGE_VALL;
    };

    // Two more fluid components D and E beside the three, ideal with every one, and the reaction
    // E = D: g/RT of D in the vapour (E at 0), their vapour pressures (kPa) and E's feed (D fed
    // none).
    struct PairOfTraces {
        double gD = 0.0, pD = 0.0, pE = 0.0, nE = 0.0;
    };

    // The vapour-liquid run of the three with the pair t at T by the method given: the liquid's
    // standard values from the vapour's by ln(p0 / P), the NRTL pairs of the three as the run
    // file gives them (dimensionless). Solved by solveNrtl.
    GLGEWBER_STATE run(double T, int method, const PairOfTraces& t) const {
        const std::vector<Species> species{{0.0, n[0]}, {0.0, n[1]}, {0.0, n[2]}, {t.gD, 0.0}, {0.0, t.nE}};
        const std::vector<std::vector<double>> nu{{0, 0, 0, 1, -1}};
        const double po[5] = {p0[0], p0[1], p0[2], t.pD, t.pE};
        GLGEWBER_STATE s = makeRun(3, species, nu, T, P, method);
        for (int i = 1; i <= s.inp.KOMP_ZAHL; ++i) {
            s.inp.PO_LV(i) = po[i - 1];
            s.inp.VO_L(i) = 0.0;
            s.inp.G0_L(i) = s.inp.G0_iG(i) + std::log(s.inp.PO_LV(i) / P);
        }
        NrtlFormula five = NrtlFormula::pairs(5, 0, 0.0L, 0.0L);
        for (std::size_t i = 0; i < 3; ++i)
            for (std::size_t j = 0; j < 3; ++j) {
                five.tau[i][j] = f.tau[i][j];
                five.alpha[i][j] = f.alpha[i][j];
            }
        const GLGEWBER_STATE liquid = nrtlRun(std::vector<Species>(5, Species{0.0, 1.0}), nu, T, five, method);
        s.inp.IGL = liquid.inp.IGL;
        s.ww = liquid.ww;
        return s;
    }

    Lowest lowest() const {
        Lowest best;
        best.G = G({0.0L, 0.0L, 0.0L});
        const Amounts all{n[0], n[1], n[2]};
        if (G(all) < best.G) best = {all, G(all)};
        const int K = 40;
        auto at = [&](int a, int b, int c) {
            return Amounts{n[0] * a / K, n[1] * b / K, n[2] * c / K};
        };
        lowestFromGrid(*this, K, K, K, at, best);
        // Again with steps that grow as the square of the index: a liquid of a few thousandths of
        // the amounts lies between the first points of the even grid.
        auto fine = [&](int a, int b, int c) {
            return Amounts{n[0] * a * a / (K * K), n[1] * b * b / (K * K), n[2] * c * c / (K * K)};
        };
        lowestFromGrid(*this, K, K, K, fine, best);
        return best;
    }
};

} // namespace vestral::eqsolv::testing
