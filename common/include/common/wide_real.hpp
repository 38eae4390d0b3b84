#pragma once

// A real number whose decimal exponent may lie beyond the range of a double, such as a product of
// mole fractions raised to large stoichiometric numbers: significand x 10^exponent10.
//
// A value that a double holds as a normal number (and 0, and a value made from any double) is
// that double itself with exponent10 0, so arithmetic within the range of a double gives the
// same bits as on plain doubles. Beyond that range 1 <= |significand| < 10.

namespace vestral {

class WideReal {
public:
    constexpr WideReal() = default;
    constexpr WideReal(double value) : significand_(value) {}  // NOLINT: every double is one
    // significand x 10^exponent10 with 1 <= |significand| < 10, for a value beyond the range of a
    // double (exponent10 0: the double `significand` itself).
    constexpr WideReal(double significand, long long exponent10)
        : significand_(significand), exponent10_(exponent10) {}

    // 10^x, negated when `negative`; x = -infinity gives 0, +infinity an infinite value.
    static WideReal fromLog10(double x, bool negative = false);

    double significand() const { return significand_; }
    long long exponent10() const { return exponent10_; }
    bool isDouble() const { return exponent10_ == 0; }
    bool isFinite() const;
    // The nearest double: infinite or 0 beyond the range.
    double toDouble() const;
    // log10 |value|: -infinity for 0.
    double log10Magnitude() const;

    bool operator==(const WideReal&) const = default;

private:
    double significand_ = 0.0;
    long long exponent10_ = 0;
};

// |v|.
WideReal magnitude(const WideReal& v);
// Natural logarithm: std::log of a double, ln 10 x log10 beyond (not a number below 0).
double naturalLog(const WideReal& v);
WideReal operator*(const WideReal& a, const WideReal& b);
WideReal operator/(const WideReal& a, const WideReal& b);
WideReal operator+(const WideReal& a, const WideReal& b);

// The product of base^power over factors with bases >= 0: the plain product of doubles while every
// partial product stays in the normal range (the same bits), the sum of power x log10 base once
// one leaves it.
class PowerProduct {
public:
    void multiply(double base, double power);
    // The same factor given by log10 of its base (a base below the range of a double).
    void multiplyLog10(double log10Base, double power);
    WideReal value() const;

private:
    double plain_ = 1.0;
    double log10_ = 0.0;
    bool leftNormalRange_ = false;
};

}  // namespace vestral
