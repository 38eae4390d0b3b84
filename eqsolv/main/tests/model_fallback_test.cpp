// A cubic gas model beyond its range (ln phi above 50 leaves a component ideal) gives no result of
// the model asked for: the run ends with the gas model's status 6 (not 4, the activity model's)
// and names the substance and the model on standard error, never with the ideal-gas result as a
// success.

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
        const char* rule;   // record 6, rule (a)
        const char* error;
    };
    // The virial equation: B of carbon monoxide at Tr = 789.38 / 132.86 = 5.9 by Pitzer-Curl,
    // B pc / (R Tc) = 0.083 - 0.422 / Tr^1.6 + 0.048 (0.139 - 0.172 / Tr^4.2) = 0.0675, B = 0.0675 x
    // 8.31451 x 132.86 / 3494 = 0.0213 m3/kmol; ln phi = B p / (R T) = 0.0213 x 5e7 / 6563 = 162.
    // Code 1 with rule (a) 2 reads as code 2 (cross coefficients from cross critical data).
    const Row rows[] = {
        {"Peng-Robinson", " 5 ", " 2 ", "EQSOLV: Stoff 1 (Kohlenmonoxid): Peng-Robinson gibt ln phi > 50, kein Realgaswert\n"},
        {"Soave-Redlich-Kwong", " 4 ", " 2 ",
         "EQSOLV: Stoff 1 (Kohlenmonoxid): Soave-Redlich-Kwong gibt ln phi > 50, kein Realgaswert\n"},
        {"virial, mean cross coefficients", " 1 ", " 1 ",
         "EQSOLV: Stoff 1 (Kohlenmonoxid): Virialgleichung (Kreuzkoeffizienten als Mittelwert der reinen) gibt ln "
         "phi > 50, kein Realgaswert\n"},
        {"virial, cross critical data", " 1 ", " 2 ",
         "EQSOLV: Stoff 1 (Kohlenmonoxid): Virialgleichung (Kreuzkoeffizienten aus kritischen Kreuzdaten, k(ij) = 0) "
         "gibt ln phi > 50, kein Realgaswert\n"},
    };
    const std::filesystem::path from = vestral::test::sourcePath("eqsolv/main/tests/data/trace-species/cubic-gas");
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        TempDir dir;
        for (const char* f : {"TO_DAL2.DAT", "VESTDA00.Z06"}) std::filesystem::copy_file(from / f, dir.path() / f);
        const std::string run = dir.read("TO_DAL2.DAT");
        dir.write("TO_DAL2.DAT", withRecord(withRecord(withRecord(withRecord(run, 5, row.model), 6, row.rule), 54, ".5000000E+08"), 55, ".5000000E+08"));
        const auto result = vestral::test::runProgram((vestral::test::binDir() / "EQSOLV").string(), dir.path());
        EXPECT_EQ(result.errors, row.error);
        const auto lines = splitLines(dir.read("FROM_DL2.DAT"));
        ASSERT_FALSE(lines.empty());
        EXPECT_EQ(lines[0], "   6");
    }
}

}  // namespace
}  // namespace vestral::eqsolv::test
