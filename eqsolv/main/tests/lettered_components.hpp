#pragma once

// Components named A, B, C without data bank, for run files written by the tests.

#include "harness.hpp"

#include <string>

namespace vestral::eqsolv::test {

// Appends the components A, B and C to r with their vapour pressures po (kPa) and start amounts
// n0 (kmol).
inline void addLetteredComponents(RunFile& r, const double (&po)[3], const double (&n0)[3]) {
    for (int i = 0; i < 3; ++i) {
        Component c;
        c.nameD = std::string(1, static_cast<char>('A' + i));
        c.po = po[i];
        c.n0 = n0[i];
        r.comps.push_back(c);
    }
}

} // namespace vestral::eqsolv::test
