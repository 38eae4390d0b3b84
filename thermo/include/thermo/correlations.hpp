#pragma once
// Formula cores of the pure-component correlations, on plain coefficient values. The KOEF-based
// routines and the data-bank editor both evaluate through these; guards, ranges and units stay
// with the callers.

namespace vestral::thermo {

// Wagner vapour pressure: ln(p0/pc) = (Tc/T) S(tau), tau = 1 - T/Tc.
struct WagnerCoef {
    double a1 = 0, a2 = 0, a3 = 0, e3 = 0, a4 = 0, e4 = 0, a5 = 0, e5 = 0;
};

// S(tau) = a1 tau + a2 tau^1.5 + a3 tau^e3 + a4 tau^e4 + a5 tau^e5; an exponent with
// |e| <= zeroExponent counts as 0 (its power is 1).
double wagnerSum(const WagnerCoef& c, double tau, double zeroExponent);

// Heat capacity, hyperbolic form: c0 + c1 (x/sinh x)^2 + c3 (y/cosh y)^2, x = c2/T, y = c4/T.
struct CpHyperbolicCoef {
    double c0 = 0, c1 = 0, c2 = 0, c3 = 0, c4 = 0;
};

// With zeroLimit, x/sinh x is 1 for |x| < 1e-8 (its limit); without it x = 0 gives no number.
double cpHyperbolic(const CpHyperbolicCoef& c, double T, bool zeroLimit);

// Heat capacity, polynomial forms: a + bT + cT^2 + dT^3 + eT^4 (+ f/T^2).
struct CpPolynomialCoef {
    double a = 0, b = 0, c = 0, d = 0, e = 0, f = 0;
};

// a + T(b + T(c + T(d + T e))), without the f term.
double cpPowerSeries(const CpPolynomialCoef& k, double T);
// cpPowerSeries + f/T^2.
double cpPolynomial(const CpPolynomialCoef& k, double T);
// b + cT + dT^2 + e/T^2: the form of a set without constant term.
double cpWithoutConstant(const CpPolynomialCoef& k, double T);

// Liquid density: A + BT + CT^2 + DT^3 + E/(F + T) + G (1 - T/Tcr)^(1/3), or B / C^(1 + (1 - T/Tcr)^D).
struct DensityCoef {
    double A = 0, B = 0, C = 0, D = 0, E = 0, F = 0, G = 0, Tcr = 0;
};

// A + BT + CT^2 + DT^3.
double densityCubic(const DensityCoef& c, double T);
// densityCubic + E/(F + T).
double densityWithPole(const DensityCoef& c, double T);
// G (1 - T/Tcr)^(1/3).
double densityRootTerm(const DensityCoef& c, double T);
// B / C^(1 + (1 - T/Tcr)^D).
double densityPowerForm(const DensityCoef& c, double T);

} // namespace vestral::thermo
