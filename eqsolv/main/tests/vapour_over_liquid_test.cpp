// Vapour-liquid runs over an NRTL liquid whose liquid-only solution has a bubble pressure but whose
// dew-pressure iteration does not settle: the gas pass decides the phases. EQSOLV runs as a
// process on the run file and project bank as the front end writes them (ideal vapour, reaction
// data from the bank, 350 K). Each run ends all vapour (status 103), and its vapour then meets
// every law: the run file's G0_iG are the vapour's standard values at T and p, so
//   sum_i nu_i (G0_i / RT + ln y_i) = 0
// with y_i from the written amounts, to 1e-6 and the rounding of their seven digits (up to 5e-7
// of each amount and of their sum).

#include "harness.hpp"
#include "test_paths.hpp"

#include <common/constants.hpp>

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

namespace vestral::eqsolv::test {
namespace {

struct AllVapourRun {
    const char* folder;                  // below data/vapour-over-nrtl
    std::vector<double> g0;              // G0_iG of the run file, kJ/kmol
    std::vector<std::vector<double>> nu; // nu[j][i]
};

TEST(VapourOverNrtlLiquid, AllVapourResultMeetsTheVapourLaws) {
    const AllVapourRun runs[] = {
        {"dew-test-fails-two-reactions",
         {1161.665, -1899.101, -1837.172, -110.971, -1283.515},
         {{-3, 1, 1, 0, 0}, {0, 1, 0, -3, 2}}},
        {"dew-test-fails-three-reactions",
         {6971.184, -5543.763, -2558.802, 4950.165, 4187.745, 1021.273},
         {{-1, 0, -1, 3, 0, 0}, {-8, -3, -2, 0, 12, 0}, {0, -9, 6, 0, 0, 4}}},
        {"dew-test-fails-near-the-bubble-pressure",
         {-4298.53, -3177.264, 1001.703, -5942.6, 3065.658},
         {{-1, 0, 3, 0, 0}, {-5, -3, 0, 6, 0}, {-2, -3, 0, 0, 3}}},
    };
    const double RT = kGasConstant * 350.0;
    for (const AllVapourRun& run : runs) {
        const std::filesystem::path from = vestral::test::sourcePath("eqsolv/main/tests/data/vapour-over-nrtl/") + run.folder;
        TempDir dir;
        for (const char* file : {"TO_DAL2.DAT", "VESTDA00.Z06"}) std::filesystem::copy_file(from / file, dir.path() / file);
        ASSERT_TRUE(runEqsolv(dir.path())) << run.folder;
        const auto lines = splitLines(dir.read("FROM_DL2.DAT"));
        const std::size_t N = run.g0.size(), R = run.nu.size();
        ASSERT_GE(lines.size(), 9 + R + N) << run.folder;
        EXPECT_EQ(lines[0], "T2_IRCODE    =  103") << run.folder;
        // The labelled records n( i) follow T2_IRCODE, IDAT, IVLE, T, p, the extents, zeta, etaV,
        // pLV and pVL.
        std::vector<double> n(N);
        double total = 0.0;
        for (std::size_t i = 0; i < N; ++i) total += n[i] = num(lines[9 + R + i].substr(15));
        for (std::size_t j = 0; j < R; ++j) {
            double law = 0.0, rounding = 1e-6;
            for (std::size_t i = 0; i < N; ++i) {
                law += run.nu[j][i] * (run.g0[i] / RT + std::log(n[i] / total));
                rounding += std::fabs(run.nu[j][i]) * 1e-6;
            }
            EXPECT_NEAR(law, 0.0, rounding) << run.folder << ", reaction " << j + 1;
        }
    }
}

} // namespace
} // namespace vestral::eqsolv::test
