#pragma once

// Axis division of the diagram without the window: spacings of grid lines, ticks and numbers
// (automatic or typed), placement codes of numbers and origin, and the logarithmic switches.
// The second Y axis (measured points) always follows the Y axis.

#include "platform/Chartmodell.hpp"

#include <QString>

#include <array>
#include <optional>

namespace vestral::diagrams {

// Order of the six spacing boxes: X grid, Y grid, X tick, Y tick, X numbers, Y numbers.
enum class Abstandsfeld { XGitter, YGitter, XTick, YTick, XZiffern, YZiffern };
using Abstandswerte = std::array<double, 6>;

// A typed spacing: the whole text one number (comma as point); none when it is not, or not
// above 0 (an unfinished "0" of "0.5", a lone "-").
std::optional<double> AbstandLesen(const QString& text);
// Why a spacing box named `name` holds no spacing ("Gitter-Abstand X-Achse = \"2x\" ist keine
// Zahl ..."); empty when AbstandLesen takes its text.
QString AbstandFehler(const QString& name, const QString& text);

// Sets one spacing from its box, no smaller than leaves the axis as many divisions as it can
// draw (Chartgrenzen.hpp); a text without a positive number changes nothing. False then.
bool AbstandSetzen(platform::Chartmodell& m, Abstandsfeld feld, const QString& text);

// Grid, tick and number spacing of X and Y automatic; returns the spacings the chart now uses,
// in box order.
Abstandswerte AbstaendeAutomatischSetzen(platform::Chartmodell& m);
// Manual scaling: grid and tick spacing of X and Y lose the automatic flag, the grid spacings
// are taken from their boxes.
void AbstaendeManuellSetzen(platform::Chartmodell& m, const QString& xGitter, const QString& yGitter);

// Placement code of option index 0, 1, 2: 2 (minimum), 1 (at the axis / at 0), 3 (maximum).
int Platzierungscode(int option);

// Y2 takes the bounds and the log state of Y.
void Y2Angleichen(platform::Chartmodell& m);

// Switches X or Y between linear and logarithmic (Y together with Y2). Refused, with the reason,
// while the axis would have to show a bound <= 0 on the log scale.
struct LogUmschaltung {
    bool umgeschaltet = false;
    QString meldung;
};
LogUmschaltung LogUmschalten(platform::Chartmodell& m, platform::AchsenId achse);

}  // namespace vestral::diagrams
