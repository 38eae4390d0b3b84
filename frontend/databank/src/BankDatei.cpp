/*
 * Opens a bank file in one of two fixed-length record layouts, checks it against its header
 * record, and fills the project's bank lists from it, keeping the stream open for later reads of
 * single records. DatenbankLesen checks the size, the header count and every record before it
 * replaces the lists and hands the stream, path, layout and count to OffeneBank. satzBytes then
 * seeks to record i at i times the record length, and EintragZ06/EintragZ07 decode that record,
 * converting it when the file holds the other layout. schliessen clears that state, and
 * IndexVonBankNr maps a bank number back to a list index.
 */
#include "databank/BankDatei.hpp"

#include "common/cp1252.hpp"
#include "shell/ProjektDateiZugriff.hpp"
#include "thermo/bank_reader.hpp"

#include <algorithm>
#include <system_error>
#include <vector>

namespace vestral::databank {

namespace Banktypen = projekt::Banktypen;

namespace {

// NUL bytes in fixed-width fields become blanks, so trimming and padding treat them like the blank
// fill.
std::string ohneNul(std::string_view feld) {
    std::string s(feld);
    std::replace(s.begin(), s.end(), '\0', ' ');
    return s;
}

}  // namespace

// Outer blanks are removed before the Windows-1252 to UTF-8 conversion, so a field of only blanks
// or NULs gives "".
std::string BankText(std::string_view feld) { return cp1252ToUtf8(Trimmen(ohneNul(feld))); }

// Only the text before the first ';' counts as the main name; without a ';' find gives npos and
// substr keeps the whole field.
std::string BankHauptName(std::string_view feld) { return BankText(feld.substr(0, feld.find(';'))); }

// Unlike BankText, inner and outer blanks are kept and the result is set to breite by FesterText.
std::string BankFeldText(std::string_view feld, int breite) {
    return projekt::FesterText(cp1252ToUtf8(ohneNul(feld)), breite);
}

// Afterwards satzBytes gives nullopt for every i, since datei_ is empty and SatzLaenge(0) is 0.
void OffeneBank::schliessen() {
    datei_.reset();
    pfad_.clear();
    art_ = 0;
    anzahl_ = 0;
}

// Record 0 is the header, so valid i runs from 1 to anzahl_ and record i starts at byte i *
// laenge; with laenge L, i = 3 reads from offset 3L.
std::optional<std::string> OffeneBank::satzBytes(int i) const {
    const std::size_t laenge = SatzLaenge(art_);
    if (!datei_ || laenge == 0 || i < 1 || i > anzahl_) return std::nullopt;
    std::string puffer(laenge, '\0');
    // A failbit left by an earlier failed read would make the seek fail, so the flags are cleared
    // first.
    datei_->clear();
    datei_->seekg(static_cast<std::streamoff>(static_cast<std::size_t>(i) * laenge));
    datei_->read(puffer.data(), static_cast<std::streamsize>(laenge));
    // A short read (gcount below laenge) also fails; clearing the flags again lets the next call
    // seek normally.
    if (!*datei_ || datei_->gcount() != static_cast<std::streamsize>(laenge)) {
        datei_->clear();
        return std::nullopt;
    }
    return puffer;
}

// Decodes in the file's own layout, or converts a Z07 record to the Z06 structure.
std::optional<StoffSatzZ06> OffeneBank::EintragZ06(int i) const {
    const auto b = satzBytes(i);
    if (!b) return std::nullopt;
    if (art_ == Banktypen::Z06) return Z06Dekodieren(*b);
    return NachZ06(Z07Dekodieren(*b));
}

std::optional<StoffSatzZ07> OffeneBank::EintragZ07(int i) const {
    const auto b = satzBytes(i);
    if (!b) return std::nullopt;
    if (art_ == Banktypen::Z07) return Z07Dekodieren(*b);
    return NachZ07(Z06Dekodieren(*b));
}

std::filesystem::path BankPfad(const std::string& dateiname) {
    return std::filesystem::path(shell::ProjektBankPfad(dateiname));
}

// Each failure sets exactly one of fehlt or fehler, fills grund when given, and returns false with
// bankliste and bank untouched. fehlt covers no name, no file, an empty file and a zero count.
bool DatenbankLesen(projekt::Bankliste& bankliste, const projekt::Arbeitsumgebung& umgebung, OffeneBank& bank,
                    int bankTyp, const std::string& dateiname, bool& fehlt, bool& fehler, std::string* grund) {
    fehlt = false;
    fehler = false;
    auto scheitern = [&](bool& flag, const std::string& warum) {
        flag = true;
        if (grund) *grund = warum;
        return false;
    };

    // SatzLaenge gives 0 for any type other than Z06 and Z07.
    const std::size_t laenge = SatzLaenge(bankTyp);
    if (laenge == 0) return scheitern(fehler, "unbekannte Datenbankart");
    if (dateiname.empty()) return scheitern(fehlt, "kein Dateiname");
    const std::filesystem::path pfad = BankPfad(dateiname);
    std::error_code ec;
    // With the error_code overload, a path that cannot be examined counts as missing instead of
    // throwing.
    if (!std::filesystem::is_regular_file(pfad, ec)) return scheitern(fehlt, "Datei fehlt");
    const auto groesse = std::filesystem::file_size(pfad, ec);
    if (ec) return scheitern(fehler, "Dateigröße nicht lesbar");

    auto datei = std::make_unique<std::ifstream>(pfad, std::ios::binary);
    if (!*datei) return scheitern(fehler, "Datei nicht lesbar");
    if (groesse == 0) return scheitern(fehlt, "Datei leer");
    if (groesse < laenge)
        return scheitern(fehler, "Datei kürzer als der Kopfsatz (" + std::to_string(groesse) + " von " +
                                     std::to_string(laenge) + " Bytes)");
    // The file must be the header plus whole records; for example, with laenge 100 a size of 450
    // is refused.
    if (groesse % laenge != 0) return scheitern(fehler, "Dateigröße kein Vielfaches der Satzlänge");

    std::string puffer(laenge, '\0');
    datei->read(puffer.data(), static_cast<std::streamsize>(laenge));
    if (!*datei) return scheitern(fehler, "Kopfsatz nicht lesbar");
    // The header carries the record count where a record has VDB_NR.
    const int n = KopfSatzDekodieren(puffer, bankTyp).Anzahl;
    if (n == 0) return scheitern(fehlt, "keine Einträge");
    if (n < 0) return scheitern(fehler, "Anzahl \"" + std::to_string(n) + "\" im Kopfsatz");
    // A count short of the records would silently lose the last substances.
    if (static_cast<std::uintmax_t>(n) + 1 > groesse / laenge)
        return scheitern(fehler, "Anzahl im Kopfsatz größer als die Datei");
    if (static_cast<std::uintmax_t>(n) + 1 < groesse / laenge)
        return scheitern(fehler, "Anzahl im Kopfsatz kleiner als die Datei");

    // Read into temporaries; the project's lists change only when everything was read.
    const auto g = static_cast<std::size_t>(n) + 1;
    // Slot 0 stays unused, so list indices match the file's record numbers 1..n.
    std::vector<std::int16_t> nr(g, 0);
    std::vector<std::string> formel(g, std::string(projekt::kFormelLaenge, ' '));
    std::vector<std::string> name(g, std::string(projekt::kNameLaenge, ' '));
    std::vector<std::string> name2(g, std::string(projekt::kNameLaenge, ' '));
    std::vector<std::string> cas(g, std::string(projekt::kCasLaenge, ' '));
    // Messages count the header as record 1, so entry i is reported as "Satz i + 1".
    for (std::size_t i = 1; i < g; ++i) {
        datei->read(puffer.data(), static_cast<std::streamsize>(laenge));
        if (!*datei) return scheitern(fehler, "Satz " + std::to_string(i + 1) + " nicht lesbar");
        std::string f, c, nameE, nameD, warum;
        // Fields both layouts have, and a value no run can mean.
        const auto gemeinsam = [&](const auto& s) {
            f = s.FORMEL;
            nameE = s.NAME_E;
            nameD = s.NAME_D;
            c = s.CAS_NR;
            nr[i] = s.VDB_NR;
            warum = thermo::meaninglessBankValue(s.Werte, thermo::MolarMass::mayBeMissing);
        };
        if (bankTyp == Banktypen::Z06) {
            gemeinsam(Z06Dekodieren(puffer));
        } else {
            const StoffSatzZ07 s = Z07Dekodieren(puffer);
            gemeinsam(s);
            // Only Z07 has NAME_2; for Z06 the BankName entries stay blank.
            name[i] = projekt::FesterText(BankText(s.NAME_2), projekt::kNameLaenge);
        }
        if (!warum.empty()) {
            // The message gives the substance's main name in the current language.
            const std::string name = BankHauptName(umgebung.EnglischModus ? nameE : nameD);
            return scheitern(fehler, "Satz " + std::to_string(i + 1) + " (Stoff " + std::to_string(i) +
                                         (name.empty() ? "" : ", " + name) + ", CAS-Nr. " + BankText(c) +
                                         ", " + warum);
        }
        // A CAS field with a byte that Windows-1252 does not define stops the whole read.
        if (!cp1252Defined(c))
            return scheitern(fehler, "Satz " + std::to_string(i + 1) + ": CAS-Nummer mit Zeichen außerhalb von Windows-1252");
        formel[i] = BankFeldText(f, projekt::kFormelLaenge);
        // BankName2 takes the English or the German name depending on EnglischModus, trimmed and
        // then padded.
        name2[i] = projekt::FesterText(BankText(umgebung.EnglischModus ? nameE : nameD), projekt::kNameLaenge);
        cas[i] = BankFeldText(c, projekt::kCasLaenge);
    }

    // Reached only when every record passed, so the lists and the open bank are replaced together;
    // assigning datei_ releases any stream opened earlier.
    bankliste.BankAnzahl = static_cast<std::int16_t>(n);
    bankliste.BankNr = std::move(nr);
    bankliste.BankFormel = std::move(formel);
    bankliste.BankName = std::move(name);
    bankliste.BankName2 = std::move(name2);
    bankliste.BankCAS = std::move(cas);
    bank.datei_ = std::move(datei);
    bank.pfad_ = pfad;
    bank.art_ = bankTyp;
    bank.anzahl_ = n;
    return true;
}

// Linear search over 1..n. n is bounded by both BankAnzahl and the vector size, so a count larger
// than the list cannot index past it. The first match wins for duplicate numbers, and 0 means not
// found.
int IndexVonBankNr(const projekt::Bankliste& bankliste, int nr) {
    const int n = std::min<int>(bankliste.BankAnzahl, static_cast<int>(bankliste.BankNr.size()) - 1);
    for (int i = 1; i <= n; ++i)
        if (bankliste.BankNr[static_cast<std::size_t>(i)] == nr) return i;
    return 0;
}

}  // namespace vestral::databank
