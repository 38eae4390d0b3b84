#pragma once

// Small nonlinear-system solver: damped Newton iteration with a forward-difference Jacobian
// for at most 10 unknowns, and the Gaussian elimination it uses.

#include <array>
#include <functional>

namespace vestral::eqsolv {

inline constexpr int kNlgsMax = 10;

using NlgsVec = std::array<double, kNlgsMax>;            // element k at [k - 1]
using NlgsMat = std::array<double, kNlgsMax * kNlgsMax>; // (k, i) at (k - 1) + 10 (i - 1)

// Control values, unknowns and result of one solve.
struct NlgsPar {
    double TF = 1.0; // temperature scale
    double PF = 1.0; // pressure scale
    NlgsVec X{};     // unknowns, in and out
    double TOL = 0.0;
    double PHI = 0.0; // sum of squared residuals of the last evaluation
    int M = 0;
    int N = 0;
    int MAXIT = 0;
    int STATUS = 0; // 0 converged, 1 not converged, 2 X(1) or X(2) below 1e-11, 3 singular Jacobian
    int NEVAL = 0;
};

inline constexpr int kNlgsConverged = 0;
inline constexpr int kNlgsNotConverged = 1;
inline constexpr int kNlgsBelowLimit = 2;
inline constexpr int kNlgsSingular = 3;

// Residuals F(1..N) at X; must leave X unchanged.
using NlgsResiduals = std::function<void(const NlgsVec& X, NlgsVec& F)>;

// Solves A x = B on the leading N x N block (A and B are overwritten). Returns false when a
// pivot of magnitude 1e-10 or less makes the matrix singular; x is then left unchanged.
bool GAAL(int N, NlgsMat& A, NlgsVec& B, NlgsVec& X);

// Solves F(X) = 0 from par.X with par.N unknowns, par.MAXIT iterations and the threshold par.TOL
// of the sum of squares; the result is in par.STATUS and par.X.
void NLGS(NlgsPar& par, const NlgsResiduals& residuals);

} // namespace vestral::eqsolv
