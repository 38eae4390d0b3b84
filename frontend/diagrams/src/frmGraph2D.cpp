/*
 * The 2D diagram window holds a menu bar, a row of buttons, the chart and floating panels for
 * scaling, settings, curves, points, text and printing that lie over the chart. The constructor
 * only builds the widgets and connects them; Form_Load sizes the window, places the panels and
 * fills chart, panels and menus from the project and graphics state. Which insert and delete
 * entries are enabled follows the chart's content, mostly the occupied slots in speicher_. Chart
 * changes go through a halten() guard followed by aendern(). Panels are dragged through
 * eventFilter, and Esc closes them one at a time, the one opened last first.
 */
#include "diagrams/frmGraph2D.hpp"

#include "diagrams/Ausdehnungsmarken.hpp"
#include "diagrams/Beschriftungen.hpp"
#include "diagrams/Einfuegemenue.hpp"
#include "diagrams/GraphZentrale.hpp"
#include "diagrams/Koordinaten.hpp"
#include "diagrams/Kurvenzeichnen.hpp"
#include "diagrams/Panelbau.hpp"
#include "diagrams/Reinstoffmarken.hpp"
#include "diagrams/Skalierung.hpp"
#include "platform/Benannt.hpp"
#include "platform/Fenstertasten.hpp"
#include "platform/Hilfetaste.hpp"
#include "platform/Sanduhr.hpp"
#include "platform/UiServices.hpp"
#include "shell/Dienste.hpp"
#include "shell/mdiVestral.hpp"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QMdiArea>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QResizeEvent>
#include <QRubberBand>
#include <QScreen>
#include <QShortcut>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <exception>

namespace vestral::diagrams {

namespace {

using platform::benannt;

using platform::AchsenId;

// A screen size set through bildschirmVorgeben. While it is set, it replaces the primary screen
// and makes fenstergroesse ignore the main window.
std::optional<QSize>& bildschirmVorgabe() {
    static std::optional<QSize> s;
    return s;
}

// Falls back to 1024×768 when Qt reports no primary screen.
QSize bildschirm() {
    if (bildschirmVorgabe()) return *bildschirmVorgabe();
    if (const QScreen* s = QGuiApplication::primaryScreen()) return s->size();
    return {1024, 768};
}

// The diagram's size: the main window's document area below the window's place (its frame and
// title bar taken off), or 0.7 of the screen for a window on its own (haupt null).
QSize fenstergroesse(const QSize& schirm, const shell::mdiVestral* haupt) {
    // Example without a main window: a 1920×1080 screen gives 1344×756. An empty document area
    // also falls back to this.
    if (haupt && !bildschirmVorgabe()) {
        const QSize bereich = haupt->mdiBereich()->viewport()->size();
        if (!bereich.isEmpty()) return bereich - QSize(12, TwipsInPixel(1200) + 36);
    }
    return {static_cast<int>(0.7 * schirm.width()), static_cast<int>(0.7 * schirm.height())};
}

// The object name lets findChild find the action again, as is done for mnuManuXY. The last
// argument sets its starting enabled state.
QAction* eintrag(QMenu* m, const QString& text, const QString& name, bool aktiv = true) {
    QAction* a = m->addAction(text);
    a->setObjectName(name);
    a->setEnabled(aktiv);
    return a;
}

// Busy cursor for the length of a scope.
class Sanduhr {
public:
    Sanduhr() { platform::SanduhrAn(); }
    ~Sanduhr() { platform::SanduhrAus(); }
    // Copying is deleted, so each SanduhrAn is matched by exactly one SanduhrAus.
    Sanduhr(const Sanduhr&) = delete;
    Sanduhr& operator=(const Sanduhr&) = delete;
};

// Background colours of the draw button and of the colour, zoom and reset buttons.
const QColor kHellgruen(192, 255, 192);
const QColor kHellgelb(255, 255, 192);

}  // namespace

// An empty value goes back to the real screen.
void frmGraph2D::bildschirmVorgeben(std::optional<QSize> groesse) { bildschirmVorgabe() = groesse; }

// Closing deletes the window. Form_Resize does nothing until Form_Load has run, so sizes and chart
// content come only from Form_Load.
frmGraph2D::frmGraph2D(projekt::Projekt& projekt, stand::Grafikstand& grafik, const stand::Editorstand& editor,
                       const stand::Laufstand& laeufe, shell::Dienste& dienste, QWidget* parent)
    : QWidget(parent), projekt_(projekt), grafik_(grafik), editor_(editor), laeufe_(laeufe), dienste_(dienste) {
    setObjectName(QStringLiteral("frmGraph2D"));
    setWindowTitle(QStringLiteral("2D-Graph"));
    setAttribute(Qt::WA_DeleteOnClose);
    aufbauen();
}

// ---- construction --------------------------------------------------------------------------

void frmGraph2D::aufbauen() {
    // No margins or spacing, so the chart fills all the room the menu and the button row leave.
    auto* v = new QVBoxLayout(this);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(0);
    menue = benannt(new QMenuBar(this), QStringLiteral("menue"));
    // The menu bar is kept inside the widget rather than in the system's global bar, so each
    // window has its own.
    menue->setNativeMenuBar(false);
    v->setMenuBar(menue);
    // The menus are built first: panelsAufbauen connects legend entries made there, and the curve
    // export looks up mnuManuXY by name.
    menueAufbauen();

    cmdDraw = Panelknopf(QStringLiteral("Zeichne Kurve"), "cmdDraw", kHellgruen);
    cmdFarbe = Panelknopf(QStringLiteral("Farb-Vorwahl"), "cmdFarbe", kHellgelb);
    // This button has no caption; its colour shows the preset colour, set through Knopffarbe.
    cmdFarbVorwahl = Panelknopf(QString(), "cmdFarbVorwahl");
    cmdFarbVorwahl->setFixedWidth(TwipsInPixel(252));
    cmdZoom = Panelknopf(QStringLiteral("Zoom"), "cmdZoom", kHellgelb);
    cmdZoomReset = Panelknopf(QStringLiteral("Reset"), "cmdZoomReset", kHellgelb);
    // the short captions say what they do in their tips
    cmdZoom->setToolTip(QStringLiteral(" Ausschnitt vergrößern: Rechteck mit gedrückter linker Maustaste aufziehen (Esc bricht ab) "));
    cmdZoomReset->setToolTip(QStringLiteral(" Zoom beenden: ganzes Diagramm in den eingestellten Koordinaten zeigen "));
    auto* reihe = new QHBoxLayout;
    reihe->setContentsMargins(0, 0, 0, 0);
    for (QPushButton* b : {cmdDraw, cmdFarbe, cmdFarbVorwahl, cmdZoom, cmdZoomReset}) reihe->addWidget(b);
    reihe->addStretch(1);
    v->addLayout(reihe);

    // Stretch factor 1 gives the chart all the height the other rows leave.
    Chart2D1 = benannt(new platform::Chartfeld(this), QStringLiteral("Chart2D1"));
    Chart2D1->setMinimumSize(0, 0);
    v->addWidget(Chart2D1, 1);

    // closes the window; it lies under the chart and the Esc key does not press it
    cmdEscGraph = Panelknopf(QStringLiteral("cmdEscGraph (loescht graf)"), "cmdEscGraph");
    cmdEscGraph->setParent(this);
    cmdEscGraph->hide();
    // hand-over buttons of the XY editor: pressed from outside only
    cmdManuKurve = Panelknopf(QStringLiteral("Kurve"), "cmdManuKurve");
    cmdManuPoints = Panelknopf(QStringLiteral("Punkte"), "cmdManuPoints");
    for (QPushButton* b : {cmdManuKurve, cmdManuPoints}) {
        b->setParent(this);
        b->hide();
    }

    panelsAufbauen();
    KurvenexportEinrichten(exportquellen(), mnuMark->findChild<QAction*>(QStringLiteral("mnuManuXY")),
                           dienste_.fenster);
    mausAufbauen(reihe);
    // The outline shown while a panel is dragged; the panel itself moves only on release.
    umriss_ = new QRubberBand(QRubberBand::Rectangle, this);

    connect(cmdDraw, &QPushButton::clicked, this, [this] { cmdDraw_Click(); });
    connect(cmdManuKurve, &QPushButton::clicked, this, [this] { cmdManuKurve_Click(); });
    connect(cmdManuPoints, &QPushButton::clicked, this, [this] { cmdManuPoints_Click(); });
    connect(cmdEscGraph, &QPushButton::clicked, this, [this] { cmdEscGraph_Click(); });
    connect(cmdZoom, &QPushButton::clicked, this, [this] { cmdZoom_Click(); });
    connect(cmdZoomReset, &QPushButton::clicked, this, [this] { cmdZoomReset_Click(); });
    connect(Chart2D1, &platform::Chartfeld::zoomAusgefuehrt, this, [this] {
        auto halt = Chart2D1->halten();
        Y2Angleichen(Chart2D1->aendern());
    });
    // Both colour buttons open the same dialog. Cancelling leaves the preset unchanged, and
    // VorwahlGewaehlt records that a colour was picked.
    for (QPushButton* b : {cmdFarbe, cmdFarbVorwahl})
        connect(b, &QPushButton::clicked, this, [this] {
            if (const auto f = platform::ui().farbeWaehlen(platform::zuQColor(speicher_.VorwahlFarbe))) {
                speicher_.VorwahlFarbe = platform::ausQColor(*f);
                speicher_.VorwahlGewaehlt = true;
                Knopffarbe(cmdFarbVorwahl, speicher_.VorwahlFarbe);
            }
        });
    auto* esc = platform::EscapeKuerzel(this);
    // The shortcut fires only while the focus is in this window or its children, so Esc in another
    // window closes no panel here.
    esc->setContext(Qt::WidgetWithChildrenShortcut);
    connect(esc, &QShortcut::activated, this, [this] { escTaste(); });
    platform::HilfeTaste(this, kHilfeDiagramm);
}

void frmGraph2D::menueAufbauen() {
    // The picture entries are added disabled and nothing here enables them; opening that menu only
    // hides the panels.
    mnuBildsenden = benannt(menue->addMenu(QStringLiteral("  &Bild ...")), QStringLiteral("mnuBildsenden"));
    for (const char* t : {"... in Clipboard kopieren", "... als Datei speichern", "... drucken",
                          "... als *.OC2-File speichern", "... importieren (*.OC2)"})
        mnuBildsenden->addAction(QString::fromUtf8(t))->setEnabled(false);
    mnuCoord = menue->addAction(QStringLiteral("&Koordinaten"));
    mnuCoord->setObjectName(QStringLiteral("mnuCoord"));

    mnuMark = benannt(menue->addMenu(QStringLiteral("&Einfügen...")), QStringLiteral("mnuMark"));
    mnuAddLegend = eintrag(mnuMark, QStringLiteral("Legende"), "mnuAddLegend", false);
    mnuAddLabels = eintrag(mnuMark, QStringLiteral("alle Kurvenetiketts"), "mnuAddLabels");
    mnuAddText = eintrag(mnuMark, QStringLiteral("Zusatztext"), "mnuAddText", false);
    mnuMarkXiMin = eintrag(mnuMark, QStringLiteral("Markierung Xi(minimal)"), "mnuMarkXiMin");
    mnuMarkxi0 = eintrag(mnuMark, QStringLiteral("Markierung Xi =  0 (Start)"), "mnuMarkxi0");
    mnuMarkXiEq = eintrag(mnuMark, QStringLiteral("Markierung Gleichgewicht"), "mnuMarkXiEq");
    mnuMarkXiMax = eintrag(mnuMark, QStringLiteral("Markierung Xi(maximal)"), "mnuMarkXiMax");
    mnuMarkReinstoffeStart = eintrag(mnuMark, QStringLiteral("Markierung Reinstoffzustand Start"), "mnuMarkReinstoffeStart");
    mnuMarkReinstoffeEnd = eintrag(mnuMark, QStringLiteral("Markierung Reinstoffzustand Ende"), "mnuMarkReinstoffeEnd");
    mnuMarky0 = eintrag(mnuMark, QStringLiteral("Markierung  y = 0"), "mnuMarky0");
    mnuMark->addSeparator();
    mnuChartGraph = benannt(mnuMark->addMenu(QStringLiteral("weitere Funktionskurven Fu(Xi)")),
                            QStringLiteral("mnuChartGraph"));
    // The entries are numbered from 1, matching the index passed to mnuSubGraf_Click.
    for (int i = 1; i <= kFunktionsEintraege; ++i)
        mnuSubGraf[static_cast<std::size_t>(i)] =
            eintrag(mnuChartGraph, FunktionseintragText(i), QStringLiteral("mnuSubGraf_%1").arg(i));
    SubmenuedRz = benannt(mnuChartGraph->addMenu(QStringLiteral("Reaktionsfunktionen = Ableitungen nach Xi")),
                          QStringLiteral("SubmenuedRz"));
    for (int i = 1; i <= kAbleitungsEintraege; ++i)
        mnuSubSubGraf[static_cast<std::size_t>(i)] =
            eintrag(SubmenuedRz, AbleitungseintragText(i), QStringLiteral("mnuSubSubGraf_%1").arg(i));
    mnuMark->addSeparator();
    eintrag(mnuMark, QStringLiteral("manuelle Kurve | Punkte (XY-Editor)"), "mnuManuXY", false);

    mnuDelete = benannt(menue->addMenu(QStringLiteral("&Löschen...")), QStringLiteral("mnuDelete"));
    mnuDelTotal = eintrag(mnuDelete, QStringLiteral("Alles"), "mnuDelTotal", false);
    mnuDelKurv = benannt(mnuDelete->addMenu(QStringLiteral("Kurven")), QStringLiteral("mnuDelKurv"));
    // Entry 0 deletes all curves, and entries 1 to kMaxKurven each delete one slot. All of them
    // start disabled until a curve is stored.
    mnuSubDelKurv[0] = eintrag(mnuDelKurv, QStringLiteral("alle"), "mnuSubDelKurv_0", false);
    for (int k = 1; k <= kMaxKurven; ++k)
        mnuSubDelKurv[static_cast<std::size_t>(k)] =
            eintrag(mnuDelKurv, QStringLiteral("Kurve %1").arg(k), QStringLiteral("mnuSubDelKurv_%1").arg(k), false);
    mnuDelPoints = eintrag(mnuDelete, QStringLiteral("Messpunkte"), "mnuDelPoints", false);
    mnuDelMarkLabels = eintrag(mnuDelete, QStringLiteral("Markierungstexte"), "mnuDelMarkLabels", false);
    mnuDelXiEq = eintrag(mnuDelete, QStringLiteral("Markierung Gleichgewicht"), "mnuDelXiEq", false);
    mnuDelxi0 = eintrag(mnuDelete, QStringLiteral("Markierung Xi = 0"), "mnuDelxi0", false);
    mnuDelXiMin = eintrag(mnuDelete, QStringLiteral("Markierung Xi(minimal)"), "mnuDelXiMin", false);
    mnuDelXiMax = eintrag(mnuDelete, QStringLiteral("Markierung Xi(maximal)"), "mnuDelXiMax", false);
    mnuDelReinstoffeStart = eintrag(mnuDelete, QStringLiteral("Markierung Reinstoffzustand Start"), "mnuDelReinstoffeStart");
    mnuDelReinstoffeEnd = eintrag(mnuDelete, QStringLiteral("Markierung Reinstoffzustand Ende"), "mnuDelReinstoffeEnd");
    mnuDely0 = eintrag(mnuDelete, QStringLiteral("Markierung  y = 0"), "mnuDely0", false);
    mnuDelLegendZeile = eintrag(mnuDelete, QStringLiteral("einzelne Legendenzeilen"), "mnuDelLegendZeile", false);
    mnuDelLegend = eintrag(mnuDelete, QStringLiteral("gesamte Legende"), "mnuDelLegend", false);
    mnuDelLabels = eintrag(mnuDelete, QStringLiteral("alle Kurvenetiketts"), "mnuDelLabels", false);

    mnuDesign = benannt(menue->addMenu(QStringLiteral("&Gestalten...")), QStringLiteral("mnuDesign"));
    mnuKurvenDesign = eintrag(mnuDesign, QStringLiteral("Kurven"), "mnuKurvenDesign", false);
    mnuPunktDesign = eintrag(mnuDesign, QStringLiteral("Messpunkte"), "mnuPunktDesign", false);
    mnuDesignMore = eintrag(mnuDesign, QStringLiteral("Diagramm"), "mnuDesignMore");
    mnuTextDesign = benannt(mnuDesign->addMenu(QStringLiteral("Beschriftungen")), QStringLiteral("mnuTextDesign"));
    static const char* const textEintraege[] = {"Kopftext", "Zusatz-Text", "x-Achsenbeschriftung",
                                                "y-Achsenbeschriftung", "Kurvenetikett/Legende"};
    // Position i is cast to Textart in mnuTextDesign_Click, so these captions must keep that
    // enum's order. mnuAddText relies on 2 being the additional text.
    for (int i = 1; i <= 5; ++i)
        mnuTextDesignEintrag[std::size_t(i)] = eintrag(mnuTextDesign, QString::fromUtf8(textEintraege[i - 1]),
                                                       QStringLiteral("mnuTextDesign_%1").arg(i));

    mnuHaupt = menue->addAction(QStringLiteral("&Hauptmenü"));
    mnuHaupt->setObjectName(QStringLiteral("mnuHaupt"));

    connect(mnuBildsenden, &QMenu::aboutToShow, this, [this] { PanelsAusblenden(); });
    connect(mnuDesign, &QMenu::aboutToShow, this, [this] { mnuDesign_Click(); });
    vorlagenMenueAufbauen();
    // The insert and delete menus refresh their captions and enabled states each time they open.
    connect(mnuMark, &QMenu::aboutToShow, this, [this] { mnuMark_Click(); });
    connect(mnuDelete, &QMenu::aboutToShow, this, [this] { mnuDelete_Click(); });
    for (int i = 1; i <= kFunktionsEintraege; ++i)
        connect(mnuSubGraf[static_cast<std::size_t>(i)], &QAction::triggered, this, [this, i] { mnuSubGraf_Click(i); });
    for (int i = 1; i <= kAbleitungsEintraege; ++i)
        connect(mnuSubSubGraf[static_cast<std::size_t>(i)], &QAction::triggered, this,
                [this, i] { mnuSubSubGraf_Click(i); });
    for (int k = 0; k <= kMaxKurven; ++k)
        connect(mnuSubDelKurv[static_cast<std::size_t>(k)], &QAction::triggered, this,
                [this, k] { mnuSubDelKurv_Click(k); });
    // Each insert and delete entry is tied to one mark kind. markenLoeschEintrag repeats the
    // delete half of this pairing, so the two must be changed together.
    const std::array<std::pair<QAction*, Ausdehnungsmarke>, 5> marken = {{
        {mnuMarkXiEq, Ausdehnungsmarke::Gleichgewicht}, {mnuMarkxi0, Ausdehnungsmarke::Start},
        {mnuMarky0, Ausdehnungsmarke::Null}, {mnuMarkXiMax, Ausdehnungsmarke::Maximal},
        {mnuMarkXiMin, Ausdehnungsmarke::Minimal}}};
    for (const auto& [a, marke] : marken)
        connect(a, &QAction::triggered, this, [this, k = marke] { ausdehnungsmarke(k); });
    const std::array<std::pair<QAction*, Ausdehnungsmarke>, 5> loeschen = {{
        {mnuDelXiEq, Ausdehnungsmarke::Gleichgewicht}, {mnuDelxi0, Ausdehnungsmarke::Start},
        {mnuDely0, Ausdehnungsmarke::Null}, {mnuDelXiMax, Ausdehnungsmarke::Maximal},
        {mnuDelXiMin, Ausdehnungsmarke::Minimal}}};
    for (const auto& [a, marke] : loeschen)
        connect(a, &QAction::triggered, this, [this, k = marke] { ausdehnungsmarkeLoeschen(k); });
    connect(mnuDelTotal, &QAction::triggered, this, [this] { mnuDelTotal_Click(); });
    connect(mnuDelMarkLabels, &QAction::triggered, this, [this] { mnuDelMarkLabels_Click(); });
    connect(mnuDelLabels, &QAction::triggered, this, [this] { mnuDelLabels_Click(); });
    connect(mnuAddLabels, &QAction::triggered, this, [this] { mnuAddLabels_Click(); });
    connect(mnuCoord, &QAction::triggered, this, [this] { mnuCoord_Click(); });
    connect(mnuHaupt, &QAction::triggered, this, [this] { mnuHaupt_Click(); });
    connect(mnuMarkReinstoffeStart, &QAction::triggered, this, [this] { mnuMarkReinstoffeStart_Click(); });
    connect(mnuMarkReinstoffeEnd, &QAction::triggered, this, [this] { mnuMarkReinstoffeEnd_Click(); });
    connect(mnuDelReinstoffeStart, &QAction::triggered, this, [this] { mnuDelReinstoffeStart_Click(); });
    connect(mnuDelReinstoffeEnd, &QAction::triggered, this, [this] { mnuDelReinstoffeEnd_Click(); });
    connect(mnuKurvenDesign, &QAction::triggered, this, [this] { mnuKurvenDesign_Click(); });
    connect(mnuPunktDesign, &QAction::triggered, this, [this] { mnuPunktDesign_Click(); });
    // punktPanel is read only when the entry fires, which is after panelsAufbauen has created it.
    connect(mnuDelPoints, &QAction::triggered, this, [this] { punktPanel->cmdDelPoints_Click(); });
    for (int i = 1; i <= 5; ++i)
        connect(mnuTextDesignEintrag[std::size_t(i)], &QAction::triggered, this, [this, i] { mnuTextDesign_Click(i); });
    connect(mnuAddText, &QAction::triggered, this, [this] { mnuTextDesign_Click(2); });
    connect(mnuDesignMore, &QAction::triggered, this, [this] {
        PanelsAusblenden();
        // rows of tabs above the pages: the panel grows with them (the window holds it in its room)
        QGroupBox* f = einstellungsPanel->fraTabs;
        f->resize(f->size().expandedTo(f->sizeHint()));
        panelOeffnen(f);
    });
}

void frmGraph2D::panelsAufbauen() {
    // skalierungsPanel takes einstellungsPanel, so the settings panel must be created first.
    einstellungsPanel = new Einstellungspanel(this, *Chart2D1);
    skalierungsPanel = new Skalierungspanel(this, *Chart2D1, grafik_, *einstellungsPanel);
    kurvenPanel = new Kurvenpanel(this, *Chart2D1, speicher_);
    punktPanel = new Punktpanel(this, *Chart2D1);
    textPanel = new Textpanel(this, *Chart2D1);
    fraPrintIt = Panelrahmen(this, "fraPrintIt", QStringLiteral("Bild drucken/speichern"), 4212, 3372, cmdPrint_Esc,
                             "cmdPrint_Esc", QStringLiteral("Abbrechen"));
    bildPanelAufbauen();
    // Every panel, the coordinate panel included, can be dragged and starts at least as large as
    // its contents need.
    for (QGroupBox* f : {einstellungsPanel->fraTabs, kurvenPanel->fraKurven, punktPanel->fraPunkte,
                         textPanel->fraSchrift, fraPrintIt, skalierungsPanel->fraCoordInput}) {
        f->installEventFilter(this);  // dragged by the mouse
        f->resize(f->size().expandedTo(f->sizeHint()));
    }

    connect(einstellungsPanel, &Einstellungspanel::legendeGeschaltet, this, [this](bool an) { legendeZeigen(an); });
    connect(kurvenPanel, &Kurvenpanel::legendeGeschaltet, this, [this](bool an) { legendeZeigen(an); });
    connect(mnuAddLegend, &QAction::triggered, this, [this] { mnuAddLegend_Click(); });
    connect(mnuDelLegend, &QAction::triggered, this, [this] { mnuDelLegend_Click(); });
    connect(mnuDelLegendZeile, &QAction::triggered, this, [this] { mnuDelLegendZeile_Click(); });
    // Hiding the labels also clears the curve panel's label boxes, and the delete entry follows
    // the switch.
    connect(einstellungsPanel, &Einstellungspanel::etikettenGeschaltet, this, [this](bool sichtbar) {
        if (!sichtbar) kurvenPanel->etikettenBoxenSetzen(false);
        mnuDelLabels->setEnabled(sichtbar);
    });
    connect(kurvenPanel, &Kurvenpanel::etikettGezeigt, this, [this] { mnuDelLabels->setEnabled(true); });
    connect(kurvenPanel, &Kurvenpanel::vorwahlFarbeGesetzt, this,
            [this](platform::Farbe c) { Knopffarbe(cmdFarbVorwahl, c); });
    // The curve panel's own delete runs the same path as the menu, so menus and tabs stay in step.
    connect(kurvenPanel, &Kurvenpanel::kurveLoeschen, this, [this](int k) { mnuSubDelKurv_Click(k); });
    connect(textPanel, &Textpanel::zusatztextGeaendert, this, [this](bool einfuegbar) { mnuAddText->setEnabled(einfuegbar); });
}

// Bundles the curve panel's widgets with the chart and the state that the curve export works on.
Kurvenexportquellen frmGraph2D::exportquellen() {
    return {kurvenPanel->fraKurven, kurvenPanel->tabKurven, kurvenPanel->cmbSep, *Chart2D1, speicher_, projekt_, grafik_};
}

// ---- load ----------------------------------------------------------------------------------

void frmGraph2D::Form_Load() {
    Sanduhr sanduhr;
    const projekt::Projekt& p = projekt_;
    const stand::Grafikstand& g = grafik_;
    const QSize schirm = bildschirm();
    // Curves of an earlier load are dropped from the store, and the chart is set up afresh below.
    speicher_ = Kurvenspeicher{};
    // The window is never made smaller than the layout's minimum, and the chart size in twips is
    // taken from this window size.
    resize(fenstergroesse(schirm, dienste_.mdi).expandedTo(minimumSizeHint()));
    const ChartMasse masse = ChartGroesse(width() * kTwipsProPixel, height() * kTwipsProPixel);
    {
        // All chart changes of the load happen under this one hold.
        auto halt = Chart2D1->halten();
        // A diagram from the XY editor gets only the draw button; the colour buttons and the
        // insert and delete menus are hidden.
        const bool editor = g.GrafikAusEditor;
        cmdDraw->setVisible(editor);
        cmdFarbe->setVisible(!editor);
        cmdFarbVorwahl->setVisible(!editor);
        mnuMark->menuAction()->setVisible(!editor);
        mnuDelete->menuAction()->setVisible(!editor);

        // Positions are in twips measured from below the menu bar. The settings panel sits at the
        // right edge, or at 0 when it is wider than the window.
        skalierungsPanel->fraCoordInput->move(imFenster({1460, 0}));
        einstellungsPanel->fraTabs->move(std::max(0, width() - einstellungsPanel->fraTabs->width()), imFenster({0, 300}).y());
        textPanel->fraSchrift->move(imFenster({0, 1500}));
        fraPrintIt->move(imFenster({0, 0}));
        kurvenPanel->fraKurven->move(imFenster({0, 300}));
        punktPanel->fraPunkte->move(imFenster({7080, 1560}));

        ChartEinrichten(Chart2D1->aendern(), g.Diagramm, schirm.width(), masse);
        mnuDelKurv->setEnabled(false);
        // Every delete-curve entry starts visible and disabled; mnuDelete_Click later enables the
        // ones whose slot holds a curve.
        for (QAction* a : mnuSubDelKurv) {
            a->setVisible(true);
            a->setEnabled(false);
        }
        Knopffarbe(cmdFarbVorwahl, speicher_.VorwahlFarbe);

        for (QAction* a : {mnuDelXiEq, mnuDelxi0, mnuDelXiMax, mnuDelXiMin, mnuDelMarkLabels, mnuDely0, mnuDelLegend,
                           mnuDelLegendZeile, mnuDelReinstoffeStart})
            a->setEnabled(false);
        for (QAction* a : {mnuDelTotal, mnuDelLabels, mnuAddLabels, mnuSubGraf[3]}) a->setEnabled(true);
        // Pure-substance marks are offered only for graphics kinds below 12, and only for the
        // start or end that the project's definition provides.
        const bool funktion = g.GrafikArt < 12;
        const int d = p.bedingungen.AnfangsEndDefinition;
        const bool start = funktion && projekt::ReinstoffeAmAnfang(d);
        const bool ende = funktion && projekt::ReinstoffeAmEnde(d);
        mnuMarkReinstoffeStart->setVisible(start);
        mnuDelReinstoffeStart->setVisible(start);
        mnuMarkReinstoffeEnd->setVisible(ende);
        mnuDelReinstoffeEnd->setVisible(ende);
        // When an end of the extent is preset, the equilibrium entry is captioned as the end mark.
        mnuMarkXiEq->setText(p.bedingungen.XiEndeVorgabe ? QStringLiteral("Markierung Xi(Ende)")
                                             : QStringLiteral("Markierung Gleichgewicht"));
        einstellungsPanel->seiteZeigen(kSeiteKoordinaten);
        // the bounds as the set-up confirms them, without a message for a diagram still empty
        GrafikPaarSetzen(grafik_.GrafikArt, grafik_.GrafikBereiche, grafik_.Diagramm);
        // The panels load after the bounds are set, so they show the confirmed values.
        kurvenPanel->laden();
        punktPanel->laden();
        kurvenEintragAbgleichen();
        einstellungsPanel->laden();
        textPanel->laden();
        skalierungsPanel->laden();
        legendeLaden();
        legendenMenues();
        mnuAddText->setEnabled(ZusatztextEinfuegbar(Chart2D1->modell()));
        bildPanelLaden();
        Chart2D1->zoomModusSetzen(false);
    }
    // Set only after everything is loaded; Form_Resize checks it, so a resize during loading
    // leaves the chart alone.
    geladen_ = true;
    platform::ui().mauszeigerSetzen(platform::kZeigerStandard);
}

// ---- frame ---------------------------------------------------------------------------------

void frmGraph2D::Form_Resize() {
    if (!geladen_) return;
    const ChartMasse masse = ChartGroesse(width() * kTwipsProPixel, height() * kTwipsProPixel);
    auto halt = Chart2D1->halten();
    ChartGroesseAnwenden(Chart2D1->aendern(), masse);
    // A chart with no width or height left is hidden instead of drawn.
    Chart2D1->setVisible(masse.breite > 0 && masse.hoehe > 0);
    // the bars' ranges follow the chart's size
    einstellungsPanel->leistenAbgleichen();
    textPanel->positionsLeistenAbgleichen();
}

void frmGraph2D::resizeEvent(QResizeEvent* e) {
    QWidget::resizeEvent(e);
    Form_Resize();
}

void frmGraph2D::Form_Activate() {
    // Runs on every activation, so a separator changed in the options shows when the user comes
    // back to this window.
    kurvenPanel->trennzeichenZeigen(projekt_.optionen.Trennzeichen);
}

bool frmGraph2D::event(QEvent* e) {
    if (e->type() == QEvent::WindowActivate) Form_Activate();
    return QWidget::event(e);
}

// The coordinate panel is not among these, so it stays open when a menu hides the others.
void frmGraph2D::PanelsAusblenden() {
    for (QGroupBox* f : {einstellungsPanel->fraTabs, kurvenPanel->fraKurven, punktPanel->fraPunkte, textPanel->fraSchrift,
                         fraPrintIt})
        f->hide();
}

void frmGraph2D::panelOeffnen(QGroupBox* f) {
    // Moving f to the end of geoeffnet_, without keeping duplicates, makes Esc close the panel
    // opened last first.
    imFensterHalten(f);
    f->show();
    f->raise();
    geoeffnet_.erase(std::remove(geoeffnet_.begin(), geoeffnet_.end(), f), geoeffnet_.end());
    geoeffnet_.push_back(f);
}

void frmGraph2D::escTaste() {
    // Stale entries are dropped: panels already deleted, whose QPointer is then null, and panels
    // hidden some other way. One Esc closes one panel, and the coordinate panel closes through its
    // own Esc handler. Nothing happens when no panel is open.
    while (!geoeffnet_.empty()) {
        QPointer<QGroupBox> f = geoeffnet_.back();
        geoeffnet_.pop_back();
        if (!f || f->isHidden()) continue;
        if (f == skalierungsPanel->fraCoordInput) skalierungsPanel->cmdCoord_Esc_Click();
        else f->hide();
        return;
    }
}

void frmGraph2D::imFensterHalten(QGroupBox* f) const {
    const int oben = imFenster({0, 0}).y();
    // The room is the part of the window below the menu bar.
    const QRect raum(0, oben, width(), std::max(0, height() - oben));
    // a panel larger than the room shrinks as far as its contents let it
    f->resize(std::max(std::min(f->width(), raum.width()), f->minimumSizeHint().width()),
              std::max(std::min(f->height(), raum.height()), f->minimumSizeHint().height()));
    // Example: in a room 800 wide, a panel 300 wide at x 700 moves to 500. A panel wider than the
    // room stays at the left edge.
    const int links = std::clamp(f->x(), raum.left(), std::max(raum.left(), raum.right() + 1 - f->width()));
    const int hoch = std::clamp(f->y(), raum.top(), std::max(raum.top(), raum.bottom() + 1 - f->height()));
    f->move(links, hoch);
}

QPoint frmGraph2D::imFenster(QPointF twips) const {
    // While the menu bar is not visible, its size hint gives the offset instead of its height, as
    // when Form_Load places panels before the window shows.
    const int menueHoehe = menue->isVisible() ? menue->height() : menue->sizeHint().height();
    return {TwipsInPixel(twips.x()), TwipsInPixel(twips.y()) + menueHoehe};
}

void frmGraph2D::panelZiehenBeginnen(QPointF versatz) {
    // The grab point inside the panel, in twips, kept until the drop.
    ZiehVersatzX = versatz.x();
    ZiehVersatzY = versatz.y();
}

void frmGraph2D::Chart2D1_DragDrop(QWidget* quelle, QPointF ablage) {
    if (!quelle) return;
    const QPoint ort = imFenster(AblageOrt({ZiehVersatzX, ZiehVersatzY}, ablage));
    // wholly on the chart
    const QRect chart = Chart2D1->geometry();
    // A panel larger than the chart is pinned to the chart's top left corner.
    const int links = std::clamp(ort.x(), chart.left(), std::max(chart.left(), chart.right() + 1 - quelle->width()));
    const int oben = std::clamp(ort.y(), chart.top(), std::max(chart.top(), chart.bottom() + 1 - quelle->height()));
    quelle->move(links, oben);
}

bool frmGraph2D::eventFilter(QObject* obj, QEvent* e) {
    // the panels are dragged by the mouse
    auto* f = qobject_cast<QGroupBox*>(obj);
    if (!f) return false;
    // The cast is used only in the mouse cases below.
    auto* maus = static_cast<QMouseEvent*>(e);
    switch (e->type()) {
    // A press anywhere on the panel starts a drag: the outline takes the panel's geometry, and the
    // press position inside the panel becomes the grab offset.
    case QEvent::MouseButtonPress:
        gezogen_ = f;
        panelZiehenBeginnen(maus->position() * kTwipsProPixel);
        umriss_->setGeometry(f->geometry());
        umriss_->show();
        umriss_->raise();
        return true;
    case QEvent::MouseMove:
        // Moves over a panel that is not being dragged are passed on.
        if (gezogen_ != f) return false;
        umriss_->move(mapFromGlobal(maus->globalPosition().toPoint()) -
                      QPoint(TwipsInPixel(ZiehVersatzX), TwipsInPixel(ZiehVersatzY)));
        return true;
    case QEvent::MouseButtonRelease: {
        // The panel moves only when released over the visible chart; anywhere else the drag ends
        // and the panel stays where it was.
        if (gezogen_ != f) return false;
        gezogen_ = nullptr;
        umriss_->hide();
        const QPoint imChart = Chart2D1->mapFromGlobal(maus->globalPosition().toPoint());
        if (Chart2D1->isVisible() && Chart2D1->rect().contains(imChart))
            Chart2D1_DragDrop(f, QPointF(imChart) * kTwipsProPixel);
        return true;
    }
    default: return false;
    }
}

void frmGraph2D::cmdEscGraph_Click() { close(); }

void frmGraph2D::closeEvent(QCloseEvent* e) {
    // Form_QueryUnload runs before the event is passed on; the base handler accepts the close, and
    // the window is then deleted.
    Form_QueryUnload();
    QWidget::closeEvent(e);
}

void frmGraph2D::Form_QueryUnload() {
    Chart2D1->zoomModusSetzen(false);
    platform::ui().mauszeigerSetzen(platform::kZeigerStandard);
    // The results window's draw button is relabelled only when that window is loaded.
    if (shell::FormGeladen(dienste_.fenster.frmCalcResults))
        dienste_.fenster.frmCalcResults->grafikKnopfText("Kurve zeichnen");
}

void frmGraph2D::mnuHaupt_Click() { shell::FensterZeigen(dienste_.fenster.frmPhantom, false); }

// ---- drawing -------------------------------------------------------------------------------

void frmGraph2D::cmdDraw_Click() {
    Sanduhr sanduhr;
    PanelsAusblenden();
    auto halt = Chart2D1->halten();
    const platform::Achse& y = Chart2D1->modell().achse(AchsenId::Y);
    // The drawing is given the Y axis's displayed range. Marks for pure substances found while
    // drawing come back through reinstoffMarke.
    const Zeichnung z = KurveZeichnen(quellen(), projekt_.umgebung, speicher_, Chart2D1->aendern(), y.anzeigeMin.wert,
                                      y.anzeigeMax.wert, [this](bool ende) { reinstoffMarke(ende); });
    // Drawing never disables the delete entries; they are enabled once at least one curve is
    // stored.
    if (speicher_.KurvenAnzahl() > 0) {
        mnuDelKurv->setEnabled(true);
        mnuSubDelKurv[0]->setEnabled(true);
    }
    kurvenEintragAbgleichen();
    if (z.etikettGesetzt) mnuDelLabels->setEnabled(true);
}

void frmGraph2D::cmdManuKurve_Click() {
    const Punktliste& punkte = grafik_.ManuPunkte;
    if (punkte.empty()) return;
    auto halt = Chart2D1->halten();
    platform::Chartmodell& m = Chart2D1->aendern();
    // When NeueKurveAnlegen returns nothing, no curve is made and the menus stay as they were.
    const auto k = speicher_.NeueKurveAnlegen(m, punkte, grafik_.Diagramm.XMax);
    if (!k) return;
    Kurvenspeicher::KurvenpunkteSetzen(m, *k, punkte);
    mnuDelKurv->setEnabled(true);
    mnuSubDelKurv[0]->setEnabled(true);
    kurvenEintragAbgleichen();
}

void frmGraph2D::cmdManuPoints_Click() {
    const Punktliste& punkte = grafik_.ManuPunkte;
    mnuDelTotal->setEnabled(true);
    mnuPunktDesign->setEnabled(true);
    punktPanel->punkteUebernommen(speicher_.VorwahlFarbe);
    auto halt = Chart2D1->halten();
    platform::Chartmodell& m = Chart2D1->aendern();
    // Measured points go into group 2, series 1 of the chart model, apart from the curves.
    platform::Datenreihe& r = m.gruppe(2).reihe(1);
    r.legendenText = QStringLiteral("1");
    platform::Achse& y2 = m.achse(AchsenId::Y2);
    // The Y2 axis takes the Y axis's displayed range, so points and curves share one scale.
    y2.anzeigeMin = m.achse(AchsenId::Y).anzeigeMin;
    y2.anzeigeMax = m.achse(AchsenId::Y).anzeigeMax;
    // Points are read from index 1 to n; entry 0 of ManuPunkte holds the count, as collectHandOver
    // stores it.
    const int n = Punktzahl(punkte);
    if (n > 0) {
        std::vector<double> xs, ys;
        for (int i = 1; i <= n; ++i) {
            xs.push_back(punkte[static_cast<std::size_t>(i)].x);
            ys.push_back(punkte[static_cast<std::size_t>(i)].y);
        }
        r.stil.symbolFarbe = speicher_.VorwahlFarbe;
        r.stil.linienMuster = 1;
        r.gezeigt = true;
        r.punkteSetzen(xs, ys);
    }
    // The delete entry is enabled even when no point was set.
    mnuDelPoints->setEnabled(true);
}

// ---- pure-substance marks ------------------------------------------------------------------

void frmGraph2D::reinstoffMarke(bool ende) {
    // When ReinstoffMarkeMoeglich says no, nothing happens, and no menu entry is enabled either.
    if (!ReinstoffMarkeMoeglich(grafik_)) return;
    mnuDelTotal->setEnabled(true);
    mnuDelMarkLabels->setEnabled(true);
    (ende ? mnuDelReinstoffeEnd : mnuDelReinstoffeStart)->setEnabled(true);
    auto halt = Chart2D1->halten();
    ReinstoffMarkeSetzen(Chart2D1->aendern(), grafik_, ende, speicher_.VorwahlFarbe);
}

// The entry is disabled before the chart is changed. This also runs from mnuDelTotal when no such
// mark exists.
void frmGraph2D::reinstoffMarkeLoeschen(bool ende) {
    (ende ? mnuDelReinstoffeEnd : mnuDelReinstoffeStart)->setEnabled(false);
    auto halt = Chart2D1->halten();
    ReinstoffMarkeLoeschen(Chart2D1->aendern(), ende);
}

void frmGraph2D::mnuMarkReinstoffeStart_Click() { reinstoffMarke(false); }
void frmGraph2D::mnuMarkReinstoffeEnd_Click() { reinstoffMarke(true); }
void frmGraph2D::mnuDelReinstoffeStart_Click() { reinstoffMarkeLoeschen(false); }
void frmGraph2D::mnuDelReinstoffeEnd_Click() { reinstoffMarkeLoeschen(true); }

// ---- bounds --------------------------------------------------------------------------------

void frmGraph2D::mnuCoord_Click() {
    PanelsAusblenden();
    skalierungsPanel->koordinatenFuellen(skalierungsPanel->coord);
    panelOeffnen(skalierungsPanel->fraCoordInput);
    skalierungsPanel->coord[1]->setFocus();
}

void frmGraph2D::cmdCoord_OK_Click() { skalierungsPanel->cmdCoord_OK_Click(); }

// ---- insert and delete menus ---------------------------------------------------------------

void frmGraph2D::mnuMark_Click() {
    // Runs each time the menu opens, so the captions follow the current process mode.
    const Einfuegetexte t = EinfuegemenueTexte(projekt_.bedingungen.ProzessModus);
    mnuSubGraf[1]->setText(t.funktionZ);
    mnuSubGraf[kFunktionsEintraege]->setText(t.waermekapazitaet);
    for (int i = 1; i <= kAbleitungsEintraege; ++i)
        mnuSubSubGraf[static_cast<std::size_t>(i)]->setText(t.ableitungen[static_cast<std::size_t>(i - 1)]);
    // Only Form_Load enables this entry again.
    if (!t.zweiteAbleitung) mnuSubGraf[3]->setEnabled(false);
    PanelsAusblenden();
}

void frmGraph2D::mnuDelete_Click() {
    PanelsAusblenden();
    // Each slot's entry is enabled exactly when the slot holds a curve. "alle" is enabled when any
    // slot does, and it is never disabled here.
    for (int k = 1; k <= kMaxKurven; ++k) {
        const bool belegt = !speicher_.KurveFrei(k);
        mnuSubDelKurv[static_cast<std::size_t>(k)]->setEnabled(belegt);
        if (belegt) mnuSubDelKurv[0]->setEnabled(true);
    }
}

void frmGraph2D::mnuSubGraf_Click(int index) {
    // The kind is written into grafik_ before drawing, so it stays there after the draw.
    grafik_.GrafikArt = static_cast<std::int16_t>(FunktionskurveArt(index, projekt_.bedingungen.ProzessModus));
    cmdDraw_Click();
}

void frmGraph2D::mnuSubSubGraf_Click(int index) {
    grafik_.GrafikArt = static_cast<std::int16_t>(AbleitungskurveArt(index));
    // Derivative kinds come from AbleitungskurveArt alone, without the process mode.
    cmdDraw_Click();
}

void frmGraph2D::mnuSubDelKurv_Click(int index) {
    auto halt = Chart2D1->halten();
    if (index == 0) {
        // Tabs are hidden before the store is freed, while KurveFrei still tells which slots held
        // curves. Tab k-1 belongs to curve k.
        for (int k = 1; k <= kMaxKurven; ++k)
            if (!speicher_.KurveFrei(k)) kurvenPanel->tabKurven->setTabVisible(k - 1, false);
        speicher_.alleFreigeben(Chart2D1->aendern());
        kurvenPanel->reiterNeuOrdnen();
        kurvenEintragAbgleichen();
        mnuDelKurv->setEnabled(false);
        mnuDelLabels->setEnabled(false);
        return;
    }
    // a free slot has no curve to delete
    if (!speicher_.KurveLoeschen(Chart2D1->aendern(), index)) return;
    mnuSubDelKurv[static_cast<std::size_t>(index)]->setEnabled(false);
    kurvenPanel->tabKurven->setTabVisible(index - 1, false);
    kurvenPanel->reiterNeuOrdnen();
    kurvenEintragAbgleichen();
    // The curve panel closes along with the last curve.
    if (speicher_.KurvenAnzahl() == 0) {
        kurvenPanel->fraKurven->hide();
        mnuDelKurv->setEnabled(false);
        mnuDelLabels->setEnabled(false);
    }
}

void frmGraph2D::mnuDelTotal_Click() {
    // Deletes the curves first, then the five extent marks, then both pure-substance marks.
    // Measured points and the legend are not touched here.
    mnuSubDelKurv_Click(0);
    for (Ausdehnungsmarke k : {Ausdehnungsmarke::Start, Ausdehnungsmarke::Maximal, Ausdehnungsmarke::Minimal,
                               Ausdehnungsmarke::Null, Ausdehnungsmarke::Gleichgewicht})
        ausdehnungsmarkeLoeschen(k);
    mnuDelReinstoffeStart_Click();
    mnuDelReinstoffeEnd_Click();
}

void frmGraph2D::mnuDelLabels_Click() {
    mnuDelLabels->setEnabled(false);
    mnuAddLabels->setEnabled(true);
    auto halt = Chart2D1->halten();
    // Covers every curve slot, whether used or not.
    for (int k = 1; k <= kMaxKurven; ++k) Chart2D1->aendern().etikett(k).sichtbar = false;
    kurvenPanel->etikettenBoxenSetzen(false);
}

void frmGraph2D::mnuAddLabels_Click() {
    mnuAddLabels->setEnabled(false);
    mnuDelLabels->setEnabled(true);
    auto halt = Chart2D1->halten();
    for (int k = 1; k <= kMaxKurven; ++k) Chart2D1->aendern().etikett(k).sichtbar = true;
    kurvenPanel->etikettenBoxenSetzen(true);
}

void frmGraph2D::mnuDelMarkLabels_Click() {
    auto halt = Chart2D1->halten();
    for (int k = 26; k <= kReihenGruppe1; ++k) Chart2D1->aendern().etikett(k).sichtbar = false;
}

namespace {

// Uses the same pairing as menueAufbauen; any value outside the enum falls back to the equilibrium
// entry.
QAction* markenLoeschEintrag(const frmGraph2D& f, Ausdehnungsmarke k) {
    switch (k) {
    case Ausdehnungsmarke::Gleichgewicht: return f.mnuDelXiEq;
    case Ausdehnungsmarke::Start: return f.mnuDelxi0;
    case Ausdehnungsmarke::Null: return f.mnuDely0;
    case Ausdehnungsmarke::Maximal: return f.mnuDelXiMax;
    case Ausdehnungsmarke::Minimal: return f.mnuDelXiMin;
    }
    return f.mnuDelXiEq;
}

}  // namespace

void frmGraph2D::ausdehnungsmarke(Ausdehnungsmarke k) {
    Markensetzung s;
    {
        // This hold ends at the closing brace, before any message box shows.
        auto halt = Chart2D1->halten();
        const std::vector<WideReal>& ergXi = laeufe_.Ergebnis.ErgXi;
        // Takes the extent value at index 1 of the results, or 0 when the results have no such
        // entry.
        const WideReal xi = ergXi.size() > 1 ? ergXi[1] : WideReal(0.0);
        s = AusdehnungsmarkeSetzen(Chart2D1->aendern(), {projekt_.komponenten, projekt_.reaktionen, projekt_.bedingungen}, grafik_, xi, k,
                                   speicher_.VorwahlFarbe);
    }
    // On refusal the hint is shown and no menu changes.
    if (!s.gesetzt) {
        platform::ui().meldung(QStringLiteral("Hinweis"), s.hinweis, platform::Symbol::Information);
        return;
    }
    mnuDelTotal->setEnabled(true);
    mnuDelMarkLabels->setEnabled(true);
    markenLoeschEintrag(*this, k)->setEnabled(true);
}

void frmGraph2D::ausdehnungsmarkeLoeschen(Ausdehnungsmarke k) {
    markenLoeschEintrag(*this, k)->setEnabled(false);
    auto halt = Chart2D1->halten();
    AusdehnungsmarkeLoeschen(Chart2D1->aendern(), k);
}

// ---- zoom ----------------------------------------------------------------------------------

void frmGraph2D::cmdZoom_Click() {
    PanelsAusblenden();
    // The cross cursor stays while zoom mode is on; cmdZoomReset and Form_QueryUnload put the
    // standard one back.
    platform::ui().mauszeigerSetzen(kZeigerKreuz);
    auto halt = Chart2D1->halten();
    Chart2D1->aendern().achse(AchsenId::X).ursprungPlatzierung = 2;
    Chart2D1->aendern().achse(AchsenId::Y).ursprungPlatzierung = 2;
    Chart2D1->zoomModusSetzen(true);
}

void frmGraph2D::cmdZoomReset_Click() {
    auto halt = Chart2D1->halten();
    Chart2D1->zoomZuruecksetzen();
    Chart2D1->zoomModusSetzen(false);
    platform::ui().mauszeigerSetzen(platform::kZeigerStandard);
    // The set bounds are applied again through the coordinate panel's OK, and then Y2 and the
    // scaling are brought in line.
    cmdCoord_OK_Click();
    Y2Angleichen(Chart2D1->aendern());
    for (int i : {1, 0, 1, 0}) skalierungsPanel->optScaling_Click(i);
}

// ---- panels opened from the menus ----------------------------------------------------------

void frmGraph2D::mnuDesign_Click() {
    PanelsAusblenden();
    kurvenEintragAbgleichen();
}

void frmGraph2D::kurvenEintragAbgleichen() {
    // The curve design entry needs at least one stored curve.
    mnuKurvenDesign->setEnabled(speicher_.KurvenAnzahl() >= 1);
    kurvenPanel->punktKnopfAbgleichen();
}

void frmGraph2D::mnuKurvenDesign_Click() {
    PanelsAusblenden();
    kurvenPanel->reiterZeigen();
    panelOeffnen(kurvenPanel->fraKurven);
    kurvenPanel->reiterNeuOrdnen();
}

void frmGraph2D::mnuTextDesign_Click(int index) {
    const auto art = static_cast<Textart>(index);
    // Curve text is styled on the curve panel, so the selection is stored and that panel opens
    // instead.
    if (art == Textart::Kurven) {
        textPanel->TextAuswahl = art;
        mnuKurvenDesign_Click();
        return;
    }
    textPanel->zeigen(art);
    panelOeffnen(textPanel->fraSchrift);
    textPanel->schrift->setFocus();
}

void frmGraph2D::mnuPunktDesign_Click() {
    PanelsAusblenden();
    panelOeffnen(punktPanel->fraPunkte);
}

// ---- legend and curve labels ---------------------------------------------------------------

void frmGraph2D::legendeLaden() {
    // The settings panel loads its legend state before the curve panel does.
    einstellungsPanel->legendeLaden();
    kurvenPanel->legendeLaden();
}

void frmGraph2D::legendenMenues() {
    // The add entry is enabled exactly when the delete entries are not.
    const bool an = Chart2D1->modell().legende.sichtbar;
    mnuDelLegend->setEnabled(an);
    mnuDelLegendZeile->setEnabled(an);
    mnuAddLegend->setEnabled(!an);
}

void frmGraph2D::etikettenMenues() {
    bool gezeigt = false, verborgen = false;
    // Both entries can be enabled at once when some labels are shown and others hidden.
    for (int k = 1; k <= kMaxKurven; ++k) (Chart2D1->modell().etikett(k).sichtbar ? gezeigt : verborgen) = true;
    mnuDelLabels->setEnabled(gezeigt);
    mnuAddLabels->setEnabled(verborgen);
}

// The chart, the menus and both panels' legend boxes are set together, whichever of them switched.
void frmGraph2D::legendeZeigen(bool an) {
    Chart2D1->aendern().legende.sichtbar = an;
    legendenMenues();
    kurvenPanel->legendenBoxenSetzen(an);
    einstellungsPanel->legendenBoxSetzen(an);
}

void frmGraph2D::mnuAddLegend_Click() {
    // The legend is refused while no curve has a legend text.
    if (KeineLegendentexte(Chart2D1->modell())) {
        const QString umbruch = QString::fromStdString(projekt_.umgebung.Zeilenumbruch);
        platform::ui().meldung(QStringLiteral("Ausführung nicht möglich"),
                               QStringLiteral("keine Legendentexte angegeben") + umbruch + umbruch +
                                   QStringLiteral("=> gestalten Kurve"),
                               platform::Symbol::Fehler);
        return;
    }
    legendeZeigen(true);
}

void frmGraph2D::mnuDelLegend_Click() { legendeZeigen(false); }

// Only explains how to remove a legend line; nothing is removed here.
void frmGraph2D::mnuDelLegendZeile_Click() {
    const QString umbruch = QString::fromStdString(projekt_.umgebung.Zeilenumbruch);
    platform::ui().meldung(QStringLiteral("Hinweis"),
                           QStringList{QStringLiteral("Entfernen einer Legendenzeile:"), QStringLiteral("1. Menü Gestalten/Kurve"),
                                       QStringLiteral("2. Auswahl der Kurven-Nr."), QStringLiteral("3. Löschen des Legendentexts")}
                               .join(umbruch),
                           platform::Symbol::Information);
}
}  // namespace vestral::diagrams
