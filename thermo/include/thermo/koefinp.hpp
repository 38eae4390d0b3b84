#pragma once

// Set-up of the substance and mixture models of one equilibrium run (KOEFINP): coefficient
// vector from the project bank, standard data, Henry components, critical and equation-of-state
// constants, interaction parameters, and the pure-component values at the run temperature.

#include <array>
#include <filesystem>
#include <string>

#include "thermo/activity.hpp"
#include "thermo/eos_crit.hpp"
#include "thermo/eos_param.hpp"
#include "thermo/kij.hpp"
#include "thermo/koef.hpp"
#include "thermo/liquid_formation.hpp"
#include "thermo/seam.hpp"

namespace vestral::thermo {

// Results of the set-up (0 = success).
inline constexpr int kSetupBank = 92;        // project bank missing, of another size, or without the data of the run's models
inline constexpr int kSetupUnifac = 93;      // a UNIFAC file missing or not writable
inline constexpr int kSetupFormation = 40;   // formation data cannot be completed
inline constexpr int kSetupPairMissing = 94; // pair missing from the parameter file, or read error
inline constexpr int kSetupNoPairFile = 5;   // parameter file missing or empty; the run goes on
inline constexpr int kSetupActivity = 4;     // activity-model parameters cannot be formed at T

inline constexpr int kSolventOffset = 90;    // vapour-pressure code above: the solvent
inline constexpr double kSetupTiny = 1e-10;

// Shared areas of the property library for one run, owned by the caller.
struct ModelAreas {
    TDREF tdref;
    WW_PARAM ww;
    EOS_MIX eos;
    B_PR0 bpr0;
    AKT_PAR akt;
    UNIF_PAR unif;
    PureRoutines routines;
    LiquidFormation liquid; // the liquids taken from their own formation data (set-up)
};

// The run-state members the set-up reads and writes (per-component arrays: component i at
// (i); RNY and RNY_W: (component, reaction or component)).
struct SetupRun {
    int IDAT = 0;           // 0 bank, K from bank values; 1 bank, K given; 2 without bank
    int KOMP_ZAHL = 0;
    CompIntArray I_Cp{};
    int IVLE = 1;
    int IGAS = 0;
    MiRegel Mi_Regel{};
    int I_PHASE_MOD = 0;    // out
    int IGL = 0;
    int I_WW_FILE = 0;
    CompArray G0_L_UMG{};   // out
    CompArray G0{}, G0_iG{}, G0_L{}, H0_iG{}, H0_L{}, CP0_iG{}, CP0_L{};
    CompArray G0_RG{}, H0_RG{}; // out
    int NRR = 0;
    CompMatrix RNY{};
    double T = 0.0, P = 0.0, T_UMG = 0.0, P_UMG = 0.0;
    CompArray SUM_NY{};     // out
    double SUM_NY_GES = 0.0;
    CompMatrix RNY_W{};      // out
    CompArray PO_LV{}, VO_L{}; // in-out
    CompArray DVO_L_DT{}, LN_PH0S{}, DLN_PH0S_DT{}, D2LN_PH0S_DT2{}, DLN_PH0S_DP{}, V0_V{}; // out
    CompIntArray IPT_LV{};  // in-out
    int N_HENRY = 0, I_SOLVENT = 0;
    CompIntArray I_HENRY{};
    int IHLV = 1;
    CompArray H0_LV{};      // out, enthalpy of vaporisation / (R T)
    BankGroup bank;         // out
    int I_REF_ZUST = 0;
    KOEF koef;              // out
    int I_IT_EINS = 0;      // out
    int I_BER_METH = 1;
    int IT_GGW_MAX = 0;
    int I_KORR = 0;         // out
    int IRC_KOEFINP = 0;    // out, written only when not 0
    std::string REFUSAL;    // out: with status 92 or 93, the file, record or value refused (else empty)
};

// Work storage of the set-up, kept for the run.
struct SetupWork {
    CritTables crit;
    CompArray VO_S{};      // solid molar volumes
    CompArray PO_UMG{};    // vapour pressures at T_UMG
    CompArray VL_UMG{};    // liquid volumes at T_UMG
    CompArray slopes{};    // d ln p0 / dT
    CompIntArray IHLV{};   // per-component copy of IHLV
};

// Thresholds of the heat-capacity forms (TDREF); helium among the components raises the
// threshold of the hyperbolic form.
void heatCapacityThresholds(int N, const CompTexts& CAS_NR, TDREF& tdref);

// Henry components and the solvent of components 1..N: a gas-capable component (I_Cp <= 2) with
// a negative vapour-pressure code or a critical temperature above tcFloor and not above T is a
// Henry component (its code turns positive); a code above kSolventOffset marks the solvent (the
// offset is removed). tcFloor: the critical temperature up to which a value counts as missing.
void markHenryAndSolvent(int N, const CompIntArray& I_Cp, const KOEF& koef, double T, double tcFloor,
                         CompIntArray& IPT_LV, CompIntArray& I_HENRY, int& N_HENRY, int& I_SOLVENT);

// Runs the set-up; the bank "vestda00.z06", the UNIFAC files and "ww_param.bin" are looked up in
// (and UNIFAC.INP, STRUKTUR written to) `folder`, names without regard to case.
// Where the run file carries no usable Wilson volumes, the liquid molar volumes at the run
// temperature (from the bank's density sets, else the run file's VO_L) are stored as PAR_R in
// cm3/mol. Without a bank the run file's vapour pressures are kept; G0_L_UMG is 0 where the
// vapour pressure at T_UMG is not positive. areas.eos.leftOut marks the pure condensed components
// without critical data for the rest of the run.
void KOEFINP(const std::filesystem::path& folder, SetupRun& run, ModelAreas& areas, SetupWork& work);

} // namespace vestral::thermo
