#pragma once

// Successive substitution of mole fractions moved on along its changes: where the changes of the
// last passes shrink by a steady ratio r (a slow fixed-point iteration, as next to where a liquid
// would split), the fractions go on by r / (1 - r) times the last change.

#include <thermo/comp_array.hpp>

namespace vestral::eqsolv::detail {

using CompArray = thermo::CompArray;

// Passes between moves of a slow iteration along its changes.
inline constexpr int kAccelerateEvery = 5;

// The fractions c of a pass moved on along their last change (before, last: those of the two
// passes before), the sum of c kept. Unchanged where that would leave a fraction at or below 0.
void extrapolated(int N, const CompArray& before, const CompArray& last, CompArray& c);

// The fractions of an iteration's last two passes.
struct SubstitutionHistory {
    CompArray before, last;

    // Every fifth pass, c moved on along its last change; kept as the last.
    void movedOn(int N, int pass, CompArray& c) {
        if (pass > 2 && pass % kAccelerateEvery == 0) extrapolated(N, before, last, c);
        before = last;
        last = c;
    }
};

} // namespace vestral::eqsolv::detail
