#pragma once

// Project file *.PJ6 and last-session file VestralLastSession.PJ6: writer, reader, head preview
// and the open command. Files are Windows-1252 text with CR LF line ends; numbers always with a
// decimal point.

#include "shell/Declare.hpp"
#include "shell/Sitzung.hpp"

#include <string>

namespace vestral::shell {

inline constexpr const char* kSitzungsDateiName = "VestralLastSession.PJ6";

// True when the path ends in the last-session file's name (letter case ignored): such a file is
// written without the comment question.
bool IstSitzungsDatei(const std::string& pfad);

// The bank name stored in item 8: the bank in use of either kind, bare when it lies in the
// program folder, else with its folder.
std::string ProjektBankEintrag(const Projekt& p);
// The full path of a stored bank name: a bare name is looked up in the program folder (letter
// case ignored); '\' separators become '/'.
std::string ProjektBankPfad(const std::string& eintrag);

// The file contents (UTF-8, CR LF) for the given save date; the state is not changed.
std::string ProjektDateiText(const Projekt& p, const std::string& datum);

struct SchreibErgebnis {
    bool ok = false;
    std::string fehler;
};

// Writes the project: asks for the comment unless it is the last-session file, then replaces the
// file atomically. A failure is shown and returned; the old file stays.
SchreibErgebnis ProjektSchreiben(Projekt& p, const std::string& pfad);

struct LadeErgebnis {
    bool ok = false;
    bool allFound = true;
    std::string fehler;  // reason of a failed read ("" for N = 0 and bank failures)
    std::string kommentar;  // comment line of the file; the state is not changed
};

// Reads a project file into p. On any failure p is left exactly as it was; read faults and
// out-of-range values are shown with the title "Message from Sub LoadProject". The comment is
// returned, not taken over: the callers without a preview dialog take it.
LadeErgebnis LoadProject(Projekt& p, const std::string& pfad, bool keepActiveBank);
// The same into the session's project; the run state is sized for the project read.
LadeErgebnis LoadProject(Sitzung& s, const std::string& pfad, bool keepActiveBank);

// Head of a project file for the open dialog's preview; reads into this record only.
struct ProjektKopf {
    bool ok = false;
    std::string substanceList;  // one line per substance, each ended by CR LF
    int reactions = 0;
    int activeReactions = 0;
    std::string comment;
    std::string bankFile;
    bool allPresent = true;
    std::string saveDate;
    bool projectBankReadable = false;
    bool ohneDatenbank = false;
};
ProjektKopf ProjektKopfLesen(const Projekt& p, const std::string& pfad);

struct OeffnenErgebnis {
    bool ok = false;
    bool allFound = true;
    bool cancelled = false;
};
// The open command: file dialog, then LoadProject.
OeffnenErgebnis ProjektOeffnen(Sitzung& s);

// The notice that a project without data bank takes its equilibrium constants from the user.
void OhneDatenbankHinweis();

}  // namespace vestral::shell
