#pragma once

// Program-wide project state of the front end (module Declare).
//
// One shared copy lives behind projekt(); every window and module reads and writes it
// directly. What the console programs hand back (Reinstofflauf, Ergebnis), the protocol table
// (Aufzeichnung) and what the windows show and hand to each other (Ansicht) are members of
// their own; the rest is the project itself. Conventions:
//  - flags are bool here; files store them as -1 / 0;
//  - texts are UTF-8; fixed-width fields are padded/cut to their width in characters
//    (FesterText), so Komponente(i).Name always holds 107 characters;
//  - per-substance vectors have N + 1 elements (index 0 is the preview slot);
//  - per-reaction vectors have r + 1 elements (index 0 unused, 1..r);
//  - fixed 12 x 12 matrices are indexed 1..12 (index 0 unused).

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace vestral::shell {

inline constexpr int kMaxStoffe = 12;
inline constexpr int kMaxReaktionen = 12;

// Widths of the fixed text fields.
inline constexpr int kNameLaenge = 107;
inline constexpr int kFormelLaenge = 16;
inline constexpr int kCasLaenge = 11;
inline constexpr int kStrukturLaenge = 41;

// Empty coefficient of banks and editor boxes; "present" means magnitude above 1e-6.
inline constexpr float kLeererWert = 1e-37f;
inline constexpr double kKeinWert = -9999.0;

// Pads or cuts a UTF-8 text to exactly n characters.
std::string FesterText(const std::string& s, int n);

// ---- records -------------------------------------------------------------------------

struct KomponentenSatz {
    std::int16_t VdbNr = 0;
    std::string Name = std::string(kNameLaenge, ' ');
    std::string Formel = std::string(kFormelLaenge, ' ');
    std::string Name2 = std::string(kNameLaenge, ' ');
    std::string CAS = std::string(kCasLaenge, ' ');
    std::string ModUnifacStruktur = std::string(kStrukturLaenge, ' ');
    std::string UnifacStruktur = std::string(kStrukturLaenge, ' ');
    float TschmelzZ07 = 0;
    float Molmasse = 0;
    float Tkrit = 0;
    float pkrit = 0;
    float Omega = 0;
    float KritWert3 = 0;
    float Tsiede = 0;
    float Tschmelz = 0;
    float BankWert12 = 0;
    float BildungHIG = 0;
    float BildungGIG = 0;
    float EntropieIG = 0;
    float BildungGReal = 0;
    float BildungHReal = 0;
    float EntropieReal = 0;
    float ExergieIG = 0;
    float ExergieReal = 0;
    float ElementEntropieSumme = 0;
    float ElementExergieSumme1 = 0;
    float ElementExergieSumme2 = 0;
    float ElementExergieSumme3 = 0;
    std::int16_t Zustand = 0;
    float UniquacR = 0;
    float UniquacQ = 0;
};

// Temperature-function parameter sets (coefficients single precision).
struct PLV3Satz {  // ANTOINE
    float A = 0, B = 0, C = 0;
    std::int16_t TLo = 0, THi = 0;
};
struct PLVAugustSatz {  // correlated AUGUST set
    float A = 0, B = 0;
    float TLo = 0, THi = 0;
};
struct PLVFrostSatz {  // FROST/KALKWARF
    float A = 0, B = 0, C = 0, D = 0, E = 0, F = 0, G = 0, H = 0, I = 0;
    std::int16_t TLo = 0, THi = 0;
};
struct PLVWagnerSatz {
    float W1 = 0, W2 = 0, W3 = 0, W4 = 0, W5 = 0, W6 = 0, W7 = 0, W8 = 0, W9 = 0, W10 = 0;
    std::int16_t TLo = 0, THi = 0;
};
struct CpSatz {
    float C0 = 0, C1 = 0, C2 = 0, C3 = 0, C4 = 0;
    std::int16_t TLo = 0, THi = 0;
};
struct Par40Satz {  // liquid and solid density
    std::array<float, 8> K{};  // K[1..7]
    float Tcr = 0;
    std::int16_t TLo = 0, THi = 0;
    float GlCode = 0;
};
struct HLVParSatz {  // enthalpy of vaporisation
    std::array<float, 7> K{};  // K[1..6]
    float K7 = 0;
    float TLo = 0, THi = 0;
};

// One point of a point list; in hand-over lists element 0 holds the count in x.
struct PunktSatz {
    float x = 0, y = 0, aus = 0;
};

// Default bounds per graph kind: Paar[1..27], each {first, second}.
struct GrafikBereichSatz {
    std::array<std::array<float, 2>, 28> Paar{};
};

struct DiagrammSatz {
    float XMin = 0, YMin = 0, XMax = 0, YMax = 0;
    std::string TitelX, TitelY, Titel;
};

// Binary interaction parameters WWParameter(k, i, j), k = 0..10, i, j = 0..N.
class WWFeld {
public:
    void dimensionieren(int n) {
        n_ = n;
        werte_.assign(static_cast<std::size_t>(11 * (n + 1) * (n + 1)), 0.0f);
    }
    int n() const { return n_; }
    float& operator()(int k, int i, int j) { return werte_.at(index(k, i, j)); }
    float operator()(int k, int i, int j) const { return werte_.at(index(k, i, j)); }
    bool operator==(const WWFeld&) const = default;

private:
    std::size_t index(int k, int i, int j) const {
        return static_cast<std::size_t>((k * (n_ + 1) + i) * (n_ + 1) + j);
    }
    int n_ = 0;
    std::vector<float> werte_;
};

using Matrix12 = std::array<std::array<double, kMaxReaktionen + 1>, kMaxStoffe + 1>;

// Findings of the UNIFAC check, in this order.
struct UnifacBefundSatz {
    bool ModUnifacAnwendbar = false;
    bool OUnifacAnwendbar = false;
    bool OUnifacGruppenKomplett = false;
    bool OUnifacParameterKomplett = false;
    bool ModUnifacGruppenKomplett = false;
    bool ModUnifacParameterKomplett = false;
};

// ---- run results and view state -------------------------------------------------------

// Values of the pure-substance run.
struct ReinstoffErgebnisSatz {
    std::vector<double> G0Rein, G0iG, H0iG, G0L, H0L, Cp0iG, Cp0L;  // 0..N
    std::vector<double> ErgDeltaRG0;                                // 1..AnzahlReaktionen
};

// Values of the last equilibrium run and the totals the result windows derive from them.
struct ErgebnisSatz {
    // state
    double ErgT = 0;
    float ErgP = 0;
    std::int16_t ErgIVLE = 0;
    double ErgEtaV = 0, ErgPLV = 0, ErgPVL = 0, ErgZeta = 0, ErgXFuLV = 0, ErgTMittel = 0;
    // per reaction, 1..R
    std::vector<double> ErgXi, ErgDeltaRg;
    std::vector<double> ErgProd1, ErgProd2, ErgProd3, ErgProd4, ErgProd5, ErgProd6, ErgProd7,
        ErgProd8;
    // per substance, 0..N
    std::vector<double> ErgN, ErgNV, ErgNL, ErgFugV, ErgAktL;
    // system functions
    double ErgG_V = 0, ErgG_L = 0, ErgG_HomV = 0, ErgG_HomL = 0, ErgG_Glob = 0, ErgG_oSoL = 0;
    double ErgU_GlobBeg = 0, ErgV_GlobBeg = 0, ErgH_GlobBeg = 0, ErgS_GlobBeg = 0;
    double ErgU_Beg0 = 0, ErgV_Beg0 = 0, ErgH_Beg0 = 0, ErgS_Beg0 = 0;
    double ErgH_Glob = 0, ErgS_Glob = 0, ErgV_Glob = 0;
    double ErgDeltaG = 0, ErgDeltaH = 0, ErgDeltaS = 0, ErgDeltaV = 0, ErgDeltaA = 0,
           ErgDeltaU = 0;
    bool LaufFehler = false;
    double ErgKpSumme = 0;                       // sum over j of |ErgProd2(j) ErgProd4(j)|
    std::array<double, 11> ErgProtokollWerte{};  // the protocol block of the result file
    // per chosen reaction 1..12: sum of the stoichiometric numbers of the mixed phases
    std::array<double, kMaxReaktionen + 1> DeltaNuGemisch{};
    // totals of the final mixture (kmol, kg): whole, vapour, mixed liquid, pure phases
    double SummeN = 0, SummeMasse = 0, SummeNV = 0, SummeMasseV = 0, SummeNL = 0,
           SummeMasseL = 0, SummeNRein = 0, SummeMasseRein = 0;
};

// Protocol table of the recorded calculations: Protokoll[column][row].
struct ProtokollSatz {
    std::vector<std::vector<double>> Protokoll;
    std::int16_t ProtokollSpalten = 0;
    std::int16_t ProtokollZeilen = 0;
    bool ProtokollOffen = false;
    std::string ProtokollPfad;
};

// What the windows show and hand to each other; not part of the project file.
struct AnsichtSatz {
    // diagram and XY editor
    std::vector<double> GrafikXi;                        // extent column of the function table
    std::vector<std::array<double, 27>> GrafikFunktion;  // values per point and graph kind
    std::array<double, 4> GrafikMarkeX{};                // pure-substance start and end marks
    std::array<std::array<double, 12>, 4> GrafikMarkeWert{};
    std::vector<PunktSatz> ManuPunkte;  // points from the XY editor; element 0 holds the count
    GrafikBereichSatz GrafikBereiche;
    DiagrammSatz Diagramm;
    std::int16_t GrafikArt = 0;            // kind of the next curve
    std::uint8_t GrafikFunktionsart = 0;   // function list shown last in the diagram choice
    bool GrafikDateiGelesen = false;       // function table read since the last run
    bool GrafikAusEditor = false;          // next diagram is a property curve of the data editor
    std::int16_t XYPunktZahl = 0;          // rows of the XY editor
    std::string XYDatei;
    // result window: unit of the final-mixture table, 0..4
    std::int16_t AusgabeEinheit = 0;
    // data editor: substance shown and page shown when it was last closed
    std::int16_t EditStoffIndex = 0;
    std::int16_t EditSeite = 0;
    // estimation window: what it was opened for
    std::int16_t JobackModus = 0;
    // substance choice: highlighted entry
    std::int16_t StoffwahlIndex = 0;
    // busy cursor: nesting count and the saved mouse pointer
    std::int16_t SanduhrZaehler = 0;
    std::int16_t SanduhrZeiger = 0;
};

// ---- the project state ---------------------------------------------------------------

struct Projekt {
    // 1. counts
    std::int16_t AnzahlStoffe = 0;
    std::int16_t AnzahlReaktionen = 0;
    std::int16_t AnzahlReaktionenAktiv = 0;

    // 2. substance records, 0..N
    std::vector<KomponentenSatz> Komponente;

    // 3. per-substance values, 0..N
    std::vector<std::int16_t> DampfdruckGl;
    std::vector<std::int16_t> CpGl;
    std::vector<double> DampfdruckT;
    std::vector<double> MolvolumenL;
    std::vector<double> WilsonVolumen;
    std::vector<bool> ReinphaseS;
    std::vector<bool> ReinphaseL;
    std::vector<bool> HenryKonst;
    std::vector<double> Anfangsmenge;
    std::vector<double> UnifacGamma;
    std::vector<std::array<bool, 7>> DampfdruckGlDa;  // (i, code 0..6)
    std::vector<bool> HatCpIGPoly, HatCpIGSinh, HatCpS, HatCpL;
    std::vector<bool> HatRhoS;
    std::vector<bool> HatRealBildung1, HatRealBildung2, HatRealBildung3;

    // calculation parameter sets and their editor copies, 0..N
    std::vector<PLV3Satz> PLVSatzAntoineN, PLVSatzAntoineH;
    std::vector<PLVAugustSatz> PLVSatzAugust;
    std::vector<PLVFrostSatz> PLVSatzFrost;
    std::vector<PLVWagnerSatz> PLVSatzWagner;
    std::vector<CpSatz> CpSatzIGPoly, CpSatzIGSinh, CpSatzS, CpSatzL;
    std::vector<Par40Satz> RhoLSatz, RhoSSatz;
    std::vector<HLVParSatz> HLVSatz;
    std::vector<PLV3Satz> EditPLVSatzAntoineN, EditPLVSatzAntoineH;
    std::vector<PLVAugustSatz> EditPLVSatzAugust;
    std::vector<PLVFrostSatz> EditPLVSatzFrost;
    std::vector<PLVWagnerSatz> EditPLVSatzWagner;
    std::vector<CpSatz> EditCpSatzIGPoly, EditCpSatzIGSinh, EditCpSatzS, EditCpSatzL;
    std::vector<Par40Satz> EditRhoLSatz, EditRhoSSatz;
    std::vector<HLVParSatz> EditHLVSatz;

    // 4. reactions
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

    // 5. binary interaction parameters
    WWFeld WWParameter;
    bool WilsonVolOption = false;

    // 6. model codes and settings
    std::int16_t DampfModell = 0;
    std::int16_t MischRegel = 0;
    std::int16_t GEModell = 0;
    std::int16_t GEParEinheit = 0;
    std::int16_t UlichOption = 0;
    double TUlich = 0;
    std::int16_t VerdampfungsModell = 0;
    std::int16_t Normierung = 0;
    std::int16_t GMinMethode = 0;
    float CpDipprGrenze = 0;
    bool ModelleGesetzt = false;
    std::string ModUnifacDatei, OUnifacDatei;
    bool UnifacOK = false;
    UnifacBefundSatz UnifacBefund;

    // 7. calculation conditions
    double TSystem = 0, pSystem = 0;
    double TAnfang = 0, pAnfang = 0;
    std::int16_t TpEingabeArt = 0;
    std::int16_t EingabeEinheit = 0;
    std::int16_t PhasenZustand = 0;
    std::int16_t AnfangsEndDefinition = 0;
    std::int16_t ProzessModus = 0;
    bool XiEndeVorgabe = false;
    bool ReinphaseSAktiv = false, ReinphaseLAktiv = false;
    bool KEingabeDeltaG = false;

    // 8. options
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

    // 9. project status and paths
    bool ProjektDefiniert = false;
    bool ProjektKomplett = false;
    bool OhneDatenbank = false;
    bool BankGeladen = false;
    bool NeuProjektAbbruch = false;
    bool ProjektBankNichtLaden = false;
    std::string ProjektPfad;
    std::string ProjektKommentar;
    std::string SitzungsDatei;
    std::string ProjektVerzeichnis, VorlagenVerzeichnis, XYVerzeichnis;
    std::string BankVerzeichnis;
    bool KommaAlsDezimalzeichen = false;
    bool EnglischModus = false;
    std::string Zeilenumbruch;

    // 10. name tables
    std::array<std::string, 7> DampfdruckGlName;
    std::array<std::string, 5> CpFunktionName;
    std::array<std::string, 4> DampfModellName;
    std::array<std::string, 3> MischRegelName;
    std::array<std::string, 7> GEModellName;

    // 11. data availability
    bool AlleCpV = false, AlleDampfdruck = false, AlleKritDaten = false, AlleOmega = false;
    bool AlleBildungH = false, AlleBildungG = false, AlleRhoL = false, AlleWilsonV = false;

    // 12. bank lists (0..BankAnzahl) and bank state; the record buffers belong to the
    // bank module.
    std::vector<std::int16_t> BankNr;
    std::vector<std::string> BankFormel, BankName, BankName2, BankCAS;
    std::vector<std::int16_t> BankSatzNr;  // per substance, 0..N
    std::int16_t BankAnzahl = 0;
    std::int16_t BankTyp = 0;
    std::string BankDateiZ06, BankDateiZ07;

    // ---- run results and view state ----
    ReinstoffErgebnisSatz Reinstofflauf;
    ErgebnisSatz Ergebnis;
    ProtokollSatz Aufzeichnung;
    AnsichtSatz Ansicht;
};

// The one program-wide copy.
Projekt& projekt();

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

// What the project routines need of the main window; set by the main window, null without.
class Hauptfenster {
public:
    virtual ~Hauptfenster() = default;
    virtual void schalten(Arbeitsschritt item, bool an) = 0;
    virtual void kStopZeigen(bool sichtbar) = 0;
    // Substance names into the data-editor submenu.
    virtual void stoffnamenAnzeigen() {}
};
void HauptfensterSetzen(Hauptfenster* fenster);
Hauptfenster* hauptfenster();

// Fills the main window's substance submenu from Komponente(1..N); nothing when N < 1.
void StoffnamenAnzeigen();

// cmdKStop is shown exactly when the project has data-bank support and ManuellK is set.
void KStopRegelAnwenden(const Projekt& p);

void ProjektZuruecksetzen(Projekt& p);
void StandardOptionenSetzen(Projekt& p);
void BankFelderDimensionieren(Projekt& p, int n);
void KomponentenFelderDimensionieren(Projekt& p, int n);
void ReaktionsWerteDimensionieren(Projekt& p, int r);
void ReaktionsFelderDimensionieren(Projekt& p, int r);
// Sets the numbers of substances, reaction rows and chosen reactions and sizes their fields.
void ProjektDimensionieren(Projekt& p, int stoffe, int reaktionen, int aktiv);

// Start-up values set before the first reset (program folder given with '/' separators).
void StartwerteSetzen(Projekt& p, const std::string& programmVerzeichnis);

// Start-up name tables.
void NamenTabellenFuellen(Projekt& p);

}  // namespace vestral::shell
