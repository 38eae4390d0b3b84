/*
 * An options window over the project's options and models, laid out on four tabs. Form_Load copies
 * the project's values into the controls and keeps the values of manual K and the G-minimisation
 * method as they were on opening. The handlers track the typed numbers and the slider in members
 * and set bold type on the chosen options. cmdOK_Click checks and writes back step by step,
 * unloading the result windows when the method changed and the project windows when manual K
 * changed. The Xi range choice is written to the project as soon as it is clicked, and the
 * exergy-table check can reset the stored table while loading.
 */
#include "shell/frmOptions.hpp"
#include "shell/Platz.hpp"

#include "common/number_text.hpp"
#include "common/value_limits.hpp"
#include "platform/Hilfetaste.hpp"
#include "platform/UiServices.hpp"
#include "shell/Declare.hpp"
#include "shell/Dienste.hpp"
#include "shell/ZahlFeld.hpp"
#include "platform/Fettschrift.hpp"
#include "platform/QText.hpp"
#include "platform/Fenstertasten.hpp"

#include <QCheckBox>
#include <utility>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QShortcut>
#include <QSlider>
#include <QTabWidget>
#include <QVBoxLayout>

namespace vestral::shell {

namespace Prozessmodi = projekt::Prozessmodi;
namespace Phasenzustaende = projekt::Phasenzustaende;

namespace {

using vestral::shell::platz;
using vestral::platform::q;
// Formats a value for a text field through printNumber.
QString zahl(double v) { return q(printNumber(v, 15)); }

using platform::FettGewaehlte;
using platform::FettSetzen;

// Index of the first checked button, or -1 when none is checked; null slots such as optNewton's
// slot 0 are skipped.
template <std::size_t N>
int gewaehlt(const std::array<QRadioButton*, N>& gruppe) {
    for (std::size_t k = 0; k < N; ++k)
        if (gruppe[k] && gruppe[k]->isChecked()) return static_cast<int>(k);
    return -1;
}

// Selects option k of a group from code and runs the group's click handling (a value that names
// no option selects nothing).
template <std::size_t N>
void waehle(const std::array<QRadioButton*, N>& gruppe, int k) {
    // The button's own toggled handler runs when it is switched on; FettGewaehlte then refreshes
    // the bold marking even when nothing was selected.
    if (k >= 0 && platz(k) < N && gruppe[platz(k)]) gruppe[platz(k)]->setChecked(true);
    FettGewaehlte(gruppe);
}

// The codes in the order of the buttons optRef, optHLV and optNewton (slot 0 of optNewton unused).
constexpr std::array kNormierungen{projekt::Normierungsart::Bildungsgroessen, projekt::Normierungsart::Konventionell};
constexpr std::array kVerdampfungen{projekt::Verdampfungsenthalpie::Datenbankfunktion,
                                    projekt::Verdampfungsenthalpie::AusDampfdruckfunktionen,
                                    projekt::Verdampfungsenthalpie::Chen, projekt::Verdampfungsenthalpie::Kobayashi};
// Slot 0 holds a value-initialised placeholder so the positions of the two methods match
// optNewton's slots 1 and 2. A stored method equal to that placeholder lands on the null slot, and
// then nothing gets selected.
constexpr std::array kVerfahren{projekt::GMinVerfahren{}, projekt::GMinVerfahren::Newton,
                                projekt::GMinVerfahren::Naphtali};

// Table k (1..3) serves every substance of the project.
bool tabelleBrauchbar(const projekt::Komponenten& komponenten, int k) {
    // The loop stops at the first substance for which hatMitVorschau is false, so later ones are
    // not checked. A single zero sum makes the table unusable, and a project with no substances
    // accepts every table.
    for (int i = 1; i <= komponenten.AnzahlStoffe && komponenten.Stoffe.hatMitVorschau(i); ++i) {
        const auto& s = komponenten.Stoffe.at(i).Komponente;
        // Any k other than 1 or 2 reads the third sum.
        const float wert = k == 1 ? s.ElementExergieSumme1 : k == 2 ? s.ElementExergieSumme2 : s.ElementExergieSumme3;
        if (wert == 0.0f) return false;
    }
    return true;
}

}  // namespace

frmOptions::frmOptions(projekt::Projekt& projekt, Dienste& dienste, QWidget* parent)
    : QWidget(parent), projekt_(projekt), dienste_(dienste) {
    setObjectName(QStringLiteral("frmOptions"));
    setWindowTitle(QStringLiteral("   Optionen"));
    aufbauen();
}

namespace {
// Each frame gets a vertical layout, which box, option and hilfeKnopf append to.
QGroupBox* rahmen(const QString& titel) {
    auto* g = new QGroupBox(titel);
    new QVBoxLayout(g);
    return g;
}
}  // namespace

QCheckBox* frmOptions::box(QGroupBox* g, const char* name, const QString& text) {
    auto* c = new QCheckBox(text, g);
    c->setObjectName(QString::fromUtf8(name));
    g->layout()->addWidget(c);
    // Each toggle sets bold type to match the new state.
    connect(c, &QCheckBox::toggled, this, [this, c] { chk_Click(c); });
    return c;
}

QRadioButton* frmOptions::option(QGroupBox* g, const QString& name, const QString& text, std::function<void()> klick) {
    auto* o = new QRadioButton(text, g);
    o->setObjectName(name);
    g->layout()->addWidget(o);
    // The callback runs only for the button being switched on, not for the one that exclusivity
    // switches off.
    connect(o, &QRadioButton::toggled, this, [klick = std::move(klick)](bool an) {
        if (an) klick();
    });
    return o;
}

QPushButton* frmOptions::knopf(const char* name, const QString& text) {
    auto* b = new QPushButton(text, this);
    b->setObjectName(QString::fromUtf8(name));
    // With auto-default off, none of these buttons becomes the default that Enter in a field would
    // press.
    b->setAutoDefault(false);
    return b;
}

// A group's help button at the right, at its own width.
QPushButton* frmOptions::hilfeKnopf(QGroupBox* g, const char* name) {
    auto* zeile = new QHBoxLayout;
    zeile->addStretch();
    auto* b = knopf(name, QStringLiteral("Hilfe"));
    zeile->addWidget(b);
    // The cast relies on the frame having been made by rahmen, which gives it a vertical layout.
    static_cast<QVBoxLayout*>(g->layout())->addLayout(zeile);
    return b;
}

void frmOptions::aufbauen() {
    tabOptions = new QTabWidget(this);
    tabOptions->setObjectName(QStringLiteral("tabOptions"));
    sperrenSeiteAufbauen();
    exergieSeiteAufbauen();
    berechnungSeiteAufbauen();
    diagrammSeiteAufbauen();
    // This must come last, because it connects the help buttons created on the calculation page.
    knoepfeAufbauen();
}

void frmOptions::sperrenSeiteAufbauen() {
    // locks and warnings
    auto* seite1 = new QWidget;
    auto* l1 = new QVBoxLayout(seite1);
    auto* gK = rahmen(QStringLiteral(" K-Stopp  vor der Berechnung der Gleichgewichtszusammensetzung"));
    chkManual_K = box(gK, "chkManual_K", QStringLiteral("manuelle Eingabe eigener K- bzw. delta(R)g0-Werte möglich"));
    auto* gS = rahmen(QStringLiteral(" Verhalten bei falscher Stöchiometrie "));
    chkStoechTestAus = box(gS, "chkStoechTestAus", QStringLiteral("Sperre abschalten, nur Warnung bringen"));
    auto* gT = rahmen(QStringLiteral(" Kontrolle T > T(crit), wenn L-Phase "));
    chkTcritSperre = box(gT, "chkTcritSperre", QStringLiteral("Sperre abschalten"));
    auto* gC = rahmen(QStringLiteral("Temperaturkontrolle für cp(iG)-Funktion"));
    chkCpWarnung = box(gC, "chkCpWarnung",
                       QStringLiteral("Warnung bei T-Überschreitung des Gültigkeitsbereichs ausschalten"));
    for (auto* g : {gK, gS, gT, gC}) l1->addWidget(g);
    l1->addStretch();
    tabOptions->addTab(seite1, QStringLiteral("Sperren und Warnungen"));
}

void frmOptions::exergieSeiteAufbauen() {
    // exergy and ambient state
    auto* seite2 = new QWidget;
    auto* l2 = new QVBoxLayout(seite2);
    auto* gE = rahmen(QStringLiteral(" Verwendung der Tabelle der Element-Standard-Exergien nach ... "));
    const QStringList tabellen{QStringLiteral("Diederichsen"), QStringLiteral("Szargut (II)"), QStringLiteral("Moebus")};
    for (int k = 0; k < 3; ++k)
        optExergieTabelle[platz(k)] = option(gE, QStringLiteral("optExergieTabelle_%1").arg(k), tabellen[k],
                                          [this] { FettGewaehlte(optExergieTabelle); });
    lblExergieWarnung = new QLabel(gE);
    lblExergieWarnung->setObjectName(QStringLiteral("lblExergieWarnung"));
    gE->layout()->addWidget(lblExergieWarnung);
    auto* gU = new QGroupBox(QStringLiteral("Umgebungsbedingungen"));
    auto* lu = new QGridLayout(gU);
    txtTu = new QLineEdit(gU);
    txtTu->setObjectName(QStringLiteral("txtTu"));
    txtpu = new QLineEdit(gU);
    txtpu->setObjectName(QStringLiteral("txtpu"));
    auto* lTu = new QLabel(QStringLiteral("Umgebungstemperatur Tu/K"), gU);
    auto* lpu = new QLabel(QStringLiteral("Umgebungsdruck pu/kPa"), gU);
    lTu->setBuddy(txtTu);
    lpu->setBuddy(txtpu);
    lu->addWidget(lTu, 0, 0);
    lu->addWidget(txtTu, 0, 1);
    lu->addWidget(lpu, 1, 0);
    lu->addWidget(txtpu, 1, 1);
    connect(txtTu, &QLineEdit::textChanged, this, [this] { txtTu_Change(); });
    connect(txtpu, &QLineEdit::textChanged, this, [this] { txtpu_Change(); });
    // The filters are parented to their fields and get no Enter callback, so Enter in these fields
    // does nothing.
    new ZahlFeld(txtTu, nullptr);
    new ZahlFeld(txtpu, nullptr);
    l2->addWidget(gE);
    l2->addWidget(gU);
    l2->addStretch();
    tabOptions->addTab(seite2, QStringLiteral("Exergie und Umgebung"));
}

void frmOptions::berechnungSeiteAufbauen() {
    // thermodynamic functions
    auto* seite3 = new QWidget;
    auto* l3 = new QVBoxLayout(seite3);
    auto* gR = rahmen(QStringLiteral("Normierung für thermodynamische Funktionen"));
    optRef[0] = option(gR, QStringLiteral("optRef_0"), QStringLiteral("Standard-Bildungsgrößen"), [this] { FettGewaehlte(optRef); });
    optRef[1] = option(gR, QStringLiteral("optRef_1"), QStringLiteral("konventionelle Normierung"), [this] { FettGewaehlte(optRef); });
    cmdRefHelp = hilfeKnopf(gR, "cmdRefHelp");
    auto* gH = rahmen(QStringLiteral("Berechnung der Verdampfungsenthalpie"));
    const QStringList hlv{QStringLiteral("... aus Datenbank-Funkt. delta(LV)h = Fu(T)"),
                          QStringLiteral("... aus den aktuellen Dampfdruckfunktionen  (thermodynamisch konsistent, empfohlen) "),
                          QStringLiteral("... Chen-Korrelation"), QStringLiteral("... Kobayashi-Korrelation")};
    for (int k = 0; k < 4; ++k)
        optHLV[platz(k)] = option(gH, QStringLiteral("optHLV_%1").arg(k), hlv[k], [this] { FettGewaehlte(optHLV); });
    gH->layout()->addWidget(new QLabel(QStringLiteral("(wird nur für Berechnungen mit Flüssig-Phase benötigt)"), gH));
    fraNewton = rahmen(QStringLiteral("G-Minimierungsverfahren"));
    fraNewton->setObjectName(QStringLiteral("fraNewton"));
    // Slot 0 of optNewton stays null; only slots 1 and 2 are created.
    optNewton[1] = option(fraNewton, QStringLiteral("optNewton_1"), QStringLiteral("NEWTON-Verfahren"), [this] { FettGewaehlte(optNewton); });
    optNewton[2] = option(fraNewton, QStringLiteral("optNewton_2"), QStringLiteral("NAPHTALI-Verfahren"), [this] { FettGewaehlte(optNewton); });
    cmdNewtonHelp = hilfeKnopf(fraNewton, "cmdNewtonHelp");
    for (auto* g : {gR, gH, fraNewton}) l3->addWidget(g);
    l3->addStretch();
    tabOptions->addTab(seite3, QStringLiteral("Berechnung"));
}

void frmOptions::diagrammSeiteAufbauen() {
    // diagram
    auto* seite4 = new QWidget;
    auto* l4 = new QVBoxLayout(seite4);
    auto* gD = rahmen(QStringLiteral("Bereich für x-Achse (Xi = Reaktionsfortschritt)"));
    optXiStandard[0] = option(gD, QStringLiteral("optXiStandard_0"), QStringLiteral("Xi(min) ... Xi(max)"), [this] { optXiStandard_Click(0); });
    optXiStandard[1] = option(gD, QStringLiteral("optXiStandard_1"), QStringLiteral("eigene Wahl"), [this] { optXiStandard_Click(1); });
    auto* xi = new QGridLayout;
    Label3 = new QLabel(QStringLiteral("Xi(Anfang)"), gD);
    Label3->setObjectName(QStringLiteral("Label3"));
    Label4 = new QLabel(QStringLiteral("Xi(Ende)"), gD);
    Label4->setObjectName(QStringLiteral("Label4"));
    for (int k = 0; k < 2; ++k) {
        txtXi[platz(k)] = new QLineEdit(gD);
        txtXi[platz(k)]->setObjectName(QStringLiteral("txtXi_%1").arg(k));
        // k is captured by value, so each field updates its own bound.
        connect(txtXi[platz(k)], &QLineEdit::textChanged, this, [this, k] { txtXi_Change(k); });
    }
    Label3->setBuddy(txtXi[0]);
    Label4->setBuddy(txtXi[1]);
    xi->addWidget(Label3, 0, 0);
    xi->addWidget(txtXi[0], 0, 1);
    xi->addWidget(Label4, 1, 0);
    xi->addWidget(txtXi[1], 1, 1);
    static_cast<QVBoxLayout*>(gD->layout())->addLayout(xi);
    auto* diagramm = new QGroupBox(QStringLiteral("Diagramm"));
    auto* ld = new QVBoxLayout(diagramm);
    auto* lp = new QHBoxLayout;
    auto* lPunkte = new QLabel(QStringLiteral("Punkte pro Kurve"), diagramm);
    sldNP = new QSlider(Qt::Horizontal, diagramm);
    sldNP->setObjectName(QStringLiteral("sldNP"));
    lPunkte->setBuddy(sldNP);
    lblNP = new QLabel(diagramm);
    lblNP->setObjectName(QStringLiteral("lblNP"));
    // Wide enough for four digits, so the label keeps its width for the slider's values.
    lblNP->setMinimumWidth(lblNP->fontMetrics().horizontalAdvance(QStringLiteral("0000")));
    lp->addWidget(lPunkte);
    lp->addWidget(sldNP, 1);
    lp->addWidget(lblNP);
    connect(sldNP, &QSlider::valueChanged, this, [this] { sldNP_Change(); });
    ld->addWidget(gD);
    ld->addLayout(lp);
    l4->addWidget(diagramm);
    l4->addStretch();
    tabOptions->addTab(seite4, QStringLiteral("Diagramm"));
}

void frmOptions::knoepfeAufbauen() {
    cmdOK = knopf("cmdOK", QStringLiteral("Übernehmen"));
    cmdClose = knopf("cmdClose", QStringLiteral("Abbrechen <Esc>"));
    platform::EscapeKnopf(cmdClose);
    cmdSetStandard = knopf("cmdSetStandard", QStringLiteral("Standard- Einstellungen"));
    cmdOptionHelp = knopf("cmdOptionHelp", QStringLiteral("Hilfe"));
    Label9 = new QLabel(QStringLiteral("<F1> = Hilfe"), this);
    Label9->setObjectName(QStringLiteral("Label9"));
    connect(cmdOK, &QPushButton::clicked, this, [this] { cmdOK_Click(); });
    connect(cmdClose, &QPushButton::clicked, this, [this] { cmdClose_Click(); });
    connect(cmdSetStandard, &QPushButton::clicked, this, [this] { cmdSetStandard_Click(); });
    connect(cmdOptionHelp, &QPushButton::clicked, this, [] { platform::ui().hilfe(13000); });
    platform::HilfeTaste(this, 13000);
    connect(cmdNewtonHelp, &QPushButton::clicked, this, [] { platform::ui().hilfe(12440); });
    connect(cmdRefHelp, &QPushButton::clicked, this, [] { platform::ui().hilfe(12475); });
    auto* knoepfe = new QHBoxLayout;
    knoepfe->addWidget(Label9);
    knoepfe->addStretch();
    knoepfe->addWidget(cmdOptionHelp);
    knoepfe->addWidget(cmdSetStandard);
    knoepfe->addWidget(cmdClose);
    knoepfe->addWidget(cmdOK);
    auto* haupt = new QVBoxLayout(this);
    haupt->addWidget(tabOptions, 1);
    haupt->addLayout(knoepfe);
}

// ---- load -------------------------------------------------------------------------------------

void frmOptions::Form_Load() {
    auto& p = projekt_;
    // These opening values are compared again in cmdOK_Click to decide which windows must be
    // unloaded.
    manuellKBeimOeffnen_ = p.optionen.ManuellK;
    gMinBeimOeffnen_ = p.modelle.GMinMethode;
    punkte_ = p.optionen.PunkteProKurve;

    // Without a database, manual K is shown as checked and locked, and the cp warning box is
    // locked too.
    chkManual_K->setChecked(p.optionen.ManuellK || p.status.OhneDatenbank);
    chkManual_K->setEnabled(!p.status.OhneDatenbank);
    chkCpWarnung->setEnabled(!p.status.OhneDatenbank);
    chkTcritSperre->setChecked(p.optionen.TkritSperreAus);
    sldNP->setRange(50, 250);
    sldNP->setSingleStep(20);
    sldNP->setPageStep(50);
    {
        // Signals are blocked so setting the value does not run sldNP_Change; the count and the
        // label are set directly.
        const QSignalBlocker still(sldNP);
        sldNP->setValue(p.optionen.PunkteProKurve);
    }
    lblNP->setText(QString::number(p.optionen.PunkteProKurve));
    chkCpWarnung->setChecked(p.optionen.CpWarnungAus);
    chkStoechTestAus->setChecked(p.optionen.StoechTestAus);
    // Checkboxes set from code run chk_Click here so their bold marking matches.
    for (auto* c : {chkManual_K, chkStoechTestAus, chkTcritSperre, chkCpWarnung}) chk_Click(c);
    // The method group is usable for every phase state except vapour-liquid.
    const bool newton = p.bedingungen.PhasenZustand != Phasenzustaende::DampfFluessig;
    fraNewton->setEnabled(newton);
    optNewton[1]->setEnabled(newton);
    optNewton[2]->setEnabled(newton);

    // selections from code run the click handling of their group
    waehle(optHLV, projekt::Position(kVerdampfungen, p.modelle.VerdampfungsModell));
    waehle(optNewton, projekt::Position(kVerfahren, p.modelle.GMinMethode));
    waehle(optRef, projekt::Position(kNormierungen, p.modelle.Normierung));
    optXiStandard[p.optionen.XiBereichStandard ? 0 : 1]->setChecked(true);
    // The explicit call covers the case where the button was already checked and toggled never
    // fires.
    optXiStandard_Click(p.optionen.XiBereichStandard ? 0 : 1);

    txtTu->setText(zahl(p.optionen.TUmgebung));
    txtpu->setText(zahl(p.optionen.pUmgebung));
    txtXi[0]->setText(zahl(p.optionen.XiAnfangWahl));
    txtXi[1]->setText(zahl(p.optionen.XiEndeWahl));
    // setText emits textChanged only when the text changes, so these calls make sure the members
    // read the fields either way.
    txtTu_Change();
    txtpu_Change();
    txtXi_Change(0);
    txtXi_Change(1);

    // Runs last and may write the project's stored table.
    exergieTabellenZeigen();
}

// Tables that serve every substance are enabled; the stored one or a usable substitute is chosen.
void frmOptions::exergieTabellenZeigen() {
    auto& p = projekt_;
    // Indexed 1..3 for the tables, with slot 0 unused, while the option buttons are numbered 0..2.
    std::array<bool, 4> brauchbar{};
    for (int k = 1; k <= 3; ++k) {
        brauchbar[platz(k)] = tabelleBrauchbar(p.komponenten, k);
        optExergieTabelle[platz(k - 1)]->setEnabled(brauchbar[platz(k)]);
    }
    if (!brauchbar[1] && !brauchbar[2] && !brauchbar[3]) {
        lblExergieWarnung->setText(
            QStringLiteral("Keine der Tabellen kann alle Stoffe bedienen.\nExergieberechnungen nicht möglich."));
        // With no usable table, the stored choice is reset to 0 in the project at once, without
        // waiting for OK.
        p.optionen.ExergieTabelle = 0;
    } else {
        lblExergieWarnung->clear();
        // A stored 0 is treated as table 1. The substitutes are 2 then 3 for table 1, 1 then 3 for
        // table 2, and 1 then 2 for table 3. For example, stored 2 with tables 1 and 2 unusable
        // chooses 3.
        const int gespeichert = p.optionen.ExergieTabelle == 0 ? 1 : p.optionen.ExergieTabelle;
        static constexpr std::array<std::array<int, 2>, 4> kErsatz{{{0, 0}, {2, 3}, {1, 3}, {1, 2}}};
        int wahl = 0;
        if (gespeichert >= 1 && gespeichert <= 3) {
            // The second substitute is not checked because at least one table is usable here, and
            // the other two have just failed.
            wahl = brauchbar[platz(gespeichert)] ? gespeichert
                   : brauchbar[platz(kErsatz[platz(gespeichert)][0])] ? kErsatz[platz(gespeichert)][0]
                                                                : kErsatz[platz(gespeichert)][1];
        }
        // A stored value above 3 leaves wahl at 0, and then no option is selected.
        if (wahl >= 1) waehle(optExergieTabelle, wahl - 1);
    }
}

// ---- handlers ---------------------------------------------------------------------------------

void frmOptions::chk_Click(QCheckBox* box) { FettSetzen(box, box->isChecked()); }

void frmOptions::optXiStandard_Click(int index) {
    FettGewaehlte(optXiStandard);
    auto& p = projekt_;
    // Written to the project straight away, before OK; the own-choice fields and labels are
    // enabled only for index 1.
    p.optionen.XiBereichStandard = index == 0;
    for (QWidget* w : {static_cast<QWidget*>(txtXi[0]), static_cast<QWidget*>(txtXi[1]),
                       static_cast<QWidget*>(Label3), static_cast<QWidget*>(Label4)})
        w->setEnabled(!p.optionen.XiBereichStandard);
}

void frmOptions::sldNP_Change() {
    punkte_ = sldNP->value();
    lblNP->setText(QString::number(punkte_));
}

// a text that is no number gives NaN; OK names it
void frmOptions::txtXi_Change(int index) { (index == 0 ? xiAnfang_ : xiEnde_) = platform::FeldZahl(txtXi[platz(index)]); }
// Each change is read straight into the member that cmdOK_Click checks.
void frmOptions::txtTu_Change() { tu_ = platform::FeldZahl(txtTu); }
void frmOptions::txtpu_Change() { pu_ = platform::FeldZahl(txtpu); }

// Checks the four number fields through ZahlFelderPruefen, naming each one for its message; OK
// stops when this returns false.
bool frmOptions::zahlenGetippt() {
    return platform::ZahlFelderPruefen({{txtTu, QStringLiteral("Umgebungstemperatur")},
                                        {txtpu, QStringLiteral("Umgebungsdruck")},
                                        {txtXi[0], QStringLiteral("Xi(Anfang)")},
                                        {txtXi[1], QStringLiteral("Xi(Ende)")}});
}

void frmOptions::fehler(const QString& text) {
    platform::ui().meldung(QStringLiteral("Ausführung nicht möglich"), text, platform::Symbol::Fehler);
}

// Values are written one step at a time, so a check that fails later returns with the earlier
// values already stored in the project.
void frmOptions::cmdOK_Click() {
    auto& p = projekt_;
    if (!zahlenGetippt()) return;
    if (optNewton[1]->isChecked()) p.modelle.GMinMethode = projekt::GMinVerfahren::Newton;
    if (optNewton[2]->isChecked()) p.modelle.GMinMethode = projekt::GMinVerfahren::Naphtali;
    // Result windows are unloaded when the method differs from the one in use on opening.
    if (p.modelle.GMinMethode != gMinBeimOeffnen_) ErgebnisFensterEntladen(dienste_.fenster);
    if (const int k = gewaehlt(optRef); k >= 0) p.modelle.Normierung = kNormierungen[platz(k)];
    if (const int k = gewaehlt(optExergieTabelle); k >= 0) p.optionen.ExergieTabelle = static_cast<std::int16_t>(k + 1);
    // The negated comparison also rejects NaN, so a text such as "abc" gives this message.
    if (!(tu_ > 0.0) || vestral::temperatureBeyondReach(tu_)) {
        fehler(QStringLiteral("Kein sinnvoller Wert für Umgebungstemperatur"));
        return;
    }
    p.optionen.TUmgebung = tu_;
    if (!(pu_ > 0.0) || vestral::pressureBeyondReach(pu_)) {
        fehler(QStringLiteral("Kein sinnvoller Wert für Umgebungsdruck"));
        return;
    }
    p.optionen.pUmgebung = pu_;
    if (const int k = gewaehlt(optHLV); k >= 0) p.modelle.VerdampfungsModell = kVerdampfungen[platz(k)];
    // The NaN of an unreadable field fails here too; the fields then go back to the stored values
    // and are read again.
    if (!(xiEnde_ > xiAnfang_)) {
        fehler(QStringLiteral("Xi(Ende) muss größer Xi(Anfang) sein"));
        txtXi[0]->setText(zahl(p.optionen.XiAnfangWahl));
        txtXi[1]->setText(zahl(p.optionen.XiEndeWahl));
        txtXi_Change(0);
        txtXi_Change(1);
        return;
    }
    p.optionen.XiAnfangWahl = xiAnfang_;
    p.optionen.XiEndeWahl = xiEnde_;
    p.optionen.PunkteProKurve = static_cast<std::int16_t>(punkte_);
    if (!chkManual_K->isChecked()) {
        p.optionen.ManuellK = false;
    } else if (p.bedingungen.ProzessModus >= Prozessmodi::IsentropIsobar) {
        platform::ui().meldung(QStringLiteral("Hinweis"),
                               QStringLiteral("Die Option \"manuelle Eingabe für K bzw. delta(R)G0\"") +
                                   q(p.umgebung.Zeilenumbruch) + QStringLiteral("ist nur für isotherme Reaktionsführungen möglich"),
                               platform::Symbol::Ausruf);
        p.optionen.ManuellK = false;
        chkManual_K->setChecked(false);
        chk_Click(chkManual_K);
    } else {
        p.optionen.ManuellK = true;
    }
    KStopRegelAnwenden(p.status, p.optionen, dienste_.haupt);
    p.optionen.CpWarnungAus = chkCpWarnung->isChecked();
    p.optionen.TkritSperreAus = chkTcritSperre->isChecked();
    p.optionen.StoechTestAus = chkStoechTestAus->isChecked();
    // The stoichiometry window, if loaded, is told that the options changed.
    if (auto* f = dienste_.fenster.frmStoechioMatrix; f && f->geladen()) f->optionenGeaendert();
    // Project windows are unloaded when the manual-K setting differs from its value on opening.
    if (p.optionen.ManuellK != manuellKBeimOeffnen_) ProjektFensterEntladen(dienste_.fenster);
    close();
}

void frmOptions::cmdSetStandard_Click() {
    // Resets options and models to their defaults, then closes and shows the window again through
    // FensterZeigen.
    StandardOptionenSetzen(projekt_.optionen, projekt_.modelle, projekt_.status, dienste_.haupt);
    close();
    FensterZeigen(dienste_.fenster.frmOptions, false);
}

void frmOptions::cmdClose_Click() { close(); }

}  // namespace vestral::shell
