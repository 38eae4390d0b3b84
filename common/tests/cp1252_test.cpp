#include <gtest/gtest.h>

#include <string>

#include "common/cp1252.hpp"

using namespace vestral;

namespace {

struct CodecCase {
    const char* utf8;
    const char* bytes;
};

}  // namespace

// German text of the report files: each special character is one byte.
TEST(Cp1252, GermanCharacters) {
    const CodecCase cases[] = {
        {"\xC3\xA4\xC3\xB6\xC3\xBC", "\xE4\xF6\xFC"},                // ä ö ü
        {"\xC3\x84\xC3\x96\xC3\x9C", "\xC4\xD6\xDC"},                // Ä Ö Ü
        {"\xC3\x9F", "\xDF"},                                        // ß
        {"\xC2\xB0" "C", "\xB0" "C"},                                // °C
        {"\xC2\xA7" "D", "\xA7" "D"},                                // the section mark of the report
        {"\xE2\x82\xAC", "\x80"},                                    // €
        {"\xE2\x80\x9E" "Zitat\xE2\x80\x9C", "\x84" "Zitat\x93"},    // „Zitat“
        {"\xC2\xB5" "mol", "\xB5" "mol"},                            // µmol
        {"Gr\xC3\xB6\xC3\x9F" "e 25 \xC2\xB0" "C, 3 \xE2\x82\xAC", "Gr\xF6\xDF" "e 25 \xB0" "C, 3 \x80"},
        {"W\xC3\xA4rmekap. f\xC3\xBCr Fl\xC3\xBCssigkeit", "W\xE4rmekap. f\xFCr Fl\xFCssigkeit"},
        {"plain ASCII\r\n", "plain ASCII\r\n"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(utf8ToCp1252(c.utf8), c.bytes) << c.utf8;
        EXPECT_EQ(cp1252ToUtf8(c.bytes), c.utf8) << c.utf8;
    }
}

TEST(Cp1252, EveryByteRoundTrips) {
    std::string all;
    for (int b = 0; b < 256; ++b) all.push_back(static_cast<char>(b));
    const std::string utf8 = cp1252ToUtf8(all);
    bool lossless = false;
    EXPECT_EQ(utf8ToCp1252(utf8, &lossless), all);
    EXPECT_TRUE(lossless);
}

TEST(Cp1252, CharactersWithoutAByteBecomeQuestionMarks) {
    const CodecCase cases[] = {
        {"\xCE\xA9", "?"},               // Greek capital omega
        {"a\xF0\x9F\x98\x80z", "a?z"},   // a four-byte character
        {"\xC3", "?"},                   // cut sequence
        {"\xE2\x82", "??"},
        {"\xC0\xAF", "??"},              // overlong form of "/"
        {"\xED\xA0\x80", "???"},         // a surrogate
        {"\xFF", "?"},
    };
    for (const auto& c : cases) {
        bool lossless = true;
        EXPECT_EQ(utf8ToCp1252(c.utf8, &lossless), c.bytes);
        EXPECT_FALSE(lossless);
    }
}
