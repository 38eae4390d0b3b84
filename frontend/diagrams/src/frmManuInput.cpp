/*
 * Editor for a hand-typed list of x-y points that can be saved, loaded, sorted, modified, printed,
 * copied and handed to the diagram window. zustand_ holds the list, the add or edit mode, the
 * current point and whether changes are unsaved. The grid is only a view of that list and is
 * rebuilt from it by ListeNeuAufbauen. While code writes into the grid, the aufbau_ flag is set so
 * that itemChanged is not taken for a user edit. The input boxes, cell edits, file loading,
 * clipboard paste and number modifications all change zustand_. SchalterFreigeben then enables the
 * buttons by the number of points.
 */
#include "diagrams/frmManuInput.hpp"

#include "common/number_text.hpp"
#include "diagrams/XYUebergabe.hpp"
#include "platform/Benannt.hpp"
#include "platform/Handlerschutz.hpp"
#include "platform/Gitter.hpp"
#include "platform/Hilfetaste.hpp"
#include "platform/MdiEinbettung.hpp"
#include "platform/Twips.hpp"
#include "platform/UiServices.hpp"
#include "platform/ZahlFeld.hpp"
#include "platform/Zeilendruck.hpp"
#include "platform/QText.hpp"
#include "shell/Declare.hpp"
#include "shell/Dienste.hpp"
#include "shell/Routinen.hpp"
#include "shell/mdiVestral.hpp"
#include "platform/Fenstertasten.hpp"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QComboBox>
#include <QDateTime>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QShortcut>
#include <QStyledItemDelegate>
#include <QVBoxLayout>

#include <cmath>

namespace vestral::diagrams {

namespace {

using platform::benannt;
using platform::px;

// Shared by every editor window. When set through uhrVorgeben, printing a list that did not come
// from an existing file stamps this time instead of the current clock.
std::optional<std::tm> vorgegebeneUhr;

using platform::q;

// The text shown in the x column of the single row that stands in for an empty list.
const QString kLeereListe = QStringLiteral("leere Liste");

QString zeilenNummer(std::size_t n) { return QStringLiteral("Zeile %1").arg(n); }

// A point's value in an input box: the grid's general form with a decimal point.
QString eingabeText(double wert) { return q(cellText(wert, '.')); }

// Only the date, hour and minute are taken; seconds stay 0. tm_year counts from 1900 and tm_mon
// from 0, so March becomes 2.
std::tm alsTm(const QDateTime& t) {
    std::tm z{};
    z.tm_year = t.date().year() - 1900;
    z.tm_mon = t.date().month() - 1;
    z.tm_mday = t.date().day();
    z.tm_hour = t.time().hour();
    z.tm_min = t.time().minute();
    return z;
}

// A number typed into a cell or a box: its whole text one number (xyTypedField); `fehler` is the
// refusal of any other text but an empty one, worded as the file and paste readers word it
// ("\"1e-400\": Zahl ...").
struct Eingabe {
    double wert = 0;
    bool leer = false;  // nothing but blanks: 0 in a box, no change in a cell
    std::string fehler;
};
// The text is trimmed first. The keineZahl outcome counts as empty input: value 0 and no error.
// Any other fault becomes the error text from xyFieldFault.
Eingabe eingabe(const QString& text) {
    const std::string t = text.trimmed().toStdString();
    const XYFeld f = xyTypedField(t);
    if (f.fehler == XYFeldFehler::keineZahl) return {0, true, {}};
    if (f.fehler != XYFeldFehler::keiner) return {0, false, xyFieldFault(f, t)};
    return {f.wert, false, {}};
}

// Cell editors of the x and y columns take only the keys of a number.
class ZellEditor : public QStyledItemDelegate {
public:
    // filter_ is not owned. It receives the key presses of every line-edit editor this delegate
    // creates.
    ZellEditor(QObject* filter, QObject* parent) : QStyledItemDelegate(parent), filter_(filter) {}
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& o, const QModelIndex& i) const override {
        QWidget* w = QStyledItemDelegate::createEditor(parent, o, i);
        if (auto* box = qobject_cast<QLineEdit*>(w)) {
            // eventFilter recognises cell editors by this object name.
            box->setObjectName(QStringLiteral("GridEditor"));
            box->installEventFilter(filter_);
        }
        return w;
    }

private:
    QObject* filter_;
};

QPushButton* knopf(const QString& text, const char* name) {
    return benannt(new QPushButton(text), QString::fromLatin1(name));
}

}  // namespace

void frmManuInput::uhrVorgeben(std::optional<std::tm> zeit) { vorgegebeneUhr = zeit; }

frmManuInput::frmManuInput(projekt::Optionen& optionen, projekt::Arbeitsumgebung& umgebung, stand::Grafikstand& grafik,
                           shell::Dienste& dienste, QWidget* parent)
    : QWidget(parent), optionen_(optionen), umgebung_(umgebung), grafik_(grafik), dienste_(dienste) {
    setObjectName(QStringLiteral("frmManuInput"));
    setAttribute(Qt::WA_DeleteOnClose);
    aufbauen();
    verbinden();
}

// ---- layout --------------------------------------------------------------------------------

void frmManuInput::aufbauen() {
    R1 = benannt(new QGroupBox, QStringLiteral("R1"));
    optInputMode[0] = benannt(new QRadioButton(QStringLiteral("Zeile zufügen")), QStringLiteral("optInputMode_0"));
    optInputMode[1] = benannt(new QRadioButton(QStringLiteral("Zeile editieren")), QStringLiteral("optInputMode_1"));
    for (int i = 0; i < 2; ++i) {
        const auto ix = static_cast<std::size_t>(i);
        y[ix] = benannt(new QLineEdit, QStringLiteral("y_%1").arg(i));
        // Despite the names, y[0] is the x box and y[1] the y box; the label captions show which
        // is which.
        lblY[ix] = benannt(new QLabel(i == 0 ? QStringLiteral("&x") : QStringLiteral("&y")),
                           QStringLiteral("lblY_%1").arg(i));
        lblY[ix]->setBuddy(y[ix]);
    }
    OKinput = knopf(QStringLiteral("Daten in Liste übernehmen <+>"), "OKinput");
    lblZeile = benannt(new QLabel, QStringLiteral("lblZeile"));
    auto* r1 = new QGridLayout(R1);
    r1->addWidget(optInputMode[0], 0, 0, 1, 2);
    r1->addWidget(optInputMode[1], 0, 2, 1, 2);
    r1->addWidget(lblY[0], 1, 0);
    r1->addWidget(y[0], 1, 1);
    r1->addWidget(lblY[1], 1, 2);
    r1->addWidget(y[1], 1, 3);
    r1->addWidget(OKinput, 2, 0, 1, 3);
    r1->addWidget(lblZeile, 2, 3);
    r1->setColumnStretch(1, 1);
    r1->setColumnStretch(3, 1);

    Grid = benannt(new platform::Gitter, QStringLiteral("Grid"));
    Grid->setColumnCount(4);
    // Column kSpalteAus is the check column that marks a point as inactive.
    Grid->checkSpalteSetzen(kSpalteAus);
    // the column captions over the grid
    Grid->setHorizontalHeaderLabels({QStringLiteral("#"), QStringLiteral("aus"), QStringLiteral("x"), QStringLiteral("y")});
    B7 = Grid->horizontalHeader();
    B7->setObjectName(QStringLiteral("B7"));
    B7->show();
    // Widths are given in twips and converted to pixels by px.
    const std::array<int, 4> breiten{500, 400, 1565, 1565};
    for (int c = 0; c < 4; ++c) Grid->setColumnWidth(c, px(breiten[static_cast<std::size_t>(c)]));
    QFont gitterSchrift(QStringLiteral("Courier New"), 9);
    gitterSchrift.setStyleHint(QFont::TypeWriter);
    Grid->setFont(gitterSchrift);
    Grid->setMinimumHeight(px(2000));
    // The delegate's filter is this window, so eventFilter also sees the keys typed into cell
    // editors.
    Grid->setItemDelegate(new ZellEditor(this, Grid));
    Grid->setContextMenuPolicy(Qt::CustomContextMenu);
    Grid->installEventFilter(this);

    fraXYComment = benannt(new QGroupBox(QStringLiteral("optionaler File-Kommentar")), QStringLiteral("fraXYComment"));
    txtComment = benannt(new QLineEdit, QStringLiteral("txtComment"));
    (new QVBoxLayout(fraXYComment))->addWidget(txtComment);

    cmdEsc = knopf(QStringLiteral("Schließen <Esc>"), "cmdEsc");
    Frame3 = benannt(new QGroupBox, QStringLiteral("Frame3"));
    cmdDrawManu = knopf(QStringLiteral("&Zeichnen"), "cmdDrawManu");
    optIsPoints[0] = benannt(new QRadioButton(QStringLiteral("als Kurve")), QStringLiteral("optIsPoints_0"));
    optIsPoints[1] = benannt(new QRadioButton(QStringLiteral("als Punkte")), QStringLiteral("optIsPoints_1"));
    auto* f3 = new QHBoxLayout(Frame3);
    f3->addWidget(cmdDrawManu);
    f3->addWidget(optIsPoints[0]);
    f3->addWidget(optIsPoints[1]);
    auto* unten = new QHBoxLayout;
    unten->addWidget(cmdEsc, 0, Qt::AlignBottom);
    unten->addWidget(Frame3, 1);

    auto* links = new QVBoxLayout;
    links->addWidget(R1);
    links->addWidget(Grid, 1);
    links->addWidget(fraXYComment);
    links->addLayout(unten);

    auto* haupt = new QHBoxLayout(this);
    haupt->addLayout(links, 1);
    haupt->addWidget(rechteSpalteAufbauen());

    // pressed from the main window's context menu only
    cmdEraseSelected = knopf(QStringLiteral("=> 0"), "cmdEraseSelected");
    cmdClipboard = knopf(QStringLiteral("Kopieren"), "cmdClipboard");
    for (QPushButton* b : {cmdEraseSelected, cmdClipboard}) {
        // These buttons sit outside every layout. Parenting them to the window makes them part of
        // it and deletes them with it, and hide keeps them out of view.
        b->setParent(this);
        b->hide();
    }
}

QWidget* frmManuInput::rechteSpalteAufbauen() {
    auto* spalte = new QWidget;
    auto* v = new QVBoxLayout(spalte);
    v->setContentsMargins(0, 0, 0, 0);

    cmdLoad = knopf(QStringLiteral("D&aten laden *.XY | *.LRG"), "cmdLoad");
    Frame2 = benannt(new QGroupBox, QStringLiteral("Frame2"));
    cmdSave = knopf(QStringLiteral("&Speichern *.XY ..."), "cmdSave");
    lblSep = benannt(new QLabel(QStringLiteral("&Trennzeichen für XY-Datei")), QStringLiteral("lblSep"));
    cmbSep = benannt(new QComboBox, QStringLiteral("cmbSep"));
    lblSep->setBuddy(cmbSep);
    auto* f2 = new QVBoxLayout(Frame2);
    f2->addWidget(cmdSave);
    f2->addWidget(lblSep);
    f2->addWidget(cmbSep);

    XSort = knopf(QStringLiteral("&x-Sort"), "XSort");
    YSort = knopf(QStringLiteral("&y-Sort"), "YSort");
    cmdChangeXY = knopf(QStringLiteral("x <==> y"), "cmdChangeXY");
    cmdManip = knopf(QStringLiteral("Zahlen modifizieren"), "cmdManip");

    fraManipulation = benannt(new QGroupBox(QStringLiteral("Zahlen modifizieren")), QStringLiteral("fraManipulation"));
    // The order matters: optManip_Click casts the radio button's index straight to Manipulation.
    const std::array<const char*, 6> texte{"y = exp(y)", "y = ln(y)", "y = y * W", "y = y + W", "y = 1 / y",
                                           "x = 1 - x"};
    auto* fm = new QGridLayout(fraManipulation);
    for (int i = 0; i < 6; ++i) {
        optManip[static_cast<std::size_t>(i)] = benannt(new QRadioButton(QString::fromLatin1(texte[static_cast<std::size_t>(i)])),
                                                        QStringLiteral("optManip_%1").arg(i));
        // Two options per row: index 5 lands in row 2, column 1, leaving row 3 for W.
        fm->addWidget(optManip[static_cast<std::size_t>(i)], i / 2, i % 2);
    }
    lblW = benannt(new QLabel(QStringLiteral("&W = ")), QStringLiteral("lblW"));
    txtW = benannt(new QLineEdit, QStringLiteral("txtW"));
    lblW->setBuddy(txtW);
    fm->addWidget(lblW, 3, 0, Qt::AlignRight);
    fm->addWidget(txtW, 3, 1);
    cmdExecManip = knopf(QStringLiteral("Ausführen"), "cmdExecManip");
    cmdCloseManip = knopf(QStringLiteral("Schließen <Esc>"), "cmdCloseManip");
    fm->addWidget(cmdExecManip, 4, 0);
    fm->addWidget(cmdCloseManip, 4, 1);

    Frame5 = benannt(new QGroupBox, QStringLiteral("Frame5"));
    cmdErase = knopf(QStringLiteral("mark. Zeilen &entfernen"), "cmdErase");
    cmdAus = knopf(QStringLiteral("Zeile aktiv | inaktiv"), "cmdAus");
    auto* f5 = new QVBoxLayout(Frame5);
    f5->addWidget(cmdErase);
    f5->addWidget(cmdAus);

    cmdPrint = knopf(QStringLiteral("Liste &drucken"), "cmdPrint");
    cmdClipEinfuegen = knopf(QStringLiteral("Einfügen Clipboard"), "cmdClipEinfuegen");

    v->addWidget(cmdLoad);
    v->addWidget(Frame2);
    v->addWidget(XSort);
    v->addWidget(YSort);
    v->addWidget(cmdChangeXY);
    v->addWidget(cmdManip);
    v->addWidget(fraManipulation);
    v->addWidget(Frame5);
    v->addWidget(cmdPrint);
    v->addWidget(cmdClipEinfuegen);
    v->addStretch(1);
    return spalte;
}

void frmManuInput::verbinden() {
    for (int i = 0; i < 2; ++i) {
        const auto ix = static_cast<std::size_t>(i);
        connect(optInputMode[ix], &QRadioButton::toggled, this, [this, i](bool an) {
            if (an) optInputMode_Click(i);
        });
        // Enter: from x to y; in y the point is taken over
        new platform::ZahlFeld(y[ix], [this, i] {
            if (i == 0) {
                y[1]->setFocus();
            } else {
                OKinput_Click();
            }
        });
        y[ix]->installEventFilter(this);  // after the key filter, so "+" is seen first
    }
    // The W box gets the number-field key handling but no action on Enter.
    new platform::ZahlFeld(txtW, {});
    connect(OKinput, &QPushButton::clicked, this, [this] { OKinput_Click(); });
    connect(Grid, &QTableWidget::cellClicked, this, [this] { Grid_Click(); });
    connect(Grid, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* i) {
        // Changes made by code while aufbau_ is set are ignored; only user edits reach
        // zelleGeaendert.
        if (!aufbau_) zelleGeaendert(i->row(), i->column());
    });
    connect(Grid, &QWidget::customContextMenuRequested, this, [this](const QPoint& pos) {
        auto* haupt = dienste_.mdi;
        // The context menu belongs to the main window and pops up only when both the window and
        // the menu exist.
        if (haupt && haupt->kontextMenueXY()) haupt->kontextMenueXY()->popup(Grid->viewport()->mapToGlobal(pos));
    });
    connect(cmdEsc, &QPushButton::clicked, this, [this] { cmdEsc_Click(); });
    connect(cmdLoad, &QPushButton::clicked, this, [this] { cmdLoad_Click(); });
    connect(cmdSave, &QPushButton::clicked, this, [this] { cmdSave_Click(); });
    connect(txtComment, &QLineEdit::textEdited, this, [this] { kommentarEinzeilig(); });
    connect(cmbSep, &QComboBox::activated, this, [this] { cmbSep_Click(); });
    connect(XSort, &QPushButton::clicked, this, [this] { XSort_Click(); });
    connect(YSort, &QPushButton::clicked, this, [this] { YSort_Click(); });
    connect(cmdChangeXY, &QPushButton::clicked, this, [this] { cmdChangeXY_Click(); });
    connect(cmdErase, &QPushButton::clicked, this, [this] { cmdErase_Click(); });
    connect(cmdEraseSelected, &QPushButton::clicked, this, [this] { cmdEraseSelected_Click(); });
    connect(cmdAus, &QPushButton::clicked, this, [this] { cmdAus_Click(); });
    connect(cmdManip, &QPushButton::clicked, this, [this] { cmdManip_Click(); });
    connect(cmdCloseManip, &QPushButton::clicked, this, [this] { cmdCloseManip_Click(); });
    connect(cmdExecManip, &QPushButton::clicked, this, [this] { cmdExecManip_Click(); });
    for (int i = 0; i < 6; ++i)
        connect(optManip[static_cast<std::size_t>(i)], &QRadioButton::toggled, this, [this, i](bool an) {
            if (an) optManip_Click(i);
        });
    connect(cmdClipboard, &QPushButton::clicked, this, [this] { cmdClipboard_Click(); });
    connect(cmdClipEinfuegen, &QPushButton::clicked, this, [this] { cmdClipEinfuegen_Click(); });
    connect(cmdPrint, &QPushButton::clicked, this, [this] { cmdPrint_Click(); });
    connect(cmdDrawManu, &QPushButton::clicked, this, [this] { cmdDrawManu_Click(); });
    auto* esc = platform::EscapeKuerzel(this);
    // Esc clicks the close button, so closing by key also goes through closeEvent's save question.
    connect(esc, &QShortcut::activated, cmdEsc, &QPushButton::click);
    platform::HilfeTaste(this, kHilfeXYEditor);
}

// ---- load, activation, closing ---------------------------------------------------------------

void frmManuInput::Form_Load() {
    resize(px(7416), px(8700));
    setWindowTitle(QStringLiteral("   manuelle Dateneingabe"));
    txtW->setText(QStringLiteral(" 1"));
    fraManipulation->hide();
    // A fresh, empty state, so the grid shows the placeholder row below.
    zustand_ = XYEditorState{};
    optIsPoints[1]->setChecked(true);
    txtComment->clear();
    optInputMode[0]->setChecked(true);
    // Checking an already checked button emits nothing, so the mode is applied explicitly.
    optInputMode_Click(0);
    grafik_.XYDatei.clear();
    platzhalterZeigen();
    optManip[0]->setChecked(true);
    optManip_Click(0);
    // Both boxes start at 0, so pressing OK at once adds the point (0, 0).
    for (QLineEdit* b : y) b->setText(QStringLiteral(" 0"));
    SchalterFreigeben();
    Form_Activate();
}

void frmManuInput::Form_Activate() {
    const std::string& t = optionen_.Trennzeichen;
    cmbSep->clear();
    cmbSep->addItems({QStringLiteral("Semikolon"), QStringLiteral("Komma"), QStringLiteral("Tab")});
    // "," maps to Komma and a tab to Tab; anything else maps to Semikolon. cmbSep_Click then
    // writes the choice back, so an unknown separator becomes ";".
    cmbSep->setCurrentIndex(t == "," ? 1 : t == "\t" ? 2 : 0);
    cmbSep_Click();
}

bool frmManuInput::event(QEvent* e) {
    // The separator list is refilled on each activation from the options, which other windows may
    // have changed. The cmbSep test ignores activations that arrive before aufbauen has built it.
    if (e->type() == QEvent::WindowActivate && cmbSep) Form_Activate();
    return QWidget::event(e);
}

void frmManuInput::cmdEsc_Click() { close(); }

void frmManuInput::closeEvent(QCloseEvent* e) {
    // every way out asks while changes are unsaved; Cancel keeps the window and its list
    if (zustand_.mustAskSave() && !XYSaveFrage()) {
        e->ignore();
        return;
    }
    QWidget::closeEvent(e);
}

// ---- input boxes and grid --------------------------------------------------------------------

void frmManuInput::optInputMode_Click(int index) {
    // Edit mode needs a point to edit, so an empty list always falls back to add mode.
    if (zustand_.points().empty()) index = 0;
    for (int i = 0; i < 2; ++i) {
        QRadioButton* b = optInputMode[static_cast<std::size_t>(i)];
        QFont f = b->font();
        f.setBold(i == index);
        b->setFont(f);
        b->setAutoFillBackground(i == index);
        QPalette p = b->palette();
        p.setColor(QPalette::Window, i == index ? QColor(255, 192, 128) : palette().color(QPalette::Window));
        b->setPalette(p);
    }
    optInputMode[static_cast<std::size_t>(index)]->setChecked(true);
    zustand_.selectMode(index == 1);
    if (!zustand_.EditModus()) {
        if (isVisible()) y[0]->setFocus();
        R1->setTitle(QStringLiteral("Eingabe-Modus = Hinzufügen"));
        // Add mode names the row the next point will take: with 5 points the label shows "Zeile
        // 6".
        zeilenText(zeilenNummer(zustand_.points().size() + 1));
    } else {
        Grid_Click();
        R1->setTitle(QStringLiteral("Eingabe-Modus = Editieren"));
        y[0]->setFocus();
    }
}

void frmManuInput::OKinput_Click() {
    // An empty list always appends, even in edit mode.
    const bool warLeer = zustand_.points().empty();
    const bool anhaengen = !zustand_.EditModus() || warLeer;
    // Both boxes are checked before anything changes. The first faulty box is refused and the list
    // stays as it was; an empty box counts as 0.
    for (int i = 0; i < 2; ++i) {
        const std::string fehler = eingabe(y[static_cast<std::size_t>(i)]->text()).fehler;
        if (fehler.empty()) continue;
        platform::WertAbweisen(y[static_cast<std::size_t>(i)],
                               QStringLiteral("Eingabefeld %1: ").arg(QLatin1Char(i == 0 ? 'x' : 'y')) + q(fehler));
        return;
    }
    // takeOver refuses when the list is full, and the user only hears a beep.
    if (!zustand_.takeOver(eingabe(y[0]->text()).wert, eingabe(y[1]->text()).wert)) {
        platform::ui().piep();  // the list is full
        return;
    }
    // The point is read back from the list (AktuellerPunkt is 1-based), so the grid shows the
    // value as stored.
    const auto& p = zustand_.points()[static_cast<std::size_t>(zustand_.AktuellerPunkt() - 1)];
    aufbau_ = true;
    if (anhaengen) {
        // The first point replaces the placeholder row rather than appearing below it.
        if (warLeer) Grid->leeren();
        const int n = static_cast<int>(zustand_.points().size());
        // The row text is tab-separated: number, empty check column, x, y. For example, the third
        // point (1.5, 2) with a '.' decimal gives "3\t\t1.5\t2".
        Grid->zeileAnhaengen(QStringLiteral("%1\t\t%2\t%3").arg(n).arg(q(cellText(p.x, dezimal())), q(cellText(p.y, dezimal()))));
        R1->setTitle(QStringLiteral("Hinzufügen von Zeile #%1").arg(n + 1));
        zeilenText(zeilenNummer(static_cast<std::size_t>(n) + 1));
        // The new row is selected in the current column, or in the x column when no column is
        // current.
        Grid->zelleWaehlen(n - 1, Grid->currentColumn() < 0 ? kSpalteX : Grid->currentColumn());
    } else {
        // Edit mode rewrites only the x and y cells of the current row.
        zellWertZeigen(zustand_.AktuellerPunkt() - 1, kSpalteX);
        zellWertZeigen(zustand_.AktuellerPunkt() - 1, kSpalteY);
    }
    aufbau_ = false;
    SchalterFreigeben();
    y[0]->setFocus();
}

void frmManuInput::Grid_Click() {
    if (zustand_.points().empty()) return;
    // A current row of -1 is treated as row 0; selectPoint takes a 1-based number.
    const int zeile = std::max(0, Grid->currentRow());
    zustand_.selectPoint(zeile + 1);
    const auto& p = zustand_.points()[static_cast<std::size_t>(zustand_.AktuellerPunkt() - 1)];
    // The boxes always get a '.' decimal, whatever decimal the grid shows.
    y[0]->setText(eingabeText(p.x));
    y[1]->setText(eingabeText(p.y));
    if (zustand_.EditModus()) {
        R1->setTitle(QStringLiteral("Eingabe-Modus = Editieren"));
        zeilenText(zeilenNummer(static_cast<std::size_t>(zustand_.AktuellerPunkt())));
    } else {
        zeilenText(zeilenNummer(zustand_.points().size() + 1));
    }
    // The focus follows the clicked column into the matching box.
    if (Grid->currentColumn() == kSpalteX) y[0]->setFocus();
    if (Grid->currentColumn() == kSpalteY) y[1]->setFocus();
}

// A cell left after an edit: a number goes into the list, anything else is undone; the cell
// then shows the list's value.
void frmManuInput::zelleGeaendert(int zeile, int spalte) {
    // The placeholder row and any row past the list are ignored.
    if (zeile < 0 || zeile >= static_cast<int>(zustand_.points().size())) return;
    if (spalte == kSpalteAus) {
        // The check column only switches the point's inactive flag; its values stay.
        zustand_.setInactive(zeile, Grid->haekchen(zeile));
        return;
    }
    if (spalte != kSpalteX && spalte != kSpalteY) return;
    const Eingabe e = eingabe(Grid->zellText(zeile, spalte));
    // A faulty entry shows a message and an empty one changes nothing. In every case the cell is
    // rewritten from the list at the end, which undoes the typed text.
    if (!e.fehler.empty()) {
        const QLatin1Char name(spalte == kSpalteX ? 'x' : 'y');
        platform::ui().meldung(platform::kTitelNichtMoeglich,
                               QStringLiteral("Zeile %1, Spalte %2: ").arg(zeile + 1).arg(name) + q(e.fehler),
                               platform::Symbol::Fehler);
    } else if (!e.leer) {
        zustand_.setCell(zeile, spalte, e.wert);
        const auto& p = zustand_.points()[static_cast<std::size_t>(zeile)];
        // Only the input box of the edited column is brought in line.
        y[spalte == kSpalteX ? 0 : 1]->setText(eingabeText(spalte == kSpalteX ? p.x : p.y));
        zeilenText(zeilenNummer(static_cast<std::size_t>(zeile) + 1));
    }
    zellWertZeigen(zeile, spalte);
}

void frmManuInput::zellWertZeigen(int zeile, int spalte) {
    const auto& p = zustand_.points()[static_cast<std::size_t>(zeile)];
    // aufbau_ is saved and restored rather than cleared, because callers such as OKinput_Click
    // already have it set.
    const bool vorher = aufbau_;
    aufbau_ = true;
    Grid->zellTextSetzen(zeile, spalte, q(cellText(spalte == kSpalteX ? p.x : p.y, dezimal())));
    aufbau_ = vorher;
}

void frmManuInput::platzhalterZeigen() {
    aufbau_ = true;
    Grid->leeren();
    // The placeholder text lands in the x column of the single row.
    Grid->zeileAnhaengen(QStringLiteral("\t\t") + kLeereListe);
    for (int c = 0; c < Grid->columnCount(); ++c)
        if (auto* i = Grid->item(0, c)) i->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    // Clearing the check state hides the checkbox in the placeholder row.
    Grid->item(0, kSpalteAus)->setData(Qt::CheckStateRole, QVariant());
    Grid->zelleWaehlen(0, kSpalteX);
    aufbau_ = false;
}

void frmManuInput::ListeNeuAufbauen() {
    const XYPunkte& punkte = zustand_.points();
    if (punkte.empty()) {
        platzhalterZeigen();
        return;
    }
    aufbau_ = true;
    QStringList zeilen;
    zeilen.reserve(static_cast<qsizetype>(punkte.size()));
    const char d = dezimal();
    for (std::size_t i = 0; i < punkte.size(); ++i)
        zeilen << QStringLiteral("%1\t\t%2\t%3").arg(i + 1).arg(q(cellText(punkte[i].x, d)), q(cellText(punkte[i].y, d)));
    Grid->zeilenSetzen(zeilen);
    for (std::size_t i = 0; i < punkte.size(); ++i)
        if (punkte[i].aus == kXYAus) Grid->haekchenSetzen(static_cast<int>(i), true);
    Grid->zelleWaehlen(0, kSpalteX);
    aufbau_ = false;
    // Grid_Click runs after the guard is released and loads the first point into the input boxes.
    Grid_Click();
}

void frmManuInput::SchalterFreigeben() {
    const std::size_t n = zustand_.points().size();
    // The point count is published into the graphics state for other windows.
    grafik_.XYPunktZahl = static_cast<std::int16_t>(n);
    // The two groups are enabled from f.ab1 and f.ab2, which enablingFor derives from the point
    // count. The main window's copy and erase menus follow f.ab1.
    const XYFreigabe f = enablingFor(n);
    for (QWidget* w : std::initializer_list<QWidget*>{cmdSave, cmdErase, cmdManip, cmdChangeXY, cmdPrint, optIsPoints[1]})
        w->setEnabled(f.ab1);
    for (QWidget* w : std::initializer_list<QWidget*>{cmdAus, XSort, YSort, optIsPoints[0]}) w->setEnabled(f.ab2);
    if (auto* haupt = dienste_.mdi) {
        if (QAction* a = haupt->aktion(QStringLiteral("mnuCopy2"))) a->setEnabled(f.ab1);
        if (QMenu* m = haupt->menue(QStringLiteral("mnuErase2"))) m->menuAction()->setEnabled(f.ab1);
    }
}

void frmManuInput::zeilenText(const QString& text) { lblZeile->setText(text); }

void frmManuInput::modusZeigen() {
    const int modus = zustand_.EditModus() ? 1 : 0;
    optInputMode[static_cast<std::size_t>(modus)]->setChecked(true);
    optInputMode_Click(modus);
}

std::string frmManuInput::trennzeichen() const { return optionen_.Trennzeichen; }

void frmManuInput::kommentarEinzeilig() {
    const QString text = txtComment->text();
    // Only a text holding CR or LF is rewritten, so plain typing keeps the cursor untouched.
    if (!text.contains(QLatin1Char('\r')) && !text.contains(QLatin1Char('\n'))) return;
    // the cursor stays behind what stood before it
    const int vorCursor = q(xyCommentLine(text.left(txtComment->cursorPosition()).toStdString())).size();
    txtComment->setText(q(xyCommentLine(text.toStdString())));
    txtComment->setCursorPosition(vorCursor);
}

char frmManuInput::dezimal() const { return umgebung_.KommaAlsDezimalzeichen ? ',' : '.'; }

// ---- keys ---------------------------------------------------------------------------------

bool frmManuInput::eventFilter(QObject* obj, QEvent* e) {
    // Events other than key presses are passed on unchanged.
    if (e->type() != QEvent::KeyPress) return QWidget::eventFilter(obj, e);
    const auto* k = static_cast<const QKeyEvent*>(e);
    if (obj == y[0]) return eingabeTaste(0, k);
    if (obj == y[1]) return eingabeTaste(1, k);
    if (obj == Grid) return gitterTaste(k);
    if (auto* box = qobject_cast<QLineEdit*>(obj); box && box->objectName() == QLatin1String("GridEditor")) {
        // With an empty list every key in a cell editor is swallowed.
        if (zustand_.points().empty()) return true;
        const int taste = platform::TastenCode(k);
        // Enter (code 13) passes through so the editor commits the cell.
        if (taste == 13) return false;  // the editor commits the cell
        if (taste == '.' || taste == ',') {
            // Both '.' and ',' insert the decimal character in use: in comma mode a typed '.'
            // gives ','.
            box->insert(QString(QLatin1Char(dezimal())));
            return true;
        }
        return platform::ZahlTasteBehandeln(box, k);
    }
    return QWidget::eventFilter(obj, e);
}

bool frmManuInput::eingabeTaste(int, const QKeyEvent* k) {
    if (platform::TastenCode(k) != '+') return false;
    OKinput_Click();  // "+" is no key of a number: it takes the point over
    return true;
}

bool frmManuInput::gitterTaste(const QKeyEvent* k) {
    // Only plain Control counts: Ctrl+Shift+C is not copy.
    if (k->modifiers() == Qt::ControlModifier && k->key() == Qt::Key_C) {
        cmdClipboard_Click();
        return true;
    }
    if (k->modifiers() == Qt::ControlModifier && k->key() == Qt::Key_V) {
        cmdClipEinfuegen->click();
        return true;
    }
    // Delete sets the marked cells to zero; it does not remove rows.
    if (k->key() == Qt::Key_Delete) {
        cmdEraseSelected_Click();
        return true;
    }
    return false;
}

// ---- point files -------------------------------------------------------------------------------

void frmManuInput::cmbSep_Click() {
    const int i = cmbSep->currentIndex();
    // Any other index, including -1, stores ";".
    optionen_.Trennzeichen = i == 1 ? "," : i == 2 ? "\t" : ";";
}

void frmManuInput::cmdLoad_Click() {
    projekt::Arbeitsumgebung& u = umgebung_;
    stand::Grafikstand& g = grafik_;
    const auto gewaehlt = platform::ui().dateiOeffnen(
        {QStringLiteral("(Kurven)punkte vom File laden"), q(u.XYVerzeichnis), q(g.XYDatei),
         QStringLiteral("x-y-Daten (*.XY *.xy);;(*.LRG *.lrg)"), QStringLiteral("XY")});
    // A cancelled or empty choice leaves the list and the remembered file as they were.
    if (!gewaehlt || gewaehlt->isEmpty()) return;  // nothing changes
    const QFileInfo info(*gewaehlt);
    g.XYDatei = gewaehlt->toStdString();
    // The folder is stored with a trailing '/'.
    u.XYVerzeichnis = (info.absolutePath() + QLatin1Char('/')).toStdString();
    XYLeseErgebnis r = readXYFile(std::filesystem::path(gewaehlt->toStdString()));
    // A failed read has already remembered the file name and folder, but the list stays unchanged.
    if (!r.ok) {
        platform::ui().meldung(QStringLiteral("FEHLER"), q(r.error), platform::Symbol::Fehler);
        return;
    }
    zustand_.loaded(std::move(r.content.points));
    txtComment->setText(q(r.content.comment));
    setWindowTitle(QStringLiteral("geladen: ") + info.fileName());
    ListeNeuAufbauen();
    // modusZeigen applies the mode again for the new list.
    modusZeigen();
    SchalterFreigeben();
    // The reader's notice, when there is one, comes after the list is shown.
    if (!r.notice.empty()) platform::ui().meldung(QStringLiteral("Hinweis"), q(r.notice), platform::Symbol::Information);
}

bool frmManuInput::XYDateiSpeichern() {
    if (zustand_.points().empty()) {
        platform::ui().piep();
        return false;
    }
    // a file of the comment line alone holds no point to load again
    if (!anyActivePoint(zustand_.points())) {
        platform::ui().meldung(platform::kTitelNichtMoeglich,
                               QStringLiteral("Alle Punkte sind inaktiv: eine XY-Datei ohne Punkte lässt sich nicht "
                                              "wieder laden.\r\n\r\nBitte mindestens einen Punkt aktiv setzen "
                                              "(Spalte \"aus\" oder \"Zeile aktiv | inaktiv\")."),
                               platform::Symbol::Fehler);
        return false;
    }
    // the file is Windows-1252 text: a comment it cannot keep as typed is not saved
    if (const auto fehlen = xyCommentLosses(txtComment->text().toStdString()); !fehlen.empty()) {
        QStringList zeichen;
        for (const std::string& z : fehlen) zeichen << q(z);
        platform::ui().meldung(platform::kTitelNichtMoeglich,
                               QStringLiteral("Der File-Kommentar enthält Zeichen, die eine XY-Datei (Zeichensatz "
                                              "Windows-1252) nicht aufnehmen kann: ") +
                                   zeichen.join(QStringLiteral(", ")) +
                                   QStringLiteral("\r\n\r\nBitte diese Zeichen im Kommentar ersetzen."),
                               platform::Symbol::Fehler);
        txtComment->setFocus();
        return false;
    }
    stand::Grafikstand& g = grafik_;
    // The save dialog starts in the program directory, not in the folder last used.
    const auto gewaehlt = platform::ui().dateiSpeichern(
        {QStringLiteral("(Kurven)punkte speichern unter ..."), q(shell::ProgrammVerzeichnis()), q(g.XYDatei),
         QStringLiteral("x-y-Daten (*.XY)"), QStringLiteral("XY")});
    if (!gewaehlt || gewaehlt->isEmpty()) return false;
    g.XYDatei = gewaehlt->toStdString();
    umgebung_.XYVerzeichnis = (QFileInfo(*gewaehlt).absolutePath() + QLatin1Char('/')).toStdString();
    const FileWriteResult r = writeXYFile(std::filesystem::path(g.XYDatei), txtComment->text().toStdString(),
                                          zustand_.points(), trennzeichen());
    if (!r.ok) {
        platform::ui().meldung(QStringLiteral("FEHLER"), q(r.error), platform::Symbol::Fehler);
        return false;
    }
    // Only a successful write calls saved().
    zustand_.saved();
    return true;
}

void frmManuInput::cmdSave_Click() { XYDateiSpeichern(); }

bool frmManuInput::XYSaveFrage() {
    const auto a = platform::ui().frageMitAbbruch(QStringLiteral("WARNUNG"),
                                                  QStringLiteral("Die Daten wurden noch nicht gespeichert.\r\n\r\n"
                                                                 "Jetzt speichern?"),
                                                  platform::Symbol::Ausruf);
    // Cancel returns false and keeps the window. Yes returns the save's result, so a refused or
    // cancelled save also keeps it. No returns true and closes without saving.
    if (a == platform::Antwort::Abbrechen) return false;
    if (a == platform::Antwort::Ja) return XYDateiSpeichern();  // unsaved data never goes unasked
    return true;
}

// ---- list operations --------------------------------------------------------------------------

void frmManuInput::XSort_Click() {
    if (zustand_.points().empty()) return platform::ui().piep();
    zustand_.sortX();
    ListeNeuAufbauen();
}

void frmManuInput::YSort_Click() {
    if (zustand_.points().empty()) return platform::ui().piep();
    zustand_.sortY();
    ListeNeuAufbauen();
}

// There is no empty-list check here, unlike the sorts.
void frmManuInput::cmdChangeXY_Click() {
    zustand_.swap();
    ListeNeuAufbauen();
}

void frmManuInput::cmdErase_Click() {
    if (zustand_.points().empty()) {
        platform::ui().piep();
        SchalterFreigeben();
        return;
    }
    const platform::GitterBereich b = Grid->markierung();
    if (b.leer()) {
        platform::ui().meldung(platform::kTitelNichtMoeglich, QStringLiteral("keine Markierung!"),
                               platform::Symbol::Fehler);
    } else {
        // The 0-based marked rows become 1-based numbers: rows 2 to 4 marked give erase(3, 5).
        const int f = b.ersteZeile + 1, l = b.letzteZeile + 1;
        if (!platform::ui().frage(QStringLiteral("WARNUNG"), q(deleteQuestion(f, l)))) return;
        zustand_.erase(f, l);
    }
    // The list is rebuilt after "keine Markierung!" too.
    ListeNeuAufbauen();
    if (zustand_.points().empty()) {
        optInputMode[0]->setChecked(true);
        optInputMode_Click(0);
        zeilenText(QStringLiteral("Zeile 1"));
    }
    SchalterFreigeben();
}

void frmManuInput::cmdEraseSelected_Click() {
    if (zustand_.points().empty()) return;  // no point to set
    const platform::GitterBereich b = Grid->markierung();
    if (b.leer()) return;
    // Only the marked block's cells are set to zero; the rows stay.
    zustand_.cellsZero({b.ersteZeile, b.ersteSpalte, b.letzteZeile, b.letzteSpalte});
    ListeNeuAufbauen();
}

void frmManuInput::cmdAus_Click() {
    if (zustand_.points().empty()) return platform::ui().piep();
    zustand_.toggle();
    // toggle acts on the current point, whose grid row then gets the matching tick.
    const int zeile = zustand_.AktuellerPunkt() - 1;
    aufbau_ = true;
    Grid->zelleWaehlen(zeile, kSpalteAus);
    Grid->haekchenSetzen(zeile, zustand_.points()[static_cast<std::size_t>(zeile)].aus == kXYAus);
    aufbau_ = false;
}

void frmManuInput::cmdManip_Click() {
    // Each press toggles the panel, and the child window is resized to fit.
    fraManipulation->setVisible(fraManipulation->isHidden());
    platform::UnterfensterAnpassen(this);
}

void frmManuInput::cmdCloseManip_Click() { fraManipulation->hide(); }

void frmManuInput::optManip_Click(int index) {
    // ManipArt keeps the index, in the same order as the option texts.
    ManipArt = index;
    const bool mitW = usesW(static_cast<Manipulation>(index));
    txtW->setEnabled(mitW);
    lblW->setEnabled(mitW);
}

void frmManuInput::cmdExecManip_Click() {
    const auto art = static_cast<Manipulation>(ManipArt);
    // W is checked only for manipulations that use it; an empty W box is refused.
    if (usesW(art) && !platform::ZahlFelderPruefen({{txtW, QStringLiteral("W")}}, platform::LeeresFeld::Abweisen)) return;
    const ManipErgebnis r = zustand_.manipulate(art, readW(txtW->text().toStdString()));
    if (!r.ok) {
        platform::ui().meldung(platform::kTitelNichtMoeglich, q(r.message), platform::Symbol::Fehler);
        return;
    }
    ListeNeuAufbauen();
}

// ---- clipboard and printing -------------------------------------------------------------------

void frmManuInput::cmdClipboard_Click() {
    if (zustand_.points().empty()) return;
    const platform::GitterBereich b = Grid->markierung();
    if (b.leer()) return;
    QApplication::clipboard()->setText(
        q(copyText(zustand_.points(), {b.ersteZeile, b.ersteSpalte, b.letzteZeile, b.letzteSpalte}, dezimal())));
}

void frmManuInput::cmdClipEinfuegen_Click() {
    const QString text = QApplication::clipboard()->text();
    if (text.isEmpty()) return;
    // With an empty list, pasting starts at row 0 whatever the placeholder's selection.
    const int zeile = zustand_.points().empty() ? 0 : std::max(0, Grid->currentRow());
    const int spalte = std::max(0, Grid->currentColumn());
    const EinfuegeErgebnis r = zustand_.paste(text.toStdString(), zeile, spalte);
    if (!r.ok) {
        platform::ui().meldung(platform::kTitelNichtMoeglich, q(r.error), platform::Symbol::Fehler);
        return;
    }
    ListeNeuAufbauen();
    modusZeigen();
    SchalterFreigeben();
}

void frmManuInput::cmdPrint_Click() {
    QPrinter drucker(QPrinter::HighResolution);
    if (platform::druckerBereit(drucker)) drucken(drucker);
}

void frmManuInput::drucken(QPrinter& drucker) {
    const std::string& datei = grafik_.XYDatei;
    std::tm zeit{};
    const QFileInfo info(q(datei));
    // The timestamp is the file's last modification when the list has an existing file. Otherwise
    // it is the time set through uhrVorgeben, or the current time.
    const bool ausDatei = !datei.empty() && info.exists();
    if (ausDatei)
        zeit = alsTm(info.lastModified());
    else
        zeit = vorgegebeneUhr ? *vorgegebeneUhr : alsTm(QDateTime::currentDateTime());
    QStringList zeilen;
    for (const std::string& z : printLines(zustand_.points(), ausDatei ? datei : std::string(),
                                           printTimeStamp(zeit, ausDatei), dezimal()))
        zeilen << q(z);
    platform::ZeilenDrucken(drucker, zeilen);
}

// ---- hand-over to the diagram ----------------------------------------------------------------

void frmManuInput::cmdDrawManu_Click() {
    stand::Grafikstand& g = grafik_;
    const XYUebergabe u = collectHandOver(zustand_.points(), optIsPoints[0]->isChecked());
    g.ManuPunkte = u.ManuPunkte;
    // This check and AlsKurve are set before u.ok is tested, so they change even when the
    // hand-over is refused.
    if (!zustand_.points().empty() && g.ManuPunkte[0].x == 1.0f) optIsPoints[1]->setChecked(true);
    AlsKurve = u.alsKurve;
    if (!u.ok) {
        platform::ui().meldung(platform::kTitelNichtMoeglich, q(u.error), platform::Symbol::Fehler);
        return;
    }
    const auto befehl = AlsKurve ? shell::DiagrammBefehl::HandKurve : shell::DiagrammBefehl::HandPunkte;
    shell::DiagrammFenster* diagramm = dienste_.fenster.frmGraph2D;
    // With no diagram window object nothing is drawn.
    if (!diagramm) return;
    // A loaded diagram only receives the command and keeps its kind and bounds.
    if (diagramm->geladen()) {
        diagramm->befehl(befehl);
        return;
    }
    // a new diagram of the points: no graph kind and no menus of a data-bank diagram
    g.GrafikArt = 0;
    g.GrafikAusEditor = false;
    // handOverDiagram fills g.Diagramm from the points before the window is shown.
    handOverDiagram(g.ManuPunkte, g.Diagramm);
    diagramm->zeigen(false);
    diagramm->befehl(befehl);
    diagramm->fokus();
}

}  // namespace vestral::diagrams
