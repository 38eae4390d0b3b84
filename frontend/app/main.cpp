// VESTRAL: the front end. The program folder is the folder of the executable and becomes the
// current folder; the command line may name a project file.

#include "ModuleAnmelden.hpp"
#include "platform/Handlerschutz.hpp"
#include "platform/QtUiServices.hpp"
#include "shell/Routinen.hpp"
#include "shell/mdiVestral.hpp"

#include <QApplication>
#include <QDir>
#include <QStringList>
#include <QTemporaryFile>

namespace {

bool ordnerBeschreibbar(const QString& ordner) {
    QTemporaryFile probe(ordner + QStringLiteral("/.vestral_probe_XXXXXX"));
    return probe.open();
}

}  // namespace

int main(int argc, char* argv[]) {
    vestral::platform::Anwendung app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("VESTRAL"));
    vestral::platform::QtTexteAufDeutsch();

    const QString programmOrdner = QCoreApplication::applicationDirPath();
    vestral::shell::ProgrammVerzeichnisFestlegen(QDir::cleanPath(programmOrdner).toStdString());
    vestral::shell::ProgrammVerzeichnisSetzen();

    vestral::platform::QtUiServices dienste(programmOrdner + QStringLiteral("/help"));
    vestral::platform::uiSetzen(&dienste);

    vestral::shell::Sitzung sitzung;
    vestral::app::ModuleAnmelden module(sitzung);

    vestral::shell::mdiVestral fenster(sitzung, module.registrierte());
    dienste.setzeElternfenster(&fenster);
    // closing the main window ends the program, whatever other window is still open
    QObject::connect(&fenster, &vestral::shell::mdiVestral::beendet, &app, &QCoreApplication::quit,
                     Qt::QueuedConnection);
    fenster.show();

    if (!ordnerBeschreibbar(programmOrdner)) {
        dienste.meldung(QStringLiteral("Hinweis"),
                        QStringLiteral("Das Programmverzeichnis\r\n%1\r\nist nicht beschreibbar. Projekte, die letzte "
                                       "Sitzung und die Austauschdateien der Rechenprogramme können dort nicht "
                                       "gespeichert werden.")
                            .arg(QDir::toNativeSeparators(programmOrdner)),
                        vestral::platform::Symbol::Ausruf);
    }

    const QStringList argumente = QCoreApplication::arguments().mid(1);
    vestral::platform::geschuetzt(QStringLiteral("Programmstart"),
                                  [&] { fenster.starten(argumente.join(QLatin1Char(' '))); });

    const int rc = app.exec();
    vestral::platform::uiSetzen(nullptr);
    return rc;
}
