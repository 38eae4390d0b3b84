// EQSOLV's run-file reader (TO_DAL2.DAT) and the echo it writes for layout flags 1 and 2.

#include "eqsolv/core/runfile.hpp"
#include "eqsolv/core/state.hpp"
#include "support.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    vestral::fuzz::put("TO_DAL2.DAT", data, size);
    vestral::eqsolv::RunInput in;
    vestral::eqsolv::WwParam ww;
    vestral::eqsolv::BankData bank;
    vestral::eqsolv::INFILE(in, ww, bank, vestral::fuzz::folder());
    return 0;
}
