#pragma once

// Project-open dialog: drive, folder and file lists with a preview of the highlighted project.
// Nothing in the open project changes before a file is accepted; the accepted file, the edited
// comment and the bank choice are handed back.

#include "platform/Handlerschutz.hpp"
#include "shell/Dienste.hpp"

#include <QWidget>

#include <optional>
#include <string>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QStatusBar;

namespace vestral::shell {

class frmCmnDlg : public QWidget {
    Q_OBJECT
    VESTRAL_GESCHUETZTE_HANDLER
public:
    // The open project names the active bank and the file highlighted first; the preview reads
    // banks through the bank module of dienste.
    frmCmnDlg(const projekt::Projektstatus& status, const projekt::Bankliste& bankliste,
              const projekt::Arbeitsumgebung& umgebung, const Dienste& dienste, QWidget* parent = nullptr);

    // Shows the dialog as a modal step in the main window of d and waits for it; nullopt when cancelled.
    static std::optional<DateiWahl> DateiDialog(const Dienste& d, const projekt::Projektstatus& status,
                                                const projekt::Bankliste& bankliste,
                                                const projekt::Arbeitsumgebung& umgebung, const std::string& vorgabe,
                                                const std::string& ordner, const std::string& muster,
                                                const std::string& titel);

    // Set-up of one call: caption, pattern, start folder and preset file name.
    void vorbereiten(const std::string& vorgabe, const std::string& ordner, const std::string& muster,
                     const std::string& titel);
    void Form_Load();
    void Form_Activate();
    const std::optional<DateiWahl>& ergebnis() const { return ergebnis_; }
    QString ordner() const { return ordner_; }

    void cmdHelp_Click();
    void cmdReturn_Click();
    void cmdOpenCancel_Click();
    void cmdOpenOK_Click();
    void dirOpenList_Change(const QString& ordner);
    void filOpenList_Click();
    void filOpenList_DblClick();
    void filOpenList_Delete();

    QComboBox* drvOpenList = nullptr;
    QListWidget* dirOpenList = nullptr;
    QListWidget* filOpenList = nullptr;
    QWidget* pctFileOpen = nullptr;
    QLabel* lblOpenPath = nullptr;
    QLabel* Label1 = nullptr;
    QLineEdit* txtOpenFile = nullptr;
    QLabel* lblOpenFile = nullptr;
    QPushButton* cmdOpenOK = nullptr;
    QPushButton* cmdOpenCancel = nullptr;
    QPushButton* cmdHelp = nullptr;
    QPushButton* cmdReturn = nullptr;
    QGroupBox* fraViewStoff = nullptr;
    QPlainTextEdit* Text1 = nullptr;
    QLabel* Label3 = nullptr;
    QPlainTextEdit* Text2 = nullptr;
    QLabel* Label2 = nullptr;
    QLabel* lblDatum = nullptr;
    QLabel* Label5 = nullptr;
    QLabel* Label4 = nullptr;
    QLabel* Label7 = nullptr;
    QLabel* Label6 = nullptr;
    QCheckBox* chkNotProjectBank = nullptr;
    QStatusBar* StatusBar1 = nullptr;

signals:
    void fertig();

protected:
    bool eventFilter(QObject* obj, QEvent* e) override;
    void hideEvent(QHideEvent* e) override;

private:
    void aufbauen();
    void dateienFuellen();
    void vorschauLeeren();
    void vorschauZeigen(const QString& name);
    void annehmen(const QString& name);
    void fehler(const QString& text);
    void okNachEingabe();

    const projekt::Projektstatus& status_;
    const projekt::Bankliste& bankliste_;
    const projekt::Arbeitsumgebung& umgebung_;
    const Dienste& dienste_;
    QString ordner_;
    QString muster_ = QStringLiteral("*.*");
    QString vorschauDatei_;  // the file whose preview is shown
    bool vorschauLadbar_ = true;  // the shown preview allows loading its file
    std::optional<DateiWahl> ergebnis_;
};

}  // namespace vestral::shell
