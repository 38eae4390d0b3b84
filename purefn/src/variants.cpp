// This program's own vapour-pressure, cubic-root and pure-component fugacity routines, put in
// place of the library's through its routine table. The library's FUKSRKOI and FUKPROI serve
// as they are: they reach VOL_P_EOS3 through the same table.

#include <cmath>

#include "purefn/purefn.hpp"
#include "thermo/eos_pure.hpp"
#include "thermo/vapour_pressure.hpp"

namespace purefn {

namespace {
constexpr double kTiny = 1e-11;
}

void ANTOINE(int i, int code, double T, const KOEF& koef, double& p0, double& dlnp0_dT, int& status) {
    thermo::antoineByRule(i, code, T, koef, {.secondSetForAnyCode = true, .failedSetClears = true}, p0, dlnp0_dT,
                          status);
}

void VOL_P_EOS3(double T, double& p, double a, double da_dT, double /*A*/, double /*dA_dT*/, double b,
                double db_dT, double c1, double dc1_dT, double c2, double dc2_dT, double /*e*/, double /*de_dT*/,
                double V_start, double& measure, int& nroots, std::array<double, 3>& V, double& dV_dT,
                double& dV_dp, double& dp_dT, double& fourth, int& status) {
    const double RT = R * T;
    measure = 0.0;
    double Vsel = 0.0;
    status = 0;
    if (p > kTiny) {
        dV_dT = dV_dp = 0.0;
        thermo::cubicVolumeRoots(T, p, a, b, c1, c2, V_start, nroots, V, status);
        if (status != 0) return;
        Vsel = V[0];
        // Three roots: the one of lower Gibbs energy by the equal-area measure.
        if (nroots == 3) {
            const double k = 1.0 / (c1 - c2);
            auto term = [&](double hi, double lo) {
                return RT * std::log((hi - b) / (lo - b)) +
                       k * a * std::log(((hi + c1) * (lo + c2)) / ((lo + c1) * (hi + c2))) - p * (hi - lo);
            };
            const double G1 = term(V[1], V[2]);
            const double G2 = term(V[0], V[1]);
            const double den = std::fabs(G1) + std::fabs(G2);
            if (den > 0.0 && std::isfinite(den)) measure = (G2 + G1) / den;
            if (measure < -1e-8) Vsel = V[2];
        }
    } else if (p < -kTiny) {
        Vsel = V[0];
        V[1] = V[2] = 0.0;
        p = RT / (Vsel - b) - a / ((Vsel + c1) * (Vsel + c2));
    } else {
        status = 1;
        return;
    }
    status = thermo::cubicVolumeSlopes(T, Vsel, a, da_dT, b, db_dT, c1, dc1_dT, c2, dc2_dT, dV_dT, dV_dp, dp_dT);
    fourth = 0.0;
}

void FUKCEOSOI3(int IGAS, int N, double T, const CompArray& p, CompArray& phi, CompArray& dlnphi_dT,
                CompArray& d2lnphi_dT2, CompArray& dlnphi_dp, CompArray& V, CompArray& dV_dT, CompArray& dV_dp,
                CompArray& dp_dT, CompArray& zero, int& status, const thermo::EOS_MIX& eos,
                const thermo::PureRoutines& routines) {
    // A failed root of any component is reported (not only the last component's).
    thermo::FUKCEOSOI(IGAS, N, T, p, phi, dlnphi_dT, d2lnphi_dT2, dlnphi_dp, V, dV_dT, dV_dp, dp_dT, zero, status,
                      eos, routines);
    if (auto* kept = static_cast<CompArray*>(routines.context))
        for (int i = 1; i <= N; ++i) (*kept)[static_cast<std::size_t>(i - 1)] = V[static_cast<std::size_t>(i - 1)];
}

} // namespace purefn
