#include "thermo/koefinp.hpp"
#include "thermo/mixture_models.hpp"

#include <cmath>
#include <cstdlib>
#include <string>

#include "common/constants.hpp"
#include "thermo/bank_reader.hpp"
#include "thermo/condensed.hpp"
#include "thermo/eos_pure.hpp"
#include "thermo/standard_data.hpp"
#include "thermo/vapour_pressure.hpp"
#include "thermo/comp_index.hpp"

namespace vestral::thermo {

namespace {

constexpr double kR = vestral::kGasConstant;
constexpr double kPStd = vestral::kStandardPressure;
constexpr double kCm3PerMolPerM3PerKmol = 1000.0;
const char* const kBankName = "vestda00.z06";
const char* const kPairFile = "ww_param.bin";
const char* const kHeliumCas = "7440-59-7   ";

// Stores the liquid molar volumes at T as Wilson volumes where the run file has none usable.
void completeWilsonVolumes(const SetupRun& run, int N, WW_PARAM& ww) {
    if (wilsonVolumesUsable(N, ww)) return;
    CompArray vl = run.VO_L;
    if (run.IDAT < 2) {
        CompArray v{}, dv{}, d2v{};
        int st = 0;
        VOLOI_D(N, run.T, run.koef, v, dv, d2v, st);
        for (int i = 1; i <= N; ++i)
            if (v(i) > kWilsonMinVolume) vl(i) = v(i);
    }
    for (int i = 1; i <= N; ++i)
        if (ww.PAR_R(i) < kWilsonMinVolume && vl(i) > kWilsonMinVolume)
            ww.PAR_R(i) = vl(i) * kCm3PerMolPerM3PerKmol;
}

// The steps of KOEFINP on one run; a step that returns false has set IRC_KOEFINP and ends it.
class Setup {
public:
    Setup(const std::filesystem::path& folder, SetupRun& run, ModelAreas& areas, SetupWork& work)
        : folder(folder), run(run), areas(areas), work(work), koef(run.koef), N(clampN(run.KOMP_ZAHL)),
          NRR(clampN(run.NRR)), RT(kR * run.T), liquid(run.IVLE == 2 || run.IVLE == 3),
          vapour(vapourModel(run.IGAS)), activity(activityModel(run.IGL)) {}

    void perform() {
        run.I_IT_EINS = 0;
        if (!readBank()) return;
        heatCapacityThresholds(N, run.bank.CAS_NR, areas.tdref);
        if (!completeStandardData()) return;
        markHenryAndSolvent(N, run.I_Cp, koef, run.T, kSetupTiny, run.IPT_LV, run.I_HENRY, run.N_HENRY, run.I_SOLVENT);
        markLiquidFormation(N, run.IVLE, run.I_REF_ZUST, run.I_Cp, run.I_HENRY, run.IPT_LV, koef, areas.tdref, areas.liquid);
        if (!criticalConstantsAndPhaseModel()) return;
        if (!readPairParameters()) return;
        stoichiometricSums();
        missingVapourPressures();
        valuesWithoutBank();
        pureSolidVolumes();
        pureLiquidVolumes();
        eosParametersAtT();
        idealPureValues();
        realGasCorrections();
        liquidRunValues();
        if (!activityParameters()) return;
        finalSettings();
    }

private:
    const std::filesystem::path& folder;
    SetupRun& run;
    ModelAreas& areas;
    SetupWork& work;
    KOEF& koef;
    const int N;
    const int NRR;
    const double RT;
    const bool liquid;
    const VapourModel& vapour;
    const ActivityModel& activity;

    bool any(int phaseCode) const {
        for (int i = 1; i <= N; ++i)
            if (run.I_Cp(i) == phaseCode) return true;
        return false;
    }
    bool readBank();
    bool completeStandardData();
    bool criticalConstantsAndPhaseModel();
    bool readPairParameters();
    void stoichiometricSums();
    void missingVapourPressures();
    void valuesWithoutBank();
    void pureSolidVolumes();
    void pureLiquidVolumes();
    void eosParametersAtT();
    void idealPureValues();
    void realGasCorrections();
    void liquidRunValues();
    bool activityParameters();
    void finalSettings();
};

// The coefficient vector from the bank (runs with a bank).
bool Setup::readBank() {
    koef.clear();
    if (run.IDAT <= 1) {
        int st = 0;
        BINDAT_F(folder, kBankName, run.IGL, run.KOMP_ZAHL, run.bank, koef, areas.unif, st, &run.REFUSAL);
        if (st == kSetupBank || st == kSetupUnifac) {
            run.IRC_KOEFINP = st;
            return false;
        }
    }
    return true;
}

// Standard data by the reference convention, completed where the library can.
bool Setup::completeStandardData() {
    if (run.IDAT == 2) run.I_REF_ZUST = 0;
    int completion = 0;
    const int r = STD_KOMPL(N, run.I_Cp, run.bank.CAS_NR, run.I_REF_ZUST, run.IDAT, koef, run.I_KORR, completion);
    if (r == 0) return true;
    if (std::string what; const int i = missingFormation(N, run.I_Cp, run.I_REF_ZUST, koef, what))
        run.REFUSAL = bankRecordRefusal(bankFileName(folder, kBankName), i, run.bank.KOMP_NAME_D(i), what);
    run.IRC_KOEFINP = r;
    return false;
}

// Critical constants and the phase-model code. Pure condensed phases without critical data are
// left out of the vapour model for the whole run; any other substance of the bank without them
// ends a real-gas run with its record named (status 92).
bool Setup::criticalConstantsAndPhaseModel() {
    CritTables& c = work.crit;
    areas.eos.leftOut = condensedWithoutCritData(N, run.I_Cp, koef);
    if (!vapour.ideal()) {
        if (run.IDAT <= 1) {
            run.REFUSAL = missingCriticalData(bankFileName(folder, kBankName), N, koef, run.bank.KOMP_NAME_D, areas.eos.leftOut);
            if (!run.REFUSAL.empty()) {
                run.IRC_KOEFINP = kSetupBank;
                return false;
            }
        }
        int st = 0;
        vapour.criticalConstants(N, run.Mi_Regel, koef, c, st, areas.eos.leftOut);
    }
    run.I_PHASE_MOD = run.IVLE == 2 ? 1 : (run.IVLE == 4 ? 2 : 0);
    return true;
}

// Interaction parameters from the parameter file; a missing file is only a note.
bool Setup::readPairParameters() {
    if ((!activity.ideal() || vapour.readsPairParameters()) && run.I_WW_FILE == 1) {
        const int kind = vapour.cubic() ? kWwKindCubic : kWwKindVirial;
        std::string file = kPairFile;
        int st = 0;
        LESE_WWP(run.bank.CAS_NR, run.bank.KOMP_NAME_E, run.bank.KOMP_NAME_D, kind, run.IGL, run.IGAS, run.Mi_Regel,
                 N, file, st, areas.ww, folder);
        const int r = wwSetupResult(st);
        if (r != 0) {
            run.IRC_KOEFINP = r;
            if (r != kSetupNoPairFile) return false;
        }
    }
    return true;
}

// Sums of the stoichiometric numbers per reaction and their products per component pair.
void Setup::stoichiometricSums() {
    run.SUM_NY_GES = 0.0;
    for (int j = 1; j <= NRR; ++j) {
        double s = 0.0;
        for (int i = 1; i <= N; ++i) s += run.RNY(i, j);
        run.SUM_NY(j) = s;
        run.SUM_NY_GES += s;
    }
    for (int i = 1; i <= N; ++i)
        for (int k = 1; k <= N; ++k) {
            double s = 0.0;
            for (int j = 1; j <= NRR; ++j) s += run.RNY(i, j) * run.RNY(k, j);
            run.RNY_W(i, k) = s;
        }
}

// Vapour pressures of a liquid run that its run file leaves missing.
void Setup::missingVapourPressures() {
    if (liquid && run.IDAT == 0) {
        bool missing = false;
        for (int i = 1; i <= N; ++i)
            if (run.I_Cp(i) <= 2 && run.PO_LV(i) < kSetupTiny) missing = true;
        if (missing) {
            int st = 0;
            DAMPFDR(run.IPT_LV, 1, N, run.T, koef, run.PO_LV, work.slopes, st, areas.routines);
        }
    }
}

// Molar mass 1 and densities from the run file's volumes when the run has no bank.
void Setup::valuesWithoutBank() {
    if (run.IDAT == 2)
        for (int i = 1; i <= N; ++i) {
            koef(KOEF::M, i) = 1.0;
            if (run.VO_L(i) > kSetupTiny) {
                koef(KOEF::RHO_L, i) = 1.0 / run.VO_L(i);
                if (run.I_Cp(i) == 3) {
                    koef(KOEF::RHO_S, i) = 1.0 / run.VO_L(i);
                    work.VO_S(i) = run.VO_L(i);
                }
            }
        }
}

// Molar volumes of the pure solids; their vapour pressure defaults to the standard pressure.
void Setup::pureSolidVolumes() {
    if (any(3)) {
        if (run.IDAT < 2) {
            CompArray dv{};
            int st = 0;
            VOSOI_D(N, run.T, koef, work.VO_S, dv, st);
        }
        for (int i = 1; i <= N; ++i)
            if (run.I_Cp(i) == 3) {
                run.V0_V(i) = run.VO_L(i) = work.VO_S(i);
                if (run.PO_LV(i) < kSetupTiny) run.PO_LV(i) = kPStd;
            }
    }
}

// Molar volumes of the pure liquids; their vapour pressure defaults to the standard pressure.
void Setup::pureLiquidVolumes() {
    if (any(4)) {
        if (run.IDAT < 2) {
            CompArray d2{};
            int st = 0;
            VOLOI_D(N, run.T, koef, run.VO_L, run.DVO_L_DT, d2, st);
        }
        for (int i = 1; i <= N; ++i)
            if (run.I_Cp(i) == 4) {
                run.V0_V(i) = run.VO_L(i);
                if (run.PO_LV(i) < kSetupTiny) run.PO_LV(i) = kPStd;
            }
    }
}

// Parameters of the equation of state at T (cleared for the ideal gas).
void Setup::eosParametersAtT() {
    if (vapour.ideal()) {
        for (int i = 1; i <= N; ++i)
            for (int j = 1; j <= N; ++j) areas.eos.BA(i, j) = areas.eos.DBA(i, j) = areas.eos.D2BA(i, j) = 0.0;
    } else {
        CritTables& c = work.crit;
        int st = 0;
        vapour.parameters(run.Mi_Regel, N, c, run.T, st, areas.eos, areas.ww, areas.bpr0);
    }
}

// Pure-component volumes and ideal values before the real-gas corrections.
void Setup::idealPureValues() {
    for (int i = 1; i <= N; ++i) {
        const auto k = ix(i);
        if (run.IVLE == 1) run.PO_LV[k] = run.P;
        run.V0_V[k] = run.PO_LV[k] > kSetupTiny ? RT / run.PO_LV[k] : 0.0;
        if (run.I_Cp[k] == 3) run.V0_V[k] = work.VO_S[k];
        if (run.I_Cp[k] == 4) run.V0_V[k] = run.VO_L[k];
        run.LN_PH0S[k] = 1.0;
        run.DLN_PH0S_DT[k] = run.D2LN_PH0S_DT2[k] = run.DLN_PH0S_DP[k] = 0.0;
        run.G0_RG[k] = run.G0_iG[k];
        run.H0_RG[k] = run.H0_iG[k];
    }
}

// Fugacity coefficients of the pure gases and the real-gas functions they give.
void Setup::realGasCorrections() {
    if (!vapour.ideal()) {
        CompArray scratch{}, d2{};
        int st = 0;
        VOLOI_D(N, run.T_UMG, koef, work.VL_UMG, run.DVO_L_DT, d2, st);
        VOLOI_D(N, run.T, koef, scratch, run.DVO_L_DT, d2, st);
        // A component without a vapour pressure is evaluated at the standard pressure and then
        // keeps its ideal values, so that it does not turn every component ideal.
        CompArray pf = run.PO_LV;
        for (int i = 1; i <= N; ++i)
            if (!(pf(i) > kSetupTiny)) pf(i) = kPStd;
        int fst = 0;
        PureFugacities f;
        f.phi = run.LN_PH0S, f.dlnphi_dT = run.DLN_PH0S_DT, f.d2lnphi_dT2 = run.D2LN_PH0S_DT2;
        f.dlnphi_dp = run.DLN_PH0S_DP, f.V = run.V0_V;
        vapour.pure(N, run.T, pf, f, fst, areas.eos, areas.routines);
        run.LN_PH0S = f.phi, run.DLN_PH0S_DT = f.dlnphi_dT, run.D2LN_PH0S_DT2 = f.d2lnphi_dT2;
        run.DLN_PH0S_DP = f.dlnphi_dp, run.V0_V = f.V;
        for (int i = 1; i <= N; ++i) {
            const auto k = ix(i);
            if (!(run.PO_LV[k] > kSetupTiny)) {
                run.V0_V[k] = 0.0;
                run.LN_PH0S[k] = 1.0;
                run.DLN_PH0S_DT[k] = run.D2LN_PH0S_DT2[k] = run.DLN_PH0S_DP[k] = 0.0;
            }
            if (run.I_Cp[k] == 3 || run.I_Cp[k] == 4) {
                run.V0_V[k] = run.I_Cp[k] == 3 ? work.VO_S[k] : run.VO_L[k];
                run.LN_PH0S[k] = 1.0;
                run.DLN_PH0S_DT[k] = run.D2LN_PH0S_DT2[k] = run.DLN_PH0S_DP[k] = 0.0;
            }
        }
        if (fst == 0)
            for (int i = 1; i <= N; ++i) {
                const auto k = ix(i);
                if (run.I_Cp[k] <= 2) {
                    run.G0_RG[k] = run.G0_iG[k] + std::log(run.LN_PH0S[k]);
                    run.H0_RG[k] = run.H0_iG[k] - run.T * run.DLN_PH0S_DT[k];
                }
            }
    }
}

// Vapour pressures, enthalpies of vaporisation and the liquid Gibbs values at the surroundings' state of liquid and vapour-liquid runs.
void Setup::liquidRunValues() {
    if (liquid) {
        int st = 0;
        work.PO_UMG.fill(0.0);
        if (run.IDAT < 2) {
            // Without a bank the correlations have no data: the run file's vapour pressures stay.
            CompArray slopesUmg{};
            DAMPFDR(run.IPT_LV, 1, N, run.T_UMG, koef, work.PO_UMG, slopesUmg, st, areas.routines);
            DAMPFDR(run.IPT_LV, 1, N, run.T, koef, run.PO_LV, work.slopes, st, areas.routines);
        }
        for (int i = 1; i <= N; ++i) work.IHLV(i) = run.IHLV;
        DLVHOI(work.IHLV, N, run.T, koef, run.PO_LV, run.V0_V, run.VO_L, work.slopes, run.H0_LV, st);
        for (int i = 1; i <= N; ++i) run.H0_LV(i) /= RT;
        for (int i = 1; i <= N; ++i) {
            const auto k = ix(i);
            run.G0_L_UMG[k] = 0.0;
            const double p0u = work.PO_UMG[k];
            if ((run.I_Cp[k] == 1 || run.I_Cp[k] == 2) && p0u > kSetupTiny && run.P_UMG > kSetupTiny)
                run.G0_L_UMG[k] = kR * run.T_UMG * std::log(p0u / run.P_UMG) + koef(KOEF::GF_IG, i) +
                                  (run.P_UMG - p0u) * work.VL_UMG[k];
        }
    }
}

// Parameters of the activity model at T.
bool Setup::activityParameters() {
    if (!activity.ideal()) {
        if (activity.needs(models::kWilsonVolumes)) completeWilsonVolumes(run, N, areas.ww);
        int st = 0;
        activity.atTemperature(N, run.T, st, areas.ww, areas.akt);
        if (st > 0) {
            run.IRC_KOEFINP = kSetupActivity;
            return false;
        }
    }
    return true;
}

// Gas runs at p, cleared functions of a run without bank, and the solution method.
void Setup::finalSettings() {
    if (run.IVLE == 1)
        for (int i = 1; i <= N; ++i) run.PO_LV(i) = run.P;
    if (run.IDAT == 2)
        for (int i = 1; i <= N; ++i) {
            const auto k = ix(i);
            run.G0[k] = run.G0_iG[k] = run.G0_L[k] = run.H0_iG[k] = run.H0_L[k] = 0.0;
            run.G0_RG[k] = run.H0_RG[k] = run.CP0_iG[k] = run.CP0_L[k] = 0.0;
        }
    if (run.IDAT > 0 || run.NRR == 0) run.I_BER_METH = 1;
    run.I_IT_EINS = run.IT_GGW_MAX == 1 ? 1 : 0;
}

} // namespace

void heatCapacityThresholds(int N, const CompTexts& CAS_NR, TDREF& tdref) {
    tdref.GRENZ_C5 = kGrenzC5;
    tdref.GRENZ_C3 = kGrenzC3;
    for (int i = 1; i <= clampN(N); ++i)
        if (CAS_NR(i) == kHeliumCas) tdref.GRENZ_C3 = kGrenzC3Helium;
}

void markHenryAndSolvent(int N, const CompIntArray& I_Cp, const KOEF& koef, double T, double tcFloor,
                         CompIntArray& IPT_LV, CompIntArray& I_HENRY, int& N_HENRY, int& I_SOLVENT) {
    N = clampN(N);
    N_HENRY = 0;
    I_SOLVENT = 0;
    for (int i = 1; i <= N; ++i) I_HENRY(i) = 0;
    for (int i = 1; i <= N; ++i) {
        int& code = IPT_LV(i);
        const double tc = koef(KOEF::TC, i);
        if (I_Cp(i) <= 2 && (code < 0 || (tc > tcFloor && tc <= T))) {
            I_HENRY(i) = 1;
            code = std::abs(code);
            N_HENRY = 1;
        }
        if (code > kSolventOffset) {
            I_SOLVENT = i;
            code -= kSolventOffset;
        }
    }
}

void KOEFINP(const std::filesystem::path& folder, SetupRun& run, ModelAreas& areas, SetupWork& work) {
    Setup(folder, run, areas, work).perform();
}

} // namespace vestral::thermo
