#pragma once

// Writing a bank of exactly the project's substances: the project data bank VESTDA00.Z06
// before every run, or a private bank chosen by the user. Each record starts as the master
// record of the open bank; the values the project holds are written over it.

#include "databank/BankDatei.hpp"
#include "databank/BankSatz.hpp"
#include "shell/Declare.hpp"

#include <filesystem>
#include <string>

namespace vestral::databank {

inline constexpr const char* kProjektBank = "VESTDA00.Z06";

struct SchreibErgebnis {
    bool ok = false;
    bool abgebrochen = false;   // the save dialog was cancelled: nothing written
    std::filesystem::path ziel;
    std::string fehler;         // why nothing was written
    explicit operator bool() const { return ok; }
};

// Which values of a 950-byte record come from the project: the usual set (the rest from the
// master record), or everything the project holds (the data editor's private bank).
enum class SatzUmfang { Bankfelder, AllesAusSpeicher };

// Record of project substance k (1..N) in the layout of kind art (6 or 7).
StoffSatzZ06 Z06SatzBilden(const projekt::Komponenten& komponenten, const projekt::Arbeitsumgebung& umgebung,
                           const OffeneBank& bank, int k);
StoffSatzZ07 Z07SatzBilden(const projekt::Komponenten& komponenten, const projekt::Arbeitsumgebung& umgebung,
                           const OffeneBank& bank, int k, SatzUmfang umfang = SatzUmfang::Bankfelder);

// The whole file: header with date (MM-DD-YYYY) and N, then the substances in project order; or,
// in place of it, the first record that would hold a value the bank readers refuse
// (thermo::meaninglessBankValue), named by substance: "Stoff 2 (Sauerstoff, REC 1): Wert \"0\" nicht
// zulässig" (a project without bank may hold a molar mass of 0, which no bank takes).
struct BankInhalt {
    std::string bytes;
    std::string fehler;  // empty when every record reads back
};
BankInhalt DatenbankInhalt(const projekt::Komponenten& komponenten, const projekt::Arbeitsumgebung& umgebung,
                           const OffeneBank& bank, int art, const std::string& datum,
                           SatzUmfang umfang = SatzUmfang::Bankfelder);

// Writes a formed bank to ziel in one step (an existing longer file ends up exactly N + 1 records
// long; on failure the old file stays as it was); a refused record writes nothing and is named
// in fehler.
SchreibErgebnis BankInhaltSchreiben(const BankInhalt& inhalt, const std::filesystem::path& ziel);
// The bank of the project's substances formed and written to ziel.
SchreibErgebnis DatenbankSchreibenNach(const projekt::Komponenten& komponenten,
                                       const projekt::Arbeitsumgebung& umgebung, const OffeneBank& bank, int art,
                                       const std::filesystem::path& ziel, const std::string& datum = BankDatumHeute(),
                                       SatzUmfang umfang = SatzUmfang::Bankfelder);

}  // namespace vestral::databank
