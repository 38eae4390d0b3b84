#pragma once

// A project with the run state beside it, for the tests of routines that take both.

#include "stand/Laufstand.hpp"
#include "shell/Declare.hpp"

namespace vestral::runs::test {

struct Laufprojekt : projekt::Projekt {
    stand::Laufstand laeufe;
};

// Counts set and every field sized, the results zeroed.
inline void dimensionieren(Laufprojekt& p, int stoffe, int reaktionen, int aktiv) {
    projekt::ProjektDimensionieren(p, stoffe, reaktionen, aktiv);
    stand::LaufstandDimensionieren(p.laeufe, stoffe, reaktionen, aktiv);
}

}  // namespace vestral::runs::test
