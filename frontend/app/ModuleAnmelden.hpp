#pragma once

// The windows and routines of the subsystems register themselves in the registry this object
// owns; the registrations point into this object, so it is made before the main window, which
// enters itself into the same registry, and lives as long as it.

#include "shell/Dienste.hpp"
#include "shell/Fenster.hpp"
#include "shell/ShellFenster.hpp"
#include "shell/Sitzung.hpp"

#include "databank/BankFenster.hpp"
#include "reaction/FensterDienste.hpp"
#include "reaction/frmKModell.hpp"  // complete the window types the registration holds
#include "reaction/frmStoechioMatrix.hpp"
#include "conditions/frmCalcN0Min.hpp"  // complete the window types the registration holds
#include "conditions/frmConditions.hpp"
#include "conditions/FensterDienste.hpp"
#include "runs/Berechnungsstart.hpp"
#include "diagrams/FensterDienste.hpp"
#include "diagrams/ManuInputDienst.hpp"
#include "editor/JobackDienste.hpp"
#include "editor/frmBankEdit.hpp"

namespace vestral::app {

class ModuleAnmelden {
public:
    explicit ModuleAnmelden(shell::Sitzung& sitzung) : sitzung_(sitzung) {
        // a failed handler puts the session back as it was before the handler
        platform::zustandSicherungSetzen(shell::SitzungsSicherung(sitzung_));
        reaction::FensterAnmelden(reaktion_);
        conditions::FensterAnmelden(dienste_, bedingungen_, mindestmengen_);
        diagrams::FensterAnmelden(dienste_, diagramm_, diagrammwahl_);
        diagrams::ManuInputAnmelden(dienste_, xyEditor_);
        editor::FensterAnmelden(dienste_, stoffdaten_, exergietafel_);
        editor::JobackFensterAnmelden(dienste_, joback_);
    }
    ~ModuleAnmelden() {
        platform::zustandSicherungSetzen({});
    }
    ModuleAnmelden(const ModuleAnmelden&) = delete;
    ModuleAnmelden& operator=(const ModuleAnmelden&) = delete;

    // The bank the windows read, opened last by the bank module.
    const databank::OffeneBank& offeneBank() const { return bank_.offeneBank; }
    // The registry: the windows and modules registered here, and the main window made on it.
    shell::Dienste& registrierte() { return dienste_; }

private:
    shell::Sitzung& sitzung_;
    shell::Dienste dienste_;  // first: every registration below points into it
    shell::ShellFenster shell_{sitzung_, dienste_};
    databank::BankFenster bank_{sitzung_.projekt, sitzung_.laeufe, dienste_};
    reaction::ReaktionsFensterSatz reaktion_{sitzung_.projekt, sitzung_.laeufe, dienste_};
    conditions::BedingungenFensterDienst bedingungen_{sitzung_.projekt, sitzung_.laeufe, dienste_};
    conditions::MindestmengenFensterDienst mindestmengen_{bedingungen_, dienste_};
    runs::LaufDienste laeufe_{sitzung_, bank_.offeneBank, dienste_};
    diagrams::DiagrammFensterDienst diagramm_{sitzung_, dienste_};
    diagrams::AuswahlFensterDienst diagrammwahl_{sitzung_, dienste_};
    diagrams::ManuInputFensterDienst xyEditor_{sitzung_, dienste_};
    editor::OffenerEditorPlatz offenerEditor_;
    editor::BankEditFensterDienst stoffdaten_{sitzung_, offenerEditor_, bank_.offeneBank, dienste_};
    editor::ExergietafelDienst exergietafel_{dienste_};
    editor::JobackFensterDienst joback_{sitzung_, offenerEditor_, dienste_};
};

}  // namespace vestral::app
