// Trace modes of the built EQSOLV on its console.

#include "harness.hpp"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using namespace vestral::eqsolv::test;

// Residual sums of the Newton trace lines (TR1, "ERRF = ", E13.7) in the order written.
std::vector<double> residualLines(const std::string& text) {
    std::vector<double> errf;
    for (const auto& l : splitLines(text))
        if (l.rfind(" ERRF = ", 0) == 0) {
            EXPECT_EQ(l.size(), 21u) << l;
            errf.push_back(num(l.substr(8)));
        }
    return errf;
}

TEST(Trace, NewtonModeWritesTheResidualOfEachStepToStandardOutput) {
    const double T = 700.0, P = 10000.0;
    for (int method : {1, -1}) {
        TempDir dir;
        RunFile runFile = ammonia(T, P);
        runFile.I_BER_METH = method;
        dir.write("TO_DAL2.DAT", runFile.text());
        dir.write("VESTDA00.Z06", bank(runFile.comps));
        const fs::path out = dir.path() / "console.txt";
        ASSERT_TRUE(runEqsolvConsole(dir.path(), Stdin::Closed, out)) << method;
        ASSERT_TRUE(dir.exists("WRITEEND.END"));
        const auto lines = splitLines(dir.read("FROM_DL2.DAT"));
        ASSERT_GT(lines.size(), 5u);
        EXPECT_EQ(lines[0], "   0") << method;
        // Tracing changes nothing of the solution.
        const double xiRef = ammoniaXi(T, P);
        EXPECT_NEAR(num(lines[5]), xiRef, 1e-6 * xiRef) << method;

        const auto errf = residualLines(dir.read("console.txt"));
        if (method == 1) {
            EXPECT_TRUE(errf.empty());
            continue;
        }
        // Start mixture and reacting system: each pass ends on a residual below the tolerance,
        // and the reacting one starts away from it.
        ASSERT_GE(errf.size(), 3u);
        for (double e : errf) EXPECT_TRUE(std::isfinite(e));
        EXPECT_LT(errf.back(), 1e-8);
        EXPECT_GT(*std::max_element(errf.begin(), errf.end()), 1e-8);
    }
}

TEST(Trace, NaphtaliModeGoesOnWhenStandardInputIsEmptyOrClosed) {
    const double T = 700.0, P = 10000.0;
    for (Stdin in : {Stdin::Empty, Stdin::Closed}) {
        TempDir dir;
        RunFile runFile = ammonia(T, P);
        runFile.I_BER_METH = -2;
        dir.write("TO_DAL2.DAT", runFile.text());
        dir.write("VESTDA00.Z06", bank(runFile.comps));
        ASSERT_TRUE(runEqsolvConsole(dir.path(), in, dir.path() / "console.txt", std::chrono::seconds(20)))
            << "EQSOLV did not end";
        ASSERT_TRUE(dir.exists("WRITEEND.END"));
        const auto lines = splitLines(dir.read("FROM_DL2.DAT"));
        ASSERT_GT(lines.size(), 5u);
        EXPECT_EQ(lines[0], "   0");
        const double xiRef = ammoniaXi(T, P);
        EXPECT_NEAR(num(lines[5]), xiRef, 1e-3 * xiRef);
    }
}

} // namespace
