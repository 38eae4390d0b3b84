#pragma once

// Texts of the two result text windows: the result summary built from the project state with
// the block copied from the solver's result file, and the analysis section of that file.

#include "stand/Laufstand.hpp"
#include "shell/Declare.hpp"

#include <string>

namespace vestral::runs {

// The summary text (UTF-8, lines joined by p.umgebung.Zeilenumbruch) with the block copied from the
// result file's contents dl2 (Windows-1252; empty when there is no file).
std::string ErgebnisBericht(projekt::Projekt& p, const stand::Laufstand& l, const std::string& dl2);

// The lines after "info" up to the first empty line or marker line, as the summary appends them.
// After a failed run (ohneErgebnis) a note under the first line and a mark on each state "nach der
// Reaktion" say that those values are no result.
std::string ErgebnisAnhang(const std::string& dl2, const std::string& umbruch, bool ohneErgebnis);

// The German section after "§D" or the English one after "§E", each line indented by eight
// blanks (UTF-8); empty when the file or its marker is missing.
std::string AnalyseText(const std::string& dl2, bool englisch);

// Contents of FROM_DL2.DAT in the program folder; empty when it cannot be read.
std::string ErgebnisdateiLesen();

}  // namespace vestral::runs
