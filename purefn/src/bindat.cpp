// Project data bank reader.

#include <fstream>
#include <vector>

#include "common/file_lookup.hpp"
#include "purefn/purefn.hpp"
#include "thermo/bank_reader.hpp"

namespace purefn {

namespace {

bool readRecord(std::ifstream& in, int recno, thermo::BankRecord& rec) {
    std::string buf(thermo::kBankRecordLength, '\0');
    in.clear();
    in.seekg(static_cast<std::streamoff>(recno - 1) * static_cast<std::streamoff>(thermo::kBankRecordLength));
    if (!in) return false;
    in.read(buf.data(), static_cast<std::streamsize>(buf.size()));
    if (in.gcount() != static_cast<std::streamsize>(buf.size())) return false;
    return thermo::decodeBankRecord(buf, rec);
}

std::string fit(const std::string& s, std::size_t n) {
    std::string r = s.substr(0, n);
    r.resize(n, ' ');
    return r;
}

} // namespace

int BINDAT_F(const fs::path& dir, std::string_view name, int N, thermo::BankGroup& bank, KOEF& koef) {
    if (N < 0 || N > kMax) return 1;
    const auto path = vestral::findFileNoCase(dir, name);
    if (!path) return 1;
    std::ifstream in(*path, std::ios::binary);
    if (!in) return 1;
    thermo::BankRecord head;
    if (!readRecord(in, 1, head) || head.VDB_NR != N) return 1;
    // Every record is read before anything is stored: a short bank leaves no partial data.
    std::vector<thermo::BankRecord> recs(static_cast<std::size_t>(N));
    for (int k = 1; k <= N; ++k)
        if (!readRecord(in, k + 1, recs[static_cast<std::size_t>(k - 1)])) return 1;
    for (int k = 1; k <= N; ++k) {
        const auto a = static_cast<std::size_t>(k - 1);
        const thermo::BankRecord& r = recs[a];
        bank.FORMEL[a] = fit(r.FORMEL, 16);
        bank.KOMP_NAME_E[a] = fit(r.NAME_E, 20);
        bank.KOMP_NAME_D[a] = fit(r.NAME_D, 20);
        bank.CAS_NR[a] = fit(r.CAS_NR, 12);
        bank.MODUNIF_STRUKTUR[a] = fit(r.MODUNIF_STRUKTUR, 41);
        bank.UNIFAC_STRUKTUR[a] = fit(r.UNIFAC_STRUKTUR, 41);
        bank.VDB_NR[a] = r.VDB_NR;
        for (const auto& m : thermo::kRecToKoef)
            koef(m.slot, k) = static_cast<double>(r.REC[static_cast<std::size_t>(m.rec - 1)]);
    }
    return 0;
}

} // namespace purefn
