/*
 * Checks a temperature against each component's stored heat-capacity range and formats a message
 * for each component outside it. cpRangeOf reads the limit slots that belong to the component's Cp
 * form. cpRangeExcess measures how far T lies past a bounding limit, counting only overshoots
 * beyond the tolerance. componentsOutsideCpRange collects the failing components, and cpRangeLine
 * renders one of them as a German text line.
 */
#include "thermo/cp_range.hpp"

#include "common/thresholds.hpp"

#include "thermo/bank_reader.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace vestral::thermo {

namespace {

// A limit of a zero temperature (none stored, or the bank's stored zero) bounds nothing.
bool bounds(double limit) { return limit > kZero; }

} // namespace

double cpRangeExcess(const CpRange& range, double T) {
    // A temperature that is no number lies in no range.
    if (std::isnan(T)) return bounds(range.lo) || bounds(range.hi) ? HUGE_VAL : 0.0;
    double beyond = 0.0;
    // Only the larger overshoot counts, and an overshoot within kCpRangeTolerance returns 0, so a
    // T barely past a limit is accepted.
    if (bounds(range.lo)) beyond = std::max(beyond, range.lo - T);
    if (bounds(range.hi)) beyond = std::max(beyond, T - range.hi);
    return beyond > kCpRangeTolerance ? beyond : 0.0;
}

CpRange cpRangeOf(const KOEF& koef, int i, int I_Cp) {
    int first = 0;
    switch (I_Cp) {
    case 1: first = KOEF::CP_IG_TLO; break;
    case 2: first = KOEF::CP_IG_HYP_TLO; break;
    case 3: first = KOEF::CP_S_TLO; break;
    case 4: first = KOEF::CP_L_TLO; break;
    // Cp forms other than 1 to 4 carry no range, and the value-initialised range has zero limits
    // that bound nothing.
    default: return {};
    }
    // The high limit is read from the slot right after the low one.
    return {koef(first, i), koef(first + 1, i)};
}

std::vector<CpRangeLeft> componentsOutsideCpRange(int N, const CompIntArray& I_Cp, const KOEF& koef, double T) {
    std::vector<CpRangeLeft> out;
    // Components are numbered from 1, and the loop stops at kMaxComp even when N is larger.
    for (int i = 1; i <= std::min(N, kMaxComp); ++i) {
        const CpRange r = cpRangeOf(koef, i, I_Cp(i));
        if (cpRangeExcess(r, T) > 0.0) out.push_back({i, r});
    }
    return out;
}

std::string cpRangeLine(const CpRangeLeft& left, std::string_view name, double T) {
    char t[64], lo[32], hi[32];
    // two decimals, and three digits below 1 K
    std::snprintf(t, sizeof t, T >= 1.0 ? "%.2f" : "%.3g", T);
    std::snprintf(lo, sizeof lo, "%.0f", left.range.lo);
    std::snprintf(hi, sizeof hi, "%.0f", left.range.hi);
    std::string range;
    // Only components with at least one bound have a positive excess, so the final branch means
    // that only the low limit is set.
    if (bounds(left.range.lo) && bounds(left.range.hi)) range = std::string(lo) + " bis " + hi + " K";
    else if (bounds(left.range.hi)) range = std::string("bis ") + hi + " K";
    else range = std::string("ab ") + lo + " K";
    return substanceLabel(left.i, name) + ": T = " + t + " K außerhalb des Bereichs der Wärmekapazität (" + range + ")";
}

} // namespace vestral::thermo
