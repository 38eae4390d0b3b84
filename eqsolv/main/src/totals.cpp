/*
 * Sums the pure-component Gibbs energy, enthalpy and volume of a set of amounts into totals, both
 * for the phase that IVLE selects and for the ideal gas. From these sums it forms the remaining
 * functions: it subtracts G from H, and it subtracts c·V, with c = p/(R·T), from G and from H. The
 * result always goes into out, and the return value is always 0.
 */
#include "eqsolv/main/totals.hpp"

#include <common/constants.hpp>
#include <common/run_codes.hpp>

#include <algorithm>
#include <cmath>

namespace vestral::eqsolv {

namespace phases = runcodes::phases;
namespace reaction_data = runcodes::reaction_data;

int LINKOMB0(int IDAT, const CompIntArray& I_Cp, int IVLE, int KOMP_ZAHL, double T, double p, const CompArray& n,
             const PureComponentValues& pure, PureTotals& out) {
    // The order of the structured binding must follow the member order of PureComponentValues,
    // because each name is bound by position.
    const auto& [G0_iG, G0_RG, G0_L, H0_iG, H0_RG, H0_L, p0, V0_V, VO_L] = pure;
    // Clearing out first means that the early return below leaves all totals at zero instead of
    // stale values.
    out = PureTotals{};
    // A state without temperature or pressure has no totals (no division by zero).
    if (IDAT == reaction_data::kNoBank || !(T > 0.0) || !(p > 0.0)) return 0;
    // The negated comparisons also send NaN temperatures and pressures to the early return. c is
    // the molar concentration of an ideal gas, and vId is its molar volume R·T/p.
    const double c = p / (kGasConstant * T);
    const double vId = 1.0 / c;
    const int N = std::clamp(KOMP_ZAHL, 0, kMaxComp);
    for (int i = 1; i <= N; ++i) {
        const double ni = n(i);
        // A species with its own pure phase uses its own vapour volume even in the ideal-gas sums.
        // Every other species uses the ideal molar volume.
        const double v = (runcodes::ownPurePhase(I_Cp(i))) ? V0_V(i) : vId;
        switch (IVLE) {
        case 1:
            out.G += ni * G0_RG(i);
            out.H += ni * H0_RG(i);
            out.V += ni * V0_V(i);
            break;
        case 2:
            out.G += ni * G0_L(i);
            out.H += ni * H0_L(i);
            out.V += ni * VO_L(i);
            break;
        case 3: {
            // In case 3 each species is counted as liquid only when p exceeds its p0. When p
            // equals p0 it is counted as vapour.
            const bool liquid = p > p0(i);
            out.G += ni * (liquid ? G0_L(i) : G0_RG(i));
            out.H += ni * (liquid ? H0_L(i) : H0_RG(i));
            out.V += ni * (liquid ? VO_L(i) : V0_V(i));
            break;
        }
        default:
            break;
        }
        if (IVLE == phases::kVapour || IVLE == phases::kVapourLiquid) {
            out.G_iG += ni * G0_iG(i);
            out.H_iG += ni * H0_iG(i);
            out.V_iG += ni * v;
        }
    }
    // Under G = H − T·S, the value H − G is T times the entropy.
    out.S = out.H - out.G;
    out.S_iG = out.H_iG - out.G_iG;
    out.A = out.G - c * out.V;
    out.A_iG = out.G_iG - c * out.V_iG;
    out.U = out.H - c * out.V;
    out.U_iG = out.H_iG - c * out.V_iG;
    return 0;
}

} // namespace vestral::eqsolv
