#pragma once

// Members and helpers shared by the window tests: a scripted ui in place of the dialogs, and the
// conditions window under test on the fixture's own project and run state.

#include "conditions/frmConditions.hpp"
#include "platform/ScriptedUi.hpp"
#include "TestProjekt.hpp"
#include "shell/Sitzung.hpp"

#include <QStringList>

#include <memory>

namespace vestral::conditions::test {

class FensterFixture {
protected:
    std::unique_ptr<platform::ScriptedUi> ui;
    std::unique_ptr<platform::UiTausch> tausch;
    shell::Sitzung sitzung_;
    shell::Dienste d_;  // the windows the conditions window opens and closes
    std::unique_ptr<frmConditions> f;

    // A fresh scripted ui, set as ui() until tausch is reset.
    void uiEinsetzen() {
        ui = std::make_unique<platform::ScriptedUi>();
        tausch = std::make_unique<platform::UiTausch>(*ui);
    }

    projekt::Projekt& p() { return sitzung_.projekt; }
    stand::Laufstand& l() { return sitzung_.laeufe; }

    // Texts of the messages shown so far.
    QStringList meldungen() const {
        QStringList l;
        for (const auto& m : ui->meldungen()) l << m.text;
        return l;
    }

    // A fresh window on the project as it stands.
    frmConditions& laden() {
        f = std::make_unique<frmConditions>(sitzung_.projekt, sitzung_.laeufe, d_);
        f->Form_Load();
        return *f;
    }
};

}  // namespace vestral::conditions::test
