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

bool EingabenUebernehmen(const Fensterliste& f) {
    // the windows a modal step may come from first: a refusal is seen where keys can go
    FensterDienst* const reihe[] = {
        f.frmKModell,    f.frmStoechioMatrix, f.frmConditions, f.frmCalcResults, f.frmCalcN0Min,
        f.frmR_Input,    f.frmOptions,        f.frmStoffwahl,  f.frmMMInput,     f.frmResultTabelle,
        f.frmThAnalysis, f.frmGFenster,       f.frmGraph2D,    f.frmGraphInput,  f.frmManuInput,
        f.frmBankEdit,   f.frmExergietafel,   f.frmJOBACK,     f.frmPhantom};
    for (FensterDienst* w : reihe)
        if (w && !w->eingabenUebernehmen()) return false;
    return true;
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
