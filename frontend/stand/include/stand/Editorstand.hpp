#pragma once

// What the data editor keeps while the program runs; not part of the project file.

#include "projekt/Stoff.hpp"

#include <cstdint>
#include <vector>

namespace vestral::stand {

struct Editorstand {
    // the editor's copies of the parameter sets, 0..N
    std::vector<projekt::Parametersaetze> EditSaetze;
    // substance shown and page shown when it was last closed
    std::int16_t EditStoffIndex = 0;
    std::int16_t EditSeite = 0;
    // estimation window: what it was opened for
    std::int16_t JobackModus = 0;

    // A new or reset project: the copies of the old substances go.
    void Zuruecksetzen() { EditSaetze.clear(); }

    bool operator==(const Editorstand&) const = default;
};

}  // namespace vestral::stand
