#pragma once

// A window as a sub-window of a main window's document area.

#include <functional>

class QMdiArea;
class QMdiSubWindow;
class QWidget;

namespace vestral::platform {

// Puts the window into the document area (or brings its sub-window to the front) and shows it.
// A window that hides or closes itself takes its sub-window with it; `beiVerstecken` runs then.
QMdiSubWindow* InBereichEinbetten(QMdiArea* bereich, QWidget* fenster, std::function<void()> beiVerstecken = {});

// Grows the sub-window of an embedded window until the window's controls fit (never shrinks it).
void UnterfensterAnpassen(QWidget* fenster);

}  // namespace vestral::platform
