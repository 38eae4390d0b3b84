#pragma once

// The project file *.PJ6: its text and the steps that read it. The file is Windows-1252 text
// with CR LF line ends; numbers always with a decimal point. Nothing here shows a message or
// opens a bank.

#include "common/number_text.hpp"
#include "common/value_limits.hpp"
#include "projekt/Projekt.hpp"

#include <cmath>
#include <cstdint>
#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace vestral::projekt {

// The file contents (UTF-8, CR LF) for the given save date and the stored bank name.
std::string ProjektDateiText(const Projekt& p, const std::string& datum, const std::string& bankEintrag);

// The kind of bank (6 or 7) by the last letter of its file name; 0 for neither.
int BankTypAusName(const std::string& name);

struct LeseFehler : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// A text as a message shows it whole: control characters as "<NUL>", "<01>" ... (a NUL byte
// would end the message there).
std::string sichtbar(std::string_view text);

// The refusal of a line: "Zeile 12 (was): grund", control characters made visible.
[[noreturn]] inline void zeilenFehler(std::size_t zeile, const char* was, const std::string& grund) {
    throw LeseFehler(std::string("Zeile ") + std::to_string(zeile) + " (" + was + "): " + sichtbar(grund));
}

// Reads the lines of a project file (Windows-1252 bytes) one after the other; a missing line
// or a bad value throws LeseFehler naming the line.
class Leser {
public:
    explicit Leser(const std::string& inhalt);

    std::string zeile() {
        if (naechste_ >= zeilen_.size())
            throw LeseFehler("Dateiende nach Zeile " + std::to_string(naechste_) + " erreicht");
        return zeilen_[naechste_++];
    }

    long long ganzzahl(const char* was) { return ganzzahlAus(zeile(), was); }
    long long ganzzahl(const char* was, long long min, long long max) {
        const long long v = ganzzahl(was);
        if (v < min || v > max) bereich(was, v);
        return v;
    }
    double zahl(const char* was) { return zahlAus(zeile(), was); }
    // Write-form line of exactly `anzahl` values: a field more ("4730,9" for one value) refuses
    // the line as a missing one does.
    std::vector<std::string> werte(std::size_t anzahl, const char* was) {
        const std::string z = zeile();
        WriteFormReader r(z);
        std::vector<std::string> w;
        for (std::size_t k = 0; k < anzahl; ++k) {
            auto t = r.nextText();
            if (!t) fehler(was, z);
            w.push_back(*t);
        }
        if (!r.atEnd()) fehler(was, z);
        return w;
    }
    std::string text(const char* was) { return werte(1, was).front(); }
    long long ganzzahlAus(const std::string& t, const char* was) {
        const auto v = parseIntegerText(t);
        if (!v) fehler(was, t);
        return *v;
    }
    double zahlAus(const std::string& t, const char* was) {
        const auto v = parseNumberText(t);
        if (!v || !std::isfinite(*v)) fehler(was, t);
        return *v;
    }
    // A single-precision value: refused above and below the range a single holds.
    float singleAus(const std::string& t, const char* was) {
        const double d = zahlAus(t, was);
        if (!fitsSingle(d)) fehler(was, t);
        return static_cast<float>(d);
    }
    // One write-form value on a line of its own.
    long long textGanzzahl(const char* was) { return ganzzahlAus(text(was), was); }
    double textZahl(const char* was) { return zahlAus(text(was), was); }
    float textSingle(const char* was) { return singleAus(text(was), was); }
    bool flag(const char* was) { return textGanzzahl(was) == -1; }

    [[noreturn]] void fehler(const char* was, const std::string& z) const {
        melden(was, "\"" + z + "\" ist kein gültiger Wert");
    }
    // The refusal of the line read last: "Zeile 12 (was): grund".
    [[noreturn]] void melden(const char* was, const std::string& grund) const { zeilenFehler(naechste_, was, grund); }
    // Number of the line read last (1-based).
    std::size_t zeilenNummer() const { return naechste_; }
    // Whether the line `abstand` lines behind the next one holds at least `anzahl` write-form values.
    bool zeileMitWerten(std::size_t abstand, std::size_t anzahl) const {
        if (naechste_ + abstand >= zeilen_.size()) return false;
        WriteFormReader r(zeilen_[naechste_ + abstand]);
        for (std::size_t k = 0; k < anzahl; ++k)
            if (!r.nextText()) return false;
        return true;
    }

    [[noreturn]] void bereich(const char* was, long long v) const {
        melden(was, "der Wert " + std::to_string(v) + " liegt außerhalb des zulässigen Bereichs");
    }

private:
    std::vector<std::string> zeilen_;
    std::size_t naechste_ = 0;
};


struct DateiKopf {
    std::string datum;  // save date as stored
    std::string kommentar;
    int n = 0, m = 0, r = 0;  // substances (at least one), reactions, chosen reactions
};

struct BankZeile {
    std::string eintrag;  // as stored
    int typ = 0;
    std::vector<std::string> anzeige;  // display line of each substance (0: substance 1)
};

// The first substance of a file that the bank lacks: its number and CAS number.
struct FehlenderStoff {
    int nummer = 0;
    std::string cas;
};

// Index of a CAS number in the bank lists, 0 when the bank lacks it.
using CasIndex = std::function<std::int16_t(std::string& cas, const Bankliste& bankliste)>;

// Save date, comment, project kind and the counts; p's fields are sized for them.
DateiKopf kopfLesen(Leser& l, Projekt& p);
// The display lines of the substances (formula and name, kept as read) and the bank the project
// was saved with.
BankZeile bankZeileLesen(Leser& l, int n);
// Whether the text is a CAS registry number: 2 to 7 digits, 2 digits and the check digit joined
// by "-", the check digit the last digit of the sum of the other digits each times its place
// counted from the right (7732-18-5: 8x1 + 1x2 + 2x3 + 3x4 + 7x5 + 7x6 = 105).
bool IstCasNummer(std::string_view text);
// A registry number as stored (trimmed where looked up), its line and its record in the bank (0:
// the bank lacks it).
struct CasZeile {
    std::string cas;
    std::size_t zeile = 0;
    std::int16_t satz = 0;
};
// The registry numbers of a bank project's substances, each looked up in the bank given as it is
// read (none: not looked up). A line the bank lacks that is no CAS number, or a number standing
// twice, is a fault of the file (LeseFehler naming the line), not of the bank.
std::vector<CasZeile> casNummernLesen(Leser& l, int n, const Bankliste* bankliste, const CasIndex& indexVonCas);
// The bank records of the substances by their CAS numbers; false when the bank lacks one, the
// first of which goes to `fehlt` when given.
bool stoffeZuordnen(Leser& l, Komponenten& komponenten, const Bankliste& bankliste, int n,
                    const CasIndex& indexVonCas, FehlenderStoff* fehlt = nullptr);
// A project without bank: names, molar masses and formulas of the substances, and the reactions'
// Gibbs energies.
void stoffeOhneBankLesen(Leser& l, Projekt& p, int n, int r);
// Everything behind the substances, in the order of the file.
void zustandLesen(Leser& l, Projekt& p, const DateiKopf& k);
// Mass balance of the entered reactions with the molar masses: 0 all balance, j the first
// reaction that does not (|sum nu M| above 0.02 kg/kmol), -1 all factors are 0.
int Stoechio_Test(const Komponenten& komponenten, const Reaktionen& reaktionen);

}  // namespace vestral::projekt
