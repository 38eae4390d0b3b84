#include "thermo/koefinp.hpp"

#include <cmath>
#include <cstdlib>
#include <string>

#include "common/constants.hpp"
#include "thermo/bank_reader.hpp"
#include "thermo/condensed.hpp"
#include "thermo/eos_pure.hpp"
#include "thermo/standard_data.hpp"
#include "thermo/vapour_pressure.hpp"
#include "comp_index.hpp"

namespace thermo {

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
            if (v[ix(i)] > kWilsonMinVolume) vl[ix(i)] = v[ix(i)];
    }
    for (int i = 1; i <= N; ++i)
        if (ww.PAR_R[ix(i)] < kWilsonMinVolume && vl[ix(i)] > kWilsonMinVolume)
            ww.PAR_R[ix(i)] = vl[ix(i)] * kCm3PerMolPerM3PerKmol;
}

} // namespace

void KOEFINP(const std::filesystem::path& folder, SetupRun& run, ModelAreas& areas, SetupWork& work) {
    run.I_IT_EINS = 0;
    const int N = clampN(run.KOMP_ZAHL);
    const int NRR = clampN(run.NRR);
    KOEF& koef = run.koef;

    // 1, 2: coefficient vector from the bank.
    koef.clear();
    if (run.IDAT <= 1) {
        int st = 0;
        BINDAT_F(folder, kBankName, run.IGL, run.KOMP_ZAHL, run.bank, koef, areas.unif, st);
        if (st == kSetupBank || st == kSetupUnifac) {
            run.IRC_KOEFINP = st;
            return;
        }
    }

    // 3: heat-capacity form thresholds.
    areas.tdref.GRENZ_C5 = kGrenzC5;
    areas.tdref.GRENZ_C3 = kGrenzC3;
    for (int i = 1; i <= N; ++i)
        if (run.bank.CAS_NR[ix(i)] == kHeliumCas) areas.tdref.GRENZ_C3 = kGrenzC3Helium;

    // 4, 5: standard data.
    if (run.IDAT == 2) run.I_REF_ZUST = 0;
    {
        int completion = 0;
        const int r = STD_KOMPL(N, run.I_Cp, run.bank.CAS_NR, run.I_REF_ZUST, run.IDAT, koef, run.I_KORR, completion);
        if (r != 0) {
            run.IRC_KOEFINP = r;
            return;
        }
    }

    // 6: Henry components and solvent.
    run.N_HENRY = 0;
    run.I_SOLVENT = 0;
    for (int i = 1; i <= N; ++i) run.I_HENRY[ix(i)] = 0;
    for (int i = 1; i <= N; ++i) {
        int& code = run.IPT_LV[ix(i)];
        const double tc = koef(KOEF::TC, i);
        if (run.I_Cp[ix(i)] <= 2 && (code < 0 || (tc > kSetupTiny && tc <= run.T))) {
            run.I_HENRY[ix(i)] = 1;
            code = std::abs(code);
            run.N_HENRY = 1;
        }
        if (code > kSolventOffset) {
            run.I_SOLVENT = i;
            code -= kSolventOffset;
        }
    }

    // 7, 8: critical constants, phase-model code. Pure condensed phases without critical data
    // are left out of the vapour model for the whole run.
    CritTables& c = work.crit;
    areas.eos.leftOut = condensedWithoutCritData(N, run.I_Cp, koef);
    if (run.IGAS > 0) {
        int st = 0;
        KRITIJ(N, run.IGAS, run.Mi_Regel, koef, c.TC_IJ, c.PC_IJ, c.OMEGA_IJ, c.M_KRIT, c.M_OMEGA, c.VC_KRIT,
               c.ZC_KRIT, c.AC_IJ, c.BC_IJ, st, areas.eos.leftOut);
    }
    run.I_PHASE_MOD = run.IVLE == 2 ? 1 : (run.IVLE == 4 ? 2 : 0);

    // 9: interaction parameters from the parameter file.
    if ((run.IGL > 0 || run.IGAS >= 3) && run.I_WW_FILE == 1) {
        const int kind = run.IGAS >= 4 ? kWwKindCubic : kWwKindVirial;
        std::string file = kPairFile;
        int st = 0;
        LESE_WWP(run.bank.CAS_NR, run.bank.KOMP_NAME_E, run.bank.KOMP_NAME_D, kind, run.IGL, run.IGAS, run.Mi_Regel,
                 N, file, st, areas.ww, folder);
        const int r = wwSetupResult(st);
        if (r != 0) {
            run.IRC_KOEFINP = r;
            if (r != kSetupNoPairFile) return;
        }
    }

    // 10: stoichiometric sums.
    run.SUM_NY_GES = 0.0;
    for (int j = 1; j <= NRR; ++j) {
        double s = 0.0;
        for (int i = 1; i <= N; ++i) s += run.RNY[ix(i)][ix(j)];
        run.SUM_NY[ix(j)] = s;
        run.SUM_NY_GES += s;
    }
    for (int i = 1; i <= N; ++i)
        for (int k = 1; k <= N; ++k) {
            double s = 0.0;
            for (int j = 1; j <= NRR; ++j) s += run.RNY[ix(i)][ix(j)] * run.RNY[ix(k)][ix(j)];
            run.RNY_W[ix(i)][ix(k)] = s;
        }

    // 11, 12
    const double RT = kR * run.T;
    const bool liquid = run.IVLE == 2 || run.IVLE == 3;
    if (liquid && run.IDAT == 0) {
        bool missing = false;
        for (int i = 1; i <= N; ++i)
            if (run.I_Cp[ix(i)] <= 2 && run.PO_LV[ix(i)] < kSetupTiny) missing = true;
        if (missing) {
            int st = 0;
            DAMPFDR(run.IPT_LV, 1, N, run.T, koef, run.PO_LV, work.slopes, st, areas.routines);
        }
    }

    // 13: values of a run without bank.
    if (run.IDAT == 2)
        for (int i = 1; i <= N; ++i) {
            koef(KOEF::M, i) = 1.0;
            if (run.VO_L[ix(i)] > kSetupTiny) {
                koef(KOEF::RHO_L, i) = 1.0 / run.VO_L[ix(i)];
                if (run.I_Cp[ix(i)] == 3) {
                    koef(KOEF::RHO_S, i) = 1.0 / run.VO_L[ix(i)];
                    work.VO_S[ix(i)] = run.VO_L[ix(i)];
                }
            }
        }

    bool anySolid = false, anyLiquid = false;
    for (int i = 1; i <= N; ++i) {
        anySolid = anySolid || run.I_Cp[ix(i)] == 3;
        anyLiquid = anyLiquid || run.I_Cp[ix(i)] == 4;
    }
    // 14: pure solids.
    if (anySolid) {
        if (run.IDAT < 2) {
            CompArray dv{};
            int st = 0;
            VOSOI_D(N, run.T, koef, work.VO_S, dv, st);
        }
        for (int i = 1; i <= N; ++i)
            if (run.I_Cp[ix(i)] == 3) {
                run.V0_V[ix(i)] = run.VO_L[ix(i)] = work.VO_S[ix(i)];
                if (run.PO_LV[ix(i)] < kSetupTiny) run.PO_LV[ix(i)] = kPStd;
            }
    }
    // 15: pure liquids.
    if (anyLiquid) {
        if (run.IDAT < 2) {
            CompArray d2{};
            int st = 0;
            VOLOI_D(N, run.T, koef, run.VO_L, run.DVO_L_DT, d2, st);
        }
        for (int i = 1; i <= N; ++i)
            if (run.I_Cp[ix(i)] == 4) {
                run.V0_V[ix(i)] = run.VO_L[ix(i)];
                if (run.PO_LV[ix(i)] < kSetupTiny) run.PO_LV[ix(i)] = kPStd;
            }
    }

    // 16: equation-of-state parameters at T.
    if (run.IGAS == 0) {
        for (int i = 1; i <= N; ++i)
            for (int j = 1; j <= N; ++j) areas.eos.BA[ix(i)][ix(j)] = areas.eos.DBA[ix(i)][ix(j)] = areas.eos.D2BA[ix(i)][ix(j)] = 0.0;
    } else {
        int st = 0;
        ZUSTPAR(run.IGAS, run.Mi_Regel, N, c.M_OMEGA, c.TC_IJ, c.PC_IJ, c.OMEGA_IJ, c.AC_IJ, c.BC_IJ, run.T, st,
                areas.eos, areas.ww, areas.bpr0);
    }

    // 17: ideal pure-component values.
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

    // 18: real-gas corrections.
    if (run.IGAS > 0) {
        CompArray scratch{}, d2{};
        int st = 0;
        VOLOI_D(N, run.T_UMG, koef, work.VL_UMG, run.DVO_L_DT, d2, st);
        VOLOI_D(N, run.T, koef, scratch, run.DVO_L_DT, d2, st);
        // A component without a vapour pressure is evaluated at the standard pressure and then
        // keeps its ideal values, so that it does not turn every component ideal.
        CompArray pf = run.PO_LV;
        for (int i = 1; i <= N; ++i)
            if (!(pf[ix(i)] > kSetupTiny)) pf[ix(i)] = kPStd;
        CompArray s1{}, s2{}, s3{}, s4{};
        int fst = 0;
        FUGKOI(run.IGAS, N, run.T, pf, run.LN_PH0S, run.DLN_PH0S_DT, run.D2LN_PH0S_DT2, run.DLN_PH0S_DP,
               run.V0_V, s1, s2, s3, s4, fst, areas.eos, areas.routines);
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

    // 19: liquid and vapour-liquid runs.
    if (liquid) {
        int st = 0;
        work.PO_UMG.fill(0.0);
        if (run.IDAT < 2) {
            // Without a bank the correlations have no data: the run file's vapour pressures stay.
            CompArray slopesUmg{};
            DAMPFDR(run.IPT_LV, 1, N, run.T_UMG, koef, work.PO_UMG, slopesUmg, st, areas.routines);
            DAMPFDR(run.IPT_LV, 1, N, run.T, koef, run.PO_LV, work.slopes, st, areas.routines);
        }
        for (int i = 1; i <= N; ++i) work.IHLV[ix(i)] = run.IHLV;
        DLVHOI(work.IHLV, N, run.T, koef, run.PO_LV, run.V0_V, run.VO_L, work.slopes, run.H0_LV, st);
        for (int i = 1; i <= N; ++i) run.H0_LV[ix(i)] /= RT;
        for (int i = 1; i <= N; ++i) {
            const auto k = ix(i);
            run.G0_L_UMG[k] = 0.0;
            const double p0u = work.PO_UMG[k];
            if ((run.I_Cp[k] == 1 || run.I_Cp[k] == 2) && p0u > kSetupTiny && run.P_UMG > kSetupTiny)
                run.G0_L_UMG[k] = kR * run.T_UMG * std::log(p0u / run.P_UMG) + koef(KOEF::GF_IG, i) +
                                  (run.P_UMG - p0u) * work.VL_UMG[k];
        }
    }

    // 20: activity-model parameters at T.
    if (run.IGL > 0) {
        if (run.IGL == kIglWilson) completeWilsonVolumes(run, N, areas.ww);
        int st = 0;
        AKTPAR(run.IGL, run.IGAS, run.Mi_Regel, N, run.T, st, areas.ww, areas.akt);
        if (st > 0) {
            run.IRC_KOEFINP = kSetupActivity;
            return;
        }
    }

    // 21 to 24
    if (run.IVLE == 1)
        for (int i = 1; i <= N; ++i) run.PO_LV[ix(i)] = run.P;
    if (run.IDAT == 2)
        for (int i = 1; i <= N; ++i) {
            const auto k = ix(i);
            run.G0[k] = run.G0_iG[k] = run.G0_L[k] = run.H0_iG[k] = run.H0_L[k] = 0.0;
            run.G0_RG[k] = run.H0_RG[k] = run.CP0_iG[k] = run.CP0_L[k] = 0.0;
        }
    if (run.IDAT > 0 || run.NRR == 0) run.I_BER_METH = 1;
    run.I_IT_EINS = run.IT_GGW_MAX == 1 ? 1 : 0;
}

} // namespace thermo
