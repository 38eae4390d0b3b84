#pragma once

// What the Newton iteration on the extents (newton_iteration.cpp) and the trace iteration
// (trace_iteration.cpp) both take: the Newton step over a Jacobian and the measure of the
// reaction conditions, at given conditions or evaluated at the run's solution.

#include "eqsolv/core/models.hpp"
#include "eqsolv/core/state.hpp"

namespace vestral::eqsolv::detail {

// True when the leading N x N block of J is symmetric.
bool symmetric(const CompMatrix& J, int N);

// Solves J x = F in place of F (the Jacobian's factors in place of J). A symmetric Jacobian of
// the reactions alone, positive definite at every point of a one-phase ideal mixture, takes the
// Cholesky factorisation; the others, and one that is not positive definite, the LU
// decomposition (D its sign of the row exchanges).
void newtonStep(CompMatrix& J, int N, bool reactionsOnly, CompIntArray& INDX, double& D, CompArray& F);

// Largest magnitude of the conditions F(1..R); a non-finite one counts as infinite.
double largestCondition(const CompArray& F, int R);

// Reaction conditions at the amounts RN (the run's DRG0 and G0), largest magnitude.
double lawError(GLGEWBER_STATE& s, const PropertyModels& models);

} // namespace vestral::eqsolv::detail
