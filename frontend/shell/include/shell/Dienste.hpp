#pragma once

// Hand-over to the later front-end subsystems: their windows and modules are registered in one
// Dienste object at start-up (the module registration, frontend/app/ModuleAnmelden.hpp), which
// every window is given when it is made; the shell calls only what is registered. A window or
// module that is missing leaves its menu entry disabled.

#include "shell/Declare.hpp"

#include <functional>
#include <optional>
#include <string>

namespace vestral::shell {

class mdiVestral;

// A window whose boxes reach the project only when the user goes on from it: before the project
// is saved or the program ends it takes them as it does then. A box that holds no number, or a
// value the project cannot keep, is refused naming it, the keys left in it; the result is false.
class Eingabefenster {
public:
    virtual ~Eingabefenster() = default;
    virtual bool eingabenUebernehmen() = 0;
};

// One window of another subsystem, as the shell uses it (each window exists at most once).
class FensterDienst {
public:
    virtual ~FensterDienst() = default;
    virtual void zeigen(bool modal) = 0;
    // Closes the window with its own closing handler; nothing happens when it is not open.
    virtual void entladen() = 0;
    virtual bool geladen() const = 0;
    virtual void fokus() {}
    // The open window's Eingabefenster::eingabenUebernehmen; true when it is closed or takes
    // every entry at once.
    virtual bool eingabenUebernehmen() { return true; }
};

// The result window: the caption of its diagram command follows the diagram window.
class ErgebnisFenster : public FensterDienst {
public:
    virtual void grafikKnopfText(const std::string& text) = 0;
};

// The stoichiometry window: the options were stored, the window shows what it takes of them.
class StoechioFenster : public FensterDienst {
public:
    virtual void optionenGeaendert() = 0;
};

// The diagram window's commands that others start; a window not yet open is created first.
enum class DiagrammBefehl { Zeichnen, HandKurve, HandPunkte };
class DiagrammFenster : public FensterDienst {
public:
    virtual void befehl(DiagrammBefehl b) = 0;
};

// The XY editor's commands of the main window's context menu.
enum class XYBefehl { Kopieren, Einfuegen, MarkierteLoeschen, AllesLoeschen };
class XYEditorFenster : public FensterDienst {
public:
    virtual void befehl(XYBefehl b) = 0;
};

// The data editor, shown on one substance of the project (0: the bank record taken last).
class StoffdatenFenster : public FensterDienst {
public:
    virtual void zeigenFuer(int stoff) = 0;
};

// The windows of all subsystems; a window not registered is null.
struct Fensterliste {
    FensterDienst* frmR_Input = nullptr;
    FensterDienst* frmPhantom = nullptr;
    FensterDienst* frmOptions = nullptr;
    FensterDienst* frmStoffwahl = nullptr;
    FensterDienst* frmMMInput = nullptr;
    FensterDienst* frmKModell = nullptr;
    StoechioFenster* frmStoechioMatrix = nullptr;
    FensterDienst* frmConditions = nullptr;
    FensterDienst* frmCalcN0Min = nullptr;
    ErgebnisFenster* frmCalcResults = nullptr;
    FensterDienst* frmResultTabelle = nullptr;
    FensterDienst* frmThAnalysis = nullptr;
    FensterDienst* frmGFenster = nullptr;
    DiagrammFenster* frmGraph2D = nullptr;
    FensterDienst* frmGraphInput = nullptr;
    XYEditorFenster* frmManuInput = nullptr;
    StoffdatenFenster* frmBankEdit = nullptr;
    FensterDienst* frmExergietafel = nullptr;
    FensterDienst* frmJOBACK = nullptr;
};

// Result of reading a substance data bank.
struct BankLesen {
    bool Fehlt = false;   // file missing or empty
    bool Fehler = false;  // file present but not readable
    std::string Grund;    // what the reader found
};

// What keeps a bank from being read, to follow its name: "nicht lesbar: " and the reader's finding
// for a file it could not read, else fehltText (the file missing or empty).
std::string BankLeseFehler(bool fehler, const std::string& grund, const std::string& fehltText);

// A project file accepted in the project-open dialog, with the comment as the preview left it
// and the choice to keep the active bank.
struct DateiWahl {
    std::string pfad;
    std::string kommentar;
    bool bankNichtLaden = false;
};

// What the bank module offers the shell.
class BankModul {
public:
    virtual ~BankModul() = default;
    // Reads the bank file of the given kind (6 or 7) into the bank lists, the names in the
    // language of the surroundings.
    virtual BankLesen DatenbankLesen(projekt::Bankliste& bankliste, const projekt::Arbeitsumgebung& umgebung,
                                     const std::string& pfad, int typ) = 0;
    // Bank dialog of the given kind; fehler is true when no bank was loaded.
    virtual void DatenbankLaden(int typ, bool& fehler) = 0;
    // Bank records into the project substances.
    virtual void KomponentenUebernehmen() = 0;
    // Data availability check and report.
    virtual void DatenVerfuegbarkeitPruefen() = 0;
    virtual void DatensituationMelden() = 0;
};

// What the reaction module offers the shell.
class ReaktionsModul {
public:
    virtual ~ReaktionsModul() = default;
    // Working matrix of the chosen reactions.
    virtual void ArbeitsMatrixBilden() = 0;
    // Stoichiometry test of the stored matrix (0 when every reaction balances).
    virtual int Stoechio_Test() = 0;
    // UNIFAC check of the project's mixture: refreshes the six findings.
    virtual void UnifacPruefen() = 0;
};

// What the diagram module offers the other windows.
class DiagrammModul {
public:
    virtual ~DiagrammModul() = default;
    // For GrafikArt the default bounds into GrafikBereiche, the kind's bounds and titles into
    // Diagramm, and the diagram window shown (its drawing command then draws the curve).
    virtual void DiagrammVorbereiten() = 0;
};

// What the runs module offers: the protocol file.
class LaufModul {
public:
    virtual ~LaufModul() = default;
    // A new name (empty when none is free).
    virtual std::string ProtokollDateinameBilden() = 0;
    // Writes the pending rows; false when the file could not be written (the rows stay pending).
    virtual bool ProtokollSchreiben() = 0;
};

// The windows and modules registered at start-up, and the main window while it lives; a module
// that is missing is null.
struct Dienste {
    Fensterliste fenster;
    BankModul* bank = nullptr;
    ReaktionsModul* reaktion = nullptr;
    DiagrammModul* diagramme = nullptr;
    LaufModul* laeufe = nullptr;

    // The shell's own: the program-situation report, and the project-open dialog (the accepted
    // file, nullopt when cancelled; the dialog changes nothing in the project).
    std::function<void()> ProgrammsituationMelden;
    std::function<std::optional<DateiWahl>(const std::string& vorgabe, const std::string& ordner,
                                           const std::string& muster, const std::string& titel)>
        DateiDialog;

    // The main window enters itself here when it is made and leaves when it is destroyed: its
    // hooks the project routines switch, and the window whose document area the other windows
    // are embedded in. Null without a main window.
    Hauptfenster* haupt = nullptr;
    mdiVestral* mdi = nullptr;
};

bool FensterVorhanden(const FensterDienst* f);
// True when the window is registered and open.
bool FormGeladen(const FensterDienst* f);
void FensterEntladen(FensterDienst* f);
// Shows a registered window; false when it is not registered.
bool FensterZeigen(FensterDienst* f, bool modal = false);
// Shows the data editor on the substance; nothing when it is not registered.
void StoffdatenZeigen(const Fensterliste& fenster, int stoff);

// Every open window takes what its boxes show into the project; false at the first refusal, the
// windows after it untouched.
bool EingabenUebernehmen(const Fensterliste& fenster);

// Closes the project windows in their fixed order, open or not.
void ProjektFensterEntladen(const Fensterliste& fenster);
// Closes the result windows and the diagram windows, open or not.
void ErgebnisFensterEntladen(const Fensterliste& fenster);

}  // namespace vestral::shell
