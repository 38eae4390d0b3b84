// EQSOLV: one equilibrium run in the current folder; the outcome is the status in FROM_DL2.DAT.
// A file that cannot be written or removed is reported on standard error, and the exit status
// is then 1.

#include "eqsolv/main/glgewber.hpp"

#include <common/run_files.hpp>

#include <exception>
#include <memory>
#include <string>

int main() {
    using namespace vestral::eqsolv;
    try {
        auto ctx = std::make_unique<RunContext>();
        // Trace modes of the solution methods on the console.
        LibraryCore core(consoleIo());
        GLGEWBER(*ctx, ".", core, systemClock);
        return vestral::reportFileErrors("EQSOLV", ctx->fileErrors);
    } catch (const std::exception& e) {
        // Out of memory or a library failure: the front end still needs the end marker.
        const int status = vestral::reportFileErrors("EQSOLV", {std::string("Abbruch: ") + e.what()});
        writeEndMarker(".");
        return status;
    }
}
