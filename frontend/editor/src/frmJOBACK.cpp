/*
 * Estimates pure-substance data with the JOBACK group-contribution method: the user enters a count
 * for each structural group and runs one of three calculations. The mode in editor_.JobackModus
 * selects formation quantities, ideal-gas cp coefficients or critical data. The constructor builds
 * every frame, button and status bar through aufbauen. Form_Load must then be called to pick the
 * mode: it shows only that mode's result frame and buttons and resets all boxes. The arithmetic is
 * done by the JobackRechner held in ergebnisse_, which keeps the last results for cmdApply_Click
 * to pass on to JobackUebernehmen. Each calculation reads the raw increment texts through
 * inkremente().
 */
#include "editor/frmJOBACK.hpp"
#include "platform/MdiEinbettung.hpp"

#include <QFont>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QVBoxLayout>

#include "common/number_text.hpp"
#include "databank/BankDialoge.hpp"
#include "editor/JobackUebernahme.hpp"
#include "editor/OffenerEditor.hpp"
#include "platform/Benannt.hpp"
#include "platform/Hilfetaste.hpp"
#include "platform/UiServices.hpp"
#include "platform/ZahlFeld.hpp"
#include "platform/QText.hpp"
#include "shell/Declare.hpp"
#include "shell/Platz.hpp"

namespace vestral::editor {

namespace {

using platform::benannt;

using platform::q;

constexpr int kHilfeThema = 5000;
// Placeholder shown in a result box whose value cannot be determined.
const QString kStriche = QStringLiteral(" ---");
// Default tooltip of the density box. It is restored whenever no density has been computed.
const QString kDichteTipp = QStringLiteral(" kritische Dichte ");
const QString kNichtMoeglich = QStringLiteral("Ausführung nicht möglich");

using shell::platz;

// Read-only boxes hold computed results. An empty tip leaves the box without a tooltip.
QLineEdit* ergebnisBox(const QString& name, const QString& tipp, bool lesen) {
    auto* b = benannt(new QLineEdit, name);
    b->setReadOnly(lesen);
    if (!tipp.isEmpty()) b->setToolTip(tipp);
    return b;
}

// One row "label box [unit]" of a result frame; the label is the box's buddy.
void zeile(QGridLayout* g, int r, const QString& text, QLineEdit* box, const QString& einheit = {}) {
    auto* l = new QLabel(text);
    l->setBuddy(box);
    g->addWidget(l, r, 0);
    g->addWidget(box, r, 1);
    if (!einheit.isEmpty()) g->addWidget(new QLabel(einheit), r, 2);
}

}  // namespace

// Qt::Window makes the form a top-level window. WA_DeleteOnClose destroys it on close, so no
// pointer to it may be used after closing.
frmJOBACK::frmJOBACK(Projektteile projekt, Teile teile, QWidget* parent)
    : QWidget(parent, Qt::Window), projekt_(projekt), editor_(teile.editor), editorPlatz_(teile.platz),
      ergebnisse_(teile.ergebnisse) {
    setObjectName(QStringLiteral("frmJOBACK"));
    setAttribute(Qt::WA_DeleteOnClose);
    aufbauen();
    platform::HilfeTaste(this, kHilfeThema);
}

// Builds the frame for entry r of JobackRahmenListe, with one box and label per group index from
// erste to letzte inclusive. For example, erste=5 and letzte=9 fill grid rows 0–4, and the stretch
// goes into row 5. Boxes, labels and the frame are stored by their global index, which is how the
// rest of the form finds them.
QGroupBox* frmJOBACK::gruppenRahmen(int r) {
    const JobackRahmen& rahmen = JobackRahmenListe()[platz(r)];
    auto* f = benannt(new QGroupBox(QString::fromUtf8(rahmen.Titel)), QString::fromUtf8(rahmen.name));
    auto* g = new QGridLayout(f);
    g->setVerticalSpacing(2);
    for (int i = rahmen.erste; i <= rahmen.letzte; ++i) {
        auto* box = benannt(new QLineEdit, QStringLiteral("txtInkr_%1").arg(i));
        // Wide enough for seven zero digits plus 12 pixels of margin.
        box->setMaximumWidth(box->fontMetrics().horizontalAdvance(QStringLiteral("0000000")) + 12);
        box->setAlignment(Qt::AlignRight);
        auto* l = benannt(new QLabel(QString::fromUtf8(JobackGruppen()[platz(i)].Beschriftung)),
                          QStringLiteral("lblInkr_%1").arg(i));
        l->setBuddy(box);
        g->addWidget(box, i - rahmen.erste, 0);
        g->addWidget(l, i - rahmen.erste, 1);
        txtInkr[platz(i)] = box;
        lblInkr[platz(i)] = l;
        // Enter in a box moves focus to the next group index through tasteEnter.
        new platform::ZahlFeld(box, [this, i] { tasteEnter(i); });
        // The label turns bold while InkrementFuehrend reports a nonzero value for the text.
        // Setting text programmatically, as cmdReset_Click does, also triggers this.
        connect(box, &QLineEdit::textChanged, l, [l](const QString& t) {
            QFont f = l->font();
            f.setBold(InkrementFuehrend(t.toStdString()) != 0);
            l->setFont(f);
        });
    }
    g->setColumnStretch(1, 1);
    g->setRowStretch(rahmen.letzte - rahmen.erste + 1, 1);
    fraInkr[platz(r)] = f;
    return f;
}

// Builds the three mode-specific result frames stacked in one column. T(cr), p(cr) and T(LV) stay
// editable because cmdOmega_Click reads them; the other boxes are read-only.
QWidget* frmJOBACK::ergebnisRahmen() {
    auto* seite = new QWidget;
    auto* v = new QVBoxLayout(seite);
    v->setContentsMargins(0, 0, 0, 0);

    fraBildung = benannt(new QGroupBox(QStringLiteral("Bildungsgrößen für Idealgas; 298,15 K; Normaldruck")),
                         QStringLiteral("fraBildung"));
    auto* gb = new QGridLayout(fraBildung);
    txtResultH = ergebnisBox(QStringLiteral("txtResultH"), QStringLiteral(" molare Idealgas-Bildungsenthalpie "), true);
    txtResultG =
        ergebnisBox(QStringLiteral("txtResultG"), QStringLiteral(" molare Freie Idealgas-Bildungsenthalpie "), true);
    zeile(gb, 0, QStringLiteral("delta(F)h = "), txtResultH, QStringLiteral("kJ/kmol"));
    zeile(gb, 1, QStringLiteral("delta(F)g ="), txtResultG, QStringLiteral("kJ/kmol"));

    fracp = benannt(new QGroupBox(QStringLiteral("Temperatur-Koeffizienten für Polynom ")), QStringLiteral("fracp"));
    auto* gc = new QGridLayout(fracp);
    auto* formel = new QLabel(QStringLiteral("cp(idGas) /kJ/(kmol K) = C0 + C1 T + C2 T^2 + C3 T^3"));
    formel->setWordWrap(true);
    gc->addWidget(formel, 0, 0, 1, 2);
    const QString cNamen[] = {QStringLiteral("C0 ="), QStringLiteral("C1 ="), QStringLiteral("C2="),
                              QStringLiteral("C3 =")};
    for (int k = 0; k < 4; ++k) {
        txtA[platz(k)] = ergebnisBox(QStringLiteral("txtA%1").arg(k), {}, true);
        zeile(gc, k + 1, cNamen[k], txtA[platz(k)]);
    }

    fraCritData = benannt(new QGroupBox(QStringLiteral("Krit. Daten, Normalsiede-T T(LV),  Schmelz-T T(SL)")),
                          QStringLiteral("fraCritData"));
    auto* gk = new QGridLayout(fraCritData);
    txtTc = ergebnisBox(QStringLiteral("txtTc"), QStringLiteral(" kritische Temperatur "), false);
    txtpc = ergebnisBox(QStringLiteral("txtpc"), QStringLiteral(" kritischer Druck "), false);
    txtVc = ergebnisBox(QStringLiteral("txtVc"), QStringLiteral(" kritisches Volumen "), true);
    txtTb = ergebnisBox(QStringLiteral("txtTb"), QStringLiteral(" Siedetemperatur bei Normaldruck "), false);
    txtTf = ergebnisBox(QStringLiteral("txtTf"),
                        QStringLiteral(" Schmelztemperatur , nur grobe Abschätzung (durchschnittl. Fehler 23 K)  "), true);
    txtRhoc = ergebnisBox(QStringLiteral("txtRhoc"), kDichteTipp, true);
    zeile(gk, 0, QStringLiteral("T(cr)/K  ="), txtTc);
    zeile(gk, 1, QStringLiteral("p(cr)/(kPa) ="), txtpc);
    zeile(gk, 2, QStringLiteral("V(cr) /(m^3/kmol)="), txtVc);
    zeile(gk, 3, QStringLiteral("T(LV), NP /K  ="), txtTb);
    zeile(gk, 4, QStringLiteral("T(SL)/K  ="), txtTf);
    zeile(gk, 5, QStringLiteral("rho(cr)/(kg/m^3) ="), txtRhoc);
    // The three typed boxes take the numeric key filter (a typed comma becomes a point).
    for (QLineEdit* b : {txtTc, txtpc, txtTb}) new platform::ZahlFeld(b, {});

    // The three frames share one place; only the mode's frame is shown.
    for (QGroupBox* f : {fraBildung, fracp, fraCritData}) v->addWidget(f);
    v->addStretch(1);
    return seite;
}

// The column pairs in spalten are indices into JobackRahmenListe. Changing them only moves frames;
// the index order used by tasteEnter stays the same.
void frmJOBACK::aufbauen() {
    // the groups and results scroll when the window is lower than they need; the buttons below
    // stay in view
    auto* haupt = new QVBoxLayout(this);
    auto* gruppen = new QWidget(this);
    auto* raster = new QGridLayout(gruppen);
    raster->setContentsMargins(0, 0, 0, 0);
    haupt->addWidget(new platform::Rollbereich(gruppen, this), 1);

    // Four columns, so that the window fits a small screen without scrolling: chain above ring,
    // oxygen above halogen, nitrogen above sulphur, and the molar mass above the mode's results.
    const std::array<std::array<int, 2>, 3> spalten{{{0, 1}, {3, 2}, {4, 5}}};
    for (std::size_t k = 0; k < spalten.size(); ++k) {
        auto* spalte = new QVBoxLayout;
        for (int r : spalten[k]) spalte->addWidget(gruppenRahmen(r));
        spalte->addStretch(1);
        raster->addLayout(spalte, 0, static_cast<int>(k));
    }
    auto* unten = new QVBoxLayout;
    Frame7 = benannt(new QGroupBox(QStringLiteral(" aus den Inkrementen berechnete Molmasse")), QStringLiteral("Frame7"));
    auto* gm = new QHBoxLayout(Frame7);
    txtMM = ergebnisBox(QStringLiteral("txtMM"), {}, true);
    auto* lm = new QLabel(QStringLiteral("M ="));
    lm->setBuddy(txtMM);
    gm->addWidget(lm);
    gm->addWidget(txtMM);
    gm->addWidget(new QLabel(QStringLiteral("kg/kmol ")));
    unten->addWidget(Frame7);
    unten->addWidget(ergebnisRahmen());
    raster->addLayout(unten, 0, 3);

    // Buttons: the three calculation buttons share one place.
    auto* knoepfe = new QHBoxLayout;
    // All three calculation buttons are added to the layout here; Form_Load hides the ones that do
    // not belong to the mode.
    cmdCalcBildung = benannt(new QPushButton(QStringLiteral("Berechnen")), QStringLiteral("cmdCalcBildung"));
    cmdCalccp = benannt(new QPushButton(QStringLiteral("Berechnen")), QStringLiteral("cmdCalccp"));
    cmdCalcCrit = benannt(new QPushButton(QStringLiteral("Berechnen")), QStringLiteral("cmdCalcCrit"));
    cmdOmega = benannt(new QPushButton(QStringLiteral("Berechne        azentr. Faktor")), QStringLiteral("cmdOmega"));
    cmdOmega->setToolTip(QStringLiteral("...aus den gegebenen Werten für T(cr), T(LV),NP und p(cr) "));
    cmdApply = benannt(new QPushButton(QStringLiteral("Übernehmen in Datenbasis")), QStringLiteral("cmdApply"));
    cmdReset = benannt(new QPushButton(QStringLiteral("Reset")), QStringLiteral("cmdReset"));
    cmdEsc = benannt(new QPushButton(QStringLiteral("Schließen <Esc>")), QStringLiteral("cmdEsc"));
    for (QPushButton* b : {cmdCalcBildung, cmdCalccp, cmdCalcCrit, cmdOmega, cmdApply, cmdReset, cmdEsc})
        knoepfe->addWidget(b);
    knoepfe->addStretch(1);
    haupt->addLayout(knoepfe);

    StatusBar1 = benannt(new QStatusBar, QStringLiteral("StatusBar1"));
    StatusBar1->setSizeGripEnabled(false);
    haupt->addWidget(StatusBar1);

    connect(cmdCalcBildung, &QPushButton::clicked, this, [this] { cmdCalcBildung_Click(); });
    connect(cmdCalccp, &QPushButton::clicked, this, [this] { cmdCalccp_Click(); });
    connect(cmdCalcCrit, &QPushButton::clicked, this, [this] { cmdCalcCrit_Click(); });
    connect(cmdOmega, &QPushButton::clicked, this, [this] { cmdOmega_Click(); });
    connect(cmdApply, &QPushButton::clicked, this, [this] { cmdApply_Click(); });
    connect(cmdReset, &QPushButton::clicked, this, [this] { cmdReset_Click(); });
    connect(cmdEsc, &QPushButton::clicked, this, [this] { cmdEsc_Click(); });
}

void frmJOBACK::Form_Load() {
    const int modus = editor_.JobackModus;
    // Restores the button texts, because a calculation may have been left in a different state.
    for (QPushButton* b : {cmdCalcCrit, cmdCalccp, cmdCalcBildung}) b->setText(QStringLiteral("Berechnen"));
    // The apply target depends on whether the data editor is open, which is also passed to
    // JobackUebernehmen.
    cmdApply->setText(editorPlatz_.offen ? QStringLiteral("Übertragen in Daten-Editor")
                                   : QStringLiteral("Übernehmen in Datenbasis"));
    // Everything mode-specific is hidden first. A modus outside 0–2 therefore leaves no result
    // frame, no calculation button and cmdApply enabled.
    for (QWidget* w : std::initializer_list<QWidget*>{fraBildung, fracp, fraCritData, cmdCalcBildung, cmdCalccp,
                                                      cmdCalcCrit, cmdOmega})
        w->setVisible(false);
    cmdApply->setEnabled(true);
    switch (modus) {
    case 0:
        setWindowTitle(QStringLiteral("JOBACK-Berechnung von Bildungsgrößen aus Molekül-Inkrementen"));
        fraBildung->setVisible(true);
        cmdCalcBildung->setVisible(true);
        break;
    case 1:
        setWindowTitle(QStringLiteral("JOBACK-Berechnung Idealgas-cp aus Molekül-Inkrementen"));
        fracp->setVisible(true);
        cmdCalccp->setVisible(true);
        break;
    case 2:
        setWindowTitle(QStringLiteral("LYDERSEN/JOBACK-Berechnung kritischer Daten"));
        fraCritData->setVisible(true);
        cmdCalcCrit->setVisible(true);
        cmdOmega->setVisible(true);
        // Critical data cannot be applied from this form, so the button is disabled in this mode.
        cmdApply->setEnabled(false);
        break;
    default: break;
    }
    // Each load starts from cleared boxes and a reset calculator.
    cmdReset_Click();
    StatusBar1->showMessage(
        QStringLiteral(" Beispiel Propan-2-ol (Isopropanol): 2x -CH3, 1x >CH-, 1x -OH (Alkohol)"));
}

// Focus follows the global group index, not the on-screen order of the columns, and wraps from the
// last group back to group 0.
void frmJOBACK::tasteEnter(int i) { txtInkr[platz(i == kGruppenAnzahl - 1 ? 0 : i + 1)]->setFocus(); }

// Texts are passed unparsed, so the calculator decides how to handle blanks and invalid input.
InkrementTexte frmJOBACK::inkremente() const {
    InkrementTexte t;
    for (int i = 0; i < kGruppenAnzahl; ++i) t[platz(i)] = txtInkr[platz(i)]->text().toStdString();
    return t;
}

void frmJOBACK::fehler(const std::string& text) { platform::ui().meldung(kNichtMoeglich, q(text), platform::Symbol::Fehler); }

void frmJOBACK::cmdCalcBildung_Click() {
    JobackRechner& r = ergebnisse_;
    const JobackSchritt s = r.Bildung(inkremente());
    // An error is reported first. s.Leer means there is nothing to compute and returns without a
    // message.
    if (!s.Fehler.empty()) return fehler(s.Fehler);
    if (s.Leer) return;
    const JobackWerte& w = r.Werte();
    txtResultH->setText(q(patternText(w.BildungH, kMusterGanz)));
    txtMM->setText(q(patternText(w.Molmasse, kMusterMolmasse)));
    // Only the free enthalpy can be unavailable; then it shows " ---" while H and M keep their new
    // values.
    txtResultG->setText(r.BildungGNeu() ? q(patternText(w.BildungG, kMusterGanz)) : kStriche);
}

void frmJOBACK::cmdCalccp_Click() {
    JobackRechner& r = ergebnisse_;
    const JobackSchritt s = r.Cp(inkremente());
    if (!s.Fehler.empty()) return fehler(s.Fehler);
    if (s.Leer) return;
    const JobackWerte& w = r.Werte();
    // Without new cp results all four coefficients show " ---", and the molar mass box is left as
    // it was.
    if (!r.CpNeu()) {
        for (QLineEdit* b : txtA) b->setText(kStriche);
        return;
    }
    const double c[] = {w.C0, w.C1, w.C2, w.C3};
    for (int k = 0; k < 4; ++k) txtA[platz(k)]->setText(q(printNumber(c[k])));
    txtMM->setText(q(patternText(w.Molmasse, kMusterMolmasse)));
}

// Runs in stages: KritVorbereiten checks the increments and estimates T(LV). The user may then
// replace that estimate, and KritBerechnen uses the accepted value. Cancelling, or entering 0,
// ends the run silently without changing the boxes.
void frmJOBACK::cmdCalcCrit_Click() {
    JobackRechner& r = ergebnisse_;
    const KritVorlauf v = r.KritVorbereiten(inkremente());
    if (!v.Schritt.Fehler.empty()) return fehler(v.Schritt.Fehler);
    if (v.Schritt.Leer) return;
    // When the =NH increment is counted, the error is shown and all six critical-data boxes are
    // set to " ---".
    if (v.NHGezaehlt) {
        fehler("Das Inkrement (=NH) steht für diese berechnung leider nicht zur Verfügung");
        for (QLineEdit* b : {txtTc, txtpc, txtVc, txtTb, txtTf, txtRhoc}) platform::ZahlZeigen(b, kStriche);
        return;
    }
    const auto antwort = platform::ui().eingabe(
        QStringLiteral("Input Normalsiedetemperatur T(LV), NP"),
        QStringLiteral("Falls ein experimenteller Wert des Normalsiedepunkts\r\n"
                       "zur Verfügung steht, kann er zur Verbesserung von T(cr)\r\n"
                       "hier eingegeben werden, andernfalls wird der aus den\r\n"
                       "Inkrementen berechnete Wert verwendet.\r\n\r\nT(LV),NP /K"),
        q(patternText(v.TsiedeGeschaetzt, kMusterTemperatur)));
    if (!antwort) return;
    const auto gelesen = platform::ZahlFeldLesen(*antwort);
    // Unreadable input aborts with a message naming the field, and the previous results stay
    // visible.
    if (!gelesen) return fehler(platform::ZahlFeldFehler(QStringLiteral("T(LV),NP"), *antwort).toStdString());
    const double Tsiede = *gelesen;
    if (Tsiede == 0) return;
    const KritErgebnis k = r.KritBerechnen(v, Tsiede);
    if (!k.Fehler.empty()) return fehler(k.Fehler);
    kritZeigen(v, k, Tsiede);
}

void frmJOBACK::kritZeigen(const KritVorlauf& v, const KritErgebnis& k, double TsiedeBenutzt) {
    platform::ZahlZeigen(txtTc, q(patternText(k.Tkrit, kMusterTemperatur)));
    platform::ZahlZeigen(txtpc, q(JobackDruckText(k.pkrit)));
    // Shows the boiling temperature that was actually used, whether typed by the user or
    // estimated.
    platform::ZahlZeigen(txtTb, q(patternText(TsiedeBenutzt, kMusterTemperatur)));
    // M must be set before the density tooltip is built, because that tooltip copies txtMM's text.
    txtMM->setText(q(patternText(v.Molmasse, kMusterMolmasse)));
    if (v.NKette) {
        // "-N= (nonring)" has no V(cr) and T(SL) increments: neither they nor rho(cr) are known.
        for (QLineEdit* b : {txtVc, txtTf, txtRhoc}) b->setText(kStriche);
        txtRhoc->setToolTip(kDichteTipp);
        return;
    }
    txtVc->setText(q(patternText(k.Vkrit, kMusterVolumen)));
    txtRhoc->setText(q(patternText(k.RhoKrit, kMusterDichte)));
    txtTf->setText(q(patternText(k.Tschmelz, kMusterTemperatur)));
    txtRhoc->setToolTip(QStringLiteral("kritische Dichte berechnet aus v(cr) mit M = ") + txtMM->text() +
                        QStringLiteral(" kg/kmol "));
}

// Each of the three boxes must hold a number. A box that fails to parse is accepted only if
// platform::WieGezeigt(box) returns true, and then it counts as 0.0; otherwise the value is
// rejected for that box and nothing is computed.
void frmJOBACK::cmdOmega_Click() {
    // a typed value is one number; the window's own texts (" ---" for none) read as before
    const std::pair<QLineEdit*, const char*> boxen[] = {{txtTc, "T(cr)"}, {txtpc, "p(cr)"}, {txtTb, "T(LV),NP"}};
    double wert[3] = {};
    for (int i = 0; i < 3; ++i) {
        QLineEdit* box = boxen[i].first;
        const auto zahl = platform::ZahlFeldLesen(box->text());
        if (!zahl && !platform::WieGezeigt(box))
            return platform::WertAbweisen(box, platform::ZahlFeldFehler(QString::fromUtf8(boxen[i].second), box->text()));
        wert[i] = zahl.value_or(0.0);
    }
    const OmegaErgebnis o = LeeKeslerOmega(wert[0], wert[1], wert[2]);
    // Leer is checked before Fehler, so an empty result ends silently even if an error text is
    // present.
    if (o.Leer) return;
    if (!o.Fehler.empty()) return fehler(o.Fehler);
    platform::ui().meldung(QStringLiteral("azentrischer Faktor"),
                           QStringLiteral("azentrischer Faktor omega,\r\nberechnet nach LEE/KESLER\r\n"
                                          "aus den gegebenen Werten für\r\nT(LV),NP, T(cr) und p(cr)\r\n\r\n omega = ") +
                               q(JobackOmegaText(o.omega)),
                           platform::Symbol::Keins);
}

// JobackUebernehmen returns an optional message; a message is shown only when one is returned.
void frmJOBACK::cmdApply_Click() {
    const auto m = JobackUebernehmen(ergebnisse_, editor_.JobackModus, editor_.EditStoffIndex, projekt_,
                                     editorPlatz_.offen);
    if (m) databank::UiMelder(platform::ui())(*m);
}

void frmJOBACK::cmdReset_Click() {
    // The leading blank matches the initial text of the increment boxes. Each change also re-runs
    // the label-bold handler.
    for (QLineEdit* b : txtInkr) b->setText(QStringLiteral(" 0"));
    for (QLineEdit* b : {txtResultH, txtResultG, txtA[0], txtA[1], txtA[2], txtA[3], txtTc, txtpc, txtVc, txtTb,
                         txtTf, txtRhoc, txtMM})
        b->clear();
    txtRhoc->setToolTip(kDichteTipp);
    // Clears the calculator's stored results, so a later cmdApply_Click cannot hand over values
    // from before the reset.
    ergebnisse_.Zuruecksetzen();
}

void frmJOBACK::cmdEsc_Click() { close(); }

// Esc presses the close button (the window's cancel button).
void frmJOBACK::keyPressEvent(QKeyEvent* e) {
    // Esc takes the same path as the close button, so closing also deletes the window.
    if (e->key() == Qt::Key_Escape) {
        cmdEsc->click();
        return;
    }
    QWidget::keyPressEvent(e);
}

}  // namespace vestral::editor
