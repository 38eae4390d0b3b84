#pragma once

// The diagram window's curve design panel "Kurvengestaltung" (fraKurven): one tab per curve slot
// with line style, colour and width, the curve label and the legend text; the buttons to delete
// or export the curve of the current tab and the separator list of the export. It changes the
// chart and reads the curve store (a free slot's colour is the preset colour); what concerns the
// window's menus it reports by its signals.

#include "diagrams/Kurvenspeicher.hpp"
#include "platform/Chartmodell.hpp"

#include "platform/Handlerschutz.hpp"

#include <QObject>

#include <array>
#include <string>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QSpinBox;
class QTabWidget;
class QWidget;

namespace vestral::platform {
class Chartfeld;
}

namespace vestral::diagrams {

class Reiterzeilen;

class Kurvenpanel : public QObject {
    Q_OBJECT
    VESTRAL_GESCHUETZTE_HANDLER
public:
    Kurvenpanel(QWidget* fenster, platform::Chartfeld& chart, Kurvenspeicher& speicher);

    // Every tab as a free slot: style "Kurve normal", width 1, its label shown with its number.
    void laden();
    void legendeLaden();
    // The legend's "sichtbar" boxes, without their handlers.
    void legendenBoxenSetzen(bool an);
    // Each curve label's "sichtbar" box ticked or cleared, with its handler.
    void etikettenBoxenSetzen(bool sichtbar);
    // The separator list with `t` chosen.
    void trennzeichenZeigen(const std::string& t);
    // Shows the tabs of the slots in use with their style, colour, label and legend text as the
    // chart has them, the first one current.
    void reiterZeigen();
    // The rows of tabs after a tab was hidden or shown; "Kurve löschen" open while a curve is
    // drawn.
    void reiterNeuOrdnen();
    // "einzelne Kurvenpunkte löschen" enabled while a curve holds a point.
    void punktKnopfAbgleichen();
    // The bounds of the label position bar of slot k from its curve's points.
    void etikettPositionBereich(int k);

    void cmdKurven_OK_Click();
    void cmbKStil_Click(int k);
    void cmdKurvenFarbe_Click(int k);
    void cmdDelKurv_Click();

    QGroupBox* fraKurven;
    QPushButton* cmdKurven_OK;
    QComboBox* cmbSep;
    QTabWidget* tabKurven;
    Reiterzeilen* reiterZeilen;  // the tabs of tabKurven, whose own bar is hidden
    std::array<QComboBox*, kMaxKurven + 1> cmbKStil{};
    std::array<QPushButton*, kMaxKurven + 1> cmdKurvenFarbe{};
    std::array<QSpinBox*, kMaxKurven + 1> UpDown1_KBreite{}, scrShiftLab{};
    std::array<QLineEdit*, kMaxKurven + 1> txtLabel{};
    std::array<QCheckBox*, kMaxKurven + 1> chkEinzelLabelSichtbar{};
    std::array<QLineEdit*, kMaxKurven + 1> txtLegend{};
    std::array<QCheckBox*, kMaxKurven> chkLegend1{};
    QPushButton* cmdDelKurv;

signals:
    // A curve label's "sichtbar" box left its label shown.
    void etikettGezeigt();
    // A legend "sichtbar" box clicked.
    void legendeGeschaltet(bool an);
    // The colour of a free slot became the preset colour.
    void vorwahlFarbeGesetzt(platform::Farbe farbe);
    // "Kurve löschen" on the tab of slot k.
    void kurveLoeschen(int k);

private:
    void kurvenPanelAufbauen();
    QWidget* kurvenSeite(int k);
    // Label text, its "sichtbar" box, legend text and legend box of slot k from the chart.
    void texteZeigen(int k);

    platform::Chartfeld& chart_;
    Kurvenspeicher& speicher_;
};

}  // namespace vestral::diagrams
