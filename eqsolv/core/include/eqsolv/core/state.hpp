#pragma once

// Run state of one equilibrium run. The main program owns one GLGEWBER_STATE and hands
// the routines the groups and items they work on. Thermodynamic inputs are held reduced
// (divided by R T, heat capacities and held S, H, U by R) once the run file is read.

#include "eqsolv/core/amounts.hpp"
#include "eqsolv/core/arrays.hpp"
#include "eqsolv/core/evaluation_budget.hpp"

#include <common/wide_real.hpp>
#include <thermo/kij.hpp>
#include <thermo/koef.hpp>

#include <array>
#include <memory>
#include <optional>
#include <string>

namespace vestral::eqsolv {

// Work storage of the solver's evaluations that no result keeps (solver_workspace.hpp).
struct SolverWorkspace;

// The solver work storage of one run state: made at its first use, so that a state set up and
// never solved costs nothing. A copy of the state is independent of its original: it makes a
// storage of its own at its first use, and a state assigned to keeps its own. Moving hands the
// storage over (a solve on a copy of the state takes the run's and hands it back).
class StateWorkspace {
public:
    StateWorkspace() noexcept;
    ~StateWorkspace();
    StateWorkspace(const StateWorkspace&) noexcept;
    StateWorkspace& operator=(const StateWorkspace&) noexcept;
    StateWorkspace(StateWorkspace&&) noexcept;
    StateWorkspace& operator=(StateWorkspace&&) noexcept;

    SolverWorkspace& operator*() const;
    SolverWorkspace* operator->() const { return &**this; }

private:
    mutable std::unique_ptr<SolverWorkspace> work_;
};

// Group 1: run input read from TO_DAL2.DAT.
struct RunInput {
    int TO_DAL2_MODE = 0;       // layout as read: 0 plain, 1 plain with echo, 2 labelled with echo, 3 labelled
    int I_MOD_ECHO = 0;         // 1: the file asked for the second diagram table as well (first record 4 or 5)
    int KOMP_ZAHL = 0;          // number of components N
    int IVLE = 0;               // phases of the mixture (runcodes::phases)
    int ISO_TPVS = 0;           // held pair (runcodes::held) by magnitude; -2 or below varies T and p
    int IGAS = 0;               // vapour-phase model (models::Vapour), virial variants normalised
    std::array<int, 4> Mi_Regel{}; // codes (a)..(d) at [0]..[3]; (a) models::MixingRule, (d) parameter unit
    int IGL = 0;                // activity model (models::Activity)
    int I_REF_ZUST = 0;         // reference convention of the pure-component values (models::Reference)
    CompIntArray I_Cp;          // heat-capacity function per component (runcodes::heat_capacity)
    int I_ULICH = 0;            // heat capacity of reaction (models::Ulich)
    double T_CP = 0.0;          // K, temperature of models::Ulich::ConstantAtTUlich
    int I_DEF_ANF = 0;          // what the start and end state are made of (runcodes::start_end)
    CompArray PO_LV;            // kPa, vapour pressure at T, or Henry constant where IPT_LV is negative
    CompIntArray IPT_LV;        // vapour-pressure equation per component; negative: Henry's law
    int IHLV = 0;               // enthalpy of vaporisation (models::Vaporisation)
    CompArray VO_L;             // m^3/kmol, molar volume of the pure liquid (or solid) at T
    CompArray G0;               // standard Gibbs energy in the reference phase, reduced by R T
    CompArray G0_iG;            // standard Gibbs energy as ideal gas, reduced by R T
    CompArray G0_L;             // standard Gibbs energy as liquid, reduced by R T
    int I_VAR_EX = 0;           // exergy table option 0..3 (the main program takes any other value as 0)
    int NRR = 0;                // number of reactions R
    CompMatrix RNY;             // RNY(i, j): component i, reaction j
    int IDAT = 0;               // where the reaction data come from (runcodes::reaction_data)
    CompArray DRG0;             // standard Gibbs energy of reaction j, reduced by R T
    double T = 0.0;             // K, temperature of the run; the variation of T and p moves it
    double T_ANF = 0.0;         // K, temperature of the start state
    double P = 0.0;             // kPa, pressure of the run; the variation and the bubble and dew test move it
    double P_ANF = 0.0;         // kPa, pressure of the start state
    double V_INP = 0.0;         // m^3, volume to hold for the pairs with V
    double SHU_INP = 0.0;       // S, H or U to hold for the pairs 3 to 6, reduced by R
    CompArray RN0;              // kmol, start amounts as given (none below zero)
    CompArray XI_ANF;           // kmol, given start extents; 99999 marks none given
    int I_BER_METH = 0;         // solution method (models::Method) by magnitude; negative values trace it
    CompArray H0_iG;            // standard enthalpy as ideal gas, reduced by R T
    CompArray H0_L;             // standard enthalpy as liquid, reduced by R T
    CompArray CP0_iG;           // heat capacity as ideal gas, reduced by R
    CompArray CP0_L;            // heat capacity as liquid, reduced by R
    double T_UMG = 0.0;         // K, ambient temperature of the exergy
    double P_UMG = 0.0;         // kPa, ambient pressure of the exergy
    double XI_KURVE_ANF = 0.0;  // kmol, start of the course along the extent (both 0: the whole range)
    double XI_KURVE_END = 0.0;  // kmol, end of the course along the extent
    int Zahl_d_Pktt = 0;        // points of the course along the extent; 0 writes no diagram tables
    std::string PJT_NAME;       // project name, 9 characters
    int I_PJT_NAME = 0;         // 0 no project name, 1 a new per-project amounts file, 2 appended to it
    int IRC_INFILE = 0;         // status of the reader (0, 2, 9, 81 or 90)
    std::string REFUSAL;        // with status 90, 2 or 9 from a read file: the record refused, its label and value
    int I_WW_FILE = 0;          // 1 completes all-zero pair parameters from the parameter files
};

// Group 2: interaction parameters of the activity and gas models (the property library's
// shared area: PAR_R, Q_UNIQU, KOORD_ZAHL, AL(k, i, j) and the unit code I_WW_EINH).
using WwParam = thermo::WW_PARAM;

// Group 3: substance data of the project bank.
struct BankData {
    thermo::BankGroup text; // FORMEL, KOMP_NAME_E, KOMP_NAME_D, CAS_NR, group strings, VDB_NR
    thermo::KOEF KOEF;
    CompArray MOLMASSE;
};

// Group 4: derived items and controls.
struct Derived {
    int NK_KOND = 0;
    int N_UNBEK = 0;
    int I_PHASE_MOD = 0;
    int I_XI_NULL = 0;
    CompArray SUM_NY;
    double SUM_NY_GES = 0.0;
    CompMatrix RNY_W;
    double T0 = 0.0;
    double P0 = 0.0;
    double P_REF = 0.0;
    CompArray DRG0_INP;
    // kmol, start amounts the solutions work from: the run's RN0 with those below the smallest
    // amount lifted to the floor (formStartAmounts); no record takes them.
    CompArray RN0_START;
    int IT_GGW_MAX = 0;
    // Set by a held-pair step: the next solution with reactions starts from XI_WARM_START
    // (true during that solution, cleared after it; a failed warm start is solved again from
    // the cold start).
    bool XI_WARM = false;
    CompArray XI_WARM_START;
    // During a warm start whose extents leave trace species of the last solution below zero:
    // the solution goes on from that solution's amounts (sol.RN).
    bool RN_WARM = false;
    // The Newton iteration lets the amounts of the pure condensed phases pass below the floor
    // on its way (they enter no condition); set while the solver looks for an equilibrium in
    // which a phase that the iteration used up is present again.
    bool PURE_PHASES_FREE = false;
    // Set while a pass of a gradient run takes the Newton method (passMethod).
    bool NEWTON_PASS = false;
    // Set while the start mixture is solved for its notes (not the run's own result).
    bool START_STATE_PASS = false;
    // Set while a two-phase pass starts from the split of a state found apart: the coefficients of
    // that split stand at the pass's start, so that its first evaluation holds that liquid.
    bool SPLIT_FOLLOWED = false;
    // Set while a vapour-liquid run's liquid pass takes the liquid's standard values the split
    // gives it (the vapour's and the Raoult terms) in place of its own.
    bool LIQUID_OF_SPLIT = false;
};

// Values of the Newton pass under way, or of the last one: its phase, the standard values of that
// phase and the reaction terms formed from them. A solution starts from the run's own; the
// results are prepared from the last pass's.
struct PassValues {
    int IVLE = 0;
    CompArray G0;
    CompArray DRG0;
};

// Group 5: pure-component values at the run temperature and pressure.
// A vapour's standard values, reduced by R T: ideal gas and real gas at its vapour pressure.
struct VapourStandard {
    CompArray G0_iG, H0_iG, G0_RG, H0_RG;
};

// The vapour of a vapour-liquid run with a liquid of its own formation data: over a liquid it
// follows from that liquid by the vapour pressure (the run file's values); where no liquid is
// present it is the record's gas. `differs` where some component's two differ; `recordHeld`
// while the run input and the pure values hold the record's gas.
struct VapourChoice {
    bool differs = false;
    bool recordHeld = false;
    VapourStandard overLiquid, record;
};

struct PureValues {
    CompArray V0_V;
    CompArray DVO_L_DT;
    CompArray PHI0S;
    CompArray DLN_PH0S_DT;
    CompArray D2LN_PH0S_DT2;
    CompArray DLN_PH0S_DP;
    CompArray H0_LV;
    CompArray G0_RG;
    CompArray H0_RG;
    int N_HENRY = 0;
    int I_SOLVENT = 0;
    CompIntArray I_HENRY;
    int I_KORR = 0;
    VapourChoice vapour;
};

// What one evaluation of the equilibrium conditions (CHEMFUN) gives, by the names of its outputs.
struct EvaluationOutputs {
    CompArray DRG;
    CompMatrix D2G_DKSI2;
    double G_RT = 0.0;
    double N_FL = 0.0;
    CompArray GAMMA_L;
    CompArray DLN_F_DT, D2LN_F_DT2;
    CompArray PHIS_V;
    CompArray DLN_PHS_DT, D2LN_PHS_DT2, DLN_PHS_DP;
    CompArray EPS;
    CompArray V_V_I;
    CompMatrix DLNF_DKSI;
    CompArray X_MF1, X_MF2, X_L;
};

// What a pass of the Newton method leaves: the point it reached with the evaluation there, its
// counters and the functions of reaction. A vapour-liquid run whose equilibrium lies in one
// phase takes that phase's pass.
struct PassSolution : EvaluationOutputs {
    CompArray XI;
    Amounts RN;
    // Main diagonal of the Jacobian on the reactions of the trace basis, where DET_G was taken
    // there; empty where it was taken over the run's reactions (the diagonal of D2G_DKSI2).
    std::optional<CompArray> TRACE_DIAG;
    double D_LU = 0.0;
    CompIntArray IT_XI;
    int IT_GGW = 0;
    CompArray DRG_TP;
    CompArray DRH, DRV, DRS;
};

// Terms of each species in a phase at a solution: G over R T without the logarithm of its
// fraction (the standard value and the logarithm of the fugacity or activity coefficient), H over
// R T and the partial volume.
struct SpeciesTerms {
    CompArray g, h, v;
};

// A homogeneous alternative of a vapour-liquid run as its pass left it: its amounts and its
// species' terms.
struct HomogeneousState {
    Amounts n;
    SpeciesTerms terms;
};

// Group 6: results of the solution.
struct Solution : PassSolution {
    CompArray XI_START;
    // kmol, the extents of the reactions from the run's start amounts RN0 to RN, beyond the range
    // of a double where they lie there: what the results and reports give. XI holds the solver's
    // own, from RN0_START (formed by the main program once the run is solved).
    thermo::CompVector<WideReal> XI_FROM_RN0;
    double ZETA = 0.0;
    CompArray RN_HOM_V;
    CompArray RN_HOM_L;
    double DET_G = 0.0;
    double G_HOM_V = 0.0, G_HOM_L = 0.0;
    // Determinants of the homogeneous phases and of the two-phase solution, in logarithmic form
    // beyond the range of a double.
    WideReal DET_G_HOM_V, DET_G_HOM_L, DET_G_HET;
    double H_HOM_V = 0.0, H_HOM_L = 0.0;
    double V_HOM_V = 0.0, V_HOM_L = 0.0;
    double PLV_TST = 0.0, PVL_TST = 0.0;
    // Component whose pure condensed phase the equilibrium used up (at the floor), or the largest
    // species of a fluid phase that the pure phases took up whole; 0 none.
    int USED_UP_COMP = 0;
    // The gradient method stopped short and the Newton method finished the solution.
    bool NEWTON_FINISH = false;
    // The Newton method stopped at a stationary point where G has a direction of negative
    // curvature and reached no minimum from there.
    bool SADDLE = false;
    // A fluid phase whose G has several minima: G lies lower than at the minimum found, and no
    // lower minimum was reached from there.
    bool LOWER_G_UNREACHED = false;
    // The bubble and dew pressure test of a vapour-liquid run settled no pressure or no flash that
    // decides the phases, and the search for the lowest state wrote none.
    bool PHASE_TEST_FAILED = false;
    int IRC_BERECHN = 0;
    // Models that fell back to ideal values during the last solution: 1 gas, 2 liquid.
    int IRC_MODELL = 0;
};

// Group 7: vapour-liquid evaluation.
struct VleResults {
    CompArray RN_V, RN_L;
    double ETAV = 0.0;
    double PLV = 0.0, PVL = 0.0;
    double SU_D_LVX = 0.0;
    double G_V = 0.0, G_L = 0.0, G_GLOB = 0.0;
    WideReal DET_G_V, DET_G_L;
    double H_V = 0.0, H_L = 0.0, H_GLOB = 0.0;
    double V_V = 0.0, V_L = 0.0, V_GLOB = 0.0;
    double G_OSOL = 0.0, H_OSOL = 0.0, S_OSOL = 0.0, V_OSOL = 0.0, A_OSOL = 0.0, U_OSOL = 0.0;
    // The species' terms in the vapour and the liquid that G_V ... V_L were formed from.
    SpeciesTerms TERMS_V, TERMS_L;
    // The homogeneous vapour and liquid alternatives of the last gas and liquid pass (kept in
    // vapour-liquid runs only, outside the solution the passes copy).
    HomogeneousState HOM_V, HOM_L;
    int IRC_VLEDAT = 0;
    int IRC_ERGOUT = 0;
};

// Group 8: system functions before and after the reaction.
struct Totals {
    double G_BEG0 = 0, H_BEG0 = 0, V_BEG0 = 0, S_BEG0 = 0, A_BEG0 = 0, U_BEG0 = 0;
    double G_BEG0_IG = 0, H_BEG0_IG = 0, V_BEG0_IG = 0, S_BEG0_IG = 0, A_BEG0_IG = 0, U_BEG0_IG = 0;
    double G_END0 = 0, H_END0 = 0, V_END0 = 0, S_END0 = 0, A_END0 = 0, U_END0 = 0;
    double G_END0_IG = 0, H_END0_IG = 0, V_END0_IG = 0, S_END0_IG = 0, A_END0_IG = 0, U_END0_IG = 0;
    double G_GLOB_BEG = 0, H_GLOB_BEG = 0, V_GLOB_BEG = 0, S_GLOB_BEG = 0, A_GLOB_BEG = 0, U_GLOB_BEG = 0;
    double S_GLOB = 0, A_GLOB = 0, U_GLOB = 0;
    double ETAV_BEG = 0, PLV_BEG = 0, PVL_BEG = 0;
    CompArray RN0_BEG, RN0_V, RN0_L;
    double T_BEG = 0, P_BEG = 0;
    std::array<double, 4> T_REP{}, P_REP{};
    double V_REP = 0, S_REP = 0;
    double XI_MIN = 0, XI_MAX = 0;
    double XI_STPROD = 0, STPROD = 0;
};

// Group 9: limits of the extent.
struct ExtentLimits {
    CompArray XI_LIM_MIN, XI_LIM_MAX;
    CompIntArray K_LIM_MIN, K_LIM_MAX;
    int IRC_XI_MIMA = 0;
};

// Group 10: course along the extent.
struct ExtentCourse {
    int I_GRA_FILE = 0;
    double XI_GGW = 0;
    double ZFK_XI_GGW = 0, ZFK_N_BEG = 0, ZFK_N_END = 0;
    int ZFK_IRC = 0;
};

// Pair of state variables a variation loop holds (|ISO_VAR|; the run-file codes 1..6).
enum class HeldPair { None = 0, TP = 1, TV = 2, SP = 3, SV = 4, HP = 5, UV = 6 };

// What a variation step of a held-pair loop leaves for the next step of the same loop: where it
// moved T and p to, the scaled differences of the held values it started from, the scaled change
// of the held values it asked of the frozen state, and the estimated response of the equilibrium
// to such a change (n = 0: no step to follow).
struct HeldStepMemory {
    int n = 0; // number of held values (1 or 2)
    HeldPair K = HeldPair::None;
    int I_REIN = 0;
    double T = 0, P = 0;
    std::array<double, 2> d{}, t{};
    std::array<double, 2> floor{}; // scales of the small held values, fixed for the loop
    std::array<std::array<double, 2>, 2> M{};
    int closing = 0; // closing steps taken
    int newton = 0;  // equilibrium Newton steps taken; -1: given up for this loop
    double dNewton = 0; // largest scaled difference before the last Newton step
    double TFrom = 0, PFrom = 0; // T and p the last Newton step started from
    double reachNewton = 1; // share of its full length the last Newton step took
    int halvings = 0;       // times the last Newton step was halved back towards where it started
};

// Group 11: variation of temperature and pressure.
struct VariationState {
    int ISO_VAR = 0;
    int I_REIN = 0;
    std::array<CompArray, 2> RN_PH; // [0] vapour, [1] liquid
    std::array<double, 2> N_PH{};
    std::array<CompArray, 2> X_PH;
    double V_CUR = 0, SHU_CUR = 0, H_CUR = 0, U_CUR = 0;
    double T_NEW = 0, P_NEW = 0;
    int I_VAR_FLAG = 0;
    int IRC_VAR = 0;
    double T_START = 0, P_START = 0;
    int IT_VAR = 0;
    int IT_VAR_MAX = 0;
    double T_FACTOR = 0, P_FACTOR = 0;
    HeldStepMemory last;
};

// Group 12: status and report items of the main program.
struct MainStatus {
    int IRCODE = 0;
    int T2_IRCODE = 0;
    int IRC_KOEFINP = 0;
    int I_HINWEIS = 0;
    std::string VERSION_DATUM;
    double W_EL = 0;
};

struct GLGEWBER_STATE {
    RunInput inp;
    WwParam ww;
    BankData bank;
    Derived der;
    PassValues pass;
    PureValues pure;
    Solution sol;
    VleResults vle;
    Totals tot;
    ExtentLimits lim;
    ExtentCourse zfk;
    VariationState var;
    MainStatus main;
    // Evaluations left to the run's solutions, the held-pair steps' included.
    EvaluationBudget budget;
    // Work storage of the solver, the state's own.
    StateWorkspace work;
};

} // namespace vestral::eqsolv
