#pragma once

// The model codes of a project. Each enumerator's value is the number the project file and the
// run files store, taken from the programs' table of model codes; Kennzahl and AusKennzahl
// convert where a file or another program meets a code.

#include "common/model_codes.hpp"

#include <array>
#include <cstddef>
#include <cstdint>
#include <type_traits>

namespace vestral::projekt {

namespace detail {
template <class C>
constexpr std::int16_t zahl(C code) {
    return static_cast<std::int16_t>(models::number(code));
}
}  // namespace detail

// Model of the vapour phase.
enum class Dampfphasenmodell : std::int16_t {
    KeinModell = detail::zahl(models::Vapour::None),  // only a project file brings it; the data check replaces it
    Idealgas = detail::zahl(models::Vapour::IdealGas),
    Virialgleichung = detail::zahl(models::Vapour::Virial),
    // Virial variants of the run files, cross coefficients from cross critical data with k(ij) = 0
    // or k(ij)(T); the windows store the virial equation as 1 and the variant in the mixing rule.
    VirialKreuzdaten = detail::zahl(models::Vapour::VirialCross),
    VirialKreuzdatenKij = detail::zahl(models::Vapour::VirialCrossKij),
    SoaveRedlichKwong = detail::zahl(models::Vapour::SoaveRedlichKwong),
    PengRobinson = detail::zahl(models::Vapour::PengRobinson),
};

// Mixing rule of the virial coefficients or of the energy parameter of the cubic equations.
enum class Mischungsregel : std::int16_t {
    Ungesetzt = detail::zahl(models::MixingRule::Unset),  // the model window sets van der Waals
    Lewis = detail::zahl(models::MixingRule::Lewis),
    VanDerWaals = detail::zahl(models::MixingRule::VanDerWaals),           // all k(ij) = 0
    VanDerWaalsMitKij = detail::zahl(models::MixingRule::VanDerWaalsKij),  // some k(ij) <> 0
    Chueh = detail::zahl(models::MixingRule::Chueh),                       // all k(ij) = 0
    ChuehMitKij = detail::zahl(models::MixingRule::ChuehKij),              // some k(ij) <> 0
};

// Model of the activity coefficients.
enum class Aktivitaetsmodell : std::int16_t {
    IdealeMischung = detail::zahl(models::Activity::Ideal),
    Wilson = detail::zahl(models::Activity::Wilson),
    NRTL = detail::zahl(models::Activity::Nrtl),
    RedlichKister = detail::zahl(models::Activity::RedlichKister),  // named by the result list; not computed
    OriginalUnifac = detail::zahl(models::Activity::Unifac),
    ModifiedUnifac = detail::zahl(models::Activity::ModifiedUnifac),
    Uniquac = detail::zahl(models::Activity::Uniquac),  // named by the result list; not computed
};

// Unit of the binary parameters of the activity model.
enum class GEParameterEinheit : std::int16_t {
    JouleProMol = detail::zahl(models::ParameterUnit::JoulePerMol),
    KalorienProMol = detail::zahl(models::ParameterUnit::CaloriePerMol),
    Dimensionslos = detail::zahl(models::ParameterUnit::Dimensionless),
    Kelvin = detail::zahl(models::ParameterUnit::Kelvin),
};

// How the heat capacity of reaction is formed from the substances' cp(k).
enum class UlichNaeherung : std::int16_t {
    CpFunktionen = detail::zahl(models::Ulich::CpFunctions),             // cp(k) = f(T) at every temperature
    ErsteNaeherung = detail::zahl(models::Ulich::First),                 // delta(R)cp = 0
    ZweiteNaeherung = detail::zahl(models::Ulich::Second),               // cp(k) at 298.15 K
    DritteNaeherung = detail::zahl(models::Ulich::Third),                // cp(k) at the mean temperature
    KonstantBeiTUlich = detail::zahl(models::Ulich::ConstantAtTUlich),   // cp(k) at the chosen temperature TUlich
    CpFunktionenSpezial = detail::zahl(models::Ulich::CpFunctionsHeld),  // cp(k) = f(T), held above the upper limit
};

// Enthalpy of vaporisation.
enum class Verdampfungsenthalpie : std::int16_t {
    Datenbankfunktion = detail::zahl(models::Vaporisation::BankFunction),
    AusDampfdruckfunktionen = detail::zahl(models::Vaporisation::FromVapourPressure),
    Chen = detail::zahl(models::Vaporisation::Chen),
    Kobayashi = detail::zahl(models::Vaporisation::Kobayashi),
};

// Normalisation of the thermodynamic functions.
enum class Normierungsart : std::int16_t {
    Bildungsgroessen = detail::zahl(models::Reference::Formation),  // standard formation quantities
    Konventionell = detail::zahl(models::Reference::Conventional),
};

// Method of the equilibrium solver.
enum class GMinVerfahren : std::int16_t {
    Newton = detail::zahl(models::Method::Newton),
    Naphtali = detail::zahl(models::Method::Gradient),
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

// The table of a code's kind.
template <Modellcode C>
constexpr const auto& Tabelle() {
    if constexpr (std::is_same_v<C, Dampfphasenmodell>) return models::kVapourModels;
    else if constexpr (std::is_same_v<C, Mischungsregel>) return models::kMixingRules;
    else if constexpr (std::is_same_v<C, Aktivitaetsmodell>) return models::kActivityModels;
    else if constexpr (std::is_same_v<C, GEParameterEinheit>) return models::kParameterUnits;
    else if constexpr (std::is_same_v<C, UlichNaeherung>) return models::kUlichOptions;
    else if constexpr (std::is_same_v<C, Verdampfungsenthalpie>) return models::kVaporisationModels;
    else if constexpr (std::is_same_v<C, Normierungsart>) return models::kReferences;
    else return models::kMethods;
}

// The programs compute this code.
template <Modellcode C>
constexpr bool Berechnet(C code) {
    return models::computed(Tabelle<C>(), Kennzahl(code));
}

// A project file may store this code (the windows offer it).
template <Modellcode C>
constexpr bool ImProjekt(C code) {
    return models::inProject(Tabelle<C>(), Kennzahl(code));
}

// The virial equation in any of its variants.
constexpr bool Virialgleichung(Dampfphasenmodell m) { return models::virial(Kennzahl(m)); }

// Soave-Redlich-Kwong or Peng-Robinson.
constexpr bool KubischeZustandsgleichung(Dampfphasenmodell m) { return models::cubic(Kennzahl(m)); }

// A real-gas model: it takes a mixing rule and binary parameters k(ij).
constexpr bool Realgasmodell(Dampfphasenmodell m) { return models::realGas(Kennzahl(m)); }

// An activity model with binary parameters entered by the user (not the ideal mixture, not UNIFAC).
constexpr bool MitBinaerparametern(Aktivitaetsmodell m) {
    return models::needs(models::kActivityModels, Kennzahl(m), models::kPairBlock);
}

// A UNIFAC variant.
constexpr bool Unifac(Aktivitaetsmodell m) {
    return models::needs(models::kActivityModels, Kennzahl(m), models::kGroupStructures);
}

}  // namespace vestral::projekt
