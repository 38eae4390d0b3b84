#pragma once

// The XY editor as the shell reaches it (Dienste::fenster.frmManuInput): created
// anew at each opening after the old one was closed, placed at the right edge of the main
// window's document area.

#include "diagrams/frmManuInput.hpp"  // complete the window type the service holds
#include "shell/Fenster.hpp"
#include "shell/Sitzung.hpp"

namespace vestral::diagrams {

class ManuInputFensterDienst : public shell::FensterDienstVon<frmManuInput, shell::XYEditorFenster> {
public:
    ManuInputFensterDienst(shell::Sitzung& sitzung, shell::Dienste& d);
    void zeigen(bool modal) override;
    void befehl(shell::XYBefehl b) override;
};

void ManuInputAnmelden(shell::Dienste& d, ManuInputFensterDienst& editor);

// Opening from a menu: the open editor is closed (with the save question; Cancel keeps it) and a
// fresh one shown.
void XYEditorNeuOeffnen(const shell::Fensterliste& fenster);

}  // namespace vestral::diagrams
