#include <gtest/gtest.h>

#include <string>
#include <vector>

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

// The lines a Windows-1252 file cannot hold: the five bytes the code page leaves unassigned
// (0x81, 0x8D, 0x8F, 0x90, 0x9D, after the Unicode consortium's CP1252.TXT) and a UTF-8 mark.
TEST(Cp1252, FaultsNameTheirLines) {
    struct Case {
        const char* name;
        std::string text;
        std::vector<Cp1252Fault> faults;
    };
    const Case cases[] = {
        {"assigned bytes of the upper half", "\x80\x8A\x9F\r\n\xC4\xD6\xDC\xDF\xE4\r\n", {}},
        {"0x81 after a name", "1333-74-0\r\n*Wasserstoff\r\nWASSERSTOFF\r\nHYDROGEN\x81\r\n", {{4, false, 0x81}}},
        {"each unassigned byte on its line", "\x81\n\x8D\n\x8F\n\x90\n\x9D",
         {{1, false, 0x81}, {2, false, 0x8D}, {3, false, 0x8F}, {4, false, 0x90}, {5, false, 0x9D}}},
        {"two in one line: the first", "A\x8F\x81\r\nB\r\n", {{1, false, 0x8F}}},
        {"UTF-8 mark, then a byte on line 2", "\xEF\xBB\xBFX\x9D\r\nY\x90\r\n", {{1, true, 0}, {2, false, 0x90}}},
        {"a UTF-8 mark elsewhere is three assigned bytes", "X\r\n\xEF\xBB\xBF\r\n", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<Cp1252Fault> found = cp1252Faults(c.text);
        ASSERT_EQ(found.size(), c.faults.size());
        for (std::size_t k = 0; k < found.size(); ++k) {
            EXPECT_EQ(found[k].line, c.faults[k].line);
            EXPECT_EQ(found[k].utf8Mark, c.faults[k].utf8Mark);
            EXPECT_EQ(found[k].byte, c.faults[k].byte);
        }
    }
    EXPECT_EQ((Cp1252Fault{4, false, 0x81}).byteText(), "0x81");
    EXPECT_EQ((Cp1252Fault{4, false, 0x9D}).byteText(), "0x9D");
}
