#pragma once

// The bank steps that talk to the user: choosing and loading a bank, messages through
// UiServices.

#include "databank/BankDatei.hpp"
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
void DatenbankLaden(shell::Projekt& p, OffeneBank& bank, int bankTyp, bool& fehler,
                    platform::UiServices& ui);

}  // namespace vestral::databank
