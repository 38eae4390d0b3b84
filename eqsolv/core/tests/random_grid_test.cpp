// Newton method on seeded random ideal-gas systems whose equilibrium is known by construction.
//
// Each case: E elements, each with a species of its own (one or two atoms of it), and R = 1..4
// compound species of random formula; the reactions are the compounds' formation reactions,
// mixed by random unimodular column operations and with the species order shuffled, sometimes
// with an inert species. The feed has zeros (the run file's floor of 1e-10 kmol), traces and
// regular amounts over seven decades of the total. The equilibrium amounts n* = n0 + nu xi* are
// chosen on a random line through the feed, often close to where an amount runs out; the
// standard values g_i/RT = -ln(y*_i p/p0) + sum_e lambda_e A_ei (random element potentials
// lambda) make n* the equilibrium: the lambda terms cancel in every reaction, and an ideal gas
// has one equilibrium for given element amounts.
//
// Every case either converges, with closed element balances, the reaction conditions
// ln K_j = -sum_i nu_ij g_i = sum_i nu_ij ln(y_i p/p0) met and the amounts of n*, or reports a
// failure status; a failure is only accepted when some amount of n* is below 1e-9 kmol.

#include "fixtures.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <iostream>
#include <random>
#include <sstream>
#include <vector>

namespace vestral::eqsolv {
namespace {

struct GridCase {
    int E = 0, N = 0, R = 0;
    std::vector<std::vector<int>> A;    // A[e][i]: atoms of element e in species i
    std::vector<std::vector<double>> nu; // nu[j][i]
    std::vector<double> g;              // g_i/RT at p0
    std::vector<double> n0;             // feed as the solver gets it (floored)
    std::vector<double> nEq;            // equilibrium amounts
    double T = 0.0, P = 0.0;
};

// Where an equilibrium amount that runs out is left: 10^(lgLow .. lgLow + lgSpan) kmol, with every
// equilibrium amount above `least`.
struct Ends {
    double lgLow = -11.5, lgSpan = 4.5;
    double least = 1e-20;
};

class CaseMaker {
public:
    explicit CaseMaker(std::uint64_t seed, Ends ends = {}) : rng_(seed), ends_(ends) {}

    GridCase make() {
        GridCase c;
        c.R = pick(1, 4);
        c.E = pick(1, 3);
        const bool inert = unit() < 0.25;
        const int nBase = c.E, nComp = c.R;
        c.N = nBase + nComp + (inert ? 1 : 0);
        const int elements = c.E + (inert ? 1 : 0);
        // Species in construction order: base species, compounds, inert.
        std::vector<std::vector<int>> A(static_cast<std::size_t>(elements), std::vector<int>(c.N, 0));
        for (int e = 0; e < c.E; ++e) A[e][e] = pick(1, 2);
        std::vector<std::vector<double>> nu(static_cast<std::size_t>(c.R), std::vector<double>(c.N, 0.0));
        for (int k = 0; k < nComp; ++k) {
            const int s = nBase + k;
            int atoms = 0;
            while (atoms == 0)
                for (int e = 0; e < c.E; ++e) {
                    A[e][s] = pick(0, 3) * A[e][e];
                    atoms += A[e][s];
                }
            // Formation from the base species: A[e][s] / A[e][e] units of base species e.
            nu[k][s] = 1.0;
            for (int e = 0; e < c.E; ++e) nu[k][e] = -static_cast<double>(A[e][s] / A[e][e]);
        }
        if (inert) A[c.E][c.N - 1] = 1;
        // Unimodular mixing of the reactions.
        for (int m = pick(0, 3); m > 0 && c.R > 1; --m) {
            const int j = pick(0, c.R - 1);
            int k = pick(0, c.R - 2);
            if (k >= j) ++k;
            const double f = unit() < 0.5 ? 1.0 : -1.0;
            for (int i = 0; i < c.N; ++i) nu[j][i] += f * nu[k][i];
        }
        // Shuffled species order.
        std::vector<int> perm(static_cast<std::size_t>(c.N));
        for (int i = 0; i < c.N; ++i) perm[i] = i;
        std::shuffle(perm.begin(), perm.end(), rng_);
        c.A.assign(static_cast<std::size_t>(elements), std::vector<int>(c.N, 0));
        c.nu.assign(static_cast<std::size_t>(c.R), std::vector<double>(c.N, 0.0));
        for (int i = 0; i < c.N; ++i) {
            for (int e = 0; e < elements; ++e) c.A[e][perm[i]] = A[e][i];
            for (int j = 0; j < c.R; ++j) c.nu[j][perm[i]] = nu[j][i];
        }
        c.E = elements;

        c.T = 250.0 + 1750.0 * unit();
        c.P = std::pow(10.0, -1.0 + 6.0 * unit()); // 0.1 kPa .. 100 MPa
        makeFeed(c);
        makeEquilibrium(c);
        makeStandardValues(c);
        return c;
    }

private:
    std::mt19937_64 rng_;
    Ends ends_;

    double unit() { return std::uniform_real_distribution<double>(0.0, 1.0)(rng_); }
    int pick(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng_); }

    void makeFeed(GridCase& c) {
        const double total = std::pow(10.0, -4.0 + 7.0 * unit());
        c.n0.assign(static_cast<std::size_t>(c.N), 0.0);
        bool regular = false;
        for (int i = 0; i < c.N; ++i) {
            const double r = unit();
            double n = 0.0;
            if (r < 0.3) {
                n = 0.0;
            } else if (r < 0.45) {
                n = total * std::pow(10.0, -12.0 + 6.0 * unit());
            } else {
                n = total * std::pow(10.0, -3.0 * unit());
                regular = true;
            }
            c.n0[i] = n;
        }
        if (!regular) c.n0[pick(0, c.N - 1)] = total;
        // The run file's floor of absent amounts.
        for (double& n : c.n0)
            if (n < 1e-11) n = 1e-10;
    }

    // n* = n0 + nu (t d) for a random direction d and a t inside the admissible interval,
    // often next to one of its ends.
    void makeEquilibrium(GridCase& c) {
        std::vector<double> d(static_cast<std::size_t>(c.R)), nd(static_cast<std::size_t>(c.N));
        for (;;) {
            for (double& x : d) x = std::normal_distribution<double>(0.0, 1.0)(rng_);
            double lo = -HUGE_VAL, hi = HUGE_VAL;
            for (int i = 0; i < c.N; ++i) {
                double v = 0.0;
                for (int j = 0; j < c.R; ++j) v += c.nu[j][i] * d[j];
                nd[i] = v;
                if (v > 0.0) lo = std::max(lo, -c.n0[i] / v);
                if (v < 0.0) hi = std::min(hi, c.n0[i] / -v);
            }
            if (!std::isfinite(lo) || !std::isfinite(hi)) continue;
            const double r = unit();
            double t = 0.0;
            if (r < 0.4) {
                t = lo + (hi - lo) * (0.02 + 0.96 * unit());
            } else {
                // The amount that runs out at that end left near it.
                const double left = std::pow(10.0, ends_.lgLow + ends_.lgSpan * unit());
                const bool upper = r < 0.7;
                double rate = HUGE_VAL;
                for (int i = 0; i < c.N; ++i)
                    if (upper ? nd[i] < 0.0 && c.n0[i] / -nd[i] == hi : nd[i] > 0.0 && -c.n0[i] / nd[i] == lo)
                        rate = std::fabs(nd[i]);
                const double gap = std::min(left / rate, 0.5 * (hi - lo));
                t = upper ? hi - gap : lo + gap;
            }
            c.nEq.assign(static_cast<std::size_t>(c.N), 0.0);
            bool positive = true;
            for (int i = 0; i < c.N; ++i) {
                double n = c.n0[i];
                for (int j = 0; j < c.R; ++j) n += c.nu[j][i] * (t * d[j]);
                c.nEq[i] = n;
                positive = positive && n > ends_.least;
            }
            if (positive) return;
        }
    }

    void makeStandardValues(GridCase& c) {
        std::vector<double> lambda(static_cast<std::size_t>(c.E));
        for (double& l : lambda) l = -40.0 + 50.0 * unit();
        double total = 0.0;
        for (double n : c.nEq) total += n;
        c.g.assign(static_cast<std::size_t>(c.N), 0.0);
        for (int i = 0; i < c.N; ++i) {
            double g = -std::log(c.nEq[i] / total * c.P / kStandardPressure);
            for (int e = 0; e < c.E; ++e) g += lambda[e] * c.A[e][i];
            c.g[i] = g;
        }
    }
};

GLGEWBER_STATE runOf(const GridCase& c, int method = 1) {
    std::vector<testing::Species> sp;
    for (int i = 0; i < c.N; ++i) sp.push_back({c.g[i], c.n0[i], 1});
    return testing::makeRun(1, sp, c.nu, c.T, c.P, method);
}

struct Check {
    double lawError = 0.0;     // largest |ln K_j - sum_i nu_ij ln(y_i p/p0)| over the allowance
    double balanceError = 0.0; // largest element imbalance relative to the element amount
    double amountError = 0.0;  // largest amount deviation from n* over the allowance
};

// The solved amounts against the construction. Allowances: 1e-8 on each reaction condition plus
// what an error of 1e-13 of the feed total in each amount makes of it; amounts within 1e-6 of
// n* plus 1e-13 of the feed total. With `floor` above 0 a species may be held at the floor of the
// amounts: a reaction with an amount at or below `floor` is judged by the amounts alone, and every
// amount may differ from n* by `floor` more. `law` is the allowance of each reaction condition: the
// gradient method ends at 1e-6 of it, the Newton method goes on to 1e-8.
Check check(const GridCase& c, const GLGEWBER_STATE& s, double floor = 0.0, double law = 1e-8) {
    Check k;
    double total = 0.0, feed = 0.0;
    for (int i = 0; i < c.N; ++i) {
        total += s.sol.RN.asDouble(i + 1);
        feed += c.n0[i];
    }
    const double resolution = 1e-13 * feed;
    for (int j = 0; j < c.R; ++j) {
        double lnK = 0.0, sum = 0.0, allowance = law;
        bool held = false;
        for (int i = 0; i < c.N; ++i) {
            const double n = s.sol.RN.asDouble(i + 1);
            lnK -= c.nu[j][i] * c.g[i];
            sum += c.nu[j][i] * std::log(n / total * c.P / kStandardPressure);
            allowance += std::fabs(c.nu[j][i]) * resolution / n;
            held = held || (c.nu[j][i] != 0.0 && n <= floor);
        }
        if (!held) k.lawError = std::max(k.lawError, std::fabs(lnK - sum) / allowance);
    }
    for (int e = 0; e < c.E; ++e) {
        double b0 = 0.0, b = 0.0;
        for (int i = 0; i < c.N; ++i) {
            b0 += c.A[e][i] * c.n0[i];
            b += c.A[e][i] * s.sol.RN.asDouble(i + 1);
        }
        k.balanceError = std::max(k.balanceError, std::fabs(b - b0) / b0);
    }
    for (int i = 0; i < c.N; ++i)
        k.amountError = std::max(k.amountError,
                                 std::fabs(s.sol.RN.asDouble(i + 1) - c.nEq[i]) / (1e-6 * c.nEq[i] + resolution + floor));
    return k;
}

std::string describe(const GridCase& c, int irc, int it) {
    std::ostringstream o;
    o.precision(17);
    o << "status " << irc << " after " << it << " iterations, T=" << c.T << " p=" << c.P << "\n";
    for (int i = 0; i < c.N; ++i) {
        o << "  n0=" << c.n0[i] << " n*=" << c.nEq[i] << " g=" << c.g[i] << " nu=";
        for (int j = 0; j < c.R; ++j) o << c.nu[j][i] << (j + 1 < c.R ? "," : "\n");
    }
    return o.str();
}

TEST(RandomIdealGrid, ConvergesOrReportsFailureOnlyBelowTheTrace) {
    CaseMaker maker(20261212);
    int converged = 0, failedBelowTrace = 0, wrongFailures = 0, wrongResults = 0;
    const int cases = 2400;
    for (int n = 0; n < cases; ++n) {
        const GridCase c = maker.make();
        GLGEWBER_STATE s = runOf(c);
        const int irc = testing::solveLikeMain(s);
        const double least = *std::min_element(c.nEq.begin(), c.nEq.end());
        if (irc != 0) {
            if (least >= 1e-9) {
                if (++wrongFailures <= 5) ADD_FAILURE() << "case " << n << ": " << describe(c, irc, s.sol.IT_GGW);
            } else {
                ++failedBelowTrace;
            }
            continue;
        }
        ++converged;
        const Check k = check(c, s);
        if (!(k.lawError <= 1.0 && k.balanceError <= 1e-10 && k.amountError <= 1.0)) {
            if (++wrongResults <= 5)
                ADD_FAILURE() << "case " << n << ": law " << k.lawError << " balance " << k.balanceError
                              << " amounts " << k.amountError << "\n"
                              << describe(c, irc, s.sol.IT_GGW);
        }
    }
    EXPECT_EQ(wrongFailures, 0);
    EXPECT_EQ(wrongResults, 0);
    std::cout << cases << " cases: " << converged << " converged, " << failedBelowTrace
              << " failures with an equilibrium amount below 1e-9 kmol\n";
}

// Equilibria that leave a species far below the smallest amount (1e-30 to 1e-12 kmol where an
// amount runs out; constants of about 1e-30 to 1e30 follow), every third feed at the floor, by
// the Newton and the gradient method. The equilibrium exists by construction, so every failure
// is a false one; a result is right when it meets the construction with every trace species at
// its own amount, held to its own law (check above, no floor).
struct TraceCounts {
    int runs = 0, right = 0, falseFailures = 0, wrong = 0;
};

TraceCounts traceFamily(int method, std::uint64_t seed, int cases) {
    CaseMaker maker(seed, {-30.0, 18.0, 1e-34});
    TraceCounts k;
    for (int n = 0; n < cases; ++n) {
        const GridCase c = maker.make();
        GLGEWBER_STATE s = runOf(c, method);
        const int irc = testing::solveLikeMain(s);
        ++k.runs;
        if (irc != 0) {
            if (++k.falseFailures <= 3) ADD_FAILURE() << "case " << n << ": " << describe(c, irc, s.sol.IT_GGW);
            continue;
        }
        const Check r = check(c, s, 0.0, method == 1 ? 1e-8 : 1e-6);
        if (r.lawError <= 1.0 && r.balanceError <= 1e-10 && r.amountError <= 1.0) {
            ++k.right;
        } else if (++k.wrong <= 3) {
            ADD_FAILURE() << "case " << n << ": law " << r.lawError << " balance " << r.balanceError << " amounts "
                          << r.amountError << "\n"
                          << describe(c, irc, s.sol.IT_GGW);
        }
    }
    std::cout << "ideal gas with trace species, method " << method << ": " << k.runs << " runs, " << k.right
              << " right, 0 honest failures, " << k.falseFailures << " false failures, " << k.wrong << " wrong\n";
    return k;
}

TEST(TraceSpeciesGrid, IdealGasNewton) {
    const TraceCounts k = traceFamily(1, 20261214, 400);
    EXPECT_EQ(k.falseFailures, 0);
    EXPECT_EQ(k.wrong, 0);
}

TEST(TraceSpeciesGrid, IdealGasGradientMethod) {
    const TraceCounts k = traceFamily(2, 20261215, 400);
    EXPECT_EQ(k.falseFailures, 0);
    EXPECT_EQ(k.wrong, 0);
}

// One case of the construction (eight species, four reactions) whose Newton iteration from the
// feed comes to rest where the first species reaches the floor of amounts, 1e-11 kmol, far from
// its equilibrium amount; it converges along the path of standard values.
TEST(RandomIdealGrid, NewtonLeavesTheFloorOfAnAmount) {
    GridCase c;
    c.N = 8;
    c.R = 4;
    c.T = 592.08796771503876;
    c.P = 306.00250073147959;
    c.n0 = {1e-10, 5.4538535504131438e-07, 0.12948832827960777, 1.7370195542763669, 0.0028059425899175537, 1e-10,
            0.78715077308363279, 0.033319574019680519};
    c.nEq = {0.0024240609242613428, 0.0041627278876263593, 0.13354573127354977, 1.7350787101343628,
             2.631539591487278e-08, 0.014240281349576988, 0.78960976041067055, 0.033319574019680519};
    c.g = {11.467711386362685, 7.2250959124983476, -1.070416827503383, 4.6784230324135256,
           23.80793777600201,  7.0485673099811015, -8.8001013593778694, -36.328062010279112};
    c.nu = {{1, 0, 3, -1, 0, 3, 0, 0},
            {0, -2, -2, 0, 1, -3, 0, 0},
            {0, -3, -3, 1, 0, -3, 0, 0},
            {-1, 3, -3, 0, 0, 0, 1, 0}};
    GLGEWBER_STATE s = runOf(c);
    ASSERT_EQ(testing::solveLikeMain(s), 0);
    const Check k = check(c, s);
    EXPECT_LE(k.lawError, 1.0);
    EXPECT_LE(k.amountError, 1.0);
}

// Cases of the construction (seeded runs of several million) that once reported a failure: a feed
// of 1.2e-4 kmol whose equilibrium has 2.3e-7 kmol of the fourth species, formed from terms of 1e-4
// kmol; and feeds of 4.4, 4.3 and 168 kmol with absent species (the run file's 1e-10 kmol), whose
// paths of standard values from next to the start take an amount below 1e-11 kmol on the way. Each
// converges to its constructed equilibrium: the element balances of the atom table A closed and
// ln K_j = -sum_i nu_ij g_i = sum_i nu_ij ln(y_i p/p0) met (check above).
TEST(RandomIdealGrid, FormerFailuresConverge) {
    struct Row {
        double T, P;
        std::vector<double> n0, nEq, g;
        std::vector<std::vector<double>> nu;
        std::vector<std::vector<int>> A;
    };
    const std::vector<Row> rows = {
        {1429.4973246454788, 2.3011102194150195,
         {1e-10, 5.28519851545668e-06, 0.00011232501909756125, 1e-10, 1e-10},
         {4.6125458291570407e-05, 4.2294123741906382e-09, 0.00010223086877012027, 2.3159146853263677e-07,
          9.6312673903757049e-06},
         {-18.294553504670748, -55.62177221986186, -79.452696552217645, -17.164266998127218, -7.154063751645551},
         {{-3, 0, 1, -1, 1}, {0, 0, 0, 1, -2}, {-6, 1, 1, -1, 1}},
         {{0, 0, 1, 2, 1}, {2, 6, 6, 0, 0}}},
        {354.37563733291421, 162.45334521414057,
         {1e-10, 0.63529609008452437, 3.6500521069372192, 1e-10, 0.14226004586827262, 1e-10},
         {10.302707177402704, 0.85105554520166082, 1.2601799603828567e-09, 3.2180208724117563, 0.14226004586827262,
          0.00017077447700319937},
         {-18.909140101974057, -183.60279297352128, -98.458195032246948, -63.779560265339811, -16.051148627408516,
          -202.34316025714872},
         {{-1, -1, 1, -2, 0, 1}, {-1, 1, 0, 4, 0, -2}, {-1, 0, 0, -3, 0, 1}},
         {{0, 4, 2, 2, 0, 6}, {1, 3, 3, 0, 0, 1}, {0, 0, 0, 0, 1, 0}}},
        {379.99893564187812, 20.861611421826975,
         {0.039517700633873436, 1e-10, 0.018197810355276216, 2.0255138347468943e-11, 0.4005694535246927, 1e-10,
          3.7947087417126064},
         {1.7614503813878635e-09, 0.092157331162161071, 0.006808752836022447, 0.027889287407702613,
          0.30265396506410119, 0.092284588439768195, 3.758569339391062},
         {-3.8543562521358652, -10.379989288357248, -37.44990691601835, -150.15794593929377, 26.724099932395681,
          16.664575691206302, -147.88076547703392},
         {{-1, 1, 0, 0, 0, -1, 0}, {0, 0, 0, 0, 1, -2, 0}, {-3, 0, -2, 0, 0, -2, 1}, {-2, 0, -3, 1, 0, -3, 0}},
         {{0, 2, 0, 6, 4, 2, 4}, {0, 0, 2, 6, 0, 0, 4}, {1, 1, 0, 2, 0, 0, 3}}},
        {1682.8869259274379, 30793.809062704666,
         {2.9565763444136595, 1e-10, 90.114481412528605, 28.041321345123205, 1e-10, 46.915798586991563},
         {248.953770355503, 10.859183768259079, 37.489582285519099, 315.80423071506294, 20.047347822632275,
          1.3014656019549875e-09},
         {-50.695803006307742, 7.64486228766512, -198.71131502110703, -45.181707179587946, 14.221367261735992,
          -237.02547702793228},
         {{-3, 1, 0, -4, -3, 1}, {2, 1, -1, 2, -2, 0}, {-2, 0, 1, -3, -1, 0}},
         {{0, 2, 6, 2, 0, 6}, {0, 6, 2, 0, 2, 0}, {2, 0, 4, 0, 0, 6}}},
    };
    for (const Row& row : rows) {
        GridCase c;
        c.T = row.T;
        c.P = row.P;
        c.n0 = row.n0;
        c.nEq = row.nEq;
        c.g = row.g;
        c.nu = row.nu;
        c.A = row.A;
        c.N = static_cast<int>(row.n0.size());
        c.R = static_cast<int>(row.nu.size());
        c.E = static_cast<int>(row.A.size());
        GLGEWBER_STATE s = runOf(c);
        ASSERT_EQ(testing::solveLikeMain(s), 0) << c.T;
        const Check k = check(c, s);
        EXPECT_LE(k.lawError, 1.0) << c.T;
        EXPECT_LE(k.balanceError, 1e-10) << c.T;
        EXPECT_LE(k.amountError, 1.0) << c.T;
    }
}

} // namespace
} // namespace vestral::eqsolv
