#pragma once

// Water = 1-butanol beside ethanol, which no reaction moves, in a liquid by the original (IGL 5)
// or the modified UNIFAC (IGL 6): g/RT 0 and gB, the feeds nW, nB, nE at T (the run folders of
// data/liquid-minima of the program's tests), and the extent of the lowest minimum of G by the
// UNIFAC of the test support, written out from the published tables.

#include <common/constants.hpp>

#include <unifac_textbook.hpp>

#include <cmath>
#include <vector>

namespace vestral::eqsolv::testing {

struct WaterButanolEthanol {
    const char* name; // the run folder below data/liquid-minima of the program's tests
    int igl;
    double T, gB, nW, nB, nE; // gB in kJ/kmol
};
inline const WaterButanolEthanol kWaterButanolEthanol[] = {
    {"water-butanol-ethanol-modified-unifac-006", 6, 360.7137, 1924.3896967925, 1.914896, 2.838037, 0.4914802},
    {"water-butanol-ethanol-unifac-027", 5, 394.3474, 2004.3247456815, 1.073921, 2.912965, 0.2112011},
    {"water-butanol-ethanol-unifac-031", 5, 327.3715, 1865.4175810181, 1.873149, 1.758764, 0.2615895},
    {"water-butanol-ethanol-modified-unifac-039", 6, 329.7135, 1553.9599411760, 1.046791, 1.315753, 0.228789},
};
inline const thermo::test::Comp kButanol = {{1, 1}, {2, 3}, {14, 1}};

// G/RT at the extent xi of water = butanol (less a constant) by the textbook UNIFAC, and its
// derivative dG = gB + ln(x_B gamma_B) - ln(x_W gamma_W).
inline long double gibbsAt(const WaterButanolEthanol& c, long double xi, long double& dG) {
    const long double gB = c.gB / (kGasConstant * c.T);
    const long double n[3] = {c.nW - xi, c.nB + xi, c.nE}, total = n[0] + n[1] + n[2];
    const std::vector<double> x = {double(n[0] / total), double(n[1] / total), double(n[2] / total)};
    const std::vector<double> gam =
        thermo::test::textbookGamma(c.igl == 6, {thermo::test::kWater, kButanol, thermo::test::kEthanol}, x, c.T);
    long double G = n[1] * gB;
    for (std::size_t i = 0; i < 3; ++i) G += n[i] * std::log(x[i] * gam[i]);
    dG = gB + std::log(x[1] * gam[1]) - std::log(x[0] * gam[0]);
    return G;
}

// The extent of the lowest minimum of G along water = butanol: the roots of dG/dxi where it
// rises, on a grid of 4000 steps over the admissible extents, bisected; the lowest G of them.
inline double lowestExtent(const WaterButanolEthanol& c) {
    auto state = [&](long double xi, long double& dG) { return gibbsAt(c, xi, dG); };
    const long double lo = -c.nB, hi = c.nW;
    long double best = 0.0L, bestG = HUGE_VALL, dPrev = 0.0L;
    constexpr int steps = 4000;
    for (int k = 1; k < steps; ++k) {
        long double a = lo + (hi - lo) * (k - 1) / steps, b = lo + (hi - lo) * k / steps, dB = 0.0L;
        state(b, dB);
        if (k > 1 && dPrev < 0.0L && dB >= 0.0L) {
            for (int it = 0; it < 80; ++it) {
                const long double m = 0.5L * (a + b);
                long double dM = 0.0L;
                state(m, dM);
                (dM < 0.0L ? a : b) = m;
            }
            long double d = 0.0L;
            const long double G = state(0.5L * (a + b), d);
            if (G < bestG) {
                bestG = G;
                best = 0.5L * (a + b);
            }
        }
        dPrev = dB;
    }
    return double(best);
}

} // namespace vestral::eqsolv::testing
