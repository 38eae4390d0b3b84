/*
 * Edits a reaction project's start state and reaction conditions in one window: temperature and
 * pressure, process mode, phase state, extents, a start amount for each substance and the
 * pure-phase marks. The constructor only builds and lays out the Qt controls. Form_Load then
 * copies the project into them in guarded steps. After that, each control's handler runs through
 * sicher, writes the choice back into projekt_ and refreshes the controls that depend on it, such
 * as the sum row, the start values and the special-case note. KxSonderfallEinstellen decides the
 * one-degree-of-freedom special case and sonderfallAnzeigen shows it by locking one of the T and p
 * boxes. A floating extent frame and a minimum-amount window work over the start mixture, and
 * closing settles the run log and unloads project windows.
 */
#include "conditions/frmConditions.hpp"
#include "platform/MdiEinbettung.hpp"
#include "shell/Platz.hpp"

#include "conditions/Bedingungen.hpp"
#include "conditions/frmCalcN0Min.hpp"
#include "Fensterhilfen.hpp"
#include "platform/Handlerschutz.hpp"
#include "platform/UiServices.hpp"
#include "shell/Declare.hpp"
#include "shell/Dienste.hpp"
#include "shell/Sitzung.hpp"
#include "shell/Fenster.hpp"
#include "shell/ProjektDatei.hpp"
#include "shell/mdiVestral.hpp"
#include "shell/Routinen.hpp"
#include "shell/ZahlFeld.hpp"
#include "platform/Fettschrift.hpp"
#include "platform/Hilfetaste.hpp"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStatusBar>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <functional>

namespace vestral::conditions {

namespace Prozessmodi = projekt::Prozessmodi;
namespace Phasenzustaende = projekt::Phasenzustaende;
namespace AnfangsEndDefinitionen = projekt::AnfangsEndDefinitionen;
namespace Eingabeeinheiten = projekt::Eingabeeinheiten;
namespace CpGleichungen = projekt::CpGleichungen;

namespace {

// Pixel spacing shared by every *Anordnen method, so changing one value moves all frames alike.
constexpr int innenRand = 10;        // inner margin of a frame
constexpr int luecke = 6;       // between neighbouring controls
constexpr int aussen = 8;       // window margin and space between frames
constexpr int zahlBreite = 110;  // number boxes

// Help page of one degree of freedom: T or p given, the other searched (decomposition temperature).
constexpr int kHilfeSonderfall = 12112;

// The label is parented to eltern, so Qt deletes it with its frame. All twelve labNum rows share
// one object name, and so do the twelve labStoff rows, so a name alone does not tell the rows
// apart.
QLabel* label(QWidget* eltern, const char* name, const QString& text) {
    auto* l = new QLabel(text, eltern);
    l->setObjectName(name);
    return l;
}

// A step of the load: a failing step is reported under the handler guard, the load goes on.
// The step is named by its source line (the caller's, as a default argument; GCC and clang).
template <class F>
void schritt(F&& f, int zeile = __builtin_LINE()) {
    // The number put into the text is the line of the calling code, not of this function, because
    // __builtin_LINE is evaluated as a default argument at the call site.
    platform::geschuetzt(QStringLiteral("Laden, Schritt in Zeile %1").arg(zeile), f);
}

using shell::platz;
using fenster::knopfBreite;
using fenster::q;
using fenster::textBreite;

using platform::px;

// Box colours: a black or dark blue ground marks a solid or liquid pure-phase row, light yellow or
// light blue marks a row made read-only by the adjustable sum, light orange marks the read-only
// sum box, and the workspace colour used as both ground and text hides the locked T or p box.
const QColor kWeiss(255, 255, 255);
const QColor kSchwarz(0, 0, 0);
const QColor kDunkelblau(0, 0, 128);
const QColor kHellgelb(255, 255, 192);
const QColor kHellblau(128, 128, 255);
const QColor kHellorange(255, 192, 128);
const QColor kArbeitsbereich(171, 171, 171);  // application workspace

// Converts a QString to std::string through toStdString, for the message helpers that take
// std::string.
std::string s(const QString& t) { return t.toStdString(); }

using platform::FeldZahl;

// A box that holds a number of 0 or less (a text that is no number is left to the check that
// names it).
bool hoechstensNull(const QLineEdit* box) { return FeldZahl(box) <= 0; }

// Entries of the lists and the captions a label takes later; the layout makes room for the longest.
QStringList defEintraege() {
    // The list order is the stored AnfangsEndDefinition index 0 to 3: auswahlLaden selects the
    // stored value clamped to 0..3, and cmbDefAnfangsEndZustand_Click stores the chosen position
    // back.
    return {QStringLiteral("Reinstoffe => Reinstoffe"), QStringLiteral("Mischung   => Mischung"),
            QStringLiteral("Reinstoffe => Mischung"), QStringLiteral("Mischung   => Reinstoffe")};
}
// Entry k stands for process mode k+1. cmbReakTyp_Click stores currentIndex()+1, and auswahlLaden
// selects |ProzessModus|-1 clamped to 0..6, so a stored mode of -3 selects entry 2.
QStringList reakTypEintraege() {
    return {QStringLiteral("isotherm-isobar"), QStringLiteral("isotherm-isochor"),
            QStringLiteral("isentrop-isobar"), QStringLiteral("isentrop-isochor"),
            QStringLiteral("isenthalp-isobar"), QStringLiteral("isoenergetisch-isochor"),
            QStringLiteral("isoster (x(i)(V)=const); Xi=0")};
}
// Positions map to phase states in cmbPhasen_Click and in auswahlLaden: 0 is Gas, 1 is
// DampfFluessig and 2 is Fluessig.
QStringList phasenEintraege() {
    return {QStringLiteral("nur Dampfphase"), QStringLiteral("wahrscheinl. V- und L-Phase"),
            QStringLiteral("nur Flüssigphase")};
}
// The captions lblEntrText can take; here they only size the label, while cmbReakTyp_Click sets
// the caption itself.
QStringList entrTexte() {
    return {QStringLiteral("Entropie S/(kJ/K)"), QStringLiteral("Enthalpie H/kJ"),
            QStringLiteral("Inn. Energie U/kJ")};
}

// ---- widths from the font ----

int breite(const QWidget* w) { return std::max(w->sizeHint().width(), w->minimumSizeHint().width()); }

// Returns the widest text of the list in w's font; an empty list gives 0.
int textBreite(const QWidget* w, const QStringList& texte) {
    int b = 0;
    for (const auto& t : texte) b = std::max(b, textBreite(w, t));
    return b;
}

// Options that turn bold when chosen keep room for the bold text.
int optionBreite(const QRadioButton* o) {
    // Measures the caption once bold and once in the current font. If the bold text is 108 px and
    // the normal text 100 px, 8 px are added to the size hint; the max with 0 keeps a narrower
    // bold font from shrinking it.
    QFont f = o->font();
    f.setBold(true);
    const int fett = QFontMetrics(f).horizontalAdvance(o->text());
    return o->sizeHint().width() + std::max(0, fett - QFontMetrics(o->font()).horizontalAdvance(o->text()));
}

// Asks the style for a combo box whose content is the widest entry at one text line high, so the
// arrow and frame are included. The design value is a floor: with 168, the definition list is
// never narrower than that even for short entries.
int auswahlBreite(const QComboBox* c, const QStringList& eintraege, int design) {
    QStyleOptionComboBox opt;
    opt.initFrom(c);
    opt.editable = false;
    const QSize inhalt(textBreite(c, eintraege), c->fontMetrics().height());
    return std::max(design, c->style()->sizeFromContents(QStyle::CT_ComboBox, &opt, inhalt, c).width());
}

}  // namespace

// Keeps references to the project, the run state and the services, so all three must outlive the
// window. Building the controls reads nothing from the project; that is left to Form_Load.
frmConditions::frmConditions(projekt::Projekt& projekt, stand::Laufstand& laeufe, shell::Dienste& dienste,
                             QWidget* parent)
    : QWidget(parent), projekt_(projekt), laeufe_(laeufe), dienste_(dienste) {
    setObjectName("frmConditions");
    setWindowTitle(QStringLiteral("  Anfangszustand und Reaktionsbedingungen"));
    aufbauen();
}

// Deletes the minimum-amount window made in cmdCalcMinN0_Click, if there is one; that window is
// constructed there without a parent argument.
frmConditions::~frmConditions() {
    if (n0Min_) delete n0Min_.data();
}

// Number of substance rows the window can show, clamped to 0..12. A project claiming 15 shows 12
// and a negative count shows none, so every loop from 1 to n() stays inside the fixed arrays of
// twelve rows.
int frmConditions::n() const { return std::clamp<int>(projekt_.komponenten.AnzahlStoffe, 0, 12); }
// Number of active reactions, clamped to 0..12 like n(); it bounds the extent rows and the loops
// over XiAnfang.
int frmConditions::r() const { return std::clamp<int>(projekt_.reaktionen.AnzahlReaktionenAktiv, 0, 12); }

// Reads the molar mass of substance i from the project; mass display multiplies by it and kmol
// conversion divides by it.
double frmConditions::molmasse(int i) const { return projekt_.komponenten.Stoffe.molmasse(i); }

// ---- construction ----------------------------------------------------------------------------

// Events of the controls run their handler through sicher().
QPushButton* frmConditions::knopf(QWidget* eltern, const char* name, const QString& text, Handler klick) {
    // autoDefault is off, so Enter in a number box does not press a button. Enter is handled by
    // enterWeiter instead. The click runs the member handler inside sicher, so a failure ends in a
    // message rather than leaving the window.
    auto* b = new QPushButton(text, eltern);
    b->setObjectName(name);
    b->setAutoDefault(false);
    connect(b, &QPushButton::clicked, this, [this, klick] { sicher([&] { (this->*klick)(); }); });
    return b;
}

QComboBox* frmConditions::auswahl(QWidget* eltern, const char* name, Handler wahl) {
    auto* c = new QComboBox(eltern);
    c->setObjectName(name);
    // clear() and setCurrentIndex(-1) during loading give index -1, which is ignored here, so a
    // handler only runs when a real entry is chosen.
    connect(c, &QComboBox::currentIndexChanged, this,
            [this, wahl](int pos) { if (pos >= 0) sicher([&] { (this->*wahl)(); }); });
    return c;
}

// Frames are children of the window itself; their positions come from the layouts built in
// anordnen.
QGroupBox* frmConditions::rahmen(const char* name, const QString& titel) {
    auto* f = new QGroupBox(titel, this);
    f->setObjectName(name);
    return f;
}

QLineEdit* frmConditions::zahlBox(QWidget* eltern, const QString& name) {
    auto* b = new QLineEdit(eltern);
    b->setObjectName(name);
    // Every number box goes through eventFilter, which selects text on focus, passes keys to
    // ZahlTasteBehandeln and turns Enter into enterWeiter.
    b->installEventFilter(this);
    return b;
}

// All controls, the status bar included, must exist before anordnen, because the layout measures
// their texts and fonts to set minimum widths.
void frmConditions::aufbauen() {
    startzustandAufbauen();
    auswahlRahmenAufbauen();
    mischungAufbauen();
    navigationAufbauen();
    xiRahmenAufbauen();

    StatusBar1 = new QStatusBar(this);
    StatusBar1->setObjectName("StatusBar1");
    StatusBar1->setSizeGripEnabled(false);
    statusText = new QLabel(StatusBar1);
    // Stretch 1 lets the label take the whole width of the status bar.
    StatusBar1->addWidget(statusText, 1);

    anordnen();
}

// Index 0 of txtTP and optSelectInputTp is temperature and index 1 is pressure, matching
// TpEingabeArt, where 1 means p is given.
void frmConditions::startzustandAufbauen() {
    // Start state: temperature, pressure, volume.
    fraTP = rahmen("fraTP", QStringLiteral(" Anfangsparameter T, p, V"));
    lblTempText = label(fraTP, "lblTempText", QStringLiteral("Temperatur "));
    Label1 = label(fraTP, "Label1", QStringLiteral("T"));
    txtTP[0] = zahlBox(fraTP, "txtTP_0");
    Label2 = label(fraTP, "Label2", QStringLiteral("/K"));
    lblDruckText = label(fraTP, "lblDruckText", QStringLiteral("Druck        p/kPa"));
    txtTP[1] = zahlBox(fraTP, "txtTP_1");
    // each box is named by its label, not by the frame's title
    lblTempText->setBuddy(txtTP[0]);
    lblDruckText->setBuddy(txtTP[1]);
    for (int k = 0; k < 2; ++k) {
        optSelectInputTp[platz(k)] = new QRadioButton(k == 0 ? QStringLiteral("T gegeben")
                                                           : QStringLiteral("p gegeben"),
                                                   fraTP);
        optSelectInputTp[platz(k)]->setObjectName(k == 0 ? "optSelectInputTp_0" : "optSelectInputTp_1");
        // Only the option being switched on runs its handler; the other option's switch to off is
        // ignored, so one click runs the handler once.
        connect(optSelectInputTp[platz(k)], &QRadioButton::toggled, this, [this, k](bool an) {
            if (an) sicher([&] { optSelectInputTp_Click(k); });
        });
        // Any edit of T or p clears the computed start values, because they were computed for the
        // old T and p.
        connect(txtTP[platz(k)], &QLineEdit::textChanged, this, [this, k] { sicher([&] { txtTP_Change(k); }); });
    }
    lblSonderfallTp = label(fraTP, "lblSonderfallTp",
                            QStringLiteral("Sonderfall Reinstoffphasen: Nur 1 Freiheitsgrad (p- oder T-Vorgabe)"));
    lblSonderfallTp->setStyleSheet("color: rgb(128,0,0)");
    lblVolText = label(fraTP, "lblVolText", QStringLiteral("Volumen    V/ m^3"));
    // Stays empty until a start-value run fills it through StartwerteZeigen.
    lblV_Start = label(fraTP, "lblV_Start", QString());
    lblEntrText = label(fraTP, "lblEntrText", QStringLiteral("Entropie S/( kJ/K)"));
    lblSHU_Start = label(fraTP, "lblSHU_Start", QString());
    cmdV_Start = knopf(fraTP, "cmdV_Start", QStringLiteral("<Berechne"), &frmConditions::cmdV_Start_Click);
    cmdV_Start->setToolTip(QStringLiteral(" berechnet Anfangswert(e)"));
    Label3 = label(fraTP, "Label3", QStringLiteral("Definition von Anfangs- und Endzustand:"));
    Label3->setToolTip(QStringLiteral(" notwendig für die Berechnung der Reaktionsgrößen "));
    cmbDefAnfangsEndZustand =
        auswahl(fraTP, "cmbDefAnfangsEndZustand", &frmConditions::cmbDefAnfangsEndZustand_Click);
    cmdHlpAnfangsZustand = knopf(fraTP, "cmdHlpAnfangsZustand", QStringLiteral("Hilfe"),
                                 &frmConditions::cmdHlpAnfangsZustand_Click);
}

void frmConditions::auswahlRahmenAufbauen() {
    // Process mode.
    fraReacType = rahmen("fraReacType", QStringLiteral(" Reaktionsführung "));
    cmbReakTyp = auswahl(fraReacType, "cmbReakTyp", &frmConditions::cmbReakTyp_Click);
    cmdIsoTPVSHilfe = knopf(fraReacType, "cmdIsoTPVSHilfe", QStringLiteral("Hilfe"), &frmConditions::cmdIsoTPVSHilfe_Click);

    // Phase state.
    fraPhasen = rahmen("fraPhasen", QStringLiteral("Phasenzustand d. Mischung "));
    cmbPhasen = auswahl(fraPhasen, "cmbPhasen", &frmConditions::cmbPhasen_Click);
    cmdPhaseHelp = knopf(fraPhasen, "cmdPhaseHelp", QStringLiteral("Hilfe"), &frmConditions::cmdPhaseHelp_Click);

    // Extents.
    fraKsi = rahmen("fraKsi", QStringLiteral("Reaktionsfortschritt(e)  Xi"));
    // "Vorgabe" is created first and also placed on top in auswahlRahmenAnordnen. Both options
    // share fraKsi as parent, which makes them exclusive.
    optXi[1] = new QRadioButton(QStringLiteral("Vorgabe"), fraKsi);
    optXi[1]->setObjectName("optXi_1");
    optXi[0] = new QRadioButton(QStringLiteral("bis Gleichgewicht"), fraKsi);
    optXi[0]->setObjectName("optXi_0");
    for (int k = 0; k < 2; ++k)
        connect(optXi[platz(k)], &QRadioButton::toggled, this, [this, k](bool an) {
            if (an) sicher([&] { optXi_Click(k); });
        });
    cmdXiInput = knopf(fraKsi, "cmdXiInput", QStringLiteral("Xi-Input"), &frmConditions::cmdXiInput_Click);
}

// Builds all twelve substance rows at once and hides them; stoffzeilenLaden later shows only the
// first n() rows.
void frmConditions::mischungAufbauen() {
    // Start mixture.
    fraConcInput = rahmen("fraConcInput", QStringLiteral(" Zusammensetzung des Anfangsgemisches "));
    lblEinheit = label(fraConcInput, "lblEinheit", QStringLiteral("kmol"));
    lblEinheit->setAlignment(Qt::AlignCenter);
    Label4 = label(fraConcInput, "Label4", QStringLiteral("reine S-Phase"));
    Label7 = label(fraConcInput, "Label7", QStringLiteral("reine L-Phase"));
    Label5 = label(fraConcInput, "Label5", QStringLiteral("\u21d3"));
    Label6 = label(fraConcInput, "Label6", QStringLiteral("\u21d3"));
    for (auto* l : {Label4, Label5, Label6, Label7}) l->setAlignment(Qt::AlignCenter);
    for (auto* l : {Label5, Label6})
        l->setToolTip(QStringLiteral(" ein markierter Stoff bildet eine eigene Reinstoffphase "));
    for (int i = 1; i <= 12; ++i) {
        labNum[platz(i)] = label(fraConcInput, "labNum", QString::number(i));
        labStoff[platz(i)] = label(fraConcInput, "labStoff", QStringLiteral("stoff%1").arg(i));
        // The filter lets ereignis turn a click on the substance name into opening that
        // substance's data.
        labStoff[platz(i)]->installEventFilter(this);
        txtCInput[platz(i)] = zahlBox(fraConcInput, QStringLiteral("txtCInput_%1").arg(i));
        // A new row starts with the text " 0" until stoffzeilenLaden writes the project amount.
        txtCInput[platz(i)]->setText(QStringLiteral(" 0"));
        labStoff[platz(i)]->setBuddy(txtCInput[platz(i)]);
        chkPureS[platz(i)] = new QCheckBox(fraConcInput);
        chkPureL[platz(i)] = new QCheckBox(fraConcInput);
        for (QWidget* w : {static_cast<QWidget*>(labNum[platz(i)]), static_cast<QWidget*>(labStoff[platz(i)]),
                           static_cast<QWidget*>(txtCInput[platz(i)]), static_cast<QWidget*>(chkPureS[platz(i)]),
                           static_cast<QWidget*>(chkPureL[platz(i)])})
            w->setVisible(false);
        // Typing an amount updates the project right away through txtCInput_Change, not on leaving
        // the box.
        connect(txtCInput[platz(i)], &QLineEdit::textChanged, this, [this, i] { sicher([&] { txtCInput_Change(i); }); });
        connect(chkPureS[platz(i)], &QCheckBox::toggled, this, [this, i] { sicher([&] { chkPureS_Click(i); }); });
        connect(chkPureL[platz(i)], &QCheckBox::toggled, this, [this, i] { sicher([&] { chkPureL_Click(i); }); });
    }
    lblSumZeichen = label(fraConcInput, "lblSumZeichen", QStringLiteral("\u03a3"));
    lblSumN0 = label(fraConcInput, "lblSumN0", QString());
    txtSumN0 = zahlBox(fraConcInput, "txtSumN0");
    lblSumZeichen->setBuddy(txtSumN0);
    txtSumN0->setToolTip(QStringLiteral(" nach Eingabe <Enter> drücken "));
    lblPfeil = label(fraConcInput, "lblPfeil", QStringLiteral("\u21d4"));
    lblEnter = label(fraConcInput, "lblEnter", QStringLiteral("<Enter>"));
    chkSumIsVariable = new QCheckBox(QStringLiteral("Summe einstellbar (für Mischphase)"), fraConcInput);
    chkSumIsVariable->setObjectName("chkSumIsVariable");
    chkSumIsVariable->setToolTip(QStringLiteral(" gewünschten Summenwert eingeben, dann <Enter> "));
    connect(chkSumIsVariable, &QCheckBox::toggled, this, [this] { sicher([&] { chkSumIsVariable_Click(); }); });
    Frame1 = new QGroupBox(QStringLiteral("Wählen Sie die gewünschte Eingabegröße "), fraConcInput);
    Frame1->setObjectName("Frame1");
    QFont klein = Frame1->font();
    // The unit frame uses 85 percent of the inherited font size, so a 10 pt font becomes 8.5 pt.
    klein.setPointSizeF(klein.pointSizeF() * 0.85);
    Frame1->setFont(klein);
    optInput_Unit[0] = new QRadioButton(QStringLiteral("Stoffmenge n(i,0)/kmol"), Frame1);
    optInput_Unit[1] = new QRadioButton(QStringLiteral("Masse m(i,0)/kg"), Frame1);
    for (int k = 0; k < 2; ++k)
        connect(optInput_Unit[platz(k)], &QRadioButton::toggled, this, [this, k](bool an) {
            if (an) sicher([&] { optInput_Unit_Click(k); });
        });
}

void frmConditions::navigationAufbauen() {
    cmdGoToStoichio = knopf(this, "cmdGoToStoichio", QStringLiteral("< Stöchiometrie"),
                            &frmConditions::cmdGoToStoichio_Click);
    cmdGoToStoichio->setToolTip(QStringLiteral(" zur stöchiometrischen Matrix "));
    cmdGoToModels = knopf(this, "cmdGoToModels", QStringLiteral("< Modelle"), &frmConditions::cmdGoToModels_Click);
    cmdGoToModels->setToolTip(QStringLiteral(" Berechnungsmodelle sichten/ändern "));
    cmdWeiter_1 = knopf(this, "cmdWeiter_1", QStringLiteral("Weiter  >"), &frmConditions::cmdWeiter_1_Click);
    cmdWeiter_1->setToolTip(QStringLiteral(" Berechnung Gleichgewichtskonstante(n) und Endgemisch "));
}

// The frame is a child of the window and is left out of every layout, so xiRahmenLegen can place
// it over the start mixture by hand. It stays hidden until cmdXiInput_Click.
void frmConditions::xiRahmenAufbauen() {
    // Input frame of the given extents, above the start mixture while open.
    FraXiInput = rahmen("FraXiInput", QString());
    FraXiInput->setAutoFillBackground(true);
    FraXiInput->setStyleSheet("QGroupBox#FraXiInput { background-color: rgb(255,255,192); }");
    for (int j = 0; j < 12; ++j) {
        lblXi[platz(j)] = label(FraXiInput, "lblXi", QStringLiteral("Xi(%1)/ kmol").arg(j + 1));
        // Extent boxes count from 0, while XiAnfang is read through platz(j) with j starting at 1;
        // txtXi_Change bridges the two with index+1.
        txtXi[platz(j)] = zahlBox(FraXiInput, QStringLiteral("txtXi_%1").arg(j));
        connect(txtXi[platz(j)], &QLineEdit::textChanged, this, [this, j] { sicher([&] { txtXi_Change(j); }); });
    }
    Frame2 = new QGroupBox(FraXiInput);
    Frame2->setObjectName("Frame2");
    cmdXiInputClose = knopf(Frame2, "cmdXiInputClose", QStringLiteral("Schließen <Esc>"),
                            &frmConditions::cmdXiInputClose_Click);
    cmdCalcMinN0 = knopf(Frame2, "cmdCalcMinN0", QStringLiteral("minimale ni(0) berechnen"),
                         &frmConditions::cmdCalcMinN0_Click);
    FraXiInput->setVisible(false);
}

// Places the controls in layouts: the start state and the process mode on the left, the phase
// state and the extents on the right, under them the start mixture with the navigation buttons
// beside it, the status line at the bottom. Widths follow the font, so every caption shows whole;
// the window cannot be made smaller than its controls need.
void frmConditions::anordnen() {
    // The groups are arranged one after another; only fensterAnordnen joins the frames into the
    // window, and the final resize takes the size all of them need.
    startzustandAnordnen();
    auswahlRahmenAnordnen();
    mischungAnordnen();
    xiRahmenAnordnen();
    fensterAnordnen();
    resize(sizeHint());
}

// Start state: T and p with their choice, the special-case note, V and S/H/U, the definition.
void frmConditions::startzustandAnordnen() {
    // Grid columns: 0 caption, 1 symbol, 2 number box, 3 unit or button, 4 gap, 5 T/p options and
    // 6 stretch.
    auto* tp = new QGridLayout;
    tp->setHorizontalSpacing(luecke);
    tp->setVerticalSpacing(4);
    tp->addWidget(lblTempText, 0, 0);
    tp->addWidget(Label1, 0, 1, Qt::AlignRight);
    tp->addWidget(txtTP[0], 0, 2);
    tp->addWidget(Label2, 0, 3);
    tp->addWidget(optSelectInputTp[0], 0, 5);
    tp->addWidget(lblDruckText, 1, 0, 1, 2);
    tp->addWidget(txtTP[1], 1, 2);
    tp->addWidget(optSelectInputTp[1], 1, 5);
    tp->addWidget(lblSonderfallTp, 2, 0, 1, 6);
    tp->addWidget(lblVolText, 3, 0, 1, 2);
    tp->addWidget(lblV_Start, 3, 2);
    // The start button spans rows 3 and 4 and columns 3 and 4; startKnopfSpannen decides whether
    // it fills both rows.
    tp->addWidget(cmdV_Start, 3, 3, 2, 2, Qt::AlignTop);
    tp->addWidget(lblEntrText, 4, 0, 1, 2);
    tp->addWidget(lblSHU_Start, 4, 2);
    tp->setColumnMinimumWidth(2, zahlBreite);
    tp->setColumnMinimumWidth(4, luecke);
    tp->setColumnStretch(6, 1);
    // Hidden in most states, their rows stay.
    for (QWidget* w : {static_cast<QWidget*>(lblSonderfallTp), static_cast<QWidget*>(optSelectInputTp[0]),
                       static_cast<QWidget*>(optSelectInputTp[1]), static_cast<QWidget*>(lblEntrText),
                       static_cast<QWidget*>(lblSHU_Start)}) {
        // Hidden widgets keep their space, so the grid rows do not collapse and the frame does not
        // jump when the special case or the S/H/U row comes and goes.
        QSizePolicy sp = w->sizePolicy();
        sp.setRetainSizeWhenHidden(true);
        w->setSizePolicy(sp);
    }
    // The note is sized for the longest of its three possible texts, plus 4 px, so switching the
    // text later never cuts it.
    lblSonderfallTp->setMinimumWidth(
        textBreite(lblSonderfallTp, {lblSonderfallTp->text(), QString::fromUtf8(kTextSonderfallRein),
                                     QString::fromUtf8(kTextSonderfallIsoster)}) + 4);
    // The width covers the three S/H/U captions plus the current one, appended with <<.
    lblEntrText->setMinimumWidth(textBreite(lblEntrText, entrTexte() << lblEntrText->text()));
    cmdV_Start->setMinimumWidth(knopfBreite(cmdV_Start, 80));
    // The button spans the V row, and the S/H/U row too while that is shown.
    cmdV_Start->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    auto* definition = new QHBoxLayout;
    definition->setSpacing(4);
    definition->addWidget(Label3);
    definition->addSpacing(luecke - 4);
    definition->addWidget(cmbDefAnfangsEndZustand);
    definition->addWidget(cmdHlpAnfangsZustand);
    definition->addStretch(1);
    // At least 168 px, or wider when the longest definition entry needs more.
    cmbDefAnfangsEndZustand->setMinimumWidth(auswahlBreite(cmbDefAnfangsEndZustand, defEintraege(), 168));
    cmdHlpAnfangsZustand->setMinimumWidth(knopfBreite(cmdHlpAnfangsZustand, 45));
    auto* tpRahmen = new QVBoxLayout(fraTP);
    tpRahmen->setContentsMargins(innenRand, innenRand, innenRand, innenRand);
    tpRahmen->addLayout(tp);
    tpRahmen->addSpacing(luecke);
    tpRahmen->addLayout(definition);
    tpRahmen->addStretch(1);
}

void frmConditions::auswahlRahmenAnordnen() {
    // Process mode and phase state: a list with its help button.
    const auto listeMitHilfe = [](QGroupBox* rahmen, QComboBox* liste, QPushButton* hilfe, int abstand) {
        auto* zeile = new QHBoxLayout(rahmen);
        zeile->setContentsMargins(innenRand, 4, innenRand, 6);
        zeile->setSpacing(abstand);
        zeile->addWidget(liste);
        zeile->addWidget(hilfe);
        zeile->addStretch(1);
    };
    listeMitHilfe(fraReacType, cmbReakTyp, cmdIsoTPVSHilfe, innenRand);
    cmbReakTyp->setMinimumWidth(auswahlBreite(cmbReakTyp, reakTypEintraege(), 300));
    cmdIsoTPVSHilfe->setMinimumWidth(knopfBreite(cmdIsoTPVSHilfe, 50));
    listeMitHilfe(fraPhasen, cmbPhasen, cmdPhaseHelp, luecke);
    // F1 in a frame with a page opens it; elsewhere the page of the process mode
    platform::HilfeThemaSetzen(fraTP, 12109);
    for (auto* o : optSelectInputTp) platform::HilfeThemaSetzen(o, kHilfeSonderfall);
    platform::HilfeThemaSetzen(fraPhasen, 1249);
    platform::HilfeThemaSetzen(fraReacType, 12111);
    platform::HilfeTaste(this, 12111);
    cmbPhasen->setMinimumWidth(auswahlBreite(cmbPhasen, phasenEintraege(), 190));
    cmdPhaseHelp->setMinimumWidth(knopfBreite(cmdPhaseHelp, 50));

    // Extents: the two options one above the other, the input button beside them.
    auto* ksi = new QGridLayout(fraKsi);
    ksi->setContentsMargins(innenRand, 4, innenRand, 6);
    ksi->setHorizontalSpacing(innenRand);
    ksi->addWidget(optXi[1], 0, 0);
    ksi->addWidget(optXi[0], 1, 0);
    ksi->addWidget(cmdXiInput, 0, 1, 2, 1, Qt::AlignVCenter);
    ksi->setColumnStretch(2, 1);
    // Each extent option gets at least 140 px, or its bold width when larger.
    for (auto* o : optXi) o->setMinimumWidth(std::max(140, optionBreite(o)));
    cmdXiInput->setMinimumWidth(knopfBreite(cmdXiInput, 90));
}

void frmConditions::mischungAnordnen() {
    // Start mixture: number, name, amount, the two mark columns, the unit choice; the sum row
    // right under the last substance shown.
    auto* menge = new QGridLayout(fraConcInput);
    menge->setContentsMargins(aussen, 4, aussen, 6);
    menge->setHorizontalSpacing(5);
    menge->setVerticalSpacing(1);
    menge->addWidget(lblEinheit, 0, 2);
    menge->addWidget(Label4, 0, 3);
    menge->addWidget(Label7, 0, 4);
    menge->addWidget(Label5, 1, 3);
    menge->addWidget(Label6, 1, 4);
    auto* einheit = new QVBoxLayout(Frame1);
    einheit->setContentsMargins(4, 2, 4, 4);
    einheit->setSpacing(2);
    for (auto* o : optInput_Unit) {
        o->setMinimumWidth(optionBreite(o));
        einheit->addWidget(o);
    }
    // The unit choice beside the mark columns ends above the sum row even with two substances.
    menge->addWidget(Frame1, 0, 5, 4, 1, Qt::AlignTop);
    for (int i = 1; i <= 12; ++i) {
        menge->addWidget(labNum[platz(i)], i + 1, 0);
        menge->addWidget(labStoff[platz(i)], i + 1, 1);
        menge->addWidget(txtCInput[platz(i)], i + 1, 2);
        menge->addWidget(chkPureS[platz(i)], i + 1, 3, Qt::AlignHCenter);
        menge->addWidget(chkPureL[platz(i)], i + 1, 4, Qt::AlignHCenter);
    }
    constexpr int summenZeile = 14;
    auto* summe = new QHBoxLayout;
    summe->setSpacing(4);
    summe->addWidget(lblSumN0, 1);
    summe->addWidget(lblSumZeichen);
    lblSumN0->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    menge->addLayout(summe, summenZeile, 1);
    menge->addWidget(txtSumN0, summenZeile, 2);
    menge->addWidget(chkSumIsVariable, summenZeile, 3, 1, 3);
    auto* enter = new QHBoxLayout;
    enter->setContentsMargins(5, 0, 0, 0);
    enter->setSpacing(4);
    enter->addWidget(lblPfeil);
    enter->addWidget(lblEnter);
    enter->addStretch(1);
    menge->addLayout(enter, summenZeile + 1, 3, 1, 3);
    // Column 0 is wide enough for the label "12" plus 4 px, and never below 20 px.
    menge->setColumnMinimumWidth(0, std::max(20, textBreite(labNum[12], QStringLiteral("12")) + 4));
    menge->setColumnMinimumWidth(1, 190);
    menge->setColumnMinimumWidth(2, zahlBreite);
    // The two mark columns share one width: the widest of the two headers and a checkbox, plus a
    // gap.
    const int spalte = std::max({breite(Label4), breite(Label7), breite(chkPureS[1])});
    menge->setColumnMinimumWidth(3, spalte + luecke);
    menge->setColumnMinimumWidth(4, spalte + luecke);
    menge->setColumnMinimumWidth(5, 172);
    menge->setColumnStretch(6, 1);
    menge->setRowStretch(summenZeile + 2, 1);
    // Slots of the array that hold no box are skipped; every row box gets the same fixed width as
    // the sum box.
    for (auto* b : txtCInput) if (b) b->setFixedWidth(zahlBreite);
    txtSumN0->setFixedWidth(zahlBreite);
}

void frmConditions::xiRahmenAnordnen() {
    // Extent input: a row per reaction, the two buttons below in their own frame.
    auto* xi = new QGridLayout;
    xi->setHorizontalSpacing(5);
    xi->setVerticalSpacing(1);
    for (int j = 0; j < 12; ++j) {
        xi->addWidget(lblXi[platz(j)], j, 0);
        xi->addWidget(txtXi[platz(j)], j, 1);
    }
    xi->setColumnMinimumWidth(1, 140);
    auto* xiKnoepfe = new QVBoxLayout(Frame2);
    xiKnoepfe->setContentsMargins(8, 8, 8, 8);
    xiKnoepfe->setSpacing(6);
    xiKnoepfe->addWidget(cmdXiInputClose);
    xiKnoepfe->addWidget(cmdCalcMinN0);
    auto* xiRahmen = new QVBoxLayout(FraXiInput);
    xiRahmen->setContentsMargins(innenRand, 8, innenRand, 4);
    xiRahmen->setSpacing(innenRand);
    // The rows live in their own widget inside a Rollbereich, so up to twelve extent rows can
    // scroll when xiRahmenLegen gives the frame less height than it wants.
    auto* xiZeilen = new QWidget(FraXiInput);
    xiZeilen->setLayout(xi);
    xi->setContentsMargins(0, 0, 0, 0);
    xiRahmen->addWidget(new platform::Rollbereich(xiZeilen, FraXiInput), 1);
    xiRahmen->addWidget(Frame2);
    // The strut keeps the extent frame at least 266 px wide.
    xiRahmen->addStrut(266);

}

// The two columns of frames above, the start mixture with the navigation below, the status line.
void frmConditions::fensterAnordnen() {
    // Navigation beside the start mixture.
    const int knopfSpalte = std::max({122, knopfBreite(cmdGoToStoichio, 0), knopfBreite(cmdGoToModels, 0),
                                      knopfBreite(cmdWeiter_1, 0)});
    auto* navigation = new QVBoxLayout;
    navigation->setSpacing(0);
    navigation->addSpacing(aussen);
    navigation->addWidget(cmdGoToStoichio);
    navigation->addSpacing(innenRand);
    navigation->addWidget(cmdGoToModels);
    // A gap of two button heights separates "Weiter" from the two back buttons.
    navigation->addSpacing(2 * cmdWeiter_1->sizeHint().height());
    navigation->addWidget(cmdWeiter_1);
    navigation->addStretch(1);
    for (auto* b : {cmdGoToStoichio, cmdGoToModels, cmdWeiter_1}) b->setMinimumWidth(knopfSpalte);

    auto* links = new QVBoxLayout;
    links->setSpacing(4);
    links->addWidget(fraTP);
    links->addWidget(fraReacType);
    auto* rechts = new QVBoxLayout;
    rechts->setSpacing(4);
    rechts->addWidget(fraPhasen);
    rechts->addWidget(fraKsi);
    rechts->addStretch(1);
    // The struts fix minimum widths of the left and right columns, whatever their frames report.
    links->addStrut(470);
    rechts->addStrut(326);
    auto* oben = new QHBoxLayout;
    oben->setSpacing(aussen);
    oben->addLayout(links);
    oben->addLayout(rechts, 1);
    auto* unten = new QHBoxLayout;
    unten->setSpacing(aussen);
    // the start mixture scrolls when the window is lower than its rows need; the navigation
    // beside it stays in view
    auto* mischung = new QVBoxLayout;
    // Only the start mixture scrolls; the navigation column is added beside it, outside the scroll
    // area.
    mischung->addWidget(new platform::Rollbereich(fraConcInput, this), 1);
    mischung->addStrut(674);
    unten->addLayout(mischung, 1);
    unten->addLayout(navigation);

    auto* inhalt = new QVBoxLayout;
    inhalt->setContentsMargins(aussen, 4, aussen, aussen);
    inhalt->setSpacing(aussen);
    inhalt->addLayout(oben);
    inhalt->addLayout(unten, 1);
    auto* ganzes = new QVBoxLayout(this);
    ganzes->setContentsMargins(0, 0, 0, 0);
    ganzes->setSpacing(0);
    ganzes->addLayout(inhalt, 1);
    ganzes->addWidget(StatusBar1);

}

// The extent frame lies over the start mixture, right under the extent frame and left of the
// navigation buttons, which stay in reach; its rows scroll in what is left above the status line.
void frmConditions::xiRahmenLegen() {
    // Activating the layout first makes sizeHint count the extent rows optXi_Click last showed or
    // hid.
    FraXiInput->layout()->activate();
    const QSize groesse = FraXiInput->sizeHint();
    const QPoint unterKsi = fraKsi->mapTo(this, QPoint(0, fraKsi->height()));
    const int rechterRand = cmdGoToStoichio->mapTo(this, QPoint(0, 0)).x() - aussen;
    // The local platz here is a height and shadows shell::platz. If the extent frame ends at y=200
    // and the status bar starts at y=600, it is 400.
    const int platz = StatusBar1->y() - unterKsi.y();
    // The height is the frame's preferred height capped at the room left, but never below its
    // minimum hint: wanting 500 with 400 free gives 400, and the rows scroll.
    const int hoehe = std::max(FraXiInput->minimumSizeHint().height(), std::min(groesse.height(), platz));
    // The frame's right edge sits one window margin left of the navigation buttons, and its top is
    // the lower edge of the extent frame.
    FraXiInput->setGeometry(rechterRand - groesse.width(), unterKsi.y(), groesse.width(), hoehe);
}

void frmConditions::resizeEvent(QResizeEvent* e) {
    QWidget::resizeEvent(e);
    // A shown extent frame is placed again on every resize so it keeps its relation to fraKsi and
    // the status line.
    if (!FraXiInput->isHidden()) xiRahmenLegen();
}

// The start-value button spans the V row alone, or the S/H/U row too when that is shown.
void frmConditions::startKnopfSpannen(bool shu) {
    // Without alignment the button fills both spanned rows; AlignTop keeps it at its own height
    // within the V row. The S/H/U row is shown or hidden to match.
    if (auto* l = fraTP->findChild<QGridLayout*>()) l->setAlignment(cmdV_Start, shu ? Qt::Alignment() : Qt::AlignTop);
    lblEntrText->setVisible(shu);
    lblSHU_Start->setVisible(shu);
}

// ---- helpers ---------------------------------------------------------------------------------

void frmConditions::meldung(const std::string& titel, const std::string& text, bool kritisch) {
    // kritisch chooses the error symbol, otherwise the information symbol.
    platform::ui().meldung(q(titel), q(text),
                           kritisch ? platform::Symbol::Fehler : platform::Symbol::Information);
}

// Every signal handler, the event filter and the key handling of number boxes pass through here.
void frmConditions::sicher(const std::function<void()>& handler) {
    // A failure inside a handler ends that handler with a message; the window stays usable.
    platform::geschuetzt(QString(), handler);
}

// setChecked on an option that is already checked emits no toggled signal, so in that case the
// handler is called directly; otherwise the toggle runs it.
void frmConditions::optionWaehlen(QRadioButton* opt, int index, void (frmConditions::*handler)(int)) {
    // Selecting an option runs its handler, also when it was selected already.
    if (opt->isChecked())
        (this->*handler)(index);
    else
        opt->setChecked(true);
}

// Changing the index emits currentIndexChanged, so the list's handler runs as well; setting the
// index it already has runs nothing.
void frmConditions::listeSetzen(QComboBox* liste, int position) { liste->setCurrentIndex(position); }

// Only the Base and Text roles change, so the box keeps its other palette colours.
void frmConditions::boxFarben(QLineEdit* box, const QColor& grund, const QColor& text) {
    QPalette pal = box->palette();
    pal.setColor(QPalette::Base, grund);
    pal.setColor(QPalette::Text, text);
    box->setPalette(pal);
}

// A failing ereignis leaves ergebnis false, so the event then goes on to the box as usual.
bool frmConditions::eventFilter(QObject* obj, QEvent* e) {
    bool ergebnis = false;
    sicher([&] { ergebnis = ereignis(obj, e); });
    return ergebnis;
}

bool frmConditions::ereignis(QObject* obj, QEvent* e) {
    // A mouse release on the name label of a shown row, 1 to n(), opens that substance's data and
    // consumes the event.
    if (e->type() == QEvent::MouseButtonRelease) {
        for (int i = 1; i <= n(); ++i)
            if (obj == labStoff[platz(i)]) {
                labStoff_Click(i);
                return true;
            }
        return QWidget::eventFilter(obj, e);
    }
    auto* box = qobject_cast<QLineEdit*>(obj);
    if (!box) return QWidget::eventFilter(obj, e);
    if (e->type() == QEvent::FocusIn) {
        // On focus the text is selected when the box can be typed into: the sum box only while the
        // sum is adjustable, an amount box only while it is not, and any other box always.
        const bool summeEinstellbar = chkSumIsVariable->isChecked();
        const bool mengenBox = std::find(txtCInput.begin(), txtCInput.end(), box) != txtCInput.end();
        for (int i = 1; i <= n() && mengenBox; ++i)
            if (box == txtCInput[platz(i)]) mengeBeimEintritt_ = {i, projekt_.komponenten.Stoffe.oderLeer(i).Anfangsmenge};
        if ((box == txtSumN0 && summeEinstellbar) || (mengenBox && !summeEinstellbar) ||
            (box != txtSumN0 && !mengenBox))
            box->selectAll();
        // Returning false lets the box take the focus as usual.
        return false;
    }
    if (e->type() != QEvent::KeyPress) return false;
    bool enter = false;
    // ZahlTasteBehandeln decides which keys a number box swallows and reports Enter through enter.
    const bool geschluckt = shell::ZahlTasteBehandeln(box, static_cast<QKeyEvent*>(e), &enter);
    if (enter) enterWeiter(box);
    return geschluckt;
}

// Enter moves T to p and p back to T, applies the sum from the sum box, and moves amount and
// extent boxes to the next row, wrapping around: with n()=3, row 3 goes to row 1; with r()=4,
// extent 3 goes to extent 0.
void frmConditions::enterWeiter(QLineEdit* box) {
    if (box == txtTP[0]) {
        txtTP[1]->setFocus();
    } else if (box == txtTP[1]) {
        txtTP[0]->setFocus();
    } else if (box == txtSumN0) {
        txtSumN0_Enter();
    } else {
        for (int i = 1; i <= n(); ++i)
            if (box == txtCInput[platz(i)]) txtCInput[platz(i % n() + 1)]->setFocus();
        for (int j = 0; j < r(); ++j)
            if (box == txtXi[platz(j)]) txtXi[platz((j + 1) % r())]->setFocus();
    }
}

// ---- load and close --------------------------------------------------------------------------

void frmConditions::Form_Load() {
    if (auto* haupt = dienste_.mdi)
        connect(haupt, &shell::mdiVestral::projektGespeichert, this, &frmConditions::statusZeigen, Qt::UniqueConnection);
    const int N = n();
    const int R = r();
    // geladen_ is set before the early return, so an empty project still counts as loaded and
    // Form_QueryUnload does its work on close.
    geladen_ = true;
    // Without reactions or substances, the controls stay as they were built.
    if (R == 0 || N < 1) return;
    zustandLaden();
    stoffzeilenLaden();
    auswahlLaden();
}

// Status line: the bank in use of either kind and the project, names as they are on disk.
void frmConditions::statusZeigen() {
    const auto& p = projekt_;
    // a project without bank names none, whatever bank was open before
    std::string bank = p.status.OhneDatenbank ? std::string() : shell::ProjektBankEintrag(p.bankliste);
    bank = shell::DateiNameAusPfad(bank);
    std::string projektText = "(unbenannt)";
    if (!p.umgebung.ProjektPfad.empty()) {
        std::string name = p.umgebung.ProjektPfad;
        name = shell::DateiNameAusPfad(name);
        // The path is shortened with the limit 36; if the file name no longer appears in it, the
        // bare file name is shown instead.
        projektText = shell::PfadKuerzen(p.umgebung.ProjektPfad, 36);
        // a shortened path never hides the file name
        if (projektText.find(name) == std::string::npos) projektText = name;
    }
    statusText->setText(q(" Datenbank: " + (bank.empty() ? std::string("keine") : bank) + ",  Projekt: " + projektText));
}

// Place, status line, marks and the states of the buttons and options.
void frmConditions::zustandLaden() {
    auto& p = projekt_;
    const int N = n();
    schritt([&] { move(px(60), px(60)); });
    schritt([&] {
        // The system values become the start values: T only when above 0, p also when 0.
        if (p.bedingungen.TSystem > 0) p.bedingungen.TAnfang = p.bedingungen.TSystem;
        if (p.bedingungen.pSystem >= 0) p.bedingungen.pAnfang = p.bedingungen.pSystem;
    });
    schritt([&] { statusZeigen(); });
    schritt([&] {
        // The aggregate flags are rebuilt from the substance rows, which hold the marks loaded
        // with the project.
        p.bedingungen.ReinphaseSAktiv = p.bedingungen.ReinphaseLAktiv = false;
        for (int i = 1; i <= N; ++i) {
            if (p.komponenten.Stoffe.oderLeer(i).ReinphaseS) p.bedingungen.ReinphaseSAktiv = true;
            if (p.komponenten.Stoffe.oderLeer(i).ReinphaseL) p.bedingungen.ReinphaseLAktiv = true;
        }
        const QString tipp = (p.bedingungen.ReinphaseSAktiv || p.bedingungen.ReinphaseLAktiv)
                                 ? QStringLiteral(" Summe berücksichtigt nur die L-Mischphase bzw. die Gasphase ")
                                 : QString();
        lblSumN0->setToolTip(tipp);
        lblSumZeichen->setToolTip(tipp);
    });
    schritt([&] { cmdGoToModels->setEnabled(!p.status.OhneDatenbank); });
    schritt([&] {
        cmdWeiter_1->setText(QStringLiteral("Weiter >"));
    });
    schritt([&] {
        // A stored mass unit selects option 1, anything else option 0; optionWaehlen makes the
        // handler run even when the option is already on.
        const int e = p.bedingungen.EingabeEinheit == Eingabeeinheiten::Masse ? 1 : 0;
        optionWaehlen(optInput_Unit[platz(e)], e, &frmConditions::optInput_Unit_Click);
    });
    schritt([&] {
        // Without a database or with manual K, the definition is forced to mixture to mixture and
        // its list is disabled.
        if (p.status.OhneDatenbank || p.optionen.ManuellK) {
            cmbDefAnfangsEndZustand->setEnabled(false);
            p.bedingungen.AnfangsEndDefinition = AnfangsEndDefinitionen::MischungZuMischung;
        }
    });
    // The start-value button is enabled with a database, or without one when the phase state
    // compares at or below Fluessig.
    schritt([&] { cmdV_Start->setEnabled(!p.status.OhneDatenbank || p.bedingungen.PhasenZustand <= Phasenzustaende::Fluessig); });
    schritt([&] {
        cmdXiInput->setEnabled(p.bedingungen.XiEndeVorgabe);
        const int k = p.bedingungen.XiEndeVorgabe ? 1 : 0;
        optionWaehlen(optXi[platz(k)], k, &frmConditions::optXi_Click);
    });
    schritt([&] {
        // Unset phase state and process mode get defaults here, before auswahlLaden selects the
        // lists from them.
        if (p.bedingungen.PhasenZustand == Phasenzustaende::Ungesetzt) p.bedingungen.PhasenZustand = Phasenzustaende::Gas;
        if (p.bedingungen.ProzessModus == Prozessmodi::Ungesetzt) p.bedingungen.ProzessModus = Prozessmodi::IsothermIsobar;
    });
    schritt([&] {
        for (int i = 1; i <= N; ++i) {
            labStoff[platz(i)]->setToolTip(QStringLiteral(" Klick = Stoffdaten sichten/editieren "));
            chkPureS[platz(i)]->setToolTip(QStringLiteral(" ein markierter Stoff bildet eine eigene Reinstoffphase "));
            chkPureL[platz(i)]->setToolTip(QStringLiteral(" ein markierter Stoff bildet eine eigene Reinstoffphase "));
        }
    });
    schritt([&] {
        Label2->setText(QStringLiteral("/K"));
        Label1->setText(QStringLiteral("T"));
    });
}

// A row per substance: name, start amount (as mass when chosen) and the pure-phase marks.
void frmConditions::stoffzeilenLaden() {
    auto& p = projekt_;
    const int N = n();
    for (int i = 1; i <= N; ++i) {
        schritt([&] {
            for (QWidget* w : {static_cast<QWidget*>(labNum[platz(i)]), static_cast<QWidget*>(txtCInput[platz(i)]),
                               static_cast<QWidget*>(labStoff[platz(i)]), static_cast<QWidget*>(chkPureS[platz(i)]),
                               static_cast<QWidget*>(chkPureL[platz(i)])})
                w->setVisible(true);
        });
        schritt([&] {
            labNum[platz(i)]->setText(QString::number(i));
            const QString name = q(shell::RTrim(p.komponenten.Stoffe.at(i).Komponente.Name));
            labStoff[platz(i)]->setText(name);
            // the marks have no caption: their names say column and substance
            chkPureS[platz(i)]->setAccessibleName(QStringLiteral("reine S-Phase: %1").arg(name));
            chkPureL[platz(i)]->setAccessibleName(QStringLiteral("reine L-Phase: %1").arg(name));
        });
        schritt([&] {
            const double menge = p.komponenten.Stoffe.at(i).Anfangsmenge;
            const bool masse = p.bedingungen.EingabeEinheit == Eingabeeinheiten::Masse;
            // In mass mode the box shows molar mass times kmol, so 2 kmol at molar mass 18 shows
            // 36.
            mengeZeigen(i, Zahltext(masse ? molmasse(i) * menge : menge));
        });
        // A pure-phase mark follows the heat-capacity code (solid or liquid).
        const auto reinphase = [&](QCheckBox* box, bool projekt::Stoff::* marke, int code) {
            schritt([&] {
                if (p.komponenten.Stoffe.at(i).CpGl == code) {
                    box->setChecked(true);
                    p.komponenten.Stoffe.at(i).*marke = true;
                } else if (!p.status.OhneDatenbank) {
                    box->setChecked(false);
                    p.komponenten.Stoffe.at(i).*marke = false;
                }
            });
        };
        reinphase(chkPureS[platz(i)], &projekt::Stoff::ReinphaseS, CpGleichungen::Feststoff);
        reinphase(chkPureL[platz(i)], &projekt::Stoff::ReinphaseL, CpGleichungen::Fluessigkeit);
    }
}

// T and p, the sum row, the three lists, the start values and the special case; the window takes
// the size its rows need.
void frmConditions::auswahlLaden() {
    auto& p = projekt_;
    const int N = n();
    schritt([&] {
        txtTP[0]->setText(q(Zahltext(p.bedingungen.TSystem)));
        txtTP[1]->setText(q(Zahltext(p.bedingungen.pSystem)));
    });
    // Applies colours and read-only state for the current sum check without toggling it.
    schritt([&] { chkSumIsVariable_Click(); });
    schritt([&] {
        // Signals are blocked while refilling, so the automatic selection of the first entry runs
        // no handler. The index is then set to -1, so listeSetzen always changes the index and
        // runs the handler once with the stored position.
        cmbDefAnfangsEndZustand->blockSignals(true);
        cmbDefAnfangsEndZustand->clear();
        cmbDefAnfangsEndZustand->addItems(defEintraege());
        cmbDefAnfangsEndZustand->setCurrentIndex(-1);
        cmbDefAnfangsEndZustand->blockSignals(false);
        listeSetzen(cmbDefAnfangsEndZustand, std::clamp<int>(p.bedingungen.AnfangsEndDefinition, 0, 3));
    });
    schritt([&] {
        cmbReakTyp->blockSignals(true);
        cmbReakTyp->clear();
        cmbReakTyp->addItems(reakTypEintraege());
        cmbReakTyp->setCurrentIndex(-1);
        cmbReakTyp->blockSignals(false);
        // Uses the same clamped |mode|-1 mapping as the list's entries, so an out-of-range mode
        // selects the first or last entry.
        listeSetzen(cmbReakTyp, std::clamp<int>(std::abs(p.bedingungen.ProzessModus) - 1, 0, 6));
    });
    schritt([&] {
        // One tooltip per phase position; only the two-phase entry has a text.
        phasenToolTip_ = {QString(),
                          QStringLiteral(" wenn die Bedingungen T, p, x(i) es zulassen, wird ein Phasengleichgewicht berechnet "),
                          QString()};
    });
    schritt([&] {
        cmbPhasen->blockSignals(true);
        cmbPhasen->clear();
        cmbPhasen->addItems(phasenEintraege());
        cmbPhasen->setCurrentIndex(-1);
        cmbPhasen->blockSignals(false);
        const int pos = p.bedingungen.PhasenZustand == Phasenzustaende::Fluessig        ? 2
                        : p.bedingungen.PhasenZustand == Phasenzustaende::DampfFluessig ? 1
                                                                            : 0;
        listeSetzen(cmbPhasen, pos);
        // A current index of -1 falls back to the first tooltip.
        cmbPhasen->setToolTip(phasenToolTip_[platz(cmbPhasen->currentIndex() < 0 ? 0 : cmbPhasen->currentIndex())]);
    });
    schritt([&] {
        lblV_Start->setText(QString());
        lblSHU_Start->setText(QString());
    });
    schritt([&] {
        startKnopfSpannen(projekt::HaeltSHU(p.bedingungen.ProzessModus));
    });
    schritt([&] {
        if (p.bedingungen.XiEndeVorgabe) optionWaehlen(optXi[1], 1, &frmConditions::optXi_Click);
    });
    schritt([&] {
        for (int i = 1; i <= N; ++i) {
            if (p.komponenten.Stoffe.at(i).ReinphaseS) {
                chkPureS[platz(i)]->setChecked(true);
                // Colours follow the marks; when both flags are set, the liquid colours are
                // applied last and win.
                boxFarben(txtCInput[platz(i)], kSchwarz, kWeiss);
            }
            if (p.komponenten.Stoffe.at(i).ReinphaseL) {
                chkPureL[platz(i)]->setChecked(true);
                boxFarben(txtCInput[platz(i)], kDunkelblau, kWeiss);
            }
        }
    });
    // The special case depends on the marks, so it is decided only after they are set above.
    schritt([&] { sonderfallAnzeigen(); });
    schritt([&] {
        // Equilibrium chosen or the isoster mode leaves no extents to type, so the input button is
        // disabled.
        if (optXi[0]->isChecked() || p.bedingungen.ProzessModus == Prozessmodi::Isoster) cmdXiInput->setEnabled(false);
    });
    schritt([&] { resize(sizeHint()); });
}

void frmConditions::keyPressEvent(QKeyEvent* e) {
    // Esc presses "Schließen <Esc>" of the open extent frame.
    if (e->key() == Qt::Key_Escape && !FraXiInput->isHidden()) {
        cmdXiInputClose_Click();
        return;
    }
    QWidget::keyPressEvent(e);
}

// The close is always accepted, after the unload work.
void frmConditions::closeEvent(QCloseEvent* e) {
    Form_QueryUnload();
    e->accept();
}

// geladen_ makes the work run once per load, even when both close paths arrive.
void frmConditions::Form_QueryUnload() {
    if (!geladen_) return;
    geladen_ = false;
    auto& d = dienste_;
    // Rows that could not be written stay pending for the next close.
    const bool geschrieben = !(laeufe_.Aufzeichnung.ProtokollOffen && d.laeufe) || d.laeufe->ProtokollSchreiben();
    if (geschrieben) {
        laeufe_.Aufzeichnung.ProtokollOffen = false;
        // A log path without a directory is taken relative to the program directory. The file is
        // removed only if it exists and is empty, and filesystem errors go into ec instead of
        // throwing.
        if (!laeufe_.Aufzeichnung.ProtokollPfad.empty() && shell::DateiExistiert(laeufe_.Aufzeichnung.ProtokollPfad)) {
            std::filesystem::path pfad(laeufe_.Aufzeichnung.ProtokollPfad);
            if (!pfad.has_parent_path()) pfad = std::filesystem::path(shell::ProgrammVerzeichnis()) / pfad;
            std::error_code ec;
            if (std::filesystem::is_regular_file(pfad, ec) && std::filesystem::file_size(pfad, ec) == 0 && !ec)
                std::filesystem::remove(pfad, ec);
        }
        // Each load after this starts a new log name with zero rows.
        laeufe_.Aufzeichnung.ProtokollPfad = d.laeufe ? d.laeufe->ProtokollDateinameBilden() : std::string();
        laeufe_.Aufzeichnung.ProtokollZeilen = 0;
    }
    if (n0Min_) n0Min_->close();
    shell::ProjektFensterEntladen(dienste_.fenster);
}

// ---- navigation and help ---------------------------------------------------------------------

void frmConditions::labStoff_Click(int index) {
    // Indices outside the shown rows are ignored.
    if (index < 1 || index > n()) return;
    shell::StoffdatenZeigen(dienste_.fenster, index);
}

void frmConditions::cmdGoToStoichio_Click() {
    // T and p are checked only for storability, not range, and the amounts for storability, before
    // leaving for the stoichiometry matrix; the result windows are unloaded on the way.
    if (!TundPLesen(false) || !mengenSpeicherbar()) return;
    close();
    shell::ErgebnisFensterEntladen(dienste_.fenster);
    shell::FensterZeigen(dienste_.fenster.frmStoechioMatrix, false);
}

void frmConditions::cmdGoToModels_Click() {
    if (!TundPLesen(false) || !mengenSpeicherbar()) return;
    shell::FensterZeigen(dienste_.fenster.frmKModell, false);
}

// Typed extents are checked only while their frame is open.
bool frmConditions::eingabenUebernehmen() {
    return TundPLesen(false) && mengenSpeicherbar() && (FraXiInput->isHidden() || xiGetippt());
}

void frmConditions::cmdHlpAnfangsZustand_Click() { platform::ui().hilfe(12109); }
void frmConditions::cmdPhaseHelp_Click() { platform::ui().hilfe(1249); }
void frmConditions::cmdIsoTPVSHilfe_Click() { platform::ui().hilfe(12111); }

// ---- process mode, phase state, start/end definition -------------------------------------------

void frmConditions::cmbReakTyp_Click() {
    auto& p = projekt_;
    const int alt = p.bedingungen.ProzessModus;
    p.bedingungen.ProzessModus = static_cast<std::int16_t>(cmbReakTyp->currentIndex() + 1);
    // Without a database only the first two modes are allowed. listeSetzen to 0 runs this handler
    // again for entry 0 before the outer call goes on, so the checks below read the mode the inner
    // call stored.
    if (p.bedingungen.ProzessModus > Prozessmodi::IsothermIsochor && p.status.OhneDatenbank) {
        meldung(kTitelNichtMoeglich, "Bei der Berechnung ohne Datenbank sind nur die Varianten" +
                                         (p.umgebung.Zeilenumbruch.empty() ? std::string("\r\n ") : p.umgebung.Zeilenumbruch) +
                                         "isotherm-isobar und isotherm-isochor möglich");
        listeSetzen(cmbReakTyp, 0);
    }
    // A two-phase L-V state allows only isotherm-isobar; the mode is reset and the list follows.
    if (p.bedingungen.ProzessModus > Prozessmodi::IsothermIsobar && p.bedingungen.PhasenZustand == Phasenzustaende::DampfFluessig) {
        p.bedingungen.ProzessModus = Prozessmodi::IsothermIsobar;
        meldung(kTitelNichtMoeglich,
                "Für den Fall \"Zweiphasensystem L - V\" ist vorerst nur isotherm-isobare Berechnung möglich");
        listeSetzen(cmbReakTyp, 0);
    }
    const int modus = p.bedingungen.ProzessModus;
    const bool isentrop = modus == Prozessmodi::IsentropIsobar || modus == Prozessmodi::IsentropIsochor;
    startKnopfSpannen(projekt::HaeltSHU(modus));
    if (isentrop) lblEntrText->setText(QStringLiteral("Entropie S/(kJ/K)"));
    if (modus == Prozessmodi::IsenthalpIsobar) lblEntrText->setText(QStringLiteral("Enthalpie H/kJ"));
    if (modus == Prozessmodi::IsoenergetischIsochor) lblEntrText->setText(QStringLiteral("Inn. Energie U/kJ"));
    // Any mode past isotherm-isochor is non-isothermal, so manual K is switched off, with a hint
    // when it was on, and the K-stop rule is applied again.
    if (modus > Prozessmodi::IsothermIsochor) {
        if (p.optionen.ManuellK)
            meldung(kTitelHinweis,
                    "Für nicht-isotherme Reaktionen ist die delta(R)G0- bzw. K-Eingabe nicht sinnvoll.\r\n"
                    "Die Option \"K-Stopp\" wird ausgeschaltet.",
                    false);
        p.optionen.ManuellK = false;
        shell::KStopRegelAnwenden(p.status, p.optionen, dienste_.haupt);
    }
    // Only a real change of mode clears the S/H/U start value; selecting the same mode keeps it.
    if (p.bedingungen.ProzessModus != alt) lblSHU_Start->setText(QString());
    // Also selects the given extents in the special case and locks the equilibrium option.
    sonderfallAnzeigen();
    // The isoster mode has no given extents: that option is disabled, every start extent from 1 to
    // r() within XiAnfang becomes 0, and the input button is disabled.
    optXi[1]->setEnabled(p.bedingungen.ProzessModus != Prozessmodi::Isoster);
    if (p.bedingungen.ProzessModus == Prozessmodi::Isoster)
        for (int j = 1; j <= r() && platz(j) < p.reaktionen.XiAnfang.size(); ++j) p.reaktionen.XiAnfang[platz(j)] = 0.0;
    cmdXiInput->setEnabled(p.bedingungen.ProzessModus != Prozessmodi::Isoster);
    if (isentrop) cmbReakTyp->setToolTip(QStringLiteral(" adiabat,wenn reversibel "));
    if (modus == Prozessmodi::IsenthalpIsobar || modus == Prozessmodi::IsoenergetischIsochor)
        cmbReakTyp->setToolTip(QStringLiteral(" adiabat,wenn irreversibel "));
}

// Stores the phase state for the chosen position; only the two-phase state needs the checks below.
void frmConditions::cmbPhasen_Click() {
    auto& p = projekt_;
    const int alt = p.bedingungen.PhasenZustand;
    const int pos = cmbPhasen->currentIndex();
    p.bedingungen.PhasenZustand = pos == 1   ? Phasenzustaende::DampfFluessig
                      : pos == 2 ? Phasenzustaende::Fluessig
                                 : Phasenzustaende::Gas;
    cmdV_Start->setEnabled(!p.status.OhneDatenbank || p.bedingungen.PhasenZustand <= Phasenzustaende::Fluessig);
    // The position is clamped, so index -1 takes the first tooltip.
    cmbPhasen->setToolTip(phasenToolTip_[platz(std::clamp(pos, 0, 2))]);
    if (p.bedingungen.PhasenZustand != Phasenzustaende::DampfFluessig) return;
    // Without a database two-phase is refused. A stored two-phase state falls back to Gas, and
    // listeSetzen runs this handler again for the restored entry.
    if (p.status.OhneDatenbank) {
        meldung(kTitelNichtMoeglich,
                "Für Projekte ohne Datenbankunterstützung ist nur homogene (Ideal-)Gasphase\r\n"
                "und homogene inkompressible Flüssigphase möglich.\r\n(Reinstoff-Zusatzphasen möglich)");
        // a loaded two-phase state falls back to vapour
        const int vorher = alt == Phasenzustaende::DampfFluessig ? Phasenzustaende::Gas : alt;
        p.bedingungen.PhasenZustand = static_cast<std::int16_t>(vorher);
        listeSetzen(cmbPhasen, vorher == Phasenzustaende::Fluessig ? 2 : 0);
    } else if (p.bedingungen.ProzessModus == Prozessmodi::IsothermIsobar) {
        p.modelle.GMinMethode = projekt::GMinVerfahren::Newton;
        listeSetzen(cmbReakTyp, 0);
        p.bedingungen.ProzessModus = Prozessmodi::IsothermIsobar;
    } else {
        // Any other mode refuses two-phase. The list goes back to entry 0, which runs this handler
        // again and stores Gas.
        meldung(kTitelNichtMoeglich,
                "Für den Fall \"Zweiphasensystem L - V\" ist vorerst nur isotherm-isobare Berechnung möglich");
        listeSetzen(cmbPhasen, 0);
    }
}

void frmConditions::cmbDefAnfangsEndZustand_Click() {
    auto& p = projekt_;
    const int alt = p.bedingungen.AnfangsEndDefinition;
    const int pos = cmbDefAnfangsEndZustand->currentIndex();
    // The position is stored as it is; index -1 never arrives here, because auswahl filters it.
    p.bedingungen.AnfangsEndDefinition = static_cast<std::int16_t>(pos);
    if (pos != alt) {
        lblV_Start->setText(QString());
        lblSHU_Start->setText(QString());
    }
    // Whether pure substances make up the start state decides whether V and S/H/U are explained as
    // a combination of pure-substance values or as values of the start mixture.
    const bool rein = projekt::ReinstoffeAmAnfang(pos);
    lblV_Start->setToolTip(rein ? QStringLiteral(" Linearkombination aus Reinstoffvolumina ")
                                : QStringLiteral(" Volumen der Anfangs-Mischung "));
    lblSHU_Start->setToolTip(rein ? QStringLiteral(" Linearkombination aus Reinstoff-Funktionen ")
                                  : QStringLiteral(" Funktion der Anfangs-Mischung "));
}

// ---- temperature and pressure ----------------------------------------------------------------

bool frmConditions::TundPLesen(bool melden) {
    auto& p = projekt_;
    const bool sf = Sonderfall(p.komponenten, p.bedingungen);
    const bool tBerechnet = sf && p.bedingungen.TpEingabeArt == 1;
    const bool pBerechnet = sf && p.bedingungen.TpEingabeArt != 1;
    // a text that is no number stays in its box, named; one beyond a double with the box's limits
    for (int k = 0; k < 2; ++k) {
        QLineEdit* box = txtTP[platz(k)];
        const auto ueberlauf = [&](double v) {
            return std::isfinite(v) ? QString() : q(TpNichtSpeicherbar(k, s(box->text()), v, k == 0 ? tBerechnet : pBerechnet));
        };
        // Each box must hold a readable number; a number beyond a double gets the message built by
        // ueberlauf.
        if (!platform::ZahlFeldWert({box, k == 0 ? QStringLiteral("Temperatur") : QStringLiteral("Druck"), ueberlauf, true}))
            return false;
    }
    const double t = FeldZahl(txtTP[0]);
    const double dr = FeldZahl(txtTP[1]);
    // a given value the project file cannot hold stays in its box, named
    for (int k = 0; k < 2 && !melden; ++k) {
        const std::string grund = TpNichtSpeicherbar(k, s(txtTP[platz(k)]->text()), k == 0 ? t : dr,
                                                     k == 0 ? tBerechnet : pBerechnet);
        if (grund.empty()) continue;
        meldung(kTitelNichtMoeglich, grund);
        txtTP[platz(k)]->setFocus();
        txtTP[platz(k)]->selectAll();
        return false;
    }
    if (melden) {
        if (!TpWertZulaessig(t, tBerechnet) || !TpWertZulaessig(dr, pBerechnet)) {
            meldung(kTitelNichtMoeglich, kTextErstTundP);
            return false;
        }
        if (!TpImBereich(t, dr)) {
            meldung(kTitelNichtMoeglich, TextTpGrenzen());
            return false;
        }
    }
    // Negative values only where the special case puts them.
    const auto brauchbar = [](double v, bool berechnet) { return std::isfinite(v) && (v >= 0 || berechnet); };
    if (brauchbar(t, tBerechnet)) p.bedingungen.TSystem = t;
    if (brauchbar(dr, pBerechnet)) p.bedingungen.pSystem = dr;
    // Only positive system values become start values, so the negative computed side never
    // overwrites them.
    if (p.bedingungen.TSystem > 0) p.bedingungen.TAnfang = p.bedingungen.TSystem;
    if (p.bedingungen.pSystem > 0) p.bedingungen.pAnfang = p.bedingungen.pSystem;
    return true;
}

void frmConditions::optSelectInputTp_Click(int index) {
    auto& p = projekt_;
    std::string m;
    // Outside the special case nothing is stored; KxSonderfallEinstellen has already unlocked both
    // boxes.
    if (!KxSonderfallEinstellen(m)) return;
    // Any index other than 1 counts as 0, the T-given case.
    index = index == 1 ? 1 : 0;
    p.bedingungen.TpEingabeArt = static_cast<std::int16_t>(index);
    tpVorgabeZeigen(index);
}

// art is the given side. The other box, if it was still editable, hands a positive typed value to
// its start value first: with art 0 and 101.3 in the p box, pAnfang becomes 101.3 before that box
// is locked.
void frmConditions::tpVorgabeZeigen(int art) {
    auto& p = projekt_;
    QLineEdit* gegeben = txtTP[platz(art)];
    QLineEdit* andere = txtTP[platz(1 - art)];
    // a value typed into the box that now takes -Kx stays the start value, to come back with it
    if (andere->isEnabled()) {
        const double getippt = FeldZahl(andere);
        if (getippt > 0 && std::isfinite(getippt)) (art == 0 ? p.bedingungen.pAnfang : p.bedingungen.TAnfang) = getippt;
    }
    boxFarben(gegeben, kWeiss, kSchwarz);
    gegeben->setEnabled(true);
    boxFarben(andere, kArbeitsbereich, kArbeitsbereich);
    andere->setEnabled(false);
    // The locked box shows the negated kxVorgabe_ value, in the workspace colour for both text and
    // ground.
    andere->setText(q(Zahltext(-kxVorgabe_)));
    // A given box at 0 or below gets its start value back.
    if (hoechstensNull(gegeben)) gegeben->setText(q(Zahltext(art == 0 ? p.bedingungen.TAnfang : p.bedingungen.pAnfang)));
}

void frmConditions::txtTP_Change(int) {
    lblV_Start->setText(QString());
    lblSHU_Start->setText(QString());
}

// Without a database, every condensed substance needs a liquid molar volume of at least 1e-6; a
// NaN volume fails the test too. The run then goes through cmdWeiter_1_Click with
// anfangswertModus_ set.
void frmConditions::cmdV_Start_Click() {
    auto& p = projekt_;
    lblV_Start->setText(QString());
    lblSHU_Start->setText(QString());
    if (p.status.OhneDatenbank) {
        for (int i = 1; i <= n(); ++i) {
            const bool kondensiert = p.bedingungen.PhasenZustand == Phasenzustaende::Fluessig ||
                                     (p.bedingungen.PhasenZustand == Phasenzustaende::Gas &&
                                      (p.komponenten.Stoffe.at(i).ReinphaseS || p.komponenten.Stoffe.at(i).ReinphaseL));
            if (kondensiert && !(p.komponenten.Stoffe.at(i).MolvolumenL >= 0.000001)) {
                meldung(kTitelNichtMoeglich,
                        "Für alle Stoffe im kondensierten Zustand müssen die\r\nDichtedaten rhoL bzw. rhoS "
                        "verfügbar  sein!\r\n\r\nIm Datenbank-Editor können diese Daten ergänzt werden.");
                return;
            }
        }
    }
    // The amounts are checked before T and p, so a bad amount is reported first.
    if (!StoffmengenPruefen()) return;
    if (!TundPLesen(true)) return;
    laeufe_.Ergebnis.ErgT = p.bedingungen.TSystem;
    anfangswertModus_ = true;
    // The process mode read before the run is written back after it, whatever the run did to it,
    // and the start-value flag is cleared.
    const auto modus = p.bedingungen.ProzessModus;
    cmdWeiter_1_Click();
    projekt_.bedingungen.ProzessModus = modus;
    anfangswertModus_ = false;
}

// Records the models and components the values belong to, so StartwerteGrundlagePruefen can drop
// them when either changes.
void frmConditions::StartwerteZeigen(const QString& volumen, const QString& shu) {
    lblV_Start->setText(volumen);
    lblSHU_Start->setText(shu);
    startwertGrundlage_ = StartwertgrundlageVon(projekt_.modelle, projekt_.komponenten);
}

// Nothing happens when no values were recorded or the basis still matches.
void frmConditions::StartwerteGrundlagePruefen() {
    if (!startwertGrundlage_ || *startwertGrundlage_ == StartwertgrundlageVon(projekt_.modelle, projekt_.komponenten))
        return;
    startwertGrundlage_.reset();
    lblV_Start->setText(QString());
    lblSHU_Start->setText(QString());
}

// Back in the window after the model window or the data editor: start values of other models go.
void frmConditions::showEvent(QShowEvent* e) {
    QWidget::showEvent(e);
    StartwerteGrundlagePruefen();
}

// Also checked when the window becomes active again, not only when shown.
void frmConditions::changeEvent(QEvent* e) {
    QWidget::changeEvent(e);
    if (e->type() == QEvent::ActivationChange && isActiveWindow()) StartwerteGrundlagePruefen();
}

// ---- start amounts ---------------------------------------------------------------------------

void frmConditions::optInput_Unit_Click(int index) {
    auto& p = projekt_;
    if (index == 1) {
        if (const int ohne = StoffOhneMolmasse(p.komponenten)) {
            meldung(kTitelNichtMoeglich, "Für den Stoff " + shell::RTrim(p.komponenten.Stoffe.at(ohne).Komponente.Name) +
                                             " ist keine Molmasse bekannt;\r\ndie Eingabe als Masse ist nicht möglich.");
            optionWaehlen(optInput_Unit[0], 0, &frmConditions::optInput_Unit_Click);
            return;
        }
    }
    p.bedingungen.EingabeEinheit = static_cast<std::int16_t>(index);
    // FettWahl marks the chosen option, whose width was planned with room for bold text.
    platform::FettWahl(optInput_Unit, index);
    lblEinheit->setText(index == 1 ? QStringLiteral("kg") : QStringLiteral("kmol"));
    // Boxes are rewritten in the new unit from the held kmol amounts, so switching units never
    // rounds the amounts.
    for (int i = 1; i <= n(); ++i) {
        const double menge = p.komponenten.Stoffe.at(i).Anfangsmenge;
        mengeZeigen(i, Zahltext(index == 1 ? molmasse(i) * menge : menge));
    }
    summeZeigen();
}

// Shows an amount in its box; its change handler runs also when the text stays the same, and
// keeps the amount behind the shown text.
void frmConditions::mengeZeigen(int i, const std::string& text) {
    QLineEdit* box = txtCInput[platz(i)];
    // gleich is taken before ZahlZeigen: a changed text emits textChanged by itself, while an
    // unchanged text emits nothing, so the handler is called here instead.
    const bool gleich = box->text() == q(text);
    platform::ZahlZeigen(box, q(text));
    if (gleich) txtCInput_Change(i);
}

void frmConditions::txtCInput_Change(int index) {
    auto& p = projekt_;
    // Runs only for shown rows that exist in the project.
    if (index < 1 || index > n() || !p.komponenten.Stoffe.hat(index)) return;
    lblV_Start->setText(QString());
    lblSHU_Start->setText(QString());
    // The text the window showed stands for the amount held, which stays as it is. A negative
    // amount is not taken; a text that is no number, or an amount the project cannot keep, leaves
    // the amount the box had when entered. The check before a run or on leaving the window names
    // each.
    if (!platform::WieGezeigt(txtCInput[platz(index)])) {
        const double wert = mengeInKmol(index, FeldZahl(txtCInput[platz(index)]));
        if (std::isfinite(wert) && wert >= 0 && MengeSpeicherbar(wert))
            p.komponenten.Stoffe.at(index).Anfangsmenge = wert;
        else if (!(wert < 0) && mengeBeimEintritt_.first == index)
            p.komponenten.Stoffe.at(index).Anfangsmenge = mengeBeimEintritt_.second;
    }
    // The locked T or p value depends on the amounts, so it is recomputed for every change.
    kxVorgabe_ = KxVorgabeBerechnen(p.komponenten, p.reaktionen);
    if (!optSelectInputTp[0]->isHidden()) {
        // the given quantity last: the project's, which the options show only once the window's
        // load has come to the special case (a window opened again still shows the last one's)
        const int gegeben = p.bedingungen.TpEingabeArt == 1 ? 1 : 0;
        // Both calls act only while the special case holds. The last one leaves TpEingabeArt as it
        // was and shows the new -kxVorgabe_ in the locked box.
        optSelectInputTp_Click(1 - gegeben);
        optSelectInputTp_Click(gegeben);
    }
    summeZeigen();
}

// In mass mode the value is divided by the molar mass, so 36 kg at 18 gives 2 kmol; a molar mass
// of 0 or less gives NaN, which the storage checks reject.
double frmConditions::mengeInKmol(int i, double wert) const {
    if (projekt_.bedingungen.EingabeEinheit != Eingabeeinheiten::Masse) return wert;
    return molmasse(i) > 0 ? wert / molmasse(i) : std::nan("");
}

const char* frmConditions::mengenEinheit() const {
    return projekt_.bedingungen.EingabeEinheit == Eingabeeinheiten::Masse ? "kg" : "kmol";
}

// Stops at the first row whose text is unreadable or beyond what the project can keep, naming it
// by substance.
bool frmConditions::mengenSpeicherbar() {
    for (int i = 1; i <= n(); ++i) {
        QLineEdit* box = txtCInput[platz(i)];
        const std::string name = "Anfangsmenge von " + s(labStoff[platz(i)]->text());
        const auto grenze = [&](double wert) {
            return q(MengeNichtSpeicherbar(name, s(box->text()), mengenEinheit(), mengeInKmol(i, wert)));
        };
        if (!platform::ZahlFeldWert({box, q(name), grenze, true})) return false;
    }
    return true;
}

// Amount or mass of the mixed phase, in the unit of the boxes, into the sum label and box.
void frmConditions::summeZeigen() {
    const auto& p = projekt_;
    const bool masse = p.bedingungen.EingabeEinheit == Eingabeeinheiten::Masse;
    double summe = 0.0;
    for (int i = 1; i <= n(); ++i)
        if (InMischphase(p.komponenten, i)) summe += masse ? molmasse(i) * p.komponenten.Stoffe.at(i).Anfangsmenge : p.komponenten.Stoffe.at(i).Anfangsmenge;
    lblSumN0->setText(q(ZahltextEinfach(summe)));
    platform::ZahlZeigen(txtSumN0, q(ZahltextEinfach(summe)));
}

void frmConditions::txtSumN0_Enter() {
    auto& p = projekt_;
    const double nMix = MischphasenStoffmenge(p.komponenten);
    // Without a positive mixed-phase amount there is nothing to scale.
    if (!(nMix > 0)) {
        meldung(kTitelNichtMoeglich, kTextGemisch);
        return;
    }
    const double molmasseMischung = MittlereMolmasse(p.komponenten);
    const bool masse = p.bedingungen.EingabeEinheit == Eingabeeinheiten::Masse;
    // the sum as shown is the sum held; a typed one is one number
    const auto ueberlauf = [&](double v) {
        return std::isfinite(v) ? QString() : q(MengeNichtSpeicherbar("Summe", s(txtSumN0->text()), mengenEinheit(), v));
    };
    if (!platform::ZahlFeldWert({txtSumN0, QStringLiteral("Summe"), ueberlauf, true})) return;
    // An untouched sum box gives factor 1. A typed mass is divided by the mean molar mass: 58 kg
    // at molar mass 29 is a target of 2 kmol.
    double gewuenscht = platform::WieGezeigt(txtSumN0) ? nMix : FeldZahl(txtSumN0);
    if (masse && !platform::WieGezeigt(txtSumN0)) gewuenscht = molmasseMischung > 0 ? gewuenscht / molmasseMischung : 0.0;
    if (!(gewuenscht > 0) || !std::isfinite(gewuenscht)) return;
    // Each mixed-phase amount is multiplied by the same factor: a 4 kmol mix with a target of 10
    // gives 2.5, so 1 and 3 kmol become 2.5 and 7.5.
    const double faktor = gewuenscht / nMix;
    // the largest amount the sum gives must be one the project keeps
    double groesste = 0.0;
    for (int i = 1; i <= n(); ++i)
        if (InMischphase(p.komponenten, i)) groesste = std::max(groesste, p.komponenten.Stoffe.at(i).Anfangsmenge * faktor);
    // The largest scaled amount is checked before anything changes, so a refused sum leaves all
    // rows as they were.
    if (const std::string grund = MengeNichtSpeicherbar("Summe", s(txtSumN0->text()), mengenEinheit(), groesste); !grund.empty()) {
        meldung(kTitelNichtMoeglich, grund);
        txtSumN0->setFocus();
        txtSumN0->selectAll();
        return;
    }
    for (int i = 1; i <= n(); ++i) {
        if (!InMischphase(p.komponenten, i)) continue;
        p.komponenten.Stoffe.at(i).Anfangsmenge *= faktor;
        const double menge = p.komponenten.Stoffe.at(i).Anfangsmenge;
        mengeZeigen(i, Zahltext(masse ? molmasse(i) * menge : menge));
    }
    // New amounts need new start values, so the start-value computation runs right away.
    cmdV_Start_Click();
}

// An adjustable sum makes the row boxes read-only in light colours and opens the sum box; turning
// it off reverses both.
void frmConditions::chkSumIsVariable_Click() {
    auto& p = projekt_;
    const bool an = chkSumIsVariable->isChecked();
    for (int i = 1; i <= n(); ++i) {
        QLineEdit* box = txtCInput[platz(i)];
        if (p.komponenten.Stoffe.oderLeer(i).ReinphaseS)
            boxFarben(box, an ? kHellblau : kSchwarz, kWeiss);
        else
            boxFarben(box, an ? kHellgelb : kWeiss,
                      p.komponenten.Stoffe.oderLeer(i).ReinphaseL ? kWeiss : kSchwarz);
        box->setReadOnly(an);
    }
    boxFarben(txtSumN0, an ? kWeiss : kHellorange, kSchwarz);
    txtSumN0->setReadOnly(!an);
}

// Negative amounts in shown boxes are refused first, then unstorable ones, then whatever
// conditions::StoffmengenPruefen reports for the project amounts.
bool frmConditions::StoffmengenPruefen() {
    auto& p = projekt_;
    for (int i = 1; i <= n(); ++i) {
        const double gelesen = FeldZahl(txtCInput[platz(i)]);
        if (gelesen < 0 && !txtCInput[platz(i)]->isHidden()) {
            meldung(kTitelNichtMoeglich, "Die Anfangsstoffmenge der Komponente (" + std::to_string(i) +
                                             ") ist negativ; nur Werte ab 0 sind möglich.");
            return false;
        }
    }
    if (!mengenSpeicherbar()) return false;
    const auto r = conditions::StoffmengenPruefen(p.komponenten);
    if (!r.ok) meldung(r.titel, r.text);
    return r.ok;
}

// ---- pure condensed phases -------------------------------------------------------------------

void frmConditions::chkPureS_Click(int index) { chkPure_Click(true, index); }
void frmConditions::chkPureL_Click(int index) { chkPure_Click(false, index); }

// Shared by the S and L marks; fest picks the solid one.
void frmConditions::chkPure_Click(bool fest, int index) {
    auto& p = projekt_;
    const int N = n();
    if (index < 1 || index > N) return;
    QCheckBox* box = fest ? chkPureS[platz(index)] : chkPureL[platz(index)];
    // Both marks on one substance are refused by clearing both. Clearing emits toggled, so this
    // handler runs again for each box before the message.
    if (chkPureS[platz(index)]->isChecked() && chkPureL[platz(index)]->isChecked()) {
        chkPureS[platz(index)]->setChecked(false);
        chkPureL[platz(index)]->setChecked(false);
        meldung(kTitelNichtMoeglich, kTextBeideMarken);
        return;
    }
    int markiert = 0;
    for (int i = 1; i <= N; ++i)
        if (chkPureS[platz(i)]->isChecked() || chkPureL[platz(i)]->isChecked()) ++markiert;
    // At least one substance must stay unmarked: with n()=3 and all three marked, the mark just
    // set is taken back.
    if (markiert == N) {
        meldung(kTitelNichtMoeglich, kTextAlleMarkiert);
        box->setChecked(false);
        return;
    }
    QLineEdit* mengenBox = txtCInput[platz(index)];
    if (fest) mengenBox->setToolTip(QString());
    bool projekt::Stoff::* marke = fest ? &projekt::Stoff::ReinphaseS : &projekt::Stoff::ReinphaseL;
    if (box->isChecked()) {
        // Only a liquid mark with a database asks whether pure-liquid data are lacking; the reason
        // is looked up only when some text came back.
        std::string ohneFluessigkeit =
            fest || p.status.OhneDatenbank ? std::string() : conditions::ReineFluessigkeitFehlt(p.komponenten, index);
        if (!ohneFluessigkeit.empty())
            ohneFluessigkeit = conditions::ReineFluessigkeitFehlt(
                p.komponenten, index, conditions::FluessigkeitsgrundVon(p.komponenten, index, shell::ProgrammVerzeichnis()));
        // Lacking liquid data refuse the mark only when the substance has a liquid heat capacity.
        if (!ohneFluessigkeit.empty() && p.komponenten.Stoffe.oderLeer(index).HatCpL) {
            meldung(kTitelNichtMoeglich, ohneFluessigkeit);
            box->setChecked(false);
        } else if (p.komponenten.Stoffe.oderLeer(index).*(fest ? &projekt::Stoff::HatCpS : &projekt::Stoff::HatCpL)) {
            p.komponenten.Stoffe.at(index).*marke = true;
            p.komponenten.Stoffe.at(index).CpGl = fest ? CpGleichungen::Feststoff : CpGleichungen::Fluessigkeit;
            boxFarben(mengenBox, fest ? kSchwarz : kDunkelblau, kWeiss);
            if (fest) mengenBox->setToolTip(QStringLiteral(" Reinstoff-Phase "));
        } else if (p.status.OhneDatenbank) {
            p.komponenten.Stoffe.at(index).*marke = true;
        } else {
            meldung(kTitelNichtMoeglich,
                    std::string(fest ? "Für diesen Stoff ist in der Datenbank keine Feststoff-Wärmekapazität verfügbar."
                                     : "Für diesen Stoff ist in der Datenbank keine Flüssigkeits-Wärmekapazität verfügbar.") +
                        "\r\n(Eine entspr. Ergänzung im Daten-Editor ist möglich.) ");
            box->setChecked(false);
        }
    } else {
        // Unmarking returns the heat-capacity code to the ideal-gas sinh form, else the
        // polynomial, else none; the colours follow the sum check.
        p.komponenten.Stoffe.at(index).*marke = false;
        const projekt::Stoff& s = p.komponenten.Stoffe.oderLeer(index);
        p.komponenten.Stoffe.at(index).CpGl = s.HatCpIGSinh   ? CpGleichungen::IdealgasSinh
                                  : s.HatCpIGPoly ? CpGleichungen::IdealgasPolynom
                                                  : CpGleichungen::Keine;
        boxFarben(mengenBox, chkSumIsVariable->isChecked() ? kHellgelb : kWeiss, kSchwarz);
    }
    // After any mark change the amounts, the sum, the special case and the aggregate flag of this
    // mark kind are refreshed.
    mengenNeuZeigen();
    sonderfallAnzeigen();
    bool aktiv = false;
    for (int i = 1; i <= N; ++i) aktiv = aktiv || p.komponenten.Stoffe.oderLeer(i).*marke;
    (fest ? p.bedingungen.ReinphaseSAktiv : p.bedingungen.ReinphaseLAktiv) = aktiv;
    const QString tipp = aktiv ? QStringLiteral(" Summe berücksichtigt nur die L-Mischphase bzw. die Gasphase ")
                               : QString();
    lblSumN0->setToolTip(tipp);
    lblSumZeichen->setToolTip(tipp);
}

// Rewrites every shown amount in the current unit from the held kmol values, then the sum.
void frmConditions::mengenNeuZeigen() {
    auto& p = projekt_;
    const bool masse = p.bedingungen.EingabeEinheit == Eingabeeinheiten::Masse;
    for (int i = 1; i <= n(); ++i) {
        const double menge = p.komponenten.Stoffe.at(i).Anfangsmenge;
        mengeZeigen(i, Zahltext(masse ? molmasse(i) * menge : menge));
    }
    summeZeigen();
}

void frmConditions::sonderfallAnzeigen() {
    auto& p = projekt_;
    std::string m;
    // The option handlers below leave the marks and the process mode alone, so one decision holds.
    const bool sf = KxSonderfallEinstellen(m);
    lblSonderfallTp->setVisible(sf);
    // The note text is set even when hidden, so the reserved row keeps the latest message.
    lblSonderfallTp->setText(q(m));
    for (auto* o : optSelectInputTp) o->setVisible(sf);
    // F1 in the T and p boxes: the page of the special case while it holds
    for (auto* box : txtTP) platform::HilfeThemaSetzen(box, sf ? kHilfeSonderfall : 0);
    const int art = p.bedingungen.TpEingabeArt == 1 ? 1 : 0;
    optionWaehlen(optSelectInputTp[platz(art)], art, &frmConditions::optSelectInputTp_Click);
    if (sf) {
        // The special case forces given extents and stores that choice.
        optionWaehlen(optXi[1], 1, &frmConditions::optXi_Click);
        p.bedingungen.XiEndeVorgabe = true;
        tpVorgabeZeigen(art);
    } else {
        // Outside the special case both boxes are editable, and an empty or non-positive one gets
        // its start value back.
        for (int k = 0; k < 2; ++k) {
            boxFarben(txtTP[platz(k)], kWeiss, kSchwarz);
            txtTP[platz(k)]->setEnabled(true);
            if (hoechstensNull(txtTP[platz(k)]))
                txtTP[platz(k)]->setText(q(Zahltext(k == 0 ? p.bedingungen.TAnfang : p.bedingungen.pAnfang)));
        }
    }
    // Equilibrium is offered only outside the special case and outside the isoster mode.
    optXi[0]->setEnabled(!sf && p.bedingungen.ProzessModus != Prozessmodi::Isoster);
}

// Returns whether the special case holds and always fills meldungText. sonderfallAktiv_ remembers
// the last answer, so the T box is restored only when leaving the special case, while the p box is
// restored whenever it holds 0 or less.
bool frmConditions::KxSonderfallEinstellen(std::string& meldungText) {
    auto& p = projekt_;
    meldungText = SonderfallText(p.bedingungen);
    if (Sonderfall(p.komponenten, p.bedingungen)) {
        sonderfallAktiv_ = true;
        return true;
    }
    if (sonderfallAktiv_ && hoechstensNull(txtTP[0])) txtTP[0]->setText(q(Zahltext(p.bedingungen.TAnfang)));
    txtTP[0]->setEnabled(true);
    txtTP[1]->setEnabled(true);
    if (hoechstensNull(txtTP[1])) txtTP[1]->setText(q(Zahltext(p.bedingungen.pAnfang)));
    boxFarben(txtTP[0], kWeiss, kSchwarz);
    boxFarben(txtTP[1], kWeiss, kSchwarz);
    sonderfallAktiv_ = false;
    return false;
}

// ---- given extents ---------------------------------------------------------------------------

void frmConditions::optXi_Click(int index) {
    auto& p = projekt_;
    platform::FettWahl(optXi, index);
    p.bedingungen.XiEndeVorgabe = index == 1;
    cmdXiInput->setEnabled(index == 1);
    if (index == 0) FraXiInput->setVisible(false);
    for (int j = 1; j <= 12; ++j) {
        txtXi[platz(j - 1)]->setVisible(j <= r());
        lblXi[platz(j - 1)]->setVisible(j <= r());
    }
}

bool frmConditions::XiVorgabeGewaehlt() const { return optXi[1]->isChecked(); }

// The frame is placed before it is shown and raised over the start mixture; each box gets its
// start extent, or 0 where XiAnfang is too short.
void frmConditions::cmdXiInput_Click() {
    auto& p = projekt_;
    xiRahmenLegen();
    FraXiInput->setVisible(true);
    FraXiInput->raise();
    for (int j = 1; j <= r(); ++j) {
        const double xi = platz(j) < p.reaktionen.XiAnfang.size() ? p.reaktionen.XiAnfang[platz(j)] : 0.0;
        txtXi[platz(j - 1)]->setText(q(Zahltext(xi)));
    }
    txtXi[0]->setFocus();
}

void frmConditions::txtXi_Change(int index) {
    auto& p = projekt_;
    const int j = index + 1;
    // Rows beyond r() or beyond XiAnfang are ignored, and a text that is not a finite number
    // leaves the stored extent as it was.
    if (j < 1 || j > r() || platz(j) >= p.reaktionen.XiAnfang.size()) return;
    const double xi = FeldZahl(txtXi[platz(index)]);
    if (std::isfinite(xi)) p.reaktionen.XiAnfang[platz(j)] = xi;
}

// Names each extent box by its trimmed label text for the combined check.
bool frmConditions::xiGetippt() {
    std::vector<platform::BenanntesFeld> felder;
    for (int j = 1; j <= r(); ++j) felder.push_back({txtXi[platz(j - 1)], lblXi[platz(j - 1)]->text().trimmed()});
    return platform::ZahlFelderPruefen(felder);
}

// The frame closes only with readable extents. Result windows and the minimum-amount window close
// with it, and the project check may switch back to equilibrium.
void frmConditions::cmdXiInputClose_Click() {
    if (!xiGetippt()) return;
    shell::FensterEntladen(dienste_.fenster.frmCalcResults);
    FraXiInput->setVisible(false);
    if (n0Min_) n0Min_->close();
    XiVorgabePruefen();
}

// A failed check shows its message and chooses equilibrium, storing that choice.
bool frmConditions::XiVorgabePruefen() {
    auto& p = projekt_;
    const auto r = conditions::XiVorgabePruefen(p.komponenten, p.reaktionen, p.umgebung);
    if (r.ok) return true;
    meldung(r.titel, r.text);
    optionWaehlen(optXi[0], 0, &frmConditions::optXi_Click);
    p.bedingungen.XiEndeVorgabe = false;
    return false;
}

// ---- minimum amounts and launch --------------------------------------------------------------

void frmConditions::cmdCalcMinN0_Click() {
    // the minimum amounts of the extents as typed, never of a part of a text
    if (!xiGetippt()) return;
    // The window is created and connected once and reused on later clicks.
    if (!n0Min_) {
        n0Min_ = new frmCalcN0Min(projekt_.komponenten, projekt_.reaktionen);
        connect(n0Min_, &frmCalcN0Min::mengenUebernehmen, this,
                [this](const QStringList& texte) { mindestmengenUebernehmen(texte); });
    }
    // The window gets this window's frame geometry only while it is loaded, otherwise an empty
    // rect.
    n0Min_->Form_Load(geladen() ? frameGeometry() : QRect());
    shell::FensterEinbetten(dienste_, n0Min_);
    std::vector<double> xi;
    // All twelve boxes are read; an unreadable text counts as 0.
    for (int k = 0; k < 12; ++k) xi.push_back(platform::ZahlFeldLesen(txtXi[platz(k)]->text()).value_or(0.0));
    n0Min_->werteZeigen(MinimaleAnfangsmengen(projekt_.komponenten, projekt_.reaktionen, xi));
}

// The texts are written in amount mode, so txtCInput_Change reads them as kmol; at most twelve
// rows, and no more than there are texts.
void frmConditions::mindestmengenUebernehmen(const QStringList& texte) {
    if (!geladen()) {
        platform::ui().meldung(
            QString::fromUtf8(kTitelNichtMoeglich),
            QStringLiteral("Das Fenster \"Anfangszustand und Reaktionsbedingungen\" muss sichtbar sein!"),
            platform::Symbol::Fehler);
        return;
    }
    raise();
    optInput_Unit_Click(0);
    optInput_Unit[0]->setChecked(true);
    for (int i = 1; i <= texte.size() && i <= 12; ++i) txtCInput[platz(i)]->setText(texte[i - 1]);
}

// laufStarter provides the run; without one the message says the calculation is not available.
void frmConditions::cmdWeiter_1_Click() {
    if (auto* starter = laufStarter()) {
        starter->weiter(*this);
        return;
    }
    meldung(kTitelNichtMoeglich, "Die Berechnung ist in dieser Umgebung nicht verfügbar.");
}

}  // namespace vestral::conditions
