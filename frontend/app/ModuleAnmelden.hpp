#pragma once

// The windows and routines of the other subsystems register themselves with the shell; the
// registrations point into this object, so it lives as long as the main window.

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
        conditions::FensterAnmelden(bedingungen_, mindestmengen_);
        diagrams::FensterAnmelden(diagramm_, diagrammwahl_);
        diagrams::ManuInputAnmelden(xyEditor_);
        editor::FensterAnmelden(stoffdaten_, exergietafel_);
        editor::JobackFensterAnmelden(joback_);
    }
    ~ModuleAnmelden() {
        platform::zustandSicherungSetzen({});
    }
    ModuleAnmelden(const ModuleAnmelden&) = delete;
    ModuleAnmelden& operator=(const ModuleAnmelden&) = delete;

    // The bank the windows read, opened last by the bank module.
    const databank::OffeneBank& offeneBank() const { return bank_.offeneBank; }

private:
    shell::Sitzung& sitzung_;
    shell::ShellFenster shell_{sitzung_};
    databank::BankFenster bank_{sitzung_.projekt, sitzung_.laeufe};
    reaction::ReaktionsFensterSatz reaktion_{sitzung_.projekt, sitzung_.laeufe};
    conditions::BedingungenFensterDienst bedingungen_{sitzung_.projekt, sitzung_.laeufe};
    conditions::MindestmengenFensterDienst mindestmengen_{bedingungen_};
    runs::LaufDienste laeufe_{sitzung_, bank_.offeneBank};
    diagrams::DiagrammFensterDienst diagramm_{sitzung_};
    diagrams::AuswahlFensterDienst diagrammwahl_{sitzung_};
    diagrams::ManuInputFensterDienst xyEditor_{sitzung_};
    editor::OffenerEditorPlatz offenerEditor_;
    editor::BankEditFensterDienst stoffdaten_{sitzung_, offenerEditor_, bank_.offeneBank};
    editor::ExergietafelDienst exergietafel_;
    editor::JobackFensterDienst joback_{sitzung_, offenerEditor_};
};

}  // namespace vestral::app
