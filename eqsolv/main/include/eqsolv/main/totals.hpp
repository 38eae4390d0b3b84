#pragma once

// System totals of a set of amounts as if every component stood apart as pure substance.

#include <eqsolv/core/arrays.hpp>

namespace vestral::eqsolv {

// G, H, A, U multiples of R T; S multiple of R; V in m3.
struct PureTotals {
    double G = 0, H = 0, V = 0, S = 0, A = 0, U = 0;
    double G_iG = 0, H_iG = 0, V_iG = 0, S_iG = 0, A_iG = 0, U_iG = 0;
};

// Values of the pure components by phase: G and H as multiples of R T (ideal gas, real gas,
// liquid), vapour pressures p0 in kPa, molar volumes of vapour and liquid in m3/kmol.
struct PureComponentValues {
    const CompArray& G0_iG;
    const CompArray& G0_RG;
    const CompArray& G0_L;
    const CompArray& H0_iG;
    const CompArray& H0_RG;
    const CompArray& H0_L;
    const CompArray& p0;
    const CompArray& V0_V;
    const CompArray& VO_L;
};

// T in K, p in kPa, n in kmol. Returns the status (always 0).
// Without a data bank (IDAT 2), for IVLE 4, or for T or p not positive every total is 0.
int LINKOMB0(int IDAT, const CompIntArray& I_Cp, int IVLE, int KOMP_ZAHL, double T, double p, const CompArray& n,
             const PureComponentValues& pure, PureTotals& out);

} // namespace vestral::eqsolv
