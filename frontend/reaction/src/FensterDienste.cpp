#include "reaction/FensterDienste.hpp"

#include "reaction/Stoechiometrie.hpp"
#include "reaction/UnifacPruefen.hpp"
#include "reaction/frmKModell.hpp"
#include "reaction/frmStoechioMatrix.hpp"

namespace vestral::reaction {

void StoechioFensterDienst::optionenGeaendert() {
    if (geladen()) fenster()->optionenAnwenden();
}

namespace {

class ReaktionsDienste : public shell::ReaktionsModul {
public:
    void ArbeitsMatrixBilden() override { reaction::ArbeitsMatrixBilden(shell::projekt()); }
    int Stoechio_Test() override { return reaction::Stoechio_Test(shell::projekt()); }
    void UnifacPruefen() override { reaction::UnifacPruefen(shell::projekt().UnifacBefund); }
};

}  // namespace

void FensterAnmelden(ReaktionsFensterSatz& f) {
    auto& d = shell::dienste();
    d.fenster.frmStoechioMatrix = &f.stoechio;
    d.fenster.frmKModell = &f.modelle;
    static ReaktionsDienste dienste;
    d.reaktion = &dienste;
}

}  // namespace vestral::reaction
