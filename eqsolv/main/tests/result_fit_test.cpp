// A field of the value section of FROM_DL2.DAT that cannot show its value (infinite, or not a
// number: asterisks, which the front end cannot read) never goes out with a success, a warning
// or a note: the run status becomes 80, the failure to write the result file, and the record is
// named on standard error. A failure status stays as it is. Behind the value section a value too
// wide for its fixed-point field is written in the exponent form of the field's width, and a field
// that no form holds is named on standard error: the status says whether an equilibrium exists,
// never the width of a report line.

#include "eqsolv/main/result_file.hpp"

#include "harness.hpp"
#include "program_run.hpp"
#include "test_paths.hpp"
#include "report_fixture.hpp"

#include <gtest/gtest.h>

#include <algorithm>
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

// A determinant of the value section beyond the range of its field (E13.7 with a three-digit
// exponent: 1E-1000 to 0.9999999E+999) is written at the field's bound with its sign and each
// record holding it is named; the run keeps its status. One that is not a number still fails the result file.
TEST(ResultFit, DeterminantBeyondItsFieldIsHeldAtTheBound) {
    struct Case {
        const char* name;
        WideReal det;        // DET_G(hom_V) / RT (380 K, so the record is RT x det)
        const char* field;   // record 27 as written ("" the value as it is)
        int written;
    };
    const Case cases[] = {
        {"within the field", WideReal(2.0, 700), "", 0},
        {"above, positive", WideReal(1.5, 1200), "0.9999999+999", 0},
        {"above, negative", WideReal(-3.0, 1500), "-.9999999+999", 0},
        {"below, positive", WideReal(4.0, -1400), "0.1000000-999", 0},
        {"below, negative", WideReal(-4.0, -1400), "-.1000000-999", 0},
        {"not a number", WideReal(std::nan(""), 1200), "*************", 80},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test::TempDir dir;
        auto ctx = gasRun();
        ctx->s.main.T2_IRCODE = 0;
        ctx->s.sol.DET_G_HOM_V = c.det;
        testing::internal::CaptureStderr();
        OUTFILE(*ctx, dir.path(), kClock);
        const std::string error = testing::internal::GetCapturedStderr();
        const auto lines = test::splitLines(dir.read("FROM_DL2.DAT"));
        ASSERT_GT(lines.size(), 27u);
        EXPECT_EQ(std::atoi(lines[0].c_str()), c.written);
        // Record 27 of this run (3 components, 1 reaction) is DET_G(hom_V).
        if (*c.field == '\0') {
            // RT = 8.31451 x 380 = 3159.5138 kJ/kmol: 2E+700 x RT
            EXPECT_EQ(lines[26], "0.6319028+704");
            EXPECT_EQ(error, "");
        } else if (c.written == 0) {
            EXPECT_EQ(lines[26], c.field);
            // the vapour at rest and the global value are that determinant too, each named
            const std::string bound = ": Wert jenseits des Feldbereichs, an dessen Grenze geschrieben\n";
            EXPECT_EQ(error, "EQSOLV: FROM_DL2.DAT, Satz 27 (DET_G(hom_V))" + bound + "EQSOLV: FROM_DL2.DAT, Satz 31 (DET_G(V))" +
                                 bound + "EQSOLV: FROM_DL2.DAT, Satz 35 (DET_G(glob))" + bound);
            EXPECT_EQ(lines[30], c.field);
            EXPECT_EQ(lines[34], c.field);
        } else {
            EXPECT_EQ(error, "EQSOLV: FROM_DL2.DAT, Satz 27 (DET_G(hom_V)): kein Zahlenwert (NaN)\n");
        }
    }
}

// Behind the value section: a value of the additional information that is not a number is named,
// an entropy difference too wide for F13.3 is written as E13.7; the status stays 0 either way.
TEST(ResultFit, AFieldOfTheReportKeepsTheStatus) {
    struct Case {
        const char* name;
        void (*set)(RunContext&);
        const char* label;  // the record's start
        const char* error;  // on standard error after "EQSOLV: FROM_DL2.DAT, Satz <n> "; "" none
        double value;       // the value the record shows (NaN: asterisks)
    };
    const Case cases[] = {
        {"stoichiometric extent not a number", [](RunContext& c) { c.s.tot.XI_STPROD = std::nan(""); },
         "Xi (st.Prod)", "(Xi (st.Prod)): kein Zahlenwert (NaN)", std::nan("")},
        // an end enthalpy of 1e13 kJ at 380 K: S(e) - S(b) is about 1e13 / 380 = 2.6316e10 kJ/K
        // (the other terms below 1e6), which F13.3 cannot hold
        {"enthalpy of 1e13 kJ", [](RunContext& c) { c.s.sol.H_HOM_V = 1e13 / (kGasConstant * c.s.inp.T); },
         "S(e) - S(b)          = ", "", 1e13 / 380.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test::TempDir dir;
        auto ctx = gasRun();
        ASSERT_EQ(ctx->s.inp.T, 380.0);
        ctx->s.main.T2_IRCODE = 0;
        c.set(*ctx);
        testing::internal::CaptureStderr();
        OUTFILE(*ctx, dir.path(), kClock);
        const std::string error = testing::internal::GetCapturedStderr();
        const auto lines = test::splitLines(dir.read("FROM_DL2.DAT"));
        ASSERT_FALSE(lines.empty());
        EXPECT_EQ(std::atoi(lines[0].c_str()), 0);
        EXPECT_EQ(ctx->s.main.T2_IRCODE, 0);
        const auto it = std::find_if(lines.begin(), lines.end(), [&](const std::string& l) { return l.rfind(c.label, 0) == 0; });
        ASSERT_NE(it, lines.end());
        if (*c.error == '\0') {
            EXPECT_EQ(error, "");
            const std::string field = it->substr(std::string(c.label).size(), 13);
            EXPECT_EQ(field.find_first_of("*"), std::string::npos) << field;
            EXPECT_NEAR(test::num(field), c.value, 1e-4 * c.value) << field;
            continue;
        }
        EXPECT_EQ(error.rfind("EQSOLV: FROM_DL2.DAT, Satz ", 0), 0u) << error;
        EXPECT_NE(error.find(std::string(c.error) + "\n"), std::string::npos) << error;
        // the record named is the one that holds the asterisks
        const std::size_t n = std::strtoul(error.c_str() + std::string("EQSOLV: FROM_DL2.DAT, Satz ").size(), nullptr, 10);
        EXPECT_EQ(n, static_cast<std::size_t>(it - lines.begin()) + 1) << error;
        EXPECT_NE(it->find("*************"), std::string::npos) << *it;
    }
}

}  // namespace
}  // namespace vestral::eqsolv

namespace {

using namespace vestral::eqsolv::test;

// The run as EQSOLV gets it: results too wide for a fixed-point field of the analysis are written
// in its exponent form, and the run ends with its status.
TEST(ResultFit, ResultsTooWideForTheirFieldsKeepTheStatus) {
    struct Case {
        const char* name;
        RunFile run;
        std::string bank;
        const char* label;
        double value;
    };
    // A = 2 B from 5000 kmol of A at 500 K and 2 kPa, G0(B) - G0(A)/2 = -50000 kJ/kmol: K =
    // exp(100000 / (8.31451 x 500)) = 2.8e10 leaves about 1e-6 kmol of A, so the amount grows by
    // 5000 kmol and V(e) - V(b) = 5000 x 8.31451 x 500 / 2 = 10393137.5 m3, beyond F13.5.
    RunFile dissociation;
    dissociation.T = 500.0;
    dissociation.P = 2.0;
    dissociation.comps = {{"A", 50.0, 0.0, 0.0, 1, 0.0, 0.0, 5000.0}, {"B", 25.0, 0.0, 0.0, 1, -50000.0, 0.0, 0.0}};
    dissociation.nu = {{-1.0, 2.0}};
    // Ammonia synthesis from 2.1e9 and 6.3e9 kmol at 700 K and 10 MPa: H(e) - H(b) is the heat of
    // 2 xi kmol of ammonia, 2 xi x (-45.94e3) kJ with xi of the closed form, beyond F13.0.
    RunFile large = ammoniaRun();
    large.comps[0].n0 = 2.1e9;
    large.comps[1].n0 = 6.3e9;
    const Case cases[] = {
        {"V(e) - V(b) of 1e7 m3", dissociation, bank(dissociation.comps), "V(e) - V(b)          = ", 5000.0 * vestral::kGasConstant * 500.0 / 2.0},
        {"H(e) - H(b) of 1e13 kJ", large, ammoniaBank(), "H(e) - H(b)          = ", 0.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        dir.write("TO_DAL2.DAT", c.run.text());
        dir.write("VESTDA00.Z06", c.bank);
        const auto run = vestral::test::runProgram((vestral::test::binDir() / "EQSOLV").string(), dir.path());
        EXPECT_EQ(run.errors, "");
        const auto lines = splitLines(dir.read("FROM_DL2.DAT"));
        ASSERT_GT(lines.size(), 10u);
        EXPECT_EQ(lines[0], "   0");
        const auto it = std::find_if(lines.begin(), lines.end(), [&](const std::string& l) { return l.rfind(c.label, 0) == 0; });
        ASSERT_NE(it, lines.end());
        const std::string field = it->substr(std::string(c.label).size(), 13);
        EXPECT_EQ(field.find('*'), std::string::npos) << field;
        EXPECT_NE(field.find('E'), std::string::npos) << field;
        double expected = c.value;
        if (expected == 0.0) expected = 2.0 * num(lines[5]) * -45.94e3;  // record 6: xi
        EXPECT_NEAR(num(field), expected, 1e-6 * std::fabs(expected)) << field;
    }
}


// Propane burnt in air at 396 K and 101.325 kPa with CO2 = CO + 1/2 O2 beside it: the propane
// left, about 8e-273 kmol, and the CO, about 2e-32 kmol, put DET_G(hom_V) times R T beyond the
// range of a double (about 1.8E+309). Formation
// values at 298.15 K (Moran and Shapiro, Table A-25, kJ/kmol: C3H8 -103850 / -23490, CO2 -393520 /
// -394380, CO -110530 / -137150, H2O(g) -241820 / -228590), carried to 396 K with constant
// enthalpy and entropy of formation. The run ends as a success with the determinants written in
// E13.7 and the amounts of the balances and of the mass-action laws.
TEST(ResultFit, PropaneBurntInAirKeepsItsStatus) {
    const double T = 396.0;
    auto gAtT = [T](double h, double g) { return h - T * (h - g) / 298.15; };
    RunFile f;
    f.T = T;
    f.P = vestral::kStandardPressure;
    f.comps = {{"Propan", 44.097, -23490.0, -103850.0, 1, gAtT(-103850.0, -23490.0), -103850.0, 1.0},
               {"Sauerstoff", 31.999, 0.0, 0.0, 1, 0.0, 0.0, 6.3},
               {"Kohlendioxid", 44.010, -394380.0, -393520.0, 1, gAtT(-393520.0, -394380.0), -393520.0, 0.0},
               {"Wasser", 18.015, -228590.0, -241820.0, 1, gAtT(-241820.0, -228590.0), -241820.0, 0.0},
               {"Kohlenmonoxid", 28.010, -137150.0, -110530.0, 1, gAtT(-110530.0, -137150.0), -110530.0, 0.0},
               {"Stickstoff", 28.013, 0.0, 0.0, 1, 0.0, 0.0, 23.7}};
    f.nu = {{-1.0, -5.0, 3.0, 4.0, 0.0, 0.0}, {0.0, 0.5, -1.0, 0.0, 1.0, 0.0}};
    TempDir dir;
    dir.write("TO_DAL2.DAT", f.text());
    dir.write("VESTDA00.Z06", bank(f.comps));
    const auto run = vestral::test::runProgram((vestral::test::binDir() / "EQSOLV").string(), dir.path());
    EXPECT_EQ(run.errors, "");
    const auto lines = splitLines(dir.read("FROM_DL2.DAT"));
    ASSERT_GT(lines.size(), 40u);
    EXPECT_EQ(lines[0], "   0");
    // amounts from record 12 on (after the header, T, p, two extents and four phase values): the
    // balances with the propane burnt and no CO to speak of
    const double n[] = {num(lines[11]), num(lines[12]), num(lines[13]), num(lines[14]), num(lines[15]), num(lines[16])};
    EXPECT_NEAR(n[1], 6.3 - 5.0, 1e-9);
    EXPECT_NEAR(n[2], 3.0, 1e-9);
    EXPECT_NEAR(n[3], 4.0, 1e-9);
    EXPECT_NEAR(n[5], 23.7, 1e-12);
    // propane by the law of its reaction: ln n = 3 ln y(CO2) + 4 ln y(H2O) - 5 ln y(O2) - ln K + ln n(total)
    const double RT = vestral::kGasConstant * T;
    const double lnK = -(3.0 * f.comps[2].g0 + 4.0 * f.comps[3].g0 - f.comps[0].g0) / RT;
    const double total = 1.3 + 3.0 + 4.0 + 23.7;
    const double lnPropane = 3.0 * std::log(3.0 / total) + 4.0 * std::log(4.0 / total) - 5.0 * std::log(1.3 / total) - lnK +
                             std::log(total);
    ASSERT_GT(n[0], 0.0);
    EXPECT_NEAR(std::log(n[0]), lnPropane, 1e-6);
    // DET_G(hom_V), record 43 (after 41 records of header, state, extents, phase values and the
    // five amount blocks, and G(hom_V)): positive and beyond the range of a double
    const auto det = vestral::parseWideRealField(lines[42], 7);
    ASSERT_TRUE(det.ok()) << lines[42];
    EXPECT_GT(det.value.significand(), 0.0) << lines[42];
    EXPECT_GT(det.value.log10Magnitude(), 300.0) << lines[42];
    // no value of the report without its number
    for (const std::string& l : lines) {
        const auto eq = l.find('=');
        EXPECT_TRUE(eq == std::string::npos || l.find("**", eq) == std::string::npos) << l;
    }
}

}  // namespace
