/*
 * Finds the components of a liquid or vapour-liquid run whose liquid is better taken from its own
 * formation data than from gas plus vapour pressure, then exposes them to callers.
 * markLiquidFormation evaluates vapour pressures at T0, completes each candidate's liquid H and G,
 * and marks those whose formation-implied pressure disagrees with the vapour pressure. cpSetCodes
 * turns the marks into cp-set code 4, and liquidFormationLine words the note.
 */
#include "thermo/liquid_formation.hpp"

#include <cmath>
#include <cstdio>

#include "common/constants.hpp"
#include "thermo/bank_reader.hpp"
#include "thermo/comp_index.hpp"
#include "thermo/ideal_gas.hpp"
#include "thermo/pure_functions.hpp"
#include "thermo/standard_data.hpp"
#include "thermo/vapour_pressure.hpp"

namespace vestral::thermo {

namespace {

constexpr double kT0 = vestral::kReferenceTemperature;
constexpr double kP0 = vestral::kStandardPressure;
constexpr double kRT0 = vestral::kGasConstant * kT0;
constexpr int kLiquidAt25C = 3; // aggregate state code of the bank record

// The liquid's H and G at T0 by the convention; false where they cannot be completed.
bool liquidReference(int i, int I_REF_ZUST, const KOEF& koef, double& H, double& G) {
    // Only conventions 1 and 2 can be completed, so any other value rejects the component.
    if (I_REF_ZUST != 1 && I_REF_ZUST != 2) return false;
    H = koef(KOEF::HF_COND, i);
    G = koef(KOEF::GF_COND, i);
    double S = koef(KOEF::S_COND, i);
    const int code = completeReference(I_REF_ZUST, koef(KOEF::S_ELEM, i), H, G, S);
    return !referenceIncomplete(code) && !isMissing(H) && !isMissing(G);
}

// True where the liquid's cp set gives its functions at T0.
bool liquidFunctionsAtT0(int i, const KOEF& koef, const TDREF& tdref, double H, double G) {
    double h = 0.0, g = 0.0;
    CP_KOEF cp;
    pureReferenceData(i, 4, koef, kT0, tdref, h, g, cp);
    IdgResult r;
    int status = 0;
    // The third reference value is (H - G)/RT0, which equals S/R at T0.
    IDG_FU0I(i, 4, 0, 0.0, cp, kT0, kT0, kP0, H / kRT0, G / kRT0, (H - G) / kRT0, tdref, r, status);
    return status == 0;
}

} // namespace

void markLiquidFormation(int N, int IVLE, int I_REF_ZUST, const CompIntArray& I_Cp, const CompIntArray& I_HENRY,
                         const CompIntArray& IPT_LV, const KOEF& koef, const TDREF& tdref, LiquidFormation& out) {
    // Resetting first means a non-liquid run, or a call after an earlier one, leaves every
    // component unmarked.
    out = LiquidFormation{};
    if (IVLE != 2 && IVLE != 3) return;
    N = clampN(N);
    CompArray pVapour{}, slopes{};
    int st = 0;
    DAMPFDR(IPT_LV, 1, N, kT0, koef, pVapour, slopes, st);
    for (int i = 1; i <= N; ++i) {
        if (I_Cp(i) != 1 && I_Cp(i) != 2) continue;
        if (I_HENRY(i) != 0 || std::lround(koef(KOEF::AGGR, i)) != kLiquidAt25C || !(pVapour(i) > 0.0)) continue;
        double H = 0.0, G = 0.0;
        if (!liquidReference(i, I_REF_ZUST, koef, H, G) || !liquidFunctionsAtT0(i, koef, tdref, H, G)) continue;
        // The liquid's formation Gibbs energy minus the gas's, over RT0, equals ln(p/p0) of the
        // pressure the formation data imply. For example, p_vap = 0.1 p0 gives -2.303, so a value
        // of -2.0 differs by 0.303.
        const double lnFormation = (G - koef(KOEF::GF_IG, i)) / kRT0;
        // The negated comparison also skips a NaN difference.
        if (!(std::fabs(lnFormation - std::log(pVapour(i) / kP0)) > kLiquidRouteMiss)) continue;
        out.own(i) = 1;
        out.H(i) = H;
        out.G(i) = G;
        out.pVapour(i) = pVapour(i);
        out.pFormation(i) = kP0 * std::exp(lnFormation);
    }
}

CompIntArray cpSetCodes(const CompIntArray& I_Cp, const LiquidFormation& liquid) {
    CompIntArray codes = I_Cp;
    // All kMaxComp slots are scanned, and unmarked slots keep their I_Cp code.
    for (int i = 1; i <= kMaxComp; ++i)
        if (liquid.own(i) != 0) codes(i) = 4;
    return codes;
}

std::string liquidFormationLine(int i, std::string_view name, const LiquidFormation& liquid, bool vapourFollows) {
    char pressures[96];
    std::snprintf(pressures, sizeof pressures, "bei 298.15 K Dampfdruck %.4g kPa, nach den Bildungsdaten %.4g kPa",
                  liquid.pVapour(i), liquid.pFormation(i));
    return substanceLabel(i, name) + ": Flüssigkeit aus ihren Bildungsdaten, nicht aus Gas und Dampfdruck (" + pressures +
           ": der gesättigte Dampf ist nicht das Gas des Datensatzes, z. B. assoziiert)" +
           (vapourFollows ? "; ihr Dampf folgt aus ihr mit dem Dampfdruck, wo Flüssigkeit vorliegt" : "");
}

} // namespace vestral::thermo
