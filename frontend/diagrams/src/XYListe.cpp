#include "diagrams/XYListe.hpp"

#include "common/number_text.hpp"

#include <algorithm>
#include <cmath>

namespace vestral::diagrams {

void sortByX(XYPunkte& points) {
    std::stable_sort(points.begin(), points.end(),
                     [](const stand::PunktSatz& a, const stand::PunktSatz& b) { return a.x < b.x; });
}

void sortByY(XYPunkte& points) {
    std::stable_sort(points.begin(), points.end(),
                     [](const stand::PunktSatz& a, const stand::PunktSatz& b) { return a.y < b.y; });
}

void swapXY(XYPunkte& points) {
    for (auto& p : points) std::swap(p.x, p.y);
}

std::string deleteQuestion(int first, int last) {
    if (first == last) return "Zeile " + std::to_string(first) + " wirklich entfernen?";
    return "Zeilen " + std::to_string(first) + " bis " + std::to_string(last) + " wirklich entfernen?";
}

bool deletePoints(XYPunkte& points, int first, int last) {
    first = std::max(first, 1);
    last = std::min(last, static_cast<int>(points.size()));
    if (first > last) return false;
    points.erase(points.begin() + (first - 1), points.begin() + last);
    return true;
}

bool cellsToZero(XYPunkte& points, const Zellbereich& range) {
    bool changed = false;
    int lastRow = std::min(range.lastRow, static_cast<int>(points.size()) - 1);
    for (int r = std::max(range.firstRow, 0); r <= lastRow; ++r) {
        for (int c = range.firstCol; c <= range.lastCol; ++c) {
            if (c == kSpalteX) points[r].x = 0;
            if (c == kSpalteY) points[r].y = 0;
            changed = changed || c == kSpalteX || c == kSpalteY;
        }
    }
    return changed;
}

bool toggleActive(XYPunkte& points, int point) {
    if (point < 1 || point > static_cast<int>(points.size())) return false;
    auto& aus = points[point - 1].aus;
    aus = aus == kXYAus ? 0.0f : kXYAus;
    return true;
}

// ---- Number manipulations ----------------------------------------------------------------------

bool usesW(Manipulation art) { return art == Manipulation::yMalW || art == Manipulation::yPlusW; }

std::optional<double> readW(std::string_view text) { return readTypedNumber(text, false); }

namespace {

constexpr const char* kManipHinweis =
    "\r\n\r\nMit den vorliegenden Daten ist diese Aktion nicht ausführbar.\r\n"
    "(Die problematischen Punkte können \"inaktiv\" gesetzt (=> Häkchen in Checkbox)\r\n"
    "oder gelöscht werden.)";

struct Rechnung {
    double value = 0;
    const char* failure = nullptr;  // description of the first failure
};

Rechnung compute(Manipulation art, const stand::PunktSatz& p, double w) {
    double y = p.y;
    Rechnung r;
    switch (art) {
    case Manipulation::expY: r.value = std::exp(y); break;
    case Manipulation::lnY:
        if (y <= 0) return {0, "Logarithmus einer Zahl kleiner oder gleich 0"};
        r.value = std::log(y);
        break;
    case Manipulation::yMalW: r.value = y * w; break;
    case Manipulation::yPlusW: r.value = y + w; break;
    case Manipulation::einsDurchY:
        if (y == 0) return {0, "Division durch 0"};
        r.value = 1.0 / y;
        break;
    case Manipulation::einsMinusX: r.value = 1.0 - p.x; break;
    }
    // a result other than 0 that came out as 0 fell below the range
    const bool nichtNull = art == Manipulation::expY || (art == Manipulation::yMalW && y != 0 && w != 0);
    if (std::isnan(r.value)) r.failure = "Ergebnis ist keine Zahl";
    else if (!std::isfinite(r.value)) r.failure = "Überlauf";
    else if (nichtNull && r.value == 0) r.failure = "Ergebnis unterhalb des Zahlenbereichs";
    return r;
}

}  // namespace

ManipErgebnis manipulate(XYPunkte& points, Manipulation art, std::optional<double> w) {
    if (usesW(art) && !w) return {false, std::string("W ist keine Zahl") + kManipHinweis};
    double wert = w.value_or(0);
    std::vector<double> results(points.size());
    for (std::size_t i = 0; i < points.size(); ++i) {
        if (points[i].aus == kXYAus) continue;
        auto r = compute(art, points[i], wert);
        if (r.failure) return {false, r.failure + std::string(kManipHinweis)};
        results[i] = r.value;
    }
    for (std::size_t i = 0; i < points.size(); ++i) {
        if (points[i].aus == kXYAus) continue;
        (art == Manipulation::einsMinusX ? points[i].x : points[i].y) = results[i];
    }
    return {true, {}};
}

// ---- Clipboard -----------------------------------------------------------------------------

EinfuegeErgebnis pasteText(XYPunkte& points, std::string_view text, int row, int col) {
    auto lines = splitTextLines(text);
    if (lines.size() > 1 && lines.back().find_first_not_of(" \t") == std::string_view::npos)
        lines.pop_back();
    row = std::max(row, 0);
    std::size_t needed = static_cast<std::size_t>(row) + lines.size();
    if (needed > static_cast<std::size_t>(kMaxXYPunkte))
        return {false, "mehr als " + std::to_string(kMaxXYPunkte) + " Punkte"};
    // cells by tab, every line with the columns of the others, as the file reader takes them
    std::vector<std::vector<std::string_view>> rows;
    rows.reserve(lines.size());
    for (const auto line : lines) rows.push_back(splitFields(line, "\t"));
    const std::size_t fewest = fewestFields(rows, 1);
    XYPunkte result = points;
    if (result.size() < needed) result.resize(needed);
    for (std::size_t l = 0; l < lines.size(); ++l) {
        const auto& cells = rows[l];
        if (const auto extra = extraFieldsFault(cells.size(), fewest, "\t", "des eingefügten Texts"); !extra.empty())
            return {false, "Zeile " + std::to_string(l + 1) + ": " + extra};
        for (std::size_t c = 0; c < cells.size(); ++c) {
            int gridCol = col + static_cast<int>(c);
            if (gridCol != kSpalteX && gridCol != kSpalteY) continue;
            const XYFeld value = readXYField(cells[c]);
            if (value.fehler != XYFeldFehler::keiner)
                return {false, xyFieldRefusal(static_cast<long>(l + 1), static_cast<int>(c + 1), value, cells[c])};
            (gridCol == kSpalteX ? result[row + l].x : result[row + l].y) = value.wert;
        }
    }
    points = std::move(result);
    return {true, {}};
}

std::string copyText(const XYPunkte& points, const Zellbereich& range, char decimal) {
    std::string text;
    int lastRow = std::min(range.lastRow, static_cast<int>(points.size()) - 1);
    for (int r = std::max(range.firstRow, 0); r <= lastRow; ++r) {
        if (r > range.firstRow) text += "\r\n";
        for (int c = range.firstCol; c <= range.lastCol; ++c) {
            if (c > range.firstCol) text += '\t';
            if (c == kSpalteNummer) text += std::to_string(r + 1);
            if (c == kSpalteX) text += cellText(points[r].x, decimal);
            if (c == kSpalteY) text += cellText(points[r].y, decimal);
        }
    }
    return text;
}

// ---- Printed list ------------------------------------------------------------------------------

namespace {

// Puts `text` at 1-based print column `col` of `line`, padding with blanks; a line already past
// the column gets one blank so that two numbers never run together.
void putAt(std::string& line, int col, std::string_view text) {
    if (static_cast<int>(line.size()) < col - 1) line.resize(col - 1, ' ');
    else if (!line.empty() && line.back() != ' ') line += ' ';
    line += text;
}

std::string printForm(double value, char decimal) {
    std::string text = printNumber(value, 7);
    for (char& c : text)
        if (c == '.') c = decimal;
    return text;
}

std::string upper(std::string_view text) {
    std::string s(text);
    for (char& c : s)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return s;
}

}  // namespace

std::vector<std::string> printLines(const XYPunkte& points, std::string_view filePath,
                                    std::string_view timeStamp, char decimal) {
    const std::string blanks(11, ' ');
    const std::string rule = blanks + std::string(35, '-');
    std::vector<std::string> lines(3);
    if (filePath.empty()) {
        lines.push_back(blanks + " Liste XY-Daten vom " + std::string(timeStamp));
        lines.emplace_back();
    } else {
        lines.push_back(blanks + " Liste von XY-Datenfile " + upper(filePath));
        lines.emplace_back();
        lines.push_back(blanks + " " + std::string(timeStamp));
    }
    lines.emplace_back();
    lines.push_back(rule);
    std::string head;
    putAt(head, 21, "X");
    putAt(head, 34, "Y");
    lines.push_back(head);
    lines.push_back(rule);
    for (std::size_t i = 0; i < points.size(); ++i) {
        if (points[i].aus == kXYAus) continue;
        std::string line;
        putAt(line, 12, printInteger(static_cast<long long>(i + 1)));
        putAt(line, 20, printForm(points[i].x, decimal));
        putAt(line, 33, printForm(points[i].y, decimal));
        lines.push_back(line);
    }
    lines.push_back(rule);
    return lines;
}

}  // namespace vestral::diagrams
