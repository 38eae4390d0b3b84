#pragma once

// The windows and routines of this module as the shell reaches them (shell::dienste()).

#include "stand/Laufstand.hpp"
#include "shell/Dienste.hpp"
#include "shell/Fenster.hpp"

namespace vestral::reaction {

class frmStoechioMatrix;
class frmKModell;

// The matrix window on the project given.
class StoechioFensterDienst : public shell::FensterDienstVon<frmStoechioMatrix, shell::StoechioFenster> {
public:
    StoechioFensterDienst(projekt::Projekt& projekt, stand::Laufstand& laeufe);
    void optionenGeaendert() override;
};

// The model-choice window on the project given.
class ModellFensterDienst : public shell::FensterDienstVon<frmKModell> {
public:
    explicit ModellFensterDienst(projekt::Projekt& projekt);
    ~ModellFensterDienst() override;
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

// Registered by FensterAnmelden until it is destroyed.
struct ReaktionsFensterSatz {
    ReaktionsFensterSatz(projekt::Projekt& projekt, stand::Laufstand& laeufe);
    ~ReaktionsFensterSatz();
    ReaktionsFensterSatz(const ReaktionsFensterSatz&) = delete;
    ReaktionsFensterSatz& operator=(const ReaktionsFensterSatz&) = delete;
    StoechioFensterDienst stoechio;
    ModellFensterDienst modelle;
    ReaktionsDienste routinen;
};
// Registers the windows and the routines as the shell's reaction module.
void FensterAnmelden(ReaktionsFensterSatz& fenster);

}  // namespace vestral::reaction
