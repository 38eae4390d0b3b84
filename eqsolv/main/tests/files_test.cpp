// The built EQSOLV as a process: files it cannot write or remove, and run files whose values lie
// outside what the reader accepts.

#include "harness.hpp"
#include "result_file_cases.hpp"
#include "test_paths.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

using namespace vestral::eqsolv::test;

vestral::test::ProgramRun run(const TempDir& dir, bool unprivileged = false) {
    return vestral::test::runProgram((vestral::test::binDir() / "EQSOLV").string(), dir.path(), unprivileged);
}

void prepare(const TempDir& dir, const RunFile& runFile) {
    dir.write("TO_DAL2.DAT", runFile.text());
    dir.write("VESTDA00.Z06", bank(runFile.comps));
}

std::string status(const TempDir& dir) {
    const auto lines = splitLines(dir.read("FROM_DL2.DAT"));
    return lines.empty() ? std::string() : lines.front();
}

vestral::test::ResultFileProgram program() {
    return {(vestral::test::binDir() / "EQSOLV").string(), "FROM_DL2.DAT", [](const auto& check) {
                TempDir dir;
                prepare(dir, ammonia(700.0, 10000.0));
                check(dir.path());
            }};
}

TEST(ResultFiles, ReadOnlyFolder) { vestral::test::expectReadOnlyFolderFailures(program()); }

TEST(ResultFiles, FoldersInPlaceOfFiles) { vestral::test::expectFoldersInPlaceOfFiles(program()); }

// Start amounts below -1e-10 kmol and codes outside their values are refused by the reader
// (status 9 and 90, the refused record named on standard error); the same run with admissible
// values computes.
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
        {"phase code 0, fluid as written without bank", [](RunFile& r) { r.comps[0].icp = 0; }, "   0"},
        {"phase code -1", [](RunFile& r) { r.comps[0].icp = -1; }, "  90"},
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
        // a refused value is named on standard error by its record and label; nothing else is said
        if (std::string(c.expected) != "   0")
            EXPECT_EQ(r.errors.rfind("EQSOLV: TO_DAL2.DAT, Satz ", 0), 0u) << r.errors;
        else
            EXPECT_EQ(r.errors, "");
    }
}

}  // namespace
