#include "shell/Fenster.hpp"

#include "platform/MdiEinbettung.hpp"
#include "shell/mdiVestral.hpp"

#include <QMdiSubWindow>

namespace vestral::shell {

QMdiSubWindow* FensterEinbetten(QWidget* fenster) {
    if (!fenster) return nullptr;
    mdiVestral* haupt = mdiVestral::instanz();
    if (!haupt) {
        fenster->show();
        fenster->raise();
        return nullptr;
    }
    QMdiSubWindow* sub = platform::InBereichEinbetten(haupt->mdiBereich(), fenster, [] {
        if (auto* h = mdiVestral::instanz()) h->eingabeSperreAktualisieren();
    });
    sub->setWindowIcon(haupt->windowIcon());
    return sub;
}

QMdiSubWindow* FensterModalEinbetten(QWidget* fenster) {
    QMdiSubWindow* sub = FensterEinbetten(fenster);
    if (auto* haupt = mdiVestral::instanz(); haupt && sub) haupt->modalAnmelden(fenster);
    return sub;
}

}  // namespace vestral::shell
