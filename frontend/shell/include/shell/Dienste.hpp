#pragma once

// Hand-over to the later front-end subsystems: their windows and routines are registered here at
// start-up (frontend/app/main.cpp); the shell calls only what is registered. A window or routine
// that is missing leaves its menu entry disabled.

#include "shell/Declare.hpp"

#include <functional>
#include <map>
#include <optional>
#include <string>

namespace vestral::shell {

// One window of another subsystem, as the shell uses it (each window exists at most once).
class FensterDienst {
public:
    virtual ~FensterDienst() = default;
    virtual void zeigen(bool modal) = 0;
    // Closes the window with its own closing handler; nothing happens when it is not open.
    virtual void entladen() = 0;
    virtual bool geladen() const = 0;
    virtual void fokus() {}
    // Presses a command button of the window (its click handler runs at once).
    virtual void knopfDruecken(const std::string& knopf) { (void)knopf; }
    // Sets the caption of a command button of the window.
    virtual void knopfTextSetzen(const std::string& knopf, const std::string& text) {
        (void)knopf;
        (void)text;
    }
    // The options were stored: the window shows what it takes of them.
    virtual void optionenGeaendert() {}
};

// Result of reading a substance data bank.
struct BankLesen {
    bool Fehlt = false;   // file missing or empty
    bool Fehler = false;  // file present but not readable
};

// A project file accepted in the project-open dialog, with the comment as the preview left it
// and the choice to keep the active bank.
struct DateiWahl {
    std::string pfad;
    std::string kommentar;
    bool bankNichtLaden = false;
};

struct Dienste {
    // Windows by their names: frmConditions, frmStoffwahl, frmCalcResults, frmResultTabelle,
    // frmThAnalysis, frmKModell, frmStoechioMatrix, frmGraph2D, frmGraphInput, frmCalcN0Min,
    // frmOptions, frmBankEdit, frmJOBACK, frmManuInput, frmR_Input, frmPhantom.
    std::map<std::string, FensterDienst*> fenster;

    // Bank module: reads the bank file of the given kind (6 or 7) into the bank lists of p.
    std::function<BankLesen(Projekt& p, const std::string& pfad, int typ)> DatenbankLesen;
    // Bank dialog of the given kind; fehler is true when no bank was loaded.
    std::function<void(int typ, bool& fehler)> DatenbankLaden;
    // Bank records into the project substances.
    std::function<void()> KomponentenUebernehmen;
    // Working matrix of the chosen reactions.
    std::function<void()> ArbeitsMatrixBilden;
    // Stoichiometry test of the stored matrix (0 when every reaction balances).
    std::function<int()> Stoechio_Test;
    // UNIFAC check of the project's mixture: refreshes the six findings.
    std::function<void()> UnifacPruefen;
    // Data availability check and report.
    std::function<void()> DatenVerfuegbarkeitPruefen;
    std::function<void()> DatensituationMelden;
    // Diagram module: for GrafikArt the default bounds into GrafikBereiche, the kind's bounds and
    // titles into Diagramm, and the diagram window shown (its "cmdDraw" then draws the curve).
    std::function<void()> DiagrammVorbereiten;
    // Program-situation report.
    std::function<void()> ProgrammsituationMelden;
    // Protocol file: a new name (empty when none is free), and writing the pending rows
    // (false when the file could not be written: the rows stay pending).
    std::function<std::string()> ProtokollDateinameBilden;
    std::function<bool()> ProtokollSchreiben;
    // Project-open dialog: the accepted file, nullopt when cancelled. The dialog changes nothing
    // in the project.
    std::function<std::optional<DateiWahl>(const std::string& vorgabe, const std::string& ordner,
                                           const std::string& muster, const std::string& titel)>
        DateiDialog;
};

Dienste& dienste();

FensterDienst* fenster(const std::string& name);
bool FensterVorhanden(const std::string& name);
// True when the window is registered and open (by name, or by the window object itself).
bool FormGeladen(const std::string& name);
bool FormGeladen(const FensterDienst* f);
void FensterEntladen(const std::string& name);
// Shows a registered window; false when it is not registered.
bool FensterZeigen(const std::string& name, bool modal = false);

// Closes the project windows in their fixed order, open or not.
void ProjektFensterEntladen();

}  // namespace vestral::shell
