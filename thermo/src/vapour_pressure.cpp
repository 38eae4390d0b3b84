/*
 * Computes pure-component vapour and sublimation pressures with the temperature slope of their
 * logarithm from the coefficient table, one correlation per code. DAMPFDR walks a component range
 * and sends each component to the Antoine, FROKAL, WAGNER, AUGUST or ANTTHOMP routine by its code.
 * A component whose routine reports a nonzero status gets pressure and slope 0, and the overall
 * status becomes 1 while the loop goes on. SUBLIMDR does the same for sublimation codes. Both
 * first clip the range and stop at a temperature below kZero; result and noValue give every
 * routine the same way of reporting a value or its absence.
 */
#include "thermo/vapour_pressure.hpp"

#include <cmath>

#include "common/constants.hpp"
#include "common/thresholds.hpp"
#include "thermo/correlations.hpp"

namespace vestral::thermo {

namespace {

// Turns base-10 exponents into natural ones; with it, the slope of ln p for an Antoine set is
// ln10·B/(t+C)².
constexpr double kLn10 = 2.302585092994046;
// Anchors the two-point fits at the normal boiling point and bounds the first Antoine set for code
// 3.
constexpr double kPAtm = vestral::kStandardPressure;

bool finite2(double a, double b) { return std::isfinite(a) && std::isfinite(b); }

// Status 0 and the components first..last clipped to 1..kMaxComp; at a temperature below kZero
// their pressures are 0 and the status 1.
bool rangeAtUsableT(int& first, int& last, double T, CompArray& p, int& status) {
    status = 0;
    if (first < 1) first = 1;
    if (last > kMaxComp) last = kMaxComp;
    if (T >= kZero) return true;
    for (int i = first; i <= last; ++i) p[static_cast<std::size_t>(i - 1)] = 0.0;
    status = 1;
    return false;
}

// No value: p0 and slope 0, status 1.
void noValue(double& p0, double& dlnp0_dT, int& status) {
    p0 = 0.0;
    dlnp0_dT = 0.0;
    status = 1;
}

// A computed value, or no value when it is not finite.
void result(double p, double slope, double& p0, double& dlnp0_dT, int& status) {
    if (!finite2(p, slope)) {
        noValue(p0, dlnp0_dT, status);
        return;
    }
    p0 = p;
    dlnp0_dT = slope;
    status = 0;
}

} // namespace

// Example: A=5, B=1000, C=200, t=50 gives den=250, p=10^(5−4)=10 and
// slope=2.302585·1000/62500≈0.0368. On a zero or non-finite case it returns false and leaves p0
// and slope untouched.
bool antoineSet(double A, double B, double C, double t, double& p0, double& slope) {
    const double den = t + C;
    if (den == 0.0) return false;
    const double p = std::pow(10.0, A - B / den);
    const double s = kLn10 * B / (den * den);
    if (!finite2(p, s)) return false;
    p0 = p;
    slope = s;
    return true;
}

namespace {

// One Antoine set into p0 and its slope. Keeping: nothing is written when the set cannot be
// evaluated (t + C = 0 or not finite). Clearing: the values are written as computed and p0 is 0
// when |t + C| < 1e-300 or they are not finite.
void evaluateAntoineSet(double A, double B, double C, double t, bool clears, double& p0, double& slope) {
    if (!clears) {
        antoineSet(A, B, C, t, p0, slope);
        return;
    }
    const double den = t + C;
    // Clearing mode treats a near-zero denominator as no value but leaves slope as it was.
    if (std::fabs(den) < 1e-300) {
        p0 = 0.0;
        return;
    }
    p0 = std::pow(10.0, A - B / den);
    slope = kLn10 * B / (den * den);
    if (!finite2(p0, slope)) p0 = 0.0;
}

} // namespace

void antoineByRule(int i, int code, double T, const KOEF& koef, const AntoineRule& rule, double& p0,
                   double& dlnp0_dT, int& status) {
    const double t = T - vestral::kZeroCelsius;
    const int s1 = KOEF::ANT1;
    const int s2 = KOEF::ANT2;
    // Starting from zero means a set that is absent or fails in keeping mode reads as "no first
    // value" below.
    p0 = 0.0;
    dlnp0_dT = 0.0;
    // A set counts as present only if its first coefficient exceeds kZero in magnitude.
    if (std::fabs(koef(s1, i)) > kZero)
        evaluateAntoineSet(koef(s1, i), koef(s1 + 1, i), koef(s1 + 2, i), t, rule.failedSetClears, p0, dlnp0_dT);
    const bool noFirst = std::fabs(p0) < kZero;
    // Code 2 always tries the second set. Codes 1 and 3, or any code when rule.secondSetForAnyCode
    // is set, try it only when the first gave nothing. Code 3 also tries it when the first p0
    // exceeds kPAtm: for example, a first p0 of 2·kPAtm is replaced by the second set's value, or
    // kept if that set fails in keeping mode.
    const bool try2 = code == 2 || ((rule.secondSetForAnyCode || code == 1 || code == 3) && noFirst) ||
                      (code == 3 && p0 > kPAtm);
    if (try2 && std::fabs(koef(s2, i)) > kZero)
        evaluateAntoineSet(koef(s2, i), koef(s2 + 1, i), koef(s2 + 2, i), t, rule.failedSetClears, p0, dlnp0_dT);
    // The status reflects only the final p0, whichever set produced it.
    status = std::fabs(p0) < kZero ? 1 : 0;
}

void ANTOINE(int i, int code, double T, const KOEF& koef, double& p0, double& dlnp0_dT, int& status) {
    antoineByRule(i, code, T, koef, AntoineRule{}, p0, dlnp0_dT, status);
}

void FROKAL(int i, double T, const KOEF& koef, double& p0, double& dlnp0_dT, int& status) {
    const int s = KOEF::FROKAL;
    // B is used by magnitude, so its sign in the table does not matter.
    const double A = koef(s, i), B = std::fabs(koef(s + 1, i)), C = koef(s + 2, i), D = koef(s + 3, i);
    const double E = koef(s + 4, i), F = koef(s + 5, i), G = koef(s + 6, i), H = koef(s + 7, i), I = koef(s + 8, i);
    // With the leading coefficient absent, status is 2 and p0 and the slope are left untouched.
    if (std::fabs(A) < kZero) {
        status = 2;
        return;
    }
    const double t = T - vestral::kZeroCelsius;
    const double den = t + C;
    if (den == 0.0 || !(T > 0.0)) {
        noValue(p0, dlnp0_dT, status);
        return;
    }
    const double TI = std::fabs(I) <= kZero ? 1.0 : std::pow(T, I);
    double X = kLn10 * (A - B / den + G * T + H * TI);
    if (std::fabs(D) >= kZero) X += D * std::log(T);
    double p = std::exp(X);
    // With E present the equation is implicit, ln p = X + W·p. Newton's method on X + W·p − ln p,
    // with derivative W − 1/p, starts from exp(X) and runs for up to 200 steps until the relative
    // step is below 1e-7.
    if (std::fabs(E) >= kZero) {
        const double W = kLn10 * E / std::pow(T, F + 2.0);
        bool converged = false;
        for (int step = 0; step < 200; ++step) {
            const double slope = W - 1.0 / p;
            // A vanishing derivative gives status 4 and a non-converged or non-positive p gives
            // status 3; in both cases only p0 is cleared.
            if (std::fabs(slope) < kZero) {
                p0 = 0.0;
                status = 4;
                return;
            }
            const double dp = -(X + W * p - std::log(p)) / slope;
            p += dp;
            if (!std::isfinite(p) || p <= 0.0) break;
            if (std::fabs(dp / p) < 1e-7) {
                converged = true;
                break;
            }
        }
        if (!converged) {
            p0 = 0.0;
            status = 3;
            return;
        }
    }
    const double TIm1 = std::fabs(I - 1.0) <= kZero ? 1.0 : std::pow(T, I - 1.0);
    // The slope comes from differentiating ln p = X + W·p: d ln p/dT·(1 − W·p) = dX/dT + p·dW/dT,
    // where dW/dT = −(F+2)·ln10·E/T^(F+3).
    const double num = kLn10 * (G + B / (den * den) + I * H * TIm1 - (F + 2.0) * E * p / std::pow(T, F + 3.0)) + D / T;
    result(p, num / (1.0 - kLn10 * E * p / std::pow(T, F + 2.0)), p0, dlnp0_dT, status);
}

void WAGNER(int i, double T, const KOEF& koef, double& p0, double& dlnp0_dT, int& status) {
    const int s = KOEF::WAGNER;
    const double a1 = koef(s, i), a2 = koef(s + 1, i), a3 = koef(s + 2, i), e3 = koef(s + 3, i);
    const double a4 = koef(s + 4, i), e4 = koef(s + 5, i), a5 = koef(s + 6, i), e5 = koef(s + 7, i);
    const double Tc = koef(s + 8, i), pc = koef(s + 9, i);
    // The correlation is only used below the critical temperature and with positive critical
    // constants.
    if (T >= Tc || !(pc > kZero) || !(Tc > kZero)) {
        noValue(p0, dlnp0_dT, status);
        return;
    }
    if (std::fabs(a1) < kZero) {
        status = 2;
        return;
    }
    const double Tr = T / Tc;
    const double tau = 1.0 - Tr;
    auto pw = [tau](double e) { return std::fabs(e) <= 1e-20 ? 1.0 : std::pow(tau, e); };
    const double S = wagnerSum({a1, a2, a3, e3, a4, e4, a5, e5}, tau, 1e-20);
    // Sd is the derivative of S with respect to tau; as in S, an exponent within 1e-20 of 0 counts
    // as tau⁰ = 1.
    const double Sd = a1 + 1.5 * a2 * std::sqrt(tau) + e3 * a3 * pw(e3 - 1.0) + e4 * a4 * pw(e4 - 1.0) +
                      e5 * a5 * pw(e5 - 1.0);
    // ln p = ln pc + S·Tc/T, so with dtau/dT = −1/Tc the slope is −Sd/T − S·Tc/T².
    result(pc * std::exp(S / Tr), -(Sd / Tc) / Tr - S / (Tr * T), p0, dlnp0_dT, status);
}

void AUGUST(int i, double T, const KOEF& koef, double& p0, double& dlnp0_dT, int& status) {
    const double Tb = koef(KOEF::TB, i), Tc = koef(KOEF::TC, i), pc = koef(KOEF::PC, i);
    noValue(p0, dlnp0_dT, status);
    if (Tb < kZero || Tc < kZero || pc < kZero || Tb == Tc) return;
    // Fits ln p = A + B/T through (Tb, kPAtm) and (Tc, pc). A averages the two anchor equations,
    // which both give the same value for this B.
    const double B = std::log(pc / kPAtm) / (1.0 / Tc - 1.0 / Tb);
    const double A = ((std::log(kPAtm) - B / Tb) + (std::log(pc) - B / Tc)) / 2.0;
    result(std::exp(A + B / T), -B / (T * T), p0, dlnp0_dT, status);
    // A pressure below kZero is reported as status 1, though p0 and the slope keep their computed
    // values.
    if (std::fabs(p0) < kZero) status = 1;
}

void ANTTHOMP(int i, double T, const KOEF& koef, double& p0, double& dlnp0_dT, int& status) {
    const double Tb = koef(KOEF::TB, i), Tc = koef(KOEF::TC, i), pc = koef(KOEF::PC, i);
    // For example, Tb=350 gives C = 18 − 66.5 = −48.5, which shifts T in the fit below.
    const double C = 18.0 - 0.19 * Tb;
    // Above 1.1·Tc only p0 and status are set; the slope keeps its entry value.
    if (T > 1.1 * Tc) {
        p0 = 0.0;
        status = 1;
        return;
    }
    noValue(p0, dlnp0_dT, status);
    if (Tb < kZero || Tc < kZero || pc < kZero || Tb == Tc || T + C == 0.0 || Tc + C == 0.0 || Tb + C == 0.0) return;
    // The same two-point fit as AUGUST, but in 1/(T+C), so here ln p = A − B/(T+C).
    const double B = -std::log(pc / kPAtm) / (1.0 / (Tc + C) - 1.0 / (Tb + C));
    const double A = ((std::log(pc) + B / (Tc + C)) + (std::log(kPAtm) + B / (Tb + C))) / 2.0;
    result(std::exp(A - B / (T + C)), B / ((T + C) * (T + C)), p0, dlnp0_dT, status);
    // This check uses the fixed bound 1e-10 rather than kZero.
    if (std::fabs(p0) < 1e-10) status = 1;
}

void DAMPFDR(const CompIntArray& codes, int first, int last, double T, const KOEF& koef, CompArray& p0,
             CompArray& dlnp0_dT, int& status, const PureRoutines& routines) {
    if (!rangeAtUsableT(first, last, T, p0, status)) return;
    // An Antoine routine supplied in the routine table replaces the built-in one for codes 1–3.
    const AntoineFn antoine = routines.ANTOINE ? routines.ANTOINE : &ANTOINE;
    for (int i = first; i <= last; ++i) {
        const auto k = static_cast<std::size_t>(i - 1);
        double p = 0.0;
        double s = 0.0;
        int st = 1; // unknown codes give no value
        switch (codes[k]) {
        case 1:
        case 2:
        case 3: antoine(i, codes[k], T, koef, p, s, st); break;
        case 4: FROKAL(i, T, koef, p, s, st); break;
        case 5: WAGNER(i, T, koef, p, s, st); break;
        case 6: AUGUST(i, T, koef, p, s, st); break;
        case 9: ANTTHOMP(i, T, koef, p, s, st); break;
        default: break;
        }
        // A failure clears only this component; the others are still computed.
        if (st != 0) {
            p = 0.0;
            s = 0.0;
            status = 1;
        }
        p0[k] = p;
        dlnp0_dT[k] = s;
    }
}

void SUBLIM_IG(int /*i*/, double /*T*/, const KOEF& /*koef*/, double& /*ps*/, double& /*dlnps_dT*/, int& /*status*/) {
    // The ideal-gas estimate is not provided; the arguments stay as they are.
}

void SUBLIMDR(const CompIntArray& codes, int first, int last, double T, const KOEF& koef, CompArray& ps,
              CompArray& dlnps_dT, int& status) {
    if (!rangeAtUsableT(first, last, T, ps, status)) return;
    const double t = T - vestral::kZeroCelsius;
    for (int i = first; i <= last; ++i) {
        const auto k = static_cast<std::size_t>(i - 1);
        // Starting from the stored value means code 10 and unknown codes leave ps unchanged, while
        // their slope becomes 0.
        double p = ps[k];
        double s = 0.0;
        if (codes[k] == 10) {
            int st = 0;
            SUBLIM_IG(i, T, koef, p, s, st);
        } else if (codes[k] == 1) {
            const int b = KOEF::SUBLIM + 1;
            const double A = koef(b, i), B = koef(b + 1, i), C = koef(b + 2, i), D = koef(b + 3, i);
            const double den = t + C;
            if (den == 0.0) {
                p = 0.0;
                status = 1;
            } else {
                // ln ps = ln10·(A + B/(t+C)) + D·ln T, with +B unlike the Antoine form, giving the
                // slope D/T − ln10·B/(t+C)².
                p = std::exp(kLn10 * (A + B / den) + D * std::log(T));
                s = D / T - kLn10 * B / (den * den);
                if (!finite2(p, s)) {
                    p = 0.0;
                    s = 0.0;
                    status = 1;
                }
            }
        } else {
            // Unknown code: no sublimation pressure; the entry value stays.
            status = 1;
        }
        ps[k] = p;
        dlnps_dT[k] = s;
    }
}

} // namespace vestral::thermo
