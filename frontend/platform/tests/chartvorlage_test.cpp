/*
 * Tests saving and loading chart templates, and rendering a model to PDF, SVG, an image and a
 * print rectangle. A helper builds a model with every setting changed. That model is written and
 * read back for equality, and its JSON serves as the base that table-driven cases corrupt, either
 * by text replacement or by setting a value at a dotted JSON path. Each rejected case checks the
 * German reason, often including the item path and the allowed range. Accepted cases must also
 * pass vorlageFehler, the check run before saving, so reader and saver agree. Failed writes must
 * leave an existing file untouched.
 */
#include "platform/QtTestKlassen.hpp"
#include "platform/ChartVorlage.hpp"
#include "platform/TestPfade.hpp"

#include <QFile>
#include <QGuiApplication>
#include <QJsonArray>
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

// Builds an Autowert from v with its second member false; anzeigeMax = {500, true} below shows the
// other form.
Autowert fest(double v) { return {v, false}; }

// The four flags after the size alternate with an, so an = true and an = false give fonts that
// differ in every flag.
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
    // The header text holds a carriage return, so a line break must survive the round trip.
    m.kopf = {QStringLiteral("Kopf\rzweite Zeile"), true, 4, 2, rgb(10, 20, 30), rgb(40, 50, 60), fest(200), fest(5),
              schrift(QStringLiteral("Arial"), 11, true), 1};
    // Non-ASCII letters in the footer check the text encoding of the file.
    m.fuss = {QStringLiteral("Zusatztext äöü"), false, 0, 1, kTransparent, kSchwarz, fest(5), fest(400),
              schrift(QStringLiteral("Times"), 9, false), 1};
    m.legende = {QString(), true, 4, 1, kTransparent, rgb(0, 0, 255), fest(462), fest(108),
                 schrift(QStringLiteral("Arial"), 8, false), 2};
    // Axis i = 0 gets min 0.5 and max 1000, values the achsen.X cases in the data table depend on.
    // Only i = 1 is hidden and only i = 2 logarithmic, and every anzeigeMax is left automatic.
    for (int i = 0; i < 3; ++i) {
        Achse& a = m.achse(AchsenId(i));
        a.sichtbar = i != 1;
        a.min = fest(0.5 + i);
        a.max = fest(1e3 + i);
        a.anzeigeMin = fest(1 + i);
        a.anzeigeMax = {500, true};
        a.gitterAbstandSetzen(0.25 * (i + 1));
        a.tickAbstandSetzen(0.125);
        a.zahlenAbstandSetzen(0.5);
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
    // 34 series in group 1: the label error range 1..34 below comes from this count.
    m.gruppe(1).reihenAnzahlSetzen(34);
    Datenreihe& r = m.gruppe(1).reihe(3);
    // A tiny positive, a repeating fraction, a huge y, a hole and negative zero check that doubles
    // round-trip exactly. Points count from 1, so point 2 holds x = 1/3 and the hole.
    r.punkteSetzen({0.1, 1.0 / 3.0, 1e-300, -1e12}, {1e37, kLuecke, -0.0, 2.5});
    r.gezeigt = false;
    // These numbers must match search strings in the data table such as "linienMuster":7 and
    // "symbolForm":12.
    r.stil = {7, rgb(0, 128, 0), 3, 12, rgb(1, 1, 1), 6};
    r.legendenText = QStringLiteral("3");
    m.gruppe(2).reihenAnzahlSetzen(1);
    m.gruppe(2).reihe(1).punkteSetzen({1, 2}, {kLuecke, 4});
    // Of the 34 labels, label 26 is anchored in data coordinates and label 1 gets punkt 80. The
    // data table finds label 1 by that text as etiketten[0], so template arrays count from 0 while
    // the model counts from 1.
    for (int k = 1; k <= 34; ++k) m.etikettHinzufuegen();
    Chartetikett& e = m.etikett(26);
    e = {QStringLiteral("  Xi (max) = 1E+37"), true, 4, 2, rgb(240, 240, 240), rgb(0, 128, 0),
         schrift(QStringLiteral("Arial"), 10, true), 2, 2, Anbindung::Datenkoordinaten, 1, 26, 0, 1e37, -3.5};
    m.etikett(1).punkt = 80;
    return m;
}

QByteArray lesen(const QString& pfad) {
    QFile f(pfad);
    // Returns the whole file, or an empty array when it cannot be opened, so a missing file and an
    // empty file look the same.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void schreiben(const QString& pfad, const QByteArray& b) {
    QFile f(pfad);
    // A failed open records a test failure through QVERIFY.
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
    void bereicheDerZeichnung_data();
    void bereicheDerZeichnung();
    void fehlerVorDemSpeichern();
    void fehlgeschlagenesSchreibenLaesstAlteDatei();
    void pdfUndSvgLesbar();
    void druckRechteckNachSkalierung();
};

void ChartVorlageTest::rundreiseGleich() {
    QTemporaryDir dir;
    const QString pfad = dir.filePath(QStringLiteral("vorlage.oc2"));
    const Chartmodell m = vollesModell();
    // The model must differ from a default one; otherwise equality after reading would prove
    // nothing.
    QVERIFY(!(m == Chartmodell()));
    const auto w = vorlageSchreiben(m, pfad);
    QVERIFY2(w.ok, w.error.c_str());
    const VorlageGelesen g = vorlageLesen(pfad);
    QVERIFY2(g.modell.has_value(), qPrintable(g.grund));
    QVERIFY(*g.modell == m);
    // x(2) is compared exactly with 1/3, so the text form must keep every digit.
    QVERIFY(istLuecke(g.modell->gruppe(1).reihe(3).y(2)));
    QCOMPARE(g.modell->gruppe(1).reihe(3).x(2), 1.0 / 3.0);
    // Holes are null in the file.
    QVERIFY(lesen(pfad).contains("null"));
}

void ChartVorlageTest::fehlerhafteVorlagenAbgewiesen_data() {
    QTest::addColumn<QByteArray>("daten");
    QTest::addColumn<QString>("grundEnthaelt");
    // ersetzt edits the first occurrence of a text in the compact JSON of the full model. It stops
    // the run with qFatal when the text is missing, so a change in the writer's output cannot
    // silently turn a case into a copy of the good file.
    const QByteArray gut = vorlageAlsJson(vollesModell());
    auto ersetzt = [&](const char* alt, const char* neu) {
        QByteArray b = gut;
        const qsizetype i = b.indexOf(alt);
        if (i < 0) qFatal("Testdaten: %s fehlt", alt);
        return b.replace(i, qsizetype(strlen(alt)), neu);
    };
    // Cutting the text in half leaves the JSON unbalanced; the reason must name a character
    // position.
    QTest::newRow("abgeschnitten") << gut.left(gut.size() / 2) << QStringLiteral("beschädigt (Aufbau fehlerhaft bei Zeichen");
    QTest::newRow("leer") << QByteArray() << QStringLiteral("beschädigt");
    QByteArray kaputt = gut;
    // A control byte a third of the way in.
    kaputt[kaputt.size() / 3] = '\x01';
    QTest::newRow("verdorben") << kaputt << QStringLiteral("Diagrammvorlage");
    // Sixteen bytes of a foreign binary file, not JSON at all.
    QTest::newRow("fremde Binärdatei") << QByteArray("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16) << QStringLiteral("beschädigt");
    // Valid JSON without the format identification.
    QTest::newRow("fremdes JSON") << QByteArray("{\"a\": 1}") << QStringLiteral("Formatkennung");
    // A version above 1 is refused as newer; a version written as text is refused as not a number.
    QTest::newRow("neuere Version") << ersetzt("\"version\":1", "\"version\":2") << QStringLiteral("neueren");
    QTest::newRow("Version kein Wert") << ersetzt("\"version\":1", "\"version\":\"1\"") << QStringLiteral("Versionsnummer");
    // Wrong JSON types for a field: the reason names the field, and for arrays the element, as in
    // x[0].
    QTest::newRow("Wahrheitswert als Text") << ersetzt("\"gezeigt\":false", "\"gezeigt\":\"nein\"") << QStringLiteral("gezeigt");
    QTest::newRow("Punkt als Text") << ersetzt("\"x\":[0.1", "\"x\":[\"0.1\"") << QStringLiteral("x[0]");
    // A code that is not a whole number.
    QTest::newRow("Code gebrochen") << ersetzt("\"linienMuster\":7", "\"linienMuster\":7.5") << QStringLiteral("ganze Zahl");
    // Removing the key together with its trailing comma keeps the JSON valid, so only the missing
    // field is reported.
    QTest::newRow("Feld fehlt") << ersetzt("\"logarithmisch\":true,", "") << QStringLiteral("logarithmisch: fehlt");
    QTest::newRow("Abstand null") << ersetzt("\"tickAbstand\":{\"auto\":false,\"wert\":0.125}",
                                             "\"tickAbstand\":{\"auto\":false,\"wert\":0}")
                                  << QStringLiteral("Abstand");
    // y is shortened to one element while x keeps two.
    QTest::newRow("x und y ungleich") << ersetzt("\"y\":[null,4]", "\"y\":[null]") << QStringLiteral("verschieden lang");
    // Prepending an empty group gives three groups where at most two are allowed.
    QTest::newRow("drei Gruppen") << ersetzt("\"gruppen\":[", "\"gruppen\":[{\"reihen\":[]},") << QStringLiteral("zwei Gruppen");
    // values that would leave the chart blank or point at nothing, each refused by its name
    const char* rand = "\"randLinks\":{\"auto\":false,\"wert\":11}";
    // a margin at most half the chart area (512.5 wide, 432 high)
    QTest::newRow("Rand 1e308") << ersetzt(rand, "\"randLinks\":{\"auto\":false,\"wert\":1e308}")
                                << QStringLiteral("flaeche.randLinks: 1e+308 außerhalb 0..256.25");
    QTest::newRow("Rand -1e308") << ersetzt(rand, "\"randLinks\":{\"auto\":false,\"wert\":-1e308}")
                                 << QStringLiteral("flaeche.randLinks: -1e+308 außerhalb 0..256.25");
    // 432 pixels high: 216 above and 200 below leave 16 for the plot
    QTest::newRow("Raender zusammen zu breit") << ersetzt("\"randOben\":{\"auto\":false,\"wert\":30}",
                                                          "\"randOben\":{\"auto\":false,\"wert\":216}")
                                                      .replace("\"randUnten\":{\"auto\":false,\"wert\":44}",
                                                               "\"randUnten\":{\"auto\":false,\"wert\":200}")
                                               << QStringLiteral("flaeche.randOben/randUnten: zusammen 416, mehr als 345.6 (vier Fünftel der Fläche)");
    // The full run of keys around label 1's series number, so the replacement hits etiketten[0]
    // and not another object containing "reihe":1.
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
    // Series 3 of group 1 is reported as reihen[2], under the 0-based array numbering.
    QTest::newRow("Symbolform 32768") << ersetzt("\"symbolForm\":12", "\"symbolForm\":32768")
                                      << QStringLiteral("gruppen[0].reihen[2].stil.symbolForm: 32768 außerhalb 1..16");
    // X's fixed minimum 0.5; its maximum is 1000, so a minimum of 1000 equals it and 2000 exceeds
    // it.
    const char* xMin = "\"min\":{\"auto\":false,\"wert\":0.5}";
    QTest::newRow("Minimum gleich Maximum") << ersetzt(xMin, "\"min\":{\"auto\":false,\"wert\":1000}")
                                            << QStringLiteral("achsen.X.min/max: Minimum nicht kleiner als Maximum");
    QTest::newRow("Minimum über Maximum") << ersetzt(xMin, "\"min\":{\"auto\":false,\"wert\":2000}")
                                          << QStringLiteral("achsen.X.min/max: Minimum nicht kleiner als Maximum");
    QTest::newRow("Grenze jenseits des Achsenbereichs") << ersetzt(xMin, "\"min\":{\"auto\":false,\"wert\":-1e300}")
                                                        << QStringLiteral("achsen.X.min/max: Betrag nicht unter 1E+300");
}

void ChartVorlageTest::fehlerhafteVorlagenAbgewiesen() {
    QFETCH(QByteArray, daten);
    QFETCH(QString, grundEnthaelt);
    QTemporaryDir dir;
    const QString pfad = dir.filePath(QStringLiteral("x.oc2"));
    // Each case goes through a real file, so the reader's file path is exercised too.
    schreiben(pfad, daten);
    const VorlageGelesen g = vorlageLesen(pfad);
    QVERIFY(!g.modell.has_value());
    QVERIFY2(g.grund.contains(grundEnthaelt), qPrintable(g.grund));
    // German only: none of the JSON reader's own words
    static const QRegularExpression englisch(QStringLiteral("unterminated|missing|illegal|invalid|garbage|document|separator|value"),
                                             QRegularExpression::CaseInsensitiveOption);
    // Reasons come in German only; none of these English words from the JSON parser's messages may
    // leak through.
    QVERIFY2(!g.grund.contains(englisch), qPrintable(g.grund));
}

namespace {

// The value at a dotted path of a JSON document ("bereich.breite.wert", "gruppen.0.reihen.1.x")
// replaced.
QJsonValue gesetzt(const QJsonValue& v, QStringList pfad, const QJsonValue& neu) {
    // An empty path ends the descent, and the new value replaces whatever stood there.
    if (pfad.isEmpty()) return neu;
    const QString k = pfad.takeFirst();
    // QJsonValue holds copies, so each level rebuilds its array or object with the changed child
    // and returns it. A numeric segment indexes an array.
    if (v.isArray()) {
        QJsonArray a = v.toArray();
        const int i = k.toInt();
        // A wrong index or key is fatal, so a mistyped path in the table cannot pass unnoticed.
        if (i < 0 || i >= a.size()) qFatal("Testdaten: %s fehlt", qPrintable(k));
        a[i] = gesetzt(a[i], pfad, neu);
        return a;
    }
    // A scalar in the middle of the path converts to an empty object, so it also ends in the
    // missing-key failure.
    QJsonObject o = v.toObject();
    if (!o.contains(k)) qFatal("Testdaten: %s fehlt", qPrintable(k));
    o[k] = gesetzt(o[k], pfad, neu);
    return o;
}

}  // namespace

// Every item the renderer uses within the range a user would expect of it, in a template the
// diagram window saved (989.3 x 459.3 pixels, chart area 979 x 438 from 5, 16). A row sets up to
// two items; an empty reason means the template is taken.
void ChartVorlageTest::bereicheDerZeichnung_data() {
    QTest::addColumn<QString>("pfad1");
    QTest::addColumn<QJsonValue>("wert1");
    QTest::addColumn<QString>("pfad2");
    QTest::addColumn<QJsonValue>("wert2");
    QTest::addColumn<QString>("grund");
    // A null value for the unused second item of one-item rows.
    const QJsonValue nichts;
    auto fall = [&](const char* name, const char* p1, QJsonValue w1, const char* p2, QJsonValue w2, const char* grund) {
        QTest::newRow(name) << QString::fromLatin1(p1) << w1 << QString::fromLatin1(p2) << w2 << QString::fromUtf8(grund);
    };
    // Area limits scale with the saved size of 989.3333 x 459.3333. The width runs from a tenth to
    // ten times, 98.93333..9893.333, and the height likewise, 45.93333..4593.333. Left and top may
    // reach the size less one, 988.3333 and 458.3333.
    fall("B01 Bereich breit 1e308", "bereich.breite.wert", 1e308, "", nichts, "bereich.breite: 1e+308 außerhalb 98.93333..9893.333");
    fall("B02 Bereich links -1e308", "bereich.links.wert", -1e308, "", nichts, "bereich.links: -1e+308 außerhalb 0..988.3333");
    fall("B03 Bereich hoch -50", "bereich.hoehe.wert", -50, "", nichts, "bereich.hoehe: -50 außerhalb 45.93333..4593.333");
    fall("B04 Bereich oben 1e308", "bereich.oben.wert", 1e308, "", nichts, "bereich.oben: 1e+308 außerhalb 0..458.3333");
    fall("B05 Bereich links am rechten Rand", "bereich.links.wert", 989, "", nichts, "bereich.links: 989 außerhalb 0..988.3333");
    fall("B06 Bereich schmaler als ein Zehntel", "bereich.breite.wert", 98, "", nichts, "bereich.breite: 98 außerhalb");
    // With auto true the stored value is still bounded, by -100000..100000 instead of the size
    // range.
    fall("B07 Bereich automatisch mit 1e308", "bereich.breite.auto", true, "bereich.breite.wert", 1e308,
         "bereich.breite: 1e+308 außerhalb -100000..100000");
    // Margins are bounded by half the plot area of 979 x 438: top and bottom up to 219, left up to
    // 489.5. Two opposite margins together may take four fifths, 0.8 x 979 = 783.2, so 450 + 400 =
    // 850 is refused.
    fall("B08 Rand oben 1e308", "flaeche.randOben.auto", false, "flaeche.randOben.wert", 1e308,
         "flaeche.randOben: 1e+308 außerhalb 0..219");
    fall("B09 Rand unten -5", "flaeche.randUnten.auto", false, "flaeche.randUnten.wert", -5, "flaeche.randUnten: -5 außerhalb 0..219");
    fall("B10 Raender zusammen", "flaeche.randLinks", QJsonObject{{"auto", false}, {"wert", 450}}, "flaeche.randRechts",
         QJsonObject{{"auto", false}, {"wert", 400}}, "flaeche.randLinks/randRechts: zusammen 850, mehr als 783.2");
    // Font sizes run from 1 to 72.
    fall("B11 Kopfschrift 0", "kopf.schrift.groesse", 0, "", nichts, "kopf.schrift.groesse: 0 außerhalb 1..72");
    fall("B12 Legendenschrift 1000", "legende.schrift.groesse", 1000, "", nichts, "legende.schrift.groesse: 1000 außerhalb 1..72");
    fall("B13 Achsenzahlen 500", "achsen.X.zahlenSchrift.groesse", 500, "", nichts, "achsen.X.zahlenSchrift.groesse: 500 außerhalb 1..72");
    // Header and legend positions lie within the whole size, 0..989.3333 across and 0..459.3333
    // down.
    fall("B14 Kopf oben 1e308", "kopf.oben.wert", 1e308, "", nichts, "kopf.oben: 1e+308 außerhalb 0..459.3333");
    fall("B15 Kopf links -1e308", "kopf.links", QJsonObject{{"auto", false}, {"wert", -1e308}}, "", nichts,
         "kopf.links: -1e+308 außerhalb 0..989.3333");
    fall("B16 Legende links 1e308", "legende.links.auto", false, "legende.links.wert", 1e308, "legende.links: 1e+308 außerhalb 0..989.3333");
    fall("B17 Fuss automatisch -1e6", "fuss.oben.wert", -1e6, "", nichts, "fuss.oben: -1000000 außerhalb -100000..100000");
    // Colours are 24-bit, 0..16777215. Only some items also take -1, as the area background
    // message and the transparent legend row show.
    fall("B18 Legendentext -7", "legende.vordergrund", -7, "", nichts, "legende.vordergrund: -7 ist keine Farbe (0..16777215)");
    fall("B19 Hintergrund 2^24", "bereich.hintergrund", 16777216, "", nichts, "bereich.hintergrund: 16777216 ist keine Farbe (0..16777215 oder -1)");
    // Setting only the log flag on X fails on the saved minimum -0.08; the reason names that value
    // as not above 0.
    fall("B20 log. X-Achse ab -0.08", "achsen.X.logarithmisch", true, "", nichts,
         "achsen.X.min: -0.08 nicht über 0 bei logarithmischer Achse");
    // With Y's minimum set to 1, Y still fails on its shown minimum of -39907.52.
    fall("B21 log. Y-Achse Anzeige ab 0", "achsen.Y.logarithmisch", true, "achsen.Y.min.wert", 1,
         "achsen.Y.anzeigeMin: -39907.52 nicht über 0 bei logarithmischer Achse");
    fall("B22 log. Y2-Achse bis 0", "achsen.Y2.logarithmisch", true, "achsen.Y2.max.wert", 0, "achsen.Y2.min: -39907.52 nicht über 0");
    fall("B23 Linienfarbe -2", "gruppen.0.reihen.0.stil.linienFarbe", -2, "", nichts,
         "gruppen[0].reihen[0].stil.linienFarbe: -2 ist keine Farbe (0..16777215)");
    // 800 exceeds half the plot width, 979 / 2 = 489.5.
    fall("B24 Rand links 800", "flaeche.randLinks.auto", false, "flaeche.randLinks.wert", 800, "flaeche.randLinks: 800 außerhalb 0..489.5");
    // X shows -0.08..1.05 (single precision): at most 100 numbers, 1.13 / 100 = 0.0113 apart;
    // Y shows -39907.52..42296.73: at most 1000 ticks, 82204.25 / 1000 = 82.20425 apart
    fall("B25 Ziffernabstand 1e-300", "achsen.X.zahlenAbstand", QJsonObject{{"auto", false}, {"wert", 1e-300}}, "", nichts,
         "achsen.X.zahlenAbstand: 1e-300 zu klein, mindestens 0.0113 (höchstens 100 Teilungen)");
    fall("B26 Ziffernabstand 1e-6", "achsen.X.zahlenAbstand", QJsonObject{{"auto", false}, {"wert", 1e-6}}, "", nichts,
         "achsen.X.zahlenAbstand: 1e-06 zu klein, mindestens 0.0113 (höchstens 100 Teilungen)");
    fall("B27 Tickabstand 50", "achsen.Y.tickAbstand", QJsonObject{{"auto", false}, {"wert", 50}}, "", nichts,
         "achsen.Y.tickAbstand: 50 zu klein, mindestens 82.20425 (höchstens 1000 Teilungen)");
    // Grid lines may have at most 1000 divisions: 1.13 / 1000 = 0.00113, which is more than 0.001.
    fall("B28 Gitterabstand 0.001", "achsen.X.gitterAbstand", QJsonObject{{"auto", false}, {"wert", 0.001}}, "", nichts,
         "achsen.X.gitterAbstand: 0.001 zu klein, mindestens 0.00113 (höchstens 1000 Teilungen)");
    // Frame codes 0, 1, 4 and 9 only; anchors 0..63; grid and line patterns 1..7.
    fall("B29 Etikettrahmen 5", "etiketten.0.rahmenArt", 5, "", nichts, "etiketten[0].rahmenArt: 5 nicht in 0,1,4,9");
    fall("B30 Legendenrahmen 2", "legende.rahmenArt", 2, "", nichts, "legende.rahmenArt: 2 nicht in 0,1,4,9");
    fall("B31 Anker 64", "etiketten.0.anker", 64, "", nichts, "etiketten[0].anker: 64 außerhalb 0..63");
    fall("B32 Anker -1", "etiketten.0.anker", -1, "", nichts, "etiketten[0].anker: -1 außerhalb 0..63");
    fall("B33 Gittermuster 8", "achsen.X.gitterMuster", 8, "", nichts, "achsen.X.gitterMuster: 8 außerhalb 1..7");
    fall("B34 Gittermuster 0", "achsen.Y.gitterMuster", 0, "", nichts, "achsen.Y.gitterMuster: 0 außerhalb 1..7");
    fall("B35 Linienmuster 8", "gruppen.0.reihen.0.stil.linienMuster", 8, "", nichts,
         "gruppen[0].reihen[0].stil.linienMuster: 8 außerhalb 1..7");
    // achsen.X rows go through a special branch in bereicheDerZeichnung, where a number becomes a
    // hand-set shown minimum, here exactly 0.
    fall("B36 log. X-Achse Anzeige ab genau 0", "achsen.X", 0.0, "", nichts,
         "achsen.X.anzeigeMin: 0 nicht über 0 bei logarithmischer Achse");
    // what a user sets stays within the ranges
    fall("wie gespeichert", "", nichts, "", nichts, "");
    // Upper ends are accepted: half the plot width, 489.5; 200 + 150 = 350, below 0.8 x 438 =
    // 350.4; font size 72; width 9893.333, ten times the saved width.
    fall("Rand links halb", "flaeche.randLinks.auto", false, "flaeche.randLinks.wert", 489.5, "");
    fall("Raender vier Fuenftel", "flaeche.randOben", QJsonObject{{"auto", false}, {"wert", 200}}, "flaeche.randUnten",
         QJsonObject{{"auto", false}, {"wert", 150}}, "");
    fall("Legendenschrift 72", "legende.schrift.groesse", 72, "", nichts, "");
    fall("Bereich zehnfach", "bereich.breite.wert", 9893.333, "", nichts, "");
    // 980 lies inside 0..989.3333.
    fall("Legende rechts im Bereich", "legende.links.auto", false, "legende.links.wert", 980, "");
    fall("Legende transparent", "legende.hintergrund", -1, "", nichts, "");
    // An empty object keeps the branch's own shown minimum of 0.001, so a log X axis with positive
    // bounds loads.
    fall("log. X-Achse positiv", "achsen.X", QJsonObject(), "", nichts, "");
    // Spacings at, or just above, the minimums 0.0113 and 82.20425.
    fall("Ziffernabstand ein Hundertstel", "achsen.X.zahlenAbstand", QJsonObject{{"auto", false}, {"wert", 0.0113}}, "", nichts, "");
    fall("Tickabstand ein Tausendstel", "achsen.Y.tickAbstand", QJsonObject{{"auto", false}, {"wert", 82.205}}, "", nichts, "");
    // The highest anchor with the highest frame code, then the highest pattern on grid and line.
    fall("Anker 63 Etikettrahmen 9", "etiketten.0.anker", 63, "etiketten.0.rahmenArt", 9, "");
    fall("Muster 7", "achsen.X.gitterMuster", 7, "gruppen.0.reihen.0.stil.linienMuster", 7, "");
    // An automatic shown minimum of 0 is accepted on a log axis, while a hand-set 0 is not.
    fall("log. X-Achse automatisch bei 0", "achsen.X", QJsonObject{{"auto", true}, {"wert", 0}}, "", nichts, "");
}

void ChartVorlageTest::bereicheDerZeichnung() {
    QFETCH(QString, pfad1);
    QFETCH(QJsonValue, wert1);
    QFETCH(QString, pfad2);
    QFETCH(QJsonValue, wert2);
    QFETCH(QString, grund);
    const QByteArray gut = lesen(Quellpfad("frontend/platform/tests/data/vorlage_gut.oc2"));
    // An empty read means the good template could not be found, which would void every case.
    QVERIFY(!gut.isEmpty());
    QJsonValue doc = QJsonDocument::fromJson(gut).object();
    if (pfad1 == QStringLiteral("achsen.X")) {
        // a log axis with positive bounds; a number for the shown minimum set by hand, an object
        // for it
        for (const char* p : {"min", "max", "anzeigeMin", "anzeigeMax"})
            doc = gesetzt(doc, QStringLiteral("achsen.X.%1.wert").arg(QLatin1String(p)).split(QLatin1Char('.')),
                          QString::fromLatin1(p).endsWith(QLatin1String("in")) ? 0.001 : 1.05);
        doc = gesetzt(doc, QStringLiteral("achsen.X.logarithmisch").split(QLatin1Char('.')), true);
        const QStringList anzeigeMin = QStringLiteral("achsen.X.anzeigeMin").split(QLatin1Char('.'));
        // A number becomes {"auto":false,"wert":n}. An empty object leaves the 0.001 set above in
        // place.
        if (wert1.isDouble()) doc = gesetzt(doc, anzeigeMin, QJsonObject{{"auto", false}, {"wert", wert1}});
        else if (!wert1.toObject().isEmpty()) doc = gesetzt(doc, anzeigeMin, wert1);
    } else {
        if (!pfad1.isEmpty()) doc = gesetzt(doc, pfad1.split(QLatin1Char('.')), wert1);
        if (!pfad2.isEmpty()) doc = gesetzt(doc, pfad2.split(QLatin1Char('.')), wert2);
    }
    // The edited document is turned back into compact JSON and parsed from memory, with no file
    // involved.
    const VorlageGelesen g = vorlageAusJson(QJsonDocument(doc.toObject()).toJson(QJsonDocument::Compact));
    if (grund.isEmpty()) {
        QVERIFY2(g.modell.has_value(), qPrintable(g.grund));
        // the check before saving takes what the reader takes
        QVERIFY2(vorlageFehler(*g.modell).isEmpty(), qPrintable(vorlageFehler(*g.modell)));
        return;
    }
    QVERIFY(!g.modell.has_value());
    // The reason must start with the fixed prefix followed by the expected item, so each case
    // proves which check fires first, not merely that one fires.
    QVERIFY2(g.grund.startsWith(QStringLiteral("Die Diagrammvorlage ist fehlerhaft (") + grund), qPrintable(g.grund));
}

// The check before saving refuses what the reader refuses, naming the item; spacings against the
// range the points give an axis with automatic bounds.
void ChartVorlageTest::fehlerVorDemSpeichern() {
    const VorlageGelesen gut = vorlageLesen(Quellpfad("frontend/platform/tests/data/vorlage_gut.oc2"));
    QVERIFY2(gut.modell.has_value(), qPrintable(gut.grund));
    QCOMPARE(vorlageFehler(*gut.modell), QString());
    Chartmodell m = *gut.modell;
    // A header position far outside the drawing height must be refused before saving, just as the
    // reader refuses it.
    m.kopf.oben = {1e6, false};
    QVERIFY2(vorlageFehler(m).startsWith(QStringLiteral("Die Diagrammvorlage ist fehlerhaft (kopf.oben: 1000000 außerhalb 0..")),
             qPrintable(vorlageFehler(m)));
    m = *gut.modell;
    Achse& x = m.achse(AchsenId::X);
    // With both shown bounds automatic, the spacing is measured against the range the points span.
    x.anzeigeMin.automatisch = x.anzeigeMax.automatisch = true;
    x.zahlenAbstandSetzen(1e-5);
    QVERIFY2(vorlageFehler(m).contains(QStringLiteral("achsen.X.zahlenAbstand: 1e-05 zu klein, mindestens ")), qPrintable(vorlageFehler(m)));
    // the points set the range: with them spread a thousand times wider, the spacing 0.05 is too small
    x.zahlenAbstandSetzen(0.05);
    QCOMPARE(vorlageFehler(m), QString());
    // Scaling every x by 1000 while keeping y widens that range, so 0.05 falls under the minimum
    // again.
    for (Datenreihe& r : m.gruppe(1).reihen) {
        std::vector<double> xs = r.xWerte();
        for (double& v : xs) v *= 1000;
        r.punkteSetzen(xs, r.yWerte());
    }
    QVERIFY2(vorlageFehler(m).contains(QStringLiteral("achsen.X.zahlenAbstand: 0.05 zu klein")), qPrintable(vorlageFehler(m)));
}

void ChartVorlageTest::fehlgeschlagenesSchreibenLaesstAlteDatei() {
    QTemporaryDir dir;
    const Chartmodell m = vollesModell();
    // A folder in the file's place, a folder that does not exist.
    QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("ordner.oc2")));
    // Writing to a path that is a folder fails, and the folder stays in place.
    QVERIFY(!vorlageSchreiben(m, dir.filePath(QStringLiteral("ordner.oc2"))).ok);
    QVERIFY(QFileInfo(dir.filePath(QStringLiteral("ordner.oc2"))).isDir());
    QVERIFY(!vorlageSchreiben(m, dir.filePath(QStringLiteral("fehlt/a.oc2"))).ok);
    // Reading the path that was never written gives a message naming only the file name.
    QCOMPARE(vorlageLesen(dir.filePath(QStringLiteral("fehlt/a.oc2"))).grund, QStringLiteral("Die Datei a.oc2 kann nicht gelesen werden."));
    if (::geteuid() != 0) {  // permissions do not bind the superuser
        const QString alt = dir.filePath(QStringLiteral("schreibgeschuetzt"));
        QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("schreibgeschuetzt")));
        schreiben(alt + QStringLiteral("/alt.oc2"), "alter Inhalt");
        namespace fs = std::filesystem;
        // The owner may read and enter but not write, so no file can be created or replaced in the
        // folder.
        fs::permissions(alt.toStdString(), fs::perms::owner_read | fs::perms::owner_exec);
        QVERIFY(!vorlageSchreiben(m, alt + QStringLiteral("/alt.oc2")).ok);
        // Restoring full rights before reading lets the check read the old file and lets
        // QTemporaryDir remove the folder.
        fs::permissions(alt.toStdString(), fs::perms::owner_all);
        QCOMPARE(lesen(alt + QStringLiteral("/alt.oc2")), QByteArray("alter Inhalt"));
    }
}

void ChartVorlageTest::pdfUndSvgLesbar() {
    QTemporaryDir dir;
    Chartmodell m = vollesModell();
    // Series 3 is shown so that its extreme values are drawn too.
    m.gruppe(1).reihe(3).gezeigt = true;
    const QString pdf = dir.filePath(QStringLiteral("a.pdf")), svg = dir.filePath(QStringLiteral("a.svg"));
    QVERIFY(alsPdfSchreiben(m, pdf, 150, 100).ok);
    const QByteArray p = lesen(pdf);
    // Only the PDF frame is checked: header, end marker, and a page object in either spacing.
    QVERIFY(p.startsWith("%PDF-"));
    QVERIFY(p.trimmed().endsWith("%%EOF"));
    QVERIFY(p.contains("/Type /Page") || p.contains("/Type/Page"));
    QVERIFY(alsSvgSchreiben(m, svg, QSize(800, 600)).ok);
    QSvgRenderer r(svg);
    QVERIFY(r.isValid());
    // The SVG viewBox equals the requested size.
    QCOMPARE(r.viewBox(), QRect(0, 0, 800, 600));
    // A missing parent folder makes the SVG export report failure.
    QVERIFY(!alsSvgSchreiben(m, dir.filePath(QStringLiteral("fehlt/a.svg")), QSize(10, 10)).ok);
    QCOMPARE(alsBild(m, QSize(320, 200)).size(), QSize(320, 200));
}

void ChartVorlageTest::druckRechteckNachSkalierung() {
    Chartmodell m;
    m.bezugsBreite = 600;
    m.bezugsHoehe = 400;
    // The model's ratio is 600 : 400 = 1.5, and vorgabe is 1500 x 500.
    const QRectF vorgabe(100, 200, 1500, 1000 * 0.5), seite(0, 0, 4800, 6800);
    // Code 2 keeps the width of 1500 and derives the height 1500 / 1.5 = 1000. Code 3 keeps the
    // height of 500 and derives the width 750.
    QCOMPARE(druckRechteck(m, 2, vorgabe, seite), QRectF(100, 200, 1500, 1000));  // width given
    QCOMPARE(druckRechteck(m, 3, vorgabe, seite), QRectF(100, 200, 750, 500));    // height given
    // Code 5 fits the page: 4800 wide gives 3200 high. On a 300 x 100 page the height limits it,
    // giving 150 x 100.
    QCOMPARE(druckRechteck(m, 5, vorgabe, seite), QRectF(0, 0, 4800, 3200));      // the page
    QCOMPARE(druckRechteck(m, 5, vorgabe, QRectF(0, 0, 300, 100)), QRectF(0, 0, 150, 100));
    // Code 7 returns vorgabe unchanged.
    QCOMPARE(druckRechteck(m, 7, vorgabe, seite), vorgabe);
}

VESTRAL_QTEST(ChartVorlageTest)
#include "chartvorlage_test.moc"
