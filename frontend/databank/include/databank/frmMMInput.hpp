#pragma once

// Molar-mass input of a project without data bank: molar mass, name and formula of each of the
// project's substances.

#include "platform/Handlerschutz.hpp"
#include "shell/Declare.hpp"

#include <QWidget>

#include <array>
#include <string>
#include <string_view>

class QLabel;
class QLineEdit;
class QPushButton;

namespace vestral::databank {

class frmMMInput : public QWidget {
    Q_OBJECT
    VESTRAL_GESCHUETZTE_HANDLER
public:
    // Reads and writes the substances of projekt.
    explicit frmMMInput(projekt::Komponenten& komponenten, QWidget* parent = nullptr);

    void Form_Load();
    void cmdOK_Click();
    void cmdCancel_Click();

    QLabel* Label1 = nullptr;
    std::array<QLabel*, 3> Label2{};
    std::array<QLabel*, 12> lblNr{};
    std::array<QLineEdit*, 12> txtM{};
    std::array<QLineEdit*, 12> txtName{};
    std::array<QLineEdit*, 12> txtFormel{};
    QLabel* Label3 = nullptr;
    QLabel* lblHinweis = nullptr;
    QPushButton* cmdOK = nullptr;
    QPushButton* cmdCancel = nullptr;

protected:
    bool eventFilter(QObject* obj, QEvent* e) override;

private:
    int n() const;
    // Enter in row r of a column: the next row of the column, after the last the first.
    void zeileWeiter(const std::array<QLineEdit*, 12>& spalte, int r);

    projekt::Komponenten& komponenten_;
};

// Why the project cannot keep the molar mass `molmasse` typed as `text` into the box `box` (a box
// left empty or at 0 is not asked: it gives no molar mass, which the new-project dialog asks for): its
// file holds it as a single above 0 ("Molmasse K2 = 1E39 kg/kmol ist nicht möglich: einen Wert
// von 1.175494E-38 bis 3.402823E+38 kg/kmol eingeben!"); empty when it can.
std::string MolmasseNichtSpeicherbar(std::string_view box, std::string_view text, double molmasse);

}  // namespace vestral::databank
