#include "runs/frmResultTabelle.hpp"

#include "runs/Ergebnisliste.hpp"
#include "platform/Twips.hpp"

namespace vestral::runs {

frmResultTabelle::frmResultTabelle(projekt::Projekt& projekt, const stand::Laufstand& laeufe, QWidget* parent)
    : Textfenster("frmResultTabelle", "txtDetails", QStringLiteral("  Ergebnis-Übersicht  (editierbar)"),
                  kHilfeErgebnisliste, parent),
      projekt_(projekt),
      laeufe_(laeufe) {}

void frmResultTabelle::Form_Load() { resize(platform::px(9720), platform::px(6000)); }

std::string frmResultTabelle::textBilden() { return ErgebnisBericht(projekt_, laeufe_, ErgebnisdateiLesen()); }

TextfensterDienst<frmResultTabelle>& ergebnislisteFenster(const shell::Fensterliste& fenster) {
    return registrierterDienst<TextfensterDienst<frmResultTabelle>>(fenster.frmResultTabelle);
}

}  // namespace vestral::runs
