#pragma once

// The program-situation report: program folder, loaded bank, project state, reactions,
// substances and the UNIFAC parameter files, in one message box.

#include "shell/Declare.hpp"
#include "shell/Dienste.hpp"

#include <string>

namespace vestral::shell {

struct Situation {
    bool fehler = false;  // no bank loaded: only "erst Datenbank laden"
    std::string titel;
    std::string text;
};

// The report's text for p; stoechioFehler is the finding of the stoichiometry test when the
// matrix window is open (false otherwise). The UNIFAC findings are taken as they stand.
Situation ProgrammsituationBilden(const projekt::Projekt& p, bool stoechioFehler);

// Runs the stoichiometry test and the UNIFAC check where they are registered in d, then builds
// the report on p.
Situation ProgrammsituationErmitteln(const projekt::Projekt& p, const Dienste& d);

}  // namespace vestral::shell
