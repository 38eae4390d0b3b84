// End states and found temperatures outside the temperature ranges of the heat-capacity data,
// both programs run as processes on their run files: the run ends with its note (EQSOLV 216,
// PUREFN 141 with the code 8 for each substance concerned) and names each substance with its
// range on standard error; a state inside every range keeps status 0 and says nothing.

#include "harness.hpp"
#include "program_run.hpp"
#include "test_paths.hpp"

#include <common/constants.hpp>
#include <common/fixed_format.hpp>
#include <common/text_lines.hpp>

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace vestral::eqsolv::test {
namespace {

// The number after "T = " in a line on standard error.
double saidTemperature(const std::string& line) {
    const auto at = line.find("T = ");
    return at == std::string::npos ? std::nan("") : std::strtod(line.c_str() + at + 4, nullptr);
}

// N2O4 = 2 NO2 with O2 and N2 on BEISPIEL.Z07, from N2O4 1, O2 0.2, N2 0.8 kmol at 311 K in
// 1000 m3 (the run folder data/held-pairs/volume-low-pressure, as the front end writes it), with
// the held pair (record 4) and the held S (record 57) of each row. The bank's polynomial sets hold
// from 200 to 1000 K (N2O4, NO2) and from 50 to 1000 K (O2, N2), its REC 67 and 68. A held S far
// below that of the start state takes the end state down to a few kelvin (and with S = -1000 kJ/K
// at p held to a few millikelvin), below every range; S = -300 kJ/K at V held to about 122 K,
// below the ranges of N2O4 and NO2 only; the other rows end inside every range.
TEST(DataRange, HeldPairEndStatesBelowTheHeatCapacityData) {
    const std::string folder = vestral::test::sourcePath("eqsolv/main/tests/data/held-pairs/volume-low-pressure/");
    std::ifstream bankIn(folder + "VESTDA00.Z06", std::ios::binary), runIn(folder + "TO_DAL2.DAT", std::ios::binary);
    std::stringstream bankBytes, runText;
    bankBytes << bankIn.rdbuf();
    runText << runIn.rdbuf();
    const std::string bank = bankBytes.str();
    // the ranges as the bank stores them
    const char* const names[] = {"Distickstofftetroxid", "Stickstoffdioxid", "Sauerstoff", "Stickstoff"};
    const char* const ranges[] = {"(200 bis 1000 K)", "(200 bis 1000 K)", "(50 bis 1000 K)", "(50 bis 1000 K)"};
    const float limits[][2] = {{200.0f, 1000.0f}, {200.0f, 1000.0f}, {50.0f, 1000.0f}, {50.0f, 1000.0f}};
    for (std::size_t k = 1; k <= 4; ++k)
        for (int e = 0; e < 2; ++e) {
            float v = 0.0f;
            ASSERT_GE(bank.size(), recOffset(k, 67 + e) + 4);
            std::memcpy(&v, bank.data() + recOffset(k, 67 + e), sizeof v);
            ASSERT_EQ(v, limits[k - 1][e]) << "substance " << k;
        }

    const struct {
        const char* pair;  // record 4
        double S;          // kJ/K
        std::vector<int> named;
    } rows[] = {
        {"-4 ", -450.0, {1, 2, 3, 4}}, {"-4 ", -300.0, {1, 2}}, {"-4 ", -200.0, {}},
        {"-3 ", -1000.0, {1, 2, 3, 4}}, {"-3 ", -300.0, {}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(::testing::Message() << "pair " << row.pair << ", S " << row.S);
        TempDir dir;
        dir.write("VESTDA00.Z06", bank);
        dir.write("TO_DAL2.DAT", withRecord(withRecord(runText.str(), 4, row.pair), 57, vestral::formatE(row.S, 13, 7)));
        const auto run = vestral::test::runProgram((vestral::test::binDir() / "EQSOLV").string(), dir.path());
        ASSERT_EQ(run.exitCode, 0) << run.errors;
        const auto lines = splitLines(dir.read("FROM_DL2.DAT"));
        ASSERT_GT(lines.size(), 4u);
        const double T = num(lines[3]);
        EXPECT_EQ(std::atoi(lines[0].c_str()), row.named.empty() ? 0 : 216) << "T " << T;
        // The lines that name a substance's data range (an amount below its field is said apart).
        std::vector<std::string> said;
        for (const std::string& line : splitLines(run.errors))
            if (line.rfind("EQSOLV: Stoff ", 0) == 0) said.push_back(line);
        ASSERT_EQ(said.size(), row.named.size()) << run.errors;
        for (std::size_t m = 0; m < said.size(); ++m) {
            const int i = row.named[m];
            const std::string start = "EQSOLV: Stoff " + std::to_string(i) + " (" + names[i - 1] + "): T = ";
            EXPECT_EQ(said[m].rfind(start, 0), 0u) << said[m];
            EXPECT_NEAR(saidTemperature(said[m]), T, 0.005 + 0.001 * T) << said[m];
            const std::string end = std::string(" außerhalb des Bereichs der Wärmekapazität ") + ranges[i - 1];
            EXPECT_EQ(said[m].substr(said[m].size() - std::min(said[m].size(), end.size())), end) << said[m];
        }
    }
}

// PUREFN's search for the T at which N2 + 3 H2 = 2 NH3 has the K given, at p0, on the ammonia
// bank with cp = 30 kJ/(kmol K) for each gas and its polynomial range set to 298 to 1500 K. With
// dH = 2(-45.94) kJ/mol and dG = 2(-16.367) kJ/mol at 298.15 K and dcp = -60 kJ/(kmol K), ln K =
// -(dH + dcp (T - T0) - T (dS + dcp ln(T/T0)))/(R T) falls with T (dH < 0 at every T), so each K
// has one root, found here by bisection: K = 1E-8 near 1000 K, inside the ranges; K = 2E-21 near
// 23,100 K, beyond every range.
TEST(DataRange, FoundTemperatureBeyondTheHeatCapacityData) {
    const double R = kGasConstant, T0 = kReferenceTemperature;
    const double dH = 2.0 * -45940.0, dS = (dH - 2.0 * -16367.0) / T0, dcp = 2.0 * 30.0 - 4.0 * 30.0;
    auto lnK = [&](double T) { return -(dH + dcp * (T - T0) - T * (dS + dcp * std::log(T / T0))) / (R * T); };
    std::string bank = ammoniaBank();
    for (std::size_t k = 1; k <= 3; ++k) bank = withRec(withRec(bank, k, 67, 298.0f), k, 68, 1500.0f);
    const char* const names[] = {"Stickstoff", "Wasserstoff", "Ammoniak"};
    for (const double K : {1e-8, 2e-21}) {
        SCOPED_TRACE(::testing::Message() << "K " << K);
        double lo = T0, hi = 1e5;
        for (int k = 0; k < 200; ++k) (lnK(0.5 * (lo + hi)) > std::log(K) ? lo : hi) = 0.5 * (lo + hi);
        const double root = 0.5 * (lo + hi);
        const bool outside = root > 1500.0;
        TempDir dir;
        std::string run = withRecord(purefnRun({{-1.0, -3.0, 2.0}}, vestral::formatE(101.325, 13, 7)), 25,
                                     vestral::formatE(-K, 13, 7));
        dir.write("TO_DAL1.DAT", run);
        dir.write("VESTDA00.Z06", bank);
        const auto r = vestral::test::runProgram((vestral::test::binDir() / "PUREFN").string(), dir.path());
        ASSERT_EQ(r.exitCode, 0) << r.errors;
        const auto lines = splitLines(dir.read("FROM_DL1.DAT"));
        ASSERT_GT(lines.size(), 27u);
        EXPECT_EQ(std::atoi(lines[0].c_str()), outside ? 141 : 0);
        for (int i = 1; i <= 3; ++i) EXPECT_EQ(std::atoi(lines[static_cast<std::size_t>(i)].c_str()), outside ? 8 : 0) << i;
        const double T = num(lines[26]);  // the T found
        EXPECT_NEAR(T, root, 1e-5 * root);
        const auto said = splitLines(r.errors);
        ASSERT_EQ(said.size(), outside ? 3u : 0u) << r.errors;
        for (std::size_t m = 0; m < said.size(); ++m) {
            EXPECT_EQ(said[m].rfind("PUREFN: Stoff " + std::to_string(m + 1) + " (" + names[m] + "): T = ", 0), 0u) << said[m];
            EXPECT_NEAR(saidTemperature(said[m]), root, 0.01) << said[m];
            const std::string end = " K außerhalb des Bereichs der Wärmekapazität (298 bis 1500 K)";
            EXPECT_NE(said[m].find(end), std::string::npos) << said[m];
        }
    }
}

// The esterification with vapour and liquid on BEISPIEL.Z07 (modified UNIFAC, 120 kPa), taken to
// 420 K, where all of it is vapour. Acetic acid's vapour follows its liquid, whose formation data
// the run takes (its vapour is largely dimer, its record's gas the monomer), and so rests on the
// liquid's cp set, 290-391 K in the bank (Perry's DIPPR 100 set, 289.81-391.05 K), not on the gas's
// (50-1000 K): the run names it with that range, and says where its liquid comes from.
TEST(DataRange, LiquidOfItsOwnFormationDataBoundsByItsLiquidSet) {
    const std::filesystem::path folder = vestral::test::sourcePath("eqsolv/main/tests/data/esterification-modunifac");
    TempDir dir;
    const std::string runText = vestral::readFileBytes(folder / "TO_DAL2.DAT").value_or("");
    std::filesystem::copy_file(folder / "VESTDA00.Z06", dir.path() / "VESTDA00.Z06");
    std::filesystem::copy_file(vestral::test::sourcePath("data/MODUNIF4B.PAR"), dir.path() / "MODUNIF4B.PAR");
    const std::string T = vestral::formatE(420.0, 13, 7);
    dir.write("TO_DAL2.DAT", withRecord(withRecord(runText, 52, T), 53, T));  // T and T(anf)
    const auto run = vestral::test::runProgram((vestral::test::binDir() / "EQSOLV").string(), dir.path());
    ASSERT_EQ(run.exitCode, 0) << run.errors;
    const auto lines = splitLines(dir.read("FROM_DL2.DAT"));
    ASSERT_GT(lines.size(), 4u);
    EXPECT_EQ(num(lines[3]), 420.0);
    EXPECT_NE(run.errors.find("EQSOLV: Stoff 1 (Essigsäure): T = 420.00 K außerhalb des Bereichs der Wärmekapazität (290 bis 391 K)\n"),
              std::string::npos)
        << run.errors;
    EXPECT_NE(run.errors.find("EQSOLV: Stoff 1 (Essigsäure): Flüssigkeit aus ihren Bildungsdaten"), std::string::npos) << run.errors;
}

}  // namespace
}  // namespace vestral::eqsolv::test
