#pragma once

// Pure condensed phases: liquid and solid molar volumes (m3/kmol) with temperature derivatives,
// liquid and solid heat capacities (kJ/(kmol K)), enthalpy of vaporisation (kJ/kmol).
// Every routine works on components 1..N; outputs are preset to 0. T below 1e-11 K, N outside
// 0..21 and unknown option codes give status 1 with zero outputs.

#include "thermo/koef.hpp"

namespace vestral::thermo {

// Liquid volume from the density set (slots 16..23). A component at or above its critical
// temperature, or without a positive density, keeps 0 and makes the status 1; the other
// components are evaluated all the same.
void VOLOI_D(int N, double T, const KOEF& koef, CompArray& V, CompArray& dV_dT, CompArray& d2V_dT2, int& status);

// Solid volume from the density set (slots 82..87); a component without a positive density keeps
// 0 and makes the status 1.
void VOSOI_D(int N, double T, const KOEF& koef, CompArray& V, CompArray& dV_dT, int& status);

// Liquid (slots 37..41) and solid (77..81) heat capacity; I_ULICH 5 evaluates a polynomial set at
// its upper limit above that limit (when a limit is stored). I_ULICH must be 0..5.
void CPLOI(int N, double T, const KOEF& koef, int I_ULICH, const TDREF& tdref, CompArray& cp, int& status);
void CPSOI(int N, double T, const KOEF& koef, int I_ULICH, const TDREF& tdref, CompArray& cp, int& status);

// Enthalpy of vaporisation by method (1 bank function, 2 Clapeyron, 3 Chen, 4 Carruth and
// Kobayashi), stored also in slot 110. A failing method clears h of all components and returns
// status 1 at once; an unknown method gives h = 0 for that component and status 1.
void DLVHOI(const CompIntArray& method, int N, double T, KOEF& koef, const CompArray& p0, const CompArray& vV,
            const CompArray& vL, const CompArray& dlnp0_dT, CompArray& h, int& status);

} // namespace vestral::thermo
