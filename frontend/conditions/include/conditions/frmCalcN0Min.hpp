#pragma once

// Window of the minimum start amounts that the given extents just use up, with the take-over
// into the conditions window.

#include "platform/Handlerschutz.hpp"
#include "projekt/Projekt.hpp"

#include <QPointer>
#include <QWidget>

#include <array>
#include <vector>

class QLabel;
class QLineEdit;
class QPushButton;

namespace vestral::conditions {

class frmConditions;

class frmCalcN0Min : public QWidget {
    Q_OBJECT
    VESTRAL_GESCHUETZTE_HANDLER
public:
    // Reads the substances and the chosen reactions; `bedingungen` is the conditions window the
    // values are taken over into (may be null).
    frmCalcN0Min(const projekt::Komponenten& komponenten, const projekt::Reaktionen& reaktionen,
                 frmConditions* bedingungen, QWidget* parent = nullptr);

    void Form_Load();
    void cmdClose_Click();
    void cmdApply_Click();
    // Shows n(i,0)min, i = 1..N (index 0 unused): computed, and clipped at zero.
    void werteZeigen(const std::vector<double>& n0min);

    std::array<QLabel*, 13> lblN0{};  // 1..12
    std::array<QLineEdit*, 13> txtn0Min{}, txtn0MinReal{};
    QLabel *Label1, *Label2, *Label3;
    QPushButton *cmdApply, *cmdClose;

protected:
    void keyPressEvent(QKeyEvent* e) override;

private:
    void anordnen();

    const projekt::Komponenten& komponenten_;
    const projekt::Reaktionen& reaktionen_;
    QPointer<frmConditions> bedingungen_;
};

}  // namespace vestral::conditions
