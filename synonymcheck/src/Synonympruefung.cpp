#include "synonymcheck/Synonympruefung.hpp"

#include "common/cp1252.hpp"
#include "common/file_lookup.hpp"
#include "common/registry_number.hpp"
#include "common/text_lines.hpp"

#include <algorithm>
#include <limits>
#include <optional>
#include <system_error>
#include <unordered_map>

namespace vestral::synonymcheck {

namespace fs = std::filesystem;

namespace {

constexpr const char* kNichtMoeglich = "Ausführung nicht möglich";
constexpr const char* kZeilenende = "\r\n";
constexpr const char* kOhneEnde = "Dateiende ohne END erreicht";
constexpr const char* kRegulaer = "Dateiende regulär erreicht";

// The report and the state of one check.
class Pruefung {
public:
    explicit Pruefung(std::string name) : name_(std::move(name)) {}

    void eintrag(const std::string& text) { ergebnis_.Pruefbericht += text + kZeilenende; }
    void eintragZeile(std::string_view bytes) { eintrag(cp1252ToUtf8(bytes)); }

    void registerZeile(std::string_view zeile) { cas_.push_back(zeile); }

    void zuLang(std::string_view zeile) {
        if (zuLangGemeldet_) return;  // one message per check
        zuLangGemeldet_ = true;
        melden(kNichtMoeglich, "Fehler (Leerzeile?) im Block " + cp1252ToUtf8(zeile) + kZeilenende + kZeilenende +
                                   "Nach Korrektur bitte noch einen Prüfungslauf");
    }

    void vorzeitigesEnde(long zeile, const std::string& erwartet) {
        melden("Hinweis", "Die Datei " + name_ + " endet nach Zeile " + std::to_string(zeile) + "; dort fehlt " +
                              erwartet + ".",
               false);
    }

    void melden(std::string titel, std::string text, bool kritisch = true) {
        ergebnis_.meldungen.push_back({std::move(titel), std::move(text), kritisch});
    }

    Pruefergebnis abschliessen(int bloecke) {
        ergebnis_.Pruefbericht += std::string(kZeilenende) + kZeilenende;
        eintrag("doppelte CAS-RN:");
        doppelteSuchen();
        ergebnis_.Pruefbericht += std::string(kZeilenende) + kZeilenende + std::to_string(bloecke) + " stoffe enthalten";
        return std::move(ergebnis_);
    }

private:
    // Every pair of registry lines holding the same number, blanks and tabs at their ends aside,
    // lists the earlier line once, in file order.
    void doppelteSuchen() {
        const auto nummer = [](std::string_view c) {
            const auto a = c.find_first_not_of(" \t");
            return a == std::string_view::npos ? std::string_view{} : c.substr(a, c.find_last_not_of(" \t") - a + 1);
        };
        std::unordered_map<std::string_view, int> rest;
        for (auto c : cas_)
            if (!nummer(c).empty()) ++rest[nummer(c)];
        bool gefunden = false;
        for (auto c : cas_) {
            if (nummer(c).empty()) continue;
            const int spaeter = --rest[nummer(c)];
            for (int k = 0; k < spaeter; ++k) eintragZeile(c);
            gefunden = gefunden || spaeter > 0;
        }
        if (!gefunden) eintrag("keine");
    }

    std::string name_;
    Pruefergebnis ergebnis_;
    std::vector<std::string_view> cas_;
    bool zuLangGemeldet_ = false;
};

// The lines of the file. Each line read first gets its entry when it cannot be Windows-1252
// text, by the rule the substance search applies, so the report keeps file order; a UTF-8 mark
// is read past, the rest checked as if it were not there.
class Zeilen {
public:
    Zeilen(std::string_view inhalt, Pruefung& p)
        : kodierung_(cp1252Faults(inhalt)), zeilen_(opensWithUtf8Mark(inhalt) ? inhalt.substr(3) : inhalt), p_(p) {}

    bool next(std::string_view& zeile) {
        if (!zeilen_.next(zeile)) return false;
        kodierungMelden(zeilen_.number());
        return true;
    }
    long number() const { return zeilen_.number(); }
    bool atEnd() const { return zeilen_.atEnd(); }
    // The last entry of the read loop, after those of the lines behind the last one read.
    void ende(const std::string& text) {
        kodierungMelden(std::numeric_limits<long>::max());
        p_.eintrag(text);
    }

private:
    void kodierungMelden(long bis) {
        for (; naechster_ < kodierung_.size() && kodierung_[naechster_].line <= bis; ++naechster_) {
            const Cp1252Fault& f = kodierung_[naechster_];
            p_.eintrag(f.utf8Mark ? std::string("utf-8-kennung in zeile 1: datei nicht in windows-1252")
                                  : "byte " + f.byteText() + " in zeile " + std::to_string(f.line) +
                                        ": in windows-1252 nicht belegt");
        }
    }

    std::vector<Cp1252Fault> kodierung_;
    std::size_t naechster_ = 0;
    TextLines zeilen_;
    Pruefung& p_;
};

bool hatBlank(std::string_view z) { return z.find(' ') != std::string_view::npos; }

// A lower-case letter (Windows-1252): the substance search compares names in upper case, so a
// synonym line holding one is never found.
bool hatKleinbuchstaben(std::string_view z) {
    return std::any_of(z.begin(), z.end(), [](char c) {
        const auto u = static_cast<unsigned char>(c);
        return (u >= 'a' && u <= 'z') || (u >= 0xE0 && u <= 0xFE && u != 0xF7);
    });
}

// A synonym line that starts a block of its own: the empty line before it is missing, so two
// substances would be read as one.
void blockgrenzePruefen(std::string_view zeile, long nummer, Pruefung& p) {
    if (!zeile.empty() && zeile.front() == '*')
        p.eintrag("* in zeile " + std::to_string(nummer) + " ohne leerzeile davor");
    else if (registryNumberForm(zeile))
        p.eintrag("CAS-RN in zeile " + std::to_string(nummer) + " ohne leerzeile davor");
}

// The registry line (its form and check digit) and the main-name line of one block; false when the file ends
// where its main-name line is required.
bool blockPruefen(Zeilen& zeilen, std::string_view cas, Pruefung& p) {
    p.registerZeile(cas);
    const long casZeile = zeilen.number();
    if (cas.empty()) p.eintrag("2 leerzeilen (zeile " + std::to_string(casZeile) + ")");
    std::string_view haupt;
    if (!zeilen.next(haupt)) {
        p.vorzeitigesEnde(zeilen.number(), "die Hauptnamen-Zeile mit \"*\"");
        return false;
    }
    if (haupt.empty() || haupt.front() != '*') p.eintrag("kein * in zeile " + std::to_string(zeilen.number()));
    if (!cas.empty() && !registryNumberForm(cas))
        p.eintrag("CAS-RN in zeile " + std::to_string(casZeile) + " nicht in der form ziffern-ziffern-ziffer: " +
                  cp1252ToUtf8(cas));
    const CASBefund b = CASPruefziffer(cas);
    if (b.zuLang) p.zuLang(cas);
    if (!b.gueltig) p.eintrag("fehlerhaft " + cp1252ToUtf8(cas));
    return true;
}

}  // namespace

CASBefund CASPruefziffer(std::string_view zeile) {
    const RegistryCheck c = registryCheckDigit(zeile);
    return {c.valid, c.tooLong};
}

Pruefergebnis SynonymePruefen(std::string_view inhalt, const std::string& name) {
    Pruefung p(name);
    // lines ended by CR alone would be read as one line: no block could be told from the next
    if (const long z = loneCarriageReturnLine(inhalt)) {
        p.eintrag("zeile " + std::to_string(z) + " endet mit cr ohne lf: datei nicht geprüft");
        p.melden(kNichtMoeglich, "Die Datei " + name + " hat in Zeile " + std::to_string(z) +
                                     " ein Zeilenende CR ohne LF; sie braucht CR LF als Zeilenende." + kZeilenende +
                                     kZeilenende + "Nach Korrektur bitte noch einen Prüfungslauf");
        return p.abschliessen(0);
    }
    Zeilen zeilen(inhalt, p);
    int bloecke = 0;
    std::string_view zeile;
    if (!zeilen.next(zeile)) {
        p.melden("Hinweis", "Die Datei " + name + " ist leer.", false);
        zeilen.ende(kOhneEnde);
        return p.abschliessen(bloecke);
    }
    // The count is the number of substance blocks: a block begins after an empty line, or on
    // the first line itself; the "END" line begins none.
    if (!zeile.empty()) {
        if (zeile == "END") {
            p.registerZeile(zeile);
            zeilen.ende(kRegulaer);
            return p.abschliessen(bloecke);
        }
        ++bloecke;
        if (!blockPruefen(zeilen, zeile, p) || zeilen.atEnd()) {
            zeilen.ende(kOhneEnde);
            return p.abschliessen(bloecke);
        }
        zeilen.next(zeile);
    }
    for (;;) {
        if (hatBlank(zeile)) p.eintrag("leerzeichen in zeile" + std::to_string(zeilen.number()));
        // a main-name line out of place is named below; its lower case is in order
        if (!zeile.starts_with('*') && hatKleinbuchstaben(zeile))
            p.eintrag("kleinbuchstaben in zeile " + std::to_string(zeilen.number()));
        blockgrenzePruefen(zeile, zeilen.number(), p);
        if (zeile.empty()) {
            std::string_view cas;
            if (!zeilen.next(cas)) {
                p.vorzeitigesEnde(zeilen.number(), "die CAS-RN-Zeile oder \"END\" nach der Leerzeile");
                break;
            }
            if (cas == "END") {
                p.registerZeile(cas);
                zeilen.ende(kRegulaer);
                return p.abschliessen(bloecke);
            }
            ++bloecke;
            if (!blockPruefen(zeilen, cas, p)) break;
        }
        if (!zeilen.next(zeile)) break;
    }
    zeilen.ende(kOhneEnde);
    return p.abschliessen(bloecke);
}

fs::path PruefPfad(const std::string& pruefDatei, const fs::path& programmOrdner) {
    std::string name = pruefDatei;
    std::replace(name.begin(), name.end(), '\\', '/');
    if (name.find('/') != std::string::npos) return fs::path(name);
    if (auto gefunden = findFileNoCase(programmOrdner, name)) return *gefunden;
    return programmOrdner / name;
}

Pruefergebnis SynonymDateiPruefen(const std::string& pruefDatei, const fs::path& programmOrdner) {
    const fs::path pfad = PruefPfad(pruefDatei, programmOrdner);
    std::error_code ec;
    std::optional<std::string> inhalt;
    if (!pruefDatei.empty() && fs::is_regular_file(pfad, ec)) inhalt = readFileBytes(pfad);
    if (!inhalt) {
        Pruefung p(pfad.string());
        p.melden(kNichtMoeglich, "Die Datei " + pfad.string() + " lässt sich nicht öffnen.");
        return p.abschliessen(0);
    }
    return SynonymePruefen(*inhalt, pfad.string());
}

}  // namespace vestral::synonymcheck
