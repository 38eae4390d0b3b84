// Element-built ideal-gas runs through the built EQSOLV (reaction data given, no bank), with
// standard values so far apart that species fall far below the smallest amount, below the range
// of a double and below the field's 1E-999. Every written amount is held to the equilibrium of the
// test's own element-potential solve in long double (element_potentials.hpp), species by species
// in logarithms, and every reaction to its own law in logarithms from the written amounts alone.
// Families: random formulas over two or three elements; the same with a charge whose carriers are
// all fed 1e-10 kmol (so that the charge, 0, is held by trace species alone); A + B = C with C's law
// from 1e-250 down to below 1e-1000 kmol. Every other run by the gradient method. Each family
// takes a third of VESTRAL_GRID_CASES runs (default 300).

#include "element_potentials.hpp"
#include "harness.hpp"
#include "program_run.hpp"
#include "reaction_basis.hpp"
#include "written_run.hpp"

#include <common/constants.hpp>
#include <common/fixed_format.hpp>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <iostream>
#include <numeric>
#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace vestral::eqsolv::test {
namespace {

using LD = long double;

enum class Family { Formulas, Charge, DeepTrace };

struct GridCase {
    std::vector<std::vector<int>> atoms; // atoms[i][e]
    std::vector<double> g;               // mu0 / RT + ln(p / p0)
    std::vector<double> n0;              // written feed (0 for none)
    std::vector<std::vector<double>> nu;
    double T = 1000.0, P = 101.325;
    int method = 1;
};

class Maker {
public:
    explicit Maker(std::uint64_t seed) : rng_(seed) {}

    GridCase make(Family f) {
        GridCase c;
        c.T = std::array<double, 5>{500.0, 800.0, 1000.0, 1500.0, 2000.0}[static_cast<std::size_t>(pick(0, 4))];
        if (f == Family::DeepTrace) return deepTrace(c);
        const int E = pick(2, 3), K = pick(E + 1, 6);
        const double span = std::array<double, 3>{40.0, 400.0, 2500.0}[static_cast<std::size_t>(pick(0, 2))];
        for (;;) {
            c.atoms.assign(static_cast<std::size_t>(K), std::vector<int>(static_cast<std::size_t>(E), 0));
            for (auto& row : c.atoms)
                while (std::all_of(row.begin(), row.end(), [](int v) { return v == 0; }))
                    for (auto& v : row) v = pick(0, 3);
            if (distinctRows(c.atoms) && rank(c.atoms) == E) break;
        }
        c.n0.assign(static_cast<std::size_t>(K), 0.0);
        for (auto& n : c.n0)
            if (unit() < 0.45) n = written(0.05 + 5.0 * unit());
        if (std::all_of(c.n0.begin(), c.n0.end(), [](double n) { return n == 0.0; })) c.n0[0] = 1.0;
        if (f == Family::Charge) addCharge(c);
        for (std::size_t i = 0; i < c.atoms.size(); ++i) c.g.push_back(span * (unit() - 0.5));
        c.nu = reactionsOf(c.atoms);
        return c;
    }

private:
    std::mt19937_64 rng_;
    double unit() { return std::uniform_real_distribution<double>(0.0, 1.0)(rng_); }
    int pick(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng_); }
    static double written(double v) { return num(vestral::formatE(v, 13, 7)); }

    static bool distinctRows(const std::vector<std::vector<int>>& a) {
        for (std::size_t i = 0; i < a.size(); ++i)
            for (std::size_t k = i + 1; k < a.size(); ++k)
                if (a[i] == a[k]) return false;
        return true;
    }
    static int rank(std::vector<std::vector<int>> a) {
        std::vector<std::vector<double>> m;
        for (const auto& r : a) m.emplace_back(r.begin(), r.end());
        int rk = 0;
        const std::size_t E = m[0].size();
        for (std::size_t c = 0; c < E; ++c) {
            std::size_t p = static_cast<std::size_t>(rk);
            while (p < m.size() && std::fabs(m[p][c]) < 1e-9) ++p;
            if (p == m.size()) continue;
            std::swap(m[p], m[static_cast<std::size_t>(rk)]);
            for (std::size_t r = 0; r < m.size(); ++r) {
                if (r == static_cast<std::size_t>(rk)) continue;
                const double f = m[r][c] / m[static_cast<std::size_t>(rk)][c];
                for (std::size_t k = 0; k < E; ++k) m[r][k] -= f * m[static_cast<std::size_t>(rk)][k];
            }
            ++rk;
        }
        return rk;
    }

    // A charge column: species fed at 0 carry charges in -2..2 that sum to 0 over them, every fed
    // species none; at least one positive and one negative carrier.
    void addCharge(GridCase& c) {
        std::vector<std::size_t> unfed;
        for (std::size_t i = 0; i < c.n0.size(); ++i)
            if (c.n0[i] == 0.0) unfed.push_back(i);
        if (unfed.size() < 2) {
            // Two more species, fed at 0, to carry it.
            for (int k = 0; k < 2; ++k) {
                std::vector<int> row(c.atoms[0].size());
                for (auto& v : row) v = pick(0, 2);
                row[0] = row[0] == 0 ? 1 : row[0];
                c.atoms.push_back(row);
                c.n0.push_back(0.0);
                unfed.push_back(c.atoms.size() - 1);
            }
        }
        std::vector<int> q(c.atoms.size(), 0);
        int sum = 0;
        for (std::size_t k = 0; k + 1 < unfed.size(); ++k) sum += q[unfed[k]] = pick(-2, 2);
        q[unfed.back()] = -sum;
        if (std::abs(sum) > 3 || std::all_of(q.begin(), q.end(), [](int v) { return v == 0; })) {
            q.assign(q.size(), 0);
            q[unfed[0]] = 1;
            q[unfed[1]] = -1;
        }
        for (std::size_t i = 0; i < c.atoms.size(); ++i) c.atoms[i].push_back(q[i]);
        // Two species of one formula but their charge stay apart; a charge that makes the rows
        // dependent is dropped again by the rank test of the caller's next draw.
    }

    // A + B = C: A and B fed, C's law ln x_C = ln K + ln x_A + ln x_B far below the range of a
    // double (ln K from -575 down to -2500).
    GridCase deepTrace(GridCase& c) {
        c.atoms = {{1, 0}, {0, 1}, {1, 1}};
        c.n0 = {written(0.2 + 3.0 * unit()), written(0.2 + 3.0 * unit()), 0.0};
        c.g = {5.0 * (unit() - 0.5), 5.0 * (unit() - 0.5), 0.0};
        c.g[2] = c.g[0] + c.g[1] + 575.0 + 1925.0 * unit();
        c.nu = {{-1.0, -1.0, 1.0}};
        return c;
    }
};

std::vector<double> feedTaken(const GridCase& c);

// The run file of a case; it feeds what the own solve takes (feedTaken).
RunFile runFileOf(const GridCase& c) {
    const std::vector<double> n0 = feedTaken(c);
    RunFile r;
    r.T = c.T;
    r.P = c.P;
    r.IDAT = 2;
    r.I_BER_METH = c.method;
    const double RT = kGasConstant * c.T;
    for (std::size_t i = 0; i < c.g.size(); ++i) {
        Component comp;
        comp.nameD = "S" + std::to_string(i + 1);
        comp.molarMass = 10.0;
        comp.g0 = 0.0;
        comp.n0 = n0[i];
        r.comps.push_back(comp);
    }
    r.nu = c.nu;
    for (const auto& row : c.nu) {
        double d = 0.0;
        for (std::size_t i = 0; i < row.size(); ++i) d += row[i] * c.g[i];
        r.drg0.push_back(RT * d);
    }
    return r;
}

// The feed of a case: an amount drawn at 0 is fed 1e-10 kmol, so that the traces it forms and the
// quantities only traces carry stand beside the majors.
std::vector<double> feedTaken(const GridCase& c) {
    std::vector<double> n0 = c.n0;
    for (auto& n : n0)
        if (n < 1e-11) n = 1e-10;
    return n0;
}

struct Outcome {
    // ByLaws: right by its laws and balances, where the own solve did not converge.
    enum Kind { Right, Honest, False, Wrong, ByLaws } kind = Right;
    std::string why;
};

// ln(10) times log10 of the field's smallest magnitude, 0.1000000-999.
constexpr double kLog10Smallest = -1000.0;

// Every reaction's law from the written amounts lg (log10): sum_i nu_i (g_i + ln x_i) within 1e-6
// and what seven digits allow, where the field holds every amount of the reaction; else why not.
std::string lawMissed(const GridCase& c, const std::vector<double>& lg) {
    long double lnTotal = 0.0L, most = -HUGE_VALL;
    for (double v : lg) most = std::max<long double>(most, v * std::log(10.0L));
    for (double v : lg) lnTotal += std::exp(v * std::log(10.0L) - most);
    lnTotal = most + std::log(lnTotal);
    for (std::size_t j = 0; j < c.nu.size(); ++j) {
        long double f = 0.0L, printed = 0.0L;
        bool inField = true;
        for (std::size_t i = 0; i < lg.size(); ++i) {
            if (c.nu[j][i] == 0.0) continue;
            inField = inField && lg[i] > kLog10Smallest;
            f += c.nu[j][i] * (c.g[i] + lg[i] * std::log(10.0L) - lnTotal);
            printed += std::fabs(c.nu[j][i]) * 1e-6L;
        }
        if (inField && !(std::fabs(f) <= 1e-6L + printed)) {
            std::ostringstream o;
            o << "reaction " << j + 1 << " misses its law by " << static_cast<double>(f);
            return o.str();
        }
    }
    return {};
}

// Every balance from the written amounts lg (log10), with the element columns recombined along
// those amounts (so that a quantity of traces alone is one of them), each to 1e-6 of its carriers
// and its feed; else why not.
std::string balanceMissed(const IdealGasSystem& sys, const std::vector<double>& lg) {
    std::vector<std::size_t> order(lg.size());
    for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) { return lg[a] > lg[b]; });
    std::vector<std::vector<double>> T;
    const IdealGasSystem t = detail_potentials::separated(sys, order, T);
    for (std::size_t e = 0; e < t.atoms[0].size(); ++e) {
        long double sum = 0.0L, size = 0.0L;
        for (std::size_t i = 0; i < lg.size(); ++i) {
            const long double n = std::pow(10.0L, static_cast<long double>(lg[i])), a = t.atoms[i][e];
            sum += a * (n - static_cast<long double>(t.n0[i]));
            size += std::fabs(a) * n;
        }
        long double feed = 0.0L;
        for (std::size_t i = 0; i < lg.size(); ++i) feed += t.atoms[i][e] * static_cast<long double>(t.n0[i]);
        if (!(std::fabs(sum) <= 1e-6L * (size + std::fabs(feed)))) {
            std::ostringstream o;
            o << "balance " << e + 1 << " off by " << static_cast<double>(sum / (size + std::fabs(feed)));
            return o.str();
        }
    }
    return {};
}

Outcome judge(const GridCase& c, const std::vector<std::string>& lines) {
    IdealGasSystem sys;
    for (const auto& row : c.atoms) sys.atoms.emplace_back(row.begin(), row.end());
    sys.g = c.g;
    sys.n0 = feedTaken(c);
    const PotentialSolution eq = elementPotentialEquilibrium(sys);
    const std::size_t K = c.g.size(), R = c.nu.size();
    if (lines.empty()) return {Outcome::False, "no result file"};
    const int status = std::atoi(lines[0].c_str());
    // Positive feeds bound the amounts and G of an ideal gas is convex: every run has its
    // equilibrium, so no failure here is an honest one.
    if (status != 0) return {Outcome::False, "status " + std::to_string(status)};
    if (lines.size() < 9 + R + K) return {Outcome::Wrong, "short result file"};
    std::vector<double> lg(K);
    for (std::size_t i = 0; i < K; ++i) {
        lg[i] = log10Field(lines[9 + R + i]);
        if (!std::isfinite(lg[i])) return {Outcome::Wrong, "amount " + std::to_string(i + 1) + " " + lines[9 + R + i]};
    }
    if (std::string why = lawMissed(c, lg); !why.empty()) return {Outcome::Wrong, why};
    if (!eq.ok) {
        // Without the own solve: the laws above, and every balance from the written amounts.
        if (std::string why = balanceMissed(sys, lg); !why.empty()) return {Outcome::Wrong, why};
        return {Outcome::ByLaws, "right by its laws and balances (own solve did not converge)"};
    }
    // Every species to the own solve: seven digits carry up to 5e-7 of the amount, and the
    // solver's laws are held to 1e-6.
    for (std::size_t i = 0; i < K; ++i) {
        const double own = static_cast<double>(eq.lnN[i] / std::log(10.0L));
        const double off = own < kLog10Smallest ? lg[i] - kLog10Smallest : lg[i] - own;
        if (!(std::fabs(off) * std::log(10.0) <= 2e-6)) {
            std::ostringstream o;
            o.precision(10);
            o << "species " << i + 1 << " written " << lines[9 + R + i] << ", its law and balances give 1e" << own;
            return {Outcome::Wrong, o.str()};
        }
    }
    return {};
}

std::string describe(const GridCase& c) {
    std::ostringstream o;
    o.precision(17);
    o << "T=" << c.T << " p=" << c.P << "\n";
    for (std::size_t i = 0; i < c.g.size(); ++i) {
        o << "  g=" << c.g[i] << " n0=" << c.n0[i] << " atoms=";
        for (int a : c.atoms[i]) o << a << " ";
        o << " nu=";
        for (const auto& row : c.nu) o << row[i] << " ";
        o << "\n";
    }
    return o.str();
}

int gridCases() {
    const char* e = std::getenv("VESTRAL_GRID_CASES");
    return e != nullptr && std::atoi(e) > 0 ? std::atoi(e) / 3 : 100;
}

// Failures shown per family: VESTRAL_GRID_SHOW, default 3.
int shownFailures() {
    const char* e = std::getenv("VESTRAL_GRID_SHOW");
    return e != nullptr && std::atoi(e) > 0 ? std::atoi(e) : 3;
}

void expectFamilyRight(Family f, std::uint64_t seed, const char* name) {
    Maker maker(seed);
    int counts[5] = {};
    int shown = 0;
    const int cases = gridCases();
    for (int run = 0; run < cases; ++run) {
        GridCase c = maker.make(f);
        c.method = 1 + run % 2;
        if (c.nu.empty() || c.nu.size() > 12 || c.g.size() > 12) continue;
        TempDir dir;
        dir.write("TO_DAL2.DAT", runFileOf(c).text());
        std::vector<std::string> lines;
        if (runEqsolv(dir.path())) lines = splitLines(dir.read("FROM_DL2.DAT"));
        const Outcome o = judge(c, lines);
        ++counts[o.kind];
        if (o.kind == Outcome::Right || ++shown > shownFailures()) continue;
        // A result that misses its law or its balances fails the test; a run that ends without
        // one is counted and shown, and fails the test at the end.
        if (o.kind == Outcome::Wrong) ADD_FAILURE() << name << " run " << run << ": " << o.why << "\n" << describe(c);
        else std::cout << name << " run " << run << ": " << o.why << "\n" << describe(c);
    }
    std::cout << name << ": " << counts[0] + counts[1] + counts[2] + counts[3] + counts[4] << " runs, "
              << counts[Outcome::Right] + counts[Outcome::ByLaws] << " right (" << counts[Outcome::ByLaws]
              << " by their laws and balances alone), " << counts[Outcome::Honest] << " honest, "
              << counts[Outcome::False] << " false, " << counts[Outcome::Wrong] << " wrong\n";
    EXPECT_EQ(counts[Outcome::Wrong], 0);
    // Every run here has its equilibrium: a failure status is a false one.
    EXPECT_EQ(counts[Outcome::False], 0);
}

TEST(TraceLawGrid, ElementBuiltGas) { expectFamilyRight(Family::Formulas, 8001, "element-built gas"); }
TEST(TraceLawGrid, ChargeHeldByTracesAlone) { expectFamilyRight(Family::Charge, 8002, "charge held by traces"); }
TEST(TraceLawGrid, OneTraceBelowTheDoubleRange) { expectFamilyRight(Family::DeepTrace, 8003, "A + B = C, deep trace"); }

// A run file of the ideal gas with the reaction data ln K_j (IDAT 2: -DRG0 / RT of the mole
// fractions) at 1000 K, and the feed n0.
RunFile gasRun(const std::vector<std::vector<double>>& nu, const std::vector<double>& lnK, const std::vector<double>& n0) {
    RunFile r;
    r.T = 1000.0;
    r.IDAT = 2;
    for (std::size_t i = 0; i < n0.size(); ++i) {
        Component c;
        c.nameD = "S" + std::to_string(i + 1);
        c.molarMass = 10.0;
        c.n0 = n0[i];
        r.comps.push_back(c);
    }
    r.nu = nu;
    for (double v : lnK) r.drg0.push_back(-kGasConstant * r.T * v);
    return r;
}

// ln K at 1000 K as the run file carries it.
double lnKWrittenAt1000K(double lnK) { return test::lnKWritten(lnK, 1000.0); }

// A + B = C from 1 kmol of A and of B (C fed at 0): n_A = n_B = 1 and n = 2 to far below their
// last places, so x_C = K x_A x_B gives n_C = K / 2. K is set for n_C near the bottom of the range of a double, below it,
// among the subnormal numbers and below the field's smallest magnitude 0.1000000-999 (written at
// it, and said on standard error). The product of the mole fractions is K, and the determinant
// the trace's own.
TEST(TraceLaws, OneTraceAtItsOwnLawBelowTheFloor) {
    const double ln10 = std::log(10.0);
    for (const double log10nC : {-303.681936, -305.30103, -319.52288, -1100.5}) {
        const double lnK = lnKWrittenAt1000K((log10nC + std::log10(2.0)) * ln10);
        const Written w = runWritten(gasRun({{-1.0, -1.0, 1.0}}, {lnK}, {1.0, 1.0, 0.0}));
        ASSERT_GE(w.lines.size(), 13u) << log10nC;
        EXPECT_EQ(std::atoi(w.lines[0].c_str()), 0) << log10nC;
        const double expected = (lnK - std::log(2.0)) / ln10;
        const double shown = log10Field(w.lines[12]);
        if (expected > kLog10Smallest) {
            EXPECT_NEAR(shown, expected, 1e-6) << w.lines[12];
            EXPECT_EQ(w.run.errors, "") << log10nC;
            // Record 65, Prod_x(R 1) = x_C / (x_A x_B), is K at the equilibrium.
            ASSERT_GE(w.lines.size(), 65u);
            EXPECT_NEAR(log10Field(w.lines[64]), lnK / ln10, 1e-6) << w.lines[64];
            // Record 27, DET_G(hom_V) = RT d2(G/RT)/dxi2 = RT (1/n_A + 1/n_B + 1/n_C - 1/n), ruled
            // by 1/n_C: RT / n_C to far below its seven digits.
            EXPECT_NEAR(log10Field(w.lines[26]), std::log10(kGasConstant * 1000.0) - expected, 1e-6) << w.lines[26];
        } else {
            EXPECT_EQ(w.lines[12], "0.1000000-999");
            EXPECT_NE(w.run.errors.find("n( 3) = 1E-1101 kmol"), std::string::npos) << w.run.errors;
        }
        for (std::size_t i = 10; i <= 11; ++i) EXPECT_NEAR(num(w.lines[i]), 1.0, 1e-9) << w.lines[i];
    }
}

// Species X+ (1), Y2- (2), A (3), B (4), C = AB (5) and Z+ = X+ B (6), the ions fed at 0: the
// charge n1 - 2 n2 + n6 is 0 and only traces carry it. Reactions
// A + B = C (K1 = 1), 2 X+ + Y2- = 2 A + B (K2 = e^-331) and X+ + B = Z+ (K3 = 4). The majors:
// with a = 1 kmol of A and of B, A + B = C at K1 = 1 gives n_C = a (1 - 1/sqrt 2),
// x_A = x_B = sqrt 2 - 1, n = a (1 + 1/sqrt 2). The ions: x_Y = K2 x_A^2 x_B / x_X^2 and
// x_Z = K3 x_B x_X, and the charge x_X - 2 x_Y + x_Z = 0 gives x_X^3 (1 + K3 x_B) = 2 K2 x_A^2 x_B:
// x_X = 4.56e-49, so n_X = 7.78e-49, n_Y = 1.03e-48 and n_Z = 1.29e-48 kmol.
TEST(TraceLaws, ChargeHeldByTracesAlone) {
    const double lnK2 = lnKWrittenAt1000K(-331.0), lnK3 = lnKWrittenAt1000K(std::log(4.0));
    const RunFile f = gasRun({{0.0, 0.0, -1.0, -1.0, 1.0, 0.0}, {2.0, 1.0, -2.0, -1.0, 0.0, 0.0},
                              {-1.0, 0.0, 0.0, -1.0, 0.0, 1.0}},
                             {lnKWrittenAt1000K(0.0), lnK2, lnK3}, {0.0, 0.0, 1.0, 1.0, 0.0, 0.0});
    const Written w = runWritten(f);
    ASSERT_GE(w.lines.size(), 18u);
    EXPECT_EQ(std::atoi(w.lines[0].c_str()), 0);
    const double a = 1.0, n = a * (1.0 + 1.0 / std::sqrt(2.0)), xA = std::sqrt(2.0) - 1.0;
    const double lnX = (std::log(2.0) + lnK2 + 3.0 * std::log(xA) - std::log1p(std::exp(lnK3) * xA)) / 3.0;
    const double lnY = lnK2 + 3.0 * std::log(xA) - 2.0 * lnX, lnZ = lnK3 + std::log(xA) + lnX;
    const double expected[] = {lnX, lnY, std::log(xA), std::log(xA), std::log(3.0 - 2.0 * std::sqrt(2.0)), lnZ};
    for (std::size_t i = 0; i < 6; ++i)
        EXPECT_NEAR(log10Field(w.lines[12 + i]), (expected[i] + std::log(n)) / std::log(10.0), 1e-6)
            << "species " << i + 1 << ": " << w.lines[12 + i];
}

// Run 86 of the element-built grid with its standard values halved and quartered: species held at
// the lowest amount the trace iteration carries, each by a reaction of its own, beside traces that
// a conserved quantity of traces alone ties to them, so that they reach their laws only together.
// Every written amount (down to 1e-884) to the own element-potential solve.
TEST(TraceLaws, SpeciesBelowTheRangeTiedByAQuantityOfTracesAlone) {
    for (const double share : {0.25, 0.5}) {
        GridCase c;
        c.T = 800.0;
        c.atoms = {{2, 1, 2}, {0, 2, 3}, {2, 3, 1}, {2, 2, 3}, {3, 3, 0}, {2, 0, 2}};
        for (const double g : {-1190.659837230522, 88.927244420684843, -1022.880723438831, -294.91000347167659,
                               1192.9802241216821, 229.48982075390839})
            c.g.push_back(share * g);
        c.n0 = {0.4777519, 0.0, 0.0, 0.0, 0.0, 3.789232};
        c.nu = reactionsOf(c.atoms);
        TempDir dir;
        dir.write("TO_DAL2.DAT", runFileOf(c).text());
        std::vector<std::string> lines;
        if (runEqsolv(dir.path())) lines = splitLines(dir.read("FROM_DL2.DAT"));
        const Outcome o = judge(c, lines);
        EXPECT_EQ(o.kind, Outcome::Right) << share << ": " << o.why;
    }
}

// Run 7019 of the law grid's ideal gases at 1000 K: nine species over three elements, 4,671 kmol of
// one that the equilibrium breaks down to 3e-9 kmol. The species drawn at 0 (fed 1e-10 kmol)
// alone carry the difference of the first two elements, -8e-10 kmol beside majors of 1,601 and
// 3,123 kmol, so that five traces share four reactions of their own. The recombined reactions
// for the traces must not pivot on what rounding leaves of a trace's coefficient (both methods
// ended 1). Every written amount to the own element-potential solve.
TEST(TraceLaws, FiveTracesTiedByAQuantityOfTracesAloneBesideThousandsOfKmol) {
    // Reaction j forms species 3 + j from the first three; its DRG0 in kJ/kmol as written.
    const std::vector<std::vector<double>> nu = {
        {-5, -1, 1, 6, 0, 0, 0, 0, 0}, {-7, -5, 5, 0, 6, 0, 0, 0, 0}, {-3, -5, 3, 0, 0, 4, 0, 0, 0},
        {-1, -1, 1, 0, 0, 0, 2, 0, 0}, {1, -1, -1, 0, 0, 0, 0, 2, 0}, {-11, -13, 7, 0, 0, 0, 0, 0, 12}};
    const double drg0[] = {1662348.466, 3297114.356, 1627686.466, 291058.084, -551211.21, 3889138.774};
    for (const int method : {1, 2}) {
        GridCase c;
        c.P = 890.6554;
        c.method = method;
        c.atoms = {{1, 1, 3}, {1, 3, 0}, {0, 2, 3}, {1, 1, 2}, {2, 2, 1}, {2, 3, 0}, {1, 1, 0}, {0, 2, 0}, {2, 3, 1}};
        c.n0 = {0.001779158, 0.0, 0.0, 4671.379, 26.25713, 0.0, 0.0, 0.0, 0.0};
        c.nu = nu;
        c.g.assign(9, 0.0);
        for (std::size_t j = 0; j < nu.size(); ++j) c.g[3 + j] = drg0[j] / (kGasConstant * c.T * nu[j][3 + j]);
        TempDir dir;
        dir.write("TO_DAL2.DAT", runFileOf(c).text());
        std::vector<std::string> lines;
        if (runEqsolv(dir.path())) lines = splitLines(dir.read("FROM_DL2.DAT"));
        const Outcome o = judge(c, lines);
        EXPECT_EQ(o.kind, Outcome::Right) << "method " << method << ": " << o.why;
    }
}

} // namespace
} // namespace vestral::eqsolv::test
