#include "shell/Declare.hpp"
#include "shell/Sitzung.hpp"

#include <filesystem>

namespace vestral::shell {

namespace Prozessmodi = projekt::Prozessmodi;

void StoffnamenAnzeigen(Hauptfenster* haupt) {
    if (haupt) haupt->stoffnamenAnzeigen();
}

void KStopRegelAnwenden(const projekt::Projektstatus& status, const projekt::Optionen& optionen, Hauptfenster* haupt) {
    if (haupt) haupt->kStopZeigen(!status.OhneDatenbank && optionen.ManuellK);
}

void StandardOptionenSetzen(projekt::Optionen& optionen, projekt::Modelle& modelle,
                            const projekt::Projektstatus& status, Hauptfenster* haupt) {
    StandardOptionenWerte(optionen, modelle);
    KStopRegelAnwenden(status, optionen, haupt);
}

void ProjektZuruecksetzen(projekt::Projekt& p, Hauptfenster* haupt) {
    ProjektWerteZuruecksetzen(p);
    KStopRegelAnwenden(p.status, p.optionen, haupt);
    if (haupt) {
        for (Arbeitsschritt a : {Arbeitsschritt::Calc, Arbeitsschritt::Stoechio, Arbeitsschritt::Modell,
                                 Arbeitsschritt::Edit, Arbeitsschritt::SaveProject,
                                 Arbeitsschritt::Toolbar7, Arbeitsschritt::Datensituation})
            haupt->schalten(a, false);
    }
}

void StartwerteSetzen(projekt::Projekt& p, const std::string& programmVerzeichnis, Hauptfenster* haupt) {
    p.umgebung.Zeilenumbruch = "\r\n ";
    p.umgebung.EnglischModus = false;
    p.status.ProjektKomplett = false;
    NamenTabellenFuellen(p.namen);
    p.umgebung.ProjektVerzeichnis = programmVerzeichnis;
    p.umgebung.VorlagenVerzeichnis = programmVerzeichnis;
    p.umgebung.XYVerzeichnis = programmVerzeichnis;
    p.modelle.MischRegel = projekt::Mischungsregel::VanDerWaals;
    p.modelle.GEParEinheit = projekt::GEParameterEinheit::Kelvin;
    p.modelle.GEModell = projekt::Aktivitaetsmodell::IdealeMischung;
    p.modelle.WilsonVolOption = false;
    p.bedingungen.ProzessModus = Prozessmodi::IsothermIsobar;
    p.optionen.ExergieTabelle = 2;
    p.bedingungen.ReinphaseSAktiv = false;
    p.bedingungen.ReinphaseLAktiv = false;
    p.status.BankGeladen = false;
    p.bedingungen.KEingabeDeltaG = false;
    p.bedingungen.TpEingabeArt = 0;
    p.umgebung.SitzungsDatei =
        (std::filesystem::path(programmVerzeichnis) / "VestralLastSession.PJ6").generic_string();
    KomponentenFelderDimensionieren(p.komponenten, p.modelle, 2);
    ProjektZuruecksetzen(p, haupt);
    p.modelle.CpDipprGrenze = 100.0f;
}

namespace {
void StaendeZuruecksetzen(Sitzung& s) {
    stand::LaufWerteZuruecksetzen(s.laeufe);
    s.grafik.Zuruecksetzen();
    s.editor.Zuruecksetzen();
}
}  // namespace

void SitzungZuruecksetzen(Sitzung& s, Hauptfenster* haupt) {
    ProjektZuruecksetzen(s.projekt, haupt);
    StaendeZuruecksetzen(s);
}

void NeuesProjektBeginnen(Sitzung& s, const std::string& programmVerzeichnis, Hauptfenster* haupt) {
    Sitzung frisch;
    SitzungStarten(frisch, programmVerzeichnis, haupt);
    // what the session keeps: its folders and files, the number form, the open bank and the
    // UNIFAC files found at start-up, the protocol of recorded runs, the XY editor's points
    projekt::Projekt& p = frisch.projekt;
    const std::string sitzungsDatei = p.umgebung.SitzungsDatei;
    p.umgebung = s.projekt.umgebung;
    p.umgebung.SitzungsDatei = sitzungsDatei;
    p.umgebung.ProjektPfad.clear();
    p.umgebung.ProjektKommentar.clear();
    p.bankliste = s.projekt.bankliste;
    p.status.BankGeladen = s.projekt.status.BankGeladen;
    p.status.ProjektBankNichtLaden = s.projekt.status.ProjektBankNichtLaden;
    p.modelle.OUnifacDatei = s.projekt.modelle.OUnifacDatei;
    p.modelle.ModUnifacDatei = s.projekt.modelle.ModUnifacDatei;
    frisch.laeufe.Aufzeichnung = std::move(s.laeufe.Aufzeichnung);
    frisch.grafik.ManuPunkte = std::move(s.grafik.ManuPunkte);
    frisch.grafik.XYPunktZahl = s.grafik.XYPunktZahl;
    frisch.grafik.XYDatei = std::move(s.grafik.XYDatei);
    s = std::move(frisch);
}

void SitzungStarten(Sitzung& s, const std::string& programmVerzeichnis, Hauptfenster* haupt) {
    s.laeufe.Aufzeichnung.ProtokollZeilen = 0;
    stand::StoffErgebnisseDimensionieren(s.laeufe, 2);
    StartwerteSetzen(s.projekt, programmVerzeichnis, haupt);
    StaendeZuruecksetzen(s);
}

}  // namespace vestral::shell
