// Families of fluids whose G can have several minima over the compositions their reactions reach,
// each run judged by the lowest G found without the solver (not a benchmark): isomerisations in
// an NRTL liquid with two and with three isomers and a trace formed from two of them, three
// isomers fed one of them, UNIFAC pairs that turn one into the other, water = butanol beside
// ethanol by UNIFAC, gas pairs of a Peng-Robinson gas that one reaction turns into each other,
// below and above their critical temperatures, the same pairs above them at high pressures with
// a pair parameter k_ij or l_ij, and the NRTL isomers beside a volatile third component over an
// ideal vapour (vapour-liquid runs), ideal with both isomers or mixing with neither. Per family
// one line: runs, right (status 0 at the lowest G), honest (a failure that says G lies lower
// elsewhere), false (another failure) and wrong (a result above the lowest G). Built alike from two source trees, the lines compare two solver
// versions.
//
// usage: liquid_minima_grid [runs per family, 300] [any second word: list the vapour-liquid
// runs that fail or end above the lowest G]

#include "liquid_minima.hpp"
#include "peng_robinson_formula.hpp"
#include "vapour_liquid_minimum.hpp"
#include "water_butanol_ethanol.hpp"

#include "eqsolv/core/vle.hpp"

#include <thermo/unifac_data.hpp>

#include <test_paths.hpp>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <random>
#include <string>
#include <vector>

namespace {

using namespace vestral;
using namespace vestral::eqsolv;
using testing::NrtlFormula;
using testing::nrtlRun;
using testing::solveNrtl;

struct Tally {
    const char* name;
    int runs = 0, right = 0, honest = 0, falseFailure = 0, wrong = 0;
    void print() const {
        std::printf("%-28s runs %4d  right %4d  honest %3d  false %3d  wrong %4d\n", name, runs, right, honest,
                    falseFailure, wrong);
    }
};

// The flag of a run that found a lower G and no lower minimum, where the solver has it.
template <class S>
bool saysLowerElsewhere(const S& sol) {
    if constexpr (requires { sol.LOWER_G_UNREACHED; }) return sol.LOWER_G_UNREACHED;
    else return false;
}

// Judges a run: status, and for status 0 its G per kmol of liquid g(result) against the lowest found.
void judge(Tally& t, const GLGEWBER_STATE& s, int status, double gResult, double gLowest) {
    ++t.runs;
    if (status != 0) {
        ++(saysLowerElsewhere(s.sol) ? t.honest : t.falseFailure);
        return;
    }
    ++(gResult <= gLowest + 1e-7 ? t.right : t.wrong);
}

double uniform(std::mt19937& rng, double a, double b) { return std::uniform_real_distribution<double>(a, b)(rng); }

// Lowest g(x) on (0, 1): at the roots of its derivative dg and at the ends of their scan.
double lowestBinary(const std::function<double(double)>& g, const std::function<double(double)>& dg) {
    double lowest = std::min(g(std::ldexp(1.0, -40)), g(1.0 - std::ldexp(1.0, -40)));
    for (double x : testing::stationaryPoints(dg)) lowest = std::min(lowest, g(x));
    return lowest;
}

// NRTL pairs among the first m of K components, tau 2-4 each way, alpha 0.2-0.3.
NrtlFormula randomNrtl(std::mt19937& rng, std::size_t K, std::size_t m) {
    NrtlFormula f = NrtlFormula::pairs(K, m, 0.0L, 0.0L);
    for (std::size_t i = 0; i < m; ++i)
        for (std::size_t j = i + 1; j < m; ++j) {
            f.tau[i][j] = uniform(rng, 2.0, 4.0);
            f.tau[j][i] = uniform(rng, 2.0, 4.0);
            f.alpha[i][j] = f.alpha[j][i] = uniform(rng, 0.2, 0.3);
        }
    return f;
}

// g per kmol of the isomers 0..m-1 at the mole fractions x.
double isomerG(const NrtlFormula& f, const std::vector<double>& g, const std::vector<long double>& x) {
    const std::vector<long double> lnG = f.lnGamma(x);
    long double G = 0.0L;
    for (std::size_t i = 0; i < g.size(); ++i)
        if (x[i] > 0.0L) G += x[i] * (g[i] + std::log(x[i]) + lnG[i]);
    return double(G);
}

// The isomers' mole fractions at the result, the trace left out.
std::vector<long double> isomerFractions(const GLGEWBER_STATE& s, std::size_t m) {
    long double n = 0.0L;
    for (std::size_t i = 1; i <= m; ++i) n += s.sol.RN.evaluated(int(i));
    std::vector<long double> x;
    for (std::size_t i = 1; i <= m; ++i) x.push_back(s.sol.RN.evaluated(int(i)) / n);
    return x;
}

void twoIsomers(Tally& t, int runs) {
    std::mt19937 rng(84001);
    for (int k = 0; k < runs; ++k) {
        const NrtlFormula f = randomNrtl(rng, 3, 2);
        const std::vector<double> g = {0.0, uniform(rng, -1.0, 1.0)};
        const double gD = uniform(rng, 30.0, 60.0), T = uniform(rng, 300.0, 450.0);
        const double nA = uniform(rng, 0.05, 3.0), nB = uniform(rng, 0.05, 3.0);
        auto G = [&](double x) { return isomerG(f, g, {x, 1.0L - x, 0.0L}); };
        auto dG = [&](double x) {
            const std::vector<long double> mu = f.mu({x, 1.0L - x});
            return double(g[0] + mu[0] - g[1] - mu[1]);
        };
        const double lowest = lowestBinary(G, dG);
        GLGEWBER_STATE s = nrtlRun({{g[0], nA}, {g[1], nB}, {gD, 0.0}}, {{-1, 1, 0}, {-1, -1, 1}}, T, f, 1 + k % 2);
        const int status = solveNrtl(s);
        std::vector<long double> x = isomerFractions(s, 2);
        x.push_back(0.0L);
        judge(t, s, status, status == 0 ? isomerG(f, g, x) : 0.0, lowest);
    }
}

void threeIsomers(Tally& t, int runs) {
    std::mt19937 rng(84002);
    for (int k = 0; k < runs; ++k) {
        const NrtlFormula f = randomNrtl(rng, 4, 3);
        const std::vector<double> g = {0.0, uniform(rng, -1.0, 1.0), uniform(rng, -1.0, 1.0)};
        const double gD = uniform(rng, 30.0, 60.0), T = uniform(rng, 300.0, 450.0);
        const double n[3] = {uniform(rng, 0.05, 3.0), uniform(rng, 0.05, 3.0), uniform(rng, 0.05, 3.0)};
        const std::vector<long double> xLowest = testing::lowestTernaryMinimum(f, {g.begin(), g.end()});
        const double lowest = isomerG(f, g, {xLowest[0], xLowest[1], xLowest[2], 0.0L});
        GLGEWBER_STATE s = nrtlRun({{g[0], n[0]}, {g[1], n[1]}, {g[2], n[2]}, {gD, 0.0}},
                                   {{-1, 1, 0, 0}, {-1, 0, 1, 0}, {-1, -1, 0, 1}}, T, f, 1 + k % 2);
        const int status = solveNrtl(s);
        std::vector<long double> x = isomerFractions(s, 3);
        x.push_back(0.0L);
        judge(t, s, status, status == 0 ? isomerG(f, g, x) : 0.0, lowest);
    }
}

// Three isomers A = B, B = C in an NRTL liquid fed one of them alone (tau -0.5 to 2.5 each way,
// alpha 0.2 to 0.4, g/RT -0.5 to 0.5): where G has two minima, the lower one may lie between the
// lines from the one next to the feed.
void threeIsomersFedOne(Tally& t, int runs) {
    std::mt19937 rng(84007);
    for (int k = 0; k < runs; ++k) {
        NrtlFormula f = NrtlFormula::pairs(3, 3, 0.0L, 0.0L);
        for (std::size_t i = 0; i < 3; ++i)
            for (std::size_t j = i + 1; j < 3; ++j) {
                f.tau[i][j] = uniform(rng, -0.5, 2.5);
                f.tau[j][i] = uniform(rng, -0.5, 2.5);
                f.alpha[i][j] = f.alpha[j][i] = uniform(rng, 0.2, 0.4);
            }
        const std::vector<double> g = {uniform(rng, -0.5, 0.5), uniform(rng, -0.5, 0.5), uniform(rng, -0.5, 0.5)};
        const double T = uniform(rng, 300.0, 450.0);
        std::vector<double> n(3, 0.0);
        n[rng() % 3] = uniform(rng, 0.5, 2.0);
        const std::vector<long double> xLowest = testing::lowestTernaryMinimum(f, {g.begin(), g.end()});
        const double lowest = isomerG(f, g, xLowest);
        GLGEWBER_STATE s = nrtlRun({{g[0], n[0]}, {g[1], n[1]}, {g[2], n[2]}}, {{-1, 1, 0}, {0, -1, 1}}, T, f,
                                   1 + k % 2);
        const int status = solveNrtl(s);
        judge(t, s, status, status == 0 ? isomerG(f, g, isomerFractions(s, 3)) : 0.0, lowest);
    }
}

// Water with an organic liquid it splits from, by the original UNIFAC: groups as (subgroup,
// count) of the textbook tables.
struct Organic {
    const char* name;
    thermo::test::Comp groups;
};
const Organic kOrganics[] = {{"1-butanol", {{1, 1}, {2, 3}, {14, 1}}},
                             {"1-pentanol", {{1, 1}, {2, 4}, {14, 1}}},
                             {"n-hexane", thermo::test::kHexane},
                             {"n-pentane", thermo::test::kPentane},
                             {"benzene", thermo::test::kBenzene}};

void unifacPairs(Tally& t, int runs) {
    thermo::UNIF_PAR unif;
    std::string msg(80, ' ');
    if (thermo::MATRIX(test::binPath("OUNIF1.PAR"), msg, unif) != 0) {
        std::printf("OUNIF1.PAR not readable\n");
        return;
    }
    std::mt19937 rng(84003);
    for (int k = 0; k < runs; ++k) {
        const Organic& o = kOrganics[k % 5];
        const std::vector<thermo::test::Comp> comps = {thermo::test::kWater, o.groups};
        const double T = uniform(rng, 290.0, 360.0), dg = uniform(rng, -1.0, 3.0), nW = uniform(rng, 0.05, 1.95);
        auto mu = [&](double x) {
            const std::vector<double> gam = thermo::test::textbookGamma(thermo::test::original(), false, comps,
                                                                        {x, 1.0 - x}, T);
            return std::vector<double>{std::log(x * gam[0]), std::log((1.0 - x) * gam[1])};
        };
        auto G = [&](double x) {
            const std::vector<double> m = mu(x);
            return x * m[0] + (1.0 - x) * (dg + m[1]);
        };
        auto dG = [&](double x) {
            const std::vector<double> m = mu(x);
            return m[0] - dg - m[1];
        };
        const double lowest = lowestBinary(G, dG);
        GLGEWBER_STATE s =
            testing::makeRun(2, {{0.0, nW}, {dg, 2.0 - nW}}, {{-1, 1}}, T, kStandardPressure, 1 + k % 2);
        s.inp.IGL = 5;
        const int status = testing::solveUnifac(s, comps, unif);
        const double x = s.sol.RN.evaluated(1) / (s.sol.RN.evaluated(1) + s.sol.RN.evaluated(2));
        judge(t, s, status, status == 0 ? G(x) : 0.0, lowest);
    }
}

// Water = 1-butanol beside ethanol by the original and the modified UNIFAC in turn: T 320 to
// 400 K, g/RT of butanol 0.4 to 0.8, 1 to 3 kmol of water and of butanol and 0.2 to 0.5 of
// ethanol. The lowest minimum along the extent by the UNIFAC of the test support.
void waterButanolBesideEthanol(Tally& t, int runs) {
    thermo::UNIF_PAR original, modified;
    std::string msg(80, ' ');
    if (thermo::MATRIX(test::binPath("OUNIF1.PAR"), msg, original) != 0 ||
        thermo::MATRIX(test::binPath("MODUNIF4B.PAR"), msg, modified) != 0) {
        std::printf("UNIFAC parameter files not readable\n");
        return;
    }
    std::mt19937 rng(84008);
    for (int k = 0; k < runs; ++k) {
        testing::WaterButanolEthanol c{"", k % 2 == 0 ? 5 : 6, uniform(rng, 320.0, 400.0), 0.0,
                                       uniform(rng, 1.0, 3.0), uniform(rng, 1.0, 3.0), uniform(rng, 0.2, 0.5)};
        c.gB = uniform(rng, 0.4, 0.8) * kGasConstant * c.T;
        long double d = 0.0L;
        const double lowest = double(testing::gibbsAt(c, testing::lowestExtent(c), d));
        GLGEWBER_STATE s = testing::makeRun(2, {{0.0, c.nW}, {c.gB / (kGasConstant * c.T), c.nB}, {0.0, c.nE}},
                                            {{-1, 1, 0}}, c.T, kStandardPressure, 1 + (k / 2) % 2);
        s.inp.IGL = c.igl;
        const int status = testing::solveUnifac(s, {thermo::test::kWater, testing::kButanol, thermo::test::kEthanol},
                                                c.igl == 5 ? original : modified, c.igl);
        judge(t, s, status, status == 0 ? double(testing::gibbsAt(c, s.sol.XI(1), d)) : 0.0, lowest);
    }
}

// Critical data of the project's substances.csv (reference equations of state): ethane, propane,
// n-butane, n-pentane, n-hexane, carbon dioxide, hydrogen sulfide, methane.
using Critical = testing::GasData;
const Critical kGases[] = {{30.07, 305.322, 4872.2, 206.187, 0.0995},  {44.097, 369.89, 4251.2, 220.485, 0.1521},
                           {58.124, 425.125, 3796.0, 228.007, 0.201},  {72.151, 469.7, 3367.5, 231.605, 0.251},
                           {86.178, 507.82, 3044.1, 233.198, 0.3},     {44.009, 304.1282, 7377.3, 467.592, 0.22394},
                           {34.076, 373.1, 9000.0, 347.234, 0.1005},   {16.043, 190.564, 4599.2, 162.662, 0.01142}};

// Two gases of the list, T and p as `drawn` gives them, g/RT of B from -2 to 2. Right: status 0 at the lowest minimum where that is the lowest G;
// honest: status 1 with the lower G told where the lowest G lies where the largest root changes
// branch (no minimum there); false: another failure; wrong: status 0 above the lowest G.
// The conditions of one run of a gas pair.
struct GasPairConditions {
    std::size_t a, b; // gases of the list
    double T, P;      // K, kPa
    testing::PairParameters pair;
};

void gasPairs(Tally& t, int runs, std::uint32_t seed, const std::function<GasPairConditions(std::mt19937&)>& drawn) {
    std::mt19937 rng(seed);
    for (int k = 0; k < runs; ++k) {
        const GasPairConditions c = drawn(rng);
        const Critical& A = kGases[c.a];
        const Critical& B = kGases[c.b];
        const double T = c.T, P = c.P;
        const double gB = uniform(rng, -2.0, 2.0), nA = uniform(rng, 0.02, 0.98);
        testing::PengRobinsonFormula f{{{A.Tc, A.pc, A.omega}, {B.Tc, B.pc, B.omega}}, T, P};
        f.k = c.pair.k;
        f.l = c.pair.l;
        const testing::GasPairMinimum m = testing::lowestGasPairMinimum(f, 0.0, gB);
        GLGEWBER_STATE s = testing::gasPairRun(A, B, T, P, gB, nA, 1 + k % 2, c.pair);
        const int status = testing::solveGasPair(s);
        if (status < 0) continue;
        ++t.runs;
        const bool noMinimumAtTheLowest = m.lowestScanned < m.g - 1e-7;
        if (status != 0) {
            ++(noMinimumAtTheLowest && saysLowerElsewhere(s.sol) ? t.honest : t.falseFailure);
            continue;
        }
        const double x = s.sol.RN.evaluated(1) / (s.sol.RN.evaluated(1) + s.sol.RN.evaluated(2));
        const testing::PengRobinsonFormula::Gas v = f.at({x, 1.0L - x});
        const double g = double(x * (std::log(x) + v.lnPhi[0]) + (1.0 - x) * (gB + std::log(1.0 - x) + v.lnPhi[1]));
        ++(g <= std::min(m.g, m.lowestScanned) + 1e-7 ? t.right : t.wrong);
    }
}

// The NRTL pairs of three components as text: tau AB BA AC CA BC CB, alpha AB AC BC.
std::string pairsText(const NrtlFormula& f) {
    char text[200];
    std::snprintf(text, sizeof text, "tau %.6Lf %.6Lf %.6Lf %.6Lf %.6Lf %.6Lf alpha %.6Lf %.6Lf %.6Lf", f.tau[0][1],
                  f.tau[1][0], f.tau[0][2], f.tau[2][0], f.tau[1][2], f.tau[2][1], f.alpha[0][1], f.alpha[0][2],
                  f.alpha[1][2]);
    return text;
}

// Two isomers in an NRTL liquid (tau 2.5-4 each way, alpha 0.2-0.3) beside a volatile component
// ideal with both, over an ideal vapour: vapour pressures 20-100 kPa (isomers) and 300-5000 kPa,
// 100-800 kPa, 2 kmol of isomers and 0.2-3 kmol of the third.
testing::IsomersBesideAVolatile volatileIdealWithBoth(std::mt19937& rng) {
    testing::IsomersBesideAVolatile m{NrtlFormula::pairs(3, 2, 0.0L, 0.0L)};
    m.f.tau[0][1] = uniform(rng, 2.5, 4.0);
    m.f.tau[1][0] = uniform(rng, 2.5, 4.0);
    m.f.alpha[0][1] = m.f.alpha[1][0] = uniform(rng, 0.2, 0.3);
    m.gB = uniform(rng, -1.0, 1.0);
    m.pA = uniform(rng, 20.0, 100.0);
    m.pB = uniform(rng, 20.0, 100.0);
    m.pC = uniform(rng, 300.0, 5000.0);
    m.P = uniform(rng, 100.0, 800.0);
    m.nAB = 2.0;
    m.nC = uniform(rng, 0.2, 3.0);
    return m;
}

// The same beside a volatile component that mixes with neither isomer in the liquid: tau of the
// isomers -0.5-4, of C with each 1.5-4 each way, alpha 0.2-0.47; vapour pressure of C 300-4300 kPa,
// p 0.3-1.6 times it, 0.3-3 kmol of C.
testing::IsomersBesideAVolatile volatileMixingWithNeither(std::mt19937& rng) {
    testing::IsomersBesideAVolatile m{NrtlFormula::pairs(3, 2, 0.0L, 0.0L)};
    for (std::size_t i = 0; i < 3; ++i)
        for (std::size_t j = i + 1; j < 3; ++j) {
            const bool withC = j == 2;
            m.f.tau[i][j] = withC ? uniform(rng, 1.5, 4.0) : uniform(rng, -0.5, 4.0);
            m.f.tau[j][i] = withC ? uniform(rng, 1.5, 4.0) : uniform(rng, -0.5, 4.0);
            m.f.alpha[i][j] = m.f.alpha[j][i] = uniform(rng, 0.2, 0.47);
        }
    m.gB = uniform(rng, -0.7, 0.7);
    m.pA = uniform(rng, 20.0, 100.0);
    m.pB = uniform(rng, 20.0, 100.0);
    m.pC = uniform(rng, 300.0, 4300.0);
    m.P = m.pC * uniform(rng, 0.3, 1.6);
    m.nAB = 2.0;
    m.nC = uniform(rng, 0.3, 3.0);
    return m;
}

// Runs of a family of isomers beside a volatile, each drawn by draw, fed A at a share of 0.02-0.98
// and solved by the two methods in turn. A result's G is that of the two-phase model at its
// liquid amounts (all in the liquid for status 3, all in the vapour for 2).
void isomersBesideAVolatile(Tally& t, int runs, bool show, unsigned seed,
                            testing::IsomersBesideAVolatile (*draw)(std::mt19937&)) {
    std::mt19937 rng(seed);
    for (int k = 0; k < runs; ++k) {
        const testing::IsomersBesideAVolatile m = draw(rng);
        const double shareA = uniform(rng, 0.02, 0.98);
        GLGEWBER_STATE s = m.run(shareA, 1 + k % 2);
        const int status = solveNrtl(s);
        if (status < 0) continue;
        const testing::IsomersBesideAVolatile::Lowest lowest = m.lowest();
        if (status == 1) {
            ++t.runs;
            ++(saysLowerElsewhere(s.sol) ? t.honest : t.falseFailure);
            if (show)
                std::printf("  status 1: %s gB %.6f p0 %.4f %.4f %.3f P %.3f nC %.6f shareA %.6f method %d\n",
                            pairsText(m.f).c_str(), m.gB, m.pA, m.pB, m.pC, m.P, m.nC, shareA, 1 + k % 2);
            continue;
        }
        testing::IsomersBesideAVolatile::Amounts liquid{};
        if (status == 0) {
            thermo::ModelAreas areas;
            areas.ww = s.ww;
            ThermoModels models(areas, {0, s.inp.Mi_Regel, 2});
            models.setTemperature(3, s.bank.KOEF, s.inp.T);
            s.vle.ETAV = s.sol.XI(2);
            VLEDAT(s, models);
            liquid = {s.vle.RN_L(1), s.vle.RN_L(2), s.vle.RN_L(3)};
        } else if (status == 3) {
            liquid = {s.sol.RN.evaluated(1), s.sol.RN.evaluated(2), s.sol.RN.evaluated(3)};
        } else if (status != 2) {
            ++t.runs;
            ++t.falseFailure;
            continue;
        }
        ++t.runs;
        const bool right = m.G(liquid) <= lowest.G + 1e-7;
        ++(right ? t.right : t.wrong);
        if (!right && show)
            std::printf("  wrong: %s gB %.6f p0 %.4f %.4f %.3f P %.3f nC %.6f shareA %.6f method %d status %d: "
                        "G %.9Lf lowest %.9Lf\n",
                        pairsText(m.f).c_str(), m.gB, m.pA, m.pB, m.pC, m.P, m.nC, shareA, 1 + k % 2, status,
                        m.G(liquid), lowest.G);
    }
}

} // namespace

int main(int argc, char** argv) {
    const int runs = argc > 1 ? std::atoi(argv[1]) : 300;
    Tally two{"NRTL, two isomers + trace"}, three{"NRTL, three isomers + trace"}, pairs{"UNIFAC pairs, A = B"};
    twoIsomers(two, runs);
    two.print();
    threeIsomers(three, runs);
    three.print();
    Tally fedOne{"NRTL, three isomers fed one"};
    threeIsomersFedOne(fedOne, runs);
    fedOne.print();
    unifacPairs(pairs, runs);
    pairs.print();
    Tally beside{"UNIFAC, W = B beside ethanol"};
    waterButanolBesideEthanol(beside, runs);
    beside.print();
    // T from 0.6 to 1.3 times the higher critical temperature, p from 300 kPa to 30 MPa (even in
    // ln p).
    Tally gases{"Peng-Robinson gas pairs"};
    gasPairs(gases, runs, 84004, [](std::mt19937& rng) {
        const std::size_t a = rng() % 8, b = (a + 1 + rng() % 7) % 8;
        const double T = uniform(rng, 0.6, 1.3) * std::max(kGases[a].Tc, kGases[b].Tc);
        return GasPairConditions{a, b, T, 300.0 * std::exp(uniform(rng, 0.0, std::log(100.0))), {}};
    });
    gases.print();
    // T from 1 to 1.5 times the higher critical temperature, p from 40 to 300 MPa, k_ij from 0.3 to
    // 0.7 or l_ij from -0.3 to -0.15, where G can have two minima.
    Tally parameters{"Peng-Robinson, k_ij or l_ij"};
    gasPairs(parameters, runs, 84006, [](std::mt19937& rng) {
        const std::size_t a = rng() % 8, b = (a + 1 + rng() % 7) % 8;
        const double T = uniform(rng, 1.0, 1.5) * std::max(kGases[a].Tc, kGases[b].Tc);
        const double P = 4e4 * std::exp(uniform(rng, 0.0, std::log(7.5)));
        const bool k = rng() % 2 == 0;
        const double v = k ? uniform(rng, 0.3, 0.7) : uniform(rng, -0.3, -0.15);
        return GasPairConditions{a, b, T, P, {k ? v : 0.0, k ? 0.0 : v}};
    });
    parameters.print();
    Tally vle{"NRTL isomers + volatile, VLE"};
    isomersBesideAVolatile(vle, runs, argc > 2, 84005, volatileIdealWithBoth);
    vle.print();
    Tally apart{"NRTL isomers + C apart, VLE"};
    isomersBesideAVolatile(apart, runs, argc > 2, 84007, volatileMixingWithNeither);
    apart.print();
    return 0;
}
