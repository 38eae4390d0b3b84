/*
 * Converts between Windows-1252 bytes and UTF-8 text and finds bytes that Windows-1252 leaves
 * unassigned. Bytes 0x80 to 0x9F go through a 32-entry table and every other byte maps to the code
 * point of equal value; the reverse looks code points up in the same table. Code points with no
 * byte and malformed UTF-8 become '?' and clear the lossless flag. cp1252Faults reports the first
 * unassigned byte of each line and a leading UTF-8 mark.
 */
#include "common/cp1252.hpp"

#include <array>
#include <cstdio>
#include <cstdint>

namespace vestral {

namespace {

// Bytes 0x80..0x9F; the others equal their Unicode code point. Mapping after the Unicode
// consortium's table CP1252.TXT; the unassigned bytes keep their C1 code point.
constexpr std::array<std::uint16_t, 32> kHighTable = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

// At most three bytes are written: callers pass only bytes and uint16_t table entries, all below
// 0x10000.
void appendUtf8(std::string& out, std::uint32_t cp) {
    if (cp < 0x80) {
        out.push_back(static_cast<char>(cp));
    } else if (cp < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    }
}

// Decodes one UTF-8 sequence at text[pos]; returns false (and consumes one byte) when malformed.
bool decodeUtf8(std::string_view text, std::size_t& pos, std::uint32_t& cp) {
    const auto b0 = static_cast<unsigned char>(text[pos]);
    int extra = 0;
    std::uint32_t min = 0;
    if (b0 < 0x80) {
        cp = b0;
        ++pos;
        return true;
    } else if ((b0 & 0xE0) == 0xC0) {
        extra = 1;
        cp = b0 & 0x1F;
        min = 0x80;
    } else if ((b0 & 0xF0) == 0xE0) {
        extra = 2;
        cp = b0 & 0x0F;
        min = 0x800;
    } else if ((b0 & 0xF8) == 0xF0) {
        extra = 3;
        cp = b0 & 0x07;
        min = 0x10000;
    } else {
        ++pos;
        return false;
    }
    // The last continuation byte lies at pos + extra, so that index must be below the size; a
    // sequence cut off by the text's end is malformed and only its lead byte is consumed, so a
    // trailing E2 82 gives two malformed bytes.
    if (pos + static_cast<std::size_t>(extra) >= text.size()) {
        ++pos;
        return false;
    }
    for (int k = 1; k <= extra; ++k) {
        const auto b = static_cast<unsigned char>(text[pos + static_cast<std::size_t>(k)]);
        if ((b & 0xC0) != 0x80) {
            ++pos;
            return false;
        }
        cp = (cp << 6) | (b & 0x3F);
    }
    // Overlong forms (below min, such as C0 80 for 0), values past 0x10FFFF and surrogates are
    // refused.
    if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
        ++pos;
        return false;
    }
    pos += static_cast<std::size_t>(extra) + 1;
    return true;
}

}  // namespace

std::string cp1252ToUtf8(std::string_view bytes) {
    std::string out;
    // Bytes below 0x80 stay one byte; the extra eighth is only a first guess for the longer ones.
    out.reserve(bytes.size() + bytes.size() / 8);
    for (char ch : bytes) {
        const auto b = static_cast<unsigned char>(ch);
        const std::uint32_t cp = (b >= 0x80 && b <= 0x9F) ? kHighTable[b - 0x80] : b;
        appendUtf8(out, cp);
    }
    return out;
}

std::string utf8ToCp1252(std::string_view utf8, bool* lossless) {
    if (lossless) *lossless = true;
    std::string out;
    out.reserve(utf8.size());
    std::size_t pos = 0;
    while (pos < utf8.size()) {
        std::uint32_t cp = 0;
        int byte = -1;
        if (decodeUtf8(utf8, pos, cp)) {
            // ASCII and 0xA0..0xFF are their own byte; other code points go to the table, where
            // the unassigned bytes, stored as themselves, also map back to their byte.
            if (cp < 0x80 || (cp >= 0xA0 && cp <= 0xFF)) {
                byte = static_cast<int>(cp);
            } else {
                // A linear search of the 32 entries; the last match wins.
                for (std::size_t k = 0; k < kHighTable.size(); ++k) {
                    if (kHighTable[k] == cp) byte = static_cast<int>(0x80 + k);
                }
            }
        }
        // '?' stands for each code point with no byte and for each malformed byte.
        if (byte < 0) {
            byte = '?';
            if (lossless) *lossless = false;
        }
        out.push_back(static_cast<char>(byte));
    }
    return out;
}

bool cp1252Defined(std::string_view bytes) {
    for (const char c : bytes) {
        const auto b = static_cast<unsigned char>(c);
        // An unassigned byte is one whose table entry equals the byte itself.
        if (b >= 0x80 && b <= 0x9F && kHighTable[b - 0x80] == b) return false;
    }
    return true;
}

std::string Cp1252Fault::byteText() const {
    char text[8];
    std::snprintf(text, sizeof text, "0x%02X", byte);
    return text;
}

std::vector<Cp1252Fault> cp1252Faults(std::string_view text) {
    std::vector<Cp1252Fault> faults;
    long line = 1;
    bool faulty = false;  // this line is listed already
    if (opensWithUtf8Mark(text)) {
        faults.push_back({1, true, 0});
        text.remove_prefix(3);
        faulty = true;
    }
    // Only the first unassigned byte of a line is listed; each LF starts a new line and clears the
    // flag.
    for (const char c : text) {
        if (c == '\n') {
            ++line;
            faulty = false;
        } else if (!faulty && !cp1252Defined(std::string_view(&c, 1))) {
            faults.push_back({line, false, static_cast<unsigned char>(c)});
            faulty = true;
        }
    }
    return faults;
}

}  // namespace vestral
