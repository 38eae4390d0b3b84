#pragma once

// Curve design without the window: the five line styles of the style list and their line
// pattern and symbol, colour and width of a curve, and the placement of the mark texts.

#include "platform/Chartmodell.hpp"

#include <QFont>
#include <QString>

namespace vestral::diagrams {

inline constexpr int kLinienstile = 5;
inline constexpr int kMaxLinienbreite = 5;

// Entries of the style list, in list order.
QString LinienstilText(int index);

struct Linienstil {
    int muster = 2;
    int symbol = 1;
};
// Pattern and symbol of list entry 0..4 ("nur Einzelpunkte" draws filled circles, no line).
Linienstil LinienstilAusListe(int index);
// List entry shown for a line pattern; a pattern the list does not know shows "Kurve normal".
int ListeAusLinienmuster(int muster);

void KurvenstilSetzen(platform::Chartmodell& m, int k, int index);
void KurvenfarbeSetzen(platform::Chartmodell& m, int k, platform::Farbe farbe);
// Width held to 1..5.
void LinienbreiteSetzen(platform::Chartmodell& m, int k, int breite);

// Font of the chart in points and back; underline only where the caller takes it.
QFont SchriftAlsQFont(const platform::Schrift& s);
platform::Schrift SchriftAusQFont(const QFont& f, bool mitUnterstrich);

// All 24 curve labels: frame type 4 or none; font name, size, italic and bold; text and
// background colour.
void EtikettenRahmen(platform::Chartmodell& m, bool gerahmt);
void EtikettenSchrift(platform::Chartmodell& m, const platform::Schrift& s);
void EtikettenTextfarbe(platform::Chartmodell& m, platform::Farbe f);
void EtikettenHintergrund(platform::Chartmodell& m, platform::Farbe f);

// The nine mark texts: font (underline included) and text colour.
void MarkentexteSchrift(platform::Chartmodell& m, const platform::Schrift& s);
void MarkentexteFarbe(platform::Chartmodell& m, platform::Farbe f);

// Mark texts (labels 26..34) on their line (anchor 0), or beside it: 16 for the labels the
// window set up (setting code 1), 1 for those the extent marks placed.
void MarkentexteAufLinie(platform::Chartmodell& m, bool aufLinie);

}  // namespace vestral::diagrams
