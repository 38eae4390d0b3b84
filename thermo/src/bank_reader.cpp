#include "thermo/bank_reader.hpp"

#include <bit>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <utility>
#include <vector>

#include "common/atomic_file.hpp"
#include "common/file_lookup.hpp"
#include "common/fixed_format.hpp"
#include "common/model_codes.hpp"
#include "common/value_limits.hpp"
#include "thermo/unifac_data.hpp"

namespace vestral::thermo {

namespace {

constexpr int kStatusBank = 92;
constexpr int kStatusUnifac = 93;

std::uint32_t le32(const unsigned char* p) {
    return static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
           (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}

bool readRecord(std::ifstream& in, std::size_t recno, BankRecord& rec) {
    std::string buf(kBankRecordLength, '\0');
    in.clear();
    in.seekg(static_cast<std::streamoff>((recno - 1) * kBankRecordLength));
    if (!in) return false;
    in.read(buf.data(), static_cast<std::streamsize>(kBankRecordLength));
    if (in.gcount() != static_cast<std::streamsize>(kBankRecordLength)) return false;
    return decodeBankRecord(buf, rec);
}

bool modifiedUnifac(int IGL) { return IGL == models::number(models::Activity::ModifiedUnifac); }

// The UNIFAC step; returns 0 or 93.
int prepareUnifac(const std::filesystem::path& folder, int IGL, int N, const BankGroup& bank, UNIF_PAR& unif,
                  std::string* refusal) {
    if (N < 1 || N > kUnifComponents) return kStatusUnifac;
    std::ostringstream text;
    text << vestral::formatI(N, 6) << '\n';
    for (int i = 1; i <= N; ++i) {
        const auto k = static_cast<std::size_t>(i - 1);
        const std::string& s = modifiedUnifac(IGL) ? bank.MODUNIF_STRUKTUR[k] : bank.UNIFAC_STRUKTUR[k];
        if (UNIFACCODE(s, i, text) == 0) return kStatusUnifac;
    }
    const auto inp = vestral::resolveFileNoCase(folder, "UNIFAC.INP");
    if (!vestral::writeFileAtomic(inp, text.str())) return kStatusUnifac;
    std::string msg(80, ' ');
    if (LOADUNIFAC(inp, msg, unif) != 0) return kStatusUnifac;
    const auto par = vestral::findFileNoCase(folder, modifiedUnifac(IGL) ? "modunif4b.par" : "ounif1.par");
    if (!par || MATRIX(*par, msg, unif, {}, refusal) != 0) return kStatusUnifac;
    std::ostringstream prot;
    PAROUT(N, prot, unif);
    return vestral::writeFileAtomic(vestral::resolveFileNoCase(folder, "STRUKTUR"), prot.str()) ? 0 : kStatusUnifac;
}

// REC places of the values a run cannot do without in a meaningful form.
constexpr int kRecMolarMass = 1;
constexpr int kRecCriticalTemperature = 7;
// Validity ranges (lower, upper limit) of the heat-capacity sets: ideal gas, its hyperbolic
// form, liquid, solid.
constexpr std::pair<int, int> kRecCpRanges[] = {{67, 68}, {75, 76}, {83, 84}, {116, 117}};

std::string valueText(float v) {
    if (std::isnan(v)) return "NaN";
    if (std::isinf(v)) return v > 0 ? "Infinity" : "-Infinity";
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.7G", static_cast<double>(v));
    return buf;
}

// The first value of a record that no run can mean: a value that goes into KOEF and is not
// finite or of magnitude 1e30 or more, a molar mass at or below 0, a negative critical
// temperature, a heat-capacity range whose lower limit lies above its upper one (a missing
// value, below 9e-38 in magnitude, keeps its meaning). Empty when there is none.
std::string meaninglessValue(const BankRecord& r) {
    const auto rec = [&r](int k) { return r.REC[static_cast<std::size_t>(k - 1)]; };
    const auto refused = [&](int k) { return "REC " + std::to_string(k) + "): Wert \"" + valueText(rec(k)) + "\" nicht zulässig"; };
    for (const RecSlot& m : kRecToKoef)
        if (!vestral::meaningful(rec(m.rec))) return refused(m.rec);
    if (!(rec(kRecMolarMass) > 0.0f)) return refused(kRecMolarMass);
    if (rec(kRecCriticalTemperature) < 0.0f && !isMissing(rec(kRecCriticalTemperature)))
        return refused(kRecCriticalTemperature);
    for (const auto& [lo, hi] : kRecCpRanges)
        if (!isMissing(rec(lo)) && !isMissing(rec(hi)) && rec(lo) > rec(hi))
            return "REC " + std::to_string(lo) + ", " + std::to_string(hi) + "): Bereich \"" + valueText(rec(lo)) +
                   "\" bis \"" + valueText(rec(hi)) + "\" vertauscht";
    return {};
}

// The first record that holds a value no run can mean, named by file, record (the head is
// record 1), substance and REC place; empty when there is none.
std::string meaninglessRecord(const std::vector<BankRecord>& recs, const std::string& file) {
    for (std::size_t k = 0; k < recs.size(); ++k)
        if (const std::string why = meaninglessValue(recs[k]); !why.empty())
            return file + ", Satz " + std::to_string(k + 2) + " (Stoff " + std::to_string(k + 1) + ", " + why;
    return {};
}

} // namespace

bool readBankRecords(const std::filesystem::path& folder, std::string_view bankName, int N, BankGroup& bank,
                     KOEF& koef, std::string* refusal) {
    if (N < 0 || N > kMaxComp) return false;
    const auto path = vestral::findFileNoCase(folder, bankName);
    if (!path) return false;
    std::ifstream in(*path, std::ios::binary);
    if (!in) return false;
    BankRecord head;
    if (!readRecord(in, 1, head) || head.VDB_NR != N) return false;
    // Every record is read before anything is stored: a short bank leaves no partial data.
    std::vector<BankRecord> recs(static_cast<std::size_t>(N));
    for (int i = 1; i <= N; ++i)
        if (!readRecord(in, static_cast<std::size_t>(i) + 1, recs[static_cast<std::size_t>(i - 1)])) return false;
    if (const std::string why = meaninglessRecord(recs, path->filename().string()); !why.empty()) {
        if (refusal != nullptr) *refusal = why;
        return false;
    }
    for (int i = 1; i <= N; ++i) {
        const auto k = static_cast<std::size_t>(i - 1);
        const BankRecord& r = recs[k];
        bank.FORMEL[k] = r.FORMEL;
        bank.KOMP_NAME_E[k] = vestral::formatA(r.NAME_E, 20);
        bank.KOMP_NAME_D[k] = vestral::formatA(r.NAME_D, 20);
        bank.CAS_NR[k] = r.CAS_NR;
        bank.MODUNIF_STRUKTUR[k] = r.MODUNIF_STRUKTUR;
        bank.UNIFAC_STRUKTUR[k] = r.UNIFAC_STRUKTUR;
        bank.VDB_NR[k] = r.VDB_NR;
        for (const RecSlot& m : kRecToKoef) koef(m.slot, i) = static_cast<double>(r.REC[static_cast<std::size_t>(m.rec - 1)]);
    }
    return true;
}

bool decodeBankRecord(std::string_view bytes, BankRecord& rec) {
    if (bytes.size() < kBankRecordLength) return false;
    std::size_t pos = 0;
    auto text = [&](std::size_t n) {
        std::string s(bytes.substr(pos, n));
        pos += n;
        return s;
    };
    rec.FORMEL = text(16);
    rec.NAME_E = text(50);
    rec.NAME_D = text(50);
    rec.CAS_NR = text(12);
    rec.MODUNIF_STRUKTUR = text(41);
    rec.UNIFAC_STRUKTUR = text(41);
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
    rec.VDB_NR = static_cast<std::int16_t>(static_cast<std::uint16_t>(p[pos] | (p[pos + 1] << 8)));
    pos += 2;
    for (std::size_t k = 0; k < rec.REC.size(); ++k, pos += 4) rec.REC[k] = std::bit_cast<float>(le32(p + pos));
    return true;
}

void BINDAT_F(const std::filesystem::path& folder, std::string_view bankName, int IGL, int KOMP_ZAHL,
              BankGroup& bank, KOEF& koef, UNIF_PAR& unif, int& status, std::string* refusal) {
    status = KOMP_ZAHL >= 1 && readBankRecords(folder, bankName, KOMP_ZAHL, bank, koef, refusal) ? 0 : kStatusBank;
    if (models::needs(models::kActivityModels, IGL, models::kGroupStructures)) {
        const int st = prepareUnifac(folder, IGL, KOMP_ZAHL, bank, unif, refusal);
        if (st != 0) status = st;
    }
}

} // namespace vestral::thermo
