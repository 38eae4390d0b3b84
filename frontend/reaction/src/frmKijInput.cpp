/*
 * Edits, one binary pair of substances at a time, the five coefficients a0 to a4 of the
 * temperature function of k(ij) held in the model's interaction parameters. Form_Load builds the
 * pair list and shows the first pair. paarZeigen fills the five boxes from the model, and each
 * box's change handling writes its parsed number straight back, so the model follows typing
 * without a separate save step. geladen_ gates those writes: it is set by Form_Load and cleared on
 * close. Moving to another pair or closing with OK first requires every box to pass
 * werteSpeicherbar, and the search button can fill a0 from a data file.
 */
#include "reaction/frmKijInput.hpp"
#include "shell/Platz.hpp"

#include "Fensterhilfen.hpp"
#include "common/file_lookup.hpp"
#include "common/number_text.hpp"
#include "common/value_limits.hpp"
#include "shell/Declare.hpp"
#include "shell/Routinen.hpp"
#include "shell/ZahlFeld.hpp"
#include "platform/QText.hpp"
#include "platform/Fenstertasten.hpp"

#include <QCloseEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>
#include <filesystem>

namespace vestral::reaction {

namespace {

using vestral::shell::platz;
using vestral::platform::q;


}  // namespace

// Only builds the widgets; nothing is read from or written to the model until Form_Load runs.
frmKijInput::frmKijInput(const projekt::Komponenten& komponenten, projekt::Modelle& modelle, QWidget* parent)
    : QWidget(parent), komponenten_(komponenten), modelle_(modelle) {
    setObjectName(QStringLiteral("frmKijInput"));
    setWindowTitle(QStringLiteral("  Parameter für Temperaturfunktion von k(ij)"));
    aufbauen();
}

// Rows 0 to 4 of the frame's grid hold the two substance lines and the formula text; the
// coefficient rows follow from row 5, so box m sits in row 4 + m.
void frmKijInput::aufbauen() {
    Rahmen = new QGroupBox(QStringLiteral("System (i - j)"), this);
    Rahmen->setObjectName(QStringLiteral("Rahmen"));
    text3 = new QLabel(Rahmen);
    text3->setObjectName(QStringLiteral("text3"));
    text4 = new QLabel(Rahmen);
    text4->setObjectName(QStringLiteral("text4"));
    Bezeichnung2 = new QLabel(QStringLiteral("Temperaturfunktion für Parameter k(ij):"), Rahmen);
    Bezeichnung2->setObjectName(QStringLiteral("Bezeichnung2"));
    Bezeichnung1 = new QLabel(QStringLiteral("k(ij) = a0 + a1(T-T0) + a2(T-T0)^2 + a3/T + a4*ln(T)"), Rahmen);
    Bezeichnung1->setObjectName(QStringLiteral("Bezeichnung1"));
    Bezeichnung3 = new QLabel(QStringLiteral("(T0 = 273.15)"), Rahmen);
    Bezeichnung3->setObjectName(QStringLiteral("Bezeichnung3"));
    auto* r = new QGridLayout(Rahmen);
    r->addWidget(text3, 0, 0, 1, 2);
    r->addWidget(text4, 1, 0, 1, 2);
    r->addWidget(Bezeichnung2, 2, 0, 1, 2);
    r->addWidget(Bezeichnung1, 3, 0, 1, 2);
    r->addWidget(Bezeichnung3, 4, 0, 1, 2);
    // Entry 0 is empty so that index m of the list matches coefficient m, from a0 for m = 1 up to
    // a4 for m = 5.
    const QStringList beschriftung{QString(), QStringLiteral("a0 ="), QStringLiteral("a1 ="), QStringLiteral("a2 ="),
                                   QStringLiteral("a3 = "), QStringLiteral("a4 = ")};
    for (int m = 1; m <= 5; ++m) {
        B6[platz(m)] = new QLabel(beschriftung[m], Rahmen);
        B6[platz(m)]->setObjectName(QStringLiteral("B6_%1").arg(m));
        k[platz(m)] = new QLineEdit(Rahmen);
        k[platz(m)]->setObjectName(QStringLiteral("k_%1").arg(m));
        B6[platz(m)]->setBuddy(k[platz(m)]);
        // Every text change goes to k_Change with the box number, so the model takes each
        // keystroke that parses to a storable number.
        connect(k[platz(m)], &QLineEdit::textChanged, this, [this, m] { k_Change(m); });
        // The ZahlFeld callback moves focus to the next box and wraps: m % 5 + 1 gives 2 for m = 1
        // and 1 for m = 5.
        new shell::ZahlFeld(k[platz(m)], [this, m] { k[platz(m % 5 + 1)]->setFocus(); });
        r->addWidget(B6[platz(m)], 4 + m, 0);
        r->addWidget(k[platz(m)], 4 + m, 1);
    }

    Text1 = new QLabel(this);
    Text1->setObjectName(QStringLiteral("Text1"));
    Text1->setWordWrap(true);
    vor_rueck = schrittKnoepfe(this, [this](int m) { vor_rueck_Click(m); });
    cmdSucheKij = new QPushButton(QStringLiteral("suche k(ij)-Parameter"), this);
    cmdSucheKij->setObjectName(QStringLiteral("cmdSucheKij"));
    cmdSucheKij->setToolTip(QStringLiteral(" Literaturdaten suchen (s. Hilfe) "));
    cmdSucheKij->setAutoDefault(false);
    connect(cmdSucheKij, &QPushButton::clicked, this, [this] { cmdSucheKij_Click(); });
    OK = new QPushButton(QStringLiteral("Schließen <Esc>"), this);
    OK->setObjectName(QStringLiteral("OK"));
    OK->setAutoDefault(false);
    platform::EscapeKnopf(OK);
    connect(OK, &QPushButton::clicked, this, [this] { OK_Click(); });

    auto* knoepfe = new QHBoxLayout;
    knoepfe->addWidget(vor_rueck[1]);
    knoepfe->addWidget(vor_rueck[0]);
    knoepfe->addStretch();
    knoepfe->addWidget(cmdSucheKij);
    knoepfe->addWidget(OK);
    auto* haupt = new QVBoxLayout(this);
    haupt->addWidget(Rahmen);
    haupt->addWidget(Text1);
    haupt->addLayout(knoepfe);
}

void frmKijInput::Form_Load() {
    // The pair count uses the smaller of the substance count and the parameter table's n(),
    // clamped to 0..kMaxStoffe; for example, 4 substances with a table of 3 give n = 3.
    const int n =
        std::clamp<int>(std::min<int>(komponenten_.AnzahlStoffe, modelle_.WWParameter.n()), 0, projekt::kMaxStoffe);
    paarNr_ = 1;
    // Stepping between pairs is offered only when n exceeds 2.
    for (auto* b : vor_rueck) b->setEnabled(n > 2);
    paare_ = PaarListe(n);
    Text1->setText(n > 2 ? QStringLiteral("(es sind die Parameter für %1 binäre Subsysteme einzugeben)")
                               .arg(static_cast<int>(paare_.size()))
                         : QString());
    // The literature search is offered only when KubischeZustandsgleichung accepts DampfModell.
    cmdSucheKij->setVisible(projekt::KubischeZustandsgleichung(modelle_.DampfModell));
    // geladen_ must be set before paarZeigen, or the k_Change calls it makes would return without
    // storing.
    geladen_ = true;
    // With no pairs the boxes keep whatever text they had and nothing is written.
    if (!paare_.empty()) paarZeigen();
}

void frmKijInput::paarZeigen() {
    const Paar& paar = paare_[platz(paarNr_ - 1)];
    Rahmen->setTitle(QStringLiteral("System (%1)").arg(q(paar.label)));
    // each box shows its value as read back, and its change handling stores that value
    for (int m = 1; m <= 5; ++m) {
        const float wert = Wert(modelle_, KijPlatz(m, paar.i, paar.j));
        {
            // The blocker keeps setText from calling k_Change itself; k_Change is then called once
            // explicitly per box, whether or not the text changed.
            const QSignalBlocker still(k[platz(m)]);
            k[platz(m)]->setText(q(printNumber(static_cast<double>(wert), 7)));
        }
        k_Change(m);
    }
    text3->setText(stoffZeile(komponenten_.Stoffe, paar.i));
    text4->setText(stoffZeile(komponenten_.Stoffe, paar.j));
}

void frmKijInput::k_Change(int index) {
    if (!geladen_ || paare_.empty()) return;
    const Paar& paar = paare_[platz(paarNr_ - 1)];
    // a value the project cannot keep is not taken; leaving the pair names it
    const double wert = platform::FeldZahl(k[platz(index)]);
    // Input that fitsSingle rejects leaves the old coefficient in place, so box and model differ
    // until the box is corrected.
    if (fitsSingle(wert)) Wert(modelle_, KijPlatz(index, paar.i, paar.j)) = static_cast<float>(wert);
}

// Checks the five boxes in order and returns false at the first one ZahlFeldWert rejects. The
// grenze callback it receives builds the message from the parameter name (formed from the label,
// e.g. "a0 ="), the box text and a value.
bool frmKijInput::werteSpeicherbar() {
    for (int m = 1; m <= 5; ++m) {
        QLineEdit* box = k[platz(m)];
        const std::string name = ParameterName("k(ij)", B6[platz(m)]->text().toStdString());
        const auto grenze = [&](double wert) { return q(ParameterNichtSpeicherbar(name, box->text().toStdString(), wert)); };
        if (!platform::ZahlFeldWert({box, q(name), grenze})) return false;
    }
    return true;
}

// Validation comes first, so a failing box keeps the window on the current pair. paarSchritt takes
// the current number, the pair count and the button's index, and returns the new pair number.
void frmKijInput::vor_rueck_Click(int index) {
    if (!werteSpeicherbar()) return;
    paarNr_ = paarSchritt(paarNr_, static_cast<int>(paare_.size()), index);
    if (paare_.empty()) return;
    paarZeigen();
    k[1]->setFocus();
}

void frmKijInput::cmdSucheKij_Click() {
    if (paare_.empty()) return;
    const std::string name = KijDateiName(modelle_.DampfModell);
    // With an empty name from KijDateiName the search ends without any message.
    if (name.empty()) return;
    const Paar& paar = paare_[platz(paarNr_ - 1)];
    // The data file is looked up with resolveFileNoCase under the program directory, and the two
    // substances are matched by their CAS numbers.
    const auto pfad = resolveFileNoCase(std::filesystem::path(shell::ProgrammVerzeichnis()), name);
    const auto& stoffe = komponenten_.Stoffe;
    const KijSuche s = KijSuchen(pfad.string(), stoffe.at(paar.i).Komponente.CAS, stoffe.at(paar.j).Komponente.CAS);
    switch (s.ergebnis) {
    case KijSuche::Ergebnis::Gefunden:
        {
            // A hit fills only box 1 (a0) with 15 digits, while a1 to a4 keep their values; the
            // blocked setText plus the explicit k_Change stores it in the model.
            const QSignalBlocker still(k[1]);
            k[1]->setText(q(printNumber(s.kij, 15)));
        }
        k_Change(1);
        platform::ui().meldung(QStringLiteral("Suchergebnis"), QStringLiteral("k(ij)-Parameter gefunden und eingetragen"),
                               platform::Symbol::Information);
        break;
    case KijSuche::Ergebnis::NichtGefunden:
        platform::ui().meldung(QStringLiteral("Suchergebnis"),
                               QStringLiteral("Für dieses binäre System keinen k(ij)-Parameter gefunden"),
                               platform::Symbol::Fehler);
        break;
    case KijSuche::Ergebnis::Fehler:
        platform::ui().meldung(QStringLiteral("Warnung"),
                               QStringLiteral("Datenfile KIJ_RKS.DAT bzw. KIJ_PR.DAT\r\n") + q(s.fehler),
                               platform::Symbol::Ausruf);
        break;
    }
}

// Only this button runs the check; a close by any other way reaches closeEvent without it.
void frmKijInput::OK_Click() {
    if (werteSpeicherbar()) close();
}

void frmKijInput::closeEvent(QCloseEvent* e) {
    // Clearing geladen_ makes k_Change do nothing until the next Form_Load, so edits in a closed
    // window reach no model.
    geladen_ = false;
    e->accept();
}

}  // namespace vestral::reaction
