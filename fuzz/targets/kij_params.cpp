// The solver's file of pair parameters (WW_PAR_0.DAT and the mixing-rule files) in both kinds,
// for the pair of the first two registry numbers the shipped files carry.

#include "support.hpp"
#include "thermo/comp_array.hpp"
#include "thermo/kij.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    vestral::fuzz::put("WW_PAR_0.DAT", data, size);
    vestral::thermo::CompTexts cas;
    cas[0] = "7732-18-5";
    cas[1] = "64-17-5";
    for (int kind : {vestral::thermo::kWwKindVirial, vestral::thermo::kWwKindCubic})
        for (int sub : {1, 7}) {
            int status = 0;
            vestral::thermo::WW_PARAM ww{};
            vestral::thermo::WW_PAR_F(cas, "WW_PAR_0.DAT", kind, sub, 1, 2, status, ww, vestral::fuzz::folder());
        }
    return 0;
}
