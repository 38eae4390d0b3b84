#pragma once

// The binary-parameter window of the Wilson (with Porter constant) and NRTL models: the
// coefficients per substance pair, stored at once, and the Wilson volume option.

#include "platform/Handlerschutz.hpp"
#include "shell/Declare.hpp"
#include "reaction/Binaerparameter.hpp"

#include <QWidget>

#include <array>
#include <vector>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace vestral::reaction {

class frmGEInput : public QWidget {
    Q_OBJECT
    VESTRAL_GESCHUETZTE_HANDLER
public:
    // Reads and writes the activity-model parameters of modelle for the substances given.
    frmGEInput(const projekt::Komponenten& komponenten, projekt::Modelle& modelle,
               const projekt::Datenverfuegbarkeit& verfuegbar, QWidget* parent = nullptr);

    void Form_Load();

    void par_Change(int k);
    void par_Enter(int k);
    void vor_rueck_Click(int index);
    void opt_VG_Click(int k);
    void OK_GE_Click();

    int paarNr() const { return paarNr_; }
    int letzteBox() const { return letzteBox_; }

    QGroupBox *Ra1, *fraWILSON_VG;
    QLabel *text3, *text4, *text5, *Bz1, *Bez1, *ra3, *ra4, *ra5, *ra6, *text1;
    std::array<QLabel*, 13> P{};          // 1..12
    std::array<QLineEdit*, 13> par{};     // 1..12
    std::array<QPushButton*, 2> vor_rueck{};
    std::array<QRadioButton*, 2> opt_VG{};
    QPushButton* OK_GE;

    // The boxes in use of the pair shown hold values the project keeps; the first that does not
    // is named, the keys left in it.
    bool werteSpeicherbar();

protected:
    void closeEvent(QCloseEvent* e) override;

private:
    const projekt::Komponenten& komponenten_;
    projekt::Modelle& modelle_;
    const projekt::Datenverfuegbarkeit& verfuegbar_;
    void aufbauen();
    void paarZeigen();
    void sichtbar(std::initializer_list<int> boxen);
    bool geladen_ = false;
    int paarNr_ = 1;
    int letzteBox_ = 9;
    QString einheit_;
    std::vector<Paar> paare_;
};

}  // namespace vestral::reaction
