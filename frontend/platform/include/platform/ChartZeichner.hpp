#pragma once

// Drawing a Chartmodell into a rectangle of any paint device (widget, image, printer, PDF,
// SVG), and the queries that need the same geometry: data <-> pixel mapping, region of a pixel,
// nearest point. All of it is a pure function of model, rectangle and device.

#include "platform/Chartmodell.hpp"

#include <QPointF>
#include <QRectF>
#include <QStringList>

#include <vector>

class QPainter;
class QPaintDevice;

namespace vestral::platform {

// Scale of one axis in force: the shown range (the second bound pair with automatic values
// worked out from the shown series) and the spacing in force (decades on a log axis).
struct AchsenSkala {
    double min = 0, max = 1;
    bool log = false;
    double gitter = 1, tick = 1, zahlen = 1;
};
AchsenSkala achsenSkala(const Chartmodell& m, AchsenId a);

// Automatic spacing for a range: 1, 2 or 5 times a power of ten, about five to ten steps.
double automatischerAbstand(double spanne);

// Maps axis values to pixels along one axis (min at p0, max at p1) and back. On a log axis
// values <= 0 give NaN. A range of zero width is widened, so nothing divides by zero.
struct Abbildung {
    double min = 0, max = 1;
    bool log = false;
    double p0 = 0, p1 = 1;
    Abbildung() = default;
    Abbildung(const AchsenSkala& s, double pixelMin, double pixelMax);
    // Axis value -> linear axis coordinate (log10 on a log axis; NaN where undefined).
    double achsWert(double v) const;
    double zuPixel(double v) const;
    double zuWert(double pixel) const;

private:
    double a_ = 0, b_ = 1, k_ = 1;  // axis coordinates of min and max, pixels per axis unit
};

// Box of a label of size `groesse` beside `punkt` by its anchor code (Chartmodell.hpp),
// `abstand` pixels clear of the point.
QRectF ankerKasten(int anker, QPointF punkt, QSizeF groesse, double abstand);

// Numbers and title of one axis: each text with the box it is drawn into.
struct Achsentexte {
    std::vector<double> werte;
    QStringList texte;
    std::vector<QRectF> zahlen;
    QRectF titel;  // empty without a title
};

// A chart label as drawn: its number, attachment point and box.
struct Etikettlage {
    int nummer = 0;
    QPointF punkt;
    QRectF kasten;
};

// Where everything goes for one drawing.
struct Chartlayout {
    QRectF ziel;         // the whole chart
    QRectF chartbereich;
    QRectF plot;         // the plot rectangle inside the margins
    QRectF kopf, fuss, legende;  // empty when not drawn
    std::vector<QRectF> legendenFelder;  // each legend entry's box, in the legend's order
    double sx = 1, sy = 1, faktor = 1;  // reference pixels -> device pixels; size factor
    std::array<AchsenSkala, 3> skala;
    std::array<Abbildung, 3> abb;  // X horizontal, Y and Y2 vertical
    std::array<double, 3> achsLinie{};  // X: y pixel of its line; Y, Y2: x pixel
    std::array<Achsentexte, 3> achsentexte;  // of shown axes only
    std::vector<Etikettlage> etiketten;      // shown labels, each clear of all other texts if it fits
    // Axis of the y values of a group (1: Y, 2: Y2).
    const Abbildung& yAbb(int gruppe) const { return abb[gruppe == 2 ? 2 : 1]; }
    // Every text box but the labels: numbers, titles, header, footer, legend.
    std::vector<QRectF> festeTexte() const;
};

// `geraet` gives the font metrics (null: the screen's).
Chartlayout layoutBerechnen(const Chartmodell& m, const QRectF& ziel, QPaintDevice* geraet = nullptr);

struct ZeichenOptionen {
    bool texte = true;  // false leaves out every text (numbers, titles, header, labels, legend)
};
void chartZeichnen(const Chartmodell& m, QPainter& p, const QRectF& ziel, ZeichenOptionen o = {});

// Region codes of ortBei().
inline constexpr int kBereichZeichenflaeche = -100;
inline constexpr int kBereichLegende = -99;
inline constexpr int kBereichKopf = -98;
inline constexpr int kBereichFuss = -97;
inline constexpr int kBereichSonst = 0;

struct Ortstreffer {
    int bereich = kBereichSonst;
    double x = 0, y = 0;  // data coordinates against X and the group's y axis
};
Ortstreffer ortBei(const Chartlayout& l, int gruppe, QPointF pixel);

// Nearest point of a group (Euclidean pixel distance). Hidden series, holes and points a log
// axis cannot show are skipped; reihe and punkt are -1 when there is none.
struct Punkttreffer {
    int reihe = -1;
    int punkt = -1;
    double abstand = 0;
};
Punkttreffer naechsterPunkt(const Chartmodell& m, const Chartlayout& l, int gruppe, QPointF pixel);

}  // namespace vestral::platform
