#pragma once

// The main window's hooks for the project routines, and the project routines that switch it.
// What a project is lives in projekt/.

#include "projekt/Projekt.hpp"

#include <string>

namespace vestral::shell {

// Workflow items of the main window that the project routines switch.
enum class Arbeitsschritt {
    Modell,         // mnuModell
    Stoechio,       // mnuStoechio
    Calc,           // mnuCalc
    Optionen,       // mnuOptions
    Edit,           // mnuEdit
    SaveProject,    // mnuSaveProject
    Toolbar7,       // toolbar button 7
    Datensituation  // mnuDatensituation
};

// What the project routines need of the main window; the routines take it as a parameter, null
// without a main window.
class Hauptfenster {
public:
    virtual ~Hauptfenster() = default;
    virtual void schalten(Arbeitsschritt item, bool an) = 0;
    virtual void kStopZeigen(bool sichtbar) = 0;
    // Substance names into the data-editor submenu.
    virtual void stoffnamenAnzeigen() {}
};

// Fills the main window's substance submenu from Komponente(1..N); nothing when N < 1.
void StoffnamenAnzeigen(Hauptfenster* haupt);

// cmdKStop is shown exactly when the project has data-bank support and ManuellK is set.
void KStopRegelAnwenden(const projekt::Projektstatus& status, const projekt::Optionen& optionen, Hauptfenster* haupt);

// The reset values and default options, and the main window following them.
void ProjektZuruecksetzen(projekt::Projekt& p, Hauptfenster* haupt);
void StandardOptionenSetzen(projekt::Optionen& optionen, projekt::Modelle& modelle,
                            const projekt::Projektstatus& status, Hauptfenster* haupt);

// Start-up values set before the first reset (program folder given with '/' separators).
void StartwerteSetzen(projekt::Projekt& p, const std::string& programmVerzeichnis, Hauptfenster* haupt);

}  // namespace vestral::shell
