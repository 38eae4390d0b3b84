#pragma once

// The options window: manual K, the stoichiometry and T(crit) locks, the cp warning, the exergy
// table, the ambient state, normalisation, enthalpy of vaporisation, the extent range of the
// diagrams and the G-minimisation method. Most options are stored by "Übernehmen".

#include "platform/Handlerschutz.hpp"
#include "shell/Declare.hpp"
#include "shell/Dienste.hpp"

#include <QWidget>

#include <array>
#include <functional>

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSlider;
class QTabWidget;

namespace vestral::shell {

class frmOptions : public QWidget {
    Q_OBJECT
    VESTRAL_GESCHUETZTE_HANDLER
public:
    // The options of the project; the windows that follow them are those of dienste.
    frmOptions(projekt::Projekt& projekt, Dienste& dienste, QWidget* parent = nullptr);

    void Form_Load();

    // ---- handlers ----
    void chk_Click(QCheckBox* box);
    void optXiStandard_Click(int index);
    void sldNP_Change();
    void txtXi_Change(int index);
    void txtTu_Change();
    void txtpu_Change();
    void cmdSetStandard_Click();
    void cmdClose_Click();
    void cmdOK_Click();

    QTabWidget* tabOptions;
    QCheckBox *chkManual_K, *chkStoechTestAus, *chkTcritSperre, *chkCpWarnung;
    std::array<QRadioButton*, 3> optExergieTabelle{};
    QLabel* lblExergieWarnung;
    QLineEdit *txtTu, *txtpu;
    std::array<QRadioButton*, 2> optRef{};
    std::array<QRadioButton*, 4> optHLV{};
    std::array<QRadioButton*, 2> optXiStandard{};
    std::array<QLineEdit*, 2> txtXi{};
    QLabel *Label3, *Label4, *lblNP, *Label9;
    QSlider* sldNP;
    QGroupBox* fraNewton;
    std::array<QRadioButton*, 3> optNewton{};  // 1, 2
    QPushButton *cmdRefHelp, *cmdNewtonHelp, *cmdOK, *cmdClose, *cmdSetStandard, *cmdOptionHelp;

private:
    // Every enabled number box holds one number; else the first that does not is named.
    bool zahlenGetippt();
    QCheckBox* box(QGroupBox* g, const char* name, const QString& text);
    QRadioButton* option(QGroupBox* g, const QString& name, const QString& text, std::function<void()> klick);
    QPushButton* knopf(const char* name, const QString& text);
    QPushButton* hilfeKnopf(QGroupBox* g, const char* name);
    void aufbauen();
    void sperrenSeiteAufbauen();
    void exergieSeiteAufbauen();
    void berechnungSeiteAufbauen();
    void diagrammSeiteAufbauen();
    void knoepfeAufbauen();
    void exergieTabellenZeigen();
    void fehler(const QString& text);

    projekt::Projekt& projekt_;
    Dienste& dienste_;
    double tu_ = 0, pu_ = 0, xiAnfang_ = 0, xiEnde_ = 0;
    int punkte_ = 0;
    projekt::GMinVerfahren gMinBeimOeffnen_{};
    bool manuellKBeimOeffnen_ = false;
};

}  // namespace vestral::shell
