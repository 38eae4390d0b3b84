#pragma once

// The window of aliaschk: the report box, the file-name box in its frame and the Start button.

#include "platform/Handlerschutz.hpp"
#include <QWidget>

#include <filesystem>
#include <string>

class QGroupBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace vestral::synonymcheck {

class Form1 : public QWidget {
    Q_OBJECT
    VESTRAL_GESCHUETZTE_HANDLER
public:
    // Bare file names are looked up in the program folder.
    explicit Form1(std::filesystem::path programmOrdner, QWidget* parent = nullptr);

    // The file the next check reads; follows the file-name box.
    std::string PruefDatei = "synom7.txt";

    QPlainTextEdit* txtResult = nullptr;
    QGroupBox* Frame5 = nullptr;
    QLineEdit* txtFileToTest = nullptr;
    QPushButton* cmdStart = nullptr;

protected:
    bool eventFilter(QObject* objekt, QEvent* ereignis) override;

private:
    void Form_Load();
    void txtFileToTest_Change(const QString& text);
    void cmdStart_Click();

    std::filesystem::path programmOrdner_;
};

}  // namespace vestral::synonymcheck
