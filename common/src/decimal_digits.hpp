#pragma once

// Decimal digits of a double, shared by the fixed-width and the front-end number forms.

#include <string>

namespace vestral::detail {

// |value| rounded to `count` significant digits (count >= 1): the digits without point and the
// decimal exponent of the first digit (value = d.ddd x 10^exponent10). Zero gives count zeros and 0.
struct SignificantDigits {
    std::string digits;
    int exponent10 = 0;
};
SignificantDigits significantDigits(double value, int count);

// |value| rounded to `decimals` digits after the point in fixed notation ("12.50", "0.00").
std::string fixedDigits(double value, int decimals);

// Text for a value that is not finite: "NaN", "Infinity" or "-Infinity".
std::string nonFiniteText(double value);

// Decimal digits of a non-negative integer, with leading zeros up to minDigits.
std::string zeroPadded(long long magnitude, int minDigits);

// Right-aligns text in w columns; w asterisks when it is wider.
std::string rightAlign(const std::string& text, int w);

// Converts decimal mantissa digits (with or without one point) times 10^exponent10.
// Returns false on overflow; underflow gives 0 with the sign.
bool decimalToDouble(bool negative, const std::string& mantissa, long long exponent10, double& out);

}  // namespace vestral::detail
