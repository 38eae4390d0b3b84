#include "common/fixed_format.hpp"

namespace vestral {

std::string formatI(long long, int w) { return std::string(static_cast<std::size_t>(w), '*'); }
std::string formatE(double, int w, int) { return std::string(static_cast<std::size_t>(w), '*'); }
std::string formatD(double, int w, int) { return std::string(static_cast<std::size_t>(w), '*'); }
std::string formatEe(double, int w, int, int) { return std::string(static_cast<std::size_t>(w), '*'); }
std::string formatF(double, int w, int) { return std::string(static_cast<std::size_t>(w), '*'); }
std::string formatG(double, int w, int) { return std::string(static_cast<std::size_t>(w), '*'); }
std::string formatA(std::string_view, int w) { return std::string(static_cast<std::size_t>(w), ' '); }
std::string formatX(int n) { return std::string(static_cast<std::size_t>(n), ' '); }

RecordWriter& RecordWriter::text(std::string_view s) { line_ += s; return *this; }
RecordWriter& RecordWriter::i(long long v, int w) { line_ += formatI(v, w); return *this; }
RecordWriter& RecordWriter::e(double v, int w, int d) { line_ += formatE(v, w, d); return *this; }
RecordWriter& RecordWriter::d(double v, int w, int dd) { line_ += formatD(v, w, dd); return *this; }
RecordWriter& RecordWriter::ee(double v, int w, int dd, int e) { line_ += formatEe(v, w, dd, e); return *this; }
RecordWriter& RecordWriter::f(double v, int w, int dd) { line_ += formatF(v, w, dd); return *this; }
RecordWriter& RecordWriter::g(double v, int w, int dd) { line_ += formatG(v, w, dd); return *this; }
RecordWriter& RecordWriter::a(std::string_view s, int w) { line_ += formatA(s, w); return *this; }
RecordWriter& RecordWriter::x(int n) { line_ += formatX(n); return *this; }
RecordWriter& RecordWriter::tr(int n) { line_ += formatX(n); return *this; }

ReadResult<long long> parseIntegerField(std::string_view) { return {}; }
ReadResult<double> parseRealField(std::string_view, int) { return {}; }

FieldCursor::FieldCursor(std::string_view line) : line_(line) {}
ReadResult<long long> FieldCursor::readI(int) { return {}; }
ReadResult<double> FieldCursor::readE(int, int) { return {}; }
std::string FieldCursor::readA(int w) { return std::string(static_cast<std::size_t>(w), ' '); }
void FieldCursor::skip(int n) { pos_ += static_cast<std::size_t>(n); }
void FieldCursor::tl(int) {}
void FieldCursor::tab(int) {}
std::string_view FieldCursor::rest() const { return {}; }
std::string_view FieldCursor::take(int) { return {}; }

ListReader::ListReader(std::string_view text) : text_(text) {}
ReadResult<long long> ListReader::nextInt() { return {}; }
ReadResult<double> ListReader::nextReal() { return {}; }
ReadResult<std::string> ListReader::nextText() { return {}; }
bool ListReader::atEnd() const { return true; }
bool ListReader::nextToken(std::string&, bool&) { return false; }

}  // namespace vestral
