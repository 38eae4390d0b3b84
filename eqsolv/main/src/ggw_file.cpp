/*
 * Writes the equilibrium table file, whose name comes from characters two to nine of the project
 * name. Mode 1 truncates the file and writes a header with the component names and molar masses.
 * Mode 2 appends to the file. Both modes then add a state group: T, p, V and the masses, followed
 * by the start amounts and the end amounts. Any other mode writes nothing; a bad name, an open
 * failure or a write failure set kGgwWriteFailed.
 */
#include "eqsolv/main/ggw_file.hpp"

#include "report_lines.hpp"

#include <common/fixed_format.hpp>
#include <common/run_codes.hpp>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <vector>

namespace vestral::eqsolv {

namespace phases = runcodes::phases;

namespace {

// NaN is written as zero, in a field 13 wide with 7 digits.
std::string e137(double v) {
    if (std::isnan(v)) v = 0.0;
    return formatE(v, 13, 7);
}

// Lines of at most ten entries, each followed by ", ".
void putGroups(std::ofstream& f, const std::string& lead, const std::vector<std::string>& items) {
    std::size_t k = 0;
    bool first = true;
    // The do-while always writes at least one line, so a lead with no entries still appears. For
    // example, 23 entries give lines of 10, 10 and 3, each entry followed by ", ".
    do {
        std::string line = first ? lead : std::string();
        first = false;
        for (int c = 0; c < 10 && k < items.size(); ++c, ++k) line += items[k] + ", ";
        // Binary mode keeps these CR LF endings unchanged on every platform.
        f << line << "\r\n";
    } while (k < items.size());
}

} // namespace

std::string ggwFileName(const std::string& PJT_NAME) {
    // The first character is the tag written in the state line and is left out of the name. For
    // example, "XABC" gives "ABC" padded to eight, so the file name is "ABC     .ngi"; an
    // all-blank name returns empty.
    std::string base = PJT_NAME.size() > 1 ? PJT_NAME.substr(1, 8) : std::string();
    base.resize(8, ' ');
    const auto last = base.find_last_not_of(' ');
    if (last == std::string::npos) return {};
    // A plain name in the current folder: no separators, drive marks, control bytes or dots alone.
    for (std::size_t i = 0; i <= last; ++i) {
        const unsigned char c = static_cast<unsigned char>(base[i]);
        if (c < 0x20 || c == 0x7F || c == '/' || c == '\\' || c == ':' || c == '*' || c == '?' || c == '"' ||
            c == '<' || c == '>' || c == '|')
            return {};
    }
    // A name made only of dots is refused.
    if (base.substr(0, last + 1).find_first_not_of('.') == std::string::npos) return {};
    return base + ".ngi";
}

void GGW_FILE(const std::filesystem::path& folder, int I_PJT_NAME, const std::string& PJT_NAME,
              const CompTexts& KOMP_NAME_D, int IVLE, int KOMP_ZAHL, double T, double p,
              double V_INP, const CompArray& RN0, const Amounts& RN, const CompArray& MOLMASSE, int& IRC_GGW_FILE) {
    if (I_PJT_NAME != 1 && I_PJT_NAME != 2) return;
    const std::string name = ggwFileName(PJT_NAME);
    if (name.empty()) {
        IRC_GGW_FILE = kGgwWriteFailed;
        return;
    }
    const int N = std::clamp(KOMP_ZAHL, 0, kMaxComp);
    const char tag = PJT_NAME.empty() ? ' ' : PJT_NAME[0];
    // Mode 1 starts a new table and mode 2 adds to the existing one.
    std::ofstream f(folder / name, std::ios::binary | (I_PJT_NAME == 1 ? std::ios::trunc : std::ios::app));
    if (!f) {
        IRC_GGW_FILE = kGgwWriteFailed;
        return;
    }
    std::vector<std::string> mass, n0, n;
    for (int i = 1; i <= N; ++i) {
        mass.push_back(e137(MOLMASSE(i)));
        n0.push_back(e137(RN0(i)));
        // The end amounts go through writtenAmount, not e137.
        n.push_back(formatE(detail::writtenAmount(RN, i), 13, 7));
    }
    if (I_PJT_NAME == 1) {
        const bool liquid = IVLE == phases::kLiquid;
        f << (liquid ? "Stoffm. n0(i) und n(i) (L):  " : "Stoffm. n0(i) und n(i) (V):  ") << formatI(N, 2)
          << " Komp(p).   Projekt: " << formatA(name.substr(0, 8), 8) << "\r\n";
        std::vector<std::string> names;
        for (int i = 1; i <= N; ++i) names.push_back(formatA(KOMP_NAME_D(i), 13));
        putGroups(f, "", names);
        putGroups(f, "Molmasse(i):   ", mass);
    }
    // The state group: T, p and V lead the masses, which run ten to a line.
    const std::string lead = "T, p, V, M(i): " + formatX(12) + std::string(1, tag) + ", " + e137(T) + ", " + e137(p) +
                             ", " + e137(V_INP) + ", ";
    putGroups(f, lead, mass);
    putGroups(f, "", n0);
    putGroups(f, "", n);
    f.flush();
    // The flush comes before the state check so that buffered write failures show up in the code.
    if (!f) IRC_GGW_FILE = kGgwWriteFailed;
    f.close(); // closed also after a failed write
}

} // namespace vestral::eqsolv
