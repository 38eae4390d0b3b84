#include "shell/Declare.hpp"
#include "shell/Sitzung.hpp"

#include <filesystem>

namespace vestral::shell {

namespace {
Hauptfenster* g_hauptfenster = nullptr;
}  // namespace


void HauptfensterSetzen(Hauptfenster* fenster) { g_hauptfenster = fenster; }
Hauptfenster* hauptfenster() { return g_hauptfenster; }

void StoffnamenAnzeigen() {
    if (g_hauptfenster) g_hauptfenster->stoffnamenAnzeigen();
}

void KStopRegelAnwenden(const Projektstatus& status, const Optionen& optionen) {
    if (g_hauptfenster) g_hauptfenster->kStopZeigen(!status.OhneDatenbank && optionen.ManuellK);
}

void StandardOptionenSetzen(Optionen& optionen, Modelle& modelle, const Projektstatus& status) {
    StandardOptionenWerte(optionen, modelle);
    KStopRegelAnwenden(status, optionen);
}

void ProjektZuruecksetzen(Projekt& p) {
    ProjektWerteZuruecksetzen(p);
    KStopRegelAnwenden(p, p);
    if (g_hauptfenster) {
        for (Arbeitsschritt a : {Arbeitsschritt::Calc, Arbeitsschritt::Stoechio, Arbeitsschritt::Modell,
                                 Arbeitsschritt::Edit, Arbeitsschritt::SaveProject,
                                 Arbeitsschritt::Toolbar7, Arbeitsschritt::Datensituation})
            g_hauptfenster->schalten(a, false);
    }
}

void StartwerteSetzen(Projekt& p, const std::string& programmVerzeichnis) {
    p.Zeilenumbruch = "\r\n ";
    p.EnglischModus = false;
    NamenTabellenFuellen(p);
    p.ProjektVerzeichnis = programmVerzeichnis;
    p.VorlagenVerzeichnis = programmVerzeichnis;
    p.XYVerzeichnis = programmVerzeichnis;
    p.BankGeladen = false;
    p.SitzungsDatei =
        (std::filesystem::path(programmVerzeichnis) / "VestralLastSession.PJ6").generic_string();
    ProjektZuruecksetzen(p);
}

namespace {
// The modules' state beside the project as a fresh start has it; the protocol of the recorded
// calculations and the XY editor's points belong to the session.
void StaendeZuruecksetzen(Sitzung& s) {
    const runs::ProtokollSatz aufzeichnung = s.laeufe.Aufzeichnung;
    s.laeufe = runs::Laufstand{};
    s.laeufe.Aufzeichnung = aufzeichnung;
    runs::StoffErgebnisseDimensionieren(s.laeufe, 2);
    s.grafik.Zuruecksetzen();
    s.editor.Zuruecksetzen();
}
}  // namespace

void SitzungZuruecksetzen(Sitzung& s) {
    ProjektZuruecksetzen(s.projekt);
    StaendeZuruecksetzen(s);
}

void SitzungStarten(Sitzung& s, const std::string& programmVerzeichnis) {
    s.laeufe.Aufzeichnung.ProtokollZeilen = 0;
    StartwerteSetzen(s.projekt, programmVerzeichnis);
    StaendeZuruecksetzen(s);
}

}  // namespace vestral::shell
