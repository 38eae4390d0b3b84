/*
 * Reads and writes XY point files: plain text whose first line is a comment and whose further
 * lines each hold an x and a y, written in the CP1252 code page with CRLF line ends. readXYFile
 * and readXYText split the bytes into lines and take the comment together with any text lines that
 * follow it. They pick one separator from the first data line and judge every data line field by
 * field through readXYField, returning at the first bad line a refusal that names it. The writers
 * go the other way: the comment is flattened to one line and converted, active points are written
 * with a decimal point, and xyCommentLosses lists what that conversion would drop.
 */
#include "diagrams/XYPunktdatei.hpp"

#include "common/cp1252.hpp"
#include "common/number_text.hpp"
#include "common/text_lines.hpp"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstdio>
#include <cmath>
#include <optional>
#include <system_error>

namespace vestral::diagrams {

namespace {

// True for an empty line too, since it then holds no character other than blanks and tabs.
bool isBlank(std::string_view line) {
    return line.find_first_not_of(" \t") == std::string_view::npos;
}

// A line without the blanks and tabs at its end.
std::string_view withoutTrailingSpace(std::string_view line) {
    const auto last = line.find_last_not_of(" \t");
    return line.substr(0, last == std::string_view::npos ? 0 : last + 1);
}

// A part that reads as one number from its first to its last character, with a decimal comma
// allowed: "2,5" passes, while "2,5x" and "" fail.
bool wholeNumber(std::string_view part) {
    std::string text(part);
    for (char& c : text)
        if (c == ',') c = '.';
    const auto n = scanLeadingNumber(text);
    return n.length > 0 && n.length == text.size();
}

// Blanks that split a field into parts which each read as a number: two numbers, not one.
bool twoNumbers(std::string_view field) {
    // Splits only at blanks and tabs, and any part that is not a whole number ends the check with
    // false, so "1 x" is one bad field rather than two numbers. Example: "1,5 2" gives the parts
    // "1,5" and "2", both numbers, so the result is true; "12" alone is one part and gives false.
    int parts = 0;
    std::size_t k = 0;
    while (k < field.size()) {
        while (k < field.size() && (field[k] == ' ' || field[k] == '\t')) ++k;
        if (k == field.size()) break;
        const std::size_t from = k;
        while (k < field.size() && field[k] != ' ' && field[k] != '\t') ++k;
        if (!wholeNumber(field.substr(from, k - from))) return false;
        ++parts;
    }
    return parts > 1;
}

// The "Zeile N: " prefix is added only for a line number above 0; file-level refusals pass 0 and
// keep the bare text.
XYLeseErgebnis refused(long line, const std::string& why) {
    XYLeseErgebnis r;
    r.line = line;
    r.error = line > 0 ? "Zeile " + std::to_string(line) + ": " + why : why;
    return r;
}

}  // namespace

// The two-number test comes first because the next step drops every blank and would join "1 2"
// into "12". Blanks and tabs are then removed and commas turned into points, so "- 1,5" reads as
// -1.5. An empty field is keineZahl, text with no leading number or with a rest after it is
// mehrAlsZahl, and range faults come from xyValue.
XYFeld readXYField(std::string_view field) {
    if (twoNumbers(field)) return {0, XYFeldFehler::zweiZahlen};
    std::string text;
    for (char c : field)
        if (c != ' ' && c != '\t') text.push_back(c == ',' ? '.' : c);
    const LeadingNumber n = scanLeadingNumber(text);
    if (n.length == 0) return {0, text.empty() ? XYFeldFehler::keineZahl : XYFeldFehler::mehrAlsZahl};
    if (n.length < text.size()) return {0, XYFeldFehler::mehrAlsZahl};
    return xyValue(n);
}

// Maps the faults of checkNumberText onto the same XYFeldFehler values that readXYField uses, so
// both kinds of input share xyFieldFault's messages.
XYFeld xyTypedField(std::string_view text) {
    const NumberTextCheck c = checkNumberText(commaToPoint(text));
    switch (c.fault) {
    case NumberTextFault::none: return {c.value, XYFeldFehler::keiner};
    case NumberTextFault::empty: return {0, XYFeldFehler::keineZahl};
    case NumberTextFault::notANumber: return {0, XYFeldFehler::mehrAlsZahl};
    case NumberTextFault::overflow: return {0, XYFeldFehler::zuGross};
    case NumberTextFault::underflow: return {0, XYFeldFehler::zuKlein};
    }
    return {};
}

// An infinite or NaN value counts as too large, just as an overflow reported by the scan does.
XYFeld xyValue(const LeadingNumber& n) {
    if (n.overflow || !std::isfinite(n.value)) return {0, XYFeldFehler::zuGross};
    if (n.underflow) return {0, XYFeldFehler::zuKlein};
    return {n.value, XYFeldFehler::keiner};
}

// keineZahl leaves out the quoted field, since the field is then empty or all blanks.
std::string xyFieldFault(const XYFeld& f, std::string_view field) {
    const std::string wie = "\"" + std::string(field) + "\"";
    switch (f.fehler) {
    case XYFeldFehler::keiner: return {};
    case XYFeldFehler::keineZahl: return "keine Zahl";
    case XYFeldFehler::mehrAlsZahl: return wie + " ist keine Zahl";
    case XYFeldFehler::zweiZahlen: return wie + ": zwei Zahlen in einem Feld";
    case XYFeldFehler::zuGross: return wie + ": Zahl außerhalb des Zahlenbereichs (größter Betrag 1.797693E+308)";
    case XYFeldFehler::zuKlein: return wie + ": Zahl unterhalb des Zahlenbereichs (kleinster Betrag 4.9E-324)";
    }
    return {};
}

std::string xyFieldRefusal(long line, int column, const XYFeld& f, std::string_view field) {
    return "Zeile " + std::to_string(line) + ", Spalte " + std::to_string(column) + ": " + xyFieldFault(f, field);
}

// A single blank as separator collapses runs of blanks and never yields an empty field, so "1   2"
// gives two fields; tabs are not split at here. An empty separator leaves the line whole. Any
// other separator splits exactly and keeps empty fields: "1;;2" gives "1", "" and "2", and a
// trailing ";" gives an empty last field.
std::vector<std::string_view> splitFields(std::string_view line, std::string_view sep) {
    std::vector<std::string_view> fields;
    if (sep == " ") {
        std::size_t k = 0;
        while (k < line.size()) {
            k = std::min(line.find_first_not_of(' ', k), line.size());
            if (k == line.size()) break;
            const std::size_t end = std::min(line.find(' ', k), line.size());
            fields.push_back(line.substr(k, end - k));
            k = end;
        }
        return fields;
    }
    if (sep.empty()) return {line};
    std::size_t start = 0;
    for (auto at = line.find(sep); at != std::string_view::npos; at = line.find(sep, start)) {
        fields.push_back(line.substr(start, at - start));
        start = at + sep.size();
    }
    fields.push_back(line.substr(start));
    return fields;
}

// Rows with fewer than atLeast fields are left out, and 0 means that no row qualified. Example:
// sizes 3, 2 and 1 with atLeast 2 give 2.
std::size_t fewestFields(const std::vector<std::vector<std::string_view>>& rows, std::size_t atLeast) {
    std::size_t fewest = 0;
    for (const auto& r : rows)
        if (r.size() >= atLeast && (fewest == 0 || r.size() < fewest)) fewest = r.size();
    return fewest;
}

// Example: "1,5,2,5" split by "," has 4 fields where the other lines have 2, so the message adds
// the hint about a decimal comma.
std::string extraFieldsFault(std::size_t fields, std::size_t fewest, std::string_view sep, std::string_view of) {
    if (fields <= fewest) return {};
    return std::to_string(fields) + " Felder, andere Zeilen " + std::string(of) + " haben " + std::to_string(fewest) +
           (sep == "," ? " (Dezimalkomma bei Komma als Trennzeichen?)" : "");
}

// CR, LF and CRLF each end one line. An empty line between two breaks is kept, but a break at the
// very end adds no empty last line.
std::vector<std::string_view> splitTextLines(std::string_view text) {
    std::vector<std::string_view> lines;
    std::size_t start = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\r' && text[i] != '\n') continue;
        lines.push_back(text.substr(start, i - start));
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
        start = i + 1;
    }
    if (start < text.size()) lines.push_back(text.substr(start));
    return lines;
}

// Each candidate that is found overwrites the one before, so the later one in the list wins: tab
// over semicolon over comma over blank. Example: "1,5; 2" gives ";", so the comma stays inside the
// field as a decimal comma. The result is empty when the line holds none of them.
std::string detectSeparator(std::string_view line) {
    std::string sep;
    for (std::string_view c : {" ", ",", ";", "\t"})
        if (line.find(c) != std::string_view::npos) sep = c;
    return sep;
}

namespace {

// A line as a point line looks: its x and y fields (the first two by its own separator, empty
// ones aside; further columns are ignored) begin with a number, blanks inside them ignored.
// Whether it holds a point is judged later.
bool numberLine(std::string_view line) {
    const std::string_view l = withoutTrailingSpace(line);
    int judged = 0;
    for (const std::string_view field : splitFields(l, detectSeparator(l))) {
        std::string text;
        for (const char c : field)
            if (c != ' ' && c != '\t') text.push_back(c == ',' ? '.' : c);
        if (text.empty()) continue;
        if (scanLeadingNumber(text).length == 0) return false;
        if (++judged == 2) break;
    }
    return true;
}

// The end (one past the last line) of the comment: lines 2, 3, ... up to the last text line
// before the first line of numbers are the rest of a comment an earlier writer broke at a pasted
// line break; 1 when there are none.
std::size_t commentEnd(const std::vector<std::string_view>& lines) {
    std::size_t end = 1;
    for (std::size_t i = 1; i < lines.size(); ++i) {
        if (isBlank(lines[i])) continue;
        if (numberLine(lines[i])) break;
        end = i + 1;
    }
    return end;
}

}  // namespace

// Empty input gives ok with no points. Every refusal returns a new result at once, so points read
// before the bad line are not in what is returned. Points are kept in file order.
XYLeseErgebnis readXYText(std::string_view bytes) {
    auto lines = splitTextLines(bytes);
    XYLeseErgebnis r;
    r.ok = true;
    if (lines.empty()) return r;
    const std::size_t ende = commentEnd(lines);
    // The first line and any continuation lines are joined with one blank each, then converted
    // from CP1252 bytes to UTF-8.
    std::string comment(lines[0]);
    for (std::size_t i = 1; i < ende; ++i) comment += " " + std::string(lines[i]);
    r.content.comment = cp1252ToUtf8(comment);
    // commentLines counts all comment lines, the first one included. Example: ende 3 gives the
    // notice "Zeilen 2 bis 3 ...".
    if (ende > 1) {
        r.commentLines = static_cast<long>(ende);
        r.notice = ende == 2 ? "Zeile 2 enthält keine Zahlen und gehört zum Kommentar"
                             : "Zeilen 2 bis " + std::to_string(ende) + " enthalten keine Zahlen und gehören zum Kommentar";
        r.notice += " (Zeilenumbruch im Kommentar)";
    }

    // The data lines with their fields, by the separator of the first one.
    struct Datenzeile {
        long nr;
        std::string_view text;
        std::vector<std::string_view> fields;
    };
    std::vector<Datenzeile> data;
    std::string sep;
    // Line numbers are 1-based positions in the whole text, so blank lines and comment lines still
    // count.
    for (std::size_t i = ende; i < lines.size(); ++i) {
        if (isBlank(lines[i])) continue;
        const auto line = withoutTrailingSpace(lines[i]);
        // Only the first data line picks the separator and every later line is split by it, so in
        // a file mixing ";" and tabs the first line's choice decides.
        if (data.empty()) sep = detectSeparator(line);
        data.push_back({static_cast<long>(i + 1), line, splitFields(line, sep)});
    }
    // The fewest fields of a line: a line with more was not written with the others' columns.
    std::vector<std::vector<std::string_view>> rows;
    rows.reserve(data.size());
    for (const auto& d : data) rows.push_back(d.fields);
    // Lines with fewer than two fields are left out of the minimum; they are refused on their own
    // below.
    const std::size_t fewest = fewestFields(rows, 2);

    for (const auto& d : data) {
        // An empty separator means the first data line holds no separator at all, and so holds
        // only one field.
        if (sep.empty() || d.fields.size() < 2) return refused(d.nr, "keine zwei Zahlen");
        // A blank separator is exempt because splitFields already swallows runs of blanks.
        if (sep != " " && d.text.find(sep + sep) != std::string_view::npos)
            return refused(d.nr, "zwei Trennzeichen hintereinander (ein leeres Feld)");
        if (const auto extra = extraFieldsFault(d.fields.size(), fewest, sep, "der Datei"); !extra.empty())
            return refused(d.nr, extra);
        stand::PunktSatz p;
        // Only the first two fields are read. Further columns pass only when every other line with
        // at least two fields has as many, as the check above decides.
        for (int c = 0; c < 2; ++c) {
            const auto field = d.fields[static_cast<std::size_t>(c)];
            const XYFeld f = readXYField(field);
            if (f.fehler != XYFeldFehler::keiner) {
                XYLeseErgebnis e;
                e.line = d.nr;
                // The raw field bytes are converted to UTF-8, so the message shows them as the
                // file holds them.
                e.error = xyFieldRefusal(d.nr, c + 1, f, cp1252ToUtf8(field));
                return e;
            }
            (c == 0 ? p.x : p.y) = f.wert;
        }
        // The cap is checked before a point is added, so exactly kMaxXYPunkte points are accepted
        // and the next line is refused.
        if (r.content.points.size() >= static_cast<std::size_t>(kMaxXYPunkte))
            return refused(d.nr, "mehr als " + std::to_string(kMaxXYPunkte) + " Punkte");
        r.content.points.push_back(p);
    }
    return r;
}

// A directory and any exception from readFileBytes both lead to the same "kann nicht gelesen
// werden" refusal. The error_code keeps is_directory from throwing.
XYLeseErgebnis readXYFile(const std::filesystem::path& path) {
    std::error_code ec;
    std::optional<std::string> bytes;
    if (!std::filesystem::is_directory(path, ec)) {
        try {
            bytes = readFileBytes(path);
        } catch (const std::exception&) {
            bytes.reset();
        }
    }
    const std::string name = path.filename().string();
    if (!bytes) return refused(0, "Die Datei " + name + " kann nicht gelesen werden.");
    XYLeseErgebnis r = readXYText(*bytes);
    // A text that read without refusal but holds no points is refused here; this includes an empty
    // file and a file that holds only a comment.
    if (r.ok && r.content.points.empty()) return refused(0, "Die Datei " + name + " enthält keine Punkte.");
    // The file name goes in front of line-level messages. Refusals made above already name the
    // file.
    if (!r.error.empty()) r.error = "Datei " + name + ", " + r.error;
    if (!r.notice.empty()) r.notice = "Datei " + name + ": " + r.notice + ".";
    return r;
}

namespace {

// The code point of one UTF-8 character (its lead byte's payload and those of its continuation bytes).
char32_t codePoint(std::string_view c) {
    // Example: "é" is C3 A9. The lead byte gives 0x03 and the continuation byte 0x29, so 0x03 << 6
    // | 0x29 = 0xE9.
    const auto lead = static_cast<unsigned char>(c[0]);
    char32_t v = lead >= 0xF0 ? lead & 0x07u : lead >= 0xE0 ? lead & 0x0Fu : lead >= 0xC0 ? lead & 0x1Fu : lead;
    for (std::size_t i = 1; i < c.size(); ++i) v = (v << 6) | (static_cast<unsigned char>(c[i]) & 0x3Fu);
    return v;
}

// A character that shows nothing of itself: controls, blanks and joiners of no or odd width, line
// and paragraph separators, direction marks, variation selectors, tags and the byte-order mark.
bool showsNothing(char32_t v) {
    return v < 0x20 || (v >= 0x7F && v <= 0x9F) || v == 0x1680 || v == 0x180E || (v >= 0x2000 && v <= 0x200F) ||
           (v >= 0x2028 && v <= 0x202F) || (v >= 0x205F && v <= 0x206F) || v == 0x3000 || (v >= 0xFE00 && v <= 0xFE0F) ||
           v == 0xFEFF || (v >= 0xFFF0 && v <= 0xFFFB) || (v >= 0xE0000 && v <= 0xE0FFF);
}

std::string codeText(char32_t v) {
    char text[16];
    // Always at least four hex digits: 0xE9 gives "U+00E9" and 0xE0001 gives "U+E0001".
    std::snprintf(text, sizeof text, "U+%04X", static_cast<unsigned>(v));
    return text;
}

}  // namespace

// Lists the characters that utf8ToCp1252 cannot keep, in order of first appearance and each only
// once. Invisible ones are given by their code alone, others as the character followed by its
// code. An empty list means no character is lost in the conversion.
std::vector<std::string> xyCommentLosses(std::string_view comment) {
    std::vector<std::string> seen, lost;
    for (std::size_t k = 0; k < comment.size();) {
        // one character: a lead byte and its continuation bytes
        std::size_t end = k + 1;
        while (end < comment.size() && (static_cast<unsigned char>(comment[end]) & 0xC0) == 0x80) ++end;
        const std::string_view c = comment.substr(k, end - k);
        k = end;
        bool kept = true;
        utf8ToCp1252(c, &kept);
        // A character that is already listed is skipped; the match compares its bytes.
        if (kept || std::find(seen.begin(), seen.end(), c) != seen.end()) continue;
        seen.emplace_back(c);
        const char32_t v = codePoint(c);
        lost.push_back(showsNothing(v) ? codeText(v) : std::string(c) + " (" + codeText(v) + ")");
    }
    return lost;
}

// Turns each CR, LF or CRLF into one blank so the comment stays on the file's first line; "a\r\nb"
// becomes "a b".
std::string xyCommentLine(std::string_view comment) {
    std::string line;
    line.reserve(comment.size());
    for (std::size_t i = 0; i < comment.size(); ++i) {
        const bool crLf = comment[i] == '\r' && i + 1 < comment.size() && comment[i + 1] == '\n';
        line += comment[i] == '\r' || comment[i] == '\n' ? ' ' : comment[i];
        if (crLf) ++i;
    }
    return line;
}

// commaToPoint keeps the decimal mark a point, so a "," or ";" separator cannot be mistaken for
// it. Each line ends in CRLF, as the comment line does.
std::string xyFileText(std::string_view comment, const std::vector<std::pair<double, double>>& pairs,
                       std::string_view separator) {
    std::string text = utf8ToCp1252(xyCommentLine(comment)) + "\r\n";
    text.reserve(pairs.size() * 32);
    for (const auto& [x, y] : pairs) {
        text += commaToPoint(formatShortReal(x));
        text += separator;
        text += commaToPoint(formatShortReal(y));
        text += "\r\n";
    }
    return text;
}

namespace {
// Points marked with kXYAus are left out; the others keep their order.
std::vector<std::pair<double, double>> activePairs(const XYPunkte& points) {
    std::vector<std::pair<double, double>> pairs;
    pairs.reserve(points.size());
    for (const auto& p : points)
        if (p.aus != kXYAus) pairs.emplace_back(p.x, p.y);
    return pairs;
}
}  // namespace

bool anyActivePoint(const XYPunkte& points) {
    return std::any_of(points.begin(), points.end(), [](const stand::PunktSatz& p) { return p.aus != kXYAus; });
}

std::string xyFileText(std::string_view comment, const XYPunkte& points, std::string_view separator) {
    return xyFileText(comment, activePairs(points), separator);
}

FileWriteResult writeXYFile(const std::filesystem::path& path, std::string_view comment,
                            const XYPunkte& points, std::string_view separator) {
    return writeFileAtomic(path, xyFileText(comment, points, separator));
}

FileWriteResult writeXYFile(const std::filesystem::path& path, std::string_view comment,
                            const std::vector<std::pair<double, double>>& pairs,
                            std::string_view separator) {
    return writeFileAtomic(path, xyFileText(comment, pairs, separator));
}

// Pairs in which either coordinate is infinite or NaN are dropped; the rest keep their order.
std::vector<std::pair<double, double>> curveExportPoints(
    const std::vector<std::pair<double, double>>& curve) {
    std::vector<std::pair<double, double>> points;
    points.reserve(curve.size());
    for (const auto& [x, y] : curve)
        if (std::isfinite(x) && std::isfinite(y)) points.emplace_back(x, y);
    return points;
}

std::string cellText(double value, char decimal) {
    // printf's %.7G without the C locale the program runs under (a German one gives a comma)
    char buf[32];
    // General format with 7 significant digits: 1234.5678 gives "1234.568" and 1e-10 gives
    // "1e-10". If to_chars fails, the text is empty.
    const auto res = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::general, 7);
    std::string text(buf, res.ec == std::errc() ? res.ptr : buf);
    // The point becomes the chosen decimal mark and letters turn upper case, so "1e-10" reads
    // "1E-10" and 2.5 with ',' reads "2,5".
    for (char& c : text) {
        if (c == '.') c = decimal;
        else c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    }
    return text;
}

// One row per point, with x and y split by a tab and every row ended by CRLF.
std::string curveClipboardText(const std::vector<std::pair<double, double>>& points, char decimal) {
    std::string text;
    for (const auto& [x, y] : points) {
        text += cellText(x, decimal) + '\t';
        text += cellText(y, decimal) + "\r\n";
    }
    return text;
}

std::string curveFileText(const std::vector<std::pair<double, double>>& points,
                          std::string_view separator) {
    return xyFileText("Kurvenpunkte", points, separator);
}

}  // namespace vestral::diagrams
