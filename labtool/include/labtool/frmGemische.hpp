#pragma once

// Mixture calculator: composition and weigh-in recipes of mixtures of 2 to 6 components, one
// of five tasks per window, each calculation written to the protocol.

#include "platform/Handlerschutz.hpp"
#include "labtool/Dexil.hpp"
#include "labtool/Gemische.hpp"

#include <QWidget>

#include <array>
#include <functional>

class QFrame;
class QGridLayout;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QString;
class QVBoxLayout;

namespace vestral::labtool {

struct Sitzungsgroesse;

class frmGemische : public QWidget {
    Q_OBJECT
    VESTRAL_GESCHUETZTE_HANDLER
public:
    // protokollZeigen shows the protocol sheet; protokollGeschrieben refreshes it when it is open.
    frmGemische(DexilZustand& zustand, std::function<void()> protokollZeigen,
                std::function<void()> protokollGeschrieben, QWidget* parent = nullptr);

    QLabel* ueberschrift = nullptr;
    QFrame* Line1 = nullptr;
    std::array<QLabel*, 7> lblLineNo{};  // 1..6
    QLabel* Label1 = nullptr;
    QSpinBox* txtKompzahl = nullptr;
    QLabel* Label7 = nullptr;
    std::array<QRadioButton*, 2> optProzent{};
    QFrame* Frame1 = nullptr;
    QLabel *Label2 = nullptr, *Label13 = nullptr, *Label12 = nullptr, *Label10 = nullptr, *Label3 = nullptr,
           *Label9 = nullptr, *Label11 = nullptr;
    std::array<QLabel*, 7> lblNr{};
    std::array<QLineEdit*, 7> txtFormel{}, txtMolmasse{}, txtDichte{};
    QPushButton* cmdCalcMM = nullptr;
    QLabel *lblVolumen = nullptr, *Label4 = nullptr;
    QLineEdit* txtVolumen = nullptr;
    QLabel *lblText4 = nullptr, *lblText5 = nullptr, *lblText6 = nullptr;
    std::array<QLabel*, 7> Label8{};
    std::array<QLineEdit*, 7> txtVorgabe{}, txtResult{}, txtResult2{};
    QPushButton *cmdClose = nullptr, *cmdDruckblatt = nullptr, *cmdCalc = nullptr;

    bool TabellenKopfFaellig = true;

    void cmdCalcMM_Click();
    void cmdCalc_Click();
    void optProzent_Click(int k);
    bool FuIsMolmassenKomplett() const;
    // What the remainder box holds, its tooltip while it is one.
    QString RestHinweis() const;

protected:
    bool eventFilter(QObject* objekt, QEvent* ereignis) override;

private:
    void aufbauen();
    QLabel* neuesLabel(const QString& name, const QString& text);
    QLineEdit* neueBox(const QString& name);
    void kopfAufbauen(QVBoxLayout* spalte);
    QGridLayout* einstellungenAufbauen();
    QFrame* stoffrahmenAufbauen();
    QHBoxLayout* volumenzeileAufbauen();
    QGridLayout* wertetabelleAufbauen();
    QHBoxLayout* knopfleisteAufbauen();
    void signaleVerbinden();
    void KomponentenZeilenZeigen();
    void restHinweisSetzen();
    void beschriftungen();
    void verbinden(int i);
    bool DichtenPruefen();
    bool abgelehnt(const QString& text);
    // The given values of boxes 1..bis into g; false after naming the first box that holds no number.
    bool vorgabenLesen(GemischVorgabe& g, int bis);
    // A value the session could not keep, typed into `box`: the refusal naming the box, and the
    // box keeps the focus (the window holds no entry for it meanwhile).
    void eingabePruefen(QLineEdit* box, const Sitzungsgroesse& g, const QString& name);
    void anteileRechnen();
    void einwaageRechnen();
    void protokollieren();
    int n() const;

    DexilZustand& z_;
    std::function<void()> protokollZeigen_;
    std::function<void()> protokollGeschrieben_;
    bool pruefend_ = false;
};

}  // namespace vestral::labtool
