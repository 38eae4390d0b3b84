#include "eqsolv/core/variation.hpp"

#include "eqsolv/core/linalg.hpp"
#include "eqsolv/core/thermo_models.hpp"
#include "potential_start.hpp"

#include <common/constants.hpp>
#include <common/run_codes.hpp>
#include <thermo/eos_pure.hpp>
#include <thermo/mixture_models.hpp>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>

namespace vestral::eqsolv {

namespace {

constexpr double kR = kGasConstant;
constexpr double kT0 = kReferenceTemperature;
constexpr double kTiny = 1e-11;
constexpr double kStep = 0.1;          // fraction of the remaining difference per step
constexpr int kSecantMax = 200;
constexpr double kPressureTol = 1e-9;  // relative volume tolerance of the pressure search
constexpr double kTempStepTol = 1e-6;  // |dT|/T of the temperature search
constexpr double kLargestTStep = 0.1;  // largest temperature step, fraction of T
constexpr double kLargestLnPStep = 2.302585092994046; // largest step of the pressure search in ln p (a factor of 10)
constexpr double kStall = 1e-11;       // smallest difference of successive errors
constexpr double kLargeResidual = 1e10;
constexpr double kTolClosed = 1e-10;   // relative difference of a held value met by the closing steps
constexpr double kTpVarTolClosing = 1e-26; // sum of squared residuals of the combined search in a closing step
constexpr int kClosingMax = 8;         // closing steps of one loop
constexpr double kClosingReach = 10.0; // largest closing change, multiple of the largest difference
constexpr double kNewtonTReach = 1.0;  // largest Newton rise of T, fraction of T
constexpr double kNewtonTDrop = 0.5;   // largest Newton fall of T, fraction of T (a step to 0 K is none)
constexpr double kNewtonPReach = 0.5;  // largest Newton change of p, fraction of p
constexpr double kNewtonDelta = 1e-5;  // relative step of the difference quotients at frozen amounts
constexpr double kNewtonProgress = 0.5; // a Newton step must at least halve the largest difference
constexpr int kNewtonMax = 25;          // Newton steps of one loop
constexpr int kNewtonHalvings = 5;      // halvings of a Newton step that made too little progress
constexpr double kTraceShare = 1e-6;    // a smaller share of the total amount makes a species a trace
// Relative difference of a held value that ends the Newton steps: a few units in the last
// place. Above it, the steps go on until one no longer halves the difference, which at the last
// places the state functions give ends them.
constexpr double kTolNewtonMet = 1e-15;

bool condensed(int icp) { return runcodes::ownPurePhase(icp); }

HeldPair pairOf(int ISO_VAR) { return static_cast<HeldPair>(std::abs(ISO_VAR)); }

// The pair holds a volume (at index 0 of its held values), with T or with an energy.
bool holdsVolume(HeldPair K) { return K == HeldPair::TV || K == HeldPair::SV || K == HeldPair::UV; }
// The pair holds an energy at fixed pressure: a temperature search.
bool atFixedPressure(HeldPair K) { return K == HeldPair::SP || K == HeldPair::HP; }
// The pair holds a volume and an energy: the combined search over T and p.
bool volumeAndEnergy(HeldPair K) { return K == HeldPair::SV || K == HeldPair::UV; }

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

PureWork& pureWorkOf(const VarContext& c, std::unique_ptr<PureWork>& own) {
    if (c.pureWork) return *c.pureWork;
    own = std::make_unique<PureWork>();
    return *own;
}

// Difference of a held and a current value within tolerance: relative to the larger of them or,
// where both are small, to `floor` (a held enthalpy near 0 is met to a temperature tolerance
// through the heat capacity); and absolute for a held value that is itself below the tolerance.
bool met(double held, double current, double tol, double floor) {
    const double d = held - current;
    const double scale = std::max({std::fabs(held), std::fabs(current), floor, kScaleFloor});
    return std::fabs(d) <= tol * scale || (std::fabs(held) < tol && std::fabs(d) < tol);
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

double sumOf(const PhaseFunctions& f, int which) {
    switch (which) {
    case 0: return f.G_V + f.G_L;
    case 1: return f.H_V + f.H_L;
    default: return f.V_V + f.V_L;
    }
}

// Held value k of pair K is the volume.
bool heldVolume(HeldPair K, int k) { return holdsVolume(K) && k == 0; }

// Held value k of the pair from the state functions at (T, p).
double heldValueOf(const PhaseFunctions& f, HeldPair K, int k, double T, double p) {
    const double G = sumOf(f, 0), H = sumOf(f, 1), V = sumOf(f, 2);
    const bool volume = heldVolume(K, k);
    if (volume) return V;
    if (K == HeldPair::HP) return H * T;
    if (K == HeldPair::UV) return H * T - p * V / kR;
    return H - G;
}

} // namespace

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
            pv.G0_RG(i) = in.G0_iG(i) + (phi > kTiny ? std::log(phi) : 0.0);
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
                double lnphi = gm.PHI(i) > kTiny ? std::log(gm.PHI(i)) : 0.0;
                double dlnphi = gm.DLNPHI_DT(i);
                s.sol.V_V_I(i) = gm.VI(i);
                double g = in.G0_iG(i);
                if (condensed(in.I_Cp(i))) {
                    s.sol.V_V_I(i) = in.I_Cp(i) == runcodes::heat_capacity::kPureSolid ? VS(i) : in.VO_L(i);
                    lnphi = dlnphi = 0.0;
                } else if (ph.XV(i) > kTiny) {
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
                const double lng = gamma(i) > kTiny ? std::log(gamma(i)) : 0.0;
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
                    if (ph.XL(i) > kTiny) g += std::log(ph.XL(i)) + lng;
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

int DRUCKVAR(GLGEWBER_STATE& s, const VarContext& c, int I_REIN, double T, double pStart, double Vtarget,
             const PhaseSplit& ph, double& pFound) {
    RunInput& in = s.inp;
    PureValues& pv = s.pure;
    const int N = in.KOMP_ZAHL;
    pFound = 0.0;
    if (!(pStart > 0.0) || !std::isfinite(pStart) || !std::isfinite(Vtarget) || !(T > kTiny)) return 1;
    const CompArray V0entry = pv.V0_V;
    const double scale = std::max(std::fabs(Vtarget), kScaleFloor);
    const bool vap = in.IVLE == 1 || in.IVLE == 3;
    const bool liq = in.IVLE == 2 || in.IVLE == 3;
    // The secant runs in ln p against ln V: V p of a gas is nearly constant, so it is nearly
    // straight there and every trial pressure stays positive.
    if (!(Vtarget > 0.0)) return 1;
    double dx = std::log1p(0.01);
    double x = std::log(pStart) - dx;
    double ePrev = 0.0;
    for (int k = 1; k <= kSecantMax; ++k) {
        x += dx;
        const double p = std::exp(x);
        if (!(p > 0.0) || !std::isfinite(p)) return 1;
        if (vap) {
            CompArray pp{};
            thermo::PureFugacities f;
            const CompArray& V = f.V;
            for (int i = 1; i <= N; ++i) pp(i) = p;
            int st = 0;
            thermo::vapourModel(in.IGAS).pure(N, T, pp, f, st, c.areas->eos, c.areas->routines);
            for (int i = 1; i <= N; ++i) pv.V0_V(i) = condensed(in.I_Cp(i)) ? V0entry(i) : V(i);
        }
        double VV = 0.0, VL = 0.0;
        if (I_REIN == 0) {
            if (vap) {
                GasMixture gm;
                c.mixture().gasFugacity(N, T, p, ph.XV, gm);
                for (int i = 1; i <= N; ++i)
                    VV += ph.NV(i) * (condensed(in.I_Cp(i)) ? pv.V0_V(i) : gm.VI(i));
            }
            if (liq)
                for (int i = 1; i <= N; ++i) VL += ph.NL(i) * in.VO_L(i);
        } else {
            for (int i = 1; i <= N; ++i) {
                if (vap) VV += ph.NV(i) * pv.V0_V(i);
                if (in.IVLE == 2) VL += ph.NL(i) * in.VO_L(i);
            }
        }
        const double V = VV + VL;
        if (!std::isfinite(V) || !(V > 0.0)) return 1;
        if (k > 1 && std::fabs(V - Vtarget) / scale < kPressureTol) {
            pFound = p;
            return 0;
        }
        const double e = std::log(V / Vtarget);
        if (k == 1) {
            ePrev = e;
            continue;
        }
        const double de = e - ePrev;
        if (de == 0.0) return 1;
        dx = std::clamp(-dx * e / de, -kLargestLnPStep, kLargestLnPStep);
        if (!std::isfinite(dx)) return 1;
        ePrev = e;
    }
    return 1;
}

namespace {

// A temperature search for the held value `K`, from TStart: at fixed p (TEMPVAR) or, with a held
// volume, at the pressure where the frozen state fills it at each T (a path of TP_VAR).
struct TemperatureSearch {
    HeldPair K;
    int I_REIN;
    double TStart, p, Ztarget;
    const PhaseSplit& ph;
    double Vtarget = 0.0; // the held volume; 0 at fixed p
    double scale = 0.0;   // of the differences, the same in every step
    double eStart = 0.0;  // the scaled difference at TStart, once the search has been there
};

TemperatureSearch temperatureSearch(const GLGEWBER_STATE& s, HeldPair K, int I_REIN, double TStart, double p,
                                    double Ztarget, const PhaseSplit& ph, double Vtarget) {
    TemperatureSearch q{K, I_REIN, TStart, p, Ztarget, ph, Vtarget};
    // One scale for the whole search keeps the error linear in Z (a scale by the computed value
    // bends it where Z passes through zero); a target near 0 is met to a temperature tolerance.
    q.scale = std::max({std::fabs(Ztarget), energyFloor(s.inp, ph.NV, ph.NL, K, TStart), kScaleFloor});
    return q;
}

// The scaled difference `e` of the held value from its target at T, with the pressure `p` (found
// from the held volume, starting at the p given, where the search holds one). Status 0, 3 (no
// pressure, or not a number) or 4 (the pure-substance functions failed).
int differenceAt(GLGEWBER_STATE& s, const VarContext& c, const TemperatureSearch& q, PureWork& w, double T,
                 double& p, double& e) {
    c.setMixtureTemperature(s, T);
    if (q.Vtarget > 0.0) {
        double pAt = 0.0;
        if (DRUCKVAR(s, c, q.I_REIN, T, p, q.Vtarget, q.ph, pAt) != 0) return 3;
        p = pAt;
    }
    if (renewPureValues(s, c, T, p, w) != 0) return 4;
    const PhaseFunctions f = stateFunctions(s, c, q.I_REIN, T, p, q.ph, w.VS);
    e = (heldValueOf(f, q.K, q.Vtarget > 0.0 ? 1 : 0, T, p) - q.Ztarget) / q.scale;
    return std::isfinite(e) ? 0 : 3;
}

// The secant over T. With `towardsData`, where the frozen values fall with T the search steps
// back towards the range of the heat-capacity data instead of following them. Status as TEMPVAR's.
int secantTemperature(GLGEWBER_STATE& s, const VarContext& c, TemperatureSearch& q, bool towardsData,
                      double& TFound, double& pFound, int& iterations) {
    const double TStart = q.TStart;
    const double relTol = s.inp.IVLE == 2 ? kTolEnergyLiquid : kTolEnergy;
    std::unique_ptr<PureWork> own;
    PureWork& w = pureWorkOf(c, own);
    double dT = 0.01 * TStart;
    double T = TStart - dT;
    double p = q.p;
    double ePrev = 0.0;
    iterations = 0;
    if (!std::isfinite(TStart) || !std::isfinite(q.Ztarget) || !(q.p > 0.0)) {
        TFound = TStart;
        return 3;
    }
    for (;;) {
        if (++iterations > kSecantMax) {
            TFound = T;
            return 1;
        }
        T += dT;
        if (!(T >= kTiny)) {
            TFound = T;
            return 2;
        }
        double e = 0.0;
        const int st = differenceAt(s, c, q, w, T, p, e);
        if (st != 0) {
            TFound = T;
            return st;
        }
        if (iterations == 1) {
            ePrev = q.eStart = e;
            continue;
        }
        if (std::fabs(e) < relTol && std::fabs(dT) / T < kTempStepTol) {
            TFound = T;
            pFound = p;
            return 0;
        }
        const double de = e - ePrev;
        ePrev = e;
        // S and H T at fixed p, S and U at fixed V rise with T: falling, they come from a
        // heat-capacity polynomial taken beyond its range into negative values. The largest steps
        // back towards 298.15 K, where the data start, until they rise again.
        if (towardsData && de / dT < 0.0) {
            dT = (T > kT0 ? -kLargestTStep : kLargestTStep) * T;
            continue;
        }
        if (std::fabs(de) < kStall) {
            TFound = T;
            return 3;
        }
        const double secant = -dT * e / de;
        dT = secant;
        if (std::fabs(dT) / T > kLargestTStep) dT = secant < -kTiny ? -kLargestTStep * T : kLargestTStep * T;
    }
}

// differenceAt at the single temperature T, its pressure searched from the search's own.
int differenceOnce(GLGEWBER_STATE& s, const VarContext& c, const TemperatureSearch& q, double T, double& e) {
    std::unique_ptr<PureWork> own;
    double p = q.p;
    return differenceAt(s, c, q, pureWorkOf(c, own), T, p, e);
}

// The held value rises with T: a root on the other side of TStart than the difference there
// points to comes from frozen values that fall with T (a heat capacity negative beyond its data).
bool onTheFallingSide(const TemperatureSearch& q, double TFound) { return (TFound - q.TStart) * q.eStart > 0.0; }

// Where a first search found a root on the falling side, or none: the search along the rising
// values. True, with T and p found, when it finds one; otherwise the first result stands.
bool alongRisingValues(GLGEWBER_STATE& s, const VarContext& c, TemperatureSearch& q, double& TFound,
                       double& pFound, int& iterations) {
    double T = TFound, p = pFound;
    int more = 0;
    const int st = secantTemperature(s, c, q, true, T, p, more);
    iterations += more;
    if (st != 0) return false;
    TFound = T;
    pFound = p;
    return true;
}

} // namespace

int TEMPVAR(GLGEWBER_STATE& s, const VarContext& c, int ISO_VAR, int I_REIN, double TStart, double p,
            double Ztarget, const PhaseSplit& ph, double& TFound, int& iterations) {
    TemperatureSearch q = temperatureSearch(s, pairOf(ISO_VAR), I_REIN, TStart, p, Ztarget, ph, 0.0);
    double pFound = p;
    const int st = secantTemperature(s, c, q, false, TFound, pFound, iterations);
    const bool falling = st == 0 && onTheFallingSide(q, TFound);
    if (st != 1 && st != 3 && !falling) return st;
    if (alongRisingValues(s, c, q, TFound, pFound, iterations)) return 0;
    // The standard values of the first result, evaluated last.
    double e = 0.0;
    if (falling) differenceOnce(s, c, q, TFound, e);
    return st;
}

void SYSTEM(GLGEWBER_STATE& s, const VarContext& c, int ISO_VAR, int I_REIN, double PF, double TF, double Vtarget,
            double Ztarget, const PhaseSplit& ph, const NlgsVec& X, NlgsVec& F, double Zfloor) {
    const double p = PF * X[0];
    const double T = TF * X[1];
    F[0] = F[1] = kLargeResidual;
    if (!(p >= kTiny) || !(T >= kTiny) || !std::isfinite(p) || !std::isfinite(T)) return;
    std::unique_ptr<PureWork> own;
    PureWork& w = pureWorkOf(c, own);
    c.setMixtureTemperature(s, T);
    if (renewPureValues(s, c, T, p, w) != 0) return;
    const PhaseFunctions f = stateFunctions(s, c, I_REIN, T, p, ph, w.VS);
    const double V = sumOf(f, 2);
    const double Y = heldValueOf(f, pairOf(ISO_VAR), 1, T, p);
    const double f1 = (V - Vtarget) / std::max(std::fabs(Vtarget), kScaleFloor);
    const double f2 = (Y - Ztarget) / std::max({std::fabs(Ztarget), Zfloor, kScaleFloor});
    if (std::isfinite(f1) && std::isfinite(f2)) {
        F[0] = f1;
        F[1] = f2;
    }
}

int TP_VAR(GLGEWBER_STATE& s, const VarContext& c, int ISO_VAR, int I_REIN, double TStart, double pStart,
           double Vtarget, double Ztarget, const PhaseSplit& ph, double& TFound, double& pFound, double tol) {
    s.der.T0 = kT0;
    const HeldPair K = pairOf(ISO_VAR);
    TemperatureSearch q = temperatureSearch(s, K, I_REIN, TStart, pStart, Ztarget, ph, Vtarget);
    // The difference at TStart on the held volume: the side where the root lies.
    if (double e = 0.0; differenceOnce(s, c, q, TStart, e) == 0) q.eStart = e;
    NlgsPar par;
    par.TF = s.var.T_FACTOR > 0.0 ? s.var.T_FACTOR : temperatureFactor(TStart);
    par.PF = s.var.P_FACTOR > 0.0 ? s.var.P_FACTOR : pressureFactor(pStart);
    par.TOL = tol;
    par.MAXIT = 100;
    par.N = par.M = 2;
    par.X[0] = pStart / par.PF;
    par.X[1] = TStart / par.TF;
    const double PF = par.PF, TF = par.TF;
    const double Zfloor = energyFloor(s.inp, ph.NV, ph.NL, K, TStart);
    auto system = [&](const NlgsVec& X, NlgsVec& F) {
        SYSTEM(s, c, ISO_VAR, I_REIN, PF, TF, Vtarget, Ztarget, ph, X, F, Zfloor);
    };
    NLGS(par, system);
    const bool found = par.STATUS == kNlgsConverged;
    const bool falling = found && onTheFallingSide(q, TF * par.X[1]);
    if (!found || falling) {
        int it = 0;
        if (alongRisingValues(s, c, q, TFound, pFound, it)) return 0;
        if (!found) return 1;
        // The standard values of the first result, evaluated last.
        NlgsVec F{};
        system(par.X, F);
    }
    // The converged point was evaluated last: the standard values are those at the solution.
    pFound = PF * par.X[0];
    TFound = TF * par.X[1];
    return 0;
}

namespace {

// The held values of a pair with their current values and thresholds; index 0 is the volume
// when the pair holds one. The differences are scaled by the held values, or where these are
// small by their floors (see met), the same in every step of a loop.
struct HeldValues {
    int n = 0;
    std::array<double, 2> held{}, cur{}, tol{}, floor{};
    double scale(int k) const {
        const auto i = static_cast<std::size_t>(k);
        return std::max({std::fabs(held[i]), floor[i], kScaleFloor});
    }
    double d(int k) const {
        const auto i = static_cast<std::size_t>(k);
        return (held[i] - cur[i]) / scale(k);
    }
    bool metWithin(double tolAll) const {
        for (std::size_t i = 0; i < static_cast<std::size_t>(n); ++i)
            if (!met(held[i], cur[i], tolAll > 0.0 ? tolAll : tol[i], floor[i])) return false;
        return true;
    }
};

HeldValues heldValuesOf(const RunInput& in, const VariationState& v, HeldPair K) {
    const double tolS = in.IVLE == 2 ? kTolEnergyLiquid : kTolEnergy;
    const CompArray &NV = v.RN_PH[0], &NL = v.RN_PH[1];
    const double fV = volumeFloor(in, NV, in.T, in.P), fE = energyFloor(in, NV, NL, K, in.T);
    HeldValues h;
    if (K == HeldPair::TV) h = {1, {in.V_INP, 0.0}, {v.V_CUR, 0.0}, {kTolVolume, 0.0}, {fV, 0.0}};
    else if (atFixedPressure(K)) h = {1, {in.SHU_INP, 0.0}, {v.SHU_CUR, 0.0}, {tolS, 0.0}, {fE, 0.0}};
    else if (volumeAndEnergy(K)) h = {2, {in.V_INP, in.SHU_INP}, {v.V_CUR, v.SHU_CUR}, {kTolVolume, tolS}, {fV, fE}};
    return h;
}

// The previous step of the same loop: its memory is kept and its estimate of the equilibrium's
// response (the change of the held values per change asked of the frozen state) is renewed by
// what the step achieved (Broyden's update, starting from the frozen state's own response). The
// differences keep the scales of the loop's first step.
bool followStep(HeldStepMemory& m, const RunInput& in, const VariationState& v, HeldPair K, HeldValues& h) {
    const bool follows = m.n == h.n && m.n > 0 && m.K == K && m.I_REIN == v.I_REIN && m.T == in.T && m.P == in.P;
    if (!follows) {
        m = HeldStepMemory{};
        return false;
    }
    h.floor = m.floor;
    const auto n = static_cast<std::size_t>(m.n);
    std::array<double, 2> r{};
    double tt = 0.0;
    for (std::size_t i = 0; i < n; ++i) {
        const double achieved = m.d[i] - h.d(static_cast<int>(i));
        r[i] = achieved;
        for (std::size_t j = 0; j < n; ++j) r[i] -= m.M[i][j] * m.t[j];
        tt += m.t[i] * m.t[i];
    }
    if (tt > 0.0 && std::isfinite(tt))
        for (std::size_t i = 0; i < n; ++i)
            for (std::size_t j = 0; j < n; ++j) m.M[i][j] += r[i] * m.t[j] / tt;
    return true;
}

// Change of the held values (scaled) to ask of the frozen state so that the equilibrium meets
// them: the differences through the estimated response. False when the estimate is unusable.
bool closingChange(const HeldStepMemory& m, const HeldValues& h, std::array<double, 2>& t) {
    double dmax = 0.0;
    if (h.n == 1) {
        if (!(m.M[0][0] > 0.0)) return false;
        t[0] = h.d(0) / m.M[0][0];
        dmax = std::fabs(h.d(0));
    } else {
        const auto& M = m.M;
        const double det = M[0][0] * M[1][1] - M[0][1] * M[1][0];
        const double norm = std::max({std::fabs(M[0][0]), std::fabs(M[0][1]), std::fabs(M[1][0]), std::fabs(M[1][1])});
        if (!(std::fabs(det) > 1e-6 * norm * norm)) return false;
        t[0] = (M[1][1] * h.d(0) - M[0][1] * h.d(1)) / det;
        t[1] = (M[0][0] * h.d(1) - M[1][0] * h.d(0)) / det;
        dmax = std::max(std::fabs(h.d(0)), std::fabs(h.d(1)));
    }
    // The response is a near-identity for a mixture near equilibrium: a change far beyond the
    // difference itself is a bad estimate.
    for (int k = 0; k < h.n; ++k)
        if (!std::isfinite(t[static_cast<std::size_t>(k)]) || std::fabs(t[static_cast<std::size_t>(k)]) > kClosingReach * dmax)
            return false;
    return true;
}

// The equilibrium Newton step: the held values as functions of the equilibrium's T and p.
// Their derivatives are those at frozen amounts (difference quotients of the state functions)
// plus the shift of the equilibrium, dxi/dT = J^-1 DRH / T and dxi/dp = -J^-1 DRV / (R T) with
// J the solution's Jacobian, through the held values' reaction terms. Taken for one-phase
// mixtures of Newton runs on the bank's standard values; the others take the damped steps.
bool newtonApplies(const GLGEWBER_STATE& s, HeldPair K) {
    const RunInput& in = s.inp;
    const VariationState& v = s.var;
    if (v.I_REIN != 0 || in.IDAT != 0 || std::abs(in.I_BER_METH) != 1) return false;
    if (in.IVLE == 1) return true;
    return in.IVLE == 2 && atFixedPressure(K);
}

// Unknowns of the pair: 0 the temperature, 1 the pressure.
struct PairUnknowns {
    int n = 0;
    std::array<int, 2> which{};
};

PairUnknowns unknownsOf(HeldPair K) {
    if (K == HeldPair::TV) return {1, {1, 0}};
    if (atFixedPressure(K)) return {1, {0, 0}};
    return {2, {0, 1}};
}

// Change of held value k per change of the extent of reaction j.
double reactionTerm(const GLGEWBER_STATE& s, HeldPair K, int k, int j) {
    const Solution& r = s.sol;
    const double T = s.inp.T, p = s.inp.P;
    const bool volume = heldVolume(K, k);
    if (volume) return r.DRV(j);
    if (K == HeldPair::HP) return T * r.DRH(j);
    if (K == HeldPair::UV) return T * r.DRH(j) - p * r.DRV(j) / kR;
    return r.DRH(j) - r.DRG(j);
}

// An ideal-gas run whose enthalpies are the integrals of their heat capacities (no Ulich
// approximation other than the capped heat capacity above its data): the held values at frozen
// amounts then have their derivatives in closed form.
bool idealGasHeldValues(const GLGEWBER_STATE& s, const VarContext& c) {
    const RunInput& in = s.inp;
    if (in.IVLE != 1 || !(in.I_ULICH == 0 || in.I_ULICH == 5) || !c.mixture().gasDerivXiZero()) return false;
    for (int i = 1; i <= in.KOMP_ZAHL; ++i)
        if (runcodes::ownPurePhase(in.I_Cp(i))) return false;
    return true;
}

// Derivatives of the held values of an ideal gas at frozen amounts n: d(H T)/dT = sum n cp/R,
// d(H - G)/dT = sum n cp/(R T), d(H - G)/dp = -n/p, dV/dT = V/T, dV/dp = -V/p, and for
// U = H T - p V/R, dU/dT = sum n cp/R - n, dU/dp = 0.
void idealGasDerivatives(const GLGEWBER_STATE& s, HeldPair K, const HeldValues& h, const PairUnknowns& u,
                         std::array<std::array<double, 2>, 2>& D) {
    const RunInput& in = s.inp;
    const PhaseSplit ph = phaseSplitOf(s.var);
    const double T = in.T, p = in.P;
    double n = 0.0, cp = 0.0;
    for (int i = 1; i <= in.KOMP_ZAHL; ++i) {
        n += ph.NV(i);
        cp += ph.NV(i) * in.CP0_iG(i);
    }
    const double V = n * kR * T / p;
    for (int k = 0; k < h.n; ++k) {
        const bool volume = heldVolume(K, k);
        for (int x = 0; x < u.n; ++x) {
            const bool temperature = u.which[static_cast<std::size_t>(x)] == 0;
            double d = 0.0;
            if (volume) d = temperature ? V / T : -V / p;
            else if (K == HeldPair::HP) d = cp;
            else if (K == HeldPair::UV) d = temperature ? cp - n : 0.0;
            else d = temperature ? cp / T : -n / p;
            D[static_cast<std::size_t>(k)][static_cast<std::size_t>(x)] = d;
        }
    }
}

// Derivatives of the held values at frozen amounts: for an ideal gas in closed form, otherwise by
// forward differences from the solution's own values, which leave the pure values at the last
// trial point. False when the standard values fail there.
bool frozenDerivatives(GLGEWBER_STATE& s, const VarContext& c, HeldPair K, const HeldValues& h, const PairUnknowns& u,
                       std::array<std::array<double, 2>, 2>& D) {
    if (idealGasHeldValues(s, c)) {
        idealGasDerivatives(s, K, h, u, D);
        return true;
    }
    std::unique_ptr<PureWork> own;
    PureWork& w = pureWorkOf(c, own);
    const PhaseSplit ph = phaseSplitOf(s.var);
    const double T = s.inp.T, p = s.inp.P;
    for (int x = 0; x < u.n; ++x) {
        const bool temperature = u.which[static_cast<std::size_t>(x)] == 0;
        const double delta = kNewtonDelta * (temperature ? T : p);
        const double Tx = temperature ? T + delta : T;
        const double px = temperature ? p : p + delta;
        // At fixed T the standard values stay (the volumes do not depend on them).
        if (temperature || K != HeldPair::TV) {
            c.setMixtureTemperature(s, Tx);
            if (renewPureValues(s, c, Tx, px, w) != 0) return false;
        }
        const PhaseFunctions f = stateFunctions(s, c, 0, Tx, px, ph, w.VS);
        for (int k = 0; k < h.n; ++k) {
            const auto ik = static_cast<std::size_t>(k);
            D[ik][static_cast<std::size_t>(x)] = (heldValueOf(f, K, k, Tx, px) - h.cur[ik]) / delta;
        }
    }
    return true;
}

// LU factors of the leading n x n block of A in place; false when it is singular.
bool factorised(CompMatrix& A, int n, CompIntArray& INDX) {
    double sign = 1.0;
    int irc = 0;
    LUDCMP(A, n, INDX, sign, irc);
    return irc == 0;
}

// Shift of the extents through the solution's Jacobian: dxi/dT = J^-1 DRH / T and
// dxi/dp = -J^-1 DRV / (R T), through the held values' reaction terms. False when J is singular.
bool addShiftOfTheExtents(const GLGEWBER_STATE& s, HeldPair K, const HeldValues& h, const PairUnknowns& u,
                          std::array<std::array<double, 2>, 2>& D) {
    const RunInput& in = s.inp;
    const Solution& r = s.sol;
    const int R = in.NRR;
    // The R x R block that the factorisation uses, in scratch kept between calls (a whole
    // matrix cleared or copied each round costs more than the factorisation).
    thread_local CompMatrix J;
    for (int k = 1; k <= R; ++k)
        for (int j = 1; j <= R; ++j) J(j, k) = r.D2G_DKSI2(j, k);
    CompIntArray INDX;
    if (!factorised(J, R, INDX)) return false;
    for (int x = 0; x < u.n; ++x) {
        const bool temperature = u.which[static_cast<std::size_t>(x)] == 0;
        CompArray dxi;
        for (int j = 1; j <= R; ++j) dxi(j) = temperature ? r.DRH(j) / in.T : -r.DRV(j) / (kR * in.T);
        LUBKSB(J, R, INDX, dxi);
        for (int k = 0; k < h.n; ++k) {
            double shift = 0.0;
            for (int j = 1; j <= R; ++j) shift += reactionTerm(s, K, k, j) * dxi(j);
            D[static_cast<std::size_t>(k)][static_cast<std::size_t>(x)] += shift;
        }
    }
    return true;
}

// Change of held value k per change of the amount of species i (an ideal gas: its enthalpy and
// volume; the chemical potentials add nothing at an equilibrium).
double speciesTerm(const GLGEWBER_STATE& s, HeldPair K, int k, int i) {
    const double T = s.inp.T, p = s.inp.P;
    const double h = s.inp.H0_iG(i), V = s.sol.V_V_I(i);
    const bool volume = heldVolume(K, k);
    if (volume) return V;
    if (K == HeldPair::HP) return T * h;
    if (K == HeldPair::UV) return T * h - p * V / kR;
    return h;
}

// Shift of the amounts of an ideal gas in the conserved combinations (the element potentials):
// with z = d ln n, the equilibrium conditions give z = b + A^T lambda + w (w = d ln n_total) with
// b = h/(R T^2) per kelvin or -1/p per kPa, and the combinations A n stay. The matrix weighs each
// species by its amount, so that species far below the rest add nothing to it; the Jacobian in
// the extents weighs them by the inverse of their amounts. False when the reactions are
// dependent or the system is singular.
bool addShiftOfTheAmounts(const GLGEWBER_STATE& s, HeldPair K, const HeldValues& h, const PairUnknowns& u,
                          std::array<std::array<double, 2>, 2>& D) {
    const RunInput& in = s.inp;
    const int N = in.KOMP_ZAHL;
    const CompArray& n = s.var.RN_PH[0]; // the frozen amounts, all in the gas
    // Scratch kept between calls (a whole matrix cleared each round costs more than the solution).
    thread_local CompMatrix A, S; // A(i, e): combination e of the amounts that the reactions keep
    int E = 0;
    if (!detail::conservedBasis({N, in.NRR, in.RNY, in.DRG0, in.RN0}, A, E)) return false;
    // Reactions that keep the total amount: w is one of the combinations.
    bool keepsTotal = true;
    for (int j = 1; j <= in.NRR; ++j) {
        double sum = 0.0;
        for (int i = 1; i <= N; ++i) sum += in.RNY(i, j);
        keepsTotal = keepsTotal && std::fabs(sum) < 1e-12;
    }
    const int M = E + (keepsTotal ? 0 : 1);
    if (M == 0 || M > kMaxComp) return false;
    // Column e < E: lambda_e, column E: w.
    auto row = [&](int e, int i) { return e < E ? A(i, e + 1) : 1.0; };
    for (int e = 0; e < M; ++e)
        for (int f = 0; f < M; ++f) {
            double sum = 0.0;
            for (int i = 1; i <= N; ++i) sum += row(e, i) * n(i) * row(f, i);
            S(e + 1, f + 1) = sum;
        }
    // The row of the total: sum n z = n_total w, so w drops out of it.
    double total = 0.0;
    for (int i = 1; i <= N; ++i) total += n(i);
    if (!keepsTotal) S(M, M) -= total;
    CompIntArray INDX;
    if (!factorised(S, M, INDX)) return false;
    for (int x = 0; x < u.n; ++x) {
        const bool temperature = u.which[static_cast<std::size_t>(x)] == 0;
        CompArray b, rhs;
        for (int i = 1; i <= N; ++i) b(i) = temperature ? in.H0_iG(i) / in.T : -1.0 / in.P;
        for (int e = 0; e < M; ++e) {
            double sum = 0.0;
            for (int i = 1; i <= N; ++i) sum += row(e, i) * n(i) * b(i);
            rhs(e + 1) = -sum;
        }
        LUBKSB(S, M, INDX, rhs);
        for (int k = 0; k < h.n; ++k) {
            double shift = 0.0;
            for (int i = 1; i <= N; ++i) {
                double z = b(i);
                for (int e = 0; e < M; ++e) z += row(e, i) * rhs(e + 1);
                shift += speciesTerm(s, K, k, i) * n(i) * z;
            }
            if (!std::isfinite(shift)) return false;
            D[static_cast<std::size_t>(k)][static_cast<std::size_t>(x)] += shift;
        }
    }
    return true;
}

// An amount far below the rest, whose inverse in the Jacobian of the extents leaves its other
// entries to the last places of the factorisation.
bool holdsTraces(const GLGEWBER_STATE& s) {
    const CompArray& n = s.var.RN_PH[0];
    double total = 0.0, least = HUGE_VAL;
    for (int i = 1; i <= s.inp.KOMP_ZAHL; ++i) {
        total += n(i);
        least = std::min(least, n(i));
    }
    return least < kTraceShare * total;
}

// Derivatives of the held values along the equilibrium: the frozen ones in D plus the shift of
// the equilibrium with T or p, for an ideal gas holding trace species in its amounts, otherwise
// in its extents.
bool addEquilibriumShift(const GLGEWBER_STATE& s, const VarContext& c, HeldPair K, const HeldValues& h,
                         const PairUnknowns& u, std::array<std::array<double, 2>, 2>& D) {
    if (s.inp.NRR == 0) return true;
    if (idealGasHeldValues(s, c) && holdsTraces(s)) return addShiftOfTheAmounts(s, K, h, u, D);
    return addShiftOfTheExtents(s, K, h, u, D);
}

// Changes of the unknowns that meet the held values at the linearised equilibrium, shortened to
// the largest changes of T and p. A volume and the pressure go in their logarithms (V p of a gas
// is nearly constant). False when the derivatives are unusable.
bool newtonChange(const std::array<std::array<double, 2>, 2>& D, const HeldValues& h,
                  const PairUnknowns& u, double T, double p, HeldPair K, std::array<double, 2>& dx, double& shorten) {
    std::array<double, 2> d{};
    std::array<std::array<double, 2>, 2> L = D;
    for (int k = 0; k < h.n; ++k) {
        const auto ik = static_cast<std::size_t>(k);
        d[ik] = h.held[ik] - h.cur[ik];
        const bool volume = heldVolume(K, k);
        if (volume && h.held[ik] > 0.0 && h.cur[ik] > 0.0) {
            d[ik] = std::log(h.held[ik] / h.cur[ik]);
            for (int x = 0; x < u.n; ++x) L[ik][static_cast<std::size_t>(x)] /= h.cur[ik];
        }
        for (int x = 0; x < u.n; ++x)
            if (u.which[static_cast<std::size_t>(x)] == 1) L[ik][static_cast<std::size_t>(x)] *= p;
    }
    std::array<double, 2> dy{};
    if (u.n == 1) {
        // S and H grow with T at fixed p, V falls with p at fixed T along the equilibrium (at
        // frozen amounts a heat-capacity polynomial taken beyond its range may bend back).
        const double slope = L[0][0];
        if (!std::isfinite(slope) || (K == HeldPair::TV ? !(slope < 0.0) : !(slope > 0.0))) return false;
        dy[0] = d[0] / slope;
    } else {
        const double det = L[0][0] * L[1][1] - L[0][1] * L[1][0];
        if (!std::isfinite(det) || det == 0.0) return false;
        dy[0] = (L[1][1] * d[0] - L[0][1] * d[1]) / det;
        dy[1] = (L[0][0] * d[1] - L[1][0] * d[0]) / det;
    }
    shorten = 1.0;
    for (int x = 0; x < u.n; ++x) {
        const auto ix = static_cast<std::size_t>(x);
        if (!std::isfinite(dy[ix])) return false;
        const double tReach = (dy[ix] < 0.0 ? kNewtonTDrop : kNewtonTReach) * T;
        const double reach = u.which[ix] == 0 ? tReach : std::log1p(kNewtonPReach);
        if (std::fabs(dy[ix]) > reach) shorten = std::min(shorten, reach / std::fabs(dy[ix]));
    }
    for (int x = 0; x < u.n; ++x) {
        const auto ix = static_cast<std::size_t>(x);
        dx[ix] = u.which[ix] == 0 ? shorten * dy[ix] : p * std::expm1(shorten * dy[ix]);
    }
    return true;
}

// Standard values at the new pressure of a held volume at fixed T, as the damped step moves
// them: the gas values shifted by ln(p / p before), the pure gases' volumes at p.
void moveToPressure(GLGEWBER_STATE& s, const VarContext& c, double p) {
    RunInput& in = s.inp;
    PureValues& pv = s.pure;
    const int N = in.KOMP_ZAHL;
    if (in.IVLE == 1 || in.IVLE == 3) {
        CompArray pp{};
        thermo::PureFugacities f;
        for (int i = 1; i <= N; ++i) pp(i) = p;
        int st = 0;
        thermo::vapourModel(in.IGAS).pure(N, in.T, pp, f, st, c.areas->eos, c.areas->routines);
        for (int i = 1; i <= N; ++i)
            if (!condensed(in.I_Cp(i))) pv.V0_V(i) = f.V(i);
    }
    const double r = std::log(p / in.P_ANF);
    for (int i = 1; i <= N; ++i) {
        if (!runcodes::ownPurePhase(in.I_Cp(i))) in.G0_iG(i) += r;
        in.G0(i) = in.G0_iG(i);
    }
}

// The next solution of the mixture's loop starts from this one's extents.
void startNextFromThisSolution(GLGEWBER_STATE& s) {
    if (s.var.I_REIN != 0) return;
    for (int j = 1; j <= s.inp.NRR; ++j) s.der.XI_WARM_START(j) = s.sol.XI(j);
    s.der.XI_WARM = true;
}

// The new T and p of a Newton step with the standard values there; the next solution starts
// from this one's extents.
void takeNewtonStep(GLGEWBER_STATE& s, const VarContext& c, HeldPair K, double T, double p) {
    RunInput& in = s.inp;
    VariationState& v = s.var;
    if (K == HeldPair::TV) {
        moveToPressure(s, c, p);
    } else {
        std::unique_ptr<PureWork> own;
        PureWork& w = pureWorkOf(c, own);
        c.setMixtureTemperature(s, T);
        renewPureValues(s, c, T, p, w);
        for (int i = 1; i <= in.KOMP_ZAHL; ++i) in.G0(i) = in.IVLE == 2 ? in.G0_L(i) : in.G0_iG(i);
    }
    v.I_VAR_FLAG = 1;
    v.T_NEW = T;
    v.P_NEW = p;
    in.T_ANF = in.T = T;
    in.P_ANF = in.P = p;
    startNextFromThisSolution(s);
}

// The standard values that the trial points of the frozen derivatives overwrite, kept to put
// them back when no step is taken.
struct StandardValuesKept {
    CompArray G0_iG, H0_iG, CP0_iG, G0_L, H0_L, CP0_L, VO_L, PO_LV;
    PureValues pure;

    explicit StandardValuesKept(const GLGEWBER_STATE& s)
        : G0_iG(s.inp.G0_iG), H0_iG(s.inp.H0_iG), CP0_iG(s.inp.CP0_iG), G0_L(s.inp.G0_L), H0_L(s.inp.H0_L),
          CP0_L(s.inp.CP0_L), VO_L(s.inp.VO_L), PO_LV(s.inp.PO_LV), pure(s.pure) {}
    void restore(GLGEWBER_STATE& s) const {
        RunInput& in = s.inp;
        in.G0_iG = G0_iG;
        in.H0_iG = H0_iG;
        in.CP0_iG = CP0_iG;
        in.G0_L = G0_L;
        in.H0_L = H0_L;
        in.CP0_L = CP0_L;
        in.VO_L = VO_L;
        in.PO_LV = PO_LV;
        s.pure = pure;
    }
};

// One equilibrium Newton step of the pair; false (state as it was) when it cannot be taken.
bool newtonStep(GLGEWBER_STATE& s, const VarContext& c, HeldPair K, const HeldValues& h, double& shorten) {
    RunInput& in = s.inp;
    const PairUnknowns u = unknownsOf(K);
    const double T = in.T, p = in.P;
    // The solution must be an equilibrium of every reaction (no amount used up on the way).
    for (int j = 1; j <= in.NRR; ++j)
        if (!(std::fabs(s.sol.DRG(j)) < 1e-6)) return false;
    std::array<std::array<double, 2>, 2> D{};
    std::array<double, 2> dx{};
    const StandardValuesKept saved(s);
    bool usable = frozenDerivatives(s, c, K, h, u, D);
    usable = usable && addEquilibriumShift(s, c, K, h, u, D) && newtonChange(D, h, u, T, p, K, dx, shorten);
    double TNew = T, pNew = p;
    for (int x = 0; usable && x < u.n; ++x)
        (u.which[static_cast<std::size_t>(x)] == 0 ? TNew : pNew) += dx[static_cast<std::size_t>(x)];
    if (!usable || !(TNew > kTiny) || !(pNew > kTiny)) {
        saved.restore(s);
        c.setMixtureTemperature(s, T);
        return false;
    }
    takeNewtonStep(s, c, K, TNew, pNew);
    return true;
}

// Largest difference of the held values as the Newton step measures it: a volume in its
// logarithm (V p of a gas is nearly constant, so a step shortened in ln p makes its share of
// progress there, while the scaled difference of a volume far above the current one hardly
// moves), the others scaled.
double largestDifference(const HeldValues& h, HeldPair K) {
    double d = 0.0;
    for (int k = 0; k < h.n; ++k) {
        const auto i = static_cast<std::size_t>(k);
        const bool volume = heldVolume(K, k);
        const bool logarithm = volume && h.held[i] > 0.0 && h.cur[i] > 0.0;
        d = std::max(d, std::fabs(logarithm ? std::log(h.held[i] / h.cur[i]) : h.d(k)));
    }
    return d;
}

// The damped steps take the rest of the loop, from a fresh memory.
void giveUpNewton(HeldStepMemory& m, HeldPair K, int I_REIN) {
    m = HeldStepMemory{};
    m.K = K;
    m.I_REIN = I_REIN;
    m.newton = -1;
}

// The last Newton step halved back towards where it started (T linear, p in its logarithm, as
// the step was taken); the next solution starts from the extents solved there.
void halveNewtonStep(GLGEWBER_STATE& s, const VarContext& c, HeldPair K, HeldStepMemory& m) {
    RunInput& in = s.inp;
    const double T = 0.5 * (m.TFrom + in.T);
    const double p = m.PFrom * std::sqrt(in.P / m.PFrom);
    for (int j = 1; j <= in.NRR; ++j) s.sol.XI(j) = s.der.XI_WARM_START(j);
    takeNewtonStep(s, c, K, T, p);
    m.T = in.T;
    m.P = in.P;
    m.reachNewton *= 0.5;
    ++m.halvings;
}

// The Newton path of a loop: true when it has decided this round (a step taken, or the held
// values met); false hands the round to the damped steps, for good once a step still made too
// little progress after its halvings.
bool newtonRound(GLGEWBER_STATE& s, const VarContext& c, HeldPair K, const HeldValues& h, bool follows) {
    RunInput& in = s.inp;
    VariationState& v = s.var;
    HeldStepMemory& m = v.last;
    if (!newtonApplies(s, K) || m.newton < 0) return false;
    const double d = largestDifference(h, K);
    const bool inThresholds = h.metWithin(0.0);
    if (h.metWithin(kTolNewtonMet)) {
        m = HeldStepMemory{};
        return true;
    }
    const int taken = follows ? m.newton : 0;
    // Met within the thresholds before any step: nothing to do.
    if (inThresholds && taken == 0) {
        m = HeldStepMemory{};
        return true;
    }
    // A shortened step is asked for the same share of its own length.
    const double asked = 1.0 - (1.0 - kNewtonProgress) * m.reachNewton;
    if (taken > 0 && !(d <= asked * m.dNewton)) {
        // Too little progress: within the thresholds the values count as met; otherwise the
        // step is halved, and after its last halving (or at once for a step that moved neither
        // T nor p) the damped steps go on from here.
        if (inThresholds) {
            m = HeldStepMemory{};
            return true;
        }
        const bool moved = m.T != m.TFrom || m.P != m.PFrom;
        if (moved && m.halvings < kNewtonHalvings) {
            halveNewtonStep(s, c, K, m);
            return true;
        }
        giveUpNewton(m, K, v.I_REIN);
        return false;
    }
    double shorten = 1.0;
    const double TFrom = in.T, PFrom = in.P;
    if (taken >= kNewtonMax || !newtonStep(s, c, K, h, shorten)) {
        if (inThresholds) {
            m = HeldStepMemory{};
            return true;
        }
        giveUpNewton(m, K, v.I_REIN);
        return false;
    }
    m = HeldStepMemory{};
    m.n = h.n;
    m.floor = h.floor;
    m.K = K;
    m.I_REIN = v.I_REIN;
    m.T = in.T;
    m.P = in.P;
    for (int k = 0; k < h.n; ++k) m.d[static_cast<std::size_t>(k)] = h.d(k);
    m.newton = taken + 1;
    m.dNewton = d;
    m.TFrom = TFrom;
    m.PFrom = PFrom;
    m.reachNewton = shorten;
    return true;
}

void rememberStep(HeldStepMemory& m, const RunInput& in, const VariationState& v, HeldPair K, const HeldValues& h,
                  const std::array<double, 2>& target) {
    if (m.n == 0) {
        m.M = {{{1.0, 0.0}, {0.0, 1.0}}};
        m.n = h.n;
        m.floor = h.floor;
    }
    m.K = K;
    m.I_REIN = v.I_REIN;
    m.T = in.T;
    m.P = in.P;
    for (int k = 0; k < h.n; ++k) {
        const auto i = static_cast<std::size_t>(k);
        m.d[i] = h.d(k);
        m.t[i] = (target[i] - h.cur[i]) / h.scale(k);
    }
}

// One step of the held pair towards the targets (index 0 the volume when the pair holds one);
// `tpTol` is the threshold of the combined search.
void stepTowards(GLGEWBER_STATE& s, const VarContext& c, HeldPair K, const std::array<double, 2>& target,
                 double tpTol = kTpVarTol) {
    RunInput& in = s.inp;
    VariationState& v = s.var;
    const int N = in.KOMP_ZAHL;
    const PhaseSplit ph = phaseSplitOf(v);
    auto renewG0 = [&]() {
        for (int i = 1; i <= N; ++i) {
            if (in.IVLE == 1 || in.IVLE == 3) in.G0(i) = in.G0_iG(i);
            else if (in.IVLE == 2) in.G0(i) = in.G0_L(i);
        }
    };
    if (K == HeldPair::TV) {
        double pNew = 0.0;
        if (DRUCKVAR(s, c, v.I_REIN, in.T, in.P_ANF, target[0], ph, pNew) != 0) {
            v.IRC_VAR = kVarPressureFailed;
            return;
        }
        v.I_VAR_FLAG = 1;
        v.T_NEW = in.T;
        v.P_NEW = pNew;
        const double r = std::log(pNew / in.P_ANF);
        in.P_ANF = in.P = pNew;
        for (int i = 1; i <= N; ++i) {
            if (!runcodes::ownPurePhase(in.I_Cp(i))) in.G0_iG(i) += r;
            in.G0(i) = in.G0_iG(i);
        }
        return;
    }
    if (atFixedPressure(K)) {
        double TNew = 0.0;
        int it = 0;
        const int st = TEMPVAR(s, c, static_cast<int>(K), v.I_REIN, in.T_ANF, in.P, target[0], ph, TNew, it);
        v.P_NEW = in.P;
        renewG0();
        if (st != 0) {
            v.IRC_VAR = st == 4 ? kVarPureFunctions : kVarTemperatureFailed;
            return;
        }
        v.I_VAR_FLAG = 1;
        v.T_NEW = TNew;
        in.T_ANF = in.T = TNew;
        return;
    }
    double TNew = in.T_ANF, pNew = in.P_ANF;
    if (TP_VAR(s, c, static_cast<int>(K), v.I_REIN, in.T_ANF, in.P_ANF, target[0], target[1], ph, TNew, pNew, tpTol) != 0) {
        v.IRC_VAR = kVarCombinedFailed;
        return;
    }
    renewG0();
    v.I_VAR_FLAG = 1;
    v.T_NEW = TNew;
    v.P_NEW = pNew;
    in.T_ANF = in.T = TNew;
    in.P_ANF = in.P = pNew;
}

// A closing step: where it fails, the state is put back as it was and the held values count as
// met within their thresholds.
void closingStep(GLGEWBER_STATE& s, const VarContext& c, HeldPair K, const HeldValues& h) {
    VariationState& v = s.var;
    HeldStepMemory& m = v.last;
    std::array<double, 2> t{};
    if (m.closing >= kClosingMax || !closingChange(m, h, t)) {
        m = HeldStepMemory{};
        return;
    }
    std::array<double, 2> target{};
    for (int k = 0; k < h.n; ++k) {
        const auto i = static_cast<std::size_t>(k);
        target[i] = h.cur[i] + t[i] * h.scale(k);
    }
    const auto in = std::make_unique<RunInput>(s.inp);
    const auto pure = std::make_unique<PureValues>(s.pure);
    const CompArray vvi = s.sol.V_V_I;
    const double TNew = v.T_NEW, PNew = v.P_NEW;
    // The damped steps' threshold of the combined search stops at differences near 1e-8.
    stepTowards(s, c, K, target, kTpVarTolClosing);
    if (v.IRC_VAR != 0) {
        s.inp = *in;
        s.pure = *pure;
        s.sol.V_V_I = vvi;
        v.T_NEW = TNew;
        v.P_NEW = PNew;
        v.IRC_VAR = v.I_VAR_FLAG = 0;
        c.setMixtureTemperature(s, s.inp.T);
        m = HeldStepMemory{};
        return;
    }
    startNextFromThisSolution(s);
    const int closing = m.closing + 1;
    rememberStep(m, s.inp, v, K, h, target);
    m.closing = closing;
}

} // namespace

void VARIATION(GLGEWBER_STATE& s, const VarContext& c) {
    RunInput& in = s.inp;
    VariationState& v = s.var;
    const HeldPair K = pairOf(v.ISO_VAR);
    v.I_VAR_FLAG = 0;
    v.IRC_VAR = 0;
    HeldValues h = heldValuesOf(in, v, K);
    if (h.n == 0) return;
    HeldStepMemory& m = v.last;
    const bool newtonGivenUp = m.newton < 0 && m.K == K && m.I_REIN == v.I_REIN;
    const bool follows = followStep(m, in, v, K, h);
    if (newtonGivenUp) {
        m.newton = -1;
        m.K = K;
        m.I_REIN = v.I_REIN;
    }
    else if (newtonRound(s, c, K, h, follows)) return;
    if (h.metWithin(0.0)) {
        // Met within the thresholds. A loop that has been stepping goes on with closing steps,
        // undamped by the estimated response, until the held values are met to rounding; so
        // that the balances of the end state close.
        if (follows && !h.metWithin(kTolClosed)) closingStep(s, c, K, h);
        else m = HeldStepMemory{};
        return;
    }
    std::array<double, 2> target{};
    if (K == HeldPair::TV) {
        // The volume of a liquid does not depend on the pressure: no pressure can meet it.
        if (in.IVLE == 2) {
            v.IRC_VAR = kVarPressureFailed;
            return;
        }
        const double d = in.V_INP - v.V_CUR;
        const double ref = std::max(std::fabs(v.V_CUR), kScaleFloor);
        target[0] = std::fabs(d / ref) > kStep ? v.V_CUR + kStep * d : v.V_CUR + d;
    } else if (atFixedPressure(K)) {
        target[0] = v.SHU_CUR + kStep * (in.SHU_INP - v.SHU_CUR);
    } else {
        if (in.IVLE == 2) {
            v.IRC_VAR = kVarCombinedFailed;
            return;
        }
        target[0] = v.V_CUR + kStep * (in.V_INP - v.V_CUR);
        target[1] = v.SHU_CUR + kStep * (in.SHU_INP - v.SHU_CUR);
    }
    stepTowards(s, c, K, target);
    if (v.IRC_VAR != 0) {
        m = HeldStepMemory{};
        return;
    }
    startNextFromThisSolution(s);
    rememberStep(m, in, v, K, h, target);
}

void solveHeldStep(GLGEWBER_STATE& s, const VarContext& c, const SolverIo& io) {
    BERECHN(s, c.mixture(), io);
    VariationState& v = s.var;
    HeldStepMemory& m = v.last;
    const HeldPair K = pairOf(v.ISO_VAR);
    const bool afterNewtonStep = m.newton > 0 && m.K == K && m.I_REIN == v.I_REIN && s.inp.NRR > 0;
    if (s.sol.IRC_BERECHN == number(SolveStatus::Converged) || !afterNewtonStep) return;
    // Back where the step started, from the extents solved there.
    for (int j = 1; j <= s.inp.NRR; ++j) s.sol.XI(j) = s.der.XI_WARM_START(j);
    takeNewtonStep(s, c, K, m.TFrom, m.PFrom);
    giveUpNewton(m, K, v.I_REIN);
    s.sol.DRG.fill(0.0);
    BERECHN(s, c.mixture(), io);
}

} // namespace vestral::eqsolv
