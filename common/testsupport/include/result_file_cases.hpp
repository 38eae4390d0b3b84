#pragma once

// Test support: the files a console program cannot write or remove. Each is reported on standard
// error with a non-zero exit status; an old result that cannot be removed stops the run before it
// computes (without the end marker where an old file stays), and a folder in place of a file is
// never deleted.

#include "program_run.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>

namespace vestral::test {

// The program under test, its result file's name, and a caller that hands a fresh folder holding
// a run that computes to the check it is given (the folder lives while the check runs).
struct ResultFileProgram {
    std::filesystem::path exe;
    std::string result;
    std::function<void(const std::function<void(const std::filesystem::path&)>&)> inPreparedFolder;
};

namespace detail {

struct FileCase {
    const char* name;
    std::function<void(const std::filesystem::path&)> setUp;
    bool runs;            // the run ends with its end marker
    std::string named;    // a name the message must contain
    bool result = false;  // the result file is written
};

inline std::string lowerCase(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}

inline const char* const kOldResult = "   0\r\n";

inline void writeOld(const std::filesystem::path& file) { std::ofstream(file, std::ios::binary) << kOldResult; }

inline std::string contents(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline void expectFileFailure(const ResultFileProgram& prog, const std::filesystem::path& dir, const FileCase& c,
                              bool unprivileged) {
    const auto r = runProgram(prog.exe, dir, unprivileged);
    ASSERT_TRUE(r.ended);
    EXPECT_NE(r.exitCode, 0);
    EXPECT_NE(r.errors.find(c.named), std::string::npos) << r.errors;
    EXPECT_EQ(std::filesystem::exists(dir / "WRITEEND.END") || std::filesystem::exists(dir / "writeend.end"), c.runs);
}

}  // namespace detail

// A read-only folder: an old result stays and stops the run; no result can be written.
inline void expectReadOnlyFolderFailures(const ResultFileProgram& prog) {
    using detail::FileCase;
    namespace fs = std::filesystem;
    const std::string result = prog.result;
    const FileCase cases[] = {
        {"old result stays", [result](const fs::path& d) { detail::writeOld(d / result); }, false, result},
        {"no result can be written", [](const fs::path&) {}, false, result},
    };
    for (const FileCase& c : cases) {
        SCOPED_TRACE(c.name);
        prog.inPreparedFolder([&](const fs::path& dir) {
            c.setUp(dir);
            const bool hadOld = fs::exists(dir / result);
            setReadOnly(dir, true);
            if (!writableForPrograms(dir)) {
                detail::expectFileFailure(prog, dir, c, true);
                EXPECT_EQ(fs::exists(dir / result), hadOld);
                if (hadOld) {
                    EXPECT_EQ(detail::contents(dir / result), detail::kOldResult);
                }
                setReadOnly(dir, false);
                return;
            }
            // Permissions do not hold for this user: a folder in place of the result stands in
            // the way of every user, and the run fails, with its end marker.
            setReadOnly(dir, false);
            fs::remove(dir / result);
            fs::create_directories(dir / result / "x");
            FileCase folder = c;
            folder.runs = true;
            detail::expectFileFailure(prog, dir, folder, true);
            EXPECT_TRUE(fs::exists(dir / result / "x"));
        });
    }
}

// Folders in place of the result or the end marker; and a run with nothing in its way, which
// ends with status 0 and says nothing.
inline void expectFoldersInPlaceOfFiles(const ResultFileProgram& prog) {
    using detail::FileCase;
    namespace fs = std::filesystem;
    const std::string result = prog.result;
    const std::string lower = detail::lowerCase(result);
    const FileCase cases[] = {
        // nothing can be taken for a result: the run ends with its marker and its failure
        {"folder as result", [result](const fs::path& d) { fs::create_directories(d / result / "x"); }, true, result},
        {"folder as end marker", [](const fs::path& d) { fs::create_directories(d / "WRITEEND.END" / "x"); }, true,
         "WRITEEND.END", true},
        {"old result beside a folder of the same name in other letters",
         [result, lower](const fs::path& d) {
             detail::writeOld(d / result);
             fs::create_directories(d / lower / "x");
         },
         true, lower},
    };
    for (const FileCase& c : cases) {
        SCOPED_TRACE(c.name);
        prog.inPreparedFolder([&](const fs::path& dir) {
            c.setUp(dir);
            detail::expectFileFailure(prog, dir, c, false);
            // only a run that could write its result has one; no folder was removed
            EXPECT_EQ(fs::is_regular_file(dir / result), c.result);
            for (const std::string& folder : {result, lower, std::string("WRITEEND.END")})
                if (fs::is_directory(dir / folder)) {
                    EXPECT_TRUE(fs::exists(dir / folder / "x")) << folder;
                }
            for (const auto& e : fs::directory_iterator(dir))
                EXPECT_EQ(e.path().filename().string().find(".tmp"), std::string::npos) << e.path();
        });
    }
    prog.inPreparedFolder([&](const fs::path& dir) {
        const auto r = runProgram(prog.exe, dir);
        EXPECT_EQ(r.exitCode, 0);
        EXPECT_EQ(r.errors, "");
    });
}

}  // namespace vestral::test
