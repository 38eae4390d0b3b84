#pragma once

// The keys of a child window: Escape for its cancel or close command, Return for its default
// button or the focused button. An open drop-down list takes Escape first: the key closes the list only.

#include <QKeySequence>

class QAbstractButton;
class QPushButton;
class QShortcut;
class QWidget;

namespace vestral::platform {

// Escape presses the button (its window's cancel or close command).
void EscapeKnopf(QAbstractButton* knopf);

// Escape in the window or any of its controls; the caller connects `activated`.
QShortcut* EscapeKuerzel(QWidget* fenster);

// Return or Enter that the focused control does not use itself presses the button, as in a
// dialog, while it is shown and enabled; the button gets the default frame.
void StandardKnopf(QWidget* fenster, QPushButton* knopf);

// Return or Enter on a focused push button presses it (installed once for the application, by
// the windowed programs' application).
void KnopfEingabeEinrichten();

// An open drop-down list or menu takes Escape before any shortcut of the windows (installed once
// for the application; the helpers above install it).
void PopupVorrangEinrichten();

}  // namespace vestral::platform
