#pragma once

// The launch of a calculation ("Weiter >" of the conditions window), the equilibrium run as the
// windows use it, the equilibrium-mixture command of the result window, and the registration of
// the module's windows and services with the shell.

#include "conditions/LaufStart.hpp"
#include "runs/Laeufe.hpp"
#include "stand/Laufstand.hpp"
#include "runs/ProtokollDienst.hpp"
#include "runs/frmGFenster.hpp"
#include "runs/frmResultTabelle.hpp"
#include "runs/frmThAnalysis.hpp"
#include "shell/Dienste.hpp"
#include "shell/Sitzung.hpp"

#include <QPointer>

namespace vestral::databank {
class OffeneBank;
}

namespace vestral::conditions {
class frmConditions;
}

namespace vestral::runs {

class frmCalcResults;

// The result window as the shell reaches it ("frmCalcResults"); it exists at most once.
class ErgebnisFensterDienst : public shell::ErgebnisFenster {
public:
    ErgebnisFensterDienst(projekt::Projekt& projekt, stand::Laufstand& laeufe, stand::Grafikstand& grafik,
                          shell::Dienste& d)
        : projekt_(projekt), laeufe_(laeufe), grafik_(grafik), dienste_(d) {}
    void zeigen(bool modal) override;
    void entladen() override;
    bool geladen() const override;
    void fokus() override;
    bool eingabenUebernehmen() override;
    // Caption of "cmdGrafik".
    void grafikKnopfText(const std::string& text) override;
    // The open window; with erzeugen a closed one is created and loaded (still hidden).
    frmCalcResults* fenster(bool erzeugen = false);

private:
    projekt::Projekt& projekt_;
    stand::Laufstand& laeufe_;
    stand::Grafikstand& grafik_;
    shell::Dienste& dienste_;
    QPointer<frmCalcResults> fenster_;
};

// The service of the result window registered in the window list given.
ErgebnisFensterDienst& ergebnisFenster(const shell::Fensterliste& fenster);

// cmdWeiter_1_Click of the conditions window; the pure-substance run reads the open bank, the
// windows it opens are those of the registry d.
class Berechnungsstart : public conditions::LaufStarter {
public:
    Berechnungsstart(shell::Sitzung& sitzung, const databank::OffeneBank& bank, shell::Dienste& d)
        : projekt_(sitzung.projekt), laeufe_(sitzung.laeufe), grafik_(sitzung.grafik), bank_(bank), dienste_(d) {}
    void weiter(conditions::BedingungenZugriff& fenster) override;

private:
    projekt::Projekt& projekt_;
    stand::Laufstand& laeufe_;
    stand::Grafikstand& grafik_;
    const databank::OffeneBank& bank_;
    shell::Dienste& dienste_;
};

// The module's windows, the launch and the protocol services on the session's project and run
// state and the open bank; registered in d while the object lives.
class LaufDienste {
public:
    LaufDienste(shell::Sitzung& sitzung, const databank::OffeneBank& bank, shell::Dienste& d);
    ~LaufDienste();
    LaufDienste(const LaufDienste&) = delete;
    LaufDienste& operator=(const LaufDienste&) = delete;

private:
    shell::Dienste& dienste_;
    ErgebnisFensterDienst ergebnis_;
    Berechnungsstart start_;
    ProtokollDienst protokoll_;
    TextfensterDienst<frmResultTabelle> liste_;
    TextfensterDienst<frmThAnalysis> analyse_;
    GFensterDienst g_;
};

// Time limits of the runs the windows start.
Zeitgrenzen& laufZeitgrenzen();

// One run of the solver in the program folder: the conditions window's caption shows the run;
// an error status closes the result window (both windows of the list given).
GleichgewichtLauf GleichgewichtRechnen(projekt::Projekt& p, stand::Laufstand& l, const shell::Fensterliste& fenster);
// The result window's command "Gleichgewichts- gemisch berechnen".
void GemischBerechnen(projekt::Projekt& p, stand::Laufstand& l, stand::Grafikstand& grafik,
                      const shell::Fensterliste& fenster);

// A message box of the given style.
void Melden(const Meldung& m);

}  // namespace vestral::runs
