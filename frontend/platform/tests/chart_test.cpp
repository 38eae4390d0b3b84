#include "platform/QtTestKlassen.hpp"
#include "platform/ChartVorlage.hpp"
#include "platform/ChartZeichner.hpp"
#include "platform/Chartmodell.hpp"
#include "platform/Testbild.hpp"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QtTest>

#include <cmath>
#include <limits>
#include <map>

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

QString ausgabe(const QString& name) { return vestral::platform::Testbild(QStringLiteral("chart_") + name); }

// A sheet without axes, frame or legend: the series alone, X and Y 0..10 over the whole picture.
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
    void logAchseMitGitter_data();
    void logAchseMitGitter();
    void punktiertesGitterImPdfMitDerSeiteSkaliert();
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
    void ankerKasten_data();
    void ankerKasten();
    void etikettenFreiImPlot_data();
    void etikettenFreiImPlot();
    void etikettNichtAufDerEigenenLinie();
    void markentexteNebenIhrenLinien_data();
    void markentexteNebenIhrenLinien();
    void zahlenEinerFormUndLogEnden();
    void kopfUeberDemPlot();
    void legendeMitVielenEintraegenPasstInsBild_data();
    void legendeMitVielenEintraegenPasstInsBild();
    void waagrechteLegendeNachIhrerGespeichertenLage();
    void etikettEinerWeggeschnittenenKurveEntfaellt();
    void symbolformen();
    void linienmuster();
    void rahmenarten();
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
    r.punktSetzen(4, 4, 1e308);
    QVERIFY(istLuecke(r.y(1)));
    QVERIFY(istLuecke(r.y(2)));
    QVERIFY(istLuecke(r.y(3)));
    QVERIFY(std::isfinite(r.x(3)));
    QVERIFY(!istLuecke(r.y(4)));  // every finite value is one, 1E+308 too
    QCOMPARE(r.y(4), 1e308);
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

void ChartTest::logAchseMitGitter_data() {
    QTest::addColumn<double>("min");
    QTest::addColumn<double>("max");
    QTest::addColumn<double>("linie");  // a value that carries an axis number, off the plot's edges
    QTest::addColumn<QStringList>("zahlen");  // the axis numbers, where the row names them
    QTest::newRow("drei Dekaden") << 1.0 << 1000.0 << 10.0 << QStringList{};
    QTest::newRow("drei Dekaden, zweite") << 1.0 << 1000.0 << 100.0 << QStringList{};
    QTest::newRow("in einer Dekade") << 200.0 << 800.0 << 500.0 << QStringList{};
    QTest::newRow("kleine Werte") << 1e-6 << 1e-2 << 1e-4 << QStringList{};
    // ranges that hold fewer than two digits times a power of ten (700 only, none): steps of a
    // linear axis of their span, 123.2 / 10 and 80 / 10 rounded up to 1, 2 or 5 times ten
    const QStringList zwanziger{"680", "700", "720", "740", "760", "780"};
    QTest::newRow("flache Temperatur") << 660.8 << 784.0 << 740.0 << zwanziger;
    QTest::newRow("flache Temperatur, 700") << 660.8 << 784.0 << 700.0 << zwanziger;
    QTest::newRow("ohne Ziffer") << 710.0 << 790.0 << 750.0
                                 << QStringList{"710", "720", "730", "740", "750", "760", "770", "780", "790"};
}

// A full grid on a log axis: a line across the plot at each axis number.
void ChartTest::logAchseMitGitter() {
    QFETCH(double, min);
    QFETCH(double, max);
    QFETCH(double, linie);
    QFETCH(QStringList, zahlen);
    Chartmodell m = einfachesModell();
    m.gruppe(1).reihe(1).gezeigt = false;
    Achse& y = m.achse(AchsenId::Y);
    y.grenzenSetzen(min, max);
    QCOMPARE(y.logarithmischSetzen(true), ChartStatus::Ok);
    y.gitterMuster = 2;
    y.gitterFarbe = kRot;
    QImage img = zeichnen(m, 400, 300);
    const Chartlayout l = layoutFuer(m, img);
    const double py = l.abb[1].zuPixel(linie);
    QVERIFY(py > l.plot.top() + 3 && py < l.plot.bottom() - 3);
    for (double t : {0.25, 0.5, 0.75})
        QVERIFY2(rotNahe(img, QPointF(l.plot.left() + t * l.plot.width(), py), 1), qPrintable(QString::number(t)));
    if (!zahlen.isEmpty()) QCOMPARE(l.achsentexte[1].texte, zahlen);
}

// The page streams of a PDF file, inflated.
QByteArray pdfSeiten(const QByteArray& pdf) {
    QByteArray alle;
    for (qsizetype i = pdf.indexOf("stream"); i >= 0; i = pdf.indexOf("stream", i)) {
        qsizetype a = i + 6;
        while (a < pdf.size() && (pdf[a] == '\r' || pdf[a] == '\n')) ++a;
        const qsizetype e = pdf.indexOf("endstream", a);
        if (e < 0) break;
        QByteArray z("\x00\x10\x00\x00", 4);  // the length qUncompress starts from: 1 MiB
        alle += qUncompress(z + pdf.mid(a, e - a));
        i = e + 9;
    }
    return alle;
}

// A dotted grid in a PDF page of 150 x 100 mm at 600 dpi for a chart of 400 x 300 pixels: the
// page is whole points, 425 x 283 pt (425.2 and 283.5 cut), 3541 x 2358 device pixels, so the
// chart is drawn min(3541 / 400, 2358 / 300) = 7.86 times its size; a dot of the pattern [1 2]
// is that wide, its gap twice that.
void ChartTest::punktiertesGitterImPdfMitDerSeiteSkaliert() {
    Chartmodell m = einfachesModell(400, 300);
    m.gruppe(1).reihe(1).gezeigt = false;
    m.achse(AchsenId::Y).gitterMuster = 4;
    QTemporaryDir dir;
    const QString pfad = dir.filePath(QStringLiteral("gitter.pdf"));
    QVERIFY(alsPdfSchreiben(m, pfad, 150, 100).ok);
    QFile f(pfad);
    QVERIFY(f.open(QIODevice::ReadOnly));
    const QByteArray seiten = pdfSeiten(f.readAll());
    static const QRegularExpression strich(QStringLiteral("\\[([0-9.]+) ([0-9.]+) \\]0\\s+d"));
    const QRegularExpressionMatch t = strich.match(QString::fromLatin1(seiten));
    QVERIFY2(t.hasMatch(), seiten.left(400).constData());
    const double faktor = std::min(3541.0 / 400, 2358.0 / 300);
    QVERIFY2(std::abs(t.captured(1).toDouble() - faktor) < 0.01, qPrintable(t.captured(0)));
    QVERIFY2(std::abs(t.captured(2).toDouble() - 2 * faktor) < 0.02, qPrintable(t.captured(0)));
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
    e.anker = kAnkerRechts | kAnkerUnten;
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

void ChartTest::ankerKasten_data() {
    QTest::addColumn<int>("code");
    QTest::addColumn<int>("seite");  // -1 left of the point, 0 centred on it, +1 right
    QTest::addColumn<int>("hoehe");  // -1 above, 0 centred, +1 below
    QTest::newRow("0 auf dem Punkt") << 0 << 0 << 0;
    QTest::newRow("1 unter") << 1 << 0 << 1;
    QTest::newRow("2 rechts") << 2 << 1 << 0;
    QTest::newRow("3 rechts unter") << 3 << 1 << 1;
    QTest::newRow("4 links") << 4 << -1 << 0;
    QTest::newRow("8 ueber") << 8 << 0 << -1;
    QTest::newRow("10 rechts ueber") << 10 << 1 << -1;
    QTest::newRow("16 ueber") << 16 << 0 << -1;
    QTest::newRow("32 unter") << 32 << 0 << 1;
}

// The box of each anchor code against its point (100, 100): size 40 x 10, 3 pixels clear.
void ChartTest::ankerKasten() {
    QFETCH(int, code);
    QFETCH(int, seite);
    QFETCH(int, hoehe);
    const QPointF p(100, 100);
    const QRectF r = vestral::platform::ankerKasten(code, p, QSizeF(40, 10), 3);
    QCOMPARE(r.size(), QSizeF(40, 10));
    switch (seite) {
    case -1: QCOMPARE(r.right(), 97.0); break;
    case 0: QCOMPARE(r.center().x(), 100.0); break;
    case 1: QCOMPARE(r.left(), 103.0); break;
    }
    switch (hoehe) {
    case -1: QCOMPARE(r.bottom(), 97.0); break;
    case 0: QCOMPARE(r.center().y(), 100.0); break;
    case 1: QCOMPARE(r.top(), 103.0); break;
    }
}

void ChartTest::etikettenFreiImPlot_data() {
    QTest::addColumn<bool>("log");
    QTest::addColumn<bool>("zoom");
    QTest::addColumn<QSize>("groesse");
    for (bool log : {false, true})
        for (bool zoom : {false, true})
            for (QSize g : {QSize(640, 480), QSize(400, 300), QSize(1600, 1200)})
                QTest::addRow("log %d zoom %d %dx%d", log, zoom, g.width(), g.height()) << log << zoom << g;
}

// Labels that crowd each other, the edges and the legend: each lands inside the plot, clear of
// every other text; all texts inside the picture; the footer below the X title.
void ChartTest::etikettenFreiImPlot() {
    QFETCH(bool, log);
    QFETCH(bool, zoom);
    QFETCH(QSize, groesse);
    Chartmodell m = einfachesModell(640, 480);
    m.kopf.text = QStringLiteral("Eine Kopfzeile");
    m.fuss.text = QStringLiteral("Ein Zusatztext unter der Achse");
    m.achse(AchsenId::X).titel = QStringLiteral("Xi / mol");
    m.achse(AchsenId::Y).titel = QStringLiteral("G / kJ");
    m.achse(AchsenId::X).grenzenSetzen(log ? 0.01 : 0, 10);
    if (log) QCOMPARE(m.achse(AchsenId::X).logarithmischSetzen(true), ChartStatus::Ok);
    if (zoom) m.achse(AchsenId::Y).grenzenSetzen(2, 8);
    m.legende.sichtbar = true;
    m.gruppe(1).reihenAnzahlSetzen(2);
    for (int k : {1, 2}) {
        m.gruppe(1).reihe(k).punkteSetzen({0.02, 5, 9.9}, {2.0 + k, 5, 7.0 + k});
        m.gruppe(1).reihe(k).legendenText = QStringLiteral("Kurve %1").arg(k);
    }
    struct Etikett {
        const char* text;
        double x, y;
        int anker;
    };
    // two coinciding labels a third into the plot, one at each edge, two on one point
    const double xm = log ? 0.1 : 3;
    const Etikett etiketten[] = {{"Xi (Gleichgewicht) = .005752017", xm, 5, kAnkerRechts},
                                 {"Xi (min) = -0.25", xm, 5, kAnkerRechts},
                                 {"Xi (Start) = 0", 0.02, 2.1, kAnkerUnten},
                                 {"Xi (max) = 10", 9.9, 5, kAnkerRechts},
                                 {"Start", 5, 7.9, kAnkerObenPunkt},
                                 {"Ende", 5, 7.9, kAnkerObenPunkt}};
    for (const Etikett& e : etiketten) {
        Chartetikett& c = m.etikett(m.etikettHinzufuegen());
        c.text = QString::fromUtf8(e.text);
        c.sichtbar = true;
        c.anbindung = Anbindung::Datenkoordinaten;
        c.x = e.x;
        c.y = e.y;
        c.anker = e.anker;
    }
    QImage img(groesse, QImage::Format_RGB32);
    const Chartlayout l = layoutFuer(m, img);
    QCOMPARE(int(l.etiketten.size()), int(std::size(etiketten)));
    const std::vector<QRectF> fest = l.festeTexte();
    for (const QRectF& r : fest) QVERIFY2(l.ziel.contains(r), qPrintable(QStringLiteral("Text ausserhalb des Bildes")));
    for (std::size_t i = 0; i < l.etiketten.size(); ++i) {
        const QRectF& r = l.etiketten[i].kasten;
        QVERIFY2(l.plot.contains(r), qPrintable(QStringLiteral("Etikett %1 ragt aus dem Plot").arg(i + 1)));
        for (std::size_t j = i + 1; j < l.etiketten.size(); ++j)
            QVERIFY2(!r.intersects(l.etiketten[j].kasten), qPrintable(QStringLiteral("Etiketten %1 und %2").arg(i + 1).arg(j + 1)));
        for (const QRectF& f : fest) QVERIFY2(!r.intersects(f), qPrintable(QStringLiteral("Etikett %1 auf einem Text").arg(i + 1)));
    }
    // the first label has room: it starts at its line, clear of the two curves, which run through
    // its point's height
    const Etikettlage& gg = l.etiketten[0];
    QVERIFY(gg.kasten.left() >= gg.punkt.x() && gg.kasten.left() - gg.punkt.x() < 10);
    for (int k : {1, 2}) {
        const Datenreihe& r = m.gruppe(1).reihe(k);
        for (int i = 2; i <= r.anzahl(); ++i) {
            const QLineF s(QPointF(l.abb[0].zuPixel(r.x(i - 1)), l.abb[1].zuPixel(r.y(i - 1))),
                           QPointF(l.abb[0].zuPixel(r.x(i)), l.abb[1].zuPixel(r.y(i))));
            const QRectF& b = gg.kasten;
            bool getroffen = b.contains(s.p1()) || b.contains(s.p2());
            for (const QLineF& kante : {QLineF(b.topLeft(), b.topRight()), QLineF(b.topRight(), b.bottomRight()),
                                        QLineF(b.bottomRight(), b.bottomLeft()), QLineF(b.bottomLeft(), b.topLeft())})
                getroffen = getroffen || s.intersects(kante) == QLineF::BoundedIntersection;
            QVERIFY2(!getroffen, qPrintable(QStringLiteral("the first label crossed by curve %1").arg(k)));
        }
    }
    // the second beside the same line, stacked over or under the first
    QVERIFY(l.etiketten[1].kasten.left() >= l.etiketten[1].punkt.x());
    // the one at the right edge turns to the left of its line
    QVERIFY(l.etiketten[3].kasten.right() <= l.etiketten[3].punkt.x());
    // the footer lies below the X title, both centred over the plot with the header
    const QRectF& titel = l.achsentexte[0].titel;
    QVERIFY(l.fuss.top() >= titel.bottom());
    for (const QRectF& r : {l.kopf, l.fuss, titel}) QVERIFY(std::abs(r.center().x() - l.plot.center().x()) < 2.5);
}

// A mark's line ending at its label's point, the label above that point, and a curve's label
// on a point of the rising curve, up and to the right of it: neither box is crossed by its own
// line (the lines' pixels worked out here from the plot and the fixed axis ranges 0..10), and
// each stays near its point.
void ChartTest::etikettNichtAufDerEigenenLinie() {
    for (QSize groesse : {QSize(640, 480), QSize(400, 300)}) {
        Chartmodell m = einfachesModell(640, 480);
        m.gruppe(1).reihenAnzahlSetzen(2);
        Datenreihe& kurve = m.gruppe(1).reihe(1);
        kurve.punkteSetzen({0, 5, 10}, {1, 5, 9});
        kurve.stil.linienMuster = 2;
        Datenreihe& marke = m.gruppe(1).reihe(2);
        marke.punkteSetzen({5, 5}, {9.5, 2});
        marke.stil.linienMuster = 2;
        marke.stil.symbolGroesse = 0;
        for (Datenreihe* r : {&kurve, &marke}) r->gezeigt = true;
        Chartetikett& ke = m.etikett(m.etikettHinzufuegen());
        ke.text = QStringLiteral("G");
        ke.sichtbar = true;
        ke.anbindung = Anbindung::Datenpunkt;
        ke.reihe = 1;
        ke.punkt = 2;
        ke.anker = kAnkerRechts | kAnkerOben;
        Chartetikett& me = m.etikett(m.etikettHinzufuegen());
        me.text = QStringLiteral("Ende");
        me.sichtbar = true;
        me.anbindung = Anbindung::Datenkoordinaten;
        me.reihe = 2;
        me.x = 5;
        me.y = 2;
        me.anker = kAnkerObenPunkt;
        QImage img(groesse, QImage::Format_RGB32);
        const Chartlayout l = layoutFuer(m, img);
        QCOMPARE(int(l.etiketten.size()), 2);
        const auto pixel = [&l](double x, double y) {
            return QPointF(l.plot.left() + x / 10 * l.plot.width(), l.plot.bottom() - y / 10 * l.plot.height());
        };
        const QLineF linien[2][2] = {{{pixel(0, 1), pixel(5, 5)}, {pixel(5, 5), pixel(10, 9)}},
                                     {{pixel(5, 9.5), pixel(5, 2)}, {pixel(5, 9.5), pixel(5, 2)}}};
        const QPointF punkte[2] = {pixel(5, 5), pixel(5, 2)};
        for (int k = 0; k < 2; ++k) {
            const QRectF& r = l.etiketten[std::size_t(k)].kasten;
            for (const QLineF& s : linien[k]) {
                bool getroffen = r.contains(s.p1()) || r.contains(s.p2());
                for (const QLineF& kante : {QLineF(r.topLeft(), r.topRight()), QLineF(r.topRight(), r.bottomRight()),
                                            QLineF(r.bottomRight(), r.bottomLeft()), QLineF(r.bottomLeft(), r.topLeft())})
                    getroffen = getroffen || s.intersects(kante) == QLineF::BoundedIntersection;
                QVERIFY2(!getroffen, qPrintable(QStringLiteral("label %1 on its line at %2x%3").arg(k + 1).arg(groesse.width()).arg(groesse.height())));
            }
            const QPointF mitte = r.center() - punkte[k];
            QVERIFY2(std::abs(mitte.y()) < 3 * r.height() && std::abs(mitte.x()) < r.width(),
                     qPrintable(QStringLiteral("label %1 far from its point").arg(k + 1)));
        }
    }
}

void ChartTest::zahlenEinerFormUndLogEnden() {
    Chartmodell m = einfachesModell();
    QImage img(400, 300, QImage::Format_RGB32);
    m.achse(AchsenId::X).grenzenSetzen(0, 1);
    m.achse(AchsenId::Y).grenzenSetzen(-2e7, 2e7);
    m.achse(AchsenId::Y).zahlenAbstandSetzen(1e7);
    Chartlayout l = layoutFuer(m, img);
    QCOMPARE(l.achsentexte[0].texte, QStringList({"0.0", "0.1", "0.2", "0.3", "0.4", "0.5", "0.6", "0.7", "0.8", "0.9", "1.0"}));
    QCOMPARE(l.achsentexte[1].texte, QStringList({"-2E+07", "-1E+07", "0E+00", "1E+07", "2E+07"}));
    m.achse(AchsenId::Y).grenzenSetzen(0, 1.5e7);
    m.achse(AchsenId::Y).zahlenAbstandSetzen(5e6);
    QCOMPARE(layoutFuer(m, img).achsentexte[1].texte, QStringList({"0.0E+00", "5.0E+06", "1.0E+07", "1.5E+07"}));

    // bounds in single precision: 0.001f lies above 0.001, yet the axis starts with its decade
    m.achse(AchsenId::X).grenzenSetzen(double(0.001f), double(10.0f));
    QCOMPARE(m.achse(AchsenId::X).logarithmischSetzen(true), ChartStatus::Ok);
    m.achse(AchsenId::Y).grenzenSetzen(double(0.2f), double(1.0f));
    m.achse(AchsenId::Y).zahlenAbstand = {};
    l = layoutFuer(m, img);
    QCOMPARE(l.achsentexte[0].texte, QStringList({"0.001", "0.01", "0.1", "1", "10"}));
    QVERIFY(std::abs(l.achsentexte[0].zahlen.front().center().x() - l.plot.left()) < 1);
    QVERIFY(std::abs(l.achsentexte[0].zahlen.back().center().x() - l.plot.right()) < 1);
    QCOMPARE(l.achsentexte[1].texte.constFirst(), QStringLiteral("0.2"));

    // under one decade: 1, 2 and 5 times the powers of ten, else every digit, else the steps a
    // linear axis of the span takes (0.06 / 10 rounded up to 0.01)
    const std::pair<std::pair<double, double>, QStringList> faelle[] = {
        {{0.1, 0.6}, {"0.1", "0.2", "0.5"}},
        {{300, 800}, {"300", "400", "500", "600", "700", "800"}},
        {{2e-6, 6e-6}, {"2E-06", "5E-06"}},
        {{3e-6, 4.5e-6}, {"3E-06", "4E-06"}},
        {{0.22, 0.28}, {"0.22", "0.23", "0.24", "0.25", "0.26", "0.27", "0.28"}}};
    for (const auto& [grenzen, texte] : faelle) {
        m.achse(AchsenId::X).grenzenSetzen(double(float(grenzen.first)), double(float(grenzen.second)));
        l = layoutFuer(m, img);
        QCOMPARE(l.achsentexte[0].texte, texte);
    }
}

// Two vertical mark lines 0.12 apart near the left end of X 0..10, a level line at y = 5 and
// a curve; the label of the first mark carries each anchor code in turn, the second's sits under
// its point. Neither box is crossed by any line, each stays inside the plot and near its line.
// A curve label whose point lies above y(max) stands inside the plot.
void ChartTest::markentexteNebenIhrenLinien_data() {
    QTest::addColumn<int>("anker");
    for (int a : {kAnkerUnten, kAnkerOben, kAnkerRechts, kAnkerLinks, kAnkerObenPunkt, kAnkerUntenPunkt,
                  kAnkerUnten | kAnkerRechts, kAnkerOben | kAnkerLinks})
        QTest::addRow("anchor %d", a) << a;
}

void ChartTest::markentexteNebenIhrenLinien() {
    QFETCH(int, anker);
    for (QSize groesse : {QSize(640, 480), QSize(400, 300)}) {
        Chartmodell m = einfachesModell(640, 480);
        m.gruppe(1).reihenAnzahlSetzen(4);
        auto linie = [&](int k, std::vector<double> x, std::vector<double> y) {
            Datenreihe& r = m.gruppe(1).reihe(k);
            r.punkteSetzen(std::move(x), std::move(y));
            r.stil.linienMuster = k == 1 ? 2 : 5;
            r.stil.symbolGroesse = 0;
            r.gezeigt = true;
        };
        linie(1, {0, 2, 4, 6, 8, 10}, {1, 3, 11, 12, 6, 2});  // above y(max) between 3 and 7
        linie(2, {0.1, 0.1}, {-1e12, 1e12});
        linie(3, {0.22, 0.22}, {-1e12, 1e12});
        linie(4, {-1e12, 1e12}, {5, 5});
        auto etikett = [&](const char* text, Anbindung an, double x, double y, int a) -> Chartetikett& {
            Chartetikett& e = m.etikett(m.etikettHinzufuegen());
            e.text = QString::fromLatin1(text);
            e.sichtbar = true;
            e.anbindung = an;
            e.x = x;
            e.y = y;
            e.anker = a;
            return e;
        };
        etikett("       Xi (Start) = 0", Anbindung::Datenkoordinaten, 0.1, 10 / 4.5, anker);
        etikett("    Xi (Gleichgewicht) = .12", Anbindung::Datenkoordinaten, 0.22, 10 / 3.5, kAnkerUnten);
        etikett("A", Anbindung::Datenpunkt, 0, 0, kAnkerRechts | kAnkerOben).punkt = 4;  // at (6, 12)
        QImage img(groesse, QImage::Format_RGB32);
        const Chartlayout l = layoutFuer(m, img);
        QCOMPARE(int(l.etiketten.size()), 3);
        std::vector<QLineF> stuecke;
        const QRectF weit = l.plot.adjusted(-1, -1, 1, 1);
        for (int k = 1; k <= 4; ++k) {
            const Datenreihe& r = m.gruppe(1).reihe(k);
            for (int i = 2; i <= r.anzahl(); ++i) {
                auto px = [&](int j) {
                    return QPointF(std::clamp(l.abb[0].zuPixel(r.x(j)), weit.left(), weit.right()),
                                   std::clamp(l.abb[1].zuPixel(r.y(j)), weit.top(), weit.bottom()));
                };
                // the curve above y(max) is cut where it leaves the plot: only its parts inside
                if (k == 1 && (r.y(i - 1) > 10 || r.y(i) > 10)) continue;
                stuecke.emplace_back(px(i - 1), px(i));
            }
        }
        for (const Etikettlage& e : l.etiketten) {
            const QRectF& b = e.kasten;
            QVERIFY2(l.plot.contains(b), qPrintable(QStringLiteral("label %1 outside the plot").arg(e.nummer)));
            for (const QLineF& s : stuecke) {
                bool getroffen = b.contains(s.p1()) || b.contains(s.p2());
                for (const QLineF& kante : {QLineF(b.topLeft(), b.topRight()), QLineF(b.topRight(), b.bottomRight()),
                                            QLineF(b.bottomRight(), b.bottomLeft()), QLineF(b.bottomLeft(), b.topLeft())})
                    getroffen = getroffen || s.intersects(kante) == QLineF::BoundedIntersection;
                QVERIFY2(!getroffen, qPrintable(QStringLiteral("label %1 crossed by a line at %2x%3")
                                                    .arg(e.nummer).arg(groesse.width()).arg(groesse.height())));
            }
        }
        // the marks' labels near their lines: within two box widths
        for (int k : {0, 1}) {
            const Etikettlage& e = l.etiketten[std::size_t(k)];
            QVERIFY2(std::abs(e.kasten.center().x() - e.punkt.x()) < 2 * e.kasten.width(),
                     qPrintable(QStringLiteral("label %1 %2..%3 x %4 plot %5..%6").arg(k).arg(e.kasten.left()).arg(e.kasten.right()).arg(e.punkt.x()).arg(l.plot.left()).arg(l.plot.right())));
        }
    }
}

void ChartTest::kopfUeberDemPlot() {
    Chartmodell m = einfachesModell(640, 480);
    m.kopf.text = QStringLiteral("Kopf");
    m.achse(AchsenId::Y).titel = QStringLiteral("ein langer Titel\nin zwei Zeilen");
    m.legende.sichtbar = true;
    m.gruppe(1).reihe(1).legendenText = QStringLiteral("eine lange Legendenzeile");
    m.gruppe(1).reihe(1).punkteSetzen({1, 9}, {1, 9});
    QImage img(640, 480, QImage::Format_RGB32);
    const Chartlayout l = layoutFuer(m, img);
    QVERIFY(std::abs(l.kopf.center().x() - l.plot.center().x()) < 1);
    QVERIFY(std::abs(l.kopf.center().x() - l.ziel.center().x()) > 5);  // the plot is off centre here
    // the legend at the right edge, the plot up to it
    QVERIFY(l.legende.right() > l.ziel.right() - 20);
    QVERIFY(l.legende.left() - l.plot.right() < 20 && l.legende.left() > l.plot.right());
}

void ChartTest::legendeMitVielenEintraegenPasstInsBild_data() {
    QTest::addColumn<int>("orientierung");
    // 0 automatic; 1 the top set by hand as the diagram window does, the left automatic; 2 both
    // set by hand, high on the right
    QTest::addColumn<int>("platzierung");
    QTest::addColumn<int>("eintraege");
    const char* namen[] = {"automatisch", "wie im Fenster", "von Hand"};
    for (int o : {1, 2})
        for (int p : {0, 1, 2})
            for (int n : {8, 24}) QTest::addRow("Orientierung %d, %s, %d", o, namen[p], n) << o << p << n;
}

// 8 and 24 entries in a 400 x 300 picture, 24 too many for one column (row): the legend lies
// whole in the picture, and each entry's sample line shows in its own colour, each in a place of
// its own. The plot keeps clear of the legend and at least a third of each side; with its left
// automatic a vertical legend takes width only and a horizontal one height only.
void ChartTest::legendeMitVielenEintraegenPasstInsBild() {
    QFETCH(int, orientierung);
    QFETCH(int, platzierung);
    QFETCH(int, eintraege);
    Chartmodell m = einfachesModell(400, 300);
    m.legende.sichtbar = true;
    m.legende.orientierung = orientierung;
    if (platzierung > 0) m.legende.oben = {75, false};
    if (platzierung == 2) m.legende.links = {350, false};
    m.gruppe(1).reihenAnzahlSetzen(eintraege);
    const auto farbe = [](int k) { return rgb(40 + 8 * k, 200 - 5 * k, 90); };
    for (int k = 1; k <= eintraege; ++k) {
        Datenreihe& r = m.gruppe(1).reihe(k);  // no points: the colour shows in the legend only
        r.legendenText = QStringLiteral("Kurve %1").arg(k);
        r.stil.linienMuster = 2;
        r.stil.linienBreite = 4;
        r.stil.linienFarbe = farbe(k);
    }
    const QImage img = zeichnen(m, 400, 300);
    img.save(ausgabe(QStringLiteral("legende_%1_%2_%3.png").arg(eintraege).arg(orientierung).arg(platzierung)));
    QImage probe(400, 300, QImage::Format_RGB32);
    const Chartlayout l = layoutFuer(m, probe);
    const auto kasten = [](const QRectF& r) {
        return QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
    };
    QVERIFY2(QRectF(0, 0, 400, 300).contains(l.legende), qPrintable(kasten(l.legende)));
    QVERIFY2(!l.plot.intersects(l.legende), qPrintable(kasten(l.plot) + QStringLiteral(" crosses ") + kasten(l.legende)));
    QVERIFY2(l.plot.width() >= 400 / 3.0 && l.plot.height() >= 300 / 3.0, qPrintable(kasten(l.plot)));
    if (platzierung < 2) {
        Chartmodell ohne = m;
        ohne.legende.sichtbar = false;
        const QRectF frei = layoutFuer(ohne, probe).plot;
        const double genommen = orientierung == 2 ? frei.width() - l.plot.width() : frei.height() - l.plot.height();
        QVERIFY2(std::abs(genommen) < 0.5, qPrintable(kasten(frei) + QStringLiteral(" without the legend, ") + kasten(l.plot)));
    }
    std::vector<QPoint> orte;
    for (int k = 1; k <= eintraege; ++k) {
        const QColor c = zuQColor(farbe(k));
        const QRect ort = huelle(img, [c](QRgb p) { return p == c.rgb(); });
        QVERIFY2(!ort.isEmpty(), qPrintable(QStringLiteral("entry %1 not drawn").arg(k)));
        QVERIFY(l.legende.contains(ort.center()));
        for (const QPoint& o : orte) QVERIFY2((o - ort.center()).manhattanLength() > 4, qPrintable(QStringLiteral("entry %1 on another").arg(k)));
        orte.push_back(ort.center());
    }
}

// The rules of a horizontal legend, one row each (400 x 300 picture, 24 entries in four rows):
// placed by hand with its centre 10 px above or below the chart's middle, it keeps to the half of
// the chart on its side (moved towards its edge, the plot on the far side); in automatic place (its
// left automatic) its stored top alone says whether it goes above or below the plot.
void ChartTest::waagrechteLegendeNachIhrerGespeichertenLage() {
    Chartmodell m = einfachesModell(400, 300);
    m.legende.sichtbar = true;
    m.legende.orientierung = 2;
    m.gruppe(1).reihenAnzahlSetzen(24);
    for (int k = 1; k <= 24; ++k) m.gruppe(1).reihe(k).legendenText = QStringLiteral("Kurve %1").arg(k);
    QImage probe(400, 300, QImage::Format_RGB32);
    const Chartlayout frei = layoutFuer(m, probe);  // automatic: its size and the chart area
    const double h = frei.legende.height(), mitte = frei.chartbereich.center().y();
    QVERIFY2(h > 40 && h < frei.chartbereich.height() / 2, qPrintable(QString::number(h)));
    const struct {
        const char* was;
        bool vonHand;
        double oben;    // the stored top, reference pixels
        bool darueber;  // the legend above the plot
    } zeilen[] = {
        {"by hand above the middle", true, mitte - 10 - h / 2, true},
        {"by hand below the middle", true, mitte + 10 - h / 2, false},
        {"automatic, top stored in the upper part", false, 30, true},
        {"automatic, top stored in the lower part", false, 240, false},
    };
    for (const auto& z : zeilen) {
        Chartmodell mz = m;
        mz.legende.oben = {z.oben, false};
        if (z.vonHand) mz.legende.links = {100, false};
        const Chartlayout l = layoutFuer(mz, probe);
        const QRectF& cb = l.chartbereich;
        const QString lage = QStringLiteral("%1: legend %2..%3, plot %4..%5, chart %6..%7")
                                 .arg(QString::fromLatin1(z.was)).arg(l.legende.top()).arg(l.legende.bottom())
                                 .arg(l.plot.top()).arg(l.plot.bottom()).arg(cb.top()).arg(cb.bottom());
        if (z.darueber) QVERIFY2(l.legende.bottom() <= l.plot.top(), qPrintable(lage));
        else QVERIFY2(l.legende.top() >= l.plot.bottom(), qPrintable(lage));
        if (z.vonHand) {
            const double haelfte = std::max(h, cb.height() / 2);
            if (z.darueber) QVERIFY2(l.legende.bottom() <= cb.top() + haelfte + 1e-6, qPrintable(lage));
            else QVERIFY2(l.legende.top() >= cb.bottom() - haelfte - 1e-6, qPrintable(lage));
        }
    }
}

// A curve that the axis bounds cut away entirely takes its label with it; a curve that leaves the
// plot only at its labelled point keeps the label at the plot's edge.
void ChartTest::etikettEinerWeggeschnittenenKurveEntfaellt() {
    Chartmodell m = einfachesModell();
    Datenreihe& r = m.gruppe(1).reihe(1);
    const int k = m.etikettHinzufuegen();
    Chartetikett& e = m.etikett(k);
    e.text = QStringLiteral("K1");
    e.sichtbar = true;
    e.reihe = 1;
    e.punkt = 2;
    QImage img(400, 300, QImage::Format_RGB32);
    r.punkteSetzen({2, 5, 8}, {20, 30, 40});  // all above Y 0..10
    QCOMPARE(int(layoutFuer(m, img).etiketten.size()), 0);
    r.punkteSetzen({2, 5, 8}, {-20, -30, -40});  // all below
    QCOMPARE(int(layoutFuer(m, img).etiketten.size()), 0);
    r.punkteSetzen({2, 5, 8}, {5, 30, 5});  // up through the top and back
    const Chartlayout l = layoutFuer(m, img);
    QCOMPARE(int(l.etiketten.size()), 1);
    QVERIFY(std::abs(l.etiketten[0].punkt.y() - l.plot.top()) <= 0.5);
    r.stil.linienMuster = 1;  // points only: two of them in the plot
    QCOMPARE(int(layoutFuer(m, img).etiketten.size()), 1);
    r.punkteSetzen({2, 5, 8}, {20, 30, 40});
    QCOMPARE(int(layoutFuer(m, img).etiketten.size()), 0);
}

namespace {

constexpr Farbe kTinte = rgb(0, 0, 160);
bool istTinte(QRgb c) { return qBlue(c) > 110 && qRed(c) < 90 && qGreen(c) < 90; }
bool istWeiss(QRgb c) { return qRed(c) > 230 && qGreen(c) > 230 && qBlue(c) > 230; }

}  // namespace

// Each symbol shape, 15 pixels wide (radius r = 7.5), probed at points given in radii from its
// centre: ink where the shape must cover, white where it must not.
void ChartTest::symbolformen() {
    struct Probe {
        double dx, dy;
        bool tinte;
    };
    struct Form {
        int code;
        std::vector<Probe> proben;
    };
    const std::vector<Form> formen = {
        {1, {{0, 0, false}, {0.5, 0, false}}},
        {2, {{0, 0, true}, {0.6, 0, true}, {0.95, 0.95, false}}},                   // filled circle
        {3, {{0, 0, true}, {0.75, 0.75, true}}},                                     // filled square
        {4, {{0, -0.5, true}, {0, 0.5, true}, {-0.75, -0.6, false}}},                // triangle up
        {5, {{0, 0, true}, {0.4, 0.4, true}, {0.75, 0.75, false}}},                  // filled diamond
        {6, {{0, 0, true}, {0.75, 0, true}, {0, 0.75, true}, {0.6, 0.2, false}}},    // star
        {7, {{0, 0.6, true}, {0.6, 0, false}}},                                      // vertical bar
        {8, {{0.6, 0, true}, {0, 0.6, false}}},                                      // horizontal bar
        {9, {{0, 0.6, true}, {0.6, 0, true}, {0.5, 0.5, false}}},                    // plus
        {10, {{0, 0, false}, {1, 0, true}, {0, -1, true}}},                          // open circle
        {11, {{0, 0, false}, {1, 0.5, true}, {0.5, -1, true}}},                      // open square
        {12, {{0, 0.5, true}, {0, -0.5, true}, {-0.75, 0.6, false}}},                // triangle down
        {13, {{0, 0, true}, {0.6, 0.6, true}, {0, 0.6, false}}},                     // X
        {14, {{0, 0, false}, {0, 0.8, true}}},                                       // open triangle up
        {15, {{0, 0, false}, {0.5, 0.5, true}, {-1, 0, true}}},                      // open diamond
        {16, {{0, 0, false}, {0, -0.8, true}}},                                      // open triangle down
    };
    Chartmodell m = leeresBlatt(200, 200);
    m.gruppe(1).reihenAnzahlSetzen(1);
    Datenreihe& r = m.gruppe(1).reihe(1);
    r.punkteSetzen({5.0}, {5.0});
    for (const Form& f : formen) {
        r.stil = {1, kSchwarz, 1, f.code, kTinte, 8};
        const QImage img = zeichnen(m, 200, 200, {false});
        const QPointF c(100, 100);
        const double rad = 7.5;
        for (const Probe& pr : f.proben) {
            const QPoint q(int(std::floor(c.x() + pr.dx * rad)), int(std::floor(c.y() + pr.dy * rad)));
            bool tinte = false;  // one pixel of slack for the anti-aliased edge
            for (int dy = -1; dy <= 0 && pr.tinte; ++dy)
                for (int dx = -1; dx <= 0; ++dx) tinte = tinte || istTinte(img.pixel(q + QPoint(dx, dy)));
            if (!pr.tinte) tinte = !istWeiss(img.pixel(q));
            QVERIFY2(tinte == pr.tinte, qPrintable(QStringLiteral("Form %1 bei (%2, %3)").arg(f.code).arg(pr.dx).arg(pr.dy)));
        }
    }
}

// Each line pattern along a horizontal line: none draws nothing, solid covers every pixel,
// the broken ones alternate ink and gaps, dots in shorter runs than dashes; width 3 is 3 high.
void ChartTest::linienmuster() {
    auto laeufe = [](const QImage& img, int y) {
        std::vector<int> tinte, luecken;
        int lauf = 0;
        bool vorher = istTinte(img.pixel(20, y));
        for (int x = 20; x < 380; ++x) {
            const bool t = istTinte(img.pixel(x, y));
            if (t != vorher) {
                (vorher ? tinte : luecken).push_back(lauf);
                lauf = 0;
                vorher = t;
            }
            ++lauf;
        }
        (vorher ? tinte : luecken).push_back(lauf);
        return std::pair{tinte, luecken};
    };
    Chartmodell m = leeresBlatt(400, 100);
    m.gruppe(1).reihenAnzahlSetzen(1);
    Datenreihe& r = m.gruppe(1).reihe(1);
    r.punkteSetzen({0.0, 10.0}, {5.0, 5.0});
    std::map<int, int> laengsterStrich;
    for (int muster : {1, 2, 3, 4, 5, 6, 7}) {
        r.stil = {muster, kTinte, 1, 1, kSchwarz, 0};
        const QImage img = zeichnen(m, 400, 100, {false});
        int zeile = 50, best = 0;  // the row the line runs along
        for (int y = 46; y <= 54; ++y) {
            int n = 0;
            for (int x = 20; x < 380; ++x) n += istTinte(img.pixel(x, y)) ? 1 : 0;
            if (n > best) best = n, zeile = y;
        }
        const auto [tinte, luecken] = laeufe(img, zeile);
        if (muster == 1) {
            QVERIFY(tinte.empty());
            continue;
        }
        QVERIFY2(!tinte.empty(), qPrintable(QString::number(muster)));
        if (muster == 2) {
            QVERIFY(luecken.empty());
        } else {
            QVERIFY2(tinte.size() >= 5 && luecken.size() >= 5, qPrintable(QString::number(muster)));
        }
        laengsterStrich[muster] = *std::max_element(tinte.begin(), tinte.end());
        QVERIFY(!istTinte(img.pixel(200, zeile - 2)) && !istTinte(img.pixel(200, zeile + 2)));
    }
    QVERIFY(laengsterStrich[4] < laengsterStrich[3]);
    QVERIFY(laengsterStrich[3] < laengsterStrich[5]);  // the mark line's long dashes
    r.stil = {2, kTinte, 3, 1, kSchwarz, 0};
    const QImage breit = zeichnen(m, 400, 100, {false});
    int hoehe = 0;
    for (int y = 40; y < 60; ++y) hoehe += istWeiss(breit.pixel(200, y)) ? 0 : 1;
    QVERIFY(hoehe >= 3 && hoehe <= 4);
}

// The border kinds of the chart area (2 pixels wide) on a grey control: none, 3D (light top
// left, dark bottom right), plain (one black line), double (two black lines).
void ChartTest::rahmenarten() {
    auto schwarz = [](QRgb c) { return qRed(c) < 60 && qGreen(c) < 60 && qBlue(c) < 60; };
    auto dunkel = [](QRgb c) { return qRed(c) < 120 && qRed(c) > 60; };
    for (int art : {0, 1, 4, 9}) {
        Chartmodell m = leeresBlatt(120, 90);
        m.steuerflaeche.hintergrund = rgb(200, 200, 200);
        m.bereich.lage = {{10, false}, {10, false}, {100, false}, {70, false}};
        m.bereich.rahmenArt = art;
        m.bereich.rahmenBreite = 2;
        m.bereich.hintergrund = rgb(230, 230, 230);
        m.flaeche.randLinks = m.flaeche.randOben = m.flaeche.randRechts = m.flaeche.randUnten = {12, false};
        const QImage img = zeichnen(m, 120, 90, {false});
        // x = 10, 11 the left border, the area 10..109 x 10..79
        const QRgb links = img.pixel(10, 45), oben = img.pixel(60, 10), unten = img.pixel(60, 79), innen = img.pixel(16, 45);
        switch (art) {
        case 0:
            QCOMPARE(QColor(links), QColor(230, 230, 230));
            QCOMPARE(QColor(unten), QColor(230, 230, 230));
            break;
        case 1:
            QVERIFY(istWeiss(links) && istWeiss(oben));
            QVERIFY(dunkel(unten));
            break;
        case 4:
            QVERIFY(schwarz(links) && schwarz(oben) && schwarz(unten));
            QVERIFY(!schwarz(img.pixel(15, 45)));
            break;
        case 9:
            QVERIFY(schwarz(links) && schwarz(img.pixel(15, 45)) && !schwarz(img.pixel(13, 45)));
            break;
        }
        QCOMPARE(QColor(innen).red(), 230);
        QCOMPARE(QColor(img.pixel(3, 3)), QColor(200, 200, 200));  // the control outside
    }
}

VESTRAL_QTEST(ChartTest)
#include "chart_test.moc"
