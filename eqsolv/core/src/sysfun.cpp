#include "eqsolv/core/sysfun.hpp"

#include "eqsolv/core/thermo_models.hpp"

#include <common/constants.hpp>
#include <thermo/eos_deriv.hpp>
#include <thermo/eos_mix.hpp>

#include <cmath>
#include <limits>

namespace vestral::eqsolv {

namespace {

constexpr double kR = kGasConstant;
constexpr double kTiny = 1e-11;
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

bool condensed(int icp) { return icp == 3 || icp == 4; }
double ratio(double a, double b) { return b != 0.0 && std::isfinite(b) ? a / b : kNaN; }

} // namespace

void pointFunctions(GLGEWBER_STATE& s, const VarContext& c, const CourseCrit& cc, int held, const ExtentPoint& pt,
                    ExtentFunctions& o) {
    const RunInput& in = s.inp;
    const PureValues& pv = s.pure;
    const int N = in.KOMP_ZAHL;
    const double T = pt.T, p = pt.p;
    const bool gas = in.IVLE == 1;
    CompArray lam, tau, tauT, piP, piT, vi, vTi;
    double v = 0.0, vT = 0.0, vp = 0.0, pT = 0.0, pTT = 0.0, QT = 0.0;
    const PropertyModels& models = c.mixture();
    if (gas) {
        GasMixture gm;
        models.gasFugacity(in.IGAS, in.Mi_Regel, s.der.I_PHASE_MOD, N, T, p, pt.x, gm);
        v = gm.V;
        vT = gm.DV_DT;
        vp = gm.DV_DP;
        pT = ratio(-vT, vp);
        for (int i = 1; i <= N; ++i) {
            tau(i) = gm.DLNPHI_DT(i);
            piP(i) = gm.DLNPHI_DP(i);
            vi(i) = gm.VI(i);
        }
        if (in.IGAS > 0 && c.thermoModels) {
            thermo::ModelAreas& a = c.thermoModels->areas();
            thermo::CritTables cr = cc.crit;
            double V = v;
            thermo::EOS_WORK work;
            const thermo::SecondTDerivatives d2 = thermo::ZWABL_FUG(in.IGAS, in.Mi_Regel, s.der.I_PHASE_MOD, N,
                                                                    in.RNY, cr, T, p, pt.x, V, pt.N, a, work);
            pTT = d2.d2p_dT2;
            QT = d2.dQ_dT;
            for (int i = 1; i <= N; ++i) {
                tauT(i) = d2.d2lnphi_dT2(i);
                piT(i) = d2.d2lnphi_dpdT(i);
            }
        }
        for (int i = 1; i <= N; ++i) {
            vTi(i) = kR * (1.0 / p + piP(i) + T * piT(i));
            lam(i) = gm.PHI(i) > kTiny ? std::log(gm.PHI(i)) : 0.0;
            if (condensed(in.I_Cp(i))) {
                vi(i) = pv.V0_V(i);
                lam(i) = tau(i) = tauT(i) = piP(i) = 0.0;
            }
        }
    } else {
        CompArray gamma, d2;
        models.activity(in.IGL, N, T, pt.x, gamma);
        models.activityDerivT(in.IGL, in.IGAS, in.Mi_Regel, s.der.I_PHASE_MOD, N, T, pt.x, tau, d2);
        double sumDv = 0.0;
        for (int i = 1; i <= N; ++i) {
            lam(i) = gamma(i) > kTiny ? std::log(gamma(i)) : 0.0;
            tauT(i) = d2(i);
            vi(i) = in.VO_L(i);
            vTi(i) = pv.DVO_L_DT(i);
            sumDv += pt.n(i) * pv.DVO_L_DT(i);
        }
        vT = ratio(sumDv, pt.N);
    }

    double g = 0, h = 0, sr = 0, cp = 0, V = 0, dmu = 0, dhr = 0, dsr = 0, dc = 0, dv = 0, nuvT = 0;
    double sumNu2n = 0, sumNu = 0, lnPi = 0.0, prodPi = 1.0;
    for (int i = 1; i <= N; ++i) {
        const bool cond = condensed(in.I_Cp(i));
        const double nu = in.RNY(i, 1);
        double mu0 = gas ? in.G0_iG(i) + (cond ? 0.0 : pt.delta) : in.G0_L(i);
        const double h0 = gas ? in.H0_iG(i) : in.H0_L(i);
        const double cp0 = gas ? in.CP0_iG(i) : in.CP0_L(i);
        double mu = mu0, hi = h0, cpi = cp0;
        if (!cond) {
            mu = mu0 + std::log(pt.x(i)) + lam(i);
            hi = h0 - T * tau(i);
            // cp/R = cp0 - d(T^2 tau)/dT. Liquid: tauT is the full second derivative. Gas: tauT
            // is taken at fixed molar volume and the volume term stands for one tau.
            cpi = cp0 - T * (T * tauT(i) + (gas ? 1.0 : 2.0) * tau(i));
        }
        const double si = hi - mu;
        g += pt.n(i) * mu;
        h += pt.n(i) * hi;
        sr += pt.n(i) * si;
        cp += pt.n(i) * cpi;
        V += pt.n(i) * vi(i);
        dmu += nu * mu;
        dhr += nu * hi;
        dsr += nu * si;
        dc += nu * cpi;
        dv += nu * vi(i);
        nuvT += nu * vTi(i);
        sumNu2n += nu * nu / pt.n(i);
        sumNu += nu;
        if (!cond && std::fabs(nu) > kTiny) prodPi *= std::pow(std::exp(lam(i)) * pt.x(i), nu);
    }
    lnPi = std::log(prodPi);

    const double RT = kR * T;
    o.G = RT * g;
    o.H = RT * h;
    o.V = V;
    o.A = o.G - p * V;
    o.U = o.H - p * V;
    o.S = kR * sr;
    o.Cp = kR * cp;
    o.Cv = o.Cp - T * pT * pt.N * vT;
    o.dg = RT * dmu;
    o.dh = RT * dhr;
    o.ds = kR * dsr;
    o.dv = dv;
    o.dcp = kR * dc;
    o.dcv = o.dcp - T * (QT * vT + pTT * dv + pT * nuvT);

    // Composition derivatives of the phase model along the extent.
    CompMatrix D1, D2m;
    CompArray D3;
    double sumD1 = 0.0;
    if (gas) {
        CompArray w, sumNyVec;
        for (int i = 1; i <= N; ++i) w(i) = 1.0;
        sumNyVec(1) = sumNu;
        double Vm = v;
        models.gasFugacityDerivXi({in.IGAS, in.Mi_Regel, s.der.I_PHASE_MOD}, {1, in.RNY, sumNyVec, sumNu},
                                  {N, T, p, pt.N, pt.x, w, Vm}, {D1, D2m, D3});
        for (int i = 1; i <= N; ++i)
            if (!condensed(in.I_Cp(i))) sumD1 += in.RNY(i, 1) * D1(i, 1);
    } else {
        models.activityDerivXi(in.IGL, N, 1, in.RNY, T, pt.x, pt.N, D1);
        for (int i = 1; i <= N; ++i) sumD1 += in.RNY(i, 1) * D1(i, 1);
    }
    o.D2 = RT * (sumNu2n - ratio(sumNu * sumNu, pt.N) + sumD1);
    if (gas)
        o.Pxi = std::fabs(vT) > kTiny ? ratio(pT * dv, pt.N * vT) : D3(1);
    else
        o.Pxi = 0.0;

    const double S = o.S, Cp = o.Cp, Cv = o.Cv, Pxi = o.Pxi, NvT = pt.N * vT;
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
    o.lnPi = lnPi;
    o.DPDT = pT;
    o.DVDT = NvT;
    o.DSP_SV = NvT * Pxi;
    o.DHP_UV = T * NvT * Pxi;
}

} // namespace vestral::eqsolv
