#pragma once

// The result file FROM_DL2.DAT: derived quantities, value section (plain or labelled),
// protocol block, additional-information block, report body and analysis, and the exergy table.

#include "eqsolv/main/main_state.hpp"

#include <common/wide_real.hpp>

#include <array>
#include <filesystem>
#include <string>
#include <vector>

namespace vestral::eqsolv {

inline constexpr int kOutfileFailed = 80;

// Quantities that the writer derives before it writes (kJ, kJ/K, m3 where not reduced).
struct ResultPrep {
    double RT_OUT = 0, C_OUT = 0, V_ID = 0, RT_BEG = 0;
    std::array<double, 4> RT_REP{}, C_REP{};
    double T_ANA_B = 0, T_ANA_E = 0, P_ANA_B = 0, P_ANA_E = 0, T_MEAN = 0;
    double N0V_SUM = 0, N0L_SUM = 0, V_BEG_TOT = 0, V_END_TOT = 0, N_V_SUM = 0, N_L_SUM = 0;
    double P_REL = 0;
    // mole fractions, fugacities and activities: from a trace's amount itself, beyond the range
    // of a double where it lies there
    thermo::CompVector<WideReal> Y_MOL, X_MOL, FUG_V, AKT_L;
    CompArray PHI_MOL;
    // products of powers: beyond the range of a double where a trace species has a large
    // stoichiometric number
    thermo::CompVector<WideReal> PROD_X, PROD_PH, PROD_XPH, PROD_P, PROD_PS, PROD_XL, PROD_F;
    CompArray K_A_L;
    CompArray DRH_ST, DRG_ST, DRS_ST;
    double DH0_ST = 0, DG0_ST = 0, DS0_ST = 0;
    double EX_NORM = 0, T_STAR = 0, T_F_STAR = 0, T_DH_EX = 0;
    CompArray DRG0_P0;
    std::string EXTAB_NAME;
    CompArray EX_G, EX_K, EX_TAB, EX_RE, S0_IG;
    double EXRE_BEG = 0, EXRE_END = 0, EXTAB_BEG = 0, EXTAB_END = 0, EXTAB_SUM = 0;
    int I_NO_EXTAB = 0;
    CompArray DREX_XI;
    double DREX_XI_SUM = 0, DRG_NORM = 0;
    char STAB_SIGN = '+';
    std::string FCT_TYPE = " f";
    int F_KOND = 0, N_KOND_PH = 0;
    CompIntArray AGG_CODE;
    std::array<std::string, 21> AGG_LABEL, PHASE_MARK;
    std::array<std::string, 6> dateTime; // yy, mm, dd, hh, mi, ss
};

// Protocol values of reaction 1 (eleven, file order), for T and p held; zeros otherwise.
std::array<double, 11> protocolValues(int ISO_TPVS, double T0, double T, double W_EL, double dh, double ds,
                                      double dg0);

// The derived quantities; normalises the coefficient arrays of the state in place.
void prepareResults(RunContext& ctx, const ClockTime& now, ResultPrep& prep);

// The first record with a field that cannot show its value ("Satz 4 (T / K): Wert passt nicht
// in sein Feld"), among the records the front end reads (value section and protocol block) and
// among those behind them; empty where every field shows its value. `held`: every record
// ("Satz 65 (Prod_x(R 1))") with a value written at its field's bound because it lies beyond the
// field's range (a determinant, a reaction product, a fugacity, an activity, a check line).
struct UnshownFields {
    std::string values;
    std::string report;
    std::vector<std::string> held;
};

// Builds the records of FROM_DL2.DAT (value section, protocol block, additional-information
// block, report body, analysis sections) and completes the result state in place. Lines without
// line ends, Windows-1252. `exergraf` receives the lines for the exergy table file. A finite value
// too wide for a fixed-point field is written in the exponent form of the field's width.
std::vector<std::string> buildResultRecords(RunContext& ctx, const ResultPrep& prep,
                                            std::vector<std::string>* exergraf = nullptr,
                                            UnshownFields* unshown = nullptr);

// Appends `lines` to `folder`/exergraf.gra (created when missing); a failed write ends the append.
void appendExergyTable(const std::filesystem::path& folder, const std::vector<std::string>& lines);

// One reaction from its standard enthalpy, entropy and Gibbs energy (kJ) with the heat at T_Q:
// the ten report lines go to `report`; with I_EXTAB 3 and T, p held (|ISO_TPVS| 1) one line of
// the exergy table goes to `table`. A T_Q that is not positive gives the Carnot factor 0.
void EINZELDATEN(double T_NULL, double T_Q, const std::string& T_Q_TEXT, int I_EXTAB, int ISO_TPVS, double W_EL,
                 double DH0_ST, double DS0_ST, double DG0_ST, std::vector<std::string>& report,
                 std::vector<std::string>& table);

// OUTFILE: prepares, builds and writes `folder`/FROM_DL2.DAT under a temporary name that is
// renamed when complete; sets ctx.m.IRC_OUTFILE to 0 or 80 and hands back the three values
// of the diagram tables. A field of the value section or the protocol block that no form of it
// can hold (not a number, infinite, beyond 1E+999) turns a run status of 0 or above 99 into 80;
// such a field behind them leaves the status. Either record is named on standard error.
void OUTFILE(RunContext& ctx, const std::filesystem::path& folder, const ClockTime& now);

} // namespace vestral::eqsolv
