/*
 * Dialog of up to twelve rows for entering the molar mass, name and formula of each project
 * component. Form_Load shows one row per component and fills it from komponenten_. cmdOK_Click
 * checks every shown mass box before writing anything back. Enter moves to the same column of the
 * next shown row. Only the first n() rows are shown and read.
 */
#include "databank/frmMMInput.hpp"
#include "shell/Platz.hpp"

#include "common/number_text.hpp"
#include "platform/Twips.hpp"
#include "shell/Declare.hpp"
#include "shell/Fenster.hpp"
#include "shell/Routinen.hpp"
#include "shell/ZahlFeld.hpp"
#include "platform/Fenstertasten.hpp"
#include "projekt/Projekt.hpp"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

namespace vestral::databank {

namespace {

using vestral::shell::platz;

// A box left empty or holding 0 gives no molar mass: kept as 0, and the new-project dialog asks
// for it before it goes on.
bool OhneMolmasse(const QString& text) {
    // Only a box read as exactly 0 counts; other values, and text ZahlFeldLesen cannot read, give
    // false.
    const auto wert = platform::ZahlFeldLesen(text);
    return wert && *wert == 0.0;
}

}  // namespace

// An empty result means the value can be stored. The value is checked as given and again after
// being written as a seven-digit single and read back, so a value allowed only before that
// rounding is refused too. Otherwise the message names the box, the typed text and the allowed
// range.
std::string MolmasseNichtSpeicherbar(std::string_view box, std::string_view text, double molmasse) {
    // as the file holds it: a single written with seven digits
    if (projekt::MolmasseZulaessig(molmasse)) {
        const auto gespeichert = parseNumberText(writeSingle(static_cast<float>(molmasse)));
        if (gespeichert && projekt::MolmasseZulaessig(*gespeichert)) return {};
    }
    return std::string(box) + " = " + std::string(projekt::GetippterText(text)) +
           " kg/kmol ist nicht möglich: einen Wert von " + projekt::EinfachBereich("kg/kmol") + " eingeben!";
}

frmMMInput::frmMMInput(projekt::Komponenten& komponenten, QWidget* parent)
    : QWidget(parent), komponenten_(komponenten) {
    setObjectName(QStringLiteral("frmMMInput"));
    setWindowTitle(QStringLiteral("  Molmassen-Eingabe"));
    Label1 = new QLabel(QStringLiteral("Molmassen-Eingabe notwendig, Stoffname und -formel optional"), this);
    auto* raster = new QGridLayout;
    const char* koepfe[] = {"M/(kg/kmol)", "Stoffname", "Formel"};
    // Header row 0 fills columns 1 to 3; column 0 holds the row labels.
    for (int k = 0; k < 3; ++k) {
        Label2[platz(k)] = new QLabel(QString::fromUtf8(koepfe[k]), this);
        raster->addWidget(Label2[platz(k)], 0, k + 1);
    }
    for (int r = 0; r < 12; ++r) {
        lblNr[platz(r)] = new QLabel(QStringLiteral("K%1").arg(r + 1), this);
        txtM[platz(r)] = new QLineEdit(this);
        txtName[platz(r)] = new QLineEdit(this);
        txtFormel[platz(r)] = new QLineEdit(this);
        txtM[platz(r)]->setObjectName(QStringLiteral("txtM_%1").arg(r));
        txtName[platz(r)]->setObjectName(QStringLiteral("txtName_%1").arg(r));
        txtFormel[platz(r)]->setObjectName(QStringLiteral("txtFormel_%1").arg(r));
        txtName[platz(r)]->setMaxLength(projekt::kNameLaenge);
        txtFormel[platz(r)]->setMaxLength(projekt::kFormelLaenge);
        lblNr[platz(r)]->setBuddy(txtM[platz(r)]);
        txtName[platz(r)]->setAccessibleName(QStringLiteral("Stoffname K%1").arg(r + 1));
        txtFormel[platz(r)]->setAccessibleName(QStringLiteral("Formel K%1").arg(r + 1));
        raster->addWidget(lblNr[platz(r)], r + 1, 0);
        raster->addWidget(txtM[platz(r)], r + 1, 1);
        raster->addWidget(txtName[platz(r)], r + 1, 2);
        raster->addWidget(txtFormel[platz(r)], r + 1, 3);
        // The ZahlFeld callback moves focus to the next row's mass box, as eventFilter does for
        // the name and formula boxes.
        new shell::ZahlFeld(txtM[platz(r)], [this, r] { zeileWeiter(txtM, r); });
        for (QLineEdit* box : {txtName[platz(r)], txtFormel[platz(r)]}) box->installEventFilter(this);
    }
    // The name column gets twice the stretch of the mass and formula columns.
    raster->setColumnStretch(2, 2);
    raster->setColumnStretch(1, 1);
    raster->setColumnStretch(3, 1);
    Label3 = new QLabel(QStringLiteral("M bitte genau eingeben, sonst Probleme beim Stöchiometrie-Test"), this);
    lblHinweis = new QLabel(this);
    lblHinweis->setObjectName(QStringLiteral("lblHinweis"));
    lblHinweis->setWordWrap(true);
    cmdOK = new QPushButton(QStringLiteral("OK"), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdCancel = new QPushButton(QStringLiteral("Abbrechen <Esc>"), this);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    platform::EscapeKnopf(cmdCancel);
    auto* knoepfe = new QHBoxLayout;
    knoepfe->addStretch(1);
    knoepfe->addWidget(cmdOK);
    knoepfe->addWidget(cmdCancel);
    auto* aussen = new QVBoxLayout(this);
    aussen->addWidget(Label1);
    aussen->addLayout(raster);
    aussen->addWidget(Label3);
    aussen->addWidget(lblHinweis);
    aussen->addStretch(1);
    aussen->addLayout(knoepfe);
    connect(cmdOK, &QPushButton::clicked, this, [this] { cmdOK_Click(); });
    connect(cmdCancel, &QPushButton::clicked, this, [this] { cmdCancel_Click(); });
}

// The number of shown rows: AnzahlStoffe, bounded by what Stoffe holds and by 0..kMaxStoffe.
int frmMMInput::n() const {
    return std::clamp<int>(std::min<int>(komponenten_.AnzahlStoffe, komponenten_.Stoffe.size()), 0,
                           projekt::kMaxStoffe);
}

void frmMMInput::Form_Load() {
    const int N = n();
    for (int r = 0; r < 12; ++r) {
        const bool sichtbar = r < N;
        for (QWidget* w : {static_cast<QWidget*>(lblNr[platz(r)]), static_cast<QWidget*>(txtM[platz(r)]),
                           static_cast<QWidget*>(txtName[platz(r)]), static_cast<QWidget*>(txtFormel[platz(r)])})
            w->setVisible(sichtbar);
        if (!sichtbar) continue;
        auto& k = komponenten_.Stoffe.at(r + 1).Komponente;
        platform::ZahlZeigen(txtM[platz(r)], QString::number(static_cast<double>(k.Molmasse), 'g', 7));
        // names typed before stay; an empty one is preset with "K" and the number
        const std::string vorgabe = "K" + std::to_string(r + 1);
        // The preset is written into the component right away, so it stays even if the dialog is
        // cancelled.
        if (shell::RTrim(k.Name).empty()) k.Name = projekt::FesterText(vorgabe, projekt::kNameLaenge);
        if (shell::RTrim(k.Formel).empty()) k.Formel = projekt::FesterText(vorgabe, projekt::kFormelLaenge);
        txtName[platz(r)]->setText(QString::fromStdString(shell::RTrim(k.Name)));
        txtFormel[platz(r)]->setText(QString::fromStdString(shell::RTrim(k.Formel)));
    }
    lblHinweis->setText(QStringLiteral(
        "(Im Stoffdaten-Editor ist jederzeit eine nachträgliche Änderung dieser Eingabewerte möglich.)"));
    // Height grows by 250 per shown row over a base of 2840 and is converted by platform::px; four
    // rows give 3840.
    resize(width(), platform::px(250 * N + 2840));
}

void frmMMInput::cmdOK_Click() {
    // nothing is stored while a box holds a molar mass the project cannot keep
    for (int r = 0; r < n(); ++r) {
        QLineEdit* box = txtM[platz(r)];
        const std::string name = "Molmasse " + lblNr[platz(r)]->text().toStdString();
        // a box left empty or at 0 passes: MolmasseZulaessig keeps 0 as none given
        const auto grenze = [&](double wert) {
            return QString::fromStdString(MolmasseNichtSpeicherbar(name, box->text().toStdString(), wert));
        };
        if (!platform::ZahlFeldWert({box, QString::fromStdString(name), grenze})) return;
    }
    for (int r = 0; r < n(); ++r) {
        auto& k = komponenten_.Stoffe.at(r + 1).Komponente;
        // a box that still shows the mass held keeps it as it is
        const QString text = txtM[platz(r)]->text();
        // A box still showing the held text keeps the exact float rather than the seven-digit
        // text. A changed box is read again, the first pass having accepted it.
        if (!platform::WieGezeigt(txtM[platz(r)]))
            k.Molmasse = OhneMolmasse(text) ? 0.0f : static_cast<float>(*platform::ZahlFeldLesen(text));
        // Name and formula are stored padded to their fixed lengths.
        k.Name = projekt::FesterText(txtName[platz(r)]->text().toStdString(), projekt::kNameLaenge);
        k.Formel = projekt::FesterText(txtFormel[platz(r)]->text().toStdString(), projekt::kFormelLaenge);
    }
    close();
}

void frmMMInput::cmdCancel_Click() { close(); }

// Acts only on line edits. Focus selects the whole text and lets focus proceed. Key code 13 moves
// on and is consumed. All other events pass through.
bool frmMMInput::eventFilter(QObject* obj, QEvent* e) {
    auto* box = qobject_cast<QLineEdit*>(obj);
    if (!box) return QWidget::eventFilter(obj, e);
    if (e->type() == QEvent::FocusIn) {
        box->selectAll();
        return false;
    }
    if (e->type() != QEvent::KeyPress || shell::TastenCode(static_cast<QKeyEvent*>(e)) != 13) return false;
    for (const auto* spalte : {&txtName, &txtFormel})
        for (int r = 0; r < 12; ++r)
            if ((*spalte)[platz(r)] == box) zeileWeiter(*spalte, r);
    return true;
}

void frmMMInput::zeileWeiter(const std::array<QLineEdit*, 12>& spalte, int r) {
    // Wraps from the last shown row to the first: with n() = 3, row 2 goes to row 0. The max keeps
    // the modulus at least 1 when no row is shown.
    spalte[platz((r + 1) % std::max(n(), 1))]->setFocus();
}

}  // namespace vestral::databank
