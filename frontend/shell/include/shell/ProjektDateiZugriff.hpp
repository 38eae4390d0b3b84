#pragma once

// Project file *.PJ6 and last-session file VestralLastSession.PJ6: writing, reading and the head
// preview without any dialog. What went wrong comes back as the message to show. Files are
// Windows-1252 text with CR LF line ends; numbers always with a decimal point.

#include "shell/Declare.hpp"
#include "shell/Dienste.hpp"

#include <optional>
#include <string>
#include <vector>

namespace vestral::shell {

inline constexpr const char* kSitzungsDateiName = "VestralLastSession.PJ6";

// A message box of the project-file routines, shown by the window layer.
struct Dateimeldung {
    enum class Symbol { Keins, Ausruf, Fehler };
    Symbol symbol = Symbol::Keins;
    std::string titel;
    std::string text;
};

// True when the path ends in the last-session file's name (letter case ignored): such a file is
// written without the comment question.
bool IstSitzungsDatei(const std::string& pfad);

// The bank name the project file stores: the bank in use of either kind, bare when it lies in the
// program folder, else with its folder.
std::string ProjektBankEintrag(const projekt::Bankliste& bankliste);
// The full path of a stored bank name: a bare name is looked up in the program folder (letter
// case ignored); '\' separators become '/'.
std::string ProjektBankPfad(const std::string& eintrag);

// The file contents (UTF-8, CR LF) for the given save date; the state is not changed.
std::string ProjektDateiText(const projekt::Projekt& p, const std::string& datum);

struct SchreibErgebnis {
    bool ok = false;
    std::string fehler;
    std::optional<Dateimeldung> meldung;  // set when not written
};

// Replaces the file atomically with the project as it is; on failure the old file stays.
SchreibErgebnis ProjektDateiSchreiben(const projekt::Projekt& p, const std::string& pfad);

// A substance of a project file that the bank in use lacks.
struct FehlenderBankStoff {
    int nummer = 0;
    std::string name;  // from the file's display line
    std::string cas;
    std::string bank;  // the bank that lacks it, without folder
    bool aktiveBankBehalten = false;  // the file was read with the active bank instead of its own
};

// The main window's message text for it: the substance, the bank and what the user can do.
std::string StoffFehltText(const FehlenderBankStoff& f);

struct LadeErgebnis {
    bool ok = false;
    std::optional<FehlenderBankStoff> fehlt;  // the first substance the bank lacks
    bool allFound() const { return !fehlt; }
    std::string fehler;  // reason of a failed read ("" for N = 0 and bank failures)
    std::string kommentar;  // comment line of the file; the state is not changed
};

// A project file read: the project to take over (none on any failure) and the messages in the
// order they are shown.
struct ProjektGelesen {
    LadeErgebnis ergebnis;
    std::optional<projekt::Projekt> projekt;
    std::vector<Dateimeldung> meldungen;
};

// Reads a project file on top of the active project, whose bank the bank module (null: none,
// only the bank file's existence is known) keeps open when the file's bank cannot be read. Read
// faults and out-of-range values come with the title "Message from Sub LoadProject".
ProjektGelesen ProjektDateiLesen(const projekt::Projekt& aktiv, const std::string& pfad, bool keepActiveBank,
                                 BankModul* modul);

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
    std::optional<Dateimeldung> meldung;  // set when the file is faulty, with the reader's reason
};
// Reads the whole file with the loader's own steps into a project of its own, so a file the
// loader refuses is faulty here too, for the loader's reason. The active project's bank serves
// the preview when the file's bank cannot be read.
ProjektKopf ProjektKopfAuslesen(const projekt::Projektstatus& status, const projekt::Bankliste& bankliste,
                                const std::string& pfad, BankModul* modul);

}  // namespace vestral::shell
