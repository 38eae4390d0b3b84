#include "common/wide_real.hpp"

#include <cmath>

namespace vestral {

namespace {

// Operands a double result of theirs stands for exactly as IEEE arithmetic forms it: a result in
// the normal range, or one with an operand that is 0, infinite or not a number.
bool plainResultHolds(double result, double a, double b) {
    return std::isnormal(result) || a == 0.0 || b == 0.0 || !std::isfinite(a) || !std::isfinite(b);
}

}  // namespace

WideReal WideReal::fromLog10(double x, bool negative) {
    const double sign = negative ? -1.0 : 1.0;
    if (std::isnan(x)) return x;
    if (std::isinf(x)) return x > 0 ? sign * x : sign * 0.0;
    const double plain = std::pow(10.0, x);
    if (std::isnormal(plain)) return sign * plain;
    double e = std::floor(x);
    double m = std::pow(10.0, x - e);
    if (m >= 10.0) m /= 10.0, e += 1.0;
    return {sign * m, static_cast<long long>(e)};
}

bool WideReal::isFinite() const { return std::isfinite(significand_); }

double WideReal::toDouble() const {
    return exponent10_ == 0 ? significand_ : significand_ * std::pow(10.0, static_cast<double>(exponent10_));
}

double WideReal::log10Magnitude() const {
    return std::log10(std::fabs(significand_)) + static_cast<double>(exponent10_);
}

WideReal magnitude(const WideReal& v) { return {std::fabs(v.significand()), v.exponent10()}; }

double naturalLog(const WideReal& v) {
    if (v.isDouble()) return std::log(v.significand());
    return v.significand() > 0.0 ? std::log(10.0) * v.log10Magnitude() : std::nan("");
}

WideReal operator*(const WideReal& a, const WideReal& b) {
    if (a.isDouble() && b.isDouble()) {
        const double p = a.significand() * b.significand();
        if (plainResultHolds(p, a.significand(), b.significand())) return p;
    }
    return WideReal::fromLog10(a.log10Magnitude() + b.log10Magnitude(),
                               std::signbit(a.significand()) != std::signbit(b.significand()));
}

WideReal operator/(const WideReal& a, const WideReal& b) {
    if (a.isDouble() && b.isDouble()) {
        const double q = a.significand() / b.significand();
        if (plainResultHolds(q, a.significand(), b.significand())) return q;
    }
    return WideReal::fromLog10(a.log10Magnitude() - b.log10Magnitude(),
                               std::signbit(a.significand()) != std::signbit(b.significand()));
}

WideReal operator+(const WideReal& a, const WideReal& b) {
    if (a.isDouble() && b.isDouble()) {
        // A sum that stays finite is exact as IEEE forms it, also below the normal range.
        const double s = a.significand() + b.significand();
        if (std::isfinite(s) || !a.isFinite() || !b.isFinite()) return s;
    }
    // The larger term times (1 + the ratio of the smaller to it).
    const bool aLarger = a.log10Magnitude() >= b.log10Magnitude();
    const WideReal& large = aLarger ? a : b;
    const WideReal& small = aLarger ? b : a;
    return large * WideReal(1.0 + (small / large).toDouble());
}

void PowerProduct::multiply(double base, double power) {
    if (power == 0.0) return;  // a factor 1, whatever the base
    plain_ *= std::pow(base, power);
    log10_ += power * std::log10(base);
    leftNormalRange_ = leftNormalRange_ || !std::isnormal(plain_);
}

void PowerProduct::multiplyLog10(double log10Base, double power) {
    if (power == 0.0) return;
    plain_ *= std::pow(10.0, power * log10Base);
    log10_ += power * log10Base;
    leftNormalRange_ = leftNormalRange_ || !std::isnormal(plain_);
}

WideReal PowerProduct::value() const {
    // Beyond the normal range the log form decides, also for a base 0: log10 -infinity with a
    // positive power gives 0, with a negative one infinity, with both not a number.
    return leftNormalRange_ ? WideReal::fromLog10(log10_) : WideReal(plain_);
}

}  // namespace vestral
