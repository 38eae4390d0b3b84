/*
 * Maps each run-file item and its index to a slot, a pointer into the run input, the
 * activity-model parameters or the project name, so records can be filled or echoed through one
 * path. slotOf first tries the items that carry their own indices. It then tries the per-component
 * items when at.i names a component, and otherwise the scalar reals and then the integer codes;
 * each level ends in the empty slot. present decides from the chosen models whether a record group
 * occurs at all.
 */
#include "run_records.hpp"

namespace vestral::eqsolv {

using runfile::Item;

namespace {

// A slot sets exactly one of its three pointers (integer, real or text); {} sets none.
Slot integer(int& v) { return {&v, nullptr, nullptr}; }
Slot real(double& v) { return {nullptr, &v, nullptr}; }

Slot componentSlot(RunInput& in, WwParam& ww, Item item, int i) {
    switch (item) {
    case Item::HeatCapacityCode: return integer(in.I_Cp(i));
    case Item::VapourPressure: return real(in.PO_LV(i));
    case Item::VapourPressureCode: return integer(in.IPT_LV(i));
    case Item::LiquidVolume: return real(in.VO_L(i));
    // Wilson volumes and size R read and write the same PAR_R entries.
    case Item::WilsonVolume:
    case Item::SizeR: return real(ww.PAR_R(i));
    case Item::SizeQ: return real(ww.Q_UNIQU(i));
    case Item::G0: return real(in.G0(i));
    case Item::G0Gas: return real(in.G0_iG(i));
    case Item::G0Liquid: return real(in.G0_L(i));
    case Item::StartAmount: return real(in.RN0(i));
    case Item::H0Gas: return real(in.H0_iG(i));
    case Item::H0Liquid: return real(in.H0_L(i));
    case Item::Cp0Gas: return real(in.CP0_iG(i));
    case Item::Cp0Liquid: return real(in.CP0_L(i));
    default: return {};
    }
}

Slot codeSlot(RunInput& in, Item item) {
    switch (item) {
    case Item::Mode: return integer(in.TO_DAL2_MODE);
    case Item::Components: return integer(in.KOMP_ZAHL);
    case Item::Phase: return integer(in.IVLE);
    case Item::HeldPair: return integer(in.ISO_TPVS);
    case Item::VapourModel: return integer(in.IGAS);
    // The four rule codes fill Mi_Regel[0] to [3] in order.
    case Item::RuleA: return integer(in.Mi_Regel[0]);
    case Item::RuleB: return integer(in.Mi_Regel[1]);
    case Item::RuleC: return integer(in.Mi_Regel[2]);
    case Item::RuleD: return integer(in.Mi_Regel[3]);
    case Item::ActivityModel: return integer(in.IGL);
    case Item::Reference: return integer(in.I_REF_ZUST);
    case Item::Ulich: return integer(in.I_ULICH);
    case Item::StartDefinition: return integer(in.I_DEF_ANF);
    case Item::Vaporisation: return integer(in.IHLV);
    case Item::ExergyTable: return integer(in.I_VAR_EX);
    case Item::Reactions: return integer(in.NRR);
    case Item::DataSource: return integer(in.IDAT);
    case Item::Method: return integer(in.I_BER_METH);
    case Item::Points: return integer(in.Zahl_d_Pktt);
    default: return {};
    }
}

Slot scalarSlot(RunInput& in, WwParam& ww, Item item) {
    switch (item) {
    case Item::UlichTemperature: return real(in.T_CP);
    case Item::Coordination: return real(ww.KOORD_ZAHL);
    case Item::Temperature: return real(in.T);
    case Item::StartTemperature: return real(in.T_ANF);
    case Item::Pressure: return real(in.P);
    case Item::StartPressure: return real(in.P_ANF);
    case Item::Volume: return real(in.V_INP);
    case Item::HeldValue: return real(in.SHU_INP);
    case Item::AmbientTemperature: return real(in.T_UMG);
    case Item::AmbientPressure: return real(in.P_UMG);
    case Item::ExtentFrom: return real(in.XI_KURVE_ANF);
    case Item::ExtentTo: return real(in.XI_KURVE_END);
    // Anything that is not a scalar real falls through to the integer codes, whose own default
    // gives the empty slot.
    default: return codeSlot(in, item);
    }
}

} // namespace

Slot slotOf(RunInput& in, WwParam& ww, std::string& project, Item item, const runfile::Index& at) {
    switch (item) {
    // Stoichiometry is indexed by component i and reaction j, reaction G0 and start extents by j
    // alone, and pair values by k, i and j.
    case Item::Stoichiometry: return real(in.RNY(at.i, at.j));
    case Item::ReactionG0: return real(in.DRG0(at.j));
    case Item::StartExtent: return real(in.XI_ANF(at.j));
    case Item::PairValue: return real(ww.AL(at.k, at.i, at.j));
    case Item::Project: return {nullptr, nullptr, &project};
    // The separator carries no value, so it binds to nothing.
    case Item::PairSeparator: return {};
    // A component item with at.i of 0 reaches the scalar path, finds no case there and comes back
    // empty.
    default: return at.i > 0 ? componentSlot(in, ww, item, at.i) : scalarSlot(in, ww, item);
    }
}

bool present(const RunInput& in, runfile::When when, bool echo) {
    switch (when) {
    case runfile::When::Always: return true;
    case runfile::When::WilsonVolumes: return models::needs(models::kActivityModels, in.IGL, models::kWilsonVolumes);
    case runfile::When::SizeParameters:
        return models::needs(models::kActivityModels, in.IGL, models::kSizeParameters);
    case runfile::When::PairBlock:
        // The echo can test the pair block by a different rule than the run uses.
        return echo ? models::echoPairBlock(in.IGAS, in.Mi_Regel[0], in.IGL)
                    : models::runPairBlock(in.IGAS, in.Mi_Regel[0], in.IGL);
    }
    // Reached only for a When value outside the listed cases.
    return false;
}

} // namespace vestral::eqsolv
