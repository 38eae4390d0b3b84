#pragma once

// Opening a substance data bank: its directory goes into the bank lists of the project state,
// the file stays open for reads of single entries.

#include "databank/BankSatz.hpp"
#include "shell/Declare.hpp"

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>

namespace vestral::databank {

// The bank read last, open for random record reads (entry i is record i + 1).
class OffeneBank {
public:
    bool offen() const { return datei_ != nullptr; }
    int art() const { return art_; }
    int anzahl() const { return anzahl_; }
    const std::filesystem::path& pfad() const { return pfad_; }

    // Entry i (1..anzahl) in the layout of the bank's kind, or carried over to the other
    // kind by field name. nullopt when there is no such entry or it cannot be read.
    std::optional<StoffSatzZ06> EintragZ06(int i) const;
    std::optional<StoffSatzZ07> EintragZ07(int i) const;

    void schliessen();

private:
    friend bool DatenbankLesen(projekt::Bankliste&, const projekt::Arbeitsumgebung&, OffeneBank&, int,
                               const std::string&, bool&, bool&, std::string*);
    std::optional<std::string> satzBytes(int i) const;

    std::unique_ptr<std::ifstream> datei_;
    std::filesystem::path pfad_;
    int art_ = 0;
    int anzahl_ = 0;
};

// Path of a bank name: a bare name is taken in the program folder (letter case ignored),
// '\' separators become '/'.
std::filesystem::path BankPfad(const std::string& dateiname);

// Reads the directory of bank `dateiname` of kind 6 or 7 into the bank lists, the names in the
// language of the surroundings, and makes it the open bank. fehlt: the file does not exist or announces no entries; fehler: it cannot be
// read (count beyond the file, a size that is no whole number of records, a read error).
// On either, the lists and the open bank stay as they were; grund (when given) says why.
// Returns true on success.
bool DatenbankLesen(projekt::Bankliste& bankliste, const projekt::Arbeitsumgebung& umgebung, OffeneBank& bank,
                    int bankTyp, const std::string& dateiname, bool& fehlt, bool& fehler,
                    std::string* grund = nullptr);

// Position 1..BankAnzahl of the first entry with bank number nr, 0 when none.
int IndexVonBankNr(const projekt::Bankliste& bankliste, int nr);

// Name text of a bank field: NUL characters become blanks, outer blanks removed, UTF-8.
std::string BankText(std::string_view feld);
// The main name of a bank name field: the text before the first ";", as BankText.
std::string BankHauptName(std::string_view feld);
// A bank field in the project's fixed width: NUL characters become blanks, UTF-8.
std::string BankFeldText(std::string_view feld, int breite);

}  // namespace vestral::databank
