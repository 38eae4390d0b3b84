#pragma once

// The front end's state while the program runs: the open project and what the modules keep
// beside it. Made once in main() and handed to the windows when they are made.

#include "projekt/Projekt.hpp"
#include "stand/Grafikstand.hpp"
#include "stand/Editorstand.hpp"
#include "stand/Laufstand.hpp"

#include <string>

namespace vestral::shell {

struct Sitzung {
    projekt::Projekt projekt;
    stand::Laufstand laeufe;
    stand::Grafikstand grafik;
    stand::Editorstand editor;
};

class Hauptfenster;

// The start values of the program folder, and the reset of a new project: the project's and the
// modules' state beside it, and the main window (null: none) following them.
void SitzungStarten(Sitzung& s, const std::string& programmVerzeichnis, Hauptfenster* haupt);
void SitzungZuruecksetzen(Sitzung& s, Hauptfenster* haupt);
// "Projekt neu": the project and the modules' state as after a fresh start in the program folder;
// the session keeps its folders and files, the open bank, the protocol and the XY editor's points.
void NeuesProjektBeginnen(Sitzung& s, const std::string& programmVerzeichnis, Hauptfenster* haupt);

}  // namespace vestral::shell
