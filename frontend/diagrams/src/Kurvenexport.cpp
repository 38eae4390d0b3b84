#include "diagrams/Kurvenexport.hpp"

#include "diagrams/ManuInputDienst.hpp"
#include "diagrams/XYPunktdatei.hpp"
#include "diagrams/frmGraph2D.hpp"
#include "platform/Handlerschutz.hpp"
#include "platform/UiServices.hpp"
#include "shell/Declare.hpp"
#include "shell/Dienste.hpp"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QEvent>
#include <QFileInfo>
#include <QGroupBox>
#include <QMenu>
#include <QPushButton>
#include <QTabWidget>

namespace vestral::diagrams {

namespace {

QPushButton* exportKnopf(const frmGraph2D& g, const char* name) {
    return g.fraKurven->findChild<QPushButton*>(QString::fromLatin1(name));
}

// The points of the curve in its slot, holes left out.
std::vector<std::pair<double, double>> kurvenPunkte(const frmGraph2D& g, int k) {
    const platform::Datenreihe& r = g.Chart2D1->modell().gruppe(1).reihe(k);
    std::vector<std::pair<double, double>> punkte;
    punkte.reserve(r.xWerte().size());
    for (int p = 1; p <= r.anzahl(); ++p) punkte.emplace_back(r.x(p), r.y(p));
    return curveExportPoints(punkte);
}

// Re-checks the buttons whenever the panel is shown.
class PanelBeobachter : public QObject {
public:
    explicit PanelBeobachter(frmGraph2D& g) : QObject(g.fraKurven), g_(g) { g.fraKurven->installEventFilter(this); }
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::Show) ExportKnoepfeFreigeben(g_);
        return false;
    }

private:
    frmGraph2D& g_;
};

}  // namespace

int ExportKurve(const frmGraph2D& g) {
    // the tab's own slot: tab i always belongs to slot i + 1
    const int k = g.tabKurven->currentIndex() + 1;
    if (k < 1 || !g.tabKurven->isTabVisible(k - 1)) return 0;
    auto& speicher = const_cast<frmGraph2D&>(g).speicher();
    return speicher.KurveFrei(k) ? 0 : k;
}

void ExportKnoepfeFreigeben(frmGraph2D& g) {
    const bool kurve = ExportKurve(g) > 0;
    for (const char* name : {"cmdClipboard", "cmdSaveCurveAsXY"})
        if (QPushButton* b = exportKnopf(g, name)) b->setEnabled(kurve);
}

void cmdClipboard_Click(frmGraph2D& g) {
    const int k = ExportKurve(g);
    if (k == 0) return;
    const char dezimal = g.projekt().umgebung.KommaAlsDezimalzeichen ? ',' : '.';
    QApplication::clipboard()->setText(QString::fromStdString(curveClipboardText(kurvenPunkte(g, k), dezimal)));
}

void cmdSaveCurveAsXY_Click(frmGraph2D& g) {
    const int k = ExportKurve(g);
    if (k == 0) return;
    projekt::Projekt& p = g.projekt();
    stand::Grafikstand& stand = g.grafikstand();
    const auto gewaehlt = platform::ui().dateiSpeichern(
        {QStringLiteral("Kurve speichern unter ..."), QString::fromStdString(p.umgebung.XYVerzeichnis),
         QString::fromStdString(stand.XYDatei), QStringLiteral("x-y-Daten (*.XY)"), QStringLiteral("XY")});
    if (!gewaehlt || gewaehlt->isEmpty()) return;
    stand.XYDatei = gewaehlt->toStdString();
    p.umgebung.XYVerzeichnis = (QFileInfo(*gewaehlt).absolutePath() + QLatin1Char('/')).toStdString();
    const FileWriteResult r =
        writeXYFile(std::filesystem::path(stand.XYDatei), "Kurvenpunkte", kurvenPunkte(g, k), p.optionen.Trennzeichen);
    if (!r.ok)
        platform::ui().meldung(QStringLiteral("FEHLER"), QString::fromStdString(r.error), platform::Symbol::Fehler);
}

void cmbSep_Click(frmGraph2D& g) {
    const int i = g.cmbSep->currentIndex();
    g.projekt().optionen.Trennzeichen = i == 1 ? "," : i == 2 ? "\t" : ";";
}

void KurvenexportEinrichten(frmGraph2D& g, const shell::Fensterliste& fenster) {
    if (QPushButton* b = exportKnopf(g, "cmdClipboard")) {
        b->setToolTip(QStringLiteral("...für Datenexport nach X-Y-Editor/ Excel / Origin/ ... "));
        platform::verbinde(b, &QPushButton::clicked, &g, [&g] { cmdClipboard_Click(g); });
    }
    if (QPushButton* b = exportKnopf(g, "cmdSaveCurveAsXY")) {
        b->setToolTip(QStringLiteral("...im systemeigenen XY-Editor sichten/editieren "));
        platform::verbinde(b, &QPushButton::clicked, &g, [&g] { cmdSaveCurveAsXY_Click(g); });
    }
    platform::verbinde(g.cmbSep, &QComboBox::activated, &g, [&g] { cmbSep_Click(g); });
    platform::verbinde(g.tabKurven, &QTabWidget::currentChanged, &g, [&g] { ExportKnoepfeFreigeben(g); });
    new PanelBeobachter(g);
    if (auto* editor = g.mnuMark->findChild<QAction*>(QStringLiteral("mnuManuXY"))) {
        editor->setEnabled(shell::FensterVorhanden(fenster.frmManuInput));
        platform::verbinde(editor, &QAction::triggered, &g, [&fenster] { XYEditorNeuOeffnen(fenster); });
    }
}

}  // namespace vestral::diagrams
