// Seeded grids of two and three reactions with pure solids that the equilibrium may use up, or
// hold while the iteration drives them to the floor: the iron oxides Fe, FeO, Fe3O4 and Fe2O3
// with CO and CO2, and carbon with steam (and methane). The standard values come from the records
// of STOFFBANK.Z07, computed here from the stored numbers (formation values at 298.15 K and the
// cp polynomial of the state, solids REC(111..115), gases REC(62..66)):
//   h = Hf + sum_k Ck (T^(k+1) - T0^(k+1))/(k+1),
//   s = (Hf - Gf)/T0 + C0 ln(T/T0) + sum_(k>=1) Ck (T^k - T0^k)/k,   g = h - T s,
// on the basis of the formation values (the element terms cancel in every balanced reaction).
//
// Every result the solver reports as converged is checked from its amounts: the element balances,
// and the conditions of the minimum of G over the amounts a solid may not go below: with A the
// solids at the floor (at most 1e-10 kmol) and F_j = sum_i nu_ij (g_i + ln a_i) (a_i = y_i p/p0
// for a gas, 1 for a pure solid, present or not), F = sum_(k in A) lambda_k nu_k. with every
// lambda_k >= 0 for some subset of A: the reactions that keep the absent solids absent meet the
// mass-action law to 1e-6, and forming an absent solid raises G (its affinity forbids it). A gas
// held at the floor (at most 1e-10 kmol) is bound like an absent solid. A failed run counts as
// honest only when no amounts are admissible, so that no minimum of G (found here by nested golden
// sections over the extents) exists; else it is false.

#include "fixtures.hpp"
#include "gibbs_minimum.hpp"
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
#include <sstream>
#include <string>
#include <vector>

namespace vestral::eqsolv {
namespace {

using std::size_t;
using testing::amountsAt;
using testing::minimumOfG;
using testing::solveSmall;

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
    std::vector<std::string> formulas;   // bank formulas (CCaO3 style), solids first, N2 last
    std::vector<std::vector<double>> atoms; // atoms[e][i]
    std::vector<std::vector<std::vector<double>>> reactionSets; // sets of reactions nu[j][i]
    bool bothMethods;                     // else the Newton method alone
};

// Fe, FeO, Fe3O4, Fe2O3, CO, CO2, N2; elements Fe, O, C, N.
const std::vector<std::string> kIronFormulas = {"Fe", "FeO", "Fe3O4", "Fe2O3", "CO", "CO2", "N2"};
const std::vector<std::vector<double>> kIronAtoms = {
    {1, 1, 3, 2, 0, 0, 0}, {0, 1, 4, 3, 1, 2, 0}, {0, 0, 0, 0, 1, 1, 0}, {0, 0, 0, 0, 0, 0, 2}};
// FeO + CO = Fe + CO2; Fe3O4 + CO = 3 FeO + CO2; 3 Fe2O3 + CO = 2 Fe3O4 + CO2;
// Fe3O4 + 4 CO = 3 Fe + 4 CO2; Fe2O3 + CO = 2 FeO + CO2; Fe2O3 + 3 CO = 2 Fe + 3 CO2.
const std::vector<double> kWustiteToIron = {1, -1, 0, 0, -1, 1, 0};
const std::vector<double> kMagnetiteToWustite = {0, 3, -1, 0, -1, 1, 0};
const std::vector<double> kHaematiteToMagnetite = {0, 0, 2, -3, -1, 1, 0};
const std::vector<double> kMagnetiteToIron = {3, 0, -1, 0, -4, 4, 0};
const std::vector<double> kHaematiteToWustite = {0, 2, 0, -1, -1, 1, 0};
const std::vector<double> kHaematiteToIron = {2, 0, 0, -1, -3, 3, 0};

const System& ironSystem() {
    static const System s{"iron oxides",
                          kIronFormulas,
                          kIronAtoms,
                          {
                              {kWustiteToIron, kMagnetiteToWustite},
                              {kMagnetiteToWustite, kHaematiteToMagnetite},
                              {kMagnetiteToIron, kHaematiteToMagnetite},
                              {kWustiteToIron, kHaematiteToWustite},
                          },
                          true};
    return s;
}

// The three independent reactions of the iron oxides with CO and CO2, in three forms.
const System& ironThreeReactions() {
    static const System s{"iron oxides, three reactions",
                          kIronFormulas,
                          kIronAtoms,
                          {
                              {kHaematiteToMagnetite, kMagnetiteToWustite, kWustiteToIron},
                              {kMagnetiteToIron, kHaematiteToWustite, kHaematiteToMagnetite},
                              {kHaematiteToIron, kMagnetiteToWustite, kWustiteToIron},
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

// C, H2O, CO, H2, CO2, CH4, N2; elements C, H, O, N: the three independent reactions of carbon
// with steam and methane, in three forms. The Newton method alone, as for carbonSystem.
const System& carbonThreeReactions() {
    static const System s{
        "carbon, steam and methane, three reactions",
        {"C", "H2O", "CO", "H2", "CO2", "CH4", "N2"},
        {{1, 0, 1, 0, 1, 1, 0}, {0, 2, 0, 2, 0, 4, 0}, {0, 1, 1, 0, 2, 0, 0}, {0, 0, 0, 0, 0, 0, 2}},
        {
            // C + H2O = CO + H2; CO + H2O = CO2 + H2; C + 2 H2 = CH4
            {{-1, -1, 1, 1, 0, 0, 0}, {0, -1, -1, 1, 1, 0, 0}, {-1, 0, 0, -2, 0, 1, 0}},
            // CH4 + H2O = CO + 3 H2; CO + H2O = CO2 + H2; C + CO2 = 2 CO
            {{0, -1, 1, 3, 0, -1, 0}, {0, -1, -1, 1, 1, 0, 0}, {-1, 0, 2, 0, -1, 0, 0}},
            // C + 2 H2O = CO2 + 2 H2; CH4 + 2 H2O = CO2 + 4 H2; C + CO2 = 2 CO
            {{-1, -2, 0, 2, 1, 0, 0}, {0, -2, 0, 4, 1, -1, 0}, {-1, 0, 2, 0, -1, 0, 0}},
        },
        false};
    return s;
}

// How a family draws its runs: T uniform in [tLow, tLow + tSpan] K, p log-uniform in
// [10^lgPLow, 10^(lgPLow + lgPSpan)] kPa, each start amount at the floor of 1e-10 kmol with the
// share atFloor, a trace (1e-8 to 1e-3 kmol) up to the share belowSome, else uniform in 0.05 to
// 2.05 kmol, or with smallFeeds log-uniform in 0.003 to 2 kmol (a total start below 1 kmol is
// solved scaled). With solidTraces every solid then starts log-uniform in 1e-4 to 0.03 kmol, and
// the gas absentGas at the floor.
struct Draw {
    double tLow = 600.0, tSpan = 400.0;
    double lgPLow = 1.0, lgPSpan = 2.0;
    double atFloor = 0.35, belowSome = 0.45;
    bool smallFeeds = false;
    bool solidTraces = false;
    const char* absentGas = "";
};

struct Case : testing::GasSolidSystem {
    const System* sys = nullptr;
    double T = 0.0;
    int method = 1;
};

Case makeCase(const System& sys, const Draw& draw, std::mt19937_64& rng) {
    auto unit = [&] { return std::uniform_real_distribution<double>(0.0, 1.0)(rng); };
    Case c;
    c.sys = &sys;
    c.nu = sys.reactionSets[std::min(sys.reactionSets.size() - 1, static_cast<size_t>(unit() * static_cast<double>(sys.reactionSets.size())))];
    c.T = draw.tLow + draw.tSpan * unit();
    c.P = std::pow(10.0, draw.lgPLow + draw.lgPSpan * unit());
    const double drawMethod = unit();
    c.method = sys.bothMethods && drawMethod >= 0.7 ? 2 : 1;
    bool gas = false;
    for (size_t i = 0; i < sys.formulas.size(); ++i) {
        const std::string& f = sys.formulas[i];
        const BankSubstance& b = bank().at(f);
        c.g.push_back(b.gRT(c.T));
        c.solid.push_back(b.solid);
        const double x = unit();
        auto some = [&] { return draw.smallFeeds ? std::pow(10.0, -2.5 + 2.8 * unit()) : 0.05 + 2.0 * unit(); };
        const double n = x < draw.atFloor ? 1e-10 : x < draw.belowSome ? std::pow(10.0, -8.0 + 5.0 * unit()) : some();
        c.n0.push_back(n);
        gas = gas || (!b.solid && n > 1e-3 && i + 1 < sys.formulas.size()); // N2 last, inert
    }
    if (!gas) c.n0[sys.formulas.size() - 2] = 1.0; // the last reacting gas present
    for (size_t i = 0; i < sys.formulas.size() && draw.solidTraces; ++i) {
        if (c.solid[i]) c.n0[i] = std::pow(10.0, -4.0 + 2.5 * unit());
        if (sys.formulas[i] == draw.absentGas) c.n0[i] = 1e-10;
    }
    return c;
}

// The case's reactions, start amounts and the amounts at the minimum of G found here.
std::string describe(const Case& c, const std::vector<double>& xi) {
    std::ostringstream o;
    o.precision(10);
    const auto n = amountsAt(c, xi);
    for (size_t i = 0; i < c.size(); ++i) {
        o << "  " << c.sys->formulas[i] << ": nu";
        for (const auto& row : c.nu) o << " " << row[i];
        o << ", start " << c.n0[i] << ", at the minimum " << n[i] << "\n";
    }
    return o.str();
}

// Multipliers of the absent solids in F = sum_k lambda_k nu_k. over a subset of them with
// independent rows (least squares); the largest condition left and the smallest multiplier.
struct Affinity {
    double rest = HUGE_VAL, leastLambda = HUGE_VAL;
    size_t leastAt = 0;
};

Affinity affinityOver(const Case& c, const std::vector<double>& F, const std::vector<size_t>& set) {
    const size_t R = c.reactions(), a = set.size();
    Affinity out;
    std::vector<double> lambda(a, 0.0);
    if (a > 0) {
        std::vector<std::vector<double>> A(a, std::vector<double>(a, 0.0));
        std::vector<double> b(a, 0.0);
        for (size_t u = 0; u < a; ++u) {
            for (size_t j = 0; j < R; ++j) b[u] += c.nu[j][set[u]] * F[j];
            for (size_t v = 0; v < a; ++v)
                for (size_t j = 0; j < R; ++j) A[u][v] += c.nu[j][set[u]] * c.nu[j][set[v]];
        }
        if (!solveSmall(A, b, lambda)) return out;
    }
    out.rest = 0.0;
    for (size_t j = 0; j < R; ++j) {
        double rest = F[j];
        for (size_t u = 0; u < a; ++u) rest -= lambda[u] * c.nu[j][set[u]];
        out.rest = std::max(out.rest, std::fabs(rest));
    }
    for (size_t u = 0; u < a; ++u)
        if (lambda[u] < out.leastLambda) {
            out.leastLambda = lambda[u];
            out.leastAt = set[u];
        }
    return out;
}

// Why a converged result is not the equilibrium, or empty.
std::string checkResult(const Case& c, const GLGEWBER_STATE& s) {
    const size_t N = c.size(), R = c.reactions();
    std::vector<double> n(N);
    for (size_t i = 0; i < N; ++i) n[i] = s.sol.RN.asDouble(static_cast<int>(i + 1));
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
        if (c.solid[i] && n[i] <= 1e-10 && c.reacts(i)) absent.push_back(i);
    if (s.sol.USED_UP_COMP > 0 &&
        std::find(absent.begin(), absent.end(), static_cast<size_t>(s.sol.USED_UP_COMP - 1)) == absent.end())
        return "the used-up phase named is present";
    // F_j from the amounts.
    std::vector<double> F(R, 0.0);
    for (size_t j = 0; j < R; ++j)
        for (size_t i = 0; i < N; ++i) {
            double mu = c.g[i];
            if (!c.solid[i]) mu += std::log(n[i] / nGas * c.P / kStandardPressure);
            F[j] += c.nu[j][i] * mu;
        }
    // A solid at the floor of the amounts is named used up, unless every law holds with it present.
    if (!absent.empty() && s.sol.USED_UP_COMP == 0 && !(affinityOver(c, F, {}).rest <= 1e-6))
        return "a solid at the floor, no used-up phase named";
    // A gas held at the floor of the amounts is bound like an absent solid.
    for (size_t i = 0; i < N; ++i)
        if (!c.solid[i] && n[i] <= 1e-10 && c.reacts(i)) absent.push_back(i);
    // Some subset of the absent solids and floored gases (every subset tried, the empty one first) meets
    // F = sum_k lambda_k nu_k. with every lambda_k >= 0; else the nearest one found says why not.
    Affinity nearest;
    for (unsigned mask = 0; mask < (1u << absent.size()); ++mask) {
        std::vector<size_t> set;
        for (size_t u = 0; u < absent.size(); ++u)
            if (mask & (1u << u)) set.push_back(absent[u]);
        const Affinity a = affinityOver(c, F, set);
        if (a.rest <= 1e-6 && a.leastLambda >= -1e-6) return {};
        if (a.rest < nearest.rest || (a.rest <= 1e-6 && nearest.rest <= 1e-6 && a.leastLambda > nearest.leastLambda))
            nearest = a;
    }
    if (nearest.rest > 1e-6) return "mass-action law off by " + std::to_string(nearest.rest);
    return "forming " + c.sys->formulas[nearest.leastAt] + " would lower G";
}

struct Counts {
    int runs = 0, right = 0, wrong = 0, honest = 0, falseFailures = 0;
};

Counts runFamily(const System& sys, const Draw& draw, std::uint64_t seed, int runs) {
    std::mt19937_64 rng(seed);
    Counts k;
    for (int run = 0; run < runs; ++run) {
        const Case c = makeCase(sys, draw, rng);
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
        std::vector<double> xi;
        const bool admissible = minimumOfG(c, xi);
        if (!admissible) {
            ++k.honest;
        } else {
            ++k.falseFailures;
            ADD_FAILURE() << sys.name << " run " << run << " (T " << c.T << ", p " << c.P << ", method " << c.method
                          << "): status " << status << " although the equilibrium lies above the floor\n"
                          << describe(c, xi);
        }
    }
    std::cout << sys.name << ": " << k.runs << " runs, " << k.right << " right, " << k.wrong << " wrong, " << k.honest
              << " honest failures, " << k.falseFailures << " false failures\n";
    return k;
}

// The four systems (iron oxides and carbon, two and three reactions) drawn alike, seeds from `seed` on.
Counts runEverySystem(const Draw& draw, std::uint64_t seed, int runs) {
    Counts all;
    for (const System* sys : {&ironSystem(), &ironThreeReactions(), &carbonSystem(), &carbonThreeReactions()}) {
        const Counts k = runFamily(*sys, draw, seed++, runs);
        all.runs += k.runs;
        all.right += k.right;
        all.wrong += k.wrong;
        all.honest += k.honest;
        all.falseFailures += k.falseFailures;
    }
    return all;
}

void expectNoFalseResults(const Counts& k) {
    EXPECT_EQ(k.wrong, 0);
    EXPECT_EQ(k.falseFailures, 0);
    EXPECT_EQ(k.right + k.honest, k.runs);
}

TEST(UsedUpSolids, IronOxidesWithCarbonMonoxideAndDioxide) {
    const Counts k = runFamily(ironSystem(), {}, 55, 300);
    expectNoFalseResults(k);
    EXPECT_EQ(k.right, k.runs);
}

TEST(UsedUpSolids, CarbonWithSteam) {
    const Counts k = runFamily(carbonSystem(), {}, 56, 300);
    expectNoFalseResults(k);
    EXPECT_EQ(k.right, k.runs);
}

// Conditions of the families below: 600 to 1300 K, 1 kPa to 3 MPa, feeds from 3 mol on.
constexpr Draw kWide{600.0, 700.0, 0.0, 3.5, 0.35, 0.45, true};

TEST(UsedUpSolids, IronOxidesWithThreeReactions) {
    const Counts k = runFamily(ironThreeReactions(), kWide, 57, 300);
    expectNoFalseResults(k);
    EXPECT_EQ(k.right, k.runs); // CO or CO2 is always there to take part
}

// Carbon may be used up, or present at the equilibrium while the iteration drives it to the floor.
TEST(UsedUpSolids, CarbonWithSteamAndMethaneThreeReactions) {
    const Counts k = runFamily(carbonThreeReactions(), kWide, 58, 300);
    expectNoFalseResults(k);
    EXPECT_EQ(k.right, k.runs);
}

// Carbon from a trace of it and no steam: the iteration drives the carbon to the floor, and the
// equilibrium holds more of it than the start.
TEST(UsedUpSolids, CarbonDepositedFromATrace) {
    const Counts k = runFamily(carbonThreeReactions(), {600.0, 700.0, 1.0, 2.0, 0.1, 0.2, true, true, "H2O"}, 67, 600);
    expectNoFalseResults(k);
    EXPECT_EQ(k.right, k.runs);
}

// Most start amounts at the floor, solids and products alike.
TEST(UsedUpSolids, StartsAtTheFloor) {
    const Counts k = runEverySystem({600.0, 700.0, 0.0, 3.5, 0.65, 0.7, true}, 59, 150);
    expectNoFalseResults(k);
    EXPECT_EQ(k.right, k.runs);
}

// 1 to 20 kPa.
TEST(UsedUpSolids, LowPressures) {
    const Counts k = runEverySystem({600.0, 700.0, 0.0, 1.3, 0.35, 0.45, true}, 63, 150);
    expectNoFalseResults(k);
    EXPECT_EQ(k.right, k.runs);
}

// Trace species beside the solids: every draw has admissible amounts, so the minimum of G
// exists and a failure is a false one however far below the floor a gas lies there. 400 to
// 700 K, where methane, steam or carbon monoxide lie many decades below the rest.
TEST(TraceSpeciesGrid, PureSolidsAtLowTemperature) {
    const Counts k = runEverySystem({400.0, 300.0, 0.0, 3.5, 0.35, 0.45, true}, 71, 40);
    expectNoFalseResults(k);
}

// Most start amounts at the floor (zero feeds on either side of the reactions), 600 to 1300 K.
TEST(TraceSpeciesGrid, PureSolidsStartsAtTheFloor) {
    const Counts k = runEverySystem({600.0, 700.0, 0.0, 3.5, 0.65, 0.7, true}, 75, 40);
    expectNoFalseResults(k);
}

} // namespace
} // namespace vestral::eqsolv
