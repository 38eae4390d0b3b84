// aliaschk: checks a substance-synonym file and shows the report. Bare file names refer to the
// program folder, the folder of the executable.

#include "synonymcheck/Form1.hpp"

#include "platform/Handlerschutz.hpp"
#include "platform/QtUiServices.hpp"

#include <QApplication>
#include <QDir>

int main(int argc, char* argv[]) {
    vestral::platform::Anwendung app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("aliaschk"));
    const QString programmOrdner = QDir::cleanPath(QCoreApplication::applicationDirPath());

    vestral::platform::QtUiServices dienste(programmOrdner + QStringLiteral("/help"));
    vestral::platform::uiSetzen(&dienste);

    vestral::synonymcheck::Form1 fenster(programmOrdner.toStdString());
    dienste.setzeElternfenster(&fenster);
    fenster.show();
    const int rc = app.exec();
    vestral::platform::uiSetzen(nullptr);
    return rc;
}
