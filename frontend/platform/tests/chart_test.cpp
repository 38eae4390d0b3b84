#include "platform/ChartZeichner.hpp"
#include "platform/Chartmodell.hpp"

#include "Bildvergleich.hpp"

#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QtTest>

#include <cmath>
#include <limits>

using namespace vestral::platform;

namespace {

constexpr Farbe kRot = rgb(255, 0, 0);
constexpr Farbe kBlau = rgb(0, 0, 255);

// A plain chart: X and Y 0..10, no header, no legend, no grid; texts in blue.
Chartmodell einfachesModell(double breite = 400, double hoehe = 300) {
    Chartmodell m;
    m.bezugsBreite = breite;
    m.bezugsHoehe = hoehe;
    m.achse(AchsenId::X).grenzenSetzen(0, 10);
    m.achse(AchsenId::Y).grenzenSetzen(0, 10);
    m.achse(AchsenId::Y2).grenzenSetzen(0, 10);
    m.bereich.vordergrund = kBlau;
    m.legende.sichtbar = false;
    m.gruppe(1).reihenAnzahlSetzen(1);
    Datenreihe& r = m.gruppe(1).reihe(1);
    r.stil.linienFarbe = kRot;
    r.stil.symbolFarbe = kRot;
    return m;
}

QImage zeichnen(const Chartmodell& m, int b, int h, ZeichenOptionen o = {}) {
    QImage img(b, h, QImage::Format_RGB32);
    img.fill(Qt::white);
    QPainter p(&img);
    chartZeichnen(m, p, QRectF(0, 0, b, h), o);
    p.end();
    return img;
}

Chartlayout layoutFuer(const Chartmodell& m, QImage& img) {
    return layoutBerechnen(m, QRectF(0, 0, img.width(), img.height()), &img);
}

bool istRot(QRgb c) { return qRed(c) > 180 && qGreen(c) < 120 && qBlue(c) < 120; }
bool istBlau(QRgb c) { return qBlue(c) > 180 && qRed(c) < 120 && qGreen(c) < 120; }

bool rotNahe(const QImage& img, QPointF pt, int radius = 1) {
    for (int dy = -radius; dy <= radius; ++dy)
        for (int dx = -radius; dx <= radius; ++dx) {
            const QPoint q(int(std::floor(pt.x())) + dx, int(std::floor(pt.y())) + dy);
            if (img.rect().contains(q) && istRot(img.pixel(q))) return true;
        }
    return false;
}

// Bounding box of the pixels for which `pruef` holds, inside `bereich`.
template <class F>
QRect huelle(const QImage& img, F pruef, QRect bereich = {}) {
    if (bereich.isNull()) bereich = img.rect();
    QRect h;
    for (int y = bereich.top(); y <= bereich.bottom(); ++y)
        for (int x = bereich.left(); x <= bereich.right(); ++x)
            if (pruef(img.pixel(x, y))) h = h.united(QRect(x, y, 1, 1));
    return h;
}

int rotAusserhalb(const QImage& img, const QRectF& plot) {
    int n = 0;
    const QRect innen = plot.toAlignedRect().adjusted(-1, -1, 1, 1);
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            if (!innen.contains(x, y) && istRot(img.pixel(x, y))) ++n;
    return n;
}

QString ausgabe(const QString& name) {
    QDir().mkpath(QStringLiteral("chart_bilder"));
    return QStringLiteral("chart_bilder/") + name;
}

// Pictures without texts for the golden-image comparison.
Chartmodell leeresBlatt(double b, double h) {
    Chartmodell m;
    m.bezugsBreite = b;
    m.bezugsHoehe = h;
    for (int i = 0; i < 3; ++i) {
        m.achse(AchsenId(i)).grenzenSetzen(0, 10);
        m.achse(AchsenId(i)).sichtbar = false;
    }
    m.flaeche.gerahmt = false;
    m.legende.sichtbar = false;
    m.flaeche.randLinks = m.flaeche.randOben = m.flaeche.randRechts = m.flaeche.randUnten = {0, false};
    return m;
}

QImage symbolBild() {
    Chartmodell m = leeresBlatt(300, 180);
    m.gruppe(1).reihenAnzahlSetzen(15);
    for (int k = 1; k <= 15; ++k) {
        Datenreihe& r = m.gruppe(1).reihe(k);
        r.punkteSetzen({1.0 + 2 * ((k - 1) % 5)}, {8.5 - 3.5 * ((k - 1) / 5)});
        r.stil = {1, kSchwarz, 1, k + 1, rgb(0, 0, 160), 8};
    }
    return zeichnen(m, 300, 180, {false});
}

QImage linienBild() {
    Chartmodell m = leeresBlatt(300, 240);
    const int muster[] = {1, 2, 3, 4, 5, 7};
    m.gruppe(1).reihenAnzahlSetzen(12);
    for (int i = 0; i < 12; ++i) {
        Datenreihe& r = m.gruppe(1).reihe(i + 1);
        const double y = 9.5 - i * 0.8;
        r.punkteSetzen({0.5, 5, 9.5}, {y, y + (i % 2 ? 0.3 : 0), y});
        r.stil = {muster[i % 6], rgb(120, 0, 0), i < 6 ? 1 : 3, 1, kSchwarz, 0};
    }
    return zeichnen(m, 300, 240, {false});
}

QImage rahmenBild() {
    QImage img(4 * 120, 90, QImage::Format_RGB32);
    img.fill(Qt::white);
    QPainter p(&img);
    const int arten[] = {0, 1, 4, 9};
    for (int i = 0; i < 4; ++i) {
        Chartmodell m = leeresBlatt(120, 90);
        m.steuerflaeche.hintergrund = rgb(200, 200, 200);
        m.bereich.lage = {{10, false}, {10, false}, {100, false}, {70, false}};
        m.bereich.rahmenArt = arten[i];
        m.bereich.rahmenBreite = 2;
        m.bereich.hintergrund = rgb(230, 230, 230);
        m.flaeche.randLinks = m.flaeche.randOben = m.flaeche.randRechts = m.flaeche.randUnten = {12, false};
        chartZeichnen(m, p, QRectF(i * 120, 0, 120, 90), {false});
    }
    p.end();
    return img;
}

using test::abweichung;

}  // namespace

class ChartTest : public QObject {
    Q_OBJECT
private slots:
    void farbeRotImUnterstenByte();
    void nichtEndlicheWerteSindLuecken();
    void abstaendeUndLogSchalterMitStatus();
    void abbildung_data();
    void abbildung();
    void automatischerAbstand_data();
    void automatischerAbstand();
    void automatischeGrenzenUndLogDekaden();
    void hoechstensTausendTeilungenUndLeererBereich();
    void ursprungPlatzierung_data();
    void ursprungPlatzierung();
    void zahlenPlatzierung_data();
    void zahlenPlatzierung();
    void lueckeTrenntLinie();
    void logAchseZeichnetPositivePunkte();
    void markierungslinieBleibtImPlot();
    void kurvenVerlassenPlotNie();
    void etikettOhnePunktUndLegendenEintraege();
    void layoutHaeltRelativeLage();
    void goldeneBilder_data();
    void goldeneBilder();
};

void ChartTest::farbeRotImUnterstenByte() {
    QCOMPARE(rgb(1, 2, 3), Farbe(0x030201));
    QCOMPARE(zuQColor(rgb(0, 128, 0)), QColor(0, 128, 0));
    QCOMPARE(zuQColor(kTransparent).alpha(), 0);
    QCOMPARE(ausQColor(QColor(240, 240, 240)), rgb(240, 240, 240));
    QCOMPARE(ausQColor(QColor(Qt::transparent)), kTransparent);
}

void ChartTest::nichtEndlicheWerteSindLuecken() {
    Datenreihe r;
    r.anzahlSetzen(4);
    r.punktSetzen(1, 1, std::numeric_limits<double>::quiet_NaN());
    r.punktSetzen(2, 2, std::numeric_limits<double>::infinity());
    r.punktSetzen(3, std::numeric_limits<double>::infinity(), 3);
    r.punktSetzen(4, 4, 1e307);
    QVERIFY(istLuecke(r.y(1)));
    QVERIFY(istLuecke(r.y(2)));
    QVERIFY(istLuecke(r.y(3)));
    QVERIFY(std::isfinite(r.x(3)));
    QVERIFY(!istLuecke(r.y(4)));  // only 1E+308 marks a hole
    r.punkteSetzen({1, 2}, {-std::numeric_limits<double>::infinity(), 5});
    QCOMPARE(r.anzahl(), 2);
    QVERIFY(istLuecke(r.y(1)));
    QCOMPARE(r.y(2), 5.0);
    QVERIFY_THROWS_EXCEPTION(std::out_of_range, r.y(3));
}

void ChartTest::abstaendeUndLogSchalterMitStatus() {
    Achse a;
    QCOMPARE(a.gitterAbstandSetzen(0.5), ChartStatus::Ok);
    for (double schlecht : {0.0, -1.0, std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity()}) {
        QCOMPARE(a.gitterAbstandSetzen(schlecht), ChartStatus::AbstandUngueltig);
        QCOMPARE(a.tickAbstandSetzen(schlecht), ChartStatus::AbstandUngueltig);
        QCOMPARE(a.zahlenAbstandSetzen(schlecht), ChartStatus::AbstandUngueltig);
    }
    QCOMPARE(a.gitterAbstand.wert, 0.5);
    QVERIFY(!a.gitterAbstand.automatisch);
    QVERIFY(a.tickAbstand.automatisch);

    a.grenzenSetzen(0, 100);
    QCOMPARE(a.logarithmischSetzen(true), ChartStatus::GrenzeNichtPositiv);
    QVERIFY(!a.logarithmisch);
    a.grenzenSetzen(-1, 100);
    QCOMPARE(a.logarithmischSetzen(true), ChartStatus::GrenzeNichtPositiv);
    a.grenzenSetzen(0.1, 100);
    QCOMPARE(a.logarithmischSetzen(true), ChartStatus::Ok);
    QVERIFY(a.logarithmisch);
    QCOMPARE(a.logarithmischSetzen(false), ChartStatus::Ok);
    Achse automatisch;  // automatic bounds never block the switch
    QCOMPARE(automatisch.logarithmischSetzen(true), ChartStatus::Ok);
}

void ChartTest::abbildung_data() {
    QTest::addColumn<int>("achse");
    QTest::addColumn<bool>("log");
    QTest::addColumn<double>("min");
    QTest::addColumn<double>("max");
    QTest::addColumn<double>("wert");
    QTest::addColumn<double>("pixel");
    // X runs from 100 to 500, Y and Y2 from 400 (min) up to 0 (max).
    QTest::newRow("X linear Mitte") << 0 << false << 0.0 << 10.0 << 5.0 << 300.0;
    QTest::newRow("X linear negativ") << 0 << false << -10.0 << 10.0 << -5.0 << 200.0;
    QTest::newRow("X log Dekade") << 0 << true << 1.0 << 10000.0 << 100.0 << 300.0;
    QTest::newRow("Y linear") << 1 << false << 0.0 << 10.0 << 2.5 << 300.0;
    QTest::newRow("Y log") << 1 << true << 0.01 << 100.0 << 1.0 << 200.0;
    QTest::newRow("Y2 linear") << 2 << false << 100.0 << 200.0 << 175.0 << 100.0;
    QTest::newRow("Y2 log") << 2 << true << 10.0 << 1000.0 << 1000.0 << 0.0;
}

void ChartTest::abbildung() {
    QFETCH(int, achse);
    QFETCH(bool, log);
    QFETCH(double, min);
    QFETCH(double, max);
    QFETCH(double, wert);
    QFETCH(double, pixel);
    Chartmodell m;
    Achse& a = m.achse(AchsenId(achse));
    a.grenzenSetzen(min, max);
    QCOMPARE(a.logarithmischSetzen(log), ChartStatus::Ok);
    const AchsenSkala s = achsenSkala(m, AchsenId(achse));
    QCOMPARE(s.min, min);
    QCOMPARE(s.max, max);
    const Abbildung abb = achse == 0 ? Abbildung(s, 100, 500) : Abbildung(s, 400, 0);
    QVERIFY(std::abs(abb.zuPixel(wert) - pixel) < 1e-9);
    QVERIFY(std::abs(abb.zuWert(pixel) - wert) < 1e-9 * std::max(1.0, std::abs(wert)));
    if (log) QVERIFY(std::isnan(abb.zuPixel(0)) && std::isnan(abb.zuPixel(-3)));
}

void ChartTest::automatischerAbstand_data() {
    QTest::addColumn<double>("spanne");
    QTest::addColumn<double>("abstand");
    QTest::newRow("10") << 10.0 << 1.0;
    QTest::newRow("7") << 7.0 << 1.0;
    QTest::newRow("12") << 12.0 << 2.0;
    QTest::newRow("25") << 25.0 << 5.0;
    QTest::newRow("60") << 60.0 << 10.0;
    QTest::newRow("0.3") << 0.3 << 0.05;
    QTest::newRow("1500") << 1500.0 << 200.0;
    QTest::newRow("3e-6") << 3e-6 << 5e-7;
    QTest::newRow("null") << 0.0 << 1.0;
    QTest::newRow("negativ") << -5.0 << 1.0;
}

void ChartTest::automatischerAbstand() {
    QFETCH(double, spanne);
    QFETCH(double, abstand);
    QVERIFY(std::abs(vestral::platform::automatischerAbstand(spanne) - abstand) < 1e-12 * abstand);
}

void ChartTest::automatischeGrenzenUndLogDekaden() {
    Chartmodell m = einfachesModell();
    Achse& x = m.achse(AchsenId::X);
    x.anzeigeMin = {};
    x.anzeigeMax = {};
    m.gruppe(1).reihe(1).punkteSetzen({0.7, 3.2, 9.4}, {1, 2, 3});
    AchsenSkala s = achsenSkala(m, AchsenId::X);  // data 0.7..9.4, step 1: 0..10
    QCOMPARE(s.min, 0.0);
    QCOMPARE(s.max, 10.0);
    QCOMPARE(s.zahlen, 1.0);
    QCOMPARE(s.gitter, 1.0);
    QCOMPARE(s.tick, 0.2);
    x.zahlenAbstandSetzen(2.5);
    x.tickAbstandSetzen(0.5);
    s = achsenSkala(m, AchsenId::X);
    QCOMPARE(s.zahlen, 2.5);
    QCOMPARE(s.tick, 0.5);

    // A hidden series does not widen the range.
    m.gruppe(1).reihenAnzahlSetzen(2);
    m.gruppe(1).reihe(2).punkteSetzen({-50}, {1});
    m.gruppe(1).reihe(2).gezeigt = false;
    QCOMPARE(achsenSkala(m, AchsenId::X).min, 0.0);

    // Log axis: data 3..250 with 0 and a negative value -> decades 1..1000.
    Achse& y = m.achse(AchsenId::Y);
    y.min = y.max = y.anzeigeMin = y.anzeigeMax = {};
    QCOMPARE(y.logarithmischSetzen(true), ChartStatus::Ok);
    m.gruppe(1).reihe(1).punkteSetzen({1, 2, 3, 4}, {3, 0, -2, 250});
    s = achsenSkala(m, AchsenId::Y);
    QCOMPARE(s.min, 1.0);
    QCOMPARE(s.max, 1000.0);
    QCOMPARE(s.zahlen, 1.0);

    // Minor ticks at 2..9 times a decade: a tick on the Y axis line at y = 20.
    y.grenzenSetzen(1, 1000);
    y.gitterMuster = 1;
    y.linienFarbe = kRot;
    m.gruppe(1).reihe(1).gezeigt = false;
    QImage img = zeichnen(m, 400, 300, {false});
    const Chartlayout l = layoutFuer(m, img);
    const double y20 = l.abb[1].zuPixel(20), y25 = (l.abb[1].zuPixel(20) + l.abb[1].zuPixel(30)) / 2;
    QVERIFY(rotNahe(img, QPointF(l.plot.left() - 2, y20), 0));
    QVERIFY(!rotNahe(img, QPointF(l.plot.left() - 2, y25), 0));
}

void ChartTest::hoechstensTausendTeilungenUndLeererBereich() {
    Chartmodell m = einfachesModell();
    Achse& x = m.achse(AchsenId::X);
    x.grenzenSetzen(0, 1e6);
    x.gitterAbstandSetzen(1e-3);
    x.tickAbstandSetzen(1e-3);
    const AchsenSkala s = achsenSkala(m, AchsenId::X);
    QVERIFY(1e6 / s.gitter <= 1000.5);
    QVERIFY(1e6 / s.tick <= 1000.5);
    x.gitterMuster = 2;
    QElapsedTimer t;
    t.start();
    zeichnen(m, 400, 300);  // must not hang
    QVERIFY(t.elapsed() < 5000);

    // Zero-width ranges: widened, mapping stays finite.
    x.grenzenSetzen(5, 5);
    m.gruppe(1).reihe(1).punkteSetzen({5, 5}, {1, 9});
    const AchsenSkala z = achsenSkala(m, AchsenId::X);
    QVERIFY(z.max > z.min);
    const Abbildung a(z, 0, 100);
    QVERIFY(std::isfinite(a.zuPixel(5)));
    QCOMPARE(a.zuPixel(5), 50.0);
    const Abbildung flach(z, 50, 50);
    QVERIFY(std::isfinite(flach.zuWert(50)));
    QImage img = zeichnen(m, 400, 300);
    QVERIFY(rotNahe(img, QPointF(layoutFuer(m, img).abb[0].zuPixel(5), 150)));
}

void ChartTest::ursprungPlatzierung_data() {
    QTest::addColumn<int>("code");
    QTest::addColumn<double>("kreuztBei");
    QTest::newRow("1 bei 0") << 1 << 0.0;
    QTest::newRow("2 im Minimum") << 2 << -4.0;
    QTest::newRow("3 im Maximum") << 3 << 6.0;
}

void ChartTest::ursprungPlatzierung() {
    QFETCH(int, code);
    QFETCH(double, kreuztBei);
    Chartmodell m = einfachesModell();
    m.flaeche.gerahmt = false;
    m.achse(AchsenId::X).grenzenSetzen(-4, 6);
    m.achse(AchsenId::Y).grenzenSetzen(-4, 6);
    m.achse(AchsenId::X).linienFarbe = kRot;
    m.achse(AchsenId::Y).linienFarbe = kRot;
    m.achse(AchsenId::X).ursprungPlatzierung = code;  // where the Y axis stands
    m.achse(AchsenId::Y).ursprungPlatzierung = code;  // where the X axis stands
    QImage img = zeichnen(m, 400, 300, {false});
    img.save(ausgabe(QStringLiteral("ursprung_%1.png").arg(code)));
    const Chartlayout l = layoutFuer(m, img);
    const double xs = l.abb[0].zuPixel(kreuztBei), ys = l.abb[1].zuPixel(kreuztBei);
    // Red runs along the whole X axis line at height ys and the Y axis line at xs.
    const double mitteX = (l.plot.left() + l.plot.right()) / 2 + 13, mitteY = (l.plot.top() + l.plot.bottom()) / 2 + 11;
    QVERIFY(rotNahe(img, QPointF(mitteX, ys)));
    QVERIFY(rotNahe(img, QPointF(xs, mitteY)));
    // ... and not where the other codes would put it.
    for (double anders : {-4.0, 0.0, 6.0}) {
        if (anders == kreuztBei) continue;
        QVERIFY(!rotNahe(img, QPointF(mitteX, l.abb[1].zuPixel(anders) + (anders == 6 ? 3 : -3)), 0));
    }
}

void ChartTest::zahlenPlatzierung_data() {
    QTest::addColumn<int>("code");
    QTest::newRow("1 an der Achse") << 1;
    QTest::newRow("2 im Minimum") << 2;
    QTest::newRow("3 im Maximum") << 3;
}

void ChartTest::zahlenPlatzierung() {
    QFETCH(int, code);
    Chartmodell m = einfachesModell();
    m.achse(AchsenId::X).grenzenSetzen(-4, 6);
    m.achse(AchsenId::Y).grenzenSetzen(-4, 6);
    m.achse(AchsenId::X).ursprungPlatzierung = 1;
    m.achse(AchsenId::Y).ursprungPlatzierung = 1;
    m.achse(AchsenId::Y).zahlenPlatzierung = code;
    m.achse(AchsenId::X).sichtbar = false;
    QImage img = zeichnen(m, 400, 300);
    img.save(ausgabe(QStringLiteral("zahlen_%1.png").arg(code)));
    const Chartlayout l = layoutFuer(m, img);
    const QRect zahlen = huelle(img, istBlau);
    QVERIFY(!zahlen.isEmpty());
    const double null = l.abb[0].zuPixel(0);
    switch (code) {
    case 1: QVERIFY(zahlen.right() < null && zahlen.left() > l.plot.left()); break;
    case 2: QVERIFY(zahlen.right() < l.plot.left()); break;
    case 3: QVERIFY(zahlen.left() > l.plot.right()); break;
    }
    // The numbers span the axis from -4 to 6.
    QVERIFY(zahlen.top() < l.abb[1].zuPixel(6) && zahlen.bottom() > l.abb[1].zuPixel(-4));
}

void ChartTest::lueckeTrenntLinie() {
    Chartmodell m = einfachesModell();
    m.gruppe(1).reihe(1).punkteSetzen({1, 3, 5, 7, 9}, {5, 5, kLuecke, 5, 5});
    QImage img = zeichnen(m, 400, 300, {false});
    img.save(ausgabe(QStringLiteral("luecke.png")));
    const Chartlayout l = layoutFuer(m, img);
    const double y = l.abb[1].zuPixel(5);
    QVERIFY(rotNahe(img, QPointF(l.abb[0].zuPixel(2), y)));
    QVERIFY(rotNahe(img, QPointF(l.abb[0].zuPixel(8), y)));
    QVERIFY(!rotNahe(img, QPointF(l.abb[0].zuPixel(4), y)));
    QVERIFY(!rotNahe(img, QPointF(l.abb[0].zuPixel(5), y)));
    QVERIFY(!rotNahe(img, QPointF(l.abb[0].zuPixel(6), y)));
    // A hole carries no symbol.
    m.gruppe(1).reihe(1).stil.linienMuster = 1;
    m.gruppe(1).reihe(1).stil.symbolForm = 2;
    img = zeichnen(m, 400, 300, {false});
    QVERIFY(rotNahe(img, QPointF(l.abb[0].zuPixel(3), y)));
    QVERIFY(huelle(img, istRot, QRect(int(l.abb[0].zuPixel(4)), 0, int(l.abb[0].zuPixel(6) - l.abb[0].zuPixel(4)), 300)).isEmpty());
}

void ChartTest::logAchseZeichnetPositivePunkte() {
    Chartmodell m = einfachesModell();
    Achse& y = m.achse(AchsenId::Y);
    y.grenzenSetzen(1, 100);
    QCOMPARE(y.logarithmischSetzen(true), ChartStatus::Ok);
    m.gruppe(1).reihe(1).punkteSetzen({1, 2, 3, 4, 5, 6, 7}, {0, 10, 10, -5, 10, 10, 0});
    QImage img = zeichnen(m, 400, 300, {false});
    img.save(ausgabe(QStringLiteral("log.png")));
    const Chartlayout l = layoutFuer(m, img);
    const double y10 = l.abb[1].zuPixel(10);
    QVERIFY(rotNahe(img, QPointF(l.abb[0].zuPixel(2.5), y10)));
    QVERIFY(rotNahe(img, QPointF(l.abb[0].zuPixel(5.5), y10)));
    QVERIFY(!rotNahe(img, QPointF(l.abb[0].zuPixel(4), y10)));
    QCOMPARE(rotAusserhalb(img, l.plot), 0);
}

void ChartTest::markierungslinieBleibtImPlot() {
    Chartmodell m = einfachesModell();
    m.gruppe(1).reihenAnzahlSetzen(2);
    m.gruppe(1).reihe(1).punkteSetzen({5, 5}, {-1e12, 1e12});
    m.gruppe(1).reihe(1).stil.linienMuster = 5;
    m.gruppe(1).reihe(2).punkteSetzen({-1e12, 1e12}, {3, 3});
    m.gruppe(1).reihe(2).stil.linienFarbe = kRot;
    m.achse(AchsenId::X).grenzenSetzen(4.999, 5.001);  // a deep zoom
    QImage img = zeichnen(m, 400, 300, {false});
    img.save(ausgabe(QStringLiteral("markierung.png")));
    const Chartlayout l = layoutFuer(m, img);
    QCOMPARE(rotAusserhalb(img, l.plot), 0);
    const QRect senkrecht = huelle(img, istRot, QRect(int(l.abb[0].zuPixel(5)) - 1, 0, 3, 300));
    QVERIFY(senkrecht.top() <= l.plot.top() + 16);  // dashed: the first dash starts near the top
    QVERIFY(senkrecht.bottom() >= l.plot.bottom() - 16);
    QVERIFY(rotNahe(img, QPointF(l.plot.left() + 5, l.abb[1].zuPixel(3))));
    QVERIFY(rotNahe(img, QPointF(l.plot.right() - 5, l.abb[1].zuPixel(3))));
}

void ChartTest::kurvenVerlassenPlotNie() {
    Chartmodell m = einfachesModell();
    Datenreihe& r = m.gruppe(1).reihe(1);
    std::vector<double> xs, ys;
    for (int i = 0; i < 400; ++i) {
        xs.push_back(-20 + i * 0.1);
        ys.push_back(((i % 2) ? 40.0 : -30.0) * std::sin(i * 0.37));
    }
    r.punkteSetzen(xs, ys);
    r.stil.linienBreite = 3;
    r.stil.symbolForm = 3;
    r.stil.symbolGroesse = 8;
    QImage img = zeichnen(m, 400, 300, {false});
    img.save(ausgabe(QStringLiteral("zickzack.png")));
    const Chartlayout l = layoutFuer(m, img);
    QCOMPARE(rotAusserhalb(img, l.plot), 0);
    QVERIFY(!huelle(img, istRot).isEmpty());
}

void ChartTest::etikettOhnePunktUndLegendenEintraege() {
    Chartmodell m = einfachesModell();
    m.gruppe(1).reihe(1).punkteSetzen({2, 8}, {2, 8});
    m.gruppe(1).reihe(1).stil.linienMuster = 1;
    const int k = m.etikettHinzufuegen();
    Chartetikett& e = m.etikett(k);
    e.text = QStringLiteral("XXXX");
    e.sichtbar = true;
    e.hintergrund = kBlau;
    e.reihe = 1;
    e.punkt = 3;  // the series has two points
    QImage img = zeichnen(m, 400, 300, {false});
    QVERIFY(huelle(img, istBlau).isEmpty());
    e.punkt = 0;
    QVERIFY(huelle(zeichnen(m, 400, 300, {false}), istBlau).isEmpty());
    e.punkt = 2;
    img = zeichnen(m, 400, 300, {false});
    const Chartlayout l = layoutFuer(m, img);
    const QRect box = huelle(img, istBlau);
    QVERIFY(box.contains(QPoint(int(l.abb[0].zuPixel(8)), int(l.abb[1].zuPixel(8)))));  // anchor 0: centred
    e.anker = 1 | 8;  // right and below
    img = zeichnen(m, 400, 300, {false});
    const QRect rechtsUnten = huelle(img, istBlau);
    QVERIFY(rechtsUnten.left() > l.abb[0].zuPixel(8) && rechtsUnten.top() > l.abb[1].zuPixel(8));

    // Legend: shown series with text only; none -> no legend.
    m.legende.sichtbar = true;
    m.gruppe(1).reihenAnzahlSetzen(3);
    m.gruppe(1).reihe(1).legendenText = QStringLiteral("1");
    m.gruppe(1).reihe(2).legendenText = QStringLiteral("2");
    m.gruppe(1).reihe(2).gezeigt = false;
    m.gruppe(1).reihe(3).legendenText.clear();
    const Chartlayout eine = layoutFuer(m, img);
    QVERIFY(!eine.legende.isEmpty());
    m.gruppe(1).reihe(2).gezeigt = true;
    const Chartlayout zwei = layoutFuer(m, img);
    QVERIFY(zwei.legende.height() > eine.legende.height() + 5);
    m.gruppe(1).reihe(1).legendenText.clear();
    m.gruppe(1).reihe(2).legendenText.clear();
    QVERIFY(layoutFuer(m, img).legende.isEmpty());
}

void ChartTest::layoutHaeltRelativeLage() {
    Chartmodell m = einfachesModell(640, 480);
    m.kopf.text = QStringLiteral("Kopftext");
    m.kopf.links = {200, false};
    m.kopf.oben = {5, false};
    m.legende.sichtbar = true;
    m.legende.links = {462, false};
    m.legende.oben = {108, false};
    m.gruppe(1).reihe(1).legendenText = QStringLiteral("1");
    m.gruppe(1).reihe(1).punkteSetzen({1, 9}, {1, 9});
    m.bereich.lage = {{5, false}, {16, false}, {512, false}, {432, false}};
    QImage klein(800, 600, QImage::Format_RGB32), gross(1600, 1200, QImage::Format_RGB32);
    const Chartlayout a = layoutFuer(m, klein), b = layoutFuer(m, gross);
    auto relativ = [](const QRectF& r, const QRectF& z) {
        return QRectF((r.left() - z.left()) / z.width(), (r.top() - z.top()) / z.height(), r.width() / z.width(),
                      r.height() / z.height());
    };
    for (auto [ra, rb] : {std::pair{a.kopf, b.kopf}, std::pair{a.legende, b.legende}, std::pair{a.chartbereich, b.chartbereich}}) {
        const QRectF x = relativ(ra, a.ziel), y = relativ(rb, b.ziel);
        QVERIFY2(std::abs(x.left() - y.left()) < 0.002 && std::abs(x.top() - y.top()) < 0.002, qPrintable(QString::number(x.left())));
        QVERIFY(std::abs(x.width() - y.width()) < 0.01 && std::abs(x.height() - y.height()) < 0.01);
    }
    QCOMPARE(a.kopf.left(), 200 * 800 / 640.0);
    QCOMPARE(a.legende.top(), 108 * 600 / 480.0);
    zeichnen(m, 800, 600).save(ausgabe(QStringLiteral("lage_800.png")));
    zeichnen(m, 1600, 1200).save(ausgabe(QStringLiteral("lage_1600.png")));
}

void ChartTest::goldeneBilder_data() {
    QTest::addColumn<QImage>("bild");
    QTest::addColumn<QString>("name");
    QTest::newRow("Symbole") << symbolBild() << QStringLiteral("symbole.png");
    QTest::newRow("Linien") << linienBild() << QStringLiteral("linien.png");
    QTest::newRow("Rahmen") << rahmenBild() << QStringLiteral("rahmen.png");
}

void ChartTest::goldeneBilder() {
    QFETCH(QImage, bild);
    QFETCH(QString, name);
    bild.save(ausgabe(name));
    const QString gold = QStringLiteral(VESTRAL_SOURCE_DIR "/frontend/platform/tests/golden/") + name;
    if (qEnvironmentVariableIsSet("VESTRAL_GOLDEN_SCHREIBEN")) QVERIFY(bild.save(gold));
    const QImage soll(gold);
    QVERIFY2(!soll.isNull(), qPrintable(gold));
    const double a = abweichung(bild.convertToFormat(QImage::Format_RGB32), soll.convertToFormat(QImage::Format_RGB32));
    QVERIFY2(a < 0.005, qPrintable(QStringLiteral("%1: %2 % der Pixel weichen ab").arg(name).arg(a * 100)));
}

QTEST_MAIN(ChartTest)
#include "chart_test.moc"
