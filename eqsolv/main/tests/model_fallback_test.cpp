// A cubic gas model beyond its range (ln phi above 50 leaves a component ideal) gives no result of
// the model asked for: the run ends with status 4 and names the substance and the model on
// standard error, never with the ideal-gas result as a success.

#include "harness.hpp"
#include "program_run.hpp"
#include "test_paths.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace vestral::eqsolv::test {
namespace {

// The Peng-Robinson gas of the trace cases (789.38 K, four substances with critical data) at
// 5E+07 kPa: b p / (R T) of carbon monoxide, 0.0778 R Tc / pc x p / (R T) = 0.0778 x 132.86 /
// 3494 x 5e7 / 789.38 = 187 (SRK: 0.08664 in place of 0.0778, 209), puts ln phi far above 50.
TEST(ModelFallback, CubicGasBeyondItsRangeIsNoSuccess) {
    struct Row {
        const char* name;
        const char* model;  // record 5
        const char* error;
    };
    const Row rows[] = {
        {"Peng-Robinson", " 5 ", "EQSOLV: Stoff 1 (Kohlenmonoxid): Peng-Robinson gibt ln phi > 50, kein Realgaswert\n"},
        {"Soave-Redlich-Kwong", " 4 ", "EQSOLV: Stoff 1 (Kohlenmonoxid): Soave-Redlich-Kwong gibt ln phi > 50, kein Realgaswert\n"},
    };
    const std::filesystem::path from = vestral::test::sourcePath("eqsolv/main/tests/data/trace-species/cubic-gas");
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        TempDir dir;
        for (const char* f : {"TO_DAL2.DAT", "VESTDA00.Z06"}) std::filesystem::copy_file(from / f, dir.path() / f);
        const std::string run = dir.read("TO_DAL2.DAT");
        dir.write("TO_DAL2.DAT", withRecord(withRecord(withRecord(run, 5, row.model), 54, ".5000000E+08"), 55, ".5000000E+08"));
        const auto result = vestral::test::runProgram((vestral::test::binDir() / "EQSOLV").string(), dir.path());
        EXPECT_EQ(result.errors, row.error);
        const auto lines = splitLines(dir.read("FROM_DL2.DAT"));
        ASSERT_FALSE(lines.empty());
        EXPECT_EQ(lines[0], "   4");
    }
}

}  // namespace
}  // namespace vestral::eqsolv::test
