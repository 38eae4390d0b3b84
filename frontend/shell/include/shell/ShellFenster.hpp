#pragma once

// The shell's own windows in the window registry: the new-project dialog "frmR_Input", the
// start-up window "frmPhantom", the options window "frmOptions", the project-open dialog and the
// program-situation report, all on the given project. Registered while this object lives.

#include "shell/Dienste.hpp"
#include "shell/Sitzung.hpp"

#include <memory>

namespace vestral::shell {

// Shows the program-situation report on p (an error symbol when no bank is loaded).
void ProgrammsituationMelden(const projekt::Projekt& p);

class ShellFenster {
public:
    explicit ShellFenster(Sitzung& sitzung);
    ~ShellFenster();
    ShellFenster(const ShellFenster&) = delete;
    ShellFenster& operator=(const ShellFenster&) = delete;

private:
    std::unique_ptr<FensterDienst> neuesProjekt_;
    std::unique_ptr<FensterDienst> phantom_;
    std::unique_ptr<FensterDienst> optionen_;
};

}  // namespace vestral::shell
