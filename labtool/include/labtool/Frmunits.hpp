#pragma once

// Unit conversion window: a quantity, its input unit and value, the value in every unit.

#include "platform/Handlerschutz.hpp"
#include "labtool/Dexil.hpp"

#include <QWidget>

#include <array>

class QButtonGroup;
class QComboBox;
class QGridLayout;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;

namespace vestral::labtool {

class Frmunits : public QWidget {
    Q_OBJECT
    VESTRAL_GESCHUETZTE_HANDLER
public:
    explicit Frmunits(DexilZustand& zustand, QWidget* parent = nullptr);

    QComboBox* cmbEinheiten = nullptr;
    std::array<QRadioButton*, 25> optQuant{};  // rows 1..24
    std::array<QLineEdit*, 25> txtWert{};
    std::array<QLabel*, 25> lblQuant{};
    QLineEdit* txtQuantInput = nullptr;
    QLabel* Label1 = nullptr;
    QLabel* Label2 = nullptr;
    QPushButton* cmdUmrechnen = nullptr;
    QPushButton* cmdClose = nullptr;
    QGroupBox* Frame1 = nullptr;
    QLabel* lblR = nullptr;
    QGroupBox* fraTdiff = nullptr;
    QPlainTextEdit* TextTdiff = nullptr;

    // Rows of quantity q with its input unit; every value " 0".
    void EinheitenZeigen(int q);
    void cmbEinheiten_Click();
    void optQuant_Click(int k);
    void cmdUmrechnen_Click();
    // The given temperature lies below the absolute zero of its scale.
    bool UnterNullpunkt() const { return unterNullpunkt_; }

protected:
    bool eventFilter(QObject* objekt, QEvent* ereignis) override;
    void showEvent(QShowEvent* e) override;

private:
    void bauen();
    void zeigen();
    void zeileZeigen(int q, int i);
    void eingabeFarbe(bool warnung);
    void pfeilTaste(int schritt);

    DexilZustand& z_;
    QGridLayout* zeilen_ = nullptr;
    QButtonGroup* gruppe_ = nullptr;
    bool unterNullpunkt_ = false;
};

}  // namespace vestral::labtool
