#include "eqsolv/core/runfile.hpp"

#include "run_records.hpp"

#include <common/file_lookup.hpp>
#include <common/fixed_format.hpp>

#include <fstream>

namespace vestral::eqsolv {

namespace {

constexpr const char* kEol = "\r\n";

// Writes each record of the run-file table: labelled listing or plain copy, one value per record.
class EchoWriter {
public:
    EchoWriter(std::ofstream& out, bool listing, int modeRead, RunInput& in, WwParam& ww, std::string& project)
        : out_(out), listing_(listing), modeRead_(modeRead), in_(in), ww_(ww), project_(project) {}

    int components() const { return in_.KOMP_ZAHL; }
    int reactions() const { return in_.NRR; }
    bool present(runfile::When when) const { return eqsolv::present(in_, when, true); }

    bool visit(const runfile::Record& r, const runfile::Index& at) {
        using runfile::Item;
        if (r.item == Item::Mode) {
            // the echo's own flag asks for no further echo
            out_ << formatI(listing_ ? (modeRead_ == 4 ? 5 : 3) : 0, 2) << kEol;
            return true;
        }
        if (r.item == Item::PairSeparator) {
            out_ << " " << kEol;
            return true;
        }
        const std::string_view mark = runfile::phaseMark(at.i > 0 ? in_.I_Cp(at.i) : 0);
        out_ << runfile::echoRecord(r, at, slotOf(in_, ww_, project_, r.item, at), listing_, mark) << kEol;
        return true;
    }

private:
    std::ofstream& out_;
    bool listing_;
    int modeRead_;
    RunInput& in_;
    WwParam& ww_;
    std::string& project_;
};

} // namespace

int MOD_INFI(int mode, int modeRead, const RunInput& inp, const WwParam& wwRead, const BankData&,
             const std::string& projectRecord, const std::filesystem::path& folder) {
    std::ofstream out(resolveFileNoCase(folder, "TO_DAL2.MOD"), std::ios::binary | std::ios::trunc);
    if (!out) return 1;
    // the records' fields are reached through the reader's slots, which are writable
    RunInput in = inp;
    WwParam ww = wwRead;
    std::string project = projectRecord;
    EchoWriter echo(out, mode == 1, modeRead, in, ww, project);
    runfile::walk(runfile::kSolverRunFile, echo);
    out.flush();
    if (!out) return 1;
    out.close();
    return out ? 0 : 1;
}

} // namespace vestral::eqsolv
