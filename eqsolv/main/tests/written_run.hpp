#pragma once

// Test support: EQSOLV started as a process on a composed run file, its exit and standard error
// with the records of FROM_DL2.DAT; ln K as the run file carries it.

#include "harness.hpp"
#include "program_run.hpp"

#include <common/constants.hpp>
#include <common/fixed_format.hpp>

#include <string>
#include <vector>

namespace vestral::eqsolv::test {

struct Written {
    vestral::test::ProgramRun run;
    std::vector<std::string> lines;
};

inline Written runWritten(const RunFile& f) {
    TempDir dir;
    dir.write("TO_DAL2.DAT", f.text());
    Written w;
    w.run = vestral::test::runProgram((vestral::test::binDir() / "EQSOLV").string(), dir.path());
    w.lines = splitLines(dir.read("FROM_DL2.DAT"));
    return w;
}

// ln K at T as the run file carries it (fourteen digits of DRG0 = -R T ln K).
inline double lnKWritten(double lnK, double T) {
    const double RT = kGasConstant * T;
    return -num(vestral::formatD(-RT * lnK, 22, 14)) / RT;
}

} // namespace vestral::eqsolv::test
