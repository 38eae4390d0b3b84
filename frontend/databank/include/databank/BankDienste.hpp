#pragma once

// Registers the bank routines with the shell (called once at start-up by the program).

#include "shell/Dienste.hpp"

namespace vestral::databank {

// Registers this module's routines on the program-wide project state, the open bank and the
// program's UiServices as the shell's bank module.
void BankDiensteEintragen(shell::Dienste& d);

}  // namespace vestral::databank
