#pragma once

// The two windows of this module as the shell reaches them (shell::fenster()):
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
    explicit DiagrammFensterDienst(shell::Sitzung& sitzung);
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
    explicit AuswahlFensterDienst(shell::Sitzung& sitzung);
    void zeigen(bool modal) override;
};

// Registers both windows in the shell's window list and the diagram module.
void FensterAnmelden(DiagrammFensterDienst& diagramm, AuswahlFensterDienst& auswahl);

}  // namespace vestral::diagrams
