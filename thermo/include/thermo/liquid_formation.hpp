#pragma once

// Where a gas-capable component's liquid in a liquid or vapour-liquid run comes from. As a rule it
// is its ideal gas carried to the liquid by its vapour pressure. A substance liquid at 25 degC whose
// own liquid formation data contradict that route at T0 has a saturated vapour other than the gas
// of its record (a vapour that associates, as that of acetic acid, which is largely dimer while the
// record's gas is the monomer): its liquid is taken from its liquid formation data and cp set, as a
// pure liquid phase's is, and in a vapour-liquid run its vapour follows from that liquid by the
// same vapour pressure, so that the phase law stays the one of the vapour-pressure set.

#include <string>
#include <string_view>

#include "thermo/koef.hpp"

namespace vestral::thermo {

// Farthest apart, in ln, that the vapour pressure at T0 and the pressure the formation data of
// liquid and gas give may lie before the liquid is taken from its own data: a factor e, 2.5 kJ/mol
// at T0. A vapour-pressure set of the liquid meets its formation data within a few hundredths;
// acetic acid's total vapour pressure lies a factor 6 above its monomer's partial pressure.
inline constexpr double kLiquidRouteMiss = 1.0;

// Per component: 1 where its liquid comes from its own formation data; that liquid's enthalpy and
// Gibbs energy at T0 by the run's reference convention (kJ/kmol); at T0 the vapour pressure and the
// pressure p0 exp((G_liquid - G_gas) / (R T0)) its formation data give (kPa).
struct LiquidFormation {
    CompIntArray own{};
    CompArray H{}, G{};
    CompArray pVapour{}, pFormation{};
};

// Marks the components of a liquid or vapour-liquid run (IVLE 2, 3) whose liquid comes from their
// own formation data: gas-capable (I_Cp 1, 2), not treated by Henry's law, liquid at 25 degC by
// their record (aggregate state 3), with liquid formation data complete under I_REF_ZUST (1 or 2)
// and a liquid cp set that gives functions at T0, whose vapour pressure at T0 (the library's
// correlation of their code) and the pressure of their formation data lie more than
// kLiquidRouteMiss apart in ln. TDREF must be set. Clears `out` first.
void markLiquidFormation(int N, int IVLE, int I_REF_ZUST, const CompIntArray& I_Cp, const CompIntArray& I_HENRY,
                         const CompIntArray& IPT_LV, const KOEF& koef, const TDREF& tdref, LiquidFormation& out);

// The heat-capacity set each component's functions rest on: I_Cp, and 4 (the liquid's set) for a
// liquid of its own formation data.
CompIntArray cpSetCodes(const CompIntArray& I_Cp, const LiquidFormation& liquid);

// The line that tells the user of component i's liquid (`vapourFollows` in a vapour-liquid run).
std::string liquidFormationLine(int i, std::string_view name, const LiquidFormation& liquid, bool vapourFollows);

} // namespace vestral::thermo
