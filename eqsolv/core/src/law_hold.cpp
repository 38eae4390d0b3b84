// The law test of a converged pass: every reaction meets its law in logarithmic form, every
// species included however small, and every conserved quantity holds to the precision of the
// amounts that carry it. A result that misses it goes on in the trace iteration, whose own
// convergence test it is; there a conserved quantity that rounding has moved is put back on its
// largest carrier, and what the iteration's amounts in doubles cannot carry is solved in the
// logarithms of the amounts (trace_iteration.cpp).

#include "solver_parts.hpp"
#include "potential_start.hpp"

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
    if (!extentsOf({p.KOMP_ZAHL, p.NRR, p.RNY, s.pass.DRG0, s.der.RN0_START}, r.RN.evaluated(), unit, xi)) return false;
    for (int j = 1; j <= p.NRR; ++j) r.XI(j) = xi(j);
    return true;
}

namespace {

// Units in the last place a conserved quantity may miss by, of each carrier's own rounding.
constexpr double kBalanceUnits = 128.0;
constexpr double kEpsilon = std::numeric_limits<double>::epsilon();

// The conserved quantities; with kFormed also the magnitudes their coefficients were formed from
// (q.m, q.feedFormed).
template <bool kFormed>
Conserved conservedOf(const RunInput& p, const CompArray& RN0, const CompArray& amount) {
    const int K = p.KOMP_ZAHL, R = p.NRR;
    // Species by amount, smallest first (insertion: a dozen of them).
    std::array<int, kMaxComp> order;
    for (int k = 0; k < K; ++k) {
        int at = k;
        for (; at > 0 && amount(k + 1) < amount(order[static_cast<std::size_t>(at - 1)]); --at)
            order[static_cast<std::size_t>(at)] = order[static_cast<std::size_t>(at - 1)];
        order[static_cast<std::size_t>(at)] = k + 1;
    }
    // A[j][i] = RNY(i, j), reduced in place; M[j][i] the sum of the magnitudes of the terms each
    // entry is formed from, which bounds its rounding (0.5 - 1.5 x 0.333333 = 5e-7 keeps the
    // rounding of terms of about 1).
    std::array<std::array<double, kMaxComp + 1>, kMaxComp + 1> A, M;
    double largest = 0.0;
    for (int j = 1; j <= R; ++j)
        for (int i = 1; i <= K; ++i) {
            A[j][i] = p.RNY(i, j);
            if constexpr (kFormed) M[j][i] = std::fabs(A[j][i]);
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
            if (pivotRow[i] == 0) {
                A[piv][i] /= d;
                if constexpr (kFormed) M[piv][i] /= std::fabs(d);
            }
        for (int j = 1; j <= R; ++j) {
            const double f = A[j][col];
            if (j == piv || f == 0.0) continue;
            for (int i = 1; i <= K; ++i)
                if (pivotRow[i] == 0) {
                    A[j][i] -= f * A[piv][i];
                    if constexpr (kFormed) M[j][i] += std::fabs(f) * M[piv][i];
                }
        }
    }
    Conserved q;
    for (int f = 1; f <= K; ++f) {
        if (pivotRow[f] != 0) continue;
        const int row = ++q.count;
        q.carrier[static_cast<std::size_t>(row)] = f;
        double feed = 0.0, size = 0.0, formed = 0.0;
        for (int i = 1; i <= K; ++i) {
            // What elimination leaves of an exact zero is rounding.
            const double a = i == f ? 1.0 : pivotRow[i] != 0 ? -A[pivotRow[i]][f] : 0.0;
            const bool zero = std::fabs(a) <= negligible;
            q.c[row][i] = zero ? 0.0 : a;
            feed += q.c[row][i] * RN0(i);
            size += std::fabs(q.c[row][i]) * RN0(i);
            if constexpr (kFormed) {
                q.m[row][i] = zero ? 0.0 : i == f ? 1.0 : M[pivotRow[i]][f];
                formed += q.m[row][i] * RN0(i);
            }
        }
        // A quantity the feed leaves at 0 stays 0.
        const bool zero = std::fabs(feed) <= kBalanceUnits * kEpsilon * size;
        q.feed(row) = zero ? 0.0 : feed;
        q.feedSize(row) = zero ? 0.0 : size;
        if constexpr (kFormed) q.feedFormed(row) = zero ? 0.0 : formed;
    }
    return q;
}

} // namespace

Conserved conservedQuantities(const RunInput& p, const CompArray& RN0, const CompArray& amount) {
    return conservedOf<false>(p, RN0, amount);
}

namespace {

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
// below the evaluation floor known to the last places of its logarithm); `formed` adds the
// rounding of the quantity's own coefficients, each to that of the terms it was formed from.
// Where a carrier lies below that floor, each over exp(top), the largest term, so that none
// leaves the range of a double (top 0 otherwise). Without the species `without` where that is
// given.
struct QuantitySum {
    double defect = 0.0, rounding = 0.0, formed = 0.0, top = 0.0;
};

// quantitySum where a carrier lies below the evaluation floor.
template <bool kFormed>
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
    if constexpr (kFormed) sum.formed = q.feedFormed(k) * scale;
    for (int i = 1; i <= p.KOMP_ZAHL; ++i) {
        if (!carries(i)) continue;
        const double lnN = a.lnAmount(i);
        const double n = a.belowFloor(i) ? std::exp(lnN - sum.top) : a.evaluated(i) * scale;
        const double units = a.belowFloor(i) ? 1.0 + std::fabs(lnN) : 1.0;
        sum.defect += q.c[k][i] * n;
        sum.rounding += std::fabs(q.c[k][i]) * n * units;
        if constexpr (kFormed) sum.formed += q.m[k][i] * n * units;
    }
    return sum;
}

template <bool kFormed = false>
[[gnu::always_inline]] inline QuantitySum quantitySum(const RunInput& p, const Conserved& q, int k, const Amounts& a, int without = 0) {
    if (a.anyBelowFloor()) return scaledQuantitySum<kFormed>(p, q, k, a, without);
    QuantitySum sum{-q.feed(k), q.feedSize(k), 0.0, 0.0};
    if constexpr (kFormed) sum.formed = q.feedFormed(k);
    for (int i = 1; i <= p.KOMP_ZAHL; ++i) {
        if (i == without) continue;
        sum.defect += q.c[k][i] * a.evaluated(i);
        sum.rounding += std::fabs(q.c[k][i]) * a.evaluated(i);
        if constexpr (kFormed) sum.formed += q.m[k][i] * a.evaluated(i);
    }
    return sum;
}

// The quantity within its carriers' rounding: what a settled balance is put back to.
bool quantityHeld(const QuantitySum& sum) {
    return std::fabs(sum.defect) <= kBalanceUnits * kEpsilon * sum.rounding;
}

// Every quantity within the rounding of its carriers and of its own coefficients, which another
// order of elimination forms otherwise. Out of line: only a quantity off its carriers' rounding
// comes here.
[[gnu::noinline]] bool quantitiesHeldAsFormed(const RunInput& p, const CompArray& RN0, const CompArray& order,
                                              const Amounts& a) {
    const Conserved q = conservedOf<true>(p, RN0, order);
    for (int k = 1; k <= q.count; ++k) {
        const QuantitySum sum = quantitySum<true>(p, q, k, a);
        if (!(std::fabs(sum.defect) <= kBalanceUnits * kEpsilon * sum.formed)) return false;
    }
    return true;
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
    const CompArray& order = r.RN.anyBelowFloor() ? r.RN.lnAmounts() : r.RN.evaluated();
    const Conserved q = conservedQuantities(p, s.der.RN0_START, order);
    for (int k = 1; k <= q.count; ++k)
        // Off its carriers' rounding, a quantity may still lie within that of its own coefficients.
        if (!quantityHeld(quantitySum(p, q, k, r.RN))) return quantitiesHeldAsFormed(p, s.der.RN0_START, order, r.RN);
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
