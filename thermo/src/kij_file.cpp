// Interaction parameters: AL access, k(ij)/l(ij) at temperature, and the parameter-file reader.

#include <algorithm>
#include <climits>
#include <cmath>
#include <fstream>

#include "common/constants.hpp"
#include "common/file_lookup.hpp"
#include "common/fixed_format.hpp"
#include "common/model_codes.hpp"

#include "thermo/kij.hpp"
#include "common/text_lines.hpp"

namespace vestral::thermo {

namespace {

// AL element of pair value n of (i, j), for the const and the writable block alike.
template <class Param>
decltype(auto) pairSlot(Param& ww, int n, int i, int j)
{
    const PairValueSlot& s = kPairValueSlots[static_cast<std::size_t>(n - 1)];
    return s.reversed ? ww.AL(s.k, j, i) : ww.AL(s.k, i, j);
}

} // namespace

double& pairValue(WW_PARAM& ww, int n, int i, int j) { return pairSlot(ww, n, i, j); }

double pairValue(const WW_PARAM& ww, int n, int i, int j) { return pairSlot(ww, n, i, j); }

void kijAtT(const WW_PARAM& ww, int i, int j, double T, double& k, double& dk_dT, double& d2k_dT2)
{
    const double t = T - vestral::kZeroCelsius;
    const double k0 = ww.AL(7, i, j), kInvT = ww.AL(8, i, j), kLnT = ww.AL(7, j, i);
    const double kt = ww.AL(8, j, i), kt2 = ww.AL(9, i, j);
    k = k0 + kInvT / T + kLnT * std::log(T) + kt * t + kt2 * t * t;
    dk_dT = kt + 2.0 * kt2 * t - kInvT / (T * T) + kLnT / T;
    d2k_dT2 = 2.0 * kt2 + 2.0 * kInvT / (T * T * T) - kLnT / (T * T);
}

void lijAtT(const WW_PARAM& ww, int i, int j, double T, double& l, double& dl_dT)
{
    const double t = T - vestral::kZeroCelsius;
    l = ww.AL(10, i, j) + ww.AL(10, j, i) * t + ww.AL(9, j, i) / T;
    dl_dT = ww.AL(10, j, i) - ww.AL(9, j, i) / (T * T);
}

namespace {

constexpr double kTiny = 1e-20;
constexpr int kFieldWidth = 13;
constexpr int kImpliedDecimals = 7;

bool isBlank(const std::string& s)
{
    return std::all_of(s.begin(), s.end(), [](unsigned char c) { return c == ' '; });
}

// Integer field (Iw): blanks ignored, an all-blank field is 0.
bool parseInt(const std::string& field, int& value)
{
    const vestral::ReadResult<long long> r = vestral::parseIntegerField(field);
    if (!r.ok() || r.value < INT_MIN || r.value > INT_MAX) return false;
    value = static_cast<int>(r.value);
    return true;
}

// Real field (F13.7): blanks ignored, an all-blank field is 0, without a decimal point the last
// seven digits are decimals.
bool parseReal(const std::string& field, double& value)
{
    const vestral::ReadResult<double> r = vestral::parseRealField(field, kImpliedDecimals);
    if (!r.ok() || !std::isfinite(r.value)) return false;
    value = r.value;
    return true;
}

// Field n (0-based) of a line of 13-character fields; beyond the end of the line it reads as 0.
bool fieldValue(const std::string& line, int n, double& value)
{
    const std::size_t start = static_cast<std::size_t>(n * kFieldWidth);
    if (start >= line.size()) {
        value = 0.0;
        return true;
    }
    return parseReal(line.substr(start, kFieldWidth), value);
}

} // namespace

void WW_PAR_F(const CompTexts& CAS_NR, const std::string& fileName, int kind,
              int subCode, int I, int J, int& status, WW_PARAM& ww, const std::filesystem::path& folder)
{
    const int firstLineCount = kind < 20 ? 12 : 11;
    std::string trimmed = fileName;
    while (!trimmed.empty() && trimmed.back() == ' ') trimmed.pop_back();

    // Opened for reading only: a missing file is unusable and nothing is created.
    std::ifstream in;
    if (!trimmed.empty()) {
        if (const auto path = vestral::findFileNoCase(folder, trimmed)) in.open(*path, std::ios::in | std::ios::binary);
    }
    if (!in.is_open()) {
        status = kWwUnusable;
        return;
    }

    std::string line;
    if (!vestral::nextLine(in, line)) {
        status = kWwUnusable;
        return;
    }
    int count = 0;
    if (!isBlank(vestral::formatA(line, 10))) {
        if (!vestral::nextLine(in, line) || !vestral::nextLine(in, line) || !vestral::nextLine(in, line) ||
            !parseInt(vestral::formatA(line, 5), count)) {
            status = kWwReadError;
            return;
        }
    }
    if (count <= 0) {
        status = kWwUnusable;
        return;
    }
    status = kWwStored;

    const std::string casI = vestral::formatA(CAS_NR[static_cast<std::size_t>(I - 1)], 12);
    const std::string casJ = vestral::formatA(CAS_NR[static_cast<std::size_t>(J - 1)], 12);
    std::array<double, 20> p{};
    bool found = false;
    bool reversed = false;
    for (int rec = 0; rec < count && !found; ++rec) {
        std::array<std::string, 5> lines;
        int got = 0;
        while (got < 5 && vestral::nextLine(in, lines[static_cast<std::size_t>(got)])) ++got;
        if (got < 5) break; // end of file: the missing records never match
        const std::string cas1 = vestral::formatA(lines[0], 12), cas2 = vestral::formatA(lines[1], 12);
        const bool same = cas1 == casI && cas2 == casJ;
        const bool swapped = cas1 == casJ && cas2 == casI;
        // Values are read for every record, so a malformed record is a read error wherever it stands.
        std::array<double, 20> values{};
        const int secondLineFirst = firstLineCount == 12 ? 12 : 11;
        bool ok = true;
        for (int n = 0; n < firstLineCount && ok; ++n) ok = fieldValue(lines[3], n, values[static_cast<std::size_t>(n)]);
        for (int n = secondLineFirst; n < 20 && ok; ++n)
            ok = fieldValue(lines[4], n - secondLineFirst, values[static_cast<std::size_t>(n)]);
        if (!ok) {
            status = kWwReadError;
            return;
        }
        if (same || swapped) {
            found = true;
            reversed = !same;
            p = values;
        }
    }
    if (!found) {
        status = kWwNotFound;
        return;
    }
    double firstLine = 0.0;
    for (int n = 0; n < firstLineCount; ++n) firstLine += std::fabs(p[static_cast<std::size_t>(n)]);
    if (firstLine < kTiny) {
        status = kWwNotFound;
        return;
    }

    // The two direction-dependent triples (i to j: p1..p3, j to i: p4..p6) follow the direction of
    // the match; the other values are symmetric in the pair and keep the record's order.
    if (subCode <= 3 || subCode == 7) {
        for (int n = 1; n <= 6; ++n) {
            int from = n;
            if (reversed) from = n <= 3 ? n + 3 : n - 3;
            pairValue(ww, n, I, J) = p[static_cast<std::size_t>(from - 1)];
        }
    }
    for (int n = 7; n <= 20; ++n) pairValue(ww, n, I, J) = p[static_cast<std::size_t>(n - 1)];
}

void LESE_WWP(const CompTexts& CAS_NR, const CompTexts& /*KOMP_NAME_E*/,
              const CompTexts& /*KOMP_NAME_D*/, int kind, int /*IGL*/, int IGAS,
              const std::array<int, 4>& Mi_Regel, int KOMP_ZAHL, std::string& fileName, int& status,
              WW_PARAM& ww, const std::filesystem::path& folder)
{
    const int subCode = Mi_Regel[1];
    if (isBlank(fileName)) fileName = "WW_PAR_0.DAT";
    if (IGAS == models::number(models::Vapour::MixingRuleFiles)) {
        switch (subCode) {
        case 2: fileName = "MRVDW_3O.DAT"; break;
        case 3:
            if (std::fabs(ww.AL(3, 2, 1) - 100.0) <= kTiny) {
                fileName = "MRNPO_3O.DAT";
                ww.AL(3, 2, 1) = 0.0;
            } else {
                fileName = "MRNRT_3O.DAT";
            }
            break;
        case 7: fileName = "MRWIL_3O.DAT"; break;
        case 9: fileName = "MRREK_3O.DAT"; break;
        default: break;
        }
    }
    status = kWwStored;
    for (int i = 1; i < KOMP_ZAHL; ++i) {
        for (int j = i + 1; j <= KOMP_ZAHL; ++j) {
            double s = 0.0;
            for (int k = 1; k <= kAlSlots; ++k) s += std::fabs(ww.AL(k, j, i)) + std::fabs(ww.AL(k, i, j));
            if (s > kTiny) continue;
            WW_PAR_F(CAS_NR, fileName, kind, subCode, i, j, status, ww, folder);
            if (status > 0) return;
        }
    }
}

int wwSetupResult(int status)
{
    if (status == kWwNotFound || status == kWwReadError) return 94;
    if (status == kWwUnusable) return 5;
    return 0;
}

} // namespace vestral::thermo
