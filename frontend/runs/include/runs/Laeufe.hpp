#pragma once

// Runs of the two console programs in the program folder: input files written, old result
// files and the end marker removed, the program started by its absolute path without a shell
// and waited for within its time limit (killed and reaped when it overruns), the result read.

#include "runs/Ergebnisdateien.hpp"
#include "runs/Statustexte.hpp"
#include "shell/Declare.hpp"

#include <filesystem>
#include <string>

namespace vestral::databank {
class OffeneBank;
}

namespace vestral::runs {

inline constexpr const char* kReinstoffProgramm = "PUREFN";
inline constexpr const char* kGleichgewichtProgramm = "EQSOLV";

struct Zeitgrenzen {
    int reinstoffMsJeReaktion = 10000;  // PUREFN: this many ms per chosen reaction, at least one
    int gleichgewichtMs = 20000;        // EQSOLV
};

struct ReinstoffLauf : ReinstoffAntwort {
    // Why the program was not started (its status is then 100), or for an error status what
    // the program wrote on its standard error; shown under the status text.
    std::string grund;
};

// Project bank VESTDA00.Z06 from the open bank, TO_DAL1.DAT, then PUREFN and FROM_DL1.DAT.
// Status 10 when the program cannot be started; 100 when it overran its limit, ended without
// its end marker, or a file could not be written or removed before the start.
ReinstoffLauf ReinstoffRechnungStarten(projekt::Projekt& p, stand::Laufstand& l, const std::filesystem::path& ordner,
                                       const databank::OffeneBank& bank, const Zeitgrenzen& z = {});

struct GleichgewichtLauf {
    std::int16_t status = 0;
    Meldung meldung;    // complete for a positive status
    std::string grund;  // as above
};

// TO_DAL2.DAT, then EQSOLV and FROM_DL2.DAT. Sets LaufFehler for the status values 2..100.
GleichgewichtLauf GleichgewichtStarten(projekt::Projekt& p, stand::Laufstand& l, const std::filesystem::path& ordner,
                                       const Zeitgrenzen& z = {});

}  // namespace vestral::runs
