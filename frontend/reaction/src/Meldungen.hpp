#pragma once

// Messages of this module's routines shown through the program's UiServices.

#include "databank/Meldung.hpp"
#include "platform/UiServices.hpp"

#include <QMdiSubWindow>
#include <QWidget>

namespace vestral::reaction {

inline void zeigen(const databank::Meldung& m) {
    using databank::Symbol;
    const platform::Symbol s = m.symbol == Symbol::Stopp    ? platform::Symbol::Fehler
                               : m.symbol == Symbol::Ausruf ? platform::Symbol::Ausruf
                                                            : platform::Symbol::Information;
    platform::ui().meldung(QString::fromStdString(m.titel), QString::fromStdString(m.text), s);
}

// Closes a window with the child window that holds it.
inline void unterfensterSchliessen(QWidget* w) {
    if (auto* sub = qobject_cast<QMdiSubWindow*>(w->parentWidget()))
        sub->close();
    else
        w->close();
}

inline constexpr const char* kTitelNichtMoeglich = "Ausführung nicht möglich";

}  // namespace vestral::reaction
