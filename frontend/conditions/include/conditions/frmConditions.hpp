#pragma once

// The conditions window: start mixture, pure-phase marks, temperature and pressure, process
// mode, phase state, start/end definition and given extents. Every entry goes at once into the
// project state; the window keeps only a few working values.

#include "shell/Dienste.hpp"
#include "platform/Handlerschutz.hpp"
#include "conditions/Bedingungen.hpp"
#include "conditions/LaufStart.hpp"
#include "projekt/Projekt.hpp"
#include "stand/Laufstand.hpp"

#include <QPointer>
#include <QStringList>
#include <QWidget>

#include <array>
#include <optional>
#include <functional>
#include <string>
#include <utility>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QStatusBar;

namespace vestral::conditions {

class frmCalcN0Min;

class frmConditions : public QWidget, public BedingungenZugriff, public shell::Eingabefenster {
    Q_OBJECT
    VESTRAL_GESCHUETZTE_HANDLER
public:
    // Reads and writes the project's conditions, the start amounts and phases of its substances
    // and the given extents; follows the process mode in the solver method and the K option and
    // reads status and surroundings. Sets the run state's start temperature and closes the
    // results protocol.
    frmConditions(projekt::Projekt& projekt, stand::Laufstand& laeufe, shell::Dienste& dienste,
                  QWidget* parent = nullptr);
    ~frmConditions() override;

    // Fills the window from the project state (the window's load).
    void Form_Load();
    bool geladen() const { return geladen_; }

    // ---- handlers ----
    void labStoff_Click(int index);
    void cmdGoToStoichio_Click();
    void cmdGoToModels_Click();
    void cmdHlpAnfangsZustand_Click();
    void cmdPhaseHelp_Click();
    void cmdIsoTPVSHilfe_Click();

    void cmbReakTyp_Click();
    void cmbPhasen_Click();
    void cmbDefAnfangsEndZustand_Click();

    // T and p into the project. The form of the navigation buttons (melden false) stores what
    // the project file can hold and refuses, naming its box, a given value beyond it; the form
    // of a run also refuses what no run can start from.
    bool TundPLesen(bool melden);
    void optSelectInputTp_Click(int index);
    void txtTP_Change(int index);
    void cmdV_Start_Click();

    void optInput_Unit_Click(int index);
    void txtCInput_Change(int index);
    void txtSumN0_Enter();
    void chkSumIsVariable_Click();

    void chkPureS_Click(int index);
    void chkPureL_Click(int index);
    // Decides the one-degree-of-freedom special case; restores the boxes when it has ended.
    bool KxSonderfallEinstellen(std::string& meldung);

    void optXi_Click(int index);
    void cmdXiInput_Click();
    void cmdXiInputClose_Click();
    void txtXi_Change(int index);

    void cmdCalcMinN0_Click();
    // Start amounts of the minimum-amounts window into the boxes, as moles.
    void mindestmengenUebernehmen(const QStringList& texte);
    void cmdWeiter_1_Click();

    // ---- Eingabefenster ----
    // T and p as "< Modelle" takes them, the amounts and the shown extents checked.
    bool eingabenUebernehmen() override;

    // ---- BedingungenZugriff ----
    bool TundPLesen() override { return TundPLesen(true); }
    bool StoffmengenPruefen() override;
    bool XiVorgabePruefen() override;
    bool XiVorgabeGewaehlt() const override;
    double KxVorgabe() const override { return kxVorgabe_; }
    bool AnfangswertModus() const override { return anfangswertModus_; }
    void StartwerteZeigen(const QString& volumen, const QString& shu) override;
    // Start values shown for models or substance data changed since are cleared.
    void StartwerteGrundlagePruefen();

    frmCalcN0Min* mindestmengenFenster() const { return n0Min_; }

    // ---- controls (named as the design names them; arrays indexed as there) ----
    QGroupBox *fraTP, *fraReacType, *fraPhasen, *fraKsi, *fraConcInput, *FraXiInput, *Frame1,
        *Frame2;
    std::array<QLineEdit*, 2> txtTP{};
    std::array<QRadioButton*, 2> optSelectInputTp{};
    QPushButton *cmdHlpAnfangsZustand, *cmdV_Start, *cmdPhaseHelp, *cmdIsoTPVSHilfe, *cmdXiInput,
        *cmdXiInputClose, *cmdCalcMinN0, *cmdWeiter_1, *cmdGoToStoichio, *cmdGoToModels;
    QComboBox *cmbDefAnfangsEndZustand, *cmbReakTyp, *cmbPhasen;
    QLabel *lblSonderfallTp, *Label1, *Label2, *Label3, *lblSHU_Start, *lblEntrText, *lblV_Start,
        *lblVolText, *lblDruckText, *lblTempText;
    std::array<QRadioButton*, 2> optXi{};
    std::array<QLineEdit*, 12> txtXi{};  // 0..11
    std::array<QLabel*, 12> lblXi{};
    std::array<QCheckBox*, 13> chkPureS{}, chkPureL{};  // 1..12
    std::array<QLineEdit*, 13> txtCInput{};
    std::array<QLabel*, 13> labNum{}, labStoff{};
    QLineEdit* txtSumN0;
    std::array<QRadioButton*, 2> optInput_Unit{};
    QCheckBox* chkSumIsVariable;
    QLabel *lblEinheit, *Label4, *Label5, *Label6, *Label7, *lblSumN0, *lblPfeil, *lblEnter,
        *lblSumZeichen;
    QStatusBar* StatusBar1;
    QLabel* statusText;

protected:
    void closeEvent(QCloseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    bool eventFilter(QObject* obj, QEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void showEvent(QShowEvent* e) override;
    void changeEvent(QEvent* e) override;

private:
    using Handler = void (frmConditions::*)();
    QPushButton* knopf(QWidget* eltern, const char* name, const QString& text, Handler klick);
    QComboBox* auswahl(QWidget* eltern, const char* name, Handler wahl);
    QGroupBox* rahmen(const char* name, const QString& titel);
    QLineEdit* zahlBox(QWidget* eltern, const QString& name);
    void aufbauen();
    void startzustandAufbauen();
    void auswahlRahmenAufbauen();
    void mischungAufbauen();
    void navigationAufbauen();
    void xiRahmenAufbauen();
    void zustandLaden();
    void statusZeigen();
    void stoffzeilenLaden();
    void auswahlLaden();
    void anordnen();
    void startzustandAnordnen();
    void auswahlRahmenAnordnen();
    void mischungAnordnen();
    void xiRahmenAnordnen();
    void fensterAnordnen();
    void xiRahmenLegen();
    void startKnopfSpannen(bool shu);
    void sicher(const std::function<void()>& handler);
    bool ereignis(QObject* obj, QEvent* e);
    void Form_QueryUnload();
    void chkPure_Click(bool fest, int index);
    void sonderfallAnzeigen();
    // Special case: the chosen box (0 T, 1 p) open, the other one showing -Kx and locked.
    void tpVorgabeZeigen(int art);
    void mengenNeuZeigen();
    // A value of the amount box of substance i as kmol (NaN in kg without a molar mass) and the
    // boxes' unit.
    double mengeInKmol(int i, double wert) const;
    const char* mengenEinheit() const;
    // Every amount box holds one the project keeps; the first that does not is named, the keys
    // left in it.
    bool mengenSpeicherbar();
    // Each shown extent box holds one number, else it is refused naming it.
    bool xiGetippt();
    void mengeZeigen(int i, const std::string& text);
    void summeZeigen();
    void optionWaehlen(QRadioButton* opt, int index, void (frmConditions::*handler)(int));
    void listeSetzen(QComboBox* liste, int position);
    void boxFarben(QLineEdit* box, const QColor& grund, const QColor& text);
    void enterWeiter(QLineEdit* box);  // Enter in a box moves on
    void meldung(const std::string& titel, const std::string& text, bool kritisch = true);
    int n() const;
    int r() const;
    double molmasse(int i) const;

    projekt::Projekt& projekt_;
    stand::Laufstand& laeufe_;
    shell::Dienste& dienste_;
    bool geladen_ = false;
    bool sonderfallAktiv_ = false;
    bool anfangswertModus_ = false;
    double kxVorgabe_ = 1.0;
    std::pair<int, double> mengeBeimEintritt_{0, 0.0};  // amount box last entered and its amount then
    std::array<QString, 3> phasenToolTip_;
    QPointer<frmCalcN0Min> n0Min_;
    std::optional<Startwertgrundlage> startwertGrundlage_;  // of the start values shown
};

}  // namespace vestral::conditions
