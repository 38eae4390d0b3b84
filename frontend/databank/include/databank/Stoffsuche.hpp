#pragma once

// Substance search of the substance choice: exact look-up in the bank lists, then the synonym
// file SYNOM7.TXT (blocks of a registry number, a "*" main-name line and normalised synonyms,
// each ended by an empty line; "END" after the last block).

#include "databank/Meldung.hpp"
#include "shell/Declare.hpp"

#include <filesystem>
#include <string>

namespace vestral::databank {

inline constexpr const char* kSynonymDatei = "SYNOM7.TXT";

// Upper case in which every "ä", "ö", "ü" becomes "Ä", "Ö", "Ü" ("ß" stays).
std::string GrossMitUmlauten(const std::string& text);

// The compared form of a name already upper-cased and without blanks: spelling variants
// replaced (ÄTH, GLYKO, KARBO, SULPH, AZET, SEK, ZYKLO, ZYCLO, CYKLO, DEKAN, KRESOL, OXYD, ME-,
// ET-, SAEURE) and the characters - ( ) [ ] . removed.
std::string NormalForm(const std::string& suchname);

struct SynonymTreffer {
    std::string CASNr = "END";  // registry-number line of the matching block, "END" for none
    std::string Hauptzeile;     // main-name line of the block read last
    bool Fehler = false;        // the file cannot be opened
    bool fehlt = false;         // ... because it does not exist
    std::string fehlerText;     // the system's reason otherwise
};

// Normalises `Suchname` (left upper-case and without blanks) and looks it up in the synonym
// file. A name that normalises to nothing finds nothing; a block whose registry line is no
// registry number in its written form or fails its check digit is passed over.
SynonymTreffer StoffnameNormieren(std::string& Suchname, const std::filesystem::path& datei);

// Splits a main-name line "*first_middle_..._last" for a message.
void TextTeilen(const std::string& Zeile, std::string& Teil1, std::string& Rest, std::string& Teil3);

// Outcome of a search and what the window does with it.
struct SuchErgebnis {
    enum class Art {
        Bank,           // found by its registry number or whole name in the bank lists; no change
        Synonym,        // found through the synonym file: show entry `Eintrag`
        Erfolglos       // a message (when set), then the window is reset
    };
    Art art = Art::Erfolglos;
    bool Gefunden = false;
    int Eintrag = 0;
    bool mitMeldung = false;
    Meldung meldung;
};

// The search for the typed text; `eintrag` is the window's current entry number.
SuchErgebnis StoffSuchen(const projekt::Bankliste& bankliste, const projekt::Arbeitsumgebung& umgebung,
                         const std::string& Suchtext, int eintrag, const std::filesystem::path& synonymDatei);

// The synonym file of the program folder.
std::filesystem::path SynonymDateiPfad();

}  // namespace vestral::databank
