// The UNIFAC parameter files (MODUNIF4B.PAR, OUNIF1.PAR) and the solver's group file UNIFAC.INP.

#include <memory>
#include <string>

#include "support.hpp"
#include "thermo/koef.hpp"
#include "thermo/unifac_data.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto file = vestral::fuzz::put("UNIFAC.PAR", data, size);
    auto unif = std::make_unique<vestral::thermo::UNIF_PAR>();
    std::string msg;
    vestral::thermo::MATRIX(file, msg, *unif);
    const auto groups = vestral::fuzz::put("UNIFAC.INP", data, size);
    vestral::thermo::LOADUNIFAC(groups, msg, *unif);
    return 0;
}
