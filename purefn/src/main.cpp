// PUREFN: one run in the current folder; no arguments, no console output.

#include "purefn/purefn.hpp"

int main() {
    purefn::runPurefn(".");
    return 0;
}
