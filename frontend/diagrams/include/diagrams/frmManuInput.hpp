#pragma once

// The XY point editor: points typed into two boxes, edited, ticked inactive, pasted or loaded
// into a grid, changed by the list operations, saved, printed and handed to the diagram window.
// The list and its rules live in XYEditorState; this window shows them. It keeps its file, row
// count and hand-over list in the graph state and the separator and XY folder in the project.

#include "shell/Dienste.hpp"
#include "platform/Handlerschutz.hpp"
#include "stand/Grafikstand.hpp"
#include "diagrams/XYEditorZustand.hpp"
#include "shell/Declare.hpp"

#include <QWidget>

#include <array>
#include <ctime>
#include <optional>

class QComboBox;
class QGroupBox;
class QHeaderView;
class QLabel;
class QLineEdit;
class QPrinter;
class QPushButton;
class QRadioButton;

namespace vestral::platform {
class Gitter;
}

namespace vestral::diagrams {

// Help topic of the XY editor (F1).
inline constexpr int kHilfeXYEditor = 12132;

class frmManuInput : public QWidget {
    Q_OBJECT
    VESTRAL_GESCHUETZTE_HANDLER
public:
    frmManuInput(projekt::Optionen& optionen, projekt::Arbeitsumgebung& umgebung, stand::Grafikstand& grafik,
                 shell::Dienste& dienste, QWidget* parent = nullptr);

    // The clock of the printed list when no file is loaded (nullopt: the real clock).
    static void uhrVorgeben(std::optional<std::tm> zeit);

    void Form_Load();
    void Form_Activate();
    void optInputMode_Click(int index);
    void OKinput_Click();
    void Grid_Click();
    void cmdEsc_Click();

    // point files
    void cmdLoad_Click();
    void cmdSave_Click();
    // Save dialog and writer; true when the file was written.
    bool XYDateiSpeichern();
    // The save question; false when it was cancelled (or a chosen save did not succeed).
    bool XYSaveFrage();
    void cmbSep_Click();

    // list operations
    void XSort_Click();
    void YSort_Click();
    void cmdChangeXY_Click();
    void cmdErase_Click();
    void cmdEraseSelected_Click();
    void cmdAus_Click();
    void cmdManip_Click();
    void cmdCloseManip_Click();
    void optManip_Click(int index);
    void cmdExecManip_Click();

    // clipboard, printing, hand-over
    void cmdClipboard_Click();
    void cmdClipEinfuegen_Click();
    void cmdPrint_Click();
    void drucken(QPrinter& drucker);
    void cmdDrawManu_Click();

    void ListeNeuAufbauen();
    void SchalterFreigeben();

    const XYEditorState& zustand() const { return zustand_; }
    bool AlsKurve = false;
    int ManipArt = 0;

    // ---- controls ----
    QGroupBox* R1;
    std::array<QRadioButton*, 2> optInputMode{};
    std::array<QLineEdit*, 2> y{};
    std::array<QLabel*, 2> lblY{};
    QPushButton* OKinput;
    QLabel* lblZeile;
    QHeaderView* B7;  // the column captions
    platform::Gitter* Grid;
    QPushButton *XSort, *YSort, *cmdChangeXY, *cmdManip, *cmdPrint, *cmdClipEinfuegen;
    QGroupBox* Frame5;
    QPushButton *cmdErase, *cmdAus;
    QGroupBox* fraManipulation;
    std::array<QRadioButton*, 6> optManip{};
    QLabel* lblW;
    QLineEdit* txtW;
    QPushButton *cmdExecManip, *cmdCloseManip;
    QPushButton* cmdLoad;
    QGroupBox* Frame2;
    QPushButton* cmdSave;
    QLabel* lblSep;
    QComboBox* cmbSep;
    QGroupBox* fraXYComment;
    QLineEdit* txtComment;
    QGroupBox* Frame3;
    QPushButton* cmdDrawManu;
    std::array<QRadioButton*, 2> optIsPoints{};
    QPushButton* cmdEsc;
    QPushButton *cmdEraseSelected, *cmdClipboard;

protected:
    void closeEvent(QCloseEvent* e) override;
    bool event(QEvent* e) override;
    bool eventFilter(QObject* obj, QEvent* e) override;

private:
    void aufbauen();
    QWidget* rechteSpalteAufbauen();
    void verbinden();
    void zelleGeaendert(int zeile, int spalte);
    void zellWertZeigen(int zeile, int spalte);
    void platzhalterZeigen();
    void zeilenText(const QString& text);
    // The mode buttons and the row label after a rebuild: edit mode on the current row, add mode
    // for an empty list.
    void modusZeigen();
    bool eingabeTaste(int index, const QKeyEvent* k);
    bool gitterTaste(const QKeyEvent* k);
    // The comment box holds one line, as the file's first line does: a pasted line end becomes a blank.
    void kommentarEinzeilig();
    std::string trennzeichen() const;
    char dezimal() const;

    projekt::Optionen& optionen_;
    projekt::Arbeitsumgebung& umgebung_;
    stand::Grafikstand& grafik_;
    shell::Dienste& dienste_;
    XYEditorState zustand_;
    bool aufbau_ = false;  // the grid is filled from code: its change signals are not edits
};

}  // namespace vestral::diagrams
