#pragma once

// The diagram-choice window: one function of the reacting system or one reaction function
// along Xi, drawn into a new diagram or added to the open one. It reads the project's process
// mode and phase state and writes the graph kind, the course table and the diagram record.

#include "shell/Dienste.hpp"
#include "platform/Handlerschutz.hpp"
#include "diagrams/GraphZentrale.hpp"
#include "diagrams/Graphauswahl.hpp"

#include <QWidget>

#include <array>
#include <vector>

class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;

namespace vestral::diagrams {

class frmGraphInput : public QWidget {
    Q_OBJECT
    VESTRAL_GESCHUETZTE_HANDLER
public:
    // The whole project: the conditions and options here, the substances and models for the bounds.
    frmGraphInput(const projekt::Projekt& projekt, stand::Grafikstand& grafik, const stand::Editorstand& editor,
                  shell::Dienste& dienste, QWidget* parent = nullptr);

    void Form_Load();
    void cmbDiagram_Click();
    void cmbDiagram1_Click();
    void optFunktionsart_Click(int index);
    void cmdOK_Click();
    void cmdEsc_Click();

    QLabel *lblZ, *Label2, *Label3;
    std::array<QRadioButton*, 2> optFunktionsart{}, optAddCurve{};
    QComboBox *cmbDiagram, *cmbDiagram1;
    QGroupBox* fraAddCurve;
    QPushButton *cmdOK, *cmdEsc;

private:
    void aufbauen();
    const projekt::Projekt& projekt_;
    stand::Grafikstand& grafik_;
    const stand::Editorstand& editor_;
    shell::Dienste& dienste_;
    std::vector<Listeneintrag> funktionen_, reaktionen_;
};

// The course table of the program folder into g; false after a failure, which has been shown
// and has closed this window of the window list given.
void GrafikFilelesen(const projekt::Optionen& optionen, stand::Grafikstand& g, const shell::Fensterliste& fenster,
                     bool& erfolg);

}  // namespace vestral::diagrams
