#pragma once

// Estimation window: counts of 41 structural groups in six frames, the result frame of the
// mode JobackModus (0 formation quantities, 1 ideal-gas cp polynomial, 2 critical data and the
// acentric factor) and Apply into the open data editor or the project substance. The mode and the
// substance come from the editor state; Apply writes the project's substance, or the boxes of the
// editor open in the given place.

#include "platform/Handlerschutz.hpp"
#include "stand/Editorstand.hpp"
#include "editor/OffenerEditor.hpp"
#include "shell/Declare.hpp"

#include <array>

#include <QWidget>

#include "editor/JobackRechnung.hpp"
#include "editor/JobackUebernahme.hpp"

class QGroupBox;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QPushButton;
class QStatusBar;

namespace vestral::editor {

class frmJOBACK : public QWidget {
    VESTRAL_GESCHUETZTE_HANDLER
public:
    // Beside the project: the editor state that gives the mode and the substance, the place of the
    // open editor, and the results, which outlive the window (every opening makes a new window).
    struct Teile {
        const stand::Editorstand& editor;
        const OffenerEditorPlatz& platz;
        JobackRechner& ergebnisse;
    };
    frmJOBACK(Projektteile projekt, Teile teile, QWidget* parent = nullptr);

    void Form_Load();

    void cmdCalcBildung_Click();
    void cmdCalccp_Click();
    void cmdCalcCrit_Click();
    void cmdOmega_Click();
    void cmdApply_Click();
    void cmdReset_Click();
    void cmdEsc_Click();

    std::array<QLineEdit*, kGruppenAnzahl> txtInkr{};
    std::array<QLabel*, kGruppenAnzahl> lblInkr{};
    std::array<QGroupBox*, 6> fraInkr{};
    QGroupBox* Frame7 = nullptr;
    QLineEdit* txtMM = nullptr;
    QGroupBox* fraBildung = nullptr;
    QLineEdit* txtResultH = nullptr;
    QLineEdit* txtResultG = nullptr;
    QGroupBox* fracp = nullptr;
    std::array<QLineEdit*, 4> txtA{};  // txtA0 .. txtA3
    QGroupBox* fraCritData = nullptr;
    QLineEdit* txtTc = nullptr;
    QLineEdit* txtpc = nullptr;
    QLineEdit* txtVc = nullptr;
    QLineEdit* txtTb = nullptr;
    QLineEdit* txtTf = nullptr;
    QLineEdit* txtRhoc = nullptr;
    QPushButton* cmdCalcBildung = nullptr;
    QPushButton* cmdCalccp = nullptr;
    QPushButton* cmdCalcCrit = nullptr;
    QPushButton* cmdOmega = nullptr;
    QPushButton* cmdApply = nullptr;
    QPushButton* cmdReset = nullptr;
    QPushButton* cmdEsc = nullptr;
    QStatusBar* StatusBar1 = nullptr;

protected:
    void keyPressEvent(QKeyEvent* e) override;

private:
    void aufbauen();
    QGroupBox* gruppenRahmen(int r);
    QWidget* ergebnisRahmen();
    void tasteEnter(int i);
    InkrementTexte inkremente() const;
    void fehler(const std::string& text);
    void kritZeigen(const KritVorlauf& v, const KritErgebnis& k, double TsiedeBenutzt);

    Projektteile projekt_;
    const stand::Editorstand& editor_;
    const OffenerEditorPlatz& editorPlatz_;
    JobackRechner& ergebnisse_;
};

}  // namespace vestral::editor
