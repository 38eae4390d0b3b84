#pragma once

// The model codes of a project. Each enumerator's value is the number the project file and the
// run files store; Kennzahl and AusKennzahl convert where a file or another program meets a code.

#include <array>
#include <cstddef>
#include <cstdint>
#include <type_traits>

namespace vestral::projektdaten {

// Model of the vapour phase.
enum class Dampfphasenmodell : std::int16_t {
    KeinModell = -1,  // only a project file brings it; the data check replaces it
    Idealgas = 0,
    Virialgleichung = 1,
    // Virial variants of the run files, cross coefficients from cross critical data with k(ij) = 0
    // or k(ij)(T); the windows store the virial equation as 1 and the variant in the mixing rule.
    VirialKreuzdaten = 2,
    VirialKreuzdatenKij = 3,
    SoaveRedlichKwong = 4,
    PengRobinson = 5,
};

// Mixing rule of the virial coefficients or of the energy parameter of the cubic equations.
enum class Mischungsregel : std::int16_t {
    Ungesetzt = 0,  // the model window sets van der Waals
    Lewis = 1,
    VanDerWaals = 2,        // all k(ij) = 0
    VanDerWaalsMitKij = 3,  // some k(ij) <> 0
    Chueh = 4,              // all k(ij) = 0
    ChuehMitKij = 5,        // some k(ij) <> 0
};

// Model of the activity coefficients.
enum class Aktivitaetsmodell : std::int16_t {
    IdealeMischung = 0,
    Wilson = 1,
    NRTL = 2,
    RedlichKister = 4,  // known to the solver and the result list; no window sets it
    OriginalUnifac = 5,
    ModifiedUnifac = 6,
    Uniquac = 9,  // known to the solver and the result list; no window sets it
};

// Unit of the binary parameters of the activity model.
enum class GEParameterEinheit : std::int16_t {
    JouleProMol = 0,
    KalorienProMol = 1,
    Dimensionslos = 2,
    Kelvin = 3,
};

// How the heat capacity of reaction is formed from the substances' cp(k).
enum class UlichNaeherung : std::int16_t {
    CpFunktionen = 0,          // cp(k) = f(T) at every temperature
    ErsteNaeherung = 1,        // delta(R)cp = 0
    ZweiteNaeherung = 2,       // cp(k) at 298.15 K
    DritteNaeherung = 3,       // cp(k) at the mean temperature
    KonstantBeiTUlich = 4,     // cp(k) at the chosen temperature TUlich
    CpFunktionenSpezial = 5,   // cp(k) = f(T), held at the upper limit above it (polynomial sets)
};

// Enthalpy of vaporisation.
enum class Verdampfungsenthalpie : std::int16_t {
    Datenbankfunktion = 1,
    AusDampfdruckfunktionen = 2,
    Chen = 3,
    Kobayashi = 4,
};

// Normalisation of the thermodynamic functions.
enum class Normierungsart : std::int16_t {
    Bildungsgroessen = 1,  // standard formation quantities
    Konventionell = 2,
};

// Method of the equilibrium solver.
enum class GMinVerfahren : std::int16_t {
    Newton = 1,
    Naphtali = 2,
};

template <class C>
concept Modellcode = std::is_same_v<C, Dampfphasenmodell> || std::is_same_v<C, Mischungsregel> ||
                     std::is_same_v<C, Aktivitaetsmodell> || std::is_same_v<C, GEParameterEinheit> ||
                     std::is_same_v<C, UlichNaeherung> || std::is_same_v<C, Verdampfungsenthalpie> ||
                     std::is_same_v<C, Normierungsart> || std::is_same_v<C, GMinVerfahren>;

// The stored number of a code.
template <Modellcode C>
constexpr std::int16_t Kennzahl(C code) {
    return static_cast<std::int16_t>(code);
}

// The code of a stored number; a number without an enumerator is kept as it is.
template <Modellcode C>
constexpr C AusKennzahl(std::int16_t zahl) {
    return static_cast<C>(zahl);
}

// Position of a code in a list of codes (the entries of a list box, a group of buttons); -1
// when the list does not hold it.
template <Modellcode C, std::size_t N>
constexpr int Position(const std::array<C, N>& liste, C code) {
    for (std::size_t k = 0; k < N; ++k)
        if (liste[k] == code) return static_cast<int>(k);
    return -1;
}

// The virial equation in any of its variants.
constexpr bool Virialgleichung(Dampfphasenmodell m) {
    return m == Dampfphasenmodell::Virialgleichung || m == Dampfphasenmodell::VirialKreuzdaten ||
           m == Dampfphasenmodell::VirialKreuzdatenKij;
}

// Soave-Redlich-Kwong or Peng-Robinson.
constexpr bool KubischeZustandsgleichung(Dampfphasenmodell m) {
    return m == Dampfphasenmodell::SoaveRedlichKwong || m == Dampfphasenmodell::PengRobinson;
}

// A real-gas model: it takes a mixing rule and binary parameters k(ij).
constexpr bool Realgasmodell(Dampfphasenmodell m) { return Virialgleichung(m) || KubischeZustandsgleichung(m); }

// An activity model with binary parameters entered by the user (not the ideal mixture, not UNIFAC).
constexpr bool MitBinaerparametern(Aktivitaetsmodell m) {
    switch (m) {
    case Aktivitaetsmodell::Wilson:
    case Aktivitaetsmodell::NRTL:
    case Aktivitaetsmodell::RedlichKister:
    case Aktivitaetsmodell::Uniquac: return true;
    default: return false;
    }
}

// A UNIFAC variant.
constexpr bool Unifac(Aktivitaetsmodell m) {
    return m == Aktivitaetsmodell::OriginalUnifac || m == Aktivitaetsmodell::ModifiedUnifac;
}

}  // namespace vestral::projektdaten
