#include "diagrams/FensterDienste.hpp"

#include "diagrams/GraphZentrale.hpp"
#include "platform/Twips.hpp"

#include <QMdiArea>
#include <QMdiSubWindow>

#include <algorithm>

namespace vestral::diagrams {

namespace {

QMdiSubWindow* unterfenster(QWidget* w) { return w ? qobject_cast<QMdiSubWindow*>(w->parentWidget()) : nullptr; }

}  // namespace

void DiagrammFensterDienst::zeigen(bool modal) {
    const bool neu = !geladen();
    FensterDienstVon::zeigen(modal);
    if (QMdiSubWindow* sub = unterfenster(fenster()); sub && neu) sub->move(0, platform::px(1200));
    fenster()->Form_Activate();
}

void DiagrammFensterDienst::knopfDruecken(const std::string& knopf) {
    if (!geladen()) zeigen(false);
    FensterDienstVon::knopfDruecken(knopf);
}

void AuswahlFensterDienst::zeigen(bool modal) {
    FensterDienstVon::zeigen(modal);
    if (QMdiSubWindow* sub = unterfenster(fenster()); sub && sub->mdiArea())
        sub->move(std::max(0, sub->mdiArea()->width() - sub->width() - platform::px(200)),
                  platform::px(5700));
}

void FensterAnmelden(DiagrammFensterDienst& diagramm, AuswahlFensterDienst& auswahl) {
    shell::dienste().fenster["frmGraph2D"] = &diagramm;
    shell::dienste().fenster["frmGraphInput"] = &auswahl;
    shell::dienste().DiagrammVorbereiten = DiagrammVorbereiten;
}

}  // namespace vestral::diagrams
