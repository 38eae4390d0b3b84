/*
 * Checks the UNIFAC activity-coefficient entry points against a textbook example and against the
 * reference `textbookGamma`, for both the original form (FUNIFAC) and the Dortmund form
 * (FMUNIFDO). Each parameter file is read once and cached, and every test takes its own copy
 * before writing component group rows into GRPCODE. The tests also cover the `unifacGamma` core
 * called with explicit rows, the `GAMCAL` and `AKTKI` wrappers, and status codes on bad input.
 * Further checks make sure that editing a table in place between calls changes the result, and
 * that a failed call leaves gamma untouched.
 */
#include "thermo/unifac_gamma.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "thermo/activity.hpp"
#include "thermo/unifac_data.hpp"
#include "unifac_textbook.hpp"
#include "test_paths.hpp"

namespace {

using vestral::thermo::CompArray;
using vestral::thermo::GroupCodeRow;
using vestral::thermo::UNIF_PAR;

using vestral::thermo::test::Comp;
using vestral::thermo::test::kAcetone;
using vestral::thermo::test::kBenzene;
using vestral::thermo::test::kEthanol;
using vestral::thermo::test::kHexane;
using vestral::thermo::test::kPentane;
using vestral::thermo::test::kWater;
using vestral::thermo::test::textbookGamma;

// Reads the named file from the binary directory through MATRIX, with an 80-character blank
// message buffer. A nonzero status is recorded as a failure tagged with the file name, but the
// test continues with whatever u then holds.
UNIF_PAR loadFile(const char* name) {
    UNIF_PAR u;
    std::string msg(80, ' ');
    EXPECT_EQ(vestral::thermo::MATRIX((vestral::test::binDir() / name).string(), msg, u), 0) << name;
    return u;
}

// Function-local statics read each file once, on first use. Tests that edit a table copy it first,
// so the cached table stays as it was read.
const UNIF_PAR& originalFile() {
    static const UNIF_PAR u = loadFile("OUNIF1.PAR");
    return u;
}
const UNIF_PAR& dortmundFile() {
    static const UNIF_PAR u = loadFile("MODUNIF4B.PAR");
    return u;
}

// Encodes each component as a row: element 0 holds its number of groups, and element g+1 holds
// count*1000 + subgroup. For example, the pair {16, 1} becomes 1016, and adding 1000 to that
// element adds one more of that group.
std::vector<GroupCodeRow> rowsOf(const std::vector<Comp>& comps) {
    std::vector<GroupCodeRow> rows(comps.size());
    for (std::size_t i = 0; i < comps.size(); ++i) {
        rows[i][0] = static_cast<std::int32_t>(comps[i].size());
        for (std::size_t g = 0; g < comps[i].size(); ++g)
            rows[i][g + 1] = comps[i][g].second * 1000 + comps[i][g].first;
    }
    return rows;
}

// Only the first comps.size() rows are overwritten; any later rows keep what the loaded table had.
void setGroups(UNIF_PAR& u, const std::vector<Comp>& comps) {
    const auto rows = rowsOf(comps);
    for (std::size_t i = 0; i < rows.size(); ++i) u.GRPCODE[i] = rows[i];
}

// Entries past x.size() stay zero because the array is value-initialised.
CompArray fractions(const std::vector<double>& x) {
    CompArray a{};
    for (std::size_t i = 0; i < x.size(); ++i) a[i] = x[i];
    return a;
}

// A tolerance of 5e-4 is half a unit in the last digit of the published values.
TEST(UnifacGamma, AcetonePentaneTextbookExample) {
    // Acetone(1)/n-pentane(2), 307 K, x1 = 0.047: gamma1 = 4.992, gamma2 = 1.005 (Smith, Van Ness,
    // Abbott, Introduction to Chemical Engineering Thermodynamics, 7th ed., Example H.1).
    UNIF_PAR u = originalFile();
    setGroups(u, {kAcetone, kPentane});
    CompArray g{};
    ASSERT_EQ(vestral::thermo::FUNIFAC(307.0, 2, fractions({0.047, 0.953}), g, u), 0);
    EXPECT_NEAR(g[0], 4.992, 5e-4);
    EXPECT_NEAR(g[1], 1.005, 5e-4);
}

struct MixCase {
    const char* name;
    std::vector<Comp> comps;
    std::vector<double> x;
    double T;
};

// Fractions in each case sum to 1. The last case keeps one component at 0.01 to exercise a dilute
// component among four.
const std::vector<MixCase> kMixtures = {
    {"acetone/pentane", {kAcetone, kPentane}, {0.3, 0.7}, 307.0},
    {"ethanol/water", {kEthanol, kWater}, {0.25, 0.75}, 351.0},
    {"benzene/hexane", {kBenzene, kHexane}, {0.6, 0.4}, 298.15},
    {"acetone/water", {kAcetone, kWater}, {0.1, 0.9}, 330.0},
    {"acetone/water/ethanol/benzene", {kAcetone, kWater, kEthanol, kBenzene}, {0.2, 0.4, 0.3, 0.1}, 340.0},
    {"four components, one dilute", {kAcetone, kWater, kEthanol, kHexane}, {0.01, 0.5, 0.3, 0.19}, 320.0},
};

// Comparing the ratio with 1 makes the 1e-9 tolerance relative, so large and small gammas are held
// to the same precision. The original form reads OUNIF1.PAR and the Dortmund form reads
// MODUNIF4B.PAR.
TEST(UnifacGamma, MixturesAgreeWithTextbookFormBothModels) {
    for (const bool modified : {false, true})
        for (const MixCase& c : kMixtures) {
            UNIF_PAR u = modified ? dortmundFile() : originalFile();
            setGroups(u, c.comps);
            CompArray g{};
            const int n = static_cast<int>(c.comps.size());
            const int st = modified ? vestral::thermo::FMUNIFDO(c.T, n, fractions(c.x), g, u)
                                    : vestral::thermo::FUNIFAC(c.T, n, fractions(c.x), g, u);
            ASSERT_EQ(st, 0) << c.name;
            const auto ref = textbookGamma(modified, c.comps, c.x, c.T);
            for (int i = 0; i < n; ++i)
                EXPECT_NEAR(g[static_cast<std::size_t>(i)] / ref[static_cast<std::size_t>(i)], 1.0, 1e-9)
                    << c.name << (modified ? " modified" : " original") << " component " << i + 1;
        }
}

// The rows go straight to `unifacGamma` rather than through GRPCODE. Components repeat, so
// identical species appear twice in one mixture.
TEST(UnifacGamma, TwelveComponentsThroughTheCore) {
    const std::vector<Comp> comps = {kAcetone, kWater,   kEthanol, kBenzene, kHexane, kPentane,
                                     kAcetone, kEthanol, kWater,   kBenzene, kHexane, kPentane};
    std::vector<double> x(12);
    double s = 0.0;
    // Sets x_i = 1 + 0.3i, which sums to 12 + 0.3*66 = 31.8. After dividing, x ranges from 1/31.8
    // ≈ 0.031 up to 4.3/31.8 ≈ 0.135.
    for (int i = 0; i < 12; ++i) s += (x[static_cast<std::size_t>(i)] = 1.0 + 0.3 * i);
    for (double& v : x) v /= s;
    const auto rows = rowsOf(comps);
    for (const bool modified : {false, true}) {
        CompArray g{};
        ASSERT_EQ(vestral::thermo::unifacGamma(modified, modified ? dortmundFile() : originalFile(), rows.data(), 12, 335.0,
                                      fractions(x), g),
                  0);
        const auto ref = textbookGamma(modified, comps, x, 335.0);
        for (std::size_t i = 0; i < 12; ++i) EXPECT_NEAR(g[i] / ref[i], 1.0, 1e-9) << i;
    }
}

// A call at the same tables, groups and temperature as the call before may take what that call
// formed; one whose parameters, groups, temperature or model changed in between (the same table
// object changed in place) gives what a table of its own values gives.
TEST(UnifacGamma, ChangedInputsAreNotTakenFromTheCallBefore) {
    // Each case either edits the table or shifts the temperature through `apply`; `modified` picks
    // the model and its file.
    struct Change {
        const char* name;
        bool modified;
        void (*apply)(UNIF_PAR&, double& T);
    };
    const std::vector<Change> changes = {
        {"a(1,7) of the pair CH2/H2O", false, [](UNIF_PAR& u, double&) { u.a(1, 7) += 50.0; }},
        {"b(1,7) of the Dortmund form", true, [](UNIF_PAR& u, double&) { u.b(1, 7) += 0.1; }},
        {"c(7,1) of the Dortmund form", true, [](UNIF_PAR& u, double&) { u.c(7, 1) += 1e-4; }},
        {"Q of CH3", false, [](UNIF_PAR& u, double&) { u.QK[0] *= 1.1; }},
        {"R of OH", false, [](UNIF_PAR& u, double&) { u.RK[13] *= 1.1; }},
        {"groups of ethanol", false, [](UNIF_PAR& u, double&) { u.GRPCODE[0][2] += 1000; }},
        {"temperature", false, [](UNIF_PAR&, double& T) { T += 0.5; }},
    };
    const CompArray x = fractions({0.3, 0.7});
    for (const Change& c : changes) {
        UNIF_PAR u = c.modified ? dortmundFile() : originalFile();
        setGroups(u, {kEthanol, kWater});
        auto gamma = [&](const UNIF_PAR& t, double T) {
            CompArray g{};
            EXPECT_EQ(c.modified ? vestral::thermo::FMUNIFDO(T, 2, x, g, t) : vestral::thermo::FUNIFAC(T, 2, x, g, t), 0)
                << c.name;
            return g;
        };
        double T = 330.0;
        // Order matters: the first call runs on u, then u is edited in place, then the same object
        // is called again.
        const CompArray before = gamma(u, T);
        c.apply(u, T);
        const CompArray after = gamma(u, T);
        // Copying gives a distinct object that no earlier call has seen, so its result serves as
        // the from-scratch value.
        const UNIF_PAR own = u;  // a table of its own, formed afresh
        const CompArray fresh = gamma(own, T);
        // The change must actually move gamma, or the equality below would prove nothing. Exact
        // equality with the fresh copy shows that nothing from the earlier call leaked into the
        // result.
        EXPECT_NE(after[0], before[0]) << c.name;
        EXPECT_EQ(after[0], fresh[0]) << c.name;
        EXPECT_EQ(after[1], fresh[1]) << c.name;
    }
    // The other model on the same table and groups.
    UNIF_PAR u = dortmundFile();
    setGroups(u, {kEthanol, kWater});
    CompArray original{}, modified{};
    // The original form runs first on the same object. The following Dortmund call must match a
    // fresh copy exactly and differ from the original form's result.
    ASSERT_EQ(vestral::thermo::FUNIFAC(330.0, 2, x, original, u), 0);
    ASSERT_EQ(vestral::thermo::FMUNIFDO(330.0, 2, x, modified, u), 0);
    const UNIF_PAR own = u;
    CompArray fresh{};
    ASSERT_EQ(vestral::thermo::FMUNIFDO(330.0, 2, x, fresh, own), 0);
    EXPECT_EQ(modified[0], fresh[0]);
    EXPECT_NE(modified[0], original[0]);
}

// Two components made of the same single group are the same species, so both gammas come out as 1
// to within 1e-14.
TEST(UnifacGamma, SameSingleGroupGivesOne) {
    for (const bool modified : {false, true}) {
        UNIF_PAR u = modified ? dortmundFile() : originalFile();
        setGroups(u, {{{16, 1}}, {{16, 1}}});
        CompArray g{};
        ASSERT_EQ(modified ? vestral::thermo::FMUNIFDO(300.0, 2, fractions({0.4, 0.6}), g, u)
                           : vestral::thermo::FUNIFAC(300.0, 2, fractions({0.4, 0.6}), g, u),
                  0);
        EXPECT_NEAR(g[0], 1.0, 1e-14);
        EXPECT_NEAR(g[1], 1.0, 1e-14);
    }
}

TEST(UnifacGamma, ComponentWithoutGroupsIsAFailure) {
    UNIF_PAR u = originalFile();
    // An empty Comp gives a row with zero groups, which the model reports as `kUnifNoSolution`.
    setGroups(u, {kAcetone, {}});
    CompArray g{};
    EXPECT_EQ(vestral::thermo::FUNIFAC(300.0, 2, fractions({0.5, 0.5}), g, u), vestral::thermo::kUnifNoSolution);
}

TEST(UnifacGamma, ZeroFractionGivesInfiniteDilutionValue) {
    UNIF_PAR u = originalFile();
    setGroups(u, {kAcetone, kWater});
    CompArray g0{}, gs{};
    // With x1 = 0, gamma1 must be finite and agree with the x1 = 1e-9 value to 1e-6 relative,
    // while pure water gives gamma2 = 1.
    ASSERT_EQ(vestral::thermo::FUNIFAC(320.0, 2, fractions({0.0, 1.0}), g0, u), 0);
    ASSERT_EQ(vestral::thermo::FUNIFAC(320.0, 2, fractions({1e-9, 1.0 - 1e-9}), gs, u), 0);
    EXPECT_TRUE(std::isfinite(g0[0]));
    EXPECT_NEAR(g0[0] / gs[0], 1.0, 1e-6);
    EXPECT_NEAR(g0[1], 1.0, 1e-12);
}

TEST(UnifacGamma, FailuresLeaveGammaAndReportStatus) {
    const CompArray x = fractions({0.5, 0.5});
    // Every failing call must return with g still holding -7 in both places.
    const CompArray sentinel = fractions({-7.0, -7.0});
    struct Case {
        const char* name;
        std::vector<Comp> comps;
        CompArray x;
        int expected;
    };
    const std::vector<Case> cases = {
        {"subgroup 199", {kAcetone, {{1, 1}, {199, 1}}}, x, vestral::thermo::kUnifSubgroupUnknown},
        {"subgroup 199 at x = 0", {kAcetone, {{199, 1}}}, fractions({1.0, 0.0}), vestral::thermo::kUnifSubgroupUnknown},
        {"empty phase", {kAcetone, kWater}, fractions({0.0, 0.0}), vestral::thermo::kUnifNoSolution},
        {"group without parameters in the file", {kAcetone, {{119, 1}}}, x, vestral::thermo::kUnifUnknownInteraction},
    };
    for (const Case& c : cases) {
        UNIF_PAR u = originalFile();
        setGroups(u, c.comps);
        CompArray g = sentinel;
        EXPECT_EQ(vestral::thermo::FUNIFAC(300.0, 2, c.x, g, u), c.expected) << c.name;
        EXPECT_EQ(g, sentinel) << c.name;
    }
    // A pair given in one direction only.
    UNIF_PAR u = originalFile();
    setGroups(u, {kAcetone, kWater});
    // The pair keeps a(7,9) but loses a(9,7); the one-sided gap alone triggers the
    // unknown-interaction status.
    u.a(9, 7) = vestral::thermo::kUnifMissingA;
    CompArray g = sentinel;
    EXPECT_EQ(vestral::thermo::FUNIFAC(300.0, 2, x, g, u), vestral::thermo::kUnifUnknownInteraction);
    std::string msg(80, ' ');
    // `GAMCAL` passes the model's status through and writes matching text at the start of msg.
    EXPECT_EQ(vestral::thermo::GAMCAL(&vestral::thermo::FUNIFAC, 300.0, 2, x, g, msg, u), vestral::thermo::kUnifUnknownInteraction);
    EXPECT_EQ(msg.substr(0, 30), "UNKNOWN INTERACTION PARAMETERS");
    // More components than the run's group table holds.
    EXPECT_EQ(vestral::thermo::FUNIFAC(300.0, 11, x, g, originalFile()), vestral::thermo::kUnifBadStructure);
}

TEST(UnifacGamma, ActivityEntryReportsUnifacFailures) {
    vestral::thermo::AKT_PAR akt;
    struct Case {
        int igl;
        std::vector<Comp> comps;
        CompArray x;
    };
    const std::vector<Case> cases = {
        {5, {kAcetone, {{199, 1}}}, fractions({0.5, 0.5})},
        {6, {kAcetone, {{199, 1}}}, fractions({0.5, 0.5})},
        {5, {kAcetone, kWater}, fractions({0.0, 0.0})},
        {6, {kAcetone, kWater}, fractions({0.0, 0.0})},
    };
    // igl 5 is run with the original table and igl 6 with the Dortmund one. On each failure, irc
    // comes back equal to igl and both gammas are set to 1.
    for (const Case& c : cases) {
        UNIF_PAR u = c.igl == 5 ? originalFile() : dortmundFile();
        setGroups(u, c.comps);
        CompArray g{};
        int irc = 0;
        vestral::thermo::AKTKI(c.igl, 2, 300.0, c.x, g, irc, akt, u);
        EXPECT_EQ(irc, c.igl);
        EXPECT_EQ(g[0], 1.0);
        EXPECT_EQ(g[1], 1.0);
    }
    UNIF_PAR u = originalFile();
    setGroups(u, {kAcetone, kPentane});
    CompArray g{};
    int irc = 0;
    // The same entry reproduces the textbook acetone value with irc 0 when the input is valid.
    vestral::thermo::AKTKI(5, 2, 307.0, fractions({0.047, 0.953}), g, irc, akt, u);
    EXPECT_EQ(irc, 0);
    EXPECT_NEAR(g[0], 4.992, 5e-4);
}

} // namespace
