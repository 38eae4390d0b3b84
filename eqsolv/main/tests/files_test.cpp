// The built EQSOLV as a process: files it cannot write or remove, and run files whose values lie
// outside what the reader accepts.

#include "harness.hpp"
#include "program_run.hpp"

#include <gtest/gtest.h>

#include <functional>

namespace {

using namespace eqsolv_test;

vestral::test::ProgramRun run(const TempDir& dir, bool unprivileged = false) {
    return vestral::test::runProgram(std::string(VESTRAL_BIN_DIR) + "/EQSOLV", dir.path(), unprivileged);
}

void prepare(const TempDir& dir, const RunFile& runFile) {
    dir.write("TO_DAL2.DAT", runFile.text());
    dir.write("VESTDA00.Z06", bank(runFile.comps));
}

std::string status(const TempDir& dir) {
    const auto lines = splitLines(dir.read("FROM_DL2.DAT"));
    return lines.empty() ? std::string() : lines.front();
}

struct FileCase {
    const char* name;
    std::function<void(const TempDir&)> setUp;
    bool runs;          // the run computes and creates its end marker
    const char* named;  // a name the message must contain
    bool result = false;  // FROM_DL file written
};

void expectFileFailure(const TempDir& dir, const FileCase& c, bool unprivileged) {
    SCOPED_TRACE(c.name);
    const auto r = run(dir, unprivileged);
    ASSERT_TRUE(r.ended);
    EXPECT_NE(r.exitCode, 0);
    EXPECT_NE(r.errors.find(c.named), std::string::npos) << r.errors;
    EXPECT_EQ(dir.exists("WRITEEND.END") || dir.exists("writeend.end"), c.runs);
}

// An old result that cannot be removed stops the run before it computes; a result that cannot be
// written is reported. Neither passes for success.
TEST(ResultFiles, ReadOnlyFolder) {
    const FileCase cases[] = {
        {"old result stays", [](const TempDir& d) { d.write("FROM_DL2.DAT", "   0\r\n"); }, false, "FROM_DL2.DAT"},
        {"no result can be written", [](const TempDir&) {}, false, "FROM_DL2.DAT"},
    };
    for (const FileCase& c : cases) {
        TempDir dir;
        prepare(dir, ammonia(700.0, 10000.0));
        c.setUp(dir);
        const bool hadOld = dir.exists("FROM_DL2.DAT");
        vestral::test::setReadOnly(dir.path(), true);
        if (vestral::test::writableForPrograms(dir.path())) {
            vestral::test::setReadOnly(dir.path(), false);
            GTEST_SKIP() << "a read-only folder stays writable here";
        }
        expectFileFailure(dir, c, true);
        EXPECT_EQ(dir.exists("FROM_DL2.DAT"), hadOld);
        if (hadOld) {
            EXPECT_EQ(dir.read("FROM_DL2.DAT"), "   0\r\n");
        }
        vestral::test::setReadOnly(dir.path(), false);
    }
}

TEST(ResultFiles, FoldersInPlaceOfFiles) {
    const FileCase cases[] = {
        {"folder as result",
         [](const TempDir& d) { std::filesystem::create_directories(d.path() / "FROM_DL2.DAT" / "x"); }, false,
         "FROM_DL2.DAT"},
        {"folder as end marker",
         [](const TempDir& d) { std::filesystem::create_directories(d.path() / "WRITEEND.END" / "x"); }, true,
         "WRITEEND.END", true},
        {"old result beside a folder of the same name in other letters",
         [](const TempDir& d) {
             d.write("FROM_DL2.DAT", "   0\r\n");
             std::filesystem::create_directories(d.path() / "from_dl2.dat" / "x");
         },
         true, "from_dl2.dat"},
    };
    for (const FileCase& c : cases) {
        TempDir dir;
        prepare(dir, ammonia(700.0, 10000.0));
        c.setUp(dir);
        expectFileFailure(dir, c, false);
        // only a run that could write its result has one; no folder was removed
        EXPECT_EQ(std::filesystem::is_regular_file(dir.path() / "FROM_DL2.DAT"), c.result) << c.name;
        for (const char* folder : {"FROM_DL2.DAT", "from_dl2.dat", "WRITEEND.END"})
            if (std::filesystem::is_directory(dir.path() / folder)) {
                EXPECT_TRUE(dir.exists(std::string(folder) + "/x")) << c.name;
            }
        for (const auto& e : std::filesystem::directory_iterator(dir.path()))
            EXPECT_EQ(e.path().filename().string().find(".tmp"), std::string::npos) << e.path();
    }
}

// Start amounts below -1e-10 kmol and codes outside their values are refused by the reader
// (status 9 and 90); the same run with admissible values computes.
TEST(RunFileChecks, NegativeAmountsAndUnknownCodes) {
    struct Case {
        const char* name;
        std::function<void(RunFile&)> change;
        const char* expected;
    };
    const Case cases[] = {
        {"admissible run", [](RunFile&) {}, "   0"},
        {"zero ammonia", [](RunFile& r) { r.comps[2].n0 = 0.0; }, "   0"},
        {"trace below zero within the floor", [](RunFile& r) { r.comps[2].n0 = -5e-11; }, "   0"},
        {"negative ammonia", [](RunFile& r) { r.comps[2].n0 = -1e6; }, "   9"},
        {"slightly negative hydrogen", [](RunFile& r) { r.comps[1].n0 = -1e-9; }, "   9"},
        {"negative after given extents", [](RunFile& r) { r.xiGiven = {-0.5}; }, "   9"},
        {"IDAT 7", [](RunFile& r) { r.IDAT = 7; }, "  90"},
        {"IDAT -1", [](RunFile& r) { r.IDAT = -1; }, "  90"},
        {"phase code 5", [](RunFile& r) { r.comps[0].icp = 5; }, "  90"},
        {"phase code 0", [](RunFile& r) { r.comps[0].icp = 0; }, "  90"},
        {"held pair 7", [](RunFile& r) { r.ISO_TPVS = -7; }, "  90"},
        {"start definition 4", [](RunFile& r) { r.I_DEF_ANF = 4; }, "  90"},
        {"method 3", [](RunFile& r) { r.I_BER_METH = 3; }, "  90"},
        {"activity model 4", [](RunFile& r) { r.IGL = 4; }, "  90"},
        {"negative point count", [](RunFile& r) { r.points = -1; }, "  90"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        RunFile runFile = ammonia(700.0, 10000.0);
        c.change(runFile);
        prepare(dir, runFile);
        const auto r = run(dir);
        EXPECT_EQ(r.exitCode, 0) << r.errors;
        EXPECT_TRUE(dir.exists("WRITEEND.END"));
        EXPECT_EQ(status(dir), c.expected);
    }
}

}  // namespace
