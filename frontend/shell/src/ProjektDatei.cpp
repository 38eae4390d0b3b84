/*
 * Connects project file reads and writes to the user interface: it shows the messages the file
 * layer returns as values, asks for a comment before a save, and moves a successfully read project
 * into the session. ProjektOeffnen lets the user choose a file, through the preview dialog when
 * the service holds one and otherwise through the plain file chooser. It calls LoadProject, which
 * reads through ProjektDateiLesen, takes the project over and sizes the run state, and then
 * records path and comment. The header preview and the no-bank hint are also routed through here.
 */
#include "shell/ProjektDatei.hpp"

#include "platform/QText.hpp"
#include "platform/UiServices.hpp"
#include "shell/Dienste.hpp"

#include <filesystem>

namespace fs = std::filesystem;

namespace vestral::shell {

using platform::Symbol;
using platform::ui;

namespace {

using vestral::platform::q;

void zeigen(const Dateimeldung& m) {
    // The file layer's symbol kinds map onto the platform's; anything other than Fehler or Ausruf
    // is shown without a symbol.
    const Symbol symbol = m.symbol == Dateimeldung::Symbol::Fehler   ? Symbol::Fehler
                          : m.symbol == Dateimeldung::Symbol::Ausruf ? Symbol::Ausruf
                                                                     : Symbol::Keins;
    ui().meldung(q(m.titel), q(m.text), symbol);
}

// The project read becomes the program's project; the main window follows its kind.
void projektUebernehmen(projekt::Projekt& ziel, projekt::Projekt&& p, Hauptfenster* h) {
    // The whole target project is replaced; the main window is adjusted only when one is given,
    // and for a no-bank project the Modell step is switched off and the Stoechio step on.
    ziel = std::move(p);
    if (h) {
        h->kStopZeigen(false);
        if (ziel.status.OhneDatenbank) {
            h->schalten(Arbeitsschritt::Modell, false);
            h->schalten(Arbeitsschritt::Stoechio, true);
        }
    }
}

}  // namespace

SchreibErgebnis ProjektSchreiben(projekt::Projekt& p, const std::string& pfad) {
    // A session file skips the prompt and keeps its stored comment; cancelling the prompt clears
    // the comment instead of keeping the old one.
    if (!IstSitzungsDatei(pfad)) {
        const auto antwort = ui().eingabe(
            QStringLiteral(" Datei-Kommentar (optional) "),
            QStringLiteral("Eingabe Kommentartext\r\n\r\n<Abbrechen> = kein Kommentar"),
            q(p.umgebung.ProjektKommentar));
        p.umgebung.ProjektKommentar = antwort ? antwort->toStdString() : std::string();
    }
    // Any message of the write is shown here, so callers need only check the result.
    SchreibErgebnis e = ProjektDateiSchreiben(p, pfad);
    if (e.meldung) zeigen(*e.meldung);
    return e;
}

LadeErgebnis LoadProject(projekt::Projekt& ziel, const std::string& pfad, bool keepActiveBank, const Dienste& d) {
    // All messages are shown before any take-over; the target changes only when the read returned
    // a complete project, so a failed load leaves it untouched.
    ProjektGelesen g = ProjektDateiLesen(ziel, pfad, keepActiveBank, d.bank);
    for (const Dateimeldung& m : g.meldungen) zeigen(m);
    if (g.projekt) projektUebernehmen(ziel, std::move(*g.projekt), d.haupt);
    return g.ergebnis;
}

LadeErgebnis LoadProject(Sitzung& s, const std::string& pfad, bool keepActiveBank, const Dienste& d) {
    const LadeErgebnis e = LoadProject(s.projekt, pfad, keepActiveBank, d);
    const projekt::Projekt& p = s.projekt;
    // The run state is sized only after a successful load, from the counts of the project just
    // taken over.
    if (e.ok) stand::LaufstandDimensionieren(s.laeufe, p.komponenten.AnzahlStoffe, p.reaktionen.AnzahlReaktionen, p.reaktionen.AnzahlReaktionenAktiv);
    return e;
}

ProjektKopf ProjektKopfLesen(const projekt::Projektstatus& status, const projekt::Bankliste& bankliste,
                             const std::string& pfad, BankModul* modul) {
    ProjektKopf k = ProjektKopfAuslesen(status, bankliste, pfad, modul);
    if (k.meldung) zeigen(*k.meldung);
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

OeffnenErgebnis ProjektOeffnen(Sitzung& s, const Dienste& d) {
    projekt::Projekt& p = s.projekt;
    OeffnenErgebnis e;
    e.ok = true;
    std::optional<std::string> gewaehlt;
    std::optional<DateiWahl> wahl;
    const std::string titel = "Öffnen einer Projektdatei (*.PJ6)";
    // The preview dialog is used whenever the service holds a callable one.
    const bool mitVorschau = static_cast<bool>(d.DateiDialog);
    if (mitVorschau) {
        wahl = d.DateiDialog(p.umgebung.ProjektPfad, p.umgebung.ProjektVerzeichnis, "*.PJ6", titel);
        if (wahl) gewaehlt = wahl->pfad;
    } else {
        platform::DateiFilter f;
        f.titel = q(titel);
        f.ordner = q(p.umgebung.ProjektVerzeichnis);
        f.dateiname = q(p.umgebung.ProjektPfad);
        f.filter = QStringLiteral("VESTRAL-Projektdatei (*.PJ6)");
        if (auto d = ui().dateiOeffnen(f)) gewaehlt = d->toStdString();
    }
    // No file chosen counts as a cancel and leaves the project as it was.
    if (!gewaehlt) {
        e.ok = false;
        e.cancelled = true;
        return e;
    }
    // Only the preview dialog carries the "do not load the project bank" mark; with the plain
    // chooser the value already in the status is used.
    if (wahl) p.status.ProjektBankNichtLaden = wahl->bankNichtLaden;
    const LadeErgebnis l = LoadProject(s, *gewaehlt, p.status.ProjektBankNichtLaden, d);
    e.fehlt = l.fehlt;
    if (l.ok) {
        // Path and folder are stored with forward slashes, and the folder becomes the start of the
        // next dialog.
        p.umgebung.ProjektPfad = fs::path(*gewaehlt).generic_string();
        p.umgebung.ProjektVerzeichnis = fs::path(*gewaehlt).parent_path().generic_string();
        // the preview dialog hands over the (possibly edited) comment; the plain chooser has none
        p.umgebung.ProjektKommentar = wahl ? wahl->kommentar : l.kommentar;
        // No-bank projects get the hint; bank projects have the K-stop rule applied to the main
        // window.
        if (p.status.OhneDatenbank) {
            OhneDatenbankHinweis();
        } else {
            KStopRegelAnwenden(p.status, p.optionen, d.haupt);
        }
        return e;
    }
    // The reader left the project as it was: nothing to unload or reset.
    e.ok = false;
    // A failed load is reported as cancelled as well, while e.fehlt still carries any missing
    // substance for the caller.
    e.cancelled = true;
    return e;
}

}  // namespace vestral::shell
