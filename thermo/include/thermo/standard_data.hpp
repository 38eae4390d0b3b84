#pragma once

// Completion of the pure-substance standard data in KOEF after the bank has been copied.

#include <string>

#include "thermo/koef.hpp"

namespace vestral::thermo {

// Completion status: 0 nothing done; 1 enthalpy of formation cannot be completed; 2 Gibbs energy
// cannot be completed; 3 entropy cannot be completed; 4 Gibbs energy completed; 5 entropy
// completed; 6 enthalpy completed.

// Two-point fit of the enthalpy-of-vaporisation set (slots 30, 32, 36, 104, 105) from the two
// measured values in slots 135..138, for components without a stored set.
void HLV_FIT(int N, KOEF& koef);

// Liquid standard data of water and benzene turned into those of the solid (I_Cp 3).
void SOLID_KORR(int N, const CompIntArray& I_Cp, const CompTexts& CAS_NR, KOEF& koef);

// H, G and S of one phase by the reference convention I_REF_ZUST (1 or 2, as REF_ZUST; any other
// leaves them), E0 the stoichiometric sum of the element entropies: the completion status.
int completeReference(int I_REF_ZUST, double E0, double& H, double& G, double& S);
// A completion status (completeReference, REF_ZUST) that says the values could not be completed
// (1, 2, 3); 0 and the notes 4, 5, 6 say they were.
inline bool referenceIncomplete(int status) { return status >= 1 && status <= 3; }

// Formation data by the reference convention I_REF_ZUST (0 none, 1 formation values, 2
// conventional values) and the standard chemical exergies (slots 129..134). Returns the
// completion status; the first failure stops the loop. Any other convention leaves the data as
// they are, without exergies.
int REF_ZUST(int N, const CompIntArray& I_Cp, int I_REF_ZUST, KOEF& koef);

// The first substance whose formation values REF_ZUST cannot complete by convention I_REF_ZUST
// (PUREFN's completion also refuses a substance without both H and G under convention 1), 0 when
// none; `what` then names its missing values by their bank REC places and closes the bracket
// bankRecordRefusal opens: "REC 85, 87): Bildungsenthalpie und Gibbs-Bildungsenergie der reinen
// Flüssigkeit fehlen". Read it before REF_ZUST runs or after it failed.
int missingFormation(int N, const CompIntArray& I_Cp, int I_REF_ZUST, const KOEF& koef, std::string& what);

// The three steps in order and their evaluation: returns 40 when the data cannot be completed
// (only with a data bank, IDAT below 2), else 0; I_KORR = 1 when data were completed.
// `completion` receives the completion status.
int STD_KOMPL(int N, const CompIntArray& I_Cp, const CompTexts& CAS_NR, int I_REF_ZUST,
              int IDAT, KOEF& koef, int& I_KORR, int& completion);

} // namespace vestral::thermo
