/*
 * Reads and writes project files (*.PJ6) and their bank references without user interaction:
 * results and messages come back as values for the caller to show. Writing renders the project
 * text with the current date, converts it to CP1252 and replaces the file atomically. Loading
 * reads header, bank line, substance mapping and state, in that order, into a copy of the active
 * project, opening the project's bank through the bank module unless the active one is to be kept;
 * the copy is handed back only when every step succeeds. Because the module holds the bank read
 * last, a load that read a new bank and then fails, and the header preview, read the active bank
 * again.
 */
#include "shell/ProjektDateiZugriff.hpp"

#include "common/atomic_file.hpp"
#include "common/cp1252.hpp"
#include "common/file_lookup.hpp"
#include "common/number_text.hpp"
#include "common/text_lines.hpp"
#include "projekt/ProjektDatei.hpp"
#include "shell/Dienste.hpp"
#include "shell/Routinen.hpp"

#include <filesystem>
#include <stdexcept>

namespace fs = std::filesystem;

namespace vestral::shell {

namespace Banktypen = projekt::Banktypen;

namespace {

using projekt::BankZeile;
using projekt::DateiKopf;
using projekt::Leser;

const char* const kCrLf = "\r\n";

// On failure the output string is left as it was and false is returned.
bool dateiLesen(const std::string& pfad, std::string& inhalt) {
    auto text = readFileBytes(fs::path(pfad));
    if (!text) return false;
    inhalt = std::move(*text);
    return true;
}

// Bank of the given path through the bank module; without it only the existence is known.
BankLesen bankLesen(BankModul* modul, projekt::Bankliste& bankliste, const projekt::Arbeitsumgebung& umgebung,
                    const std::string& pfad, int typ) {
    // With no module nothing is read: a missing or empty file gives Fehlt, any other file Fehler,
    // so a load without module never counts the project's bank as read.
    if (modul) return modul->DatenbankLesen(bankliste, umgebung, pfad, typ);
    BankLesen r;
    std::error_code ec;
    if (!fs::is_regular_file(pfad, ec) || fs::file_size(pfad, ec) == 0)
        r.Fehlt = true;
    else
        r.Fehler = true;
    return r;
}

// The bank module keeps the bank read last open; after reading another bank for a preview or a
// refused file, the project's active bank is read again so both agree (the lists read are
// dropped, so the language of the names does not matter).
void aktiveBankWiederherstellen(BankModul* modul, const projekt::Projektstatus& status,
                                const projekt::Bankliste& bankliste) {
    // Nothing is reread when there is no module, no bank loaded or no active path.
    if (!modul || !status.BankGeladen) return;
    const std::string& pfad = bankliste.aktiveBankDatei();
    if (pfad.empty()) return;
    // Reading into a copy leaves the caller's lists as they are.
    projekt::Bankliste kopie = bankliste;
    modul->DatenbankLesen(kopie, projekt::Arbeitsumgebung{}, pfad, bankliste.BankTyp);
}

// Windows separators of a stored path as forward slashes.
std::string mitSchraegstrichen(std::string pfad) {
    for (char& c : pfad)
        if (c == '\\') c = '/';
    return pfad;
}

Dateimeldung meldung(Dateimeldung::Symbol symbol, std::string titel, std::string text) {
    return Dateimeldung{symbol, std::move(titel), std::move(text)};
}

}  // namespace

// Case-insensitive suffix test against the session file name; a path shorter than that name never
// matches.
bool IstSitzungsDatei(const std::string& pfad) {
    const std::string_view name(kSitzungsDateiName);
    if (pfad.size() < name.size()) return false;
    return equalsNoCase(std::string_view(pfad).substr(pfad.size() - name.size()), name);
}

std::string ProjektBankEintrag(const projekt::Bankliste& bankliste) {
    std::string bank = bankliste.aktiveBankDatei();
    // With no active bank the other type's file is taken: Z06 when the type is Z07, otherwise Z07.
    if (bank.empty()) bank = bankliste.BankTyp == Banktypen::Z07 ? bankliste.BankDateiZ06 : bankliste.BankDateiZ07;
    bank = mitSchraegstrichen(std::move(bank));
    const fs::path pfad(bank);
    // A bare file name is stored as it is.
    if (!pfad.has_parent_path()) return bank;
    std::error_code ec;
    const fs::path ordner = fs::weakly_canonical(pfad.parent_path(), ec);
    const fs::path programm = fs::weakly_canonical(fs::path(ProgrammVerzeichnis()), ec);
    // A bank in the program directory is stored by file name alone, e.g. P/B with P the program
    // directory becomes B; any other is stored as a full forward-slash path, and an unset program
    // directory never matches.
    if (!ProgrammVerzeichnis().empty() && ordner == programm) return pfad.filename().string();
    return pfad.generic_string();
}

// Reverses ProjektBankEintrag: an entry without a slash is looked up case-insensitively in the
// program directory; one with a slash is used as it is after separator conversion.
std::string ProjektBankPfad(const std::string& eintrag) {
    const std::string s = mitSchraegstrichen(eintrag);
    if (s.find('/') == std::string::npos)
        return resolveFileNoCase(fs::path(ProgrammVerzeichnis()), s).generic_string();
    return s;
}

std::string ProjektDateiText(const projekt::Projekt& p, const std::string& datum) {
    return projekt::ProjektDateiText(p, datum, ProjektBankEintrag(p.bankliste));
}

SchreibErgebnis ProjektDateiSchreiben(const projekt::Projekt& p, const std::string& pfad) {
    SchreibErgebnis e;
    try {
        // Any exception while building or converting the text ends in the same failure result as a
        // failed write.
        const std::string inhalt = utf8ToCp1252(ProjektDateiText(p, DatumText()));
        const auto r = writeFileAtomic(fs::path(pfad), inhalt);
        e.ok = r.ok;
        e.fehler = r.error;
    } catch (const std::exception& ex) {
        e.ok = false;
        e.fehler = ex.what();
    }
    // A message is built only on failure; on success e.meldung stays empty.
    if (!e.ok)
        e.meldung = meldung(Dateimeldung::Symbol::Fehler, "Ausführung nicht möglich",
                            "Die Projektdatei " + pfad + " konnte nicht geschrieben werden.\r\n" + e.fehler +
                                "\r\n\r\nEine vorhandene Datei dieses Namens bleibt unverändert.");
    return e;
}

namespace {

// ---- loading: the steps that open banks or give messages ---------------------------------------

enum class BankErgebnis { Gelesen, Behalten, Abbruch };

// Reads the project's bank unless the active one is to be kept. A bank that cannot be read
// leaves the active one in use with a note; without an active bank the load ends with a message.
BankErgebnis projektBankOeffnen(BankModul* modul, projekt::Bankliste& bankliste, projekt::Projektstatus& status,
                                const projekt::Arbeitsumgebung& umgebung, const BankZeile& b, const std::string& pfad,
                                bool keepActiveBank, std::vector<Dateimeldung>& meldungen) {
    // The previous type is kept so it can be restored when the project's bank is not taken.
    const std::int16_t typVorher = bankliste.BankTyp;
    bankliste.BankTyp = static_cast<std::int16_t>(b.typ);
    BankErgebnis ergebnis = BankErgebnis::Behalten;
    bool notiz = false;
    std::string grund;
    // When the active bank is kept nothing is read and the result is Behalten, without a note.
    if (!keepActiveBank) {
        // Reading into a copy means a failed read leaves the lists unchanged.
        projekt::Bankliste bankStand = bankliste;
        const BankLesen gelesen = bankLesen(modul, bankStand, umgebung, pfad, b.typ);
        if (!gelesen.Fehlt && !gelesen.Fehler) {
            bankliste = std::move(bankStand);
            bankliste.BankTyp = static_cast<std::int16_t>(b.typ);
            status.BankGeladen = true;
            (b.typ == Banktypen::Z06 ? bankliste.BankDateiZ06 : bankliste.BankDateiZ07) = pfad;
            ergebnis = BankErgebnis::Gelesen;
        } else if (status.BankGeladen) {
            // A failed read with a bank already loaded falls back to that bank with a note.
            notiz = true;
        } else {
            // With no bank loaded the load aborts; the message is pushed here so the caller only
            // has to stop.
            meldungen.push_back(meldung(Dateimeldung::Symbol::Fehler, "Ausführung nicht möglich",
                                        "Projekt-Datenbank " + b.eintrag + " " +
                                            BankLeseFehler(gelesen.Fehler, gelesen.Grund, "nicht gefunden")));
            return BankErgebnis::Abbruch;
        }
        // The reason is filled on every path past the read but used only for the note.
        grund = BankLeseFehler(gelesen.Fehler, gelesen.Grund, "nicht gefunden bzw. leer");
    }
    if (ergebnis != BankErgebnis::Gelesen) bankliste.BankTyp = typVorher;  // the active bank stays in use
    if (notiz)
        meldungen.push_back(meldung(Dateimeldung::Symbol::Ausruf, "Hinweis",
                                    "Projekt-Datenbank " + b.eintrag + " " + grund + ".\r\n\r\n"
                                    "Die aktuelle Bank " + bankliste.aktiveBankDatei() + " wird weiter verwendet."));
    return ergebnis;
}

FehlenderBankStoff fehlenderBankStoff(const projekt::FehlenderStoff& f, const BankZeile& zeilen,
                                      const projekt::Bankliste& bankliste, bool keepActiveBank) {
    FehlenderBankStoff b;
    b.nummer = f.nummer;
    b.cas = f.cas;
    // nummer is 1-based; the name is taken only when its display line exists and is longer than
    // the formula columns, otherwise it stays empty and the text shows the CAS number alone.
    const auto i = static_cast<std::size_t>(f.nummer - 1);
    // the display line: the formula in its 16 characters, then the name
    constexpr auto kFormel = static_cast<std::size_t>(projekt::kFormelLaenge);
    if (i < zeilen.anzeige.size() && zeilen.anzeige[i].size() > kFormel) b.name = RTrim(zeilen.anzeige[i].substr(kFormel));
    // The bank named is the active file of the lists passed in.
    std::string aktiv = bankliste.aktiveBankDatei();
    b.bank = DateiNameAusPfad(aktiv);
    b.aktiveBankBehalten = keepActiveBank;
    return b;
}

// Shown only when the active bank was kept.
Dateimeldung fehlendeStoffe(const projekt::Bankliste& bankliste) {
    std::string aktiv = bankliste.aktiveBankDatei();
    return meldung(Dateimeldung::Symbol::Fehler, "Ausführung nicht möglich",
                   "Datenbank " + DateiNameAusPfad(aktiv) + " enthält nicht alle Stoffe");
}

}  // namespace

// Builds the advice for a missing substance, with the reason on its own leading lines.
std::string StoffFehltText(const FehlenderBankStoff& f) {
    const std::string marke = "\"Projekt-Datenbank nicht laden, stattdessen aktive Datenbank verwenden\"";
    const std::string bankMitStoff = "unter \"Daten\" mit \"Projekt neu ...\" eine Datenbank, die den Stoff enthält";
    // Without a name only the CAS number is given.
    const std::string stoff = f.name.empty() ? "CAS-Nr. " + f.cas : f.name + ", CAS-Nr. " + f.cas;
    const std::string t = std::string(kCrLf) + "Die Datenbank " + f.bank + " enthält Stoff " + std::to_string(f.nummer) +
                          " des Projekts nicht:" + kCrLf + stoff + "." + kCrLf + kCrLf;
    // With the active bank kept, the user is told to open without the mark or to load a bank that
    // holds the substance; otherwise to load such a bank and reopen with the mark.
    if (f.aktiveBankBehalten)
        return t + "Öffnen Sie das Projekt ohne die Marke " + marke + ", oder laden Sie " + bankMitStoff +
               ", und öffnen Sie das Projekt dann mit dieser Marke.";
    return t + "Laden Sie " + bankMitStoff + ", und öffnen Sie das Projekt dann mit " +
           "\"existierendes Projekt *.PJ6 laden ...\" und der Marke " + marke + ".";
}

ProjektGelesen ProjektDateiLesen(const projekt::Projekt& aktiv, const std::string& pfad, bool keepActiveBank,
                                 BankModul* modul) {
    ProjektGelesen g;
    LadeErgebnis& e = g.ergebnis;
    e.ok = true;

    std::string inhalt;
    if (!dateiLesen(pfad, inhalt)) {
        e.ok = false;
        e.fehler = "Datei " + pfad + " nicht gefunden oder nicht lesbar";
        g.meldungen.push_back(meldung(Dateimeldung::Symbol::Keins, "Message from Sub LoadProject", e.fehler));
        return g;
    }

    // Starting from the active project, what the file does not set keeps its current value.
    projekt::Projekt p = aktiv;  // taken over only when the whole file was read
    bool bankGelesen = false;
    DateiKopf kopf;
    try {
        Leser l(inhalt);
        kopf = projekt::kopfLesen(l, p);
        // Each reader step continues in the Leser where the previous one stopped, so the order
        // header, bank line, substances, state must stay.
        if (!p.status.OhneDatenbank) {
            const BankZeile bank = projekt::bankZeileLesen(l, kopf.n);
            const BankErgebnis b = projektBankOeffnen(modul, p.bankliste, p.status, p.umgebung, bank,
                                                      ProjektBankPfad(bank.eintrag), keepActiveBank, g.meldungen);
            // The abort message was already pushed, so the load just ends.
            if (b == BankErgebnis::Abbruch) {
                e.ok = false;
                return g;
            }
            bankGelesen = b == BankErgebnis::Gelesen;
            projekt::FehlenderStoff fehlt;
            // Each stored CAS number is matched to a bank record through IndexVonCAS; the first
            // that has no record fills fehlt.
            if (!projekt::stoffeZuordnen(l, p.komponenten, p.bankliste, kopf.n, IndexVonCAS, &fehlt)) {
                e.ok = false;
                e.fehlt = fehlenderBankStoff(fehlt, bank, p.bankliste, keepActiveBank);
                // The extra error message is added only when the active bank was kept.
                if (keepActiveBank) g.meldungen.push_back(fehlendeStoffe(p.bankliste));
                // The active project's own status and lists are used, because p's lists now name
                // the project's bank.
                if (bankGelesen) aktiveBankWiederherstellen(modul, aktiv.status, aktiv.bankliste);
                return g;
            }
        } else {
            projekt::stoffeOhneBankLesen(l, p, kopf.n, kopf.r);
        }
        projekt::zustandLesen(l, p, kopf);
    } catch (const std::exception& ex) {  // LeseFehler and any other failure alike
        e.ok = false;
        e.fehler = ex.what();
    }

    if (!e.ok) {
        // bankGelesen is still false when the failure came before the bank was read, so no reread
        // happens then.
        if (bankGelesen) aktiveBankWiederherstellen(modul, aktiv.status, aktiv.bankliste);
        g.meldungen.push_back(meldung(Dateimeldung::Symbol::Keins, "Message from Sub LoadProject",
                                      "Fehler in der Projektdatei " + pfad + ":\r\n" + e.fehler));
        return g;
    }

    // The comment and the project are set only on success.
    e.kommentar = kopf.kommentar;
    g.projekt = std::move(p);
    return g;
}

namespace {

// The preview's line of each substance: its name in the bank that a load would use (the project's
// own, else the active one), or the number as stored when no bank is at hand.
void stoffzeilenBilden(ProjektKopf& k, const std::vector<projekt::CasZeile>& cas, const projekt::Bankliste* bank) {
    // Builds one line per stored CAS number into substanceList.
    for (std::size_t i = 0; i < cas.size(); ++i) {
        std::string zeile = cas[i].cas;
        // A positive record number means the CAS was found and the bank name is shown; without a
        // record the line is changed, and allPresent cleared, only when some bank was at hand, and
        // the "nicht enthalten" wording is used only when the project's own bank was read.
        if (cas[i].satz > 0) {
            zeile = projekt::FesterText(bank->BankName2.at(static_cast<std::size_t>(cas[i].satz)), projekt::kNameLaenge);
        } else if (bank) {
            if (k.projectBankReadable) zeile = "Stoff " + std::to_string(i + 1) + " nicht in Projekt-Datenbank enthalten";
            k.allPresent = false;
        }
        k.substanceList += zeile + kCrLf;
    }
}

}  // namespace

ProjektKopf ProjektKopfAuslesen(const projekt::Projektstatus& status, const projekt::Bankliste& bankliste,
                                const std::string& pfad, BankModul* modul) {
    ProjektKopf k;
    std::string inhalt;
    // Builds a fresh header so fields filled before the failure are dropped and ok stays unset.
    auto fehlerhaft = [&](const std::string& grund) {
        ProjektKopf f;
        f.meldung = meldung(Dateimeldung::Symbol::Fehler, "FEHLER",
                            "fehlerhaftes Projektfile " + pfad + (grund.empty() ? "" : kCrLf + grund));
        return f;
    };
    // An unreadable file gives the message without a reason line.
    if (!dateiLesen(pfad, inhalt)) return fehlerhaft("");
    try {
        // the loader's steps over the whole file, into a project of the preview's own
        Leser l(inhalt);
        projekt::Projekt p;
        const DateiKopf kopf = projekt::kopfLesen(l, p);
        k.saveDate = kopf.datum;
        k.comment = kopf.kommentar;
        // m is the reaction count and r the active count.
        k.ohneDatenbank = p.status.OhneDatenbank;
        k.reactions = kopf.m;
        k.activeReactions = kopf.r;
        if (k.ohneDatenbank) {
            projekt::stoffeOhneBankLesen(l, p, kopf.n, kopf.r);
            for (int i = 1; i <= kopf.n; ++i) {
                const auto& s = p.komponenten.Stoffe.at(i).Komponente;
                k.substanceList += s.Name + ", M = " + printNumber(s.Molmasse, 7) + kCrLf;
            }
        } else {
            const BankZeile b = projekt::bankZeileLesen(l, kopf.n);
            k.bankFile = b.eintrag;
            projekt::Bankliste bank;  // preview copy of the bank lists, read in the default (German) names
            const BankLesen gelesen = bankLesen(modul, bank, projekt::Arbeitsumgebung{}, ProjektBankPfad(b.eintrag), b.typ);
            k.projectBankReadable = !gelesen.Fehlt && !gelesen.Fehler;
            // The preview read replaced the bank held by the module, so the active one is read
            // back at once.
            if (k.projectBankReadable) aktiveBankWiederherstellen(modul, status, bankliste);
            // The names come from the project's bank when readable, else from the active bank when
            // one is loaded, else none are used.
            const projekt::Bankliste* liste = k.projectBankReadable ? &bank : status.BankGeladen ? &bankliste : nullptr;
            stoffzeilenBilden(k, projekt::casNummernLesen(l, kopf.n, liste, IndexVonCAS), liste);
        }
        // The state is read only to check that the rest of the file parses; its values are not
        // kept in the header.
        projekt::zustandLesen(l, p, kopf);
    } catch (const std::exception& ex) {
        return fehlerhaft(ex.what());
    }
    // ok is set only after every step passed.
    k.ok = true;
    return k;
}

}  // namespace vestral::shell
