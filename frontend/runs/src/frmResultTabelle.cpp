#include "runs/frmResultTabelle.hpp"

#include "runs/Ergebnisliste.hpp"
#include "platform/Twips.hpp"

namespace vestral::runs {

namespace {
using platform::kTwips;
}

frmResultTabelle::frmResultTabelle(QWidget* parent)
    : Textfenster("frmResultTabelle", "txtDetails", QStringLiteral("  Ergebnis-Übersicht  (editierbar)"),
                  kHilfeErgebnisliste, parent) {}

void frmResultTabelle::Form_Load() { resize(9720 / kTwips, 6000 / kTwips); }

std::string frmResultTabelle::textBilden() { return ErgebnisBericht(shell::projekt(), ErgebnisdateiLesen()); }

TextfensterDienst<frmResultTabelle>& ergebnislisteFenster() {
    static TextfensterDienst<frmResultTabelle> d;
    return d;
}

}  // namespace vestral::runs
