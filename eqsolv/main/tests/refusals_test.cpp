// Meaningless input to the two console programs, as processes: each is refused with its status
// and one line on standard error that names the record refused; the same runs with the input
// put right compute.

#include "harness.hpp"
#include "program_run.hpp"
#include "test_paths.hpp"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <functional>
#include <limits>
#include <string>

namespace {

using namespace vestral::eqsolv::test;

// N2 + 3 H2 = 2 NH3 at 700 K and 10 MPa, with 0.123 kmol of ammonia at the start (a value
// written only once in the run files, so that a test can put another text in its place).
RunFile ammoniaRun() {
    RunFile r = ammonia(700.0, 10000.0);
    r.comps[2].n0 = 0.123;
    return r;
}

constexpr float kCp = 30.0f;

// Byte offset of REC(rec) of component k (1-based; the head is record 1).
std::size_t recOffset(std::size_t k, int rec) { return k * 776 + 212 + 4 * static_cast<std::size_t>(rec - 1); }

// The project bank of the ammonia run with an ideal-gas cp of 30 kJ/(kmol K) (REC 62), as
// PUREFN needs it.
std::string ammoniaBank() {
    std::string b = bank(ammoniaRun().comps);
    for (std::size_t k = 1; k <= 3; ++k) std::memcpy(b.data() + recOffset(k, 62), &kCp, sizeof kCp);
    return b;
}


std::string withRec(std::string bank, std::size_t k, int rec, float v) {
    std::memcpy(bank.data() + recOffset(k, rec), &v, sizeof v);
    return bank;
}

// The PUREFN run file of the same system in the plain layout: layout flag, N, reference state,
// phase codes, Ulich option, T(cp), phase mode, gas model, vapour pressures, their codes, the
// heat-of-vaporisation flag, liquid volumes, reactions, T, p and the project field.
std::string purefnRun(const std::vector<std::vector<double>>& nu, const std::string& pressure = "", int igas = 0) {
    using vestral::formatE;
    using vestral::formatI;
    std::string t = "0\r\n";
    auto rec = [&t](const std::string& v) { t += v + "\r\n"; };
    rec(formatI(3, 3));
    rec(formatI(1, 3));
    for (int i = 0; i < 3; ++i) rec(formatI(1, 3));
    rec(formatI(0, 3));
    rec(formatE(0.0, 13, 7));
    rec(formatI(1, 3));
    rec(formatI(igas, 3));
    for (int i = 0; i < 3; ++i) rec(formatE(0.0, 13, 7));
    for (int i = 0; i < 3; ++i) rec(formatI(1, 3));
    rec(formatI(1, 3));
    for (int i = 0; i < 3; ++i) rec(formatE(0.0, 13, 7));
    rec(formatI(static_cast<int>(nu.size()), 3));
    for (const auto& row : nu)
        for (double v : row) rec(formatE(v, 13, 7));
    rec(formatE(700.0, 13, 7));
    rec(pressure.empty() ? formatE(10000.0, 13, 7) : pressure);
    rec("          ");
    return t;
}

std::string replaced(std::string text, const std::string& what, const std::string& by) {
    const auto at = text.find(what);
    EXPECT_NE(at, std::string::npos) << what;
    if (at != std::string::npos) text.replace(at, what.size(), by);
    return text;
}

struct Row {
    const char* name;
    const char* program;                              // EQSOLV or PUREFN
    std::function<void(const TempDir&)> files;
    int status;
    const char* refusal;                              // start of the line on standard error; "" none
};

const float kInf = std::numeric_limits<float>::infinity();
const float kNaN = std::numeric_limits<float>::quiet_NaN();

void eqsolvFiles(const TempDir& d, const RunFile& r, const std::string& bankBytes) {
    d.write("TO_DAL2.DAT", r.text());
    d.write("VESTDA00.Z06", bankBytes);
}

TEST(Refusals, MeaninglessInputIsRefusedAndNamed) {
    const Row rows[] = {
        {"EQSOLV, admissible run", "EQSOLV", [](const TempDir& d) { eqsolvFiles(d, ammoniaRun(), ammoniaBank()); }, 0,
         ""},
        {"EQSOLV, no start amount at all", "EQSOLV",
         [](const TempDir& d) {
             RunFile r = ammoniaRun();
             for (auto& c : r.comps) c.n0 = 0.0;
             eqsolvFiles(d, r, ammoniaBank());
         },
         90, "EQSOLV: TO_DAL2.DAT, Satz 50 (RN0(1)): keine Anfangsmenge"},
        {"EQSOLV, a reaction of zeros", "EQSOLV",
         [](const TempDir& d) {
             RunFile r = ammoniaRun();
             r.nu = {{-1.0, -3.0, 2.0}, {0.0, 0.0, 0.0}};
             eqsolvFiles(d, r, ammoniaBank());
         },
         90, "EQSOLV: TO_DAL2.DAT, Satz 42 (RNY(1,2)): Reaktion 2 ohne Stoff"},
        {"EQSOLV, two numbers in a start amount", "EQSOLV",
         [](const TempDir& d) {
             d.write("TO_DAL2.DAT", replaced(ammoniaRun().text(), "0.1230000E+00", "      1 2    "));
             d.write("VESTDA00.Z06", ammoniaBank());
         },
         90, "EQSOLV: TO_DAL2.DAT, Satz 52 (RN0(3)): Wert \"1 2\" nicht lesbar"},
        {"EQSOLV, dfH of -inf in the bank", "EQSOLV",
         [](const TempDir& d) { eqsolvFiles(d, ammoniaRun(), withRec(ammoniaBank(), 3, 86, -kInf)); }, 92,
         "EQSOLV: VESTDA00.Z06, Satz 4 (Stoff 3, REC 86): Wert \"-Infinity\" nicht zulässig"},
        {"EQSOLV, molar mass NaN in the bank", "EQSOLV",
         [](const TempDir& d) { eqsolvFiles(d, ammoniaRun(), withRec(ammoniaBank(), 1, 1, kNaN)); }, 92,
         "EQSOLV: VESTDA00.Z06, Satz 2 (Stoff 1, REC 1): Wert \"NaN\" nicht zulässig"},
        {"PUREFN, admissible run", "PUREFN",
         [](const TempDir& d) {
             d.write("TO_DAL1.DAT", purefnRun({{-1.0, -3.0, 2.0}}));
             d.write("VESTDA00.Z06", ammoniaBank());
         },
         0, ""},
        {"PUREFN, a reaction of zeros", "PUREFN",
         [](const TempDir& d) {
             d.write("TO_DAL1.DAT", purefnRun({{-1.0, -3.0, 2.0}, {0.0, 0.0, 0.0}}));
             d.write("VESTDA00.Z06", ammoniaBank());
         },
         2, "PUREFN: TO_DAL1.DAT, Satz 25: Reaktion 2 ohne Stoff"},
        {"PUREFN, two numbers in the pressure", "PUREFN",
         [](const TempDir& d) {
             d.write("TO_DAL1.DAT", purefnRun({{-1.0, -3.0, 2.0}}, "    1 0 1    "));
             d.write("VESTDA00.Z06", ammoniaBank());
         },
         2, "PUREFN: TO_DAL1.DAT, Satz 26: Wert \"1 0 1\" nicht lesbar"},
        {"PUREFN, a vapour model it does not compute", "PUREFN",
         [](const TempDir& d) {
             d.write("TO_DAL1.DAT", purefnRun({{-1.0, -3.0, 2.0}}, "", -7));
             d.write("VESTDA00.Z06", ammoniaBank());
         },
         2, "PUREFN: TO_DAL1.DAT, Satz 10: Wert \"-7\" nicht zulässig"},
        {"EQSOLV, a Ulich option outside its table", "EQSOLV",
         [](const TempDir& d) {
             RunFile r = ammoniaRun();
             r.I_ULICH = 6;
             eqsolvFiles(d, r, ammoniaBank());
         },
         90, "EQSOLV: TO_DAL2.DAT, Satz 15 (I_ULICH): Wert \"6\" nicht zulässig"},
        {"PUREFN, dfH of +inf in the bank", "PUREFN",
         [](const TempDir& d) {
             d.write("TO_DAL1.DAT", purefnRun({{-1.0, -3.0, 2.0}}));
             d.write("VESTDA00.Z06", withRec(ammoniaBank(), 3, 86, kInf));
         },
         3, "PUREFN: VESTDA00.Z06, Satz 4 (Stoff 3, REC 86): Wert \"Infinity\" nicht zulässig"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        TempDir dir;
        row.files(dir);
        const auto run = vestral::test::runProgram((vestral::test::binDir() / row.program).string(), dir.path());
        EXPECT_EQ(run.exitCode, 0) << run.errors;
        const std::string result = dir.read(std::string(row.program) == "EQSOLV" ? "FROM_DL2.DAT" : "FROM_DL1.DAT");
        const auto lines = splitLines(result);
        ASSERT_FALSE(lines.empty());
        EXPECT_EQ(std::atoi(lines.front().c_str()), row.status);
        if (*row.refusal == '\0') {
            EXPECT_EQ(run.errors, "");
        } else {
            EXPECT_EQ(run.errors.rfind(row.refusal, 0), 0u) << run.errors;
            EXPECT_EQ(std::count(run.errors.begin(), run.errors.end(), '\n'), 1) << run.errors;
        }
    }
}

}  // namespace
