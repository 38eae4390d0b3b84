// The law test of a converged pass: every reaction meets its law in logarithmic form, every
// species included however small, and every conserved quantity holds to the precision of the
// amounts that carry it. A result that misses it goes on in the trace iteration, whose own
// convergence test it is; there a conserved quantity that rounding has moved is put back on its
// largest carrier, and species below the range of the iteration's amounts are taken on by Newton
// steps in the logarithms of the fluid amounts (the pure condensed ones as they are).

#include "solver_parts.hpp"
#include "potential_start.hpp"

#include "eqsolv/core/chemfun.hpp"
#include "eqsolv/core/linalg.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

namespace vestral::eqsolv::detail {

bool extentsAtAmounts(GLGEWBER_STATE& s) {
    const RunInput& p = s.inp;
    Solution& r = s.sol;
    CompArray xi, unit;
    unit.fill(1.0);
    if (!extentsOf({p.KOMP_ZAHL, p.NRR, p.RNY, p.DRG0, s.der.RN0_START}, r.RN.evaluated(), unit, xi)) return false;
    for (int j = 1; j <= p.NRR; ++j) r.XI(j) = xi(j);
    return true;
}

namespace {

// Units in the last place a conserved quantity may miss by, of each carrier's own rounding.
constexpr double kBalanceUnits = 128.0;
constexpr double kEpsilon = std::numeric_limits<double>::epsilon();
// Steps of the iteration in the logarithms.
constexpr int kLawSteps = 40;
// Change of the logarithm of a fluid amount of this mole fraction or more in one step, at most.
constexpr double kMajorShare = 1e-3;
constexpr double kMajorStep = 1.0;

// The conserved quantities of the run's reactions, c(q, i) with sum_i c(q, i) RNY(i, j) = 0 for
// every reaction j: the reduced echelon form of RNY^T taken over the species from the smallest
// amount up (`amount`: the amounts or their logarithms), so that each quantity holds one of the
// largest species with weight 1 and otherwise only smaller ones. A quantity that trace species
// alone carry then stands apart.
struct Conserved {
    int count = 0;
    std::array<int, kMaxComp + 1> carrier; // the largest species of each quantity, its coefficient 1 (q = 1..count)
    // c[q][i], q = 1..count, i = 1..KOMP_ZAHL (nothing else is set)
    std::array<std::array<double, kMaxComp + 1>, kMaxComp + 1> c;
    CompArray feed;     // sum_i c(q, i) RN0(i); 0 where that is within the feed's own rounding
    CompArray feedSize; // sum_i |c(q, i)| RN0(i) of a feed that is not 0
};

Conserved conservedQuantities(const RunInput& p, const CompArray& RN0, const CompArray& amount) {
    const int K = p.KOMP_ZAHL, R = p.NRR;
    // Species by amount, smallest first (insertion: a dozen of them).
    std::array<int, kMaxComp> order;
    for (int k = 0; k < K; ++k) {
        int at = k;
        for (; at > 0 && amount(k + 1) < amount(order[static_cast<std::size_t>(at - 1)]); --at)
            order[static_cast<std::size_t>(at)] = order[static_cast<std::size_t>(at - 1)];
        order[static_cast<std::size_t>(at)] = k + 1;
    }
    // A[j][i] = RNY(i, j), reduced in place.
    std::array<std::array<double, kMaxComp + 1>, kMaxComp + 1> A;
    double largest = 0.0;
    for (int j = 1; j <= R; ++j)
        for (int i = 1; i <= K; ++i) {
            A[j][i] = p.RNY(i, j);
            largest = std::max(largest, std::fabs(A[j][i]));
        }
    const double negligible = 1e-10 * largest;
    std::array<int, kMaxComp + 1> pivotRow{}; // row of the pivot in column i, 0 for a free column
    std::array<bool, kMaxComp + 1> rowUsed{};
    for (int k = 0; k < K; ++k) {
        const int col = order[static_cast<std::size_t>(k)];
        int piv = 0;
        for (int j = 1; j <= R; ++j)
            if (!rowUsed[j] && (piv == 0 || std::fabs(A[j][col]) > std::fabs(A[piv][col]))) piv = j;
        if (piv == 0 || !(std::fabs(A[piv][col]) > negligible)) continue;
        rowUsed[piv] = true;
        pivotRow[col] = piv;
        // Only the columns without a pivot are read again.
        const double d = A[piv][col];
        for (int i = 1; i <= K; ++i)
            if (pivotRow[i] == 0) A[piv][i] /= d;
        for (int j = 1; j <= R; ++j) {
            const double f = A[j][col];
            if (j == piv || f == 0.0) continue;
            for (int i = 1; i <= K; ++i)
                if (pivotRow[i] == 0) A[j][i] -= f * A[piv][i];
        }
    }
    Conserved q;
    for (int f = 1; f <= K; ++f) {
        if (pivotRow[f] != 0) continue;
        const int row = ++q.count;
        q.carrier[static_cast<std::size_t>(row)] = f;
        double feed = 0.0, size = 0.0;
        for (int i = 1; i <= K; ++i) {
            // What elimination leaves of an exact zero is rounding.
            const double a = i == f ? 1.0 : pivotRow[i] != 0 ? -A[pivotRow[i]][f] : 0.0;
            q.c[row][i] = std::fabs(a) <= negligible ? 0.0 : a;
            feed += q.c[row][i] * RN0(i);
            size += std::fabs(q.c[row][i]) * RN0(i);
        }
        // A quantity the feed leaves at 0 stays 0.
        const bool zero = std::fabs(feed) <= kBalanceUnits * kEpsilon * size;
        q.feed(row) = zero ? 0.0 : feed;
        q.feedSize(row) = zero ? 0.0 : size;
    }
    return q;
}

// The amounts as the test and the iteration see them: the logarithm of every amount, and each
// pure condensed amount itself (the unknown of its own).
struct LawPoint {
    CompArray lnN;
    CompArray n; // pure condensed species
};

double evaluationAmount(double lnN) { return lnN >= std::log(kEvaluationFloor) ? std::exp(lnN) : kEvaluationFloor; }

// x as the solution's amounts and extents: each fluid amount in a double down to the evaluation
// floor, all of them in their logarithms where one lies below it. False when no extents give the
// amounts.
bool takeLawPoint(GLGEWBER_STATE& s, const LawPoint& x) {
    const RunInput& p = s.inp;
    Solution& r = s.sol;
    for (int i = 1; i <= p.KOMP_ZAHL; ++i) {
        if (condensed(p.I_Cp, i)) r.RN.set(i, x.n(i));
        else r.RN.setFromLog(i, x.lnN(i));
    }
    return extentsAtAmounts(s);
}

// Conditions at x: the reactions' laws (CHEMFUN at the stand-ins, each law then moved by the
// logarithms the stand-ins leave out: a species that far down changes no coefficient of the
// mixture) and the conserved quantities, each over its carriers' size with the rounding of each
// carrier (a fluid amount known to the last places of its logarithm).
struct LawState {
    CompArray F;       // laws
    CompArray B;       // conserved quantities
    CompArray lnPos, lnNeg; // logarithms of the quantities' positive and negative sides
    CompIntArray ratio;     // 1: B is ln(positive side / negative side), 0: their difference over their sum
    CompArray allowed;      // what each |B| may be
    double nF = 0.0;   // fluid total
    bool finite = false;
};

// One side of conserved quantity k at x, its terms of the sign `sign` (the feed on the side that
// balances it): their sum over exp(lnSum) (1 where there are any), its logarithm, and the rounding
// of its terms on that scale (a fluid amount known to the last places of its logarithm).
struct Side {
    double sum = 0.0, lnSum = -HUGE_VAL, rounding = 0.0;
};

Side side(const RunInput& p, const LawPoint& x, const Conserved& q, int k, double sign) {
    const double feed = -sign * q.feed(k);
    double top = feed > 0.0 ? std::log(feed) : -HUGE_VAL;
    for (int i = 1; i <= p.KOMP_ZAHL; ++i)
        if (sign * q.c[k][i] > 0.0) top = std::max(top, x.lnN(i));
    Side s;
    if (top == -HUGE_VAL) return s;
    if (feed > 0.0) {
        const double share = std::exp(std::log(feed) - top);
        s.sum += share;
        s.rounding += std::exp(std::log(q.feedSize(k)) - top);
    }
    for (int i = 1; i <= p.KOMP_ZAHL; ++i) {
        if (!(sign * q.c[k][i] > 0.0)) continue;
        const double share = std::fabs(q.c[k][i]) * std::exp(x.lnN(i) - top);
        s.sum += share;
        s.rounding += share * (condensed(p.I_Cp, i) ? 1.0 : 1.0 + std::fabs(x.lnN(i)));
    }
    s.lnSum = top + std::log(s.sum);
    return s;
}

class LawHold {
public:
    LawHold(GLGEWBER_STATE& s, const PropertyModels& models) : s_(s), p_(s.inp), models_(models) {}

    // The law test at x; true when it passes.
    bool evaluate(const LawPoint& x, const Conserved& q, LawState& st) {
        const int K = p_.KOMP_ZAHL, R = p_.NRR;
        CompArray n = x.n, XI = s_.sol.XI;
        for (int i = 1; i <= K; ++i)
            if (!condensed(p_.I_Cp, i)) n(i) = evaluationAmount(x.lnN(i));
        ChemfunBinding cb(s_, XI, n);
        w_.bindFrom(cb, s_.sol);
        CHEMFUN(cb.in, cb.out, models_);
        st.finite = true;
        st.nF = w_.N_FL;
        bool held = true;
        st.F = w_.DRG;
        lawsAtLogAmounts(p_, x.lnN, st.F);
        for (int j = 1; j <= R; ++j) {
            st.finite = st.finite && std::isfinite(st.F(j));
            held = held && std::fabs(st.F(j)) <= kLawTolerance;
        }
        // The split condition of a two-phase pass, which the steps leave to the vapour fraction.
        if (s_.pass.IVLE == runcodes::phases::kVapourLiquid) {
            st.finite = st.finite && std::isfinite(w_.DRG(R + 1));
            held = held && std::fabs(w_.DRG(R + 1)) <= kNewtonTolerance;
        }
        for (int k = 1; k <= q.count; ++k) {
            const Side pos = side(p_, x, q, k, 1.0), neg = side(p_, x, q, k, -1.0);
            // Held as the logarithm of the ratio of its two sides, which a Newton step in the
            // logarithms of the amounts meets however far apart they are; a quantity with terms
            // of one sign only as their difference over their sum (at once -1 or 1).
            st.ratio(k) = pos.sum > 0.0 && neg.sum > 0.0;
            if (st.ratio(k) != 0) {
                st.lnPos(k) = pos.lnSum;
                st.lnNeg(k) = neg.lnSum;
                st.B(k) = pos.lnSum - neg.lnSum;
                st.allowed(k) = kBalanceUnits * kEpsilon * (pos.rounding / pos.sum + neg.rounding / neg.sum);
            } else {
                st.lnPos(k) = st.lnNeg(k) = pos.sum > 0.0 ? pos.lnSum : neg.lnSum;
                st.B(k) = pos.sum > 0.0 ? 1.0 : -1.0;
                st.allowed(k) = 0.0;
            }
            st.finite = st.finite && std::isfinite(st.B(k));
            held = held && std::fabs(st.B(k)) <= st.allowed(k);
        }
        return st.finite && held;
    }

    // The Newton step dz over the fluid logarithms and the pure amounts: the laws (ideal
    // mixing in their derivatives, exact for the species far down) and the conserved quantities.
    bool step(const LawPoint& x, const Conserved& q, const LawState& st, CompArray& dz) {
        const int K = p_.KOMP_ZAHL, R = p_.NRR;
        if (R + q.count != K) return false;
        CompMatrix J;
        CompArray rhs;
        for (int j = 1; j <= R; ++j) {
            double S = 0.0;
            for (int i = 1; i <= K; ++i)
                if (!condensed(p_.I_Cp, i)) S += p_.RNY(i, j);
            for (int i = 1; i <= K; ++i)
                if (!condensed(p_.I_Cp, i)) J(j, i) = p_.RNY(i, j) - std::exp(x.lnN(i) - std::log(st.nF)) * S;
            rhs(j) = -st.F(j);
        }
        for (int k = 1; k <= q.count; ++k) {
            for (int i = 1; i <= K; ++i) {
                if (q.c[k][i] == 0.0) continue;
                // d n_i / n_i per unit of its logarithm; a pure amount itself.
                const double side = q.c[k][i] > 0.0 || st.ratio(k) == 0 ? st.lnPos(k) : st.lnNeg(k);
                J(R + k, i) = q.c[k][i] * std::exp(x.lnN(i) - side) / (condensed(p_.I_Cp, i) ? x.n(i) : 1.0);
            }
            rhs(R + k) = -st.B(k);
        }
        // Rows equilibrated by their largest element.
        for (int r = 1; r <= K; ++r) {
            double big = 0.0;
            for (int i = 1; i <= K; ++i) big = std::max(big, std::fabs(J(r, i)));
            if (!(big > 0.0) || !std::isfinite(big)) return false;
            for (int i = 1; i <= K; ++i) J(r, i) /= big;
            rhs(r) /= big;
        }
        if (!luSolve(J, K, rhs)) return false;
        dz = rhs;
        for (int i = 1; i <= K; ++i)
            if (!std::isfinite(dz(i))) return false;
        return true;
    }

    // The longest share of dz that keeps every pure amount above a tenth of itself and moves no
    // major fluid species' logarithm by more than kMajorStep.
    double reach(const LawPoint& x, const CompArray& dz, double nF) const {
        double t = 1.0;
        for (int i = 1; i <= p_.KOMP_ZAHL; ++i) {
            if (condensed(p_.I_Cp, i)) {
                if (x.n(i) + dz(i) < 0.1 * x.n(i)) t = std::min(t, 0.9 * x.n(i) / -dz(i));
            } else if (x.lnN(i) - std::log(nF) > std::log(kMajorShare) && std::fabs(dz(i)) > kMajorStep) {
                t = std::min(t, kMajorStep / std::fabs(dz(i)));
            }
        }
        return t;
    }

private:
    GLGEWBER_STATE& s_;
    const RunInput& p_;
    const PropertyModels& models_;
    EvaluationScratch w_;
};

// x moved by the share t of the step dz.
LawPoint stepped(const RunInput& p, const LawPoint& x, const CompArray& dz, double t) {
    LawPoint y = x;
    for (int i = 1; i <= p.KOMP_ZAHL; ++i) {
        if (condensed(p.I_Cp, i)) {
            y.n(i) += t * dz(i);
            y.lnN(i) = std::log(y.n(i));
        } else {
            y.lnN(i) += t * dz(i);
        }
    }
    return y;
}

// How far the laws and the conserved quantities at st are from what they may miss by, the worst
// as a multiple of that.
double misses(const LawState& st, int R, int Q) {
    double m = 0.0;
    for (int j = 1; j <= R; ++j) m = std::max(m, std::fabs(st.F(j)) / kLawTolerance);
    for (int k = 1; k <= Q; ++k) m = std::max(m, std::fabs(st.B(k)) / std::max(st.allowed(k), kEpsilon));
    return std::isfinite(m) ? m : HUGE_VAL;
}

// True when each amount is RN0 + RNY XI to eight units in its last place and at least an eighth
// of the terms it is formed from: a conserved quantity, which no RNY XI changes, then holds to
// (8 + 8 NRR) units in the last place of its carriers, within kBalanceUnits for up to 15 reactions.
bool formedFromExtents(const RunInput& p, const CompArray& RN0, const Solution& r) {
    for (int i = 1; i <= p.KOMP_ZAHL; ++i) {
        double sum = RN0(i), terms = std::fabs(RN0(i));
        for (int j = 1; j <= p.NRR; ++j) {
            sum += p.RNY(i, j) * r.XI(j);
            terms += std::fabs(p.RNY(i, j) * r.XI(j));
        }
        const double n = r.RN.evaluated(i);
        if (!(terms <= 8.0 * n && std::fabs(n - sum) <= 8.0 * kEpsilon * n)) return false;
    }
    return true;
}

} // namespace

void scaleAmounts(const RunInput& p, Solution& r, double factor) {
    for (int i = 1; i <= p.KOMP_ZAHL; ++i) {
        // A fluid amount the factor takes below the evaluation floor is held by its logarithm.
        const double n = r.RN.evaluated(i) * factor;
        if (r.RN.belowFloor(i) || (!condensed(p.I_Cp, i) && n < kEvaluationFloor))
            r.RN.setFromLog(i, r.RN.lnAmount(i) + std::log(factor));
        else
            r.RN.set(i, n);
    }
}

void lawsAtLogAmounts(const RunInput& p, const CompArray& lnN, CompArray& F) {
    const double floor = std::log(kEvaluationFloor);
    for (int i = 1; i <= p.KOMP_ZAHL; ++i) {
        if (condensed(p.I_Cp, i) || !(lnN(i) < floor)) continue;
        for (int j = 1; j <= p.NRR; ++j) F(j) += p.RNY(i, j) * (lnN(i) - floor);
    }
}

namespace {

// Conserved quantity k at the amounts a less its feed, and its carriers' rounding (an amount
// below the evaluation floor known to the last places of its logarithm); where a carrier lies
// below that floor, each over exp(top), the largest term, so that none leaves the range of a
// double (top 0 otherwise). Without the species `without` where that is given.
struct QuantitySum {
    double defect = 0.0, rounding = 0.0, top = 0.0;
};

// quantitySum where a carrier lies below the evaluation floor.
QuantitySum scaledQuantitySum(const RunInput& p, const Conserved& q, int k, const Amounts& a, int without) {
    QuantitySum sum;
    auto carries = [&](int i) { return i != without && q.c[k][i] != 0.0; };
    double largest = q.feedSize(k), lnBelow = -HUGE_VAL;
    for (int i = 1; i <= p.KOMP_ZAHL; ++i) {
        if (!carries(i)) continue;
        if (a.belowFloor(i)) lnBelow = std::max(lnBelow, std::log(std::fabs(q.c[k][i])) + a.lnAmount(i));
        else largest = std::max(largest, std::fabs(q.c[k][i]) * a.evaluated(i));
    }
    // A term of an amount in a double outweighs one held by its logarithm; without one, the feed
    // is 0 too.
    sum.top = largest > 0.0 ? std::log(largest) : lnBelow;
    const double scale = largest > 0.0 ? std::exp(-sum.top) : 0.0;
    sum.defect = -q.feed(k) * scale;
    sum.rounding = q.feedSize(k) * scale;
    for (int i = 1; i <= p.KOMP_ZAHL; ++i) {
        if (!carries(i)) continue;
        const double lnN = a.lnAmount(i);
        const double term = q.c[k][i] * (a.belowFloor(i) ? std::exp(lnN - sum.top) : a.evaluated(i) * scale);
        sum.defect += term;
        sum.rounding += std::fabs(term) * (a.belowFloor(i) ? 1.0 + std::fabs(lnN) : 1.0);
    }
    return sum;
}

inline QuantitySum quantitySum(const RunInput& p, const Conserved& q, int k, const Amounts& a, int without = 0) {
    if (a.anyBelowFloor()) return scaledQuantitySum(p, q, k, a, without);
    QuantitySum sum{-q.feed(k), q.feedSize(k), 0.0};
    for (int i = 1; i <= p.KOMP_ZAHL; ++i) {
        if (i == without) continue;
        sum.defect += q.c[k][i] * a.evaluated(i);
        sum.rounding += std::fabs(q.c[k][i]) * a.evaluated(i);
    }
    return sum;
}

bool quantityHeld(const QuantitySum& sum) {
    return std::fabs(sum.defect) <= kBalanceUnits * kEpsilon * sum.rounding;
}

} // namespace

bool balancesHeld(const GLGEWBER_STATE& s) {
    const RunInput& p = s.inp;
    const Solution& r = s.sol;
    const int K = p.KOMP_ZAHL;
    double nF = 0.0, least = HUGE_VAL;
    for (int i = 1; i <= K; ++i) {
        if (!(r.RN.evaluated(i) > 0.0)) return false;
        if (condensed(p.I_Cp, i)) continue;
        nF += r.RN.evaluated(i);
        least = std::min(least, r.RN.evaluated(i));
    }
    // Without a trace species every amount is formed to its own last places.
    if (!kExtentsTrace.isTrace(least, nF) || formedFromExtents(p, s.der.RN0_START, r)) return true;
    // Ordered by the amounts themselves, those below the floor by their logarithms.
    const Conserved q =
        conservedQuantities(p, s.der.RN0_START, r.RN.anyBelowFloor() ? r.RN.lnAmounts() : r.RN.evaluated());
    for (int k = 1; k <= q.count; ++k)
        if (!quantityHeld(quantitySum(p, q, k, r.RN))) return false;
    return true;
}

bool settleBalances(const GLGEWBER_STATE& s, CompArray& n) {
    const RunInput& p = s.inp;
    for (int i = 1; i <= p.KOMP_ZAHL; ++i)
        if (!(n(i) > 0.0)) return false;
    const Conserved q = conservedQuantities(p, s.der.RN0_START, n);
    Amounts a;
    a.setAll(n);
    bool settled = false;
    for (int k = 1; k <= q.count; ++k) {
        const QuantitySum sum = quantitySum(p, q, k, a);
        if (quantityHeld(sum)) continue;
        // The largest carrier takes what the feed and the others leave; where that is no amount,
        // the largest carrier on the side that must grow takes the whole defect.
        const int f = q.carrier[static_cast<std::size_t>(k)];
        const QuantitySum rest = quantitySum(p, q, k, a, f);
        double amount = -rest.defect * std::exp(rest.top);
        int taker = f;
        if (!(amount > 0.0)) {
            taker = 0;
            for (int i = 1; i <= p.KOMP_ZAHL; ++i)
                if (q.c[k][i] * sum.defect < 0.0 &&
                    (taker == 0 || std::fabs(q.c[k][i]) * a.evaluated(i) > std::fabs(q.c[k][taker]) * a.evaluated(taker)))
                    taker = i;
            if (taker == 0) return false;
            amount = a.evaluated(taker) - sum.defect * std::exp(sum.top) / q.c[k][taker];
        }
        if (!(amount > 0.0) || !std::isfinite(amount)) return false;
        a.set(taker, amount);
        settled = true;
    }
    if (settled) n = a.evaluated();
    return settled;
}

bool lawsHeld(const GLGEWBER_STATE& s) {
    const CompArray& F = s.work->lawCheck.DRG;
    if (!s.sol.RN.anyBelowFloor()) return largestCondition(F, s.inp.NRR) <= kLawTolerance;
    CompArray atLogs = F;
    lawsAtLogAmounts(s.inp, s.sol.RN.lnAmounts(), atLogs);
    return largestCondition(atLogs, s.inp.NRR) <= kLawTolerance;
}

bool holdLaws(GLGEWBER_STATE& s, const PropertyModels& models) {
    const RunInput& p = s.inp;
    Solution& r = s.sol;
    const int K = p.KOMP_ZAHL, R = p.NRR;
    if (R == 0) return true;
    LawPoint x;
    for (int i = 1; i <= K; ++i) {
        x.n(i) = r.RN.evaluated(i);
        x.lnN(i) = r.RN.lnAmount(i);
        if (!(r.RN.evaluated(i) > 0.0) || std::isnan(x.lnN(i))) return false;
    }
    const Conserved q = conservedQuantities(p, s.der.RN0_START, x.lnN);
    LawHold hold(s, models);
    LawState st;
    if (hold.evaluate(x, q, st)) return true;
    for (int k = 0; k < kLawSteps && st.finite && !s.budget.spent(); ++k) {
        CompArray dz;
        if (!hold.step(x, q, st, dz)) return false;
        const double before = misses(st, R, q.count);
        double t = hold.reach(x, dz, st.nF);
        bool moved = false;
        for (int h = 0; h < 30 && !moved; ++h, t *= 0.5) {
            const LawPoint y = stepped(p, x, dz, t);
            LawState sy;
            const bool held = hold.evaluate(y, q, sy);
            if (held || (sy.finite && misses(sy, R, q.count) < before)) {
                x = y;
                st = sy;
                moved = true;
                if (held) return takeLawPoint(s, x);
            }
        }
        if (!moved) return false;
    }
    return false;
}

bool lawsMet(GLGEWBER_STATE& s, const PropertyModels& models, LawsAt at) {
    const RunInput& p = s.inp;
    Solution& r = s.sol;
    // A used-up phase's result is its face's, which passed this test on the face's own reactions.
    if (p.NRR == 0 || r.USED_UP_COMP != 0) return true;
    if (at == LawsAt::Unevaluated) lawError(s, models);
    if ((at == LawsAt::Held || lawsHeld(s)) && balancesHeld(s)) return true;
    // On in the trace iteration from the amounts and extents reached (in a two-phase pass the
    // vapour fraction with them).
    const int N = p.NRR + (s.pass.IVLE == runcodes::phases::kVapourLiquid ? 1 : 0);
    const CompArray from = r.RN.evaluated();
    double law = HUGE_VAL;
    return traceNewton(s, N, models, kZero, law, &from);
}

} // namespace vestral::eqsolv::detail
