// Extent limits, the course along the extent and its diagram tables, composed here record by
// record from the table layout and the ideal-gas relations.

#include "fixtures.hpp"

#include "eqsolv/core/diagram.hpp"
#include "eqsolv/core/xi_mima.hpp"
#include "scratch_folder.hpp"

#include <common/constants.hpp>
#include <common/fixed_format.hpp>

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace vestral::eqsolv {
namespace {


// ---- Limits ------------------------------------------------------------------------------------

struct LimitCase {
    const char* name;
    std::vector<double> nu, n0;
    double xiMin, xiMax;
    int kMin, kMax;
};

// Each case puts the coefficients in column 1 of RNY and the start amounts in RN0, both 1-based,
// and runs XI_MIMA for one reaction over N components. It then expects status 0, both limits
// within 1e-15, the limiting components in klo and khi, and a range that holds the start extent 0.
// A missing limit shows as kNoLimit with component 0.
TEST(ExtentLimits, TableOfReactions) {
    // Example from "two of a reactant": on the positive side A runs out at 1/2 = 0.5, which is
    // component 1. On the negative side B runs out at -0.25, which is component 2.
    const std::vector<LimitCase> cases = {
        // A + B -> C from 1, 1, 0: the product's limit -1e-10 is taken as 0, ties keep the first.
        {"synthesis from reactants", {-1, -1, 1}, {1, 1, 0}, 0.0, 1.0, 3, 1},
        {"both directions", {-1, 1}, {1, 1}, -1.0, 1.0, 2, 1},
        {"two of a reactant", {-2, 1}, {1, 0.25}, -0.25, 0.5, 2, 1},
        // No product: no limit on the negative side.
        {"reaction without product", {-1, -1, 0}, {1, 2, 1}, -kNoLimit, 1.0, 0, 1},
        {"reaction without reactant", {0, 1}, {1, 1}, -1.0, kNoLimit, 2, 0},
    };
    for (const LimitCase& c : cases) {
        CompMatrix RNY;
        CompArray RN0, lo, hi;
        CompIntArray klo, khi;
        const int N = static_cast<int>(c.nu.size());
        for (int i = 1; i <= N; ++i) {
            RNY(i, 1) = c.nu[static_cast<std::size_t>(i - 1)];
            RN0(i) = c.n0[static_cast<std::size_t>(i - 1)];
        }
        // Set to a value other than 0, so the test only passes if the call writes the status.
        int irc = 7;
        XI_MIMA(1, N, RNY, RN0, lo, klo, hi, khi, irc);
        EXPECT_EQ(irc, 0) << c.name;
        EXPECT_NEAR(lo(1), c.xiMin, 1e-15) << c.name;
        EXPECT_NEAR(hi(1), c.xiMax, 1e-15) << c.name;
        EXPECT_EQ(klo(1), c.kMin) << c.name;
        EXPECT_EQ(khi(1), c.kMax) << c.name;
        EXPECT_LE(lo(1), 0.0) << c.name;
        EXPECT_GE(hi(1), 0.0) << c.name;
    }
}

// ---- Course and tables --------------------------------------------------------------------------

// A = B in the ideal gas at (T, p): reduced standard values chosen so that K = 1.3/0.7.
struct Isomerisation {
    // Reduced standard values: g and h are multiples of RT (row and summary multiply them by RT),
    // and c is a multiple of R.
    double T = 400.0, P = 200.0;
    // gA - gB = ln(1.3/0.7) gives K = 1.3/0.7. From 1 and 1, (1 + xi)/(1 - xi) = 1.3/0.7 holds at
    // xi = 0.3, which is the XI_GGW that state() sets.
    double gA = 0.2, gB = 0.2 - std::log(1.3 / 0.7);
    double hA = -3.0, hB = -4.0;
    double cA = 4.5, cB = 5.0;

    // A two-component, one-reaction ideal-gas run at T and P with 4 course points; `mode` and
    // `echo` go to TO_DAL2_MODE and I_MOD_ECHO. The totals are fixed numbers, not computed ones,
    // so the expected summary rows can be built from the same numbers.
    std::unique_ptr<GLGEWBER_STATE> state(int mode, int echo) const {
        auto s = std::make_unique<GLGEWBER_STATE>();
        RunInput& in = s->inp;
        in.TO_DAL2_MODE = mode;
        in.I_MOD_ECHO = echo;
        in.KOMP_ZAHL = 2;
        in.NRR = 1;
        in.IVLE = 1;
        in.ISO_TPVS = -1;
        in.T = T;
        in.P = P;
        in.I_Cp(1) = in.I_Cp(2) = 1;
        in.RNY(1, 1) = -1.0;
        in.RNY(2, 1) = 1.0;
        in.RN0(1) = in.RN0(2) = 1.0;
        in.G0_iG(1) = gA;
        in.G0_iG(2) = gB;
        in.H0_iG(1) = hA;
        in.H0_iG(2) = hB;
        in.CP0_iG(1) = cA;
        in.CP0_iG(2) = cB;
        in.Zahl_d_Pktt = 4;
        // The equilibrium extent 0.3 is inserted into the course grid; both the start total and
        // the end total are 2 kmol.
        s->zfk.XI_GGW = 0.3;
        s->zfk.ZFK_XI_GGW = 0.3;
        s->zfk.ZFK_N_BEG = 2.0;
        s->zfk.ZFK_N_END = 2.0;
        s->tot.T_REP = {T, T, T, T};
        s->tot.P_REP = {P, P, P, P};
        s->tot.T_BEG = T;
        s->tot.P_BEG = P;
        s->tot.STPROD = 1.0;
        Totals& t = s->tot;
        // These four blocks become summary rows -1 to -4: start, global start, global equilibrium
        // (G, H, V from vle) and end.
        t.G_BEG0 = 1.5, t.H_BEG0 = -7.0, t.V_BEG0 = 33.2, t.S_BEG0 = -8.5, t.A_BEG0 = 0.5, t.U_BEG0 = -8.0;
        t.G_GLOB_BEG = 0.1, t.H_GLOB_BEG = -7.0, t.V_GLOB_BEG = 33.2, t.S_GLOB_BEG = -7.1, t.A_GLOB_BEG = -0.9,
        t.U_GLOB_BEG = -8.0;
        s->vle.G_GLOB = -0.2, s->vle.H_GLOB = -7.3, s->vle.V_GLOB = 33.2;
        t.S_GLOB = -7.1, t.A_GLOB = -1.2, t.U_GLOB = -8.3;
        t.G_END0 = 1.1, t.H_END0 = -7.3, t.V_END0 = 33.2, t.S_END0 = -8.4, t.A_END0 = 0.1, t.U_END0 = -8.3;
        return s;
    }

    // The 26 values of a ksi_z_dz.gra row at extent xi, by the ideal-gas relations.
    std::vector<double> row(double xi, double lnPiWritten) const {
        // Amounts and fractions are floored at 1e-10 so the logarithms stay finite at the limits
        // xi = ±1. At xi = 1, for example, nA is 1e-10.
        const double nA = std::max(1.0 - xi, 1e-10), nB = std::max(1.0 + xi, 1e-10);
        const double N = nA + nB, RT = kGasConstant * T;
        const double xA = std::max(nA / N, 1e-10), xB = std::max(nB / N, 1e-10);
        const double muA = gA + std::log(xA), muB = gB + std::log(xB);
        const double G = RT * (nA * muA + nB * muB), H = RT * (nA * hA + nB * hB);
        const double V = N * RT / P;
        const double S = kGasConstant * (nA * (hA - muA) + nB * (hB - muB));
        const double Cp = kGasConstant * (nA * cA + nB * cB), Cv = Cp - N * kGasConstant;
        const double dg = RT * (muB - muA), dh = RT * (hB - hA);
        const double ds = kGasConstant * ((hB - muB) - (hA - muA)), dcp = kGasConstant * (cB - cA);
        // Second derivative of G in xi. The total stays at 2 because the coefficients sum to zero,
        // so d ln(nB/nA)/dxi = 1/nB + 1/nA.
        const double D2 = RT * (1.0 / nA + 1.0 / nB);
        // Order: xi, N, T, P, V, S, TS, G, A = G - PV, H, U = H - PV, dg, lnPi, then dg twice, dh
        // twice, ds, three zeros, D2, Cp, Cv, and dcp twice.
        return {xi, N, T, P, V, S, T * S, G, G - P * V, H, H - P * V, dg, lnPiWritten,
                dg, dg, dh, dh, ds, 0.0, 0.0, 0.0, D2, Cp, Cv, dcp, dcp};
    }
    // ln(xB/xA) with the same floors as row(): 0 at xi = 0 and ln(1.3/0.7) at the equilibrium 0.3.
    double lnPi(double xi) const {
        const double nA = std::max(1.0 - xi, 1e-10), nB = std::max(1.0 + xi, 1e-10), N = nA + nB;
        return std::log(std::max(nB / N, 1e-10) / std::max(nA / N, 1e-10));
    }
};

// The record is six spaces, the row number in 4 columns, a comma and four spaces, then the 13-wide
// values separated by commas. 26 values give 15 + 26·14 - 1 = 378 characters; 11 values give 168.
std::string dataRow(int lfd, const std::vector<double>& v) {
    std::string s = "      " + formatI(lfd, 4) + ",    ";
    for (std::size_t k = 0; k < v.size(); ++k) s += (k ? "," : "") + formatE(v[k], 13, 7);
    return s;
}

// Binary mode keeps each CRLF intact, which the byte-for-byte comparisons depend on.
std::string readFile(const std::filesystem::path& p) {
    std::ifstream f(p, std::ios::binary);
    std::ostringstream ss;
    ss << f.rdbuf();
    return ss.str();
}

// Splits only on CRLF. A final CRLF adds no empty record, and empty text gives none; for example,
// "a\r\n\r\nb" gives "a", "", "b".
std::vector<std::string> records(const std::string& text) {
    std::vector<std::string> out;
    std::size_t at = 0;
    while (at < text.size()) {
        const std::size_t end = text.find("\r\n", at);
        if (end == std::string::npos) {
            out.push_back(text.substr(at));
            break;
        }
        out.push_back(text.substr(at, end - at));
        at = end + 2;
    }
    return out;
}

// Each test writes into a fresh scratch folder and passes a default VarContext to Z_FU_KSI.
class CourseTables : public ::testing::Test {
protected:
    void SetUp() override {
        scratch = std::make_unique<vestral::test::ScratchFolder>("eqsolv_course");
        dir = scratch->path();
    }
    void TearDown() override { scratch.reset(); }
    // The computing course of the isomerisation from 1, 0.5 over the extents 0 .. `end` in four
    // intervals, without an equilibrium extent on it.
    std::unique_ptr<GLGEWBER_STATE> unitProductCourse(double end) {
        // Mode 0 writes no tables. Starting B at 0.5 puts nB/nA = 1 at xi = 0.25, and XI_GGW -5
        // keeps the equilibrium extent off the grid.
        auto s = Isomerisation().state(0, 0);
        s->inp.RN0(2) = 0.5;
        s->inp.XI_KURVE_ANF = 0.0;
        s->inp.XI_KURVE_END = end;
        s->zfk.XI_GGW = -5.0;
        EXPECT_EQ(Z_FU_KSI(*s, ctx, 0, dir), kCourseComplete);
        return s;
    }
    std::unique_ptr<vestral::test::ScratchFolder> scratch;
    std::filesystem::path dir;
    VarContext ctx;
};

// With TO_DAL2_MODE and echo at 0, the table starts with four empty records instead of headers,
// and the second table is not written.
TEST_F(CourseTables, FrontEndLayoutMatchesByteForByte) {
    const Isomerisation iso;
    auto s = iso.state(0, 0);
    ASSERT_EQ(Z_FU_KSI(*s, ctx, 1, dir), kCourseComplete);
    EXPECT_FALSE(std::filesystem::exists(dir / "dz_xi_nc.gra"));

    const double RT = kGasConstant * iso.T;
    // Summary rows have a total of 2 kmol; S is multiplied by R, while TS, G, A, H and U are
    // multiplied by RT.
    auto summary = [&](int lfd, double xi, double V, double S, double G, double A, double H, double U) {
        return dataRow(lfd, {xi, 2.0, iso.T, iso.P, V, kGasConstant * S, RT * S, RT * G, RT * A, RT * H, RT * U});
    };
    std::string expected = "\r\n\r\n\r\n\r\n";
    expected += summary(-1, 0.0, 33.2, -8.5, 1.5, 0.5, -7.0, -8.0) + "\r\n";
    expected += summary(-2, 0.0, 33.2, -7.1, 0.1, -0.9, -7.0, -8.0) + "\r\n";
    expected += summary(-3, 0.3, 33.2, -7.1, -0.2, -1.2, -7.3, -8.3) + "\r\n";
    expected += summary(-4, 0.3, 33.2, -8.4, 1.1, 0.1, -7.3, -8.3) + "\r\n";
    // The grid -1, -0.5, 0, 0.5, 1 with the start point 0 and the equilibrium 0.3 inserted; the
    // grid value 0 is not strictly above 0, so the start point appears twice.
    const std::vector<double> xs = {-1.0, -0.5, 0.0, 0.0, 0.3, 0.5, 1.0};
    for (std::size_t k = 0; k < xs.size(); ++k) {
        // The last row, at xi = 1, is expected to carry the lnPi of the point before it (0.5)
        // instead of its own floored value.
        const double lnPi = k + 1 == xs.size() ? iso.lnPi(xs[k - 1]) : iso.lnPi(xs[k]);
        expected += dataRow(static_cast<int>(k + 1), iso.row(xs[k], lnPi)) + "\r\n";
    }
    expected += "\r\n\r\nEnde File\r\n";
    const std::string got = readFile(dir / "ksi_z_dz.gra");
    EXPECT_EQ(got, expected);
    // Every long record is either a 26-value data row (378) or an 11-value summary row (168).
    for (const std::string& r : records(got)) {
        if (r.size() > 100) {
            EXPECT_TRUE(r.size() == 378 || r.size() == 6 + 4 + 2 + 3 + 10 * 14 + 13) << r;
        }
    }
}

// A table under another letter case is rewritten under that name, and no second file appears in
// the folder.
TEST_F(CourseTables, ExistingTableOfAnyCaseIsReplaced) {
    const Isomerisation iso;
    auto s = iso.state(0, 0);
    std::ofstream(dir / "KSI_Z_DZ.GRA") << "old\n";
    ASSERT_EQ(Z_FU_KSI(*s, ctx, 1, dir), kCourseComplete);
    const std::string got = readFile(dir / "KSI_Z_DZ.GRA");
    EXPECT_EQ(got.substr(0, 4), "\r\n\r\n");
    EXPECT_EQ(got.substr(got.size() - 11), "Ende File\r\n");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir), std::filesystem::directory_iterator()), 1);
}

TEST_F(CourseTables, HeaderRecordsAndTheSecondTable) {
    const Isomerisation iso;
    auto s = iso.state(1, 1);
    s->inp.CP0_iG(1) = s->inp.CP0_iG(2) = 0.0; // no heat capacity: the entropy-held slopes have no value
    ASSERT_EQ(Z_FU_KSI(*s, ctx, 1, dir), kCourseComplete);
    const auto ksi = records(readFile(dir / "ksi_z_dz.gra"));
    const auto dz = records(readFile(dir / "dz_xi_nc.gra"));
    // Seven data sets, "mit ksi(end)" because the equilibrium 0.3 lies inside -1..1.
    const std::string course = "Z-ksi-Verlauf,  Zahl der DS, =    7, [mit ksi(end)], IVLE, =  1, IGAS, =  0,  IGL, =  0";
    const std::string amounts = "RN0( 1), bis, RN0( 2):,      0.1000000E+01,0.1000000E+01,";
    const std::string extent = "[ksi(min), ksi(end), ksi(max)], / kmol:,   -.1000000E+01,0.3000000E+00,0.1000000E+01, ISO_TPVS, =  1";
    ASSERT_GE(ksi.size(), 4u);
    EXPECT_EQ(ksi[0], course);
    EXPECT_EQ(ksi[1], amounts);
    EXPECT_EQ(ksi[2], extent);
    EXPECT_EQ(ksi[3].size(), 375u);
    EXPECT_EQ(ksi[3].substr(0, 11), "    LFD_NR,");
    EXPECT_NE(ksi[3].find("    SUM_n(hom),"), std::string::npos);
    EXPECT_EQ(ksi[3].substr(ksi[3].size() - 14), "      DRCV_TP,");
    // The second table has the three header records, one column-name record and the 7 rows, with
    // no summary rows or end text.
    ASSERT_EQ(dz.size(), 4u + 7u);
    EXPECT_EQ(dz[0], course);
    EXPECT_EQ(dz[1], amounts);
    EXPECT_EQ(dz[2], extent);
    EXPECT_EQ(dz[3].size(), 742u);
    EXPECT_EQ(dz[3].substr(dz[3].size() - 14), "    [d2Svdx2],");
    for (std::size_t k = 4; k < dz.size(); ++k) {
        // Each row holds 52 values. -.9999000E+04 stands where an entropy-held slope has no value.
        EXPECT_EQ(dz[k].size(), 6u + 4 + 2 + 3 + 51 * 14 + 13);
        EXPECT_NE(dz[k].find("-.9999000E+04"), std::string::npos) << "missing value marker";
    }
    const std::string all = readFile(dir / "ksi_z_dz.gra") + readFile(dir / "dz_xi_nc.gra");
    // "nf" catches both inf and Inf.
    EXPECT_EQ(all.find("NaN"), std::string::npos);
    EXPECT_EQ(all.find("nf"), std::string::npos);
    EXPECT_EQ(ksi.back(), "Ende File");
}

TEST_F(CourseTables, AZeroStartAmountIsWrittenAsGiven) {
    const Isomerisation iso;
    auto s = iso.state(1, 1);
    s->inp.RN0(2) = 0.0;
    ASSERT_EQ(Z_FU_KSI(*s, ctx, 1, dir), kCourseComplete);
    const auto ksi = records(readFile(dir / "ksi_z_dz.gra"));
    ASSERT_GE(ksi.size(), 2u);
    // The course's start amounts are the run file's, B at 0 (its points hold B at least at the floor).
    EXPECT_EQ(ksi[1], "RN0( 1), bis, RN0( 2):,      0.1000000E+01,0.0000000E+00,");
    EXPECT_EQ(s->inp.RN0(2), 0.0);
}

TEST_F(CourseTables, CourseRecordWithoutTheEquilibriumExtent) {
    const Isomerisation iso;
    auto s = iso.state(3, 0);
    s->zfk.XI_GGW = 2.0; // outside the range
    s->inp.XI_KURVE_ANF = 0.1;
    s->inp.XI_KURVE_END = 0.9;
    ASSERT_EQ(Z_FU_KSI(*s, ctx, 1, dir), kCourseComplete);
    const auto ksi = records(readFile(dir / "ksi_z_dz.gra"));
    // "ohne ksi(end)" because the equilibrium 2.0 lies outside 0.1..0.9; 4 intervals give 5 rows.
    EXPECT_EQ(ksi[0], "Z-ksi-Verlauf,  Zahl der DS, =    5, [ohne ksi(end)],  IVLE, =  1,  IGAS, =  0,  IGL, =  0");
    // Four header records, four summary rows, five data rows, then "", "" and "Ende File".
    ASSERT_EQ(ksi.size(), 8u + 5u + 3u);
    EXPECT_EQ(ksi[8].substr(0, 28), "         1,    0.1000000E+00");
    EXPECT_EQ(ksi[12].substr(0, 28), "         5,    0.9000000E+00");
}

TEST_F(CourseTables, LiquidCourseAtHeldEnergyAndVolumeStaysAtTheRunState) {
    const Isomerisation iso;
    auto s = iso.state(0, 0);
    RunInput& in = s->inp;
    in.IVLE = 2;
    in.ISO_TPVS = -6;
    in.G0_L = in.G0_iG;
    in.H0_L = in.H0_iG;
    in.CP0_L = in.CP0_iG;
    in.VO_L(1) = in.VO_L(2) = 0.08;
    in.V_INP = 0.16;
    in.SHU_INP = -900.0;
    ASSERT_EQ(Z_FU_KSI(*s, ctx, 1, dir), kCourseComplete);
    int rows = 0;
    for (const std::string& r : records(readFile(dir / "ksi_z_dz.gra"))) {
        // Counts only data rows: summary rows carry a '-' in their number field.
        if (r.size() != 378 || r[9] == '-' || r[8] == '-') continue;
        ++rows;
        // Characters 43 to 69 hold the third and fourth values, T and P.
        EXPECT_EQ(r.substr(43, 27), formatE(iso.T, 13, 7) + "," + formatE(iso.P, 13, 7)) << r;
    }
    EXPECT_EQ(rows, 7);
}

TEST_F(CourseTables, RangeBeyondTheLimitStopsWithoutEndRecords) {
    const Isomerisation iso;
    auto s = iso.state(0, 0);
    s->inp.XI_KURVE_ANF = 2.0;
    s->inp.XI_KURVE_END = 3.0;
    // The range 2..3 lies beyond the positive limit 1, so the course stops and reports this both
    // as its return value and in ZFK_IRC.
    EXPECT_EQ(Z_FU_KSI(*s, ctx, 1, dir), kCourseStopped);
    EXPECT_EQ(s->zfk.ZFK_IRC, kCourseStopped);
    const auto ksi = records(readFile(dir / "ksi_z_dz.gra"));
    EXPECT_EQ(ksi.size(), 8u); // four empty records and the four summary rows
    EXPECT_EQ(readFile(dir / "ksi_z_dz.gra").find("Ende File"), std::string::npos);
}

TEST_F(CourseTables, RowNumbersStayWithinTheirField) {
    const Isomerisation iso;
    auto s = iso.state(1, 0);
    s->inp.Zahl_d_Pktt = 20000;
    ASSERT_EQ(Z_FU_KSI(*s, ctx, 1, dir), kCourseComplete);
    const auto ksi = records(readFile(dir / "ksi_z_dz.gra"));
    // 9996 intervals, the start point and the equilibrium extent inserted.
    EXPECT_EQ(ksi[0].substr(0, 35), "Z-ksi-Verlauf,  Zahl der DS, = 9999");
    // The last data row comes before "", "" and "Ende File".
    EXPECT_EQ(ksi[ksi.size() - 4].substr(0, 10), "      9999");
}

TEST_F(CourseTables, UnwritableFolderIsReported) {
    const Isomerisation iso;
    auto s = iso.state(0, 0);
    // A folder that does not exist gives the file-failed status.
    EXPECT_EQ(Z_FU_KSI(*s, ctx, 1, dir / "missing"), kCourseFileFailed);
}

TEST_F(CourseTables, ExtentOfTheUnitProductByInterpolation) {
    // Grid 0, 0.25, .., 1 from 1, 0.5: the product nB/nA passes 1 at xi = 0.25 exactly on a grid
    // point, so a range that skips it brackets the crossing between 0.2 and 0.4.
    const auto s = unitProductCourse(0.8);
    EXPECT_FALSE(std::filesystem::exists(dir / "ksi_z_dz.gra"));
    // On the grid 0, 0.2, .., 0.8: p1 = 0.7/0.8 = 0.875 and p2 = 0.9/0.6 = 1.5. Linear
    // interpolation gives 0.2 + 0.125·0.2/0.625 = 0.24.
    const double p1 = (0.5 + 0.2) / (1 - 0.2), p2 = (0.5 + 0.4) / (1 - 0.4);
    EXPECT_NEAR(s->tot.XI_STPROD, 0.2 + (1 - p1) * 0.2 / (p2 - p1), 1e-12);
}

TEST_F(CourseTables, UnitProductOnAGridPointIsItsExtent) {
    // Grid 0, 0.25, .., 1 from 1, 0.5: nB/nA = (0.5 + 0.25)/(1 - 0.25) = 1 at the point 0.25.
    EXPECT_NEAR(unitProductCourse(1.0)->tot.XI_STPROD, 0.25, 1e-12);
}

TEST_F(CourseTables, GibbsEnergyIsLeastAtTheEquilibriumExtent) {
    using testing::Species;
    // N2 + 3 H2 = 2 NH3 in the ideal gas.
    GLGEWBER_STATE s = testing::makeRun(1, {Species{0.0, 1.0}, Species{0.0, 3.0}, Species{2.0, 0.0}},
                                        {{-1.0, -3.0, 2.0}}, 500.0, 1000.0, 1);
    ASSERT_EQ(testing::solveLikeMain(s), 0);
    const double xiEq = s.sol.XI(1);
    // The solved extent must lie well inside 0..1 so that the minimum of G is not at an end of the
    // course.
    ASSERT_GT(xiEq, 0.05);
    ASSERT_LT(xiEq, 0.95);
    // Putting the solved extent into XI_GGW makes it a point of the course.
    s.zfk.XI_GGW = xiEq;
    s.inp.Zahl_d_Pktt = 40;
    s.tot.T_REP = {500.0, 500.0, 500.0, 500.0};
    s.tot.P_REP = {1000.0, 1000.0, 1000.0, 1000.0};
    ASSERT_EQ(Z_FU_KSI(s, ctx, 1, dir), kCourseComplete);
    double bestG = 1e300, bestXi = -1, dgAtBest = 1e300;
    for (const std::string& r : records(readFile(dir / "ksi_z_dz.gra"))) {
        // Skips records that are not data rows and summary rows with negative numbers; the values
        // start at character 15.
        if (r.size() != 378 || r.substr(6, 4).find('-') != std::string::npos) continue;
        std::vector<double> v;
        std::stringstream ss(r.substr(15));
        std::string cell;
        while (std::getline(ss, cell, ',')) v.push_back(std::stod(cell));
        ASSERT_EQ(v.size(), 26u);
        // v[7] is G and v[13] is the second copy of dg.
        if (v[7] < bestG) {
            bestG = v[7];
            bestXi = v[0];
            dgAtBest = v[13];
        }
    }
    EXPECT_NEAR(bestXi, xiEq, 1e-6);
    // At the minimum, dG/dxi must be below 1e-3 RT at 500 K.
    EXPECT_LT(std::fabs(dgAtBest), 1e-3 * kGasConstant * 500.0);
}

} // namespace
} // namespace vestral::eqsolv
