/*
 * Edits the binary parameters of the Wilson or NRTL activity model one component pair at a time,
 * writing each accepted number straight into the project's Modelle, which is held by reference.
 * Form_Load must follow construction: it shows only the boxes the model and unit use, builds the
 * pair list and loads the first pair. Each text change in a box goes through par_Change into the
 * model, but only while geladen_ is set. werteSpeicherbar checks the visible boxes before the pair
 * changes or the window closes, and closing clears geladen_ again.
 */
#include "reaction/frmGEInput.hpp"
#include "shell/Platz.hpp"

#include "Fensterhilfen.hpp"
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
#include <QRadioButton>
#include <QVBoxLayout>

#include <algorithm>

namespace vestral::reaction {

namespace {

using vestral::shell::platz;
using vestral::platform::q;


bool dimensionslos(const projekt::Modelle& m) { return m.GEParEinheit == projekt::GEParameterEinheit::Dimensionslos; }
// Unit suffix appended to the column heads; dimensionless parameters, and any unit not listed, get
// no suffix.
QString einheitText(projekt::GEParameterEinheit e) {
    switch (e) {
    case projekt::GEParameterEinheit::JouleProMol: return QStringLiteral("/J/mol");
    case projekt::GEParameterEinheit::KalorienProMol: return QStringLiteral("/cal/mol");
    case projekt::GEParameterEinheit::Kelvin: return QStringLiteral("/K");
    default: return QString();
    }
}
bool wilson(const projekt::Modelle& m) { return m.GEModell == projekt::Aktivitaetsmodell::Wilson; }

}  // namespace

// Keeps references to the project's data, so those objects must outlive the window; modelle_ is
// written by the parameter and volume handlers. Only the widgets are built here, their contents in
// Form_Load.
frmGEInput::frmGEInput(const projekt::Komponenten& komponenten, projekt::Modelle& modelle,
                       const projekt::Datenverfuegbarkeit& verfuegbar, QWidget* parent)
    : QWidget(parent), komponenten_(komponenten), modelle_(modelle), verfuegbar_(verfuegbar) {
    setObjectName(QStringLiteral("frmGEInput"));
    aufbauen();
}

void frmGEInput::aufbauen() {
    auto label = [](QWidget* eltern, const char* name, const QString& text = QString()) {
        auto* l = new QLabel(text, eltern);
        l->setObjectName(QString::fromUtf8(name));
        return l;
    };
    Ra1 = new QGroupBox(this);
    Ra1->setObjectName(QStringLiteral("Ra1"));
    text3 = label(Ra1, "text3");
    text4 = label(Ra1, "text4");
    text5 = label(Ra1, "text5");
    Bz1 = label(Ra1, "Bz1", QStringLiteral("(T0 = 273,15)"));
    Bez1 = label(Ra1, "Bez1", QStringLiteral("PORTER-Konstante: A = a0 + a1(T-T0) + a2(T-T0)^2 + a3/T + a4*ln(T)"));
    ra3 = label(Ra1, "ra3");
    ra4 = label(Ra1, "ra4");
    ra5 = label(Ra1, "ra5");
    ra6 = label(Ra1, "ra6", QStringLiteral("Par4"));
    ra6->hide();
    auto* g = new QGridLayout(Ra1);
    g->addWidget(text3, 0, 0, 1, 6);
    g->addWidget(text4, 1, 0, 1, 6);
    g->addWidget(text5, 2, 0, 1, 4);
    g->addWidget(Bz1, 2, 4, 1, 2);
    g->addWidget(Bez1, 3, 0, 1, 6);
    g->addWidget(ra3, 4, 0, 1, 2);
    g->addWidget(ra4, 4, 2, 1, 2);
    g->addWidget(ra5, 4, 4, 1, 2);
    const QStringList a{QStringLiteral("a0 ="), QStringLiteral("a1 ="), QStringLiteral("a2 =")};
    for (int k = 1; k <= 12; ++k) {
        // Box labels: boxes 1 to 9 cycle through a0, a1, a2 (k = 5 gives a[(5 - 1) % 3] = a1), box
        // 10 is a3 and boxes 11 and 12 are a4.
        P[platz(k)] = label(Ra1, "", k <= 9 ? a[(k - 1) % 3] : k == 10 ? QStringLiteral("a3 =") : QStringLiteral("a4 ="));
        P[platz(k)]->setObjectName(QStringLiteral("P_%1").arg(k));
        par[platz(k)] = new QLineEdit(Ra1);
        par[platz(k)]->setObjectName(QStringLiteral("par_%1").arg(k));
        P[platz(k)]->setBuddy(par[platz(k)]);
        // Every text change is passed on at once, so the model follows the box while typing;
        // ZahlFeld gets par_Enter, which moves the focus to the next box in use.
        connect(par[platz(k)], &QLineEdit::textChanged, this, [this, k] { par_Change(k); });
        new shell::ZahlFeld(par[platz(k)], [this, k] { par_Enter(k); });
        // groups 1-3, 4-6 and 7-11 side by side
        const int spalte = k <= 3 ? 0 : k <= 6 ? 2 : 4;
        // Example: k = 8 gives column 4 and row 5 + 8 - 7 = 6; k = 2 gives column 0 and row 5 + 1
        // = 6. Rows 0 to 4 hold the labels placed above.
        const int zeile = 5 + (k <= 6 ? (k - 1) % 3 : k - 7);
        g->addWidget(P[platz(k)], zeile, spalte);
        g->addWidget(par[platz(k)], zeile, spalte + 1);
    }

    fraWILSON_VG = new QGroupBox(QStringLiteral("Volumen-Parameter v(i)/v(j)"), this);
    fraWILSON_VG->setObjectName(QStringLiteral("fraWILSON_VG"));
    opt_VG[0] = new QRadioButton(QStringLiteral("T-abhängig"), fraWILSON_VG);
    opt_VG[0]->setToolTip(QStringLiteral("...aus Datenbankfunktion rho(T) berechnet "));
    opt_VG[1] = new QRadioButton(QStringLiteral("Festwert (25 °C)"), fraWILSON_VG);
    opt_VG[1]->setToolTip(QStringLiteral(" = Datenbankwert \"Wilson-Volumenparameter\" "));
    auto* vg = new QHBoxLayout(fraWILSON_VG);
    for (int k = 0; k < 2; ++k) {
        opt_VG[platz(k)]->setObjectName(QStringLiteral("opt_VG_%1").arg(k));
        // Only the button turned on acts, so switching between the two calls opt_VG_Click once,
        // with the new index.
        connect(opt_VG[platz(k)], &QRadioButton::toggled, this, [this, k](bool an) {
            if (an) opt_VG_Click(k);
        });
        vg->addWidget(opt_VG[platz(k)]);
    }

    text1 = label(this, "text1");
    text1->setWordWrap(true);
    // The step buttons stay disabled until Form_Load finds more than two components.
    vor_rueck = schrittKnoepfe(this, [this](int m) { vor_rueck_Click(m); });
    for (auto* b : vor_rueck) b->setEnabled(false);
    OK_GE = new QPushButton(QStringLiteral("Schließen  <Esc>"), this);
    OK_GE->setObjectName(QStringLiteral("OK_GE"));
    OK_GE->setAutoDefault(false);
    platform::EscapeKnopf(OK_GE);
    connect(OK_GE, &QPushButton::clicked, this, [this] { OK_GE_Click(); });

    auto* knoepfe = new QHBoxLayout;
    knoepfe->addWidget(vor_rueck[1]);
    knoepfe->addWidget(vor_rueck[0]);
    knoepfe->addStretch();
    knoepfe->addWidget(OK_GE);
    auto* haupt = new QVBoxLayout(this);
    haupt->addWidget(Ra1);
    haupt->addWidget(fraWILSON_VG);
    haupt->addWidget(text1);
    haupt->addLayout(knoepfe);
}

void frmGEInput::sichtbar(std::initializer_list<int> boxen) {
    for (int k : boxen) {
        P[platz(k)]->show();
        par[platz(k)]->show();
    }
}

void frmGEInput::Form_Load() {
    // n is the smaller of the component count and the parameter table's n(), kept within
    // 0..kMaxStoffe; PaarListe(n) forms the pairs from it.
    const int n =
        std::clamp<int>(std::min<int>(komponenten_.AnzahlStoffe, modelle_.WWParameter.n()), 0, projekt::kMaxStoffe);
    paarNr_ = 1;
    Bz1->show();
    fraWILSON_VG->hide();
    Bez1->hide();
    paare_ = PaarListe(n);
    const QString erstes = paare_.empty() ? QString() : q(paare_[0].label);
    Ra1->setTitle(QStringLiteral("System (%1)").arg(erstes));
    text5->setText(QStringLiteral("Parameter(i, j) = a0 + a1(T - T0) + a2(T - T0)^2"));
    einheit_ = einheitText(modelle_.GEParEinheit);
    // All twelve boxes are hidden first; each model branch then shows its own set, which also
    // decides what werteSpeicherbar checks.
    for (int k = 1; k <= 12; ++k) {
        P[platz(k)]->hide();
        par[platz(k)]->hide();
    }
    QString modell;
    if (!wilson(modelle_)) {
        modell = QStringLiteral(" NRTL-");
        ra5->setText(QStringLiteral("alpha (1 - 2)"));
        // NRTL with a unit uses all nine a0..a2 boxes of the three columns; dimensionless it uses
        // only the a0 boxes 1, 4 and 7.
        if (!dimensionslos(modelle_)) {
            letzteBox_ = 9;
            ra3->setText(QStringLiteral("Par(1 - 2)") + einheit_);
            ra4->setText(QStringLiteral("Par(2 - 1)") + einheit_);
            sichtbar({1, 2, 3, 4, 5, 6, 7, 8, 9});
        } else {
            letzteBox_ = 9;
            text5->setText(QStringLiteral("TAU(i, j) = a0"));
            Bz1->hide();
            ra3->setText(QStringLiteral("TAU (1 - 2)"));
            ra4->setText(QStringLiteral("TAU (2 - 1)"));
            sichtbar({1, 4, 7});
        }
    } else {
        modell = QStringLiteral(" (WILSON+PORTER)-");
        Bez1->show();
        fraWILSON_VG->show();
        // the volume option follows the data at every load
        const bool fest = verfuegbar_.AlleWilsonV && !dimensionslos(modelle_);
        // fest holds only when all Wilson volumes are available and the parameters carry a unit;
        // otherwise the T-dependent option is forced and both buttons are disabled. opt_VG_Click
        // is called directly because setChecked emits no toggled signal when the button is already
        // checked.
        fraWILSON_VG->setEnabled(fest);
        for (auto* o : opt_VG) o->setEnabled(fest);
        opt_VG[fest ? 1 : 0]->setChecked(true);
        opt_VG_Click(fest ? 1 : 0);
        ra5->setText(QStringLiteral("A(1 - 2)"));
        // Wilson always shows a0 of both lambda columns and the whole A column, boxes 7 to 11;
        // with a unit the a1 and a2 boxes 2, 3, 5 and 6 are added.
        sichtbar({1, 4, 7, 8, 9, 10, 11});
        letzteBox_ = 11;
        if (!dimensionslos(modelle_)) {
            ra3->setText(QStringLiteral("lambda (1 - 2)") + einheit_);
            ra4->setText(QStringLiteral("lambda (2 - 1)") + einheit_);
            sichtbar({2, 3, 5, 6});
        } else {
            text5->setText(QStringLiteral("LAMBDA(i, j) = a0"));
            Bz1->hide();
            ra3->setText(QStringLiteral("LAMBDA (1 - 2)"));
            ra4->setText(QStringLiteral("LAMBDA (2 - 1)"));
        }
    }
    setWindowTitle(QStringLiteral("Parametereingabe für das") + modell + QStringLiteral("Modell"));
    text1->clear();
    // Only with more than two components are there several pairs to step through.
    if (n > 2) {
        text1->setText(QStringLiteral("(es sind die Parameter für %1 binäre Subsysteme einzugeben)")
                           .arg(static_cast<int>(paare_.size())));
        for (auto* b : vor_rueck) b->setEnabled(true);
    }
    // Set before paarZeigen so that its par_Change calls already write to the model.
    geladen_ = true;
    if (paare_.empty()) return;
    paarZeigen();
    text3->setText(stoffZeile(komponenten_.Stoffe, 1));
    text4->setText(stoffZeile(komponenten_.Stoffe, 2));
}

void frmGEInput::paarZeigen() {
    const Paar& paar = paare_[platz(paarNr_ - 1)];
    for (int k = 1; k <= 12; ++k) {
        const float wert = Wert(modelle_, GEPlatz(k, paar.i, paar.j));
        {
            // Signals are blocked while the text is set and par_Change is called afterwards, so
            // the model takes back each value as the box now shows it, printed by printNumber with
            // 7; hidden boxes are written too.
            const QSignalBlocker still(par[platz(k)]);
            par[platz(k)]->setText(q(printNumber(static_cast<double>(wert), 7)));
        }
        par_Change(k);
    }
}

void frmGEInput::par_Change(int k) {
    // Edits before Form_Load, after closing or without any pair are ignored.
    if (!geladen_ || paare_.empty()) return;
    const Paar& paar = paare_[platz(paarNr_ - 1)];
    // a value the project cannot keep is not taken; leaving the pair names it
    const double wert = platform::FeldZahl(par[platz(k)]);
    // Only a number fitsSingle accepts is stored, as float; otherwise the model keeps its previous
    // value while the box keeps the text.
    if (fitsSingle(wert)) Wert(modelle_, GEPlatz(k, paar.i, paar.j)) = static_cast<float>(wert);
}

bool frmGEInput::werteSpeicherbar() {
    for (int k = 1; k <= 12; ++k) {
        QLineEdit* box = par[platz(k)];
        // Hidden boxes are not parameters of the current model and are skipped; isVisibleTo judges
        // relative to this window, so the check works even while the window itself is not shown.
        if (!box->isVisibleTo(this)) continue;
        // the column's head and the box's label: "Par1(1 - 2)/J/mol a0"
        QLabel* spalte = k <= 3 ? ra3 : k <= 6 ? ra4 : ra5;
        const std::string name = ParameterName(spalte->text().toStdString(), P[platz(k)]->text().toStdString());
        const auto grenze = [&](double wert) { return q(ParameterNichtSpeicherbar(name, box->text().toStdString(), wert)); };
        // Returns false at the first box ZahlFeldWert rejects; it gets the box, the parameter name
        // and grenze, which words the text for a number the project cannot keep.
        if (!platform::ZahlFeldWert({box, q(name), grenze})) return false;
    }
    return true;
}

void frmGEInput::par_Enter(int k) {
    int ziel;
    // Wilson dimensionless uses boxes 1, 4 and 7 to 11: 1 and 4 alternate, 7 to 11 run in order
    // and 11 goes back to 7. NRTL dimensionless runs 1, 4, 7 and back to 1. With a unit the boxes
    // run from 1 to letzteBox_ and start again, e.g. 9 to 1 for NRTL.
    if (wilson(modelle_) && dimensionslos(modelle_))
        ziel = k == 1 ? 4 : k == 4 ? 1 : k == 11 ? 7 : k + 1;
    else if (dimensionslos(modelle_))
        ziel = k == 7 ? 1 : k + 3;
    else
        ziel = (k == letzteBox_ ? 0 : k) + 1;  // after the last box in use back to box 1
    par[platz(std::clamp(ziel, 1, 12))]->setFocus();
}

void frmGEInput::vor_rueck_Click(int index) {
    // Nothing moves while a visible box holds a value that cannot be stored, so the user stays on
    // the pair to correct it.
    if (!werteSpeicherbar()) return;
    // paarSchritt gives the new 1-based pair number from the current one, the pair count and the
    // button index.
    paarNr_ = paarSchritt(paarNr_, static_cast<int>(paare_.size()), index);
    if (paare_.empty()) return;
    const Paar& paar = paare_[platz(paarNr_ - 1)];
    Ra1->setTitle(QStringLiteral("System (%1)").arg(q(paar.label)));
    paarZeigen();
    text3->setText(stoffZeile(komponenten_.Stoffe, paar.i));
    text4->setText(stoffZeile(komponenten_.Stoffe, paar.j));
    par[1]->setFocus();
    // The column heads are rewritten with the pair's label, which also changes the parameter names
    // werteSpeicherbar builds from them.
    ra3->setText(QStringLiteral("Par1(%1)").arg(q(paar.label)) + einheit_);
    ra4->setText(QStringLiteral("Par2(%1 - %2)").arg(paar.j).arg(paar.i) + einheit_);
    ra5->setText((wilson(modelle_) ? QStringLiteral("A(%1)") : QStringLiteral("alpha(%1)")).arg(q(paar.label)));
}

// Entry 1 is the fixed value at 25 °C, entry 0 the T-dependent one.
void frmGEInput::opt_VG_Click(int k) { modelle_.WilsonVolOption = k == 1; }

void frmGEInput::OK_GE_Click() {
    // The window closes only when every visible value can be stored.
    if (werteSpeicherbar()) close();
}

void frmGEInput::closeEvent(QCloseEvent* e) {
    // With geladen_ cleared, later text changes no longer reach the model until the next
    // Form_Load.
    geladen_ = false;
    e->accept();
}

}  // namespace vestral::reaction
