// Dexil: the laboratory tool. Help pages and files live in the program folder, the folder of the
// executable; the program reads no command line.

#include "labtool/MDIDexil.hpp"

#include "platform/Handlerschutz.hpp"
#include "platform/QtUiServices.hpp"

#include <QApplication>
#include <QDir>

#ifndef DEXIL_HOMEPAGE
#define DEXIL_HOMEPAGE ""
#endif

int main(int argc, char* argv[]) {
    vestral::platform::Anwendung app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Dexil"));
    vestral::platform::QtTexteAufDeutsch();
    const QString programmOrdner = QDir::cleanPath(QCoreApplication::applicationDirPath());

    vestral::platform::QtUiServices dienste(programmOrdner + QStringLiteral("/help"));
    vestral::platform::uiSetzen(&dienste);

    vestral::labtool::MDIDexil fenster(
        {programmOrdner.toStdString(), QDate::currentDate(), QStringLiteral(DEXIL_HOMEPAGE)});
    dienste.setzeElternfenster(&fenster);
    fenster.show();
    const int rc = app.exec();
    vestral::platform::uiSetzen(nullptr);
    return rc;
}
