// Run-file reader (TO_DAL1.DAT) and its echo (TO_DAL1.MOD).

#include <algorithm>
#include <cmath>
#include <fstream>
#include <optional>
#include <sstream>
#include <vector>

#include "common/atomic_file.hpp"
#include "common/file_lookup.hpp"
#include "common/fixed_format.hpp"
#include "common/model_codes.hpp"
#include "common/run_codes.hpp"
#include "common/run_file_layout.hpp"
#include "common/text_lines.hpp"
#include "common/value_limits.hpp"
#include "common/run_files.hpp"
#include "purefn/purefn.hpp"

namespace vestral::purefn {

namespace {

// A whole-number field that fits an int.
bool toInt(const vestral::ReadResult<long long>& r, int& out) {
    if (!r.ok() || r.value < -2147483647LL || r.value > 2147483647LL) return false;
    out = static_cast<int>(r.value);
    return true;
}

// Records of the run file, one value each, read in a plain or labelled layout (chosen by the
// layout record, which is record 1). The first record that is missing, unreadable or refused is
// described in `refusal`.
class RunFileReader {
public:
    explicit RunFileReader(std::vector<std::string> lines) : lines_(std::move(lines)) {}

    std::string refusal;
    bool labelled = false;

    // The layout flag fills the record's 32 columns.
    bool layoutFlag(int& out) {
        if (pos_ >= lines_.size()) {
            ++pos_;
            return refuse(record(), "fehlt (Datei leer)");
        }
        vestral::FieldCursor c(lines_[pos_++]);
        return wholeInteger(c, 32, out) || unreadable(c);
    }
    // A number record holds its one value and nothing after it.
    bool integer(int& out, int w) {
        auto c = next();
        return (c && wholeInteger(*c, w, out)) || unreadable(c);
    }
    // `searchValue`: a negative value stands for a constant K to search for, finite and of any
    // magnitude.
    bool real(double& out, int w, int d, bool searchValue = false) {
        auto c = next();
        if (!c) return unreadable(c);
        const auto r = c->readE(w, d);
        if (!r.ok() || !std::isfinite(r.value) || !c->restIsBlank()) return unreadable(c);
        if (!vestral::meaningful(r.value) && !(searchValue && r.value < 0.0)) return refuseLast();
        out = r.value;
        return true;
    }
    bool text(std::string& out, int w) {
        auto c = next();
        if (!c) return unreadable(c);
        out = c->readA(w);
        return true;
    }
    // False, with the first one named, when records follow the last one (the project record,
    // named or blank).
    bool nothingAfter(bool namedProject) {
        const std::string surplus = runfile::surplusRecords(kRunFile, lines_, pos_, namedProject);
        if (refusal.empty()) refusal = surplus;
        return surplus.empty();
    }
    // The number of the record just read in the file.
    std::size_t record() const { return pos_; }
    // The value of a record read as a refusal shows it (a long one cut short).
    std::string valueText(std::size_t record) const {
        if (record == 0 || record > lines_.size()) return {};
        return runfile::shownValue(lines_[record - 1], labelled && record > 1 ? 15u : 0u);
    }
    // What is said of a record, with its place in the file.
    static std::string message(std::size_t record, const std::string& what) {
        return std::string(kRunFile) + ", Satz " + std::to_string(record) + ": " + what;
    }
    // The value of the record just read, which reads but no run can mean.
    bool refuseLast() { return refuse(record(), "Wert \"" + valueText(record()) + "\" nicht zulässig"); }
    // Records that read but mean nothing together, named from `record` on.
    bool refuse(std::size_t record, const std::string& what) {
        describe(record, what);
        return false;
    }

private:
    // The record's value is stored only once the whole record has read: a count whose record
    // is refused sizes no loop.
    static bool wholeInteger(vestral::FieldCursor& c, int w, int& out) {
        int v = 0;
        if (!toInt(c.readI(w), v) || !c.restIsBlank()) return false;
        out = v;
        return true;
    }
    // Cursor on the value of the next record; none when the file ends before it.
    std::optional<vestral::FieldCursor> next() {
        if (pos_ >= lines_.size()) {
            ++pos_;
            return std::nullopt;
        }
        vestral::FieldCursor c(lines_[pos_++]);
        if (labelled) c.skip(15);
        return c;
    }
    bool unreadable(const std::optional<vestral::FieldCursor>& c) {
        if (!c) return refuse(record(), "fehlt (Datei zu kurz)");
        return refuse(record(), "Wert \"" + valueText(record()) + "\" nicht lesbar");
    }
    void describe(std::size_t record, const std::string& what) {
        if (refusal.empty()) refusal = message(record, what);
    }
    std::vector<std::string> lines_;
    std::size_t pos_ = 0;
};

bool readLines(const fs::path& file, std::vector<std::string>& lines) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return false;
    std::string line;
    while (vestral::nextLine(in, line)) lines.push_back(line);
    return !in.bad();
}

runfile::Slot slotOf(RunData& run, runfile::Item item, const runfile::Index& at) {
    using runfile::Item;
    const auto integer = [](int& v) { return runfile::Slot{&v, nullptr, nullptr}; };
    const auto real = [](double& v) { return runfile::Slot{nullptr, &v, nullptr}; };
    switch (item) {
    case Item::Mode: return integer(run.TO_DAL1_MODE);
    case Item::Components: return integer(run.KOMP_ZAHL);
    case Item::Reference: return integer(run.I_REF_ZUST);
    case Item::HeatCapacityCode: return integer(run.I_Cp(at.i));
    case Item::Ulich: return integer(run.I_ULICH);
    case Item::UlichTemperature: return real(run.T_CP);
    case Item::Phase: return integer(run.IVLE);
    case Item::VapourModel: return integer(run.IGAS);
    case Item::VapourPressure: return real(run.PO_LV(at.i));
    case Item::VapourPressureCode: return integer(run.IPT_LV(at.i));
    case Item::Vaporisation: return integer(run.IHLV);
    case Item::LiquidVolume: return real(run.VO_L(at.i));
    case Item::Reactions: return integer(run.NRR);
    case Item::Stoichiometry: return real(run.RNY(at.i, at.j));
    case Item::Temperature: return real(run.T);
    case Item::Pressure: return real(run.P);
    case Item::Project: return {nullptr, nullptr, &run.projectField};
    default: return {};
    }
}

// Reads the records in the order of the run-file table into `run` and checks each one as it is
// read; false at the first record that does not read or is refused.
class RecordReader {
public:
    RecordReader(RunFileReader& rd, RunData& run) : rd_(rd), run_(run) {}

    int components() const { return run_.KOMP_ZAHL; }
    int reactions() const { return run_.NRR; }
    bool present(runfile::When) const { return false; }  // the file has no conditional records

    // Records of T and p, for the check after reading.
    std::size_t temperatureAt = 0, pressureAt = 0;

    bool visit(const runfile::Record& r, const runfile::Index& at) {
        const runfile::Slot s = slotOf(run_, r.item, at);
        if (r.item == runfile::Item::Mode) {
            if (!rd_.layoutFlag(*s.integer)) return false;
            rd_.labelled = *s.integer >= 2;
            return true;
        }
        const bool read = runfile::isInteger(r.read) ? rd_.integer(*s.integer, runfile::width(r.read))
                          : runfile::isReal(r.read)
                              ? rd_.real(*s.real, runfile::width(r.read), runfile::decimals(r.read),
                                         r.item == runfile::Item::Temperature || r.item == runfile::Item::Pressure)
                              : rd_.text(*s.text, runfile::width(r.read));
        return read && check(r.item, at);
    }

private:
    bool check(runfile::Item item, const runfile::Index& at) {
        using runfile::Item;
        switch (item) {
        case Item::Components: return count(run_.KOMP_ZAHL);
        case Item::Reactions: return count(run_.NRR);
        // taken as read; a code the program has no computation for is named if the run then fails
        case Item::HeatCapacityCode:
            return known(run_.I_Cp(at.i) >= runcodes::heat_capacity::kIdealGasPolynomial &&
                         run_.I_Cp(at.i) <= runcodes::heat_capacity::kPureLiquid);
        case Item::Ulich: return known(models::computed(models::kUlichOptions, run_.I_ULICH));
        case Item::Phase:
            return known(run_.IVLE >= runcodes::phases::kVapour &&
                         run_.IVLE <= runcodes::phases::kVapourLiquidOneEquation);
        // a condensed phase has a volume; 0 means none given
        case Item::LiquidVolume: return run_.VO_L(at.i) >= 0.0 || rd_.refuseLast();
        // a negative T or p asks for a search and stays as read
        case Item::Temperature:
            temperatureAt = rd_.record();
            return !vestral::temperatureBeyondReach(run_.T) || rd_.refuseLast();
        case Item::Pressure:
            pressureAt = rd_.record();
            return !vestral::pressureBeyondReach(run_.P) || rd_.refuseLast();
        case Item::VapourModel:
            run_.IGAS = models::readVapourCode(run_.IGAS);
            if (!models::computed(models::kVapourModels, models::computedVapourCode(run_.IGAS)))
                return refuseValue(run_.IGAS);
            run_.Mi_Regel = {2, 1, 0, 0};  // the file has no mixing-rule records
            return true;
        case Item::Stoichiometry:
            if (at.i == 1) {
                rowAt_ = rd_.record();
                anyFactor_ = false;
            }
            if (!vestral::factorAllowed(run_.RNY(at.i, at.j))) return rd_.refuseLast();
            anyFactor_ = anyFactor_ || run_.RNY(at.i, at.j) != 0.0;
            return at.i < run_.KOMP_ZAHL || anyFactor_ ||
                   rd_.refuse(rowAt_, "Reaktion " + std::to_string(at.j) + " ohne Stoff (alle Faktoren 0)");
        default: return true;
        }
    }
    // A count outside 0..21 is refused and not kept, so no loop over the run data runs past its slots.
    bool count(int& n) {
        if (n >= 0 && n <= kMax) return true;
        const int refused = n;
        n = 0;
        return refuseValue(refused);
    }
    bool refuseValue(int v) { return rd_.refuse(rd_.record(), "Wert \"" + std::to_string(v) + "\" nicht zulässig"); }
    bool known(bool computed) {
        if (!computed && run_.uncomputedCode.empty())
            run_.uncomputedCode = RunFileReader::message(
                rd_.record(), "Wert \"" + rd_.valueText(rd_.record()) + "\" nicht berechenbar (kein Berechnungsergebnis)");
        return true;
    }

    RunFileReader& rd_;
    RunData& run_;
    std::size_t rowAt_ = 0;
    bool anyFactor_ = false;
};

// Writes the records of the run just read: as a labelled listing or as a plain copy.
class RecordEcho {
public:
    RecordEcho(bool labelled, RunData& run) : labelled_(labelled), run_(run) {}

    int components() const { return run_.KOMP_ZAHL; }
    int reactions() const { return run_.NRR; }
    bool present(runfile::When) const { return false; }

    bool visit(const runfile::Record& r, const runfile::Index& at) {
        if (r.item == runfile::Item::Mode) {
            // the echo's own flag asks for no further echo
            out_ << vestral::formatI(labelled_ ? 3 : 0, 2) << kEol;
            return true;
        }
        const std::string_view mark = runfile::phaseMark(at.i > 0 ? run_.I_Cp(at.i) : 0);
        out_ << runfile::echoRecord(r, at, slotOf(run_, r.item, at), labelled_, mark) << kEol;
        return true;
    }
    std::string text() const { return out_.str(); }

private:
    bool labelled_;
    RunData& run_;
    std::ostringstream out_;
};

} // namespace

int INFILE(const fs::path& dir, RunData& run) {
    std::vector<std::string> lines;
    if (!readLines(vestral::resolveFileNoCase(dir, kRunFile), lines)) {
        run.causes.tell(std::string(kRunFile) + " fehlt oder ist nicht lesbar");
        return 1;
    }

    RunFileReader rd(std::move(lines));
    RecordReader reader(rd, run);
    if (!runfile::walk(runfile::kPureRunFile, reader)) {
        run.causes.tell(rd.refusal);
        return 1;
    }

    run.projectRecord = RunFileReader::message(rd.record(), "Projektname \"" + rd.valueText(rd.record()) + "\"");
    if (run.T < 0.0 || run.P < 0.0) {
        const std::size_t at = run.P < 0.0 ? reader.pressureAt : reader.temperatureAt;
        run.searchRecord = RunFileReader::message(at, "K = \"" + rd.valueText(at) + "\"");
    }
    run.PJT_NAME = run.projectField.substr(1, 9);
    run.IFILE = 0;
    if (run.PJT_NAME.find_first_not_of(' ') != std::string::npos) {
        run.IFILE = run.projectField[0] == '1' ? 1 : 2;
        if (run.PJT_NAME.substr(1).find_first_not_of(' ') == std::string::npos)
            run.PJT_NAME = run.PJT_NAME.substr(0, 1) + "standard";
    }

    if (run.TO_DAL1_MODE == 1 || run.TO_DAL1_MODE == 2) {
        if (MOD_INFI(dir, run) != 0) {
            run.causes.tell(std::string(kEchoFile) + " nicht schreibbar");
            return 3;
        }
    }

    // A negative T or p alone asks for a search of that variable (KOEFINP), however small the K
    // it gives; both below 1e-20, or either at zero or a positive value up to 1e-20, give no
    // state to evaluate.
    const bool bothBelow = run.T < 1e-20 && run.P < 1e-20;
    const auto noState = [](double v) { return v >= 0.0 && v <= 1e-20; };
    if (bothBelow || noState(run.T) || noState(run.P)) {
        const std::size_t at = bothBelow || noState(run.T) ? reader.temperatureAt : reader.pressureAt;
        rd.refuse(at, "Wert \"" + rd.valueText(at) + "\" nicht zulässig");
        run.causes.tell(rd.refusal);
        return 2;
    }
    if (!rd.nothingAfter(!vestral::blankLine(run.projectField))) {
        run.causes.tell(rd.refusal);
        return 1;
    }
    return 0;
}

int MOD_INFI(const fs::path& dir, const RunData& run) {
    if (run.TO_DAL1_MODE != 1 && run.TO_DAL1_MODE != 2) return 0;
    // the records' fields are reached through the reader's slots, which are writable
    RunData copy = run;
    RecordEcho echo(run.TO_DAL1_MODE == 1, copy);
    runfile::walk(runfile::kPureRunFile, echo);
    return vestral::writeFileAtomic(vestral::resolveFileNoCase(dir, kEchoFile), echo.text()) ? 0 : 1;
}

} // namespace vestral::purefn
