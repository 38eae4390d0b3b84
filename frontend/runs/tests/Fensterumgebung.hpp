#pragma once

// Set-up shared by the window tests: scripted dialogs, a program folder of their own, the demo
// project in a session of their own with the module's services on it, and the conditions window
// whose "Weiter >" starts a calculation.

#include "conditions/frmCalcN0Min.hpp"  // complete the window type the conditions window holds
#include "conditions/frmConditions.hpp"
#include "platform/ScriptedUi.hpp"
#include "runs/Berechnungsstart.hpp"
#include "runs/frmCalcResults.hpp"
#include "shell/Fenster.hpp"

#include "Demoprojekt.hpp"

#include <QCoreApplication>
#include <QEvent>
#include <QPushButton>
#include <QStringList>
#include <QTest>

#include <memory>

namespace vestral::runs::test {

class Fensterumgebung {
protected:
    std::unique_ptr<platform::ScriptedUi> ui;
    std::unique_ptr<platform::UiTausch> tausch;
    std::unique_ptr<Programmordner> ordner;
    shell::Dienste d_;  // the registry the module's services enter themselves into
    std::unique_ptr<conditions::frmConditions> bedingungen;
    shell::Sitzung sitzung;
    databank::OffeneBank bank;
    std::unique_ptr<LaufDienste> dienste;

    projekt::Projekt& p() { return sitzung.projekt; }
    stand::Laufstand& l() { return sitzung.laeufe; }
    frmCalcResults* w() { return ergebnisFenster(d_.fenster).fenster(); }

    // The demo project in the conditions window, "Weiter >" pressed.
    void weiter() {
        bedingungen = std::make_unique<conditions::frmConditions>(p(), l(), d_);
        bedingungen->Form_Load();
        QTest::mouseClick(bedingungen->cmdWeiter_1, Qt::LeftButton);
    }
    QStringList meldungen() const {
        QStringList l;
        for (const auto& m : ui->meldungen()) l << m.titel + QStringLiteral(" | ") + m.text;
        return l;
    }

    // Scripted dialogs, an empty program folder and the demo project; runs without time limits.
    void aufbauen() {
        ui = std::make_unique<platform::ScriptedUi>();
        tausch = std::make_unique<platform::UiTausch>(*ui);
        ordner = std::make_unique<Programmordner>();
        sitzung = {};
        // a failed handler puts this session back
        platform::zustandSicherungSetzen(shell::SitzungsSicherung(sitzung));
        demoProjektBauen(p(), l(), bank);
        dienste = std::make_unique<LaufDienste>(sitzung, bank, d_);
        laufZeitgrenzen() = {};
    }
    // The result and conditions windows closed, then the dialogs and the folder given back.
    void abbauen() {
        ergebnisFenster(d_.fenster).entladen();
        bedingungen.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        dienste.reset();
        platform::zustandSicherungSetzen({});
        tausch.reset();
        ordner.reset();
    }
};

}  // namespace vestral::runs::test
