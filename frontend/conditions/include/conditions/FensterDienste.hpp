#pragma once

// The two windows of this module as the shell reaches them (shell::dienste().fenster):
// "frmConditions" and "frmCalcN0Min".

#include "shell/Dienste.hpp"

#include <QPointer>

namespace vestral::conditions {

class frmConditions;
class frmCalcN0Min;

class BedingungenFensterDienst : public shell::FensterDienst {
public:
    // Created and loaded at the first show; a later show does not load it again.
    void zeigen(bool modal) override;
    void entladen() override;
    bool geladen() const override;
    void fokus() override;
    void knopfDruecken(const std::string& knopf) override;
    frmConditions* fenster() const { return fenster_; }

private:
    QPointer<frmConditions> fenster_;
};

class MindestmengenFensterDienst : public shell::FensterDienst {
public:
    explicit MindestmengenFensterDienst(const BedingungenFensterDienst& bedingungen)
        : bedingungen_(bedingungen) {}
    // The window is opened only from the conditions window.
    void zeigen(bool modal) override;
    void entladen() override;
    bool geladen() const override;

private:
    frmCalcN0Min* fenster() const;
    const BedingungenFensterDienst& bedingungen_;
};

// Registers both windows under their names.
void FensterAnmelden(BedingungenFensterDienst& bedingungen, MindestmengenFensterDienst& mindestmengen);

}  // namespace vestral::conditions
