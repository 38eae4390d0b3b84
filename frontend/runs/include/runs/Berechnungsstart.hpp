#pragma once

// The launch of a calculation ("Weiter >" of the conditions window), the equilibrium run as the
// windows use it, the equilibrium-mixture command of the result window, and the registration of
// the result window with the shell.

#include "conditions/LaufStart.hpp"
#include "runs/Laeufe.hpp"
#include "shell/Dienste.hpp"

#include <QPointer>

namespace vestral::conditions {
class frmConditions;
}

namespace vestral::runs {

class frmCalcResults;

// The result window as the shell reaches it ("frmCalcResults"); it exists at most once.
class ErgebnisFensterDienst : public shell::ErgebnisFenster {
public:
    void zeigen(bool modal) override;
    void entladen() override;
    bool geladen() const override;
    void fokus() override;
    // Caption of "cmdGrafik".
    void grafikKnopfText(const std::string& text) override;
    // The open window; with erzeugen a closed one is created and loaded (still hidden).
    frmCalcResults* fenster(bool erzeugen = false);

private:
    QPointer<frmCalcResults> fenster_;
};

ErgebnisFensterDienst& ergebnisFenster();

// cmdWeiter_1_Click of the conditions window.
class Berechnungsstart : public conditions::LaufStarter {
public:
    void weiter(conditions::BedingungenZugriff& fenster) override;
};

// Registers the result window and the launch.
void LaeufeAnmelden();

// Time limits of the runs the windows start.
Zeitgrenzen& laufZeitgrenzen();

// One run of the solver in the program folder: the conditions window's caption shows the run;
// an error status closes the result window.
GleichgewichtLauf GleichgewichtRechnen();
// The result window's command "Gleichgewichts- gemisch berechnen".
void GemischBerechnen();

// A message box of the given style.
void Melden(const Meldung& m);

}  // namespace vestral::runs
