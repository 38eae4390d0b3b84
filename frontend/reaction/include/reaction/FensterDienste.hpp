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

// Registers the windows and fills ArbeitsMatrixBilden, Stoechio_Test and UnifacPruefen on the
// program-wide project state.
struct ReaktionsFensterSatz {
    StoechioFensterDienst stoechio;
    shell::FensterDienstVon<frmKModell> modelle;
};
void FensterAnmelden(ReaktionsFensterSatz& fenster);

}  // namespace vestral::reaction
