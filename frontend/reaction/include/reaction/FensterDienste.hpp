#pragma once

// The windows and routines of this module as the shell reaches them (shell::dienste()).

#include "shell/Dienste.hpp"
#include "shell/Fenster.hpp"

namespace vestral::reaction {

class frmStoechioMatrix;
class frmKModell;

class StoechioFensterDienst : public shell::FensterDienstVon<frmStoechioMatrix, shell::StoechioFenster> {
public:
    void optionenGeaendert() override;
};

// Registers the windows, and the working matrix, the stoichiometry test and the UNIFAC check on
// the program-wide project state as the shell's reaction module.
struct ReaktionsFensterSatz {
    StoechioFensterDienst stoechio;
    shell::FensterDienstVon<frmKModell> modelle;
};
void FensterAnmelden(ReaktionsFensterSatz& fenster);

}  // namespace vestral::reaction
