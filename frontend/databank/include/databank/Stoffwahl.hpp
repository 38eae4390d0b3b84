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

}  // namespace vestral::databank
