#include "common/number_text.hpp"

namespace vestral {

std::string formatPointExponent(double, int, char) { return {}; }
std::string formatShortReal(double) { return {}; }
std::string formatLongReal(double) { return {}; }
std::string formatLongRealD(double) { return {}; }
std::string formatRunInteger(long long) { return {}; }
std::string plainNumberText(double, int) { return {}; }
std::string printInteger(long long) { return {}; }
std::string printNumber(double, int) { return {}; }
std::string writeInteger(long long) { return {}; }
std::string writeDouble(double) { return {}; }
std::string writeSingle(float) { return {}; }
std::string writeText(std::string_view) { return {}; }
std::string writeBoolean(bool) { return {}; }
std::string writeLine(std::initializer_list<std::string>) { return {}; }

WriteFormReader::WriteFormReader(std::string_view line) : line_(line) {}
std::optional<std::string> WriteFormReader::nextText() { return std::nullopt; }
std::optional<double> WriteFormReader::nextNumber() { return std::nullopt; }
std::optional<long long> WriteFormReader::nextInteger() { return std::nullopt; }
bool WriteFormReader::atEnd() const { return true; }

std::optional<double> parseNumberText(std::string_view) { return std::nullopt; }
std::optional<long long> parseIntegerText(std::string_view) { return std::nullopt; }
LeadingNumber scanLeadingNumber(std::string_view) { return {}; }
double leadingNumber(std::string_view) { return 0.0; }
double roundHalfEven(double value) { return value; }
double roundHalfEven(double value, int) { return value; }
std::optional<std::int16_t> toInt16HalfEven(double) { return std::nullopt; }
std::optional<std::int32_t> toInt32HalfEven(double) { return std::nullopt; }
std::string commaToPoint(std::string_view text) { return std::string(text); }

}  // namespace vestral
