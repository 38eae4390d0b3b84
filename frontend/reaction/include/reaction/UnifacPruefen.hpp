#pragma once

// The UNIFAC check: whether modified and original UNIFAC can serve the current mixture.

#include "shell/Declare.hpp"

namespace vestral::platform {
class UiServices;
}

namespace vestral::reaction {

// Tests both methods on the mixture of p at an equimolar composition and writes the six
// findings into befund (callers pass p.UnifacBefund), sets p.UnifacOK and leaves the
// coefficients of the last test evaluation in p.UnifacGamma. A missing parameter file is
// reported in one message box titled "Warnung".
void UnifacPruefen(shell::UnifacBefundSatz& befund, shell::Projekt& p, platform::UiServices& ui);

}  // namespace vestral::reaction
