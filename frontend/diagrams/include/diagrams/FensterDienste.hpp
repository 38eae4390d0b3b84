#pragma once

// The two windows of this module as the shell reaches them (Dienste::fenster):
// "frmGraph2D" (created on first use, placed at the top left of the main window) and
// "frmGraphInput" (created anew at each opening).

#include "diagrams/frmGraph2D.hpp"  // complete the window types the services hold
#include "diagrams/frmGraphInput.hpp"
#include "shell/Fenster.hpp"
#include "shell/Sitzung.hpp"

namespace vestral::diagrams {

// The diagram window, and the diagram module others call to prepare a diagram.
class DiagrammFensterDienst : public shell::FensterDienstVon<frmGraph2D, shell::DiagrammFenster>,
                              public shell::DiagrammModul {
public:
    // The windows made see the session and the registry d.
    DiagrammFensterDienst(shell::Sitzung& sitzung, shell::Dienste& d);
    void zeigen(bool modal) override;
    // "cmdDraw", "cmdManuKurve", "cmdManuPoints"; a window not yet open is created first.
    void knopfDruecken(const std::string& knopf);
    void befehl(shell::DiagrammBefehl b) override;
    void DiagrammVorbereiten() override;

private:
    shell::Sitzung& sitzung_;
};

class AuswahlFensterDienst : public shell::FensterDienstVon<frmGraphInput> {
public:
    AuswahlFensterDienst(shell::Sitzung& sitzung, shell::Dienste& d);
    void zeigen(bool modal) override;
};

// Registers both windows in the window list of d and the diagram module.
void FensterAnmelden(shell::Dienste& d, DiagrammFensterDienst& diagramm, AuswahlFensterDienst& auswahl);

}  // namespace vestral::diagrams
