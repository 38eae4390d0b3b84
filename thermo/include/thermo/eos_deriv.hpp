#pragma once

// Derivatives of the vapour fugacity coefficients along the reaction extents (DFUZUKSI), second
// temperature derivatives by central differences (ZWABL_FUG) and the Poynting correction (POYNTING).

#include "thermo/eos_mix.hpp"
#include "thermo/koefinp.hpp"

namespace vestral::thermo {

// The reactions j = 1..NRR: RNY(i, j) is the stoichiometric number of component i in
// reaction j, SUM_NY(j) its sum.
class VapourModel;

struct ReactionSums {
    int NRR;
    const CompMatrix& RNY;
    const CompArray& SUM_NY;
};

// Derivatives along the reaction extents (component i, reaction j at (i, j)).
struct ExtentDerivatives {
    CompMatrix dlnphi_dxi{}; // d ln(phi_i)/d xi_j
    CompMatrix dv_dxi{};     // of the partial molar volume of i
    CompArray dp_dxi{};     // (dp/d xi_j) at constant T and total volume
};

// Derivatives with respect to the reaction extents; Ntot is the vapour amount, w the
// per-component weights. Only the virial equation has composition derivatives. Entries of `d`
// outside 1..KOMP_ZAHL and 1..NRR are left as they are.
void DFUZUKSI(int IGAS, const MiRegel& Mi_Regel, int I_PHASE_MOD, int KOMP_ZAHL, const ReactionSums& reactions,
              double T, double p, double Ntot, const CompArray& y, const CompArray& w, double& V,
              ExtentDerivatives& d, int& status, const EOS_MIX& eos);

// Second temperature derivatives of the vapour mixture (per-component arrays: component i at (i)).
struct SecondTDerivatives {
    CompArray d2lnphi_dT2{};  // d2 ln(phi_i)/dT2 at constant p
    CompArray d2lnphi_dpdT{}; // d2 ln(phi_i)/dp dT
    double d2V_dT2 = 0.0;     // of the molar volume at constant p
    double d2p_dT2 = 0.0;     // of the pressure at constant volume
    double d2V_dpdT = 0.0;    // of the molar volume
    double dQ_dT = 0.0;       // T derivative of -sum(nu_i1 v_i)/(Ntot dV/dp), reaction 1
};

// Second temperature derivatives by central differences over T +- 1e-4 T with the parameter
// areas of the run (ZUSTPAR from `crit`, FUGKI with areas.routines); rebuilds areas.eos at T
// before it returns, and leaves in V the molar volume at (T, p).
SecondTDerivatives ZWABL_FUG(const VapourModel& model, const MiRegel& Mi_Regel, int I_PHASE_MOD, int KOMP_ZAHL,
                             const CompMatrix& RNY, CritTables& crit, double T, double p, const CompArray& y,
                             double& V, double Ntot, ModelAreas& areas, EOS_WORK& work);

// Correction factor eps_i = exp(-(p - p0_i) vL_i/(RT)) phi_i/phi0_i of the fluid components
// (I_Cp <= 2); 1 for the components of a pure condensed phase.
void POYNTING(int KOMP_ZAHL, const CompIntArray& I_Cp, double T, double p, const CompArray& p0, const CompArray& vL,
              const CompArray& phi0, const CompArray& phi, CompArray& eps, int& status);

} // namespace vestral::thermo
