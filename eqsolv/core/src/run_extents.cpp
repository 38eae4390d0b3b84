// Extents of the reactions from the run's own start amounts to the amounts of a solution.

#include "eqsolv/core/solver.hpp"

#include <common/thresholds.hpp>

#include <algorithm>
#include <array>
#include <cmath>
#include <numeric>
#include <vector>

namespace vestral::eqsolv {

namespace {

using WideArray = thermo::CompVector<WideReal>;

// The species whose rows decide the extents: R independent rows of RNY, taken in order of
// `order`; false where fewer than R are independent.
bool independentRows(int R, const CompMatrix& RNY, const std::vector<int>& order, std::vector<int>& rows) {
    std::vector<std::array<double, kMaxComp>> kept; // rows reduced against those before them
    std::vector<int> pivots;
    for (const int i : order) {
        std::array<double, kMaxComp> v{};
        double size = 0.0;
        for (int j = 1; j <= R; ++j) {
            v[static_cast<std::size_t>(j - 1)] = RNY(i, j);
            size = std::max(size, std::fabs(RNY(i, j)));
        }
        if (size == 0.0) continue;
        for (std::size_t k = 0; k < kept.size(); ++k) {
            const auto c = static_cast<std::size_t>(pivots[k]);
            const double f = v[c] / kept[k][c];
            for (std::size_t j = 0; j < static_cast<std::size_t>(R); ++j) v[j] -= f * kept[k][j];
        }
        std::size_t pivot = 0;
        for (std::size_t j = 1; j < static_cast<std::size_t>(R); ++j)
            if (std::fabs(v[j]) > std::fabs(v[pivot])) pivot = j;
        if (!(std::fabs(v[pivot]) > 1e-9 * size)) continue;
        kept.push_back(v);
        pivots.push_back(static_cast<int>(pivot));
        rows.push_back(i);
        if (static_cast<int>(rows.size()) == R) return true;
    }
    return false;
}

// Solves A x = b (A square of order R in doubles, b beyond the range of a double where it lies
// there) with the rows taken in their order: each row is reduced against those before it and
// pivots on its own largest entry, so that the first rows (the smallest species) hold to their
// own last places, which a pivot in another row would lose against larger terms; false where a
// row has no entry left.
bool solveInOrder(int R, std::vector<std::vector<double>> A, std::vector<WideReal> b, WideArray& x) {
    const auto n = static_cast<std::size_t>(R);
    std::vector<std::size_t> pivot(n);
    std::vector<bool> taken(n, false);
    for (std::size_t k = 0; k < n; ++k) {
        for (std::size_t l = 0; l < k; ++l) {
            const double f = A[k][pivot[l]] / A[l][pivot[l]];
            if (f == 0.0) continue;
            for (std::size_t j = 0; j < n; ++j) A[k][j] -= f * A[l][j];
            A[k][pivot[l]] = 0.0;
            b[k] = b[k] + WideReal(-f) * b[l];
        }
        std::size_t p = n;
        for (std::size_t j = 0; j < n; ++j)
            if (!taken[j] && (p == n || std::fabs(A[k][j]) > std::fabs(A[k][p]))) p = j;
        if (p == n || A[k][p] == 0.0) return false;
        pivot[k] = p;
        taken[p] = true;
    }
    for (std::size_t k = n; k-- > 0;) {
        WideReal sum = b[k];
        for (std::size_t l = k + 1; l < n; ++l)
            if (A[k][pivot[l]] != 0.0) sum = sum + WideReal(-A[k][pivot[l]]) * x[pivot[l]];
        x[pivot[k]] = sum / WideReal(A[k][pivot[k]]);
    }
    return true;
}

} // namespace

bool extentsFromStart(int N, int R, const CompMatrix& RNY, const CompArray& RN0, const Amounts& RN, WideArray& XI) {
    if (R < 1 || N < R) return false;
    // The smallest amounts first: a written amount is known to its own last places, so the
    // rows of the small ones, which the floor of the iteration would swamp, must hold exactly.
    auto size = [&](int i) { return std::max(RN.amount(i).log10Magnitude(), std::log10(std::fabs(RN0(i)))); };
    std::vector<int> order(static_cast<std::size_t>(N));
    std::iota(order.begin(), order.end(), 1);
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) { return size(a) < size(b); });
    std::vector<int> rows;
    if (!independentRows(R, RNY, order, rows)) return false;
    // Only a row of a species the iteration started at the floor makes the extents differ, or a
    // species fed that the amounts hold at 0 (a used-up pure phase taken up: every amount moved).
    bool takenUp = false;
    for (int i = 1; i <= N; ++i) takenUp = takenUp || (RN0(i) >= kZero && RN.amount(i) == WideReal(0.0));
    if (!takenUp && std::none_of(rows.begin(), rows.end(), [&](int i) { return RN0(i) < kZero; })) return false;
    std::vector<std::vector<double>> A;
    std::vector<WideReal> b;
    for (const int i : rows) {
        std::vector<double> row;
        for (int j = 1; j <= R; ++j) row.push_back(RNY(i, j));
        A.push_back(std::move(row));
        b.push_back(RN.amount(i) + WideReal(-RN0(i)));
    }
    WideArray x;
    if (!solveInOrder(R, std::move(A), std::move(b), x)) return false;
    for (int j = 1; j <= R; ++j)
        if (!x(j).isFinite()) return false;
    XI = x;
    return true;
}

} // namespace vestral::eqsolv
