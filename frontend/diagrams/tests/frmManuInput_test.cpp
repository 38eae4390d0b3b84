// The XY editor offscreen inside the main window: typing, modes, cell edits, the operations
// through the buttons and the main window's context menu, point files written and read back,
// the save question on every way out, printing to PDF, the hand-over to the real diagram window
// and the diagram's curve export.

#include "platform/QtTestKlassen.hpp"
#include "platform/TestPfade.hpp"
#include "common/atomic_file.hpp"
#include "common/cp1252.hpp"
#include "platform/MdiEinbettung.hpp"
#include "common/text_lines.hpp"
#include "diagrams/FensterDienste.hpp"
#include "diagrams/Kurvenexport.hpp"
#include "diagrams/ManuInputDienst.hpp"
#include "diagrams/frmGraph2D.hpp"
#include "diagrams/frmManuInput.hpp"
#include "platform/Gitter.hpp"
#include "platform/ScriptedUi.hpp"
#include "shell/Declare.hpp"
#include "shell/Dienste.hpp"
#include "shell/mdiVestral.hpp"
#include "platform/Testbild.hpp"

#include "Fensterumgebung.hpp"
#include "Testtabelle.hpp"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QFile>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>

#include <array>
#include <memory>
#include <string>
#include <utility>

using namespace vestral;
using diagrams::frmGraph2D;
using diagrams::frmManuInput;
using diagrams::XYPunkte;

namespace {

std::string lesen(const QString& pfad) { return readFileBytes(pfad.toStdString()).value_or(std::string()); }

void schreiben(const QString& pfad, const std::string& bytes) { QVERIFY(writeFileAtomic(pfad.toStdString(), bytes)); }

// Keys that bring characters of any script, one key event each, as a keyboard layout sends them.
void zeichenTippen(QWidget* w, const QString& text) {
    for (const QChar c : text) {
        QKeyEvent druck(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
        QApplication::sendEvent(w, &druck);
        QKeyEvent los(QEvent::KeyRelease, 0, Qt::NoModifier, QString(c));
        QApplication::sendEvent(w, &los);
    }
}

}  // namespace

class tst_frmManuInput : public QObject {
    Q_OBJECT

    std::unique_ptr<platform::ScriptedUi> ui;
    std::unique_ptr<platform::UiTausch> tausch;
    shell::Sitzung sitzung;
    shell::Dienste d_;
    diagrams::ManuInputFensterDienst editor{sitzung, d_};
    diagrams::DiagrammFensterDienst diagramm{sitzung, d_};
    diagrams::AuswahlFensterDienst auswahl{sitzung, d_};
    shell::mdiVestral* haupt = nullptr;
    QTemporaryDir ordner;

    projekt::Projekt& p() { return sitzung.projekt; }
    stand::Grafikstand& grafik() { return sitzung.grafik; }
    frmManuInput* w() { return editor.fenster(); }
    QString pfad(const char* name) { return ordner.filePath(QString::fromLatin1(name)); }

    void aufraeumen() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }
    frmManuInput* oeffnen() {
        haupt->aktion(QStringLiteral("mnuEditXY"))->trigger();
        aufraeumen();
        return w();
    }
    void menue(const char* name) { haupt->aktion(QString::fromLatin1(name))->trigger(); }
    // A point typed into the two boxes and taken over with the button.
    void punkt(const QString& x, const QString& y) {
        w()->y[0]->setText(x);
        w()->y[1]->setText(y);
        w()->OKinput->click();
    }
    std::vector<std::pair<float, float>> punkte() {
        std::vector<std::pair<float, float>> r;
        for (const auto& q : w()->zustand().points()) r.emplace_back(q.x, q.y);
        return r;
    }
    void einfuegen(const QString& text, int zeile, int spalte) {
        QApplication::clipboard()->setText(text);
        w()->Grid->zelleWaehlen(zeile, spalte);
        menue("mnuPaste2");
    }
    void markieren(int z1, int s1, int z2, int s2) {
        w()->Grid->zelleWaehlen(z1, s1);
        w()->Grid->markierungBis(z2, s2);
    }
    QMdiSubWindow* unterfenster() { return platform::Unterfenster(w()); }
    // The course table Xi = 0.2, 0.4, 0.6, 0.8 with `werte` in the column of kind 3, drawn as the
    // curve of a diagram 0 .. 1 x 0 .. ymax: the diagram window.
    frmGraph2D* verlaufZeichnen(const std::array<double, 4>& werte, double ymax) {
        diagrams::test::TabelleFuellen(grafik(), 4);
        for (std::size_t i = 1; i <= 4; ++i) grafik().GrafikFunktion[i][3] = werte[i - 1];
        p().bedingungen.AnfangsEndDefinition = 0;
        grafik().GrafikArt = 3;
        grafik().Diagramm = {0.0, 0.0, 1.0, ymax, "Xi / kmol", "y", "Verlauf"};
        diagramm.knopfDruecken("cmdDraw");
        return diagramm.fenster();
    }
    // The curve of the curve panel's first tab exported as a user does it: "Kurve in File *.XY
    // speichern" into `ziel`, then "Kurve in Clipboard"; the file's bytes and the clipboard's text.
    std::pair<std::string, QString> kurveExportieren(frmGraph2D* g, const QString& ziel) {
        g->mnuKurvenDesign_Click();
        auto* clip = g->kurvenPanel->fraKurven->findChild<QPushButton*>(QStringLiteral("cmdClipboard"));
        auto* datei = g->kurvenPanel->fraKurven->findChild<QPushButton*>(QStringLiteral("cmdSaveCurveAsXY"));
        if (!clip || !datei) return {};
        ui->dateien = {ziel};
        datei->click();
        clip->click();
        return {lesen(ziel), QApplication::clipboard()->text()};
    }

private slots:
    void initTestCase() {
        QVERIFY(ordner.isValid());
        diagrams::FensterAnmelden(d_, diagramm, auswahl);
        diagrams::ManuInputAnmelden(d_, editor);
        haupt = new shell::mdiVestral(sitzung, d_);
        haupt->resize(1024, 768);
        haupt->show();
    }
    void cleanupTestCase() {
        delete haupt;
        d_.fenster.frmManuInput = nullptr;
    }

    void init() {
        ui = std::make_unique<platform::ScriptedUi>();
        tausch = std::make_unique<platform::UiTausch>(*ui);
        sitzung = shell::Sitzung{};
        p().optionen.Trennzeichen = ";";
        p().umgebung.Zeilenumbruch = "\r\n ";
        p().bedingungen.PhasenZustand = 1;
        p().bedingungen.ProzessModus = 1;
        frmGraph2D::bildschirmVorgeben(QSize(1280, 1024));
        QApplication::clipboard()->clear();
    }
    void cleanup() {
        ui->antworten.assign(8, platform::Antwort::Nein);  // leave without saving
        editor.entladen();
        diagramm.entladen();
        aufraeumen();
        frmManuInput::uhrVorgeben(std::nullopt);
        frmGraph2D::bildschirmVorgeben(std::nullopt);
        tausch.reset();
    }

    // ---- opening, typing, enabling ------------------------------------------------------------

    void oeffnenUndTippen() {
        QVERIFY(haupt->aktion(QStringLiteral("mnuEditXY"))->isEnabled());
        frmManuInput* f = oeffnen();
        QVERIFY(f);
        QVERIFY(unterfenster());
        QCOMPARE(unterfenster()->mdiArea(), haupt->mdiBereich());
        QCOMPARE(f->windowTitle(), QStringLiteral("   manuelle Dateneingabe"));
        QCOMPARE(f->Grid->rowCount(), 1);
        QCOMPARE(f->Grid->zellText(0, 2), QStringLiteral("leere Liste"));
        QCOMPARE(f->R1->title(), QStringLiteral("Eingabe-Modus = Hinzufügen"));
        QVERIFY(f->optIsPoints[1]->isChecked());
        QVERIFY(f->fraManipulation->isHidden());
        QCOMPARE(f->txtW->text(), QStringLiteral(" 1"));
        QCOMPARE(f->lblY[0]->buddy(), f->y[0]);

        // enabling by the count 0, 1, 2, the main window's context menu included
        struct Stufe {
            int anzahl;
            bool ab1, ab2;
        };
        auto pruefen = [&](const Stufe& s) {
            QCOMPARE(int(f->zustand().points().size()), s.anzahl);
            QCOMPARE(int(grafik().XYPunktZahl), s.anzahl);
            for (QWidget* b : std::initializer_list<QWidget*>{f->cmdSave, f->cmdErase, f->cmdManip, f->cmdChangeXY,
                                                              f->cmdPrint, f->optIsPoints[1]})
                QCOMPARE(b->isEnabled(), s.ab1);
            for (QWidget* b : std::initializer_list<QWidget*>{f->cmdAus, f->XSort, f->YSort, f->optIsPoints[0]})
                QCOMPARE(b->isEnabled(), s.ab2);
            QCOMPARE(haupt->aktion(QStringLiteral("mnuCopy2"))->isEnabled(), s.ab1);
            QCOMPARE(haupt->menue(QStringLiteral("mnuErase2"))->menuAction()->isEnabled(), s.ab1);
            for (QWidget* b : std::initializer_list<QWidget*>{f->cmdDrawManu, f->cmdLoad, f->cmdClipEinfuegen, f->cmdEsc})
                QVERIFY(b->isEnabled());
        };
        pruefen({0, false, false});

        // a comma typed becomes a point; Enter in x goes to y, Enter in y takes the point over
        f->y[0]->clear();
        QTest::keyClicks(f->y[0], QStringLiteral("1,5a"));
        QCOMPARE(f->y[0]->text(), QStringLiteral("1.5"));
        QTest::keyClick(f->y[0], Qt::Key_Return);
        f->y[1]->clear();
        QTest::keyClicks(f->y[1], QStringLiteral("-2"));
        QTest::keyClick(f->y[1], Qt::Key_Return);
        QCOMPARE(punkte(), (std::vector<std::pair<float, float>>{{1.5f, -2.0f}}));
        QCOMPARE(f->Grid->rowCount(), 1);
        QCOMPARE(f->Grid->zellText(0, 0), QStringLiteral("1"));
        QCOMPARE(f->Grid->zellText(0, 2), QStringLiteral("1.5"));
        QCOMPARE(f->Grid->zellText(0, 3), QStringLiteral("-2"));
        QCOMPARE(f->R1->title(), QStringLiteral("Hinzufügen von Zeile #2"));
        QVERIFY(f->zustand().DatenGeaendert());
        pruefen({1, true, false});

        // "+" takes the point over; so a "+" in an exponent leaves "1E", no number: refused in its box
        f->y[0]->setText(QStringLiteral("3"));
        f->y[1]->setText(QStringLiteral("1E"));
        QTest::keyClick(f->y[1], Qt::Key_Plus, Qt::NoModifier);
        QCOMPARE(int(f->zustand().points().size()), 1);
        QCOMPARE(ui->meldungen().back().text, QStringLiteral("Eingabefeld y: \"1E\" ist keine Zahl"));
        QCOMPARE(f->focusWidget(), static_cast<QWidget*>(f->y[1]));
        QCOMPARE(f->y[1]->selectedText(), QStringLiteral("1E"));
        QTest::keyClicks(f->y[1], QStringLiteral("1"));
        QTest::keyClick(f->y[1], Qt::Key_Plus, Qt::NoModifier);
        QCOMPARE(punkte().back(), (std::pair<float, float>{3.0f, 1.0f}));
        pruefen({2, true, true});
        // a text pasted into a box with a decimal comma is read with it
        punkt(QStringLiteral("1,25"), QStringLiteral("4"));
        QCOMPARE(punkte().back(), (std::pair<float, float>{1.25f, 4.0f}));
        QVERIFY(f->grab().save(vestral::platform::Testbild(QStringLiteral("frmManuInput.png"))));
        QVERIFY(QTest::qWaitForWindowActive(haupt));
        f->y[0]->setFocus();
        QTest::keyClick(f->y[0], Qt::Key_F1);
        QCOMPARE(ui->von(QStringLiteral("hilfe")).size(), 1u);
        QCOMPARE(ui->von(QStringLiteral("hilfe")).front().thema, diagrams::kHilfeXYEditor);
        QVERIFY(QFile::exists(vestral::platform::Quellpfad("data/help/%1.html").arg(diagrams::kHilfeXYEditor)));
    }

    // A rebuild shows the boxes and the row label in the forms they had before it.
    void neuaufbauBehaeltFormen() {
        frmManuInput* f = oeffnen();
        punkt(QStringLiteral("0.5"), QStringLiteral("1"));
        punkt(QStringLiteral("0.25"), QStringLiteral("-0.75"));
        QCOMPARE(f->lblZeile->text(), QStringLiteral("Zeile 3"));
        f->XSort->click();
        QCOMPARE(punkte().front(), (std::pair<float, float>{0.25f, -0.75f}));
        QCOMPARE(f->y[0]->text(), QStringLiteral("0.25"));
        QCOMPARE(f->y[1]->text(), QStringLiteral("-0.75"));
        QCOMPARE(f->lblZeile->text(), QStringLiteral("Zeile 3"));
        f->optInputMode[1]->click();
        QCOMPARE(f->lblZeile->text(), QStringLiteral("Zeile 1"));
    }

    void editModusUndZellen() {
        frmManuInput* f = oeffnen();
        f->optInputMode[1]->click();
        QVERIFY(f->optInputMode[0]->isChecked());  // an empty list stays in add mode
        QVERIFY(!f->zustand().EditModus());
        for (int i = 1; i <= 3; ++i) punkt(QString::number(i), QString::number(10 * i));

        // a click on a row makes it current and fills the boxes
        const QRect r = f->Grid->visualItemRect(f->Grid->item(1, 2));
        QTest::mouseClick(f->Grid->viewport(), Qt::LeftButton, {}, r.center());
        QCOMPARE(f->zustand().AktuellerPunkt(), 2);
        QCOMPARE(f->y[0]->text(), QStringLiteral("2"));
        QCOMPARE(f->y[1]->text(), QStringLiteral("20"));
        f->optInputMode[1]->click();
        QCOMPARE(f->R1->title(), QStringLiteral("Eingabe-Modus = Editieren"));
        QCOMPARE(f->lblZeile->text(), QStringLiteral("Zeile 2"));
        punkt(QStringLiteral("5"), QStringLiteral("-5"));
        QCOMPARE(punkte(), (std::vector<std::pair<float, float>>{{1, 10}, {5, -5}, {3, 30}}));
        QCOMPARE(f->Grid->zellText(1, 2), QStringLiteral("5"));
        QCOMPARE(f->Grid->rowCount(), 3);

        // a cell edit: number keys only, the comma as the locale's sign, taken over with Enter
        f->Grid->setCurrentCell(2, 3);
        f->Grid->editItem(f->Grid->item(2, 3));
        auto* zelle = f->Grid->findChild<QLineEdit*>(QStringLiteral("GridEditor"));
        QVERIFY(zelle);
        zelle->selectAll();
        QTest::keyClicks(zelle, QStringLiteral("7,2x5"));
        QCOMPARE(zelle->text(), QStringLiteral("7.25"));
        QTest::keyClick(zelle, Qt::Key_Return);
        QApplication::processEvents();  // the editor commits after the key
        QCOMPARE(punkte()[2].second, 7.25f);
        QCOMPARE(f->Grid->zellText(2, 3), QStringLiteral("7.25"));
        // a cell left without a number shows the list's value again
        f->Grid->item(0, 2)->setText(QString());
        QCOMPARE(f->Grid->zellText(0, 2), QStringLiteral("1"));
        QCOMPARE(punkte()[0].first, 1.0f);
        f->Grid->item(0, 2)->setText(QStringLiteral("2,5"));
        QCOMPARE(punkte()[0].first, 2.5f);
        QCOMPARE(f->Grid->zellText(0, 2), QStringLiteral("2.5"));

        // ticking "aus" makes the point inactive at once; a click on its x cell keeps it so
        f->Grid->item(1, 1)->setCheckState(Qt::Checked);
        QCOMPARE(f->zustand().points()[1].aus, -1.0f);
        QTest::mouseClick(f->Grid->viewport(), Qt::LeftButton, {}, f->Grid->visualItemRect(f->Grid->item(1, 2)).center());
        QCOMPARE(f->zustand().points()[1].aus, -1.0f);
        // the active switch toggles the current point only
        f->cmdAus->click();
        QCOMPARE(f->zustand().points()[1].aus, 0.0f);
        QVERIFY(!f->Grid->haekchen(1));
        QCOMPARE(f->zustand().points()[0].aus, 0.0f);
    }

    // Pasted text with a cell that is not one number, as a user pastes it: a click on the x cell
    // of row 2, then on "Einfügen Clipboard". The refusal names line and column of the pasted text; list
    // and grid stay as they were. A value typed into a cell below single precision is undone.
    void einfuegenAbgewiesen() {
        frmManuInput* f = oeffnen();
        for (int i = 1; i <= 3; ++i) punkt(QString::number(i), QString::number(10 * i));
        const auto vorher = punkte();
        const struct {
            const char* text;
            const char* meldung;
        } faelle[] = {
            {"7\t8\n9\t10x\n", "Zeile 2, Spalte 2: \"10x\" ist keine Zahl"},
            {"1.5.2\t3\r\n0x10\t.17x\r\n", "Zeile 1, Spalte 1: \"1.5.2\" ist keine Zahl"},
            {"2\t1e-400\r\n", "Zeile 1, Spalte 2: \"1e-400\": Zahl unterhalb des Zahlenbereichs (kleinster Betrag 4.9E-324)"},
            // a tab inside a number: a cell more than the other lines, which the file reader refuses too
            {"7\t8\r\n9\t10\t.5\r\n", "Zeile 2: 3 Felder, andere Zeilen des eingefügten Texts haben 2"},
        };
        for (const auto& fall : faelle) {
            ui->leeren();
            QApplication::clipboard()->setText(QString::fromLatin1(fall.text));
            QTest::mouseClick(f->Grid->viewport(), Qt::LeftButton, {}, f->Grid->visualItemRect(f->Grid->item(1, 2)).center());
            QCOMPARE(f->Grid->currentRow(), 1);
            QTest::mouseClick(f->cmdClipEinfuegen, Qt::LeftButton);
            QCOMPARE(ui->meldungen().size(), 1u);
            QCOMPARE(ui->meldungen().front().titel, QStringLiteral("Ausführung nicht möglich"));
            QCOMPARE(ui->meldungen().front().text, QString::fromUtf8(fall.meldung));
            QCOMPARE(punkte(), vorher);
            QCOMPARE(f->Grid->rowCount(), 3);
            for (int z = 0; z < 3; ++z) {
                QCOMPARE(f->Grid->zellText(z, 2), QString::number(z + 1));
                QCOMPARE(f->Grid->zellText(z, 3), QString::number(10 * (z + 1)));
            }
        }
        // decimal commas paste as they are meant
        ui->leeren();
        QApplication::clipboard()->setText(QStringLiteral("1,5\t2,5\r\n3,25\t-4,75\r\n"));
        QTest::mouseClick(f->Grid->viewport(), Qt::LeftButton, {}, f->Grid->visualItemRect(f->Grid->item(1, 2)).center());
        QTest::mouseClick(f->cmdClipEinfuegen, Qt::LeftButton);
        QVERIFY(ui->meldungen().empty());
        QCOMPARE(punkte(), (std::vector<std::pair<float, float>>{{1, 10}, {1.5f, 2.5f}, {3.25f, -4.75f}}));

        // the same text with the tab inside a number, loaded from a file, is refused by the same rule
        const QString datei = pfad("tab_in_zahl.XY");
        schreiben(datei, "Kommentar\r\n7\t8\r\n9\t10\t.5\r\n");
        ui->leeren();
        ui->dateien = {datei};
        f->cmdLoad->click();
        QCOMPARE(ui->meldungen().size(), 1u);
        QCOMPARE(ui->meldungen().front().text, QStringLiteral("Datei tab_in_zahl.XY, Zeile 3: 3 Felder, andere Zeilen der Datei haben 2"));
        QCOMPARE(punkte(), (std::vector<std::pair<float, float>>{{1, 10}, {1.5f, 2.5f}, {3.25f, -4.75f}}));
    }

    // A number typed beyond the list's range is not taken, and the window says why in the words of
    // the file and paste readers, naming the box or the cell; one far below a single's range is
    // taken as typed.
    // The x and y boxes, a grid cell and W take a number only where the whole text is one in the
    // list's range: a German thousands point (the comma key writes a point), a second decimal
    // sign, a letter pasted, numbers beyond a double are refused naming the box or the cell and
    // why, and nothing changes; blanks at the ends and a decimal comma pass.
    void eingabeNurAlsGanzeZahl() {
        frmManuInput* f = oeffnen();
        QVERIFY(QTest::qWaitForWindowActive(haupt));  // keys go where the focus is
        for (int i = 1; i <= 3; ++i) punkt(QString::number(i), QString::number(10 * i));
        const auto vorher = punkte();
        // keys typed, or the text pasted with Ctrl+V, into a box that has the focus, its text selected
        const auto eingeben = [](QLineEdit* box, const char* text, bool einfuegen) {
            QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(box));
            box->selectAll();
            if (!einfuegen) return QTest::keyClicks(box, QString::fromLatin1(text));
            QApplication::clipboard()->setText(QString::fromLatin1(text));
            QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
        };
        const QString unterhalb = QStringLiteral("Zahl unterhalb des Zahlenbereichs (kleinster Betrag 4.9E-324)");
        const QString ausserhalb = QStringLiteral("Zahl außerhalb des Zahlenbereichs (größter Betrag 1.797693E+308)");
        // the boxes: x, Enter, y, Enter as the user takes a point over
        const struct {
            const char* x;
            const char* y;
            bool einfuegen;
            QString meldung;
        } boxen[] = {
            {"1", "1e-400", false, QStringLiteral("Eingabefeld y: \"1e-400\": ") + unterhalb},
            {"1e400", "2", false, QStringLiteral("Eingabefeld x: \"1e400\": ") + ausserhalb},
            {"1E309", "2", false, QStringLiteral("Eingabefeld x: \"1E309\": ") + ausserhalb},
            {"1.000,5", "2", false, QStringLiteral("Eingabefeld x: \"1.000.5\" ist keine Zahl")},
            {"1", "1,5,7", false, QStringLiteral("Eingabefeld y: \"1.5.7\" ist keine Zahl")},
            {"-999x", "2", true, QStringLiteral("Eingabefeld x: \"-999x\" ist keine Zahl")},
        };
        for (const auto& b : boxen) {
            ui->leeren();
            f->y[0]->setFocus();
            eingeben(f->y[0], b.x, b.einfuegen);
            QTest::keyClick(f->y[0], Qt::Key_Return);
            eingeben(f->y[1], b.y, b.einfuegen);
            QTest::keyClick(f->y[1], Qt::Key_Return);
            QCOMPARE(ui->meldungen().size(), 1u);
            QCOMPARE(ui->meldungen().front().titel, QStringLiteral("Ausführung nicht möglich"));
            QCOMPARE(ui->meldungen().front().text, b.meldung);
            QCOMPARE(punkte(), vorher);
        }
        ui->leeren();
        f->y[0]->setFocus();
        eingeben(f->y[0], " 4,5 ", true);
        QTest::keyClick(f->y[0], Qt::Key_Return);
        eingeben(f->y[1], "1e-50", false);
        QTest::keyClick(f->y[1], Qt::Key_Return);
        QVERIFY(ui->meldungen().empty());
        QCOMPARE(f->zustand().points().back().x, 4.5);
        QCOMPARE(f->zustand().points().back().y, 1e-50);
        QCOMPARE(f->Grid->zellText(3, 3), QStringLiteral("1E-50"));

        // a cell: the refusal names row and column, the cell shows the list's value again
        const struct {
            const char* text;
            bool einfuegen;
            QString meldung;  // empty where taken
            double y;
        } zellen[] = {
            {"1e-400", false, QStringLiteral("Zeile 3, Spalte y: \"1e-400\": ") + unterhalb, 30},
            {"1E309", false, QStringLiteral("Zeile 3, Spalte y: \"1E309\": ") + ausserhalb, 30},
            {"1,5,7", false, QStringLiteral("Zeile 3, Spalte y: \"1.5.7\" ist keine Zahl"), 30},
            {"-999x", true, QStringLiteral("Zeile 3, Spalte y: \"-999x\" ist keine Zahl"), 30},
            {" 7,5 ", true, QString(), 7.5},
        };
        for (const auto& z : zellen) {
            ui->leeren();
            f->Grid->setCurrentCell(2, 3);
            f->Grid->editItem(f->Grid->item(2, 3));
            auto* zelle = qobject_cast<QLineEdit*>(QApplication::focusWidget());
            QVERIFY(zelle && zelle->objectName() == QStringLiteral("GridEditor"));
            eingeben(zelle, z.text, z.einfuegen);
            QTest::keyClick(zelle, Qt::Key_Return);
            QApplication::processEvents();
            QCOMPARE(ui->meldungen().empty() ? QString() : ui->meldungen().front().text, z.meldung);
            QCOMPARE(f->zustand().points()[2].y, z.y);
            QCOMPARE(f->Grid->zellText(2, 3), QString::number(z.y));
        }

        // W of "y = y * W"
        f->cmdManip->click();
        f->optManip[2]->setChecked(true);
        const auto liste = punkte();
        for (const char* w : {"1,5,7", "-999x", "1E309", ""}) {
            ui->leeren();
            f->txtW->setFocus();
            eingeben(f->txtW, w, true);
            QTest::mouseClick(f->cmdExecManip, Qt::LeftButton);
            QCOMPARE(ui->meldungen().size(), 1u);
            QVERIFY2(ui->meldungen().front().text.startsWith(QStringLiteral("W")), qPrintable(ui->meldungen().front().text));
            QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(f->txtW));
            QCOMPARE(punkte(), liste);
        }
        QCOMPARE(ui->meldungen().front().text, QStringLiteral("W: keine Zahl eingegeben."));
        f->txtW->setFocus();
        eingeben(f->txtW, " 2 ", true);
        ui->leeren();
        QTest::mouseClick(f->cmdExecManip, Qt::LeftButton);
        QVERIFY(ui->meldungen().empty());
        QCOMPARE(punkte()[0].second, 20.0f);
    }

    // A comment a point file (Windows-1252) cannot keep is not saved with "?" in place of its
    // characters: the save names them (by their codes, those that show nothing by it alone) and
    // writes nothing, also when asked on closing; a comment
    // within the code page reads back as typed.
    void kommentarAusserhalbDesZeichensatzes() {
        frmManuInput* f = oeffnen();
        QVERIFY(QTest::qWaitForWindowActive(haupt));
        punkt(QStringLiteral("1"), QStringLiteral("2"));
        f->txtComment->setFocus();
        // among them two that show nothing: a line separator, and a next-line control pasted
        zeichenTippen(f->txtComment, QStringLiteral("ΔG über ξ,\u2028 25 °C"));
        QApplication::clipboard()->setText(QStringLiteral("\u0085"));
        QTest::keyClick(f->txtComment, Qt::Key_V, Qt::ControlModifier);
        const QString datei = pfad("kommentar.XY");
        ui->dateien = {datei};
        QTest::mouseClick(f->cmdSave, Qt::LeftButton);
        QCOMPARE(ui->meldungen().size(), 1u);
        QCOMPARE(ui->meldungen().front().titel, QStringLiteral("Ausführung nicht möglich"));
        QCOMPARE(ui->meldungen().front().text,
                 QStringLiteral("Der File-Kommentar enthält Zeichen, die eine XY-Datei (Zeichensatz Windows-1252) nicht "
                                "aufnehmen kann: Δ (U+0394), ξ (U+03BE), U+2028, U+0085\r\n\r\n"
                                "Bitte diese Zeichen im Kommentar ersetzen."));
        QVERIFY(ui->von(QStringLiteral("speichern")).empty());
        QVERIFY(!QFile::exists(datei));
        QVERIFY(f->zustand().DatenGeaendert());
        QCOMPARE(QApplication::focusWidget(), f->txtComment);
        // closing: "Ja" to the save question meets the same refusal, and the window stays
        ui->leeren();
        ui->antworten = {platform::Antwort::Ja};
        f->cmdEsc->click();
        aufraeumen();
        QVERIFY(w());
        QCOMPARE(ui->meldungen().size(), 1u);
        QVERIFY(!QFile::exists(datei));

        // within the code page: saved and read back as typed
        f->txtComment->selectAll();
        zeichenTippen(f->txtComment, QStringLiteral("dG über xi, 25 °C"));
        ui->leeren();
        ui->dateien = {datei};
        f->cmdSave->click();
        QVERIFY(ui->meldungen().empty());
        QCOMPARE(lesen(datei), std::string("dG \xfc" "ber xi, 25 \xb0" "C\r\n.1000000E+01;.2000000E+01\r\n"));
        f = oeffnen();
        ui->dateien = {datei};
        f->cmdLoad->click();
        QCOMPARE(f->txtComment->text(), QStringLiteral("dG über xi, 25 °C"));
    }

    // A comment pasted with line breaks (LF, CR LF, CR, as a copied text brings them) stays one
    // line: each break a blank in the box and in the file's first line, which reads back whole.
    void kommentarMitZeilenumbruch_data() {
        QTest::addColumn<QString>("eingefuegt");
        QTest::addColumn<QString>("kommentar");
        QTest::newRow("LF") << QStringLiteral("Kommentar\nmit Zeilenumbruch") << QStringLiteral("Kommentar mit Zeilenumbruch");
        QTest::newRow("CR LF") << QStringLiteral("Kommentar\r\nmit Zeilenumbruch") << QStringLiteral("Kommentar mit Zeilenumbruch");
        QTest::newRow("CR") << QStringLiteral("Kommentar\rmit Zeilenumbruch") << QStringLiteral("Kommentar mit Zeilenumbruch");
        QTest::newRow("two, one at the end") << QStringLiteral("Messung:\r\n\r\n25 \u00b0C\n") << QStringLiteral("Messung:  25 \u00b0C ");
    }
    void kommentarMitZeilenumbruch() {
        QFETCH(QString, eingefuegt);
        QFETCH(QString, kommentar);
        frmManuInput* f = oeffnen();
        QVERIFY(QTest::qWaitForWindowActive(haupt));
        punkt(QStringLiteral("1"), QStringLiteral("2"));
        punkt(QStringLiteral("3"), QStringLiteral("4"));
        QApplication::clipboard()->setText(eingefuegt);
        QTest::mouseClick(f->txtComment, Qt::LeftButton);
        QTest::keyClick(f->txtComment, Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(f->txtComment->text(), kommentar);
        const QString datei = pfad("umbruch.XY");
        ui->dateien = {datei};
        f->cmdSave->click();
        QVERIFY(ui->meldungen().empty());
        QCOMPARE(lesen(datei), utf8ToCp1252(kommentar.toStdString()) + "\r\n.1000000E+01;.2000000E+01\r\n.3000000E+01;.4000000E+01\r\n");
        f = oeffnen();
        ui->dateien = {datei};
        f->cmdLoad->click();
        QVERIFY2(ui->meldungen().empty(), qPrintable(ui->meldungen().empty() ? QString() : ui->meldungen().front().text));
        QCOMPARE(f->txtComment->text(), kommentar);
        QCOMPARE(punkte(), (std::vector<std::pair<float, float>>{{1.0f, 2.0f}, {3.0f, 4.0f}}));
    }

    // A file an earlier build wrote with the pasted line break kept in its comment loads: the
    // line joins the comment and a notice names it and the file. Saved, the comment is one line;
    // loaded and saved again, the bytes stay.
    void alteDateiMitUmbruchImKommentar() {
        const QString datei = pfad("alt.XY");
        schreiben(datei, "Kommentar\r\nmit Zeilenumbruch\r\n.1000000E+01;.2000000E+01\r\n.3000000E+01;.4000000E+01\r\n");
        frmManuInput* f = oeffnen();
        ui->dateien = {datei};
        f->cmdLoad->click();
        QCOMPARE(ui->meldungen().size(), 1u);
        QCOMPARE(ui->meldungen().front().titel, QStringLiteral("Hinweis"));
        QCOMPARE(ui->meldungen().front().text,
                 QStringLiteral("Datei alt.XY: Zeile 2 enthält keine Zahlen und gehört zum Kommentar (Zeilenumbruch im "
                                "Kommentar)."));
        QCOMPARE(f->txtComment->text(), QStringLiteral("Kommentar mit Zeilenumbruch"));
        QCOMPARE(punkte(), (std::vector<std::pair<float, float>>{{1.0f, 2.0f}, {3.0f, 4.0f}}));
        const std::string einzeilig = "Kommentar mit Zeilenumbruch\r\n.1000000E+01;.2000000E+01\r\n.3000000E+01;.4000000E+01\r\n";
        const QString neu = pfad("neu.XY");
        ui->leeren();
        ui->dateien = {neu};
        f->cmdSave->click();
        QCOMPARE(lesen(neu), einzeilig);
        f = oeffnen();
        ui->dateien = {neu, neu};
        f->cmdLoad->click();
        QVERIFY(ui->meldungen().empty());
        f->cmdSave->click();
        QCOMPARE(lesen(neu), einzeilig);
    }

    // With every point inactive a file would hold the comment line alone, which no load takes: the
    // save is refused before its dialog and a file of that name stays as it was.
    void alleInaktivWirdNichtGespeichert() {
        const QString datei = pfad("gut.XY");
        schreiben(datei, "gut\r\n.1000000E+01;.2000000E+01\r\n");
        frmManuInput* f = oeffnen();
        QVERIFY(QTest::qWaitForWindowActive(haupt));
        punkt(QStringLiteral("1"), QStringLiteral("2"));
        punkt(QStringLiteral("3"), QStringLiteral("4"));
        for (int zeile = 0; zeile < 2; ++zeile) {
            QTest::mouseClick(f->Grid->viewport(), Qt::LeftButton, {},
                              f->Grid->visualItemRect(f->Grid->item(zeile, 2)).center());
            f->cmdAus->click();
        }
        QCOMPARE(f->zustand().points()[0].aus, diagrams::kXYAus);
        QCOMPARE(f->zustand().points()[1].aus, diagrams::kXYAus);
        ui->leeren();
        ui->dateien = {datei};
        f->cmdSave->click();
        QCOMPARE(ui->meldungen().size(), 1u);
        QCOMPARE(ui->meldungen().front().titel, QStringLiteral("Ausführung nicht möglich"));
        QVERIFY(ui->meldungen().front().text.startsWith(QStringLiteral("Alle Punkte sind inaktiv")));
        QVERIFY(ui->von(QStringLiteral("speichern")).empty());
        QCOMPARE(lesen(datei), std::string("gut\r\n.1000000E+01;.2000000E+01\r\n"));
        // one point active again: saved with it alone
        QTest::mouseClick(f->Grid->viewport(), Qt::LeftButton, {}, f->Grid->visualItemRect(f->Grid->item(1, 2)).center());
        f->cmdAus->click();
        ui->leeren();
        f->cmdSave->click();
        QVERIFY(ui->meldungen().empty());
        QCOMPARE(lesen(datei), std::string("\r\n.3000000E+01;.4000000E+01\r\n"));
    }

    // ---- operations through buttons and the context menu --------------------------------------

    void operationen() {
        frmManuInput* f = oeffnen();
        // a paste into the empty list fills it and switches to edit mode; a last line (2, -2) stays
        einfuegen(QStringLiteral("3\t1\r\n1\t2\r\n2\t3\r\n1\t4\r\n9\t5\r\n2\t-2\r\n"), 0, 2);
        QCOMPARE(punkte(), (std::vector<std::pair<float, float>>{{3, 1}, {1, 2}, {2, 3}, {1, 4}, {9, 5}, {2, -2}}));
        QVERIFY(f->zustand().EditModus());
        QVERIFY(f->optInputMode[1]->isChecked());
        QCOMPARE(f->lblZeile->text(), QStringLiteral("Zeile 1"));
        // a cell without a number refuses the paste and changes nothing
        einfuegen(QStringLiteral("1\t2\n3\tx"), 0, 2);
        QCOMPARE(ui->meldungen().back().text, QStringLiteral("Zeile 2, Spalte 2: \"x\" ist keine Zahl"));
        QCOMPARE(punkte().size(), 6u);

        f->XSort->click();  // stable: the two x = 1 keep their order
        QCOMPARE(punkte(), (std::vector<std::pair<float, float>>{{1, 2}, {1, 4}, {2, 3}, {2, -2}, {3, 1}, {9, 5}}));
        QCOMPARE(f->Grid->zellText(5, 2), QStringLiteral("9"));
        f->YSort->click();
        QCOMPARE(punkte().front(), (std::pair<float, float>{2, -2}));
        f->cmdChangeXY->click();
        QCOMPARE(punkte().front(), (std::pair<float, float>{-2, 2}));
        f->cmdChangeXY->click();

        // copy of a range through the context menu
        markieren(0, 2, 1, 3);
        menue("mnuCopy2");
        QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("2\t-2\r\n3\t1"));

        // deleting rows 2 to 4: No keeps the list, Yes deletes
        markieren(1, 2, 3, 3);
        ui->fragen = {false, true};
        menue("mnuSubDelLine2");
        QCOMPARE(punkte().size(), 6u);
        menue("mnuSubDelLine2");
        QCOMPARE(ui->von(QStringLiteral("frage")).back().text, QStringLiteral("Zeilen 2 bis 4 wirklich entfernen?"));
        QCOMPARE(ui->von(QStringLiteral("frage")).back().titel, QStringLiteral("WARNUNG"));
        QCOMPARE(punkte(), (std::vector<std::pair<float, float>>{{2, -2}, {1, 4}, {9, 5}}));
        QCOMPARE(f->Grid->rowCount(), 3);
        QCOMPARE(f->Grid->zellText(2, 0), QStringLiteral("3"));

        // cells to 0: by the Delete key and by the menu; the "aus" cell changes no flag
        markieren(1, 1, 1, 3);
        QTest::keyClick(f->Grid, Qt::Key_Delete);
        QCOMPARE(punkte()[1], (std::pair<float, float>{0, 0}));
        QCOMPARE(f->zustand().points()[1].aus, 0.0f);
        markieren(2, 3, 2, 3);
        menue("mnuSubDelNull2");
        QCOMPARE(punkte()[2], (std::pair<float, float>{9, 0}));

        // manipulations: refusals change nothing, the panel stays open
        f->cmdManip->click();
        QVERIFY(f->fraManipulation->isVisible());
        struct Fall {
            int art;
            QString w;
            bool ok;
        };
        for (const Fall& c : {Fall{1, {}, false}, Fall{4, {}, false}, Fall{2, QStringLiteral("abc"), false},
                              Fall{3, QStringLiteral("1,5"), true}}) {
            const auto vorher = punkte();
            // ticked as the keyboard or assistive technology ticks it, without a click
            f->optManip[static_cast<std::size_t>(c.art)]->setChecked(true);
            QCOMPARE(f->txtW->isEnabled(), c.art == 2 || c.art == 3);
            if (!c.w.isNull()) f->txtW->setText(c.w);
            ui->leeren();
            f->cmdExecManip->click();
            QCOMPARE(ui->meldungen().empty(), c.ok);
            if (!c.ok) {
                QCOMPARE(ui->meldungen().front().titel, QStringLiteral("Ausführung nicht möglich"));
                QCOMPARE(punkte(), vorher);
            }
        }
        QCOMPARE(punkte(), (std::vector<std::pair<float, float>>{{2, -0.5f}, {0, 1.5f}, {9, 1.5f}}));
        QVERIFY(f->fraManipulation->isVisible());
        QVERIFY(f->grab().save(vestral::platform::Testbild(QStringLiteral("frmManuInput_Manipulation.png"))));
        f->cmdCloseManip->click();
        QVERIFY(f->fraManipulation->isHidden());

        // deleting all rows gives the placeholder and add mode
        markieren(0, 0, 2, 3);
        ui->fragen = {true};
        f->cmdErase->click();
        QCOMPARE(ui->von(QStringLiteral("frage")).back().text, QStringLiteral("Zeilen 1 bis 3 wirklich entfernen?"));
        QVERIFY(f->zustand().points().empty());
        QCOMPARE(f->Grid->zellText(0, 2), QStringLiteral("leere Liste"));
        QVERIFY(f->optInputMode[0]->isChecked());
        QCOMPARE(f->lblZeile->text(), QStringLiteral("Zeile 1"));
        QVERIFY(!f->cmdErase->isEnabled());
        // cells to 0 with an empty list does nothing
        f->cmdEraseSelected->click();
        QVERIFY(f->zustand().points().empty());
    }

    // ---- point files ------------------------------------------------------------------------

    void dateienSchreibenUndLesen() {
        frmManuInput* f = oeffnen();
        punkt(QStringLiteral("1"), QStringLiteral("-0.05"));
        punkt(QStringLiteral("2"), QStringLiteral("3"));
        punkt(QStringLiteral("4"), QStringLiteral("5"));
        f->Grid->item(1, 1)->setCheckState(Qt::Checked);  // left out of the file
        f->txtComment->setText(QStringLiteral("Kälte"));
        f->cmbSep->setCurrentIndex(2);
        emit f->cmbSep->activated(2);
        QCOMPARE(p().optionen.Trennzeichen, std::string("\t"));

        const QString datei = pfad("kaelte.XY");
        ui->dateien = {datei};
        f->cmdSave->click();
        QCOMPARE(ui->von(QStringLiteral("speichern")).front().titel, QStringLiteral("(Kurven)punkte speichern unter ..."));
        QCOMPARE(lesen(datei), std::string("K\xe4lte\r\n.1000000E+01\t-.5000000E-01\r\n.4000000E+01\t.5000000E+01\r\n"));
        QVERIFY(!f->zustand().DatenGeaendert());
        QCOMPARE(grafik().XYDatei, datei.toStdString());

        // read back into a fresh editor: the active points, the comment, the title
        f = oeffnen();
        ui->dateien = {datei};
        f->cmdLoad->click();
        QCOMPARE(punkte(), (std::vector<std::pair<float, float>>{{1, -0.05f}, {4, 5}}));
        QCOMPARE(f->txtComment->text(), QStringLiteral("Kälte"));
        QCOMPARE(f->windowTitle(), QStringLiteral("geladen: kaelte.XY"));
        QCOMPARE(f->Grid->zellText(1, 3), QStringLiteral("5"));
        // point 1 is edited after the load: its values in the boxes, the mode shown with them
        QCOMPARE(f->y[0]->text(), QStringLiteral("1"));
        QCOMPARE(f->y[1]->text(), QStringLiteral("-0.05"));
        QVERIFY(f->zustand().EditModus() && f->optInputMode[1]->isChecked());
        QCOMPARE(f->R1->title(), QStringLiteral("Eingabe-Modus = Editieren"));
        QCOMPARE(f->lblZeile->text(), QStringLiteral("Zeile 1"));
        QVERIFY(!f->zustand().DatenGeaendert());
        QVERIFY(f->XSort->isEnabled());

        // a refused file names its line and changes nothing; a cancelled dialog neither
        const QString schlecht = pfad("schlecht.XY");
        schreiben(schlecht, "k\r\n1;2\r\nabc\r\n");
        ui->dateien = {schlecht, std::nullopt};
        f->cmdLoad->click();
        QVERIFY(ui->meldungen().back().text.contains(QStringLiteral("Zeile 3")));
        f->cmdLoad->click();
        QCOMPARE(punkte().size(), 2u);
        QCOMPARE(f->Grid->rowCount(), 2);

        // a file without points says so and keeps the list: empty, or a comment and blank lines
        for (const char* inhalt : {"", "nur Kommentar\r\n", "Kommentar\r\n\r\n  \r\n"}) {
            const QString leer = pfad("leer.XY");
            schreiben(leer, inhalt);
            ui->leeren();
            ui->dateien = {leer};
            f->cmdLoad->click();
            QCOMPARE(ui->meldungen().size(), 1u);
            QCOMPARE(ui->meldungen().front().titel, QStringLiteral("FEHLER"));
            QCOMPARE(ui->meldungen().front().text, QStringLiteral("Die Datei leer.XY enthält keine Punkte."));
            QCOMPARE(punkte().size(), 2u);
            QCOMPARE(f->txtComment->text(), QStringLiteral("Kälte"));
        }

        // a failed write is reported and leaves the changed flag set
        punkt(QStringLiteral("6"), QStringLiteral("7"));
        ui->dateien = {ordner.filePath(QStringLiteral("fehlt/neu.XY"))};
        ui->leeren();
        f->cmdSave->click();
        QCOMPARE(ui->meldungen().size(), 1u);
        QCOMPARE(ui->meldungen().front().titel, QStringLiteral("FEHLER"));
        QVERIFY(f->zustand().DatenGeaendert());
    }

    // ---- the save question ------------------------------------------------------------------

    void speicherfrage_data() {
        QTest::addColumn<int>("weg");
        QTest::addColumn<int>("antwort");
        const char* wege[] = {"Esc", "Titelleiste", "Menue", "entladen"};
        const char* antworten[] = {"Ja", "Nein", "Abbrechen"};
        for (int weg = 0; weg < 4; ++weg)
            for (int a = 0; a < 3; ++a) QTest::addRow("%s %s", wege[weg], antworten[a]) << weg << a;
    }
    void speicherfrage() {
        QFETCH(int, weg);
        QFETCH(int, antwort);
        QPointer<frmManuInput> f = oeffnen();
        punkt(QStringLiteral("1"), QStringLiteral("2"));
        const auto a = static_cast<platform::Antwort>(antwort);
        ui->antworten = {a};
        const QString datei = pfad("frage.XY");
        QFile::remove(datei);
        ui->dateien = {datei};
        switch (weg) {
        case 0:
            QVERIFY(QTest::qWaitForWindowActive(haupt));
            f->y[0]->setFocus();
            QTest::keyClick(f->y[0], Qt::Key_Escape);
            break;
        case 1: unterfenster()->close(); break;
        case 2: menue("mnuEditXY"); break;
        default: editor.entladen();
        }
        aufraeumen();
        const auto fragen = ui->von(QStringLiteral("frageMitAbbruch"));
        QCOMPARE(fragen.size(), 1u);
        QCOMPARE(fragen.front().titel, QStringLiteral("WARNUNG"));
        QCOMPARE(fragen.front().text, QStringLiteral("Die Daten wurden noch nicht gespeichert.\r\n\r\nJetzt speichern?"));
        QCOMPARE(fragen.front().symbol, platform::Symbol::Ausruf);
        QCOMPARE(QFile::exists(datei), a == platform::Antwort::Ja);
        if (a == platform::Antwort::Abbrechen) {
            QVERIFY(f);
            QVERIFY(f->isVisible());
            QCOMPARE(punkte().size(), 1u);
        } else if (weg != 2) {
            QVERIFY(!f);
        } else {
            QVERIFY(!f);
            QVERIFY(w() && w()->zustand().points().empty());  // a fresh editor
        }
        if (a == platform::Antwort::Abbrechen) return;
        // unchanged data leave without a question
        ui->leeren();
        oeffnen();
        editor.entladen();
        QVERIFY(ui->von(QStringLiteral("frageMitAbbruch")).empty());
    }

    // ---- printing ---------------------------------------------------------------------------

    void drucken() {
        frmManuInput* f = oeffnen();
        punkt(QStringLiteral("1"), QStringLiteral("2"));
        punkt(QStringLiteral("3"), QStringLiteral("4"));
        // without a printer: a message
        f->cmdPrint->click();
        QCOMPARE(ui->meldungen().back().text, QStringLiteral("Kein Drucker verfügbar."));
        std::tm uhr{};
        uhr.tm_year = 126;
        uhr.tm_mon = 11;
        uhr.tm_mday = 13;
        uhr.tm_hour = 1;
        uhr.tm_min = 2;
        frmManuInput::uhrVorgeben(uhr);
        const QString pdf = pfad("liste.pdf");
        ui->drucke.push_back(platform::ScriptedUi::DruckAntwort{pdf, 1, false});
        ui->leeren();
        f->cmdPrint->click();
        QVERIFY(ui->meldungen().empty());
        QCOMPARE(ui->von(QStringLiteral("standarddrucker")).size(), 1u);
        const std::string bytes = lesen(pdf);
        QVERIFY(bytes.rfind("%PDF", 0) == 0);
        QVERIFY(bytes.size() > 1000);
    }

    // ---- hand-over to the diagram -------------------------------------------------------------

    void uebergabe() {
        frmManuInput* f = oeffnen();
        // empty list
        f->cmdDrawManu->click();
        QCOMPARE(ui->meldungen().back().text, QStringLiteral("leere Datenliste"));
        QCOMPARE(ui->meldungen().back().titel, QStringLiteral("Ausführung nicht möglich"));
        punkt(QStringLiteral("0"), QStringLiteral("0"));
        punkt(QStringLiteral("7"), QStringLiteral("1"));
        punkt(QStringLiteral("10"), QStringLiteral("5"));
        // no active point: refused, the diagram stays closed
        for (int r = 0; r < 3; ++r) f->Grid->item(r, 1)->setCheckState(Qt::Checked);
        f->cmdDrawManu->click();
        QCOMPARE(ui->meldungen().back().text, QStringLiteral("Mindestens 1 aktiver Punkt notwendig!"));
        QVERIFY(!diagramm.geladen());

        // into a closed diagram as a curve: bounds with 5 % margins, titles, a neutral kind
        f->Grid->item(0, 1)->setCheckState(Qt::Unchecked);
        f->Grid->item(2, 1)->setCheckState(Qt::Unchecked);
        grafik().GrafikArt = 105;
        grafik().GrafikAusEditor = true;
        f->optIsPoints[0]->setChecked(true);
        f->cmdDrawManu->click();
        QVERIFY(diagramm.geladen());
        QCOMPARE(grafik().ManuPunkte.size(), 3u);
        QCOMPARE(grafik().ManuPunkte[0].x, 2.0f);  // the middle point is inactive
        QCOMPARE(grafik().Diagramm.XMin, -0.5f);
        QCOMPARE(grafik().Diagramm.XMax, 10.5f);
        QCOMPARE(grafik().Diagramm.YMin, -0.25f);
        QCOMPARE(grafik().Diagramm.YMax, 5.25f);
        QCOMPARE(grafik().Diagramm.Titel, std::string("Punkte y(x)"));
        QCOMPARE(grafik().Diagramm.TitelX, std::string("x"));
        QCOMPARE(grafik().Diagramm.TitelY, std::string("y"));
        QCOMPARE(int(grafik().GrafikArt), 0);
        QVERIFY(!grafik().GrafikAusEditor);
        frmGraph2D* g = diagramm.fenster();
        QVERIFY(g->mnuMark->menuAction()->isVisible());
        QCOMPARE(g->KurvenAnzahl(), 1);
        QCOMPARE(g->Chart2D1->modell().gruppe(1).reihe(1).anzahl(), 2);
        QVERIFY(f->AlsKurve);

        // a second hand-over into the open diagram keeps its bounds; one point goes as points
        grafik().Diagramm.XMin = -3.0f;
        for (int r : {0, 2}) f->Grid->item(r, 1)->setCheckState(Qt::Checked);
        f->Grid->item(1, 1)->setCheckState(Qt::Unchecked);
        f->optIsPoints[0]->setChecked(true);
        f->cmdDrawManu->click();
        QVERIFY(f->optIsPoints[1]->isChecked());
        QVERIFY(!f->AlsKurve);
        QCOMPARE(grafik().Diagramm.XMin, -3.0f);
        QCOMPARE(g->KurvenAnzahl(), 1);
        const platform::Datenreihe& mp = g->Chart2D1->modell().gruppe(2).reihe(1);
        QCOMPARE(mp.anzahl(), 1);
        QCOMPARE(mp.x(1), 7.0);
        QVERIFY(g->grab().save(vestral::platform::Testbild(QStringLiteral("frmManuInput_Diagramm.png"))));
    }

    // ---- curve export of the diagram -----------------------------------------------------------

    void kurvenexport() {
        frmManuInput* f = oeffnen();
        punkt(QStringLiteral("0.5"), QStringLiteral("-1.25"));
        punkt(QStringLiteral("2"), QStringLiteral("1E-5"));
        f->optIsPoints[0]->setChecked(true);
        f->cmdDrawManu->click();
        frmGraph2D* g = diagramm.fenster();
        for (int i = 2; i <= 12; ++i) g->cmdManuKurve->click();  // slots 1 to 12
        for (int k = 1; k <= 11; ++k) g->mnuSubDelKurv_Click(k);
        QCOMPARE(g->KurvenAnzahl(), 1);
        g->mnuKurvenDesign_Click();
        QCOMPARE(diagrams::ExportKurve(g->exportquellen()), 12);
        auto* clip = g->kurvenPanel->fraKurven->findChild<QPushButton*>(QStringLiteral("cmdClipboard"));
        auto* datei = g->kurvenPanel->fraKurven->findChild<QPushButton*>(QStringLiteral("cmdSaveCurveAsXY"));
        QVERIFY(clip && datei);
        QVERIFY(clip->isEnabled() && datei->isEnabled());
        QVERIFY(g->kurvenPanel->fraKurven->grab().save(vestral::platform::Testbild(QStringLiteral("frmManuInput_Kurvenexport.png"))));

        // clipboard: tab and the locale's decimal sign, whatever the separator
        p().umgebung.KommaAlsDezimalzeichen = true;
        clip->click();
        QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("0,5\t-1,25\r\n2\t1E-05\r\n"));
        // file: "Kurvenpunkte", the chosen separator, decimal points
        g->kurvenPanel->cmbSep->setCurrentIndex(2);
        emit g->kurvenPanel->cmbSep->activated(2);
        const QString ziel = pfad("kurve.XY");
        ui->dateien = {ziel};
        datei->click();
        QCOMPARE(ui->von(QStringLiteral("speichern")).back().titel, QStringLiteral("Kurve speichern unter ..."));
        QCOMPARE(lesen(ziel), std::string("Kurvenpunkte\r\n.5000000E+00\t-.1250000E+01\r\n.2000000E+01\t.1000000E-04\r\n"));
        QCOMPARE(grafik().XYDatei, ziel.toStdString());
        // cancelled: nothing written, the file name kept
        ui->dateien = {std::nullopt};
        datei->click();
        QCOMPARE(grafik().XYDatei, ziel.toStdString());

        // an empty curve: empty clipboard text, a file of the first line only
        {
            auto halt = g->Chart2D1->halten();
            g->Chart2D1->aendern().gruppe(1).reihe(12).anzahlSetzen(0);
        }
        clip->click();
        QCOMPARE(QApplication::clipboard()->text(), QString());
        ui->dateien = {ziel};
        datei->click();
        QCOMPARE(lesen(ziel), std::string("Kurvenpunkte\r\n"));

        // without a curve the buttons are disabled
        g->mnuSubDelKurv_Click(12);
        diagrams::ExportKnoepfeFreigeben(g->exportquellen());
        QVERIFY(!clip->isEnabled() && !datei->isEnabled());
    }

    // A course curve with a missing value (the table's -9999 at Xi = 0.4: 31, -, 33, 34 over Xi = 0.2
    // .. 0.8) has a hole there. Its export to a point file and to the clipboard leaves the hole
    // out, and the editor takes the file back without a word.
    void kurvenexportOhneLuecke() {
        frmGraph2D* g = verlaufZeichnen({31, projekt::kKeinWert, 33, 34}, 100);
        QVERIFY(g);
        QCOMPARE(g->KurvenAnzahl(), 1);
        const QString ziel = pfad("luecke.XY");
        const auto [datei, kopiert] = kurveExportieren(g, ziel);
        QCOMPARE(datei, std::string("Kurvenpunkte\r\n.2000000E+00;.3100000E+02\r\n.6000000E+00;.3300000E+02\r\n"
                                    ".8000000E+00;.3400000E+02\r\n"));
        QCOMPARE(kopiert, QStringLiteral("0.2\t31\r\n0.6\t33\r\n0.8\t34\r\n"));
        frmManuInput* f = oeffnen();
        ui->leeren();
        ui->dateien = {ziel};
        f->cmdLoad->click();
        QVERIFY2(ui->meldungen().empty(), qPrintable(ui->meldungen().empty() ? QString() : ui->meldungen().front().text));
        QCOMPARE(punkte(), (std::vector<std::pair<float, float>>{{0.2f, 31.0f}, {0.6f, 33.0f}, {0.8f, 34.0f}}));
    }

    // A y of 1E+308 typed into the editor is a value like any other, not the chart's mark of a
    // missing point: handed over as a curve it is drawn, and its export keeps it.
    void groessterWertIstKeineLuecke() {
        frmManuInput* f = oeffnen();
        punkt(QStringLiteral("1"), QStringLiteral("1"));
        f->y[0]->setFocus();
        QTest::keyClicks(f->y[0], QStringLiteral("2"));
        f->y[1]->setFocus();
        QTest::keyClicks(f->y[1], QStringLiteral("1E308"));
        QTest::mouseClick(f->OKinput, Qt::LeftButton);
        punkt(QStringLiteral("3"), QStringLiteral("2"));
        QVERIFY(ui->meldungen().empty());
        f->optIsPoints[0]->setChecked(true);
        f->cmdDrawManu->click();
        frmGraph2D* g = diagramm.fenster();
        QVERIFY(g);
        const platform::Datenreihe& r = g->Chart2D1->modell().gruppe(1).reihe(1);
        QCOMPARE(r.yWerte(), (std::vector<double>{1.0, 1e308, 2.0}));
        QVERIFY(!platform::istLuecke(r.y(2)));
        const auto [datei, kopiert] = kurveExportieren(g, pfad("gross.XY"));
        QCOMPARE(datei, std::string("Kurvenpunkte\r\n.1000000E+01;.1000000E+01\r\n.2000000E+01;.1000000E+309\r\n"
                                    ".3000000E+01;.2000000E+01\r\n"));
        QCOMPARE(kopiert, QStringLiteral("1\t1\r\n2\t1E+308\r\n3\t2\r\n"));
        QVERIFY(g->grab().save(vestral::platform::Testbild(QStringLiteral("frmManuInput_1E308.png"))));
    }

    // A course curve of trace amounts far below the range of a single, on a log axis from a y(min)
    // of 1E-305 typed into the coordinate panel: every point lies on the plot. Exported to a file
    // and to the clipboard, the editor takes both back with the curve's values, and hands them to
    // the open diagram as they are.
    void spurenkurveZurueck() {
        const std::array<double, 4> spuren{1e-40, 2.5e-45, 3.75e-60, 1e-300};
        frmGraph2D* g = verlaufZeichnen(spuren, 1);
        QVERIFY(g);
        QCOMPARE(g->KurvenAnzahl(), 1);
        QVERIFY(QTest::qWaitForWindowActive(haupt));
        diagrams::test::KoordinatenTippen(g, {QString(), QString(), QStringLiteral("1e-305"), QString()});
        diagrams::test::YLogSchalten(g);
        QVERIFY2(ui->meldungen().empty(), qPrintable(ui->meldungen().empty() ? QString() : ui->meldungen().front().text));
        const platform::Chartlayout l = g->Chart2D1->layout();
        QVERIFY(l.skala[1].log);
        for (const double y : spuren) {
            const double pixel = l.abb[1].zuPixel(y);
            QVERIFY2(pixel >= l.plot.top() && pixel <= l.plot.bottom(),
                     qPrintable(QStringLiteral("%1 at pixel %2, plot %3 .. %4").arg(y).arg(pixel).arg(l.plot.top()).arg(l.plot.bottom())));
        }
        const QString ziel = pfad("spuren.XY");
        const auto [datei, kopiert] = kurveExportieren(g, ziel);
        QCOMPARE(diagrams::ExportKurve(g->exportquellen()), 1);
        QCOMPARE(datei, std::string("Kurvenpunkte\r\n.2000000E+00;.1000000E-39\r\n.4000000E+00;.2500000E-44\r\n"
                                    ".6000000E+00;.3750000E-59\r\n.8000000E+00;.1000000E-299\r\n"));
        QCOMPARE(kopiert, QStringLiteral("0.2\t1E-40\r\n0.4\t2.5E-45\r\n0.6\t3.75E-60\r\n0.8\t1E-300\r\n"));

        const auto gleich = [&](const char* woher) {
            const XYPunkte& l = w()->zustand().points();
            QVERIFY2(l.size() == 4u, woher);
            for (std::size_t i = 0; i < 4; ++i) {
                QVERIFY2(l[i].x == double(i + 1) / 5, woher);
                QVERIFY2(l[i].y == spuren[i], woher);
            }
        };
        // the file into the editor, without a word
        frmManuInput* f = oeffnen();
        ui->leeren();
        ui->dateien = {ziel};
        f->cmdLoad->click();
        QVERIFY(ui->meldungen().empty());
        gleich("file");
        QCOMPARE(f->Grid->zellText(2, 3), QStringLiteral("3.75E-60"));
        // the clipboard into a fresh editor
        f = oeffnen();
        QTest::mouseClick(f->Grid->viewport(), Qt::LeftButton, {}, f->Grid->visualItemRect(f->Grid->item(0, 2)).center());
        QTest::mouseClick(f->cmdClipEinfuegen, Qt::LeftButton);
        QVERIFY(ui->meldungen().empty());
        gleich("clipboard");
        // back into the open log diagram as a curve: the chart holds the traces
        f->optIsPoints[0]->setChecked(true);
        f->cmdDrawManu->click();
        QCOMPARE(g->KurvenAnzahl(), 2);
        const platform::Datenreihe& r = g->Chart2D1->modell().gruppe(1).reihe(2);
        QCOMPARE(r.anzahl(), 4);
        for (int i = 1; i <= 4; ++i) QCOMPARE(r.y(i), spuren[static_cast<std::size_t>(i - 1)]);
        QVERIFY(g->Chart2D1->modell().achse(platform::AchsenId::Y).logarithmisch);
    }
};

VESTRAL_QTEST(tst_frmManuInput)
#include "frmManuInput_test.moc"
