// Run files that do not read, or read to a state no run can have, through both console programs
// as processes: each ends with its status and exactly one line on standard error that names the
// record (or the file) refused.

#include "harness.hpp"
#include "program_run.hpp"
#include "test_paths.hpp"

#include <common/fixed_format.hpp>

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <tuple>

namespace {

using namespace vestral::eqsolv::test;

// The PUREFN run file of the ammonia run with another layout flag, T or p.
std::string pureRun(int flag = 0, double T = 700.0, double P = 10000.0) {
    std::string t = purefnRun({{-1.0, -3.0, 2.0}});
    t = withRecord(t, 1, vestral::formatI(flag, 3));
    t = withRecord(t, 25, vestral::formatE(T, 13, 7));
    return withRecord(t, 26, vestral::formatE(P, 13, 7));
}

// Bytes of a fixed pseudo-random sequence (a linear congruential generator), every byte value.
std::string randomBytes(std::size_t n) {
    std::string s;
    std::uint32_t x = 12345u;
    for (std::size_t k = 0; k < n; ++k) {
        x = x * 1664525u + 1013904223u;
        s += static_cast<char>(x >> 24);
    }
    return s;
}

std::string crOnly(std::string text) {
    std::string out;
    for (char c : text)
        if (c != '\n') out += c;
    return out;
}

// True when `text` holds nothing but printable ASCII, line ends and the German letters in UTF-8:
// a byte of the refused file copied as it stands is none of them.
bool printable(const std::string& text) {
    static const std::string kLetters[] = {"ä", "ö", "ü", "Ä", "Ö", "Ü", "ß"};
    for (std::size_t k = 0; k < text.size();) {
        const char c = text[k];
        if (c == '\n' || (c >= 0x20 && c <= 0x7e)) {
            ++k;
            continue;
        }
        std::size_t matched = 0;
        for (const std::string& l : kLetters)
            if (text.compare(k, l.size(), l) == 0) matched = l.size();
        if (matched == 0) return false;
        k += matched;
    }
    return true;
}

// The run file with the pair block of N components (every value 0) behind the project record.
std::string withPairBlock(const RunFile& r) {
    std::string t = r.text();
    const std::size_t n = r.comps.size();
    for (std::size_t pair = 0; pair < n * (n - 1) / 2; ++pair) {
        t += "\r\n";
        for (int k = 0; k < 20; ++k) t += ".0000000E+00\r\n";
    }
    return t;
}

// `text` with record n (from 1) taken out, or written twice.
std::string withoutRecord(const std::string& text, std::size_t n, bool twice = false) {
    std::string out;
    const auto records = splitLines(text);
    for (std::size_t k = 0; k < records.size(); ++k) {
        if (k + 1 != n || twice) out += records[k] + "\r\n";
        if (k + 1 == n && twice) out += records[k] + "\r\n";
    }
    return out;
}

// The ammonia run with the gas model given.
RunFile ammoniaGas(int igas) {
    RunFile r = ammoniaRun();
    r.IGAS = igas;
    return r;
}

struct Row {
    const char* name;
    const char* program;  // EQSOLV or PUREFN
    std::function<std::string()> runFile;  // empty text: no run file at all
    int status;
    const char* line;  // the line on standard error, or its start when it ends in "..."
};

TEST(MalformedRunFiles, EachRefusalNamesItsRecord) {
    const Row rows[] = {
        // PUREFN: the first record does not read
        {"PUREFN, empty file", "PUREFN", [] { return std::string("\0", 0); }, 2,
         "PUREFN: TO_DAL1.DAT, Satz 1: fehlt (Datei leer)"},
        {"PUREFN, random bytes", "PUREFN", [] { return randomBytes(4000); }, 2, "PUREFN: TO_DAL1.DAT, Satz 1: Wert \"..."},
        {"PUREFN, CR-only line ends", "PUREFN", [] { return crOnly(pureRun()); }, 2,
         "PUREFN: TO_DAL1.DAT, Satz 1: Wert \"0?  3?  1?  1?..."},
        // PUREFN: records that read under the layout flag, but to T and p of no run
        {"PUREFN, labelled flag on a plain file", "PUREFN", [] { return pureRun(2); }, 9,
         "PUREFN: TO_DAL1.DAT, Satz 10: Wert \"\" nicht zulässig"},
        {"PUREFN, no reactions in a file with one", "PUREFN", [] { return withRecord(pureRun(), 21, "  0"); }, 9,
         "PUREFN: TO_DAL1.DAT, Satz 22: Wert \"-.1000000E+01\" nicht zulässig"},
        {"PUREFN, T = 0", "PUREFN", [] { return pureRun(0, 0.0); }, 9,
         "PUREFN: TO_DAL1.DAT, Satz 25: Wert \"0.0000000E+00\" nicht zulässig"},
        {"PUREFN, p = 0", "PUREFN", [] { return pureRun(0, 700.0, 0.0); }, 9,
         "PUREFN: TO_DAL1.DAT, Satz 26: Wert \"0.0000000E+00\" nicht zulässig"},
        {"PUREFN, one record too many (T twice)", "PUREFN",
         [] {
             std::string t;
             const auto records = splitLines(pureRun());
             for (std::size_t k = 0; k < records.size(); ++k) t += records[k] + (k == 24 ? "\r\n" + records[k] : "") + "\r\n";
             return t;
         },
         2, "PUREFN: TO_DAL1.DAT, Satz 28: mehr Sätze als angegeben"},
        {"PUREFN, T and p negative", "PUREFN", [] { return pureRun(0, -700.0, -1.0); }, 9,
         "PUREFN: TO_DAL1.DAT, Satz 25: Wert \"-.7000000E+03\" nicht zulässig"},
        // EQSOLV
        {"EQSOLV, empty file", "EQSOLV", [] { return std::string("\0", 0); }, 90,
         "EQSOLV: TO_DAL2.DAT, Satz 1 (TO_DAL2_MODE): fehlt (Datei zu kurz)"},
        {"EQSOLV, random bytes", "EQSOLV", [] { return randomBytes(4000); }, 90,
         "EQSOLV: TO_DAL2.DAT, Satz 1 (TO_DAL2_MODE): Wert \"..."},
        {"EQSOLV, CR-only line ends", "EQSOLV", [] { return crOnly(ammoniaRun().text()); }, 90,
         "EQSOLV: TO_DAL2.DAT, Satz 1 (TO_DAL2_MODE): Wert \"..."},
        {"EQSOLV, T = 0", "EQSOLV", [] { RunFile r = ammoniaRun(); r.T = 0.0; return r.text(); }, 2,
         "EQSOLV: TO_DAL2.DAT, Satz 44 (T / K): Wert \"0.0000000E+00\" nicht zulässig"},
        {"EQSOLV, p negative", "EQSOLV", [] { RunFile r = ammoniaRun(); r.P = -5.0; return r.text(); }, 2,
         "EQSOLV: TO_DAL2.DAT, Satz 46 (p / kPa): Wert \"-.5000000E+01\" nicht zulässig"},
        {"EQSOLV, labelled flag on a plain file", "EQSOLV",
         [] { return withRecord(ammoniaRun().text(), 1, "  2"); }, 90, "EQSOLV: TO_DAL2.DAT, Satz 2 (KOMP_ZAHL): Wert \"..."},
        {"EQSOLV, a negative start amount", "EQSOLV",
         [] { RunFile r = ammoniaRun(); r.comps[1].n0 = -0.5; return r.text(); }, 9,
         "EQSOLV: TO_DAL2.DAT, Satz 51 (RN0(2)): Wert \"-.5000000E+00\" nicht zulässig"},
        // EQSOLV counts its records: 72 here (Xi(end) the 70th, the project the 72nd), with the
        // pair block 63 more (3 pairs of a separator and 20 values)
        {"EQSOLV, a line of the pair block written twice", "EQSOLV",
         [] { return withoutRecord(withPairBlock(ammoniaGas(3)), 100, true); }, 90,
         "EQSOLV: TO_DAL2.DAT, Satz 136: mehr Sätze als angegeben"},
        {"EQSOLV, a line after the project record", "EQSOLV", [] { return ammoniaRun().text() + "garbage\r\n"; }, 90,
         "EQSOLV: TO_DAL2.DAT, Satz 73: mehr Sätze als angegeben"},
        // Peng-Robinson without k(ij) needs no pair block; the front end writes one all the same,
        // and lines short of a whole block are records too many, named from the first that is not
        // blank (the blank project record stands one line early, where the separator stood)
        {"EQSOLV, Peng-Robinson without Xi(end), its pair block behind", "EQSOLV",
         [] { return withoutRecord(withPairBlock(ammoniaGas(5)), 70); }, 90,
         "EQSOLV: TO_DAL2.DAT, Satz 73: mehr Sätze als angegeben"},
        {"EQSOLV, Peng-Robinson without a line of its pair block", "EQSOLV",
         [] { return withoutRecord(withPairBlock(ammoniaGas(5)), 100); }, 90,
         "EQSOLV: TO_DAL2.DAT, Satz 74: mehr Sätze als angegeben"},
        // a pair block that the virial cross rule with k(ij) needs, cut after record 103: the
        // second pair's separator is record 94, its values 95 to 114 in the order AL(1,1,3),
        // AL(2,1,3), AL(1,3,1), AL(2,3,1), AL(3,1,3), AL(4,1,3), AL(3,3,1), AL(4,3,1), AL(5,1,3),
        // AL(6,1,3): the file lacks record 104, the tenth
        {"EQSOLV, virial with k(ij) cut short in its pair block", "EQSOLV",
         [] {
             const auto records = splitLines(withPairBlock(ammoniaGas(3)));
             std::string t;
             for (std::size_t k = 0; k < 103; ++k) t += records[k] + "\r\n";
             return t;
         },
         90, "EQSOLV: TO_DAL2.DAT, Satz 104 (AL(6,1,3)): fehlt (Datei zu kurz)"},
        // a value past its field (I5) is shown whole
        {"EQSOLV, 20000 points", "EQSOLV", [] { return withRecord(ammoniaRun().text(), 71, " 20000"); }, 90,
         "EQSOLV: TO_DAL2.DAT, Satz 71 (Zahl_d_Pktt): Wert \"20000\" nicht lesbar"},
        {"EQSOLV, start extents beyond the start amounts", "EQSOLV",
         [] { RunFile r = ammoniaRun(); r.xiGiven = {1.5}; return r.text(); }, 9,
         "EQSOLV: TO_DAL2.DAT, Satz 50 (RN0(1)): Anfangsmenge mit Xi(anf) negativ"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        TempDir dir;
        const bool pure = std::string(row.program) == "PUREFN";
        dir.write(pure ? "TO_DAL1.DAT" : "TO_DAL2.DAT", row.runFile());
        dir.write("VESTDA00.Z06", ammoniaBank());
        const auto run = vestral::test::runProgram((vestral::test::binDir() / row.program).string(), dir.path());
        EXPECT_EQ(run.exitCode, 0) << run.errors;
        const auto result = splitLines(dir.read(pure ? "FROM_DL1.DAT" : "FROM_DL2.DAT"));
        ASSERT_FALSE(result.empty());
        EXPECT_EQ(std::atoi(result.front().c_str()), row.status);
        EXPECT_TRUE(dir.exists("WRITEEND.END"));
        std::string line(row.line);
        const bool start = line.size() > 3 && line.compare(line.size() - 3, 3, "...") == 0;
        if (start) {
            line.resize(line.size() - 3);
            EXPECT_EQ(run.errors.rfind(line, 0), 0u) << run.errors;
        } else {
            EXPECT_EQ(run.errors, line + "\n");
        }
        EXPECT_EQ(std::count(run.errors.begin(), run.errors.end(), '\n'), 1) << run.errors;
        EXPECT_TRUE(printable(run.errors)) << run.errors;
    }
}

// `text` in the labelled layout with flag 3 (no echo): every record after the first behind a
// 15-column label.
std::string labelled(const std::string& text) {
    const auto records = splitLines(text);
    std::string out = "  3\r\n";
    for (std::size_t k = 1; k < records.size(); ++k) out += "label xxxxxxxx " + records[k] + "\r\n";
    return out;
}

// Lines after the last record of a run file are records too many, whatever they hold and however
// many there are, and both programs name the first of them alike: the demo's run files (PUREFN:
// 27 records, EQSOLV: 72 of an ideal gas, which needs no pair block) with lines appended. Lines
// fewer than a pair block of the three substances (63) are no pair block cut short. Blank lines
// may follow a blank project record in either layout.
TEST(MalformedRunFiles, LinesAfterTheLastRecordAreRecordsTooMany) {
    const std::string demo = vestral::test::sourcePath("data/demo/");
    const auto demoFile = [&demo](const char* name) {
        std::ifstream in(demo + name, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    };
    // the pair block of three substances (three pairs of a blank separator and 20 values) but its last line
    std::string blockShort;
    for (int pair = 0; pair < 3; ++pair) {
        blockShort += "\r\n";
        for (int k = 0; k < (pair < 2 ? 20 : 19); ++k) blockShort += ".0000000E+00\r\n";
    }
    struct Case {
        const char* name;
        std::function<std::string(const std::string&)> edit;  // of the demo's run file
        int pureStatus, solverStatus;
        std::string pureLine, solverLine;  // without the program's name; empty: none
    };
    const Case cases[] = {
        {"two lines", [](const std::string& t) { return t + "  1\r\n  2\r\n"; }, 2, 90,
         "TO_DAL1.DAT, Satz 28: mehr Sätze als angegeben", "TO_DAL2.DAT, Satz 73: mehr Sätze als angegeben"},
        {"a pair block short of one line", [&](const std::string& t) { return t + blockShort; }, 2, 90,
         "TO_DAL1.DAT, Satz 29: mehr Sätze als angegeben", "TO_DAL2.DAT, Satz 74: mehr Sätze als angegeben"},
        {"blank lines", [](const std::string& t) { return t + " \r\n\r\n"; }, 0, 0, "", ""},
        {"labelled, blank lines", [](const std::string& t) { return labelled(t) + "\r\n  \r\n"; }, 0, 0, "", ""},
    };
    for (const Case& c : cases)
        for (const auto& [program, runFile, result, status, line] :
             {std::tuple{"PUREFN", "TO_DAL1.DAT", "FROM_DL1.DAT", c.pureStatus, c.pureLine},
              std::tuple{"EQSOLV", "TO_DAL2.DAT", "FROM_DL2.DAT", c.solverStatus, c.solverLine}}) {
            if (std::string(program) == "EQSOLV" && std::string(c.name).starts_with("labelled")) continue;
            SCOPED_TRACE(std::string(program) + ", " + c.name);
            TempDir dir;
            dir.write(runFile, c.edit(demoFile(runFile)));
            dir.write("VESTDA00.Z06", demoFile("VESTDA00.Z06"));
            const auto run = vestral::test::runProgram((vestral::test::binDir() / program).string(), dir.path());
            const auto lines = splitLines(dir.read(result));
            ASSERT_FALSE(lines.empty());
            EXPECT_EQ(std::atoi(lines.front().c_str()), status);
            EXPECT_EQ(run.errors, line.empty() ? "" : std::string(program) + ": " + line + "\n");
        }
}

// A missing run file is told as well.
TEST(MalformedRunFiles, MissingRunFileIsTold) {
    for (const auto& [program, result, status] : {std::tuple{"PUREFN", "FROM_DL1.DAT", 2}, {"EQSOLV", "FROM_DL2.DAT", 90}}) {
        SCOPED_TRACE(program);
        TempDir dir;
        dir.write("VESTDA00.Z06", ammoniaBank());
        const auto run = vestral::test::runProgram((vestral::test::binDir() / program).string(), dir.path());
        EXPECT_EQ(run.exitCode, 0);
        const auto lines = splitLines(dir.read(result));
        ASSERT_FALSE(lines.empty());
        EXPECT_EQ(std::atoi(lines.front().c_str()), status);
        EXPECT_EQ(run.errors, std::string(program) + ": " + (program[0] == 'P' ? "TO_DAL1" : "TO_DAL2") +
                                  ".DAT fehlt oder ist nicht lesbar\n");
    }
}

}  // namespace
