#pragma once

// Number texts of the result windows and messages; a decimal point whatever the locale. The
// plain texts (" .25", "-2.5", " 1E+20") are conditions::Zahltext and ZahltextEinfach.

#include "common/fixed_format.hpp"
#include "common/number_text.hpp"
#include "common/wide_real.hpp"

#include <string>

namespace vestral::runs {

// "0.000000E+00" (exponentStellen 2) and "0.000000E+000" (3): one digit, six decimals, at least
// that many exponent digits; a value beyond the range of a double too.
std::string FormatE6(const WideReal& wert, int exponentStellen = 2);
// "#.######E+00": up to six decimals without trailing zeros, and no point without them
// ("-5.708042E+03", "1.5E+04", "2E+07").
std::string FormatE6Kurz(double wert);
// "######.00": the digits the value needs, two decimals, no zero before the point (".50").
std::string FormatFest2(double wert);
// Str form with up to seven significant digits of the value itself, a blank before a value that
// is not negative (" .0009969208", "-2.5", " 1E-42"); never through single precision, whose
// rounding changes the seventh digit or loses a value below its range.
std::string FormatSieben(double wert);
// General form of a single-precision value: up to 7 significant digits ("0.25", "1.5").
std::string FormatAllgemein(double wert);

// FormatE6, or the bound's word (kFieldBoundWord) for a value at its field's bound
// (atExponentFieldBound).
std::string FormatE6OderGrenze(const WideReal& wert, int exponentStellen = 2);
// General form of the user's number settings: a zero before the point, the decimal comma when
// komma is set ("0,333333343267441", "-0,5", "1E-20").
std::string FormatAllgemeinOrt(double wert, bool komma, int stellen = 15);
// The same for a value below the range of a double too: its significand so, then its exponent
// ("1,400358E-650"); a double as FormatAllgemeinOrt.
std::string FormatAllgemeinOrtBreit(const WideReal& wert, bool komma);

// A value formed from `quelle`: quelle itself where it lies at its field's bound, so the bound's
// word goes on to what is formed from it; else `wert`.
WideReal AbgeleitetVon(const WideReal& quelle, const WideReal& wert);
// wert x faktor and wert / teiler. A double gives the same bits as plain arithmetic; a value below
// the range of a double keeps the digits of its significand (one rounding, not the digits a
// logarithm of its exponent's size leaves).
WideReal Skaliert(const WideReal& wert, double faktor);
WideReal Geteilt(const WideReal& wert, double teiler);

}  // namespace vestral::runs
