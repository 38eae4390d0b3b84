// Volume root of the general cubic and pure-component fugacity coefficients.

#include <algorithm>
#include <cmath>
#include <functional>
#include <numbers>

#include "common/constants.hpp"
#include "common/thresholds.hpp"
#include "thermo/eos_pure.hpp"
#include "thermo/comp_index.hpp"
#include "vapour_kinds.hpp"

namespace vestral::thermo {

namespace {

constexpr double R = vestral::kGasConstant;
// Newton settings for the volume root: at most 200 steps, and a stop once a step is below 1e-8 of
// the volume.
constexpr int kMaxNewton = 200;
constexpr double kNewtonTol = 1e-8;

// A replacement entry in the routine table takes precedence over the library's own VOL_P_EOS.
VolPEosFn volumeRoutine(const PureRoutines& r) { return r.VOL_P_EOS ? r.VOL_P_EOS : &VOL_P_EOS; }

// The pure-component coefficients of component i (the diagonal of the pair parameters).
CubicCoefficients diagonalCoefficients(const EOS_MIX& eos, int i)
{
    // Only (i, i) entries are read, so cross parameters never enter pure-component values.
    return {eos.BA(i, i), eos.DBA(i, i), eos.ART(i, i), eos.DART(i, i), eos.BCO(i, i), eos.DBCO(i, i),
            eos.C1(i, i), eos.DC1(i, i), eos.C2(i, i), eos.DC2(i, i), eos.C3(i, i), eos.DC3(i, i)};
}

// Ideal-gas values of component i at (T, p_i); false when p_i cannot carry them.
bool idealPure(std::size_t a, double RT, double pi, CompArray& phi, CompArray& dlnphi_dT, CompArray& d2lnphi_dT2,
               CompArray& dlnphi_dp, CompArray& V, CompArray& dV_dT, CompArray& dV_dp, CompArray& dp_dT,
               CompArray& zero)
{
    // phi = 1 with zero ln-phi derivatives is the ideal-gas limit; these values are written even
    // when p_i is rejected.
    phi[a] = 1.0;
    dlnphi_dT[a] = d2lnphi_dT2[a] = dlnphi_dp[a] = 0.0;
    dp_dT[a] = 0.0;
    zero[a] = 0.0;
    // !(pi > kZero) also rejects NaN.
    if (!(pi > kZero) || !std::isfinite(pi)) {
        V[a] = dV_dT[a] = dV_dp[a] = 0.0;
        return false;
    }
    // Example: RT = 2500 and p_i = 1e5 give V = 0.025 and dV_dp = −2.5e-7.
    V[a] = RT / pi;
    dV_dT[a] = R / pi;
    dV_dp[a] = -RT / (pi * pi);
    return true;
}

// Largest real root of x^3 + k2 x^2 + k1 x + k0 by Cardano's formula (trigonometric form for three
// real roots), refined by Newton steps on the cubic.
double largestCubicRoot(double k2, double k1, double k0)
{
    // Q and Rc are the depressed-cubic quantities of the monic cubic; Rc² < Q³ means three
    // distinct real roots.
    const double Q = (k2 * k2 - 3.0 * k1) / 9.0;
    const double Rc = (2.0 * k2 * k2 * k2 - 9.0 * k2 * k1 + 27.0 * k0) / 54.0;
    double x;
    if (Rc * Rc < Q * Q * Q) {
        // The clamp keeps rounding from pushing the acos argument outside [−1, 1], where acos
        // would return NaN.
        const double theta = std::acos(std::clamp(Rc / std::sqrt(Q * Q * Q), -1.0, 1.0));
        // With theta in [0, π], (theta + 2π)/3 lies in [2π/3, π], where the cosine is most
        // negative, so this is the largest of the three trigonometric roots.
        x = -2.0 * std::sqrt(Q) * std::cos((theta + 2.0 * std::numbers::pi) / 3.0) - k2 / 3.0;
    } else {
        // One real root: A takes the sign opposite to Rc, and the root is A + Q/A − k2/3. A = 0
        // happens only for a triple root (Q = Rc = 0), and then the quotient is dropped.
        const double A = -std::copysign(std::cbrt(std::fabs(Rc) + std::sqrt(Rc * Rc - Q * Q * Q)), Rc);
        x = A + (A != 0.0 ? Q / A : 0.0) - k2 / 3.0;
    }
    // Up to eight Newton steps polish the closed-form root; they stop on a flat slope or once the
    // step is below 1e-15 of x.
    for (int it = 0; it < 8 && std::isfinite(x); ++it) {
        const double fp = (3.0 * x + 2.0 * k2) * x + k1;
        if (std::fabs(fp) < kZero) break;
        const double dx = -(((x + k2) * x + k1) * x + k0) / fp;
        x += dx;
        if (std::fabs(dx) <= 1e-15 * std::fabs(x)) break;
    }
    return x;
}

} // namespace

void cubicVolumeRoots(double T, double p, double a, double b, double c, double d, double V_start, int& nroots,
                      std::array<double, 3>& V, int& status)
{
    // Solves p = RT/(V − b) − a/((V + c)(V + d)) for V. Multiplied by the denominators and divided
    // by p, it becomes V³ + k2·V² + k1·V + k0 = 0 with alpha = RT/p + b, beta = a/p, s = c + d and
    // q = c·d. The roots come back in descending order in V, with nroots counting those not below
    // b.
    const double RT = R * T;
    const double s = c + d, q = c * d;
    const double alpha = RT / p + b, beta = a / p;
    const double k2 = s - alpha;
    const double k1 = beta - (alpha * s - q);
    const double k0 = -(alpha * q + beta * b);
    auto cubic = [&](double x) { return ((x + k2) * x + k1) * x + k0; };
    auto slope = [&](double x) { return (3.0 * x + 2.0 * k2) * x + k1; };
    nroots = 0;
    V = {0.0, 0.0, 0.0};
    status = kFugOk;

    double x = V_start;
    // A start not above b (or NaN) is replaced by 1.5·b, inside the range V > b.
    if (!(x > b)) x = 1.5 * b;
    bool converged = false, flat = false;
    for (int it = 0; it < kMaxNewton; ++it) {
        const double fp = slope(x);
        if (std::fabs(fp) < kZero || !std::isfinite(fp)) {
            flat = true;
            break;
        }
        const double dx = -cubic(x) / fp;
        x += dx;
        // The test is relative, so the tolerance scales with the volume.
        if (std::fabs(dx) < kNewtonTol * std::fabs(x)) {
            converged = true;
            break;
        }
    }
    if (!converged || !std::isfinite(x)) {
        // The Newton steps can cycle or meet a flat spot although the cubic has a root (a
        // compressed liquid with the ideal-gas start): the largest root from the closed form.
        x = largestCubicRoot(k2, k1, k0);
        if (!std::isfinite(x)) {
            // flat records that Newton stopped on a zero or non-finite slope, so that case reports
            // kFugFlatSlope instead of kFugFailed.
            status = flat ? kFugFlatSlope : kFugFailed;
            return;
        }
    }
    // The other two roots from the quadratic left after dividing out x.
    const double q1 = x + k2, q0 = q1 * x + k1;
    const double D = q1 * q1 - 4.0 * q0;
    bool three = false;
    // A discriminant slightly below zero is taken as a double root through sqrt(|D|). Otherwise
    // only x is real, and V[1] = V[2] = 0.
    if (D >= -kZero) {
        const double root = std::sqrt(std::fabs(D));
        V = {x, 0.5 * (-q1 + root), 0.5 * (-q1 - root)};
        // Descending order puts the largest volume in V[0].
        std::sort(V.begin(), V.end(), std::greater<double>());
        three = true;
    } else {
        V = {x, 0.0, 0.0};
    }
    // When even the largest root lies below b, the call fails with nroots 0.
    if (V[0] < b) {
        nroots = 0;
        status = kFugFailed;
        return;
    }
    // A largest root taken from the quadratic is refined on the cubic itself, so the volume and
    // its derivatives belong to one root.
    if (V[0] != x) {
        double y = V[0];
        for (int it = 0; it < 4; ++it) {
            const double fp = slope(y);
            if (std::fabs(fp) < kZero) break;
            const double dy = -cubic(y) / fp;
            y += dy;
            if (std::fabs(dy) <= 1e-15 * std::fabs(y)) break;
        }
        // The refined value is kept only if it is finite and not below V[1] or b, so the
        // descending order and V[0] ≥ b still hold.
        if (std::isfinite(y) && y >= V[1] && y >= b) V[0] = y;
    }
    // The later test overrides the earlier one. With one real root and b > 0, V[1] = V[2] = 0 < b,
    // so nroots ends at 1; with three roots of which only the smallest lies below b, it ends at 2.
    nroots = three ? 3 : 0;
    if (V[2] < b) nroots = 2;
    if (V[1] < b) nroots = 1;
}

int cubicVolumeSlopes(double T, double Vr, double a, double da_dT, double b, double db_dT, double c, double dc_dT,
                      double d, double dd_dT, double& dV_dT, double& dV_dp, double& dp_dT)
{
    // Forms the partial derivatives at the volume Vr with T-dependent a, b, c and d: dp_dT at
    // constant V, then dV_dp = 1/(∂p/∂V) and dV_dT = −(∂p/∂T)/(∂p/∂V) by the triple-product rule.
    // A non-finite or vanishing ∂p/∂V returns kFugFlatSlope and leaves the outputs unchanged.
    const double RT = R * T;
    const double Vb = Vr - b;
    const double Dn = (Vr + c) * (Vr + d);
    // The last term is a·(dDn/dT)/Dn², with dDn/dT = dc·(V + d) + dd·(V + c) written out.
    const double dpdT = R / Vb + RT * db_dT / (Vb * Vb) - da_dT / Dn +
                        a * (c * dd_dT + (dc_dT + dd_dT) * Vr + dc_dT * d) / (Dn * Dn);
    const double dpdV = -RT / (Vb * Vb) + (2.0 * Vr + c + d) * a / (Dn * Dn);
    if (!std::isfinite(dpdT) || !std::isfinite(dpdV) || std::fabs(dpdV) < 1e-300) return kFugFlatSlope;
    dp_dT = dpdT;
    dV_dp = 1.0 / dpdV;
    dV_dT = -dpdT / dpdV;
    return kFugOk;
}

void VOL_P_EOS(double T, double& p, const CubicCoefficients& k, double V_start, CubicVolume& r)
{
    // The sign of p chooses the mode. A positive p solves for the roots and uses the largest; a
    // negative p takes r.V[0] as the given volume and returns the pressure through p. A p within
    // kZero of zero, or a non-finite p, fails. The slopes are then formed at that volume, and
    // measure and fourth are reset to 0.
    r.measure = 0.0;
    r.dV_dT = 0.0;
    r.dV_dp = 0.0;
    double Vr = 0.0;
    if (p > kZero && std::isfinite(p)) {
        cubicVolumeRoots(T, p, k.a, k.b, k.c, k.d, V_start, r.nroots, r.V, r.status);
        if (r.status != kFugOk) return;
        Vr = r.V[0];
    } else if (p < -kZero && std::isfinite(p)) {
        Vr = r.V[0];
        r.V[1] = r.V[2] = 0.0;
        if (!(Vr > k.b) || !std::isfinite(Vr)) {
            r.status = kFugFailed;
            return;
        }
        p = R * T / (Vr - k.b) - k.a / ((Vr + k.c) * (Vr + k.d));
        r.status = kFugOk;
    } else {
        r.status = kFugFailed;
        return;
    }
    const int st = cubicVolumeSlopes(T, Vr, k.a, k.da_dT, k.b, k.db_dT, k.c, k.dc_dT, k.d, k.dd_dT, r.dV_dT, r.dV_dp,
                                     r.dp_dT);
    if (st != kFugOk) {
        r.status = st;
        return;
    }
    r.fourth = 0.0;
}

void FUGKOI(int IGAS, int N, double T, const CompArray& p, PureFugacities& f, int& status, const EOS_MIX& eos,
            const PureRoutines& routines)
{
    // Dispatches on IGAS to the model's pure(), which sets ideal-gas values first and then the
    // model's own values.
    vapourModel(IGAS).pure(N, T, p, f, status, eos, routines);
}

void VapourModel::pure(int N, double T, const CompArray& p, PureFugacities& f, int& status, const EOS_MIX& eos,
                       const PureRoutines& routines) const
{
    CompArray &phi = f.phi, &dlnphi_dT = f.dlnphi_dT, &d2lnphi_dT2 = f.d2lnphi_dT2, &dlnphi_dp = f.dlnphi_dp;
    CompArray &V = f.V, &dV_dT = f.dV_dT, &dV_dp = f.dV_dp, &dp_dT = f.dp_dT, &zero = f.zero;
    // Every component gets ideal-gas values first. status is kFugFailed for an invalid T or any
    // invalid p_i, and only then are model values formed.
    const double RT = R * T;
    bool pressuresValid = true;
    auto setDefaults = [&] {
        // pressuresValid accumulates over all components, so a single bad p_i fails the whole call
        // with the ideal values in place.
        for (int i = 1; i <= N; ++i)
            pressuresValid &= idealPure(ix(i), RT, p(i), phi, dlnphi_dT, d2lnphi_dT2, dlnphi_dp, V, dV_dT, dV_dp,
                                        dp_dT, zero);
    };
    setDefaults();
    status = kFugFailed;
    if (!(T >= kZero) || !std::isfinite(T) || !pressuresValid) return;

    status = kFugOk;
    pureValues(N, T, p, f, status, eos, routines);
    // A failed root: every component takes its consistent ideal-gas values, the status stays.
    if (status == kFugFailed || status == kFugFlatSlope) setDefaults();
}

void VirialModel::pureValues(int N, double T, const CompArray& p, PureFugacities& f, int& status, const EOS_MIX& eos,
                             const PureRoutines& routines) const
{
    // models::number(form_.code) supplies the IGAS argument, which FUKVIROI ignores.
    FUKVIROI(models::number(form_.code), N, T, p, f, status, eos, routines);
}

// The form's own routine (or the table's replacement), then the general cubic.
void GeneralCubicModel::pureValues(int N, double T, const CompArray& p, PureFugacities& f, int& status,
                                   const EOS_MIX& eos, const PureRoutines& routines) const
{
    // form_.slot picks this form's entry in PureRoutines through a pointer to member; a null entry
    // means no replacement is set.
    const FugPureFn replaced = routines.*(form_.slot);
    FugPureFn model = replaced ? replaced : form_.own;
    FugPureFn general = routines.FUKCEOSOI ? routines.FUKCEOSOI : &FUKCEOSOI;
    model(number(), N, T, p, f, status, eos, routines);
    // The general routine assigns status afresh, so after this method status is the general
    // routine's. phi from the form's routine survives only where the general routine skips a
    // component.
    general(number(), N, T, p, f, status, eos, routines);
}

void FUKVIROI(int /*IGAS*/, int N, double T, const CompArray& p, PureFugacities& f, int& status, const EOS_MIX& eos,
              const PureRoutines& /*routines*/)
{
    // Pure fugacities from the virial equation truncated after B: ln phi = B·p/(RT) and V = RT/p +
    // B. A component above kLnPhiLimit (or NaN) keeps the values already in f and raises the
    // status; the others are overwritten.
    CompArray &phi = f.phi, &dlnphi_dT = f.dlnphi_dT, &d2lnphi_dT2 = f.d2lnphi_dT2, &dlnphi_dp = f.dlnphi_dp;
    CompArray &V = f.V, &dV_dT = f.dV_dT, &dV_dp = f.dV_dp, &dp_dT = f.dp_dT, &zero = f.zero;
    const double RT = R * T;
    status = kFugOk;
    for (int i = 1; i <= N; ++i) {
        const std::size_t a = ix(i);
        const double B = eos.BA(i, i), dB = eos.DBA(i, i), d2B = eos.D2BA(i, i);
        const double pi = p[a];
        // Example: B·p/RT = −0.05 gives phi = e^−0.05 ≈ 0.951.
        const double lnphi = B * pi / RT;
        if (!(lnphi <= kLnPhiLimit)) {
            status = combineFugStatus(status, kFugLnPhiLimit);
            continue;
        }
        phi[a] = std::exp(lnphi);
        // d(B·p/RT)/dT at constant p is (dB − B/T)·p/RT.
        dlnphi_dT[a] = (dB - B / T) * pi / RT;
        // Differentiating again gives (d2B − 2·dB/T + 2·B/T²)·p/RT, written here through
        // dlnphi_dT.
        d2lnphi_dT2[a] = d2B * pi / RT - 2.0 * dlnphi_dT[a] / T;
        dlnphi_dp[a] = B / RT;
        V[a] = RT / pi + B;
        dV_dT[a] = R / pi + dB;
        // B does not depend on p, so dV_dp keeps the ideal-gas value.
        dV_dp[a] = -RT / (pi * pi);
        dp_dT[a] = 0.0;
        zero[a] = 0.0;
    }
}

namespace {

// The volume of every component from the diagonal parameters; phi = 1 where the root is found.
void cubicModelRoots(int N, double T, const CompArray& p, CompArray& phi, int& status, const EOS_MIX& eos,
                     const PureRoutines& routines)
{
    // The root itself is discarded. The ideal-gas volume RT/p_i starts the search, and the
    // statuses of all components are merged.
    const double RT = R * T;
    const VolPEosFn vol = volumeRoutine(routines);
    status = kFugOk;
    for (int i = 1; i <= N; ++i) {
        const std::size_t a = ix(i);
        // A local copy, because the volume routine takes p by reference and may write it.
        double pi = p[a];
        CubicVolume r;
        vol(T, pi, diagonalCoefficients(eos, i), RT / p[a], r);
        if (r.status == kFugOk) phi[a] = 1.0;
        status = combineFugStatus(status, r.status);
    }
}

} // namespace

void FUKSRKOI(int /*IGAS*/, int N, double T, const CompArray& p, PureFugacities& f, int& status, const EOS_MIX& eos,
              const PureRoutines& routines)
{
    // Only the root check; it writes nothing but phi.
    cubicModelRoots(N, T, p, f.phi, status, eos, routines);
}

void FUKPROI(int /*IGAS*/, int N, double T, const CompArray& p, PureFugacities& f, int& status, const EOS_MIX& eos,
             const PureRoutines& routines)
{
    // The same root check as FUKSRKOI; it writes nothing but phi.
    cubicModelRoots(N, T, p, f.phi, status, eos, routines);
}

void FUKCEOSOI(int /*IGAS*/, int N, double T, const CompArray& p, PureFugacities& f, int& status, const EOS_MIX& eos,
               const PureRoutines& routines)
{
    // Pure fugacity coefficients of the general cubic from the diagonal parameters: for each
    // component, the largest volume root at p_i, its slopes, then ln phi with its T- and
    // p-derivatives. A component whose root, finiteness or limit check fails keeps its earlier phi
    // and ln-phi derivatives and merges its status. V and the slope arrays are overwritten
    // whatever the outcome.
    CompArray &phi = f.phi, &dlnphi_dT = f.dlnphi_dT, &d2lnphi_dT2 = f.d2lnphi_dT2, &dlnphi_dp = f.dlnphi_dp;
    CompArray &V = f.V, &dV_dT = f.dV_dT, &dV_dp = f.dV_dp, &dp_dT = f.dp_dT, &zero = f.zero;
    const double RT = R * T;
    const VolPEosFn vol = volumeRoutine(routines);
    status = kFugOk;
    for (int i = 1; i <= N; ++i) {
        const std::size_t n = ix(i);
        const CubicCoefficients k = diagonalCoefficients(eos, i);
        const double A = k.A, dA = k.dA_dT, b = k.b, db = k.db_dT, c = k.c, dc = k.dc_dT;
        const double d = k.d, dd = k.dd_dT, e = k.e, de = k.de_dT;
        double pi = p[n];
        CubicVolume r;
        // The slope arrays pass through r, so whatever the volume routine leaves in them is copied
        // back.
        r.dV_dT = dV_dT[n], r.dV_dp = dV_dp[n], r.dp_dT = dp_dT[n];
        // When reached through VapourModel::pure, every p_i is above kZero, so the volume routine
        // takes its root-solving path with RT/p_i as the start.
        vol(T, pi, k, RT / p[n], r);
        dV_dT[n] = r.dV_dT, dV_dp[n] = r.dV_dp, dp_dT[n] = r.dp_dT;
        const std::array<double, 3>& Vr = r.V;
        const int st = r.status;
        V[n] = Vr[0];
        zero[n] = r.fourth;
        if (st != kFugOk) {
            status = combineFugStatus(status, st);
            continue;
        }
        const double v = Vr[0], VT = dV_dT[n], Vp = dV_dp[n];
        const double Vb = v - b;
        const double Delta = c - d, dDelta = dc - dd;
        double lnphi, dT, dp;
        // Delta = c − d chooses the form. With distinct c and d, the attraction term goes through
        // the log ratio L divided by Delta; when they coincide within kZero, the form in v + e is
        // used instead.
        if (std::fabs(Delta) > kZero) {
            const double L = std::log((v + c) / (v + d)) + c / (v + c) - d / (v + d);
            lnphi = b / Vb + std::log(RT / (pi * Vb)) - A * L / Delta;
            dT = 1.0 / T - (VT * v - (2.0 * v - b) * db) / (Vb * Vb) - L * (dA * Delta - dDelta * A) / (Delta * Delta) -
                 A * ((VT * v + (2.0 * v + c) * dc) / ((v + c) * (v + c)) -
                      (VT * v + (2.0 * v + d) * dd) / ((v + d) * (v + d))) /
                     Delta;
            // dp is d ln phi/dp at constant T: −1/p from the log term, plus the volume's response
            // through Vp = dV_dp.
            dp = -1.0 / pi -
                 Vp * v * (1.0 / (Vb * Vb) + (1.0 / ((v + c) * (v + c)) - 1.0 / ((v + d) * (v + d))) * A / Delta);
        } else {
            const double ve = v + e;
            lnphi = b / Vb + std::log(RT / (pi * Vb)) - A * (2.0 * v + e) / (ve * ve);
            dT = 1.0 / T - (VT * v - (2.0 * v - b) * db) / (Vb * Vb) - dA * (2.0 * v + e) / (ve * ve) -
                 A * ((2.0 * VT + de) * ve - 2.0 * (VT + de) * (2.0 * v + e)) / (ve * ve * ve);
            dp = -1.0 / pi - Vp * v * (1.0 / (Vb * Vb) - 2.0 * A / (ve * ve * ve));
        }
        // A non-finite result, such as one from a log of a non-positive argument, skips the
        // component with kFugFailed.
        if (!std::isfinite(lnphi) || !std::isfinite(dT) || !std::isfinite(dp)) {
            status = combineFugStatus(status, kFugFailed);
            continue;
        }
        if (lnphi > kLnPhiLimit) {
            status = combineFugStatus(status, kFugLnPhiLimit);
            continue;
        }
        phi[n] = std::exp(lnphi);
        dlnphi_dT[n] = dT;
        // The second T-derivative is not formed here and is set to zero.
        d2lnphi_dT2[n] = 0.0;
        dlnphi_dp[n] = dp;
    }
}

} // namespace vestral::thermo
