// A result that does not fit its field of FROM_DL2.DAT's value section (asterisks, or the text of
// a value that is not finite, neither of which the front end reads) never goes out with a
// success, a warning or a note: the run status becomes 80, the failure to write the result
// file, and the record is named on standard error. A failure status stays as it is.

#include "eqsolv/main/result_file.hpp"

#include "harness.hpp"
#include "report_fixture.hpp"

#include <gtest/gtest.h>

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
    const Case cases[] = {
        {"fits", 0, 0.25, 0, ""},
        {"infinite after success", 0, inf, 80, "EQSOLV: FROM_DL2.DAT, Satz 7 (zeta): Wert passt nicht in sein Feld\n"},
        {"infinite after a warning", 106, inf, 80,
         "EQSOLV: FROM_DL2.DAT, Satz 7 (zeta): Wert passt nicht in sein Feld\n"},
        {"infinite after a note", 215, -inf, 80, "EQSOLV: FROM_DL2.DAT, Satz 7 (zeta): Wert passt nicht in sein Feld\n"},
        {"infinite after a failure", 1, inf, 1, ""},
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

}  // namespace
}  // namespace vestral::eqsolv
