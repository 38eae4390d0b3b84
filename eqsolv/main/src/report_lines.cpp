#include "report_lines.hpp"

#include <common/fixed_format.hpp>
#include <common/run_codes.hpp>

#include <cmath>

namespace vestral::eqsolv::detail {

const std::string kDotLine = std::string(43, ' ') + ".";
const std::string kRuleLine(61, '-');

namespace {
std::string real(double v, int expDigits) {
    if (std::isnan(v)) v = 0.0;
    if (std::isinf(v)) return std::string(13, '*');
    return expDigits == 3 ? formatEe(v, 13, 7, 3) : formatE(v, 13, 7);
}
} // namespace

std::string E(double v) { return real(v, 2); }
std::string E3(double v) { return real(v, 3); }
std::string F(double v, int w, int d) {
    if (std::isnan(v)) v = 0.0;
    if (std::isinf(v)) return std::string(static_cast<std::size_t>(w), '*');
    return formatF(v, w, d);
}
std::string I(long long v, int w) { return formatI(v, w); }
std::string A(const std::string& text, int w) { return formatA(text, w); }

std::string mark2(int icp) {
    return icp == runcodes::heat_capacity::kPureSolid ? "oS" : (icp == runcodes::heat_capacity::kPureLiquid ? "oL" : "  ");
}
std::string mark5(int icp) {
    return icp == runcodes::heat_capacity::kPureSolid ? " (oS)"
                                                      : (icp == runcodes::heat_capacity::kPureLiquid ? " (oL)" : "     ");
}

} // namespace vestral::eqsolv::detail
