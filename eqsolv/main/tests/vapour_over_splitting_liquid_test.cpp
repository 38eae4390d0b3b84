// Vapour over an NRTL liquid that can split: A = B beside C, ideal vapour, Raoult's law with the
// vapour pressures the run file gives, no liquid volumes. EQSOLV runs as a process, by either
// method, and ends at the lowest G of the vapour + one-liquid model, which the test support finds
// apart from the solver (vapour_liquid_minimum.hpp: the vapour alone, the liquid alone, and
// Newton's method on the gradient from the lowest points of a grid over the liquid amounts):
//   G/RT = sum_L l_i (gV_i + ln(p0_i / p) + ln(x_i gamma_i)) + sum_V v_i (gV_i + ln y_i),
// gV_A = gV_C = 0, gV_B = delta(R)g0 / RT, the vapour's isomers at their own law. The written
// state's G by the same formula from its written liquid amounts lies no higher than that lowest G
// (1e-6: the seven written digits move G only in second order at a minimum), and its amounts lie
// within 1e-3 kmol of the lowest state's. Plain result layout: record 1 the status, 6 the extent,
// 8 the vapour fraction, 11-13 the amounts, 17-19 the liquid's.

#include "harness.hpp"
#include "lettered_components.hpp"
#include "nrtl_formula.hpp"
#include "program_run.hpp"
#include "test_paths.hpp"
#include "vapour_liquid_minimum.hpp"

#include <common/constants.hpp>
#include <thermo/kij.hpp>

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace vestral::eqsolv::test {
namespace {

using Model = eqsolv::testing::IsomersBesideAVolatile;

struct SplittingRun {
    const char* name;              // folder below data/vapour-over-splitting-liquid, or a run file of its own
    double T, P;                   // K, kPa
    std::array<double, 3> p0, n0;  // kPa, kmol
    double drg0;                   // delta(R)g0 of A = B, kJ/kmol
    std::array<double, 6> pairs;   // NRTL tau RT, kJ/kmol: AB, BA, AC, CA, BC, CB
    std::array<double, 3> alpha;   // AB, AC, BC
    int status;                    // the run's status (213: a note, the start mixture all liquid at its
                                   // lowest G)
    double xi;                     // the lowest state: extent and liquid amounts found by the case's
    std::array<double, 3> liquid;  // own check, 0 where the test support's minimisation alone gives them
};

// The ternary NRTL liquid in dimensionless parameters from tau RT (kJ/kmol: AB, BA, AC, CA, BC, CB)
// and alpha (AB, AC, BC) at T.
eqsolv::testing::NrtlFormula nrtlOf(const std::array<double, 6>& pairs, const std::array<double, 3>& alpha, double T) {
    return eqsolv::testing::NrtlFormula::ternary(pairs, alpha, kGasConstant * T);
}

Model modelOf(const SplittingRun& c) {
    const double RT = kGasConstant * c.T;
    return Model{nrtlOf(c.pairs, c.alpha, c.T), c.drg0 / RT, c.p0[0], c.p0[1], c.p0[2], c.P, c.n0[0] + c.n0[1], c.n0[2]};
}

// The case's run file with delta(R)g0 given and the vapour pressures in the project bank, the pair
// parameters in kJ/kmol.
RunFile runFileOf(const SplittingRun& c) {
    RunFile r;
    r.IDAT = 1;
    r.IVLE = 3;
    r.IGL = 2;
    r.T = c.T;
    r.P = c.P;
    const double po[3] = {c.p0[0], c.p0[1], c.p0[2]}, n0[3] = {c.n0[0], c.n0[1], c.n0[2]};
    addLetteredComponents(r, po, n0);
    for (Component& k : r.comps) k.vol = 0.0;
    r.nu = {{-1.0, 1.0, 0.0}};
    r.drg0 = {c.drg0};
    auto ww = std::make_shared<thermo::WW_PARAM>();
    for (int pair = 0; pair < 3; ++pair) {
        const int I = pair < 2 ? 1 : 2, J = pair == 0 ? 2 : 3;
        thermo::pairValue(*ww, 1, I, J) = c.pairs[static_cast<std::size_t>(2 * pair)];
        thermo::pairValue(*ww, 4, I, J) = c.pairs[static_cast<std::size_t>(2 * pair + 1)];
        thermo::pairValue(*ww, 7, I, J) = c.alpha[static_cast<std::size_t>(pair)];
    }
    r.pairValue = [ww](int k, int i, int j) { return ww->AL(k, i, j); };
    return r;
}

// The run folder of the case in dir, its method set to `method`.
void writeRun(const SplittingRun& c, int method, const TempDir& dir) {
    const std::filesystem::path from = vestral::test::sourcePath("eqsolv/main/tests/data/vapour-over-splitting-liquid/") + c.name;
    if (!std::filesystem::exists(from)) {
        RunFile r = runFileOf(c);
        r.I_BER_METH = method;
        dir.write("TO_DAL2.DAT", r.text());
        dir.write("VESTDA00.Z06", bank(r.comps));
        return;
    }
    std::filesystem::copy_file(from / "VESTDA00.Z06", dir.path() / "VESTDA00.Z06");
    std::ifstream in(from / "TO_DAL2.DAT", std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    std::string s = text.str();
    // The method record follows the start extent's "not given" marker.
    const std::string marker = ".9999900E+05\r\n 1 \r\n";
    const std::size_t at = s.find(marker);
    if (at != std::string::npos) s.replace(at, marker.size(), ".9999900E+05\r\n " + std::to_string(method) + " \r\n");
    dir.write("TO_DAL2.DAT", s);
}

// The three runs that ended above the lowest state (the case's own check gave that state two ways:
// its own minimisation, and EQSOLV run to the extent found); last, a run whose lowest state's
// mixture, taken as one liquid, lies inside the liquid's gap and does not boil at p, so that the
// bubble and dew pressure test of that mixture cannot give the two phases' amounts; then two runs
// (liquid above its bubble pressure, a two-phase state below it with an A-rich liquid that would
// split) whose steps of the extents towards that state meet a corrected curvature that no longer
// points downhill and go on from the ideal one.
const SplittingRun kRuns[] = {
    {"two-phase-above-a-lower-two-phase", 319.6998, 371.9153, {83.83561, 457.6155, 164.4489},
     {1.034242, 1.272523, 1.110943}, -1527.0031122718, {10256.96, 737.4312, 8684.289, 7181.700, 6912.318, 8506.773},
     {0.273844, 0.441490, 0.391281}, 0, -0.1808535, {0.60270, 0.0039511, 0.020772}},
    {"liquid-only-above-a-two-phase", 327.3794, 96.35129, {140.5889, 22.84395, 67.65720},
     {0.4551946, 0.7640880, 0.5215402}, -1756.3009063773, {7294.316, 7179.341, 5780.321, 5233.327, 10751.80, 10340.44},
     {0.447877, 0.396841, 0.405607}, 0, 0.3550159, {0.0028467, 0.93355, 0.011881}},
    {"liquid-only-above-a-two-phase-whose-liquid-splits", 300.0006, 296.8915, {20.20658, 61.80924, 292.3087},
     {0.9609305, 0.4821302, 1.626361}, 2335.6600739801, {6359.957, 7537.683, 7669.911, 8021.795, -509.4053, -190.2397},
     {0.466804, 0.285010, 0.361338}, 213, -0.4268098, {1.26973, 0.0090563, 0.022128}},
    {"two-phase-whose-mixture-does-not-boil", 330.0, 1393.20, {66.793, 73.789, 1068.3}, {1.659, 0.341, 1.5959},
     0.2071 * kGasConstant * 330.0,
     {2.6411 * kGasConstant * 330.0, 0.2864 * kGasConstant * 330.0, 3.9926 * kGasConstant * 330.0,
      1.9477 * kGasConstant * 330.0, 1.9099 * kGasConstant * 330.0, 3.2551 * kGasConstant * 330.0},
     {0.2741, 0.2311, 0.2065}, 0, 0.0, {0.0, 0.0, 0.0}},
    {"steps whose curvature turns uphill, 616 kPa", 313.502, 616.323, {120.219, 12.9016, 366.389},
     {1.30583, 0.771147, 1.07635}, 7199.34, {10110, 7857.28, 8258.52, 8007.21, 4714.56, 11929.1},
     {0.491252, 0.23927, 0.442524}, 0, 0.0, {0.0, 0.0, 0.0}},
    {"steps whose curvature turns uphill, 1036 kPa", 319.873, 1035.8, {33.197, 10.0267, 642.444},
     {1.61539, 1.63582, 0.384291}, 4419.06, {10330.1, 12326.5, 11907.6, 13263.8, 1432.35, 12575.5},
     {0.408693, 0.180084, 0.431535}, 0, 0.0, {0.0, 0.0, 0.0}},
};

TEST(VapourOverSplittingLiquid, EndsAtTheLowestStateOfTheModel) {
    for (const SplittingRun& c : kRuns) {
        const Model m = modelOf(c);
        const Model::Lowest lowest = m.lowest();
        const Model::Amounts n = m.totals(lowest.liquid);
        // The case's own check and the test support's minimisation agree.
        if (c.liquid[0] > 0.0) {
            for (std::size_t i = 0; i < 3; ++i)
                ASSERT_NEAR(double(lowest.liquid[i]), c.liquid[i], 1e-4) << c.name << ", liquid " << i + 1;
            ASSERT_NEAR(double(n[0]), c.n0[0] - c.xi, 1e-4) << c.name;
        }
        // The note on the start mixture follows its own lowest state without reaction (the test
        // support's minimisation): 213 where that is all liquid.
        const eqsolv::testing::FlashOverNrtl feed{m.f, c.p0, c.n0, c.P};
        const auto feedLowest = feed.lowest().liquid;
        bool allLiquid = true;
        for (std::size_t i = 0; i < 3; ++i) allLiquid = allLiquid && feedLowest[i] == c.n0[i];
        EXPECT_EQ(allLiquid, c.status == 213) << c.name;
        for (int method : {1, 2}) {
            const std::string where = std::string(c.name) + ", method " + std::to_string(method);
            TempDir dir;
            writeRun(c, method, dir);
            const vestral::test::ProgramRun run =
                vestral::test::runProgram(vestral::test::binDir() / "EQSOLV", dir.path());
            ASSERT_TRUE(run.ended) << where;
            const auto lines = splitLines(dir.read("FROM_DL2.DAT"));
            ASSERT_GE(lines.size(), 19u) << where;
            EXPECT_EQ(std::stoi(lines[0]), c.status) << where << ": " << run.errors;
            const Model::Amounts liquid{num(lines[16]), num(lines[17]), num(lines[18])};
            EXPECT_LE(double(m.G(liquid)), double(lowest.G) + 1e-6) << where;
            for (std::size_t i = 0; i < 3; ++i) {
                EXPECT_NEAR(liquid[i], double(lowest.liquid[i]), 1e-3) << where << ", liquid " << i + 1;
                EXPECT_NEAR(num(lines[10 + i]), double(n[i]), 1e-3) << where << ", amount " << i + 1;
            }
        }
    }
}

// The same liquid without the reaction: A, B and C of fixed amounts. The phase test's state (the
// feed as one liquid above its bubble pressure, or the flash of the feed) can lie above a split of
// the same amounts with a liquid of another composition; where the test settles no split, the feed
// taken as a vapour can be what points to that liquid, the one that condenses from it (last case:
// a C-rich liquid). The run goes on to that split, the lowest G of the model, which the test
// support finds apart from the solver (FlashOverNrtl: the vapour alone, the liquid alone, Newton's
// method from the lowest points of grids over the liquid amounts). Amounts and vapour pressures as the run file holds them (seven digits). Plain result
// layout without reactions: record 1 the status, 16-18 the liquid's amounts.
struct MixtureRun {
    const char* name;
    double T, P;
    std::array<double, 3> p0, n0;
    std::array<double, 6> pairs; // NRTL tau RT, kJ/kmol: AB, BA, AC, CA, BC, CB
    std::array<double, 3> alpha; // AB, AC, BC
    int status;
};

const MixtureRun kMixtures[] = {
    {"flash above a split with an A-rich liquid", 330.96, 393.6274, {166.4436, 129.0549, 527.1996},
     {1.993838, 1.298685, 0.2437262}, {7666.613, 7488.477, 865.0665, 8007.04, 3466.998, -267.0685},
     {0.270337, 0.257296, 0.451963}, 0},
    {"liquid above its bubble pressure over a split", 330.246, 203.6994, {10.14863, 134.1592, 16.6004},
     {0.848715, 1.091233, 0.9910611}, {6911.026, 8759.406, 8150.545, 2552.845, 4861.388, 4390.414},
     {0.206948, 0.408945, 0.217975}, 0},
    {"flash at the lowest split", 312.78, 84.39137, {11.02685, 92.23412, 11.27334}, {1.110033, 1.852454, 0.572539},
     {8715.858, 5343.335, 1051.293, 9521.369, 6425.075, 7043.911}, {0.234865, 0.2258, 0.399687}, 0},
    {"phase test unsettled, a C-rich liquid condenses from the feed as a vapour", 321.613, 347.175, {122.513, 497.649, 122.373},
     {1.45048, 1.93937, 2.09437}, {1223.25, 9638.45, 14135.3, 12721.1, 1520.55, 4840.68}, {0.16245, 0.377296, 0.231356}, 0},
};

// The model of the mixture: its NRTL liquid in dimensionless parameters.
eqsolv::testing::FlashOverNrtl flashModelOf(const MixtureRun& c) {
    return eqsolv::testing::FlashOverNrtl{nrtlOf(c.pairs, c.alpha, c.T), c.p0, c.n0, c.P};
}

// The mixture's run file without reaction.
RunFile runFileOf(const MixtureRun& c) {
    SplittingRun run{};
    run.T = c.T;
    run.P = c.P;
    run.p0 = c.p0;
    run.n0 = c.n0;
    run.pairs = c.pairs;
    run.alpha = c.alpha;
    RunFile r = runFileOf(run);
    r.nu.clear();
    r.drg0.clear();
    return r;
}

TEST(VapourOverSplittingLiquid, WithoutReactionEndsAtTheLowestState) {
    for (const MixtureRun& c : kMixtures) {
        const eqsolv::testing::FlashOverNrtl m = flashModelOf(c);
        const auto lowest = m.lowest();
        // The lowest state has both phases.
        ASSERT_TRUE(m.inside(lowest.liquid)) << c.name;
        const RunFile r = runFileOf(c);
        TempDir dir;
        dir.write("TO_DAL2.DAT", r.text());
        dir.write("VESTDA00.Z06", bank(r.comps));
        const vestral::test::ProgramRun out = vestral::test::runProgram(vestral::test::binDir() / "EQSOLV", dir.path());
        ASSERT_TRUE(out.ended) << c.name;
        const auto lines = splitLines(dir.read("FROM_DL2.DAT"));
        ASSERT_GE(lines.size(), 18u) << c.name;
        EXPECT_EQ(std::stoi(lines[0]), c.status) << c.name << ": " << out.errors;
        const eqsolv::testing::FlashOverNrtl::Amounts liquid{num(lines[15]), num(lines[16]), num(lines[17])};
        EXPECT_LE(double(m.G(liquid)), double(lowest.G) + 1e-6) << c.name;
        for (std::size_t i = 0; i < 3; ++i)
            EXPECT_NEAR(liquid[i], double(lowest.liquid[i]), 1e-3) << c.name << ", liquid " << i + 1;
    }
}

// The mixture "liquid above its bubble pressure over a split" with a pair D and E beside it (no
// pair parameters, E = D at delta(R)g0 / RT = gD, E fed nE, D none), D below the smallest amount
// that counts: the run, by either method, ends at the lowest split of A, B and C (the test
// support's, as above: the pair moves G by less than 1e-8), D and E at their law in the vapour
// (n_V,D / n_V,E = e^-gD, to the written digits); fed neither, both 0 in every phase. Plain result layout with five components and one
// reaction: record 1 the status, 11-15 the amounts, 16-20 the vapour's, 21-25 the liquid's.
TEST(VapourOverSplittingLiquid, TracePairBesideTheMixtureEndsAtTheLowestSplit) {
    const MixtureRun& c = kMixtures[1];
    const eqsolv::testing::FlashOverNrtl m = flashModelOf(c);
    const double RT = kGasConstant * c.T;
    const auto lowest = m.lowest();
    ASSERT_TRUE(m.inside(lowest.liquid));
    struct Pair {
        double gD, nE; // g/RT of D less E's, kmol of E fed
    };
    for (const Pair t : {Pair{10.0, 1e-15}, Pair{30.0, 0.0}}) {
        for (int method : {1, 2}) {
            const std::string where = "gD " + std::to_string(t.gD) + ", method " + std::to_string(method);
            RunFile r = runFileOf(c);
            r.I_BER_METH = method;
            for (const char* name : {"D", "E"}) {
                Component k;
                k.nameD = name;
                k.po = c.p0[2];
                k.n0 = name[0] == 'E' ? t.nE : 0.0;
                k.vol = 0.0;
                r.comps.push_back(k);
            }
            r.nu = {{0.0, 0.0, 0.0, 1.0, -1.0}};
            r.drg0 = {t.gD * RT};
            TempDir dir;
            dir.write("TO_DAL2.DAT", r.text());
            dir.write("VESTDA00.Z06", bank(r.comps));
            const vestral::test::ProgramRun out =
                vestral::test::runProgram(vestral::test::binDir() / "EQSOLV", dir.path());
            ASSERT_TRUE(out.ended) << where;
            const auto lines = splitLines(dir.read("FROM_DL2.DAT"));
            ASSERT_GE(lines.size(), 25u) << where;
            EXPECT_EQ(std::stoi(lines[0]), 0) << where << ": " << out.errors;
            const eqsolv::testing::FlashOverNrtl::Amounts liquid{num(lines[20]), num(lines[21]), num(lines[22])};
            EXPECT_NEAR(double(m.G(liquid)), double(lowest.G), 1e-6) << where;
            EXPECT_LT(num(lines[13]), 1e-11) << where;
            if (t.nE > 0.0) {
                EXPECT_NEAR(std::log(num(lines[18]) / num(lines[19])), -t.gD, 1e-5) << where;
            } else {
                // Neither D nor E is fed: the pair is no material of the result.
                for (std::size_t i : {13u, 14u, 18u, 19u, 23u, 24u}) EXPECT_EQ(num(lines[i]), 0.0) << where << ", record " << i + 1;
            }
        }
    }
}

// Runs of data/vapour-over-splitting-liquid over an ideal vapour and an NRTL liquid from the
// project bank, each written at the lowest state of the vapour + one-liquid model. The states are
// those of the cases' own checks, two ways apart from the solver: a Nelder-Mead minimisation of G
// over the extent and the split, and a flash by successive substitution (Rachford-Rice) of the
// amounts, for the reaction at each extent of a golden-section search; each state's liquid by the
// tangent-plane test. Expected: the status, the total amounts and the vapour's (kmol, to 1e-4 of
// the fluid's amount), and whether the tangent-plane line is given (the liquid written fails that
// test). Plain result layout with K components and R reactions: record 1 the status, 10 + R.. the
// amounts, 10 + R + K.. the vapour's.
struct LowestStateRun {
    const char* name;
    int reactions;
    std::vector<double> n, vapour;
    bool splitLine;
};

const LowestStateRun kLowestStates[] = {
    // Two phases that meet the phase law with each other but not the reaction law, where the phase
    // test of the totals finds another split of the same amounts than the two-phase pass.
    {"reaction-law-at-the-written-split", 1, {0.3243861650, 0.0755862351, 2.012893, 0.6731915},
     {0.2982696327, 0.0721039678, 1.2370975710, 0.0085463418}, false},
    // The phase test's flash of a binary lies above the split of a liquid of another composition,
    // which is stable.
    {"flash-above-the-stable-split", 0, {2.805147, 2.166782}, {2.8003179004, 0.4962181758}, false},
    // The flash's vapour fraction closes on a jump of the split sum: no root there.
    {"flash-on-a-jump-of-the-split-sum", 0, {1.958085, 1.580426, 0.2651194}, {1.9550240957, 1.3325764381, 0.0747656084},
     false},
    // Below the dew pressure of the dew point's liquid, a liquid of another composition forms.
    {"vapour-only-where-a-liquid-forms", 0, {2.194214, 2.726613}, {2.0536938338, 2.7237404466}, false},
    // Above the bubble pressure, a two-phase state lies 0.131 RT kmol lower; its liquid could split
    // further into two liquids, which the model does not hold.
    {"liquid-only-above-a-split-whose-liquid-splits", 0, {1.438631, 0.4638744, 2.009545},
     {0.6480115735, 0.0554126102, 1.9987294568}, true},
};

TEST(VapourOverSplittingLiquid, EachRunIsWrittenAtTheLowestStateOfItsModel) {
    for (const LowestStateRun& c : kLowestStates) {
        TempDir dir;
        const std::filesystem::path from =
            vestral::test::sourcePath("eqsolv/main/tests/data/vapour-over-splitting-liquid/") + c.name;
        for (const char* file : {"TO_DAL2.DAT", "VESTDA00.Z06"}) std::filesystem::copy_file(from / file, dir.path() / file);
        const vestral::test::ProgramRun run = vestral::test::runProgram(vestral::test::binDir() / "EQSOLV", dir.path());
        ASSERT_TRUE(run.ended) << c.name;
        const auto lines = splitLines(dir.read("FROM_DL2.DAT"));
        const std::size_t K = c.n.size(), first = 9 + static_cast<std::size_t>(c.reactions);
        ASSERT_GE(lines.size(), first + 2 * K) << c.name;
        EXPECT_EQ(std::stoi(lines[0]), 0) << c.name << ": " << run.errors;
        double total = 0.0;
        for (double v : c.n) total += v;
        for (std::size_t i = 0; i < K; ++i) {
            EXPECT_NEAR(num(lines[first + i]), c.n[i], 1e-4 * total) << c.name << ", amount " << i + 1;
            EXPECT_NEAR(num(lines[first + K + i]), c.vapour[i], 1e-4 * total) << c.name << ", vapour " << i + 1;
        }
        EXPECT_EQ(run.errors.find("Tangentenebenentest") != std::string::npos, c.splitLine) << c.name << ": " << run.errors;
    }
}

// The binary of "flash-above-the-stable-split" at 38 kPa, its feed chosen so that its two splits
// (liquids of x_A 0.0033 and 0.475, vapours of y_A 0.862 and 0.858) share their vapour fraction
// 0.9928630 to 1e-7. The run's flash lands on the second, the search on the first, the lowest;
// the evaluation's flash of the totals from that vapour fraction lands on the second again. The
// liquid written is the first: it passes the tangent-plane test by the NRTL written out (the run
// file's pairs, tau_ij = value / RT), min over w of sum_i w_i (ln(w_i gamma_i(w)) - ln(x_i
// gamma_i(x))) >= 0, which the second fails. Records: 10-11 the amounts, 12-13 the vapour's,
// 14-15 the liquid's.
TEST(VapourOverSplittingLiquid, LiquidWrittenIsTheSplitsWhereTheTotalsFlashToAnotherAtItsVapourFraction) {
    const double T = 380.1046, RT = kGasConstant * T;
    eqsolv::testing::NrtlFormula f = eqsolv::testing::NrtlFormula::pairs(2, 0, 0.0L, 0.0L);
    f.tau[0][1] = 18319.59 / RT;
    f.tau[1][0] = 16304.95 / RT;
    f.alpha[0][1] = f.alpha[1][0] = 0.3524191;
    // The lowest tangent-plane distance of the liquids w (w_A on a grid fine near both ends) from x.
    auto lowestDistance = [&](long double xA) {
        const std::vector<long double> gx = f.lnGamma({xA, 1.0L - xA});
        long double lowest = HUGE_VALL;
        for (int k = 1; k < 20000; ++k) {
            const long double u = k / 20000.0L, wA = u * u * (3.0L - 2.0L * u);
            const std::vector<long double> w{wA, 1.0L - wA}, gw = f.lnGamma(w);
            long double d = 0.0L;
            const long double x[2] = {xA, 1.0L - xA};
            for (std::size_t i = 0; i < 2; ++i) d += w[i] * (std::log(w[i]) + gw[i] - std::log(x[i]) - gx[i]);
            lowest = std::min(lowest, d);
        }
        return lowest;
    };
    ASSERT_LT(double(lowestDistance(0.4753703L)), -1e-3);
    TempDir dir;
    const std::filesystem::path from = vestral::test::sourcePath(
        "eqsolv/main/tests/data/vapour-over-splitting-liquid/another-liquid-at-the-same-vapour-fraction");
    for (const char* file : {"TO_DAL2.DAT", "VESTDA00.Z06"}) std::filesystem::copy_file(from / file, dir.path() / file);
    const vestral::test::ProgramRun run = vestral::test::runProgram(vestral::test::binDir() / "EQSOLV", dir.path());
    ASSERT_TRUE(run.ended);
    const auto lines = splitLines(dir.read("FROM_DL2.DAT"));
    ASSERT_GE(lines.size(), 15u);
    EXPECT_EQ(std::stoi(lines[0]), 0) << run.errors;
    const double lA = num(lines[13]), lB = num(lines[14]);
    for (std::size_t i = 0; i < 2; ++i)
        EXPECT_NEAR(num(lines[11 + i]) + num(lines[13 + i]), num(lines[9 + i]), 2e-6) << "balance " << i + 1;
    EXPECT_GT(double(lowestDistance(lA / (lA + lB))), -1e-6) << "x_A " << lA / (lA + lB);
}

} // namespace
} // namespace vestral::eqsolv::test
