#pragma once

// Substance-choice window: the open bank's entries, the search by name, registry number or bank
// number, the chosen list of up to 12 components, and the hand-over into the project.

#include "shell/Dienste.hpp"
#include "databank/BankDatei.hpp"
#include "platform/Handlerschutz.hpp"
#include "stand/Laufstand.hpp"
#include "shell/Declare.hpp"

#include <QWidget>

#include <array>
#include <vector>

class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QPushButton;

namespace vestral::databank {

class frmStoffwahl : public QWidget {
    Q_OBJECT
    VESTRAL_GESCHUETZTE_HANDLER
public:
    // Reads the bank lists of projekt; "weiter" writes the chosen substances into it.
    frmStoffwahl(projekt::Projekt& projekt, stand::Laufstand& laeufe, const OffeneBank& bank, shell::Dienste& dienste,
                 QWidget* parent = nullptr);

    void Form_Load();
    void StoffListe_Click();
    void Text1_Change();
    void NameCombo_KeyPress(int taste);
    void cmdRightOne_Click();
    void cmdLeftOne_Click();
    void cmdLeftAll_Click();
    void cmdUp_Click();
    void cmdDown_Click();
    void Label3_Click(int index);
    void cmdGemischOK_Click();
    void cmdBack_Click();
    void cmdStoffwahlEsc_Click();
    void Hilfe_Click();

    int AnzahlGewaehlt() const { return anzahlGewaehlt_; }
    // Entry numbers of the chosen rows, in order.
    std::vector<int> gewaehlteEintraege() const;

    QListWidget* StoffListe = nullptr;
    QLabel* Label6 = nullptr;
    QLabel* Label7 = nullptr;
    QLineEdit* txtDatenbank = nullptr;
    QListWidget* lstSelected = nullptr;
    QLabel* Label1 = nullptr;
    QFrame* fraNr = nullptr;
    QLabel* Label2 = nullptr;
    std::array<QLabel*, 12> Label3{};
    QLabel* Label5 = nullptr;
    QPushButton* cmdRightOne = nullptr;
    QPushButton* cmdLeftOne = nullptr;
    QPushButton* cmdLeftAll = nullptr;
    QPushButton* cmdUp = nullptr;
    QPushButton* cmdDown = nullptr;
    QFrame* fraUnten = nullptr;
    QLabel* Bez3 = nullptr;
    QComboBox* NameCombo = nullptr;
    QLabel* Bez2 = nullptr;
    QLineEdit* Text1 = nullptr;
    QLabel* Label4 = nullptr;
    QLineEdit* tex4 = nullptr;
    QLineEdit* Text2 = nullptr;
    QPushButton* cmdBack = nullptr;
    QPushButton* Hilfe = nullptr;
    QPushButton* cmdStoffwahlEsc = nullptr;
    QPushButton* cmdGemischOK = nullptr;

protected:
    bool eventFilter(QObject* obj, QEvent* e) override;

private:
    void aufbauen();
    void bankZeileSetzen(int eintrag, bool gewaehlt);
    int markierterEintrag() const;
    void zeileMarkieren(int eintrag);
    void zuruecksetzen();
    void indexZeigen();
    int eintragVon(const QListWidgetItem* item) const;
    // The entries to choose from: the open bank's, or a project without bank's own substances.
    const projekt::Bankliste& liste() const { return ohneBank_ ? eigeneListe_ : projekt_.bankliste; }
    bool eigeneStoffeUebernehmen(const std::vector<int>& eintraege);
    // The choice taken: on to the stoichiometric matrix.
    void weiterZurStoechiometrie();

    projekt::Projekt& projekt_;
    stand::Laufstand& laeufe_;
    const OffeneBank& bank_;
    shell::Dienste& dienste_;
    int stoffwahlIndex_ = 1;  // the highlighted entry, where the search starts
    int anzahlGewaehlt_ = 0;
    int text1Tiefe_ = 0;
    std::vector<int> projektEintraege_;  // the project's substances when the window was loaded
    bool ohneBank_ = false;
    projekt::Bankliste eigeneListe_;
};

}  // namespace vestral::databank
