#pragma once

// A window of another subsystem that only records being shown and closed.

#include "shell/Dienste.hpp"

#include <string>
#include <vector>

namespace vestral::reaction::test {

template <class Basis = shell::FensterDienst>
class AufzeichnendesFensterVon : public Basis {
public:
    std::vector<std::string> verlauf;
    bool offen = false;
    void zeigen(bool modal) override {
        offen = true;
        verlauf.push_back(modal ? "modal" : "zeigen");
    }
    void entladen() override {
        offen = false;
        verlauf.push_back("entladen");
    }
    bool geladen() const override { return offen; }
};

using AufzeichnendesFenster = AufzeichnendesFensterVon<>;

// The data editor: records the substance it was shown on.
class AufzeichnendesStoffdatenFenster : public AufzeichnendesFensterVon<shell::StoffdatenFenster> {
public:
    int stoff = -1;
    void zeigenFuer(int s) override {
        stoff = s;
        this->zeigen(false);
    }
};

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
