#include "eqsolv/main/zustand.hpp"

#include "report_lines.hpp"
#include "run_parts.hpp"
#include "tolerances.hpp"

#include <eqsolv/core/solver.hpp>

#include <common/constants.hpp>
#include <common/model_codes.hpp>
#include <common/run_codes.hpp>

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace vestral::eqsolv::detail {

namespace phases = runcodes::phases;
namespace reaction_data = runcodes::reaction_data;
namespace held = runcodes::held;

namespace {

constexpr double kRg = kGasConstant;

std::string padded(std::string text, std::size_t w) {
    text.resize(std::max(text.size(), w), ' ');
    return text;
}

// A bank number in its I4 field and the three blanks behind it: a number too wide for the field
// takes blanks (at least one stays), so the name keeps its column.
std::string bankNumber(long long nr) {
    const std::string field = textI(nr, 4, true);
    return padded(field, std::max<std::size_t>(7, field.size() + 1));
}

// A stored datum, or 0 for the empty-coefficient sentinel.
double datum(double v) { return v > 9e-38 && v < 1.1e-37 ? 0.0 : v; }

// ln of a coefficient that is 1 where it does not apply or was not computed.
double lnCoefficient(double v) { return v > 0.0 ? std::log(v) : 0.0; }

struct Body : RunParts<RunContext>, BlockFields {
    Body(RunContext& x, const ResultPrep& pr, Completed& cc, Records& o)
        : RunParts(x), BlockFields{o}, ctx(x), prep(pr), c(cc) {}

    RunContext& ctx;
    const ResultPrep& prep;
    Completed& c;

    int N = std::clamp(p.KOMP_ZAHL, 0, kMaxComp);
    int NR = std::clamp(p.NRR, 0, kMaxComp);
    int pair = std::abs(p.ISO_TPVS);
    bool flag = prep.F_KOND == 1;
    double RT1 = prep.RT_REP[0], RT2 = prep.RT_REP[1], RT3 = prep.RT_REP[2], RT4 = prep.RT_REP[3];
    // Molar volume and pressure-corrected Gibbs value per component, formed with the standard
    // reaction functions and listed with the pure-substance values.
    CompArray vm, g0p;

    std::string MK(int i) const { return mark5(p.I_Cp(i)); }
    std::string MK2(int i) const { return mark2(p.I_Cp(i)); }
    std::string reac(int j) const { return "del(R" + I(j, 2) + ")"; }
    bool pureCondensed(int i) const { return runcodes::ownPurePhase(p.I_Cp(i)); }

    void reactionQuantities();
    void equilibriumCheck();
    void componentStandardFunctions();
    void pureStateTable();
    void reactionStandardFunctions();
    void pureSubstanceValues();
    void furtherInformation();
    void calculationDetails();
    void startValues();
    void modelParameters();
};

void Body::reactionQuantities() {
    static const char* const heads[3][2] = {
        {"Molare Reaktionsgroessen nach der Reaktion (V)", "Molare Reaktionsgroessen nach der Reaktion (V + oS,oL)"},
        {"Molare Reaktionsgroessen nach der Reaktion (L)", "Molare Reaktionsgroessen nach der Reaktion (L + oS,oL)"},
        {"Molare Reaktionsgroessen nach der Reaktion (V im VLE)",
         "Molare Reaktionsgroessen nach der Reaktion (V im VLE + oS,oL)"}};
    if (p.IVLE >= phases::kVapour && p.IVLE <= phases::kVapourLiquid) {
        out.add(".");
        out.add(heads[p.IVLE - 1][flag ? 1 : 0]);
    }
    if (p.IVLE == phases::kVapourLiquid) {
        out.add("===> Achtung:");
        out.add("     Vergleichsgroessen koennen durch Ungenauigkeiten bei ");
        out.add("     extremen Stoffmengenanteilen verfaelscht sein!!!");
    }
    static const char* const names[6] = {"g(T,p)", "a(T,V)", "h(S,p)", "u(S,V)", "s(H,p)", "s(U,V)"};
    if (pair >= 1 && pair <= 6) {
        for (int j = 1; j <= NR; ++j) {
            const double dim = pair <= 4 ? r.DRG_TP(j) : -r.DRG_TP(j);
            const double val = pair <= 4 ? RT3 * r.DRG_TP(j) : kRg * dim;
            out.add(reac(j) + names[pair - 1] + " = " + E(val) + "  [Gleichgew.: -> 0]");
            out.add(std::string(16, ' ') + "(" + E(dim) + ") (dim.-los)");
        }
    }
    if (pair != held::kTp) return;
    if (p.IDAT == reaction_data::kFromBank) {
        for (int j = 1; j <= NR; ++j) out.add(reac(j) + "h      = " + E(RT3 * r.DRH(j)));
        for (int j = 1; j <= NR; ++j) out.add(reac(j) + "s      = " + E(kRg * (r.DRH(j) - r.DRG_TP(j))));
    }
    for (int j = 1; j <= NR; ++j) out.add(reac(j) + "v      = " + E(r.DRV(j)));
}

void Body::equilibriumCheck() {
    out.add(".");
    out.add("Kontrolle der Gleichgewichtsbedingungen");
    out.add("x_V(i) * p * eps(i)      = x_L(i) * p_LV(oi) * f_L(i)    (RAOULT)");
    if (pure.N_HENRY == 1) out.add("x_V(i) * p * eps(inf)(i) = x_L(i) * k_H(i) * f(inf)_L(i)  (HENRY)");
    out.add(std::string(17, ' ') + "V" + std::string(15, ' ') + "L");
    for (int i = 1; i <= N; ++i) {
        if (runcodes::ownPurePhase(p.I_Cp(i))) continue;
        if (pure.I_HENRY(i) != 0 && pure.I_HENRY(i) != 1) continue;
        const std::string law = pure.I_HENRY(i) == 0 ? "RAOULT" : "HENRY";
        // each side at its field's bound where it lies beyond the field, as a trace's can
        const WideReal left = prep.Y_MOL(i) * WideReal(t.P_REP[2] * r.EPS(i));
        const WideReal right = prep.X_MOL(i) * WideReal(p.PO_LV(i) * r.GAMMA_L(i));
        const std::string label = law + "(" + I(i, 2) + ")";
        const std::string line = "(" + I(i, 2) + ")" + std::string(7, ' ') + out.diagnostic(left, false, label) + " = " +
                                 out.diagnostic(right, false, label);
        out.add(line + (pure.I_HENRY(i) == 0 ? "  (RAOULT)" : "   (HENRY)"));
    }
}

void Body::componentStandardFunctions() {
    out.add(kDotLine);
    out.add(kRuleLine);
    out.add("Verwendete thermodyn. Standardfunktionen der Komponenten");
    if (pure.I_KORR == 1) out.add("(nach Warnung/Hinweis vervollst\xE4ndigt oder korrigiert!!!)");
    if (p.I_REF_ZUST == 1) out.add("[Bildungsgr\xF6\xDF" "en]");
    if (p.I_REF_ZUST == 2) out.add("[konventionelle Gr\xF6\xDF" "en]");
    out.add("(Cp:   1, 2 -> iG;   3 -> S;   4 -> L)");
    out.add(std::string(21, ' ') + "[Zusatzphase(n)]");
    std::string cp;
    switch (p.I_ULICH) {
    case 1: cp = padded("I. ULICHsche N\xE4herung", 38); break;
    case 2: cp = padded("II. ULICHsche N\xE4herung", 38); break;
    case 3: cp = padded("III. ULICHsche N\xE4herung", 38); break;
    case 4: cp = "del(R)Cp = const, T(cp)/K = " + F(p.T_CP, 7, 2); break;
    case 5: cp = "del(R)Cp = Fu (T), = const bei T > Tup (au\xDF" "er sinh-Gl)"; break;
    default: cp = padded("del(R)Cp = Fu (T)", 38); break;
    }
    out.add("Cp-Var.: " + cp);
    out.add("Komp.       H             G             S       Cp");
    const thermo::KOEF& K = s.bank.KOEF;
    for (int i = 1; i <= N; ++i) {
        const bool cond = runcodes::ownPurePhase(p.I_Cp(i));
        const double H = datum(K(cond ? thermo::KOEF::HF_COND : thermo::KOEF::HF_IG, i));
        const double G = datum(K(cond ? thermo::KOEF::GF_COND : thermo::KOEF::GF_IG, i));
        const double S = datum(K(cond ? thermo::KOEF::S_COND : thermo::KOEF::S_IG, i));
        const std::string cas = A(s.bank.text.CAS_NR(i), 12);
        std::string remark(8, ' ');
        if (cas == "7732-18-5   " && p.I_Cp(i) == runcodes::heat_capacity::kPureSolid) remark = "(Eis!)  ";
        if (cas == "71-43-2     " && p.I_Cp(i) == runcodes::heat_capacity::kPureSolid) remark = "(Solid!)";
        out.add(I(i, 4) + "  " + E(H) + " " + E(G) + " " + E(S) + I(p.I_Cp(i), 3) + "  " + remark);
    }
    out.add(kDotLine);
}

void Body::pureStateTable() {
    const bool one = std::fabs(prep.T_ANA_E - prep.T_ANA_B) < kZero && std::fabs(prep.P_ANA_E - prep.P_ANA_B) < kZero;
    PureStates z;
    ZUSTAND(N, s.bank.KOEF, kReferenceTemperature, kStandardPressure, prep.T_ANA_B, prep.T_ANA_E, prep.P_ANA_B,
            prep.P_ANA_E, z);
    out.add(kRuleLine);
    out.add("===>  Zustandsverhalten der Reinstoffe  <===");
    out.add(kDotLine);
    if (one) {
        out.add("Komp.   T0, p0      T, p                    T(D)(ND)/K");
        out.add("-----   ------   ----------                 ----------");
    } else {
        out.add("Komp.   T0, p0   T, p (Anf)   T, p (End)    T(D)(ND)/K");
        out.add("-----   ------   ----------   ----------    ----------");
    }
    for (int i = 1; i <= N; ++i) {
        const auto k = static_cast<std::size_t>(i - 1);
        std::string row = I(i, 4) + std::string(5, ' ') + A(z.std0[k], 4) + std::string(6, ' ') + A(z.beg[k], 4) +
                          std::string(9, ' ') + A(z.end[k], 4);
        const double TD = s.bank.KOEF(kDecompositionSlot, i);
        if (TD > kZero) row += std::string(8, ' ') + F(TD, 9, 3);
        out.add(row);
        const std::string pv = std::string(5, ' ') + "p(" + I(i, 2) + ")/kPa: ";
        if (!one && (z.pvBeg(i) > kZero || z.pvEnd(i) > kZero)) out.add(pv + E(z.pvBeg(i)) + " " + E(z.pvEnd(i)));
        if (one && z.pvBeg(i) > kZero) out.add(pv + E(z.pvBeg(i)));
    }
    out.add(kDotLine);
    out.add("Erl\xE4uterung: S         Feststoff");
    out.add("             S(u)      Feststoff [unsicher]");
    out.add("             S(p)      Feststoff [p < p(TP)]");
    out.add("             L         Fluessigkeit");
    out.add("             L(u)      Fluessigkeit [unsicher]");
    out.add("             V         Gas");
    out.add("             U         Ueberkritisches Gas");
    out.add("             F         Ueberkritisches Fluid");
    out.add("             X         nicht zuzuordnen");
    out.add(std::string(13, ' ') + "p(i)" + std::string(6, ' ') + "\"Partial\"druck [= p(LV)oi]");
    out.add("             T(D)(ND)  Zersetzungstemperatur");
    out.add(kRuleLine);
    out.add(".");
}

void Body::reactionStandardFunctions() {
    const bool gas = p.IVLE == phases::kVapour || p.IVLE == phases::kVapourLiquid;
    if (gas) out.add("  Idgas (ig) Grundreaktionsfunktionen (Reinst.)");
    if (p.IVLE == phases::kLiquid) out.add("  Liquid-(L)-Grundreaktionsfunktionen (Reinst.)");
    if (gas || p.IVLE == phases::kLiquid) out.add("  (einschl. reine Zusatzphasen!; isotherm-isobar)");
    const double RT = kRg * p.T;
    for (int j = 1; j <= NR; ++j) {
        double g = p.IDAT > reaction_data::kFromBank ? s.pass.DRG0(j) : 0.0, h = 0.0, vol = 0.0;
        for (int i = 1; i <= N; ++i) {
            const double nu = p.RNY(i, j);
            if (gas) {
                vm(i) = pureCondensed(i) ? pure.V0_V(i) : div(RT, p.P);
                g0p(i) = !runcodes::ownPurePhase(p.I_Cp(i)) ? p.G0_iG(i) - (p.P > 0.0 ? std::log(p.P / kStandardPressure) : 0.0)
                                       : p.G0_iG(i) - div((p.P - kStandardPressure) * pure.V0_V(i), RT);
            }
            g += nu * (gas ? p.G0_iG(i) : (p.IVLE == phases::kLiquid ? p.G0_L(i) : 0.0));
            h += nu * (gas ? p.H0_iG(i) : (p.IVLE == phases::kLiquid ? p.H0_L(i) : 0.0));
            vol += nu * (gas ? vm(i) : (p.IVLE == phases::kLiquid ? p.VO_L(i) : 0.0));
        }
        g *= RT;
        h *= RT;
        double sr = div(h - g, p.T), a = g - vol * p.P, u = h - vol * p.P;
        if (p.IDAT > reaction_data::kFromBank) {
            g = RT * s.pass.DRG0(j);
            h = sr = a = u = 0.0;
        }
        const double ex = (p.T - p.T_UMG) * sr + g;
        const double eq = (1.0 - div(p.T_UMG, p.T)) * h;

        out.add(kDotLine);
        if (NR > 1) out.add("Reaktion " + I(j, 2));
        out.add(reac(j) + "g(0,ig)(st) = " + E(prep.DRG_ST(j)) + "  [= " + reac(j) + "ex(0,ig)(st)]");
        out.add(reac(j) + "h(0,ig)(st) = " + E(prep.DRH_ST(j)));
        out.add(reac(j) + "s(0,ig)(st) = " + E(prep.DRS_ST(j)));
        if (p.I_REF_ZUST == 1) out.add("(-->  aus ig Bildungsfunktionen)");
        if (p.I_REF_ZUST == 2) out.add("(-->  aus ig konventionellen Funktionen)");
        out.add(reac(j) + "[g0*Xi](U)  = " + E(prep.DREX_XI(j)) + "   (<--- realer St.-Zust.)");
        out.add(kDotLine);
        out.add("[zur Kontrolle: T/K = " + E(p.T) + "  p/kPa = " + E(p.P) + "]");
        if (p.IDAT < reaction_data::kNoBank) out.add(reac(j) + "g(0) = " + E(RT3 * prep.DRG0_P0(j)) + "  [bei p(0)]");
        out.add(reac(j) + "g(0) = " + E(RT3 * m.DRG0_CALC(j)));
        if (pair == held::kTp && p.IDAT == reaction_data::kFromBank) {
            out.add(reac(j) + "ex(0)= " + E(ex));
            out.add(reac(j) + "eq(0)= " + E(eq) + "  [von q(irrR)]");
            out.add(reac(j) + "h(0) = " + E(h));
            out.add(reac(j) + "s(0) = " + E(sr));
            out.add(reac(j) + "v(0) = " + E(vol));
            out.add(reac(j) + "a(0) = " + E(a));
            out.add(reac(j) + "u(0) = " + E(u));
        }
    }
    out.add(kRuleLine);
}

void Body::pureSubstanceValues() {
    const bool gas = p.IVLE == phases::kVapour || p.IVLE == phases::kVapourLiquid;
    const bool liquid = p.IVLE == phases::kLiquid || p.IVLE == phases::kVapourLiquid;
    const bool noData = p.IDAT > reaction_data::kFromBank;
    const double RT = kRg * p.T;
    auto comp = [this](const std::string& head, int i, const std::string& tail) { return head + I(i, 2) + tail; };
    // The standard values as listed: those of the run, none where the run has no bank data.
    CompArray cp0, g0, g0L, h0, h0L;
    if (!noData) {
        cp0 = p.CP0_iG, g0 = p.G0_iG, g0L = p.G0_L, h0 = p.H0_iG, h0L = p.H0_L;
    }
    out.add(".");
    out.add("--->  korrespondierende Reinstoffwerte");
    out.add(std::string(31, ' ') + "(T * S)   [p(0)]");
    for (int i = 1; i <= N; ++i) {
        out.add(comp("Cp0_ig(", i, ")   = ") + E(kRg * cp0(i)) + MK(i));
    }
    if (liquid) out.add("Keine Berechnung CP0_L(i) aus CP0_iG(i)");
    for (int i = 1; i <= N; ++i) {
        if (noData) g0p(i) = 0.0;
        out.add(comp("G0_ig(", i, ")    = ") + E(RT * g0(i)) + MK(i) + "  [" + E(RT * g0p(i)) + "]");
    }
    for (int i = 1; i <= N; ++i) {
        if (liquid) out.add(comp("G0_L(", i, ")     = ") + E(RT * g0L(i)) + MK(i));
    }
    for (int i = 1; i <= N; ++i) {
        out.add(comp("H0_ig(", i, ")    = ") + E(RT * h0(i)) + MK(i));
    }
    for (int i = 1; i <= N; ++i) {
        if (liquid) out.add(comp("H0_L(", i, ")     = ") + E(RT * h0L(i)) + MK(i));
    }
    CompArray s0, s0L;
    for (int i = 1; i <= N; ++i) {
        s0(i) = kRg * (h0(i) - g0(i));
        out.add(comp("S0_ig(", i, ")    = ") + E(s0(i)) + " (" + E(p.T * s0(i)) + ")" + MK(i));
    }
    if (liquid)
        for (int i = 1; i <= N; ++i) {
            s0L(i) = kRg * (h0L(i) - g0L(i));
            out.add(comp("S0_L(", i, ")     = ") + E(s0L(i)) + " (" + E(p.T * s0L(i)) + ")" + MK(i));
        }
    out.add(std::string(31, ' ') + "Ex0_iG(phys)");
    auto exergy = [&](const std::string& label, double H, double S, int i) {
        double phys = RT * H - p.T_UMG * S - prep.EX_RE(i);
        double total = phys + prep.EX_TAB(i);
        if (noData) phys = total = 0.0;
        out.add(label + E(total) + " (" + E(phys) + ")" + MK(i));
    };
    if (gas)
        for (int i = 1; i <= N; ++i) exergy(comp("Ex0_iG(", i, ")   = "), h0(i), s0(i), i);
    if (liquid)
        for (int i = 1; i <= N; ++i) exergy(comp("Ex0_L(", i, ")    = "), h0L(i), s0L(i), i);
    out.add(kDotLine);
    for (int i = 1; i <= N; ++i) {
        if (gas) out.add(comp("V0_ig(", i, ")    = ") + E(vm(i)) + MK(i));
        if (p.IVLE == phases::kLiquid) out.add(comp("V0_L(", i, ")     = ") + E(p.VO_L(i)) + MK(i));
    }
    const double P = noData ? 0.0 : p.P;
    for (int i = 1; i <= N; ++i) {
        if (gas) out.add(comp("A0_ig(", i, ")    = ") + E(RT * g0(i) - P * vm(i)) + MK(i));
        if (p.IVLE == phases::kLiquid)
            out.add(comp("A0_L(", i, ")     = ") + E(RT * g0L(i) - P * p.VO_L(i)) + MK(i));
    }
    for (int i = 1; i <= N; ++i) {
        if (gas) out.add(comp("U0_ig(", i, ")    = ") + E(RT * h0(i) - P * vm(i)) + MK(i));
        if (p.IVLE == phases::kLiquid)
            out.add(comp("U0_L(", i, ")     = ") + E(RT * h0L(i) - P * p.VO_L(i)) + MK(i));
    }
}

void Body::furtherInformation() {
    out.add(std::string(44, '*'));
    for (int k = 0; k < 3; ++k) out.add(kDotLine);
    out.add("---> Weitere Zusatzinformationen");
    out.add(std::string(5, ' ') + std::string(27, '*'));
    out.add(kDotLine);
    // the limit of the method that finished the run: Newton's after a gradient run it ended
    const int method = r.NEWTON_FINISH ? 1 : std::abs(p.I_BER_METH);
    const int limit = method == 1 ? kNewtonLimit : (method == 2 ? kNaphtaliLimit : 0);
    out.add("It nr (equilib.)  = " + I(r.IT_GGW, 4) + "  (max it nr = " + I(limit, 4) + ")");
    if (r.NEWTON_FINISH) out.add("Gradientenverfahren ohne Konvergenz, Lauf mit dem Newton-Verfahren beendet");
    if (pair > 1) out.add("It nr (T/p-Var.)  = " + I(s.var.IT_VAR, 4) + "  (max it nr = " + I(s.var.IT_VAR_MAX, 4) + ")");
    if (pair == held::kSv || pair == held::kUv) {
        out.add(kDotLine);
        out.add("T factor (NLGS)   = " + E(s.var.T_FACTOR));
        out.add("p factor (NLGS)   = " + E(s.var.P_FACTOR));
    }
    out.add(kDotLine);
    auto comp = [this](const std::string& head, int i, const std::string& tail) { return head + I(i, 2) + tail; };
    if (p.IDAT < reaction_data::kNoBank) {
        CompArray dlnfVdp;
        if (p.IVLE == phases::kVapour) {
            if (pair == held::kTp) {
                m.LN_PH0S_END = pure.PHI0S;
                m.DLN_PH0S_DT_END = pure.DLN_PH0S_DT;
                m.DLN_PH0S_DP_END = pure.DLN_PH0S_DP;
            }
            for (int i = 1; i <= N; ++i) {
                r.GAMMA_L(i) = div(r.PHIS_V(i), m.LN_PH0S_END(i));
                r.DLN_F_DT(i) = r.DLN_PHS_DT(i) - m.DLN_PH0S_DT_END(i);
                dlnfVdp(i) = r.DLN_PHS_DP(i) - m.DLN_PH0S_DP_END(i);
                if (std::fabs(r.GAMMA_L(i) - 1.0) < kZero) r.GAMMA_L(i) = 1.0;
                if (std::fabs(r.DLN_F_DT(i)) < kZero) r.DLN_F_DT(i) = 0.0;
                if (std::fabs(dlnfVdp(i)) < kZero) dlnfVdp(i) = 0.0;
            }
        }
        for (int i = 1; i <= N; ++i)
            out.add(comp("VDB_NR(", i, ")   = ") + bankNumber(s.bank.text.VDB_NR(i)) + A(s.bank.text.KOMP_NAME_D(i), 20));
        out.add(kDotLine);
        if (pair != held::kTp && runcodes::pureEnd(p.I_DEF_ANF)) {
            out.add("[Part. mol. Gr\xF6\xDF" "en bei T, p (End-Gemisch)");
            out.add(" Reinstoffgr\xF6\xDF" "en bei   T, p (End-Reinstoffe)]");
            out.add(kDotLine);
        }
        out.add("[Activ.-Koeff.:  f = gamma]");
        // Coefficients: 1 (or 0 for derivatives) where a component is a pure condensed phase.
        auto toOne = [&](double& x, int i) {
            if (pureCondensed(i)) x = 1.0;
            if (x < kZero) x = 1.0;
        };
        auto toZero = [&](double& x, int i) {
            if (pureCondensed(i)) x = 0.0;
        };
        auto list = [&](bool written, const std::string& head, const std::string& tail, CompArray& a, bool one,
                        bool ln) {
            if (!written) return;
            for (int i = 1; i <= N; ++i) {
                if (one)
                    toOne(a(i), i);
                else
                    toZero(a(i), i);
                if (!runcodes::ownPurePhase(p.I_Cp(i))) out.add(comp(head, i, tail) + E(ln ? lnCoefficient(a(i)) : a(i)));
            }
        };
        const bool gasSide = p.IVLE != phases::kLiquid;
        list(true, p.IVLE == phases::kVapour ? "ln f_V(" : "ln f_L(", ")   = ", r.GAMMA_L, true, true);
        list(gasSide, "ln ph*_V(", ") = ", r.PHIS_V, true, true);
        list(true, "ln ph0*(", ")  = ", pure.PHI0S, true, true);
        if (gasSide)
            for (int i = 1; i <= N; ++i)
                if (!runcodes::ownPurePhase(p.I_Cp(i))) out.add(comp("eps(", i, ")      = ") + E(r.EPS(i)));
        list(true, "dln f/dT(", ") = ", r.DLN_F_DT, false, false);
        list(gasSide, "dlnph*/dT(", ")= ", r.DLN_PHS_DT, false, false);
        list(true, "dlnph0*dT(", ")= ", pure.DLN_PH0S_DT, false, false);
        list(p.IVLE == phases::kVapour, "dlnfV/dp(", ") = ", dlnfVdp, false, false);
        list(gasSide, "dlnph*/dp(", ")= ", r.DLN_PHS_DP, false, false);
        list(true, "dlnph*0dp(", ")= ", pure.DLN_PH0S_DP, false, false);
        if (p.IVLE != phases::kVapour) {
            for (int i = 1; i <= N; ++i) {
                if (runcodes::ownPurePhase(p.I_Cp(i))) continue;
                const std::string tail = E(p.PO_LV(i)) + " (" + I(p.IPT_LV(i), 1) + ")" + MK(i);
                if (pure.I_SOLVENT == 0 && pure.I_HENRY(i) == 0) out.add(comp("p0_LV(", i, ")    = ") + tail);
                if (pure.I_SOLVENT > 0 && pure.I_HENRY(i) == 0) out.add(comp("p0_LV(", i, ") B  = ") + tail);
                if (pure.I_HENRY(i) == 1) out.add(comp("k_H(", i, ")      = ") + tail);
            }
            // the method code in one place, or in as many as a code outside 0..9 needs
            const std::string method = std::to_string(p.IHLV);
            for (int i = 1; i <= N; ++i)
                if (!runcodes::ownPurePhase(p.I_Cp(i)))
                    out.add(comp("h0_LV(", i, ")    = ") + E(RT3 * pure.H0_LV(i)) + " (" + method + ")" + MK(i));
        }
        for (int i = 1; i <= N; ++i) out.add(comp("v0_L(", i, ")     = ") + E(p.VO_L(i)) + MK(i));
    }
    if (p.IVLE != phases::kLiquid) {
        for (int i = 1; i <= N; ++i) out.add(comp("v_V(", i, ")      = ") + E(r.V_V_I(i)) + MK(i));
        for (int i = 1; i <= N; ++i) out.add(comp("v0_V(", i, ")     = ") + E(pure.V0_V(i)) + MK(i));
        double viG = 0.0;
        if (p.IVLE == phases::kVapour || p.IVLE == phases::kVapourLiquid) {
            double sumV = 0.0;
            for (int i = 1; i <= N; ++i) sumV += v.RN_V(i);
            for (int i = 1; i <= N; ++i)
                viG += div(v.RN_V(i), sumV) * (pureCondensed(i) ? pure.V0_V(i) : div(kRg * p.T, p.P));
        }
        out.add("v_iG         = " + E(viG));
    }
    if (p.IDAT != reaction_data::kFromBank) return;
    out.add("G(glob)      = " + E(RT3 * v.G_GLOB));
    if (!flag) out.add("G(V)         = " + E(RT3 * v.G_V));
    // The phase alone: the homogeneous value without the pure condensed phases (G_V may hold
    // that difference already).
    if (flag && p.IVLE == phases::kVapour) out.add("G(V)         = " + E(RT3 * (r.G_HOM_V - v.G_OSOL)));
    if (flag && p.IVLE == phases::kLiquid) out.add("G(oS,oL)     = " + E(RT3 * v.G_OSOL));
    if (!flag) out.add("G(L)         = " + E(RT3 * v.G_L));
    if (flag && p.IVLE == phases::kLiquid) out.add("G(L)         = " + E(RT3 * (r.G_HOM_L - v.G_OSOL)));
    if (flag && (p.IVLE == phases::kVapour || p.IVLE == phases::kVapourLiquid))
        out.add("G(oS,oL)     = " + E(RT3 * v.G_OSOL));
    out.add("G(hom_V)     = " + E(RT3 * r.G_HOM_V));
    out.add("G(hom_L)     = " + E(RT3 * r.G_HOM_L));
    if (!flag) {
        auto molar = [&](double G, double n) { return n > 1e-20 ? RT3 * G / n : 0.0; };
        out.add("g(glob)(m)   = " + E(molar(v.G_GLOB, c.sumRN)));
        out.add("g(V)(m)      = " + E(molar(v.G_V, c.sumRNV)));
        out.add("g(L)(m)      = " + E(molar(v.G_L, c.sumRNL)));
        out.add("g(hom_V)(m)  = " + E(molar(r.G_HOM_V, c.sumRNHV)));
        out.add("g(hom_L)(m)  = " + E(molar(r.G_HOM_L, c.sumRNHL)));
        // a phase that holds all of an amount carried in its logarithm holds that amount
        auto whole = [&](double a, int i) { return a == r.RN.evaluated(i) ? writtenAmount(r.RN, i) : WideReal(a); };
        for (int i = 1; i <= N; ++i) out.add(comp("n_hom_V(", i, ")") + MK2(i) + "= " + E(whole(r.RN_HOM_V(i), i)));
        for (int i = 1; i <= N; ++i) out.add(comp("n_hom_L(", i, ")") + MK2(i) + "= " + E(whole(r.RN_HOM_L(i), i)));
    }
    if (p.IVLE == phases::kVapour) t.ETAV_BEG = 1.0;
    if (p.IVLE == phases::kLiquid) t.ETAV_BEG = 0.0;
    if (p.IVLE == phases::kVapourLiquid) {
        out.add("etaV(beg)    = " + E(t.ETAV_BEG));
        out.add("pLV(beg)     = " + E(t.PLV_BEG));
        out.add("pVL(beg)     = " + E(t.PVL_BEG));
        for (int i = 1; i <= N; ++i) out.add(comp("n0_V(", i, ")     = ") + E(t.RN0_V(i)) + MK(i));
        for (int i = 1; i <= N; ++i) out.add(comp("n0_L(", i, ")     = ") + E(t.RN0_L(i)) + MK(i));
    }
}

void Body::calculationDetails() {
    out.add("");
    out.add("Zusatzangaben zur Rkt.-Berechnung");
    out.add("Version vom    " + A(s.main.VERSION_DATUM, 10));
    const auto& d = prep.dateTime;
    out.add("Berechn.-Datum " + d[0] + "-" + d[1] + "-" + d[2] + " " + d[3] + ":" + d[4] + ":" + d[5]);
    out.add("");
    out.add("NRR          = " + I(p.NRR, 2));
    out.add("I_DEF_BEG    = " + I(p.I_DEF_ANF, 2));
    const auto& bt = s.bank.text;
    for (int i = 1; i <= N; ++i)
        out.add("KOMP.(" + I(i, 2) + ") " + MK2(i) + " = " + A(bt.KOMP_NAME_D(i), 20));
    for (int i = 1; i <= N; ++i) out.add("CAS-NR(" + I(i, 2) + ")   = " + A(bt.CAS_NR(i), 12));
    for (int i = 1; i <= N; ++i) out.add("VDB-NR(" + I(i, 2) + ")   = " + I(bt.VDB_NR(i), 5, true));
    out.add("T / K        = " + E(p.T));
    out.add("p / kPa      = " + E(p.P));
    out.add("V / m^3      = " + E(t.V_REP));
    out.add("S / (kJ/K)   = " + E(kRg * t.S_REP));
    out.add("I_TPVS(E)    = " + I(p.ISO_TPVS, 2));
    for (int i = 1; i <= N; ++i) out.add("n0(" + I(i, 2) + ")       = " + E(p.RN0(i)) + MK(i));
    out.add("IGAS         = " + I(p.IGAS, 2));
    out.add("IGL(L)       = " + I(p.IGL, 2));
    out.add("I_BER_M(OUT) = " + I(p.I_BER_METH, 2));
    out.add("DET_G(het)   = " + E(WideReal(RT3) * r.DET_G_HET));
    if (p.IDAT == reaction_data::kNoBank) c.V0e = v.V_GLOB;
    t.A_GLOB = v.G_GLOB - div((v.V_GLOB - c.V0e) * t.P_REP[2], RT3);
    out.add("A(glob)      = " + E(RT3 * t.A_GLOB));
    t.U_GLOB = v.H_GLOB - div((v.V_GLOB - c.V0e) * t.P_REP[2], RT3);
    out.add("U(glob)      = " + E(RT3 * t.U_GLOB));
    out.add("SU_D(LV)X    = " + E(v.SU_D_LVX));
}

void Body::startValues() {
    out.add("");
    out.add("Anfangswerte vor Beginn der Reaktion");
    out.add("");
    out.add("Ber.-M.(beg) = " + I(m.IBM_START, 2));
    out.add("T(beg)       = " + E(t.T_BEG));
    out.add("P(beg)       = " + E(t.P_BEG));
    if (p.IVLE == phases::kVapour) t.ETAV_BEG = 1.0;
    if (p.IVLE == phases::kLiquid) t.ETAV_BEG = 0.0;
    out.add("etaV(beg)    = " + E(t.ETAV_BEG));
    out.add("pLV(beg)     = " + E(t.PLV_BEG));
    out.add("pVL(beg)     = " + E(t.PVL_BEG));
    for (int i = 1; i <= N; ++i) out.add("n0(" + I(i, 2) + ")       = " + E(t.RN0_BEG(i)) + MK(i));
    for (int i = 1; i <= N; ++i) out.add("n0_V(" + I(i, 2) + ")     = " + E(t.RN0_V(i)) + MK(i));
    for (int i = 1; i <= N; ++i) out.add("n0_L(" + I(i, 2) + ")     = " + E(t.RN0_L(i)) + MK(i));
    for (int i = 1; i <= N; ++i) out.add("G0_rG(" + I(i, 2) + ")    = " + E(RT4 * pure.G0_RG(i)));
    for (int i = 1; i <= N; ++i) out.add("H0_rG(" + I(i, 2) + ")    = " + E(RT4 * pure.H0_RG(i)));
    // Pure-substance totals (multiples of R T and of R, volume in m3).
    auto pureTotals = [&](const std::string& tag, double RT, double G, double H, double S, double V, double Aa, double U) {
        out.add("G" + tag + E(RT * G));
        out.add("H" + tag + E(RT * H));
        out.add("S" + tag + E(kRg * S));
        out.add("V" + tag + E(V));
        out.add("A" + tag + E(RT * Aa));
        out.add("U" + tag + E(RT * U));
    };
    pureTotals("(beg)(0)    = ", RT1, t.G_BEG0, t.H_BEG0, t.S_BEG0, t.V_BEG0, t.A_BEG0, t.U_BEG0);

    const bool vapOnly = p.IVLE == phases::kVapour || s.main.T2_IRCODE == 212;
    const bool liqOnly = p.IVLE == phases::kLiquid || s.main.T2_IRCODE == 213;
    // One quantity of the start state: the homogeneous phases, the phases and the system, in
    // multiples of `f`. Phase and system take the homogeneous value of the only phase.
    auto byPhase = [&](char q, double f, double homV, double homL, double& V, double& L, double& glob) {
        if (vapOnly) V = glob = homV;
        if (liqOnly) L = glob = homL;
        const std::string x(1, q);
        out.add(x + "(hom_V,beg) = " + E(f * homV));
        out.add(x + "(hom_L,beg) = " + E(f * homL));
        out.add(x + "(V)(beg)    = " + E(f * V));
        out.add(x + "(L)(beg)    = " + E(f * L));
        out.add(x + "(glob)(beg) = " + E(f * glob));
    };
    byPhase('G', RT2, m.G_HOM_V_BEG, m.G_HOM_L_BEG, m.G_V_BEG, m.G_L_BEG, t.G_GLOB_BEG);
    byPhase('H', RT2, m.H_HOM_V_BEG, m.H_HOM_L_BEG, m.H_V_BEG, m.H_L_BEG, t.H_GLOB_BEG);
    double sV = m.H_V_BEG - m.G_V_BEG, sL = m.H_L_BEG - m.G_L_BEG;
    t.S_GLOB_BEG = t.H_GLOB_BEG - t.G_GLOB_BEG;
    byPhase('S', kRg, m.H_HOM_V_BEG - m.G_HOM_V_BEG, m.H_HOM_L_BEG - m.G_HOM_L_BEG, sV, sL, t.S_GLOB_BEG);
    byPhase('V', 1.0, m.V_HOM_V_BEG, m.V_HOM_L_BEG, m.V_V_BEG, m.V_L_BEG, t.V_GLOB_BEG);
    if (p.IDAT == reaction_data::kNoBank) c.V0b = t.V_GLOB_BEG;
    t.A_GLOB_BEG = t.G_GLOB_BEG - div((t.V_GLOB_BEG - c.V0b) * t.P_REP[1], RT2);
    out.add("A(glob)(beg) = " + E(RT2 * t.A_GLOB_BEG));
    t.U_GLOB_BEG = t.H_GLOB_BEG - div((t.V_GLOB_BEG - c.V0b) * t.P_REP[1], RT2);
    out.add("U(glob)(beg) = " + E(RT2 * t.U_GLOB_BEG));
    pureTotals("(end)(0)    = ", RT4, t.G_END0, t.H_END0, t.S_END0, t.V_END0, t.A_END0, t.U_END0);
    out.add("S/H/U(fix)   = " + E(kRg * m.SHU_FIX));
    out.add("V(fix)       = " + E(m.V_FIX));
    out.add("X_FU(LV,beg) = " + E(RT2 * m.DRG1_SAVE));
    out.add("SU_D(LV)X(a) = " + E(m.SUDLVX_SAVE));
}

void Body::modelParameters() {
    WwParam& ww = s.ww;
    const bool real = models::echoPairBlock(p.IGAS, p.Mi_Regel[0], p.IGL);
    if (real) {
        out.add("");
        out.add("Modellparameter fuer Realverhalten");
    }
    if (models::needs(models::kActivityModels, p.IGL, models::kWilsonVolumes)) {
        out.add("");
        out.add("");
        for (int i = 1; i <= N; ++i) out.add("V_WIL(" + I(i, 2) + ")    = " + E(ww.PAR_R(i)));
    }
    if (models::needs(models::kActivityModels, p.IGL, models::kSizeParameters)) {
        out.add("");
        out.add("");
        for (int i = 1; i <= N; ++i) out.add("R_UNIQU(" + I(i, 2) + ")  = " + E(ww.PAR_R(i)));
        for (int i = 1; i <= N; ++i) out.add("Q_UNIQU(" + I(i, 2) + ")  = " + E(ww.Q_UNIQU(i)));
        out.add("Koord.-Zahl  = " + E(ww.KOORD_ZAHL));
        if (std::fabs(ww.KOORD_ZAHL) < 1e-20) ww.KOORD_ZAHL = 10.0;
    }
    if (!real) return;
    for (int i = 1; i < N; ++i)
        for (int j = i + 1; j <= N; ++j) {
            out.add("Subsystem " + I(i, 2) + " + " + I(j, 2));
            auto al = [&](int k, int a, int b) {
                out.add("AL(" + I(k, 2) + "," + I(a, 2) + "," + I(b, 2) + ") = " + E(ww.AL(k, a, b)));
            };
            for (int k = 1; k <= 9; k += 2) {
                al(k, i, j);
                al(k + 1, i, j);
                al(k, j, i);
                al(k + 1, j, i);
            }
        }
}

} // namespace

void reportBody(RunContext& ctx, const ResultPrep& prep, Completed& c, Records& out) {
    Body b(ctx, prep, c, out);
    if (ctx.m.F_XI_GIVEN == 0) {
        b.reactionQuantities();
        if (ctx.s.inp.IVLE == phases::kVapourLiquid) b.equilibriumCheck();
    }
    b.componentStandardFunctions();
    b.pureStateTable();
    b.reactionStandardFunctions();
    if (runcodes::mixtureEnd(ctx.s.inp.I_DEF_ANF)) b.pureSubstanceValues();
    b.furtherInformation();
    b.calculationDetails();
    b.startValues();
    b.modelParameters();
}

} // namespace vestral::eqsolv::detail
