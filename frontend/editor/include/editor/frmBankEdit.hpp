#pragma once

// The substance data editor window: six pages of boxes over one substance of the project, the
// apply button, the AUGUST command and the save into a private data bank. The box state lives in
// StoffdatenEditor; the window shows it and hands every change of a box back to it. It writes the
// project's substances, keeps the substance, page and estimation mode in the editor state and
// sets the graph kind of its property diagrams in the graph state. While loaded it is the open
// editor of its place.

#include "databank/BankDialoge.hpp"
#include "platform/Handlerschutz.hpp"
#include "editor/OffenerEditor.hpp"
#include "editor/StoffdatenEditor.hpp"
#include "editor/frmExergietafel.hpp"
#include "stand/Grafikstand.hpp"
#include "shell/Fenster.hpp"
#include "shell/Sitzung.hpp"

#include <QWidget>

#include <array>

class QGridLayout;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QStatusBar;
class QTabWidget;

namespace vestral::editor {

// Applies, then saves every project substance with every value the editor holds into a private
// 950-byte bank chosen in the save dialog. BankTyp stays as it is.
databank::SchreibErgebnis PrivatbankSpeichern(StoffdatenEditor& ed, const projekt::Komponenten& komponenten,
                                              const projekt::Arbeitsumgebung& umgebung,
                                              const databank::OffeneBank& bank, platform::UiServices& ui);

class frmBankEdit : public QWidget, public OffenerEditor {
    Q_OBJECT
    VESTRAL_GESCHUETZTE_HANDLER
public:
    // What the window works on beside the project: its own state, the graph state, the place it
    // enters itself into while loaded, the open bank (for the save into a private bank), and the
    // registry of the windows it opens and closes.
    struct Teile {
        stand::Editorstand& editor;
        stand::Grafikstand& grafik;
        OffenerEditorPlatz& platz;
        const databank::OffeneBank& bank;
        shell::Dienste& dienste;
    };
    frmBankEdit(projekt::Projekt& projekt, Teile teile, QWidget* parent = nullptr);
    ~frmBankEdit() override;

    // Fills every box for the editor state's EditStoffIndex.
    void Form_Load();

    // ---- handlers ----
    void OK_Click();
    void WriteDataBaseZ07_Click();
    void cmdCorrelateAugust_Click();
    void Close_Click();
    void cmdUp_Click();
    void cmdDown_Click();
    void optCpv_Click(int k);
    void optCpLS_Click(int k);
    // Graph buttons: the cp buttons (ideal gas or condensed) and the kinds 106..109.
    void cmdcpGraph_Click(bool idealgas);
    void Grafik(int art, bool pruefen = true);
    // Estimation window in mode 0 (formation), 1 (ideal-gas cp) or 2 (critical data).
    void Joback(int modus);

    const StoffdatenEditor& modell() const { return ed_; }
    // The estimation window writes its results through these while the editor is open.
    StoffdatenEditor& Modell() override { return ed_; }
    void BoxGeaendert(int) override { anzeigen(); }
    // The substance the boxes were filled for.
    int Stoff() const { return ed_.Stoff(); }
    bool WerteGeaendert() const { return ed_.WerteGeaendert(); }
    // Asks the close question when boxes were changed: true when the window may go.
    bool VerwerfenErlaubt();
    // Loads the boxes again for EditStoffIndex, on the page shown now.
    void Neuladen();
    // The window goes without questions (unloaded by another window).
    void stillSchliessen();

    // ---- controls ----
    std::array<QLineEdit*, kBoxAnzahl> pp{};
    std::array<QLabel*, kBoxAnzahl> ppLabel{};
    QTabWidget* SSTab1 = nullptr;
    std::array<QGroupBox*, 7> fraEVP{};  // 1..6
    QGroupBox *Frame9, *fraCpV1, *fracpV2, *Frame10, *fracpKontrolle, *Frame5, *fracpS, *Frame3, *Frame6, *Frame7,
        *fraRhoInput, *Frame2;
    QLabel *Label42, *Label56, *Label8, *Label37, *Label18, *Label51, *Label43, *Label40, *Label53, *lblEVP,
        *lblGleichung, *lblTLo, *lblTHi, *lblSinh, *lblRhoInput, *WriteDataBaseZ07;
    QLineEdit* txtPhase = nullptr;
    std::array<QLineEdit*, 2> txtFlag{};
    std::array<QRadioButton*, 3> optCpv{};
    std::array<QRadioButton*, 2> optCpLS{};
    QPushButton *cmdUp, *cmdDown, *cmdEditHilfe, *OK, *Close, *cmdJOBACKCritData, *cmdJOBACKbildung, *cmdExHelp,
        *cmdEVPGraph, *cmdCorrelateAugust, *cmdp0GlHelp, *cmdcpVGraph, *cmdJOBACKcp, *cmdcpHelp, *cmdcpSLGraph,
        *cmdrhoLGraph, *cmdrhoSGraph, *cmdHelpRho, *cmdHLVGraph;
    QStatusBar* StatusBar3 = nullptr;

protected:
    void closeEvent(QCloseEvent* e) override;
    bool eventFilter(QObject* obj, QEvent* e) override;

private:
    void aufbauen();
    QWidget* seiteEinzeldaten();
    QWidget* seiteDampfdruck();
    QWidget* seiteCpIdealgas();
    QWidget* seiteCpKondensiert();
    QWidget* seiteDichte();
    QWidget* seiteVerdampfung();
    QWidget* rechteSpalte();
    // Box k with its label into row `zeile` of a grid (label left, box right) at column pair `spalte`.
    void boxSetzen(QGridLayout* g, int k, int zeile, int spalte = 0);
    QLineEdit* neueBox(int k);
    // An option group in the first row of a grid, after its graph button.
    template <std::size_t N>
    void optionenBauen(std::array<QRadioButton*, N>& knoepfe, QGridLayout* g, const char* name,
                       const std::array<QString, N>& texte, void (frmBankEdit::*klick)(int));
    void boxGeaendert(int k);
    void boxEnter(int k);
    // Shows the page that holds box k and gives the box the focus (when it can take it).
    void boxFokus(int k);
    // The model's state into the controls.
    void anzeigen();
    void gleichungsRahmen();
    // Message naming the first box whose value cannot be stored; false when there is none.
    bool UngueltigMelden();
    void schritt(int neu);

    StoffdatenEditor ed_;
    projekt::Projekt& projekt_;
    stand::Editorstand& editor_;
    stand::Grafikstand& grafik_;
    OffenerEditorPlatz& editorPlatz_;
    const databank::OffeneBank& bank_;
    shell::Dienste& dienste_;
    bool anzeigend_ = false;
    bool ohneFrage_ = false;
};

// The editor as the shell reaches it ("frmBankEdit"). Showing it for an index it cannot show says
// why and opens nothing; an open editor asked to show another substance loads that one (after
// the close question when boxes were changed).
class BankEditFensterDienst : public shell::FensterDienstVon<frmBankEdit, shell::StoffdatenFenster> {
public:
    BankEditFensterDienst(shell::Sitzung& sitzung, OffenerEditorPlatz& editorPlatz, const databank::OffeneBank& bank,
                          shell::Dienste& d);
    void zeigen(bool modal) override;
    void zeigenFuer(int stoff) override;
    void entladen() override;

private:
    const projekt::Komponenten& komponenten_;
    stand::Editorstand& editor_;
};

// Registers the editor and its example table ("frmExergietafel") in d.
void FensterAnmelden(shell::Dienste& d, BankEditFensterDienst& editor, ExergietafelDienst& tafel);

}  // namespace vestral::editor
