#pragma once

// The result summary window: the text of the whole calculation with the block copied from the
// solver's result file; editable and printable.

#include "runs/Textfenster.hpp"

namespace vestral::runs {

inline constexpr int kHilfeErgebnisliste = 12121;

class frmResultTabelle : public Textfenster {
    Q_OBJECT
public:
    explicit frmResultTabelle(QWidget* parent = nullptr);
    void Form_Load();
    QPlainTextEdit* txtDetails() const { return textfeld; }

protected:
    std::string textBilden() override;
};

TextfensterDienst<frmResultTabelle>& ergebnislisteFenster();

}  // namespace vestral::runs
