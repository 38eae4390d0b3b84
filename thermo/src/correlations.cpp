/*
 * Evaluates fixed correlation forms from coefficient sets: a Wagner-type sum in tau, hyperbolic
 * and polynomial heat-capacity forms, and cubic, pole and critical-temperature density forms in T.
 * Each function is a standalone expression with no shared state, so callers choose the form and
 * pass the coefficients and the temperature.
 */
#include "thermo/correlations.hpp"

#include <cmath>

namespace vestral::thermo {

double wagnerSum(const WagnerCoef& c, double tau, double zeroExponent) {
    // An exponent whose magnitude is at most zeroExponent counts as zero, so its term is the bare
    // coefficient and pow is not called with a tiny exponent.
    auto pw = [tau, zeroExponent](double e) { return std::fabs(e) <= zeroExponent ? 1.0 : std::pow(tau, e); };
    return c.a1 * tau + c.a2 * std::pow(tau, 1.5) + c.a3 * pw(c.e3) + c.a4 * pw(c.e4) + c.a5 * pw(c.e5);
}

double cpHyperbolic(const CpHyperbolicCoef& c, double T, bool zeroLimit) {
    const double a = c.c2 / T, b = c.c4 / T;
    // With zeroLimit, a tiny a uses the limit 1 of a/sinh(a), which avoids 0/0 when c2 is 0.
    const double x = zeroLimit && std::fabs(a) < 1e-8 ? 1.0 : a / std::sinh(a);
    const double y = b / std::cosh(b);
    return c.c0 + c.c1 * x * x + c.c3 * y * y;
}

double cpPowerSeries(const CpPolynomialCoef& k, double T) {
    // Horner form of a + bT + cT^2 + dT^3 + eT^4.
    return k.a + T * (k.b + T * (k.c + T * (k.d + T * k.e)));
}

double cpPolynomial(const CpPolynomialCoef& k, double T) { return cpPowerSeries(k, T) + k.f / (T * T); }

double cpWithoutConstant(const CpPolynomialCoef& k, double T) { return k.b + k.c * T + k.d * T * T + k.e / (T * T); }

double densityCubic(const DensityCoef& c, double T) { return c.A + c.B * T + c.C * T * T + c.D * T * T * T; }

double densityWithPole(const DensityCoef& c, double T) { return densityCubic(c, T) + c.E / (c.F + T); }

double densityRootTerm(const DensityCoef& c, double T) { return c.G * std::cbrt(1.0 - T / c.Tcr); }

double densityPowerForm(const DensityCoef& c, double T) {
    return c.B / std::pow(c.C, 1.0 + std::pow(1.0 - T / c.Tcr, c.D));
}

} // namespace vestral::thermo
