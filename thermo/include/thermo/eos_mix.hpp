#pragma once

// Fugacity coefficients of the vapour mixture (FUGKI) with their temperature and pressure
// derivatives, partial molar volumes and the molar volume.

#include "thermo/eos_pure.hpp"

namespace vestral::thermo {

// One-fluid mixture values and partial quantities of the cubic equation at the current T and
// composition (written by the mixing step, read by the general-cubic evaluation).
struct EOS_WORK {
    CompArray ART_I{}, DART_I{}, BCO_I{}, DBCO_I{}, C1_I{}, DC1_I{}, C2_I{}, DC2_I{}, C3_I{}, DC3_I{};
    double BA_M = 0.0, DBA_M = 0.0, ART_M = 0.0, DART_M = 0.0, BCO_M = 0.0, DBCO_M = 0.0;
    double C1_M = 0.0, DC1_M = 0.0, C2_M = 0.0, DC2_M = 0.0, C3_M = 0.0, DC3_M = 0.0;
};

// Values of the vapour mixture (per-component arrays: component i at (i)).
struct MixFugacities {
    CompArray phi{};       // fugacity coefficients
    CompArray dlnphi_dT{}; // d ln(phi_i)/dT at constant p
    CompArray dlnphi_dp{}; // d ln(phi_i)/dp at constant T
    CompArray VPV{};       // partial molar volumes
    double V = 0.0;        // molar volume (given in volume mode)
    double dV_dT = 0.0, dV_dp = 0.0;
    CompArray zero{};      // kept 0
};

// Fugacity coefficients of the components 1..KOMP_ZAHL in the vapour of composition y at (T, p).
// p < -1e-11 selects volume mode: the molar volume V fixes the state and p returns its pressure.
// Status: 0, 1 (bad T, p or V, or no admissible volume root), 2 (vanishing slope of the cubic),
// 3 (ln phi of a component above 50; that component keeps its ideal-gas values). With status 1 or
// 2 every output holds consistent ideal-gas values.
void FUGKI(int IGAS, const MiRegel& Mi_Regel, int I_PHASE_MOD, int KOMP_ZAHL, double T, double& p, const CompArray& y,
           MixFugacities& f, int& status, const EOS_MIX& eos, EOS_WORK& work,
           const PureRoutines& routines = PureRoutines{});

// Virial equation.
void FUKVIRI(int IGAS, int KOMP_ZAHL, double T, double& p, const CompArray& y, MixFugacities& f, int& status,
             const EOS_MIX& eos);

// Mixing step of SRK and PR: fills `work` from the pair parameters (Mi_Regel(a) 2 to 5).
void FUKSRKI(int IGAS, const MiRegel& Mi_Regel, int KOMP_ZAHL, const CompArray& y, int& status, const EOS_MIX& eos,
             EOS_WORK& work);
void FUKPRI(int IGAS, const MiRegel& Mi_Regel, int KOMP_ZAHL, const CompArray& y, int& status, const EOS_MIX& eos,
            EOS_WORK& work);

// General cubic from `work` (Mi_Regel(a) 2 to 5) or the Lewis fugacity rule (Mi_Regel(a) 1).
void FUKCEOSI(int IGAS, const MiRegel& Mi_Regel, int KOMP_ZAHL, double T, double& p, const CompArray& y,
              MixFugacities& f, int& status, const EOS_MIX& eos, const EOS_WORK& work, const PureRoutines& routines);

} // namespace vestral::thermo
