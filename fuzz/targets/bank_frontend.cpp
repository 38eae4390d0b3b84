// The front end's banks (*.Z06, *.Z07): the directory, then every entry it announces (at most 64);
// the first byte chooses the kind.

#include <algorithm>

#include "databank/BankDatei.hpp"
#include "shell/Declare.hpp"
#include "shell/Routinen.hpp"
#include "support.hpp"
#include "ui_double.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    vestral::fuzz::quietDialogs();
    vestral::shell::ProgrammVerzeichnisFestlegen(vestral::fuzz::folder().string());
    const int kind = vestral::fuzz::takeCount(data, size, 1) == 1 ? 7 : 6;
    const auto file = vestral::fuzz::put(kind == 7 ? "BANK.Z07" : "BANK.Z06", data, size);
    vestral::projekt::Projekt p;
    vestral::databank::OffeneBank bank;
    bool fehlt = false, fehler = false;
    if (vestral::databank::DatenbankLesen(p.bankliste, p.umgebung, bank, kind, file.string(), fehlt, fehler)) {
        for (int i = 1; i <= std::min(bank.anzahl(), 64); ++i) {
            (void)bank.EintragZ06(i);
            (void)bank.EintragZ07(i);
        }
    }
    bank.schliessen();
    return 0;
}
