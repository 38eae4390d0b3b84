#pragma once

// Rows of the substance choice and the hand-over of the chosen mixture into the project.

#include "shell/Declare.hpp"

#include <string>
#include <vector>

namespace vestral::databank {

// Bank-list row of entry i: the number in 6 characters, the formula in 16, a blank, the name.
std::string BankListenZeile(const projekt::Bankliste& bankliste, int i);
// Chosen-list row of entry i: the number in 6 characters, then the name.
std::string GewaehltZeile(const projekt::Bankliste& bankliste, int i);
// Name of entry i as the name box shows it: outer blanks removed, cut before the first ";".
std::string EintragName(const projekt::Bankliste& bankliste, int i);

// The bank entries of the project's substances 1..AnzahlStoffe, in project order; entries
// outside the open bank are left out.
std::vector<int> ProjektEintraege(const projekt::Komponenten& komponenten, const projekt::Bankliste& bankliste);

// The list a project without bank chooses from: its substances 1..N as entries 1..N, with the
// names, formulas and registry numbers typed for them.
projekt::Bankliste EigeneStoffliste(const projekt::Komponenten& komponenten);
// The first of the chosen entries of that list whose substance lacks a name or a molar mass
// (0 and Keiner when none does).
struct EigenerMangel {
    int eintrag = 0;
    projekt::EigenerStoffMangel mangel = projekt::EigenerStoffMangel::Keiner;
};
EigenerMangel EigeneStoffePruefen(const projekt::Komponenten& komponenten, const std::vector<int>& eintraege);
// The substances of a project without bank after its choice: the chosen entries in their new
// order, each with everything typed for it; the binary parameters start afresh.
void EigeneStoffeUebernehmen(projekt::Komponenten& komponenten, projekt::Modelle& modelle,
                             const std::vector<int>& eintraege);

}  // namespace vestral::databank
