#pragma once

// A solved run state for the writers of the result file, every printed item set to its own value.

#include "eqsolv/main/result_file.hpp"
#include "eqsolv/main/zustand.hpp"

#include <eqsolv/core/solver.hpp>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace vestral::eqsolv {

using thermo::KOEF;

inline const ClockTime kClock{2026, 3, 7, 9, 5, 1};

// A solved ammonia-like gas run at 380 K and 200 kPa, every item the body prints set to its
// own value. Bank data: N2 and H2 supercritical, NH3 below its critical point with a constant
// Antoine vapour pressure of 1000 kPa and a decomposition temperature.
inline std::unique_ptr<RunContext> gasRun() {
    auto ctx = std::make_unique<RunContext>();
    GLGEWBER_STATE& s = ctx->s;
    RunInput& p = s.inp;
    p.KOMP_ZAHL = 3;
    p.NRR = 1;
    p.IVLE = 1;
    p.ISO_TPVS = -1;
    p.I_DEF_ANF = 1;
    p.I_REF_ZUST = 1;
    p.I_BER_METH = 1;
    p.T = 380.0;
    p.P = 200.0;
    p.T_UMG = 298.15;
    p.P_UMG = 101.325;
    const double nu[3] = {-1.0, -3.0, 2.0};
    const char* names[3] = {"Stickstoff", "Wasserstoff", "Ammoniak"};
    const char* cas[3] = {"7727-37-9", "1333-74-0", "7664-41-7"};
    const double hf[3] = {1e-37, 1e-37, -45940.0}, gf[3] = {1e-37, 1e-37, -16367.0}, sf[3] = {191.5, 130.6, 192.8};
    const double tm[3] = {63.15, 13.95, 195.4}, tc[3] = {126.2, 33.19, 405.4}, pc[3] = {3390.0, 1313.0, 11333.0};
    for (int i = 1; i <= 3; ++i) {
        const auto k = static_cast<std::size_t>(i - 1);
        p.I_Cp(i) = 1;
        p.RNY(i, 1) = nu[k];
        p.RN0(i) = i == 3 ? 0.0 : static_cast<double>(2 * i - 1);
        p.G0_iG(i) = -20.0 - i;
        p.H0_iG(i) = 3.0 - 2.5 * i;
        p.CP0_iG(i) = 3.5 + 0.25 * i;
        p.VO_L(i) = 0.03 + 0.01 * i;
        s.bank.text.KOMP_NAME_D[k] = names[k];
        s.bank.text.CAS_NR[k] = cas[k];
        s.bank.text.VDB_NR[k] = 10 + i;
        KOEF& K = s.bank.KOEF;
        K(KOEF::HF_IG, i) = hf[k];
        K(KOEF::GF_IG, i) = gf[k];
        K(KOEF::S_IG, i) = sf[k];
        K(KOEF::TM, i) = tm[k];
        K(KOEF::TC, i) = tc[k];
        K(KOEF::PC, i) = pc[k];
        K(KOEF::AGGR, i) = 1.0;
        K(kDecompositionSlot, i) = 1e-37;
        s.pure.PHI0S(i) = 1.0 - 0.01 * i;
        s.pure.DLN_PH0S_DT(i) = 1e-4 * i;
        s.pure.DLN_PH0S_DP(i) = -2e-5 * i;
        s.pure.V0_V(i) = 15.5 + i;
        s.pure.G0_RG(i) = -7.0 + i;
        s.pure.H0_RG(i) = 1.5 * i;
        Solution& r = s.sol;
        r.RN.set(i, i == 3 ? 0.4 : (i == 1 ? 0.8 : 2.4));
        r.PHIS_V(i) = 0.98 + 0.015 * i;
        r.DLN_PHS_DT(i) = 3e-4 * i;
        r.DLN_PHS_DP(i) = -5e-5 * i;
        r.EPS(i) = 1.0 + 0.002 * i;
        r.V_V_I(i) = 15.0 + i;
        s.tot.RN0_BEG(i) = p.RN0(i);
        s.tot.RN0_V(i) = p.RN0(i);
    }
    formStartAmounts(s); // as the run forms them once the run file is read
    s.bank.KOEF(KOEF::ANT1, 3) = 3.0; // log10(p0 / kPa), no temperature term
    s.bank.KOEF(kDecompositionSlot, 3) = 1200.5;
    s.main.VERSION_DATUM = "12.01.2011";
    s.main.W_EL = 0.75;
    Solution& r = s.sol;
    r.XI(1) = 0.2;
    r.XI_FROM_RN0(1) = 0.2; // as the run forms it once solved
    r.DRG_TP(1) = 1.5e-9;
    r.DRH(1) = -14.2;
    r.DRV(1) = -31.6;
    r.IT_GGW = 7;
    r.DET_G_HET = 0.125;
    r.G_HOM_V = -25.0, r.H_HOM_V = -4.0, r.V_HOM_V = 56.0;
    r.G_HOM_L = 0.0, r.H_HOM_L = 0.0, r.V_HOM_L = 0.0;
    s.vle.SU_D_LVX = 0.0625;
    Totals& t = s.tot;
    t.T_REP.fill(380.0);
    t.P_REP.fill(200.0);
    t.T_BEG = 380.0, t.P_BEG = 200.0;
    t.G_BEG0 = -22.5, t.H_BEG0 = -3.5, t.V_BEG0 = 63.0, t.S_BEG0 = 19.0, t.A_BEG0 = -24.0, t.U_BEG0 = -5.0;
    t.G_END0 = -24.5, t.H_END0 = -4.5, t.V_END0 = 57.0, t.S_END0 = 20.0, t.A_END0 = -26.0, t.U_END0 = -6.0;
    t.PLV_BEG = 0.0, t.PVL_BEG = 0.0;
    MainItems& m = ctx->m;
    m.IBM_START = 1;
    m.G_HOM_V_BEG = -21.0, m.H_HOM_V_BEG = -2.0, m.V_HOM_V_BEG = 63.0;
    m.G_L_BEG = 0.0, m.H_L_BEG = 0.0, m.V_L_BEG = 0.0;
    m.SHU_FIX = 0.0, m.V_FIX = 0.0;
    m.DRG1_SAVE = 0.0, m.SUDLVX_SAVE = 0.0;
    s.pass.DRG0(1) = 3.25; // the last pass's reaction terms
    return ctx;
}

// Record by record, up to the first difference.
inline void expectLines(const std::vector<std::string>& got, const std::vector<std::string>& want) {
    for (std::size_t k = 0; k < std::max(got.size(), want.size()); ++k) {
        const std::string g = k < got.size() ? got[k] : "<none>";
        const std::string w = k < want.size() ? want[k] : "<none>";
        EXPECT_EQ(g, w) << "record " << k;
        if (g != w) return;
    }
}

} // namespace vestral::eqsolv
