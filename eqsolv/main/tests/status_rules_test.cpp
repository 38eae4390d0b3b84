// Status rules of the main sequence with a scripted core in place of the solver.

#include "eqsolv/main/glgewber.hpp"

#include "harness.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace vestral::eqsolv {
namespace {

using eqsolv::test::TempDir;

// A two-component, one-reaction gas run (A = B) whose solver answers come from a script.
class ScriptedCore : public CoreCalls {
public:
    int koefStatus = 0;
    int isoTpvs = -1;
    int defAnf = 1;
    int ivle = 1;
    int points = 0;
    double drg0 = -2.0;              // reduced standard reaction Gibbs energy
    std::deque<int> startStatus;     // BERECHN answers in start-state passes (default 0)
    std::deque<int> reactionStatus;  // BERECHN answers in reaction passes (default 0)
    std::deque<int> varNext;         // I_VAR_NEXT of the mixture variation (default 0)
    bool alwaysStep = false;         // the mixture variation never converges
    std::deque<int> vledatStatus;    // VLEDAT answers in call order (default 0)
    double osolG = 0.0;              // condensed-phase total that VLEDAT forms
    std::vector<int> ksiModes;       // modes of the calls along the extent
    std::vector<double> ksiStarts;   // solution extent each of those calls receives
    int courseStatus = 0;            // status of the course along the extent
    int berechnCalls = 0;

    void infile(GLGEWBER_STATE& s, const std::filesystem::path&) override {
        RunInput& p = s.inp;
        p.KOMP_ZAHL = 2;
        p.NRR = 1;
        p.IVLE = ivle;
        p.ISO_TPVS = isoTpvs;
        p.I_DEF_ANF = defAnf;
        p.T = 500.0;
        p.P = 100.0;
        p.I_BER_METH = 1;
        p.I_Cp(1) = p.I_Cp(2) = 1;
        p.RN0(1) = 1.0;
        p.RN0(2) = 1e-10;
        p.RNY(1, 1) = -1.0;
        p.RNY(2, 1) = 1.0;
        p.DRG0(1) = drg0;
        p.XI_ANF(1) = 99999.0;
        p.Zahl_d_Pktt = points;
        p.IRC_INFILE = 0;
    }
    int koefinp(GLGEWBER_STATE& s, const std::filesystem::path&) override {
        s.bank.KOEF(1, 1) = s.bank.KOEF(1, 2) = 30.0;
        return koefStatus;
    }
    void berechn(GLGEWBER_STATE& s) override {
        ++berechnCalls;
        std::deque<int>& q = s.inp.NRR == 0 ? startStatus : reactionStatus;
        int st = 0;
        if (!q.empty()) {
            st = q.front();
            q.pop_front();
        }
        s.sol.IRC_BERECHN = st;
        s.sol.XI(1) = st == 0 && s.inp.NRR == 1 ? 0.5 : 0.0;
        for (int i = 1; i <= 2; ++i) s.sol.RN.set(i, s.inp.RN0(i) + s.inp.RNY(i, 1) * s.sol.XI(1));
        s.sol.G_HOM_V = -1.0;
        s.sol.H_HOM_V = 2.0;
        s.sol.V_HOM_V = 0.04;
    }
    int vledat(GLGEWBER_STATE& s) override {
        s.vle.G_OSOL = osolG;
        int st = 0;
        if (!vledatStatus.empty()) {
            st = vledatStatus.front();
            vledatStatus.pop_front();
        }
        return st;
    }
    int variation(GLGEWBER_STATE&, int pure, int& next) override {
        next = 0;
        if (pure == 0) {
            if (alwaysStep) {
                next = 1;
            } else if (!varNext.empty()) {
                next = varNext.front();
                varNext.pop_front();
            }
        }
        return 0;
    }
    void zFuKsi(GLGEWBER_STATE& s, int mode, const std::filesystem::path&) override {
        ksiModes.push_back(mode);
        ksiStarts.push_back(s.zfk.XI_GGW);
        s.zfk.ZFK_IRC = courseStatus;
    }
};

ClockTime fixedClock() { return {2026, 3, 4, 5, 6, 7}; }

struct Case {
    std::string name;
    std::function<void(ScriptedCore&)> setup;
    int status;
};

TEST(StatusRules, Table) {
    const std::vector<Case> cases = {
        {"clean run", [](ScriptedCore&) {}, 0},
        {"course along the extent stopped early: note 214",
         [](ScriptedCore& c) {
             c.points = 20;
             c.courseStatus = 3;
         },
         214},
        {"a warning takes precedence over an incomplete course",
         [](ScriptedCore& c) {
             c.points = 20;
             c.courseStatus = 3;
             c.startStatus = {2};
         },
         212},
        {"no solution, one reaction far to the products: completion 101",
         [](ScriptedCore& c) {
             c.drg0 = -25.0;
             c.reactionStatus = {1};
         },
         101},
        {"no solution, far to the educts: completion 101",
         [](ScriptedCore& c) {
             c.drg0 = 25.0;
             c.reactionStatus = {1};
         },
         101},
        {"no solution within 20 RT stays 1",
         [](ScriptedCore& c) {
             c.drg0 = 15.0;
             c.reactionStatus = {1};
         },
         1},
        {"no solution after the second variation step becomes 10",
         [](ScriptedCore& c) {
             c.isoTpvs = -2;
             c.reactionStatus = {0, 1};
             c.varNext = {1, 0};
         },
         10},
        {"no solution in the first variation step stays 1",
         [](ScriptedCore& c) {
             c.isoTpvs = -2;
             c.reactionStatus = {1};
             c.varNext = {0};
         },
         1},
        {"start mixture entirely vapour: note 212",
         [](ScriptedCore& c) { c.startStatus = {2}; }, 212},
        {"start mixture entirely liquid: note 213",
         [](ScriptedCore& c) { c.startStatus = {3}; }, 213},
        {"start state without solution: note 210",
         [](ScriptedCore& c) { c.startStatus = {1}; }, 210},
        {"missing pair parameters: 102 over 212",
         [](ScriptedCore& c) {
             c.koefStatus = 5;
             c.startStatus = {2};
         },
         102},
        {"set-up code 6 becomes 30", [](ScriptedCore& c) { c.koefStatus = 6; }, 30},
        {"set-up code 7 becomes 31", [](ScriptedCore& c) { c.koefStatus = 7; }, 31},
        {"bank missing: 92", [](ScriptedCore& c) { c.koefStatus = 92; }, 92},
        {"solution entirely vapour: 103", [](ScriptedCore& c) { c.reactionStatus = {2}; }, 103},
        {"solution entirely liquid: 104", [](ScriptedCore& c) { c.reactionStatus = {3}; }, 104},
        {"step method without extents: 105", [](ScriptedCore& c) { c.reactionStatus = {4}; }, 105},
        {"variation without end: 20 after 400 iterations",
         [](ScriptedCore& c) {
             c.isoTpvs = -2;
             c.alwaysStep = true;
         },
         20},
        {"vapour-liquid evaluation fails in the reaction pass: 7",
         [](ScriptedCore& c) {
             c.ivle = 3;
             c.vledatStatus = {0, 1};
         },
         7},
        {"vapour-liquid evaluation fails in the start pass: note 211",
         [](ScriptedCore& c) {
             c.ivle = 3;
             c.vledatStatus = {1, 0};
         },
         211},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        ScriptedCore core;
        c.setup(core);
        auto ctx = std::make_unique<RunContext>();
        const int status = GLGEWBER(*ctx, dir.path(), core, fixedClock);
        EXPECT_EQ(status, c.status);
        EXPECT_TRUE(dir.exists("FROM_DL2.DAT"));
        EXPECT_TRUE(dir.exists("WRITEEND.END"));
        const auto lines = eqsolv::test::splitLines(dir.read("FROM_DL2.DAT"));
        ASSERT_FALSE(lines.empty());
        EXPECT_EQ(lines[0], formatI(status, 4));
    }
}

TEST(StatusRules, CompletionMovesAmountsToTheLimit) {
    for (double drg0 : {-25.0, 25.0}) {
        TempDir dir;
        ScriptedCore core;
        core.drg0 = drg0;
        core.reactionStatus = {1};
        auto ctx = std::make_unique<RunContext>();
        EXPECT_EQ(GLGEWBER(*ctx, dir.path(), core, fixedClock), 101);
        // A = B from 1 kmol A: positive limit 1 (A used up), negative limit -1e-10 (B's floor).
        if (drg0 < 0) {
            EXPECT_NEAR(ctx->s.sol.RN.asDouble(1), 0.0, 1e-12);
            EXPECT_NEAR(ctx->s.sol.RN.asDouble(2), 1.0, 1e-9);
        } else {
            EXPECT_NEAR(ctx->s.sol.RN.asDouble(2), 0.0, 1e-9);
            EXPECT_NEAR(ctx->s.sol.RN.asDouble(1), 1.0, 1e-9);
        }
        EXPECT_EQ(ctx->s.tot.G_END0, 0.0);
    }
}

TEST(StatusRules, TablesAlongTheExtent) {
    struct T {
        int koef;
        std::vector<int> modes;
    };
    for (const T& c : std::vector<T>{{0, {0, 1}}, {6, {}}, {7, {}}, {5, {0, 1}}}) {
        SCOPED_TRACE(c.koef);
        TempDir dir;
        ScriptedCore core;
        core.points = 20;
        core.koefStatus = c.koef;
        auto ctx = std::make_unique<RunContext>();
        GLGEWBER(*ctx, dir.path(), core, fixedClock);
        EXPECT_EQ(core.ksiModes, c.modes);
        // Both passes start from the solution's extent (0.5 in the script).
        EXPECT_EQ(core.ksiStarts, std::vector<double>(c.modes.size(), 0.5));
    }
}

// Extents given in the run file (0.3 kmol of A = B from A 1, B 1e-10): their mixture, A 0.7 and
// B 0.3 + 1e-10 kmol, is solved without reaction on a state of its own, while the run's input
// keeps the run file's reaction and start amounts; the extent stands as given.
TEST(StatusRules, GivenExtentsAreSolvedOnAStateOfTheirOwn) {
    struct Call {
        int NRR, runNRR, runMethod;
        double RN0_1, RN0_2, runRN0_1, runRN0_2;
    };
    struct WatchingCore : ScriptedCore {
        const RunContext* run = nullptr;
        std::vector<Call> calls;
        void infile(GLGEWBER_STATE& s, const std::filesystem::path& folder) override {
            ScriptedCore::infile(s, folder);
            s.inp.I_BER_METH = 2;
            s.inp.XI_ANF(1) = 0.3;
        }
        void berechn(GLGEWBER_STATE& s) override {
            const RunInput& p = run->s.inp;
            calls.push_back({s.inp.NRR, p.NRR, p.I_BER_METH, s.inp.RN0(1), s.inp.RN0(2), p.RN0(1), p.RN0(2)});
            ScriptedCore::berechn(s);
        }
    };
    TempDir dir;
    WatchingCore core;
    auto ctx = std::make_unique<RunContext>();
    core.run = ctx.get();
    GLGEWBER(*ctx, dir.path(), core, fixedClock);
    const auto given = std::find_if(core.calls.begin(), core.calls.end(), [](const Call& c) { return c.RN0_1 == 0.7; });
    ASSERT_NE(given, core.calls.end());
    EXPECT_EQ(given->NRR, 0);
    EXPECT_DOUBLE_EQ(given->RN0_2, 0.3 + 1e-10);
    EXPECT_EQ(given->runNRR, 1);
    EXPECT_EQ(given->runRN0_1, 1.0);
    EXPECT_EQ(given->runRN0_2, 1e-10);
    // The run takes the Newton method for a solution without reaction.
    EXPECT_EQ(given->runMethod, 1);
    EXPECT_EQ(ctx->s.inp.NRR, 1);
    EXPECT_EQ(ctx->s.inp.RN0(1), 1.0);
    EXPECT_DOUBLE_EQ(ctx->s.sol.XI(1), 0.3);
}

// The start state is solved without reaction by the Newton method on an input of its own: the
// run's reaction count and method stay as the run file gives them (1 reaction, the gradient
// method), also where that solve spends the run's evaluations and the run ends there.
TEST(StatusRules, StartStateSolvesOnAnInputOfItsOwn) {
    struct StartWatchingCore : ScriptedCore {
        bool spend = false;
        std::vector<int> startMethods; // method of each solve without reaction
        void infile(GLGEWBER_STATE& s, const std::filesystem::path& folder) override {
            ScriptedCore::infile(s, folder);
            s.inp.I_BER_METH = 2;
        }
        void berechn(GLGEWBER_STATE& s) override {
            if (s.inp.NRR == 0) {
                startMethods.push_back(s.inp.I_BER_METH);
                if (spend) {
                    s.budget = EvaluationBudget(1);
                    s.budget.draw();
                }
            }
            ScriptedCore::berechn(s);
        }
    };
    for (const bool spend : {false, true}) {
        TempDir dir;
        StartWatchingCore core;
        core.spend = spend;
        if (spend) core.startStatus = {1};
        auto ctx = std::make_unique<RunContext>();
        GLGEWBER(*ctx, dir.path(), core, fixedClock);
        ASSERT_FALSE(core.startMethods.empty()) << spend;
        EXPECT_EQ(core.startMethods.front(), 1) << spend;
        EXPECT_EQ(ctx->s.inp.NRR, 1) << spend;
        EXPECT_EQ(ctx->s.inp.I_BER_METH, 2) << spend;
        if (spend) {
            EXPECT_EQ(ctx->s.main.T2_IRCODE, 1);
        }
    }
}

TEST(StatusRules, CondensedTotalsOfAVapourLiquidRunSurviveTheVariation) {
    TempDir dir;
    ScriptedCore core;
    core.ivle = 3;
    core.isoTpvs = -2;
    core.defAnf = 1;
    core.osolG = -7.5;
    core.varNext = {0};
    auto ctx = std::make_unique<RunContext>();
    GLGEWBER(*ctx, dir.path(), core, fixedClock);
    EXPECT_EQ(ctx->s.main.T2_IRCODE, 0);
    EXPECT_DOUBLE_EQ(ctx->s.vle.G_OSOL, -7.5);
}

TEST(StatusRules, OldResultIsRemovedBeforeTheRun) {
    TempDir dir;
    dir.write("from_dl2.dat", "   0\r\n");
    ScriptedCore core;
    core.koefStatus = 92;
    auto ctx = std::make_unique<RunContext>();
    GLGEWBER(*ctx, dir.path(), core, fixedClock);
    EXPECT_FALSE(dir.exists("from_dl2.dat"));
    EXPECT_EQ(eqsolv::test::splitLines(dir.read("FROM_DL2.DAT"))[0], "  92");
}

} // namespace
} // namespace vestral::eqsolv

namespace vestral::eqsolv {
namespace {

TEST(StatusRules, ClockIsReadOnceForTheResultFile) {
    eqsolv::test::TempDir dir;
    ScriptedCore core;
    int calls = 0;
    auto ctx = std::make_unique<RunContext>();
    GLGEWBER(*ctx, dir.path(), core, [&calls] {
        ++calls;
        return ClockTime{1999, 12, 31, 23, 59, 58};
    });
    EXPECT_EQ(calls, 1);
}

} // namespace
} // namespace vestral::eqsolv
