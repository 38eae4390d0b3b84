#pragma once

// The results protocol: one row per recorded calculation, written as a text file of separated
// values with a date-based name in the program folder.

#include "common/atomic_file.hpp"
#include "stand/Laufstand.hpp"
#include "shell/Declare.hpp"

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace vestral::runs {

struct Datum {
    int jahr = 0, monat = 0, tag = 0;
};
Datum heutigesDatum();

// "yymmddcc.CSV" for the counter cc (1..99).
std::string ProtokollName(const Datum& d, int zaehler);
// The first name of the day not present in the folder; nullopt when all 99 are taken.
std::optional<std::string> FreierProtokollName(const std::filesystem::path& ordner, const Datum& d);
// Makes the program folder the current folder and returns today's first free name; an empty
// text when every name of the day is taken.
std::string ProtokollDateinameBilden();

// Column titles for N substances and R reactions (8N + 4R + 25 of them).
std::vector<std::string> ProtokollTitel(int n, int r);
// The values of one row for the calculation now held in the project, in title order; a trace's
// amount, share and mass and an extent below the range of a double too, as the result file
// holds them.
std::vector<WideReal> ProtokollZeile(const projekt::Komponenten& komponenten, const projekt::Reaktionen& reaktionen,
                                     const projekt::Bedingungen& bedingungen, const stand::ErgebnisSatz& e);
// Appends the row of the current calculation to l.Aufzeichnung.Protokoll and sets the pending state. Rows
// of an earlier layout are widened or cut to the new one, so titles and rows agree.
void ProtokollZeileAufnehmen(const projekt::Komponenten& komponenten, const projekt::Reaktionen& reaktionen,
                             const projekt::Bedingungen& bedingungen, stand::Laufstand& l);

// The whole file (Windows-1252, CR LF); sets a.ProtokollSpalten. Reads the substances, the number
// of reactions, the separator and the decimal comma.
std::string ProtokollText(const projekt::Projekt& p, stand::ProtokollSatz& a, const Datum& d);
// Writes the file into the folder under a.ProtokollPfad, replacing it.
FileWriteResult ProtokollDateiSchreiben(const projekt::Projekt& p, stand::ProtokollSatz& a,
                                        const std::filesystem::path& ordner, const Datum& d);
// Writes the pending table to the protocol file of the program folder, taking a free name when
// none is set. nullopt when written; otherwise the text of the failure message, and the rows
// stay pending.
std::optional<std::string> ProtokollAblegen(const projekt::Projekt& p, stand::ProtokollSatz& a);
inline constexpr const char* kProtokollFehlerTitel = "Ausführung nicht möglich";

// The file's lines joined by CR LF with every separator turned into a tab (UTF-8).
std::string ProtokollClipboardText(const std::string& dateiInhalt, const std::string& trennzeichen);

}  // namespace vestral::runs
