#include "shell/Dienste.hpp"

namespace vestral::shell {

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

void StoffdatenZeigen(const Fensterliste& fenster, int stoff) {
    if (StoffdatenFenster* f = fenster.frmBankEdit) f->zeigenFuer(stoff);
}

void ProjektFensterEntladen(const Fensterliste& f) {
    FensterDienst* const reihe[] = {f.frmConditions, f.frmStoffwahl,      f.frmCalcResults, f.frmResultTabelle,
                                    f.frmThAnalysis, f.frmKModell,        f.frmStoechioMatrix, f.frmGraph2D,
                                    f.frmGraphInput, f.frmCalcN0Min};
    for (FensterDienst* w : reihe) FensterEntladen(w);
}

void ErgebnisFensterEntladen(const Fensterliste& f) {
    FensterDienst* const reihe[] = {f.frmCalcResults, f.frmResultTabelle, f.frmThAnalysis, f.frmGraph2D,
                                    f.frmGraphInput};
    for (FensterDienst* w : reihe) FensterEntladen(w);
}

std::string BankLeseFehler(bool fehler, const std::string& grund, const std::string& fehltText) {
    return fehler && !grund.empty() ? "nicht lesbar: " + grund : fehltText;
}

}  // namespace vestral::shell
