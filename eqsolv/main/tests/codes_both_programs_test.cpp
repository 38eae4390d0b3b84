// The model codes of the run files through both console programs, as processes on the same run
// data: a code with a defined meaning (a vapour code above the largest model, a negative vapour
// code, a reference convention outside 0..2, a vaporisation method outside 1..4) is computed as
// that meaning in PUREFN and EQSOLV alike; a code neither program computes ends the run with its
// status and one line on standard error that names its record.

#include "harness.hpp"
#include "program_run.hpp"
#include "test_paths.hpp"

#include <common/constants.hpp>
#include <common/fixed_format.hpp>
#include <common/run_file_layout.hpp>

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

using namespace vestral::eqsolv::test;
using vestral::kGasConstant;
using vestral::kReferenceTemperature;
using vestral::kStandardPressure;

// The PUREFN run file of the same run data, record by record in the form its reader reads.
struct PureWriter {
    const RunFile& f;
    std::string text;
    int components() const { return static_cast<int>(f.comps.size()); }
    int reactions() const { return static_cast<int>(f.nu.size()); }
    bool present(vestral::runfile::When) const { return false; }
    bool visit(const vestral::runfile::Record& r, const vestral::runfile::Index& at) {
        text += vestral::runfile::fixedField(r.read, value(r.item, at), f.project) + "\r\n";
        return true;
    }
    double value(vestral::runfile::Item item, const vestral::runfile::Index& at) const {
        using vestral::runfile::Item;
        const auto i = static_cast<std::size_t>(at.i - 1);
        switch (item) {
        case Item::Components: return components();
        case Item::Reference: return f.I_REF_ZUST;
        case Item::HeatCapacityCode: return f.comps[i].icp;
        case Item::Ulich: return f.I_ULICH;
        case Item::Phase: return f.IVLE;
        case Item::VapourModel: return f.IGAS;
        case Item::VapourPressure: return f.comps[i].po;
        case Item::VapourPressureCode: return 1;
        case Item::Vaporisation: return f.IHLV;
        case Item::LiquidVolume: return f.comps[i].vol;
        case Item::Reactions: return reactions();
        case Item::Stoichiometry: return f.nu[static_cast<std::size_t>(at.j - 1)][i];
        case Item::Temperature: return f.T;
        case Item::Pressure: return f.P;
        default: return 0.0;  // layout flag 0, T(cp)
        }
    }
};

std::string pureRunFile(const RunFile& f) {
    PureWriter w{f, {}};
    vestral::runfile::walk(vestral::runfile::kPureRunFile, w);
    return w.text;
}

// The project bank of the run data with an ideal-gas cp of 30 kJ/(kmol K) (REC 62) and, where
// given, the enthalpy-of-vaporisation set A (1 - T/Tcrit)^0.38 (REC 97, 99, 103).
std::string projectBank(const RunFile& f, double hvA = 0.0, double hvTcrit = 0.0) {
    std::string b = bank(f.comps);
    for (std::size_t k = 1; k <= f.comps.size(); ++k) {
        b = withRec(b, k, 62, 30.0f);
        if (hvA > 0.0) {
            b = withRec(b, k, 97, static_cast<float>(hvA));
            b = withRec(b, k, 99, 0.38f);
            b = withRec(b, k, 103, static_cast<float>(hvTcrit));
        }
    }
    return b;
}

// What one program did with one run: its status, the line on standard error, its result records.
struct Outcome {
    int status = -1;
    std::string errors;
    std::vector<std::string> result;
};

Outcome run(const char* program, const RunFile& f, const std::string& bankBytes) {
    TempDir dir;
    const bool pure = std::string(program) == "PUREFN";
    dir.write(pure ? "TO_DAL1.DAT" : "TO_DAL2.DAT", pure ? pureRunFile(f) : f.text());
    dir.write("VESTDA00.Z06", bankBytes);
    const auto p = vestral::test::runProgram((vestral::test::binDir() / program).string(), dir.path());
    Outcome o;
    o.errors = p.errors;
    EXPECT_EQ(p.exitCode, 0) << program << ": " << p.errors;
    o.result = splitLines(dir.read(pure ? "FROM_DL1.DAT" : "FROM_DL2.DAT"));
    if (!o.result.empty()) o.status = std::atoi(o.result.front().c_str());
    return o;
}

// N2 + 3 H2 = 2 NH3 at 700 K and 10 MPa with the critical data of the three gases (reference
// equations of state; acentric factors from their vapour pressures), so that every vapour model
// has what it needs.
RunFile ammoniaWithCriticalData() {
    RunFile f = ammonia(700.0, 10000.0);
    const double crit[3][4] = {{126.192, 3395.8, 313.306, 0.0372},
                               {33.145, 1296.4, 31.264, -0.219},
                               {405.56, 11363.4, 233.257, 0.256}};
    for (std::size_t i = 0; i < 3; ++i) {
        f.comps[i].tc = crit[i][0];
        f.comps[i].pc = crit[i][1];
        f.comps[i].rhoc = crit[i][2];
        f.comps[i].omega = crit[i][3];
    }
    return f;
}

// dRG of the ammonia synthesis at T and p by hand, under the first Ulich approximation (dRcp = 0)
// the run data ask for: from the bank's formation values at T0, dRH0 = 2(-45940) and dRG0 =
// 2(-16367) kJ/kmol, dRG = dRH0 - T (dRH0 - dRG0)/T0 + sum(nu) R T ln(p/p0) with sum(nu) = -2.
double ammoniaDrgByHand(double T, double p) {
    const double T0 = kReferenceTemperature, dH0 = 2.0 * -45940.0, dG0 = 2.0 * -16367.0;
    return dH0 - T * (dH0 - dG0) / T0 - 2.0 * kGasConstant * T * std::log(p / kStandardPressure);
}

// Records of FROM_DL1.DAT (data form, N components, R reactions): dRG(j) of reaction 1.
constexpr std::size_t kDrgRecord = 1 + 3 + 7 * 3;
// Records of FROM_DL2.DAT (plain form): status, then the extent of reaction 1 at 5 and the amounts
// of the components from 10 on.
constexpr std::size_t kXiRecord = 5;

struct CodeRow {
    const char* name;
    void (*set)(RunFile&, int);  // puts the code into the run data
    int code;                    // as the file carries it
    int meaning;                 // the code whose computation it must give
};

void setVapour(RunFile& f, int c) { f.IGAS = c; }
void setReference(RunFile& f, int c) { f.I_REF_ZUST = c; }

// The meanings against values by hand: the ideal gas gives the closed-form extent in EQSOLV and
// the hand dRG in PUREFN; the real-gas models the negative codes stand for differ from the ideal
// gas at 10 MPa, so that a negative code computed as the ideal gas would show below.
void expectMeaningsByHand(RunFile f, const std::string& bankBytes) {
    const Outcome pure = run("PUREFN", f, bankBytes), solver = run("EQSOLV", f, bankBytes);
    ASSERT_EQ(pure.status, 0) << pure.errors;
    ASSERT_EQ(solver.status, 0) << solver.errors;
    ASSERT_GT(pure.result.size(), kDrgRecord);
    const double drg = num(pure.result[kDrgRecord]);
    EXPECT_NEAR(drg, ammoniaDrgByHand(700.0, 10000.0), 1e-6 * std::fabs(drg));
    const double xi = num(solver.result[kXiRecord]);
    EXPECT_NEAR(xi, ammoniaXi(700.0, 10000.0), 1e-6);
    for (int igas : {1, 4, 5}) {
        SCOPED_TRACE(igas);
        f.IGAS = igas;
        const Outcome real = run("EQSOLV", f, bankBytes);
        ASSERT_EQ(real.status, 0) << real.errors;
        EXPECT_GT(std::fabs(num(real.result[kXiRecord]) - xi), 1e-3);
    }
}

// Each code in both programs gives what its meaning gives: the same status, PUREFN the same
// result file, EQSOLV the same extent and amounts.
TEST(CodesInBothPrograms, CodesAreComputedAsTheirMeaning) {
    const CodeRow rows[] = {
        {"vapour code 6", setVapour, 6, 0},      {"vapour code 7", setVapour, 7, 0},
        {"vapour code 10", setVapour, 10, 0},    {"vapour code 999", setVapour, 999, 0},
        {"vapour code -4", setVapour, -4, 4},    {"vapour code -5", setVapour, -5, 5},
        {"vapour code -1", setVapour, -1, 1},    {"reference convention 3", setReference, 3, 1},
        {"reference convention -1", setReference, -1, 1}, {"reference convention 9", setReference, 9, 1},
    };
    const RunFile base = ammoniaWithCriticalData();
    const std::string bankBytes = projectBank(base);
    expectMeaningsByHand(base, bankBytes);
    for (const CodeRow& row : rows) {
        SCOPED_TRACE(row.name);
        RunFile asRead = base, meant = base;
        row.set(asRead, row.code);
        row.set(meant, row.meaning);
        for (const char* program : {"PUREFN", "EQSOLV"}) {
            SCOPED_TRACE(program);
            const Outcome got = run(program, asRead, bankBytes), want = run(program, meant, bankBytes);
            // a result, perhaps with a warning (PUREFN: the virial equation above 4000 kPa)
            EXPECT_TRUE(want.status == 0 || want.status > 100) << want.status << want.errors;
            EXPECT_EQ(got.status, want.status);
            // nothing refused: what is said is the status's own line, as for the code meant
            EXPECT_EQ(got.errors, want.errors);
            EXPECT_EQ(got.errors.empty(), got.status == 0);
            if (std::string(program) == "PUREFN") {
                EXPECT_EQ(got.result, want.result);
            } else {
                ASSERT_GT(got.result.size(), 13u);
                ASSERT_GT(want.result.size(), 13u);
                for (std::size_t r : {kXiRecord, std::size_t{10}, std::size_t{11}, std::size_t{12}})
                    EXPECT_EQ(got.result[r], want.result[r]) << "record " << r + 1;
            }
        }
    }
}

// A code without a computation: PUREFN ends with its status (2 refused by the reader, 1 no
// result) and EQSOLV refuses it (90); each names the record on standard error.
TEST(CodesInBothPrograms, CodesWithoutComputationAreNamed) {
    struct Row {
        const char* name;
        void (*set)(RunFile&);
        int pureStatus;
        const char* pureLine;
        const char* solverLine;
    };
    const Row rows[] = {
        {"vapour code -7", [](RunFile& f) { f.IGAS = -7; }, 2, "PUREFN: TO_DAL1.DAT, Satz 10: Wert \"-7\" nicht zulässig",
         "EQSOLV: TO_DAL2.DAT, Satz 5 (IGAS): Wert \"-7\" nicht zulässig"},
        {"Ulich option 6", [](RunFile& f) { f.I_ULICH = 6; }, 1,
         "PUREFN: TO_DAL1.DAT, Satz 7: Wert \"6\" nicht berechenbar (kein Berechnungsergebnis)",
         "EQSOLV: TO_DAL2.DAT, Satz 15 (I_ULICH): Wert \"6\" nicht zulässig"},
        {"Ulich option -1", [](RunFile& f) { f.I_ULICH = -1; }, 1,
         "PUREFN: TO_DAL1.DAT, Satz 7: Wert \"-1\" nicht berechenbar (kein Berechnungsergebnis)",
         "EQSOLV: TO_DAL2.DAT, Satz 15 (I_ULICH): Wert \"-1\" nicht zulässig"},
        {"phase mode 5", [](RunFile& f) { f.IVLE = 5; }, 1,
         "PUREFN: TO_DAL1.DAT, Satz 9: Wert \"5\" nicht berechenbar (kein Berechnungsergebnis)",
         "EQSOLV: TO_DAL2.DAT, Satz 3 (IVLE(INP)): Wert \"5\" nicht zulässig"},
        {"phase mode 0", [](RunFile& f) { f.IVLE = 0; }, 1,
         "PUREFN: TO_DAL1.DAT, Satz 9: Wert \"0\" nicht berechenbar (kein Berechnungsergebnis)",
         "EQSOLV: TO_DAL2.DAT, Satz 3 (IVLE(INP)): Wert \"0\" nicht zulässig"},
        // a phase code outside 0..4 counts as gas-capable below 3, as condensed above: PUREFN
        // computes it, EQSOLV refuses it
        {"phase code 5", [](RunFile& f) { f.comps[1].icp = 5; }, 0, "",
         "EQSOLV: TO_DAL2.DAT, Satz 13 (I_Cp(2)): Wert \"5\" nicht zulässig"},
        {"phase code -1", [](RunFile& f) { f.comps[1].icp = -1; }, 0, "",
         "EQSOLV: TO_DAL2.DAT, Satz 13 (I_Cp(2)): Wert \"-1\" nicht zulässig"},
    };
    const RunFile base = ammoniaWithCriticalData();
    const std::string bankBytes = projectBank(base);
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        RunFile f = base;
        row.set(f);
        const Outcome pure = run("PUREFN", f, bankBytes), solver = run("EQSOLV", f, bankBytes);
        EXPECT_EQ(pure.status, row.pureStatus);
        EXPECT_EQ(pure.errors, *row.pureLine ? std::string(row.pureLine) + "\n" : std::string());
        EXPECT_EQ(solver.status, 90);
        EXPECT_EQ(solver.errors, std::string(row.solverLine) + "\n");
    }
}

// A vaporisation method outside 1..4 gives no enthalpy of vaporisation. Liquid run of A = B at
// 300 K: PUREFN's liquid enthalpies lie above those of method 1 by exactly the bank function
// 40000 (1 - 300/500)^0.38 kJ/kmol, and EQSOLV computes the equilibrium of the ideal solution,
// x(B) = K/(1 + K) with K = exp(2000/(R 300)), whatever the method.
TEST(CodesInBothPrograms, VaporisationMethodOutsideItsRangeGivesNoEnthalpy) {
    RunFile f;
    f.IVLE = 2;
    f.T = 300.0;
    f.P = 500.0;
    const double gB = -2000.0;
    f.comps = {{"A", 50.0, 0.0, 0.0, 1, 0.0, 0.0, 1.0, 0.05, 500.0, 4000.0, 300.0, 0.2, 20.0},
               {"B", 50.0, gB, 0.0, 1, gB, 0.0, 0.0, 0.05, 500.0, 4000.0, 300.0, 0.2, 30.0}};
    f.nu = {{-1.0, 1.0}};
    const std::string bankBytes = projectBank(f, 40000.0, 500.0);
    const double hv = 40000.0 * std::pow(1.0 - 300.0 / 500.0, 0.38);
    const double K = std::exp(-gB / (kGasConstant * 300.0));

    f.IHLV = 1;
    const Outcome pure1 = run("PUREFN", f, bankBytes);
    ASSERT_EQ(pure1.status, 0) << pure1.errors;
    // H0_L of components 1 and 2: records after the status, the two codes and G0, G0_iG, G0_L, H0_iG.
    const std::size_t h0L = 1 + 2 + 4 * 2;
    for (int method : {0, 5, 9, -1, 1}) {
        SCOPED_TRACE(method);
        f.IHLV = method;
        const Outcome pure = run("PUREFN", f, bankBytes), solver = run("EQSOLV", f, bankBytes);
        ASSERT_EQ(pure.status, 0) << pure.errors;
        ASSERT_EQ(solver.status, 0) << solver.errors;
        EXPECT_EQ(pure.errors + solver.errors, "");
        const double shift = method == 1 ? 0.0 : hv;
        for (std::size_t i = 0; i < 2; ++i)
            EXPECT_NEAR(num(pure.result[h0L + i]) - num(pure1.result[h0L + i]), shift, 1e-6 * hv) << "component " << i + 1;
        EXPECT_NEAR(num(solver.result[kXiRecord]), K / (1.0 + K), 1e-6);
    }
}

}  // namespace
