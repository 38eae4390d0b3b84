#pragma once

// Codes of a run's conditions as the project file and the run files store them: the phases of
// the mixture, the held pair, the definition of the start and end state and the heat-capacity
// function of a component. The front end names them in German from these numbers.

namespace vestral::runcodes {

// Phases of the mixture (run-file item IVLE).
namespace phases {
inline constexpr int kVapour = 1;
inline constexpr int kLiquid = 2;
inline constexpr int kVapourLiquid = 3;
inline constexpr int kVapourLiquidOneEquation = 4;  // both phases from one equation; the reader refuses it
}  // namespace phases

// The pair of state variables held during the reaction (run-file item ISO_TPVS, by magnitude).
namespace held {
inline constexpr int kTp = 1;
inline constexpr int kTv = 2;
inline constexpr int kSp = 3;
inline constexpr int kSv = 4;
inline constexpr int kHp = 5;
inline constexpr int kUv = 6;
inline constexpr int kIsosteric = 7;  // the project's isosteric mode; the run file carries it as (T, p)
}  // namespace held

// What the start and the end state are made of (run-file item I_DEF_ANF).
namespace start_end {
inline constexpr int kPureToPure = 0;
inline constexpr int kMixtureToMixture = 1;
inline constexpr int kPureToMixture = 2;
inline constexpr int kMixtureToPure = 3;
}  // namespace start_end

// The start state is the separate pure substances.
constexpr bool pureStart(int definition) {
    return definition == start_end::kPureToPure || definition == start_end::kPureToMixture;
}

// The end state is the separate pure substances.
constexpr bool pureEnd(int definition) {
    return definition == start_end::kPureToPure || definition == start_end::kMixtureToPure;
}

// The start state is the mixture.
constexpr bool mixtureStart(int definition) {
    return definition == start_end::kMixtureToMixture || definition == start_end::kMixtureToPure;
}

// The end state is the mixture.
constexpr bool mixtureEnd(int definition) {
    return definition == start_end::kMixtureToMixture || definition == start_end::kPureToMixture;
}

// Heat-capacity function of a component (run-file item I_Cp); the last two also mark a component
// that forms its own pure condensed phase.
namespace heat_capacity {
inline constexpr int kNone = 0;
inline constexpr int kIdealGasPolynomial = 1;
inline constexpr int kIdealGasSinh = 2;
inline constexpr int kPureSolid = 3;
inline constexpr int kPureLiquid = 4;
}  // namespace heat_capacity

// A component that forms its own pure condensed phase (every code above the ideal-gas functions).
constexpr bool ownPurePhase(int iCp) { return iCp > heat_capacity::kIdealGasSinh; }

// Where the standard Gibbs energies of reaction come from (run-file item IDAT).
namespace reaction_data {
inline constexpr int kFromBank = 0;
inline constexpr int kGivenByUser = 1;  // K or delta(R)G0 typed by the user
inline constexpr int kNoBank = 2;       // a project without data bank
}  // namespace reaction_data

}  // namespace vestral::runcodes
