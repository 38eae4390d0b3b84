#pragma once

// Test doubles for the window tests: a recording launch and recording windows of the shell.

#include "conditions/LaufDateien.hpp"
#include "conditions/LaufStart.hpp"
#include "shell/Sitzung.hpp"
#include "AufzeichnendeFenster.hpp"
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
        prozessModusBeimAufruf = sitzung->projekt.bedingungen.ProzessModus;
        if (!f.TundPLesen()) return;
        if (!f.StoffmengenPruefen()) return;
        if (f.XiVorgabeGewaehlt() && !f.XiVorgabePruefen()) return;
        letztes = GleichgewichtEingabeSchreiben(sitzung->projekt, sitzung->laeufe.Reinstofflauf, ordner);
        if (letztes) ++gestartet;
        if (f.AnfangswertModus()) {
            f.StartwerteZeigen(" .0245", " -12.5");
            sitzung->projekt.bedingungen.ProzessModus = 1;  // a launch may change the mode; the window restores it
        }
    }
};

using shell::test::AufzeichnendesFenster;
using shell::test::AufzeichnendesFensterVon;
using shell::test::AufzeichnendesStoffdatenFenster;

class AufzeichnendesErgebnisfenster : public AufzeichnendesFensterVon<shell::ErgebnisFenster> {
public:
    void grafikKnopfText(const std::string&) override {}
};

class AufzeichnendesMatrixfenster : public AufzeichnendesFensterVon<shell::StoechioFenster> {
public:
    void optionenGeaendert() override {}
};

}  // namespace vestral::conditions::test
