// PUREFN's run-file reader (TO_DAL1.DAT), the echo it writes for layout flags 1 and 2, and the
// run that follows it without a bank: the result file of a refused or unfinished run is written
// from what the reader kept.

#include "purefn/purefn.hpp"
#include "support.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    vestral::fuzz::put("TO_DAL1.DAT", data, size);
    vestral::purefn::runPurefn(vestral::fuzz::folder());
    return 0;
}
