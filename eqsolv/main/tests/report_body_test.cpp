// The German report body behind the additional-information block: expected records composed
// from the layouts, with every number formed here from the state the fixture sets.

#include "eqsolv/main/result_file.hpp"
#include "eqsolv/main/zustand.hpp"

#include "harness.hpp"
#include "report_fixture.hpp"
#include "test_paths.hpp"

#include <common/constants.hpp>
#include <common/fixed_format.hpp>

#include <gtest/gtest.h>

#include <algorithm>
#include <tuple>
#include <utility>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace vestral::eqsolv {
namespace {

using thermo::KOEF;

// Checks the report body that buildResultRecords writes after the additional-information block.
// Each expected record is composed from the fixture's state with the same fixed formats, then
// compared record by record. Most tests start from gasRun, change a few fields of the context, and
// get the body through prepareResults and buildResultRecords; they compare either the whole body
// or a section cut out with slice. E, I2, stateRow, kDot, kRule and kMk rebuild the column layout,
// and R times the fixture temperature turns stored dimensionless values into energies. Later tests
// check ZUSTAND's state codes directly, the bytes OUTFILE writes, and whole runs on the demo
// input, one of them cut short by a write limit.
constexpr double R = kGasConstant;
// Every value field is 13 columns with 7 digits after the point; with a three-digit exponent the E
// is dropped, so 1e-400 is written 0.1000000-399, as the trace tests below expect.
std::string E(double v) { return formatE(v, 13, 7); }
// Component indices take two columns, so 3 becomes " 3" in heads such as "G0_ig( 3)".
std::string I2(int i) { return formatI(i, 2); }
// A record of 43 blanks and a dot, 44 columns in all; it separates blocks of the body and ends the
// slices of several tests.
const std::string kDot = std::string(43, ' ') + ".";
// The 61-dash rule; it also begins with the "-----" prefix that some slices stop at.
const std::string kRule(61, '-');
const std::string kMk = "     "; // marker of a component in a mixture phase

// The report body of a prepared state: the records after the additional-information block up to
// the analysis marker (or the end).
std::vector<std::string> body(RunContext& ctx) {
    ResultPrep prep;
    // prepareResults has to run before buildResultRecords, which reads what it prepared; the clock
    // passed is the fixture's kClock.
    prepareResults(ctx, kClock, prep);
    const auto lines = buildResultRecords(ctx, prep);
    const auto start = std::find(lines.begin(), lines.end(), "   Thermod. Funktionen des reag. Systems (Ende)");
    // A missing end marker, or fewer than three records from it, gives an empty body, so a
    // comparison fails on missing records instead of reading past the end.
    if (start == lines.end() || lines.end() - start < 3) return {};
    // The body ends at the first record beginning with the byte \xA7, or at the end of the records
    // when none does.
    const auto end = std::find_if(start, lines.end(), [](const std::string& l) { return l.rfind("\xA7", 0) == 0; });
    // The three skipped records are the end marker, its rule of 51 equals signs and a kDot record,
    // the same three the file test searches for.
    return {start + 3, end};
}

// Records from the first one beginning with `first` up to the next record beginning with `stop`
// (an empty `stop`: the next empty record), exclusive.
std::vector<std::string> slice(const std::vector<std::string>& lines, const std::string& first, const std::string& stop) {
    // A prefix match: rfind at position 0 only looks at the start of each record.
    auto a = std::find_if(lines.begin(), lines.end(), [&](const std::string& l) { return l.rfind(first, 0) == 0; });
    // The stop search starts one past the first record, so that record is kept even when it also
    // matches stop; a missing first record gives an empty result. Tests pass the stop "~" to take
    // everything from the matching record onward and then read front().
    auto b = std::find_if(a == lines.end() ? a : a + 1, lines.end(),
                          [&](const std::string& l) { return stop.empty() ? l.empty() : l.rfind(stop, 0) == 0; });
    return {a, b};
}


// With four-column codes the row is 36 columns: a four-column index, 5 blanks, standard-state
// code, 6 blanks, start code, 9 blanks, end code.
std::string stateRow(int i, const std::string& std0, const std::string& beg, const std::string& end) {
    return formatI(i, 4) + std::string(5, ' ') + std0 + std::string(6, ' ') + beg + std::string(9, ' ') + end;
}

// The explanation of the state codes, appended whole after the pure-state table; its first record
// holds a byte above 0x7F that the file test looks for.
const std::vector<std::string> kLegend = {
    "Erl\xE4uterung: S         Feststoff",
    "             S(u)      Feststoff [unsicher]",
    "             S(p)      Feststoff [p < p(TP)]",
    "             L         Fluessigkeit",
    "             L(u)      Fluessigkeit [unsicher]",
    "             V         Gas",
    "             U         Ueberkritisches Gas",
    "             F         Ueberkritisches Fluid",
    "             X         nicht zuzuordnen",
    "             p(i)      \"Partial\"druck [= p(LV)oi]",
    "             T(D)(ND)  Zersetzungstemperatur"};

// The whole body of the gas run, record by record.
std::vector<std::string> expectedGasBody() {
    auto ctx = gasRun(); // the values as set, before the writer changes any
    const RunInput& p = ctx->s.inp;
    const Solution& r = ctx->s.sol;
    const Totals& t = ctx->s.tot;
    const PureValues& pv = ctx->s.pure;
    const MainItems& m = ctx->m;
    // T and P match the fixture's run. RT turns stored dimensionless energies into the reported
    // ones, and R alone scales entropies and heat capacities.
    const double T = 380.0, P = 200.0, RT = R * T;
    std::vector<std::string> w;
    auto add = [&w](const std::string& s) { w.push_back(s); };
    // Reaction quantities at equilibrium.
    add(".");
    add("Molare Reaktionsgroessen nach der Reaktion (V)");
    // The residual of reaction 1 is held as 1.5e-9 in units of RT; the next record repeats it
    // without dimension.
    add("del(R 1)g(T,p) = " + E(RT * 1.5e-9) + "  [Gleichgew.: -> 0]");
    add(std::string(16, ' ') + "(" + E(1.5e-9) + ") (dim.-los)");
    add("del(R 1)h      = " + E(RT * -14.2));
    // s = (h - g) / T with h = RT x -14.2 and g = RT x 1.5e-9, which reduces to R x (-14.2 -
    // 1.5e-9).
    add("del(R 1)s      = " + E(R * (-14.2 - 1.5e-9)));
    add("del(R 1)v      = " + E(-31.6));
    // Standard functions of the components (formation data; 1E-37 is an empty datum).
    add(kDot);
    add(kRule);
    add("Verwendete thermodyn. Standardfunktionen der Komponenten");
    add("[Bildungsgr\xF6\xDF" "en]");
    add("(Cp:   1, 2 -> iG;   3 -> S;   4 -> L)");
    add("                     [Zusatzphase(n)]");
    add("Cp-Var.: del(R)Cp = Fu (T)" + std::string(21, ' '));
    add("Komp.       H             G             S       Cp");
    // Each row holds formation H, G and S, then the Cp choice 1 padded to the row's width; the
    // first two components have zero formation H and G.
    add("   1  " + E(0.0) + " " + E(0.0) + " " + E(191.5) + "  1          ");
    add("   2  " + E(0.0) + " " + E(0.0) + " " + E(130.6) + "  1          ");
    add("   3  " + E(-45940.0) + " " + E(-16367.0) + " " + E(192.8) + "  1          ");
    add(kDot);
    // States of the pure components: N2 and H2 above their critical temperatures and below their
    // critical pressures at 298.15 K and 380 K; NH3 between melting and critical temperature,
    // gas by its vapour pressure of 1000 kPa at 101.325 kPa and at 200 kPa. Start and end
    // state are one state: one column.
    add(kRule);
    add("===>  Zustandsverhalten der Reinstoffe  <===");
    add(kDot);
    add("Komp.   T0, p0      T, p                    T(D)(ND)/K");
    add("-----   ------   ----------                 ----------");
    // The two components above their critical temperatures get U in both columns; the end column
    // stays blank because start and end are one state.
    add(stateRow(1, "U   ", "U   ", "    "));
    add(stateRow(2, "U   ", "U   ", "    "));
    // Only component 3 has a value in the decomposition column: 8 blanks and " 1200.500" after its
    // 36-column state row.
    add(stateRow(3, "V   ", "V   ", "    ") + std::string(8, ' ') + " 1200.500");
    // Only the component that is gas by its vapour pressure gets a p(i) record.
    add("     p( 3)/kPa: " + E(1000.0));
    add(kDot);
    for (const auto& l : kLegend) add(l);
    add(kRule);
    add(".");
    // Standard reaction functions: -N2 - 3 H2 + 2 NH3 from the formation data.
    add("  Idgas (ig) Grundreaktionsfunktionen (Reinst.)");
    add("  (einschl. reine Zusatzphasen!; isotherm-isobar)");
    add(kDot);
    // dgSt = 2 x -16367 = -32734, dhSt = 2 x -45940 = -91880, dsSt = 385.6 - 191.5 - 391.8 =
    // -197.7.
    const double dgSt = 2.0 * -16367.0, dhSt = 2.0 * -45940.0, dsSt = 2.0 * 192.8 - 191.5 - 3.0 * 130.6;
    add("del(R 1)g(0,ig)(st) = " + E(dgSt) + "  [= del(R 1)ex(0,ig)(st)]");
    add("del(R 1)h(0,ig)(st) = " + E(dhSt));
    add("del(R 1)s(0,ig)(st) = " + E(dsSt));
    add("(-->  aus ig Bildungsfunktionen)");
    // One fifth of dgSt, -6546.8.
    add("del(R 1)[g0*Xi](U)  = " + E(0.2 * dgSt) + "   (<--- realer St.-Zust.)");
    add(kDot);
    add("[zur Kontrolle: T/K = " + E(T) + "  p/kPa = " + E(P) + "]");
    // At 200 kPa, 2 ln(200 / 101.325) is about 1.360, so the first value is RT x 4.61 and the
    // second RT x 3.25 alone.
    add("del(R 1)g(0) = " + E(RT * (3.25 + 2.0 * std::log(P / 101.325))) + "  [bei p(0)]");
    add("del(R 1)g(0) = " + E(RT * 3.25));
    double g = 0, h = 0;
    // Sums coefficient times the dimensionless ideal-gas G0 and H0 over the three components of
    // reaction 1, as the fixture holds them, before scaling by RT.
    for (int i = 1; i <= 3; ++i) g += p.RNY(i, 1) * p.G0_iG(i), h += p.RNY(i, 1) * p.H0_iG(i);
    g *= RT, h *= RT;
    // P x vm equals RT, so with v = -2 vm the term v x P is -2 RT: a = g + 2 RT and u = h + 2 RT
    // below.
    const double vm = RT / P, v = -2.0 * vm, sr = (h - g) / T;
    // T - 298.15 = 81.85 K times the reaction entropy, plus g.
    add("del(R 1)ex(0)= " + E((T - 298.15) * sr + g));
    // 1 - 298.15 / 380 is about 0.2154, the share of h written as eq(0).
    add("del(R 1)eq(0)= " + E((1.0 - 298.15 / T) * h) + "  [von q(irrR)]");
    add("del(R 1)h(0) = " + E(h));
    add("del(R 1)s(0) = " + E(sr));
    add("del(R 1)v(0) = " + E(v));
    add("del(R 1)a(0) = " + E(g - v * P));
    add("del(R 1)u(0) = " + E(h - v * P));
    add(kRule);
    // Corresponding pure-substance values (mixture compared with mixture).
    add(".");
    add("--->  korrespondierende Reinstoffwerte");
    add(std::string(31, ' ') + "(T * S)   [p(0)]");
    // Each heat capacity is R times the fixture's dimensionless value, followed by the five-blank
    // marker.
    for (int i = 1; i <= 3; ++i) add("Cp0_ig(" + I2(i) + ")   = " + E(R * p.CP0_iG(i)) + kMk);
    for (int i = 1; i <= 3; ++i)
        add("G0_ig(" + I2(i) + ")    = " + E(RT * p.G0_iG(i)) + kMk + "  [" + E(RT * (p.G0_iG(i) - std::log(P / 101.325))) + "]");
    for (int i = 1; i <= 3; ++i) add("H0_ig(" + I2(i) + ")    = " + E(RT * p.H0_iG(i)) + kMk);
    for (int i = 1; i <= 3; ++i) {
        // Dimensionless H0 - G0 is S0 / R, since G = H - T S; R restores S0, and T x S0 fills the
        // parenthesis.
        const double s0 = R * (p.H0_iG(i) - p.G0_iG(i));
        add("S0_ig(" + I2(i) + ")    = " + E(s0) + " (" + E(T * s0) + ")" + kMk);
    }
    add(std::string(31, ' ') + "Ex0_iG(phys)");
    // The formation Gibbs energies subtracted as reference; the first two components carry the
    // empty datum 1E-37, while the liquid test below uses 0.0 there.
    const double gfNH3[3] = {1e-37, 1e-37, -16367.0};
    for (int i = 1; i <= 3; ++i) {
        const double s0 = R * (p.H0_iG(i) - p.G0_iG(i));
        // phys = H0 - 298.15 x S0 - reference, and the same value fills both columns of the
        // record.
        const double phys = RT * p.H0_iG(i) - 298.15 * s0 - gfNH3[i - 1];
        add("Ex0_iG(" + I2(i) + ")   = " + E(phys) + " (" + E(phys) + ")" + kMk); // no exergy table
    }
    add(kDot);
    // Every component has the ideal-gas molar volume RT / P.
    for (int i = 1; i <= 3; ++i) add("V0_ig(" + I2(i) + ")    = " + E(vm) + kMk);
    // Since P x vm = RT, A0 is RT x (G0 - 1), and U0 below is likewise RT x (H0 - 1).
    for (int i = 1; i <= 3; ++i) add("A0_ig(" + I2(i) + ")    = " + E(RT * p.G0_iG(i) - P * vm) + kMk);
    for (int i = 1; i <= 3; ++i) add("U0_ig(" + I2(i) + ")    = " + E(RT * p.H0_iG(i) - P * vm) + kMk);
    // Further additional information.
    add(std::string(44, '*'));
    add(kDot);
    add(kDot);
    add(kDot);
    add("---> Weitere Zusatzinformationen");
    add("     ***************************");
    add(kDot);
    // The count 7 and limit 200 come from the fixture; the iteration test below shows which limit
    // is written for each method.
    add("It nr (equilib.)  =    7  (max it nr =  200)");
    add(kDot);
    add("VDB_NR( 1)   =   11   Stickstoff          ");
    add("VDB_NR( 2)   =   12   Wasserstoff         ");
    add("VDB_NR( 3)   =   13   Ammoniak            ");
    add(kDot);
    add("[Activ.-Koeff.:  f = gamma]");
    // ln f is the log of the mixture coefficient over the pure one, so it equals the difference of
    // the next two blocks.
    for (int i = 1; i <= 3; ++i) add("ln f_V(" + I2(i) + ")   = " + E(std::log(r.PHIS_V(i) / pv.PHI0S(i))));
    for (int i = 1; i <= 3; ++i) add("ln ph*_V(" + I2(i) + ") = " + E(std::log(r.PHIS_V(i))));
    for (int i = 1; i <= 3; ++i) add("ln ph0*(" + I2(i) + ")  = " + E(std::log(pv.PHI0S(i))));
    for (int i = 1; i <= 3; ++i) add("eps(" + I2(i) + ")      = " + E(r.EPS(i)));
    // The derivative of ln f is likewise the difference of the two derivative blocks that follow
    // it, and the same holds for pressure.
    for (int i = 1; i <= 3; ++i) add("dln f/dT(" + I2(i) + ") = " + E(r.DLN_PHS_DT(i) - pv.DLN_PH0S_DT(i)));
    for (int i = 1; i <= 3; ++i) add("dlnph*/dT(" + I2(i) + ")= " + E(r.DLN_PHS_DT(i)));
    for (int i = 1; i <= 3; ++i) add("dlnph0*dT(" + I2(i) + ")= " + E(pv.DLN_PH0S_DT(i)));
    for (int i = 1; i <= 3; ++i) add("dlnfV/dp(" + I2(i) + ") = " + E(r.DLN_PHS_DP(i) - pv.DLN_PH0S_DP(i)));
    for (int i = 1; i <= 3; ++i) add("dlnph*/dp(" + I2(i) + ")= " + E(r.DLN_PHS_DP(i)));
    for (int i = 1; i <= 3; ++i) add("dlnph*0dp(" + I2(i) + ")= " + E(pv.DLN_PH0S_DP(i)));
    for (int i = 1; i <= 3; ++i) add("v0_L(" + I2(i) + ")     = " + E(p.VO_L(i)) + kMk);
    for (int i = 1; i <= 3; ++i) add("v_V(" + I2(i) + ")      = " + E(r.V_V_I(i)) + kMk);
    for (int i = 1; i <= 3; ++i) add("v0_V(" + I2(i) + ")     = " + E(pv.V0_V(i)) + kMk);
    add("v_iG         = " + E(vm)); // mole fractions sum to 1
    // 0.8 + 2.4 + 0.4 = 3.6 kmol in all, the divisor of the molar g values.
    const double nSum = 0.8 + 2.4 + 0.4;
    add("G(glob)      = " + E(RT * -25.0)); // gas only: the homogeneous vapour
    add("G(V)         = " + E(RT * -25.0));
    add("G(L)         = " + E(0.0));
    add("G(hom_V)     = " + E(RT * -25.0));
    add("G(hom_L)     = " + E(0.0));
    // RT x -25 / 3.6, about -6.94 RT.
    add("g(glob)(m)   = " + E(RT * -25.0 / nSum));
    add("g(V)(m)      = " + E(RT * -25.0 / nSum));
    add("g(L)(m)      = " + E(0.0));
    add("g(hom_V)(m)  = " + E(RT * -25.0 / nSum));
    add("g(hom_L)(m)  = " + E(0.0));
    // asDouble gives the amount as a double; a trace held only by its logarithm is tested
    // separately below.
    for (int i = 1; i <= 3; ++i) add("n_hom_V(" + I2(i) + ")  = " + E(r.RN.asDouble(i)));
    for (int i = 1; i <= 3; ++i) add("n_hom_L(" + I2(i) + ")  = " + E(0.0));
    // Calculation details: first empty record of the body.
    add("");
    add("Zusatzangaben zur Rkt.-Berechnung");
    add("Version vom    12.01.2011");
    add("Berechn.-Datum 26-03-07 09:05:01");
    add("");
    add("NRR          =  1");
    add("I_DEF_BEG    =  1");
    add("KOMP.( 1)    = Stickstoff          ");
    add("KOMP.( 2)    = Wasserstoff         ");
    add("KOMP.( 3)    = Ammoniak            ");
    add("CAS-NR( 1)   = 7727-37-9   ");
    add("CAS-NR( 2)   = 1333-74-0   ");
    add("CAS-NR( 3)   = 7664-41-7   ");
    add("VDB-NR( 1)   =    11");
    add("VDB-NR( 2)   =    12");
    add("VDB-NR( 3)   =    13");
    add("T / K        = " + E(T));
    add("p / kPa      = " + E(P));
    add("V / m^3      = " + E(56.0));
    // (H - G) / T with H = RT x -4 and G = RT x -25 gives R x 21.
    add("S / (kJ/K)   = " + E(R * (-4.0 - -25.0)));
    add("I_TPVS(E)    = -1");
    // Initial amounts from the fixture, each followed by the five-blank marker.
    for (int i = 1; i <= 3; ++i) add("n0(" + I2(i) + ")       = " + E(p.RN0(i)) + kMk);
    add("IGAS         =  0");
    add("IGL(L)       =  0");
    add("I_BER_M(OUT) =  1");
    add("DET_G(het)   = " + E(RT * 0.125));
    add("A(glob)      = " + E(RT * -25.0 - 56.0 * P)); // reference volume 0 with a data bank
    // With V = 56 and P = 200 the term V x P is 11200, subtracted from RT x G above and from RT x
    // H here.
    add("U(glob)      = " + E(RT * -4.0 - 56.0 * P));
    add("SU_D(LV)X    = " + E(0.0625));
    // Start values.
    add("");
    add("Anfangswerte vor Beginn der Reaktion");
    add("");
    add("Ber.-M.(beg) =  1");
    add("T(beg)       = " + E(T));
    add("P(beg)       = " + E(P));
    add("etaV(beg)    = " + E(1.0));
    add("pLV(beg)     = " + E(0.0));
    add("pVL(beg)     = " + E(0.0));
    // In the gas run all initial amounts are in the vapour, so n0_V repeats n0 and every n0_L is
    // zero.
    for (int i = 1; i <= 3; ++i) add("n0(" + I2(i) + ")       = " + E(p.RN0(i)) + kMk);
    for (int i = 1; i <= 3; ++i) add("n0_V(" + I2(i) + ")     = " + E(p.RN0(i)) + kMk);
    for (int i = 1; i <= 3; ++i) add("n0_L(" + I2(i) + ")     = " + E(0.0) + kMk);
    for (int i = 1; i <= 3; ++i) add("G0_rG(" + I2(i) + ")    = " + E(RT * pv.G0_RG(i)));
    for (int i = 1; i <= 3; ++i) add("H0_rG(" + I2(i) + ")    = " + E(RT * pv.H0_RG(i)));
    add("G(beg)(0)    = " + E(RT * t.G_BEG0));
    add("H(beg)(0)    = " + E(RT * t.H_BEG0));
    add("S(beg)(0)    = " + E(R * t.S_BEG0));
    add("V(beg)(0)    = " + E(t.V_BEG0));
    add("A(beg)(0)    = " + E(RT * t.A_BEG0));
    add("U(beg)(0)    = " + E(RT * t.U_BEG0));
    add("G(hom_V,beg) = " + E(RT * m.G_HOM_V_BEG));
    add("G(hom_L,beg) = " + E(0.0));
    add("G(V)(beg)    = " + E(RT * m.G_HOM_V_BEG)); // gas only: the homogeneous vapour
    add("G(L)(beg)    = " + E(0.0));
    add("G(glob)(beg) = " + E(RT * m.G_HOM_V_BEG));
    add("H(hom_V,beg) = " + E(RT * m.H_HOM_V_BEG));
    add("H(hom_L,beg) = " + E(0.0));
    add("H(V)(beg)    = " + E(RT * m.H_HOM_V_BEG));
    add("H(L)(beg)    = " + E(0.0));
    add("H(glob)(beg) = " + E(RT * m.H_HOM_V_BEG));
    // Start entropy from the start H and G, as for S above: R x (H - G).
    const double sBeg = R * (m.H_HOM_V_BEG - m.G_HOM_V_BEG);
    add("S(hom_V,beg) = " + E(sBeg));
    add("S(hom_L,beg) = " + E(0.0));
    add("S(V)(beg)    = " + E(sBeg));
    add("S(L)(beg)    = " + E(0.0));
    add("S(glob)(beg) = " + E(sBeg));
    // The start volume 63 gives the 63 x 200 = 12600 subtracted in the A and U records below.
    add("V(hom_V,beg) = " + E(63.0));
    add("V(hom_L,beg) = " + E(0.0));
    add("V(V)(beg)    = " + E(63.0));
    add("V(L)(beg)    = " + E(0.0));
    add("V(glob)(beg) = " + E(63.0));
    add("A(glob)(beg) = " + E(RT * m.G_HOM_V_BEG - 63.0 * P));
    add("U(glob)(beg) = " + E(RT * m.H_HOM_V_BEG - 63.0 * P));
    add("G(end)(0)    = " + E(RT * t.G_END0));
    add("H(end)(0)    = " + E(RT * t.H_END0));
    add("S(end)(0)    = " + E(R * t.S_END0));
    add("V(end)(0)    = " + E(t.V_END0));
    add("A(end)(0)    = " + E(RT * t.A_END0));
    add("U(end)(0)    = " + E(RT * t.U_END0));
    add("S/H/U(fix)   = " + E(0.0));
    add("V(fix)       = " + E(0.0));
    add("X_FU(LV,beg) = " + E(0.0));
    add("SU_D(LV)X(a) = " + E(0.0));
    return w;
}

TEST(ReportBody, GasRunRecordByRecord) {
    // A second gasRun: expectedGasBody reads its values from its own context, untouched by the
    // writer that runs on this one.
    auto ctx = gasRun();
    expectLines(body(*ctx), expectedGasBody());
}

// Bank numbers as the bank's 16-bit field holds them, wider than their report fields (I4 before
// the name, I5 at the end of its record): each is written whole in the columns it needs, the name
// keeps its column behind at least one blank, and no field is reported as unshown.
TEST(ReportBody, BankNumbersWiderThanTheirFields) {
    auto ctx = gasRun();
    // 32767 and -32768 are the ends of the 16-bit range; 9999 still fits four columns.
    ctx->s.bank.text.VDB_NR[0] = 32767;
    ctx->s.bank.text.VDB_NR[1] = -32768;
    ctx->s.bank.text.VDB_NR[2] = 9999;
    ResultPrep prep;
    prepareResults(*ctx, kClock, prep);
    UnshownFields unshown;
    // The UnshownFields receives whatever the writer reports as not shown, checked empty just
    // below.
    const auto lines = buildResultRecords(*ctx, prep, nullptr, &unshown);
    EXPECT_EQ(unshown.report, "");
    EXPECT_EQ(unshown.values, "");
    // After "= " the name starts 7 columns on in every record: 5 digits and 2 blanks, 6 characters
    // and 1 blank, or 4 digits and 3 blanks.
    expectLines(slice(lines, "VDB_NR( 1)", kDot),
                {"VDB_NR( 1)   = 32767  Stickstoff          ", "VDB_NR( 2)   = -32768 Wasserstoff         ",
                 "VDB_NR( 3)   = 9999   Ammoniak            "});
    // The trailing I5 field pads 9999 to five columns, while -32768 takes six.
    expectLines(slice(lines, "VDB-NR( 1)", "T / K"), {"VDB-NR( 1)   = 32767", "VDB-NR( 2)   = -32768", "VDB-NR( 3)   =  9999"});
}


// Variants of the gas run: the records of one section, composed from the layouts.
TEST(ReportBody, LiquidRunCoefficientsAndVapourPressures) {
    auto ctx = gasRun();
    RunInput& p = ctx->s.inp;
    // IVLE = 2 makes it a liquid run, named (L) in the header; IHLV = 2 and IPT_LV = 3 appear as
    // the (2) and (3) tags below.
    p.IVLE = 2;
    p.IHLV = 2;
    for (int i = 1; i <= 3; ++i) {
        // Vapour pressures 50, 100 and 150; liquid coefficients 1.2, 1.3 and 1.4; enthalpies 11,
        // 12 and 13 in units of RT.
        p.PO_LV(i) = 50.0 * i;
        p.IPT_LV(i) = 3;
        ctx->s.pure.H0_LV(i) = 10.0 + i;
        ctx->s.sol.GAMMA_L(i) = 1.1 + 0.1 * i;
        ctx->s.sol.DLN_F_DT(i) = 0.01 * i;
    }
    const auto b = body(*ctx);
    EXPECT_EQ(b[1], "Molare Reaktionsgroessen nach der Reaktion (L)");
    const PureValues& pv = ctx->s.pure;
    const double RT = R * 380.0;
    std::vector<std::string> w{"[Activ.-Koeff.:  f = gamma]"};
    for (int i = 1; i <= 3; ++i) w.push_back("ln f_L(" + I2(i) + ")   = " + E(std::log(1.1 + 0.1 * i)));
    // The pure values are not set here, so they come from gasRun: 0.99, 0.98 and 0.97 before the
    // logarithm.
    for (int i = 1; i <= 3; ++i) w.push_back("ln ph0*(" + I2(i) + ")  = " + E(std::log(1.0 - 0.01 * i)));
    for (int i = 1; i <= 3; ++i) w.push_back("dln f/dT(" + I2(i) + ") = " + E(0.01 * i));
    for (int i = 1; i <= 3; ++i) w.push_back("dlnph0*dT(" + I2(i) + ")= " + E(pv.DLN_PH0S_DT(i)));
    for (int i = 1; i <= 3; ++i) w.push_back("dlnph*0dp(" + I2(i) + ")= " + E(pv.DLN_PH0S_DP(i)));
    for (int i = 1; i <= 3; ++i) w.push_back("p0_LV(" + I2(i) + ")    = " + E(50.0 * i) + " (3)" + kMk);
    for (int i = 1; i <= 3; ++i) w.push_back("h0_LV(" + I2(i) + ")    = " + E(RT * (10.0 + i)) + " (2)" + kMk);
    for (int i = 1; i <= 3; ++i) w.push_back("v0_L(" + I2(i) + ")     = " + E(0.03 + 0.01 * i) + kMk);
    // The coefficient section runs up to the G(glob) record; its v0_L values 0.04 to 0.06 are the
    // fixture's.
    expectLines(slice(b, "[Activ.-Koeff.", "G(glob)"), w);
    // Liquid standard reaction functions and pure values use the liquid functions.
    EXPECT_EQ(std::count(b.begin(), b.end(), "  Liquid-(L)-Grundreaktionsfunktionen (Reinst.)"), 1);
    for (int i = 1; i <= 3; ++i) {
        const double s0L = R * (p.H0_L(i) - p.G0_L(i));
        // Slicing to "~" puts the first record with that head at front(), whatever follows it.
        EXPECT_EQ(slice(b, "S0_L(" + I2(i) + ")", "~").front(),
                  "S0_L(" + I2(i) + ")     = " + E(s0L) + " (" + E(380.0 * s0L) + ")" + kMk);
        EXPECT_EQ(slice(b, "V0_L(" + I2(i) + ")", "~").front(), "V0_L(" + I2(i) + ")     = " + E(0.03 + 0.01 * i) + kMk);
    }
}

TEST(ReportBody, LiquidStandardFunctionsAndPureValues) {
    auto ctx = gasRun();
    RunInput& p = ctx->s.inp;
    p.IVLE = 2;
    // Liquid G0 of -23, -24 and -25, and H0 of -1, -3 and -5.
    for (int i = 1; i <= 3; ++i) p.G0_L(i) = -22.0 - i, p.H0_L(i) = 1.0 - 2.0 * i;
    const auto b = body(*ctx);
    const double T = 380.0, P = 200.0, RT = R * T;
    // -N2 - 3 H2 + 2 NH3 in the liquid.
    const double g = RT * (23.0 + 3.0 * 24.0 - 2.0 * 25.0), h = RT * (1.0 + 3.0 * 3.0 - 2.0 * 5.0);
    // Liquid volumes 0.04, 0.05 and 0.06 give v = -0.04 - 0.15 + 0.12 = -0.07; sr = -45 R.
    const double v = -0.04 - 3.0 * 0.05 + 2.0 * 0.06, sr = (h - g) / T;
    expectLines(slice(b, "del(R 1)ex(0)", "-----"),
                {"del(R 1)ex(0)= " + E((T - 298.15) * sr + g), "del(R 1)eq(0)= " + E((1.0 - 298.15 / T) * h) + "  [von q(irrR)]",
                 "del(R 1)h(0) = " + E(h), "del(R 1)s(0) = " + E(sr), "del(R 1)v(0) = " + E(v),
                 "del(R 1)a(0) = " + E(g - v * P), "del(R 1)u(0) = " + E(h - v * P)});
    const double gf[3] = {0.0, 0.0, -16367.0}; // reference term: formation Gibbs energy of the gas
    for (int i = 1; i <= 3; ++i) {
        // The same exergy form as the gas block, with the liquid functions and the volume 0.03 +
        // 0.01 i.
        const double s0L = R * (p.H0_L(i) - p.G0_L(i)), phys = RT * p.H0_L(i) - 298.15 * s0L - gf[i - 1];
        EXPECT_EQ(slice(b, "G0_L(" + I2(i) + ")", "~").front(), "G0_L(" + I2(i) + ")     = " + E(RT * p.G0_L(i)) + kMk);
        EXPECT_EQ(slice(b, "H0_L(" + I2(i) + ")", "~").front(), "H0_L(" + I2(i) + ")     = " + E(RT * p.H0_L(i)) + kMk);
        EXPECT_EQ(slice(b, "Ex0_L(" + I2(i) + ")", "~").front(), "Ex0_L(" + I2(i) + ")    = " + E(phys) + " (" + E(phys) + ")" + kMk);
        const double vol = 0.03 + 0.01 * i;
        EXPECT_EQ(slice(b, "A0_L(" + I2(i) + ")", "~").front(), "A0_L(" + I2(i) + ")     = " + E(RT * p.G0_L(i) - P * vol) + kMk);
        EXPECT_EQ(slice(b, "U0_L(" + I2(i) + ")", "~").front(), "U0_L(" + I2(i) + ")     = " + E(RT * p.H0_L(i) - P * vol) + kMk);
    }
    EXPECT_EQ(std::count(b.begin(), b.end(), "Keine Berechnung CP0_L(i) aus CP0_iG(i)"), 1);
    // No ideal-gas volume records are written in a liquid run.
    EXPECT_EQ(slice(b, "V0_ig(", "~").size(), 0u);
}

TEST(ReportBody, UniquacParameters) {
    auto ctx = gasRun();
    // IGL = 9 selects the parameter block checked here; R and Q come from PAR_R and Q_UNIQU,
    // indices 0 to 2 for components 1 to 3.
    ctx->s.inp.IGL = 9;
    for (int i = 1; i <= 3; ++i) {
        ctx->s.ww.PAR_R[static_cast<std::size_t>(i - 1)] = 0.9 + i;
        ctx->s.ww.Q_UNIQU[static_cast<std::size_t>(i - 1)] = 0.8 + i;
    }
    const auto b = body(*ctx);
    std::vector<std::string> w{"Modellparameter fuer Realverhalten", "", ""};
    for (int i = 1; i <= 3; ++i) w.push_back("R_UNIQU(" + I2(i) + ")  = " + E(0.9 + i));
    for (int i = 1; i <= 3; ++i) w.push_back("Q_UNIQU(" + I2(i) + ")  = " + E(0.8 + i));
    // The report shows the coordination number as read, 0.0, although the context holds 10 once
    // the body is built.
    w.push_back("Koord.-Zahl  = " + E(0.0));
    w.push_back("Subsystem  1 +  2");
    expectLines(slice(b, "Modellparameter", "AL("), w);
    EXPECT_EQ(ctx->s.ww.KOORD_ZAHL, 10.0); // the usual coordination number where none was given
}

// The gas run as a vapour-liquid run, 2 kmol of vapour and 1.2 kmol of liquid, vapour pressures
// 80, 160 and 240 kPa, activity coefficients 1.15, 1.1 and 1.05; its third component a trace of
// the stand-in 0.5e-300 kmol in each phase.
auto vapourLiquidTraceRun() {
    // IVLE = 3, with 0.5 + 1.5 kmol of vapour and 0.3 + 0.9 kmol of liquid for the first two
    // components; RN is set to the phase sums.
    auto ctx = gasRun();
    RunInput& p = ctx->s.inp;
    p.IVLE = 3;
    const double nV[3] = {0.5, 1.5, 0.5e-300}, nL[3] = {0.3, 0.9, 0.5e-300};
    for (int i = 1; i <= 3; ++i) {
        ctx->s.vle.RN_V(i) = nV[i - 1];
        ctx->s.vle.RN_L(i) = nL[i - 1];
        ctx->s.sol.RN.set(i, nV[i - 1] + nL[i - 1]);
        p.PO_LV(i) = 80.0 * i;
        // 1.2 - 0.05 i gives 1.15, 1.1 and 1.05.
        ctx->s.sol.GAMMA_L(i) = 1.2 - 0.05 * i;
    }
    return ctx;
}

// A trace carried in its logarithm, 1e-400 kmol in the vapour and the liquid alike (stand-ins of
// 0.5e-300 kmol in each phase beside the amount 1e-300 in the double): its line of the check
// holds its true mole fractions, 0.25e-400 x 200 kPa x eps in the vapour (2 kmol) and
// 0.5e-400 / 1.2 x 240 kPa x 1.05 in the liquid (1.2 kmol).
TEST(ReportBody, CheckLineOfATraceFromItsTrueAmount) {
    auto ctx = vapourLiquidTraceRun();
    // setFromLog stores the amount by its natural logarithm, -400 ln 10, since 1e-400 lies below
    // the double range.
    ctx->s.sol.RN.setFromLog(3, -400.0 * std::log(10.0));
    const auto b = body(*ctx);
    const auto lines = slice(b, "Kontrolle", kDot);
    // Without Henry components the section holds six records, one fewer than the Henry test's
    // seven; the third component's line is the last.
    ASSERT_EQ(lines.size(), 6u);
    // eps(3) is 1 + 0.002 x 3 = 1.006 in this fixture, as the equilibrium test's formula shows;
    // x_V is 0.25e-400 and x_L is 0.5e-400 / 1.2.
    const double left = 0.25 * 200.0 * 1.006, right = 0.5 / 1.2 * 240.0 * 1.05;
    const std::string& l = lines[5];
    // Columns 0 to 10 hold the index and 7 blanks, 11 to 23 the left value, 24 to 26 " = ", and 27
    // to 39 the right value.
    ASSERT_EQ(l.substr(0, 11), "( 3)" + std::string(7, ' '));
    // log10Field reads the field as a base-10 logarithm so it compares beyond the double range;
    // the left side is log10(50.3) - 400, about -398.298.
    EXPECT_NEAR(test::log10Field(l.substr(11, 13)), std::log10(left) - 400.0, 1e-7) << l;
    EXPECT_EQ(l.substr(24, 3), " = ");
    EXPECT_NEAR(test::log10Field(l.substr(27, 13)), std::log10(right) - 400.0, 1e-7) << l;
}

// The same trace at 1e-1200 kmol, following Henry's law: each side of its line lies below the
// field's smallest magnitude (0.25e-1200 x 200 kPa x eps, 0.5e-1200 / 1.2 x 240 kPa x 1.05) and is
// written at it, not as the amount held there times the pressure; the record is named once.
TEST(ReportBody, CheckLineOfATraceBelowTheFieldAtItsBound) {
    auto ctx = vapourLiquidTraceRun();
    ctx->s.pure.N_HENRY = 1;
    ctx->s.pure.I_HENRY(3) = 1;
    // 1e-1200 puts both sides below 1e-1000, the smallest magnitude the field writes, as
    // 0.1000000-999.
    ctx->s.sol.RN.setFromLog(3, -1200.0 * std::log(10.0));
    ResultPrep prep;
    prepareResults(*ctx, kClock, prep);
    UnshownFields unshown;
    const auto lines = buildResultRecords(*ctx, prep, nullptr, &unshown);
    const auto at = std::find(lines.begin(), lines.end(), "( 3)" + std::string(7, ' ') + "0.1000000-999 = 0.1000000-999   (HENRY)");
    ASSERT_NE(at, lines.end());
    // The record is named by its one-based position, hence the 1 added to the offset.
    const std::string named = "Satz " + std::to_string(at - lines.begin() + 1) + " (HENRY( 3))";
    EXPECT_EQ(std::count(unshown.held.begin(), unshown.held.end(), named), 1) << named;
}

// A trace of the gas run carried in its logarithm, 1e-400 kmol: the homogeneous vapour holds all
// of it, and its record holds that amount, not the stand-in 1e-300 of the double.
TEST(ReportBody, HomogeneousAmountOfATraceIsItsTrueAmount) {
    auto ctx = gasRun();
    ctx->s.sol.RN.setFromLog(3, -400.0 * std::log(10.0));
    const auto lines = slice(body(*ctx), "n_hom_V( 3)", "~");
    ASSERT_FALSE(lines.empty());
    // 0.1000000-399 is 1e-400 in the 13-column field.
    EXPECT_EQ(lines.front(), "n_hom_V( 3)  = 0.1000000-399");
}

TEST(ReportBody, VapourLiquidCheckOfTheEquilibriumConditions) {
    auto ctx = gasRun();
    RunInput& p = ctx->s.inp;
    p.IVLE = 3;
    ctx->s.pure.N_HENRY = 1;
    // Component 2 follows Henry's law and is tagged (HENRY); the others are tagged (RAOULT).
    ctx->s.pure.I_HENRY(2) = 1;
    const double nV[3] = {0.5, 1.5, 0.25}, nL[3] = {0.3, 0.9, 0.15};
    for (int i = 1; i <= 3; ++i) {
        ctx->s.vle.RN_V(i) = nV[i - 1];
        ctx->s.vle.RN_L(i) = nL[i - 1];
        p.PO_LV(i) = 80.0 * i;
        ctx->s.sol.GAMMA_L(i) = 1.2 - 0.05 * i;
        ctx->s.tot.RN0_L(i) = 0.1 * i;
    }
    ctx->s.tot.ETAV_BEG = 0.6, ctx->s.tot.PLV_BEG = 150.0, ctx->s.tot.PVL_BEG = 90.0;
    const auto b = body(*ctx);
    std::vector<std::string> w{"Kontrolle der Gleichgewichtsbedingungen",
                               "x_V(i) * p * eps(i)      = x_L(i) * p_LV(oi) * f_L(i)    (RAOULT)",
                               "x_V(i) * p * eps(inf)(i) = x_L(i) * k_H(i) * f(inf)_L(i)  (HENRY)",
                               std::string(17, ' ') + "V" + std::string(15, ' ') + "L"};
    for (int i = 1; i <= 3; ++i) {
        // Vapour total 0.5 + 1.5 + 0.25 = 2.25 and liquid total 0.3 + 0.9 + 0.15 = 1.35. For i = 1
        // the left side is 0.2222 x 200 x 1.002, about 44.53, and the right side 0.2222 x 80 x
        // 1.15, about 20.44.
        const double y = nV[i - 1] / 2.25, x = nL[i - 1] / 1.35;
        w.push_back("(" + I2(i) + ")" + std::string(7, ' ') + E(y * 200.0 * (1.0 + 0.002 * i)) + " = " +
                    E(x * 80.0 * i * (1.2 - 0.05 * i)) + (i == 2 ? "   (HENRY)" : "  (RAOULT)"));
    }
    expectLines(slice(b, "Kontrolle", kDot), w);
    // The end of the further information: the start state of the vapour-liquid run.
    std::vector<std::string> start{"etaV(beg)    = " + E(0.6), "pLV(beg)     = " + E(150.0), "pVL(beg)     = " + E(90.0)};
    for (int i = 1; i <= 3; ++i) start.push_back("n0_V(" + I2(i) + ")     = " + E(p.RN0(i)) + kMk);
    for (int i = 1; i <= 3; ++i) start.push_back("n0_L(" + I2(i) + ")     = " + E(0.1 * i) + kMk);
    // The start values run up to the next empty record.
    expectLines(slice(b, "etaV(beg)", ""), start);
    EXPECT_EQ(b[1], "Molare Reaktionsgroessen nach der Reaktion (V im VLE)");
    EXPECT_EQ(b[2], "===> Achtung:");
}

TEST(ReportBody, WithoutBankOnlyVolumesAndZeros) {
    auto ctx = gasRun();
    // IDAT = 2 runs without the data bank.
    ctx->s.inp.IDAT = 2;
    for (int i = 1; i <= 3; ++i) {
        ctx->s.inp.G0_L(i) = -25.0 - i;
        ctx->s.inp.H0_L(i) = -1.0 - i;
    }
    // A copy of the input taken before writing, so the loop below can show the report lists zeros
    // without changing the stored values.
    const RunInput asRead = ctx->s.inp;
    const auto b = body(*ctx);
    const double RT = R * 380.0;
    // Listed as zeros, the run's standard values stay as read: the course tables written after
    // the report take them.
    for (const auto& [name, values] : {std::pair{"CP0_iG", &RunInput::CP0_iG}, {"G0_iG", &RunInput::G0_iG},
                                       {"G0_L", &RunInput::G0_L}, {"H0_iG", &RunInput::H0_iG}, {"H0_L", &RunInput::H0_L}}) {
        // Component 2's value must be nonzero, or the zero checks on component 2 below would prove
        // nothing.
        EXPECT_NE((asRead.*values)(2), 0.0) << name;
        // Member pointers let one loop check each function table for all three components.
        for (int i = 1; i <= 3; ++i) EXPECT_EQ((ctx->s.inp.*values)(i), (asRead.*values)(i)) << name << i;
    }
    // Of the reaction quantities, only the g(T,p) pair and the volume record remain.
    expectLines(slice(b, "del(R 1)", kDot),
                {"del(R 1)g(T,p) = " + E(RT * 1.5e-9) + "  [Gleichgew.: -> 0]",
                 std::string(16, ' ') + "(" + E(1.5e-9) + ") (dim.-los)", "del(R 1)v      = " + E(-31.6)});
    // Pure-substance values: cleared, the volumes kept.
    for (const char* head : {"Cp0_ig( 2)   = ", "H0_ig( 2)    = ", "S0_ig( 2)    = ", "Ex0_iG( 2)   = "})
        EXPECT_EQ(slice(b, head, "~").front().substr(15, 13), E(0.0)) << head;
    EXPECT_EQ(slice(b, "G0_ig( 2)", "~").front(), "G0_ig( 2)    = " + E(0.0) + kMk + "  [" + E(0.0) + "]");
    // The volume keeps RT / 200, the ideal-gas molar volume.
    EXPECT_EQ(slice(b, "V0_ig( 2)", "~").front(), "V0_ig( 2)    = " + E(RT / 200.0) + kMk);
    EXPECT_EQ(slice(b, "A0_ig( 2)", "~").front(), "A0_ig( 2)    = " + E(0.0) + kMk);
    EXPECT_EQ(std::count_if(b.begin(), b.end(), [](const std::string& l) { return l.find("[bei p(0)]") != std::string::npos; }), 0);
    std::vector<std::string> w{"It nr (equilib.)  =    7  (max it nr =  200)", kDot};
    // Without the bank the section has no coefficient records; the vapour volumes 15 + i and 15.5
    // + i come from the fixture.
    for (int i = 1; i <= 3; ++i) w.push_back("v_V(" + I2(i) + ")      = " + E(15.0 + i) + kMk);
    for (int i = 1; i <= 3; ++i) w.push_back("v0_V(" + I2(i) + ")     = " + E(15.5 + i) + kMk);
    w.push_back("v_iG         = " + E(RT / 200.0));
    expectLines(slice(b, "It nr", ""), w);
}

// The iteration line gives the limit of the method that finished: the gradient method's own, or
// Newton's when Newton finished a gradient run.
TEST(ReportBody, IterationLimitOfTheMethodThatFinished) {
    struct Case {
        int method;
        bool newtonFinished;
        const char* line;
    };
    // Methods 2 and -2 report 9999 unless Newton finished them, and then 200, like method 1.
    const Case cases[] = {{1, false, "It nr (equilib.)  =    7  (max it nr =  200)"},
                          {2, false, "It nr (equilib.)  =    7  (max it nr = 9999)"},
                          {-2, false, "It nr (equilib.)  =    7  (max it nr = 9999)"},
                          {2, true, "It nr (equilib.)  =    7  (max it nr =  200)"},
                          {-2, true, "It nr (equilib.)  =    7  (max it nr =  200)"}};
    for (const Case& c : cases) {
        // A fresh context per case, so that no case sees what the writer changed in another.
        auto ctx = gasRun();
        ctx->s.inp.I_BER_METH = c.method;
        ctx->s.sol.NEWTON_FINISH = c.newtonFinished;
        const auto b = body(*ctx);
        const auto it = slice(b, "It nr", kDot);
        ASSERT_FALSE(it.empty()) << c.method;
        EXPECT_EQ(it.front(), c.line) << c.method << " " << c.newtonFinished;
    }
}

TEST(ReportBody, GivenEquilibriumConstantWritesOnlyTheGibbsEnergies) {
    auto ctx = gasRun();
    // IDAT = 1 gives the equilibrium constant directly.
    ctx->s.inp.IDAT = 1;
    const auto b = body(*ctx);
    const double RT = R * 380.0;
    expectLines(slice(b, "[zur Kontrolle", "-----"),
                {"[zur Kontrolle: T/K = " + E(380.0) + "  p/kPa = " + E(200.0) + "]",
                 "del(R 1)g(0) = " + E(RT * (3.25 + 2.0 * std::log(200.0 / 101.325))) + "  [bei p(0)]",
                 "del(R 1)g(0) = " + E(RT * 3.25)});
    expectLines(slice(b, "del(R 1)", kDot),
                {"del(R 1)g(T,p) = " + E(RT * 1.5e-9) + "  [Gleichgew.: -> 0]",
                 std::string(16, ' ') + "(" + E(1.5e-9) + ") (dim.-los)", "del(R 1)v      = " + E(-31.6)});
    // No ex(0) record, or any of the records after it, when the standard functions are not used.
    EXPECT_EQ(slice(b, "del(R 1)ex(0)", "~").size(), 0u);
}

TEST(ReportBody, HeldEntropyAndPressureTwoReactions) {
    auto ctx = gasRun();
    RunInput& p = ctx->s.inp;
    // ISO_TPVS = -3 holds S and p, so each residual is labelled h(S,p).
    p.ISO_TPVS = -3;
    p.NRR = 2;
    // Reaction 2 has the coefficients 0.5, 1.5 and -1, and the residual -4e-10.
    p.RNY(1, 2) = 0.5, p.RNY(2, 2) = 1.5, p.RNY(3, 2) = -1.0;
    ctx->s.sol.DRG_TP(2) = -4e-10;
    ctx->s.var.IT_VAR = 12;
    ctx->s.var.IT_VAR_MAX = 400;
    const auto b = body(*ctx);
    const double RT = R * 380.0;
    // The first seven records: the dot, the header, the residual pair of each reaction, then kDot.
    expectLines(std::vector<std::string>(b.begin(), b.begin() + 7),
                {".", "Molare Reaktionsgroessen nach der Reaktion (V)",
                 "del(R 1)h(S,p) = " + E(RT * 1.5e-9) + "  [Gleichgew.: -> 0]",
                 std::string(16, ' ') + "(" + E(1.5e-9) + ") (dim.-los)",
                 "del(R 2)h(S,p) = " + E(RT * -4e-10) + "  [Gleichgew.: -> 0]",
                 std::string(16, ' ') + "(" + E(-4e-10) + ") (dim.-los)", kDot});
    // A held-state run adds the T/p iteration line with its own count and limit.
    expectLines(slice(b, "It nr", "VDB_NR"),
                {"It nr (equilib.)  =    7  (max it nr =  200)", "It nr (T/p-Var.)  =   12  (max it nr =  400)", kDot});
    EXPECT_EQ(std::count(b.begin(), b.end(), "Reaktion  2"), 1);
    EXPECT_EQ(slice(b, "del(R 1)ex(0)", "~").size(), 0u); // not T and p held
}

TEST(ReportBody, HeldEntropyAndVolumeFromPureSubstances) {
    auto ctx = gasRun();
    RunInput& p = ctx->s.inp;
    // ISO_TPVS = -4 holds S and V, labelled u(S,V); I_DEF_ANF = 0 takes the start from pure
    // substances.
    p.ISO_TPVS = -4;
    p.I_DEF_ANF = 0;
    ctx->s.var.IT_VAR = 5;
    ctx->s.var.IT_VAR_MAX = 400;
    ctx->s.var.T_FACTOR = 100.0;
    ctx->s.var.P_FACTOR = 1000.0;
    const auto b = body(*ctx);
    EXPECT_EQ(b[2], "del(R 1)u(S,V) = " + E(R * 380.0 * 1.5e-9) + "  [Gleichgew.: -> 0]");
    // The factors of this run follow the iteration lines, each block closed by kDot.
    expectLines(slice(b, "It nr", "VDB_NR"),
                {"It nr (equilib.)  =    7  (max it nr =  200)", "It nr (T/p-Var.)  =    5  (max it nr =  400)", kDot,
                 "T factor (NLGS)   = " + E(100.0), "p factor (NLGS)   = " + E(1000.0), kDot});
    expectLines(slice(b, "[Part. mol.", "[Activ."),
                {"[Part. mol. Gr\xF6\xDF" "en bei T, p (End-Gemisch)", " Reinstoffgr\xF6\xDF" "en bei   T, p (End-Reinstoffe)]", kDot});
    EXPECT_EQ(slice(b, "--->  korrespondierende", "~").size(), 0u);
    // The last start-value line ends the body, with no model-parameter block after it.
    EXPECT_EQ(b[b.size() - 1], "SU_D(LV)X(a) = " + E(0.0)); // ideal: no model parameters
}

TEST(ReportBody, PureSolidComponent) {
    auto ctx = gasRun();
    RunInput& p = ctx->s.inp;
    // Cp choice 3 marks component 3 as a solid, by the legend's 3 -> S.
    p.I_Cp(3) = 3;
    ctx->s.bank.text.CAS_NR[2] = "7732-18-5";
    thermo::KOEF& K = ctx->s.bank.KOEF;
    // The condensed formation H, G and S replace the gas data in its table row.
    K(KOEF::HF_COND, 3) = -292740.0, K(KOEF::GF_COND, 3) = -236000.0, K(KOEF::S_COND, 3) = 44.8;
    // The pure condensed phase holds G = -7.5 RT; G(V) is the global -25 less it, -17.5 RT.
    ctx->s.vle.G_OSOL = -7.5, ctx->s.vle.H_OSOL = -9.0, ctx->s.vle.V_OSOL = 0.0196;
    const auto b = body(*ctx);
    const double RT = R * 380.0;
    EXPECT_EQ(b[1], "Molare Reaktionsgroessen nach der Reaktion (V + oS,oL)");
    EXPECT_EQ(slice(b, "   3  ", "~").front(),
              "   3  " + E(-292740.0) + " " + E(-236000.0) + " " + E(44.8) + "  3  (Eis!)  ");
    // The vapour phase alone, then the pure condensed phase; no molar values.
    expectLines(slice(b, "G(glob)", ""),
                {"G(glob)      = " + E(RT * -25.0), "G(V)         = " + E(RT * (-25.0 - -7.5)),
                 "G(oS,oL)     = " + E(RT * -7.5), "G(hom_V)     = " + E(RT * -25.0), "G(hom_L)     = " + E(0.0)});
    // The v0_L value 0.06 is the fixture's 0.03 + 0.01 x 3, tagged (oS).
    EXPECT_EQ(slice(b, "v0_L( 3)", "~").front(), "v0_L( 3)     = " + E(0.06) + " (oS)");
    EXPECT_EQ(slice(b, "KOMP.( 3)", "~").front(), "KOMP.( 3) oS = Ammoniak            ");
    EXPECT_EQ(slice(b, "ln f_V( 3)", "~").size(), 0u); // no coefficient lines for a pure phase
}

TEST(ReportBody, WilsonParameters) {
    auto ctx = gasRun();
    ctx->s.inp.IGL = 1;
    for (int i = 1; i <= 3; ++i) {
        ctx->s.ww.PAR_R[static_cast<std::size_t>(i - 1)] = 30.0 + i;
        for (int j = 1; j <= 3; ++j)
            for (int k = 1; k <= 10; ++k) ctx->s.ww.AL(k, i, j) = 100.0 * i + 10.0 * j + k;
    }
    const auto b = body(*ctx);
    auto head = std::find(b.begin(), b.end(), "Modellparameter fuer Realverhalten");
    ASSERT_NE(head, b.end());
    // An empty record precedes the block header.
    EXPECT_EQ(*(head - 1), "");
    std::vector<std::string> w{"", ""};
    for (int i = 1; i <= 3; ++i) w.push_back("V_WIL(" + I2(i) + ")    = " + E(30.0 + i));
    // For each pair, records go by k in twos: AL(k,i,j), AL(k+1,i,j), AL(k,j,i), AL(k+1,j,i); k
    // from 1 to 9 covers all 10.
    for (auto [i, j] : {std::pair{1, 2}, {1, 3}, {2, 3}}) {
        w.push_back("Subsystem " + I2(i) + " + " + I2(j));
        for (int k = 1; k <= 9; k += 2)
            for (auto [kk, a, c] : {std::tuple{k, i, j}, {k + 1, i, j}, {k, j, i}, {k + 1, j, i}})
                w.push_back("AL(" + I2(kk) + "," + I2(a) + "," + I2(c) + ") = " + E(100.0 * a + 10.0 * c + kk));
    }
    expectLines(std::vector<std::string>(head + 1, b.end()), w);
}

TEST(ReportBody, FirstEmptyRecordOpensTheCalculationDetails) {
    // The variants are the gas run, liquid, vapour-liquid with Henry, without bank, ISO_TPVS -6,
    // and given extents with a model.
    for (int variant = 0; variant < 6; ++variant) {
        SCOPED_TRACE(variant);
        auto ctx = gasRun();
        RunInput& p = ctx->s.inp;
        if (variant == 1) p.IVLE = 2;
        if (variant == 2) p.IVLE = 3, ctx->s.pure.N_HENRY = 1;
        if (variant == 3) p.IDAT = 2;
        if (variant == 4) p.ISO_TPVS = -6, p.I_DEF_ANF = 2;
        if (variant == 5) ctx->m.F_XI_GIVEN = 1, p.IGL = 1;
        ResultPrep prep;
        prepareResults(*ctx, kClock, prep);
        const auto lines = buildResultRecords(*ctx, prep);
        const auto info = std::find_if(lines.begin(), lines.end(),
                                       [](const std::string& l) { return l.find("Zusatzinformationen") != std::string::npos; });
        ASSERT_NE(info, lines.end());
        // The search starts at the information block, so empty records before it are not counted.
        const auto empty = std::find(info, lines.end(), "");
        ASSERT_NE(empty, lines.end());
        EXPECT_EQ(*(empty + 1), "Zusatzangaben zur Rkt.-Berechnung");
    }
}

TEST(ReportBody, GivenExtentsStartWithTheComponentTable) {
    auto ctx = gasRun();
    // With given extents the body starts at the component table instead of the reaction
    // quantities.
    ctx->m.F_XI_GIVEN = 1;
    const auto b = body(*ctx);
    ASSERT_GE(b.size(), 3u);
    EXPECT_EQ(b[0], kDot);
    EXPECT_EQ(b[1], kRule);
    EXPECT_EQ(b[2], "Verwendete thermodyn. Standardfunktionen der Komponenten");
}

// Aggregate states of single components over the three states (standard, start, end).
TEST(PureStates, CodesByTheData) {
    // Each case holds the bank slots and their values, the start and end T and p, the three
    // expected codes, and the expected vapour pressures at start and end.
    struct Case {
        std::string name;
        std::vector<std::pair<int, double>> data;
        double Tb, pb, Te, pe;
        std::string std0, beg, end;
        double pvBeg, pvEnd;
    };
    const double T0 = 298.15, p0 = 101.325;
    // Antoine set with a constant vapour pressure of 10^A kPa; Frost-Kalkwarf likewise; Wagner
    // with Tc = 600 K and pc = 1E5 kPa gives nearly pc.
    const int ant = KOEF::ANT1, fk = KOEF::FROKAL, wg = KOEF::WAGNER;
    const std::vector<Case> cases = {
        {"liquid by Frost-Kalkwarf", {{KOEF::TM, 200}, {KOEF::TC, 500}, {fk, 1.0}}, 350, 100, 400, 5, "L   ", "L   ", "V   ", 10, 10},
        {"gas by Frost-Kalkwarf", {{KOEF::TM, 200}, {KOEF::TC, 500}, {fk, 2.5}}, 350, 1000, 350, 1000, "V   ", "L   ", "    ", std::pow(10.0, 2.5), std::pow(10.0, 2.5)},
        {"no data", {}, 350, 100, 400, 5, "S(u)", "S(u)", "S(u)", 0, 0},
        {"no data, triple point above p", {{KOEF::PTP, 500}}, 350, 100, 400, 5, "S(p)", "S(p)", "S(p)", 0, 0},
        {"boiling point only", {{KOEF::TB, 330}}, 350, 100, 300, 5, "L(u)", "V   ", "L(u)", 0, 0},
        {"no correlation, no Tc", {{KOEF::TM, 200}}, 350, 100, 400, 5, "X   ", "    ", "    ", 0, 0},
        {"Wagner first at the standard state, Antoine at the run",
         {{KOEF::TM, 200}, {KOEF::TC, 600}, {ant, 1.0}, {wg, -1e-3}, {wg + 8, 600}, {wg + 9, 1e5}}, T0, p0, 300, p0, "V   ", "L   ", "L   ", 10, 10},
        {"solid below the melting temperature", {{KOEF::TM, 400}, {KOEF::PTP, 0.5}}, 350, 100, 390, 0.1, "S   ", "S   ", "S(p)", 0, 0},
        {"solid, no triple point", {{KOEF::TM, 400}}, 350, 100, 390, 0.1, "S(u)", "S(u)", "S(u)", 0, 0},
        {"supercritical", {{KOEF::TM, 50}, {KOEF::TC, 150}, {KOEF::PC, 3000}}, 350, 100, 400, 5000, "U   ", "U   ", "F   ", 0, 0},
        {"supercritical, no critical pressure", {{KOEF::TM, 50}, {KOEF::TC, 150}}, 350, 100, 400, 5000, "    ", "    ", "    ", 0, 0},
        {"second melting temperature", {{KOEF::TM, 1e-37}, {KOEF::TM2, 400}, {KOEF::PTP, 0.5}}, 350, 100, 390, 0.1, "S   ", "S   ", "S(p)", 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        thermo::KOEF K;
        // Only component 1 of K is filled.
        for (auto [slot, v] : c.data) K(slot, 1) = v;
        PureStates z;
        // ZUSTAND takes the temperatures before the pressures (Tb, Te, pb, pe), unlike their order
        // in Case.
        ZUSTAND(1, K, T0, p0, c.Tb, c.Te, c.pb, c.pe, z);
        EXPECT_EQ(z.std0[0], c.std0);
        EXPECT_EQ(z.beg[0], c.beg);
        EXPECT_EQ(z.end[0], c.end);
        // A relative tolerance of 1e-9; the added 1 keeps it absolute near zero.
        EXPECT_NEAR(z.pvBeg(1), c.pvBeg, 1e-9 * (1.0 + c.pvBeg));
        EXPECT_NEAR(z.pvEnd(1), c.pvEnd, 1e-9 * (1.0 + c.pvEnd));
    }
}

} // namespace
} // namespace vestral::eqsolv

namespace vestral::eqsolv {
namespace {

// The body as the file holds it: Windows-1252 bytes, CR LF line ends.
TEST(ReportBody, FileBytesOfTheGasRun) {
    eqsolv::test::TempDir dir;
    auto ctx = gasRun();
    // OUTFILE writes the whole result file into dir; IRC_OUTFILE 0 marks success.
    OUTFILE(*ctx, dir.path(), kClock);
    ASSERT_EQ(ctx->m.IRC_OUTFILE, 0);
    const std::string file = dir.read("FROM_DL2.DAT");
    // The three records that body skips, joined with CR LF, locate the body in the bytes.
    const std::string end = "   Thermod. Funktionen des reag. Systems (Ende)\r\n" + std::string(51, '=') + "\r\n" + kDot + "\r\n";
    const auto at = file.find(end);
    ASSERT_NE(at, std::string::npos);
    std::string want;
    for (const auto& l : expectedGasBody()) want += l + "\r\n";
    // Only the body's length is compared; the file goes on after it.
    EXPECT_EQ(file.substr(at + end.size(), want.size()), want);
    // The expected text must contain the single byte 0xE4 of the legend, so the comparison covers
    // a byte outside ASCII.
    EXPECT_NE(want.find("Erl\xE4uterung"), std::string::npos);
}

// The shipped demo project's report.
TEST(ReportBody, DemoProjectReport) {
    const eqsolv::test::fs::path demo = vestral::test::binDir() / "demo";
    // Fails with a message when the demo input is absent beside the test binary.
    ASSERT_TRUE(eqsolv::test::fs::exists(demo / "TO_DAL2.DAT")) << "no demo run file";
    eqsolv::test::TempDir dir;
    // Both input files are copied, so the run writes into a temporary directory.
    for (const char* f : {"TO_DAL2.DAT", "VESTDA00.Z06"}) eqsolv::test::fs::copy_file(demo / f, dir.path() / f);
    ASSERT_TRUE(eqsolv::test::runEqsolv(dir.path()));
    const std::string text = dir.read("FROM_DL2.DAT");
    const auto lines = eqsolv::test::splitLines(text);
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines[0], "   0");
    const auto empty = std::find(lines.begin(), lines.end(), "");
    ASSERT_NE(empty, lines.end());
    EXPECT_EQ(*(empty + 1), "Zusatzangaben zur Rkt.-Berechnung");
    // The components of the demo bank by their names and registry numbers.
    for (const char* cas : {"CAS-NR( 1)   = 7727-37-9   ", "CAS-NR( 2)   = 1333-74-0   ", "CAS-NR( 3)   = 7664-41-7   "})
        EXPECT_NE(std::find(lines.begin(), lines.end(), cas), lines.end()) << cas;
    const auto date = std::find_if(lines.begin(), lines.end(), [](const std::string& l) { return l.rfind("Berechn.-Datum ", 0) == 0; });
    ASSERT_NE(date, lines.end());
    // The 15 columns of "Berechn.-Datum " plus 17 for three two-digit date fields, a blank and
    // hh:mm:ss make 32.
    ASSERT_EQ(date->size(), 32u);
    for (std::size_t k : {17u, 20u}) EXPECT_EQ((*date)[k], '-');
    EXPECT_EQ((*date)[23], ' ');
    for (std::size_t k : {26u, 29u}) EXPECT_EQ((*date)[k], ':');
}

// A write that fails within the report leaves no result file, and the end marker still comes.
TEST(ReportBody, WriteErrorInTheBody) {
    const eqsolv::test::fs::path demo = vestral::test::binDir() / "demo";
    ASSERT_TRUE(eqsolv::test::fs::exists(demo / "TO_DAL2.DAT")) << "no demo run file";
    eqsolv::test::TempDir full;
    eqsolv::test::TempDir cut;
    // Two copies of the input: one run in full to find where the body starts, one run under a size
    // limit.
    for (const auto* d : {&full, &cut})
        for (const char* f : {"TO_DAL2.DAT", "VESTDA00.Z06"}) eqsolv::test::fs::copy_file(demo / f, d->path() / f);
    ASSERT_TRUE(eqsolv::test::runEqsolv(full.path()));
    const std::string text = full.read("FROM_DL2.DAT");
    const auto body = text.find("Molare Reaktionsgroessen");
    ASSERT_NE(body, std::string::npos);
    // The limit falls inside the body, past the additional-information block.
    // the failed write is reported through the exit status
    ASSERT_FALSE(eqsolv::test::runEqsolv(cut.path(), static_cast<rlim_t>(body + 2000)));
    // The full file is longer than the limit, so the limited run really hit it.
    EXPECT_LT(body + 2000, text.size());
    EXPECT_FALSE(cut.exists("FROM_DL2.DAT"));
    EXPECT_TRUE(cut.exists("WRITEEND.END"));
    // No file whose name contains FROM_DL2, partial or otherwise, may remain.
    for (const auto& e : eqsolv::test::fs::directory_iterator(cut.path()))
        EXPECT_EQ(e.path().filename().string().find("FROM_DL2"), std::string::npos) << e.path();
}

} // namespace
} // namespace vestral::eqsolv
