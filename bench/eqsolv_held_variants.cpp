// The demo's ammonia synthesis (1 : 3) at each held pair other than (T, p), the held values those
// of the start mixture, over a grid of start temperatures and pressures. One line per variant:
// pair, T, p, status, rounds, the end state's T and p, the amounts and the scaled differences
// of the held values (held - current) / |held|. Built alike from two source trees, the lines
// compare two solver versions (scripts/compare-held-variants).

#include "held_synthesis.hpp"

#include <cmath>
#include <cstdio>

namespace {

using namespace vestral::eqsolv;
using namespace vestral::eqsolv::testing;


double scaled(double held, double cur) { return (held - cur) / std::max(std::fabs(held), 1e-30); }

} // namespace

int main() {
    const double temperatures[] = {400.0, 500.0, 600.0, 700.0, 800.0, 900.0, 1000.0, 1100.0};
    const double pressures[] = {10.0, 30.0, 101.325, 300.0, 1000.0, 3000.0, 10000.0, 20000.0, 30000.0, 50000.0};
    for (int iso = 2; iso <= 6; ++iso)
        for (double T : temperatures)
            for (double P : pressures) {
                auto r = synthesisAtHeldPair(iso, T, P);
                int rounds = 0;
                const int status = runHeldLoop(*r, &rounds);
                const GLGEWBER_STATE& s = r->s;
                const bool volume = iso == 2 || iso == 4 || iso == 6;
                const bool energy = iso != 2;
                std::printf("%d %.17g %.17g %d %d %.17g %.17g %.17g %.17g %.17g %.17g %.17g\n", iso, T, P, status,
                            rounds, s.inp.T, s.inp.P, s.sol.RN.evaluated(1), s.sol.RN.evaluated(2), s.sol.RN.evaluated(3),
                            volume ? scaled(s.inp.V_INP, s.var.V_CUR) : 0.0,
                            energy ? scaled(s.inp.SHU_INP, s.var.SHU_CUR) : 0.0);
            }
    return 0;
}
