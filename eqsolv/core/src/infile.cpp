#include "eqsolv/core/runfile.hpp"

#include <common/constants.hpp>
#include <common/file_lookup.hpp>
#include <common/fixed_format.hpp>

#include <climits>
#include <cmath>
#include <fstream>
#include <vector>

namespace vestral::eqsolv {

namespace {

constexpr int kLabel = 15; // label columns of the labelled layout

// Sequential records of the run file with the layout's label skip; a number record holds its
// one value and nothing after it.
class Records {
public:
    explicit Records(std::vector<std::string> lines) : lines_(std::move(lines)) {}

    bool labelled = false;

    bool integer(int w, int& out) {
        const std::string* line = next();
        if (line == nullptr) return false;
        FieldCursor c(*line);
        if (labelled) c.skip(kLabel);
        const auto r = c.readI(w);
        if (!r.ok() || r.value < INT_MIN || r.value > INT_MAX || !c.restIsBlank()) return false;
        out = static_cast<int>(r.value);
        return true;
    }
    bool real(int w, int d, double& out) {
        const std::string* line = next();
        if (line == nullptr) return false;
        FieldCursor c(*line);
        if (labelled) c.skip(kLabel);
        const auto r = c.readE(w, d);
        if (!r.ok() || !std::isfinite(r.value) || !c.restIsBlank()) return false;
        out = r.value;
        return true;
    }
    bool text(int w, bool skipLabel, std::string& out) {
        const std::string* line = next();
        if (line == nullptr) return false;
        FieldCursor c(*line);
        if (skipLabel && labelled) c.skip(kLabel);
        out = c.readA(w);
        return true;
    }

private:
    const std::string* next() { return pos_ < lines_.size() ? &lines_[pos_++] : nullptr; }
    std::vector<std::string> lines_;
    std::size_t pos_ = 0;
};

void normaliseModels(int& IGAS, std::array<int, 4>& mr) {
    if (IGAS > 5) IGAS = 0;
    if (IGAS == 0) mr = {0, 0, 0, 0};
    const int mag = std::abs(IGAS);
    if (mag >= 1 && mag <= 3) {
        if (IGAS == 1 && mr[0] == 2) IGAS = 2;
        else if (IGAS == 1 && mr[0] == 3) IGAS = 3;
        else if (IGAS == -1 && mr[0] == 3) IGAS = -3;
        if (IGAS == 1) mr[0] = 1;
        else if (IGAS == 2) mr[0] = 2;
        else if (std::abs(IGAS) == 3) mr[0] = 3;
        mr[1] = mr[2] = mr[3] = 0;
    } else if (mag >= 4) {
        if (mr[0] == 0) mr[0] = 2;
        const bool kij = mr[0] == 3 || mr[0] == 5;
        if (mr[1] == 0) mr[1] = kij ? 5 : 1;
        if ((mr[1] == 3 || mr[1] == 5) && !kij) mr[1] = 1;
    }
    IGAS = std::abs(IGAS);
}

bool within(int v, int lo, int hi) { return v >= lo && v <= hi; }

// Every code with a fixed set of values holds one of them (after the model normalisation).
bool codesKnown(const RunInput& in) {
    const int igl = in.IGL;
    const bool iglKnown = igl == 0 || igl == 1 || igl == 2 || igl == 5 || igl == 6 || igl == 9 || igl == 10;
    if (!iglKnown || !within(in.IGAS, 0, 5) || !within(in.ISO_TPVS, -6, 6) || !within(in.I_DEF_ANF, 0, 3) ||
        !within(in.IDAT, 0, 2) || !within(in.I_BER_METH, -2, 2) || in.Zahl_d_Pktt < 0)
        return false;
    if (in.IGAS >= 4 && !within(in.Mi_Regel[0], 1, 5)) return false;
    for (int i = 1; i <= in.KOMP_ZAHL; ++i)
        if (!within(in.I_Cp(i), 1, 4)) return false;
    return true;
}

// The body of the reader; false when a record is missing or unreadable, a count is outside the
// arrays or a code outside its values.
bool readRecords(Records& f, RunInput& in, WwParam& ww, int& modeRead, std::string& project) {
    if (!f.integer(3, modeRead)) return false;
    in.TO_DAL2_MODE = modeRead;
    if (modeRead == 4 || modeRead == 5) {
        in.TO_DAL2_MODE = modeRead == 4 ? 1 : 3;
        in.I_MOD_ECHO = 1;
    }
    f.labelled = in.TO_DAL2_MODE >= 2;

    if (!f.integer(3, in.KOMP_ZAHL)) return false;
    if (in.KOMP_ZAHL < 1 || in.KOMP_ZAHL > kMaxComp) {
        in.KOMP_ZAHL = 0; // nobody may loop over a refused count
        return false;
    }
    const int N = in.KOMP_ZAHL;
    // Phase modes 1..3 only: 4 is a variant that no writer produces.
    if (!f.integer(3, in.IVLE) || in.IVLE < 1 || in.IVLE > 3) return false;
    if (!f.integer(3, in.ISO_TPVS) || !f.integer(3, in.IGAS)) return false;
    for (int k = 0; k < 4; ++k) {
        in.Mi_Regel[static_cast<std::size_t>(k)] = 0;
        if (!f.integer(3, in.Mi_Regel[static_cast<std::size_t>(k)])) return false;
    }
    // The fourth code carries the unit of the activity-model parameters (0..3).
    const int unit = in.Mi_Regel[3];
    ww.I_WW_EINH = unit >= 0 && unit <= 3 ? unit : 0;
    normaliseModels(in.IGAS, in.Mi_Regel);
    if (!f.integer(3, in.IGL)) return false;
    in.IGL = std::abs(in.IGL);
    if (!f.integer(3, in.I_REF_ZUST)) return false;
    for (int i = 1; i <= N; ++i)
        if (!f.integer(3, in.I_Cp(i))) return false;
    if (!f.integer(3, in.I_ULICH) || !f.real(13, 7, in.T_CP) || !f.integer(3, in.I_DEF_ANF)) return false;
    for (int i = 1; i <= N; ++i)
        if (!f.real(13, 7, in.PO_LV(i))) return false;
    for (int i = 1; i <= N; ++i)
        if (!f.integer(3, in.IPT_LV(i))) return false;
    if (!f.integer(3, in.IHLV)) return false;
    for (int i = 1; i <= N; ++i)
        if (!f.real(13, 7, in.VO_L(i))) return false;
    if (in.IGL == 1)
        for (int i = 1; i <= N; ++i) {
            if (!f.real(13, 7, ww.PAR_R[static_cast<std::size_t>(i - 1)])) return false;
            ww.Q_UNIQU[static_cast<std::size_t>(i - 1)] = in.VO_L(i);
        }
    if (in.IGL == 9) {
        for (int i = 1; i <= N; ++i)
            if (!f.real(13, 7, ww.PAR_R[static_cast<std::size_t>(i - 1)])) return false;
        for (int i = 1; i <= N; ++i)
            if (!f.real(13, 7, ww.Q_UNIQU[static_cast<std::size_t>(i - 1)])) return false;
        if (!f.real(13, 7, ww.KOORD_ZAHL)) return false;
        if (std::fabs(ww.KOORD_ZAHL) < 1e-20) ww.KOORD_ZAHL = 10.0;
    }
    for (CompArray* v : {&in.G0, &in.G0_iG, &in.G0_L})
        for (int i = 1; i <= N; ++i)
            if (!f.real(20, 14, (*v)(i))) return false;
    if (!f.integer(3, in.I_VAR_EX)) return false;
    // A vapour-liquid run carries the vapour fraction as one more unknown.
    const int maxR = in.IVLE >= 3 ? kMaxComp - 1 : kMaxComp;
    if (!f.integer(3, in.NRR)) return false;
    if (in.NRR < 0 || in.NRR > maxR) {
        in.NRR = 0;
        return false;
    }
    const int R = in.NRR;
    for (int j = 1; j <= R; ++j)
        for (int i = 1; i <= N; ++i)
            if (!f.real(13, 7, in.RNY(i, j))) return false;
    if (!f.integer(3, in.IDAT)) return false;
    for (int j = 1; j <= R; ++j)
        if (!f.real(20, 14, in.DRG0(j))) return false;
    for (double* v : {&in.T, &in.T_ANF, &in.P, &in.P_ANF, &in.V_INP, &in.SHU_INP})
        if (!f.real(13, 7, *v)) return false;
    for (int i = 1; i <= N; ++i)
        if (!f.real(13, 7, in.RN0(i))) return false;
    const int wLong = f.labelled ? 13 : 20;
    const int dLong = f.labelled ? 7 : 14;
    for (int j = 1; j <= R; ++j)
        if (!f.real(wLong, dLong, in.XI_ANF(j))) return false;
    if (!f.integer(3, in.I_BER_METH)) return false;
    for (CompArray* v : {&in.H0_iG, &in.H0_L, &in.CP0_iG, &in.CP0_L})
        for (int i = 1; i <= N; ++i)
            if (!f.real(20, 14, (*v)(i))) return false;
    if (!f.real(wLong, dLong, in.T_UMG) || !f.real(wLong, dLong, in.P_UMG)) return false;
    if (!f.real(13, 7, in.XI_KURVE_ANF) || !f.real(13, 7, in.XI_KURVE_END)) return false;
    if (!f.integer(5, in.Zahl_d_Pktt)) return false;
    if (!f.text(10, true, project)) return false;
    if (!codesKnown(in)) return false;

    in.PJT_NAME = project.substr(1, 9);
    const bool blank = in.PJT_NAME.find_first_not_of(' ') == std::string::npos;
    in.I_PJT_NAME = blank ? 0 : (project[0] == '1' ? 1 : 2);
    if (in.I_PJT_NAME > 0 && in.PJT_NAME.substr(1, 8).find_first_not_of(' ') == std::string::npos)
        in.PJT_NAME = in.PJT_NAME.substr(0, 1) + "standard";

    const bool block = in.IGAS == 3 || ((in.IGAS == 4 || in.IGAS == 5) && (in.Mi_Regel[0] == 3 || in.Mi_Regel[0] == 5)) ||
                       (in.IGL > 0 && in.IGL != 5 && in.IGL != 6);
    if (block) {
        std::string sep;
        for (int i = 1; i < N; ++i)
            for (int j = i + 1; j <= N; ++j) {
                if (!f.text(1, false, sep)) return false;
                for (int k = 1; k <= 9; k += 2)
                    if (!f.real(13, 7, ww.AL(k, i, j)) || !f.real(13, 7, ww.AL(k + 1, i, j)) ||
                        !f.real(13, 7, ww.AL(k, j, i)) || !f.real(13, 7, ww.AL(k + 1, j, i)))
                        return false;
            }
    }
    return true;
}

} // namespace

void INFILE(RunInput& in, WwParam& ww, const BankData& bank, const std::filesystem::path& folder) {
    in.IRC_INFILE = 0;
    std::ifstream file(resolveFileNoCase(folder, "TO_DAL2.DAT"), std::ios::binary);
    if (!file) {
        in.IRC_INFILE = 90;
        return;
    }
    std::vector<std::string> lines;
    for (std::string line; std::getline(file, line);) lines.push_back(std::move(line));
    file.close();

    ww.al.fill(0.0);
    ww.I_WW_EINH = 0;
    in.I_WW_FILE = 0;
    in.I_MOD_ECHO = 0;
    Records f(std::move(lines));
    int modeRead = 0;
    std::string project;
    if (!readRecords(f, in, ww, modeRead, project)) {
        in.IRC_INFILE = 90;
        return;
    }

    if (in.TO_DAL2_MODE == 1 || in.TO_DAL2_MODE == 2) {
        if (MOD_INFI(in.TO_DAL2_MODE, modeRead, in, ww, bank, project, folder) != 0) {
            in.IRC_INFILE = 81;
            return;
        }
    }
    if (in.T < 1e-20 || in.P < 1e-20) {
        in.IRC_INFILE = 2;
        return;
    }

    const int N = in.KOMP_ZAHL;
    const int R = in.NRR;
    const double RT = kGasConstant * in.T;
    in.SHU_INP /= kGasConstant;
    for (int j = 1; j <= R; ++j) in.DRG0(j) /= RT;
    for (int i = 1; i <= N; ++i) {
        in.G0(i) /= RT;
        in.G0_iG(i) /= RT;
        in.G0_L(i) /= RT;
        in.H0_iG(i) /= RT;
        in.H0_L(i) /= RT;
        in.CP0_iG(i) /= kGasConstant;
        in.CP0_L(i) /= kGasConstant;
    }
    // A start amount below zero (beyond the floor's own size) is refused, before the floor
    // would hide it.
    for (int i = 1; i <= N; ++i)
        if (in.RN0(i) < -1e-10) in.IRC_INFILE = 9;
    for (int i = 1; i <= N; ++i)
        if (in.RN0(i) < 1e-11) in.RN0(i) = 1e-10;
    if (in.IRC_INFILE != 0) return;

    double xiSum = 0.0;
    for (int j = 1; j <= R; ++j) xiSum += std::fabs(in.XI_ANF(j));
    if (xiSum < 99998.0) {
        for (int i = 1; i <= N; ++i) {
            double n = in.RN0(i);
            for (int j = 1; j <= R; ++j) n += in.RNY(i, j) * in.XI_ANF(j);
            if (n < -1e-10) {
                in.IRC_INFILE = 9;
                break;
            }
        }
    }
}

} // namespace vestral::eqsolv
