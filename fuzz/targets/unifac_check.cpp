// The front end's UNIFAC check: its readers of the parameter files (the file the project names,
// MODUNIF4B.PAR and OUNIF1.PAR in the program folder) and of the group strings of a substance.

#include <string>

#include "reaction/Unifac.hpp"
#include "shell/Routinen.hpp"
#include "support.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    vestral::shell::ProgrammVerzeichnisFestlegen(vestral::fuzz::folder().string());
    for (const char* name : {"ANDERE.PAR", "MODUNIF4B.PAR", "OUNIF1.PAR"}) vestral::fuzz::put(name, data, size);
    bool fehler = false;
    vestral::reaction::ModUnifacDateiLesen(fehler, "ANDERE.PAR");
    vestral::reaction::ModUnifacParLesen(fehler);
    vestral::reaction::OUnifacParLesen(fehler);
    // The first line as the group strings of a substance.
    const std::string text(vestral::fuzz::text(data, size));
    const std::string line = text.substr(0, text.find('\n'));
    vestral::thermo::GroupCodeRow codes{};
    for (bool sum : {false, true}) vestral::reaction::GruppenCodesLesen(line, sum, codes);
    vestral::reaction::HatGruppen(line);
    return 0;
}
