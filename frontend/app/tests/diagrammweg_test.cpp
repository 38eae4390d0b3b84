// The diagram window as a user meets it inside the main window at 1024x768, with the shipped
// ammonia synthesis: the liquid density of ammonia from the data editor, whose set runs past
// the critical temperature; the extent marks and curve labels beside the lines; a zoom given up
// with Escape; "Hauptmenü"; the black sheet; a logarithmic axis under one decade. Geometry is
// read from the chart's layout, the shapes the renderer draws.

#include "diagrams/frmGraph2D.hpp"
#include "diagrams/frmGraphInput.hpp"
#include "editor/frmBankEdit.hpp"
#include "platform/ChartZeichner.hpp"
#include "platform/TestPfade.hpp"
#include "reaction/frmKModell.hpp"
#include "runs/frmCalcResults.hpp"
#include "shell/frmCmnDlg.hpp"
#include "shell/frmPhantom.hpp"

#include "Hauptfensterumgebung.hpp"
#include "platform/QtTestKlassen.hpp"

#include <QAction>
#include <QFile>
#include <QImage>
#include <QLineF>
#include <QMenu>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QToolButton>
#include <QtTest>

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

using namespace vestral;
using namespace vestral::app::test;
using diagrams::frmGraph2D;
using platform::AchsenId;

namespace {

// The points of the shown series of group 1 in data coordinates.
std::vector<QPointF> gezeigtePunkte(const platform::Chartmodell& m) {
    std::vector<QPointF> p;
    for (const platform::Datenreihe& r : m.gruppe(1).reihen) {
        if (!r.gezeigt) continue;
        for (int i = 1; i <= r.anzahl(); ++i)
            if (!platform::istLuecke(r.y(i)) && std::isfinite(r.y(i))) p.emplace_back(r.x(i), r.y(i));
    }
    return p;
}

// The drawn lines of every shown series of group 1, in pixels, each segment with both ends
// inside the plot or crossing it.
std::vector<QLineF> gezeichneteStuecke(const platform::Chartmodell& m, const platform::Chartlayout& l) {
    std::vector<QLineF> s;
    for (const platform::Datenreihe& r : m.gruppe(1).reihen) {
        if (!r.gezeigt || r.stil.linienMuster == 1) continue;
        for (int i = 2; i <= r.anzahl(); ++i) {
            if (platform::istLuecke(r.y(i - 1)) || platform::istLuecke(r.y(i))) continue;
            // the mark lines reach +-1E12: cut to a little beyond the plot
            auto px = [&](int j) {
                const double lim = 1e6;
                return QPointF(std::clamp(l.abb[0].zuPixel(r.x(j)), -lim, lim), std::clamp(l.abb[1].zuPixel(r.y(j)), -lim, lim));
            };
            s.emplace_back(px(i - 1), px(i));
        }
    }
    return s;
}

// True when the segment runs through the box.
bool kreuzt(const QLineF& s, const QRectF& r) {
    if (r.contains(s.p1()) || r.contains(s.p2())) return true;
    const QLineF kanten[] = {{r.topLeft(), r.topRight()}, {r.topRight(), r.bottomRight()},
                             {r.bottomRight(), r.bottomLeft()}, {r.bottomLeft(), r.topLeft()}};
    return std::any_of(std::begin(kanten), std::end(kanten),
                       [&](const QLineF& k) { return s.intersects(k) == QLineF::BoundedIntersection; });
}

const platform::Etikettlage* lage(const platform::Chartlayout& l, int nummer) {
    for (const auto& e : l.etiketten)
        if (e.nummer == nummer) return &e;
    return nullptr;
}

QString text(const QRectF& r) {
    return QStringLiteral("(%1..%2, %3..%4)").arg(r.left()).arg(r.right()).arg(r.top()).arg(r.bottom());
}

}  // namespace

class DiagrammwegTest : public QObject, Hauptfensterumgebung {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void liquidDensityPastTheCriticalTemperatureFillsThePlot();
    void labelsStandBesideTheLinesAndInsideThePlot();
    void escapeGivesUpTheZoomRectangle();
    void mainMenuMakesThePlaceholderTheActiveChild();
    void blackSheetAndLogAxisUnderOneDecade();

private:
    QString ordnerDatei(const char* name) const { return QString::fromStdString((ordner_->pfad() / name).string()); }
    // The shipped example open and its models taken: the conditions window stands open.
    void beispielOeffnen();
    // ... computed, its diagram of the characteristic function drawn: the diagram window.
    frmGraph2D* diagrammZeichnen();
    template <class W>
    W* kind(QWidget* w, const char* name) {
        return w->findChild<W*>(QString::fromLatin1(name));
    }
    void ausloesen(QWidget* w, const char* aktion) {
        auto* a = kind<QAction>(w, aktion);
        QVERIFY2(a && a->isEnabled(), aktion);
        a->trigger();
        QCoreApplication::processEvents();
    }
    // The tab of the tab widget clicked on its tab.
    // A click on the tab `name`: on the control's own bar, or where its bar is hidden, on the
    // button standing for the tab.
    void reiter(QTabWidget* t, const QString& name) {
        for (int i = 0; i < t->count(); ++i) {
            if (t->tabText(i).trimmed() != name.trimmed()) continue;
            if (t->tabBar()->isVisible()) {
                QTest::mouseClick(t->tabBar(), Qt::LeftButton, {}, t->tabBar()->tabRect(i).center());
            } else {
                QToolButton* knopf = nullptr;
                for (QToolButton* b : t->window()->findChildren<QToolButton*>())
                    if (b->isVisible() && b->text() == t->tabText(i)) knopf = b;
                QVERIFY2(knopf, qPrintable(QStringLiteral("no button for the tab ") + name));
                QTest::mouseClick(knopf, Qt::LeftButton);
            }
            QCOMPARE(t->currentIndex(), i);
            return;
        }
        QFAIL(qPrintable(QStringLiteral("no tab ") + name));
    }
    // New bounds typed into the coordinate panel, then OK.
    void koordinaten(frmGraph2D* d, const QStringList& xminXmaxYminYmax) {
        ausloesen(d, "mnuCoord");
        const char* namen[] = {"coord_1", "coord_2", "coord_3", "coord_4"};
        for (int i = 0; i < 4; ++i)
            if (!xminXmaxYminYmax[i].isEmpty()) tippen(kind<QLineEdit>(d, namen[i]), xminXmaxYminYmax[i]);
        druecken(kind<QPushButton>(d, "cmdCoord_OK"));
    }
    // A button pressed with the mouse.
    void druecken(QAbstractButton* b) {
        QVERIFY2(b && b->isVisible() && b->isEnabled(), b ? qPrintable(b->objectName()) : "no button");
        QTest::mouseClick(b, Qt::LeftButton, {}, b->rect().center());
    }
    void bild(QWidget* w, const char* name) {
        QVERIFY(w->grab().save(vestral::platform::Programmpfad("../%1.png").arg(QLatin1String(name))));
    }
};

void DiagrammwegTest::init() {
    hauptfensterStarten();
    haupt_->resize(1024, 768);
    QCoreApplication::processEvents();
}

void DiagrammwegTest::cleanup() { beenden(); }

void DiagrammwegTest::beispielOeffnen() {
    QVERIFY(QFile::copy(vestral::platform::Quellpfad("data/examples/Ammoniaksynthese.PJ6"),
                        ordnerDatei("Ammoniaksynthese.PJ6")));
    ui_->antworten.assign(4, platform::Antwort::Nein);
    QVERIFY(projektLaden(QStringLiteral("Ammoniaksynthese.PJ6")));
    auto* k = offenesFenster<reaction::frmKModell>(*haupt_);
    QVERIFY(k);
    k->cmdOKModell->click();
    QVERIFY(offenesFenster<conditions::frmConditions>(*haupt_));
}

frmGraph2D* DiagrammwegTest::diagrammZeichnen() {
    beispielOeffnen();
    auto* c = offenesFenster<conditions::frmConditions>(*haupt_);
    if (!c) return nullptr;
    QTest::mouseClick(c->cmdWeiter_1, Qt::LeftButton);
    auto* w = offenesFenster<runs::frmCalcResults>(*haupt_);
    if (!w) return nullptr;
    druecken(w->cmdGrafik);
    auto* g = offenesFenster<diagrams::frmGraphInput>(*haupt_);
    if (!g) return nullptr;
    druecken(g->cmdOK);
    QCoreApplication::processEvents();
    return offenesFenster<frmGraph2D>(*haupt_);
}

// Ammonia's liquid-density set reaches 406 K, above its critical temperature of 405.65 K, where
// the function has no value: the plot still holds the whole curve, with the margins of the
// bank kinds (an eighth of the span below, a third above) around the values drawn.
void DiagrammwegTest::liquidDensityPastTheCriticalTemperatureFillsThePlot() {
    beispielOeffnen();
    QAction* editor = nullptr;
    for (int i = 1; i <= 3; ++i)
        if (auto* a = haupt_->aktion(QStringLiteral("mnuSubEdit_%1").arg(i)); a && a->text().startsWith(QStringLiteral("Ammoniak")))
            editor = a;
    QVERIFY(editor);
    editor->trigger();
    auto* e = offenesFenster<editor::frmBankEdit>(*haupt_);
    QVERIFY(e);
    reiter(e->SSTab1, QStringLiteral("Dichte rho(L,  S)"));
    const int stoff = sitzung_.editor.EditStoffIndex;
    const auto& satz = sitzung_.editor.EditSaetze[std::size_t(stoff)].RhoLSatz;
    QVERIFY2(satz.THi > sitzung_.projekt.komponenten.Stoffe.at(stoff).Komponente.Tkrit, "the set should pass Tc");
    ui_->leeren();
    druecken(e->cmdrhoLGraph);
    auto* d = offenesFenster<frmGraph2D>(*haupt_);
    QVERIFY(d);
    QVERIFY2(ui_->meldungen().empty(), qPrintable(meldungen()));  // no "not in the range" warning
    bild(haupt_.get(), "diagrammweg_rhoL");

    const stand::DiagrammSatz& b = sitzung_.grafik.Diagramm;
    double lo = std::numeric_limits<double>::infinity(), hi = -lo;
    int n = 0;
    for (const QPointF& p : gezeigtePunkte(d->Chart2D1->modell())) {
        if (p.x() < b.XMin || p.x() > b.XMax) continue;
        lo = std::min(lo, p.y());
        hi = std::max(hi, p.y());
        ++n;
    }
    QVERIFY(n > 100);
    // Saturated liquid ammonia: 682 kg/m3 at its normal boiling point 239.8 K, 600 kg/m3 at
    // 300 K (NIST Chemistry WebBook, fluid properties); the curve spans both.
    QVERIFY2(lo < 600 && hi > 682, qPrintable(QStringLiteral("%1 .. %2").arg(lo).arg(hi)));
    QCOMPARE_LT(double(b.YMin), lo);
    QCOMPARE_GT(double(b.YMax), hi);
    QVERIFY(std::abs(b.YMin - (lo - (hi - lo) / 8)) < 1e-3 * (hi - lo));
    QVERIFY(std::abs(b.YMax - (hi + (hi - lo) / 3)) < 1e-3 * (hi - lo));
    // the Y axis shows that range
    const platform::Chartlayout l = d->Chart2D1->layout();
    QCOMPARE_LE(l.skala[1].min, lo);
    QCOMPARE_GE(l.skala[1].max, hi);
}

// Every extent mark's label lies clear of its own line and of every other line drawn (the
// y = 0 line, the curve, the other marks), whatever its anchor; a curve label whose point lies
// above y(max) stands inside the plot.
void DiagrammwegTest::labelsStandBesideTheLinesAndInsideThePlot() {
    frmGraph2D* d = diagrammZeichnen();
    QVERIFY2(d, qPrintable(meldungen()));
    for (const char* m : {"mnuMarkxi0", "mnuMarkXiEq", "mnuMarkXiMin", "mnuMarkXiMax", "mnuMarky0", "mnuAddLabels"})
        ausloesen(d, m);
    bild(haupt_.get(), "diagrammweg_marken");

    auto pruefen = [&](const char* fall) {
        const platform::Chartmodell& m = d->Chart2D1->modell();
        const platform::Chartlayout l = d->Chart2D1->layout();
        const std::vector<QLineF> linien = gezeichneteStuecke(m, l);
        int marken = 0;
        for (int k : {26, 27, 29, 30}) {
            const platform::Datenreihe& r = m.gruppe(1).reihe(k);
            if (r.anzahl() != 2) continue;
            const double x = l.abb[0].zuPixel(r.x(1));
            if (x < l.plot.left() || x > l.plot.right()) continue;  // a mark beyond the x range
            const platform::Etikettlage* e = lage(l, k);
            QVERIFY2(e, qPrintable(QStringLiteral("%1: label %2 not drawn").arg(QLatin1String(fall)).arg(k)));
            ++marken;
            QVERIFY2(e->kasten.right() < x || e->kasten.left() > x,
                     qPrintable(QStringLiteral("%1: label %2 %3 crossed by its line at x %4")
                                    .arg(QLatin1String(fall)).arg(k).arg(text(e->kasten)).arg(x)));
        }
        QCOMPARE_GE(marken, 2);
        for (const platform::Etikettlage& e : l.etiketten) {
            QVERIFY2(l.plot.contains(e.kasten), qPrintable(QStringLiteral("%1: label %2 %3 outside the plot %4")
                                                                 .arg(QLatin1String(fall)).arg(e.nummer)
                                                                 .arg(text(e.kasten), text(l.plot))));
            for (const QLineF& s : linien)
                QVERIFY2(!kreuzt(s, e.kasten), qPrintable(QStringLiteral("%1: label %2 %3 crossed by a line")
                                                              .arg(QLatin1String(fall)).arg(e.nummer).arg(text(e.kasten))));
        }
    };
    pruefen("as drawn");

    // the curve's label point above y(max): the label stays, inside the plot
    const platform::Chartetikett& etikett = d->Chart2D1->modell().etikett(1);
    QVERIFY(etikett.sichtbar);
    const platform::Datenreihe& kurve = d->Chart2D1->modell().gruppe(1).reihe(1);
    const double yPunkt = kurve.y(etikett.punkt);
    const stand::DiagrammSatz& b = sitzung_.grafik.Diagramm;
    const double yMax = yPunkt - 0.3 * (yPunkt - b.YMin);
    koordinaten(d, {QString(), QString(), QString(), QString::number(yMax, 'g', 8)});
    QCOMPARE_LT(double(b.YMax), yPunkt);
    QVERIFY2(lage(d->Chart2D1->layout(), 1), "the curve label was dropped");
    pruefen("y(max) below the label's point");
    bild(haupt_.get(), "diagrammweg_etikett_oben");
}

// "Zoom", a drag with the left button, Escape, release: nothing zoomed. The same drag without
// Escape zooms.
void DiagrammwegTest::escapeGivesUpTheZoomRectangle() {
    frmGraph2D* d = diagrammZeichnen();
    QVERIFY2(d, qPrintable(meldungen()));
    druecken(kind<QPushButton>(d, "cmdZoom"));
    platform::Chartfeld* c = d->Chart2D1;
    const QRectF plot = c->layout().plot;
    const QPoint a = (plot.center() - QPointF(plot.width() / 4, plot.height() / 4)).toPoint();
    const QPoint z = (plot.center() + QPointF(plot.width() / 4, plot.height() / 4)).toPoint();
    const platform::AchsenSkala vorher = c->layout().skala[0];

    QTest::mousePress(c, Qt::LeftButton, {}, a);
    QTest::mouseMove(c, z);
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(c));  // the press gave the chart the keys
    taste(Qt::Key_Escape);
    QTest::mouseRelease(c, Qt::LeftButton, {}, z);
    QVERIFY(!c->gezoomt());
    QCOMPARE(c->layout().skala[0].min, vorher.min);
    QCOMPARE(c->layout().skala[0].max, vorher.max);
    QVERIFY(d->isVisible());

    QTest::mousePress(c, Qt::LeftButton, {}, a);
    QTest::mouseMove(c, z);
    QTest::mouseRelease(c, Qt::LeftButton, {}, z);
    QVERIFY(c->gezoomt());
    QCOMPARE_GT(c->layout().skala[0].min, vorher.min);
    QCOMPARE_LT(c->layout().skala[0].max, vorher.max);
}

// "Hauptmenü": the placeholder "Hauptfenster" becomes the active sub-window; the diagram stays
// loaded and shown with its curve, and comes back from the window list, where the placeholder
// is not listed.
void DiagrammwegTest::mainMenuMakesThePlaceholderTheActiveChild() {
    frmGraph2D* d = diagrammZeichnen();
    QVERIFY2(d, qPrintable(meldungen()));
    QMdiArea* bereich = haupt_->mdiBereich();
    QCOMPARE(platform::EingebettetesFenster(bereich->activeSubWindow()), static_cast<QWidget*>(d));
    const int kurven = d->KurvenAnzahl();
    QVERIFY(kurven >= 1);
    bild(haupt_.get(), "diagrammweg_vor_hauptmenue");

    ausloesen(d, "mnuHaupt");
    QMdiSubWindow* aktiv = bereich->activeSubWindow();
    QVERIFY(aktiv);
    QVERIFY(qobject_cast<shell::frmPhantom*>(platform::EingebettetesFenster(aktiv)));
    QCOMPARE(aktiv->size(), QSize(0, 0));
    QCOMPARE(offenesFenster<frmGraph2D>(*haupt_), d);
    QVERIFY(d->isVisible());
    QCOMPARE(d->KurvenAnzahl(), kurven);
    QVERIFY(!d->isAncestorOf(QApplication::focusWidget()));
    bild(haupt_.get(), "diagrammweg_nach_hauptmenue");

    QMenu* fenster = haupt_->menue(QStringLiteral("mnuWindow"));
    emit fenster->aboutToShow();
    QAction* zurueck = nullptr;
    for (QAction* a : fenster->actions()) {
        QVERIFY(a->text() != QStringLiteral("Hauptfenster"));
        if (a->text() == d->windowTitle()) zurueck = a;
    }
    QVERIFY(zurueck);
    zurueck->trigger();
    QCOMPARE(platform::EingebettetesFenster(bereich->activeSubWindow()), static_cast<QWidget*>(d));
    for (QMdiSubWindow* s : bereich->subWindowList())
        QVERIFY(!qobject_cast<shell::frmPhantom*>(platform::EingebettetesFenster(s)));
}

// "Gesamtblatt schwarz": the axis lines and the plot frame are drawn white on the black sheet.
// A logarithmic X axis from 0.1 to 0.6 carries at least two numbers (0.1, 0.2 and 0.5).
void DiagrammwegTest::blackSheetAndLogAxisUnderOneDecade() {
    frmGraph2D* d = diagrammZeichnen();
    QVERIFY2(d, qPrintable(meldungen()));
    ausloesen(d, "mnuDesignMore");
    reiter(kind<QTabWidget>(d, "tabDesign"), QStringLiteral("Design-Muster"));
    druecken(kind<QPushButton>(d, "cmdColorButton_6"));
    platform::Chartfeld* c = d->Chart2D1;
    QImage bildChart(c->size(), QImage::Format_RGB32);
    c->render(&bildChart);
    bildChart.save(vestral::platform::Programmpfad("../diagrammweg_schwarz.png"));
    const platform::Chartlayout l = c->layout();
    QCOMPARE(QColor(bildChart.pixel(int(l.plot.center().x()), int(l.plot.top()) + 20)), QColor(Qt::black));
    // along the frame's top, the X axis line and the Y axis line: white wherever no curve runs
    auto weissAnteil = [&](QPointF von, QPointF bis) {
        int weiss = 0, alle = 0;
        for (double t = 0.05; t < 0.95; t += 0.01) {
            const QPointF p = von + t * (bis - von);
            bool gefunden = false;
            for (int dx = -1; dx <= 1; ++dx)
                for (int dy = -1; dy <= 1; ++dy)
                    gefunden = gefunden || QColor(bildChart.pixel(int(p.x()) + dx, int(p.y()) + dy)) == QColor(Qt::white);
            weiss += gefunden;
            ++alle;
        }
        return double(weiss) / alle;
    };
    QCOMPARE_GT(weissAnteil(l.plot.topLeft(), l.plot.topRight()), 0.9);
    QCOMPARE_GT(weissAnteil(QPointF(l.plot.left(), l.achsLinie[0]), QPointF(l.plot.right(), l.achsLinie[0])), 0.9);
    QCOMPARE_GT(weissAnteil(QPointF(l.achsLinie[1], l.plot.top()), QPointF(l.achsLinie[1], l.plot.bottom())), 0.9);

    druecken(kind<QPushButton>(d, "cmdTabs_OK"));
    koordinaten(d, {QStringLiteral("0.1"), QStringLiteral("0.6"), QString(), QString()});
    ausloesen(d, "mnuDesignMore");
    reiter(kind<QTabWidget>(d, "tabDesign"), QStringLiteral("log <=> lin"));
    druecken(kind<QPushButton>(d, "cmdXLog"));
    QVERIFY(c->modell().achse(AchsenId::X).logarithmisch);
    const platform::Chartlayout log = c->layout();
    const QStringList zahlen = log.achsentexte[0].texte;
    QVERIFY2(zahlen == (QStringList{QStringLiteral("0.1"), QStringLiteral("0.2"), QStringLiteral("0.5")}),
             qPrintable(zahlen.join(QLatin1Char(' '))));
    for (std::size_t i = 0; i < log.achsentexte[0].werte.size(); ++i) {
        const double x = log.abb[0].zuPixel(log.achsentexte[0].werte[i]);
        QVERIFY(x >= log.plot.left() - 0.5 && x <= log.plot.right() + 0.5);
    }
    bild(haupt_.get(), "diagrammweg_log");
}

VESTRAL_QTEST(DiagrammwegTest)
#include "diagrammweg_test.moc"
