#include "editor/JobackDienste.hpp"

#include <QMdiArea>
#include <QMdiSubWindow>

#include <algorithm>

#include "platform/Twips.hpp"

namespace vestral::editor {

namespace {

QMdiSubWindow* unterfenster(QWidget* w) { return w ? qobject_cast<QMdiSubWindow*>(w->parentWidget()) : nullptr; }

}  // namespace

void JobackFensterDienst::zeigen(bool modal) {
    const bool neu = !geladen();
    FensterDienstVon::zeigen(modal);
    // right edge 200 twips left of the area's right edge, top 500 twips below its top
    if (QMdiSubWindow* sub = unterfenster(fenster()); sub && neu && sub->mdiArea())
        sub->move(std::max(0, sub->mdiArea()->width() - sub->width() - platform::px(200)), platform::px(500));
}

void JobackFensterAnmelden(JobackFensterDienst& joback) { shell::dienste().fenster["frmJOBACK"] = &joback; }

}  // namespace vestral::editor
