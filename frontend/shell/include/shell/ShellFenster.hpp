#pragma once

// The shell's own windows in the window registry: the new-project dialog "frmR_Input", the
// start-up window "frmPhantom", the options window "frmOptions", the project-open dialog and the
// program-situation report. Registered while this object lives.

#include "shell/Dienste.hpp"

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace vestral::shell {

class ShellFenster {
public:
    ShellFenster();
    ~ShellFenster();
    ShellFenster(const ShellFenster&) = delete;
    ShellFenster& operator=(const ShellFenster&) = delete;

private:
    std::vector<std::pair<std::string, std::unique_ptr<FensterDienst>>> fenster_;
};

}  // namespace vestral::shell
