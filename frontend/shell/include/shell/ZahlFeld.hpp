#pragma once

// The numeric boxes' key filter lives in the platform layer (the laboratory tool shares it).

#include "platform/ZahlFeld.hpp"

namespace vestral::shell {

using platform::GetippteZahl;
using platform::ZahlFeld;
using platform::ZahlFeldLesen;
using platform::ZahlTasteBehandeln;

}  // namespace vestral::shell
