#pragma once

// The differences end minus start of a run's state functions formed from its extents, where the
// difference of the two states' values is lost in their rounding.

#include "eqsolv/main/main_state.hpp"

#include <common/wide_real.hpp>

#include <array>

namespace vestral::eqsolv::detail {

// G, H, S, V, A, U, end minus start (kJ, kJ/K, m3).
using StateDifferences = std::array<WideReal, 6>;

// Each of the differences `d` of the states' values `beg` and `end` that their rounding leaves
// fewer than seven digits of (below 1E-9 of the larger, or beyond the range of a double), formed
// from the extents where the run went from its start mixture to its end mixture in one phase at
// one T and p and its extents, which the amounts bear out, moved them by less than 1E-8 of their
// total (the others stay as given):
//   dn_i = sum_j nu_ij Xi_j,  dV = sum dn_i v_i,  dH = R T sum dn_i h_i,
//   dG = R T (sum dn_i mu_i + sum n0_i (ln x_i - ln x0_i)),  dS = (dH - dG) / T,
//   dA = dG - p (dV - dV0),  dU = dH - p (dV - dV0),
// with v, h and mu = g + ln x each species' partial volume, enthalpy and potential over R T at the
// end state, x0 the start's fractions, dV0 the change of the ideal mixture's volume. The identity
// G = sum n mu makes dG exact but for the change of the coefficients, which Gibbs-Duhem drops to
// second order.
// The change of each species' amount by the extents, sum_j nu_ij Xi_j.
thermo::CompVector<WideReal> amountChanges(const GLGEWBER_STATE& s);

void differencesFromExtents(const RunContext& ctx, const std::array<double, 6>& beg, const std::array<double, 6>& end,
                            StateDifferences& d);

} // namespace vestral::eqsolv::detail
