#pragma once

// The binary-parameter window of the equations of state: the five coefficients of k(ij) per
// substance pair, stored at once, and the search of a0 in the shipped parameter files.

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

namespace vestral::reaction {

class frmKijInput : public QWidget {
    Q_OBJECT
    VESTRAL_GESCHUETZTE_HANDLER
public:
    // Reads and writes the k(ij) parameters of modelle for the substances given.
    frmKijInput(const projekt::Komponenten& komponenten, projekt::Modelle& modelle, QWidget* parent = nullptr);

    void Form_Load();

    void k_Change(int index);
    void vor_rueck_Click(int index);
    void cmdSucheKij_Click();
    void OK_Click();

    int paarNr() const { return paarNr_; }
    const std::vector<Paar>& paare() const { return paare_; }

    QGroupBox* Rahmen;
    QLabel *text3, *text4, *Bezeichnung1, *Bezeichnung2, *Bezeichnung3, *Text1;
    std::array<QLineEdit*, 6> k{};  // 1..5
    std::array<QLabel*, 6> B6{};
    std::array<QPushButton*, 2> vor_rueck{};
    QPushButton *cmdSucheKij, *OK;

    // The boxes of the pair shown hold values the project keeps; the first that does not is
    // named, the keys left in it.
    bool werteSpeicherbar();

protected:
    void closeEvent(QCloseEvent* e) override;

private:
    const projekt::Komponenten& komponenten_;
    projekt::Modelle& modelle_;
    void aufbauen();
    void paarZeigen();
    bool geladen_ = false;
    int paarNr_ = 1;
    std::vector<Paar> paare_;
};

}  // namespace vestral::reaction
