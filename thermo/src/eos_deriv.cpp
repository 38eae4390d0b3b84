// Extent derivatives, second temperature derivatives and the Poynting correction.

#include <cmath>

#include "common/constants.hpp"
#include "thermo/eos_deriv.hpp"
#include "thermo/comp_index.hpp"
#include "vapour_kinds.hpp"

namespace vestral::thermo {

namespace {

constexpr double R = vestral::kGasConstant;

// Zeroes the extent derivatives of ln phi and of volume for n components and NRR reactions.
void clearComposition(int n, int NRR, ExtentDerivatives& d)
{
    for (int i = 1; i <= n; ++i)
        for (int j = 1; j <= NRR; ++j) d.dlnphi_dxi(i, j) = d.dv_dxi(i, j) = 0.0;
}

} // namespace

// Dispatches on IGAS; the mixing rule and phase model arguments are not used here.
void DFUZUKSI(int IGAS, const MiRegel& /*Mi_Regel*/, int /*I_PHASE_MOD*/, int KOMP_ZAHL, const ReactionSums& reactions,
              double T, double p, double Ntot, const CompArray& y, const CompArray& w, double& V,
              ExtentDerivatives& d, int& status, const EOS_MIX& eos)
{
    vapourModel(IGAS).extentDerivatives({KOMP_ZAHL, T, y}, p, reactions, Ntot, w, V, d, status, eos);
}

void VapourModel::extentDerivatives(const GasPoint& at, double p, const ReactionSums& reactions, double Ntot,
                                    const CompArray& w, double& V, ExtentDerivatives& d, int& status,
                                    const EOS_MIX& eos) const
{
    const int NRR = reactions.NRR;
    const double T = at.T;
    // Without a vapour amount or a state nothing can be divided by.
    const bool badState = !ideal() && (!(T > 0.0) || !(p > 0.0));
    // A non-positive or non-finite amount, or a non-finite T or p, zeroes every derivative and
    // sets status 1 before the model step. The ideal model skips the positivity check on T and p.
    if (!(Ntot > 0.0) || !std::isfinite(Ntot) || !std::isfinite(T) || !std::isfinite(p) || badState) {
        clearComposition(at.N, NRR, d);
        for (int j = 1; j <= NRR; ++j) d.dp_dxi(j) = 0.0;
        status = 1;
        return;
    }
    compositionDerivatives(at, p, reactions, Ntot, w, V, d, status, eos);
}

// The ideal gas: no composition derivatives; the status stays.
void VapourModel::compositionDerivatives(const GasPoint& at, double, const ReactionSums& reactions, double Ntot,
                                         const CompArray&, double& V, ExtentDerivatives& d, int&,
                                         const EOS_MIX&) const
{
    const double RT = R * at.T;
    clearComposition(at.N, reactions.NRR, d);
    // Derivative at fixed volume: RT·SUM_NY/(Ntot V). For example, SUM_NY = 1 with V = RT/p gives
    // p/Ntot. A non-positive V gives 0.
    for (int j = 1; j <= reactions.NRR; ++j) d.dp_dxi(j) = V > 0.0 ? RT * reactions.SUM_NY(j) / (Ntot * V) : 0.0;
}

// The general cubic: composition derivatives taken as 0.
void GeneralCubicModel::compositionDerivatives(const GasPoint& at, double p, const ReactionSums& reactions,
                                               double Ntot, const CompArray&, double&, ExtentDerivatives& d,
                                               int& status, const EOS_MIX&) const
{
    clearComposition(at.N, reactions.NRR, d);
    // Same value as the ideal branch when V = RT/p, written with p directly; the status is reset
    // to 0.
    for (int j = 1; j <= reactions.NRR; ++j) d.dp_dxi(j) = p * reactions.SUM_NY(j) / Ntot;
    status = 0;
}

void VirialModel::compositionDerivatives(const GasPoint& at, double p, const ReactionSums& reactions, double Ntot,
                                         const CompArray& w, double& V, ExtentDerivatives& d, int& status,
                                         const EOS_MIX& eos) const
{
    const int NRR = reactions.NRR;
    const CompMatrix& RNY = reactions.RNY;
    const CompArray& SUM_NY = reactions.SUM_NY;
    CompMatrix &dlnphi_dxi = d.dlnphi_dxi, &dv_dxi = d.dv_dxi;
    CompArray& dp_dxi = d.dp_dxi;
    const int n = at.N;
    const CompArray& y = at.y;
    const double RT = R * at.T;
    // S(i) = sum_k w_k y_k B_ik, and Bw = sum_i w_i y_i S(i), the weighted mixture coefficient.
    CompArray S{};
    double Bw = 0.0;
    for (int i = 1; i <= n; ++i) {
        double s = 0.0;
        for (int k = 1; k <= n; ++k) s += w(k) * y(k) * eos.BA(i, k);
        S(i) = s;
        Bw += w(i) * y(i) * s;
    }
    CompArray T1{};
    for (int j = 1; j <= NRR; ++j) {
        double t1 = 0.0;
        // T1(j) sums reaction j's stoichiometry weighted by w and S, and t2 is the same sum taken
        // against row i of B.
        for (int l = 1; l <= n; ++l) t1 += RNY(l, j) * w(l) * S(l);
        T1(j) = t1;
        for (int i = 1; i <= n; ++i) {
            double t2 = 0.0;
            for (int l = 1; l <= n; ++l) t2 += RNY(l, j) * w(l) * eos.BA(i, l);
            // X is the extent derivative of component i's volume term, and the ln phi derivative
            // is X scaled by p/RT, in the same way that ln phi = X p/RT in FUKVIRI.
            const double X = -2.0 * ((S(i) - Bw) * SUM_NY(j) - t2 + t1) / Ntot;
            dv_dxi(i, j) = X;
            dlnphi_dxi(i, j) = X * p / RT;
        }
    }
    // The caller's V is overwritten with the truncated virial volume RT/p + Bw.
    V = RT / p + Bw;
    for (int j = 1; j <= NRR; ++j) {
        const double Y = (SUM_NY(j) * V - 2.0 * (Bw * SUM_NY(j) - T1(j))) / Ntot;
        const double VB = V - Bw;
        // Here V - Bw equals RT/p, so the squared denominator is positive for the p checked on
        // entry.
        dp_dxi(j) = RT * Y / (VB * VB);
    }
    status = 0;
}

// Second temperature derivatives by central differences. At each of T - h and T + h the model
// parameters are rebuilt and the mixture is evaluated twice: once in volume mode at the entry V to
// get (dp/dT)_V, and once at pressure p to get volume and ln phi slopes. The parameters are then
// rebuilt at T, and V is taken from a final pressure-mode evaluation.
SecondTDerivatives ZWABL_FUG(const VapourModel& model, const MiRegel& Mi_Regel, int I_PHASE_MOD, int KOMP_ZAHL,
                             const CompMatrix& RNY, CritTables& crit, double T, double p, const CompArray& y,
                             double& V, double Ntot, ModelAreas& areas, EOS_WORK& work)
{
    SecondTDerivatives out;
    const int n = KOMP_ZAHL;
    if (model.ideal()) {
        // For the ideal gas, dV/dp = -RT/p^2, so its T derivative is -R/p^2; the other outputs
        // keep their defaults.
        out.d2V_dpdT = p != 0.0 ? -R / (p * p) : 0.0;
        return out;
    }
    const GasRules rules{Mi_Regel, I_PHASE_MOD};
    EOS_MIX& eos = areas.eos;
    const PureRoutines& routines = areas.routines;
    auto parametersAt = [&](double Tp) {
        int st = 0;
        model.parameters(Mi_Regel, n, crit, Tp, st, eos, areas.ww, areas.bpr0);
    };
    // The step is 1e-4 of T; for example, at 300 K h = 0.03 K and the quotients divide by 0.06 K.
    const double h = 1e-4 * T;
    const double Vc = V;

    struct Sample {
        double dpdT_V = 0.0, dVdT = 0.0, dVdp = 0.0, Q = 0.0;
        CompArray dlnT{}, dlnP{};
    };
    Sample s[2];
    MixFugacities f;
    for (int side = 0; side < 2; ++side) {
        const double Ts = side == 0 ? T - h : T + h;
        int st = 0;
        parametersAt(Ts);
        // A negative pressure makes mixture work in volume mode at Vc, the volume held on entry.
        double pv = -p;
        f.V = Vc, f.dV_dT = 0.0, f.dV_dp = 0.0;
        model.mixture(rules, {n, Ts, y}, pv, f, st, eos, work, routines);
        // (dp/dT)_V = -(dV/dT)_p/(dV/dp)_T by the triple product rule, and 0 when the pressure
        // slope is 0.
        s[side].dpdT_V = f.dV_dp != 0.0 ? -f.dV_dT / f.dV_dp : 0.0;
        double pp = p;
        // Each side's arrays are copied into f and back, so the two sides keep separate ln phi
        // slopes.
        f.dlnphi_dT = s[side].dlnT, f.dlnphi_dp = s[side].dlnP;
        f.V = V, f.dV_dT = s[side].dVdT, f.dV_dp = s[side].dVdp;
        model.mixture(rules, {n, Ts, y}, pp, f, st, eos, work, routines);
        s[side].dlnT = f.dlnphi_dT, s[side].dlnP = f.dlnphi_dp;
        V = f.V, s[side].dVdT = f.dV_dT, s[side].dVdp = f.dV_dp;
        double sum = 0.0;
        // Only the first reaction column of RNY enters Q.
        for (int i = 1; i <= n; ++i) sum += RNY(i, 1) * f.VPV(i);
        const double denom = Ntot * s[side].dVdp;
        s[side].Q = denom != 0.0 ? -sum / denom : 0.0;
    }
    {
        int st = 0;
        // Restores the parameters at T, so eos leaves this function set for T rather than for T +
        // h.
        parametersAt(T);
        double pp = p;
        f.V = V, f.dV_dT = 0.0, f.dV_dp = 0.0;
        model.mixture(rules, {n, T, y}, pp, f, st, eos, work, routines);
        V = f.V;
    }
    const double twoH = 2.0 * h;
    out.d2p_dT2 = (s[1].dpdT_V - s[0].dpdT_V) / twoH;
    out.d2V_dT2 = (s[1].dVdT - s[0].dVdT) / twoH;
    out.d2V_dpdT = (s[1].dVdp - s[0].dVdp) / twoH;
    out.dQ_dT = (s[1].Q - s[0].Q) / twoH;
    for (int i = 1; i <= n; ++i) {
        out.d2lnphi_dT2(i) = (s[1].dlnT(i) - s[0].dlnT(i)) / twoH;
        out.d2lnphi_dpdT(i) = (s[1].dlnP(i) - s[0].dlnP(i)) / twoH;
    }
    return out;
}

// eps_i = exp(-(p - p0_i) vL_i/RT) phi_i/phi0_i for components whose Cp form is 1 or 2; all other
// components keep 1.
void POYNTING(int KOMP_ZAHL, const CompIntArray& I_Cp, double T, double p, const CompArray& p0, const CompArray& vL,
              const CompArray& phi0, const CompArray& phi, CompArray& eps, int& /*status*/)
{
    const double RT = R * T;
    for (int i = 1; i <= KOMP_ZAHL; ++i) {
        const std::size_t a = ix(i);
        eps[a] = 1.0;
        if (I_Cp[a] > 2) continue;
        // No temperature or reference coefficient to divide by: the factor stays 1.
        if (!(RT > 0.0) || !(phi0[a] > 0.0)) continue;
        const double v = std::exp(-(p - p0[a]) * vL[a] / RT) * phi[a] / phi0[a];
        // A non-finite result, such as an overflowing exponential, leaves the factor at 1.
        if (std::isfinite(v)) eps[a] = v;
    }
}

} // namespace vestral::thermo
