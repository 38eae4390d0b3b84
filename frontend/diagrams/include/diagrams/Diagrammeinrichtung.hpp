#pragma once

// The chart of the diagram window as its load leaves it, its sizes following the window, the
// two colour schemes of the load, and where a dragged panel lands. Lengths of the window in
// twips, positions inside the chart in pixels.

#include "stand/Grafikstand.hpp"
#include "platform/Chartmodell.hpp"
#include "shell/Declare.hpp"

#include <QPointF>

namespace vestral::diagrams {

inline constexpr double kTwipsProPixel = 15.0;  // 96 dpi

// Font sizes by screen: a screen narrower than 800 pixels takes the smaller ones.
struct Schriftgroessen {
    double achse, etikett, legende, kopf;
};
Schriftgroessen SchriftgroessenFuer(int bildschirmBreitePixel);

// Left edge of the header: centred in the chart area, at least 1 pixel.
int KopfLinks(double bereichBreite, double kopfBreite);

// Chart size in twips for a window size in twips; 0 for a window too narrow (350 or less) or
// too low (680 or less).
struct ChartMasse {
    double breite = 0, hoehe = 0;
};
ChartMasse ChartGroesse(double fensterBreite, double fensterHoehe);

// Chart area and legend for a chart of that size; a side of 0 leaves them as they are.
void ChartGroesseAnwenden(platform::Chartmodell& m, const ChartMasse& c);

// Everything the load sets in the chart, from the diagram's titles and bounds.
void ChartEinrichten(platform::Chartmodell& m, const stand::DiagrammSatz& d, int bildschirmBreitePixel,
                     const ChartMasse& c);

// Colour schemes "Gesamtblatt weiß" (5) and "PA  hellgrau  (Standard)" (3, on top of 5).
inline constexpr int kGitterMuster = 4;
void FarbschemaWeiss(platform::Chartmodell& m);
void FarbschemaHellgrau(platform::Chartmodell& m);

// Where a panel lands, in twips of the window: drop point in the chart's twips less the place
// the drag began inside the panel, 250 twips lower.
QPointF AblageOrt(QPointF ziehVersatz, QPointF ablage);

}  // namespace vestral::diagrams
