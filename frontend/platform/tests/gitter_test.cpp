// Grid control: rows from tab text, check-box column, marked range and its text both ways.

#include "platform/QtTestKlassen.hpp"
#include "platform/Gitter.hpp"

#include <QtTest>

using namespace vestral::platform;

class GitterTest : public QObject {
    Q_OBJECT
private slots:
    void rowsFromTabTextAndCheckColumn();
    void markedRangeAndItsText();
    void rangeTextSetDropsWhatLiesOutside();
};

namespace {
// Four columns as the XY editor uses them: number, check box, x, y.
void fuellen(Gitter& g, int zeilen) {
    g.setColumnCount(4);
    g.checkSpalteSetzen(1);
    for (int i = 1; i <= zeilen; ++i)
        g.zeileAnhaengen(QStringLiteral("%1\t\t%2\t%3").arg(i).arg(i * 10).arg(i * 100));
}
}  // namespace

void GitterTest::rowsFromTabTextAndCheckColumn() {
    Gitter g;
    fuellen(g, 3);
    QCOMPARE(g.rowCount(), 3);
    QCOMPARE(g.zellText(2, 0), QStringLiteral("3"));
    QCOMPARE(g.zellText(2, 3), QStringLiteral("300"));
    QVERIFY(!g.haekchen(1));
    g.haekchenSetzen(1, true);
    QVERIFY(g.haekchen(1));
    QVERIFY(g.item(1, 1)->flags() & Qt::ItemIsUserCheckable);
    g.zellTextSetzen(1, 1, QStringLiteral("x"));
    QCOMPARE(g.zellText(1, 1), QString());
    g.leeren();
    QCOMPARE(g.rowCount(), 0);
    QVERIFY(g.markierung().leer());
    // all rows in one step replace the old ones, check boxes included
    fuellen(g, 3);
    g.zeilenSetzen({QStringLiteral("7\t\t1\t2"), QStringLiteral("8\t\t3\t4")});
    QCOMPARE(g.rowCount(), 2);
    QCOMPARE(g.zellText(1, 0), QStringLiteral("8"));
    QCOMPARE(g.zellText(1, 3), QStringLiteral("4"));
    QVERIFY(g.item(1, 1)->flags() & Qt::ItemIsUserCheckable);
    QVERIFY(!g.haekchen(1));
}

void GitterTest::markedRangeAndItsText() {
    Gitter g;
    fuellen(g, 4);
    g.zelleWaehlen(1, 2);
    auto b = g.markierung();
    QCOMPARE(b.ersteZeile, 1);
    QCOMPARE(b.letzteSpalte, 2);
    QCOMPARE(g.markierungsText(), QStringLiteral("20"));
    g.markierungBis(3, 3);
    b = g.markierung();
    QCOMPARE(b.ersteZeile, 1);
    QCOMPARE(b.ersteSpalte, 2);
    QCOMPARE(b.letzteZeile, 3);
    QCOMPARE(b.letzteSpalte, 3);
    QCOMPARE(g.markierungsText(), QStringLiteral("20\t200\r\n30\t300\r\n40\t400"));
    // a corner above and left of the current cell orders the range
    g.zelleWaehlen(2, 3);
    g.markierungBis(0, 2);
    b = g.markierung();
    QCOMPARE(b.ersteZeile, 0);
    QCOMPARE(b.letzteZeile, 2);
    QCOMPARE(b.ersteSpalte, 2);
}

void GitterTest::rangeTextSetDropsWhatLiesOutside() {
    Gitter g;
    fuellen(g, 3);
    g.zelleWaehlen(1, 3);
    g.markierungBis(2, 3);
    g.markierungsTextSetzen(QStringLiteral("7\t8\n9\t10\n11\t12"));
    QCOMPARE(g.zellText(1, 3), QStringLiteral("7"));
    QCOMPARE(g.zellText(2, 3), QStringLiteral("9"));
    QCOMPARE(g.zellText(1, 2), QStringLiteral("20"));
    QCOMPARE(g.zellText(0, 3), QStringLiteral("100"));
    g.zelleWaehlen(0, 2);
    g.markierungBis(2, 3);
    g.markierungsTextSetzen(QStringLiteral("1\t2\r3\t4\r\n"));
    QCOMPARE(g.zellText(0, 2), QStringLiteral("1"));
    QCOMPARE(g.zellText(1, 3), QStringLiteral("4"));
    QCOMPARE(g.zellText(2, 2), QString());  // the empty last line
}

VESTRAL_QTEST(GitterTest)
#include "gitter_test.moc"
