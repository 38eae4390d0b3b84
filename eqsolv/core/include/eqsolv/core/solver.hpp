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

// One equilibrium solution at the state's T and P; status in sol.IRC_BERECHN:
// 0 success, 1 no equilibrium found (or no method of that code, or a vapour-liquid run with a
// fluid component without vapour pressure), 2 pressure below the dew pressure, 3 above the
// bubble pressure, 4 extents not recoverable from the amounts. Vapour-liquid runs are solved by
// the Newton method whichever method is chosen.
void BERECHN(GLGEWBER_STATE& s, const PropertyModels& models = idealModels(), const SolverIo& io = {});

// Start extents (CHSTART for one reaction, else zero start with floored amounts).
void XXSTART(int& I_XI_NULL, int KOMP_ZAHL, int NRR, int IVLE, const CompMatrix& RNY, const CompArray& SUM_NY,
             double SUM_NY_GES, CompArray& RN0, CompArray& XI_START, int& IRC_BERECHN);

// Start extent of a single reaction: one tenth of the way towards the component used up first.
void CHSTART(int KOMP_ZAHL, int NRR, const CompMatrix& RNY, const CompArray& SUM_NY, double SUM_NY_GES,
             const CompArray& RN0, CompArray& XI_START, int& I_XI_NULL, int& IRC);

// Newton method over the reaction extents (and the vapour fraction of a vapour-liquid run):
// 0 converged, 1 iteration failed, 2 below the dew pressure or vapour-liquid test failed,
// 3 above the bubble pressure, 5 a fluid component without vapour pressure in a vapour-liquid run.
int NEWTON(GLGEWBER_STATE& s, const PropertyModels& models, const SolverIo& io);

// Gradient method on the amounts: 0 converged, 1 no admissible step or pass limit used up,
// 2 step length below its bound, 4 extents not recoverable.
int NAPHTALI(GLGEWBER_STATE& s, const PropertyModels& models, const SolverIo& io);

// Extents from the amounts: the leading square block of RNY, or least squares over all
// components when that block is singular. IRC = 1 when RNY has no full column rank.
void RKTFORT(int KOMP_ZAHL, int NRR, const CompMatrix& RNY, const CompArray& RN0, const CompArray& RN, CompArray& XI,
             int& IRC);

// Hook after each solution; changes nothing.
void ERGOUT(int KOMP_ZAHL, int NRR, int IVLE, int I_BER_METH, const CompIntArray& IT_XI, const CompArray& XI_START,
            const CompArray& XI, const CompMatrix& D2G_DKSI2, int& IRC_ERGOUT);

} // namespace vestral::eqsolv
