#pragma once

// Chart model of the diagram window: plain data with equality, drawn by chartZeichnen()
// (ChartZeichner.hpp), shown by Chartfeld, saved by vorlageSchreiben() (ChartVorlage.hpp).
//
// Numbering: chart groups, series, points and chart labels count from 1, as the diagram window
// numbers them (group 1 series 1..24 curves, 25 the bounds series, 26..34 marks; group 2 series
// 1 the measured points, drawn against axis Y2). The 1-based accessors throw std::out_of_range
// for a number outside the range; the vectors themselves are 0-based.
//
// Codes (the int fields below take them):
//   line pattern   1 none, 2 solid, 3 dashed, 4 dotted, 5 mark line (long dashes),
//                  6 dash-dot-dot, 7 dash-dot; any other code draws solid
//   symbol shape   1 none, 2 filled circle, 3 filled square, 4 filled triangle up,
//                  5 filled diamond, 6 star, 7 vertical bar, 8 horizontal bar, 9 plus,
//                  10 open circle, 11 open square, 12 filled triangle down, 13 X,
//                  14 open triangle up, 15 open diamond, 16 open triangle down
//   border         0 none, 1 3D, 4 plain, 9 double (other codes draw plain)
//   legend orientation  1 vertical, 2 horizontal
//   placement      numbers: 1 at the axis line, 2 at the minimum edge, 3 at the maximum edge;
//                  origin:  1 the other axis crosses at 0 (1 on a log axis), 2 at the minimum,
//                           3 at the maximum (clamped into the shown range)
//   rotation       1 horizontal, 2 vertical
//   label anchor   where the label's box sits beside its point (the kAnker* codes below, the
//                  only reading of them): 0 centred on the point; bits 1 and 32 below, bits 8
//                  and 16 above (centred under or over the point unless a side bit is set);
//                  bit 2 right, bit 4 left (the box starts or ends beside the point, centred
//                  on its height unless a vertical bit is set). 3 = right and below.
//
// Pixel positions (chart area, plot margins, header, footer, legend) are pixels of a chart of
// `bezugsGroesse`; a drawing of another size scales them, so prints keep the layout.
// Colours are `Farbe` values: red in the lowest byte, then green, then blue; -1 transparent.

#include <QColor>
#include <QString>

#include <array>
#include <cstdint>
#include <limits>
#include <vector>

namespace vestral::platform {

using Farbe = std::int32_t;
inline constexpr Farbe kTransparent = -1;
constexpr Farbe rgb(int r, int g, int b) { return Farbe((r & 255) | ((g & 255) << 8) | ((b & 255) << 16)); }
inline constexpr Farbe kSchwarz = rgb(0, 0, 0);
inline constexpr Farbe kWeiss = rgb(255, 255, 255);
// Colour value to QColor (-1 and other negative values: transparent) and back.
QColor zuQColor(Farbe f);
Farbe ausQColor(const QColor& c);

// Y value of a missing point: the line breaks there and no symbol is drawn. An infinity, which
// no point value is (those are finite), so that every finite y, 1E+308 too, stays a value.
inline constexpr double kLuecke = std::numeric_limits<double>::infinity();
inline bool istLuecke(double y) { return y == kLuecke; }

// A value with its automatic flag: automatic values are worked out by the chart
// (axisSkala() in ChartZeichner.hpp gives what is in force); `wert` holds the last value set.
struct Autowert {
    double wert = 0;
    bool automatisch = true;
    bool operator==(const Autowert&) const = default;
};

struct Schrift {
    QString name = QStringLiteral("Arial");
    double groesse = 10;  // points on a 96-dpi screen
    bool fett = false;
    bool kursiv = false;
    bool unterstrichen = false;
    bool durchgestrichen = false;
    bool operator==(const Schrift&) const = default;
};

struct Reihenstil {
    int linienMuster = 2;
    Farbe linienFarbe = kSchwarz;
    int linienBreite = 1;
    int symbolForm = 1;
    Farbe symbolFarbe = kSchwarz;
    int symbolGroesse = 5;  // 0 draws no symbol
    bool operator==(const Reihenstil&) const = default;
};

// One series: points with x and y, a display state and a style. Y values that are not finite
// are stored as holes (kLuecke); so are x values that are not finite.
class Datenreihe {
public:
    int anzahl() const { return int(x_.size()); }
    // New point count: new points are (0, 0), surplus points go.
    void anzahlSetzen(int n);
    // Point p = 1..anzahl().
    double x(int p) const { return x_.at(std::size_t(p - 1)); }
    double y(int p) const { return y_.at(std::size_t(p - 1)); }
    void xSetzen(int p, double x);
    void ySetzen(int p, double y);
    void punktSetzen(int p, double x, double y);
    // Replaces all points (sizes taken from the shorter list).
    void punkteSetzen(const std::vector<double>& xs, const std::vector<double>& ys);
    const std::vector<double>& xWerte() const { return x_; }
    const std::vector<double>& yWerte() const { return y_; }

    bool gezeigt = true;  // display state: true 1 (shown), false 2 (hidden)
    Reihenstil stil;
    QString legendenText;  // the series label

    bool operator==(const Datenreihe&) const = default;

private:
    std::vector<double> x_, y_;
};

struct Chartgruppe {
    std::vector<Datenreihe> reihen;
    int reihenAnzahl() const { return int(reihen.size()); }
    // New series count; new series are empty and shown.
    void reihenAnzahlSetzen(int n);
    Datenreihe& reihe(int k) { return reihen.at(std::size_t(k - 1)); }
    const Datenreihe& reihe(int k) const { return reihen.at(std::size_t(k - 1)); }
    bool operator==(const Chartgruppe&) const = default;
};

enum class AchsenId { X = 0, Y = 1, Y2 = 2 };

// Status of a setting the chart may refuse.
enum class ChartStatus { Ok, AbstandUngueltig, GrenzeNichtPositiv };

struct Achse {
    bool sichtbar = true;
    // First bound pair: the bounds as set. Second bound pair: the shown range, which zoom and
    // the window change and read back; drawing uses the second pair.
    Autowert min, max;
    Autowert anzeigeMin, anzeigeMax;
    // Spacing of grid lines, ticks and numbers in axis units (decades on a log axis).
    Autowert gitterAbstand, tickAbstand, zahlenAbstand;
    int gitterMuster = 1;
    Farbe gitterFarbe = rgb(143, 143, 143);
    bool logarithmisch = false;
    QString titel;  // line breaks as CR or LF
    int titelRotation = 1;
    int zahlenRotation = 1;
    int zahlenPlatzierung = 2;
    int ursprungPlatzierung = 2;
    Schrift zahlenSchrift;
    Schrift titelSchrift;
    Farbe linienFarbe = kSchwarz;

    // Sets a manual spacing; a value <= 0 or not finite is refused and the last one stays.
    ChartStatus gitterAbstandSetzen(double v);
    ChartStatus tickAbstandSetzen(double v);
    ChartStatus zahlenAbstandSetzen(double v);
    // Both bound pairs at once, manual (what the window's bound setting does).
    void grenzenSetzen(double lo, double hi);
    // Switching to log fails (and changes nothing) while a manual bound of either pair is <= 0.
    ChartStatus logarithmischSetzen(bool an);

    bool operator==(const Achse&) const = default;
};

// Left, top, width, height in pixels of the reference size, each with its automatic flag.
struct Lage {
    Autowert links, oben, breite, hoehe;
    bool operator==(const Lage&) const = default;
};

struct Chartbereich {
    Lage lage;
    int rahmenArt = 0;
    int rahmenBreite = 1;
    Farbe hintergrund = kWeiss;
    Farbe vordergrund = kSchwarz;  // default colour of texts
    bool operator==(const Chartbereich&) const = default;
};

struct Zeichenflaeche {
    bool gerahmt = true;
    Farbe hintergrund = kWeiss;
    Farbe vordergrund = kSchwarz;
    Autowert randLinks, randOben, randRechts, randUnten;  // margins around the plot, pixels
    bool operator==(const Zeichenflaeche&) const = default;
};

// Header, footer and legend: a framed text block.
struct Textblock {
    QString text;  // header and footer; lines broken by CR or LF
    bool sichtbar = true;
    int rahmenArt = 0;
    int rahmenBreite = 1;
    Farbe hintergrund = kTransparent;
    Farbe vordergrund = kSchwarz;
    Autowert links, oben;  // automatic: header top centre, footer bottom centre, legend right
    Schrift schrift;
    int orientierung = 1;  // legend only
    bool operator==(const Textblock&) const = default;
};

enum class Anbindung { Datenpunkt, Datenkoordinaten };

inline constexpr int kAnkerMitte = 0;
inline constexpr int kAnkerUnten = 1;
inline constexpr int kAnkerRechts = 2;
inline constexpr int kAnkerLinks = 4;
inline constexpr int kAnkerOben = 8;
inline constexpr int kAnkerObenPunkt = 16;   // above a point mark
inline constexpr int kAnkerUntenPunkt = 32;  // below a point mark

struct Chartetikett {
    QString text;
    bool sichtbar = false;
    int rahmenArt = 0;
    int rahmenBreite = 1;
    Farbe hintergrund = kTransparent;
    Farbe vordergrund = kSchwarz;
    Schrift schrift;
    int anker = 0;
    // The window's own label setting code; it changes nothing in the drawing.
    int einstellung = 1;
    Anbindung anbindung = Anbindung::Datenpunkt;
    int gruppe = 1, reihe = 1, punkt = 1;  // Datenpunkt: a point of a series (not drawn if absent)
    double x = 0, y = 0;                   // Datenkoordinaten: data position (axes X and Y)
    bool operator==(const Chartetikett&) const = default;
};

// The chart control itself: outer border and background.
struct Steuerflaeche {
    int rahmenArt = 0;
    int rahmenBreite = 1;
    Farbe hintergrund = kWeiss;
    bool operator==(const Steuerflaeche&) const = default;
};

struct Chartmodell {
    Chartmodell();

    // Group 1 against axes X and Y, group 2 against X and Y2.
    std::array<Chartgruppe, 2> gruppen;
    std::array<Achse, 3> achsen;
    Chartbereich bereich;
    Zeichenflaeche flaeche;
    Textblock kopf, fuss, legende;
    std::vector<Chartetikett> etiketten;
    Steuerflaeche steuerflaeche;
    double bezugsBreite = 640, bezugsHoehe = 480;

    Chartgruppe& gruppe(int g) { return gruppen.at(std::size_t(g - 1)); }
    const Chartgruppe& gruppe(int g) const { return gruppen.at(std::size_t(g - 1)); }
    Achse& achse(AchsenId a) { return achsen[std::size_t(a)]; }
    const Achse& achse(AchsenId a) const { return achsen[std::size_t(a)]; }
    int etikettenAnzahl() const { return int(etiketten.size()); }
    // Appends a label with default settings; returns its number.
    int etikettHinzufuegen();
    Chartetikett& etikett(int k) { return etiketten.at(std::size_t(k - 1)); }
    const Chartetikett& etikett(int k) const { return etiketten.at(std::size_t(k - 1)); }

    bool operator==(const Chartmodell&) const = default;
};

}  // namespace vestral::platform
