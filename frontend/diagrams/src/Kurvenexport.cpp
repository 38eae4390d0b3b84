#include "diagrams/Kurvenexport.hpp"

#include "diagrams/ManuInputDienst.hpp"
#include "diagrams/XYPunktdatei.hpp"
#include "platform/Chartfeld.hpp"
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
#include <QPushButton>
#include <QTabWidget>

namespace vestral::diagrams {

namespace {

QPushButton* exportKnopf(const Kurvenexportquellen& q, const char* name) {
    return q.panel->findChild<QPushButton*>(QString::fromLatin1(name));
}

// The points of the curve in its slot, holes (the chart's marker for a missing value) left out.
std::vector<std::pair<double, double>> kurvenPunkte(const Kurvenexportquellen& q, int k) {
    const platform::Datenreihe& r = q.chart.modell().gruppe(1).reihe(k);
    std::vector<std::pair<double, double>> punkte;
    punkte.reserve(r.xWerte().size());
    for (int p = 1; p <= r.anzahl(); ++p)
        if (!platform::istLuecke(r.y(p))) punkte.emplace_back(r.x(p), r.y(p));
    return curveExportPoints(punkte);
}

// Re-checks the buttons whenever the panel is shown.
class PanelBeobachter : public QObject {
public:
    explicit PanelBeobachter(const Kurvenexportquellen& q) : QObject(q.panel), q_(q) { q.panel->installEventFilter(this); }
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::Show) ExportKnoepfeFreigeben(q_);
        return false;
    }

private:
    Kurvenexportquellen q_;
};

}  // namespace

int ExportKurve(const Kurvenexportquellen& q) {
    // the tab's own slot: tab i always belongs to slot i + 1
    const int k = q.reiter->currentIndex() + 1;
    if (k < 1 || !q.reiter->isTabVisible(k - 1)) return 0;
    return q.speicher.KurveFrei(k) ? 0 : k;
}

void ExportKnoepfeFreigeben(const Kurvenexportquellen& q) {
    const bool kurve = ExportKurve(q) > 0;
    for (const char* name : {"cmdClipboard", "cmdSaveCurveAsXY"})
        if (QPushButton* b = exportKnopf(q, name)) b->setEnabled(kurve);
}

void cmdClipboard_Click(const Kurvenexportquellen& q) {
    const int k = ExportKurve(q);
    if (k == 0) return;
    const char dezimal = q.projekt.umgebung.KommaAlsDezimalzeichen ? ',' : '.';
    QApplication::clipboard()->setText(QString::fromStdString(curveClipboardText(kurvenPunkte(q, k), dezimal)));
}

void cmdSaveCurveAsXY_Click(const Kurvenexportquellen& q) {
    const int k = ExportKurve(q);
    if (k == 0) return;
    projekt::Projekt& p = q.projekt;
    stand::Grafikstand& stand = q.grafik;
    const auto gewaehlt = platform::ui().dateiSpeichern(
        {QStringLiteral("Kurve speichern unter ..."), QString::fromStdString(p.umgebung.XYVerzeichnis),
         QString::fromStdString(stand.XYDatei), QStringLiteral("x-y-Daten (*.XY)"), QStringLiteral("XY")});
    if (!gewaehlt || gewaehlt->isEmpty()) return;
    stand.XYDatei = gewaehlt->toStdString();
    p.umgebung.XYVerzeichnis = (QFileInfo(*gewaehlt).absolutePath() + QLatin1Char('/')).toStdString();
    const FileWriteResult r =
        writeXYFile(std::filesystem::path(stand.XYDatei), "Kurvenpunkte", kurvenPunkte(q, k), p.optionen.Trennzeichen);
    if (!r.ok)
        platform::ui().meldung(QStringLiteral("FEHLER"), QString::fromStdString(r.error), platform::Symbol::Fehler);
}

void cmbSep_Click(const Kurvenexportquellen& q) {
    const int i = q.trennzeichen->currentIndex();
    q.projekt.optionen.Trennzeichen = i == 1 ? "," : i == 2 ? "\t" : ";";
}

void KurvenexportEinrichten(const Kurvenexportquellen& q, QAction* editorEintrag, const shell::Fensterliste& fenster) {
    QObject* ziel = q.panel;
    if (QPushButton* b = exportKnopf(q, "cmdClipboard")) {
        b->setToolTip(QStringLiteral("...für Datenexport nach X-Y-Editor/ Excel / Origin/ ... "));
        platform::verbinde(b, &QPushButton::clicked, ziel, [q] { cmdClipboard_Click(q); });
    }
    if (QPushButton* b = exportKnopf(q, "cmdSaveCurveAsXY")) {
        b->setToolTip(QStringLiteral("...im systemeigenen XY-Editor sichten/editieren "));
        platform::verbinde(b, &QPushButton::clicked, ziel, [q] { cmdSaveCurveAsXY_Click(q); });
    }
    platform::verbinde(q.trennzeichen, &QComboBox::activated, ziel, [q] { cmbSep_Click(q); });
    platform::verbinde(q.reiter, &QTabWidget::currentChanged, ziel, [q] { ExportKnoepfeFreigeben(q); });
    new PanelBeobachter(q);
    if (editorEintrag) {
        editorEintrag->setEnabled(shell::FensterVorhanden(fenster.frmManuInput));
        platform::verbinde(editorEintrag, &QAction::triggered, ziel, [&fenster] { XYEditorNeuOeffnen(fenster); });
    }
}

}  // namespace vestral::diagrams
