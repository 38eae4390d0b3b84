#pragma once

// Example table of the molar standard exergies of 17 elements, with the two ways of computing a
// compound's standard exergy from them. Opened from the substance data editor.

#include "platform/Handlerschutz.hpp"
#include "shell/Fenster.hpp"

#include <QWidget>

#include <array>

class QKeyEvent;
class QPushButton;

namespace vestral::editor {

struct ElementExergie {
    const char* element;  // with its reference state
    int exergie;          // e°(x,oj) / (kJ/kmol)
    int gKonv;            // g°(oj,conv) / (kJ/kmol)
};

// The 17 elements of the table, in its order.
extern const std::array<ElementExergie, 17> kElementExergien;

class frmExergietafel : public QWidget {
    Q_OBJECT
    VESTRAL_GESCHUETZTE_HANDLER
public:
    explicit frmExergietafel(QWidget* parent = nullptr);
    void Form_Load() {}
    void cmdClose_Click();

    QPushButton* cmdClose = nullptr;

protected:
    void keyPressEvent(QKeyEvent* e) override;
};

// Shown at the top of the document area; a second showing brings the open window to the front.
class ExergietafelDienst : public shell::FensterDienstVon<frmExergietafel> {
public:
    explicit ExergietafelDienst(const shell::Dienste& d) : FensterDienstVon(d, [] { return new frmExergietafel(); }) {}
    void zeigen(bool modal) override;
};

}  // namespace vestral::editor
