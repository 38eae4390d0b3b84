// Main of a module's Qt Test executable: the first argument names the test class to run.
#include "platform/QtTestKlassen.hpp"

#include <cstdio>
#include <vector>

int main(int argc, char** argv) {
    const auto& klassen = vestral::testklassen::qtTestKlassen();
    const auto gefunden = argc > 1 ? klassen.find(argv[1]) : klassen.end();
    if (gefunden == klassen.end()) {
        std::fprintf(stderr, "usage: %s <test class> [QTest arguments]\ntest classes:\n", argv[0]);
        for (const auto& [name, lauf] : klassen) std::fprintf(stderr, "  %s\n", name.c_str());
        return 2;
    }
    // QTest sees the program name and the arguments after the class name.
    std::vector<char*> rest{argv[0]};
    rest.insert(rest.end(), argv + 2, argv + argc);
    rest.push_back(nullptr);
    return gefunden->second(argc - 1, rest.data());
}
