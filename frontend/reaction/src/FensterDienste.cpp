#include "reaction/FensterDienste.hpp"

#include "reaction/Stoechiometrie.hpp"
#include "reaction/UnifacPruefen.hpp"
#include "reaction/frmKModell.hpp"
#include "reaction/frmStoechioMatrix.hpp"

namespace vestral::reaction {

void StoechioFensterDienst::optionenGeaendert() {
    if (geladen()) fenster()->optionenAnwenden();
}

void FensterAnmelden(ReaktionsFensterSatz& f) {
    auto& d = shell::dienste();
    d.fenster.frmStoechioMatrix = &f.stoechio;
    d.fenster.frmKModell = &f.modelle;
    d.ArbeitsMatrixBilden = [] { ArbeitsMatrixBilden(shell::projekt()); };
    d.Stoechio_Test = [] { return Stoechio_Test(shell::projekt()); };
    d.UnifacPruefen = [] { UnifacPruefen(shell::projekt().UnifacBefund); };
}

}  // namespace vestral::reaction
