#pragma once

// Pure-substance functions at temperature and pressure: THERMFU prepares the temperature data of
// the pure components, THERM_TP turns them into dimensionless functions (cp/R, h/(RT), g/(RT))
// of each component and into the stoichiometric sums of every reaction.

#include "thermo/ideal_gas.hpp"
#include "thermo/koefinp.hpp"

namespace vestral::thermo {

class VapourModel;

// Status of THERM_TP when a gas-capable component has no pure-vapour state: in a liquid or
// vapour-liquid run its vapour pressure is not positive or its vapour volume lies below its
// liquid volume; in a gas run its volume is below 1e-11 m3/kmol. The functions of the phases and
// the reaction sums are then not computed.
inline constexpr int kPureNoVapourState = 4;

// Temperature data of the pure components (THERMFU), handed to THERM_TP, which also writes some of
// them (CP0_L, IDG_L among others).
struct PureTData {
    CompArray PO_LV{};      // vapour pressures, kPa (liquid and vapour-liquid runs)
    CompArray H0_RT0{}, G0_RT0{}; // reference values at T0, divided by R T0
    CP_KOEF_TAB CP_KOEF{};
    CritTables crit;
    CompArray VO_L{}, DVO_L{}; // liquid molar volumes, m3/kmol, and dV/dT
    CompArray VO_S{}, DVO_S{}; // solid molar volumes and dV/dT
    CompArray H0_LV{};      // enthalpy of vaporisation / (R T)
    CompArray CP0_L{};      // liquid cp / R (THERM_TP: of the pure condensed phases)
    // Liquids of liquid runs taken from their own formation data (ModelAreas::liquid): reference
    // values at T0 / (R T0) and cp sets.
    CompArray HL_RT0{}, GL_RT0{};
    CP_KOEF_TAB CP_KOEF_L{};
    std::array<IdgResult, kMaxComp> IDG_L{}; // THERM_TP: their functions at T
};

// Results of THERM_TP (dimensionless unless stated).
struct PureTpResult {
    CompArray PHI0{};       // fugacity coefficient of the pure component at T, PO_LV
    CompArray DLNPHI_DT{};  // its d ln phi / dT, 1/K
    CompArray V0_V{};       // molar volume of the pure component, m3/kmol
    double RT_P = 0.0;      // R T / p, m3/kmol
    CompArray CP0_iG{};     // cp/R of the component's heat-capacity set
    CompArray G0{};         // g/(RT) in the phase the run refers to
    CompArray G0_iG{}, H0_iG{}; // ideal gas at T, p (pure condensed phase: of that phase)
    CompArray G0_L{}, H0_L{};   // pure liquid
    CompArray G0_RG{}, H0_RG{}; // real gas
    RktSums sums;           // per reaction
    int eosStatus = 0;      // of the vapour model's parameters, else of its fugacities (ln phi above its limit: 0)
    int lnPhiLimit = 0;     // the first gas component the vapour model leaves ideal, its ln phi above the limit (0: none)
    int noFunctions = 0;    // the component whose ideal-gas functions could not be formed (0: none)
};

// The run's model choices THERM_TP works with.
struct PureTpModel {
    int KOMP_ZAHL = 0;
    const CompIntArray& I_Cp;
    int I_ULICH = 0;
    double T_CP = 0.0;
    int IVLE = 0;
    const VapourModel& gas; // the run's vapour model
    const MiRegel& Mi_Regel;
};

// The state: reference temperature (|T0| < 1e-11 counts as 298.15 K), T in K, p in kPa.
struct PureTpState {
    double T0 = 0.0, T = 0.0, p = 0.0;
};

// The reactions whose sums THERM_TP forms; ISEARCH as RKT_FU takes it.
struct PureTpReactions {
    int NRR = 0;
    const CompMatrix& RNY;
    int ISEARCH = 0;
};

// Where the two programs treat the pure vapour state differently; the defaults are the solver's.
struct PureTpOptions {
    // Vapour pressures up to this count as none, kPa (PUREFN: 1e-11, the tolerance of its run values).
    double noPressure = 0.0;
    // A gas-capable component without a vapour pressure ends the routine with status 1 before the
    // fugacities, and a missing pure-vapour state does not stop it (PUREFN reports that state
    // through its limit volumes).
    bool vapourPressureFirst = false;
    // Pure condensed phases keep the volume of their own vapour pressure, none where they were
    // evaluated at p, instead of the solid volume (PUREFN lists that volume).
    bool condensedOwnVapourVolume = false;
};

// Heat-capacity set and reference values of component i by its phase code.
void pureReferenceData(int i, int I_Cp, const KOEF& koef, double T0, const TDREF& tdref, double& H0_RT0,
                       double& G0_RT0, CP_KOEF& cp);

// Status always 0. T0 with |T0| < 1e-11 counts as 298.15 K. Writes EOS_MIX and B_PR0 for a real gas
// (EOS_MIX.leftOut always: the pure condensed components without critical data) and slot 110 of
// KOEF in liquid runs.
void THERMFU(int IVLE, const VapourModel& gas, const MiRegel& Mi_Regel, int KOMP_ZAHL, const CompIntArray& I_Cp,
             int I_ULICH, const CompIntArray& IPT_LV, int IHLV, KOEF& koef, double T0, double T, PureTData& data,
             int& status, ModelAreas& areas);

// The liquids of `areas.liquid` (liquid runs) come from their own formation data, at p as a pure
// liquid phase's; in a vapour-liquid run their vapour moves with them by the same amount, so that
// the phase law keeps the vapour pressure.
// Returns the status: 0; 1, 2 or 3 of IDG_FU0I (the routine ends at that component); 1 for a
// component without a vapour pressure (PureTpOptions::vapourPressureFirst); kPureNoVapourState.
// Phase codes 3 and above count as pure condensed phases. `data.PO_LV` takes p in a gas run; in
// liquid runs the solids' VO_L takes VO_S; data.CP0_L takes cp/R of the pure condensed phases (0 in
// gas runs).
int THERM_TP(const PureTpModel& model, const PureTpState& at, const PureTpReactions& reactions, PureTData& data,
             PureTpResult& out, ModelAreas& areas, const PureTpOptions& options = {});

} // namespace vestral::thermo
