#include "diagrams/Bildausgabe.hpp"

#include "common/number_text.hpp"
#include "platform/ChartVorlage.hpp"
#include "platform/ZahlFeld.hpp"

#include <QBuffer>
#include <QImage>
#include <QMimeData>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <limits>
#include <string_view>
#include <utility>

namespace vestral::diagrams {

namespace {

constexpr double kTwipsJeCm = 567.0;
constexpr double kTwipsJeZoll = 1440.0;
constexpr double kRandAbzugCm = 0.5;
constexpr int kCodeA4Voll = 5;
constexpr int kCodeVorgabeHoehe = 3;
constexpr int kCodeVorgabeBreite = 2;

struct Pixelmasse {
    double links, oben, breite, hoehe;
};

// Twips per printer pixel as the single-precision value the print takes.
double twipsJePixel(int dpi) { return double(float(kTwipsJeZoll / dpi)); }

Pixelmasse pixelmasse(const Druckmasse& m, const Druckseite& s) {
    const double tx = twipsJePixel(s.dpiX);
    const double ty = twipsJePixel(s.dpiY);
    // a box the scaling does not use counts 0, whatever it holds
    const auto cm = [](const QString& text) { return ZentimeterAusText(text).value_or(0.0); };
    return {(cm(m.links) - kRandAbzugCm) * kTwipsJeCm / tx, (cm(m.oben) - kRandAbzugCm) * kTwipsJeCm / ty,
            cm(m.breite) * kTwipsJeCm / tx, cm(m.hoehe) * kTwipsJeCm / ty};
}

// Half to even, pulled into 32 bits (the check refuses what lies beyond the page anyway).
int pixel(double v) {
    if (auto r = toInt32HalfEven(v)) return *r;
    return v < 0 ? std::numeric_limits<int>::min() : std::numeric_limits<int>::max();
}

constexpr double kMmJePixel = 25.4 / 96.0;

FileWriteResult bytesSchreiben(const QString& pfad, const QByteArray& inhalt) {
    return writeFileAtomic(std::filesystem::path(pfad.toStdString()),
                           std::string_view(inhalt.constData(), std::size_t(inhalt.size())));
}

QByteArray kodiert(const QImage& bild, const char* format) {
    QByteArray inhalt;
    QBuffer puffer(&inhalt);
    puffer.open(QIODevice::WriteOnly);
    if (!bild.save(&puffer, format)) return {};
    return inhalt;
}

bool passt(long long anfang, long long laenge, long long seite) {
    return anfang >= 0 && anfang + laenge <= seite;
}

}  // namespace

Formatliste FormatlisteFuer(Ausgabeart a) {
    switch (a) {
    case Ausgabeart::Zwischenablage:
        return {{QStringLiteral("Bitmap-Grafik"), QStringLiteral("Vektor-Grafik")}, 1,
                QStringLiteral("\nTesten Sie, ob die Vektor- oder die Bitmap-Kopie für Ihren Fall das bessere "
                               "Ergebnis liefert.")};
    case Ausgabeart::Bilddatei:
        return {{QStringLiteral("Bitmap (.BMP)"), QStringLiteral("PNG (.PNG)"), QStringLiteral("Vektorgrafik (.SVG)"),
                 QStringLiteral("PDF (.PDF)")},
                2,
                QStringLiteral("Für evtl. weitere Bearbeitung eines Diagramms (zusätzl. Texte, Einfärbungen, etc.) "
                               "=> Open-Source-Progr. Inkscape verwenden\n (Diagramm speichern als *.SVG => *.SVG "
                               "in Inkscape laden und bearbeiten => Endprodukt speichern als *.SVG)")};
    case Ausgabeart::Drucker:
        break;
    }
    return {};
}

Bildformat FormatAusListe(Ausgabeart a, int i) {
    if (a == Ausgabeart::Zwischenablage) return i == 0 ? Bildformat::Bitmap : Bildformat::Svg;
    switch (i) {
    case 1: return Bildformat::Png;
    case 2: return Bildformat::Svg;
    case 3: return Bildformat::Pdf;
    default: return Bildformat::Bitmap;
    }
}

Dateiwahl DateiwahlFuer(Bildformat f) {
    switch (f) {
    case Bildformat::Png: return {QStringLiteral(".PNG"), QStringLiteral("PNG-Datei (*.PNG)")};
    case Bildformat::Svg: return {QStringLiteral(".SVG"), QStringLiteral("Vektorgrafik (*.SVG)")};
    case Bildformat::Pdf: return {QStringLiteral(".PDF"), QStringLiteral("PDF-Datei (*.PDF)")};
    case Bildformat::Bitmap: break;
    }
    return {QStringLiteral(".BMP"), QStringLiteral("Bitmap-file (*.BMP)")};
}

QString SchwarzesBlattFrage() {
    return QStringLiteral("Sie haben ein schwarzes Zeichenblatt gewählt.\n\nWollen Sie das wirklich so drucken?");
}

Druckskalierung DruckskalierungFuer(int option) {
    if (option == 2) return {kCodeA4Voll, false, false};
    if (option == 3) return {kCodeVorgabeHoehe, true, false};
    return {kCodeVorgabeBreite, false, true};
}

std::optional<double> ZentimeterAusText(const QString& text) { return platform::ZahlFeldLesen(text); }

Druckrechteck DruckrechteckAus(const Druckmasse& m, const Druckseite& s) {
    const Pixelmasse p = pixelmasse(m, s);
    return {pixel(p.links), pixel(p.oben), pixel(p.breite), pixel(p.hoehe)};
}

QString DruckfeldName(Druckfeld f) {
    switch (f) {
    case Druckfeld::Oben: return QStringLiteral("Rand oben");
    case Druckfeld::Links: return QStringLiteral("Rand links");
    case Druckfeld::Breite: return QStringLiteral("Breite");
    case Druckfeld::Hoehe: return QStringLiteral("Höhe");
    case Druckfeld::Keines: break;
    }
    return {};
}

Druckpruefung DruckrechteckPruefen(const Druckmasse& m, const Druckseite& s, int skalierungCode) {
    if (s.dpiX <= 0 || s.dpiY <= 0 || s.breite <= 0 || s.hoehe <= 0)
        return {std::nullopt, QStringLiteral("Der Drucker meldet keine Seitengröße.")};
    const bool breiteZaehlt = skalierungCode == kCodeVorgabeBreite;
    const bool hoeheZaehlt = skalierungCode == kCodeVorgabeHoehe;
    // each box in use holds one number
    const std::pair<Druckfeld, const QString*> felder[] = {{Druckfeld::Oben, &m.oben},
                                                           {Druckfeld::Links, &m.links},
                                                           {Druckfeld::Breite, breiteZaehlt ? &m.breite : nullptr},
                                                           {Druckfeld::Hoehe, hoeheZaehlt ? &m.hoehe : nullptr}};
    for (const auto& [feld, text] : felder)
        if (text && !ZentimeterAusText(*text))
            return {std::nullopt, platform::ZahlFeldFehler(DruckfeldName(feld), *text), feld};
    const Druckrechteck r = DruckrechteckAus(m, s);
    if ((breiteZaehlt && r.breite <= 0) || (hoeheZaehlt && r.hoehe <= 0))
        return {std::nullopt, QStringLiteral("Breite und Höhe müssen größer als 0 cm sein.")};
    const bool aufSeite = passt(r.links, breiteZaehlt ? r.breite : 0, s.breite) && r.links < s.breite &&
                          passt(r.oben, hoeheZaehlt ? r.hoehe : 0, s.hoehe) && r.oben < s.hoehe;
    if (!aufSeite) return {std::nullopt, QStringLiteral("Das Bild liegt nicht ganz auf der Druckseite.")};
    return {r, {}};
}

QSize ChartGroesseInPixeln(const platform::Chartmodell& m) {
    return {std::max(1, int(std::lround(m.bezugsBreite))), std::max(1, int(std::lround(m.bezugsHoehe)))};
}

FileWriteResult BilddateiSchreiben(const platform::Chartmodell& m, const QString& pfad, Bildformat f, QSize groesse) {
    switch (f) {
    case Bildformat::Svg: return platform::alsSvgSchreiben(m, pfad, groesse);
    case Bildformat::Pdf:
        return platform::alsPdfSchreiben(m, pfad, groesse.width() * kMmJePixel, groesse.height() * kMmJePixel);
    case Bildformat::Png:
    case Bildformat::Bitmap: break;
    }
    const QByteArray inhalt = kodiert(platform::alsBild(m, groesse), f == Bildformat::Png ? "PNG" : "BMP");
    if (inhalt.isEmpty()) return {false, "picture could not be encoded"};
    return bytesSchreiben(pfad, inhalt);
}

std::unique_ptr<QMimeData> ZwischenablageInhalt(const platform::Chartmodell& m, Bildformat f, QSize groesse) {
    const QImage bild = platform::alsBild(m, groesse);
    if (bild.isNull()) return nullptr;
    auto daten = std::make_unique<QMimeData>();
    if (f == Bildformat::Svg) {
        const QByteArray svg = platform::alsSvg(m, groesse);
        if (svg.isEmpty()) return nullptr;
        daten->setData(kSvgMime, svg);
    }
    daten->setImageData(bild);
    return daten;
}

bool ZwischenablageAngenommen(const QMimeData* gelesen, Bildformat f) {
    return gelesen && gelesen->hasImage() && (f != Bildformat::Svg || gelesen->hasFormat(kSvgMime));
}

}  // namespace vestral::diagrams
