#pragma once

// Window of the minimum start amounts that the given extents just use up, with the take-over
// into the conditions window.

#include "platform/Handlerschutz.hpp"
#include "projekt/Projekt.hpp"

#include <QStringList>
#include <QWidget>

#include <array>
#include <vector>

class QLabel;
class QLineEdit;
class QPushButton;

namespace vestral::conditions {

class frmCalcN0Min : public QWidget {
    Q_OBJECT
    VESTRAL_GESCHUETZTE_HANDLER
public:
    // Reads the substances and the chosen reactions.
    frmCalcN0Min(const projekt::Komponenten& komponenten, const projekt::Reaktionen& reaktionen,
                 QWidget* parent = nullptr);

    // The rows of the substances; the window beside the frame `neben` unless it is empty.
    void Form_Load(const QRect& neben);
    void cmdClose_Click();
    void cmdApply_Click();
    // Shows n(i,0)min, i = 1..N (index 0 unused): computed, and clipped at zero.
    void werteZeigen(const std::vector<double>& n0min);

    std::array<QLabel*, 13> lblN0{};  // 1..12
    std::array<QLineEdit*, 13> txtn0Min{}, txtn0MinReal{};
    QLabel *Label1, *Label2, *Label3;
    QPushButton *cmdApply, *cmdClose;

signals:
    // "Übernehmen": the start amounts to take over, substance 1 first.
    void mengenUebernehmen(const QStringList& texte);

protected:
    void keyPressEvent(QKeyEvent* e) override;

private:
    void anordnen();

    const projekt::Komponenten& komponenten_;
    const projekt::Reaktionen& reaktionen_;
};

}  // namespace vestral::conditions
