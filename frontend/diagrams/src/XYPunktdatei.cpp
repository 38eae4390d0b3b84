#include "diagrams/XYPunktdatei.hpp"

#include "common/cp1252.hpp"
#include "common/number_text.hpp"
#include "common/text_lines.hpp"

#include <cctype>
#include <cfloat>
#include <charconv>
#include <cstdio>
#include <cmath>
#include <optional>
#include <system_error>

namespace vestral::diagrams {

namespace {

bool isBlank(std::string_view line) {
    return line.find_first_not_of(" \t") == std::string_view::npos;
}

// The first two fields of a line; nullopt when the separator is missing.
std::optional<std::pair<std::string_view, std::string_view>> twoFields(std::string_view line,
                                                                       std::string_view sep) {
    if (sep.empty()) return std::nullopt;
    if (sep == " ") {
        // Leading blanks and runs of blanks count as one separator.
        auto begin = line.find_first_not_of(' ');
        line.remove_prefix(begin == std::string_view::npos ? line.size() : begin);
        auto end = line.find(' ');
        if (end == std::string_view::npos) return std::nullopt;
        auto x = line.substr(0, end);
        auto rest = line.substr(end);
        rest.remove_prefix(std::min(rest.find_first_not_of(' '), rest.size()));
        return std::pair{x, rest.substr(0, rest.find(' '))};
    }
    auto end = line.find(sep);
    if (end == std::string_view::npos) return std::nullopt;
    auto rest = line.substr(end + sep.size());
    return std::pair{line.substr(0, end), rest.substr(0, rest.find(sep))};
}

enum class Zahlfehler { keine, keineZahl, zuGross, zweiZahlen, rest };

bool ganzeZahl(std::string_view part) {
    std::string text(part);
    for (char& c : text)
        if (c == ',') c = '.';
    const auto n = scanLeadingNumber(text);
    return n.length > 0 && n.length == text.size();
}

// Blanks that split a field into parts which each read as a number: two numbers, not one.
bool zweiZahlen(std::string_view field) {
    int teile = 0;
    std::size_t k = 0;
    while (k < field.size()) {
        while (k < field.size() && (field[k] == ' ' || field[k] == '\t')) ++k;
        if (k == field.size()) break;
        const std::size_t von = k;
        while (k < field.size() && field[k] != ' ' && field[k] != '\t') ++k;
        if (!ganzeZahl(field.substr(von, k - von))) return false;
        ++teile;
    }
    return teile > 1;
}

// A field read as a number: blanks and tabs inside one number are ignored, a comma is a decimal
// point; a field holding two numbers (" 1 2 ") or more than a number ("1.5.2", ".17x") is refused.
Zahlfehler readField(std::string_view field, float& value) {
    if (zweiZahlen(field)) return Zahlfehler::zweiZahlen;
    std::string text;
    for (char c : field)
        if (c != ' ' && c != '\t') text.push_back(c == ',' ? '.' : c);
    auto n = scanLeadingNumber(text);
    if (n.length == 0) return Zahlfehler::keineZahl;
    if (n.length < text.size()) return Zahlfehler::rest;
    if (n.overflow || std::fabs(n.value) > FLT_MAX) return Zahlfehler::zuGross;
    value = static_cast<float>(n.value);
    return Zahlfehler::keine;
}

XYLeseErgebnis refused(long line, const std::string& why) {
    XYLeseErgebnis r;
    r.line = line;
    r.error = line > 0 ? "Zeile " + std::to_string(line) + ": " + why : why;
    return r;
}

}  // namespace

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

std::string detectSeparator(std::string_view line) {
    std::string sep;
    for (std::string_view c : {" ", ",", ";", "\t"})
        if (line.find(c) != std::string_view::npos) sep = c;
    return sep;
}

XYLeseErgebnis readXYText(std::string_view bytes) {
    auto lines = splitTextLines(bytes);
    XYLeseErgebnis r;
    r.ok = true;
    if (lines.empty()) return r;
    r.content.comment = cp1252ToUtf8(lines[0]);
    std::string sep;
    bool sepKnown = false;
    for (std::size_t i = 1; i < lines.size(); ++i) {
        auto line = lines[i];
        long nr = static_cast<long>(i + 1);
        if (isBlank(line)) continue;
        if (!sepKnown) {
            sep = detectSeparator(line);
            sepKnown = true;
        }
        auto fields = twoFields(line, sep);
        if (!fields) return refused(nr, "keine zwei Zahlen");
        stand::PunktSatz p;
        for (auto [field, target] : {std::pair{fields->first, &p.x}, std::pair{fields->second, &p.y}}) {
            switch (readField(field, *target)) {
            case Zahlfehler::keineZahl: return refused(nr, "keine zwei Zahlen");
            case Zahlfehler::zuGross: return refused(nr, "Zahl außerhalb des Bereichs einfacher Genauigkeit");
            case Zahlfehler::zweiZahlen: return refused(nr, "zwei Zahlen in einem Feld");
            case Zahlfehler::rest: return refused(nr, "\"" + cp1252ToUtf8(field) + "\" ist keine Zahl");
            case Zahlfehler::keine: break;
            }
        }
        if (r.content.points.size() >= static_cast<std::size_t>(kMaxXYPunkte))
            return refused(nr, "mehr als " + std::to_string(kMaxXYPunkte) + " Punkte");
        r.content.points.push_back(p);
    }
    return r;
}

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
    if (!bytes)
        return refused(0, "Die Datei " + path.filename().string() + " kann nicht gelesen werden.");
    XYLeseErgebnis r = readXYText(*bytes);
    if (r.ok && r.content.points.empty())
        return refused(0, "Die Datei " + path.filename().string() + " enthält keine Punkte.");
    return r;
}

std::string xyFileText(std::string_view comment, const std::vector<std::pair<double, double>>& pairs,
                       std::string_view separator) {
    std::string text = utf8ToCp1252(comment) + "\r\n";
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
std::vector<std::pair<double, double>> activePairs(const XYPunkte& points) {
    std::vector<std::pair<double, double>> pairs;
    pairs.reserve(points.size());
    for (const auto& p : points)
        if (p.aus != kXYAus) pairs.emplace_back(p.x, p.y);
    return pairs;
}
}  // namespace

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

std::vector<std::pair<double, double>> curveExportPoints(
    const std::vector<std::pair<double, double>>& curve) {
    std::vector<std::pair<double, double>> points;
    points.reserve(curve.size());
    for (const auto& [x, y] : curve)
        if (std::isfinite(x) && std::isfinite(y)) points.emplace_back(x, y);
    return points;
}

std::string cellText(float value, char decimal) {
    // printf's %.7G without the C locale the program runs under (a German one gives a comma)
    char buf[32];
    const auto res = std::to_chars(buf, buf + sizeof buf, static_cast<double>(value), std::chars_format::general, 7);
    std::string text(buf, res.ec == std::errc() ? res.ptr : buf);
    for (char& c : text) {
        if (c == '.') c = decimal;
        else c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    }
    return text;
}

std::string curveClipboardText(const std::vector<std::pair<double, double>>& points, char decimal) {
    std::string text;
    for (const auto& [x, y] : points) {
        text += cellText(static_cast<float>(x), decimal) + '\t';
        text += cellText(static_cast<float>(y), decimal) + "\r\n";
    }
    return text;
}

std::string curveFileText(const std::vector<std::pair<double, double>>& points,
                          std::string_view separator) {
    return xyFileText("Kurvenpunkte", points, separator);
}

}  // namespace vestral::diagrams
