// The window of aliaschk: preset name, Enter in the file box, repeated checks, busy pointer.

#include "platform/QtTestKlassen.hpp"
#include "synonymcheck/Form1.hpp"

#include "platform/ScriptedUi.hpp"
#include "test_paths.hpp"

#include <QApplication>
#include <QFile>
#include <QGroupBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

#include <fstream>

using namespace vestral;
using synonymcheck::Form1;

namespace {

void schreiben(const QString& pfad, const std::string& text) {
    std::ofstream(pfad.toStdString(), std::ios::binary) << text;
}

std::string datei(const std::vector<std::string>& zeilen) {
    std::string s;
    for (const auto& z : zeilen) s += z + "\r\n";
    return s;
}

}  // namespace

class TestForm1 : public QObject {
    Q_OBJECT

private slots:
    void init() {
        ui = std::make_unique<platform::ScriptedUi>();
        tausch = std::make_unique<platform::UiTausch>(*ui);
        QVERIFY(ordner.isValid());
    }
    void cleanup() {
        tausch.reset();
        ui.reset();
    }

    void startzustand() {
        Form1 f(ordner.path().toStdString());
        f.show();
        QCOMPARE(f.windowTitle(), QStringLiteral("Synonymfile der Velmarer Datenbank (VDB) prüfen"));
        QCOMPARE(f.txtFileToTest->text(), QStringLiteral("synom7.txt"));
        QCOMPARE(f.PruefDatei, std::string("synom7.txt"));
        QVERIFY(f.txtResult->toPlainText().isEmpty());
        QCOMPARE(f.Frame5->title(), QStringLiteral(" zu prüfendes Synonym-File *.TXT"));
        QCOMPARE(f.cmdStart->text(), QStringLiteral("Start"));
        QVERIFY(f.findChild<QLineEdit*>(QStringLiteral("txtFileToTest")));
        f.grab().save(QStringLiteral("aliaschk_start.png"));
    }

    void enterStartetDiePruefung() {
        schreiben(ordner.filePath(QStringLiteral("SYNOM7.TXT")),
                  datei({"", "64-17-5", "*Ethanol", "", "64-17-5", "*Ethylalkohol", "", "END"}));
        Form1 f(ordner.path().toStdString());
        f.show();
        QTest::keyClick(f.txtFileToTest, Qt::Key_Return);
        const QString bericht = f.txtResult->toPlainText();
        QVERIFY2(bericht.contains(QStringLiteral("doppelte CAS-RN:")), qPrintable(bericht));
        QVERIFY(bericht.contains(QStringLiteral("64-17-5")));
        QCOMPARE(f.txtFileToTest->text(), QStringLiteral("synom7.txt"));  // the key itself was swallowed
        QCOMPARE(ui->mauszeiger(), platform::kZeigerStandard);            // busy pointer back
        // A second run gives the same report.
        f.cmdStart->click();
        QCOMPARE(f.txtResult->toPlainText(), bericht);
        QVERIFY(ui->meldungen().empty());
        f.grab().save(QStringLiteral("aliaschk_bericht.png"));
    }

    void langeDannKurzeDatei() {
        schreiben(ordner.filePath(QStringLiteral("lang.txt")),
                  datei({"", "50-00-0", "*A", "", "50-00-0", "*B", "", "67-56-1", "*C", "", "END"}));
        schreiben(ordner.filePath(QStringLiteral("kurz.txt")),
                  datei({"", "64-17-5", "*E", "", "64-17-5", "*F", "", "END"}));
        Form1 f(ordner.path().toStdString());
        f.txtFileToTest->setText(QStringLiteral("lang.txt"));
        f.cmdStart->click();
        QVERIFY(f.txtResult->toPlainText().contains(QStringLiteral("50-00-0")));
        f.txtFileToTest->setText(QStringLiteral("kurz.txt"));
        QCOMPARE(f.PruefDatei, std::string("kurz.txt"));
        f.cmdStart->click();
        // The box shows each CR LF as one line break.
        QCOMPARE(f.txtResult->toPlainText(),
                 QStringLiteral("Dateiende regulär erreicht\n\n\ndoppelte CAS-RN:\n64-17-5\n\n\n2 stoffe enthalten"));
    }

    // The shipped file with one byte Windows-1252 leaves unassigned, checked as a user does:
    // the name typed into the box, Enter.
    void unbelegtesByteGemeldet() {
        QFile ausgeliefert(QString::fromStdString((test::sourceDir() / "data" / "SYNOM7.TXT").string()));
        QVERIFY(ausgeliefert.open(QIODevice::ReadOnly));
        QByteArray text = ausgeliefert.readAll();
        const qsizetype stelle = text.indexOf("\r\nHYDROGEN\r\n");
        QVERIFY(stelle > 0);
        text.insert(stelle + 10, '\x81');
        const int zeile = static_cast<int>(text.left(stelle).count('\n')) + 2;
        schreiben(ordner.filePath(QStringLiteral("defekt.txt")), text.toStdString());
        Form1 f(ordner.path().toStdString());
        f.resize(f.sizeHint());
        f.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f));
        QTest::mouseClick(f.txtFileToTest, Qt::LeftButton);
        QTest::keyClick(f.txtFileToTest, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(f.txtFileToTest, QStringLiteral("defekt.txt"));
        QTest::keyClick(f.txtFileToTest, Qt::Key_Return);
        QCOMPARE(f.txtResult->toPlainText().section(QLatin1Char('\n'), 0, 1),
                 QStringLiteral("byte 0x81 in zeile %1: in windows-1252 nicht belegt\nDateiende regulär erreicht").arg(zeile));
        QVERIFY(ui->meldungen().empty());
    }

    void f1ZeigtDieHilfeseite() {
        Form1 f(ordner.path().toStdString());
        f.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f));
        QTest::mouseClick(f.txtFileToTest, Qt::LeftButton);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_F1);
        QCOMPARE(ui->von(QStringLiteral("hilfe")).size(), std::size_t(1));
        QVERIFY(QFile::exists(QString::fromStdString(
            (test::sourceDir() / "data" / "help" / (std::to_string(ui->von(QStringLiteral("hilfe")).front().thema) + ".html"))
                .string())));
    }

    void fehlendeDateiMeldet() {
        Form1 f(ordner.path().toStdString());
        f.txtFileToTest->setText(QStringLiteral("fehlt.txt"));
        f.cmdStart->click();
        QCOMPARE(ui->meldungen().size(), std::size_t(1));
        QCOMPARE(ui->meldungen()[0].titel, QStringLiteral("Ausführung nicht möglich"));
        QCOMPARE(ui->meldungen()[0].symbol, platform::Symbol::Fehler);
        QVERIFY(ui->meldungen()[0].text.contains(QStringLiteral("fehlt.txt")));
        QVERIFY(f.txtResult->toPlainText().endsWith(QStringLiteral("0 stoffe enthalten")));
        QCOMPARE(ui->mauszeiger(), platform::kZeigerStandard);
    }

    void sanduhrVerschachtelt() {
        Form1 f(ordner.path().toStdString());
        f.cmdStart->click();
        QCOMPARE(ui->zeigerVerlauf, (std::vector<int>{platform::kZeigerSanduhr, platform::kZeigerStandard}));
        // An outer busy level keeps its hour-glass.
        ui->mauszeigerSetzen(platform::kZeigerSanduhr);
        ui->zeigerVerlauf.clear();
        f.cmdStart->click();
        QCOMPARE(ui->mauszeiger(), platform::kZeigerSanduhr);
        for (int z : ui->zeigerVerlauf) QCOMPARE(z, platform::kZeigerSanduhr);
    }

private:
    QTemporaryDir ordner;
    std::unique_ptr<platform::ScriptedUi> ui;
    std::unique_ptr<platform::UiTausch> tausch;
};

VESTRAL_QTEST(TestForm1)
#include "Form1_test.moc"
