#pragma once

// The estimation window "frmJOBACK" (placed at the top right of the main window) and the example
// table "frmExergietafel" (placed at the top) as the shell reaches them.

#include "editor/frmExergietafel.hpp"  // complete the window types the services hold
#include "editor/frmJOBACK.hpp"
#include "shell/Fenster.hpp"

namespace vestral::editor {

class JobackFensterDienst : public shell::FensterDienstVon<frmJOBACK> {
public:
    void zeigen(bool modal) override;
};

class ExergietafelDienst : public shell::FensterDienstVon<frmExergietafel> {
public:
    void zeigen(bool modal) override;
};

void JobackFensterAnmelden(JobackFensterDienst& joback, ExergietafelDienst& tafel);

}  // namespace vestral::editor
