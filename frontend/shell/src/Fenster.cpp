#include "shell/Fenster.hpp"

#include "platform/Handlerschutz.hpp"
#include "platform/MdiEinbettung.hpp"
#include "shell/Declare.hpp"
#include "shell/Sitzung.hpp"
#include "shell/mdiVestral.hpp"

#include <QMdiSubWindow>
#include <QPointer>

#include <memory>

namespace vestral::shell {

platform::Sicherung SitzungsSicherung(Sitzung& sitzung) {
    return [&sitzung] {
        auto vorher = std::make_shared<const Sitzung>(sitzung);
        return std::function<void()>([&sitzung, vorher] { sitzung = *vorher; });
    };
}

QMdiSubWindow* FensterEinbetten(const Dienste& d, QWidget* fenster) {
    if (!fenster) return nullptr;
    mdiVestral* haupt = d.mdi;
    if (!haupt) {
        fenster->show();
        fenster->raise();
        return nullptr;
    }
    // guarded: the sub-windows go with the main window's area while the main window is destroyed
    QMdiSubWindow* sub =
        platform::InBereichEinbetten(haupt->mdiBereich(), fenster, [haupt = QPointer<mdiVestral>(haupt)] {
            if (haupt) haupt->eingabeSperreAktualisieren();
        });
    sub->setWindowIcon(haupt->windowIcon());
    return sub;
}

QMdiSubWindow* FensterModalEinbetten(const Dienste& d, QWidget* fenster) {
    QMdiSubWindow* sub = FensterEinbetten(d, fenster);
    if (sub) d.mdi->modalAnmelden(fenster);
    return sub;
}

}  // namespace vestral::shell
