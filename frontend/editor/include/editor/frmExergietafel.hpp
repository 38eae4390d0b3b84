#pragma once

// Example table of the standard exergies of 17 elements (reference environment after
// Diederichsen) with the two ways of computing a compound's standard exergy from it.

#include <array>

#include <QWidget>

class QKeyEvent;
class QPushButton;

namespace vestral::editor {

// One row of the table: element with its reference state, e° and g°conv in kJ/kmol.
struct ElementExergie {
    const char* Element;
    int Exergie;
    int GKonv;
};
const std::array<ElementExergie, 17>& ElementExergien();

class frmExergietafel : public QWidget {
public:
    explicit frmExergietafel(QWidget* parent = nullptr);

    void Form_Load();
    void cmdClose_Click();

    QPushButton* cmdClose = nullptr;

protected:
    void keyPressEvent(QKeyEvent* e) override;
};

}  // namespace vestral::editor
