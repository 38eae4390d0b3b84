// System totals, protocol values, derived quantities and the equilibrium table.

#include "eqsolv/main/ggw_file.hpp"
#include "eqsolv/main/glgewber.hpp"
#include "eqsolv/main/result_file.hpp"
#include "eqsolv/main/totals.hpp"

#include "harness.hpp"

#include <common/constants.hpp>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <functional>
#include <iterator>
#include <memory>
#include <optional>

namespace vestral::eqsolv {
namespace {

using eqsolv::test::TempDir;

// Two components: per-component values (reduced G, H; volumes in m3/kmol; vapour pressures in kPa).
struct PureData {
    CompIntArray icp;
    CompArray n, g0iG, g0RG, g0L, h0iG, h0RG, h0L, p0, v0V, voL;
    PureData() {
        icp(1) = 1, icp(2) = 1;
        n(1) = 2.0, n(2) = 0.5;
        g0iG(1) = -3.0, g0iG(2) = -5.0;
        g0RG(1) = -3.1, g0RG(2) = -5.2;
        g0L(1) = -4.0, g0L(2) = -6.0;
        h0iG(1) = 1.0, h0iG(2) = 2.0;
        h0RG(1) = 0.9, h0RG(2) = 1.8;
        h0L(1) = -8.0, h0L(2) = -9.0;
        p0(1) = 50.0, p0(2) = 100.0;
        v0V(1) = 40.0, v0V(2) = 38.0;
        voL(1) = 0.02, voL(2) = 0.07;
    }
    PureTotals run(int IDAT, int IVLE, double T, double P) const {
        PureTotals t;
        EXPECT_EQ(LINKOMB0(IDAT, icp, IVLE, 2, T, P, n, {g0iG, g0RG, g0L, h0iG, h0RG, h0L, p0, v0V, voL}, t), 0);
        return t;
    }
};

TEST(Linkomb0, SumsByPhaseMode) {
    PureData d;
    const double T = 400.0, P = 100.0;
    const double c = P / (kGasConstant * T);
    // Gas: reference-state values; ideal-gas totals with R T/p.
    PureTotals g = d.run(0, 1, T, P);
    EXPECT_DOUBLE_EQ(g.G, 2.0 * -3.1 + 0.5 * -5.2);
    EXPECT_DOUBLE_EQ(g.H, 2.0 * 0.9 + 0.5 * 1.8);
    EXPECT_DOUBLE_EQ(g.V, 2.0 * 40.0 + 0.5 * 38.0);
    EXPECT_DOUBLE_EQ(g.G_iG, 2.0 * -3.0 + 0.5 * -5.0);
    EXPECT_NEAR(g.V_iG, 2.5 / c, 1e-12);
    // Liquid: no ideal-gas totals.
    PureTotals l = d.run(0, 2, T, P);
    EXPECT_DOUBLE_EQ(l.G, 2.0 * -4.0 + 0.5 * -6.0);
    EXPECT_DOUBLE_EQ(l.V, 2.0 * 0.02 + 0.5 * 0.07);
    EXPECT_EQ(l.G_iG, 0.0);
    EXPECT_EQ(l.U_iG, 0.0);
    // Vapour-liquid: component 1 liquid (p above its vapour pressure), component 2 at p = p0 vapour.
    PureTotals vl = d.run(0, 3, T, P);
    EXPECT_DOUBLE_EQ(vl.G, 2.0 * -4.0 + 0.5 * -5.2);
    EXPECT_DOUBLE_EQ(vl.V, 2.0 * 0.02 + 0.5 * 38.0);
    // Without a bank, for IVLE 4 and for a state without T or p: all zero.
    for (const PureTotals& z : {d.run(2, 1, T, P), d.run(0, 4, T, P), d.run(0, 1, 0.0, P), d.run(0, 1, T, 0.0)}) {
        for (double x : {z.G, z.H, z.V, z.S, z.A, z.U, z.G_iG, z.H_iG, z.V_iG, z.S_iG, z.A_iG, z.U_iG}) EXPECT_EQ(x, 0.0);
    }
    // Consistency of every mode: S = H - G, A = G - c V, U = H - c V.
    for (const PureTotals& t : {g, l, vl}) {
        EXPECT_DOUBLE_EQ(t.S, t.H - t.G);
        EXPECT_DOUBLE_EQ(t.A, t.G - c * t.V);
        EXPECT_DOUBLE_EQ(t.U, t.H - c * t.V);
        EXPECT_DOUBLE_EQ(t.S_iG, t.H_iG - t.G_iG);
        EXPECT_DOUBLE_EQ(t.A_iG, t.G_iG - c * t.V_iG);
    }
}

TEST(Linkomb0, PureCondensedComponentKeepsItsVolumeInTheIdealGasTotal) {
    PureData d;
    d.icp(2) = 3;
    d.v0V(2) = 0.01;
    const double T = 300.0, P = 200.0;
    PureTotals t = d.run(0, 1, T, P);
    EXPECT_NEAR(t.V_iG, 2.0 * kGasConstant * T / P + 0.5 * 0.01, 1e-12);
}

TEST(Protocol, ValuesOfTheWorkedExample) {
    // dh = 100 kJ, ds = 0.1 kJ/K, dg0 = 70 kJ, T = 500 K, f = 0.75.
    const auto v = protocolValues(-1, 298.15, 500.0, 0.75, 100.0, 0.1, 70.0);
    const double eta = 1.0 - 298.15 / 500.0;
    EXPECT_DOUBLE_EQ(v[0], 500.0);
    EXPECT_DOUBLE_EQ(v[1], eta);
    EXPECT_DOUBLE_EQ(v[2], 50.0);                       // del(R)g(0)
    EXPECT_DOUBLE_EQ(v[3], eta * 100.0);                // ex(q)therm
    EXPECT_DOUBLE_EQ(v[4], eta * 100.0 - 70.0);         // ex(V)therm
    EXPECT_DOUBLE_EQ(v[5], 50.0);                       // q(rev)
    EXPECT_DOUBLE_EQ(v[6], eta * 50.0);                 // ex(q)rev
    EXPECT_DOUBLE_EQ(v[7], -2.5);                       // del(R)g(0)%
    EXPECT_DOUBLE_EQ(v[8], eta * (100.0 - 52.5));       // ex(q)%
    EXPECT_DOUBLE_EQ(v[9], eta * (100.0 - 52.5) + 52.5); // ex(q)+w(el)%
    EXPECT_DOUBLE_EQ(v[10], eta * (100.0 - 52.5) + 52.5 - 70.0);
}

TEST(Protocol, SmallValuesAndOtherPairs) {
    // At 298.15 K the Carnot factor is 0 and so are the heat exergies.
    const auto a = protocolValues(1, 298.15, 298.15, 0.75, 100.0, 0.1, 70.0);
    EXPECT_EQ(a[1], 0.0);
    EXPECT_EQ(a[3], 0.0);
    EXPECT_EQ(a[6], 0.0);
    EXPECT_EQ(a[8], 0.0);
    // 0.0009 kJ counts as zero.
    const auto b = protocolValues(-1, 298.15, 400.0, 0.0, 0.0009, 0.0, 0.0);
    EXPECT_EQ(b[2], 0.0);
    // Another held pair: eleven zeros, T included; T = 0 gives no division.
    for (const auto& z : {protocolValues(-2, 298.15, 400.0, 0.75, 1, 1, 1), protocolValues(-5, 298.15, 0, 0.75, 1, 1, 1)})
        for (double x : z) EXPECT_EQ(x, 0.0);
    const auto c = protocolValues(-1, 298.15, 0.0, 0.75, 10.0, 1.0, 5.0);
    for (double x : c) EXPECT_TRUE(std::isfinite(x));
}

// A prepared one-reaction gas state for the derived quantities.
std::unique_ptr<RunContext> gasState() {
    auto ctx = std::make_unique<RunContext>();
    RunInput& p = ctx->s.inp;
    p.KOMP_ZAHL = 2;
    p.NRR = 1;
    p.IVLE = 1;
    p.ISO_TPVS = -1;
    p.T = 350.0;
    p.P = 101.325;
    p.I_Cp(1) = p.I_Cp(2) = 1;
    p.RNY(1, 1) = -1.0;
    p.RNY(2, 1) = 1.0;
    p.RN0(1) = 1.0;
    ctx->s.sol.RN.set(1, 0.25);
    ctx->s.sol.RN.set(2, 0.75);
    for (int k = 0; k < 4; ++k) {
        ctx->s.tot.T_REP[static_cast<std::size_t>(k)] = 350.0;
        ctx->s.tot.P_REP[static_cast<std::size_t>(k)] = 101.325;
    }
    return ctx;
}

TEST(ResultPrep, MeanTemperatureAndDate) {
    auto ctx = gasState();
    ctx->s.inp.I_DEF_ANF = 1;
    ctx->s.tot.T_REP[1] = 350.0;
    ctx->s.tot.T_REP[2] = 400.0;
    ResultPrep prep;
    prepareResults(*ctx, {2031, 7, 9, 14, 5, 3}, prep);
    EXPECT_NEAR(prep.T_MEAN, 50.0 / std::log(400.0 / 350.0), 1e-9);
    EXPECT_EQ(prep.dateTime, (std::array<std::string, 6>{"31", "07", "09", "14", "05", "03"}));
    ctx->s.tot.T_REP[2] = 350.0;
    prepareResults(*ctx, {}, prep);
    EXPECT_DOUBLE_EQ(prep.T_MEAN, 350.0);
}

TEST(ResultPrep, ProductsOfGivenExtentsAreCapped) {
    for (double drg0 : {-800.0, 800.0}) {
        auto ctx = gasState();
        ctx->m.F_XI_GIVEN = 1;
        ctx->s.pass.DRG0(1) = drg0;
        ResultPrep prep;
        prepareResults(*ctx, {}, prep);
        EXPECT_EQ(prep.PROD_XPH(1), WideReal(1e308));
        EXPECT_EQ(prep.PROD_X(1), WideReal(0.0));
    }
}

// The mark reads the diagonal of the basis the determinant was taken in: that of the trace basis
// where the solution hands one out, which a trace's 1e29 does not cover.
TEST(ResultPrep, StabilityMarkFromTheDiagonal) {
    struct C {
        std::array<double, 3> diag;
        std::optional<std::array<double, 3>> traceDiag;
        char mark;
    };
    const std::array<double, 3> trace{1e29, 1e29, 3.0};
    for (const C& c : {C{{2.0, 0.0, -1.0}, {}, '-'}, C{{2.0, -1.0, 0.0}, {}, 'o'}, C{{2.0, 1.0, 3.0}, {}, '+'},
                       C{trace, {{1e29, -1.9, 3.0}}, '-'}, C{trace, {{1e29, 1e-12, 3.0}}, 'o'},
                       C{{2.0, -1.0, 0.0}, {{1e29, 1.9, 3.0}}, '+'}}) {
        auto ctx = gasState();
        ctx->s.inp.NRR = 3;
        for (int j = 1; j <= 3; ++j) ctx->s.sol.D2G_DKSI2(j, j) = c.diag[static_cast<std::size_t>(j - 1)];
        if (c.traceDiag) {
            ctx->s.sol.TRACE_DIAG = CompArray{};
            for (int j = 1; j <= 3; ++j) (*ctx->s.sol.TRACE_DIAG)(j) = (*c.traceDiag)[static_cast<std::size_t>(j - 1)];
        }
        ResultPrep prep;
        prepareResults(*ctx, {}, prep);
        EXPECT_EQ(prep.STAB_SIGN, c.mark);
    }
}

TEST(ResultPrep, GasRunProductsAndStandardPressure) {
    auto ctx = gasState();
    ctx->s.inp.P = 2.0 * kStandardPressure;
    ctx->s.pass.DRG0(1) = -1.2;
    ctx->s.sol.PHIS_V(1) = 0.9;
    ctx->s.sol.PHIS_V(2) = 0.8;
    ResultPrep prep;
    prepareResults(*ctx, {}, prep);
    // y = (0.25, 0.75): Prod_x = 3, Prod_ph = 0.8/0.9, Prod_p = (2 * 0.75)/(2 * 0.25) = 3.
    EXPECT_NEAR(prep.PROD_X(1).toDouble(), 3.0, 1e-12);
    EXPECT_NEAR(prep.PROD_PH(1).toDouble(), 0.8 / 0.9, 1e-12);
    EXPECT_NEAR(prep.PROD_XPH(1).toDouble(), 3.0 * 0.8 / 0.9, 1e-12);
    EXPECT_NEAR(prep.FUG_V(2).toDouble(), 0.75 * 0.8 * 2.0 * kStandardPressure, 1e-9);
    // Sum of nu is 0: no pressure term.
    EXPECT_NEAR(prep.DRG0_P0(1), -1.2, 1e-12);
}

// The records of the result file of `ctx`, by the label they start with (what follows it; empty
// for a label no record has); every field shows its value. `held`: the records with a value
// written at its field's bound that the run names.
std::function<std::string(const std::string&)> labelledRecords(RunContext& ctx, std::vector<std::string>* held = nullptr) {
    ResultPrep prep;
    prepareResults(ctx, {}, prep);
    UnshownFields unshown;
    auto lines = buildResultRecords(ctx, prep, nullptr, &unshown);
    EXPECT_EQ(unshown.values, "");
    EXPECT_EQ(unshown.report, "");
    if (held) *held = unshown.held;
    return [lines = std::move(lines)](const std::string& label) {
        const auto it = std::find_if(lines.begin(), lines.end(), [&](const std::string& l) { return l.rfind(label, 0) == 0; });
        return it == lines.end() ? std::string() : it->substr(label.size());
    };
}

// Products of a trace species with large stoichiometric numbers: y(1) = 1e-30, y(2) = 1.
// Reaction 1 (-15, 1): Prod_x = 1e-30^-15 = 1e450, written in full; reaction 2 (40, -1):
// Prod_x = 1e-1200, below the field's smallest magnitude 1e-1000, written at it and named, as an
// amount there is (not 0, which reads as no product). No field fails.
TEST(ResultPrep, ProductsBeyondTheDoubleRangeAreWritten) {
    auto ctx = gasState();
    ctx->s.inp.NRR = 2;
    ctx->s.inp.TO_DAL2_MODE = 1;  // labelled
    ctx->s.inp.RNY(1, 1) = -15.0;
    ctx->s.inp.RNY(1, 2) = 40.0;
    ctx->s.inp.RNY(2, 2) = -1.0;
    ctx->s.sol.RN.set(1, 1e-30);
    ctx->s.sol.RN.set(2, 1.0);
    std::vector<std::string> held;
    const auto record = labelledRecords(*ctx, &held);
    EXPECT_EQ(record("Prod_x(R 1)  = "), ".1000000E+451");
    EXPECT_EQ(record("Prod_xph(R 1)= "), ".1000000E+451");  // phi = 1
    EXPECT_EQ(record("Prod_x(R 2)  = "), ".1000000E-999");
    // each of reaction 2's products of mole fractions is named (phi = 1, p = p0), none of reaction 1's
    std::vector<std::string> named;
    for (const std::string& h : held) named.push_back(h.substr(h.find('(')));
    EXPECT_EQ(named, (std::vector<std::string>{"(Prod_x(R 2))", "(Prod_xph(R 2))", "(Prod_p(R 2))", "(Prod_p*(R 2))"}));
}

// A trace carried in its logarithm, 1e-500 kmol beside 1 kmol (its stand-in 1e-300 in the
// double): its fugacity y p phi = 1e-500 x 101.325 kPa is formed from that amount, as are the
// amount itself and, in a liquid, its activity; the major's fugacity stays 101.325 kPa.
TEST(ResultPrep, FugacityAndActivityOfATraceFromItsTrueAmount) {
    auto ctx = gasState();
    ctx->s.inp.TO_DAL2_MODE = 1;  // labelled
    ctx->s.sol.RN.setFromLog(1, -500.0 * std::log(10.0));
    ctx->s.sol.RN.set(2, 1.0);
    ctx->s.sol.PHIS_V(1) = ctx->s.sol.PHIS_V(2) = 1.0;
    ctx->s.vle.RN_L(1) = 1e-10;  // the liquid slot of a gas run, no share of the amount
    const auto record = labelledRecords(*ctx);
    EXPECT_EQ(record("n( 1)        = "), "0.1000000-499");
    EXPECT_EQ(record("n_L( 1)      = "), "0.1000000E-09");
    EXPECT_EQ(record("fug_V( 1)    = "), "0.1013250-497");
    EXPECT_EQ(record("fug_V( 2)    = "), "0.1013250E+03");
    // As a liquid with activity coefficients 2: the activity x gamma of the trace, 2e-500.
    ctx->s.inp.IVLE = 2;
    ctx->s.sol.GAMMA_L(1) = ctx->s.sol.GAMMA_L(2) = 2.0;
    EXPECT_EQ(labelledRecords(*ctx)("akt_L( 1)    = "), "0.2000000-499");
}

// Determinants beyond the range of a double keep the E13.7 field, a three-digit exponent in the
// place of the letter: R T = 8.31451 x 350 = 2910.0785 kJ/kmol, times 1e306 gives 2.9100785e309,
// times -4e307 gives -1.1640314e311. No field fails; the stability mark takes the sign.
TEST(ResultPrep, DeterminantsBeyondTheDoubleRangeAreWritten) {
    auto ctx = gasState();
    ctx->s.inp.TO_DAL2_MODE = 1;  // labelled
    ctx->s.sol.DET_G_HOM_V = 1e306;
    ctx->s.sol.DET_G_HOM_L = -4e307;
    ctx->s.sol.DET_G_HET = 1e306;
    const auto record = labelledRecords(*ctx);
    EXPECT_EQ(record("DET_G(hom_V) = "), "0.2910079+310");
    EXPECT_EQ(record("DET_G(hom_L) = "), "-.1164031+312");
    EXPECT_EQ(record("DET_G(V)     = "), "0.2910079+310");  // the vapour at rest
    EXPECT_EQ(record("DET_G(glob)  = "), "0.2910079+310");
    EXPECT_EQ(record("DET_G(het)   = "), "0.2910079+310");
    EXPECT_EQ(record("Stab_Det (Hauptdiag.-Elem)     ").substr(0, 1), "+");
}

TEST(ResultPrep, NoNonFiniteValuesWithoutTemperatureOrPressure) {
    auto ctx = gasState();
    ctx->s.inp.T = 0.0;
    ctx->s.inp.P = 0.0;
    ctx->s.tot.T_REP.fill(0.0);
    ctx->s.tot.P_REP.fill(0.0);
    ctx->s.main.T2_IRCODE = 2;
    ResultPrep prep;
    prepareResults(*ctx, {}, prep);
    for (double x : {prep.RT_OUT, prep.C_OUT, prep.V_ID, prep.T_MEAN, prep.P_REL, prep.DRG0_P0(1), prep.PROD_XPH(1).toDouble()})
        EXPECT_TRUE(std::isfinite(x));
    const auto lines = buildResultRecords(*ctx, prep);
    for (const auto& l : lines) {
        EXPECT_EQ(l.find("nan"), std::string::npos) << l;
        EXPECT_EQ(l.find("NaN"), std::string::npos) << l;
        EXPECT_EQ(l.find("Inf"), std::string::npos) << l;
    }
}

Amounts amounts(const CompArray& n) {
    Amounts a;
    a.setAll(n);
    return a;
}

TEST(GgwFile, NewTableThenAppendedBlock) {
    TempDir dir;
    CompTexts names;
    names[0] = "Stickstoff und mehr";
    names[1] = "Wasserstoff";
    names[2] = "Ammoniak";
    CompArray n0, n, m;
    n0(1) = 1.0, n0(2) = 3.0, n0(3) = 1e-10;
    n(1) = 0.5, n(2) = 1.5, n(3) = 1.0;
    m(1) = 28.0134, m(2) = 2.01588, m(3) = 17.0305;
    int irc = 0;
    // Project item "1Xabc": new table, tag X, name abc.
    GGW_FILE(dir.path(), 1, "Xabc      ", names, 1, 3, 700.0, 10000.0, 0.0, n0, amounts(n), m, irc);
    EXPECT_EQ(irc, 0);
    const std::string file = "abc     .ngi";
    ASSERT_TRUE(dir.exists(file));
    auto lines = eqsolv::test::splitLines(dir.read(file));
    ASSERT_EQ(lines.size(), 6u);
    EXPECT_EQ(lines[0], "Stoffm. n0(i) und n(i) (V):   3 Komp(p).   Projekt: abc     ");
    EXPECT_EQ(lines[1], "Stickstoff un, Wasserstoff  , Ammoniak     , ");
    EXPECT_EQ(lines[2], "Molmasse(i):   0.2801340E+02, 0.2015880E+01, 0.1703050E+02, ");
    EXPECT_EQ(lines[3], "T, p, V, M(i):             X, 0.7000000E+03, 0.1000000E+05, 0.0000000E+00, "
                        "0.2801340E+02, 0.2015880E+01, 0.1703050E+02, ");
    EXPECT_EQ(lines[4], "0.1000000E+01, 0.3000000E+01, 0.1000000E-09, ");
    EXPECT_EQ(lines[5], "0.5000000E+00, 0.1500000E+01, 0.1000000E+01, ");
    // A second run appends lines 4 to 6.
    GGW_FILE(dir.path(), 2, "Yabc      ", names, 1, 3, 710.0, 10000.0, 0.0, n0, amounts(n), m, irc);
    lines = eqsolv::test::splitLines(dir.read(file));
    ASSERT_EQ(lines.size(), 9u);
    EXPECT_EQ(lines[6].substr(0, 29), "T, p, V, M(i):             Y,");
}

// Amounts below the range of a double, carried by their logarithms, are written as their laws
// give them (1e-350), and at the field's smallest magnitude 0.1000000-999 below that (1e-1200).
TEST(GgwFile, AmountsBeyondTheDoubleRangeAsTheirLawsGiveThem) {
    TempDir dir;
    CompTexts names;
    CompArray n0, m;
    Amounts n;
    n.set(1, 2.0);
    n.setFromLog(2, -350.0 * std::log(10.0));
    n.setFromLog(3, -1200.0 * std::log(10.0));
    int irc = 0;
    GGW_FILE(dir.path(), 1, "Xabc      ", names, 1, 3, 700.0, 100.0, 0.0, n0, n, m, irc);
    const auto lines = eqsolv::test::splitLines(dir.read("abc     .ngi"));
    ASSERT_EQ(lines.size(), 6u);
    EXPECT_EQ(lines[5], "0.2000000E+01, 0.1000000-349, 0.1000000-999, ");
}

TEST(GgwFile, TwelveComponentsContinueOnASecondLine) {
    TempDir dir;
    CompTexts names;
    CompArray n0, n, m;
    for (int i = 1; i <= 12; ++i) names[static_cast<std::size_t>(i - 1)] = "K" + std::to_string(i), m(i) = i;
    int irc = 0;
    GGW_FILE(dir.path(), 1, "Tliq      ", names, 2, 12, 300.0, 100.0, 0.0, n0, amounts(n), m, irc);
    const auto lines = eqsolv::test::splitLines(dir.read("liq     .ngi"));
    // Header, names 10 + 2, masses 10 + 2, state line + 2 masses, n0 10 + 2, n 10 + 2.
    ASSERT_EQ(lines.size(), 11u);
    EXPECT_EQ(lines[0].substr(0, 29), "Stoffm. n0(i) und n(i) (L):  ");
    EXPECT_EQ(lines[2], "K11          , K12          , ");
    EXPECT_EQ(lines[6], "0.1100000E+02, 0.1200000E+02, "); // continuation of the state line: values only
}

TEST(GgwFile, NamesOutsideTheFolderAreRefused) {
    TempDir dir;
    CompTexts names;
    CompArray v;
    for (const char* item : {"X../evil ", "Xa/b     ", "Xa\\b     ", "X..      ", "Xc:x     "}) {
        SCOPED_TRACE(item);
        int irc = 0;
        GGW_FILE(dir.path(), 1, item, names, 1, 1, 300.0, 100.0, 0.0, v, amounts(v), v, irc);
        EXPECT_EQ(irc, kGgwWriteFailed);
    }
    EXPECT_TRUE(std::filesystem::is_empty(dir.path()));
    EXPECT_EQ(ggwFileName("Xstandard"), "standard.ngi");
}

TEST(GgwFile, FailedOpenIsReported) {
    TempDir dir;
    std::filesystem::create_directory(dir.path() / "abc     .ngi");
    CompTexts names;
    CompArray v;
    int irc = 0;
    GGW_FILE(dir.path(), 2, "Xabc     ", names, 1, 1, 300.0, 100.0, 0.0, v, amounts(v), v, irc);
    EXPECT_EQ(irc, kGgwWriteFailed);
}

TEST(EndMarker, CreatedEmptyOrKeptInAnyLetterCase) {
    TempDir dir;
    writeEndMarker(dir.path());
    EXPECT_TRUE(dir.exists("WRITEEND.END"));
    EXPECT_EQ(dir.read("WRITEEND.END"), "");

    TempDir lower;
    lower.write("writeend.end", "");
    writeEndMarker(lower.path());
    namespace fs = std::filesystem;
    EXPECT_EQ(std::distance(fs::directory_iterator(lower.path()), fs::directory_iterator()), 1); // no second marker
    EXPECT_EQ(lower.read("writeend.end"), "");
}

} // namespace
} // namespace vestral::eqsolv
