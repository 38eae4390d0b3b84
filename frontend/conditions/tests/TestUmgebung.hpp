#pragma once

// Test doubles for the window tests: a recording launch and recording windows of the shell.

#include "conditions/LaufDateien.hpp"
#include "conditions/LaufStart.hpp"
#include "shell/Sitzung.hpp"
#include "shell/Dienste.hpp"

#include <filesystem>
#include <string>
#include <vector>

namespace vestral::conditions::test {

// Does what the launch does before a run: the window's checks, then the run file; records
// whether the solver would be started.
class AufzeichnenderStarter : public LaufStarter {
public:
    std::filesystem::path ordner;
    shell::Sitzung* sitzung = nullptr;  // what the window under test works on
    int aufrufe = 0;
    int gestartet = 0;
    bool anfangswertModus = false;
    int prozessModusBeimAufruf = 0;
    LaufDateiErgebnis letztes;

    void weiter(BedingungenZugriff& f) override {
        ++aufrufe;
        anfangswertModus = f.AnfangswertModus();
        prozessModusBeimAufruf = sitzung->projekt.ProzessModus;
        if (!f.TundPLesen()) return;
        if (!f.StoffmengenPruefen()) return;
        if (f.XiVorgabeGewaehlt() && !f.XiVorgabePruefen()) return;
        letztes = GleichgewichtEingabeSchreiben(sitzung->projekt, sitzung->laeufe.Reinstofflauf, ordner);
        if (letztes) ++gestartet;
        if (f.AnfangswertModus()) {
            f.StartwerteZeigen(" .0245", " -12.5");
            sitzung->projekt.ProzessModus = 1;  // a launch may change the mode; the window restores it
        }
    }
};

template <class Basis = shell::FensterDienst>
class AufzeichnendesFensterVon : public Basis {
public:
    std::vector<std::string> verlauf;
    bool offen = false;
    void zeigen(bool) override {
        offen = true;
        verlauf.push_back("zeigen");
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

class AufzeichnendesErgebnisfenster : public AufzeichnendesFensterVon<shell::ErgebnisFenster> {
public:
    void grafikKnopfText(const std::string&) override {}
};

class AufzeichnendesMatrixfenster : public AufzeichnendesFensterVon<shell::StoechioFenster> {
public:
    void optionenGeaendert() override {}
};

}  // namespace vestral::conditions::test
