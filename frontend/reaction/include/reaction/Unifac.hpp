#pragma once

// UNIFAC of the front end: the two parameter files of the program folder and the activity
// coefficients by modified UNIFAC (module ModUNIF) and original UNIFAC (module O_UNIFAC).
// Tables, file reader and the model equations are those of the property library (thermo);
// this layer adds the group strings of the project, the choice of file and the flags.

#include "shell/Declare.hpp"
#include "thermo/koef.hpp"
#include "thermo/unifac_gamma.hpp"

#include <string>
#include <vector>

namespace vestral::reaction {

// File name of the project state when the file is not in the program folder.
inline constexpr const char* kUnifacDateiFehlt = "(not found)";
inline constexpr const char* kModUnifacStandardDatei = "MODUNIF4B.PAR";
inline constexpr const char* kOUnifacDatei = "OUNIF1.PAR";

// Parameter tables, kept for the whole program run and filled only by the readers.
thermo::UNIF_PAR& ModUnifacTabellen();
thermo::UNIF_PAR& OUnifacTabellen();

// Readers: set fehler to true on any failure (file missing or unreadable, a bad item or line,
// fewer items or lines than announced, a number outside the tables) and leave it unchanged on
// success; the tables keep what was stored up to a failure.
// A value no run can mean (an interaction parameter beyond 1e6 in magnitude, an R at or below 0,
// a main group beyond the solver's 64 in MODUNIF4B.PAR) and lines beyond the announced counts
// are failures too; the last failure of a line is named in UnifacLesefehler() ("OUNIF1.PAR,
// Zeile 5: ..."), which each read empties first.
std::string& UnifacLesefehler();
void ModUnifacParLesen(bool& fehler);                      // MODUNIF4B.PAR
void ModUnifacDateiLesen(bool& fehler, const std::string& datei);  // the file named by ModUnifacDatei
void OUnifacParLesen(bool& fehler);                        // OUNIF1.PAR

// Why a group string of the project holds no list of groups, by the rule of the solver's bank
// reader ("Feld 2: ..."); empty when it does.
std::string GruppenFehler(const std::string& struktur);

// Group codes (count * 1000 + subgroup) of a 41-character group string: seven fields of five
// characters, each followed by one separator. Blank fields hold no group. A repeated subgroup
// replaces the earlier count (modified UNIFAC) or adds to it (original UNIFAC, summieren). False
// for a string that GruppenFehler refuses and for counts that add up beyond the 16-bit range of
// the tables.
bool GruppenCodesLesen(const std::string& struktur, bool summieren, thermo::GroupCodeRow& codes);

// True when the first field of a group string holds a group (code above 0).
bool HatGruppen(const std::string& struktur);

// Activity coefficients by modified UNIFAC of the N = AnzahlStoffe substances at T (K) and
// mole fractions x(1..N). gamma is re-created with indices 0..N, all 0, and receives
// gamma(1..N); fehler is false on success and true on failure (gamma then stays 0).
// While modelle.UnifacOK is true every call decodes the group strings and reads the parameter
// file chosen by modelle.ModUnifacDatei; while it is false the decomposition and tables of the
// last preparation are used with the new T and x. T = 0 means 300 K.
void ModUnifacRechnen(double T, const std::vector<double>& x, std::vector<double>& gamma, bool& fehler,
                      const projekt::Komponenten& komponenten, const projekt::Modelle& modelle);

// Activity coefficients by original UNIFAC of the substances with the group strings
// gruppen(1..N), N = AnzahlStoffe, at T (K) and x(1..N); gamma must hold indices 1..N.
// Reads OUNIF1.PAR at every call. A mole fraction of exactly 0 is replaced by 1E-10 in x.
// fehler is true when the file cannot be read, a group string or the mixture is beyond the
// tables, or an interaction parameter between two main groups of the mixture is missing.
void OUnifacGamma(const std::vector<std::string>& gruppen, float T, std::vector<double>& x,
                  std::vector<double>& gamma, bool& fehler, const projekt::Komponenten& komponenten);

}  // namespace vestral::reaction
