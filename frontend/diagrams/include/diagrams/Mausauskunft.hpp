#pragma once

// Mouse on the diagram without the window: what the position display shows for a pixel of the
// chart, which panel a right click opens, which curve point a left click deletes, the texts of
// the delete question and of its help box, and deleting one point of a curve.

#include "platform/ChartZeichner.hpp"
#include "platform/Chartmodell.hpp"

#include <QColor>
#include <QPoint>
#include <QString>

#include <optional>

namespace vestral::diagrams {

// A point counts as hit at a distance of at most 4 pixels.
inline constexpr double kTrefferAbstand = 4;

inline const QColor kAnzeigeWert(255, 255, 192);
inline const QColor kAnzeigeHinweis(255, 224, 192);

enum class Zeigerform { Standard, GroesseNS, Kurvenpunkt, Messpunkt };

// The three labels of the position display: curve number, X line and Y line.
struct Mausanzeige {
    bool nrSichtbar = false;
    bool xySichtbar = false;
    QString nr, x, y;
    QColor farbe;  // back colour of the shown labels
    Zeigerform zeiger = Zeigerform::Standard;
};

// A point of a series (1-based).
struct Punktwahl {
    int reihe = -1;
    int punkt = -1;
};

// Curve point (series 1..24 of group 1) within the hit distance; none when the nearest point
// of the group belongs to another series (bounds, marks) or lies farther away.
std::optional<Punktwahl> KurvenpunktBei(const platform::Chartmodell& m, const platform::Chartlayout& l, QPoint pixel);
// Measured point (group 2) within the hit distance.
std::optional<Punktwahl> MesspunktBei(const platform::Chartmodell& m, const platform::Chartlayout& l, QPoint pixel);

Mausanzeige MausanzeigeBei(const platform::Chartmodell& m, const platform::Chartlayout& l, QPoint pixel);

enum class Klickziel { Nichts, Kurve, Messpunkte, Diagramm, Legende, Kopftext, Zusatztext };
struct Rechtsklick {
    Klickziel ziel = Klickziel::Nichts;
    int reihe = 0;  // curve or point set hit
};
Rechtsklick RechtsklickBei(const platform::Chartmodell& m, const platform::Chartlayout& l, QPoint pixel);

// Position display number: up to 7 significant digits of the value itself (a trace point far
// below a single's range too), a point as decimal sign and a zero before it ("0.5", "-1.25",
// "1E+20", "3.75E-60").
QString AnzeigeZahl(double v);

// Question before deleting a curve point; lines end with CR LF.
inline constexpr const char* kLoeschTitel = "Löschen eines Kurvenpunktes";
QString LoeschFrage(double x, double y);
inline constexpr const char* kLoeschHilfeTitel = "So wird ein einzelner Kurvenpunkt gelöscht";
QString LoeschHilfe();

// Removes point p of curve k (series of group 1) keeping every other value as it is, holes
// included, then shows the series and its curve label. False, with nothing changed, when
// there is no such point.
bool KurvenpunktEntfernen(platform::Chartmodell& m, int k, int p);

}  // namespace vestral::diagrams
