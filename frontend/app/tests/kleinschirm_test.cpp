// Windows as a user meets them inside the main window on a 1024x768 screen: the model window
// with the mixing-rule line and opened from the conditions window, the estimation window after
// its calculation, the result window's boxes as assistive technology names them and the room of
// its substance rows.

#include "conditions/frmConditions.hpp"
#include "databank/KomponentenUebernahme.hpp"
#include "editor/frmJOBACK.hpp"
#include "platform/MdiEinbettung.hpp"
#include "platform/TestPfade.hpp"
#include "platform/Testbild.hpp"
#include "reaction/frmKModell.hpp"
#include "runs/frmCalcResults.hpp"

#include "WieGestartet.hpp"
#include "platform/QtTestKlassen.hpp"

#include <QAccessible>
#include <QAction>
#include <QFile>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QSet>
#include <QtTest>

using namespace vestral;
using namespace vestral::app::test;

namespace {

// The widget's rectangle in the coordinates of `bezug`.
QRect lage(const QWidget* w, const QWidget* bezug) { return {w->mapTo(bezug, QPoint(0, 0)), w->size()}; }

// Whether the widget lies whole in the visible part of the main window's area and of every
// scrolling widget around it: in view without scrolling.
bool imBlick(const QWidget* w, const QMdiArea* bereich) {
    for (const QWidget* p = w->parentWidget(); p; p = p->parentWidget()) {
        if (const auto* s = qobject_cast<const QAbstractScrollArea*>(p)) {
            if (!s->viewport()->rect().contains(lage(w, s->viewport()))) return false;
            if (s == bereich) return true;
        }
    }
    return false;
}

// Whether the widget lies whole in the visible part of every scrolling widget around it inside
// the window: in view, or brought into view by scrolling the window as a whole.
bool inDerFensterflaeche(const QWidget* w, const QWidget* fenster) {
    for (const QWidget* p = w->parentWidget(); p && p != fenster; p = p->parentWidget())
        if (const auto* s = qobject_cast<const QAbstractScrollArea*>(p); s && !s->viewport()->rect().contains(lage(w, s->viewport())))
            return false;
    return true;
}

// The shown label of the window with this text.
QLabel* labelMitText(const QWidget* fenster, const QString& text) {
    for (QLabel* l : fenster->findChildren<QLabel*>())
        if (l->isVisible() && l->text().simplified() == text) return l;
    return nullptr;
}

// What a screen reader hears as the control's name.
QString vorgelesenerName(QWidget* w) {
    QAccessibleInterface* a = QAccessible::queryAccessibleInterface(w);
    return a ? a->text(QAccessible::Name) : QString();
}

}  // namespace

class KleinschirmTest : public QObject, Hauptfensterumgebung {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void modelWindowTakesTheRoomOfItsRowsAndOpensAtTheTop();
    void modelWindowHeadsStandOverTheirColumns_data();
    void modelWindowHeadsStandOverTheirColumns();
    void estimationShowsItsResultWithoutScrolling();
    void resultBoxesAreNamedByRowAndColumn();
    void resultRowsTakeTheRoomTheWindowHas();
    void solverLinesShowFourLinesInTheKInputOfAProjectWithoutBank();
    void resultWindowScrollsAsAWholeInASmallMainWindow_data();
    void resultWindowScrollsAsAWholeInASmallMainWindow();

private:
    QMdiArea* bereich() const { return haupt_->mdiBereich(); }
    // The shipped ammonia example loaded: its model window is open.
    reaction::frmKModell* ammoniakLaden();
    // Seven gases of the shipped bank in three reactions (steam reforming, water gas shift,
    // methanol), computed: the result window.
    runs::frmCalcResults* siebenStoffeRechnen();
    // From the open model window (where there is one) through the conditions to the result window.
    runs::frmCalcResults* rechnen();
    // The example without bank (N2O4 = 2 NO2, K typed) computed with delta(R)g0 = 2E7 kJ/kmol, so
    // that EQSOLV names values beyond their fields on its own lines, then back to typing K.
    runs::frmCalcResults* mitSolverZeilenRechnen();
    // The shipped example of the same name loaded from the program folder.
    bool beispielLaden(const QString& datei);
};

void KleinschirmTest::init() {
    wieGestartet(*this);
    QCOMPARE(haupt_->screen()->size(), QSize(1024, 768));
}

void KleinschirmTest::cleanup() { beenden(); }

bool KleinschirmTest::beispielLaden(const QString& datei) {
    return QFile::copy(platform::Quellpfad("data/examples/") + datei,
                       QString::fromStdString((ordner_->pfad() / datei.toStdString()).string())) &&
           projektLaden(datei);
}

reaction::frmKModell* KleinschirmTest::ammoniakLaden() {
    if (!beispielLaden(QStringLiteral("Ammoniaksynthese.PJ6"))) return nullptr;
    return offenesFenster<reaction::frmKModell>(*haupt_);
}

runs::frmCalcResults* KleinschirmTest::rechnen() {
    // a project without bank has no models to choose
    if (auto* k = offenesFenster<reaction::frmKModell>(*haupt_)) QTest::mouseClick(k->cmdOKModell, Qt::LeftButton);
    auto* c = offenesFenster<conditions::frmConditions>(*haupt_);
    if (!c) return nullptr;
    QTest::mouseClick(c->cmdWeiter_1, Qt::LeftButton);
    QCoreApplication::processEvents();
    return offenesFenster<runs::frmCalcResults>(*haupt_);
}

runs::frmCalcResults* KleinschirmTest::siebenStoffeRechnen() {
    if (!ammoniakLaden()) return nullptr;  // opens the shipped bank
    bereich()->closeAllSubWindows();
    QCoreApplication::processEvents();
    projekt::Projekt& p = sitzung_.projekt;
    // records of the bank: CH4, H2O, CO, CO2, H2, N2, CH4O
    const int satz[] = {9, 7, 5, 6, 1, 2, 26};
    const int n = 7, r = 3;
    projekt::ProjektDimensionieren(p, n, r, r);
    p.modelle.WWParameter.dimensionieren(n);
    for (int i = 1; i <= n; ++i) p.komponenten.Stoffe.at(static_cast<std::size_t>(i)).BankSatzNr = static_cast<std::int16_t>(satz[i - 1]);
    databank::KomponentenUebernehmen(p.komponenten, p.umgebung, p.bankliste, module_->offeneBank());
    // CH4 + H2O = CO + 3 H2; CO + H2O = CO2 + H2; CO + 2 H2 = CH4O
    const int nu[7][3] = {{-1, 0, 0}, {-1, -1, 0}, {1, -1, -1}, {0, 1, 0}, {3, 1, -2}, {0, 0, 0}, {0, 0, 1}};
    const double n0[] = {1, 3, 0.1, 0.1, 0.1, 1, 0.1};
    for (std::size_t i = 1; i <= static_cast<std::size_t>(n); ++i) {
        p.komponenten.Stoffe.at(i).CpGl = 1;
        p.komponenten.Stoffe.at(i).Anfangsmenge = n0[i - 1];
        for (std::size_t j = 1; j <= static_cast<std::size_t>(r); ++j) p.reaktionen.StoechMatrix[i][j] = nu[i - 1][j - 1];
    }
    for (std::size_t j = 1; j <= static_cast<std::size_t>(r); ++j) {
        p.reaktionen.ReaktionGewaehlt[j] = true;
        p.reaktionen.ReaktionsIndex[j] = static_cast<std::int16_t>(j);
    }
    p.bedingungen.PhasenZustand = 1;  // vapour only
    p.bedingungen.ProzessModus = 1;   // isothermal, isobaric
    p.bedingungen.TSystem = p.bedingungen.TAnfang = 900.0;
    stand::LaufstandDimensionieren(sitzung_.laeufe, n, r, r);
    // the matrix window forms the working matrix, the model window follows
    haupt_->aktion(QStringLiteral("mnuStoechio"))->trigger();
    QCoreApplication::processEvents();
    bereich()->closeAllSubWindows();
    haupt_->aktion(QStringLiteral("mnuModell"))->trigger();
    QCoreApplication::processEvents();
    return rechnen();
}

// Peng-Robinson chosen in the ammonia example's model window adds the mixing-rule line: the
// window grows by it as far as the area allows, so every substance row stays in view (the rows'
// area does not scroll). Opened again from the conditions window, the window lies at the area's
// top, as it does when the project is loaded.
void KleinschirmTest::modelWindowTakesTheRoomOfItsRowsAndOpensAtTheTop() {
    reaction::frmKModell* k = ammoniakLaden();
    QVERIFY2(k, qPrintable(meldungen()));
    QMdiSubWindow* sub = platform::Unterfenster(k);
    QVERIFY(sub);
    QCOMPARE(sub->y(), 0);
    QVERIFY(!k->cmbMixRule->isVisible());
    QVERIFY(waehlen(k->DampfKombi, QStringLiteral("Peng-Robinson")));
    QCoreApplication::processEvents();
    QVERIFY(k->cmbMixRule->isVisible());
    auto* zeilen = qobject_cast<QScrollArea*>(k->frame4->parentWidget()->parentWidget()->parentWidget());
    QVERIFY(zeilen);
    for (std::size_t i = 1; i <= 3; ++i)
        QVERIFY2(imBlick(k->pKombi[i], bereich()),
                 qPrintable(QStringLiteral("row %1 out of view; rows' area %2 px high, rows %3 px")
                                .arg(i)
                                .arg(zeilen->viewport()->height())
                                .arg(zeilen->widget()->height())));
    QVERIFY(imBlick(k->cmbMixRule, bereich()));
    QVERIFY(imBlick(k->cmdOKModell, bereich()));

    QTest::mouseClick(k->cmdOKModell, Qt::LeftButton);
    auto* c = offenesFenster<conditions::frmConditions>(*haupt_);
    QVERIFY2(c, qPrintable(meldungen()));
    QTest::mouseClick(c->cmdGoToModels, Qt::LeftButton);
    QCoreApplication::processEvents();
    k = offenesFenster<reaction::frmKModell>(*haupt_);
    QVERIFY(k);
    sub = platform::Unterfenster(k);
    QVERIFY(sub);
    QVERIFY2(sub->y() == 0, qPrintable(QStringLiteral("%1 px below the area's top").arg(sub->y())));
    QVERIFY2(imBlick(k->cmdOKModell, bereich()),
             qPrintable(QStringLiteral("sub-window %1x%2 at %3,%4 in an area %5x%6; window %7 px high")
                            .arg(sub->width())
                            .arg(sub->height())
                            .arg(sub->x())
                            .arg(sub->y())
                            .arg(bereich()->viewport()->width())
                            .arg(bereich()->viewport()->height())
                            .arg(k->height())));
}

void KleinschirmTest::modelWindowHeadsStandOverTheirColumns_data() {
    QTest::addColumn<QString>("kopf");
    QTest::addColumn<QString>("spalte");
    QTest::newRow("vapour pressure") << QStringLiteral("Dampfdruck-Gl. (bzw. Henry-Gesetz)") << QStringLiteral("pKombi_1");
    QTest::newRow("heat capacity") << QStringLiteral("Wärmekapazität") << QStringLiteral("cpKombi_1");
}

// Each head of the substance rows stands over its column: the column's first list lies below the
// head, the head's middle within the list's width.
void KleinschirmTest::modelWindowHeadsStandOverTheirColumns() {
    QFETCH(QString, kopf);
    QFETCH(QString, spalte);
    reaction::frmKModell* k = ammoniakLaden();
    QVERIFY2(k, qPrintable(meldungen()));
    const QLabel* l = labelMitText(k, kopf);
    QVERIFY2(l, qPrintable(kopf + QStringLiteral(" is no head of its own")));
    const auto* liste = k->findChild<QWidget*>(spalte);
    QVERIFY(liste);
    const QRect r = lage(l, k), z = lage(liste, k);
    QVERIFY2(r.center().x() >= z.left() && r.center().x() <= z.right() && r.bottom() <= z.top(),
             qPrintable(QStringLiteral("head at x %1..%2, its column at x %3..%4")
                            .arg(r.left())
                            .arg(r.right())
                            .arg(z.left())
                            .arg(z.right())));
}

// Propan-2-ol (2 x -CH3, 1 x >CH-, 1 x -OH) in the formation estimation from the menu: after
// "Berechnen" both results and their labels are in view without scrolling.
void KleinschirmTest::estimationShowsItsResultWithoutScrolling() {
    haupt_->aktion(QStringLiteral("mnuJOBACK_bildung"))->trigger();
    QCoreApplication::processEvents();
    editor::frmJOBACK* j = nullptr;
    for (QMdiSubWindow* sub : bereich()->subWindowList())
        if (auto* w = dynamic_cast<editor::frmJOBACK*>(platform::EingebettetesFenster(sub)); w && w->isVisible()) j = w;
    QVERIFY(j);
    for (auto [i, text] : {std::pair{0, "2"}, std::pair{2, "1"}, std::pair{19, "1"}}) tippen(j->txtInkr[static_cast<std::size_t>(i)], QString::fromLatin1(text));
    QTest::mouseClick(j->cmdCalcBildung, Qt::LeftButton);
    QCOMPARE(j->txtResultG->text(), QStringLiteral("-164880"));
    for (const QString& text : {QStringLiteral("delta(F)h ="), QStringLiteral("delta(F)g =")}) {
        const QLabel* l = labelMitText(j, text);
        QVERIFY2(l, qPrintable(text));
        QVERIFY2(imBlick(l, bereich()), qPrintable(text + QStringLiteral(" lies below the fold")));
    }
    QVERIFY(imBlick(j->txtResultG, bereich()));
    QVERIFY(imBlick(j->cmdCalcBildung, bereich()));
}

// The ammonia result window: each value box carries its row and column as the name a screen
// reader reads, all names different.
void KleinschirmTest::resultBoxesAreNamedByRowAndColumn() {
    QVERIFY2(ammoniakLaden(), qPrintable(meldungen()));
    runs::frmCalcResults* w = rechnen();
    QVERIFY2(w, qPrintable(meldungen()));
    const std::vector<std::pair<QLineEdit*, QString>> faelle = {
        {w->txtdeltaG0[1], QStringLiteral("Reaktion 1: delta(R)g0 in kJ/kmol")},
        {w->txtK[1], QStringLiteral("Reaktion 1: Gleichgewichtskonstante K")},
        {w->txtKp[1], QStringLiteral("Reaktion 1: Gleichgewichtskonstante Kp")},
        {w->txtXi[1], QStringLiteral("Reaktion 1: Reaktionsfortschritt ξ in kmol")},
        {w->txtNres_V[1], QStringLiteral("Stoff 1: V-Phase")},
        {w->txtNres_V[3], QStringLiteral("Stoff 3: V-Phase")},
        {w->txtNres_Glob[2], QStringLiteral("Stoff 2: global")},
        {w->txtNres_L[2], QStringLiteral("Stoff 2: L-Phase")},
        {w->txtNres_L0[2], QStringLiteral("Stoff 2: Reinstoff- Phase(n)")},
        {w->txtSumV, QStringLiteral("Σ: V-Phase")},
        {w->txtSumGlob, QStringLiteral("Σ: global")},
        {w->txtSumL, QStringLiteral("Σ: L-Phase")},
        {w->txtSumPur, QStringLiteral("Σ: Reinstoff- Phase(n)")},
    };
    QSet<QString> namen;
    for (const auto& [box, name] : faelle) {
        QCOMPARE(vorgelesenerName(box), name);
        namen.insert(vorgelesenerName(box));
    }
    QCOMPARE(namen.size(), static_cast<qsizetype>(faelle.size()));
}

// Seven substances in three reactions at 1024x768: every substance row and the sums are in view
// without scrolling, as are the commands.
void KleinschirmTest::resultRowsTakeTheRoomTheWindowHas() {
    runs::frmCalcResults* w = siebenStoffeRechnen();
    QVERIFY2(w, qPrintable(meldungen()));
    QVERIFY2(w->fraResult->isVisible(), qPrintable(meldungen()));
    for (std::size_t i = 1; i <= 7; ++i)
        QVERIFY2(imBlick(w->txtNres_V[i], bereich()), qPrintable(QStringLiteral("row %1 out of view").arg(i)));
    QVERIFY(imBlick(w->txtSumV, bereich()));
    for (QWidget* b : {static_cast<QWidget*>(w->cmdDetails), static_cast<QWidget*>(w->cmdEndCalc),
                       static_cast<QWidget*>(w->cmdProtokoll), static_cast<QWidget*>(w->txtK[3])})
        QVERIFY2(imBlick(b, bereich()), qPrintable(b->objectName()));
}

// The example without bank (N2O4 = 2 NO2, K typed) computed with delta(R)g0 = 2E7 kJ/kmol, so
// that EQSOLV names values beyond their fields on its own lines, then back to typing K: the box
// "Meldungen von EQSOLV:" shows four lines whole, as beside a bank's result, and the commands
// stay in view.
runs::frmCalcResults* KleinschirmTest::mitSolverZeilenRechnen() {
    if (!beispielLaden(QStringLiteral("Distickstofftetroxid_ohne_Datenbank.PJ6"))) return nullptr;
    runs::frmCalcResults* w = rechnen();
    if (!w || !w->cmdWeiter_2->isVisible()) return nullptr;
    QTest::mouseClick(w->optInput_K[0], Qt::LeftButton);
    tippen(w->txtdeltaG0[1], QStringLiteral("2E7"));
    QTest::mouseClick(w->cmdWeiter_2, Qt::LeftButton);
    QCoreApplication::processEvents();
    w = offenesFenster<runs::frmCalcResults>(*haupt_);
    if (!w) return nullptr;
    QTest::mouseClick(w->optInput_K[1], Qt::LeftButton);
    QCoreApplication::processEvents();
    return sitzung_.projekt.bedingungen.KEingabeDeltaG ? w : nullptr;
}

void KleinschirmTest::solverLinesShowFourLinesInTheKInputOfAProjectWithoutBank() {
    runs::frmCalcResults* w = mitSolverZeilenRechnen();
    QVERIFY2(w, qPrintable(meldungen()));
    QVERIFY2(w->txtLaufZeilen->isVisible(), qPrintable(meldungen()));
    QVERIFY2(w->txtLaufZeilen->toPlainText().count(QLatin1Char('\n')) >= 3, qPrintable(w->txtLaufZeilen->toPlainText()));
    const int vier = w->txtLaufZeilen->fontMetrics().lineSpacing() * 4;
    QVERIFY2(w->txtLaufZeilen->viewport()->height() >= vier,
             qPrintable(QStringLiteral("%1 px for four lines of %2 px").arg(w->txtLaufZeilen->viewport()->height()).arg(vier)));
    for (QWidget* c : {static_cast<QWidget*>(w->lblLaufZeilen), static_cast<QWidget*>(w->txtLaufZeilen),
                       static_cast<QWidget*>(w->txtK[1]), static_cast<QWidget*>(w->cmdWeiter_2),
                       static_cast<QWidget*>(w->cmdProtokoll), static_cast<QWidget*>(w->cmdEndCalc)})
        QVERIFY2(imBlick(c, bereich()), qPrintable(c->objectName() + QStringLiteral(" out of view")));
}

// The same run in a main window of 1024x600 and of 800x600: the K row and the solver's lines stand
// whole, never cut by the reactions' own scrolling, and so do the commands; what the window cannot
// show it scrolls as a whole in its sub-window, which lies whole in the area with its scroll bars.
void KleinschirmTest::resultWindowScrollsAsAWholeInASmallMainWindow_data() {
    QTest::addColumn<QSize>("groesse");
    QTest::newRow("1024x600") << QSize(1024, 600);
    QTest::newRow("800x600") << QSize(800, 600);
}

void KleinschirmTest::resultWindowScrollsAsAWholeInASmallMainWindow() {
    QFETCH(QSize, groesse);
    haupt_->resize(groesse);
    QCoreApplication::processEvents();
    runs::frmCalcResults* w = mitSolverZeilenRechnen();
    QVERIFY2(w, qPrintable(meldungen()));
    QVERIFY2(w->txtLaufZeilen->isVisible(), qPrintable(meldungen()));
    for (QWidget* c : {static_cast<QWidget*>(w->txtK[1]), static_cast<QWidget*>(w->lblLaufZeilen),
                       static_cast<QWidget*>(w->txtLaufZeilen), static_cast<QWidget*>(w->cmdWeiter_2),
                       static_cast<QWidget*>(w->cmdProtokoll), static_cast<QWidget*>(w->cmdEndCalc)})
        QVERIFY2(inDerFensterflaeche(c, w), qPrintable(c->objectName() + QStringLiteral(" cut by a scrolling part")));
    const QMdiSubWindow* sub = platform::Unterfenster(w);
    QVERIFY(sub);
    QVERIFY2(bereich()->viewport()->rect().contains(sub->geometry()),
             qPrintable(QStringLiteral("sub-window %1,%2 %3x%4 beyond the area")
                            .arg(sub->x()).arg(sub->y()).arg(sub->width()).arg(sub->height())));
    w->window()->grab().save(platform::Testbild(QStringLiteral("frmCalcResults_%1x%2.png").arg(groesse.width()).arg(groesse.height())));
}

VESTRAL_QTEST(KleinschirmTest)
#include "kleinschirm_test.moc"
