#pragma once

// The two editable text windows of a result: a fixed-pitch text box above "Drucken" and
// "Schließen <Esc>". The text is rebuilt on every size change, so edits last until then.

#include "platform/Handlerschutz.hpp"
#include "platform/Zeilendruck.hpp"
#include "platform/Hilfetaste.hpp"
#include "shell/Dienste.hpp"

#include <QPointer>
#include <QWidget>

#include <functional>
#include <stdexcept>

class QPlainTextEdit;
class QPrinter;
class QPushButton;

namespace vestral::runs {

class Textfenster : public QWidget {
    Q_OBJECT
    VESTRAL_GESCHUETZTE_HANDLER
public:
    Textfenster(const char* name, const char* textName, const QString& titel, int hilfeThema, QWidget* parent = nullptr);

    void cmdClose_Click();
    void cmdPrint_Click();
    // Courier New 10 pt, six empty lines, then the text as it stands in the box.
    void drucken(QPrinter& drucker) const;
    // Builds the text anew and puts it into the box.
    void neuAufbauen();
    QString text() const;
    void textFokus();

    QPushButton *cmdPrint, *cmdClose;
    QPlainTextEdit* textfeld;

protected:
    // The text of the current project state (lines joined by CR LF).
    virtual std::string textBilden() = 0;
    void resizeEvent(QResizeEvent* e) override;
};

// Registration: each opening creates the window anew inside the main window.
template <typename W>
class TextfensterDienst : public shell::FensterDienst {
public:
    // machen: a new window with the parts it reads; shown in the main window of d.
    TextfensterDienst(const shell::Dienste& d, std::function<W*()> machen) : dienste_(d), machen_(std::move(machen)) {}
    void zeigen(bool modal) override;
    void entladen() override;
    bool geladen() const override { return fenster_ != nullptr; }
    void fokus() override;
    W* fenster() const { return fenster_; }

private:
    const shell::Dienste& dienste_;
    std::function<W*()> machen_;
    QPointer<W> fenster_;
};

// The service of a window of this module as the shell's window list holds it; an error when
// none is registered.
template <typename D>
D& registrierterDienst(shell::FensterDienst* f) {
    if (auto* d = dynamic_cast<D*>(f)) return *d;
    throw std::logic_error("Das Fenster ist nicht angemeldet.");
}

// Shows a window inside the main window of d (on its own without one); closes it with its frame.
void TextfensterZeigen(const shell::Dienste& d, QWidget* w);
// Hides a window and deletes it with its frame (the result windows' "Schließen").
void TextfensterEntladen(QWidget* w);
using platform::HilfeTaste;
using platform::druckerBereit;

template <typename W>
void TextfensterDienst<W>::zeigen(bool) {
    if (!fenster_) {
        fenster_ = machen_();
        fenster_->Form_Load();
    }
    TextfensterZeigen(dienste_, fenster_);
}

template <typename W>
void TextfensterDienst<W>::entladen() {
    QPointer<W> w = fenster_;
    fenster_ = nullptr;
    if (w) TextfensterEntladen(w);
}

template <typename W>
void TextfensterDienst<W>::fokus() {
    if (!fenster_) return;
    fenster_->textFokus();
}

}  // namespace vestral::runs
