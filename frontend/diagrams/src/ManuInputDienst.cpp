#include "diagrams/ManuInputDienst.hpp"

#include "platform/Twips.hpp"

#include <QMdiArea>
#include <QMdiSubWindow>

#include <algorithm>

namespace vestral::diagrams {

void ManuInputFensterDienst::zeigen(bool modal) {
    const bool neu = !geladen();
    FensterDienstVon::zeigen(modal);
    auto* sub = qobject_cast<QMdiSubWindow*>(fenster()->parentWidget());
    if (neu && sub && sub->mdiArea()) {
        sub->resize(sub->size().expandedTo(sub->sizeHint()));
        sub->move(std::max(0, sub->mdiArea()->width() - sub->width() - platform::px(300)), platform::px(200));
    }
}

void ManuInputAnmelden(ManuInputFensterDienst& editor) { shell::dienste().fenster["frmManuInput"] = &editor; }

void XYEditorNeuOeffnen() {
    shell::FensterEntladen("frmManuInput");
    shell::FensterZeigen("frmManuInput");
}

}  // namespace vestral::diagrams
