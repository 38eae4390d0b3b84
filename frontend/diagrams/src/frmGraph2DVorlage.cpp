// The diagram window's templates: saving the chart, loading one and taking over its curves,
// marks, measured points, legend texts and bounds.

#include "diagrams/Diagrammvorlage.hpp"
#include "diagrams/Messpunkte.hpp"
#include "diagrams/frmGraph2D.hpp"

#include "platform/UiServices.hpp"
#include "shell/Dienste.hpp"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QTabWidget>

namespace vestral::diagrams {

namespace {

// The title of every message this file shows.
const QString kMeldungTitel = QStringLiteral("Diagrammvorlage");

// The entry of that text in the menu, added when it is not there yet.
QAction* menueEintrag(QMenu* menue, const QString& text, const QString& name) {
    // Scans every entry and keeps the last one with equal text, so building the menu again reuses
    // it instead of adding a duplicate. The entry is always renamed and enabled, including one
    // that already existed.
    QAction* a = nullptr;
    for (QAction* e : menue->actions())
        if (e->text() == text) a = e;
    if (!a) a = menue->addAction(text);
    a->setObjectName(name);
    a->setEnabled(true);
    return a;
}

}  // namespace

void frmGraph2D::vorlagenMenueAufbauen() {
    // Both entries go into the send-picture menu; their object names let other code find them.
    mnuSaveCFG = menueEintrag(mnuBildsenden, QStringLiteral("... als *.OC2-File speichern"), QStringLiteral("mnuSaveCFG"));
    mnuLoadCFG = menueEintrag(mnuBildsenden, QStringLiteral("... importieren (*.OC2)"), QStringLiteral("mnuLoadCFG"));
    connect(mnuSaveCFG, &QAction::triggered, this, [this] { mnuSaveCFG_Click(); });
    connect(mnuLoadCFG, &QAction::triggered, this, [this] { mnuLoadCFG_Click(); });
}

void frmGraph2D::mnuSaveCFG_Click() {
    // A reference, so the folder chosen in the dialog is written back into the project's
    // environment.
    std::string& ordner = projekt_.umgebung.VorlagenVerzeichnis;
    const auto datei = platform::ui().dateiSpeichern(VorlageSpeichernDialog(ordner));
    // A cancelled dialog leaves both the folder and the file untouched.
    if (!datei) return;
    // The folder is remembered before saving, so it stays set even when VorlageSpeichern then
    // reports an error.
    ordner = VorlagenOrdner(*datei);
    // VorlageSpeichern returns an error text on failure and an empty optional on success.
    if (const auto fehler = VorlageSpeichern(Chart2D1->modell(), *datei))
        platform::ui().meldung(kMeldungTitel, *fehler, platform::Symbol::Fehler);
}

void frmGraph2D::mnuLoadCFG_Click() {
    std::string& ordner = projekt_.umgebung.VorlagenVerzeichnis;
    const auto datei = platform::ui().dateiOeffnen(VorlageLadenDialog(ordner));
    if (!datei) return;
    VorlageGeladen g = VorlageLaden(*datei);
    if (!g.modell) {
        // the diagram stays as it was
        platform::ui().meldung(kMeldungTitel, g.meldung, platform::Symbol::Fehler);
        return;
    }
    // The folder is remembered only once the template has loaded; a failed load keeps the old one.
    ordner = VorlagenOrdner(*datei);
    // The handle lives to the end of the method, covering the model change and the whole
    // take-over.
    auto halt = Chart2D1->halten();
    Chart2D1->modellSetzen(*g.modell);
    // The state is read back from the chart's model after modellSetzen, not from the loaded
    // object.
    vorlageUebernehmen(VorlagenstandLesen(Chart2D1->modell()));
}

void frmGraph2D::vorlageUebernehmen(const Vorlagenstand& s) {
    // curve slots and their delete entries
    for (int k = 1; k <= kMaxKurven; ++k) {
        // Slots run from 1 to kMaxKurven. Index 0 of mnuSubDelKurv is the entry for all curves,
        // enabled below whenever any slot is in use.
        const bool belegt = s.kurve[std::size_t(k)];
        if (belegt) speicher_.belegen(k);
        else speicher_.freigeben(k);
        mnuSubDelKurv[std::size_t(k)]->setEnabled(belegt);
    }
    const bool kurven = s.kurven() > 0;
    mnuDelKurv->setEnabled(kurven);
    mnuSubDelKurv[0]->setEnabled(kurven);
    kurvenEintragAbgleichen();

    // each drawn mark its own delete entry
    const std::array<std::pair<QAction*, int>, 5> marken = {{{mnuDelXiEq, int(Ausdehnungsmarke::Gleichgewicht)},
                                                             {mnuDelxi0, int(Ausdehnungsmarke::Start)},
                                                             {mnuDely0, int(Ausdehnungsmarke::Null)},
                                                             {mnuDelXiMax, int(Ausdehnungsmarke::Maximal)},
                                                             {mnuDelXiMin, int(Ausdehnungsmarke::Minimal)}}};
    // Each mark's delete entry is enabled only while that mark's series is drawn.
    for (const auto& [eintrag, reihe] : marken) eintrag->setEnabled(s.markeGezeichnet(reihe));
    // The start and end entries each cover two series, a line and a symbol; either one being drawn
    // enables the entry.
    mnuDelReinstoffeStart->setEnabled(s.markeGezeichnet(kMarkeStartLinie) || s.markeGezeichnet(kMarkeStartSymbol));
    mnuDelReinstoffeEnd->setEnabled(s.markeGezeichnet(kMarkeEndeLinie) || s.markeGezeichnet(kMarkeEndeSymbol));
    mnuDelMarkLabels->setEnabled(s.irgendeineMarke());
    // The entry that deletes everything is enabled as soon as there is any curve, any mark or the
    // measured-point set.
    mnuDelTotal->setEnabled(kurven || s.irgendeineMarke() || s.messpunkte);

    // the measured-point set
    mnuDelPoints->setEnabled(s.messpunkte);
    mnuPunktDesign->setEnabled(s.messpunkte);
    punktPanel->vorlageUebernehmen(s.messpunkte);

    // legend boxes and the legend's menu entries
    legendeLaden();
    // The legend boxes are loaded first, so the menu updates that follow see the loaded legend.
    legendenMenues();
    etikettenMenues();

    // the bounds: Diagramm from the axes, confirmed through the coordinate panel; spacing automatic
    stand::DiagrammSatz& d = grafik_.Diagramm;
    // The bounds are written into Diagramm before the coordinate dialog opens. The dialog
    // therefore shows the template's axes, and its OK commits them.
    d.XMin = s.xMin;
    d.XMax = s.xMax;
    d.YMin = s.yMin;
    d.YMax = s.yMax;
    mnuCoord_Click();
    cmdCoord_OK_Click();
    // Switches the scaling option to 1, 0, 1 and 0 in turn, then marks option 0 as checked.
    for (int i : {1, 0, 1, 0}) skalierungsPanel->optScaling_Click(i);
    skalierungsPanel->optScaling[0]->setChecked(true);
}

}  // namespace vestral::diagrams
