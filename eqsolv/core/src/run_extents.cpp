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
// there) by elimination with row pivoting; false where A is singular.
bool solveWide(int R, std::vector<std::vector<double>> A, std::vector<WideReal> b, WideArray& x) {
    const auto n = static_cast<std::size_t>(R);
    for (std::size_t k = 0; k < n; ++k) {
        std::size_t p = k;
        for (std::size_t i = k + 1; i < n; ++i)
            if (std::fabs(A[i][k]) > std::fabs(A[p][k])) p = i;
        if (A[p][k] == 0.0) return false;
        std::swap(A[p], A[k]);
        std::swap(b[p], b[k]);
        for (std::size_t i = k + 1; i < n; ++i) {
            const double f = A[i][k] / A[k][k];
            if (f == 0.0) continue;
            for (std::size_t j = k; j < n; ++j) A[i][j] -= f * A[k][j];
            b[i] = b[i] + WideReal(-f) * b[k];
        }
    }
    for (std::size_t k = n; k-- > 0;) {
        WideReal sum = b[k];
        for (std::size_t j = k + 1; j < n; ++j) sum = sum + WideReal(-A[k][j]) * x[j];
        x[k] = sum / WideReal(A[k][k]);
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
    // Only a row of a species the iteration started at the floor makes the extents differ.
    if (std::none_of(rows.begin(), rows.end(), [&](int i) { return RN0(i) < kZero; })) return false;
    std::vector<std::vector<double>> A;
    std::vector<WideReal> b;
    for (const int i : rows) {
        std::vector<double> row;
        for (int j = 1; j <= R; ++j) row.push_back(RNY(i, j));
        A.push_back(std::move(row));
        b.push_back(RN.amount(i) + WideReal(-RN0(i)));
    }
    WideArray x;
    if (!solveWide(R, std::move(A), std::move(b), x)) return false;
    for (int j = 1; j <= R; ++j)
        if (!x(j).isFinite()) return false;
    XI = x;
    return true;
}

} // namespace vestral::eqsolv
