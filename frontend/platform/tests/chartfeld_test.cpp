/*
 * Exercises the chart widget Chartfeld on a small sample model. The tests cover mapping widget
 * pixels to area codes and data values, finding the nearest shown point, rubber-band zoom by mouse
 * and its cancellation with Escape, and holding repaints back during bulk writes. Before each
 * slot, init builds a fresh 400 x 300 widget, loads the sample and waits until the widget is
 * exposed; after each slot, cleanup deletes it, so no slot sees state left by another. Pixel
 * positions come from the widget's own layout and axis mappings rather than fixed numbers, so the
 * checks follow changes to margins or fonts.
 */
#include "platform/QtTestKlassen.hpp"
#include "platform/Chartfeld.hpp"
#include "platform/Testbild.hpp"

#include <QApplication>
#include <QtTest>

#include <cmath>

using namespace vestral::platform;

namespace {

// Counts paint events reaching the widget it filters. Returning false passes every event on, so
// the count observes painting without suppressing it.
class MalZaehler : public QObject {
public:
    int anzahl = 0;
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::Paint) ++anzahl;
        return false;
    }
};

// X and Y run from 0 to 10 and Y2 from 100 to 200. In group 1, series 1 has a hole at its third
// point, series 2 has one point at (2.1, 2.1) but is hidden, and series 3 has one point at (8, 8).
// Group 2 holds one point at (3, 130).
void beispiel(Chartfeld& f) {
    Chartmodell m;
    m.bezugsBreite = 400;
    m.bezugsHoehe = 300;
    m.achse(AchsenId::X).grenzenSetzen(0, 10);
    m.achse(AchsenId::Y).grenzenSetzen(0, 10);
    m.achse(AchsenId::Y2).grenzenSetzen(100, 200);
    m.kopf.text = QStringLiteral("Kopf");
    m.fuss.text = QStringLiteral("Fuss");
    m.gruppe(1).reihenAnzahlSetzen(3);
    m.gruppe(1).reihe(1).punkteSetzen({1, 2, 3, 4}, {1, 2, kLuecke, 4});
    m.gruppe(1).reihe(1).legendenText = QStringLiteral("Kurve");
    m.gruppe(1).reihe(2).punkteSetzen({2.1}, {2.1});
    m.gruppe(1).reihe(2).gezeigt = false;
    m.gruppe(1).reihe(3).punkteSetzen({8}, {8});
    m.gruppe(2).reihenAnzahlSetzen(1);
    m.gruppe(2).reihe(1).punkteSetzen({3}, {130});
    f.modellSetzen(m);
}

}  // namespace

class ChartfeldTest : public QObject {
    Q_OBJECT
private slots:
    void init() {
        feld = new Chartfeld;
        feld->resize(400, 300);
        beispiel(*feld);
        feld->show();
        // Waiting for exposure ensures layout and first paint are done before a slot reads
        // feld->layout() or sends mouse events.
        QVERIFY(QTest::qWaitForWindowExposed(feld));
    }
    void cleanup() { delete feld; }

    void bereichscodes();
    void naechsterPunkt();
    void zoomMitMausUndZuruecksetzen();
    void escBrichtZugAb();
    void punkteUnterHaltEinmalGemalt();

private:
    Chartfeld* feld = nullptr;
};

void ChartfeldTest::bereichscodes() {
    const Chartlayout l = feld->layout();
    QVERIFY(!l.kopf.isEmpty() && !l.fuss.isEmpty() && !l.legende.isEmpty());
    QCOMPARE(feld->ortBei(1, l.kopf.center().toPoint()).bereich, kBereichKopf);
    QCOMPARE(feld->ortBei(1, l.fuss.center().toPoint()).bereich, kBereichFuss);
    QCOMPARE(feld->ortBei(1, l.legende.center().toPoint()).bereich, kBereichLegende);
    // abb[0] and abb[1] map X and Y values to pixels, and abb[2] maps Y2, as the later tests use
    // it; this gives the pixel of data point (5, 5).
    const QPoint mitte = QPointF(l.abb[0].zuPixel(5), l.abb[1].zuPixel(5)).toPoint();
    const Ortstreffer t = feld->ortBei(1, mitte);
    QCOMPARE(t.bereich, kBereichZeichenflaeche);
    // The tolerance absorbs rounding the point to whole pixels.
    QVERIFY(std::abs(t.x - 5) < 0.05 && std::abs(t.y - 5) < 0.05);
    // 5 is halfway up 0..10, so on Y2's 100..200 the same pixel row reads 100 + 0.5 x 100 = 150.
    QVERIFY(std::abs(feld->ortBei(2, mitte).y - 150) < 0.5);  // group 2 against Y2
    // x = 1 is at the widget's left edge, outside header, footer, legend and plot.
    QCOMPARE(feld->ortBei(1, QPoint(1, int(l.plot.center().y()))).bereich, kBereichSonst);
    feld->grab().save(vestral::platform::Testbild(QStringLiteral("chartfeld.png")));
}

void ChartfeldTest::naechsterPunkt() {
    const Chartlayout l = feld->layout();
    auto pixel = [&](double x, double y) { return QPointF(l.abb[0].zuPixel(x), l.abb[1].zuPixel(y)).toPoint(); };
    // Series 2 (2.1, 2.1) is hidden: the nearest is point 2 of series 1.
    Punkttreffer p = feld->naechsterPunkt(1, pixel(2.1, 2.1));
    QCOMPARE(p.reihe, 1);
    QCOMPARE(p.punkt, 2);
    const QPointF soll(l.abb[0].zuPixel(2), l.abb[1].zuPixel(2));
    // The distance is in pixels, measured from the clicked pixel to the exact pixel of point (2,
    // 2), so only floating-point noise is allowed.
    QVERIFY(std::abs(p.abstand - std::hypot(soll.x() - pixel(2.1, 2.1).x(), soll.y() - pixel(2.1, 2.1).y())) < 1e-9);
    // Point 3 is a hole: near it, point 2 or 4 is found, never 3.
    p = feld->naechsterPunkt(1, pixel(3, 3));
    QVERIFY(p.punkt == 2 || p.punkt == 4);
    // Near (7.9, 8), only series 3's point (8, 8) is close.
    QCOMPARE(feld->naechsterPunkt(1, pixel(7.9, 8)).reihe, 3);
    // Group 2 apart: its point (3, 130) is found in group 2 only.
    const QPoint g2 = QPointF(l.abb[0].zuPixel(3), l.abb[2].zuPixel(130)).toPoint();
    p = feld->naechsterPunkt(2, g2);
    QCOMPARE(p.reihe, 1);
    QCOMPARE(p.punkt, 1);
    QVERIFY(p.abstand < 1);
    // In group 1 the same pixel is compared with Y-mapped points, none of which lie within 5
    // pixels.
    QVERIFY(feld->naechsterPunkt(1, g2).abstand > 5);
    // Nothing shown: -1.
    Chartfeld leer;
    leer.resize(200, 100);
    QCOMPARE(leer.naechsterPunkt(1, QPoint(50, 50)).reihe, -1);
    QCOMPARE(leer.naechsterPunkt(2, QPoint(50, 50)).punkt, -1);
}

void ChartfeldTest::zoomMitMausUndZuruecksetzen() {
    const Chartlayout l = feld->layout();
    // The drag runs from (2, 8) to (6, 4). Screen Y grows downward, so the lower Y and Y2 bounds
    // come from b's row and the upper ones from a's.
    const QPoint a = QPointF(l.abb[0].zuPixel(2), l.abb[1].zuPixel(8)).toPoint();
    const QPoint b = QPointF(l.abb[0].zuPixel(6), l.abb[1].zuPixel(4)).toPoint();
    // Expected bounds are read back from the rounded pixels rather than the intended values, so
    // the exact comparisons below can hold.
    const double x0 = l.abb[0].zuWert(a.x()), x1 = l.abb[0].zuWert(b.x());
    const double y0 = l.abb[1].zuWert(b.y()), y1 = l.abb[1].zuWert(a.y());
    // Y2 zooms over the same pixel rows. 8 on 0..10 sits where Y2 reads 100 + 0.8 x 100 = 180,
    // which is checked below.
    const double z0 = l.abb[2].zuWert(b.y()), z1 = l.abb[2].zuWert(a.y());
    // Snapshot taken before any zoom; the reset must restore exactly this model.
    const Chartmodell vorher = feld->modell();

    QSignalSpy gezoomt(feld, &Chartfeld::zoomAusgefuehrt);
    QSignalSpy gedrueckt(feld, &Chartfeld::mausGedrueckt);
    feld->zoomModusSetzen(true);
    QTest::mousePress(feld, Qt::LeftButton, {}, a);
    QTest::mouseMove(feld, (a + b) / 2);
    QTest::mouseMove(feld, b);
    QTest::mouseRelease(feld, Qt::LeftButton, {}, b);
    QCOMPARE(gezoomt.count(), 1);
    // With zoom mode on, the drag must produce exactly one zoom signal and no press signal.
    QCOMPARE(gedrueckt.count(), 0);  // the drag belongs to the zoom
    const Chartmodell& m = feld->modell();
    QCOMPARE(m.achse(AchsenId::X).anzeigeMin.wert, x0);
    QCOMPARE(m.achse(AchsenId::X).anzeigeMax.wert, x1);
    QCOMPARE(m.achse(AchsenId::Y).anzeigeMin.wert, y0);
    QCOMPARE(m.achse(AchsenId::Y).anzeigeMax.wert, y1);
    QCOMPARE(m.achse(AchsenId::Y2).anzeigeMin.wert, z0);
    QCOMPARE(m.achse(AchsenId::Y2).anzeigeMax.wert, z1);
    QCOMPARE(m.achse(AchsenId::X).min.wert, 0.0);  // the first pair keeps the bounds
    QVERIFY(std::abs(x0 - 2) < 0.05 && std::abs(y1 - 8) < 0.05 && std::abs(z1 - 180) < 0.5);
    QVERIFY(feld->gezoomt());

    // A second drag zooms further; reset returns to the view before the first zoom.
    const Chartlayout l2 = feld->layout();
    // A short drag from near the plot's top-left to its center narrows the view again, so the X
    // maximum falls below x1.
    QTest::mousePress(feld, Qt::LeftButton, {}, l2.plot.topLeft().toPoint() + QPoint(5, 5));
    QTest::mouseRelease(feld, Qt::LeftButton, {}, l2.plot.center().toPoint());
    QVERIFY(feld->modell().achse(AchsenId::X).anzeigeMax.wert < x1);
    feld->grab().save(vestral::platform::Testbild(QStringLiteral("chartfeld_zoom.png")));
    feld->zoomZuruecksetzen();
    QVERIFY(feld->modell() == vorher);
    QVERIFY(!feld->gezoomt());

    // Zoom mode off: a press is reported, nothing zooms.
    feld->zoomModusSetzen(false);
    // With zoom mode off, the same press and release must emit one mausGedrueckt and leave the
    // model equal to the snapshot.
    QTest::mousePress(feld, Qt::LeftButton, {}, a);
    QTest::mouseRelease(feld, Qt::LeftButton, {}, b);
    QCOMPARE(gedrueckt.count(), 1);
    QVERIFY(feld->modell() == vorher);
}

void ChartfeldTest::escBrichtZugAb() {
    // Escape pressed mid-drag abandons the rubber band. The later release must then neither change
    // the model nor leave the widget zoomed.
    const Chartmodell vorher = feld->modell();
    const QRectF plot = feld->layout().plot;
    feld->zoomModusSetzen(true);
    QTest::mousePress(feld, Qt::LeftButton, {}, plot.topLeft().toPoint() + QPoint(10, 10));
    QTest::mouseMove(feld, plot.center().toPoint());
    QTest::keyClick(feld, Qt::Key_Escape);
    QTest::mouseRelease(feld, Qt::LeftButton, {}, plot.center().toPoint());
    QVERIFY(feld->modell() == vorher);
    QVERIFY(!feld->gezoomt());
}

void ChartfeldTest::punkteUnterHaltEinmalGemalt() {
    MalZaehler z;
    feld->installEventFilter(&z);
    // Flushing pending events before zeroing the counter keeps paints from showing the widget out
    // of the count.
    QCoreApplication::processEvents();
    z.anzahl = 0;
    {
        // halten returns a guard object. While any guard lives, the writes below must cause no
        // paint, even though the event loop runs every 500 points.
        auto halt = feld->halten();
        // Points are indexed from 1, so the count is set to 10000 before writing indices 1 to
        // 10000.
        feld->aendern().gruppe(1).reihe(1).anzahlSetzen(10000);
        for (int i = 1; i <= 10000; ++i) {
            feld->aendern().gruppe(1).reihe(1).punktSetzen(i, i * 0.001, std::sin(i * 0.01) * 5 + 5);
            if (i % 500 == 0) QCoreApplication::processEvents();
        }
        {
            auto innen = feld->halten();  // holds nest
            feld->aendern().kopf.text = QStringLiteral("neu");
        }
        QCoreApplication::processEvents();
        QCOMPARE(z.anzahl, 0);
    }
    // Releasing the outer guard must lead to exactly one paint. QTRY_COMPARE waits for it, and the
    // 50 ms wait afterward checks that no second paint follows.
    QTRY_COMPARE(z.anzahl, 1);
    QTest::qWait(50);
    QCOMPARE(z.anzahl, 1);

    // Without a hold the same writes repaint as the event loop runs.
    z.anzahl = 0;
    // processEvents runs at 500, 1000, 1500 and 2000, giving four chances to repaint, so more than
    // one paint is expected.
    for (int i = 1; i <= 2000; ++i) {
        feld->aendern().gruppe(1).reihe(1).punktSetzen(i, i * 0.001, 1);
        if (i % 500 == 0) QCoreApplication::processEvents();
    }
    QVERIFY(z.anzahl > 1);
    feld->removeEventFilter(&z);
}

VESTRAL_QTEST(ChartfeldTest)
#include "chartfeld_test.moc"
