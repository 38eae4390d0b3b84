#pragma once

// Protocol entries of the mixture tasks: the task title, the molar-mass block and the result
// table of one calculation.

#include "labtool/Dexil.hpp"

#include <string>

namespace vestral::labtool {

// Title of task 1..5; empty otherwise.
std::string GemischAufgabenTitel(int gemischModus);

// New line, the title of the current task and CR LF (nothing for a task outside 1..5).
void SchreibProtAufgabe(DexilZustand& z);
// New line, then one line per component: formula padded to the longest, its molar mass.
void SchreibProtMolmassen(DexilZustand& z);
// The result table of the current task; its heading first while kopfFaellig (then cleared).
void SchreibProtTabelle(DexilZustand& z, bool& kopfFaellig);

}  // namespace vestral::labtool
