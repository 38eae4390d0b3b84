#pragma once

// G of the vapour + one-liquid model of a vapour-liquid run, as the search for the run's lowest
// state forms it.

#include "eqsolv/core/models.hpp"
#include "eqsolv/core/state.hpp"

namespace vestral::eqsolv {

// G/RT of the run s at the extents xi with the amounts n split into the liquid l and the vapour
// n - l, less a constant of the run:
//   sum_j xi_j DRG0_j + sum_L l_i (ln(x_i gamma_i) + c_i) + sum_V v_i ln(y_i phi_i),
// DRG0 the reaction terms of the vapour at p (those of the two-phase pass), gamma_i the liquid's
// activity coefficients, phi_i the vapour's fugacity coefficients and c_i the liquid's standard
// value over the vapour's, ln(p0_i phi0_i / p) + (p - p0_i) vL_i / RT. False where an amount is
// negative or a model fails.
bool vapourLiquidGibbs(const GLGEWBER_STATE& s, const PropertyModels& models, const CompArray& xi, const CompArray& n,
                       const CompArray& l, double& G);

} // namespace vestral::eqsolv
