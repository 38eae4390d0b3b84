#pragma once

// Curve store of the diagram window: up to 24 curves, each in a numbered slot 1..24 that is at
// the same time its series, series label, style and chart label in chart group 1. The number
// of curves is always counted from the slot flags.

#include "stand/Grafikstand.hpp"
#include "platform/Chartmodell.hpp"
#include "shell/Declare.hpp"

#include <array>
#include <optional>
#include <vector>

namespace vestral::diagrams {

inline constexpr int kMaxKurven = 24;
inline constexpr int kGrenzReihe = 25;       // hidden series spanning the bounds
inline constexpr int kReihenGruppe1 = 34;    // 1..24 curves, 25 bounds, 26..34 marks
inline constexpr int kMarkeStartLinie = 31;  // pure-substance marks: segment and symbol series
inline constexpr int kMarkeStartSymbol = 32;
inline constexpr int kMarkeEndeLinie = 33;
inline constexpr int kMarkeEndeSymbol = 34;
inline constexpr platform::Farbe kDunkelgruen = platform::rgb(0, 128, 0);

// Point list: element 0 holds the number of points in x, elements 1..n the points. A y value
// that is not finite is a gap in the curve.
using Punktliste = std::vector<stand::PunktSatz>;
// The count of element 0, rounded half to even and held to the elements present.
int Punktzahl(const Punktliste& punkte);

// Attachment point of curve label k when j points lie left of x(max).
int EtikettPunkt(int j, int k);

// Curve label text as the set-up writes it (" 1" .. " 24").
QString EtikettGrundtext(int k);

// Colour of the curve in slot k while no preset colour was chosen: seven colours of the
// colour-blind-safe set of Okabe and Ito (2008, without its yellow, too pale on white), in an
// order that lets neighbouring curves differ in lightness as well; repeated from slot 8.
platform::Farbe KurvenFarbe(int k);
// Entry of the style list (Kurvengestaltung) a new curve in slot k takes: "Kurve normal" for
// slots 1-7, then "Kurve gestrichelt", "Kurve strichpunkt." and "Kurve punktiert" for each
// further seven, so that with KurvenFarbe() each of the 24 curves looks different.
int KurvenGrundstil(int k);

class Kurvenspeicher {
public:
    int KurvenAnzahl() const;
    bool KurveFrei(int k) const;
    platform::Farbe VorwahlFarbe = kDunkelgruen;
    // Set once the preset colour was chosen: new curves take it instead of KurvenFarbe().
    bool VorwahlGewaehlt = false;

    // Takes the lowest free slot for a new curve of these points, coloured by the chosen preset
    // colour or else KurvenFarbe(), in the line style KurvenGrundstil(). With all 24 slots in use it shows the message and takes
    // nothing (nullopt).
    std::optional<int> NeueKurveAnlegen(platform::Chartmodell& m, const Punktliste& punkte, double xMax);
    // Writes the points into series k, shows the series and its curve label.
    static void KurvenpunkteSetzen(platform::Chartmodell& m, int k, const Punktliste& punkte);

    // Slot k free again; the chart is left as it is.
    void freigeben(int k);
    // Slot k in use by a curve the chart already holds (a loaded template).
    void belegen(int k);
    // Deletes the curve of slot k: series k emptied and hidden, its label back to the set-up
    // text. A free slot (or one outside 1..24) changes nothing and gives false.
    bool KurveLoeschen(platform::Chartmodell& m, int k);
    // Every slot free, and series 1..24 emptied and hidden, their labels hidden with their
    // set-up text.
    void alleFreigeben(platform::Chartmodell& m);

private:
    std::array<bool, kMaxKurven + 1> belegt_{};
};

}  // namespace vestral::diagrams
