#pragma once

// The stoichiometric matrix window: factors per substance and reaction, the choice of the
// reactions taking part, sums, the equations display, the rank test and "Weiter".

#include "shell/Dienste.hpp"
#include "platform/Handlerschutz.hpp"
#include "stand/Laufstand.hpp"
#include "shell/Declare.hpp"
#include <QWidget>

#include <array>
#include <functional>

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QTableWidget;

namespace vestral::reaction {

class frmStoechioMatrix : public QWidget, public shell::Eingabefenster {
    Q_OBJECT
    VESTRAL_GESCHUETZTE_HANDLER
public:
    // Reads and writes the reactions of projekt (the matrix, the choice, the working matrix) and
    // the block option; reads the substances and surroundings, sets the status and re-sizes the
    // reaction values and results when the choice changes.
    frmStoechioMatrix(projekt::Projekt& projekt, stand::Laufstand& laeufe, shell::Dienste& dienste,
                      QWidget* parent = nullptr);

    void Form_Load();
    bool geladen() const { return geladen_; }

    // ---- handlers ----
    // Click on the current cell of the grid.
    void VSFlexGrid1_Click();
    // A user's click: the cell becomes current, then the click handling runs.
    void zelleKlicken(int zeile, int spalte);
    void txtInput_Change();
    void txtInput_Enter();
    void cmdWeiter_Click();
    void cmdRang_Click();
    void cmdZeigeGleichungen_Click();
    void cmdEsc_Click();
    void cmdBackToStoffliste_Click();
    void chkStoechTestAus_Click();
    void cmdTab_Click();
    // The stored options shown again (options window).
    void optionenAnwenden();

    // Grid into StoechMatrix and StoffOhneReaktion; the first factor cell becomes current.
    void MatrixBau();
    // Every factor one number in range (else refused naming the cell), the grid into the matrix
    // as the rank test takes it; the current cell stays.
    bool eingabenUebernehmen() override;

    int zeile() const { return zeile_; }
    int spalte() const { return spalte_; }

    // ---- controls ----
    QTableWidget* VSFlexGrid1;
    QGroupBox *Frame1, *fraRang, *fraMatrixBedienung;
    QLineEdit* txtInput;
    QLabel *LabInput, *labKommentar, *labStatus, *lblTestWarnung, *Label1;
    QPushButton *cmdWeiter, *cmdBackToStoffliste, *cmdEsc, *cmdZeigeGleichungen, *cmdRang, *cmdMatrixHelp,
        *cmdStoechioHelp;
    QCheckBox* chkStoechTestAus;
    QTabWidget* TabFormel;
    QLabel *labFormel_L, *labFormel_K;
    std::array<QPushButton*, 2> cmdTab{};
    std::array<QLabel*, 2> Picture1{}, Picture2{};

protected:
    void closeEvent(QCloseEvent* e) override;
    bool eventFilter(QObject* obj, QEvent* e) override;

private:
    projekt::Projekt& projekt_;
    stand::Laufstand& laeufe_;
    shell::Dienste& dienste_;
    void aufbauen();
    void Form_QueryUnload();
    void gitterAufbauen();
    void sicher(const std::function<void()>& handler);
    void summenBilden();
    void auswahlZaehlen();
    void aktuelleZelle(int zeile, int spalte);
    void eingabeZeigen(const QString& text);
    bool zellenPruefen();
    void matrixUebernehmen();
    bool stoechioTor();
    QString zellText(int zeile, int spalte) const;
    void zellTextSetzen(int zeile, int spalte, const QString& text);
    int n() const;
    int e() const;

    bool geladen_ = false;
    int zeile_ = 2, spalte_ = 2;
    int anzahlAktivBeimLaden_ = 0;
};

}  // namespace vestral::reaction
