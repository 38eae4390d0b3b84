#pragma once

// Print and picture output of the diagram without the window: the format lists of the panel,
// the scaling options and the print rectangle from the centimetre boxes.

#include <QString>
#include <QStringList>

#include <optional>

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

// Centimetres typed into a box: the leading number, a decimal comma taken as a point.
double ZentimeterAusText(const QString& text);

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

// The rectangle to print, or the reason it is refused: a zero or negative size in use or a
// rectangle not wholly on the printable area (only the sizes the scaling uses count).
struct Druckpruefung {
    std::optional<Druckrechteck> rechteck;
    QString fehler;
};
Druckpruefung DruckrechteckPruefen(const Druckmasse& m, const Druckseite& s, int skalierungCode);

}  // namespace vestral::diagrams
