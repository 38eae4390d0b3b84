#pragma once

// The vapour of a liquid taken from its own formation data, in a vapour-liquid run: over the
// liquid it follows from it by the vapour pressure, so that the phase law is that of the
// vapour-pressure set; where no liquid is present the vapour is the record's gas, as in a gas run.

#include "eqsolv/core/state.hpp"

#include <thermo/koefinp.hpp>

#include <string>

namespace vestral::eqsolv {

// Forms both vapours of the run's components at its T and p into s.pure.vapour: the record's gas
// is the run file's vapour less the amount by which the liquid's own formation data move it
// (the library's pure functions with and without that liquid). Nothing differs outside a
// vapour-liquid run from the bank or without such a liquid. Returns the library's status (0 when
// formed; otherwise both stay the run file's).
int formVapourOfRecord(GLGEWBER_STATE& s, thermo::ModelAreas& areas);

// Puts the record's gas (true) or the vapour over the liquid (false) into the run input and the
// pure values; nothing where the two do not differ.
void holdVapourOfRecord(GLGEWBER_STATE& s, bool record);

// ln of the factor by which component i's record gas lies above its vapour over the liquid in
// fugacity at the run's T and p; 0 where they do not differ.
double vapourOfRecordAbove(const GLGEWBER_STATE& s, int i);

// What the user reads of component i's vapour where the state holds the record's gas ("" where
// it does not): that it is the gas of a gas run, and the factor between the two vapours where it
// is beyond the one that marks such a liquid.
std::string vapourOfRecordNote(const GLGEWBER_STATE& s, int i);

} // namespace vestral::eqsolv
