#pragma once

// The two windows of this module as the shell reaches them (shell::dienste().fenster):
// "frmGraph2D" (created on first use, placed at the top left of the main window) and
// "frmGraphInput" (created anew at each opening).

#include "shell/Dienste.hpp"

#include <QPointer>

namespace vestral::diagrams {

class frmGraph2D;
class frmGraphInput;

class DiagrammFensterDienst : public shell::FensterDienst {
public:
    void zeigen(bool modal) override;
    void entladen() override;
    bool geladen() const override;
    void fokus() override;
    // "cmdDraw", "cmdManuKurve", "cmdManuPoints"; a window not yet open is created first.
    void knopfDruecken(const std::string& knopf) override;
    frmGraph2D* fenster() const;

private:
    QPointer<frmGraph2D> fenster_;
};

class AuswahlFensterDienst : public shell::FensterDienst {
public:
    void zeigen(bool modal) override;
    void entladen() override;
    bool geladen() const override;
    void fokus() override;
    void knopfDruecken(const std::string& knopf) override;
    frmGraphInput* fenster() const;

private:
    QPointer<frmGraphInput> fenster_;
};

// Registers both windows under their names.
void FensterAnmelden(DiagrammFensterDienst& diagramm, AuswahlFensterDienst& auswahl);

}  // namespace vestral::diagrams
