#pragma once

// The thermodynamic analysis window: the German or English analysis section of the solver's
// result file, each line indented; editable and printable.

#include "runs/Textfenster.hpp"

namespace vestral::runs {

inline constexpr int kHilfeAnalyse = 12122;

class frmThAnalysis : public Textfenster {
    Q_OBJECT
public:
    explicit frmThAnalysis(const projekt::Arbeitsumgebung& umgebung, QWidget* parent = nullptr);
    void Form_Load();
    QPlainTextEdit* txtThAnalysis() const { return textfeld; }

protected:
    std::string textBilden() override;

private:
    const projekt::Arbeitsumgebung& umgebung_;
};

// The registered service of the window.
TextfensterDienst<frmThAnalysis>& analyseFenster(const shell::Fensterliste& fenster);

}  // namespace vestral::runs
