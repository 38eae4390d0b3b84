#include "eqsolv/core/runfile.hpp"

#include <common/constants.hpp>
#include <common/file_lookup.hpp>
#include <common/fixed_format.hpp>
#include <common/model_codes.hpp>

#include <climits>
#include <cmath>
#include <fstream>
#include <iostream>
#include <tuple>
#include <vector>

namespace vestral::eqsolv {

namespace {

constexpr int kLabel = 15; // label columns of the labelled layout
constexpr double kLeastAmount = 1e-11; // start amounts below it are floored: none of its own

// Sequential records of the run file with the layout's label skip; a number record holds its
// one value and nothing after it. Every record is read under its label; the first record that
// is missing, unreadable or refused is described in `refusal`.
class Records {
public:
    explicit Records(std::vector<std::string> lines) : lines_(std::move(lines)) {}

    bool labelled = false;
    std::string refusal;

    bool integer(int w, int& out, const std::string& label) {
        FieldCursor c = start(label, true);
        if (!line_) return false;
        const auto r = c.readI(w);
        field_ = fieldText(w, true);
        if (!r.ok() || r.value < INT_MIN || r.value > INT_MAX || !c.restIsBlank()) return unreadable();
        out = static_cast<int>(r.value);
        return true;
    }
    bool real(int w, int d, double& out, const std::string& label) {
        FieldCursor c = start(label, true);
        if (!line_) return false;
        const auto r = c.readE(w, d);
        field_ = fieldText(w, true);
        if (!r.ok() || !std::isfinite(r.value) || !c.restIsBlank()) return unreadable();
        out = r.value;
        return true;
    }
    bool text(int w, bool skipLabel, std::string& out, const std::string& label) {
        FieldCursor c = start(label, skipLabel);
        if (!line_) return false;
        out = c.readA(w);
        return true;
    }

    // The place of the record just read, for a refusal found later.
    struct Place {
        std::size_t record = 0;
        std::string label, field;
    };
    Place here() const { return {pos_, label_, field_}; }

    // A readable value outside the values its record may hold.
    bool refuse(const Place& at) {
        describe(at, "Wert \"" + at.field + "\" nicht zulässig");
        return false;
    }
    // Records that read but mean nothing together, named from the first of them.
    bool refuse(const Place& at, const std::string& what) {
        describe(at, what);
        return false;
    }
    // The value of the record just read must lie in lo..hi.
    bool within(int v, int lo, int hi) { return (v >= lo && v <= hi) || refuse(here()); }

private:
    FieldCursor start(const std::string& label, bool skipLabel) {
        label_ = label;
        field_.clear();
        skip_ = skipLabel && labelled ? kLabel : 0;
        line_ = pos_ < lines_.size() ? &lines_[pos_] : nullptr;
        ++pos_;
        if (!line_) {
            describe(here(), "fehlt (Datei zu kurz)");
            return FieldCursor(std::string_view());
        }
        FieldCursor c(*line_);
        if (skip_ > 0) c.skip(skip_);
        return c;
    }
    std::string fieldText(int w, bool trim) const {
        const auto from = static_cast<std::size_t>(skip_);
        std::string f = line_->size() > from ? line_->substr(from, static_cast<std::size_t>(w)) : std::string();
        if (!f.empty() && f.back() == '\r') f.pop_back();
        if (trim) {
            const auto a = f.find_first_not_of(' ');
            f = a == std::string::npos ? std::string() : f.substr(a, f.find_last_not_of(' ') - a + 1);
        }
        return f;
    }
    bool unreadable() {
        describe(here(), "Wert \"" + field_ + "\" nicht lesbar");
        return false;
    }
    void describe(const Place& at, const std::string& what) {
        if (refusal.empty()) refusal = "TO_DAL2.DAT, Satz " + std::to_string(at.record) + " (" + at.label + "): " + what;
    }

    std::vector<std::string> lines_;
    std::size_t pos_ = 0;
    const std::string* line_ = nullptr;
    int skip_ = 0;
    std::string label_, field_;
};

std::string indexed(const char* label, int i) { return std::string(label) + "(" + std::to_string(i) + ")"; }
std::string indexed(const char* label, int i, int j) {
    return std::string(label) + "(" + std::to_string(i) + "," + std::to_string(j) + ")";
}

void normaliseModels(int& IGAS, std::array<int, 4>& mr) {
    using models::MixingRule;
    using models::number;
    using models::Vapour;
    constexpr int lewis = number(Vapour::Virial), cross = number(Vapour::VirialCross);
    constexpr int crossKij = number(Vapour::VirialCrossKij);
    constexpr int vdw = number(MixingRule::VanDerWaals), vdwKij = number(MixingRule::VanDerWaalsKij);
    if (IGAS > number(Vapour::PengRobinson)) IGAS = number(Vapour::IdealGas);
    if (IGAS == number(Vapour::IdealGas)) mr = {0, 0, 0, 0};
    const int mag = std::abs(IGAS);
    if (models::virial(mag)) {
        // the virial equation names its variant by the rule; the variant sets the rule
        if (IGAS == lewis && mr[0] == vdw) IGAS = cross;
        else if (IGAS == lewis && mr[0] == vdwKij) IGAS = crossKij;
        else if (IGAS == -lewis && mr[0] == vdwKij) IGAS = -crossKij;
        if (IGAS == lewis) mr[0] = number(MixingRule::Lewis);
        else if (IGAS == cross) mr[0] = vdw;
        else if (std::abs(IGAS) == crossKij) mr[0] = vdwKij;
        mr[1] = mr[2] = mr[3] = 0;
    } else if (models::cubic(mag)) {
        if (mr[0] == number(MixingRule::Unset)) mr[0] = vdw;
        // rule (b): unset becomes 5 with k(ij), else 1; 3 and 5 only with k(ij)
        const bool kij = models::mixingRuleHasKij(mr[0]);
        if (mr[1] == 0) mr[1] = kij ? 5 : 1;
        if ((mr[1] == 3 || mr[1] == 5) && !kij) mr[1] = 1;
    }
    IGAS = std::abs(IGAS);
}

// The body of the reader; false when a record is missing or unreadable, a count is outside the
// arrays or a code outside its values (f.refusal then says which record).
bool readRecords(Records& f, RunInput& in, WwParam& ww, int& modeRead, std::string& project) {
    if (!f.integer(3, modeRead, "TO_DAL2_MODE")) return false;
    in.TO_DAL2_MODE = modeRead;
    if (modeRead == 4 || modeRead == 5) {
        in.TO_DAL2_MODE = modeRead == 4 ? 1 : 3;
        in.I_MOD_ECHO = 1;
    }
    f.labelled = in.TO_DAL2_MODE >= 2;

    if (!f.integer(3, in.KOMP_ZAHL, "KOMP_ZAHL")) return false;
    if (!f.within(in.KOMP_ZAHL, 1, kMaxComp)) {
        in.KOMP_ZAHL = 0; // nobody may loop over a refused count
        return false;
    }
    const int N = in.KOMP_ZAHL;
    // Phase modes 1..3 only: 4 is a variant that no writer produces.
    if (!f.integer(3, in.IVLE, "IVLE(INP)") || !f.within(in.IVLE, 1, 3)) return false;
    if (!f.integer(3, in.ISO_TPVS, "ISO_TPVS") || !f.within(in.ISO_TPVS, -6, 6)) return false;
    if (!f.integer(3, in.IGAS, "IGAS")) return false;
    const Records::Place igasAt = f.here();
    const char* ruleLabels[] = {"Mi_Regel(a)", "Mi_Regel(b)", "Mi_Regel(c)", "Mi_Regel(d)"};
    Records::Place ruleAAt;
    for (std::size_t k = 0; k < 4; ++k) {
        in.Mi_Regel[k] = 0;
        if (!f.integer(3, in.Mi_Regel[k], ruleLabels[k])) return false;
        if (k == 0) ruleAAt = f.here();
    }
    // The fourth code carries the unit of the activity-model parameters (0..3).
    const int unit = in.Mi_Regel[3];
    ww.I_WW_EINH = models::computed(models::kParameterUnits, unit) ? unit : 0;
    normaliseModels(in.IGAS, in.Mi_Regel);
    if (!models::computed(models::kVapourModels, in.IGAS)) return f.refuse(igasAt);
    if (models::cubic(in.IGAS) && !models::computed(models::kMixingRules, in.Mi_Regel[0])) return f.refuse(ruleAAt);
    if (!f.integer(3, in.IGL, "IGL(L)")) return false;
    in.IGL = std::abs(in.IGL);
    if (!models::computed(models::kActivityModels, in.IGL)) return f.refuse(f.here());
    if (!f.integer(3, in.I_REF_ZUST, "I_REF_ZUST")) return false;
    // Codes below 3 are fluid substances (0 in a project without bank), 3 and 4 pure phases.
    for (int i = 1; i <= N; ++i)
        if (!f.integer(3, in.I_Cp(i), indexed("I_Cp", i)) || !f.within(in.I_Cp(i), 0, 4)) return false;
    if (!f.integer(3, in.I_ULICH, "I_ULICH") || !f.real(13, 7, in.T_CP, "T(cp, IUL=4)")) return false;
    if (!f.integer(3, in.I_DEF_ANF, "I_DEF_ANF") || !f.within(in.I_DEF_ANF, 0, 3)) return false;
    for (int i = 1; i <= N; ++i)
        if (!f.real(13, 7, in.PO_LV(i), indexed("PO_LV", i))) return false;
    for (int i = 1; i <= N; ++i)
        if (!f.integer(3, in.IPT_LV(i), indexed("IPT_LV", i))) return false;
    if (!f.integer(3, in.IHLV, "IHLV")) return false;
    for (int i = 1; i <= N; ++i)
        if (!f.real(13, 7, in.VO_L(i), indexed("VO_L", i))) return false;
    if (models::needs(models::kActivityModels, in.IGL, models::kWilsonVolumes))
        for (int i = 1; i <= N; ++i) {
            if (!f.real(13, 7, ww.PAR_R[static_cast<std::size_t>(i - 1)], indexed("V_WIL", i))) return false;
            ww.Q_UNIQU[static_cast<std::size_t>(i - 1)] = in.VO_L(i);
        }
    if (models::needs(models::kActivityModels, in.IGL, models::kSizeParameters)) {
        for (int i = 1; i <= N; ++i)
            if (!f.real(13, 7, ww.PAR_R[static_cast<std::size_t>(i - 1)], indexed("R_UNIQU", i))) return false;
        for (int i = 1; i <= N; ++i)
            if (!f.real(13, 7, ww.Q_UNIQU[static_cast<std::size_t>(i - 1)], indexed("Q_UNIQU", i))) return false;
        if (!f.real(13, 7, ww.KOORD_ZAHL, "Koord.-Zahl")) return false;
        if (std::fabs(ww.KOORD_ZAHL) < 1e-20) ww.KOORD_ZAHL = 10.0;
    }
    const std::pair<CompArray*, const char*> standard[] = {{&in.G0, "G0"}, {&in.G0_iG, "G0_iG"}, {&in.G0_L, "G0_L"}};
    for (const auto& [v, label] : standard)
        for (int i = 1; i <= N; ++i)
            if (!f.real(20, 14, (*v)(i), indexed(label, i))) return false;
    if (!f.integer(3, in.I_VAR_EX, "I_VAR_EX")) return false;
    // A vapour-liquid run carries the vapour fraction as one more unknown.
    const int maxR = in.IVLE >= 3 ? kMaxComp - 1 : kMaxComp;
    if (!f.integer(3, in.NRR, "Zahl RKTT")) return false;
    if (!f.within(in.NRR, 0, maxR)) {
        in.NRR = 0;
        return false;
    }
    const int R = in.NRR;
    for (int j = 1; j <= R; ++j) {
        Records::Place rowAt;
        bool any = false;
        for (int i = 1; i <= N; ++i) {
            if (!f.real(13, 7, in.RNY(i, j), indexed("RNY", i, j))) return false;
            if (i == 1) rowAt = f.here();
            any = any || in.RNY(i, j) != 0.0;
        }
        if (!any) return f.refuse(rowAt, "Reaktion " + std::to_string(j) + " ohne Stoff (alle Faktoren 0)");
    }
    if (!f.integer(3, in.IDAT, "IDAT(INP)") || !f.within(in.IDAT, 0, 2)) return false;
    for (int j = 1; j <= R; ++j)
        if (!f.real(20, 14, in.DRG0(j), indexed("D(Rj)G0", j))) return false;
    const std::pair<double*, const char*> state[] = {{&in.T, "T / K"},         {&in.T_ANF, "T(anf) / K"},
                                                     {&in.P, "p / kPa"},       {&in.P_ANF, "p(anf) / kPa"},
                                                     {&in.V_INP, "V / m^3"},   {&in.SHU_INP, "S / H / U"}};
    for (const auto& [v, label] : state)
        if (!f.real(13, 7, *v, label)) return false;
    Records::Place amountsAt;
    bool anyAmount = false;
    for (int i = 1; i <= N; ++i) {
        if (!f.real(13, 7, in.RN0(i), indexed("RN0", i))) return false;
        if (i == 1) amountsAt = f.here();
        anyAmount = anyAmount || in.RN0(i) >= kLeastAmount;
    }
    if (!anyAmount) return f.refuse(amountsAt, "keine Anfangsmenge (alle Anfangsmengen 0)");
    const int wLong = f.labelled ? 13 : 20;
    const int dLong = f.labelled ? 7 : 14;
    for (int j = 1; j <= R; ++j)
        if (!f.real(wLong, dLong, in.XI_ANF(j), indexed("Xi(anf)", j))) return false;
    if (!f.integer(3, in.I_BER_METH, "I_BER_METH") || !f.within(in.I_BER_METH, -2, 2)) return false;
    const std::pair<CompArray*, const char*> caloric[] = {
        {&in.H0_iG, "H0_iG"}, {&in.H0_L, "H0_L"}, {&in.CP0_iG, "CP0_iG"}, {&in.CP0_L, "CP0_L"}};
    for (const auto& [v, label] : caloric)
        for (int i = 1; i <= N; ++i)
            if (!f.real(20, 14, (*v)(i), indexed(label, i))) return false;
    if (!f.real(wLong, dLong, in.T_UMG, "T(Umg)") || !f.real(wLong, dLong, in.P_UMG, "P(Umg)")) return false;
    if (!f.real(13, 7, in.XI_KURVE_ANF, "Xi(anf)") || !f.real(13, 7, in.XI_KURVE_END, "Xi(end)")) return false;
    if (!f.integer(5, in.Zahl_d_Pktt, "Zahl_d_Pktt") || !f.within(in.Zahl_d_Pktt, 0, INT_MAX)) return false;
    if (!f.text(10, true, project, "Pjt.-Name(E)")) return false;

    in.PJT_NAME = project.substr(1, 9);
    const bool blank = in.PJT_NAME.find_first_not_of(' ') == std::string::npos;
    in.I_PJT_NAME = blank ? 0 : (project[0] == '1' ? 1 : 2);
    if (in.I_PJT_NAME > 0 && in.PJT_NAME.substr(1, 8).find_first_not_of(' ') == std::string::npos)
        in.PJT_NAME = in.PJT_NAME.substr(0, 1) + "standard";

    if (models::runPairBlock(in.IGAS, in.Mi_Regel[0], in.IGL)) {
        std::string sep;
        for (int i = 1; i < N; ++i)
            for (int j = i + 1; j <= N; ++j) {
                if (!f.text(1, false, sep, "AL_TRENNZEILE")) return false;
                for (int k = 1; k <= 9; k += 2)
                    for (const auto& [kk, a, b] : {std::tuple{k, i, j}, std::tuple{k + 1, i, j}, std::tuple{k, j, i},
                                                   std::tuple{k + 1, j, i}})
                        if (!f.real(13, 7, ww.AL(kk, a, b), "AL(" + std::to_string(kk) + "," + std::to_string(a) + "," +
                                                                std::to_string(b) + ")"))
                            return false;
            }
    }
    return true;
}

} // namespace

void INFILE(RunInput& in, WwParam& ww, const BankData& bank, const std::filesystem::path& folder) {
    in.IRC_INFILE = 0;
    in.REFUSAL.clear();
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
        in.REFUSAL = f.refusal;
        std::cerr << "EQSOLV: " << f.refusal << "\n";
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
        if (in.RN0(i) < kLeastAmount) in.RN0(i) = 1e-10;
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
