#pragma once

// A window as a sub-window of a main window's document area, and the size and place of windows:
// a sub-window opens at its window's natural size, wholly inside the visible part of its area
// where it fits, otherwise at the area's size with the window scrolling inside it; a main window
// opens at a size that fits its screen.

#include <QScrollArea>
#include <QSize>

#include <functional>

class QMdiArea;
class QMdiSubWindow;
class QWidget;

namespace vestral::platform {

// Where a sub-window wants to lie in its area, in pixels: its top `oben` below the area's top,
// its left edge `abstand` right of the area's left edge, or with `rechts` its right edge
// `abstand` left of the area's right edge. The wish yields to the area: the window is moved
// (and, when larger, shrunk) until it lies whole in the visible part.
struct Wunschlage {
    int abstand = 0;
    int oben = 0;
    bool rechts = false;
};

// Puts the window into the document area (or brings its sub-window to the front) and shows it.
// A new sub-window takes the window's natural size (the size it was given, or the one its
// layout asks for) and lies whole in the visible part of the area. A window that hides or closes
// itself takes its sub-window with it; `beiVerstecken` runs then.
QMdiSubWindow* InBereichEinbetten(QMdiArea* bereich, QWidget* fenster, std::function<void()> beiVerstecken = {});

// The sub-window that holds an embedded window (null for a window on its own), and the window
// a sub-window holds.
QMdiSubWindow* Unterfenster(const QWidget* fenster);
QWidget* EingebettetesFenster(const QMdiSubWindow* sub);

// Brings the sub-window of an embedded window (or a window of its own) to the front, active, the
// focus on the window's focused control or the window. While the main window is not the active one
// (a message box was open), the focus set here activates the sub-window when the main window is
// active again.
void NachVorne(QWidget* fenster);

// Moves the sub-window of an embedded window to the wished place, as far as the area allows.
void UnterfensterLegen(const QWidget* fenster, Wunschlage wunsch);

// Sizes the sub-window of an embedded window so that the window gets `innen`, as far as the area
// allows (the window scrolls in what is left).
void UnterfensterGroesse(const QWidget* fenster, QSize innen);

// Grows the sub-window of an embedded window until the window's controls fit (never shrinks it),
// as far as the area allows; it is moved back into the area when it grew past an edge.
void UnterfensterAnpassen(QWidget* fenster);

// Widens and heightens the main window of an embedded window, as far as its screen allows, until
// the window's sub-window can take its natural size; then grows the sub-window.
void HauptfensterErweitern(QWidget* fenster);

// The part of a window above (or beside) its command buttons: it scrolls up and down when the
// window is lower than its controls need, never sideways (it is as wide as they need, with room
// for its scroll bar), so the buttons outside it stay in view. It asks for its controls' natural
// size and takes as little height as `zeilen` text lines.
class Rollbereich : public QScrollArea {
public:
    explicit Rollbereich(QWidget* inhalt, QWidget* eltern = nullptr, int zeilen = 5);
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    // Controls added to it or shown in it: the window's layout learns its new sizes, and an
    // embedded window grows towards its natural size as far as its area allows.
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    int zeilen_;
};

// Sets up a main window's document area: it scrolls when a sub-window reaches past its edges.
void BereichEinrichten(QMdiArea* bereich);

// Sizes a top-level window to `anteil` of its screen's free area, at least `kleinste` where the
// screen allows, and puts it whole on that screen (its frame included).
void AufBildschirmLegen(QWidget* haupt, QSize kleinste, double anteil);

}  // namespace vestral::platform
