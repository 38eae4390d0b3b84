#pragma once

// Reader of the solver's course table ksi_z_dz.gra: four heading lines, four summary rows of
// 12 fields (running number, Xi, ten values), then one data row of 27 fields per point
// (running number, Xi, 25 values) up to an empty record or the end of the file. After a
// successful read the file is renamed to ksi_z_dz.csv and stays in the folder for the user.

#include "stand/Grafikstand.hpp"
#include "shell/Declare.hpp"

#include <array>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vestral::diagrams {

inline constexpr const char* kGrafikDatei = "ksi_z_dz.gra";
inline constexpr const char* kGrafikKopie = "ksi_z_dz.csv";
inline constexpr int kKopfZeilen = 4;
inline constexpr int kSummenZeilen = 4;
inline constexpr int kSummenFelder = 12;
inline constexpr int kDatenFelder = 27;

// The reaction-function table as it goes into the project state.
struct GrafikTabelle {
    std::vector<double> Xi;                        // 0..P+5; element 0 the number of rows
    std::vector<std::array<double, 27>> Funktion;  // 0..P+5 by 0..26; columns 3..26 used
    std::array<double, 4> MarkeX{};
    std::array<std::array<double, 12>, 4> MarkeWert{};  // values 2..11 used
};

// Why a table was not taken over; an empty cause means it was.
struct LeseBefund {
    enum class Grund { Keiner, DateiFehlt, NichtLesbar, DateiEnde, FeldFehlt, KeineZahl, ZuVieleFelder,
                       KopieNichtLoeschbar, UmbenennenAbgelehnt };
    Grund grund = Grund::Keiner;
    int zeile = 0;  // 1-based line of the file, 0 when none
    int feld = 0;   // 1-based field of that line, 0 when none
    std::string ursache;
    bool ok() const { return grund == Grund::Keiner; }
};

// Reads the text of a table for P points per curve into `tabelle` (filled from empty).
LeseBefund GrafikTabelleLesen(std::string_view text, int punkteProKurve, GrafikTabelle& tabelle);

// Reads ksi_z_dz.gra of the folder (any letter case), renames it to ksi_z_dz.csv (replacing an
// older copy) and only then takes the table over into g. After a failure g's table and the
// file stay as they were.
LeseBefund GrafikDateiEinlesen(const projekt::Optionen& optionen, stand::Grafikstand& g,
                               const std::filesystem::path& ordner);

// The table of the program folder into g. nullopt when it was taken over; otherwise the text of
// the failure message ("Keine Grafik-Daten generiert." and its cause), shown under
// kGrafikFehlerTitel.
std::optional<std::string> GrafikTabelleUebernehmen(const projekt::Optionen& optionen, stand::Grafikstand& g);
inline constexpr const char* kGrafikFehlerTitel = "Ausführung nicht möglich";

}  // namespace vestral::diagrams
