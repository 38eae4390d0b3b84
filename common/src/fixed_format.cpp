/*
 * Writes and reads the fixed-width fields of record lines in the manner of Fortran edit
 * descriptors: I, E, D, Ee, F, G, A and X for output, column-counted fields and list-directed
 * values for input. For w above 0 each format function returns exactly w characters, numbers
 * right-aligned or asterisks when they cannot be written in w. RecordWriter appends such fields to
 * one line; FieldCursor cuts successive w-column slices from a line and reads them, and ListReader
 * splits free text into blank- or comma-separated values. Real input is split by splitRealField,
 * then becomes a double or, beyond the normal range of a double, a WideReal.
 */
#include "common/fixed_format.hpp"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

#include "decimal_digits.hpp"

namespace vestral {

namespace {

std::string asterisks(int w) { return std::string(static_cast<std::size_t>(std::max(w, 0)), '*'); }

// Exponent form of value x 10^scale10: [-][0].<d digits><exponent>. expDigits < 0: "E+xx", or
// "+xxx" beyond 99.
std::string exponentForm(double value, long long scale10, int w, int d, char letter, int expDigits) {
    if (w <= 0) return {};
    // Non-finite values are written as their names, right-aligned, which valuesFit later finds.
    if (!std::isfinite(value)) return detail::rightAlign(detail::nonFiniteText(value), w);
    if (d < 1) return asterisks(w);
    const auto sd = detail::significantDigits(value, d);
    // Mantissa 0.1 <= m < 1, so the exponent is one above that of the first digit.
    const long long exp = value == 0.0 ? 0 : static_cast<long long>(sd.exponent10) + 1 + scale10;
    const long long mag = exp < 0 ? -exp : exp;
    const char sign = exp < 0 ? '-' : '+';
    std::string expText;
    if (expDigits < 0) {
        // Exponents up to 99 keep the letter; 100 to 999 drop it to make room, so an exponent of
        // -149 is written "-149"; beyond 999 the field is asterisks.
        if (mag <= 99) {
            expText = std::string(1, letter) + sign + detail::zeroPadded(mag, 2);
        } else if (mag <= 999) {
            expText = std::string(1, sign) + detail::zeroPadded(mag, 3);
        } else {
            return asterisks(w);
        }
    } else {
        const std::string digits = detail::zeroPadded(mag, expDigits);
        // With e exponent digits set, an exponent needing more fails: e 2 and exponent 123 give w
        // asterisks.
        if (static_cast<int>(digits.size()) > expDigits) return asterisks(w);
        expText = std::string(1, letter) + sign + digits;
    }
    std::string body = "." + sd.digits + expText;
    const std::string signText = value < 0 ? "-" : "";
    // 1234.6 with w 10, d 4: digits "1235", exp 4, body ".1235E+04" of 9 characters, so the
    // leading 0 fits: "0.1235E+04"; with w 9 it stays ".1235E+04".
    if (signText.size() + body.size() + 1 <= static_cast<std::size_t>(w)) body.insert(0, "0");
    // A body wider than w becomes w asterisks here.
    return detail::rightAlign(signText + body, w);
}

}  // namespace

// Any asterisk (a field too narrow), "Infinity" or "NaN" in the record means some value did not
// fit.
bool valuesFit(std::string_view record) {
    return record.find('*') == std::string_view::npos && record.find("Infinity") == std::string_view::npos &&
           record.find("NaN") == std::string_view::npos;
}

// True for a non-zero value whose log10 magnitude lies within 1e-9 of, or beyond, -1000 or
// log10(9.999999) + 998, that is, 1e-1000 and below or 9.999999e998 and above.
bool atExponentFieldBound(const WideReal& value) {
    const double lg = value.log10Magnitude();
    return value.significand() != 0.0 && (lg <= -1000.0 + 1e-9 || lg >= std::log10(9.999999) + 998.0 - 1e-9);
}

std::string formatI(long long value, int w) { return detail::rightAlign(std::to_string(value), w); }

std::string formatE(double value, int w, int d) { return exponentForm(value, 0, w, d, 'E', -1); }

// The significand is written with exponent10 added to its printed exponent: 2.5 x 10^-320 with d 2
// gives exponent -319, written ".25-319" or "0.25-319".
std::string formatE(const WideReal& value, int w, int d) {
    return exponentForm(value.significand(), value.exponent10(), w, d, 'E', -1);
}

std::string formatD(double value, int w, int d) { return exponentForm(value, 0, w, d, 'D', -1); }

// A double becomes a WideReal with exponent 0, so both overloads share one path.
std::string formatEe(double value, int w, int d, int e) { return formatEe(WideReal(value), w, d, e); }

std::string formatEe(const WideReal& value, int w, int d, int e) {
    // An exponent width below 1 is taken as 1.
    return exponentForm(value.significand(), value.exponent10(), w, d, 'E', std::max(e, 1));
}

std::string formatF(double value, int w, int d) {
    if (w <= 0) return {};
    if (!std::isfinite(value)) return detail::rightAlign(detail::nonFiniteText(value), w);
    d = std::max(d, 0);
    std::string digits = detail::fixedDigits(value, d);  // "12.50", "0.00", "12000"
    // With d 0 the point is still written: 12000 becomes "12000.".
    if (d == 0) digits += ".";
    const std::string signText = value < 0 ? "-" : "";
    // The "0" before the point is left out when the field has no room for it.
    if (d > 0 && digits[0] == '0' && signText.size() + digits.size() > static_cast<std::size_t>(w)) {
        digits.erase(0, 1);
    }
    return detail::rightAlign(signText + digits, w);
}

std::string formatG(double value, int w, int d) {
    if (w <= 0) return {};
    if (!std::isfinite(value)) return detail::rightAlign(detail::nonFiniteText(value), w);
    if (d < 1) return asterisks(w);
    constexpr int kTrailing = 4;  // the blanks that stand in place of the exponent
    // Zero keeps d - 1 decimals: 0 with d 3 writes "0.00" and four blanks.
    int decimals = d - 1;
    if (value != 0.0) {
        const auto sd = detail::significantDigits(value, d);
        const int k = sd.exponent10 + 1;  // digits before the point after rounding
        // With d 4: 0.05 has k -1 and 12345 has k 5, so both go to E form; 123.456 has k 3, one
        // decimal, and becomes "123.5" and four blanks.
        if (k < 0 || k > d) return formatE(value, w, d);
        decimals = d - k;
    }
    const std::string fixed = formatF(value, w - kTrailing, decimals);
    // A w of 4 or less leaves formatF no room (an empty result), and a too-wide value fills it
    // with asterisks; either way the whole field becomes asterisks.
    if (fixed.empty() || fixed[0] == '*') return asterisks(w);
    return fixed + formatX(kTrailing);
}

// Longer text is cut at w characters, shorter text is padded with blanks on the right.
std::string formatA(std::string_view text, int w) {
    if (w <= 0) return {};
    const auto width = static_cast<std::size_t>(w);
    std::string out(text.substr(0, width));
    out.resize(width, ' ');
    return out;
}

std::string formatX(int n) { return std::string(static_cast<std::size_t>(std::max(n, 0)), ' '); }

// Each call appends one formatted field to the line being built and returns the writer, so calls
// chain left to right.
RecordWriter& RecordWriter::text(std::string_view s) {
    line_ += s;
    return *this;
}
RecordWriter& RecordWriter::i(long long value, int w) {
    line_ += formatI(value, w);
    return *this;
}
RecordWriter& RecordWriter::e(double value, int w, int dd) {
    line_ += formatE(value, w, dd);
    return *this;
}
RecordWriter& RecordWriter::d(double value, int w, int dd) {
    line_ += formatD(value, w, dd);
    return *this;
}
RecordWriter& RecordWriter::ee(double value, int w, int dd, int e) {
    line_ += formatEe(value, w, dd, e);
    return *this;
}
RecordWriter& RecordWriter::f(double value, int w, int dd) {
    line_ += formatF(value, w, dd);
    return *this;
}
RecordWriter& RecordWriter::g(double value, int w, int dd) {
    line_ += formatG(value, w, dd);
    return *this;
}
RecordWriter& RecordWriter::a(std::string_view s, int w) {
    line_ += formatA(s, w);
    return *this;
}
RecordWriter& RecordWriter::x(int n) {
    line_ += formatX(n);
    return *this;
}
// tr moves right by n columns; as the line grows left to right, that is n blanks, the same as x.
RecordWriter& RecordWriter::tr(int n) {
    line_ += formatX(n);
    return *this;
}

// ---- Input -----------------------------------------------------------------------------------

namespace {

bool isBlank(char c) { return c == ' ' || c == '\t'; }

std::string withoutBlanks(std::string_view field) {
    std::string s;
    s.reserve(field.size());
    for (char c : field) {
        if (!isBlank(c)) s.push_back(c);
    }
    return s;
}

bool isDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

// Blanks anywhere are dropped, so "1 2" reads as 12 here; FieldCursor::readI refuses such a field
// first. An empty field gives the default-constructed result; a sign alone or any non-digit is
// BadField, and a number past long long is Overflow with value 0.
ReadResult<long long> parseIntegerField(std::string_view field) {
    const std::string s = withoutBlanks(field);
    ReadResult<long long> r;
    if (s.empty()) return r;
    std::size_t k = 0;
    bool negative = false;
    if (s[0] == '+' || s[0] == '-') {
        negative = s[0] == '-';
        k = 1;
    }
    if (k == s.size() || !std::all_of(s.begin() + static_cast<long>(k), s.end(), isDigit)) {
        r.status = ReadStatus::BadField;
        return r;
    }
    const std::string text = (negative ? "-" : "") + s.substr(k);
    const auto res = std::from_chars(text.data(), text.data() + text.size(), r.value);
    if (res.ec == std::errc::result_out_of_range) {
        r.value = 0;
        r.status = ReadStatus::Overflow;
    }
    return r;
}

namespace {

// The parts of a real field: sign, mantissa digits (with the point, if any) and decimal exponent.
struct RealText {
    ReadStatus status = ReadStatus::Ok;
    bool blank = false;
    bool negative = false;
    std::string mantissa;
    long long exponent = 0;
};

// After dropping blanks: an optional sign, digits with at most one point, then an optional
// exponent. "-1.5D+3" gives negative, mantissa "1.5" and exponent 3; "1.5-3", a sign without
// letter, gives exponent -3.
RealText splitRealField(std::string_view field, int d) {
    const std::string s = withoutBlanks(field);
    RealText t;
    if (s.empty()) {
        t.blank = true;
        return t;
    }
    std::size_t k = 0;
    if (s[k] == '+' || s[k] == '-') {
        t.negative = s[k] == '-';
        ++k;
    }
    bool point = false;
    int digitCount = 0;
    for (; k < s.size(); ++k) {
        const char c = s[k];
        if (isDigit(c)) {
            t.mantissa.push_back(c);
            ++digitCount;
        } else if (c == '.' && !point) {
            t.mantissa.push_back(c);
            point = true;
        } else {
            break;
        }
    }
    // A sign or point alone has no digit and is BadField.
    if (digitCount == 0) {
        t.status = ReadStatus::BadField;
        return t;
    }
    if (k < s.size()) {
        // Exponent: a letter E or D with an optional sign, or a sign alone, then digits.
        const char c = s[k];
        if (c == 'E' || c == 'e' || c == 'D' || c == 'd') ++k;
        bool expNegative = false;
        if (k < s.size() && (s[k] == '+' || s[k] == '-')) {
            expNegative = s[k] == '-';
            ++k;
        } else if (c != 'E' && c != 'e' && c != 'D' && c != 'd') {
            t.status = ReadStatus::BadField;
            return t;
        }
        // A letter or sign with no digits after it is BadField, as in "1.5E".
        if (k == s.size()) {
            t.status = ReadStatus::BadField;
            return t;
        }
        for (; k < s.size(); ++k) {
            if (!isDigit(s[k])) {
                t.status = ReadStatus::BadField;
                return t;
            }
            // Once the exponent reaches 100000 further digits no longer grow it, which keeps the
            // count from overflowing; such a value is already far beyond any double.
            if (t.exponent < 100000) t.exponent = t.exponent * 10 + (s[k] - '0');
        }
        if (expNegative) t.exponent = -t.exponent;
    }
    // Without a point the last d digits are decimals.
    if (!point && d > 0) t.exponent -= d;
    return t;
}

// The value as a double: out of range beyond the largest double, and for a digit other than 0
// that would come out as 0 (below the smallest double), rather than silently changed.
ReadResult<double> toDouble(const RealText& t) {
    ReadResult<double> r;
    // A bad field passes its status on; a blank field returns the default result with status Ok.
    if (t.status != ReadStatus::Ok || t.blank) {
        r.status = t.status;
        return r;
    }
    const bool nonZero = t.mantissa.find_first_of("123456789") != std::string::npos;
    // "1E-400" holds a non-zero digit but converts to 0, so it is reported as Overflow rather than
    // read as zero.
    if (!detail::decimalToDouble(t.negative, t.mantissa, t.exponent, r.value) || (nonZero && r.value == 0.0)) {
        r.value = 0.0;
        r.status = ReadStatus::Overflow;
    }
    return r;
}

// The value beyond the normal range of a double: its significant digits as d.ddd and the
// exponent of the first one.
WideReal toWideReal(const RealText& t) {
    std::string digits;
    long long pointPos = -1;
    for (char c : t.mantissa) {
        if (c == '.') pointPos = static_cast<long long>(digits.size());
        else digits.push_back(c);
    }
    if (pointPos < 0) pointPos = static_cast<long long>(digits.size());
    // Reached only after Overflow or a subnormal result, both of which need a digit other than 0,
    // so first is always found.
    const auto first = digits.find_first_not_of('0');
    const std::string sig = digits.substr(first);
    const std::string text = sig.substr(0, 1) + "." + sig.substr(1);
    double m = 0.0;
    std::from_chars(text.data(), text.data() + text.size(), m);
    // "2.5E-320": digits "25", point after 1, first 0, so e = 1 - 0 - 1 - 320 = -320 and the
    // result is 2.5 x 10^-320.
    long long e = pointPos - static_cast<long long>(first) - 1 + t.exponent;
    if (m >= 10.0) m /= 10.0, ++e;  // digits that round up to 10
    return {t.negative ? -m : m, e};
}

}  // namespace

ReadResult<double> parseRealField(std::string_view field, int d) { return toDouble(splitRealField(field, d)); }

ReadResult<WideReal> parseWideRealField(std::string_view field, int d) {
    const RealText t = splitRealField(field, d);
    const ReadResult<double> plain = toDouble(t);
    // 0 and normal doubles keep the plain double with exponent 0, so they read with the same bits
    // as through parseRealField; bad and blank fields keep their result too; overflow and
    // subnormal values become wide with status Ok.
    if (plain.status != ReadStatus::Overflow && (plain.value == 0.0 || std::isnormal(plain.value)))
        return {plain.value, plain.status};
    return {toWideReal(t), ReadStatus::Ok};
}

// Trailing CR and LF are dropped so they never count as field columns.
FieldCursor::FieldCursor(std::string_view line) : line_(line) {
    while (!line_.empty() && (line_.back() == '\r' || line_.back() == '\n')) line_.remove_suffix(1);
}

// The cursor always advances by w, also past the line's end where the field is short or empty, so
// later fields keep their columns.
std::string_view FieldCursor::take(int w) {
    const std::size_t width = static_cast<std::size_t>(std::max(w, 0));
    std::string_view field;
    if (pos_ < line_.size()) field = line_.substr(pos_, width);
    pos_ += width;
    return field;
}

namespace {

// A record field whose blank-separated parts each read as a number holds more than one number
// ("1 2" is two numbers, not 12); blanks inside one number ("1.5E 2", "- 3") stay ignored.
template <class Parse>
bool holdsSeveralNumbers(std::string_view field, Parse parse) {
    int parts = 0;
    std::size_t k = 0;
    while (k < field.size()) {
        while (k < field.size() && isBlank(field[k])) ++k;
        if (k == field.size()) break;
        const std::size_t from = k;
        while (k < field.size() && !isBlank(field[k])) ++k;
        // A part that does not read alone, like "1.5E" of "1.5E 2", means the field is read as one
        // number.
        if (!parse(field.substr(from, k - from)).ok()) return false;
        ++parts;
    }
    return parts > 1;
}

}  // namespace

ReadResult<long long> FieldCursor::readI(int w) {
    const std::string_view field = take(w);
    // A field holding several numbers is refused as BadField with value 0.
    if (holdsSeveralNumbers(field, parseIntegerField)) return {0, ReadStatus::BadField};
    return parseIntegerField(field);
}

ReadResult<double> FieldCursor::readE(int w, int d) {
    const std::string_view field = take(w);
    if (holdsSeveralNumbers(field, [d](std::string_view part) { return parseRealField(part, d); }))
        return {0.0, ReadStatus::BadField};
    return parseRealField(field, d);
}

ReadResult<WideReal> FieldCursor::readWideE(int w, int d) {
    const std::string_view field = take(w);
    if (holdsSeveralNumbers(field, [d](std::string_view part) { return parseWideRealField(part, d); }))
        return {0.0, ReadStatus::BadField};
    return parseWideRealField(field, d);
}

// The field padded to w, so a line that ends early gives blanks.
std::string FieldCursor::readA(int w) { return formatA(take(w), w); }

void FieldCursor::skip(int n) { pos_ += static_cast<std::size_t>(std::max(n, 0)); }

// Moves left by n columns, stopping at the first.
void FieldCursor::tl(int n) {
    const auto back = static_cast<std::size_t>(std::max(n, 0));
    pos_ = back > pos_ ? 0 : pos_ - back;
}

// Columns count from 1; 0 and below go to the first.
void FieldCursor::tab(int column) { pos_ = static_cast<std::size_t>(std::max(column, 1) - 1); }

std::string_view FieldCursor::rest() const {
    return pos_ < line_.size() ? line_.substr(pos_) : std::string_view{};
}

// True also when nothing is left after the cursor.
bool FieldCursor::restIsBlank() const {
    const std::string_view r = rest();
    return std::all_of(r.begin(), r.end(), isBlank);
}

// ---- List-directed input ---------------------------------------------------------------------

namespace {

// CR counts as a blank, so CR LF lines read like LF lines.
bool isListBlank(char c) { return c == ' ' || c == '\t' || c == '\r'; }

}  // namespace

ListReader::ListReader(std::string_view text) : text_(text) {}

// True when only blanks and line ends remain.
bool ListReader::atEnd() const {
    for (std::size_t k = pos_; k < text_.size(); ++k) {
        if (!isListBlank(text_[k]) && text_[k] != '\n') return false;
    }
    return true;
}

// Returns false only at the end of the text. "1,,2" gives "1", an empty token for the null value,
// then "2": the comma after 1 is taken with it, so the next comma opens a null value. line_ counts
// each LF passed, including those inside quotes.
bool ListReader::nextToken(std::string& token, bool& quoted) {
    token.clear();
    quoted = false;
    while (pos_ < text_.size() && (isListBlank(text_[pos_]) || text_[pos_] == '\n')) {
        if (text_[pos_] == '\n') ++line_;
        ++pos_;
    }
    if (pos_ >= text_.size()) return false;
    const char first = text_[pos_];
    if (first == ',') {  // a null value between two separators
        ++pos_;
        return true;
    }
    // A doubled quote stands for one quote; a quoted value may span lines, and an unclosed one
    // runs to the end of the text.
    if (first == '\'' || first == '"') {
        quoted = true;
        ++pos_;
        while (pos_ < text_.size()) {
            const char c = text_[pos_++];
            if (c == first) {
                if (pos_ < text_.size() && text_[pos_] == first) {  // doubled quote
                    token.push_back(first);
                    ++pos_;
                    continue;
                }
                break;
            }
            if (c == '\n') ++line_;
            token.push_back(c);
        }
    } else {
        while (pos_ < text_.size() && !isListBlank(text_[pos_]) && text_[pos_] != ',' &&
               text_[pos_] != '\n') {
            token.push_back(text_[pos_++]);
        }
    }
    // The separator after the value: blanks and at most one comma.
    while (pos_ < text_.size() && isListBlank(text_[pos_])) ++pos_;
    if (pos_ < text_.size() && text_[pos_] == ',') ++pos_;
    return true;
}

ReadResult<long long> ListReader::nextInt() {
    std::string token;
    bool quoted = false;
    if (!nextToken(token, quoted)) return {0, ReadStatus::EndOfData};
    // A quoted value is refused where a number is wanted; a null value reads as an empty field.
    if (quoted) return {0, ReadStatus::BadField};
    return parseIntegerField(token);
}

ReadResult<double> ListReader::nextReal() {
    std::string token;
    bool quoted = false;
    if (!nextToken(token, quoted)) return {0.0, ReadStatus::EndOfData};
    if (quoted) return {0.0, ReadStatus::BadField};
    // With d 0, digits without a point read as a whole number.
    return parseRealField(token, 0);
}

ReadResult<std::string> ListReader::nextText() {
    ReadResult<std::string> r;
    bool quoted = false;
    // Quoted and unquoted values both come back as text, without their quotes.
    if (!nextToken(r.value, quoted)) r.status = ReadStatus::EndOfData;
    return r;
}

}  // namespace vestral
