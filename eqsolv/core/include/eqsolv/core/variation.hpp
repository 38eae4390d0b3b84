#pragma once

// Variation of temperature and pressure for the held pairs other than (T, p): one damped step
// towards the held volume and entropy, enthalpy or internal energy (VARIATION), the pressure
// search at fixed T (DRUCKVAR), the temperature search at fixed p (TEMPVAR), and the combined
// search (TP_VAR with the residuals of SYSTEM, solved by NLGS). The amounts by phase stay frozen
// during a step; the pure-component values are renewed at the new T and p.

#include "eqsolv/core/models.hpp"
#include "eqsolv/core/nlgs.hpp"
#include "eqsolv/core/solver.hpp"
#include "eqsolv/core/state.hpp"

#include <common/thresholds.hpp>
#include <thermo/koefinp.hpp>
#include <thermo/pure_functions.hpp>

#include <memory>

namespace vestral::eqsolv {

class ThermoModels;

// Statuses of one variation step (IRC_VAR).
inline constexpr int kVarPressureFailed = 2;    // pressure search failed, or a held volume of a liquid
inline constexpr int kVarTemperatureFailed = 3; // temperature search failed
inline constexpr int kVarPureFunctions = 4;     // pure-substance functions not available at a trial T
inline constexpr int kVarCombinedFailed = 5;    // combined search failed

// Tolerances of the comparison with the held values.
inline constexpr double kTolVolume = 1e-5;
inline constexpr double kTolEnergy = 1e-6;
inline constexpr double kTolEnergyLiquid = 1e-8;
inline constexpr double kScaleFloor = kZero; // smallest scale of a relative difference

// What a step needs beside the run state: the property library's shared areas for the
// pure-component functions, and the mixture models. When `thermoModels` is given, its
// parameters are renewed at every new temperature and it serves the mixture evaluations;
// otherwise `models` does (the ideal models need no renewal).
struct PureWork;

struct VarContext {
    thermo::ModelAreas* areas = nullptr;
    ThermoModels* thermoModels = nullptr;
    const PropertyModels* models = nullptr;
    // Work storage of the pure-value renewal kept for the run; without it each search takes
    // its own.
    PureWork* pureWork = nullptr;

    const PropertyModels& mixture() const;
    void setMixtureTemperature(const GLGEWBER_STATE& s, double T) const;
};

// Frozen amounts and compositions of one step: column 0 vapour, column 1 liquid.
struct PhaseSplit {
    CompArray NV, NL, XV, XL;
};
PhaseSplit phaseSplitOf(const VariationState& v);

// G/(RT), H/(RT) and the volume of the vapour and liquid parts of a state at (T, p).
struct PhaseFunctions {
    double G_V = 0, H_V = 0, G_L = 0, H_L = 0, V_V = 0, V_L = 0;
};

// Work storage of the pure-component renewal.
struct PureWork {
    thermo::PureTData data;
    thermo::PureTpResult tp;
    CompArray VS; // solid molar volumes
    // Pressures and the outputs of the pure-gas routine that the renewal does not keep.
    struct GasScratch {
        CompArray p{}, V{}, dVdT{}, dVdp{}, dpdT{}, zero{};
    } gas;
};

// Renews the standard values at (T, p) (THERMFU, THERM_TP; for IVLE 1 and 3 the pure-gas
// fugacity coefficients at p). Returns the status of THERM_TP (0 when usable).
int renewPureValues(GLGEWBER_STATE& s, const VarContext& c, double T, double p, PureWork& w);

// State functions by the evaluation rule (I_REIN 0 mixture, 1 pure substances).
PhaseFunctions stateFunctions(GLGEWBER_STATE& s, const VarContext& c, int I_REIN, double T, double p,
                              const PhaseSplit& ph, const CompArray& VS);

// Pressure at which the frozen state at T fills Vtarget. Status 0, or 1 (no pressure found).
int DRUCKVAR(GLGEWBER_STATE& s, const VarContext& c, int I_REIN, double T, double pStart, double Vtarget,
             const PhaseSplit& ph, double& pFound);

// Temperature at which the frozen state at p reaches Ztarget (S/R for ISO_VAR 3, H/R for 5).
// Status 0; 1 no temperature within 200 iterations; 2 temperature below 1e-11 K; 3 the error
// stalls or is not a number; 4 the pure-substance functions failed.
int TEMPVAR(GLGEWBER_STATE& s, const VarContext& c, int ISO_VAR, int I_REIN, double TStart, double p,
            double Ztarget, const PhaseSplit& ph, double& TFound, int& iterations);

// Residuals of the combined search at the scaled unknowns X(1) = p/PF, X(2) = T/TF; the energy's
// is scaled by the larger of |Ztarget| and `Zfloor`.
void SYSTEM(GLGEWBER_STATE& s, const VarContext& c, int ISO_VAR, int I_REIN, double PF, double TF, double Vtarget,
            double Ztarget, const PhaseSplit& ph, const NlgsVec& X, NlgsVec& F, double Zfloor = 0.0);

// Temperature and pressure at which the frozen state has the volume Vtarget and S/R
// (ISO_VAR 4) or U/R (6) Ztarget, to the sum of squared scaled residuals `tol`. Where NLGS finds
// no root, or one on the side of TStart where the frozen value falls with T, a search over T at
// the pressure of the held volume steps along the rising values as TEMPVAR's does. Status 0 or 1;
// on failure T and p found are unchanged.
inline constexpr double kTpVarTol = 1e-16;
int TP_VAR(GLGEWBER_STATE& s, const VarContext& c, int ISO_VAR, int I_REIN, double TStart, double pStart,
           double Vtarget, double Ztarget, const PhaseSplit& ph, double& TFound, double& pFound,
           double tol = kTpVarTol);

// One step for the held pair |var.ISO_VAR| with var.I_REIN, comparing V_INP, SHU_INP with V_CUR,
// SHU_CUR. Sets var.I_VAR_FLAG (1: a new T or p was set, the state must be solved again) and
// var.IRC_VAR (0, 2, 3, 4, 5). A held value counts as met when its difference is within the
// tolerance relative to max(|held|, |current|) or in absolute terms.
void VARIATION(GLGEWBER_STATE& s, const VarContext& c);

// The equilibrium at the state the last step of a held-pair loop moved to (BERECHN). Where a
// Newton step led to a state without a solution, the step is taken back, the state solved again
// where it started, and the damped steps take the loop over from there.
void solveHeldStep(GLGEWBER_STATE& s, const VarContext& c, const SolverIo& io = {});

// Scale factors of the combined search: powers of ten that bring T_ANF and P_ANF into (0.1, 1].
double temperatureFactor(double T_ANF);
double pressureFactor(double P_ANF);

} // namespace vestral::eqsolv
