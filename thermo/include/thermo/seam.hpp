#pragma once

// Replaceable pure-component routines. The library calls ANTOINE (from DAMPFDR) and the
// pure-component equation-of-state routines (from FUGKOI) only through this table, so a program
// can put its own variants in place of the library's without defining a symbol twice.
// The table is owned by the caller's run state and passed by reference.

#include <array>

#include "thermo/koef.hpp"

namespace vestral::thermo {

struct EOS_MIX; // equation-of-state pair parameters at the current temperature
struct PureRoutines;

// ANTOINE(i, code, T, KOEF, p0, dln p0/dT, status): component i, code 1..3.
using AntoineFn = void (*)(int i, int code, double T, const KOEF& koef, double& p0, double& dlnp0_dT,
                           int& status);

// Pure-component values of FUGKOI per component (component i at (i)).
struct PureFugacities {
    CompArray phi{};         // fugacity coefficient
    CompArray dlnphi_dT{};   // d ln(phi)/dT at constant p
    CompArray d2lnphi_dT2{}; // d2 ln(phi)/dT2
    CompArray dlnphi_dp{};   // d ln(phi)/dp at constant T
    CompArray V{};           // molar volume
    CompArray dV_dT{}, dV_dp{}, dp_dT{};
    CompArray zero{};        // kept 0
};

// The model routines of FUGKOI, with FUGKOI's argument list (pressures per component), then the
// parameter area they read and the table itself (for their volume solver).
using FugPureFn = void (*)(int IGAS, int N, double T, const CompArray& p, PureFugacities& f, int& status,
                           const EOS_MIX& eos, const PureRoutines& routines);

// Coefficients of the general cubic p = RT/(V - b) - a/((V + c)(V + d)) at T with their T
// derivatives; A and e (and their derivatives) are carried for variants that read them.
struct CubicCoefficients {
    double a = 0.0, da_dT = 0.0, A = 0.0, dA_dT = 0.0, b = 0.0, db_dT = 0.0;
    double c = 0.0, dc_dT = 0.0, d = 0.0, dd_dT = 0.0, e = 0.0, de_dT = 0.0;
};

// Roots and slopes of the volume routine. In volume mode V[0] holds the given volume; a value the
// routine does not form on its path keeps what it held. `measure` is the equal-area measure of a
// variant that forms it; the library's routine sets it to 0.
struct CubicVolume {
    double measure = 0.0;
    int nroots = 0;
    std::array<double, 3> V{};
    double dV_dT = 0.0, dV_dp = 0.0, dp_dT = 0.0;
    double fourth = 0.0;
    int status = 0;
};

// Volume root of the cubic: p > 1e-11 pressure mode (roots from the Newton start V_start);
// p < -1e-11 volume mode (V[0] given, p returned).
using VolPEosFn = void (*)(double T, double& p, const CubicCoefficients& k, double V_start, CubicVolume& r);

// The library's ANTOINE (vapour_pressure.cpp).
void ANTOINE(int i, int code, double T, const KOEF& koef, double& p0, double& dlnp0_dT, int& status);

// A null slot selects the library's own routine of that name.
struct PureRoutines {
    AntoineFn ANTOINE = &thermo::ANTOINE;
    FugPureFn FUKSRKOI = nullptr;  // FUGKOI, IGAS 4
    FugPureFn FUKPROI = nullptr;   // FUGKOI, IGAS 5
    FugPureFn FUKCEOSOI = nullptr; // general cubic after FUKSRKOI/FUKPROI
    VolPEosFn VOL_P_EOS = nullptr; // volume root used by the three above
};

} // namespace vestral::thermo
