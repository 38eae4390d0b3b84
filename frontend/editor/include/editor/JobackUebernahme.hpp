#pragma once

// Apply of the estimation window: results of this window's calculations into the open data
// editor's boxes, or, with the editor closed, into the given project substance.

#include <optional>

#include "databank/Meldung.hpp"
#include "editor/JobackRechnung.hpp"
#include "shell/Declare.hpp"

namespace vestral::editor {

class OffenerEditor;

// The parts of the project the apply writes.
struct Projektteile {
    projekt::Komponenten& komponenten;
    projekt::Modelle& modelle;
    projekt::Datenverfuegbarkeit& verfuegbar;
};

// Mode 0 formation quantities, 1 ideal-gas cp polynomial; any other mode does nothing. Into the
// open editor's boxes, else into project substance `stoff`. A message when nothing or not
// everything could be applied.
std::optional<databank::Meldung> JobackUebernehmen(const JobackRechner& r, int modus, int stoff,
                                                   Projektteile p, OffenerEditor* editor);

}  // namespace vestral::editor
