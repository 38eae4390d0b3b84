#pragma once

// Group-contribution estimation of one molecule from the counts of 41 structural groups
// (Joback & Reid, Chem. Eng. Comm. 57 (1987) 233; critical data in the Lydersen/Joback form;
// acentric factor after Lee & Kesler, AIChE J. 21 (1975) 510). No window: frmJOBACK reads the
// 41 count texts, calls these steps and shows their results.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace vestral::editor {

inline constexpr int kGruppenAnzahl = 41;
// Groups whose missing increments or whose refusal the window has to know.
inline constexpr int kGruppeNKette = 33;  // "-N= (nonring)": no V(cr), T(SL), dfG and cp increments
inline constexpr int kGruppeNH = 35;      // "=NH": no critical-data increments

// One group: its increments per occurrence.
struct JobackGruppe {
    const char* Beschriftung;
    std::int16_t nA;   // atoms
    double M;          // kg/kmol
    double Tkrit;      // dimensionless
    double pkrit;      // bar^-1/2
    std::int16_t Vkrit;  // cm^3/mol
    double Tsiede;     // K
    double Tschmelz;   // K
    double BildungH;   // kJ/mol
    double BildungG;   // kJ/mol
    double a, b, c, d;  // J/(mol K) per power of T
};

// The 41 groups in box order.
const std::array<JobackGruppe, kGruppenAnzahl>& JobackGruppen();

// The six frames: caption and the first and last group.
struct JobackRahmen {
    const char* name;     // object name
    const char* Titel;
    int erste, letzte;
};
const std::array<JobackRahmen, 6>& JobackRahmenListe();

// The thirteen stored results (kJ/kmol, kJ/(kmol K), K, kPa, m^3/kmol, kg/m^3, kg/kmol).
struct JobackWerte {
    double BildungH = 0, BildungG = 0;
    double C0 = 0, C1 = 0, C2 = 0, C3 = 0;
    double Tkrit = 0, pkrit = 0, Vkrit = 0;
    double TsiedeGeschaetzt = 0, Tschmelz = 0, RhoKrit = 0;
    double Molmasse = 0;
};

using InkrementTexte = std::array<std::string, kGruppenAnzahl>;

// Number of a count text (the whole text one number, a comma read as a point; 0 for an empty box
// or a text that is no number). The label of a group is bold when it is not zero; "-N= (nonring)"
// and "=NH" are judged by it too.
double InkrementFuehrend(std::string_view text);

// Counts of the 41 boxes, rounded half to even.
struct Zaehlung {
    std::array<std::int16_t, kGruppenAnzahl> n{};
    std::string Fehler;     // why the counts cannot be used; empty when they can
    bool Positiv = false;   // some count is greater than zero
    bool NKette = false;    // "-N= (nonring)" counted (leading number above zero)
    bool NH = false;        // "=NH" counted
};
Zaehlung InkrementeZaehlen(const InkrementTexte& texte);

// Outcome of one step: Fehler holds the message when the step refused; Leer is true when no
// count was positive (the step ends without a message).
struct JobackSchritt {
    bool Leer = false;
    std::string Fehler;
    bool ok() const { return !Leer && Fehler.empty(); }
};

// Critical data up to the question for the normal boiling temperature.
struct KritVorlauf {
    JobackSchritt Schritt;
    bool NHGezaehlt = false;  // "=NH": the calculation is refused with its own message
    double TsiedeGeschaetzt = 0;
    double Molmasse = 0;
    // Sums of the critical-data columns.
    std::int32_t NA = 0;
    double SummeTkrit = 0, SummePkrit = 0, SummeVkrit = 0, SummeTschmelz = 0;
    bool NKette = false;
};

struct KritErgebnis {
    std::string Fehler;  // empty when the values are valid
    double Tkrit = 0, pkrit = 0, Vkrit = 0, Tschmelz = 0, RhoKrit = 0;
    bool RhoNeu = false;  // V(cr) > 0: rho(cr) was computed
};

// Acentric factor after Lee & Kesler from T(cr) / K, p(cr) / kPa and T(LV) / K.
struct OmegaErgebnis {
    bool Leer = false;  // T(cr) p(cr) not positive: nothing happens
    std::string Fehler;
    double omega = 0;
};
OmegaErgebnis LeeKeslerOmega(double Tkrit, double pkritKPa, double Tsiede);

// The estimation state of the window: the results live as long as the program; Neu* says which
// kind was calculated since the window was loaded or reset (only those are applied).
class JobackRechner {
public:
    // Formation quantities: dfH(ig), dfG(ig) and M.
    JobackSchritt Bildung(const InkrementTexte& texte);
    // Ideal-gas cp polynomial C0..C3 and M.
    JobackSchritt Cp(const InkrementTexte& texte);
    // Critical data, step 1: counts, sums and the estimate of T(LV).
    KritVorlauf KritVorbereiten(const InkrementTexte& texte);
    // Step 2 with the T(LV) the user accepted (> 0).
    KritErgebnis KritBerechnen(const KritVorlauf& v, double TsiedeBenutzt);

    void Zuruecksetzen() { neu_ = {}; }
    const JobackWerte& Werte() const { return w_; }

    // What Apply may take: calculated since load or reset, not shown as " ---".
    bool BildungHNeu() const { return neu_.h; }
    bool BildungGNeu() const { return neu_.g; }
    bool CpNeu() const { return neu_.cp; }

private:
    struct Neu {
        bool h = false, g = false, cp = false;
    };
    JobackWerte w_;
    Neu neu_;
};

// Patterns of the window's boxes (common patternText).
inline constexpr std::string_view kMusterGanz = "#######";       // dfH(ig), dfG(ig)
inline constexpr std::string_view kMusterMolmasse = "#####.000";
inline constexpr std::string_view kMusterTemperatur = "#####.0";  // T(cr), T(SL), T(LV)
inline constexpr std::string_view kMusterDichte = "####.0";
inline constexpr std::string_view kMusterVolumen = "0.####";
// p(cr) rounded to an integer (halves to even) as general number text (" 4250").
std::string JobackDruckText(double pkrit);
// omega rounded to single precision in the pattern "0.000".
std::string JobackOmegaText(double omega);

}  // namespace vestral::editor
