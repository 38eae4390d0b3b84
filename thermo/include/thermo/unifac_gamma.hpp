#pragma once

// Activity coefficients by UNIFAC and by modified UNIFAC (Dortmund) from the group tables of a
// run (UNIF_PAR, filled by the UNIFAC set-up).

#include <array>
#include <cstdint>
#include <string>

#include "thermo/koef.hpp"

namespace thermo {

// Results of the UNIFAC routines (0 = success); on a failure GAMMA is not written.
inline constexpr int kUnifSubgroupUnknown = -2;  // a component holds subgroup 199
// kUnifUnknownInteraction (-102, unifac_data.hpp): a main-group pair of the mixture has no parameter
inline constexpr int kUnifBadStructure = -101;  // group code outside the tables, more than 7 codes
                                                // or more than 70 distinct subgroups, N out of range
inline constexpr int kUnifNoSolution = -3;      // empty phase (all x = 0) or a coefficient not finite

inline constexpr int kUnifMaxSlots = 70;               // distinct subgroups of one mixture
inline constexpr double kUnifMissingLimit = 8999.0;    // a(m,n) above: no parameter

// Group codes of one component: [0] the number of codes, [1..7] count * 1000 + subgroup.
using GroupCodeRow = std::array<std::int32_t, kUnifGroupsPerComp + 1>;

// Activity coefficients of components 1..N (1 <= N <= 21) whose group codes are rows[0..N-1],
// at T (K) and mole fractions X. `modified` selects the Dortmund form (r^0.75 in the
// combinatorial part, a + b T + c T^2 in the interaction term).
int unifacGamma(bool modified, const UNIF_PAR& par, const GroupCodeRow* rows, int N, double T, const CompArray& X,
                CompArray& GAMMA);

// The two models on the run's GRPCODE table (N <= 10).
int FUNIFAC(double T, int N, const CompArray& X, CompArray& GAMMA, const UNIF_PAR& par);
int FMUNIFDO(double T, int N, const CompArray& X, CompArray& GAMMA, const UNIF_PAR& par);

using UnifacRoutine = int (*)(double T, int N, const CompArray& X, CompArray& GAMMA, const UNIF_PAR& par);

// Calls ROUTINE; a negative result is put into MSG as its message text. Returns the result.
int GAMCAL(UnifacRoutine ROUTINE, double T, int N, const CompArray& X, CompArray& GAMMA, std::string& MSG,
           const UNIF_PAR& par);

} // namespace thermo
