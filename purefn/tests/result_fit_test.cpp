// A result that does not fit its field of FROM_DL1.DAT, in the data form or the listing form
// (asterisks, or the text of a value that is not finite, neither of which the front end reads),
// is no result: status 1 in place of a success, a warning or a note, with the record named on
// standard error; a failure status stays.

#include "purefn/purefn.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

namespace {

TEST(ResultFit, AValueThatDoesNotFitItsFieldIsNoResult) {
    const double inf = std::numeric_limits<double>::infinity();
    struct Case {
        const char* name;
        int status;
        double h0;  // H0_iG(2)/(R T): record 11 of the data form with two components, 9 of the listing
        int after;
        const char* error;
        int form = 0;  // TO_DAL1_MODE: 0 data form, 1 listing form
    };
    const Case cases[] = {
        {"fits", 0, -20.0, 0, ""},
        {"infinite after success", 0, inf, 1, "PUREFN: FROM_DL1.DAT, Satz 11: Wert passt nicht in sein Feld\n"},
        {"NaN after a warning", 103, std::nan(""), 1, "PUREFN: FROM_DL1.DAT, Satz 11: Wert passt nicht in sein Feld\n"},
        {"infinite after the note 140", 140, -inf, 1, "PUREFN: FROM_DL1.DAT, Satz 11: Wert passt nicht in sein Feld\n"},
        {"infinite after a failure", 3, inf, 3, ""},
        {"listing form, fits", 0, -20.0, 0, "", 1},
        {"listing form, infinite after success", 0, inf, 1, "PUREFN: FROM_DL1.DAT, Satz 9: Wert passt nicht in sein Feld\n", 1},
        {"listing form, NaN after a warning", 103, std::nan(""), 1,
         "PUREFN: FROM_DL1.DAT, Satz 9: Wert passt nicht in sein Feld\n", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        vestral::purefn::RunData run;
        run.KOMP_ZAHL = 2;
        run.NRR = 1;
        run.T = 700.0;
        run.P = 100.0;
        run.H0_iG(2) = c.h0;
        run.T1_IRCODE = c.status;
        run.TO_DAL1_MODE = c.form;
        vestral::purefn::ResultText result = vestral::purefn::resultText(run);
        EXPECT_EQ(result.unfitRecord, std::isfinite(c.h0) ? 0u : (c.form == 0 ? 11u : 9u));
        testing::internal::CaptureStderr();
        vestral::purefn::refuseOverflowingResult(run, result);
        EXPECT_EQ(testing::internal::GetCapturedStderr(), c.error);
        EXPECT_EQ(run.T1_IRCODE, c.after);
        // the text written holds the status, and its records the value where it fits
        const std::size_t status = c.form == 0 ? 0 : result.text.find("= ") + 2;
        EXPECT_EQ(std::stoi(result.text.substr(status, 4)), c.after);
    }
}

}  // namespace
