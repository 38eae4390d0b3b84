/*
 * Edits a project's stoichiometric matrix in a grid with substances as rows, reactions as columns,
 * a row of check marks choosing the active reactions, and row and column sums. Form_Load copies
 * the project's factors into cell text, and the line edit below the grid writes into the current
 * cell held in zeile_ and spalte_. The choice row goes into the project at once through
 * auswahlZaehlen, while factors reach it only through matrixUebernehmen after zellenPruefen
 * accepts every cell. The buttons run the stoichiometry and independence tests, show the equations
 * and gate the move onward; geladen_ limits the close handling to once per load.
 */
#include "reaction/frmStoechioMatrix.hpp"
#include "shell/Platz.hpp"

#include "Fensterhilfen.hpp"
#include "reaction/Stoechiometrie.hpp"
#include "shell/Declare.hpp"
#include "shell/Sitzung.hpp"
#include "shell/Dienste.hpp"
#include "shell/Routinen.hpp"
#include "platform/Hilfetaste.hpp"
#include "platform/MdiEinbettung.hpp"
#include "platform/QText.hpp"
#include "platform/Fenstertasten.hpp"

#include <QCheckBox>
#include <QCloseEvent>
#include <QGroupBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QScrollBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace vestral::reaction {

namespace {

using vestral::shell::platz;
using vestral::platform::q;

const QColor kWeiss(255, 255, 255);
const QColor kGrau(128, 128, 128);
// Background for cells that ZelleGueltig rejects; summenBilden paints it, and zellenPruefen's
// message asks for the red-marked fields to be corrected.
const QColor kUngueltig(255, 170, 170);

// Headers, names, sums, the choice row and the factors of unticked reactions take the palette's
// button colour.
QColor knopfFlaeche(const QWidget* w) { return w->palette().color(QPalette::Button); }

// The two verdict pictures of the equations display, drawn.
QPixmap urteilBild(bool gut) {
    // A 24×24 transparent pixmap showing a green tick when gut is true, otherwise a red disc with
    // a white cross.
    QPixmap bild(24, 24);
    bild.fill(Qt::transparent);
    QPainter maler(&bild);
    maler.setRenderHint(QPainter::Antialiasing);
    if (gut) {
        maler.setPen(QPen(QColor(0, 160, 0), 4));
        maler.drawPolyline(QPolygon({QPoint(4, 13), QPoint(10, 19), QPoint(20, 5)}));
    } else {
        maler.setBrush(QColor(220, 0, 0));
        maler.setPen(Qt::NoPen);
        maler.drawEllipse(1, 1, 22, 22);
        maler.setPen(QPen(Qt::white, 3));
        maler.drawLine(7, 7, 17, 17);
        maler.drawLine(17, 7, 7, 17);
    }
    return bild;
}

}  // namespace

frmStoechioMatrix::frmStoechioMatrix(projekt::Projekt& projekt, stand::Laufstand& laeufe, shell::Dienste& dienste,
                                     QWidget* parent)
    : QWidget(parent), projekt_(projekt), laeufe_(laeufe), dienste_(dienste) {
    setObjectName(QStringLiteral("frmStoechioMatrix"));
    setWindowTitle(QStringLiteral("   Stöchiometrische Matrix"));
    aufbauen();
}

// Counts are clamped to 0..kMaxStoffe and 0..kMaxReaktionen, so a negative count in the project
// gives an empty grid rather than negative sizes.
int frmStoechioMatrix::n() const { return std::clamp<int>(projekt_.komponenten.AnzahlStoffe, 0, projekt::kMaxStoffe); }
int frmStoechioMatrix::e() const {
    return std::clamp<int>(projekt_.reaktionen.AnzahlReaktionen, 0, projekt::kMaxReaktionen);
}

// This wrapper routes every command button, cell click, input edit, Enter key and check box
// handler through sicherAusfuehren; the two help buttons and the tab close buttons bypass it.
void frmStoechioMatrix::sicher(const std::function<void()>& handler) { sicherAusfuehren(handler); }

// ---- construction ----------------------------------------------------------------------------

void frmStoechioMatrix::aufbauen() {
    // Makes a push button whose click calls the given member function through sicher.
    auto knopf = [this](const char* name, const QString& text, void (frmStoechioMatrix::*klick)()) {
        auto* b = new QPushButton(text, this);
        b->setObjectName(QString::fromUtf8(name));
        b->setAutoDefault(false);
        connect(b, &QPushButton::clicked, this, [this, klick] { sicher([&] { (this->*klick)(); }); });
        return b;
    };
    auto label = [this](const char* name, const QString& text) {
        auto* l = new QLabel(text, this);
        l->setObjectName(QString::fromUtf8(name));
        return l;
    };

    VSFlexGrid1 = new QTableWidget(this);
    VSFlexGrid1->setObjectName(QStringLiteral("VSFlexGrid1"));
    VSFlexGrid1->horizontalHeader()->hide();
    VSFlexGrid1->verticalHeader()->hide();
    // The grid never edits in place; factors are typed in txtInput, which writes into the current
    // cell.
    VSFlexGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    VSFlexGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
    VSFlexGrid1->setFont(QFont(QStringLiteral("Arial"), 9));
    connect(VSFlexGrid1, &QTableWidget::cellClicked, this,
            [this](int z, int s) { sicher([&] { zelleKlicken(z, s); }); });

    Frame1 = new QGroupBox(QStringLiteral("Eingabe des stöchiometrischen Faktors"), this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    LabInput = label("LabInput", QStringLiteral("(R1, K1) ="));
    txtInput = new QLineEdit(this);
    txtInput->setObjectName(QStringLiteral("txtInput"));
    LabInput->setBuddy(txtInput);
    // The filter turns Enter into a move to the next cell and selects the whole text whenever the
    // box gains focus.
    txtInput->installEventFilter(this);
    // textEdited is emitted for user edits only, not for setText calls.
    connect(txtInput, &QLineEdit::textEdited, this, [this] { sicher([&] { txtInput_Change(); }); });
    labKommentar = label("labKommentar", QStringLiteral("<Enter> schaltet zeilenweise weiter"));
    auto* eingabe = new QHBoxLayout(Frame1);
    eingabe->addWidget(LabInput);
    eingabe->addWidget(txtInput, 1);
    eingabe->addWidget(labKommentar);

    labStatus = label("labStatus", QString());
    lblTestWarnung = label("lblTestWarnung", QStringLiteral("Achtung: Stöchiometrie-Test ist ausgeschaltet! (=> Optionen)"));
    lblTestWarnung->setStyleSheet(QStringLiteral("color: rgb(200,0,0); font-weight: bold"));
    lblTestWarnung->hide();

    cmdWeiter = knopf("cmdWeiter", QStringLiteral("Weiter >\nModelle"), &frmStoechioMatrix::cmdWeiter_Click);
    cmdWeiter->setToolTip(QStringLiteral(" zur Einstellung der Berechnungsmodelle "));
    cmdBackToStoffliste = knopf("cmdBackToStoffliste", QStringLiteral("< zurück zur Stoffliste"),
                                &frmStoechioMatrix::cmdBackToStoffliste_Click);
    cmdEsc = knopf("cmdEsc", QStringLiteral("Abbrechen <Esc>"), &frmStoechioMatrix::cmdEsc_Click);
    platform::EscapeKnopf(cmdEsc);
    cmdZeigeGleichungen = knopf("cmdZeigeGleichungen", QStringLiteral("Zeige Rktsgleichung(en)"),
                                &frmStoechioMatrix::cmdZeigeGleichungen_Click);
    cmdStoechioHelp = new QPushButton(QStringLiteral("Hilfe-Beispiel für stöchiometrische Matrix"), this);
    cmdStoechioHelp->setObjectName(QStringLiteral("cmdStoechioHelp"));
    cmdStoechioHelp->setAutoDefault(false);
    connect(cmdStoechioHelp, &QPushButton::clicked, this, [] { platform::ui().hilfe(28010); });

    fraRang = new QGroupBox(QStringLiteral("Test auf Unabhängigkeit"), this);
    fraRang->setObjectName(QStringLiteral("fraRang"));
    cmdRang = knopf("cmdRang", QStringLiteral("Ausführen"), &frmStoechioMatrix::cmdRang_Click);
    cmdMatrixHelp = new QPushButton(QStringLiteral("Hilfe"), this);
    cmdMatrixHelp->setObjectName(QStringLiteral("cmdMatrixHelp"));
    cmdMatrixHelp->setAutoDefault(false);
    connect(cmdMatrixHelp, &QPushButton::clicked, this, [] { platform::ui().hilfe(28080); });
    auto* rang = new QHBoxLayout(fraRang);
    rang->addWidget(cmdRang);
    rang->addWidget(cmdMatrixHelp);

    chkStoechTestAus = new QCheckBox(
        QStringLiteral("Sperre im Fall falscher Stöchiometrie abschalten, nur Warnung bringen"), this);
    chkStoechTestAus->setObjectName(QStringLiteral("chkStoechTestAus"));
    // toggled also fires when Form_Load or optionenAnwenden change the state with setChecked,
    // which writes the same value back to the options.
    connect(chkStoechTestAus, &QCheckBox::toggled, this, [this] { sicher([&] { chkStoechTestAus_Click(); }); });
    Label1 = label("Label1", QStringLiteral("<F1> Hilfe"));
    platform::HilfeTaste(this, 28010);

    // equations display
    TabFormel = new QTabWidget(this);
    TabFormel->setObjectName(QStringLiteral("TabFormel"));
    labFormel_L = label("labFormel_L", QString());
    labFormel_K = label("labFormel_K", QString());
    const std::array<QString, 2> reiter{QStringLiteral("mit Formel(n)"), QStringLiteral("Kurzform")};
    const std::array<QLabel*, 2> formeln{labFormel_L, labFormel_K};
    // Both tabs get the same parts: the cross and tick pictures, one equation label and a close
    // button. k = 0 holds the long form with formulas and k = 1 the short form.
    for (int k = 0; k < 2; ++k) {
        auto* seite = new QWidget(TabFormel);
        formeln[platz(k)]->setParent(seite);
        formeln[platz(k)]->setFont(QFont(QStringLiteral("Courier New"), 9));
        formeln[platz(k)]->setTextInteractionFlags(Qt::TextSelectableByMouse);
        Picture1[platz(k)] = new QLabel(seite);
        Picture1[platz(k)]->setObjectName(QStringLiteral("Picture1_%1").arg(k));
        Picture1[platz(k)]->setPixmap(urteilBild(false));
        Picture2[platz(k)] = new QLabel(seite);
        Picture2[platz(k)]->setObjectName(QStringLiteral("Picture2_%1").arg(k));
        Picture2[platz(k)]->setPixmap(urteilBild(true));
        cmdTab[platz(k)] = new QPushButton(QStringLiteral("Schließen"), seite);
        cmdTab[platz(k)]->setObjectName(QStringLiteral("cmdTab_%1").arg(k));
        cmdTab[platz(k)]->setAutoDefault(false);
        connect(cmdTab[platz(k)], &QPushButton::clicked, this, [this] { cmdTab_Click(); });
        auto* l = new QHBoxLayout(seite);
        auto* bilder = new QVBoxLayout;
        bilder->addWidget(Picture1[platz(k)]);
        bilder->addWidget(Picture2[platz(k)]);
        bilder->addStretch();
        l->addLayout(bilder);
        l->addWidget(formeln[platz(k)], 1);
        l->addWidget(cmdTab[platz(k)], 0, Qt::AlignTop);
        TabFormel->addTab(seite, reiter[platz(k)]);
    }
    // Hidden until cmdZeigeGleichungen_Click shows it; either tab's close button hides it again.
    TabFormel->hide();

    fraMatrixBedienung = new QGroupBox(this);
    fraMatrixBedienung->setObjectName(QStringLiteral("fraMatrixBedienung"));
    auto* bedienung = new QGridLayout(fraMatrixBedienung);
    bedienung->addWidget(labStatus, 0, 0);
    bedienung->addWidget(fraRang, 0, 1);
    bedienung->addWidget(cmdZeigeGleichungen, 0, 2);
    bedienung->addWidget(cmdWeiter, 0, 3, 2, 1);
    bedienung->addWidget(chkStoechTestAus, 1, 0, 1, 2);
    bedienung->addWidget(cmdStoechioHelp, 1, 2);
    auto* hinweise = new QHBoxLayout;
    hinweise->addWidget(Label1);
    hinweise->addWidget(lblTestWarnung, 1);
    bedienung->addLayout(hinweise, 2, 0, 1, 2);
    bedienung->addWidget(cmdBackToStoffliste, 2, 2);
    bedienung->addWidget(cmdEsc, 2, 3);
    bedienung->setColumnStretch(0, 1);

    // the matrix, its input and the equations scroll when the window is lower than they need;
    // the commands below stay in view
    auto* matrix = new QWidget(this);
    auto* oberteil = new QVBoxLayout(matrix);
    oberteil->setContentsMargins(0, 0, 0, 0);
    oberteil->addWidget(VSFlexGrid1, 1);
    oberteil->addWidget(Frame1);
    oberteil->addWidget(TabFormel);
    auto* haupt = new QVBoxLayout(this);
    haupt->addWidget(new platform::Rollbereich(matrix, this), 1);
    haupt->addWidget(fraMatrixBedienung);
}

// ---- cells ------------------------------------------------------------------------------------

QString frmStoechioMatrix::zellText(int zeile, int spalte) const {
    const auto* z = VSFlexGrid1->item(zeile, spalte);
    return z ? z->text() : QString();
}

void frmStoechioMatrix::zellTextSetzen(int zeile, int spalte, const QString& text) {
    auto* z = VSFlexGrid1->item(zeile, spalte);
    if (!z) {
        z = new QTableWidgetItem;
        VSFlexGrid1->setItem(zeile, spalte, z);
    }
    z->setText(text);
}

void frmStoechioMatrix::aktuelleZelle(int zeile, int spalte) {
    zeile_ = zeile;
    spalte_ = spalte;
    VSFlexGrid1->setCurrentCell(zeile, spalte);
}

void frmStoechioMatrix::eingabeZeigen(const QString& text) {
    // the box shows the cell: its change handling would write the same text back
    txtInput->setText(text);
}

// ---- load -------------------------------------------------------------------------------------

void frmStoechioMatrix::gitterAufbauen() {
    // Lays out (nn + 3) × (ee + 3) cells. Row 0 holds the headers R1.. and Sum, row 1 the choice
    // marks, rows 2..nn+1 the substances K1.., and row nn+2 the column sums. Column 0 holds the K
    // labels, column 1 the names, columns 2..ee+1 the factors, and column ee+2 the row sums. With
    // nn = 2 and ee = 3 that gives 5 rows and 6 columns, with factor (R3, K2) in cell (3, 4).
    const int nn = n(), ee = e();
    auto& g = *VSFlexGrid1;
    g.clear();
    g.setRowCount(nn + 3);
    g.setColumnCount(ee + 3);
    for (int z = 0; z < nn + 3; ++z) {
        g.setRowHeight(z, 20);
        // Every cell gets an item here, so later item(z, s) calls within these bounds get a
        // non-null item.
        for (int s = 0; s < ee + 3; ++s) zellTextSetzen(z, s, QString());
    }
    const QFontMetrics fm(g.font());
    g.setColumnWidth(0, fm.horizontalAdvance(QStringLiteral("K12")) + 12);
    g.setColumnWidth(1, fm.horizontalAdvance(QString(96, QLatin1Char(' '))));
    for (int j = 1; j <= ee; ++j) {
        zellTextSetzen(0, j + 1, QStringLiteral("R%1").arg(j));
        g.setColumnWidth(j + 1, fm.horizontalAdvance(QStringLiteral("-0000.000")) + 8);
    }
    zellTextSetzen(0, ee + 2, QStringLiteral("Sum"));
    g.setColumnWidth(ee + 2, fm.horizontalAdvance(QStringLiteral("-0000.000")) + 8);
    for (int i = 1; i <= nn; ++i) zellTextSetzen(i + 1, 0, QStringLiteral("K%1").arg(i));
    zellTextSetzen(nn + 2, 0, QStringLiteral("   "));
    zellTextSetzen(nn + 2, 1, QStringLiteral("Sum"));
    g.item(nn + 2, 1)->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    const QColor flaeche = knopfFlaeche(this);
    // Header row, column 0 and the sum row take the button colour; row 1 then gets it across all
    // columns.
    for (int z = 0; z < nn + 3; ++z)
        for (int s = 0; s < ee + 3; ++s)
            if (z == 0 || s == 0 || z == nn + 2) g.item(z, s)->setBackground(flaeche);
    for (int s = 0; s < ee + 3; ++s) g.item(1, s)->setBackground(flaeche);
}

void frmStoechioMatrix::Form_Load() {
    auto& p = projekt_;
    const int nn = n(), ee = e();
    // The button text follows OhneDatenbank, the same flag cmdWeiter_Click uses to choose between
    // the conditions window and the model window.
    cmdWeiter->setText(p.status.OhneDatenbank ? QStringLiteral("Weiter >\nBerechnung") : QStringLiteral("Weiter >\nModelle"));
    chkStoechTestAus->setChecked(p.optionen.StoechTestAus);
    // Kept so cmdWeiter_Click can tell whether the number of active reactions changed and the
    // reaction arrays need resizing.
    anzahlAktivBeimLaden_ = p.reaktionen.AnzahlReaktionenAktiv;
    gitterAufbauen();

    // With a single reaction the choice row and the row-sum column are hidden and the independence
    // test is disabled; the choice logic still runs on the hidden row.
    const bool mehrere = ee > 1;
    VSFlexGrid1->setRowHidden(1, !mehrere);
    VSFlexGrid1->setColumnHidden(ee + 2, !mehrere);
    // as high as its rows, with room for a sideways scroll bar: the equations shown below take
    // their room from the window, never from the matrix
    int hoehe = 2 * VSFlexGrid1->frameWidth() + VSFlexGrid1->horizontalScrollBar()->sizeHint().height();
    for (int z = 0; z < VSFlexGrid1->rowCount(); ++z)
        if (!VSFlexGrid1->isRowHidden(z)) hoehe += VSFlexGrid1->rowHeight(z);
    VSFlexGrid1->setMinimumHeight(hoehe);
    cmdRang->setEnabled(mehrere);
    fraRang->setEnabled(mehrere);
    cmdMatrixHelp->setEnabled(mehrere);
    if (mehrere) {
        VSFlexGrid1->item(nn + 2, ee + 2)->setBackground(kGrau);
        zellTextSetzen(nn + 2, ee + 2, QStringLiteral("   "));
    }

    for (int i = 1; i <= nn; ++i) {
        zellTextSetzen(i + 1, 1, q(p.komponenten.Stoffe.at(i).Komponente.Name));
        // Factors go in as text through ZahlAllgemein; from here on the cell text, not the
        // project, is the working copy until matrixUebernehmen runs.
        for (int j = 1; j <= ee; ++j) zellTextSetzen(i + 1, j + 1, q(ZahlAllgemein(p.reaktionen.StoechMatrix[platz(i)][platz(j)])));
    }

    // check boxes of the choice; a project seen for the first time takes every reaction
    // the window's click toggles the mark, on the mark itself as beside it: the view does not
    for (int j = 1; j <= ee; ++j) {
        auto* zelle = VSFlexGrid1->item(1, j + 1);
        // Setting Unchecked first gives each cell a check-state value, which VSFlexGrid1_Click
        // tests to tell choice cells from the rest of row 1.
        zelle->setCheckState(Qt::Unchecked);
        zelle->setFlags(zelle->flags() & ~Qt::ItemIsUserCheckable);
    }
    // Only the first AnzahlReaktionenAktiv entries of ReaktionsIndex are ticked, capped at ee;
    // entries outside 1..ee or past the end of the list are skipped. For example, a list {3, 1}
    // with two active and ee = 3 ticks R3 and R1.
    if (p.reaktionen.AnzahlReaktionenAktiv != 0) {
        for (int k = 1; k <= std::min<int>(p.reaktionen.AnzahlReaktionenAktiv, ee); ++k) {
            const int j = platz(k) < p.reaktionen.ReaktionsIndex.size() ? p.reaktionen.ReaktionsIndex[platz(k)] : 0;
            if (j >= 1 && j <= ee) VSFlexGrid1->item(1, j + 1)->setCheckState(Qt::Checked);
        }
    } else {
        for (int j = 1; j <= ee; ++j) VSFlexGrid1->item(1, j + 1)->setCheckState(Qt::Checked);
    }
    auto* aktiv = VSFlexGrid1->item(1, 1);
    aktiv->setText(QStringLiteral("Reaktion aktiv => "));
    aktiv->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);

    // Must be set before the clicks below, so that a later close runs Form_QueryUnload's work.
    geladen_ = true;
    // the click on (1, 0) only recounts; the one on (2, 2) shows the first factor
    aktuelleZelle(1, 0);
    VSFlexGrid1_Click();
    // With no substances row 2 is the sum row, and with no reactions column 2 is the sum column,
    // so this click then returns without showing a factor.
    aktuelleZelle(2, 2);
    VSFlexGrid1_Click();
    lblTestWarnung->setVisible(p.optionen.StoechTestAus);
}

// ---- grid -------------------------------------------------------------------------------------

void frmStoechioMatrix::zelleKlicken(int zeile, int spalte) {
    aktuelleZelle(zeile, spalte);
    VSFlexGrid1_Click();
}

// Reads the choice row into gewaehlt, greys the factors of unticked reactions and hands the choice
// to AuswahlSetzen. The status line then shows AnzahlReaktionenAktiv as it stands afterwards, e.g.
// "1 Reaktion" or "3 Reaktionen".
void frmStoechioMatrix::auswahlZaehlen() {
    auto& p = projekt_;
    const int nn = n(), ee = e();
    std::vector<bool> gewaehlt(platz(ee + 1), false);
    const QColor flaeche = knopfFlaeche(this);
    for (int j = 1; j <= ee; ++j) {
        gewaehlt[platz(j)] = VSFlexGrid1->item(1, j + 1)->checkState() == Qt::Checked;
        for (int z = 2; z <= nn + 1; ++z) {
            auto* zelle = VSFlexGrid1->item(z, j + 1);
            zelle->setBackground(gewaehlt[platz(j)] ? kWeiss : flaeche);
            zelle->setForeground(gewaehlt[platz(j)] ? QColor(Qt::black) : kGrau);
        }
    }
    AuswahlSetzen(p.reaktionen, gewaehlt);
    // the working matrix follows the choice at once, so a run never uses an unticked reaction
    ArbeitsMatrixBilden(p.komponenten, p.reaktionen);
    const int r = p.reaktionen.AnzahlReaktionenAktiv;
    labStatus->setText(QStringLiteral(" Reaktionssystem:\n  %1%2 mit insgesamt %3 Stoffen")
                           .arg(r)
                           .arg(r == 1 ? QStringLiteral(" Reaktion") : QStringLiteral(" Reaktionen"))
                           .arg(nn));
}

void frmStoechioMatrix::VSFlexGrid1_Click() {
    const int nn = n(), ee = e();
    // Sum row and sum column are display only.
    if (spalte_ == ee + 2 || zeile_ == nn + 2) return;
    if (zeile_ == 1) {
        auto* zelle = VSFlexGrid1->item(1, spalte_);
        // Only cells given a check state in Form_Load, the reaction columns of row 1, toggle;
        // clicks on columns 0 and 1 of that row just recount.
        const QVariant stand = zelle ? zelle->data(Qt::CheckStateRole) : QVariant();
        if (stand.isValid())
            zelle->setCheckState(zelle->checkState() == Qt::Checked ? Qt::Unchecked : Qt::Checked);
        auswahlZaehlen();
        summenBilden();
        aktuelleZelle(2, 2);
        return;
    }
    if (zeile_ < 2 || spalte_ < 2) return;  // headers and names are no input cells
    // The label uses reaction and substance numbers, so cell (3, 2) is shown as "(R1, K2)".
    LabInput->setText(QStringLiteral("(R%1, K%2) =").arg(spalte_ - 1).arg(zeile_ - 1));
    eingabeZeigen(zellText(zeile_, spalte_));
    raise();
    txtInput->setFocus();
    txtInput->selectAll();
}

// Column sums add every substance's factor in a reaction, ticked or not, while row sums and the
// corner add ticked reactions only. For example, factors -1 and 1 in R1 give a column sum of 0.
void frmStoechioMatrix::summenBilden() {
    const auto& p = projekt_;
    const int nn = n(), ee = e();
    const auto gewaehlt = [&p](int j) { return platz(j) < p.reaktionen.ReaktionGewaehlt.size() && p.reaktionen.ReaktionGewaehlt[platz(j)]; };
    const QColor flaeche = knopfFlaeche(this);
    // a sum over a cell that holds no number stays empty (NaN)
    const auto wert = [this](int z, int s) { return ZelleLesen(zellText(z, s).toStdString()).value_or(std::nan("")); };
    const auto summe = [](double s) { return std::isnan(s) ? QString() : q(ZahlAllgemein(s)); };
    double ecke = 0.0;
    for (int j = 1; j <= ee; ++j) {
        double s = 0.0;
        for (int i = 1; i <= nn; ++i) s += wert(i + 1, j + 1);
        zellTextSetzen(nn + 2, j + 1, summe(s));
    }
    for (int i = 1; i <= nn; ++i) {
        double s = 0.0;
        bool irgendeine = false;
        for (int j = 1; j <= ee; ++j) {
            auto* zelle = VSFlexGrid1->item(i + 1, j + 1);
            const bool gueltig = ZelleGueltig(zelle->text().toStdString());
            // Cells that ZelleGueltig rejects turn red in any column; valid ones follow the
            // choice, white when ticked and button colour otherwise.
            zelle->setBackground(!gueltig ? kUngueltig : gewaehlt(j) ? kWeiss : flaeche);
            if (!gewaehlt(j)) continue;
            s += wert(i + 1, j + 1);
            irgendeine = true;
        }
        // A substance with no ticked reaction gets an empty row sum, but its s of 0 still enters
        // the corner.
        zellTextSetzen(i + 1, ee + 2, irgendeine ? summe(s) : QString());
        ecke += s;
    }
    // The corner shows the sum of all row sums, and only with several reactions and at least one
    // active.
    if (ee > 1) zellTextSetzen(nn + 2, ee + 2, p.reaktionen.AnzahlReaktionenAktiv > 0 ? summe(ecke) : QString());
}

// ---- input ------------------------------------------------------------------------------------

void frmStoechioMatrix::txtInput_Change() {
    // Typing is ignored unless the current cell is a factor cell, e.g. after a click on a header.
    if (zeile_ < 2 || zeile_ > n() + 1 || spalte_ < 2 || spalte_ > e() + 1) return;
    zellTextSetzen(zeile_, spalte_, txtInput->text());
    summenBilden();
    VSFlexGrid1->setCurrentCell(zeile_, spalte_);
}

// Enter walks down a reaction column: past the last substance it goes to the top of the next
// column, and from the last factor back to (2, 2). With nn = 2 and ee = 2 the walk is (2, 2) → (3,
// 2) → (2, 3) → (3, 3) → (2, 2).
void frmStoechioMatrix::txtInput_Enter() {
    const int nn = n(), ee = e();
    int z = zeile_, s = spalte_;
    if (z <= nn) {
        ++z;
    } else if (s < ee + 1) {
        z = 2;
        ++s;
    } else {
        z = 2;
        s = 2;
    }
    zelleKlicken(z, s);
}

bool frmStoechioMatrix::eventFilter(QObject* obj, QEvent* ev) {
    if (obj == txtInput && ev->type() == QEvent::KeyPress) {
        const auto* k = static_cast<QKeyEvent*>(ev);
        if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
            sicher([&] { txtInput_Enter(); });
            // Returning true keeps Enter from reaching the line edit, so the key only moves the
            // cell.
            return true;
        }
    }
    if (obj == txtInput && ev->type() == QEvent::FocusIn) txtInput->selectAll();
    return QWidget::eventFilter(obj, ev);
}

// ---- matrix and tests -------------------------------------------------------------------------

void frmStoechioMatrix::MatrixBau() {
    matrixUebernehmen();
    aktuelleZelle(2, 2);
}

// Cells that read as no number are stored as 0.0; every caller in this file runs zellenPruefen
// first. StoffOhneReaktionSetzen then works on the new factors.
void frmStoechioMatrix::matrixUebernehmen() {
    auto& p = projekt_;
    for (int j = 1; j <= e(); ++j)
        for (int i = 1; i <= n(); ++i) p.reaktionen.StoechMatrix[platz(i)][platz(j)] = ZelleLesen(zellText(i + 1, j + 1).toStdString()).value_or(0.0);
    StoffOhneReaktionSetzen(p.komponenten, p.reaktionen);
}

bool frmStoechioMatrix::eingabenUebernehmen() {
    if (!zellenPruefen()) return false;
    matrixUebernehmen();
    return true;
}

// Scans substance by substance, reaction by reaction, and stops at the first cell ZelleGueltig
// rejects. It repaints the sums so the cell shows red, names the cell and the reason chosen by
// ZelleAusserhalb, and selects the cell for correction.
bool frmStoechioMatrix::zellenPruefen() {
    for (int i = 1; i <= n(); ++i)
        for (int j = 1; j <= e(); ++j)
            if (!ZelleGueltig(zellText(i + 1, j + 1).toStdString())) {
                summenBilden();
                const QString warum = ZelleAusserhalb(zellText(i + 1, j + 1).toStdString())
                                          ? QStringLiteral("liegt nicht zwischen 1E-06 und 1E+06 (Betrag)")
                                          : QStringLiteral("ist keine Zahl");
                platform::ui().meldung(QString::fromUtf8(kTitelNichtMoeglich),
                                       QStringLiteral("Der Faktor (R%1, K%2) = \"%3\" %4.\r\n"
                                                      "Bitte die rot markierten Felder korrigieren.")
                                           .arg(j)
                                           .arg(i)
                                           .arg(zellText(i + 1, j + 1))
                                           .arg(warum),
                                       platform::Symbol::Fehler);
                zelleKlicken(i + 1, j + 1);
                return false;
            }
    return true;
}

// A nonzero Stoechio_Test result is reported instead of running the rank test; otherwise
// RangTestAusfuehren runs on the copied matrix and its message is shown. stoechioTor reads
// p.reaktionen.RangTest after this call.
void frmStoechioMatrix::cmdRang_Click() {
    if (!zellenPruefen()) return;
    MatrixBau();
    auto& p = projekt_;
    const int t = Stoechio_Test(p.komponenten, p.reaktionen);
    if (t != 0) {
        zeigen(RangTestStoechioMeldung(p.reaktionen, t));
    } else {
        zeigen(RangTestAusfuehren(p.komponenten, p.reaktionen, p.umgebung).meldung);
    }
    aktuelleZelle(2, 2);
}

// Decides whether Weiter may go on. A result of -1 from Stoechio_Test stops. A positive result
// stops unless StoechTestAus is set, in which case only a warning is shown and the rank test is
// skipped. A zero result with several reactions runs the rank test, and RangTest equal to 2 stops
// in the same way unless the test is switched off.
bool frmStoechioMatrix::stoechioTor() {
    auto& p = projekt_;
    const int t = Stoechio_Test(p.komponenten, p.reaktionen);
    if (t == -1) {
        zeigen(MatrixLeerMeldung());
        return false;
    }
    if (t > 0 && !p.optionen.StoechTestAus) {
        if (auto* h = dienste_.haupt) h->schalten(shell::Arbeitsschritt::Optionen, true);
        zeigen(StoechioSperreMeldung(p.reaktionen, p.status, t));
        return false;
    }
    if (t > 0) {
        zeigen(StoechioWarnung());
        return true;
    }
    if (e() > 1) {
        cmdRang_Click();
        if (p.reaktionen.RangTest == 2) {
            if (!p.optionen.StoechTestAus) return false;
            zeigen(RangWarnung());
        }
    }
    return true;
}

void frmStoechioMatrix::cmdWeiter_Click() {
    if (!zellenPruefen()) return;
    auto& p = projekt_;
    MatrixBau();
    // Cleared before the gate, so a blocked Weiter also leaves ProjektKomplett false;
    // Form_QueryUnload later passes this flag to the Calc step.
    p.status.ProjektKomplett = false;
    if (!stoechioTor()) return;
    ArbeitsMatrixBilden(p.komponenten, p.reaktionen);
    // close runs Form_QueryUnload here, before the arrays are resized and the next window opens.
    close();
    // Reaction value and result arrays are resized only when the active count differs from the one
    // seen at load.
    if (p.reaktionen.AnzahlReaktionenAktiv != anzahlAktivBeimLaden_) {
        projekt::ReaktionsWerteDimensionieren(p.reaktionen, p.reaktionen.AnzahlReaktionenAktiv);
        stand::ReaktionsErgebnisseDimensionieren(laeufe_, p.reaktionen.AnzahlReaktionenAktiv);
    }
    auto* h = dienste_.haupt;
    if (p.status.OhneDatenbank) {
        if (h) {
            h->schalten(shell::Arbeitsschritt::SaveProject, true);
            h->schalten(shell::Arbeitsschritt::Toolbar7, true);
        }
        shell::FensterZeigen(dienste_.fenster.frmConditions);
    } else {
        if (h) {
            h->schalten(shell::Arbeitsschritt::Modell, true);
            h->schalten(shell::Arbeitsschritt::Stoechio, true);
        }
        shell::FensterZeigen(dienste_.fenster.frmKModell);
    }
}

void frmStoechioMatrix::cmdZeigeGleichungen_Click() {
    if (!zellenPruefen()) return;
    MatrixBau();
    const auto& p = projekt_;
    if (Stoechio_Test(p.komponenten, p.reaktionen) == -1) {
        zeigen(MatrixLeerMeldung());
        return;
    }
    TabFormel->show();
    // Picture1 (the cross) shows when Stoechio_Test is nonzero, and Picture2 (the tick) when it is
    // 0.
    const bool gut = Stoechio_Test(p.komponenten, p.reaktionen) == 0;
    for (int k = 0; k < 2; ++k) {
        Picture1[platz(k)]->setVisible(!gut);
        Picture2[platz(k)]->setVisible(gut);
    }
    labFormel_L->setText(q(GleichungenText(p.komponenten, p.reaktionen, true)));
    labFormel_K->setText(q(GleichungenText(p.komponenten, p.reaktionen, false)));
    aktuelleZelle(2, 2);
}

void frmStoechioMatrix::cmdTab_Click() { TabFormel->hide(); }

// StoechTestAus decides in stoechioTor whether a failed test blocks or only warns.
void frmStoechioMatrix::chkStoechTestAus_Click() { projekt_.optionen.StoechTestAus = chkStoechTestAus->isChecked(); }

// Brings the warning label and the check box in line with projekt_.optionen.StoechTestAus.
void frmStoechioMatrix::optionenAnwenden() {
    const bool aus = projekt_.optionen.StoechTestAus;
    lblTestWarnung->setVisible(aus);
    chkStoechTestAus->setChecked(aus);
}

// ---- closing ----------------------------------------------------------------------------------

void frmStoechioMatrix::cmdEsc_Click() { close(); }

void frmStoechioMatrix::cmdBackToStoffliste_Click() {
    close();
    shell::FensterZeigen(dienste_.fenster.frmStoffwahl);
}

// Every close, including the one from cmdWeiter_Click, goes through Form_QueryUnload and is always
// accepted.
void frmStoechioMatrix::closeEvent(QCloseEvent* ev) {
    Form_QueryUnload();
    ev->accept();
}

void frmStoechioMatrix::Form_QueryUnload() {
    // geladen_ makes this run once per Form_Load; a second close before reloading does nothing.
    if (!geladen_) return;
    geladen_ = false;
    auto& p = projekt_;
    // the choice as left in the window; typed factors not stored are dropped
    ArbeitsMatrixBilden(p.komponenten, p.reaktionen);
    // The Calc step follows ProjektKomplett; without a main window nothing is switched.
    if (auto* h = dienste_.haupt) h->schalten(shell::Arbeitsschritt::Calc, p.status.ProjektKomplett);
}

}  // namespace vestral::reaction
