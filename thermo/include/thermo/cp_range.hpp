#pragma once

// The temperature range of a heat-capacity set and the one rule for a temperature outside it,
// taken by both console programs for their end states and found temperatures and by the front
// end for the end state of a run.

#include <string>
#include <string_view>
#include <vector>

#include "thermo/koef.hpp"

namespace vestral::thermo {

// Limits of a heat-capacity set in K as the bank stores them; a limit of 0 K (none stored, or
// the bank's stored zero of 1e-37) bounds nothing.
struct CpRange {
    double lo = 0.0, hi = 0.0;
};

// The bank stores the limits to the whole kelvin (a fit from 298.15 K is stored as 298 K): a
// temperature within half a kelvin of a limit may lie inside the range the set was fitted to.
inline constexpr double kCpRangeTolerance = 0.5;

// How far T lies beyond the range, in K: 0 inside it or within the tolerance of a limit.
double cpRangeExcess(const CpRange& range, double T);

// The range of the heat-capacity set that phase code `I_Cp` selects for component i (1 ideal-gas
// polynomial, 2 ideal-gas sinh/cosh form, 3 solid, 4 liquid); none for another code.
CpRange cpRangeOf(const KOEF& koef, int i, int I_Cp);

// A component whose heat-capacity range a temperature leaves.
struct CpRangeLeft {
    int i = 0;
    CpRange range;
};

// The components 1..N whose heat-capacity set T lies outside, in their order.
std::vector<CpRangeLeft> componentsOutsideCpRange(int N, const CompIntArray& I_Cp, const KOEF& koef, double T);

// The line that names one of them: "Stoff 2 (Name): T = 3.15 K außerhalb des Bereichs der
// Wärmekapazität (298 bis 1500 K)"; a blank name is left out.
std::string cpRangeLine(const CpRangeLeft& left, std::string_view name, double T);

} // namespace vestral::thermo
