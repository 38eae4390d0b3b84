#pragma once

// What a project is: its substances, reactions, models, conditions and options.
//
// Conventions:
//  - flags are bool here; files store them as -1 / 0;
//  - texts are UTF-8; fixed-width fields are padded/cut to their width in characters
//    (FesterText), so Komponente(i).Name always holds 107 characters;
//  - Stoffe.at(i) is substance i = 1..N, Stoffe.vorschau() the preview; the per-substance
//    vectors not in Stoff have N + 1 elements (index 0 is the preview slot);
//  - per-reaction vectors have r + 1 elements (index 0 unused, 1..r);
//  - fixed 12 x 12 matrices are indexed 1..12 (index 0 unused).

#include "projekt/Datensaetze.hpp"
#include "projekt/Bedingungscodes.hpp"
#include "projekt/Modellcodes.hpp"
#include "projekt/Stoff.hpp"

#include "common/value_limits.hpp"

#include <array>
#include <cmath>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace vestral::projekt {

// A stoichiometric factor the matrix takes: 0, or a magnitude from 1E-06 to 1E+06 (the rule the
// run-file readers of both programs apply).
inline bool StoechFaktorZulaessig(double nu) { return vestral::factorAllowed(nu); }
// A start amount (kmol) a project holds: 0 or more and below 1E+30.
inline bool AnfangsmengeZulaessig(double n) { return n >= 0.0 && vestral::meaningful(n); }
// A molar mass (kg/kmol) a substance without bank holds: 0 while none is given (asked for before
// the project goes on and before a run), else above 0 and held by a single.
inline bool MolmasseZulaessig(double m) { return m == 0.0 || (m > 0.0 && vestral::fitsSingle(m)); }
// A reaction's delta(R)g0 (kJ/kmol) of a project without bank: any finite value.
inline bool DeltaRG0Zulaessig(double g) { return std::isfinite(g); }

// Parts of the texts that refuse a typed value: the text as typed, without leading blanks, and
// the magnitudes a single holds with their unit ("1.175494E-38 bis 3.402823E+38 kg/kmol").
std::string_view GetippterText(std::string_view text);
std::string EinfachBereich(std::string_view einheit);

// Stoichiometry and the chosen reactions.
struct Reaktionen {
    std::int16_t AnzahlReaktionen = 0;
    std::int16_t AnzahlReaktionenAktiv = 0;
    Matrix12 StoechMatrix{};   // (substance, reaction row)
    Matrix12 ArbeitsMatrix{};  // (substance, chosen reaction)
    std::vector<std::int16_t> ReaktionsIndex;  // 1..AnzahlReaktionen
    std::vector<bool> ReaktionGewaehlt;        // 1..AnzahlReaktionen
    std::array<bool, kMaxStoffe + 1> StoffOhneReaktion{};
    Matrix12 ArbeitsMatrixMaske{};
    Matrix12 StoechMatrixMaske{};
    std::int16_t RangTest = 0;
    std::vector<double> DeltaRG0;  // 1..AnzahlReaktionen
    std::vector<double> XiAnfang;  // 1..R

    bool operator==(const Reaktionen&) const = default;
};

// Models of the phases, their settings and the binary interaction parameters.
struct Modelle {
    Dampfphasenmodell DampfModell = Dampfphasenmodell::Idealgas;
    Mischungsregel MischRegel = Mischungsregel::Ungesetzt;
    Aktivitaetsmodell GEModell = Aktivitaetsmodell::IdealeMischung;
    GEParameterEinheit GEParEinheit = GEParameterEinheit::JouleProMol;
    UlichNaeherung UlichOption = UlichNaeherung::CpFunktionen;
    double TUlich = 0;
    // 0 until the options are set
    Verdampfungsenthalpie VerdampfungsModell{};
    Normierungsart Normierung{};
    GMinVerfahren GMinMethode{};
    float CpDipprGrenze = 0;
    bool ModelleGesetzt = false;
    std::string ModUnifacDatei, OUnifacDatei;
    bool UnifacOK = false;
    UnifacBefundSatz UnifacBefund;

    // binary interaction parameters
    WWFeld WWParameter;
    bool WilsonVolOption = false;

    bool operator==(const Modelle&) const = default;
};

// Temperature, pressure and the definition of the calculation.
struct Bedingungen {
    double TSystem = 0, pSystem = 0;
    double TAnfang = 0, pAnfang = 0;
    std::int16_t TpEingabeArt = 0;
    std::int16_t EingabeEinheit = Eingabeeinheiten::Stoffmenge;
    std::int16_t PhasenZustand = Phasenzustaende::Ungesetzt;
    std::int16_t AnfangsEndDefinition = AnfangsEndDefinitionen::ReinstoffeZuReinstoffen;
    std::int16_t ProzessModus = Prozessmodi::Ungesetzt;
    bool XiEndeVorgabe = false;
    bool ReinphaseSAktiv = false, ReinphaseLAktiv = false;
    bool KEingabeDeltaG = false;

    bool operator==(const Bedingungen&) const = default;
};

// User options.
struct Optionen {
    bool ManuellK = false;
    double TUmgebung = 0, pUmgebung = 0;
    std::string Trennzeichen;
    bool CpWarnungAus = false;
    bool StoechTestAus = false;
    std::int16_t PunkteProKurve = 0;
    bool XiBereichStandard = false;
    double XiAnfangWahl = 0, XiEndeWahl = 0;
    bool TkritSperreAus = false;
    std::int16_t ExergieTabelle = 0;

    bool operator==(const Optionen&) const = default;
};

// The substances 1..N and the preview.
struct Komponenten {
    std::int16_t AnzahlStoffe = 0;
    Stoffliste Stoffe;

    bool operator==(const Komponenten&) const = default;
};

// Where the project stands and whether it came with its bank.
struct Projektstatus {
    bool ProjektDefiniert = false;
    bool ProjektKomplett = false;
    bool OhneDatenbank = false;
    bool BankGeladen = false;
    bool NeuProjektAbbruch = false;
    bool ProjektBankNichtLaden = false;

    bool operator==(const Projektstatus&) const = default;
};

// The project's file and the program's folders, number and line format.
struct Arbeitsumgebung {
    std::string ProjektPfad;
    std::string ProjektKommentar;
    std::string SitzungsDatei;
    std::string ProjektVerzeichnis, VorlagenVerzeichnis, XYVerzeichnis;
    std::string BankVerzeichnis;
    bool KommaAlsDezimalzeichen = false;
    bool EnglischModus = false;
    std::string Zeilenumbruch;

    bool operator==(const Arbeitsumgebung&) const = default;
};

// Names of the equations and models, filled at start-up.
struct Namentabellen {
    std::array<std::string, 7> DampfdruckGlName;
    std::array<std::string, 5> CpFunktionName;
    std::array<std::string, 4> DampfModellName;
    std::array<std::string, 3> MischRegelName;
    std::array<std::string, 7> GEModellName;  // by code

    bool operator==(const Namentabellen&) const = default;
};

// The name of an activity model; empty for a code the table has no place for.
const std::string& GEModellNameVon(const Namentabellen& t, Aktivitaetsmodell m);

// Whether every substance has the data a model needs.
struct Datenverfuegbarkeit {
    bool AlleCpV = false, AlleDampfdruck = false, AlleKritDaten = false, AlleOmega = false;
    bool AlleBildungH = false, AlleBildungG = false, AlleRhoL = false, AlleWilsonV = false;

    bool operator==(const Datenverfuegbarkeit&) const = default;
};

// The open bank's list (0..BankAnzahl) and its files; the record buffers belong to the bank
// module.
struct Bankliste {
    std::vector<std::int16_t> BankNr;
    std::vector<std::string> BankFormel, BankName, BankName2, BankCAS;
    std::int16_t BankAnzahl = 0;
    std::int16_t BankTyp = Banktypen::Keiner;
    std::string BankDateiZ06, BankDateiZ07;

    // File of the bank the project works with (6: the Z06 file, 7: the Z07 file).
    const std::string& aktiveBankDatei() const { return BankTyp == Banktypen::Z07 ? BankDateiZ07 : BankDateiZ06; }
    bool operator==(const Bankliste&) const = default;
};

// ---- the project state ---------------------------------------------------------------

// The groups are members; a routine that needs one group takes that group alone.
struct Projekt {
    Komponenten komponenten;
    Reaktionen reaktionen;
    Modelle modelle;
    Bedingungen bedingungen;
    Optionen optionen;
    Projektstatus status;
    Arbeitsumgebung umgebung;
    Namentabellen namen;
    Datenverfuegbarkeit verfuegbar;
    Bankliste bankliste;

    bool operator==(const Projekt&) const = default;
};

// The values of a reset project and the default options; the counts of substances are kept.
void ProjektWerteZuruecksetzen(Projekt& p);
void StandardOptionenWerte(Optionen& optionen, Modelle& modelle);
void BankFelderDimensionieren(Bankliste& bankliste, int n);
// N fresh substances and their binary interaction parameters.
void KomponentenFelderDimensionieren(Komponenten& komponenten, Modelle& modelle, int n);
void ReaktionsWerteDimensionieren(Reaktionen& reaktionen, int r);
void ReaktionsFelderDimensionieren(Reaktionen& reaktionen, int r);
// Sets the numbers of substances, reaction rows and chosen reactions and sizes their fields.
void ProjektDimensionieren(Projekt& p, int stoffe, int reaktionen, int aktiv);

// Start-up name tables.
void NamenTabellenFuellen(Namentabellen& namen);

// What a substance typed for a project without bank still lacks: a name or a molar mass.
enum class EigenerStoffMangel { Keiner, Name, Molmasse };
EigenerStoffMangel EigenenStoffPruefen(const KomponentenSatz& k);
// The message line that asks for what is missing.
std::string EigenerStoffMangelText(EigenerStoffMangel m);
// Substance `stoff` with its name where it has one: "Stoff 2 (Sauerstoff)", "Stoff 3".
std::string EigenerStoffName(const Komponenten& komponenten, int stoff);
// That line, `umbruch` and where substance `stoff` is completed, named with its name where it has
// one: "Molmassen müssen für alle Stoffe angegeben werden!", "(Stoff 2 (Sauerstoff); im
// Stoffdaten-Editor ist eine Ergänzung möglich.)".
std::string EigenerStoffErgaenzenText(const Komponenten& komponenten, int stoff, EigenerStoffMangel m,
                                      const std::string& umbruch);

}  // namespace vestral::projekt
