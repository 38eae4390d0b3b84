#pragma once

// The bank steps that talk to the user: choosing and loading a bank, messages through
// UiServices.

#include "databank/BankDatei.hpp"
#include "databank/DatenbankSchreiben.hpp"
#include "databank/Meldung.hpp"
#include "shell/Declare.hpp"

namespace vestral::platform {
class UiServices;
}

namespace vestral::databank {

// Shows bank messages through ui.
Melder UiMelder(platform::UiServices& ui);

// Lets the user choose a bank of kind 6 or 7 and loads it. fehler: false when a bank was
// loaded; true when cancelled or failed (a failure is reported, the previous bank stays).
void DatenbankLaden(projekt::Bankliste& bankliste, projekt::Projektstatus& status, projekt::Arbeitsumgebung& umgebung,
                    OffeneBank& bank, int bankTyp, bool& fehler, platform::UiServices& ui);

// dateiname "VESTDA00.Z06" (any case): the project data bank in the program folder, no
// dialog. Any other name: the save dialog asks for the file. A failure is shown to the user.
SchreibErgebnis DatenbankDateiSchreiben(const projekt::Komponenten& komponenten,
                                        const projekt::Arbeitsumgebung& umgebung, const OffeneBank& bank, int art,
                                        const std::string& dateiname, platform::UiServices& ui,
                                        SatzUmfang umfang = SatzUmfang::Bankfelder);

}  // namespace vestral::databank
