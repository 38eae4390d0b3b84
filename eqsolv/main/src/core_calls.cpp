/*
 * Connects the run state to the set-up, solver, variation and course routines. CoreCalls forwards
 * ERGOUT and XI_MIMA and gives the plain answers: no model fallback, no liquid split, an empty
 * liquid formation. LibraryCore's koefinp copies the run input into a set-up record, runs the
 * coefficient set-up, copies the results back and builds the run's gas and liquid models. The
 * later calls (berechn, vledat, variation, zFuKsi) take their models from context(). modelFallback
 * and liquidMaySplit read the solved amounts, so they only mean something after koefinp and the
 * solve have run.
 */
#include "eqsolv/main/core_calls.hpp"

#include <eqsolv/core/liquid_split.hpp>
#include <eqsolv/core/runfile.hpp>
#include <eqsolv/core/solver.hpp>
#include <eqsolv/core/vapour_of_record.hpp>
#include <eqsolv/core/vle.hpp>
#include <eqsolv/core/xi_mima.hpp>

#include <common/model_codes.hpp>
#include <common/run_codes.hpp>

#include <algorithm>



namespace vestral::eqsolv {

void CoreCalls::ergout(GLGEWBER_STATE& s) {
    ERGOUT(s.inp.KOMP_ZAHL, s.inp.NRR, s.inp.IVLE, s.inp.I_BER_METH, s.sol.IT_XI, s.sol.XI_START, s.sol.XI,
           s.sol.D2G_DKSI2, s.vle.IRC_ERGOUT);
}

// The reaction count, stoichiometry and start amounts go in; the lowest and highest extents and
// the species that set them are written into s.lim, with the return code in s.lim.IRC_XI_MIMA.
void CoreCalls::xiMima(GLGEWBER_STATE& s) {
    XI_MIMA(s.inp.NRR, s.inp.KOMP_ZAHL, s.inp.RNY, s.inp.RN0, s.lim.XI_LIM_MIN, s.lim.K_LIM_MIN, s.lim.XI_LIM_MAX,
            s.lim.K_LIM_MAX, s.lim.IRC_XI_MIMA);
}

VarContext LibraryCore::context() const {
    VarContext c;
    c.areas = areas_.get();
    // The built models reach the solver only when koefinp bound them at the run's temperature;
    // otherwise consumers see null here and work with the ideal models.
    c.thermoModels = boundModels_ ? models_.get() : nullptr;
    c.models = &idealModels();
    c.pureWork = pureWork_.get();
    return c;
}

void LibraryCore::infile(GLGEWBER_STATE& s, const std::filesystem::path& folder) {
    INFILE(s.inp, s.ww, s.bank, folder);
}

// Returns the set-up's code; callers treat codes at or below zero, and kSetupNoPairFile, as a
// usable set-up.
int LibraryCore::koefinp(GLGEWBER_STATE& s, const std::filesystem::path& folder) {
    RunInput& p = s.inp;
    auto run = std::make_unique<thermo::SetupRun>();
    thermo::SetupRun& r = *run;
    r.IDAT = p.IDAT;
    r.KOMP_ZAHL = p.KOMP_ZAHL;
    r.I_Cp = p.I_Cp;
    r.IPT_LV = p.IPT_LV;
    r.IVLE = p.IVLE;
    r.IGAS = p.IGAS;
    r.Mi_Regel = p.Mi_Regel;
    r.IGL = p.IGL;
    r.I_WW_FILE = p.I_WW_FILE;
    r.G0 = p.G0;
    r.G0_iG = p.G0_iG;
    r.G0_L = p.G0_L;
    r.H0_iG = p.H0_iG;
    r.H0_L = p.H0_L;
    r.CP0_iG = p.CP0_iG;
    r.CP0_L = p.CP0_L;
    r.NRR = p.NRR;
    r.RNY = p.RNY;
    r.T = p.T;
    r.P = p.P;
    r.T_UMG = p.T_UMG;
    r.P_UMG = p.P_UMG;
    r.PO_LV = p.PO_LV;
    r.VO_L = p.VO_L;
    r.IHLV = p.IHLV;
    r.I_REF_ZUST = p.I_REF_ZUST;
    r.I_BER_METH = p.I_BER_METH;
    r.IT_GGW_MAX = s.der.IT_GGW_MAX;
    r.I_KORR = s.pure.I_KORR;
    // The pair data go into the shared areas before the set-up runs, and whatever the set-up
    // changed is copied back into s.ww further down.
    areas_->ww = s.ww;

    thermo::KOEFINP(folder, r, *areas_, *work_);
    // An empty refusal leaves any earlier one, such as one from infile, in place.
    if (!r.REFUSAL.empty()) p.REFUSAL = r.REFUSAL;

    // Results back into the run state.
    p.IPT_LV = r.IPT_LV;
    p.G0 = r.G0;
    p.G0_iG = r.G0_iG;
    p.G0_L = r.G0_L;
    p.H0_iG = r.H0_iG;
    p.H0_L = r.H0_L;
    p.CP0_iG = r.CP0_iG;
    p.CP0_L = r.CP0_L;
    p.PO_LV = r.PO_LV;
    p.VO_L = r.VO_L;
    p.I_REF_ZUST = r.I_REF_ZUST;
    p.I_BER_METH = r.I_BER_METH;
    s.der.I_PHASE_MOD = r.I_PHASE_MOD;
    s.der.SUM_NY = r.SUM_NY;
    s.der.SUM_NY_GES = r.SUM_NY_GES;
    s.der.RNY_W = r.RNY_W;
    PureValues& pv = s.pure;
    pv.G0_RG = r.G0_RG;
    pv.H0_RG = r.H0_RG;
    pv.DVO_L_DT = r.DVO_L_DT;
    pv.PHI0S = r.LN_PH0S;
    pv.DLN_PH0S_DT = r.DLN_PH0S_DT;
    pv.D2LN_PH0S_DT2 = r.D2LN_PH0S_DT2;
    pv.DLN_PH0S_DP = r.DLN_PH0S_DP;
    pv.V0_V = r.V0_V;
    pv.H0_LV = r.H0_LV;
    pv.N_HENRY = r.N_HENRY;
    pv.I_SOLVENT = r.I_SOLVENT;
    pv.I_HENRY = r.I_HENRY;
    pv.I_KORR = r.I_KORR;
    s.bank.text = r.bank;
    s.bank.KOEF = r.koef;
    s.ww = areas_->ww;
    // Negative codes still form the vapour of record; only exactly zero or the missing pair file
    // go on to build models below.
    if (r.IRC_KOEFINP <= 0 || r.IRC_KOEFINP == thermo::kSetupNoPairFile) formVapourOfRecord(s, *areas_);

    // The gas and liquid models of the run; ideal ones when the set-up failed or none is chosen.
    boundModels_ = false;
    if ((r.IRC_KOEFINP == 0 || r.IRC_KOEFINP == thermo::kSetupNoPairFile) && (models::realGas(p.IGAS) || models::nonIdealActivity(p.IGL))) {
        models_ = std::make_unique<ThermoModels>(*areas_, ModelChoice{p.IGAS, p.Mi_Regel, p.IGL});
        // models_ can exist while still unbound when setTemperature fails; modelFallback relies on
        // that to report the failure instead of staying silent.
        boundModels_ = models_->setTemperature(p.KOMP_ZAHL, s.bank.KOEF, p.T) == 0;
    }
    return r.IRC_KOEFINP;
}

void LibraryCore::berechn(GLGEWBER_STATE& s) { solveHeldStep(s, context(), io_); }

ModelFallback CoreCalls::modelFallback(GLGEWBER_STATE&) { return {}; }

ModelFallback LibraryCore::modelFallback(GLGEWBER_STATE& s) {
    // Checks run in a fixed order and the first one that fails is returned: models never bound,
    // models failing at T, a gas species left ideal, then the liquid left ideal.
    if (!models_) return {};
    const RunInput& p = s.inp;
    const int N = std::clamp(p.KOMP_ZAHL, 0, kMaxComp);
    const std::string_view gasName =
        models::realGas(p.IGAS) ? models::entryOf(models::kVapourModels, models::computedVapourCode(p.IGAS))->name : "";
    const std::string_view liquidName =
        models::nonIdealActivity(p.IGL) ? models::entryOf(models::kActivityModels, p.IGL)->name : "";
    const auto gas = [&](int i, std::string_view what) {
        // i of 0 names no species, for faults of the whole gas model.
        const std::string_view name = i > 0 ? std::string_view(s.bank.text.KOMP_NAME_D(i)) : std::string_view();
        return ModelFallback{kGasModelFault, thermo::modelFallbackText(i, name, gasName, what)};
    };
    const auto liquid = [&](std::string_view what) {
        return ModelFallback{kActivityDataFault, thermo::modelFallbackText(0, {}, liquidName, what)};
    };
    // Parameters that could not be formed: the gas model's when it fails alone, else the liquid's.
    const auto noParameters = [&](std::string_view what) {
        // The gas model is set again on its own to see whether it is the one failing. With gas
        // fine and a liquid model chosen, the liquid is blamed; with no liquid model, the gas is
        // always blamed.
        const bool gasFails = !gasName.empty() && models_->setGasTemperature(N, s.bank.KOEF, areas_->ww, p.T) != 0;
        return gasFails || liquidName.empty() ? gas(0, what) : liquid(what);
    };
    if (!boundModels_) return noParameters("gibt keine Parameter, ideal gerechnet");
    if (models_->setTemperature(N, s.bank.KOEF, p.T) != 0)
        return noParameters("gibt keine Parameter bei T, ideal gerechnet");
    // The phases' compositions: the vapour's and the liquid's amounts, or the one mixture phase's
    // (without the pure condensed phases).
    const bool split = p.IVLE == runcodes::phases::kVapourLiquid || p.IVLE == runcodes::phases::kVapourLiquidOneEquation;
    // Mole fractions over the fluid species with a positive amount; species in their own pure
    // phase get 0. For example, amounts 1 and 3 plus a pure-phase 2 give 0.25, 0.75 and 0. If the
    // sum is 0, all fractions stay 0.
    auto fractions = [&](const CompArray& n) {
        CompArray x{};
        double sum = 0.0;
        for (int i = 1; i <= N; ++i)
            if (!runcodes::ownPurePhase(p.I_Cp(i)) && n(i) > 0.0) sum += n(i);
        for (int i = 1; i <= N; ++i)
            if (!runcodes::ownPurePhase(p.I_Cp(i)) && n(i) > 0.0 && sum > 0.0) x(i) = n(i) / sum;
        return x;
    };
    // A liquid-only run skips the gas test, and a vapour-only run skips the liquid test below.
    if (!gasName.empty() && p.IVLE != runcodes::phases::kLiquid) {
        const CompArray y = fractions(split ? s.vle.RN_V : s.sol.RN.evaluated());
        if (const int i = models_->gasLeftIdeal(N, p.T, p.P, y); i > 0)
            return gas(i, "gibt ln phi > 50, kein Realgaswert");
    }
    if (!liquidName.empty() && p.IVLE != runcodes::phases::kVapour &&
        models_->liquidLeftIdeal(N, p.T, fractions(split ? s.vle.RN_L : s.sol.RN.evaluated())))
        return liquid("gibt keine Aktivitätskoeffizienten, ideale Lösung gerechnet");
    return {};
}

bool CoreCalls::liquidMaySplit(GLGEWBER_STATE&) { return false; }

thermo::LiquidFormation CoreCalls::liquidFormation() const { return {}; }

thermo::LiquidFormation LibraryCore::liquidFormation() const { return areas_->liquid; }

bool LibraryCore::liquidMaySplit(GLGEWBER_STATE& s) {
    const RunInput& p = s.inp;
    namespace phases = runcodes::phases;
    // Wilson activity is excluded from the test, as are runs without bound non-ideal models.
    if (!models_ || !boundModels_ || !models::nonIdealActivity(p.IGL) ||
        p.IGL == models::number(models::Activity::Wilson))
        return false;
    // The liquid: the vapour-liquid split's, or the one fluid phase of a liquid run or of a
    // vapour-liquid run that ends all liquid (without the pure condensed phases).
    const int status = s.main.T2_IRCODE;
    // Status 104 makes a vapour-liquid run test its total amounts instead of the liquid phase's.
    const bool split = p.IVLE == phases::kVapourLiquid && status != 104;
    // Only liquid and vapour-liquid runs are tested, and statuses 101 and 103 or any positive
    // status below 100 give false.
    if (!(p.IVLE == phases::kLiquid || p.IVLE == phases::kVapourLiquid) || status == 101 || status == 103 ||
        (status != 0 && status < 100))
        return false;
    const int N = std::clamp(p.KOMP_ZAHL, 0, kMaxComp);
    const CompArray n = split ? s.vle.RN_L : s.sol.RN.evaluated();
    double sum = 0.0;
    for (int i = 1; i <= N; ++i)
        if (!runcodes::ownPurePhase(p.I_Cp(i)) && n(i) > 0.0) sum += n(i);
    // The negated test also returns false on a NaN sum.
    if (!(sum > 0.0)) return false;
    CompArray x{};
    for (int i = 1; i <= N; ++i)
        if (!runcodes::ownPurePhase(p.I_Cp(i)) && n(i) > 0.0) x(i) = n(i) / sum;
    // The test runs with the models set at the run's temperature; if that fails, no split is
    // reported.
    if (models_->setTemperature(N, s.bank.KOEF, p.T) != 0) return false;
    // The vapour beside a split's liquid is one of the trial liquids.
    std::vector<CompArray> others;
    if (split) others.push_back(s.vle.RN_V);
    return eqsolv::liquidFailsTest(*models_, N, p.T, x, others);
}

int LibraryCore::vledat(GLGEWBER_STATE& s) { return VLEDAT(s, context().mixture()); }

// The pure-component flag is handed over through s.var.I_REIN. The routine's next-step flag comes
// back through I_VAR_NEXT, and its code is returned.
int LibraryCore::variation(GLGEWBER_STATE& s, int I_VAR_PURE, int& I_VAR_NEXT) {
    s.var.I_REIN = I_VAR_PURE;
    VARIATION(s, context());
    I_VAR_NEXT = s.var.I_VAR_FLAG;
    return s.var.IRC_VAR;
}

void LibraryCore::zFuKsi(GLGEWBER_STATE& s, int mode, const std::filesystem::path& folder) {
    Z_FU_KSI(s, context(), mode, folder);
}

} // namespace vestral::eqsolv
