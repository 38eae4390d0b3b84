#include "runs/frmThAnalysis.hpp"

#include "runs/Ergebnisliste.hpp"
#include "platform/Twips.hpp"


namespace vestral::runs {

frmThAnalysis::frmThAnalysis(const projekt::Arbeitsumgebung& umgebung, QWidget* parent)
    : Textfenster("frmThAnalysis", "txtThAnalysis", QStringLiteral("   Thermodynamische Analyse (editierbar)"),
                  kHilfeAnalyse, parent),
      umgebung_(umgebung) {}

void frmThAnalysis::Form_Load() {
    // as tall as the main window's area lets it be
    resize(platform::px(8300), platform::px(12000));
}

// A missing file or marker gives an empty text, never the text of an earlier run.
std::string frmThAnalysis::textBilden() { return AnalyseText(ErgebnisdateiLesen(), umgebung_.EnglischModus); }

TextfensterDienst<frmThAnalysis>& analyseFenster(const shell::Fensterliste& fenster) {
    return registrierterDienst<TextfensterDienst<frmThAnalysis>>(fenster.frmThAnalysis);
}

}  // namespace vestral::runs
