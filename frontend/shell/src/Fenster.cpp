#include "shell/Fenster.hpp"

#include "platform/Handlerschutz.hpp"
#include "platform/MdiEinbettung.hpp"
#include "shell/Declare.hpp"
#include "shell/Sitzung.hpp"
#include "shell/mdiVestral.hpp"

#include <QMdiSubWindow>

#include <memory>

namespace vestral::shell {

namespace {
Sitzung* g_gesichert = nullptr;

[[maybe_unused]] const bool g_sicherungAngemeldet = [] {
    platform::zustandSicherungSetzen([] {
        if (!g_gesichert) return std::function<void()>([] {});
        Sitzung& s = *g_gesichert;
        auto vorher = std::make_shared<const Sitzung>(s);
        return std::function<void()>([&s, vorher] { s = *vorher; });
    });
    return true;
}();
}  // namespace

void SitzungSichern(Sitzung* sitzung) { g_gesichert = sitzung; }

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
