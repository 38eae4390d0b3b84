/*
 * Runs the first step of a new project. Form_Load starts a fresh project in the session and resets
 * the dialog. The user types the number of reactions and may switch to a project without a
 * substance database, which adds a substance count and a molar-mass window. The edit handlers keep
 * R_ and stoffzahl_ in step with the boxes, and a valid substance count at once resizes the
 * project's substance arrays. "Weiter >" checks the entries, sizes the reaction arrays and, on the
 * bankless route, checks each typed substance and builds the bank list from them; it then closes
 * and opens either the stoichiometry matrix or the main window's bank choice.
 */
#include "shell/frmR_Input.hpp"

#include "platform/UiServices.hpp"
#include "shell/Declare.hpp"
#include "shell/Sitzung.hpp"
#include "shell/Dienste.hpp"
#include "shell/Routinen.hpp"
#include "shell/ZahlFeld.hpp"
#include "shell/mdiVestral.hpp"
#include "platform/Fenstertasten.hpp"
#include "platform/Hilfetaste.hpp"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <cmath>

namespace vestral::shell {

namespace Banktypen = projekt::Banktypen;

namespace {

using platform::Symbol;
using platform::ui;

// Title of every refusal message in this dialog.
const QString kNichtMoeglich = QStringLiteral("Ausführung nicht möglich");

// Two-line label of the continue button that names the next step: the stoichiometry for a project
// without a bank, otherwise the database and substance choice.
QString weiterText(bool ohneBank) {
    return QStringLiteral("Weiter >\n") +
           (ohneBank ? QStringLiteral("Stöchiometrie") : QStringLiteral("Datenbank/ Stoffwahl"));
}

// Range message for the substance count, with %1 filled from kMaxStoffe.
QString bereichText() {
    return QStringLiteral("... Zahl der Stoffe muss zwischen 2 und %1 liegen").arg(projekt::kMaxStoffe);
}

}  // namespace

// projekt_ refers to sitzung.projekt, so every change made here lands in the session's project.
frmR_Input::frmR_Input(Sitzung& sitzung, Dienste& dienste, QWidget* parent)
    : QWidget(parent), sitzung_(sitzung), dienste_(dienste), projekt_(sitzung.projekt) {
    setObjectName(QStringLiteral("frmR_Input"));
    setWindowTitle(QStringLiteral("   Neues Projekt beginnen"));
    // The labels of the two counts get their texts only in Form_Load, not while the widgets are
    // built.
    aufbauen();
}

void frmR_Input::aufbauen() {
    Frame1 = new QGroupBox(this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    txtKR = new QLineEdit(Frame1);
    txtKR->setObjectName(QStringLiteral("txtKR"));
    Label2 = new QLabel(Frame1);
    Label2->setObjectName(QStringLiteral("Label2"));
    Label2->setBuddy(txtKR);
    chkEigeneDefinition = new QCheckBox(
        QStringLiteral("Projekt ohne Datenbank-Unterstützung, da eigene Gleichgewichtskonstanten benutzt "
                       "werden sollen "),
        Frame1);
    chkEigeneDefinition->setObjectName(QStringLiteral("chkEigeneDefinition"));
    txtKInput = new QLineEdit(Frame1);
    txtKInput->setObjectName(QStringLiteral("txtKInput"));
    lblKInput = new QLabel(Frame1);
    lblKInput->setObjectName(QStringLiteral("lblKInput"));
    lblKInput->setBuddy(txtKInput);
    cmdMMInput = new QPushButton(QStringLiteral("Molmassen"), Frame1);
    cmdMMInput->setObjectName(QStringLiteral("cmdMMInput"));
    cmdMMInput->setToolTip(QStringLiteral(" Eingabe der Molmassen "));
    // Both count boxes are narrowed to 80 pixels, and each gets a ZahlFeld attached.
    for (auto* box : {txtKR, txtKInput}) {
        box->setMaximumWidth(80);
        new ZahlFeld(box, nullptr);
    }

    // Row 0 holds the reaction count and row 1 the checkbox across three columns. Row 2 holds the
    // substance count with the Molmassen button, and column 2 takes the spare width.
    auto* raster = new QGridLayout(Frame1);
    raster->addWidget(Label2, 0, 0);
    raster->addWidget(txtKR, 0, 1);
    raster->addWidget(chkEigeneDefinition, 1, 0, 1, 3);
    raster->addWidget(lblKInput, 2, 0);
    raster->addWidget(txtKInput, 2, 1);
    raster->addWidget(cmdMMInput, 2, 2);
    raster->setColumnStretch(2, 1);

    cmdHelp = new QPushButton(QStringLiteral("Hilfe"), this);
    cmdHelp->setObjectName(QStringLiteral("cmdHelp"));
    mnuWeiter = new QPushButton(weiterText(false), this);
    mnuWeiter->setObjectName(QStringLiteral("mnuWeiter"));
    platform::StandardKnopf(this, mnuWeiter);
    mnuEsc = new QPushButton(QStringLiteral("&Abbrechen <Esc>"), this);
    mnuEsc->setObjectName(QStringLiteral("mnuEsc"));
    platform::EscapeKnopf(mnuEsc);

    // Help sits at the left, while the stretch pushes Esc and Weiter to the right.
    auto* knoepfe = new QHBoxLayout;
    knoepfe->addWidget(cmdHelp);
    knoepfe->addStretch(1);
    knoepfe->addWidget(mnuEsc);
    knoepfe->addWidget(mnuWeiter);
    auto* aussen = new QVBoxLayout(this);
    aussen->addWidget(Frame1);
    aussen->addLayout(knoepfe);

    // toggled fires only when the check state really changes, so a setChecked call that keeps the
    // state does not reach chkEigeneDefinition_Click.
    connect(chkEigeneDefinition, &QCheckBox::toggled, this, [this] { chkEigeneDefinition_Click(); });
    connect(txtKR, &QLineEdit::textChanged, this, [this] { txtKR_Change(); });
    connect(txtKInput, &QLineEdit::textChanged, this, [this] { txtKInput_Change(); });
    connect(cmdMMInput, &QPushButton::clicked, this, [this] { cmdMMInput_Click(); });
    connect(cmdHelp, &QPushButton::clicked, this, [this] { cmdHelp_Click(); });
    platform::HilfeTaste(this, 25771);
    connect(mnuWeiter, &QPushButton::clicked, this, [this] { mnuWeiter_Click(); });
    connect(mnuEsc, &QPushButton::clicked, this, [this] { mnuEsc_Click(); });
}

void frmR_Input::Form_Load() {
    auto& p = projekt_;
    // NeuesProjektBeginnen runs first, and the dialog's fields and flags are set after it.
    NeuesProjektBeginnen(sitzung_, ProgrammVerzeichnis(), dienste_.haupt);
    // Setting the text fires txtKR_Change through textChanged, so R_ follows the default without a
    // separate call.
    txtKR->setText(QStringLiteral(" 1"));
    Label2->setText(QStringLiteral("Zahl der Reaktionen (1 bis %1)").arg(projekt::kMaxReaktionen));
    lblKInput->setText(QStringLiteral("Zahl der Stoffe (2 bis %1)").arg(projekt::kMaxStoffe));
    mnuWeiter->setText(weiterText(false));
    // The substance-count controls start hidden because they belong to the bankless route only.
    for (QWidget* w : {static_cast<QWidget*>(cmdMMInput), static_cast<QWidget*>(lblKInput),
                       static_cast<QWidget*>(txtKInput)})
        w->setVisible(false);
    p.status.NeuProjektAbbruch = false;
    molmassenEingegeben_ = false;
    p.status.OhneDatenbank = false;
    // If the box is already unchecked, no toggled signal comes. For that reason the flags and
    // visibility above are set directly and not left to chkEigeneDefinition_Click.
    chkEigeneDefinition->setChecked(false);
}

// Switches between the database route and the bankless route: the flag, the button label and the
// substance-count controls all follow the checkbox.
void frmR_Input::chkEigeneDefinition_Click() {
    auto& p = projekt_;
    p.status.OhneDatenbank = chkEigeneDefinition->isChecked();
    mnuWeiter->setText(weiterText(p.status.OhneDatenbank));
    for (QWidget* w : {static_cast<QWidget*>(cmdMMInput), static_cast<QWidget*>(lblKInput),
                       static_cast<QWidget*>(txtKInput)})
        w->setVisible(p.status.OhneDatenbank);
    // Checking the box always sizes the project for 2 substances. A box that already reads "2"
    // would not change on setText and so would raise no textChanged, hence the direct call.
    if (p.status.OhneDatenbank) {
        if (txtKInput->text() == QStringLiteral("2"))
            txtKInput_Change();
        else
            txtKInput->setText(QStringLiteral("2"));
    }
}

// a text that is no number counts 0 here; "Weiter >" names it
void frmR_Input::txtKR_Change() { R_ = GetippteZahl(txtKR->text()).value_or(0); }

// Checks the substance-count box through ZahlFelderPruefen under the label "Zahl der Stoffe".
// False means the box was not accepted.
bool frmR_Input::stoffzahlGetippt() {
    return platform::ZahlFelderPruefen({{txtKInput, QStringLiteral("Zahl der Stoffe")}});
}

// Accepts 2 up to kMaxStoffe inclusive. A box that held no number has set stoffzahl_ to 0 and so
// fails here.
bool frmR_Input::stoffzahlGueltig() const { return stoffzahl_ >= 2 && stoffzahl_ <= projekt::kMaxStoffe; }

// Runs on every change of the text, so intermediate texts come through too. Typing "12" first
// delivers "1", which is out of range and ignored, then "12", which sizes the fields if kMaxStoffe
// allows it. An out-of-range count leaves AnzahlStoffe at the last valid one.
void frmR_Input::txtKInput_Change() {
    stoffzahl_ = GetippteZahl(txtKInput->text()).value_or(0);
    // the substance fields are sized only for a count the project can hold
    if (!stoffzahlGueltig()) return;
    auto& p = projekt_;
    p.komponenten.AnzahlStoffe = static_cast<std::int16_t>(stoffzahl_);
    projekt::KomponentenFelderDimensionieren(p.komponenten, p.modelle, stoffzahl_);
    stand::StoffErgebnisseDimensionieren(sitzung_.laeufe, stoffzahl_);
}

// Opens the molar-mass window for the typed count, but only after the box and its range have been
// checked.
void frmR_Input::cmdMMInput_Click() {
    if (!stoffzahlGetippt()) return;
    if (!stoffzahlGueltig()) {
        ui().meldung(kNichtMoeglich, bereichText(), Symbol::Fehler);
        return;
    }
    // The flag records that the window was opened, not that any masses were confirmed;
    // mnuWeiter_Click later checks the substances themselves.
    molmassenEingegeben_ = true;
    // Unloading before showing gives a freshly loaded window for the current count.
    FensterEntladen(dienste_.fenster.frmMMInput);
    FensterZeigen(dienste_.fenster.frmMMInput, true);
}

void frmR_Input::cmdHelp_Click() { ui().hilfe(25771); }

// Cancelling unloads the substance choice and sets NeuProjektAbbruch, which makes the main
// window's neuesProjektBankWahl return without opening a bank.
void frmR_Input::mnuEsc_Click() {
    FensterEntladen(dienste_.fenster.frmStoffwahl);
    projekt_.status.NeuProjektAbbruch = true;
    close();
}

// Finishes the dialog. A reaction count outside 1 to kMaxReaktionen returns before any reaction
// array is sized and leaves the dialog open.
void frmR_Input::mnuWeiter_Click() {
    auto& p = projekt_;
    if (!platform::ZahlFelderPruefen({{txtKR, QStringLiteral("Zahl der Reaktionen")}})) return;
    // Re-reads the box so that R_ matches the text just accepted.
    txtKR_Change();
    // BankGeladen is cleared before the count check, so it stays cleared even when the count is
    // then rejected.
    p.status.BankGeladen = false;
    if (R_ < 1 || R_ > projekt::kMaxReaktionen) return;
    p.reaktionen.AnzahlReaktionen = static_cast<std::int16_t>(R_);
    projekt::ReaktionsFelderDimensionieren(p.reaktionen, R_);
    stand::ReinstoffReaktionenDimensionieren(sitzung_.laeufe, R_);

    // On the bankless route the substances were typed by hand, so they are checked here and stand
    // in for the bank records.
    if (p.status.OhneDatenbank) {
        if (!stoffzahlGetippt()) return;
        // Unless the molar-mass window has been opened, there are no typed substances to check.
        if (!molmassenEingegeben_) {
            ui().meldung(kNichtMoeglich, QStringLiteral("Erst Molmassen eingeben!"), Symbol::Fehler);
            return;
        }
        // AnzahlStoffe is set only by an in-range entry of the box, so after such an entry both
        // numbers agree. With 3 typed and accepted, both are 3.
        if (!stoffzahlGueltig() || p.komponenten.AnzahlStoffe != stoffzahl_) {
            ui().meldung(kNichtMoeglich, bereichText(), Symbol::Fehler);
            return;
        }
        const int n = p.komponenten.AnzahlStoffe;
        // every substance needs its name and a positive molar mass (a product test would let
        // two negative ones pass)
        auto mangel = projekt::EigenerStoffMangel::Keiner;
        // The loop stops at the first flaw, but the increment runs once more. If substance 2
        // fails, stoff is 3 when the loop ends, so stoff - 1 names substance 2 in the message. A
        // substance with no entry counts as lacking its molar mass.
        int stoff = 1;
        for (; mangel == projekt::EigenerStoffMangel::Keiner && stoff <= n; ++stoff)
            mangel = p.komponenten.Stoffe.hat(stoff) ? projekt::EigenenStoffPruefen(p.komponenten.Stoffe.at(stoff).Komponente)
                                                     : projekt::EigenerStoffMangel::Molmasse;
        if (mangel != projekt::EigenerStoffMangel::Keiner) {
            // The message is built from the flaw text, the substance name in brackets on its own
            // line, and a pointer to the Molmassen button.
            const std::string& umbruch = p.umgebung.Zeilenumbruch;
            ui().meldung(kNichtMoeglich, QString::fromStdString(projekt::EigenerStoffMangelText(mangel) + umbruch + "(" +
                                                                projekt::EigenerStoffName(p.komponenten, stoff - 1) + ")" +
                                                                umbruch) +
                                             QStringLiteral("Gehen Sie über die Schaltfläche \"Molmassen\" zur Eingabe"),
                         Symbol::Fehler);
            return;
        }
        // the list now holds the typed substances: it names no bank file
        p.status.BankGeladen = false;
        p.bankliste.BankTyp = Banktypen::Keiner;
        p.bankliste.BankDateiZ06.clear();
        p.bankliste.BankDateiZ07.clear();
        // The list is sized for kMaxStoffe records, whatever number of substances was typed.
        p.bankliste.BankAnzahl = static_cast<std::int16_t>(projekt::kMaxStoffe);
        projekt::BankFelderDimensionieren(p.bankliste, projekt::kMaxStoffe);
        // Substance i points to bank record i, and record i carries that substance's name and
        // formula, so the first n records mirror the typed substances one to one.
        for (int i = 1; i <= n; ++i) {
            const auto k = static_cast<std::size_t>(i);
            p.komponenten.Stoffe.at(i).BankSatzNr = static_cast<std::int16_t>(i);
            p.bankliste.BankName2[k] = p.komponenten.Stoffe.at(i).Komponente.Name;
            p.bankliste.BankFormel[k] = p.komponenten.Stoffe.at(i).Komponente.Formel;
        }
        // A bankless project takes its equilibrium constants by hand, and KStopRegelAnwenden then
        // acts on that option together with the main window.
        p.optionen.ManuellK = true;
        KStopRegelAnwenden(p.status, p.optionen, dienste_.haupt);
        // The main window offers the stoichiometry and the editor, but not the model choice.
        if (auto* h = dienste_.haupt) {
            h->schalten(Arbeitsschritt::Stoechio, true);
            h->schalten(Arbeitsschritt::Modell, false);
            h->schalten(Arbeitsschritt::Edit, true);
        }
        p.optionen.CpWarnungAus = true;
        FensterEntladen(dienste_.fenster.frmStoffwahl);
        StoffnamenAnzeigen(dienste_.haupt);
    }

    // Reaction j gets index j for every reaction, on both routes.
    for (int j = 1; j <= p.reaktionen.AnzahlReaktionen; ++j)
        p.reaktionen.ReaktionsIndex[static_cast<std::size_t>(j)] = static_cast<std::int16_t>(j);
    // The dialog closes before the next step opens: the stoichiometry matrix for a bankless
    // project, or otherwise the main window's bank choice.
    close();
    if (p.status.OhneDatenbank) {
        FensterZeigen(dienste_.fenster.frmStoechioMatrix);
    } else if (auto* haupt = dienste_.mdi) {
        haupt->neuesProjektBankWahl();
    }
}

}  // namespace vestral::shell
