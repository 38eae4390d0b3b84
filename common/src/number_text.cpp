/*
 * Turns numbers into text in several fixed forms and reads such text back. The exchange-file forms
 * put all significant digits after a leading point. The project-file forms drop trailing zeros and
 * switch to exponent notation outside a digit range, and the print forms add a sign column.
 * Reading uses scanNumber to find the longest leading number, and wholeNumber accepts it only when
 * it spans the whole text. WriteFormReader splits a comma-separated written line into items for
 * these parsers, and half-to-even rounding and a keystroke filter for typed numbers complete it.
 */
#include "common/number_text.hpp"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

#include "decimal_digits.hpp"

namespace vestral {

namespace {

// The sign is always written, '+' for zero too, followed by the magnitude through
// detail::zeroPadded with minDigits.
std::string exponentText(long long exp, int minDigits) {
    return std::string(1, exp < 0 ? '-' : '+') + detail::zeroPadded(exp < 0 ? -exp : exp, minDigits);
}

// d.ddd...E+xx of significant digits (trailing zeros dropped) and a decimal exponent.
std::string exponentNotation(const std::string& digits, long long exp) {
    // A point follows the leading digit only when more digits follow: digits "12345" with exponent
    // 3 give "1.2345E+03", while "7" gives "7E" and the exponent.
    std::string out = digits.substr(0, 1);
    if (digits.size() > 1) out += "." + digits.substr(1);
    return out + "E" + exponentText(exp, 2);
}

// A blank in front of a number text without a minus sign.
std::string withSignColumn(const std::string& text) { return text[0] == '-' ? text : " " + text; }

bool isDigit(char c) { return c >= '0' && c <= '9'; }
bool isBlank(char c) { return c == ' ' || c == '\t'; }

std::string_view trimBlanks(std::string_view s) {
    while (!s.empty() && (isBlank(s.front()) || s.front() == '\r' || s.front() == '\n')) s.remove_prefix(1);
    while (!s.empty() && (isBlank(s.back()) || s.back() == '\r' || s.back() == '\n')) s.remove_suffix(1);
    return s;
}

// A scanned number as the whole of a text `length` characters long, or why it is none.
NumberTextCheck wholeNumber(const LeadingNumber& n, std::size_t length) {
    // Faults are tested in this order, so a text that is not wholly a number reports notANumber
    // even if its leading part overflowed; every faulty result carries 0.0.
    if (n.length != length) return {0.0, NumberTextFault::notANumber};
    if (n.overflow) return {0.0, NumberTextFault::overflow};
    if (n.underflow) return {0.0, NumberTextFault::underflow};
    return {n.value, NumberTextFault::none};
}

}  // namespace

// ---- Exchange-file forms ---------------------------------------------------------------------

std::string formatPointExponent(double value, int digits, char letter) {
    if (!std::isfinite(value)) return detail::nonFiniteText(value);
    if (digits < 1) digits = 1;
    const auto sd = detail::significantDigits(value, digits);
    // The exponent is one more than that of the leading digit because the digits follow the point:
    // 123.4 has exponent10 2, so it is written with exponent 3. Zero takes exponent 0 whatever the
    // digit helper reports.
    const long long exp = value == 0.0 ? 0 : static_cast<long long>(sd.exponent10) + 1;
    return std::string(value < 0 ? "-" : "") + "." + sd.digits + letter + exponentText(exp, 2);
}

// Single precision keeps 7 significant digits and double precision 14; the D variant differs only
// in the exponent letter.
std::string formatShortReal(double value) { return formatPointExponent(value, 7, 'E'); }

std::string formatLongReal(double value) { return formatPointExponent(value, 14, 'E'); }

std::string formatLongRealD(double value) { return formatPointExponent(value, 14, 'D'); }

// Run integers use the print form, so 5 becomes " 5 " and -5 becomes "-5 ".
std::string formatRunInteger(long long value) { return printInteger(value); }

// ---- Project-file forms ----------------------------------------------------------------------

std::string plainNumberText(double value, int significant) {
    if (!std::isfinite(value)) return detail::nonFiniteText(value);
    if (value == 0.0) return "0";
    if (significant < 1) significant = 1;
    auto sd = detail::significantDigits(value, significant);
    std::string& digits = sd.digits;
    while (digits.size() > 1 && digits.back() == '0') digits.pop_back();
    const int e = sd.exponent10;
    std::string out = value < 0 ? "-" : "";
    // Exponent notation is used when the leading digit lies below the fourth decimal place or at
    // `significant` integer digits or more: with 15 digits, 0.00012345 stays positional,
    // 0.000012345 becomes "1.2345E-05" and 1e15 becomes "1E+15".
    if (e < -4 || e >= significant) {
        out += exponentNotation(digits, e);
    } else if (e >= 0) {
        // Whole numbers are padded with zeros to their place, so digits "12" at e = 3 give "1200",
        // while "12345" at e = 3 give "1234.5".
        const auto intDigits = static_cast<std::size_t>(e) + 1;
        if (digits.size() <= intDigits) {
            out += digits + std::string(intDigits - digits.size(), '0');
        } else {
            out += digits.substr(0, intDigits) + "." + digits.substr(intDigits);
        }
    } else {
        // Fractions below one get no leading zero: 0.0125 (e = -2, digits "125") becomes ".0125".
        out += "." + std::string(static_cast<std::size_t>(-e - 1), '0') + digits;
    }
    return out;
}

std::string printInteger(long long value) {
    return (value < 0 ? "" : " ") + std::to_string(value) + " ";
}

std::string plainNumberText(const WideReal& value, int significant) {
    // A value that fits a double is formatted as one. Otherwise only the significand becomes
    // digits, and the separate decimal exponent is added to the significand's own, so the result
    // is always in exponent notation: significand 2.5 with exponent10 400 gives "2.5E+400".
    const double s = value.significand();
    if (value.isDouble() || !std::isfinite(s)) return plainNumberText(s, significant);
    auto sd = detail::significantDigits(s, std::max(significant, 1));
    while (sd.digits.size() > 1 && sd.digits.back() == '0') sd.digits.pop_back();
    return (s < 0 ? "-" : "") + exponentNotation(sd.digits, sd.exponent10 + value.exponent10());
}

// A non-negative number gets a leading blank so that it lines up with negative ones.
std::string printNumber(double value, int significant) { return withSignColumn(plainNumberText(value, significant)); }

std::string printNumber(const WideReal& value, int significant) {
    return withSignColumn(plainNumberText(value, significant));
}

std::string writeInteger(long long value) { return std::to_string(value); }

// Doubles get 15 significant digits and floats 7, in the plain form that parseNumberText reads
// back.
std::string writeDouble(double value) { return plainNumberText(value, 15); }

std::string writeSingle(float value) { return plainNumberText(static_cast<double>(value), 7); }

double writtenSingleValue(float value) {
    // This is the value a reader gets back from the written text, which can differ from the float
    // because only 7 digits are written; if the text does not parse, the float widened to double
    // is returned.
    return parseNumberText(writeSingle(value)).value_or(static_cast<double>(value));
}

std::string writeText(std::string_view text) {
    // A quote or a line end inside would break the line apart on reading.
    std::string out = "\"";
    // No escaping exists in this form, so a"b is written as "a'b".
    for (char c : text) {
        if (c == '"') {
            out.push_back('\'');
        } else if (c == '\r' || c == '\n') {
            out.push_back(' ');
        } else {
            out.push_back(c);
        }
    }
    out.push_back('"');
    return out;
}

// True is written as -1.
std::string writeBoolean(bool value) { return value ? "-1" : "0"; }

// Items are joined by commas as given, with no quoting added, so text items should come from
// writeText; an empty list gives an empty line.
std::string writeLine(std::initializer_list<std::string> items) {
    std::string out;
    bool first = true;
    for (const auto& item : items) {
        if (!first) out.push_back(',');
        out += item;
        first = false;
    }
    return out;
}

// ---- Pattern form ----------------------------------------------------------------------------

std::string patternExponentText(double value) {
    if (!std::isfinite(value)) return detail::nonFiniteText(value);
    // The mantissa is written as an integer, so zero gets its own fixed text.
    if (value == 0.0) return "0 E+000";
    constexpr int digits = 6;
    auto sd = detail::significantDigits(value, digits);
    // Six digits read as an integer are 10^5 times the d.ddddd form, hence the shift, and each
    // dropped trailing zero raises the exponent by one. For 1234.5, digits "123450" with
    // exponent10 3 give exp -2, and dropping one zero gives "12345 E-001".
    long long exp = static_cast<long long>(sd.exponent10) - (digits - 1);
    while (sd.digits.size() > 1 && sd.digits.back() == '0') {
        sd.digits.pop_back();
        ++exp;
    }
    return (value < 0 ? "-" : "") + sd.digits + " E" + exponentText(exp, 3);
}

std::string patternText(double value, std::string_view pattern) {
    // Only this exact pattern selects the exponent form; any other pattern is read for its zeros
    // and hashes alone, and its other characters do not reach the output.
    if (pattern == "###### E+000") return patternExponentText(value);
    if (!std::isfinite(value)) return detail::nonFiniteText(value);
    const auto point = pattern.find('.');
    const std::string_view intPart = pattern.substr(0, point);
    const std::string_view decPart = point == std::string_view::npos ? std::string_view{} : pattern.substr(point + 1);
    const auto count = [](std::string_view s, char c) { return static_cast<int>(std::count(s.begin(), s.end(), c)); };
    // Zeros before the point set the fewest integer digits, zeros after it the decimals always
    // shown, and zeros plus hashes after it the most decimals. Under "0.0#", 2.5 gives "2.5" and
    // 3.14159 gives "3.14".
    const int intZeros = count(intPart, '0');
    const int decRequired = count(decPart, '0');
    const int decMax = decRequired + count(decPart, '#');

    const std::string fixed = detail::fixedDigits(std::fabs(value), decMax);
    const auto p = fixed.find('.');
    std::string whole = fixed.substr(0, p);
    std::string decimals = p == std::string::npos ? std::string{} : fixed.substr(p + 1);
    while (static_cast<int>(decimals.size()) > decRequired && decimals.back() == '0') decimals.pop_back();
    // Every leading zero goes, a lone "0" too, so under "#.##" 0.25 gives ".25"; when nothing is
    // left at all, "0" is restored below.
    whole.erase(0, whole.find_first_not_of('0'));
    if (static_cast<int>(whole.size()) < intZeros) whole.insert(0, static_cast<std::size_t>(intZeros) - whole.size(), '0');

    std::string out = whole;
    if (!decimals.empty()) out += "." + decimals;
    if (out.empty()) out = "0";
    // A value that rounds to all zeros, such as -0.004 under "#.##", is written without a minus
    // sign.
    const bool nonZero = out.find_first_of("123456789") != std::string::npos;
    return value < 0 && nonZero ? "-" + out : out;
}

// ---- Reading written and printed lines -------------------------------------------------------

WriteFormReader::WriteFormReader(std::string_view line) : line_(line) {
    while (!line_.empty() && (line_.back() == '\r' || line_.back() == '\n')) line_.remove_suffix(1);
}

// This turns true only after an item with no comma after it has been read, so the last item is
// still returned first.
bool WriteFormReader::atEnd() const { return done_; }

std::optional<std::string> WriteFormReader::nextText() {
    if (done_) return std::nullopt;
    while (pos_ < line_.size() && isBlank(line_[pos_])) ++pos_;
    std::string value;
    // Leading blanks and tabs are skipped first. A quoted item runs to the next quote, or to the
    // line end when none closes it, and may hold commas; an unquoted item runs to the next comma
    // and keeps its trailing blanks.
    if (pos_ < line_.size() && line_[pos_] == '"') {
        const auto close = line_.find('"', pos_ + 1);
        if (close == std::string_view::npos) {
            value = std::string(line_.substr(pos_ + 1));
            pos_ = line_.size();
        } else {
            value = std::string(line_.substr(pos_ + 1, close - pos_ - 1));
            pos_ = close + 1;
        }
        // Anything up to the next comma belongs to no value.
        const auto comma = line_.find(',', pos_);
        pos_ = comma == std::string_view::npos ? line_.size() : comma;
    } else {
        const auto comma = line_.find(',', pos_);
        const auto end = comma == std::string_view::npos ? line_.size() : comma;
        value = std::string(line_.substr(pos_, end - pos_));
        pos_ = end;
    }
    // A line ending in a comma therefore yields a last empty item, and an empty line yields one
    // empty item.
    if (pos_ < line_.size() && line_[pos_] == ',') {
        ++pos_;
    } else {
        done_ = true;
    }
    return value;
}

std::optional<double> WriteFormReader::nextNumber() {
    // Nothing is returned both past the end and for an item that is not a number, so callers tell
    // these apart with atEnd.
    const auto text = nextText();
    if (!text) return std::nullopt;
    return parseNumberText(*text);
}

std::optional<long long> WriteFormReader::nextInteger() {
    const auto text = nextText();
    if (!text) return std::nullopt;
    return parseIntegerText(*text);
}

NumberTextCheck checkNumberText(std::string_view text) {
    // Blanks and line ends around the number are trimmed, but one inside is rejected, since
    // scanNumber would skip it and read "1 2" as 12. The D exponent letter is accepted, so "1.5D3"
    // reads as 1500.
    text = trimBlanks(text);
    if (text.empty()) return {0.0, NumberTextFault::empty};
    for (char c : text) {
        if (isBlank(c) || c == '\n') return {0.0, NumberTextFault::notANumber};  // blanks end a number here
    }
    return wholeNumber(scanLeadingNumber(text), text.size());
}

std::optional<double> parseNumberText(std::string_view text) {
    const NumberTextCheck c = checkNumberText(text);
    if (c.fault != NumberTextFault::none) return std::nullopt;
    return c.value;
}

std::optional<long long> parseIntegerText(std::string_view text) {
    text = trimBlanks(text);
    std::size_t k = 0;
    // One optional sign, then only digits; a lone sign or an empty text is no integer.
    if (!text.empty() && (text[0] == '-' || text[0] == '+')) k = 1;
    if (k == text.size()) return std::nullopt;
    for (std::size_t j = k; j < text.size(); ++j) {
        if (!isDigit(text[j])) return std::nullopt;
    }
    long long value = 0;
    // The plus sign is stepped over because std::from_chars takes only a minus; a value outside
    // long long fails through res.ec.
    const char* begin = text.data() + (text[0] == '+' ? 1 : 0);
    const auto res = std::from_chars(begin, text.data() + text.size(), value);
    if (res.ec != std::errc() || res.ptr != text.data() + text.size()) return std::nullopt;
    return value;
}

// ---- Leading-number rule ---------------------------------------------------------------------

namespace {

// Blanks, tabs and line feeds are skipped before the sign and between the characters of the
// mantissa and exponent, so "- 1 2 . 5" scans as -12.5. letterD also allows D or d as the exponent
// letter.
LeadingNumber scanNumber(std::string_view text, bool letterD) {
    LeadingNumber out;
    std::size_t k = 0;
    const auto skipBlanks = [&] {
        while (k < text.size() && (isBlank(text[k]) || text[k] == '\n')) ++k;
    };
    skipBlanks();
    bool negative = false;
    if (k < text.size() && (text[k] == '+' || text[k] == '-')) {
        negative = text[k] == '-';
        ++k;
    }
    std::string mantissa;
    bool point = false;
    int digitCount = 0;
    std::size_t end = 0;  // one past the last character that belongs to the number
    for (;;) {
        skipBlanks();
        if (k >= text.size()) break;
        const char c = text[k];
        if (isDigit(c)) {
            mantissa.push_back(c);
            ++digitCount;
            end = ++k;
        } else if (c == '.' && !point) {
            mantissa.push_back(c);
            point = true;
            ++k;
            // The point counts toward the scanned length only after a digit, so "5." spans two
            // characters and a lone "." is no number.
            if (digitCount > 0) end = k;
        } else {
            break;
        }
    }
    // With no digit, the default-constructed LeadingNumber is returned.
    if (digitCount == 0) return out;
    long long exponent = 0;
    const auto exponentLetter = [&](char c) {
        return c == 'E' || c == 'e' || (letterD && (c == 'D' || c == 'd'));
    };
    // An exponent letter with no digits after it stays outside the scanned length and adds
    // nothing, so "2E" scans as 2 over one character.
    if (k < text.size() && exponentLetter(text[k])) {
        ++k;
        skipBlanks();
        bool expNegative = false;
        if (k < text.size() && (text[k] == '+' || text[k] == '-')) {
            expNegative = text[k] == '-';
            ++k;
        }
        for (;;) {
            skipBlanks();
            if (k >= text.size() || !isDigit(text[k])) break;
            // Growth stops once the exponent reaches 100000, so any number of exponent digits
            // cannot overflow long long.
            if (exponent < 100000) exponent = exponent * 10 + (text[k] - '0');
            end = ++k;
        }
        if (expNegative) exponent = -exponent;
    }
    out.length = end;
    // Trailing blanks after the number still belong to the scanned text.
    while (out.length < text.size() && isBlank(text[out.length])) ++out.length;
    // A false return from the conversion marks overflow with value 0, and a zero result from a
    // mantissa with a nonzero digit marks underflow.
    if (!detail::decimalToDouble(negative, mantissa, exponent, out.value)) {
        out.value = 0.0;
        out.overflow = true;
    } else if (out.value == 0.0 && mantissa.find_first_of("123456789") != std::string::npos) {
        out.underflow = true;
    }
    if (out.value == 0.0) out.value = 0.0;  // no negative zero
    return out;
}

}  // namespace

LeadingNumber scanLeadingNumber(std::string_view text) { return scanNumber(text, true); }

double leadingNumber(std::string_view text) { return scanLeadingNumber(text).value; }

// Editor numbers take only E or e as the exponent letter.
LeadingNumber scanEditorNumber(std::string_view text) { return scanNumber(text, false); }

NumberTextCheck checkEditorNumber(std::string_view text) {
    // Blanks, tabs and line ends are removed anywhere before scanning, so "1 234.5" is accepted as
    // 1234.5, unlike in checkNumberText.
    std::string rest;
    for (char c : text)
        if (!isBlank(c) && c != '\r' && c != '\n') rest.push_back(c);
    if (rest.empty()) return {0.0, NumberTextFault::empty};
    return wholeNumber(scanEditorNumber(rest), rest.size());
}

// ---- Rounding --------------------------------------------------------------------------------

double roundHalfEven(double value) {
    // At or above this magnitude every double is already an integer, so it is returned unchanged.
    if (!std::isfinite(value) || std::fabs(value) >= 4503599627370496.0) return value;  // 2^52
    const double lower = std::floor(value);
    const double diff = value - lower;  // exact
    double r = lower;
    if (diff > 0.5) {
        r = lower + 1.0;
    } else if (diff == 0.5) {
        // An exact half goes to the even neighbour: 2.5 gives 2 and 3.5 gives 4, and -2.5 gives -2
        // because lower is -3, which is odd. The last line turns -0.0 into 0.0.
        r = std::fmod(lower, 2.0) == 0.0 ? lower : lower + 1.0;
    }
    return r == 0.0 ? 0.0 : r;
}

double roundHalfEven(double value, int decimals) {
    // Zero or negative decimals round to a whole number, not to tens.
    if (decimals <= 0) return roundHalfEven(value);
    if (!std::isfinite(value)) return value;
    // The fixed text is the exact binary value rounded to the digit, exact halves to even.
    const std::string text = detail::fixedDigits(value, decimals);
    double r = 0.0;
    // A failed parse leaves r at zero.
    std::from_chars(text.data(), text.data() + text.size(), r);
    if (r == 0.0) return 0.0;
    return value < 0 ? -r : r;
}

namespace {

template <typename Int>
std::optional<Int> toIntHalfEven(double value) {
    // The range test runs on the rounded value, so for int16 32767.4 gives 32767, but 32767.5
    // rounds to the even 32768 and gives nothing.
    const double r = roundHalfEven(value);
    if (!std::isfinite(r) || r < static_cast<double>(std::numeric_limits<Int>::min()) ||
        r > static_cast<double>(std::numeric_limits<Int>::max())) {
        return std::nullopt;
    }
    return static_cast<Int>(r);
}

}  // namespace

std::optional<std::int16_t> toInt16HalfEven(double value) { return toIntHalfEven<std::int16_t>(value); }

std::optional<std::int32_t> toInt32HalfEven(double value) { return toIntHalfEven<std::int32_t>(value); }

// ---- Typed input -----------------------------------------------------------------------------

std::string commaToPoint(std::string_view text) {
    // Every comma becomes a point, so "1,5" reads as 1.5 and "1,000" reads as 1.
    std::string out(text);
    for (char& c : out) {
        if (c == ',') c = '.';
    }
    return out;
}

std::optional<double> readTypedNumber(std::string_view text, bool emptyIsZero) {
    // Text that is empty after trimming gives 0 when emptyIsZero is set; every other fault gives
    // nothing.
    const NumberTextCheck c = checkNumberText(commaToPoint(text));
    if (c.fault == NumberTextFault::none) return c.value;
    if (c.fault == NumberTextFault::empty && emptyIsZero) return 0.0;
    return std::nullopt;
}

bool ZahlTasteFiltern(int& taste) {
    // The result is fixed before 44 is changed to 46, so 44 counts as allowed and the caller's key
    // is rewritten in place.
    const bool erlaubt = (taste >= 48 && taste <= 57) || taste == 69 || taste == 101 ||
                         taste == 44 || taste == 45 || taste == 46 || taste == 13 || taste == 8 ||
                         taste == 127;
    if (taste == 44) taste = 46;
    return erlaubt;
}

}  // namespace vestral
