#pragma once

// Composition and weigh-in recipes of mixtures of 2 to 6 components. The routines read the
// count, molar masses, densities and the sample volume from the state and write its result
// arrays; a refused calculation leaves every result as it was.

#include "labtool/Dexil.hpp"

#include <array>
#include <string>

namespace vestral::labtool {

// Given values per component 1..n (index 0 unused): fractions in percent or masses in g.
using GemischVorgabe = std::array<double, 7>;

enum class GemischFehler {
    Keiner,
    NegativerWert,   // a given value below 0
    NegativeDichte,  // a density of the recipes not above 0
    SummeNull,       // the values add up to nothing, so no fraction can be formed
};

// The message shown for a refused calculation (empty for Keiner).
std::string GemischFehlerText(GemischFehler f);

// Task 1: mass fractions from mole fractions x.
GemischFehler MassenanteileAusStoffmengenanteilen(DexilZustand& z, const GemischVorgabe& x);
// Task 2: mole fractions from mass fractions w.
GemischFehler StoffmengenanteileAusMassenanteilen(DexilZustand& z, const GemischVorgabe& w);
// Task 3: both fractions from weighed masses m.
GemischFehler AnteileAusEinwaage(DexilZustand& z, const GemischVorgabe& m);
// Task 4: masses and volumes of the components for the sample volume, from mass fractions w
// (volumes taken as additive).
GemischFehler RezepturAusMassenanteilen(DexilZustand& z, const GemischVorgabe& w);
// Task 5: the same from mole fractions x.
GemischFehler RezepturAusStoffmengenanteilen(DexilZustand& z, const GemischVorgabe& x);

}  // namespace vestral::labtool
