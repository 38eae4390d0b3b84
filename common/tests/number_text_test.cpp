#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "common/number_text.hpp"
#include "common/value_limits.hpp"

using namespace vestral;

namespace {

struct TextCase {
    std::string actual;
    const char* expected;
};

}  // namespace

// The ".0000000E+00" forms of the run files, with the examples of their record tables.
TEST(NumberText, PointExponentForms) {
    const TextCase cases[] = {
        {formatShortReal(298.15), ".2981500E+03"},
        {formatShortReal(-101.325), "-.1013250E+03"},
        {formatShortReal(0.0), ".0000000E+00"},
        {formatShortReal(-0.0), ".0000000E+00"},
        {formatShortReal(99999.0), ".9999900E+05"},
        {formatShortReal(-123.4567), "-.1234567E+03"},
        {formatShortReal(static_cast<float>(298.15)), ".2981500E+03"},  // a single keeps its 7 digits
        {formatShortReal(1.0), ".1000000E+01"},
        {formatShortReal(0.05), ".5000000E-01"},
        {formatShortReal(0.99999996), ".1000000E+01"},
        {formatShortReal(1e-120), ".1000000E-119"},
        {formatShortReal(-2.5e150), "-.2500000E+151"},
        {formatLongReal(298.15), ".29815000000000E+03"},
        {formatLongReal(101.325), ".10132500000000E+03"},
        {formatLongRealD(-123.45678901234), "-.12345678901234D+03"},
        {formatLongRealD(0.0), ".00000000000000D+00"},
        {formatPointExponent(1.5, 3, 'E'), ".150E+01"},
    };
    for (const auto& c : cases) EXPECT_EQ(c.actual, c.expected);
    EXPECT_EQ(formatShortReal(-123.4567).size(), 13u);
    EXPECT_EQ(formatLongRealD(-123.45678901234).size(), 20u);
}

TEST(NumberText, RunFileIntegers) {
    EXPECT_EQ(formatRunInteger(5), " 5 ");
    EXPECT_EQ(formatRunInteger(12), " 12 ");
    EXPECT_EQ(formatRunInteger(-3), "-3 ");
    EXPECT_EQ(formatRunInteger(0), " 0 ");
    EXPECT_EQ(formatRunInteger(-5), "-5 ");
}

// Print form of the project file: integers with blanks, decimals as invariant number text.
TEST(NumberText, PrintForm) {
    const TextCase cases[] = {
        {printInteger(3), " 3 "},
        {printInteger(-1), "-1 "},
        {printInteger(0), " 0 "},
        {printInteger(12), " 12 "},
        {printNumber(0.5), " .5"},
        {printNumber(-0.5), "-.5"},
        {printNumber(298.15), " 298.15"},
        {printNumber(101.325), " 101.325"},
        {printNumber(-0.25), "-.25"},
        {printNumber(0.0), " 0"},
        {printNumber(-0.0), " 0"},
        {printNumber(2.0), " 2"},
        {printNumber(1e20), " 1E+20"},
        {printNumber(1.5e-7), " 1.5E-07"},
        {printNumber(-2.5e-120), "-2.5E-120"},
        {printNumber(123456789012345.0), " 123456789012345"},
        {printNumber(1e15), " 1E+15"},
        {printNumber(0.1 + 0.2), " .3"},  // 15 significant digits
        {printNumber(1.0 / 3.0), " .333333333333333"},
        {printNumber(2.0 / 3.0), " .666666666666667"},
        {printNumber(0.0001), " .0001"},
        {printNumber(0.00001), " 1E-05"},
        {printNumber(100.0), " 100"},
        {printNumber(1234.5, 7), " 1234.5"},
    };
    for (const auto& c : cases) EXPECT_EQ(c.actual, c.expected);
}

// The print form of a value beyond the range of a double: its significand's digits, then its
// exponent; the largest double below 10 rounds to 10 at 15 digits, which carries into the exponent.
TEST(NumberText, PrintFormBeyondTheRangeOfADouble) {
    const TextCase cases[] = {
        {printNumber(WideReal(5.518998, -877)), " 5.518998E-877"},
        {printNumber(WideReal(-2.5, 400)), "-2.5E+400"},
        {printNumber(WideReal(std::nextafter(10.0, 0.0), -500)), " 1E-499"},
        {printNumber(WideReal(10.0 / 3.0, -401), 7), " 3.333333E-401"},
        {printNumber(WideReal(0.5)), " .5"},
        {plainNumberText(WideReal(5.518998, -877)), "5.518998E-877"},
    };
    for (const auto& c : cases) EXPECT_EQ(c.actual, c.expected);
}

// Pattern "###### E+000": integer mantissa of up to six digits, trailing zeros into the exponent.
TEST(NumberText, PatternExponentForm) {
    const TextCase cases[] = {
        {patternExponentText(0.0), "0 E+000"},
        {patternExponentText(-0.0), "0 E+000"},
        {patternExponentText(-5.0), "-5 E+000"},
        {patternExponentText(-1234.5), "-12345 E-001"},
        {patternExponentText(123456789.0), "123457 E+003"},  // rounded to six digits
        {patternExponentText(999999.6), "1 E+006"},           // rounding carries into the exponent
        {patternExponentText(1e300), "1 E+300"},
        {patternExponentText(1e39), "1 E+039"},
        {patternExponentText(1.5e-38), "15 E-039"},
        {patternExponentText(1234565.0), "123456 E+001"},    // an exact half to the even digit
        {patternExponentText(1234575.0), "123458 E+001"},
    };
    for (const auto& c : cases) EXPECT_EQ(c.actual, c.expected);
}

// Decimal patterns: '#' digits only where needed, '0' digits always, rounding to the last place.
TEST(NumberText, DecimalPatternForms) {
    const TextCase cases[] = {
        {patternText(-262760.0, "#######"), "-262760"},
        {patternText(80830.4, "#######"), "80830"},
        {patternText(0.0, "#######"), "0"},               // nothing shown would leave the box empty
        {patternText(2.5, "#######"), "2"},               // an exact half to the even digit
        {patternText(60.09631, "#####.000"), "60.096"},
        {patternText(58.08, "#####.000"), "58.080"},      // required decimals keep their zeros
        {patternText(359.78, "#####.0"), "359.8"},
        {patternText(0.5, "#####.0"), ".5"},              // no zero before the point
        {patternText(0.0, "####.0"), ".0"},
        {patternText(-0.04, "#####.0"), ".0"},            // rounds to zero: no sign
        {patternText(-12.25, "#####.0"), "-12.2"},
        {patternText(123456789.0, "#####.0"), "123456789.0"},  // more integer digits than '#'
        {patternText(0.2165, "0.####"), "0.2165"},
        {patternText(0.2, "0.####"), "0.2"},              // optional decimals drop their zeros
        {patternText(1.0, "0.####"), "1"},                // and the point with them
        {patternText(0.123456, "0.####"), "0.1235"},
        {patternText(0.57134, "0.000"), "0.571"},
        {patternText(0.0, "0.000"), "0.000"},
        {patternText(-0.0005, "0.000"), "-0.001"},        // binary 0.0005 lies above the half
        {patternText(1234.56789, "0.000"), "1234.568"},
        {patternText(123456.7, "###### E+000"), "123457 E+000"},
    };
    for (const auto& c : cases) EXPECT_EQ(c.actual, c.expected);
}

// Write form: no blanks, quoted texts, comma-separated values on one line.
TEST(NumberText, WriteForm) {
    const TextCase cases[] = {
        {writeInteger(3), "3"},
        {writeInteger(-1), "-1"},
        {writeBoolean(true), "-1"},
        {writeBoolean(false), "0"},
        {writeDouble(0.5), ".5"},
        {writeDouble(298.15), "298.15"},
        {writeDouble(-1e-20), "-1E-20"},
        {writeDouble(0.0), "0"},
        {writeDouble(-12.75), "-12.75"},
        {writeSingle(18.0153f), "18.0153"},
        {writeSingle(0.1f), ".1"},
        {writeSingle(1e7f), "1E+07"},
        {writeSingle(1234567.0f), "1234567"},
        {writeSingle(1e-37f), "1E-37"},
        {writeText("H2O"), "\"H2O\""},
        {writeText("Wasser          "), "\"Wasser          \""},
        {writeText(""), "\"\""},
        {writeText("say \"hi\""), "\"say 'hi'\""},  // a quote inside would end the text early
        {writeText("a\r\nb"), "\"a  b\""},
        {writeLine({writeInteger(2), writeInteger(1)}), "2,1"},
        {writeLine({writeDouble(298.15), writeDouble(101.325), writeInteger(1)}), "298.15,101.325,1"},
        {writeLine({writeBoolean(true), writeSingle(0.0f), writeSingle(0.0f)}), "-1,0,0"},
        {writeLine({writeInteger(3), writeInteger(0), writeInteger(1)}), "3,0,1"},
    };
    for (const auto& c : cases) EXPECT_EQ(c.actual, c.expected);
}

TEST(NumberText, WriteFormReader) {
    {
        WriteFormReader r("\"Wasser   \",18.0153,\"H2O  \"\r\n");
        EXPECT_EQ(r.nextText(), "Wasser   ");
        EXPECT_DOUBLE_EQ(*r.nextNumber(), 18.0153);
        EXPECT_EQ(r.nextText(), "H2O  ");
        EXPECT_TRUE(r.atEnd());
        EXPECT_EQ(r.nextText(), std::nullopt);
    }
    {
        WriteFormReader r(" 298.15 , 101.325,1");
        EXPECT_DOUBLE_EQ(*r.nextNumber(), 298.15);
        EXPECT_DOUBLE_EQ(*r.nextNumber(), 101.325);
        EXPECT_EQ(r.nextInteger(), 1);
    }
    {
        WriteFormReader r(" 3 ");
        EXPECT_EQ(r.nextInteger(), 3);
    }
    {
        WriteFormReader r(" .5");
        EXPECT_DOUBLE_EQ(*r.nextNumber(), 0.5);
    }
    {
        WriteFormReader r("-1,0,0");
        EXPECT_EQ(r.nextInteger(), -1);
        EXPECT_DOUBLE_EQ(*r.nextNumber(), 0.0);
        EXPECT_DOUBLE_EQ(*r.nextNumber(), 0.0);
        EXPECT_EQ(r.nextNumber(), std::nullopt);
    }
    {
        WriteFormReader r("\"a,b\",  unquoted text ,");
        EXPECT_EQ(r.nextText(), "a,b");
        EXPECT_EQ(r.nextText(), "unquoted text ");
        EXPECT_EQ(r.nextText(), "");
        EXPECT_TRUE(r.atEnd());
    }
    {
        WriteFormReader r("");
        EXPECT_EQ(r.nextText(), "");
        EXPECT_TRUE(r.atEnd());
    }
    // Letters, fractions and missing values are refused, not read as 0.
    EXPECT_EQ(WriteFormReader("12x").nextNumber(), std::nullopt);
    EXPECT_EQ(WriteFormReader("abc").nextInteger(), std::nullopt);
    EXPECT_EQ(WriteFormReader("2.5").nextInteger(), std::nullopt);
    EXPECT_EQ(WriteFormReader("").nextNumber(), std::nullopt);
    EXPECT_EQ(WriteFormReader("1 2").nextNumber(), std::nullopt);
    EXPECT_EQ(WriteFormReader("1e999").nextNumber(), std::nullopt);
}

TEST(NumberText, WholeNumberTexts) {
    struct Case {
        const char* text;
        std::optional<double> value;
    };
    const Case cases[] = {
        {"298.15", 298.15}, {" -.5 ", -0.5}, {"5.", 5.0},       {"1E+20", 1e20},
        {"1.5D-3", 1.5e-3}, {"+7", 7.0},     {"", std::nullopt}, {"1,5", std::nullopt},
        {"E5", std::nullopt}, {"1E", std::nullopt}, {"-", std::nullopt}, {"0x10", std::nullopt},
        // beyond a double below as above: refused, not read as 0
        {"1E-400", std::nullopt}, {"-2.5E-330", std::nullopt}, {"0.000E-500", 0.0}, {"0E+999", 0.0},
        {"4.9E-324", 4.9e-324},  // the smallest subnormal double is held
    };
    for (const auto& c : cases) EXPECT_EQ(parseNumberText(c.text), c.value) << "'" << c.text << "'";
    EXPECT_EQ(parseIntegerText(" -12 "), -12);
    EXPECT_EQ(parseIntegerText("+4"), 4);
    EXPECT_EQ(parseIntegerText("4.0"), std::nullopt);
    EXPECT_EQ(parseIntegerText("99999999999999999999"), std::nullopt);
}

// A typed text is one number, or it says why not: nothing, something else, or beyond a double.
namespace {

struct FaultCase {
    const char* text;
    NumberTextFault fault;
    double value;
};

void expectFaults(NumberTextCheck (*check)(std::string_view), std::initializer_list<FaultCase> cases) {
    for (const FaultCase& c : cases) {
        const NumberTextCheck r = check(c.text);
        EXPECT_EQ(r.fault, c.fault) << "'" << c.text << "'";
        EXPECT_EQ(r.value, c.value) << "'" << c.text << "'";
    }
}

}  // namespace

TEST(NumberText, CheckNumberTextNamesTheFault) {
    using F = NumberTextFault;
    expectFaults(checkNumberText, {
        {" 1000.5 ", F::none, 1000.5},   {"-1E308", F::none, -1e308},     {"", F::empty, 0.0},
        {"   ", F::empty, 0.0},          {"1.000.5", F::notANumber, 0.0}, {"1.5.7", F::notANumber, 0.0},
        {"1 5", F::notANumber, 0.0},     {"12abc", F::notANumber, 0.0},   {"1E400", F::overflow, 0.0},
        {"1E309", F::overflow, 0.0},     {"-1E309", F::overflow, 0.0},    {"1E-400", F::underflow, 0.0},
    });
}

// The editor's form: blanks, tabs and line ends anywhere are no part of the number, so a box of
// blanks holds none; the exponent only after E or e.
TEST(NumberText, CheckEditorNumberDropsBlanksAnywhere) {
    using F = NumberTextFault;
    expectFaults(checkEditorNumber, {
        {"1 000", F::none, 1000.0},    {" -2.5 E 3\n", F::none, -2500.0}, {"\t7\n", F::none, 7.0},
        {"126.5\r\n", F::none, 126.5},
        {"", F::empty, 0.0},           {" \t\n ", F::empty, 0.0},         {"1.5.7", F::notANumber, 0.0},
        {"1D3", F::notANumber, 0.0},   {"1E400", F::overflow, 0.0},       {"1E-400", F::underflow, 0.0},
    });
}

// A typed value: the whole text one number, a decimal comma read as a point, an empty box 0.
TEST(NumberText, TypedValue) {
    EXPECT_EQ(readTypedNumber("1,5"), 1.5);
    EXPECT_EQ(readTypedNumber(" 300,5 "), 300.5);
    EXPECT_EQ(readTypedNumber("  2.5E3xyz"), std::nullopt);
    EXPECT_EQ(readTypedNumber("1.000,5"), std::nullopt);
    EXPECT_EQ(readTypedNumber("1,5,7"), std::nullopt);
    EXPECT_EQ(readTypedNumber("abc"), std::nullopt);
    EXPECT_EQ(readTypedNumber(""), 0.0);
    EXPECT_EQ(readTypedNumber("", false), std::nullopt);
    EXPECT_EQ(readTypedNumber("-1e999"), std::nullopt);
}

// Printed and written values come back as they were (to their significant digits).
TEST(NumberText, ProjectFormsRoundTrip) {
    const double doubles[] = {298.15, 101.325, 0.5, -0.001, 1e-37, 1.23456789012345e100, -7.0, 12345.678};
    for (double v : doubles) {
        EXPECT_EQ(parseNumberText(printNumber(v)), v) << v;
        EXPECT_EQ(parseNumberText(writeDouble(v)), v) << v;
    }
    const float singles[] = {18.0153f, 0.1f, 1e-37f, 44.0095f, -3.5f, 1e7f};
    for (float v : singles) {
        const auto back = parseNumberText(writeSingle(v));
        ASSERT_TRUE(back.has_value());
        EXPECT_EQ(static_cast<float>(*back), v) << v;
    }
}

// A single stands for the number its written text gives, not for the binary value it widens to.
TEST(NumberText, WrittenSingleValueIsTheNumberOfItsText) {
    const std::pair<float, double> cases[] = {{92.011f, 92.011}, {46.0055f, 46.0055}, {0.1f, 0.1}, {1e-37f, 1e-37}, {-3.5f, -3.5}};
    for (const auto& [single, value] : cases) EXPECT_EQ(writtenSingleValue(single), value) << value;
}

// Leading-number rule: blanks skipped, the number ends at the first character that cannot
// continue it, no number gives 0.
TEST(NumberText, LeadingNumber) {
    struct Case {
        const char* text;
        double value;
    };
    const Case cases[] = {
        {"1,5", 1.0},        // a comma ends the number
        {"300.5", 300.5},    {"  12abc", 12.0},   {"abc", 0.0},       {"", 0.0},
        {"-.5", -0.5},       {"1.5E3x", 1500.0},  {"1.5e3", 1500.0},  {"1.5D3", 1500.0},
        {"1E", 1.0},         {"1E+", 1.0},        {"3.2.1", 3.2},     {"+7", 7.0},
        {"- 5", -5.0},       {"1 2", 12.0},       {".", 0.0},         {"E5", 0.0},
        {" 2003 ", 2003.0},  {" 1016,", 1016.0},  {"1.5E-2", 0.015},  {"-", 0.0},
        {"7-3", 7.0},        {"0.75", 0.75},
    };
    for (const auto& c : cases) EXPECT_DOUBLE_EQ(leadingNumber(c.text), c.value) << "'" << c.text << "'";

    const auto over = scanLeadingNumber("1E999");
    EXPECT_TRUE(over.overflow);
    EXPECT_EQ(over.value, 0.0);
    const auto under = scanLeadingNumber("1E-400");
    EXPECT_TRUE(under.underflow);
    EXPECT_FALSE(under.overflow);
    EXPECT_EQ(under.value, 0.0);
    EXPECT_FALSE(scanLeadingNumber("0.0E-400").underflow);
    EXPECT_FALSE(scanLeadingNumber("1E-300").underflow);
    EXPECT_EQ(scanLeadingNumber("12abc").length, 2u);
    EXPECT_EQ(scanLeadingNumber("abc").length, 0u);
    EXPECT_EQ(scanLeadingNumber("1E5").length, 3u);
    EXPECT_EQ(scanLeadingNumber("1Ex").length, 1u);
}

TEST(NumberText, RoundHalfEvenToInteger) {
    struct Case {
        double value;
        double expected;
    };
    const Case cases[] = {
        {2.5, 2.0},   {3.5, 4.0},   {-2.5, -2.0}, {-3.5, -4.0}, {0.5, 0.0},     {1.5, 2.0},
        {2.4999, 2.0}, {2.5000001, 3.0}, {-0.4, 0.0}, {-0.5, 0.0}, {7.0, 7.0},
        // 7 - index / 2 for the bank menu index 0, 1, 2: 7, 6.5 -> 6, 6.
        {7.0 - 0.0 / 2.0, 7.0}, {7.0 - 1.0 / 2.0, 6.0}, {7.0 - 2.0 / 2.0, 6.0},
        {4503599627370497.0, 4503599627370497.0},
    };
    for (const auto& c : cases) EXPECT_EQ(roundHalfEven(c.value), c.expected) << c.value;
    EXPECT_FALSE(std::signbit(roundHalfEven(-0.4)));
    EXPECT_TRUE(std::isnan(roundHalfEven(std::numeric_limits<double>::quiet_NaN())));
}

TEST(NumberText, RoundHalfEvenToDecimals) {
    struct Case {
        double value;
        int decimals;
        double expected;
    };
    const Case cases[] = {
        {0.125, 2, 0.12},        // exact half: even digit
        {0.375, 2, 0.38},
        {-0.125, 2, -0.12},
        {2.675, 2, 2.67},        // the double lies below the half
        {18.01528, 4, 18.0153},
        {647.096, 4, 647.096},
        {22.064001, 4, 22.064},
        {1.5, 0, 2.0},
        {2.5, 0, 2.0},
        {123.456, -1, 123.0},
    };
    for (const auto& c : cases) {
        EXPECT_DOUBLE_EQ(roundHalfEven(c.value, c.decimals), c.expected) << c.value << " to " << c.decimals;
    }
}

TEST(NumberText, RoundingIntoIntegers) {
    EXPECT_EQ(toInt16HalfEven(32767.4), 32767);
    EXPECT_EQ(toInt16HalfEven(32767.5), std::nullopt);
    EXPECT_EQ(toInt16HalfEven(-32768.5), -32768);
    EXPECT_EQ(toInt16HalfEven(-32769.0), std::nullopt);
    EXPECT_EQ(toInt16HalfEven(6.5), 6);
    EXPECT_EQ(toInt16HalfEven(std::numeric_limits<double>::quiet_NaN()), std::nullopt);
    EXPECT_EQ(toInt32HalfEven(2147483647.0), 2147483647);
    EXPECT_EQ(toInt32HalfEven(2147483647.5), std::nullopt);
    EXPECT_EQ(toInt32HalfEven(-1e300), std::nullopt);
}

// A typed comma arrives as a point; a pasted comma is left and ends the number.
TEST(NumberText, CommaToPoint) {
    EXPECT_EQ(commaToPoint("300,5"), "300.5");
    EXPECT_EQ(commaToPoint("1,5,2"), "1.5.2");
    EXPECT_EQ(commaToPoint("abc"), "abc");
    EXPECT_EQ(commaKeyToPoint(','), '.');
    EXPECT_EQ(commaKeyToPoint('a'), 'a');
    EXPECT_DOUBLE_EQ(leadingNumber(commaToPoint("300,5")), 300.5);
    EXPECT_DOUBLE_EQ(leadingNumber("1,5"), 1.0);
}

TEST(NumberKeyFilter, ZahlTasteFiltern) {
    struct Case {
        int key;
        bool accepted;
        int after;
    };
    const Case cases[] = {
        {'0', true, '0'}, {'9', true, '9'}, {'E', true, 'E'}, {'e', true, 'e'}, {',', true, '.'},
        {'.', true, '.'}, {'-', true, '-'}, {13, true, 13},   {8, true, 8},     {127, true, 127},
        {'a', false, 'a'}, {'+', false, '+'}, {' ', false, ' '}, {'D', false, 'D'}, {3, false, 3},
        {'x', false, 'x'},
    };
    for (const auto& c : cases) {
        int k = c.key;
        EXPECT_EQ(ZahlTasteFiltern(k), c.accepted) << c.key;
        EXPECT_EQ(k, c.after) << c.key;
    }
}

// A single-precision field: 0, and magnitudes from FLT_MIN (3.4028235E+38 the largest) as a
// single's seven written digits give it back (".1175494E-37").
TEST(ValueLimits, FitsSingle) {
    struct Case {
        double value;
        bool fits;
    };
    const Case cases[] = {
        {0.0, true},          {-0.0, true},        {1.0, true},         {-3.4028234663852886e38, true},
        {3.4028236e38, false}, {1e39, false},      {1.175494e-38, true}, {1.1754939e-38, false},
        {-1e-50, false},      {1e-45, false},      {std::numeric_limits<double>::quiet_NaN(), false},
        {std::numeric_limits<double>::infinity(), false},
    };
    for (const auto& c : cases) EXPECT_EQ(fitsSingle(c.value), c.fits) << c.value;
    const auto written = parseNumberText(".1175494E-37");
    ASSERT_TRUE(written.has_value());
    EXPECT_TRUE(fitsSingle(*written));
}
