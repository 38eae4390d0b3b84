// Run-file reader and echo on fixture run files (data/plain.dat, data/labelled.dat: three
// components, one reaction, Wilson parameters with the parameter block).

#include "eqsolv/core/runfile.hpp"
#include "scratch_folder.hpp"
#include "test_paths.hpp"

#include <common/constants.hpp>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace vestral::eqsolv {
namespace {

namespace fs = std::filesystem;

// Record numbers (0-based lines) of the plain fixture.
enum Rec {
    // Record numbers count from 0, so the 1-based record named in a refusal is one more (kUlich 14
    // is record 15). kLast 137 makes the plain fixture 138 records long. kMiA and kMiB are the
    // first two mixing-rule records, and kMiA + 3 is the fourth. kRn0first + 2 holds the start
    // amount of component 3.
    kMode = 0, kKomp = 1, kIvle = 2, kIgas = 4, kMiA = 5, kMiB = 6, kIgl = 9, kIref = 10, kIcp3 = 13, kUlich = 14,
    kIhlv = 23, kG0first = 30,
    kNrr = 40, kT = 46, kP = 48, kRn0first = 52, kXiAnf = 55, kBerMeth = 56, kPjt = 74, kLast = 137
};

// The file is read in binary, so a CR before a line end would stay in the line. A file that cannot
// be opened yields an empty vector, and the tests' size assertions then fail rather than reading
// garbage.
std::vector<std::string> fixture(const char* name) {
    std::ifstream f(vestral::test::sourceDir() / "eqsolv/core/tests/data" / name, std::ios::binary);
    std::vector<std::string> lines;
    for (std::string l; std::getline(f, l);) lines.push_back(l);
    return lines;
}

// The records of an echo file; every one must end in CR LF, as all files of the programs do.
std::vector<std::string> echoRecords(const fs::path& path) {
    // The whole file is read at once so that each line end can be checked byte by byte. getline
    // would hide a bare LF and drop a missing final line end.
    std::ifstream f(path, std::ios::binary);
    const std::string text{std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()};
    std::vector<std::string> lines;
    std::size_t from = 0;
    // Each pass cuts the text from `from` up to the next LF and strips one CR before it. Text
    // after the last LF is never pushed, and the check below reports it instead.
    for (std::size_t end; (end = text.find('\n', from)) != std::string::npos; from = end + 1) {
        EXPECT_TRUE(end > from && text[end - 1] == '\r') << "record " << lines.size() + 1 << " ends without CR LF";
        lines.push_back(text.substr(from, end > from && text[end - 1] == '\r' ? end - 1 - from : end - from));
    }
    EXPECT_EQ(from, text.size()) << "last record without its line end";
    return lines;
}

class RunFileTest : public ::testing::Test {
protected:
    // Each test gets its own scratch folder. Echo files and subfolders from one test therefore
    // never meet another test's.
    void SetUp() override {
        scratch_ = std::make_unique<vestral::test::ScratchFolder>("eqsolv_core_runfile");
        dir_ = scratch_->path();
    }
    void TearDown() override { scratch_.reset(); }
    std::unique_ptr<vestral::test::ScratchFolder> scratch_;

    fs::path sub(const std::string& name) {
        // create_directories does nothing when the folder already exists, so a name can be asked
        // for twice.
        fs::create_directories(dir_ / name);
        return dir_ / name;
    }
    static void write(const fs::path& folder, const std::vector<std::string>& lines) {
        // The run file always gets the upper-case name and bare LF line ends. The reader must
        // therefore accept LF-only input, even though its echo is held to CR LF.
        std::ofstream f(folder / "TO_DAL2.DAT", std::ios::binary | std::ios::trunc);
        for (const auto& l : lines) f << l << "\n";
    }
    static GLGEWBER_STATE read(const fs::path& folder) {
        GLGEWBER_STATE s;
        // INFILE reports its outcome in inp.IRC_INFILE, with 0 for success, and writes any echo
        // TO_DAL2.MOD into the same folder.
        INFILE(s.inp, s.ww, s.bank, folder);
        return s;
    }
    GLGEWBER_STATE readLines(const std::vector<std::string>& lines) {
        // Writing into dir_ itself replaces the previous run file, and the echo of this reading
        // replaces the previous echo.
        write(dir_, lines);
        return read(dir_);
    }

    fs::path dir_;
};

// Integer codes and names must match exactly. Every double is compared with a tolerance of rel
// times the first run's magnitude, so rel 0 demands identical values. The floor 1e-30 keeps a zero
// value from making the bound exactly zero when rel is positive.
void expectSameRun(const GLGEWBER_STATE& a, const GLGEWBER_STATE& b, double rel) {
    const RunInput& x = a.inp;
    const RunInput& y = b.inp;
    EXPECT_EQ(x.KOMP_ZAHL, y.KOMP_ZAHL);
    EXPECT_EQ(x.IVLE, y.IVLE);
    EXPECT_EQ(x.ISO_TPVS, y.ISO_TPVS);
    EXPECT_EQ(x.IGAS, y.IGAS);
    EXPECT_EQ(x.Mi_Regel, y.Mi_Regel);
    EXPECT_EQ(x.IGL, y.IGL);
    EXPECT_EQ(x.I_Cp, y.I_Cp);
    EXPECT_EQ(x.IPT_LV, y.IPT_LV);
    EXPECT_EQ(x.NRR, y.NRR);
    EXPECT_EQ(x.IDAT, y.IDAT);
    EXPECT_EQ(x.I_BER_METH, y.I_BER_METH);
    EXPECT_EQ(x.Zahl_d_Pktt, y.Zahl_d_Pktt);
    EXPECT_EQ(x.PJT_NAME, y.PJT_NAME);
    EXPECT_EQ(x.I_PJT_NAME, y.I_PJT_NAME);
    EXPECT_EQ(x.IRC_INFILE, y.IRC_INFILE);
    auto near = [rel](double u, double v, const char* what) {
        // With rel 5e-7 and u = 350, the two values may differ by 1.75e-4.
        EXPECT_NEAR(u, v, rel * std::max(std::fabs(u), 1e-30)) << what;
    };
    // The loop runs over all kMaxComp slots rather than KOMP_ZAHL, so the unused slots past the
    // run's components must agree too.
    for (int i = 1; i <= kMaxComp; ++i) {
        near(x.PO_LV(i), y.PO_LV(i), "PO_LV");
        near(x.VO_L(i), y.VO_L(i), "VO_L");
        near(x.G0(i), y.G0(i), "G0");
        near(x.G0_iG(i), y.G0_iG(i), "G0_iG");
        near(x.G0_L(i), y.G0_L(i), "G0_L");
        near(x.RN0(i), y.RN0(i), "RN0");
        near(x.XI_ANF(i), y.XI_ANF(i), "XI_ANF");
        near(x.H0_iG(i), y.H0_iG(i), "H0_iG");
        near(x.H0_L(i), y.H0_L(i), "H0_L");
        near(x.CP0_iG(i), y.CP0_iG(i), "CP0_iG");
        near(x.CP0_L(i), y.CP0_L(i), "CP0_L");
        near(x.DRG0(i), y.DRG0(i), "DRG0");
        // PAR_R and Q_UNIQU are 0-based vectors, hence the i - 1.
        near(a.ww.PAR_R[static_cast<std::size_t>(i - 1)], b.ww.PAR_R[static_cast<std::size_t>(i - 1)], "PAR_R");
        near(a.ww.Q_UNIQU[static_cast<std::size_t>(i - 1)], b.ww.Q_UNIQU[static_cast<std::size_t>(i - 1)], "Q_UNIQU");
        for (int j = 1; j <= kMaxComp; ++j) near(x.RNY(i, j), y.RNY(i, j), "RNY");
    }
    // The sizes are not compared; the loop indexes b.ww.al with a's size.
    for (std::size_t k = 0; k < a.ww.al.size(); ++k) near(a.ww.al[k], b.ww.al[k], "AL");
    for (auto [u, v] : {std::pair{x.T, y.T}, {x.T_ANF, y.T_ANF}, {x.P, y.P}, {x.P_ANF, y.P_ANF}, {x.T_CP, y.T_CP},
                        {x.T_UMG, y.T_UMG}, {x.P_UMG, y.P_UMG}, {x.XI_KURVE_END, y.XI_KURVE_END}})
        near(u, v, "scalar");
}

TEST_F(RunFileTest, PlainFixtureReadsTheRecordsReduced) {
    const auto lines = fixture("plain.dat");
    // Guards the record numbers of Rec: an edited fixture of another length fails here before any
    // value is checked.
    ASSERT_EQ(lines.size(), static_cast<std::size_t>(kLast + 1));
    const GLGEWBER_STATE s = readLines(lines);
    const RunInput& in = s.inp;
    ASSERT_EQ(in.IRC_INFILE, 0);
    EXPECT_EQ(in.KOMP_ZAHL, 3);
    EXPECT_EQ(in.IVLE, 2);
    EXPECT_EQ(in.IGL, 1);
    EXPECT_EQ(in.I_Cp(3), 4);
    EXPECT_EQ(in.NRR, 1);
    EXPECT_EQ(in.Zahl_d_Pktt, 50);
    // Energies are reduced by RT, with R = 8.31451 and T = 350 K; heat capacities only by R. For
    // example, G0(1) = -168490 / 2910.08 ≈ -57.90.
    const double RT = 8.31451 * 350.0;
    EXPECT_NEAR(in.G0(1), -168490.0 / RT, 1e-12);
    EXPECT_NEAR(in.DRG0(1), -8550.0 / RT, 1e-12);
    EXPECT_NEAR(in.CP0_L(2), 75.29 / 8.31451, 1e-12);
    EXPECT_NEAR(in.H0_iG(1), -235100.0 / RT, 1e-12);
    EXPECT_EQ(in.RN0(3), 0.0); // a zero start amount stays as given
    // The start extent 99999 is kept exactly as read.
    EXPECT_EQ(in.XI_ANF(1), 99999.0);
    EXPECT_DOUBLE_EQ(s.ww.PAR_R[0], 58.68);
    // The test expects Q_UNIQU of component 2 to hold exactly the liquid volume VO_L(2).
    EXPECT_EQ(s.ww.Q_UNIQU[1], in.VO_L(2));
    EXPECT_EQ(s.ww.KOORD_ZAHL, 0.0);
    // The name is padded with blanks to nine characters.
    EXPECT_EQ(in.PJT_NAME, "TEST     ");
    EXPECT_EQ(in.I_PJT_NAME, 1);
    // Parameter block: per pair AL(k,i,j), AL(k+1,i,j), AL(k,j,i), AL(k+1,j,i), k = 1, 3, ..., 9.
    EXPECT_DOUBLE_EQ(s.ww.AL(1, 1, 2), -295.0);
    EXPECT_DOUBLE_EQ(s.ww.AL(2, 1, 2), -290.0);
    EXPECT_DOUBLE_EQ(s.ww.AL(1, 2, 1), -285.0);
    EXPECT_DOUBLE_EQ(s.ww.AL(2, 2, 1), -280.0);
    // The expected value, -295 + 59 * 5, works out to exactly 0.
    EXPECT_DOUBLE_EQ(s.ww.AL(10, 3, 2), -295.0 + 59 * 5.0);
    EXPECT_FALSE(fs::exists(dir_ / "TO_DAL2.MOD")); // flag 0: no echo
    // Slots past the three components stay at zero.
    for (int i = 4; i <= kMaxComp; ++i) EXPECT_EQ(in.G0(i), 0.0);
}

TEST_F(RunFileTest, LabelledFixtureReadsTheSameState) {
    const GLGEWBER_STATE plain = readLines(fixture("plain.dat"));
    const GLGEWBER_STATE labelled = readLines(fixture("labelled.dat"));
    // Rel 0 requires the labelled layout to give values identical to the plain one, not merely
    // close.
    EXPECT_EQ(labelled.inp.TO_DAL2_MODE, 3);
    expectSameRun(plain, labelled, 0.0);
}

// Both readings use the same folder, and the second replaces the run file the first wrote. Equal
// results show that nothing from the first reading changes the second.
TEST_F(RunFileTest, SecondReadingGivesTheSameState) {
    const GLGEWBER_STATE a = readLines(fixture("plain.dat"));
    const GLGEWBER_STATE b = readLines(fixture("plain.dat"));
    expectSameRun(a, b, 0.0);
}

TEST_F(RunFileTest, EchoListingReadsBackToTheSameState) {
    auto lines = fixture("plain.dat");
    // Flags 1 and 4 both select mode 1. Only 4 also sets I_MOD_ECHO, which changes the echo's
    // first record from " 3" to " 5".
    for (const char* flag : {"  1", "  4"}) {
        lines[kMode] = flag;
        const GLGEWBER_STATE s = readLines(lines);
        ASSERT_EQ(s.inp.IRC_INFILE, 0);
        EXPECT_EQ(s.inp.TO_DAL2_MODE, 1);
        EXPECT_EQ(s.inp.I_MOD_ECHO, flag[2] == '4' ? 1 : 0);
        // The echo is copied into its own folder under the run file's name, so that read(back)
        // takes the echo as input.
        const fs::path back = sub(std::string("back") + flag[2]);
        fs::copy_file(dir_ / "TO_DAL2.MOD", back / "TO_DAL2.DAT");
        const auto echo = fixture("plain.dat"); // only for the record count
        const std::vector<std::string> mod = echoRecords(back / "TO_DAL2.DAT");
        // The echo has one record for each record of the plain fixture.
        ASSERT_EQ(mod.size(), echo.size());
        EXPECT_EQ(mod[0], flag[2] == '4' ? " 5" : " 3");
        EXPECT_EQ(mod[1], "KOMP_ZAHL    =  3");
        EXPECT_EQ(mod[kIcp3].substr(0, 15), "I_Cp( 3)     = ");
        // Record 19 is the liquid vapour pressure of component 3. Only its label and its '=' at
        // column 14 are checked, not its value.
        EXPECT_EQ(mod[19].substr(0, 15), "PO_LV( 3) oL = ");
        EXPECT_EQ(mod[kPjt], "Pjt.-Name(E) = 1TEST     ");
        const GLGEWBER_STATE again = read(back);
        EXPECT_EQ(again.inp.IRC_INFILE, 0);
        // A value written with seven significant digits is off by at most half a unit in the
        // seventh digit, which is within 5e-7 relative.
        expectSameRun(s, again, 5e-7); // E13.7 keeps seven digits
    }
}

TEST_F(RunFileTest, EchoPlainCopyReadsBackToTheSameState) {
    auto lines = fixture("labelled.dat");
    // Flag 2 on the labelled fixture gives an echo in the plain layout. Its first record is the
    // flag " 0", so the copy reads back without a new echo.
    lines[kMode] = "  2";
    const GLGEWBER_STATE s = readLines(lines);
    ASSERT_EQ(s.inp.IRC_INFILE, 0);
    const fs::path back = sub("back");
    fs::copy_file(dir_ / "TO_DAL2.MOD", back / "TO_DAL2.DAT");
    const std::vector<std::string> mod = echoRecords(back / "TO_DAL2.DAT");
    ASSERT_GE(mod.size(), 2u);
    EXPECT_EQ(mod[0], " 0");
    // The second record holds the component count 3 without a label.
    EXPECT_EQ(mod[1], " 3");
    const GLGEWBER_STATE again = read(back);
    EXPECT_EQ(again.inp.IRC_INFILE, 0);
    expectSameRun(s, again, 5e-7);
}

TEST_F(RunFileTest, LayoutFlags) {
    struct Row {
        const char* file;
        const char* flag;
        int mode;
        int modEcho;
        bool echo;
    };
    // a negative flag is the plain layout without echo: the result file still carries its values
    const Row rows[] = {{"plain.dat", " -1", 0, 0, false}, {"plain.dat", "-99", 0, 0, false}, {"plain.dat", "  4", 1, 1, true},
                        {"labelled.dat", "  5", 3, 1, false}, {"labelled.dat", "  7", 7, 0, false},
                        {"labelled.dat", "  2", 2, 0, true}};
    // Every row is compared with rel 0 against this reading, so the layout flag alone must leave
    // all values unchanged.
    const GLGEWBER_STATE plain = readLines(fixture("plain.dat"));
    for (const Row& r : rows) {
        // Removes the previous row's echo, so the existence check sees only this row's reading.
        // fs::remove on a missing file just returns false.
        fs::remove(dir_ / "TO_DAL2.MOD");
        auto lines = fixture(r.file);
        lines[kMode] = r.flag;
        const GLGEWBER_STATE s = readLines(lines);
        ASSERT_EQ(s.inp.IRC_INFILE, 0) << r.flag;
        EXPECT_EQ(s.inp.TO_DAL2_MODE, r.mode) << r.flag;
        EXPECT_EQ(s.inp.I_MOD_ECHO, r.modEcho) << r.flag;
        EXPECT_EQ(fs::exists(dir_ / "TO_DAL2.MOD"), r.echo) << r.flag;
        expectSameRun(plain, s, 0.0);
    }
}

// The size-parameter model (code 9) is not computed: the reader refuses its code before the
// block of size parameters, and no echo is written.
TEST_F(RunFileTest, UniquacIsRefusedBeforeItsSizeParameters) {
    auto lines = fixture("plain.dat");
    lines[kMode] = "  1";
    lines[kIgl] = "  9";
    // Four size-parameter records are inserted at record 30, just before the first G0. The refusal
    // must come at record 10, before the reader meets them.
    lines.insert(lines.begin() + 30, {"0.1400000E+01", "0.1200000E+01", "0.1000000E+01", "0.0000000E+00"});
    const GLGEWBER_STATE s = readLines(lines);
    EXPECT_EQ(s.inp.IRC_INFILE, 90);
    // The record named is kIgl + 1 = 10 in 1-based counting, with the field name in brackets and
    // the offending text in quotes.
    EXPECT_EQ(s.inp.REFUSAL, "TO_DAL2.DAT, Satz 10 (IGL(L)): Wert \"9\" nicht zulässig");
    // Mode 1 asks for an echo, but a refused file leaves none.
    EXPECT_FALSE(fs::exists(dir_ / "TO_DAL2.MOD"));
}

TEST_F(RunFileTest, MinimalListingHas59Records) {
    // Two components, one reaction, ideal models, written by hand in the plain layout.
    std::vector<std::string> l = {"  1", "  2", "  1", "  1", "  0", "  0", "  0", "  0", "  0", "  0", "  0",
                                  "  1", "  1", "  1", "0.2981500E+03", "  0", "0.1013250E+03", "0.1013250E+03",
                                  "  1", "  1", "  1", "0.0", "0.0", "-1.0D+05", "0.0", "-1.0D+05", "0.0", "0.0",
                                  "0.0", "  0", "  1", "-2.0", "1.0", "  0", "0.0", "300.", "300.", "101.325",
                                  "101.325", "0.0", "0.0", "1.0", "0.0", "99999.", "  1", "0.0", "0.0", "0.0", "0.0",
                                  "29.1", "29.1", "0.0", "0.0", "298.15", "101.325", "0.0", "1.0", "    0", "          "};
    const GLGEWBER_STATE s = readLines(l);
    // The first record "  1" asks for an echo, which the loop below reads.
    ASSERT_EQ(s.inp.IRC_INFILE, 0);
    EXPECT_NEAR(s.inp.G0(1), -40.0906, 5e-5);    // -100000 / (8.31451 x 300)
    EXPECT_NEAR(s.inp.CP0_iG(1), 3.49991, 5e-6); // 29.1 / 8.31451
    // A blank project record gives flag 0.
    EXPECT_EQ(s.inp.I_PJT_NAME, 0);
    int count = 0;
    for (const std::string& line : echoRecords(dir_ / "TO_DAL2.MOD")) {
        if (count > 0) {
            // Every echo record after the flag is labelled, with '=' at index 13 and a blank at
            // index 14 as in "KOMP_ZAHL    =  3". A record of 15 characters or fewer fails through
            // the '?'.
            EXPECT_EQ(line.size() > 15 ? line[14] : '?', ' ') << line;
        }
        ++count;
    }
    EXPECT_EQ(count, 59);
}

TEST_F(RunFileTest, ModelCodesAreNormalised) {
    struct Row {
        const char* igas;
        const char* a;
        const char* b;
        int igasOut;
        std::array<int, 4> mr;
    };
    // Columns: the IGAS record, the two mixing-rule records, and the expected IGAS and four
    // mixing-rule codes. For example, IGAS -4 gives the same result as 4, namely 4 with {2, 1, 0,
    // 0}. IGAS 7 clears every code to 0. IGAS 1 with first code 2 becomes IGAS 2, and its second
    // code 4 is dropped.
    const Row rows[] = {
        {"  1", "  3", "  0", 3, {3, 0, 0, 0}}, {"  4", "  0", "  0", 4, {2, 1, 0, 0}},
        {"  5", "  5", "  0", 5, {5, 5, 0, 0}}, {"  7", "  3", "  2", 0, {0, 0, 0, 0}},
        {" -4", "  0", "  0", 4, {2, 1, 0, 0}}, {"  1", "  2", "  4", 2, {2, 0, 0, 0}},
        {"  4", "  2", "  5", 4, {2, 1, 0, 0}},
    };
    // The same three records are overwritten on every row, so no row inherits another's codes.
    auto lines = fixture("plain.dat");
    for (const Row& r : rows) {
        lines[kIgas] = r.igas;
        lines[kMiA] = r.a;
        lines[kMiB] = r.b;
        const GLGEWBER_STATE s = readLines(lines);
        ASSERT_EQ(s.inp.IRC_INFILE, 0) << r.igas;
        EXPECT_EQ(s.inp.IGAS, r.igasOut) << r.igas << r.a;
        EXPECT_EQ(s.inp.Mi_Regel, r.mr) << r.igas << r.a;
    }
}

TEST_F(RunFileTest, UnitCodeOfTheActivityParametersComesFromTheFourthMixingRuleRecord) {
    auto lines = fixture("plain.dat");
    // Only the unit codes 2 and 3 are kept. Any other text in the fourth mixing-rule record,
    // negative ones included, gives 0.
    for (auto [text, unit] : {std::pair{"  2", 2}, {"  3", 3}, {"  0", 0}, {"  7", 0}, {" -1", 0}}) {
        lines[kMiA + 3] = text;
        const GLGEWBER_STATE s = readLines(lines);
        ASSERT_EQ(s.inp.IRC_INFILE, 0);
        EXPECT_EQ(s.ww.I_WW_EINH, unit) << text;
        EXPECT_EQ(s.inp.Mi_Regel[3], 0); // ideal gas: every mixing-rule code 0
    }
}

TEST_F(RunFileTest, ProjectRecord) {
    struct Row {
        const char* record;
        int flag;
        const char* name;
    };
    // The first character of the record is read as the flag digit and the rest as the name, padded
    // to nine characters. A leading blank gives flag 2 and keeps the text after it.
    const Row rows[] = {{"          ", 0, "         "}, {"1ABC", 1, "ABC      "}, {"2X", 2, "Xstandard"},
                        {" Lauf 7", 2, "Lauf 7   "}};
    auto lines = fixture("plain.dat");
    for (const Row& r : rows) {
        lines[kPjt] = r.record;
        const GLGEWBER_STATE s = readLines(lines);
        ASSERT_EQ(s.inp.IRC_INFILE, 0);
        EXPECT_EQ(s.inp.I_PJT_NAME, r.flag) << r.record;
        EXPECT_EQ(s.inp.PJT_NAME, r.name) << r.record;
    }
}

TEST_F(RunFileTest, StartAmountFloorAndStartExtentCheck) {
    auto lines = fixture("plain.dat");
    // 5e-11 lies below the 1e-10 floor, yet the reader keeps it unchanged.
    lines[kRn0first + 2] = "0.5000000E-10"; // 5e-11 stays
    lines[kXiAnf] = "0.15D+01";             // 1.5 kmol of a reaction 1 -> 3 with 1 kmol of 1
    GLGEWBER_STATE s = readLines(lines);
    // Status 9 refuses the start extent, since 1.5 kmol of reaction cannot come from 1 kmol of
    // component 1. The G0 check below shows that the energies were reduced before this check.
    EXPECT_EQ(s.inp.IRC_INFILE, 9);
    EXPECT_EQ(s.inp.RN0(3), 5e-11);
    EXPECT_NEAR(s.inp.G0(1), -168490.0 / (8.31451 * 350.0), 1e-12); // reduced before the check
    // Half a kmol fits within the feed, so the same file is accepted.
    lines[kXiAnf] = "0.5D+00";
    s = readLines(lines);
    EXPECT_EQ(s.inp.IRC_INFILE, 0);
}

TEST_F(RunFileTest, RefusedInput) {
    const auto base = fixture("plain.dat");
    struct Row {
        int record;
        const char* text;
        int status;
    };
    // Status 2 marks a temperature or pressure that is zero, negative or blank. Status 90 marks
    // text that is not a single number, a count or code out of range, or a number below the
    // smallest double.
    const Row rows[] = {
        {kKomp, " 22", 90}, {kKomp, "  0", 90}, {kKomp, " -1", 90}, {kIvle, "  4", 90}, {kIvle, "  0", 90},
        {kNrr, " 22", 90},  {kNrr, " -1", 90},  {kT, "0.0", 2},     {kP, "           ", 2}, {kT, "-.35E+03", 2},
        {kT, "0.35X+03", 90}, {kG0first, "-1684A0.0", 90}, {kBerMeth, " 1a", 90}, {kNrr, "abc", 90},
        // a record holding more than one number, and a number below the smallest double
        {kKomp, "  2 1", 90}, {kNrr, " 1 2", 90}, {kT, "0.35E+03 1.0", 90},
        {kT, "1E-999", 90},
        // a Ulich option outside the model-code table
        {kUlich, "  6", 90}, {kUlich, " -1", 90},
    };
    for (const Row& r : rows) {
        auto lines = base;
        lines[static_cast<std::size_t>(r.record)] = r.text;
        const GLGEWBER_STATE s = readLines(lines);
        EXPECT_EQ(s.inp.IRC_INFILE, r.status) << "record " << r.record << " '" << r.text << "'";
        // Even after a refusal, the counts must stay within 0..kMaxComp, so code that loops over
        // them stays inside the arrays.
        EXPECT_GE(s.inp.KOMP_ZAHL, 0);
        EXPECT_LE(s.inp.KOMP_ZAHL, kMaxComp);
        EXPECT_GE(s.inp.NRR, 0);
        EXPECT_LE(s.inp.NRR, kMaxComp);
        if (r.status == 2) {
            // A status-2 refusal stops before the energies are divided by RT.
            EXPECT_EQ(s.inp.G0(1), -168490.0); // not reduced
        }
    }
    // More than 20 reactions in a vapour-liquid run: the vapour fraction needs a place.
    {
        auto lines = base;
        lines[kIvle] = "  3";
        lines[kNrr] = " 21";
        EXPECT_EQ(readLines(lines).inp.IRC_INFILE, 90);
    }
    // Truncated files: every cut before the last record the reader needs.
    for (std::size_t cut : {std::size_t{0}, std::size_t{1}, std::size_t{20}, std::size_t{kPjt},
                            std::size_t{kLast}}) {
        // Copies the first `cut` records of the fixture.
        std::vector<std::string> lines(base.begin(), base.begin() + static_cast<long>(cut));
        EXPECT_EQ(readLines(lines).inp.IRC_INFILE, 90) << "cut at " << cut;
    }
}

TEST_F(RunFileTest, CodeOutsideItsTableIsRefusedAtItsRecord) {
    struct Row {
        int record;
        const char* text;
        const char* refusal;
    };
    const Row rows[] = {
        {kUlich, "  6", "TO_DAL2.DAT, Satz 15 (I_ULICH): Wert \"6\" nicht zulässig"},
    };
    for (const Row& r : rows) {
        auto lines = fixture("plain.dat");
        // Mode 1 asks for an echo, so the check below shows that a refusal suppresses it.
        lines[kMode] = "  1";
        lines[static_cast<std::size_t>(r.record)] = r.text;
        const GLGEWBER_STATE s = readLines(lines);
        EXPECT_EQ(s.inp.IRC_INFILE, 90);
        EXPECT_EQ(s.inp.REFUSAL, r.refusal);
        EXPECT_FALSE(fs::exists(dir_ / "TO_DAL2.MOD"));
    }
}

// A reference convention outside 0..2 and a vaporisation method outside 1..4 are taken as read:
// the set-up computes them (the data as they are, no enthalpy of vaporisation).
TEST_F(RunFileTest, ComputedCodesAreTakenAsRead) {
    struct Row {
        int record;
        const char* text;
        int value;
    };
    // Each value must be stored exactly as read and the file accepted, negative values included.
    const Row rows[] = {{kIref, "  3", 3}, {kIref, " -1", -1}, {kIhlv, "  0", 0}, {kIhlv, "  5", 5}, {kIhlv, " -2", -2}};
    for (const Row& r : rows) {
        auto lines = fixture("plain.dat");
        lines[static_cast<std::size_t>(r.record)] = r.text;
        const GLGEWBER_STATE s = readLines(lines);
        EXPECT_EQ(s.inp.IRC_INFILE, 0) << r.text << ": " << s.inp.REFUSAL;
        // Picks the field that the row's record fills.
        EXPECT_EQ(r.record == kIref ? s.inp.I_REF_ZUST : s.inp.IHLV, r.value);
    }
}

TEST_F(RunFileTest, MissingFile) {
    GLGEWBER_STATE s;
    // The folder does not exist, so no run file can be found, and the status is 90.
    INFILE(s.inp, s.ww, s.bank, dir_ / "nowhere");
    EXPECT_EQ(s.inp.IRC_INFILE, 90);
}

// Files in the folder are found whatever the case of their names; the echo replaces the
// existing file of that name.
TEST_F(RunFileTest, RunFileAndEchoOfAnyCaseAreUsed) {
    auto lines = fixture("plain.dat");
    lines[kMode] = "  1";
    const GLGEWBER_STATE upper = readLines(lines);
    const fs::path low = sub("lower");
    write(low, lines);
    // The run file gets a lower-case name, and a stale lower-case echo holding "old" sits beside
    // it.
    fs::rename(low / "TO_DAL2.DAT", low / "to_dal2.dat");
    std::ofstream(low / "to_dal2.mod") << "old\n";
    const GLGEWBER_STATE lower = read(low);
    EXPECT_EQ(lower.inp.IRC_INFILE, 0);
    expectSameRun(upper, lower, 0.0);
    const auto entries = std::distance(fs::directory_iterator(low), fs::directory_iterator());
    // Exactly two entries remain. The echo therefore replaced the lower-case file instead of
    // adding an upper-case one beside it.
    EXPECT_EQ(entries, 2);
    const auto readAll = [](const fs::path& p) {
        std::ifstream f(p, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(f), {});
    };
    // The replaced file must match, byte for byte, the echo written from the upper-case run file.
    EXPECT_EQ(readAll(low / "to_dal2.mod"), readAll(dir_ / "TO_DAL2.MOD"));
}

TEST_F(RunFileTest, EchoThatCannotBeWrittenGives81) {
    auto lines = fixture("plain.dat");
    lines[kMode] = "  1";
    // A folder named like the echo cannot be opened as a file. The otherwise valid run then ends
    // with status 81.
    fs::create_directories(dir_ / "TO_DAL2.MOD"); // a folder in the echo's place
    const GLGEWBER_STATE s = readLines(lines);
    EXPECT_EQ(s.inp.IRC_INFILE, 81);
}

// Where the codes do not ask for the pair block, the file carries it whole or not at all: a
// whole block is read and its values not kept, blank lines may follow the last record, a block
// short of records is named by the first record it lacks, and one line after the project record
// is a record too many.
TEST_F(RunFileTest, AnUnreadPairBlockStandsWholeOrNotAtAll) {
    // Once records 27 to 29 are removed, the project record sits at 0-based index 71, so 72 lines
    // end with it. Refusals at project + 1 = 73 name the first line after it.
    const std::size_t project = kPjt - 3 + 1;  // the project record, without the Wilson volumes
    struct Row {
        const char* name;
        std::function<void(std::vector<std::string>&)> tail;  // on the file up to the project record
        int status;
        std::string refusal;
    };
    // The block is every fixture line after the project record: 137 - 74 = 63 lines.
    const auto block = [] {
        const auto all = fixture("plain.dat");
        return std::vector<std::string>(all.begin() + kPjt + 1, all.end());
    };
    // Each row gives a name, a tail appended to the file that ends at the project record, the
    // expected status and the expected refusal text.
    const Row rows[] = {
        {"no block", [](std::vector<std::string>&) {}, 0, ""},
        {"no block, a blank project record and blank lines after it",
         [](std::vector<std::string>& l) {
             l.back() = "";
             l.insert(l.end(), {"", "   ", "\x1a"});
         },
         0, ""},
        // where a record too many before it leaves the blank project record
        {"no block, a blank line after a named project record", [](std::vector<std::string>& l) { l.push_back(""); }, 90,
         "TO_DAL2.DAT, Satz " + std::to_string(project + 1) + ": mehr Sätze als angegeben"},
        {"the whole block", [&](std::vector<std::string>& l) { for (const auto& b : block()) l.push_back(b); }, 0, ""},
        {"one line after the project record", [](std::vector<std::string>& l) { l.push_back("garbage"); }, 90,
         "TO_DAL2.DAT, Satz " + std::to_string(project + 1) + ": mehr Sätze als angegeben"},
        {"the block without its last line",
         [&](std::vector<std::string>& l) {
             auto b = block();
             b.pop_back();
             for (const auto& x : b) l.push_back(x);
         },
         90, "TO_DAL2.DAT, Satz " + std::to_string(project + 1) + ": mehr Sätze als angegeben"},
        {"the block and one line more",
         [&](std::vector<std::string>& l) {
             for (const auto& b : block()) l.push_back(b);
             l.push_back(".1000000E+01");
         },
         90, "TO_DAL2.DAT, Satz " + std::to_string(project + 64) + ": mehr Sätze als angegeben"},
    };
    // The tests treat IGL codes 0, 5 and 6 as codes whose models do not ask for the pair block.
    // Every row runs under each of them.
    for (const char* igl : {"  0", "  5", "  6"})
        for (const Row& r : rows) {
            SCOPED_TRACE(std::string(r.name) + ", IGL " + igl);
            auto lines = fixture("plain.dat");
            lines[kIgl] = igl;
            // Records 27 to 29 hold the Wilson volumes, which these codes do not read.
            lines.erase(lines.begin() + 27, lines.begin() + 30); // no Wilson volumes
            lines.resize(project);
            r.tail(lines);
            const GLGEWBER_STATE s = readLines(lines);
            EXPECT_EQ(s.inp.IRC_INFILE, r.status);
            EXPECT_EQ(s.inp.REFUSAL, r.refusal);
            if (r.status != 0) continue;
            // An accepted block leaves no values behind: PAR_R[0] and every AL entry stay zero.
            EXPECT_EQ(s.ww.PAR_R[0], 0.0);
            EXPECT_TRUE(std::all_of(s.ww.al.begin(), s.ww.al.end(), [](double v) { return v == 0.0; }));
            // Rows that blank the project record expect a blank name; the others expect the
            // fixture's name.
            EXPECT_EQ(s.inp.PJT_NAME, lines[project - 1].empty() ? "         " : "TEST     ");
        }
}

// A block that the codes ask for holds exactly its records: one more or one less is refused.
TEST_F(RunFileTest, ARecordTooManyOrTooFewIsRefused) {
    auto twice = fixture("plain.dat");
    // The duplicated line is record kLast + 2 = 139 in 1-based counting, one past the last record
    // the codes ask for.
    twice.push_back(twice.back());  // AL(10,3,2) written twice
    const GLGEWBER_STATE a = readLines(twice);
    EXPECT_EQ(a.inp.IRC_INFILE, 90);
    EXPECT_EQ(a.inp.REFUSAL, "TO_DAL2.DAT, Satz " + std::to_string(kLast + 2) + ": mehr Sätze als angegeben");
    auto shorter = fixture("plain.dat");
    shorter.pop_back();  // AL(10,3,2) missing
    const GLGEWBER_STATE b = readLines(shorter);
    EXPECT_EQ(b.inp.IRC_INFILE, 90);
    // The refusal for the missing record names record 138 and AL(10,3,2) at the start of its text.
    // Only this prefix is checked.
    EXPECT_EQ(b.inp.REFUSAL.rfind("TO_DAL2.DAT, Satz " + std::to_string(kLast + 1) + " (AL(10,3,2)): ", 0), 0u) << b.inp.REFUSAL;
    auto blank = fixture("plain.dat");
    // Two blank lines after the last record are not counted as records, and the file is accepted.
    blank.insert(blank.end(), {"", ""});
    EXPECT_EQ(readLines(blank).inp.IRC_INFILE, 0);
}

} // namespace
} // namespace vestral::eqsolv
