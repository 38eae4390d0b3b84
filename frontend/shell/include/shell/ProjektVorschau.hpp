#pragma once

// Texts of the project-open dialog: the preview of a highlighted project file and the status
// line naming the active bank.

#include "shell/Declare.hpp"
#include "shell/ProjektDateiZugriff.hpp"

#include <string>

namespace vestral::shell {

struct ProjektVorschau {
    std::string stoffe;      // Text1
    std::string kommentar;   // Text2
    std::string datum;       // lblDatum
    std::string bank;        // Label5
    bool bankRot = false;    // Label5 red and bold: the project's bank cannot be read
    bool okMoeglich = true;  // cmdOpenOK enabled
    std::string reaktionen;  // Label7
};

// Preview of a project head; bankGeladen: some bank is loaded (OK then stays possible when the
// project's own bank is missing). A faulty file shows only that it is faulty, and OK is not possible.
ProjektVorschau VorschauBilden(const ProjektKopf& kopf, bool bankGeladen);

// "aktive Datenbank: " and the bank in use (either kind), as it is named on disk, or " keine".
std::string AktiveBankZeile(const projekt::Bankliste& bankliste);

}  // namespace vestral::shell
