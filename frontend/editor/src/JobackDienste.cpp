/*
 * Creates the estimation window for the shell and places it inside the document area on its first
 * showing.
 */
#include "editor/JobackDienste.hpp"

#include "platform/MdiEinbettung.hpp"
#include "platform/Twips.hpp"

namespace vestral::editor {

JobackFensterDienst::JobackFensterDienst(shell::Sitzung& sitzung, const OffenerEditorPlatz& editorPlatz,
                                         const shell::Dienste& d)
    : FensterDienstVon(d, [this, &sitzung, &editorPlatz] {
          projekt::Projekt& p = sitzung.projekt;
          return new frmJOBACK({p.komponenten, p.modelle, p.verfuegbar}, {sitzung.editor, editorPlatz, ergebnisse_});
      }) {}

void JobackFensterDienst::zeigen(bool modal) {
    // Read before the base call, which loads the window. Only a fresh load is placed, so an
    // already open window keeps its position.
    const bool neu = !geladen();
    FensterDienstVon::zeigen(modal);
    // right edge 200 twips left of the area's right edge, top 500 twips below its top
    if (neu) platform::UnterfensterLegen(fenster(), {platform::px(200), platform::px(500), true});
}

void JobackFensterAnmelden(shell::Dienste& d, JobackFensterDienst& joback) { d.fenster.frmJOBACK = &joback; }

}  // namespace vestral::editor
