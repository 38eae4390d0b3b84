/*
 * Window-side wrappers around the bank file routines: they ask for a file through the UiServices
 * dialogs, call the reading or writing routine, and turn the result into message boxes.
 * DatenbankLaden chooses and reads a bank and, on success, records its type, path and folder in
 * the project. DatenbankDateiSchreiben first builds the whole content and refuses with a message
 * when a record would not load again. Only then does it ask for a target, unless the project bank
 * is meant. UiMelder lets routines without windows show their Meldung through the same UiServices.
 */
#include "databank/BankDialoge.hpp"

#include "databank/DatenbankSchreiben.hpp"
#include "platform/UiServices.hpp"
#include "shell/Dienste.hpp"
#include "shell/Routinen.hpp"

#include "common/file_lookup.hpp"
#include "platform/QText.hpp"

#include <QDir>


namespace vestral::databank {

namespace Banktypen = projekt::Banktypen;

namespace {

using vestral::platform::q;

// Stopp maps to the platform's error symbol; Information and any value not handled fall through to
// Information.
platform::Symbol symbol(Symbol s) {
    switch (s) {
    case Symbol::Stopp: return platform::Symbol::Fehler;
    case Symbol::Ausruf: return platform::Symbol::Ausruf;
    case Symbol::Information: break;
    }
    return platform::Symbol::Information;
}

// Compared without regard to case, so any capitalisation of the project-bank name selects the
// fixed path.
bool istProjektBank(const std::string& name) { return equalsNoCase(name, kProjektBank); }

}  // namespace

Melder UiMelder(platform::UiServices& ui) {
    // The lambda holds a reference to ui, so the Melder must not outlive it.
    return [&ui](const Meldung& m) { ui.meldung(q(m.titel), q(m.text), symbol(m.symbol)); };
}

void DatenbankLaden(projekt::Bankliste& bankliste, projekt::Projektstatus& status, projekt::Arbeitsumgebung& umgebung,
                    OffeneBank& bank, int bankTyp, bool& fehler, platform::UiServices& ui) {
    // fehler stays true on every early return: a wrong type, a cancelled dialog or a failed read.
    fehler = true;
    if (bankTyp != Banktypen::Z06 && bankTyp != Banktypen::Z07) return;
    const std::string endung = bankTyp == Banktypen::Z06 ? "Z06" : "Z07";
    platform::DateiFilter f;
    // the chooser opens in the bank folder, without one in the current (program) folder
    f.ordner = umgebung.BankVerzeichnis.empty() ? QDir::currentPath() : q(umgebung.BankVerzeichnis);
    f.titel = q("Datenbank *." + endung + " laden (") + f.ordner + QStringLiteral(")");
    f.dateiname = q(bankTyp == Banktypen::Z06 ? bankliste.BankDateiZ06 : bankliste.BankDateiZ07);
    f.filter = q("Datenbank (*." + endung + ")");
    f.standardEndung = q(endung);
    const auto wahl = ui.dateiOeffnen(f);
    // A cancelled or empty choice returns without any message.
    if (!wahl || wahl->isEmpty()) return;

    const std::string name = wahl->toStdString();
    bool fehlt = false;
    bool lesefehler = false;
    std::string grund;
    if (!DatenbankLesen(bankliste, umgebung, bank, bankTyp, name, fehlt, lesefehler, &grund)) {
        const std::string warum = "Datenbank " + name + " " + shell::BankLeseFehler(lesefehler, grund, "nicht gefunden bzw. leer");
        // A failed read leaves the lists and the open bank unchanged, so a bank loaded earlier
        // stays usable and only a warning is shown.
        if (status.BankGeladen)
            ui.meldung("Warnung", q(warum + ".\r\nAktive Datenbank wird weiter verwendet."), platform::Symbol::Ausruf);
        else
            ui.meldung("Ausführung nicht möglich", q(warum), platform::Symbol::Fehler);
        return;
    }

    status.BankGeladen = true;
    bankliste.BankTyp = static_cast<std::int16_t>(bankTyp);
    // The path the bank was opened from: '/' separators, a bare name in the program folder.
    const std::string pfad = bank.pfad().generic_string();
    (bankTyp == Banktypen::Z06 ? bankliste.BankDateiZ06 : bankliste.BankDateiZ07) = pfad;
    // Keeps everything up to and including the last '/'. For "C:/Daten/X.Z06" this gives
    // "C:/Daten/"; a bare name gives npos + 1 = 0 and an empty folder.
    umgebung.BankVerzeichnis = pfad.substr(0, pfad.rfind('/') + 1);
    fehler = false;
}

SchreibErgebnis DatenbankDateiSchreiben(const projekt::Komponenten& komponenten,
                                        const projekt::Arbeitsumgebung& umgebung, const OffeneBank& bank, int art,
                                        const std::string& dateiname, platform::UiServices& ui, SatzUmfang umfang) {
    // a record the readers would refuse is named before a file is chosen, and nothing is written
    const BankInhalt inhalt = DatenbankInhalt(komponenten, umgebung, bank, art, BankDatumHeute(), umfang);
    if (!inhalt.fehler.empty()) {
        ui.meldung("Ausführung nicht möglich",
                   q("Die Datenbank *.Z0" + std::to_string(art) + " kann nicht geschrieben werden; sie ließe sich nicht "
                     "wieder laden:\r\n" + inhalt.fehler + "\r\n\r\nErgänzen bzw. korrigieren Sie den Wert im Stoffdaten-Editor."),
                   platform::Symbol::Fehler);
        SchreibErgebnis e;
        e.fehler = inhalt.fehler;
        return e;
    }
    std::filesystem::path ziel;
    // The project bank goes to its fixed path without a save dialog.
    if (istProjektBank(dateiname)) {
        ziel = BankPfad(kProjektBank);
    } else {
        const std::string endung = "Z0" + std::to_string(art);
        platform::DateiFilter f;
        f.titel = q("Speichern eines privaten Datenbank-Files *.Z0" + std::to_string(art) +
                    " für aktuelles Gemisch");
        f.ordner = q(shell::ProgrammVerzeichnis());
        f.filter = q("Datenbank (*." + endung + ")");
        f.standardEndung = q(endung);
        const auto wahl = ui.dateiSpeichern(f);
        if (!wahl || wahl->isEmpty()) {
            SchreibErgebnis e;
            e.abgebrochen = true;
            return e;
        }
        ziel = BankPfad(wahl->toStdString());
    }
    // On failure the message adds the reason in parentheses when there is one; the result is
    // returned either way.
    const SchreibErgebnis e = BankInhaltSchreiben(inhalt, ziel);
    if (!e.ok)
        ui.meldung("Ausführung nicht möglich",
                   q("Datenbank " + ziel.string() + " konnte nicht geschrieben werden." +
                     (e.fehler.empty() ? std::string() : "\r\n(" + e.fehler + ")")),
                   platform::Symbol::Fehler);
    return e;
}

}  // namespace vestral::databank
