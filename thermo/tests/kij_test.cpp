// Interaction parameters: temperature functions and the reader of the parameter files.

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "thermo/kij.hpp"
#include "scratch_folder.hpp"
#include "test_paths.hpp"

namespace {

using namespace vestral::thermo;
namespace fs = std::filesystem;

// A fresh folder per test, removed afterwards.
class ParamFileTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        scratch = std::make_unique<vestral::test::ScratchFolder>("kij_test");
        dir = scratch->path();
        cas.fill(std::string(12, ' '));
        cas[0] = "74-82-8     ";   // methane
        cas[1] = "74-84-0     ";   // ethane
        cas[2] = "7727-37-9   ";   // nitrogen
        names.fill("");
    }
    void TearDown() override { scratch.reset(); }
    std::unique_ptr<vestral::test::ScratchFolder> scratch;

    void write(const std::string& name, const std::string& text)
    {
        std::ofstream out(dir / name, std::ios::binary);
        out << text;
    }

    fs::path dir;
    CompTexts cas;
    CompTexts names;
};

// 13-character field.
std::string f13(double v)
{
    char buf[32];
    std::snprintf(buf, sizeof buf, "%13.6E", v);
    return buf;
}

std::string line(std::initializer_list<double> values)
{
    std::string s;
    for (double v : values) s += f13(v);
    return s + "\r\n";
}

std::string header(int records, const std::string& title = "TESTFILE  ")
{
    char count[16];
    std::snprintf(count, sizeof count, "%5d", records);
    return title + "\r\n*\r\n*\r\n" + count + "\r\n";
}

// A record in the layout of file kind 1: p1..p12 on the first line, p13..p20 on the second.
std::string recordKind1(const std::string& cas1, const std::string& cas2, const std::array<double, 20>& p)
{
    std::string s = cas1 + "\r\n" + cas2 + "\r\n0\r\n";
    for (int n = 0; n < 12; ++n) s += f13(p[static_cast<std::size_t>(n)]);
    s += "\r\n";
    for (int n = 12; n < 20; ++n) s += f13(p[static_cast<std::size_t>(n)]);
    return s + "\r\n";
}

std::array<double, 20> numbered()
{
    std::array<double, 20> p{};
    for (int n = 0; n < 20; ++n) p[static_cast<std::size_t>(n)] = n + 1.0;
    return p;
}

TEST(Kij, PairValueMapOnAl)
{
    WW_PARAM ww;
    for (int n = 1; n <= 20; ++n) pairValue(ww, n, 2, 5) = n;
    // p1, p2, p3, p4 -> (1,i,j), (2,i,j), (1,j,i), (2,j,i); p17..p20 -> (9,i,j), (10,i,j), (9,j,i), (10,j,i)
    EXPECT_EQ(ww.AL(1, 2, 5), 1.0);
    EXPECT_EQ(ww.AL(2, 2, 5), 2.0);
    EXPECT_EQ(ww.AL(1, 5, 2), 3.0);
    EXPECT_EQ(ww.AL(2, 5, 2), 4.0);
    EXPECT_EQ(ww.AL(7, 2, 5), 13.0);
    EXPECT_EQ(ww.AL(7, 5, 2), 15.0);
    EXPECT_EQ(ww.AL(9, 2, 5), 17.0);
    EXPECT_EQ(ww.AL(10, 5, 2), 20.0);
}

TEST(Kij, TemperatureFunctionsAndDerivatives)
{
    WW_PARAM ww;
    ww.AL(7, 1, 2) = 0.05;  // constant
    ww.AL(8, 1, 2) = 3.0;   // /T
    ww.AL(7, 2, 1) = 0.002; // ln T
    ww.AL(8, 2, 1) = 1e-4;  // t
    ww.AL(9, 1, 2) = 2e-7;  // t^2
    ww.AL(10, 1, 2) = 0.01; // l constant
    ww.AL(10, 2, 1) = 3e-5; // l t
    ww.AL(9, 2, 1) = 0.7;   // l /T
    const double T = 350.0, t = T - 273.15;
    double k, dk, d2k, l, dl;
    kijAtT(ww, 1, 2, T, k, dk, d2k);
    lijAtT(ww, 1, 2, T, l, dl);
    EXPECT_NEAR(k, 0.05 + 3.0 / T + 0.002 * std::log(T) + 1e-4 * t + 2e-7 * t * t, 1e-15);
    EXPECT_NEAR(l, 0.01 + 3e-5 * t + 0.7 / T, 1e-15);
    const double h = 1e-2;
    double kp, kn, dkp, dkn, unused, lp, ln;
    kijAtT(ww, 1, 2, T + h, kp, dkp, unused);
    kijAtT(ww, 1, 2, T - h, kn, dkn, unused);
    lijAtT(ww, 1, 2, T + h, lp, unused);
    lijAtT(ww, 1, 2, T - h, ln, unused);
    EXPECT_NEAR(dk, (kp - kn) / (2 * h), 1e-6 * std::fabs(dk));
    EXPECT_NEAR(d2k, (dkp - dkn) / (2 * h), 1e-6 * std::fabs(d2k));
    EXPECT_NEAR(dl, (lp - ln) / (2 * h), 1e-6 * std::fabs(dl));
}

TEST_F(ParamFileTest, SameDirectionRecordStoredInOrder)
{
    write("ww_param.bin", header(1) + recordKind1(cas[0], cas[1], numbered()));
    WW_PARAM ww;
    int status = -1;
    WW_PAR_F(cas, "ww_param.bin", kWwKindVirial, 0, 1, 2, status, ww, dir);
    ASSERT_EQ(status, kWwStored);
    for (int n = 1; n <= 20; ++n) EXPECT_EQ(pairValue(ww, n, 1, 2), n) << "p" << n;
}

// A record naming the pair the other way round carries the j-to-i parameters first: the two
// direction-dependent triples are exchanged for every sub-code that stores them.
TEST_F(ParamFileTest, ReversedRecordExchangesDirections)
{
    write("ww_param.bin", header(1) + recordKind1(cas[1], cas[0], numbered()));
    for (int subCode : {0, 1, 2, 3, 7}) {
        WW_PARAM ww;
        int status = -1;
        WW_PAR_F(cas, "ww_param.bin", kWwKindVirial, subCode, 1, 2, status, ww, dir);
        ASSERT_EQ(status, kWwStored);
        const double expected[6] = {4, 5, 6, 1, 2, 3};
        for (int n = 1; n <= 6; ++n) EXPECT_EQ(pairValue(ww, n, 1, 2), expected[n - 1]) << "sub-code " << subCode;
        for (int n = 7; n <= 20; ++n) EXPECT_EQ(pairValue(ww, n, 1, 2), n) << "sub-code " << subCode;
    }
}

TEST_F(ParamFileTest, OtherSubCodesStoreOnlySymmetricValues)
{
    write("ww_param.bin", header(1) + recordKind1(cas[0], cas[1], numbered()));
    WW_PARAM ww;
    int status = -1;
    WW_PAR_F(cas, "ww_param.bin", kWwKindVirial, 9, 1, 2, status, ww, dir);
    ASSERT_EQ(status, kWwStored);
    for (int n = 1; n <= 6; ++n) EXPECT_EQ(pairValue(ww, n, 1, 2), 0.0);
    for (int n = 7; n <= 20; ++n) EXPECT_EQ(pairValue(ww, n, 1, 2), n);
}

TEST_F(ParamFileTest, CubicKindTakesP12FromSecondLine)
{
    // Twelve numbers on the first line: the 12th is skipped, p12..p20 are the second line's nine.
    std::string rec = cas[0] + "\n" + cas[1] + "\n0\n";
    rec += line({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 99});
    rec += line({12, 13, 14, 15, 16, 17, 18, 19, 20});
    write("WW_PARAM.BIN", header(1) + rec); // other spelling of the name
    WW_PARAM ww;
    int status = -1;
    WW_PAR_F(cas, "ww_param.bin", kWwKindCubic, 0, 1, 2, status, ww, dir);
    ASSERT_EQ(status, kWwStored);
    for (int n = 1; n <= 20; ++n) EXPECT_EQ(pairValue(ww, n, 1, 2), n) << "p" << n;
}

TEST_F(ParamFileTest, ImpliedDecimalsBlankFieldsAndShortLines)
{
    std::string rec = cas[0] + "\n" + cas[1] + "\n0\n";
    rec += "     12345678" + std::string(13, ' ') + "  1 . 5E+ 01\n"; // 1.2345678, 0, 15
    rec += "\n";                                                   // second line empty: zeros
    write("ww_param.bin", header(1) + rec);
    WW_PARAM ww;
    int status = -1;
    WW_PAR_F(cas, "ww_param.bin", kWwKindVirial, 0, 1, 2, status, ww, dir);
    ASSERT_EQ(status, kWwStored);
    EXPECT_DOUBLE_EQ(pairValue(ww, 1, 1, 2), 1.2345678);
    EXPECT_EQ(pairValue(ww, 2, 1, 2), 0.0);
    EXPECT_DOUBLE_EQ(pairValue(ww, 3, 1, 2), 15.0);
    for (int n = 4; n <= 20; ++n) EXPECT_EQ(pairValue(ww, n, 1, 2), 0.0);
}

TEST_F(ParamFileTest, StatusTable)
{
    auto zeroFirstLine = numbered();
    for (int n = 0; n < 12; ++n) zeroFirstLine[static_cast<std::size_t>(n)] = 0.0;
    struct Case {
        const char* what;
        std::string text;
        int status;
    } cases[] = {
        {"pair missing", header(1) + recordKind1(cas[0], cas[2], numbered()), kWwNotFound},
        {"first value line all zero", header(1) + recordKind1(cas[0], cas[1], zeroFirstLine), kWwNotFound},
        {"blank title", header(1, "          ") + recordKind1(cas[0], cas[1], numbered()), kWwUnusable},
        {"no records", header(0), kWwUnusable},
        {"empty file", "", kWwUnusable},
        {"count unreadable", "TESTFILE  \n*\n*\n  x2\n", kWwReadError},
        {"line 3 missing", "TESTFILE  \n*\n", kWwReadError},
        {"bad number in a record", header(1) + cas[0] + "\n" + cas[1] + "\n0\n" + "   1.0abc    \n\n", kWwReadError},
        {"fewer records than announced", header(3) + recordKind1(cas[0], cas[1], numbered()), kWwStored},
    };
    for (const Case& c : cases) {
        write("ww_param.bin", c.text);
        WW_PARAM ww;
        int status = -1;
        WW_PAR_F(cas, "ww_param.bin", kWwKindVirial, 0, 1, 2, status, ww, dir);
        EXPECT_EQ(status, c.status) << c.what;
        if (status != kWwStored) {
            for (int n = 1; n <= 20; ++n) EXPECT_EQ(pairValue(ww, n, 1, 2), 0.0) << c.what;
        }
    }
}

TEST_F(ParamFileTest, FirstOfTwoRecordsCounts)
{
    auto second = numbered();
    for (double& v : second) v *= 10.0;
    write("ww_param.bin", header(2) + recordKind1(cas[0], cas[1], numbered()) + recordKind1(cas[0], cas[1], second));
    WW_PARAM ww;
    int status = -1;
    WW_PAR_F(cas, "ww_param.bin", kWwKindVirial, 0, 1, 2, status, ww, dir);
    ASSERT_EQ(status, kWwStored);
    EXPECT_EQ(pairValue(ww, 1, 1, 2), 1.0);
}

TEST_F(ParamFileTest, MissingFileIsNotCreated)
{
    WW_PARAM ww;
    std::string name = "ww_param.bin";
    int status = -1;
    LESE_WWP(cas, names, names, kWwKindVirial, 0, 3, {3, 0, 0, 0}, 3, name, status, ww, dir);
    EXPECT_EQ(status, kWwUnusable);
    EXPECT_EQ(wwSetupResult(status), 5);
    EXPECT_TRUE(fs::is_empty(dir));
}

TEST_F(ParamFileTest, LookupCompletesOnlyAllZeroPairs)
{
    auto p12 = numbered();
    auto p13 = numbered();
    for (double& v : p13) v += 100.0;
    write("ww_param.bin",
          header(2) + recordKind1(cas[0], cas[1], p12) + recordKind1(cas[2], cas[0], p13));
    WW_PARAM ww;
    ww.AL(7, 2, 3) = 0.5; // pair (2, 3): one non-zero value, kept as it is
    std::string name = "ww_param.bin";
    int status = -1;
    LESE_WWP(cas, names, names, kWwKindVirial, 0, 3, {3, 0, 0, 0}, 3, name, status, ww, dir);
    ASSERT_EQ(status, kWwStored);
    EXPECT_EQ(pairValue(ww, 1, 1, 2), 1.0);
    EXPECT_EQ(pairValue(ww, 1, 1, 3), 104.0); // reversed record (3, 1): directions exchanged
    EXPECT_EQ(pairValue(ww, 13, 1, 3), 113.0);
    EXPECT_EQ(ww.AL(7, 2, 3), 0.5);
    EXPECT_EQ(pairValue(ww, 1, 2, 3), 0.0);
}

TEST_F(ParamFileTest, MissingPairStopsTheLookupWith94)
{
    write("ww_param.bin", header(1) + recordKind1(cas[0], cas[1], numbered()));
    WW_PARAM ww;
    std::string name = "ww_param.bin";
    int status = -1;
    LESE_WWP(cas, names, names, kWwKindVirial, 0, 3, {3, 0, 0, 0}, 3, name, status, ww, dir);
    EXPECT_EQ(status, kWwNotFound);
    EXPECT_EQ(wwSetupResult(status), 94);
    EXPECT_EQ(wwSetupResult(kWwReadError), 94);
    EXPECT_EQ(wwSetupResult(kWwStored), 0);
    EXPECT_EQ(pairValue(ww, 1, 1, 2), 1.0); // stored before the missing pair (1, 3)
}

TEST_F(ParamFileTest, FileChoice)
{
    struct Case {
        std::string passed;
        int IGAS;
        int subCode;
        double p7;
        std::string chosen;
    } cases[] = {
        {"ww_param.bin", 4, 0, 0.0, "ww_param.bin"},
        {"            ", 4, 0, 0.0, "WW_PAR_0.DAT"},
        {"ww_param.bin", 10, 2, 0.0, "MRVDW_3O.DAT"},
        {"ww_param.bin", 10, 3, 0.0, "MRNRT_3O.DAT"},
        {"ww_param.bin", 10, 3, 100.0, "MRNPO_3O.DAT"},
        {"ww_param.bin", 10, 7, 0.0, "MRWIL_3O.DAT"},
        {"ww_param.bin", 10, 9, 0.0, "MRREK_3O.DAT"},
        {"ww_param.bin", 10, 5, 0.0, "ww_param.bin"},
        {"ww_param.bin", 5, 2, 0.0, "ww_param.bin"},
    };
    for (const Case& c : cases) {
        WW_PARAM ww;
        ww.AL(3, 2, 1) = c.p7;
        std::string name = c.passed;
        int status = -1;
        LESE_WWP(cas, names, names, kWwKindCubic, 0, c.IGAS, {3, c.subCode, 0, 0}, 2, name, status, ww, dir);
        EXPECT_EQ(name, c.chosen);
        EXPECT_EQ(status, kWwUnusable) << "no such file in the folder";
        // The marker 100 is cleared before the look-up.
        if (c.chosen == "MRNPO_3O.DAT") {
            EXPECT_EQ(ww.AL(3, 2, 1), 0.0);
        }
    }
}

TEST_F(ParamFileTest, ShippedFilesAreValidAndEmpty)
{
    const fs::path data = vestral::test::sourceDir() / "data";
    for (const char* name : {"ww_param.bin", "WW_PAR_0.DAT", "MRREK_3O.DAT", "MRWIL_3O.DAT", "MRNPO_3O.DAT",
                             "MRNRT_3O.DAT", "MRVDW_3O.DAT"}) {
        ASSERT_TRUE(fs::exists(data / name)) << name;
        for (int kind : {kWwKindVirial, kWwKindCubic}) {
            WW_PARAM ww;
            int status = -1;
            WW_PAR_F(cas, name, kind, 0, 1, 2, status, ww, data);
            EXPECT_EQ(status, kWwUnusable) << name;
        }
    }
}

} // namespace
