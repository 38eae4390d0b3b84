// Seeded random grids per family of runs (ideal gas by both methods, pure solids beside the gas,
// Peng-Robinson gas, Wilson liquid, reacting vapour-liquid runs with and without reaction data of
// their own). Every result the solver reports as an equilibrium is checked here from its amounts
// alone: the amounts differ from the start by a combination of the reactions (least squares),
// every reaction meets ln K = -sum_i nu_i g_i = sum_i nu_i ln a_i to 1e-6 with activities formed
// here (mole fraction times p/p0 and the fugacity coefficient, 1 for a pure solid, mole fraction
// times the Wilson coefficient written out below), and a vapour-liquid result holds the phases
// that Raoult's law gives for its amounts. A pure solid at the floor (at most 1e-10 kmol) is a
// used-up phase, a fluid species there is held at the floor, and so is a gas that the solids take
// up whole (less than 1e-10 kmol left), reported used up by one of its species: the reactions that
// keep them as they are (in the gas, its composition) meet the law, and forming more of any of
// them would raise G. The runs per family come from VESTRAL_GRID_CASES (default 300).

#include "fixtures.hpp"

#include "eqsolv/core/thermo_models.hpp"

#include <thermo/kij.hpp>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <iostream>
#include <random>
#include <sstream>
#include <vector>

namespace vestral::eqsolv {
namespace {

enum class Family { Ideal, Solids, RealGas, ActivityLiquid, ReactingVle };

struct GridRun {
    std::vector<testing::Species> sp;      // g: at p0 (gas) or of the liquid (activity liquid)
    std::vector<std::vector<double>> nu;   // nu[j][i]
    double T = 0.0, P = 0.0;
    int method = 1;
    std::vector<double> po, vol, a;        // vapour pressures; Wilson volumes and pair values a[i*N+j]
    std::vector<double> tc, pc, omega;
    bool givenData = false;                // vapour-liquid run with the reaction data in DRG0 alone
    int igas = 5;                          // real-gas family: 5 Peng-Robinson, 4 SRK
};

class Maker {
public:
    // gSpan: the width of the standard values g/RT, centred on 0 (the reactions' constants follow).
    explicit Maker(std::uint64_t seed, double gSpan = 30.0) : rng_(seed), gSpan_(gSpan) {}

    GridRun make(Family f) {
        GridRun c;
        const int base = pick(1, 3), comps = pick(1, 3);
        const int N = base + comps;
        c.sp.resize(static_cast<std::size_t>(N));
        for (int k = 0; k < comps; ++k) {
            std::vector<double> row(static_cast<std::size_t>(N), 0.0);
            row[static_cast<std::size_t>(base + k)] = 1.0;
            double used = 0.0;
            while (used == 0.0)
                for (int b = 0; b < base; ++b) used += (row[static_cast<std::size_t>(b)] = -pick(0, 2)) != 0.0;
            c.nu.push_back(row);
        }
        const double total = std::pow(10.0, -2.0 + 4.0 * unit());
        bool regular = false;
        for (auto& s : c.sp) {
            s.g = gSpan_ * (unit() - 0.5);
            const double r = unit();
            s.n0 = r < 0.3 ? 1e-10 : r < 0.45 ? total * std::pow(10.0, -8.0 + 4.0 * unit()) : total * (0.01 + unit());
            regular = regular || r >= 0.45;
        }
        if (!regular) c.sp[0].n0 = total;
        c.T = 300.0 + 1200.0 * unit();
        c.P = std::pow(10.0, 1.0 + 3.0 * unit());
        c.method = unit() < 0.5 ? 1 : 2;
        switch (f) {
        case Family::Ideal: break;
        case Family::Solids: {
            // One or two species a pure solid, at least one species fluid.
            const int solids = std::min(pick(1, 2), N - 1);
            for (int k = 0; k < solids; ++k) {
                auto& s = c.sp[static_cast<std::size_t>(pick(0, N - 1))];
                s.icp = 3;
            }
            bool fluid = false;
            for (const auto& s : c.sp) fluid = fluid || s.icp == 1;
            if (!fluid) c.sp.back().icp = 1;
            break;
        }
        case Family::RealGas:
            c.method = 1;
            c.T = 300.0 + 600.0 * unit();
            c.P = std::pow(10.0, 2.0 + 2.3 * unit());
            for (int i = 0; i < N; ++i) {
                c.tc.push_back(50.0 + 500.0 * unit());
                c.pc.push_back(1500.0 + 6000.0 * unit());
                c.omega.push_back(0.4 * unit());
            }
            break;
        case Family::ActivityLiquid:
            c.T = 280.0 + 120.0 * unit();
            c.P = 101.325;
            for (int i = 0; i < N; ++i) c.vol.push_back(20.0 + 130.0 * unit());
            c.a.assign(static_cast<std::size_t>(N * N), 0.0);
            for (int i = 0; i < N; ++i)
                for (int j = 0; j < N; ++j)
                    if (i != j) c.a[static_cast<std::size_t>(i * N + j)] = -500.0 + 2500.0 * unit();
            break;
        case Family::ReactingVle:
            c.method = 1;
            c.T = 300.0 + 100.0 * unit();
            for (int i = 0; i < N; ++i) c.po.push_back(std::pow(10.0, 0.5 + 2.5 * unit()));
            c.P = std::pow(10.0, 0.7 + 2.0 * unit());
            for (auto& s : c.sp) s.g = gSpan_ / 3.0 * (unit() - 0.5);
            c.givenData = unit() < 0.5;
            break;
        }
        return c;
    }

private:
    std::mt19937_64 rng_;
    double gSpan_;
    double unit() { return std::uniform_real_distribution<double>(0.0, 1.0)(rng_); }
    int pick(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng_); }
};

int sizeOf(const GridRun& c) { return static_cast<int>(c.sp.size()); }

GLGEWBER_STATE stateOf(const GridRun& c, Family f) {
    const int IVLE = f == Family::ActivityLiquid ? 2 : f == Family::ReactingVle ? 3 : 1;
    GLGEWBER_STATE s = testing::makeRun(IVLE, c.sp, c.nu, c.T, c.P, c.method);
    const int N = sizeOf(c);
    if (f == Family::RealGas) {
        s.inp.IGAS = c.igas;
        s.inp.Mi_Regel = {2, 1, 0, 0};
        for (int i = 1; i <= N; ++i) {
            const auto k = static_cast<std::size_t>(i - 1);
            s.bank.KOEF(thermo::KOEF::M, i) = 30.0;
            s.bank.KOEF(thermo::KOEF::TC, i) = c.tc[k];
            s.bank.KOEF(thermo::KOEF::PC, i) = c.pc[k];
            s.bank.KOEF(thermo::KOEF::RHOC, i) = 300.0;
            s.bank.KOEF(thermo::KOEF::OMEGA, i) = c.omega[k];
        }
    }
    if (f == Family::ActivityLiquid) {
        s.inp.IGL = 1;
        for (int i = 1; i <= N; ++i) s.ww.PAR_R[static_cast<std::size_t>(i - 1)] = c.vol[static_cast<std::size_t>(i - 1)];
        for (int i = 1; i <= N; ++i)
            for (int j = i + 1; j <= N; ++j) {
                thermo::pairValue(s.ww, 1, i, j) = c.a[static_cast<std::size_t>((i - 1) * N + j - 1)];
                thermo::pairValue(s.ww, 4, i, j) = c.a[static_cast<std::size_t>((j - 1) * N + i - 1)];
            }
    }
    if (f == Family::ReactingVle) {
        for (int i = 1; i <= N; ++i) {
            s.inp.PO_LV(i) = c.po[static_cast<std::size_t>(i - 1)];
            s.inp.VO_L(i) = 0.0;
            s.inp.G0_L(i) = s.inp.G0_iG(i) + std::log(s.inp.PO_LV(i) / c.P);
        }
        if (c.givenData) {
            // As a run without data bank: no standard values, the reaction terms of the gas given.
            s.inp.IDAT = 2;
            for (int j = 1; j <= s.inp.NRR; ++j) {
                double d = 0.0;
                for (int i = 1; i <= N; ++i) d += s.inp.RNY(i, j) * s.inp.G0_iG(i);
                s.der.DRG0_INP(j) = s.inp.DRG0(j) = d;
            }
            for (int i = 1; i <= N; ++i) s.inp.G0(i) = s.inp.G0_iG(i) = s.inp.G0_L(i) = 0.0;
        }
    }
    return s;
}

// ln gamma of the Wilson equation, Lambda_ij = (v_j/v_i) exp(-a_ij/RT) (Wilson 1964):
// ln gamma_i = 1 - ln sum_j x_j Lambda_ij - sum_k x_k Lambda_ki / sum_j x_j Lambda_kj.
std::vector<double> wilsonLnGamma(const GridRun& c, const std::vector<double>& x) {
    const int N = sizeOf(c);
    const double RT = kGasConstant * c.T; // J/mol
    auto L = [&](int i, int j) {
        const auto a = c.a[static_cast<std::size_t>(i * N + j)];
        return c.vol[static_cast<std::size_t>(j)] / c.vol[static_cast<std::size_t>(i)] * std::exp(-a / RT);
    };
    std::vector<double> S(static_cast<std::size_t>(N), 0.0), lng(static_cast<std::size_t>(N), 1.0);
    for (int k = 0; k < N; ++k)
        for (int j = 0; j < N; ++j) S[static_cast<std::size_t>(k)] += x[static_cast<std::size_t>(j)] * L(k, j);
    for (int i = 0; i < N; ++i) {
        double& v = lng[static_cast<std::size_t>(i)];
        v -= std::log(S[static_cast<std::size_t>(i)]);
        for (int k = 0; k < N; ++k) v -= x[static_cast<std::size_t>(k)] * L(k, i) / S[static_cast<std::size_t>(k)];
    }
    return lng;
}

struct Verdict {
    bool miss = false;
    std::string why;
};

// Largest distance of n - n0 from the span of the reactions, relative to the feed total.
double balanceError(const GridRun& c, const std::vector<double>& n) {
    const int N = sizeOf(c), R = static_cast<int>(c.nu.size());
    std::vector<std::vector<double>> A(static_cast<std::size_t>(R), std::vector<double>(static_cast<std::size_t>(R + 1)));
    double feed = 0.0;
    for (int i = 0; i < N; ++i) feed += c.sp[static_cast<std::size_t>(i)].n0;
    for (int j = 0; j < R; ++j) {
        for (int k = 0; k < R; ++k)
            for (int i = 0; i < N; ++i) A[j][k] += c.nu[j][i] * c.nu[k][i];
        for (int i = 0; i < N; ++i) A[j][R] += c.nu[j][i] * (n[static_cast<std::size_t>(i)] - c.sp[static_cast<std::size_t>(i)].n0);
    }
    for (int j = 0; j < R; ++j) {
        int p = j;
        for (int k = j + 1; k < R; ++k)
            if (std::fabs(A[k][j]) > std::fabs(A[p][j])) p = k;
        std::swap(A[j], A[p]);
        for (int k = 0; k < R; ++k)
            if (k != j) {
                const double f = A[k][j] / A[j][j];
                for (int m = j; m <= R; ++m) A[k][m] -= f * A[j][m];
            }
    }
    double worst = 0.0;
    for (int i = 0; i < N; ++i) {
        double v = c.sp[static_cast<std::size_t>(i)].n0;
        for (int j = 0; j < R; ++j) v += c.nu[j][i] * A[j][R] / A[j][j];
        worst = std::max(worst, std::fabs(v - n[static_cast<std::size_t>(i)]) / feed);
    }
    return worst;
}

// Reaction residuals sum_i nu_i (g_i + ln a_i) of one phase: lnA[i] the species' ln a + g.
std::vector<double> residuals(const GridRun& c, const std::vector<double>& lnA) {
    std::vector<double> f;
    for (const auto& row : c.nu) {
        double v = 0.0;
        for (int i = 0; i < sizeOf(c); ++i)
            if (row[static_cast<std::size_t>(i)] != 0.0) v += row[static_cast<std::size_t>(i)] * lnA[static_cast<std::size_t>(i)];
        f.push_back(v);
    }
    return f;
}

// An item held at the floor: its coefficient in each reaction, and its name.
struct Floored {
    std::vector<double> nu;
    std::string name;
};

// The items held at the floor that take part in a reaction: each used-up solid (at most 1e-10
// kmol); with the fluid phase used up whole, that phase as one item (its species' coefficients
// summed), whose composition the law gives. A fluid species meets its own law however small.
std::vector<Floored> flooredItems(const GridRun& c, const std::vector<double>& n, bool fluidUsedUp) {
    std::vector<Floored> items;
    Floored phase{std::vector<double>(c.nu.size(), 0.0), "the fluid phase"};
    for (std::size_t k = 0; k < static_cast<std::size_t>(sizeOf(c)); ++k) {
        Floored one{{}, "floored species " + std::to_string(k + 1)};
        bool reacts = false;
        for (const auto& row : c.nu) {
            one.nu.push_back(row[k]);
            reacts = reacts || row[k] != 0.0;
        }
        if (fluidUsedUp && c.sp[k].icp <= 2)
            for (std::size_t j = 0; j < c.nu.size(); ++j) phase.nu[j] += one.nu[j];
        else if (n[k] <= 1e-10 && reacts && c.sp[k].icp > 2)
            items.push_back(one);
    }
    if (fluidUsedUp) items.push_back(phase);
    return items;
}

// The law for every reaction, with the floored items A: the conditions f = sum_(k in A) lambda_k
// nu_k. (least squares), each lambda_k >= 0 (forming more of a floored item goes uphill), and
// what is left of every condition within 1e-6.
bool lawHolds(const std::vector<Floored>& absent, const std::vector<double>& f, std::string& why) {
    const std::size_t R = f.size(), a = absent.size();
    // Normal equations, Gaussian elimination with partial pivoting; a dependent row keeps 0.
    std::vector<std::vector<double>> A(a, std::vector<double>(a + 1, 0.0));
    for (std::size_t u = 0; u < a; ++u) {
        for (std::size_t v = 0; v < a; ++v)
            for (std::size_t j = 0; j < R; ++j) A[u][v] += absent[u].nu[j] * absent[v].nu[j];
        for (std::size_t j = 0; j < R; ++j) A[u][a] += absent[u].nu[j] * f[j];
    }
    std::vector<double> lambda(a, 0.0);
    std::vector<std::size_t> pivotOf(a, a);
    for (std::size_t col = 0, row = 0; col < a && row < a; ++col) {
        std::size_t best = row;
        for (std::size_t u = row + 1; u < a; ++u)
            if (std::fabs(A[u][col]) > std::fabs(A[best][col])) best = u;
        if (!(std::fabs(A[best][col]) > 1e-12)) continue;
        std::swap(A[row], A[best]);
        for (std::size_t u = 0; u < a; ++u) {
            if (u == row) continue;
            const double m = A[u][col] / A[row][col];
            for (std::size_t v = col; v <= a; ++v) A[u][v] -= m * A[row][v];
        }
        pivotOf[row++] = col;
    }
    for (std::size_t u = 0; u < a; ++u)
        if (pivotOf[u] < a) lambda[pivotOf[u]] = A[u][a] / A[u][pivotOf[u]];
    for (std::size_t u = 0; u < a; ++u)
        if (lambda[u] < -1e-6) {
            why = absent[u].name + " would form";
            return false;
        }
    for (std::size_t j = 0; j < R; ++j) {
        double rest = f[j];
        for (std::size_t u = 0; u < a; ++u) rest -= lambda[u] * absent[u].nu[j];
        if (!(std::fabs(rest) <= 1e-6)) {
            std::ostringstream o;
            o << "reaction " << j + 1 << " misses the law by " << rest;
            why = o.str();
            return false;
        }
    }
    return true;
}

double fluidTotal(const GridRun& c, const std::vector<double>& n) {
    double t = 0.0;
    for (int i = 0; i < sizeOf(c); ++i)
        if (c.sp[static_cast<std::size_t>(i)].icp <= 2) t += n[static_cast<std::size_t>(i)];
    return t;
}

// ln n_i as the solution gives it (an amount below the range of the evaluations from its logarithm).
double lnAmount(const GLGEWBER_STATE& s, int i) { return s.sol.RN.amount(i).log10Magnitude() * std::log(10.0); }

// ln a + g of the gas species (at p0) and of the pure solids.
std::vector<double> gasTerms(const GridRun& c, const GLGEWBER_STATE& s, const std::vector<double>& n,
                             const std::vector<double>& lnPhi) {
    const double nF = fluidTotal(c, n);
    std::vector<double> t;
    for (int i = 0; i < sizeOf(c); ++i) {
        const auto& sp = c.sp[static_cast<std::size_t>(i)];
        t.push_back(sp.icp > 2 ? sp.g
                               : sp.g + lnAmount(s, i + 1) - std::log(nF) + std::log(c.P / kStandardPressure) +
                                     lnPhi[static_cast<std::size_t>(i)]);
    }
    return t;
}

// Vapour fraction of Raoult's law for the mole fractions z at the run pressure (Rachford-Rice):
// -1 at or above the bubble pressure, 2 at or below the dew pressure.
double raoultVapourFraction(const GridRun& c, const std::vector<double>& z) {
    auto rr = [&](double eta) {
        double sum = 0.0;
        for (int i = 0; i < sizeOf(c); ++i) {
            const double K = c.po[static_cast<std::size_t>(i)] / c.P;
            sum += z[static_cast<std::size_t>(i)] * (K - 1.0) / (1.0 + (K - 1.0) * eta);
        }
        return sum;
    };
    if (rr(0.0) <= 0.0) return -1.0; // at or above the bubble pressure: liquid
    if (rr(1.0) >= 0.0) return 2.0;  // at or below the dew pressure: vapour
    return testing::bisect(rr, 0.0, 1.0);
}

Verdict check(Family f, const GridRun& c, const GLGEWBER_STATE& s, int irc, const PropertyModels& m) {
    Verdict v;
    const int N = sizeOf(c);
    std::vector<double> n(static_cast<std::size_t>(N));
    for (int i = 0; i < N; ++i) n[static_cast<std::size_t>(i)] = s.sol.RN.asDouble(i + 1);
    for (double x : n)
        if (!(x > 0.0) || !std::isfinite(x)) return {true, "amount not positive"};
    if (const double b = balanceError(c, n); !(b <= 1e-10)) {
        std::ostringstream o;
        o << "balance off by " << b;
        return {true, o.str()};
    }
    const double nF = fluidTotal(c, n);
    std::vector<double> lnA, zero(static_cast<std::size_t>(N), 0.0);
    std::string why;
    switch (f) {
    case Family::Ideal:
    case Family::Solids: lnA = gasTerms(c, s, n, zero); break;
    case Family::RealGas: {
        CompArray y;
        for (int i = 1; i <= N; ++i) y(i) = n[static_cast<std::size_t>(i - 1)] / nF;
        GasMixture gm;
        if (m.gasFugacity(N, c.T, c.P, y, gm) != 0) return {true, "no fugacity"};
        std::vector<double> lnPhi;
        for (int i = 1; i <= N; ++i) lnPhi.push_back(std::log(gm.PHI(i)));
        lnA = gasTerms(c, s, n, lnPhi);
        break;
    }
    case Family::ActivityLiquid: {
        std::vector<double> x;
        for (double a : n) x.push_back(a / nF);
        const auto lng = wilsonLnGamma(c, x);
        for (int i = 0; i < N; ++i)
            lnA.push_back(c.sp[static_cast<std::size_t>(i)].g + lnAmount(s, i + 1) - std::log(nF) + lng[static_cast<std::size_t>(i)]);
        break;
    }
    case Family::ReactingVle: {
        std::vector<double> z;
        for (double a : n) z.push_back(a / nF);
        const double eta = raoultVapourFraction(c, z);
        // One phase: the phase the solver names must be the one Raoult's law gives.
        if (irc == 3 && eta > 1e-7) return {true, "all liquid, but the liquid boils"};
        if (irc == 2 && eta < 1.0 - 1e-7) return {true, "all vapour, but the vapour condenses"};
        if (irc == 0 && !(eta >= 0.0 && eta <= 1.0)) return {true, "two phases where Raoult's law gives one"};
        std::vector<double> y(static_cast<std::size_t>(N));
        for (int i = 0; i < N; ++i) {
            const double K = c.po[static_cast<std::size_t>(i)] / c.P;
            const double e = std::clamp(eta, 0.0, 1.0);
            const double x = z[static_cast<std::size_t>(i)] / (1.0 + (K - 1.0) * e);
            y[static_cast<std::size_t>(i)] = irc == 3 ? z[static_cast<std::size_t>(i)] * K : K * x;
            if (irc == 2) y[static_cast<std::size_t>(i)] = z[static_cast<std::size_t>(i)];
        }
        // The reaction law in the vapour (for a liquid, in the vapour it would be in equilibrium with).
        for (int i = 0; i < N; ++i)
            lnA.push_back(c.sp[static_cast<std::size_t>(i)].g + std::log(y[static_cast<std::size_t>(i)] * c.P / kStandardPressure));
        if (irc == 0 && !(std::fabs(eta - s.sol.XI(s.inp.NRR + 1)) <= 1e-6)) {
            std::ostringstream o;
            o << "vapour fraction " << s.sol.XI(s.inp.NRR + 1) << ", Raoult's law " << eta;
            return {true, o.str()};
        }
        break;
    }
    }
    // The solids may take up the fluid phase whole (a fluid fed at the floor of 1e-10 kmol that
    // takes no part keeps the phase); one of its species names it then.
    const bool fluidUsedUp = f == Family::Solids && nF < 1e-10;
    if (!lawHolds(flooredItems(c, n, fluidUsedUp), residuals(c, lnA), why)) return {true, why};
    const int k = s.sol.USED_UP_COMP;
    if (fluidUsedUp && !(k > 0 && c.sp[static_cast<std::size_t>(k - 1)].icp == 1))
        return {true, "fluid phase used up, but not named"};
    return v;
}

struct Counts {
    int runs = 0, accepted = 0, misses = 0, failures = 0;
};

int gridCases() {
    const char* e = std::getenv("VESTRAL_GRID_CASES");
    return e != nullptr && std::atoi(e) > 0 ? std::atoi(e) : 300;
}

std::string describe(const GridRun& c, int irc) {
    std::ostringstream o;
    o.precision(17);
    o << "status " << irc << " T=" << c.T << " p=" << c.P << " method " << c.method << "\n";
    for (int i = 0; i < sizeOf(c); ++i) {
        const auto& s = c.sp[static_cast<std::size_t>(i)];
        o << "  g=" << s.g << " n0=" << s.n0 << " icp=" << s.icp;
        if (!c.po.empty()) o << " p0=" << c.po[static_cast<std::size_t>(i)];
        o << " nu=";
        for (const auto& row : c.nu) o << row[static_cast<std::size_t>(i)] << " ";
        o << "\n";
    }
    return o.str();
}

// With traces g/RT spans -20 to 20 (constants of 1e-30 to 1e30, beyond with several reactants) and
// every failure is a false one: the minimum of G over the admissible amounts, which the positive
// feeds make a non-empty compact set, always exists, also where the pure solids take up all the gas.
Counts runFamily(Family f, std::uint64_t seed, const char* name, bool traces = false) {
    Maker maker(seed, traces ? 40.0 : 30.0);
    Counts k;
    const int cases = gridCases();
    for (int run = 0; run < cases; ++run) {
        GridRun c = maker.make(f);
        if (traces && run % 2 == 1) c.igas = 4;
        GLGEWBER_STATE s = stateOf(c, f);
        const int igas = f == Family::RealGas ? c.igas : 0, igl = f == Family::ActivityLiquid ? 1 : 0;
        ThermoModels tm({igas, s.inp.Mi_Regel, igl});
        const PropertyModels* m = &idealModels();
        if (f == Family::RealGas || f == Family::ActivityLiquid) {
            tm.areas().ww = s.ww;
            if (tm.setTemperature(sizeOf(c), s.bank.KOEF, c.T) != 0) continue;
            m = &tm;
        }
        ++k.runs;
        const int irc = testing::solveLikeMain(s, *m);
        // The one-phase results of a vapour-liquid run are results as well.
        const bool result = irc == 0 || (f == Family::ReactingVle && (irc == 2 || irc == 3));
        if (!result) {
            if (++k.failures <= 3) ADD_FAILURE() << name << " run " << run << ": false failure\n" << describe(c, irc);
            continue;
        }
        ++k.accepted;
        const Verdict v = check(f, c, s, irc, *m);
        if (v.miss) {
            if (++k.misses <= 3) ADD_FAILURE() << name << " run " << run << ": " << v.why << "\n" << describe(c, irc);
        }
    }
    std::cout << name << ": " << k.runs << " runs, " << k.accepted << " results, " << k.misses << " misses, "
              << k.failures << " failures\n";
    return k;
}

// Every run has its equilibrium: a result right by the checks above, no failure.
void expectFamilyRight(Family f, std::uint64_t seed, const char* name, bool traces = false) {
    const Counts k = runFamily(f, seed, name, traces);
    EXPECT_EQ(k.misses, 0);
    EXPECT_EQ(k.failures, 0);
}

TEST(FamilyGrid, IdealGas) { expectFamilyRight(Family::Ideal, 4601, "ideal gas"); }
TEST(FamilyGrid, PureSolids) { expectFamilyRight(Family::Solids, 4602, "pure solids"); }
TEST(FamilyGrid, PengRobinsonGas) { expectFamilyRight(Family::RealGas, 4603, "Peng-Robinson gas"); }
TEST(FamilyGrid, WilsonLiquid) { expectFamilyRight(Family::ActivityLiquid, 4604, "Wilson liquid"); }
TEST(FamilyGrid, ReactingVapourLiquid) { expectFamilyRight(Family::ReactingVle, 4605, "reacting vapour-liquid"); }

// Standard values so far apart that the equilibria put species many decades below the smallest
// amount, and start amounts at the floor on either side of the reactions.
TEST(TraceSpeciesGrid, IdealGasBothMethods) { expectFamilyRight(Family::Ideal, 4611, "ideal gas, traces", true); }
TEST(TraceSpeciesGrid, PureSolidsBesideTheGas) {
    expectFamilyRight(Family::Solids, 4612, "pure solids, traces", true);
}
// Every other run with SRK.
TEST(TraceSpeciesGrid, PengRobinsonAndSrkGas) {
    expectFamilyRight(Family::RealGas, 4613, "Peng-Robinson and SRK gas, traces", true);
}
TEST(TraceSpeciesGrid, WilsonLiquid) {
    expectFamilyRight(Family::ActivityLiquid, 4614, "Wilson liquid, traces", true);
}
TEST(TraceSpeciesGrid, ReactingVapourLiquid) {
    expectFamilyRight(Family::ReactingVle, 4615, "reacting vapour-liquid, traces", true);
}

} // namespace
} // namespace vestral::eqsolv
