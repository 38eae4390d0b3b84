#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "common/fixed_format.hpp"
#include "common/number_text.hpp"

using namespace vestral;

namespace {

struct RealCase {
    double value;
    int w;
    int d;
    const char* expected;
};

// Every case written by `form` gives its expected field.
template <std::size_t N, typename Form>
void expectFields(const RealCase (&cases)[N], Form form) {
    for (const auto& c : cases) {
        EXPECT_EQ(form(c.value, c.w, c.d), c.expected) << c.value << " in " << c.w << "." << c.d;
    }
}

}  // namespace

// Ew.d: "0" before the point only when there is room, three-digit exponents lose the letter.
TEST(FixedFormat, ExponentFormE) {
    const RealCase cases[] = {
        {298.15, 13, 7, "0.2981500E+03"},
        {-298.15, 13, 7, "-.2981500E+03"},
        {1.234567, 13, 7, "0.1234567E+01"},
        {-1.0, 13, 7, "-.1000000E+01"},
        {0.0, 13, 7, "0.0000000E+00"},
        {-0.0, 13, 7, "0.0000000E+00"},
        {0.1, 13, 7, "0.1000000E+00"},
        {0.099999999, 13, 7, "0.1000000E+00"},
        {0.99999996, 13, 7, "0.1000000E+01"},  // rounding carries into the exponent
        {1e-120, 13, 7, "0.1000000-119"},
        {-1e-120, 13, 7, "-.1000000-119"},
        {1e99, 13, 7, "0.1000000+100"},
        {9.9e98, 13, 7, "0.9900000E+99"},
        {1e-100, 13, 7, "0.1000000E-99"},
        {-3.25e-5, 13, 7, "-.3250000E-04"},
        {1.0, 14, 7, " 0.1000000E+01"},
        {-1.0, 15, 7, " -0.1000000E+01"},
        {1.0, 12, 7, ".1000000E+01"},
        {-1.0, 12, 7, "************"},
        {1.0, 8, 7, "********"},
        // E12.6 of the code file: 2.5 R with R = 8.31451 gives 20.786275.
        {2.5 * 8.31451, 12, 6, "0.207863E+02"},
        {4.0 * 8.31451, 12, 6, "0.332580E+02"},
    };
    expectFields(cases, [](double v, int w, int d) { return formatE(v, w, d); });
}

TEST(FixedFormat, ExponentFormD) {
    const RealCase cases[] = {
        {298.15, 20, 14, "0.29815000000000D+03"},
        {-298.15, 20, 14, "-.29815000000000D+03"},
        {0.0, 20, 14, "0.00000000000000D+00"},
        // R T at 298.15 K: 8.31451 x 298.15 = 2478.9711565 kJ/kmol.
        {8.31451 * 298.15, 20, 14, "0.24789711565000D+04"},
        {1e-120, 20, 14, "0.10000000000000-119"},
        {-1e-120, 20, 14, "-.10000000000000-119"},
        {298.15, 13, 7, "0.2981500D+03"},
    };
    expectFields(cases, formatD);
}

// Ew.dEe: the letter E always, exactly e exponent digits.
TEST(FixedFormat, ExponentFormWithExponentDigits) {
    const RealCase cases[] = {
        {1.0, 13, 7, ".1000000E+001"},
        {0.0, 13, 7, ".0000000E+000"},
        {-1.0, 13, 7, "*************"},
        {1e-120, 13, 7, ".1000000E-119"},
        {298.15, 14, 7, "0.2981500E+003"},
        {-298.15, 14, 7, "-.2981500E+003"},
    };
    expectFields(cases, [](double v, int w, int d) { return formatEe(v, w, d, 3); });
    EXPECT_EQ(formatEe(1e-120, 13, 7, 2), "*************");
    EXPECT_EQ(formatEe(5.0, 12, 7, 2), ".5000000E+01");
}

// E13.7E3 of values a double cannot hold: 10^x with its mantissa 10^(x - floor(x)) worked out by
// hand (10^0.9 = 7.943282347, 10^0.3 = 1.995262315).
TEST(FixedFormat, ExponentFormBeyondTheDoubleRange) {
    struct Case {
        WideReal value;
        const char* expected;
    };
    const Case cases[] = {
        {298.15, ".2981500E+003"},
        {1.7976931348623157e308, ".1797693E+309"},         // the largest double
        {WideReal::fromLog10(308.3), ".1995262E+309"},      // just beyond it
        {WideReal::fromLog10(325.9), ".7943282E+326"},
        {WideReal(9.99999996, 330), ".1000000E+332"},       // rounding carries into the exponent
        {WideReal::fromLog10(-330.0), ".1000000E-329"},
        {WideReal(2.5, -400), ".2500000E-399"},
        {WideReal(1.0, 999), "*************"},              // four exponent digits
        {WideReal(-1.0, 400), "*************"},             // no room for the sign
    };
    for (const Case& c : cases)
        EXPECT_EQ(formatEe(c.value, 13, 7, 3), c.expected) << c.value.significand() << "E" << c.value.exponent10();
    EXPECT_EQ(formatEe(WideReal::fromLog10(325.9), 14, 7, 3), "0.7943282E+326");
}

// Ew.d of a value beyond the range of a double: a three-digit exponent takes the place of the
// letter, as for a double beyond 1E+99; four digits do not fit.
TEST(FixedFormat, ExponentFormEBeyondTheDoubleRange) {
    struct Case {
        WideReal value;
        const char* expected;
    };
    const Case cases[] = {
        {298.15, "0.2981500E+03"},                          // a double keeps its text
        {-2.93e22, "-.2930000E+23"},
        {WideReal::fromLog10(325.9), "0.7943282+326"},
        {WideReal(-1.2, 100), "-.1200000+101"},
        {WideReal(2.5, -400), "0.2500000-399"},
        {WideReal(1.0, 999), "*************"},              // four exponent digits
    };
    for (const Case& c : cases)
        EXPECT_EQ(formatE(c.value, 13, 7), c.expected) << c.value.significand() << "E" << c.value.exponent10();
    EXPECT_EQ(formatE(WideReal(1.5e200), 13, 7), formatE(1.5e200, 13, 7));
}

// The bounds of a seven-digit field with a three-digit exponent: .1000000-999 (1E-1000) is the
// smallest magnitude it writes, .9999999+999 (9.999999E+998) the largest; a value there or beyond
// stands for none, one a step inside is a value.
TEST(FixedFormat, ValuesAtTheBoundsOfAThreeDigitExponentField) {
    struct Case {
        WideReal value;
        bool atBound;
    };
    const Case cases[] = {
        {WideReal(1.0, -1000), true},     {WideReal(-1.0, -1000), true},   {WideReal(3.0, -1200), true},
        {WideReal(9.999999, 998), true},  {WideReal(-2.0, 1005), true},    {WideReal(1.0, -999), false},
        {WideReal(9.999998, 998), false}, {WideReal(5.518998, -877), false}, {0.0, false},
        {1e300, false},                   {-2.5e-300, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(atExponentFieldBound(c.value), c.atBound) << c.value.significand() << "E" << c.value.exponent10();
}

TEST(FixedFormat, Integers) {
    struct Case {
        long long value;
        int w;
        const char* expected;
    };
    const Case cases[] = {
        {0, 4, "   0"},      {5, 4, "   5"},       {-3, 3, " -3"},     {12, 2, "12"},
        {-1, 2, "-1"},       {123, 2, "**"},        {-10, 2, "**"},     {12345, 5, "12345"},
        {7, 1, "7"},         {103, 4, " 103"},      {0, 32, "                               0"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(formatI(c.value, c.w), c.expected) << c.value << " in I" << c.w;
    }
}

TEST(FixedFormat, FixedPoint) {
    const RealCase cases[] = {
        {12000.0, 13, 0, "       12000."},
        {500.0, 13, 2, "       500.00"},
        {-5000.0, 13, 3, "    -5000.000"},
        {350.0, 7, 2, " 350.00"},
        {1234.5678, 9, 3, " 1234.568"},
        {0.123456, 13, 5, "      0.12346"},
        {0.5, 5, 2, " 0.50"},
        {0.5, 4, 2, "0.50"},
        {0.5, 3, 2, ".50"},
        {-0.5, 5, 2, "-0.50"},
        {-0.5, 4, 2, "-.50"},
        {-0.5, 3, 2, "***"},
        {0.0, 6, 0, "    0."},
        {0.0, 13, 2, "         0.00"},
        {1e10, 13, 5, "*************"},
        {-1.0e12, 13, 0, "*************"},
        {-12345678901.0, 13, 0, "-12345678901."},
    };
    expectFields(cases, formatF);
}

// Gw.d: fixed form and four blanks from 0.1 up to below 10^d, else the exponent form.
TEST(FixedFormat, General) {
    const RealCase cases[] = {
        {298.15, 13, 7, " 298.1500    "},
        {0.1, 13, 7, "0.1000000    "},
        {1234567.0, 13, 7, " 1234567.    "},
        {0.0, 13, 7, " 0.000000    "},
        {0.05, 13, 7, "0.5000000E-01"},
        {1e7, 13, 7, "0.1000000E+08"},
        {9999999.6, 13, 7, "0.1000000E+08"},
        {-2.5, 13, 7, "-2.500000    "},
        {1234567.0, 10, 7, "**********"},  // the fixed part does not fit: the whole field
        {1.0, 4, 3, "****"},
    };
    expectFields(cases, formatG);
}

TEST(FixedFormat, NonFiniteValuesAreMarked) {
    EXPECT_EQ(formatE(std::numeric_limits<double>::quiet_NaN(), 13, 7), "          NaN");
    EXPECT_EQ(formatE(-std::numeric_limits<double>::infinity(), 13, 7), "    -Infinity");
    EXPECT_EQ(formatF(std::numeric_limits<double>::infinity(), 5, 2), "*****");
}

TEST(FixedFormat, TextAndSkips) {
    EXPECT_EQ(formatA("ab", 4), "ab  ");
    EXPECT_EQ(formatA("abcd", 2), "ab");
    EXPECT_EQ(formatA("standard", 0), "");
    EXPECT_EQ(formatX(3), "   ");
    EXPECT_EQ(formatX(0), "");
}

// Records of the code file and the listing form, built field by field.
TEST(FixedFormat, RecordWriterLaysOutFields) {
    RecordWriter r;
    r.text("T1_IRCODE    = ").i(5, 4);
    EXPECT_EQ(r.str(), "T1_IRCODE    =    5");

    r.clear();
    r.text("T / K        = ").e(298.15, 13, 7).tr(13).text("p / kPa      = ").e(101.325, 13, 7).tr(17)
        .text("IGAS = ").i(0, 2);
    const std::string line = r.str();
    EXPECT_EQ(line.substr(0, 28), "T / K        = 0.2981500E+03");
    EXPECT_EQ(line.substr(28, 13), std::string(13, ' '));
    EXPECT_EQ(line.substr(41, 28), "p / kPa      = 0.1013250E+03");
    EXPECT_EQ(line.substr(69, 17), std::string(17, ' '));
    EXPECT_EQ(line.substr(86), "IGAS =  0");

    r.clear();
    r.text("VGr,VV,CP(").i(1, 2).text(")= ").e(0.5, 13, 7).text(",").e(24.0, 13, 7).text(",").e(29.1, 13, 7);
    EXPECT_EQ(r.str(), "VGr,VV,CP( 1)= 0.5000000E+00,0.2400000E+02,0.2910000E+02");
    EXPECT_EQ(r.str().size(), 15u + 41u);

    r.clear();
    r.text("KOMP.(").i(2, 2).text(") ").a("oL", 2).text(" = ").a("Wasser", 20).x(1).d(1.0, 20, 14).f(350.0, 7, 2).g(1.0, 13, 7);
    EXPECT_EQ(r.str(), "KOMP.( 2) oL = Wasser" + std::string(15, ' ') + "0.10000000000000D+01" + " 350.00" +
                           " 1.000000    ");
}

// ---- Input -----------------------------------------------------------------------------------

TEST(FixedFormat, RealFieldInput) {
    struct Case {
        const char* field;
        int d;
        double expected;
    };
    const Case cases[] = {
        {"0.2981500E+03", 7, 298.15},
        {"-.1000000E+01", 7, -1.0},
        {".2981500E+03", 7, 298.15},
        {"0.1000000-119", 7, 1e-120},
        {"-.1000000+121", 7, -1e120},
        {"0.29815000000000D+03", 14, 298.15},
        {"-.12345678901234D+03", 14, -123.45678901234},
        {"0.29815000000000d+03", 14, 298.15},
        {"298.15", 7, 298.15},
        {"2 98.1 5", 7, 298.15},        // blanks inside are ignored
        {"1.5E 2", 7, 150.0},
        {"   298.15     ", 7, 298.15},
        {"2981500", 4, 298.15},          // no point: the last d digits are decimals
        {"  2981500", 7, 0.29815},
        {"298", 7, 0.0000298},
        {"298          ", 7, 0.0000298},     // trailing blanks add no digits
        {"-5", 2, -0.05},
        {"12345E2", 3, 1234.5},          // implied decimals before the exponent
        {"1.5e2", 7, 150.0},
        {"1.5D2", 7, 150.0},
        {"1.5+2", 7, 150.0},
        {"+7.", 7, 7.0},
        {"", 7, 0.0},
        {"             ", 7, 0.0},
        {"0.0000000E-999", 7, 0.0},
        {"1.0e-310", 7, 1e-310},      // below the normal range, still a double
    };
    for (const auto& c : cases) {
        const auto r = parseRealField(c.field, c.d);
        EXPECT_TRUE(r.ok()) << "'" << c.field << "'";
        EXPECT_DOUBLE_EQ(r.value, c.expected) << "'" << c.field << "'";
    }
}

TEST(FixedFormat, RealFieldInputRefusals) {
    struct Case {
        const char* field;
        ReadStatus status;
    };
    const Case cases[] = {
        {"abc", ReadStatus::BadField},   {"1.2.3", ReadStatus::BadField}, {"1E", ReadStatus::BadField},
        {"1E+", ReadStatus::BadField},   {"--1", ReadStatus::BadField},   {".", ReadStatus::BadField},
        {"E5", ReadStatus::BadField},    {"1,5", ReadStatus::BadField},   {"12x", ReadStatus::BadField},
        {"NaN", ReadStatus::BadField},   {"1E5.0", ReadStatus::BadField}, {"1e999", ReadStatus::Overflow},
        {"-1D400", ReadStatus::Overflow},
        {" 1.0  2.0 ", ReadStatus::BadField},  // two points, however the blanks fall
        // Not 0, but below the smallest double: out of range, never read as 0.
        {"1E-999", ReadStatus::Overflow}, {"-.1000000-400", ReadStatus::Overflow},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(parseRealField(c.field, 7).status, c.status) << "'" << c.field << "'";
    }
}

// Fields beyond the range of a double read in full; within it exactly as parseRealField reads them.
TEST(FixedFormat, WideRealFieldInput) {
    struct Case {
        const char* field;
        double significand;
        long long exponent10;
    };
    const Case cases[] = {
        {".7943282E+326", 7.943282, 325},
        {"-.1234568E+400", -1.234568, 399},
        {"0.1000000-329", 1.0, -330},
        {"123.45E+330", 1.2345, 332},
        {"9.99999999999999999999E+330", 1.0, 331},    // digits that round up to 10
        {"1.0e-310", 1.0, -310},                     // below the normal range: all its digits
        {"0.2981500E+03", 298.15, 0},
        {".1797693E+309", 1.797693e308, 0},
        {"0.0000000E-999", 0.0, 0},
        {"", 0.0, 0},
    };
    for (const auto& c : cases) {
        const auto r = parseWideRealField(c.field, 7);
        EXPECT_TRUE(r.ok()) << "'" << c.field << "'";
        EXPECT_DOUBLE_EQ(r.value.significand(), c.significand) << "'" << c.field << "'";
        EXPECT_EQ(r.value.exponent10(), c.exponent10) << "'" << c.field << "'";
    }
    EXPECT_EQ(parseWideRealField("0.2981500E+03", 7).value, WideReal(parseRealField("0.2981500E+03", 7).value));
    EXPECT_EQ(parseWideRealField("1E+", 7).status, ReadStatus::BadField);
    FieldCursor c(" .7943282E+326 1");
    EXPECT_EQ(c.readWideE(16, 7).status, ReadStatus::BadField);  // two numbers in one field
}

TEST(FixedFormat, IntegerFieldInput) {
    struct Case {
        const char* field;
        long long value;
        ReadStatus status;
    };
    const Case cases[] = {
        {" 12", 12, ReadStatus::Ok},   {"-3 ", -3, ReadStatus::Ok},     {"   ", 0, ReadStatus::Ok},
        {"", 0, ReadStatus::Ok},       {"1 2", 12, ReadStatus::Ok},     {"+4", 4, ReadStatus::Ok},
        {"1.0", 0, ReadStatus::BadField}, {"x", 0, ReadStatus::BadField}, {"-", 0, ReadStatus::BadField},
        {"3-", 0, ReadStatus::BadField},
        {"99999999999999999999", 0, ReadStatus::Overflow},
    };
    for (const auto& c : cases) {
        const auto r = parseIntegerField(c.field);
        EXPECT_EQ(r.status, c.status) << "'" << c.field << "'";
        if (r.ok()) {
            EXPECT_EQ(r.value, c.value) << "'" << c.field << "'";
        }
    }
}

// Plain and labelled run-file records as the console programs read them.
TEST(FixedFormat, FieldCursorReadsRecords) {
    {
        FieldCursor c("0\r\n");  // layout flag read as I32
        const auto r = c.readI(32);
        ASSERT_TRUE(r.ok());
        EXPECT_EQ(r.value, 0);
    }
    {
        FieldCursor c(" 3 ");
        EXPECT_EQ(c.readI(3).value, 3);
    }
    {
        FieldCursor c("KOMP_ZAHL    =   3");
        c.skip(15);
        EXPECT_EQ(c.position(), 15u);
        EXPECT_EQ(c.readI(3).value, 3);
    }
    {
        FieldCursor c("T / K        = 0.2981500E+03");
        c.skip(15);
        const auto r = c.readE(13, 7);
        ASSERT_TRUE(r.ok());
        EXPECT_DOUBLE_EQ(r.value, 298.15);
    }
    {
        // A short real in a 20-column field: the short record is padded with blanks.
        FieldCursor c(".2981500E+03");
        const auto r = c.readD(20, 14);
        ASSERT_TRUE(r.ok());
        EXPECT_DOUBLE_EQ(r.value, 298.15);
    }
    {
        // Project field: switch character, row mark, eight-character stem.
        FieldCursor c("1Xabc");
        EXPECT_EQ(c.readA(1), "1");
        EXPECT_EQ(c.readA(9), "Xabc     ");
        EXPECT_EQ(c.readA(3), "   ");
    }
    {
        FieldCursor c("");
        EXPECT_EQ(c.readA(10), std::string(10, ' '));
        EXPECT_TRUE(c.readE(13, 7).ok());
    }
    {
        FieldCursor c("  12  34abc");
        EXPECT_EQ(c.readI(4).value, 12);
        EXPECT_EQ(c.rest(), "  34abc");
        c.tl(2);
        EXPECT_EQ(c.readI(2).value, 12);
        c.tab(5);
        EXPECT_EQ(c.readI(4).value, 34);
        EXPECT_EQ(c.readI(3).status, ReadStatus::BadField);
        EXPECT_EQ(c.rest(), "");
        EXPECT_TRUE(c.restIsBlank());
    }
    {
        // What follows a record's field: blanks, or a further item.
        FieldCursor one(" 1   \r\n"), two(" 1 2 ");
        EXPECT_EQ(one.readI(3).value, 1);
        EXPECT_TRUE(one.restIsBlank());
        EXPECT_EQ(two.readI(3).value, 1);
        EXPECT_FALSE(two.restIsBlank());
    }
}

// A record's field holds one number: parts that each read as a number are refused, blanks
// inside one number are not (the parameter files' fields keep ignoring every blank).
TEST(FixedFormat, FieldCursorRefusesTwoNumbersInOneField) {
    struct Row {
        const char* record;
        int w, d;
        bool integer;
        ReadStatus status;
        double value;
    };
    const Row rows[] = {
        {" 1 2 ", 13, 7, false, ReadStatus::BadField, 0.0},
        {"2 98.1 5", 13, 7, false, ReadStatus::BadField, 0.0},
        {"0.3 5E+03", 13, 7, false, ReadStatus::BadField, 0.0},
        {" 1.0  2.0 ", 13, 7, false, ReadStatus::BadField, 0.0},
        {"   12", 5, 0, true, ReadStatus::Ok, 12.0},
        {" 1 2 ", 5, 0, true, ReadStatus::BadField, 0.0},
        {"1.5E 2", 13, 7, false, ReadStatus::Ok, 150.0},
        {"- 1.0", 13, 7, false, ReadStatus::Ok, -1.0},
        {"0.1000000E+01", 13, 7, false, ReadStatus::Ok, 1.0},
        {"      12     ", 13, 7, false, ReadStatus::Ok, 1.2e-6},
    };
    for (const Row& r : rows) {
        FieldCursor c(r.record);
        const ReadStatus st = r.integer ? c.readI(r.w).status : c.readE(r.w, r.d).status;
        EXPECT_EQ(st, r.status) << r.record;
        if (r.status != ReadStatus::Ok) continue;
        FieldCursor again(r.record);
        const double v = r.integer ? static_cast<double>(again.readI(r.w).value) : again.readE(r.w, r.d).value;
        EXPECT_DOUBLE_EQ(v, r.value) << r.record;
    }
    EXPECT_DOUBLE_EQ(parseRealField("2 98.1 5", 7).value, 298.15);
}

// What the front end writes, the console programs read back in their fields.
TEST(FixedFormat, FrontEndFormsReadBackInFields) {
    const double values[] = {298.15, -101.325, 0.0, 99999.0, 1.234567e-30, -7.5e12};
    for (double v : values) {
        const std::string shortText = formatShortReal(v);
        FieldCursor shortField(shortText);
        EXPECT_NEAR(shortField.readE(13, 7).value, v, std::fabs(v) * 1e-7) << v;
        const std::string longText = formatLongRealD(v);
        FieldCursor longField(longText);
        EXPECT_NEAR(longField.readD(20, 14).value, v, std::fabs(v) * 1e-14) << v;
    }
    const std::string minusThree = formatRunInteger(-3);
    const std::string twelve = formatRunInteger(12);
    EXPECT_EQ(FieldCursor(minusThree).readI(3).value, -3);
    EXPECT_EQ(FieldCursor(twelve).readI(3).value, 12);
    EXPECT_EQ(FieldCursor("0").readI(5).value, 0);
}

TEST(FixedFormat, ListDirectedReading) {
    ListReader r("  3, 298.15 0.1000000-119\r\n'Wasser  ', \"a,b\"\n1.5D2,,7\n");
    EXPECT_EQ(r.nextInt().value, 3);
    EXPECT_DOUBLE_EQ(r.nextReal().value, 298.15);
    EXPECT_DOUBLE_EQ(r.nextReal().value, 1e-120);
    EXPECT_EQ(r.line(), 1u);
    EXPECT_EQ(r.nextText().value, "Wasser  ");
    EXPECT_EQ(r.nextText().value, "a,b");
    EXPECT_DOUBLE_EQ(r.nextReal().value, 150.0);
    const auto empty = r.nextReal();  // nothing between two commas
    EXPECT_TRUE(empty.ok());
    EXPECT_EQ(empty.value, 0.0);
    EXPECT_EQ(r.nextInt().value, 7);
    EXPECT_TRUE(r.atEnd());
    EXPECT_EQ(r.nextInt().status, ReadStatus::EndOfData);

    ListReader bad("12abc 'x'");
    EXPECT_EQ(bad.nextReal().status, ReadStatus::BadField);
    EXPECT_EQ(bad.nextInt().status, ReadStatus::BadField);  // a quoted text is no number
}
