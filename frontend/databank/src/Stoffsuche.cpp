/*
 * Finds a substance typed by name or registry number. It looks first in the loaded bank list, then
 * in the synonym file. Each block of that file holds a registry number line, a "*" main-name line,
 * synonym lines and an empty line, and an END line closes the file. Search names are brought to
 * one spelling by NormalForm and compared with synonym lines stripped of the same ignored
 * characters. StoffnameNormieren checks the whole file's bytes and line ends before scanning and
 * reports the first unreadable line; StoffSuchen turns its answer into a found entry or a message.
 */
#include "databank/Stoffsuche.hpp"

#include "common/cp1252.hpp"
#include "common/file_lookup.hpp"
#include "common/registry_number.hpp"
#include "common/text_lines.hpp"
#include "shell/Routinen.hpp"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <iterator>

namespace vestral::databank {

namespace {

// Builds the result in a new string instead of replacing in place, so text inserted from durch is
// never searched again.
void ersetzen(std::string& s, const std::string& was, const std::string& durch) {
    std::string r;
    std::size_t pos = 0;
    for (std::size_t f = s.find(was); f != std::string::npos; f = s.find(was, pos)) {
        r.append(s, pos, f - pos);
        r += durch;
        pos = f + was.size();
    }
    r.append(s, pos, std::string::npos);
    s = std::move(r);
}

// Drops every character found in zeichen; with kIgnoriert, "ETHYL-(2)" becomes "ETHYL2".
std::string ohneZeichen(std::string s, const char* zeichen) {
    std::string r;
    for (char c : s)
        if (!std::strchr(zeichen, c)) r.push_back(c);
    return r;
}

// Left out on both sides of a synonym comparison, so spellings that differ only in dashes,
// brackets or dots still match.
constexpr const char* kIgnoriert = "-()[].";

// Lines of the synonym file (Windows-1252, CR LF or LF) as UTF-8.
class ZeilenLeser {
public:
    explicit ZeilenLeser(std::string_view text) : zeilen_(text) {}
    // Returns false at the end of the text. nummer counts only lines actually read, so nummer()+1
    // names the line a failed read was waiting for.
    bool lesen(std::string& zeile) {
        std::string_view roh;
        if (!zeilen_.next(roh)) return false;
        zeile = cp1252ToUtf8(roh);
        ++nummer_;
        return true;
    }
    int nummer() const { return nummer_; }

private:
    TextLines zeilen_;
    int nummer_ = 0;
};

}  // namespace

std::string GrossMitUmlauten(const std::string& text) { return shell::GrossBuchstaben(text); }

// Applies the spelling variants in table order, then OXYD to OXID, the ME-/ET- prefixes and
// SAEURE, and drops the ignored characters last; e.g. ÄTHYLENOXYD becomes ETHYLENOXYD, then
// ETHYLENOXID.
std::string NormalForm(const std::string& suchname) {
    std::string w = suchname;
    const std::pair<const char*, const char*> varianten[] = {
        {"ÄTH", "ETH"},     {"GLYKO", "GLYCO"}, {"KARBO", "CARBO"}, {"SULPH", "SULF"},
        {"AZET", "ACET"},   {"SEK", "SEC"},     {"ZYKLO", "CYCLO"}, {"ZYCLO", "CYCLO"},
        {"CYKLO", "CYCLO"}, {"DEKAN", "DECAN"}, {"KRESOL", "CRESOL"}};
    for (const auto& [was, durch] : varianten) ersetzen(w, was, durch);
    // If OXYDI appears anywhere, no OXYD is changed. Otherwise each OXYD becomes OXID, and the
    // loop ends because every pass removes one match.
    if (w.find("OXYDI") == std::string::npos)
        for (auto p = w.find("OXYD"); p != std::string::npos; p = w.find("OXYD")) w[p + 2] = 'I';
    // Must run before ohneZeichen, which would remove the dash these prefixes are recognised by.
    ersetzen(w, "ME-", "METHYL");
    ersetzen(w, "ET-", "ETHYL");
    ersetzen(w, "SAEURE", "SÄURE");
    return ohneZeichen(w, kIgnoriert);
}

// Suchname is upper-cased and freed of spaces in place, and the caller sees that change. A
// registry line is compared with Suchname itself and a synonym with the normal form w, because
// NormalForm removes the dashes registry numbers carry. On a hit t.CASNr holds the block's
// registry number and t.Hauptzeile its main-name line. Fehler with fehlt marks a missing file;
// Fehler with fehlerText marks an unreadable one.
SynonymTreffer StoffnameNormieren(std::string& Suchname, const std::filesystem::path& datei) {
    SynonymTreffer t;
    Suchname = shell::LeerzeichenEntfernen(GrossMitUmlauten(Suchname));
    const std::string w = NormalForm(Suchname);
    std::error_code ec;
    if (!std::filesystem::is_regular_file(datei, ec)) {
        t.Fehler = true;
        t.fehlt = true;
        return t;
    }
    const std::optional<std::string> inhalt = readFileBytes(datei);
    if (!inhalt) {
        t.Fehler = true;
        t.fehlerText = std::strerror(errno);
        return t;
    }
    // an empty name would match the empty line that ends the first block
    if (w.empty()) return t;
    ZeilenLeser leser(*inhalt);
    std::string r;
    std::string s;
    // Every block opens with its registry number and a "*" main-name line; a file without them
    // (empty, other line ends, other content) cannot be searched.
    auto unlesbar = [&](int zeile, const std::string& grund = {}) {
        t.Fehler = true;
        t.fehlerText = "Datei 'SYNOM7.TXT' konnte nicht gelesen werden (Zeile " + std::to_string(zeile) +
                       (grund.empty() ? "" : ": " + grund) + ").";
        return t;
    };
    // the same rule as the synonym checker's: the whole file is Windows-1252 text
    if (const auto fehler = cp1252Faults(*inhalt); !fehler.empty()) {
        const Cp1252Fault& f = fehler.front();
        return unlesbar(static_cast<int>(f.line), f.utf8Mark ? std::string("UTF-8-Kennung, die Datei ist kein Windows-1252-Text")
                                                             : "Byte " + f.byteText() + " ist in Windows-1252 nicht belegt");
    }
    // Nonzero only when some line ends in CR without LF; the value is taken as that line's number.
    if (const long z = loneCarriageReturnLine(*inhalt))
        return unlesbar(static_cast<int>(z), "Zeilenende CR ohne LF, die Datei braucht CR LF als Zeilenende");
    // empty lines before the first block are passed over, as the synonym checker reads them
    do {
        if (!leser.lesen(r)) return unlesbar(leser.nummer() + 1);
    } while (r.empty());
    // r holds the current block's registry number; END in its place ends the file.
    while (r != "END") {
        if (!leser.lesen(t.Hauptzeile)) return unlesbar(leser.nummer() + 1);
        if (t.Hauptzeile.empty() || t.Hauptzeile[0] != '*') return unlesbar(leser.nummer());
        // a registry line the synonym checker names as damaged answers no search
        const bool beschaedigt = !registryNumberForm(r) || !registryCheckDigit(r).valid;
        // A damaged registry line matches neither the typed number nor any of its synonyms, but
        // its block is still read through to the empty line.
        if (!beschaedigt && r == Suchname) {
            t.CASNr = r;
            return t;
        }
        // A block ends with an empty line; without it the next block's registry number and
        // synonyms would be taken for this substance's (a main-name line follows a line of it).
        const auto blockOhneEnde = [&](const ZeilenLeser& weiter) {
            ZeilenLeser vor = weiter;
            std::string naechste;
            return vor.lesen(naechste) && !naechste.empty() && naechste[0] == '*';
        };
        while (leser.lesen(s)) {
            if (blockOhneEnde(leser)) return unlesbar(leser.nummer(), "die Leerzeile vor diesem Block fehlt");
            // Stripped the same way w was, so neither side holds ignored characters.
            s = ohneZeichen(s, kIgnoriert);
            if (!beschaedigt && s == w) {
                t.CASNr = r;
                return t;
            }
            // An empty line closes the block; a line made only of ignored characters counts as one
            // too.
            if (s.empty()) break;
        }
        // Running out of lines after a block ends the search without a hit, as an END line does.
        if (!leser.lesen(r)) break;
    }
    return t;
}

// Splits a main-name line, after its leading character, at the first and last '_'. For example,
// "*A_B_C_D" gives Teil1 "A", Rest "B C " and Teil3 "D". With no '_', Teil1 and Rest both get the
// whole text. With a single '_', Rest is cleared and Teil3 is right-trimmed. An empty line leaves
// all three outputs as they were.
void TextTeilen(const std::string& Zeile, std::string& Teil1, std::string& Rest, std::string& Teil3) {
    if (Zeile.empty()) return;
    Rest = Zeile.substr(1);
    const auto p = Rest.find('_');
    if (p == std::string::npos) {
        Teil1 = Rest;
        return;
    }
    Teil1 = Rest.substr(0, p);
    Rest = Rest.substr(p + 1);
    const auto q = Rest.rfind('_');
    if (q == std::string::npos) {
        Teil3 = shell::RTrim(Rest);
        Rest.clear();
        return;
    }
    Teil3 = Rest.substr(q + 1);
    Rest = Rest.substr(0, q + 1);
    int ersetzt = 0;
    // Rest keeps its trailing '_', so at most three underscores, that last one included, become
    // spaces.
    for (auto u = Rest.find('_'); u != std::string::npos && ersetzt < 3; u = Rest.find('_'), ++ersetzt) Rest[u] = ' ';
}

// Checks the bank list first, by exact registry number or name after right-trimming, then the
// synonym file. A synonym hit counts only if its registry number is found in the bank list;
// otherwise the message shows the main-name parts and the number. Gefunden is set only on a hit,
// and Eintrag then points to the bank entry.
SuchErgebnis StoffSuchen(const projekt::Bankliste& bankliste, const projekt::Arbeitsumgebung& umgebung,
                         const std::string& Suchtext, int eintrag, const std::filesystem::path& synonymDatei) {
    SuchErgebnis e;
    e.Eintrag = eintrag;
    std::string t = shell::RTrim(Suchtext);
    const auto feld = [](const std::vector<std::string>& v, int i) -> std::string {
        return static_cast<std::size_t>(i) < v.size() ? shell::RTrim(v[static_cast<std::size_t>(i)]) : std::string();
    };
    for (int i = 1; i <= bankliste.BankAnzahl; ++i) {
        if (t == feld(bankliste.BankCAS, i) || t == feld(bankliste.BankName2, i)) {
            e.art = SuchErgebnis::Art::Bank;
            e.Eintrag = i;
            e.Gefunden = true;
            return e;
        }
    }
    // t is normalised in place here and later reused as the Rest output of TextTeilen.
    const SynonymTreffer s = StoffnameNormieren(t, synonymDatei);
    if (s.Fehler) {
        // reset as after an unsuccessful search, so the next Enter does not take a substance over
        e.mitMeldung = true;
        e.meldung = {Symbol::Stopp, "FEHLER",
                     s.fehlt ? std::string("Datei 'SYNOM7.TXT' nicht gefunden.") + umgebung.Zeilenumbruch +
                                   "Wählen Sie den Stoff über die Liste."
                             : s.fehlerText + umgebung.Zeilenumbruch + "Wählen Sie den Stoff über die Liste."};
        return e;
    }
    if (s.CASNr == "END") {
        e.mitMeldung = true;
        e.meldung = {Symbol::Ausruf, "Fehler bei Stoffwahl", "Unter dieser Bezeichnung nichts gefunden."};
        return e;
    }
    std::string cas = s.CASNr;
    if (const int k = shell::IndexVonCAS(cas, bankliste); k > 0) {
        e.art = SuchErgebnis::Art::Synonym;
        e.Eintrag = k;
        e.Gefunden = true;
        return e;
    }
    std::string teil1, teil3;
    TextTeilen(s.Hauptzeile, teil1, t, teil3);
    e.mitMeldung = true;
    e.meldung = {Symbol::Ausruf, "  dieser Stoff ist in der Datenbank nicht enthalten  ",
                 teil1 + "\n" + t + "\n\nCAS-Nr. " + s.CASNr + "\n" + teil3};
    return e;
}

std::filesystem::path SynonymDateiPfad() {
    return resolveFileNoCase(std::filesystem::path(shell::ProgrammVerzeichnis()), kSynonymDatei);
}

}  // namespace vestral::databank
