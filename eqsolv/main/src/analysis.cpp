/*
 * Writes the thermodynamic-analysis part of the report. EINZELDATEN turns a reaction's standard
 * enthalpy, entropy and Gibbs energy into report lines for one heat temperature, and optionally
 * into one line of the exergy table. Analysis builds every section for one language: front matter,
 * the exergy estimate, the balance, system exergies, state functions, differences and the legend.
 * stateBlock writes one state's extensive values and stores its physical and chemical exergy in
 * the shared Completed record, which systemExergies reads. analysisSections runs the whole
 * analysis twice into the same Records, German first and then English.
 */
#include "extent_differences.hpp"
#include "report_lines.hpp"
#include "tolerances.hpp"

#include <common/constants.hpp>
#include <common/model_codes.hpp>
#include <common/run_codes.hpp>

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace vestral::eqsolv {

namespace start_end = runcodes::start_end;
namespace phases = runcodes::phases;
namespace reaction_data = runcodes::reaction_data;
namespace held = runcodes::held;

namespace {

using detail::A;
using detail::textE;
using detail::writtenExtent;

// Carnot factor against `T0`; 0 where the temperature is not positive.
double carnot(double T0, double T) {
    // T at or below zero gives 0 rather than a division result. A T between 0 and T0 gives a
    // negative factor, which is kept; for example T0 = 300 and T = 400 give 0.25.
    const double eta = T > 0.0 ? 1.0 - T0 / T : 0.0;
    // A non-finite result, such as from an infinite or NaN T0, is reported as 0.
    return std::isfinite(eta) ? eta : 0.0;
}

// Zeroes a value whose magnitude is below `limit` so that rounding noise prints as zero. A NaN
// fails the comparison and is left unchanged.
void cut(double& v, double limit) {
    if (std::fabs(v) < limit) v = 0.0;
}

// n(end) - n(beg) of species i: from the extents where the two amounts' difference differs from
// that only by their rounding, which a small change beside a large amount loses.
double amountChange(const GLGEWBER_STATE& s, const thermo::CompVector<WideReal>& byExtents, int i) {
    // Both amounts are evaluated to doubles here; `byExtents` carries the change computed from the
    // reaction extents.
    const double n = s.sol.RN.evaluated(i), n0 = s.inp.RN0(i);
    const double change = byExtents(i).toDouble(), difference = n - n0;
    // The tolerance is relative to the larger amount. For example, with n0 = 1e6 the double
    // spacing is about 1.2e-10, so an extent change of 3e-11 can appear as a difference of 0 or
    // 1.2e-10. Both lie within 1e-12 * 1e6 = 1e-6 of the change, so the extent value is taken.
    const bool rounding = std::fabs(difference - change) <= 1e-12 * std::max(std::fabs(n), std::fabs(n0));
    // Without reactions (NRR 0) the direct difference is always used. With reactions, a difference
    // that disagrees by more than rounding is also kept as it is.
    return s.inp.NRR > 0 && rounding ? change : difference;
}

} // namespace

// Worked through with T_NULL = 300, T_Q = 600, DH0_ST = -100 and DS0_ST = -0.1: eta = 0.5 and g =
// -100 + 60 = -40. The reversible column then has q = -60 and ex(q) = -30, and del(R)ex(0) = -70.
void EINZELDATEN(double T_NULL, double T_Q, const std::string& T_Q_TEXT, int I_EXTAB, int ISO_TPVS, double W_EL,
                 double DH0_ST, double DS0_ST, double DG0_ST, std::vector<std::string>& report,
                 std::vector<std::string>& table) {
    double eta = carnot(T_NULL, T_Q);
    // g is the reaction Gibbs energy at T_Q from the standard enthalpy and entropy. Its sign, with
    // a dead band of ±0.001, chooses the comparison text below.
    double g = DH0_ST - T_Q * DS0_ST;
    std::string text = "[del(R)h(0)st = T * del(R)s(0)st]";
    if (g < -0.001) text = "[del(R)h(0)st < T * del(R)s(0)st]";
    if (g > 0.001) text = "[del(R)h(0)st > T * del(R)s(0)st]";
    // The three columns are the work cases: no work (purely thermal), the fixed electrical share
    // W_EL times the standard Gibbs energy, and the reversible work g at T_Q. q, ex(q) and ex(V)
    // are derived per column from that work.
    std::array<double, 3> w{0.0, W_EL * DG0_ST, g}, q{}, exq{}, exV{};
    for (std::size_t k = 0; k < 3; ++k) {
        q[k] = DH0_ST - w[k];
        exq[k] = eta * q[k];
        exV[k] = exq[k] + w[k] - DG0_ST;
    }
    // Taken from the uncut values, so that the cuts below cannot change this sum.
    double drex0 = exq[2] + w[2];
    // Cutting follows every computation; only the printed values are zeroed. The classification
    // text above already used the same 0.001 band for g.
    cut(eta, 1e-8);
    cut(g, 0.001);
    cut(w[1], 0.001);
    cut(w[2], 0.001);
    for (std::size_t k = 0; k < 3; ++k) cut(q[k], 0.001), cut(exq[k], 0.001), cut(exV[k], 0.001);
    cut(drex0, 0.001);

    const std::string nine(9, ' '), four(4, ' ');
    auto three = [&](const std::string& label, const std::array<double, 3>& v) {
        report.push_back(label + textE(v[0]) + four + textE(v[1]) + four + textE(v[2]));
    };
    report.push_back("T/K        = " + nine + textE(T_Q) + "  " + A(T_Q_TEXT, 8));
    report.push_back("eta(C)     = " + nine + textE(eta));
    report.push_back("del(R)g(0) = " + nine + textE(g));
    report.push_back(" " + A(text, 33));
    three("q          = ", q);
    three("ex(q)      = ", exq);
    three("w(el)      = ", w);
    report.push_back("del(R)ex(0)= " + nine + textE(drex0));
    three("ex(V)      = ", exV);
    report.push_back(".");

    // Only one call per report may add a table line: the analysis passes I_EXTAB only for the heat
    // at T and only in the German pass.
    if (I_EXTAB != 3 || std::abs(ISO_TPVS) != held::kTp) return;
    std::string line = textE(T_Q) + "; " + textE(eta);
    // Each table column scales the heat left after work a * DG0_ST by the Carnot factor, for six
    // fixed work fractions from -0.25 to 2.0.
    for (double a : {-0.25, 0.0, 0.25, 0.5, 1.5, 2.0}) line += "; " + textE(eta * (DH0_ST - a * DG0_ST));
    table.push_back(line);
}

namespace detail {

namespace {

constexpr double kRg = kGasConstant;
constexpr double kT0 = kReferenceTemperature;

// Builds the analysis sections for one language (`de` selects German), appending every record to
// the inherited `out`. It reads the run state and the prepared quantities, and writes exergy-table
// lines and kept exergies into `c`.
struct Analysis : BlockFields {
    RunContext& ctx;
    const ResultPrep& prep;
    Completed& c;
    bool de;

    // These default initialisers rely on member order: `ctx` and `p` are declared and set before
    // the members that read them.
    GLGEWBER_STATE& s = ctx.s;
    const RunInput& p = s.inp;
    // Component and reaction counts are clamped to 0..kMaxComp, so every loop below stays inside
    // the fixed-size arrays even for bad input.
    int N = std::clamp(p.KOMP_ZAHL, 0, kMaxComp);
    int NR = std::clamp(p.NRR, 0, kMaxComp);
    // Only the magnitude of ISO_TPVS selects the held pair. The sign is ignored throughout the
    // analysis.
    int pair = std::abs(p.ISO_TPVS);
    bool isobaric = pair == held::kTp || pair == held::kSp || pair == held::kHp;
    bool isochoric = pair == held::kTv || pair == held::kSv || pair == held::kUv;

    std::string t(const char* german, const char* english) const { return de ? german : english; }
    void add(std::string s) { out.add(std::move(s)); }

    void frontMatter();
    void consistencyWarning();
    void exergyEstimate();
    void balance();
    void systemExergies();
    void stateFunctions();
    void stateBlock(int state, bool ideal) { detail::stateBlock(ctx, prep, c, out, state, ideal, de); }
    void differences();
    void legend();
    void run();
};

void Analysis::frontMatter() {
    // First record of each language block: a marker byte followed by the language letter D or E,
    // padded and ended with a point.
    add(std::string(de ? "\xA7" "D" : "\xA7" "E") + std::string(41, ' ') + ".");
    const std::string stars = " " + std::string(48, '*');
    add(stars);
    add(t(" *  THERMODYNAMISCHE ANALYSE [Z(end) - Z(beg)]  *", " *  THERMODYNAMIC ANALYSIS [Z(end) - Z(begin)]  *"));
    add(stars);
    add(".");
    add(t("Z / kJ; in station\xE4r durchstr\xF6mten offenen Systemen",
          "Z / kJ; in steady-state reactions in open systems to be "));
    add(std::string(8, ' ') + t("auch zeitbezogen interpretierbar (\"Str\xF6me\")",
                                "interpreted as time-related fcts. (\"flow rates\")"));
    if (p.I_REF_ZUST == 1) {
        add(t("Normierung: Bildungsfunktionen", "Normalisation: formation functions"));
        add(".");
    }
    if (p.I_REF_ZUST == 2) {
        add(t("Normierung: konventionelle Funktionen", "Normalisation: conventional functions"));
        add(".");
    }
    // Data given by the user is flagged as not consistent with the system functions;
    // stateFunctions repeats the warning.
    if (p.IDAT == reaction_data::kGivenByUser) consistencyWarning();
}

void Analysis::consistencyWarning() {
    add(t("  --->  Systemfunktionen sind   n i c h t   ", "  --->  System functions are   n o t   "));
    add(t("        konsistent zu den Reaktionsfunktionen  <---", "        consistent to the reaktion functions  <---"));
    add(kDotLine);
}

void Analysis::exergyEstimate() {
    const double dRh = prep.DH0_ST, dRs = prep.DS0_ST, dRg = prep.DG0_ST;
    const double W_EL = s.main.W_EL;
    std::string energy(17, ' '), entropy(12, ' ');
    // The energy and entropy labels use the kZero band; inside it they stay blank, padded to the
    // same width.
    if (dRh > kZero) energy = t("[endoenergetisch]", "[endoenergetic]  ");
    if (dRh < -kZero) energy = t("[exoenergetisch] ", "[exoenergetic]   ");
    if (dRs > kZero) entropy = t("[endotrop]  ", "[endotropic]");
    if (dRs < -kZero) entropy = t("[exotrop]   ", "[exotropic] ");
    const std::string equals(57, '=');
    add(equals);
    add(t("EXERGIEABSCH\xC4TZUNG mit Standardgr\xF6\xDF" "en [T(0), p(0)]",
          "EXERGY ESTIMATION by using standard values [T(0), p(0)]"));
    add(t("f\xFCr einfache isotherm-isobare Reaktionen", "for simple isothermal-isobaric reactions"));
    add("del(R)h(0)(st)    = " + E(dRh) + "  " + energy);
    add("del(R)s(0)(st)    = " + E(dRs) + "  " + entropy);
    add("T0*del(R)s(0)(st) = " + E(kT0 * dRs) + "  ");
    add("del(R)g(0)(st)    = ");
    add("= del(R)ex(0)(st) = " + E(dRg));
    add("del(R)ex(st)(norm)= " + E(prep.EX_NORM));
    add("T*                = " + E(prep.T_STAR));
    add("T(f)*             = " + E(prep.T_F_STAR) + "  [f(w,el) = " + E(W_EL) + "]");
    add("w(el)(Festwert)   = " + E(dRg * W_EL));
    add("T(dh=ex,q,rev)    = " + E(prep.T_DH_EX));
    add("Xi (stoich_Prod)  = " + E(s.tot.XI_STPROD) + "  (" + E(s.tot.STPROD) + ")");
    add(kDotLine);
    add("A:   w(R)(rev)    = " + E(dRg));
    add("     q(R)(rev)    = " + E(dRh - dRg) + "  [T(q) = T(0) = T(U)]");
    add("B:   w(R)(= 0)    = " + E(0.0));
    add("     q(R)(w=0)    = " + E(dRh) + "  [T(q) = T*]");
    add(kDotLine);
    // The C/D case lines use a much smaller band than kZero. When either standard quantity lies
    // within ±9e-38, none of the four branches prints.
    constexpr double kTiny = 9e-38;
    const bool hNeg = dRh < -kTiny, hPos = dRh > kTiny, sNeg = dRs < -kTiny, sPos = dRs > kTiny;
    if (hNeg && sNeg) {
        add("C:   w(R) > 0 -> q(R) < q(R)(w=0)         -> T(q) > T*");
        add("D:   w(R) < w(R)(rev) -> q(R) > q(R)(rev) -> T(q) < T(0)");
    } else if (hPos && sPos) {
        add("C:   w(R) < 0 -> q(R) > q(R)(w=0)         -> T(q) > T*");
        add("D:   w(R) > w(R)(rev) -> q(R) < q(R)(rev) -> T(q) < T(0)");
    } else if (sPos && hNeg) {
        add("C:   w(R) < w(R)(rev) -> q(R) > q(R)(rev) -> T(q) > T(0)");
        add("D:   w(R) > 0 -> q(R) < q(R)(w=0)         -> T(q) < T*");
    } else if (hPos && sNeg) {
        add("C:   w(R) > w(R)(rev) -> q(R) < q(R)(rev) -> T(q) > T(0)");
        add("D:   w(R) < 0 -> q(R) > q(R)(w=0)         -> T(q) < T*");
    }
    add(kDotLine);
    add("--->" + std::string(12, ' ') + "T* = del(R)h(0)(st) / del(R)s(0)(st)");
    add("del(R)ex(st)(norm) = del(R)g(0)(st) / del(R)h(0)(st)");
    add(".");
    add(std::string(57, '-'));
    add(".");
    add(t("PROZESSGROESSEN", "PROZESS FUNCTIONS"));
    add(de ? std::string(17, ' ') + "thermisch   100 % F[w(el)]     w,q-Reaktion"
           : std::string(19, ' ') + "thermal   100 % F[w(el)]     w,q-reaction");
    const double T = p.T, Tstar = prep.T_STAR;
    // The conditions are tested in order and the last one that matches wins. For example, with T*
    // = 500 and T = 800, "(T > T*)" replaces any earlier text, while T* at or below 0.001 disables
    // both T* tests.
    std::string text = "(= T)   ";
    if (T < kT0 - 0.001) text = "(T < T0)";
    if (std::fabs(T - kT0) < 0.001) text = "(T = T0)";
    if (Tstar > 0.001 && T - Tstar > 0.001) text = "(T > T*)";
    if (Tstar > 0.001 && std::fabs(T - Tstar) < 0.001) text = "(T = T*)";
    std::vector<std::string> lines, none;
    // Only the German pass forwards I_EXTAB, so the exergy table receives its line once even
    // though the analysis runs twice.
    const int extab = de && ctx.m.I_EXTAB > 0 ? ctx.m.I_EXTAB : 0;
    // The report shows the reaction data at T*, at the run temperature and at T0, in that order.
    // Only the middle call may write to c.exergraf; the others write their table lines into a
    // discarded vector.
    EINZELDATEN(kT0, Tstar, "(= T*)  ", 0, p.ISO_TPVS, W_EL, dRh, dRs, dRg, lines, none);
    EINZELDATEN(kT0, T, text, extab, p.ISO_TPVS, W_EL, dRh, dRs, dRg, lines, c.exergraf);
    EINZELDATEN(kT0, kT0, "(= T0)  ", 0, p.ISO_TPVS, W_EL, dRh, dRs, dRg, lines, none);
    for (auto& l : lines) add(std::move(l));
    add(equals);
    add(kDotLine);
}

void Analysis::balance() {
    static const std::string beginText[2][4] = {{"Reinstoffe ", "Gemisch    ", "Reinstoffe ", "Gemisch    "},
                                                {"Pure Comps.", "Mixture    ", "Pure Comps.", "Mixture    "}};
    static const std::string endText[2][4] = {{"Reinstoffe ", "Gemisch    ", "Gemisch    ", "Reinstoffe "},
                                              {"Pure Comps.", "Mixture    ", "Mixture    ", "Pure Comps."}};
    const int lang = de ? 0 : 1;
    // An I_DEF_ANF outside the four start/end definitions falls back to pure-to-pure for these
    // labels.
    const int def = p.I_DEF_ANF >= start_end::kPureToPure && p.I_DEF_ANF <= start_end::kMixtureToPure
                        ? p.I_DEF_ANF
                        : start_end::kPureToPure;
    const double Tb = prep.T_ANA_B, Te = prep.T_ANA_E, Tm = prep.T_MEAN;
    const double etaC = carnot(p.T_UMG, Tm);
    add(t("BILANZIERUNG DES REAKTIONSSYSTEMS", "BALANCE OF THE REACTION SYSTEM"));
    add(".");
    add("beg:   " + beginText[lang][def] + std::string(14, ' ') + "end:   " + endText[lang][def]);
    if (pair == held::kTp || pair == held::kTv) add("T / K                = " + E(Tb));
    // Mean, start and end temperatures are printed only for pair codes of 3 and above; the T-held
    // pairs print the single T above.
    if (pair >= 3) {
        add(t("T(mittel) / K        = ", "T(mean) / K          = ") + E(Tm) + "   (approx.)");
        add("T(b) / K             = " + E(Tb));
        add("T(e) / K             = " + E(Te));
    }
    if (isobaric) add("p / kPa              = " + E(prep.P_ANA_B));
    if (isochoric) {
        add("p(b) / kPa           = " + E(prep.P_ANA_B));
        add("p(e) / kPa           = " + E(prep.P_ANA_E));
    }
    for (int j = 1; j <= NR; ++j) add("Xi(" + I(j, 2) + ")               = " + E(writtenExtent(s.sol.XI_FROM_RN0(j))));
    if (p.IVLE == phases::kVapourLiquid) add("eta(V)               = " + E(s.vle.ETAV) + "   (VLE)");
    add("T(U) / K             = " + E(p.T_UMG));
    add("p(U) / kPa           = " + E(p.P_UMG));
    add("eta(C)               = " + E(etaC) + t("   (CARNOT-Faktor)", "   (CARNOT factor)"));
    // Pairs that hold neither p nor V end the balance after the environment lines.
    if (!isobaric && !isochoric) return;

    // Enthalpy balance at constant pressure, internal-energy balance at constant volume.
    const bool H = isobaric;
    // The enthalpy balance takes technical work Wt and ExH, while the internal-energy balance
    // takes W and ExU. The thermal reaction puts the whole change dZ into heat.
    const double dZ = H ? c.dH : c.dU, work = H ? c.Wt : c.W, dEx = H ? c.dExH : c.dExU;
    const double qRev = dZ - work, qIrr = dZ;
    // The reversible heat's exergy uses T(m) times the entropy change, not qRev; both are scaled
    // by the Carnot factor at the mean temperature.
    const double exqRev = etaC * c.TmdS, exqIrr = etaC * qIrr;
    // Pair code 1 for the enthalpy balance, or 2 for the energy balance, prints plain T; every
    // other pair prints the mean T(m).
    const bool plainT = pair == (H ? 1 : 2);
    const std::string Z = H ? "H" : "U", Wl = H ? "W(t)" : "W";
    add(kDotLine);
    add(t(" Chemischer Teil", " Chemical part"));
    add(Z + "(e) - " + Z + "(b)          = " + E(dZ) + " = Q + " + Wl);
    if (plainT)
        add("T * [S(e) - S(b)]    = " + E(c.TmdS) + " = Q + T * S(irr)");
    else
        add("T(m) * [S(e) - S(b)] = " + E(c.TmdS) + " = Q + T(m) * S(irr)");
    if (plainT)
        add("del" + Z + " - T * delS      = " + E(work) + " = " + Wl + " - T * S(irr)");
    else
        add("del" + Z + " - T(m) * delS   = " + E(work) + " = " + Wl + " - T(m) * S(irr)");
    if (pair == held::kTp) add("[= G(e) - G(b)]");
    if (pair == held::kTv) add("[= A(e) - A(b)]");
    if (pair == held::kSp) add("[= H(e) - H(b)]");
    if (pair == held::kSv) add("[= U(e) - U(b)]");
    if (pair == held::kHp || pair == held::kUv) add("[= -T(m) * (S(e) - S(b))]");
    add(kDotLine);
    const std::string rule(de ? 59 : 56, '-');
    add(rule);
    add(t("reversible Reaktion", "reversible reaction") + std::string(21, ' ') + t("thermische Reaktion", "thermal reaction"));
    add(std::string(19, '-') + std::string(21, ' ') + std::string(de ? 19 : 16, '-'));
    const std::string six(6, ' ');
    add(E(qRev) + six + "  <=      Q      =>    " + E(qIrr));
    if (H)
        add(E(work) + six + "  <=     W(t)    =>    " + six + "0" + six);
    else
        add(E(work) + six + "  <=      W      =>    ");
    // In the thermal column, the work the reversible reaction would deliver appears as T(m) S(irr)
    // with the opposite sign.
    add(six + "0" + std::string(12, ' ') + "  <= T(m) S(irr) =>    " + E(-work));
    add(E(exqRev + work) + six + "  <=  del Ex(" + Z + ")  =>    " + E(exqIrr));
    add(rule);
    add(kDotLine);
    add(t(" Thermischer Teil", " Thermal part"));
    add("ExQ(revR)            = " + E(exqRev) + " = eta(C) * Q(revR)");
    add(kDotLine);
    add(t(" Gesamtergebnis", " Total result"));
    if (H)
        add("del Ex(H)            = " + E(dEx) + " = dH - T(U) * dS");
    else
        add("del Ex(U)            = " + E(dEx) + " = dU - T(U) * dS + p(U) * dV");
    add(kDotLine);
    add(t(" Irrev. chem. Rkt., thermischer Teil", " Irrev. chem. rct., thermal part"));
    add("ExQ(irrR)            = " + E(exqIrr) + " = eta(C) * Q(irrR)");
    add(kDotLine);
    // Exergy destroyed is the heat's exergy in the irreversible case minus the total exergy
    // change.
    add(t("Ex(Verlust_R)        = ", "Ex(destr_R)          = ") + E(exqIrr - dEx) + " = T(U) * S(irr)");
    add(std::string(23, ' ') + std::string(13, '-'));
}

// An exergy as its integer part and a point in 11 characters, or blanks for an empty datum.
std::string wholeExergy(Records& out, double x) {
    // The negated comparison also sends NaN to the blank field, as it does magnitudes at or below
    // 9e-38.
    if (!(std::fabs(x) > 9e-38)) return std::string(11, ' ');
    // Clamping to ±1e15 keeps the truncated value inside the range of long long. For example,
    // -1234.7 becomes "-1234." in a 10-wide field followed by the point.
    return out.I(static_cast<long long>(std::trunc(std::clamp(x, -1e15, 1e15))), 10) + ".";
}

void Analysis::systemExergies() {
    add(t("Systemexergien", "System Exergies"));
    add(t("-> Gleichgewichtsumgebung nach ", "-> Equil. environment acc. to ") + A(prep.EXTAB_NAME, 15));
    add(".");
    add(t("Standard-Exergien der reinen Komponenten  [V = IG]", "Standard exergies of the pure components  [V = ig]"));
    add("            PH             IG              RE [= PH]");
    for (int i = 1; i <= N; ++i) {
        const std::string& mark = prep.PHASE_MARK[static_cast<std::size_t>(i - 1)];
        // A vapour-marked component shows its tabulated exergy in both columns; the others show
        // EX_G in the ideal-gas column.
        const double ph = prep.EX_TAB(i), ig = mark == "V " ? ph : prep.EX_G(i);
        add(" ex(st)(" + I(i, 2) + ")(" + A(mark, 2) + ")" + std::string(5, ' ') + wholeExergy(out, ph) + std::string(5, ' ') +
            wholeExergy(out, ig));
    }
    add(".");
    auto F0 = [this](double v) { return F(v, 13, 0); };
    // States are numbered as in stateBlock: 1 pure components at the start, 2 mixture at the
    // start, 3 mixture at the end, 4 pure components at the end.
    auto X = [&](int state) { return c.keptChem[static_cast<std::size_t>(state - 1)]; };
    auto Xp = [&](int state) { return c.keptPhys[static_cast<std::size_t>(state - 1)]; };
    auto rowA = [&](int b, int e) { add("  " + F0(X(b)) + std::string(8, ' ') + F0(X(e)) + std::string(7, ' ') + F0(X(e) - X(b))); };
    // The mixture-to-mixture pair (2, 3) is the default for any I_DEF_ANF not handled by a case.
    // The chosen b and e are reused for the physical-exergy row.
    int b = 2, e = 3;
    switch (p.I_DEF_ANF) {
    case start_end::kPureToPure:
        b = 1, e = 4;
        add(t("Reinstoffe (beg)     Reinstoffe (end)     Differenz", "Pure Comps. (beg)    Pure Comps. (end)    Difference"));
        add(t("[Gemisch (beg)]      [Gemisch (end)]", "[Mixture (beg)]      [Mixture (end)]"));
        rowA(b, e);
        add(" [" + F0(X(2)) + "]" + std::string(6, ' ') + "[" + F0(X(3)) + "]");
        break;
    case start_end::kPureToMixture:
        b = 1, e = 3;
        add(t("Reinstoffe (beg)     Gemisch (end)        Differenz", "Pure Comps. (beg)    Mixture (end)        Diffence"));
        add(t("[Gemisch (beg)]", "[Mixture (beg)]"));
        rowA(b, e);
        add(" [" + F0(X(2)) + "]");
        break;
    case start_end::kMixtureToPure:
        b = 2, e = 4;
        add(t("Gemisch (beg)        Reinstoffe (end)     Differenz", "Mixture (beg)        Pure Comps. (end)    Difference"));
        add(std::string(21, ' ') + t("[Gemisch (end)]", "[Mixture (end)]"));
        rowA(b, e);
        add(std::string(22, ' ') + "[" + F0(X(3)) + "]");
        break;
    default:
        add(t("Gemisch (beg)        Gemisch (end)        Differenz", "Mixture (beg)        Mixture (end)        Difference"));
        rowA(b, e);
        break;
    }
    add(".");
    add(t("Basis: physikalische Exergie", "Basis: physical exergy"));
    static const std::string heads[2][4] = {
        {"Reinstoffe (beg)   Reinstoffe (end)   delta(chem)Ex   Differenz",
         "Gemisch (beg)      Gemisch (end)      delta(chem)Ex   Differenz",
         "Reinstoffe (beg)   Gemisch (end)      delta(chem)Ex   Differenz",
         "Gemisch (beg)      Reinstoffe (end)   delta(chem)Ex   Differenz"},
        {"Pure Comps. (beg)  Pure Comps. (end)  delta(chem)Ex  Difference",
         "Mixture (beg)      Mixture (end)      delta(chem)Ex  Difference",
         "Pure Comps. (beg)  Mixture (end)      delta(chem)Ex  Difference",
         "Mixture (beg)      Pure Comps. (end)  delta(chem)Ex  Difference"}};
    // Unlike balance(), an unknown definition falls back here to mixture-to-mixture, matching the
    // switch default above.
    const int def = p.I_DEF_ANF >= start_end::kPureToPure && p.I_DEF_ANF <= start_end::kMixtureToPure
                        ? p.I_DEF_ANF
                        : start_end::kMixtureToMixture;
    add(heads[de ? 0 : 1][def]);
    const double chem = prep.DREX_XI_SUM;
    // The last column adds the chemical reaction exergy summed over the extents to the physical
    // difference.
    add("  " + F0(Xp(b)) + std::string(6, ' ') + F0(Xp(e)) + "  " + F0(chem) + " " + F0(Xp(e) - Xp(b) + chem));
    add(kDotLine);
}

} // namespace

// Writes one of the four states: 1 pure components at the start, 2 mixture at the start, 3 mixture
// at the end, and 4 (or any other value) pure components at the end. `ideal` matters only for
// states 1 and 4.
void stateBlock(RunContext& ctx, const ResultPrep& prep, Completed& c, Records& out, int state, bool ideal, bool de) {
    const GLGEWBER_STATE& s = ctx.s;
    const RunInput& p = s.inp;
    const int pair = std::abs(p.ISO_TPVS);
    auto t = [de](const char* german, const char* english) { return std::string(de ? german : english); };
    auto add = [&out](std::string l) { out.add(std::move(l)); };
    const Totals& tt = s.tot;
    const VleResults& v = s.vle;
    struct Values {
        double T, P, V, S, H, U, G, Aa, f;
    } x{};
    const double RT1 = prep.RT_REP[0], RT2 = prep.RT_REP[1], RT3 = prep.RT_REP[2], RT4 = prep.RT_REP[3];
    std::string head, lab, exH, exU;
    switch (state) {
    case 1:
        if (ideal) {
            x = {tt.T_REP[0], tt.P_REP[0], tt.V_BEG0_IG, tt.S_BEG0_IG, tt.H_BEG0_IG, tt.U_BEG0_IG, tt.G_BEG0_IG, tt.A_BEG0_IG, RT1};
            head = t("   Reinstoffwerte vor der Reaktion (Lin.-Komb. - Idg)", "   Pure-comp. values before the reaction (lin. comb. - Idg)");
            lab = "(beg)(0)iG  = ", exH = "[ExH(b)(0)iG]= ", exU = "[ExU(b)(0)iG]= ";
        } else {
            x = {tt.T_REP[0], tt.P_REP[0], tt.V_BEG0, tt.S_BEG0, tt.H_BEG0, tt.U_BEG0, tt.G_BEG0, tt.A_BEG0, RT1};
            head = t("   Reinstoffwerte vor der Reaktion (Lin.-Komb.)", "   Pure-comp. values before the reaction (lin. comb.)");
            lab = "(beg)(0)    = ", exH = "[ExH(b)(0)]  = ", exU = "[ExU(b)(0)]  = ";
        }
        break;
    case 2:
        x = {tt.T_REP[1], tt.P_REP[1], tt.V_GLOB_BEG, tt.S_GLOB_BEG, tt.H_GLOB_BEG, tt.U_GLOB_BEG, tt.G_GLOB_BEG, tt.A_GLOB_BEG, RT2};
        head = t("   Gemischwerte vor der Reaktion", "   Mixture values before the reaction");
        lab = "(glob)(beg) = ", exH = "[ExH(gl)(b)] = ", exU = "[ExU(gl)(b)] = ";
        break;
    case 3:
        x = {tt.T_REP[2], tt.P_REP[2], v.V_GLOB, tt.S_GLOB, v.H_GLOB, tt.U_GLOB, v.G_GLOB, tt.A_GLOB, RT3};
        head = t("   Gemischwerte nach der Reaktion", "   Mixture values after the reaction");
        lab = "(glob)      = ", exH = "[ExH(glob)]  = ", exU = "[ExU(glob)]  = ";
        break;
    default:
        if (ideal) {
            x = {tt.T_REP[3], tt.P_REP[3], tt.V_END0_IG, tt.S_END0_IG, tt.H_END0_IG, tt.U_END0_IG, tt.G_END0_IG, tt.A_END0_IG, RT4};
            head = t("   Reinstoffwerte nach der Reaktion (Lin.-Komb. - Idg)", "   Pure-comp. values after the reaction (lin. comb. - Idg)");
            lab = "(end)(0)iG  = ", exH = "[ExH(e)(0)iG]= ", exU = "[ExU(e)(0)iG]= ";
        } else {
            x = {tt.T_REP[3], tt.P_REP[3], tt.V_END0, tt.S_END0, tt.H_END0, tt.U_END0, tt.G_END0, tt.A_END0, RT4};
            head = t("   Reinstoffwerte nach der Reaktion (Lin.-Komb.)", "   Pure-comp. values after the reaction (lin. comb.)");
            lab = "(end)(0)    = ", exH = "[ExH(e)(0)]  = ", exU = "[ExU(e)(0)]  = ";
        }
        break;
    }
    // Entropy totals are multiples of R, and G, H, U and A are multiples of R T, so S is scaled by
    // the gas constant and the others by the state's R T from RT_REP. V is already in m3.
    const double S = kRg * x.S, H = x.f * x.H, U = x.f * x.U, G = x.f * x.G, Aa = x.f * x.Aa;
    // These exergies are measured against the environment state T_UMG and P_UMG but not yet
    // against the reference exergies, as the footnote lines say.
    const double exHv = H - p.T_UMG * S, exUv = U - p.T_UMG * S + p.P_UMG * x.V;
    add(head);
    add("T / K        = " + out.E(x.T));
    add("p / kPa      = " + out.E(x.P));
    add("V" + lab + out.E(x.V));
    add("S" + lab + out.E(S));
    add("H" + lab + out.E(H));
    add("U" + lab + out.E(U));
    add("G" + lab + out.E(G));
    add("A" + lab + out.E(Aa));
    add(exH + out.E(exHv) + "  *)");
    add(exU + out.E(exUv) + "  *)");
    add(t(" *)  Noch nicht auf die Umgebung bezogen", " *)  Not yet related to the environment"));
    add(t("     (Standard-Exergien der Elemente gleich Null):", "     (standard exergies of the elements equal to zero):"));
    add("     Ex(H) = H - TU * S");
    add("     Ex(U) = U - TU * S + pU * V");
    add(t("     nur als Differenz anwendbar   --->", "     applicable as differences only   --->"));
    // States 1 and 2 subtract the start reference exergy and add the start table exergy; states 3
    // and 4 use the end values.
    const bool start = state <= 2;
    const double phys = exHv - (start ? c.exreBeg : c.exreEnd);
    const double chem = phys + (start ? c.extabBeg : c.extabEnd);
    // Only the non-ideal block stores its values. The ideal-gas block for state 4 runs after the
    // real one and would otherwise overwrite them.
    if (!ideal) {
        c.keptPhys[static_cast<std::size_t>(state - 1)] = phys;
        c.keptChem[static_cast<std::size_t>(state - 1)] = chem;
    }
    if (pair == held::kTp || pair == held::kSp || pair == held::kHp) {
        add("ExH(phys)    = " + out.E(phys));
        if (prep.I_NO_EXTAB == 0) add("ExH(+chem)   = " + out.E(chem));
    }
    add(kDotLine);
}

namespace {

void Analysis::stateFunctions() {
    add(kDotLine);
    add(std::string(51, '='));
    add(t("  EXTENSIVE THERMOD. FUNKTIONEN DES REAG. SYSTEMS", "  EXTENSIVE THERMOD. FUNCTIONS OF THE REACT. SYSTEM"));
    add(std::string(51, '='));
    add(kDotLine);
    if (p.IDAT == reaction_data::kGivenByUser) consistencyWarning();
    // The ideal-gas variants are added only for a real-gas model and when the phase choice is not
    // liquid-only.
    const bool idealToo = models::realGas(p.IGAS) && p.IVLE != phases::kLiquid;
    if (runcodes::pureStart(p.I_DEF_ANF)) {
        // The ideal-gas block precedes the real one at the start and follows it at the end.
        if (idealToo) stateBlock(1, true);
        stateBlock(1, false);
    }
    stateBlock(2, false);
    stateBlock(3, false);
    phaseValues(ctx, prep, c, out);
    add(kDotLine);
    if (runcodes::pureEnd(p.I_DEF_ANF)) {
        stateBlock(4, false);
        if (idealToo) stateBlock(4, true);
    }
    add(kDotLine);
}

void Analysis::differences() {
    add(t("   Differenzen (end-beg) der thermodynam. Fktt.", "   Differences (end-beg) of the thermodyn. functions"));
    add("   " + std::string(de ? 44 : 53, '*'));
    const double dT = prep.T_ANA_E - prep.T_ANA_B, dp = prep.P_ANA_E - prep.P_ANA_B;
    if (std::fabs(dT) <= kZero)
        add("T(e) - T(b)          = " + F(dT, 13, 2));
    else
        add("T(e) - T(b)          = " + F(dT, 13, 2) + "   T(m) = " + F(prep.T_MEAN, 13, 2));
    // Decimals shrink as the pressure change grows. For example, dp = 2500 gives 1 decimal, while
    // any negative dp gets 3.
    const int decimals = dp >= 10000.0 ? 0 : (dp >= 1000.0 ? 1 : (dp >= 100.0 ? 2 : 3));
    add("p(e) - p(b)          = " + F(dp, 13, decimals));
    add("V(e) - V(b)          = " + F(c.dV, 13, 5));
    add("S(e) - S(b)          = " + F(c.dS, 13, 3));
    add("H(e) - H(b)          = " + F(c.dH, 13, 0));
    add("U(e) - U(b)          = " + F(c.dU, 13, 0));
    add("G(e) - G(b)          = " + F(c.dG, 13, 0));
    add("A(e) - A(b)          = " + F(c.dA, 13, 0));
    add("ExH(e) - ExH(b)      = " + F(c.dExH, 13, 0));
    add("ExU(e) - ExU(b)      = " + F(c.dExU, 13, 0));
    bool reacted = false;
    // Whether any reaction ran is judged by the extents, not by the amount changes.
    for (int j = 1; j <= NR; ++j) reacted = reacted || std::fabs(s.sol.XI_FROM_RN0(j).toDouble()) > kZero;
    double sum = 0.0;
    const thermo::CompVector<WideReal> byExtents = amountChanges(s);
    for (int i = 1; i <= N; ++i) {
        double dn = amountChange(s, byExtents, i);
        std::string role(23, ' ');
        // The German pass leaves the role blank when no reaction moved, while the English pass
        // always labels it.
        if (!de || reacted) {
            bool takesPart = false;
            for (int j = 1; j <= NR; ++j) takesPart = takesPart || std::fabs(p.RNY(i, j)) > kZero;
            if (dn < -1e-10)
                role = t("(Edukt)                ", "(Educt)                ");
            else if (dn > 1e-10)
                role = t("(Produkt)              ", "(Product)              ");
            else if (NR > 1 && takesPart)
                role = t("(Sich kompens. Stoff)  ", "(Compensated comp.)    ");
            else
                role = t("(Unbeteil. Zusatzstoff)", "(Not-reacting comp.)   ");
        }
        // The role is classified first with the same 1e-10 band, then tiny changes are zeroed for
        // printing and for the sum.
        if (std::fabs(dn) < 1e-10) dn = 0.0;
        add("n(" + I(i, 2) + ")(e) - n(" + I(i, 2) + ")(b)  = " + E(dn) + "  " + role);
        sum += dn;
    }
    // The sum uses a wider band of 1e-9, because rounded terms can leave a residue above the
    // per-species cut.
    if (std::fabs(sum) < 1e-9) sum = 0.0;
    add(t("SUMME (delta n)      = ", "SUM (delta n)        = ") + E(sum));
}

void Analysis::legend() {
    add(kDotLine);
    add(t("     Symbole", "     Symbols"));
    add(t("           b           Beginn", "           b           begin"));
    add(t("           e           Ende", "           e           end"));
    add(t("           m           mittel", "           m           mean"));
    add("           T(m)        = [T(e) - T(b)] / ln [T(e) / T(b)]");
    add(t("           d, del      delta (Differenz)", "           d, del      delta (difference)"));
    add(t("           U           Umgebung", "           U           environment"));
    add("           eta(C)      = 1 - T(U) / T(m)");
    add(t("           irr         irreversibel", "           irr         irreversible"));
    add(t("           revR        reversible Reaktion", "           revR        reversible reaction"));
    add(t("           irrR        irreversible Reaktion", "           irrR        irreversible reaction"));
    add(t("           Verlust_R   Verlust (durch die Reaktion)", "           destr_R     destruction (by reaction)"));
}

void Analysis::run() {
    frontMatter();
    // The standard-value exergy estimate applies only to a single reaction with T and p held.
    if (NR == 1 && pair == held::kTp) exergyEstimate();
    balance();
    add(kDotLine);
    // System exergies need an exergy table (I_NO_EXTAB 0) and a held pressure.
    if (isobaric && prep.I_NO_EXTAB == 0) systemExergies();
    stateFunctions();
    differences();
    legend();
}

} // namespace

void analysisSections(RunContext& ctx, const ResultPrep& prep, Completed& c, Records& out) {
    // Both passes append to the same `out` and update the same `c`. The German block therefore
    // precedes the English one in the file.
    Analysis{{out}, ctx, prep, c, true}.run();
    Analysis{{out}, ctx, prep, c, false}.run();
}

} // namespace detail
} // namespace vestral::eqsolv
