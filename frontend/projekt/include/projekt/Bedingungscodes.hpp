#pragma once

// The codes of a project's conditions, of its substances' heat-capacity functions and of the
// open bank, valued as the project file and the run files store them.

#include "common/run_codes.hpp"

#include <cstdint>

namespace vestral::projekt {

// ProzessModus: the pair of state variables held during the reaction.
namespace Prozessmodi {
inline constexpr std::int16_t Ungesetzt = 0;  // the conditions window takes it as isotherm-isobar
inline constexpr std::int16_t IsothermIsobar = runcodes::held::kTp;
inline constexpr std::int16_t IsothermIsochor = runcodes::held::kTv;
inline constexpr std::int16_t IsentropIsobar = runcodes::held::kSp;
inline constexpr std::int16_t IsentropIsochor = runcodes::held::kSv;
inline constexpr std::int16_t IsenthalpIsobar = runcodes::held::kHp;
inline constexpr std::int16_t IsoenergetischIsochor = runcodes::held::kUv;
inline constexpr std::int16_t Isoster = runcodes::held::kIsosteric;
}  // namespace Prozessmodi

// A mode that holds S, H or U (the modes between isentrop-isobar and isoenergetisch-isochor).
constexpr bool HaeltSHU(int modus) {
    return modus >= Prozessmodi::IsentropIsobar && modus <= Prozessmodi::IsoenergetischIsochor;
}

// PhasenZustand: the phases of the mixture.
namespace Phasenzustaende {
inline constexpr std::int16_t Ungesetzt = 0;  // the conditions window takes it as gas
inline constexpr std::int16_t Gas = runcodes::phases::kVapour;
inline constexpr std::int16_t Fluessig = runcodes::phases::kLiquid;
inline constexpr std::int16_t DampfFluessig = runcodes::phases::kVapourLiquid;
}  // namespace Phasenzustaende

// AnfangsEndDefinition: what the start and the end state are made of.
namespace AnfangsEndDefinitionen {
inline constexpr std::int16_t ReinstoffeZuReinstoffen = runcodes::start_end::kPureToPure;
inline constexpr std::int16_t MischungZuMischung = runcodes::start_end::kMixtureToMixture;
inline constexpr std::int16_t ReinstoffeZuMischung = runcodes::start_end::kPureToMixture;
inline constexpr std::int16_t MischungZuReinstoffen = runcodes::start_end::kMixtureToPure;
}  // namespace AnfangsEndDefinitionen

// The start state is the separate pure substances.
constexpr bool ReinstoffeAmAnfang(int definition) { return runcodes::pureStart(definition); }
// The end state is the separate pure substances.
constexpr bool ReinstoffeAmEnde(int definition) { return runcodes::pureEnd(definition); }

// EingabeEinheit: how the start amounts are typed.
namespace Eingabeeinheiten {
inline constexpr std::int16_t Stoffmenge = 0;  // n(i,0)/kmol
inline constexpr std::int16_t Masse = 1;       // m(i,0)/kg
}  // namespace Eingabeeinheiten

// CpGl: the heat-capacity function of a substance; the last two mark a substance with its own
// pure phase.
namespace CpGleichungen {
inline constexpr std::int16_t Keine = runcodes::heat_capacity::kNone;
inline constexpr std::int16_t IdealgasPolynom = runcodes::heat_capacity::kIdealGasPolynomial;
inline constexpr std::int16_t IdealgasSinh = runcodes::heat_capacity::kIdealGasSinh;
inline constexpr std::int16_t Feststoff = runcodes::heat_capacity::kPureSolid;
inline constexpr std::int16_t Fluessigkeit = runcodes::heat_capacity::kPureLiquid;
}  // namespace CpGleichungen

// BankTyp: the kind of the open bank, the last digit of its file name.
namespace Banktypen {
inline constexpr std::int16_t Keiner = 0;  // a project without data bank
inline constexpr std::int16_t Z06 = 6;
inline constexpr std::int16_t Z07 = 7;
}  // namespace Banktypen

}  // namespace vestral::projekt
