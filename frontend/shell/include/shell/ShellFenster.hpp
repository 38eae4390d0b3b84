#pragma once

// The shell's own windows in the window registry: the new-project dialog "frmR_Input", the
// start-up window "frmPhantom", the options window "frmOptions", the project-open dialog and the
// program-situation report, all on the given project. Registered in the given Dienste while this
// object lives.

#include "shell/Dienste.hpp"
#include "shell/Sitzung.hpp"

#include <memory>

namespace vestral::shell {

// Shows the program-situation report on p (an error symbol when no bank is loaded), with the
// checks registered in d.
void ProgrammsituationMelden(const projekt::Projekt& p, const Dienste& d);

class ShellFenster {
public:
    ShellFenster(Sitzung& sitzung, Dienste& dienste);
    ~ShellFenster();
    ShellFenster(const ShellFenster&) = delete;
    ShellFenster& operator=(const ShellFenster&) = delete;

private:
    Dienste& dienste_;
    std::unique_ptr<FensterDienst> neuesProjekt_;
    std::unique_ptr<FensterDienst> phantom_;
    std::unique_ptr<FensterDienst> optionen_;
};

}  // namespace vestral::shell
