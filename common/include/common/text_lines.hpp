#pragma once

// The lines of a text held in memory: each ends at LF, a CR before it is dropped; a line end at
// the very end of the text opens no further line. readFileBytes() gives a file's text for it.

#include <cstddef>
#include <filesystem>
#include <fstream>
#include <istream>
#include <iterator>
#include <optional>
#include <string>
#include <string_view>

namespace vestral {

class TextLines {
public:
    explicit TextLines(std::string_view text) : text_(text) {}
    explicit TextLines(const char* text) : TextLines(std::string_view(text)) {}
    TextLines(std::string&&) = delete;  // keeps a view: no temporaries

    // The next line without its line end; false at the end of the text.
    bool next(std::string_view& line) {
        if (pos_ >= text_.size()) return false;
        auto end = text_.find('\n', pos_);
        ended_ = end != std::string_view::npos;
        if (!ended_) end = text_.size();
        line = text_.substr(pos_, end - pos_);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        pos_ = end + (ended_ ? 1 : 0);
        ++number_;
        return true;
    }
    bool atEnd() const { return pos_ >= text_.size(); }
    // 1-based number of the line last read (0 before the first).
    long number() const { return number_; }
    // The line last read ends the text without a line end behind it.
    bool lastUnterminated() const { return !ended_; }

private:
    std::string_view text_;
    std::size_t pos_ = 0;
    long number_ = 0;
    bool ended_ = true;
};

// The number of the first line that ends with a CR alone (the line ends of old Macintosh files,
// which TextLines would take for one line); 0 when there is none.
inline long loneCarriageReturnLine(std::string_view text) {
    long line = 1;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\n') ++line;
        if (text[i] == '\r' && (i + 1 == text.size() || text[i + 1] != '\n')) return line;
    }
    return 0;
}

// The next line of a stream without its line end (LF, or CR LF); false at the end.
inline bool nextLine(std::istream& in, std::string& line) {
    if (!std::getline(in, line)) return false;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    return true;
}

// A line that carries no record: empty, blanks and tabs only, or the end-of-file mark (Ctrl-Z)
// that old editors leave. Such lines may follow the last record of a run file.
inline bool blankLine(std::string_view line) { return line.find_first_not_of(" \t\r\x1a") == std::string_view::npos; }

// A text without the spaces at its ends (tabs and other characters stay); empty when it holds
// nothing else.
inline std::string_view trimSpaces(std::string_view text) {
    const auto a = text.find_first_not_of(' ');
    if (a == std::string_view::npos) return {};
    return text.substr(a, text.find_last_not_of(' ') - a + 1);
}

// The whole content of a file as it stands; nothing when it cannot be opened or read.
inline std::optional<std::string> readFileBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    if (in.bad()) return std::nullopt;
    return text;
}

}  // namespace vestral
