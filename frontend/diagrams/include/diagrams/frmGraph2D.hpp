#pragma once

// The diagram window: a button row, the chart, the floating panels over it and the menus.
// It keeps up to 24 curves (Kurvenspeicher) and the pure-substance marks; it reads the course
// table and writes the graph kind and the bounds of the record Diagramm in the graph state,
// reads the editor's substance for the property curves, and writes the separator, the XY and
// the template folders of the project.

#include "shell/Dienste.hpp"
#include "platform/Handlerschutz.hpp"
#include "diagrams/Ausdehnungsmarken.hpp"
#include "diagrams/Beschriftungen.hpp"
#include "diagrams/Bildausgabe.hpp"
#include "diagrams/Diagrammeinrichtung.hpp"
#include "diagrams/Diagrammeinstellungen.hpp"
#include "diagrams/Einfuegemenue.hpp"
#include "diagrams/Kurvengestaltung.hpp"
#include "diagrams/GraphZentrale.hpp"
#include "diagrams/Skalierung.hpp"
#include "stand/Laufstand.hpp"
#include "diagrams/Kurvenspeicher.hpp"
#include "platform/Chartfeld.hpp"

#include <QPointF>
#include <QPointer>
#include <QWidget>

#include <array>
#include <optional>
#include <vector>

class QAction;
class QGroupBox;
class QLineEdit;
class QMenu;
class QMenuBar;
class QPushButton;
class QComboBox;
class QCheckBox;
class QRadioButton;
class QSpinBox;
class QRubberBand;
class QScrollBar;
class QPlainTextEdit;
class QPrinter;
class QLabel;
class QTabWidget;
class QHBoxLayout;

namespace vestral::diagrams {

struct Vorlagenstand;

// Help topics of the two diagram windows (F1).
inline constexpr int kHilfeDiagramm = 12130;
inline constexpr int kHilfeDiagrammwahl = 12131;

class frmGraph2D : public QWidget {
    Q_OBJECT
    VESTRAL_GESCHUETZTE_HANDLER
public:
    frmGraph2D(projekt::Projekt& projekt, stand::Grafikstand& grafik, const stand::Editorstand& editor,
               const stand::Laufstand& laeufe, shell::Dienste& dienste, QWidget* parent = nullptr);

    // Screen width and height in pixels that the load takes instead of the real screen.
    static void bildschirmVorgeben(std::optional<QSize> groesse);

    void Form_Load();
    void Form_Resize();
    void Form_Activate();
    void cmdDraw_Click();
    void cmdManuKurve_Click();
    void cmdManuPoints_Click();
    void cmdEscGraph_Click();
    void mnuHaupt_Click();
    void PanelsAusblenden();
    // Esc: closes the panel opened last that is still shown; nothing when none is.
    void escTaste();

    void DiagrammGrenzenSetzen();
    void mnuCoord_Click();
    void cmdCoord_OK_Click();
    void cmdCoord_Esc_Click();
    void cmdTabCoord_OK_Click();

    void mnuMarkReinstoffeStart_Click();
    void mnuMarkReinstoffeEnd_Click();
    void mnuDelReinstoffeStart_Click();
    void mnuDelReinstoffeEnd_Click();

    // insert and delete menus
    void mnuMark_Click();
    void mnuDelete_Click();
    void mnuSubGraf_Click(int index);
    void mnuSubSubGraf_Click(int index);
    void mnuSubDelKurv_Click(int index);
    void mnuDelTotal_Click();
    void mnuDelLabels_Click();
    void mnuAddLabels_Click();
    void mnuDelMarkLabels_Click();
    void ausdehnungsmarke(Ausdehnungsmarke k);
    void ausdehnungsmarkeLoeschen(Ausdehnungsmarke k);

    // scaling, placements, origin, log axes, zoom
    void optScaling_Click(int index);
    void abstandGeaendert(Abstandsfeld feld);
    void optXZiffern_Click(int index);
    void optYZiffern_Click(int index);
    void optXOrigin_Click(int index);
    void optYOrigin_Click(int index);
    void optStandardOrigin_Click(int index);
    void cmdXLog_Click();
    void cmdYLog_Click();
    void cmdZoom_Click();
    void cmdZoomReset_Click();

    // curve design panel
    void mnuKurvenDesign_Click();
    void cmdKurven_OK_Click();
    void cmbKStil_Click(int k);
    void cmdKurvenFarbe_Click(int k);
    void cmdDelKurv_Click();

    // settings panel: grid, frame, colour schemes, margins
    void opt1Gitter_Click(int index);
    void opt2Gitter_Click(int index);
    void cmdGitterFarbe_Click();
    void optFrameType_Click(int index);
    void cmdColorButton_Click(int index);
    void chkAutoRand_Click();
    void chkLabelNotVisible_Click();
    void cmdFontLabel_Click();
    void cmdMarkerSchrift_Click();

    // legend
    // text panel
    void mnuTextDesign_Click(int index);
    void schrift_Change();
    void HScroll1_Change();
    void VScroll1_Change();
    void chkTextFrame_Click();
    void cmdSchriftHFarbe_Click();
    void cmdFont_Click();
    Textart TextAuswahl = Textart::Keine;

    // measured-point panel
    void mnuPunktDesign_Click();
    void cmbPunktStil_Click(int index);
    void cmdPunktFarbe_Click(int index);
    void UpDown1_PointSize_Change(int index);
    void cmdDelPoints_Click();

    void chkLegend_Click();
    void chkLegend1_Click(int index);
    void mnuAddLegend_Click();
    void mnuDelLegend_Click();
    void optLegOrient_Click(int index);
    void chkLegFrame_Click();
    void scrLegH_Change();
    void scrlegV_Change();
    void cmdLegBColor_Click();
    void cmdLegFColor_Click();
    void chkLegTransparent_Click();
    void cmdLegFont_Click();
    platform::Farbe LegendenHintergrund = platform::kTransparent;
    int GitterMuster = kGitterMuster;
    int GitterArt = 0;

    // picture panel: clipboard, picture file, printer
    void mnuBild_Click(int index);
    void cmbGraphFormat_Click();
    void optSM_Click(int index);
    void cmdPrint_Click();
    void cmdPrint_Esc_Click();
    // The rectangle the boxes give on this printer's page, or why it is refused.
    Druckpruefung druckrechteckFuer(const QPrinter& drucker) const;
    // Prints the chart on `drucker` (the default printer, a PDF in tests); false, after a
    // message, when the rectangle is refused or the job fails.
    bool drucken(QPrinter& drucker);
    Ausgabeart AusgabeArt = Ausgabeart::Drucker;
    Bildformat BildFormat = Bildformat::Bitmap;
    int DruckSkalierung = 2;
    std::array<QAction*, 4> mnuBild{};  // 1 clipboard, 2 picture file, 3 printer
    QGroupBox *frHinweis, *frGraphFormat, *frPrintScaling, *frPrintPos;
    QLabel *Label33, *Label8, *Label9, *Label10;
    QComboBox* cmbGraphFormat;
    std::array<QRadioButton*, 5> optSM{};  // 2 to 4
    QLineEdit *txtHeight_in_cm, *txtWidth_in_cm, *txtTop_in_cm, *txtLeft_in_cm;
    QPushButton *cmdPrint, *cmdPrint_Esc;

    // Panel drag: begun at a point of the panel (twips of the panel), dropped at a point of
    // the chart (twips of the chart).
    void panelZiehenBeginnen(QPointF versatzTwips);
    void Chart2D1_DragDrop(QWidget* quelle, QPointF ablageTwips);

    // mouse on the chart (pixels of the chart): position display, right-click panels, deleting
    // a curve point by a left click
    void Chart2D1_MouseMove(QPoint pixel);
    void Chart2D1_MouseDown(QPoint pixel, Qt::MouseButtons tasten);
    void KurvenpunktLoeschen(int kurve, int punkt);
    void cmdMsgDelPoint_Click();
    QLabel *lblMausPosNr = nullptr, *lblMausPosX = nullptr, *lblMausPosY = nullptr;
    QPushButton* cmdMsgDelPoint = nullptr;

    // templates
    void mnuSaveCFG_Click();
    void mnuLoadCFG_Click();
    QAction *mnuSaveCFG = nullptr, *mnuLoadCFG = nullptr;

    Kurvenspeicher& speicher() { return speicher_; }
    projekt::Projekt& projekt() const { return projekt_; }
    stand::Grafikstand& grafikstand() const { return grafik_; }
    Grafikquellen quellen() const { return {projekt_.komponenten, projekt_.modelle, projekt_.bedingungen, grafik_, editor_}; }
    int KurvenAnzahl() const { return speicher_.KurvenAnzahl(); }
    double ZiehVersatzX = 0, ZiehVersatzY = 0;

    // ---- controls ----
    QMenuBar* menue = nullptr;
    QMenu *mnuBildsenden, *mnuMark, *mnuDelete, *mnuDesign, *mnuDelKurv, *mnuTextDesign;
    QAction *mnuCoord, *mnuHaupt;
    QMenu *mnuChartGraph, *SubmenuedRz;
    QAction *mnuMarkXiEq, *mnuMarkxi0, *mnuMarky0, *mnuMarkXiMax, *mnuMarkXiMin, *mnuAddLabels;
    QAction *mnuMarkReinstoffeStart, *mnuMarkReinstoffeEnd;
    std::array<QAction*, kFunktionsEintraege + 1> mnuSubGraf{};
    std::array<QAction*, kAbleitungsEintraege + 1> mnuSubSubGraf{};
    QAction *mnuDelTotal, *mnuDelLabels, *mnuDelMarkLabels, *mnuDelReinstoffeStart, *mnuDelReinstoffeEnd;
    QAction *mnuDelXiEq, *mnuDelxi0, *mnuDelXiMax, *mnuDelXiMin, *mnuDely0, *mnuDelLegend, *mnuDelLegendZeile,
        *mnuDelPoints;
    QAction *mnuKurvenDesign, *mnuPunktDesign, *mnuDesignMore, *mnuAddLegend;
    std::array<QAction*, kMaxKurven + 1> mnuSubDelKurv{};
    QPushButton *cmdDraw, *cmdFarbe, *cmdFarbVorwahl, *cmdZoom, *cmdZoomReset, *cmdEscGraph;
    QPushButton *cmdManuKurve, *cmdManuPoints;
    platform::Chartfeld* Chart2D1;
    QGroupBox *fraTabs, *fraKurven, *fraPunkte, *fraSchrift, *fraPrintIt, *fraCoordInput;
    QTabWidget* tabDesign;
    std::array<QLineEdit*, 5> coord{}, Tabcoord{};
    QPushButton *cmdCoord_OK, *cmdCoord_Esc, *cmdTabCoord_OK, *cmdTabs_OK, *cmdKurven_OK, *cmdPunkte_OK,
        *cmdSchrift_OK;
    QComboBox* cmbSep;
    std::array<QRadioButton*, 2> optScaling{}, optStandardOrigin{};
    std::array<QRadioButton*, 3> optXZiffern{}, optYZiffern{}, optXOrigin{}, optYOrigin{};
    // X grid, Y grid, X tick, Y tick, X numbers, Y numbers
    std::array<QLineEdit*, 6> abstandsfelder{};
    QLineEdit *txtXGridValue, *txtYGridValue, *txtXTickValue, *txtYTickValue, *txtXZiffValue, *txtYZiffValue;
    QGroupBox *fraOrigin, *fraXOrigin, *fraYOrigin;
    QPushButton *cmdXLog, *cmdYLog;
    QTabWidget* tabKurven;
    QCheckBox *chkLegend, *chkLegFrame, *chkLegTransparent;
    QTabWidget* tabPunkte;
    std::array<QComboBox*, 2> cmbPunktStil{};
    std::array<QPushButton*, 2> cmdPunktFarbe{};
    std::array<QSpinBox*, 2> UpDown1_PointSize{};
    std::array<QLabel*, 2> Label56{};
    std::array<QLineEdit*, 2> txtLegPoints{};
    QPushButton* cmdDelPoints;
    std::array<QAction*, 6> mnuTextDesignEintrag{};
    QAction* mnuAddText;
    QPlainTextEdit* schrift;
    QGroupBox *fraTextShift, *fraYText, *fraYZiff;
    QScrollBar *HScroll1, *VScroll1;
    QCheckBox* chkTextFrame;
    QPushButton *cmdFont, *cmdSchriftHFarbe;
    QLabel* Label60;
    std::array<QRadioButton*, 2> optOrientYAxText{}, optOrientYAxZiff{};
    std::array<QCheckBox*, kMaxKurven> chkLegend1{};
    std::array<QLineEdit*, kMaxKurven + 1> txtLegend{};
    std::array<QRadioButton*, 2> optLegOrient{};
    QScrollBar *scrLegH, *scrlegV;
    QPushButton *cmdLegBColor, *cmdLegFColor, *cmdLegFont;
    std::array<QComboBox*, kMaxKurven + 1> cmbKStil{};
    std::array<QPushButton*, kMaxKurven + 1> cmdKurvenFarbe{};
    std::array<QSpinBox*, kMaxKurven + 1> UpDown1_KBreite{}, scrShiftLab{};
    std::array<QLineEdit*, kMaxKurven + 1> txtLabel{};
    std::array<QCheckBox*, kMaxKurven + 1> chkEinzelLabelSichtbar{};
    QPushButton* cmdDelKurv;
    std::array<QRadioButton*, 4> opt1Gitter{}, optFrameType{};
    std::array<QRadioButton*, 2> opt2Gitter{};
    QPushButton* cmdGitterFarbe;
    QCheckBox *chkDiaFrame, *chkAutoRand;
    QSpinBox* UpDownRBreite;
    std::array<QPushButton*, 7> cmdColorButton{};
    // scrHLChartArea, scrVOChartArea, scrHChartArea, scrVChartArea, scrHL, scrHR, scrHO, scrHU
    std::array<QSpinBox*, 8> randleisten{};
    QGroupBox* frRandBreite;
    QCheckBox *chkLabelFrame, *chkLabelNotVisible, *chkMarkerText;
    QPushButton *cmdFontLabel, *cmdLabelFColor, *cmdLabelBColor, *cmdMarkerSchrift, *cmdMarkerFarbe;

protected:
    void resizeEvent(QResizeEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    bool event(QEvent* e) override;
    bool eventFilter(QObject* obj, QEvent* e) override;

private:
    void aufbauen();
    void menueAufbauen();
    void panelsAufbauen();
    QGroupBox* panel(const char* name, const QString& titel, int breiteTw, int hoeheTw, QPushButton*& schliessen,
                     const char* knopfName, const QString& knopfText);
    void panelOeffnen(QGroupBox* p);
    // A place given in twips of the area below the menu bar, in pixels of the window.
    QPoint imFenster(QPointF twips) const;
    void koordinatenFuellen(const std::array<QLineEdit*, 5>& boxen);
    bool koordinatenBestaetigen(const std::array<QLineEdit*, 5>& boxen);
    void Form_QueryUnload();
    void reinstoffMarke(bool ende);
    void reinstoffMarkeLoeschen(bool ende);
    void skalierungsSeitenAufbauen();
    void kurvenPanelAufbauen();
    QWidget* kurvenSeite(int k);
    void etikettPositionBereich(int k);
    void reiterNeuOrdnen();
    void einstellungsSeitenAufbauen();
    void etikettenSeitenAufbauen();
    void legendenSeiteAufbauen();
    void textPanelAufbauen();
    void punktPanelAufbauen();
    void legendeLaden();
    // Legend shown or hidden with its box and menu entries in step.
    void legendeZeigen(bool an);
    // Menu entries of the legend and the curve labels as the chart shows them.
    void legendenMenues();
    void etikettenMenues();
    void einstellungenLaden();
    void farbknoepfeLesen();
    void mausAufbauen(QHBoxLayout* knopfreihe);
    void vorlagenMenueAufbauen();
    void vorlageUebernehmen(const Vorlagenstand& s);
    void bildPanelAufbauen();
    void bildPanelLaden();
    void bildKopieren();
    void bildSpeichern();
    void bildDrucken();

    projekt::Projekt& projekt_;
    stand::Grafikstand& grafik_;
    const stand::Editorstand& editor_;
    const stand::Laufstand& laeufe_;
    shell::Dienste& dienste_;
    Kurvenspeicher speicher_;
    std::vector<QPointer<QGroupBox>> geoeffnet_;  // panels in the order they were opened
    QGroupBox* gezogen_ = nullptr;
    QRubberBand* umriss_ = nullptr;
    bool geladen_ = false;
    bool abstaendeSchreiben_ = false;  // automatic spacings written into their boxes
};

}  // namespace vestral::diagrams
