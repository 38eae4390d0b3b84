// The diagram window as a user meets it inside the main window on a 1024x768 screen: the ammonia
// example computed, its curve drawn through "Grafik" and the diagram choice, then the window's own
// menus and panels: the settings it shows when it opens, and the "sichtbar" boxes of the curve
// labels after the insert and delete menus changed the labels.

#include "conditions/frmConditions.hpp"
#include "diagrams/frmGraph2D.hpp"
#include "diagrams/frmGraphInput.hpp"
#include "platform/TestPfade.hpp"
#include "reaction/frmKModell.hpp"
#include "runs/frmCalcResults.hpp"
#include "shell/frmCmnDlg.hpp"

#include "Hauptfensterumgebung.hpp"
#include "platform/QtTestKlassen.hpp"

#include <QAction>
#include <QCheckBox>
#include <QFile>
#include <QGroupBox>
#include <QMenu>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabBar>
#include <QTabWidget>
#include <QtTest>

using namespace vestral;
using namespace vestral::app::test;
using diagrams::frmGraph2D;

class DiagrammfensterTest : public QObject, Hauptfensterumgebung {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void opensWithAutomaticMarginsAndTheYTextOptionsChosen();
    void visibleBoxesFollowTheInsertAndDeleteMenus();
    void curvePanelShowsItsPageWhole();

private:
    // The ammonia example computed and its first curve drawn: the diagram window.
    frmGraph2D* diagrammZeichnen();
    // A menu of the diagram window opened and its entry `name` chosen.
    void waehleMenue(frmGraph2D* g, QMenu* menue, const char* name);
    // A click on the tab `index` of a tab control.
    void reiterKlicken(QTabWidget* t, int index);
};

void DiagrammfensterTest::init() {
    ordnerEinrichten();
    // the main window as the program opens it on the screen of the test
    sitzung_ = shell::Sitzung{};
    module_ = std::make_unique<app::ModuleAnmelden>(sitzung_);
    haupt_ = std::make_unique<shell::mdiVestral>(sitzung_, module_->registrierte());
    haupt_->show();
    haupt_->starten(QString());
    QApplication::setActiveWindow(haupt_.get());
    QCoreApplication::processEvents();
    QCOMPARE(haupt_->screen()->size(), QSize(1024, 768));
}

void DiagrammfensterTest::cleanup() { beenden(); }

frmGraph2D* DiagrammfensterTest::diagrammZeichnen() {
    const QString datei = QStringLiteral("Ammoniaksynthese.PJ6");
    if (!QFile::copy(platform::Quellpfad("data/examples/") + datei,
                     QString::fromStdString((ordner_->pfad() / datei.toStdString()).string())))
        return nullptr;
    ui_->antworten.assign(4, platform::Antwort::Nein);
    if (!projektLaden(datei)) return nullptr;
    auto* k = offenesFenster<reaction::frmKModell>(*haupt_);
    if (!k) return nullptr;
    k->cmdOKModell->click();
    auto* c = offenesFenster<conditions::frmConditions>(*haupt_);
    if (!c) return nullptr;
    QTest::mouseClick(c->cmdWeiter_1, Qt::LeftButton);
    auto* w = offenesFenster<runs::frmCalcResults>(*haupt_);
    if (!w) return nullptr;
    w->cmdGrafik->click();
    auto* wahl = offenesFenster<diagrams::frmGraphInput>(*haupt_);
    if (!wahl) return nullptr;
    QTest::mouseClick(wahl->optFunktionsart[0], Qt::LeftButton);
    wahl->cmdOK->click();
    QCoreApplication::processEvents();
    return offenesFenster<frmGraph2D>(*haupt_);
}

void DiagrammfensterTest::waehleMenue(frmGraph2D* g, QMenu* menue, const char* name) {
    emit menue->aboutToShow();
    auto* a = g->findChild<QAction*>(QString::fromLatin1(name));
    QVERIFY2(a && a->isVisible() && a->isEnabled(), name);
    a->trigger();
    emit menue->aboutToHide();
    QCoreApplication::processEvents();
}

void DiagrammfensterTest::reiterKlicken(QTabWidget* t, int index) {
    QTabBar* leiste = t->tabBar();
    QTest::mouseClick(leiste, Qt::LeftButton, {}, leiste->tabRect(index).center());
    QCOMPARE(t->currentIndex(), index);
}

// "Ränder automatisch" ticked with the margin boxes closed, so that a two-line header keeps clear
// of the plot's top frame; "vertikal" for the y-axis text and "horizontal" for the y numbers.
void DiagrammfensterTest::opensWithAutomaticMarginsAndTheYTextOptionsChosen() {
    frmGraph2D* g = diagrammZeichnen();
    QVERIFY2(g, qPrintable(meldungen()));
    QCOMPARE(g->KurvenAnzahl(), 1);

    waehleMenue(g, g->mnuDesign, "mnuDesignMore");
    diagrams::Einstellungspanel* e = g->einstellungsPanel;
    QVERIFY(e->fraTabs->isVisible());
    reiterKlicken(e->tabDesign, 3);  // "Ränder"
    QVERIFY(e->chkAutoRand->isVisible());
    QVERIFY(e->chkAutoRand->isChecked());
    QVERIFY(!e->frRandBreite->isEnabled());

    // the y-axis title: its two orientation choices are open and stand on "vertikal", "horizontal"
    waehleMenue(g, g->mnuDesign, "mnuTextDesign_4");
    diagrams::Textpanel* t = g->textPanel;
    QVERIFY(t->fraYText->isEnabled() && t->fraYZiff->isEnabled());
    QCOMPARE(t->optOrientYAxText[0]->text(), QStringLiteral("horiz. oben"));
    QVERIFY(!t->optOrientYAxText[0]->isChecked());
    QCOMPARE(t->optOrientYAxText[1]->text(), QStringLiteral("vertikal"));
    QVERIFY(t->optOrientYAxText[1]->isChecked());
    QCOMPARE(t->optOrientYAxZiff[0]->text(), QStringLiteral("horizontal"));
    QVERIFY(t->optOrientYAxZiff[0]->isChecked());
    QVERIFY(!t->optOrientYAxZiff[1]->isChecked());

    // a header of two lines (Ctrl+Enter) typed into the header panel
    waehleMenue(g, g->mnuDesign, "mnuTextDesign_1");
    QCOMPARE(fokus(), static_cast<QWidget*>(t->schrift));
    taste(Qt::Key_A, Qt::ControlModifier);
    tasten(QStringLiteral("Ammoniak"));
    taste(Qt::Key_Return, Qt::ControlModifier);
    tasten(QStringLiteral("bei 500 K"));
    QCOMPARE(g->Chart2D1->modell().kopf.text.count(QLatin1Char('\n')), 1);
    const platform::Chartlayout l = g->Chart2D1->layout();
    const double zeile = QFontMetricsF(g->Chart2D1->font()).height();
    QVERIFY2(l.kopf.height() > 1.5 * zeile, "the header has two lines");
    QVERIFY2(l.kopf.bottom() <= l.plot.top(), qPrintable(QStringLiteral("header down to %1, plot frame at %2")
                                                              .arg(l.kopf.bottom())
                                                              .arg(l.plot.top())));
}

// "Löschen › alle Kurvenetiketts" clears the curve's "sichtbar" box; "Einfügen › alle
// Kurvenetiketts" after "alle unsichtbar" ticks it again; the box says what the chart shows.
void DiagrammfensterTest::visibleBoxesFollowTheInsertAndDeleteMenus() {
    frmGraph2D* g = diagrammZeichnen();
    QVERIFY2(g, qPrintable(meldungen()));
    QCOMPARE(g->KurvenAnzahl(), 1);
    QCheckBox* sichtbar = g->kurvenPanel->chkEinzelLabelSichtbar[1];
    const auto gezeigt = [g] { return g->Chart2D1->modell().etikett(1).sichtbar; };

    // "alle unsichtbar" on the tab "Kurven-Etikett", then "Einfügen › alle Kurvenetiketts"
    waehleMenue(g, g->mnuDesign, "mnuDesignMore");
    reiterKlicken(g->einstellungsPanel->tabDesign, 9);
    QTest::mouseClick(g->einstellungsPanel->chkLabelNotVisible, Qt::LeftButton);
    QVERIFY(!gezeigt());
    QVERIFY(!sichtbar->isChecked());
    waehleMenue(g, g->mnuMark, "mnuAddLabels");
    QVERIFY(gezeigt());
    waehleMenue(g, g->mnuDesign, "mnuKurvenDesign");
    QVERIFY(sichtbar->isVisible());
    QVERIFY2(sichtbar->isChecked(), "the label is shown, its box cleared");

    // "Löschen › alle Kurvenetiketts"
    waehleMenue(g, g->mnuDelete, "mnuDelLabels");
    QVERIFY(!gezeigt());
    waehleMenue(g, g->mnuDesign, "mnuKurvenDesign");
    QVERIFY(sichtbar->isVisible());
    QVERIFY2(!sichtbar->isChecked(), "the label is hidden, its box ticked");

    // a click on the box shows the label again, with the delete entry open for it
    QTest::mouseClick(sichtbar, Qt::LeftButton, {}, QPoint(6, sichtbar->height() / 2));  // on the tick box
    QVERIFY(gezeigt());
    QVERIFY(g->mnuDelLabels->isEnabled());
}

// At the normal font the curve panel has room for its whole page: the scroll area takes the
// panel's spare room, and the label and legend boxes are in view without scrolling.
void DiagrammfensterTest::curvePanelShowsItsPageWhole() {
    frmGraph2D* g = diagrammZeichnen();
    QVERIFY2(g, qPrintable(meldungen()));
    waehleMenue(g, g->mnuDesign, "mnuKurvenDesign");
    auto* rol = g->kurvenPanel->fraKurven->findChild<QScrollArea*>(QStringLiteral("rolKurven"));
    QVERIFY(rol);
    QTRY_VERIFY(rol->isVisible());
    QVERIFY2(!rol->verticalScrollBar()->isVisible(), "the page scrolls although the panel has room");
    const QRect sicht = rol->viewport()->rect();
    for (QWidget* w : {static_cast<QWidget*>(g->kurvenPanel->txtLabel[1]), static_cast<QWidget*>(g->kurvenPanel->chkLegend1[0])}) {
        const QRect r(w->mapTo(rol->viewport(), QPoint(0, 0)), w->size());
        QVERIFY2(sicht.contains(r), qPrintable(w->objectName()));
    }
}

VESTRAL_QTEST(DiagrammfensterTest)
#include "diagrammfenster_test.moc"
