#include "eqsolv/core/linalg.hpp"

#include <algorithm>
#include <cmath>
#include <utility>

namespace vestral::eqsolv {

void LUDCMP(CompMatrix& A, int N, CompIntArray& INDX, double& D, int& IRC) {
    IRC = 0;
    D = 1.0;
    CompArray VV;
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
        if (imax != j) {
            for (int k = 1; k <= N; ++k) std::swap(A(imax, k), A(j, k));
            D = -D;
            VV(imax) = VV(j);
        }
        INDX(j) = imax;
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

} // namespace vestral::eqsolv
