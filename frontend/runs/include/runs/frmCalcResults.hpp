#pragma once

// The result window: per chosen reaction delta(R)g0, K, Kp and the extent; the command that
// runs the equilibrium solver; the final mixture per substance and phase in five units.

#include "shell/Dienste.hpp"
#include "platform/Handlerschutz.hpp"
#include "stand/Grafikstand.hpp"
#include "stand/Laufstand.hpp"
#include "shell/Declare.hpp"

#include <QWidget>

#include <array>
#include <utility>
#include <string>

class QComboBox;
class QFrame;
class QGridLayout;
class QGroupBox;
class QHBoxLayout;
class QLabel;
class QVBoxLayout;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;

namespace vestral::runs {

// Help topic of the window's page.
inline constexpr int kHilfeErgebnisfenster = 12120;

class frmCalcResults : public QWidget, public shell::Eingabefenster {
    Q_OBJECT
    VESTRAL_GESCHUETZTE_HANDLER
public:
    // Reads the project and the run state; the constant input writes delta(R)g0 and the input
    // kind into the project, the options the separator.
    frmCalcResults(projekt::Projekt& projekt, stand::Laufstand& laeufe, stand::Grafikstand& grafik,
                   shell::Dienste& dienste, QWidget* parent = nullptr);

    void Form_Load();
    void Form_Activate();
    // Upper frame after a run.
    void ResultFensterAktualisieren(int status);
    void optResUnit_Click(int index);
    void optInput_K_Click(int index);
    void txtdeltaG0_Change(int j);
    void txtK_Change(int j);
    // Every box of the typed column (delta(R)g0 or K) holds a value the project keeps; the first
    // that does not is named, the keys left in it.
    bool eingabeSpeicherbar();
    // The typed column checked as the equilibrium run's start checks it.
    bool eingabenUebernehmen() override { return eingabeSpeicherbar(); }
    void cmdExit101_Click();
    // Protocol and the commands to the other result views.
    void cmdProtokoll_Click();
    void cmdOpenNew_Click();
    void cmbSep_Click();
    void labNoRes_Click(int index);
    void cmdEndCalc_Click();
    void cmdDetails_Click();
    void cmdThAnalysis_Click();
    void cmdGFenster_Click();
    void cmdGrafik_Click();

    // Height of a part or of the whole window in twips, as the load set it.
    int twipsHoehe(const QWidget* w) const;
    void hoeheSetzen(QWidget* w, int twips);

    // ---- controls (arrays 1..12, element 0 unused) ----
    QGroupBox *Frame1, *Frame3, *fraKp, *fraXi, *fraResult, *fraUnits, *fraProtokoll, *fraSep;
    std::array<QLabel*, 13> labNo{}, labNoRes{};
    std::array<QLineEdit*, 13> txtdeltaG0{}, txtK{}, txtKp{}, txtXi{};
    std::array<QLineEdit*, 13> txtNres_V{}, txtNres_Glob{}, txtNres_L{}, txtNres_L0{};
    std::array<QFrame*, 13> StoffLine{};
    std::array<QRadioButton*, 2> optInput_K{};
    std::array<QRadioButton*, 5> optResUnit{};
    QLabel *Label1, *Label2, *Label3, *Label4, *Label7, *LabelPhi, *Label9, *Label10, *Label11, *Label12;
    QLabel *lblXiHeader, *lblXiHeader1, *lblXiHeader2, *Label8;
    QLabel *lblPhaseV, *lblPhaseGlob, *lblPhaseL, *lblPhasePur, *labsum;
    QLineEdit *txtSumV, *txtSumGlob, *txtSumL, *txtSumPur;
    QLabel *lbleta1, *lbleta2, *lbleta3;
    QLineEdit* txtEtaVText;
    QComboBox* cmbSep;
    QPushButton *cmdProtokoll, *cmdOpenNew;
    QLabel *Label6, *lblProtText2, *Label5;
    QPushButton *cmdWeiter_2, *cmdDetails, *cmdThAnalysis, *cmdGFenster, *cmdGrafik, *cmdEndCalc, *cmdExit101;
    QLabel* lblMsg101;
    QLabel* lblStandardwerte;  // the standard values beside pure phases
    QLabel* lblLaufZeilen;              // head of the solver's own lines
    QPlainTextEdit* txtLaufZeilen;      // the solver's own lines of the last run
    QFrame* Line1;

protected:
    bool eventFilter(QObject* obj, QEvent* e) override;
    void showEvent(QShowEvent* e) override;
    void changeEvent(QEvent* e) override;

private:
    std::pair<int, double> deltaG0BeimEintritt_{0, 0.0};  // row whose box was last entered, its delta(R)g0 then
    void aufbauen();
    void reaktionsRahmenAufbauen(QVBoxLayout* links);
    void laufZeilenAufbauen(QVBoxLayout* links);
    void ausgabeSpalteAufbauen(QHBoxLayout* oben, QVBoxLayout* haupt);
    void endgemischAufbauen(QVBoxLayout* haupt);
    void endgemischKoepfe();
    void endgemischZeilen(QWidget* zeilen);
    void endgemischSummen();
    void endgemischSpaltenAngleichen();
    void laufZeilenHoehe();
    void protokollUndBefehleAufbauen(QHBoxLayout* unten);
    void befehleVerbinden();
    void eingabeSpalten();
    void trennzeichenWaehlen();
    void enterWeiter(int spalte, int j);
    void zeileFaerben(int i);
    void kopfBeschriften();
    void boxenBenennen();
    int r() const;
    int n() const;

    projekt::Projekt& projekt_;
    stand::Laufstand& laeufe_;
    stand::Grafikstand& grafik_;
    shell::Dienste& dienste_;
    std::array<WideReal, 4> zeilenWerte_{};  // the row values of the final-mixture table
    bool laedt_ = false;
    QGridLayout *kopfRaster_ = nullptr, *zeilenRaster_ = nullptr, *summenRaster_ = nullptr;  // of the final mixture
};

}  // namespace vestral::runs
