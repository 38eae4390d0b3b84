/*
 * Dense 1-based linear algebra: Crout LU factorisation with scaled partial pivoting and its solve,
 * Cholesky factorisation and its solve, a determinant from the LU factors, and Jacobi
 * diagonalisation of a symmetric matrix. LUBKSB must get the A and INDX that LUDCMP left, and
 * CHOLSL the lower triangle that a successful CHOLDC left.
 */
#include "eqsolv/core/linalg.hpp"

#include <algorithm>
#include <cmath>
#include <utility>

namespace vestral::eqsolv {

void LUDCMP(CompMatrix& A, int N, CompIntArray& INDX, double& D, int& IRC) {
    IRC = 0;
    D = 1.0;
    CompArray VV;
    // Each row's scale is the inverse of its largest magnitude. A row whose entries all lie below
    // kSmallPivot sets IRC to 1 and gets scale 0, but the factorisation still goes on.
    for (int i = 1; i <= N; ++i) {
        double big = 0.0;
        for (int j = 1; j <= N; ++j) big = std::max(big, std::fabs(A(i, j)));
        if (big >= kSmallPivot) {
            VV(i) = 1.0 / big;
        } else {
            IRC = 1;
            VV(i) = 0.0;
        }
    }
    for (int j = 1; j <= N; ++j) {
        for (int i = 1; i < j; ++i) {
            double sum = A(i, j);
            for (int k = 1; k < i; ++k) sum -= A(i, k) * A(k, j);
            A(i, j) = sum;
        }
        double big = 0.0;
        int imax = j;
        for (int i = j; i <= N; ++i) {
            double sum = A(i, j);
            for (int k = 1; k < j; ++k) sum -= A(i, k) * A(k, j);
            A(i, j) = sum;
            const double dum = VV(i) * std::fabs(sum);
            if (dum >= big) {
                big = dum;
                imax = i;
            }
        }
        // D flips sign on each swap, so it ends as the permutation's parity, ±1. The moved row's
        // scale follows it, and row j's scale is not read again.
        if (imax != j) {
            for (int k = 1; k <= N; ++k) std::swap(A(imax, k), A(j, k));
            D = -D;
            VV(imax) = VV(j);
        }
        INDX(j) = imax;
        // A pivot below kSmallPivot in magnitude becomes exactly kSmallPivot, losing its sign, so
        // the divisions here and in LUBKSB stay finite.
        if (std::fabs(A(j, j)) < kSmallPivot) A(j, j) = kSmallPivot;
        if (j < N) {
            const double piv = A(j, j);
            for (int i = j + 1; i <= N; ++i) A(i, j) /= piv;
        }
    }
}

void LUBKSB(const CompMatrix& A, int N, const CompIntArray& INDX, CompArray& B) {
    int ii = 0;
    for (int i = 1; i <= N; ++i) {
        const int ll = INDX(i);
        double sum = B(ll);
        B(ll) = B(i);
        // ii marks the first permuted entry above kSmallPivot in magnitude. The forward sums start
        // there, so smaller entries before it are left out of them.
        if (ii != 0) {
            for (int j = ii; j < i; ++j) sum -= A(i, j) * B(j);
        } else if (std::fabs(sum) > kSmallPivot) {
            ii = i;
        }
        B(i) = sum;
    }
    for (int i = N; i >= 1; --i) {
        double sum = B(i);
        for (int j = i + 1; j <= N; ++j) sum -= A(i, j) * B(j);
        B(i) = sum / A(i, i);
    }
}

// Writes L of A = L L^T into the diagonal and lower triangle. It reads only the diagonal and upper
// triangle, and the upper triangle stays as given.
bool CHOLDC(CompMatrix& A, int N) {
    CompArray diag;
    for (int j = 1; j <= N; ++j) {
        diag(j) = A(j, j);
        double d = A(j, j);
        for (int k = 1; k < j; ++k) d -= A(j, k) * A(j, k);
        if (!(d > 0.0) || !std::isfinite(d)) {
            // Back to A: the diagonal as it was, the lower triangle from the upper one.
            for (int i = 1; i < j; ++i) A(i, i) = diag(i);
            for (int c = 1; c <= N; ++c)
                for (int i = c + 1; i <= N; ++i) A(i, c) = A(c, i);
            return false;
        }
        const double ljj = std::sqrt(d);
        A(j, j) = ljj;
        for (int i = j + 1; i <= N; ++i) {
            double sum = A(j, i);
            for (int k = 1; k < j; ++k) sum -= A(i, k) * A(j, k);
            A(i, j) = sum / ljj;
        }
    }
    return true;
}

// Forward substitution with L, then back substitution with its transpose, read as L(k, i).
void CHOLSL(const CompMatrix& L, int N, CompArray& B) {
    for (int i = 1; i <= N; ++i) {
        double sum = B(i);
        for (int k = 1; k < i; ++k) sum -= L(i, k) * B(k);
        B(i) = sum / L(i, i);
    }
    for (int i = N; i >= 1; --i) {
        double sum = B(i);
        for (int k = i + 1; k <= N; ++k) sum -= L(k, i) * B(k);
        B(i) = sum / L(i, i);
    }
}

// DET is D times U's diagonal, and stays 0 when IRC is set; A is restored afterwards. For
// [[1,2],[3,4]] the rows swap because the scaled 3/4 beats 1/2. U's diagonal is then 3 and 2 − 4/3
// = 2/3, so DET = −1 · 3 · 2/3 = −2.
void DETERMIN(int N, CompMatrix& A, double& DET, int& IRC) {
    const CompMatrix saved = A;
    DET = 0.0;
    CompIntArray INDX;
    double D = 1.0;
    LUDCMP(A, N, INDX, D, IRC);
    if (IRC == 0) {
        DET = D;
        for (int j = 1; j <= N; ++j) DET *= A(j, j);
    }
    A = saved;
}

namespace {

// Rotates rows and columns p and q of the symmetric a so that a(p, q) becomes 0; v takes the
// rotation's columns.
void jacobiRotation(CompMatrix& a, CompMatrix& v, int N, int p, int q) {
    const double theta = (a(q, q) - a(p, p)) / (2.0 * a(p, q));
    // For a large theta t = 1 / (2 theta), without squaring it.
    const double t = std::fabs(theta) > 1e150 ? 0.5 / theta
                                              : (theta >= 0.0 ? 1.0 : -1.0) / (std::fabs(theta) + std::sqrt(theta * theta + 1.0));
    const double c = 1.0 / std::sqrt(t * t + 1.0), s = t * c;
    for (int k = 1; k <= N; ++k) {
        const double kp = a(k, p), kq = a(k, q);
        a(k, p) = c * kp - s * kq;
        a(k, q) = s * kp + c * kq;
    }
    for (int k = 1; k <= N; ++k) {
        const double pk = a(p, k), qk = a(q, k);
        a(p, k) = c * pk - s * qk;
        a(q, k) = s * pk + c * qk;
        const double vp = v(k, p), vq = v(k, q);
        v(k, p) = c * vp - s * vq;
        v(k, q) = s * vp + c * vq;
    }
}

} // namespace

void symmetricEigen(const CompMatrix& A, int N, CompArray& values, CompMatrix& vectors) {
    CompMatrix a = A;
    vectors = CompMatrix{};
    for (int j = 1; j <= N; ++j) vectors(j, j) = 1.0;
    for (int sweep = 0; sweep < 100; ++sweep) {
        double off = 0.0, all = 0.0;
        for (int p = 1; p <= N; ++p)
            for (int q = 1; q <= N; ++q) {
                all += a(p, q) * a(p, q);
                if (p != q) off += a(p, q) * a(p, q);
            }
        // Stops when the off-diagonal squares fall to 1e-32 of all squares, or after 100 sweeps.
        // An all-zero matrix stops at once.
        if (!(off > 1e-32 * all)) break;
        for (int p = 1; p < N; ++p)
            for (int q = p + 1; q <= N; ++q)
                if (a(p, q) != 0.0) jacobiRotation(a, vectors, N, p, q);
    }
    values = CompArray{};
    for (int j = 1; j <= N; ++j) values(j) = a(j, j);
}

// Ties keep the lower index; N = 0 gives value 0 and a zero vector.
void lowestEigenpair(const CompMatrix& A, int N, double& value, CompArray& vector) {
    CompArray values;
    CompMatrix v;
    symmetricEigen(A, N, values, v);
    int lowest = 1;
    for (int j = 2; j <= N; ++j)
        if (values(j) < values(lowest)) lowest = j;
    value = N > 0 ? values(lowest) : 0.0;
    vector = CompArray{};
    for (int k = 1; k <= N; ++k) vector(k) = v(k, lowest);
}

} // namespace vestral::eqsolv
