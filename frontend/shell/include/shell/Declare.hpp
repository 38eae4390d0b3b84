#pragma once

// The project's types in the shell and the main window's hooks for the project
// routines. What a project is lives in projekt/.

#include "projekt/Projekt.hpp"

#include <string>

namespace vestral::shell {

using projektdaten::kCasLaenge;
using projektdaten::kFormelLaenge;
using projektdaten::kKeinWert;
using projektdaten::kLeererWert;
using projektdaten::kMaxReaktionen;
using projektdaten::kMaxStoffe;
using projektdaten::kNameLaenge;
using projektdaten::kStrukturLaenge;

using projektdaten::Aktivitaetsmodell;
using projektdaten::Dampfphasenmodell;
using projektdaten::GEParameterEinheit;
using projektdaten::GMinVerfahren;
using projektdaten::Mischungsregel;
using projektdaten::Normierungsart;
using projektdaten::UlichNaeherung;
using projektdaten::Verdampfungsenthalpie;
using projektdaten::AusKennzahl;
using projektdaten::GEModellNameVon;
using projektdaten::Kennzahl;
using projektdaten::KubischeZustandsgleichung;
using projektdaten::MitBinaerparametern;
using projektdaten::Position;
using projektdaten::Realgasmodell;
using projektdaten::Unifac;
using projektdaten::Virialgleichung;

using projektdaten::Arbeitsumgebung;
using projektdaten::Bankliste;
using projektdaten::Bedingungen;
using projektdaten::CpSatz;
using projektdaten::HLVParSatz;
using projektdaten::KomponentenSatz;
using projektdaten::Matrix12;
using projektdaten::Datenverfuegbarkeit;
using projektdaten::Komponenten;
using projektdaten::Modelle;
using projektdaten::Namentabellen;
using projektdaten::Optionen;
using projektdaten::Par40Satz;
using projektdaten::PLV3Satz;
using projektdaten::PLVAugustSatz;
using projektdaten::PLVFrostSatz;
using projektdaten::PLVWagnerSatz;
using projektdaten::Projekt;
using projektdaten::Projektstatus;
using projektdaten::Reaktionen;
using projektdaten::Stoff;
using projektdaten::Parametersaetze;
using projektdaten::Stoffliste;
using projektdaten::UnifacBefundSatz;
using projektdaten::WWFeld;

using projektdaten::BankFelderDimensionieren;
using projektdaten::FesterText;
using projektdaten::KomponentenFelderDimensionieren;
using projektdaten::NamenTabellenFuellen;
using projektdaten::ProjektDimensionieren;
using projektdaten::ReaktionsFelderDimensionieren;
using projektdaten::ReaktionsWerteDimensionieren;

// Workflow items of the main window that the project routines switch.
enum class Arbeitsschritt {
    Modell,         // mnuModell
    Stoechio,       // mnuStoechio
    Calc,           // mnuCalc
    Optionen,       // mnuOptions
    Edit,           // mnuEdit
    SaveProject,    // mnuSaveProject
    Toolbar7,       // toolbar button 7
    Datensituation  // mnuDatensituation
};

// What the project routines need of the main window; the routines take it as a parameter, null
// without a main window.
class Hauptfenster {
public:
    virtual ~Hauptfenster() = default;
    virtual void schalten(Arbeitsschritt item, bool an) = 0;
    virtual void kStopZeigen(bool sichtbar) = 0;
    // Substance names into the data-editor submenu.
    virtual void stoffnamenAnzeigen() {}
};

// Fills the main window's substance submenu from Komponente(1..N); nothing when N < 1.
void StoffnamenAnzeigen(Hauptfenster* haupt);

// cmdKStop is shown exactly when the project has data-bank support and ManuellK is set.
void KStopRegelAnwenden(const Projektstatus& status, const Optionen& optionen, Hauptfenster* haupt);

// The reset values and default options, and the main window following them.
void ProjektZuruecksetzen(Projekt& p, Hauptfenster* haupt);
void StandardOptionenSetzen(Optionen& optionen, Modelle& modelle, const Projektstatus& status, Hauptfenster* haupt);

// Start-up values set before the first reset (program folder given with '/' separators).
void StartwerteSetzen(Projekt& p, const std::string& programmVerzeichnis, Hauptfenster* haupt);

}  // namespace vestral::shell
