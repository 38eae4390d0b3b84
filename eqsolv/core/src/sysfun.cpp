#include "eqsolv/core/sysfun.hpp"

#include "eqsolv/core/thermo_models.hpp"

#include "solver_parts.hpp"

#include <common/constants.hpp>
#include <common/run_codes.hpp>
#include <common/thresholds.hpp>
#include <thermo/eos_deriv.hpp>
#include <thermo/eos_mix.hpp>

#include <cmath>
#include <limits>

namespace vestral::eqsolv {

namespace {

constexpr double kR = kGasConstant;
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

bool condensed(int icp) { return runcodes::ownPurePhase(icp); }
double ratio(double a, double b) { return b != 0.0 && std::isfinite(b) ? a / b : kNaN; }

// Composition terms of the phase at the point: ln of the fugacity or activity coefficient,
// its temperature (and pressure) derivatives, partial molar volumes and the phase volume with
// its derivatives.
struct PhaseTerms {
    CompArray lam, tau, tauT, piP, piT, vi, vTi;
    double v = 0.0, vT = 0.0, vp = 0.0, pT = 0.0, pTT = 0.0, QT = 0.0;
};

// Gas phase: the mixture model's fugacity coefficients and, for a real gas, the second
// temperature derivatives; condensed components take their pure vapour volume.
void gasTerms(GLGEWBER_STATE& s, const VarContext& c, const CourseCrit& cc, const ExtentPoint& pt, PhaseTerms& t) {
    const RunInput& in = s.inp;
    const PureValues& pv = s.pure;
    const int N = in.KOMP_ZAHL;
    const double T = pt.T, p = pt.p;
    GasMixture gm;
    c.mixture().gasFugacity(N, T, p, pt.x, gm);
    t.v = gm.V;
    t.vT = gm.DV_DT;
    t.vp = gm.DV_DP;
    t.pT = ratio(-t.vT, t.vp);
    for (int i = 1; i <= N; ++i) {
        t.tau(i) = gm.DLNPHI_DT(i);
        t.piP(i) = gm.DLNPHI_DP(i);
        t.vi(i) = gm.VI(i);
    }
    if (c.thermoModels && !c.thermoModels->vapour().ideal()) {
        thermo::ModelAreas& a = c.thermoModels->areas();
        thermo::CritTables cr = cc.crit;
        double V = t.v;
        thermo::EOS_WORK work;
        const thermo::SecondTDerivatives d2 = thermo::ZWABL_FUG(c.thermoModels->vapour(), in.Mi_Regel,
                                                                s.der.I_PHASE_MOD, N, in.RNY, cr, T, p, pt.x, V, pt.N,
                                                                a, work);
        t.pTT = d2.d2p_dT2;
        t.QT = d2.dQ_dT;
        for (int i = 1; i <= N; ++i) {
            t.tauT(i) = d2.d2lnphi_dT2(i);
            t.piT(i) = d2.d2lnphi_dpdT(i);
        }
    }
    for (int i = 1; i <= N; ++i) {
        t.vTi(i) = kR * (1.0 / p + t.piP(i) + T * t.piT(i));
        t.lam(i) = gm.PHI(i) > kZero ? std::log(gm.PHI(i)) : 0.0;
        if (condensed(in.I_Cp(i))) {
            t.vi(i) = pv.V0_V(i);
            t.lam(i) = t.tau(i) = t.tauT(i) = t.piP(i) = 0.0;
        }
    }
}

// Liquid phase: activity coefficients and their temperature derivatives; pure liquid volumes.
void liquidTerms(const GLGEWBER_STATE& s, const VarContext& c, const ExtentPoint& pt, PhaseTerms& t) {
    const RunInput& in = s.inp;
    const PureValues& pv = s.pure;
    const int N = in.KOMP_ZAHL;
    const PropertyModels& models = c.mixture();
    CompArray gamma, d2;
    models.activity(N, pt.T, pt.x, gamma);
    models.activityDerivT(N, pt.T, pt.x, t.tau, d2);
    double sumDv = 0.0;
    for (int i = 1; i <= N; ++i) {
        t.lam(i) = gamma(i) > kZero ? std::log(gamma(i)) : 0.0;
        t.tauT(i) = d2(i);
        t.vi(i) = in.VO_L(i);
        t.vTi(i) = pv.DVO_L_DT(i);
        sumDv += pt.n(i) * pv.DVO_L_DT(i);
    }
    t.vT = ratio(sumDv, pt.N);
}

// Sums over the components: of the phase (amount-weighted, as multiples of R T or R) and along
// the extent (stoichiometric-weighted).
struct ComponentSums {
    double g = 0, h = 0, sr = 0, cp = 0, V = 0, dmu = 0, dhr = 0, dsr = 0, dc = 0, dv = 0, nuvT = 0;
    double sumNu2n = 0, sumNu = 0, lnPi = 0.0;
};

// Standard chemical potential of component i at the point, as a multiple of R T.
double standardPotential(const RunInput& in, bool gas, const ExtentPoint& pt, int i) {
    return gas ? in.G0_iG(i) + (condensed(in.I_Cp(i)) ? 0.0 : pt.delta) : in.G0_L(i);
}

} // namespace

double givenConstantShift(const GLGEWBER_STATE& s, const ExtentPoint& pt) {
    const RunInput& in = s.inp;
    if (in.IDAT != runcodes::reaction_data::kGivenByUser) return 0.0;
    const bool gas = in.IVLE == 1;
    double sum = 0.0;
    for (int i = 1; i <= in.KOMP_ZAHL; ++i)
        sum += in.RNY(i, 1) * (detail::givenDataPressureTerm(s, i, !gas, pt.p, kR * pt.T) -
                               standardPotential(in, gas, pt, i));
    return s.der.DRG0_INP(1) + sum;
}

namespace {

ComponentSums componentSums(const RunInput& in, bool gas, const ExtentPoint& pt, const PhaseTerms& t, double shift) {
    const double T = pt.T;
    ComponentSums z;
    double prodPi = 1.0;
    for (int i = 1; i <= in.KOMP_ZAHL; ++i) {
        const bool cond = condensed(in.I_Cp(i));
        const double nu = in.RNY(i, 1);
        double mu0 = standardPotential(in, gas, pt, i);
        const double h0 = gas ? in.H0_iG(i) : in.H0_L(i);
        const double cp0 = gas ? in.CP0_iG(i) : in.CP0_L(i);
        double mu = mu0, hi = h0, cpi = cp0;
        if (!cond) {
            mu = mu0 + std::log(pt.x(i)) + t.lam(i);
            hi = h0 - T * t.tau(i);
            // cp/R = cp0 - d(T^2 tau)/dT. Liquid: tauT is the full second derivative. Gas: tauT
            // is taken at fixed molar volume and the volume term stands for one tau.
            cpi = cp0 - T * (T * t.tauT(i) + (gas ? 1.0 : 2.0) * t.tau(i));
        }
        const double si = hi - mu;
        z.g += pt.n(i) * mu;
        z.h += pt.n(i) * hi;
        z.sr += pt.n(i) * si;
        z.cp += pt.n(i) * cpi;
        z.V += pt.n(i) * t.vi(i);
        z.dmu += nu * mu;
        z.dhr += nu * hi;
        z.dsr += nu * si;
        z.dc += nu * cpi;
        z.dv += nu * t.vi(i);
        z.nuvT += nu * t.vTi(i);
        z.sumNu2n += nu * nu / pt.n(i);
        z.sumNu += nu;
        if (!cond && std::fabs(nu) > kZero) prodPi *= std::pow(std::exp(t.lam(i)) * pt.x(i), nu);
    }
    z.lnPi = std::log(prodPi);
    z.dmu += shift;
    z.dsr -= shift;
    // The system carries the given reaction's difference for every kmol of extent from the start.
    z.g += shift * pt.xi;
    z.sr -= shift * pt.xi;
    return z;
}

// G, H, V, A, U, S, the heat capacities and the reaction values along the extent.
void systemValues(const ExtentPoint& pt, const PhaseTerms& t, const ComponentSums& z, ExtentFunctions& o) {
    const double T = pt.T, p = pt.p;
    const double RT = kR * T;
    o.G = RT * z.g;
    o.H = RT * z.h;
    o.V = z.V;
    o.A = o.G - p * z.V;
    o.U = o.H - p * z.V;
    o.S = kR * z.sr;
    o.Cp = kR * z.cp;
    o.Cv = o.Cp - T * t.pT * pt.N * t.vT;
    o.dg = RT * z.dmu;
    o.dh = RT * z.dhr;
    o.ds = kR * z.dsr;
    o.dv = z.dv;
    o.dcp = kR * z.dc;
    o.dcv = o.dcp - T * (t.QT * t.vT + t.pTT * z.dv + t.pT * z.nuvT);
}

// Second derivative of G along the extent from the composition derivatives of the phase model,
// and dp/dxi at constant T and V.
void extentCurvature(const GLGEWBER_STATE& s, const VarContext& c, bool gas, const ExtentPoint& pt,
                     const PhaseTerms& t, const ComponentSums& z, ExtentFunctions& o) {
    const RunInput& in = s.inp;
    const int N = in.KOMP_ZAHL;
    const double T = pt.T, p = pt.p;
    const PropertyModels& models = c.mixture();
    CompMatrix D1, D2m;
    CompArray D3;
    double sumD1 = 0.0;
    if (gas) {
        CompArray w, sumNyVec;
        for (int i = 1; i <= N; ++i) w(i) = 1.0;
        sumNyVec(1) = z.sumNu;
        double Vm = t.v;
        models.gasFugacityDerivXi({1, in.RNY, sumNyVec, z.sumNu},
                                  {N, T, p, pt.N, pt.x, w, Vm}, {D1, D2m, D3});
        for (int i = 1; i <= N; ++i)
            if (!condensed(in.I_Cp(i))) sumD1 += in.RNY(i, 1) * D1(i, 1);
    } else {
        models.activityDerivXi(N, 1, in.RNY, T, pt.x, pt.N, D1);
        for (int i = 1; i <= N; ++i) sumD1 += in.RNY(i, 1) * D1(i, 1);
    }
    o.D2 = kR * T * (z.sumNu2n - ratio(z.sumNu * z.sumNu, pt.N) + sumD1);
    if (gas)
        o.Pxi = std::fabs(t.vT) > kZero ? ratio(t.pT * z.dv, pt.N * t.vT) : D3(1);
    else
        o.Pxi = 0.0;
}

// Reaction values along the extent for each of the six held pairs (columns DRG .. DRT).
void heldPairValues(const ExtentPoint& pt, const PhaseTerms& t, const ComponentSums& z, int held,
                    ExtentFunctions& o) {
    const double T = pt.T, p = pt.p, dv = z.dv, V = z.V, pT = t.pT;
    const double S = o.S, Cp = o.Cp, Cv = o.Cv, Pxi = o.Pxi, NvT = pt.N * t.vT;
    auto& P = o.pair;
    P[0] = {o.dg, o.dg - p * dv, o.dh, o.dh - p * dv, o.ds, dv, 0.0, 0.0};
    const double druTV = o.dh - T * NvT * Pxi;
    const double drsTV = o.ds - pT * dv;
    P[1] = {o.dg + V * Pxi, o.dg, druTV + V * Pxi, druTV, drsTV, 0.0, Pxi, 0.0};
    {
        const double drt = ratio(-T * o.ds, Cp);
        const double drv = NvT * drt + dv;
        const double drg = o.dg - S * drt;
        P[2] = {drg, drg - p * drv, o.dg, o.dg - p * drv, 0.0, drv, 0.0, drt};
    }
    {
        const double drt = ratio(-T * drsTV, Cv);
        const double drp = pT * drt + Pxi;
        const double dra = o.dg - S * drt;
        P[3] = {dra + V * drp, dra, o.dg + V * drp, o.dg, 0.0, 0.0, drp, drt};
    }
    {
        const double drt = ratio(-o.dh, Cp);
        const double drv = NvT * drt + dv;
        const double drg = o.dg - S * drt;
        P[4] = {drg, drg - p * drv, 0.0, -p * drv, -o.dg / T, drv, 0.0, drt};
    }
    {
        const double drt = ratio(-druTV, Cv);
        const double drp = pT * drt + Pxi;
        const double dra = o.dg - S * drt;
        P[5] = {dra + V * drp, dra, V * drp, 0.0, -o.dg / T, 0.0, drp, drt};
    }
    o.DRZ_CHA = (held == 5 || held == 6) ? -o.dg / T : o.dg;
    o.lnPi = z.lnPi;
    o.DPDT = pT;
    o.DVDT = NvT;
    o.DSP_SV = NvT * Pxi;
    o.DHP_UV = T * NvT * Pxi;
}

} // namespace

void pointFunctions(GLGEWBER_STATE& s, const VarContext& c, const CourseCrit& cc, int held, const ExtentPoint& pt,
                    ExtentFunctions& o) {
    const bool gas = s.inp.IVLE == 1;
    PhaseTerms t;
    if (gas) gasTerms(s, c, cc, pt, t);
    else liquidTerms(s, c, pt, t);
    const ComponentSums z = componentSums(s.inp, gas, pt, t, givenConstantShift(s, pt));
    systemValues(pt, t, z, o);
    extentCurvature(s, c, gas, pt, t, z, o);
    heldPairValues(pt, t, z, held, o);
}
} // namespace vestral::eqsolv
