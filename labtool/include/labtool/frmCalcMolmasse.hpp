#pragma once

// Molar-mass calculator: a sum formula in, its molar mass out; the last eight formulas in a list.

#include "platform/Handlerschutz.hpp"
#include "labtool/Dexil.hpp"

#include <QWidget>

#include <functional>

class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace vestral::labtool {

class frmCalcMolmasse : public QWidget {
    Q_OBJECT
    VESTRAL_GESCHUETZTE_HANDLER
public:
    // `atomtabelleZeigen` opens the atom table of the main window.
    frmCalcMolmasse(DexilZustand& zustand, std::function<void()> atomtabelleZeigen, QWidget* parent = nullptr);

    QComboBox* cmbInputFormel = nullptr;
    QLineEdit* txtMolmasse = nullptr;
    QLabel* Label1 = nullptr;
    QLabel* Label2 = nullptr;
    QPushButton* cmdCalcMolmasse = nullptr;
    QPushButton* cmdAtomtabelle = nullptr;
    QPushButton* cmdClose = nullptr;

    void cmdCalcMolmasse_Click();

protected:
    bool eventFilter(QObject* objekt, QEvent* ereignis) override;

private:
    void ergebnisFarbe(const QColor& text, const QColor& grund);

    DexilZustand& z_;
    std::function<void()> atomtabelleZeigen_;
};

// Read-only text of the element table.
class frmAtomtabelle : public QWidget {
    Q_OBJECT
    VESTRAL_GESCHUETZTE_HANDLER
public:
    explicit frmAtomtabelle(QWidget* parent = nullptr);

    QPlainTextEdit* Text1 = nullptr;
    QPushButton* cmdClose = nullptr;
};

}  // namespace vestral::labtool
