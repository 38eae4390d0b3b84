#pragma once

// Recording doubles of the windows the reaction windows open.

#include "AufzeichnendeFenster.hpp"
#include "shell/Dienste.hpp"

#include <string>
#include <vector>

namespace vestral::reaction::test {

using shell::test::AufzeichnendesFenster;
using shell::test::AufzeichnendesFensterVon;
using shell::test::AufzeichnendesStoffdatenFenster;

class AufzeichnendesMatrixfenster : public AufzeichnendesFensterVon<shell::StoechioFenster> {
public:
    void optionenGeaendert() override {}
};

// Main window double: records the workflow switches.
struct Hauptfenster : shell::Hauptfenster {
    std::vector<std::pair<shell::Arbeitsschritt, bool>> schaltungen;
    void schalten(shell::Arbeitsschritt a, bool an) override { schaltungen.emplace_back(a, an); }
    void kStopZeigen(bool) override {}
    bool zuletzt(shell::Arbeitsschritt a) const {
        for (auto it = schaltungen.rbegin(); it != schaltungen.rend(); ++it)
            if (it->first == a) return it->second;
        return false;
    }
};

}  // namespace vestral::reaction::test
