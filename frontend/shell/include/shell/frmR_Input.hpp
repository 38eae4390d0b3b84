#pragma once

// New-project dialog: reaction count, project without data bank with its substance count and
// molar masses; "Weiter >" fixes the counts and goes on to the bank or the stoichiometry.

#include "platform/Handlerschutz.hpp"
#include "shell/Declare.hpp"
#include "shell/Dienste.hpp"
#include "shell/Sitzung.hpp"

#include <QWidget>

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace vestral::shell {

class frmR_Input : public QWidget {
    Q_OBJECT
    VESTRAL_GESCHUETZTE_HANDLER
public:
    // The new project goes into the session; the windows it opens next are those of dienste.
    frmR_Input(Sitzung& sitzung, Dienste& dienste, QWidget* parent = nullptr);

    void Form_Load();
    void chkEigeneDefinition_Click();
    void txtKR_Change();
    void txtKInput_Change();
    void cmdMMInput_Click();
    void cmdHelp_Click();
    void mnuWeiter_Click();
    void mnuEsc_Click();

    QGroupBox* Frame1 = nullptr;
    QLineEdit* txtKR = nullptr;
    QLabel* Label2 = nullptr;
    QCheckBox* chkEigeneDefinition = nullptr;
    QLineEdit* txtKInput = nullptr;
    QLabel* lblKInput = nullptr;
    QPushButton* cmdMMInput = nullptr;
    QPushButton* cmdHelp = nullptr;
    QPushButton* mnuWeiter = nullptr;
    QPushButton* mnuEsc = nullptr;

private:
    void aufbauen();
    bool stoffzahlGueltig() const;
    // the substance count box holds one number, else it is refused naming it
    bool stoffzahlGetippt();

    Sitzung& sitzung_;
    Dienste& dienste_;
    projekt::Projekt& projekt_;
    int R_ = 0;
    int stoffzahl_ = 0;  // as typed; the project takes it only within 2..12
    bool molmassenEingegeben_ = false;
};

}  // namespace vestral::shell
