/*
 * Finds the vapour values a record would carry for components that the model areas mark as liquid.
 * It evaluates the pure functions at the run's T and p twice, once with those liquid marks and
 * once with them cleared, and subtracts the gap from the standard values in force.
 * formVapourOfRecord must run first, because it resets and fills the VapourChoice in s.pure.
 * holdVapourOfRecord then swaps either set into the run, and vapourOfRecordAbove and
 * vapourOfRecordNote report the gap.
 */
#include "eqsolv/core/vapour_of_record.hpp"

#include <common/constants.hpp>
#include <common/run_codes.hpp>
#include <thermo/pure_functions.hpp>
#include <thermo/liquid_formation.hpp>
#include <thermo/mixture_models.hpp>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <utility>

namespace vestral::eqsolv {

namespace {

// The reaction sums of THERM_TP are not read here: it gets no reactions.
const CompMatrix kNoReactionSums{};

// The pure functions at the run's T and p with the liquids the areas mark.
int pureValuesAt(GLGEWBER_STATE& s, thermo::ModelAreas& areas, thermo::PureTpResult& out) {
    const RunInput& in = s.inp;
    const int N = std::clamp(in.KOMP_ZAHL, 0, kMaxComp);
    const thermo::VapourModel& gas = thermo::vapourModel(in.IGAS);
    auto data = std::make_unique<thermo::PureTData>();
    int st = 0;
    thermo::THERMFU(in.IVLE, gas, in.Mi_Regel, N, in.I_Cp, in.I_ULICH, in.IPT_LV, in.IHLV, s.bank.KOEF,
                    kReferenceTemperature, in.T, *data, st, areas);
    // The THERM_TP status is what the caller sees and checks.
    return thermo::THERM_TP({N, in.I_Cp, in.I_ULICH, in.T_CP, in.IVLE, gas, in.Mi_Regel},
                            {kReferenceTemperature, in.T, in.P}, {0, kNoReactionSums, 0}, *data, out, areas);
}

} // namespace

int formVapourOfRecord(GLGEWBER_STATE& s, thermo::ModelAreas& areas) {
    const RunInput& in = s.inp;
    VapourChoice& v = s.pure.vapour;
    // The reset comes before any early return, so a run that skips the work leaves differs unset;
    // holding then does nothing and the gap reads as 0.
    v = VapourChoice{};
    const int N = std::clamp(in.KOMP_ZAHL, 0, kMaxComp);
    bool marked = false;
    for (int i = 1; i <= N; ++i) marked = marked || areas.liquid.own(i) != 0;
    // Only vapour-liquid runs with bank data and at least one marked component go on; the others
    // return 0.
    if (!marked || in.IVLE != runcodes::phases::kVapourLiquid || in.IDAT != runcodes::reaction_data::kFromBank)
        return 0;
    auto moved = std::make_unique<thermo::PureTpResult>();
    auto plain = std::make_unique<thermo::PureTpResult>();
    if (const int st = pureValuesAt(s, areas, *moved); st != 0) return st;
    // The marks are cleared only for the second evaluation and are put back before its status is
    // checked, so every return after this point leaves the areas as found.
    const thermo::LiquidFormation liquid = std::exchange(areas.liquid, thermo::LiquidFormation{});
    const int st = pureValuesAt(s, areas, *plain);
    areas.liquid = liquid;
    if (st != 0) return st;
    v.overLiquid = {in.G0_iG, in.H0_iG, s.pure.G0_RG, s.pure.H0_RG};
    v.record = v.overLiquid;
    for (int i = 1; i <= N; ++i) {
        if (liquid.own(i) == 0) continue;
        // If moved gives -10.2 and plain gives -10.0, dg is -0.2, and both record G0 values end up
        // 0.2 above overLiquid.
        const double dg = moved->G0_iG(i) - plain->G0_iG(i);
        const double dh = moved->H0_iG(i) - plain->H0_iG(i);
        v.record.G0_iG(i) -= dg;
        v.record.G0_RG(i) -= dg;
        v.record.H0_iG(i) -= dh;
        v.record.H0_RG(i) -= dh;
        v.differs = v.differs || dg != 0.0 || dh != 0.0;
    }
    return 0;
}

void holdVapourOfRecord(GLGEWBER_STATE& s, bool record) {
    VapourChoice& v = s.pure.vapour;
    // A repeated call for the set already held, or any call when the two sets are equal, changes
    // nothing.
    if (!v.differs || v.recordHeld == record) return;
    const VapourStandard& from = record ? v.record : v.overLiquid;
    RunInput& in = s.inp;
    in.G0_iG = from.G0_iG;
    in.H0_iG = from.H0_iG;
    s.pure.G0_RG = from.G0_RG;
    s.pure.H0_RG = from.H0_RG;
    // G0 takes the vapour value for every component, whatever its phase.
    for (int i = 1; i <= std::clamp(in.KOMP_ZAHL, 0, kMaxComp); ++i) in.G0(i) = in.G0_iG(i);
    v.recordHeld = record;
}

double vapourOfRecordAbove(const GLGEWBER_STATE& s, int i) {
    const VapourChoice& v = s.pure.vapour;
    // This is plain minus moved for marked components and 0 for the others.
    return v.differs ? v.record.G0_iG(i) - v.overLiquid.G0_iG(i) : 0.0;
}

std::string vapourOfRecordNote(const GLGEWBER_STATE& s, int i) {
    if (!s.pure.vapour.recordHeld) return {};
    std::string note = "; ohne Flüssigkeit ist ihr Dampf das Gas des Datensatzes, wie in einer Gasphasenrechnung";
    const double above = vapourOfRecordAbove(s, i);
    // A NaN gap also fails this test, so the note is returned without the factor.
    if (!(std::fabs(above) > thermo::kLiquidRouteMiss)) return note;
    char factor[160];
    // The factor is exp of the gap's size; a gap of 0.2 prints 1.22, with "über" when the gap is
    // positive.
    std::snprintf(factor, sizeof factor,
                  " (bei %.2f K liegt es um den Faktor %.3g %s dem Dampf, der aus ihr mit dem Dampfdruck folgt)",
                  s.inp.T, std::exp(std::fabs(above)), above > 0.0 ? "über" : "unter");
    return note + factor;
}

} // namespace vestral::eqsolv
