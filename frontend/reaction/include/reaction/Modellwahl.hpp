#pragma once

// Window-free rules of the model choice: which lists the data allow, the corrections of the
// stored codes to what the data offer, and the tests of the OK button.

#include "shell/Declare.hpp"

#include <string>
#include <vector>

namespace vestral::reaction {

struct ListenWahl {
    std::vector<std::string> eintraege;
    int index = -1;  // entry to select, -1 for none
};

// GEModellName: 0 "ideale Mischung", 1 "Wilson", 2 "NRTL", 5 "Original UNIFAC",
// 6 "Modified UNIFAC (Dortmund)".
void GEModellNamenFuellen(projekt::Namentabellen& namen);
// Activity models; a UNIFAC variant whose check failed falls back to Wilson.
ListenWahl GEListe(projekt::Modelle& modelle, const projekt::Namentabellen& namen);
// Vapour-phase models; the equations of state and the virial equation only with critical data
// and acentric factors of all substances. A model the list does not hold selects the ideal gas.
ListenWahl DampfListe(const projekt::Modelle& modelle, const projekt::Namentabellen& namen,
                      const projekt::Datenverfuegbarkeit& verfuegbar);
// Entry of the mixing-rule list for a code: 1 -> 0, 2 and 3 -> 1, 4 and 5 -> 2, else -1.
int MischRegelEintrag(projekt::Mischungsregel regel);

// Name as shown: trailing blanks removed, cut before its first ';'.
std::string StoffAnzeigeName(const std::string& name);
// Vapour-pressure codes offered for substance i in the order 4, 5, 1, 2, 6; {0} for none.
std::vector<int> DampfdruckCodes(const projekt::Komponenten& komponenten, int i);
// Heat-capacity entries for substance i; a substance without ideal-gas sets and without its own
// condensed phase gets "keine" and CpGl 0.
std::vector<std::string> CpListe(projekt::Komponenten& komponenten, const projekt::Namentabellen& namen, int i);
// CpGl corrected to the ideal-gas sets the substance has (3 and 4 stay).
void CpKorrigieren(projekt::Komponenten& komponenten, int i);

// Wilson with dimensionless parameters: every pair needs |LAMBDA| >= 1E-6 both ways. True when
// the test passes or does not apply.
bool WilsonParameterVollstaendig(const projekt::Komponenten& komponenten, const projekt::Modelle& modelle);
// Sum of the magnitudes of all k(ij) coefficients a0..a4 of all pairs.
double KijSumme(const projekt::Komponenten& komponenten, const projekt::Modelle& modelle);
// Mixing rule 2 <-> 3 and 4 <-> 5 by whether any k(ij) coefficient is non-zero.
void MischRegelVerfeinern(const projekt::Komponenten& komponenten, projekt::Modelle& modelle);

}  // namespace vestral::reaction
