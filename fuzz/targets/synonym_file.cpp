// The synonym file (SYNOM7.TXT): the front end's look-up of a name and aliaschk's check.

#include <string>

#include "databank/Stoffsuche.hpp"
#include "support.hpp"
#include "synonymcheck/Synonympruefung.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto file = vestral::fuzz::put("SYNOM7.TXT", data, size);
    for (const char* name : {"Wasser", "ETHANOL", "x"}) {
        std::string suchname = name;
        vestral::databank::StoffnameNormieren(suchname, file);
    }
    vestral::synonymcheck::SynonymePruefen(vestral::fuzz::text(data, size), "SYNOM7.TXT");
    return 0;
}
