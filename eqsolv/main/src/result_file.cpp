/*
 * Builds the records of the result file FROM_DL2.DAT from a run's state and writes that file.
 * OUTFILE prepares the results, then buildResultRecords calls complete (phase and global functions
 * written back into the run state), then differences (end minus begin). Next come the value
 * section, the optional protocol block, and the German report: additional information, report body
 * and analysis. The value records and the report records share one line vector, but each has its
 * own Records, so their field faults are counted apart. A fault in the values turns the status
 * into a write failure and the records are built again. The finished text is written in one piece,
 * and the exergy table is appended only when that write succeeds.
 */
#include "eqsolv/main/result_file.hpp"

#include "eqsolv/main/glgewber.hpp"

#include "extent_differences.hpp"
#include "report_lines.hpp"
#include "run_parts.hpp"
#include "tolerances.hpp"

#include <common/atomic_file.hpp>
#include <common/constants.hpp>
#include <common/cp1252.hpp>
#include <common/model_codes.hpp>
#include <common/file_lookup.hpp>
#include <common/fixed_format.hpp>
#include <common/run_codes.hpp>
#include <common/run_files.hpp>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <utility>

namespace vestral::eqsolv {

namespace start_end = runcodes::start_end;
namespace phases = runcodes::phases;
namespace reaction_data = runcodes::reaction_data;

namespace {

using detail::div;
using detail::Completed;
using detail::kDotLine;
using detail::belowTheField;
using detail::kSmallestExponent;
using detail::shareOfAmount;
using detail::mark2;
using detail::mark5;
using detail::Records;
using detail::writtenAmount;
using detail::writtenExtent;

// Writes the phase, global and start-state functions into the run state and fills the phase sums
// of `c`. It must run before differences and before any block that prints or clears these fields.
// For each quantity it sets a default first and then overrides it by phase mode and status, so the
// order of the assignments matters.
void complete(RunContext& ctx, const ResultPrep& prep, Completed& c) {
    const auto [s, m, p, r, v, t, pure, st] = RunParts(ctx);
    const int N = std::clamp(p.KOMP_ZAHL, 0, kMaxComp);
    const int status = st.T2_IRCODE;
    // One-phase result flags: a vapour run, or status 103, counts as vapour only. The starred
    // forms below take 103 or 104 only for a vapour-liquid run. For example, status 103 with a
    // liquid run gives vapOnly true but vapOnlyStar false.
    const bool vapOnly = p.IVLE == phases::kVapour || status == 103;
    const bool liqOnly = p.IVLE == phases::kLiquid || status == 104;
    const bool vapOnlyStar = p.IVLE == phases::kVapour || (status == 103 && p.IVLE == phases::kVapourLiquid);
    const bool liqOnlyStar = p.IVLE == phases::kLiquid || (status == 104 && p.IVLE == phases::kVapourLiquid);
    // A warning or note beside a solution (a pair parameter 0, a table not written, a used-up
    // phase, ...) leaves the result as solved; 101, 103 and 104 stand for another result.
    const bool solved = status == 0 || (status > 100 && status != 101 && status != 103 && status != 104);
    // vapRest and liqRest cannot both hold, because 103 and 104 exclude each other and so do the
    // gas and liquid modes. For a vapour-liquid split both are false, and detGlob stays 0.
    const bool vapRest = status == 103 || (solved && p.IVLE == phases::kVapour);
    const bool liqRest = status == 104 || (solved && p.IVLE == phases::kLiquid);
    // The start state's global values come from the homogeneous vapour values for a gas run or
    // status 212, and from the liquid ones for a liquid run or status 213.
    const bool begV = p.IVLE == phases::kVapour || status == 212;
    const bool begL = p.IVLE == phases::kLiquid || status == 213;

    // A gas run at equilibrium is all vapour.
    if (solved && p.IVLE == phases::kVapour) v.ETAV = 1.0;
    // Phase amounts of one-phase results, and their sums. Without a bank the phase amounts are
    // 1E-10, except those of a vapour-liquid split, which are the run's result; with a bank a
    // vapour-liquid run that stayed all vapour (103) holds no liquid, all liquid (104) no vapour.
    const bool split = solved && (p.IVLE == phases::kVapourLiquid || p.IVLE == phases::kVapourLiquidOneEquation);
    // Components run from 1 to N; N is clamped to [0, kMaxComp], so a negative component count
    // leaves the loop empty.
    for (int i = 1; i <= N; ++i) {
        if (p.IDAT == reaction_data::kNoBank) {
            if (!split) v.RN_V(i) = v.RN_L(i) = kFloor;
            r.RN_HOM_V(i) = r.RN_HOM_L(i) = 0.0;
        } else if (status == 103) {
            v.RN_L(i) = 0.0;
        } else if (status == 104) {
            v.RN_V(i) = 0.0;
        }
        // The one-phase copy comes after the bank-dependent settings and overrides them. A
        // vapour-liquid run with status 103 first gets RN_L = 0, then RN_V and RN_HOM_V set to the
        // evaluated amounts. The sums that follow therefore see these final values.
        if (vapOnlyStar) v.RN_V(i) = r.RN_HOM_V(i) = r.RN.evaluated(i);
        if (liqOnlyStar) v.RN_L(i) = r.RN_HOM_L(i) = r.RN.evaluated(i);
        c.sumRN += r.RN.evaluated(i);
        c.sumRNV += v.RN_V(i);
        c.sumRNL += v.RN_L(i);
        c.sumRNHV += r.RN_HOM_V(i);
        c.sumRNHL += r.RN_HOM_L(i);
    }
    // Gibbs energies of the phases without the pure condensed phases, and the global one.
    if (vapRest) {
        // The phase alone is the homogeneous value minus that of the pure condensed phases
        // (G_OSOL).
        v.G_V = r.G_HOM_V - v.G_OSOL;
        v.DET_G_V = r.DET_G_HOM_V;
    }
    if (liqRest) {
        v.G_L = r.G_HOM_L - v.G_OSOL;
        v.DET_G_L = r.DET_G_HOM_L;
    }
    if (vapOnly) v.G_GLOB = r.G_HOM_V;
    if (liqOnly) v.G_GLOB = r.G_HOM_L;
    // Reset so that a split run, where neither rest flag holds, reports a global determinant of 0,
    // not a value left from an earlier call.
    c.detGlob = 0.0;
    if (vapRest) c.detGlob = r.DET_G_HOM_V;
    if (liqRest) c.detGlob = r.DET_G_HOM_L;
    // Global Gibbs energy of the start state; enthalpies of the phases.
    if (begV) t.G_GLOB_BEG = m.G_HOM_V_BEG;
    if (begL) t.G_GLOB_BEG = m.G_HOM_L_BEG;
    if (vapRest) v.H_V = r.H_HOM_V - v.H_OSOL;
    if (liqRest) v.H_L = r.H_HOM_L - v.H_OSOL;
    if (vapOnly) v.H_GLOB = r.H_HOM_V;
    if (liqOnly) v.H_GLOB = r.H_HOM_L;
    if (begV) t.H_GLOB_BEG = m.H_HOM_V_BEG;
    if (begL) t.H_GLOB_BEG = m.H_HOM_L_BEG;
    // Entropies of the phases, global and of the start state.
    c.sHomV = r.H_HOM_V - r.G_HOM_V;
    c.sHomL = r.H_HOM_L - r.G_HOM_L;
    // These defaults from the phase values are replaced just below for one-phase results, where
    // the pure condensed entropy is taken off the homogeneous value.
    c.sV = v.H_V - v.G_V;
    c.sL = v.H_L - v.G_L;
    t.S_GLOB = v.H_GLOB - v.G_GLOB;
    t.S_GLOB_BEG = t.H_GLOB_BEG - t.G_GLOB_BEG;
    if (vapRest) c.sV = c.sHomV - v.S_OSOL;
    if (liqRest) c.sL = c.sHomL - v.S_OSOL;
    if (vapOnly) t.S_GLOB = c.sHomV;
    if (liqOnly) t.S_GLOB = c.sHomL;
    // S_REP copies the global entropy only after every override above has been applied.
    t.S_REP = t.S_GLOB;
    if (begV) t.S_GLOB_BEG = m.H_HOM_V_BEG - m.G_HOM_V_BEG;
    if (begL) t.S_GLOB_BEG = m.H_HOM_L_BEG - m.G_HOM_L_BEG;
    // Volumes of the phases, global and of the start state.
    if (vapRest) v.V_V = r.V_HOM_V - v.V_OSOL;
    if (liqRest) v.V_L = r.V_HOM_L - v.V_OSOL;
    if (vapOnly) v.V_GLOB = r.V_HOM_V;
    if (liqOnly) v.V_GLOB = r.V_HOM_L;
    t.V_REP = v.V_GLOB;
    if (begV) t.V_GLOB_BEG = m.V_HOM_V_BEG;
    if (begL) t.V_GLOB_BEG = m.V_HOM_L_BEG;
    // Volumes of the ideal mixture, and the Helmholtz energies and internal energies.
    c.V0b = prep.V_BEG_TOT;
    c.V0e = prep.V_END_TOT;
    if (p.IDAT == reaction_data::kNoBank) {
        c.V0e = v.V_GLOB;
        c.V0b = t.V_GLOB_BEG;
    }
    // RT_REP holds one RT per state, indices 0 to 3 for states 1 to 4. The start mixture takes RT2
    // and P_REP[1], the end mixture RT3 and P_REP[2].
    const double RT2 = prep.RT_REP[1], RT3 = prep.RT_REP[2];
    // The volume term (V − V0)·p/RT, in the same RT units as G and H, is taken off G to give A and
    // off H to give U.
    t.A_GLOB = v.G_GLOB - div((v.V_GLOB - c.V0e) * t.P_REP[2], RT3);
    t.U_GLOB = v.H_GLOB - div((v.V_GLOB - c.V0e) * t.P_REP[2], RT3);
    t.A_GLOB_BEG = t.G_GLOB_BEG - div((t.V_GLOB_BEG - c.V0b) * t.P_REP[1], RT2);
    t.U_GLOB_BEG = t.H_GLOB_BEG - div((t.V_GLOB_BEG - c.V0b) * t.P_REP[1], RT2);
}

// Differences end minus begin of the compared states, and the values the analysis keeps with
// them, formed before any later block changes a field.
void differences(const RunContext& ctx, const ResultPrep& prep, Completed& c) {
    // Scales the reduced functions of the four states to kJ, kJ/K and m3 (RT per state for
    // energies, Rg for entropy, volume as stored). It then picks the begin and end states that
    // I_DEF_ANF compares.
    const auto [s, m, p, r, v, t, pure, st] = RunParts(ctx);
    const double Rg = kGasConstant;
    const double RT1 = prep.RT_REP[0], RT2 = prep.RT_REP[1], RT3 = prep.RT_REP[2], RT4 = prep.RT_REP[3];
    std::array<double, 6> pure0{RT1 * t.G_BEG0, RT1 * t.H_BEG0, Rg * t.S_BEG0, t.V_BEG0, RT1 * t.A_BEG0, RT1 * t.U_BEG0};
    std::array<double, 6> pureE{RT4 * t.G_END0, RT4 * t.H_END0, Rg * t.S_END0, t.V_END0, RT4 * t.A_END0, RT4 * t.U_END0};
    std::array<double, 6> mixB{RT2 * t.G_GLOB_BEG, RT2 * t.H_GLOB_BEG, Rg * t.S_GLOB_BEG,
                               t.V_GLOB_BEG,       RT2 * t.A_GLOB_BEG, RT2 * t.U_GLOB_BEG};
    std::array<double, 6> mixE{RT3 * v.G_GLOB, RT3 * v.H_GLOB, Rg * t.S_GLOB, v.V_GLOB, RT3 * t.A_GLOB, RT3 * t.U_GLOB};
    std::array<double, 6> beg{}, end{};
    // An unknown start-end code leaves beg and end at zero, so every difference is 0.
    switch (p.I_DEF_ANF) {
    case start_end::kPureToPure: beg = pure0, end = pureE; break;
    case start_end::kMixtureToMixture: beg = mixB, end = mixE; break;
    case start_end::kPureToMixture: beg = pure0, end = mixE; break;
    case start_end::kMixtureToPure: beg = mixB, end = pureE; break;
    default: break;
    }
    // The double differences go into c.wide first; differencesFromExtents gets beg, end and
    // c.wide. The doubles below are read back from c.wide after that call.
    for (std::size_t k = 0; k < c.wide.size(); ++k) c.wide[k] = end[k] - beg[k];
    detail::differencesFromExtents(ctx, beg, end, c.wide);
    c.dG = c.wide[0].toDouble();
    c.dH = c.wide[1].toDouble();
    c.dS = c.wide[2].toDouble();
    c.dV = c.wide[3].toDouble();
    c.dA = c.wide[4].toDouble();
    c.dU = c.wide[5].toDouble();
    // T_MEAN·dS gives the two work terms: Wt = dH − T_MEAN·dS and W = dU − T_MEAN·dS. The exergy
    // changes use the ambient T_UMG, and for dExU also P_UMG·dV, as read before additionalBlock
    // can set P_UMG to 0.
    c.TmdS = prep.T_MEAN * c.dS;
    c.Wt = c.dH - c.TmdS;
    c.W = c.dU - c.TmdS;
    c.dExH = c.dH - p.T_UMG * c.dS;
    c.dExU = c.dU - p.T_UMG * c.dS + p.P_UMG * c.dV;
    // The exergy sums are copied here because additionalBlock clears them in `c` without
    // consistent system functions; the prep values stay as they were.
    c.exreBeg = prep.EXRE_BEG;
    c.extabBeg = prep.EXTAB_BEG;
    c.exreEnd = prep.EXRE_END;
    c.extabEnd = prep.EXTAB_END;
}

// Writes the value records in a fixed order. `L` selects `label = value`; otherwise the value
// stands alone, so the record count and order carry the meaning. Values that can exceed their
// field go through diagnostic, are held at the field's bound and are listed in `held`.
void valueSection(RunContext& ctx, const ResultPrep& prep, const Completed& c, bool L, Records& out) {
    const auto [s, m, p, r, v, t, pure, st] = RunParts(ctx);
    const int N = std::clamp(p.KOMP_ZAHL, 0, kMaxComp);
    const int R = std::clamp(p.NRR, 0, kMaxComp);
    const double Rg = kGasConstant;
    const double RT1 = prep.RT_REP[0], RT2 = prep.RT_REP[1], RT3 = prep.RT_REP[2];

    out.value(L, "T2_IRCODE    = ", out.I(s.main.T2_IRCODE, 4));
    out.value(L, "IDAT(OUT)    = ", out.I(p.IDAT, 2));
    out.value(L, "IVLE(OUT)    = ", out.I(p.IVLE, 2));
    out.value(L, "T / K        = ", out.E(p.T));
    out.value(L, "p / kPa      = ", out.E(p.P));
    // Extents below the field's smallest magnitude are written there with their sign
    // (writtenExtent).
    for (int j = 1; j <= R; ++j) out.value(L, "Xi(" + out.I(j, 2) + ")       = ", out.E(writtenExtent(r.XI_FROM_RN0(j))));
    out.value(L, "zeta         = ", out.E(r.ZETA));
    out.value(L, "etaV         = ", out.E(v.ETAV));
    out.value(L, "pLV          = ", out.E(v.PLV));
    out.value(L, "pVL          = ", out.E(v.PVL));
    const auto& cpCodes = p.I_Cp;  // clang before 16 cannot capture a structured binding
    const Solution& sol = r;
    // `split`: the phase amounts of a vapour-liquid run, shares of the amounts.
    auto perComp = [&](const std::string& head, const std::string& tail, const CompArray& a, bool tagAfterParen,
                       bool split) {
        for (int i = 1; i <= N; ++i) {
            const std::string tag = mark2(cpCodes(i));
            const std::string label = tagAfterParen ? head + out.I(i, 2) + ")" + tag + tail : head + out.I(i, 2) + ") " + tag + tail;
            // The solution's stand-in of an amount carried in its logarithm is that amount; a
            // phase's part of it is that share of the amount.
            if (a(i) == sol.RN.evaluated(i))
                out.value(L, label, out.E(writtenAmount(sol.RN, i)));
            else if (split)
                out.value(L, label, out.diagnostic(shareOfAmount(sol.RN, i, a(i)), false, label));
            else
                out.value(L, label, out.E(a(i)));
        }
    };
    // Only the plain vapour-liquid mode writes phase amounts as shares of the amount; the
    // one-equation mode does not.
    const bool split = p.IVLE == phases::kVapourLiquid;
    perComp("n(", "     = ", r.RN.evaluated(), false, false);
    perComp("n_V(", "   = ", v.RN_V, false, split);
    perComp("n_L(", "   = ", v.RN_L, false, split);
    perComp("n_hom_V(", "= ", r.RN_HOM_V, true, false);
    perComp("n_hom_L(", "= ", r.RN_HOM_L, true, false);

    // Determinants and reaction products: beyond their field's range at its bound.
    auto diagnostic = [&](const std::string& label, const WideReal& x, bool e3) {
        out.value(L, label, out.diagnostic(x, e3, label));
    };

    // Phase slots.
    const bool flag = prep.F_KOND == 1;
    const bool slotsOff = flag && p.IVLE == phases::kVapourLiquidOneEquation;
    const bool slotVpure = flag && p.IVLE == phases::kLiquid;
    const bool slotLpure = flag && p.IVLE == phases::kVapour;
    auto slot = [&](char q, bool pure, const std::string& homLabel, double homValue, double pureValue) {
        if (slotsOff) return;
        if (pure)
            out.value(L, std::string(1, q) + "(oS,oL)     = ", out.E(pureValue));
        else
            out.value(L, homLabel, out.E(homValue));
    };
    slot('G', slotVpure, "G(hom_V)     = ", RT3 * r.G_HOM_V, RT3 * v.G_OSOL);
    // Determinants are scaled by RT3 as WideReal, so a product beyond the range of a double is
    // still held at the field's bound.
    diagnostic("DET_G(hom_V) = ", WideReal(RT3) * r.DET_G_HOM_V, false);
    slot('G', slotLpure, "G(hom_L)     = ", RT3 * r.G_HOM_L, RT3 * v.G_OSOL);
    diagnostic("DET_G(hom_L) = ", WideReal(RT3) * r.DET_G_HOM_L, false);
    out.value(L, "G(V)         = ", out.E(RT3 * v.G_V));
    diagnostic("DET_G(V)     = ", WideReal(RT3) * v.DET_G_V, false);
    out.value(L, "G(L)         = ", out.E(RT3 * v.G_L));
    diagnostic("DET_G(L)     = ", WideReal(RT3) * v.DET_G_L, false);
    out.value(L, "G(glob)      = ", out.E(RT3 * v.G_GLOB));
    diagnostic("DET_G(glob)  = ", WideReal(RT3) * c.detGlob, false);
    out.value(L, "G(glob)(beg) = ", out.E(RT2 * t.G_GLOB_BEG));
    slot('H', slotVpure, "H(hom_V)     = ", RT3 * r.H_HOM_V, RT3 * v.H_OSOL);
    slot('H', slotLpure, "H(hom_L)     = ", RT3 * r.H_HOM_L, RT3 * v.H_OSOL);
    out.value(L, "H(V)         = ", out.E(RT3 * v.H_V));
    out.value(L, "H(L)         = ", out.E(RT3 * v.H_L));
    out.value(L, "H(glob)      = ", out.E(RT3 * v.H_GLOB));
    out.value(L, "H(glob)(beg) = ", out.E(RT2 * t.H_GLOB_BEG));
    slot('S', slotVpure, "S(hom_V)     = ", Rg * c.sHomV, Rg * v.S_OSOL);
    slot('S', slotLpure, "S(hom_L)     = ", Rg * c.sHomL, Rg * v.S_OSOL);
    out.value(L, "S(V)         = ", out.E(Rg * c.sV));
    out.value(L, "S(L)         = ", out.E(Rg * c.sL));
    out.value(L, "S(glob)      = ", out.E(Rg * t.S_GLOB));
    out.value(L, "S(glob)(beg) = ", out.E(Rg * t.S_GLOB_BEG));
    slot('V', slotVpure, "V(hom_V)     = ", r.V_HOM_V, v.V_OSOL);
    slot('V', slotLpure, "V(hom_L)     = ", r.V_HOM_L, v.V_OSOL);
    out.value(L, "V(V)         = ", out.E(v.V_V));
    out.value(L, "V(L)         = ", out.E(v.V_L));
    out.value(L, "V(glob)      = ", out.E(v.V_GLOB));
    out.value(L, "V(glob)(beg) = ", out.E(t.V_GLOB_BEG));
    out.value(L, "A(glob)(beg) = ", out.E(RT2 * t.A_GLOB_BEG));
    out.value(L, "U(glob)(beg) = ", out.E(RT2 * t.U_GLOB_BEG));
    out.value(L, "G(beg)(0)    = ", out.E(RT1 * t.G_BEG0));
    out.value(L, "H(beg)(0)    = ", out.E(RT1 * t.H_BEG0));
    out.value(L, "S(beg)(0)    = ", out.E(Rg * t.S_BEG0));
    out.value(L, "V(beg)(0)    = ", out.E(t.V_BEG0));
    out.value(L, "A(beg)(0)    = ", out.E(RT1 * t.A_BEG0));
    out.value(L, "U(beg)(0)    = ", out.E(RT1 * t.U_BEG0));
    for (int j = 1; j <= R; ++j) out.value(L, "del(R" + out.I(j, 2) + ")g    = ", out.E(RT3 * r.DRG(j)));
    // The vapour-fraction function sits behind the reactions; 21 reactions leave it no place.
    out.value(L, "X_FU(LV)     = ", out.E(R + 1 <= kMaxComp ? r.DRG(R + 1) : 0.0));

    // For vapour, liquid and vapour-liquid runs each reaction gives eight records, with zeros
    // where the mode has no such product. The one-equation mode gives Prod_x plus, in the plain
    // form only, Prod_xph as a record of its own.
    for (int j = 1; j <= R; ++j) {
        const std::string jj = out.I(j, 2);
        diagnostic("Prod_x(R" + jj + ")  = ", prep.PROD_X(j), true);
        const bool withVapour = p.IVLE == phases::kVapour || p.IVLE == phases::kVapourLiquid;
        if (withVapour) diagnostic("Prod_ph(R" + jj + ") = ", prep.PROD_PH(j), true);
        if (p.IVLE == phases::kLiquid) diagnostic("Prod_f(R" + jj + ")  = ", prep.PROD_PH(j), true);
        if (withVapour) diagnostic("Prod_xph(R" + jj + ")= ", prep.PROD_XPH(j), true);
        if (p.IVLE == phases::kLiquid) diagnostic("Prod_xf(R" + jj + ") = ", prep.PROD_XPH(j), true);
        // add finds no "=" in a bare field, so a fault in this record is named without a label.
        // The explicit label still names it in `held`.
        if (p.IVLE == phases::kVapourLiquidOneEquation && !L) out.add(out.diagnostic(prep.PROD_XPH(j), true, "Prod_xph(R" + jj + ")"));
        if (withVapour) {
            diagnostic("Prod_p(R" + jj + ")  = ", prep.PROD_P(j), true);
            diagnostic("Prod_p*(R" + jj + ") = ", prep.PROD_PS(j), true);
        }
        if (p.IVLE == phases::kLiquid) {
            // A liquid run writes 0 in the vapour-pressure product slots, keeping the eight
            // records per reaction.
            out.value(L, "Prod_p(R" + jj + ")  = ", out.E3(0.0));
            out.value(L, "Prod_p*(R" + jj + ") = ", out.E3(0.0));
        }
        if (p.IVLE == phases::kVapour || p.IVLE == phases::kLiquid) {
            out.value(L, "Prod_xL(R" + jj + ") = ", out.E3(0.0));
            out.value(L, "Prod_f(R" + jj + ")  = ", out.E3(0.0));
            out.value(L, "K(a)(L)(R" + jj + ") = ", out.E3(0.0));
        }
        if (p.IVLE == phases::kVapourLiquid) {
            diagnostic("Prod_xL(R" + jj + ") = ", prep.PROD_XL(j), true);
            diagnostic("Prod_f(R" + jj + ")  = ", prep.PROD_F(j), true);
            diagnostic("K(a)(L)(R" + jj + ") = ", prep.K_A_L(j), true);
        }
    }
    // Fugacities and activities get a mark2 tag per component: "oS", "oL" or two blanks.
    for (int i = 1; i <= N; ++i) diagnostic("fug_V(" + out.I(i, 2) + ") " + mark2(p.I_Cp(i)) + " = ", prep.FUG_V(i), false);
    for (int i = 1; i <= N; ++i) diagnostic("akt_L(" + out.I(i, 2) + ") " + mark2(p.I_Cp(i)) + " = ", prep.AKT_L(i), false);
    out.value(L, "T(mean) / K  = ", out.E(prep.T_MEAN));

    // Differences below the field's smallest magnitude: at that bound with their sign.
    diagnostic("G(e) - G(b)  = ", c.wide[0], false);
    diagnostic("H(e) - H(b)  = ", c.wide[1], false);
    diagnostic("S(e) - S(b)  = ", c.wide[2], false);
    diagnostic("V(e) - V(b)  = ", c.wide[3], false);
    diagnostic("A(e) - A(b)  = ", c.wide[4], false);
    diagnostic("U(e) - U(b)  = ", c.wide[5], false);
}

// TO_DAL2_MODE 0 and 2 write the protocol values bare, 1 and 3 write them labelled, and any other
// mode writes nothing. The labelled form reads v[0] to v[10], so protocolValues must give at least
// eleven values.
void protocolBlock(const RunContext& ctx, const ResultPrep& prep, Records& out) {
    const GLGEWBER_STATE& s = ctx.s;
    const int mode = s.inp.TO_DAL2_MODE;
    const bool plain = mode == 0 || mode == 2;
    const bool labelled = mode == 1 || mode == 3;
    if (!plain && !labelled) return;
    const auto v = protocolValues(s.inp.ISO_TPVS, kReferenceTemperature, s.inp.T, s.main.W_EL, prep.DH0_ST,
                                  prep.DS0_ST, prep.DG0_ST);
    if (plain) {
        for (double x : v) out.add(out.E(x));
        return;
    }
    out.add("T/K          = " + out.E(v[0]) + "  (ab hier 11x nur f\xFCr: R 1 und Variante T, p = const)");
    out.add("eta(C)       = " + out.E(v[1]));
    out.add("del(R)g(0)   = " + out.E(v[2]));
    out.add("ex(q)therm   = " + out.E(v[3]));
    out.add("ex(V)therm   = " + out.E(v[4]));
    out.add("q(rev)       = " + out.E(v[5]));
    out.add("ex(q)rev     = " + out.E(v[6]));
    out.add("del(R)g(0)%  = " + out.E(v[7]) + "  [f(w,el) = " + out.E(s.main.W_EL) + "]");
    out.add("ex(q)%       = " + out.E(v[8]));
    out.add("ex(q)+w(el)% = " + out.E(v[9]));
    out.add("ex(V)%       = " + out.E(v[10]));
}

// Writes the German additional-information block and changes the run state on the way. It sets
// ETAV_BEG and ETAV for one-phase runs. Without consistent system functions, it zeros the
// start-mixture values before state 2 and the end-mixture values before state 3, which later
// blocks then see. The differences were formed earlier and keep their values.
void additionalBlock(RunContext& ctx, const ResultPrep& prep, Completed& c, Records& out) {
    const auto [s, m, p, r, v, t, pure, st] = RunParts(ctx);
    const int N = std::clamp(p.KOMP_ZAHL, 0, kMaxComp);
    const int R = std::clamp(p.NRR, 0, kMaxComp);

    out.add(" .");
    out.add(" *********************************************");
    out.add("   ***********  Zusatzinformationen  ***********");
    out.add(" *********************************************");
    out.add(" .");
    out.add("IDAT       = " + out.I(p.IDAT, 2));
    if (p.IDAT == reaction_data::kGivenByUser) {
        out.add("Het. Reakt. -> ohne Kondensationsanteile in Z ");
        out.add("----------------------------------------------");
    }
    if (p.IDAT == reaction_data::kNoBank) {
        out.add("   Ohne DatenBank: Reinstoffwerte gleich Null");
        out.add("      Vorsicht: Thermodynamische Funktionen");
        out.add("                des Systems nicht verwendbar!");
        out.add("------------------------------------------------");
    }
    out.add("FCT_TYPE   = " + prep.FCT_TYPE);
    out.add("ISO_TPVS   = " + out.I(p.ISO_TPVS, 2) + "   I_DEF_BEG   = " + out.I(p.I_DEF_ANF, 2));
    out.add("IGAS       = " + out.I(p.IGAS, 2) + "   IGL         = " + out.I(p.IGL, 2));
    out.add("MiRegel(a) = " + out.I(p.Mi_Regel[0], 2) + "   MiRegel(b)  = " + out.I(p.Mi_Regel[1], 2));
    out.add("MiRegel(c) = " + out.I(p.Mi_Regel[2], 2) + "   MiRegel(d)  = " + out.I(p.Mi_Regel[3], 2));
    out.add(kDotLine);
    out.add("---> Zusammenfassung der thermod. Funktionen");
    // Xi(min), Xi(max) and the stoichiometric-product line are written only for a single reaction.
    if (R == 1) {
        out.add("Xi(min)      = " + out.E(t.XI_MIN));
        out.add("Xi(max)      = " + out.E(t.XI_MAX));
    }
    for (int j = 1; j <= R; ++j) out.add("Xi(" + out.I(j, 2) + ")       = " + out.E(writtenExtent(r.XI_FROM_RN0(j))));
    // For one-phase runs the vapour fraction is forced to 1 (gas) or 0 (liquid) in the state
    // itself before it is written, and it stays so.
    if (p.IVLE == phases::kVapour) t.ETAV_BEG = 1.0;
    if (p.IVLE == phases::kLiquid) t.ETAV_BEG = 0.0;
    out.add("etaV(beg)    = " + out.E(t.ETAV_BEG));
    if (p.IVLE == phases::kVapour) v.ETAV = 1.0;
    if (p.IVLE == phases::kLiquid) v.ETAV = 0.0;
    out.add("etaV         = " + out.E(v.ETAV));
    if (R == 1) out.add("Xi (st.Prod) = " + out.E(t.XI_STPROD) + "  (st.Prod. = " + out.E(t.STPROD) + ")");
    out.add(kDotLine);
    out.add("Total(R-fct) = " + out.E(prep.RT_REP[2] * prep.DRG_NORM));
    out.add(" [sqrt(sum(dRg^2))]");
    if (p.IVLE == phases::kVapour || p.IVLE == phases::kLiquid) {
        // beyond the range of a double the nearest double keeps the sign and the side of 1E-11
        const double det = WideReal(p.IVLE == phases::kVapour ? v.DET_G_V : v.DET_G_L).toDouble();
        // '+' for det ≥ kZero, 'o' for −kZero < det < kZero, '-' below that. For example, det =
        // −1E-12 gives 'o' and det = −0.5 gives '-'.
        const char sign = det >= kZero ? '+' : (std::fabs(det) < kZero ? 'o' : '-');
        out.add("Stab_Det (Hauptdiag.-Elem)" + std::string(5, ' ') + sign + " (" + prep.STAB_SIGN + ")");
        out.add(kDotLine);
    }
    for (int i = 1; i <= N; ++i) {
        if (p.I_Cp(i) == runcodes::heat_capacity::kPureSolid) out.add("--> Komp.-No. reines Solid    (oS)  " + out.I(i, 3));
        if (p.I_Cp(i) == runcodes::heat_capacity::kPureLiquid) out.add("--> Komp.-No. reines Liquid   (oL)  " + out.I(i, 3));
        // When N_KOND_PH equals N, each component whose code gives it no own pure phase is listed
        // as a pure gas.
        if (prep.N_KOND_PH == N && !runcodes::ownPurePhase(p.I_Cp(i))) out.add("--> Komp.-No. reines Gas      (oV)  " + out.I(i, 3));
    }
    if (p.IVLE == phases::kVapourLiquid && s.pure.N_HENRY == 1) {
        out.add(".");
        out.add("--> HENRY-Gesetz for Komponente(n)");
        for (int i = 1; i <= N; ++i)
            if (s.pure.I_HENRY(i) == 1)
                out.add("    " + out.I(i, 2) + "  " + formatA(s.bank.text.KOMP_NAME_D(i), 20));
        out.add("===>  Achtung <===");
        out.add("!!!  Z0_L(i)  ->  Z(inf)_L(i)  !!!");
        // The solvent index is used only within 1..N. The subscript operator here takes k − 1,
        // where the loop above uses the call form with i.
        const int k = s.pure.I_SOLVENT;
        if (k > 0 && k <= N) {
            out.add("    Solvent");
            out.add("    " + out.I(k, 2) + "  " + formatA(s.bank.text.KOMP_NAME_D[static_cast<std::size_t>(k - 1)], 20));
        }
    }
    if (prep.F_KOND == 1) {
        out.add(".");
        out.add(" -> [Achtung bei VV(i) oder VL(i)!]");
    }
    if (m.liquidMaySplit) {
        out.add(".");
        // The note is held as UTF-8 and converted to the file's single-byte code page.
        out.add(utf8ToCp1252(kLiquidMaySplit));
    }
    out.add(kDotLine);
    out.add("   Anfangsstoffmengen der Substanz");
    for (int i = 1; i <= N; ++i) out.add("n0(" + out.I(i, 2) + ")       = " + out.E(t.RN0_BEG(i)) + mark5(p.I_Cp(i)));
    out.add("   Stoffmengen nach der Reaktion");
    for (int i = 1; i <= N; ++i) out.add("n(" + out.I(i, 2) + ")        = " + out.E(writtenAmount(r.RN, i)) + mark5(p.I_Cp(i)));
    const std::string rule = "===================================================";
    out.add(kDotLine);
    out.add(rule);
    out.add("  EXTENSIVE THERMOD. FUNKTIONEN DES REAG. SYSTEMS");
    out.add(rule);
    out.add(kDotLine);
    if (p.IDAT == reaction_data::kGivenByUser) {
        out.add("  --->  Systemfunktionen sind   n i c h t   ");
        out.add("        konsistent zu den Reaktionsfunktionen  <---");
        out.add(kDotLine);
    }

    // Real-gas models outside liquid runs also write the pure states as ideal gases: before the
    // real pure start state, and after the real pure end state.
    const bool defPureBeg = runcodes::pureStart(p.I_DEF_ANF);
    const bool defPureEnd = runcodes::pureEnd(p.I_DEF_ANF);
    const bool idealToo = models::realGas(p.IGAS) && p.IVLE != phases::kLiquid;
    if (defPureBeg && idealToo)
        detail::stateBlock(ctx, prep, c, out, 1, true, true);
    if (defPureBeg)
        detail::stateBlock(ctx, prep, c, out, 1, false, true);
    // Without consistent system functions the mixture states show no energies.
    if (p.IDAT == reaction_data::kGivenByUser || p.IDAT == reaction_data::kNoBank) {
        t.S_GLOB_BEG = t.H_GLOB_BEG = t.U_GLOB_BEG = t.G_GLOB_BEG = t.A_GLOB_BEG = 0.0;
        // P_UMG is zeroed in the run input itself, so the blocks after this one also see an
        // ambient pressure of 0.
        p.P_UMG = 0.0;
        c.exreBeg = c.extabBeg = 0.0;
    }
    detail::stateBlock(ctx, prep, c, out, 2, false, true);
    if (p.IDAT == reaction_data::kGivenByUser || p.IDAT == reaction_data::kNoBank) {
        t.S_GLOB = v.H_GLOB = t.U_GLOB = v.G_GLOB = t.A_GLOB = 0.0;
        p.P_UMG = 0.0;
        c.exreEnd = c.extabEnd = 0.0;
    }
    detail::stateBlock(ctx, prep, c, out, 3, false, true);

    // The phase values need a bank; with none, or with user-given reaction data, the block is
    // skipped.
    if (p.IDAT == reaction_data::kFromBank) {
        detail::phaseValues(ctx, prep, c, out);
        out.add(kDotLine);
    }

    if (defPureEnd)
        detail::stateBlock(ctx, prep, c, out, 4, false, true);
    if (defPureEnd && idealToo)
        detail::stateBlock(ctx, prep, c, out, 4, true, true);
    out.add(rule);
    out.add("   Thermod. Funktionen des reag. Systems (Ende)");
    out.add(rule);
    out.add(kDotLine);
}

} // namespace

namespace detail {

// c3 = p/RT3 turns a volume into RT units, so U = H − c3·V and A = G − c3·V in the same units as G
// and H. Three layouts depend on F_KOND and the phase mode; any other combination writes nothing.
void phaseValues(RunContext& ctx, const ResultPrep& prep, const Completed& c, Records& out) {
    const auto [s, m, p, r, v, t, pure, st] = RunParts(ctx);
    const double Rg = kGasConstant;
    const double RT3 = prep.RT_REP[2];
    const double c3 = div(t.P_REP[2], RT3);
    // Writes the label followed by the E13.7 fields, with two blanks between neighbouring fields.
    auto line = [&](const std::string& label, std::initializer_list<double> values) {
        std::string s2 = label;
        bool first = true;
        for (double x : values) {
            if (!first) s2 += "  ";
            s2 += out.E(x);
            first = false;
        }
        out.add(s2);
    };
    const double uV = v.H_V - c3 * v.V_V, uL = v.H_L - c3 * v.V_L;
    const double aV = v.G_V - c3 * v.V_V, aL = v.G_L - c3 * v.V_L;
    const bool flag = prep.F_KOND == 1;
    if (!flag && p.IVLE == phases::kVapourLiquid) {
        out.add("   Extensive Gr\xF6\xDF" "en der Phasen");
        line("V_V   V_L :  ", {v.V_V, v.V_L});
        line("S_V   S_L :  ", {Rg * c.sV, Rg * c.sL});
        line("H_V   H_L :  ", {RT3 * v.H_V, RT3 * v.H_L});
        line("U_V   U_L :  ", {RT3 * uV, RT3 * uL});
        line("G_V   G_L :  ", {RT3 * v.G_V, RT3 * v.G_L});
        line("A_V   A_L :  ", {RT3 * aV, RT3 * aL});
    } else if (flag && (p.IVLE == phases::kVapour || p.IVLE == phases::kLiquid)) {
        // The homogeneous phase holds the pure condensed phases too: the phase alone is the
        // homogeneous value minus theirs (whatever the status left in G_V or G_L).
        const bool gas = p.IVLE == phases::kVapour;
        const std::string ph = gas ? "V" : "L";
        const double V = gas ? r.V_HOM_V : r.V_HOM_L, S = gas ? c.sHomV : c.sHomL;
        const double H = gas ? r.H_HOM_V : r.H_HOM_L, G = gas ? r.G_HOM_V : r.G_HOM_L;
        const double U = H - c3 * V, A = G - c3 * V;
        out.add("   Extensive Gr\xF6\xDF" "en der Phasen");
        line("V_" + ph + "  V_oS,oL :  ", {V - v.V_OSOL, v.V_OSOL});
        line("S_" + ph + "  S_oS,oL :  ", {Rg * (S - v.S_OSOL), Rg * v.S_OSOL});
        line("H_" + ph + "  H_oS,oL :  ", {RT3 * (H - v.H_OSOL), RT3 * v.H_OSOL});
        line("U_" + ph + "  U_oS,oL :  ", {RT3 * (U - v.U_OSOL), RT3 * v.U_OSOL});
        line("G_" + ph + "  G_oS,oL :  ", {RT3 * (G - v.G_OSOL), RT3 * v.G_OSOL});
        line("A_" + ph + "  A_oS,oL :  ", {RT3 * (A - v.A_OSOL), RT3 * v.A_OSOL});
    } else if (flag && p.IVLE == phases::kVapourLiquid) {
        out.add("   Extensive Gr\xF6\xDF" "en der Phasen");
        line("V_V  V_L  V_oS,oL :  ", {v.V_V, v.V_L, v.V_OSOL});
        line("S_V  S_L  S_oS,oL :  ", {Rg * c.sV, Rg * c.sL, Rg * v.S_OSOL});
        line("H_V  H_L  H_oS,oL :  ", {RT3 * v.H_V, RT3 * v.H_L, RT3 * v.H_OSOL});
        line("U_V  U_L  U_oS,oL :  ", {RT3 * uV, RT3 * uL, RT3 * v.U_OSOL});
        line("G_V  G_L  G_oS,oL :  ", {RT3 * v.G_V, RT3 * v.G_L, RT3 * v.G_OSOL});
        line("A_V  A_L  A_oS,oL :  ", {RT3 * aV, RT3 * aL, RT3 * v.A_OSOL});
    }
}

} // namespace detail

// Builds every record of the result file in order. Two Records write into the same `lines`:
// `values` covers the value section and protocol, and `report` covers everything after. Each names
// its first record that cannot show a value, and their held records are joined, values first. The
// exergy lines and fault names go to the callers' outputs only where a pointer is given.
std::vector<std::string> buildResultRecords(RunContext& ctx, const ResultPrep& prep,
                                            std::vector<std::string>* exergraf, UnshownFields* unshown) {
    std::vector<std::string> lines;
    Records values(lines);
    Completed c;
    complete(ctx, prep, c);
    differences(ctx, prep, c);
    // Modes 0 and 2 give the plain value section; every other mode of 1 or more gives the labelled
    // one; a negative mode writes no value section.
    const int mode = ctx.s.inp.TO_DAL2_MODE;
    if (mode == 0 || mode == 2)
        valueSection(ctx, prep, c, false, values);
    else if (mode >= 1)
        valueSection(ctx, prep, c, true, values);
    // protocolBlock checks the mode again, so a protocol request under modes beyond 0 to 3 writes
    // nothing.
    if (ctx.m.I_PROTOKOLL != 0) protocolBlock(ctx, prep, values);
    Records report(lines);
    additionalBlock(ctx, prep, c, report);
    detail::reportBody(ctx, prep, c, report);
    detail::analysisSections(ctx, prep, c, report);
    if (exergraf) *exergraf = std::move(c.exergraf);
    // Forms texts such as "Satz 4 (T / K): kein Zahlenwert (NaN)", or an empty string when every
    // field showed its value.
    auto named = [](const Records& r) { return r.overflow.empty() ? std::string() : r.overflow + ": " + r.fault; };
    if (unshown) {
        *unshown = {named(values), named(report), values.held};
        unshown->held.insert(unshown->held.end(), report.held.begin(), report.held.end());
    }
    return lines;
}

// Appends CRLF lines to exergraf.gra in binary mode. Nothing is opened for an empty list, and
// writing stops at the first failed line.
void appendExergyTable(const std::filesystem::path& folder, const std::vector<std::string>& lines) {
    if (lines.empty()) return;
    std::ofstream f(resolveFileNoCase(folder, "exergraf.gra"), std::ios::binary | std::ios::app);
    for (const std::string& l : lines) {
        if (!f) break;
        f << l << "\r\n";
    }
    // A failed line leaves the table as far as it got; the result file is not concerned.
}

void OUTFILE(RunContext& ctx, const std::filesystem::path& folder, const ClockTime& now) {
    // A field of the values that the front end reads which cannot show its value turns a success,
    // a warning or a note into the failure to write the result file; the records are built again
    // with that status (the values they hold beside it are read by no one). Such a field of the
    // report is named and leaves the status as it is; so is a diagnostic of the values beyond its
    // field's range, written at the field's bound.
    std::vector<std::string> exergraf, lines;
    {
        ResultPrep prep;
        // Fresh preparation for this call; buildResultRecords then changes the run state through
        // complete and the report blocks.
        prepareResults(ctx, now, prep);
        UnshownFields unshown;
        lines = buildResultRecords(ctx, prep, &exergraf, &unshown);
        int& status = ctx.s.main.T2_IRCODE;
        // Only a success (0) or a status of 100 or more, a warning or note, is told about unshown
        // fields. Any other status already reports a failure and is left unchanged.
        const bool told = status == 0 || status >= 100;
        if (told && !unshown.report.empty()) ctx.causes.tell("FROM_DL2.DAT, " + unshown.report);
        if (told)
            for (const std::string& record : unshown.held)
                ctx.causes.tell("FROM_DL2.DAT, " + record + ": Wert jenseits des Feldbereichs, an dessen Grenze geschrieben");
        // The status appears in the first value record, and complete reads it too, so the records
        // are built again after it changes. This second build collects no field faults.
        if (told && !unshown.values.empty()) {
            status = kOutfileFailed;
            ctx.causes.tell("FROM_DL2.DAT, " + unshown.values);
            ResultPrep again;
            prepareResults(ctx, now, again);
            lines = buildResultRecords(ctx, again, &exergraf);
        }
    }

    // Amounts below the field's smallest magnitude, written at it.
    for (int i = 1; i <= std::clamp(ctx.s.inp.KOMP_ZAHL, 0, kMaxComp); ++i) {
        if (!belowTheField(ctx.s.sol.RN, i)) continue;
        const double lg = ctx.s.sol.RN.amount(i).log10Magnitude();
        ctx.causes.tell("n(" + formatI(i, 2) + ") = 1E" + std::to_string(static_cast<long long>(std::floor(lg))) +
                        " kmol liegt unter dem kleinsten Betrag des Feldes, als 0.1000000-999 geschrieben");
    }

    // Values for the diagram tables.
    GLGEWBER_STATE& s = ctx.s;
    MainItems& m = ctx.m;
    const int N = std::clamp(s.inp.KOMP_ZAHL, 0, kMaxComp);
    // The table takes the first extent as a double, whatever its WideReal range.
    m.XI1_TAB = s.sol.XI_FROM_RN0(1).toDouble();
    m.RN_PH_END_SUM = 0.0;
    // RN_PH_END_SUM is reset on every call, but RN_PH_BEG_SUM is set only for one-phase runs and
    // otherwise keeps its earlier value.
    if (s.inp.IVLE == phases::kVapour || s.inp.IVLE == phases::kLiquid) {
        double end = 0.0, beg = 0.0;
        for (int i = 1; i <= N; ++i) {
            end += s.inp.IVLE == phases::kVapour ? s.vle.RN_V(i) : s.vle.RN_L(i);
            beg += s.inp.IVLE == phases::kVapour ? s.tot.RN0_V(i) : s.tot.RN0_L(i);
        }
        m.RN_PH_END_SUM = end;
        m.RN_PH_BEG_SUM = beg;
    }

    // Records are joined with CRLF, including after the last one.
    std::string text;
    for (const std::string& l : lines) {
        text += l;
        text += "\r\n";
    }
    // Written under a temporary name and renamed: a failure leaves no result file.
    const FileWriteResult w = writeFileAtomic(resolveFileNoCase(folder, "FROM_DL2.DAT"), text);
    // Only the write's outcome decides IRC_OUTFILE; a status changed to kOutfileFailed above
    // leaves it at 0 when the file was written.
    m.IRC_OUTFILE = w.ok ? 0 : kOutfileFailed;
    m.OUTFILE_ERROR = w.error;
    // The exergy table line belongs to a result file that was written.
    if (w.ok) appendExergyTable(folder, exergraf);
}

} // namespace vestral::eqsolv
