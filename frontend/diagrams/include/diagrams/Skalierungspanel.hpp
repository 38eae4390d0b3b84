#pragma once

// The diagram window's scaling: the panel "Diagramm-Koordinaten" (fraCoordInput) and the pages
// "Achs.-Koordinaten", "Skalierung", "Achs.-Ursprung", "Achs.-Ziffern" and "log <=> lin" of the
// settings panel. It reads and writes the bounds of the record Diagramm in the graph state and
// changes the chart's axes.

#include "diagrams/Skalierung.hpp"
#include "platform/Chartmodell.hpp"
#include "stand/Grafikstand.hpp"

#include "platform/Handlerschutz.hpp"

#include <QObject>

#include <array>

class QGroupBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QWidget;

namespace vestral::platform {
class Chartfeld;
}

namespace vestral::diagrams {

class Einstellungspanel;

class Skalierungspanel : public QObject {
    Q_OBJECT
    VESTRAL_GESCHUETZTE_HANDLER
public:
    // Fills the bounds and scaling pages of the settings panel `einstellungen`.
    Skalierungspanel(QWidget* fenster, platform::Chartfeld& chart, stand::Grafikstand& grafik,
                     Einstellungspanel& einstellungen);

    // The bounds of Diagramm in both sets of boxes; automatic spacing, the origin in the axis
    // minima, the axis numbers at the minimum.
    void laden();
    // The bounds of Diagramm in the boxes.
    void koordinatenFuellen(const std::array<QLineEdit*, 5>& boxen);
    void cmdCoord_OK_Click();
    void cmdCoord_Esc_Click();
    void cmdTabCoord_OK_Click();

    void optScaling_Click(int index);
    void abstandGeaendert(Abstandsfeld feld);
    // A spacing box left (Enter, or the focus elsewhere) with a text that is no spacing is
    // refused, naming it; the last spacing stays in force.
    void abstandPruefen(Abstandsfeld feld);
    void optXZiffern_Click(int index);
    void optYZiffern_Click(int index);
    void optXOrigin_Click(int index);
    void optYOrigin_Click(int index);
    void optStandardOrigin_Click(int index);
    void cmdXLog_Click();
    void cmdYLog_Click();

    QGroupBox* fraCoordInput;
    // The boxes of the coordinate panel and of the settings page "Achs.-Koordinaten", which is
    // filled anew with the bounds in force whenever they change.
    std::array<QLineEdit*, 5> coord{}, Tabcoord{};
    QPushButton *cmdCoord_OK, *cmdCoord_Esc, *cmdTabCoord_OK;
    std::array<QRadioButton*, 2> optScaling{}, optStandardOrigin{};
    std::array<QRadioButton*, 3> optXZiffern{}, optYZiffern{}, optXOrigin{}, optYOrigin{};
    // X grid, Y grid, X tick, Y tick, X numbers, Y numbers
    std::array<QLineEdit*, 6> abstandsfelder{};
    QLineEdit *txtXGridValue, *txtYGridValue, *txtXTickValue, *txtYTickValue, *txtXZiffValue, *txtYZiffValue;
    QGroupBox *fraOrigin, *fraXOrigin, *fraYOrigin;
    QPushButton *cmdXLog, *cmdYLog;

protected:
    bool eventFilter(QObject* obj, QEvent* e) override;

private:
    void skalierungsSeitenAufbauen(Einstellungspanel& einstellungen);
    bool koordinatenBestaetigen(const std::array<QLineEdit*, 5>& boxen);
    void logSchalten(platform::AchsenId achse);

    platform::Chartfeld& chart_;
    stand::Grafikstand& grafik_;
    bool abstaendeSchreiben_ = false;  // automatic spacings written into their boxes
    bool abstandAbweisen_ = false;     // a spacing box is being refused
    std::array<QString, 6> abstandBeimEintritt_{};  // each spacing box's text when it got the focus
};

}  // namespace vestral::diagrams
