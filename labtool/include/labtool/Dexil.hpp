#pragma once

// Program-wide state of the laboratory tool and the header of its protocol.

#include <array>
#include <string>

namespace vestral::labtool {

// Tool window to reopen (0: none, 1: unit conversion, 3: molar-mass calculator, 21..26: mixtures).
inline constexpr int FensterKeins = 0;
inline constexpr int FensterEinheiten = 1;
inline constexpr int FensterMolmasse = 3;

struct DexilZustand {
    int StartModus = 0;  // 0: restore the last session at start, 1: only on demand
    int AktivesFenster = FensterKeins;
    int GroesseAktuell = 1;                 // chosen quantity of the unit conversion
    std::array<int, 35> EinheitWahl{};      // chosen input unit per quantity 1..34; 0: none yet
    std::string LetzteSitzungDatei;
    std::string ProjektDatei;
    std::string ProjektOrdner;
    std::string ProtokollDatei = "Prot1.TXT";
    std::string ProtokollVerzeichnis;  // folder of the protocol last saved; empty before
    std::string ProtNeueZeile = "\r\n        ";
    std::string ProtokollText;
    bool DezimalKomma = false;  // the user's number format writes a decimal comma
    bool NurOptionenLesen = false;
    bool ProzentModus = true;
    int AnzahlKomponenten = 2;
    int GemischModus = 0;
    double ProbeVolumen = 100.0;  // cm^3
    bool MolmassenGeaendert = true;
    std::string MolmassenFormel;
    // Mixture components 1..6 (index 0 unused): formula, molar mass in kg/kmol, density in g/cm^3.
    std::array<std::string, 7> GemischFormel{};
    std::array<float, 7> GemischMolmasse{};
    std::array<float, 7> GemischDichte{};
    // Given values of the last calculation, as shown: mole fractions of task 1, mass fractions of
    // task 2 or masses of task 3.
    std::array<double, 7> VorgabeStoffmengenanteile{};
    std::array<double, 7> VorgabeWerte{};
    // Results of the mixture tasks: fractions in percent, masses in g, volumes in cm^3.
    std::array<float, 7> Massenanteile{};
    std::array<float, 7> Stoffmengenanteile{};
    std::array<float, 7> EinwaageMassen{};
    std::array<float, 7> Teilvolumina{};
};

// Start-up defaults: every field as above, the files in the program folder.
DexilZustand DexilStartzustand(const std::string& programmOrdner);

// Protocol header of the given day: new line, "Dexil-Protokoll vom  dd.mm.yy", new line.
void SchreibProtKopf(DexilZustand& z, int tag, int monat, int jahr);

}  // namespace vestral::labtool
