#pragma once

// The model-choice window: vapour-phase model and mixing rule, activity model and the unit of
// its parameters, per substance the vapour-pressure equation (or Henry constant) and the heat-
// capacity function, and the Ulich option. Every choice goes into the project state at once.

#include "shell/Dienste.hpp"
#include "platform/Handlerschutz.hpp"
#include "shell/Declare.hpp"
#include <QPointer>
#include <QWidget>

#include <array>
#include <functional>
#include <vector>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;

namespace vestral::reaction {

class frmKijInput;
class frmGEInput;

class frmKModell : public QWidget, public shell::Eingabefenster {
    Q_OBJECT
    VESTRAL_GESCHUETZTE_HANDLER
public:
    // Reads and writes the models of projekt and the model choice of its substances; it also fills
    // the name tables, reads the data availability and surroundings and sets the status.
    frmKModell(projekt::Projekt& projekt, shell::Dienste& dienste, QWidget* parent = nullptr);

    void Form_Load();

    // ---- handlers (a choice made from code runs them explicitly) ----
    void DampfKombi_Click();
    void cmbMixRule_Click();
    void GEKombi_Click();
    void Option_parEinheit_Click(int k);
    void pKombi_Click(int i);
    void cpKombi_Click(int i);
    void cmbUlich_Click();
    void nam_Click(int i);
    void chkRhoL_Click(int i);
    void GEParButton_Click();
    void cmdKijInput_Click();
    void cmdDataState_Click();
    void cmdCancel_Click();
    void cmdBack_Click();
    void cmdOKModell_Click();

    // The open parameter window's boxes checked, the Henry marks into the project.
    bool eingabenUebernehmen() override;

    // The parameter window open over this one (null when none).
    frmKijInput* kijFenster() const;
    frmGEInput* geFenster() const;

    // ---- controls; per-substance arrays indexed 1..N ----
    QGroupBox *frame4, *Frame5, *Frame6, *Frame1, *Frame2, *Frame3, *fraUntenGesamt;
    std::vector<QLabel*> nr, nam;
    std::vector<QComboBox*> pKombi, cpKombi;
    std::vector<QCheckBox*> chkHenry, chkRhoS, chkRhoL, chkcpS, chkcpL;
    QLabel *Label1, *Label2, *Label6, *Label9, *Bezeichnung4;
    // heads of the substance columns
    QLabel *lblKopfDampfdruck, *lblKopfCp, *lblKopfRho, *lblKopfCpRein;
    QComboBox *DampfKombi, *cmbMixRule, *GEKombi, *cmbUlich;
    std::array<QRadioButton*, 4> Option_parEinheit{};
    QPushButton *cmdKijInput, *cmdHelpVPhase, *GEParButton, *cmdGEHelp, *cmdHelpUlich, *cmdOKModell, *cmdCancel,
        *cmdBack, *cmdDataState;

protected:
    void closeEvent(QCloseEvent* e) override;
    bool eventFilter(QObject* obj, QEvent* e) override;

private:
    projekt::Projekt& projekt_;
    shell::Dienste& dienste_;
    void aufbauen();
    void zeilenAufbauen();
    void sicher(const std::function<void()>& handler);
    // Selects an entry from code and runs the list's click handling (index -1: nothing).
    void waehlen(QComboBox* liste, int index, const std::function<void()>& klick);
    void stoffLaden(int i);
    void stoffAuswahl(int i);
    void parEinheitWaehlen(projekt::GEParameterEinheit einheit);
    void ulichFrage();
    void henryUebernehmen();
    // Shows a parameter window as a modal step; this window stays disabled until it closes.
    void ueberlagern(QWidget* kind);
    int n() const;

    bool ladenFertig_ = false;  // the load flag
    QPointer<frmKijInput> kij_;
    QPointer<frmGEInput> ge_;
};

}  // namespace vestral::reaction
