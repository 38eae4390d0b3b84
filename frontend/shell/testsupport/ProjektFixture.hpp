#pragma once

// Project states for tests: the start values of a new project, sized for its counts.

#include "shell/Declare.hpp"
#include "shell/Routinen.hpp"

namespace vestral::shell::test {

// A project with the start values for the program folder.
inline projekt::Projekt startProjekt() {
    projekt::Projekt p;
    StartwerteSetzen(p, ProgrammVerzeichnis(), nullptr);
    return p;
}

inline projekt::Projekt startProjekt(int stoffe, int reaktionen, int aktiv) {
    projekt::Projekt p = startProjekt();
    projekt::ProjektDimensionieren(p, stoffe, reaktionen, aktiv);
    return p;
}

}  // namespace vestral::shell::test
