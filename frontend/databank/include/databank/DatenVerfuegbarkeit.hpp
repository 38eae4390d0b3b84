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

// Whether the bank's data of the substance are those of a pure solid only: a solid heat
// capacity, neither an ideal-gas nor a liquid one, and no ideal-gas formation data. Such a
// substance can take part in a run only as its own solid phase.
bool NurFeststoffDaten(const projekt::Stoff& stoff);

// Text, icon and title of the data-situation report.
Meldung DatensituationBilden(const projekt::Projekt& p);
// Shows it.
void DatensituationMelden(const projekt::Projekt& p, const Melder& melder);

}  // namespace vestral::databank
