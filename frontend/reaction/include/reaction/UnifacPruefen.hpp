#pragma once

// The UNIFAC check: whether modified and original UNIFAC can serve the current mixture.

#include "shell/Declare.hpp"

#include <optional>
#include <string>
#include <vector>

namespace vestral::reaction {

// What the check leaves besides its findings.
struct UnifacPruefung {
    // Text of the message box titled "Warnung" naming the missing parameter files; none when
    // both files are there.
    std::optional<std::string> warnung;
    // Coefficients 0..N of the last test evaluation (empty when no test ran).
    std::vector<double> gamma;
};

// Tests both methods on the mixture at an equimolar composition, writes the six findings into
// befund (callers pass modelle.UnifacBefund) and sets modelle.UnifacOK.
UnifacPruefung UnifacPruefen(projekt::UnifacBefundSatz& befund, const projekt::Komponenten& komponenten,
                             projekt::Modelle& modelle);

}  // namespace vestral::reaction
