#pragma once

// Arrangement checks for window tests: each shown control lies whole inside its container,
// overlaps no shown neighbour and has at least the size its content needs; positions in the
// window's coordinates for checks of order and alignment.

#include <QList>
#include <QRect>
#include <QStringList>

class QWidget;

namespace vestral::platform {

// Faults of the arrangement of `fenster` as it stands, one line each (empty when none).
// `ueberlagernd`: controls that lie over the others on purpose (a frame opened above them);
// they are checked inside, not against their neighbours.
QStringList AnordnungsFehler(const QWidget* fenster, const QList<const QWidget*>& ueberlagernd = {});

// Rectangle of `w` in the coordinates of `fenster`.
QRect Lage(const QWidget* w, const QWidget* fenster);

// Lays out `fenster` at its smallest size: it is shrunk as far as it lets itself be shrunk.
void AufKleinsteGroesse(QWidget* fenster);

}  // namespace vestral::platform
