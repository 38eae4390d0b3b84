// Seeded grids of two reactions with pure solids that the equilibrium may use up: the iron oxides
// Fe, FeO, Fe3O4 and Fe2O3 with CO and CO2, and carbon with steam. The standard values come from
// the records of STOFFBANK.Z07, computed here from the stored numbers (formation values at
// 298.15 K and the cp polynomial of the state, solids REC(111..115), gases REC(62..66)):
//   h = Hf + sum_k Ck (T^(k+1) - T0^(k+1))/(k+1),
//   s = (Hf - Gf)/T0 + C0 ln(T/T0) + sum_(k>=1) Ck (T^k - T0^k)/k,   g = h - T s,
// on the basis of the formation values (the element terms cancel in every balanced reaction).
//
// Every result the solver reports as converged is checked from its amounts: the element balances,
// and the conditions of the minimum of G over the amounts a solid may not go below: with A the
// solids at the floor (at most 1e-10 kmol) and F_j = sum_i nu_ij (g_i + ln a_i) (a_i = y_i p/p0
// for a gas, 1 for a pure solid, present or not), F = sum_(k in A) lambda_k nu_k. with every
// lambda_k >= 0: the reactions that keep the absent solids absent meet the mass-action law to
// 1e-6, and forming an absent solid raises G (its affinity forbids it). A failed run counts as
// honest when the minimum of G, found here by nested golden sections over the extents, has a gas
// amount below 1e-9 kmol (an equilibrium at or below the floor of the amounts); else it is false.

#include "fixtures.hpp"
#include "test_paths.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <fstream>
#include <iostream>
#include <map>
#include <random>
#include <string>
#include <vector>

namespace vestral::eqsolv {
namespace {

using std::size_t;

// One substance of the master bank: formation values and the cp polynomial of its stored state.
struct BankSubstance {
    std::string formula;
    bool solid = false;
    double hf = 0.0, gf = 0.0;
    std::array<double, 5> c{};

    // A solid's last coefficient of magnitude 1000 or more stands for C4 / T^2 instead of C4 T^4.
    bool inverseSquare() const { return solid && std::fabs(c[4]) >= 1000.0; }

    double h(double T) const {
        const double T0 = kReferenceTemperature;
        double v = hf;
        for (size_t k = 0; k < 4; ++k)
            v += c[k] / static_cast<double>(k + 1) * (std::pow(T, static_cast<double>(k + 1)) - std::pow(T0, static_cast<double>(k + 1)));
        v += inverseSquare() ? -c[4] * (1.0 / T - 1.0 / T0) : c[4] / 5.0 * (std::pow(T, 5.0) - std::pow(T0, 5.0));
        return v;
    }
    double s(double T) const {
        const double T0 = kReferenceTemperature;
        double v = (hf - gf) / T0 + c[0] * std::log(T / T0);
        for (size_t k = 1; k < 4; ++k)
            v += c[k] / static_cast<double>(k) * (std::pow(T, static_cast<double>(k)) - std::pow(T0, static_cast<double>(k)));
        v += inverseSquare() ? -c[4] / 2.0 * (1.0 / (T * T) - 1.0 / (T0 * T0)) : c[4] / 4.0 * (std::pow(T, 4.0) - std::pow(T0, 4.0));
        return v;
    }
    double gRT(double T) const { return (h(T) - T * s(T)) / (kGasConstant * T); }
};

// Records of STOFFBANK.Z07 by formula (950-byte records, formula in bytes 0..15, REC(k) as
// float32 at byte 386 + 4 (k - 1), REC(136) the state: 5 solid). The bank's zero is 1E-37.
const std::map<std::string, BankSubstance>& bank() {
    static const std::map<std::string, BankSubstance> all = [] {
        std::map<std::string, BankSubstance> m;
        std::ifstream f(vestral::test::sourcePath("data/STOFFBANK.Z07"), std::ios::binary);
        std::string r(950, '\0');
        f.read(r.data(), 950); // header record
        while (f.read(r.data(), 950)) {
            std::string formula = r.substr(0, 16);
            formula.erase(formula.find_last_not_of(' ') + 1);
            std::array<float, 141> rec{};
            std::memcpy(rec.data(), r.data() + 386, sizeof rec);
            auto REC = [&](int k) {
                const double v = rec[static_cast<size_t>(k - 1)];
                return std::fabs(v) < 1e-30 ? 0.0 : v;
            };
            BankSubstance b;
            b.formula = formula;
            b.solid = REC(136) == 5.0;
            b.hf = b.solid ? REC(85) : REC(86);
            b.gf = b.solid ? REC(87) : REC(88);
            for (int k = 0; k < 5; ++k) b.c[static_cast<size_t>(k)] = REC((b.solid ? 111 : 62) + k);
            m.emplace(formula, b);
        }
        return m;
    }();
    return all;
}

struct System {
    const char* name;
    std::vector<std::string> formulas;   // bank formulas (CCaO3 style), solids first
    std::vector<std::vector<double>> atoms; // atoms[e][i]
    std::vector<std::vector<std::vector<double>>> reactionPairs; // pairs of reactions nu[j][i]
    bool bothMethods;                     // else the Newton method alone
};

// Fe, FeO, Fe3O4, Fe2O3, CO, CO2, N2; elements Fe, O, C, N.
const System& ironSystem() {
    static const System s{
        "iron oxides",
        {"Fe", "FeO", "Fe3O4", "Fe2O3", "CO", "CO2", "N2"},
        {{1, 1, 3, 2, 0, 0, 0}, {0, 1, 4, 3, 1, 2, 0}, {0, 0, 0, 0, 1, 1, 0}, {0, 0, 0, 0, 0, 0, 2}},
        {
            // FeO + CO = Fe + CO2; Fe3O4 + CO = 3 FeO + CO2
            {{1, -1, 0, 0, -1, 1, 0}, {0, 3, -1, 0, -1, 1, 0}},
            // Fe3O4 + CO = 3 FeO + CO2; 3 Fe2O3 + CO = 2 Fe3O4 + CO2
            {{0, 3, -1, 0, -1, 1, 0}, {0, 0, 2, -3, -1, 1, 0}},
            // Fe3O4 + 4 CO = 3 Fe + 4 CO2; 3 Fe2O3 + CO = 2 Fe3O4 + CO2
            {{3, 0, -1, 0, -4, 4, 0}, {0, 0, 2, -3, -1, 1, 0}},
            // FeO + CO = Fe + CO2; Fe2O3 + CO = 2 FeO + CO2
            {{1, -1, 0, 0, -1, 1, 0}, {0, 2, 0, -1, -1, 1, 0}},
        },
        true};
    return s;
}

// C, H2O, CO, H2, CO2, N2; elements C, H, O, N. The Newton method alone: where the gradient
// method stops short of an equilibrium with carbon present, its own grid covers that.
const System& carbonSystem() {
    static const System s{
        "carbon and steam",
        {"C", "H2O", "CO", "H2", "CO2", "N2"},
        {{1, 0, 1, 0, 1, 0}, {0, 2, 0, 2, 0, 0}, {0, 1, 1, 0, 2, 0}, {0, 0, 0, 0, 0, 2}},
        {
            // C + H2O = CO + H2; CO + H2O = CO2 + H2
            {{-1, -1, 1, 1, 0, 0}, {0, -1, -1, 1, 1, 0}},
            // C + 2 H2O = CO2 + 2 H2; C + CO2 = 2 CO
            {{-1, -2, 0, 2, 1, 0}, {-1, 0, 2, 0, -1, 0}},
        },
        false};
    return s;
}

struct Case {
    const System* sys = nullptr;
    std::vector<std::vector<double>> nu; // nu[j][i]
    std::vector<double> g, n0;          // g/RT at p0; start amounts
    std::vector<bool> solid;
    double T = 0.0, P = 0.0;
    int method = 1;
    size_t size() const { return g.size(); }
};

Case makeCase(const System& sys, std::mt19937_64& rng) {
    auto unit = [&] { return std::uniform_real_distribution<double>(0.0, 1.0)(rng); };
    Case c;
    c.sys = &sys;
    c.nu = sys.reactionPairs[std::min(sys.reactionPairs.size() - 1, static_cast<size_t>(unit() * static_cast<double>(sys.reactionPairs.size())))];
    c.T = 600.0 + 400.0 * unit();
    c.P = std::pow(10.0, 1.0 + 2.0 * unit());
    const double drawMethod = unit();
    c.method = sys.bothMethods && drawMethod >= 0.7 ? 2 : 1;
    bool gas = false;
    for (size_t i = 0; i < sys.formulas.size(); ++i) {
        const std::string& f = sys.formulas[i];
        const BankSubstance& b = bank().at(f);
        c.g.push_back(b.gRT(c.T));
        c.solid.push_back(b.solid);
        const double x = unit();
        const double n = x < 0.35 ? 1e-10 : x < 0.45 ? std::pow(10.0, -8.0 + 5.0 * unit()) : 0.05 + 2.0 * unit();
        c.n0.push_back(n);
        gas = gas || (!b.solid && n > 1e-3 && i + 1 < sys.formulas.size()); // N2 last, inert
    }
    if (!gas) c.n0[sys.formulas.size() - 2] = 1.0; // CO2 present
    return c;
}

// G/RT at the amounts n (the ideal gas at P, the pure solids at 1).
double gibbs(const Case& c, const std::vector<double>& n) {
    double nGas = 0.0, G = 0.0;
    for (size_t i = 0; i < c.size(); ++i)
        if (!c.solid[i]) nGas += std::max(n[i], 0.0);
    for (size_t i = 0; i < c.size(); ++i) {
        const double v = std::max(n[i], 0.0);
        G += v * c.g[i];
        if (!c.solid[i] && v > 0.0) G += v * std::log(v / nGas * c.P / kStandardPressure);
    }
    return G;
}

std::vector<double> amountsAt(const Case& c, double x1, double x2) {
    std::vector<double> n = c.n0;
    for (size_t i = 0; i < c.size(); ++i) n[i] += c.nu[0][i] * x1 + c.nu[1][i] * x2;
    return n;
}

// Range of t where a + b t >= 0 for each pair (a, b).
bool feasibleRange(const std::vector<std::pair<double, double>>& rows, double& lo, double& hi) {
    lo = -HUGE_VAL;
    hi = HUGE_VAL;
    for (const auto& [a, b] : rows) {
        if (b > 0.0) lo = std::max(lo, -a / b);
        else if (b < 0.0) hi = std::min(hi, -a / b);
        else if (a < 0.0) return false;
    }
    return lo <= hi && std::isfinite(lo) && std::isfinite(hi);
}

template <class F>
double goldenMin(F f, double lo, double hi, double& at) {
    const double r = 0.5 * (std::sqrt(5.0) - 1.0);
    double a = lo, b = hi;
    double x1 = b - r * (b - a), x2 = a + r * (b - a);
    double f1 = f(x1), f2 = f(x2);
    for (int k = 0; k < 120 && b - a > 1e-15 * (std::fabs(a) + std::fabs(b)) + 1e-300; ++k) {
        if (f1 <= f2) {
            b = x2;
            x2 = x1;
            f2 = f1;
            x1 = b - r * (b - a);
            f1 = f(x1);
        } else {
            a = x1;
            x1 = x2;
            f1 = f2;
            x2 = a + r * (b - a);
            f2 = f(x2);
        }
    }
    at = f1 <= f2 ? x1 : x2;
    return std::min(f1, f2);
}

// Minimum of G over the extents with every amount at least 0 (G is convex there): the smallest
// gas amount at it.
double smallestGasAtMinimum(const Case& c) {
    // Range of x1: the extreme x1 over the vertices of the admissible polygon.
    double lo1 = HUGE_VAL, hi1 = -HUGE_VAL;
    const size_t N = c.size();
    for (size_t i = 0; i < N; ++i)
        for (size_t k = i + 1; k < N; ++k) {
            const double a1 = c.nu[0][i], b1 = c.nu[1][i], a2 = c.nu[0][k], b2 = c.nu[1][k];
            const double det = a1 * b2 - a2 * b1;
            if (det == 0.0) continue;
            const double x1 = (-c.n0[i] * b2 + c.n0[k] * b1) / det;
            const double x2 = (-a1 * c.n0[k] + a2 * c.n0[i]) / det;
            const auto n = amountsAt(c, x1, x2);
            bool inside = true;
            for (double v : n) inside = inside && v >= -1e-12;
            if (!inside) continue;
            lo1 = std::min(lo1, x1);
            hi1 = std::max(hi1, x1);
        }
    if (!(lo1 <= hi1)) return 0.0;
    auto inner = [&](double x1, double& x2) {
        std::vector<std::pair<double, double>> rows;
        for (size_t i = 0; i < N; ++i) rows.emplace_back(c.n0[i] + c.nu[0][i] * x1, c.nu[1][i]);
        double lo2 = 0.0, hi2 = 0.0;
        if (!feasibleRange(rows, lo2, hi2)) {
            x2 = 0.0;
            return HUGE_VAL;
        }
        return goldenMin([&](double t) { return gibbs(c, amountsAt(c, x1, t)); }, lo2, hi2, x2);
    };
    double x1 = 0.0, x2 = 0.0;
    goldenMin([&](double t) { return inner(t, x2); }, lo1, hi1, x1);
    inner(x1, x2);
    const auto n = amountsAt(c, x1, x2);
    double smallest = HUGE_VAL;
    for (size_t i = 0; i < N; ++i)
        if (!c.solid[i] && (c.nu[0][i] != 0.0 || c.nu[1][i] != 0.0)) smallest = std::min(smallest, n[i]);
    return smallest;
}

// Why a converged result is not the equilibrium, or empty.
std::string checkResult(const Case& c, const GLGEWBER_STATE& s) {
    const size_t N = c.size();
    std::vector<double> n(N);
    for (size_t i = 0; i < N; ++i) n[i] = s.sol.RN(static_cast<int>(i + 1));
    for (const auto& row : c.sys->atoms) {
        double before = 0.0, after = 0.0, scale = 0.0;
        for (size_t i = 0; i < N; ++i) {
            before += row[i] * c.n0[i];
            after += row[i] * n[i];
            scale += row[i] * std::fabs(c.n0[i]);
        }
        if (!(std::fabs(after - before) <= 1e-12 * scale + 1e-13)) return "element balance";
    }
    double nGas = 0.0;
    for (size_t i = 0; i < N; ++i) {
        if (!(n[i] >= 0.0) || !std::isfinite(n[i])) return "negative amount";
        if (!c.solid[i]) nGas += n[i];
    }
    std::vector<size_t> absent;
    for (size_t i = 0; i < N; ++i)
        if (c.solid[i] && n[i] <= 1e-10 && (c.nu[0][i] != 0.0 || c.nu[1][i] != 0.0)) absent.push_back(i);
    if (!absent.empty() && s.sol.USED_UP_COMP == 0) return "a solid at the floor, no used-up phase named";
    if (s.sol.USED_UP_COMP > 0 &&
        std::find(absent.begin(), absent.end(), static_cast<size_t>(s.sol.USED_UP_COMP - 1)) == absent.end())
        return "the used-up phase named is present";
    // F_j from the amounts.
    std::array<double, 2> F{};
    for (size_t j = 0; j < 2; ++j)
        for (size_t i = 0; i < N; ++i) {
            double mu = c.g[i];
            if (!c.solid[i]) mu += std::log(n[i] / nGas * c.P / kStandardPressure);
            F[j] += c.nu[j][i] * mu;
        }
    // Least squares of F = sum_k lambda_k nu_k (normal equations, at most two absent solids).
    std::vector<double> lambda(absent.size(), 0.0);
    if (absent.size() == 1) {
        double aa = 0.0, af = 0.0;
        for (size_t j = 0; j < 2; ++j) {
            aa += c.nu[j][absent[0]] * c.nu[j][absent[0]];
            af += c.nu[j][absent[0]] * F[j];
        }
        if (aa > 0.0) lambda[0] = af / aa;
    } else if (absent.size() >= 2) {
        // Two absent solids fix both conditions; with more the first two with a regular block.
        bool solved = false;
        for (size_t a = 0; a < absent.size() && !solved; ++a)
            for (size_t b = a + 1; b < absent.size() && !solved; ++b) {
                const double m11 = c.nu[0][absent[a]], m12 = c.nu[0][absent[b]];
                const double m21 = c.nu[1][absent[a]], m22 = c.nu[1][absent[b]];
                const double det = m11 * m22 - m12 * m21;
                if (det == 0.0) continue;
                std::fill(lambda.begin(), lambda.end(), 0.0);
                lambda[a] = (F[0] * m22 - F[1] * m12) / det;
                lambda[b] = (m11 * F[1] - m21 * F[0]) / det;
                solved = lambda[a] >= -1e-6 && lambda[b] >= -1e-6;
            }
    }
    for (size_t j = 0; j < 2; ++j) {
        double rest = F[j];
        for (size_t k = 0; k < absent.size(); ++k) rest -= lambda[k] * c.nu[j][absent[k]];
        if (!(std::fabs(rest) <= 1e-6)) return "mass-action law off by " + std::to_string(rest);
    }
    for (size_t k = 0; k < absent.size(); ++k)
        if (!(lambda[k] >= -1e-6)) return "forming " + c.sys->formulas[absent[k]] + " would lower G";
    return {};
}

struct Counts {
    int runs = 0, right = 0, wrong = 0, honest = 0, falseFailures = 0;
};

Counts runFamily(const System& sys, std::uint64_t seed, int runs) {
    std::mt19937_64 rng(seed);
    Counts k;
    for (int run = 0; run < runs; ++run) {
        const Case c = makeCase(sys, rng);
        std::vector<testing::Species> sp;
        for (size_t i = 0; i < c.size(); ++i) sp.push_back({c.g[i], c.n0[i], c.solid[i] ? 3 : 1});
        GLGEWBER_STATE s = testing::makeRun(1, sp, c.nu, c.T, c.P, c.method);
        const int status = testing::solveLikeMain(s);
        ++k.runs;
        if (status == 0) {
            const std::string why = checkResult(c, s);
            if (why.empty()) {
                ++k.right;
            } else {
                ++k.wrong;
                ADD_FAILURE() << sys.name << " run " << run << ": " << why;
            }
            continue;
        }
        if (smallestGasAtMinimum(c) < 1e-9) {
            ++k.honest;
        } else {
            ++k.falseFailures;
            ADD_FAILURE() << sys.name << " run " << run << " (T " << c.T << ", p " << c.P << ", method " << c.method
                          << "): status " << status << " although the equilibrium lies above the floor";
        }
    }
    std::cout << sys.name << ": " << k.runs << " runs, " << k.right << " right, " << k.wrong << " wrong, " << k.honest
              << " honest failures, " << k.falseFailures << " false failures\n";
    return k;
}

TEST(UsedUpSolids, IronOxidesWithCarbonMonoxideAndDioxide) {
    const Counts k = runFamily(ironSystem(), 55, 300);
    EXPECT_EQ(k.wrong, 0);
    EXPECT_EQ(k.falseFailures, 0);
    EXPECT_EQ(k.right + k.honest, k.runs);
    EXPECT_GE(k.right, 300);
}

TEST(UsedUpSolids, CarbonWithSteam) {
    const Counts k = runFamily(carbonSystem(), 56, 300);
    EXPECT_EQ(k.wrong, 0);
    EXPECT_EQ(k.falseFailures, 0);
    EXPECT_EQ(k.right + k.honest, k.runs);
    EXPECT_GE(k.right, 272); // the rest: an equilibrium with hydrogen or oxygen at the floor
}

} // namespace
} // namespace vestral::eqsolv
