#include "shell/Sanduhr.hpp"

#include "platform/UiServices.hpp"
#include "shell/Declare.hpp"

namespace vestral::shell {

using platform::kZeigerSanduhr;
using platform::ui;

void SanduhrAn() {
    auto& p = projekt();
    ++p.SanduhrZaehler;
    if (p.SanduhrZaehler == 1) p.SanduhrZeiger = static_cast<std::int16_t>(ui().mauszeiger());
    if (ui().mauszeiger() != kZeigerSanduhr) ui().mauszeigerSetzen(kZeigerSanduhr);
}

void SanduhrAus() {
    auto& p = projekt();
    --p.SanduhrZaehler;
    if (p.SanduhrZaehler < 1) ui().mauszeigerSetzen(p.SanduhrZeiger);
}

}  // namespace vestral::shell
