#pragma once

// Tables of files that one of the two console programs must refuse, run as processes.

#include "harness.hpp"
#include "program_run.hpp"
#include "test_paths.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <string>

namespace vestral::eqsolv::test {

// Files given to one of the two programs that it must refuse (or, with no refusal, compute).
struct RefusalRow {
    const char* name;
    const char* program;  // EQSOLV or PUREFN
    std::function<void(const TempDir&)> files;
    int status;
    const char* refusal;  // the line on standard error, or its start (see expectRefusal); "" none
};

// Runs the row's program on its files: the result file holds the row's status, and standard error
// the row's line alone (`wholeLine`), or one line starting with it.
inline void expectRefusal(const RefusalRow& row, bool wholeLine) {
    SCOPED_TRACE(row.name);
    TempDir dir;
    row.files(dir);
    const auto run = vestral::test::runProgram((vestral::test::binDir() / row.program).string(), dir.path());
    EXPECT_EQ(run.exitCode, 0) << run.errors;
    const auto lines = splitLines(dir.read(std::string(row.program) == "EQSOLV" ? "FROM_DL2.DAT" : "FROM_DL1.DAT"));
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(std::atoi(lines.front().c_str()), row.status);
    if (*row.refusal == '\0') {
        EXPECT_EQ(run.errors, "");
    } else if (wholeLine) {
        EXPECT_EQ(run.errors, std::string(row.refusal) + "\n");
    } else {
        EXPECT_EQ(run.errors.rfind(row.refusal, 0), 0u) << run.errors;
        EXPECT_EQ(std::count(run.errors.begin(), run.errors.end(), '\n'), 1) << run.errors;
    }
}

}  // namespace vestral::eqsolv::test
