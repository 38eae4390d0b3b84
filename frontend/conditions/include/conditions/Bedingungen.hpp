#pragma once

// Window-free rules of the conditions window: number texts of its boxes, the start mixture,
// the one-degree-of-freedom special case, the checks before a run and the minimum start amounts.

#include "conditions/Fluessigkeitsgrund.hpp"
#include "shell/Declare.hpp"

#include <string>
#include <string_view>
#include <vector>

namespace vestral::conditions {

// ---- number text and number reading of the boxes -------------------------------------------

// " 0", " .5", "-2.25", " 1E+20": up to 15 significant digits.
std::string Zahltext(double wert);
// The same of the single-precision value (up to 7 significant digits).
std::string ZahltextEinfach(double wert);
// Leading number of a text; 0 when the text starts with no number.
double Zahllesen(std::string_view text);
// Seven significant digits, rounded away from zero, so that the value shown is never smaller in
// magnitude than the exact one.
std::string ZahltextAufgerundet(double wert);

// ---- messages ----------------------------------------------------------------------------

inline constexpr const char* kTitelNichtMoeglich = "Ausführung nicht möglich";
inline constexpr const char* kTitelHinweis = "Hinweis";
inline constexpr const char* kTitelFehler = "Fehler";
inline constexpr const char* kTextErstTundP = "Erst T und p eingeben!";
// "T höchstens 1E+05 K und p höchstens 1E+08 kPa eingeben!", from the limits of a run.
std::string TextTpGrenzen();
inline constexpr const char* kTextStoffmengen = "Stoffmengen nicht in Ordnung.";
inline constexpr const char* kTextGemisch = "Gemischzusammensetzung nicht in Ordnung";
inline constexpr const char* kTextBeideMarken = "Beide Markierungen für einen Stoff sind nicht erlaubt";
inline constexpr const char* kTextAlleMarkiert =
    "Alle Stoffe als Reinstoff-Phase zu markieren, ist nicht sinnvoll.";
inline constexpr const char* kTextSonderfallIsoster =
    "Kx-Vorgabe entspr. Eingabe-x(i)(V), Berechnung von T oder p für Xi = 0";
inline constexpr const char* kTextSonderfallRein =
    "Sonderfall Reinstoff-Phasen: Nur T- oder p-Vorgabe möglich";

// ---- start mixture -------------------------------------------------------------------------

// The substance belongs to the mixed phase (no pure-phase mark).
bool InMischphase(const projekt::Komponenten& komponenten, int i);
double MischphasenStoffmenge(const projekt::Komponenten& komponenten);
// Mean molar mass of the mixed phase; 0 when its amount is not positive.
double MittlereMolmasse(const projekt::Komponenten& komponenten);
// Mole-fraction product of the first chosen reaction over the mixed phase.
double KxVorgabeBerechnen(const projekt::Komponenten& komponenten, const projekt::Reaktionen& reaktionen);
// Number of the first substance without a molar mass given (vestral::molarMassGiven), 0 when all
// have one.
int StoffOhneMolmasse(const projekt::Komponenten& komponenten);

// Outcome of a check: ok, or the message to show.
struct Pruefung {
    bool ok = true;
    std::string titel;
    std::string text;
    int stoff = 0;  // substance or reaction concerned, 0 when none
};

// A start amount (kmol) the project keeps: one its file, which rounds it to 15 digits, holds.
bool MengeSpeicherbar(double kmol);
// Why the project cannot keep the start amount `kmol` typed as `text` (in `einheit`) into the box
// `box` ("Anfangsmenge von Ammoniak 1E31 kmol ist nicht möglich: weniger als 1E+30 kmol
// eingeben!"); empty when it can, and for a negative amount, which the check before a run names.
std::string MengeNichtSpeicherbar(std::string_view box, std::string_view text, std::string_view einheit, double kmol);

// Start amounts: none negative or not finite, and a total of at least 1E-6 kmol.
Pruefung StoffmengenPruefen(const projekt::Komponenten& komponenten);
// Given extents: no end amount n(i,0) + sum nu(i,j) xi(j) below zero (beyond the rounding of
// the binary sum).
Pruefung XiVorgabePruefen(const projekt::Komponenten& komponenten, const projekt::Reaktionen& reaktionen,
                          const projekt::Arbeitsumgebung& umgebung);
// Text of the extent message for substance i (Zeilenumbruch as the line break).
std::string XiMeldung(int i, const std::string& zeilenumbruch);

// ---- pure phases ---------------------------------------------------------------------------

// Why substance i of a bank project cannot form its own pure liquid phase: the bank holds no
// formation data of its liquid at 298.15 K (enthalpy and Gibbs energy of the real state), or
// those it holds are the gas's (a gas whose real state repeats its ideal-gas values) or a solid's
// (aggregate state 5 or a melting point above 298.15 K). The message names the substance ("Stoff i (Name)") and the cause
// (critical temperature below 298.15 K, a solid there, else the bank's own reason `grund` where
// its sources table gives one); empty when the liquid can be used.
std::string ReineFluessigkeitFehlt(const projekt::Komponenten& komponenten, int i, const Fluessigkeitsgrund& grund = {});

// One degree of freedom: all substances but one marked, or the isosteric mode.
bool Sonderfall(const projekt::Komponenten& komponenten, const projekt::Bedingungen& bedingungen);
std::string SonderfallText(const projekt::Bedingungen& bedingungen);

// Temperature or pressure as read from a box: acceptable when above 1E-6, or when negative and
// the box carries the computed quantity of the special case.
bool TpWertZulaessig(double wert, bool berechneteGroesse);
// Temperature and pressure a run can mean: T at most 1E+05 K, p at most 1E+08 kPa; the negative
// value of the computed quantity (the equilibrium constant it is computed for) finite.
bool TpImBereich(double t, double p);
// Why the project cannot keep the value of the temperature (box 0) or pressure box (box 1) as
// read from `text`: a given value above 1E+05 K or 1E+08 kPa, or not finite ("Temperatur 200000 K
// ist nicht möglich: T höchstens 1E+05 K eingeben!"); empty when it can, and for the box that
// carries the computed quantity of the special case.
std::string TpNichtSpeicherbar(int box, std::string_view text, double wert, bool berechneteGroesse);

// What a computed start state rests on besides the window's own boxes: the models and the data
// of the substances. A start volume shown for another basis no longer holds.
struct Startwertgrundlage {
    projekt::Modelle modelle;
    std::vector<projekt::Stoff> stoffe;
    bool operator==(const Startwertgrundlage&) const = default;
};
Startwertgrundlage StartwertgrundlageVon(const projekt::Modelle& modelle, const projekt::Komponenten& komponenten);

// ---- minimum start amounts -----------------------------------------------------------------

// n(i,0)min = -sum over the chosen matrix reactions of nu(i,j) xi(k), k counting the chosen
// ones; i = 1..N (index 0 unused). xi holds the extents of the chosen reactions, 0-based. A sum
// within the binary rounding of zero gives 0.
std::vector<double> MinimaleAnfangsmengen(const projekt::Komponenten& komponenten,
                                          const projekt::Reaktionen& reaktionen, const std::vector<double>& xi);

}  // namespace vestral::conditions
