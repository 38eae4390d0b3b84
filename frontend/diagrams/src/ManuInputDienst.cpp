#include "diagrams/ManuInputDienst.hpp"

#include "platform/MdiEinbettung.hpp"
#include "platform/Twips.hpp"

namespace vestral::diagrams {

void ManuInputFensterDienst::zeigen(bool modal) {
    const bool neu = !geladen();
    FensterDienstVon::zeigen(modal);
    if (!neu) return;
    platform::UnterfensterAnpassen(fenster());
    platform::UnterfensterLegen(fenster(), {platform::px(300), platform::px(200), true});
}

void ManuInputAnmelden(ManuInputFensterDienst& editor) { shell::dienste().fenster["frmManuInput"] = &editor; }

void XYEditorNeuOeffnen() {
    shell::FensterEntladen("frmManuInput");
    shell::FensterZeigen("frmManuInput");
}

}  // namespace vestral::diagrams
