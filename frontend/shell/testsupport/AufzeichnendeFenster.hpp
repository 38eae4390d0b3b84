#pragma once

// A window of another subsystem that only records being shown ("zeigen" or "modal") and closed.

#include "shell/Dienste.hpp"

#include <string>
#include <vector>

namespace vestral::shell::test {

template <class Basis = FensterDienst>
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
class AufzeichnendesStoffdatenFenster : public AufzeichnendesFensterVon<StoffdatenFenster> {
public:
    int stoff = -1;
    void zeigenFuer(int s) override {
        stoff = s;
        zeigen(false);
    }
};

}  // namespace vestral::shell::test
