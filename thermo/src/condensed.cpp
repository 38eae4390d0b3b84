/*
 * Evaluates pure-component condensed-phase properties from the KOEF coefficient table: liquid
 * molar volume with its first and second temperature derivatives, solid molar volume with its
 * first derivative, liquid and solid heat capacity, and heat of vaporization by one of four
 * methods. Every entry point first zeroes its outputs and returns status 1 when N is outside
 * 0..kMaxComp or T is below kZero. Volumes come from a density correlation as M/rho. A failing
 * component sets status 1. The volume and heat-capacity routines go on with the remaining
 * components, while DLVHOI clears all results and stops.
 */
#include "thermo/condensed.hpp"

#include <cmath>

#include "common/constants.hpp"
#include "common/thresholds.hpp"
#include "thermo/comp_index.hpp"
#include "thermo/correlations.hpp"

namespace vestral::thermo {

namespace {

constexpr double R = vestral::kGasConstant;

// Written as !(T >= kZero) so that a NaN temperature is also refused.
bool badArgs(int N, double T) { return N < 0 || N > kMaxComp || !(T >= kZero); }

// Heat capacity of one set C0..C4 at first slot s, limits at slot lim (T(Lo)), lim + 1 (T(Hi)).
double cpSet(const KOEF& koef, int i, int s, int lim, double T, int I_ULICH, const TDREF& tdref) {
    const double C0 = koef(s, i), C1 = koef(s + 1, i), C2 = koef(s + 2, i), C3 = koef(s + 3, i), C4 = koef(s + 4, i);
    // A large C2 selects the hyperbolic form, which skips the upper-limit clamp below.
    if (std::fabs(C2) > tdref.GRENZ_C3) return cpHyperbolic({C0, C1, C2, C3, C4}, T, true);
    const double THi = koef(lim + 1, i);
    // With I_ULICH 5 and an upper limit given, a temperature above the limit is held at THi.
    if (I_ULICH == 5 && THi > kZero && T > THi + 1e-10) T = THi;
    const CpPolynomialCoef k{C0, C1, C2, C3, C4, 0.0};
    if (std::fabs(C4) < tdref.GRENZ_C5) return cpPowerSeries(k, T);
    // Without a constant term but with a linear one, a separate evaluator is used.
    if (std::fabs(C0) < 1e-20 && std::fabs(C1) > 1e-20) return cpWithoutConstant(k, T);
    // For example, C0 = 10, C4 = 9e4, the other coefficients 0 and T = 300 give 10 + 1 = 11.
    return C0 + C1 * T + C2 * T * T + C3 * T * T * T + C4 / (T * T);
}

void cpAll(int N, double T, const KOEF& koef, int I_ULICH, const TDREF& tdref, int s, int limSlot, CompArray& cp,
           int& status) {
    status = 0;
    const int lim = (N >= 0 && N <= kMaxComp) ? N : kMaxComp;
    for (int i = 1; i <= lim; ++i) cp[ix(i)] = 0.0;
    // Only I_ULICH values 0..5 are accepted.
    if (badArgs(N, T) || I_ULICH < 0 || I_ULICH > 5) {
        status = 1;
        return;
    }
    for (int i = 1; i <= N; ++i) {
        const double c = cpSet(koef, i, s, limSlot, T, I_ULICH, tdref);
        if (std::isfinite(c)) {
            cp[ix(i)] = c;
        } else {
            // A non-finite value is kept as 0 for that component, and the other components are
            // still evaluated.
            cp[ix(i)] = 0.0;
            status = 1;
        }
    }
}

} // namespace

void VOLOI_D(int N, double T, const KOEF& koef, CompArray& V, CompArray& dV_dT, CompArray& d2V_dT2, int& status) {
    status = 0;
    const int lim = (N >= 0 && N <= kMaxComp) ? N : kMaxComp;
    for (int i = 1; i <= lim; ++i) V[ix(i)] = dV_dT[ix(i)] = d2V_dT2[ix(i)] = 0.0;
    if (badArgs(N, T)) {
        status = 1;
        return;
    }
    const int s = KOEF::RHO_L;
    for (int i = 1; i <= N; ++i) {
        const double Tc = koef(KOEF::TC, i);
        const double A = koef(s, i), B = koef(s + 1, i), C = koef(s + 2, i), D = koef(s + 3, i);
        const double E = koef(s + 4, i), F = koef(s + 5, i), G = koef(s + 6, i), H = koef(s + 7, i);
        // At or above the critical temperature, or above H when H is given, the component is
        // skipped and its outputs stay 0.
        if (T >= Tc || (H >= 1e-20 && T >= H)) {
            status = 1;
            continue;
        }
        // A positive H replaces Tc as the temperature that sets tau.
        const double Tcr = H >= 1e-20 ? H : Tc;
        const double tau = 1.0 - T / Tcr;
        const DensityCoef c{A, B, C, D, E, F, G, Tcr};
        double rho = 0.0, d1 = 0.0, d2 = 0.0;
        if (std::fabs(A) > 1e-20) {
            const double FT = F + T;
            rho = densityWithPole(c, T) + densityRootTerm(c, T);
            // The derivatives are written out by hand. The G branch adds those of G·tau^(1/3),
            // since d tau/dT = -1/Tcr.
            d1 = B + 2 * C * T + 3 * D * T * T - E / (FT * FT);
            d2 = 2 * C + 6 * D * T + 2 * E / (FT * FT * FT);
            if (G != 0.0) {
                d1 -= (G / 3.0) * std::pow(tau, -2.0 / 3.0) / Tcr;
                d2 -= (2.0 / 9.0) * G * std::pow(tau, -5.0 / 3.0) / (Tcr * Tcr);
            }
        } else if (C > 1e-20) {
            if (std::fabs(D) <= 1e-20) {
                // A vanishing D makes the density constant, so d1 and d2 stay 0.
                rho = B / (C * C);
            } else {
                const double lnC = std::log(C);
                rho = densityPowerForm(c, T);
                // Here g is d ln(rho)/dT, so d1 = rho·g and d2 = rho·(g² + dg/dT).
                const double g = lnC * D * std::pow(tau, D - 1.0) / Tcr;
                d1 = rho * g;
                d2 = rho * (g * g - lnC * D * (D - 1.0) * std::pow(tau, D - 2.0) / (Tcr * Tcr));
            }
        }
        if (!(rho >= kZero) || !std::isfinite(rho) || !std::isfinite(d1) || !std::isfinite(d2)) {
            status = 1;
            continue;
        }
        const double M = koef(KOEF::M, i);
        // For example, M = 18 and rho = 900 give V = 0.02.
        V[ix(i)] = M / rho;
        dV_dT[ix(i)] = -M * d1 / (rho * rho);
        // This is the second derivative of M/rho: M(2 rho'²/rho − rho'')/rho².
        d2V_dT2[ix(i)] = M * (2 * d1 * d1 / rho - d2) / (rho * rho);
    }
}

void VOSOI_D(int N, double T, const KOEF& koef, CompArray& V, CompArray& dV_dT, int& status) {
    status = 0;
    const int lim = (N >= 0 && N <= kMaxComp) ? N : kMaxComp;
    for (int i = 1; i <= lim; ++i) V[ix(i)] = dV_dT[ix(i)] = 0.0;
    if (badArgs(N, T)) {
        status = 1;
        return;
    }
    const int s = KOEF::RHO_S;
    for (int i = 1; i <= N; ++i) {
        const double a0 = koef(s, i), a1 = koef(s + 1, i), a2 = koef(s + 2, i), a3 = koef(s + 3, i);
        const double TLo = koef(s + 4, i), THi = koef(s + 5, i);
        double rho, d1;
        // When a3 and both limits are zero and a2 is positive, a2 acts as a reference temperature.
        // For example, a0 = 1000, a1 = −0.5, a2 = 273 and T = 283 give 995.
        if (std::fabs(a3) + std::fabs(TLo) + std::fabs(THi) < kZero && a2 > kZero) {
            rho = a0 + a1 * (T - a2);
            d1 = a1;
        } else {
            // Otherwise the density is a cubic in T, evaluated in Horner form.
            rho = a0 + T * (a1 + T * (a2 + T * a3));
            d1 = a1 + 2 * a2 * T + 3 * a3 * T * T;
        }
        if (!(rho >= kZero) || !std::isfinite(rho)) {
            status = 1;
            continue;
        }
        const double M = koef(KOEF::M, i);
        V[ix(i)] = M / rho;
        dV_dT[ix(i)] = -M * d1 / (rho * rho);
    }
}

void CPLOI(int N, double T, const KOEF& koef, int I_ULICH, const TDREF& tdref, CompArray& cp, int& status) {
    // The liquid and solid heat capacities differ only in their coefficient and limit slots.
    cpAll(N, T, koef, I_ULICH, tdref, KOEF::CP_L, KOEF::CP_L_TLO, cp, status);
}

void CPSOI(int N, double T, const KOEF& koef, int I_ULICH, const TDREF& tdref, CompArray& cp, int& status) {
    cpAll(N, T, koef, I_ULICH, tdref, KOEF::CP_S, KOEF::CP_S_TLO, cp, status);
}

void DLVHOI(const CompIntArray& method, int N, double T, KOEF& koef, const CompArray& p0, const CompArray& vV,
            const CompArray& vL, const CompArray& dlnp0_dT, CompArray& h, int& status) {
    status = 0;
    const int lim = (N >= 0 && N <= kMaxComp) ? N : kMaxComp;
    auto clear = [&] {
        for (int i = 1; i <= lim; ++i) h[ix(i)] = 0.0;
    };
    clear();
    if (badArgs(N, T)) {
        status = 1;
        return;
    }
    for (int i = 1; i <= N; ++i) {
        const auto k = ix(i);
        const double Tc = koef(KOEF::TC, i), pc = koef(KOEF::PC, i), omega = koef(KOEF::OMEGA, i);
        const double Tr = Tc > 1e-10 ? T / Tc : 0.0;
        const double pr = pc > 1e-10 ? p0[k] / pc : 0.0;
        bool failed = false;
        double hv = 0.0;
        switch (method[k]) {
        case 1: {
            const int s = KOEF::HLV;
            const double A = koef(s, i);
            bool done = false;
            // When the correlation amplitude is missing, the tabulated pairs in slots 135..138 are
            // used if T lies within 0.16 of one of them, and T2 is checked first.
            if (A < kMissingThreshold) {
                const double hv1 = koef(135, i), T1 = koef(136, i), hv2 = koef(137, i), T2 = koef(138, i);
                if (std::fabs(T2 - T) < 0.16) {
                    hv = hv2;
                    done = true;
                } else if (std::fabs(T1 - T) < 0.16) {
                    hv = hv1;
                    done = true;
                }
            }
            if (!done) {
                const double Tcrit = koef(s + 6, i);
                const double Trp = Tcrit >= 1e-10 ? T / Tcrit : 1.0;
                // The correlation needs its own critical temperature, and T must lie strictly
                // below it.
                if (Tcrit < 1e-10 || 1.0 - Trp < 1e-10) {
                    failed = true;
                } else {
                    const double alpha = koef(s + 1, i), beta = koef(s + 2, i), C = koef(s + 3, i);
                    const double D = koef(s + 4, i), E = koef(s + 5, i);
                    hv = A * std::pow(1.0 - Trp, beta + Trp * (C + Trp * (D + Trp * E))) * std::exp(-alpha * Trp);
                }
            }
            break;
        }
        // The Clapeyron form is built from the vapour pressure, its log-derivative and the two
        // phase volumes.
        case 2: hv = T * p0[k] * (vV[k] - vL[k]) * dlnp0_dT[k]; break;
        case 3:
            // This method needs a reduced pressure and a reduced temperature below 1.
            if (pr < 1e-10 || Tc < 1e-10 || 1.0 - Tr < 1e-10) failed = true;
            else hv = T * (33.08 * Tr - 32.74 - 29.77 * std::log10(pr)) / (1.07 - Tr);
            break;
        case 4:
            if (Tc < 1e-10 || 1.0 - Tr < 1e-10) failed = true;
            else hv = R * Tc * (7.08 * std::pow(1.0 - Tr, 0.354) + 10.95 * omega * std::pow(1.0 - Tr, 0.456));
            break;
        default:
            // Unknown method: no value for this component.
            status = 1;
            break;
        }
        if (!failed && !std::isfinite(hv)) failed = true;
        // One failure discards every result, including those of earlier components. HLV_LAST
        // values already written for earlier components remain.
        if (failed) {
            clear();
            status = 1;
            return;
        }
        h[k] = hv;
        // The value is also stored back into koef, which is why koef is not const here.
        koef(KOEF::HLV_LAST, i) = hv;
    }
}

} // namespace vestral::thermo
