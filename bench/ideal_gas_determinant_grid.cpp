// Ideal-gas runs with traces and small species, each run's stability determinant DET_G judged by
// the Cauchy-Binet sum over its reactions at the amounts the run reached (not a benchmark).
// Families: one reaction whose reactants end as one to three traces; compounds formed from element
// species (an element used up is a trace shared by every reaction that forms a compound of it);
// reactions among molecules of random formulas; one or two small species (shares of the gas from
// 1e-16 to 1e-4) in two or three reactions of majors. Traces from 1e-20 down to 1e-700 and below,
// majors of very different sizes, inert species; each run by the Newton and the step method. Per
// family two lines: runs that end 0, right (sign and log10 magnitude within 1e-6, the double DET_G
// within 1e-5 where a double holds it), wrong sign, wrong magnitude, other statuses and the worst
// difference in log10; the coverage (runs with traces below 1e-20, with two in one reaction,
// traces in two reactions or more, traces below the range of a double, the smallest) and the
// largest cancellation in the reference sum.
//
// usage: ideal_gas_determinant_grid [runs per family, 500] [any second word: list every miss]

#include "fixtures.hpp"
#include "gibbs_minimum.hpp"
#include "ideal_gas_determinant.hpp"

#include <common/constants.hpp>
#include <common/wide_real.hpp>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

namespace {

using namespace vestral;
using namespace vestral::eqsolv;

constexpr double kTrace = 1e-20;    // amount below which a species counts as a trace here
constexpr double kTolerance = 1e-6; // in log10 |DET_G|

struct Run {
    std::vector<testing::Species> sp;
    std::vector<std::vector<double>> nu; // nu[j][i]
    double T = 1000.0, P = kStandardPressure;
};

struct Tally {
    const char* name;
    int solved = 0, right = 0, wrongSign = 0, wrongMagnitude = 0, otherStatus = 0;
    int withTraces = 0, severalInOne = 0, shared = 0, belowDouble = 0;
    double worst = 0.0, smallestLog10 = 0.0, worstCancellation = 1.0;
    void print() const {
        std::printf("%-26s ends 0 %5d  right %5d  wrong sign %3d  wrong magnitude %3d  other status %3d  "
                    "worst %.2e\n",
                    name, solved, right, wrongSign, wrongMagnitude, otherStatus, worst);
        std::printf("%-26s with traces %5d  2+ in one reaction %5d  in 2+ reactions %5d  below 1e-308 %5d  "
                    "smallest 1e%.0f  cancellation %.1e\n",
                    "", withTraces, severalInOne, shared, belowDouble, smallestLog10, worstCancellation);
    }
};

void printRun(const Run& r, int method) {
    std::printf("    T %.17g P %.17g method %d\n", r.T, r.P, method);
    for (const testing::Species& s : r.sp) std::printf("    g %.17g n0 %.17g\n", s.g, s.n0);
    for (const auto& row : r.nu) {
        std::printf("    nu");
        for (double v : row) std::printf(" %.17g", v);
        std::printf("\n");
    }
}

// The coverage of a run that ended 0 at the amounts log10n.
void countCoverage(Tally& t, const Run& r, const std::vector<long double>& log10n) {
    const long double trace = std::log10(kTrace);
    bool any = false, twoInOne = false;
    for (std::size_t i = 0; i < log10n.size(); ++i) {
        if (!(log10n[i] < trace)) continue;
        any = true;
        t.smallestLog10 = std::min(t.smallestLog10, static_cast<double>(log10n[i]));
        if (log10n[i] < -308.0L) ++t.belowDouble;
        int reactions = 0;
        for (const auto& row : r.nu) reactions += row[i] != 0.0;
        if (reactions >= 2) ++t.shared;
    }
    for (const auto& row : r.nu) {
        int inOne = 0;
        for (std::size_t i = 0; i < log10n.size(); ++i) inOne += row[i] != 0.0 && log10n[i] < trace;
        twoInOne = twoInOne || inOne >= 2;
    }
    t.withTraces += any;
    t.severalInOne += twoInOne;
}

enum class Miss { None, Sign, Magnitude };

// What is wrong with the run's determinants against the expected one; `off` takes the difference
// in log10.
Miss missOf(const Solution& sol, const testing::GasDeterminant& expected, double& off) {
    const WideReal det = sol.DET_G_HOM_V;
    off = std::fabs(det.log10Magnitude() - static_cast<double>(expected.log10));
    if ((det.significand() > 0.0) != expected.positive || (sol.DET_G > 0.0) != expected.positive) return Miss::Sign;
    if (!(off <= kTolerance)) return Miss::Magnitude;
    // The double DET_G is the same value where a double holds it.
    const long double value = std::pow(10.0L, expected.log10);
    if (value < 1e300L && value > 1e-300L && !(std::fabs(sol.DET_G - value) <= 1e-5L * value)) return Miss::Magnitude;
    return Miss::None;
}

// Solves the run by `method` and judges its determinant.
void judge(Tally& t, const Run& r, int method, bool show) {
    GLGEWBER_STATE s = testing::makeRun(1, r.sp, r.nu, r.T, r.P, method);
    const int status = testing::solveLikeMain(s);
    if (status != 0) {
        ++t.otherStatus;
        if (show) {
            std::printf("  %s: status %d\n", t.name, status);
            printRun(r, method);
        }
        return;
    }
    ++t.solved;
    std::vector<long double> log10n(r.sp.size());
    for (std::size_t i = 0; i < log10n.size(); ++i)
        log10n[i] = s.sol.RN.amount(static_cast<int>(i) + 1).log10Magnitude();
    countCoverage(t, r, log10n);
    const testing::GasDeterminant expected = testing::cauchyBinet(r.nu, log10n);
    t.worstCancellation = std::max(t.worstCancellation, static_cast<double>(expected.cancellation));
    double off = 0.0;
    const Miss miss = missOf(s.sol, expected, off);
    if (std::isfinite(off)) t.worst = std::max(t.worst, off);
    if (miss == Miss::None) {
        ++t.right;
        return;
    }
    ++(miss == Miss::Sign ? t.wrongSign : t.wrongMagnitude);
    if (!show) return;
    const WideReal det = s.sol.DET_G_HOM_V;
    std::printf("  %s: %s: DET_G_HOM_V %.6f x 1e%lld (log10 %.9f), DET_G %.6e, expected log10 %.9Lf (%s)\n", t.name,
                miss == Miss::Sign ? "wrong sign" : "wrong magnitude", det.significand(), det.exponent10(), det.log10Magnitude(), s.sol.DET_G, expected.log10,
                expected.positive ? "+" : "-");
    std::printf("    amounts (log10):");
    for (long double l : log10n) std::printf(" %.6Lf", l);
    std::printf("\n");
    printRun(r, method);
}

// True when the reactions are linearly independent: their Gram matrix is regular.
bool independent(const std::vector<std::vector<double>>& nu) {
    const std::size_t R = nu.size();
    std::vector<std::vector<long double>> gram(R, std::vector<long double>(R, 0.0L));
    for (std::size_t a = 0; a < R; ++a)
        for (std::size_t b = 0; b < R; ++b)
            for (std::size_t i = 0; i < nu[a].size(); ++i) gram[a][b] += static_cast<long double>(nu[a][i]) * nu[b][i];
    std::vector<int> rows(R);
    for (std::size_t a = 0; a < R; ++a) rows[a] = static_cast<int>(a);
    return std::fabs(testing::smallDet(gram, rows)) > 1e-9L;
}

class Generator {
public:
    explicit Generator(unsigned seed) : rng_(seed) {}
    double uniform(double lo, double hi) { return std::uniform_real_distribution<double>(lo, hi)(rng_); }
    int integer(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng_); }
    double decades(double lo, double hi) { return std::pow(10.0, uniform(lo, hi)); }

    // State and inert species common to every family.
    void finish(Run& r) {
        r.T = uniform(300.0, 2500.0);
        r.P = decades(0.0, 4.0);
        if (integer(0, 1) == 1) {
            r.sp.push_back({uniform(-5.0, 5.0), decades(-4.0, 4.0)});
            for (auto& row : r.nu) row.push_back(0.0);
        }
    }

    // Reactants A_k (k < m) fed in proportion to their coefficients, or one in excess, form C; K
    // puts the used-up reactants near 10^log10a.
    Run oneReaction() {
        Run r;
        const int m = integer(1, 3);
        const double f = decades(-3.0, 3.0), log10a = uniform(-700.0, -20.0);
        const int excess = integer(0, 2) == 0 ? integer(0, m - 1) : -1;
        std::vector<double> row;
        double lnK = 0.0; // ln of x_C^nuC / prod x_A^nu at the end aimed at (x_C about 1)
        for (int k = 0; k < m; ++k) {
            const double nu = integer(1, 3);
            const bool trace = k != excess;
            r.sp.push_back({uniform(-3.0, 3.0), nu * f * (trace ? 1.0 : uniform(1.5, 100.0))});
            row.push_back(-nu);
            if (trace) lnK -= nu * log10a * std::log(10.0);
        }
        const double nuC = integer(1, 3);
        row.push_back(nuC);
        double gReactants = 0.0;
        for (int k = 0; k < m; ++k)
            gReactants += -row[static_cast<std::size_t>(k)] * r.sp[static_cast<std::size_t>(k)].g;
        r.sp.push_back({(gReactants - lnK) / nuC, integer(0, 1) == 1 ? 0.0 : f * uniform(0.0, 2.0)});
        r.nu.push_back(row);
        finish(r);
        return r;
    }

    // Element species (fed from 1e-3 to 1e4 kmol) form one to four compounds of random formulas; a
    // compound far down in g uses up an element, which becomes a trace in every reaction that
    // forms a compound of it.
    Run elementBuilt() {
        Run r;
        const int E = integer(2, 4), C = integer(1, 4);
        for (int e = 0; e < E; ++e) r.sp.push_back({0.0, decades(-3.0, 4.0)});
        for (int c = 0; c < C; ++c) {
            std::vector<double> row(static_cast<std::size_t>(E + C), 0.0);
            int atoms = 0;
            while (atoms < 2) {
                atoms = 0;
                for (int e = 0; e < E; ++e) {
                    row[static_cast<std::size_t>(e)] = integer(0, 1) == 1 ? -integer(1, 3) : 0.0;
                    atoms -= static_cast<int>(row[static_cast<std::size_t>(e)]);
                }
            }
            row[static_cast<std::size_t>(E + c)] = 1.0;
            r.nu.push_back(row);
            r.sp.push_back({integer(0, 2) == 0 ? uniform(-30.0, 30.0) : uniform(-1600.0, -50.0), 0.0});
        }
        finish(r);
        return r;
    }

    // E basis molecules of random formulas over E elements and up to four further molecules, each
    // formed from the basis (coefficients of either sign, fractions); majors and traces by their g.
    Run moleculeBasis() {
        for (;;) {
            Run r;
            const int E = integer(2, 3), C = integer(1, 4);
            std::vector<std::vector<double>> B(static_cast<std::size_t>(E),
                                               std::vector<double>(static_cast<std::size_t>(E)));
            for (int a = 0; a < E; ++a)
                for (int b = 0; b < E; ++b)
                    B[static_cast<std::size_t>(a)][static_cast<std::size_t>(b)] =
                        a == b ? integer(1, 3) : integer(0, 2);
            std::vector<std::vector<double>> formulas;
            bool regular = true;
            for (int c = 0; c < C && regular; ++c) {
                std::vector<double> f(static_cast<std::size_t>(E)), x;
                for (double& v : f) v = integer(0, 3);
                regular = testing::solveSmall(B, f, x); // f = sum_b x_b column b of B
                formulas.push_back(x);
            }
            if (!regular) continue;
            for (int b = 0; b < E; ++b) r.sp.push_back({uniform(-10.0, 10.0), decades(-3.0, 4.0)});
            for (int c = 0; c < C; ++c) {
                std::vector<double> row(static_cast<std::size_t>(E + C), 0.0);
                bool reacts = false;
                for (int b = 0; b < E; ++b) {
                    const double v =
                        std::round(formulas[static_cast<std::size_t>(c)][static_cast<std::size_t>(b)] * 1e6) / 1e6;
                    row[static_cast<std::size_t>(b)] = -v;
                    reacts = reacts || v != 0.0;
                }
                if (!reacts) break;
                row[static_cast<std::size_t>(E + c)] = 1.0;
                r.nu.push_back(row);
                const int kind = integer(0, 2);
                r.sp.push_back({kind == 0   ? uniform(-10.0, 10.0)
                                : kind == 1 ? uniform(50.0, 1600.0)
                                            : uniform(-1600.0, -50.0),
                                integer(0, 1) == 1 ? 0.0 : decades(-3.0, 3.0)});
            }
            if (static_cast<int>(r.nu.size()) != C) continue;
            finish(r);
            return r;
        }
    }

    // One or two small species (shares of the gas from 1e-16 to 1e-4, on either side of the trace
    // level) formed in two or three independent reactions of majors, b M_r = c M_p + a S, which
    // keep the masses w of the species (so that the extents are bounded).
    Run smallInSeveral() {
        Run r;
        do {
            r = Run{};
            const int M = integer(3, 5), S = integer(1, 2), R = integer(2, 3);
            std::vector<double> w;
            for (int k = 0; k < M; ++k) {
                r.sp.push_back({uniform(-2.0, 2.0), decades(-2.0, 2.0)});
                w.push_back(integer(1, 3));
            }
            for (int k = 0; k < S; ++k) {
                r.sp.push_back({-std::log(10.0) * uniform(-16.0, -4.0), 0.0});
                w.push_back(integer(1, 2));
            }
            for (int j = 0; j < R; ++j) {
                std::vector<double> row(static_cast<std::size_t>(M + S), 0.0);
                const int from = integer(0, M - 1), to = (from + integer(1, M - 1)) % M;
                double mass = 0.0;
                row[static_cast<std::size_t>(to)] = integer(1, 2);
                for (int k = 0; k < S; ++k)
                    if (k == j % S || integer(0, 1) == 1) row[static_cast<std::size_t>(M + k)] = integer(1, 2);
                for (std::size_t i = 0; i < row.size(); ++i) mass += row[i] * w[i];
                row[static_cast<std::size_t>(from)] = -mass / w[static_cast<std::size_t>(from)];
                r.nu.push_back(row);
            }
        } while (!independent(r.nu));
        finish(r);
        return r;
    }

private:
    std::mt19937 rng_;
};

} // namespace

int main(int argc, char** argv) {
    const int runs = argc > 1 ? std::atoi(argv[1]) : 500;
    const bool show = argc > 2;
    Generator g(84004);
    Tally one{"one reaction, 1-3 traces"}, elements{"element-built"}, molecules{"molecule basis"},
        small{"small in several reactions"};
    for (int k = 0; k < runs; ++k) {
        const Run a = g.oneReaction(), b = g.elementBuilt(), c = g.moleculeBasis(), d = g.smallInSeveral();
        for (int method : {1, 2}) {
            judge(one, a, method, show);
            judge(elements, b, method, show);
            judge(molecules, c, method, show);
            judge(small, d, method, show);
        }
    }
    one.print();
    elements.print();
    molecules.print();
    small.print();
    return 0;
}
