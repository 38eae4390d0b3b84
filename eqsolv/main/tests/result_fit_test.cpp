// A field of FROM_DL2.DAT that cannot show its value (a value too large for it, infinite, or not
// a number: asterisks, which the front end cannot read) never goes out with a success, a warning
// or a note, in the value section or in the report behind it: the run status becomes 80, the
// failure to write the result file, and the record is named on standard error. A failure status
// stays as it is.

#include "eqsolv/main/result_file.hpp"

#include "harness.hpp"
#include "refusal_rows.hpp"
#include "report_fixture.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <limits>
#include <string>

namespace vestral::eqsolv {
namespace {

TEST(ResultFit, AValueThatDoesNotFitItsFieldIsAFailure) {
    const double inf = std::numeric_limits<double>::infinity();
    struct Case {
        const char* name;
        int status;       // run status before the result file
        double zeta;      // the value of record 7 (zeta)
        int written;      // status in the file
        const char* error;
    };
    const double nan = std::nan("");
    const Case cases[] = {
        {"fits", 0, 0.25, 0, ""},
        {"infinite after success", 0, inf, 80, "EQSOLV: FROM_DL2.DAT, Satz 7 (zeta): Wert passt nicht in sein Feld\n"},
        {"infinite after a warning", 106, inf, 80,
         "EQSOLV: FROM_DL2.DAT, Satz 7 (zeta): Wert passt nicht in sein Feld\n"},
        {"infinite after a note", 215, -inf, 80, "EQSOLV: FROM_DL2.DAT, Satz 7 (zeta): Wert passt nicht in sein Feld\n"},
        {"infinite after a failure", 1, inf, 1, ""},
        {"not a number after success", 0, nan, 80, "EQSOLV: FROM_DL2.DAT, Satz 7 (zeta): kein Zahlenwert (NaN)\n"},
        {"not a number after a note", 215, nan, 80, "EQSOLV: FROM_DL2.DAT, Satz 7 (zeta): kein Zahlenwert (NaN)\n"},
        {"not a number after a failure", 1, nan, 1, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test::TempDir dir;
        auto ctx = gasRun();
        ctx->s.main.T2_IRCODE = c.status;
        ctx->s.sol.ZETA = c.zeta;
        testing::internal::CaptureStderr();
        OUTFILE(*ctx, dir.path(), kClock);
        EXPECT_EQ(testing::internal::GetCapturedStderr(), c.error);
        const auto lines = test::splitLines(dir.read("FROM_DL2.DAT"));
        ASSERT_GT(lines.size(), 7u);
        EXPECT_EQ(std::atoi(lines[0].c_str()), c.written);
        EXPECT_EQ(ctx->s.main.T2_IRCODE, c.written);
        EXPECT_EQ(ctx->m.IRC_OUTFILE, 0);  // the file itself was written
    }
}

// Behind the value section: a value of the additional information and of the thermodynamic
// analysis, each the only field of the run that cannot show its value.
TEST(ResultFit, AFieldOfTheReportCountsAsMuch) {
    struct Case {
        const char* name;
        void (*set)(RunContext&);
        const char* record;  // as named on standard error, after "Satz <n> "
    };
    const Case cases[] = {
        {"stoichiometric extent not a number", [](RunContext& c) { c.s.tot.XI_STPROD = std::nan(""); },
         "(Xi (st.Prod)): kein Zahlenwert (NaN)"},
        // an end enthalpy of 1e13 kJ: S = (H - G) / T of 2.6e10 kJ/K has no room in F13.3, the
        // first of the analysis' differences
        {"enthalpy of 1e13 kJ", [](RunContext& c) { c.s.sol.H_HOM_V = 1e13 / (kGasConstant * c.s.inp.T); },
         "(S(e) - S(b)): Wert passt nicht in sein Feld"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test::TempDir dir;
        auto ctx = gasRun();
        ctx->s.main.T2_IRCODE = 0;
        c.set(*ctx);
        testing::internal::CaptureStderr();
        OUTFILE(*ctx, dir.path(), kClock);
        const std::string error = testing::internal::GetCapturedStderr();
        EXPECT_EQ(error.rfind("EQSOLV: FROM_DL2.DAT, Satz ", 0), 0u) << error;
        EXPECT_NE(error.find(std::string(c.record) + "\n"), std::string::npos) << error;
        const auto lines = test::splitLines(dir.read("FROM_DL2.DAT"));
        ASSERT_FALSE(lines.empty());
        EXPECT_EQ(std::atoi(lines[0].c_str()), 80);
        // the record named is the one that holds the asterisks
        const std::size_t n = std::strtoul(error.c_str() + std::string("EQSOLV: FROM_DL2.DAT, Satz ").size(), nullptr, 10);
        ASSERT_TRUE(n >= 1 && n <= lines.size()) << error;
        EXPECT_NE(lines[n - 1].find("*************"), std::string::npos) << lines[n - 1];
    }
}

}  // namespace
}  // namespace vestral::eqsolv

namespace {

using namespace vestral::eqsolv::test;

// The run as EQSOLV gets it: values inside the limits of the run file whose results do not fit
// their fields of FROM_DL2.DAT.
TEST(ResultFit, ResultsOfValuesInsideTheLimitsThatDoNotFitAreAFailure) {
    auto record = [](std::size_t n, std::string value) {
        return [n, value](const TempDir& d) {
            d.write("TO_DAL2.DAT", withRecord(ammoniaRun().text(), n, value));
            d.write("VESTDA00.Z06", ammoniaBank());
        };
    };
    const RefusalRow rows[] = {
        // record 55 of the ammonia run: H0_iG(1)
        {"H0_iG just below 1e30", "EQSOLV", record(55, ".9999999E+30"), 80, "EQSOLV: FROM_DL2.DAT, Satz "},
        // the differences of the analysis (F13.0 and the like) hold no 1e13 kJ
        {"start amounts of 2.1e9 and 6.3e9 kmol", "EQSOLV",
         [](const TempDir& d) {
             RunFile r = ammoniaRun();
             r.comps[0].n0 = 2.1e9;
             r.comps[1].n0 = 6.3e9;
             d.write("TO_DAL2.DAT", r.text());
             d.write("VESTDA00.Z06", ammoniaBank());
         },
         80, "EQSOLV: FROM_DL2.DAT, Satz "},
    };
    for (const RefusalRow& row : rows) expectRefusal(row, false);
}

}  // namespace
