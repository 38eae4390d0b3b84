#include "common/run_file_layout.hpp"

#include "common/fixed_format.hpp"
#include "common/text_lines.hpp"

#include <algorithm>
#include <cmath>

namespace vestral::runfile {

using enum Form;

int width(Form f) {
    switch (f) {
    case I2: return 2;
    case I3: return 3;
    case I5: return 5;
    case I32: return 32;
    case E13: return 13;
    case D20: return 20;
    case A1: return 1;
    case A10: return 10;
    }
    return 0;
}

int decimals(Form f) {
    if (f == E13) return 7;
    if (f == D20) return 14;
    return 0;
}

bool isInteger(Form f) { return f == I2 || f == I3 || f == I5 || f == I32; }

bool isReal(Form f) { return f == E13 || f == D20; }

std::string indexedName(const Record& r, const Index& at) {
    std::string s(r.name);
    switch (r.repeat) {
    case Repeat::One:
    case Repeat::PerPair: return s;  // the pair's separator carries no value of its own
    case Repeat::PerComponent: return s + "(" + std::to_string(at.i) + ")";
    case Repeat::PerReaction: return s + "(" + std::to_string(at.j) + ")";
    case Repeat::Matrix: return s + "(" + std::to_string(at.i) + "," + std::to_string(at.j) + ")";
    case Repeat::PerPairValue:
        return s + "(" + std::to_string(at.k) + "," + std::to_string(at.i) + "," + std::to_string(at.j) + ")";
    }
    return s;
}

std::string listingLabel(const Record& r, const Index& at, std::string_view mark) {
    std::string out;
    for (std::size_t p = 0; p < r.listing.size(); ++p) {
        const bool slot = r.listing[p] == '{' && p + 2 < r.listing.size() && r.listing[p + 2] == '}';
        if (!slot) {
            out += r.listing[p];
            continue;
        }
        const char c = r.listing[p + 1];
        if (c == 'm') out += mark;
        else out += formatI(c == 'i' ? at.i : c == 'j' ? at.j : at.k, 2);
        p += 2;
    }
    return out;
}

std::string_view phaseMark(int heatCapacityCode) {
    if (heatCapacityCode == 3) return "oS";
    if (heatCapacityCode == 4) return "oL";
    return "  ";
}

std::string shownField(std::string_view field) {
    std::string out(trimSpaces(field));
    for (char& c : out)
        if (c < 0x20 || c > 0x7e) c = '?';
    return out;
}

std::string shownValue(std::string_view line, std::size_t label) {
    constexpr std::size_t kShownMost = 40;
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    std::string shown = shownField(line.substr(std::min(line.size(), label)));
    if (shown.size() > kShownMost) shown = shown.substr(0, kShownMost) + "...";
    return shown;
}

std::string fixedField(Form f, double number, std::string_view text) {
    if (isInteger(f)) return formatI(std::llround(number), width(f));
    if (f == E13) return formatE(number, 13, 7);
    if (f == D20) return formatD(number, 20, 14);
    return formatA(text, width(f));
}

std::string echoRecord(const Record& r, const Index& at, const Slot& value, bool labelled, std::string_view mark) {
    std::string out = labelled ? listingLabel(r, at, r.repeat == Repeat::PerComponent ? mark : "  ") : std::string();
    const double number = value.integer ? *value.integer : value.real ? *value.real : 0.0;
    return out + fixedField(r.echo, number, value.text ? std::string_view(*value.text) : std::string_view());
}

std::string surplusRecords(std::string_view file, const std::vector<std::string>& lines, std::size_t next,
                           bool namedProjectLast) {
    for (std::size_t k = next; k < lines.size(); ++k)
        if (namedProjectLast || !blankLine(lines[k]))
            return std::string(file) + ", Satz " + std::to_string(k + 1) + ": mehr Sätze als angegeben";
    return {};
}

}  // namespace vestral::runfile
