// This program's own vapour-pressure, cubic-root and pure-component fugacity routines, put in
// place of the library's through its routine table. The library's FUKSRKOI and FUKPROI serve
// as they are: they reach VOL_P_EOS3 through the same table.

#include <cmath>

#include "purefn/purefn.hpp"
#include "thermo/eos_pure.hpp"
#include "thermo/vapour_pressure.hpp"

namespace vestral::purefn {

namespace {
constexpr double kTiny = 1e-11;
}

void ANTOINE(int i, int code, double T, const KOEF& koef, double& p0, double& dlnp0_dT, int& status) {
    thermo::antoineByRule(i, code, T, koef, {.secondSetForAnyCode = true, .failedSetClears = true}, p0, dlnp0_dT,
                          status);
}

void VOL_P_EOS3(double T, double& p, const thermo::CubicCoefficients& k, double V_start, thermo::CubicVolume& r) {
    const double RT = R * T;
    const double a = k.a, b = k.b, c1 = k.c, c2 = k.d;
    std::array<double, 3>& V = r.V;
    r.measure = 0.0;
    double Vsel = 0.0;
    r.status = 0;
    if (p > kTiny) {
        r.dV_dT = r.dV_dp = 0.0;
        thermo::cubicVolumeRoots(T, p, a, b, c1, c2, V_start, r.nroots, V, r.status);
        if (r.status != 0) return;
        Vsel = V[0];
        // Three roots: the one of lower Gibbs energy by the equal-area measure.
        if (r.nroots == 3) {
            const double w = 1.0 / (c1 - c2);
            auto term = [&](double hi, double lo) {
                return RT * std::log((hi - b) / (lo - b)) +
                       w * a * std::log(((hi + c1) * (lo + c2)) / ((lo + c1) * (hi + c2))) - p * (hi - lo);
            };
            const double G1 = term(V[1], V[2]);
            const double G2 = term(V[0], V[1]);
            const double den = std::fabs(G1) + std::fabs(G2);
            if (den > 0.0 && std::isfinite(den)) r.measure = (G2 + G1) / den;
            if (r.measure < -1e-8) Vsel = V[2];
        }
    } else if (p < -kTiny) {
        Vsel = V[0];
        V[1] = V[2] = 0.0;
        p = RT / (Vsel - b) - a / ((Vsel + c1) * (Vsel + c2));
    } else {
        r.status = 1;
        return;
    }
    r.status = thermo::cubicVolumeSlopes(T, Vsel, a, k.da_dT, b, k.db_dT, c1, k.dc_dT, c2, k.dd_dT, r.dV_dT, r.dV_dp,
                                         r.dp_dT);
    r.fourth = 0.0;
}

void FUKCEOSOI3(int IGAS, int N, double T, const CompArray& p, thermo::PureFugacities& f, int& status,
                const thermo::EOS_MIX& eos, const thermo::PureRoutines& routines) {
    // A failed root of any component is reported (not only the last component's).
    thermo::FUKCEOSOI(IGAS, N, T, p, f, status, eos, routines);
    if (auto* kept = static_cast<CompArray*>(routines.context))
        for (int i = 1; i <= N; ++i) (*kept)(i) = f.V(i);
}

} // namespace vestral::purefn
