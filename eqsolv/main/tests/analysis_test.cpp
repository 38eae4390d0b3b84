// The thermodynamic analysis behind the report: German after its marker, English after its own,
// the exergy table file, and the exergies against values formed here.

#include "eqsolv/main/result_file.hpp"

#include "harness.hpp"
#include "report_fixture.hpp"
#include "test_paths.hpp"

#include <common/constants.hpp>
#include <eqsolv/core/variation.hpp>
#include <common/fixed_format.hpp>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

namespace vestral::eqsolv {
namespace {

namespace fs = std::filesystem;
constexpr double R = kGasConstant;
// Expected values are built as the 13-wide, 7-digit exponential text the report prints. The
// comparisons therefore match character for character instead of to a tolerance.
std::string E(double v) { return formatE(v, 13, 7); }
const std::string kDot = std::string(43, ' ') + ".";
// Each marker is one lead byte, a letter, 41 blanks and a dot. section() can only split the
// records when a line equals this exactly.
const std::string kMarkD = "\xA7" "D" + std::string(41, ' ') + ".";
const std::string kMarkE = "\xA7" "E" + std::string(41, ' ') + ".";

// prepareResults fills prep for the same context at the fixed clock, and buildResultRecords then
// reads it. When table is given, it receives the exergy table lines.
std::vector<std::string> records(RunContext& ctx, std::vector<std::string>* table = nullptr) {
    ResultPrep prep;
    prepareResults(ctx, kClock, prep);
    return buildResultRecords(ctx, prep, table);
}

// The German (`german`) or English section.
std::vector<std::string> section(const std::vector<std::string>& lines, bool german) {
    const auto d = std::find(lines.begin(), lines.end(), kMarkD);
    const auto e = std::find(lines.begin(), lines.end(), kMarkE);
    return german ? std::vector<std::string>(d, e) : std::vector<std::string>(e, lines.end());
}

std::vector<std::string> from(const std::vector<std::string>& lines, const std::string& first, std::size_t count) {
    // rfind(first, 0) == 0 is a prefix test. The range holds the first line that begins with first
    // plus up to count − 1 following lines, clipped at the end of the records.
    auto a = std::find_if(lines.begin(), lines.end(), [&](const std::string& l) { return l.rfind(first, 0) == 0; });
    if (a == lines.end()) return {};
    return {a, a + static_cast<std::ptrdiff_t>(std::min<std::size_t>(count, static_cast<std::size_t>(lines.end() - a)))};
}

std::string line(const std::vector<std::string>& lines, const std::string& start) {
    const auto v = from(lines, start, 1);
    return v.empty() ? std::string("<none: ") + start + ">" : v.front();
}


// The ten lines of one process-quantity block, from the definitions: heat at Tq, three ways of
// running the reaction (no work, 75 % of dRg as work, the work dRh - Tq dRs).
std::vector<std::string> processBlock(double Tq, const std::string& text, double dRh, double dRs, double dRg) {
    // Magnitudes below 0.001 are printed as 0, so rounding noise near zero compares as an exact 0.
    auto cut = [](double v) { return std::fabs(v) < 0.001 ? 0.0 : v; };
    // The Carnot factor is taken against 298.15 K, and is 0 when Tq is not positive so that
    // nothing is divided by zero. At Tq = 500 K it is 1 − 298.15/500 ≈ 0.4037.
    const double eta = Tq > 0.0 ? 1.0 - 298.15 / Tq : 0.0;
    // For the first test case, g = −50000 − 500·(−100) = 0, so the reaction Gibbs energy vanishes
    // at that temperature and the comparison sign is "=".
    const double g = dRh - Tq * dRs;
    // The three columns use no work, 75 % of the reaction Gibbs energy as work, and the full work
    // dRh − Tq·dRs.
    const double w[3] = {0.0, 0.75 * dRg, g};
    std::string q = "q          = ", exq = "ex(q)      = ", wl = "w(el)      = ", exV = "ex(V)      = ";
    for (int k = 0; k < 3; ++k) {
        const std::string sep = k ? "    " : "";
        q += sep + E(cut(dRh - w[k]));
        exq += sep + E(cut(eta * (dRh - w[k])));
        wl += sep + E(cut(w[k]));
        exV += sep + E(cut(eta * (dRh - w[k]) + w[k] - dRg));
    }
    // Differences within ±0.001 count as equality, matching cut().
    const std::string cmp = g < -0.001 ? "<" : (g > 0.001 ? ">" : "=");
    const std::string nine(9, ' ');
    return {"T/K        = " + nine + E(Tq) + "  " + text,
            "eta(C)     = " + nine + E(std::fabs(eta) < 1e-8 ? 0.0 : eta),
            "del(R)g(0) = " + nine + E(cut(g)),
            " [del(R)h(0)st " + cmp + " T * del(R)s(0)st]",
            q, exq, wl,
            "del(R)ex(0)= " + nine + E(cut(eta * (dRh - g) + g)),
            exV, "."};
}

TEST(Analysis, ProcessQuantityBlock) {
    struct Case {
        double Tq;
        double dh, ds, dg;
    };
    // dh = T dS at 500 K: no reaction Gibbs energy there; at T0 the Carnot factor is 0; at 0 K
    // (T* of a reaction without entropy change) the Carnot factor is shown as 0.
    for (const Case& c : {Case{500.0, -50000.0, -100.0, -20185.0}, Case{298.15, -50000.0, -100.0, -20185.0},
                          Case{0.0, 1200.0, 0.0, 1200.0}, Case{400.0, 0.0004, 0.0, 0.002}}) {
        SCOPED_TRACE(c.Tq);
        std::vector<std::string> report, table;
        EINZELDATEN(298.15, c.Tq, "(= T)   ", 3, -1, 0.75, c.dh, c.ds, c.dg, report, table);
        expectLines(report, processBlock(c.Tq, "(= T)   ", c.dh, c.ds, c.dg));
        ASSERT_EQ(table.size(), 1u);
        // The table line zeroes the factor for the same two cases as the report: a non-positive
        // Tq, or a magnitude below 1e-8.
        const double eta = c.Tq > 0.0 && std::fabs(1.0 - 298.15 / c.Tq) >= 1e-8 ? 1.0 - 298.15 / c.Tq : 0.0;
        std::string want = E(c.Tq) + "; " + E(eta);
        // There are six columns, each eta·(dh − a·dg). At 500 K with a = 0.5 this is
        // 0.4037·(−50000 + 10092.5).
        for (double a : {-0.25, 0.0, 0.25, 0.5, 1.5, 2.0}) want += "; " + E(eta * (c.dh - a * c.dg));
        EXPECT_EQ(table[0], want);
    }
    std::vector<std::string> report, table;
    // With held pair −3 instead of −1, the report block keeps all ten lines but no table line is
    // produced.
    EINZELDATEN(298.15, 500.0, "(= T)   ", 3, -3, 0.75, -50000.0, -100.0, -20185.0, report, table);
    EXPECT_EQ(report.size(), 10u);
    EXPECT_TRUE(table.empty()); // not T and p held
    // At 500 K, T·dRs = −50000 equals dh, so the bracket line shows "=".
    EXPECT_EQ(report[3], " [del(R)h(0)st = T * del(R)s(0)st]");
}

TEST(Analysis, ExergyEstimateOfTheSingleReactionAndItsTableLine) {
    eqsolv::test::TempDir dir;
    auto ctx = gasRun();
    OUTFILE(*ctx, dir.path(), kClock);
    const auto lines = eqsolv::test::splitLines(dir.read("FROM_DL2.DAT"));
    // Standard values of -N2 - 3 H2 + 2 NH3 from the fixture's formation data.
    const double dRh = 2.0 * -45940.0, dRg = 2.0 * -16367.0, dRs = 2.0 * 192.8 - 191.5 - 3.0 * 130.6;
    const double Tstar = dRh / dRs;
    const std::string eq(57, '=');
    std::vector<std::string> w{eq,
                               "EXERGIEABSCH\xC4TZUNG mit Standardgr\xF6\xDF" "en [T(0), p(0)]",
                               "f\xFCr einfache isotherm-isobare Reaktionen",
                               "del(R)h(0)(st)    = " + E(dRh) + "  [exoenergetisch] ",
                               "del(R)s(0)(st)    = " + E(dRs) + "  [exotrop]   ",
                               "T0*del(R)s(0)(st) = " + E(298.15 * dRs) + "  ",
                               "del(R)g(0)(st)    = ",
                               "= del(R)ex(0)(st) = " + E(dRg),
                               "del(R)ex(st)(norm)= " + E(dRg / dRh),
                               "T*                = " + E(Tstar),
                               "T(f)*             = " + E(Tstar - 0.75 * dRg / dRs) + "  [f(w,el) = " + E(0.75) + "]",
                               "w(el)(Festwert)   = " + E(0.75 * dRg),
                               "T(dh=ex,q,rev)    = " + E((298.15 * dRs + dRh) / dRs),
                               "Xi (stoich_Prod)  = " + E(0.0) + "  (" + E(0.0) + ")",
                               kDot,
                               "A:   w(R)(rev)    = " + E(dRg),
                               "     q(R)(rev)    = " + E(dRh - dRg) + "  [T(q) = T(0) = T(U)]",
                               "B:   w(R)(= 0)    = " + E(0.0),
                               "     q(R)(w=0)    = " + E(dRh) + "  [T(q) = T*]",
                               kDot,
                               "C:   w(R) > 0 -> q(R) < q(R)(w=0)         -> T(q) > T*",
                               "D:   w(R) < w(R)(rev) -> q(R) > q(R)(rev) -> T(q) < T(0)",
                               kDot,
                               "--->            T* = del(R)h(0)(st) / del(R)s(0)(st)",
                               "del(R)ex(st)(norm) = del(R)g(0)(st) / del(R)h(0)(st)",
                               ".", std::string(57, '-'), ".",
                               "PROZESSGROESSEN",
                               std::string(17, ' ') + "thermisch   100 % F[w(el)]     w,q-Reaktion"};
    // The three blocks are taken at T*, at the run temperature of 380 K and at T0, in that order.
    for (const auto& [Tq, text] : {std::pair{Tstar, "(= T*)  "}, {380.0, "(= T)   "}, {298.15, "(= T0)  "}})
        for (const auto& l : processBlock(Tq, text, dRh, dRs, dRg)) w.push_back(l);
    w.push_back(eq);
    w.push_back(kDot);
    // The comparison starts at the first "=" rule of the German section and runs for as many lines
    // as expected.
    expectLines(from(section(lines, true), eq, w.size()), w);
    // The English block: the same values under the English texts.
    const auto en = section(lines, false);
    EXPECT_EQ(line(en, "del(R)h(0)(st)"), "del(R)h(0)(st)    = " + E(dRh) + "  [exoenergetic]   ");
    EXPECT_EQ(line(en, "PROZESS"), "PROZESS FUNCTIONS");
    EXPECT_EQ(from(en, "PROZESS", 2).back(), std::string(19, ' ') + "thermal   100 % F[w(el)]     w,q-reaction");
    // One table line, from the block at the system temperature.
    const double eta = 1.0 - 298.15 / 380.0;
    std::string row = E(380.0) + "; " + E(eta);
    for (double a : {-0.25, 0.0, 0.25, 0.5, 1.5, 2.0}) row += "; " + E(eta * (dRh - a * dRg));
    // The table is written with CRLF line ends, one line per run.
    EXPECT_EQ(dir.read("exergraf.gra"), row + "\r\n");
    // A second run appends behind the first.
    auto again = gasRun();
    // A second run into the same directory must append to the table rather than replace it.
    OUTFILE(*again, dir.path(), kClock);
    EXPECT_EQ(dir.read("exergraf.gra"), row + "\r\n" + row + "\r\n");
}

TEST(Analysis, NoExergyEstimateForTwoReactionsOrAtConstantVolume) {
    for (int variant = 0; variant < 2; ++variant) {
        SCOPED_TRACE(variant);
        eqsolv::test::TempDir dir;
        auto ctx = gasRun();
        // A second reaction turning species 3 into species 1 makes the run multi-reaction. Variant
        // 1 instead holds the pair −2.
        if (variant == 0) ctx->s.inp.NRR = 2, ctx->s.inp.RNY(1, 2) = 1.0, ctx->s.inp.RNY(3, 2) = -1.0;
        if (variant == 1) ctx->s.inp.ISO_TPVS = -2;
        OUTFILE(*ctx, dir.path(), kClock);
        const std::string text = dir.read("FROM_DL2.DAT");
        EXPECT_EQ(text.find("EXERGIEABSCH"), std::string::npos);
        EXPECT_EQ(text.find("EXERGY ESTIMATION"), std::string::npos);
        EXPECT_FALSE(dir.exists("exergraf.gra"));
    }
}

TEST(Analysis, BalanceFollowsTheHeldPair) {
    // The fixture's mixture states (gas only): H(b) = RT (-2), H(e) = RT (-4), S(b) = R (-2 + 21),
    // S(e) = R (-4 + 25), V(b) = 63, V(e) = 56 m3 at 380 K and 200 kPa; U = H - p V.
    const double RT = R * 380.0, T = 380.0, TU = 298.15, pU = 101.325;
    // Using the fixture's mixture values, dH = RT·(−2), dS = 2R and dV = −7 m3. With U = H − p·V,
    // dU = dH − 200·(−7) = dH + 1400.
    const double dH = RT * (-4.0 + 2.0), dS = R * (21.0 - 19.0), dV = 56.0 - 63.0;
    const double dU = dH - 200.0 * dV;
    const double eta = 1.0 - TU / T;
    {
        auto ctx = gasRun();
        const auto de = section(records(*ctx), true);
        // Wt is the technical work left when the reversible heat T·dS is removed. dExH is the
        // enthalpy exergy change against 298.15 K.
        const double Wt = dH - T * dS, dExH = dH - TU * dS;
        const std::string rule(59, '-');
        std::vector<std::string> w{"BILANZIERUNG DES REAKTIONSSYSTEMS", ".",
                                   "beg:   Gemisch    " + std::string(14, ' ') + "end:   Gemisch    ",
                                   "T / K                = " + E(T), "p / kPa              = " + E(200.0),
                                   "Xi( 1)               = " + E(0.2), "T(U) / K             = " + E(TU),
                                   "p(U) / kPa           = " + E(pU),
                                   "eta(C)               = " + E(eta) + "   (CARNOT-Faktor)", kDot, " Chemischer Teil",
                                   "H(e) - H(b)          = " + E(dH) + " = Q + W(t)",
                                   "T * [S(e) - S(b)]    = " + E(T * dS) + " = Q + T * S(irr)",
                                   "delH - T * delS      = " + E(Wt) + " = W(t) - T * S(irr)", "[= G(e) - G(b)]", kDot, rule,
                                   "reversible Reaktion" + std::string(21, ' ') + "thermische Reaktion",
                                   std::string(19, '-') + std::string(21, ' ') + std::string(19, '-'),
                                   E(T * dS) + "        <=      Q      =>    " + E(dH),
                                   E(Wt) + "        <=     W(t)    =>          0      ",
                                   "      0              <= T(m) S(irr) =>    " + E(-Wt),
                                   E(eta * T * dS + Wt) + "        <=  del Ex(H)  =>    " + E(eta * dH), rule, kDot,
                                   " Thermischer Teil", "ExQ(revR)            = " + E(eta * T * dS) + " = eta(C) * Q(revR)",
                                   kDot, " Gesamtergebnis", "del Ex(H)            = " + E(dExH) + " = dH - T(U) * dS", kDot,
                                   " Irrev. chem. Rkt., thermischer Teil",
                                   "ExQ(irrR)            = " + E(eta * dH) + " = eta(C) * Q(irrR)", kDot,
                                   "Ex(Verlust_R)        = " + E(eta * dH - dExH) + " = T(U) * S(irr)",
                                   std::string(23, ' ') + std::string(13, '-')};
        expectLines(from(de, "BILANZIERUNG", w.size()), w);
    }
    {
        // Entropy and volume held: the internal-energy balance over the mean temperature.
        auto ctx = gasRun();
        // Held pair −4 switches the balance from enthalpy at constant p to internal energy at the
        // mean temperature. The English section is checked here.
        ctx->s.inp.ISO_TPVS = -4;
        const auto en = section(records(*ctx), false);
        const double W = dU - T * dS, dExU = dU - TU * dS + pU * dV;
        expectLines(from(en, "BALANCE", 10),
                    {"BALANCE OF THE REACTION SYSTEM", ".",
                     "beg:   Mixture    " + std::string(14, ' ') + "end:   Mixture    ",
                     "T(mean) / K          = " + E(T) + "   (approx.)", "T(b) / K             = " + E(T),
                     "T(e) / K             = " + E(T), "p(b) / kPa           = " + E(200.0),
                     "p(e) / kPa           = " + E(200.0), "Xi( 1)               = " + E(0.2),
                     "T(U) / K             = " + E(TU)});
        EXPECT_EQ(line(en, "U(e) - U(b)          = "), "U(e) - U(b)          = " + E(dU) + " = Q + W");
        EXPECT_EQ(line(en, "T(m) * [S(e)"), "T(m) * [S(e) - S(b)] = " + E(T * dS) + " = Q + T(m) * S(irr)");
        EXPECT_EQ(line(en, "delU - T(m)"), "delU - T(m) * delS   = " + E(W) + " = W - T(m) * S(irr)");
        EXPECT_EQ(line(en, "[= "), "[= U(e) - U(b)]");
        EXPECT_EQ(line(en, E(W)), E(W) + "        <=      W      =>    ");
        EXPECT_EQ(line(en, "del Ex(U)"), "del Ex(U)            = " + E(dExU) + " = dU - T(U) * dS + p(U) * dV");
        EXPECT_EQ(line(en, "Ex(destr_R)"), "Ex(destr_R)          = " + E(eta * dU - dExU) + " = T(U) * S(irr)");
        EXPECT_EQ(line(en, "reversible"), "reversible reaction" + std::string(21, ' ') + "thermal reaction");
        EXPECT_EQ(from(en, "reversible", 2).back(), std::string(19, '-') + std::string(21, ' ') + std::string(16, '-'));
        // In this fixture the English section contains no line starting "ExH(phys)" or "System
        // Exergies".
        EXPECT_EQ(line(en, "ExH(phys)"), "<none: ExH(phys)>");
        EXPECT_EQ(line(en, "System Exergies"), "<none: System Exergies>");
    }
}

TEST(Analysis, ComponentRolesInBothLanguages) {
    struct Case {
        std::string name;
        int NRR;
        double xi;
        std::vector<double> n0, n;
        std::vector<std::vector<double>> nu; // per reaction
        std::vector<std::string> de, en;
    };
    // In the no-extent case the German role text is 23 blanks, while the English text names the
    // species as not reacting.
    const std::string blank(23, ' ');
    const std::vector<Case> cases = {
        {"educts, product, additive", 1, 0.2, {1, 3, 0}, {0.8, 2.4, 0.4}, {{-1, -3, 2}},
         {"(Edukt)                ", "(Edukt)                ", "(Produkt)              "},
         {"(Educt)                ", "(Educt)                ", "(Product)              "}},
        {"inert additive", 1, 0.2, {1, 3, 2}, {0.8, 3.2, 2}, {{-1, 1, 0}},
         {"(Edukt)                ", "(Produkt)              ", "(Unbeteil. Zusatzstoff)"},
         {"(Educt)                ", "(Product)              ", "(Not-reacting comp.)   "}},
        {"formed and consumed alike", 2, 0.2, {1, 1, 1}, {0.8, 1, 1.2}, {{-1, 1, 0}, {0, -1, 1}},
         {"(Edukt)                ", "(Sich kompens. Stoff)  ", "(Produkt)              "},
         {"(Educt)                ", "(Compensated comp.)    ", "(Product)              "}},
        {"no extent", 1, 0.0, {1, 3, 5e-11}, {1, 3, 1e-10}, {{-1, -3, 2}}, {blank, blank, blank},
         {"(Not-reacting comp.)   ", "(Not-reacting comp.)   ", "(Not-reacting comp.)   "}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto ctx = gasRun();
        RunInput& p = ctx->s.inp;
        p.NRR = c.NRR;
        // XI and XI_FROM_RN0 get the same extent in every reaction, so both sources agree for the
        // role test.
        for (int j = 1; j <= c.NRR; ++j) ctx->s.sol.XI_FROM_RN0(j) = ctx->s.sol.XI(j) = c.xi;
        double sum = 0.0;
        std::vector<double> dn;
        for (int i = 1; i <= 3; ++i) {
            const auto k = static_cast<std::size_t>(i - 1);
            p.RN0(i) = c.n0[k];
            ctx->s.sol.RN.set(i, c.n[k]);
            for (int j = 1; j <= c.NRR; ++j) p.RNY(i, j) = c.nu[static_cast<std::size_t>(j - 1)][k];
            double d = c.n[k] - c.n0[k];
            // Changes below 1e-10 count as none. In the last case 1e-10 − 5e-11 = 5e-11 becomes 0.
            if (std::fabs(d) < 1e-10) d = 0.0;
            dn.push_back(d);
            sum += d;
        }
        // This is called after the amounts and factors above are set, so it sees the edited start
        // state before the records are built.
        formStartAmounts(ctx->s);
        const auto lines = records(*ctx);
        for (bool german : {true, false}) {
            const auto sec = section(lines, german);
            std::vector<std::string> w;
            for (int i = 1; i <= 3; ++i) {
                const auto k = static_cast<std::size_t>(i - 1);
                w.push_back("n(" + formatI(i, 2) + ")(e) - n(" + formatI(i, 2) + ")(b)  = " + E(dn[k]) + "  " +
                            (german ? c.de : c.en)[k]);
            }
            // The sum prints as 0 below 1e-9. In the first case it is −0.2 − 0.6 + 0.4 = −0.4.
            w.push_back((german ? "SUMME (delta n)      = " : "SUM (delta n)        = ") + E(std::fabs(sum) < 1e-9 ? 0.0 : sum));
            expectLines(from(sec, "n( 1)(e)", 4), w);
        }
    }
}

TEST(Analysis, DifferencesOfTheFunctions) {
    auto ctx = gasRun();
    // Mixture states 2 and 3 at different temperatures and pressures.
    ctx->s.tot.T_REP = {380.0, 350.0, 400.0, 380.0};
    ctx->s.tot.P_REP = {200.0, 12200.0, 200.0, 200.0};
    const auto de = section(records(*ctx), true);
    // This is the logarithmic mean of the two mixture temperatures: 50/ln(400/350) ≈ 50/0.1335 ≈
    // 374.4 K.
    const double Tm = 50.0 / std::log(400.0 / 350.0);
    expectLines(from(de, "T(e) - T(b)", 2),
                {"T(e) - T(b)          = " + formatF(50.0, 13, 2) + "   T(m) = " + formatF(Tm, 13, 2),
                 "p(e) - p(b)          = " + formatF(-12000.0, 13, 3)});
    EXPECT_EQ(line(de, "   Differenzen"), "   Differenzen (end-beg) der thermodynam. Fktt.");
    // Positive differences lose decimals as they grow, from 50 with 3 decimals to 12000 with 0.
    // The −12000 above prints with 3.
    for (const auto& [dp, d] : {std::pair{12000.0, 0}, {5000.0, 1}, {500.0, 2}, {50.0, 3}}) {
        auto c2 = gasRun();
        c2->s.tot.P_REP = {200.0, 200.0, 200.0 + dp, 200.0};
        EXPECT_EQ(line(section(records(*c2), false), "p(e) - p(b)"), "p(e) - p(b)          = " + formatF(dp, 13, d));
    }
}

TEST(Analysis, ZeroTemperaturesGiveFiniteValues) {
    auto ctx = gasRun();
    // No reaction entropy (2 S(NH3) = S(N2) + 3 S(H2)): T* = 0.
    ctx->s.bank.KOEF(KOEF::S_IG, 3) = (191.5 + 3.0 * 130.6) / 2.0;
    ctx->s.tot.T_REP.fill(0.0);
    ctx->s.inp.T = 0.0;
    const auto lines = records(*ctx);
    for (bool german : {true, false}) {
        const auto sec = section(lines, german);
        // The Carnot factor field starts at column 23 and is 13 characters wide.
        EXPECT_EQ(line(sec, "eta(C)               = ").substr(23, 13), E(0.0));
        // All ten lines of each process block.
        EXPECT_EQ(std::count_if(sec.begin(), sec.end(), [](const std::string& l) { return l.rfind("del(R)ex(0)= ", 0) == 0; }), 3);
        EXPECT_EQ(from(sec, "T/K        = ", 1).front(), "T/K        = " + std::string(9, ' ') + E(0.0) + "  (= T*)  ");
    }
    for (const auto& l : lines) {
        EXPECT_EQ(l.find("NaN"), std::string::npos) << l;
        EXPECT_EQ(l.find("Inf"), std::string::npos) << l;
        // A line with "=" and asterisks would show a numeric field that overflowed its width.
        EXPECT_FALSE(l.find('=') != std::string::npos && l.find("**") != std::string::npos) << l;
    }
}

// Records of the shipped demo run (ammonia at 700 K, 101.325 kPa), optionally with the exergy
// table of Szargut (code 2).
struct DemoRun {
    // These are the result records of the run.
    std::vector<std::string> lines;
    // These are the run-file records as written for the run, after the edits below.
    std::vector<std::string> runFile;
    // This is the raw bank file the run left in the directory.
    std::string bank;
};

// It returns false only when the demo run file is absent, so callers fail with their own message.
// It rewrites records 3, 14 and 36, writes them back with CRLF ends and then starts the program.
bool runDemo(const eqsolv::test::TempDir& dir, int exergyTable, DemoRun& out, int heldPair = -1) {
    const fs::path demo = vestral::test::binDir() / "demo";
    if (!fs::exists(demo / "TO_DAL2.DAT")) return false;
    fs::copy_file(demo / "VESTDA00.Z06", dir.path() / "VESTDA00.Z06");
    std::ifstream in(demo / "TO_DAL2.DAT", std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    out.runFile = eqsolv::test::splitLines(ss.str());
    // The held pair is always written. The heat-capacity record changes only when the pair differs
    // from −1.
    out.runFile[3] = formatI(heldPair, 3);
    if (heldPair != -1) out.runFile[14] = formatI(0, 3); // heat capacities as functions of T
    out.runFile[36] = formatI(exergyTable, 3); // code of the exergy table, behind the G0 blocks
    std::string text;
    for (const auto& l : out.runFile) text += l + "\r\n";
    dir.write("TO_DAL2.DAT", text);
    EXPECT_TRUE(eqsolv::test::runEqsolv(dir.path()));
    out.lines = eqsolv::test::splitLines(dir.read("FROM_DL2.DAT"));
    out.bank = dir.read("VESTDA00.Z06");
    return true;
}

TEST(Analysis, MarkersLegendsAndNoEmptyRecords) {
    eqsolv::test::TempDir dir;
    DemoRun r;
    ASSERT_TRUE(runDemo(dir, 0, r)) << "no demo run file";
    const auto& lines = r.lines;
    // Each marker must appear exactly once, and the marker byte on no other line, or section()
    // would split the records wrongly.
    EXPECT_EQ(std::count(lines.begin(), lines.end(), kMarkD), 1);
    EXPECT_EQ(std::count(lines.begin(), lines.end(), kMarkE), 1);
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(), [](const std::string& l) { return l.find('\xA7') != std::string::npos; }), 2);
    const auto d = std::find(lines.begin(), lines.end(), kMarkD);
    const auto e = std::find(lines.begin(), lines.end(), kMarkE);
    ASSERT_LT(d, e);
    // Empty records are checked from the German marker through to the last line.
    for (auto l = d; l != lines.end(); ++l) EXPECT_FALSE(l->empty()) << (l - d);
    const std::vector<std::string> legendDe{"     Symbole", "           b           Beginn", "           e           Ende",
                                            "           m           mittel",
                                            "           T(m)        = [T(e) - T(b)] / ln [T(e) / T(b)]",
                                            "           d, del      delta (Differenz)", "           U           Umgebung",
                                            "           eta(C)      = 1 - T(U) / T(m)", "           irr         irreversibel",
                                            "           revR        reversible Reaktion",
                                            "           irrR        irreversible Reaktion",
                                            "           Verlust_R   Verlust (durch die Reaktion)"};
    const std::vector<std::string> legendEn{"     Symbols", "           b           begin", "           e           end",
                                            "           m           mean",
                                            "           T(m)        = [T(e) - T(b)] / ln [T(e) / T(b)]",
                                            "           d, del      delta (difference)", "           U           environment",
                                            "           eta(C)      = 1 - T(U) / T(m)", "           irr         irreversible",
                                            "           revR        reversible reaction",
                                            "           irrR        irreversible reaction",
                                            "           destr_R     destruction (by reaction)"};
    // The German legend is the last 12 lines before the English marker, and the English legend is
    // the last 12 lines of the file.
    expectLines(std::vector<std::string>(e - 12, e), legendDe);
    expectLines(std::vector<std::string>(lines.end() - 12, lines.end()), legendEn);
    EXPECT_EQ(*(e - 13), kDot);
    expectLines(std::vector<std::string>(d, d + 7),
                {kMarkD, " " + std::string(48, '*'), " *  THERMODYNAMISCHE ANALYSE [Z(end) - Z(beg)]  *",
                 " " + std::string(48, '*'), ".", "Z / kJ; in station\xE4r durchstr\xF6mten offenen Systemen",
                 "        auch zeitbezogen interpretierbar (\"Str\xF6me\")"});
    expectLines(std::vector<std::string>(e, e + 9),
                {kMarkE, " " + std::string(48, '*'), " *  THERMODYNAMIC ANALYSIS [Z(end) - Z(begin)]  *",
                 " " + std::string(48, '*'), ".", "Z / kJ; in steady-state reactions in open systems to be ",
                 "        interpreted as time-related fcts. (\"flow rates\")", "Normalisation: formation functions", "."});
    // One line in the exergy table for this single reaction at constant T and p.
    EXPECT_EQ(eqsolv::test::splitLines(dir.read("exergraf.gra")).size(), 1u);
}

TEST(Analysis, FailedExergyTableLeavesTheResultFile) {
    eqsolv::test::TempDir dir;
    // A directory with the table's name keeps the table from being written as a file.
    fs::create_directory(dir.path() / "exergraf.gra");
    DemoRun r;
    ASSERT_TRUE(runDemo(dir, 0, r)) << "no demo run file";
    ASSERT_FALSE(r.lines.empty());
    // Even so, the status line reads 0, the English legend still closes the result file and the
    // end flag file is written.
    EXPECT_EQ(r.lines.front(), "   0");
    EXPECT_EQ(r.lines.back(), "           destr_R     destruction (by reaction)");
    EXPECT_TRUE(dir.exists("WRITEEND.END"));
}

// Bank value REC k of project-bank record `rec` (776-byte records after the header).
double bankValue(const std::string& bank, int rec, int k) {
    float f = 0.0f;
    const std::size_t at = 776u * static_cast<std::size_t>(rec) + 212u + 4u * static_cast<std::size_t>(k - 1);
    // A file too short for the offset gives NaN, so every EXPECT_NEAR on the value fails.
    // Magnitudes below the thresholds read as 0.
    if (at + 4 > bank.size()) return std::nan("");
    std::memcpy(&f, bank.data() + at, 4);
    return std::fabs(f) < 9e-38 || std::fabs(f) < 1.1e-37 ? 0.0 : static_cast<double>(f);
}

double runValue(const std::vector<std::string>& runFile, std::size_t record) {
    std::string t = runFile.at(record);
    // Numbers written with a D exponent, such as 1.0D+03, are turned into 1.0E+03 so that
    // std::stod can parse them.
    std::replace(t.begin(), t.end(), 'D', 'E');
    return std::stod(t);
}

// This reads the 13-character numeric field starting at column at, which is 15 by default.
double printed(const std::string& l, std::size_t at = 15) { return eqsolv::test::num(l.substr(at, 13)); }

// One unit of the last digit that E13.7 shows of x.
double unit(double x) { return std::pow(10.0, std::floor(std::log10(std::fabs(x))) + 1.0 - 7.0); }

// The exergies of the demo run against the bank's Gibbs energies of formation and the standard
// chemical exergies of the elements (Szargut, Morris, Steward 1988: H2 236.09 kJ/mol, N2
// 0.72 kJ/mol), with the mixture functions formed from the run file's pure-gas values.
TEST(Analysis, DemoExergiesFromFormationDataAndElementExergies) {
    eqsolv::test::TempDir dir;
    DemoRun r;
    ASSERT_TRUE(runDemo(dir, 2, r)) << "no demo run file";
    const auto& lines = r.lines;
    ASSERT_EQ(lines.at(0), "   0");
    // The third entry is the exergy of the elements in one ammonia: half an N2 and one and a half
    // H2.
    const double elements[3] = {720.0, 236090.0, 0.5 * 720.0 + 1.5 * 236090.0}; // kJ/kmol
    double gf[3], b[3];
    for (int i = 0; i < 3; ++i) {
        gf[i] = bankValue(r.bank, i + 1, 88); // Gibbs energy of formation, ideal gas
        // The standard chemical exergy of a species is its Gibbs energy of formation plus the
        // exergy of its elements.
        b[i] = gf[i] + elements[i];
    }
    // Published standard chemical exergy of ammonia gas (Szargut 1988): 337.9 kJ/mol.
    EXPECT_NEAR(b[2], 337.9e3, 1.0e3);
    const auto de = section(lines, true), en = section(lines, false);
    for (int i = 0; i < 3; ++i) {
        const std::string l = line(de, " ex(st)(" + formatI(i + 1, 2) + ")(V )");
        ASSERT_EQ(l.size(), 47u) << l;
        EXPECT_NEAR(std::stod(l.substr(20, 10)), std::trunc(b[i]), 1.0) << l;
        // The line must be 47 characters long. A gas carries the same value at columns 20 and 36.
        EXPECT_EQ(l.substr(36, 11), l.substr(20, 11)); // a gas shows its value twice
    }
    EXPECT_EQ(line(de, "-> Gleichgewichtsumgebung nach "), "-> Gleichgewichtsumgebung nach SZARGUT II     ");

    // Ideal-gas mixture at 700 K and p0 from the pure-gas values of the run file (kJ/kmol).
    const double T = 700.0, TU = 298.15;
    double g0[3], h0[3], n0[3] = {1.0, 3.0, 0.0}, n[3];
    for (std::size_t i = 0; i < 3; ++i) {
        g0[i] = runValue(r.runFile, 30 + i);
        h0[i] = runValue(r.runFile, 54 + i);
        n[i] = eqsolv::test::num(lines.at(10 + i));
    }
    // For an ideal mixture, exH = H − T(U)·S. The entropy is (h0 − g0)/T per mole, less R·n·ln(x)
    // for mixing. Species with zero amount are skipped, which keeps ln(0) out when ammonia is
    // absent at the start.
    auto exH = [&](const double* amounts) {
        double H = 0, S = 0, sum = 0;
        for (int i = 0; i < 3; ++i) sum += amounts[i];
        for (int i = 0; i < 3; ++i) {
            H += amounts[i] * h0[i];
            S += amounts[i] * (h0[i] - g0[i]) / T;
            if (amounts[i] > 0.0) S -= R * amounts[i] * std::log(amounts[i] / sum);
        }
        return H - TU * S;
    };
    auto sumOf = [](const double* amounts, const double* per) {
        return amounts[0] * per[0] + amounts[1] * per[1] + amounts[2] * per[2];
    };
    // The physical part removes the formation Gibbs energies from the mixture exergy. The chemical
    // part then adds the standard chemical exergy of each amount.
    const double physB = exH(n0) - sumOf(n0, gf), physE = exH(n) - sumOf(n, gf);
    const double chemB = physB + sumOf(n0, b), chemE = physE + sumOf(n, b);
    // The state blocks of both sections.
    for (const auto* sec : {&de, &en}) {
        const auto beg = from(*sec, "   Gemischwerte vor der Reaktion", 20);
        const auto endState = from(*sec, "   Gemischwerte nach der Reaktion", 20);
        const auto begEn = from(*sec, "   Mixture values before the reaction", 20);
        const auto endEn = from(*sec, "   Mixture values after the reaction", 20);
        // Whichever heading language a section carries is used, so one check serves both sections.
        const auto& b2 = beg.empty() ? begEn : beg;
        const auto& e3 = endState.empty() ? endEn : endState;
        EXPECT_NEAR(printed(line(b2, "[ExH(gl)(b)]")), exH(n0), unit(exH(n0)));
        EXPECT_NEAR(printed(line(b2, "ExH(phys)")), physB, unit(physB));
        EXPECT_NEAR(printed(line(b2, "ExH(+chem)")), chemB, unit(chemB));
        EXPECT_NEAR(printed(line(e3, "ExH(phys)")), physE, unit(physE));
        EXPECT_NEAR(printed(line(e3, "ExH(+chem)")), chemE, unit(chemE));
    }
    // The comparison tables (whole kJ).
    const auto rowA = from(de, "Gemisch (beg)        Gemisch (end)        Differenz", 2).back();
    EXPECT_NEAR(std::stod(rowA.substr(2, 13)), chemB, 1.0);
    EXPECT_NEAR(std::stod(rowA.substr(23, 13)), chemE, 1.0);
    EXPECT_NEAR(std::stod(rowA.substr(43, 13)), chemE - chemB, 1.0);
    // The extent is read from record 5 of the result file. chemDelta is the extent times the
    // reaction's Gibbs energy of formation, 2·gf(NH3) − gf(N2) − 3·gf(H2).
    const double xi = eqsolv::test::num(lines.at(5));
    const double chemDelta = xi * (2.0 * gf[2] - gf[0] - 3.0 * gf[1]);
    const auto rowC = from(de, "Gemisch (beg)      Gemisch (end)      delta(chem)Ex", 2).back();
    ASSERT_EQ(rowC.size(), 63u) << rowC;
    EXPECT_NEAR(std::stod(rowC.substr(2, 13)), physB, 1.0);
    EXPECT_NEAR(std::stod(rowC.substr(21, 13)), physE, 1.0);
    EXPECT_NEAR(std::stod(rowC.substr(36, 13)), chemDelta, 1.0);
    EXPECT_NEAR(std::stod(rowC.substr(50, 13)), physE - physB + chemDelta, 1.0);
}

// Enthalpy and pressure held (the demo run made adiabatic): the heat of the balance is 0.
TEST(Analysis, AdiabaticRunBalanceCloses) {
    eqsolv::test::TempDir dir;
    DemoRun r;
    ASSERT_TRUE(runDemo(dir, 0, r, -5)) << "no demo run file";
    // (The demo's heat capacities follow the full temperature functions here, code 0.)
    const auto& lines = r.lines;
    ASSERT_EQ(lines.at(0), "   0");
    const auto de = section(lines, true);
    const double Tb = printed(line(de, "T(b) / K             = "), 23);
    const double Te = printed(line(de, "T(e) / K             = "), 23);
    EXPECT_GT(Te, Tb); // the exothermic reaction heats the gas
    const double H = printed(line(de, "H(glob)      = "));
    const double dH = printed(line(de, "H(e) - H(b)          = "), 23);
    // The held enthalpy is met to rounding: the heat is 0 far within the seven digits of H.
    const double tol = 1e-9 * std::fabs(H);
    EXPECT_LE(std::fabs(dH), tol) << dH;
    // The heat line is found by its leading value, which equals the printed T(m)·ΔS. It must be 55
    // characters long, with the arrows at column 19 and the heat at column 42.
    const std::string q = line(de, E(printed(line(de, "T(m) * [S(e) - S(b)] = "), 23)));
    ASSERT_EQ(q.size(), 55u) << q;
    EXPECT_EQ(q.substr(19, 23), "  <=      Q      =>    ");
    EXPECT_LE(std::fabs(printed(q, 42)), tol) << q;
    EXPECT_EQ(line(de, "[= "), "[= -T(m) * (S(e) - S(b))]");
    EXPECT_FALSE(dir.exists("exergraf.gra"));
}

// Every held pair of the demo run meets its held values (taken from the start mixture) to 1e-9:
// the balance line of the held energy or entropy is 0 against the start value, and the volume
// difference prints as 0.
TEST(Analysis, HeldValuesOfEveryPairAreMetToRounding) {
    struct Case {
        int pair;
        const char* diff; // balance line of the held energy or entropy, or none
        const char* ref;  // start value of that quantity
        bool volume;
    };
    for (const Case c : {Case{-2, nullptr, nullptr, true},
                         Case{-3, "T(m) * [S(e) - S(b)] = ", "S(glob)(beg) = ", false},
                         Case{-4, "T(m) * [S(e) - S(b)] = ", "S(glob)(beg) = ", true},
                         Case{-5, "H(e) - H(b)          = ", "H(glob)(beg) = ", false},
                         Case{-6, "U(e) - U(b)          = ", "U(glob)(beg) = ", true}}) {
        eqsolv::test::TempDir dir;
        DemoRun r;
        ASSERT_TRUE(runDemo(dir, 0, r, c.pair)) << "no demo run file";
        ASSERT_EQ(r.lines.at(0), "   0") << c.pair;
        const auto de = section(r.lines, true);
        if (c.diff) {
            double ref = printed(line(de, c.ref));
            // For entropy pairs the balance line holds T(m)·ΔS, so the start entropy is scaled by
            // the mean temperature before the tolerance is formed. A leading 'T' in the balance
            // prefix marks that case.
            if (c.diff[0] == 'T') ref *= printed(line(de, "T(mittel) / K        = "), 23);
            EXPECT_LE(std::fabs(printed(line(de, c.diff), 23)), 1e-9 * std::fabs(ref)) << c.pair;
        }
        if (c.volume) {
            const std::string dv = line(de, "V(e) - V(b)          = ");
            // Pairs that hold the volume must print a volume difference that parses exactly to 0.
            EXPECT_EQ(std::stod(dv.substr(23)), 0.0) << c.pair << ": " << dv;
        }
    }
}

} // namespace
} // namespace vestral::eqsolv
