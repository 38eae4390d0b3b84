// Project data bank reader.

#include "purefn/purefn.hpp"
#include "thermo/bank_reader.hpp"

namespace vestral::purefn {

int BINDAT_F(const fs::path& dir, std::string_view name, int N, thermo::BankGroup& bank, KOEF& koef) {
    return thermo::readBankRecords(dir, name, N, bank, koef) ? 0 : 1;
}

} // namespace vestral::purefn
