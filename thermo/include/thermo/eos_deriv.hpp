#pragma once

// Derivatives of the vapour fugacity coefficients along the reaction extents (DFUZUKSI), second
// temperature derivatives by central differences (ZWABL_FUG) and the Poynting correction (POYNTING).

#include "thermo/eos_mix.hpp"

namespace thermo {

// Derivatives with respect to the reaction extents j = 1..NRR: d ln(phi_i)/d xi_j, the derivative of
// the partial molar volume, and (dp/d xi_j) at constant T and total volume. RNY[i-1][j-1] is the
// stoichiometric number of component i in reaction j, SUM_NY[j-1] its sum, Ntot the vapour amount,
// w the per-component weights. Only the virial equation has composition derivatives.
void DFUZUKSI(int IGAS, const MiRegel& Mi_Regel, int I_PHASE_MOD, int KOMP_ZAHL, int NRR, double T, double p,
              const PairArray& RNY, const CompArray& SUM_NY, double notRead, double Ntot, const CompArray& y,
              const CompArray& w, double& V, PairArray& dlnphi_dxi, PairArray& dv_dxi, CompArray& dp_dxi, int& status,
              const EOS_MIX& eos);

// Second temperature derivatives by central differences over T +- 1e-4 T; rebuilds `eos` at T
// before it returns, and leaves in V the molar volume at (T, p).
void ZWABL_FUG(int IGAS, const MiRegel& Mi_Regel, int I_PHASE_MOD, int KOMP_ZAHL, const PairArray& RNY,
               const CompArray& M_OMEGA, const PairArray& TC_IJ, const PairArray& PC_IJ, const PairArray& OMEGA_IJ,
               PairArray& AC_IJ, const PairArray& BC_IJ, double T, double p, const CompArray& y, double& V, double Ntot,
               CompArray& d2lpht2, CompArray& d2lphpt, double& d2vdt2, double& d2pdt2, double& d2vdpdt,
               double& drptvdt, int& status, EOS_MIX& eos, const WW_PARAM& ww, B_PR0& bpr0, EOS_WORK& work,
               const PureRoutines& routines = PureRoutines{});

// Correction factor eps_i = exp(-(p - p0_i) vL_i/(RT)) phi_i/phi0_i of the fluid components
// (I_Cp <= 2); 1 for the components of a pure condensed phase.
void POYNTING(int KOMP_ZAHL, const CompIntArray& I_Cp, double T, double p, const CompArray& p0, const CompArray& vL,
              const CompArray& phi0, const CompArray& phi, CompArray& eps, int& status);

} // namespace thermo
