#include "platform/Sanduhr.hpp"

#include "platform/UiServices.hpp"

namespace vestral::platform {

namespace {
// Nesting depth (an unmatched SanduhrAus leaves it negative) and the pointer before the first one.
struct Sanduhrstand {
    int zaehler = 0;
    int zeiger = 0;
};
Sanduhrstand g_sanduhr;
}  // namespace

void SanduhrAn() {
    ++g_sanduhr.zaehler;
    if (g_sanduhr.zaehler == 1) g_sanduhr.zeiger = ui().mauszeiger();
    if (ui().mauszeiger() != kZeigerSanduhr) ui().mauszeigerSetzen(kZeigerSanduhr);
}

void SanduhrAus() {
    --g_sanduhr.zaehler;
    if (g_sanduhr.zaehler < 1) ui().mauszeigerSetzen(g_sanduhr.zeiger);
}

int SanduhrTiefe() { return g_sanduhr.zaehler; }

void SanduhrBis(int tiefe) {
    while (g_sanduhr.zaehler > tiefe) SanduhrAus();
}

}  // namespace vestral::platform
