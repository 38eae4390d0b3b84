#pragma once

// The windows and routines of the other subsystems register themselves with the shell; the
// registrations point into this object, so it lives as long as the main window.

#include "shell/Dienste.hpp"
#include "shell/ShellFenster.hpp"

#ifdef VESTRAL_MIT_DATENBANK
#include "databank/BankDienste.hpp"
#include "databank/BankFenster.hpp"
#endif
#ifdef VESTRAL_MIT_REAKTION
#include "reaction/FensterDienste.hpp"
#include "reaction/frmKModell.hpp"  // complete the window types the registration holds
#include "reaction/frmStoechioMatrix.hpp"
#endif
#ifdef VESTRAL_MIT_BEDINGUNGEN
#include "conditions/frmCalcN0Min.hpp"  // complete the window types the registration holds
#include "conditions/frmConditions.hpp"
#include "conditions/FensterDienste.hpp"
#endif
#ifdef VESTRAL_MIT_LAEUFEN
#include "runs/Berechnungsstart.hpp"
#endif
#ifdef VESTRAL_MIT_DIAGRAMMEN
#include "diagrams/FensterDienste.hpp"
#include "diagrams/ManuInputDienst.hpp"
#endif

namespace vestral::app {

class ModuleAnmelden {
public:
    ModuleAnmelden() {
#ifdef VESTRAL_MIT_DATENBANK
        databank::BankDiensteEintragen(shell::dienste());
#endif
#ifdef VESTRAL_MIT_REAKTION
        reaction::FensterAnmelden(reaktion_);
#endif
#ifdef VESTRAL_MIT_BEDINGUNGEN
        conditions::FensterAnmelden(bedingungen_, mindestmengen_);
#endif
#ifdef VESTRAL_MIT_LAEUFEN
        runs::LaeufeAnmelden();
#endif
#ifdef VESTRAL_MIT_DIAGRAMMEN
        diagrams::FensterAnmelden(diagramm_, diagrammwahl_);
        diagrams::ManuInputAnmelden(xyEditor_);
#endif
    }
    ModuleAnmelden(const ModuleAnmelden&) = delete;
    ModuleAnmelden& operator=(const ModuleAnmelden&) = delete;

private:
    shell::ShellFenster shell_;
#ifdef VESTRAL_MIT_DATENBANK
    databank::BankFenster bank_;
#endif
#ifdef VESTRAL_MIT_REAKTION
    reaction::ReaktionsFensterSatz reaktion_;
#endif
#ifdef VESTRAL_MIT_BEDINGUNGEN
    conditions::BedingungenFensterDienst bedingungen_;
    conditions::MindestmengenFensterDienst mindestmengen_{bedingungen_};
#endif
#ifdef VESTRAL_MIT_DIAGRAMMEN
    diagrams::DiagrammFensterDienst diagramm_;
    diagrams::AuswahlFensterDienst diagrammwahl_;
    diagrams::ManuInputFensterDienst xyEditor_;
#endif
};

}  // namespace vestral::app
