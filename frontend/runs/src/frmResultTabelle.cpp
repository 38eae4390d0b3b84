#include "runs/frmResultTabelle.hpp"

#include "runs/Ergebnisliste.hpp"

namespace vestral::runs {

namespace {
constexpr int kTwips = 15;  // twips per pixel at 96 dpi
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
