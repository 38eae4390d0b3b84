// Standard values and state functions of a frozen state at a trial T and p: the renewal of the
// pure-component values, the mixture's G, H and V by phase, and the scales of the held values.

#include "eqsolv/core/variation.hpp"

#include "eqsolv/core/thermo_models.hpp"
#include "variation_parts.hpp"

#include <common/run_codes.hpp>
#include <thermo/eos_pure.hpp>
#include <thermo/mixture_models.hpp>

#include <cmath>

namespace vestral::eqsolv {

using namespace detail;

namespace {

// The reaction sums of THERM_TP are not read here: it gets no reactions.
const CompMatrix kNoReactions{};

bool anyCp(const RunInput& in, int code) {
    for (int i = 1; i <= in.KOMP_ZAHL; ++i)
        if (in.I_Cp(i) == code) return true;
    return false;
}

// Pure-gas values of every component at (T, p) into the run state's pure arrays; condensed
// components take their own molar volume and the ideal coefficient. The vapour model writes places
// 1..N of its outputs before it reads any; only those are read here.
void pureGasAt(GLGEWBER_STATE& s, const VarContext& c, const thermo::VapourModel& gas, double T, double p,
               PureWork& w) {
    RunInput& in = s.inp;
    PureValues& pv = s.pure;
    const int N = in.KOMP_ZAHL;
    PureWork::GasScratch& g = w.gas;
    for (int i = 1; i <= N; ++i) g.p(i) = p;
    int st = 0;
    thermo::PureFugacities f{pv.PHI0S, pv.DLN_PH0S_DT, pv.D2LN_PH0S_DT2, pv.DLN_PH0S_DP, g.V,
                             g.dVdT, g.dVdp, g.dpdT, g.zero};
    gas.pure(N, T, g.p, f, st, c.areas->eos, c.areas->routines);
    pv.PHI0S = f.phi, pv.DLN_PH0S_DT = f.dlnphi_dT, pv.D2LN_PH0S_DT2 = f.d2lnphi_dT2;
    pv.DLN_PH0S_DP = f.dlnphi_dp, g.V = f.V, g.dVdT = f.dV_dT, g.dVdp = f.dV_dp, g.dpdT = f.dp_dT, g.zero = f.zero;
    for (int i = 1; i <= N; ++i) {
        pv.V0_V(i) = g.V(i);
        if (condensed(in.I_Cp(i))) {
            pv.V0_V(i) = in.I_Cp(i) == runcodes::heat_capacity::kPureSolid ? w.VS(i) : in.VO_L(i);
            pv.PHI0S(i) = 1.0;
            pv.DLN_PH0S_DT(i) = pv.D2LN_PH0S_DT2(i) = pv.DLN_PH0S_DP(i) = 0.0;
        }
    }
}

// Heat capacity C_p/R (kmol) of the frozen amounts.
double heatCapacityOf(const RunInput& in, const CompArray& NV, const CompArray& NL) {
    double C = 0.0;
    for (int i = 1; i <= in.KOMP_ZAHL; ++i) {
        if (in.IVLE != 2) C += NV(i) * in.CP0_iG(i);
        if (in.IVLE != 1) C += NL(i) * in.CP0_L(i);
    }
    return std::isfinite(C) ? std::fabs(C) : 0.0;
}

// Floors of the held values: a share of their change over a relative change of T or p at frozen
// amounts, so that only a value near 0 is measured on it (a relative tolerance of it is one of T,
// a thousand times tighter than that of the value; far above the last places of the sums).
constexpr double kFloorShare = 1e-3;

} // namespace

namespace detail {

// Floor of an energy (`K` the held pair): from C T for H T and U (the Cv of a gas, C - n, is of
// the same size), from C for S.
double energyFloor(const RunInput& in, const CompArray& NV, const CompArray& NL, HeldPair K, double T) {
    const double C = heatCapacityOf(in, NV, NL);
    return kFloorShare * (K == HeldPair::SP || K == HeldPair::SV ? C : C * T);
}

// Floor of a volume: from the ideal-gas volume of the vapour amounts.
double volumeFloor(const RunInput& in, const CompArray& NV, double T, double p) {
    if (in.IVLE == 2 || !(p > 0.0)) return 0.0;
    double n = 0.0;
    for (int i = 1; i <= in.KOMP_ZAHL; ++i)
        if (!condensed(in.I_Cp(i))) n += NV(i);
    const double V = kFloorShare * n * kR * T / p;
    return std::isfinite(V) ? V : 0.0;
}

} // namespace detail

const PropertyModels& VarContext::mixture() const {
    if (thermoModels) return *thermoModels;
    return models ? *models : idealModels();
}

void VarContext::setMixtureTemperature(const GLGEWBER_STATE& s, double T) const {
    if (!thermoModels) return;
    thermoModels->setTemperature(s.inp.KOMP_ZAHL, s.bank.KOEF, T);
}

PhaseSplit phaseSplitOf(const VariationState& v) {
    return PhaseSplit{v.RN_PH[0], v.RN_PH[1], v.X_PH[0], v.X_PH[1]};
}

double temperatureFactor(double T_ANF) {
    double t = T_ANF, f = 1.0;
    while (t > 1.0) {
        t *= 0.1;
        f *= 10.0;
    }
    return f;
}

double pressureFactor(double P_ANF) {
    if (!(P_ANF > 0.0) || !std::isfinite(P_ANF)) return 1.0;
    double q = P_ANF, g = 1.0;
    while (q > 1.0) {
        q *= 0.1;
        g *= 10.0;
    }
    while (q <= 0.1) {
        q *= 10.0;
        g *= 0.1;
    }
    return g;
}

int renewPureValues(GLGEWBER_STATE& s, const VarContext& c, double T, double p, PureWork& w) {
    RunInput& in = s.inp;
    PureValues& pv = s.pure;
    s.der.T0 = kT0;
    const int N = in.KOMP_ZAHL;
    const CompIntArray& icp = in.I_Cp;
    int st = 0;
    const thermo::VapourModel& gas = thermo::vapourModel(in.IGAS);
    thermo::THERMFU(in.IVLE, gas, in.Mi_Regel, N, icp, in.I_ULICH, in.IPT_LV, in.IHLV, s.bank.KOEF, kT0, T,
                    w.data, st, *c.areas);
    st = thermo::THERM_TP({N, icp, in.I_ULICH, in.T_CP, in.IVLE, gas, in.Mi_Regel}, {kT0, T, p},
                          {0, kNoReactions, 0}, w.data, w.tp, *c.areas);
    if (st != 0) return st;
    const bool liquidRun = in.IVLE == 2 || in.IVLE == 3;
    const bool liquidVolumes = liquidRun || anyCp(in, runcodes::heat_capacity::kPureLiquid);
    for (int i = 1; i <= N; ++i) {
        in.G0_iG(i) = w.tp.G0_iG(i);
        in.H0_iG(i) = w.tp.H0_iG(i);
        in.CP0_iG(i) = w.tp.CP0_iG(i);
        in.G0_L(i) = w.tp.G0_L(i);
        in.H0_L(i) = w.tp.H0_L(i);
        in.CP0_L(i) = w.data.CP0_L(i);
        pv.G0_RG(i) = w.tp.G0_RG(i);
        pv.H0_RG(i) = w.tp.H0_RG(i);
        pv.PHI0S(i) = w.tp.PHI0(i);
        pv.DLN_PH0S_DT(i) = w.tp.DLNPHI_DT(i);
        pv.V0_V(i) = w.tp.V0_V(i);
        w.VS(i) = w.data.VO_S(i);
        if (liquidVolumes) {
            in.VO_L(i) = w.data.VO_L(i);
            pv.DVO_L_DT(i) = w.data.DVO_L(i);
        }
        if (liquidRun) {
            in.PO_LV(i) = w.data.PO_LV(i);
            pv.H0_LV(i) = w.data.H0_LV(i);
        }
    }
    if (in.IVLE == 1 || in.IVLE == 3) {
        if (in.IVLE == 1)
            for (int i = 1; i <= N; ++i) in.PO_LV(i) = p;
        pureGasAt(s, c, gas, T, p, w);
        for (int i = 1; i <= N; ++i) {
            if (condensed(in.I_Cp(i))) continue;
            const double phi = pv.PHI0S(i);
            pv.G0_RG(i) = in.G0_iG(i) + (phi > kZero ? std::log(phi) : 0.0);
            pv.H0_RG(i) = in.H0_iG(i) - T * pv.DLN_PH0S_DT(i);
        }
    }
    return 0;
}

PhaseFunctions stateFunctions(GLGEWBER_STATE& s, const VarContext& c, int I_REIN, double T, double p,
                              const PhaseSplit& ph, const CompArray& VS) {
    RunInput& in = s.inp;
    PureValues& pv = s.pure;
    const int N = in.KOMP_ZAHL;
    PhaseFunctions f;
    const bool vap = in.IVLE == 1 || in.IVLE == 3;
    const bool liq = in.IVLE == 2 || in.IVLE == 3;
    if (I_REIN == 0) {
        if (vap) {
            GasMixture gm;
            c.mixture().gasFugacity(N, T, p, ph.XV, gm);
            for (int i = 1; i <= N; ++i) {
                double lnphi = gm.PHI(i) > kZero ? std::log(gm.PHI(i)) : 0.0;
                double dlnphi = gm.DLNPHI_DT(i);
                s.sol.V_V_I(i) = gm.VI(i);
                double g = in.G0_iG(i);
                if (condensed(in.I_Cp(i))) {
                    s.sol.V_V_I(i) = in.I_Cp(i) == runcodes::heat_capacity::kPureSolid ? VS(i) : in.VO_L(i);
                    lnphi = dlnphi = 0.0;
                } else if (ph.XV(i) > kZero) {
                    g += std::log(ph.XV(i)) + lnphi;
                }
                const double h = in.H0_iG(i) - T * dlnphi;
                f.G_V += ph.NV(i) * g;
                f.H_V += ph.NV(i) * h;
                f.V_V += ph.NV(i) * s.sol.V_V_I(i);
            }
        }
        if (liq) {
            CompArray gamma, dlng, d2lng;
            c.mixture().activity(N, T, ph.XL, gamma);
            c.mixture().activityDerivT(N, T, ph.XL, dlng, d2lng);
            for (int i = 1; i <= N; ++i) {
                const double lng = gamma(i) > kZero ? std::log(gamma(i)) : 0.0;
                double g = in.G0_L(i);
                double h = in.H0_L(i);
                if (condensed(in.I_Cp(i))) {
                    // A pure solid or liquid phase: standard values only, as in the solution.
                    if (in.I_Cp(i) == runcodes::heat_capacity::kPureSolid) {
                        in.VO_L(i) = VS(i);
                        pv.PHI0S(i) = 1.0;
                        pv.DLN_PH0S_DT(i) = pv.D2LN_PH0S_DT2(i) = pv.DLN_PH0S_DP(i) = 0.0;
                    }
                } else {
                    if (ph.XL(i) > kZero) g += std::log(ph.XL(i)) + lng;
                    h -= T * dlng(i);
                }
                f.G_L += ph.NL(i) * g;
                f.H_L += ph.NL(i) * h;
                f.V_L += ph.NL(i) * in.VO_L(i);
            }
        }
    } else {
        for (int i = 1; i <= N; ++i) {
            if (in.IVLE == 1 || in.IVLE == 3) {
                f.G_V += ph.NV(i) * pv.G0_RG(i);
                f.H_V += ph.NV(i) * pv.H0_RG(i);
                f.V_V += ph.NV(i) * pv.V0_V(i);
            }
            if (in.IVLE == 2) {
                if (in.I_Cp(i) == runcodes::heat_capacity::kPureSolid) in.VO_L(i) = VS(i);
                f.G_L += ph.NL(i) * in.G0_L(i);
                f.H_L += ph.NL(i) * in.H0_L(i);
                f.V_L += ph.NL(i) * in.VO_L(i);
            }
            if (in.IVLE == 3) {
                f.G_L += ph.NL(i) * pv.G0_RG(i);
                f.H_L += ph.NL(i) * pv.H0_RG(i);
                f.V_L += ph.NL(i) * pv.V0_V(i);
            }
        }
    }
    return f;
}

} // namespace vestral::eqsolv
