// Records of the value section and the additional-information block for prepared states.

#include "eqsolv/main/result_file.hpp"

#include "harness.hpp"

#include <common/constants.hpp>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace vestral::eqsolv {
namespace {

// Run codes and per-component phase codes that records() writes into the fixture; the defaults
// give a gas run (IVLE 1) with status 0 and three components of phase code 1, and the size of icp
// sets KOMP_ZAHL.
struct BlockCase {
    int IVLE = 1, IDAT = 0, IGAS = 0, ISO_TPVS = -1, I_DEF_ANF = 1, status = 0;
    std::vector<int> icp{1, 1, 1};
};

// Fills a fresh RunContext with fixed state data (T 500, P 200, one reaction, amounts 0.6, 0.7,
// 0.8 for three components), then runs prepareResults and buildResultRecords in that order. When
// keep is given it receives the context, so a test can read what preparation changed.
std::vector<std::string> records(const BlockCase& c, std::unique_ptr<RunContext>* keep = nullptr) {
    auto ctx = std::make_unique<RunContext>();
    RunInput& p = ctx->s.inp;
    p.KOMP_ZAHL = static_cast<int>(c.icp.size());
    p.NRR = 1;
    p.IVLE = c.IVLE;
    p.IDAT = c.IDAT;
    p.IGAS = c.IGAS;
    p.ISO_TPVS = c.ISO_TPVS;
    p.I_DEF_ANF = c.I_DEF_ANF;
    p.T = 500.0;
    p.P = 200.0;
    p.T_UMG = 298.15;
    p.P_UMG = 101.325;
    ctx->s.main.T2_IRCODE = c.status;
    // Component indices are 1-based: component 1 is consumed in reaction 1 (-1), and the others
    // are formed (0.5).
    for (int i = 1; i <= p.KOMP_ZAHL; ++i) {
        p.I_Cp(i) = c.icp[static_cast<std::size_t>(i - 1)];
        p.RN0(i) = 1.0;
        p.RNY(i, 1) = i == 1 ? -1.0 : 0.5;
        ctx->s.sol.RN.set(i, 0.5 + 0.1 * i);
        ctx->s.tot.RN0_BEG(i) = 1.0;
    }
    ctx->s.tot.T_REP.fill(500.0);
    ctx->s.tot.P_REP.fill(200.0);
    Solution& r = ctx->s.sol;
    r.G_HOM_V = -10.0, r.H_HOM_V = -4.0, r.V_HOM_V = 30.0;
    r.G_HOM_L = -12.0, r.H_HOM_L = -7.0, r.V_HOM_L = 0.1;
    ctx->m.G_HOM_V_BEG = -9.0, ctx->m.H_HOM_V_BEG = -3.0, ctx->m.V_HOM_V_BEG = 35.0;
    ctx->m.G_HOM_L_BEG = -11.0, ctx->m.H_HOM_L_BEG = -6.0, ctx->m.V_HOM_L_BEG = 0.12;
    // The condensed totals are set only when some component has phase code 3 or more (for example
    // icp {1, 1, 3}); otherwise they are left as the context holds them.
    if (std::any_of(c.icp.begin(), c.icp.end(), [](int k) { return k >= 3; }))
        ctx->s.vle.G_OSOL = -1.5, ctx->s.vle.H_OSOL = -0.5, ctx->s.vle.V_OSOL = 0.01, ctx->s.vle.S_OSOL = 1.0;
    ctx->s.tot.G_BEG0 = -8.0, ctx->s.tot.H_BEG0 = -2.0, ctx->s.tot.V_BEG0 = 33.0;
    ResultPrep prep;
    // buildResultRecords reads the ResultPrep filled here, so this call must come first.
    prepareResults(*ctx, {}, prep);
    auto lines = buildResultRecords(*ctx, prep);
    // The context is moved out only after both calls, because they read it by reference.
    if (keep) *keep = std::move(ctx);
    // Up to the end of the additional-information block (its closing rule and separator).
    const auto end = std::find(lines.begin(), lines.end(), "   Thermod. Funktionen des reag. Systems (Ende)");
    // end + 3 keeps the end title and the two records after it. With the title missing, or three
    // or fewer records following it, every line is returned.
    if (end != lines.end() && lines.end() - end > 3) lines.erase(end + 3, lines.end());
    return lines;
}

// rfind(start, 0) == 0 is a prefix test: it matches only at position 0.
bool has(const std::vector<std::string>& lines, const std::string& start) {
    return std::any_of(lines.begin(), lines.end(), [&](const std::string& l) { return l.rfind(start, 0) == 0; });
}
int count(const std::vector<std::string>& lines, const std::string& start) {
    return static_cast<int>(std::count_if(lines.begin(), lines.end(), [&](const std::string& l) { return l.rfind(start, 0) == 0; }));
}
// Labels are 15 characters wide, so the value is the 13-character field at columns 15..27. A
// missing label records a failure and returns 0.0, so the test goes on.
double value(const std::vector<std::string>& lines, const std::string& label) {
    for (const auto& l : lines)
        if (l.rfind(label, 0) == 0) return eqsolv::test::num(l.substr(15, 13));
    ADD_FAILURE() << label;
    return 0.0;
}

// The titles are compared whole, because states 1 and 2 (and 5 and 6) differ only in their
// endings.
const std::string kState1 = "   Reinstoffwerte vor der Reaktion (Lin.-Komb. - Idg)";
const std::string kState2 = "   Reinstoffwerte vor der Reaktion (Lin.-Komb.)";
const std::string kState3 = "   Gemischwerte vor der Reaktion";
const std::string kState4 = "   Gemischwerte nach der Reaktion";
const std::string kState5 = "   Reinstoffwerte nach der Reaktion (Lin.-Komb.)";
const std::string kState6 = "   Reinstoffwerte nach der Reaktion (Lin.-Komb. - Idg)";

// The default I_DEF_ANF 1 shows only the mixture states 3 and 4. A pure reference with real gas
// (IGAS 5) shows all six. Ideal gas or liquid drops the ideal-gas states 1 and 6. I_DEF_ANF 3
// drops the states before the reaction, 1 and 2.
TEST(AdditionalBlock, StatesByReferenceAndModels) {
    struct C {
        std::string name;
        BlockCase s;
        std::array<bool, 6> states;
    };
    BlockCase mix;
    BlockCase pureReal;
    pureReal.I_DEF_ANF = 0;
    pureReal.IGAS = 5;
    // Each variant copies pureReal and changes one field, so each row tests one code.
    BlockCase pureIdeal = pureReal;
    pureIdeal.IGAS = 0;
    BlockCase pureLiquid = pureReal;
    pureLiquid.IVLE = 2;
    BlockCase mixToPure = pureReal;
    mixToPure.I_DEF_ANF = 3;
    for (const C& c : std::vector<C>{{"mixture to mixture", mix, {false, false, true, true, false, false}},
                                    {"pure, real gas", pureReal, {true, true, true, true, true, true}},
                                    {"pure, ideal gas", pureIdeal, {false, true, true, true, true, false}},
                                    {"pure, liquid", pureLiquid, {false, true, true, true, true, false}},
                                    {"mixture to pure", mixToPure, {false, false, true, true, true, true}}}) {
        SCOPED_TRACE(c.name);
        const auto lines = records(c.s);
        // The additional-information block ends before the report body.
        const auto end = std::find(lines.begin(), lines.end(), "   Thermod. Funktionen des reag. Systems (Ende)");
        // A fatal failure here returns from the whole test, so the remaining cases are not run.
        ASSERT_NE(end, lines.end());
        // States 1 and 2 (5 and 6) share their first words: count exact titles.
        const std::array<std::string, 6> titles{kState1, kState2, kState3, kState4, kState5, kState6};
        for (std::size_t k = 0; k < 6; ++k)
            EXPECT_EQ(std::count(lines.begin(), end, titles[k]), c.states[k] ? 1 : 0) << titles[k];
        // No empty record up to there.
        for (auto l = lines.begin(); l != end; ++l) EXPECT_FALSE(l->empty());
    }
}

// ISO_TPVS -1 and -5 give one physical exergy line for each of the two mixture states; -2 gives
// none.
TEST(AdditionalBlock, ExergyLinesOnlyWithPressureHeld) {
    BlockCase s;
    EXPECT_EQ(count(records(s), "ExH(phys)    = "), 2);
    s.ISO_TPVS = -2;
    EXPECT_EQ(count(records(s), "ExH(phys)    = "), 0);
    s.ISO_TPVS = -5;
    EXPECT_EQ(count(records(s), "ExH(phys)    = "), 2);
}

// IDAT 2 takes the no-bank path. Preparation sets the global energies and P_UMG to 0, and the
// phase block is left out.
TEST(AdditionalBlock, WithoutBankTheMixtureStatesShowNoEnergies) {
    BlockCase s;
    s.IDAT = 2;
    std::unique_ptr<RunContext> ctx;
    const auto lines = records(s, &ctx);
    EXPECT_TRUE(has(lines, "   Ohne DatenBank: Reinstoffwerte gleich Null"));
    for (const char* l : {"S(glob)      = ", "H(glob)      = ", "U(glob)      = ", "G(glob)      = ", "A(glob)      = ",
                          "[ExH(glob)]  = ", "ExH(phys)    = "})
        EXPECT_EQ(value(lines, l), 0.0) << l;
    EXPECT_FALSE(has(lines, "   Extensive Gr\xF6\xDF"));
    EXPECT_EQ(ctx->s.inp.P_UMG, 0.0);
    // Value section: floors in n_V and n_L except where the gas-only rule puts n; no n_hom_L.
    EXPECT_EQ(lines[10 + 3], vestral::formatE(ctx->s.sol.RN.asDouble(1), 13, 7)); // n_V(1) = n(1) in a gas run
    EXPECT_EQ(lines[10 + 6], "0.1000000E-09");                             // n_L(1)
    EXPECT_EQ(lines[10 + 12], "0.0000000E+00");                            // n_hom_L(1)
}

// In a vapour-liquid run, icp {3, 1, 3} marks components 1 and 3 as pure solids and component 2 as
// pure gas. In a gas run, icp {1, 4, 1} marks component 2 as pure liquid and marks no gas.
TEST(AdditionalBlock, ComponentMarks) {
    BlockCase s;
    s.IVLE = 3;
    s.icp = {3, 1, 3};
    auto lines = records(s);
    EXPECT_EQ(count(lines, "--> Komp.-No. reines Solid    (oS)  "), 2);
    EXPECT_TRUE(has(lines, "--> Komp.-No. reines Gas      (oV)    2"));
    EXPECT_TRUE(has(lines, " -> [Achtung bei VV(i) oder VL(i)!]"));
    s.icp = {1, 4, 1};
    s.IVLE = 1;
    lines = records(s);
    EXPECT_TRUE(has(lines, "--> Komp.-No. reines Liquid   (oL)    2"));
    EXPECT_FALSE(has(lines, "--> Komp.-No. reines Gas"));
    bool marked = false;
    // The n( 2) line is a 15-character label, a 13-character value, and " (oL)": 15 + 13 + 5 = 33.
    for (const auto& l : lines) marked = marked || (l.rfind("n( 2)        = ", 0) == 0 && l.size() == 33 && l.substr(28) == " (oL)");
    EXPECT_TRUE(marked);
}

// A solid component in a gas run adds the phase block with its G_V / G_oS,oL line.
TEST(AdditionalBlock, PhaseBlockOfAGasRunWithASolid) {
    BlockCase s;
    s.icp = {1, 1, 3};
    std::unique_ptr<RunContext> ctx;
    const auto lines = records(s, &ctx);
    EXPECT_TRUE(has(lines, "   Extensive Gr\xF6\xDF" "en der Phasen"));
    EXPECT_TRUE(has(lines, "G_V  G_oS,oL :  "));
    // The liquid slots of the value section carry the condensed-phase label in the labelled form.
}

// The phase lines split the homogeneous phase into the phase alone and the pure condensed
// phases: the two values add up to the homogeneous value, also for a status other than 0.
TEST(AdditionalBlock, PhaseLinesSplitTheHomogeneousPhase) {
    for (const int ivle : {1, 2})
        for (const int status : {0, 212}) {
            // The trace joins both loop values, for example 2212 for a liquid run with status 212.
            SCOPED_TRACE(ivle * 1000 + status);
            BlockCase s;
            s.IVLE = ivle;
            s.status = status;
            s.icp = {1, 1, 3};
            std::unique_ptr<RunContext> ctx;
            const auto lines = records(s, &ctx);
            const bool gas = ivle == 1;
            const std::string ph = gas ? "V" : "L";
            // Homogeneous values of the fixture (reduced) and the condensed totals.
            const double Gh = gas ? -10.0 : -12.0, Hh = gas ? -4.0 : -7.0, Vh = gas ? 30.0 : 0.1;
            const double Go = -1.5, Ho = -0.5, Vo = 0.01, So = 1.0;
            // c turns a reduced volume into reduced pV, so U/RT = H/RT - c V and A/RT = G/RT - c
            // V.
            const double RT = kGasConstant * 500.0, c = 200.0 / RT;
            const double Uo = ctx->s.vle.U_OSOL, Ao = ctx->s.vle.A_OSOL;
            // Phase lines are 44 characters: a 16-character label, then the phase-alone value at
            // 16..28 and the condensed value at 31..43.
            auto pair = [&](const std::string& label) {
                for (const auto& l : lines)
                    if (l.rfind(label, 0) == 0 && l.size() == 44)
                        return std::pair{eqsolv::test::num(l.substr(16, 13)), eqsolv::test::num(l.substr(31, 13))};
                ADD_FAILURE() << label;
                return std::pair{0.0, 0.0};
            };
            auto check = [&](const std::string& q, double phase, double cond) {
                const auto [a, b] = pair(q + "_" + ph + "  " + q + "_oS,oL :  ");
                EXPECT_NEAR(a, phase, 1e-6 * std::fabs(phase) + 1e-9) << q;
                EXPECT_NEAR(b, cond, 1e-6 * std::fabs(cond) + 1e-9) << q;
            };
            check("V", Vh - Vo, Vo);
            // S/R equals H/RT - G/RT. For the gas this is -4 - (-10) = 6 in total, so the phase
            // alone has 5 R and the condensed phases 1 R.
            check("S", kGasConstant * ((Hh - Gh) - So), kGasConstant * So);
            check("H", RT * (Hh - Ho), RT * Ho);
            check("U", RT * ((Hh - c * Vh) - Uo), RT * Uo);
            check("G", RT * (Gh - Go), RT * Go);
            check("A", RT * ((Gh - c * Vh) - Ao), RT * Ao);
        }
}

TEST(ValueSection, GasOnlyCompletion) {
    BlockCase s;
    std::unique_ptr<RunContext> ctx;
    const auto lines = records(s, &ctx);
    const double RT = kGasConstant * 500.0;
    // etaV 1, G(glob) = G(hom_V), S(glob) = R (H - G) of the homogeneous vapour.
    EXPECT_EQ(lines[7], "0.1000000E+01");
    // Amounts fill records 10..24 (n, n_V, n_L, n_hom_V, n_hom_L; three each), so the energy group
    // starts at 25.
    const std::size_t g = 5 + 1 + 4 + 15;
    EXPECT_EQ(lines[g + 8], vestral::formatE(RT * -10.0, 13, 7));  // G(glob)
    EXPECT_EQ(lines[g + 10], vestral::formatE(RT * -9.0, 13, 7));  // G(glob)(beg)
    // -4 - (-10) = 6 for the state after the reaction, and -3 - (-9) = 6 before it; so both S
    // lines are R times 6.
    EXPECT_EQ(lines[g + 21], vestral::formatE(kGasConstant * 6.0, 13, 7)); // S(glob)
    EXPECT_EQ(lines[g + 22], vestral::formatE(kGasConstant * 6.0, 13, 7)); // S(glob)(beg)
    // A(glob)(beg) = G - p V with p V in kJ.
    EXPECT_NEAR(eqsolv::test::num(lines[g + 29]), RT * -9.0 - 200.0 * 35.0, 0.05); // seven digits
}

TEST(ValueSection, VapourLiquidRunEntirelyVapourOrLiquid) {
    // Status 103 puts the whole run in the vapour and 104 in the liquid. n then appears in both
    // the phase slots and the homogeneous slots of that phase.
    for (int status : {103, 104}) {
        SCOPED_TRACE(status);
        BlockCase s;
        s.IVLE = 3;
        s.status = status;
        s.icp = {1, 1, 3};
        std::unique_ptr<RunContext> ctx;
        const auto lines = records(s, &ctx);
        const double RT = kGasConstant * 500.0;
        const RunContext& c = *ctx;
        // n(i) at 10..12, n_V 13..15, n_L 16..18, n_hom_V 19..21, n_hom_L 22..24.
        for (int i = 0; i < 2; ++i) {
            const std::string n = lines[static_cast<std::size_t>(10 + i)];
            EXPECT_EQ(lines[static_cast<std::size_t>(status == 103 ? 13 + i : 16 + i)], n);
            EXPECT_EQ(lines[static_cast<std::size_t>(status == 103 ? 19 + i : 22 + i)], n);
        }
        const std::size_t g = 5 + 1 + 4 + 15;
        // The phase value excludes the condensed totals, while G(glob) keeps the whole homogeneous
        // value, for example -10 RT for status 103.
        const double gPhase = status == 103 ? c.s.sol.G_HOM_V - c.s.vle.G_OSOL : c.s.sol.G_HOM_L - c.s.vle.G_OSOL;
        EXPECT_EQ(lines[g + (status == 103 ? 4 : 6)], vestral::formatE(RT * gPhase, 13, 7)); // G(V) or G(L)
        EXPECT_EQ(lines[g + 8], vestral::formatE(RT * (status == 103 ? -10.0 : -12.0), 13, 7)); // G(glob)
    }
}

} // namespace
} // namespace vestral::eqsolv
