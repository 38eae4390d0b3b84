#pragma once

// PUREFN: standard functions of the pure substances and reactions of one run.
// Every routine works on files in one folder (the program's current folder in the program).
// Component and reaction arrays use the library's types: component i at (i).

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "common/constants.hpp"
#include "common/run_files.hpp"
#include "thermo/eos_crit.hpp"
#include "thermo/eos_param.hpp"
#include "thermo/ideal_gas.hpp"
#include "thermo/kij.hpp"
#include "thermo/koef.hpp"
#include "thermo/koefinp.hpp"
#include "thermo/pure_functions.hpp"
#include "thermo/seam.hpp"

namespace vestral::purefn {

namespace fs = std::filesystem;
using thermo::CompArray;
using thermo::CompIntArray;
using thermo::KOEF;
using thermo::MiRegel;
using thermo::CompMatrix;

inline constexpr int kMax = thermo::kMaxComp;
inline constexpr double R = vestral::kGasConstant;
inline constexpr double T0 = vestral::kReferenceTemperature;
inline constexpr double P0 = vestral::kStandardPressure;

// File names (bare names in the run folder).
inline constexpr const char* kRunFile = "TO_DAL1.DAT";
inline constexpr const char* kEchoFile = "TO_DAL1.MOD";
inline constexpr const char* kBankFile = "vestda00.z06";
inline constexpr const char* kResultFile = "FROM_DL1.DAT";
inline constexpr const char* kCodeFile = "T1_CODES.DAT";
inline constexpr const char* kEndMarker = "WRITEEND.END";
// Line end of every text file the program writes.
inline constexpr const char* kEol = "\r\n";

// All items of one run, owned by the main sequence.
struct RunData {
    std::string VERSION_DATUM = "08.12.2010";

    // Run input.
    int TO_DAL1_MODE = 0;
    int KOMP_ZAHL = 0;
    int I_REF_ZUST = 0;
    CompIntArray I_Cp{};
    int I_ULICH = 0;
    double T_CP = 0.0;
    int IVLE = 0;
    int IGAS = 0;
    MiRegel Mi_Regel{};
    CompArray PO_LV{};
    CompIntArray IPT_LV{};
    int IHLV = 0;
    CompArray VO_L{};
    int NRR = 0;
    CompMatrix RNY{}; // RNY(i, j): component i in reaction j
    double T = 0.0;
    double P = 0.0;
    int IFILE = 0;
    std::string PJT_NAME = std::string(9, ' ');     // row mark + 8-character file stem
    std::string projectField = std::string(10, ' '); // the run file's field as read
    // The first record whose code (phase mode, Ulich option, phase code) the program has no
    // computation for, as a refusal names it; told when the run then gives no result.
    std::string uncomputedCode;
    // Where the run file asks what a failed search or table names: the T or p record of a K
    // search, the project record.
    std::string searchRecord, projectRecord;

    // Substance data.
    thermo::BankGroup bank; // names cut to 20 characters
    KOEF koef;

    // Results of the set-up (reduced as in the run file's conventions).
    CompArray G0{}, G0_iG{}, G0_L{}, H0_iG{}, H0_L{}, CP0_iG{}, CP0_L{};
    CompArray DRG0{};
    CompArray VO_V{}, H0_LV{}, PHI0S{};
    int N_HENRY = 0;
    int I_SOLVENT = 0;
    CompIntArray I_HENRY{};
    int NK_KOND = 0;

    // Status items.
    int IRC_INFILE = 0;
    int IRC_KOEFINP = 0;
    int IRCODE = 0;
    int T1_IRCODE = 0;
    CompIntArray IRCODI{};
    int IRC_OUTFILE = 0;

    // Limit volume per component (the library keeps it in its shared area).
    CompArray VO_V_LIM{};

    // Why the run ends with its status, told on standard error.
    RunCauses causes{"PUREFN"};

    RunData();
};

// The vapour model a run computes: that of its code's magnitude (the code itself stays as read).
const thermo::VapourModel& vapourModelOf(const RunData& run);

// Shared areas of the property library for the run, with this program's routines in its table.
struct Areas : thermo::ModelAreas {
    Areas();
};

// Temperature data and the functions at T and P of the current pass.
struct Work {
    thermo::PureTData data;  // the library's THERMFU fills it; PO_LV, VO_L, H0_LV, CP0_L live in RunData
    thermo::PureTpResult tp; // the library's THERM_TP fills it (tp.sums.G0 is DRG0)
};

// ---- Run-file reader and echo --------------------------------------------------------------
// Status: 0 read; 1 open or read failure (also counts outside 0..21 and a file that ends early);
// 2 T and p both below 1e-20, or either of them 0 or positive up to 1e-20; 3 echo failure. A
// negative T or p alone passes, however small: it asks for a search of that variable.
int INFILE(const fs::path& dir, RunData& run);
// TO_DAL1.MOD in the other layout (flag 2: plain, flag 1: labelled). 0 written, 1 failed.
int MOD_INFI(const fs::path& dir, const RunData& run);

// ---- Bank reader -----------------------------------------------------------------------------
// 0 read; 1 the bank is missing, unreadable, short, or holds another number of substances, told
// through `causes`.
int BINDAT_F(const fs::path& dir, std::string_view name, int N, thermo::BankGroup& bank, KOEF& koef,
             RunCauses& causes);

// ---- Pure-component variants of the property library -----------------------------------------
// The library's Antoine rule, with the second set tried for any code and a failed set clearing p0.
void ANTOINE(int i, int code, double T, const KOEF& koef, double& p0, double& dlnp0_dT, int& status);
// Slopes of the root of lower Gibbs energy (equal-area measure) where the library's routine takes V(1).
void VOL_P_EOS3(double T, double& p, const thermo::CubicCoefficients& k, double V_start, thermo::CubicVolume& r);

// ---- Set-up and evaluation --------------------------------------------------------------------
// Status as the main program's codes: 0, 1, 3, 4, 40, 90, 91, 99, 140. A negative T (or p)
// searches the T (or p) at which reaction 1 has K = |T| (|p|); the value found is left in T (p).
int KOEFINP(const fs::path& dir, RunData& run, Areas& areas);

// ---- Function tables --------------------------------------------------------------------------
struct TableValues {
    CompArray g{}, h{}, s{}, cp{}, v{}; // per component or reaction
};
// True when the stem (characters 2..9 of PJT_NAME) makes plain file names in the folder.
bool plainTableStem(std::string_view stem);
// 0 written (or nothing to write); 1 an open or write failed, or the name is not a plain name.
int FKTT_FILE(const fs::path& dir, int IFILE, const std::string& PJT_NAME, const RunData& run,
              const TableValues& compIG, const TableValues& compL, const TableValues& rktIG,
              const TableValues& rktL);

// ---- Checks, result files, main sequence -------------------------------------------------------
void plausibilityChecks(RunData& run);
// Note of a T (given, or found by a search) outside the temperature range of a substance's
// heat-capacity data, and the code (IRCODI) of each such substance.
inline constexpr int kNoteOutsideCpData = 141;
inline constexpr int kCodeOutsideCpData = 8;
// The substances whose heat-capacity data the run's T leaves (a liquid of its own formation data:
// its liquid set), one line each for standard error; the note, with their codes, where the run
// reports nothing else.
std::vector<std::string> temperatureOutsideCpData(RunData& run, const thermo::LiquidFormation& liquid);
// True when the ideal-gas cp of component i at the run's last T is negative (status 12).
bool negativeIdealGasCp(const RunData& run, int i);
// The text of FROM_DL1.DAT (data form or listing form, by the run's flag), formed once, and the
// first record (from 1) with a number field that cannot show its value (asterisks, or the text of
// a value that is not finite, neither of which the front end reads); 0 when every field shows it.
struct ResultText {
    std::string text;
    std::size_t unfitRecord = 0;
};
ResultText resultText(const RunData& run);
// FROM_DL1.DAT with `result` (and T1_CODES.DAT in the listing form). 0 written, 1 failed (the
// reason in `why`).
int OUTFILE(const fs::path& dir, const RunData& run, const ResultText& result, std::string* why = nullptr);
// A result with a field that cannot show its value is no result: status 1 in place of a success,
// a warning or a note, the record named on standard error, and `result` formed again with that
// status; a failure stays.
void refuseOverflowingResult(RunData& run, ResultText& result);
// One whole run in `dir`: reader, set-up, checks, result files, end marker. Returns one message
// per file that could not be written or removed; an old FROM_DL1.DAT that cannot be removed (or a
// folder in its place) ends the run before it reads anything, without the end marker.
std::vector<std::string> runPurefn(const fs::path& dir);

} // namespace vestral::purefn
