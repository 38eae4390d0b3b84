/*
 * Keeps a nesting count for the hourglass cursor: SanduhrAn counts up and, on the first call only,
 * saves the current cursor; SanduhrAus counts down and restores that cursor once the count drops
 * below one.
 */
#include "shell/Sanduhr.hpp"

#include "platform/UiServices.hpp"
#include "shell/Declare.hpp"

namespace vestral::shell {

using platform::kZeigerSanduhr;
using platform::ui;

void SanduhrAn() {
    auto& p = projekt();
    ++p.Ansicht.SanduhrZaehler;
    if (p.Ansicht.SanduhrZaehler == 1) p.Ansicht.SanduhrZeiger = static_cast<std::int16_t>(ui().mauszeiger());
    if (ui().mauszeiger() != kZeigerSanduhr) ui().mauszeigerSetzen(kZeigerSanduhr);
}

void SanduhrAus() {
    auto& p = projekt();
    --p.Ansicht.SanduhrZaehler;
    if (p.Ansicht.SanduhrZaehler < 1) ui().mauszeigerSetzen(p.Ansicht.SanduhrZeiger);
}

}  // namespace vestral::shell
