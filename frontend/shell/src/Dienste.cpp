#include "shell/Dienste.hpp"

namespace vestral::shell {

Dienste& dienste() {
    static Dienste d;
    return d;
}

FensterDienst* fenster(const std::string& name) {
    const auto& f = dienste().fenster;
    const auto it = f.find(name);
    return it == f.end() ? nullptr : it->second;
}

bool FensterVorhanden(const std::string& name) { return fenster(name) != nullptr; }

bool FormGeladen(const std::string& name) {
    const auto* f = fenster(name);
    return f && f->geladen();
}

bool FormGeladen(const FensterDienst* f) {
    if (!f) return false;
    for (const auto& [name, eingetragen] : dienste().fenster)
        if (eingetragen == f) return f->geladen();
    return false;
}

void FensterEntladen(const std::string& name) {
    if (auto* f = fenster(name)) f->entladen();
}

bool FensterZeigen(const std::string& name, bool modal) {
    auto* f = fenster(name);
    if (!f) return false;
    f->zeigen(modal);
    return true;
}

void ProjektFensterEntladen() {
    for (const char* name : {"frmConditions", "frmStoffwahl", "frmCalcResults", "frmResultTabelle",
                             "frmThAnalysis", "frmKModell", "frmStoechioMatrix", "frmGraph2D",
                             "frmGraphInput", "frmCalcN0Min"})
        FensterEntladen(name);
}

}  // namespace vestral::shell
