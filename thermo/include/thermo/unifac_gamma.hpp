#pragma once

// Activity coefficients by UNIFAC and by modified UNIFAC (Dortmund) from the group tables of a
// run (UNIF_PAR, filled by the UNIFAC set-up).

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "thermo/koef.hpp"

namespace vestral::thermo {

// Results of the UNIFAC routines (0 = success); on a failure GAMMA is not written.
inline constexpr int kUnifSubgroupUnknown = -2;  // a component holds subgroup 199
// kUnifUnknownInteraction (-102, unifac_data.hpp): a main-group pair of the mixture has no parameter
inline constexpr int kUnifBadStructure = -101;  // group code outside the tables, more than 7 codes,
                                                // a subgroup without main group, N out of range
inline constexpr int kUnifNoSolution = -3;      // empty phase (all x = 0) or a coefficient not finite

inline constexpr double kUnifMissingLimit = 8999.0;    // a(m,n) above: no parameter

// Group codes of one component: [0] the number of codes, [1..7] count * 1000 + subgroup.
using GroupCodeRow = std::array<std::int32_t, kUnifGroupsPerComp + 1>;

// The first subgroup that one of components 1..N uses (rows as in GRPCODE) and the parameter
// file `file` read into `par` does not list (every listed subgroup has its R above 0), as
// "MODUNIF4B.PAR: Untergruppe 99 (Stoff 1) fehlt"; empty when the file lists them all.
std::string unlistedSubgroup(const UNIF_PAR& par, const GroupCodeRow* rows, int N, std::string_view file);

// Model and rules of one computation.
struct UnifacModel {
    bool modified = false;  // Dortmund form: r^0.75 in the combinatorial part, a + b T + c T^2
    // A zero a(m,n) between two different main groups also counts as missing, except for the
    // pairs 7/31 and 22/23: the front end's original-UNIFAC rule, whose tables know no marker.
    bool zeroIsMissing = false;
};

// Activity coefficients of components 1..N (1 <= N <= 21) whose group codes are rows[0..N-1],
// at T (K) and mole fractions X. The work tables are sized from the input (up to 7 N distinct
// subgroups); subgroup and main-group numbers are checked against the sizes of par.
int unifacGamma(const UnifacModel& model, const UNIF_PAR& par, const GroupCodeRow* rows, int N, double T,
                const CompArray& X, CompArray& GAMMA);
inline int unifacGamma(bool modified, const UNIF_PAR& par, const GroupCodeRow* rows, int N, double T,
                       const CompArray& X, CompArray& GAMMA) {
    return unifacGamma(UnifacModel{modified, false}, par, rows, N, T, X, GAMMA);
}

// The two models on the run's GRPCODE table (N <= 10).
int FUNIFAC(double T, int N, const CompArray& X, CompArray& GAMMA, const UNIF_PAR& par);
int FMUNIFDO(double T, int N, const CompArray& X, CompArray& GAMMA, const UNIF_PAR& par);

using UnifacRoutine = int (*)(double T, int N, const CompArray& X, CompArray& GAMMA, const UNIF_PAR& par);

// Calls ROUTINE; a negative result is put into MSG as its message text. Returns the result.
int GAMCAL(UnifacRoutine ROUTINE, double T, int N, const CompArray& X, CompArray& GAMMA, std::string& MSG,
           const UNIF_PAR& par);

} // namespace vestral::thermo
