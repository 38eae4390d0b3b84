#include "diagrams/frmGraph2D.hpp"
#include "diagrams/Kurvenexport.hpp"

#include "common/number_text.hpp"
#include "diagrams/Ausdehnungsmarken.hpp"
#include "diagrams/Beschriftungen.hpp"
#include "diagrams/Messpunkte.hpp"
#include "diagrams/Einfuegemenue.hpp"
#include "diagrams/GraphZentrale.hpp"
#include "diagrams/Koordinaten.hpp"
#include "diagrams/Kurvenzeichnen.hpp"
#include "diagrams/Reinstoffmarken.hpp"
#include "diagrams/Skalierung.hpp"
#include "diagrams/Diagrammeinstellungen.hpp"
#include "diagrams/Kurvengestaltung.hpp"
#include "platform/Hilfetaste.hpp"
#include "platform/Benannt.hpp"
#include "platform/UiServices.hpp"
#include "shell/Dienste.hpp"
#include "shell/mdiVestral.hpp"
#include "platform/Sanduhr.hpp"
#include "shell/ZahlFeld.hpp"
#include "platform/Fenstertasten.hpp"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QResizeEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QKeySequence>
#include <QMdiArea>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPushButton>
#include <QButtonGroup>
#include <QRadioButton>
#include <QCheckBox>
#include <QSpinBox>
#include <QRubberBand>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QScreen>
#include <QShortcut>
#include <QTabWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <exception>

namespace vestral::diagrams {

namespace {

using platform::benannt;

using platform::AchsenId;

std::optional<QSize>& bildschirmVorgabe() {
    static std::optional<QSize> s;
    return s;
}

QSize bildschirm() {
    if (bildschirmVorgabe()) return *bildschirmVorgabe();
    if (const QScreen* s = QGuiApplication::primaryScreen()) return s->size();
    return {1024, 768};
}

int px(double twips) { return static_cast<int>(std::lround(twips / kTwipsProPixel)); }

// The diagram's size: the main window's document area below the window's place (its frame and
// title bar taken off), or 0.7 of the screen for a window on its own (haupt null).
QSize fenstergroesse(const QSize& schirm, const shell::mdiVestral* haupt) {
    if (haupt && !bildschirmVorgabe()) {
        const QSize bereich = haupt->mdiBereich()->viewport()->size();
        if (!bereich.isEmpty()) return bereich - QSize(12, px(1200) + 36);
    }
    return {static_cast<int>(0.7 * schirm.width()), static_cast<int>(0.7 * schirm.height())};
}

QPushButton* knopf(const QString& text, const char* name, const QColor& farbe = QColor()) {
    auto* b = benannt(new QPushButton(text), QString::fromLatin1(name));
    if (farbe.isValid())
        b->setStyleSheet(QStringLiteral("QPushButton { background-color: %1; }").arg(farbe.name()));
    return b;
}

void knopfFarbe(QPushButton* b, platform::Farbe f) {
    b->setStyleSheet(QStringLiteral("QPushButton { background-color: %1; }").arg(platform::zuQColor(f).name()));
}

// A row of a grid: the label (as the box's buddy) in column 0, the box in column 1.
void beschrifteteZeile(QGridLayout* g, int r, const QString& text, QWidget* w) {
    auto* l = new QLabel(text);
    l->setBuddy(w);
    g->addWidget(l, r, 0);
    g->addWidget(w, r, 1);
}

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
    Sanduhr(const Sanduhr&) = delete;
    Sanduhr& operator=(const Sanduhr&) = delete;
};

const QColor kHellgruen(192, 255, 192);
const QColor kHellgelb(255, 255, 192);

}  // namespace

void frmGraph2D::bildschirmVorgeben(std::optional<QSize> groesse) { bildschirmVorgabe() = groesse; }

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
    auto* v = new QVBoxLayout(this);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(0);
    menue = benannt(new QMenuBar(this), QStringLiteral("menue"));
    menue->setNativeMenuBar(false);
    v->setMenuBar(menue);
    menueAufbauen();

    cmdDraw = knopf(QStringLiteral("Zeichne Kurve"), "cmdDraw", kHellgruen);
    cmdFarbe = knopf(QStringLiteral("Farb-Vorwahl"), "cmdFarbe", kHellgelb);
    cmdFarbVorwahl = knopf(QString(), "cmdFarbVorwahl");
    cmdFarbVorwahl->setFixedWidth(px(252));
    cmdZoom = knopf(QStringLiteral("Zoom"), "cmdZoom", kHellgelb);
    cmdZoomReset = knopf(QStringLiteral("Reset"), "cmdZoomReset", kHellgelb);
    // the short captions say what they do in their tips
    cmdZoom->setToolTip(QStringLiteral(" Ausschnitt vergrößern: Rechteck mit gedrückter linker Maustaste aufziehen (Esc bricht ab) "));
    cmdZoomReset->setToolTip(QStringLiteral(" Zoom beenden: ganzes Diagramm in den eingestellten Koordinaten zeigen "));
    auto* reihe = new QHBoxLayout;
    reihe->setContentsMargins(0, 0, 0, 0);
    for (QPushButton* b : {cmdDraw, cmdFarbe, cmdFarbVorwahl, cmdZoom, cmdZoomReset}) reihe->addWidget(b);
    reihe->addStretch(1);
    v->addLayout(reihe);

    Chart2D1 = benannt(new platform::Chartfeld(this), QStringLiteral("Chart2D1"));
    Chart2D1->setMinimumSize(0, 0);
    v->addWidget(Chart2D1, 1);

    // closes the window; it lies under the chart and the Esc key does not press it
    cmdEscGraph = knopf(QStringLiteral("cmdEscGraph (loescht graf)"), "cmdEscGraph");
    cmdEscGraph->setParent(this);
    cmdEscGraph->hide();
    // hand-over buttons of the XY editor: pressed from outside only
    cmdManuKurve = knopf(QStringLiteral("Kurve"), "cmdManuKurve");
    cmdManuPoints = knopf(QStringLiteral("Punkte"), "cmdManuPoints");
    for (QPushButton* b : {cmdManuKurve, cmdManuPoints}) {
        b->setParent(this);
        b->hide();
    }

    panelsAufbauen();
    KurvenexportEinrichten(*this, dienste_.fenster);
    mausAufbauen(reihe);
    umriss_ = new QRubberBand(QRubberBand::Rectangle, this);

    connect(cmdDraw, &QPushButton::clicked, this, [this] { cmdDraw_Click(); });
    connect(cmdManuKurve, &QPushButton::clicked, this, [this] { cmdManuKurve_Click(); });
    connect(cmdManuPoints, &QPushButton::clicked, this, [this] { cmdManuPoints_Click(); });
    connect(cmdEscGraph, &QPushButton::clicked, this, [this] { cmdEscGraph_Click(); });
    for (QPushButton* b : {cmdFarbe, cmdFarbVorwahl})
        connect(b, &QPushButton::clicked, this, [this] {
            if (const auto f = platform::ui().farbeWaehlen(platform::zuQColor(speicher_.VorwahlFarbe))) {
                speicher_.VorwahlFarbe = platform::ausQColor(*f);
                speicher_.VorwahlGewaehlt = true;
                knopfFarbe(cmdFarbVorwahl, speicher_.VorwahlFarbe);
            }
        });
    auto* esc = platform::EscapeKuerzel(this);
    esc->setContext(Qt::WidgetWithChildrenShortcut);
    connect(esc, &QShortcut::activated, this, [this] { escTaste(); });
    platform::HilfeTaste(this, kHilfeDiagramm);
}

void frmGraph2D::menueAufbauen() {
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
    for (int i = 1; i <= 5; ++i)
        mnuTextDesignEintrag[std::size_t(i)] = eintrag(mnuTextDesign, QString::fromUtf8(textEintraege[i - 1]),
                                                       QStringLiteral("mnuTextDesign_%1").arg(i));

    mnuHaupt = menue->addAction(QStringLiteral("&Hauptmenü"));
    mnuHaupt->setObjectName(QStringLiteral("mnuHaupt"));

    for (QMenu* m : {mnuBildsenden, mnuDesign})
        connect(m, &QMenu::aboutToShow, this, [this] { PanelsAusblenden(); });
    vorlagenMenueAufbauen();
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
    connect(mnuDelPoints, &QAction::triggered, this, [this] { cmdDelPoints_Click(); });
    for (int i = 1; i <= 5; ++i)
        connect(mnuTextDesignEintrag[std::size_t(i)], &QAction::triggered, this, [this, i] { mnuTextDesign_Click(i); });
    connect(mnuAddText, &QAction::triggered, this, [this] { mnuTextDesign_Click(2); });
    connect(mnuDesignMore, &QAction::triggered, this, [this] {
        PanelsAusblenden();
        panelOeffnen(fraTabs);
    });
}

QGroupBox* frmGraph2D::panel(const char* name, const QString& titel, int breiteTw, int hoeheTw,
                             QPushButton*& schliessen, const char* knopfName, const QString& knopfText) {
    auto* f = benannt(new QGroupBox(titel, this), QString::fromLatin1(name));
    f->setAutoFillBackground(true);
    schliessen = knopf(knopfText, knopfName);
    auto* v = new QVBoxLayout(f);
    v->addStretch(1);
    auto* unten = new QHBoxLayout;
    unten->addStretch(1);
    unten->addWidget(schliessen);
    v->addLayout(unten);
    f->resize(px(breiteTw), px(hoeheTw));
    f->hide();
    f->installEventFilter(this);
    connect(schliessen, &QPushButton::clicked, f, &QWidget::hide);
    return f;
}

void frmGraph2D::panelsAufbauen() {
    fraTabs = panel("fraTabs", QStringLiteral("Diagramm-Einstellungen"), 5892, 4332, cmdTabs_OK, "cmdTabs_OK",
                    QStringLiteral("Schließen"));
    tabDesign = benannt(new QTabWidget(fraTabs), QStringLiteral("tabDesign"));
    static const char* const reiter[] = {"Gitter", "Rahmen", "Design-Muster", "Ränder", "Legende", "Achs.-Koordinaten",
                                         "Skalierung", "Achs.-Ursprung", "Achs.-Ziffern", "Kurven-Etikett",
                                         "log <=> lin", "Markierungen"};
    for (int i = 0; i < 12; ++i) {
        auto* seite = new QWidget;
        tabDesign->addTab(seite, QString::fromUtf8(reiter[i]));
        tabDesign->setTabEnabled(i, i == 5);
    }
    auto* achsen = new QGridLayout(tabDesign->widget(5));
    auto* coordRaster = new QGridLayout;
    static const char* const namen[] = {"", "x(min)", "x(max)", "y(min)", "y(max)"};
    fraCoordInput = panel("fraCoordInput", QStringLiteral("Diagramm-Koordinaten"), 2412, 3372, cmdCoord_Esc,
                          "cmdCoord_Esc", QStringLiteral("Abbrechen"));
    for (int i = 1; i <= 4; ++i) {
        const auto ix = static_cast<std::size_t>(i);
        for (auto [boxen, raster, name] : {std::tuple{&coord, coordRaster, "coord"}, std::tuple{&Tabcoord, achsen, "Tabcoord"}}) {
            auto* b = benannt(new QLineEdit, QStringLiteral("%1_%2").arg(QString::fromLatin1(name)).arg(i));
            auto* l = new QLabel(QString::fromLatin1(namen[i]));
            l->setBuddy(b);
            raster->addWidget(l, i - 1, 0);
            raster->addWidget(b, i - 1, 1);
            (*boxen)[ix] = b;
        }
    }
    for (const auto* boxen : {&coord, &Tabcoord})
        for (int i = 1; i <= 4; ++i) {
            QLineEdit* b = (*boxen)[static_cast<std::size_t>(i)];
            QLineEdit* naechste = (*boxen)[static_cast<std::size_t>(i % 4 + 1)];
            new shell::ZahlFeld(b, [naechste] { naechste->setFocus(); });
            b->installEventFilter(this);  // after the key filter, so it sees the keys first
        }
    cmdTabCoord_OK = knopf(QStringLiteral("Übernehmen"), "cmdTabCoord_OK");
    achsen->addWidget(cmdTabCoord_OK, 4, 1);
    achsen->setRowStretch(5, 1);
    tabDesign->setCurrentIndex(5);
    static_cast<QVBoxLayout*>(fraTabs->layout())->insertWidget(0, tabDesign, 1);
    skalierungsSeitenAufbauen();
    einstellungsSeitenAufbauen();
    etikettenSeitenAufbauen();
    legendenSeiteAufbauen();

    cmdCoord_OK = knopf(QStringLiteral("OK"), "cmdCoord_OK");
    auto* coordV = static_cast<QVBoxLayout*>(fraCoordInput->layout());
    coordV->insertLayout(0, coordRaster);
    static_cast<QHBoxLayout*>(coordV->itemAt(coordV->count() - 1)->layout())->insertWidget(1, cmdCoord_OK);
    disconnect(cmdCoord_Esc, nullptr, fraCoordInput, nullptr);

    fraKurven = panel("fraKurven", QStringLiteral("Kurvengestaltung"), 5172, 5772, cmdKurven_OK, "cmdKurven_OK",
                      QStringLiteral("Schließen"));
    cmbSep = benannt(new QComboBox, QStringLiteral("cmbSep"));
    static_cast<QVBoxLayout*>(fraKurven->layout())->insertWidget(0, cmbSep);
    kurvenPanelAufbauen();
    fraPunkte = panel("fraPunkte", QStringLiteral("Messpunkt-Gestaltung"), 3732, 4092, cmdPunkte_OK, "cmdPunkte_OK",
                      QStringLiteral("Schließen"));
    fraSchrift = panel("fraSchrift", QStringLiteral("  Kopftext  "), 6135, 2532, cmdSchrift_OK, "cmdSchrift_OK",
                       QStringLiteral("Schließen"));
    textPanelAufbauen();
    punktPanelAufbauen();
    fraPrintIt = panel("fraPrintIt", QStringLiteral("Bild drucken/speichern"), 4212, 3372, cmdPrint_Esc, "cmdPrint_Esc",
                       QStringLiteral("Abbrechen"));
    bildPanelAufbauen();
    for (QGroupBox* f : {fraTabs, fraKurven, fraPunkte, fraSchrift, fraPrintIt, fraCoordInput})
        f->resize(f->size().expandedTo(f->sizeHint()));

    connect(cmdCoord_OK, &QPushButton::clicked, this, [this] { cmdCoord_OK_Click(); });
    connect(cmdCoord_Esc, &QPushButton::clicked, this, [this] { cmdCoord_Esc_Click(); });
    connect(cmdTabCoord_OK, &QPushButton::clicked, this, [this] { cmdTabCoord_OK_Click(); });
}

// ---- load ----------------------------------------------------------------------------------

void frmGraph2D::Form_Load() {
    Sanduhr sanduhr;
    const projekt::Projekt& p = projekt_;
    const stand::Grafikstand& g = grafik_;
    const QSize schirm = bildschirm();
    speicher_ = Kurvenspeicher{};
    resize(fenstergroesse(schirm, dienste_.mdi).expandedTo(minimumSizeHint()));
    const ChartMasse masse = ChartGroesse(width() * kTwipsProPixel, height() * kTwipsProPixel);
    {
        auto halt = Chart2D1->halten();
        const bool editor = g.GrafikAusEditor;
        cmdDraw->setVisible(editor);
        cmdFarbe->setVisible(!editor);
        cmdFarbVorwahl->setVisible(!editor);
        mnuMark->menuAction()->setVisible(!editor);
        mnuDelete->menuAction()->setVisible(!editor);

        fraCoordInput->move(imFenster({1460, 0}));
        fraTabs->move(std::max(0, width() - fraTabs->width()), imFenster({0, 300}).y());
        fraSchrift->move(imFenster({0, 1500}));
        fraPrintIt->move(imFenster({0, 0}));
        fraKurven->move(imFenster({0, 300}));
        fraPunkte->move(imFenster({7080, 1560}));

        ChartEinrichten(Chart2D1->aendern(), g.Diagramm, schirm.width(), masse);
        mnuDelKurv->setEnabled(false);
        for (QAction* a : mnuSubDelKurv) {
            a->setVisible(true);
            a->setEnabled(false);
        }
        knopfFarbe(cmdFarbVorwahl, speicher_.VorwahlFarbe);

        for (QAction* a : {mnuDelXiEq, mnuDelxi0, mnuDelXiMax, mnuDelXiMin, mnuDelMarkLabels, mnuDely0, mnuDelLegend,
                           mnuDelLegendZeile, mnuDelReinstoffeStart})
            a->setEnabled(false);
        for (QAction* a : {mnuDelTotal, mnuDelLabels, mnuAddLabels, mnuSubGraf[3]}) a->setEnabled(true);
        const bool funktion = g.GrafikArt < 12;
        const int d = p.bedingungen.AnfangsEndDefinition;
        const bool start = funktion && projekt::ReinstoffeAmAnfang(d);
        const bool ende = funktion && projekt::ReinstoffeAmEnde(d);
        mnuMarkReinstoffeStart->setVisible(start);
        mnuDelReinstoffeStart->setVisible(start);
        mnuMarkReinstoffeEnd->setVisible(ende);
        mnuDelReinstoffeEnd->setVisible(ende);
        mnuMarkXiEq->setText(p.bedingungen.XiEndeVorgabe ? QStringLiteral("Markierung Xi(Ende)")
                                             : QStringLiteral("Markierung Gleichgewicht"));
        tabDesign->setCurrentIndex(5);
        koordinatenFuellen(coord);
        koordinatenFuellen(Tabcoord);
        // the bounds as the set-up confirms them, without a message for a diagram still empty
        GrafikPaarSetzen(grafik_.GrafikArt, grafik_.GrafikBereiche, grafik_.Diagramm);
        for (int k = 1; k <= kMaxKurven; ++k) {
            const auto ix = static_cast<std::size_t>(k);
            cmbKStil[ix]->setCurrentIndex(1);
            UpDown1_KBreite[ix]->setValue(1);
            txtLabel[ix]->setText(EtikettGrundtext(k));
            chkEinzelLabelSichtbar[ix]->setChecked(true);
            knopfFarbe(cmdKurvenFarbe[ix], KurvenFarbe(k));
            tabKurven->setTabVisible(k - 1, false);
            tabKurven->setTabText(k - 1, QString());
        }
        mnuKurvenDesign->setEnabled(true);
        einstellungenLaden();
        optScaling[0]->setChecked(true);
        optScaling_Click(0);
        optStandardOrigin[0]->setChecked(true);
        fraOrigin->hide();
        optXZiffern[0]->setChecked(true);
        optYZiffern[0]->setChecked(true);
        legendeLaden();
        legendenMenues();
        mnuAddText->setEnabled(ZusatztextEinfuegbar(Chart2D1->modell()));
        bildPanelLaden();
        Chart2D1->zoomModusSetzen(false);
    }
    geladen_ = true;
    platform::ui().mauszeigerSetzen(platform::kZeigerStandard);
}

// ---- frame ---------------------------------------------------------------------------------

void frmGraph2D::Form_Resize() {
    if (!geladen_) return;
    const ChartMasse masse = ChartGroesse(width() * kTwipsProPixel, height() * kTwipsProPixel);
    auto halt = Chart2D1->halten();
    ChartGroesseAnwenden(Chart2D1->aendern(), masse);
    Chart2D1->setVisible(masse.breite > 0 && masse.hoehe > 0);
}

void frmGraph2D::resizeEvent(QResizeEvent* e) {
    QWidget::resizeEvent(e);
    Form_Resize();
}

void frmGraph2D::Form_Activate() {
    const QSignalBlocker sperre(cmbSep);
    cmbSep->clear();
    cmbSep->addItems({QStringLiteral("Trennzeichen Semikolon"), QStringLiteral("Trennzeichen Komma"),
                      QStringLiteral("Trennzeichen Tab")});
    const std::string& t = projekt_.optionen.Trennzeichen;
    cmbSep->setCurrentIndex(t == "," ? 1 : t == "\t" ? 2 : 0);
}

bool frmGraph2D::event(QEvent* e) {
    if (e->type() == QEvent::WindowActivate) Form_Activate();
    return QWidget::event(e);
}

void frmGraph2D::PanelsAusblenden() {
    for (QGroupBox* f : {fraTabs, fraKurven, fraPunkte, fraSchrift, fraPrintIt}) f->hide();
}

void frmGraph2D::panelOeffnen(QGroupBox* f) {
    f->show();
    f->raise();
    geoeffnet_.erase(std::remove(geoeffnet_.begin(), geoeffnet_.end(), f), geoeffnet_.end());
    geoeffnet_.push_back(f);
}

void frmGraph2D::escTaste() {
    while (!geoeffnet_.empty()) {
        QPointer<QGroupBox> f = geoeffnet_.back();
        geoeffnet_.pop_back();
        if (!f || f->isHidden()) continue;
        if (f == fraCoordInput) cmdCoord_Esc_Click();
        else f->hide();
        return;
    }
}

QPoint frmGraph2D::imFenster(QPointF twips) const {
    return {px(twips.x()), px(twips.y()) + (menue->isVisible() ? menue->height() : menue->sizeHint().height())};
}

void frmGraph2D::panelZiehenBeginnen(QPointF versatz) {
    ZiehVersatzX = versatz.x();
    ZiehVersatzY = versatz.y();
}

void frmGraph2D::Chart2D1_DragDrop(QWidget* quelle, QPointF ablage) {
    if (!quelle) return;
    const QPoint ort = imFenster(AblageOrt({ZiehVersatzX, ZiehVersatzY}, ablage));
    // wholly on the chart
    const QRect chart = Chart2D1->geometry();
    const int links = std::clamp(ort.x(), chart.left(), std::max(chart.left(), chart.right() + 1 - quelle->width()));
    const int oben = std::clamp(ort.y(), chart.top(), std::max(chart.top(), chart.bottom() + 1 - quelle->height()));
    quelle->move(links, oben);
}

bool frmGraph2D::eventFilter(QObject* obj, QEvent* e) {
    if (obj == schrift && e->type() == QEvent::KeyPress) {
        const auto* k = static_cast<QKeyEvent*>(e);
        if (k->key() != Qt::Key_Return && k->key() != Qt::Key_Enter) return false;
        // only Ctrl+Enter breaks the line, in place; the caret then goes to the end
        if (k->modifiers() & Qt::ControlModifier) {
            schrift->textCursor().insertText(QStringLiteral("\n"));
            schrift->moveCursor(QTextCursor::End);
        }
        return true;
    }
    if (auto* box = qobject_cast<QLineEdit*>(obj); box && e->type() == QEvent::KeyPress) {
        // cut is swallowed; copy, paste and the number keys go on to the key filter
        return static_cast<QKeyEvent*>(e)->matches(QKeySequence::Cut);
    }
    auto* f = qobject_cast<QGroupBox*>(obj);
    if (!f) return false;
    auto* maus = static_cast<QMouseEvent*>(e);
    switch (e->type()) {
    case QEvent::MouseButtonPress:
        gezogen_ = f;
        panelZiehenBeginnen(maus->position() * kTwipsProPixel);
        umriss_->setGeometry(f->geometry());
        umriss_->show();
        umriss_->raise();
        return true;
    case QEvent::MouseMove:
        if (gezogen_ != f) return false;
        umriss_->move(mapFromGlobal(maus->globalPosition().toPoint()) -
                      QPoint(px(ZiehVersatzX), px(ZiehVersatzY)));
        return true;
    case QEvent::MouseButtonRelease: {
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
    Form_QueryUnload();
    QWidget::closeEvent(e);
}

void frmGraph2D::Form_QueryUnload() {
    Chart2D1->zoomModusSetzen(false);
    platform::ui().mauszeigerSetzen(platform::kZeigerStandard);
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
    const Zeichnung z = KurveZeichnen(quellen(), projekt_.umgebung, speicher_, Chart2D1->aendern(), y.anzeigeMin.wert,
                                      y.anzeigeMax.wert, [this](bool ende) { reinstoffMarke(ende); });
    if (speicher_.KurvenAnzahl() > 0) {
        mnuDelKurv->setEnabled(true);
        mnuSubDelKurv[0]->setEnabled(true);
    }
    if (z.etikettGesetzt) mnuDelLabels->setEnabled(true);
}

void frmGraph2D::cmdManuKurve_Click() {
    const Punktliste& punkte = grafik_.ManuPunkte;
    if (punkte.empty()) return;
    auto halt = Chart2D1->halten();
    platform::Chartmodell& m = Chart2D1->aendern();
    const auto k = speicher_.NeueKurveAnlegen(m, punkte, grafik_.Diagramm.XMax);
    if (!k) return;
    Kurvenspeicher::KurvenpunkteSetzen(m, *k, punkte);
    mnuDelKurv->setEnabled(true);
    mnuSubDelKurv[0]->setEnabled(true);
}

void frmGraph2D::cmdManuPoints_Click() {
    const Punktliste& punkte = grafik_.ManuPunkte;
    mnuDelTotal->setEnabled(true);
    tabPunkte->setTabVisible(0, true);
    tabPunkte->setCurrentIndex(0);
    {
        const QSignalBlocker still(txtLegPoints[1]);
        txtLegPoints[1]->setText(QStringLiteral("1"));
    }
    mnuPunktDesign->setEnabled(true);
    knopfFarbe(cmdPunktFarbe[1], speicher_.VorwahlFarbe);
    auto halt = Chart2D1->halten();
    platform::Chartmodell& m = Chart2D1->aendern();
    platform::Datenreihe& r = m.gruppe(2).reihe(1);
    r.legendenText = QStringLiteral("1");
    platform::Achse& y2 = m.achse(AchsenId::Y2);
    y2.anzeigeMin = m.achse(AchsenId::Y).anzeigeMin;
    y2.anzeigeMax = m.achse(AchsenId::Y).anzeigeMax;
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
    mnuDelPoints->setEnabled(true);
}

// ---- pure-substance marks ------------------------------------------------------------------

void frmGraph2D::reinstoffMarke(bool ende) {
    if (!ReinstoffMarkeMoeglich(grafik_)) return;
    mnuDelTotal->setEnabled(true);
    mnuDelMarkLabels->setEnabled(true);
    (ende ? mnuDelReinstoffeEnd : mnuDelReinstoffeStart)->setEnabled(true);
    auto halt = Chart2D1->halten();
    ReinstoffMarkeSetzen(Chart2D1->aendern(), grafik_, ende, speicher_.VorwahlFarbe);
}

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

void frmGraph2D::DiagrammGrenzenSetzen() {
    auto halt = Chart2D1->halten();
    diagrams::DiagrammGrenzenSetzen(Chart2D1->aendern(), grafik_.Diagramm);
}

void frmGraph2D::koordinatenFuellen(const std::array<QLineEdit*, 5>& boxen) {
    const stand::DiagrammSatz& d = grafik_.Diagramm;
    boxen[2]->setText(KoordinatenText(d.XMax));
    boxen[1]->setText(KoordinatenText(d.XMin));
    boxen[4]->setText(KoordinatenText(d.YMax));
    boxen[3]->setText(KoordinatenText(d.YMin));
}

void frmGraph2D::mnuCoord_Click() {
    PanelsAusblenden();
    koordinatenFuellen(coord);
    panelOeffnen(fraCoordInput);
    coord[1]->setFocus();
}

bool frmGraph2D::koordinatenBestaetigen(const std::array<QLineEdit*, 5>& boxen) {
    const platform::Chartmodell& m = Chart2D1->modell();
    const LogAchsen log{m.achse(AchsenId::X).logarithmisch, m.achse(AchsenId::Y).logarithmisch};
    const bool ok = KoordinatenBestaetigen(grafik_,
                                           {boxen[1]->text(), boxen[2]->text(), boxen[3]->text(), boxen[4]->text()}, log);
    auto halt = Chart2D1->halten();
    if (ok) {
        if (&boxen == &coord) fraCoordInput->hide();
        DiagrammGrenzenSetzen();
    } else {
        koordinatenFuellen(boxen);
    }
    optScaling_Click(0);
    return ok;
}

void frmGraph2D::cmdCoord_OK_Click() { koordinatenBestaetigen(coord); }

void frmGraph2D::cmdTabCoord_OK_Click() { koordinatenBestaetigen(Tabcoord); }

void frmGraph2D::cmdCoord_Esc_Click() {
    fraCoordInput->hide();
    koordinatenFuellen(coord);
}

// ---- insert and delete menus ---------------------------------------------------------------

void frmGraph2D::mnuMark_Click() {
    const Einfuegetexte t = EinfuegemenueTexte(projekt_.bedingungen.ProzessModus);
    mnuSubGraf[1]->setText(t.funktionZ);
    mnuSubGraf[kFunktionsEintraege]->setText(t.waermekapazitaet);
    for (int i = 1; i <= kAbleitungsEintraege; ++i)
        mnuSubSubGraf[static_cast<std::size_t>(i)]->setText(t.ableitungen[static_cast<std::size_t>(i - 1)]);
    if (!t.zweiteAbleitung) mnuSubGraf[3]->setEnabled(false);
    PanelsAusblenden();
}

void frmGraph2D::mnuDelete_Click() {
    PanelsAusblenden();
    for (int k = 1; k <= kMaxKurven; ++k) {
        const bool belegt = !speicher_.KurveFrei(k);
        mnuSubDelKurv[static_cast<std::size_t>(k)]->setEnabled(belegt);
        if (belegt) mnuSubDelKurv[0]->setEnabled(true);
    }
}

void frmGraph2D::mnuSubGraf_Click(int index) {
    grafik_.GrafikArt = static_cast<std::int16_t>(FunktionskurveArt(index, projekt_.bedingungen.ProzessModus));
    cmdDraw_Click();
}

void frmGraph2D::mnuSubSubGraf_Click(int index) {
    grafik_.GrafikArt = static_cast<std::int16_t>(AbleitungskurveArt(index));
    cmdDraw_Click();
}

void frmGraph2D::mnuSubDelKurv_Click(int index) {
    auto halt = Chart2D1->halten();
    if (index == 0) {
        for (int k = 1; k <= kMaxKurven; ++k)
            if (!speicher_.KurveFrei(k)) tabKurven->setTabVisible(k - 1, false);
        reiterNeuOrdnen();
        speicher_.alleFreigeben(Chart2D1->aendern());
        mnuDelKurv->setEnabled(false);
        mnuDelLabels->setEnabled(false);
        return;
    }
    // a free slot has no curve to delete
    if (!speicher_.KurveLoeschen(Chart2D1->aendern(), index)) return;
    mnuSubDelKurv[static_cast<std::size_t>(index)]->setEnabled(false);
    tabKurven->setTabVisible(index - 1, false);
    reiterNeuOrdnen();
    if (speicher_.KurvenAnzahl() == 0) {
        fraKurven->hide();
        mnuDelKurv->setEnabled(false);
        mnuDelLabels->setEnabled(false);
    }
}

void frmGraph2D::mnuDelTotal_Click() {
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
    for (int k = 1; k <= kMaxKurven; ++k) Chart2D1->aendern().etikett(k).sichtbar = false;
}

void frmGraph2D::mnuAddLabels_Click() {
    mnuAddLabels->setEnabled(false);
    mnuDelLabels->setEnabled(true);
    auto halt = Chart2D1->halten();
    for (int k = 1; k <= kMaxKurven; ++k) Chart2D1->aendern().etikett(k).sichtbar = true;
}

void frmGraph2D::mnuDelMarkLabels_Click() {
    auto halt = Chart2D1->halten();
    for (int k = 26; k <= kReihenGruppe1; ++k) Chart2D1->aendern().etikett(k).sichtbar = false;
}

namespace {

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
        auto halt = Chart2D1->halten();
        const std::vector<double>& ergXi = laeufe_.Ergebnis.ErgXi;
        const double xi = ergXi.size() > 1 ? ergXi[1] : 0.0;
        s = AusdehnungsmarkeSetzen(Chart2D1->aendern(), {projekt_.komponenten, projekt_.reaktionen, projekt_.bedingungen}, grafik_, xi, k,
                                   speicher_.VorwahlFarbe);
    }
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

// ---- scaling, placements, origin, log axes, zoom -------------------------------------------

namespace {

constexpr int kZeigerKreuz = 2;

// Option buttons of one choice, exclusive, in a vertical column of `ziel`.
template <std::size_t N>
void optionen(std::array<QRadioButton*, N>& feld, QWidget* eltern, QBoxLayout* ziel, const char* name,
              std::initializer_list<const char*> texte) {
    auto* gruppe = new QButtonGroup(eltern);
    std::size_t i = 0;
    for (const char* t : texte) {
        feld[i] = benannt(new QRadioButton(QString::fromUtf8(t)), QStringLiteral("%1_%2").arg(QLatin1String(name)).arg(i));
        gruppe->addButton(feld[i], int(i));
        ziel->addWidget(feld[i]);
        ++i;
    }
}

}  // namespace

void frmGraph2D::skalierungsSeitenAufbauen() {
    // "Skalierung": automatic or manual spacing, six boxes
    auto* skal = new QGridLayout(tabDesign->widget(6));
    auto* modus = new QVBoxLayout;
    optionen(optScaling, this, modus, "optScaling", {"automat.", "manuell"});
    skal->addLayout(modus, 0, 0, 1, 3);
    skal->addWidget(new QLabel(QStringLiteral("X-Achse")), 1, 1);
    skal->addWidget(new QLabel(QStringLiteral("Y-Achse")), 1, 2);
    static const char* const namen[] = {"txtXGridValue", "txtYGridValue", "txtXTickValue",
                                        "txtYTickValue", "txtXZiffValue", "txtYZiffValue"};
    static const char* const zeilen[] = {"Gitter-Abstand", "Tick-Abstand", "Ziffern-Abstand"};
    for (int i = 0; i < 6; ++i) {
        auto* b = benannt(new QLineEdit, QString::fromLatin1(namen[i]));
        b->setEnabled(false);
        abstandsfelder[std::size_t(i)] = b;
        skal->addWidget(b, 2 + i / 2, 1 + i % 2);
        if (i % 2 == 0) {
            auto* l = new QLabel(QString::fromUtf8(zeilen[i / 2]));
            l->setBuddy(b);
            skal->addWidget(l, 2 + i / 2, 0);
        }
        const auto feld = static_cast<Abstandsfeld>(i);
        connect(b, &QLineEdit::textChanged, this, [this, feld] { abstandGeaendert(feld); });
    }
    skal->setRowStretch(5, 1);
    txtXGridValue = abstandsfelder[0];
    txtYGridValue = abstandsfelder[1];
    txtXTickValue = abstandsfelder[2];
    txtYTickValue = abstandsfelder[3];
    txtXZiffValue = abstandsfelder[4];
    txtYZiffValue = abstandsfelder[5];
    for (int i = 0; i < 2; ++i)
        connect(optScaling[std::size_t(i)], &QRadioButton::toggled, this, [this, i](bool an) { if (an) optScaling_Click(i); });

    // "Achs.-Ursprung"
    auto* urs = new QVBoxLayout(tabDesign->widget(7));
    optionen(optStandardOrigin, this, urs, "optStandardOrigin", {"autom. in den Achsen-Minima", "manuell"});
    fraOrigin = benannt(new QGroupBox, QStringLiteral("fraOrigin"));
    auto* ursRahmen = new QHBoxLayout(fraOrigin);
    fraYOrigin = benannt(new QGroupBox(QStringLiteral("X-Achse")), QStringLiteral("fraYOrigin"));
    fraXOrigin = benannt(new QGroupBox(QStringLiteral("Y-Achse")), QStringLiteral("fraXOrigin"));
    optionen(optYOrigin, this, new QVBoxLayout(fraYOrigin), "optYOrigin", {"im Y-Minimum", "bei Y = 0", "im Y-Maximum"});
    optionen(optXOrigin, this, new QVBoxLayout(fraXOrigin), "optXOrigin", {"im X-Minimum", "bei X = 0", "im X-Maximum"});
    ursRahmen->addWidget(fraYOrigin);
    ursRahmen->addWidget(fraXOrigin);
    urs->addWidget(fraOrigin);
    auto* achtung = new QLabel(QStringLiteral("ACHTUNG: Zoom stellt zurück in Standardeinstellung"));
    achtung->setWordWrap(true);
    urs->addWidget(achtung);
    urs->addStretch(1);
    fraOrigin->hide();

    // "Achs.-Ziffern"
    auto* ziff = new QVBoxLayout(tabDesign->widget(8));
    ziff->addWidget(new QLabel(QStringLiteral("Position der Achsenbezifferung")));
    auto* ziffReihe = new QHBoxLayout;
    auto* fx = new QGroupBox(QStringLiteral("X-Achse"));
    auto* fy = new QGroupBox(QStringLiteral("Y-Achse"));
    optionen(optXZiffern, this, new QVBoxLayout(fx), "optXZiffern", {"im Minimum", "an Achse", "im Maximum"});
    optionen(optYZiffern, this, new QVBoxLayout(fy), "optYZiffern", {"im Minimum", "an Achse", "im Maximum"});
    ziffReihe->addWidget(fx);
    ziffReihe->addWidget(fy);
    ziff->addLayout(ziffReihe);
    ziff->addStretch(1);

    for (int i = 0; i < 3; ++i) {
        const auto ix = std::size_t(i);
        connect(optXZiffern[ix], &QRadioButton::toggled, this, [this, i](bool an) { if (an) optXZiffern_Click(i); });
        connect(optYZiffern[ix], &QRadioButton::toggled, this, [this, i](bool an) { if (an) optYZiffern_Click(i); });
        connect(optXOrigin[ix], &QRadioButton::toggled, this, [this, i](bool an) { if (an) optXOrigin_Click(i); });
        connect(optYOrigin[ix], &QRadioButton::toggled, this, [this, i](bool an) { if (an) optYOrigin_Click(i); });
    }
    for (int i = 0; i < 2; ++i)
        connect(optStandardOrigin[std::size_t(i)], &QRadioButton::toggled, this,
                [this, i](bool an) { if (an) optStandardOrigin_Click(i); });

    // "log <=> lin"
    auto* log = new QVBoxLayout(tabDesign->widget(10));
    cmdXLog = knopf(QStringLiteral("  X-Achse"), "cmdXLog");
    cmdYLog = knopf(QStringLiteral("  Y-Achse"), "cmdYLog");
    log->addWidget(cmdXLog);
    log->addWidget(cmdYLog);
    log->addStretch(1);
    connect(cmdXLog, &QPushButton::clicked, this, [this] { cmdXLog_Click(); });
    connect(cmdYLog, &QPushButton::clicked, this, [this] { cmdYLog_Click(); });

    for (int i : {6, 7, 8, 10}) tabDesign->setTabEnabled(i, true);
    connect(cmdZoom, &QPushButton::clicked, this, [this] { cmdZoom_Click(); });
    connect(cmdZoomReset, &QPushButton::clicked, this, [this] { cmdZoomReset_Click(); });
    connect(Chart2D1, &platform::Chartfeld::zoomAusgefuehrt, this, [this] {
        auto halt = Chart2D1->halten();
        Y2Angleichen(Chart2D1->aendern());
    });
}

void frmGraph2D::optScaling_Click(int index) {
    if (index != 0 && index != 1) return;
    auto halt = Chart2D1->halten();
    for (QLineEdit* b : abstandsfelder) b->setEnabled(index == 1);
    if (index == 1) {
        AbstaendeManuellSetzen(Chart2D1->aendern(), txtXGridValue->text(), txtYGridValue->text());
        return;
    }
    const Abstandswerte w = AbstaendeAutomatischSetzen(Chart2D1->aendern());
    // the boxes show the automatic spacings; the chart keeps them automatic
    abstaendeSchreiben_ = true;
    for (std::size_t i = 0; i < w.size(); ++i)
        abstandsfelder[i]->setText(QString::fromStdString(printNumber(w[i], 15)));
    abstaendeSchreiben_ = false;
}

void frmGraph2D::abstandGeaendert(Abstandsfeld feld) {
    if (abstaendeSchreiben_) return;
    QLineEdit* b = abstandsfelder[static_cast<std::size_t>(feld)];
    if (b->text().contains(QLatin1Char(','))) {
        b->setText(b->text().replace(QLatin1Char(','), QLatin1Char('.')));  // runs this once more
        return;
    }
    // a text without a positive number leaves the last spacing in force
    if (!AbstandSetzen(Chart2D1->aendern(), feld, b->text())) return;
    if (feld == Abstandsfeld::XTick) abstandGeaendert(Abstandsfeld::XZiffern);
    if (feld == Abstandsfeld::YTick) abstandGeaendert(Abstandsfeld::YZiffern);
}

void frmGraph2D::optXZiffern_Click(int index) {
    Chart2D1->aendern().achse(AchsenId::X).zahlenPlatzierung = Platzierungscode(index);
}
void frmGraph2D::optYZiffern_Click(int index) {
    Chart2D1->aendern().achse(AchsenId::Y).zahlenPlatzierung = Platzierungscode(index);
}
void frmGraph2D::optXOrigin_Click(int index) {
    Chart2D1->aendern().achse(AchsenId::X).ursprungPlatzierung = Platzierungscode(index);
}
void frmGraph2D::optYOrigin_Click(int index) {
    Chart2D1->aendern().achse(AchsenId::Y).ursprungPlatzierung = Platzierungscode(index);
}

void frmGraph2D::optStandardOrigin_Click(int index) {
    if (index == 0) {
        fraOrigin->hide();
        auto halt = Chart2D1->halten();
        Chart2D1->aendern().achse(AchsenId::X).ursprungPlatzierung = 2;
        Chart2D1->aendern().achse(AchsenId::Y).ursprungPlatzierung = 2;
        return;
    }
    fraOrigin->show();
    optXOrigin[0]->setChecked(true);
    optYOrigin[0]->setChecked(true);
    optXOrigin_Click(0);
    optYOrigin_Click(0);
}

namespace {

void logSchalten(frmGraph2D& f, AchsenId achse) {
    LogUmschaltung u;
    {
        auto halt = f.Chart2D1->halten();
        u = LogUmschalten(f.Chart2D1->aendern(), achse);
    }
    if (!u.umgeschaltet) {
        platform::ui().meldung(QStringLiteral("Hinweis"), u.meldung, platform::Symbol::Information);
        return;
    }
    f.optScaling_Click(1);
    f.optScaling_Click(0);
}

}  // namespace

void frmGraph2D::cmdXLog_Click() { logSchalten(*this, AchsenId::X); }
void frmGraph2D::cmdYLog_Click() { logSchalten(*this, AchsenId::Y); }

void frmGraph2D::cmdZoom_Click() {
    PanelsAusblenden();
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
    cmdCoord_OK_Click();
    Y2Angleichen(Chart2D1->aendern());
    for (int i : {1, 0, 1, 0}) optScaling_Click(i);
}

// ---- curve design panel --------------------------------------------------------------------

QWidget* frmGraph2D::kurvenSeite(int k) {
    const auto ix = static_cast<std::size_t>(k);
    auto name = [k](const char* n) { return QStringLiteral("%1_%2").arg(QLatin1String(n)).arg(k); };
    auto* seite = new QWidget;
    auto* g = new QGridLayout(seite);
    auto zeile = [g](int r, const QString& text, QWidget* w) { beschrifteteZeile(g, r, text, w); };
    cmbKStil[ix] = benannt(new QComboBox, name("cmbKStil"));
    for (int i = 0; i < kLinienstile; ++i) cmbKStil[ix]->addItem(LinienstilText(i));
    zeile(0, QStringLiteral("Kurvenstil"), cmbKStil[ix]);
    cmdKurvenFarbe[ix] = benannt(new QPushButton, name("cmdKurvenFarbe"));
    zeile(1, QStringLiteral("Farbe"), cmdKurvenFarbe[ix]);
    UpDown1_KBreite[ix] = benannt(new QSpinBox, name("UpDown1_KBreite"));
    UpDown1_KBreite[ix]->setRange(1, kMaxLinienbreite);
    zeile(2, QStringLiteral("Lin.-breite"), UpDown1_KBreite[ix]);
    g->addWidget(new QLabel(QStringLiteral("Kurvenetikett:")), 3, 0, 1, 2);
    txtLabel[ix] = benannt(new QLineEdit, name("txtLabel"));
    zeile(4, QStringLiteral("Text"), txtLabel[ix]);
    chkEinzelLabelSichtbar[ix] = benannt(new QCheckBox(QStringLiteral("sichtbar")), name("chkEinzelLabelSichtbar"));
    g->addWidget(chkEinzelLabelSichtbar[ix], 5, 1);
    scrShiftLab[ix] = benannt(new QSpinBox, name("scrShiftLab"));
    scrShiftLab[ix]->setRange(1, 1);
    scrShiftLab[ix]->setSingleStep(3);
    zeile(6, QStringLiteral("Position"), scrShiftLab[ix]);
    txtLegend[ix] = benannt(new QLineEdit, name("txtLegend"));
    zeile(7, QStringLiteral("Legendentext"), txtLegend[ix]);
    chkLegend1[ix - 1] = benannt(new QCheckBox(QStringLiteral("sichtbar")),
                                 QStringLiteral("chkLegend1_%1").arg(k - 1));
    g->addWidget(chkLegend1[ix - 1], 8, 1);
    g->setRowStretch(9, 1);
    connect(txtLegend[ix], &QLineEdit::textChanged, this,
            [this, k](const QString& t) { LegendentextSetzen(Chart2D1->aendern(), k, t); });
    connect(chkLegend1[ix - 1], &QCheckBox::clicked, this, [this, k] { chkLegend1_Click(k - 1); });

    connect(cmbKStil[ix], &QComboBox::currentIndexChanged, this, [this, k] { cmbKStil_Click(k); });
    connect(cmdKurvenFarbe[ix], &QPushButton::clicked, this, [this, k] { cmdKurvenFarbe_Click(k); });
    connect(UpDown1_KBreite[ix], &QSpinBox::valueChanged, this, [this, k](int v) {
        auto halt = Chart2D1->halten();
        LinienbreiteSetzen(Chart2D1->aendern(), k, v);
    });
    connect(txtLabel[ix], &QLineEdit::textChanged, this, [this, k](const QString& t) {
        Chart2D1->aendern().etikett(k).text = t;
    });
    connect(chkEinzelLabelSichtbar[ix], &QCheckBox::toggled, this, [this, k](bool an) {
        Chart2D1->aendern().etikett(k).sichtbar = an;
        if (Chart2D1->modell().etikett(k).sichtbar) mnuDelLabels->setEnabled(true);
    });
    connect(scrShiftLab[ix], &QSpinBox::valueChanged, this, [this, k](int v) {
        Chart2D1->aendern().etikett(k).punkt = v;
    });
    return seite;
}

void frmGraph2D::kurvenPanelAufbauen() {
    tabKurven = benannt(new QTabWidget, QStringLiteral("tabKurven"));
    for (int k = 1; k <= kMaxKurven; ++k) tabKurven->addTab(kurvenSeite(k), QString());
    auto* v = static_cast<QVBoxLayout*>(fraKurven->layout());
    v->insertWidget(0, tabKurven, 1);
    cmdDelKurv = knopf(QStringLiteral("Kurve löschen"), "cmdDelKurv");
    auto* knoepfe = new QGridLayout;
    knoepfe->addWidget(cmdDelKurv, 0, 0);
    int i = 1;
    for (auto [text, name] : {std::pair{"Kurve in Clipboard", "cmdClipboard"},
                              std::pair{"Kurve in File *.XY speichern", "cmdSaveCurveAsXY"},
                              std::pair{"einzelne Kurvenpunkte löschen", "cmdMsgDelPoint"}}) {
        QPushButton* b = knopf(QString::fromUtf8(text), name);
        b->setEnabled(false);  // the export buttons follow the current tab (Kurvenexport)
        knoepfe->addWidget(b, i / 2, i % 2);
        ++i;
    }
    v->insertLayout(1, knoepfe);
    connect(cmdDelKurv, &QPushButton::clicked, this, [this] { cmdDelKurv_Click(); });
    connect(cmdKurven_OK, &QPushButton::clicked, this, [this] { cmdKurven_OK_Click(); });
    connect(tabKurven, &QTabWidget::currentChanged, this, [this](int i) { etikettPositionBereich(i + 1); });
}

void frmGraph2D::etikettPositionBereich(int k) {
    if (k < 1 || k > kMaxKurven) return;
    QSpinBox* b = scrShiftLab[static_cast<std::size_t>(k)];
    const QSignalBlocker sperre(b);
    const int n = std::max(1, Chart2D1->modell().gruppe(1).reihe(k).anzahl());
    b->setRange(1, n);
    b->setValue(std::clamp(Chart2D1->modell().etikett(k).punkt, 1, n));
}

void frmGraph2D::mnuKurvenDesign_Click() {
    PanelsAusblenden();
    int erste = 0;
    for (int k = 1; k <= kMaxKurven; ++k) {
        const auto ix = static_cast<std::size_t>(k);
        const bool frei = speicher_.KurveFrei(k);
        tabKurven->setTabVisible(k - 1, !frei);
        if (frei) continue;
        if (erste == 0) erste = k;
        const platform::Reihenstil& stil = Chart2D1->modell().gruppe(1).reihe(k).stil;
        knopfFarbe(cmdKurvenFarbe[ix], stil.linienFarbe);
        tabKurven->setTabText(k - 1, QStringLiteral("K. %1").arg(k));
        cmbKStil[ix]->setCurrentIndex(ListeAusLinienmuster(stil.linienMuster));
        etikettPositionBereich(k);
    }
    if (erste > 0) tabKurven->setCurrentIndex(erste - 1);
    panelOeffnen(fraKurven);
    reiterNeuOrdnen();
}

void frmGraph2D::reiterNeuOrdnen() {
    // the tab widget lays out its bar anew only on a resize
    QResizeEvent neu(tabKurven->size(), tabKurven->size());
    QCoreApplication::sendEvent(tabKurven, &neu);
}

void frmGraph2D::cmdKurven_OK_Click() { fraKurven->hide(); }

void frmGraph2D::cmbKStil_Click(int k) {
    auto halt = Chart2D1->halten();
    KurvenstilSetzen(Chart2D1->aendern(), k, cmbKStil[static_cast<std::size_t>(k)]->currentIndex());
}

void frmGraph2D::cmdKurvenFarbe_Click(int k) {
    const platform::Farbe alt = Chart2D1->modell().gruppe(1).reihe(k).stil.linienFarbe;
    const auto wahl = platform::ui().farbeWaehlen(platform::zuQColor(alt));
    if (!wahl) return;
    const platform::Farbe c = platform::ausQColor(*wahl);
    {
        auto halt = Chart2D1->halten();
        KurvenfarbeSetzen(Chart2D1->aendern(), k, c);
    }
    knopfFarbe(cmdKurvenFarbe[static_cast<std::size_t>(k)], c);
    // a free slot's colour is the preset colour of the next curve, shown on every free slot
    if (!speicher_.KurveFrei(k)) return;
    speicher_.VorwahlFarbe = c;
    speicher_.VorwahlGewaehlt = true;
    knopfFarbe(cmdFarbVorwahl, c);
    for (int j = 1; j <= kMaxKurven; ++j)
        if (speicher_.KurveFrei(j)) knopfFarbe(cmdKurvenFarbe[static_cast<std::size_t>(j)], c);
}

void frmGraph2D::cmdDelKurv_Click() {
    // the slot of the tab shown; a hidden tab belongs to a free slot, which deletes nothing
    const int k = tabKurven->currentIndex() + 1;
    if (k >= 1 && tabKurven->isTabVisible(k - 1)) mnuSubDelKurv_Click(k);
}

// ---- settings panel: grid, frame, colour schemes, margins ----------------------------------

void frmGraph2D::einstellungsSeitenAufbauen() {
    // "Gitter"
    auto* gitter = new QVBoxLayout(tabDesign->widget(0));
    auto* art = new QGroupBox;
    optionen(opt1Gitter, this, new QVBoxLayout(art), "opt1Gitter",
             {"ohne Gitter", "nur y-Gitter", "nur x-Gitter", "Gitter komplett"});
    auto* muster = new QGroupBox;
    optionen(opt2Gitter, this, new QVBoxLayout(muster), "opt2Gitter", {"punktiert", "volle Linie"});
    auto* reihe = new QHBoxLayout;
    reihe->addWidget(art);
    reihe->addWidget(muster);
    gitter->addLayout(reihe);
    cmdGitterFarbe = knopf(QString(), "cmdGitterFarbe");
    auto* farbzeile = new QHBoxLayout;
    auto* gl = new QLabel(QStringLiteral("Gitterfarbe"));
    gl->setBuddy(cmdGitterFarbe);
    farbzeile->addWidget(cmdGitterFarbe);
    farbzeile->addWidget(gl, 1);
    gitter->addLayout(farbzeile);
    gitter->addWidget(new QLabel(QStringLiteral("(s. a. unter Skalierung)")));
    gitter->addStretch(1);
    for (int i = 0; i < 4; ++i)
        connect(opt1Gitter[std::size_t(i)], &QRadioButton::toggled, this, [this, i](bool an) { if (an) opt1Gitter_Click(i); });
    for (int i = 0; i < 2; ++i)
        connect(opt2Gitter[std::size_t(i)], &QRadioButton::toggled, this, [this, i](bool an) { if (an) opt2Gitter_Click(i); });
    connect(cmdGitterFarbe, &QPushButton::clicked, this, [this] { cmdGitterFarbe_Click(); });

    // "Rahmen"
    auto* rahmen = new QVBoxLayout(tabDesign->widget(1));
    chkDiaFrame = benannt(new QCheckBox(QStringLiteral("Diagramm gerahmt")), QStringLiteral("chkDiaFrame"));
    rahmen->addWidget(chkDiaFrame);
    auto* aussen = new QGroupBox(QStringLiteral("Außenrahmen"));
    auto* av = new QVBoxLayout(aussen);
    optionen(optFrameType, this, av, "optFrameType", {"ohne", "3D", "normal", "Doppelleiste"});
    UpDownRBreite = benannt(new QSpinBox, QStringLiteral("UpDownRBreite"));
    UpDownRBreite->setRange(1, 10);
    auto* rl = new QLabel(QStringLiteral("Rahmenbreite"));
    rl->setBuddy(UpDownRBreite);
    auto* rz = new QHBoxLayout;
    rz->addWidget(UpDownRBreite);
    rz->addWidget(rl, 1);
    av->addLayout(rz);
    rahmen->addWidget(aussen);
    rahmen->addStretch(1);
    connect(chkDiaFrame, &QCheckBox::clicked, this, [this](bool an) { Chart2D1->aendern().flaeche.gerahmt = an; });
    for (int i = 0; i < 4; ++i)
        connect(optFrameType[std::size_t(i)], &QRadioButton::toggled, this, [this, i](bool an) { if (an) optFrameType_Click(i); });
    connect(UpDownRBreite, &QSpinBox::valueChanged, this,
            [this](int v) { Chart2D1->aendern().steuerflaeche.rahmenBreite = v; });

    // "Design-Muster"
    auto* design = new QVBoxLayout(tabDesign->widget(2));
    design->addWidget(new QLabel(QStringLiteral("Zeichenblatt")));
    auto* fertig = new QGroupBox(QStringLiteral("fertige Muster"));
    auto* einzeln = new QGroupBox(QStringLiteral("individuelle Gestaltung"));
    auto* fg = new QGridLayout(fertig);
    auto* eg = new QGridLayout(einzeln);
    static const char* const texte[] = {"Zeichenfläche", "Außenrand", "Innenrand", "PA  hellgrau  (Standard)",
                                        "Gesamtrand grau", "Gesamtblatt weiß", "Gesamtblatt schwarz"};
    for (int i = 0; i < 7; ++i) {
        QPushButton* b = knopf(QString(), "cmdColorButton");
        b->setObjectName(QStringLiteral("cmdColorButton_%1").arg(i));
        b->setMinimumWidth(40);
        cmdColorButton[std::size_t(i)] = b;
        auto* l = new QLabel(QString::fromUtf8(texte[i]));
        l->setBuddy(b);
        QGridLayout* g = i < 3 ? eg : fg;
        const int r = i < 3 ? i : i - 3;
        g->addWidget(b, r, 0);
        g->addWidget(l, r, 1);
        connect(b, &QPushButton::clicked, this, [this, i] { cmdColorButton_Click(i); });
    }
    for (auto [i, f] : {std::pair{3, platform::rgb(224, 224, 224)}, {4, platform::rgb(192, 192, 192)},
                        {5, platform::kWeiss}, {6, platform::kSchwarz}})
        knopfFarbe(cmdColorButton[std::size_t(i)], f);
    auto* dr = new QHBoxLayout;
    dr->addWidget(fertig);
    dr->addWidget(einzeln);
    design->addLayout(dr);
    design->addWidget(new QLabel(QStringLiteral("(PA = Zeichenfläche, Plot Area)")));
    design->addStretch(1);

    // "Ränder"
    auto* raender = new QVBoxLayout(tabDesign->widget(3));
    chkAutoRand = benannt(new QCheckBox(QStringLiteral("Ränder automatisch")), QStringLiteral("chkAutoRand"));
    raender->addWidget(chkAutoRand);
    static const char* const namen[] = {"scrHLChartArea", "scrVOChartArea", "scrHChartArea", "scrVChartArea",
                                        "scrHL",          "scrHR",          "scrHO",         "scrHU"};
    for (int i = 0; i < 8; ++i) {
        auto* b = benannt(new QSpinBox, QString::fromLatin1(namen[i]));
        const Leistenbereich lb = LeistenBereich(static_cast<Randleiste>(i));
        b->setRange(lb.minimum, lb.maximum);
        b->setSingleStep(lb.schritt);
        randleisten[std::size_t(i)] = b;
        connect(b, &QSpinBox::valueChanged, this, [this, i](int v) {
            auto halt = Chart2D1->halten();
            RandleisteAnwenden(Chart2D1->aendern(), static_cast<Randleiste>(i), v);
        });
    }
    auto* zf = new QGroupBox(QStringLiteral("Zeichenfläche"));
    auto* zg = new QGridLayout(zf);
    static const char* const kanten[] = {"links", "oben", "Breite", "Höhe"};
    for (int i = 0; i < 4; ++i) {
        auto* l = new QLabel(QString::fromUtf8(kanten[i]));
        l->setBuddy(randleisten[std::size_t(i)]);
        zg->addWidget(l, i, 0);
        zg->addWidget(randleisten[std::size_t(i)], i, 1);
    }
    auto* hinweis = new QLabel(QStringLiteral("(die Randbreiten können separat eingestellt werden,  s. links)"));
    hinweis->setWordWrap(true);
    frRandBreite = benannt(new QGroupBox(QStringLiteral("Breite ändern")), QStringLiteral("frRandBreite"));
    auto* rg = new QGridLayout(frRandBreite);
    rg->addWidget(new QLabel(QStringLiteral(" -   +")), 0, 1);
    static const std::pair<int, const char*> raenderTexte[] = {
        {5, "Randbreite rechts"}, {4, "Randbreite links"}, {6, "Randbteite oben"}, {7, "Randbreite unten"}};
    int r = 1;
    for (auto [i, t] : raenderTexte) {
        auto* l = new QLabel(QString::fromUtf8(t));
        l->setBuddy(randleisten[std::size_t(i)]);
        rg->addWidget(l, r, 0);
        rg->addWidget(randleisten[std::size_t(i)], r, 1);
        ++r;
    }
    auto* rr = new QHBoxLayout;
    rr->addWidget(frRandBreite);
    rr->addWidget(zf);
    raender->addLayout(rr);
    raender->addWidget(hinweis);
    raender->addStretch(1);
    connect(chkAutoRand, &QCheckBox::clicked, this, [this] { chkAutoRand_Click(); });

    for (int i = 0; i < 4; ++i) tabDesign->setTabEnabled(i, true);
}

void frmGraph2D::einstellungenLaden() {
    GitterMuster = kGitterMuster;
    GitterArt = 0;
    opt1Gitter[3]->setChecked(true);
    opt2Gitter[0]->setChecked(true);
    opt2Gitter_Click(0);
    opt1Gitter_Click(3);
    const platform::Chartmodell& m = Chart2D1->modell();
    knopfFarbe(cmdGitterFarbe, m.achse(AchsenId::X).gitterFarbe);
    chkDiaFrame->setChecked(m.flaeche.gerahmt);
    const int art = m.steuerflaeche.rahmenArt;
    const int option = art == 1 ? 1 : art == 4 ? 2 : art == 9 ? 3 : 0;
    optFrameType[std::size_t(option)]->setChecked(true);
    UpDownRBreite->setEnabled(art != 0);
    {
        const QSignalBlocker sperre(UpDownRBreite);
        UpDownRBreite->setValue(1);
    }
    const platform::Lage& l = m.bereich.lage;
    const std::array<double, 8> werte = {l.links.wert,          l.oben.wert,          l.breite.wert,
                                         l.hoehe.wert,          m.flaeche.randLinks.wert, m.flaeche.randRechts.wert,
                                         m.flaeche.randOben.wert, m.flaeche.randUnten.wert};
    for (std::size_t i = 0; i < 8; ++i) {
        const QSignalBlocker sperre(randleisten[i]);
        randleisten[i]->setValue(int(std::lround(werte[i])));
    }
    chkAutoRand->setChecked(false);
    frRandBreite->setEnabled(true);
    farbknoepfeLesen();
    chkLabelFrame->setChecked(false);
    chkLabelNotVisible->setChecked(false);
    chkMarkerText->setChecked(false);
    knopfFarbe(cmdLabelFColor, platform::kSchwarz);
    knopfFarbe(cmdLabelBColor, platform::rgb(240, 240, 240));
    knopfFarbe(cmdMarkerFarbe, m.etikett(26).vordergrund);
}

void frmGraph2D::farbknoepfeLesen() {
    const platform::Chartmodell& m = Chart2D1->modell();
    knopfFarbe(cmdColorButton[0], m.flaeche.hintergrund);
    knopfFarbe(cmdColorButton[1], m.steuerflaeche.hintergrund);
    knopfFarbe(cmdColorButton[2], m.bereich.hintergrund);
}

void frmGraph2D::opt1Gitter_Click(int index) {
    GitterArt = index;
    GitterSetzen(Chart2D1->aendern(), index, GitterMuster);
}

void frmGraph2D::opt2Gitter_Click(int index) {
    GitterMuster = GitterMusterAusOption(index);
    opt1Gitter_Click(GitterArt);
}

void frmGraph2D::cmdGitterFarbe_Click() {
    const auto c = platform::ui().farbeWaehlen(platform::zuQColor(Chart2D1->modell().achse(AchsenId::X).gitterFarbe));
    if (!c) return;
    {
        auto halt = Chart2D1->halten();
        for (auto id : {AchsenId::X, AchsenId::Y}) Chart2D1->aendern().achse(id).gitterFarbe = platform::ausQColor(*c);
    }
    knopfFarbe(cmdGitterFarbe, Chart2D1->modell().achse(AchsenId::X).gitterFarbe);
}

void frmGraph2D::optFrameType_Click(int index) {
    Chart2D1->aendern().steuerflaeche.rahmenArt = RahmenArtCode(index);
    UpDownRBreite->setEnabled(Chart2D1->modell().steuerflaeche.rahmenArt != 0);
}

void frmGraph2D::cmdColorButton_Click(int index) {
    platform::Chartmodell& m = Chart2D1->aendern();
    if (index >= 0 && index <= 2) {
        platform::Farbe* ziel = index == 0   ? &m.flaeche.hintergrund
                                : index == 1 ? &m.steuerflaeche.hintergrund
                                             : &m.bereich.hintergrund;
        const auto c = platform::ui().farbeWaehlen(platform::zuQColor(*ziel));
        if (!c) return;
        *ziel = platform::ausQColor(*c);
        Chart2D1->aendern();
        farbknoepfeLesen();
        return;
    }
    auto halt = Chart2D1->halten();
    switch (index) {
    case 3:
        FarbschemaHellgrau(m);
        GitterSetzen(m, GitterArt, GitterMuster);
        knopfFarbe(cmdColorButton[3], platform::rgb(251, 251, 251));
        knopfFarbe(cmdGitterFarbe, m.achse(AchsenId::X).gitterFarbe);
        break;
    case 4: FarbschemaGrau(m); break;
    case 5:
        FarbschemaWeiss(m);
        GitterSetzen(m, GitterArt, GitterMuster);
        knopfFarbe(cmdGitterFarbe, m.achse(AchsenId::X).gitterFarbe);
        break;
    case 6: FarbschemaSchwarz(m); break;
    default: return;
    }
    farbknoepfeLesen();
}

void frmGraph2D::chkAutoRand_Click() {
    const bool manuell = !chkAutoRand->isChecked();
    frRandBreite->setEnabled(manuell);
    if (!manuell) {
        auto halt = Chart2D1->halten();
        RaenderAutomatisch(Chart2D1->aendern());
    }
}

// ---- curve labels and mark texts -----------------------------------------------------------

void frmGraph2D::etikettenSeitenAufbauen() {
    // "Kurven-Etikett"
    auto* etik = new QGridLayout(tabDesign->widget(9));
    chkLabelFrame = benannt(new QCheckBox(QStringLiteral("gerahmt")), QStringLiteral("chkLabelFrame"));
    chkLabelNotVisible = benannt(new QCheckBox(QStringLiteral("alle unsichtbar")), QStringLiteral("chkLabelNotVisible"));
    cmdFontLabel = knopf(QStringLiteral("Schriftart/-größe"), "cmdFontLabel");
    cmdLabelFColor = knopf(QString(), "cmdLabelFColor");
    cmdLabelBColor = knopf(QString(), "cmdLabelBColor");
    etik->addWidget(chkLabelFrame, 0, 0);
    etik->addWidget(chkLabelNotVisible, 0, 1);
    etik->addWidget(cmdFontLabel, 1, 0, 1, 2);
    int r = 2;
    for (auto [b, t] : {std::pair{cmdLabelFColor, "Schriftfarbe"}, std::pair{cmdLabelBColor, "Hintergrundfarbe"}}) {
        auto* l = new QLabel(QString::fromUtf8(t));
        l->setBuddy(b);
        etik->addWidget(b, r, 0);
        etik->addWidget(l, r, 1);
        ++r;
    }
    etik->addWidget(new QLabel(QStringLiteral("(Texteingabe unter \"Gestalten.../Kurven\")")), r, 0, 1, 2);
    etik->setRowStretch(r + 1, 1);
    connect(chkLabelFrame, &QCheckBox::clicked, this, [this](bool an) {
        auto halt = Chart2D1->halten();
        EtikettenRahmen(Chart2D1->aendern(), an);
    });
    connect(chkLabelNotVisible, &QCheckBox::clicked, this, [this] { chkLabelNotVisible_Click(); });
    connect(cmdFontLabel, &QPushButton::clicked, this, [this] { cmdFontLabel_Click(); });
    for (auto [b, vorder] : {std::pair{cmdLabelFColor, true}, std::pair{cmdLabelBColor, false}})
        connect(b, &QPushButton::clicked, this, [this, b = b, vorder = vorder] {
            const platform::Farbe alt = vorder ? Chart2D1->modell().etikett(1).vordergrund
                                               : Chart2D1->modell().etikett(1).hintergrund;
            const auto c = platform::ui().farbeWaehlen(platform::zuQColor(alt));
            if (!c) return;
            const platform::Farbe f = platform::ausQColor(*c);
            auto halt = Chart2D1->halten();
            (vorder ? EtikettenTextfarbe : EtikettenHintergrund)(Chart2D1->aendern(), f);
            knopfFarbe(b, f);
        });

    // "Markierungen"
    auto* mark = new QGridLayout(tabDesign->widget(11));
    chkMarkerText = benannt(new QCheckBox(QStringLiteral("Beschriftung auf die Linie setzen")),
                            QStringLiteral("chkMarkerText"));
    cmdMarkerSchrift = knopf(QStringLiteral("Schriftart"), "cmdMarkerSchrift");
    // the font dialog offers no text colour: the colour has its own button
    cmdMarkerFarbe = knopf(QString(), "cmdMarkerFarbe");
    auto* ml = new QLabel(QStringLiteral("Schriftfarbe"));
    ml->setBuddy(cmdMarkerFarbe);
    mark->addWidget(chkMarkerText, 0, 0, 1, 3);
    mark->addWidget(cmdMarkerSchrift, 1, 0);
    mark->addWidget(cmdMarkerFarbe, 1, 1);
    mark->addWidget(ml, 1, 2);
    mark->setRowStretch(2, 1);
    mark->setColumnStretch(2, 1);
    connect(chkMarkerText, &QCheckBox::clicked, this, [this](bool an) {
        auto halt = Chart2D1->halten();
        MarkentexteAufLinie(Chart2D1->aendern(), an);
    });
    connect(cmdMarkerSchrift, &QPushButton::clicked, this, [this] { cmdMarkerSchrift_Click(); });
    connect(cmdMarkerFarbe, &QPushButton::clicked, this, [this] {
        const auto c = platform::ui().farbeWaehlen(platform::zuQColor(Chart2D1->modell().etikett(26).vordergrund));
        if (!c) return;
        auto halt = Chart2D1->halten();
        MarkentexteFarbe(Chart2D1->aendern(), platform::ausQColor(*c));
        knopfFarbe(cmdMarkerFarbe, platform::ausQColor(*c));
    });
    for (int i : {9, 11}) tabDesign->setTabEnabled(i, true);
}

void frmGraph2D::chkLabelNotVisible_Click() {
    const bool unsichtbar = chkLabelNotVisible->isChecked();
    auto halt = Chart2D1->halten();
    for (int k = 1; k <= kMaxKurven; ++k) {
        Chart2D1->aendern().etikett(k).sichtbar = !unsichtbar;
        if (unsichtbar) chkEinzelLabelSichtbar[static_cast<std::size_t>(k)]->setChecked(false);
    }
    mnuDelLabels->setEnabled(!unsichtbar);
}

void frmGraph2D::cmdFontLabel_Click() {
    const auto f = platform::ui().schriftWaehlen(SchriftAlsQFont(Chart2D1->modell().etikett(1).schrift));
    if (!f) return;
    auto halt = Chart2D1->halten();
    EtikettenSchrift(Chart2D1->aendern(), SchriftAusQFont(*f, false));
}

void frmGraph2D::cmdMarkerSchrift_Click() {
    const auto f = platform::ui().schriftWaehlen(SchriftAlsQFont(Chart2D1->modell().etikett(26).schrift));
    if (!f) return;
    auto halt = Chart2D1->halten();
    MarkentexteSchrift(Chart2D1->aendern(), SchriftAusQFont(*f, true));
}

// ---- legend ------------------------------------------------------------------------------

void frmGraph2D::legendenSeiteAufbauen() {
    auto* seite = new QVBoxLayout(tabDesign->widget(4));
    chkLegend = benannt(new QCheckBox(QStringLiteral("Sichtbar")), QStringLiteral("chkLegend"));
    seite->addWidget(chkLegend);
    auto* hinweis = new QLabel(QStringLiteral(" Legende nur sichtbar, wenn für mindestens eine Kurve Legendentext existiert "));
    hinweis->setWordWrap(true);
    seite->addWidget(hinweis);
    auto* orient = new QGroupBox(QStringLiteral("Orientierung"));
    optionen(optLegOrient, this, new QVBoxLayout(orient), "optLegOrient", {"horizontal", "vertikal"});
    chkLegFrame = benannt(new QCheckBox(QStringLiteral("mit Rahmen")), QStringLiteral("chkLegFrame"));
    auto* lage = new QGroupBox(QStringLiteral("Position"));
    auto* lg = new QHBoxLayout(lage);
    scrLegH = benannt(new QScrollBar(Qt::Horizontal), QStringLiteral("scrLegH"));
    scrlegV = benannt(new QScrollBar(Qt::Vertical), QStringLiteral("scrlegV"));
    lg->addWidget(scrLegH, 1);
    lg->addWidget(scrlegV);
    auto* farbe = new QGroupBox(QStringLiteral("Farbe"));
    auto* fg = new QVBoxLayout(farbe);
    chkLegTransparent = benannt(new QCheckBox(QStringLiteral("transparent")), QStringLiteral("chkLegTransparent"));
    fg->addWidget(chkLegTransparent);
    for (auto [knopfZeiger, text, name] : {std::tuple{&cmdLegBColor, "Hintergrund", "cmdLegBColor"},
                                           std::tuple{&cmdLegFColor, "Schriftfarbe", "cmdLegFColor"}}) {
        *knopfZeiger = knopf(QString(), name);
        auto* l = new QLabel(QString::fromUtf8(text));
        l->setBuddy(*knopfZeiger);
        auto* z = new QHBoxLayout;
        z->addWidget(*knopfZeiger);
        z->addWidget(l, 1);
        fg->addLayout(z);
    }
    fg->addStretch(1);
    cmdLegFont = knopf(QStringLiteral("Schriftart"), "cmdLegFont");
    auto* reihe = new QHBoxLayout;
    auto* links = new QVBoxLayout;
    links->addWidget(orient);
    links->addWidget(chkLegFrame);
    links->addWidget(lage);
    reihe->addLayout(links);
    reihe->addWidget(farbe);
    seite->addLayout(reihe);
    seite->addWidget(cmdLegFont);
    seite->addStretch(1);
    tabDesign->setTabEnabled(4, true);

    connect(chkLegend, &QCheckBox::clicked, this, [this] { chkLegend_Click(); });
    for (int i = 0; i < 2; ++i)
        connect(optLegOrient[std::size_t(i)], &QRadioButton::toggled, this, [this, i](bool an) { if (an) optLegOrient_Click(i); });
    connect(chkLegFrame, &QCheckBox::clicked, this, [this] { chkLegFrame_Click(); });
    connect(scrLegH, &QScrollBar::valueChanged, this, [this] { scrLegH_Change(); });
    connect(scrlegV, &QScrollBar::valueChanged, this, [this] { scrlegV_Change(); });
    connect(chkLegTransparent, &QCheckBox::clicked, this, [this] { chkLegTransparent_Click(); });
    connect(cmdLegBColor, &QPushButton::clicked, this, [this] { cmdLegBColor_Click(); });
    connect(cmdLegFColor, &QPushButton::clicked, this, [this] { cmdLegFColor_Click(); });
    connect(cmdLegFont, &QPushButton::clicked, this, [this] { cmdLegFont_Click(); });
    connect(mnuAddLegend, &QAction::triggered, this, [this] { mnuAddLegend_Click(); });
    connect(mnuDelLegend, &QAction::triggered, this, [this] { mnuDelLegend_Click(); });
}

void frmGraph2D::legendeLaden() {
    const platform::Textblock& l = Chart2D1->modell().legende;
    LegendenHintergrund = l.hintergrund;
    knopfFarbe(cmdLegBColor, LegendenHintergrund);
    knopfFarbe(cmdLegFColor, l.vordergrund);
    for (QCheckBox* b : chkLegend1) {
        const QSignalBlocker still(b);
        b->setChecked(l.sichtbar);
    }
    for (int k = 1; k <= kMaxKurven; ++k) {
        QLineEdit* t = txtLegend[std::size_t(k)];
        const QSignalBlocker still(t);
        t->setText(Chart2D1->modell().gruppe(1).reihe(k).legendenText);
    }
    for (QAbstractButton* b : std::initializer_list<QAbstractButton*>{chkLegend, chkLegFrame, chkLegTransparent}) {
        const QSignalBlocker still(b);
        b->setChecked(b == chkLegend ? l.sichtbar : b == chkLegFrame ? l.rahmenArt != 0 : l.hintergrund == platform::kTransparent);
    }
    optLegOrient[l.orientierung == LegendenOrientierungCode(0) ? 0 : 1]->setChecked(true);
    for (auto [leiste, wert] : {std::pair{scrLegH, l.links.wert}, std::pair{scrlegV, l.oben.wert}}) {
        const QSignalBlocker still(leiste);
        leiste->setRange(0, std::max(leiste->maximum(), int(wert)));
        leiste->setValue(int(wert));
    }
}

void frmGraph2D::legendenMenues() {
    const bool an = Chart2D1->modell().legende.sichtbar;
    mnuDelLegend->setEnabled(an);
    mnuDelLegendZeile->setEnabled(an);
    mnuAddLegend->setEnabled(!an);
}

void frmGraph2D::etikettenMenues() {
    bool gezeigt = false, verborgen = false;
    for (int k = 1; k <= kMaxKurven; ++k) (Chart2D1->modell().etikett(k).sichtbar ? gezeigt : verborgen) = true;
    mnuDelLabels->setEnabled(gezeigt);
    mnuAddLabels->setEnabled(verborgen);
}

void frmGraph2D::legendeZeigen(bool an) {
    Chart2D1->aendern().legende.sichtbar = an;
    legendenMenues();
    for (QCheckBox* b : chkLegend1) {
        const QSignalBlocker still(b);
        b->setChecked(an);
    }
    const QSignalBlocker still(chkLegend);
    chkLegend->setChecked(an);
}

void frmGraph2D::chkLegend1_Click(int index) { legendeZeigen(chkLegend1[std::size_t(index)]->isChecked()); }

void frmGraph2D::chkLegend_Click() { legendeZeigen(chkLegend->isChecked()); }

void frmGraph2D::mnuAddLegend_Click() {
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

void frmGraph2D::optLegOrient_Click(int index) {
    Chart2D1->aendern().legende.orientierung = LegendenOrientierungCode(index);
}

void frmGraph2D::chkLegFrame_Click() {
    Chart2D1->aendern().legende.rahmenArt = LegendenRahmenCode(chkLegFrame->isChecked());
}

namespace {

void leisteEinstellen(QScrollBar* s, const Leistenbereich& b) {
    const QSignalBlocker still(s);
    s->setRange(b.minimum, b.maximum);
    s->setSingleStep(b.schritt);
}

QRectF legendenLayout(const platform::Chartmodell& m, QRectF platform::Chartlayout::*teil) {
    const platform::Chartlayout l = platform::layoutBerechnen(m, QRectF(0, 0, m.bezugsBreite, m.bezugsHoehe));
    return l.*teil;
}

}  // namespace

void frmGraph2D::scrLegH_Change() {
    const platform::Chartmodell& m = Chart2D1->modell();
    const int breite = int(legendenLayout(m, &platform::Chartlayout::chartbereich).width());
    leisteEinstellen(scrLegH, LegendeBereichHorizontal(breite));
    Chart2D1->aendern().legende.links = {double(scrLegH->value()), false};
}

void frmGraph2D::scrlegV_Change() {
    const platform::Chartmodell& m = Chart2D1->modell();
    const int hoehe = int(legendenLayout(m, &platform::Chartlayout::chartbereich).height());
    const int legende = int(legendenLayout(m, &platform::Chartlayout::legende).height());
    leisteEinstellen(scrlegV, LegendeBereichVertikal(hoehe, legende));
    Chart2D1->aendern().legende.oben = {double(scrlegV->value()), false};
}

void frmGraph2D::cmdLegBColor_Click() {
    const auto c = platform::ui().farbeWaehlen(platform::zuQColor(LegendenHintergrund));
    if (!c) return;
    Chart2D1->aendern().legende.hintergrund = platform::ausQColor(*c);
    LegendenHintergrund = Chart2D1->modell().legende.hintergrund;
    knopfFarbe(cmdLegBColor, LegendenHintergrund);
}

void frmGraph2D::cmdLegFColor_Click() {
    const auto c = platform::ui().farbeWaehlen(platform::zuQColor(Chart2D1->modell().legende.vordergrund));
    if (!c) return;
    Chart2D1->aendern().legende.vordergrund = platform::ausQColor(*c);
    knopfFarbe(cmdLegFColor, Chart2D1->modell().legende.vordergrund);
}

void frmGraph2D::chkLegTransparent_Click() {
    Chart2D1->aendern().legende.hintergrund =
        diagrams::LegendenHintergrund(chkLegTransparent->isChecked(), LegendenHintergrund);
}

void frmGraph2D::cmdLegFont_Click() {
    const auto f = platform::ui().schriftWaehlen(SchriftAlsQFont(Chart2D1->modell().legende.schrift));
    if (!f) return;
    auto halt = Chart2D1->halten();
    Chart2D1->aendern().legende.schrift = SchriftAusQFont(*f, true);
}

// ---- texts -------------------------------------------------------------------------------

void frmGraph2D::textPanelAufbauen() {
    auto* v = static_cast<QVBoxLayout*>(fraSchrift->layout());
    auto* inhalt = new QGridLayout;
    schrift = benannt(new QPlainTextEdit, QStringLiteral("schrift"));
    schrift->setTabChangesFocus(true);
    schrift->installEventFilter(this);
    inhalt->addWidget(schrift, 0, 0, 1, 3);
    fraTextShift = benannt(new QGroupBox(QStringLiteral("Position")), QStringLiteral("fraTextShift"));
    auto* lage = new QHBoxLayout(fraTextShift);
    HScroll1 = benannt(new QScrollBar(Qt::Horizontal), QStringLiteral("HScroll1"));
    VScroll1 = benannt(new QScrollBar(Qt::Vertical), QStringLiteral("VScroll1"));
    const Leistenbereich b = TextPositionsBereich();
    for (QScrollBar* l : {HScroll1, VScroll1}) {
        l->setRange(b.minimum, b.maximum);
        l->setSingleStep(b.schritt);
    }
    lage->addWidget(HScroll1, 1);
    lage->addWidget(VScroll1);
    inhalt->addWidget(fraTextShift, 1, 0);
    auto* mitte = new QVBoxLayout;
    chkTextFrame = benannt(new QCheckBox(QStringLiteral("gerahmt")), QStringLiteral("chkTextFrame"));
    cmdFont = knopf(QStringLiteral("Schriftart/-farbe"), "cmdFont");
    cmdSchriftHFarbe = knopf(QString(), "cmdSchriftHFarbe");
    Label60 = benannt(new QLabel(QStringLiteral("Hintergrundfarbe ")), QStringLiteral("Label60"));
    Label60->setBuddy(cmdSchriftHFarbe);
    auto* hz = new QHBoxLayout;
    hz->addWidget(Label60);
    hz->addWidget(cmdSchriftHFarbe);
    mitte->addWidget(chkTextFrame);
    mitte->addWidget(cmdFont);
    mitte->addLayout(hz);
    inhalt->addLayout(mitte, 1, 1);
    auto* rechts = new QVBoxLayout;
    fraYText = benannt(new QGroupBox(QStringLiteral("Y-Achs-Text")), QStringLiteral("fraYText"));
    optionen(optOrientYAxText, this, new QVBoxLayout(fraYText), "optOrientYAxText", {"horiz. oben", "vertikal"});
    fraYZiff = benannt(new QGroupBox(QStringLiteral("Y-Ziffern")), QStringLiteral("fraYZiff"));
    optionen(optOrientYAxZiff, this, new QVBoxLayout(fraYZiff), "optOrientYAxZiff", {"horizontal", "vertikal"});
    rechts->addWidget(fraYText);
    rechts->addWidget(fraYZiff);
    inhalt->addLayout(rechts, 1, 2);
    v->insertLayout(0, inhalt, 1);

    connect(schrift, &QPlainTextEdit::textChanged, this, [this] { schrift_Change(); });
    connect(HScroll1, &QScrollBar::valueChanged, this, [this] { HScroll1_Change(); });
    connect(VScroll1, &QScrollBar::valueChanged, this, [this] { VScroll1_Change(); });
    connect(chkTextFrame, &QCheckBox::clicked, this, [this] { chkTextFrame_Click(); });
    connect(cmdSchriftHFarbe, &QPushButton::clicked, this, [this] { cmdSchriftHFarbe_Click(); });
    connect(cmdFont, &QPushButton::clicked, this, [this] { cmdFont_Click(); });
    for (int i = 0; i < 2; ++i) {
        connect(optOrientYAxText[std::size_t(i)], &QRadioButton::toggled, this,
                [this, i](bool an) { if (an) YTitelDrehungSetzen(Chart2D1->aendern(), i); });
        connect(optOrientYAxZiff[std::size_t(i)], &QRadioButton::toggled, this,
                [this, i](bool an) { if (an) YZiffernDrehungSetzen(Chart2D1->aendern(), i); });
    }
}

void frmGraph2D::mnuTextDesign_Click(int index) {
    TextAuswahl = static_cast<Textart>(index);
    if (TextAuswahl == Textart::Kurven) {
        mnuKurvenDesign_Click();
        return;
    }
    static const char* const titel[] = {"", "Kopftext gestalten", "Zusatztext gestalten",
                                        "x-Achsenbeschriftung gestalten", "y-Achsenbeschriftung gestalten"};
    fraSchrift->setTitle(QString::fromUtf8(titel[index]));
    const bool block = HatPosition(TextAuswahl);
    const bool y = TextAuswahl == Textart::YTitel;
    for (QWidget* w : std::initializer_list<QWidget*>{Label60, cmdSchriftHFarbe, HScroll1, VScroll1, fraTextShift,
                                                      chkTextFrame})
        w->setEnabled(block);
    for (QWidget* w : std::initializer_list<QWidget*>{fraYText, fraYZiff}) w->setEnabled(y);
    const platform::Chartmodell& m = Chart2D1->modell();
    if (block) {
        const platform::Textblock& t = TextAuswahl == Textart::Kopf ? m.kopf : m.fuss;
        const QSignalBlocker h(HScroll1), v(VScroll1), r(chkTextFrame);
        HScroll1->setValue(int(t.links.wert));
        VScroll1->setValue(int(t.oben.wert));
        chkTextFrame->setChecked(TextGerahmt(m, TextAuswahl));
        knopfFarbe(cmdSchriftHFarbe, t.hintergrund);
    }
    schrift->setPlainText(TextFuerPanel(m, TextAuswahl));
    schrift->setToolTip(block ? QStringLiteral("neue Zeile einfügen: <Strg><Enter>") : QString());
    schrift->moveCursor(QTextCursor::End);
    panelOeffnen(fraSchrift);
    schrift->setFocus();
}

void frmGraph2D::schrift_Change() {
    if (!IstChartText(TextAuswahl)) return;
    TextSetzen(Chart2D1->aendern(), TextAuswahl, schrift->toPlainText());
    if (TextAuswahl == Textart::Zusatz) mnuAddText->setEnabled(ZusatztextEinfuegbar(Chart2D1->modell()));
}

void frmGraph2D::HScroll1_Change() {
    if (HatPosition(TextAuswahl)) TextPositionSetzen(Chart2D1->aendern(), TextAuswahl, true, HScroll1->value());
}

void frmGraph2D::VScroll1_Change() {
    if (HatPosition(TextAuswahl)) TextPositionSetzen(Chart2D1->aendern(), TextAuswahl, false, VScroll1->value());
}

void frmGraph2D::chkTextFrame_Click() { TextRahmenSetzen(Chart2D1->aendern(), TextAuswahl, chkTextFrame->isChecked()); }

void frmGraph2D::cmdSchriftHFarbe_Click() {
    if (!HatPosition(TextAuswahl)) return;
    platform::Textblock& t = TextAuswahl == Textart::Kopf ? Chart2D1->aendern().kopf : Chart2D1->aendern().fuss;
    const auto c = platform::ui().farbeWaehlen(platform::zuQColor(t.hintergrund));
    if (!c) return;
    t.hintergrund = platform::ausQColor(*c);
    knopfFarbe(cmdSchriftHFarbe, t.hintergrund);
}

void frmGraph2D::cmdFont_Click() {
    if (!IstChartText(TextAuswahl)) return;
    SchriftMitFarbe s = TextSchrift(Chart2D1->modell(), TextAuswahl);
    const auto f = platform::ui().schriftWaehlen(SchriftAlsQFont(s.schrift));
    if (!f) return;
    const bool mitDurchstrich = HatPosition(TextAuswahl);
    s.schrift = SchriftAusQFont(*f, true);
    if (mitDurchstrich) s.schrift.durchgestrichen = f->strikeOut();
    const auto c = platform::ui().farbeWaehlen(platform::zuQColor(s.farbe));
    if (c) s.farbe = platform::ausQColor(*c);
    auto halt = Chart2D1->halten();
    TextSchriftSetzen(Chart2D1->aendern(), TextAuswahl, s);
}

// ---- measured points -----------------------------------------------------------------------

void frmGraph2D::punktPanelAufbauen() {
    auto* v = static_cast<QVBoxLayout*>(fraPunkte->layout());
    tabPunkte = benannt(new QTabWidget, QStringLiteral("tabPunkte"));
    auto* seite = new QWidget;
    auto* g = new QGridLayout(seite);
    auto zeile = [g](int r, const QString& text, QWidget* w) { beschrifteteZeile(g, r, text, w); };
    cmbPunktStil[1] = benannt(new QComboBox, QStringLiteral("cmbPunktStil_1"));
    cmbPunktStil[1]->addItems(PunktSymbolListe());
    zeile(0, QStringLiteral("Stil"), cmbPunktStil[1]);
    cmdPunktFarbe[1] = benannt(new QPushButton, QStringLiteral("cmdPunktFarbe_1"));
    zeile(1, QStringLiteral("Farbe"), cmdPunktFarbe[1]);
    UpDown1_PointSize[1] = benannt(new QSpinBox, QStringLiteral("UpDown1_PointSize_1"));
    UpDown1_PointSize[1]->setRange(0, kPunktGroesseMax);
    UpDown1_PointSize[1]->setSingleStep(kPunktGroesseSchritt);
    UpDown1_PointSize[1]->setValue(kPunktGroesseSchritt);
    UpDown1_PointSize[1]->setButtonSymbols(QAbstractSpinBox::UpDownArrows);
    Label56[1] = benannt(new QLabel(QStringLiteral("5")), QStringLiteral("Label56_1"));
    auto* groesse = new QHBoxLayout;
    groesse->addWidget(Label56[1]);
    groesse->addWidget(UpDown1_PointSize[1]);
    groesse->addStretch(1);
    auto* gl = new QLabel(QStringLiteral("Größe"));
    gl->setBuddy(UpDown1_PointSize[1]);
    g->addWidget(gl, 2, 0);
    g->addLayout(groesse, 2, 1);
    txtLegPoints[1] = benannt(new QLineEdit, QStringLiteral("txtLegPoints_1"));
    zeile(3, QStringLiteral("Legendentext"), txtLegPoints[1]);
    g->setRowStretch(4, 1);
    tabPunkte->addTab(seite, QStringLiteral("P. 1"));
    tabPunkte->setTabVisible(0, false);
    v->insertWidget(0, tabPunkte, 1);
    cmdDelPoints = knopf(QStringLiteral("Punktsatz löschen"), "cmdDelPoints");
    static_cast<QHBoxLayout*>(v->itemAt(v->count() - 1)->layout())->insertWidget(0, cmdDelPoints);

    connect(cmbPunktStil[1], &QComboBox::activated, this, [this] { cmbPunktStil_Click(1); });
    connect(cmdPunktFarbe[1], &QPushButton::clicked, this, [this] { cmdPunktFarbe_Click(1); });
    connect(UpDown1_PointSize[1], &QSpinBox::valueChanged, this, [this] { UpDown1_PointSize_Change(1); });
    connect(txtLegPoints[1], &QLineEdit::textChanged, this,
            [this](const QString& t) { Chart2D1->aendern().gruppe(2).reihe(1).legendenText = t; });
    connect(cmdDelPoints, &QPushButton::clicked, this, [this] { cmdDelPoints_Click(); });
}

void frmGraph2D::mnuPunktDesign_Click() {
    PanelsAusblenden();
    panelOeffnen(fraPunkte);
}

void frmGraph2D::cmbPunktStil_Click(int index) {
    Chart2D1->aendern().gruppe(2).reihe(index).stil.symbolForm =
        PunktSymbolCode(cmbPunktStil[std::size_t(index)]->currentIndex());
}

void frmGraph2D::cmdPunktFarbe_Click(int index) {
    platform::Reihenstil& s = Chart2D1->aendern().gruppe(2).reihe(index).stil;
    const auto c = platform::ui().farbeWaehlen(platform::zuQColor(s.symbolFarbe));
    if (!c) return;
    s.symbolFarbe = platform::ausQColor(*c);
    knopfFarbe(cmdPunktFarbe[std::size_t(index)], s.symbolFarbe);
}

void frmGraph2D::UpDown1_PointSize_Change(int index) {
    const int v = UpDown1_PointSize[std::size_t(index)]->value();
    Label56[std::size_t(index)]->setText(QString::number(v));
    Chart2D1->aendern().gruppe(2).reihe(index).stil.symbolGroesse = v;
}

void frmGraph2D::cmdDelPoints_Click() {
    auto halt = Chart2D1->halten();
    fraPunkte->hide();
    MesspunkteLoeschen(Chart2D1->aendern());
    const QSignalBlocker still(txtLegPoints[1]);
    txtLegPoints[1]->clear();
    tabPunkte->setTabVisible(0, false);
}

}  // namespace vestral::diagrams
