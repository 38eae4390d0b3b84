// Coefficient set-up, temperature-dependent data and the functions at temperature and pressure.

#include <cmath>
#include <cstdlib>

#include "purefn/purefn.hpp"
#include "thermo/eos_pure.hpp"
#include "thermo/koefinp.hpp"
#include "thermo/standard_data.hpp"
#include "thermo/comp_index.hpp"

namespace purefn {

namespace {

constexpr double kTiny = 1e-11;

using thermo::ix;
bool gasLike(int iCp) { return iCp <= 2; }
bool present(double v) { return !thermo::isMissing(v); }

// Standard values for the reference state by the library's completion; returns its code word
// (0, 1..3 missing, 4..6 completed). Other conventions leave the values as they are.
int referenceState(int N, const CompIntArray& I_Cp, int I_REF_ZUST, KOEF& koef) {
    if (I_REF_ZUST < 0 || I_REF_ZUST > 2) return 0;
    // Formation values with neither H nor G given: nothing to complete from.
    if (I_REF_ZUST == 1)
        for (int i = 1; i <= N; ++i) {
            const bool gas = gasLike(I_Cp[ix(i)]);
            if (!present(koef(gas ? KOEF::HF_IG : KOEF::HF_COND, i)) &&
                !present(koef(gas ? KOEF::GF_IG : KOEF::GF_COND, i)))
                return 1;
        }
    return thermo::REF_ZUST(N, I_Cp, I_REF_ZUST, koef);
}

// The library's THERMFU at T on the run's arrays. Values it does not form (vapour pressures
// outside liquid runs, liquid volumes without a liquid) keep those of the run file or last pass.
void prepareAtT(RunData& run, double T, Work& work, Areas& areas) {
    thermo::PureTData& d = work.data;
    d.PO_LV = run.PO_LV;
    d.VO_L = run.VO_L;
    d.H0_LV = run.H0_LV;
    d.CP0_L = run.CP0_L;
    int st = 0;
    thermo::THERMFU(run.IVLE, run.IGAS, run.Mi_Regel, run.KOMP_ZAHL, run.I_Cp, run.I_ULICH, run.IPT_LV, run.IHLV,
                    run.koef, T0, T, d, st, areas);
    run.PO_LV = d.PO_LV;
    run.VO_L = d.VO_L;
    run.H0_LV = d.H0_LV;
    run.CP0_L = d.CP0_L;
}

// Search for T (mode 1) or p (mode 2) at which reaction 1 has the given K (the run file gives
// -K in place of T or p), by secant steps on ln K + g/(RT) of the reaction.
struct KSearch {
    int mode = 0;
    int ISEARCH = 0;
    double lnK = 0.0, step = 0.0, fPrev = 0.0;
    int passes = 0, restarts = 0;

    // The next T or p; false when the search ends (status 90 or 91 where it failed).
    bool advance(RunData& run, int& status) {
        const double f = lnK + run.DRG0[0];
        if (std::fabs(f) < 1e-7) return false;
        double& x = mode == 1 ? run.T : run.P;
        if (passes > 1) {
            const double df = f - fPrev;
            if (std::fabs(df) < 1e-20) {
                status = 90;
                return false;
            }
            step = -step * f / df;
            if (std::fabs(step / x) < 1e-12) {
                status = 90;
                return false;
            }
        }
        x += step;
        if (mode == 1 && run.T < 1e-11) {
            status = 90;
            return false;
        }
        if (mode == 2 && run.P < 1e-15) {
            // p ran to 0: start again at 1e-10 kPa, then at 1e7 kPa.
            if (++restarts == 3) {
                status = 91;
                return false;
            }
            run.P = restarts == 1 ? 1e-10 : 1e7;
            step = 0.01 * run.P;
            passes = 0;
            return true;
        }
        fPrev = f;
        return true;
    }
};

// The search asked for by the run file and its start: T from the critical temperature of the
// last gas component (when p lies above its critical pressure), p from the standard pressure.
KSearch startOfSearch(RunData& run) {
    KSearch k;
    if (!(run.T < -1e-20 || run.P < -1e-20)) return k;
    const int N = run.KOMP_ZAHL;
    k.ISEARCH = N;
    if (run.T < -1e-20) {
        k.lnK = std::log(std::fabs(run.T));
        k.mode = 1;
    }
    if (run.P < -1e-20) {
        k.lnK = std::log(std::fabs(run.P));
        k.mode = 2;
    }
    double tcStar = 0.0, pcStar = 0.0;
    bool anyGas = false;
    for (int i = 1; i <= N; ++i)
        if (gasLike(run.I_Cp[ix(i)])) {
            tcStar = run.koef(KOEF::TC, i);
            pcStar = run.koef(KOEF::PC, i);
            anyGas = true;
        }
    if (k.mode == 1) {
        // Without a gas component there is no critical temperature to start from.
        run.T = anyGas && run.P > pcStar ? 1.5 * tcStar : T0;
        k.step = 0.01 * run.T;
    } else {
        run.P = P0;
        k.step = 0.01 * run.P;
    }
    return k;
}

// The function tables of this pass (FKTT_FILE's status).
int writeFunctionTables(const fs::path& dir, const RunData& run, const Work& work) {
    TableValues cIG, cL, rIG, rL;
    cIG.g = run.G0_iG, cIG.h = run.H0_iG, cIG.cp = run.CP0_iG;
    cL.g = run.G0_L, cL.h = run.H0_L, cL.cp = run.CP0_L, cL.v = run.VO_L;
    rIG.g = work.sums.G0_iG, rIG.h = work.sums.H0_iG, rIG.cp = work.sums.CP0_iG, rIG.v = work.sums.V0;
    rL.g = work.sums.G0_L, rL.h = work.sums.H0_L, rL.cp = work.sums.CP0_L, rL.v = work.sums.VO_L;
    for (int k = 0; k < kMax; ++k) {
        const auto a = static_cast<std::size_t>(k);
        cIG.v[a] = work.RT_P;
        cIG.s[a] = cIG.h[a] - cIG.g[a];
        cL.s[a] = cL.h[a] - cL.g[a];
        rIG.s[a] = rIG.h[a] - rIG.g[a];
        rL.s[a] = rL.h[a] - rL.g[a];
    }
    return FKTT_FILE(dir, run.IFILE, run.PJT_NAME, run, cIG, cL, rIG, rL);
}

} // namespace

RunData::RunData() {
    for (int i = 0; i < kMax; ++i) {
        bank.KOMP_NAME_E[static_cast<std::size_t>(i)] = std::string(20, ' ');
        bank.KOMP_NAME_D[static_cast<std::size_t>(i)] = std::string(20, ' ');
        bank.CAS_NR[static_cast<std::size_t>(i)] = std::string(12, ' ');
    }
}

Areas::Areas() {
    routines.ANTOINE = &purefn::ANTOINE;
    routines.FUKCEOSOI = &purefn::FUKCEOSOI3;
    routines.VOL_P_EOS = &purefn::VOL_P_EOS3;
    routines.context = &keptV1;
}

int THERM_TP(int ISEARCH, RunData& run, double T, double P, Work& work, Areas& areas) {
    const int N = run.KOMP_ZAHL;
    const double RT = R * T;
    std::array<thermo::IdgResult, kMax> f{};
    for (int i = 1; i <= N; ++i) {
        const double hf = work.data.H0_RT0[ix(i)], gf = work.data.G0_RT0[ix(i)];
        int st = 0;
        thermo::IDG_FU0I(i, run.I_Cp[ix(i)], run.I_ULICH, run.T_CP, work.data.CP_KOEF[ix(i)], T0, T, P, hf, gf,
                         hf - gf, areas.tdref, f[ix(i)], st);
        if (st > 0) return st;
    }
    // A fluid component needs a vapour pressure (or Henry constant) for its vapour volume.
    for (int i = 1; i <= N; ++i) {
        if (run.IVLE == 1) run.PO_LV[ix(i)] = P;
        if (gasLike(run.I_Cp[ix(i)]) && !(run.PO_LV[ix(i)] > kTiny)) return 1;
    }
    for (int i = 1; i <= N; ++i) {
        const double p = run.PO_LV[ix(i)];
        run.VO_V[ix(i)] = p > kTiny ? RT / p : 0.0;
        run.VO_V_LIM[ix(i)] = 0.0;
        run.PHI0S[ix(i)] = 1.0;
        work.dlnPHI_dT[ix(i)] = 0.0;
    }

    int eosStatus = 0;
    int fugStatus = 0;
    if (run.IGAS > thermo::kIgasIdeal) {
        run.Mi_Regel[0] = 2;
        run.Mi_Regel[1] = 2;
        int st = 0;
        thermo::CritTables& c = work.data.crit;
        thermo::ZUSTPAR(run.IGAS, run.Mi_Regel, N, c.M_OMEGA, c.TC_IJ, c.PC_IJ, c.OMEGA_IJ, c.AC_IJ, c.BC_IJ, T, st,
                        areas.eos, areas.ww, areas.bpr0);
        if (st > 0) eosStatus = st;
        if (run.IGAS < thermo::kIgasSrk)
            for (int i = 1; i <= N; ++i) run.VO_V_LIM[ix(i)] = areas.bpr0.b[ix(i)];
        // Pure condensed phases without a vapour pressure are evaluated at P (their values are
        // replaced below); a pressure of 0 would make the routine drop every component to ideal.
        CompArray pf = run.PO_LV;
        for (int i = 1; i <= N; ++i)
            if (!gasLike(run.I_Cp[ix(i)]) && !(pf[ix(i)] > kTiny)) pf[ix(i)] = P;
        thermo::PureFugacities f;
        f.phi = run.PHI0S, f.dlnphi_dT = work.dlnPHI_dT, f.V = run.VO_V;
        thermo::FUGKOI(run.IGAS, N, T, pf, f, fugStatus, areas.eos, areas.routines);
        run.PHI0S = f.phi, work.dlnPHI_dT = f.dlnphi_dT, run.VO_V = f.V;
        // ln phi above its limit leaves that component ideal, as the virial branch does.
        if (fugStatus == thermo::kFugLnPhiLimit) fugStatus = 0;
        if (fugStatus > 0 && eosStatus == 0) eosStatus = fugStatus;
        for (int i = 1; i <= N; ++i)
            if (!gasLike(run.I_Cp[ix(i)])) {
                run.PHI0S[ix(i)] = 1.0;
                work.dlnPHI_dT[ix(i)] = 0.0;
                if (pf[ix(i)] != run.PO_LV[ix(i)]) run.VO_V[ix(i)] = 0.0; // no vapour of its own
            }
    }
    const bool liquidRun = run.IVLE == 2 || run.IVLE == 3;
    if (liquidRun) {
        for (int i = 1; i <= N; ++i) {
            if (!gasLike(run.I_Cp[ix(i)])) continue;
            if ((run.IGAS == thermo::kIgasSrk || run.IGAS == thermo::kIgasPr) && fugStatus == 0)
                run.VO_V[ix(i)] = areas.keptV1[ix(i)];
            if (run.VO_V[ix(i)] < run.VO_L[ix(i)]) run.VO_V_LIM[ix(i)] = run.VO_L[ix(i)];
        }
    }
    if (run.IVLE == 1)
        for (int i = 1; i <= N; ++i)
            if (gasLike(run.I_Cp[ix(i)]) && run.VO_V[ix(i)] < kTiny) run.VO_V_LIM[ix(i)] = 0.0;
    for (int i = 1; i <= N; ++i) {
        const int iCp = run.I_Cp[ix(i)];
        if (run.IVLE == 1 || run.IVLE == 3) {
            if (iCp == 3) run.VO_V[ix(i)] = work.data.VO_S[ix(i)];
            if (iCp == 4) run.VO_V[ix(i)] = run.VO_L[ix(i)];
        }
        if (liquidRun && iCp == 3) run.VO_L[ix(i)] = work.data.VO_S[ix(i)];
    }

    for (int i = 1; i <= N; ++i) {
        const auto a = ix(i);
        const int iCp = run.I_Cp[a];
        const bool cond = iCp >= 3;
        const double V = iCp == 3 ? work.data.VO_S[a] : run.VO_L[a];
        const double dV = iCp == 3 ? work.data.DVO_S[a] : work.data.DVO_L[a];
        run.G0_L[a] = 0.0;
        run.H0_L[a] = 0.0;
        run.G0_iG[a] = cond ? (P - P0) * V / RT + f[a].g_RT0 : f[a].g_RTp;
        run.H0_iG[a] = cond ? (P - P0) * (V - T * dV) / RT + f[a].h_RT : f[a].h_RT;
        run.CP0_iG[a] = f[a].cp_R;
        work.V0[a] = cond ? V : RT / P;
    }
    work.RT_P = RT / P;
    if (liquidRun)
        for (int i = 1; i <= N; ++i) {
            const auto a = ix(i);
            if (run.I_Cp[a] >= 3) {
                run.G0_L[a] = run.G0_iG[a];
                run.H0_L[a] = run.H0_iG[a];
                run.CP0_L[a] = f[a].cp_R;
            } else {
                const double p0 = run.PO_LV[a];
                run.G0_L[a] = std::log(run.PHI0S[a] * p0 / P) + run.G0_iG[a] + (P - p0) * run.VO_L[a] / RT;
                run.H0_L[a] = run.H0_iG[a] - run.H0_LV[a] - T * work.dlnPHI_dT[a] +
                              (P - p0) * (run.VO_L[a] - T * work.data.DVO_L[a]) / RT;
            }
        }
    for (int i = 1; i <= N; ++i) {
        const auto a = ix(i);
        if (run.IVLE == 1 || run.IVLE == 3 || run.IVLE == 4) run.G0[a] = run.G0_iG[a];
        if (run.IVLE == 1 || run.IVLE == 4) run.G0_L[a] = run.H0_L[a] = run.CP0_L[a] = 0.0;
        if (run.IVLE == 2) run.G0[a] = run.G0_L[a];
    }
    thermo::RktInputs in;
    in.V0 = &work.V0;
    in.VO_L = &run.VO_L;
    in.PHI0 = &run.PHI0S;
    in.CP0_iG = &run.CP0_iG;
    in.CP0_L = &run.CP0_L;
    in.G0 = &run.G0;
    in.G0_iG = &run.G0_iG;
    in.G0_L = &run.G0_L;
    in.H0_iG = &run.H0_iG;
    in.H0_L = &run.H0_L;
    int st = 0;
    thermo::RKT_FU(run.I_Cp, ISEARCH, N, run.NRR, run.RNY, in, work.sums, st);
    run.DRG0 = work.sums.G0;
    return eosStatus;
}

int KOEFINP(const fs::path& dir, RunData& run, Areas& areas) {
    const int N = run.KOMP_ZAHL;
    KOEF& koef = run.koef;
    koef.clear();
    if (BINDAT_F(dir, kBankFile, N, run.bank, koef) != 0) return 3;

    thermo::heatCapacityThresholds(N, run.bank.CAS_NR, areas.tdref);

    thermo::HLV_FIT(N, koef);
    thermo::SOLID_KORR(N, run.I_Cp, run.bank.CAS_NR, koef);
    int status = 0;
    const int code = referenceState(N, run.I_Cp, run.I_REF_ZUST, koef);
    if (code >= 1 && code <= 3) return 40;
    if (code >= 4) status = 140;

    // Any critical temperature above 1e-11 K counts as given here (the solver's set-up: above 1e-10 K).
    run.I_HENRY.fill(0);
    thermo::markHenryAndSolvent(N, run.I_Cp, koef, run.T, kTiny, run.IPT_LV, run.I_HENRY, run.N_HENRY, run.I_SOLVENT);

    KSearch search = startOfSearch(run);
    Work work;
    for (;;) {
        if (++search.passes > 200) {
            if (search.mode != 0) status = 90;
            break;
        }
        if (run.IGAS == thermo::kIgasIdeal) {
            for (int i = 1; i <= N; ++i) {
                run.VO_V_LIM[ix(i)] = 0.0;
                for (int j = 1; j <= N; ++j) areas.eos.BA(i, j) = 0.0;
            }
        }
        prepareAtT(run, run.T, work, areas);
        const int st = THERM_TP(search.ISEARCH, run, run.T, run.P, work, areas);
        if (st > 0) return st == 3 ? 4 : 1;
        if (run.IFILE > 0 && writeFunctionTables(dir, run, work) > 0 && (status == 0 || status > 100)) status = 99;
        if (search.mode == 0 || !search.advance(run, status)) break;
    }
    return status;
}

} // namespace purefn
