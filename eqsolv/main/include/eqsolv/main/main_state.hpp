#pragma once

// Items of the solver's main program beside the run state: status words, pass control, the
// start-state and end-state values it keeps, and the local clock of the run.

#include <common/clock.hpp>
#include <common/run_files.hpp>
#include <eqsolv/core/state.hpp>

#include <functional>
#include <string>
#include <vector>

namespace vestral::eqsolv {

using vestral::ClockTime;
using vestral::systemClock;
using Clock = std::function<ClockTime()>;

struct MainItems {
    // Status words.
    int IRC_VARIATION = 0;
    int IRC_LINKOMB0 = 0;
    int IRC_Z_FU_KSI = 0;
    int IRC_GGW_FILE = 0;
    int IRC_OUTFILE = 0;
    std::string OUTFILE_ERROR; // why FROM_DL2.DAT was not written
    int I_HINWEIS_BEG = 0; // 0, 210, 212, 213
    int I_HINWEIS_VLE = 0; // 0, 211
    bool vleFailedInStart = false;
    bool liquidMaySplit = false; // the solution's liquid fails the tangent-plane test

    // Pass control.
    int N_START_PASS = 0;
    int N_VAR_CONV = 0;
    int IBM_START = 0;
    int IT_VAR_PURE = 0;
    int I_VAR_STEP = 0;
    int I_VAR_NEXT = 0;
    int I_VAR_PURE = 0;
    int F_XI_GIVEN = 0;
    int I_KSI_MODE = 0;

    // Derived start values.
    double XI_ANF_SUM = 0.0;
    double V_FIX = 0.0, SHU_FIX = 0.0, C_BEG = 0.0;
    double P_BER = 0.0, P_VAR = 0.0;

    // Kept copies.
    CompArray VO_L_INP, PO_LV_BEG, G0_iG_VAR, G0_VAR;

    // Start-state results (G, H multiples of R T, S of R, V in m3).
    double G_HOM_V_BEG = 0, G_HOM_L_BEG = 0, G_V_BEG = 0, G_L_BEG = 0;
    double H_HOM_V_BEG = 0, H_HOM_L_BEG = 0, H_V_BEG = 0, H_L_BEG = 0;
    double V_HOM_V_BEG = 0, V_HOM_L_BEG = 0, V_V_BEG = 0, V_L_BEG = 0;
    double S_HOM_V_BEG = 0, S_HOM_L_BEG = 0, S_V_BEG = 0, S_L_BEG = 0;
    CompArray DRG_TP_BEG, DRH_BEG, DRS_BEG;
    double DRG1_SAVE = 0.0, SUDLVX_SAVE = 0.0;

    // Current entropies of the variation hand-over.
    double S_HOM_V = 0, S_HOM_L = 0, S_V = 0, S_L = 0;

    // End-state values.
    CompArray DRG0_CALC, V0_END, LN_PH0S_END, DLN_PH0S_DT_END, DLN_PH0S_DP_END;

    // Handed back by the result writer for the diagram tables.
    double XI1_TAB = 0.0, RN_PH_END_SUM = 0.0, RN_PH_BEG_SUM = 0.0;

    // Constants of the run.
    int I_PROTOKOLL = 1;
    int I_EXTAB = 3; // 3: the analysis appends its line to the exergy table file
};

// Everything one run of the solver works on.
struct RunContext {
    GLGEWBER_STATE s;
    MainItems m;
    // Files that could not be written or removed, one message each; the program reports them on
    // standard error and ends with a non-zero exit status.
    std::vector<std::string> fileErrors;
    // Why the run ends with its status, told on standard error.
    RunCauses causes{"EQSOLV"};
};

} // namespace vestral::eqsolv
