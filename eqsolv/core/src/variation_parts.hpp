#pragma once

// Pieces the files of the held-pair variation share: the pairs and their held values with scales
// and tolerances, and the equilibrium Newton step that the loop hands its rounds to.

#include "eqsolv/core/variation.hpp"

#include <common/constants.hpp>
#include <common/run_codes.hpp>
#include <common/thresholds.hpp>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <memory>

namespace vestral::eqsolv::detail {

constexpr double kR = kGasConstant;
constexpr double kT0 = kReferenceTemperature;

inline bool condensed(int icp) { return runcodes::ownPurePhase(icp); }

inline HeldPair pairOf(int ISO_VAR) { return static_cast<HeldPair>(std::abs(ISO_VAR)); }

// The pair holds a volume (at index 0 of its held values), with T or with an energy.
inline bool holdsVolume(HeldPair K) { return K == HeldPair::TV || K == HeldPair::SV || K == HeldPair::UV; }
// The pair holds an energy at fixed pressure: a temperature search.
inline bool atFixedPressure(HeldPair K) { return K == HeldPair::SP || K == HeldPair::HP; }
// The pair holds a volume and an energy: the combined search over T and p.
inline bool volumeAndEnergy(HeldPair K) { return K == HeldPair::SV || K == HeldPair::UV; }

// Work storage of the pure-value renewal: the run's, or `own` made for the caller.
inline PureWork& pureWorkOf(const VarContext& c, std::unique_ptr<PureWork>& own) {
    if (c.pureWork) return *c.pureWork;
    own = std::make_unique<PureWork>();
    return *own;
}

// Difference of a held and a current value within tolerance: relative to the larger of them or,
// where both are small, to `floor` (a held enthalpy near 0 is met to a temperature tolerance
// through the heat capacity). Never absolute: a system of small amounts holds small values, met
// to the same share of their own size.
inline bool met(double held, double current, double tol, double floor) {
    const double d = held - current;
    const double scale = std::max({std::fabs(held), std::fabs(current), floor, kScaleFloor});
    return std::fabs(d) <= tol * scale;
}

// Floor of an energy (`K` the held pair) and of a volume, the scales of held values near 0
// (variation_values.cpp).
double energyFloor(const RunInput& in, const CompArray& NV, const CompArray& NL, HeldPair K, double T);
double volumeFloor(const RunInput& in, const CompArray& NV, double T, double p);

inline double sumOf(const PhaseFunctions& f, int which) {
    switch (which) {
    case 0: return f.G_V + f.G_L;
    case 1: return f.H_V + f.H_L;
    default: return f.V_V + f.V_L;
    }
}

// Held value k of pair K is the volume.
inline bool heldVolume(HeldPair K, int k) { return holdsVolume(K) && k == 0; }

// Held value k of the pair from the state functions at (T, p).
inline double heldValueOf(const PhaseFunctions& f, HeldPair K, int k, double T, double p) {
    const double G = sumOf(f, 0), H = sumOf(f, 1), V = sumOf(f, 2);
    const bool volume = heldVolume(K, k);
    if (volume) return V;
    if (K == HeldPair::HP) return H * T;
    if (K == HeldPair::UV) return H * T - p * V / kR;
    return H - G;
}

// The held values of a pair with their current values and thresholds; index 0 is the volume
// when the pair holds one. The differences are scaled by the held values, or where these are
// small by their floors (see met), the same in every step of a loop.
struct HeldValues {
    int n = 0;
    std::array<double, 2> held{}, cur{}, tol{}, floor{};
    double scale(int k) const {
        const auto i = static_cast<std::size_t>(k);
        return std::max({std::fabs(held[i]), floor[i], kScaleFloor});
    }
    double d(int k) const {
        const auto i = static_cast<std::size_t>(k);
        return (held[i] - cur[i]) / scale(k);
    }
    bool metWithin(double tolAll) const {
        for (std::size_t i = 0; i < static_cast<std::size_t>(n); ++i)
            if (!met(held[i], cur[i], tolAll > 0.0 ? tolAll : tol[i], floor[i])) return false;
        return true;
    }
};

// The equilibrium Newton step of the pair (held_newton.cpp). newtonRound: true when it has decided
// this round (a step taken, or the held values met); false hands the round to the damped steps.
bool newtonRound(GLGEWBER_STATE& s, const VarContext& c, HeldPair K, const HeldValues& h, bool follows);
// The damped steps take the rest of the loop, from a fresh memory.
void giveUpNewton(HeldStepMemory& m, HeldPair K, int I_REIN);
// The new T and p of a Newton step with the standard values there.
void takeNewtonStep(GLGEWBER_STATE& s, const VarContext& c, HeldPair K, double T, double p);
// The next solution of the mixture's loop starts from this one's extents.
void startNextFromThisSolution(GLGEWBER_STATE& s);

} // namespace vestral::eqsolv::detail
