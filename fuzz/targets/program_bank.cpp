// The console programs' reader of the project bank (VESTDA00.Z06): the first byte gives the
// number of substances the run expects.

#include "support.hpp"
#include "thermo/bank_reader.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const int n = vestral::fuzz::takeCount(data, size, 22);
    vestral::fuzz::put("VESTDA00.Z06", data, size);
    vestral::thermo::BankGroup bank;
    vestral::thermo::KOEF koef;
    vestral::thermo::readBankRecords(vestral::fuzz::folder(), "vestda00.z06", n, bank, koef);
    return 0;
}
