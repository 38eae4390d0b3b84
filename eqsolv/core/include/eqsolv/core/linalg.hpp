#pragma once

// Dense linear algebra on the leading N x N block of a 21 x 21 array.

#include "eqsolv/core/arrays.hpp"

namespace vestral::eqsolv {

inline constexpr double kSmallPivot = 1e-20;

// Crout LU decomposition with implicit-scaling partial pivoting, in place.
// IRC = 1 when a row holds no element of magnitude kSmallPivot or more (the decomposition still ends).
void LUDCMP(CompMatrix& A, int N, CompIntArray& INDX, double& D, int& IRC);

// Solves A x = B with the factors of LUDCMP; x replaces B.
void LUBKSB(const CompMatrix& A, int N, const CompIntArray& INDX, CompArray& B);

// Cholesky factorisation A = L L^T of the leading N x N block of a symmetric A, in place: L
// takes the lower triangle and the diagonal, the strict upper triangle keeps A. False at a pivot
// that is not positive (A not positive definite); A is then as it was.
bool CHOLDC(CompMatrix& A, int N);

// Solves A x = B with the factor of CHOLDC; x replaces B.
void CHOLSL(const CompMatrix& L, int N, CompArray& B);

// Determinant of the leading N x N block; A is left as it was. DET = 0 when IRC = 1.
void DETERMIN(int N, CompMatrix& A, double& DET, int& IRC);

// Eigenvalues and unit eigenvectors (the columns of `vectors`) of the leading N x N block of a
// symmetric A, by cyclic Jacobi rotations; A is left as it is.
void symmetricEigen(const CompMatrix& A, int N, CompArray& values, CompMatrix& vectors);
// Lowest eigenvalue of the leading N x N block of a symmetric A and a unit eigenvector of it, by
// cyclic Jacobi rotations; A is left as it is.
void lowestEigenpair(const CompMatrix& A, int N, double& value, CompArray& vector);

} // namespace vestral::eqsolv
