// Function tables per project (<stem>.z0i for the components, <stem>.dz0 for the reactions).

#include <fstream>
#include <sstream>

#include "common/file_lookup.hpp"
#include "common/fixed_format.hpp"
#include "purefn/purefn.hpp"

namespace vestral::purefn {

namespace {

using vestral::formatA;
using vestral::formatE;
using vestral::formatI;

std::string heading(bool reactions, int kind, int count, const std::string& stem) {
    std::string h;
    if (reactions)
        h = (kind == 1 ? "DELTA(R)z(0)IDG:  " : "DELTA(R)z(0)L:    ") + formatI(count, 2) + " Rkt(t)." +
            "   Nr Rkt, T, p, g/RT, h/RT, s/R, ";
    else
        h = (kind == 1 ? "z(0i)IDG:   " : "z(0i)L:     ") + formatI(count, 2) + (kind == 1 ? " Komp(p)." : "Komp(p).") +
            "   Nr Komp, T, p, g/RT, h/RT, s/R, ";
    return h + "cp/R, v(ISI)   " + "Projekt: " + formatA(stem, 8) + kEol;
}

std::string nameLines(const RunData& run) {
    std::string out;
    const int N = run.KOMP_ZAHL;
    for (int first = 1, line = 1; first <= N; first += 5, ++line) {
        std::string l = line <= 2 ? std::string(4, ' ') : std::string();
        for (int i = first; i <= N && i < first + 5; ++i)
            l += formatA(run.bank.KOMP_NAME_D(i), 13) + ", ";
        out += l + kEol;
    }
    return out;
}

std::string row(char mark, int index, double T, double P, const TableValues& v, int k) {
    const auto a = static_cast<std::size_t>(k - 1);
    std::string r = std::string(1, mark) + ", " + formatI(index, 2) + ", ";
    for (double x : {T, P, v.g[a], v.h[a], v.s[a], v.cp[a], v.v[a]}) r += formatE(x, 13, 7) + ", ";
    return r + kEol;
}

bool writeTable(const fs::path& path, bool fresh, const std::string& text) {
    std::ofstream out(path, std::ios::binary | (fresh ? std::ios::trunc : std::ios::app));
    if (!out) return false;
    out << text;
    out.flush();
    return static_cast<bool>(out);
}

// Creates a missing file without touching an existing one.
bool touch(const fs::path& path) {
    std::ofstream out(path, std::ios::binary | std::ios::app);
    return static_cast<bool>(out);
}

} // namespace

bool plainTableStem(std::string_view stem) {
    for (unsigned char c : stem)
        if (c < 0x20 || c == 0x7f || c == '/' || c == '\\') return false;
    return stem.find("..") == std::string_view::npos;
}

int FKTT_FILE(const fs::path& dir, int IFILE, const std::string& PJT_NAME, const RunData& run,
              const TableValues& compIG, const TableValues& compL, const TableValues& rktIG,
              const TableValues& rktL) {
    if (IFILE != 1 && IFILE != 2) return 0;
    std::string name = PJT_NAME;
    name.resize(9, ' ');
    const char mark = name[0];
    const std::string stem = name.substr(1, 8);
    if (!plainTableStem(stem)) return 1;
    const fs::path dz0 = vestral::resolveFileNoCase(dir, stem + ".dz0");
    const fs::path z0i = vestral::resolveFileNoCase(dir, stem + ".z0i");
    const int kind = run.IVLE;
    const bool fresh = IFILE == 1;
    if (kind != 1 && kind != 2) return touch(dz0) && touch(z0i) ? 0 : 1;

    const TableValues& c = kind == 1 ? compIG : compL;
    const TableValues& r = kind == 1 ? rktIG : rktL;
    std::string rt, ct;
    if (fresh) {
        rt = heading(true, kind, run.NRR, stem) + nameLines(run);
        ct = heading(false, kind, run.KOMP_ZAHL, stem) + nameLines(run);
    }
    for (int j = 1; j <= run.NRR; ++j) rt += row(mark, j, run.T, run.P, r, j);
    for (int i = 1; i <= run.KOMP_ZAHL; ++i) ct += row(mark, i, run.T, run.P, c, i);
    if (!writeTable(dz0, fresh, rt)) return 1;
    if (!writeTable(z0i, fresh, ct)) return 1;
    return 0;
}

} // namespace vestral::purefn
