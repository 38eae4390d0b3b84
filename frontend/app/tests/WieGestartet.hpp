#pragma once

// The program folder and a fresh session's main window as the program opens it on the screen of
// the test (its own size, not one the test gives).

#include "Hauptfensterumgebung.hpp"

namespace vestral::app::test {

inline void wieGestartet(Hauptfensterumgebung& u) {
    u.ordnerEinrichten();
    u.sitzung_ = shell::Sitzung{};
    u.module_ = std::make_unique<app::ModuleAnmelden>(u.sitzung_);
    u.haupt_ = std::make_unique<shell::mdiVestral>(u.sitzung_, u.module_->registrierte());
    u.haupt_->show();
    u.haupt_->starten(QString());
    QApplication::setActiveWindow(u.haupt_.get());
    QCoreApplication::processEvents();
}

}  // namespace vestral::app::test
