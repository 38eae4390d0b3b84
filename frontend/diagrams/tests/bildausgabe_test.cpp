// Print and picture output without the window: format lists, scaling options, centimetre boxes
// and the print rectangle in printer pixels.

#include "diagrams/Bildausgabe.hpp"

#include <QImage>
#include <QMimeData>

#include <gtest/gtest.h>

namespace vestral::diagrams {
namespace {

const Druckmasse kVorgabe{QStringLiteral(" 3"), QStringLiteral(" 3.5"), QStringLiteral(" 15"), QStringLiteral(" 10")};

// An A4 sheet's printable area at the resolution, 20 x 28.7 cm.
Druckseite a4(int dpi) { return {dpi, dpi, int(20 / 2.54 * dpi), int(28.7 / 2.54 * dpi)}; }

TEST(Bildausgabe, Formatlisten) {
    const Formatliste datei = FormatlisteFuer(Ausgabeart::Bilddatei);
    EXPECT_EQ(datei.eintraege, (QStringList{QStringLiteral("Bitmap (.BMP)"), QStringLiteral("PNG (.PNG)"),
                                            QStringLiteral("Vektorgrafik (.SVG)"), QStringLiteral("PDF (.PDF)")}));
    EXPECT_EQ(datei.eintraege.at(datei.vorwahl), QStringLiteral("Vektorgrafik (.SVG)"));
    EXPECT_TRUE(datei.hinweis.contains(QStringLiteral("*.SVG")));
    EXPECT_FALSE(datei.hinweis.contains(QStringLiteral("EMF")));
    const Formatliste ablage = FormatlisteFuer(Ausgabeart::Zwischenablage);
    EXPECT_EQ(ablage.eintraege, (QStringList{QStringLiteral("Bitmap-Grafik"), QStringLiteral("Vektor-Grafik")}));
    EXPECT_EQ(ablage.vorwahl, 1);
    EXPECT_TRUE(FormatlisteFuer(Ausgabeart::Drucker).eintraege.isEmpty());

    struct Fall {
        Ausgabeart art;
        int i;
        Bildformat format;
        const char* endung;
    };
    const Fall faelle[] = {{Ausgabeart::Bilddatei, 0, Bildformat::Bitmap, ".BMP"},
                           {Ausgabeart::Bilddatei, 1, Bildformat::Png, ".PNG"},
                           {Ausgabeart::Bilddatei, 2, Bildformat::Svg, ".SVG"},
                           {Ausgabeart::Bilddatei, 3, Bildformat::Pdf, ".PDF"},
                           {Ausgabeart::Zwischenablage, 0, Bildformat::Bitmap, ".BMP"},
                           {Ausgabeart::Zwischenablage, 1, Bildformat::Svg, ".SVG"}};
    for (const Fall& f : faelle) {
        EXPECT_EQ(FormatAusListe(f.art, f.i), f.format) << f.i;
        const Dateiwahl d = DateiwahlFuer(f.format);
        EXPECT_EQ(d.endung, QLatin1String(f.endung));
        EXPECT_TRUE(d.filter.endsWith(QStringLiteral("(*") + d.endung + u')')) << d.filter.toStdString();
    }
}

TEST(Bildausgabe, Skalierungsoptionen) {
    struct Fall {
        int option, code;
        bool hoehe, breite;
    };
    const Fall faelle[] = {{2, 5, false, false}, {3, 3, true, false}, {4, 2, false, true}};
    for (const Fall& f : faelle) {
        const Druckskalierung s = DruckskalierungFuer(f.option);
        EXPECT_EQ(s.code, f.code);
        EXPECT_EQ(s.hoeheFrei, f.hoehe);
        EXPECT_EQ(s.breiteFrei, f.breite);
    }
}

TEST(Bildausgabe, ZentimeterAusBox) {
    const std::pair<const char*, std::optional<double>> faelle[] = {
        {" 3", 3}, {"3,5", 3.5}, {" 3.5", 3.5}, {"2.5cm", std::nullopt}, {"", 0}, {"abc", std::nullopt}, {"-1", -1}};
    for (const auto& [text, cm] : faelle) EXPECT_EQ(ZentimeterAusText(QString::fromUtf8(text)), cm) << text;
}

TEST(Bildausgabe, DruckrechteckInDruckerpixeln) {
    // Hand values: pixels = cm x 567 / twips per pixel, the twips per pixel 1440 / dpi taken as
    // single precision (4.8 -> 4.80000019, 2.4 -> 2.40000010, 2.0 exact), halves to even.
    struct Fall {
        int dpi;
        Druckmasse masse;
        Druckrechteck r;
    };
    const Fall faelle[] = {
        // 300 dpi: left 3.0 x 567 / 4.80000019 = 354.37, top 2.5 x 567 / .. = 295.31,
        // width 8505 / .. = 1771.87, height 5670 / .. = 1181.25 (just below the half)
        {300, kVorgabe, {354, 295, 1772, 1181}},
        // 600 dpi: 708.75, 590.62, 3543.75, 2362.50 less a little -> 2362
        {600, kVorgabe, {709, 591, 3544, 2362}},
        // a decimal comma counts as a point
        {300, {QStringLiteral("3"), QStringLiteral("3,5"), QStringLiteral("15"), QStringLiteral("10")},
         {354, 295, 1772, 1181}},
        // 720 dpi, 2 twips per pixel: exact halves go to the even neighbour
        // left 1.5 x 567 / 2 = 425.25; top 3 x 567 / 2 = 850.5 -> 850; width 283.5 -> 284; height 850.5 -> 850
        {720, {QStringLiteral("3.5"), QStringLiteral("2"), QStringLiteral("1"), QStringLiteral("3")},
         {425, 850, 284, 850}},
    };
    for (const Fall& f : faelle) {
        const Druckrechteck r = DruckrechteckAus(f.masse, a4(f.dpi));
        EXPECT_EQ(r, f.r) << f.dpi << ": " << r.links << " " << r.oben << " " << r.breite << " " << r.hoehe;
        const Druckpruefung p = DruckrechteckPruefen(f.masse, a4(f.dpi), 2);
        ASSERT_TRUE(p.rechteck) << p.fehler.toStdString();
        EXPECT_EQ(*p.rechteck, f.r);
    }
}

TEST(Bildausgabe, UngueltigesRechteckAbgelehnt) {
    struct Fall {
        const char *oben, *links, *breite, *hoehe;
        int code;
        bool ok;
    };
    const Fall faelle[] = {
        {"3", "3.5", "0", "10", 2, false},     // zero width with "Vorgabe Breite"
        {"3", "3.5", "-2", "10", 2, false},    // negative width
        {"3", "3.5", "0", "10", 3, true},      // the width box is not in use for "Vorgabe Höhe"
        {"3", "3.5", "15", "0", 3, false},     // zero height with "Vorgabe Höhe"
        {"3", "3.5", "0", "0", 5, true},       // "A4-Format voll" uses neither
        {"0.2", "3.5", "15", "10", 2, false},  // top margin below the 0.5 cm taken off
        {"3", "0.5", "15", "10", 2, true},     // left edge of the printable area
        {"3", "3.5", "17.5", "10", 2, false},  // 3 + 17.5 cm wider than 20 cm
        {"3", "3.5", "16.9", "10", 2, true},
        {"3", "3.5", "15", "26.5", 3, false},  // 2.5 + 26.5 cm longer than 28.7 cm
        {"40", "3.5", "15", "10", 5, false},   // starts below the page
        {"3", "1e30", "15", "10", 5, false},   // beyond 32 bits
    };
    for (const Fall& f : faelle) {
        const Druckmasse m{QLatin1String(f.oben), QLatin1String(f.links), QLatin1String(f.breite), QLatin1String(f.hoehe)};
        const Druckpruefung p = DruckrechteckPruefen(m, a4(300), f.code);
        EXPECT_EQ(p.rechteck.has_value(), f.ok) << f.oben << " " << f.links << " " << f.breite << " " << f.hoehe;
        EXPECT_EQ(p.fehler.isEmpty(), f.ok);
    }
    EXPECT_FALSE(DruckrechteckPruefen(kVorgabe, Druckseite{300, 300, 0, 0}, 2).rechteck);
    EXPECT_FALSE(DruckrechteckPruefen(kVorgabe, Druckseite{0, 0, 2000, 3000}, 2).rechteck);
}

TEST(Bildausgabe, SchwarzesBlatt) {
    EXPECT_EQ(SchwarzesBlattFrage(),
              QStringLiteral("Sie haben ein schwarzes Zeichenblatt gewählt.\n\nWollen Sie das wirklich so drucken?"));
}

TEST(Bildausgabe, ZwischenablageAngenommen) {
    QMimeData bild, beides, nurSvg;
    bild.setImageData(QImage(4, 3, QImage::Format_RGB32));
    beides.setImageData(QImage(4, 3, QImage::Format_RGB32));
    beides.setData(kSvgMime, "<svg/>");
    nurSvg.setData(kSvgMime, "<svg/>");
    EXPECT_FALSE(ZwischenablageAngenommen(nullptr, Bildformat::Bitmap));  // refused
    EXPECT_TRUE(ZwischenablageAngenommen(&bild, Bildformat::Bitmap));
    EXPECT_FALSE(ZwischenablageAngenommen(&bild, Bildformat::Svg));
    EXPECT_TRUE(ZwischenablageAngenommen(&beides, Bildformat::Svg));
    EXPECT_FALSE(ZwischenablageAngenommen(&nurSvg, Bildformat::Svg));
}

}  // namespace
}  // namespace vestral::diagrams
