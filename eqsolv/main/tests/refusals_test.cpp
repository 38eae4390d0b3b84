// Meaningless input to the two console programs, as processes: each is refused with its status
// and one line on standard error that names the record refused; the same runs with the input
// put right compute.

#include "harness.hpp"
#include "refusal_rows.hpp"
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

std::string replaced(std::string text, const std::string& what, const std::string& by) {
    const auto at = text.find(what);
    EXPECT_NE(at, std::string::npos) << what;
    if (at != std::string::npos) text.replace(at, what.size(), by);
    return text;
}

using Row = RefusalRow;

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
    for (const Row& row : rows) expectRefusal(row, false);
}

}  // namespace
