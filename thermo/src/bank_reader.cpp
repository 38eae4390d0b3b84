#include "thermo/bank_reader.hpp"

#include <array>
#include <bit>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <utility>
#include <vector>

#include "common/atomic_file.hpp"
#include "common/constants.hpp"
#include "common/cp1252.hpp"
#include "common/file_lookup.hpp"
#include "common/fixed_format.hpp"
#include "common/model_codes.hpp"
#include "common/text_lines.hpp"
#include "common/value_limits.hpp"
#include "thermo/comp_index.hpp"
#include "thermo/eos_crit.hpp"
#include "thermo/unifac_data.hpp"
#include "thermo/unifac_gamma.hpp"

namespace vestral::thermo {

namespace {

constexpr int kStatusBank = 92;
constexpr int kStatusUnifac = 93;

std::string upper(std::string_view name) {
    std::string s(name);
    for (char& c : s)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return s;
}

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

// The UNIFAC step; returns 0 or 93 (then `refusal`, when given, names the file or substance).
int prepareUnifac(const std::filesystem::path& folder, std::string_view bankName, int IGL, int N, const BankGroup& bank,
                  UNIF_PAR& unif, std::string* refusal) {
    const auto refuse = [refusal](const std::string& why) {
        if (refusal != nullptr && refusal->empty()) *refusal = why;
        return kStatusUnifac;
    };
    if (N < 1 || N > kUnifComponents)
        return refuse("UNIFAC: " + std::to_string(N) + " Stoffe, höchstens " + std::to_string(kUnifComponents));
    std::ostringstream text;
    text << vestral::formatI(N, 6) << '\n';
    for (int i = 1; i <= N; ++i) {
        const auto k = static_cast<std::size_t>(i - 1);
        const std::string& s = modifiedUnifac(IGL) ? bank.MODUNIF_STRUKTUR[k] : bank.UNIFAC_STRUKTUR[k];
        // a subgroup the tables do not hold is the bank record's fault, named by it
        if (const GroupStringFault f = unknownGroupCode(s); !f.what.empty())
            return refuse(bankRecordRefusal(bankFileName(folder, bankName), i, bank.KOMP_NAME_D[k],
                                            std::string(modifiedUnifac(IGL) ? "Mod.-UNIFAC-Gruppen" : "UNIFAC-Gruppen") +
                                                ", Feld " + std::to_string(f.field) + "): " + f.what));
        if (UNIFACCODE(s, i, text) == 0) return refuse("UNIFAC: Stoff " + std::to_string(i) + " ohne Gruppen");
    }
    const auto inp = vestral::resolveFileNoCase(folder, "UNIFAC.INP");
    if (!vestral::writeFileAtomic(inp, text.str())) return refuse("UNIFAC.INP nicht schreibbar");
    std::string msg(80, ' ');
    if (LOADUNIFAC(inp, msg, unif) != 0) return refuse("UNIFAC.INP: Gruppen nicht zulässig");
    const char* const parName = modifiedUnifac(IGL) ? "MODUNIF4B.PAR" : "OUNIF1.PAR";
    const auto par = vestral::findFileNoCase(folder, parName);
    if (!par) return refuse(std::string(parName) + " fehlt");
    if (MATRIX(*par, msg, unif, {}, refusal) != 0) return refuse(std::string(parName) + " nicht lesbar");
    if (const std::string why = unlistedSubgroup(unif, unif.GRPCODE.data(), N, parName); !why.empty()) return refuse(why);
    std::ostringstream prot;
    PAROUT(N, prot, unif);
    if (!vestral::writeFileAtomic(vestral::resolveFileNoCase(folder, "STRUKTUR"), prot.str()))
        return refuse("STRUKTUR nicht schreibbar");
    return 0;
}

// REC places of the values a run cannot do without in a meaningful form.
constexpr int kRecMolarMass = 1;
constexpr int kRecCriticalTemperature = 7;
constexpr int kRecCriticalPressure = 8;
constexpr int kRecBoilingTemperature = 11;
// Validity ranges (lower, upper limit) of the heat-capacity sets: ideal gas, its hyperbolic
// form, liquid, solid.
constexpr std::pair<int, int> kRecCpRanges[] = {{67, 68}, {75, 76}, {83, 84}, {116, 117}};

// Largest magnitudes the coefficients C0..C4 of a heat-capacity set can have in any form of any
// set, each as the largest term it can stand for at 298.15 K, where every run's integrals start.
// A heat capacity stays below 1e9 kJ/(kmol K): a whole polymer chain is one substance, and the
// heaviest common ones, ultra-high-molecular-weight polyethylene of up to 7.5e6 kg/kmol, hold
// 534 700 CH2 units of at most 32.85 kJ/(kmol K) (amorphous, 300 K; NIST WebBook, ethene
// homopolymer), 1.8e7 kJ/(kmol K). C0, C1 and C3 can be such a heat capacity (a constant, or an
// amplitude of the hyperbolic form); C4 can be the coefficient of 1/T^2, and C2 and C4
// temperatures of the hyperbolic form, whose terms stay within the amplitudes at any
// temperature: these share the bound of the 1/T^2 coefficient.
constexpr double kLargestHeatCapacity = 1e9;
constexpr double kLargestInverseSquareCoefficient =
    kLargestHeatCapacity * vestral::kReferenceTemperature * vestral::kReferenceTemperature;
constexpr std::array<double, 5> kCpCoefficientBounds = {kLargestHeatCapacity, kLargestHeatCapacity,
                                                        kLargestInverseSquareCoefficient, kLargestHeatCapacity,
                                                        kLargestInverseSquareCoefficient};
// First REC place of the five coefficients of each set: ideal gas, its hyperbolic form, liquid,
// solid.
constexpr int kRecCpSets[] = {62, 70, 78, 111};

std::string refusedValue(int rec, float v) { return "REC " + std::to_string(rec) + "): Wert \"" + bankValueText(v) + "\" nicht zulässig"; }

} // namespace

bool bankPlaceHolds(int k, float v) {
    if (!vestral::meaningful(v)) return false;
    if (k == kRecMolarMass) return vestral::molarMassGiven(v);
    for (const int first : kRecCpSets)
        if (k >= first && k < first + 5) return std::fabs(v) <= kCpCoefficientBounds[static_cast<std::size_t>(k - first)];
    if (k == kRecCriticalTemperature || k == kRecCriticalPressure || k == kRecBoilingTemperature)
        return !(v < 0.0f) || isMissing(v);
    return true;
}

std::optional<int> bankRangeUpper(int k) {
    for (const auto& [lo, hi] : kRecCpRanges)
        if (k == lo) return hi;
    return std::nullopt;
}

bool bankRangeReversed(float lower, float upper) { return !isMissing(lower) && !isMissing(upper) && lower > upper; }

std::string meaninglessBankValue(const std::array<float, kBankRecValues>& values, MolarMass molarMass) {
    const auto rec = [&values](int k) { return values[static_cast<std::size_t>(k - 1)]; };
    const auto refused = [&](int k) { return refusedValue(k, rec(k)); };
    // every place, read or carried on into the banks the front end writes
    for (int k = 1; k <= kBankRecValues; ++k)
        if (!vestral::meaningful(rec(k))) return refused(k);
    const bool notGiven = molarMass == MolarMass::mayBeMissing && rec(kRecMolarMass) >= 0.0f &&
                          !vestral::molarMassGiven(rec(kRecMolarMass));
    for (int k = notGiven ? kRecMolarMass + 1 : 1; k <= kBankRecValues; ++k)
        if (!bankPlaceHolds(k, rec(k))) return refused(k);
    for (const auto& [lo, hi] : kRecCpRanges)
        if (bankRangeReversed(rec(lo), rec(hi)))
            return "REC " + std::to_string(lo) + ", " + std::to_string(hi) + "): Bereich \"" + bankValueText(rec(lo)) +
                   "\" bis \"" + bankValueText(rec(hi)) + "\" vertauscht";
    return {};
}

namespace {

// A group string that is no list of groups (a byte Windows-1252 leaves unassigned, a field that
// holds no group code): no writer of the bank put it there, and the group it stands in would be
// lost without a word.
std::string meaninglessGroups(const BankRecord& r) {
    for (const auto& [label, groups] : {std::pair{"Mod.-UNIFAC-Gruppen", &r.MODUNIF_STRUKTUR},
                                        std::pair{"UNIFAC-Gruppen", &r.UNIFAC_STRUKTUR}}) {
        const GroupStringFault f = groupStringFault(*groups);
        if (!f.what.empty())
            return std::string(label) + (f.field > 0 ? ", Feld " + std::to_string(f.field) : std::string()) + "): " + f.what;
    }
    return {};
}

// A name or registry number with a byte Windows-1252 leaves unassigned: no writer of the bank
// put it there, and the result files would carry it on. The front end refuses such a number.
std::string undefinedTextBytes(const BankRecord& r) {
    for (const auto& [label, text] : {std::pair{"englischer Name", &r.NAME_E}, std::pair{"deutscher Name", &r.NAME_D},
                                      std::pair{"CAS-Nummer", &r.CAS_NR}})
        if (!vestral::cp1252Defined(*text)) return std::string(label) + "): Zeichen außerhalb von Windows-1252";
    return {};
}

// The first record that holds a value no run can mean, named by file, record (the head is
// record 1), substance and REC place or field; empty when there is none. A name that cannot
// be shown is left out of the refusal.
std::string meaninglessRecord(const std::vector<BankRecord>& recs, const std::string& file) {
    for (std::size_t k = 0; k < recs.size(); ++k) {
        const BankRecord& r = recs[k];
        std::string why = meaninglessBankValue(r.REC);
        if (why.empty()) why = meaninglessGroups(r);
        if (why.empty()) why = undefinedTextBytes(r);
        const std::string_view name = vestral::cp1252Defined(r.NAME_D) ? std::string_view(r.NAME_D).substr(0, 20) : "";
        if (!why.empty()) return bankRecordRefusal(file, static_cast<int>(k) + 1, name, why);
    }
    return {};
}

// Why a bank cannot be read for a run of N substances (its head count, its size); empty when it can.
std::string unreadableBank(std::ifstream& in, const std::string& file, int N, std::uintmax_t size) {
    BankRecord head;
    if (!readRecord(in, 1, head)) return file + ", Satz 1: Kopfsatz unvollständig";
    if (head.VDB_NR != N)
        return file + ", Satz 1: Anzahl \"" + std::to_string(head.VDB_NR) + "\" im Kopfsatz, der Lauf hat " +
               std::to_string(N) + " Stoffe";
    const std::uintmax_t records = static_cast<std::uintmax_t>(N) + 1;
    if (size < records * kBankRecordLength) return file + ": Anzahl im Kopfsatz größer als die Datei";
    if (size > records * kBankRecordLength) return file + ": Anzahl im Kopfsatz kleiner als die Datei";
    return {};
}

// The N records of the bank for a run of N substances, or the refusal that names why not.
bool readBank(const std::filesystem::path& folder, std::string_view bankName, int N, BankGroup& bank, KOEF& koef,
              std::string& refusal) {
    const auto path = vestral::findFileNoCase(folder, bankName);
    const std::string file = path ? path->filename().string() : upper(bankName);
    std::error_code ec;
    const std::uintmax_t size = path ? std::filesystem::file_size(*path, ec) : 0;
    std::ifstream in;
    if (path && !ec) in.open(*path, std::ios::binary);
    if (!in.is_open() || !in) {
        refusal = file + " fehlt oder ist nicht lesbar";
        return false;
    }
    if (N < 0 || N > kMaxComp) {
        refusal = file + ": " + std::to_string(N) + " Stoffe nicht zulässig";
        return false;
    }
    refusal = unreadableBank(in, file, N, size);
    if (!refusal.empty()) return false;
    // Every record is read before anything is stored: a short bank leaves no partial data.
    std::vector<BankRecord> recs(static_cast<std::size_t>(N));
    for (int i = 1; i <= N; ++i)
        if (!readRecord(in, static_cast<std::size_t>(i) + 1, recs[static_cast<std::size_t>(i - 1)])) {
            refusal = bankRecordRefusal(file, i, {}, "unvollständig)");
            return false;
        }
    refusal = meaninglessRecord(recs, file);
    if (!refusal.empty()) return false;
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

} // namespace

std::string bankValueText(float v) {
    if (std::isnan(v)) return "NaN";
    if (std::isinf(v)) return v > 0 ? "Infinity" : "-Infinity";
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.7G", static_cast<double>(v));
    return buf;
}

std::string bankFileName(const std::filesystem::path& folder, std::string_view bankName) {
    const auto path = vestral::findFileNoCase(folder, bankName);
    return path ? path->filename().string() : upper(bankName);
}

std::string bankRecordRefusal(const std::string& file, int k, std::string_view name, const std::string& what) {
    const std::string_view trimmed = vestral::trimSpaces(name);
    const std::string shown = trimmed.empty() ? "Stoff " + std::to_string(k) : vestral::cp1252ToUtf8(trimmed);
    return file + ", Satz " + std::to_string(k + 1) + " (" + shown + ", " + what;
}

std::string substanceLabel(int i, std::string_view name) {
    const std::string_view trimmed = vestral::trimSpaces(name);
    return "Stoff " + std::to_string(i) + (trimmed.empty() ? std::string() : " (" + vestral::cp1252ToUtf8(trimmed) + ")");
}

std::string missingCriticalData(const std::string& file, int N, const KOEF& koef, const CompTexts& names,
                                const CompMask& leftOut) {
    for (int i = 1; i <= clampN(N); ++i) {
        if (leftOut(i)) continue;
        for (const auto& [rec, slot] : {std::pair{kRecCriticalTemperature, KOEF::TC}, {kRecCriticalPressure, KOEF::PC}}) {
            if (!(koef(slot, i) >= kCritTiny))
                return bankRecordRefusal(file, i, names(i),
                                         "REC " + std::to_string(rec) + "): fehlt, das Realgasmodell braucht kritische Daten");
        }
    }
    return {};
}

bool readBankRecords(const std::filesystem::path& folder, std::string_view bankName, int N, BankGroup& bank,
                     KOEF& koef, std::string* refusal) {
    std::string why;
    const bool read = readBank(folder, bankName, N, bank, koef, why);
    if (!read && refusal != nullptr) *refusal = why;
    return read;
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
        const int st = prepareUnifac(folder, bankName, IGL, KOMP_ZAHL, bank, unif, refusal);
        if (st != 0) status = st;
    }
}

} // namespace vestral::thermo
