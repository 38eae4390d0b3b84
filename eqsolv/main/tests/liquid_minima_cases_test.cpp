// Liquids whose G has several minima, EQSOLV run as a process on the run files and project banks
// of data/liquid-minima: each ends at the lowest minimum of its liquid, and a liquid beside a
// vapour that fails the tangent-plane test is named on standard error and in the report, its
// status as it was. Plain result layout: records 1 the status, 6.. the extents, 10 + R.. the
// amounts (R reactions).

#include "harness.hpp"
#include "nrtl_formula.hpp"
#include "program_run.hpp"
#include "test_paths.hpp"
#include "water_butanol_ethanol.hpp"

#include <common/constants.hpp>

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

namespace vestral::eqsolv::test {
namespace {

constexpr const char* kSplitLine =
    "EQSOLV: Hinweis: die Flüssigphase kann in zwei Flüssigphasen zerfallen (Tangentenebenentest)";
constexpr const char* kSplitReportLine =
    "Hinweis: die Fl\xFCssigphase kann in zwei Fl\xFCssigphasen zerfallen (Tangentenebenentest)";

// The run folder `name` of data/liquid-minima in `dir`, with the UNIFAC parameter files of the
// program's data; `edit` changes the run file's text first.
void copyRun(const std::string& name, const TempDir& dir, const std::function<std::string(std::string)>& edit = {}) {
    const std::filesystem::path from = vestral::test::sourcePath("eqsolv/main/tests/data/liquid-minima/") + name;
    std::filesystem::copy_file(from / "VESTDA00.Z06", dir.path() / "VESTDA00.Z06");
    std::ifstream in(from / "TO_DAL2.DAT", std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    dir.write("TO_DAL2.DAT", edit ? edit(text.str()) : text.str());
    for (const char* par : {"OUNIF1.PAR", "MODUNIF4B.PAR"})
        std::filesystem::copy_file(vestral::test::sourcePath("data/") + par, dir.path() / par);
}

// Three isomers A = B, B = C in an NRTL liquid fed 1.104953 kmol of B: G has a minimum next to
// the feed, at n = (0.1909711, 0.6585256, 0.2554563), and the lowest, 0.0146 RT kmol below it,
// at n = (0.4935840, 0.1510592, 0.4603098) (the case's own check, by its own model over the
// triangle of extents and by EQSOLV started from those extents).
TEST(LiquidMinimaCases, ThreeIsomersFedTheMiddleOneEndAtTheLowestG) {
    TempDir dir;
    copyRun("three-isomers-fed-the-middle-one", dir);
    const vestral::test::ProgramRun run = vestral::test::runProgram(vestral::test::binDir() / "EQSOLV", dir.path());
    ASSERT_TRUE(run.ended);
    const auto lines = splitLines(dir.read("FROM_DL2.DAT"));
    ASSERT_GE(lines.size(), 15u);
    EXPECT_EQ(std::stoi(lines[0]), 0);
    const double expected[3] = {0.4935840, 0.1510592, 0.4603098};
    for (std::size_t i = 0; i < 3; ++i) EXPECT_NEAR(num(lines[11 + i]), expected[i], 2e-7) << i + 1;
}

// Water = butanol beside ethanol by the original or the modified UNIFAC: status 0 at the
// extent of the lowest minimum, which the test support's UNIFAC gives.
TEST(LiquidMinimaCases, WaterButanolBesideEthanolEndAtTheLowestMinimum) {
    for (const testing::WaterButanolEthanol& c : testing::kWaterButanolEthanol) {
        TempDir dir;
        copyRun(c.name, dir);
        const vestral::test::ProgramRun run =
            vestral::test::runProgram(vestral::test::binDir() / "EQSOLV", dir.path());
        ASSERT_TRUE(run.ended) << c.name;
        const auto lines = splitLines(dir.read("FROM_DL2.DAT"));
        ASSERT_GE(lines.size(), 6u) << c.name;
        EXPECT_EQ(std::stoi(lines[0]), 0) << c.name << ": " << run.errors;
        // Seven digits of the extent.
        const double xi = testing::lowestExtent(c);
        EXPECT_NEAR(num(lines[5]), xi, 5e-7 * std::fabs(xi) + 1e-12) << c.name;
    }
}

// A = B over an NRTL liquid beside C, which mixes with neither (336.8808 K, 385.4315 kPa): all
// three volatile, the run ends with vapour fraction 0.928 and a liquid nearly pure C. A liquid rich
// in A and B lies below the tangent plane of that liquid, by the NRTL written out (grid over the
// triangle in long double, at the liquid the result file gives): the run keeps its status 0 and
// says the liquid may split. With C's pair parameters at a hundredth, C mixes with both: the run
// ends all liquid, no liquid lies below the plane and nothing is said.
TEST(LiquidMinimaCases, ALiquidBesideItsVapourThatMaySplitIsNamed) {
    constexpr double T = 336.8808;
    const long double RT = kGasConstant * T;
    // C's pair values in the run file, and the same at a hundredth.
    const std::vector<std::pair<std::string, std::string>> mixing = {
        {".1056569E+05", ".1056569E+03"}, {".1001624E+05", ".1001624E+03"},
        {".9945442E+04", ".9945442E+02"}, {".1088031E+05", ".1088031E+03"}};
    for (bool splitting : {true, false}) {
        const std::string where = splitting ? "C mixes with neither" : "C mixes with both";
        TempDir dir;
        copyRun("liquid-beside-vapour-that-splits", dir, [&](std::string text) {
            if (!splitting)
                for (const auto& [from, to] : mixing) text.replace(text.find(from), from.size(), to);
            return text;
        });
        const vestral::test::ProgramRun run =
            vestral::test::runProgram(vestral::test::binDir() / "EQSOLV", dir.path());
        ASSERT_TRUE(run.ended) << where;
        const std::string result = dir.read("FROM_DL2.DAT");
        const auto lines = splitLines(result);
        ASSERT_GE(lines.size(), 19u) << where;
        // Mixing with C, the liquid no longer boils at p: all liquid (104).
        EXPECT_EQ(std::stoi(lines[0]), splitting ? 0 : 104) << where;
        // The liquid's amounts follow the totals and the vapour's: records 17 to 19.
        const double share = splitting ? 1.0 : 0.01;
        eqsolv::testing::NrtlFormula f = eqsolv::testing::NrtlFormula::pairs(3, 3, 0.0L, 0.2172211L);
        const long double tau[3][3] = {{0.0L, -609.3672L, share * 10565.69L},
                                       {417.1935L, 0.0L, share * 9945.442L},
                                       {share * 10016.24L, share * 10880.31L, 0.0L}};
        for (std::size_t i = 0; i < 3; ++i)
            for (std::size_t j = 0; j < 3; ++j) f.tau[i][j] = tau[i][j] / RT;
        std::vector<long double> nL;
        for (std::size_t i = 0; i < 3; ++i) nL.push_back(num(lines[16 + i]));
        const long double sum = nL[0] + nL[1] + nL[2];
        std::vector<long double> x;
        for (long double v : nL) x.push_back(v / sum);
        const std::vector<long double> mu = f.mu(x);
        long double lowest = HUGE_VALL;
        constexpr int M = 400;
        for (int a = 1; a < M; ++a)
            for (int b = 1; a + b < M; ++b) {
                const std::vector<long double> w = {a / (long double)M, b / (long double)M, (M - a - b) / (long double)M};
                const std::vector<long double> m = f.mu(w);
                long double d = 0.0L;
                for (std::size_t i = 0; i < 3; ++i) d += w[i] * (m[i] - mu[i]);
                lowest = std::min(lowest, d);
            }
        const bool said = run.errors.find(kSplitLine) != std::string::npos;
        const bool reported = result.find(kSplitReportLine) != std::string::npos;
        if (splitting) {
            ASSERT_LT(lowest, -0.08L) << where;
            EXPECT_TRUE(said) << where << ": " << run.errors;
            EXPECT_TRUE(reported) << where;
        } else {
            ASSERT_GT(lowest, -1e-9L) << where;
            EXPECT_FALSE(said) << where << ": " << run.errors;
            EXPECT_FALSE(reported) << where;
        }
    }
}

} // namespace
} // namespace vestral::eqsolv::test
