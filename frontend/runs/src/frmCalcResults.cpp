/*
 * Builds and runs the result window of an equilibrium run: an upper frame with one row per active
 * reaction (delta(R)g0, K, Kp, extent of reaction), the solver's message lines, a column of output
 * units, a lower frame with the final mixture per phase, and the protocol and command buttons. All
 * rows for twelve reactions and twelve substances are built once and kept hidden. Form_Load sizes
 * the window and sets the input mode, and ResultFensterAktualisieren then shows and fills the
 * first r() and n() rows from the run result. When manual K entry or a run without database is
 * active, either the delta(R)g0 column or the K column is typed into. Its change handlers write
 * delta(R)g0 into the project and show the derived value in the other column, and
 * eingabeSpeicherbar checks the typed boxes before a run.
 */
#include "runs/frmCalcResults.hpp"
#include "shell/Platz.hpp"

#include "common/fixed_format.hpp"
#include "common/number_text.hpp"
#include "conditions/Bedingungen.hpp"
#include "runs/Ergebnisanzeige.hpp"
#include "runs/Statustexte.hpp"
#include "runs/Zahlformen.hpp"
#include "shell/Routinen.hpp"
#include "platform/MdiEinbettung.hpp"
#include "platform/Twips.hpp"
#include "platform/ZahlFeld.hpp"
#include "platform/Fettschrift.hpp"
#include "platform/QText.hpp"
#include "platform/Fenstertasten.hpp"
#include "platform/UiServices.hpp"

#include <algorithm>
#include <QComboBox>
#include <QEvent>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScrollArea>
#include <QSignalBlocker>
#include <QTimer>
#include <QVBoxLayout>

namespace vestral::runs {

namespace Phasenzustaende = projekt::Phasenzustaende;

namespace {

using platform::kTwips;
using platform::px;
using vestral::shell::platz;
using vestral::platform::q;

const QColor kWeiss(255, 255, 255);
const QColor kHellgelb(255, 255, 192);
const QColor kDunkelrot(128, 0, 0);

// Only sets the base colour when one is given: an invalid QColor, as textFarbe passes, leaves the
// background as it is and changes just the text colour.
void farben(QWidget* w, const QColor& grund, const QColor& text) {
    QPalette pal = w->palette();
    if (grund.isValid()) pal.setColor(QPalette::Base, grund);
    pal.setColor(QPalette::Text, text);
    w->setPalette(pal);
}
void textFarbe(QWidget* w, const QColor& text) { farben(w, QColor(), text); }

template <typename T>
T* benannt(T* w, const char* name) {
    w->setObjectName(QString::fromLatin1(name));
    return w;
}
template <typename T>
T* benannt(T* w, const char* name, int i) {
    // The indexed form gives names such as "txtK_3", so the twelve boxes of one column differ by
    // their suffix.
    w->setObjectName(QStringLiteral("%1_%2").arg(QString::fromLatin1(name)).arg(i));
    return w;
}

// Every value box starts as " 0" unless a text is given. Its width is held between 92 and 150
// pixels so that the grid columns stay comparable.
QLineEdit* box(QWidget* eltern, const char* name, int i, const QColor& grund, const QString& text = QStringLiteral(" 0")) {
    auto* b = benannt(new QLineEdit(text, eltern), name, i);
    farben(b, grund, Qt::black);
    b->setMinimumWidth(92);
    b->setMaximumWidth(150);
    return b;
}

QLabel* label(const QString& text, const char* name, QWidget* eltern = nullptr) {
    return benannt(new QLabel(text, eltern), name);
}

// Head "konstante  K" with its index and its coefficient letter set low behind it.
QHBoxLayout* kopfZeile(QLabel* text, QLabel* index, QLabel* zusatz) {
    auto* zeile = new QHBoxLayout;
    zeile->setSpacing(0);
    zeile->addWidget(text);
    zeile->addWidget(index, 0, Qt::AlignBottom);
    zeile->addWidget(zusatz, 0, Qt::AlignBottom);
    zeile->addStretch();
    return zeile;
}

// The delta(R)g0 box of reaction j as the run start takes it: a number the project keeps.
platform::BenanntesFeld deltaG0Feld(QLineEdit* box, int j) {
    const QString name = QStringLiteral("delta(R)g0 Reaktion %1").arg(j);
    // The check captures the box pointer and the name by value, because it runs later, when the
    // run start validates the box, not while this function is on the stack. It returns the
    // project's reason as text, empty when the value can be stored.
    return {box, name, [box, name](double g) {
                return q(DeltaG0NichtSpeicherbar(name.toStdString(), box->text().toStdString(), g));
            }};
}

}  // namespace

frmCalcResults::frmCalcResults(projekt::Projekt& projekt, stand::Laufstand& laeufe, stand::Grafikstand& grafik,
                               shell::Dienste& dienste, QWidget* parent)
    : QWidget(parent), projekt_(projekt), laeufe_(laeufe), grafik_(grafik), dienste_(dienste) {
    setObjectName(QStringLiteral("frmCalcResults"));
    setWindowTitle(QStringLiteral("  Berechnungsergebnis"));
    aufbauen();
    befehleVerbinden();
}

// Only twelve rows of each kind exist, so the project's counts are clamped: 15 active reactions
// give 12 and a negative count gives 0. Loops over rows therefore never index past the built
// boxes.
int frmCalcResults::r() const { return std::clamp<int>(projekt_.reaktionen.AnzahlReaktionenAktiv, 0, 12); }
int frmCalcResults::n() const { return std::clamp<int>(projekt_.komponenten.AnzahlStoffe, 0, 12); }

// ---- construction ----------------------------------------------------------------------------

void frmCalcResults::aufbauen() {
    // The reactions scroll when the window is lower than they need; the solver's lines under them
    // and the output column beside them stay whole, and give the reactions at least their height.
    // Below them the final mixture, with the protocol and the commands beside it in the room its
    // few columns leave: its substance rows get the window's height. A window lower or narrower
    // than all that needs scrolls as a whole in its sub-window, its scroll bars in view.
    auto* haupt = new QVBoxLayout(this);
    auto* oben = new QHBoxLayout;
    haupt->addLayout(oben);
    auto* links = new QVBoxLayout;
    oben->addLayout(links, 1);
    auto* reaktionen = new QWidget;
    auto* rahmen = new QVBoxLayout(reaktionen);
    rahmen->setContentsMargins(0, 0, 0, 0);
    reaktionsRahmenAufbauen(rahmen);
    // as low as the heads and a few reaction rows: the first row, its K among them, stays whole
    links->addWidget(new platform::Rollbereich(reaktionen, this, 12), 1);
    laufZeilenAufbauen(links);
    ausgabeSpalteAufbauen(oben, haupt);
    auto* unten = new QHBoxLayout;
    auto* mischung = new QVBoxLayout;
    endgemischAufbauen(mischung);
    unten->addLayout(mischung, 1);
    protokollUndBefehleAufbauen(unten);
    haupt->addLayout(unten, 1);
    // Runs last, when the heads exist: Label3 still reads " konstante  K" here, so the K boxes
    // first get the "Gleichgewichtskonstante" names.
    boxenBenennen();
}

// Each value box named by its row and column, so that assistive technology tells them apart; the
// mixture's columns by their heads as they stand.
void frmCalcResults::boxenBenennen() {
    // the two columns are constants or mass-action products, as their heads say
    const bool produkt = Label3->text().contains(QStringLiteral("produkt"));
    const QString k = produkt ? QStringLiteral("Gleichgewichtsprodukt Kx") : QStringLiteral("Gleichgewichtskonstante K");
    const QString kp = produkt ? QStringLiteral("Gleichgewichtsprodukt Kp") : QStringLiteral("Gleichgewichtskonstante Kp");
    optInput_K[1]->setAccessibleName(k + QStringLiteral(" eingeben"));
    // All twelve rows are named, shown or not, so a row that appears later already has its name.
    for (int j = 1; j <= 12; ++j) {
        const QString zeile = QStringLiteral("Reaktion %1: ").arg(j);
        txtdeltaG0[platz(j)]->setAccessibleName(zeile + QStringLiteral("delta(R)g0 in kJ/kmol"));
        txtK[platz(j)]->setAccessibleName(zeile + k);
        txtKp[platz(j)]->setAccessibleName(zeile + kp);
        txtXi[platz(j)]->setAccessibleName(zeile + QStringLiteral("Reaktionsfortschritt ξ in kmol"));
    }
    // Heads and sums are listed in the same column order as the four row boxes below, so index k
    // picks matching head, sum and box.
    const std::array<QLabel*, 4> koepfe = {lblPhaseV, lblPhaseGlob, lblPhaseL, lblPhasePur};
    const std::array<QLineEdit*, 4> summen = {txtSumV, txtSumGlob, txtSumL, txtSumPur};
    for (std::size_t k = 0; k < koepfe.size(); ++k) {
        // simplified() trims the head text and collapses its inner runs of spaces, so the spoken
        // name carries no stray blanks.
        const QString spalte = koepfe[k]->text().simplified();
        summen[k]->setAccessibleName(QStringLiteral("Σ: ") + spalte);
        for (int i = 1; i <= 12; ++i) {
            const std::array<QLineEdit*, 4> zeile = {txtNres_V[platz(i)], txtNres_Glob[platz(i)], txtNres_L[platz(i)],
                                                     txtNres_L0[platz(i)]};
            zeile[k]->setAccessibleName(QStringLiteral("Stoff %1: ").arg(i) + spalte);
        }
    }
}

void frmCalcResults::reaktionsRahmenAufbauen(QVBoxLayout* links) {
    // Upper frame: heads, then one row per chosen reaction.
    Frame1 = benannt(new QGroupBox(QStringLiteral("Freie Reaktions-Grundenthalpie(n), Gleichgewichtskonstante(n)")), "Frame1");
    auto* g1 = new QGridLayout(Frame1);
    Frame3 = benannt(new QGroupBox, "Frame3");
    auto* g3 = new QGridLayout(Frame3);
    // Index 0 opens the delta(R)g0 column for typing and index 1 the K column; the project flag
    // KEingabeDeltaG is true exactly when index 1 is chosen.
    optInput_K[0] = benannt(new QRadioButton, "optInput_K", 0);
    optInput_K[1] = benannt(new QRadioButton, "optInput_K", 1);
    // without captions: named after the column each one opens for typing
    optInput_K[0]->setAccessibleName(QStringLiteral("delta(R)g0 eingeben"));
    Label1 = label(QStringLiteral("delta(R)g0"), "Label1");
    Label4 = label(QStringLiteral("kJ/kmol"), "Label4");
    Label2 = label(QStringLiteral("Gleichgewichts-"), "Label2");
    Label3 = label(QStringLiteral(" konstante  K"), "Label3");
    Label7 = label(QStringLiteral("x"), "Label7");
    LabelPhi = label(QStringLiteral(" φ"), "LabelPhi");
    g3->addWidget(optInput_K[0], 0, 0, 2, 1);
    g3->addWidget(Label1, 0, 1);
    g3->addWidget(Label4, 1, 1);
    g3->addWidget(optInput_K[1], 0, 2, 2, 1);
    g3->addWidget(Label2, 0, 3);
    g3->addLayout(kopfZeile(Label3, Label7, LabelPhi), 1, 3);
    fraKp = benannt(new QGroupBox, "fraKp");
    auto* gKp = new QGridLayout(fraKp);
    Label9 = label(QStringLiteral("Gleichgewichts-"), "Label9");
    Label10 = label(QStringLiteral("konstante  K"), "Label10");
    Label11 = label(QStringLiteral("p"), "Label11");
    Label12 = label(QStringLiteral(" φ"), "Label12");
    gKp->addWidget(Label9, 0, 0);
    gKp->addLayout(kopfZeile(Label10, Label11, Label12), 1, 0);
    const QString kpTipp = QStringLiteral(" thermodynamische Gleichgewichtskonstante (dimensionslos!), vgl. auch Ergebnisliste ");
    for (QWidget* w : {static_cast<QWidget*>(fraKp), static_cast<QWidget*>(Label9), static_cast<QWidget*>(Label10),
                       static_cast<QWidget*>(Label11), static_cast<QWidget*>(Label12)})
        w->setToolTip(kpTipp);
    fraXi = benannt(new QGroupBox, "fraXi");
    auto* gXi = new QVBoxLayout(fraXi);
    lblXiHeader = label(QStringLiteral("Reaktionsfortschr. Xi"), "lblXiHeader");
    lblXiHeader2 = label(QStringLiteral("kmol"), "lblXiHeader2");
    gXi->addWidget(lblXiHeader);
    gXi->addWidget(lblXiHeader2);
    g1->addWidget(Frame3, 0, 1, 1, 2);
    g1->addWidget(fraKp, 0, 3);
    g1->addWidget(fraXi, 0, 4);
    // All twelve reaction rows are built now and hidden. ResultFensterAktualisieren shows only the
    // first r() of them, so a change of the reaction count needs no rebuild.
    for (int j = 1; j <= 12; ++j) {
        labNo[platz(j)] = benannt(new QLabel(QStringLiteral("%1").arg(j, 2)), "labNo", j);
        txtdeltaG0[platz(j)] = box(Frame1, "txtdeltaG0", j, kWeiss);
        txtK[platz(j)] = box(Frame1, "txtK", j, kWeiss);
        // Kp is only ever shown and never typed, hence read-only from the start.
        txtKp[platz(j)] = box(Frame1, "txtKp", j, kHellgelb);
        txtKp[platz(j)]->setReadOnly(true);
        txtXi[platz(j)] = box(Frame1, "txtXi", j, QColor(224, 224, 224), QStringLiteral("Xi"));
        txtXi[platz(j)]->setReadOnly(true);
        labNo[platz(j)]->setBuddy(txtdeltaG0[platz(j)]);
        g1->addWidget(labNo[platz(j)], j, 0);
        g1->addWidget(txtdeltaG0[platz(j)], j, 1);
        g1->addWidget(txtK[platz(j)], j, 2);
        g1->addWidget(txtKp[platz(j)], j, 3);
        g1->addWidget(txtXi[platz(j)], j, 4);
        // The filter handles focus and keys of both typed columns: it records the project value on
        // entry, selects the text, and moves Enter to the next row.
        txtdeltaG0[platz(j)]->installEventFilter(this);
        txtK[platz(j)]->installEventFilter(this);
        // textChanged also fires when code sets the text. ResultFensterAktualisieren blocks these
        // signals, and the handlers' own guards stop one column's update from feeding back into
        // the other.
        connect(txtdeltaG0[platz(j)], &QLineEdit::textChanged, this, [this, j] { txtdeltaG0_Change(j); });
        connect(txtK[platz(j)], &QLineEdit::textChanged, this, [this, j] { txtK_Change(j); });
        for (QWidget* w : {static_cast<QWidget*>(labNo[platz(j)]), static_cast<QWidget*>(txtdeltaG0[platz(j)]),
                           static_cast<QWidget*>(txtK[platz(j)]), static_cast<QWidget*>(txtKp[platz(j)]),
                           static_cast<QWidget*>(txtXi[platz(j)])})
            w->setVisible(false);
    }
    txtK[1]->setToolTip(QStringLiteral(" vgl. auch Ergebnisliste "));
    txtKp[1]->setToolTip(QStringLiteral(" vgl. auch Ergebnisliste "));
    // Grid row 0 holds the heads and rows 1 to 12 the reactions, so stretching row 13 keeps the
    // rows packed at the top.
    g1->setRowStretch(13, 1);
    g1->setColumnStretch(5, 1);
    fraXi->setVisible(false);
    lblXiHeader->setVisible(false);
    lblXiHeader2->setVisible(false);
    for (int k = 0; k < 2; ++k)
        connect(optInput_K[platz(k)], &QRadioButton::toggled, this, [this, k](bool an) {
            if (an && !laedt_) optInput_K_Click(k);
        });
    links->addWidget(Frame1, 1);
}

void frmCalcResults::laufZeilenAufbauen(QVBoxLayout* links) {
    // the solver's own lines of the last run: four in view, the rest scrolled to
    lblLaufZeilen = label(QStringLiteral("Meldungen von EQSOLV:"), "lblLaufZeilen");
    txtLaufZeilen = benannt(new QPlainTextEdit, "txtLaufZeilen");
    txtLaufZeilen->setReadOnly(true);
    // The fixed height follows the box's font, so changeEvent calls this again after a font or
    // style change.
    laufZeilenHoehe();
    txtLaufZeilen->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    lblLaufZeilen->setBuddy(txtLaufZeilen);
    for (QWidget* w : {static_cast<QWidget*>(lblLaufZeilen), static_cast<QWidget*>(txtLaufZeilen)}) {
        w->setVisible(false);
        links->addWidget(w);
    }
}

void frmCalcResults::ausgabeSpalteAufbauen(QHBoxLayout* oben, QVBoxLayout* haupt) {
    // Right of it: the output units, the vaporised fraction and the run command.
    auto* rechts = new QVBoxLayout;
    fraUnits = benannt(new QGroupBox(QStringLiteral(" Ausgabegrößen ")), "fraUnits");
    auto* gU = new QVBoxLayout(fraUnits);
    const char* einheiten[] = {"Stoffmenge n(i)/kmol", "Stoffmengenanteil x(i)", "Masse m(i)/kg", "Massenanteil ",
                               "V: Fugazität/kPa ;  L,S: Aktivität "};
    lblXiHeader1 = label(QStringLiteral("ξ"), "lblXiHeader1");
    Label8 = label(QStringLiteral("(i)"), "Label8");
    lblXiHeader1->setVisible(false);
    // The button index is the output-unit index kept in AusgabeEinheit and passed to
    // EndgemischTabelle, so the order of these five texts must not change.
    for (int k = 0; k < 5; ++k) {
        optResUnit[platz(k)] = benannt(new QRadioButton(QString::fromUtf8(einheiten[k])), "optResUnit", k);
        connect(optResUnit[platz(k)], &QRadioButton::toggled, this, [this, k](bool an) {
            if (an) optResUnit_Click(k);
        });
        // The fourth unit, mass fraction, gets the ξ and "(i)" labels set right behind its
        // caption.
        if (k == 3) {
            auto* zeile = new QHBoxLayout;
            zeile->setSpacing(0);
            zeile->addWidget(optResUnit[3]);
            zeile->addWidget(lblXiHeader1);
            zeile->addWidget(Label8);
            zeile->addStretch();
            gU->addLayout(zeile);
        } else {
            gU->addWidget(optResUnit[platz(k)]);
        }
    }
    optResUnit[4]->setToolTip(QStringLiteral(" Fugazität phi*(i)  = p(i) phi(i); Aktivität a(i) = x(i) f(i) "));
    rechts->addWidget(fraUnits);
    auto* eta = new QHBoxLayout;
    eta->setSpacing(0);
    lbleta1 = label(QStringLiteral("Verdampfungsgrad "), "lbleta1");
    lbleta2 = label(QStringLiteral("η"), "lbleta2");
    lbleta3 = label(QStringLiteral("V"), "lbleta3");
    txtEtaVText = benannt(new QLineEdit, "txtEtaVText");
    farben(txtEtaVText, QColor(224, 224, 224), Qt::black);
    txtEtaVText->setReadOnly(true);
    lbleta1->setBuddy(txtEtaVText);
    for (QWidget* w : {static_cast<QWidget*>(lbleta1), static_cast<QWidget*>(lbleta2), static_cast<QWidget*>(lbleta3),
                       static_cast<QWidget*>(txtEtaVText)}) {
        eta->addWidget(w);
        w->setVisible(false);  // vapour-liquid results only
    }
    rechts->addLayout(eta);
    cmdWeiter_2 = benannt(new QPushButton(QStringLiteral("Gleichgewichts- gemisch berechnen")), "cmdWeiter_2");
    cmdWeiter_2->setStyleSheet(QStringLiteral("background-color: rgb(192, 255, 192);"));
    cmdWeiter_2->setMinimumHeight(40);
    rechts->addWidget(cmdWeiter_2);
    rechts->addStretch();
    oben->addLayout(rechts);

    // The message label starts hidden with only its own name as text; the labels added to haupt
    // span the full window width below the upper part.
    lblMsg101 = label(QStringLiteral("lblMsg101"), "lblMsg101");
    lblMsg101->setAutoFillBackground(true);
    lblMsg101->setStyleSheet(QStringLiteral("background-color: rgb(255, 224, 192);"));
    lblMsg101->setWordWrap(true);
    lblMsg101->setVisible(false);
    haupt->addWidget(lblMsg101);
    lblStandardwerte = label(QString(), "lblStandardwerte");
    lblStandardwerte->setWordWrap(true);
    lblStandardwerte->setVisible(false);
    haupt->addWidget(lblStandardwerte);
}

void frmCalcResults::endgemischAufbauen(QVBoxLayout* haupt) {
    // Lower frame: the final mixture. The heads and the sum row stay in view; the substance rows
    // between them scroll when the window is lower than they need.
    fraResult = benannt(new QGroupBox(QStringLiteral("Endgemisch")), "fraResult");
    auto* rahmen = new QVBoxLayout(fraResult);
    // Heads, substance rows and sums sit in three separate grids so that only the rows scroll;
    // endgemischSpaltenAngleichen keeps their columns equally wide.
    kopfRaster_ = new QGridLayout;
    auto* zeilen = new QWidget;
    zeilenRaster_ = new QGridLayout(zeilen);
    zeilenRaster_->setContentsMargins(0, 0, 0, 0);
    zeilenRaster_->setVerticalSpacing(2);  // the separator lines between the rows space them
    summenRaster_ = new QGridLayout;
    rahmen->addLayout(kopfRaster_);
    // as low as one row, so that the sums stay in view in a low window or with a large font
    auto* rollbereich = new platform::Rollbereich(zeilen, fraResult, 2);
    rollbereich->setObjectName(QStringLiteral("Stoffzeilen"));
    rahmen->addWidget(rollbereich);
    rahmen->addLayout(summenRaster_);
    rahmen->addStretch(1);  // room to spare lies below the sums, which stay under the last row
    endgemischKoepfe();
    endgemischZeilen(zeilen);
    endgemischSummen();
    // The whole frame starts hidden, like the row boxes inside it.
    fraResult->setVisible(false);
    Line1 = benannt(new QFrame, "Line1");
    Line1->setFrameShape(QFrame::HLine);
    haupt->addWidget(Line1);
    haupt->addWidget(fraResult, 1);
}

void frmCalcResults::endgemischKoepfe() {
    lblPhaseV = label(QStringLiteral("V-Phase"), "lblPhaseV");
    lblPhaseGlob = label(QStringLiteral("global"), "lblPhaseGlob");
    lblPhaseL = label(QStringLiteral("L-Phase"), "lblPhaseL");
    lblPhasePur = label(QStringLiteral("Reinstoff- Phase(n)"), "lblPhasePur");
    lblPhasePur->setVisible(false);
    kopfRaster_->addWidget(new QWidget, 0, 0);  // above the row titles: keeps the first column
    kopfRaster_->addWidget(lblPhaseV, 0, 1);
    kopfRaster_->addWidget(lblPhaseGlob, 0, 2);
    kopfRaster_->addWidget(lblPhaseL, 0, 3);
    kopfRaster_->addWidget(lblPhasePur, 0, 4);
}

void frmCalcResults::endgemischZeilen(QWidget* zeilen) {
    for (int i = 1; i <= 12; ++i) {
        // One-digit numbers get a leading space, so " Stoff 9" and "Stoff 10" have the same
        // length.
        labNoRes[platz(i)] = benannt(new QLabel(i < 10 ? QStringLiteral(" Stoff %1").arg(i) : QStringLiteral("Stoff %1").arg(i)),
                                  "labNoRes", i);
        labNoRes[platz(i)]->setVisible(false);
        txtNres_V[platz(i)] = box(zeilen, "txtNres_V", i, QColor(192, 255, 255));
        txtNres_Glob[platz(i)] = box(zeilen, "txtNres_Glob", i, kHellgelb);
        txtNres_L[platz(i)] = box(zeilen, "txtNres_L", i, QColor(192, 255, 192));
        txtNres_L0[platz(i)] = box(zeilen, "txtNres_L0", i, QColor(224, 224, 224));
        labNoRes[platz(i)]->setBuddy(txtNres_V[platz(i)]);
        StoffLine[platz(i)] = benannt(new QFrame, "StoffLine", i);
        StoffLine[platz(i)]->setFrameShape(QFrame::HLine);
        // Substance i takes grid row 2i-1 and its separator row 2i: substance 1 uses rows 1 and 2,
        // substance 12 rows 23 and 24, so row 25 is the first free row.
        zeilenRaster_->addWidget(labNoRes[platz(i)], 2 * i - 1, 0);
        int spalte = 1;
        for (QLineEdit* b : {txtNres_V[platz(i)], txtNres_Glob[platz(i)], txtNres_L[platz(i)], txtNres_L0[platz(i)]}) {
            b->setReadOnly(true);
            b->setVisible(false);
            zeilenRaster_->addWidget(b, 2 * i - 1, spalte++);
        }
        zeilenRaster_->addWidget(StoffLine[platz(i)], 2 * i, 0, 1, 5);
        StoffLine[platz(i)]->setVisible(false);
    }
    zeilenRaster_->setRowStretch(25, 1);  // rows at the top when the area is higher than they need
}

void frmCalcResults::endgemischSummen() {
    labsum = label(QStringLiteral("      Σ"), "labsum");
    summenRaster_->addWidget(labsum, 0, 0);
    int spalte = 1;
    // The name index is spalte-1 read before spalte is incremented, so the four sums take names 0
    // to 3 while landing in grid columns 1 to 4.
    for (auto** s : {&txtSumV, &txtSumGlob, &txtSumL, &txtSumPur}) {
        static const char* namen[] = {"txtSumV", "txtSumGlob", "txtSumL", "txtSumPur"};
        *s = box(fraResult, namen[spalte - 1], 0, QColor(255, 192, 128));
        (*s)->setObjectName(QString::fromLatin1(namen[spalte - 1]));
        (*s)->setReadOnly(true);
        // The object name is set again because box() appends "_0"; the sums keep their plain
        // names.
        summenRaster_->addWidget(*s, 0, spalte++);
    }
}

// The heads, the substance rows and the sums lie in three grids: each column gets the width its
// widest control in any of them needs, so the columns line up.
void frmCalcResults::endgemischSpaltenAngleichen() {
    // Only widgets spanning a single column in columns 0 to 4 count. An item without a widget
    // gives null and is skipped.
    const std::array<QGridLayout*, 3> raster = {kopfRaster_, zeilenRaster_, summenRaster_};
    std::array<int, 5> breiten{};
    for (QGridLayout* g : raster)
        for (int k = 0; k < g->count(); ++k) {
            int zeile = 0, spalte = 0, zeilen = 0, spalten = 0;
            g->getItemPosition(k, &zeile, &spalte, &zeilen, &spalten);
            QWidget* w = g->itemAt(k)->widget();
            if (w && spalten == 1 && spalte < 5)  // the separator lines span the row
                breiten[platz(spalte)] = std::max(breiten[platz(spalte)], w->sizeHint().width());
        }
    for (QGridLayout* g : raster) {
        // A minimum width is set rather than a fixed one, so a column can still grow if its own
        // grid needs more.
        for (int spalte = 0; spalte < 5; ++spalte) g->setColumnMinimumWidth(spalte, breiten[platz(spalte)]);
        g->setColumnStretch(5, 1);  // the columns keep their width, the rest stays empty
    }
}

void frmCalcResults::protokollUndBefehleAufbauen(QHBoxLayout* unten) {
    // Protocol frame above the commands, narrow enough to stand beside the mixture.
    auto* seite = new QVBoxLayout;
    fraProtokoll = benannt(new QGroupBox(QStringLiteral("Ergebnis-Protokoll schreiben ")), "fraProtokoll");
    auto* gP = new QGridLayout(fraProtokoll);
    fraSep = benannt(new QGroupBox(QStringLiteral("Trennzeichen für CSV-Datei")), "fraSep");
    auto* gS = new QVBoxLayout(fraSep);
    cmbSep = benannt(new QComboBox, "cmbSep");
    cmbSep->setToolTip(QStringLiteral(" Semikolon empfohlen "));
    gS->addWidget(cmbSep);
    cmdProtokoll = benannt(new QPushButton(QStringLiteral("Berechnungsergebnis schreiben")), "cmdProtokoll");
    cmdOpenNew = benannt(new QPushButton(QStringLiteral("schließen / neues File öffnen\nund Protokoll in Clipboard kopieren ")),
                         "cmdOpenNew");
    Label6 = label(QStringLiteral("File geöffnet:"), "Label6");
    lblProtText2 = label(QString(), "lblProtText2");
    Label5 = label(QStringLiteral("als EXCEL-lesbares File und in Clipboard"), "Label5");
    // one control under the other: the frame stays narrow
    gP->addWidget(fraSep, 0, 0, 1, 2);
    gP->addWidget(cmdProtokoll, 1, 0, 1, 2);
    gP->addWidget(cmdOpenNew, 2, 0, 1, 2);
    gP->addWidget(Label6, 3, 0);
    gP->addWidget(lblProtText2, 3, 1);
    gP->addWidget(Label5, 4, 0, 1, 2);
    seite->addWidget(fraProtokoll);
    auto* knoepfe = new QGridLayout;
    cmdDetails = benannt(new QPushButton(QStringLiteral("Ergebnis-Liste")), "cmdDetails");
    cmdDetails->setToolTip(QStringLiteral(" Gesamtübersicht Vorgaben, Ergebnisse  "));
    platform::StandardKnopf(this, cmdDetails);
    cmdDetails->setVisible(false);
    cmdThAnalysis = benannt(new QPushButton(QStringLiteral("Thermodynamische Analyse")), "cmdThAnalysis");
    cmdGFenster = benannt(new QPushButton(QStringLiteral("Funktion G für V-L-Systeme")), "cmdGFenster");
    cmdGFenster->setToolTip(QStringLiteral(" nur aktiv im Fall heterogener Systeme (V - L) "));
    cmdGrafik = benannt(new QPushButton(QStringLiteral("Diagramm Fu(Xi)")), "cmdGrafik");
    cmdGrafik->setToolTip(QStringLiteral(" thermodynamische Funktion vs. Reaktionsfortschritt "));
    cmdEndCalc = benannt(new QPushButton(QStringLiteral("Berechnung abschließen")), "cmdEndCalc");
    cmdExit101 = benannt(new QPushButton(QStringLiteral("Schließen <Esc>")), "cmdExit101");
    // EscapeKnopf ties this button to the Escape key, as its caption "<Esc>" says.
    platform::EscapeKnopf(cmdExit101);
    for (QPushButton* b : {cmdEndCalc, cmdExit101})
        b->setStyleSheet(QStringLiteral("background-color: rgb(192, 255, 192);"));
    // Closing goes through cmdExit101_Click, which unloads the window through the shared window
    // registry.
    connect(cmdExit101, &QPushButton::clicked, this, [this] { cmdExit101_Click(); });
    knoepfe->addWidget(cmdDetails, 0, 0);
    knoepfe->addWidget(cmdThAnalysis, 0, 1);
    knoepfe->addWidget(cmdGFenster, 1, 0);
    knoepfe->addWidget(cmdGrafik, 1, 1);
    knoepfe->addWidget(cmdExit101, 2, 0);
    knoepfe->addWidget(cmdEndCalc, 2, 1);
    seite->addLayout(knoepfe);
    seite->addStretch(1);
    unten->addLayout(seite);
}

// ---- load and activation -----------------------------------------------------------------

int frmCalcResults::twipsHoehe(const QWidget* w) const {
    // A height set through hoeheSetzen is kept as a widget property in twips. Without one, the
    // current pixel height is converted with kTwips.
    const QVariant v = w->property("hoeheTwips");
    return v.isValid() ? v.toInt() : w->height() * kTwips;
}

// Stores the design height first, so the recursive calls below and twipsHoehe read it. For the
// window itself, the call fits all rows, re-applies the frames' heights and resizes; for a frame,
// it only sets the minimum height.
void frmCalcResults::hoeheSetzen(QWidget* w, int twips) {
    w->setProperty("hoeheTwips", twips);
    if (w == this) {
        // the scroll areas learn now which rows are shown, not when their layout requests
        // arrive: a window of fewer rows gets lower at once, a frame of more rows higher
        endgemischSpaltenAngleichen();
        // Each scroll area and every widget between it and this window drop their cached size
        // hints, so the sizeHint read below already reflects the rows now shown.
        for (auto* rollbereich : findChildren<QScrollArea*>())
            for (QWidget* x = rollbereich; x && x != this; x = x->parentWidget()) x->updateGeometry();
        // the frames' rows may have changed since their heights were set
        for (QWidget* rahmen : {static_cast<QWidget*>(Frame1), static_cast<QWidget*>(fraResult)})
            if (rahmen->property("hoeheTwips").isValid()) hoeheSetzen(rahmen, twipsHoehe(rahmen));
        // Never below what the controls need, so nothing is clipped; the frames shown or hidden
        // since the layout last ran count as they stand now.
        if (QLayout* l = layout()) l->activate();
        // The window takes the larger of the design height and what its layout needs. For example,
        // a design of 7860 twips that converts to fewer pixels than the size hint yields the size
        // hint.
        const int hoehe = std::max(px(twips), sizeHint().height());
        // Inside an MDI sub-window the frame is resized through the sub-window; a free-standing
        // window resizes itself. The width stays as it is either way.
        if (platform::Unterfenster(this))
            platform::UnterfensterGroesse(this, QSize(width(), hoehe));
        else
            resize(width(), hoehe);
    } else {
        // the design height, or what the frame's shown rows need; the final mixture's rows
        // scroll, so its frame takes what room is left when the window cannot grow
        w->setMinimumHeight(0);
        if (w != fraResult) w->setMinimumHeight(std::max(px(twips), w->minimumSizeHint().height()));
    }
}

// The box of the solver's lines: four lines high whatever room the window has, never below what
// the box itself needs.
void frmCalcResults::laufZeilenHoehe() {
    // For example, a line spacing of 15 pixels and a frame width of 1 give 60 + 2 + 4 = 66 pixels.
    const int vier = txtLaufZeilen->fontMetrics().lineSpacing() * 4 + 2 * txtLaufZeilen->frameWidth() + 4;
    txtLaufZeilen->setFixedHeight(std::max(vier, txtLaufZeilen->minimumSizeHint().height()));
}

// Called before the window is shown: it fills the protocol path, sets the heights, output unit,
// input mode and separator list, and leaves the rows hidden until the results are shown.
void frmCalcResults::Form_Load() {
    auto& p = projekt_;
    // laedt_ stays true while the radio buttons are set, so their toggled handlers do not act on
    // the intermediate states.
    laedt_ = true;
    lblProtText2->setText(q(laeufe_.Aufzeichnung.ProtokollPfad));
    if (p.status.OhneDatenbank) {
        laeufe_.Ergebnis.ErgT = p.bedingungen.TSystem;
        laeufe_.Ergebnis.ErgP = p.bedingungen.pSystem;
        lblPhaseGlob->setEnabled(false);
        txtSumGlob->setEnabled(false);
    }
    // The frame heights grow by 250 twips per row. With 3 reactions and 4 substances, Frame1 gets
    // 950 + 750 = 1700 and fraResult 1400 + 1000 = 2400, so the window below gets 2400 + 1700 +
    // 3760 = 7860. The frames must be set first, because the window reads their stored values.
    hoeheSetzen(Frame1, 950 + 250 * r());
    hoeheSetzen(fraResult, 1400 + 250 * n());
    hoeheSetzen(this, twipsHoehe(fraResult) + twipsHoehe(Frame1) + 3760);
    lblMsg101->setVisible(false);
    cmdThAnalysis->setVisible(false);
    cmdGFenster->setEnabled(p.bedingungen.PhasenZustand == Phasenzustaende::DampfFluessig);
    // A stored unit outside 0 to 4 is clamped, so a button always exists for it.
    const int einheit = std::clamp<int>(laeufe_.AusgabeEinheit, 0, 4);
    // Checking a button that is already checked emits no toggled signal, so the click handler is
    // called directly in that case; otherwise the toggled connection calls it.
    if (optResUnit[platz(einheit)]->isChecked()) optResUnit_Click(einheit);
    else optResUnit[platz(einheit)]->setChecked(true);
    // The button matching the project flag is checked while laedt_ blocks its handler; the click
    // is then made explicitly once laedt_ is false.
    const int eingabe = p.bedingungen.KEingabeDeltaG ? 1 : 0;
    optInput_K[platz(eingabe)]->setChecked(true);
    laedt_ = false;
    optInput_K_Click(eingabe);
    // The input-mode buttons are shown only with manual K entry; the Fu(Xi) diagram button is
    // shown only without it.
    optInput_K[0]->setVisible(p.optionen.ManuellK);
    optInput_K[1]->setVisible(p.optionen.ManuellK);
    cmdGrafik->setVisible(!p.optionen.ManuellK);
    eingabeSpalten();
    // Cleared first, so a repeated load does not add the three separators again.
    cmbSep->clear();
    cmbSep->addItems({QStringLiteral("Semikolon"), QStringLiteral("Komma"), QStringLiteral("Tab")});
    trennzeichenWaehlen();
    // The "close / open new file" command is only usable while a protocol file is open.
    cmdOpenNew->setEnabled(laeufe_.Aufzeichnung.ProtokollOffen);
}

void frmCalcResults::trennzeichenWaehlen() {
    const std::string& t = projekt_.optionen.Trennzeichen;
    // A comma selects index 1 and a tab index 2; any other stored separator, including an empty
    // one, selects semicolon.
    cmbSep->setCurrentIndex(t == "," ? 1 : t == "\t" ? 2 : 0);
}

// Typed column white and editable, the derived one light yellow and read-only; both read-only
// without own values.
void frmCalcResults::eingabeSpalten() {
    const auto& p = projekt_;
    // Typing is allowed with manual K entry or a run without database; otherwise both columns end
    // up read-only and light yellow.
    const bool eingabe = p.optionen.ManuellK || p.status.OhneDatenbank;
    const bool kGetippt = optInput_K[1]->isChecked();
    for (int j = 1; j <= 12; ++j) {
        // When typing is allowed, exactly one of the two columns is open: delta(R)g0 unless the K
        // button is checked.
        const bool dgOffen = eingabe && !kGetippt, kOffen = eingabe && kGetippt;
        txtdeltaG0[platz(j)]->setReadOnly(!dgOffen);
        txtK[platz(j)]->setReadOnly(!kOffen);
        // The current text colour is passed back in, so a dark red error colour set by the change
        // handlers survives the repaint of the background.
        farben(txtdeltaG0[platz(j)], dgOffen ? kWeiss : kHellgelb, txtdeltaG0[platz(j)]->palette().color(QPalette::Text));
        farben(txtK[platz(j)], kOffen ? kWeiss : kHellgelb, txtK[platz(j)]->palette().color(QPalette::Text));
    }
}

void frmCalcResults::Form_Activate() {
    const auto& p = projekt_;
    trennzeichenWaehlen();
    // The fifth unit reads as partial pressure for an ideal-gas vapour model and as fugacity
    // otherwise; this is redone on each activation because the model can change between runs.
    if (p.modelle.DampfModell == projekt::Dampfphasenmodell::Idealgas) {
        optResUnit[4]->setText(QStringLiteral("V: Partialdruck/kPa;  L,S: Aktivität"));
        optResUnit[4]->setToolTip(QStringLiteral(" Partialdruck p(i)  = x(i) * p; Aktivität a(i) = x(i) * f(i) "));
    } else {
        optResUnit[4]->setText(QStringLiteral("V: Fugazität/kPa;  L,S: Aktivität"));
        optResUnit[4]->setToolTip(QStringLiteral(" Fugazität p*(i)  = p(i) * phi(i); Aktivität a(i) = x(i) * f(i) "));
    }
    // Focus goes to the first box of the typed column, and only if that box is shown.
    QLineEdit* ziel = optInput_K[0]->isChecked() ? txtdeltaG0[1] : txtK[1];
    if (ziel->isVisible()) ziel->setFocus();
}

void frmCalcResults::showEvent(QShowEvent* e) {
    QWidget::showEvent(e);
    // Widths are aligned again on each show because sizeHint depends on the texts and font in use
    // at that moment.
    endgemischSpaltenAngleichen();
    Form_Activate();
}

void frmCalcResults::changeEvent(QEvent* e) {
    QWidget::changeEvent(e);
    // A new font or style changes text widths and line spacing, so the column widths and the
    // four-line box height are computed again.
    if (e->type() == QEvent::FontChange || e->type() == QEvent::StyleChange) {
        endgemischSpaltenAngleichen();
        laufZeilenHoehe();
    }
    // Any activation of the window repeats the Form_Activate work, as showing it does.
    if (e->type() == QEvent::ActivationChange && isActiveWindow()) Form_Activate();
}

void frmCalcResults::cmdExit101_Click() {
    // The window is unloaded through the registry entry, and only when one is registered.
    if (dienste_.fenster.frmCalcResults) dienste_.fenster.frmCalcResults->entladen();
}

// ---- refresh of the upper frame ------------------------------------------------------------

void frmCalcResults::ResultFensterAktualisieren(int status) {
    auto& p = projekt_;
    // Without a database, the result temperature and pressure are the system's own, copied before
    // any row is formatted from them.
    if (p.status.OhneDatenbank) {
        laeufe_.Ergebnis.ErgT = p.bedingungen.TSystem;
        laeufe_.Ergebnis.ErgP = p.bedingungen.pSystem;
    }
    // The Kp column appears only when the Kp sum is positive and the vapour amount is above 1e-8.
    const bool kp = laeufe_.Ergebnis.ErgKpSumme.significand() > 0 && laeufe_.Ergebnis.SummeNV > 1e-8;
    fraKp->setVisible(kp);
    // The extent column is shown for a status of 0 or less, or 99 and above, except 162 to 165,
    // and only without manual K. For example, status 0 shows it, while 50 and 163 do not.
    const bool xi = (status <= 0 || status >= 99) && !p.optionen.ManuellK && !(status >= 162 && status <= 165);
    for (int j = 1; j <= r(); ++j) {
        if (xi) {
            for (QWidget* w : {static_cast<QWidget*>(txtXi[platz(j)]), static_cast<QWidget*>(fraXi),
                               static_cast<QWidget*>(lblXiHeader), static_cast<QWidget*>(lblXiHeader1),
                               static_cast<QWidget*>(lblXiHeader2)})
                w->setVisible(true);
        }
        // Each row's K text starts black again, so a colour from an earlier run does not stay.
        textFarbe(txtK[platz(j)], Qt::black);
        labNo[platz(j)]->setVisible(true);
        labNo[platz(j)]->setText(QStringLiteral("Reaktion %1").arg(j));
        txtdeltaG0[platz(j)]->setVisible(true);
        txtK[platz(j)]->setVisible(true);
        // ErgebnisZeile yields the texts of row j and whether the row is an error, a marked value
        // or normal. The last argument tells it when the run ended with a phase used up.
        const Reaktionszeile z = ErgebnisZeile(p.reaktionen, p.bedingungen, laeufe_.Ergebnis, j, status == kStatusPhaseAufgebraucht);
        // Shown values are no input: the boxes' change handlers would take back rounded values.
        const QSignalBlocker sperreK(txtK[platz(j)]), sperreG(txtdeltaG0[platz(j)]);
        // On an error, only K is shown, in dark red, and delta(R)g0 only when the row has a text
        // for it; Kp keeps its earlier text.
        if (z.art == Reaktionszeile::Art::Fehler) {
            textFarbe(txtK[platz(j)], kDunkelrot);
            platform::ZahlZeigen(txtK[platz(j)], q(z.k));
            if (!z.deltaG0.empty()) platform::ZahlZeigen(txtdeltaG0[platz(j)], q(z.deltaG0));
        } else {
            platform::ZahlZeigen(txtdeltaG0[platz(j)], q(z.deltaG0));
            platform::ZahlZeigen(txtK[platz(j)], q(z.k));
            if (z.art == Reaktionszeile::Art::Marke) textFarbe(txtK[platz(j)], QColor(255, 0, 0));
            txtKp[platz(j)]->setText(q(z.kp));
        }
        // Kp boxes follow the same rule as the Kp head, row by row.
        txtKp[platz(j)]->setVisible(kp);
    }
    // The pure-phase sum appears when either a solid or a liquid pure phase is active.
    txtSumPur->setVisible(p.bedingungen.ReinphaseSAktiv || p.bedingungen.ReinphaseLAktiv);
    const std::string standard = StandardwerteHinweis(p, laeufe_.Reinstofflauf);
    lblStandardwerte->setText(q(standard));
    lblStandardwerte->setVisible(!standard.empty());
    // The solver lines are joined with newlines. Empty text hides both the label and the box, so
    // no empty message area remains.
    const std::string solver = LaufZeilenText(laeufe_.Ergebnis, "\n");
    txtLaufZeilen->setPlainText(q(solver));
    lblLaufZeilen->setVisible(!solver.empty());
    txtLaufZeilen->setVisible(!solver.empty());
    // Rows are coloured by each substance's pure-phase flags before the heads are relabelled.
    for (int i = 1; i <= n(); ++i) zeileFaerben(i);
    // The heads must be rewritten before boxenBenennen below, which reads Label3 to choose between
    // constant and product names.
    kopfBeschriften();
    txtEtaVText->setText(q(conditions::Zahltext(laeufe_.Ergebnis.ErgEtaV)));
    for (QWidget* w : {static_cast<QWidget*>(lbleta1), static_cast<QWidget*>(lbleta2),
                       static_cast<QWidget*>(lbleta3), static_cast<QWidget*>(txtEtaVText)})
        w->setVisible(p.bedingungen.PhasenZustand == Phasenzustaende::DampfFluessig);
    boxenBenennen();  // the heads of the mixed and pure phases follow the run
}

void frmCalcResults::zeileFaerben(int i) {
    const auto& p = projekt_;
    // A solid pure phase takes precedence over a liquid one when both flags are set.
    const bool s = p.komponenten.Stoffe.oderLeer(i).ReinphaseS;
    const bool l = p.komponenten.Stoffe.oderLeer(i).ReinphaseL;
    for (QLineEdit* b : {txtNres_V[platz(i)], txtNres_Glob[platz(i)], txtNres_L[platz(i)], txtNres_L0[platz(i)]}) {
        // Solid pure-phase rows turn black with white text and liquid ones navy with white text.
        // Other rows only get black text, except the pure-phase column, which keeps its colours.
        if (s) farben(b, Qt::black, Qt::white);
        else if (l) farben(b, QColor(0, 0, 128), Qt::white);
        else if (b != txtNres_L0[platz(i)]) textFarbe(b, Qt::black);
    }
}

void frmCalcResults::kopfBeschriften() {
    const auto& p = projekt_;
    // The heads are reset to "constant K φ" first, so each case below only states how it differs.
    Label3->setText(QStringLiteral(" konstante  K"));
    Label10->setText(QStringLiteral("konstante  K"));
    LabelPhi->setVisible(true);
    Label12->setVisible(true);
    LabelPhi->setText(QStringLiteral(" φ"));
    // Liquid and vapour are counted as present when their result amounts are positive.
    const bool nl = laeufe_.Ergebnis.SummeNL > 0, nv = laeufe_.Ergebnis.SummeNV > 0;
    auto produkt = [&] {
        Label3->setText(QStringLiteral(" produkt  K"));
        Label10->setText(QStringLiteral("produkt  K"));
    };
    // For example, a vapour-liquid run with both phases present and an ideal-gas vapour shows
    // "produkt K" with no φ in either column. The same case with a non-ideal vapour keeps
    // "konstante K φ".
    switch (p.bedingungen.PhasenZustand) {
    case Phasenzustaende::Gas:
        if (p.modelle.DampfModell == projekt::Dampfphasenmodell::Idealgas) {
            LabelPhi->setVisible(false);
            Label12->setVisible(false);
        }
        break;
    case Phasenzustaende::Fluessig:
        // A non-ideal liquid shows f for activity coefficients in the K head only; an ideal
        // mixture hides that letter, while the Kp head keeps its φ.
        if (p.modelle.GEModell != projekt::Aktivitaetsmodell::IdealeMischung) LabelPhi->setText(QStringLiteral(" f"));
        else LabelPhi->setVisible(false);
        break;
    case Phasenzustaende::DampfFluessig:
        if (nl && nv && p.modelle.DampfModell == projekt::Dampfphasenmodell::Idealgas) {
            produkt();
            LabelPhi->setVisible(false);
            Label12->setVisible(false);
        } else if (nl && !nv && p.modelle.GEModell != projekt::Aktivitaetsmodell::IdealeMischung) {
            LabelPhi->setText(QStringLiteral(" f"));
        } else if (nl && !nv) {
            produkt();
            LabelPhi->setVisible(false);
        } else if (!nl && nv && p.modelle.DampfModell == projekt::Dampfphasenmodell::Idealgas) {
            produkt();
            LabelPhi->setVisible(false);
            Label12->setVisible(false);
        }
        break;
    default: break;
    }
}

// ---- output units ------------------------------------------------------------------------

void frmCalcResults::optResUnit_Click(int index) {
    auto& p = projekt_;
    // The chosen unit is kept in the run state, so the next Form_Load checks the same button.
    laeufe_.AusgabeEinheit = static_cast<std::int16_t>(index);
    platform::FettWahl(optResUnit, index);
    for (QLabel* l : {lblXiHeader1, Label8}) platform::FettSetzen(l, index == 3);
    // EndgemischTabelle yields, per substance, the texts for global, V, L and pure phase in that
    // order, plus the four sums and whether the global column applies. zeilenWerte_ is handed in
    // with them.
    const Endgemischtabelle t = EndgemischTabelle(p.komponenten, p.bedingungen, p.status, laeufe_.Ergebnis, index, zeilenWerte_);
    lblPhaseGlob->setEnabled(t.globalAktiv);
    txtSumGlob->setEnabled(!p.status.OhneDatenbank);
    for (int i = 1; i <= n(); ++i) {
        // The row texts are written in table order: entry 0 goes to the global box, 1 to V, 2 to L
        // and 3 to the pure-phase box.
        const auto& z = t.zeilen[platz(i)];
        txtNres_Glob[platz(i)]->setEnabled(t.globalAktiv);
        txtNres_Glob[platz(i)]->setText(q(z[0]));
        txtNres_V[platz(i)]->setText(q(z[1]));
        txtNres_L[platz(i)]->setText(q(z[2]));
        txtNres_L0[platz(i)]->setText(q(z[3]));
    }
    // The sums are written only when there is at least one substance.
    if (n() > 0) {
        txtSumGlob->setText(q(t.summen[0]));
        txtSumV->setText(q(t.summen[1]));
        txtSumL->setText(q(t.summen[2]));
        txtSumPur->setText(q(t.summen[3]));
    }
}

// ---- equilibrium-constant input ----------------------------------------------------------

void frmCalcResults::optInput_K_Click(int index) {
    auto& p = projekt_;
    // Without manual K and with a database, nothing can be typed, so the input mode and the
    // project flag stay as they are.
    if (!p.optionen.ManuellK && !p.status.OhneDatenbank) return;
    // KEingabeDeltaG becomes true when K is typed (index 1) and false when delta(R)g0 is typed
    // (index 0); both change handlers test it.
    p.bedingungen.KEingabeDeltaG = index == 1;
    eingabeSpalten();
    // Focus moves to the first box of the column just opened, if that box is shown.
    QLineEdit* ziel = index == 1 ? txtK[1] : txtdeltaG0[1];
    if (ziel->isVisible()) ziel->setFocus();
}

void frmCalcResults::txtdeltaG0_Change(int j) {
    auto& p = projekt_;
    // Acts only while delta(R)g0 is the typed column and the project has a delta(R)g0 entry for
    // row j. Filling txtK below therefore fires txtK_Change, which returns at once because
    // KEingabeDeltaG is false.
    if (!(p.optionen.ManuellK || p.status.OhneDatenbank) || p.bedingungen.KEingabeDeltaG || j >= static_cast<int>(p.reaktionen.DeltaRG0.size())) return;
    textFarbe(txtK[platz(j)], Qt::black);
    // FeldZahl reads the box as a number; the check below decides whether that number can be
    // stored.
    const double g = platform::FeldZahl(txtdeltaG0[platz(j)]);
    // a text that is no number, or a value the project cannot keep, is not stored, the value the
    // box had when entered stays; the run start names it
    if (!DeltaG0NichtSpeicherbar({}, {}, g).empty()) {
        // The value from entry is restored only when it was recorded for this same row.
        if (deltaG0BeimEintritt_.first == j) p.reaktionen.DeltaRG0[platz(j)] = deltaG0BeimEintritt_.second;
        textFarbe(txtK[platz(j)], kDunkelrot);
        platform::ZahlZeigen(txtK[platz(j)], q(kUeberlauf));
        return;
    }
    p.reaktionen.DeltaRG0[platz(j)] = g;
    // K follows from delta(R)g0 and the system temperature. An empty result means no K can be
    // shown, and the box gets the overflow text in dark red.
    const auto k = KAusDeltaG0(g, p.bedingungen.TSystem);
    if (!k) textFarbe(txtK[platz(j)], kDunkelrot);
    // the K column shows the project's value: taken over as an input, it keeps it
    platform::ZahlZeigen(txtK[platz(j)], k ? q(KText(*k)) : q(kUeberlauf));
}

void frmCalcResults::txtK_Change(int j) {
    auto& p = projekt_;
    // The mirror of txtdeltaG0_Change: it acts only while K is typed. Filling txtdeltaG0 below
    // fires that handler, which returns because KEingabeDeltaG is true.
    if (!(p.optionen.ManuellK || p.status.OhneDatenbank) || !p.bedingungen.KEingabeDeltaG || j >= static_cast<int>(p.reaktionen.DeltaRG0.size())) return;
    textFarbe(txtdeltaG0[platz(j)], Qt::black);
    // a K as the window showed it stands for the value it was filled from
    if (platform::WieGezeigt(txtK[platz(j)])) {
        if (deltaG0BeimEintritt_.first == j) p.reaktionen.DeltaRG0[platz(j)] = deltaG0BeimEintritt_.second;
        return;
    }
    // a text that is no number, a K of 0 or less or beyond the box's bounds gives no delta(R)g0;
    // the run start names it (the value the box had when entered stays)
    const auto k = KAusText(txtK[platz(j)]->text().toStdString());
    // A K at the bound of the exponent field is not converted, so it never yields a delta(R)g0.
    const auto g = k && !atExponentFieldBound(*k) ? DeltaG0AusK(*k, p.bedingungen.TSystem) : std::nullopt;
    // Only a delta(R)g0 that the project can store is written; any other outcome falls back to the
    // value from entry.
    if (g && DeltaG0NichtSpeicherbar({}, {}, *g).empty()) {
        p.reaktionen.DeltaRG0[platz(j)] = *g;
    } else {
        if (deltaG0BeimEintritt_.first == j) p.reaktionen.DeltaRG0[platz(j)] = deltaG0BeimEintritt_.second;
        textFarbe(txtdeltaG0[platz(j)], kDunkelrot);
    }
    // A computed delta(R)g0 is shown even when it cannot be stored, in dark red; with none
    // computed, the overflow text is shown.
    platform::ZahlZeigen(txtdeltaG0[platz(j)], g ? q(FormatE6Kurz(*g)) : q(kUeberlauf));
}

bool frmCalcResults::eingabeSpeicherbar() {
    const auto& p = projekt_;
    // Without a typed column there is nothing to check.
    if (!(p.optionen.ManuellK || p.status.OhneDatenbank)) return true;
    const bool kSpalte = p.bedingungen.KEingabeDeltaG;
    // Rows are checked up to the shown count and the last index the delta(R)g0 vector holds. For
    // example, 4 reactions with a vector of size 3 check rows 1 and 2.
    for (int j = 1; j <= std::min<int>(r(), static_cast<int>(p.reaktionen.DeltaRG0.size()) - 1); ++j) {
        QLineEdit* box = kSpalte ? txtK[platz(j)] : txtdeltaG0[platz(j)];
        // a box the user left as the window filled it keeps the project's value
        if (box->isReadOnly() || !box->isVisibleTo(this) || platform::WieGezeigt(box)) continue;
        // A typed delta(R)g0 box is validated through the check built by deltaG0Feld, which names
        // the reaction in its message.
        if (!kSpalte) {
            if (!platform::ZahlFeldWert(deltaG0Feld(box, j))) return false;
            continue;
        }
        // A K that does not parse gets the generic number message; a parsed one is checked against
        // the system temperature. Both messages use the box's accessible name from boxenBenennen.
        const auto k = KAusText(box->text().toStdString());
        const QString grund = !k ? platform::ZahlFeldFehler(box->accessibleName(), box->text())
                                 : q(KNichtVerwendbar(box->accessibleName().toStdString(), box->text().toStdString(), *k,
                                                      p.bedingungen.TSystem));
        // The first unusable box is rejected with its reason and ends the check, so the user sees
        // one message at a time.
        if (!grund.isEmpty()) {
            platform::WertAbweisen(box, grund);
            return false;
        }
    }
    return true;
}

// Enter moves on to the box of the next reaction in the same column, after the last to the first,
// while the window shows no default button.
void frmCalcResults::enterWeiter(int spalte, int j) {
    // Column 0 moves through the delta(R)g0 boxes and any other value through the K boxes.
    auto& boxen = spalte == 0 ? txtdeltaG0 : txtK;
    // Rows wrap around: with 3 active reactions, Enter in row 3 goes to row 1 and in row 1 to row
    // 2.
    boxen[platz(j >= r() ? 1 : j + 1)]->setFocus();
}

bool frmCalcResults::eventFilter(QObject* obj, QEvent* e) {
    // The loop finds the row and column of the watched box; objects that are no typed box fall
    // through to the base filter.
    for (int j = 1; j <= 12; ++j) {
        const int spalte = obj == txtdeltaG0[platz(j)] ? 0 : obj == txtK[platz(j)] ? 1 : -1;
        if (spalte < 0) continue;
        auto* b = static_cast<QLineEdit*>(obj);
        // On entering a box, the project's delta(R)g0 of that row is recorded, so the change
        // handlers can restore it when the typed text gives no usable value.
        if (e->type() == QEvent::FocusIn && j < static_cast<int>(projekt_.reaktionen.DeltaRG0.size()))
            deltaG0BeimEintritt_ = {j, projekt_.reaktionen.DeltaRG0[platz(j)]};
        // The selection is made through a zero-delay timer, so it happens after the line edit has
        // finished its own focus handling.
        if (e->type() == QEvent::FocusIn && projekt_.optionen.ManuellK) {
            QTimer::singleShot(0, b, [b] { b->selectAll(); });
        } else if (e->type() == QEvent::KeyPress) {
            // Return is let through when the visible, enabled "Ergebnis-Liste" button is there to
            // receive it; otherwise the numeric-key handling below decides.
            auto* k = static_cast<QKeyEvent*>(e);
            // while "Ergebnis-Liste" is shown, Return goes on to the window, which presses it
            if (platform::TastenCode(k) == 13 && cmdDetails->isVisible() && cmdDetails->isEnabled()) return false;
            bool enter = false;
            // Keys are limited to number input. The helper reports Enter through the flag, and its
            // return value tells whether the key is consumed.
            const bool geschluckt = platform::ZahlTasteBehandeln(b, k, &enter, platform::ZahlTasten::NurZahlen);
            if (enter) enterWeiter(spalte, j);
            return geschluckt;
        }
        return false;
    }
    // Events of any other watched object go to the base class.
    return QWidget::eventFilter(obj, e);
}

}  // namespace vestral::runs
