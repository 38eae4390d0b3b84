#pragma once

// The diagram window's measured-point panel "Messpunkt-Gestaltung" (fraPunkte): symbol, colour,
// size and legend text of the measured-point set, and the button that deletes the set. It
// changes the chart it is given.

#include "platform/Chartmodell.hpp"

#include "platform/Handlerschutz.hpp"

#include <QObject>

#include <array>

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

class Punktpanel : public QObject {
    Q_OBJECT
    VESTRAL_GESCHUETZTE_HANDLER
public:
    Punktpanel(QWidget* fenster, platform::Chartfeld& chart);

    // A point set taken over from the XY editor in colour `farbe`: its tab shown, legend text "1".
    void punkteUebernommen(platform::Farbe farbe);
    // The controls as the chart's point set has them: legend text, symbol, size, colour.
    void laden();
    // The tab as the chart's point set has it after a template was loaded.
    void vorlageUebernehmen(bool messpunkte);

    void cmbPunktStil_Click(int index);
    void cmdPunktFarbe_Click(int index);
    void UpDown1_PointSize_Change(int index);
    void cmdDelPoints_Click();

    QGroupBox* fraPunkte;
    QPushButton* cmdPunkte_OK;
    QTabWidget* tabPunkte;
    std::array<QComboBox*, 2> cmbPunktStil{};
    std::array<QPushButton*, 2> cmdPunktFarbe{};
    std::array<QSpinBox*, 2> UpDown1_PointSize{};
    std::array<QLineEdit*, 2> txtLegPoints{};
    QPushButton* cmdDelPoints;

private:
    void aufbauen();

    platform::Chartfeld& chart_;
};

}  // namespace vestral::diagrams
