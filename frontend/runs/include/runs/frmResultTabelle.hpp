#pragma once

// The result summary window: the text of the whole calculation with the block copied from the
// solver's result file; editable and printable.

#include "stand/Laufstand.hpp"
#include "runs/Textfenster.hpp"

namespace vestral::runs {

inline constexpr int kHilfeErgebnisliste = 12121;

class frmResultTabelle : public Textfenster {
    Q_OBJECT
public:
    // The summary fills the project's UNIFAC activity coefficients.
    frmResultTabelle(projekt::Projekt& projekt, const stand::Laufstand& laeufe, QWidget* parent = nullptr);
    void Form_Load();
    QPlainTextEdit* txtDetails() const { return textfeld; }

protected:
    std::string textBilden() override;

private:
    projekt::Projekt& projekt_;
    const stand::Laufstand& laeufe_;
};

// The registered service of the window.
TextfensterDienst<frmResultTabelle>& ergebnislisteFenster(const shell::Fensterliste& fenster);

}  // namespace vestral::runs
