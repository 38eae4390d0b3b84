// The amounts of a solution found from a lifted start taken to the equilibrium of the start amounts
// as given: a species that no combination of the reactions can form from the feed stays at 0, and
// every fluid amount meets its law and every conserved quantity of fluid species its feed, in the
// logarithms of the amounts.

#include "solver_parts.hpp"

#include <common/thresholds.hpp>

#include <algorithm>
#include <cmath>
#include <vector>

namespace vestral::eqsolv {

namespace {

using detail::condensed;
using detail::Conserved;
using detail::conservedQuantities;

// Part of the largest entry below which an eliminated entry is rounding.
constexpr double kRounding = 1e-9;
// Largest |condition| (in logarithms) the amounts as given must meet, and the Newton steps that may
// take them there.
constexpr double kLawMet = 1e-9;
constexpr int kSteps = 100;
constexpr int kHalvings = 40;
// Largest |condition| at which the Newton steps stop: the rounding of the logarithms.
constexpr double kRounded = 1e-14;

// A dense tableau for the simplex method: maximise c x subject to A x <= b, x >= 0, b >= 0.
struct Tableau {
    int rows, cols;                         // constraints; variables without the slacks
    std::vector<std::vector<double>> a;     // rows x (cols + rows + 1), the right-hand side last
    std::vector<double> cost;               // reduced costs over cols + rows
    std::vector<int> basis;                 // the basic variable of each row

    Tableau(int m, int n)
        : rows(m), cols(n), a(static_cast<std::size_t>(m), std::vector<double>(static_cast<std::size_t>(n + m + 1))),
          cost(static_cast<std::size_t>(n + m)), basis(static_cast<std::size_t>(m)) {
        for (int r = 0; r < m; ++r) {
            a[static_cast<std::size_t>(r)][static_cast<std::size_t>(n + r)] = 1.0;
            basis[static_cast<std::size_t>(r)] = n + r;
        }
    }
    double& at(int r, int c) { return a[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)]; }
    double& rhs(int r) { return at(r, cols + rows); }

    void pivot(int pr, int pc) {
        const double d = at(pr, pc);
        for (double& e : a[static_cast<std::size_t>(pr)]) e /= d;
        for (int r = 0; r < rows; ++r) {
            const double f = at(r, pc);
            if (r == pr || f == 0.0) continue;
            for (int c = 0; c <= cols + rows; ++c) at(r, c) -= f * at(pr, c);
        }
        const double f = cost[static_cast<std::size_t>(pc)];
        for (int c = 0; c < cols + rows; ++c) cost[static_cast<std::size_t>(c)] -= f * at(pr, c);
        basis[static_cast<std::size_t>(pr)] = pc;
    }

    // The simplex steps by Bland's rule (no cycling); false where the step limit ends them.
    bool maximise() {
        constexpr double eps = 1e-12;
        for (int step = 0; step < 50 * (rows + cols + 1); ++step) {
            int pc = -1;
            for (int c = 0; c < cols + rows && pc < 0; ++c)
                if (cost[static_cast<std::size_t>(c)] > eps) pc = c;
            if (pc < 0) return true;
            int pr = -1;
            double best = 0.0;
            for (int r = 0; r < rows; ++r) {
                if (!(at(r, pc) > eps)) continue;
                const double ratio = rhs(r) / at(r, pc);
                if (pr < 0 || ratio < best - eps ||
                    (ratio <= best + eps && basis[static_cast<std::size_t>(r)] < basis[static_cast<std::size_t>(pr)])) {
                    pr = r;
                    best = ratio;
                }
            }
            if (pr < 0) return false; // unbounded: cannot happen with every objective term at most 1
            pivot(pr, pc);
        }
        return false;
    }
};

} // namespace

namespace detail {

std::vector<bool> formableFromFeed(int K, int R, const CompMatrix& RNY, const CompArray& feed) {
    std::vector<bool> formable(static_cast<std::size_t>(K + 1), true);
    std::vector<int> zero;
    for (int i = 1; i <= K; ++i)
        if (!(feed(i) > 0.0)) zero.push_back(i);
    const int z = static_cast<int>(zero.size());
    if (z == 0) return formable;
    // Over the directions x of the reactions that take no absent species below 0 (RNY_i x >= t_i),
    // the largest sum of t_i <= 1: the cone of such directions is closed under addition, so at the
    // optimum every species some direction forms has t_i = 1, and every other t_i = 0. The
    // variables are x+ and x- (R each) and t.
    Tableau tab(2 * z, 2 * R + z);
    for (int k = 0; k < z; ++k) {
        const int i = zero[static_cast<std::size_t>(k)];
        for (int j = 1; j <= R; ++j) {
            tab.at(k, j - 1) = -RNY(i, j);
            tab.at(k, R + j - 1) = RNY(i, j);
        }
        tab.at(k, 2 * R + k) = 1.0;
        tab.at(z + k, 2 * R + k) = 1.0;
        tab.rhs(z + k) = 1.0;
        tab.cost[static_cast<std::size_t>(2 * R + k)] = 1.0;
    }
    if (!tab.maximise()) return formable; // undecided: none taken as absent
    std::vector<double> t(static_cast<std::size_t>(z), 0.0);
    for (int r = 0; r < tab.rows; ++r) {
        const int b = tab.basis[static_cast<std::size_t>(r)];
        if (b >= 2 * R && b < 2 * R + z) t[static_cast<std::size_t>(b - 2 * R)] = tab.rhs(r);
    }
    for (int k = 0; k < z; ++k) formable[static_cast<std::size_t>(zero[static_cast<std::size_t>(k)])] = t[static_cast<std::size_t>(k)] > 0.5;
    return formable;
}

} // namespace detail

namespace {

using detail::formableFromFeed;

// The reactions that keep the species `absent` at 0: a basis of the combinations w of the R
// reactions that move none of them (RNY_i w = 0 for each), as the columns 1..count of W, and
// extents `shift` that take each of them from its feed to 0.
struct Face {
    int count = 0;
    CompMatrix W;
    CompArray shift;
    bool shifted = true; // false where no extents take them all to 0
};

Face faceOfAbsent(int R, const CompMatrix& RNY, const std::vector<int>& absent, const CompArray& feed) {
    // Each row: the species' coefficients in 1..R and, in 0, the change its feed needs.
    std::vector<std::vector<double>> A;
    for (int i : absent) {
        std::vector<double> row(static_cast<std::size_t>(R + 1));
        row[0] = -feed(i);
        for (int j = 1; j <= R; ++j) row[static_cast<std::size_t>(j)] = RNY(i, j);
        A.push_back(std::move(row));
    }
    std::vector<int> pivotOf(static_cast<std::size_t>(R + 1), -1); // row of the pivot in column j
    std::size_t used = 0;
    for (int j = 1; j <= R && used < A.size(); ++j) {
        std::size_t best = used;
        for (std::size_t r = used; r < A.size(); ++r)
            if (std::fabs(A[r][static_cast<std::size_t>(j)]) > std::fabs(A[best][static_cast<std::size_t>(j)])) best = r;
        if (!(std::fabs(A[best][static_cast<std::size_t>(j)]) > kRounding)) continue;
        std::swap(A[best], A[used]);
        const double d = A[used][static_cast<std::size_t>(j)];
        for (double& e : A[used]) e /= d;
        for (std::size_t r = 0; r < A.size(); ++r) {
            const double f = A[r][static_cast<std::size_t>(j)];
            if (r == used || f == 0.0) continue;
            for (int c = 0; c <= R; ++c) A[r][static_cast<std::size_t>(c)] -= f * A[used][static_cast<std::size_t>(c)];
        }
        pivotOf[static_cast<std::size_t>(j)] = static_cast<int>(used++);
    }
    Face face;
    for (std::size_t r = used; r < A.size(); ++r) face.shifted = face.shifted && std::fabs(A[r][0]) <= kRounding * kZero;
    for (int f = 1; f <= R; ++f) {
        if (const int r = pivotOf[static_cast<std::size_t>(f)]; r >= 0) {
            face.shift(f) = A[static_cast<std::size_t>(r)][0];
            continue;
        }
        ++face.count;
        face.W(f, face.count) = 1.0;
        for (int j = 1; j <= R; ++j)
            if (const int r = pivotOf[static_cast<std::size_t>(j)]; r >= 0)
                face.W(j, face.count) = -A[static_cast<std::size_t>(r)][static_cast<std::size_t>(f)];
    }
    return face;
}

// Of the columns of RNY restricted to the species `rows`, an independent set (the others are
// combinations of them).
std::vector<int> independentColumns(int R, const CompMatrix& RNY, const std::vector<int>& rows) {
    std::vector<std::vector<double>> kept;
    std::vector<std::size_t> pivots;
    std::vector<int> columns;
    for (int j = 1; j <= R; ++j) {
        std::vector<double> v;
        double size = 0.0;
        for (int i : rows) {
            v.push_back(RNY(i, j));
            size = std::max(size, std::fabs(RNY(i, j)));
        }
        if (size == 0.0) continue;
        for (std::size_t k = 0; k < kept.size(); ++k) {
            const double f = v[pivots[k]] / kept[k][pivots[k]];
            for (std::size_t u = 0; u < v.size(); ++u) v[u] -= f * kept[k][u];
        }
        std::size_t pivot = 0;
        for (std::size_t u = 1; u < v.size(); ++u)
            if (std::fabs(v[u]) > std::fabs(v[pivot])) pivot = u;
        if (!(std::fabs(v[pivot]) > kRounding * size)) continue;
        kept.push_back(v);
        pivots.push_back(pivot);
        columns.push_back(j);
    }
    return columns;
}

// The conditions of the fluid species `fluid` in the logarithms z of their amounts: each law of
// the reactions `laws` (columns of RNY) moved from where the solution met it, the species' own
// logarithms and that of the fluid total (z0 there, activity and fugacity coefficients as they
// were: the change is far below every amount that sets them), then each quantity as the logarithm
// of the ratio of its two sides (the feed on the side that balances it).
struct GivenFeedSystem {
    std::vector<int> fluid;   // the species solved for
    std::vector<int> laws;    // columns of RNY
    CompMatrix RNY;           // the reactions that move no absent species
    Conserved q;              // of RNY
    std::vector<int> quantities; // those of q whose carriers are all in `fluid`
    CompArray z0;             // ln of the solution's amounts, over fluid positions 1..m
    double lnTotal0 = 0.0;    // ln of the solution's fluid total

    int size() const { return static_cast<int>(fluid.size()); }
    int at(int a) const { return fluid[static_cast<std::size_t>(a - 1)]; }

    double lnTotal(const CompArray& z) const {
        double top = -HUGE_VAL;
        for (int a = 1; a <= size(); ++a) top = std::max(top, z(a));
        double sum = 0.0;
        for (int a = 1; a <= size(); ++a) sum += std::exp(z(a) - top);
        return top + std::log(sum);
    }

    // ln of one side of quantity k: its terms of `sign`, and the feed where it lies there.
    double lnSide(int k, const CompArray& z, double sign) const {
        const double feed = -sign * q.feed(k);
        double top = feed > 0.0 ? std::log(feed) : -HUGE_VAL;
        for (int a = 1; a <= size(); ++a)
            if (sign * q.c[k][at(a)] > 0.0) top = std::max(top, z(a));
        if (top == -HUGE_VAL) return top;
        double sum = feed > 0.0 ? std::exp(std::log(feed) - top) : 0.0;
        for (int a = 1; a <= size(); ++a)
            if (sign * q.c[k][at(a)] > 0.0) sum += std::fabs(q.c[k][at(a)]) * std::exp(z(a) - top);
        return top + std::log(sum);
    }

    bool conditions(const CompArray& z, CompArray& F, CompMatrix* J) const {
        const int m = size(), L = static_cast<int>(laws.size());
        const double lnN = lnTotal(z);
        for (int u = 1; u <= L; ++u) {
            const int j = laws[static_cast<std::size_t>(u - 1)];
            double sum = 0.0;
            F(u) = 0.0;
            for (int a = 1; a <= m; ++a) {
                F(u) += RNY(at(a), j) * (z(a) - z0(a));
                sum += RNY(at(a), j);
            }
            F(u) -= sum * (lnN - lnTotal0);
            if (J != nullptr)
                for (int a = 1; a <= m; ++a) (*J)(u, a) = RNY(at(a), j) - sum * std::exp(z(a) - lnN);
        }
        for (int u = L + 1; u <= m; ++u) {
            const int k = quantities[static_cast<std::size_t>(u - L - 1)];
            const double pos = lnSide(k, z, 1.0), neg = lnSide(k, z, -1.0);
            if (pos == -HUGE_VAL || neg == -HUGE_VAL) return false;
            F(u) = pos - neg;
            if (J == nullptr) continue;
            for (int a = 1; a <= m; ++a) {
                const double c = q.c[k][at(a)];
                (*J)(u, a) = c == 0.0 ? 0.0 : c * std::exp(z(a) - (c > 0.0 ? pos : neg));
            }
        }
        return true;
    }
};

double squares(const CompArray& F, int m) {
    double sum = 0.0;
    for (int u = 1; u <= m; ++u) sum += F(u) * F(u);
    return std::isfinite(sum) ? sum : HUGE_VAL;
}

double largest(const CompArray& F, int m) {
    double most = 0.0;
    for (int u = 1; u <= m; ++u) most = std::max(most, std::fabs(F(u)));
    return std::isfinite(most) ? most : HUGE_VAL;
}

// Newton steps on the system's conditions from z0, halved on their squares; true with z where
// every condition is met to kLawMet.
bool solveGivenFeed(const GivenFeedSystem& g, CompArray& z) {
    const int m = g.size();
    z = g.z0;
    CompArray F;
    CompMatrix J;
    if (!g.conditions(z, F, &J)) return false;
    double now = squares(F, m);
    for (int step = 0; step < kSteps && largest(F, m) > kRounded; ++step) {
        CompArray dz = F, zTry, FTry;
        if (!detail::luSolve(J, m, dz)) return false;
        double t = 1.0, tried = HUGE_VAL;
        for (int h = 0; h < kHalvings; ++h, t *= 0.5) {
            for (int a = 1; a <= m; ++a) zTry(a) = z(a) - t * dz(a);
            tried = g.conditions(zTry, FTry, nullptr) ? squares(FTry, m) : HUGE_VAL;
            if (tried < now) break;
        }
        if (!(tried < now)) break;
        z = zTry;
        g.conditions(z, F, &J);
        now = tried;
    }
    return largest(F, m) <= kLawMet;
}

// Amount i of `n` set to e^z, from its old amount multiplied by `factor` where both lie within
// the range of a double.
void moveAmount(Amounts& n, int i, double z, double factor) {
    if (n.belowFloor(i) || z < std::log(Amounts::kEvaluationFloor)) n.setFromLog(i, z);
    else n.set(i, n.evaluated(i) * factor);
}


// Species i is a pure condensed phase that the amounts n hold used up at the floor: fed below the
// smallest amount that counts, or taken down from its feed by the reactions.
bool usedUpAtFloor(const RunInput& p, const Amounts& n, const CompArray& given, int i) {
    const double a = n.asDouble(i);
    return condensed(p.I_Cp, i) && !(a > kZero) && (given(i) < kZero || a < given(i));
}

// The amounts n of a solution differ from those of the start amounts `given`: a start amount was
// lifted, or a pure condensed phase stands used up at the floor.
bool movedFromGiven(const RunInput& p, const Amounts& n, const CompArray& given) {
    if (liftedFeed(given, p.KOMP_ZAHL)) return true;
    for (int i = 1; i <= p.KOMP_ZAHL; ++i)
        if (usedUpAtFloor(p, n, given, i)) return true;
    return false;
}

// How the amounts of a solution move to the equilibrium of the start amounts as given: the
// species that stay at 0, and the logarithms z of the fluid species solved for.
struct GivenStartMove {
    std::vector<int> absent;
    std::vector<int> fluid;
    CompArray z, z0; // over fluid positions 1..m
};

// The move of the amounts n of a solution of the input p to the start amounts `given` (R
// reactions); false where it cannot be formed or solved.
bool givenStartMove(const RunInput& p, const Amounts& n, const CompArray& given, int R, GivenStartMove& move) {
    const int K = p.KOMP_ZAHL;
    CompArray feed;
    for (int i = 1; i <= K; ++i) feed(i) = std::max(given(i), 0.0);
    // Species that no combination of the reactions forms from the feed as given stay at 0, and so
    // does a pure condensed phase the solution holds used up at the floor: the reactions take its
    // feed up.
    std::vector<bool> formable = formableFromFeed(K, R, p.RNY, feed);
    for (int i = 1; i <= K; ++i) {
        if (usedUpAtFloor(p, n, given, i)) formable[static_cast<std::size_t>(i)] = false;
        if (!formable[static_cast<std::size_t>(i)]) move.absent.push_back(i);
    }
    GivenFeedSystem g;
    const Face face = faceOfAbsent(R, p.RNY, move.absent, feed);
    if (!face.shifted) return false;
    RunInput onFace = p;
    onFace.NRR = face.count;
    onFace.RNY = CompMatrix{};
    CompArray balanced = feed; // the feed with the absent species taken up
    for (int i = 1; i <= K; ++i)
        for (int j = 1; j <= R; ++j) {
            balanced(i) += p.RNY(i, j) * face.shift(j);
            for (int k = 1; k <= face.count; ++k) onFace.RNY(i, k) += p.RNY(i, j) * face.W(j, k);
        }
    for (int i : move.absent) balanced(i) = 0.0;
    g.RNY = onFace.RNY;
    CompArray order;
    for (int i = 1; i <= K; ++i) {
        const bool isAbsent = !formable[static_cast<std::size_t>(i)];
        order(i) = isAbsent ? -HUGE_VAL : n.lnAmount(i);
        if (!isAbsent && !condensed(p.I_Cp, i)) g.fluid.push_back(i);
    }
    g.q = conservedQuantities(onFace, balanced, order);
    auto inFluid = [&](int i) { return std::find(g.fluid.begin(), g.fluid.end(), i) != g.fluid.end(); };
    for (int k = 1; k <= g.q.count; ++k) {
        bool own = true;
        for (int i = 1; i <= K && own; ++i) own = g.q.c[k][i] == 0.0 || inFluid(i);
        if (own) g.quantities.push_back(k);
    }
    g.laws = independentColumns(face.count, g.RNY, g.fluid);
    const int m = g.size();
    if (static_cast<int>(g.laws.size() + g.quantities.size()) != m) return false;
    for (int a = 1; a <= m; ++a) g.z0(a) = n.lnAmount(g.at(a));
    g.lnTotal0 = m > 0 ? g.lnTotal(g.z0) : 0.0;
    if (m > 0 && !solveGivenFeed(g, move.z)) return false;
    move.fluid = g.fluid;
    move.z0 = g.z0;
    return true;
}

// The move applied to the amounts n.
void applyMove(const GivenStartMove& move, Amounts& n) {
    for (int i : move.absent) n.set(i, 0.0);
    for (std::size_t k = 0; k < move.fluid.size(); ++k) {
        const int a = static_cast<int>(k) + 1;
        if (move.z(a) != move.z0(a)) moveAmount(n, move.fluid[k], move.z(a), std::exp(move.z(a) - move.z0(a)));
    }
}

} // namespace

bool liftedFeed(const CompArray& given, int K) {
    for (int i = 1; i <= K; ++i)
        if (liftedStartAmount(given(i)) != given(i)) return true;
    return false;
}

bool amountsOfGivenStart(GLGEWBER_STATE& s, const CompArray& given, int R) {
    Solution& r = s.sol;
    VleResults& v = s.vle;
    if (!movedFromGiven(s.inp, r.RN, given)) return true;
    GivenStartMove move;
    if (!givenStartMove(s.inp, r.RN, given, R, move)) return false;
    applyMove(move, r.RN);
    // The phase amounts and fractions follow their species.
    for (int i : move.absent) v.RN_V(i) = v.RN_L(i) = r.X_L(i) = r.X_MF1(i) = r.X_MF2(i) = 0.0;
    for (std::size_t k = 0; k < move.fluid.size(); ++k) {
        const int a = static_cast<int>(k) + 1, i = move.fluid[k];
        const double factor = std::exp(move.z(a) - move.z0(a));
        v.RN_V(i) *= factor;
        v.RN_L(i) *= factor;
        r.X_L(i) *= factor;
        r.X_MF1(i) *= factor;
        r.X_MF2(i) *= factor;
    }
    return true;
}

bool givenStartAmounts(const RunInput& p, const Amounts& from, const CompArray& given, int R, Amounts& n) {
    if (!liftedFeed(given, p.KOMP_ZAHL)) return false;
    GivenStartMove move;
    n = from;
    if (!givenStartMove(p, n, given, R, move)) return false;
    applyMove(move, n);
    return true;
}

} // namespace vestral::eqsolv
