#include "eqsolv/main/glgewber.hpp"
#include "eqsolv/main/result_file.hpp"

#include "report_lines.hpp"
#include "run_parts.hpp"
#include "tolerances.hpp"

#include <common/constants.hpp>
#include <common/run_codes.hpp>
#include <common/wide_real.hpp>

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace vestral::eqsolv {

namespace start_end = runcodes::start_end;
namespace phases = runcodes::phases;
namespace reaction_data = runcodes::reaction_data;
namespace held = runcodes::held;

namespace {

using detail::div;

constexpr double kEmpty = 9e-38;
constexpr double kExpLimit = 700.0;
constexpr double kCap = 1e308;

double expCapped(double x) { return std::fabs(x) <= kExpLimit ? std::exp(-x) : kCap; }

} // namespace

std::array<double, 11> protocolValues(int ISO_TPVS, double T0, double T, double W_EL, double dh, double ds,
                                      double dg0) {
    std::array<double, 11> out{};
    if (std::abs(ISO_TPVS) != held::kTp) return out;
    double etaC = T > 0.0 ? 1.0 - T0 / T : 0.0;
    double drg0 = dh - T * ds;
    double w = W_EL * dg0;
    double exqTherm = etaC * dh;
    double exVTherm = exqTherm - dg0;
    double qRev = dh - drg0;
    double exqRev = etaC * qRev;
    double drg0Pct = drg0 - w;
    double exqPct = etaC * (dh - w);
    double exVPct = exqPct + w - dg0;
    auto small = [](double& v, double lim) {
        if (std::fabs(v) < lim) v = 0.0;
    };
    small(etaC, 1e-8);
    for (double* v : {&drg0, &w, &drg0Pct, &qRev, &exqTherm, &exqRev, &exqPct, &exVTherm, &exVPct}) small(*v, 0.001);
    out = {T, etaC, drg0, exqTherm, exVTherm, qRev, exqRev, drg0Pct, exqPct, exqPct + w, exVPct};
    return out;
}

namespace {

// The values of the result file that are formed from the run state, in the order they build on
// each other.
class ResultPreparation : RunParts<RunContext> {
public:
    ResultPreparation(RunContext& ctx, const ClockTime& now, ResultPrep& o)
        : RunParts(ctx), now(now), o(o), K(s.bank.KOEF), N(std::clamp(p.KOMP_ZAHL, 0, kMaxComp)),
          R(std::clamp(p.NRR, 0, kMaxComp)), status(st.T2_IRCODE) {}

    void run() {
        formDateAndTime();
        markAggregateStates();
        formRtAndConcentrations();
        chooseAnalysisStates();
        sumStartAndEndAmounts();
        settleCoefficients();
        sumPhaseAmounts();
        keepEndStateOfUnvariedRun();
        formReactionGibbsAtStandardPressure();
        formCompositions();
        formReactionProducts();
        markCondensedAndFunctionType();
        formStandardReactionValues();
        formExergies();
        sumExergies();
        formStabilityMeasures();
        m.IRC_OUTFILE = 0;
    }

private:
    static constexpr double Rg = kGasConstant;
    static constexpr double T0 = kReferenceTemperature;
    static constexpr double p0 = kStandardPressure;
    const ClockTime& now;
    ResultPrep& o;
    const thermo::KOEF& K;
    const int N;
    const int R;
    const int status;

    void formDateAndTime();
    void markAggregateStates();
    void formRtAndConcentrations();
    void chooseAnalysisStates();
    void sumStartAndEndAmounts();
    void settleCoefficients();
    void sumPhaseAmounts();
    void keepEndStateOfUnvariedRun();
    void formReactionGibbsAtStandardPressure();
    void formCompositions();
    bool heldOffByUsedUpPhase(int j) const;
    bool movesAbsentSpecies(int j) const;
    double reportedReactionGibbs(int j) const;
    void formReactionProducts();
    void markCondensedAndFunctionType();
    void formStandardReactionValues();
    void formExergies();
    void sumExergies();
    void formStabilityMeasures();
};

// The date and time of the run as two-digit fields.
void ResultPreparation::formDateAndTime() {
    o.dateTime = {twoDigits(now.year), twoDigits(now.month), twoDigits(now.day),
                  twoDigits(now.hour), twoDigits(now.minute), twoDigits(now.second)};
}

// Aggregate state of each component by its bank code, and the number of condensed phases.
void ResultPreparation::markAggregateStates() {
    static const char* const labels[] = {"   ", " V ", "(V)", " L ", "(L)", " S ", "(S)"};
    o.N_KOND_PH = 1;
    for (int i = 1; i <= N; ++i) {
        const double code = K(thermo::KOEF::AGGR, i);
        o.AGG_CODE(i) = std::isfinite(code) && std::fabs(code) < 1e6 ? static_cast<int>(code) : 0;
        const int c = o.AGG_CODE(i);
        const auto k = static_cast<std::size_t>(i - 1);
        o.AGG_LABEL[k] = (c >= 1 && c <= 6) ? labels[c] : labels[0];
        std::string mark = "  ";
        if (c == 1 || c == 2) mark = "V ";
        if (c == 3 || c == 4) mark = runcodes::ownPurePhase(p.I_Cp(i)) ? "L0" : "L ";
        if (c == 5 || c == 6) mark = runcodes::ownPurePhase(p.I_Cp(i)) ? "S0" : "S ";
        o.PHASE_MARK[k] = mark;
        if (runcodes::ownPurePhase(p.I_Cp(i))) ++o.N_KOND_PH;
    }
}

// R T, concentrations and the ideal molar volume at the reported states.
void ResultPreparation::formRtAndConcentrations() {
    o.RT_OUT = Rg * p.T;
    o.C_OUT = div(p.P, o.RT_OUT);
    o.V_ID = div(1.0, o.C_OUT);
    o.RT_BEG = Rg * t.T_BEG;
    for (std::size_t k = 0; k < 4; ++k) o.RT_REP[k] = Rg * t.T_REP[k];
    for (std::size_t k = 1; k <= 2; ++k) o.C_REP[k] = div(t.P_REP[k], o.RT_REP[k]);
}

// Begin and end state of the analysis by I_DEF_ANF, and their mean temperature.
void ResultPreparation::chooseAnalysisStates() {
    std::size_t b = 0, e = 3;
    switch (p.I_DEF_ANF) {
    case start_end::kMixtureToMixture: b = 1, e = 2; break;
    case start_end::kPureToMixture: b = 0, e = 2; break;
    case start_end::kMixtureToPure: b = 1, e = 3; break;
    default: break;
    }
    o.T_ANA_B = t.T_REP[b], o.P_ANA_B = t.P_REP[b], o.T_ANA_E = t.T_REP[e], o.P_ANA_E = t.P_REP[e];
    o.T_MEAN = o.T_ANA_B;
    if (std::fabs(o.T_ANA_E - o.T_ANA_B) > kZero && o.T_ANA_B > 0.0 && o.T_ANA_E > 0.0)
        o.T_MEAN = (o.T_ANA_E - o.T_ANA_B) / std::log(o.T_ANA_E / o.T_ANA_B);
}

// Amounts of the start state by phase; the total volumes of a run without bank.
void ResultPreparation::sumStartAndEndAmounts() {
    double sumV = 0, sumL0vol = 0, sumLvol = 0;
    o.N0V_SUM = o.N0L_SUM = 0.0;
    for (int i = 1; i <= N; ++i) {
        o.N0V_SUM += t.RN0_V(i);
        o.N0L_SUM += t.RN0_L(i);
        sumV += v.RN_V(i);
        sumL0vol += t.RN0_L(i) * p.VO_L(i);
        sumLvol += v.RN_L(i) * p.VO_L(i);
    }
    o.V_BEG_TOT = o.V_END_TOT = 0.0;
    if (p.IDAT > reaction_data::kGivenByUser) {
        o.V_BEG_TOT = div(o.N0V_SUM * Rg * t.T_BEG, t.P_BEG) + sumL0vol;
        o.V_END_TOT = div(sumV * o.RT_OUT, p.P) + sumLvol;
    }
}

// Coefficients 1 of the pure condensed components; a coefficient missing for any component sets all to 1.
void ResultPreparation::settleCoefficients() {
    for (int i = 1; i <= N; ++i)
        if (runcodes::ownPurePhase(p.I_Cp(i))) {
            s.pure.PHI0S(i) = 1.0;
            s.pure.DLN_PH0S_DT(i) = s.pure.DLN_PH0S_DP(i) = 0.0;
            r.PHIS_V(i) = 1.0;
            r.DLN_PHS_DT(i) = r.DLN_PHS_DP(i) = 0.0;
            r.GAMMA_L(i) = 1.0;
            r.DLN_F_DT(i) = 0.0;
        }
    bool phiMissing = false, gammaMissing = false;
    for (int i = 1; i <= N; ++i) {
        phiMissing = phiMissing || !(r.PHIS_V(i) >= kZero);
        gammaMissing = gammaMissing || !(r.GAMMA_L(i) >= kZero);
    }
    for (int i = 1; i <= N; ++i) {
        if (phiMissing) r.PHIS_V(i) = 1.0;
        if (gammaMissing) r.GAMMA_L(i) = 1.0;
    }
}

// Amounts of the fluid components in vapour and liquid.
void ResultPreparation::sumPhaseAmounts() {
    o.N_V_SUM = o.N_L_SUM = 0.0;
    for (int i = 1; i <= N; ++i) {
        if (p.IVLE == phases::kVapour || status == 103) v.RN_V(i) = r.RN.evaluated(i);
        if (!runcodes::ownPurePhase(p.I_Cp(i))) o.N_V_SUM += v.RN_V(i);
    }
    for (int i = 1; i <= N; ++i) {
        if (p.IVLE == phases::kLiquid || status == 104) v.RN_L(i) = r.RN.evaluated(i);
        if (!runcodes::ownPurePhase(p.I_Cp(i))) o.N_L_SUM += v.RN_L(i);
    }
}

// Relative pressure; a run at given T and p keeps its end-state values here.
void ResultPreparation::keepEndStateOfUnvariedRun() {
    o.P_REL = p.P / p0;
    if (std::abs(p.ISO_TPVS) == held::kTp) {
        for (int j = 1; j <= R; ++j) m.DRG0_CALC(j) = s.pass.DRG0(j);
        for (int i = 1; i <= N; ++i) m.V0_END(i) = p.IVLE == phases::kLiquid ? p.VO_L(i) : s.pure.V0_V(i);
        m.LN_PH0S_END = s.pure.PHI0S;
        m.DLN_PH0S_DT_END = s.pure.DLN_PH0S_DT;
        m.DLN_PH0S_DP_END = s.pure.DLN_PH0S_DP;
    }
}

// Reaction Gibbs energies at the standard pressure.
void ResultPreparation::formReactionGibbsAtStandardPressure() {
    const double lnPrel = o.P_REL > 0.0 ? std::log(o.P_REL) : 0.0;
    for (int j = 1; j <= R; ++j) {
        double g = m.DRG0_CALC(j);
        for (int i = 1; i <= N; ++i) {
            const double nu = p.RNY(i, j);
            const double vol = div(nu * m.V0_END(i) * (p.P - p0), o.RT_OUT);
            if (p.IVLE == phases::kVapour || p.IVLE == phases::kVapourLiquid)
                g -= !runcodes::ownPurePhase(p.I_Cp(i)) ? nu * lnPrel : vol;
            else if (p.IVLE == phases::kLiquid)
                g -= vol;
        }
        o.DRG0_P0(j) = g;
    }
}

// Mole fractions, fugacity and activity coefficients, fugacities and activities. A phase's
// amount of a trace that the solution carries in its logarithm is a share of its stand-in: its
// mole fraction is that share of the amount itself.
void ResultPreparation::formCompositions() {
    double na = 0.0, nb = 0.0;
    for (int i = 1; i <= N; ++i) {
        if (runcodes::ownPurePhase(p.I_Cp(i))) continue;
        na += p.IVLE == phases::kLiquid ? v.RN_L(i) : v.RN_V(i);
        if (p.IVLE == phases::kVapourLiquid) nb += v.RN_L(i);
    }
    auto fraction = [&](int i, double phaseAmount, double total) {
        return detail::shareOfAmount(r.RN, i, div(phaseAmount, total));
    };
    for (int i = 1; i <= N; ++i) {
        o.Y_MOL(i) = 0.0, o.X_MOL(i) = 0.0, o.PHI_MOL(i) = 1.0, o.FUG_V(i) = 0.0, o.AKT_L(i) = 1.0;
        if (runcodes::ownPurePhase(p.I_Cp(i))) continue;
        if (p.IVLE == phases::kVapour || p.IVLE == phases::kVapourLiquid) {
            o.Y_MOL(i) = fraction(i, v.RN_V(i), na);
            o.PHI_MOL(i) = r.PHIS_V(i);
            o.FUG_V(i) = o.Y_MOL(i) * WideReal(o.PHI_MOL(i)) * WideReal(p.P);
        } else if (p.IVLE == phases::kLiquid) {
            o.Y_MOL(i) = fraction(i, v.RN_L(i), na);
            o.PHI_MOL(i) = r.GAMMA_L(i);
            o.AKT_L(i) = o.Y_MOL(i) * WideReal(o.PHI_MOL(i));
        }
        if (p.IVLE == phases::kVapourLiquid) {
            o.X_MOL(i) = fraction(i, v.RN_L(i), nb);
            o.AKT_L(i) = o.X_MOL(i) * WideReal(r.GAMMA_L(i));
        }
    }
}

// A reaction of a run that ended with a used-up phase that forms or uses a pure condensed phase
// at the floor of the amounts, or changes the amount of a fluid phase used up whole (named by
// one of its species): its mass-action product is no equilibrium constant.
bool ResultPreparation::heldOffByUsedUpPhase(int j) const {
    if (status != kNoteUsedUpPhase) return false;
    if (const int k = r.USED_UP_COMP; k > 0 && !runcodes::ownPurePhase(p.I_Cp(k))) {
        double fluidChange = 0.0;
        for (int i = 1; i <= N; ++i)
            if (!runcodes::ownPurePhase(p.I_Cp(i))) fluidChange += p.RNY(i, j);
        if (fluidChange != 0.0) return true;
    }
    for (int i = 1; i <= N; ++i)
        if (runcodes::ownPurePhase(p.I_Cp(i)) && p.RNY(i, j) != 0.0 && r.RN.evaluated(i) <= kFloor) return true;
    return false;
}

// A reaction that moves a species the start leaves at 0 and no reaction forms (written 0): it
// cannot run, so its mass-action product is no equilibrium constant.
bool ResultPreparation::movesAbsentSpecies(int j) const {
    for (int i = 1; i <= N; ++i)
        if (p.RNY(i, j) != 0.0 && r.RN.amount(i) == WideReal(0.0)) return true;
    return false;
}

// Standard Gibbs energy over R T of reaction j at the reported state of a run without solution:
// as read where the temperature stays (T and p held) or the reaction data are not the bank's, at
// the temperature the variation of a held pair ended at otherwise.
double ResultPreparation::reportedReactionGibbs(int j) const {
    if (std::abs(p.ISO_TPVS) == held::kTp || p.IDAT != reaction_data::kFromBank) return s.der.DRG0_INP(j);
    return standardReactionGibbs(p, j);
}

// Products of the mole fractions, coefficients and pressures per reaction, and the liquid K. A
// trace species with a large stoichiometric number can put a product beyond the range of a double,
// and so can a mole fraction beyond it.
void ResultPreparation::formReactionProducts() {
    auto factor = [](PowerProduct& product, const WideReal& base, double nu) {
        if (base.isDouble())
            product.multiply(base.significand(), nu);
        else
            product.multiplyLog10(base.log10Magnitude(), nu);
    };
    for (int j = 1; j <= R; ++j) {
        PowerProduct px, pph, pp, pxl, pf;
        for (int i = 1; i <= N; ++i) {
            if (runcodes::ownPurePhase(p.I_Cp(i))) continue;
            const double nu = p.RNY(i, j);
            const WideReal& y = o.Y_MOL(i);
            factor(px, y, nu);
            if (y.isDouble()) {
                pp.multiply(o.P_REL * y.significand(), nu);
            } else {
                pp.multiply(o.P_REL, nu);
                pp.multiplyLog10(y.log10Magnitude(), nu);
            }
            pph.multiply(o.PHI_MOL(i), nu);
            factor(pxl, o.X_MOL(i), nu);
            pf.multiply(r.GAMMA_L(i), nu);
        }
        o.PROD_X(j) = px.value(), o.PROD_PH(j) = pph.value(), o.PROD_P(j) = pp.value();
        o.PROD_XL(j) = pxl.value(), o.PROD_F(j) = pf.value();
        o.PROD_XPH(j) = o.PROD_X(j) * o.PROD_PH(j);
        o.PROD_PS(j) = o.PROD_P(j) * o.PROD_PH(j);
        // Extents given, or a reaction held off its equilibrium by a used-up pure phase or an
        // absent species: only the equilibrium constants from the standard reaction Gibbs
        // energies in use.
        if (m.F_XI_GIVEN == 1 || heldOffByUsedUpPhase(j) || movesAbsentSpecies(j)) {
            o.PROD_X(j) = o.PROD_PH(j) = o.PROD_P(j) = o.PROD_PS(j) = o.PROD_XL(j) = o.PROD_F(j) = 0.0;
            o.PROD_XPH(j) = expCapped(s.pass.DRG0(j));
            if (p.IVLE == phases::kVapour || p.IVLE == phases::kVapourLiquid) o.PROD_PS(j) = expCapped(o.DRG0_P0(j));
        }
        // No solution: the constant of the reported state alone.
        if (status == 101 || (status >= 1 && status <= 98)) {
            o.PROD_X(j) = o.PROD_PH(j) = o.PROD_P(j) = o.PROD_PS(j) = o.PROD_XL(j) = o.PROD_F(j) = 0.0;
            o.PROD_XPH(j) = expCapped(reportedReactionGibbs(j));
        }
        // Equilibrium constant of the liquid (vapour-liquid runs).
        o.K_A_L(j) = 0.0;
        if (p.IVLE == phases::kVapourLiquid) {
            double g = 0.0;
            for (int i = 1; i <= N; ++i) g += p.RNY(i, j) * p.G0_L(i);
            o.K_A_L(j) = expCapped(g);
        }
    }
}

// Whether a pure condensed phase is present, and the type of the standard functions.
void ResultPreparation::markCondensedAndFunctionType() {
    o.F_KOND = 0;
    for (int i = 1; i <= N; ++i)
        if (runcodes::ownPurePhase(p.I_Cp(i))) o.F_KOND = 1;
    o.FCT_TYPE = p.I_REF_ZUST == 1 ? " c" : " f";
}

// Standard reaction enthalpy, Gibbs energy and entropy from the formation data, and the temperatures derived from them.
void ResultPreparation::formStandardReactionValues() {
    for (int j = 1; j <= R; ++j) {
        double h = 0, g = 0, sr = 0;
        for (int i = 1; i <= N; ++i) {
            const double nu = p.RNY(i, j);
            const bool cond = runcodes::ownPurePhase(p.I_Cp(i));
            h += nu * K(cond ? thermo::KOEF::HF_COND : thermo::KOEF::HF_IG, i);
            g += nu * K(cond ? thermo::KOEF::GF_COND : thermo::KOEF::GF_IG, i);
            sr += nu * K(cond ? thermo::KOEF::S_COND : thermo::KOEF::S_IG, i);
        }
        o.DRH_ST(j) = h, o.DRG_ST(j) = g, o.DRS_ST(j) = sr;
    }
    o.DH0_ST = o.DRH_ST(1), o.DG0_ST = o.DRG_ST(1), o.DS0_ST = o.DRS_ST(1);
    o.EX_NORM = o.T_STAR = o.T_F_STAR = o.T_DH_EX = 0.0;
    if (R == 1) {
        if (std::fabs(o.DH0_ST) > kZero) o.EX_NORM = o.DG0_ST / o.DH0_ST;
        if (std::fabs(o.DS0_ST) > kZero) {
            o.T_STAR = o.DH0_ST / o.DS0_ST;
            o.T_F_STAR = o.DH0_ST / o.DS0_ST - s.main.W_EL * o.DG0_ST / o.DS0_ST;
            o.T_DH_EX = (T0 * o.DS0_ST + o.DH0_ST) / o.DS0_ST;
        }
    }
}

// Standard exergies of the chosen table and the reaction exergies of each component.
void ResultPreparation::formExergies() {
    int gasSlot = 0;
    switch (p.I_VAR_EX) {
    case 1: o.EXTAB_NAME = "DIEDERICHSEN", gasSlot = thermo::KOEF::EXERGY; break;
    case 2: o.EXTAB_NAME = "SZARGUT II", gasSlot = thermo::KOEF::EXERGY + 2; break;
    case 3: o.EXTAB_NAME = "MOEBUS", gasSlot = thermo::KOEF::EXERGY + 4; break;
    default: o.EXTAB_NAME.clear(); break;
    }
    o.EXTAB_NAME.resize(18, ' ');
    bool anyEmpty = false;
    for (int i = 1; i <= N; ++i) {
        o.EX_G(i) = gasSlot ? K(gasSlot, i) : 0.0;
        o.EX_K(i) = gasSlot ? K(gasSlot + 1, i) : 0.0;
        const std::string& lab = o.AGG_LABEL[static_cast<std::size_t>(i - 1)];
        const bool condensed = p.IVLE >= phases::kVapour && p.IVLE <= phases::kVapourLiquid &&
                               (runcodes::ownPurePhase(p.I_Cp(i)) || lab == " L " || lab == " S ");
        o.EX_TAB(i) = condensed ? o.EX_K(i) : o.EX_G(i);
        anyEmpty = anyEmpty || std::fabs(o.EX_TAB(i)) < kEmpty;
        // Ideal-gas entropy and the exergy of reaction (the Gibbs energy of formation).
        o.S0_IG(i) = div(p.H0_iG(i) - p.G0_iG(i), p.T);
        if (p.IVLE != phases::kVapourLiquidOneEquation)
            o.EX_RE(i) = condensed ? K(thermo::KOEF::GF_COND, i) : K(thermo::KOEF::GF_IG, i);
    }
    if (anyEmpty)
        for (int i = 1; i <= N; ++i) o.EX_TAB(i) = 0.0;
}

// Exergy sums of the start and end amounts and per reaction.
void ResultPreparation::sumExergies() {
    o.EXRE_BEG = o.EXRE_END = o.EXTAB_SUM = o.EXTAB_BEG = o.EXTAB_END = 0.0;
    for (int i = 1; i <= N; ++i) {
        o.EXRE_BEG += p.RN0(i) * o.EX_RE(i);
        o.EXRE_END += r.RN.evaluated(i) * o.EX_RE(i);
        o.EXTAB_SUM += o.EX_TAB(i);
        o.EXTAB_BEG += p.RN0(i) * o.EX_TAB(i);
        o.EXTAB_END += r.RN.evaluated(i) * o.EX_TAB(i);
    }
    o.I_NO_EXTAB = o.EXTAB_SUM < kZero ? 1 : 0;
    o.DREX_XI_SUM = 0.0;
    for (int j = 1; j <= R; ++j) {
        double g = 0.0;
        for (int i = 1; i <= N; ++i) g += p.RNY(i, j) * o.EX_RE(i);
        o.DREX_XI(j) = r.XI_FROM_RN0(j).toDouble() * g;
        o.DREX_XI_SUM += o.DREX_XI(j);
    }
}

// Blank formulas, norm of the reaction Gibbs energies and the sign of the stability test, on the
// diagonal of the basis the determinant was taken in.
void ResultPreparation::formStabilityMeasures() {
    for (auto& f : s.bank.text.FORMEL) f = std::string(16, ' ');
    double sq = 0.0;
    for (int j = 1; j <= R; ++j) sq += r.DRG(j) * r.DRG(j);
    o.DRG_NORM = std::sqrt(sq);
    o.STAB_SIGN = '+';
    for (int j = 1; j <= R; ++j) {
        const double d = r.TRACE_DIAG ? (*r.TRACE_DIAG)(j) : r.D2G_DKSI2(j, j);
        if (d < kZero) o.STAB_SIGN = std::fabs(d) < kZero ? 'o' : '-';
    }
}

} // namespace

void prepareResults(RunContext& ctx, const ClockTime& now, ResultPrep& o) { ResultPreparation(ctx, now, o).run(); }

} // namespace vestral::eqsolv
