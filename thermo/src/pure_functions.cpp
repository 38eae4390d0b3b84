#include "thermo/pure_functions.hpp"
#include "thermo/mixture_models.hpp"

#include <cmath>

#include "common/constants.hpp"
#include "common/thresholds.hpp"
#include "thermo/condensed.hpp"
#include "thermo/eos_pure.hpp"
#include "thermo/vapour_pressure.hpp"
#include "thermo/comp_index.hpp"

namespace vestral::thermo {

namespace {

constexpr double kR = vestral::kGasConstant;
constexpr double kPStd = vestral::kStandardPressure;
constexpr double kT0 = vestral::kReferenceTemperature;

double refT(double T0) { return std::fabs(T0) < kZero ? kT0 : T0; }

void setCp(CP_KOEF& cp, double k1, double k2, double k3, double k4, double k5, double k6, double tlo, double thi) {
    cp.k = {k1, k2, k3, k4, k5, k6, tlo, thi};
}

// Polynomial set of a condensed phase: first slot s (five coefficients), limits at lim.
void condensedSet(const KOEF& K, int i, int s, int lim, const TDREF& tdref, CP_KOEF& cp) {
    auto k = [&](int n) { return K(n, i); };
    const double c5 = std::fabs(k(s + 4));
    if (c5 < tdref.GRENZ_C5) {
        setCp(cp, k(s), k(s + 1), k(s + 2), k(s + 3), k(s + 4), 0.0, k(lim), k(lim + 1));
    } else if (c5 > tdref.GRENZ_C5) {
        if (std::fabs(k(s)) < 1e-20 && std::fabs(k(s + 1)) > 1e-20)
            setCp(cp, k(s + 1), k(s + 2), k(s + 3), 0.0, 0.0, k(s + 4), k(lim), k(lim + 1));
        else
            setCp(cp, k(s), k(s + 1), k(s + 2), k(s + 3), 0.0, k(s + 4), k(lim), k(lim + 1));
    }
    if (std::fabs(k(s + 2)) > tdref.GRENZ_C3)
        setCp(cp, k(s), k(s + 1), k(s + 2), k(s + 3), k(s + 4), 0.0, k(lim), k(lim + 1));
}

} // namespace

void pureReferenceData(int i, int I_Cp, const KOEF& K, double T0, const TDREF& tdref, double& H0_RT0,
                       double& G0_RT0, CP_KOEF& cp) {
    const double RT0 = kR * refT(T0);
    const bool condensed = I_Cp >= 3;
    H0_RT0 = K(condensed ? KOEF::HF_COND : KOEF::HF_IG, i) / RT0;
    G0_RT0 = K(condensed ? KOEF::GF_COND : KOEF::GF_IG, i) / RT0;
    cp.k.fill(0.0);
    auto k = [&](int n) { return K(n, i); };
    switch (I_Cp) {
    case 1: {
        const double c5 = std::fabs(k(12));
        if (c5 < 1.0) {
            setCp(cp, k(8), k(9), k(10), k(11), k(12), 0.0, k(98), k(99));
        } else if (c5 > 1.0) {
            if (std::fabs(k(8)) < 1e-20 && std::fabs(k(9)) > 1e-20)
                setCp(cp, k(9), k(10), k(11), 0.0, 0.0, k(12), k(98), k(99));
            else
                setCp(cp, k(8), k(9), k(10), k(11), 0.0, k(12), k(98), k(99));
        }
        break;
    }
    case 2:
        setCp(cp, k(61), k(62), k(63), k(64), k(65), 0.0, k(100), k(101));
        break;
    case 3:
        condensedSet(K, i, KOEF::CP_S, KOEF::CP_S_TLO, tdref, cp);
        break;
    case 4:
        condensedSet(K, i, KOEF::CP_L, KOEF::CP_L_TLO, tdref, cp);
        break;
    default:
        break;
    }
}

void THERMFU(int IVLE, const VapourModel& gas, const MiRegel& Mi_Regel, int KOMP_ZAHL, const CompIntArray& I_Cp,
             int I_ULICH, const CompIntArray& IPT_LV, int IHLV, KOEF& koef, double T0, double T, PureTData& d,
             int& status, ModelAreas& areas) {
    status = 0;
    const int N = clampN(KOMP_ZAHL);
    int st = 0;
    CritTables& c = d.crit;
    // Pure condensed phases without critical data are left out of the vapour model (also for
    // the THERM_TP calls that follow).
    areas.eos.leftOut = condensedWithoutCritData(N, I_Cp, koef);
    if (!gas.ideal()) {
        gas.criticalConstants(N, Mi_Regel, koef, c, st, areas.eos.leftOut);
        gas.parameters(Mi_Regel, N, c, T, st, areas.eos, areas.ww, areas.bpr0);
    }
    bool anySolid = false, anyLiquid = false;
    for (int i = 1; i <= N; ++i) {
        anySolid = anySolid || I_Cp(i) == 3;
        anyLiquid = anyLiquid || I_Cp(i) == 4;
    }
    CompArray d2{};
    if (anySolid) VOSOI_D(N, T, koef, d.VO_S, d.DVO_S, st);
    if (anyLiquid) VOLOI_D(N, T, koef, d.VO_L, d.DVO_L, d2, st);
    if (IVLE == 2 || IVLE == 3) {
        CompArray slopes{};
        DAMPFDR(IPT_LV, 1, N, T, koef, d.PO_LV, slopes, st, areas.routines);
        // Components without a vapour pressure are evaluated at the standard pressure, so that
        // they do not make the routine drop every component to the ideal gas; their vapour
        // volume is not used (their enthalpy of vaporisation has no pressure slope to act on).
        CompArray pf = d.PO_LV;
        for (int i = 1; i <= N; ++i)
            if (!(pf(i) > 0.0)) pf(i) = kPStd;
        PureFugacities f;
        gas.pure(N, T, pf, f, st, areas.eos, areas.routines);
        const CompArray& Vv = f.V;
        VOLOI_D(N, T, koef, d.VO_L, d.DVO_L, d2, st);
        CPLOI(N, T, koef, I_ULICH, areas.tdref, d.CP0_L, st);
        CompIntArray methods{};
        for (int i = 1; i <= N; ++i) methods(i) = IHLV;
        DLVHOI(methods, N, T, koef, d.PO_LV, Vv, d.VO_L, slopes, d.H0_LV, st);
        for (int i = 1; i <= N; ++i) {
            d.CP0_L(i) /= kR;
            d.H0_LV(i) /= kR * T;
        }
    }
    for (int i = 1; i <= N; ++i)
        pureReferenceData(i, I_Cp(i), koef, T0, areas.tdref, d.H0_RT0(i), d.G0_RT0(i),
                          d.CP_KOEF[ix(i)]);
    const double RT0 = kR * refT(T0);
    for (int i = 1; i <= N; ++i) {
        if (areas.liquid.own(i) == 0) continue;
        double h = 0.0, g = 0.0;
        pureReferenceData(i, 4, koef, T0, areas.tdref, h, g, d.CP_KOEF_L[ix(i)]);
        d.HL_RT0(i) = areas.liquid.H(i) / RT0;
        d.GL_RT0(i) = areas.liquid.G(i) / RT0;
    }
}

namespace {

bool condensed(int iCp) { return iCp >= 3; }

// g/(RT) and h/(RT) of a pure condensed phase at p from its functions at the standard pressure,
// V its molar volume and dV its dV/dT.
struct CondensedAtP {
    double g = 0.0, h = 0.0;
    CondensedAtP(const IdgResult& r, double T, double p, double V, double dV) {
        const double RT = kR * T, dp = p - kPStd;
        g = dp * V / RT + r.g_RT0;
        h = dp * (V - T * dV) / RT + r.h_RT;
    }
};

// A liquid of a liquid run from its own formation data fL, as a pure liquid phase at p, in place of
// the one its vapour gave; in a vapour-liquid run the vapour moves with it by the same amount.
void liquidFromFormation(int IVLE, double T, double p, const IdgResult& fL, PureTData& d, PureTpResult& out,
                         std::size_t k) {
    const CondensedAtP liquid(fL, T, p, d.VO_L[k], d.DVO_L[k]);
    if (IVLE == 3) {
        const double dg = liquid.g - out.G0_L[k], dh = liquid.h - out.H0_L[k];
        out.G0_iG[k] += dg;
        out.G0_RG[k] += dg;
        out.H0_iG[k] += dh;
        out.H0_RG[k] += dh;
    }
    out.G0_L[k] = liquid.g;
    out.H0_L[k] = liquid.h;
    d.CP0_L[k] = fL.cp_R;
}

// Pure vapour at T and each component's vapour pressure (p in a gas run): volume, fugacity
// coefficient and its slope from the vapour model; pure condensed phases without a vapour
// pressure are evaluated at p. Status 1 where options ask for a missing vapour pressure to end it.
int pureVapour(const PureTpModel& m, double T, double p, PureTData& d, PureTpResult& out, ModelAreas& areas,
               const PureTpOptions& options) {
    const int N = clampN(m.KOMP_ZAHL);
    const double RT = kR * T;
    for (int i = 1; i <= N; ++i) {
        const auto k = ix(i);
        if (m.IVLE == 1) d.PO_LV[k] = p;
        if (options.vapourPressureFirst && m.I_Cp[k] <= 2 && !(d.PO_LV[k] > options.noPressure)) return 1;
    }
    for (int i = 1; i <= N; ++i) {
        const auto k = ix(i);
        out.V0_V[k] = d.PO_LV[k] > options.noPressure ? RT / d.PO_LV[k] : 0.0;
        areas.bpr0.b[k] = 0.0;
        out.PHI0[k] = 1.0;
        out.DLNPHI_DT[k] = 0.0;
    }
    // Pure condensed phases without a vapour pressure are evaluated at p (their values are
    // replaced below); a pressure of 0 would make the routine drop every component to ideal.
    CompArray pf = d.PO_LV;
    for (int i = 1; i <= N; ++i)
        if (condensed(m.I_Cp(i)) && !(pf(i) > options.noPressure)) pf(i) = p;
    out.eosStatus = 0;
    out.lnPhiLimit = 0;
    const VapourModel& gas = m.gas;
    const bool realGas = !gas.ideal();
    if (realGas) {
        int st = 0;
        gas.parameters(m.Mi_Regel, N, d.crit, T, st, areas.eos, areas.ww, areas.bpr0);
        if (st > 0) out.eosStatus = st;
        PureFugacities f;
        f.phi = out.PHI0, f.dlnphi_dT = out.DLNPHI_DT, f.V = out.V0_V;
        gas.pure(N, T, pf, f, st, areas.eos, areas.routines);
        out.PHI0 = f.phi, out.DLNPHI_DT = f.dlnphi_dT, out.V0_V = f.V;
        // ln phi above its limit leaves that component ideal, its coefficient at 1.
        if (st != kFugLnPhiLimit && st > 0 && out.eosStatus == 0) out.eosStatus = st;
        for (int i = 1; i <= N && st == kFugLnPhiLimit && out.lnPhiLimit == 0; ++i)
            if (!condensed(m.I_Cp(i)) && out.PHI0(i) == 1.0) out.lnPhiLimit = i;
    }
    for (int i = 1; i <= N; ++i) {
        const auto k = ix(i);
        if (!condensed(m.I_Cp[k])) continue;
        out.PHI0[k] = 1.0;
        out.DLNPHI_DT[k] = 0.0;
        if (!options.condensedOwnVapourVolume) out.V0_V[k] = d.VO_S[k];
        else if (realGas && pf[k] != d.PO_LV[k]) out.V0_V[k] = 0.0; // no vapour of its own
    }
    return 0;
}

// A gas-capable component without a pure-vapour state: in a liquid run no vapour pressure or a
// vapour volume below the liquid volume, in a gas run a volume below 1e-11 m3/kmol.
bool vapourStateMissing(const PureTpModel& m, const PureTData& d, const PureTpResult& out) {
    for (int i = 1; i <= clampN(m.KOMP_ZAHL); ++i) {
        const auto k = ix(i);
        if (m.I_Cp[k] > 2) continue;
        if ((m.IVLE == 2 || m.IVLE == 3) && (out.V0_V[k] < d.VO_L[k] || d.PO_LV[k] <= kFloor)) return true;
        if (m.IVLE == 1 && out.V0_V[k] < kZero) return true;
    }
    return false;
}

// Functions of each component in its phases at T and p from the ideal-gas values f.
void phaseFunctions(const PureTpModel& m, double T, double p, const std::array<IdgResult, kMaxComp>& f,
                    const LiquidFormation& liquid, PureTData& d,
                    PureTpResult& out, CompArray& Vr, const PureTpOptions& options) {
    const int N = clampN(m.KOMP_ZAHL);
    const double RT = kR * T;
    const bool liquidRun = m.IVLE == 2 || m.IVLE == 3;
    for (int i = 1; i <= N; ++i) {
        const auto k = ix(i);
        if (m.IVLE == 1 || m.IVLE == 3) {
            if (m.I_Cp[k] == 3) out.V0_V[k] = d.VO_S[k];
            if (m.I_Cp[k] == 4) out.V0_V[k] = d.VO_L[k];
        }
        if (liquidRun && m.I_Cp[k] == 3) {
            d.VO_L[k] = d.VO_S[k];
            if (!options.condensedOwnVapourVolume) out.V0_V[k] = d.VO_S[k];
        }
    }
    for (int i = 1; i <= N; ++i) {
        const auto k = ix(i);
        const IdgResult& r = f[k];
        out.G0_L[k] = out.H0_L[k] = 0.0;
        if (m.IVLE == 1) d.CP0_L[k] = 0.0;
        out.G0_iG[k] = r.g_RTp;
        out.H0_iG[k] = r.h_RT;
        out.CP0_iG[k] = r.cp_R;
        out.G0_RG[k] = out.G0_iG[k] + (out.PHI0[k] <= kZero ? 0.0 : std::log(out.PHI0[k]));
        out.H0_RG[k] = out.H0_iG[k] - T * out.DLNPHI_DT[k];
        if (condensed(m.I_Cp[k])) {
            const double V = m.I_Cp[k] == 3 ? d.VO_S[k] : d.VO_L[k];
            const CondensedAtP phase(r, T, p, V, m.I_Cp[k] == 3 ? d.DVO_S[k] : d.DVO_L[k]);
            out.G0_iG[k] = phase.g;
            out.H0_iG[k] = phase.h;
            out.G0_RG[k] = out.G0_iG[k];
            out.H0_RG[k] = out.H0_iG[k];
            Vr[k] = V;
        } else {
            Vr[k] = RT / p;
        }
    }
    out.RT_P = RT / p;
    if (liquidRun)
        for (int i = 1; i <= N; ++i) {
            const auto k = ix(i);
            if (condensed(m.I_Cp[k])) {
                // A pure solid or liquid phase: its functions at p above are already those of
                // that phase; there is no vapour state to convert from.
                out.G0_L[k] = out.G0_iG[k];
                out.H0_L[k] = out.H0_iG[k];
                d.CP0_L[k] = f[k].cp_R;
            } else {
                const double p0 = d.PO_LV[k];
                out.G0_L[k] = std::log(out.PHI0[k] * p0 / p) + out.G0_iG[k] + (p - p0) * d.VO_L[k] / RT;
                out.H0_L[k] = out.H0_iG[k] - d.H0_LV[k] - T * out.DLNPHI_DT[k] +
                              (p - p0) * (d.VO_L[k] - T * d.DVO_L[k]) / RT;
                if (liquid.own[k] != 0) liquidFromFormation(m.IVLE, T, p, d.IDG_L[k], d, out, k);
            }
        }
    for (int i = 1; i <= N; ++i) {
        const auto k = ix(i);
        if (m.IVLE == 1 || m.IVLE == 3 || m.IVLE == 4) out.G0[k] = out.G0_iG[k];
        if (m.IVLE == 1 || m.IVLE == 4) out.G0_L[k] = out.H0_L[k] = d.CP0_L[k] = 0.0;
        if (m.IVLE == 2) out.G0[k] = out.G0_L[k];
    }
}

} // namespace

int THERM_TP(const PureTpModel& m, const PureTpState& at, const PureTpReactions& reactions, PureTData& d,
             PureTpResult& out, ModelAreas& areas, const PureTpOptions& options) {
    const int N = clampN(m.KOMP_ZAHL);
    const double T = at.T, p = at.p;
    std::array<IdgResult, kMaxComp> f{};
    out.noFunctions = 0;
    const bool liquidRun = m.IVLE == 2 || m.IVLE == 3;
    for (int i = 1; i <= N; ++i) {
        const auto k = ix(i);
        int st = 0;
        IDG_FU0I(i, m.I_Cp[k], m.I_ULICH, m.T_CP, d.CP_KOEF[k], refT(at.T0), T, p, d.H0_RT0[k], d.G0_RT0[k],
                 d.H0_RT0[k] - d.G0_RT0[k], areas.tdref, f[k], st);
        if (st == 0 && liquidRun && areas.liquid.own[k] != 0)
            IDG_FU0I(i, 4, m.I_ULICH, m.T_CP, d.CP_KOEF_L[k], refT(at.T0), T, p, d.HL_RT0[k], d.GL_RT0[k],
                     d.HL_RT0[k] - d.GL_RT0[k], areas.tdref, d.IDG_L[k], st);
        if (st > 0) {
            out.noFunctions = i;
            return st;
        }
    }
    if (const int st = pureVapour(m, T, p, d, out, areas, options); st > 0) return st;
    if (!options.vapourPressureFirst && vapourStateMissing(m, d, out)) return kPureNoVapourState;
    CompArray Vr{};
    phaseFunctions(m, T, p, f, areas.liquid, d, out, Vr, options);
    RktInputs in;
    in.V0 = &Vr;
    in.VO_L = &d.VO_L;
    in.PHI0 = &out.PHI0;
    in.CP0_iG = &out.CP0_iG;
    in.CP0_L = &d.CP0_L;
    in.G0 = &out.G0;
    in.G0_iG = &out.G0_iG;
    in.G0_L = &out.G0_L;
    in.H0_iG = &out.H0_iG;
    in.H0_L = &out.H0_L;
    int status = 0;
    RKT_FU(m.I_Cp, reactions.ISEARCH, N, reactions.NRR, reactions.RNY, in, out.sums, status);
    return status;
}

} // namespace vestral::thermo
