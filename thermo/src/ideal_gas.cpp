/*
 * Forms dimensionless ideal-gas properties of one component (cp/R, h/RT, s/R and g) from a
 * heat-capacity coefficient set, and sums standard-state values over reaction stoichiometry.
 * cpForm picks a polynomial or hyperbolic cp from the I_Cp code and the size of coefficient 3
 * against tdref.GRENZ_C3. IDG_FU0I is the entry point: options 1–4 go to ULICH, which uses one
 * constant cp, while options 0 and 5 integrate cp from T0 to T, and option 5 holds cp constant
 * above a stored upper limit. The pressure term ln(p/kP0) is added only on success. RKT_FU calls
 * none of the rest and combines per-component inputs with the coefficients RNY.
 */
#include "thermo/ideal_gas.hpp"

#include <cmath>

#include "common/constants.hpp"
#include "common/thresholds.hpp"
#include "thermo/correlations.hpp"

namespace vestral::thermo {

namespace {

constexpr double R = vestral::kGasConstant;
constexpr double kTRef = vestral::kReferenceTemperature;
constexpr double kP0 = vestral::kStandardPressure;

enum class Form { None, Poly, Hyp };

Form cpForm(int I_Cp, const CP_KOEF& cp, const TDREF& tdref) {
    const double k3 = std::fabs(cp(3));
    switch (I_Cp) {
    case 1: return k3 < tdref.GRENZ_C3 ? Form::Poly : Form::None;
    case 2: return Form::Hyp;
    case 3:
    case 4:
        // For codes 3 and 4 the size of coefficient 3 alone decides; exactly at the limit, no form
        // fits.
        if (k3 < tdref.GRENZ_C3) return Form::Poly;
        if (k3 > tdref.GRENZ_C3) return Form::Hyp;
        return Form::None;
    default: return Form::None;
    }
}

double polyCp(const CP_KOEF& k, double T) {
    return cpPolynomial({k(1), k(2), k(3), k(4), k(5), k(6)}, T);
}
double polyH(const CP_KOEF& k, double T) {
    // Antiderivative of k1 + k2·T + k3·T² + k4·T³ + k5·T⁴ + k6/T² in nested form; polyS integrates
    // the same expression divided by T.
    return T * (k(1) + T * (k(2) / 2 + T * (k(3) / 3 + T * (k(4) / 4 + T * k(5) / 5)))) - k(6) / T;
}
double polyS(const CP_KOEF& k, double T) {
    return k(1) * std::log(T) + T * (k(2) + T * (k(3) / 2 + T * (k(4) / 3 + T * k(5) / 4))) - k(6) / (2 * T * T);
}

// (x / sinh x)^2 and (x / cosh x)^2, with the limit 1 at x = 0.
double sinhTerm(double x) {
    // At x = 0 the quotient would be 0/0, so its limit 1 is returned below 1e-8. The cosh term
    // needs no guard, since cosh x ≥ 1.
    if (std::fabs(x) < 1e-8) return 1.0;
    const double r = x / std::sinh(x);
    return r * r;
}
double coshTerm(double x) {
    const double r = x / std::cosh(x);
    return r * r;
}

} // namespace

void ULICH(int I_Cp, int I_ULICH, double T_CP, int /*i*/, const CP_KOEF& cp, double T0, double T, double h_ref_RT0,
           double s_ref_R, double /*g_ref_RT0*/, const TDREF& tdref, IdgResult& out, int& status) {
    // Constant-cp approximation: cp is taken at one temperature (T0 for option 2, the mean of T0
    // and T for option 3, T_CP otherwise), and h and s are carried from T0 with it. Option 1 keeps
    // cp = 0, so h/RT = T0·h_ref_RT0/T and s/R = s_ref_R.
    status = 0;
    double cpR = 0.0;
    if (I_ULICH >= 2) {
        // Example for option 3: T0 = 300 and T = 500 take cp at 400.
        const double Tx = I_ULICH == 2 ? T0 : I_ULICH == 3 ? (T0 + T) / 2 : T_CP;
        switch (cpForm(I_Cp, cp, tdref)) {
        case Form::Poly:
            if (std::fabs(cp(1)) < 1e-20) {
                status = 1;
                return;
            }
            cpR = polyCp(cp, Tx) / R;
            break;
        case Form::Hyp:
            if (std::fabs(cp(1)) < 1e-20) {
                status = 2;
                return;
            }
            cpR = (cp(1) + cp(2) * sinhTerm(cp(3) / Tx) + cp(4) * coshTerm(cp(5) / Tx)) / R;
            break;
        case Form::None:
            // The set fits no form: no heat capacity to take.
            status = 1;
            return;
        }
    }
    out.cp_R = cpR;
    // Example: cp/R = 4, T0 = 300, T = 600 and h_ref_RT0 = 0 give h/RT = 4·300/600 = 2.
    out.h_RT = (T0 * h_ref_RT0 + cpR * (T - T0)) / T;
    out.s_R = s_ref_R + cpR * std::log(T / T0);
    out.g_RT0 = out.h_RT - out.s_R;
}

int cpFaultCoefficient(int I_Cp, const CP_KOEF& cp, const TDREF& tdref) {
    return I_Cp != 2 && cpForm(I_Cp, cp, tdref) == Form::None ? 3 : 1;
}

void IDG_FU0I(int i, int I_Cp, int I_ULICH, double T_CP, const CP_KOEF& cp, double T0, double T, double p,
              double h_ref_RT0, double g_ref_RT0, double s_ref_R, const TDREF& tdref, IdgResult& out, int& status) {
    // A zero T0, or for option 4 a zero T_CP, falls back to kReferenceTemperature.
    if (std::fabs(T0) < kZero) T0 = kTRef;
    if (I_ULICH == 4 && std::fabs(T_CP) < kZero) T_CP = kTRef;
    out = IdgResult{};
    // out is cleared first and status stays 1 until a branch succeeds, so a failure leaves zeros.
    status = 1;
    if (!(T >= kZero) || !(p > 0.0) || I_ULICH < 0 || I_ULICH > 5) return;

    if (I_ULICH >= 1 && I_ULICH <= 4) {
        IdgResult u;
        int st = 0;
        ULICH(I_Cp, I_ULICH, T_CP, i, cp, T0, T, h_ref_RT0, s_ref_R, g_ref_RT0, tdref, u, st);
        status = st;
        if (st > 0) return;
        out = u;
    } else {
        const Form form = cpForm(I_Cp, cp, tdref);
        // Option 5 caps a polynomial set at its upper limit (no cap when no limit is stored).
        const double Tmax = cp(8);
        // Example with Tmax = 1000: at T = 1200 the integrals stop at 1000 and the last stretch
        // uses cp at 1000, while at T = 900 nothing changes.
        const bool capped = I_ULICH == 5 && form == Form::Poly && Tmax > kZero && T - Tmax > kZero;
        const double Te = capped ? Tmax : T;
        double cpR = 0.0, hRT = 0.0, sR = 0.0;
        if (form == Form::Poly) {
            if (std::fabs(cp(1)) < kZero) return;
            cpR = polyCp(cp, Te) / R;
            // hRT is divided by Te; the capping step below multiplies it back by Te.
            hRT = (T0 * h_ref_RT0 + (polyH(cp, Te) - polyH(cp, T0)) / R) / Te;
            sR = s_ref_R + (polyS(cp, Te) - polyS(cp, T0)) / R;
        } else if (form == Form::Hyp) {
            const double A = cp(1), B = cp(2), C = cp(3), D = cp(4), E = cp(5);
            if (std::fabs(A) < 1e-20) {
                status = 2;
                return;
            }
            // A near-zero C is replaced by 0.1 in u and u0 only, which keeps coth(u) finite; u or
            // u0 above 680 ends with status 3.
            const double Cs = std::fabs(C) < kZero ? 0.1 : C;
            const double u = Cs / T, u0 = Cs / T0, w = E / T, w0 = E / T0;
            if (u > 680.0 || u0 > 680.0) {
                status = 3;
                return;
            }
            cpR = (A + B * sinhTerm(u) + D * coshTerm(w)) / R;
            const double coth = 1.0 / std::tanh(u), coth0 = 1.0 / std::tanh(u0);
            // B·C·coth(C/T) and −D·E·tanh(E/T) are T-antiderivatives of B·(u/sinh u)² and
            // D·(w/cosh w)², so their differences from T0 give the enthalpy change.
            hRT = (T0 * h_ref_RT0 +
                   (A * (T - T0) + B * C * (coth - coth0) - D * E * (std::tanh(w) - std::tanh(w0))) / R) /
                  T;
            // The entropy terms are the matching antiderivatives of the same terms divided by T.
            sR = s_ref_R + (A * std::log(T / T0) + B * (u * coth - u0 * coth0 - std::log(std::sinh(u) / std::sinh(u0))) -
                            D * (w * std::tanh(w) - std::log(std::cosh(w)) - w0 * std::tanh(w0) + std::log(std::cosh(w0)))) /
                               R;
        } else {
            // The set fits no form: no function can be formed.
            return;
        }
        if (capped) {
            // Above Tmax, cp keeps its value at Tmax. Example Tmax = 1000, T = 1200: hRT =
            // (hRT(1000)·1000 + cpR·200)/1200 and sR grows by cpR·ln 1.2.
            hRT = (hRT * Te + cpR * (T - Te)) / T;
            sR = sR + cpR * std::log(T / Te);
        }
        // A non-finite result leaves status 1 and out cleared.
        if (!std::isfinite(cpR) || !std::isfinite(hRT) || !std::isfinite(sR)) return;
        out.cp_R = cpR;
        out.h_RT = hRT;
        out.s_R = sR;
        out.g_RT0 = hRT - sR;
        status = 0;
    }
    // Reached only on success; g at pressure p is g at the standard pressure plus ln(p/kP0).
    out.g_RTp = out.g_RT0 + std::log(p / kP0);
}

void RKT_FU(const CompIntArray& I_Cp, int ISEARCH, int N, int NRR, const CompMatrix& RNY, const RktInputs& in,
            RktSums& out, int& status) {
    // For each reaction j, sums nu_ij times each per-component input into out, with a null input
    // counting as zero. RNY is read 1-based through (i + 1, j + 1), and the arrays 0-based.
    status = 0;
    if (N < 0 || N > kMaxComp || NRR < 0 || NRR > kMaxComp) {
        status = 1;
        return;
    }
    CompArray lnphi{};
    // Only when ISEARCH equals N and PHI0 is given: components with I_Cp 3 or 4 get PHI0 reset to
    // 1 in the caller's array, and those with I_Cp up to 2 add ln PHI0 to their G0 term (0 when
    // PHI0 ≤ kZero).
    if (ISEARCH == N && in.PHI0) {
        for (int i = 0; i < N; ++i) {
            const auto k = static_cast<std::size_t>(i);
            if (I_Cp[k] == 3 || I_Cp[k] == 4) {
                (*in.PHI0)[k] = 1.0;
            } else if (I_Cp[k] <= 2) {
                const double phi = (*in.PHI0)[k];
                lnphi[k] = phi > kZero ? std::log(phi) : 0.0;
            }
        }
    }
    auto val = [](const CompArray* a, std::size_t k) { return a ? (*a)[k] : 0.0; };
    for (int j = 0; j < NRR; ++j) {
        const auto r = static_cast<std::size_t>(j);
        double s[9] = {};
        for (int i = 0; i < N; ++i) {
            const auto k = static_cast<std::size_t>(i);
            const double nu = RNY(i + 1, j + 1);
            s[0] += nu * val(in.V0, k);
            s[1] += nu * val(in.VO_L, k);
            s[2] += nu * val(in.CP0_iG, k);
            s[3] += nu * val(in.CP0_L, k);
            // Example: nu = −1, −1, +1 for A, B, C gives G0 = G0_C − G0_A − G0_B, plus the same
            // combination of ln phi.
            s[4] += nu * (val(in.G0, k) + lnphi[k]);
            s[5] += nu * val(in.G0_iG, k);
            s[6] += nu * val(in.G0_L, k);
            s[7] += nu * val(in.H0_iG, k);
            s[8] += nu * val(in.H0_L, k);
        }
        out.V0[r] = s[0];
        out.VO_L[r] = s[1];
        out.CP0_iG[r] = s[2];
        out.CP0_L[r] = s[3];
        out.G0[r] = s[4];
        out.G0_iG[r] = s[5];
        out.G0_L[r] = s[6];
        out.H0_iG[r] = s[7];
        out.H0_L[r] = s[8];
    }
}

} // namespace vestral::thermo
