/*
 * Turns doubles into decimal digit strings and decimal digits back into a double through
 * std::to_chars and std::from_chars, so neither the text nor its rounding depends on the locale.
 * significantDigits and fixedDigits work on the magnitude only; the callers add the sign.
 * zeroPadded and rightAlign size the results for fixed-width fields.
 */
#include "decimal_digits.hpp"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <system_error>
#include <vector>

namespace vestral::detail {

SignificantDigits significantDigits(double value, int count) {
    SignificantDigits out;
    // A count below 1 is taken as 1.
    count = std::max(count, 1);
    // Zero, NaN and infinities give count zeros and exponent 0.
    if (value == 0.0 || !std::isfinite(value)) {
        out.digits.assign(static_cast<std::size_t>(count), '0');
        return out;
    }
    // "d.ddde+xx": correctly rounded by to_chars, independent of any locale.
    std::vector<char> buf(static_cast<std::size_t>(count) + 32);
    const auto res = std::to_chars(buf.data(), buf.data() + buf.size(), std::fabs(value),
                                   std::chars_format::scientific, count - 1);
    const std::string text(buf.data(), res.ptr);
    const auto e = text.find('e');
    // 1234.6 with count 3 gives "1.23e+03": digits "123", exponent 3; 9.996 gives "1.00e+01", so
    // rounding may raise the exponent.
    for (std::size_t k = 0; k < e; ++k) {
        if (text[k] != '.') out.digits.push_back(text[k]);
    }
    int exp10 = 0;
    // The '+' of the exponent is skipped because from_chars does not accept a leading plus.
    std::from_chars(text.data() + e + (text[e + 1] == '+' ? 2 : 1), text.data() + text.size(), exp10);
    out.exponent10 = exp10;
    return out;
}

std::string fixedDigits(double value, int decimals) {
    decimals = std::max(decimals, 0);
    // 340 covers the 309 digits before the point of the largest double, the point and some margin.
    std::vector<char> buf(static_cast<std::size_t>(decimals) + 340);
    const auto res = std::to_chars(buf.data(), buf.data() + buf.size(), std::fabs(value),
                                   std::chars_format::fixed, decimals);
    return std::string(buf.data(), res.ptr);
}

std::string nonFiniteText(double value) {
    if (std::isnan(value)) return "NaN";
    return value < 0 ? "-Infinity" : "Infinity";
}

std::string zeroPadded(long long magnitude, int minDigits) {
    std::string s = std::to_string(magnitude);
    if (static_cast<int>(s.size()) < minDigits) s.insert(0, static_cast<std::size_t>(minDigits) - s.size(), '0');
    return s;
}

std::string rightAlign(const std::string& text, int w) {
    if (w <= 0) return {};
    const auto width = static_cast<std::size_t>(w);
    // "12" in 5 columns gives "   12"; "123456" in 4 gives "****".
    if (text.size() > width) return std::string(width, '*');
    return std::string(width - text.size(), ' ') + text;
}

bool decimalToDouble(bool negative, const std::string& mantissa, long long exponent10, double& out) {
    // Strip leading zeros to judge the magnitude before converting.
    std::string digits;
    long long pointPos = -1;
    for (char c : mantissa) {
        if (c == '.') {
            pointPos = static_cast<long long>(digits.size());
        } else {
            digits.push_back(c);
        }
    }
    if (pointPos < 0) pointPos = static_cast<long long>(digits.size());
    const auto firstNonZero = digits.find_first_not_of('0');
    // Digits that are all zero give a zero with the sign, whatever the exponent.
    if (firstNonZero == std::string::npos) {
        out = negative ? -0.0 : 0.0;
        return true;
    }
    const auto lastNonZero = digits.find_last_not_of('0');
    // value = 0.<digits from firstNonZero> x 10^magnitude
    const long long magnitude = pointPos - static_cast<long long>(firstNonZero) + exponent10;
    // Beyond +-400 the value lies outside every double, so overflow and underflow are decided
    // without converting.
    if (magnitude > 400) return false;
    if (magnitude < -400) {
        out = negative ? -0.0 : 0.0;
        return true;
    }
    const std::string sig = digits.substr(firstNonZero, lastNonZero - firstNonZero + 1);
    const long long exp = magnitude - static_cast<long long>(sig.size());
    // Only the significant digits go to from_chars, with the exponent moved to match, so leading
    // and trailing zeros of a long mantissa never reach it.
    const std::string text = sig + "e" + std::to_string(exp);
    double v = 0.0;
    const auto res = std::from_chars(text.data(), text.data() + text.size(), v);
    // Out of range with magnitude 0 or below is underflow, which gives 0 with the sign.
    if (res.ec == std::errc::result_out_of_range) {
        if (magnitude > 0) return false;
        v = 0.0;  // below the smallest double
    } else if (res.ec != std::errc()) {
        return false;
    }
    out = negative ? -v : v;
    return true;
}

}  // namespace vestral::detail
