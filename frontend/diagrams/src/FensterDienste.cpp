/*
 * Wires the two diagram windows into the shell services. Each service hands FensterDienstVon a
 * factory lambda that builds its form. FensterAnmelden publishes both services in the window list,
 * and the diagram service also becomes the diagrams handler. Commands reach the diagram window as
 * button presses, and a press first shows the window if it is not loaded.
 */
#include "diagrams/FensterDienste.hpp"

#include "diagrams/GraphZentrale.hpp"
#include "platform/MdiEinbettung.hpp"
#include "platform/Twips.hpp"

namespace vestral::diagrams {

DiagrammFensterDienst::DiagrammFensterDienst(shell::Sitzung& sitzung, shell::Dienste& d)
    : FensterDienstVon(d,
                       [&sitzung, &d] {
                           // The lambda captures sitzung and d by reference, so both must outlive
                           // the service.
                           return new frmGraph2D(sitzung.projekt, sitzung.grafik, sitzung.editor, sitzung.laeufe, d);
                       }),
      sitzung_(sitzung) {}

void DiagrammFensterDienst::DiagrammVorbereiten() {
    const projekt::Projekt& p = sitzung_.projekt;
    diagrams::DiagrammVorbereiten(p.komponenten, p.modelle, p.bedingungen, sitzung_.editor, sitzung_.grafik,
                                  dienste_.fenster);
}

AuswahlFensterDienst::AuswahlFensterDienst(shell::Sitzung& sitzung, shell::Dienste& d)
    : FensterDienstVon(
          d, [&sitzung, &d] { return new frmGraphInput(sitzung.projekt, sitzung.grafik, sitzung.editor, d); }) {}

void DiagrammFensterDienst::zeigen(bool modal) {
    // This is read before the base call loads the form. The window is placed only on its first
    // load, so showing it again keeps its current placement.
    const bool neu = !geladen();
    FensterDienstVon::zeigen(modal);
    if (neu) platform::UnterfensterLegen(fenster(), {0, platform::px(1200)});
    fenster()->Form_Activate();
}

void DiagrammFensterDienst::knopfDruecken(const std::string& knopf) {
    // The window is shown non-modally first, so the press acts on a loaded form.
    if (!geladen()) zeigen(false);
    FensterDienstVon::knopfDruecken(knopf);
}

void DiagrammFensterDienst::befehl(shell::DiagrammBefehl b) {
    switch (b) {
    case shell::DiagrammBefehl::Zeichnen: knopfDruecken("cmdDraw"); break;
    case shell::DiagrammBefehl::HandKurve: knopfDruecken("cmdManuKurve"); break;
    case shell::DiagrammBefehl::HandPunkte: knopfDruecken("cmdManuPoints"); break;
    }
}

void AuswahlFensterDienst::zeigen(bool modal) {
    FensterDienstVon::zeigen(modal);
    platform::UnterfensterLegen(fenster(), {platform::px(200), platform::px(5700), true});
}

// The same DiagrammFensterDienst object serves as window frmGraph2D and as the diagrams handler.
void FensterAnmelden(shell::Dienste& d, DiagrammFensterDienst& diagramm, AuswahlFensterDienst& auswahl) {
    d.fenster.frmGraph2D = &diagramm;
    d.fenster.frmGraphInput = &auswahl;
    d.diagramme = &diagramm;
}

}  // namespace vestral::diagrams
