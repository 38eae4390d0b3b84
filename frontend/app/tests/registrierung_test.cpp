// Two module registrations with their main windows in one process: each main window opens the
// windows of its own registry, in its own document area, on its own session; a main window that
// is gone is no longer reached through its registry.

#include "platform/QtTestKlassen.hpp"
#include "ModuleAnmelden.hpp"
#include "platform/MdiEinbettung.hpp"
#include "platform/ScriptedUi.hpp"
#include "shell/Routinen.hpp"
#include "shell/Fenster.hpp"
#include "shell/frmOptions.hpp"
#include "shell/mdiVestral.hpp"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QCoreApplication>
#include <QEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QStringList>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

using namespace vestral;
using shell::mdiVestral;

namespace {

// One program as main() builds it: the session, the registration, the main window on both.
struct Programm {
    shell::Sitzung sitzung;
    app::ModuleAnmelden module{sitzung};
    std::unique_ptr<mdiVestral> haupt = std::make_unique<mdiVestral>(sitzung, module.registrierte());

    Programm() {
        haupt->resize(1024, 768);
        haupt->show();
        haupt->starten(QString());
    }
    shell::Fensterliste& fenster() { return module.registrierte().fenster; }
    // The windows shown in this main window's document area, by name (the zero-size placeholder
    // "Hauptfenster" shown at the start is none of them).
    QStringList eingebettet() const {
        QStringList namen;
        for (const QMdiSubWindow* sub : haupt->mdiBereich()->subWindowList())
            if (QWidget* w = platform::EingebettetesFenster(sub); w && sub->isVisible() && w->objectName() != QLatin1String("frmPhantom"))
                namen << w->objectName();
        return namen;
    }
    shell::frmOptions* optionen() const { return haupt->findChild<shell::frmOptions*>(); }
};

}  // namespace

class RegistrierungTest : public QObject {
    Q_OBJECT

    QTemporaryDir ordner_;
    std::unique_ptr<platform::ScriptedUi> ui_;
    std::unique_ptr<platform::UiTausch> tausch_;

private slots:
    void init() {
        QVERIFY(ordner_.isValid());
        shell::ProgrammVerzeichnisFestlegen(ordner_.path().toStdString());
        ui_ = std::make_unique<platform::ScriptedUi>();
        tausch_ = std::make_unique<platform::UiTausch>(*ui_);
    }
    void cleanup() {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        tausch_.reset();
        ui_.reset();
    }

    // Both programs at once: "Optionen" of each main window opens its own options window, inside
    // it, on its own project.
    void zweiHauptfensterZeigenJeIhreFenster() {
        Programm a, b;
        QVERIFY(a.fenster().frmOptions != b.fenster().frmOptions);
        a.sitzung.projekt.optionen.CpWarnungAus = true;
        b.sitzung.projekt.optionen.CpWarnungAus = false;

        a.haupt->aktion(QStringLiteral("mnuOptions"))->trigger();
        QCOMPARE(a.eingebettet(), QStringList{QStringLiteral("frmOptions")});
        QVERIFY(b.eingebettet().isEmpty());
        QVERIFY(a.optionen() && a.optionen()->chkCpWarnung->isChecked());

        b.haupt->aktion(QStringLiteral("mnuOptions"))->trigger();
        QCOMPARE(b.eingebettet(), QStringList{QStringLiteral("frmOptions")});
        QVERIFY(b.optionen() && !b.optionen()->chkCpWarnung->isChecked());
        QCOMPARE(a.eingebettet(), QStringList{QStringLiteral("frmOptions")});  // the first stays where it was
        QVERIFY(a.optionen() != b.optionen());

        a.fenster().frmOptions->entladen();
        b.fenster().frmOptions->entladen();
        QVERIFY(ui_->meldungen().empty());
    }

    // One after the other: the first main window, closed, leaves its registry; a window of the
    // first registry shown afterwards stands on its own, never in the second program's main window.
    void geschlossenesHauptfensterIstNichtMehrErreichbar() {
        Programm a;
        a.haupt.reset();
        QVERIFY(a.module.registrierte().mdi == nullptr);
        QVERIFY(a.module.registrierte().haupt == nullptr);

        Programm b;
        QCOMPARE(b.module.registrierte().mdi, b.haupt.get());
        QVERIFY(a.module.registrierte().mdi == nullptr);
        QVERIFY(shell::FensterZeigen(a.fenster().frmOptions, false));
        auto* dienst = dynamic_cast<shell::FensterDienstVon<shell::frmOptions>*>(a.fenster().frmOptions);
        QVERIFY(dienst && dienst->fenster() && dienst->fenster()->isVisible());
        QVERIFY(platform::Unterfenster(dienst->fenster()) == nullptr);  // on its own
        QVERIFY(b.eingebettet().isEmpty());
        a.fenster().frmOptions->entladen();

        b.haupt->aktion(QStringLiteral("mnuOptions"))->trigger();
        QCOMPARE(b.eingebettet(), QStringList{QStringLiteral("frmOptions")});
        b.fenster().frmOptions->entladen();
    }
};

VESTRAL_QTEST(RegistrierungTest)
#include "registrierung_test.moc"
