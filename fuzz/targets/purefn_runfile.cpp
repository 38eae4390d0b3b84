// PUREFN's run-file reader (TO_DAL1.DAT) and the echo it writes for layout flags 1 and 2.

#include "purefn/purefn.hpp"
#include "support.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    vestral::fuzz::put("TO_DAL1.DAT", data, size);
    vestral::purefn::RunData run;
    vestral::purefn::INFILE(vestral::fuzz::folder(), run);
    return 0;
}
