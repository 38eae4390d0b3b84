#pragma once

// Which substance data the project has: availability flags with the fallback of the vapour-
// phase model, and the data-situation report.

#include "databank/Meldung.hpp"
#include "shell/Declare.hpp"

namespace vestral::databank {

// Fills DampfdruckGlDa, the Alle* flags and WilsonVolOption, and falls back to a simpler
// vapour-phase model when the data of the chosen one are missing.
void DatenVerfuegbarkeitPruefen(projekt::Komponenten& komponenten, projekt::Modelle& modelle,
                                projekt::Datenverfuegbarkeit& verfuegbar);

// Text, icon and title of the data-situation report.
Meldung DatensituationBilden(const projekt::Projekt& p);
// Shows it.
void DatensituationMelden(const projekt::Projekt& p, const Melder& melder);

}  // namespace vestral::databank
