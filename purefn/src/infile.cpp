// Run-file reader (TO_DAL1.DAT) and its echo (TO_DAL1.MOD).

#include <cmath>
#include <fstream>
#include <optional>
#include <sstream>
#include <vector>

#include "common/atomic_file.hpp"
#include "common/file_lookup.hpp"
#include "common/fixed_format.hpp"
#include "common/text_lines.hpp"
#include "purefn/purefn.hpp"

namespace vestral::purefn {

namespace {

// A whole-number field that fits an int.
bool toInt(const vestral::ReadResult<long long>& r, int& out) {
    if (!r.ok() || r.value < -2147483647LL || r.value > 2147483647LL) return false;
    out = static_cast<int>(r.value);
    return true;
}

// Records of the run file, one value each, read in a plain or labelled layout.
class RunFileReader {
public:
    RunFileReader(std::vector<std::string> lines, bool labelled) : lines_(std::move(lines)), labelled_(labelled) {}

    // A number record holds its one value and nothing after it.
    bool integer(int& out, int w = 3) {
        auto c = next();
        return c && toInt(c->readI(w), out) && c->restIsBlank();
    }
    bool real(double& out) {
        auto c = next();
        if (!c) return false;
        const auto r = c->readE(13, 7);
        if (!r.ok() || !std::isfinite(r.value) || !c->restIsBlank()) return false;
        out = r.value;
        return true;
    }
    bool text(std::string& out, int w) {
        auto c = next();
        if (!c) return false;
        out = c->readA(w);
        return true;
    }

private:
    // Cursor on the value of the next record; none when the file ends before it.
    std::optional<vestral::FieldCursor> next() {
        if (pos_ >= lines_.size()) return std::nullopt;
        vestral::FieldCursor c(lines_[pos_++]);
        if (labelled_) c.skip(15);
        return c;
    }
    std::vector<std::string> lines_;
    bool labelled_;
    std::size_t pos_ = 0;
};

bool readLines(const fs::path& file, std::vector<std::string>& lines) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return false;
    std::string line;
    while (vestral::nextLine(in, line)) lines.push_back(line);
    return !in.bad();
}

// A count outside 0..21 is refused and not kept, so no loop over the run data runs past its slots.
bool readCount(RunFileReader& rd, int& count) {
    int n = 0;
    if (!rd.integer(n) || n < 0 || n > kMax) return false;
    count = n;
    return true;
}

// Records 2..17 into `run`; false at the first record that does not read.
bool readRecords(RunFileReader& rd, RunData& run) {
    if (!readCount(rd, run.KOMP_ZAHL)) return false;
    const int N = run.KOMP_ZAHL;
    if (!rd.integer(run.I_REF_ZUST)) return false;
    for (int i = 1; i <= N; ++i)
        if (!rd.integer(run.I_Cp(i))) return false;
    if (!rd.integer(run.I_ULICH) || !rd.real(run.T_CP) || !rd.integer(run.IVLE) || !rd.integer(run.IGAS))
        return false;
    if (run.IGAS > thermo::kIgasPr) run.IGAS = thermo::kIgasIdeal;
    run.Mi_Regel = {2, 1, 0, 0};
    for (int i = 1; i <= N; ++i)
        if (!rd.real(run.PO_LV(i))) return false;
    for (int i = 1; i <= N; ++i)
        if (!rd.integer(run.IPT_LV(i))) return false;
    if (!rd.integer(run.IHLV)) return false;
    for (int i = 1; i <= N; ++i)
        if (!rd.real(run.VO_L(i))) return false;
    if (!readCount(rd, run.NRR)) return false;
    for (int j = 1; j <= run.NRR; ++j)
        for (int i = 1; i <= N; ++i)
            if (!rd.real(run.RNY(i, j))) return false;
    if (!rd.real(run.T) || !rd.real(run.P)) return false;
    return rd.text(run.projectField, 10);
}

} // namespace

int INFILE(const fs::path& dir, RunData& run) {
    std::vector<std::string> lines;
    if (!readLines(vestral::resolveFileNoCase(dir, kRunFile), lines) || lines.empty()) return 1;

    if (vestral::FieldCursor c(lines.front()); !toInt(c.readI(32), run.TO_DAL1_MODE) || !c.restIsBlank()) return 1;
    lines.erase(lines.begin());
    RunFileReader rd(std::move(lines), run.TO_DAL1_MODE >= 2);
    if (!readRecords(rd, run)) return 1;

    run.PJT_NAME = run.projectField.substr(1, 9);
    run.IFILE = 0;
    if (run.PJT_NAME.find_first_not_of(' ') != std::string::npos) {
        run.IFILE = run.projectField[0] == '1' ? 1 : 2;
        if (run.PJT_NAME.substr(1).find_first_not_of(' ') == std::string::npos)
            run.PJT_NAME = run.PJT_NAME.substr(0, 1) + "standard";
    }

    if (run.TO_DAL1_MODE == 1 || run.TO_DAL1_MODE == 2) {
        if (MOD_INFI(dir, run) != 0) return 3;
    }

    // A negative T or p alone asks for a search of that variable (KOEFINP); both negative, or
    // either at zero, give no state to evaluate.
    const bool bothBelow = run.T < 1e-20 && run.P < 1e-20;
    if (bothBelow || std::fabs(run.T) <= 1e-20 || std::fabs(run.P) <= 1e-20) return 2;
    return 0;
}

int MOD_INFI(const fs::path& dir, const RunData& run) {
    if (run.TO_DAL1_MODE != 1 && run.TO_DAL1_MODE != 2) return 0;
    const bool labelled = run.TO_DAL1_MODE == 1;
    const int N = run.KOMP_ZAHL;
    std::ostringstream out;
    using vestral::formatA;
    using vestral::formatE;
    using vestral::formatI;
    auto tag = [&](int i) {
        const int c = run.I_Cp(i);
        return std::string(c == 3 ? "oS" : c == 4 ? "oL" : "  ");
    };
    auto line = [&](const std::string& label, const std::string& value) {
        out << (labelled ? label : std::string()) << value << kEol;
    };
    out << formatI(labelled ? 3 : 0, 2) << kEol;
    line("KOMP_ZAHL    = ", formatI(N, 2));
    line("I_REF_ZUST   = ", formatI(run.I_REF_ZUST, 2));
    for (int i = 1; i <= N; ++i) line("I_Cp(" + formatI(i, 2) + ")     = ", formatI(run.I_Cp(i), 2));
    line("I_ULICH      = ", formatI(run.I_ULICH, 2));
    line("T(cp, IUL=4) = ", formatE(run.T_CP, 13, 7));
    line("IVLE(INP)    = ", formatI(run.IVLE, 2));
    line("IGAS         = ", formatI(run.IGAS, 2));
    for (int i = 1; i <= N; ++i)
        line("PO_LV(" + formatI(i, 2) + ") " + tag(i) + " = ", formatE(run.PO_LV(i), 13, 7));
    for (int i = 1; i <= N; ++i)
        line("IPT_LV(" + formatI(i, 2) + ")" + tag(i) + " = ", formatI(run.IPT_LV(i), 2));
    line("IHLV         = ", formatI(run.IHLV, 2));
    for (int i = 1; i <= N; ++i)
        line("VO_L(" + formatI(i, 2) + ") " + tag(i) + "  = ", formatE(run.VO_L(i), 13, 7));
    line("Zahl RKTT    = ", formatI(run.NRR, 2));
    for (int j = 1; j <= run.NRR; ++j)
        for (int i = 1; i <= N; ++i)
            line("RNY(" + formatI(i, 2) + "," + formatI(j, 2) + ")   = ", formatE(run.RNY(i, j), 13, 7));
    line("T / K        = ", formatE(run.T, 13, 7));
    line("p / kPa      = ", formatE(run.P, 13, 7));
    line("Pjt._Nam (E) = ", formatA(run.projectField, 10));
    return vestral::writeFileAtomic(vestral::resolveFileNoCase(dir, kEchoFile), out.str()) ? 0 : 1;
}

} // namespace vestral::purefn
