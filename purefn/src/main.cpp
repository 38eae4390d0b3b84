// PUREFN: one run in the current folder; no arguments. A file that cannot be written or removed
// is reported on standard error, and the exit status is then 1.

#include "purefn/purefn.hpp"

#include <common/run_files.hpp>

int main() {
    return vestral::reportFileErrors("PUREFN", vestral::purefn::runPurefn("."));
}
