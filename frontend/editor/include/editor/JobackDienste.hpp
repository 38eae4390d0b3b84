#pragma once

// The estimation window "frmJOBACK" (placed at the top right of the main window) as the shell
// reaches it; the service keeps the window's results from one opening to the next.

#include "editor/frmJOBACK.hpp"
#include "shell/Fenster.hpp"
#include "shell/Sitzung.hpp"

namespace vestral::editor {

class JobackFensterDienst : public shell::FensterDienstVon<frmJOBACK> {
public:
    JobackFensterDienst(shell::Sitzung& sitzung, const OffenerEditorPlatz& editorPlatz, const shell::Dienste& d);
    void zeigen(bool modal) override;

private:
    JobackRechner ergebnisse_;
};

void JobackFensterAnmelden(shell::Dienste& d, JobackFensterDienst& joback);

}  // namespace vestral::editor
