#include "report_lines.hpp"

#include <common/fixed_format.hpp>
#include <common/run_codes.hpp>

#include <algorithm>
#include <cmath>

namespace vestral::eqsolv::detail {

bool belowTheField(const Amounts& n, int i) {
    const double lg = n.amount(i).log10Magnitude();
    return std::isfinite(lg) && lg < static_cast<double>(kSmallestExponent);
}

WideReal writtenAmount(const Amounts& n, int i) {
    return belowTheField(n, i) ? WideReal(1.0, kSmallestExponent) : n.amount(i);
}

WideReal writtenExtent(const WideReal& xi) { return withinField(xi, false); }

WideReal shareOfAmount(const Amounts& n, int i, double part) {
    if (!n.belowFloor(i) || !(part > 0.0)) return part;
    return n.amount(i) * (WideReal(part) / WideReal(n.evaluated(i)));
}

const std::string kDotLine = std::string(43, ' ') + ".";
const std::string kRuleLine(61, '-');

namespace {
std::string asterisks(int w) { return std::string(static_cast<std::size_t>(w), '*'); }

// The field as formed, or its asterisks where it cannot show the value.
std::string shown(double significand, int w, std::string field) {
    if (!std::isfinite(significand) || field.empty() || field.front() == '*') return asterisks(w);
    return field;
}
} // namespace

std::string textE(double v) { return shown(v, 13, formatE(v, 13, 7)); }
std::string textE(const WideReal& v) { return shown(v.significand(), 13, formatE(v, 13, 7)); }
// A value below the smallest magnitude of the field (1E-1000) is written as 0, as a double that
// underflows is.
std::string textE3(const WideReal& v) {
    const WideReal small = v.log10Magnitude() < -1000.0 ? WideReal(0.0) : v;
    return shown(small.significand(), 13, formatEe(small, 13, 7, 3));
}
WideReal withinField(const WideReal& v, bool e3) {
    if (std::isnan(v.significand())) return v;
    auto text = [e3](const WideReal& x) { return e3 ? textE3(x) : textE(x); };
    // E13.7E3 writes 0 below its smallest magnitude, which a value that is not 0 is held at.
    const bool belowE3 = e3 && v.significand() != 0.0 && v.log10Magnitude() < -1000.0;
    if (!belowE3 && text(v).front() != '*') return v;
    const double sign = v.significand() < 0.0 ? -1.0 : 1.0;
    // .9999999E+999 or .1000000-999
    WideReal bound = v;
    if (v.log10Magnitude() > 0.0)
        bound = WideReal(sign * 9.999999, 998);
    else
        bound = WideReal(sign, -1000);
    return text(bound).front() == '*' ? v : bound;
}
// Too wide for Fw.d: Ew.d' with as many digits as the width leaves (w - 6 where it has room).
std::string textF(double v, int w, int d) {
    const std::string fixed = formatF(v, w, d);
    if (!std::isfinite(v) || fixed.front() != '*') return shown(v, w, fixed);
    for (int digits = std::max(w - 6, 1); digits >= 1; --digits) {
        const std::string e = formatE(v, w, digits);
        if (e.front() != '*') return e;
    }
    return asterisks(w);
}
std::string textI(long long v, int w, bool widened) {
    const int digits = static_cast<int>(std::to_string(v).size());
    return shown(0.0, w, formatI(v, widened ? std::max(w, digits) : w));
}
std::string A(const std::string& text, int w) { return formatA(text, w); }

std::string mark2(int icp) {
    return icp == runcodes::heat_capacity::kPureSolid ? "oS" : (icp == runcodes::heat_capacity::kPureLiquid ? "oL" : "  ");
}
std::string mark5(int icp) {
    return icp == runcodes::heat_capacity::kPureSolid ? " (oS)"
                                                      : (icp == runcodes::heat_capacity::kPureLiquid ? " (oL)" : "     ");
}

} // namespace vestral::eqsolv::detail
