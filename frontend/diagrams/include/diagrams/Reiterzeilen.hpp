#pragma once

// The tabs of a tab control as rows of buttons above its pages: every tab in view and taking a
// pointer click however many there are, where the control's own bar shows a few and scrolls the
// rest behind two small arrows. The control's bar is hidden; a hidden tab has no button, a
// disabled tab a disabled one.

#include <QWidget>

#include <vector>

class QButtonGroup;
class QGridLayout;
class QTabWidget;
class QToolButton;

namespace vestral::diagrams {

// A tab control for Reiterzeilen: its own bar takes no room, where a hidden bar of a plain tab
// control still counts in its size.
QTabWidget* SeitenOhneLeiste();

class Reiterzeilen : public QWidget {
    Q_OBJECT
public:
    Reiterzeilen(QTabWidget* reiter, int spalten, QWidget* eltern = nullptr);

    // The buttons anew from the tabs' captions, visibility and enabled state, the current tab's
    // pressed.
    void abgleichen();
    // The button of tab `index` (null when the tab has none shown).
    QToolButton* knopf(int index) const;

private:
    void aktuellZeigen(int index);

    QTabWidget* reiter_;
    int spalten_;
    QGridLayout* raster_;
    QButtonGroup* gruppe_;
    std::vector<QToolButton*> knoepfe_;
};

}  // namespace vestral::diagrams
