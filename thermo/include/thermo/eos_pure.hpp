#pragma once

// Pure-component fugacity coefficients (FUGKOI) and the volume root of the general cubic
// p = RT/(V - b) - a/((V + c)(V + d)) (VOL_P_EOS).

#include <array>

#include "thermo/eos_param.hpp"
#include "thermo/seam.hpp"

namespace vestral::thermo {

inline constexpr double kLnPhiLimit = 50.0;

// Statuses of the fugacity routines and of VOL_P_EOS.
inline constexpr int kFugOk = 0;
inline constexpr int kFugFailed = 1;      // T below 1e-11 K, bad pressure or volume, or no admissible root
inline constexpr int kFugFlatSlope = 2;   // the cubic's slope vanished during the Newton steps
inline constexpr int kFugLnPhiLimit = 3;  // ln(phi) of a component above 50; that component is ideal

// Combined status: a failed root (1, 2) is never replaced, a first non-zero status is kept.
inline int combineFugStatus(int current, int next)
{
    if (current == kFugFailed || current == kFugFlatSlope) return current;
    if (next == kFugFailed || next == kFugFlatSlope) return next;
    return current != kFugOk ? current : next;
}

// Volume root (pressure mode, p > 1e-11: the largest real root V[0] from the Newton start V_start)
// or pressure at the volume V[0] (volume mode, p < -1e-11; p is returned), with dV/dT at constant
// p, dV/dp at constant T and (dp/dT) at constant V, all at the returned root.
void VOL_P_EOS(double T, double& p, const CubicCoefficients& k, double V_start, CubicVolume& r);

// The two steps of VOL_P_EOS, for variants of it. Roots at p > 1e-11: Newton from V_start (1.5 b
// when not above b; where the steps cycle or meet a flat spot, the largest root in closed form),
// the other two from the remaining quadratic; V sorted largest first, nroots 3 (three above b),
// 2 (the smallest below b), 1 (only V[0] above b) or 0; status kFugOk, kFugFailed (no root,
// V[0] below b) or kFugFlatSlope.
void cubicVolumeRoots(double T, double p, double a, double b, double c, double d, double V_start, int& nroots,
                      std::array<double, 3>& V, int& status);
// dV/dT at constant p, dV/dp at constant T and (dp/dT) at constant V at the volume Vr; kFugOk, or
// kFugFlatSlope with nothing written when they are not finite.
int cubicVolumeSlopes(double T, double Vr, double a, double da_dT, double b, double db_dT, double c, double dc_dT,
                      double d, double dd_dT, double& dV_dT, double& dV_dp, double& dp_dT);

// Pure-component values of every component i = 1..N at (T, p[i - 1]) by the model IGAS from the
// diagonal of `eos`; the cubic model routines are taken from `routines` where it names them.
void FUGKOI(int IGAS, int N, double T, const CompArray& p, PureFugacities& f, int& status, const EOS_MIX& eos,
            const PureRoutines& routines = PureRoutines{});

// Model routines of FUGKOI (called only through it, which sets the ideal-gas defaults first).
void FUKVIROI(int IGAS, int N, double T, const CompArray& p, PureFugacities& f, int& status, const EOS_MIX& eos,
              const PureRoutines& routines);
void FUKSRKOI(int IGAS, int N, double T, const CompArray& p, PureFugacities& f, int& status, const EOS_MIX& eos,
              const PureRoutines& routines);
void FUKPROI(int IGAS, int N, double T, const CompArray& p, PureFugacities& f, int& status, const EOS_MIX& eos,
             const PureRoutines& routines);
void FUKCEOSOI(int IGAS, int N, double T, const CompArray& p, PureFugacities& f, int& status, const EOS_MIX& eos,
               const PureRoutines& routines);

} // namespace vestral::thermo
