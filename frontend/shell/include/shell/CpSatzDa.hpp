#pragma once

// Whether a heat-capacity set counts as present: C0 or C1 non-zero and both temperature limits
// given. The editor's apply asks for C0 and C1 of the hyperbolic set (beideKoeffizienten).

#include "shell/Declare.hpp"

#include <cmath>

namespace vestral::shell {

inline bool CpSatzDa(const projekt::CpSatz& s, bool beideKoeffizienten = false) {
    const bool c0 = std::fabs(s.C0) > 1e-6f, c1 = std::fabs(s.C1) > 1e-6f;
    return (beideKoeffizienten ? c0 && c1 : c0 || c1) && s.TLo >= 1 && s.THi >= 1;
}

}  // namespace vestral::shell
