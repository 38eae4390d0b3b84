// Project data bank reader.

#include "common/run_files.hpp"
#include "purefn/purefn.hpp"
#include "thermo/bank_reader.hpp"

namespace vestral::purefn {

int BINDAT_F(const fs::path& dir, std::string_view name, int N, thermo::BankGroup& bank, KOEF& koef,
             RunCauses& causes) {
    std::string refusal;
    if (thermo::readBankRecords(dir, name, N, bank, koef, &refusal)) return 0;
    if (!refusal.empty()) causes.tell(refusal);
    return 1;
}

} // namespace vestral::purefn
