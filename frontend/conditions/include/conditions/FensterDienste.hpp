#pragma once

// The two windows of this module as the shell reaches them (shell::fenster()):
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
    // The window is made with the project and the run state.
    BedingungenFensterDienst(projekt::Projekt& projekt, stand::Laufstand& laeufe);
    // Always beside the other windows, never modal.
    void zeigen(bool modal) override;
    void entladen() override;
    bool geladen() const override;
    void fokus() override;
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

// Registers both windows in the shell's window list.
void FensterAnmelden(BedingungenFensterDienst& bedingungen, MindestmengenFensterDienst& mindestmengen);

}  // namespace vestral::conditions
