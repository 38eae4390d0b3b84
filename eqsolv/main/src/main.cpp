// EQSOLV: one equilibrium run in the current folder; the outcome is the status in FROM_DL2.DAT.

#include "eqsolv/main/glgewber.hpp"

#include <exception>
#include <memory>

int main() {
    using namespace vestral::eqsolv;
    try {
        auto ctx = std::make_unique<RunContext>();
        // Trace modes of the solution methods on the console.
        LibraryCore core(consoleIo());
        GLGEWBER(*ctx, ".", core, systemClock);
    } catch (const std::exception&) {
        // Out of memory or a library failure: the front end still needs the end marker.
        writeEndMarker(".");
    }
    return 0;
}
