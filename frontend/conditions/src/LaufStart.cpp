/*
 * Holds one process-wide LaufStarter pointer, null until LaufStarterSetzen sets it; laufStarter
 * returns it.
 */
#include "conditions/LaufStart.hpp"

namespace vestral::conditions {

namespace {
LaufStarter*& starterZeiger() {
    static LaufStarter* s = nullptr;
    return s;
}
}  // namespace

LaufStarter* laufStarter() { return starterZeiger(); }
void LaufStarterSetzen(LaufStarter* starter) { starterZeiger() = starter; }

}  // namespace vestral::conditions
