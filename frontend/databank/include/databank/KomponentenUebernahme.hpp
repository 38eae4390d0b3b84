#pragma once

// Bank records into project substances: texts, constants, the calculation parameter sets,
// presence flags, the AUGUST constants and a default vapour-pressure equation.

#include "databank/BankDatei.hpp"
#include "databank/BankSatz.hpp"
#include "databank/Meldung.hpp"
#include "shell/Declare.hpp"

namespace vestral::databank {

// Every project substance 1..AnzahlStoffe from its entry BankSatzNr(i) of the open bank, in
// the layout of BankTyp (6 or 7; any other kind changes nothing).
void KomponentenUebernehmen(projekt::Komponenten& komponenten, const projekt::Arbeitsumgebung& umgebung,
                            const projekt::Bankliste& bankliste, const OffeneBank& bank, const Melder& melder = {});

// One substance: i >= 1 reads entry BankSatzNr(i), i = 0 (the preview slot) entry k.
void Z06SatzUebernehmen(projekt::Komponenten& komponenten, const projekt::Arbeitsumgebung& umgebung,
                        const OffeneBank& bank, int i, int k, const Melder& melder = {});
void Z07SatzUebernehmen(projekt::Komponenten& komponenten, const projekt::Arbeitsumgebung& umgebung,
                        const OffeneBank& bank, int i, int k, const Melder& melder = {});

// The same from a record already read. A value that is not finite, or a limit outside the
// 16-bit range, shows one message for the substance and leaves its target as it was.
void Z06SatzUebernehmen(projekt::Komponenten& komponenten, const projekt::Arbeitsumgebung& umgebung, int i,
                        const StoffSatzZ06& satz, const Melder& melder = {});
void Z07SatzUebernehmen(projekt::Komponenten& komponenten, const projekt::Arbeitsumgebung& umgebung, int i,
                        const StoffSatzZ07& satz, const Melder& melder = {});

// floor(x * 10000 + 0.5) / 10000 in double precision.
float AufVierStellen(double x);

}  // namespace vestral::databank
