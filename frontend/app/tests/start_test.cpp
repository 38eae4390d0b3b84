// The main window with the real bank module: a project on the shipped bank is loaded from the
// command line, survives exit and comes back as the last session.

#include "platform/QtTestKlassen.hpp"
#include "platform/TestPfade.hpp"
#include "ModuleAnmelden.hpp"
#include "conditions/Bedingungen.hpp"
#include "platform/MdiEinbettung.hpp"
#include "ProjektFixture.hpp"
#include "platform/ScriptedUi.hpp"
#include "shell/Declare.hpp"
#include "shell/Dienste.hpp"
#include "shell/ProjektDatei.hpp"
#include "shell/Routinen.hpp"
#include "shell/mdiVestral.hpp"

#include <QAction>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QSignalSpy>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <fstream>
#include <stdexcept>

using namespace vestral::shell;
using namespace vestral::projekt;

class StartTest : public QObject {
    Q_OBJECT
private slots:
    void bankProjectFromCommandLineAndLastSession();
    void savedProjectGivesTheSameWorkingMatrixAndExtentLimits();
    void failedHandlerPutsTheSessionBackWhileTheModulesAreRegistered();
};

// While the modules are registered a failed handler leaves the session as it was before the
// handler; after they are gone the handler's change stays.
void StartTest::failedHandlerPutsTheSessionBackWhileTheModulesAreRegistered() {
    vestral::platform::ScriptedUi ui;
    vestral::platform::UiTausch tausch(ui);
    Sitzung sitzung;
    sitzung.projekt.komponenten.AnzahlStoffe = 3;
    const auto scheitern = [&sitzung] {
        sitzung.projekt.komponenten.AnzahlStoffe = 7;
        throw std::runtime_error("Abbruch");
    };
    {
        vestral::app::ModuleAnmelden module(sitzung);
        QVERIFY(!vestral::platform::geschuetzt(QStringLiteral("Versuch"), scheitern));
        QCOMPARE(sitzung.projekt.komponenten.AnzahlStoffe, std::int16_t(3));
    }
    QVERIFY(!vestral::platform::geschuetzt(QStringLiteral("Versuch"), scheitern));
    QCOMPARE(sitzung.projekt.komponenten.AnzahlStoffe, std::int16_t(7));
    QCOMPARE(ui.meldungen().size(), std::size_t(2));
}

void StartTest::bankProjectFromCommandLineAndLastSession() {
    QTemporaryDir dir;
    QVERIFY(QFile::copy(vestral::platform::Quellpfad("data/BEISPIEL.Z07"), dir.filePath("BEISPIEL.Z07")));
    ProgrammVerzeichnisFestlegen(dir.path().toStdString());
    vestral::platform::ScriptedUi ui;
    vestral::platform::UiTausch tausch(ui);
    Sitzung sitzung;
    vestral::app::ModuleAnmelden module(sitzung);

    // CO + 2 H2 = CH3OH on the shipped bank
    Projekt p = test::startProjekt(3, 1, 1);
    const char* cas[] = {"", "630-08-0", "1333-74-0", "67-56-1"};
    for (int i = 1; i <= 3; ++i) p.komponenten.Stoffe.at(i).Komponente.CAS = FesterText(cas[i], kCasLaenge);
    p.bankliste.BankTyp = 7;
    p.bankliste.BankDateiZ07 = dir.filePath("BEISPIEL.Z07").toStdString();
    p.reaktionen.StoechMatrix[1][1] = -1;
    p.reaktionen.StoechMatrix[2][1] = -2;
    p.reaktionen.StoechMatrix[3][1] = 1;
    p.reaktionen.ReaktionsIndex[1] = 1;
    p.bedingungen.TSystem = 523.15;
    p.bedingungen.pSystem = 5000;
    const QString pfad = dir.filePath("Methanol Synthese.PJ6");
    std::ofstream(pfad.toStdString(), std::ios::binary) << ProjektDateiText(p, "01.02.2026");

    sitzung.projekt = Projekt{};
    {
        mdiVestral w(sitzung, module.registrierte());
        w.show();
        w.starten(QLatin1Char('"') + pfad + QLatin1Char('"'));
        QVERIFY(ui.meldungen().empty());
        QVERIFY(sitzung.projekt.status.ProjektKomplett);
        QVERIFY(sitzung.projekt.status.BankGeladen);
        QCOMPARE(sitzung.projekt.komponenten.Stoffe.size(), 3);
        QVERIFY(RTrim(sitzung.projekt.komponenten.Stoffe.at(3).Komponente.Formel).find("CH4O") != std::string::npos ||
                RTrim(sitzung.projekt.komponenten.Stoffe.at(3).Komponente.Formel).find("CH3OH") != std::string::npos);
        QCOMPARE(RTrim(sitzung.projekt.komponenten.Stoffe.at(1).Komponente.CAS), std::string("630-08-0"));
        QVERIFY(w.aktion(QStringLiteral("mnuDatensituation"))->isEnabled());
        // a command-line project opens the conditions
        QVERIFY(FormGeladen(module.registrierte().fenster.frmConditions));
        QVERIFY(w.aktion(QStringLiteral("mnuCalc"))->isEnabled());
        // a child of the main window: listed under "Fenster...", cascaded with the others
        w.aktion(QStringLiteral("mnuCalc"))->trigger();
        QCOMPARE(w.mdiBereich()->subWindowList().size(), 1);
        QMdiSubWindow* sub = w.mdiBereich()->subWindowList().front();
        QCOMPARE(vestral::platform::EingebettetesFenster(sub)->objectName(), QStringLiteral("frmConditions"));
        emit w.menue(QStringLiteral("mnuWindow"))->aboutToShow();
        QCOMPARE(w.menue(QStringLiteral("mnuWindow"))->actions().size(), 1);
        QCOMPARE(w.menue(QStringLiteral("mnuWindow"))->actions().front()->text(), sub->windowTitle());
        w.mdiBereich()->cascadeSubWindows();
        QCOMPARE(sub->pos(), QPoint(0, 0));
        QVERIFY(w.grab().save(vestral::platform::Programmpfad("../mdiVestral_Bedingungen.png")));
        QSignalSpy ende(&w, &mdiVestral::beendet);
        QVERIFY(w.close());
        QCOMPARE(ende.count(), 1);  // the program ends
        QVERIFY(!FormGeladen(module.registrierte().fenster.frmConditions));  // closed with the main window
    }
    QVERIFY(QFile::exists(dir.filePath("VestralLastSession.PJ6")));

    sitzung.projekt = Projekt{};
    mdiVestral w2(sitzung, module.registrierte());
    w2.show();
    w2.starten(QString());
    w2.mnuLoadLastSession_Click();
    QVERIFY(sitzung.projekt.status.ProjektKomplett);
    QCOMPARE(sitzung.projekt.bedingungen.TSystem, 523.15);
    QCOMPARE(sitzung.projekt.bedingungen.pSystem, 5000.0);
    QCOMPARE(RTrim(sitzung.projekt.komponenten.Stoffe.at(2).Komponente.CAS), std::string("1333-74-0"));
    w2.close();
}

// The methanol system with two of its three reactions chosen, saved and loaded again through the
// main window: the working matrix is rebuilt from the file, so the conditions window checks the
// extents against the real factors.
void StartTest::savedProjectGivesTheSameWorkingMatrixAndExtentLimits() {
    QTemporaryDir dir;
    QVERIFY(QFile::copy(vestral::platform::Quellpfad("data/BEISPIEL.Z07"), dir.filePath("BEISPIEL.Z07")));
    for (const char* datei : {"OUNIF1.PAR", "MODUNIF4B.PAR"})
        QVERIFY(QFile::copy(vestral::platform::Quellpfad("data/") + QLatin1String(datei), dir.filePath(datei)));
    ProgrammVerzeichnisFestlegen(dir.path().toStdString());
    vestral::platform::ScriptedUi ui;
    vestral::platform::UiTausch tausch(ui);
    Sitzung sitzung;
    vestral::app::ModuleAnmelden module(sitzung);

    // CO, H2, CH3OH, CO2, H2O; R1 CO + 2 H2 = CH3OH, R2 CO2 + 3 H2 = CH3OH + H2O,
    // R3 CO2 + H2 = CO + H2O; R1 and R3 chosen
    Projekt p = test::startProjekt(5, 3, 2);
    const char* cas[] = {"", "630-08-0", "1333-74-0", "67-56-1", "124-38-9", "7732-18-5"};
    for (int i = 1; i <= 5; ++i) p.komponenten.Stoffe.at(i).Komponente.CAS = FesterText(cas[i], kCasLaenge);
    p.bankliste.BankTyp = 7;
    p.bankliste.BankDateiZ07 = dir.filePath("BEISPIEL.Z07").toStdString();
    const double nu[3][5] = {{-1, -2, 1, 0, 0}, {0, -3, 1, -1, 1}, {1, -1, 0, -1, 1}};
    for (int j = 1; j <= 3; ++j)
        for (int i = 1; i <= 5; ++i) p.reaktionen.StoechMatrix[i][j] = nu[j - 1][i - 1];
    p.reaktionen.ReaktionsIndex[1] = 1;
    p.reaktionen.ReaktionsIndex[2] = 3;
    p.reaktionen.ReaktionGewaehlt = {false, true, false, true};
    p.bedingungen.TSystem = 523.15;
    p.bedingungen.pSystem = 5000;
    for (int i = 1; i <= 5; ++i) p.komponenten.Stoffe.at(i).Anfangsmenge = 1.0;
    p.bedingungen.XiEndeVorgabe = true;
    p.reaktionen.XiAnfang = {0.0, 0.2, 0.1};

    // before the save, as the matrix window leaves it
    sitzung.projekt = p;
    module.registrierte().reaktion->ArbeitsMatrixBilden();
    const Matrix12 vorher = sitzung.projekt.reaktionen.ArbeitsMatrix;
    QCOMPARE(vorher[2][2], -1.0);  // column 2 is reaction 3
    QVERIFY(vestral::conditions::XiVorgabePruefen(sitzung.projekt.komponenten, sitzung.projekt.reaktionen, sitzung.projekt.umgebung).ok);
    sitzung.projekt.reaktionen.XiAnfang[1] = 100.0;  // 100 kmol of CO on 1 kmol
    QVERIFY(!vestral::conditions::XiVorgabePruefen(sitzung.projekt.komponenten, sitzung.projekt.reaktionen, sitzung.projekt.umgebung).ok);
    sitzung.projekt.reaktionen.XiAnfang[1] = 0.2;

    const QString pfad = dir.filePath("Methanol drei Reaktionen.PJ6");
    std::ofstream(pfad.toStdString(), std::ios::binary) << ProjektDateiText(sitzung.projekt, "01.02.2026");

    sitzung.projekt = Projekt{};
    mdiVestral w(sitzung, module.registrierte());
    w.show();
    w.starten(QString());
    // the main window's load path (the last-session file is an ordinary project file)
    sitzung.projekt.umgebung.SitzungsDatei = pfad.toStdString();
    w.mnuLoadLastSession_Click();
    QVERIFY(ui.meldungen().empty());
    QCOMPARE(sitzung.projekt.reaktionen.AnzahlReaktionenAktiv, std::int16_t(2));
    QVERIFY(FormGeladen(module.registrierte().fenster.frmKModell));  // a loaded project goes on to the models
    for (int i = 1; i <= 5; ++i)
        for (int k = 1; k <= 2; ++k) QCOMPARE(sitzung.projekt.reaktionen.ArbeitsMatrix[i][k], vorher[i][k]);
    QVERIFY(vestral::conditions::XiVorgabePruefen(sitzung.projekt.komponenten, sitzung.projekt.reaktionen, sitzung.projekt.umgebung).ok);
    sitzung.projekt.reaktionen.XiAnfang[1] = 100.0;
    const auto pruefung = vestral::conditions::XiVorgabePruefen(sitzung.projekt.komponenten, sitzung.projekt.reaktionen, sitzung.projekt.umgebung);
    QVERIFY(!pruefung.ok);
    QCOMPARE(pruefung.stoff, 1);
    w.close();
}

VESTRAL_QTEST(StartTest)
#include "start_test.moc"
