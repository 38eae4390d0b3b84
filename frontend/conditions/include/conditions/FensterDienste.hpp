#pragma once

// The two windows of this module as the shell reaches them (Dienste::fenster):
// "frmConditions" and "frmCalcN0Min".

#include "shell/Dienste.hpp"
#include "shell/Fenster.hpp"
#include "projekt/Projekt.hpp"
#include "stand/Laufstand.hpp"

#include <QPointer>

namespace vestral::conditions {

class frmConditions;
class frmCalcN0Min;

// The shell's window service, with the conditions window's own idea of being loaded (its load
// flag, not its visibility): a closed window is deleted before the next show makes a new one.
class BedingungenFensterDienst : public shell::FensterDienstVon<frmConditions> {
public:
    // The window is made with the project, the run state and the registry d.
    BedingungenFensterDienst(projekt::Projekt& projekt, stand::Laufstand& laeufe, shell::Dienste& d);
    // Always beside the other windows, never modal.
    void zeigen(bool modal) override;
    void entladen() override;
    bool geladen() const override;
    void fokus() override;
};

class MindestmengenFensterDienst : public shell::FensterDienst {
public:
    MindestmengenFensterDienst(const BedingungenFensterDienst& bedingungen, const shell::Dienste& d)
        : bedingungen_(bedingungen), dienste_(d) {}
    // The window is opened only from the conditions window.
    void zeigen(bool modal) override;
    void entladen() override;
    bool geladen() const override;

private:
    frmCalcN0Min* fenster() const;
    const BedingungenFensterDienst& bedingungen_;
    const shell::Dienste& dienste_;
};

// Registers both windows in the window list of d.
void FensterAnmelden(shell::Dienste& d, BedingungenFensterDienst& bedingungen,
                     MindestmengenFensterDienst& mindestmengen);

}  // namespace vestral::conditions
