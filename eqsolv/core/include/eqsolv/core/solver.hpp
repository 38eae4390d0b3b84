#pragma once

// Solver entry, start values and the two solution methods in one phase.

#include "eqsolv/core/models.hpp"
#include "eqsolv/core/state.hpp"

#include <iosfwd>

namespace vestral::eqsolv {

// Console streams of the trace modes: I_BER_METH = -1 writes Newton trace lines to `trace`,
// -2 waits for one line of `input` after each accepted step of the Naphtali method (end of
// input ends the waiting).
struct SolverIo {
    std::ostream* trace = nullptr;
    std::istream* input = nullptr;
};

// Standard console streams.
SolverIo consoleIo();

// Outcome of one solution, held in sol.IRC_BERECHN; the main program turns it into the run's
// status (1, 103, 104, 105) and the start state's note (210, 212, 213).
enum class SolveStatus : int {
    Converged = 0,
    NotFound = 1,  // no equilibrium found, no method of that code, or a fluid without vapour pressure
    BelowDewPressure = 2,
    AboveBubblePressure = 3,
    ExtentsNotRecoverable = 4,  // the extents do not follow from the amounts
};

constexpr int number(SolveStatus s) { return static_cast<int>(s); }

// Iteration limits of the two solution methods (when the run file gives none).
inline constexpr int kNewtonLimit = 200;
inline constexpr int kNaphtaliLimit = 9999;

// Outcome of the Newton method.
enum class NewtonOutcome : int {
    Converged = 0,
    Failed = 1,
    BelowDewPressure = 2,  // also: the vapour-liquid test failed
    AboveBubblePressure = 3,
    NoVapourPressure = 5,  // a fluid component without vapour pressure in a vapour-liquid run
};

// Outcome of the gradient method.
enum class GradientOutcome : int {
    Converged = 0,
    Failed = 1,        // no admissible step, or the pass limit used up
    StepTooShort = 2,  // the step length fell below its bound
    ExtentsNotRecoverable = 4,
};

// One equilibrium solution at the state's T and P; its SolveStatus in sol.IRC_BERECHN.
// Vapour-liquid runs are solved by the Newton method whichever method is chosen.
void BERECHN(GLGEWBER_STATE& s, const PropertyModels& models = idealModels(), const SolverIo& io = {});

// The start amounts of the next solution (der.RN0_START): the run's RN0, those below the smallest
// amount that counts lifted to the floor.
void formStartAmounts(GLGEWBER_STATE& s);
// A start amount as the solutions take it: one below the smallest amount that counts at the floor.
double liftedStartAmount(double given);

// Start extents (CHSTART for one reaction, else zero start with floored amounts).
void XXSTART(int& I_XI_NULL, int KOMP_ZAHL, int NRR, int IVLE, const CompMatrix& RNY, const CompArray& SUM_NY,
             double SUM_NY_GES, CompArray& RN0, CompArray& XI_START, int& IRC_BERECHN);

// Start extent of a single reaction: one tenth of the way towards the component used up first.
void CHSTART(int KOMP_ZAHL, int NRR, const CompMatrix& RNY, const CompArray& SUM_NY, double SUM_NY_GES,
             const CompArray& RN0, CompArray& XI_START, int& I_XI_NULL, int& IRC);

// Newton method over the reaction extents (and the vapour fraction of a vapour-liquid run).
NewtonOutcome NEWTON(GLGEWBER_STATE& s, const PropertyModels& models, const SolverIo& io);

// Gradient method on the amounts.
GradientOutcome NAPHTALI(GLGEWBER_STATE& s, const PropertyModels& models, const SolverIo& io);

// Extents from the amounts: the leading square block of RNY, or least squares over all
// components when that block is singular. IRC = 1 when RNY has no full column rank.
void RKTFORT(int KOMP_ZAHL, int NRR, const CompMatrix& RNY, const CompArray& RN0, const CompArray& RN, CompArray& XI,
             int& IRC);

// The extents XI(1..R) that take the start amounts RN0 as given to the amounts RN, beyond the
// range of a double where they lie there, where they differ from the solver's: those start from
// RN0_START, which lifts a start amount below the smallest that counts to the floor. Each comes
// from the rows of the species with the smallest amounts (RN written to its own last places
// holds there exactly). False, XI untouched, where no species started below the smallest amount
// decides them and none fed is held at 0, or the reactions are not independent: the solver's
// extents are those.
bool extentsFromStart(int N, int R, const CompMatrix& RNY, const CompArray& RN0, const Amounts& RN,
                      thermo::CompVector<WideReal>& XI);

// The amounts of a solution found from start amounts lifted to the floor, or holding a pure
// condensed phase used up at the floor, taken to the equilibrium of those amounts as given
// (`given`, a negative one as 0) under the first R reactions of the run (0: none moves them): a
// species that no combination of the reactions forms from them, and a pure condensed phase used
// up at the floor, at 0, and the fluid species each at its law and every conserved quantity that
// they alone carry at its feed, solved in the logarithms of the amounts (the activity and
// fugacity coefficients and the phase split of each species as at the solution: the change lies
// far below the amounts that set them). Phase amounts and fractions follow. Other pure condensed
// amounts stay. False, the amounts untouched, where that system cannot be formed or solved.
bool amountsOfGivenStart(GLGEWBER_STATE& s, const CompArray& given, int R);

// The solver lifts one of the first K start amounts `given`.
bool liftedFeed(const CompArray& given, int K);

// The amounts amountsOfGivenStart would give the solution amounts `from`, in n: false where none
// of the start amounts `given` is lifted or the move cannot be formed.
bool givenStartAmounts(const RunInput& p, const Amounts& from, const CompArray& given, int R, Amounts& n);

// G and H over R T and the volume of a phase holding the amounts `n`, each species at its terms
// `t`: n (g + ln x) with x from the logarithms of the fluid amounts (no ln x for a pure condensed
// species), n h and n v; nothing of a species at 0.
struct OnePhaseState {
    double G = 0.0, H = 0.0, V = 0.0;
};
OnePhaseState phaseFunctionsAt(const RunInput& p, const Amounts& n, const SpeciesTerms& t);

// Those of a one-phase state (phase 1 gas, 2 liquid) of the last solution with the amounts `n` in
// place of its own: each species' fugacity or activity coefficient, enthalpy and partial volume as
// at that solution.
OnePhaseState onePhaseFunctionsAt(const GLGEWBER_STATE& s, const Amounts& n, int phase);

// The species' terms of that one-phase state.
SpeciesTerms onePhaseTerms(const GLGEWBER_STATE& s, int phase);

// Those of the pure condensed phases of the amounts `n` (the fluid species' left out).
OnePhaseState pureCondensedFunctionsAt(const GLGEWBER_STATE& s, const CompArray& n);

// Those of the vapour, the liquid and the pure condensed phases of the last vapour-liquid
// evaluation (VLEDAT) with the amounts `n` and the phase amounts `nV`, `nL` in place of its own,
// each species at the terms it had there.
struct VapourLiquidState {
    OnePhaseState vapour, liquid, condensed;
};
VapourLiquidState vapourLiquidFunctionsAt(const GLGEWBER_STATE& s, const CompArray& n, const CompArray& nV,
                                          const CompArray& nL);

// Hook after each solution; changes nothing.
void ERGOUT(int KOMP_ZAHL, int NRR, int IVLE, int I_BER_METH, const CompIntArray& IT_XI, const CompArray& XI_START,
            const CompArray& XI, const CompMatrix& D2G_DKSI2, int& IRC_ERGOUT);

} // namespace vestral::eqsolv
