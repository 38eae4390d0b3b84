#pragma once

// Export of the diagram curve whose tab is current on the curve design panel: to the clipboard
// as text and into a point file *.XY; the separator list of the panel; the insert-menu entry that
// opens the XY editor.

#include "shell/Dienste.hpp"

#include <QString>

#include <string>

namespace vestral::diagrams {

class frmGraph2D;

// Connects the export buttons, the separator list and the editor entry of a diagram window; the
// editor is the one of the window list given.
void KurvenexportEinrichten(frmGraph2D& g, const shell::Fensterliste& fenster);

// The slot of the current curve tab (1..24); 0 when no curve is shown there.
int ExportKurve(const frmGraph2D& g);
// Enables the two export buttons when the current tab shows a curve.
void ExportKnoepfeFreigeben(frmGraph2D& g);

void cmdClipboard_Click(frmGraph2D& g);
void cmdSaveCurveAsXY_Click(frmGraph2D& g);
void cmbSep_Click(frmGraph2D& g);

}  // namespace vestral::diagrams
