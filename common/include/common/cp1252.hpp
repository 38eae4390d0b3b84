#pragma once

// Windows-1252 text (single bytes, as in the German text files) to and from UTF-8.

#include <string>
#include <string_view>
#include <vector>

namespace vestral {

// Every byte becomes its character in UTF-8; the five unassigned bytes map to U+0081, U+008D,
// U+008F, U+0090 and U+009D.
std::string cp1252ToUtf8(std::string_view bytes);
// Every character becomes its Windows-1252 byte; a character without one, or a malformed UTF-8
// sequence, becomes '?' and clears *lossless when given.
std::string utf8ToCp1252(std::string_view utf8, bool* lossless = nullptr);
// False when a byte is one of the five that Windows-1252 leaves unassigned (0x81, 0x8D, 0x8F,
// 0x90, 0x9D): no text written in it holds them.
bool cp1252Defined(std::string_view bytes);

// A text that opens with the UTF-8 byte-order mark was saved in UTF-8, not in Windows-1252.
inline bool opensWithUtf8Mark(std::string_view text) { return text.starts_with("\xEF\xBB\xBF"); }

// A line of a text file that cannot have been written in Windows-1252: it opens with the UTF-8
// byte-order mark (line 1 only), or holds a byte Windows-1252 leaves unassigned (the first such
// byte of the line).
struct Cp1252Fault {
    long line = 0;  // 1-based; lines end at LF
    bool utf8Mark = false;
    unsigned char byte = 0;  // the unassigned byte, when not utf8Mark
    std::string byteText() const;  // the byte as "0x81"
};
// Every such line of the text, in order.
std::vector<Cp1252Fault> cp1252Faults(std::string_view text);

}  // namespace vestral
