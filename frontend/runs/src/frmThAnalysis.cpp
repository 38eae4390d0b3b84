#include "runs/frmThAnalysis.hpp"

#include "runs/Ergebnisliste.hpp"
#include "platform/Twips.hpp"

#include <QGuiApplication>
#include <algorithm>
#include <QScreen>

namespace vestral::runs {

frmThAnalysis::frmThAnalysis(QWidget* parent)
    : Textfenster("frmThAnalysis", "txtThAnalysis", QStringLiteral("   Thermodynamische Analyse (editierbar)"),
                  kHilfeAnalyse, parent) {}

void frmThAnalysis::Form_Load() {
    const QScreen* s = QGuiApplication::primaryScreen();
    const int hoehe = s ? s->availableGeometry().height() - platform::px(1860) : 600;
    resize(platform::px(8300), std::max(hoehe, 300));
}

// A missing file or marker gives an empty text, never the text of an earlier run.
std::string frmThAnalysis::textBilden() { return AnalyseText(ErgebnisdateiLesen(), shell::projekt().EnglischModus); }

TextfensterDienst<frmThAnalysis>& analyseFenster() {
    static TextfensterDienst<frmThAnalysis> d;
    return d;
}

}  // namespace vestral::runs
