#pragma once

// Print and picture output of the diagram without the window: the format lists of the panel,
// the scaling options, the print rectangle from the centimetre boxes, picture files and the
// clipboard contents.

#include "common/atomic_file.hpp"
#include "platform/Chartmodell.hpp"

#include <QSize>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

class QMimeData;

namespace vestral::diagrams {

// Output kind of the panel: 1 clipboard, 2 picture file, 3 printer.
enum class Ausgabeart { Zwischenablage = 1, Bilddatei = 2, Drucker = 3 };

enum class Bildformat { Bitmap, Png, Svg, Pdf };

struct Formatliste {
    QStringList eintraege;
    int vorwahl = 0;  // entry selected when the panel opens
    QString hinweis;  // text of the hint label; empty for the printer
};
Formatliste FormatlisteFuer(Ausgabeart a);
// Format of list entry i (0-based) for the kind; the clipboard knows Bitmap and Svg only.
Bildformat FormatAusListe(Ausgabeart a, int i);

// Save dialog of a picture file: default extension (".PNG") and filter ("PNG-Datei (*.PNG)").
struct Dateiwahl {
    QString endung, filter;
};
Dateiwahl DateiwahlFuer(Bildformat f);

// Question before any output from a black plot area.
QString SchwarzesBlattFrage();

// Scaling option 2 "A4-Format voll", 3 "Vorgabe Höhe", 4 "Vorgabe Breite".
struct Druckskalierung {
    int code;  // 5, 3, 2
    bool hoeheFrei, breiteFrei;  // boxes enabled
};
Druckskalierung DruckskalierungFuer(int option);

// Centimetres typed into a box: its whole text one number, a decimal comma taken as a point
// (ZahlFeldLesen); nothing for any other text.
std::optional<double> ZentimeterAusText(const QString& text);

struct Druckmasse {
    QString oben, links, breite, hoehe;  // the boxes' texts in cm
};
struct Druckseite {
    int dpiX = 300, dpiY = 300;      // printer resolution
    int breite = 0, hoehe = 0;       // printable area in printer pixels
};
struct Druckrechteck {
    int links = 0, oben = 0, breite = 0, hoehe = 0;  // printer pixels
    bool operator==(const Druckrechteck&) const = default;
};
// The rectangle in printer pixels: 0.5 cm comes off both margins, 567 twips per cm, the
// printer's twips per pixel as single precision, halves to even.
Druckrechteck DruckrechteckAus(const Druckmasse& m, const Druckseite& s);

// The centimetre boxes, and the name a refusal gives each ("Rand oben", "Höhe").
enum class Druckfeld { Keines, Oben, Links, Breite, Hoehe };
QString DruckfeldName(Druckfeld f);

// The rectangle to print, or the reason it is refused: a box in use whose text is not one number
// (named, and given in `feld`), a zero or negative size in use or a rectangle not wholly on the
// printable area (only the sizes the scaling uses count).
struct Druckpruefung {
    std::optional<Druckrechteck> rechteck;
    QString fehler;
    Druckfeld feld = Druckfeld::Keines;
};
Druckpruefung DruckrechteckPruefen(const Druckmasse& m, const Druckseite& s, int skalierungCode);

// The chart's size in pixels as the window gives it to the chart (at least 1 x 1).
QSize ChartGroesseInPixeln(const platform::Chartmodell& m);

// The chart as a picture file of `groesse` pixels, written atomically: bitmap, PNG, SVG, or a
// PDF page of that size at 96 pixels per inch.
FileWriteResult BilddateiSchreiben(const platform::Chartmodell& m, const QString& pfad, Bildformat f, QSize groesse);

// Clipboard contents: the bitmap, or for Svg the SVG (image/svg+xml) with the bitmap beside it;
// null when the picture could not be made.
inline const QString kSvgMime = QStringLiteral("image/svg+xml");
std::unique_ptr<QMimeData> ZwischenablageInhalt(const platform::Chartmodell& m, Bildformat f, QSize groesse);
// True when the clipboard holds what was put there: the bitmap, and for Svg the SVG too.
bool ZwischenablageAngenommen(const QMimeData* gelesen, Bildformat f);

}  // namespace vestral::diagrams
