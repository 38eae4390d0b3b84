#include "shell/Declare.hpp"
#include "shell/Sitzung.hpp"

#include <filesystem>

namespace vestral::shell {

namespace Prozessmodi = projektdaten::Prozessmodi;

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
    p.ProjektKomplett = false;
    NamenTabellenFuellen(p);
    p.ProjektVerzeichnis = programmVerzeichnis;
    p.VorlagenVerzeichnis = programmVerzeichnis;
    p.XYVerzeichnis = programmVerzeichnis;
    p.MischRegel = Mischungsregel::VanDerWaals;
    p.GEParEinheit = GEParameterEinheit::Kelvin;
    p.GEModell = Aktivitaetsmodell::IdealeMischung;
    p.WilsonVolOption = false;
    p.ProzessModus = Prozessmodi::IsothermIsobar;
    p.ExergieTabelle = 2;
    p.ReinphaseSAktiv = false;
    p.ReinphaseLAktiv = false;
    p.BankGeladen = false;
    p.KEingabeDeltaG = false;
    p.TpEingabeArt = 0;
    p.SitzungsDatei =
        (std::filesystem::path(programmVerzeichnis) / "VestralLastSession.PJ6").generic_string();
    KomponentenFelderDimensionieren(p, p, 2);
    ProjektZuruecksetzen(p);
    p.CpDipprGrenze = 100.0f;
}

namespace {
void StaendeZuruecksetzen(Sitzung& s) {
    stand::LaufWerteZuruecksetzen(s.laeufe);
    s.grafik.Zuruecksetzen();
    s.editor.Zuruecksetzen();
}
}  // namespace

void SitzungZuruecksetzen(Sitzung& s) {
    ProjektZuruecksetzen(s.projekt);
    StaendeZuruecksetzen(s);
}

void NeuesProjektBeginnen(Sitzung& s, const std::string& programmVerzeichnis) {
    Sitzung frisch;
    SitzungStarten(frisch, programmVerzeichnis);
    // what the session keeps: its folders and files, the number form, the open bank and the
    // UNIFAC files found at start-up, the protocol of recorded runs, the XY editor's points
    Projekt& p = frisch.projekt;
    const std::string sitzungsDatei = p.SitzungsDatei;
    static_cast<Arbeitsumgebung&>(p) = s.projekt;
    p.SitzungsDatei = sitzungsDatei;
    p.ProjektPfad.clear();
    p.ProjektKommentar.clear();
    static_cast<Bankliste&>(p) = s.projekt;
    p.BankGeladen = s.projekt.BankGeladen;
    p.ProjektBankNichtLaden = s.projekt.ProjektBankNichtLaden;
    p.OUnifacDatei = s.projekt.OUnifacDatei;
    p.ModUnifacDatei = s.projekt.ModUnifacDatei;
    frisch.laeufe.Aufzeichnung = std::move(s.laeufe.Aufzeichnung);
    frisch.grafik.ManuPunkte = std::move(s.grafik.ManuPunkte);
    frisch.grafik.XYPunktZahl = s.grafik.XYPunktZahl;
    frisch.grafik.XYDatei = std::move(s.grafik.XYDatei);
    s = std::move(frisch);
}

void SitzungStarten(Sitzung& s, const std::string& programmVerzeichnis) {
    s.laeufe.Aufzeichnung.ProtokollZeilen = 0;
    stand::StoffErgebnisseDimensionieren(s.laeufe, 2);
    StartwerteSetzen(s.projekt, programmVerzeichnis);
    StaendeZuruecksetzen(s);
}

}  // namespace vestral::shell
