#include "shell/Dienste.hpp"

namespace vestral::shell {

Dienste& dienste() {
    static Dienste d;
    return d;
}

Fensterliste& fenster() { return dienste().fenster; }

bool FensterVorhanden(const FensterDienst* f) { return f != nullptr; }

bool FormGeladen(const FensterDienst* f) { return f && f->geladen(); }

void FensterEntladen(FensterDienst* f) {
    if (f) f->entladen();
}

bool FensterZeigen(FensterDienst* f, bool modal) {
    if (!f) return false;
    f->zeigen(modal);
    return true;
}

void StoffdatenZeigen(int stoff) {
    if (StoffdatenFenster* f = fenster().frmBankEdit) f->zeigenFuer(stoff);
}

void ProjektFensterEntladen() {
    const Fensterliste& f = fenster();
    FensterDienst* const reihe[] = {f.frmConditions, f.frmStoffwahl,      f.frmCalcResults, f.frmResultTabelle,
                                    f.frmThAnalysis, f.frmKModell,        f.frmStoechioMatrix, f.frmGraph2D,
                                    f.frmGraphInput, f.frmCalcN0Min};
    for (FensterDienst* w : reihe) FensterEntladen(w);
}

void ErgebnisFensterEntladen() {
    const Fensterliste& f = fenster();
    FensterDienst* const reihe[] = {f.frmCalcResults, f.frmResultTabelle, f.frmThAnalysis, f.frmGraph2D,
                                    f.frmGraphInput};
    for (FensterDienst* w : reihe) FensterEntladen(w);
}

}  // namespace vestral::shell
