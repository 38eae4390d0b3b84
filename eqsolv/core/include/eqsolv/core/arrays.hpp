#pragma once

// Fixed-size arrays of the solver run state, indexed from 1 as in the run files: the
// component-indexed types of the property library (per-component and per-reaction vectors of
// 21 places; square arrays 21 x 21, column-major with a leading dimension of 21).

#include "thermo/comp_array.hpp"

namespace vestral::eqsolv {

using thermo::CompArray;
using thermo::CompIntArray;
using thermo::CompMatrix;
using thermo::CompTexts;
using thermo::kMaxComp;

} // namespace vestral::eqsolv
