#pragma once

// Fixed-width number and text fields of the console programs' files.
//
// Output: every function returns exactly w characters (w asterisks when the value does not fit;
// a value that is not finite is written as NaN, Infinity or -Infinity, right-aligned).
// Input: a FieldCursor walks over one record (line) field by field; blanks inside numeric fields
// are ignored, a blank field reads as 0, a short record reads as if padded with blanks.
// Nothing here looks at the C or C++ locale.

#include "common/wide_real.hpp"

#include <cstddef>
#include <string>
#include <string_view>

namespace vestral {

// ---- Output ----------------------------------------------------------------------------------

// Iw: integer right-aligned in w columns, "-" for negative values.
std::string formatI(long long value, int w);
// Ew.d: [-][0].ddddE+xx with mantissa 0.1 <= m < 1; a three-digit exponent replaces "E+xx" by "+xxx".
std::string formatE(double value, int w, int d);
std::string formatE(const WideReal& value, int w, int d);  // beyond the range of a double too
// Dw.d: as Ew.d with the letter D.
std::string formatD(double value, int w, int d);
// Ew.dEe: as Ew.d with an exponent of exactly e digits that always follows the letter E; a value
// beyond the range of a double too.
std::string formatEe(double value, int w, int d, int e);
std::string formatEe(const WideReal& value, int w, int d, int e);
// Fw.d: fixed point with d decimals ("0" before the point only when there is room).
std::string formatF(double value, int w, int d);
// Gw.d: Fw'.d' followed by four blanks for 0.1 <= |value| < 10^d, otherwise Ew.d.
std::string formatG(double value, int w, int d);
// Aw: the first w bytes of text, padded with blanks on the right (German text: encode it to
// Windows-1252 first, so that one character is one column).
std::string formatA(std::string_view text, int w);
// nX / TRn on output: n blanks.
std::string formatX(int n);
// True unless a written record holds a value that did not fit its field: asterisks, or the text
// of a value that is not finite.
bool valuesFit(std::string_view record);
// Whether a value lies at or beyond the bounds of an Ew.d field with a three-digit exponent
// (.1000000E-999 below, .9999999E+999 above): a console program writes a value there that the
// field cannot hold, so it stands for none.
bool atExponentFieldBound(const WideReal& value);

// Builds one output record from fields, left to right.
class RecordWriter {
public:
    RecordWriter& text(std::string_view s);                 // literal text
    RecordWriter& i(long long value, int w);                // Iw
    RecordWriter& e(double value, int w, int d);            // Ew.d
    RecordWriter& d(double value, int w, int dd);           // Dw.d
    RecordWriter& ee(double value, int w, int dd, int e);   // Ew.dEe
    RecordWriter& f(double value, int w, int dd);           // Fw.d
    RecordWriter& g(double value, int w, int dd);           // Gw.d
    RecordWriter& a(std::string_view s, int w);             // Aw
    RecordWriter& x(int n);                                 // nX
    RecordWriter& tr(int n);                                // TRn
    const std::string& str() const { return line_; }
    void clear() { line_.clear(); }

private:
    std::string line_;
};

// ---- Input -----------------------------------------------------------------------------------

enum class ReadStatus {
    Ok,          // field converted
    BadField,    // characters that do not form a value of the field's kind
    Overflow,    // value outside the range of the target type
    EndOfData,   // no further value (list-directed reading)
};

// A value read; it is 0 (or empty) unless the status is Ok.
template <typename T>
struct ReadResult {
    T value{};
    ReadStatus status = ReadStatus::Ok;
    bool ok() const { return status == ReadStatus::Ok; }
};

// Converts a whole integer field (Iw): sign and digits, blanks ignored, blank field = 0.
ReadResult<long long> parseIntegerField(std::string_view field);
// Converts a whole real field (Ew.d, Dw.d, Fw.d, Gw.d): blanks ignored, blank field = 0, exponent
// letter E or D (either case) or a signed exponent without letter; without a decimal point the
// last d digits of the mantissa are decimals. A value that does not fit a double, above its
// largest or below its smallest magnitude but not 0, is an Overflow.
ReadResult<double> parseRealField(std::string_view field, int d);
// The same for a value whose exponent may lie beyond the range of a double: such a value, and one
// below the normal range, is read in full rather than refused.
ReadResult<WideReal> parseWideRealField(std::string_view field, int d);

// Reads the fields of one record from left to right. A trailing CR or LF of the line is dropped.
// A numeric field of a record holds one number: blanks that split it into parts which each read
// as a number make it a bad field (" 1 2 "), blanks inside one number are ignored ("1.5E 2").
class FieldCursor {
public:
    explicit FieldCursor(std::string_view line);
    explicit FieldCursor(const char* line) : FieldCursor(std::string_view(line)) {}
    FieldCursor(std::string&&) = delete;  // the cursor keeps a view: no temporaries

    ReadResult<long long> readI(int w);           // Iw
    ReadResult<double> readE(int w, int d);       // Ew.d (also D, F, G: the same rules on input)
    ReadResult<WideReal> readWideE(int w, int d); // Ew.d beyond the range of a double too
    ReadResult<double> readD(int w, int d) { return readE(w, d); }
    ReadResult<double> readF(int w, int d) { return readE(w, d); }
    std::string readA(int w);                     // Aw, padded with blanks when the record is short
    void skip(int n);                             // nX / TRn
    void tl(int n);                               // TLn: n columns back (not before column 1)
    void tab(int column);                         // Tc: to column c (1-based)

    std::size_t position() const { return pos_; } // 0-based column of the next field
    std::string_view rest() const;                // the unread part of the record
    bool restIsBlank() const;                     // nothing but blanks after the fields read
    std::string_view line() const { return line_; }

private:
    std::string_view take(int w);
    std::string_view line_;
    std::size_t pos_ = 0;
};

// List-directed ("free format") reading: values separated by commas, blanks or line ends;
// quoted texts in '...' or "..." keep their inner blanks and commas.
class ListReader {
public:
    explicit ListReader(std::string_view text);
    explicit ListReader(const char* text) : ListReader(std::string_view(text)) {}
    ListReader(std::string&&) = delete;  // the reader keeps a view: no temporaries

    ReadResult<long long> nextInt();
    ReadResult<double> nextReal();                // point always; E, D or a signed exponent
    ReadResult<std::string> nextText();           // quotes removed
    bool atEnd() const;                           // no further value
    std::size_t line() const { return line_; }    // 1-based line of the next value

private:
    bool nextToken(std::string& token, bool& quoted);
    std::string_view text_;
    std::size_t pos_ = 0;
    std::size_t line_ = 1;
};

}  // namespace vestral
