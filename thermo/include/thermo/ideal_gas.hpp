#pragma once

// Ideal-gas (and pure condensed phase) functions from a heat-capacity set, and reaction sums.
// Results are dimensionless: cp/R, h/(RT), s/R, g/(RT).

#include "thermo/koef.hpp"

namespace vestral::thermo {

// Results of IDG_FU0I / ULICH for one component.
struct IdgResult {
    double cp_R = 0.0;  // cp/R at T
    double h_RT = 0.0;  // h/(RT)
    double s_R = 0.0;   // s/R
    double g_RT0 = 0.0; // g/(RT) at 101.325 kPa
    double g_RTp = 0.0; // g/(RT) at p
};

// Functions of one component at T and p from its heat-capacity set and reference values at T0
// (h_ref/(R T0), g_ref/(R T0), s_ref/R). I_ULICH: 0 full cp function, 1..3 Ulich
// approximations, 4 cp constant at T_CP, 5 cp function capped at the set's upper limit.
// Status: 0 ok; 1 no heat-capacity data (also: no form applies to the set, T or p not positive,
// unknown I_ULICH); 2 hyperbolic set without A; 3 hyperbolic argument above 680.
// On a status above 0 all results are 0.
void IDG_FU0I(int i, int I_Cp, int I_ULICH, double T_CP, const CP_KOEF& cp, double T0, double T, double p,
              double h_ref_RT0, double g_ref_RT0, double s_ref_R, const TDREF& tdref, IdgResult& out, int& status);

// The coefficient (1-based place in the set) whose value leaves a heat-capacity set of phase code
// I_Cp without a function in IDG_FU0I: the third where its magnitude fits no form, else the first.
int cpFaultCoefficient(int I_Cp, const CP_KOEF& cp, const TDREF& tdref);

// Constant-heat-capacity approximations (options 1 to 4) of IDG_FU0I; out.g_RTp is not written.
void ULICH(int I_Cp, int I_ULICH, double T_CP, int i, const CP_KOEF& cp, double T0, double T, double h_ref_RT0,
           double s_ref_R, double g_ref_RT0, const TDREF& tdref, IdgResult& out, int& status);

// Per-component inputs of RKT_FU (component i at (i)).
struct RktInputs {
    const CompArray* V0 = nullptr;    // molar volume of the pure phase
    const CompArray* VO_L = nullptr;  // liquid molar volume
    CompArray* PHI0 = nullptr;        // fugacity coefficient of the pure component (in/out)
    const CompArray* CP0_iG = nullptr;
    const CompArray* CP0_L = nullptr;
    const CompArray* G0 = nullptr;    // g/(RT) of the phase the run refers to
    const CompArray* G0_iG = nullptr;
    const CompArray* G0_L = nullptr;
    const CompArray* H0_iG = nullptr;
    const CompArray* H0_L = nullptr;
};

// The nine per-reaction sums of RKT_FU (reaction j at (j)).
struct RktSums {
    CompArray V0{}, VO_L{}, CP0_iG{}, CP0_L{}, G0{}, G0_iG{}, G0_L{}, H0_iG{}, H0_L{};
};

// Stoichiometric sums over components 1..N for reactions 1..NRR; RNY(i, j) = nu(i, j).
// When ISEARCH equals N the Gibbs sum takes ln PHI0 of the gas-phase components and PHI0 of
// the condensed ones is set to 1. Status 0; 1 when N or NRR lies outside 0..21.
void RKT_FU(const CompIntArray& I_Cp, int ISEARCH, int N, int NRR, const CompMatrix& RNY, const RktInputs& in,
            RktSums& out, int& status);

} // namespace vestral::thermo
