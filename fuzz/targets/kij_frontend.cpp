// The front end's k(ij) files (KIJ_PR.DAT, KIJ_RKS.DAT): the search for a pair.

#include "reaction/Binaerparameter.hpp"
#include "support.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto file = vestral::fuzz::put("KIJ_PR.DAT", data, size);
    vestral::reaction::KijSuchen(file.string(), "7664-41-7", "7732-18-5");
    vestral::reaction::KijSuchen(file.string(), "", "x");
    return 0;
}
