// Fugacity coefficients in the vapour mixture: virial, one-fluid cubic and Lewis rule.

#include <cmath>

#include "common/constants.hpp"
#include "common/thresholds.hpp"
#include "thermo/eos_mix.hpp"
#include "thermo/comp_index.hpp"
#include "vapour_kinds.hpp"

namespace vestral::thermo {

namespace {

constexpr double R = vestral::kGasConstant;

// Ideal-gas values at pStar: phi is 1, the slopes are zero, and each partial volume is RT/pStar.
void idealComponents(int N, double RT, double pStar, CompArray& phi, CompArray& dlnphi_dT, CompArray& dlnphi_dp,
                     CompArray& VPV)
{
    for (int i = 1; i <= N; ++i) {
        const std::size_t a = ix(i);
        VPV[a] = RT / pStar;
        phi[a] = 1.0;
        dlnphi_dT[a] = dlnphi_dp[a] = 0.0;
    }
}

// Lewis rule in volume mode: the pressure at which sum y_i V0_i(T, p) equals V.
bool lewisPressure(int IGAS, int N, double T, double Vgiven, double pStart, const CompArray& y, const EOS_MIX& eos,
                   const PureRoutines& routines, double& p)
{
    // Newton iteration on p using the pure volumes and pressure slopes from FUGKOI at a common
    // pressure. It fails on a FUGKOI failure or flat-slope status, on a non-negative slope, or
    // after 100 steps.
    CompArray pArr{};
    PureFugacities f;
    const CompArray &V0 = f.V, &V0p = f.dV_dp;
    p = pStart;
    for (int it = 0; it < 100; ++it) {
        pArr.fill(p);
        int st = 0;
        FUGKOI(IGAS, N, T, pArr, f, st, eos, routines);
        if (st == kFugFailed || st == kFugFlatSlope) return false;
        double Vm = 0.0, dVm = 0.0;
        for (int i = 1; i <= N; ++i) {
            Vm += y(i) * V0(i);
            dVm += y(i) * V0p(i);
        }
        // The mixed volume must fall with pressure for the Newton step to point the right way.
        if (!(dVm < 0.0)) return false;
        // A step that would make p non-positive is halved until p stays positive. For example, p =
        // 1 and a step of -3 becomes -1.5 and then -0.75.
        double step = (Vgiven - Vm) / dVm;
        while (p + step <= 0.0) step *= 0.5;
        p += step;
        // Converged when the step is below 1e-13 relative to p; a non-finite p still counts as
        // failure.
        if (std::fabs(step) < 1e-13 * p) return std::isfinite(p);
    }
    return false;
}

} // namespace

void FUGKI(int IGAS, const MiRegel& Mi_Regel, int I_PHASE_MOD, int KOMP_ZAHL, double T, double& p,
           const CompArray& y, MixFugacities& f, int& status, const EOS_MIX& eos, EOS_WORK& work,
           const PureRoutines& routines)
{
    vapourModel(IGAS).mixture({Mi_Regel, I_PHASE_MOD}, {KOMP_ZAHL, T, y}, p, f, status, eos, work, routines);
}

// Common front end for the vapour models. A positive p selects pressure mode, and a negative p
// selects volume mode at f.V, with pStar = RT/V as the ideal-gas pressure. Ideal-gas values are
// filled first and the model then refines them; on failure the values fall back to the ideal gas.
void VapourModel::mixture(const GasRules& rules, const GasPoint& at, double& p, MixFugacities& f, int& status,
                          const EOS_MIX& eos, EOS_WORK& work, const PureRoutines& routines) const
{
    CompArray &phi = f.phi, &dlnphi_dT = f.dlnphi_dT, &dlnphi_dp = f.dlnphi_dp, &VPV = f.VPV;
    double &V = f.V, &dV_dT = f.dV_dT, &dV_dp = f.dV_dp;
    CompArray& zero = f.zero;
    const int N = at.N;
    const double T = at.T;
    const double RT = R * T;
    for (int i = 1; i <= N; ++i) zero(i) = 0.0;

    const bool volumeMode = p < -kZero && std::isfinite(p);
    const bool pressureMode = p > kZero && std::isfinite(p);
    double pStar = p;
    // For example, RT = 2494 and V = 0.024 give pStar of about 1.04e5.
    if (volumeMode) pStar = (V > 0.0 && std::isfinite(V)) ? RT / V : 0.0;

    // No state that ideal-gas values could describe: unit coefficients, zero volumes.
    if (!(pStar > kZero) || !std::isfinite(T) || !std::isfinite(pStar)) {
        status = kFugFailed;
        for (int i = 1; i <= N; ++i) {
            const std::size_t a = ix(i);
            phi[a] = 1.0;
            dlnphi_dT[a] = dlnphi_dp[a] = VPV[a] = 0.0;
        }
        // A finite V requested in volume mode is kept, and p is zeroed only when it is non-finite.
        if (!volumeMode || !std::isfinite(V)) V = 0.0;
        if (!std::isfinite(p)) p = 0.0;
        dV_dT = dV_dp = 0.0;
        return;
    }

    status = kFugOk;
    idealComponents(N, RT, pStar, phi, dlnphi_dT, dlnphi_dp, VPV);
    // Only pressure mode sets V here; in volume mode the requested V stays and feeds dV_dp.
    if (pressureMode) V = RT / pStar;
    dV_dT = R / pStar;
    dV_dp = -V / pStar;

    // A temperature below kZero fails without calling the model.
    if (T < kZero) status = kFugFailed;
    else mixtureValues(rules, at, p, f, status, eos, work, routines);
    // The ln phi limit counts as success; components past the limit keep the ideal values set just
    // above.
    if (status == kFugOk || status == kFugLnPhiLimit) return;

    // Failed evaluation: consistent ideal-gas values at the effective pressure.
    idealComponents(N, RT, pStar, phi, dlnphi_dT, dlnphi_dp, VPV);
    // p is reset to pStar, so in volume mode the caller receives the ideal pressure for its V.
    V = RT / pStar;
    p = pStar;
    dV_dT = R / pStar;
    dV_dp = -V / pStar;
}

void VirialModel::mixtureValues(const GasRules&, const GasPoint& at, double& p, MixFugacities& f, int& status,
                                const EOS_MIX& eos, EOS_WORK&, const PureRoutines&) const
{
    // Passes the model's number as IGAS, which FUKVIRI does not use.
    FUKVIRI(models::number(form_.code), at.N, at.T, p, at.y, f, status, eos);
}

// The one-fluid mixing step for the van der Waals and Chueh rules, none for the Lewis rule.
void GeneralCubicModel::mixtureValues(const GasRules& rules, const GasPoint& at, double& p, MixFugacities& f,
                                      int& status, const EOS_MIX& eos, EOS_WORK& work,
                                      const PureRoutines& routines) const
{
    // Rule codes 2 to 5 first build the mixed sums in work and then evaluate, and rule 1 evaluates
    // directly. Any other rule leaves the ideal values and the ok status set by mixture.
    const int ruleA = rules.Mi_Regel[0];
    if (ruleA >= 2 && ruleA <= 5) {
        FUKSRKI(number(), rules.Mi_Regel, at.N, at.y, status, eos, work);
        FUKCEOSI(number(), rules.Mi_Regel, at.N, at.T, p, at.y, f, status, eos, work, routines);
    } else if (ruleA == 1) {
        FUKCEOSI(number(), rules.Mi_Regel, at.N, at.T, p, at.y, f, status, eos, work, routines);
    }
}

// Truncated virial form: Bm = sum y_i y_j B_ij, with dBm its T derivative. In volume mode p is
// first solved from p = RT/(V - Bm).
void FUKVIRI(int /*IGAS*/, int KOMP_ZAHL, double T, double& p, const CompArray& y, MixFugacities& f, int& status,
             const EOS_MIX& eos)
{
    CompArray &phi = f.phi, &dlnphi_dT = f.dlnphi_dT, &dlnphi_dp = f.dlnphi_dp, &VPV = f.VPV;
    double &V = f.V, &dV_dT = f.dV_dT, &dV_dp = f.dV_dp;
    const int N = KOMP_ZAHL;
    const double RT = R * T;
    CompArray S{}, dS{};
    double Bm = 0.0, dBm = 0.0;
    for (int i = 1; i <= N; ++i) {
        const std::size_t a = ix(i);
        double s = 0.0, ds = 0.0;
        for (int j = 1; j <= N; ++j) {
            s += y(j) * eos.BA(i, j);
            ds += y(j) * eos.DBA(i, j);
        }
        S[a] = s;
        dS[a] = ds;
        Bm += y[a] * s;
        dBm += y[a] * ds;
    }
    if (p < -kZero) {
        // V at or below Bm has no positive pressure, so the function fails before dividing.
        if (!(V - Bm > 0.0)) {
            status = kFugFailed;
            return;
        }
        p = RT / (V - Bm);
    }
    // V is rewritten from p; in volume mode this returns the caller's V within rounding, since
    // RT/p + Bm = V - Bm + Bm.
    V = RT / p + Bm;
    dV_dT = R / p + dBm;
    // Follows from V = RT/p + Bm with Bm taken as independent of p.
    dV_dp = -RT / (p * p);
    status = kFugOk;
    for (int i = 1; i <= N; ++i) {
        const std::size_t a = ix(i);
        // X = 2 sum_j y_j B_ij - Bm, so the partial volume is RT/p + X. With a single component, X
        // = B and ln phi = Bp/RT.
        const double X = 2.0 * S[a] - Bm;
        const double lnphi = X * p / RT;
        // A ln phi above kLnPhiLimit, or a NaN, flags the limit status and leaves that component's
        // entries untouched.
        if (!(lnphi <= kLnPhiLimit)) {
            status = combineFugStatus(status, kFugLnPhiLimit);
            continue;
        }
        phi[a] = std::exp(lnphi);
        // Differentiates X p/(RT) with respect to T at fixed p.
        dlnphi_dT[a] = (2.0 * dS[a] - dBm) * p / RT - lnphi / T;
        dlnphi_dp[a] = X / RT;
        VPV[a] = RT / p + X;
    }
}

// Forms one-fluid mixture sums. Each *_M is the double sum y_i y_j X_ij. ART_I = 2 sum_j y_j
// ART_ij is the n_i derivative of n^2 ART_M divided by n. The co-volume and c terms are n_i
// derivatives of n·X_M, which is why the mixture value is subtracted afterwards.
void FUKSRKI(int /*IGAS*/, const MiRegel& Mi_Regel, int KOMP_ZAHL, const CompArray& y, int& status,
             const EOS_MIX& eos, EOS_WORK& w)
{
    status = kFugOk;
    // Only rules 2 to 5 use these sums, and the status is kFugOk in every case.
    if (Mi_Regel[0] < 2 || Mi_Regel[0] > 5) return;
    const int N = KOMP_ZAHL;
    // The totals accumulate, so they are reset first; the per-component arrays are simply
    // overwritten.
    w.BA_M = w.DBA_M = w.ART_M = w.DART_M = w.BCO_M = w.DBCO_M = 0.0;
    w.C1_M = w.DC1_M = w.C2_M = w.DC2_M = w.C3_M = w.DC3_M = 0.0;
    for (int i = 1; i <= N; ++i) {
        const std::size_t a = ix(i);
        double ba = 0, dba = 0, art = 0, dart = 0, bco = 0, dbco = 0, c1 = 0, dc1 = 0, c2 = 0, dc2 = 0, c3 = 0,
               dc3 = 0;
        for (int j = 1; j <= N; ++j) {
            const std::size_t b = ix(j);
            const double yj = y[b];
            ba += yj * eos.BA(i, j);
            dba += yj * eos.DBA(i, j);
            art += yj * eos.ART(i, j);
            dart += yj * eos.DART(i, j);
            bco += yj * eos.BCO(i, j);
            dbco += yj * eos.DBCO(i, j);
            c1 += yj * eos.C1(i, j);
            dc1 += yj * eos.DC1(i, j);
            c2 += yj * eos.C2(i, j);
            dc2 += yj * eos.DC2(i, j);
            c3 += yj * eos.C3(i, j);
            dc3 += yj * eos.DC3(i, j);
        }
        const double yi = y[a];
        w.BA_M += yi * ba;
        w.DBA_M += yi * dba;
        w.ART_M += yi * art;
        w.DART_M += yi * dart;
        w.BCO_M += yi * bco;
        w.DBCO_M += yi * dbco;
        w.C1_M += yi * c1;
        w.DC1_M += yi * dc1;
        w.C2_M += yi * c2;
        w.DC2_M += yi * dc2;
        w.C3_M += yi * c3;
        w.DC3_M += yi * dc3;
        w.ART_I[a] = 2.0 * art;
        w.DART_I[a] = 2.0 * dart;
        w.BCO_I[a] = 2.0 * bco;
        w.DBCO_I[a] = 2.0 * dbco;
        w.C1_I[a] = 2.0 * c1;
        w.DC1_I[a] = 2.0 * dc1;
        w.C2_I[a] = 2.0 * c2;
        w.DC2_I[a] = 2.0 * dc2;
        w.C3_I[a] = 2.0 * c3;
        w.DC3_I[a] = 2.0 * dc3;
    }
    for (int i = 1; i <= N; ++i) {
        const std::size_t a = ix(i);
        w.BCO_I[a] -= w.BCO_M;
        w.DBCO_I[a] -= w.DBCO_M;
        w.C1_I[a] -= w.C1_M;
        w.DC1_I[a] -= w.DC1_M;
        w.C2_I[a] -= w.C2_M;
        w.DC2_I[a] -= w.DC2_M;
        w.C3_I[a] -= w.C3_M;
        w.DC3_I[a] -= w.DC3_M;
    }
}

// Uses the same mixing as FUKSRKI.
void FUKPRI(int IGAS, const MiRegel& Mi_Regel, int KOMP_ZAHL, const CompArray& y, int& status, const EOS_MIX& eos,
            EOS_WORK& work)
{
    FUKSRKI(IGAS, Mi_Regel, KOMP_ZAHL, y, status, eos, work);
}

// Rule 1 takes pure-component values at the mixture pressure (the Lewis rule). Rules 2 to 5 solve
// the mixed cubic for the volume and evaluate ln phi per component from the *_I sums that FUKSRKI
// wrote. Other rules return without changing anything.
void FUKCEOSI(int IGAS, const MiRegel& Mi_Regel, int KOMP_ZAHL, double T, double& p, const CompArray& y,
              MixFugacities& f, int& status, const EOS_MIX& eos, const EOS_WORK& w, const PureRoutines& routines)
{
    CompArray &phi = f.phi, &dlnphi_dT = f.dlnphi_dT, &dlnphi_dp = f.dlnphi_dp, &VPV = f.VPV;
    double &V = f.V, &dV_dT = f.dV_dT, &dV_dp = f.dV_dp;
    const int N = KOMP_ZAHL;
    const double RT = R * T;
    const int ruleA = Mi_Regel[0];

    if (ruleA == 1) {
        // Lewis fugacity rule: pure-component values at the mixture's T and p.
        if (p < -kZero) {
            double pv = 0.0;
            // RT/V serves as the ideal-gas starting pressure for the Newton search.
            if (!lewisPressure(IGAS, N, T, V, RT / V, y, eos, routines, pv)) {
                status = kFugFailed;
                return;
            }
            p = pv;
        }
        CompArray pArr{};
        pArr.fill(p);
        int st = 0;
        PureFugacities pure;
        pure.phi = phi, pure.dlnphi_dT = dlnphi_dT, pure.dlnphi_dp = dlnphi_dp;
        FUGKOI(IGAS, N, T, pArr, pure, st, eos, routines);
        phi = pure.phi, dlnphi_dT = pure.dlnphi_dT, dlnphi_dp = pure.dlnphi_dp;
        const CompArray &V0 = pure.V, &V0T = pure.dV_dT, &V0p = pure.dV_dp;
        double Vm = 0.0, dVT = 0.0, dVp = 0.0;
        for (int i = 1; i <= N; ++i) {
            const std::size_t a = ix(i);
            // Under the Lewis rule each partial volume is the pure volume V0_i, and the mixture
            // volume and its slopes are mole-fraction averages.
            VPV[a] = V0[a];
            Vm += y[a] * V0[a];
            dVT += y[a] * V0T[a];
            dVp += y[a] * V0p[a];
        }
        V = Vm;
        dV_dT = dVT;
        dV_dp = dVp;
        // FUGKOI's status is passed on unchanged.
        status = st;
        return;
    }
    if (ruleA < 2 || ruleA > 5) return;

    const double A = w.ART_M, dA = w.DART_M, b = w.BCO_M, db = w.DBCO_M;
    const double c = w.C1_M, dc = w.DC1_M, d = w.C2_M, dd = w.DC2_M, e = w.C3_M, de = w.DC3_M;
    CubicVolume r;
    r.V = {V, 0.0, 0.0};
    // Pressure mode starts the volume search at the ideal RT/p, and volume mode starts at V.
    const double start = p > kZero ? RT / p : V;
    VOL_P_EOS(T, p, {w.BA_M, w.DBA_M, A, dA, b, db, c, dc, d, dd, e, de}, start, r);
    // A volume status other than ok is passed on, and phi, V and the slopes are left untouched.
    if (r.status != kFugOk) {
        status = r.status;
        return;
    }
    const double v = r.V[0], VT = r.dV_dT, Vp = r.dV_dp;
    const double Vb = v - b;
    // Delta = c - d selects the attractive term. A nonzero Delta gives the log(vc/vd) form, and
    // Delta = 0 collapses it to a single pole at v + e.
    const double Delta = c - d, dDelta = dc - dd;
    const double vc = v + c, vd = v + d, ve = v + e;
    status = kFugOk;
    for (int i = 1; i <= N; ++i) {
        const std::size_t a = ix(i);
        const double Ai = w.ART_I[a], dAi = w.DART_I[a], bi = w.BCO_I[a], dbi = w.DBCO_I[a];
        const double ci = w.C1_I[a], dci = w.DC1_I[a], di = w.C2_I[a], ddi = w.DC2_I[a];
        const double ei = w.C3_I[a], dei = w.DC3_I[a];
        // base is the repulsive part ln(RT/(p(v - b))) + b_i/(v - b) shared by both forms; baseT
        // and baseP are its T and p derivatives taken through v(T, p).
        const double base = std::log(RT / (p * Vb)) + bi / Vb;
        const double baseT = 1.0 / T - (VT - db) / Vb + (Vb * dbi - (VT - db) * bi) / (Vb * Vb);
        const double baseP = -1.0 / p - (Vb + bi) * Vp / (Vb * Vb);
        double lnphi, dT, dP;
        if (std::fabs(Delta) > kZero) {
            const double delta = ci - di, ddelta = dci - ddi;
            const double L = std::log(vc / vd);
            const double G = Delta * Ai - delta * A;
            const double H = ci / vc - di / vd;
            const double LT = (VT + dc) / vc - (VT + dd) / vd;
            const double HT = (vc * dci - (VT + dc) * ci) / (vc * vc) - (vd * ddi - (VT + dd) * di) / (vd * vd);
            const double D2 = Delta * Delta;
            lnphi = base - G * L / D2 - A * H / Delta;
            dT = baseT - ((Delta * dAi + dDelta * Ai - delta * dA - ddelta * A) * L + G * LT) / D2 +
                 2.0 * dDelta * G * L / (D2 * Delta) - (dA * H + A * HT) / Delta + A * H * dDelta / D2;
            dP = baseP - (G * (1.0 / vc - 1.0 / vd) / D2 - A * (ci / (vc * vc) - di / (vd * vd)) / Delta) * Vp;
        } else {
            const double K = ve * Ai - A * ei;
            lnphi = base - K / (ve * ve);
            dT = baseT - (ve * dAi - (VT + de) * Ai - dA * ei - A * dei) / (ve * ve) -
                 2.0 * A * ei * (VT + de) / (ve * ve * ve);
            dP = baseP + (ve * Ai - 2.0 * A * ei) * Vp / (ve * ve * ve);
        }
        // A non-finite value stops the loop with kFugFailed, before V and its slopes are written.
        if (!std::isfinite(lnphi) || !std::isfinite(dT) || !std::isfinite(dP)) {
            status = kFugFailed;
            return;
        }
        // Above kLnPhiLimit the component is skipped and the limit status is combined in, so its
        // phi keeps the prior value.
        if (lnphi > kLnPhiLimit) {
            status = combineFugStatus(status, kFugLnPhiLimit);
            continue;
        }
        phi[a] = std::exp(lnphi);
        dlnphi_dT[a] = dT;
        dlnphi_dp[a] = dP;
        // Partial volume from the pressure slope: RT/p + RT·d ln phi_i/dp.
        VPV[a] = RT / p + RT * dP;
    }
    // Reached only when no component gave a non-finite value.
    V = v;
    dV_dT = VT;
    dV_dp = Vp;
}

} // namespace vestral::thermo
