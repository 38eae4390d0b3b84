// EQSOLV: one equilibrium run in the current folder; the outcome is the status in FROM_DL2.DAT.
// A file that cannot be written or removed is reported on standard error, and the exit status
// is then 1.

#include "eqsolv/main/glgewber.hpp"

#include <exception>
#include <iostream>
#include <memory>

int main() {
    using namespace vestral::eqsolv;
    try {
        auto ctx = std::make_unique<RunContext>();
        // Trace modes of the solution methods on the console.
        LibraryCore core(consoleIo());
        GLGEWBER(*ctx, ".", core, systemClock);
        for (const std::string& e : ctx->fileErrors) std::cerr << "EQSOLV: " << e << "\n";
        return ctx->fileErrors.empty() ? 0 : 1;
    } catch (const std::exception& e) {
        // Out of memory or a library failure: the front end still needs the end marker.
        std::cerr << "EQSOLV: Abbruch: " << e.what() << "\n";
        writeEndMarker(".");
        return 1;
    }
}
