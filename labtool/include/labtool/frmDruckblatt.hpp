#pragma once

// Protocol sheet: shows and edits the protocol text, prints it, saves it, copies it for a
// spreadsheet and clears it.

#include "platform/Handlerschutz.hpp"
#include "labtool/Dexil.hpp"

#include <QWidget>

#include <string>

class QPlainTextEdit;
class QPrinter;
class QPushButton;

namespace vestral::labtool {

class frmDruckblatt : public QWidget {
    Q_OBJECT
    VESTRAL_GESCHUETZTE_HANDLER
public:
    frmDruckblatt(DexilZustand& zustand, std::string programmOrdner, QWidget* parent = nullptr);

    QPlainTextEdit* Text1 = nullptr;
    QPushButton* cmdClose = nullptr;
    QPushButton* cmdPrint = nullptr;
    QPushButton* cmdFile = nullptr;
    QPushButton* cmdCtrlC = nullptr;
    QPushButton* cmdDeleteList = nullptr;

    // Puts the protocol text into the box (the caret to its start).
    void TextZeigen();
    void cmdPrint_Click();
    void ProtokollSpeichernUnter();
    void cmdCtrlC_Click();
    void cmdDeleteList_Click();

private:
    void drucken(QPrinter& drucker, int kopien) const;

    DexilZustand& z_;
    std::string programmOrdner_;
};

}  // namespace vestral::labtool
