#include "runs/Zahlformen.hpp"

#include "common/number_text.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

namespace vestral::runs {

namespace {

// Mantissa and exponent of printf's %E for wert x 10^zehnerExponent, the exponent padded to
// `stellen` digits.
std::string exponentForm(double wert, long long zehnerExponent, int dezimalen, int stellen) {
    if (wert == 0) wert = 0.0;  // a zero shows no sign
    char puffer[64];
    std::snprintf(puffer, sizeof puffer, "%.*E", dezimalen, wert);
    std::string s = commaToPoint(puffer);  // printf follows the C locale the program may have set
    const auto e = s.find('E');
    if (e == std::string::npos) return s;  // inf, nan
    long long exponent = std::stoll(s.substr(e + 1)) + zehnerExponent;
    const char vorzeichen = exponent < 0 ? '-' : '+';
    std::string ziffern = std::to_string(exponent < 0 ? -exponent : exponent);
    while (static_cast<int>(ziffern.size()) < stellen) ziffern.insert(0, 1, '0');
    return s.substr(0, e + 1) + vorzeichen + ziffern;
}

// s x 10^e again with 1 <= |s| < 10, a double where that holds it as a normal number; `sonst`
// where s lies too far from 1 for an exact power of ten.
WideReal normiert(double s, long long e, const WideReal& sonst) {
    if (s == 0.0 || !std::isfinite(s)) return s;
    int k = static_cast<int>(std::floor(std::log10(std::fabs(s))));
    if (k < -22 || k > 22) return sonst;
    const double zehnerpotenz = std::pow(10.0, std::abs(k));  // exact up to 10^22
    s = k >= 0 ? s / zehnerpotenz : s * zehnerpotenz;
    if (std::fabs(s) >= 10.0) {
        s /= 10.0;
        ++k;
    } else if (std::fabs(s) < 1.0) {
        s *= 10.0;
        --k;
    }
    const long long exponent = e + k;
    if (exponent > -300 && exponent < 300) {
        const double d = s * std::pow(10.0, static_cast<double>(exponent));
        if (std::isnormal(d)) return d;
    }
    return {s, exponent};
}

}  // namespace

WideReal AbgeleitetVon(const WideReal& quelle, const WideReal& wert) { return atExponentFieldBound(quelle) ? quelle : wert; }

WideReal Skaliert(const WideReal& wert, double faktor) {
    if (wert.isDouble()) return wert * WideReal(faktor);
    return normiert(wert.significand() * faktor, wert.exponent10(), wert * WideReal(faktor));
}

WideReal Geteilt(const WideReal& wert, double teiler) {
    if (wert.isDouble()) return wert / WideReal(teiler);
    return normiert(wert.significand() / teiler, wert.exponent10(), wert / WideReal(teiler));
}

std::string FormatE6(const WideReal& wert, int exponentStellen) {
    return exponentForm(wert.significand(), wert.exponent10(), 6, exponentStellen);
}

std::string FormatE6OderGrenze(const WideReal& wert, int exponentStellen) {
    return atExponentFieldBound(wert) ? std::string(kFieldBoundWord) : FormatE6(wert, exponentStellen);
}

std::string FormatE6Kurz(double wert) {
    std::string s = exponentForm(wert, 0, 6, 2);
    const auto e = s.find('E');
    if (e == std::string::npos) return s;
    std::string mantisse = s.substr(0, e);
    while (!mantisse.empty() && mantisse.back() == '0') mantisse.pop_back();
    // no decimals left: no point either ("2E+07")
    if (!mantisse.empty() && mantisse.back() == '.') mantisse.pop_back();
    return mantisse + s.substr(e);
}

std::string FormatSieben(double wert) { return printNumber(wert, 7); }

std::string FormatFest2(double wert) { return patternText(wert, "######.00"); }

namespace {

// A plain number text with a zero before its point and the decimal comma when komma is set.
std::string ortsform(std::string s, bool komma) {
    if (s.rfind('.', 0) == 0) s.insert(0, 1, '0');
    else if (s.rfind("-.", 0) == 0) s.insert(1, 1, '0');
    if (komma) std::replace(s.begin(), s.end(), '.', ',');
    return s;
}

}  // namespace

std::string FormatAllgemeinOrt(double wert, bool komma, int stellen) { return ortsform(plainNumberText(wert, stellen), komma); }

std::string FormatAllgemeinOrtBreit(const WideReal& wert, bool komma) { return ortsform(plainNumberText(wert), komma); }

std::string FormatAllgemein(double wert) { return FormatAllgemeinOrt(static_cast<float>(wert), false, 7); }

}  // namespace vestral::runs
