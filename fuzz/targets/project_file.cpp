// Project files (*.PJ6) and the last-session file, which is read as a project file, and the
// open dialog's preview of them; the first byte chooses whether the open bank is kept.

#include "shell/Declare.hpp"
#include "shell/Dienste.hpp"
#include "shell/ProjektDatei.hpp"
#include "shell/Routinen.hpp"
#include "support.hpp"
#include "ui_double.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    vestral::fuzz::quietDialogs();
    vestral::shell::ProgrammVerzeichnisFestlegen(vestral::fuzz::folder().string());
    const bool keepBank = vestral::fuzz::takeCount(data, size, 1) == 1;
    const auto file = vestral::fuzz::put("Projekt.PJ6", data, size);
    vestral::projekt::Projekt p;
    const vestral::shell::Dienste ohneModule;
    vestral::shell::LoadProject(p, file.string(), keepBank, ohneModule);
    vestral::shell::ProjektKopfLesen(p.status, p.bankliste, file.string(), nullptr);  // the open dialog's preview
    return 0;
}
