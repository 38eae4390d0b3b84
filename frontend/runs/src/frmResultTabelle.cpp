#include "runs/frmResultTabelle.hpp"

#include "runs/Ergebnisliste.hpp"
#include "platform/Twips.hpp"

namespace vestral::runs {

frmResultTabelle::frmResultTabelle(QWidget* parent)
    : Textfenster("frmResultTabelle", "txtDetails", QStringLiteral("  Ergebnis-Übersicht  (editierbar)"),
                  kHilfeErgebnisliste, parent) {}

void frmResultTabelle::Form_Load() { resize(platform::px(9720), platform::px(6000)); }

std::string frmResultTabelle::textBilden() { return ErgebnisBericht(shell::projekt(), ErgebnisdateiLesen()); }

TextfensterDienst<frmResultTabelle>& ergebnislisteFenster() {
    static TextfensterDienst<frmResultTabelle> d;
    return d;
}

}  // namespace vestral::runs
