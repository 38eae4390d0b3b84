#pragma once

// The windows and routines of this module as the shell reaches them (through Dienste).

#include "stand/Laufstand.hpp"
#include "shell/Dienste.hpp"
#include "shell/Fenster.hpp"

namespace vestral::reaction {

class frmStoechioMatrix;
class frmKModell;

// The matrix window on the project given, with the registry d.
class StoechioFensterDienst : public shell::FensterDienstVon<frmStoechioMatrix, shell::StoechioFenster> {
public:
    StoechioFensterDienst(projekt::Projekt& projekt, stand::Laufstand& laeufe, shell::Dienste& d);
    void optionenGeaendert() override;
};

// The model-choice window on the project given, with the registry d.
class ModellFensterDienst : public shell::FensterDienstVon<frmKModell> {
public:
    ModellFensterDienst(projekt::Projekt& projekt, shell::Dienste& d);
    ~ModellFensterDienst() override;
    // A window made anew lies at the area's top left, wherever the window it was opened from lies.
    void zeigen(bool modal) override;
};

// The working matrix, the stoichiometry test and the UNIFAC check on the groups given; the
// check's warning is shown in a message box.
class ReaktionsDienste : public shell::ReaktionsModul {
public:
    ReaktionsDienste(const projekt::Komponenten& komponenten, projekt::Reaktionen& reaktionen,
                     projekt::Modelle& modelle)
        : komponenten_(komponenten), reaktionen_(reaktionen), modelle_(modelle) {}
    void ArbeitsMatrixBilden() override;
    int Stoechio_Test() override;
    void UnifacPruefen() override;

private:
    const projekt::Komponenten& komponenten_;
    projekt::Reaktionen& reaktionen_;
    projekt::Modelle& modelle_;
};

// Registered in d by FensterAnmelden until it is destroyed.
struct ReaktionsFensterSatz {
    ReaktionsFensterSatz(projekt::Projekt& projekt, stand::Laufstand& laeufe, shell::Dienste& d);
    ~ReaktionsFensterSatz();
    ReaktionsFensterSatz(const ReaktionsFensterSatz&) = delete;
    ReaktionsFensterSatz& operator=(const ReaktionsFensterSatz&) = delete;
    shell::Dienste& dienste;
    StoechioFensterDienst stoechio;
    ModellFensterDienst modelle;
    ReaktionsDienste routinen;
};
// Registers the windows and the routines as the reaction module of the registry they were made with.
void FensterAnmelden(ReaktionsFensterSatz& fenster);

}  // namespace vestral::reaction
