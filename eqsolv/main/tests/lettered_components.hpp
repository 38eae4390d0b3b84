#pragma once

// Components named A, B, C without data bank, for run files written by the tests.

#include "harness.hpp"

#include <thermo/kij.hpp>

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <vector>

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

// One component of a lettered NRTL run: start amount (kmol), vapour pressure (kPa), liquid volume
// (m3/kmol), standard values of the vapour and of the liquid (kJ/kmol).
struct LetteredNrtlComponent {
    double n0, po, vol, g0, g0L;
};

// A vapour-liquid run at T and P without bank over an NRTL liquid given by tau(i, j) and
// alpha(i, j) (1-based, alpha for i < j), the components lettered from A on with 10 kg/kmol each;
// the reactions are the caller's.
inline RunFile nrtlVapourLiquidRun(double T, double P, const std::vector<LetteredNrtlComponent>& comps,
                                   const std::function<double(int, int)>& tau,
                                   const std::function<double(int, int)>& alpha) {
    RunFile r;
    r.IDAT = 0;
    r.T = T;
    r.P = P;
    r.IVLE = 3;
    r.IGL = 2;
    r.parameterUnit = 2;
    for (std::size_t i = 0; i < comps.size(); ++i) {
        Component k;
        k.nameD = std::string(1, static_cast<char>('A' + i));
        k.molarMass = 10.0;
        k.vol = comps[i].vol;
        k.n0 = comps[i].n0;
        k.g0 = comps[i].g0;
        k.po = comps[i].po;
        k.g0L = comps[i].g0L;
        r.comps.push_back(k);
    }
    auto ww = std::make_shared<thermo::WW_PARAM>();
    const int K = static_cast<int>(comps.size());
    for (int i = 1; i <= K; ++i)
        for (int j = i + 1; j <= K; ++j) {
            thermo::pairValue(*ww, 1, i, j) = tau(i, j);
            thermo::pairValue(*ww, 4, i, j) = tau(j, i);
            thermo::pairValue(*ww, 7, i, j) = alpha(i, j);
        }
    r.pairValue = [ww](int k, int i, int j) { return ww->AL(k, i, j); };
    return r;
}

} // namespace vestral::eqsolv::test
