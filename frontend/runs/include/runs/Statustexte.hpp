#pragma once

// Messages of the two console programs' status values and of the launch checks; no window.

#include "stand/Laufstand.hpp"
#include "shell/Declare.hpp"

#include <cstdint>
#include <string>
#include <vector>

namespace vestral::runs {

// Message-box styles: error, warning, note.
inline constexpr int kStilFehler = 16;
inline constexpr int kStilWarnung = 48;
inline constexpr int kStilHinweis = 64;

struct Meldung {
    int stil = kStilFehler;
    std::string titel;
    std::string text;  // lines joined by CR LF
    bool operator==(const Meldung&) const = default;
};

// Status values the front end sets itself.
inline constexpr int kStatusKeinStart = 10;   // the pure-substance program cannot be started
inline constexpr int kStatusLesefehler = 99;  // a result file cannot be read to its end
inline constexpr int kStatusKeinErgebnis = 100;  // no result file, time-out, or not started
inline constexpr int kStatusPhaseAufgebraucht = 215;  // note: a pure phase is used up
// Notes of a temperature outside a substance's heat-capacity data: the pure-substance program's
// found T (its per-substance code 8 marks the substances), the solver's end state.
inline constexpr int kStatusReinstoffCpBereich = 141;
inline constexpr int kCodeCpBereich = 8;
inline constexpr int kStatusEndzustandCpBereich = 216;

// ---- pure-substance program ----
// codes: per-substance codes 1..N (element 0 unused). grund: why the run did not start (empty
// when it ran); it is added to the text.
Meldung ReinstoffFehlerMeldung(int status, const std::vector<std::int16_t>& codes,
                               const std::string& grund = {});
// Warnings and notes (status 0: nothing to show, the text stays empty).
Meldung ReinstoffWarnungMeldung(int status, const std::vector<std::int16_t>& codes,
                                projekt::Dampfphasenmodell dampfModell);

// ---- equilibrium solver ----
// The solver's status 62..65 becomes 162..165.
int GleichgewichtStatusWerten(int status);
// Style, title and text of a positive status (after the raise above); reads the substances'
// names, pure-phase marks and heat-capacity sets, AnzahlReaktionen, AnzahlReaktionenAktiv, ErgN,
// ErgT, ErgPLV and ErgPVL.
// grund as above.
Meldung GleichgewichtMeldung(int status, const projekt::Komponenten& komponenten, const projekt::Reaktionen& reaktionen,
                             const stand::ErgebnisSatz& e, const std::string& grund = {});

}  // namespace vestral::runs
