#pragma once

// Number texts of the front end: the ".0000000E+00" form of the exchange files, the print and
// write forms of the project file, leading-number reading, half-to-even rounding and the
// comma-to-point rule of typed input. Always a decimal point; no locale is consulted.

#include "common/wide_real.hpp"

#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>

namespace vestral {

// ---- Exchange-file forms ---------------------------------------------------------------------

// Point-exponent form: [-].dddd...E+xx, `digits` digits after the point, no digit before it,
// the exponent sign always and at least two exponent digits (".2981500E+03", ".0000000E+00").
std::string formatPointExponent(double value, int digits, char letter = 'E');
// Short real: seven digits (".2981500E+03", "-.1013250E+03").
std::string formatShortReal(double value);
// Long real: fourteen digits (".29815000000000E+03").
std::string formatLongReal(double value);
// Long real D: fourteen digits with the letter D ("-.12345678901234D+03").
std::string formatLongRealD(double value);
// Integer line of a run file: sign column, digits, one trailing blank (" 5 ", "-3 ").
std::string formatRunInteger(long long value);

// The word the front end shows in place of a value a console program wrote at its field's bound
// (atExponentFieldBound).
inline constexpr const char* kFieldBoundWord = "Überlauf";

// ---- Project-file forms ----------------------------------------------------------------------

// Plain number text: up to `significant` digits, trailing zeros dropped, no "0" before the point
// of a magnitude below 1, exponent form ("E+15", "E-05") when the exponent is below -4 or at
// least `significant`; no sign column ("-1.5", ".5", "1E+20").
std::string plainNumberText(double value, int significant = 15);
// The same for a value beyond the range of a double too, there always in exponent form
// ("5.518998E-877"); a double as above.
std::string plainNumberText(const WideReal& value, int significant = 15);
// Print form of an integer: a blank before non-negative values, one trailing blank (" 3 ", "-1 ").
std::string printInteger(long long value);
// Print form of a decimal value (the Str text): a blank before non-negative values (" .5", "-2.25").
std::string printNumber(double value, int significant = 15);
// The same for a value beyond the range of a double too (" 5.518998E-877").
std::string printNumber(const WideReal& value, int significant = 15);
// Write form of an integer: digits only ("3", "-1").
std::string writeInteger(long long value);
// Write form of a double: up to 15 significant digits, no blanks (".5", "298.15").
std::string writeDouble(double value);
// Write form of a single: up to 7 significant digits of the single-precision value.
std::string writeSingle(float value);
// The value the write form of a single stands for, as a double: 92.011 for the single nearest
// 92.011, not the 92.0110015869141 the single widens to.
double writtenSingleValue(float value);
// Write form of a text: in double quotes, trailing blanks kept.
std::string writeText(std::string_view text);
// Write form of a boolean: -1 for true, 0 for false.
std::string writeBoolean(bool value);
// Several write-form items on one line, joined by commas without blanks.
std::string writeLine(std::initializer_list<std::string> items);

// Reads the next value of a written or printed line (Input-style): leading blanks skipped;
// a quoted text loses its quotes and keeps its inner blanks; an unquoted value ends at a comma
// or the line end. Numbers may have blanks around them.
class WriteFormReader {
public:
    explicit WriteFormReader(std::string_view line);
    explicit WriteFormReader(const char* line) : WriteFormReader(std::string_view(line)) {}
    WriteFormReader(std::string&&) = delete;  // the reader keeps a view: no temporaries
    std::optional<std::string> nextText();    // nullopt when the line is used up
    std::optional<double> nextNumber();       // nullopt when missing or not a whole number text
    std::optional<long long> nextInteger();   // nullopt when missing, fractional or not numeric
    bool atEnd() const;

private:
    std::string_view line_;
    std::size_t pos_ = 0;
    bool done_ = false;
};

// Why a text is not one number: nothing but blanks, other characters than one number, or one
// number beyond the range of a double: above the largest, or other than 0 below the smallest.
enum class NumberTextFault { none, empty, notANumber, overflow, underflow };
struct NumberTextCheck {
    double value = 0.0;  // 0 unless fault is none
    NumberTextFault fault = NumberTextFault::none;
};
// The whole text (blanks at the ends aside) read as one number, or why it is none.
NumberTextCheck checkNumberText(std::string_view text);
// Converts a whole number text (blanks around it allowed); nullopt when anything else is in it
// or when it lies beyond the range of a double, above or below ("1E-400" is not 0).
std::optional<double> parseNumberText(std::string_view text);
// Converts a whole integer text (blanks around it allowed); nullopt otherwise.
std::optional<long long> parseIntegerText(std::string_view text);

// ---- Pattern form ----------------------------------------------------------------------------

// Pattern "###### E+000": up to six significant digits as an integer mantissa, trailing zeros
// moved into the exponent, the exponent with its sign and at least three digits; no sign column
// ("123457 E+003", "-5 E+000", "0 E+000").
std::string patternExponentText(double value);
// Decimal pattern of '#' (digit shown when needed) and '0' (digit always shown) with at most one
// point: "#######" whole number, "#####.000" three decimals, "#####.0", "0.####" (one integer digit,
// up to four decimals), "0.000". Rounded to the last decimal place (exact binary halves to even);
// no "0" before the point unless the pattern has one (".5"); a point without decimals after it is
// dropped; a value that rounds to zero shows no sign; a pattern without any digit shown gives "0".
// Always a decimal point. "###### E+000" is patternExponentText.
std::string patternText(double value, std::string_view pattern);

// ---- Leading-number rule ---------------------------------------------------------------------

struct LeadingNumber {
    double value = 0.0;
    std::size_t length = 0;  // characters used, blanks included; 0 when no digit was found
    bool overflow = false;   // the number text was beyond the range of a double (value 0)
    bool underflow = false;  // a number other than 0 below the smallest double (value 0)
};
// Blanks are skipped; sign, digits, one point and an exponent (E or D, either case, optional
// sign) are taken while they continue a number; the first other character ends it; no digit: 0.
LeadingNumber scanLeadingNumber(std::string_view text);
// Value of scanLeadingNumber (0 when there is no number or it overflows).
double leadingNumber(std::string_view text);
// Editor form of the rule: blanks, tabs and line feeds skipped anywhere, the exponent only after
// E or e ("1D3" reads 1).
LeadingNumber scanEditorNumber(std::string_view text);
// The whole text in the editor form: blanks, tabs and line ends anywhere are no part of it, and
// what is left is one number ("1 000" is 1000; "1.5.7", "1D3" and "1E400" are none).
NumberTextCheck checkEditorNumber(std::string_view text);

// ---- Rounding --------------------------------------------------------------------------------

// Nearest integer, halves to the even neighbour (2.5 -> 2, 3.5 -> 4, -2.5 -> -2).
double roundHalfEven(double value);
// Rounded to n decimals, exact halves of the binary value to the even last digit.
double roundHalfEven(double value, int decimals);
// Half-to-even rounding into a 16-bit integer; nullopt when out of range or not finite.
std::optional<std::int16_t> toInt16HalfEven(double value);
// Half-to-even rounding into a 32-bit integer; nullopt when out of range or not finite.
std::optional<std::int32_t> toInt32HalfEven(double value);

// ---- Typed input -----------------------------------------------------------------------------

// Every comma becomes a point ("300,5" -> "300.5").
std::string commaToPoint(std::string_view text);
// A number typed into a box: the whole text, after every comma became a point, one number
// (checkNumberText); an empty text reads 0 where `emptyIsZero`; nullopt for any other text.
std::optional<double> readTypedNumber(std::string_view text, bool emptyIsZero = true);
// A typed decimal comma arrives as a point; every other character stays.
inline char commaKeyToPoint(char key) { return key == ',' ? '.' : key; }
// Key filter of the numeric text boxes (both programs): digits, E/e, ',', '-', '.', Enter,
// Backspace, Delete are accepted; a comma becomes a point in the caller's key.
bool ZahlTasteFiltern(int& taste);

}  // namespace vestral
