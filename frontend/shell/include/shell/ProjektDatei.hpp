#pragma once

// The project file commands of the windows: they show what went wrong and ask for the comment
// and the file.

#include "shell/Declare.hpp"
#include "shell/ProjektDateiZugriff.hpp"
#include "shell/Sitzung.hpp"

#include <string>

namespace vestral::shell {

// Writes the project: asks for the comment unless it is the last-session file, then replaces the
// file atomically. A failure is shown and returned; the old file stays.
SchreibErgebnis ProjektSchreiben(projekt::Projekt& p, const std::string& pfad);

// Reads a project file into p. On any failure p is left exactly as it was; read faults and
// out-of-range values are shown with the title "Message from Sub LoadProject". The comment is
// returned, not taken over: the callers without a preview dialog take it. The banks are read
// by the bank module of d, and d's main window follows the project's kind.
LadeErgebnis LoadProject(projekt::Projekt& p, const std::string& pfad, bool keepActiveBank, const Dienste& d);
// The same into the session's project; the run state is sized for the project read.
LadeErgebnis LoadProject(Sitzung& s, const std::string& pfad, bool keepActiveBank, const Dienste& d);

// The head for the open dialog's preview, the bank read by the bank module given; a faulty file is shown.
ProjektKopf ProjektKopfLesen(const projekt::Projektstatus& status, const projekt::Bankliste& bankliste,
                             const std::string& pfad, BankModul* modul);

struct OeffnenErgebnis {
    bool ok = false;
    std::optional<FehlenderBankStoff> fehlt;  // the first substance the bank lacks
    bool allFound() const { return !fehlt; }
    bool cancelled = false;
};
// The open command: file dialog (d's, else the plain one), then LoadProject.
OeffnenErgebnis ProjektOeffnen(Sitzung& s, const Dienste& d);

// The notice that a project without data bank takes its equilibrium constants from the user.
void OhneDatenbankHinweis();

}  // namespace vestral::shell
