/*
 * Builds the Qt window for viewing and editing one substance's data-bank values: six scrolling tab
 * pages of numbered boxes that mirror a StoffdatenEditor's display state and send every typed
 * text, option click and command back to that editor. Box k lives in pp[platz(k)], with its label
 * in ppLabel. anzeigen() copies text, enabled state and the mark for unstorable values from
 * ed_.Anzeige(), and the flag anzeigend_ keeps those updates from coming back as edits. Taking
 * over changes, saving to the private Z07 file and drawing diagrams all refuse while any box holds
 * a value that cannot be stored. Closing, stepping to another substance or reopening for a
 * different one asks before discarding changed values, except at the program's end or through
 * stillSchliessen; BankEditFensterDienst creates the window on demand and checks the substance
 * index before showing it.
 */
#include "editor/frmBankEdit.hpp"

#include "databank/BankDatei.hpp"
#include "editor/Eigenschaftsgrafik.hpp"
#include "platform/MdiEinbettung.hpp"
#include "platform/Benannt.hpp"
#include "platform/Hilfetaste.hpp"
#include "platform/Twips.hpp"
#include "platform/UiServices.hpp"
#include "platform/ZahlFeld.hpp"
#include "platform/QText.hpp"
#include "shell/Declare.hpp"
#include "shell/Dienste.hpp"
#include "shell/Platz.hpp"
#include "shell/mdiVestral.hpp"
#include "platform/Fenstertasten.hpp"

#include <QCloseEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QShortcut>
#include <QStatusBar>
#include <QStyle>
#include <QTabWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace vestral::editor {

namespace {

using platform::benannt;

using shell::platz;
using platform::q;

// Help topics for the editor as a whole and for the cp, vapour pressure and density pages;
// kHilfeEditor is also bound to the help key in the constructor.
constexpr int kHilfeEditor = 5000;
constexpr int kHilfeCp = 6000;
constexpr int kHilfeDampfdruck = 6010;
constexpr int kHilfeDichte = 25020;

// Title of every refusal message: an unstorable box, a refused graph, or an editor that cannot
// open for the chosen substance.
const QString kTitelVerweigert = QStringLiteral("Ausführung nicht möglich");
// Tooltip set in neueBox on the labels of boxes 24, 41, 100, 51 and 61 only.
const QString kNegativTip = QStringLiteral(" negative Werte nicht zugelassen, vgl. Hilfe ");
// Shared by the graphic control frames of both cp pages.
const QString kCpHinweis = QStringLiteral(
    "Kontrollieren Sie anhand der grafischen Darstellung cp(T), ob die aktuelle cp-Funktion im gewünschten "
    "Temperaturbereich sinnvolle Werte liefert. Die roten Kurvenabschnitte markieren die Bereiche außerhalb der "
    "empfohlenen T-Grenzen.");

// Box looks: white, marked (value cannot be stored), greyed in a project without a data bank.
const QString kBoxWeiss = QStringLiteral("QLineEdit { background: white; }");
const QString kBoxMarkiert = QStringLiteral("QLineEdit { background: #FFC0C0; }");
const QString kBoxGrau = QStringLiteral("QLineEdit { background: #ABABAB; }");

// A number box wide enough for a full number text at any font size.
class Wertbox : public QLineEdit {
public:
    using QLineEdit::QLineEdit;
    // The width comes from the text of a full number in exponent notation plus a fixed margin of
    // 14 pixels, so it follows the font; the height stays the base class's.
    QSize sizeHint() const override {
        QSize s = QLineEdit::sizeHint();
        s.setWidth(fontMetrics().horizontalAdvance(QStringLiteral("-0.000000E-00")) + 14);
        return s;
    }
    // Minimum equals the hint, so layouts never squeeze a number box below a full number; the
    // pages scroll instead.
    QSize minimumSizeHint() const override { return sizeHint(); }
};

// Wrapping is on by default; callers pass false for labels that must stay on one line, such as
// frame titles and the T(Lo)/T(Hi) rows.
QLabel* text(QWidget* eltern, const QString& t, bool umbruch = true) {
    auto* l = new QLabel(t, eltern);
    l->setWordWrap(umbruch);
    return l;
}

// Monospaced so the formula lines on the cp, density and delta(LV)h pages keep their columns
// aligned. The TypeWriter hint lets Qt pick a fixed-pitch font when no family of that name exists.
// The point size is copied from the parent, so the text follows the parent's size rather than the
// default font's.
QLabel* festText(QWidget* eltern, const QString& t) {
    auto* l = new QLabel(t, eltern);
    QFont f = QFont(QStringLiteral("Monospace"));
    f.setStyleHint(QFont::TypeWriter);
    f.setPointSizeF(eltern->font().pointSizeF());
    l->setFont(f);
    return l;
}

QGroupBox* rahmen(QWidget* eltern, const char* name, const QString& titel) {
    return benannt(new QGroupBox(titel, eltern), QString::fromUtf8(name));
}

// A page that asks for room to show all of its content and scrolls when it gets less.
class Seite : public QScrollArea {
public:
    // The scroll bar extent is added in both directions, so a page granted its hint shows all
    // content without bars; before a widget is set it falls back to the base hint.
    QSize sizeHint() const override {
        const int leiste = style()->pixelMetric(QStyle::PM_ScrollBarExtent);
        return widget() ? widget()->sizeHint() + QSize(leiste, leiste) : QScrollArea::sizeHint();
    }
};

// widgetResizable lets the content grow with the tab when more room is given; without a frame the
// page looks like a plain tab page.
QWidget* rollbar(QWidget* inhalt) {
    auto* s = new Seite;
    s->setWidgetResizable(true);
    s->setFrameShape(QFrame::NoFrame);
    s->setWidget(inhalt);
    return s;
}

}  // namespace

// ed_ is built first from the project, the shared editor settings and the frmKModell window entry;
// all value handling later goes through it.
frmBankEdit::frmBankEdit(projekt::Projekt& projekt, Teile teile, QWidget* parent)
    : QWidget(parent),
      ed_(projekt, teile.editor, teile.dienste.fenster.frmKModell),
      projekt_(projekt),
      editor_(teile.editor),
      grafik_(teile.grafik),
      editorPlatz_(teile.platz),
      bank_(teile.bank),
      dienste_(teile.dienste) {
    setObjectName(QStringLiteral("frmBankEdit"));
    setWindowTitle(QStringLiteral("  Stoffdaten sichten/editieren"));
    // Every box must exist before Form_Load and anzeigen, which index pp and ppLabel for all
    // kBoxAnzahl boxes without null checks.
    aufbauen();
    platform::HilfeTaste(this, kHilfeEditor);
    auto* esc = platform::EscapeKuerzel(this);
    // Escape clicks the Close button, so it gets the same exergy hint and discard question as a
    // mouse click.
    connect(esc, &QShortcut::activated, this, [this] { Close->click(); });
    // the program's end closes the editor without the question
    if (auto* haupt = dienste_.mdi) haupt->installEventFilter(this);
}

// ---- construction ----------------------------------------------------------------------------

QLineEdit* frmBankEdit::neueBox(int k) {
    // Boxes 36 to 38 are the name, formula and CAS number boxes (labels set in aufbauen): plain
    // line edits whose keys go through eventFilter. All others are Wertbox number boxes.
    const bool textBox = k >= 36 && k <= 38;
    QLineEdit* b = textBox ? new QLineEdit(this) : new Wertbox(this);
    b->setObjectName(QStringLiteral("pp_%1").arg(k));
    // These ranges cover the cp sets (15–28, 39–45, 98–104), the density sets (49–64) and box 105;
    // they start with a leading space, the others with plain "0". anzeigen overwrites both on
    // load.
    const bool blank = (k >= 15 && k <= 28) || (k >= 39 && k <= 45) || (k >= 49 && k <= 64) || (k >= 98 && k <= 105);
    // The text is set before the textChanged connection below, so this initial value never reaches
    // ed_.
    b->setText(textBox ? QString() : blank ? QStringLiteral(" 0") : QStringLiteral("0"));
    b->setStyleSheet(kBoxWeiss);
    // Labels come from BoxBeschriftung except boxes 0 and 24; Form_Load overwrites box 24's label
    // again with "Abs(C2)" on every load.
    QString label = q(BoxBeschriftung(k));
    if (k == 0) label = QStringLiteral("\u03C1(crit) /(kg/m^3)");
    if (k == 24) label = QStringLiteral("C2");
    auto* l = benannt(new QLabel(label, this), QStringLiteral("lblpp_%1").arg(k));
    l->setWordWrap(true);
    // The buddy lets a label's mnemonic move focus into its box.
    l->setBuddy(b);
    if (k == 24 || k == 41 || k == 100 || k == 51 || k == 61) l->setToolTip(kNegativTip);
    if (k == 105) b->setToolTip(QStringLiteral(" SUM(j) [|ny(j, i)| * s(oj) (Standard)]    Elemente j in Stoff i "));
    if (k == 106) b->setToolTip(QStringLiteral(" SUM(j) [|ny(j, i)| * e(oj) (Standard)]    Elemente j in Stoff i "));
    // boxSetzen tests this slot, so each box is created once however many builders ask for it.
    pp[platz(k)] = b;
    ppLabel[platz(k)] = l;
    // Text boxes get their key handling in eventFilter; number boxes get a ZahlFeld with a
    // callback into boxEnter(k).
    if (textBox)
        b->installEventFilter(this);
    else
        new platform::ZahlFeld(b, [this, k] { boxEnter(k); });
    // Each change, keystrokes included, goes to ed_ through boxGeaendert; writes made by anzeigen
    // are dropped there.
    connect(b, &QLineEdit::textChanged, this, [this, k] { boxGeaendert(k); });
    return b;
}

// One radio button per text goes into row 0 from column 1, leaving column 0 for the graph button.
// toggled fires for both the newly checked and the unchecked button, so only on=true counts, and
// never while anzeigen sets the buttons. The handler gets the button's index, e.g. 2 for "beide
// Fu.".
template <std::size_t N>
void frmBankEdit::optionenBauen(std::array<QRadioButton*, N>& knoepfe, QGridLayout* g, const char* name,
                                const std::array<QString, N>& texte, void (frmBankEdit::*klick)(int)) {
    for (int j = 0; j < static_cast<int>(N); ++j) {
        auto* b = benannt(new QRadioButton(texte[platz(j)], this), QStringLiteral("%1_%2").arg(QLatin1String(name)).arg(j));
        connect(b, &QRadioButton::toggled, this, [this, j, klick](bool an) {
            if (an && !anzeigend_) (this->*klick)(j);
        });
        g->addWidget(b, 0, j + 1);
        knoepfe[platz(j)] = b;
    }
}

// spalte picks a pair of grid columns, label in 2*spalte and box in 2*spalte+1; e.g. spalte 1 uses
// columns 2 and 3. Only label columns stretch, so boxes keep their hint width.
void frmBankEdit::boxSetzen(QGridLayout* g, int k, int zeile, int spalte) {
    if (!pp[platz(k)]) neueBox(k);
    g->addWidget(ppLabel[platz(k)], zeile, 2 * spalte);
    g->addWidget(pp[platz(k)], zeile, 2 * spalte + 1);
    g->setColumnStretch(2 * spalte, 1);
}

void frmBankEdit::aufbauen() {
    auto knopf = [this](const char* name, const QString& t, auto klick) {
        auto* b = benannt(new QPushButton(t, this), QString::fromUtf8(name));
        b->setAutoDefault(false);
        connect(b, &QPushButton::clicked, this, klick);
        return b;
    };
    auto hilfe = [this](const char* name, int thema) {
        auto* b = benannt(new QPushButton(QStringLiteral("Hilfe"), this), QString::fromUtf8(name));
        b->setAutoDefault(false);
        connect(b, &QPushButton::clicked, this, [thema] { platform::ui().hilfe(thema); });
        return b;
    };
    // Each JOBACK button passes its own mode (2 critical data, 0 formation values, 1 cp) on to
    // editor_.JobackModus through Joback.
    cmdJOBACKCritData = knopf("cmdJOBACKCritData", QStringLiteral("krit. Daten nach JOBACK berechnen"), [this] { Joback(2); });
    cmdJOBACKbildung =
        knopf("cmdJOBACKbildung", QStringLiteral("Bildungsgrößen (Id.-Gas) nach JOBACK berechnen"), [this] { Joback(0); });
    cmdJOBACKcp = knopf("cmdJOBACKcp", QStringLiteral("nach JOBACK berechnen"), [this] { Joback(1); });
    for (QPushButton* b : {cmdJOBACKCritData, cmdJOBACKbildung, cmdJOBACKcp})
        b->setToolTip(QStringLiteral("... aus Molekül-Inkrementen "));
    cmdExHelp = knopf("cmdExHelp", QStringLiteral("Beispiel-Tabelle für Element-Exergien"),
                      [this] { shell::FensterZeigen(dienste_.fenster.frmExergietafel); });
    cmdExHelp->setToolTip(QStringLiteral("... der chem. Standard-Exergien von 17 Elementen  nach Diederichsen "));
    cmdEVPGraph = knopf("cmdEVPGraph", QStringLiteral("Diagramm pLV(T)"), [this] { Grafik(kGrafikDampfdruck); });
    cmdcpVGraph = knopf("cmdcpVGraph", QStringLiteral("Zeichne Diagramm cp(T)"), [this] { cmdcpGraph_Click(true); });
    cmdcpSLGraph = knopf("cmdcpSLGraph", QStringLiteral("Zeichne Diagramm cp(T)"), [this] { cmdcpGraph_Click(false); });
    cmdrhoLGraph = knopf("cmdrhoLGraph", QStringLiteral("Diagramm rho_L(T)"), [this] { Grafik(kGrafikRhoL); });
    cmdrhoSGraph = knopf("cmdrhoSGraph", QStringLiteral("Diagramm rho_S(T)"), [this] { Grafik(kGrafikRhoS); });
    cmdHLVGraph = knopf("cmdHLVGraph", QStringLiteral("Diagramm delta(LV)h"), [this] { Grafik(kGrafikHLV); });
    cmdCorrelateAugust = knopf("cmdCorrelateAugust", QStringLiteral("neu berechnen"), [this] { cmdCorrelateAugust_Click(); });
    cmdCorrelateAugust->setToolTip(
        QStringLiteral(" ... falls kritische Daten oder Normalsiedetemperatur verändert wurden "));
    cmdEditHilfe = hilfe("cmdEditHilfe", kHilfeEditor);
    cmdcpHelp = hilfe("cmdcpHelp", kHilfeCp);
    cmdp0GlHelp = hilfe("cmdp0GlHelp", kHilfeDampfdruck);
    cmdHelpRho = hilfe("cmdHelpRho", kHilfeDichte);

    // top row: names
    auto* haupt = new QVBoxLayout(this);
    auto* oben = new QGridLayout;
    // The name boxes are created here; all other boxes are created by the page builders through
    // boxSetzen.
    for (int k : {36, 37, 38}) neueBox(k);
    ppLabel[36]->setText(QStringLiteral("Name"));
    ppLabel[37]->setText(QStringLiteral("Formel"));
    ppLabel[38]->setText(QStringLiteral("CAS-RN"));
    const int spalten[] = {0, 2, 4};
    for (int j = 0; j < 3; ++j) {
        auto* l = ppLabel[platz(36 + j)];
        l->setWordWrap(false);
        oben->addWidget(l, 0, spalten[j]);
        oben->addWidget(pp[platz(36 + j)], 0, spalten[j] + 1);
    }
    // Minimum widths are counted in digit widths plus 10 pixels: name 16, formula 8, CAS number
    // 11; e.g. with 7-pixel digits the name box gets at least 122 pixels.
    const int ziffer = fontMetrics().horizontalAdvance(QLatin1Char('0'));
    pp[36]->setMinimumWidth(ziffer * 16 + 10);
    pp[37]->setMinimumWidth(ziffer * 8 + 10);
    pp[38]->setMinimumWidth(ziffer * 11 + 10);
    oben->setColumnStretch(1, 4);
    oben->setColumnStretch(3, 1);
    oben->setColumnStretch(5, 1);
    // Legend for the "<>" used in the formula texts, placed under the CAS number column.
    Label42 = benannt(new QLabel(QStringLiteral("<> = leer"), this), QStringLiteral("Label42"));
    oben->addWidget(Label42, 1, 5);
    haupt->addLayout(oben);

    // tabs and the right column
    auto* mitte = new QHBoxLayout;
    // The tab order fixes the index saved in editor_.EditSeite and restored through
    // ed_.Anzeige().Seite in Form_Load.
    SSTab1 = benannt(new QTabWidget(this), QStringLiteral("SSTab1"));
    SSTab1->addTab(rollbar(seiteEinzeldaten()), QStringLiteral("Einzeldaten"));
    SSTab1->addTab(rollbar(seiteDampfdruck()), QStringLiteral("Dampfdruck p(LV)"));
    SSTab1->addTab(rollbar(seiteCpIdealgas()), QStringLiteral("Wärmekapazität cp(V)"));
    SSTab1->addTab(rollbar(seiteCpKondensiert()), QStringLiteral("Wärmekapazität cp(L, S)"));
    SSTab1->addTab(rollbar(seiteDichte()), QStringLiteral("Dichte rho(L,  S)"));
    SSTab1->addTab(rollbar(seiteVerdampfung()), QStringLiteral("delta(LV)h"));
    // room for one column of boxes; the pages scroll
    SSTab1->setMinimumSize(ziffer * 30, fontMetrics().lineSpacing() * 16);
    mitte->addWidget(SSTab1, 1);
    mitte->addWidget(rechteSpalte());
    haupt->addLayout(mitte, 1);

    // The label works as a link: eventFilter turns a mouse release on it into
    // WriteDataBaseZ07_Click.
    WriteDataBaseZ07 = benannt(
        new QLabel(QStringLiteral("Änderungen übernehmen und geänderte Daten in spezielles Z07-Datenbank-File "
                                  "speichern => Klick "),
                   this),
        QStringLiteral("WriteDataBaseZ07"));
    WriteDataBaseZ07->setCursor(Qt::PointingHandCursor);
    WriteDataBaseZ07->installEventFilter(this);
    haupt->addWidget(WriteDataBaseZ07);
    StatusBar3 = benannt(new QStatusBar(this), QStringLiteral("StatusBar3"));
    StatusBar3->setSizeGripEnabled(false);
    haupt->addWidget(StatusBar3);
}

// The column holds the substance step controls at the top, a stretch, then help, OK and Close at
// the bottom.
QWidget* frmBankEdit::rechteSpalte() {
    auto* w = new QWidget(this);
    auto* v = new QVBoxLayout(w);
    v->setContentsMargins(0, 0, 0, 0);
    cmdUp = benannt(new QPushButton(this), QStringLiteral("cmdUp"));
    cmdUp->setIcon(style()->standardIcon(QStyle::SP_ArrowUp));
    cmdUp->setAccessibleName(QStringLiteral("voriger Stoff"));
    cmdDown = benannt(new QPushButton(this), QStringLiteral("cmdDown"));
    cmdDown->setIcon(style()->standardIcon(QStyle::SP_ArrowDown));
    cmdDown->setAccessibleName(QStringLiteral("nächster Stoff"));
    Label56 = benannt(new QLabel(QStringLiteral("Stoff wechseln"), this), QStringLiteral("Label56"));
    Label56->setAlignment(Qt::AlignCenter);
    connect(cmdUp, &QPushButton::clicked, this, [this] { cmdUp_Click(); });
    connect(cmdDown, &QPushButton::clicked, this, [this] { cmdDown_Click(); });
    // graphical buttons wrap their captions
    OK = benannt(new QPushButton(QStringLiteral("Übernehmen von\nÄnderungen für\ndiesen Stoff"), this),
                 QStringLiteral("OK"));
    Close = benannt(new QPushButton(QStringLiteral("Schließen <Esc>"), this), QStringLiteral("Close"));
    Close->setToolTip(QStringLiteral(" Achtung, evtl. Änderungen gehen ohne \"Übernehmen\" verloren "));
    for (QPushButton* b : {cmdUp, cmdDown, OK, Close}) b->setAutoDefault(false);
    for (QPushButton* b : {OK, Close}) b->setStyleSheet(QStringLiteral("QPushButton { background: #C0FFC0; padding: 6px; }"));
    connect(OK, &QPushButton::clicked, this, [this] { OK_Click(); });
    connect(Close, &QPushButton::clicked, this, [this] { Close_Click(); });
    for (QWidget* x : {static_cast<QWidget*>(cmdUp), static_cast<QWidget*>(Label56), static_cast<QWidget*>(cmdDown)})
        v->addWidget(x);
    v->addStretch(1);
    for (QPushButton* b : {cmdEditHilfe, OK, Close}) v->addWidget(b);
    return w;
}

// Single values in two column pairs (6, 7, 8 and 14 left; 9, 10, 0, 11 right), then formation
// values (ideal gas 12, 13, 65 beside 46–48), then the sums 105 and 106 with the phase.
QWidget* frmBankEdit::seiteEinzeldaten() {
    auto* s = new QWidget;
    auto* v = new QVBoxLayout(s);
    auto* werte = new QGridLayout;
    const int links[] = {6, 7, 8};
    const int rechts[] = {9, 10, 0, 11};
    for (int z = 0; z < 3; ++z) boxSetzen(werte, links[z], z, 0);
    for (int z = 0; z < 4; ++z) boxSetzen(werte, rechts[z], z, 1);
    boxSetzen(werte, 14, 4, 0);
    v->addLayout(werte);
    auto* bildung = new QGridLayout;
    const int ig[] = {12, 13, 65};
    const int real[] = {46, 47, 48};
    for (int z = 0; z < 3; ++z) {
        boxSetzen(bildung, ig[z], z, 0);
        boxSetzen(bildung, real[z], z, 1);
    }
    v->addLayout(bildung);
    auto* summen = new QGridLayout;
    boxSetzen(summen, 105, 0);
    boxSetzen(summen, 106, 1);
    // The phase field is read-only and not one of the numbered boxes; anzeigen fills it from the
    // display state's txtPhase.
    txtPhase = benannt(new QLineEdit(QStringLiteral("V|L|S"), this), QStringLiteral("txtPhase"));
    txtPhase->setReadOnly(true);
    txtPhase->setStyleSheet(QStringLiteral("QLineEdit { background: #FFFFC0; }"));
    txtPhase->setMaximumWidth(fontMetrics().horizontalAdvance(QStringLiteral("V|L|S")) * 2 + 12);
    auto* lp = benannt(text(this, QStringLiteral("Aggregatzustand bei 25°C und Normaldruck")), QStringLiteral("lblPhase"));
    lp->setBuddy(txtPhase);
    summen->addWidget(lp, 2, 0);
    summen->addWidget(txtPhase, 2, 1);
    v->addLayout(summen);
    auto* knoepfe = new QHBoxLayout;
    for (QPushButton* b : {cmdJOBACKCritData, cmdJOBACKbildung, cmdExHelp}) knoepfe->addWidget(b);
    knoepfe->addStretch(1);
    v->addLayout(knoepfe);
    v->addStretch(1);
    return s;
}

QWidget* frmBankEdit::seiteDampfdruck() {
    auto* s = new QWidget;
    auto* v = new QVBoxLayout(s);
    // The frame shows the chosen equation's name and formula as texts from the display state, plus
    // the pLV(T) diagram button.
    Frame9 = rahmen(s, "Frame9", QStringLiteral(" gewählte Dampfdruckgleichung (Einstellung unter \"Modelle\")   "));
    auto* g9 = new QGridLayout(Frame9);
    lblEVP = benannt(text(Frame9, QString(), false), QStringLiteral("lblEVP"));
    lblGleichung = benannt(text(Frame9, QString()), QStringLiteral("lblGleichung"));
    g9->addWidget(lblEVP, 0, 0);
    g9->addWidget(lblGleichung, 0, 1);
    g9->addWidget(cmdEVPGraph, 0, 2);
    g9->setColumnStretch(1, 1);
    v->addWidget(Frame9);

    // Index 0 stays empty so each index equals the equation code 1 to 6 that gleichungsRahmen
    // compares with DampfdruckGl.
    const char* const namen[] = {"", "fraEVP_1", "fraEVP_2", "fraEVP_3", "fraEVP_4", "fraEVP_5", "fraEVP_6"};
    const QString titel[] = {QString(),
                             QStringLiteral("ANTOINE (Lo-Pressure)"),
                             QStringLiteral("ANTOINE (Hi-Pressure)"),
                             QStringLiteral("dummy (unsichtbar)"),
                             QStringLiteral(" FROST/KALKWARF "),
                             QStringLiteral(" WAGNER "),
                             QStringLiteral("AUGUST (korreliert) ")};
    for (int c = 1; c <= 6; ++c) fraEVP[platz(c)] = rahmen(s, namen[c], titel[c]);
    // Frame 3 is built and styled like the others but never shown.
    fraEVP[3]->setVisible(false);
    // lauf gives one frame a grid with boxes erster to letzter in consecutive rows; e.g. lauf(1,
    // 1, 5) puts boxes 1–5 into rows 0–4.
    const auto lauf = [&](int c, int erster, int letzter) {
        auto* g = new QGridLayout(fraEVP[platz(c)]);
        for (int k = erster; k <= letzter; ++k) boxSetzen(g, k, k - erster);
        return g;
    };
    lauf(1, 1, 5);
    lauf(2, 29, 33);
    lauf(4, 78, 88);
    lauf(5, 66, 77);
    // The AUGUST frame adds the T(Lo) and T(Hi) texts in rows 2 and 3 under its two boxes and the
    // recalculation button in row 4.
    auto* g6 = lauf(6, 34, 35);
    lblTLo = benannt(text(fraEVP[6], QString(), false), QStringLiteral("lblTLo"));
    lblTHi = benannt(text(fraEVP[6], QString(), false), QStringLiteral("lblTHi"));
    g6->addWidget(text(fraEVP[6], QStringLiteral("T(Lo) /K"), false), 2, 0);
    g6->addWidget(lblTLo, 2, 1);
    g6->addWidget(text(fraEVP[6], QStringLiteral("T(Hi) /K"), false), 3, 0);
    g6->addWidget(lblTHi, 3, 1);
    g6->addWidget(cmdCorrelateAugust, 4, 0, 1, 2);

    auto* raster = new QGridLayout;
    auto* links = new QVBoxLayout;
    links->addWidget(fraEVP[1]);
    links->addWidget(fraEVP[2]);
    links->addWidget(fraEVP[6]);
    links->addStretch(1);
    raster->addLayout(links, 0, 0);
    raster->addWidget(fraEVP[4], 0, 1, Qt::AlignTop);
    raster->addWidget(fraEVP[5], 0, 2, Qt::AlignTop);
    raster->addWidget(fraEVP[3], 1, 0);
    v->addLayout(raster);
    auto* unten = new QHBoxLayout;
    unten->addStretch(1);
    unten->addWidget(cmdp0GlHelp);
    v->addLayout(unten);
    v->addStretch(1);
    return s;
}

QWidget* frmBankEdit::seiteCpIdealgas() {
    auto* s = new QWidget;
    auto* v = new QVBoxLayout(s);
    fraCpV1 = rahmen(s, "fraCpV1", QStringLiteral("Wärmekapazität cp (Idealgas)"));
    fracpV2 = rahmen(s, "fracpV2", QStringLiteral("Wärmekapazität cp (Idealgas)"));
    Label8 = benannt(text(fraCpV1, QStringLiteral("   Polynom-Funktion "), false), QStringLiteral("Label8"));
    Label37 = benannt(text(fracpV2, QStringLiteral("sinh/cosh-Funktion "), false), QStringLiteral("Label37"));
    // satz puts the marker in row 0 next to the title and seven boxes below: 15–21 for the
    // polynomial, 22–28 for the sinh/cosh function. txtFlag[0] is the polynomial marker and
    // txtFlag[1] the sinh marker, and anzeigen shows exactly one of them.
    const auto satz = [&](QGroupBox* f, QLabel* titel, int flag, int erster) {
        auto* g = new QGridLayout(f);
        auto* marke = benannt(new QLineEdit(QStringLiteral("\u2022"), f), QStringLiteral("txtFlag_%1").arg(flag));
        marke->setReadOnly(true);
        marke->setAlignment(Qt::AlignCenter);
        QFont mf = marke->font();
        mf.setPointSize(20);
        marke->setFont(mf);
        marke->setMaximumWidth(QFontMetrics(mf).horizontalAdvance(QStringLiteral("\u2022")) * 3 + 8);
        marke->setToolTip(QStringLiteral(" diese Funktion ist unter \"Modelle\" eingestellt "));
        txtFlag[platz(flag)] = marke;
        g->addWidget(titel, 0, 0);
        g->addWidget(marke, 0, 1);
        for (int k = erster; k < erster + 7; ++k) boxSetzen(g, k, k - erster + 1);
    };
    satz(fraCpV1, Label8, 0, 15);
    satz(fracpV2, Label37, 1, 22);
    auto* saetze = new QHBoxLayout;
    saetze->addWidget(fraCpV1, 0, Qt::AlignTop);
    saetze->addWidget(fracpV2, 0, Qt::AlignTop);
    saetze->addStretch(1);
    v->addLayout(saetze);

    Frame10 = rahmen(s, "Frame10", QStringLiteral(" Arten der Polynom-Funktion "));
    auto* g10 = new QVBoxLayout(Frame10);
    g10->addWidget(festText(Frame10, QStringLiteral("Typ 1  (Abs(C4)<1): cp = C0 +C1*T +C2*T^2 +C3*T^3 +C4*T^4")));
    g10->addWidget(festText(Frame10, QStringLiteral("Typ 2  (Abs(C4)>1): cp = C0 +C1*T +C2*T^2 +C3*T^3 +C4*T^(-2) ")));
    g10->addWidget(festText(Frame10, QStringLiteral("Typ 2B (C0 = <>):   cp = C1 + C2*T + C3*T^2 + C4*T^(-2) ")));
    v->addWidget(Frame10);
    lblSinh = benannt(text(s, QStringLiteral("cp = C0+ C1*((C2/T)/sinh(C2/T))^2 + C3*((C4/T)/cosh(C4/T))^2")),
                      QStringLiteral("lblSinh"));
    v->addWidget(lblSinh);

    fracpKontrolle = rahmen(s, "fracpKontrolle", QStringLiteral("Grafische Kontrolle der cp(Idealgas)-Funktion(en)"));
    auto* gk = new QGridLayout(fracpKontrolle);
    gk->addWidget(cmdcpVGraph, 0, 0);
    // Three radio buttons go into columns 1 to 3 beside the graph button; the hint spans all four
    // columns.
    optionenBauen(optCpv, gk, "optCpv", {QStringLiteral("Polynom-Fu."), QStringLiteral("sinh-Fu."), QStringLiteral("beide Fu.")},
                  &frmBankEdit::optCpv_Click);
    gk->addWidget(text(fracpKontrolle, kCpHinweis), 1, 0, 1, 4);
    v->addWidget(fracpKontrolle);
    auto* unten = new QHBoxLayout;
    unten->addWidget(cmdJOBACKcp);
    unten->addStretch(1);
    unten->addWidget(cmdcpHelp);
    v->addLayout(unten);
    v->addStretch(1);
    return s;
}

QWidget* frmBankEdit::seiteCpKondensiert() {
    auto* s = new QWidget;
    auto* v = new QVBoxLayout(s);
    Frame5 = rahmen(s, "Frame5", QStringLiteral("Wärmekapazität cp (Flüssigkeit)"));
    fracpS = rahmen(s, "fracpS", QStringLiteral("Wärmekapazität cp (Feststoff)"));
    Label51 = benannt(text(Frame5, QStringLiteral("Polynomfunktion  "), false), QStringLiteral("Label51"));
    Label18 = benannt(text(fracpS, QStringLiteral("Polynomfunktion  "), false), QStringLiteral("Label18"));
    // Without a marker the title spans both columns; boxes 98–104 are the liquid set and 39–45 the
    // solid set.
    const auto satz = [&](QGroupBox* f, QLabel* titel, int erster) {
        auto* g = new QGridLayout(f);
        g->addWidget(titel, 0, 0, 1, 2);
        for (int k = erster; k < erster + 7; ++k) boxSetzen(g, k, k - erster + 1);
    };
    satz(Frame5, Label51, 98);
    satz(fracpS, Label18, 39);
    auto* saetze = new QHBoxLayout;
    saetze->addWidget(Frame5, 0, Qt::AlignTop);
    saetze->addWidget(fracpS, 0, Qt::AlignTop);
    saetze->addStretch(1);
    v->addLayout(saetze);

    Frame3 = rahmen(s, "Frame3", QStringLiteral("Grafische Kontrolle der cp-Funktionen "));
    auto* g3 = new QGridLayout(Frame3);
    g3->addWidget(cmdcpSLGraph, 0, 0);
    // Index 0 is cp(S) and index 1 is cp(L), the order optCpLS_Click and cmdcpGraph_Click pass on.
    optionenBauen(optCpLS, g3, "optCpLS", {QStringLiteral("cp(S)"), QStringLiteral("cp(L)")}, &frmBankEdit::optCpLS_Click);
    g3->addWidget(text(Frame3, kCpHinweis), 1, 0, 1, 3);
    v->addWidget(Frame3);
    // These three labels start empty and get their texts from the display state in anzeigen.
    Label43 = benannt(text(s, QString()), QStringLiteral("Label43"));
    Label40 = benannt(text(s, QString()), QStringLiteral("Label40"));
    Label53 = benannt(text(s, QString()), QStringLiteral("Label53"));
    for (QLabel* l : {Label43, Label40, Label53}) v->addWidget(l);
    v->addStretch(1);
    return s;
}

QWidget* frmBankEdit::seiteDichte() {
    auto* s = new QWidget;
    auto* v = new QVBoxLayout(s);
    Frame6 = rahmen(s, "Frame6", QStringLiteral("rhoL(T) für Flüssigkeit"));
    Frame7 = rahmen(s, "Frame7", QStringLiteral("rhoS(T) für Feststoff"));
    auto* g6 = new QGridLayout(Frame6);
    // rhoL boxes 49–58 fill rows 0–9 with the graph button in row 10; rhoS boxes 59–64 fill rows
    // 0–5 with its button in row 6.
    for (int k = 49; k <= 58; ++k) boxSetzen(g6, k, k - 49);
    g6->addWidget(cmdrhoLGraph, 10, 0, 1, 2);
    auto* g7 = new QGridLayout(Frame7);
    for (int k = 59; k <= 64; ++k) boxSetzen(g7, k, k - 59);
    g7->addWidget(cmdrhoSGraph, 6, 0, 1, 2);
    auto* saetze = new QHBoxLayout;
    saetze->addWidget(Frame6, 0, Qt::AlignTop);
    saetze->addWidget(Frame7, 0, Qt::AlignTop);
    saetze->addStretch(1);
    v->addLayout(saetze);
    for (const char* t : {"Varianten der rhoL-Funktion",
                          "Fall A <> 0:    rhoL = A + B*T + C*T^2 + D*T^3 + E/(F + T) + G(1-T/Tcr)^1/3",
                          "Fall A = 0:     rhoL = B/[C^(1 + X^D)]  mit X = 1 - T/Tcr    (DIPPR)",
                          "Fall TLo=THi=0: rhoL = (A - B*C) + B*T   (Ref.-wert A bei Tref=C, B=Anstieg) ",
                          "Varianten der rhoS-Funktion",
                          "Fall TLo>0,THi>0:rhoS =  A + B*T + C*T^2 + D*T^3  ",
                          "Fall TLo=THi=0:  rhoS = (A - B*C) + B*T   (Ref.-wert A bei Tref=C, B=Anstieg) "})
        v->addWidget(festText(s, QString::fromUtf8(t)));
    // Form_Load shows this frame only in a project without a data bank.
    fraRhoInput = rahmen(s, "fraRhoInput", QString());
    auto* gr = new QVBoxLayout(fraRhoInput);
    lblRhoInput = benannt(text(fraRhoInput, QString()), QStringLiteral("lblRhoInput"));
    gr->addWidget(lblRhoInput);
    v->addWidget(fraRhoInput);
    auto* unten = new QHBoxLayout;
    unten->addStretch(1);
    unten->addWidget(cmdHelpRho);
    v->addLayout(unten);
    v->addStretch(1);
    return s;
}

QWidget* frmBankEdit::seiteVerdampfung() {
    auto* s = new QWidget;
    auto* v = new QVBoxLayout(s);
    Frame2 = rahmen(s, "Frame2", QString());
    auto* g = new QGridLayout(Frame2);
    g->addWidget(cmdHLVGraph, 0, 0, 1, 2);
    g->addWidget(text(Frame2, QStringLiteral("Datenbank-Gleichung für die molare Verdampfungsenthalpie")), 1, 0, 1, 2);
    g->addWidget(festText(Frame2, QStringLiteral("delta(LV)h = A(1 - Tr)^(beta + C Tr + D Tr^2 + E Tr^3)  exp(-alpha Tr)")),
                 2, 0, 1, 2);
    g->addWidget(festText(Frame2, QStringLiteral("(Tr = T / T(crit))")), 3, 0, 1, 2);
    // Boxes 89–97 go into rows 4–12, below the formula rows.
    for (int k = 89; k <= 97; ++k) boxSetzen(g, k, k - 89 + 4);
    v->addWidget(Frame2, 0, Qt::AlignLeft);
    v->addStretch(1);
    return s;
}

// ---- load and display ------------------------------------------------------------------------

frmBankEdit::~frmBankEdit() {
    // The slot is cleared only while it still points at this window.
    if (editorPlatz_.offen == this) editorPlatz_.offen = nullptr;
}

// Runs on every load and on each reload through Neuladen. It registers the window as open and
// resets ohneFrage_, so an earlier silent close does not skip the next question. ed_.Laden must
// run before Stoff and Anzeige are read.
void frmBankEdit::Form_Load() {
    auto& p = projekt_;
    editorPlatz_.offen = this;
    ohneFrage_ = false;
    // The name tables are filled only when the first vapour pressure equation name is still empty.
    if (p.namen.DampfdruckGlName[0].empty()) projekt::NamenTabellenFuellen(p.namen);
    ed_.Laden();
    const int i = ed_.Stoff();
    // The saved page is clamped to a valid tab; e.g. a saved 9 opens tab 5.
    SSTab1->setCurrentIndex(std::clamp<int>(ed_.Anzeige().Seite, 0, SSTab1->count() - 1));
    OK->setEnabled(true);
    fraRhoInput->setVisible(p.status.OhneDatenbank);
    lblRhoInput->setText(
        QStringLiteral("Falls für ein System mit kondensierten Phasen Volumenberechnungen möglich sein sollen,"
                       " müssen hier die Dichtewerte rho/(kg m^3) bei der Systemtemperatur für ALLE Stoffe angegeben "
                       "werden."));
    gleichungsRahmen();
    // Both step buttons depend only on i > 0; stepping past either end is caught in schritt with a
    // beep.
    cmdUp->setEnabled(i > 0);
    cmdDown->setEnabled(i > 0);
    Label56->setEnabled(i > 0);
    ppLabel[24]->setText(QStringLiteral("Abs(C2)"));
    fracpKontrolle->setVisible(true);
    // The JOBACK and exergy table buttons work only when their window services are registered.
    for (QPushButton* b : {cmdJOBACKCritData, cmdJOBACKbildung, cmdJOBACKcp})
        b->setEnabled(shell::FensterVorhanden(dienste_.fenster.frmJOBACK));
    cmdExHelp->setEnabled(shell::FensterVorhanden(dienste_.fenster.frmExergietafel));
    // the graphs need the diagram module
    const bool diagramm = dienste_.diagramme && shell::FensterVorhanden(dienste_.fenster.frmGraph2D);
    for (QPushButton* b : {cmdEVPGraph, cmdcpVGraph, cmdcpSLGraph, cmdrhoLGraph, cmdrhoSGraph, cmdHLVGraph})
        b->setEnabled(diagramm);
    anzeigen();
}

void frmBankEdit::gleichungsRahmen() {
    const auto& p = projekt_;
    const int i = ed_.Stoff();
    // Without a data bank the code is 0, which matches no frame, so all six get grey titles.
    const int code = !p.status.OhneDatenbank ? p.komponenten.Stoffe.oderLeer(i).DampfdruckGl : 0;
    for (int c = 1; c <= 6; ++c) {
        QGroupBox* f = fraEVP[platz(c)];
        const bool gewaehlt = !p.status.OhneDatenbank && c == code;
        // The chosen frame is drawn flat with its own title colour; every other frame gets a grey
        // title.
        f->setFlat(gewaehlt);
        f->setStyleSheet(gewaehlt ? QStringLiteral("QGroupBox::title { color: #000080; }")
                                  : QStringLiteral("QGroupBox::title { color: rgb(150, 150, 150); }"));
    }
}

void frmBankEdit::anzeigen() {
    const EditorAnzeige& a = ed_.Anzeige();
    const bool ohneBank = projekt_.status.OhneDatenbank;
    // The flag covers the whole update, so setText and setChecked below do not call back into ed_
    // through boxGeaendert or the option handlers.
    anzeigend_ = true;
    for (int k = 0; k < kBoxAnzahl; ++k) {
        QLineEdit* b = pp[platz(k)];
        const QString t = q(a.pp[platz(k)]);
        // Only changed texts are written; boxGeaendert runs anzeigen after each keystroke, and
        // rewriting an unchanged text would move the cursor of the box being typed in.
        if (b->text() != t) b->setText(t);
        const bool aktiv = a.aktiv[platz(k)];
        b->setEnabled(aktiv);
        // The invalid mark wins over everything; grey is used only for disabled boxes in a project
        // without a data bank.
        const QString& stil = !a.ungueltig[platz(k)].empty() ? kBoxMarkiert : (!aktiv && ohneBank ? kBoxGrau : kBoxWeiss);
        if (b->styleSheet() != stil) b->setStyleSheet(stil);
    }
    Label8->setText(q(a.Label8));
    Label18->setText(q(a.Label18));
    Label51->setText(q(a.Label51));
    Label43->setText(q(a.Label43));
    Label40->setText(q(a.Label40));
    Label53->setText(q(a.Label53));
    lblTLo->setText(q(a.lblTLo));
    lblTHi->setText(q(a.lblTHi));
    lblEVP->setText(q(a.lblEVP));
    lblGleichung->setText(q(a.lblGleichung));
    txtPhase->setText(q(a.txtPhase));
    StatusBar3->showMessage(q(a.Status));
    OK->setVisible(a.OkSichtbar);
    cmdCorrelateAugust->setEnabled(a.AugustAktiv);
    cmdcpHelp->setEnabled(!ohneBank);
    txtFlag[0]->setVisible(a.PolynomMarke);
    txtFlag[1]->setVisible(!a.PolynomMarke);
    // A group with no button chosen would keep its last checked button under exclusive mode, since
    // setChecked(false) is refused there. Switching exclusivity off for that pass lets every
    // button be cleared, and it is switched on again right after.
    const auto optionen = [](auto& knoepfe, const auto& zustand) {
        bool eines = false;
        for (std::size_t j = 0; j < knoepfe.size(); ++j) {
            knoepfe[j]->setEnabled(zustand[j].aktiv);
            eines = eines || zustand[j].gewaehlt;
        }
        for (std::size_t j = 0; j < knoepfe.size(); ++j) {
            // a group with no choice cannot be shown with exclusive buttons
            knoepfe[j]->setAutoExclusive(eines);
            knoepfe[j]->setChecked(zustand[j].gewaehlt);
            knoepfe[j]->setAutoExclusive(true);
        }
    };
    optionen(optCpv, a.optCpv);
    optionen(optCpLS, a.optCpLS);
    anzeigend_ = false;
}

// ---- boxes -----------------------------------------------------------------------------------

void frmBankEdit::boxGeaendert(int k) {
    // Writes made by anzeigen itself must not count as typing.
    if (anzeigend_) return;
    ed_.TextSetzen(k, pp[platz(k)]->text().toStdString());
    anzeigen();
}

// Passes key code 13, the code eventFilter treats as stepping on, and focuses the box BoxTaste
// returns; a negative result means no move.
void frmBankEdit::boxEnter(int k) {
    int taste = 13;
    const int naechste = BoxTaste(k, taste);
    if (naechste >= 0) boxFokus(naechste);
}

// Disabled boxes are skipped. The tab holding the box is brought to the front first, so focus
// lands on a visible page.
void frmBankEdit::boxFokus(int k) {
    QLineEdit* b = pp[platz(k)];
    if (!b->isEnabled()) return;
    for (int s = 0; s < SSTab1->count(); ++s)
        if (SSTab1->widget(s)->isAncestorOf(b)) SSTab1->setCurrentIndex(s);
    b->setFocus();
}

// Three cases: a close of the main window only sets ohneFrage_ and is never consumed; a release on
// the Z07 label saves; the name boxes select all text on focus and handle keys.
bool frmBankEdit::eventFilter(QObject* obj, QEvent* e) {
    if (obj == dienste_.mdi) {
        if (e->type() == QEvent::Close) ohneFrage_ = true;
        return false;
    }
    if (obj == WriteDataBaseZ07 && e->type() == QEvent::MouseButtonRelease) {
        WriteDataBaseZ07_Click();
        return true;
    }
    for (int k = 36; k <= 38; ++k) {
        if (obj != pp[platz(k)]) continue;
        if (e->type() == QEvent::FocusIn) pp[platz(k)]->selectAll();
        if (e->type() != QEvent::KeyPress) return false;
        // Shortcuts pass through so Escape and the help key still reach their handlers.
        if (platform::IstKurzbefehl(static_cast<QKeyEvent*>(e))) return false;
        const int code = platform::TastenCode(static_cast<QKeyEvent*>(e));
        if (code == 0) return false;
        int taste = code;
        // Every key code goes through BoxTaste, but only code 13 is consumed and moves focus;
        // other keys go on to the line edit.
        const int naechste = BoxTaste(k, taste);
        if (code == 13) {
            if (naechste >= 0) boxFokus(naechste);
            return true;
        }
        return false;
    }
    return QWidget::eventFilter(obj, e);
}

// ---- commands --------------------------------------------------------------------------------

bool frmBankEdit::UngueltigMelden() {
    // Only the first unstorable box in index order is reported and focused; true tells the caller
    // to stop.
    const auto& u = ed_.Anzeige().ungueltig;
    for (int k = 0; k < kBoxAnzahl; ++k) {
        if (u[platz(k)].empty()) continue;
        platform::ui().meldung(kTitelVerweigert, q(u[platz(k)]), platform::Symbol::Fehler);
        boxFokus(k);
        return true;
    }
    return false;
}

void frmBankEdit::OK_Click() {
    if (UngueltigMelden()) return;
    // The changed flag is cleared only when taking over succeeds; the frames are refreshed since
    // the equation code may have changed.
    if (ed_.AenderungenUebernehmen().ok) ed_.WerteGeaendertLoeschen();
    gleichungsRahmen();
    anzeigen();
}

// Takes the values over for the private bank first; if that fails it returns an error result
// without writing. Otherwise it writes all records held in memory into PRIVAT.Z07 as a Z07 bank.
databank::SchreibErgebnis PrivatbankSpeichern(StoffdatenEditor& ed, const projekt::Komponenten& komponenten,
                                              const projekt::Arbeitsumgebung& umgebung,
                                              const databank::OffeneBank& bank, platform::UiServices& ui) {
    if (!ed.FuerPrivatbankUebernehmen().ok) {
        databank::SchreibErgebnis e;
        e.fehler = "Änderungen nicht übernommen";
        return e;
    }
    return databank::DatenbankDateiSchreiben(komponenten, umgebung, bank, projekt::Banktypen::Z07, "PRIVAT.Z07", ui,
                                             databank::SatzUmfang::AllesAusSpeicher);
}

void frmBankEdit::WriteDataBaseZ07_Click() {
    if (UngueltigMelden()) return;
    // The result is not checked here; the refresh runs either way.
    PrivatbankSpeichern(ed_, projekt_.komponenten, projekt_.umgebung, bank_, platform::ui());
    gleichungsRahmen();
    anzeigen();
}

void frmBankEdit::cmdCorrelateAugust_Click() {
    // The display is updated before the hint, so the message appears over the recalculated values.
    ed_.AugustBerechnen();
    anzeigen();
    if (!ed_.Anzeige().AugustHinweis.empty())
        platform::ui().meldung(QStringLiteral("Hinweis"), q(ed_.Anzeige().AugustHinweis), platform::Symbol::Ausruf);
}

void frmBankEdit::optCpv_Click(int k) {
    ed_.OptCpvWaehlen(k);
    anzeigen();
}

void frmBankEdit::optCpLS_Click(int k) {
    ed_.OptCpLSWaehlen(k);
    anzeigen();
}

void frmBankEdit::cmdcpGraph_Click(bool idealgas) {
    const EditorAnzeige& a = ed_.Anzeige();
    // the button's own group first; with none chosen there, the last choice of either group
    if (idealgas) {
        for (int j = 0; j < 3; ++j)
            if (a.optCpv[platz(j)].gewaehlt) {
                ed_.OptCpvWaehlen(j);
                break;
            }
    } else {
        for (int j = 0; j < 2; ++j)
            if (a.optCpLS[platz(j)].gewaehlt) {
                ed_.OptCpLSWaehlen(j);
                break;
            }
    }
    // Type 0 means no function is chosen; 1 and 2 are the ideal gas kinds, 4 and 5 the condensed
    // ones. The graph kind is 100 plus the type, e.g. type 4 gives 104.
    const int typ = a.CpGrafikTyp;
    if (typ == 0) {
        platform::ui().meldung(kTitelVerweigert, QStringLiteral("Bitte zuerst eine cp-Funktion wählen."),
                               platform::Symbol::Fehler);
        return;
    }
    // the completeness test belongs to the button's own kinds only
    const bool eigene = idealgas ? typ == 1 || typ == 2 : typ == 4 || typ == 5;
    Grafik(100 + typ, eigene);
}

void frmBankEdit::Grafik(int art, bool pruefen) {
    // the sets drawn hold what the boxes showed before a text that cannot be stored
    if (UngueltigMelden()) return;
    const auto& p = projekt_;
    const int i = ed_.Stoff();
    // Vapour pressure counts as present only for a code from 0 to 6 whose DampfdruckGlDa flag is
    // set; a code outside that range gives false without indexing.
    const int code = p.komponenten.Stoffe.oderLeer(i).DampfdruckGl;
    const bool dampfdruckDa =
        code >= 0 && code <= 6 && p.komponenten.Stoffe.oderLeer(i).DampfdruckGlDa[platz(code)];
    if (pruefen) {
        if (const auto grund = GrafikVerweigert(art, ed_.Anzeige().pp, dampfdruckDa)) {
            platform::ui().meldung(kTitelVerweigert, q(*grund), platform::Symbol::Fehler);
            return;
        }
    }
    // Without the diagram module nothing is drawn, even after all checks pass.
    if (!dienste_.diagramme) return;
    // GrafikAusEditor is true only while the diagram is prepared and drawn. The diagram window is
    // unloaded first, so it starts fresh for this graph kind.
    grafik_.GrafikAusEditor = true;
    grafik_.GrafikArt = static_cast<std::int16_t>(art);
    shell::FensterEntladen(dienste_.fenster.frmGraph2D);
    dienste_.diagramme->DiagrammVorbereiten();
    if (shell::DiagrammFenster* g = dienste_.fenster.frmGraph2D) g->befehl(shell::DiagrammBefehl::Zeichnen);
    grafik_.GrafikAusEditor = false;
}

void frmBankEdit::Joback(int modus) {
    // Unloading first makes the JOBACK window open anew with the mode set here.
    shell::FensterEntladen(dienste_.fenster.frmJOBACK);
    editor_.JobackModus = static_cast<std::int16_t>(modus);
    shell::FensterZeigen(dienste_.fenster.frmJOBACK);
}

bool frmBankEdit::VerwerfenErlaubt() {
    // Without changed values no question is asked.
    if (!ed_.WerteGeaendert()) return true;
    return platform::ui().frage(QStringLiteral("Warnung"),
                                QStringLiteral("Evtl. Änderungen an den Werten gehen hier verloren.\r\n\r\n"
                                               "Trotzdem schließen?"));
}

void frmBankEdit::Neuladen() {
    // The current tab is saved so Form_Load opens the same page again.
    editor_.EditSeite = static_cast<std::int16_t>(SSTab1->currentIndex());
    Form_Load();
}

void frmBankEdit::stillSchliessen() {
    // ohneFrage_ makes closeEvent skip the question; the next Form_Load resets it.
    ohneFrage_ = true;
    close();
}

void frmBankEdit::Close_Click() {
    const auto& p = projekt_;
    // Sums and multiplies |ExergieIG| over substances 1 to AnzahlStoffe, stopping at the first
    // index without a preview. Values 0 and 5 give sum 5 and product 0, so the hint appears; all
    // zero gives sum 0 and no hint. The hint comes before the discard question, even if the user
    // then cancels.
    double summe = 0, produkt = 1;
    for (int i = 1; i <= p.komponenten.AnzahlStoffe && p.komponenten.Stoffe.hatMitVorschau(i); ++i) {
        summe += std::fabs(p.komponenten.Stoffe.mitVorschau(i).Komponente.ExergieIG);
        produkt *= std::fabs(p.komponenten.Stoffe.mitVorschau(i).Komponente.ExergieIG);
    }
    if (summe > 1e-6 && produkt < 1e-6)
        platform::ui().meldung(QStringLiteral("Hinweis"),
                               QStringLiteral("Es wurde nicht für alle Stoffe ein Wert <> 0 für die Standard-IdG-"
                                              "Exergie angegeben.\r\nDie Standard-IdG-Exergie kann deshalb bei den "
                                              "folgenden Berechnungen\r\nnicht berücksichtigt werden."),
                               platform::Symbol::Ausruf);
    if (!VerwerfenErlaubt()) return;
    stillSchliessen();
}

void frmBankEdit::closeEvent(QCloseEvent* e) {
    // the close box asks as the close button does; an unload by another window does not
    if (!ohneFrage_ && !VerwerfenErlaubt()) {
        e->ignore();
        return;
    }
    // The tab index is saved on every accepted close, so the next load opens on it.
    editor_.EditSeite = static_cast<std::int16_t>(SSTab1->currentIndex());
    if (editorPlatz_.offen == this) editorPlatz_.offen = nullptr;
    QWidget::closeEvent(e);
}

void frmBankEdit::schritt(int neu) {
    const auto& p = projekt_;
    // Outside 1 to AnzahlStoffe the step only beeps; otherwise the question comes before the index
    // is changed and the window reloaded.
    if (neu < 1 || neu > p.komponenten.AnzahlStoffe) {
        platform::ui().piep();
        return;
    }
    if (!VerwerfenErlaubt()) return;
    editor_.EditStoffIndex = static_cast<std::int16_t>(neu);
    Neuladen();
}

void frmBankEdit::cmdUp_Click() { schritt(ed_.Stoff() - 1); }
void frmBankEdit::cmdDown_Click() { schritt(ed_.Stoff() + 1); }

// ---- service ---------------------------------------------------------------------------------

BankEditFensterDienst::BankEditFensterDienst(shell::Sitzung& sitzung, OffenerEditorPlatz& editorPlatz,
                                             const databank::OffeneBank& bank, shell::Dienste& d)
    : FensterDienstVon(
          d,
          [&sitzung, &editorPlatz, &bank, &d] {
              // The factory keeps references to the session, the open-editor slot, the bank and
              // the services, so all of them must outlive this service.
              return new frmBankEdit(sitzung.projekt, {sitzung.editor, sitzung.grafik, editorPlatz, bank, d});
          }),
      komponenten_(sitzung.projekt.komponenten),
      editor_(sitzung.editor) {}

void BankEditFensterDienst::zeigen(bool modal) {
    std::int16_t& stoff = editor_.EditStoffIndex;
    // On refusal the shared index goes back to the open window's substance, so it never names a
    // substance the window does not show.
    if (const auto grund = StoffdatenEditor::OeffnenVerweigert(komponenten_, stoff)) {
        platform::ui().meldung(kTitelVerweigert, q(*grund), platform::Symbol::Fehler);
        if (geladen()) stoff = static_cast<std::int16_t>(fenster()->Stoff());
        return;
    }
    const bool neu = !geladen();
    // Showing for another substance asks before discarding; on "no" the index returns to the
    // substance still shown.
    if (!neu && fenster()->Stoff() != stoff) {
        // never leave the boxes of one substance open for another
        if (fenster()->VerwerfenErlaubt())
            fenster()->Neuladen();
        else
            stoff = static_cast<std::int16_t>(fenster()->Stoff());
    }
    FensterDienstVon::zeigen(modal);
    // Only a newly created window is placed, at 500 pixels from the left; a shown one keeps its
    // place.
    if (neu) platform::UnterfensterLegen(fenster(), {platform::px(500), 0});
}

void BankEditFensterDienst::zeigenFuer(int stoff) {
    // Sets the substance first, then shows non-modally with all of zeigen's checks.
    editor_.EditStoffIndex = static_cast<std::int16_t>(stoff);
    zeigen(false);
}

void BankEditFensterDienst::entladen() {
    // Closes without the discard question.
    if (geladen()) fenster()->stillSchliessen();
}

// Registers both services in the shared window table, through which other windows reach them, e.g.
// cmdExHelp opens frmExergietafel.
void FensterAnmelden(shell::Dienste& d, BankEditFensterDienst& editor, ExergietafelDienst& tafel) {
    d.fenster.frmBankEdit = &editor;
    d.fenster.frmExergietafel = &tafel;
}

}  // namespace vestral::editor
