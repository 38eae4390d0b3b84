#include "platform/QtTestKlassen.hpp"
#include "platform/ChartVorlage.hpp"

#include <QFile>
#include <QGuiApplication>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QSvgRenderer>
#include <QTemporaryDir>
#include <QtTest>

#include <filesystem>
#include <unistd.h>

using namespace vestral::platform;

namespace {

Autowert fest(double v) { return {v, false}; }

Schrift schrift(const QString& name, double g, bool an) { return {name, g, an, !an, an, !an}; }

// Every setting away from its default.
Chartmodell vollesModell() {
    Chartmodell m;
    m.bezugsBreite = 812;
    m.bezugsHoehe = 533;
    m.steuerflaeche = {9, 3, rgb(1, 2, 3)};
    m.bereich.lage = {fest(5), fest(16), fest(512.5), fest(432)};
    m.bereich.rahmenArt = 1;
    m.bereich.rahmenBreite = 2;
    m.bereich.hintergrund = rgb(210, 210, 210);
    m.bereich.vordergrund = rgb(255, 255, 255);
    m.flaeche = {false, rgb(251, 251, 251), rgb(7, 8, 9), fest(11), fest(30), {3, true}, fest(44)};
    m.kopf = {QStringLiteral("Kopf\rzweite Zeile"), true, 4, 2, rgb(10, 20, 30), rgb(40, 50, 60), fest(200), fest(5),
              schrift(QStringLiteral("Arial"), 11, true), 1};
    m.fuss = {QStringLiteral("Zusatztext äöü"), false, 0, 1, kTransparent, kSchwarz, fest(5), fest(400),
              schrift(QStringLiteral("Times"), 9, false), 1};
    m.legende = {QString(), true, 4, 1, kTransparent, rgb(0, 0, 255), fest(462), fest(108),
                 schrift(QStringLiteral("Arial"), 8, false), 2};
    for (int i = 0; i < 3; ++i) {
        Achse& a = m.achse(AchsenId(i));
        a.sichtbar = i != 1;
        a.min = fest(0.5 + i);
        a.max = fest(1e3 + i);
        a.anzeigeMin = fest(1 + i);
        a.anzeigeMax = {500, true};
        a.gitterAbstandSetzen(0.25 * (i + 1));
        a.tickAbstandSetzen(0.125);
        a.zahlenAbstandSetzen(1e-3);
        a.gitterMuster = 4;
        a.gitterFarbe = rgb(143, 143, 143 - i);
        a.logarithmisch = i == 2;
        a.titel = QStringLiteral("Titel %1").arg(i);
        a.titelRotation = 2;
        a.zahlenRotation = 2;
        a.zahlenPlatzierung = 3;
        a.ursprungPlatzierung = 1;
        a.zahlenSchrift = schrift(QStringLiteral("Arial"), 10 + i, true);
        a.titelSchrift = schrift(QStringLiteral("Courier"), 12, false);
        a.linienFarbe = rgb(i, 0, 0);
    }
    m.gruppe(1).reihenAnzahlSetzen(34);
    Datenreihe& r = m.gruppe(1).reihe(3);
    r.punkteSetzen({0.1, 1.0 / 3.0, 1e-300, -1e12}, {1e37, kLuecke, -0.0, 2.5});
    r.gezeigt = false;
    r.stil = {7, rgb(0, 128, 0), 3, 12, rgb(1, 1, 1), 6};
    r.legendenText = QStringLiteral("3");
    m.gruppe(2).reihenAnzahlSetzen(1);
    m.gruppe(2).reihe(1).punkteSetzen({1, 2}, {kLuecke, 4});
    for (int k = 1; k <= 34; ++k) m.etikettHinzufuegen();
    Chartetikett& e = m.etikett(26);
    e = {QStringLiteral("  Xi (max) = 1E+37"), true, 4, 2, rgb(240, 240, 240), rgb(0, 128, 0),
         schrift(QStringLiteral("Arial"), 10, true), 2, 2, Anbindung::Datenkoordinaten, 1, 26, 0, 1e37, -3.5};
    m.etikett(1).punkt = 80;
    return m;
}

QByteArray lesen(const QString& pfad) {
    QFile f(pfad);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void schreiben(const QString& pfad, const QByteArray& b) {
    QFile f(pfad);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(b);
}

}  // namespace

class ChartVorlageTest : public QObject {
    Q_OBJECT
private slots:
    void rundreiseGleich();
    void fehlerhafteVorlagenAbgewiesen_data();
    void fehlerhafteVorlagenAbgewiesen();
    void fehlgeschlagenesSchreibenLaesstAlteDatei();
    void pdfUndSvgLesbar();
    void druckRechteckNachSkalierung();
};

void ChartVorlageTest::rundreiseGleich() {
    QTemporaryDir dir;
    const QString pfad = dir.filePath(QStringLiteral("vorlage.oc2"));
    const Chartmodell m = vollesModell();
    QVERIFY(!(m == Chartmodell()));
    const auto w = vorlageSchreiben(m, pfad);
    QVERIFY2(w.ok, w.error.c_str());
    const VorlageGelesen g = vorlageLesen(pfad);
    QVERIFY2(g.modell.has_value(), qPrintable(g.grund));
    QVERIFY(*g.modell == m);
    QVERIFY(istLuecke(g.modell->gruppe(1).reihe(3).y(2)));
    QCOMPARE(g.modell->gruppe(1).reihe(3).x(2), 1.0 / 3.0);
    // Holes are null in the file.
    QVERIFY(lesen(pfad).contains("null"));
}

void ChartVorlageTest::fehlerhafteVorlagenAbgewiesen_data() {
    QTest::addColumn<QByteArray>("daten");
    QTest::addColumn<QString>("grundEnthaelt");
    const QByteArray gut = vorlageAlsJson(vollesModell());
    auto ersetzt = [&](const char* alt, const char* neu) {
        QByteArray b = gut;
        const qsizetype i = b.indexOf(alt);
        if (i < 0) qFatal("Testdaten: %s fehlt", alt);
        return b.replace(i, qsizetype(strlen(alt)), neu);
    };
    QTest::newRow("abgeschnitten") << gut.left(gut.size() / 2) << QStringLiteral("beschädigt (Aufbau fehlerhaft bei Zeichen");
    QTest::newRow("leer") << QByteArray() << QStringLiteral("beschädigt");
    QByteArray kaputt = gut;
    kaputt[kaputt.size() / 3] = '\x01';
    QTest::newRow("verdorben") << kaputt << QStringLiteral("Diagrammvorlage");
    QTest::newRow("fremde Binärdatei") << QByteArray("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16) << QStringLiteral("beschädigt");
    QTest::newRow("fremdes JSON") << QByteArray("{\"a\": 1}") << QStringLiteral("Formatkennung");
    QTest::newRow("neuere Version") << ersetzt("\"version\":1", "\"version\":2") << QStringLiteral("neueren");
    QTest::newRow("Version kein Wert") << ersetzt("\"version\":1", "\"version\":\"1\"") << QStringLiteral("Versionsnummer");
    QTest::newRow("Wahrheitswert als Text") << ersetzt("\"gezeigt\":false", "\"gezeigt\":\"nein\"") << QStringLiteral("gezeigt");
    QTest::newRow("Punkt als Text") << ersetzt("\"x\":[0.1", "\"x\":[\"0.1\"") << QStringLiteral("x[0]");
    QTest::newRow("Code gebrochen") << ersetzt("\"linienMuster\":7", "\"linienMuster\":7.5") << QStringLiteral("ganze Zahl");
    QTest::newRow("Feld fehlt") << ersetzt("\"logarithmisch\":true,", "") << QStringLiteral("logarithmisch: fehlt");
    QTest::newRow("Abstand null") << ersetzt("\"tickAbstand\":{\"auto\":false,\"wert\":0.125}",
                                             "\"tickAbstand\":{\"auto\":false,\"wert\":0}")
                                  << QStringLiteral("Abstand");
    QTest::newRow("x und y ungleich") << ersetzt("\"y\":[null,4]", "\"y\":[null]") << QStringLiteral("verschieden lang");
    QTest::newRow("drei Gruppen") << ersetzt("\"gruppen\":[", "\"gruppen\":[{\"reihen\":[]},") << QStringLiteral("zwei Gruppen");
    // values that would leave the chart blank or point at nothing, each refused by its name
    const char* rand = "\"randLinks\":{\"auto\":false,\"wert\":11}";
    QTest::newRow("Rand 1e308") << ersetzt(rand, "\"randLinks\":{\"auto\":false,\"wert\":1e308}")
                                << QStringLiteral("flaeche.randLinks: außerhalb 0..812");
    QTest::newRow("Rand -1e308") << ersetzt(rand, "\"randLinks\":{\"auto\":false,\"wert\":-1e308}")
                                 << QStringLiteral("flaeche.randLinks: außerhalb 0..812");
    // 533 pixels high: 490 above and 44 below leave no plot
    QTest::newRow("Raender zusammen zu breit") << ersetzt("\"randOben\":{\"auto\":false,\"wert\":30}",
                                                          "\"randOben\":{\"auto\":false,\"wert\":490}")
                                               << QStringLiteral("flaeche.randOben/randUnten: zusammen nicht kleiner als 533");
    const char* etikett1 = "\"punkt\":80,\"rahmenArt\":0,\"rahmenBreite\":1,\"reihe\":1,";
    QTest::newRow("Etikett an Reihe 32768") << ersetzt(etikett1, "\"punkt\":80,\"rahmenArt\":0,\"rahmenBreite\":1,\"reihe\":32768,")
                                            << QStringLiteral("etiketten[0].reihe: keine Reihe der Gruppe 1 (1..34)");
    QTest::newRow("Etikett an Reihe -1") << ersetzt(etikett1, "\"punkt\":80,\"rahmenArt\":0,\"rahmenBreite\":1,\"reihe\":-1,")
                                         << QStringLiteral("etiketten[0].reihe");
    QTest::newRow("Etikett an Gruppe 3") << ersetzt("\"gruppe\":1,\"hintergrund\":-1,\"punkt\":80,",
                                                    "\"gruppe\":3,\"hintergrund\":-1,\"punkt\":80,")
                                         << QStringLiteral("etiketten[0].gruppe");
    QTest::newRow("Etikettrahmen -1") << ersetzt(etikett1, "\"punkt\":80,\"rahmenArt\":0,\"rahmenBreite\":-1,\"reihe\":1,")
                                      << QStringLiteral("etiketten[0].rahmenBreite: außerhalb 0..100");
    QTest::newRow("Symbolform 32768") << ersetzt("\"symbolForm\":12", "\"symbolForm\":32768")
                                      << QStringLiteral("gruppen[0].reihen[2].stil.symbolForm: außerhalb 1..16");
    const char* xMin = "\"min\":{\"auto\":false,\"wert\":0.5}";
    QTest::newRow("Minimum gleich Maximum") << ersetzt(xMin, "\"min\":{\"auto\":false,\"wert\":1000}")
                                            << QStringLiteral("achsen.X.min/max: Minimum nicht kleiner als Maximum");
    QTest::newRow("Minimum über Maximum") << ersetzt(xMin, "\"min\":{\"auto\":false,\"wert\":2000}")
                                          << QStringLiteral("achsen.X.min/max: Minimum nicht kleiner als Maximum");
    QTest::newRow("Grenze über einfacher Genauigkeit") << ersetzt(xMin, "\"min\":{\"auto\":false,\"wert\":-1e39}")
                                                       << QStringLiteral("achsen.X.min/max: außerhalb einfacher Genauigkeit");
}

void ChartVorlageTest::fehlerhafteVorlagenAbgewiesen() {
    QFETCH(QByteArray, daten);
    QFETCH(QString, grundEnthaelt);
    QTemporaryDir dir;
    const QString pfad = dir.filePath(QStringLiteral("x.oc2"));
    schreiben(pfad, daten);
    const VorlageGelesen g = vorlageLesen(pfad);
    QVERIFY(!g.modell.has_value());
    QVERIFY2(g.grund.contains(grundEnthaelt), qPrintable(g.grund));
    // German only: none of the JSON reader's own words
    static const QRegularExpression englisch(QStringLiteral("unterminated|missing|illegal|invalid|garbage|document|separator|value"),
                                             QRegularExpression::CaseInsensitiveOption);
    QVERIFY2(!g.grund.contains(englisch), qPrintable(g.grund));
}

void ChartVorlageTest::fehlgeschlagenesSchreibenLaesstAlteDatei() {
    QTemporaryDir dir;
    const Chartmodell m = vollesModell();
    // A folder in the file's place, a folder that does not exist.
    QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("ordner.oc2")));
    QVERIFY(!vorlageSchreiben(m, dir.filePath(QStringLiteral("ordner.oc2"))).ok);
    QVERIFY(QFileInfo(dir.filePath(QStringLiteral("ordner.oc2"))).isDir());
    QVERIFY(!vorlageSchreiben(m, dir.filePath(QStringLiteral("fehlt/a.oc2"))).ok);
    QCOMPARE(vorlageLesen(dir.filePath(QStringLiteral("fehlt/a.oc2"))).grund, QStringLiteral("Die Datei a.oc2 kann nicht gelesen werden."));
    if (::geteuid() != 0) {  // permissions do not bind the superuser
        const QString alt = dir.filePath(QStringLiteral("schreibgeschuetzt"));
        QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("schreibgeschuetzt")));
        schreiben(alt + QStringLiteral("/alt.oc2"), "alter Inhalt");
        namespace fs = std::filesystem;
        fs::permissions(alt.toStdString(), fs::perms::owner_read | fs::perms::owner_exec);
        QVERIFY(!vorlageSchreiben(m, alt + QStringLiteral("/alt.oc2")).ok);
        fs::permissions(alt.toStdString(), fs::perms::owner_all);
        QCOMPARE(lesen(alt + QStringLiteral("/alt.oc2")), QByteArray("alter Inhalt"));
    }
}

void ChartVorlageTest::pdfUndSvgLesbar() {
    QTemporaryDir dir;
    Chartmodell m = vollesModell();
    m.gruppe(1).reihe(3).gezeigt = true;
    const QString pdf = dir.filePath(QStringLiteral("a.pdf")), svg = dir.filePath(QStringLiteral("a.svg"));
    QVERIFY(alsPdfSchreiben(m, pdf, 150, 100).ok);
    const QByteArray p = lesen(pdf);
    QVERIFY(p.startsWith("%PDF-"));
    QVERIFY(p.trimmed().endsWith("%%EOF"));
    QVERIFY(p.contains("/Type /Page") || p.contains("/Type/Page"));
    QVERIFY(alsSvgSchreiben(m, svg, QSize(800, 600)).ok);
    QSvgRenderer r(svg);
    QVERIFY(r.isValid());
    QCOMPARE(r.viewBox(), QRect(0, 0, 800, 600));
    QVERIFY(!alsSvgSchreiben(m, dir.filePath(QStringLiteral("fehlt/a.svg")), QSize(10, 10)).ok);
    QCOMPARE(alsBild(m, QSize(320, 200)).size(), QSize(320, 200));
}

void ChartVorlageTest::druckRechteckNachSkalierung() {
    Chartmodell m;
    m.bezugsBreite = 600;
    m.bezugsHoehe = 400;
    const QRectF vorgabe(100, 200, 1500, 1000 * 0.5), seite(0, 0, 4800, 6800);
    QCOMPARE(druckRechteck(m, 2, vorgabe, seite), QRectF(100, 200, 1500, 1000));  // width given
    QCOMPARE(druckRechteck(m, 3, vorgabe, seite), QRectF(100, 200, 750, 500));    // height given
    QCOMPARE(druckRechteck(m, 5, vorgabe, seite), QRectF(0, 0, 4800, 3200));      // the page
    QCOMPARE(druckRechteck(m, 5, vorgabe, QRectF(0, 0, 300, 100)), QRectF(0, 0, 150, 100));
    QCOMPARE(druckRechteck(m, 7, vorgabe, seite), vorgabe);
}

VESTRAL_QTEST(ChartVorlageTest)
#include "chartvorlage_test.moc"
