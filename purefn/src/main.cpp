// PUREFN: one run in the current folder; no arguments. A file that cannot be written or removed
// is reported on standard error, and the exit status is then 1.

#include "purefn/purefn.hpp"

#include <iostream>

int main() {
    const std::vector<std::string> errors = purefn::runPurefn(".");
    for (const std::string& e : errors) std::cerr << "PUREFN: " << e << "\n";
    return errors.empty() ? 0 : 1;
}
