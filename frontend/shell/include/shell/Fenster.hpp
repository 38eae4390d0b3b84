#pragma once

// What every front-end window shares: its place in the main window (a sub-window of the
// document area, also for the modal steps), the service of a window created on first use, and
// the key codes of the key handlers.

#include "platform/Handlerschutz.hpp"
#include "platform/ZahlFeld.hpp"
#include "shell/Dienste.hpp"
#include "shell/Sitzung.hpp"

#include <QAbstractButton>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>
#include <type_traits>
#include <utility>

class QKeyEvent;
class QMdiSubWindow;

namespace vestral::shell {

// Puts a window into the document area of the main window registered in d and shows it (listed
// under "Fenster...", closed with the main window). A window that hides or closes itself takes its
// sub-window with it. Without a main window the window is shown on its own; the result is then null.
QMdiSubWindow* FensterEinbetten(const Dienste& d, QWidget* fenster);
// The same for a modal step: until the window is hidden, the menus, the toolbars and the other
// sub-windows take no input.
QMdiSubWindow* FensterModalEinbetten(const Dienste& d, QWidget* fenster);

using platform::TastenCode;

// What the handler guard keeps of the session before a handler, to put it back when the handler
// fails (platform::zustandSicherungSetzen, by whoever holds the session while windows run).
platform::Sicherung SitzungsSicherung(Sitzung& sitzung);

// Service of a window class W (made by machen; Form_Load()) created anew whenever it is shown
// while not loaded, inside the main window registered in d; the window is loaded while it is
// shown. Basis is the window kind as others see it.
template <class W, class Basis = FensterDienst>
class FensterDienstVon : public Basis {
public:
    FensterDienstVon(const Dienste& d, std::function<W*()> machen) : dienste_(d), machen_(std::move(machen)) {}

    void zeigen(bool modal) override {
        if (!geladen()) {
            fenster_ = machen_();
            fenster_->Form_Load();
        }
        if (modal)
            FensterModalEinbetten(dienste_, fenster_);
        else
            FensterEinbetten(dienste_, fenster_);
    }
    void entladen() override {
        if (geladen()) fenster_->close();
    }
    bool geladen() const override { return fenster_ && !fenster_->isHidden(); }
    bool eingabenUebernehmen() override {
        if constexpr (std::is_base_of_v<Eingabefenster, W>)
            return !geladen() || fenster_->eingabenUebernehmen();
        else
            return true;
    }
    void fokus() override {
        if (fenster_) fenster_->setFocus();
    }
    // Presses a command button of the window (its click handler runs at once).
    void knopfDruecken(const std::string& knopf) {
        if (!fenster_) return;
        if (auto* b = fenster_->template findChild<QAbstractButton*>(QString::fromStdString(knopf))) b->click();
    }
    W* fenster() const { return fenster_; }

protected:
    // The service lets go of its window (a service that deletes it itself).
    void fensterLoesen() { fenster_ = nullptr; }
    const Dienste& dienste_;

private:
    std::function<W*()> machen_;
    QPointer<W> fenster_;
};

}  // namespace vestral::shell
