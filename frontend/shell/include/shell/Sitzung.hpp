#pragma once

// The front end's state while the program runs: the open project and what the modules keep
// beside it. Made once in main() and handed to the windows when they are made.

#include "projekt/Projekt.hpp"
#include "diagrams/Grafikstand.hpp"
#include "editor/Editorstand.hpp"
#include "runs/Laufstand.hpp"

namespace vestral::shell {

struct Sitzung {
    projektdaten::Projekt projekt;
    runs::Laufstand laeufe;
    diagrams::Grafikstand grafik;
    editor::Editorstand editor;
};

// Until every window takes its part when it is made: the session main() registered, else one
// program-wide session (tests without a main window).
void SitzungAnmelden(Sitzung* sitzung);
Sitzung& sitzung();

}  // namespace vestral::shell
