/*
 * Checks that every number form in the program gives the same point-decimal text, and parses it
 * back, when the C++ global locale or the C locale uses a decimal comma. Each test builds a
 * reference string first, then switches locale and compares against it. TearDown resets both
 * locales so the switch does not leak into later tests.
 */
#include <gtest/gtest.h>

#include <clocale>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <locale>
#include <stdexcept>
#include <string>

#include "common/atomic_file.hpp"
#include "common/fixed_format.hpp"
#include "common/number_text.hpp"
#include "scratch_folder.hpp"

using namespace vestral;

namespace {

// A German-style number punctuation built here, since the test machine may lack de_DE.
struct CommaPunct : std::numpunct<char> {
    char do_decimal_point() const override { return ','; }
    char do_thousands_sep() const override { return '.'; }
    // With grouping "\3", a form that honoured this locale would print 1234.5 as "1.234,5" and so
    // differ from the reference.
    std::string do_grouping() const override { return "\3"; }
};

// Every form written and read under the current locale settings.
std::string allForms() {
    std::string s;
    s += formatE(298.15, 13, 7) + "|" + formatD(298.15, 20, 14) + "|" + formatF(1234.5, 10, 2) + "|";
    s += formatG(298.15, 13, 7) + "|" + formatEe(1.0, 13, 7, 3) + "|" + formatI(12345, 6) + "|";
    s += formatShortReal(298.15) + "|" + formatLongRealD(-123.45678901234) + "|";
    s += printNumber(0.5) + "|" + printNumber(1234.5) + "|" + writeDouble(101.325) + "|";
    s += writeSingle(18.0153f) + "|" + printInteger(1234);
    return s;
}

struct ReadBack {
    double field;
    double leading;
    double text;
};

ReadBack readAll() {
    return {parseRealField("0.2981500E+03", 7).value, leadingNumber("300.5"),
            parseNumberText("1234.5").value_or(-1.0)};
}

class GermanLocale : public ::testing::Test {
protected:
    void TearDown() override {
        std::locale::global(std::locale::classic());
        std::setlocale(LC_ALL, "C");
    }
};

}  // namespace

TEST_F(GermanLocale, FormsIgnoreTheGlobalLocale) {
    // Built before any switch, so the later comparison shows only what the locale change altered.
    const std::string reference = allForms();
    EXPECT_EQ(reference,
              "0.2981500E+03|0.29815000000000D+03|   1234.50|"
              " 298.1500    |.1000000E+001| 12345|"
              ".2981500E+03|-.12345678901234D+03|"
              " .5| 1234.5|101.325|18.0153| 1234 ");

    // The new locale takes ownership of the facet, so the raw new is not deleted here.
    std::locale::global(std::locale(std::locale::classic(), new CommaPunct));
    EXPECT_EQ(allForms(), reference);
    const auto back = readAll();
    EXPECT_DOUBLE_EQ(back.field, 298.15);
    EXPECT_DOUBLE_EQ(back.leading, 300.5);
    EXPECT_DOUBLE_EQ(back.text, 1234.5);

    // Streams handed to the atomic writer write a point too.
    const vestral::test::ScratchFolder folder("vestral_common_locale");
    const auto target = folder / "locale_test.txt";
    ASSERT_TRUE(writeFileAtomic(target, [](std::ostream& out) {
        out << 298.15;
        return true;
    }));
    // Binary mode keeps newline translation from changing the compared text.
    std::ifstream in(target, std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "298.15");
}

TEST_F(GermanLocale, FormsIgnoreTheCLocale) {
    const std::string reference = allForms();
    // The second name is tried only if the first returns null; either one succeeding is enough.
    ASSERT_TRUE(std::setlocale(LC_ALL, "de_DE.UTF-8") || std::setlocale(LC_ALL, "de_DE"))
        << "no German locale installed (scripts/setup-deps provides de_DE.UTF-8)";
    // Proves the C locale really uses a comma, otherwise the later equality would show nothing.
    ASSERT_STREQ(std::localeconv()->decimal_point, ",");
    try {
        // setlocale with nullptr returns the current name, which is used to move the C++ global
        // locale too.
        std::locale::global(std::locale(std::setlocale(LC_ALL, nullptr)));
    } catch (const std::runtime_error&) {
        // the C++ library may not know the name; the C locale is set all the same
    }
    EXPECT_EQ(allForms(), reference);
    const auto back = readAll();
    EXPECT_DOUBLE_EQ(back.field, 298.15);
    EXPECT_DOUBLE_EQ(back.leading, 300.5);
    EXPECT_DOUBLE_EQ(back.text, 1234.5);
}
