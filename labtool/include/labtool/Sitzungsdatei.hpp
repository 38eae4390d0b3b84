#pragma once

// Project and last-session files of the laboratory tool: start option, open tool window, the
// input of the mixture calculator, the chosen quantity and units and the molar-mass formula,
// one item per line, Windows-1252 text with CR LF.

#include "labtool/Dexil.hpp"

#include "common/atomic_file.hpp"

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace vestral::labtool {

inline constexpr const char* LetzteSitzungName = "DEXILLASTSESSION.DX2";
inline constexpr const char* SitzungSpeicherFehlerTitel = "Fehler beim Abspeichern der Sitzungs-Datei";
inline constexpr const char* SitzungLadeFehlerTitel = "Fehler beim Laden der Sitzungs-Datei";

struct Tagesdatum {
    int tag = 1;
    int monat = 1;
    int jahr = 2000;
};

// A sample volume, molar mass or density as the file keeps it: 0 for no entry, else above 0 and
// below 1E+30 in the file's unit; molar mass and density in single precision, from the smallest
// single up. `faktor` turns the unit a box shows into the file's (stored = shown * faktor).
struct Sitzungsgroesse {
    const char* name;
    const char* einheit;  // of the shown value
    bool einfach;         // kept in single precision
    double faktor = 1;
};
inline constexpr Sitzungsgroesse kProbeVolumen{"Probevolumen", "cm^3", false};
inline constexpr Sitzungsgroesse kMolmasse{"Molmasse", "kg/kmol", true};
inline constexpr Sitzungsgroesse kDichte{"Dichte", "g/cm^3", true};
// The density as the mixture window shows it.
inline constexpr Sitzungsgroesse kDichteKgProM3{"Dichte", "kg/m^3", true, 1e-3};

// A number as read: its value, or beyond the range of a double above or below (not 0).
struct GelesenerWert {
    double wert = 0;
    bool zuGross = false;
    bool zuKlein = false;
};
// Why a shown value cannot be kept, so that the file would refuse it: "Molmasse 1E-39 ist nicht
// möglich (... erst ab 1.175494E-38 kg/kmol)", `text` as written, `name` in place of the quantity's
// own name when given; empty when the value is kept and reads back.
std::string SitzungsgroesseAbgelehnt(const Sitzungsgroesse& g, const GelesenerWert& w, const std::string& text,
                                     const std::string& name = {});

// The file text of the state (43 + 7n lines), written on the given day.
std::string SitzungsText(const DexilZustand& z, const Tagesdatum& heute);

// A line the reader did not take: its number (from 1) and why. The item keeps its value.
struct Ladefehler {
    long zeile = 0;
    std::string grund;
};

// Reads a file text into the state. With nurOptionen only the start option is read, and nothing
// is listed. Every item that is no value of its kind, or out of its range, keeps its value and is
// listed with its line. The text ending before the last item, a line ended by CR alone and a
// component count that cannot be taken end the reading: listed once, the later items keep their
// values.
std::vector<Ladefehler> SitzungsTextLesen(DexilZustand& z, std::string_view text, bool nurOptionen);

struct SitzungsLadung {
    bool gelesen = false;  // false: the file cannot be read, the state unchanged
    std::vector<Ladefehler> fehler;
};

// The message on lines not taken: the file, then one line for each.
std::string LadefehlerText(const std::filesystem::path& datei, const std::vector<Ladefehler>& fehler);

// Replaces the file in one step; on failure the old file stays and the result says why.
FileWriteResult SitzungSpeichern(const DexilZustand& z, const std::filesystem::path& datei,
                                 const Tagesdatum& heute);

// Reads the file (its name found whatever the case of its letters).
SitzungsLadung SitzungLaden(DexilZustand& z, const std::filesystem::path& datei, bool nurOptionen);

// The file to use for a name in a folder: an existing entry of any letter case, else the name.
std::filesystem::path SitzungsPfad(const std::filesystem::path& datei);

}  // namespace vestral::labtool
