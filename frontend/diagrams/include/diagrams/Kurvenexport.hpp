#pragma once

// Export of the diagram curve whose tab is current on the curve design panel: to the clipboard
// as text and into a point file *.XY; the separator list of the panel; the insert-menu entry that
// opens the XY editor.

#include "diagrams/Kurvenspeicher.hpp"
#include "projekt/Projekt.hpp"
#include "shell/Dienste.hpp"
#include "stand/Grafikstand.hpp"

#include <QString>

#include <string>

class QAction;
class QComboBox;
class QGroupBox;
class QTabWidget;

namespace vestral::platform {
class Chartfeld;
}

namespace vestral::diagrams {

// What the export reads and writes: the curve design panel with its tabs and separator list, the
// chart and the curve store; the project's separator and XY folder, the graph state's XY file.
struct Kurvenexportquellen {
    QGroupBox* panel;
    QTabWidget* reiter;
    QComboBox* trennzeichen;
    const platform::Chartfeld& chart;
    const Kurvenspeicher& speicher;
    projekt::Projekt& projekt;
    stand::Grafikstand& grafik;
};

// Connects the export buttons, the separator list and the editor entry `editorEintrag` (may be
// null); the editor is the one of the window list given.
void KurvenexportEinrichten(const Kurvenexportquellen& q, QAction* editorEintrag, const shell::Fensterliste& fenster);

// The slot of the current curve tab (1..24); 0 when no curve is shown there.
int ExportKurve(const Kurvenexportquellen& q);
// Enables the two export buttons when the current tab shows a curve.
void ExportKnoepfeFreigeben(const Kurvenexportquellen& q);

void cmdClipboard_Click(const Kurvenexportquellen& q);
void cmdSaveCurveAsXY_Click(const Kurvenexportquellen& q);
void cmbSep_Click(const Kurvenexportquellen& q);

}  // namespace vestral::diagrams
