#include "diagrams/ManuInputDienst.hpp"

#include "platform/MdiEinbettung.hpp"
#include "platform/Twips.hpp"

namespace vestral::diagrams {

ManuInputFensterDienst::ManuInputFensterDienst(shell::Sitzung& sitzung, shell::Dienste& d)
    : FensterDienstVon(d, [&sitzung, &d] {
          return new frmManuInput(sitzung.projekt.optionen, sitzung.projekt.umgebung, sitzung.grafik, d);
      }) {}

void ManuInputFensterDienst::zeigen(bool modal) {
    const bool neu = !geladen();
    FensterDienstVon::zeigen(modal);
    if (!neu) return;
    platform::UnterfensterAnpassen(fenster());
    platform::UnterfensterLegen(fenster(), {platform::px(300), platform::px(200), true});
}

void ManuInputFensterDienst::befehl(shell::XYBefehl b) {
    switch (b) {
    case shell::XYBefehl::Kopieren: knopfDruecken("cmdClipboard"); break;
    case shell::XYBefehl::Einfuegen: knopfDruecken("cmdClipEinfuegen"); break;
    case shell::XYBefehl::MarkierteLoeschen: knopfDruecken("cmdEraseSelected"); break;
    case shell::XYBefehl::AllesLoeschen: knopfDruecken("cmdErase"); break;
    }
}

void ManuInputAnmelden(shell::Dienste& d, ManuInputFensterDienst& editor) { d.fenster.frmManuInput = &editor; }

void XYEditorNeuOeffnen(const shell::Fensterliste& fenster) {
    shell::FensterEntladen(fenster.frmManuInput);
    shell::FensterZeigen(fenster.frmManuInput);
}

}  // namespace vestral::diagrams
