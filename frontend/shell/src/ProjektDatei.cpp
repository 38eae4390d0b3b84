#include "shell/ProjektDatei.hpp"

#include "common/atomic_file.hpp"
#include "common/cp1252.hpp"
#include "common/file_lookup.hpp"
#include "common/number_text.hpp"
#include "common/text_lines.hpp"
#include "platform/UiServices.hpp"
#include "shell/Dienste.hpp"
#include "shell/Routinen.hpp"
#include "shell/Sitzung.hpp"
#include "projekt/ProjektDatei.hpp"
#include "platform/QText.hpp"

#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <vector>

namespace fs = std::filesystem;

namespace vestral::shell {

using platform::Symbol;
using platform::ui;

namespace {

using vestral::platform::q;
using projektdaten::BankZeile;
using projektdaten::DateiKopf;
using projektdaten::Leser;

const char* const kCrLf = "\r\n";

bool dateiLesen(const std::string& pfad, std::string& inhalt) {
    auto text = readFileBytes(fs::path(pfad));
    if (!text) return false;
    inhalt = std::move(*text);
    return true;
}

// Bank of the given path through the bank module; without it only the existence is known.
BankLesen bankLesen(Projekt& p, const std::string& pfad, int typ) {
    if (dienste().bank) return dienste().bank->DatenbankLesen(p, pfad, typ);
    BankLesen r;
    std::error_code ec;
    if (!fs::is_regular_file(pfad, ec) || fs::file_size(pfad, ec) == 0)
        r.Fehlt = true;
    else
        r.Fehler = true;
    return r;
}

// File of the bank the project works with.
const std::string& aktiveBankDatei(const Projekt& p) { return p.BankTyp == 7 ? p.BankDateiZ07 : p.BankDateiZ06; }

// The bank module keeps the bank read last open; after reading another bank for a preview or a
// refused file, the project's active bank is read again so both agree.
void aktiveBankWiederherstellen(const Projekt& aktiv) {
    if (!dienste().bank || !aktiv.BankGeladen) return;
    const std::string& pfad = aktiveBankDatei(aktiv);
    if (pfad.empty()) return;
    Projekt kopie = aktiv;
    dienste().bank->DatenbankLesen(kopie, pfad, aktiv.BankTyp);
}

// Windows separators of a stored path as forward slashes.
std::string mitSchraegstrichen(std::string pfad) {
    for (char& c : pfad)
        if (c == '\\') c = '/';
    return pfad;
}

}  // namespace

bool IstSitzungsDatei(const std::string& pfad) {
    const std::string_view name(kSitzungsDateiName);
    if (pfad.size() < name.size()) return false;
    return equalsNoCase(std::string_view(pfad).substr(pfad.size() - name.size()), name);
}

std::string ProjektBankEintrag(const Projekt& p) {
    std::string bank = aktiveBankDatei(p);
    if (bank.empty()) bank = p.BankTyp == 7 ? p.BankDateiZ06 : p.BankDateiZ07;
    bank = mitSchraegstrichen(std::move(bank));
    const fs::path pfad(bank);
    if (!pfad.has_parent_path()) return bank;
    std::error_code ec;
    const fs::path ordner = fs::weakly_canonical(pfad.parent_path(), ec);
    const fs::path programm = fs::weakly_canonical(fs::path(ProgrammVerzeichnis()), ec);
    if (!ProgrammVerzeichnis().empty() && ordner == programm) return pfad.filename().string();
    return pfad.generic_string();
}

std::string ProjektBankPfad(const std::string& eintrag) {
    const std::string s = mitSchraegstrichen(eintrag);
    if (s.find('/') == std::string::npos)
        return resolveFileNoCase(fs::path(ProgrammVerzeichnis()), s).generic_string();
    return s;
}

std::string ProjektDateiText(const Projekt& p, const std::string& datum) {
    return projektdaten::ProjektDateiText(p, datum, ProjektBankEintrag(p));
}

SchreibErgebnis ProjektSchreiben(Projekt& p, const std::string& pfad) {
    if (!IstSitzungsDatei(pfad)) {
        const auto antwort = ui().eingabe(
            QStringLiteral(" Datei-Kommentar (optional) "),
            QStringLiteral("Eingabe Kommentartext\r\n\r\n<Abbrechen> = kein Kommentar"),
            q(p.ProjektKommentar));
        p.ProjektKommentar = antwort ? antwort->toStdString() : std::string();
    }
    SchreibErgebnis e;
    try {
        const std::string inhalt = utf8ToCp1252(ProjektDateiText(p, DatumText()));
        const auto r = writeFileAtomic(fs::path(pfad), inhalt);
        e.ok = r.ok;
        e.fehler = r.error;
    } catch (const std::exception& ex) {
        e.ok = false;
        e.fehler = ex.what();
    }
    if (!e.ok) {
        ui().meldung(QStringLiteral("Ausführung nicht möglich"),
                     QStringLiteral("Die Projektdatei %1 konnte nicht geschrieben werden.\r\n%2\r\n\r\n"
                                    "Eine vorhandene Datei dieses Namens bleibt unverändert.")
                         .arg(q(pfad), q(e.fehler)),
                     Symbol::Fehler);
    }
    return e;
}

namespace {

// ---- loading: the steps that show messages or change the program's state ----------------------

enum class BankErgebnis { Gelesen, Behalten, Abbruch };

// Reads the project's bank unless the active one is to be kept. A bank that cannot be read
// leaves the active one in use with a note; without an active bank the load ends with a message.
BankErgebnis projektBankOeffnen(Projekt& p, const BankZeile& b, const std::string& pfad,
                                 bool keepActiveBank) {
    const std::int16_t typVorher = p.BankTyp;
    p.BankTyp = static_cast<std::int16_t>(b.typ);
    BankErgebnis ergebnis = BankErgebnis::Behalten;
    bool notiz = false;
    if (!keepActiveBank) {
        Projekt bankStand = p;
        const BankLesen gelesen = bankLesen(bankStand, pfad, b.typ);
        if (!gelesen.Fehlt && !gelesen.Fehler) {
            p = std::move(bankStand);
            p.BankTyp = static_cast<std::int16_t>(b.typ);
            p.BankGeladen = true;
            (b.typ == 6 ? p.BankDateiZ06 : p.BankDateiZ07) = pfad;
            ergebnis = BankErgebnis::Gelesen;
        } else if (p.BankGeladen) {
            notiz = true;
        } else {
            ui().meldung(QStringLiteral("Ausführung nicht möglich"),
                         QStringLiteral("Projekt-Datenbank %1 nicht gefunden").arg(q(b.eintrag)), Symbol::Fehler);
            return BankErgebnis::Abbruch;
        }
    }
    if (ergebnis != BankErgebnis::Gelesen) p.BankTyp = typVorher;  // the active bank stays in use
    if (notiz)
        ui().meldung(QStringLiteral("Hinweis"),
                     QStringLiteral("Projekt-Datenbank %1 nicht gefunden bzw. leer.\r\n\r\n"
                                    "Die aktuelle Bank %2 wird weiter verwendet.")
                         .arg(q(b.eintrag), q(aktiveBankDatei(p))),
                     Symbol::Ausruf);
    return ergebnis;
}

void fehlendeStoffeMelden(const Projekt& p) {
    std::string aktiv = aktiveBankDatei(p);
    ui().meldung(QStringLiteral("Ausführung nicht möglich"),
                 QStringLiteral("Datenbank %1 enthält nicht alle Stoffe").arg(q(DateiNameAusPfad(aktiv))),
                 Symbol::Fehler);
}

// The project read becomes the program's project; the main window follows its kind.
void projektUebernehmen(Projekt& ziel, Projekt&& p) {
    ziel = std::move(p);
    if (auto* h = hauptfenster()) {
        h->kStopZeigen(false);
        if (ziel.OhneDatenbank) {
            h->schalten(Arbeitsschritt::Modell, false);
            h->schalten(Arbeitsschritt::Stoechio, true);
        }
    }
}

}  // namespace

LadeErgebnis LoadProject(Projekt& ziel, const std::string& pfad, bool keepActiveBank) {
    LadeErgebnis e;
    e.ok = true;
    e.allFound = true;

    std::string inhalt;
    if (!dateiLesen(pfad, inhalt)) {
        e.ok = false;
        e.fehler = "Datei " + pfad + " nicht gefunden oder nicht lesbar";
        ui().meldung(QStringLiteral("Message from Sub LoadProject"), q(e.fehler), Symbol::Keins);
        return e;
    }

    Projekt p = ziel;  // taken over only when the whole file was read
    bool bankGelesen = false;
    DateiKopf kopf;
    try {
        Leser l(inhalt);
        kopf = projektdaten::kopfLesen(l, p);
        if (kopf.n == 0) {
            e.ok = false;
            return e;
        }
        if (!p.OhneDatenbank) {
            const BankZeile bank = projektdaten::bankZeileLesen(l, kopf.n);
            const BankErgebnis b = projektBankOeffnen(p, bank, ProjektBankPfad(bank.eintrag), keepActiveBank);
            if (b == BankErgebnis::Abbruch) {
                e.ok = false;
                return e;
            }
            bankGelesen = b == BankErgebnis::Gelesen;
            if (!projektdaten::stoffeZuordnen(l, p, kopf.n, IndexVonCAS)) {
                e.ok = false;
                e.allFound = false;
                if (keepActiveBank) fehlendeStoffeMelden(p);
                if (bankGelesen) aktiveBankWiederherstellen(ziel);
                return e;
            }
        } else {
            projektdaten::stoffeOhneBankLesen(l, p, kopf.n, kopf.r);
        }
        projektdaten::zustandLesen(l, p, kopf);
    } catch (const std::exception& ex) {  // LeseFehler and any other failure alike
        e.ok = false;
        e.fehler = ex.what();
    }

    if (!e.ok) {
        if (bankGelesen) aktiveBankWiederherstellen(ziel);
        ui().meldung(QStringLiteral("Message from Sub LoadProject"),
                     QStringLiteral("Fehler in der Projektdatei %1:\r\n%2").arg(q(pfad), q(e.fehler)),
                     Symbol::Keins);
        return e;
    }

    e.kommentar = kopf.kommentar;
    projektUebernehmen(ziel, std::move(p));
    return e;
}

LadeErgebnis LoadProject(Sitzung& s, const std::string& pfad, bool keepActiveBank) {
    const LadeErgebnis e = LoadProject(s.projekt, pfad, keepActiveBank);
    const Projekt& p = s.projekt;
    if (e.ok) runs::LaufstandDimensionieren(s.laeufe, p.AnzahlStoffe, p.AnzahlReaktionen, p.AnzahlReaktionenAktiv);
    return e;
}

ProjektKopf ProjektKopfLesen(const Projekt& aktiv, const std::string& pfad) {
    ProjektKopf k;
    std::string inhalt;
    auto fehlerhaft = [&]() {
        ui().meldung(QStringLiteral("FEHLER"), QStringLiteral("fehlerhaftes Projektfile ") + q(pfad),
                     Symbol::Fehler);
        return ProjektKopf{};
    };
    if (!dateiLesen(pfad, inhalt)) return fehlerhaft();
    try {
        Leser l(inhalt);
        k.saveDate = l.zeile();
        k.comment = l.zeile();
        k.ohneDatenbank = l.ganzzahl("Projektart", -1, 0) == -1;
        const int n = static_cast<int>(l.ganzzahl("Anzahl Stoffe", 0, kMaxStoffe));
        k.reactions = static_cast<int>(l.ganzzahl("Anzahl Reaktionen", 0, kMaxReaktionen));
        k.activeReactions = static_cast<int>(l.ganzzahl("Anzahl gewählter Reaktionen", 0, k.reactions));
        if (k.ohneDatenbank) {
            for (int i = 1; i <= n; ++i) {
                const std::string name = l.text("Stoffname");
                const double molmasse = l.textSingle("Molmasse");
                l.text("Formel");
                k.substanceList += name + ", M = " + printNumber(molmasse, 7) + kCrLf;
            }
        } else {
            for (int i = 1; i <= n; ++i) l.zeile();
            k.bankFile = l.zeile();
            Projekt bank;  // preview copy of the bank lists
            const int typ = projektdaten::BankTypAusName(k.bankFile);
            if (typ != 0) {
                const BankLesen b = bankLesen(bank, ProjektBankPfad(k.bankFile), typ);
                k.projectBankReadable = !b.Fehlt && !b.Fehler;
                if (k.projectBankReadable) aktiveBankWiederherstellen(aktiv);
            }
            for (int i = 1; i <= n; ++i) {
                std::string cas = l.text("CAS-Nummer");
                std::string zeile;
                if (k.projectBankReadable) {
                    const auto idx = IndexVonCAS(cas, bank);
                    if (idx > 0) {
                        zeile = FesterText(bank.BankName2.at(static_cast<std::size_t>(idx)), kNameLaenge);
                    } else {
                        zeile = "Stoff " + std::to_string(i) + " nicht in Projekt-Datenbank enthalten";
                        k.allPresent = false;
                    }
                } else if (!aktiv.BankGeladen) {
                    zeile = cas;
                } else {
                    const auto idx = IndexVonCAS(cas, aktiv);
                    if (idx > 0) {
                        zeile = FesterText(aktiv.BankName2.at(static_cast<std::size_t>(idx)), kNameLaenge);
                    } else {
                        zeile = cas;
                        k.allPresent = false;
                    }
                }
                k.substanceList += zeile + kCrLf;
            }
        }
    } catch (const std::exception&) {
        return fehlerhaft();
    }
    k.ok = true;
    return k;
}

void OhneDatenbankHinweis() {
    ui().meldung(QStringLiteral("Hinweis"),
                 QStringLiteral("Achtung, dies ist ein Projekt ohne Datenbank-Unterstützung, bei dem die "
                                "Gleichgewichtskonstanten\r\nnicht thermodynamisch berechnet, sondern vom "
                                "Nutzer eingegeben wurden.\r\n\r\nThermodynamische Funktionen des Systems "
                                "im Fenster \"Ergebnis-Liste\" sind nicht verwendbar!"),
                 Symbol::Ausruf);
}

OeffnenErgebnis ProjektOeffnen(Sitzung& s) {
    Projekt& p = s.projekt;
    OeffnenErgebnis e;
    e.ok = true;
    std::optional<std::string> gewaehlt;
    std::optional<DateiWahl> wahl;
    const std::string titel = "Öffnen einer Projektdatei (*.PJ6)";
    const bool mitVorschau = static_cast<bool>(dienste().DateiDialog);
    if (mitVorschau) {
        wahl = dienste().DateiDialog(p.ProjektPfad, p.ProjektVerzeichnis, "*.PJ6", titel);
        if (wahl) gewaehlt = wahl->pfad;
    } else {
        platform::DateiFilter f;
        f.titel = q(titel);
        f.ordner = q(p.ProjektVerzeichnis);
        f.dateiname = q(p.ProjektPfad);
        f.filter = QStringLiteral("VESTRAL-Projektdatei (*.PJ6)");
        if (auto d = ui().dateiOeffnen(f)) gewaehlt = d->toStdString();
    }
    if (!gewaehlt) {
        e.ok = false;
        e.cancelled = true;
        return e;
    }
    if (wahl) p.ProjektBankNichtLaden = wahl->bankNichtLaden;
    const LadeErgebnis l = LoadProject(s, *gewaehlt, p.ProjektBankNichtLaden);
    e.allFound = l.allFound;
    if (l.ok) {
        p.ProjektPfad = fs::path(*gewaehlt).generic_string();
        p.ProjektVerzeichnis = fs::path(*gewaehlt).parent_path().generic_string();
        // the preview dialog hands over the (possibly edited) comment; the plain chooser has none
        p.ProjektKommentar = wahl ? wahl->kommentar : l.kommentar;
        if (p.OhneDatenbank) {
            OhneDatenbankHinweis();
        } else {
            KStopRegelAnwenden(p);
        }
        return e;
    }
    // The reader left the project as it was: nothing to unload or reset.
    e.ok = false;
    e.cancelled = true;
    return e;
}

}  // namespace vestral::shell
