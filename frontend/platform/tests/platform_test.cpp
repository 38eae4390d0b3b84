/*
 * Tests the platform layer of the program's user interface. ScriptedUi answers dialogs from
 * prepared lists and records every call, while QtUiServices shows real Qt message boxes, help
 * windows, cursors and file choosers. Tests that need a modal box arm a zero-delay single-shot
 * timer before the blocking call, so the timer runs inside the box's own event loop, reads the box
 * and closes it. The process tests run programs under /bin and check exit codes, the time limit
 * and refusals. The key-filter and help-position tests are data-driven through Qt Test's _data
 * slots.
 */
#include "platform/QtTestKlassen.hpp"
#include "platform/Dateiarten.hpp"
#include "platform/HelpWindow.hpp"
#include "platform/Process.hpp"
#include "platform/QtUiServices.hpp"
#include "platform/ScriptedUi.hpp"
#include "platform/ZahlFeld.hpp"

#include <QApplication>
#include <QElapsedTimer>
#include <QDialogButtonBox>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QScreen>
#include <QDir>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QTimer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTextBrowser>
#include <QtTest>

#include <functional>

using namespace vestral::platform;

// Each private slot is one test case that Qt Test runs in declaration order; a slot ending in
// _data feeds its rows to the slot of the same name without that suffix.
class PlatformTest : public QObject {
    Q_OBJECT
private slots:
    void scriptedUiAnswersFromScriptAndRecords();
    void scriptedUiEmptyScriptCancels();
    void scriptedUiYesNoCancel();
    void qtYesNoCancelGivesTheButtonPressed();
    void qtBoxesAreWideEnoughForTheirTitles();
    void uiSwapRestoresPrevious();
    void helpShowsPageOfTopic();
    void helpMissingPageSaysSo();
    void helpCloseAllClosesWindow();
    void escapeClosesTheHelpWindow();
    void busyCursorOverride();
    void processRunsAndReportsExitCode();
    void processTimeoutKillsAndWaits();
    void processRefusesRelativeOrMissingProgram();
    void startDetachedRefusesMissingProgram();
    void qtDialogTextsInGerman();
    void numberKeysInBothModes_data();
    void numberKeysInBothModes();
    void numberBoxTakesShortcutsFromTheKeyboard();
    void helpWindowOpensOnTheScreen_data();
    void helpWindowOpensOnTheScreen();
    void helpWindowOpensOverTheMainWindow();
    void fileChooserNamesTypesInGerman();
};

// Each scripted list is consumed front to back: fragen yields true then false, eingaben the text
// then no value, and dateien its single path. The seven recorded calls are two questions, two
// inputs, one save dialog, one message and one help request; meldungen() picks out only the
// message, and von() selects calls by kind, keeping fields such as the topic and the save dialog's
// default extension.
void PlatformTest::scriptedUiAnswersFromScriptAndRecords() {
    ScriptedUi s;
    s.fragen = {true, false};
    s.eingaben = {QStringLiteral("Kommentar"), std::nullopt};
    s.dateien = {QStringLiteral("/tmp/a.PJ6")};
    QVERIFY(s.frage("T", "F1"));
    QVERIFY(!s.frage("T", "F2"));
    QCOMPARE(s.eingabe("T", "P", "V").value(), QStringLiteral("Kommentar"));
    QVERIFY(!s.eingabe("T", "P", "V").has_value());
    QCOMPARE(s.dateiSpeichern({"Titel", "/tmp", "x.PJ6", "*.PJ6", "PJ6"}).value(), QStringLiteral("/tmp/a.PJ6"));
    s.meldung("Hinweis", "Text", Symbol::Ausruf);
    s.hilfe(80090);
    QCOMPARE(s.aufrufe.size(), std::size_t(7));
    const auto m = s.meldungen();
    QCOMPARE(m.size(), std::size_t(1));
    QCOMPARE(m[0].titel, QStringLiteral("Hinweis"));
    QCOMPARE(int(m[0].symbol), int(Symbol::Ausruf));
    QCOMPARE(s.von("hilfe").at(0).thema, 80090);
    QCOMPARE(s.von("speichern").at(0).datei.standardEndung, QStringLiteral("PJ6"));
}

// With nothing scripted, each dialog answers as if cancelled: false for a question, and no value
// for input, file, colour and font.
void PlatformTest::scriptedUiEmptyScriptCancels() {
    ScriptedUi s;
    QVERIFY(!s.frage("T", "F"));
    QVERIFY(!s.eingabe("T", "P", "V"));
    QVERIFY(!s.dateiOeffnen({}));
    QVERIFY(!s.farbeWaehlen(Qt::red));
    QVERIFY(!s.schriftWaehlen(QFont()));
}

// The two scripted answers serve the first two calls; the third finds the list empty and gets
// Abbrechen. The record keeps each call's text and symbol, so f[2] is the third question.
void PlatformTest::scriptedUiYesNoCancel() {
    ScriptedUi s;
    s.antworten = {Antwort::Ja, Antwort::Nein};
    QCOMPARE(int(s.frageMitAbbruch("WARNUNG", "F1", Symbol::Ausruf)), int(Antwort::Ja));
    QCOMPARE(int(s.frageMitAbbruch("WARNUNG", "F2", Symbol::Ausruf)), int(Antwort::Nein));
    QCOMPARE(int(s.frageMitAbbruch("WARNUNG", "F3", Symbol::Ausruf)), int(Antwort::Abbrechen));
    const auto f = s.von("frageMitAbbruch");
    QCOMPARE(f.size(), std::size_t(3));
    QCOMPARE(f[2].text, QStringLiteral("F3"));
    QCOMPARE(int(f[0].symbol), int(Symbol::Ausruf));
}

void PlatformTest::qtYesNoCancelGivesTheButtonPressed() {
    QtUiServices qt{QString()};
    const std::pair<QMessageBox::StandardButton, Antwort> faelle[] = {
        {QMessageBox::Yes, Antwort::Ja}, {QMessageBox::No, Antwort::Nein}, {QMessageBox::Cancel, Antwort::Abbrechen}};
    for (const auto& [knopf, antwort] : faelle) {
        QString gesehen;
        // knopf = knopf copies the structured binding, because a C++17 lambda cannot capture one
        // by name. The timer fires inside the box's loop, since frageMitAbbruch blocks until the
        // box closes, so the lambda's reference to gesehen is still valid when it runs.
        QTimer::singleShot(0, [&gesehen, knopf = knopf] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            QVERIFY(box);
            gesehen = box->text();
            box->button(knopf)->click();
        });
        // The \r\n in the question has to reach the box as a single \n, which the next compare
        // checks through the text seen by the timer.
        QCOMPARE(int(qt.frageMitAbbruch("WARNUNG", "Jetzt\r\nspeichern?", Symbol::Ausruf)), int(antwort));
        QCOMPARE(gesehen, QStringLiteral("Jetzt\nspeichern?"));
    }
}

// A title bar shows the title in bold beside the window's icon and its buttons for minimising,
// maximising and closing, each about a text line square: a box with a short text must still be
// as wide as all of these, or the title is cut short.
void PlatformTest::qtBoxesAreWideEnoughForTheirTitles() {
    QtUiServices qt{QString()};
    const QString titel = QStringLiteral("Ausführung nicht möglich");
    QFont fett = QApplication::font();
    fett.setBold(true);
    const QFontMetrics fm(fett);
    // This is the title's bold width plus four line heights for the icon and the three buttons;
    // with a 100 px title and 16 px lines the box must be at least 164 px wide.
    const int noetig = fm.horizontalAdvance(titel) + 4 * fm.height();
    // The same title is checked on all three box kinds; each call blocks until the timer rejects
    // its box, and the answer is ignored.
    const std::function<void()> aufrufe[] = {
        [&] { qt.meldung(titel, QStringLiteral("erst Datenbank laden"), Symbol::Ausruf); },
        [&] { qt.frageMitAbbruch(titel, QStringLiteral("ja?"), Symbol::Frage); },
        [&] { qt.frage(titel, QStringLiteral("ja?")); }};
    for (const auto& aufruf : aufrufe) {
        int breite = 0;
        QString gesehen;
        QTimer::singleShot(0, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            QVERIFY(box);
            gesehen = box->windowTitle();
            breite = box->width();
            box->reject();
        });
        aufruf();
        QCOMPARE(gesehen, titel);
        QVERIFY2(breite >= noetig, qPrintable(QStringLiteral("%1 px, title needs %2 px").arg(breite).arg(noetig)));
    }
}

void PlatformTest::uiSwapRestoresPrevious() {
    // ui() returns the current services. UiTausch installs s for its lifetime and puts the
    // previous services back when it leaves scope at the closing brace.
    UiServices* vorher = &ui();
    {
        ScriptedUi s;
        UiTausch tausch(s);
        QCOMPARE(&ui(), static_cast<UiServices*>(&s));
    }
    QCOMPARE(&ui(), vorher);
}

void PlatformTest::helpShowsPageOfTopic() {
    QTemporaryDir dir;
    QFile f(dir.filePath("80090.html"));
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write("<html><body><h1>Über das Programm</h1></body></html>");
    f.close();
    // The help directory holds pages named after the topic number plus .html; zeigeThema returns
    // true when that page is found and shown in the browser.
    HelpWindow w(dir.path());
    QVERIFY(w.zeigeThema(80090));
    QVERIFY(w.browser()->toPlainText().contains(QStringLiteral("Über das Programm")));
    QCOMPARE(w.thema(), 80090);
}

void PlatformTest::helpMissingPageSaysSo() {
    QTemporaryDir dir;
    HelpWindow w(dir.path());
    // For a missing page, zeigeThema returns false, but the browser still shows a text that names
    // the topic number.
    QVERIFY(!w.zeigeThema(12345));
    QVERIFY(w.browser()->toPlainText().contains(QStringLiteral("12345")));
}

void PlatformTest::helpCloseAllClosesWindow() {
    QTemporaryDir dir;
    QtUiServices q(dir.path());
    q.hilfe(11124);
    QVERIFY(q.helpWindow() != nullptr);
    QVERIFY(q.helpWindow()->isVisible());
    QCOMPARE(q.helpWindow()->thema(), 11124);
    q.hilfe(25771);  // one window, reused
    QCOMPARE(q.helpWindow()->thema(), 25771);
    q.hilfeAlleSchliessen();
    // Deferred deletes are run first, so a window already scheduled for deletion is gone; the
    // check then accepts either a null pointer or a hidden window.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(q.helpWindow() == nullptr || !q.helpWindow()->isVisible());
    q.hilfeAlleSchliessen();  // nothing open: no effect
}

// Escape after a click into the page closes the help window.
void PlatformTest::escapeClosesTheHelpWindow() {
    QTemporaryDir dir;
    QtUiServices q(dir.path());
    q.hilfe(11124);
    HelpWindow* h = q.helpWindow();
    QVERIFY(h && h->isVisible());
    // The window is made active, and the click puts focus into the page, so the Escape below
    // reaches a child widget of the help window and not the window itself.
    QApplication::setActiveWindow(h);
    QTest::mouseClick(h->browser()->viewport(), Qt::LeftButton);
    QWidget* fokus = QApplication::focusWidget();
    QVERIFY(fokus && h->isAncestorOf(fokus));
    QTest::keyClick(fokus, Qt::Key_Escape);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(q.helpWindow() == nullptr || !q.helpWindow()->isVisible());
}

void PlatformTest::busyCursorOverride() {
    QtUiServices q;
    QVERIFY(QApplication::overrideCursor() == nullptr);
    q.mauszeigerSetzen(kZeigerSanduhr);
    QVERIFY(QApplication::overrideCursor() != nullptr);
    QCOMPARE(q.mauszeiger(), kZeigerSanduhr);
    // The busy cursor is a single application override and does not stack, so one switch back to
    // the standard cursor leaves no override at all.
    q.mauszeigerSetzen(kZeigerSanduhr);  // no second override
    q.mauszeigerSetzen(kZeigerStandard);
    QVERIFY(QApplication::overrideCursor() == nullptr);
}

void PlatformTest::processRunsAndReportsExitCode() {
    // /bin/true and /bin/false have to give exit codes 0 and 1 well within the 5000 ms limit; the
    // temp directory serves as the working directory.
    const auto ok = programmAusfuehren(QStringLiteral("/bin/true"), {}, QDir::tempPath(), 5000);
    QVERIFY(ok.gestartet);
    QVERIFY(ok.beendet);
    QCOMPARE(ok.exitCode, 0);
    const auto nein = programmAusfuehren(QStringLiteral("/bin/false"), {}, QDir::tempPath(), 5000);
    QVERIFY(nein.beendet);
    QCOMPARE(nein.exitCode, 1);
}

// A program still running at the time limit is killed and waited for: when the call returns,
// its process is gone (not even left as a zombie) and can write nothing more.
void PlatformTest::processTimeoutKillsAndWaits() {
    QTemporaryDir dir;
    const QString pidDatei = dir.filePath(QStringLiteral("pid"));
    const QString spaet = dir.filePath(QStringLiteral("spaet"));
    // The shell writes its own process id, sleeps 2 s and would then create the second file; the
    // 500 ms limit ends it during the sleep. The argument "sh" becomes $0, so $1 and $2 are the
    // two paths.
    const auto e = programmAusfuehren(
        QStringLiteral("/bin/sh"),
        {QStringLiteral("-c"), QStringLiteral("echo $$ > \"$1\"; sleep 2; touch \"$2\""), QStringLiteral("sh"), pidDatei, spaet},
        dir.path(), 500);
    QVERIFY(e.gestartet);
    QVERIFY(!e.beendet);
    QVERIFY(e.zeitUeberschritten);
    QFile f(pidDatei);
    QVERIFY(f.open(QIODevice::ReadOnly));
    const qint64 pid = f.readAll().trimmed().toLongLong();
    QVERIFY(pid > 0);
    // On Linux, a /proc entry remains for every process not yet reaped, zombies included, so its
    // absence shows that the child was killed and waited for.
    QVERIFY(!QFile::exists(QStringLiteral("/proc/%1").arg(pid)));
    // Waiting 2500 ms outlasts the 2 s sleep; if the shell had survived, touch would have created
    // the file by now.
    QTest::qWait(2500);
    QVERIFY(!QFile::exists(spaet));
}

void PlatformTest::processRefusesRelativeOrMissingProgram() {
    // A bare name is refused instead of being looked up in PATH, and an absolute path that does
    // not exist is refused as well; both report gestartet as false.
    QVERIFY(!programmAusfuehren(QStringLiteral("true"), {}, {}, 1000).gestartet);
    QVERIFY(!programmAusfuehren(QStringLiteral("/nicht/da/EQSOLV"), {}, {}, 1000).gestartet);
    // an argument is never read by a shell: the command in it does not run
    QTemporaryDir dir;
    const QString marke = dir.filePath(QStringLiteral("marke"));
    // echo gets the whole string as one argument and only prints it, so it exits with code 0 and
    // no marker file appears.
    const auto e = programmAusfuehren(QStringLiteral("/bin/echo"), {QStringLiteral("; touch ") + marke}, dir.path(), 5000);
    QVERIFY(e.beendet);
    QCOMPARE(e.exitCode, 0);
    QVERIFY(!QFile::exists(marke));
}

void PlatformTest::startDetachedRefusesMissingProgram() {
    QtUiServices q;
    // programmStarten returns false both for an absolute path that does not exist and for a bare
    // name.
    QVERIFY(!q.programmStarten(QStringLiteral("/nicht/da/Dexil.EXE"), {}));
    QVERIFY(!q.programmStarten(QStringLiteral("Dexil.EXE"), {}));
    // only http and https addresses reach the browser; nothing else is handed on
    for (const char* adresse : {"", "file:///etc/passwd", "javascript:alert(1)", "/bin/sh", "ftp://example.org/"})
        QVERIFY2(!q.webseiteOeffnen(QString::fromLatin1(adresse)), adresse);
}

void PlatformTest::qtDialogTextsInGerman() {
    // QtTexteAufDeutsch reports whether German Qt texts are in place; the button box and a
    // non-native file dialog are then expected to show them.
    QVERIFY(QtTexteAufDeutsch());
    QDialogButtonBox knoepfe(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    QCOMPARE(knoepfe.button(QDialogButtonBox::Cancel)->text(), QStringLiteral("Abbrechen"));
    QFileDialog auswahl;
    auswahl.setOption(QFileDialog::DontUseNativeDialog);
    // The label is found by its object name in Qt's own file dialog, and the check only rules out
    // the English text.
    auto* suchen = auswahl.findChild<QLabel*>(QStringLiteral("lookInLabel"));
    QVERIFY(suchen);
    QVERIFY2(!suchen->text().contains(QStringLiteral("Look in")), qPrintable(suchen->text()));
}


// The numeric boxes' key filter: the result window's strict form refuses the keys that bring a
// control character without Ctrl (Esc) and types no comma into a read-only box; Tab, the cursor
// keys and the shortcuts (Ctrl+A, C, V, X, Z, with the control character a keyboard gives or
// the letter a test gives) pass in both forms; Ctrl+Alt (AltGr) types, and is filtered.
void PlatformTest::numberKeysInBothModes_data() {
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("readOnly");
    // swallowed* tells whether ZahlTasteBehandeln consumes the key in the usual and the strict
    // mode; box* gives what the box holds afterwards.
    QTest::addColumn<bool>("swallowedUsual");
    QTest::addColumn<bool>("swallowedStrict");
    QTest::addColumn<QString>("boxUsual");
    QTest::addColumn<QString>("boxStrict");
    const int ctrl = Qt::ControlModifier;
    QTest::newRow("digit") << int(Qt::Key_5) << 0 << "5" << false << false << false << "" << "";
    QTest::newRow("letter") << int(Qt::Key_X) << 0 << "x" << false << true << true << "" << "";
    // A consumed comma is replaced by a dot. The next row shows that a read-only box still gets
    // the dot in the usual mode, but not in the strict one.
    QTest::newRow("comma") << int(Qt::Key_Comma) << 0 << "," << false << true << true << "." << ".";
    QTest::newRow("comma, read-only box") << int(Qt::Key_Comma) << 0 << "," << true << true << true << "." << "";
    QTest::newRow("Enter") << int(Qt::Key_Return) << 0 << "\r" << false << true << true << "" << "";
    // The text column carries the control character a keyboard sends with Ctrl, which is the
    // letter's place in the alphabet: Ctrl+X gives 24 and Ctrl+A gives 1.
    QTest::newRow("Ctrl+X") << int(Qt::Key_X) << ctrl << QString(QChar(24)) << false << false << false << "" << "";
    QTest::newRow("Ctrl+A") << int(Qt::Key_A) << ctrl << QString(QChar(1)) << false << false << false << "" << "";
    QTest::newRow("Ctrl+A as letter") << int(Qt::Key_A) << ctrl << "a" << false << false << false << "" << "";
    QTest::newRow("Ctrl+Z") << int(Qt::Key_Z) << ctrl << QString(QChar(26)) << false << false << false << "" << "";
    QTest::newRow("Ctrl+V") << int(Qt::Key_V) << ctrl << QString(QChar(22)) << false << false << false << "" << "";
    // Ctrl+Alt is how AltGr arrives, so this key counts as typed text, and the superscript two is
    // filtered out in both modes.
    QTest::newRow("AltGr+2") << int(Qt::Key_twosuperior) << int(Qt::ControlModifier | Qt::AltModifier)
                             << QString(QChar(0xB2)) << false << true << true << "" << "";
    // Esc brings character 27 without Ctrl; it is passed on in the usual mode and consumed in the
    // strict one.
    QTest::newRow("Esc") << int(Qt::Key_Escape) << 0 << QString(QChar(27)) << false << false << true << "" << "";
    QTest::newRow("Tab") << int(Qt::Key_Tab) << 0 << "\t" << false << false << false << "" << "";
    // A cursor key brings no text at all.
    QTest::newRow("Left") << int(Qt::Key_Left) << 0 << "" << false << false << false << "" << "";
    QTest::newRow("Ctrl+C") << int(Qt::Key_C) << ctrl << QString(QChar(3)) << false << false << false << "" << "";
}

void PlatformTest::numberKeysInBothModes() {
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(QString, text);
    QFETCH(bool, readOnly);
    QFETCH(bool, swallowedUsual);
    QFETCH(bool, swallowedStrict);
    QFETCH(QString, boxUsual);
    QFETCH(QString, boxStrict);
    // Each row runs once in each mode on a fresh box; enter must be set for Return alone, whatever
    // the mode.
    for (const ZahlTasten art : {ZahlTasten::Ueblich, ZahlTasten::NurZahlen}) {
        const bool strict = art == ZahlTasten::NurZahlen;
        QLineEdit box;
        box.setReadOnly(readOnly);
        // The event goes straight to the filter function, so this case needs neither focus nor a
        // shown window.
        const QKeyEvent k(QEvent::KeyPress, key, Qt::KeyboardModifiers(modifiers), text);
        bool enter = false;
        QCOMPARE(ZahlTasteBehandeln(&box, &k, &enter, art), strict ? swallowedStrict : swallowedUsual);
        QCOMPARE(box.text(), strict ? boxStrict : boxUsual);
        QCOMPARE(enter, key == Qt::Key_Return);
    }
}

// A box holding "0", as a user replaces it: click, Ctrl+A, the new number; then cut and paste back.
void PlatformTest::numberBoxTakesShortcutsFromTheKeyboard() {
    QWidget fenster;
    auto* box = new QLineEdit(QStringLiteral("0"), &fenster);
    new ZahlFeld(box, {});
    fenster.show();
    QVERIFY(QTest::qWaitForWindowExposed(&fenster));
    // The click gives the box focus, and the keys go to the focus widget, as real typing would.
    QTest::mouseClick(box, Qt::LeftButton);
    QCOMPARE(QApplication::focusWidget(), box);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("4730"));
    QCOMPARE(box->text(), QStringLiteral("4730"));
    QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(box, Qt::Key_X, Qt::ControlModifier);
    QCOMPARE(box->text(), QString());
    // Ctrl+Z has to undo the cut in one step and bring back the whole number.
    QTest::keyClick(box, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(box->text(), QStringLiteral("4730"));
}

// Where the help window opens: wished size cut to the screen, centred on the main window, on
// the screen (frame rectangles; screens may lie left of or above the primary one).
void PlatformTest::helpWindowOpensOnTheScreen_data() {
    QTest::addColumn<QSize>("wunsch");
    QTest::addColumn<QRect>("haupt");
    QTest::addColumn<QRect>("schirm");
    QTest::addColumn<QRect>("lage");
    // The window is centred on the main window: x = 100 + (1024 − 640) / 2 = 292 and y = 50 + (720
    // − 500) / 2 = 160.
    QTest::newRow("inside the main window") << QSize(640, 500) << QRect(100, 50, 1024, 720) << QRect(0, 0, 1400, 900)
                                            << QRect(292, 160, 640, 500);
    // Centring gives x = 880, whose right edge at 1520 passes 1400, so the window is pushed left
    // to 1400 − 640 = 760; centring gives y = −100, which is raised to 0.
    QTest::newRow("main window at the right edge") << QSize(640, 500) << QRect(1000, 0, 400, 300)
                                                   << QRect(0, 0, 1400, 900) << QRect(760, 0, 640, 500);
    // Centring puts x below 0, so it is raised to 0; y = 700 + (400 − 500) / 2 = 650 would end at
    // 1150, past 900, so y becomes 900 − 500 = 400.
    QTest::newRow("main window partly off the screen") << QSize(640, 500) << QRect(-300, 700, 500, 400)
                                                       << QRect(0, 0, 1400, 900) << QRect(0, 400, 640, 500);
    // The wish is cut to the 1024×768 screen, and the window then fills the screen exactly.
    QTest::newRow("larger than the screen") << QSize(1200, 1000) << QRect(0, 0, 1024, 720) << QRect(0, 0, 1024, 768)
                                            << QRect(0, 0, 1024, 768);
    // An empty main rectangle centres the window on the screen: 0 + (1400 − 640) / 2 = 380 and 30
    // + (870 − 500) / 2 = 215.
    QTest::newRow("no main window") << QSize(640, 500) << QRect() << QRect(0, 30, 1400, 870)
                                    << QRect(380, 215, 640, 500);
    // All x values are negative here; centring gives x −1707 and y 210, which lie well inside the
    // left screen, so no clamping applies.
    QTest::newRow("second screen on the left") << QSize(640, 500) << QRect(-1900, 100, 1024, 720)
                                               << QRect(-1920, 0, 1920, 1080) << QRect(-1707, 210, 640, 500);
}

void PlatformTest::helpWindowOpensOnTheScreen() {
    QFETCH(QSize, wunsch);
    QFETCH(QRect, haupt);
    QFETCH(QRect, schirm);
    QFETCH(QRect, lage);
    // Lage is called as a static function on rectangles alone, so no window is shown; every result
    // must also lie entirely on the screen.
    const QRect r = HelpWindow::Lage(wunsch, haupt, schirm);
    QCOMPARE(r, lage);
    QVERIFY(schirm.contains(r));
}

// Opened through the services, the window lies on the screen and inside the main window.
void PlatformTest::helpWindowOpensOverTheMainWindow() {
    QTemporaryDir dir;
    QWidget haupt;
    haupt.resize(1000, 700);
    haupt.move(40, 30);
    haupt.show();
    QVERIFY(QTest::qWaitForWindowExposed(&haupt));
    QtUiServices q(dir.path());
    // setzeElternfenster gives the services the main window that the help window is placed over.
    q.setzeElternfenster(&haupt);
    q.hilfe(11223);
    HelpWindow* h = q.helpWindow();
    QVERIFY(h && h->isVisible());
    // availableGeometry leaves out areas the desktop reserves, such as task bars, so the frame
    // must fit into the space windows may use.
    const QRect schirm = haupt.screen()->availableGeometry();
    QVERIFY2(schirm.contains(h->frameGeometry()), qPrintable(QStringLiteral("%1,%2 %3x%4").arg(h->x()).arg(h->y()).arg(h->width()).arg(h->height())));
    // Only the centre has to lie in the main window's frame; the edges may reach past it.
    QVERIFY(haupt.frameGeometry().contains(h->frameGeometry().center()));
    QVERIFY(h->width() >= 400 && h->height() >= 300);
    q.hilfeAlleSchliessen();
}

// The type column of the file chooser: the filter's description for its files, a German
// extension name for others, "Ordner" for folders; never the system's English type names.
void PlatformTest::fileChooserNamesTypesInGerman() {
    QTemporaryDir dir;
    for (const char* name : {"BEISPIEL.Z07", "alt.z07", "liesmich.txt", "ohne"}) {
        QFile f(dir.filePath(QString::fromLatin1(name)));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("x\n");
    }
    QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("unter")));
    // The filter lists description and pattern pairs separated by ";;"; the extension match
    // ignores case, so alt.z07 counts as Datenbank too.
    Dateiarten arten(QStringLiteral("Datenbank (*.Z07);;Alle Dateien (*)"));
    const QDir d(dir.path());
    QCOMPARE(arten.type(QFileInfo(d.filePath(QStringLiteral("BEISPIEL.Z07")))), QStringLiteral("Datenbank"));
    QCOMPARE(arten.type(QFileInfo(d.filePath(QStringLiteral("alt.z07")))), QStringLiteral("Datenbank"));
    QCOMPARE(arten.type(QFileInfo(d.filePath(QStringLiteral("unter")))), QStringLiteral("Ordner"));
    Dateiarten nurBank(QStringLiteral("Datenbank (*.Z07)"));
    // Outside the filter, the type is the extension in capitals plus "-Datei", and a file without
    // an extension is just "Datei".
    QCOMPARE(nurBank.type(QFileInfo(d.filePath(QStringLiteral("liesmich.txt")))), QStringLiteral("TXT-Datei"));
    QCOMPARE(nurBank.type(QFileInfo(d.filePath(QStringLiteral("ohne")))), QStringLiteral("Datei"));

    // in the chooser's own list, as the user sees it
    QFileDialog auswahl(nullptr, QStringLiteral("Datenbank *.Z07 laden"), dir.path(), QStringLiteral("Datenbank (*.Z07)"));
    auswahl.setOption(QFileDialog::DontUseNativeDialog);
    // Dateiarten serves as the dialog's icon provider, and through it the dialog's model obtains
    // the type names.
    auswahl.setIconProvider(&nurBank);
    auswahl.show();
    auto* modell = auswahl.findChild<QFileSystemModel*>();
    QVERIFY(modell);
    const QModelIndex bank = modell->index(d.filePath(QStringLiteral("BEISPIEL.Z07")));
    // Column 2 of QFileSystemModel holds the type; QTRY_COMPARE polls because the model fills in
    // file details after the dialog is shown.
    QTRY_COMPARE(modell->data(bank.siblingAtColumn(2)).toString(), QStringLiteral("Datenbank"));
}

VESTRAL_QTEST(PlatformTest)
#include "platform_test.moc"
