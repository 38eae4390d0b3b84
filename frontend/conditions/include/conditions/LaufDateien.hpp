#pragma once

// Writers of the two run files: TO_DAL1.DAT for the pure-substance program and TO_DAL2.DAT for
// the equilibrium solver. One value per line, CR LF, decimal point whatever the locale.

#include "stand/Laufstand.hpp"
#include "shell/Declare.hpp"

#include <filesystem>
#include <string>

namespace vestral::conditions {

inline constexpr const char* kReinstoffDatei = "TO_DAL1.DAT";
inline constexpr const char* kGleichgewichtDatei = "TO_DAL2.DAT";

enum class LaufDateiStatus {
    Ok,
    Groessen,       // a count out of range or an array shorter than the counts
    UngueltigeZahl, // NaN, infinity or a magnitude beyond the two-digit exponent
    Schreibfehler,  // the file could not be written; no file is left behind
    Modellcode,     // a model code the programs do not compute
};

struct LaufDateiErgebnis {
    LaufDateiStatus status = LaufDateiStatus::Ok;
    std::string meldung;  // why the file was not written (empty on success)
    explicit operator bool() const { return status == LaufDateiStatus::Ok; }
};

// Vapour-model code IGAS from DampfModell and MischRegel.
int IGasCode(const projekt::Modelle& modelle);
// Phase and heat-capacity code I_Cp(i) of the equilibrium run file.
int ICpCode(const projekt::Komponenten& komponenten, const projekt::Projektstatus& status, int i);

// File contents; `text` is left empty when the status is not Ok. The writers take the project:
// the pure-substance file reads four of its groups, the equilibrium file six.
LaufDateiErgebnis ReinstoffEingabeText(const projekt::Projekt& p, std::string& text);
// The equilibrium file takes the values of the pure-substance run besides the project.
LaufDateiErgebnis GleichgewichtEingabeText(const projekt::Projekt& p, const stand::ReinstoffErgebnisSatz& rein,
                                           std::string& text);

// Writes the file into `ordner`, replacing an older one in one step; on failure the folder
// keeps no new or partial file.
LaufDateiErgebnis ReinstoffEingabeSchreiben(const projekt::Projekt& p,
                                            const std::filesystem::path& ordner);
LaufDateiErgebnis GleichgewichtEingabeSchreiben(const projekt::Projekt& p, const stand::ReinstoffErgebnisSatz& rein,
                                                const std::filesystem::path& ordner);

// The program's forms: write into the current folder; a failure is shown in a
// message box titled "error to_DAL1" / "error to_DAL2" and reported by false, so the caller
// does not start the console program.
bool ReinstoffEingabeSchreiben(const projekt::Projekt& p);
bool GleichgewichtEingabeSchreiben(const projekt::Projekt& p, const stand::ReinstoffErgebnisSatz& rein);

}  // namespace vestral::conditions
