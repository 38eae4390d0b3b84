#include "eqsolv/core/runfile.hpp"
#include "eqsolv/core/solver.hpp"

#include "run_records.hpp"

#include <common/constants.hpp>
#include <common/file_lookup.hpp>
#include <common/fixed_format.hpp>
#include <common/model_codes.hpp>
#include <common/text_lines.hpp>
#include <common/thresholds.hpp>
#include <common/value_limits.hpp>

#include <algorithm>
#include <array>
#include <climits>
#include <cmath>
#include <fstream>
#include <vector>

namespace vestral::eqsolv {

namespace {

constexpr int kLabel = 15; // label columns of the labelled layout

// Sequential records of the run file with the layout's label skip; a number record holds its
// one value and nothing after it. Every record is read under its table entry; the first record
// that is missing, unreadable or refused is described in `refusal`. A record's label and field
// text are formed only when a place is asked for.
class Records {
public:
    explicit Records(std::vector<std::string> lines) : lines_(std::move(lines)) {}

    bool labelled = false;
    std::string refusal;

    bool integer(int w, int& out, const runfile::Record& rec, const runfile::Index& at) {
        FieldCursor c = start(rec, at, true);
        if (!line_) return false;
        const auto r = c.readI(w);
        fieldWidth_ = w;
        if (!r.ok() || r.value < INT_MIN || r.value > INT_MAX || !c.restIsBlank()) return unreadable();
        out = static_cast<int>(r.value);
        return true;
    }
    bool real(int w, int d, double& out, const runfile::Record& rec, const runfile::Index& at) {
        FieldCursor c = start(rec, at, true);
        if (!line_) return false;
        const auto r = c.readE(w, d);
        fieldWidth_ = w;
        if (!r.ok() || !std::isfinite(r.value) || !c.restIsBlank()) return unreadable();
        if (!meaningful(r.value)) return refuse(here());
        out = r.value;
        return true;
    }
    bool text(int w, bool skipLabel, std::string& out, const runfile::Record& rec, const runfile::Index& at) {
        FieldCursor c = start(rec, at, skipLabel);
        if (!line_) return false;
        out = c.readA(w);
        return true;
    }

    // The place of the record just read, for a refusal found later.
    struct Place {
        std::size_t record = 0;
        std::string label, field;
    };
    Place here() const {
        return {pos_, rec_ ? runfile::indexedName(*rec_, at_) : std::string(),
                line_ && fieldWidth_ > 0 ? fieldText(fieldWidth_) : std::string()};
    }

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

    // Lines from the next record on up to the last one that is not blank.
    std::size_t linesLeft() const {
        std::size_t last = lines_.size();
        while (last > pos_ && blankLine(lines_[last - 1])) --last;
        return last > pos_ ? last - pos_ : 0;
    }
    // False, with the first one named, when records follow the last one read.
    bool nothingAfter() {
        const bool namedProject = rec_ != nullptr && rec_->item == runfile::Item::Project && line_ != nullptr &&
                                  !blankLine(std::string_view(*line_).substr(std::min<std::size_t>(skip_, line_->size())));
        const std::string surplus = runfile::surplusRecords("TO_DAL2.DAT", lines_, pos_, namedProject);
        if (refusal.empty()) refusal = surplus;
        return surplus.empty();
    }

private:
    FieldCursor start(const runfile::Record& rec, const runfile::Index& at, bool skipLabel) {
        rec_ = &rec;
        at_ = at;
        fieldWidth_ = 0;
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
    std::string fieldText(int w) const {
        const auto from = static_cast<std::size_t>(skip_);
        std::string_view f = line_->size() > from ? std::string_view(*line_).substr(from, static_cast<std::size_t>(w))
                                                  : std::string_view();
        if (!f.empty() && f.back() == '\r') f.remove_suffix(1);
        return runfile::shownField(f);
    }
    // The whole value shown, also where it runs past its field.
    bool unreadable() {
        const Place at = here();
        describe(at, "Wert \"" + runfile::shownValue(*line_, static_cast<std::size_t>(skip_)) + "\" nicht lesbar");
        return false;
    }
    void describe(const Place& at, const std::string& what) {
        if (refusal.empty()) refusal = "TO_DAL2.DAT, Satz " + std::to_string(at.record) + " (" + at.label + "): " + what;
    }

    std::vector<std::string> lines_;
    std::size_t pos_ = 0;
    const std::string* line_ = nullptr;
    int skip_ = 0;
    const runfile::Record* rec_ = nullptr;
    runfile::Index at_;
    int fieldWidth_ = 0;
};

void normaliseModels(int& IGAS, std::array<int, 4>& mr) {
    using models::MixingRule;
    using models::number;
    using models::Vapour;
    constexpr int lewis = number(Vapour::Virial), cross = number(Vapour::VirialCross);
    constexpr int crossKij = number(Vapour::VirialCrossKij);
    constexpr int vdw = number(MixingRule::VanDerWaals), vdwKij = number(MixingRule::VanDerWaalsKij);
    IGAS = models::readVapourCode(IGAS);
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
    IGAS = models::computedVapourCode(IGAS);
}

// Reads the records in the order of the run-file table into the run input, and checks each one
// as it is read: a count outside the arrays or a code outside its values is refused there.
class RecordReader {
public:
    RecordReader(Records& f, RunInput& in, WwParam& ww, std::string& project)
        : f_(f), in_(in), ww_(ww), project_(project) {}

    int modeRead = 0;
    // Records that the checks after reading may refuse.
    Records::Place temperatureAt, pressureAt;
    std::array<Records::Place, kMaxComp> amountAt;

    int components() const { return in_.KOMP_ZAHL; }
    int reactions() const { return in_.NRR; }
    // The pair block where the codes read need it. Elsewhere the file may carry it or not (the
    // front end writes it for every real gas, the echo for the UNIFAC variants): lines enough
    // for one are read as the block, its values not kept; fewer are records too many, as any
    // line after the last record.
    bool present(runfile::When when) {
        if (when != runfile::When::PairBlock) return eqsolv::present(in_, when, false);
        unusedBlock_ = !eqsolv::present(in_, when, false);
        const auto N = static_cast<std::size_t>(in_.KOMP_ZAHL);
        const std::size_t block = N * (N - 1) / 2 * (1 + runfile::kPairValueOrder.size());
        return !unusedBlock_ || (block > 0 && f_.linesLeft() >= block);
    }

    bool visit(const runfile::Record& r, const runfile::Index& at) {
        Slot s = slotOf(in_, ww_, project_, r.item, at);
        if (unusedBlock_ && r.item == Item::PairValue) s = Slot{nullptr, &unusedValue_, nullptr};
        // each mixing-rule code is 0 unless its record reads
        if (r.item >= Item::RuleA && r.item <= Item::RuleD) *s.integer = 0;
        if (runfile::isInteger(r.read)) {
            if (!f_.integer(runfile::width(r.read), *s.integer, r, at)) return false;
        } else if (runfile::isReal(r.read)) {
            // the labelled layout holds the values as the echo writes them
            const runfile::Form form = f_.labelled ? r.echo : r.read;
            if (!f_.real(runfile::width(form), runfile::decimals(form), *s.real, r, at)) return false;
        } else {
            std::string separator;
            if (!f_.text(runfile::width(r.read), !r.listing.empty(), s.text ? *s.text : separator, r, at))
                return false;
        }
        return check(r.item, at);
    }

private:
    using Item = runfile::Item;

    // The checks and settings that follow a record.
    bool check(Item item, const runfile::Index& at) {
        switch (item) {
        case Item::Mode: return layout();
        case Item::Components: return count(in_.KOMP_ZAHL, kMaxComp);
        case Item::Phase: return f_.within(in_.IVLE, 1, 3); // 4 is a variant that no writer produces
        case Item::HeldPair: return f_.within(in_.ISO_TPVS, -6, 6);
        case Item::VapourModel: igasAt_ = f_.here(); return true;
        case Item::RuleA: ruleAAt_ = f_.here(); return true;
        case Item::RuleD: return modelCodes();
        case Item::ActivityModel:
            in_.IGL = std::abs(in_.IGL);
            return code(models::kActivityModels, in_.IGL);
        // taken as read: a convention other than 0..2 leaves the standard data as they are
        case Item::Reference: return true;
        // codes below 3 are fluid substances (0 in a project without bank), 3 and 4 pure phases
        case Item::HeatCapacityCode: return f_.within(in_.I_Cp(at.i), 0, 4);
        case Item::Ulich: return code(models::kUlichOptions, in_.I_ULICH);
        case Item::StartDefinition: return f_.within(in_.I_DEF_ANF, 0, 3);
        // taken as read: a method other than 1..4 gives no enthalpy of vaporisation (0)
        case Item::Vaporisation: return true;
        case Item::WilsonVolume: ww_.Q_UNIQU(at.i) = in_.VO_L(at.i); return true;
        case Item::Coordination:
            if (std::fabs(ww_.KOORD_ZAHL) < 1e-20) ww_.KOORD_ZAHL = 10.0;
            return true;
        // a vapour-liquid run carries the vapour fraction as one more unknown
        case Item::Reactions: return count(in_.NRR, in_.IVLE >= 3 ? kMaxComp - 1 : kMaxComp, 0);
        case Item::Stoichiometry:
            if (!factorAllowed(in_.RNY(at.i, at.j))) return f_.refuse(f_.here());
            return some(at.i, in_.RNY(at.i, at.j) != 0.0,
                        "Reaktion " + std::to_string(at.j) + " ohne Stoff (alle Faktoren 0)");
        case Item::DataSource: return f_.within(in_.IDAT, 0, 2);
        case Item::Temperature:
            temperatureAt = f_.here();
            return !temperatureBeyondReach(in_.T) || f_.refuse(f_.here());
        case Item::Pressure:
            pressureAt = f_.here();
            return !pressureBeyondReach(in_.P) || f_.refuse(f_.here());
        case Item::StartTemperature:
            return !temperatureBeyondReach(in_.T_ANF) || f_.refuse(f_.here());
        case Item::StartPressure:
            return !pressureBeyondReach(in_.P_ANF) || f_.refuse(f_.here());
        // a condensed phase has a volume; 0 means none given
        case Item::LiquidVolume: return in_.VO_L(at.i) >= 0.0 || f_.refuse(f_.here());
        case Item::StartAmount:
            amountAt[static_cast<std::size_t>(at.i - 1)] = f_.here();
            return some(at.i, in_.RN0(at.i) >= kZero, "keine Anfangsmenge (alle Anfangsmengen 0)");
        case Item::AmbientTemperature:
            return (in_.T_UMG > 0.0 && !temperatureBeyondReach(in_.T_UMG)) || f_.refuse(f_.here());
        case Item::AmbientPressure: return (in_.P_UMG > 0.0 && !pressureBeyondReach(in_.P_UMG)) || f_.refuse(f_.here());
        // 0 names no method
        case Item::Method: return in_.I_BER_METH == 0 ? f_.refuse(f_.here()) : f_.within(in_.I_BER_METH, -2, 2);
        case Item::Points: return f_.within(in_.Zahl_d_Pktt, 0, INT_MAX);
        case Item::Project: projectName(); return true;
        default: return true;
        }
    }

    // Flags 4 and 5 are the plain and labelled layouts with the echo mark; a negative flag is
    // the plain layout without echo, so the result file still carries its values.
    bool layout() {
        modeRead = in_.TO_DAL2_MODE;
        if (modeRead < 0) in_.TO_DAL2_MODE = 0;
        if (modeRead == 4 || modeRead == 5) {
            in_.TO_DAL2_MODE = modeRead == 4 ? 1 : 3;
            in_.I_MOD_ECHO = 1;
        }
        f_.labelled = in_.TO_DAL2_MODE >= 2;
        return true;
    }
    // A refused count is not kept: nobody may loop over it.
    bool count(int& n, int most, int least = 1) {
        if (f_.within(n, least, most)) return true;
        n = 0;
        return false;
    }
    template <class Table>
    bool code(const Table& table, int value) {
        return models::computed(table, value) || f_.refuse(f_.here());
    }
    // The fourth mixing-rule code carries the unit of the activity-model parameters (0..3).
    bool modelCodes() {
        const int unit = in_.Mi_Regel[3];
        ww_.I_WW_EINH = models::computed(models::kParameterUnits, unit) ? unit : 0;
        normaliseModels(in_.IGAS, in_.Mi_Regel);
        if (!models::computed(models::kVapourModels, in_.IGAS)) return f_.refuse(igasAt_);
        if (models::cubic(in_.IGAS) && !models::computed(models::kMixingRules, in_.Mi_Regel[0]))
            return f_.refuse(ruleAAt_);
        return true;
    }
    // Records 1..N of a group of which one must hold a value (`found`); refused from the first.
    bool some(int i, bool found, const std::string& what) {
        if (i == 1) {
            groupAt_ = f_.here();
            anyFound_ = false;
        }
        anyFound_ = anyFound_ || found;
        return i < in_.KOMP_ZAHL || anyFound_ || f_.refuse(groupAt_, what);
    }
    void projectName() {
        in_.PJT_NAME = project_.substr(1, 9);
        const bool blank = in_.PJT_NAME.find_first_not_of(' ') == std::string::npos;
        in_.I_PJT_NAME = blank ? 0 : (project_[0] == '1' ? 1 : 2);
        if (in_.I_PJT_NAME > 0 && in_.PJT_NAME.substr(1, 8).find_first_not_of(' ') == std::string::npos)
            in_.PJT_NAME = in_.PJT_NAME.substr(0, 1) + "standard";
    }

    Records& f_;
    RunInput& in_;
    WwParam& ww_;
    std::string& project_;
    Records::Place igasAt_, ruleAAt_, groupAt_;
    bool anyFound_ = false;
    bool unusedBlock_ = false;
    double unusedValue_ = 0.0;
};

} // namespace

std::string runFilePlace(const RunInput& in, runfile::Item item, int i) {
    struct Counter {
        const RunInput& in;
        runfile::Item item;
        int i;
        std::size_t record = 0;
        std::string label;
        int components() const { return in.KOMP_ZAHL; }
        int reactions() const { return in.NRR; }
        bool present(runfile::When when) const { return eqsolv::present(in, when, false); }
        bool visit(const runfile::Record& r, const runfile::Index& at) {
            ++record;
            if (r.item != item || at.i != i) return true;
            label = runfile::indexedName(r, at);
            return false;
        }
    } counter{in, item, i, 0, {}};
    runfile::walk(runfile::kSolverRunFile, counter);
    return "TO_DAL2.DAT, Satz " + std::to_string(counter.record) + " (" + counter.label + ")";
}

void INFILE(RunInput& in, WwParam& ww, const BankData& bank, const std::filesystem::path& folder) {
    in.IRC_INFILE = 0;
    in.REFUSAL.clear();
    std::ifstream file(resolveFileNoCase(folder, "TO_DAL2.DAT"), std::ios::binary);
    if (!file) {
        in.IRC_INFILE = 90;
        in.REFUSAL = "TO_DAL2.DAT fehlt oder ist nicht lesbar";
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
    std::string project;
    RecordReader reader(f, in, ww, project);
    // A refusal is kept with the run (its caller tells it).
    const auto refused = [&](int status) {
        in.IRC_INFILE = status;
        in.REFUSAL = f.refusal;
    };
    if (!runfile::walk(runfile::kSolverRunFile, reader)) {
        refused(90);
        return;
    }
    if (!f.nothingAfter()) {
        refused(90);
        return;
    }

    if (in.TO_DAL2_MODE == 1 || in.TO_DAL2_MODE == 2) {
        if (MOD_INFI(in.TO_DAL2_MODE, reader.modeRead, in, ww, bank, project, folder) != 0) {
            in.IRC_INFILE = 81;
            return;
        }
    }
    if (in.T < 1e-20 || in.P < 1e-20) {
        f.refuse(in.T < 1e-20 ? reader.temperatureAt : reader.pressureAt);
        refused(2);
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
    // A start amount below zero (beyond the floor's own size) is refused; one within it is none.
    // The amounts stay as given: the solver lifts those below the smallest amount to the floor
    // for its iteration (formStartAmounts), the records take them as they are.
    int negative = 0;
    for (int i = N; i >= 1; --i)
        if (in.RN0(i) < -kFloor) negative = i;
    for (int i = 1; i <= N; ++i) in.RN0(i) = std::max(in.RN0(i), 0.0);
    if (negative > 0) {
        f.refuse(reader.amountAt[static_cast<std::size_t>(negative - 1)]);
        refused(9);
        return;
    }

    double xiSum = 0.0;
    for (int j = 1; j <= R; ++j) xiSum += std::fabs(in.XI_ANF(j));
    if (xiSum < 99998.0) {
        for (int i = 1; i <= N; ++i) {
            double n = liftedStartAmount(in.RN0(i));
            for (int j = 1; j <= R; ++j) n += in.RNY(i, j) * in.XI_ANF(j);
            if (n < -kFloor) {
                f.refuse(reader.amountAt[static_cast<std::size_t>(i - 1)], "Anfangsmenge mit Xi(anf) negativ");
                refused(9);
                break;
            }
        }
    }
}

} // namespace vestral::eqsolv
