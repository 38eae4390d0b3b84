#include "report_lines.hpp"

namespace vestral::eqsolv::detail {

void analysisSections(RunContext&, const ResultPrep&, Completed&, Records&) {}

} // namespace vestral::eqsolv::detail
