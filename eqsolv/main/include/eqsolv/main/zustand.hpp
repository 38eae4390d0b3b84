#pragma once

// Aggregate state of each pure component at the standard state, the start and the end state.

#include <eqsolv/core/arrays.hpp>
#include <thermo/koef.hpp>

#include <array>
#include <string>

namespace vestral::eqsolv {

// Four-character codes: "S   ", "S(u)", "S(p)", "L   ", "L(u)", "V   ", "U   ", "F   ", "X   ",
// or four blanks (not determined).
struct PureStates {
    std::array<std::string, 21> std0, beg, end;
    CompArray pvBeg, pvEnd; // vapour pressures found at the start and end state, kPa (0 where none)
};

// Slot of the decomposition temperature in the coefficient vector.
inline constexpr int kDecompositionSlot = 111;

void ZUSTAND(int KOMP_ZAHL, const thermo::KOEF& KOEF, double T0, double p0, double Tb, double Te, double pb,
             double pe, PureStates& out);

} // namespace vestral::eqsolv
