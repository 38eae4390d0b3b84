#include "report_lines.hpp"

#include <common/fixed_format.hpp>
#include <common/run_codes.hpp>

#include <cmath>

namespace vestral::eqsolv::detail {

const std::string kDotLine = std::string(43, ' ') + ".";
const std::string kRuleLine(61, '-');

namespace {
FieldFaults faults;

// The field as formed, or its asterisks counted as a fault when it cannot show the value (a
// finite value without room fills its field with asterisks).
std::string checked(double v, int w, std::string field) {
    if (std::isnan(v)) {
        ++faults.notANumber;
        return std::string(static_cast<std::size_t>(w), '*');
    }
    if (!std::isinf(v) && (field.empty() || field.front() != '*')) return field;
    ++faults.tooLarge;
    return std::string(static_cast<std::size_t>(w), '*');
}
} // namespace

const FieldFaults& fieldFaults() { return faults; }

std::string E(double v) { return checked(v, 13, formatE(v, 13, 7)); }
// A value below the smallest magnitude of the field (1E-1000) is written as 0, as a double that
// underflows is.
std::string E3(const WideReal& v) {
    const WideReal shown = v.log10Magnitude() < -1000.0 ? WideReal(0.0) : v;
    return checked(shown.significand(), 13, formatEe(shown, 13, 7, 3));
}
std::string F(double v, int w, int d) { return checked(v, w, formatF(v, w, d)); }
std::string I(long long v, int w) { return checked(0.0, w, formatI(v, w)); }
std::string A(const std::string& text, int w) { return formatA(text, w); }

std::string mark2(int icp) {
    return icp == runcodes::heat_capacity::kPureSolid ? "oS" : (icp == runcodes::heat_capacity::kPureLiquid ? "oL" : "  ");
}
std::string mark5(int icp) {
    return icp == runcodes::heat_capacity::kPureSolid ? " (oS)"
                                                      : (icp == runcodes::heat_capacity::kPureLiquid ? " (oL)" : "     ");
}

} // namespace vestral::eqsolv::detail
