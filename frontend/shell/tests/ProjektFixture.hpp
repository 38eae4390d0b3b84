#pragma once

// Project states for tests: the start values of a new project and fields sized for its counts.

#include "shell/Declare.hpp"
#include "shell/Routinen.hpp"

#include <cstdint>

namespace vestral::shell::test {

// Sets the numbers of substances, reaction rows and active reactions and sizes the fields for them.
inline void projektGroesseSetzen(Projekt& p, int stoffe, int reaktionen, int aktiv) {
    p.AnzahlStoffe = static_cast<std::int16_t>(stoffe);
    p.AnzahlReaktionen = static_cast<std::int16_t>(reaktionen);
    p.AnzahlReaktionenAktiv = static_cast<std::int16_t>(aktiv);
    KomponentenFelderDimensionieren(p, stoffe);
    ReaktionsWerteDimensionieren(p, aktiv);
    ReaktionsFelderDimensionieren(p, reaktionen);
}

// A project with the start values for the program folder.
inline Projekt startProjekt() {
    Projekt p;
    StartwerteSetzen(p, ProgrammVerzeichnis());
    return p;
}

inline Projekt startProjekt(int stoffe, int reaktionen, int aktiv) {
    Projekt p = startProjekt();
    projektGroesseSetzen(p, stoffe, reaktionen, aktiv);
    return p;
}

}  // namespace vestral::shell::test
